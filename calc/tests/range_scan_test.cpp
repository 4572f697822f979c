/*
 * Checks ScanRange in two ways: against the command CalcBtnClick, whose corners, fault and final
 * texts the scan must reproduce, and against axes, maxima and fault lists worked out beforehand.
 * TableWith fills a field table from layers of texts, RunCommand records what the command does
 * with one such table, and the scan then runs on a second, equal table. Bits flattens a whole scan
 * into one string, so that scans on different counts of threads compare in a single check. The
 * fixture sets the process-wide separator to the comma, the same one the tests hand to ScanRange.
 */
#include "calc/range_scan.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_btn_click.h"
#include "calc/errors.h"
#include "calc/field_table.h"
#include "calc/format_result.h"
#include "calc/inputs.h"
#include "calc/parse_number.h"
#include "test_support.h"

namespace calc {
namespace {

using test::FromHexText;
using extended::test::Hex;
using Texts = std::vector<std::pair<const char*, const char*>>;

// The window's default texts with the changed composition of the command's worked example.
const Texts kChangedComposition = {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}};

// A range where the largest deviation lies inside an edge, not at a corner.
const Texts kEdgeMaximumExample = {
    {"T1Edit", "-40"},      {"T2Edit", "20"},         {"P1Edit", "100"},      {"P2Edit", "10000"},
    {"PaEdit", "100"},      {"N2Edit", "2,36"},       {"CO2Edit", "0,43"},    {"RoEdit", "0,6991"},
    {"NewN2Edit", "4,77"},  {"NewCO2Edit", "3,44"},   {"NewRoEdit", "0,7311"},
};

// Parts are applied in order, so a later part replaces what an earlier one set: with
// kChangedComposition first, a case that names NewN2Edit again turns "1,5" into its own "0,12".
// Fields that no part names keep the table's default texts.
FieldTable TableWith(const std::vector<Texts>& parts) {
    FieldTable table;
    for (const Texts& texts : parts) {
        for (const auto& [name, text] : texts) {
            table.SetText(name, text);
        }
    }
    return table;
}

// Copies each corner as the command reports it, in the order of the calls. It lives outside the
// command, so corners seen before an exception survive it.
class CornerRecorder final : public CornerObserver {
public:
    void CornerEvaluated(const Corner& corner) override { corners.push_back(corner); }
    std::vector<Corner> corners;
};

// What the command itself gives for a table: the corners it evaluated, the fault it ended with, and
// the last texts it wrote.
struct CommandRun {
    std::vector<Corner> corners;
    std::optional<ArithmeticFault> fault;
    // At most three, in the order written: the deviation in percent, the temperature, the gauge
    // pressure. Empty when the command wrote nothing.
    std::vector<FieldTable::Write> lastWrites;
};

// Takes the table by value, so the command's writes and events stay in this copy. The three
// arithmetic errors become a fault to compare; an exception that no handler here matches passes on
// to the test.
CommandRun RunCommand(FieldTable table) {
    CommandRun run;
    CornerRecorder recorder;
    try {
        CalcBtnClick(table, &recorder);
    } catch (const EOverflow&) {
        run.fault = ArithmeticFault::Overflow;
    } catch (const EZeroDivide&) {
        run.fault = ArithmeticFault::ZeroDivide;
    } catch (const EInvalidOp&) {
        run.fault = ArithmeticFault::InvalidOp;
    }
    // Placed after the handlers so that a run that ended in a fault still yields the corners
    // finished before it.
    run.corners = recorder.corners;
    for (const FieldTable::Event& event : table.Events()) {
        // The log can hold events other than writes; get_if gives null for those and they are
        // skipped.
        if (const auto* write = std::get_if<FieldTable::Write>(&event)) {
            run.lastWrites.push_back(*write);
        }
    }
    // The size check keeps end() - 3 inside the vector. Of nine writes, for example, the first six
    // are dropped; of three or fewer, none.
    if (run.lastWrites.size() > 3) {
        run.lastWrites.erase(run.lastWrites.begin(), run.lastWrites.end() - 3);
    }
    return run;
}

class RangeScanTest : public testing::Test {
protected:
    // As a member of the fixture, which googletest builds anew for each test, the guard covers the
    // whole test body and restores the old separator afterwards.
    test::SeparatorGuard commaSeparator{','};
};

// Each case runs the command and the scan on equal tables. Values are compared through Hex, so a
// difference in the last bit fails, where a comparison of rounded texts would let it pass.
TEST_F(RangeScanTest, GridCornersAreTheCommandsCornersBitForBit) {
    struct Case {
        const char* what;
        std::vector<Texts> texts;
        std::size_t temperatureCount, pressureCount;
    };
    const Case kCases[] = {
        {"worked example", {kChangedComposition}, 5, 7},
        {"edge maximum example", {kEdgeMaximumExample}, 61, 2},
        {"swapped ends", {kChangedComposition, {{"T1Edit", "40"}, {"T2Edit", "-30"}, {"P1Edit", "500"}}}, 3, 3},
        {"equal ends", {kChangedComposition, {{"T2Edit", "-30"}, {"P2Edit", "300"}}}, 4, 2},
        {"decimals that round", {kChangedComposition, {{"T1Edit", "-30,05"}, {"P2Edit", "500,3"}, {"PaEdit", "101,325"}}},
         11, 13},
        {"0 K at T2: two corners, then the fault", {kChangedComposition, {{"T2Edit", "-273,15"}}}, 6, 3},
        {"0 K at T1: the fault comes first", {kChangedComposition, {{"T1Edit", "-273.15"}}}, 2, 2},
        {"overflowing correlation", {kChangedComposition, {{"T1Edit", "1e1300"}}}, 3, 3},
        {"negative Z1 at every corner", {kChangedComposition, {{"T1Edit", "-300"}, {"T2Edit", "-300"}}}, 2, 5},
        {"the same composition twice: ties",
         {{{"NewN2Edit", "0,12"}, {"NewCO2Edit", "1,01"}, {"NewRoEdit", "0,6833"}}}, 3, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CommandRun command = RunCommand(TableWith(c.texts));
        FieldTable table = TableWith(c.texts);
        const RangeScan scan = ScanRange(table, ',', c.temperatureCount, c.pressureCount);

        // Stops the test here, because the loop below indexes kGridCorners, which has four
        // entries.
        ASSERT_LE(command.corners.size(), 4u);
        const std::size_t lastI = c.temperatureCount - 1, lastJ = c.pressureCount - 1;
        // The command's order of corners: T1 with P1, T1 with P2, T2 with P1, T2 with P2. For a 5
        // by 7 grid these are the points (0,0), (0,6), (4,0) and (4,6).
        const GridIndex kGridCorners[] = {{0, 0}, {0, lastJ}, {lastI, 0}, {lastI, lastJ}};
        for (std::size_t k = 0; k < command.corners.size(); ++k) {
            const Corner& expected = command.corners[k];
            const PointEvaluation& corner = scan.corners[k];
            EXPECT_FALSE(corner.fault.has_value()) << k;
            EXPECT_EQ(Hex(corner.T), Hex(expected.T)) << k;
            EXPECT_EQ(Hex(corner.p), Hex(expected.p)) << k;
            EXPECT_EQ(Hex(corner.z1), Hex(expected.z1)) << k;
            EXPECT_EQ(Hex(corner.z2), Hex(expected.z2)) << k;
            EXPECT_EQ(Hex(corner.d), Hex(expected.d)) << k;
            // The grid holds its own deviation for this point, so it is checked apart from the
            // corner's evaluation.
            EXPECT_EQ(Hex(scan.Deviation(kGridCorners[k].i, kGridCorners[k].j)), Hex(expected.d)) << k;
        }
        // The corner where the command stopped faults in the scan with the command's error.
        EXPECT_EQ(command.fault.has_value(), command.corners.size() < 4);
        if (command.fault) {
            // The number of finished corners is also the index of the one that faulted. With 0 K
            // at T2 in a 6 by 3 grid two corners finish, so k is 2 and the faulting grid point is
            // (5,0).
            const std::size_t k = command.corners.size();
            EXPECT_EQ(scan.corners[k].fault, command.fault);
            EXPECT_TRUE(scan.Deviation(kGridCorners[k].i, kGridCorners[k].j).IsNaN());
            EXPECT_NE(std::find(scan.faults.begin(), scan.faults.end(), PointFault{kGridCorners[k], *command.fault}),
                      scan.faults.end());
        }
        // The corners' maximum is what the command wrote last, when it wrote anything.
        if (command.lastWrites.empty() || command.lastWrites[0].text.empty()) {
            EXPECT_FALSE(scan.cornerMaximum.has_value());
        } else {
            ASSERT_TRUE(scan.cornerMaximum.has_value());
            // The command leaves its maximum only as text, so the scan's numbers are formatted the
            // same way before comparing. The deviation is scaled by kPercent first.
            EXPECT_EQ(FormatResult(scan.cornerMaximum->d * kPercent, scan.separator), command.lastWrites[0].text);
            EXPECT_EQ(FormatResult(scan.cornerMaximum->t, scan.separator), command.lastWrites[1].text);
            EXPECT_EQ(FormatResult(scan.cornerMaximum->gauge, scan.separator), command.lastWrites[2].text);
        }
    }
}

TEST_F(RangeScanTest, EdgeMaximumLiesInsideTheHighPressureEdge) {
    FieldTable table = TableWith({kEdgeMaximumExample});
    const RangeScan scan = ScanRange(table, ',', 61, 100);  // one point per kelvin

    ASSERT_TRUE(scan.cornerMaximum.has_value());
    EXPECT_EQ(FormatResult(scan.cornerMaximum->d * kPercent, scan.separator), "0,7451");
    EXPECT_EQ(FormatResult(scan.cornerMaximum->t, scan.separator), "-40");
    EXPECT_EQ(FormatResult(scan.cornerMaximum->gauge, scan.separator), "10000");

    ASSERT_TRUE(scan.maximum.has_value());
    // The 61 temperatures run from -40 to 20 in steps of 1, so index 18 is -40 + 18 = -22, inside
    // the range; 99 is the last of the 100 pressures. A search of the corners alone stops at
    // 0,7451.
    EXPECT_EQ(scan.maximum->point, (GridIndex{18, 99}));
    EXPECT_EQ(FormatResult(scan.maximum->t, scan.separator), "-22");
    EXPECT_EQ(FormatResult(scan.maximum->gauge, scan.separator), "10000");
    // Only the first five characters are compared, which leaves the last shown decimal open.
    EXPECT_EQ(FormatResult(scan.maximum->d * kPercent, scan.separator).substr(0, 5), "0,752");
    EXPECT_TRUE(scan.faults.empty());
    EXPECT_TRUE(scan.negativeZ1.empty());
}

TEST_F(RangeScanTest, AxesHoldTheTextsAtTheEndsAndInterpolateBetween) {
    FieldTable table = TableWith({kChangedComposition, {{"T1Edit", "0,1"}, {"T2Edit", "0,3"}, {"P1Edit", "1e-3"}}});
    const RangeScan scan = ScanRange(table, ',', 3, 4);

    ASSERT_EQ(scan.temperatures.size(), 3u);
    ASSERT_EQ(scan.gaugePressures.size(), 4u);
    EXPECT_EQ(Hex(scan.temperatures[0]), Hex(ParseNumber("0,1", ',')));
    // The interior points as an x87 forms them: 0.1 + (0.3 − 0.1) / 2 and 1e-3 + (500 − 1e-3) × 2 / 3.
    EXPECT_EQ(Hex(scan.temperatures[1]), Hex(FromHexText("0xc.ccccccccccccccep-6")));
    // Both ends must equal the parsed text bit for bit; an end reached by interpolation could
    // differ in the last bit.
    EXPECT_EQ(Hex(scan.temperatures[2]), Hex(ParseNumber("0,3", ',')));
    EXPECT_EQ(Hex(scan.gaugePressures[0]), Hex(ParseNumber("1e-3", ',')));
    EXPECT_EQ(Hex(scan.gaugePressures[2]), Hex(FromHexText("0xa.6aab596de8ca11cp+5")));
    EXPECT_EQ(Hex(scan.gaugePressures[3]), Hex(FromHexText("0xf.ap+5")));  // 500
    // One deviation for each pair: 3 temperatures × 4 pressures.
    EXPECT_EQ(scan.deviations.size(), 12u);
}

TEST_F(RangeScanTest, FaultsAndNegativeZ1AreListedNeverHidden) {
    struct Case {
        const char* what;
        Texts texts;
        std::size_t temperatureCount, pressureCount;
        std::vector<PointFault> faults;
        std::vector<GridIndex> negativeZ1;
        // Empty when every point faults, so that there is no deviation to pick from.
        std::optional<GridIndex> maximum;
    };
    constexpr auto kZeroDivide = ArithmeticFault::ZeroDivide;
    constexpr auto kOverflow = ArithmeticFault::Overflow;
    const Case kCases[] = {
        {"0 K on the first row", {{"T1Edit", "-273,15"}}, 2, 3,
         {{{0, 0}, kZeroDivide}, {{0, 1}, kZeroDivide}, {{0, 2}, kZeroDivide}}, {}, GridIndex{1, 2}},
        // t_1 = −333.15 + 120 × 1/2 = −273.15 exactly: only the middle row is at 0 K; Z1 is negative at
        // −60 K and positive at 60 K.
        {"0 K inside the range", {{"T1Edit", "-333,15"}, {"T2Edit", "-213,15"}}, 3, 2,
         {{{1, 0}, kZeroDivide}, {{1, 1}, kZeroDivide}}, {{0, 0}, {0, 1}}, GridIndex{2, 1}},
        {"negative Z1 below about -26 K, positive above", {{"T1Edit", "-300"}, {"T2Edit", "-30"}}, 2, 2, {},
         {{0, 0}, {0, 1}}, GridIndex{1, 1}},
        // t2 − t1 overflows, so every interior temperature faults; the ends themselves overflow the correlation.
        {"interior temperatures beyond the range", {{"T1Edit", "-1e4932"}, {"T2Edit", "1e4932"}}, 3, 2,
         {{{0, 0}, kOverflow}, {{0, 1}, kOverflow}, {{1, 0}, kOverflow}, {{1, 1}, kOverflow},
          {{2, 0}, kOverflow}, {{2, 1}, kOverflow}},
         {}, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FieldTable table = TableWith({kChangedComposition, c.texts});
        const RangeScan scan = ScanRange(table, ',', c.temperatureCount, c.pressureCount);
        // Comparing whole vectors fixes the order too: row by row in temperature, and by pressure
        // within a row.
        EXPECT_EQ(scan.faults, c.faults);
        EXPECT_EQ(scan.negativeZ1, c.negativeZ1);
        EXPECT_EQ(scan.maximum ? std::optional(scan.maximum->point) : std::nullopt, c.maximum);
        for (const PointFault& fault : scan.faults) {
            EXPECT_TRUE(scan.Deviation(fault.point.i, fault.point.j).IsNaN());
        }
        // A negative Z1 is no fault: the point keeps a deviation, here with a negative sign, and
        // is listed so that the reader can tell it apart.
        for (const GridIndex& point : scan.negativeZ1) {
            EXPECT_TRUE(scan.Deviation(point.i, point.j).SignBit());
        }
    }
}

// Every number and list of a scan, as bits, so that two scans compare whole.
std::string Bits(const RangeScan& scan) {
    std::string bits;
    const auto add = [&](Extended value) { bits += Hex(value) + ' '; };
    // Line breaks part the three lists, so a value that moved from the end of one to the start of
    // the next changes the string. As text, the NaN of a faulted point also matches itself, which
    // a floating-point == would deny.
    for (const auto* axis : {&scan.temperatures, &scan.gaugePressures, &scan.deviations}) {
        std::ranges::for_each(*axis, add);
        bits += '\n';
    }
    for (const PointFault& fault : scan.faults) {
        bits += std::to_string(fault.point.i) + ',' + std::to_string(fault.point.j) + ':' +
                std::to_string(static_cast<int>(fault.fault)) + ' ';
    }
    for (const GridIndex& point : scan.negativeZ1) {
        bits += std::to_string(point.i) + ',' + std::to_string(point.j) + ' ';
    }
    for (const auto* maximum : {&scan.maximum, &scan.cornerMaximum}) {
        bits += '\n';
        // A missing maximum leaves an empty line, which no present one can produce.
        if (*maximum) {
            bits += std::to_string((*maximum)->point.i) + ',' + std::to_string((*maximum)->point.j) + ' ';
            add((*maximum)->d);
            add((*maximum)->t);
            add((*maximum)->gauge);
        }
    }
    for (const PointEvaluation& corner : scan.corners) {
        bits += '\n';
        for (const Extended value : {corner.T, corner.p, corner.z1, corner.z2, corner.d}) {
            add(value);
        }
        bits += corner.fault ? std::to_string(static_cast<int>(*corner.fault)) : "-";
    }
    return bits;
}

TEST_F(RangeScanTest, AnyCountOfThreadsGivesTheScanOfOne) {
    struct Case {
        const char* what;
        Texts texts;
    };
    const Case kCases[] = {
        {"worked example", {}},
        // Every d is 0: each point ties with the maximum, which must end at the last point.
        {"the same composition twice: ties", {{"NewN2Edit", "0,12"}, {"NewCO2Edit", "1,01"}, {"NewRoEdit", "0,6833"}}},
        {"0 K inside the range among negative Z1",
         {{"T1Edit", "-333,15"}, {"T2Edit", "-213,15"}, {"P1Edit", "0"}, {"P2Edit", "10000"}}},
        {"interior temperatures beyond the range", {{"T1Edit", "-1e4932"}, {"T2Edit", "1e4932"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FieldTable table = TableWith({kChangedComposition, c.texts});
        const std::string oneThread = Bits(ScanRange(table, ',', 41, 23));
        // The counts include ones that do not divide the 41 temperatures evenly, and 64, which
        // exceeds them.
        for (const std::size_t jobs : {2, 3, 8, 64}) {
            SCOPED_TRACE(jobs);
            EXPECT_EQ(Bits(ScanRange(table, ',', 41, 23, {}, jobs)), oneThread);
        }
    }
}

// What the caller's call after a row throws ends the scan on every count of threads, as an interrupt does.
TEST_F(RangeScanTest, WhatTheCallAfterARowThrowsEndsTheScan) {
    struct Interrupted {};
    for (const std::size_t jobs : {1, 4}) {
        SCOPED_TRACE(jobs);
        FieldTable table = TableWith({kChangedComposition});
        int rows = 0;
        EXPECT_THROW(ScanRange(table, ',', 200, 50, [&] {
            // Throws after the third of 200 rows, long before the scan could finish. The count
            // must then stay at 3: no further call may follow the one that threw. It is a plain
            // int, so the calls must not overlap.
            if (++rows == 3) {
                throw Interrupted{};
            }
        }, jobs), Interrupted);
        EXPECT_EQ(rows, 3);
    }
    FieldTable table = TableWith({kChangedComposition});
    EXPECT_THROW(ScanRange(table, ',', 5, 5, {}, 0), std::invalid_argument);
}

TEST_F(RangeScanTest, InvalidInputsRaiseTheInputError) {
    // In the last two cases each text is a valid number by itself, since 1e4932 lies below the
    // largest extended value of about 1.19e4932. Only the sum, 2e4932, is out of range, and it
    // must be reported as an input error, not as an overflow.
    const Texts kCases[] = {
        {},                                                  // the changed composition left empty
        {{"T2Edit", "4O"}},                                  // a letter O
        {{"P1Edit", "1e4932"}, {"PaEdit", "1e4932"}},        // the pressure's sum overflows
        {{"NewCO2Edit", "1e4932"}, {"NewN2Edit", "1e4932"}}, // the content's sum overflows
    };
    for (const Texts& texts : kCases) {
        // An empty case must leave out kChangedComposition as well, or the new composition would
        // be filled in and the input valid.
        FieldTable table = TableWith({texts.empty() ? Texts{} : kChangedComposition, texts});
        try {
            ScanRange(table, ',', 3, 3);
            ADD_FAILURE() << "no input error";
        } catch (const EInputError& error) {
            EXPECT_EQ(error.Message(), kInputErrorText);
        }
        // Refused input must leave no trace in the table's event log.
        EXPECT_TRUE(table.Events().empty());
    }
}

// The first and last index of an axis carry the two ends of its range, so each count must be at
// least 2. The interpolation also divides by the count less one, which would be zero for a single
// point.
TEST_F(RangeScanTest, BothEndsMustBeInTheGrid) {
    FieldTable table = TableWith({kChangedComposition});
    EXPECT_THROW(ScanRange(table, ',', 1, 5), std::invalid_argument);
    EXPECT_THROW(ScanRange(table, ',', 5, 0), std::invalid_argument);
}

}  // namespace
}  // namespace calc
