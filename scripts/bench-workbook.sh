#!/usr/bin/env bash
# Writes a workbook of 100 000 rows of 15 columns and reads it back, each in a process of its own so
# that each peak of memory is its own.
# Usage: bench-workbook.sh WORKBOOK_BENCH
set -euo pipefail
source "$(dirname "$0")/on_exit.sh"
file=$(mktemp --suffix=.xlsx)
on_exit rm -f "$file"
"$1" write "$file"
"$1" read "$file"
