#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace map {

// Text for XML character data and attribute values: "&", "<", ">", "\"" and "'" become entity
// references, and a control character that XML 1.0 does not allow (below U+0020 except tab, line feed
// and carriage return) becomes U+FFFD. The text must be UTF-8; other bytes pass unchanged.
// Example: "a<b & \"c\"" gives "a&lt;b &amp; &quot;c&quot;".
std::string EscapeXml(std::string_view text);

// A coordinate or length in SVG user units: at most two decimals, a point as the decimal mark whatever
// the locale, no trailing zeros. Example: 12.5 gives "12.5", -0.004 gives "0", 3 gives "3". A value that
// is not finite or beyond 2^53 hundredths raises std::invalid_argument: no picture is that large.
std::string SvgNumber(double value);

// An attribute name and its value, unescaped.
using SvgAttribute = std::pair<std::string_view, std::string>;
using SvgAttributes = std::initializer_list<SvgAttribute>;

// Builds one SVG document element by element, escaping every text and attribute value. Open groups
// are closed in reverse order; Finish closes any still open.
// Example: SvgWriter svg(100, 50); svg.Element("rect", {{"width", "10"}}); svg.Finish() gives the XML
// declaration, <svg xmlns=… width="100" height="50" viewBox="0 0 100 50">, <rect width="10"/> and </svg>.
class SvgWriter {
public:
    SvgWriter(double width, double height);

    // <name attributes/>
    void Element(std::string_view name, SvgAttributes attributes);
    // <name attributes>text</name>
    void TextElement(std::string_view name, SvgAttributes attributes, std::string_view text);
    // <name attributes> … until the matching Close()
    void Open(std::string_view name, SvgAttributes attributes);
    void Close();

    std::string Finish();

private:
    void StartTag(std::string_view name, SvgAttributes attributes);

    std::string document_;
    std::vector<std::string> open_;
};

}  // namespace map
