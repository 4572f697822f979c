#include "calc/fpu.h"

#include <cfenv>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/errors.h"

namespace calc::fpu {
namespace {

// A caller's control word other than the calculation's: 53-bit significand, rounding upward.
constexpr std::uint16_t kForeignControlWord = 0x0A7F;

// Puts a caller's state in place: the foreign control word and a pending underflow flag.
void EnterCallersState() {
    LoadControlWord(kForeignControlWord);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_UNDERFLOW);
}

// Overflows under the calculation's control word, raising the overflow and inexact flags.
void OverflowUnderTheCalculationsWord() {
    LoadControlWord(kCalculationControlWord);
    volatile long double large = 1e4000L;
    large = large * large;
}

class FpuGuard : public testing::Test {
protected:
    void TearDown() override { EnterCalculationMode(); }
};

TEST_F(FpuGuard, EnvironmentGuardRestoresTheControlWordAndTheFlags) {
    EnterCallersState();
    {
        const EnvironmentGuard guard;
        OverflowUnderTheCalculationsWord();
    }
    EXPECT_EQ(ControlWord(), kForeignControlWord);
    EXPECT_EQ(StatusWord() & kAllExceptions, FE_UNDERFLOW);
}

TEST_F(FpuGuard, ControlWordAndFlagsGuardRestoresBoth) {
    EnterCallersState();
    {
        const ControlWordAndFlagsGuard guard;
        OverflowUnderTheCalculationsWord();
    }
    EXPECT_EQ(ControlWord(), kForeignControlWord);
    EXPECT_EQ(StatusWord() & kAllExceptions, FE_UNDERFLOW);
}

TEST_F(FpuGuard, ControlWordGuardRestoresTheControlWordWithCleanFlags) {
    EnterCallersState();
    try {
        const ControlWordGuard guard;
        OverflowUnderTheCalculationsWord();
        Checked(0);
    } catch (const EOverflow&) {
    }
    EXPECT_EQ(ControlWord(), kForeignControlWord);
    EXPECT_EQ(StatusWord() & kAllExceptions, 0);
}

}  // namespace
}  // namespace calc::fpu
