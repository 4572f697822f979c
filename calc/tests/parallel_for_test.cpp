#include "calc/parallel_for.h"

#include <atomic>
#include <latch>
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
    std::latch fiveThrew(1);
    try {
        ParallelFor(100, 2, [&](std::size_t i) {
            if (i == 0) {
                fiveThrew.wait();
                throw std::out_of_range("0");
            }
            if (i == 5) {
                fiveThrew.count_down();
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
