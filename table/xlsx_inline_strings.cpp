/*
 * Reads the inline strings of one XLSX sheet straight from the archive's XML. ReadInlineStrings
 * follows the package's links: the root relationships name the workbook, the workbook gives the
 * sheet's relationship id, and the workbook's own relationships turn that id into a part.
 * Relationships and WorkbookSheets collect these links with the namespace-aware parser, while
 * SheetStrings walks the sheet with the plain one and places each text by row and column. The
 * handlers rely on the parser reporting an element's attributes before its start, so they store
 * attributes first and use and reset them in start_element.
 */
#include "table/xlsx_inline_strings.h"

#include <orcus/sax_ns_parser.hpp>
#include <orcus/sax_parser.hpp>
#include <orcus/xml_namespace.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>

#include "table/sheet_cells.h"
#include "table/sheet_limits.h"
#include "table/table_error.h"

namespace table {
namespace {

// The namespaces elements and attributes are told by, known to the parser so that their ids are these.
constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The null ends the list. Ids are compared as pointers, so the handlers must test against these
// same constants.
constexpr orcus::xmlns_id_t kNamespaces[] = {kMain, kRelationships, nullptr};
// Compared as text, being the value of a Type attribute and not a namespace the parser resolves.
constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

[[noreturn]] void Damaged(std::string detail) {
    throw TableError{TableError::Kind::DamagedWorkbook, std::move(detail)};
}

// The relationships of a part: each one's target by its id, and the main document's.
class Relationships final : public orcus::sax_ns_handler {
public:
    const std::string& OfficeDocument() const { return officeDocument_; }
    // The pointer leads into this object's map and is good only as long as the object; null stands
    // for an unknown id.
    const std::string* Target(const std::string& id) const {
        const auto found = targets_.find(id);
        return found != targets_.end() ? &found->second : nullptr;
    }

    // Attributes of the XML declaration, of no use here; declared because the overload below hides
    // the base class's functions of this name.
    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (!attribute.ns_alias.empty()) return;
        if (attribute.name == "Id") id_ = attribute.value;
        if (attribute.name == "Type") type_ = attribute.value;
        if (attribute.name == "Target") target_ = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (element.name == "Relationship") {
            if (type_ == kOfficeDocument) officeDocument_ = target_;
            // emplace keeps the first target where an id comes twice, whereas the last main
            // document named wins above.
            targets_.emplace(id_, target_);
        }
        // Cleared after every element, or a relationship lacking an attribute would take over the
        // value of the one before.
        id_.clear();
        type_.clear();
        target_.clear();
    }

private:
    std::string id_;
    std::string type_;
    std::string target_;
    std::map<std::string, std::string> targets_;
    std::string officeDocument_;
};

// The relationship id of the workbook's first sheet, or of the first one named as wanted.
class WorkbookSheets final : public orcus::sax_ns_handler {
public:
    explicit WorkbookSheets(std::optional<std::string_view> wanted) : wanted_(wanted) {}

    const std::optional<std::string>& Id() const { return id_; }

    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (attribute.ns_alias.empty() && attribute.name == "name") name_ = attribute.value;
        // Told by its namespace, not its prefix, as a file may bind any prefix to it.
        if (attribute.ns == kRelationships && attribute.name == "id") relationship_ = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        // Once id_ is set later sheets are passed over, so the first match stands. The name must
        // match exactly, case included.
        if (!id_ && element.ns == kMain && element.name == "sheet" && (!wanted_ || name_ == *wanted_)) {
            id_ = relationship_;
        }
        name_.clear();
        relationship_.clear();
    }

private:
    // Only a view: the caller's name has to outlive the parsing.
    std::optional<std::string_view> wanted_;
    std::string name_;
    std::string relationship_;
    std::optional<std::string> id_;
};

// The inline strings of a sheet, each cell placed by its address or, where it has none, after the
// cell or row before it. The plain parser with the prefixes followed here costs a fraction of the
// namespace-aware one, which allocates for every element of a sheet of millions.
class SheetStrings final : public orcus::sax_handler {
public:
    std::vector<std::vector<std::string>> TakeRows() { return cells_.TakeRows(); }

    void attribute(const orcus::sax::parser_attribute& attribute) {
        if (attribute.ns.empty() && attribute.name == "xmlns") {
            // The depth is not known until the element starts, so 0 stands in and start_element
            // fills it in.
            declared_.push_back({{}, attribute.value == kMain, 0});
        } else if (attribute.ns == "xmlns") {
            declared_.push_back({std::string(attribute.name), attribute.value == kMain, 0});
        } else if (!attribute.ns.empty()) {
            return;
        } else if (attribute.name == "r") {
            // On a row this is its number and on a cell its address; start_element decides which
            // by the element's name.
            address_ = attribute.value;
            addressed_ = true;
        } else if (attribute.name == "t") {
            inline_ = attribute.value == "inlineStr";
        }
    }
    void start_element(const orcus::sax::parser_element& element) {
        ++elementDepth_;
        // Declarations take effect before the element's own name is looked up, since <x:row
        // xmlns:x="…"> already uses its own prefix. The remembered prefix is dropped because it
        // may now mean something else.
        if (!declared_.empty()) {
            for (Prefix& prefix : declared_) prefix.depth = elementDepth_;
            prefixes_.insert(prefixes_.end(), declared_.begin(), declared_.end());
            declared_.clear();
            lastPrefix_.reset();
        }
        const bool main = IsMain(element.ns);
        if (cell_) {
            // In <c><is><t> the <is> is at depth 1 and the <t> at 2; in <c><is><r><t> the <r> is
            // at 2 and the <t> at 3. An <rPh> at 2 leaves run_ false, so its <t> at 3 is passed
            // over, and a <v> at 1 leaves string_ false.
            ++depth_;
            // The text of <is><t> and of <is><r><t>; a phonetic guide's <rPh><t> is not the cell's.
            if (depth_ == 1) {
                string_ = main && element.name == "is";
            } else if (depth_ == 2 && string_) {
                run_ = main && element.name == "r";
                text_ = main && element.name == "t";
            } else if (depth_ == 3 && run_) {
                text_ = main && element.name == "t";
            }
        } else if (main && element.name == "row") {
            StartRow();
        } else if (main && element.name == "c") {
            StartCell();
        }
        // Reset for every element, or a first cell without an address would read its row's number
        // as its own.
        addressed_ = false;
        inline_ = false;
    }
    void end_element(const orcus::sax::parser_element&) {
        // Must come before the depth is lowered: the declarations to drop are those made at the
        // closing element's depth.
        if (!prefixes_.empty() && prefixes_.back().depth == elementDepth_) {
            while (!prefixes_.empty() && prefixes_.back().depth == elementDepth_) prefixes_.pop_back();
            lastPrefix_.reset();
        }
        --elementDepth_;
        if (!cell_) return;
        // No element is open inside the cell, so the one closing is the cell itself.
        if (depth_ == 0) {
            EndCell();
            return;
        }
        text_ = false;
        // depth_ is still that of the closing element here: 2 ends a run, 1 ends the <is>.
        if (depth_ == 2) run_ = false;
        if (depth_ == 1) string_ = false;
        --depth_;
    }
    void characters(std::string_view text, bool) {
        // Appended, so that runs "ab" and "cd" of a rich text give "abcd".
        if (text_) cellText_ += text;
    }

private:
    // A namespace prefix declared on an element, "" for the default namespace.
    struct Prefix {
        std::string name;
        bool main;          // stands for the sheet's namespace
        std::size_t depth;  // of the element that declares it
    };

    // Searches from the innermost declaration outwards, so an inner one hides an outer one of the
    // same name; an undeclared prefix is not the sheet's. The last answer is kept for following
    // elements with the same prefix, and holds only until prefixes_ changes.
    bool IsMain(std::string_view prefix) {
        if (lastPrefix_ && *lastPrefix_ == prefix) return lastMain_;
        lastMain_ = false;
        for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it) {
            if (it->name == prefix) {
                lastMain_ = it->main;
                break;
            }
        }
        lastPrefix_ = std::string(prefix);
        return lastMain_;
    }

    void StartRow() {
        std::size_t row = nextRow_;
        if (addressed_) {
            const auto [end, error] = std::from_chars(address_.data(), address_.data() + address_.size(), row);
            // The whole text must be a number from 1 to kSheetRows: "7x", "0" and an empty text
            // are refused. "7" becomes row 6 counted from 0, and a following row without a number
            // goes to 7.
            if (error != std::errc() || end != address_.data() + address_.size() || row == 0 || row > kSheetRows) {
                Damaged("a row number \"" + address_ + '"');
            }
            --row;
        }
        row_ = row;
        nextRow_ = row + 1;
        nextColumn_ = 0;
    }

    void StartCell() {
        if (addressed_) {
            const auto at = CellAddress(address_);
            if (!at) Damaged("a cell address \"" + address_ + '"');
            // The address decides the row too, whatever the <row> said: "C5" gives row 4 and
            // column 2, and a next cell without an address goes to column 3 of row 4. nextRow_
            // still follows the <row> elements alone.
            std::tie(row_, column_) = *at;
        } else {
            column_ = nextColumn_;
        }
        nextColumn_ = column_ + 1;
        // Every cell moves the position on, but only one of type inlineStr has its text gathered.
        cell_ = inline_;
        depth_ = 0;
        cellText_.clear();
    }

    void EndCell() {
        cell_ = false;
        // An empty string is not put, so it leaves no more trace than a cell without a value.
        if (cellText_.empty()) return;
        cells_.Put(row_, column_, std::move(cellText_));
        cellText_ = {};
    }

    // Depths never fall towards the back, which lets end_element drop an element's declarations
    // from there.
    std::vector<Prefix> prefixes_;  // innermost last
    std::vector<Prefix> declared_;  // on the element whose attributes are being read
    std::optional<std::string> lastPrefix_;
    bool lastMain_ = false;
    std::size_t elementDepth_ = 0;
    // Meaningful only while addressed_ is set; the old text is otherwise left standing.
    std::string address_;
    bool addressed_ = false;
    bool inline_ = false;
    // Where a row, and below it a cell, goes when it carries no address.
    std::size_t nextRow_ = 0;
    std::size_t nextColumn_ = 0;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    bool cell_ = false;        // within an inline string's cell
    std::size_t depth_ = 0;    // of the element open within the cell, 0 at the cell itself
    bool string_ = false;      // within its <is>
    bool run_ = false;         // within a run of rich text
    bool text_ = false;        // within a <t> of the cell's text
    std::string cellText_;
    SheetCells cells_;
};

std::vector<unsigned char> PartBytes(const orcus::zip_archive& archive, const std::string& part) {
    std::vector<unsigned char> content;
    if (!archive.read_file_entry(part, content)) Damaged("no part " + part);
    return content;
}

template <class Handler>
void Parse(const std::vector<unsigned char>& content, orcus::xmlns_repository& namespaces, Handler& handler) {
    // Each part gets its own context, as prefixes are bound per document; the shared repository
    // keeps the namespace ids the same across parts.
    orcus::xmlns_context context = namespaces.create_context();
    orcus::sax_ns_parser<Handler>(reinterpret_cast<const char*>(content.data()), content.size(), context, handler)
        .parse();
}

// The part a relationship's target names, from the folder of the part that has the relationship.
std::string PartOf(std::string_view folder, std::string_view target) {
    // From folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml". A leading slash
    // counts from the archive's root and is cut, as entry names have none.
    const std::filesystem::path path =
        target.starts_with('/') ? std::filesystem::path(target.substr(1)) : std::filesystem::path(folder) / target;
    // Resolves ".." in the text alone, without looking at the disk: "xl/../a.xml" becomes "a.xml".
    return path.lexically_normal().generic_string();
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> CellAddress(std::string_view address) {
    std::size_t column = 0;
    std::size_t row = 0;
    std::size_t i = 0;
    // Letters are digits from 1 to 26 with no zero: "AA" is 1 * 26 + 1 = 27, column 26 from 0.
    // Stopping once past the largest column keeps a long run of letters from overflowing.
    for (; i < address.size() && address[i] >= 'A' && address[i] <= 'Z' && column <= kSheetColumns; ++i) {
        column = column * 26 + static_cast<std::size_t>(address[i] - 'A' + 1);
    }
    for (; i < address.size() && address[i] >= '0' && address[i] <= '9' && row <= kSheetRows; ++i) {
        row = row * 10 + static_cast<std::size_t>(address[i] - '0');
    }
    // Anything left over, such as in "b2", "$B$2" or "B2x", or a missing half, as in "B" or "12",
    // makes it no address. "B12" passes and gives row 11 and column 1.
    if (i != address.size() || column == 0 || row == 0 || column > kSheetColumns || row > kSheetRows) {
        return std::nullopt;
    }
    return std::pair{row - 1, column - 1};
}

std::vector<std::vector<std::string>> ReadInlineStrings(std::string_view bytes, std::optional<std::string_view> sheet) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    orcus::xmlns_repository namespaces;
    // Before the first part is parsed, so that the ids handed to the handlers are the constants
    // they compare with.
    namespaces.add_predefined_values(kNamespaces);

    Relationships package;
    Parse(PartBytes(archive, "_rels/.rels"), namespaces, package);
    const std::string workbook = PartOf("", package.OfficeDocument());
    WorkbookSheets sheets(sheet);
    Parse(PartBytes(archive, workbook), namespaces, sheets);
    const std::filesystem::path workbookPath(workbook);
    const std::string folder = workbookPath.parent_path().generic_string();
    Relationships workbookRelationships;
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
    Parse(PartBytes(archive, PartOf(folder, "_rels/" + workbookPath.filename().string() + ".rels")), namespaces,
          workbookRelationships);
    // A sheet not found in the workbook and an id without a target both end as null and are
    // refused alike.
    const std::string* target = sheets.Id() ? workbookRelationships.Target(*sheets.Id()) : nullptr;
    if (target == nullptr) Damaged("no part for the sheet");

    const std::vector<unsigned char> content = PartBytes(archive, PartOf(folder, *target));
    // Only writers that stream a sheet use inline strings: most sheets need no second reading.
    const std::string_view xml(reinterpret_cast<const char*>(content.data()), content.size());
    // A plain search of the bytes: the word standing in some other place costs only the parsing
    // below, which then finds no such cells.
    if (xml.find("inlineStr") == std::string_view::npos) return {};
    SheetStrings strings;
    orcus::sax_parser<SheetStrings>(xml.data(), xml.size(), strings).parse();
    return strings.TakeRows();
}

}  // namespace table
