#include "calc/calc_btn_click.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/compressibility.h"
#include "calc/errors.h"
#include "calc/field_table.h"
#include "calc/fpu.h"
#include "calc/parse_number.h"
#include "test_support.h"

namespace calc {

// Readable failure messages for the recorded events.
void PrintTo(const FieldTable::Write& write, std::ostream* os) {
    *os << write.name << "=\"" << write.text << "\"";
}
void PrintTo(const FieldTable::ErrorBox& box, std::ostream* os) {
    *os << "box \"" << box.text << "\" / \"" << box.caption << "\"";
}

namespace {

using Write = FieldTable::Write;
using ErrorBox = FieldTable::ErrorBox;
using Events = std::vector<FieldTable::Event>;

const ErrorBox kInputError{kInputErrorText, kInputErrorCaption};

// The three writes of one accepted corner.
Events Results(const char* deltaQ, const char* t, const char* p) {
    return {Write{"DeltaQEdit", deltaQ}, Write{"TEdit", t}, Write{"PEdit", p}};
}

Events Concat(std::initializer_list<Events> parts) {
    Events all;
    for (const Events& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class CalcBtnClickTest : public testing::Test {
protected:
    // The window's default texts with the worked example's changed composition.
    void EnterChangedComposition() {
        fields.SetText("NewN2Edit", "1,5");
        fields.SetText("NewCO2Edit", "2");
        fields.SetText("NewRoEdit", "0,72");
    }

    test::SeparatorGuard commaSeparator{','};
    FieldTable fields;
};

TEST_F(CalcBtnClickTest, FreshWindowFailsValidationAtTheChangedComposition) {
    CalcBtnClick(fields);
    EXPECT_EQ(fields.Events(), Events{kInputError});
    EXPECT_EQ(kInputErrorText, "\xc2\xe2\xe5\xe4\xe8\xf2\xe5 \xe4\xe0\xed\xed\xfb\xe5 \xe4\xeb\xff "
                               "\xf0\xe0\xf1\xf7\xe5\xf2\xe0!");  // "Введите данные для расчета!"
}

TEST_F(CalcBtnClickTest, WorkedExampleWritesEachNewMaximum) {
    EnterChangedComposition();
    CalcBtnClick(fields);
    EXPECT_EQ(fields.Events(), Concat({Results("0,0576", "-30", "300"), Results("0,0894", "-30", "500")}));
}

TEST_F(CalcBtnClickTest, WorkedExampleDeviationsOfAllFourCorners) {
    // The corners the sweep evaluates, deviation in percent to 6 significant digits.
    struct Corner {
        long double celsius, gauge;
        const char* percent;
    };
    constexpr Corner kCorners[] = {{-30, 300, "0.0576385"}, {-30, 500, "0.0893858"},
                                   {40, 300, "0.0120395"}, {40, 500, "0.0257189"}};
    for (const Corner& corner : kCorners) {
        const long double T = corner.celsius + 273.15L;
        const long double p = corner.gauge + 100;
        const long double z1 = CompressibilityFactor(T, p, ParseNumber("0,6833"), ParseNumber("1,01") + ParseNumber("0,12"));
        const long double z2 = CompressibilityFactor(T, p, ParseNumber("0,72"), ParseNumber("2") + ParseNumber("1,5"));
        EXPECT_EQ(test::Significant(std::fabs(z1 - z2) / z1 * 100, 6), corner.percent);
    }
}

TEST_F(CalcBtnClickTest, ReportsEveryEvaluatedCorner) {
    struct Recorder final : CornerObserver {
        void CornerEvaluated(const Corner& corner) override { corners.push_back(corner); }
        std::vector<Corner> corners;
    } recorder;
    EnterChangedComposition();
    CalcBtnClick(fields, &recorder);
    ASSERT_EQ(recorder.corners.size(), 4u);
    const int kOrder[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    const bool kAccepted[4] = {true, true, false, false};
    for (int k = 0; k < 4; ++k) {
        const Corner& corner = recorder.corners[k];
        EXPECT_EQ(corner.temperatureIndex, kOrder[k][0]);
        EXPECT_EQ(corner.pressureIndex, kOrder[k][1]);
        EXPECT_EQ(corner.accepted, kAccepted[k]);
        EXPECT_EQ(test::Hex(corner.d), test::Hex(std::fabs(corner.z1 - corner.z2) / corner.z1));
    }
    EXPECT_EQ(test::Hex(recorder.corners[0].T), test::Hex(-30 + 273.15L));
    EXPECT_EQ(test::Hex(recorder.corners[3].p), test::Hex(600.0L));
}

TEST_F(CalcBtnClickTest, SwappedTemperaturesRaiseTheMaximumAtEveryCorner) {
    EnterChangedComposition();
    fields.SetText("T1Edit", "40");
    fields.SetText("T2Edit", "-30");
    CalcBtnClick(fields);
    EXPECT_EQ(fields.Events(), Concat({Results("0,012", "40", "300"), Results("0,0257", "40", "500"),
                                       Results("0,0576", "-30", "300"), Results("0,0894", "-30", "500")}));
}

TEST_F(CalcBtnClickTest, TiesGoToTheLaterCorner) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> texts;
        Events expected;
    };
    const Case kCases[] = {
        {"equal compositions: d = 0 everywhere",
         {{"NewN2Edit", "0,12"}, {"NewCO2Edit", "1,01"}, {"NewRoEdit", "0,6833"}},
         Concat({Results("0", "-30", "300"), Results("0", "-30", "500"), Results("0", "40", "300"),
                 Results("0", "40", "500")})},
        {"equal range ends",
         {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}, {"T1Edit", "20"}, {"T2Edit", "20"},
          {"P1Edit", "300"}, {"P2Edit", "300"}},
         Concat({Results("0,0282", "20", "300"), Results("0,0282", "20", "300"), Results("0,0282", "20", "300"),
                 Results("0,0282", "20", "300")})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FieldTable table;
        for (const auto& [name, text] : c.texts) {
            table.SetText(name, text);
        }
        CalcBtnClick(table);
        EXPECT_EQ(table.Events(), c.expected);
    }
}

TEST_F(CalcBtnClickTest, ZeroKelvinFaultsAndKeepsWhatWasWritten) {
    EnterChangedComposition();
    fields.SetText("T2Edit", "-273.15");
    EXPECT_THROW(CalcBtnClick(fields), EZeroDivide);
    EXPECT_EQ(fields.Events(), Concat({Results("0,0576", "-30", "300"), Results("0,0894", "-30", "500")}));
    EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, 0);
    EXPECT_EQ(fpu::ControlWord(), fpu::kCalculationControlWord);

    fields.ClearEvents();
    fields.SetText("T1Edit", "-273,15");
    try {
        CalcBtnClick(fields);
        FAIL() << "no fault";
    } catch (const EMathError& fault) {
        EXPECT_EQ(fault.Message(), "Floating point division by zero");
    }
    EXPECT_TRUE(fields.Events().empty());
    EXPECT_EQ(fields.Text("DeltaQEdit"), "0,0894");  // the previous run's results stay

    fields.SetText("T1Edit", "-30");
    fields.SetText("T2Edit", "40");
    fields.ClearEvents();
    CalcBtnClick(fields);  // a clean environment for the next run
    EXPECT_EQ(fields.Events(), Concat({Results("0,0576", "-30", "300"), Results("0,0894", "-30", "500")}));
}

TEST_F(CalcBtnClickTest, OverflowInTheSweepIsReportedAsOverflow) {
    EnterChangedComposition();
    fields.SetText("T2Edit", "1e3000");
    EXPECT_THROW(CalcBtnClick(fields), EOverflow);
    EXPECT_EQ(fields.Events().size(), 6u);
    EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, 0);
}

TEST_F(CalcBtnClickTest, NoAcceptedCornerClearsTheResultsAndReportsAnInputError) {
    EnterChangedComposition();
    fields.SetText("DeltaQEdit", "0,0894");  // a previous run's result must not pass for this one
    fields.SetText("T1Edit", "-300");
    fields.SetText("T2Edit", "-300");
    CalcBtnClick(fields);
    EXPECT_EQ(fields.Events(), Concat({Results("", "", ""), Events{kInputError}}));
    EXPECT_EQ(fields.Text("DeltaQEdit"), "");
}

TEST_F(CalcBtnClickTest, ValidationFailuresWriteNothing) {
    struct Case {
        const char* field;
        const char* text;
        const char* why;
    };
    constexpr Case kCases[] = {
        {"T1Edit", "", "an empty field"},
        {"P2Edit", "5 00", "a space inside the number"},
        {"RoEdit", "0,68,33", "two marks"},
        {"NewN2Edit", "1E4933", "beyond the extended range"},
        {"NewCO2Edit", "1e4932", "the content sum overflows: 1e4932 + 1,5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        FieldTable table;
        table.SetText("NewN2Edit", "1,5");
        table.SetText("NewCO2Edit", "2");
        table.SetText("NewRoEdit", "0,72");
        table.SetText(c.field, c.text);
        if (std::string(c.field) == "NewCO2Edit") table.SetText("NewN2Edit", "1e4932");
        CalcBtnClick(table);
        EXPECT_EQ(table.Events(), Events{kInputError});
        EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, 0);
    }
}

TEST_F(CalcBtnClickTest, PressureSumOverflowIsAnInputError) {
    EnterChangedComposition();
    fields.SetText("P1Edit", "1e4932");
    fields.SetText("PaEdit", "1e4932");
    CalcBtnClick(fields);
    EXPECT_EQ(fields.Events(), Events{kInputError});
}

TEST_F(CalcBtnClickTest, PointAndCommaGiveTheSameResults) {
    for (const char separator : {',', '.'}) {
        const test::SeparatorGuard guard(separator);
        FieldTable withCommas;
        FieldTable withPoints;
        for (FieldTable* table : {&withCommas, &withPoints}) {
            const bool points = table == &withPoints;
            table->SetText("N2Edit", points ? "0.12" : "0,12");
            table->SetText("CO2Edit", points ? "1.01" : "1,01");
            table->SetText("RoEdit", points ? "0.6833" : "0,6833");
            table->SetText("NewN2Edit", points ? "1.5" : "1,5");
            table->SetText("NewCO2Edit", "2");
            table->SetText("NewRoEdit", points ? "0.72" : "0,72");
            CalcBtnClick(*table);
        }
        EXPECT_EQ(withCommas.Events(), withPoints.Events());
        EXPECT_EQ(withPoints.Text("DeltaQEdit"), std::string("0") + separator + "0894");
    }
}

TEST_F(CalcBtnClickTest, AMissingFieldIsAnInputError) {
    // A table without the changed composition's density field.
    class WithoutNewRo final : public FieldAccess {
    public:
        std::string ReadText(std::string_view name) override {
            if (name == "NewRoEdit") throw Exception("Field 'NewRoEdit' not found");
            return inner.ReadText(name);
        }
        void WriteText(std::string_view name, std::string_view text) override { inner.WriteText(name, text); }
        void ShowErrorBox(std::string_view text, std::string_view caption) override { inner.ShowErrorBox(text, caption); }
        FieldTable inner;
    } access;
    access.inner.SetText("NewN2Edit", "1,5");
    access.inner.SetText("NewCO2Edit", "2");
    CalcBtnClick(access);
    EXPECT_EQ(access.inner.Events(), Events{kInputError});
}

TEST(FieldTable, NamesMatchWithoutRegardToLatinCase) {
    FieldTable fields;
    EXPECT_EQ(fields.ReadText("t1edit"), "-30");
    EXPECT_EQ(fields.ReadText("NEWROEDIT"), "");
    fields.WriteText("deltaqedit", "1");
    EXPECT_EQ(fields.Text("DeltaQEdit"), "1");
    EXPECT_THROW(fields.ReadText("T3Edit"), Exception);
    EXPECT_THROW(fields.WriteText("T1Edit ", "1"), Exception);
}

}  // namespace
}  // namespace calc
