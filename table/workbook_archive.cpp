/*
 * Tells an XLSX from an ODS by walking the zip's central directory, without inflating any part.
 * CheckWorkbookArchive gets the end record from FindEnd, follows it to the directory and checks
 * each entry before stepping to the next. Little checks no bounds, so every read relies on a range
 * test made before it.
 */
#include "table/workbook_archive.h"

#include <cstdint>
#include <string>

#include "table/table_error.h"

namespace table {
namespace {

constexpr std::uint32_t kLocalHeaderMark = 0x04034b50;
constexpr std::uint32_t kCentralHeaderMark = 0x02014b50;
constexpr std::uint32_t kEndMark = 0x06054b50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kMostCommentBytes = 0xffff;

// Goes from the highest byte down, so 02 01 gives 0x0102. The cast keeps bytes from 0x80 up from
// being sign-extended over the others.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

[[noreturn]] void Throw(TableError::Kind kind, std::string detail) {
    throw TableError{kind, std::move(detail)};
}

// The end-of-directory record: the last one in the file, within the longest comment from its end.
std::size_t FindEnd(std::string_view bytes) {
    if (bytes.size() >= kEndBytes) {
        // Compared before subtracting, so a short file cannot wrap below 0. A file of 100000 bytes
        // is searched from 99978 down to 34443.
        const std::size_t lowest =
            bytes.size() - kEndBytes > kMostCommentBytes ? bytes.size() - kEndBytes - kMostCommentBytes : 0;
        for (std::size_t at = bytes.size() - kEndBytes + 1; at-- > lowest;) {
            if (Little(bytes, at, 4) == kEndMark) return at;
        }
    }
    // A file that starts as a zip but has no end record counts as cut short; any other, an empty
    // one too, is no workbook.
    if (bytes.size() >= 4 && Little(bytes, 0, 4) == kLocalHeaderMark) {
        Throw(TableError::Kind::DamagedWorkbook, {});
    }
    Throw(TableError::Kind::NotWorkbook, {});
}

}  // namespace

WorkbookKind CheckWorkbookArchive(std::string_view bytes) {
    if (bytes.size() > kMostWorkbookBytes) Throw(TableError::Kind::WorkbookTooLarge, {});
    const std::size_t end = FindEnd(bytes);
    const std::size_t entries = Little(bytes, end + 10, 2);
    const std::size_t directoryBytes = Little(bytes, end + 12, 4);
    const std::size_t directory = Little(bytes, end + 16, 4);
    // The first test must come first: it keeps `end - directory` from wrapping.
    if (directory > end || directoryBytes > end - directory) {
        Throw(TableError::Kind::DamagedWorkbook, {});
    }
    bool contentTypes = false;
    bool odsContent = false;
    std::size_t total = 0;
    std::size_t at = directory;
    for (std::size_t i = 0; i < entries; ++i) {
        // `at` never passes `end`, thanks to this test and the one on `skipBytes`, so the
        // subtraction cannot wrap.
        if (end - at < kCentralHeaderBytes || Little(bytes, at, 4) != kCentralHeaderMark) {
            Throw(TableError::Kind::DamagedWorkbook, {});
        }
        const std::size_t packed = Little(bytes, at + 20, 4);
        const std::size_t inflated = Little(bytes, at + 24, 4);
        const std::size_t nameBytes = Little(bytes, at + 28, 2);
        const std::size_t skipBytes = nameBytes + Little(bytes, at + 30, 2) + Little(bytes, at + 32, 2);
        const std::size_t local = Little(bytes, at + 42, 4);
        if (end - at - kCentralHeaderBytes < skipBytes) {
            Throw(TableError::Kind::DamagedWorkbook, {});
        }
        const std::string_view name = bytes.substr(at + kCentralHeaderBytes, nameBytes);
        // 0xffffffff, a size kept in a ZIP64 record, passes the bound as well.
        if (inflated > kMostWorkbookPartBytes) Throw(TableError::Kind::WorkbookTooLarge, std::string(name));
        total += inflated;
        if (total > kMostWorkbookBytes) Throw(TableError::Kind::WorkbookTooLarge, {});
        // The local header and packed data must fit before the directory: with the directory at
        // 100 and the header at 20, 50 packed bytes pass and 51 do not.
        if (local > directory || directory - local < kLocalHeaderBytes + packed) {
            Throw(TableError::Kind::DamagedWorkbook, {});
        }
        // Only noted here, not returned, so that the entries after it are still checked.
        contentTypes = contentTypes || name == "[Content_Types].xml";
        odsContent = odsContent || name == "content.xml";
        at += kCentralHeaderBytes + skipBytes;
    }
    // An archive with both names counts as XLSX.
    if (contentTypes) return WorkbookKind::Xlsx;
    if (odsContent) return WorkbookKind::Ods;
    Throw(TableError::Kind::NotWorkbook, "ZIP");
}

}  // namespace table
