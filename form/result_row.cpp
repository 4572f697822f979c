/*
 * Words a result by joining formatted numbers with the captions in the control table, so the text
 * follows the window when a caption changes. The overload for a scan's maximum formats its numbers
 * and hands them to the one taking texts; PointPlace builds the middle of the same row.
 */
#include "form/result_row.h"

#include "calc/calc_btn_click.h"
#include "calc/format_result.h"
#include "form/control_table.h"

namespace form {

std::string ResultRow(std::string_view deltaQ, std::string_view t, std::string_view p) {
    // The window's row: each result after the label before it, one space before the next label.
    const auto caption = [](const char* label) { return std::string(ControlNamed(label).text); };
    return caption("Label31") + std::string(deltaQ) + " " + caption("Label32") + std::string(t) + " " +
           caption("Label33") + std::string(p) + " " + caption("Label34") + "\n";
}

std::string PointPlace(std::string_view t, std::string_view p) {
    const std::string_view at = ControlNamed("Label32").text;      // "при t = "
    const std::string_view unit = ControlNamed("Label34").text;    // "кПа."
    // Cuts "при " through its first space and the closing period. Both searches add 1 to the
    // position, so a caption without a space would stay whole, npos + 1 being 0.
    return std::string(at.substr(at.find(' ') + 1)) + std::string(t) + " " + ControlNamed("Label33").text +
           std::string(p) + " " + std::string(unit.substr(0, unit.find_last_not_of('.') + 1));
}

std::string ResultRow(const calc::ScanMaximum& maximum, char separator) {
    // Only d is scaled, to the percent that Label31 announces.
    return ResultRow(calc::FormatResult(maximum.d * calc::kPercent, separator),
                     calc::FormatResult(maximum.t, separator), calc::FormatResult(maximum.gauge, separator));
}

}  // namespace form
