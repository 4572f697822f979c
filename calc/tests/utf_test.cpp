/*
 * Checks the UTF-8 and UTF-16 conversions against hand-written byte tables and one sweep over
 * every scalar value. Each table test walks an array of cases, and SCOPED_TRACE names the case in
 * a failure, so one bad row does not hide the rows after it. The UTF-8 tests call AppendUtf8 and
 * DecodeUtf8 directly; the UTF-16 tests go through Utf16FromUtf8 and Utf8FromUtf16, which are
 * built on those two. Malformed input is tested as closely as valid input, because the number of
 * U+FFFD produced is part of the expected result.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/utf16.h"
#include "calc/utf8.h"

namespace calc {
namespace {

using namespace std::string_literals;

// One letter keeps the expected texts in the tables below readable as lists of code points.
constexpr char32_t R = kReplacementCharacter;

// The loop header has no increment: DecodeUtf8 takes `i` by reference and moves it past at least
// one byte on each call, which is what ends the loop on malformed input too.
std::u32string DecodeAll(std::string_view utf8) {
    std::u32string decoded;
    for (std::size_t i = 0; i < utf8.size();) {
        decoded += DecodeUtf8(utf8, i);
    }
    return decoded;
}

TEST(Utf8, EncodesEachLengthUpToItsLastCodePoint) {
    const struct {
        char32_t c;
        // A std::string rather than a char pointer, because the first case is a single NUL byte,
        // which a C string would read as empty; the s suffix keeps its length of 1.
        std::string bytes;
    } kCases[] = {
        {0x00, "\0"s},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},          // the first of two bytes
        {0x416, "\xD0\x96"},         // Ж
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},     // the first of three bytes
        {0x20AC, "\xE2\x82\xAC"},    // €
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},  // the first of four bytes
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},  // the last code point
    };
    for (const auto& c : kCases) {
        // The cast makes the trace print a number, as a char32_t cannot be streamed to a narrow
        // stream in C++20.
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        std::string encoded;
        AppendUtf8(encoded, c.c);
        EXPECT_EQ(encoded, c.bytes);
        // Parentheses mean one copy of the code point; braces would build a two-character string
        // of 1 and the code point.
        EXPECT_EQ(DecodeAll(c.bytes), std::u32string(1, c.c));
    }
}

TEST(Utf8, DecodesEveryScalarValueItEncodes) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // The jump happens inside the body, so U+E000 itself is still tested in this same pass;
        // the 0x800 surrogates are left out because AppendUtf8 requires a scalar value.
        if (c == 0xD800) {
            c = 0xE000;  // surrogates are no characters
        }
        std::string encoded;
        AppendUtf8(encoded, c);
        std::size_t i = 0;
        // ASSERT stops at the first mismatch, where EXPECT could print over a million failures.
        ASSERT_EQ(DecodeUtf8(encoded, i), c) << std::hex << static_cast<unsigned>(c);
        // The decoder must use up exactly the bytes the encoder wrote; a right value with a wrong
        // position would break the reading of the next character.
        ASSERT_EQ(i, encoded.size());
    }
}

// Each malformed sequence reads as one U+FFFD, and the byte that cut one short starts the next.
TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    const struct {
        const char* why;
        // Some literals are split, as in "\x80" "A", because a hex escape takes in every hex digit
        // after it: unsplit, the A would become part of the escape.
        std::string bytes;
        // The count of R matters as much as its place: F8 matches no lead pattern and is skipped
        // alone, then 88 80 80 80 are four lone continuations, five in all, while the overlong C0
        // AE is read whole and gives one.
        std::u32string decoded;
    } kCases[] = {
        {"a continuation byte alone", "\x80" "A", {R, 'A'}},
        {"a byte that starts nothing", "\xFF" "A", {R, 'A'}},
        {"a five-byte form: its lead, then each continuation", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"cut short by the end", "1\xE2\x82", {'1', R}},
        {"cut short by an ASCII byte", "\xE2\x82" "5", {R, '5'}},
        {"cut short by the lead of a whole sequence", "\xE2\xE2\x82\xAC", {R, 0x20AC}},
        {"a four-byte lead with one continuation", "\xF0\x9F" ".", {R, '.'}},
        {"overlong \".\" in two bytes", "\xC0\xAE", {R}},
        {"overlong \".\" in three bytes", "\xE0\x80\xAE", {R}},
        {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", {R}},
        {"the first surrogate", "\xED\xA0\x80", {R}},
        {"the last surrogate", "\xED\xBF\xBF", {R}},
        {"the code points either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R}},
        {"a four-byte lead beyond U+10FFFF", "\xF7\xBF\xBF\xBF", {R}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DecodeAll(c.bytes), c.decoded);
    }
}

TEST(Utf16, FromUtf8) {
    const struct {
        const char* why;
        std::string utf8;
        // Expected units are spelled as numbers where surrogates are involved. ED A0 BD would
        // decode to D83D and ED B8 80 to DE00, but DecodeUtf8 rejects each by itself, so two FFFD
        // come out and no pair can form.
        std::u16string utf16;
    } kCases[] = {
        {"nothing", "", u""},
        {"Cyrillic and a NUL byte", "Ошибка\0!"s, u"Ошибка\0!"s},
        {"the last code point of one unit", "\xEF\xBF\xBF", {0xFFFF}},
        {"the first code point of a pair", "\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"an emoji between letters", "a\xF0\x9F\x98\x80z", {'a', 0xD83D, 0xDE00, 'z'}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"a pair's halves each written as UTF-8 never join", "\xED\xA0\xBD\xED\xB8\x80", {0xFFFD, 0xFFFD}},
        {"a malformed byte between letters", "a\xFF" "b", {'a', 0xFFFD, 'b'}},
        {"a sequence cut short by the end", "\xF0\x9F\x98", {0xFFFD}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf16, ToUtf8) {
    const struct {
        const char* why;
        // Lone and misordered surrogates are given as unit lists. In D83D D83D DE00 the first unit
        // is followed by another high one and becomes EF BF BD, while the second still pairs with
        // DE00.
        std::u16string utf16;
        std::string utf8;
    } kCases[] = {
        {"nothing", u"", ""},
        {"Cyrillic and a NUL unit", u"Ошибка\0!"s, "Ошибка\0!"s},
        {"the replacement character itself", {0xFFFD}, "\xEF\xBF\xBD"},
        {"the first pair", {0xD800, 0xDC00}, "\xF0\x90\x80\x80"},
        {"an emoji between letters", {'a', 0xD83D, 0xDE00, 'z'}, "a\xF0\x9F\x98\x80z"},
        {"the last pair", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        {"a pair in the wrong order", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a high surrogate at the end", {'1', 0xD83D}, "1\xEF\xBF\xBD"},
        {"a high surrogate before a letter", {0xD83D, 'A'}, "\xEF\xBF\xBD" "A"},
        {"a low surrogate alone", {0xDC00, '2'}, "\xEF\xBF\xBD" "2"},
        {"two high surrogates, then a low one", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    }
}

}  // namespace
}  // namespace calc
