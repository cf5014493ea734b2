#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

namespace xtest {

namespace {

long NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return long(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A window may be destroyed between the listing and the questions about it (the game makes and
// drops windows of its own while starting); Xlib's default handler would end the test process
// for that, so a failed request just counts as "not this window".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A shown top-level window whose title (_NET_WM_NAME) begins with `title`; None when none.
Window FindShownWindow(Display* x, const std::string& title) {
    XSetErrorHandler(IgnoreXError);
    const Atom name = XInternAtom(x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], name, 0, 256, False, utf8, &type, &format, &n, &after, &data) ==
                Success &&
            data && std::string(reinterpret_cast<char*>(data), n).rfind(title, 0) == 0)
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

bool WaitForShownWindow(const std::string& display, const std::string& title, pid_t owner, int ms) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const long end = NowMs() + ms;
    bool shown = false;
    auto running = [owner] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(owner), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    };
    while (!shown && NowMs() < end && running()) {
        shown = FindShownWindow(x, title) != None;
        if (!shown) usleep(50000);
    }
    XCloseDisplay(x);
    return shown;
}

bool SendCloseRequest(const std::string& display, const std::string& title) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Window w = FindShownWindow(x, title);
    if (w != None) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, w, False, NoEventMask, &e);
    }
    XCloseDisplay(x);
    return w != None;
}

bool DestroyShownWindow(const std::string& display, const std::string& title) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Window w = FindShownWindow(x, title);
    if (w != None) XDestroyWindow(x, w);
    XSync(x, False);
    XCloseDisplay(x);
    return w != None;
}

}  // namespace xtest
