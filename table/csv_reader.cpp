#include "table/csv_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "calc/cp1251.h"
#include "calc/utf16.h"
#include "table/table_error.h"

namespace table {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The first bytes of files that are no text, with the name a message gives them.
struct Signature {
    std::string_view bytes;
    std::string_view name;
};
constexpr std::array<Signature, 7> kSignatures = {{
    {"\x89PNG\r\n\x1A\n", "PNG"},
    {"GIF8", "GIF"},
    {"\xFF\xD8\xFF", "JPEG"},
    {"%PDF-", "PDF"},
    {"PK\x03\x04", "ZIP"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "OLE"},
    {"\x7F" "ELF", "ELF"},
}};
constexpr std::size_t kLongestSignature = 8;
constexpr std::ptrdiff_t kLongestUtf8Sequence = 4;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether `bytes` are UTF-8 throughout, but for a sequence cut short by their end when more is to come.
bool IsUtf8(std::string_view bytes, bool complete) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length =
            lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k == bytes.size()) {
                return !complete;
            }
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            // The second byte also rules out overlong forms, surrogates and code points above U+10FFFF.
            const bool fits = k != 1 || ((lead != 0xE0 || next >= 0xA0) && (lead != 0xED || next < 0xA0) &&
                                         (lead != 0xF0 || next >= 0x90) && (lead != 0xF4 || next < 0x90));
            if (!IsContinuation(next) || !fits) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

ReadBytes ReadingFrom(std::string_view text) {
    return [text](char* into, std::size_t most) mutable {
        const std::size_t count = text.copy(into, most);
        text.remove_prefix(count);
        return count;
    };
}

CsvReader::CsvReader(ReadBytes read) : read_(std::move(read)) {}

bool CsvReader::Fill() {
    if (pos_ == text_.size()) {
        text_.clear();
        pos_ = 0;
    }
    while (!ended_) {
        const std::size_t had = raw_.size();
        raw_.resize(had + kBlockBytes);
        raw_.resize(had + read_(raw_.data() + had, kBlockBytes));
        ended_ = raw_.size() == had;
        if (!started_ && !ended_ && raw_.size() < kLongestSignature) {
            continue;  // a mark or a signature may still be cut short
        }
        if (!started_) {
            StartDecoding();
        }
        const std::size_t before = text_.size();
        Decode();
        if (text_.size() > before) {
            return true;
        }
    }
    return false;
}

void CsvReader::StartDecoding() {
    started_ = true;
    for (const Signature& signature : kSignatures) {
        if (raw_.starts_with(signature.bytes)) {
            throw TableError{TableError::Kind::NotText, std::string(signature.name)};
        }
    }
    const auto markIs = [&](std::string_view mark, Decoding decoding, TextEncoding encoding) {
        if (!raw_.starts_with(mark)) {
            return false;
        }
        raw_.erase(0, mark.size());
        decoding_ = decoding;
        format_.encoding = encoding;
        return true;
    };
    markIs(kUtf8Mark, Decoding::Bytes, TextEncoding::Utf8WithMark) ||
        markIs(kUtf16LeMark, Decoding::Utf16Le, TextEncoding::Utf16LeWithMark) ||
        markIs(kUtf16BeMark, Decoding::Utf16Be, TextEncoding::Utf16BeWithMark);
}

void CsvReader::Decode() {
    if (decoding_ == Decoding::Undecided) {
        const auto firstBeyondAscii = std::find_if(raw_.begin(), raw_.end(), [](char c) { return (c & 0x80) != 0; });
        // A sequence that the block cuts short is no evidence yet: the ASCII before it goes on alone.
        if (firstBeyondAscii != raw_.end() && !ended_ && raw_.end() - firstBeyondAscii < kLongestUtf8Sequence) {
            text_.append(raw_.begin(), firstBeyondAscii);
            raw_.erase(raw_.begin(), firstBeyondAscii);
            return;
        }
        if (firstBeyondAscii != raw_.end()) {
            const auto from = static_cast<std::size_t>(firstBeyondAscii - raw_.begin());
            const bool utf8 = IsUtf8(std::string_view(raw_).substr(from), ended_);
            decoding_ = utf8 ? Decoding::Bytes : Decoding::Windows1251;
            format_.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1251;
        }
    }
    if (decoding_ == Decoding::Undecided || decoding_ == Decoding::Bytes) {
        text_ += raw_;
        raw_.clear();
    } else if (decoding_ == Decoding::Windows1251) {
        text_ += calc::Cp1251ToUtf8(raw_);
        raw_.clear();
    } else {
        const bool littleEndian = decoding_ == Decoding::Utf16Le;
        std::u16string units;
        units.reserve(raw_.size() / 2);
        for (std::size_t i = 0; i + 1 < raw_.size(); i += 2) {
            const auto first = static_cast<unsigned char>(raw_[i]);
            const auto second = static_cast<unsigned char>(raw_[i + 1]);
            units += static_cast<char16_t>(littleEndian ? (second << 8 | first) : (first << 8 | second));
        }
        std::size_t used = units.size() * 2;
        // Half a pair waits for its other half in the next block.
        if (!ended_ && !units.empty() && IsHighSurrogate(units.back())) {
            units.pop_back();
            used -= 2;
        }
        text_ += calc::Utf8FromUtf16(units);
        raw_.erase(0, used);
        if (ended_ && !raw_.empty()) {
            text_ += "\xEF\xBF\xBD";  // an odd byte at the end is no character
            raw_.clear();
        }
    }
}

void CsvReader::ReadAheadForEncoding() {
    while (decoding_ == Decoding::Undecided && text_.size() - pos_ < kMostBytesAheadForEncoding && Fill()) {
    }
}

void CsvReader::TakeEncodingFrom(ReadBytes again) {
    CsvReader ahead(std::move(again));
    try {
        do {
            ahead.pos_ = ahead.text_.size();  // what is read ahead is not kept
        } while (ahead.decoding_ == Decoding::Undecided && ahead.Fill());
    } catch (const TableError&) {
        return;
    }
    // ASCII to the end is read as it is, which UTF-8 is.
    decoding_ = ahead.decoding_ == Decoding::Undecided ? Decoding::Bytes : ahead.decoding_;
    format_.encoding = ahead.format_.encoding;
}

std::optional<char> CsvReader::Peek() {
    if (pos_ == text_.size() && !Fill()) {
        return std::nullopt;
    }
    return text_[pos_];
}

std::optional<char> CsvReader::Next() {
    const auto c = Peek();
    if (c) {
        ++pos_;
    }
    return c;
}

void CsvReader::FindDelimiter() {
    std::array<std::size_t, 3> counts{};  // tab, ';', ','
    bool quoted = false;
    bool blank = true;  // blank lines before the first record are no first line
    for (std::size_t i = pos_;; ++i) {
        if (i == text_.size()) {
            if (i - pos_ > kMostRecordBytes) {
                throw TableError{TableError::Kind::RecordTooLong, {}, line_};
            }
            const std::size_t offset = i - pos_;
            if (!Fill()) {
                break;
            }
            i = pos_ + offset;
        }
        const char c = text_[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (!blank) {
                break;
            }
            continue;
        }
        blank = false;
        if (!quoted) {
            counts[0] += c == '\t';
            counts[1] += c == ';';
            counts[2] += c == ',';
        }
    }
    constexpr std::array<char, 3> kDelimiters = {'\t', ';', ','};
    const auto most = std::max_element(counts.begin(), counts.end());  // the first of equals: the order above
    if (*most > 0) {
        format_.delimiter = kDelimiters[static_cast<std::size_t>(most - counts.begin())];
    }
}

std::optional<std::vector<std::string>> CsvReader::NextRecord() {
    if (firstRecord_) {
        ReadAheadForEncoding();
        FindDelimiter();
    }
    const char delimiter = format_.delimiter;
    for (;;) {
        std::vector<std::string> record(1);
        bool everyCellQuoted = true;
        std::size_t bytes = 0;
        const std::size_t startLine = line_;
        bool atCellStart = true;
        bool ended = false;
        for (;;) {
            const auto c = Next();
            if (!c) {
                ended = true;
                break;
            }
            if (*c == '\0') {
                throw TableError{TableError::Kind::NotText, {}, line_};
            }
            if (++bytes > kMostRecordBytes) {
                throw TableError{TableError::Kind::RecordTooLong, {}, startLine};
            }
            if (*c == '"' && atCellStart) {
                const std::size_t openedAt = line_;
                for (;;) {
                    const auto q = Next();
                    if (!q) {
                        throw TableError{TableError::Kind::QuoteNeverClosed, {}, openedAt};
                    }
                    if (*q == '\0') {
                        throw TableError{TableError::Kind::NotText, {}, line_};
                    }
                    if (++bytes > kMostRecordBytes) {
                        throw TableError{TableError::Kind::RecordTooLong, {}, startLine};
                    }
                    if (*q == '"') {
                        if (Peek() != '"') {
                            break;
                        }
                        ++pos_;
                    } else if (*q == '\n' || (*q == '\r' && Peek() != '\n')) {
                        ++line_;
                    }
                    record.back() += *q;
                }
                atCellStart = false;
                continue;
            }
            if (atCellStart) {
                everyCellQuoted = false;
            }
            atCellStart = false;
            if (*c == delimiter) {
                if (record.size() == kMostColumns) {
                    throw TableError{TableError::Kind::TooManyColumns, {}, startLine};
                }
                record.emplace_back();
                atCellStart = true;
            } else if (*c == '\n' || *c == '\r') {
                const bool crlf = *c == '\r' && Peek() == '\n';
                if (crlf) {
                    ++pos_;
                }
                if (firstRecord_) {
                    format_.lineEnd = crlf ? "\r\n" : std::string(1, *c);
                }
                ++line_;
                break;
            } else {
                record.back() += *c;
            }
        }
        // An unquoted empty cell alone is a blank line, or the end of the input.
        if (record.size() == 1 && record[0].empty() && (bytes == 0 || !everyCellQuoted)) {
            if (ended) {
                if (firstRecord_) {
                    throw TableError{TableError::Kind::Empty, {}, 0};
                }
                return std::nullopt;
            }
            continue;
        }
        if (firstRecord_) {
            format_.quoteEveryField = everyCellQuoted;
            firstRecord_ = false;
        }
        return record;
    }
}

}  // namespace table
