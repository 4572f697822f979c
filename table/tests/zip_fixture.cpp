/*
 * Builds zip archives in memory, byte by byte, and from them minimal ODS and XLSX workbooks. OdsOf
 * and XlsxOf only assemble XML text into parts; ZipOf then lays the parts out as local records, a
 * central directory and an end record. Nothing is kept between calls. Sheet names and contents go
 * into the XML as given, so the caller must pass them already escaped.
 */
#include "table/tests/zip_fixture.h"

#include <zlib.h>

namespace table::test {
namespace {

// Appends the low `width` bytes of `value`, lowest first, as zip keeps its numbers: 0x0102 with
// width 2 adds 02, then 01. Higher bits are dropped unchecked, and `width` must not pass 4, the
// bytes `value` has.
void Little(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

// Fills two buffers in one pass: each part's header, name and data go to `archive`, its directory
// entry to `directory`, which is appended once all offsets are known. Without parts the result is
// the 22-byte end record alone.
std::string ZipOf(const std::vector<ZipPart>& parts) {
    std::string archive;
    std::string directory;
    for (const ZipPart& part : parts) {
        const auto size = static_cast<std::uint32_t>(part.data.size());
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(part.data.data()), static_cast<uInt>(part.data.size())));
        // Taken before the part's own bytes are appended, so it points at its local header: 0 for
        // the first part, and 30 + 8 + 46 = 84 after a first part with an 8-byte name and 46 bytes
        // of data.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const auto nameBytes = static_cast<std::uint32_t>(part.name.size());
        // Both headers share the fields from the version needed to the name's length.
        std::string common;
        // These fields come to 26 bytes: with the 4-byte mark they make the 30-byte local header,
        // and with 20 bytes more the 46-byte central one. A changed width would shift every field
        // after it.
        Little(common, 20, 2);  // version needed
        Little(common, 0, 2);   // flags
        Little(common, 0, 2);   // stored
        Little(common, 0, 4);   // time and date
        Little(common, crc, 4);
        Little(common, size, 4);
        // A false size goes into both headers, while the packed size above stays true: 3 bytes of
        // data declared as 1000 are still found and stored as 3.
        Little(common, part.declaredSize.value_or(size), 4);
        Little(common, nameBytes, 2);
        Little(common, 0, 2);  // extra field
        Little(archive, 0x04034b50, 4);
        archive += common + part.name + part.data;
        Little(directory, 0x02014b50, 4);
        Little(directory, 20, 2);  // version made by
        directory += common;
        Little(directory, 0, 2);  // comment
        Little(directory, 0, 2);  // disk
        Little(directory, 0, 2);  // internal attributes
        Little(directory, 0, 4);  // external attributes
        Little(directory, offset, 4);
        directory += part.name;
    }
    const auto count = static_cast<std::uint32_t>(parts.size());
    // Must be read before the directory is appended, while the archive's size is still the place
    // where the directory starts.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Little(archive, 0x06054b50, 4);
    Little(archive, 0, 4);  // disks
    // The entries on this disk, then in all; two bytes each, so they hold at most 65535 parts.
    Little(archive, count, 2);
    Little(archive, count, 2);
    Little(archive, static_cast<std::uint32_t>(directory.size()), 4);
    Little(archive, directoryOffset, 4);
    Little(archive, 0, 2);  // comment
    return archive;
}

// Puts all sheets into a single content.xml, one table each, in the order given.
std::string OdsOf(const std::vector<std::pair<std::string, std::string>>& sheets) {
    std::string content = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                          R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
                          R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
                          R"(xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2">)"
                          R"(<office:body><office:spreadsheet>)";
    for (const auto& [name, rows] : sheets)
        content += R"(<table:table table:name=")" + name + R"(">)" + rows + "</table:table>";
    content += "</office:spreadsheet></office:body></office:document-content>";
    const std::string manifest =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<manifest:manifest )"
        R"(xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
        R"(<manifest:file-entry manifest:full-path="/" )"
        R"(manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
        R"(</manifest:manifest>)";
    // The mimetype part comes first and uncompressed, as an ODF package wants it, so its text
    // starts at byte 38, after the header and the 8-byte name.
    return ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", {}},
                  {"META-INF/manifest.xml", manifest, {}},
                  {"content.xml", content, {}}});
}

// Sheet `i` gets the number i + 1, which ties its entries together: the first is sheet1.xml with
// sheetId 1, and rId1 leads from the workbook's list through the relationship to that part.
std::string XlsxOf(const std::vector<std::pair<std::string, std::string>>& sheets) {
    std::string overrides;
    std::string list;
    std::string relationships;
    std::vector<ZipPart> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // Relative to xl/, because a relationship's target is resolved from the folder of
        // xl/workbook.xml; the override and the archive name add the folder themselves.
        const std::string part = "worksheets/sheet" + number + ".xml";
        overrides += R"(<Override PartName="/xl/)" + part +
                     R"(" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
        list += R"(<sheet name=")" + sheets[i].first + R"(" sheetId=")" + number + R"(" r:id="rId)" + number + R"("/>)";
        relationships += R"(<Relationship Id="rId)" + number +
                         R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
                         R"(Target=")" + part + R"("/>)";
        parts.push_back({"xl/" + part, sheets[i].second, {}});
    }
    // Inserted after the loop, since the three lists are complete only then, and at the front, so
    // that the package's own parts precede the sheets.
    parts.insert(parts.begin(),
                 {{"[Content_Types].xml",
                   R"(<?xml version="1.0" encoding="UTF-8"?><Types )"
                   R"(xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                   R"(<Default Extension="rels" )"
                   R"(ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                   R"(<Override PartName="/xl/workbook.xml" )"
                   R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)" +
                       overrides + "</Types>",
                   {}},
                  {"_rels/.rels",
                   R"(<?xml version="1.0" encoding="UTF-8"?><Relationships )"
                   R"(xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                   R"(<Relationship Id="rId1" )"
                   R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
                   R"(Target="xl/workbook.xml"/></Relationships>)",
                   {}},
                  {"xl/workbook.xml",
                   R"(<?xml version="1.0" encoding="UTF-8"?><workbook )"
                   R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                   R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
                       list + "</sheets></workbook>",
                   {}},
                  {"xl/_rels/workbook.xml.rels",
                   R"(<?xml version="1.0" encoding="UTF-8"?><Relationships )"
                   R"(xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                       relationships + "</Relationships>",
                   {}}});
    return ZipOf(parts);
}

}  // namespace table::test
