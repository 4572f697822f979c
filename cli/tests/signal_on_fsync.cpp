// Loaded into deltaq with LD_PRELOAD: the signal numbered by DELTAQ_SIGNAL_ON_FSYNC arrives as a file
// is forced onto the disk, which is while the map is being saved.
#include <csignal>
#include <cstdlib>

#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int descriptor) {
    if (const char* signal = std::getenv("DELTAQ_SIGNAL_ON_FSYNC")) {
        std::raise(std::atoi(signal));
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}
