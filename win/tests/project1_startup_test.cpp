// Project1.exe itself, started by the test: what it takes from the system at its start.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/fields.h"
#include "calc/tests/regional_decimal_symbol.h"
#include "form/control_table.h"
#include "project1_process.h"

namespace {

// An edit field of the running program's window, by the name of its control.
HWND FieldOf(HWND window, std::string_view name) {
    for (const form::ControlRow& row : form::ControlTable()) {
        if (calc::SameFieldName(row.name, name) && row.tabOrder >= 0) {
            return GetDlgItem(window, row.tabOrder + 1);  // the window numbers its fields in tab order from 1
        }
    }
    return nullptr;
}

std::wstring TextOf(HWND field) {
    wchar_t text[64] = {};
    SendMessageW(field, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    return text;
}

// The calculate button pressed as a screen reader presses it: its default action, found by name
// among the elements of the window's client area, from this other process.
HRESULT PressCalcBtn(HWND window) {
    IAccessible* client = nullptr;
    HRESULT result = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&client));
    if (FAILED(result)) {
        return result;
    }
    LONG count = 0;
    client->get_accChildCount(&count);
    result = E_FAIL;
    for (LONG id = 1; id <= count && result == E_FAIL; ++id) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        BSTR name = nullptr;
        if (client->get_accName(child, &name) == S_OK && std::wstring_view(name) == L"Расчет погрешности") {
            result = client->accDoDefaultAction(child);
        }
        SysFreeString(name);
    }
    client->Release();
    return result;
}

// The decimal symbol of the user's regional settings as the program finds it at its start: the
// worked example's result written with it.
TEST(Project1, TheResultTakesTheRegionalSeparatorOfTheStart) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct Row {
        const wchar_t* symbol;
        const wchar_t* result;
    };
    for (const Row& row : {Row{L".", L"0.0894"}, Row{L",", L"0,0894"}}) {
        SCOPED_TRACE(testing::Message() << "decimal symbol " << static_cast<char>(row.symbol[0]));
        const calc::test::RegionalDecimalSymbol symbol(row.symbol);
        Project1Process project1(DELTAQ_PROJECT1_EXE);
        ASSERT_NE(project1.Window(), nullptr);
        for (const auto& [field, text] :
             {std::pair{"NewN2Edit", L"1,5"}, {"NewCO2Edit", L"2"}, {"NewRoEdit", L"0,72"}}) {
            SendMessageW(FieldOf(project1.Window(), field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        }
        ASSERT_EQ(PressCalcBtn(project1.Window()), S_OK);
        const HWND result = FieldOf(project1.Window(), "DeltaQEdit");
        for (int wait = 0; wait < 100 && TextOf(result).empty(); ++wait) {
            Sleep(50);
        }
        EXPECT_EQ(TextOf(result), row.result);
        EXPECT_EQ(project1.Close(), 0);
    }
    CoUninitialize();
}

}  // namespace
