/*
 * Reads an SVG document into a flat list of elements in document order, so that tests can look
 * things up without walking a tree. While parsing, a stack of open elements gives each new element
 * its group, the id of the nearest enclosing element that has one, and directs character data to
 * the right element. The lookups and the search for non-finite numbers then work on that list
 * alone.
 */
#include "svg_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QXmlStreamReader>

namespace map::test {

double SvgElement::Number(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    // A missing attribute gives NaN, which equals nothing and is near nothing, so a test comparing
    // it fails instead of reading a zero. A value that does not begin with a number makes
    // std::stod throw.
    return found == attributes.end() ? std::nan("") : std::stod(found->second);
}

// Gives the first match in document order, or null. The pointer leads into `elements`, so the
// document has to outlive it.
const SvgElement* SvgDocument::WithId(const std::string& id) const {
    for (const SvgElement& element : elements) {
        const auto found = element.attributes.find("id");
        if (found != element.attributes.end() && found->second == id) {
            return &element;
        }
    }
    return nullptr;
}

std::vector<std::string> SvgDocument::TextsIn(const std::string& group) const {
    std::vector<std::string> texts;
    for (const SvgElement& element : elements) {
        if (element.name == "text" && element.group == group) {
            texts.push_back(element.text);
        }
    }
    return texts;
}

SvgDocument ReadSvg(const std::string& xml) {
    SvgDocument document;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // Indices and not pointers, because `elements` may reallocate as it grows.
    std::vector<std::size_t> open;  // indices of the elements not yet closed
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                SvgElement element{reader.name().toString().toStdString(), {}, {}, {}};
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    element.attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
                }
                // Searches from the innermost open element outwards. The new element is not yet on
                // the stack, so its own id never counts: in <g id="a"><g id="b"> the inner element
                // belongs to group "a", and its children to "b".
                for (auto k = open.rbegin(); k != open.rend(); ++k) {
                    if (const auto id = document.elements[*k].attributes.find("id");
                        id != document.elements[*k].attributes.end()) {
                        element.group = id->second;
                        break;
                    }
                }
                document.elements.push_back(std::move(element));
                open.push_back(document.elements.size() - 1);
                break;
            }
            case QXmlStreamReader::EndElement:
                // The reader reports an end only for a start it has reported; a mismatched tag is
                // an error instead, so the stack is not empty here.
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (!open.empty()) {
                    // Text may arrive in several pieces, around child elements for instance, so it
                    // is appended. Entities are already resolved: &amp; arrives as &.
                    document.elements[open.back()].text += reader.text().toString().toStdString();
                }
                break;
            default:
                break;
        }
    }
    // An error also ends the loop above, so the elements read before it stay in the document
    // beside the message.
    if (reader.hasError()) {
        document.error = reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
    }
    return document;
}

std::vector<std::string> NonFiniteNumbers(const SvgDocument& svg) {
    static const std::set<std::string> kNumericAttributes = {"x", "y", "width", "height", "viewBox", "cx", "cy", "r", "x1",
                                                             "y1", "x2", "y2", "d", "transform", "font-size", "stroke-width"};
    std::vector<std::string> found;
    for (const SvgElement& element : svg.elements) {
        for (const auto& [name, value] : element.attributes) {
            if (!kNumericAttributes.contains(name)) {
                continue;
            }
            std::string spaced = value;
            // Splits lists and calls into plain tokens: translate(10,20) becomes "translate", "10"
            // and "20".
            std::ranges::replace_if(spaced, [](char c) { return c == '(' || c == ')' || c == ','; }, ' ');
            std::istringstream tokens(spaced);
            for (std::string token; tokens >> token;) {
                if (token == "translate" || token == "rotate") {
                    continue;
                }
                // A path letter may be joined to its number, so M12 is read as 12. A letter
                // outside this set leaves a token that does not parse and is reported.
                const bool command = std::string_view("MLhZ").find(token[0]) != std::string_view::npos;
                const char* first = token.data() + (command ? 1 : 0);
                const char* last = token.data() + token.size();
                if (first == last) {
                    continue;  // a path command alone
                }
                double number = 0;
                const auto [end, error] = std::from_chars(first, last, number);
                // std::from_chars accepts "inf" and "nan", so the result needs its own finite
                // test. Requiring the whole token to be used also reports a number with trailing
                // characters.
                if (error != std::errc() || end != last || !std::isfinite(number)) {
                    found.push_back(element.name + " " + name + "=" + value);
                }
            }
        }
    }
    return found;
}

}  // namespace map::test
