#!/usr/bin/env bash
# Times `deltaq --batch` over generated cases, whole processes, with hyperfine: the median of many
# runs, side by side with another build of deltaq when one is given.
# Usage: bench-batch.sh DELTAQ [OTHER_DELTAQ]   (LINES: the number of cases, 100000 by default)
set -euo pipefail
deltaq=$1
other=${2:-}
lines=${LINES:-100000}
runs=${RUNS:-15}

source "$(dirname "$0")/on_exit.sh"
input=$(mktemp)
on_exit rm -f "$input"
awk -v n="$lines" -f "$(dirname "$0")/bench-cases.awk" > "$input"

commands=(-n "$deltaq" "$deltaq --batch --sep=, < $input > /dev/null")
if [ -n "$other" ]; then
  commands+=(-n "$other" "$other --batch --sep=, < $input > /dev/null")
fi
results=$(mktemp)
on_exit rm -f "$results"
# Non-zero exits are expected: a case with an empty field makes the batch's status the input error.
hyperfine --style none --warmup 2 --runs "$runs" -i --export-csv "$results" "${commands[@]}" >/dev/null 2>&1
echo "deltaq --batch over $lines cases, $runs runs each:"
awk -F, 'NR > 1 { printf "  %-45s median %.3f s  (min %.3f s, max %.3f s)\n", $1, $4, $7, $8;
                  median[NR - 1] = $4 }
         END { if (NR > 2) printf "  ratio %.2f\n", median[1] / median[2] }' "$results"
