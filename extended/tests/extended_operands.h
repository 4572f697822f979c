#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "extended/extended.h"
#include "extended_cases.h"

namespace extended::test {

// Operands for comparing extended::Extended with the x87, drawn from classes in turn. The classes aim
// where an implementation goes wrong: ties, the tininess boundary, both ends of the range, zeros,
// subnormals, NaNs and the encodings the x87 refuses or reads oddly; uniform bits catch what no class
// names. The same seed gives the same operands.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::pair<Extended, Extended> ArithmeticPair(Operation operation);
    std::pair<Extended, Extended> ComparisonPair();
    // The operands of a chain of `length` products (kMultiply) or sums (kAdd), at least two.
    std::vector<Extended> Chain(Operation operation, std::size_t length);
    Extended RoundingOperand();
    std::int64_t Integer();
    Extended AnyBits();

private:
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1))); }
    bool Coin() { return (random_() & 1) != 0; }
    std::uint16_t Sign() { return Coin() ? 0x8000 : 0; }

    std::uint64_t Significand();
    std::uint64_t SparseSignificand(int bits);
    Extended Number(int biasedExponent, std::uint64_t significand);
    Extended Number(int biasedExponent) { return Number(biasedExponent, Significand()); }
    Extended Finite() { return Number(Between(0, 0x7FFE)); }
    Extended Special();
    Extended Nan();
    Extended Variant(Extended nan);
    std::pair<Extended, Extended> Ties(Operation operation);
    std::pair<Extended, Extended> Tininess(Operation operation);
    std::pair<Extended, Extended> ResultExponentNear(Operation operation, int target);

    std::mt19937_64 random_;
    std::uint64_t drawn_ = 0;
};

}  // namespace extended::test
