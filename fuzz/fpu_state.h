#pragma once

#include <cstdint>
#include <cstdlib>

#include "extended/extended.h"
#include "extended/tests/x87_long_double.h"

// The x87 beside extended::Extended, for the fuzz targets' checks on x86: a caller's modes and flags,
// which the calculation must neither depend on nor change.
namespace fuzz {

inline std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline std::uint16_t StatusFlags() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=am"(word));
    return static_cast<std::uint16_t>(word & 0x3F);
}

// Every exception masked, 64-bit significand, round to nearest, no pending flag.
inline void EnterReferenceMode() {
    const std::uint16_t word = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
}

// The caller's side of the floating-point unit as one input byte chooses it: every exception still
// masked, any precision and rounding control, and any pending flags.
inline void EnterCallerState(std::uint8_t choice) {
    const auto word = static_cast<std::uint16_t>(0x007F | (choice & 0x0F) << 8);  // precision and rounding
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
        if (((choice >> (4 + k)) & 1) != 0) {
            environment.status = static_cast<std::uint16_t>(environment.status | kFlagChoices[k]);
        }
    }
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

struct FpuState {
    std::uint16_t control;
    std::uint16_t flags;
    bool operator==(const FpuState&) const = default;
};

inline FpuState CurrentFpuState() {
    return {ControlWord(), StatusFlags()};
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
