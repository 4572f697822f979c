// Start-up as a user feels it under Wine: each program started RUNS times, alternating, timed from
// its start to its first top-level window shown, and ended by closing that window. Two rounds first
// go unmeasured, so that every program meets warm file and font caches. Prints the medians and
// their ratios to the last program given, the baseline.
// startup_watch RUNS PROGRAM... BASELINE
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK TakeShownWindowOf(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window)) {
        search.window = window;
        return FALSE;
    }
    return TRUE;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from the start to the window shown; negative when no window came within 30 s.
double TimeToWindow(std::wstring program) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    LARGE_INTEGER shown;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    Search search{process.dwProcessId, nullptr};
    for (;;) {
        EnumWindows(&TakeShownWindowOf, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&shown);
        if (search.window != nullptr || Seconds(start, shown) > 30) {
            break;
        }
        Sleep(1);
    }
    if (search.window != nullptr) {
        Sleep(300);  // the first paint finishes before the program is ended
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return search.window != nullptr ? Seconds(start, shown) * 1e3 : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fputs("usage: startup_watch RUNS PROGRAM... BASELINE\n", stderr);
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    for (int round = -1; round <= runs; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const double milliseconds = TimeToWindow(programs[i]);
            if (milliseconds < 0) {
                std::fprintf(stderr, "no window from %ls\n", programs[i].c_str());
                return 1;
            }
            if (round >= 1) {
                times[i].push_back(milliseconds);
            }
        }
    }
    const double baseline = Median(times.back());
    std::printf("Start-up under Wine to the window shown, %d runs each, medians:\n", runs);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double median = Median(times[i]);
        std::printf("  %-60ls %7.1f ms  %.2fx the baseline\n", programs[i].c_str(), median, median / baseline);
    }
    return 0;
}
