#include "calc/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace calc {

std::size_t UsableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
    }
    // More cores than the set holds, or no affinity to ask: every core of the machine.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace calc
