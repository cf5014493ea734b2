// The public calls of the platform layer: the message queue and window procedure, and
// forwarding to the installed backend.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/backend.h"

namespace plat {

// A window handle is just the address of the one object below; the member carries no information.
struct OsWindow {
    int unused = 0;
};

namespace {
OsWindow g_mainWindow;
}

// Built on the first call and shared by the whole platform layer. Every call returns the same
// object, so a reference to it stays valid while other functions change its contents.
PlatformState& State() {
    static PlatformState state;
    return state;
}

// Throws when no backend is installed, so calls that reach it need InstallBackend first. Most
// window calls test the handle before they come here.
Backend& CurrentBackend() {
    auto& s = State();
    if (!s.backend) throw std::logic_error("platform: no backend installed");
    return *s.backend;
}

// The queue, key state, window, input method and caret belonged to the previous backend and are
// reset with it. The old window's procedure gets no Destroy message.
void InstallBackend(std::unique_ptr<Backend> backend) {
    auto& s = State();
    s.backend = std::move(backend);
    s.queue.clear();
    s.input.Reset();
    s.proc = nullptr;
    s.windowAlive = false;
    s.ime = InputMethod{};
    s.caret = Caret{};
}

// Null while no window lives, which makes IsWindow reject old handles. A later window has the same
// address, so a handle kept from an earlier one matches again.
WindowHandle MainWindow() { return State().windowAlive ? &g_mainWindow : nullptr; }

namespace {
// Atomic, so one thread may store the status while another reads it.
std::atomic<int> g_forcedEndStatus{0};
}  // namespace

void SetForcedEndStatus(int status) { g_forcedEndStatus.store(status); }
int ForcedEndStatus() { return g_forcedEndStatus.load(); }

// Tests for a backend itself, so it answers false before one is installed instead of throwing.
bool IsHeadless() { return State().backend && State().backend->headless(); }

bool GetDisplayInfo(DisplayInfo& out) {
    out = DisplayInfo{};
    return CurrentBackend().Display(out);
}

void GetWorkArea(int& right, int& bottom) { CurrentBackend().WorkArea(right, bottom); }

// One window can live at a time; a second request, or one without a procedure, returns null.
WindowHandle CreateMainWindow(std::string_view titleSjis, WindowProc proc) {
    auto& s = State();
    if (s.windowAlive || !proc) return nullptr;
    if (!CurrentBackend().CreateWindow(Cp932ToUtf8(titleSjis))) return nullptr;
    // The procedure and the alive flag are set before Create is delivered, so the handler can
    // already use the handle in other calls. Its result is ignored.
    s.proc = proc;
    s.windowAlive = true;
    proc(&g_mainWindow, msg::Create, 0, 0);
    return &g_mainWindow;
}

void DestroyWindow(WindowHandle window) {
    auto& s = State();
    if (!window || window != MainWindow()) return;
    WindowProc proc = s.proc;
    // Destroy is delivered while the window still counts as alive, so the handler can still query
    // it or send it messages.
    proc(window, msg::Destroy, 0, 0);
    // The procedure may have ended the process; otherwise the window goes now.
    if (s.windowAlive) {
        s.backend->DestroyWindow();
        s.windowAlive = false;
        s.proc = nullptr;
        s.ime = InputMethod{};
        s.caret = Caret{};
        // Messages for a window that no longer exists are never delivered.
        s.queue.clear();
    }
}

bool IsWindow(WindowHandle window) { return window && window == MainWindow(); }

// In this group a handle that is not the live window does nothing; the queries answer false or
// zeros.
void ShowWindow(WindowHandle window, int command) {
    if (IsWindow(window)) CurrentBackend().Show(command);
}
bool IsWindowShown(WindowHandle window) { return IsWindow(window) && CurrentBackend().Shown(); }
bool IsMinimized(WindowHandle window) { return IsWindow(window) && CurrentBackend().Minimized(); }
void SetWindowTitle(WindowHandle window, std::string_view titleSjis) {
    if (IsWindow(window)) CurrentBackend().SetTitle(Cp932ToUtf8(titleSjis));
}
void RaiseWindow(WindowHandle window) {
    if (IsWindow(window)) CurrentBackend().Raise();
}
bool SetFullScreen(WindowHandle window, bool on) { return IsWindow(window) && CurrentBackend().SetFullScreen(on); }
bool IsFullScreen(WindowHandle window) { return IsWindow(window) && CurrentBackend().FullScreen(); }
void SetClientSize(WindowHandle window, int width, int height) {
    if (IsWindow(window)) CurrentBackend().SetClientSize(width, height);
}
void GetClientSize(WindowHandle window, int& width, int& height) {
    width = height = 0;
    if (IsWindow(window)) CurrentBackend().ClientSize(width, height);
}
void GetWindowPosition(WindowHandle window, int& x, int& y) {
    x = y = 0;
    if (IsWindow(window)) CurrentBackend().Position(x, y);
}
void MoveWindow(WindowHandle window, int x, int y) {
    if (IsWindow(window)) CurrentBackend().Move(x, y);
}

// The same x and y serve as position in the picture and in the window. A negative x is cut off the
// width: x -10 with width 100 becomes x 0 with width 90.
void Present(WindowHandle window, const PixelView& picture, int x, int y, int width, int height) {
    if (!IsWindow(window) || !picture.top) return;
    // Only what lies inside both the picture and the window is copied.
    int clientWidth = 0, clientHeight = 0;
    CurrentBackend().ClientSize(clientWidth, clientHeight);
    if (x < 0) { width += x; x = 0; }
    if (y < 0) { height += y; y = 0; }
    // The limit is what remains right of x. With a picture 640 wide, a client area of 800 and x
    // 600, a width of 100 shrinks to 40.
    width = std::min(width, std::min(picture.width, clientWidth) - x);
    height = std::min(height, std::min(picture.height, clientHeight) - y);
    if (width <= 0 || height <= 0) return;
    CurrentBackend().Present(picture, x, y, width, height);
}

// Takes the oldest message of one kind and leaves the others queued in their order. The backend is
// pumped once, and only when the queue has no such message.
bool PeekMessageOf(Message& out, uint32_t message) {
    auto& s = State();
    // Not a pump of a caller's data work: a hook is shown whatever stands now.
    s.dataOnly = false;
    ++s.peeks;
    // Set even when nothing is found, so a MarkDataOnlySince after this peek cannot set
    // `dataOnly`.
    s.lastPeekTook = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) CurrentBackend().Pump(false);
        auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const Message& m) { return m.message == message; });
        if (it == s.queue.end()) continue;
        out = *it;
        s.queue.erase(it);
        return true;
    }
    return false;
}

bool PeekMessage(Message& out) {
    auto& s = State();
    Backend& backend = CurrentBackend();
    if (s.queue.empty()) backend.Pump(false);
    // Pump(true) is reached only if Pump(false) brought nothing, so messages already at hand are
    // returned without it.
    if (s.queue.empty()) backend.Pump(true);
    // Cleared after pumping, so a wake time from WakeAt is still in place during the pumps and
    // does not carry over to the next call.
    s.wakeSet = false;
    s.dataOnly = false;
    ++s.peeks;
    s.lastPeekTook = !s.queue.empty();
    if (s.queue.empty()) return false;
    out = s.queue.front();
    s.queue.pop_front();
    return true;
}

uint64_t PumpMark() { return State().peeks; }

// Holds only if no peek has happened since the mark and the last one came back empty. A mark of 7
// fails once another peek has raised the count to 8.
void MarkDataOnlySince(uint64_t mark) {
    auto& s = State();
    s.dataOnly = mark == s.peeks && !s.lastPeekTook;
}

void WakeAt(uint32_t tick) {
    // Ticks are compared by signed difference so that the order survives the counter's wrap:
    // against a wake at 0xFFFFFFF0, tick 5 is 21 later and does not replace it.
    auto& s = State();
    // Two waits before one pump: the earlier one wins.
    if (!s.wakeSet || static_cast<int32_t>(tick - s.wakeAt) < 0) s.wakeAt = tick;
    s.wakeSet = true;
}

// Makes characters only for Back, Tab, Return, Escape and Ctrl with a letter; other typed text
// arrives as Char messages from the input translator. Ctrl+C gives 0x43 - 0x40 = 3.
void TranslateMessage(const Message& m) {
    if (m.message != msg::KeyDown) return;
    auto& s = State();
    int key = static_cast<int>(m.wParam & 0xFF);
    // KeyState sets the top bit of a signed 16-bit value for a held key, so negative means down.
    bool ctrl = s.input.KeyState(vk::Control) < 0;
    bool alt = s.input.KeyState(vk::Menu) < 0;
    int ch = 0;
    if (key == vk::Back || key == vk::Tab || key == vk::Return || key == vk::Escape) {
        ch = key;
    } else if (ctrl && !alt && key >= 'A' && key <= 'Z') {
        ch = key - 0x40;
    }
    // Put at the front so the character follows its own key-down, ahead of keys already waiting.
    if (ch) s.queue.push_front(Message{m.window, msg::Char, static_cast<uint64_t>(ch), m.lParam, m.time});
}

// Alt+F4 closes after the procedure has seen the key, and a repeat of the held key does not close
// again. If the procedure destroyed the window meanwhile, the second send finds no window and does
// nothing. The result returned is that of the original message.
int64_t DispatchMessage(const Message& m) {
    const int64_t result = SendMessage(m.window, m.message, m.wParam, m.lParam);
    if (m.message == msg::SysKeyDown && (m.wParam & 0xFF) == vk::F4 && (m.lParam & kKeyFlagAltDown) &&
        !(m.lParam & kKeyFlagWasDown))
        SendMessage(m.window, msg::Close, 0, 0);
    return result;
}

// Calls the procedure directly, ahead of anything queued. A result of 0 may also mean there was no
// window.
int64_t SendMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    auto& s = State();
    if (!IsWindow(window) || !s.proc) return 0;
    return s.proc(window, message, wParam, lParam);
}

void PostMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    if (!IsWindow(window)) return;
    State().queue.push_back(Message{window, message, wParam, lParam, CurrentBackend().Ticks()});
}

void DiscardMessages() { State().queue.clear(); }

// Only Ctrl+V without Alt or Shift is taken. The paste command is sent before this returns, and a
// held key pastes on each repeat, since the was-down flag is not tested.
bool TranslateAccelerator(WindowHandle window, const Message& m) {
    if (!IsWindow(window)) return false;
    if (m.message != msg::KeyDown && m.message != msg::SysKeyDown) return false;
    auto& s = State();
    if ((m.wParam & 0xFF) != 'V') return false;
    if (s.input.KeyState(vk::Control) >= 0 || s.input.KeyState(vk::Menu) < 0 || s.input.KeyState(vk::Shift) < 0)
        return false;
    SendMessage(window, msg::Command, (1ull << 16) | kCommandPaste, 0);
    return true;
}

uint32_t RegisterWindowMessage(std::string_view name) {
    static std::map<std::string, uint32_t, std::less<>> ids;
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Ids follow the order of registration: the first name gets 0xC000, the second 0xC001. The
    // size is read before the insertion, and nothing is ever removed, so an id stays with its name
    // for the life of the process.
    uint32_t id = 0xC000u + static_cast<uint32_t>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

uint32_t GetTickCount() { return CurrentBackend().Ticks(); }
void Sleep(uint32_t ms) { CurrentBackend().Sleep(ms); }
int16_t GetAsyncKeyState(int virtualKey) { return State().input.KeyState(virtualKey); }

void GetCursorClientPos(WindowHandle window, int& x, int& y) {
    auto& in = State().input;
    // Outside the window the position is -1, -1 and not the last one seen.
    if (!IsWindow(window) || !in.pointerInside()) {
        x = y = -1;
        return;
    }
    x = in.x();
    y = in.y();
}

int ShowMessageBox(WindowHandle, std::string_view textSjis, std::string_view captionSjis, uint32_t style) {
    // A box must say whose it is.
    const std::string caption = captionSjis.empty() ? std::string("Furlonga") : Cp932ToUtf8(captionSjis);
    return CurrentBackend().MessageBox(Cp932ToUtf8(textSjis), caption, style);
}

bool GetClipboardTextSjis(std::string& textSjis) {
    std::string utf8;
    // Emptied first, so a failed read leaves no old text with the caller.
    textSjis.clear();
    if (!CurrentBackend().ClipboardUtf8(utf8)) return false;
    textSjis = Utf8ToCp932Dropping(utf8);
    return true;
}
bool SetClipboardTextSjis(std::string_view textSjis) {
    return CurrentBackend().SetClipboardUtf8(Cp932ToUtf8(textSjis));
}

// ---- Input method and caret --------------------------------------------------------------

namespace {
// The system's candidate windows go just under the caret's line.
void PlaceTextInputRect() {
    const InputMethod& ime = State().ime;
    if (ime.compositionPointSet) CurrentBackend().TextInputRect(ime.compositionX, ime.compositionY, 1, ime.fontHeight);
}
}  // namespace

bool HasInputMethod(WindowHandle window) { return IsWindow(window); }

void SetInputMethodOpen(WindowHandle window, bool open) {
    // An unchanged state returns early, so the backend hears only of real changes and a repeated
    // close costs nothing.
    if (!IsWindow(window) || State().ime.open() == open) return;
    State().ime.SetOpen(open);
    CurrentBackend().TextInput(open);
    // A point set while closed was stored but not passed on, so it is sent now.
    if (open) PlaceTextInputRect();
}

bool IsInputMethodOpen(WindowHandle window) { return IsWindow(window) && State().ime.open(); }

void GetInputMethodModes(WindowHandle window, uint32_t& conversion, uint32_t& sentence) {
    conversion = sentence = 0;
    if (!IsWindow(window)) return;
    conversion = State().ime.conversion;
    sentence = State().ime.sentence;
}

void SetInputMethodModes(WindowHandle window, uint32_t conversion, uint32_t sentence) {
    if (!IsWindow(window)) return;
    // Pending letters are shaped when shown or committed, so new modes also change how a
    // composition in progress looks.
    State().ime.conversion = conversion;
    State().ime.sentence = sentence;
}

void SetCompositionPoint(WindowHandle window, int x, int y) {
    if (!IsWindow(window)) return;
    InputMethod& ime = State().ime;
    ime.compositionPointSet = true;
    ime.compositionX = x;
    ime.compositionY = y;
    if (ime.open()) PlaceTextInputRect();
}

void HideCompositionWindow(WindowHandle window) {
    // Only the drawing stops: the composition goes on and its coordinates are kept, until
    // SetCompositionPoint shows it again.
    if (IsWindow(window)) State().ime.compositionPointSet = false;
}

void SetCompositionFont(WindowHandle window, std::string_view faceSjis, int height, int width) {
    // A height or width of zero or less rejects the whole call, and the previous font stays.
    if (!IsWindow(window) || height <= 0 || width <= 0) return;
    InputMethod& ime = State().ime;
    ime.fontSjis.assign(faceSjis);
    ime.fontHeight = height;
    ime.fontWidth = width;
}

// Replaces any earlier caret. The new one is at 0, 0 and hidden until ShowCaret; a negative size
// becomes 0, which never shows.
void CreateCaret(WindowHandle window, int width, int height) {
    if (!IsWindow(window)) return;
    Caret& c = State().caret;
    c = Caret{};
    c.exists = true;
    c.width = std::max(0, width);
    c.height = std::max(0, height);
    c.since = CurrentBackend().Ticks();
}

void SetCaretPos(int x, int y) {
    Caret& c = State().caret;
    if (!c.exists) return;
    c.x = x;
    c.y = y;
    c.since = CurrentBackend().Ticks();  // a moved caret shows at once
}

void ShowCaret(WindowHandle window) {
    Caret& c = State().caret;
    // A caret already shown returns here, so repeated calls do not restart its blink. Calls are
    // not counted: one HideCaret undoes any number of them.
    if (!IsWindow(window) || !c.exists || c.shown) return;
    c.shown = true;
    c.since = CurrentBackend().Ticks();
}

void HideCaret(WindowHandle window) {
    if (IsWindow(window)) State().caret.shown = false;
}

void DestroyCaret() { State().caret = Caret{}; }

namespace {
std::string& ProgramDirectoryStorage() {
    static std::string dir = [] {
        char buf[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the returned length. An
        // executable at /opt/game/run gives /opt/game.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string(".");
        std::string path(buf, static_cast<size_t>(n));
        auto slash = path.rfind('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    }();
    return dir;
}
}  // namespace

const std::string& ProgramDirectory() { return ProgramDirectoryStorage(); }
// Replaces the stored string itself, so references returned earlier by ProgramDirectory show the
// new folder.
void SetProgramDirectory(std::string directory) { ProgramDirectoryStorage() = std::move(directory); }

void ExitProcess(int code) {
    CurrentBackend().Exit(code);
    std::abort();  // a backend's Exit never comes back
}

}  // namespace plat
