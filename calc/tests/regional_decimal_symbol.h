#pragma once

#include <string>

#include <windows.h>

namespace calc::test {

// Sets the decimal symbol of the user's regional settings for one test and puts the old one back.
class RegionalDecimalSymbol {
public:
    explicit RegionalDecimalSymbol(const wchar_t* symbol) {
        wchar_t old[8] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old, 8);
        saved_ = old;
        Set(symbol);
    }
    ~RegionalDecimalSymbol() { Set(saved_.c_str()); }
    RegionalDecimalSymbol(const RegionalDecimalSymbol&) = delete;
    RegionalDecimalSymbol& operator=(const RegionalDecimalSymbol&) = delete;

    static bool Set(const wchar_t* symbol) { return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != 0; }

private:
    std::wstring saved_;
};

}  // namespace calc::test
