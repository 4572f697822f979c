#include "cp1251_reference.h"

#include <iconv.h>

namespace calc::test {

std::string ReferenceCp1251ToUtf8(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    return result == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outPointer);
}

}  // namespace calc::test
