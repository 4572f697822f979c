#pragma once

// The decimal separator of the user's regional settings, held once for the whole process.
// Results are written with it; inputs accept it besides "." and ",".
namespace calc {

// The current separator: one single-byte character, "." until the first refresh.
char LocaleDecimalSeparator();

// Sets the separator from the user's regional settings: on Windows the decimal symbol of the user's
// default locale; on POSIX the numeric locale that LC_ALL, LC_NUMERIC and LANG name, as the C library
// resolves them, without touching the process's global locale. A separator that is not one byte (on
// Windows: one ASCII character), or one that cannot be read, gives ".".
void RefreshDecimalSeparator();

// Sets the separator directly, for tests and for callers that want reproducible texts.
void SetLocaleDecimalSeparator(char separator);

}  // namespace calc
