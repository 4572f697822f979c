#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes `contents` to the file at `path`, creating it or replacing what it held, whole or not at all:
// the bytes go to a new file of an unforeseeable name beside it, reach the disk, and only then take
// its place, so that a failure leaves the old file as it was and no part of the new one. A device, a
// pipe or a link is written in place, as std::fopen writes it, and a folder fails. Returns why the
// file could not be written (the system's reason, e.g. "No such file or directory", "No space left
// on device"), or nothing once every byte is in place.
std::optional<std::string> WriteFile(const std::string& path, std::string_view contents);

}  // namespace cli
