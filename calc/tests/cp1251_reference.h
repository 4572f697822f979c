#pragma once

#include <string>

namespace calc::test {

// One Windows-1251 byte in UTF-8 as the platform's own converter gives it, an independent reference
// for the code page; empty for the byte the code page leaves undefined.
std::string ReferenceCp1251ToUtf8(unsigned char byte);

}  // namespace calc::test
