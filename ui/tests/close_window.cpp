// Asks the top-level window whose title contains the given text to close, as a window manager's
// close box does: a WM_DELETE_WINDOW message; or with --destroy destroys the window outright, as a
// tool such as xdotool's windowclose does. Exits 0 once done, 1 when no such window appeared within
// ten seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

std::string TitleOf(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &remaining, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

bool RequestClose(Display* display, const std::string& needle, bool destroy) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    bool sent = false;
    for (unsigned int i = 0; i < count && !sent; ++i) {
        if (TitleOf(display, children[i]).find(needle) == std::string::npos) {
            continue;
        }
        sent = true;
        if (destroy) {
            XDestroyWindow(display, children[i]);
            XFlush(display);
            continue;
        }
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = children[i];
        message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &message);
        XFlush(display);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return sent;
}

}  // namespace

int main(int argc, char** argv) {
    const bool destroy = argc == 3 && std::string(argv[1]) == "--destroy";
    if (argc != 2 && !destroy) {
        std::fprintf(stderr, "usage: close_window [--destroy] TITLE-PART\n");
        return 2;
    }
    const std::string needle = argv[argc - 1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: no display\n");
        return 2;
    }
    bool sent = false;
    for (int attempt = 0; attempt < 100 && !sent; ++attempt) {
        sent = RequestClose(display, needle, destroy);
        if (!sent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
