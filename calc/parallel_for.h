#pragma once

#include <cstddef>
#include <functional>

namespace calc {

// The most threads a front end asks for: far more than any machine's cores, and few enough that a
// count mistyped with many digits is caught.
inline constexpr std::size_t kMostJobs = 1024;

// Calls work(i) for every i below `count` on up to `jobs` threads, the caller's among them. The
// caller's thread alone calls `afterEach`, once for every call that has finished: after each of its
// own calls as many times as calls finished since, and once the others are done for the rest, so a
// check made there is met as often as a loop would meet it, whichever thread did the work. Indices are handed out one at a time in
// increasing order, and what a call throws stops the handing out: every lower index has been handed
// out by then and finishes, so the exception of the lowest index that threw is the one a loop over
// the indices in order would have met first, and it is rethrown. A system that gives fewer threads
// than asked gets the work done on those it gave. With `jobs` 1 it is that loop, on the caller's
// thread alone.
void ParallelFor(std::size_t count, std::size_t jobs, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& afterEach = {});

}  // namespace calc
