// The whole calculate command over eleven arbitrary texts, separated by ";" in the input: it never
// crashes and ends in exactly one of results, input error or fault. Run again with any caller's x87
// and SSE modes and pending flags, it writes the same texts and forms the same numbers to the bit,
// since none of its arithmetic is the host's.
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

// Records every corner the sweep evaluates.
struct CornerRecorder final : calc::CornerObserver {
    void CornerEvaluated(const calc::Corner& corner) override { corners.push_back(corner); }
    std::vector<calc::Corner> corners;
};

bool SameBits(extended::Extended a, extended::Extended b) {
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

bool SameCorner(const calc::Corner& a, const calc::Corner& b) {
    return a.temperatureIndex == b.temperatureIndex && a.pressureIndex == b.pressureIndex &&
           SameBits(a.T, b.T) && SameBits(a.p, b.p) && SameBits(a.z1, b.z1) && SameBits(a.z2, b.z2) &&
           SameBits(a.d, b.d) && a.accepted == b.accepted;
}

// One click on a copy of `texts`: what it wrote and showed, the corners it evaluated, and the
// message of the arithmetic fault that ended it, if one did.
struct Click {
    calc::FieldTable table;
    CornerRecorder recorder;
    std::string fault;

    explicit Click(const calc::FieldTable& texts) : table(texts) {
        try {
            calc::CalcBtnClick(table, &recorder);
        } catch (const calc::EMathError& error) {
            fault = error.Message();
        }
    }
};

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

    const Click reference(table);
    fuzz::EnterCallerState(data[0], static_cast<std::uint8_t>(data[1] >> 1));
    const Click fromCaller(table);
    fuzz::EnterReferenceMode();
    fuzz::Require(fromCaller.fault == reference.fault && fromCaller.table.Events() == reference.table.Events());
    fuzz::Require(fromCaller.recorder.corners.size() == reference.recorder.corners.size());
    for (std::size_t k = 0; k < reference.recorder.corners.size(); ++k) {
        fuzz::Require(SameCorner(fromCaller.recorder.corners[k], reference.recorder.corners[k]));
    }

    const bool fault = !reference.fault.empty();
    const auto& events = reference.table.Events();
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
