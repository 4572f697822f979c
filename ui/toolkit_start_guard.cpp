#include "ui/toolkit_start_guard.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace {

// A message as the toolkit gave it, with copies of its context's texts.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// The guard's state: the toolkit's handler is a plain function, and one guard lives at a time.
std::mutex heldMutex;  // a platform may report from a thread of its own while it starts
std::vector<HeldMessage> held;
std::string failureLine;
int failureStatus = EXIT_FAILURE;
QtMessageHandler previous = nullptr;

std::string Copy(const char* text) {
    return text != nullptr ? text : "";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(failureLine.c_str(), stderr);
        std::fflush(nullptr);
        std::_Exit(failureStatus);  // the toolkit is half started: nothing of it may run its clean-up
    }
    const std::scoped_lock lock(heldMutex);
    held.push_back({type, Copy(context.file), context.line, Copy(context.function), Copy(context.category), text});
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard(std::string line, int status) {
    failureLine = std::move(line);
    failureStatus = status;
    previous = qInstallMessageHandler(Hold);
}

ToolkitStartGuard::~ToolkitStartGuard() {
    qInstallMessageHandler(previous);
    const std::scoped_lock lock(heldMutex);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}
