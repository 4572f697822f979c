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
# Cases as users write them: ranges around the defaults, both decimal marks, compositions varying,
# and one case in fifty with a field left empty.
awk -v n="$lines" 'BEGIN {
  srand(1);
  for (i = 0; i < n; ++i) {
    mark = (i % 2) ? "," : ".";
    t1 = int(rand() * 60) - 40; t2 = t1 + int(rand() * 80);
    p1 = int(rand() * 400) + 100; p2 = p1 + int(rand() * 600);
    pa = sprintf("%d%s%d", 95 + int(rand() * 10), mark, int(rand() * 1000));
    n2 = sprintf("%d%s%02d", int(rand() * 5), mark, int(rand() * 100));
    co2 = sprintf("%d%s%02d", int(rand() * 5), mark, int(rand() * 100));
    ro = sprintf("0%s%04d", mark, 6500 + int(rand() * 2000));
    nn2 = sprintf("%d%s%d", int(rand() * 5), mark, int(rand() * 10));
    nco2 = (i % 50 == 0) ? "" : sprintf("%d", int(rand() * 5));
    nro = sprintf("0%s%02d", mark, 65 + int(rand() * 20));
    printf "%d;%d;%d;%d;%s;%s;%s;%s;%s;%s;%s\n", t1, t2, p1, p2, pa, n2, co2, ro, nn2, nco2, nro;
  }
}' > "$input"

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
