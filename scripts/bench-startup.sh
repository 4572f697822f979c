#!/usr/bin/env bash
# Start-up as a user feels it: each program is started many times under its own virtual display,
# alternating between the programs, and timed from exec to its first top-level window being mapped,
# with its peak resident memory. Prints the medians side by side and their ratios to the first
# program given after the program under test.
# Usage: bench-startup.sh MAP_WATCH PROGRAM BASELINE [OTHER...]   (RUNS: 30 by default)
set -euo pipefail
watch=$1
shift
programs=("$@")
runs=${RUNS:-30}

source "$(dirname "$0")/start_xvfb.sh"
start_xvfb -screen 0 1600x1200x24 -dpi 96
results=$(mktemp -d)
on_exit rm -rf "$results"

# Two rounds unmeasured, so that every program meets warm file and font caches.
for round in $(seq -1 "$runs"); do
  for i in "${!programs[@]}"; do
    line=$("$watch" "${programs[$i]}" 2>/dev/null) || { echo "no window from ${programs[$i]}" >&2; exit 1; }
    [ "$round" -ge 1 ] && echo "$line" >> "$results/$i"
  done
done

median() {  # column of a file
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "Start-up to the window mapped, $runs runs each, medians:"
base_ms=$(median "$results/1" 1)
base_kib=$(median "$results/1" 2)
for i in "${!programs[@]}"; do
  ms=$(median "$results/$i" 1)
  kib=$(median "$results/$i" 2)
  awk -v name="${programs[$i]}" -v ms="$ms" -v kib="$kib" -v bms="$base_ms" -v bkib="$base_kib" 'BEGIN {
    printf "  %-40s %7.1f ms  %6.1f MiB peak RSS   time %.2fx, memory %.2fx of the baseline\n",
           name, ms, kib / 1024, ms / bms, kib / bkib }'
done
