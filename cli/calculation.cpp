/*
 * Wraps the calculation for front ends that speak UTF-8, while the field table and the command's
 * messages hold Windows-1251. Texts are converted on the way in by EnterText and on the way out by
 * Calculate and TextOf.
 */
#include "cli/calculation.h"

#include "calc/cp1251.h"
#include "calc/fault_report.h"
#include "calc/format_result.h"
#include "form/control_table.h"

namespace cli {

void EnterText(calc::FieldTable& table, std::string_view field, std::string_view utf8) {
    table.SetText(field, calc::Utf8ToCp1251(utf8));
}

Outcome Calculate(calc::FieldTable& table, calc::CornerObserver* observer) {
    const calc::CommandOutcome run = calc::RunCommand(table, observer);
    // Only a fault's message is expanded into a report, and that happens before the conversion,
    // while the text is still Windows-1251.
    const std::string message =
        run.kind == Outcome::Kind::Fault ? calc::FaultReportText(run.message) : run.message;
    return {run.kind, calc::Cp1251ToUtf8(message)};
}

std::string ResultRow(std::string_view deltaQ, std::string_view t, std::string_view p) {
    // The window's row: each result after the label before it, one space before the next label.
    const auto caption = [](const char* label) { return std::string(form::ControlNamed(label).text); };
    // The captions are read from the form's control table, so a change of a label there changes
    // this row too.
    return caption("Label31") + std::string(deltaQ) + " " + caption("Label32") + std::string(t) + " " +
           caption("Label33") + std::string(p) + " " + caption("Label34") + "\n";
}

std::string ResultRow(const calc::ScanMaximum& maximum) {
    // The maximum is scaled by kPercent before formatting, since the other overload takes finished
    // texts.
    return ResultRow(calc::FormatResult(maximum.d * calc::kPercent), calc::FormatResult(maximum.t),
                     calc::FormatResult(maximum.gauge));
}

std::string TextOf(const calc::FieldTable& table, std::string_view field) {
    return calc::Cp1251ToUtf8(table.Text(field));
}

}  // namespace cli
