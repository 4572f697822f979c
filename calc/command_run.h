#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Runs CalcBtnClick over the table with that decimal separator. Its writes and its error box stay in the table's events, in the
// order made; an arithmetic fault ends the run and is told here instead of raised.
CommandOutcome RunCommand(FieldTable& table, char separator, CornerObserver* observer = nullptr);

// A run as a front end shows it, in UTF-8.
struct Outcome {
    using Kind = CommandOutcome::Kind;
    Kind kind;
    std::string message;  // the input-error box's text or the fault report, UTF-8; empty with results
};

// Sets a field's text from UTF-8 as a user typing it would; a character outside Windows-1251 makes
// the text invalid, never a digit.
void EnterText(FieldTable& table, std::string_view field, std::string_view utf8);

// Runs the command over the table with that decimal separator. An error box it shows is the input error; an arithmetic fault
// ends it with the fault report's text, the writes made before it staying in the table's events.
Outcome Calculate(FieldTable& table, char separator, CornerObserver* observer = nullptr);

// A field's current text in UTF-8.
std::string TextOf(const FieldTable& table, std::string_view field);

// The writes in the table's events, in the order made, each field's name with its text in UTF-8: what
// every front end prints, returns or shows of a run. The error box, if any, is not among them.
std::vector<FieldTable::Write> WritesAsUtf8(const FieldTable& table);

}  // namespace calc
