#include "cli/finish_output.h"

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"

namespace cli {

int FinishOutput(std::FILE* out, std::FILE* err, int status) {
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out) != 0 || std::fclose(out) != 0) {
        std::fprintf(err, "deltaq: cannot write to standard output: %s\n",
                     errno != 0 ? std::strerror(errno) : "write error");
        return kExitOutput;
    }
    return status;
}

}  // namespace cli
