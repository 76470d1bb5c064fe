/*
 * Gathers chunk data in one string and checks it against the total length that the first chunk
 * announces. An expected length of 0 means that no chunk has been accepted yet.
 */
#include "services/sync/MessageUnchunker.h"

#include "ServiceModels.pb.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Quarn {

void ChunkJoiner::AddChunk(const Morvane::MessageChunk& chunk) {
    const auto announced = chunk.totalmessagelength();
    if (m_ExpectedMessageLength == 0) {
        if (announced <= 0)
            throw std::runtime_error(fmt::format("Invalid TotalMessageLength ({}) in first chunk", announced));
        if (announced > m_MaxTotalMessageLength) {
            throw std::runtime_error(fmt::format("TotalMessageLength ({}) is larger than the allowed maximum ({})",
                                                 announced, m_MaxTotalMessageLength));
        }
        m_ExpectedMessageLength = announced;
    }

    // Later chunks may leave the length at 0: with 10 expected, 0 and 10 pass and 12 throws.
    if (announced != 0 && announced != m_ExpectedMessageLength)
        throw std::runtime_error("TotalMessageLength cannot change while streaming message");
    // Checked before the append: with 10 expected and 8 held, 3 more bytes throw and 2 complete
    // the message.
    if (std::cmp_greater(m_MessageBytes.size() + chunk.chunkdata().size(), m_ExpectedMessageLength))
        throw std::runtime_error("Received more bytes than the expected TotalMessageLength");
    m_MessageBytes += chunk.chunkdata();
}

const std::string& ChunkJoiner::Bytes() const {
    // Without the first test, a stream with no chunks would pass, as both lengths are 0.
    if (m_ExpectedMessageLength == 0 || std::cmp_not_equal(m_MessageBytes.size(), m_ExpectedMessageLength)) {
        throw IncompleteMessageException(fmt::format("Message reception not completed; expected:{} received:{}",
                                                     m_ExpectedMessageLength, m_MessageBytes.size()));
    }
    return m_MessageBytes;
}

} // namespace Quarn
