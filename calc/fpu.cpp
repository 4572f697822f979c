#include "calc/fpu.h"

#include "calc/errors.h"

namespace calc::fpu {

void RaiseArithmeticFault(std::uint16_t status) {
    ClearExceptions();
    if ((status & kOverflow) != 0) {
        throw EOverflow();
    }
    if ((status & kZeroDivide) != 0) {
        throw EZeroDivide();
    }
    throw EInvalidOp();
}

void EnterCalculationMode() {
    ClearExceptions();
    LoadControlWord(kCalculationControlWord);
}

}  // namespace calc::fpu
