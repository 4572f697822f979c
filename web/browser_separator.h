#pragma once

// The decimal separator of the browser's language, which the page's calculations write results
// with and read besides "." and ",".
namespace web {

// The separator, read from the browser the first time it is asked for: reading it starts the
// browser's number formatting, some 40 ms, which the page's opening need not wait for.
char BrowserDecimalSeparator();

// Reads the separator again, after the browser's language has changed, and gives it.
char RefreshBrowserDecimalSeparator();

}  // namespace web
