#include "cli/single_case.h"

#include <variant>

#include "calc/cp1251.h"
#include "calc/field_table.h"
#include "cli/calculation.h"
#include "cli/corner_table.h"
#include "cli/exit_status.h"

namespace cli {
namespace {

void PrintWrites(const calc::FieldTable& table, std::FILE* out) {
    for (const calc::FieldTable::Event& event : table.Events()) {
        if (const auto* write = std::get_if<calc::FieldTable::Write>(&event)) {
            std::fprintf(out, "%s=%s\n", write->name.c_str(), calc::Cp1251ToUtf8(write->text).c_str());
        }
    }
}

void PrintResultRow(const calc::FieldTable& table, std::FILE* out) {
    std::fprintf(out, "ΔQ, %% = %s при t = %s °C, p = %s кПа.\n", TextOf(table, "DeltaQEdit").c_str(),
                 TextOf(table, "TEdit").c_str(), TextOf(table, "PEdit").c_str());
}

}  // namespace

int RunSingleCase(const Options& options, std::FILE* out, std::FILE* err) {
    calc::FieldTable table;
    for (const FieldText& given : options.fields) {
        EnterText(table, given.field, given.text);
    }
    CornerTable corners;
    const Outcome outcome = Calculate(table, options.corners ? &corners : nullptr);
    if (options.trace) {
        PrintWrites(table, out);
    } else if (outcome.kind == Outcome::Kind::Results) {
        PrintResultRow(table, out);
    }
    if (options.corners) {
        corners.Print(out);
    }
    if (outcome.kind == Outcome::Kind::Results) {
        return kExitResults;
    }
    std::fflush(out);  // on a shared terminal the writes come before the message, as they happened
    std::fprintf(err, "%s\n", outcome.message.c_str());
    return outcome.kind == Outcome::Kind::Fault ? kExitFault : kExitInputError;
}

}  // namespace cli
