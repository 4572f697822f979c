#include "cli/finish_output.h"

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"
#include "cli/messages.h"

namespace cli {

void ReportFailedOutput(std::FILE* err, int reason) {
    const char* const why = reason != 0 ? std::strerror(reason) : _("write error");
    std::fprintf(err, "deltaq: %s\n", Formatted(_("cannot write to standard output: %s"), why).c_str());
}

int FinishOutput(std::FILE* out, std::FILE* err, int status) {
    errno = 0;
    const bool flushed = std::fflush(out) == 0 && std::ferror(out) == 0;
    const int flushError = errno;
    errno = 0;
    // A descriptor that was never open loses nothing when nothing was written to it: the flush would
    // have failed otherwise, and the run's own outcome is what happened.
    const bool closed = std::fclose(out) == 0 || (flushed && errno == EBADF);
    const int closeError = errno;
    if (status == kExitIoError) {
        return status;
    }
    if (!flushed || !closed) {
        ReportFailedOutput(err, !flushed ? flushError : closeError);
        return kExitIoError;
    }
    return status;
}

}  // namespace cli
