#include "calc/fpu.h"

#include <cfenv>
#include <cstdint>
#include <string>
#include <type_traits>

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

// The guards that give the caller back its control word and its flags exactly.
template <typename Guard>
class ExactGuard : public FpuGuard {};

struct ExactGuardName {
    template <typename Guard>
    static std::string GetName(int) {
        return std::is_same_v<Guard, EnvironmentGuard> ? "EnvironmentGuard" : "ControlWordAndFlagsGuard";
    }
};

using ExactGuards = testing::Types<EnvironmentGuard, ControlWordAndFlagsGuard>;
TYPED_TEST_SUITE(ExactGuard, ExactGuards, ExactGuardName);

TYPED_TEST(ExactGuard, RestoresTheControlWordAndTheFlags) {
    EnterCallersState();
    {
        const TypeParam guard;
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
