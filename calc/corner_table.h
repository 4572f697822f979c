#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "calc/calc_btn_click.h"

namespace calc {

// Keeps the corners the calculate command evaluates and prints them as a tab-separated table.
class CornerTable final : public CornerObserver {
public:
    void CornerEvaluated(const Corner& corner) override;

    // The header line, then one row per corner in the order evaluated:
    // corner T_K p_kPa Z1 Z2 d accepted, e.g. "T1P2", five numbers in "%.20Le", "1".
    std::string Text() const;
    void Print(std::FILE* out) const;

private:
    std::vector<Corner> corners_;
};

}  // namespace calc
