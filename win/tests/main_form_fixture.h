#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/unit1.h"

namespace calc::test {
struct CommandCase;
}

// A message box as it was shown, read while it was up; the watcher then pressed its OK button.
struct ShownBox {
    std::wstring text;
    std::wstring caption;
    bool stopIcon;
    int buttons;               // push buttons on the box
    bool mainWindowEnabled;    // whether the main window took input while the box was up
};

// A fresh main window for every test, shown and active, with "," as the decimal separator. Every
// message box of the thread is recorded and closed with OK, so that no test waits for a user.
class MainFormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Edit(const char* name) const;
    std::wstring TextOf(const char* name) const;
    void SetText(const char* name, const wchar_t* text) const;
    // Types a case's texts where they differ from the window's.
    void Enter(const calc::test::CommandCase& c) const;
    // The worked example's changed composition, with the window's default texts otherwise.
    void EnterChangedComposition() const;

    POINT ButtonCentre() const;
    void Press(POINT at) const;
    void Move(POINT to) const;
    void Release(POINT at) const;
    void Click() const;

    // Delivers the messages waiting in the thread's queue, painting included.
    static void Pump();

    std::unique_ptr<TMainForm> form;
    static std::vector<ShownBox> boxes;

private:
    static LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD);
    HHOOK hook_ = nullptr;
};
