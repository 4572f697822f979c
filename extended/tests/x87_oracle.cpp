#include "x87_oracle.h"

namespace extended::test {
namespace {

constexpr std::uint16_t kControlWord = 0x037F;

// A register's 80 bits as fldt and fstpt read and write them.
struct alignas(16) Image {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

Image ImageOf(Extended x) {
    return {x.Significand(), x.SignAndExponent()};
}

Extended ValueOf(Image image) {
    return Extended::FromBits(image.signAndExponent, image.significand);
}

}  // namespace

// Every asm below leaves the register stack as it found it; the functions hold no `long double` of
// their own, so the stack has room for the two values they load.
#define DELTAQ_X87_BINARY(instruction)                                                              \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction " %%st(1), %%st\n\t" \
                 "fstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[sw]"                                        \
                 : [r] "=m"(result), [sw] "=m"(status)                                               \
                 : [a] "m"(x), [b] "m"(y), [cw] "m"(kControlWord))

X87Value X87Arithmetic(Operation operation, Extended a, Extended b) {
    const Image x = ImageOf(a);
    const Image y = ImageOf(b);
    Image result;
    std::uint16_t status;
    switch (operation) {
        case Operation::kAdd: DELTAQ_X87_BINARY("fadd"); break;
        case Operation::kSubtract: DELTAQ_X87_BINARY("fsub"); break;  // st(0) = st(0) − st(1): a − b
        case Operation::kMultiply: DELTAQ_X87_BINARY("fmul"); break;
        case Operation::kDivide: DELTAQ_X87_BINARY("fdiv"); break;      // st(0) = st(0) / st(1): a / b
    }
    return {ValueOf(result), status};
}

#undef DELTAQ_X87_BINARY

X87Value X87FromInteger(std::int64_t value) {
    Image result;
    std::uint16_t status;
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfildll %[i]\n\tfstpt %[r]\n\tfnstsw %[sw]"
                 : [r] "=m"(result), [sw] "=m"(status)
                 : [i] "m"(value), [cw] "m"(kControlWord));
    return {ValueOf(result), status};
}

X87Integer X87RoundToInteger(Extended x) {
    const Image image = ImageOf(x);
    std::int64_t result;
    std::uint16_t status;
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[x]\n\tfistpll %[r]\n\tfnstsw %[sw]"
                 : [r] "=m"(result), [sw] "=m"(status)
                 : [x] "m"(image), [cw] "m"(kControlWord));
    return {result, status};
}

X87Comparison X87Compare(Extended a, Extended b, bool signalling) {
    const Image x = ImageOf(a);
    const Image y = ImageOf(b);
    bool zero, parity, carry;  // ZF alone: equal; CF alone: less; none: greater; all three: unordered
    std::uint16_t status;
    if (signalling) {
        asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\tfcomip %%st(1), %%st\n\t"
                     "fstp %%st(0)\n\tfnstsw %[sw]"
                     : "=@ccz"(zero), "=@ccp"(parity), "=@ccc"(carry), [sw] "=m"(status)
                     : [a] "m"(x), [b] "m"(y), [cw] "m"(kControlWord));
    } else {
        asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\tfucomip %%st(1), %%st\n\t"
                     "fstp %%st(0)\n\tfnstsw %[sw]"
                     : "=@ccz"(zero), "=@ccp"(parity), "=@ccc"(carry), [sw] "=m"(status)
                     : [a] "m"(x), [b] "m"(y), [cw] "m"(kControlWord));
    }
    std::partial_ordering order = std::partial_ordering::greater;
    if (parity) {
        order = std::partial_ordering::unordered;
    } else if (zero) {
        order = std::partial_ordering::equivalent;
    } else if (carry) {
        order = std::partial_ordering::less;
    }
    return {order, status};
}

}  // namespace extended::test
