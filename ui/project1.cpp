// The program body: what needs no display, then the decimal separator, then the application with
// its title and main window, running until the window is closed.
#include <optional>

#include <QtGlobal>

#include "calc/decimal_separator.h"
#include "form/main_window.h"
#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/toolkit_start_guard.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
    if (const auto status = ExitBeforeDisplay(argc, argv)) {
        return *status;
    }
    // The window is drawn without OpenGL, so the toolkit need not load its OpenGL integration at
    // start-up, unless the user has chosen one.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    calc::RefreshDecimalSeparator();
    std::optional<TApplication> application;
    {
        // The toolkit's own abort, where no display can be reached, becomes one line and a status.
        const ToolkitStartGuard guard(ToolkitFailureLine(argc, argv), kExitNoDisplay);
        application.emplace(argc, argv);
    }
    application->SetTitle(QString::fromUtf8(form::kCaption));
    application->CreateForm<TMainForm>();
    return application->Run();
}
