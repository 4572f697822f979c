#pragma once

#include <cstdio>
#include <string>
#include <vector>

// deltaq's command line and standard streams. Arguments are UTF-8; output is UTF-8 text whose lines
// end in "\n" on every platform, so that the same case gives the same bytes on Linux and Windows.
namespace cli {

// The arguments after the program's name. On Windows they come from the wide command line, so that
// every character survives whatever the console's code page is.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

// Opens the file named by a UTF-8 path for writing in binary, as std::fopen does; on Windows through
// the wide path, so that any character of the name survives.
std::FILE* OpenForWriting(const std::string& path);

// Standard output and standard error for one run. A pipe or a file gets the bytes as written, in
// large blocks; a terminal gets whole lines as they come. A Windows console gets the text as UTF-16
// through the console itself, when the run ends.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Hands the output over and returns `status`, or the output-error status, with a message on
    // standard error, when the results never reached their reader.
    int Finish(int status);

    std::FILE* Out() const { return out_; }
    std::FILE* Err() const { return err_; }

private:
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace cli
