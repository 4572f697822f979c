#pragma once

#include <string_view>

// The decimal separator of the user's regional settings, held once for the whole process.
// Results are written with it; inputs accept it besides "." and ",".
namespace calc {

// The separator used when the regional settings give none that can be used.
inline constexpr char kDefaultDecimalSeparator = '.';

// Which characters can be the separator, as the help texts and the error messages state it.
inline constexpr std::string_view kDecimalSeparatorRule =
    "one printable ASCII character other than a digit, the space, '+', '-', 'E', 'e', ';' and '\"'";

// Whether `c` can be the separator (see kDecimalSeparatorRule): a number text must read the same
// whatever the separator, so it cannot be a character that number texts already use, nor one that
// separates or quotes the texts of a batch line, nor one that would break a line or be invisible.
bool IsUsableDecimalSeparator(char c);

// The current separator: one single-byte character, "." until the first refresh.
char LocaleDecimalSeparator();

// Sets the separator from the user's regional settings: on Windows the decimal symbol of the user's
// default locale; on POSIX the numeric locale that LC_ALL, LC_NUMERIC and LANG name, as the C library
// resolves them, without touching the process's global locale. A symbol that cannot be read, is not
// one byte or is not usable gives kDefaultDecimalSeparator.
void RefreshDecimalSeparator();

// Sets the separator directly, for tests and for callers that want reproducible texts. Raises
// std::invalid_argument for a separator that is not usable, leaving the current one.
void SetLocaleDecimalSeparator(char separator);

}  // namespace calc
