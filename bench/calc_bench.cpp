// The numeric core against the C library doing the same job, the whole windowless command, and the
// scan of a range against the correlation it evaluates.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/calc_btn_click.h"
#include "calc/compressibility.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/format_result.h"
#include "calc/fpu.h"
#include "calc/parse_number.h"
#include "calc/range_scan.h"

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
    calc::SetLocaleDecimalSeparator(',');
    const std::vector<std::string> texts = TextsOf(state, kFieldTexts);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(calc::ParseNumber(text));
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

void BM_FormatResult(benchmark::State& state) {
    calc::SetLocaleDecimalSeparator(',');
    for (auto _ : state) {
        for (const long double value : kResults) {
            benchmark::DoNotOptimize(calc::FormatResult(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kResults.size()));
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

// The corner (243.15 K, 400 kPa) of the worked example; the inputs pass through memory each time
// so that nothing is folded away.
struct State {
    long double T = 243.15L, p = 400.0L, rho = 0.6833L, x = 1.13L;
};

void BM_CompressibilityFactorChecked(benchmark::State& state) {
    State s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(calc::fpu::Checked(calc::CompressibilityFactor(s.T, s.p, s.rho, s.x)));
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
    calc::SetLocaleDecimalSeparator(',');
    calc::FieldTable table = EdgeMaximumExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ScanRange(table, kScanPoints, kScanPoints));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kScanPoints * kScanPoints));
}
BENCHMARK(BM_RangeScan)->Unit(benchmark::kMillisecond);

// The floor of the scan: the correlation alone, twice per point of the same grid, nothing kept.
void BM_RangeScanFloor(benchmark::State& state) {
    const long double rho1 = 0.6991L, x1 = 0.43L + 2.36L, rho2 = 0.7311L, x2 = 3.44L + 4.77L;
    std::vector<long double> T(kScanPoints), p(kScanPoints);
    for (std::size_t k = 0; k < kScanPoints; ++k) {
        const long double share = static_cast<long double>(k) / (kScanPoints - 1);
        T[k] = -40.0L + 60.0L * share + 273.15L;
        p[k] = 100.0L + 9900.0L * share + 100.0L;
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
    calc::fpu::EnterCalculationMode();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
