#!/usr/bin/env bash
# Runs the numeric core's benchmarks with repetitions interleaved at random, so that a noisy machine
# weighs on both sides of a comparison alike, and prints the medians with the ratios of each pair.
# Usage: bench-calc.sh CALC_BENCH [REPETITIONS]
set -euo pipefail
bench=$1
repetitions=${2:-15}

source "$(dirname "$0")/on_exit.sh"
output=$(mktemp)
on_exit rm -f "$output"
"$bench" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true \
  --benchmark_filter="${BENCH_FILTER:-.}" 2>/dev/null | grep -E '_median ' | sort > "$output"
cat "$output"
awk '
  function ns(value, unit) { return value * (unit == "us" ? 1000 : unit == "ms" ? 1e6 : 1) }
  { sub(/_median$/, "", $1); median[$1] = ns($2, $3); cpu[$1] = ns($4, $5) }
  function ratio(label, a, b) {
    if ((a in median) && (b in median))
      printf "  %-58s %7.2f\n", label, median[a] / median[b]
  }
  END {
    print "Ratios of medians:"
    ratio("strtold / ParseNumber, the five texts", "BM_Strtold/5", "BM_ParseNumber/5")
    ratio("snprintf(%.4Lf) / FormatResult", "BM_Snprintf", "BM_FormatResult")
    ratio("Extended + / on the x87", "BM_ExtendedOperation/add", "BM_X87Operation/add")
    ratio("Extended * / on the x87", "BM_ExtendedOperation/multiply", "BM_X87Operation/multiply")
    ratio("Extended / / on the x87", "BM_ExtendedOperation/divide", "BM_X87Operation/divide")
    ratio("CompressibilityFactor unchecked / on the x87", "BM_CompressibilityFactorUnchecked",
          "BM_X87CompressibilityFactor")
    ratio("CompressibilityFactor checked / unchecked", "BM_CompressibilityFactorChecked",
          "BM_CompressibilityFactorUnchecked")
    ratio("RangeScan 1001 x 1001 / as many bare correlations", "BM_RangeScan", "BM_RangeScanFloor")
    # The scan runs on one core: processor time counts, not time on a shared clock.
    if ("BM_RangeScan" in cpu)
      printf "  %-58s %7.1f ms of processor time (%.1f ms elapsed)\n", "one RangeScan of 1001 x 1001 points",
        cpu["BM_RangeScan"] / 1e6, median["BM_RangeScan"] / 1e6
    ratio("RangeScan on one thread / on every core, elapsed", "BM_RangeScan", "BM_RangeScanOnEveryCore/real_time")
  }' "$output"
