#!/usr/bin/env bash
# Times `deltaq --table` over a CSV of generated cases against `deltaq --batch` over the same cases,
# in one sitting with hyperfine, and gives the peak memory of --table to standard output and into a
# file for two sizes of table.
# Usage: bench-table.sh DELTAQ   (LINES: the rows timed, 100000 by default; MEMORY_LINES: the sizes
# whose peak memory is given, "100000 1000000" by default)
set -euo pipefail
deltaq=$1
lines=${LINES:-100000}
runs=${RUNS:-15}
memory_lines=${MEMORY_LINES:-100000 1000000}

source "$(dirname "$0")/on_exit.sh"
folder=$(mktemp -d)
on_exit rm -rf "$folder"
# The same cases as a batch and as a table with a header row of field names, as a spreadsheet saves it.
cases() {
  awk -v n="$1" -f "$(dirname "$0")/bench-cases.awk"
}
table() {
  echo "T1Edit;T2Edit;P1Edit;P2Edit;PaEdit;N2Edit;CO2Edit;RoEdit;NewN2Edit;NewCO2Edit;NewRoEdit"
  cases "$1"
}
cases "$lines" > "$folder/cases"
table "$lines" > "$folder/table.csv"

results="$folder/results.csv"
# Non-zero exits are expected: a case with an empty field makes the status the input error.
hyperfine --style none --warmup 2 --runs "$runs" -i --export-csv "$results" \
  -n "table" "$deltaq --table $folder/table.csv --sep=, > /dev/null" \
  -n "batch" "$deltaq --batch --sep=, < $folder/cases > /dev/null" >/dev/null 2>&1
echo "deltaq --table against --batch over $lines cases, $runs runs each:"
# The processor time, which other work on a shared machine disturbs less, beside the wall-clock time.
awk -F, 'NR > 1 { printf "  %-6s median %.3f s  (min %.3f s, max %.3f s), user %.3f s\n", $1, $4, $7, $8, $5;
                  median[NR - 1] = $4; user[NR - 1] = $5 }
         END { printf "  ratio %.2f, of user time %.2f\n", median[1] / median[2], user[1] / user[2] }' "$results"

# Peak resident memory, from GNU time: the table streams to standard output and is held whole for a file.
peak() {
  /usr/bin/time -o "$folder/peak" -f %M "$@" >/dev/null 2>&1 || true
  tail -n 1 "$folder/peak"  # after the line GNU time adds for a status other than 0
}
for count in $memory_lines; do
  table "$count" > "$folder/memory.csv"
  to_output=$(peak "$deltaq" --table "$folder/memory.csv" --sep=,)
  to_file=$(peak "$deltaq" --table "$folder/memory.csv" --sep=, --output "$folder/out.csv")
  echo "  peak memory over $count rows: $to_output KiB to standard output, $to_file KiB into a file"
done
