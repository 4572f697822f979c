// deltaq between hostile neighbours: inputs that cannot be read, readers that leave, outputs that
// were never there. Each row is a shell command line around $DELTAQ, so that the descriptors are set
// up exactly as a user's shell sets them up.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace cli {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::string ContentsOf(std::FILE* file) {
    std::rewind(file);
    std::string contents;
    char chunk[4096];
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        contents.append(chunk, read);
    }
    return contents;
}

struct Finished {
    std::string out;
    std::string err;
    int status;
};

// Runs `commandLine` under bash with DELTAQ naming the built program, LC_ALL=C.UTF-8, the worked
// example as a batch line in CASE and as the arguments of its changed composition in CHANGED; its
// standard output and error are captured.
Finished RunShell(const std::string& commandLine) {
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    const std::string command =
        "env -i LC_ALL=C.UTF-8 PATH=/usr/bin:/bin DELTAQ='" DELTAQ_EXECUTABLE
        "' CASE='-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72' CHANGED='NewN2Edit=1,5 NewCO2Edit=2 NewRoEdit=0,72'"
        " /bin/bash -c '" +
        commandLine + "' >/dev/fd/" + std::to_string(fileno(out.get())) + " 2>/dev/fd/" +
        std::to_string(fileno(err.get()));
    const int waitStatus = std::system(command.c_str());
    return {ContentsOf(out.get()), ContentsOf(err.get()), WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1};
}

// A command line with what it must write to standard output and error, and its exit status.
struct ShellCase {
    const char* what;
    std::string commandLine;  // single quotes are not allowed: the line is quoted whole
    std::string out;
    std::string err;
    int status;
};

void ExpectEach(std::span<const ShellCase> cases) {
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Finished finished = RunShell(c.commandLine);
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.status, c.status);
    }
}

TEST(CliHostileIo, EveryFailureIsReportedWithItsOwnStatusAndNothingIsLost) {
    const ShellCase kCases[] = {
        {"a batch from a directory", "\"$DELTAQ\" --batch --sep , < /", "",
         "deltaq: cannot read standard input: Is a directory\n", 74},
        {"a batch from a closed standard input", "\"$DELTAQ\" --batch --sep , <&-", "",
         "deltaq: cannot read standard input: Bad file descriptor\n", 74},
        // The timeout turns a batch that never notices the reader has gone into a failure, not a hang.
        {"a batch whose reader leaves after the first line",
         "yes -- \"$CASE\" | timeout 60 \"$DELTAQ\" --batch --sep , | head -n 1; exit ${PIPESTATUS[1]}",
         "ok;0,0894;-30;500\n", "deltaq: cannot write to standard output: Broken pipe\n", 74},
        // A reader waits for each answer before it writes the next case: every line is passed on at once.
        {"a coprocess that waits for the answer to its case",
         "coproc D { \"$DELTAQ\" --batch --sep ,; }; echo \"$CASE\" >&${D[1]}; read -t 60 -r answer <&${D[0]}; "
         "echo \"$answer\"",
         "ok;0,0894;-30;500\n", "", 0},
        {"a batch on four threads whose reader leaves after the first line",
         "yes -- \"$CASE\" | timeout 60 \"$DELTAQ\" --batch --jobs 4 --sep , | head -n 1; exit ${PIPESTATUS[1]}",
         "ok;0,0894;-30;500\n", "deltaq: cannot write to standard output: Broken pipe\n", 74},
        // Each answer must come while the threads wait for the next case, not once a window is full.
        {"a coprocess that waits for each answer from four threads",
         "coproc D { \"$DELTAQ\" --batch --jobs 4 --sep ,; }; for k in 1 2 3; do echo \"$CASE\" >&${D[1]}; "
         "read -t 60 -r answer <&${D[0]} && echo \"$k $answer\"; done",
         "1 ok;0,0894;-30;500\n2 ok;0,0894;-30;500\n3 ok;0,0894;-30;500\n", "", 0},
        {"a scanning batch whose reader leaves after the first line",
         "yes -- \"$CASE\" | timeout 60 \"$DELTAQ\" --batch --sep , --scan 300 | head -n 1; exit ${PIPESTATUS[1]}",
         "ok;0,0894;-30;500;0,0894;-30;500;0;0\n", "deltaq: cannot write to standard output: Broken pipe\n", 74},
// The sanitizer's and an emulator's own reservations of memory exceed any such limit.
#if !defined(__SANITIZE_ADDRESS__) && !defined(DELTAQ_UNDER_EMULATOR)
        {"a grid larger than the memory allowed", "ulimit -v 200000; \"$DELTAQ\" --sep , --scan 4001 $CHANGED",
         "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n", "deltaq: out of memory\n", 71},
        // The case that runs out of memory on its thread ends the batch after the lines before it.
        {"a batch on four threads whose grid is larger than the memory allowed",
         "printf \"%s\\n\" \"${CASE%;*};\" \"$CASE\" \"${CASE%;*};\" | (ulimit -v 200000; \"$DELTAQ\" --batch --jobs 4 --sep , --scan 4001)",
         "error;line 1: Введите данные для расчета!;;;;;\n", "deltaq: out of memory\n", 71},
#endif
        {"UTF-16 without its byte-order mark", "printf \"%s\\n\\0\" \"$CASE\" | \"$DELTAQ\" --batch --sep ,",
         "ok;0,0894;-30;500\n",
         "deltaq: cannot read standard input: line 2 holds a NUL byte, as UTF-16 text without a byte-order mark "
         "does; save it with the mark, or as UTF-8\n",
         74},
        {"a batch of endless zeros", "\"$DELTAQ\" --batch < /dev/zero", "",
         "deltaq: cannot read standard input: line 1 holds a NUL byte, as UTF-16 text without a byte-order mark "
         "does; save it with the mark, or as UTF-8\n",
         74},
        // Standard error goes through a pipe, which the limit does not reach.
        {"results into a file beyond the file-size limit",
         "f=$(mktemp); (ulimit -f 0; exec \"$DELTAQ\" --sep , $CHANGED >\"$f\") 2>&1 | cat >&2; s=${PIPESTATUS[0]}; "
         "rm -f \"$f\"; exit $s",
         "",
         "deltaq: cannot write to standard output: File too large\n", 74},
        {"an input error with standard output closed", "\"$DELTAQ\" >&-", "", "Введите данные для расчета!\n", 1},
        {"results with standard output closed", "\"$DELTAQ\" NewN2Edit=1,5 NewCO2Edit=2 NewRoEdit=0,72 >&-", "",
         "deltaq: cannot write to standard output: Bad file descriptor\n", 74},
    };
    ExpectEach(kCases);
}

// Tables that are too large, never end a quote or cannot be written: each is refused early, in
// bounded memory, and an existing --output file keeps what it held.
TEST(CliHostileIo, HostileTablesAreRefusedInBoundedMemoryLeavingTheOutputFileAsItWas) {
// The sanitizer's and an emulator's own reservations of memory exceed any such limit.
#if !defined(__SANITIZE_ADDRESS__) && !defined(DELTAQ_UNDER_EMULATOR)
    const std::string limit = "ulimit -v 200000; ";
#else
    const std::string limit;
#endif
    const std::string tooLong = " is longer than 1048576 bytes\n";
    const ShellCase kCases[] = {
        {"a CSV of 1 GB whose quote never closes, from a pipe",
         limit + R"({ printf "N2;Дата\n1;\""; head -c 1073741824 /dev/zero | tr "\0" x; } | "$DELTAQ" --table -)", "",
         "deltaq: table on standard input: the record at line 2" + tooLong, 74},
        {"a line of 100 MB", limit + R"(head -c 104857600 /dev/zero | tr "\0" 7 | "$DELTAQ" --table -)", "",
         "deltaq: table on standard input: the record at line 1" + tooLong, 74},
        {"a table into a file",
         R"(f=$(mktemp); printf "NewN2;NewCO2;NewRo\n1,5;2;0,72\n" | "$DELTAQ" --sep , --table - --output "$f"; )"
         R"(s=$?; cat "$f"; rm -f "$f"; exit $s)",
         "NewN2;NewCO2;NewRo;ΔQ, %;t, °C;p, кПа;Сообщение\n1,5;2;0,72;0,0894;-30;500;\n", "", 0},
        {"a table refused half-way leaves the output file as it was",
         R"(f=$(mktemp); echo old >"$f"; printf "N2;Дата\n1;май\n2;\"июнь\n" | "$DELTAQ" --table - --output "$f"; )"
         R"(s=$?; cat "$f"; rm -f "$f"; exit $s)",
         "old\n", "deltaq: table on standard input: the quote opened at line 3 is never closed\n", 74},
        {"an output file in a folder that is not there",
         R"(printf "NewN2\n1\n" | "$DELTAQ" --table - --output /nonexistent/r.csv)", "",
         "deltaq: cannot write the table to '/nonexistent/r.csv': No such file or directory\n", 73},
        {"a table that is a folder", R"("$DELTAQ" --table /)", "",
         "deltaq: table '/': cannot be read: Is a directory\n", 74},
        {"a table that is not there", R"("$DELTAQ" --table /nonexistent.csv)", "",
         "deltaq: table '/nonexistent.csv': cannot be read: No such file or directory\n", 74},
        {"rows already written stay when the table turns out broken",
         R"(printf "NewN2;NewCO2;NewRo\n1,5;2;0,72\n\"\n" | "$DELTAQ" --sep , --table -)",
         "NewN2;NewCO2;NewRo;ΔQ, %;t, °C;p, кПа;Сообщение\n1,5;2;0,72;0,0894;-30;500;\n",
         "deltaq: table on standard input: the quote opened at line 3 is never closed\n", 74},
    };
    ExpectEach(kCases);
}

}  // namespace
}  // namespace cli
