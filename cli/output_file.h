#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes `contents` to the file at `path`, creating it or replacing what it held. Returns why the
// file could not be opened, written or closed (the system's reason, e.g. "No such file or directory"),
// or nothing once every byte has reached the file.
std::optional<std::string> WriteFile(const std::string& path, std::string_view contents);

}  // namespace cli
