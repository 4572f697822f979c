#include "table/workbook_reader.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/sax_ns_parser.hpp>
#include <orcus/string_pool.hpp>
#include <orcus/xml_namespace.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "table/number_text.h"
#include "table/sheet_cells.h"
#include "table/table_error.h"
#include "table/workbook_archive.h"
#include "table/xlsx_inline_strings.h"

namespace table {
namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

// The largest sheet a spreadsheet makes; the importer keeps its cells within it.
constexpr ss::range_size_t kSheetSize{kSheetRows, kSheetColumns};

class Strings final : public iface::import_shared_strings {
public:
    const std::string& At(ss::string_id_t id) const { return texts_.at(id); }

    // The text an ODS gives a cell as its shown paragraph, just before the cell's value: the one
    // committed since the last cell, if any.
    std::optional<std::string> TakeShown() {
        if (!shown_) return std::nullopt;
        return texts_[*std::exchange(shown_, std::nullopt)];
    }
    void ForgetShown() { shown_.reset(); }

    std::size_t append(std::string_view s) override { return Push(std::string(s)); }
    std::size_t add(std::string_view s) override { return Push(std::string(s)); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_ += s; }
    std::size_t commit_segments() override {
        shown_ = Push(std::exchange(segments_, {}));
        return *shown_;
    }

private:
    std::size_t Push(std::string text) {
        texts_.push_back(std::move(text));
        return texts_.size() - 1;
    }

    std::vector<std::string> texts_;
    std::string segments_;
    std::optional<std::size_t> shown_;
};

class Settings final : public iface::import_global_settings {
public:
    DateSystem Dates() const { return dates_; }

    void set_origin_date(int year, int, int) override {
        dates_ = year == 1904 ? DateSystem::From1904 : DateSystem::From1900;
    }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { grammar_ = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}

private:
    DateSystem dates_ = DateSystem::From1900;
    ss::formula_grammar_t grammar_ = ss::formula_grammar_t::unknown;
};

// Cell addresses as "B12" or "B12:D20", the only ones a sheet's cells and ranges need.
class Resolver final : public iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override {
        const auto at = CellAddress(address);
        if (!at) {
            throw TableError{TableError::Kind::DamagedWorkbook, "a cell address \"" + std::string(address) + '"'};
        }
        return {0, static_cast<ss::row_t>(at->first), static_cast<ss::col_t>(at->second)};
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const std::size_t colon = range.find(':');
        const auto first = resolve_address(range.substr(0, colon));
        return {first, colon == std::string_view::npos ? first : resolve_address(range.substr(colon + 1))};
    }
};

// The styles as read, to find a cell's number format from its format index.
class Formats {
public:
    iface::import_styles* Importer() { return &importer_; }

    // The code of the number format of the cell format `xf`, empty for General or one unknown.
    std::string_view CodeOf(std::size_t xf) {
        if (codes_.empty()) {
            for (std::size_t i = 0; i < styles_.get_number_format_count(); ++i) {
                const ss::number_format_t* format = styles_.get_number_format(i);
                codes_.emplace(format->identifier, format->format_string);
            }
            codes_.emplace(0, std::string_view{});  // read once, even from styles without codes of their own
        }
        const ss::cell_format_t* format = styles_.get_cell_format(xf);
        if (format == nullptr) return {};
        const auto code = codes_.find(format->number_format);
        return code != codes_.end() ? code->second : BuiltinNumberFormat(format->number_format);
    }

private:
    ss::styles styles_;
    orcus::string_pool pool_;
    ss::import_styles importer_{styles_, pool_};
    std::map<std::size_t, std::string_view> codes_;
};

struct Context {
    Strings strings;
    Settings settings;
    Formats formats;
    char decimalSeparator;
};

// One sheet: the wanted one keeps its cells as texts, every other one lets them pass.
class Sheet final : public iface::import_sheet {
public:
    Sheet(Context& context, bool kept) : context_(context), kept_(kept), formula_(*this) {}

    std::vector<std::vector<std::string>> TakeRows() { return cells_.TakeRows(); }

    // The numbers with a format as their format shows them, once every style is known.
    void ShowFormatted() {
        for (const auto& [at, value, xf] : formatted_) {
            auto shown = ShownNumberText(value, context_.formats.CodeOf(xf), context_.settings.Dates(),
                                         context_.decimalSeparator);
            if (shown) Put(at.first, at.second, std::move(*shown));
        }
        formatted_.clear();
    }

    iface::import_formula* get_formula() override { return &formula_; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { Put(row, col, std::string(s)); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override {
        if (kept_) Put(row, col, context_.strings.At(id));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        if (!kept_) return;
        Put(row, col, ShortestNumberText(value, context_.decimalSeparator));
        if (!Formatted({row, col}, value)) lastNumber_ = {{row, col}, value};
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { Put(row, col, value ? "TRUE" : "FALSE"); }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        auto shown = context_.strings.TakeShown();
        Put(row, col, shown ? std::move(*shown) : DateTimeText(year, month, day, hour, minute, second));
    }
    // An XLSX gives a cell's format after its value, an ODS before it; a formula's result comes
    // after the whole sheet, and an XLSX's styles after its sheets: formats are shown at the end.
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override {
        if (!kept_ || static_cast<std::size_t>(col) >= kMostWorkbookColumns) return;
        if (lastNumber_ && lastNumber_->first == Position{row, col}) {
            formatted_.push_back({lastNumber_->first, lastNumber_->second, xf});
            lastNumber_.reset();
        } else {
            formatsWithoutValue_[{row, col}] = xf;
        }
    }
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return kSheetSize; }

private:
    using Position = std::pair<ss::row_t, ss::col_t>;

    class Formula final : public iface::import_formula {
    public:
        explicit Formula(Sheet& sheet) : sheet_(sheet) {}
        void set_position(ss::row_t row, ss::col_t col) override { at_ = {row, col}; }
        void set_formula(ss::formula_grammar_t, std::string_view) override {}
        void set_shared_formula_index(std::size_t) override {}
        void set_result_string(std::string_view value) override {
            sheet_.Put(at_.first, at_.second, std::string(value));
        }
        void set_result_value(double value) override { sheet_.PutResult(at_, value); }
        void set_result_bool(bool value) override { sheet_.set_bool(at_.first, at_.second, value); }
        void set_result_empty() override {}
        void commit() override {}

    private:
        Sheet& sheet_;
        Position at_{};
    };

    void PutResult(Position at, double value) {
        Put(at.first, at.second, ShortestNumberText(value, context_.decimalSeparator));
        Formatted(at, value);
    }

    // Whether the number at `at` takes a format given before it, to be shown at the end.
    bool Formatted(Position at, double value) {
        const auto format = formatsWithoutValue_.find(at);
        if (format == formatsWithoutValue_.end()) return false;
        formatted_.push_back({at, value, format->second});
        formatsWithoutValue_.erase(format);
        return true;
    }

    void Put(ss::row_t row, ss::col_t col, std::string text) {
        context_.strings.ForgetShown();
        if (!kept_ || row < 0 || col < 0) return;
        cells_.Put(static_cast<std::size_t>(row), static_cast<std::size_t>(col), std::move(text));
    }

    Context& context_;
    bool kept_;
    Formula formula_;
    SheetCells cells_;
    struct FormattedNumber {
        Position at;
        double value;
        std::size_t xf;
    };
    std::optional<std::pair<Position, double>> lastNumber_;
    std::map<Position, std::size_t> formatsWithoutValue_;
    std::vector<FormattedNumber> formatted_;
};

class Factory final : public iface::import_factory {
public:
    Factory(std::optional<std::string_view> wanted, char decimalSeparator)
        : wanted_(wanted), context_{{}, {}, {}, decimalSeparator} {}

    const std::vector<std::string>& Names() const { return names_; }
    Sheet* Wanted() const { return wantedSheet_; }

    iface::import_global_settings* get_global_settings() override { return &context_.settings; }
    iface::import_shared_strings* get_shared_strings() override { return &context_.strings; }
    iface::import_styles* get_styles() override { return context_.formats.Importer(); }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &resolver_; }
    iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        const bool kept = wantedSheet_ == nullptr && (wanted_ ? name == *wanted_ : index == 0);
        sheets_.push_back(std::make_unique<Sheet>(context_, kept));
        names_.emplace_back(name);
        if (kept) wantedSheet_ = sheets_.back().get();
        return sheets_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return sheets_[i].get();
        }
        return nullptr;
    }
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < sheets_.size()
                   ? sheets_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {
        if (wantedSheet_ != nullptr) wantedSheet_->ShowFormatted();
    }

private:
    std::optional<std::string_view> wanted_;
    Context context_;
    Resolver resolver_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<std::string> names_;
    Sheet* wantedSheet_ = nullptr;
};

// The most cells the repeats of an ODS's rows may add: as many as a sheet written out in
// kMostWorkbookBytes holds, at some 128 bytes a cell, so that a small file cannot fill memory.
constexpr std::size_t kMostRepeatedCells = kMostWorkbookBytes / 128;

// An ODS text cell's text as typed, at its first row and column, with how many columns it fills.
struct OdsText {
    std::size_t row;
    std::size_t column;
    std::size_t columns;
    std::string text;
};

// What the importer leaves out of an ODS's sheet, read again from its content.xml.
// The rows saved once for several equal ones (table:number-rows-repeated on a row with a value),
// which the importer gives once and then as empty rows: each first row, from 0, with how many rows
// it stands for. And the text cells' texts as typed: the importer drops the elements a paragraph
// keeps a leading or repeated space, a tab and a line break in, keeps only a cell's last paragraph,
// and lets a note's text stand for the cell's.
// The importer refuses a table inside a cell, so every row met within the sheet is one of its own.
class OdsSheetContent final : public orcus::sax_ns_handler {
public:
    explicit OdsSheetContent(std::optional<std::string_view> wanted) : wanted_(wanted) {}

    const std::vector<std::pair<std::size_t, std::size_t>>& RepeatedRows() const { return repeatedRows_; }
    const std::vector<OdsText>& Texts() const { return texts_; }

    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (Is(attribute.ns, kTable) && attribute.name == "name") name_ = attribute.value;
        if (Is(attribute.ns, kTable) &&
            (attribute.name == "number-rows-repeated" || attribute.name == "number-columns-repeated")) {
            std::from_chars(attribute.value.data(), attribute.value.data() + attribute.value.size(), repeats_);
        }
        if (Is(attribute.ns, kText) && attribute.name == "c") {
            std::from_chars(attribute.value.data(), attribute.value.data() + attribute.value.size(), repeats_);
        }
        if (Is(attribute.ns, kOffice) && attribute.name == "value-type") {
            valued_ = true;
            string_ = attribute.value == "string";
        }
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (cell_) {
            StartWithinCell(element);
        } else if (Is(element.ns, kTable) && element.name == "table") {
            kept_ = !seenKept_ && (wanted_ ? name_ == *wanted_ : sheets_ == 0);
            seenKept_ = seenKept_ || kept_;
            ++sheets_;
        } else if (kept_ && Is(element.ns, kTable) && element.name == "table-row") {
            rowRepeats_ = std::max<std::size_t>(repeats_, 1);
            rowValued_ = false;
            column_ = 0;
        } else if (kept_ && Is(element.ns, kTable) &&
                   (element.name == "table-cell" || element.name == "covered-table-cell")) {
            rowValued_ = rowValued_ || valued_;
            cell_ = true;
            cellColumns_ = std::max<std::size_t>(repeats_, 1);
            cellString_ = string_;
            depth_ = 0;
            lines_ = 0;
            text_.clear();
        }
        name_ = {};
        repeats_ = 1;
        valued_ = false;
        string_ = false;
    }
    void end_element(const orcus::sax_ns_parser_element& element) {
        if (cell_ && depth_ > 0) {
            --depth_;
            if (depth_ == 0) paragraph_ = false;
            if (skipped_ > depth_) skipped_ = 0;
            return;
        }
        if (!Is(element.ns, kTable)) return;
        if (cell_) {
            EndCell();
        } else if (element.name == "table") {
            kept_ = false;
        } else if (kept_ && element.name == "table-row") {
            if (rowValued_ && rowRepeats_ > 1) repeatedRows_.emplace_back(row_, rowRepeats_);
            row_ += std::min(rowRepeats_, static_cast<std::size_t>(kSheetSize.rows));
        }
    }
    void characters(std::string_view text, bool) {
        if (paragraph_ && skipped_ == 0) Add(text);
    }

private:
    static constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
    static constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
    static constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
    static bool Is(orcus::xmlns_id_t ns, std::string_view uri) { return ns != nullptr && ns == uri; }

    // A cell's own paragraphs are its lines; within them, spans and links carry text, and
    // anything else (a note, a frame) is not the cell's text.
    void StartWithinCell(const orcus::sax_ns_parser_element& element) {
        ++depth_;
        const bool text = Is(element.ns, kText);
        if (depth_ == 1) {
            paragraph_ = text && element.name == "p";
            if (paragraph_ && lines_++ > 0) Add(1, '\n');
        } else if (paragraph_ && skipped_ == 0) {
            if (text && element.name == "s") {
                Add(repeats_, ' ');
            } else if (text && element.name == "tab") {
                Add(1, '\t');
            } else if (text && element.name == "line-break") {
                Add(1, '\n');
            } else if (!(text && (element.name == "span" || element.name == "a"))) {
                skipped_ = depth_;
            }
        }
    }

    void EndCell() {
        cell_ = false;
        const std::size_t columns = cellColumns_;
        if (cellString_ && !text_.empty() && row_ < static_cast<std::size_t>(kSheetSize.rows)) {
            texts_.push_back({row_, column_, columns, std::move(text_)});
        }
        column_ += std::min(columns, static_cast<std::size_t>(kSheetSize.columns));
    }

    void Add(std::string_view more) {
        if (Fits(more.size())) text_ += more;
    }
    void Add(std::size_t count, char character) {
        if (Fits(count)) text_.append(count, character);
    }
    // The texts kept, each counted in every column it fills, stay within what a content.xml of
    // literal text could hold, however many spaces a few bytes of <text:s text:c="…"/> ask for.
    bool Fits(std::size_t more) {
        if (!cellString_) return false;
        const std::size_t columns = std::min(cellColumns_, kMostWorkbookColumns + 1);
        if (more > (kMostWorkbookPartBytes - textBytes_) / columns) {
            throw TableError{TableError::Kind::WorkbookTooLarge, {}};
        }
        textBytes_ += more * columns;
        return true;
    }

    std::optional<std::string_view> wanted_;
    std::string name_;
    std::size_t repeats_ = 1;
    bool valued_ = false;
    bool string_ = false;
    std::size_t sheets_ = 0;
    bool kept_ = false;
    bool seenKept_ = false;
    std::size_t row_ = 0;
    std::size_t rowRepeats_ = 1;
    bool rowValued_ = false;
    std::size_t column_ = 0;
    bool cell_ = false;
    std::size_t cellColumns_ = 1;
    bool cellString_ = false;
    std::size_t depth_ = 0;     // of the element open within the cell, 0 at the cell itself
    bool paragraph_ = false;    // within one of the cell's own paragraphs
    std::size_t skipped_ = 0;   // the depth of the element whose content is not text, 0 for none
    std::size_t lines_ = 0;
    std::string text_;
    std::size_t textBytes_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> repeatedRows_;
    std::vector<OdsText> texts_;
};

// Puts back into `rows` what the importer left out of an ODS: text cells' texts as typed, then the
// rows saved as repeats of the row before them.
void AddWhatTheImporterLeftOut(std::string_view bytes, std::optional<std::string_view> sheet,
                               std::vector<std::vector<std::string>>& rows) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    std::vector<unsigned char> content;
    if (!archive.read_file_entry("content.xml", content)) return;
    OdsSheetContent found(sheet);
    orcus::xmlns_repository namespaces;
    orcus::xmlns_context context = namespaces.create_context();
    orcus::sax_ns_parser<OdsSheetContent>(reinterpret_cast<const char*>(content.data()), content.size(), context,
                                          found)
        .parse();
    for (const auto& [row, column, columns, text] : found.Texts()) {
        const std::size_t end = column + columns;
        if (end > kMostWorkbookColumns) throw TableError{TableError::Kind::TooManyColumns, {}, row + 1};
        if (rows.size() <= row) rows.resize(row + 1);
        if (rows[row].size() < end) rows[row].resize(end);
        std::fill(rows[row].begin() + static_cast<std::ptrdiff_t>(column),
                  rows[row].begin() + static_cast<std::ptrdiff_t>(end), text);
    }
    std::size_t added = 0;
    std::size_t addedBytes = 0;  // a long text repeated fills memory as many cells would
    for (const auto& [first, count] : found.RepeatedRows()) {
        if (first >= rows.size()) continue;
        const std::size_t last = std::min(first + count, static_cast<std::size_t>(kSheetSize.rows));
        added += (last - first - 1) * std::max<std::size_t>(rows[first].size(), 1);
        std::size_t rowBytes = 0;
        for (const std::string& text : rows[first]) rowBytes += text.size();
        addedBytes += (last - first - 1) * rowBytes;
        if (added > kMostRepeatedCells || addedBytes > kMostWorkbookBytes) {
            throw TableError{TableError::Kind::WorkbookTooLarge, {}};
        }
        if (rows.size() < last) rows.resize(last);
        std::fill(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1, rows.begin() + static_cast<std::ptrdiff_t>(last),
                  rows[first]);
    }
}

// Puts an XLSX's inline strings, which the importer leaves out, into the importer's `rows`; where a
// row of strings is the wider, the importer's cells go into it instead, which needs no new room.
void AddInlineStrings(std::vector<std::vector<std::string>> strings, std::vector<std::vector<std::string>>& rows) {
    if (rows.size() < strings.size()) rows.resize(strings.size());
    for (std::size_t r = 0; r < strings.size(); ++r) {
        std::vector<std::string>& into = rows[r].size() < strings[r].size() ? strings[r] : rows[r];
        std::vector<std::string>& from = rows[r].size() < strings[r].size() ? rows[r] : strings[r];
        for (std::size_t c = 0; c < from.size(); ++c) {
            if (!from[c].empty()) into[c] = std::move(from[c]);
        }
        if (&into != &rows[r]) rows[r] = std::move(into);
    }
}

// The whole file, read as a stream so that a pipe reads as well as a file does.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::filesystem::filesystem_error("cannot open", file, std::error_code(errno, std::generic_category()));
    }
    std::string bytes;
    std::array<char, 1 << 16> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMostWorkbookBytes) throw TableError{TableError::Kind::WorkbookTooLarge, {}};
    }
    if (in.bad()) {
        throw std::filesystem::filesystem_error("cannot read", file, std::error_code(errno, std::generic_category()));
    }
    return bytes;
}

std::string SheetList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "\"" : ", \"") + name + '"';
    return list;
}

}  // namespace

std::vector<std::vector<std::string>> ReadWorkbook(const std::filesystem::path& file,
                                                   std::optional<std::string_view> sheet, char decimalSeparator) {
    return ReadWorkbookBytes(ReadBytes(file), sheet, decimalSeparator);
}

std::vector<std::vector<std::string>> ReadWorkbookBytes(std::string_view bytes, std::optional<std::string_view> sheet,
                                                        char decimalSeparator) {
    const WorkbookKind kind = CheckWorkbookArchive(bytes);
    // The second reading of the sheet, for its inline strings, runs beside the importer's.
    std::future<std::vector<std::vector<std::string>>> inlineStrings;
    if (kind == WorkbookKind::Xlsx) inlineStrings = std::async(std::launch::async, ReadInlineStrings, bytes, sheet);
    Factory factory(sheet, decimalSeparator);
    try {
        if (kind == WorkbookKind::Xlsx) {
            orcus::orcus_xlsx(&factory).read_stream(bytes);
        } else {
            orcus::orcus_ods(&factory).read_stream(bytes);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw TableError{TableError::Kind::DamagedWorkbook, e.what()};
    }
    if (factory.Names().empty()) throw TableError{TableError::Kind::NoSheet, {}};
    if (factory.Wanted() == nullptr) throw TableError{TableError::Kind::MissingSheet, SheetList(factory.Names())};
    auto rows = factory.Wanted()->TakeRows();
    try {
        if (kind == WorkbookKind::Ods) {
            AddWhatTheImporterLeftOut(bytes, sheet, rows);
        } else {
            AddInlineStrings(inlineStrings.get(), rows);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const TableError&) {
        throw;
    } catch (const std::exception& e) {
        throw TableError{TableError::Kind::DamagedWorkbook, e.what()};
    }
    return rows;
}

}  // namespace table
