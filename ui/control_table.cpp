#include "ui/control_table.h"

namespace ui {
namespace {

using Shape = TBevel::Shape;
using Style = TBevel::Style;

constexpr int kWindowFontHeight = 11;

constexpr ControlRow Bevel(const char* name, int left, int top, int width, int height, Shape shape, Style style) {
    return {ControlKind::Bevel, name, left, top, width, height, "", Typeface::None, 0, shape, style};
}

constexpr ControlRow Label(const char* name, int left, int top, int width, int height, const char* caption,
                           Typeface typeface, int pixelHeight) {
    return {ControlKind::Label, name, left, top, width, height, caption, typeface, pixelHeight};
}

constexpr ControlRow Input(ControlKind kind, const char* name, int left, int top, int width, int height,
                           const char* text, int tabOrder) {
    return {kind, name, left, top, width, height, text, Typeface::Window, kWindowFontHeight,
            Shape::Box, Style::Lowered, tabOrder};
}

constexpr ControlRow Edit(const char* name, int left, int top, int width, int height, const char* text, int tabOrder) {
    return Input(ControlKind::Edit, name, left, top, width, height, text, tabOrder);
}

constexpr ControlRow MaskEdit(const char* name, int left, int top, int width, int height, const char* text,
                              int tabOrder) {
    return Input(ControlKind::MaskEdit, name, left, top, width, height, text, tabOrder);
}

constexpr ControlRow ResultEdit(const char* name, int left, int top, int width, int height, int tabOrder) {
    ControlRow row = Input(ControlKind::Edit, name, left, top, width, height, "", tabOrder);
    row.readOnly = true;
    return row;
}

constexpr ControlRow SpeedButton(const char* name, int left, int top, int width, int height, const char* caption,
                                 Typeface typeface, int pixelHeight) {
    return {ControlKind::SpeedButton, name, left, top, width, height, caption, typeface, pixelHeight};
}

constexpr Typeface kTimes = Typeface::TimesNewRoman;
constexpr Typeface kSans = Typeface::MicrosoftSansSerif;

constexpr ControlRow kControls[] = {
    /*  1 */ Bevel("Bevel7", 368, 78, 129, 115, Shape::Box, Style::Raised),
    /*  2 */ Bevel("Bevel5", 216, 78, 137, 115, Shape::Box, Style::Raised),
    /*  3 */ Bevel("Bevel2", 8, 78, 177, 187, Shape::Box, Style::Raised),
    /*  4 */ Label("Label1", 5, 8, 497, 21, "Программа расчета дополнительной погрешности измерения", kTimes, 19),
    /*  5 */ Label("Label2", 3, 32, 487, 21, "объема газа счетчиком ТОМЛ-1 при изменении состава газа.", kTimes, 19),
    /*  6 */ Bevel("Bevel1", 0, 56, 505, 9, Shape::TopLine, Style::Raised),
    /*  7 */ Label("Label3", 16, 80, 167, 16, "Параметры газа в месте  ", kSans, 13),
    /*  8 */ Label("Label4", 16, 96, 165, 16, "врезки счетчика ТОМЛ-1  ", kSans, 13),
    /*  9 */ Label("Label5", 16, 120, 114, 19, "Температура, °C:", kTimes, 16),
    /* 10 */ Label("Label6", 24, 142, 15, 19, "от", kTimes, 16),
    /* 11 */ Label("Label7", 104, 142, 16, 19, "до", kTimes, 16),
    /* 12 */ Label("Label8", 16, 168, 133, 19, "Давление изб., кПа:", kTimes, 16),
    /* 13 */ Label("Label9", 24, 190, 15, 19, "от", kTimes, 16),
    /* 14 */ Label("Label10", 104, 190, 16, 19, "до", kTimes, 16),
    /* 15 */ Label("Label11", 16, 216, 134, 19, "Давление атм., кПа:", kTimes, 16),
    /* 16 */ Bevel("Bevel4", 216, 78, 137, 36, Shape::Box, Style::Lowered),
    /* 17 */ Label("Label12", 224, 80, 83, 16, "Состав газа,", kSans, 13),
    /* 18 */ Label("Label13", 224, 96, 124, 16, "прошитый в ТОМЛ-1", kSans, 13),
    /* 19 */ Label("Label14", 224, 118, 27, 19, "N   :", kTimes, 16),
    /* 20 */ Label("Label15", 238, 126, 6, 14, "2", kTimes, 11),
    /* 21 */ Label("Label16", 224, 142, 38, 19, "CO   :", kTimes, 16),
    /* 22 */ Label("Label17", 250, 150, 6, 14, "2", kTimes, 11),
    /* 23 */ Label("Label18", 224, 166, 20, 21, "ρ, ", kTimes, 19),
    /* 24 */ Label("Label19", 242, 166, 38, 19, "кг/м  :", kTimes, 16),
    /* 25 */ Label("Label20", 272, 164, 5, 12, "3", kTimes, 9),
    /* 26 */ Bevel("Bevel3", 8, 78, 177, 36, Shape::Box, Style::Lowered),
    /* 27 */ Bevel("Bevel6", 368, 78, 129, 36, Shape::Box, Style::Lowered),
    /* 28 */ Label("Label21", 376, 80, 80, 16, "Состав газа", kSans, 13),
    /* 29 */ Label("Label22", 376, 96, 82, 16, "измененный", kSans, 13),
    /* 30 */ Label("Label23", 376, 118, 27, 19, "N   :", kTimes, 16),
    /* 31 */ Label("Label24", 390, 126, 6, 14, "2", kTimes, 11),
    /* 32 */ Label("Label25", 376, 142, 38, 19, "CO   :", kTimes, 16),
    /* 33 */ Label("Label26", 402, 150, 6, 14, "2", kTimes, 11),
    /* 34 */ Label("Label27", 376, 166, 20, 21, "ρ, ", kTimes, 19),
    /* 35 */ Label("Label28", 394, 166, 38, 19, "кг/м  :", kTimes, 16),
    /* 36 */ Label("Label29", 424, 164, 5, 12, "3", kTimes, 9),
    /* 37 */ Label("Label30", 8, 272, 484, 19, "Погрешность измерения расхода ТОМЛ-1 при измененном составе газа:", kTimes, 16),
    /* 38 */ Label("Label31", 8, 296, 60, 19, "ΔQ, % = ", kTimes, 16),
    /* 39 */ Label("Label32", 130, 295, 51, 19, "при t = ", kTimes, 16),
    /* 40 */ Label("Label33", 244, 295, 50, 19, "°C, p = ", kTimes, 16),
    /* 41 */ Label("Label34", 354, 295, 29, 19, "кПа.", kTimes, 16),
    /* 42 */ SpeedButton("CalcBtn", 216, 200, 281, 33, "Расчет погрешности", kTimes, 24),
    /* 43 */ Edit("PaEdit", 100, 237, 77, 21, "100", 4),
    /* 44 */ Edit("N2Edit", 284, 117, 53, 21, "0,12", 5),
    /* 45 */ Edit("CO2Edit", 284, 141, 53, 21, "1,01", 6),
    /* 46 */ Edit("RoEdit", 284, 165, 53, 21, "0,6833", 7),
    /* 47 */ Edit("NewN2Edit", 436, 117, 53, 21, "", 8),
    /* 48 */ Edit("NewCO2Edit", 436, 141, 53, 21, "", 9),
    /* 49 */ Edit("NewRoEdit", 436, 165, 53, 21, "", 10),
    /* 50 */ ResultEdit("DeltaQEdit", 70, 295, 57, 21, 11),
    /* 51 */ ResultEdit("TEdit", 184, 295, 57, 21, 12),
    /* 52 */ ResultEdit("PEdit", 294, 295, 57, 21, 13),
    /* 53 */ MaskEdit("T1Edit", 44, 141, 53, 21, "-30", 0),
    /* 54 */ MaskEdit("T2Edit", 124, 141, 53, 21, "40", 1),
    /* 55 */ MaskEdit("P1Edit", 44, 189, 53, 21, "300", 2),
    /* 56 */ MaskEdit("P2Edit", 124, 189, 53, 21, "500", 3),
};

}  // namespace

std::span<const ControlRow> ControlTable() {
    return kControls;
}

}  // namespace ui
