#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace table::test {

// A part of a zip archive made by a test, stored without compression.
struct ZipPart {
    std::string name;
    std::string data;
    std::optional<std::uint32_t> declaredSize;  // the inflated size the directory claims, where it lies
};

// The bytes of a zip archive of `parts`, in order.
std::string ZipOf(const std::vector<ZipPart>& parts);

// An ODS of one sheet per entry of `sheets`, named by its first and holding its second: the rows
// of the sheet's content.xml (<table:table-row> elements).
std::string OdsOf(const std::vector<std::pair<std::string, std::string>>& sheets);

// An XLSX of one sheet per entry of `sheets`, named by its first and holding its second: the whole
// worksheet part, as another writer makes it.
std::string XlsxOf(const std::vector<std::pair<std::string, std::string>>& sheets);

}  // namespace table::test
