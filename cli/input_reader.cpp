/*
 * Feeds a std::istream with UTF-8 text read from a file descriptor. underflow and Ahead run the
 * same cycle: ReadMore appends a block to raw_, DecideEncoding looks for a mark at its start, and
 * Decode moves the whole characters into text_. The stream reads straight out of text_, so whoever
 * refills it must call setg afterwards. What a block leaves unfinished waits in raw_ or
 * highSurrogate_ for the next round.
 */
#include "cli/input_reader.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "calc/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

InputReader::int_type InputReader::underflow() {
    text_.clear();
    // A block can yield no text, such as the first byte of a mark or half a UTF-16 unit. Returning
    // then would look like the end of the input, so the loop goes on.
    while (text_.empty()) {
        const bool atEnd = !ReadMore();
        if (DecideEncoding(atEnd)) {
            Decode(atEnd);
        }
        if (atEnd && text_.empty()) {
            return traits_type::eof();
        }
    }
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
}

std::string_view InputReader::Ahead(std::size_t count) {
    // The unread characters are copied out first, because the loop reuses text_ for each decoded
    // block.
    std::string ahead(gptr(), egptr());
    for (bool atEnd = false; ahead.size() < count && !atEnd;) {
        atEnd = !ReadMore();
        if (DecideEncoding(atEnd)) {
            text_.clear();
            Decode(atEnd);
            ahead += text_;
        }
    }
    text_ = std::move(ahead);
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return std::string_view(text_).substr(0, count);
}

bool InputReader::ReadMore() {
    if (error_ != 0) {
        return false;
    }
    std::array<char, 1 << 16> block;
    long count = 0;
    do {
        count = ::read(descriptor_, block.data(), block.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        // A read error is kept and stops later reads; at a plain end error_ stays 0, so a later
        // call reads again.
        error_ = count < 0 ? errno : 0;
        return false;
    }
    raw_.append(block.data(), static_cast<std::size_t>(count));
    return true;
}

bool InputReader::DecideEncoding(bool atEnd) {
    if (encoding_ != Encoding::Undecided) {
        return true;
    }
    // A start that may still grow into a mark waits for more bytes.
    for (const std::string_view mark : {kUtf8Mark, kUtf16LittleEndianMark, kUtf16BigEndianMark}) {
        // A lone EF waits for the next block, but at the end of the input it is taken as an
        // ordinary byte.
        if (!atEnd && raw_.size() < mark.size() && mark.starts_with(raw_)) {
            return false;
        }
    }
    encoding_ = Encoding::Bytes;
    if (raw_.starts_with(kUtf8Mark)) {
        raw_.erase(0, kUtf8Mark.size());
    } else if (raw_.starts_with(kUtf16LittleEndianMark)) {
        encoding_ = Encoding::Utf16LittleEndian;
        raw_.erase(0, kUtf16LittleEndianMark.size());
    } else if (raw_.starts_with(kUtf16BigEndianMark)) {
        encoding_ = Encoding::Utf16BigEndian;
        raw_.erase(0, kUtf16BigEndianMark.size());
    }
    return true;
}

void InputReader::Decode(bool atEnd) {
    if (encoding_ == Encoding::Bytes) {
        // Both callers clear text_ beforehand, so the swap loses nothing and saves a copy.
        text_.swap(raw_);
        raw_.clear();
        return;
    }
    const bool littleEndian = encoding_ == Encoding::Utf16LittleEndian;
    std::size_t i = 0;
    for (; i + 1 < raw_.size(); i += 2) {
        const auto first = static_cast<unsigned char>(raw_[i]);
        const auto second = static_cast<unsigned char>(raw_[i + 1]);
        const char32_t unit = littleEndian ? (second << 8 | first) : (first << 8 | second);
        if (highSurrogate_ && IsLowSurrogate(unit)) {
            // The units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            calc::AppendUtf8(text_, 0x10000 + ((*highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_.reset();
            continue;
        }
        if (highSurrogate_) {
            calc::AppendUtf8(text_, calc::kReplacementCharacter);
            highSurrogate_.reset();
        }
        if (IsHighSurrogate(unit)) {
            highSurrogate_ = static_cast<char16_t>(unit);
        } else {
            calc::AppendUtf8(text_, IsLowSurrogate(unit) ? calc::kReplacementCharacter : unit);
        }
    }
    // An odd last byte stays as the first half of the next unit.
    raw_.erase(0, i);
    // What the end leaves unfinished, half a pair or half a unit, is no character.
    if (atEnd && (highSurrogate_ || !raw_.empty())) {
        calc::AppendUtf8(text_, calc::kReplacementCharacter);
        highSurrogate_.reset();
        raw_.clear();
    }
}

}  // namespace cli
