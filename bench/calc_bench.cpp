// The numeric core against the C library doing the same job, the whole windowless command, and the
// scan of a range against the correlation it evaluates.
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/calc_btn_click.h"
#include "calc/checked.h"
#include "calc/compressibility.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/format_result.h"
#include "calc/parse_number.h"
#include "calc/range_scan.h"
#include "calc/usable_cores.h"
#include "extended/extended.h"
#include "extended/tests/x87_long_double.h"

namespace {

// What users type into the fields, with either mark.
const std::vector<std::string> kFieldTexts = {"-30", "0,6833", "101.325", "1,2E-3", " 5 "};

// The same texts as strtold reads them in the C locale.
std::vector<std::string> DottedTexts() {
    std::vector<std::string> dotted = kFieldTexts;
    for (std::string& text : dotted) {
        for (char& c : text) {
            c = c == ',' ? '.' : c;
        }
    }
    return dotted;
}

// Argument: the index of one text, or the count of texts for all of them in turn.
std::vector<std::string> TextsOf(const benchmark::State& state, const std::vector<std::string>& texts) {
    const auto index = static_cast<std::size_t>(state.range(0));
    return index < texts.size() ? std::vector<std::string>{texts[index]} : texts;
}

void LabelWithText(benchmark::State& state, const std::vector<std::string>& texts) {
    state.SetLabel(texts.size() == 1 ? "\"" + texts[0] + "\"" : "all");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_ParseNumber(benchmark::State& state) {
    const std::vector<std::string> texts = TextsOf(state, kFieldTexts);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(calc::ParseNumber(text, ','));
        }
    }
    LabelWithText(state, texts);
}
BENCHMARK(BM_ParseNumber)->DenseRange(0, 5);

void BM_Strtold(benchmark::State& state) {
    const std::vector<std::string> texts = TextsOf(state, DottedTexts());
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
        }
    }
    LabelWithText(state, texts);
}
BENCHMARK(BM_Strtold)->DenseRange(0, 5);

// Results as the window shows them: percentages, temperatures, gauge pressures, a large value.
const std::vector<long double> kResults = {0.0893858L, 0.0576385L, -30.0L, 40.0L, 500.0L,
                                           101.325L,   -273.15L,   0.99995L, 123456.789L};
const std::vector<std::string> kResultTexts = {"0.0893858", "0.0576385", "-30",      "40",        "500",
                                               "101.325",   "-273.15",   "0.99995", "123456.789"};

void BM_FormatResult(benchmark::State& state) {
    std::vector<extended::Extended> values;
    for (const std::string& text : kResultTexts) {
        values.push_back(calc::ParseNumber(text, ','));
    }
    for (auto _ : state) {
        for (const extended::Extended value : values) {
            benchmark::DoNotOptimize(calc::FormatResult(value, ','));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_FormatResult);

void BM_Snprintf(benchmark::State& state) {
    char text[64];
    for (auto _ : state) {
        for (const long double value : kResults) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", value));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kResults.size()));
}
BENCHMARK(BM_Snprintf);

// The arithmetic itself: one operation of the type on typical operands of the correlation, beside
// the same operation on the x87, the type's oracle. The operands pass through memory each time.
template <typename Number>
struct Operands {
    Number a, b;
};

Operands<extended::Extended> ExtendedOperands() {
    return {calc::ParseNumber("243.15", ','), calc::ParseNumber("0.6833", ',')};
}

template <typename Operation>
void BM_ExtendedOperation(benchmark::State& state, Operation operation) {
    Operands<extended::Extended> operands = ExtendedOperands();
    for (auto _ : state) {
        benchmark::DoNotOptimize(operands);
        benchmark::DoNotOptimize(operation(operands.a, operands.b));
    }
}

template <typename Operation>
void BM_X87Operation(benchmark::State& state, Operation operation) {
    Operands<long double> operands{243.15L, 0.6833L};
    for (auto _ : state) {
        benchmark::DoNotOptimize(operands);
        benchmark::DoNotOptimize(operation(operands.a, operands.b));
    }
}

const auto kAdd = [](auto a, auto b) { return a + b; };
const auto kMultiply = [](auto a, auto b) { return a * b; };
const auto kDivide = [](auto a, auto b) { return a / b; };
BENCHMARK_CAPTURE(BM_ExtendedOperation, add, kAdd);
BENCHMARK_CAPTURE(BM_X87Operation, add, kAdd);
BENCHMARK_CAPTURE(BM_ExtendedOperation, multiply, kMultiply);
BENCHMARK_CAPTURE(BM_X87Operation, multiply, kMultiply);
BENCHMARK_CAPTURE(BM_ExtendedOperation, divide, kDivide);
BENCHMARK_CAPTURE(BM_X87Operation, divide, kDivide);

// The corner (243.15 K, 400 kPa) of the worked example; the inputs pass through memory each time
// so that nothing is folded away.
struct State {
    extended::Extended T = calc::ParseNumber("243.15", ','), p = calc::ParseNumber("400", ','), rho = calc::ParseNumber("0.6833", ','),
                   x = calc::ParseNumber("1.13", ',');
};

void BM_CompressibilityFactorChecked(benchmark::State& state) {
    State s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(calc::Checked(calc::CompressibilityFactor(s.T, s.p, s.rho, s.x)));
    }
}
BENCHMARK(BM_CompressibilityFactorChecked);

void BM_CompressibilityFactorUnchecked(benchmark::State& state) {
    State s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(calc::CompressibilityFactor(s.T, s.p, s.rho, s.x));
    }
}
BENCHMARK(BM_CompressibilityFactorUnchecked);

// The hardware floor: the correlation with the x87's own long double, its 14 terms formed and summed
// in the same order on the type's own coefficients, as the type's oracle would compute it. Only this
// benchmark computes with the x87.
long double X87CompressibilityFactor(long double T, long double p, long double rho, long double x) {
    static const std::array<long double, calc::kCompressibilityTermCount> a = [] {
        const extended::Extended one = extended::Extended::FromInteger(1);
        const auto coefficients = calc::CompressibilityTerms(one, one, one, one);
        std::array<long double, calc::kCompressibilityTermCount> bits{};
        for (int k = 0; k < calc::kCompressibilityTermCount; ++k) {
            bits[k] = extended::test::AsLongDouble(coefficients[k]);
        }
        return bits;
    }();
    const long double terms[] = {
        a[0] * T,          a[1] * T * T,          a[2] * T * T * T,       a[3] * p * T,
        a[4] * p * T * T,  a[5] * p * T * T * T,  a[6] * p * p * T * T,   a[7] * p * p * T,
        a[8] * p * T * rho, a[9] * p * T * T * rho, a[10] * T * T * T * rho, a[11] * p * T * x,
        a[12] * p * T * T * x, a[13] * T * T * T * x,
    };
    long double s = terms[0];
    for (int k = 1; k < calc::kCompressibilityTermCount; ++k) {
        s += terms[k];
    }
    return 10'000'000.0L / s;
}

void BM_X87CompressibilityFactor(benchmark::State& state) {
    using extended::test::AsLongDouble;
    const State inputs;
    struct {
        long double T, p, rho, x;
    } s{AsLongDouble(inputs.T), AsLongDouble(inputs.p), AsLongDouble(inputs.rho), AsLongDouble(inputs.x)};
    const extended::Extended software = calc::CompressibilityFactor(inputs.T, inputs.p, inputs.rho, inputs.x);
    const extended::Extended hardware = extended::test::AsExtended(X87CompressibilityFactor(s.T, s.p, s.rho, s.x));
    if (hardware.Significand() != software.Significand() || hardware.SignAndExponent() != software.SignAndExponent()) {
        state.SkipWithError("the x87 gives other bits than the software type: no floor to compare with");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(X87CompressibilityFactor(s.T, s.p, s.rho, s.x));
    }
}
BENCHMARK(BM_X87CompressibilityFactor);

// One press of the calculate button over a table of texts: every read, eight correlations, the writes.
void BM_CalcBtnClick(benchmark::State& state) {
    calc::SetLocaleDecimalSeparator(',');
    calc::FieldTable table;
    table.SetText("NewN2Edit", "1,5");
    table.SetText("NewCO2Edit", "2");
    table.SetText("NewRoEdit", "0,72");
    for (auto _ : state) {
        table.ClearEvents();
        calc::CalcBtnClick(table);
    }
    if (table.Events().size() != 6) {
        state.SkipWithError("the worked example did not write its two maxima");
    }
}
BENCHMARK(BM_CalcBtnClick);

// The scan of a range whose maximum lies inside an edge, on a grid of 1001 × 1001 points.
constexpr std::size_t kScanPoints = 1001;

calc::FieldTable EdgeMaximumExample() {
    calc::FieldTable table;
    for (const auto& [name, text] : {std::pair{"T1Edit", "-40"}, {"T2Edit", "20"}, {"P1Edit", "100"},
                                     {"P2Edit", "10000"}, {"PaEdit", "100"}, {"N2Edit", "2,36"},
                                     {"CO2Edit", "0,43"}, {"RoEdit", "0,6991"}, {"NewN2Edit", "4,77"},
                                     {"NewCO2Edit", "3,44"}, {"NewRoEdit", "0,7311"}}) {
        table.SetText(name, text);
    }
    return table;
}

void BM_RangeScan(benchmark::State& state) {
    calc::FieldTable table = EdgeMaximumExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ScanRange(table, ',', kScanPoints, kScanPoints));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kScanPoints * kScanPoints));
}
BENCHMARK(BM_RangeScan)->Unit(benchmark::kMillisecond);

// The same scan on every core the process may use: the time on the clock is what the threads save.
void BM_RangeScanOnEveryCore(benchmark::State& state) {
    calc::FieldTable table = EdgeMaximumExample();
    const std::size_t jobs = calc::UsableCores();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ScanRange(table, ',', kScanPoints, kScanPoints, {}, jobs));
    }
    state.counters["threads"] = static_cast<double>(jobs);
}
BENCHMARK(BM_RangeScanOnEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the scan: the correlation alone, twice per point of the same grid, nothing kept.
void BM_RangeScanFloor(benchmark::State& state) {
    using extended::Extended;
    using calc::ParseNumber;
    const Extended rho1 = ParseNumber("0.6991", ','), x1 = ParseNumber("0.43", ',') + ParseNumber("2.36", ',');
    const Extended rho2 = ParseNumber("0.7311", ','), x2 = ParseNumber("3.44", ',') + ParseNumber("4.77", ',');
    std::vector<Extended> T(kScanPoints), p(kScanPoints);
    const Extended intervals = Extended::FromInteger(kScanPoints - 1);
    for (std::size_t k = 0; k < kScanPoints; ++k) {
        const Extended share = Extended::FromInteger(static_cast<std::int64_t>(k)) / intervals;
        T[k] = ParseNumber("-40", ',') + ParseNumber("60", ',') * share + ParseNumber("273.15", ',');
        p[k] = ParseNumber("100", ',') + ParseNumber("9900", ',') * share + ParseNumber("100", ',');
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < kScanPoints; ++i) {
            for (std::size_t j = 0; j < kScanPoints; ++j) {
                benchmark::DoNotOptimize(calc::CompressibilityFactor(T[i], p[j], rho1, x1));
                benchmark::DoNotOptimize(calc::CompressibilityFactor(T[i], p[j], rho2, x2));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kScanPoints * kScanPoints));
}
BENCHMARK(BM_RangeScanFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");  // strtold reads "." as the C locale does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
