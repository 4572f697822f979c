#include "calc/calc_btn_click.h"

#include <cstdint>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/field_table.h"
#include "command_cases.h"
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

using extended::test::Hex;
using Write = FieldTable::Write;
using ErrorBox = FieldTable::ErrorBox;
using Events = std::vector<FieldTable::Event>;
using Texts = std::vector<std::pair<std::string, std::string>>;  // field name, text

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

// The events of a shared case's writes.
Events WritesOf(const test::CommandCase& c) {
    Events events;
    for (const auto& [name, text] : c.writes) {
        events.push_back(Write{name, text});
    }
    return events;
}

// The worked example: the window's default texts with its changed composition.
const test::CommandCase kWorkedExample = test::CommandCaseNamed("WorkedExample");
const Texts kChangedComposition = kWorkedExample.Typed();

Texts WithChangedComposition(const Texts& more) {
    Texts texts = kChangedComposition;
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// The window's default texts with `texts` typed over them, in order.
FieldTable TableWith(const Texts& texts) {
    FieldTable fields;
    for (const auto& [name, text] : texts) {
        fields.SetText(name, text);
    }
    return fields;
}

const Events kWorkedExampleResults = WritesOf(kWorkedExample);

struct ClickCase {
    std::string name;
    Texts texts;             // typed over the window's default texts
    Events events;           // every write and error box, in order
    std::string fault = "";  // the message of the arithmetic fault that ends the click, if any
    char separator = ',';
};

const ClickCase kClickCases[] = {
    {"SwappedTemperaturesRaiseTheMaximumAtEveryCorner",
     WithChangedComposition({{"T1Edit", "40"}, {"T2Edit", "-30"}}),
     Concat({Results("0,012", "40", "300"), Results("0,0257", "40", "500"), Results("0,0576", "-30", "300"),
             Results("0,0894", "-30", "500")})},
    // Ties go to the later corner.
    {"EqualCompositionsTieAtEveryCorner",
     {{"NewN2Edit", "0,12"}, {"NewCO2Edit", "1,01"}, {"NewRoEdit", "0,6833"}},
     Concat({Results("0", "-30", "300"), Results("0", "-30", "500"), Results("0", "40", "300"),
             Results("0", "40", "500")})},
    {"EqualRangeEndsWriteFourTimes",
     WithChangedComposition({{"T1Edit", "20"}, {"T2Edit", "20"}, {"P1Edit", "300"}, {"P2Edit", "300"}}),
     Concat({Results("0,0282", "20", "300"), Results("0,0282", "20", "300"), Results("0,0282", "20", "300"),
             Results("0,0282", "20", "300")})},
    // Arithmetic faults end the click at the faulting corner; what was written stays.
    {"OverflowInTheSweepIsReportedAsOverflow", WithChangedComposition({{"T2Edit", "1e3000"}}),
     kWorkedExampleResults, "Floating point overflow"},
    // Every Z1 negative: a previous run's result must not pass for this one.
    {"NoAcceptedCornerClearsTheResultsAndReportsAnInputError",
     WithChangedComposition({{"DeltaQEdit", "0,0894"}, {"T1Edit", "-300"}, {"T2Edit", "-300"}}),
     Concat({Results("", "", ""), Events{kInputError}})},
    // Validation failures write nothing.
    {"EmptyField", WithChangedComposition({{"T1Edit", ""}}), {kInputError}},
    {"SpaceInsideTheNumber", WithChangedComposition({{"P2Edit", "5 00"}}), {kInputError}},
    {"TwoMarks", WithChangedComposition({{"RoEdit", "0,68,33"}}), {kInputError}},
    {"BeyondTheExtendedRange", WithChangedComposition({{"NewN2Edit", "1E4933"}}), {kInputError}},
    {"ContentSumOverflows", WithChangedComposition({{"NewN2Edit", "1e4932"}, {"NewCO2Edit", "1e4932"}}),
     {kInputError}},
    {"PressureSumOverflows", WithChangedComposition({{"P1Edit", "1e4932"}, {"PaEdit", "1e4932"}}), {kInputError}},
    // A point and a comma read alike, whichever the separator; results carry the separator.
    {"PointsWithACommaSeparator",
     {{"N2Edit", "0.12"}, {"CO2Edit", "1.01"}, {"RoEdit", "0.6833"}, {"NewN2Edit", "1.5"}, {"NewCO2Edit", "2"},
      {"NewRoEdit", "0.72"}},
     kWorkedExampleResults},
    {"CommasWithAPointSeparator", kChangedComposition,
     Concat({Results("0.0576", "-30", "300"), Results("0.0894", "-30", "500")}), "", '.'},
    {"PointsWithAPointSeparator",
     {{"N2Edit", "0.12"}, {"CO2Edit", "1.01"}, {"RoEdit", "0.6833"}, {"NewN2Edit", "1.5"}, {"NewCO2Edit", "2"},
      {"NewRoEdit", "0.72"}},
     Concat({Results("0.0576", "-30", "300"), Results("0.0894", "-30", "500")}), "", '.'},
};

// The cases every front end runs, then this layer's own.
std::vector<ClickCase> ClickCases() {
    std::vector<ClickCase> cases;
    for (const test::CommandCase& c : test::CommandCases()) {
        ClickCase& row = cases.emplace_back(ClickCase{c.name, c.Typed(), WritesOf(c)});
        if (c.ends == test::CommandCase::Ends::InputError) {
            row.events.push_back(ErrorBox{Utf8ToCp1251(c.message), kInputErrorCaption});
        } else if (c.ends == test::CommandCase::Ends::Fault) {
            row.fault = c.message;
        }
    }
    cases.insert(cases.end(), std::begin(kClickCases), std::end(kClickCases));
    return cases;
}

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the command; returns the message of the arithmetic fault that ended it, or "".
std::string Click(FieldTable& fields) {
    try {
        CalcBtnClick(fields);
    } catch (const EMathError& error) {
        return error.Message();
    }
    return "";
}

class CalcBtnClickCase : public testing::TestWithParam<ClickCase> {};

TEST_P(CalcBtnClickCase, WritesAndReports) {
    const ClickCase& c = GetParam();
    const test::SeparatorGuard separator(c.separator);
    FieldTable fields = TableWith(c.texts);
    EXPECT_EQ(Click(fields), c.fault);
    EXPECT_EQ(fields.Events(), c.events);
}

#if defined(__x86_64__) || defined(__i386__)
// A caller's floating-point modes: its x87 control word and its SSE control and status register.
struct CallerModes {
    std::uint16_t controlWord;
    std::uint32_t mxcsr;

    static CallerModes Current() {
        CallerModes modes{0, _mm_getcsr()};
        asm volatile("fnstcw %0" : "=m"(modes.controlWord));
        return modes;
    }
    void Load() const {
        asm volatile("fldcw %0" : : "m"(controlWord) : "memory");
        _mm_setcsr(mxcsr);
    }
};

// Modes foreign to the calculation: a 53-bit significand rounding upward, and every SSE exception
// unmasked with rounding toward zero, so that any SSE arithmetic in the command would trap.
constexpr CallerModes kForeignModes{0x0A7F, 0x6000};

// Loads a caller's modes for one scope and puts the previous ones back.
class ModesGuard {
public:
    explicit ModesGuard(CallerModes modes) : saved_(CallerModes::Current()) { modes.Load(); }
    ~ModesGuard() { saved_.Load(); }
    ModesGuard(const ModesGuard&) = delete;
    ModesGuard& operator=(const ModesGuard&) = delete;

private:
    CallerModes saved_;
};

// The calculation does not depend on the host's floating-point modes and leaves them alone: from
// foreign modes each case gives the same results, after a fault too, and the caller keeps its modes.
TEST_P(CalcBtnClickCase, GivesTheSameFromForeignFloatingPointModes) {
    const ClickCase& c = GetParam();
    const test::SeparatorGuard separator(c.separator);
    FieldTable fields = TableWith(c.texts);
    std::string fault;
    CallerModes after{};
    {
        const ModesGuard foreign(kForeignModes);
        fault = Click(fields);
        after = CallerModes::Current();
    }  // the modes are back before any check, which may compute with SSE itself
    EXPECT_EQ(after.controlWord, kForeignModes.controlWord);
    EXPECT_EQ(after.mxcsr & ~0x3Fu, kForeignModes.mxcsr);  // the mode bits; the flag bits are no concern here
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(fields.Events(), c.events);
}
#endif

INSTANTIATE_TEST_SUITE_P(, CalcBtnClickCase, testing::ValuesIn(ClickCases()),
                         [](const testing::TestParamInfo<ClickCase>& row) { return row.param.name; });

TEST(CalcBtnClick, InputErrorIsTheWindows1251Message) {
    EXPECT_EQ(kInputErrorText, "\xc2\xe2\xe5\xe4\xe8\xf2\xe5 \xe4\xe0\xed\xed\xfb\xe5 \xe4\xeb\xff "
                               "\xf0\xe0\xf1\xf7\xe5\xf2\xe0!");  // "Введите данные для расчета!"
    EXPECT_EQ(kInputErrorCaption, "\xce\xf8\xe8\xe1\xea\xe0");   // "Ошибка"
}

// A table whose density field of the changed composition fails to be read.
template <typename Failure>
class FailingNewRo final : public FieldAccess {
public:
    std::string ReadText(std::string_view name) override {
        if (name == "NewRoEdit") throw Failure();
        return inner.ReadText(name);
    }
    void WriteText(std::string_view name, std::string_view text) override { inner.WriteText(name, text); }
    void ShowErrorBox(std::string_view text, std::string_view caption) override { inner.ShowErrorBox(text, caption); }
    FieldTable inner = TableWith(kChangedComposition);
};

struct FieldNotFound : Exception {
    FieldNotFound() : Exception("Field 'NewRoEdit' not found") {}
};

TEST(CalcBtnClick, AMissingFieldIsAnInputError) {
    FailingNewRo<FieldNotFound> access;
    CalcBtnClick(access);
    EXPECT_EQ(access.inner.Events(), Events{kInputError});
}

// Only the calculation's own failures are input errors: running out of memory is not the user's doing.
TEST(CalcBtnClick, AFailureOutsideTheCalculationReachesTheCaller) {
    FailingNewRo<std::bad_alloc> access;
    EXPECT_THROW(CalcBtnClick(access), std::bad_alloc);
    EXPECT_EQ(access.inner.Events(), Events{});
}

// A table that logs every read and write in order and, from a given read of a field on, gives that
// field another text, as a window whose field changed while the command ran would.
class LoggingTable final : public FieldAccess {
public:
    explicit LoggingTable(const Texts& texts) : inner(TableWith(texts)) {}
    std::string ReadText(std::string_view name) override {
        log.push_back(std::string(name));
        if (change && name == change->field && ++changeReads_ >= change->fromRead) {
            return change->text;
        }
        return inner.ReadText(name);
    }
    void WriteText(std::string_view name, std::string_view text) override {
        log.push_back("write " + std::string(name));
        inner.WriteText(name, text);
    }
    void ShowErrorBox(std::string_view text, std::string_view caption) override {
        log.push_back("box");
        inner.ShowErrorBox(text, caption);
    }

    struct Change {
        std::string field;
        int fromRead;  // 1 for the first read of the field
        std::string text;
    };
    FieldTable inner;
    std::vector<std::string> log;
    std::optional<Change> change;

private:
    int changeReads_ = 0;
};

using Log = std::vector<std::string>;

Log Joined(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The validation pass's 18 reads, and a corner's reads in the sweep.
const Log kValidationReads = {"T1Edit", "P1Edit", "PaEdit", "T1Edit", "P2Edit", "PaEdit", "T2Edit", "P1Edit", "PaEdit",
                              "T2Edit", "P2Edit", "PaEdit", "RoEdit", "CO2Edit", "N2Edit", "NewRoEdit", "NewCO2Edit",
                              "NewN2Edit"};
Log CornerReads(const char* temperature, const char* pressure) {
    return {temperature, pressure, "PaEdit", "RoEdit", "CO2Edit", "N2Edit", "NewRoEdit", "NewCO2Edit", "NewN2Edit"};
}
// An accepted corner's writes, PaEdit read again before the gauge pressure is written.
const Log kAcceptedWrites = {"write DeltaQEdit", "write TEdit", "PaEdit", "write PEdit"};

// The sweep reads every text of a corner again after the validation pass, and a fault at Z1 ends it
// before the changed composition is read.
TEST(CalcBtnClick, ReadsEveryTextAgainInTheCommandsOrder) {
    struct Case {
        const char* what;
        Texts texts;
        Log log;
    };
    const Case kCases[] = {
        {"worked example", kChangedComposition,
         Joined({kValidationReads, CornerReads("T1Edit", "P1Edit"), kAcceptedWrites, CornerReads("T1Edit", "P2Edit"),
                 kAcceptedWrites, CornerReads("T2Edit", "P1Edit"), CornerReads("T2Edit", "P2Edit")})},
        {"0 K at the third corner", WithChangedComposition({{"T2Edit", "-273,15"}}),
         Joined({kValidationReads, CornerReads("T1Edit", "P1Edit"), kAcceptedWrites, CornerReads("T1Edit", "P2Edit"),
                 kAcceptedWrites, {"T2Edit", "P1Edit", "PaEdit", "RoEdit", "CO2Edit", "N2Edit"}})},
        {"no corner accepted", WithChangedComposition({{"T1Edit", "-300"}, {"T2Edit", "-300"}}),
         Joined({kValidationReads, CornerReads("T1Edit", "P1Edit"), CornerReads("T1Edit", "P2Edit"),
                 CornerReads("T2Edit", "P1Edit"), CornerReads("T2Edit", "P2Edit"),
                 {"write DeltaQEdit", "write TEdit", "write PEdit", "box"}})},
        {"invalid text", WithChangedComposition({{"NewCO2Edit", "2,,"}}),
         Joined({Log(kValidationReads.begin(), kValidationReads.end() - 1), {"box"}})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SeparatorGuard comma(',');
        LoggingTable table(c.texts);
        try {
            CalcBtnClick(table);
        } catch (const EMathError&) {
        }
        EXPECT_EQ(table.log, c.log);
    }
}

// A text read again in the sweep is converted again when it is no longer the text the validation
// pass read: the sweep computes with the new number, or fails on the new text.
TEST(CalcBtnClick, ATextChangedAfterTheValidationPassIsReadAsItIsNow) {
    const test::SeparatorGuard comma(',');
    LoggingTable changed(kChangedComposition);
    changed.change = {"P2Edit", 3, "600"};  // the validation pass reads P2Edit twice
    CalcBtnClick(changed);
    FieldTable typedBefore = TableWith(WithChangedComposition({{"P2Edit", "600"}}));
    CalcBtnClick(typedBefore);
    EXPECT_EQ(changed.inner.Events(), typedBefore.Events());
    EXPECT_EQ(changed.inner.Text("PEdit"), "600");

    LoggingTable broken(kChangedComposition);
    broken.change = {"P2Edit", 3, "6OO"};
    try {
        CalcBtnClick(broken);
        ADD_FAILURE() << "the changed text was not read";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'6OO' is not a valid floating point value");
    }
    EXPECT_EQ(broken.inner.Events(), Results("0,0576", "-30", "300"));  // the first corner, before P2Edit
}

// Records every corner the sweep evaluates.
struct CornerRecorder final : CornerObserver {
    void CornerEvaluated(const Corner& corner) override { corners.push_back(corner); }
    std::vector<Corner> corners;
};

void ExpectSameNumbers(const Corner& corner, const test::ReferenceCorner& reference) {
    EXPECT_EQ(Hex(corner.T), Hex(reference.T));
    EXPECT_EQ(Hex(corner.p), Hex(reference.p));
    EXPECT_EQ(Hex(corner.z1), Hex(reference.z1));
    EXPECT_EQ(Hex(corner.z2), Hex(reference.z2));
    EXPECT_EQ(Hex(corner.d), Hex(reference.d));
}

// The corners of the worked example, in sweep order, against the first four reference corners.
TEST(CalcBtnClick, WorkedExampleCornersAgreeWithTheRationalReference) {
    const std::vector<test::ReferenceCorner> reference = test::ReferenceCorners();
    ASSERT_GE(reference.size(), 4u) << "compressibility_vectors.csv missing or malformed";
    const test::SeparatorGuard comma(',');
    FieldTable fields = TableWith(kChangedComposition);
    CornerRecorder recorder;
    CalcBtnClick(fields, &recorder);
    struct Expected {
        int temperatureIndex, pressureIndex;
        bool accepted;
        const char* percent;  // d × 100 to 6 significant digits
    };
    constexpr Expected kExpected[] = {
        {1, 1, true, "0.0576385"}, {1, 2, true, "0.0893858"}, {2, 1, false, "0.0120395"}, {2, 2, false, "0.0257189"}};
    ASSERT_EQ(recorder.corners.size(), std::size(kExpected));
    for (std::size_t k = 0; k < std::size(kExpected); ++k) {
        SCOPED_TRACE("corner " + std::to_string(k + 1));
        const Corner& corner = recorder.corners[k];
        EXPECT_EQ(corner.temperatureIndex, kExpected[k].temperatureIndex);
        EXPECT_EQ(corner.pressureIndex, kExpected[k].pressureIndex);
        EXPECT_EQ(corner.accepted, kExpected[k].accepted);
        EXPECT_EQ(test::Significant(corner.d * kPercent, 6), kExpected[k].percent);
        ExpectSameNumbers(corner, reference[k]);
    }
}

// Each reference corner typed into both ends of the ranges: the sweep forms the same Numbers, to the
// bit, at each of its four corners.
TEST(CalcBtnClick, EveryCornerAgreesWithTheRationalReference) {
    const std::vector<test::ReferenceCorner> reference = test::ReferenceCorners();
    ASSERT_FALSE(reference.empty()) << "compressibility_vectors.csv missing or malformed";
    for (const test::ReferenceCorner& row : reference) {
        SCOPED_TRACE(row.texts.front().second + " °C, " + row.texts[2].second + " kPa");
        FieldTable fields = TableWith(row.texts);
        CornerRecorder recorder;
        CalcBtnClick(fields, &recorder);
        ASSERT_EQ(recorder.corners.size(), 4u);
        for (const Corner& corner : recorder.corners) {
            ExpectSameNumbers(corner, row);
        }
    }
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
