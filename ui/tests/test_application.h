#pragma once

#include <QTest>

#include "calc/decimal_separator.h"
#include "form/main_window.h"
#include "ui/application.h"

// The program's application object that the test main below creates.
inline TApplication& TheApplication() {
    return *qobject_cast<TApplication*>(QCoreApplication::instance());
}

// A Qt Test main that runs the test object under the program's own application object, with ","
// as the decimal separator.
#define DELTAQ_QTEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv) {                                   \
        calc::SetLocaleDecimalSeparator(',');                           \
        TApplication application(argc, argv);                           \
        application.SetTitle(QString::fromUtf8(form::kCaption));       \
        TestObject test;                                                \
        return QTest::qExec(&test, argc, argv);                         \
    }
