// The numeric core against the C library doing the same job, and the whole windowless command.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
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
