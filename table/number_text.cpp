/*
 * Turns numbers, date serials and split dates into the text a spreadsheet would show.
 * ShownNumberText is the centre: it reduces a format code to its first section, decides from the
 * characters left whether that is a date or a number pattern, and passes the value to DateText by
 * way of ClockOfSerial, or to FixedText. BuiltinNumberFormat supplies codes for it by identifier,
 * and ShortestNumberText gives a plain form that depends on no code. The functions keep no state
 * between calls.
 */
#include "table/number_text.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace table {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr int kSignificantDigits = 15;  // what a spreadsheet keeps of a double, and rounds shown digits from

// A number's digits rounded half away from zero to `decimals` after the point, the value first cut
// to the significant digits a spreadsheet keeps; `shift` moves the point right (2 for a percent).
std::string FixedText(double value, int decimals, int shift, char decimalSeparator) {
    // Fifteen digits, a point and an exponent such as e+308 take 21 characters, so the buffer
    // holds any finite value; the sign is left for the end.
    std::array<char, 32> scientific{};
    const auto written = std::to_chars(scientific.data(), scientific.data() + scientific.size(), std::fabs(value),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(scientific.data(), static_cast<std::size_t>(written.ptr - scientific.data()));
    const std::size_t e = text.find('e');
    // Drops the point, leaving 15 bare digits: 2.675 is written as 2.67500000000000e+00 and
    // becomes 267500000000000.
    std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
    int exponent = 0;
    // std::from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    int point = exponent + 1 + shift;  // digits before the point
    // A small value gets its leading zeros written out, so that the point never lies left of the
    // digits: 0.001 has point -2 and becomes "001…" with point 0.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const auto keep = static_cast<std::size_t>(point + decimals);
    if (keep < digits.size()) {
        // The first digit cut off decides the rounding. For 2.675 with two decimals keep is 3 and
        // digits[3] is '5', so "267" becomes "268" and the text "2,68".
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        for (std::size_t i = keep; up && i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            // A nine turns to zero and the carry moves left. Past the first digit a new '1' goes
            // in front and the point shifts with it: 9.99 with one decimal goes from "99" to "100"
            // and shows as "10,0".
            digits[i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++point;
            }
        }
        // With no digit kept the loop above has nothing to raise, so the carry itself is the
        // result: 0.5 with no decimals gives "1".
        if (up && keep == 0) {
            digits = "1";
            point = 1;
        }
    } else {
        digits.resize(keep, '0');
    }
    std::string shown = point > 0 ? digits.substr(0, static_cast<std::size_t>(point)) : "0";
    if (decimals > 0) shown += decimalSeparator + digits.substr(static_cast<std::size_t>(point));
    // The sign is decided after rounding, so that -0.001 with two decimals shows as "0,00" and not
    // with a minus.
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    return negative ? '-' + shown : shown;
}

// The first section of a format code (the one for positive numbers) with brackets ([Red], [$-419]),
// padding (_x, *x) and quotes undone: literal characters stay, each marked by a preceding '\'.
std::string FirstSection(std::string_view code) {
    std::string plain;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '[') {
            i = code.find(']', i);
            // A bracket never closed ends the section, with what was collected before it kept.
            if (i == std::string_view::npos) break;
        } else if ((c == '_' || c == '*') && i + 1 < code.size()) {
            ++i;
        } else if (c == '\\' && i + 1 < code.size()) {
            plain += code.substr(i, 2);
            ++i;
        } else if (c == '"') {
            // Each quoted byte is marked separately, so that a letter such as 'd' or 'm' in a unit
            // is not later taken for part of a date.
            for (++i; i < code.size() && code[i] != '"'; ++i) plain += {'\\', code[i]};
        } else {
            plain += c;
        }
    }
    return plain;
}

// Expects `at` to be no greater than the pattern's size, beyond which compare throws; a remainder
// too short simply does not match.
bool IsAmPm(std::string_view pattern, std::size_t at) {
    return pattern.compare(at, 5, "AM/PM") == 0 || pattern.compare(at, 5, "am/pm") == 0;
}

struct Clock {
    int year, month, day, hour, minute, second;
};

// The whole part of the serial counts days and the fraction is the time of day; none for a serial
// out of range.
std::optional<Clock> ClockOfSerial(double serial, DateSystem dates) {
    // Written as a negation so that NaN is refused too; the upper bound also keeps the conversions
    // to integers below within range.
    if (!(serial >= 0) || serial > 2958465) return std::nullopt;  // after 31.12.9999
    // Rounds to whole seconds before days and time are split, so that a time within half a second
    // of midnight carries into the next day instead of giving a 60th second.
    auto seconds = static_cast<long long>(std::llround(serial * kSecondsPerDay));
    auto days = static_cast<int>(seconds / 86400);
    seconds %= 86400;
    using namespace std::chrono;
    year_month_day date{};
    if (dates == DateSystem::From1904) {
        date = year_month_day{sys_days{1904y / January / 1} + std::chrono::days{days}};
    } else if (days == 60) {
        // Only the fields of this date are read afterwards; passing it through sys_days would turn
        // it into 1 March.
        date = 1900y / February / 29d;  // the leap day of 1900 that spreadsheets count and the calendar does not
    } else {
        // The base moves back a day after serial 60 to make up for the extra leap day: 59 is
        // 28.02.1900 and 61 is 01.03.1900.
        date = year_month_day{sys_days{1899y / December / (days < 60 ? 31d : 30d)} + std::chrono::days{days}};
    }
    return Clock{static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())),
                 static_cast<int>(seconds / 3600),
                 static_cast<int>(seconds / 60 % 60),
                 static_cast<int>(seconds % 60)};
}

std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// The pattern's letters with the clock's fields: y, m, d, h, m (minutes after an hour or before a
// second), s, AM/PM; none for month names or a fraction of a second.
std::optional<std::string> DateText(const std::string& pattern, const Clock& clock) {
    // The marker usually follows the hour it affects, so the whole pattern is searched before any
    // hour is written.
    bool twelveHours = false;
    for (std::size_t i = 0; i < pattern.size() && !twelveHours; ++i) twelveHours = IsAmPm(pattern, i);
    std::string shown;
    char lastLetter = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (pattern[i] == '\\') {
            shown += pattern[i + 1];
            i += 2;
            continue;
        }
        if (IsAmPm(pattern, i)) {
            shown += clock.hour < 12 ? "AM" : "PM";
            i += 5;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + run])) == c) ++run;
        if (c == 'y') {
            shown += run <= 2 ? Padded(clock.year % 100, 2) : Padded(clock.year, 4);
        } else if (c == 'd') {
            if (run > 2) return std::nullopt;
            shown += Padded(clock.day, run);
        } else if (c == 'h') {
            // Maps 0 and 12 to 12, and 13 to 1.
            const int hour = twelveHours ? (clock.hour + 11) % 12 + 1 : clock.hour;
            shown += Padded(hour, std::min<std::size_t>(run, 2));
        } else if (c == 's') {
            shown += Padded(clock.second, std::min<std::size_t>(run, 2));
        } else if (c == 'm') {
            // An 'm' is read by its neighbours, with separators passed over. In "dd.mm.yyyy hh:mm"
            // the first run follows 'd' and precedes 'y', so it is the month; the second follows
            // 'h', so it is minutes. In "mm:ss" the 's' ahead decides.
            const std::size_t next = pattern.find_first_of("yYdDhHsS", i + run);
            const bool minutes = lastLetter == 'h' || (next != std::string::npos && std::tolower(pattern[next]) == 's');
            if (!minutes && run > 2) return std::nullopt;
            shown += Padded(minutes ? clock.minute : clock.month, std::min<std::size_t>(run, 2));
        } else {
            shown.append(run, pattern[i]);
        }
        if (std::isalpha(static_cast<unsigned char>(c))) lastLetter = c;
        i += run;
    }
    return shown;
}

}  // namespace

std::string ShortestNumberText(double value, char decimalSeparator) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), written.ptr);
    // std::to_chars writes a '.' whatever the locale, so this is the one place to replace.
    if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

std::string_view BuiltinNumberFormat(std::size_t identifier) {
    switch (identifier) {
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 14: return "dd.mm.yyyy";
        case 18: return "h:mm AM/PM";
        case 19: return "h:mm:ss AM/PM";
        case 20: return "h:mm";
        case 21: return "h:mm:ss";
        case 22: return "dd.mm.yyyy h:mm";
        // Of codes with two sections only the first is used by ShownNumberText, so -1234 shows as
        // "-1234" and not in parentheses.
        case 37: return "#,##0 ;(#,##0)";
        case 38: return "#,##0 ;[Red](#,##0)";
        case 39: return "#,##0.00;(#,##0.00)";
        case 40: return "#,##0.00;[Red](#,##0.00)";
        case 45: return "mm:ss";
        default: return {};
    }
}

std::optional<std::string> ShownNumberText(double value, std::string_view code, DateSystem dates,
                                           char decimalSeparator) {
    const std::string pattern = FirstSection(code);
    bool date = false;
    bool number = false;
    bool slash = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (c == '\\') {
            // Steps over the escaped character, so that literal text never affects what kind of
            // format this is.
            ++i;
        } else if (IsAmPm(pattern, i)) {
            // Together with the loop's own step this passes all five characters; otherwise the 'A'
            // would reject the format and the '/' could count as a fraction's.
            i += 4;
        } else if (c == 'y' || c == 'd' || c == 'h' || c == 's' || c == 'm') {
            date = true;
        } else if (c == '0' || c == '#' || c == '?') {
            number = true;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '@') {
            return std::nullopt;  // General, text, scientific, another calendar
        }
        slash = slash || c == '/';
    }
    // Elapsed times ([h]), fractions of a second and fractions are left to the shortest text.
    if (code.find("[h") != std::string_view::npos || code.find("[m") != std::string_view::npos ||
        code.find("[s") != std::string_view::npos || code.find("[H") != std::string_view::npos || (date && number) ||
        (number && slash)) {
        // The brackets are looked for in the code itself, since FirstSection has removed them from
        // the pattern: "[h]:mm" would otherwise pass for ":mm".
        return std::nullopt;
    }
    if (date) {
        const auto clock = ClockOfSerial(value, dates);
        return clock ? DateText(pattern, *clock) : std::nullopt;
    }
    if (!number) return std::nullopt;
    int decimals = 0;
    if (const std::size_t point = pattern.find('.'); point != std::string::npos) {
        for (std::size_t i = point + 1;
             i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#' || pattern[i] == '?'); ++i) {
            ++decimals;
        }
    }
    // The percent moves the point two places within the digits instead of multiplying the value,
    // which adds no binary error: 0.256 in "0.0%" gives "25,6%".
    const bool percent = pattern.find('%') != std::string::npos;
    return FixedText(value, decimals, percent ? 2 : 0, decimalSeparator) + (percent ? "%" : "");
}

std::string DateTimeText(int year, int month, int day, int hour, int minute, double second) {
    std::string text = Padded(day, 2) + '.' + Padded(month, 2) + '.' + Padded(year, 4);
    const auto wholeSecond = static_cast<int>(std::lround(second));
    // The test uses the rounded second, so midnight plus 0.4 seconds still shows the date alone.
    if (hour != 0 || minute != 0 || wholeSecond != 0) {
        text += ' ' + Padded(hour, 2) + ':' + Padded(minute, 2) + ':' + Padded(wholeSecond, 2);
    }
    return text;
}

}  // namespace table
