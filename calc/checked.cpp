#include "calc/checked.h"

namespace calc {

std::optional<ArithmeticFault> FirstFault(Conditions conditions) {
    if (conditions & kOverflow) {
        return ArithmeticFault::Overflow;
    }
    if (conditions & kZeroDivide) {
        return ArithmeticFault::ZeroDivide;
    }
    if (conditions & kInvalid) {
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
        case ArithmeticFault::InvalidOp:
            break;
    }
    throw EInvalidOp();
}

}  // namespace calc
