#pragma once

#include <cfenv>
#include <cstdint>
#include <optional>

#include "calc/errors.h"

// The x87 floating-point unit, on which every `long double` operation runs.
//
// The calculation runs with every exception masked and finds its faults by testing the sticky
// condition flags where a result becomes observable (`Checked`), instead of letting hardware traps
// fire: the toolkit's own code runs in the same process and must never see an unmasked exception.
// Because the flags are sticky, a test after several operations still sees every fault among them.
namespace calc::fpu {

// Status- and control-word bits of the exceptions.
inline constexpr std::uint16_t kInvalid = 0x01;     // also set, with the stack-fault bit, on a stack fault
inline constexpr std::uint16_t kZeroDivide = 0x04;
inline constexpr std::uint16_t kOverflow = 0x08;
inline constexpr std::uint16_t kAllExceptions = 0x3F;  // invalid, denormal, zero-divide, overflow, underflow, inexact
inline constexpr std::uint16_t kFaults = kInvalid | kZeroDivide | kOverflow;

// Every exception masked, 64-bit significand (precision control 3), round to nearest (rounding control 0).
inline constexpr std::uint16_t kCalculationControlWord = 0x037F;

inline std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void LoadControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

inline std::uint16_t StatusWord() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=am"(word));
    return word;
}

inline void ClearExceptions() {
    asm volatile("fnclex" : : : "memory");
}

// Returns `value` computed at this point: the compiler does not know that arithmetic reads the
// control word and sets flags, and could otherwise move the operation past the next read of the
// status word or the next load of the control word.
inline long double ComputedHere(long double value) {
    asm volatile("" : "+t"(value));
    return value;
}

// The fault that these condition flags report, or none. Within one observed stretch an invalid
// operation can only follow an overflow, and a division by zero ends the stretch, so the order
// overflow, division by zero, invalid operation is the order in which they can have happened.
std::optional<ArithmeticFault> FirstFault(std::uint16_t status);

// Clears the flags and raises the error of the first fault among them.
[[noreturn]] void RaiseArithmeticFault(std::uint16_t status);

// Returns `value` once it exists, raising EOverflow, EZeroDivide or EInvalidOp if any operation since
// the flags were last cleared faulted.
inline long double Checked(long double value) {
    value = ComputedHere(value);
    if (const std::uint16_t status = StatusWord(); (status & kFaults) != 0) [[unlikely]] {
        RaiseArithmeticFault(status);
    }
    return value;
}

// Loads the calculation's control word with clean flags for the whole process. Called wherever a
// calculation can start, because some platforms start with a 53-bit significand.
void EnterCalculationMode();

// The guards below put back, on leaving by any path, what they saved on entry.

// Saves the whole floating-point environment, the x87 and SSE control words and condition flags, and
// restores it.
class EnvironmentGuard {
public:
    EnvironmentGuard() { std::fegetenv(&saved_); }
    ~EnvironmentGuard() { std::fesetenv(&saved_); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    std::fenv_t saved_;
};

// Saves the control word and the condition flags, and restores both exactly, for code that only adds
// flags, as arithmetic does: a conversion that must leave its caller's state as it found it, at a
// fraction of the cost of the whole environment.
class ControlWordAndFlagsGuard {
public:
    ControlWordAndFlagsGuard() : controlWord_(ControlWord()), flags_(StatusWord() & kAllExceptions) {}
    ~ControlWordAndFlagsGuard() {
        // Clearing every flag is far cheaper than clearing some, and exact when the caller had none.
        if (flags_ == 0) {
            ClearExceptions();
        } else if (const auto raised = static_cast<std::uint16_t>(StatusWord() & kAllExceptions & ~flags_); raised != 0) {
            std::feclearexcept(raised);
        }
        LoadControlWord(controlWord_);
    }
    ControlWordAndFlagsGuard(const ControlWordAndFlagsGuard&) = delete;
    ControlWordAndFlagsGuard& operator=(const ControlWordAndFlagsGuard&) = delete;

private:
    std::uint16_t controlWord_;
    std::uint16_t flags_;
};

// Saves the control word and restores it with clean flags: for a calculation, whose caller expects
// no flag to be left pending, whether it ends normally or by a fault.
class ControlWordGuard {
public:
    ControlWordGuard() : saved_(ControlWord()) {}
    ~ControlWordGuard() {
        ClearExceptions();
        LoadControlWord(saved_);
    }
    ControlWordGuard(const ControlWordGuard&) = delete;
    ControlWordGuard& operator=(const ControlWordGuard&) = delete;

private:
    std::uint16_t saved_;
};

}  // namespace calc::fpu
