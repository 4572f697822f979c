// Project1: the calculator's program body on Windows.
#include <windows.h>

#include <objbase.h>

#include "calc/decimal_separator.h"
#include "form/main_window.h"
#include "win/application.h"
#include "win/unit1.h"
#include "win/wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // The window's thread is a COM apartment: assistive technology reaches the window's objects so.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    calc::RefreshDecimalSeparator();
    Application.Title = win::WideFromUtf8(form::kCaption);
    TMainForm mainForm;
    mainForm.Show(showCommand);
    return Application.Run(mainForm.Handle());
}
