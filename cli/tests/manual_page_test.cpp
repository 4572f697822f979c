// deltaq's manual pages as the build fills them in: each of the program's facts stands in its place
// in both languages (the options and the field table as the help of that language lists them, the
// scan's limit and the map's grid in their options' entries, the exit statuses in their section, in
// order), and the pages carry the version and one month of one year.
#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using Lines = std::vector<std::string>;
using Months = std::array<std::string_view, 12>;

constexpr Months kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr Months kRussianMonths = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                   "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

struct Page {
    const char* file;
    std::vector<std::string> helpEnvironment;  // deltaq's help in the page's language
    const char* optionsSection;
    const char* exitSection;
    const char* scanLimits;  // the scan's counts, before the most points
    const char* gridBy;      // between the map grid's temperatures and pressures
};

const std::array<Page, 2> kPages = {{
    {"deltaq.1", {"LC_ALL=C.UTF-8"}, "OPTIONS", "EXIT STATUS", "each count from 2 to ", " by "},
    {"deltaq.ru.1", {"LC_ALL=ru_RU.UTF-8"}, "ПАРАМЕТРЫ", "\"КОД ЗАВЕРШЕНИЯ\"", "каждое число от 2 до ", " на "},
}};

Lines LinesOf(const std::string& file) {
    std::ifstream stream(std::string(DELTAQ_MANUAL_DIR) + "/" + file);
    Lines lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of the section `.SH title`, up to the next section.
Lines Section(const Lines& page, const std::string& title) {
    Lines section;
    bool inside = false;
    for (const std::string& line : page) {
        if (line.starts_with(".SH ")) {
            inside = line == ".SH " + title;
        } else if (inside) {
            section.push_back(line);
        }
    }
    return section;
}

// The .TP entries of a section, each its tag line and the body after it joined by spaces.
struct Entry {
    std::string tag;
    std::string body;
};
std::vector<Entry> Entries(const Lines& section) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section[i] == ".TP" && i + 1 < section.size()) {
            entries.push_back({section[++i], ""});
        } else if (!entries.empty()) {
            entries.back().body += (entries.back().body.empty() ? "" : " ") + section[i];
        }
    }
    return entries;
}

std::string BodyOfOption(const Lines& page, const Page& language, std::string_view option) {
    for (const Entry& entry : Entries(Section(page, language.optionsSection))) {
        if (entry.tag.find(option) != std::string::npos) {
            return entry.body;
        }
    }
    return "";
}

// A help text as a roff source writes it: a minus as \-, the degree and the superscript three as
// named glyphs.
std::string Roff(std::string_view text) {
    std::string roff;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("°")) {
            roff += "\\(de";
            ++i;
        } else if (text.substr(i).starts_with("³")) {
            roff += "\\(S3";
            ++i;
        } else {
            roff += text[i] == '-' ? std::string("\\-") : std::string(1, text[i]);
        }
    }
    return roff;
}

std::string TrimmedEnd(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The help's list of fields as the rows of the page's table: its columns name (12 wide) and default
// text (8 wide), then the meaning.
Lines FieldRowsOfHelp(const std::string& help) {
    Lines rows;
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        constexpr std::size_t kName = 2, kDefault = 14, kMeaning = 22;
        if (line.size() > kMeaning && line.starts_with("  ") &&
            calc::FindField(TrimmedEnd(line.substr(kName, kDefault - kName))) != nullptr) {
            rows.push_back(TrimmedEnd(line.substr(kName, kDefault - kName)) + "\t" +
                           Roff(TrimmedEnd(line.substr(kDefault, kMeaning - kDefault))) + "\t" +
                           Roff(line.substr(kMeaning)));
        }
    }
    return rows;
}

Lines TableRows(const Lines& page) {
    const auto start = std::find(page.begin(), page.end(), ".TS");
    const auto end = std::find(start, page.end(), ".TE");
    return start == page.end() || end == page.end() ? Lines{} : Lines(start + 2, end);  // after the format line
}

// The .TH line's fields, quotes taken off.
Lines TitleFields(const Lines& page) {
    Lines fields;
    if (page.empty() || !page[0].starts_with(".TH ")) {
        return fields;
    }
    const std::string& title = page[0];
    for (std::size_t i = 4; i < title.size();) {
        const bool quoted = title[i] == '"';
        const std::size_t end = quoted ? title.find('"', i + 1) : title.find(' ', i);
        fields.push_back(title.substr(i + (quoted ? 1 : 0), end - i - (quoted ? 1 : 0)));
        i = end == std::string::npos ? title.size() : end + (quoted ? 2 : 1);
    }
    return fields;
}

// The month (0 to 11) and year of a page's date, or -1 when it is not "MONTH YEAR".
int MonthOfDate(const std::string& date, const Months& months) {
    const std::size_t space = date.find(' ');
    const std::string year = space == std::string::npos ? "" : date.substr(space + 1);
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    const auto month = std::find(months.begin(), months.end(), date.substr(0, space));
    return month == months.end() ? -1 : static_cast<int>(month - months.begin());
}

// The option an entry's tag or a help line names first: "--sep" for \fB\-\-sep\fR \fIC\fR.
std::string FirstOption(std::string text) {
    for (const std::string_view markup : {"\\fB", "\\fI", "\\fR", ".B ", "\\"}) {
        for (std::size_t at; (at = text.find(markup)) != std::string::npos;) {
            text.erase(at, markup.size());
        }
    }
    const std::size_t start = text.find("--");
    return start == std::string::npos ? "" : text.substr(start, text.find_first_of(" ,=", start) - start);
}

TEST(ManualPages, DescribeTheOptionsOfTheHelpInItsOrder) {
    for (const Page& language : kPages) {
        SCOPED_TRACE(language.file);
        const test::Finished help = test::RunDeltaqWithEnvironment(language.helpEnvironment, {"--help"});
        Lines helpOptions;
        std::size_t start = 0;
        for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
            if (help.out.compare(start, 4, "  --") == 0) {
                helpOptions.push_back(FirstOption(help.out.substr(start, end - start)));
            }
        }
        Lines pageOptions;
        for (const Entry& entry : Entries(Section(LinesOf(language.file), language.optionsSection))) {
            pageOptions.push_back(FirstOption(entry.tag));
        }
        EXPECT_EQ(pageOptions, helpOptions);
        EXPECT_FALSE(helpOptions.empty()) << help.out;
    }
}

TEST(ManualPages, TableTheInputFieldsAsTheHelpOfTheirLanguageLists) {
    for (const Page& language : kPages) {
        SCOPED_TRACE(language.file);
        const test::Finished help = test::RunDeltaqWithEnvironment(language.helpEnvironment, {"--help"});
        ASSERT_EQ(help.status, kExitResults) << help.err;
        const Lines helpRows = FieldRowsOfHelp(help.out);
        ASSERT_EQ(helpRows.size(), calc::kInputFieldCount) << help.out;
        EXPECT_EQ(TableRows(LinesOf(language.file)), helpRows);
    }
    // The help's own meanings, translated: a Russian page with the English ones is a build that
    // missed the catalogue.
    EXPECT_NE(TableRows(LinesOf(kPages[0].file)), TableRows(LinesOf(kPages[1].file)));
}

TEST(ManualPages, StateTheScanLimitAndTheMapGridInTheirOptions) {
    const std::string most = std::to_string(calc::kMostScanPoints);
    const std::string temperatures = std::to_string(kDefaultMapGrid.temperatures);
    const std::string pressures = std::to_string(kDefaultMapGrid.pressures);
    for (const Page& language : kPages) {
        SCOPED_TRACE(language.file);
        const Lines page = LinesOf(language.file);
        const std::string scan = BodyOfOption(page, language, "\\-\\-scan");
        EXPECT_NE(scan.find(language.scanLimits + most + ")"), std::string::npos) << scan;
        const std::string map = BodyOfOption(page, language, "\\-\\-map");
        EXPECT_NE(map.find(" " + temperatures + language.gridBy + pressures), std::string::npos) << map;
    }
}

TEST(ManualPages, ListTheExitStatusesInOrder) {
    Lines expected;
    for (const int status : kExitStatuses) {
        expected.push_back(".B " + std::to_string(status));
    }
    for (const Page& language : kPages) {
        SCOPED_TRACE(language.file);
        Lines tags;
        for (const Entry& entry : Entries(Section(LinesOf(language.file), language.exitSection))) {
            tags.push_back(entry.tag);
            EXPECT_FALSE(entry.body.empty()) << entry.tag;
        }
        EXPECT_EQ(tags, expected);
    }
}

TEST(ManualPages, CarryTheVersionAndOneMonthOfOneYear) {
    const std::string gui = DELTAQ_GUI_NAME;
    struct Dated {
        std::string file;
        std::string source;  // the .TH line's fourth field: the program and its version
        const Months* months;
    };
    const std::array<Dated, 3> pages = {{
        {"deltaq.1", "deltaq " DELTAQ_VERSION, &kEnglishMonths},
        {"deltaq.ru.1", "deltaq " DELTAQ_VERSION, &kRussianMonths},
        {gui + ".1", Roff(gui) + " " DELTAQ_VERSION, &kEnglishMonths},
    }};
    std::vector<std::string> dates;
    for (const Dated& page : pages) {
        SCOPED_TRACE(page.file);
        const Lines title = TitleFields(LinesOf(page.file));
        ASSERT_EQ(title.size(), 5U);
        EXPECT_EQ(title[3], page.source);
        const int month = MonthOfDate(title[2], *page.months);
        EXPECT_NE(month, -1) << title[2];
        dates.push_back(std::to_string(month) + title[2].substr(title[2].find(' ')));
    }
    EXPECT_EQ(dates[1], dates[0]);
    EXPECT_EQ(dates[2], dates[0]);
}

}  // namespace
}  // namespace cli
