#pragma once

#include <array>
#include <string_view>

namespace table {

// The headers of the columns a table gains: ΔQ, t, p and the message of a row without results.
inline constexpr std::array<std::string_view, 4> kResultHeaders = {"ΔQ, %", "t, °C", "p, кПа", "Сообщение"};

}  // namespace table
