#pragma once

#include "syncmodel/storage/StorageExceptions.h"

#include <cstdint>
#include <string>

namespace Morvane {
class MessageChunk;
}

namespace Quarn {

/// Joins the bytes of a message that arrives in chunks. Memory grows with what arrives, not with what is announced.
class ChunkJoiner {
public:
    explicit ChunkJoiner(std::int32_t maxTotalMessageLength) : m_MaxTotalMessageLength(maxTotalMessageLength) {}

    /// Throws std::runtime_error for a total length that is invalid, too large, changing or exceeded.
    void AddChunk(const Morvane::MessageChunk& chunk);

    /// Throws IncompleteMessageException while any are missing.
    const std::string& Bytes() const;

private:
    std::int32_t m_MaxTotalMessageLength;
    std::int32_t m_ExpectedMessageLength = 0;
    std::string m_MessageBytes;
};

/// Joins chunks into a `T`.
template <class T>
class MessageUnchunker : public ChunkJoiner {
public:
    using ChunkJoiner::ChunkJoiner;

    T Message() const {
        T message;
        if (!message.ParseFromString(Bytes()))
            throw InvalidMessageException("The chunks do not hold a " + message.GetTypeName());
        return message;
    }
};

} // namespace Quarn
