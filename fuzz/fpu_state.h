#pragma once

#include <cstdint>
#include <cstdlib>

#include <xmmintrin.h>

#include "extended/extended.h"
#include "extended/tests/x87_long_double.h"

// The host's floating-point state beside extended::Extended, for the fuzz targets on x86: the modes
// and pending flags a caller may bring, which the numeric core must not depend on. Its arithmetic is
// integer code, so a result that changes with them is host floating point creeping back in.
namespace fuzz {

// The x87 with every exception masked, a 64-bit significand and rounding to nearest; SSE with every
// exception masked and rounding to nearest; no pending flag in either.
inline void EnterReferenceMode() {
    const std::uint16_t word = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
    _mm_setcsr(0x1F80);
}

// A caller's side of the floating-point unit as two input bytes choose it, every exception still
// masked. x87Choice: the low four bits the x87's precision and rounding control, the high four its
// pending inexact, underflow, overflow and invalid flags. sseChoice: the low two bits SSE's rounding
// control, the next six its pending flags.
inline void EnterCallerState(std::uint8_t x87Choice, std::uint8_t sseChoice) {
    const auto word = static_cast<std::uint16_t>(0x007F | (x87Choice & 0x0F) << 8);
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
    // The pending flags are written into the x87 environment directly, without any arithmetic.
    struct {
        std::uint16_t control, unused1, status, unused2, tags, unused3;
        std::uint32_t instruction;
        std::uint16_t selector, opcode;
        std::uint32_t operand;
        std::uint16_t operandSelector, unused4;
    } environment;
    static_assert(sizeof environment == 28);
    asm volatile("fnstenv %0" : "=m"(environment));
    constexpr std::uint16_t kFlagChoices[4] = {0x20, 0x10, 0x08, 0x01};  // inexact, underflow, overflow, invalid
    for (int k = 0; k < 4; ++k) {
        if (((x87Choice >> (4 + k)) & 1) != 0) {
            environment.status = static_cast<std::uint16_t>(environment.status | kFlagChoices[k]);
        }
    }
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
    // SSE's flags do not trap when loaded, even where an exception is unmasked; here none is.
    _mm_setcsr(0x1F80u | (sseChoice & 0x03u) << 13 | (sseChoice >> 2 & 0x3Fu));
}

using extended::test::AsExtended;
using extended::test::AsLongDouble;

// A broken property: libFuzzer keeps the input that led here.
[[noreturn]] inline void Fail() {
    std::abort();
}

inline void Require(bool condition) {
    if (!condition) {
        Fail();
    }
}

}  // namespace fuzz
