#include "calc/fpu.h"

#include "calc/errors.h"

namespace calc::fpu {

std::optional<ArithmeticFault> FirstFault(std::uint16_t status) {
    if ((status & kOverflow) != 0) {
        return ArithmeticFault::Overflow;
    }
    if ((status & kZeroDivide) != 0) {
        return ArithmeticFault::ZeroDivide;
    }
    if ((status & kInvalid) != 0) {
        return ArithmeticFault::InvalidOp;
    }
    return std::nullopt;
}

void RaiseArithmeticFault(std::uint16_t status) {
    ClearExceptions();
    const std::optional<ArithmeticFault> fault = FirstFault(status);
    if (fault == ArithmeticFault::Overflow) {
        throw EOverflow();
    }
    if (fault == ArithmeticFault::ZeroDivide) {
        throw EZeroDivide();
    }
    throw EInvalidOp();
}

void EnterCalculationMode() {
    ClearExceptions();
    LoadControlWord(kCalculationControlWord);
}

}  // namespace calc::fpu
