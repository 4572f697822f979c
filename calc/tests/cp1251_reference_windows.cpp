#include "cp1251_reference.h"

#include <windows.h>

namespace calc::test {

std::string ReferenceCp1251ToUtf8(unsigned char byte) {
    const char in = static_cast<char>(byte);
    wchar_t wide[2] = {};
    if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, wide, 2) != 1 || wide[0] == 0x98) {
        return {};  // Windows passes the undefined byte through as the control character U+0098
    }
    char out[8] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
    return std::string(out, static_cast<std::size_t>(length));
}

}  // namespace calc::test
