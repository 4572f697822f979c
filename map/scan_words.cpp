#include "map/scan_words.h"

#include <optional>
#include <string_view>

#include "form/result_row.h"

namespace map {
namespace {

constexpr std::string_view kCorners = "По углам";
constexpr std::string_view kNoResult = "нет результата";

// The result row of a maximum without its newline, or the words for none.
std::string Row(const std::optional<calc::ScanMaximum>& maximum, char separator) {
    if (!maximum) {
        return std::string(kNoResult);
    }
    std::string row = form::ResultRow(*maximum, separator);
    row.pop_back();
    return row;
}

// The same without the row's closing period, for the middle of a sentence.
std::string Clause(const std::optional<calc::ScanMaximum>& maximum, char separator) {
    std::string row = Row(maximum, separator);
    if (maximum) {
        row.pop_back();
    }
    return row;
}

}  // namespace

std::string GridSize(const calc::RangeScan& scan) {
    return std::to_string(scan.temperatures.size()) + " × " + std::to_string(scan.gaugePressures.size());
}

std::string CornersLine(const calc::RangeScan& scan) {
    return std::string(kCorners) + ": " + Row(scan.cornerMaximum, scan.separator);
}

std::string GridLine(const calc::RangeScan& scan) {
    return "По сетке " + GridSize(scan) + ": " + Row(scan.maximum, scan.separator);
}

std::string MaximaSentence(const calc::RangeScan& scan) {
    return std::string(kCorners) + ": " + Clause(scan.cornerMaximum, scan.separator) +
           "; по сетке: " + Clause(scan.maximum, scan.separator) + ".";
}

}  // namespace map
