// The whole calculate command over eleven arbitrary texts, separated by ";" in the input, with any
// caller's control word: it never crashes and ends in exactly one of results, input error or fault,
// with the caller's control word back and clean flags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/calc_btn_click.h"
#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/parse_number.h"
#include "fpu_state.h"

namespace {

using Write = calc::FieldTable::Write;
using ErrorBox = calc::FieldTable::ErrorBox;

constexpr std::string_view kResultFields[] = {"DeltaQEdit", "TEdit", "PEdit"};

// Writes in threes, to the result fields in order: every accepted corner or the clearing of all three.
bool AreResultWrites(const std::vector<calc::FieldTable::Event>& events, std::size_t count) {
    if (count % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto* write = std::get_if<Write>(&events[i]);
        if (write == nullptr || write->name != kResultFields[i % 3]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    fuzz::EnterReferenceMode();
    calc::SetLocaleDecimalSeparator((data[1] & 1) != 0 ? ',' : '.');
    calc::FieldTable table;
    std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        const std::size_t end = input.find(';');
        table.SetText(calc::kFields[i].name, input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }

    fuzz::EnterCallerState(static_cast<std::uint8_t>(data[0] & 0x0F));  // control word only: no flags
    const std::uint16_t callerControlWord = fuzz::ControlWord();
    bool fault = false;
    try {
        calc::CalcBtnClick(table);
    } catch (const calc::EMathError&) {
        fault = true;
    }
    const fuzz::FpuState after = fuzz::CurrentFpuState();
    fuzz::EnterReferenceMode();
    fuzz::Require(after.control == callerControlWord && after.flags == 0);

    const auto& events = table.Events();
    std::size_t boxes = 0;
    for (const auto& event : events) {
        boxes += std::holds_alternative<ErrorBox>(event) ? 1 : 0;
    }
    if (fault) {
        // Ended at the faulting operation: the corners written before it, never a box.
        fuzz::Require(boxes == 0 && AreResultWrites(events, events.size()));
        return 0;
    }
    if (boxes == 1) {
        // The input error: nothing written, or the three result fields cleared, then the box.
        fuzz::Require(std::holds_alternative<ErrorBox>(events.back()));
        fuzz::Require(events.size() == 1 || (events.size() == 4 && AreResultWrites(events, 3)));
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            fuzz::Require(std::get<Write>(events[i]).text.empty());
        }
        return 0;
    }
    // Results: at least one accepted corner, every text one that reads back as a number.
    fuzz::Require(boxes == 0 && !events.empty() && AreResultWrites(events, events.size()));
    for (const auto& event : events) {
        try {
            calc::ParseNumber(std::get<Write>(event).text, calc::LocaleDecimalSeparator());
        } catch (const calc::EConvertError&) {
            fuzz::Fail();
        }
    }
    return 0;
}
