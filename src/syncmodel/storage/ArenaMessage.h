#pragma once

#include <google/protobuf/arena.h>

namespace Quarn {

/// A short-lived message with all its parts in a few large blocks. Every vertex of a mesh is a message of its own, and
/// every manifest entry is six; allocating and freeing them one by one is slow and leaves the heap in pieces.
template <class Message>
class ArenaMessage {
public:
    Message& operator*() { return m_Message; }
    Message* operator->() { return &m_Message; }

private:
    google::protobuf::Arena m_Arena;
    Message& m_Message = *google::protobuf::Arena::CreateMessage<Message>(&m_Arena);
};

} // namespace Quarn
