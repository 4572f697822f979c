#include "calc/command_run.h"

#include <variant>

namespace calc {

CommandOutcome RunCommand(FieldTable& table, CornerObserver* observer) {
    try {
        CalcBtnClick(table, observer);
    } catch (const EMathError& fault) {
        return {CommandOutcome::Kind::Fault, fault.Fault(), fault.Message()};
    }
    for (const FieldTable::Event& event : table.Events()) {
        if (const auto* box = std::get_if<FieldTable::ErrorBox>(&event)) {
            return {CommandOutcome::Kind::InputError, std::nullopt, box->text};
        }
    }
    return {CommandOutcome::Kind::Results, std::nullopt, {}};
}

}  // namespace calc
