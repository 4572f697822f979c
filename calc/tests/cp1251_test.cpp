#include "calc/cp1251.h"

#include <string>

#include <gtest/gtest.h>

#include "cp1251_reference.h"

namespace calc {
namespace {

TEST(Cp1251, EveryByteMatchesThePlatformsConverter) {
    if (test::ReferenceCp1251ToUtf8('A') != "A") {
        GTEST_SKIP() << "no Windows-1251 converter here, as for a cross build's C library under an emulator";
    }
    for (int byte = 1; byte < 256; ++byte) {
        const std::string reference = test::ReferenceCp1251ToUtf8(static_cast<unsigned char>(byte));
        const std::string single(1, static_cast<char>(byte));
        SCOPED_TRACE(byte);
        if (reference.empty()) {
            EXPECT_EQ(single[0], kUnmappableByte);  // the one undefined byte
            continue;
        }
        EXPECT_EQ(Cp1251ToUtf8(single), reference);
        EXPECT_EQ(Utf8ToCp1251(reference), single);
    }
}

TEST(Cp1251, CharactersWithoutASingleByteFormNeverBecomeNumberCharacters) {
    const struct {
        const char* utf8;
        const char* why;
    } kCases[] = {
        {"\xd9\xa3", "Arabic-Indic digit three"},
        {"\xef\xbc\x8c", "fullwidth comma"},
        {"\xe2\x80\x89", "thin space"},
        {"\xc0\xae", "overlong form of \".\""},
        {"\xe0\x80\xb5", "overlong form of \"5\""},
        {"\xed\xa0\x80", "a surrogate"},
        {"\xc3", "a truncated sequence"},
        {"\xf0\x9f\x98\x80", "an emoji"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Utf8ToCp1251(c.utf8), std::string(1, kUnmappableByte));
    }
}

TEST(Cp1251, RoundTripsTheWindowsTexts) {
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251("Ошибка")), "Ошибка");
    EXPECT_EQ(Utf8ToCp1251("Ошибка"), "\xce\xf8\xe8\xe1\xea\xe0");
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251("Давление атм., кПа: °C №")), "Давление атм., кПа: °C №");
}

}  // namespace
}  // namespace calc
