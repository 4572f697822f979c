#pragma once

#include <optional>

#include "calc/errors.h"
#include "calc/number.h"

// The calculation's faults: an operation that raised the overflow, division-by-zero or invalid
// condition. Each value carries the conditions of its making, so a fault is found by looking at the
// value where it becomes observable, as the command's steps do.
namespace calc {

// The fault that these conditions report, or none. Within one observed stretch an invalid operation
// can only follow an overflow, and a division by zero ends the stretch, so the order overflow,
// division by zero, invalid operation is the order in which they can have happened.
std::optional<ArithmeticFault> FirstFault(extended::Conditions conditions);

// Raises the error of `fault`: EOverflow, EZeroDivide or EInvalidOp.
[[noreturn]] void RaiseArithmeticFault(ArithmeticFault fault);

// Returns `value`, raising the error of its first fault if any operation in its making faulted.
inline Extended Checked(Extended value) {
    if (const std::optional<ArithmeticFault> fault = FirstFault(value.conditions)) [[unlikely]] {
        RaiseArithmeticFault(*fault);
    }
    return value;
}

}  // namespace calc
