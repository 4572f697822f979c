/*
 * Writes an SVG document as indented XML appended to one string. Elements pass through StartTag,
 * which leaves the tag unfinished so that its caller can end it as empty, as text or as a group.
 * Open pushes a name on a stack that Close pops; the stack's depth sets the indentation, and the
 * constructor puts the root svg at its bottom. Finish empties the stack and moves the string out,
 * so it comes last.
 */
#include "map/svg_writer.h"

#include <cmath>
#include <stdexcept>

namespace map {

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            case '\t':
            case '\n':
            case '\r': escaped += c; break;
            default:
                // Where char is signed, the bytes of multi-byte UTF-8 characters are negative;
                // without the cast they would count as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    escaped += "\xEF\xBF\xBD";  // U+FFFD: no form of these is allowed in XML 1.0
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

std::string SvgNumber(double value) {
    // Written from whole hundredths: printf would follow the locale, and the web build's C++ library
    // has no to_chars for doubles.
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    const double hundredths = std::round(value * 100);
    // Negated so that NaN, for which the comparison is false, is refused too; what passes fits
    // long long.
    if (!(std::fabs(hundredths) < kExactIntegers)) {
        throw std::invalid_argument("an SVG coordinate beyond the page: " + std::to_string(value));
    }
    // An integer has no −0, so −0.004, rounded to −0, loses its sign here.
    const auto whole = static_cast<long long>(hundredths);
    const long long magnitude = whole < 0 ? -whole : whole;
    std::string number = (whole < 0 ? "-" : "") + std::to_string(magnitude / 100);
    // 3.07 gives 307 and so "3", ".0" and "7"; 12.5 gives 1250, whose last 0 is dropped.
    if (magnitude % 100 != 0) {
        number += '.';
        number += static_cast<char>('0' + magnitude % 100 / 10);
        if (magnitude % 10 != 0) {
            number += static_cast<char>('0' + magnitude % 10);
        }
    }
    return number;
}

SvgWriter::SvgWriter(double width, double height) {
    document_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"width", SvgNumber(width)},
                 {"height", SvgNumber(height)},
                 {"viewBox", "0 0 " + SvgNumber(width) + " " + SvgNumber(height)}});
}

void SvgWriter::StartTag(std::string_view name, SvgAttributes attributes) {
    document_.append(open_.size() * 2, ' ');
    document_ += '<';
    document_ += name;
    for (const auto& [attribute, value] : attributes) {
        document_ += ' ';
        document_ += attribute;
        document_ += "=\"";
        document_ += EscapeXml(value);
        document_ += '"';
    }
}

void SvgWriter::Element(std::string_view name, SvgAttributes attributes) {
    StartTag(name, attributes);
    document_ += "/>\n";
}

void SvgWriter::TextElement(std::string_view name, SvgAttributes attributes, std::string_view text) {
    StartTag(name, attributes);
    document_ += '>';
    document_ += EscapeXml(text);
    document_ += "</";
    document_ += name;
    document_ += ">\n";
}

void SvgWriter::Open(std::string_view name, SvgAttributes attributes) {
    StartTag(name, attributes);
    document_ += ">\n";
    // Pushed after the start tag, which thus stands at its parent's depth, as the end tag does.
    open_.emplace_back(name);
}

void SvgWriter::Close() {
    // An element must still be open here.
    const std::string name = std::move(open_.back());
    open_.pop_back();
    document_.append(open_.size() * 2, ' ');
    document_ += "</" + name + ">\n";
}

std::string SvgWriter::Finish() {
    while (!open_.empty()) {
        Close();
    }
    return std::move(document_);
}

}  // namespace map
