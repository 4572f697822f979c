/*
 * Lays out the main window as one constant array of rows and lets the rest of the program read it
 * whole or by name. Small constexpr helpers each fill in a ControlRow for one kind of control and
 * leave the members that do not concern it at their defaults, so the array reads as a list of
 * names, positions and captions. The edit fields take their names and starting texts from the
 * fields of the calculate command, so neither is spelled a second time as the control's own. Both
 * accessors refer to that same static array and copy no rows.
 */
#include "form/control_table.h"

#include <stdexcept>
#include <string>

#include "calc/fields.h"
#include "form/main_window.h"

namespace form {
namespace {

using calc::FieldNamed;

constexpr ControlRow Bevel(const char* name, int left, int top, int width, int height, BevelShape shape,
                           BevelStyle style) {
    // The nine initializers end at pixelHeight. The next member of ControlRow is greekCharset, not
    // shape, so shape and style are assigned by name: a tenth initializer would land in the
    // character-set flag.
    ControlRow row{ControlKind::Bevel, name, left, top, width, height, "", Typeface::None, 0};
    row.shape = shape;
    row.style = style;
    return row;
}

constexpr ControlRow Label(const char* name, int left, int top, int width, int height, const char* caption,
                           Typeface typeface, int pixelHeight) {
    ControlRow row{ControlKind::Label, name, left, top, width, height, caption, typeface, pixelHeight};
    // The caption is spoken exactly as drawn, colon and trailing spaces included, unless ReadAs
    // replaces it.
    row.accessibleName = caption;
    return row;
}

// A label read otherwise than its caption: a formula with the small labels in its gaps folded in,
// or, with "", a part of such a formula that is not read by itself.
constexpr ControlRow ReadAs(ControlRow label, const char* spoken) {
    // The row is a copy, and its drawn text stays as it was. Label14 still draws "N   :" but is
    // spoken as "N₂ :"; Label15, the small 2 that sits in its gap, gets "" so that the digit is
    // not read a second time.
    label.accessibleName = spoken;
    return label;
}

// A label whose font uses the Greek character set, for the captions with ρ and Δ.
constexpr ControlRow GreekLabel(const char* name, int left, int top, int width, int height, const char* caption,
                                Typeface typeface, int pixelHeight) {
    ControlRow row = Label(name, left, top, width, height, caption, typeface, pixelHeight);
    // The flag is set on a finished Label row, so ReadAs can still be put round the result, as for
    // Label18, without losing it.
    row.greekCharset = true;
    return row;
}

// An edit field named and filled as the field of the calculate command it is.
constexpr ControlRow Input(ControlKind kind, const calc::FieldDefault& field, int left, int top, int width,
                           int height, int tabOrder, const char* accessibleName) {
    // Only the pointers are kept, not the lengths, so the field's name and text must each end in a
    // zero byte and live as long as the table. ControlNamed relies on this when it compares names.
    ControlRow row{kind, field.name.data(), left, top, width, height, field.text.data(), Typeface::Window,
                   kWindowFontHeight};
    row.tabOrder = tabOrder;
    row.accessibleName = accessibleName;
    return row;
}

constexpr ControlRow Edit(const calc::FieldDefault& field, int left, int top, int width, int height, int tabOrder,
                          const char* accessibleName) {
    return Input(ControlKind::Edit, field, left, top, width, height, tabOrder, accessibleName);
}

// Differs from Edit in the kind alone; TabOrder accepts both kinds.
constexpr ControlRow MaskEdit(const calc::FieldDefault& field, int left, int top, int width, int height,
                              int tabOrder, const char* accessibleName) {
    return Input(ControlKind::MaskEdit, field, left, top, width, height, tabOrder, accessibleName);
}

constexpr ControlRow ResultEdit(const calc::FieldDefault& field, int left, int top, int width, int height,
                                int tabOrder, const char* accessibleName) {
    ControlRow row = Input(ControlKind::Edit, field, left, top, width, height, tabOrder, accessibleName);
    // The kind stays Edit, so this flag is what tells a result from a field the user fills in. A
    // result still needs a tab number, because TabOrder lists it with the others.
    row.readOnly = true;
    return row;
}

constexpr ControlRow SpeedButton(const char* name, int left, int top, int width, int height, const char* caption,
                                 Typeface typeface, int pixelHeight) {
    // tabOrder keeps its default of −1: the button has no place among the edit fields that
    // TabOrder collects.
    ControlRow row{ControlKind::SpeedButton, name, left, top, width, height, caption, typeface, pixelHeight};
    row.accessibleName = caption;
    return row;
}

constexpr Typeface kTimes = Typeface::TimesNewRoman;
constexpr Typeface kSans = Typeface::MicrosoftSansSerif;

// The order of the rows matters. Bevel5, a raised box, and Bevel4, a lowered one 36 pixels high,
// share the corner 216, 78; Bevel4 comes later, so its lines cover those of Bevel5 where they
// coincide. The number before each row is its index plus one: T1Edit, row 53, is
// ControlTable()[52]. Tab numbers are separate from this order and run from 0 to 13 without gaps
// or repeats, inputs 0 to 10 and results 11 to 13. Captions are also looked up by control name and
// cut at their spaces and punctuation elsewhere, so changing a name or a caption's ending changes
// those texts too.
constexpr ControlRow kControls[] = {
    /*  1 */ Bevel("Bevel7", 368, 78, 129, 115, BevelShape::Box, BevelStyle::Raised),
    /*  2 */ Bevel("Bevel5", 216, 78, 137, 115, BevelShape::Box, BevelStyle::Raised),
    /*  3 */ Bevel("Bevel2", 8, 78, 177, 187, BevelShape::Box, BevelStyle::Raised),
    /*  4 */ Label("Label1", 5, 8, 497, 21, "Программа расчета дополнительной погрешности измерения", kTimes, 19),
    /*  5 */ Label("Label2", 3, 32, 487, 21, "объема газа счетчиком ТОМЛ-1 при изменении состава газа.", kTimes, 19),
    /*  6 */ Bevel("Bevel1", 0, 56, 505, 9, BevelShape::TopLine, BevelStyle::Raised),
    /*  7 */ Label("Label3", 16, 80, 167, 16, "Параметры газа в месте  ", kSans, 13),
    /*  8 */ Label("Label4", 16, 96, 165, 16, "врезки счетчика ТОМЛ-1  ", kSans, 13),
    /*  9 */ Label("Label5", 16, 120, 114, 19, "Температура, °C:", kTimes, 16),
    /* 10 */ Label("Label6", 24, 142, 15, 19, "от", kTimes, 16),
    /* 11 */ Label("Label7", 104, 142, 16, 19, "до", kTimes, 16),
    /* 12 */ Label("Label8", 16, 168, 133, 19, "Давление изб., кПа:", kTimes, 16),
    /* 13 */ Label("Label9", 24, 190, 15, 19, "от", kTimes, 16),
    /* 14 */ Label("Label10", 104, 190, 16, 19, "до", kTimes, 16),
    /* 15 */ Label("Label11", 16, 216, 134, 19, "Давление атм., кПа:", kTimes, 16),
    /* 16 */ Bevel("Bevel4", 216, 78, 137, 36, BevelShape::Box, BevelStyle::Lowered),
    /* 17 */ Label("Label12", 224, 80, 83, 16, "Состав газа,", kSans, 13),
    /* 18 */ Label("Label13", 224, 96, 124, 16, "прошитый в ТОМЛ-1", kSans, 13),
    /* 19 */ ReadAs(Label("Label14", 224, 118, 27, 19, "N   :", kTimes, 16), "N₂ :"),
    /* 20 */ ReadAs(Label("Label15", 238, 126, 6, 14, "2", kTimes, 11), ""),
    /* 21 */ ReadAs(Label("Label16", 224, 142, 38, 19, "CO   :", kTimes, 16), "CO₂ :"),
    /* 22 */ ReadAs(Label("Label17", 250, 150, 6, 14, "2", kTimes, 11), ""),
    /* 23 */ ReadAs(GreekLabel("Label18", 224, 166, 20, 21, "ρ, ", kTimes, 19), "ρ, кг/м³ :"),
    /* 24 */ ReadAs(Label("Label19", 242, 166, 38, 19, "кг/м  :", kTimes, 16), ""),
    /* 25 */ ReadAs(Label("Label20", 272, 164, 5, 12, "3", kTimes, 9), ""),
    /* 26 */ Bevel("Bevel3", 8, 78, 177, 36, BevelShape::Box, BevelStyle::Lowered),
    /* 27 */ Bevel("Bevel6", 368, 78, 129, 36, BevelShape::Box, BevelStyle::Lowered),
    /* 28 */ Label("Label21", 376, 80, 80, 16, "Состав газа", kSans, 13),
    /* 29 */ Label("Label22", 376, 96, 82, 16, "измененный", kSans, 13),
    /* 30 */ ReadAs(Label("Label23", 376, 118, 27, 19, "N   :", kTimes, 16), "N₂ :"),
    /* 31 */ ReadAs(Label("Label24", 390, 126, 6, 14, "2", kTimes, 11), ""),
    /* 32 */ ReadAs(Label("Label25", 376, 142, 38, 19, "CO   :", kTimes, 16), "CO₂ :"),
    /* 33 */ ReadAs(Label("Label26", 402, 150, 6, 14, "2", kTimes, 11), ""),
    /* 34 */ ReadAs(GreekLabel("Label27", 376, 166, 20, 21, "ρ, ", kTimes, 19), "ρ, кг/м³ :"),
    /* 35 */ ReadAs(Label("Label28", 394, 166, 38, 19, "кг/м  :", kTimes, 16), ""),
    /* 36 */ ReadAs(Label("Label29", 424, 164, 5, 12, "3", kTimes, 9), ""),
    /* 37 */ Label("Label30", 8, 272, 484, 19, "Погрешность измерения расхода ТОМЛ-1 при измененном составе газа:", kTimes, 16),
    /* 38 */ GreekLabel("Label31", 8, 296, 60, 19, "ΔQ, % = ", kTimes, 16),
    /* 39 */ Label("Label32", 130, 295, 51, 19, "при t = ", kTimes, 16),
    /* 40 */ Label("Label33", 244, 295, 50, 19, "°C, p = ", kTimes, 16),
    /* 41 */ Label("Label34", 354, 295, 29, 19, "кПа.", kTimes, 16),
    /* 42 */ SpeedButton("CalcBtn", 216, 200, 281, 33, "Расчет погрешности", kTimes, 24),
    /* 43 */ Edit(FieldNamed("PaEdit"), 100, 237, 77, 21, 4,
                                         "Давление атм., кПа"),
    /* 44 */ Edit(FieldNamed("N2Edit"), 284, 117, 53, 21, 5,
                                         "Состав газа, прошитый в ТОМЛ-1: N₂"),
    /* 45 */ Edit(FieldNamed("CO2Edit"), 284, 141, 53, 21, 6,
                                         "Состав газа, прошитый в ТОМЛ-1: CO₂"),
    /* 46 */ Edit(FieldNamed("RoEdit"), 284, 165, 53, 21, 7,
                                         "Состав газа, прошитый в ТОМЛ-1: ρ, кг/м³"),
    /* 47 */ Edit(FieldNamed("NewN2Edit"), 436, 117, 53, 21, 8,
                                         "Состав газа измененный: N₂"),
    /* 48 */ Edit(FieldNamed("NewCO2Edit"), 436, 141, 53, 21, 9,
                                         "Состав газа измененный: CO₂"),
    /* 49 */ Edit(FieldNamed("NewRoEdit"), 436, 165, 53, 21, 10,
                                         "Состав газа измененный: ρ, кг/м³"),
    /* 50 */ ResultEdit(FieldNamed("DeltaQEdit"), 70, 295, 57, 21, 11,
                                         "ΔQ, %"),
    /* 51 */ ResultEdit(FieldNamed("TEdit"), 184, 295, 57, 21, 12,
                                         "при t, °C"),
    /* 52 */ ResultEdit(FieldNamed("PEdit"), 294, 295, 57, 21, 13,
                                         "p, кПа"),
    /* 53 */ MaskEdit(FieldNamed("T1Edit"), 44, 141, 53, 21, 0,
                                         "Температура, °C: от"),
    /* 54 */ MaskEdit(FieldNamed("T2Edit"), 124, 141, 53, 21, 1,
                                         "Температура, °C: до"),
    /* 55 */ MaskEdit(FieldNamed("P1Edit"), 44, 189, 53, 21, 2,
                                         "Давление изб., кПа: от"),
    /* 56 */ MaskEdit(FieldNamed("P2Edit"), 124, 189, 53, 21, 3,
                                         "Давление изб., кПа: до"),
};

}  // namespace

// The span points into static storage, so it and references to its rows stay valid for the whole
// run.
std::span<const ControlRow> ControlTable() {
    return kControls;
}

// Walks the table from the start on each call and returns a reference into it, so the caller may
// keep the row, or views of its text, without copying.
const ControlRow& ControlNamed(std::string_view name) {
    for (const ControlRow& row : kControls) {
        // The whole name has to match, case included: "Label1" passes over "Label10" to "Label19".
        // Were two rows to share a name, the earlier one would be found.
        if (name == row.name) {
            return row;
        }
    }
    // A misspelt name shows up here at run time, not when compiling. The name is copied into a
    // string because a string_view cannot be appended to a literal with +.
    throw std::invalid_argument("the window has no control named " + std::string(name));
}

}  // namespace form
