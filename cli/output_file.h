#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes `contents` to the file at `path`, creating it or replacing what it held, whole or not at all,
// as `echo > path` may write it and no further. The bytes go to a new file of an unforeseeable name
// beside it, reach the disk, and only then take its place with the old file's owner, group and mode,
// so that a failure leaves the old file as it was and no part of the new one; a signal that ends the
// run removes the new file first. A symbolic link stays and the file it leads to is replaced; another
// hard link of the file keeps the old contents. Where the folder takes no new file or the owner cannot
// be given, a file that can be read is rewritten in place and put back as it was if that fails; one
// that cannot be read is left alone. A device or a pipe is written in place, as std::fopen writes it,
// and a folder fails. Returns why the file could not be written (the system's reason, e.g. "No such
// file or directory", "No space left on device"), or nothing once every byte is in place.
std::optional<std::string> WriteFile(const std::string& path, std::string_view contents);

}  // namespace cli
