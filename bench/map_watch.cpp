// Starts a program and reports, as "MILLISECONDS PEAK_KIB", the time from its exec to the first
// top-level window mapped on the display and its peak resident memory, then ends it.
// Usage: map_watch PROGRAM [ARGS...]   (DISPLAY must name a display without other clients mapping)
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutMilliseconds = 20000;
constexpr int kSettleMilliseconds = 300;  // lets the first paint finish before the program is ended

double Milliseconds(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 + static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6;
}

// Waits for a MapNotify of a child of the root; false on a timeout.
bool WaitForMap(Display* display, timespec& mappedAt, const timespec& start) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                clock_gettime(CLOCK_MONOTONIC, &mappedAt);
                return true;
            }
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const int left = kTimeoutMilliseconds - static_cast<int>(Milliseconds(start, now));
        if (left <= 0) {
            return false;
        }
        pollfd descriptor{fd, POLLIN, 0};
        poll(&descriptor, 1, left);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: map_watch PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("map_watch: cannot open the display\n", stderr);
        return 2;
    }
    // Subscribed before the program exists, so no map can be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror("map_watch: exec");
        _exit(127);
    }
    timespec mappedAt{};
    const bool mapped = WaitForMap(display, mappedAt, start);
    if (mapped) {
        const timespec settle{0, kSettleMilliseconds * 1000000L};
        nanosleep(&settle, nullptr);
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);
    if (!mapped) {
        std::fputs("map_watch: no window was mapped\n", stderr);
        return 1;
    }
    std::printf("%.2f %ld\n", Milliseconds(start, mappedAt), usage.ru_maxrss);
    return 0;
}
