#pragma once

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace cli {

// A file descriptor as the buffer of a std::istream of UTF-8 text, read as the bytes come: a line
// typed at a terminal is read at once. A byte-order mark at the start names the encoding: UTF-8 (the
// mark is dropped), UTF-16 little- or big-endian, as Windows PowerShell writes files (decoded to
// UTF-8, a lone surrogate becoming U+FFFD); without one the bytes are taken as they are. Unlike
// std::cin, it tells a read error (a directory, a closed descriptor) from the end of the input.
class InputReader final : public std::streambuf {
public:
    // Whether a byte-order mark is read as above, or the bytes are handed on as stored, mark and all,
    // for a reader that tells the encoding itself.
    enum class Marks { Decode, Keep };

    explicit InputReader(int descriptor, Marks marks = Marks::Decode)
        : descriptor_(descriptor), encoding_(marks == Marks::Keep ? Encoding::Bytes : Encoding::Undecided) {}

    // The system's reason (an errno value) for the read error that ended the input, or 0.
    int Error() const { return error_; }

    // The next `count` characters, fewer where the input ends sooner, read ahead and still to be
    // read: what the input is can be told from its first bytes, whatever a pipe delivers at a time.
    std::string_view Ahead(std::size_t count);

protected:
    int_type underflow() override;

private:
    enum class Encoding { Undecided, Bytes, Utf16LittleEndian, Utf16BigEndian };

    // Appends the next bytes to raw_; false at the end of the input or on a read error.
    bool ReadMore();
    // Settles the encoding once raw_ holds enough bytes to tell a byte-order mark; false if it cannot
    // tell yet.
    bool DecideEncoding(bool atEnd);
    // Moves what raw_ holds of whole text into text_.
    void Decode(bool atEnd);

    int descriptor_;
    int error_ = 0;
    Encoding encoding_;
    std::string raw_;                       // bytes read and not yet decoded
    std::string text_;                      // UTF-8 handed to the stream
    std::optional<char16_t> highSurrogate_;  // the first half of a pair whose second is still to come
};

}  // namespace cli
