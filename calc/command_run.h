#pragma once

#include <optional>
#include <string>

#include "calc/calc_btn_click.h"
#include "calc/errors.h"
#include "calc/field_table.h"

namespace calc {

// How one run of the calculate command over a table of texts ended, as every front end reports it.
struct CommandOutcome {
    enum class Kind { Results, InputError, Fault };
    Kind kind;
    std::optional<ArithmeticFault> fault;  // the fault that ended the run, with Kind::Fault
    std::string message;  // the error box's text, or the fault's message; Windows-1251, empty with results
};

// Runs CalcBtnClick over the table. Its writes and its error box stay in the table's events, in the
// order made; an arithmetic fault ends the run and is told here instead of raised.
CommandOutcome RunCommand(FieldTable& table, CornerObserver* observer = nullptr);

}  // namespace calc
