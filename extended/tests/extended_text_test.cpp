#include "extended/extended_text.h"

#include <gtest/gtest.h>

#include "extended_cases.h"

namespace extended::test {
namespace {

// Each text is glibc's printf("%.20Le") of the same bits.
TEST(ScientificText, IsPrintfsExponentForm) {
    const struct {
        Bits x;
        const char* text;
    } rows[] = {
        {{0x3FFF, 0x8000000000000000}, "1.00000000000000000000e+00"},
        {{0xBFFF, 0x8000000000000000}, "-1.00000000000000000000e+00"},
        {{0x4007, 0x8893333333333333}, "2.73149999999999999994e+02"},  // 273.15
        {{0x4016, 0x9896800000000000}, "1.00000000000000000000e+07"},
        {{0x3FFD, 0xAAAAAAAAAAAAAAAB}, "3.33333333333333333342e-01"},
        {{0x3FBF, 0x8000000000000000}, "5.42101086242752217004e-20"},  // 2^-64
        // (2^63 + 1)/16 and (2^63 + 3)/16 end in a 5 after the 21st digit: ties to even
        {{0x403A, 0x8000000000000001}, "5.76460752303423488062e+17"},
        {{0x403A, 0x8000000000000003}, "5.76460752303423488188e+17"},
        // A 5 after the 21st digit, then zeros, then more: above the tie
        {{0x4025, 0xF037F14C314DF0B2}, "5.15865355800652226985e+11"},
        // Just below 10^-205, rounded up with a carry out of the first digit
        {{0x3D56, 0x806BD9714632DFF6}, "1.00000000000000000000e-205"},
        {{0x405C, 0x813F3978F8940984}, "9.99999999999999999973e+27"},  // just below 10^28
        {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, "1.18973149535723176502e+4932"},
        {{0x0001, 0x8000000000000000}, "3.36210314311209350626e-4932"},
        {{0x8000, 0x7FFFFFFFFFFFFFFF}, "-3.36210314311209350590e-4932"},
        {{0x0000, 0x0000000000000001}, "3.64519953188247460253e-4951"},
        {{0x0000, 0x0000000000000000}, "0.00000000000000000000e+00"},
        {{0x8000, 0x0000000000000000}, "-0.00000000000000000000e+00"},
        {{0x7FFF, 0x8000000000000000}, "inf"},
        {{0xFFFF, 0x8000000000000000}, "-inf"},
        {{0xFFFF, 0xC000000000000000}, "-nan"},
        {{0x7FFF, 0x8000000000000001}, "nan"},
        {{0x3FFF, 0x4000000000000000}, "nan"},   // an unnormal
        {{0xBFFF, 0x4000000000000000}, "-nan"},  // a negative unnormal
        {{0x7FFF, 0x0000000000000000}, "nan"},   // a pseudo-infinity
        // A pseudo-denormal is its normal twin 0001:8000000000000001, whose text this is; glibc's
        // printf drops its integer bit.
        {{0x0000, 0x8000000000000001}, "3.36210314311209350663e-4932"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Hex(row.x.Value()));
        EXPECT_EQ(ScientificText(row.x.Value()), row.text);
    }
}

}  // namespace
}  // namespace extended::test
