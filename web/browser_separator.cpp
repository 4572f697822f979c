#include "web/browser_separator.h"

#include "calc/decimal_separator.h"

namespace web {
namespace {

bool separatorRead = false;

}  // namespace

char BrowserDecimalSeparator() {
    return separatorRead ? calc::LocaleDecimalSeparator() : RefreshBrowserDecimalSeparator();
}

char RefreshBrowserDecimalSeparator() {
    calc::RefreshDecimalSeparator();
    separatorRead = true;
    return calc::LocaleDecimalSeparator();
}

}  // namespace web
