#pragma once

#include <string>
#include <string_view>

#include "calc/calc_btn_click.h"
#include "calc/command_run.h"
#include "calc/field_table.h"
#include "calc/range_scan.h"

// The calculate command as a front end runs it: UTF-8 texts in, UTF-8 texts and an outcome out.
namespace cli {

struct Outcome {
    using Kind = calc::CommandOutcome::Kind;
    Kind kind;
    std::string message;  // the input-error box's text or the fault report, UTF-8; empty with results
};

// Sets a field's text from UTF-8 as a user typing it would; a character outside Windows-1251 makes
// the text invalid, never a digit.
void EnterText(calc::FieldTable& table, std::string_view field, std::string_view utf8);

// Runs the command over the table. An error box it shows is the input error; an arithmetic fault
// ends it with the fault report's text, the writes made before it staying in the table's events.
Outcome Calculate(calc::FieldTable& table, calc::CornerObserver* observer = nullptr);

// The result row as the window reads it, e.g. "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа." with a
// newline.
std::string ResultRow(std::string_view deltaQ, std::string_view t, std::string_view p);

// The result row of the point that set a scan's maximum, written as the command writes a corner's.
std::string ResultRow(const calc::ScanMaximum& maximum);

// A field's current text in UTF-8.
std::string TextOf(const calc::FieldTable& table, std::string_view field);

}  // namespace cli
