#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "extended/extended.h"

namespace map {

// One row of a table of cases as its chart shows it.
struct ChartRow {
    std::string label;                         // UTF-8: a date, a meter; empty gives the row's number, from 1
    std::optional<extended::Extended> deltaQ;  // ΔQ, %; none for a row without results
    std::string deltaQText;                    // the row's ΔQ, % as the window writes it
};

// Below this many rows each row is a bar from zero, since ΔQ is a deviation and its size is read
// from zero; from it on the rows are one line.
inline constexpr std::size_t kFewestLineRows = 30;

// The chart of ΔQ, % over the rows of a table as an SVG document, titled in Russian. Each row has a
// slot along the horizontal axis, in table order: a bar (group "bars") under kFewestLineRows rows,
// else a point of the line (the path "line"), with a mark per row (group "marks") while the slots
// are at least 5 units wide. A row without a value (or with one not finite) leaves a gap: a grey
// band over its slot (group "no-result"), no bar or mark, the line broken. The line holds every row
// up to two per unit of width; beyond, each half unit holds the first, lowest, highest and last value
// of its rows, and a gap narrower than that half unit is shown by its band alone, so the document
// stays within a few hundred kilobytes whatever the number of rows.
// The row labels (cut to 20 characters with "…") stand under the axis at every row, or at every 2nd,
// 5th, 10th, 20th, 50th … row, the first labelled, so that none overlaps the next. The horizontal
// axis is titled `labelHeader` (the label column's header) or, when empty, "Строка таблицы". The
// vertical axis has its ticks at round values, written by FormatResult with `separator`. A dashed
// line (the line "maximum-line") marks the largest ΔQ, its first row's deltaQText written beside it
// (group "maximum"); a caption counts the rows and those without results. Every coordinate is finite: no row, one row, equal values and values as far
// apart as the extended format allows still give a picture.
std::string TableChartSvg(std::span<const ChartRow> rows, std::string_view labelHeader, char separator);

}  // namespace map
