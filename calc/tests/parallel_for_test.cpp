#include "calc/parallel_for.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(ParallelFor, EveryIndexOnceAndTheCallAfterEachOnceForEveryIndexOnTheCallersThread) {
    for (const std::size_t jobs : {1, 2, 7}) {
        SCOPED_TRACE(jobs);
        std::vector<std::atomic<int>> calls(1000);
        int afterEach = 0;
        const std::thread::id caller = std::this_thread::get_id();
        ParallelFor(calls.size(), jobs, [&](std::size_t i) {
            ++calls[i];
        }, [&] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++afterEach;
        });
        for (const std::atomic<int>& count : calls) {
            EXPECT_EQ(count, 1);
        }
        EXPECT_EQ(afterEach, static_cast<int>(calls.size()));
    }
}

// Index 0 throws only after index 5 has thrown, so the first thrown in time is not the first in order.
TEST(ParallelFor, TheFirstExceptionInOrderWinsOverTheFirstInTime) {
    // A promise, not a std::latch: MinGW's libstdc++ waits on a latch without a futex and, under Wine,
    // was seen to miss the wake-up and hang.
    std::promise<void> fiveThrew;
    const std::shared_future<void> fiveHasThrown = fiveThrew.get_future().share();
    try {
        ParallelFor(100, 2, [&](std::size_t i) {
            if (i == 0) {
                fiveHasThrown.wait();
                throw std::out_of_range("0");
            }
            if (i == 5) {
                fiveThrew.set_value();
                throw std::out_of_range("5");
            }
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::out_of_range& thrown) {
        EXPECT_STREQ(thrown.what(), "0");
    }
}

}  // namespace
}  // namespace calc
