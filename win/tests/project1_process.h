#pragma once

#include <windows.h>

#include <string>

// Project1.exe started as a user starts it, with its main window awaited, and closed as the close
// box closes it. A process still running when the object goes is ended.
class Project1Process {
public:
    explicit Project1Process(std::wstring program);  // separators "/" or "\"
    ~Project1Process();
    Project1Process(const Project1Process&) = delete;
    Project1Process& operator=(const Project1Process&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }

    // The process's main window once shown, waited for up to 30 s; null when it did not come.
    HWND Window() const { return window_; }

    // Closes the window as its close box does and waits for the process to end: its exit code, or
    // -1 when it did not end.
    long Close();

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};
