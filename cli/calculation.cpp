#include "cli/calculation.h"

#include <variant>

#include "calc/cp1251.h"
#include "calc/errors.h"
#include "calc/fault_report.h"
#include "calc/format_result.h"
#include "form/control_table.h"

namespace cli {

void EnterText(calc::FieldTable& table, std::string_view field, std::string_view utf8) {
    table.SetText(field, calc::Utf8ToCp1251(utf8));
}

Outcome Calculate(calc::FieldTable& table, calc::CornerObserver* observer) {
    try {
        calc::CalcBtnClick(table, observer);
    } catch (const calc::EMathError& fault) {
        return {Outcome::Kind::Fault, calc::Cp1251ToUtf8(calc::FaultReportText(fault.Message()))};
    }
    for (const calc::FieldTable::Event& event : table.Events()) {
        if (const auto* box = std::get_if<calc::FieldTable::ErrorBox>(&event)) {
            return {Outcome::Kind::InputError, calc::Cp1251ToUtf8(box->text)};
        }
    }
    return {Outcome::Kind::Results, {}};
}

std::string ResultRow(std::string_view deltaQ, std::string_view t, std::string_view p) {
    // The window's row: each result after the label before it, one space before the next label.
    const auto caption = [](const char* label) { return std::string(form::ControlNamed(label).text); };
    return caption("Label31") + std::string(deltaQ) + " " + caption("Label32") + std::string(t) + " " +
           caption("Label33") + std::string(p) + " " + caption("Label34") + "\n";
}

std::string ResultRow(const calc::ScanMaximum& maximum) {
    return ResultRow(calc::FormatResult(maximum.d * calc::kPercent), calc::FormatResult(maximum.t),
                     calc::FormatResult(maximum.gauge));
}

std::string TextOf(const calc::FieldTable& table, std::string_view field) {
    return calc::Cp1251ToUtf8(table.Text(field));
}

}  // namespace cli
