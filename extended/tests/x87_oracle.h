#pragma once

#include <compare>
#include <cstdint>

#include "extended/extended.h"
#include "extended_cases.h"

// The x87 itself, the reference of extended::Extended (x86 only). Each operation is pinned in inline
// assembly, so that no compiler can choose other instructions, and runs under the control word
// 0x037F (64-bit significand, to nearest, every exception masked) with the flags cleared just before
// it; the status word is read just after it.
namespace extended::test {

// The status-word flags that Conditions holds: all but the denormal-operand flag.
inline constexpr std::uint16_t kComparedFlags = 0x3D;

struct X87Value {
    Extended value;  // without conditions
    std::uint16_t status;
};

// fadd, fsub, fmul or fdiv of a and b, in that order.
X87Value X87Arithmetic(Operation operation, Extended a, Extended b);

// fild of a 64-bit integer.
X87Value X87FromInteger(std::int64_t value);

// fistp to a 64-bit integer.
struct X87Integer {
    std::int64_t value;
    std::uint16_t status;
};
X87Integer X87RoundToInteger(Extended x);

// fcomip (signalling) or fucomip (quiet) of a with b.
struct X87Comparison {
    std::partial_ordering order;
    std::uint16_t status;
};
X87Comparison X87Compare(Extended a, Extended b, bool signalling);

}  // namespace extended::test
