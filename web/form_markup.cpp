#include "web/form_markup.h"

#include <cstdio>
#include <stdexcept>

#include "calc/fields.h"
#include "form/bevel_edges.h"
#include "form/control_table.h"
#include "form/main_window.h"
#include "form/palette.h"
#include "form/tab_order.h"
#include "form/typefaces.h"
#include "web/column_order.h"

namespace web {
namespace {

using form::ControlKind;
using form::ControlRow;

constexpr form::Typeface kTypefaces[] = {form::Typeface::Window, form::Typeface::TimesNewRoman,
                                         form::Typeface::MicrosoftSansSerif};

std::string TypefaceClass(form::Typeface typeface) {
    switch (typeface) {
        case form::Typeface::TimesNewRoman:
            return "typeface-times";
        case form::Typeface::MicrosoftSansSerif:
            return "typeface-sans";
        case form::Typeface::Window:
        case form::Typeface::None:
            break;
    }
    return "typeface-window";
}

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
}

// Where the window puts the control, and its place in the column a narrow screen shows instead.
std::string Place(const ControlRow& row, int columnOrder, bool withSize) {
    std::string style = "left:" + Px(row.left) + ";top:" + Px(row.top);
    if (withSize) {
        style += ";width:" + Px(row.width) + ";height:" + Px(row.height);
    }
    return style + ";order:" + std::to_string(columnOrder);
}

std::string ShapeClass(form::BevelShape shape) {
    return shape == form::BevelShape::Box ? "box" : "top-line";
}

std::string StyleClass(form::BevelStyle style) {
    return style == form::BevelStyle::Raised ? "raised" : "lowered";
}

std::string BevelMarkup(const ControlRow& row, int columnOrder) {
    return "<div id=\"" + std::string(row.name) + "\" class=\"bevel " + ShapeClass(row.shape) + " " +
           StyleClass(row.style) + "\" style=\"" + Place(row, columnOrder, true) + "\" aria-hidden=\"true\"></div>\n";
}

// The custom property that holds a colour of the palette in the page's CSS.
std::string ColourProperty(form::ColourRole role) {
    switch (role) {
        case form::ColourRole::Face:
            return "--face";
        case form::ColourRole::Highlight:
            return "--highlight";
        case form::ColourRole::Shadow:
            return "--shadow";
        case form::ColourRole::DarkShadow:
            return "--dark-shadow";
        case form::ColourRole::Field:
            return "--field";
        case form::ColourRole::Text:
            return "--text";
        case form::ColourRole::Selection:
            return "--selection";
        case form::ColourRole::SelectionText:
            return "--selection-text";
        case form::ColourRole::CaptionFrom:
            return "--caption-from";
        case form::ColourRole::CaptionTo:
            return "--caption-to";
        case form::ColourRole::CaptionText:
            break;
    }
    return "--caption-text";
}

std::string HexColour(form::Rgb colour) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return hex;
}

// A bevel's lines as CSS declarations: the rows and columns along its edges are its borders, and the
// row below the top border an inset shadow, which lies there only while no column is drawn.
std::string BevelDeclarations(form::BevelShape shape, form::BevelStyle style) {
    std::string declarations;
    bool columns = false;
    bool secondRow = false;
    for (const form::BevelLine& line : form::BevelLines(shape, style)) {
        const std::string colour = "var(" + ColourProperty(line.colour) + ")";
        switch (line.at) {
            case form::BevelLineAt::TopRow:
                declarations += " border-top: 1px solid " + colour + ";";
                break;
            case form::BevelLineAt::SecondRow:
                declarations += " box-shadow: inset 0 1px " + colour + ";";
                secondRow = true;
                break;
            case form::BevelLineAt::LeftColumn:
                declarations += " border-left: 1px solid " + colour + ";";
                columns = true;
                break;
            case form::BevelLineAt::RightColumn:
                declarations += " border-right: 1px solid " + colour + ";";
                columns = true;
                break;
            case form::BevelLineAt::BottomRow:
                declarations += " border-bottom: 1px solid " + colour + ";";
                break;
        }
    }
    if (columns && secondRow) {
        throw std::logic_error("the page draws no second row between a bevel's columns");
    }
    return declarations;
}

// A label takes the box its caption takes in the layout's own typeface, and the page spaces the
// caption to fill it in whatever typeface stands in (page.js). Labels read otherwise than their
// caption show the caption to the eye and their spoken text to a screen reader.
std::string LabelMarkup(const ControlRow& row, int columnOrder) {
    const std::string caption = EscapeHtml(row.text);
    const std::string spoken = row.accessibleName;
    std::string markup = "<span id=\"" + std::string(row.name) + "\" class=\"label " + TypefaceClass(row.typeface) +
                         "\" style=\"" + Place(row, columnOrder, true) + ";line-height:" + Px(row.height) +
                         ";font-size:" + Px(row.pixelHeight) + "\"";
    if (spoken == row.text) {
        return markup + ">" + caption + "</span>\n";
    }
    markup += " aria-hidden=\"true\">" + caption + "</span>\n";
    if (!spoken.empty()) {
        markup += "<span class=\"spoken\" style=\"" + Place(row, columnOrder, false) + "\">" + EscapeHtml(spoken) +
                  "</span>\n";
    }
    return markup;
}

// Never focused, so no key presses it.
std::string ButtonMarkup(const ControlRow& row, int columnOrder, std::string_view glyph) {
    return "<button id=\"" + std::string(row.name) + "\" type=\"button\" tabindex=\"-1\" class=\"speed-button " +
           TypefaceClass(row.typeface) + "\" style=\"" + Place(row, columnOrder, true) +
           ";font-size:" + Px(row.pixelHeight) +
           ";color:rgb(" + std::to_string(form::kButtonCaptionColour.red) + "," +
           std::to_string(form::kButtonCaptionColour.green) + "," + std::to_string(form::kButtonCaptionColour.blue) +
           ")\">" + std::string(glyph) + "<span>" + EscapeHtml(row.text) + "</span></button>\n";
}

// The keypad a phone shows for the field: the decimal one, but the full keyboard for a temperature,
// which is often below zero, since the decimal keypad of some phones has no minus sign.
std::string_view InputMode(std::string_view name) {
    for (const calc::FieldDefault* field : calc::kTemperatureFields) {
        if (field->name == name) {
            return "text";
        }
    }
    return "decimal";
}

std::string EditMarkup(const ControlRow& row, int columnOrder) {
    std::string markup = "<input id=\"" + std::string(row.name) + "\" class=\"edit " + TypefaceClass(row.typeface) +
                         "\" style=\"" + Place(row, columnOrder, true) + ";font-size:" + Px(row.pixelHeight) +
                         "\" type=\"text\" value=\"" + EscapeHtml(row.text) + "\" aria-label=\"" +
                         EscapeHtml(row.accessibleName) +
                         "\" inputmode=\"" + std::string(InputMode(row.name)) +
                         "\" autocomplete=\"off\" spellcheck=\"false\"";
    if (row.readOnly) {
        markup += " readonly tabindex=\"-1\"";
    }
    return markup + ">\n";
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    return json + "\"";
}

std::string KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Bevel:
            return "bevel";
        case ControlKind::Label:
            return "label";
        case ControlKind::SpeedButton:
            return "button";
        case ControlKind::Edit:
        case ControlKind::MaskEdit:
            break;
    }
    return "edit";
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string FormMarkup(std::string_view glyph) {
    const std::span<const ControlRow> table = form::ControlTable();
    const std::vector<int> columnOrder = ColumnOrder();
    std::string markup;
    for (std::size_t i = 0; i < table.size(); ++i) {
        switch (table[i].kind) {
            case ControlKind::Bevel:
                markup += BevelMarkup(table[i], columnOrder[i]);
                break;
            case ControlKind::Label:
                markup += LabelMarkup(table[i], columnOrder[i]);
                break;
            case ControlKind::SpeedButton:
                markup += ButtonMarkup(table[i], columnOrder[i], glyph);
                break;
            case ControlKind::Edit:
            case ControlKind::MaskEdit:
                break;  // after the drawn controls, in tab order
        }
    }
    for (const std::size_t i : form::TabOrder()) {
        markup += EditMarkup(table[i], columnOrder[i]);
    }
    return markup;
}

std::string PaletteRules() {
    std::string rules = ":root {\n";
    for (const form::PaletteEntry& entry : form::kClassicPalette) {
        rules += "  " + ColourProperty(entry.role) + ": " + HexColour(entry.colour) + ";\n";
    }
    return rules + "}\n";
}

std::string BevelRules() {
    std::string rules;
    for (const form::BevelShape shape : {form::BevelShape::Box, form::BevelShape::TopLine}) {
        for (const form::BevelStyle style : {form::BevelStyle::Raised, form::BevelStyle::Lowered}) {
            rules += ".bevel." + ShapeClass(shape) + "." + StyleClass(style) + " {" +
                     BevelDeclarations(shape, style) + " }\n";
        }
    }
    return rules;
}

std::string TypefaceRules() {
    std::string rules;
    for (const form::Typeface typeface : kTypefaces) {
        const form::TypefaceFamilies families = form::FamiliesOf(typeface);
        rules += "." + TypefaceClass(typeface) + " { font-family: \"" + families.layout + "\", \"" +
                 families.metricCompatible + "\"; }\n";
    }
    return rules;
}

std::string FormJson() {
    std::string json = "{\"caption\": " + JsonString(form::kCaption) +
                       ", \"clientWidth\": " + std::to_string(form::kClientWidth) +
                       ", \"clientHeight\": " + std::to_string(form::kClientHeight) + ", \"controls\": [\n";
    bool first = true;
    for (const ControlRow& row : form::ControlTable()) {
        json += first ? "  " : ",\n  ";
        first = false;
        json += "{\"kind\": \"" + KindName(row.kind) + "\", \"name\": " + JsonString(row.name) +
                ", \"left\": " + std::to_string(row.left) + ", \"top\": " + std::to_string(row.top) +
                ", \"width\": " + std::to_string(row.width) + ", \"height\": " + std::to_string(row.height) +
                ", \"text\": " + JsonString(row.text) + ", \"tabOrder\": " + std::to_string(row.tabOrder) +
                ", \"readOnly\": " + (row.readOnly ? "true" : "false") +
                ", \"accessibleName\": " + JsonString(row.accessibleName) + "}";
    }
    return json + "\n]}\n";
}

}  // namespace web
