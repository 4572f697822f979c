#include "extended/decimal_digits.h"

namespace extended {

bool AddOneInLastPlace(std::string& digits) {
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit) {
        *digit = '0';
    }
    if (digit != digits.rend()) {
        ++*digit;
        return false;
    }
    if (digits.empty()) {
        digits.push_back('1');
    } else {
        digits.front() = '1';  // every digit was 9: 10…0, a decade up
    }
    return true;
}

}  // namespace extended
