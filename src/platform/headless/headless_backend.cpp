#include "platform/headless/headless.h"

#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/cursor.h"
#include "platform/instance_lock.h"
#include "platform/png_writer.h"

namespace plat::headless {

struct Script::Step {
    uint32_t at = 0;
    RawInput input;
};

Script::Script() = default;
Script::~Script() = default;
Script::Script(const Script&) = default;
// By a copy and a swap: the vector's own copy assignment, instantiated for a step holding a
// string, costs far more to compile than the copy that is made anyway.
Script& Script::operator=(const Script& other) {
    Script copy(other);
    at_ = copy.at_;
    steps_.swap(copy.steps_);
    return *this;
}

namespace {

using Kind = RawInput::Kind;

// An entry of the queue: a step of a script the backend keeps (HeadlessBackend::scripts_), so that
// keeping the queue in order moves plain bytes.
struct Scheduled {
    uint32_t at;
    uint64_t order;
    uint32_t script;
    uint32_t step;
    // The script's first press of its button: it starts a run of quick presses of its own.
    bool startsRun = false;
};

// The front buffer of the backend replaced last. A test process installs a backend for each of
// its tests, and a window-sized buffer made afresh is faulted in page by page (slow under the
// sanitizers); the next backend takes this one's memory and clears it as a new one would be.
// Never destroyed: the last backend may go after the static objects.
std::vector<uint16_t>& SpareFront() {
    static std::vector<uint16_t>* spare = new std::vector<uint16_t>();
    return *spare;
}

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const Config& c) : config_(c), now_(c.startTime), lastInput_(c.startTime) {
        front_.swap(SpareFront());
        front_.clear();
    }
    ~HeadlessBackend() override { SpareFront().swap(front_); }

    bool headless() const override { return true; }

    void Pump(bool idle) override {
        // The idle pump comes straight after the plain one of the same PeekMessage: when that one
        // delivered nothing after its hook looked, the program and the clock stand as the hook saw
        // them, and it is not asked the same again.
        // A hook that said it has nothing to do is passed by when only a caller's data changed
        // since it last looked.
        const bool quiet = hookQuiet_ && State().dataOnly;
        if ((!idle || !unchangedSinceHook_) && !quiet) RunHook();
        const uint64_t fedBefore = feeds_;
        Deliver();
        StepCursorAnimation();
        unchangedSinceHook_ = !idle && feeds_ == fedBefore;
        if (!idle || !State().queue.empty()) return;
        uint32_t step = std::max<uint32_t>(1, config_.quantumMs);
        if (!NothingPending()) {
            uint32_t gap = NextPending().at - now_;
            if (gap <= step) step = gap;
        }
        now_ += step;
        Deliver();
        CheckWatchdog();
    }

    uint32_t Ticks() override { return now_; }

    void Sleep(uint32_t ms) override {
        now_ += ms;
        CheckWatchdog();
    }

    bool Display(DisplayInfo& out) override {
        if (!config_.hasDisplay) return false;
        out.width = config_.displayWidth;
        out.height = config_.displayHeight;
        out.bitsPerPixel = config_.displayBits;
        return true;
    }

    void WorkArea(int& right, int& bottom) override {
        right = config_.workRight;
        bottom = config_.workBottom;
    }

    bool CreateWindow(const std::string& title) override {
        window_ = WindowRecord{};
        window_.exists = true;
        window_.title = title;
        active_ = false;
        return true;
    }

    void DestroyWindow() override {
        window_ = WindowRecord{};
        active_ = false;
    }

    void Show(int command) override {
        switch (command) {
            case kShowHide:
                window_.shown = false;
                break;
            case kShowMinimized:
                window_.shown = true;
                if (!window_.minimized) {
                    window_.minimized = true;
                    FeedEvent(Kind::Minimized);
                }
                if (active_) {
                    active_ = false;
                    FeedEvent(Kind::FocusLost);
                }
                break;
            default:  // shown normally or restored
                window_.shown = true;
                if (window_.minimized) {
                    window_.minimized = false;
                    FeedEvent(Kind::Restored);
                }
                if (!active_) {
                    active_ = true;
                    FeedEvent(Kind::FocusGained);
                }
                break;
        }
    }

    bool Shown() override { return window_.shown; }
    bool Minimized() override { return window_.minimized; }
    void SetTitle(const std::string& title) override { window_.title = title; }
    void Raise() override {}
    bool SetFullScreen(bool on) override {
        window_.fullScreen = on;
        return true;
    }
    bool FullScreen() override { return window_.fullScreen; }

    void SetClientSize(int width, int height) override {
        width = std::max(0, width);
        height = std::max(0, height);
        if (width == window_.clientWidth && height == window_.clientHeight) return;
        window_.clientWidth = width;
        window_.clientHeight = height;
        front_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    }

    void ClientSize(int& width, int& height) override {
        width = window_.clientWidth;
        height = window_.clientHeight;
    }

    void Position(int& x, int& y) override {
        x = window_.x;
        y = window_.y;
    }

    void Move(int x, int y) override {
        window_.x = x;
        window_.y = y;
    }

    void Present(const PixelView& pic, int x, int y, int width, int height) override {
        for (int row = 0; row < height; ++row) {
            const uint16_t* src = pic.top + (y + row) * pic.stride + x;
            uint16_t* dst = front_.data() + static_cast<size_t>(y + row) * window_.clientWidth + x;
            std::memcpy(dst, src, static_cast<size_t>(width) * 2);
        }
        ++presents_;
        lastPresent_ = PresentRect{x, y, width, height};
    }

    int MessageBox(const std::string& text, const std::string& caption, uint32_t style) override {
        int answer;
        if (answered_ < answers_.size()) {
            answer = answers_[answered_++];
            if (answered_ == answers_.size()) {
                answers_.clear();
                answered_ = 0;
            }
        } else {
            answer = (style & 0xF) == kBoxYesNo ? kAnswerYes : kAnswerOk;
        }
        boxes_.push_back(BoxRecord{text, caption, style, answer});
        return answer;
    }

    bool ClipboardUtf8(std::string& text) override {
        text = clipboard_;
        return hasClipboardText_;
    }
    bool SetClipboardUtf8(const std::string& text) override {
        clipboard_ = text;
        hasClipboardText_ = true;
        return true;
    }
    void TextInput(bool) override {}
    void TextInputRect(int, int, int, int) override {}

    [[noreturn]] void Exit(int code) override { throw ProcessExit{code}; }

    // ---- test side ----
    void Schedule(const Script& script, bool immediate) {
        // The delivered entries leave first: the new ones are placed among those still to come.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(delivered_));
        delivered_ = 0;
        scripts_.push_back(std::make_unique<Script>(script));
        const auto& steps = scripts_.back()->steps();
        bool pressed[2] = {};
        for (size_t i = 0; i < steps.size(); ++i) {
            const RawInput& in = steps[i].input;
            const bool startsRun = in.kind == Kind::ButtonDown && in.button >= 1 && in.button <= 2 &&
                                   !std::exchange(pressed[in.button - 1], true);
            Enqueue(Scheduled{immediate ? now_ : now_ + steps[i].at, order_++, static_cast<uint32_t>(scripts_.size() - 1),
                              static_cast<uint32_t>(i), startsRun});
        }
        lastInput_ = now_;
        if (immediate) Deliver();
    }

    // Keeps the queue in delivery order: by time (modular), then in the order scheduled. Its
    // entries are plain: the deque's insertion of a struct holding a RawInput, instantiated here,
    // was most of this file's compilation.
    void Enqueue(const Scheduled& s) {
        auto it = std::upper_bound(pending_.begin(), pending_.end(), s, [](const Scheduled& a, const Scheduled& b) {
            int32_t d = static_cast<int32_t>(a.at - b.at);
            return d < 0 || (d == 0 && a.order < b.order);
        });
        pending_.insert(it, s);
    }

    bool NothingPending() const { return delivered_ == pending_.size(); }
    const Scheduled& NextPending() const { return pending_[delivered_]; }

    // An input of no more than its kind, made in one place rather than at each caller.
    [[gnu::noinline]] void FeedEvent(Kind kind) { Feed({.kind = kind}); }

    void Feed(const RawInput& input) {
        ++feeds_;
        hookQuiet_ = false;
        State().input.Feed(input, now_);
        lastInput_ = now_;
    }

    void Deliver() {
        while (!NothingPending() && static_cast<int32_t>(NextPending().at - now_) <= 0) {
            const Scheduled& next = pending_[delivered_++];
            RawInput in = scripts_[next.script]->steps()[next.step].input;
            const bool firstOfScript = next.startsRun;
            if (NothingPending()) {
                pending_.clear();
                scripts_.clear();
                delivered_ = 0;
            }
            ApplyWindowSide(in);
            if (in.kind == Kind::ButtonDown) CountClicks(in, firstOfScript);
            Feed(in);
        }
    }

    // A press counts in a double click as SDL counts it, by its fixed time and distance: the next
    // press of the same button less than kDoubleClickMs after the last and within
    // kDoubleClickRadius pixels of it counts one more; any other press starts again at 1. A
    // script is the player's answer to what he sees: its first press of each button starts a run
    // of its own, whatever came before, and only presses played in one script make a double
    // click.
    struct ClickRun {
        uint32_t at = 0;
        int x = 0, y = 0, count = 0;
    };
    ClickRun clickRuns_[2];
    void CountClicks(RawInput& in, bool firstOfScript) {
        if (in.button < 1 || in.button > 2) return;
        ClickRun& run = clickRuns_[in.button - 1];
        const bool runsOn = !firstOfScript && run.count && now_ - run.at < kDoubleClickMs &&
                            std::abs(in.x - run.x) <= kDoubleClickRadius && std::abs(in.y - run.y) <= kDoubleClickRadius;
        run = ClickRun{now_, in.x, in.y, runsOn ? run.count + 1 : 1};
        in.clicks = run.count;
    }

    // The user acting on the window also changes the window's own state.
    void ApplyWindowSide(const RawInput& in) {
        switch (in.kind) {
            case Kind::Minimized: window_.minimized = true; break;
            case Kind::Restored: window_.minimized = false; break;
            case Kind::FocusGained: active_ = true; break;
            case Kind::FocusLost: active_ = false; break;
            default: break;
        }
    }

    void RunHook() {
        if (!hook_ || inHook_) return;
        inHook_ = true;
        hookQuiet_ = false;
        try {
            hook_();
        } catch (...) {
            inHook_ = false;
            throw;
        }
        inHook_ = false;
    }

    void KeepAlive() { lastInput_ = now_; }

    void CheckWatchdog() {
        if (!NothingPending()) return;
        if (now_ - lastInput_ <= config_.watchdogMs) return;
        std::string what = "headless watchdog: no input for " + std::to_string(config_.watchdogMs) +
                           " ms of virtual time while the program keeps waiting";
        if (describer_) {
            std::string d = describer_();
            if (!d.empty()) what += " (" + d + ")";
        }
        lastInput_ = now_;  // a test that catches it may go on
        throw WatchdogExpired(what);
    }

    Config config_;
    uint32_t now_;
    uint32_t lastInput_;
    uint64_t order_ = 0;
    // Scheduled input in delivery order; its first `delivered_` entries are spent. The scripts
    // are kept until the queue is empty.
    std::vector<Scheduled> pending_;
    size_t delivered_ = 0;
    std::vector<std::unique_ptr<Script>> scripts_;
    std::function<void()> hook_;
    bool inHook_ = false;
    // Input fed so far, and whether nothing came since the hook last looked in a plain pump.
    uint64_t feeds_ = 0;
    bool unchangedSinceHook_ = false;
    // The hook said at its last look that it has nothing to do until the program changes.
    bool hookQuiet_ = false;
    std::function<std::string()> describer_;
    std::function<void()> frontReadHook_;
    WindowRecord window_;
    bool active_ = false;
    std::vector<uint16_t> front_;
    int presents_ = 0;
    PresentRect lastPresent_;
    std::vector<BoxRecord> boxes_;
    std::vector<int> answers_;  // the first `answered_` are spent
    size_t answered_ = 0;
    std::string clipboard_;
    bool hasClipboardText_ = false;
    std::vector<uint16_t> shown_;  // the front buffer with the caret and the pre-edit
};

HeadlessBackend* g_backend = nullptr;
std::vector<int> g_foreignLocks;

HeadlessBackend& Backend() {
    if (!g_backend || !IsHeadless()) throw std::logic_error("headless backend not installed");
    return *g_backend;
}

// The backend, its front buffer up to date for a reader.
HeadlessBackend& BackendToRead() {
    HeadlessBackend& b = Backend();
    if (b.frontReadHook_) b.frontReadHook_();
    return b;
}

// The folder made for this process's instance lock and its user folders, removed with them when the process ends
// (a plain array: the handler runs after the destructors of later-built objects).
char g_privateLockDirectory[32] = {};

// A walk of the C library rather than std::filesystem: for this one call its header was an eighth
// of this file's sanitized compilation and a quarter of its ThreadSanitizer copy's.
int RemoveWalkedEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);  // a file, or a folder already emptied (the walk goes depth first)
    return 0;
}

void RemovePrivateLockDirectory() {
    if (g_privateLockDirectory[0]) nftw(g_privateLockDirectory, RemoveWalkedEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const std::string& PrivateLockDirectory() {
    static std::string dir = [] {
        char templ[] = "/tmp/furlonga-test-XXXXXX";
        const char* made = mkdtemp(templ);
        if (!made) return std::string("/tmp");
        std::snprintf(g_privateLockDirectory, sizeof g_privateLockDirectory, "%s", made);
        std::atexit(RemovePrivateLockDirectory);
        return std::string(made);
    }();
    return dir;
}

}  // namespace

void Install(const Config& config) {
    for (int fd : g_foreignLocks) close(fd);
    g_foreignLocks.clear();
    auto backend = std::make_unique<HeadlessBackend>(config);
    g_backend = backend.get();
    InstallBackend(std::move(backend));
    ResetAudio();
    if (!config.programDirectory.empty()) SetProgramDirectory(config.programDirectory);
    SetInstanceLockDirectory(config.lockDirectory.empty() ? PrivateLockDirectory() : config.lockDirectory);
    // What one run saves is not seen by the next unless the test hands the folder on.
    static uint32_t installs = 0;
    SetUserFolderBase(config.userDirectory.empty() ? PrivateLockDirectory() + "/user" + std::to_string(++installs)
                                                   : config.userDirectory);
}

Script& Script::Add(const RawInput& input) {
    steps_.push_back(Step{at_, input});
    return *this;
}

Script& Script::Wait(uint32_t ms) {
    at_ += ms;
    return *this;
}

Script& Script::KeyDown(int key, bool repeat) { return Add({.kind = Kind::KeyDown, .key = key, .repeat = repeat}); }
Script& Script::KeyUp(int key) { return Add({.kind = Kind::KeyUp, .key = key}); }
Script& Script::Key(int key) { return KeyDown(key).Wait(30).KeyUp(key); }

Script& Script::HoldKey(int key, uint32_t ms) {
    KeyDown(key);
    uint32_t held = 0;
    for (uint32_t repeat = 500; repeat <= ms; repeat += 33) {
        Wait(repeat - held).KeyDown(key, true);
        held = repeat;
    }
    return Wait(ms - held).KeyUp(key);
}

Script& Script::Chord(int modifier, int key) {
    return KeyDown(modifier).Wait(30).KeyDown(key).Wait(30).KeyUp(key).Wait(30).KeyUp(modifier);
}

Script& Script::Type(std::string utf8) { return Add({.kind = Kind::Text, .text = std::move(utf8)}); }
Script& Script::PreEdit(std::string utf8, int cursor) {
    return Add({.kind = Kind::PreEdit, .text = std::move(utf8), .cursor = cursor});
}
Script& Script::MoveTo(int x, int y) { return Add({.kind = Kind::MouseMove, .x = x, .y = y}); }
Script& Script::Press(int x, int y, int button) { return Add({.kind = Kind::ButtonDown, .button = button, .x = x, .y = y}); }
Script& Script::Release(int x, int y, int button) { return Add({.kind = Kind::ButtonUp, .button = button, .x = x, .y = y}); }
Script& Script::Click(int x, int y, int button) { return MoveTo(x, y).Press(x, y, button).Wait(30).Release(x, y, button); }
Script& Script::Wheel(int delta) { return Add({.kind = Kind::Wheel, .delta = delta}); }
Script& Script::Leave() { return Add({.kind = Kind::MouseLeave}); }
Script& Script::Focus(bool gained) { return Add({.kind = gained ? Kind::FocusGained : Kind::FocusLost}); }
Script& Script::Minimize() { return Add({.kind = Kind::Minimized}).Focus(false); }
Script& Script::Restore() { return Add({.kind = Kind::Restored}).Focus(true); }
Script& Script::Expose() { return Add({.kind = Kind::Exposed}); }
Script& Script::CloseRequest() { return Add({.kind = Kind::CloseRequest}); }
Script& Script::EndRequest() { return Add({.kind = Kind::EndRequest}); }

void Play(const Script& script) { Backend().Schedule(script, false); }
void Inject(const Script& script) { Backend().Schedule(script, true); }
bool ScriptDone() { return Backend().NothingPending(); }

void SetPumpHook(std::function<void()> hook) {
    Backend().hook_ = std::move(hook);
    Backend().unchangedSinceHook_ = false;
    Backend().hookQuiet_ = false;
}
void HookQuiet() {
    auto& b = Backend();
    if (b.inHook_) b.hookQuiet_ = true;
}
void SetWatchdogDescriber(std::function<std::string()> d) { Backend().describer_ = std::move(d); }
void KeepWatchdogAlive() { Backend().KeepAlive(); }

uint32_t Now() { return Backend().now_; }
void Advance(uint32_t ms) {
    auto& b = Backend();
    b.now_ += ms;
    b.Deliver();
}

const std::vector<BoxRecord>& Boxes() { return Backend().boxes_; }
void QueueBoxAnswer(int answer) { Backend().answers_.push_back(answer); }

WindowRecord Window() { return Backend().window_; }

void SetFrontBufferReadHook(std::function<void()> hook) { Backend().frontReadHook_ = std::move(hook); }

PixelView FrontBuffer() {
    auto& b = BackendToRead();
    PixelView v;
    v.top = b.front_.empty() ? nullptr : b.front_.data();
    v.stride = b.window_.clientWidth;
    v.width = b.window_.clientWidth;
    v.height = b.window_.clientHeight;
    if (!v.top) return v;
    const std::vector<OverlayArea> areas = TextOverlayAreas(b.now_, v.width, v.height);
    if (areas.empty()) return v;
    b.shown_ = b.front_;
    for (const OverlayArea& area : areas)
        DrawTextOverlay(&b.shown_[static_cast<size_t>(area.y) * v.width + area.x], v.stride, area, v.width, v.height,
                        b.now_);
    v.top = b.shown_.data();
    return v;
}

uint64_t FrameHash() {
    // FNV-1a over the pixels and the size. The state stays in a local and four pixels come in one
    // load: the race tests hash every frame they are shown.
    const PixelView v = FrontBuffer();
    uint64_t h = 1469598103934665603ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(v.width)) * kPrime;
    h = (h ^ static_cast<uint64_t>(v.height)) * kPrime;
    if (!v.top) return h;
    const size_t count = static_cast<size_t>(v.width) * static_cast<size_t>(v.height);
    // Where the four pixels stand in the loaded word, the first pixel first.
    constexpr bool kLittle = std::endian::native == std::endian::little;
    constexpr unsigned kShift[4] = {kLittle ? 0u : 48u, kLittle ? 16u : 32u, kLittle ? 32u : 16u, kLittle ? 48u : 0u};
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint64_t four;
        std::memcpy(&four, v.top + i, 8);
        h = (h ^ (four >> kShift[0] & 0xFFFF)) * kPrime;
        h = (h ^ (four >> kShift[1] & 0xFFFF)) * kPrime;
        h = (h ^ (four >> kShift[2] & 0xFFFF)) * kPrime;
        h = (h ^ (four >> kShift[3] & 0xFFFF)) * kPrime;
    }
    for (; i < count; ++i) h = (h ^ v.top[i]) * kPrime;
    return h;
}

int PresentCount() { return BackendToRead().presents_; }
PresentRect LastPresent() { return BackendToRead().lastPresent_; }

bool WriteFrontBufferPng(const std::string& path) { return WritePng(path, FrontBuffer()); }

std::string Clipboard() { return Backend().clipboard_; }
void SetClipboard(std::string utf8) {
    Backend().clipboard_ = std::move(utf8);
    Backend().hasClipboardText_ = true;
}
void ClearClipboard() {
    Backend().clipboard_.clear();
    Backend().hasClipboardText_ = false;
}

CaretRecord CaretState() {
    const Caret& c = State().caret;
    CaretRecord r{c.exists, c.shown, false, c.x, c.y, c.width, c.height};
    r.visible = c.exists && c.shown && ((Backend().now_ - c.since) / kCaretBlinkMs) % 2 == 0;
    return r;
}

InputMethodRecord ImeState() {
    const auto& ime = State().ime;
    InputMethodRecord r;
    r.open = ime.open();
    r.conversion = ime.conversion;
    r.sentence = ime.sentence;
    std::string sjis;
    size_t cursor = 0;
    ime.PreEditShown(sjis, cursor);
    r.preEdit = Cp932ToUtf8(sjis);
    r.compositionPointSet = ime.compositionPointSet;
    r.compositionX = ime.compositionX;
    r.compositionY = ime.compositionY;
    return r;
}

void HoldInstanceLockElsewhere(const std::string& name) {
    bool held = false;
    int fd = TakeInstanceLock(name, held);
    if (fd >= 0) g_foreignLocks.push_back(fd);
}

}  // namespace plat::headless
