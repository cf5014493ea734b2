#include "platform/sdl/x11_session.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat::sdl {

namespace {

Display* DisplayOf(SDL_Window* window, Window* xwindow = nullptr) {
    if (!window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    if (xwindow) *xwindow = info.info.x11.window;
    return info.info.x11.display;
}

bool IsX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

[[noreturn]] int OnConnectionLost(Display*) {
    // Only what is safe here: no allocation, no exit handlers, nothing that talks to X.
    static const char line[] = "Furlonga: the connection to the display was lost; the game ends\n";
    ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    _exit(1);
}

[[noreturn]] int OnRequestRefused(Display*, XErrorEvent* error) {
    // As Xlib's own handler, the game ends, but without the exit handlers: they would draw
    // into a window the server no longer has (one destroyed from outside, say).
    char line[128];
    const int n = std::snprintf(line, sizeof line,
                                "Furlonga: the display refused a request of the game (X error %d, request %d); the game ends\n",
                                int(error->error_code), int(error->request_code));
    ssize_t written = write(STDERR_FILENO, line, size_t(std::clamp(n, 0, int(sizeof line) - 1)));
    (void)written;
    _exit(1);
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The 32-bit items of a property of that type (at most `most`), or none.
std::vector<unsigned long> Property(Display* display, Window owner, Atom property, Atom type, long most) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, owner, property, 0, most, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        actual == type && format == 32 && data) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The window a property of `owner` names, or None.
Window WindowProperty(Display* display, Window owner, Atom property) {
    const std::vector<unsigned long> items = Property(display, owner, property, XA_WINDOW, 1);
    return items.empty() ? None : items[0];
}

}  // namespace

void EndProcessOnRefusedRequest() { XSetErrorHandler(OnRequestRefused); }

void EndProcessOnDisplayLoss() {
    if (IsX11()) XSetIOErrorHandler(OnConnectionLost);
}

bool WindowManagerDoesFullScreen(SDL_Window* window) {
    Display* display = DisplayOf(window);
    if (!display) return true;  // not X: the video driver's full screen is real
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullScreen == None) return false;
    // A manager that has gone leaves its check window's id behind; a live one names its own
    // check window on that window too. Asking a window that is gone is an error, which must
    // not reach the default handler (it ends the process).
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const Window wm = WindowProperty(display, root, check);
    const bool live = wm != None && WindowProperty(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!live) return false;
    const std::vector<unsigned long> atoms = Property(display, root, supported, XA_ATOM, 4096);
    return std::find(atoms.begin(), atoms.end(), fullScreen) != atoms.end();
}

void AskFullScreenBeforeMapping(SDL_Window* window, const SDL_Rect& bounds) {
    Window xwindow = None;
    Display* display = DisplayOf(window, &xwindow);
    if (!display) return;
    XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    XFlush(display);
}

bool ServerWindowSize(SDL_Window* window, int& width, int& height) {
    Window xwindow = None;
    Display* display = DisplayOf(window, &xwindow);
    if (!display) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, xwindow, &a)) return false;
    width = a.width;
    height = a.height;
    return true;
}

}  // namespace plat::sdl
