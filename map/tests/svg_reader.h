#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace map::test {

// One element of an SVG document as an XML parser reads it back.
struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;   // its character data, entities resolved
    std::string group;  // the id of the nearest enclosing element with an id
    double Number(const std::string& attribute) const;
};

struct SvgDocument {
    std::vector<SvgElement> elements;  // in document order, the root first
    std::string error;                 // the parser's complaint when the text is not well-formed XML

    const SvgElement* WithId(const std::string& id) const;
    std::vector<std::string> TextsIn(const std::string& group) const;
};

// Reads `xml` with Qt's XML stream reader, which checks well-formedness.
SvgDocument ReadSvg(const std::string& xml);

// Each number of an attribute whose value is numbers (coordinates, lengths, a path's "M1 2 L3 4 h0",
// a transform's "translate(1 2) rotate(-90)") that does not read as a finite number, as
// "element attribute=value".
std::vector<std::string> NonFiniteNumbers(const SvgDocument& svg);

}  // namespace map::test
