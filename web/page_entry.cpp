// What the web page calls: the calculate command over the texts of its fields, with the corners'
// numbers and the map of the range, and the decimal separator of the browser's language.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "calc/command_run.h"
#include "calc/corner_table.h"
#include "calc/cp1251.h"
#include "calc/fault_report.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "form/main_window.h"
#include "form/result_row.h"
#include "map/map_layout.h"
#include "map/range_map.h"
#include "map/scan_words.h"
#include "web/browser_separator.h"

namespace {

using emscripten::val;

val Pair(const char* firstName, const std::string& first, const char* secondName, const std::string& second) {
    val pair = val::object();
    pair.set(firstName, first);
    pair.set(secondName, second);
    return pair;
}

// The command's writes and error box in the order it made them, each {field, text} or {text, caption}.
val EventsOf(const calc::FieldTable& table) {
    val events = val::array();
    for (const calc::FieldTable::Write& write : calc::WritesAsUtf8(table)) {
        events.call<void>("push", Pair("field", write.name, "text", write.text));
    }
    // The command shows its error box last and writes nothing after it.
    for (const calc::FieldTable::Event& event : table.Events()) {
        if (const auto* box = std::get_if<calc::FieldTable::ErrorBox>(&event)) {
            events.call<void>("push", Pair("text", calc::Cp1251ToUtf8(box->text), "caption",
                                           calc::Cp1251ToUtf8(box->caption)));
        }
    }
    return events;
}

// The map over the default grid in `layout` with the lines that name the maxima of its corners and of
// the whole grid; none when the inputs give no range.
val MapOf(calc::FieldTable& table, char separator, const map::MapLayout& layout) {
    std::optional<calc::RangeScan> scan;
    try {
        scan = calc::ScanRange(table, separator, map::kDefaultMapPoints, map::kDefaultMapPoints);
    } catch (const calc::EInputError&) {
        return val::null();
    }
    val map = val::object();
    map.set("svg", map::DrawRangeMap(*scan, table, layout));
    map.set("cornerLine", map::CornersLine(*scan));
    map.set("gridLine", map::GridLine(*scan));
    return map;
}

// One click of the calculate button over `inputs`, an object of field name → text; a field it does
// not name keeps the text a freshly opened window shows. Gives {events, fault, faultCaption,
// resultRow, corners, map}: `fault` is the default fault report's text when the command ended in a
// fault, else null; `resultRow` the window's result row as read aloud when it ended in results, else
// null; `corners` is deltaq's --corners table; `map` is laid out to be shown `mapWidth` CSS pixels wide.
val Calculate(val inputs, double mapWidth) {
    const char separator = web::BrowserDecimalSeparator();
    calc::FieldTable table;
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        const std::string name(calc::kFields[i].name);
        const val text = inputs[name];
        if (text.isString()) {
            calc::EnterText(table, name, text.as<std::string>());
        }
    }
    calc::CornerTable corners;
    val result = val::object();
    std::optional<std::string> fault;
    val resultRow = val::null();
    try {
        const calc::Outcome outcome = calc::Calculate(table, separator, &corners);
        if (outcome.kind == calc::Outcome::Kind::Fault) {
            fault = outcome.message;
        } else if (outcome.kind == calc::Outcome::Kind::Results) {
            std::string row = form::ResultRow(calc::TextOf(table, "DeltaQEdit"), calc::TextOf(table, "TEdit"),
                                              calc::TextOf(table, "PEdit"));
            row.pop_back();  // the newline that ends it as a line
            resultRow = val(row);
        }
    } catch (...) {  // reported as the windows' loops report whatever escapes a click; EAbort never
        fault = calc::FaultReportOf(std::current_exception());
    }
    result.set("events", EventsOf(table));
    result.set("fault", fault ? val(*fault) : val::null());
    result.set("faultCaption", std::string(form::kCaption));
    result.set("resultRow", resultRow);
    result.set("corners", corners.Text());
    result.set("map", MapOf(table, separator, map::MapLayoutFor(mapWidth)));
    return result;
}

// The separator results are written with, after reading the browser's language again.
std::string RefreshDecimalSeparator() {
    return std::string(1, web::RefreshBrowserDecimalSeparator());
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltaq_page) {
    emscripten::function("calculate", &Calculate);
    emscripten::function("refreshDecimalSeparator", &RefreshDecimalSeparator);
}
