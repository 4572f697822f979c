// Writes the facts that deltaq's manual page states, in one language, as a CMake script of set()
// commands that the build substitutes into the page: the scan's limit, the grid of --map, the bounds
// of a table's record, the exit statuses and the table of input fields with their default texts and
// meanings. They come from the constants and the catalogue that deltaq's help is built from, so the
// page and the help agree.
//
// Usage: manual_facts LANGUAGE OUTPUT, LANGUAGE "en" or one deltaq has a catalogue for ("ru").
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "calc/cp1251.h"
#include "calc/parallel_for.h"
#include "calc/range_scan.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "table/csv_reader.h"
#include "table/workbook_archive.h"

namespace {

// `text` as a roff source line writes it: a minus as \-, the degree and the superscript three as
// groff's named glyphs, a backslash escaped.
std::string Roff(std::string_view text) {
    std::string roff;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("°")) {
            roff += "\\(de";
            i += std::string_view("°").size() - 1;
        } else if (rest.starts_with("³")) {
            roff += "\\(S3";
            i += std::string_view("³").size() - 1;
        } else if (text[i] == '-') {
            roff += "\\-";
        } else if (text[i] == '\\') {
            roff += "\\e";
        } else {
            roff += text[i];
        }
    }
    return roff;
}

// The rows of a tbl table with the columns name, default text and meaning.
std::string FieldTable() {
    std::string table;
    for (const calc::FieldDefault& field : cli::kInputFields) {
        if (!table.empty()) {
            table += '\n';
        }
        table += std::string(field.name) + '\t' + Roff(calc::Cp1251ToUtf8(field.text)) + '\t' +
                 Roff(cli::FieldMeaningText(field));
    }
    return table;
}

// A CMake set() of `value` as a bracket argument, which takes every character literally.
std::string Set(std::string_view name, const std::string& value) {
    return "set(" + std::string(name) + " [==[" + value + "]==])\n";
}

// Messages in `language` as deltaq gives them to a user of it; false when deltaq has no catalogue
// for the language, so that a page never silently states English facts in another language.
bool UseLanguage(std::string_view language) {
    if (language == "en") {
        setenv("LC_ALL", "C", 1);
        cli::UseUserLanguage();
        return true;
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", std::string(language).c_str(), 1);
    cli::UseUserLanguage();
    return *cli::_("") != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: manual_facts LANGUAGE OUTPUT\n", stderr);
        return EXIT_FAILURE;
    }
    if (!UseLanguage(argv[1])) {
        std::fprintf(stderr, "manual_facts: deltaq has no catalogue for the language '%s'\n", argv[1]);
        return EXIT_FAILURE;
    }
    std::string facts;
    facts += Set("DELTAQ_MOST_SCAN_POINTS", std::to_string(calc::kMostScanPoints));
    facts += Set("DELTAQ_MOST_JOBS", std::to_string(calc::kMostJobs));
    facts += Set("DELTAQ_MAP_TEMPERATURES", std::to_string(cli::kDefaultMapGrid.temperatures));
    facts += Set("DELTAQ_MAP_PRESSURES", std::to_string(cli::kDefaultMapGrid.pressures));
    facts += Set("DELTAQ_TABLE_RECORD_BYTES", std::to_string(table::kMostRecordBytes));
    facts += Set("DELTAQ_TABLE_COLUMNS", std::to_string(table::kMostColumns));
    facts += Set("DELTAQ_WORKBOOK_MEGABYTES", std::to_string(table::kMostWorkbookBytes >> 20));
    facts += Set("DELTAQ_EXIT_RESULTS", std::to_string(cli::kExitResults));
    facts += Set("DELTAQ_EXIT_INPUT_ERROR", std::to_string(cli::kExitInputError));
    facts += Set("DELTAQ_EXIT_FAULT", std::to_string(cli::kExitFault));
    facts += Set("DELTAQ_EXIT_USAGE", std::to_string(cli::kExitUsage));
    facts += Set("DELTAQ_EXIT_OS_ERROR", std::to_string(cli::kExitOsError));
    facts += Set("DELTAQ_EXIT_CANNOT_WRITE", std::to_string(cli::kExitCannotWrite));
    facts += Set("DELTAQ_EXIT_IO_ERROR", std::to_string(cli::kExitIoError));
    facts += Set("DELTAQ_FIELD_TABLE", FieldTable());
    std::ofstream output(argv[2], std::ios::binary);
    output << facts;
    output.close();
    if (!output) {
        std::fprintf(stderr, "manual_facts: cannot write %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
