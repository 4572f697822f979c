// Makes the web page, one HTML file, from page.html with page.css, page.js, table_area.js, the
// compiled core's script and gzipped WebAssembly and the window of form/'s table with its pictures,
// palette and bevels filled in; and the table as JSON for the page's tests.
// Usage: make_page PAGE_HTML PAGE_CSS PAGE_JS TABLE_JS CORE_JS CORE_WASM_GZ PAGE_OUT FORM_JSON_OUT

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "form/main_window.h"
#include "form/pictures/calcbtn_glyph.xpm"
#include "form/pictures/mainicon.xpm"
#include "web/form_markup.h"
#include "web/xpm_picture.h"

namespace {

std::string ContentsOf(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!file || !contents) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return contents.str();
}

void Write(const char* path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
    file.close();
    if (!file) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
}

void Replace(std::string& text, std::string_view placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at == std::string::npos) {
        throw std::runtime_error("the page has no " + std::string(placeholder));
    }
    text.replace(at, placeholder.size(), value);
}

// A script to stand inside <script>…</script>, which it must not close early.
std::string ScriptText(std::string script) {
    if (script.find("</script") != std::string::npos) {
        throw std::runtime_error("a script holds </script");
    }
    return script;
}

std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[at + k]) : 0U);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= count ? kDigits[group >> (18 - 6 * k) & 63] : '=';
        }
    }
    return text;
}

// An SVG as a data: address, for the page's icon.
std::string SvgAddress(std::string svg) {
    std::string address = "data:image/svg+xml,";
    for (const char c : svg) {
        switch (c) {
            case '#':
                address += "%23";
                break;
            case '"':
                address += '\'';
                break;
            default:
                address += c;
        }
    }
    return address;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: make_page PAGE_HTML PAGE_CSS PAGE_JS TABLE_JS CORE_JS CORE_WASM_GZ PAGE_OUT FORM_JSON_OUT\n";
        return 2;
    }
    try {
        constexpr int kGlyphImageWidth = 16;  // the glyph's first image, the one an enabled button shows
        constexpr int kIconSize = 32;
        std::string page = ContentsOf(argv[1]);
        Replace(page, "@CAPTION@", web::EscapeHtml(form::kCaption));
        Replace(page, "@ICON@", SvgAddress(web::XpmToSvg(mainicon_xpm, 0, kIconSize, false)));
        Replace(page, "@PALETTE@", web::PaletteRules());
        Replace(page, "@TYPEFACES@", web::TypefaceRules());
        Replace(page, "@PAGE_CSS@", ContentsOf(argv[2]));
        Replace(page, "@BEVELS@", web::BevelRules());
        Replace(page, "@CLIENT_WIDTH@", std::to_string(form::kClientWidth));
        Replace(page, "@CLIENT_HEIGHT@", std::to_string(form::kClientHeight));
        Replace(page, "@WINDOW_CAPTION@", web::EscapeHtml(form::kCaption));
        Replace(page, "@FORM@", web::FormMarkup(web::XpmToSvg(calcbtn_glyph_xpm, 0, kGlyphImageWidth, true)));
        Replace(page, "@PAGE_JS@", ScriptText(ContentsOf(argv[3])));
        Replace(page, "@TABLE_JS@", ScriptText(ContentsOf(argv[4])));
        Replace(page, "@CORE_JS@", ScriptText(ContentsOf(argv[5])));
        Replace(page, "@CORE_WASM@", Base64(ContentsOf(argv[6])));
        Write(argv[7], page);
        Write(argv[8], web::FormJson());
    } catch (const std::exception& error) {
        std::cerr << "make_page: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
