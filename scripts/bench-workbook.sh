#!/usr/bin/env bash
# Writes a workbook of 100 000 rows of 15 columns and reads it back, each in a process of its own so
# that each peak of memory is its own; with DELTAQ, also times deltaq --table over a workbook of
# 100 000 generated cases into a workbook.
# Usage: bench-workbook.sh WORKBOOK_BENCH [DELTAQ]
set -euo pipefail
source "$(dirname "$0")/on_exit.sh"
folder=$(mktemp -d)
on_exit rm -rf "$folder"
"$1" write "$folder/bench.xlsx"
"$1" read "$folder/bench.xlsx"
if [ $# -ge 2 ]; then
  # The cases without a header, laid out by deltaq itself: eleven texts and the four result columns,
  # which the table read back carries through as columns of its own.
  awk -v n=100000 -f "$(dirname "$0")/bench-cases.awk" > "$folder/cases.csv"
  "$2" --sep=, --table "$folder/cases.csv" --output "$folder/cases.xlsx" || true
  # Non-zero exits are expected: a case with an empty field makes the status the input error.
  # The processor time counts the system's part too, as workbook_bench's does: much of it is the
  # faulting in of fresh memory.
  /usr/bin/time -o "$folder/time" -f "%e %U %S %M" "$2" --sep=, --table "$folder/cases.xlsx" \
    --output "$folder/results.xlsx" || true
  tail -n 1 "$folder/time" | awk '{ printf "deltaq --table, 100000 rows, XLSX into XLSX: %.2f s (processor %.2f s), peak %.0f MB\n", $1, $2 + $3, $4 / 1024 }'
fi
