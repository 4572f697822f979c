/*
 * Reduces the condition bits a value has gathered to a single fault, and throws the exception
 * matching a given fault.
 */
#include "calc/checked.h"

namespace calc {

std::optional<ArithmeticFault> FirstFault(extended::Conditions conditions) {
    if (conditions & extended::kOverflow) {
        return ArithmeticFault::Overflow;
    }
    if (conditions & extended::kZeroDivide) {
        return ArithmeticFault::ZeroDivide;
    }
    if (conditions & extended::kInvalid) {
        return ArithmeticFault::InvalidOp;
    }
    return std::nullopt;
}

void RaiseArithmeticFault(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::Overflow:
            throw EOverflow();
        case ArithmeticFault::ZeroDivide:
            throw EZeroDivide();
        // Leaves the switch for the throw below it, so even a value outside the enumeration
        // throws.
        case ArithmeticFault::InvalidOp:
            break;
    }
    throw EInvalidOp();
}

}  // namespace calc
