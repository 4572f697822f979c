// Writes, or reads back, a workbook of 100 000 rows of 15 columns as deltaq's table output has
// them, and prints the seconds it took and the process's peak memory. Figures only, never judged.
// Usage: workbook_bench write FILE | workbook_bench read FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "table/workbook_reader.h"
#include "table/workbook_writer.h"

namespace {

constexpr std::size_t kRows = 100000;

// A monthly table's columns: the meter, ten compositions and ranges, then ΔQ, t, p and the message.
std::vector<std::vector<table::WorkbookCell>> Table() {
    std::vector<std::vector<table::WorkbookCell>> rows;
    rows.reserve(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        std::vector<table::WorkbookCell> row;
        row.push_back({"Счётчик " + std::to_string(r), {}, {}});
        for (int c = 0; c < 10; ++c) row.push_back({std::to_string(c) + ',' + std::to_string(r % 100), {}, {}});
        const double deltaQ = static_cast<double>(r % 1000) / 997.0 - 0.5;
        row.push_back({{}, deltaQ, "0.0000"});
        row.push_back({"-" + std::to_string(r % 40), {}, {}});
        row.push_back({std::to_string(100 + r % 500), {}, {}});
        row.push_back({{}, {}, {}});
        rows.push_back(std::move(row));
    }
    return rows;
}

// The processor time and peak memory so far: on a machine shared with other work, the processor
// time is the steadier figure.
struct Usage {
    double cpuSeconds;
    double peakMegabytes;
};

Usage UsageSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: workbook_bench write|read FILE\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    // The table is the caller's before it writes: its making is not timed.
    const auto rows = mode == "write" ? Table() : std::vector<std::vector<table::WorkbookCell>>{};
    const Usage before = UsageSoFar();
    const auto start = std::chrono::steady_clock::now();
    std::size_t cells = 0;
    if (mode == "write") {
        const auto writer = table::StartWorkbook();
        for (const auto& row : rows) writer->AddRow(row);
        std::ofstream(argv[2], std::ios::binary) << writer->Finish();
        cells = rows.size() * rows.front().size();
    } else {
        for (const auto& row : table::ReadWorkbook(argv[2], std::nullopt, ',')) cells += row.size();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const Usage usage = UsageSoFar();
    std::printf("workbook %-5s %zu cells: %.2f s (processor %.2f s), peak %.0f MB\n", argv[1], cells, seconds.count(),
                usage.cpuSeconds - before.cpuSeconds, usage.peakMegabytes);
}
