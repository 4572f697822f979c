#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from the seed corpus kept in fuzz/corpus/TARGET
# (left as it is: new inputs go to a working corpus in the build folder), and prints the totals.
# A failing input is kept in BUILD/artifacts/TARGET/; then the script exits non-zero.
# Usage: fuzz.sh BUILD SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"

programs=("$build"/fuzz/fuzz_*)
if [ ! -x "${programs[0]}" ]; then
  echo "no fuzz targets in $build/fuzz" >&2
  exit 1
fi

status=0
total_runs=0
total_findings=0
printf '%-16s %12s %8s %9s %6s\n' target executions seconds findings corpus
for program in "${programs[@]}"; do
  target=${program#"$build"/fuzz/fuzz_}
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  log="$build/$target.log"
  start=$(date +%s)
  # Inputs up to 4 KiB; -rss_limit_mb guards against runaway inputs.
  if ! "$program" "$corpus" "$root/fuzz/corpus/$target" -max_total_time="$seconds" -max_len=4096 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    status=1
  fi
  elapsed=$(( $(date +%s) - start ))
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
  findings=$(find "$artifacts" -type f | wc -l)
  printf '%-16s %12s %8s %9s %6s\n' "$target" "${runs:-?}" "$elapsed" "$findings" "$(find "$corpus" -type f | wc -l)"
  total_runs=$(( total_runs + ${runs:-0} ))
  total_findings=$(( total_findings + findings ))
done
echo "total: $total_runs executions, $total_findings findings"
if [ "$status" -ne 0 ]; then
  echo "a target failed: see $build/*.log and the inputs in $build/artifacts/" >&2
fi
exit "$status"
