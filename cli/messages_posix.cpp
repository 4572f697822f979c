#include "cli/messages.h"

#include <clocale>
#include <filesystem>
#include <system_error>

#include <libintl.h>

namespace cli {
namespace {

constexpr const char* kDomain = "deltaq";

}  // namespace

void UseUserLanguage() {
    // The language alone: LC_NUMERIC stays "C", so printf keeps the decimal point, and the results'
    // separator is read from the user's numeric locale on its own (calc::RefreshDecimalSeparator).
    std::setlocale(LC_MESSAGES, "");
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        bindtextdomain(kDomain, (program.parent_path() / DELTAQ_CATALOGUE_DIR).c_str());
    }
    bind_textdomain_codeset(kDomain, "UTF-8");
    // The catalogue's header translates the empty message: without one for this language the
    // messages stay English, and so do the system's reasons inside them.
    if (*dgettext(kDomain, "") == '\0') {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    // The C library's own texts (strerror) in UTF-8, as every other line deltaq writes, whatever
    // the locale's character set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

const char* _(const char* message) {
    return dgettext(kDomain, message);
}

}  // namespace cli
