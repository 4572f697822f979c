#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv_format.h"

namespace table {

// The longest record read, in bytes of UTF-8, and the most cells of one: more is a TableError, so
// that memory stays bounded whatever the input holds.
inline constexpr std::size_t kMostRecordBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMostColumns = 1024;
// How far a reader reads ahead of its first record, keeping what it reads, to find the first byte
// beyond ASCII that tells the encoding: a table is written in one encoding from its first row on.
inline constexpr std::size_t kMostBytesAheadForEncoding = std::size_t{4} << 20;

// Where a CsvReader takes its bytes: fills `into` with up to `most` of the next bytes and gives how
// many, 0 only at the end of the input. A function rather than a std::istream, which would bring the
// C++ library's stream and locale machinery into the page's core.
using ReadBytes = std::function<std::size_t(char* into, std::size_t most)>;

// The bytes of `text` as a ReadBytes; `text` must outlive the reader.
ReadBytes ReadingFrom(std::string_view text);

// Reads a CSV record by record as the bytes come, holding one record and one block of input at a time,
// and before the first record as much as it reads ahead for the encoding. The encoding is taken from
// the byte-order mark, else UTF-8 when the bytes from the first one beyond ASCII are valid UTF-8, else
// Windows-1251; the delimiter is the one of ';', ',' and tab that the first line holds most of outside
// quotes (';' for none, and on a tie tab before ';' before ','). Quoting as RFC 4180 has it: a cell
// that starts with '"' runs to the next lone '"', taking delimiters, line ends and doubled quotes (""
// for one) as text; what follows that quote up to the delimiter is kept too, as spreadsheets keep it.
// Records end in "\r\n", "\n" or a lone "\r"; a blank line is no record. Throws TableError for a file
// that is empty or not text (the first bytes of an image or an archive, a NUL byte), a record beyond
// the bounds above, and a quote never closed.
class CsvReader {
public:
    explicit CsvReader(ReadBytes read);

    // The next record's cells in UTF-8, or none at the end of the input.
    std::optional<std::vector<std::string>> NextRecord();

    // Takes the encoding from `again`, the same bytes once more from where this reader starts (a
    // regular file, which can be read twice), read a block at a time up to the first byte beyond
    // ASCII however far it comes. Called before the first record; what `again` cannot tell (bytes
    // that are no text) is left to this reader's own reading.
    void TakeEncodingFrom(ReadBytes again);

    // How the file was saved; known once the first record has been read, the encoding included
    // unless kMostBytesAheadForEncoding bytes of ASCII come first and no TakeEncodingFrom told it.
    const CsvFormat& Format() const { return format_; }

private:
    enum class Decoding { Undecided, Bytes, Windows1251, Utf16Le, Utf16Be };

    // Reads and decodes the next block into text_; false once the input has ended.
    bool Fill();
    void StartDecoding();
    void Decode();
    // Reads on, keeping what it reads, until the encoding is known, the input ends or
    // kMostBytesAheadForEncoding bytes wait to be parsed.
    void ReadAheadForEncoding();
    // Makes text_ hold the first line whole (up to its end outside quotes), then picks the delimiter.
    void FindDelimiter();
    // The next character of text_, reading on where it has run out; none at the end.
    std::optional<char> Next();
    std::optional<char> Peek();

    ReadBytes read_;
    std::string raw_;   // bytes read and not yet decoded
    std::string text_;  // UTF-8 not yet parsed, from pos_
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool started_ = false;
    Decoding decoding_ = Decoding::Undecided;
    std::size_t line_ = 1;
    bool firstRecord_ = true;
    CsvFormat format_;
};

}  // namespace table
