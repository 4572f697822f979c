#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "calc/cp1251.h"
#include "calc/fields.h"

namespace cli {
namespace {

// What each input field holds, in the order of calc::kFields.
constexpr std::array<std::string_view, calc::kInputFieldCount> kFieldMeanings = {
    "temperature, one end of the range, °C",
    "temperature, other end of the range, °C",
    "gauge pressure, one end of the range, kPa",
    "gauge pressure, other end of the range, kPa",
    "atmospheric pressure, kPa",
    "N2 content, programmed composition",
    "CO2 content, programmed composition",
    "density, programmed composition, kg/m³",
    "N2 content, changed composition",
    "CO2 content, changed composition",
    "density, changed composition, kg/m³",
};

std::optional<std::string_view> InputFieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        if (calc::SameFieldName(calc::kFields[i].name, name)) {
            return calc::kFields[i].name;
        }
    }
    return std::nullopt;
}

bool IsResultField(std::string_view name) {
    for (std::size_t i = calc::kInputFieldCount; i < calc::kFields.size(); ++i) {
        if (calc::SameFieldName(calc::kFields[i].name, name)) {
            return true;
        }
    }
    return false;
}

std::variant<FieldText, UsageError> ParseFieldText(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return UsageError{"argument '" + std::string(argument) + "' is not FIELD=TEXT"};
    }
    const std::string_view name = argument.substr(0, equals);
    if (const auto field = InputFieldNamed(name)) {
        return FieldText{*field, std::string(argument.substr(equals + 1))};
    }
    if (IsResultField(name)) {
        return UsageError{"'" + std::string(name) + "' is a result field; only input fields can be given"};
    }
    return UsageError{"unknown field '" + std::string(name) + "'"};
}

// Why `value` cannot be the decimal separator, or nothing when it can.
std::optional<std::string> SeparatorProblem(std::string_view value) {
    const std::string quoted = "'" + std::string(value) + "'";
    if (value.size() != 1 || static_cast<unsigned char>(value[0]) > 0x7F) {
        return "the separator of --sep must be exactly one ASCII character, not " + quoted;
    }
    // These already have a meaning inside a number text.
    const char c = value[0];
    if ((c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == 'E' || c == 'e') {
        return "the separator of --sep cannot be a digit, a space, '+', '-', 'E' or 'e', which number texts "
               "use: " + quoted;
    }
    return std::nullopt;
}

// Why the options do not go with --batch, or nothing when they do.
std::optional<std::string> BatchConflict(const Options& options) {
    if (!options.fields.empty()) {
        return "FIELD=TEXT cannot be given with --batch: each case takes its eleven texts from standard input";
    }
    if (options.trace) {
        return "--trace cannot be given with --batch: a batch writes one line per case";
    }
    if (options.corners) {
        return "--corners cannot be given with --batch: a batch writes one line per case";
    }
    if (options.separator == ';') {
        return "--sep ';' cannot be given with --batch: ';' separates the texts of a batch line";
    }
    return std::nullopt;
}

Options OnlyAction(Action action) {
    Options options;
    options.action = action;
    return options;
}

std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

}  // namespace

std::variant<Options, UsageError> ParseArguments(std::span<const char* const> arguments) {
    Options options;
    bool batch = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            auto field = ParseFieldText(argument);
            if (auto* error = std::get_if<UsageError>(&field)) {
                return std::move(*error);
            }
            options.fields.push_back(std::get<FieldText>(std::move(field)));
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool valueAttached = equals != std::string_view::npos;
        if (name == "--sep") {
            std::string_view value;
            if (valueAttached) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return UsageError{"option '--sep' requires an argument"};
            }
            if (auto problem = SeparatorProblem(value)) {
                return UsageError{std::move(*problem)};
            }
            options.separator = value[0];
            continue;
        }
        bool* const flag = name == "--trace"     ? &options.trace
                           : name == "--corners" ? &options.corners
                           : name == "--batch"   ? &batch
                                                 : nullptr;
        const bool isAction = name == "--help" || name == "--version";
        if (flag == nullptr && !isAction) {
            return UsageError{"unrecognized option '" + std::string(argument) + "'"};
        }
        if (valueAttached) {
            return UsageError{"option '" + std::string(name) + "' doesn't allow an argument"};
        }
        if (isAction) {
            return OnlyAction(name == "--help" ? Action::ShowHelp : Action::ShowVersion);
        }
        *flag = true;
    }
    if (batch) {
        if (auto conflict = BatchConflict(options)) {
            return UsageError{std::move(*conflict)};
        }
        options.action = Action::Batch;
    }
    return options;
}

std::string UsageText() {
    std::string fields;
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        fields += "  " + PaddedTo(std::string(calc::kFields[i].name), 12) +
                  PaddedTo(calc::Cp1251ToUtf8(calc::kFields[i].text), 8) + std::string(kFieldMeanings[i]) + "\n";
    }
    return "Usage: deltaq [OPTIONS] [FIELD=TEXT ...]\n"
           "       deltaq --batch [--sep C] < CASES\n"
           "\n"
           "Computes ΔQ, the additional error of a gas meter whose gas differs in composition from the one\n"
           "programmed into it, by the calculate command of the calculator's window: the same field texts\n"
           "give the same result texts.\n"
           "\n"
           "Options:\n"
           "  --sep C, --sep=C  take C as the decimal separator instead of the one of the regional settings\n"
           "                    (LC_ALL, LC_NUMERIC, LANG): results are written with it, and input texts\n"
           "                    accept it besides '.' and ','. C is one ASCII character other than a digit,\n"
           "                    the space, '+', '-', 'E' and 'e'\n"
           "  --trace           instead of the result row, print every write of the calculation in order,\n"
           "                    one NAME=TEXT line each\n"
           "  --corners         after the result row or the trace, even after an error, print the evaluated\n"
           "                    corners as a tab-separated table: corner, T_K, p_kPa, Z1, Z2, d = |Z1-Z2|/Z1\n"
           "                    and accepted (1 when the corner set a new maximum, else 0); every number has\n"
           "                    21 significant digits, which give its 80-bit value exactly\n"
           "  --batch           read cases from standard input, write one line per case\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Fields, with the window's default texts (names match without regard to case):\n" +
           fields +
           "TEXT is the field's text exactly, spaces included; a field not given keeps its default text.\n"
           "The result fields DeltaQEdit, TEdit and PEdit cannot be given.\n"
           "Example: deltaq --sep , NewN2Edit=1,5 NewCO2Edit=2 NewRoEdit=0,72\n"
           "\n"
           "Output: the result row as the window reads it; for the example\n"
           "  ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n"
           "An input error writes \"Введите данные для расчета!\" to standard error, an arithmetic fault\n"
           "its report, such as \"Floating point division by zero.\"\n"
           "\n"
           "Batch: each line of standard input holds the eleven texts in the order of the fields above,\n"
           "separated by ';'. Empty lines and lines starting with '#' are skipped. Each case gives one line:\n"
           "  ok;DELTAQ;T;P    the three result texts\n"
           "  error;MESSAGE    an input error, or a line without eleven texts (with its line number)\n"
           "  fault;MESSAGE    an arithmetic fault\n"
           "\n"
           "Exit status:\n"
           "  0   results (--batch: for every case)\n"
           "  1   input error (--batch: some case gave no results)\n"
           "  2   arithmetic fault\n"
           "  64  usage error\n"
           "  74  standard output could not be written\n";
}

std::string VersionText() {
    return "deltaq " DELTAQ_VERSION "\n";
}

}  // namespace cli
