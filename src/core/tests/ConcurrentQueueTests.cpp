/*
 * Four threads push numbered pairs into one queue while the test thread drains it, checking each
 * writer's numbers against a running count.
 */
#include "core/ConcurrentQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Quarn {
namespace {

TEST(ConcurrentQueue, LosesNothingAndKeepsEachWritersOrder) {
    constexpr int k_Writers = 4;
    constexpr int k_Items = 2000;
    ConcurrentQueue<std::pair<int, int>> queue;
    // Declared after the queue, so an early return from `ASSERT_EQ` joins the writers before the
    // queue is destroyed.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < k_Writers; ++writer) {
        writers.emplace_back([&queue, writer] {
            for (int item = 0; item < k_Items; ++item)
                queue.Push({writer, item});
        });
    }

    std::vector<int> next(k_Writers, 0);
    for (int received = 0; received < k_Writers * k_Items;) {
        // Odd counts mix both ways of taking; the popped item goes last because it left the queue
        // later.
        std::deque<std::pair<int, int>> items = received % 2 ? queue.TakeAll() : std::deque<std::pair<int, int>>{};
        if (auto item = queue.TryPop())
            items.push_back(*item);
        for (const auto& [writer, item] : items) {
            ASSERT_EQ(item, next[writer]) << "from writer " << writer;
            ++next[writer];
            ++received;
        }
    }
    writers.clear();
    EXPECT_TRUE(queue.IsEmpty());
}

} // namespace
} // namespace Quarn
