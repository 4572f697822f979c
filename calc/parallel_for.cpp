#include "calc/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace calc {

void ParallelFor(std::size_t count, std::size_t jobs, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& afterEach) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    // What each index's call (or the call after it) threw, kept by index so that the first can be told.
    std::vector<std::exception_ptr> thrown(count);
    std::atomic<std::size_t> finished{0};
    std::size_t told = 0;  // the finished calls afterEach has followed; the caller's thread alone
    const auto tell = [&] {
        for (const std::size_t now = finished; told < now; ++told) {
            afterEach();
        }
    };
    const auto run = [&](bool callsAfterEach) {
        while (!stop) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count) {
                break;
            }
            try {
                work(i);
                ++finished;
                if (callsAfterEach && afterEach) {
                    tell();
                }
            } catch (...) {
                thrown[i] = std::current_exception();
                stop = true;
            }
        }
    };
    // std::thread, not std::jthread, which the page's C++ library lacks; run() throws nothing, so the
    // joins are always reached.
    std::vector<std::thread> helpers;
    helpers.reserve(std::min(jobs, count));
    for (std::size_t k = 1; k < std::min(jobs, count); ++k) {
        try {
            helpers.emplace_back(run, false);
        } catch (const std::system_error&) {
            break;
        }
    }
    run(true);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (!stop && afterEach) {
        tell();  // the calls the other threads finished after the caller's last
    }
    if (const auto first = std::find_if(thrown.begin(), thrown.end(), [](const std::exception_ptr& e) { return e != nullptr; });
        first != thrown.end()) {
        std::rethrow_exception(*first);
    }
}

}  // namespace calc
