#pragma once

#include <windows.h>
#undef MessageBox  // the application's own operation keeps its name; the system's is MessageBoxW

#include <exception>
#include <string>
#include <string_view>

// The application object: its title, the message loop, the standard message box and the default
// report of an error that escapes an event handler.
class TApplication {
public:
    // The title, "ООО НПП \"Велмора\"": the main window's caption and the fault report's caption.
    std::wstring Title;

    // Shows the standard message box modal to the whole application: every enabled top-level window
    // of the thread is disabled while it is shown, and the window that was active is active again
    // afterwards. Returns the identifier of the button that closed it, 0 when it could not be shown.
    int MessageBox(std::wstring_view text, std::wstring_view caption, UINT flags);

    // The default fault report for any error that escapes an event handler: cancels a mouse
    // capture, drops EAbort, and shows calc::FaultReportOf's text under the title with the stop
    // icon; an error that is no std::exception has no message to show.
    void HandleException(std::exception_ptr error);

    // Dispatches messages, Tab and Shift+Tab moving between the main window's fields, until the
    // main window is gone. Returns the exit code: 0.
    int Run(HWND mainWindow);

    // One message of the loop: keyboard navigation of the main window first, then the message's
    // own window. Tab with Ctrl or Alt held is no navigation.
    void ProcessMessage(HWND mainWindow, MSG& message);
};

extern TApplication Application;
