#pragma once

#include <cstdio>
#include <string>

// deltaq's own messages in the user's language: the help, usage errors, the scan report and the
// reasons for failed input and output. The calculation's texts, the batch lines and the numbers
// are the same in every language. On Linux the catalogue is po/ru.po, compiled where the program
// finds it (../share/locale from its folder); deltaq.exe has none and speaks English.
namespace cli {

// Takes the language of messages from the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when
// there is a catalogue for it; numbers keep their form whatever the locale.
void UseUserLanguage();

// `message` in the user's language, or itself.
const char* _(const char* message);

// Marks `message` for the catalogue where it is defined; _() translates it where it is used.
constexpr const char* N_(const char* message) {
    return message;
}

// The printf format `format`, whose directives are all %s (or %N$s, where a translation reorders
// them), with `texts` in their places.
template <typename... Texts>
std::string Formatted(const char* format, const Texts&... texts) {
    const int size = std::snprintf(nullptr, 0, format, std::string(texts).c_str()...);
    std::string formatted(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(formatted.data(), formatted.size() + 1, format, std::string(texts).c_str()...);
    return formatted;
}

}  // namespace cli
