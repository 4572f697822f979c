/*
 * Runs the calculate command over a table of texts and returns how it ended, judged first by a
 * caught arithmetic exception and then by the table's events. The table holds Windows-1251;
 * EnterText converts on the way in, while Calculate, TextOf and WritesAsUtf8 convert on the way
 * out.
 */
#include "calc/command_run.h"

#include <variant>

#include "calc/cp1251.h"
#include "calc/fault_report.h"

namespace calc {

CommandOutcome RunCommand(FieldTable& table, char separator, CornerObserver* observer) {
    try {
        CalcBtnClick(table, separator, observer);
    } catch (const EMathError& fault) {
        return {CommandOutcome::Kind::Fault, fault.Fault(), fault.Message()};
    }
    // Nothing here clears the events, so an error box left in them by an earlier run would be
    // taken for this run's.
    for (const FieldTable::Event& event : table.Events()) {
        if (const auto* box = std::get_if<FieldTable::ErrorBox>(&event)) {
            return {CommandOutcome::Kind::InputError, std::nullopt, box->text};
        }
    }
    return {CommandOutcome::Kind::Results, std::nullopt, {}};
}

void EnterText(FieldTable& table, std::string_view field, std::string_view utf8) {
    table.SetText(field, Utf8ToCp1251(utf8));
}

Outcome Calculate(FieldTable& table, char separator, CornerObserver* observer) {
    const CommandOutcome run = RunCommand(table, separator, observer);
    // The report is built while the message is still Windows-1251, so the one conversion below
    // serves both kinds.
    const std::string message = run.kind == Outcome::Kind::Fault ? FaultReportText(run.message) : run.message;
    return {run.kind, Cp1251ToUtf8(message)};
}

std::string TextOf(const FieldTable& table, std::string_view field) {
    return Cp1251ToUtf8(table.Text(field));
}

std::vector<FieldTable::Write> WritesAsUtf8(const FieldTable& table) {
    std::vector<FieldTable::Write> writes;
    for (const FieldTable::Event& event : table.Events()) {
        if (const auto* write = std::get_if<FieldTable::Write>(&event)) {
            writes.push_back({write->name, Cp1251ToUtf8(write->text)});
        }
    }
    return writes;
}

}  // namespace calc
