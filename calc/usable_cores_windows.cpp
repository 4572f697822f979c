/*
 * Counts the set bits of the process's affinity mask, and answers 1 when the mask is unavailable
 * or zero.
 */
#include "calc/usable_cores.h"

#include <bit>

#include <windows.h>

namespace calc {

std::size_t UsableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0 || process == 0) {
        return 1;
    }
    return static_cast<std::size_t>(std::popcount(process));
}

}  // namespace calc
