/*
 * Runs hand-made chunk streams through a MessageUnchunker and checks the joined message or the
 * error text. Join gives each stream a fresh unchunker with a limit of 100 bytes and turns both
 * outcomes into a string. One table can therefore hold good and bad streams alike.
 */
#include "services/sync/MessageUnchunker.h"

#include "ServiceModels.pb.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// Each with the total length that it announces.
using Chunks = std::vector<std::pair<int, std::string>>;

/// The value of the joined id, or the error.
std::string Join(const Chunks& chunks) {
    MessageUnchunker<Morvane::IdData> unchunker(100);
    try {
        for (const auto& [total, bytes] : chunks) {
            Morvane::MessageChunk chunk;
            chunk.set_totalmessagelength(total);
            chunk.set_chunkdata(bytes);
            unchunker.AddChunk(chunk);
        }
        return unchunker.Message().value();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(MessageUnchunker, JoinsOnlyWhatAddsUp) {
    // In the first row, "\n\b" is the protobuf tag of field 1 and a length of 8, so 2 bytes and 8
    // letters make the announced 10. A later total of 0 is accepted, a different one is not. The
    // last row has its 2 bytes but not the 8 letters, so only parsing fails.
    const std::pair<Chunks, const char*> cases[] = {
        {{{10, "\n\bab"}, {0, "cdef"}, {10, "gh"}}, "abcdefgh"},
        {{{10, "\n\bab"}, {0, "cd"}}, "Message reception not completed; expected:10 received:6"},
        {{}, "Message reception not completed; expected:0 received:0"},
        {{{0, "a"}}, "Invalid TotalMessageLength (0) in first chunk"},
        {{{101, "a"}}, "TotalMessageLength (101) is larger than the allowed maximum (100)"},
        {{{10, "a"}, {9, "b"}}, "TotalMessageLength cannot change while streaming message"},
        {{{2, "ab"}, {0, "c"}}, "Received more bytes than the expected TotalMessageLength"},
        {{{2, "\n\b"}}, "The chunks do not hold a Morvane.IdData"}};
    for (const auto& [chunks, outcome] : cases)
        EXPECT_EQ(Join(chunks), outcome);
}

} // namespace
} // namespace Quarn
