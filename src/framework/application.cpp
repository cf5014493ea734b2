/*
 * Takes the program from its start checks to its exit status, and carries window messages to the
 * display contexts in between. WinMainEntry installs the hooks, RunAppInit checks the screen and
 * creates the window, Application::Init adds the first context, and RunGame takes over. Messages
 * go from PumpMessage through the platform's dispatch to MainWndProc, then to FrameworkWndProc and
 * HandleInputMessage, which look up the context by window handle. The application owns those
 * contexts as a linked list. Closing ends in Application::Exit, whose exiting flag stops re-entry,
 * and RunProgramProcess turns the caught plat::ProcessExit into a status.
 */
#include "framework/application.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/audio_system.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "framework/movie_player.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "framework/window.h"
#include "game/title_flow.h"

Application g_App;
// MainWndProc tests this for null before each call, so the window also works without a text field.
WindowMessageHook g_TextFieldMessageHook = nullptr;
const void* g_Instance = nullptr;
// Null until RunAppInit has created the window, so boxes shown by the earlier checks have no owner
// window.
plat::WindowHandle g_MainWindowHandle = nullptr;
SingleInstanceMutex g_InstanceMutex;
int32_t g_ScreenBitsPerPixel = 0;
int32_t g_ShuttingDown = 0;
// Set while an idle hook runs. Being static, it holds across nested PumpMessage calls, whichever
// code makes them.
int32_t Application::g_IdleGuard = 0;

namespace {
constexpr int kAcceleratorTableId = 113;
const AcceleratorTable g_PasteAccelerators{kAcceleratorTableId};
const char* const kErrorCaption = "Furlonga 実行エラー";
}  // namespace

// An unknown id gives null, which PumpMessage takes as "no accelerators" and dispatches every
// message untranslated.
const AcceleratorTable* LoadAcceleratorTable(int id) { return id == kAcceleratorTableId ? &g_PasteAccelerators : nullptr; }

Application::Application() = default;

// ---- Start-up ------------------------------------------------------------------------------------

int SingleInstanceMutex::Acquire(const char* name) { return plat::IsOtherInstanceRunning(name) ? 1 : 0; }

// Gives 0 for too few bits or an unreadable display, 1 for an exact match and 2 for more than
// required: with 16 required, a 32-bit screen gives 2. RunAppInit refuses only the 0. outBits may
// be null; otherwise it is written on every path, with 0 when the display can't be read.
int CheckColourDepth(int32_t requiredBits, int32_t* outBits) {
    plat::DisplayInfo info;
    if (!plat::GetDisplayInfo(info)) {
        if (outBits) *outBits = 0;
        return 0;
    }
    if (outBits) *outBits = info.bitsPerPixel;
    if (info.bitsPerPixel < requiredBits) return 0;
    return info.bitsPerPixel == requiredBits ? 1 : 2;
}

// Both sides must reach the minimum: against 800 by 600, a 1024 by 576 display fails on its height
// alone.
int CheckScreenSize(int32_t width, int32_t height) {
    plat::DisplayInfo info;
    if (!plat::GetDisplayInfo(info)) return 0;
    return info.width >= width && info.height >= height ? 1 : 0;
}

void ShowWarningBox(const char* text) {
    plat::ShowMessageBox(g_MainWindowHandle, text ? text : "", "Furlonga",
                         plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal);
}

void ShowErrorBox(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    // Writes at most 127 bytes and the terminator; longer text is cut there, possibly between the
    // two bytes of a character.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // After a formatting failure the buffer's content can't be relied on, so the box is shown
    // empty.
    if (n < 0) buffer[0] = 0;
    // A text cut at the end of the buffer must not end in half a character.
    size_t len = std::strlen(buffer);
    // End of the last whole character so far. With 127 bytes and a lead byte at index 126, the
    // step of 2 would reach 128, so the loop stops and keep stays 126, dropping the lone lead
    // byte.
    size_t keep = 0;
    for (size_t i = 0; i < len;) {
        size_t step = IsSjisLeadByte(static_cast<uint8_t>(buffer[i])) ? 2 : 1;
        if (i + step > len) break;
        i += step;
        keep = i;
    }
    buffer[keep] = 0;
    // Every error box ends the program unstarted or on a fatal error, even one cut short.
    plat::SetForcedEndStatus(kStatusStartFailed);
    plat::ShowMessageBox(g_MainWindowHandle, buffer, kErrorCaption,
                         plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal);
}

// Handed to Application::Init as the confirm callback. Any answer other than OK counts as a
// refusal.
int AskOkCancel(const char* text) {
    int answer = plat::ShowMessageBox(g_MainWindowHandle, text ? text : "", kErrorCaption,
                                      plat::kBoxOkCancel | plat::kBoxIconWarning | plat::kBoxTaskModal);
    return answer == plat::kAnswerOk ? 1 : 0;
}

// Returns 0 when the start is refused. The instance check comes first so that a second copy leaves
// before any box, window or sound is set up.
int RunAppInit(const void* instance, const void* previousInstance) {
    if (g_InstanceMutex.Acquire("Furlonga")) return 0;
    if (CheckColourDepth(16, &g_ScreenBitsPerPixel) == 0) {
        ShowErrorBox("High Color以上のディスプレイドライバを使用してください。");
        return 0;
    }
    if (CheckScreenSize(800, 600) == 0) {
        ShowErrorBox("%sを起動するには\n%u×%u以上の表示能力が必要です。", "Furlonga", 800u, 600u);
        return 0;
    }
    (void)previousInstance;  // the window class needs no registration here
    plat::WindowHandle window = plat::CreateMainWindow("Furlonga", MainWndProc);
    if (!window) return 0;
    // Set before the sound and the application start, so boxes shown from here on belong to the
    // main window.
    g_MainWindowHandle = window;
    g_AudioSystem.Init(0, 0, 0);  // without sound the game goes on silent
    g_AudioSystem.OpenCd();
    const AcceleratorTable* table = LoadAcceleratorTable(kAcceleratorTableId);
    return g_App.Init(instance, window, 800, 600, 1, AskOkCancel, table);
}

int WinMainEntry(const void* instance, const void* previousInstance, const char*, int) {
    g_Instance = instance;
    // Must come before RunAppInit: the text field's hook has to be in place when the window is
    // created.
    InstallLayerHooks();
    if (!RunAppInit(instance, previousInstance)) return 0;
    InitCursors();
    // Installed only after a successful start; until then FrameworkWndProc finds no handler and
    // ignores close messages.
    g_App.closeHandler = OnCloseRequest;
    RunGame();
    return 0;
}

// The two scales run opposite ways: exit code 1, which OnDestroy passes for the main window,
// becomes status 0, while exit code 0 becomes status 1.
int ProcessStatusForExit(int exitCode) { return exitCode == 1 ? kStatusClosed : kStatusStartFailed; }

int RunProgramProcess() {
    static const int instance = 0;  // the program's one instance; only its presence counts
    try {
        // The return value is not used: a refused start returns here, while an exit through the
        // platform arrives as the exception below.
        WinMainEntry(&instance, nullptr, "", 0);
    } catch (const plat::ProcessExit& end) {
        return ProcessStatusForExit(end.code);
    }
    // The entry comes back only when the start was refused; the box said why, except for a
    // second copy, which shows nothing.
    if (plat::OtherInstanceWasFound()) {
        std::fprintf(stderr, "Furlonga is already running.\n");
        return kStatusClosed;
    }
    return kStatusStartFailed;
}

// ---- The application object -------------------------------------------------------------------------

int Application::Init(const void* instance, plat::WindowHandle mainWindow, int32_t width, int32_t height,
                      int32_t fullScreenPreference, ConfirmCallback confirm, const AcceleratorTable* table) {
    // These three fields are stored before the checks, so they are set even when Init returns 0
    // for a missing instance or window.
    confirmCallback = confirm;
    exiting = 0;
    accelerators = table;
    if (!instance) return 0;
    g_Instance = instance;
    if (!mainWindow) return 0;
    g_MainWindowHandle = mainWindow;
    AddDisplayContext(mainWindow, width, height, fullScreenPreference, 1);
    RegisterMouseWheel();
    return 1;
}

// The order matters: the display mode is restored while its context still exists, the contexts go
// next, and the window they refer to goes last before the process ends.
void Application::Exit(int code) {
    if (exiting) return;
    exiting = 1;
    DisplayContext* dc = FindDisplayContext(g_MainWindowHandle);
    if (dc && dc->fullScreen) dc->RestoreDisplayMode();
    RemoveDisplayContext(g_MainWindowHandle);
    // A close message arriving while the window is torn down then finds no handler and can't start
    // another shutdown.
    closeHandler = nullptr;
    // Destroying the window comes back here through its destroy message and returns at once.
    if (g_MainWindowHandle) plat::DestroyWindow(g_MainWindowHandle);
    plat::ExitProcess(code);
}

// Handles at most one message, then runs the idle hook if there is one, whether or not a message
// was waiting. Returns the hook's result, or 0 without a hook.
int Application::PumpMessage() {
    plat::Message m;
    if (plat::PeekMessage(m)) {
        // A message taken as an accelerator stops here; dispatching it too would deliver the same
        // key press a second time.
        if (!(accelerators && plat::TranslateAccelerator(g_MainWindowHandle, m))) {
            plat::TranslateMessage(m);
            plat::DispatchMessage(m);
        }
    }
    if (idleHook) {
        // The hook may itself pump, as WaitFrames does. Such an inner call still handles its
        // message but returns 1 instead of entering the hook again.
        if (g_IdleGuard) return 1;
        g_IdleGuard = 1;
        int r = idleHook();
        g_IdleGuard = 0;
        return r;
    }
    return 0;
}

int Application::PumpMessageAfterDataWork(uint64_t& mark) {
    // An idle hook runs code of its own after each pump: then nothing is known of the next.
    if (mark != kNoPumpMark && !idleHook) plat::MarkDataOnlySince(mark);
    const int result = PumpMessage();
    // The hook is tested again because the message just handled may have set or cleared it.
    mark = idleHook ? kNoPumpMark : plat::PumpMark();
    return result;
}

// Counts frames of 50/3 ms, rounded down on the total: 1 frame is 16 ms, 3 are 50 ms, 60 are 1000
// ms. Messages are pumped throughout, so handlers and the idle hook can run during the wait.
// Returns the last tick read; a count of 0 returns without pumping.
uint32_t Application::WaitFrames(int32_t n) {
    uint32_t now = plat::GetTickCount();
    // Signed, as the frame count is: a count below 0 is a wait that is already over.
    uint32_t end = now + static_cast<uint32_t>(static_cast<int64_t>(n) * 50 / 3);
    while (TickBefore(now, end)) {
        plat::WakeAt(end);
        PumpMessage();
        now = plat::GetTickCount();
    }
    return now;
}

// Puts the key in the low byte and the modifiers above it: Ctrl+Shift with key 0x41 gives 0x0341.
// The modifiers are read as they stand at the call, not taken from the message.
uint16_t Application::MakeKeyCode(int virtualKey) {
    uint32_t code = static_cast<uint32_t>(virtualKey);
    // The shift drops the low byte, whose lowest bit can be set for a key no longer held; the top
    // bit means the key is down now.
    if ((static_cast<uint16_t>(plat::GetAsyncKeyState(plat::vk::Shift)) >> 8) != 0) code |= kKeyShift;
    if ((static_cast<uint16_t>(plat::GetAsyncKeyState(plat::vk::Control)) >> 8) != 0) code |= kKeyControl;
    if ((static_cast<uint16_t>(plat::GetAsyncKeyState(plat::vk::Menu)) >> 8) != 0) code |= kKeyAlt;
    return static_cast<uint16_t>(code & 0xFFFF);
}

// Pumps once before polling each context and stops at the first whose PollEvent returns nonzero.
void Application::DispatchEvents() {
    for (DisplayContext* dc = firstContext; dc; dc = dc->next) {
        PumpMessage();
        Event e;
        if (dc->PollEvent(e)) break;
    }
}

void Application::AddDisplayContext(plat::WindowHandle window, int32_t width, int32_t height, int32_t preference,
                                    int32_t surfaceArgument) {
    auto* dc = new DisplayContext(window, width, height, preference, surfaceArgument);
    if (!firstContext) {
        firstContext = dc;
    } else {
        // Appending at the tail keeps the contexts in the order they were added, which is the
        // order the loops over them follow.
        DisplayContext* last = firstContext;
        while (last->next) last = last->next;
        last->next = dc;
    }
    ++contextCount;
}

// Returns 1 if something was removed. Naming the main window removes every context, not just its
// own.
int Application::RemoveDisplayContext(plat::WindowHandle window) {
    if (!firstContext) return 0;
    if (window == g_MainWindowHandle) {
        while (firstContext) {
            // Read before the delete, since the link lives inside the context being freed.
            DisplayContext* next = firstContext->next;
            delete firstContext;
            firstContext = next;
        }
        contextCount = 0;
        return 1;
    }
    DisplayContext* prev = nullptr;
    // prev trails one step behind so that the match can be unlinked before it is deleted; a null
    // prev means the head itself is replaced.
    for (DisplayContext* dc = firstContext; dc; prev = dc, dc = dc->next) {
        if (dc->osWindow != window) continue;
        (prev ? prev->next : firstContext) = dc->next;
        delete dc;
        --contextCount;
        return 1;
    }
    return 0;
}

DisplayContext* Application::FindDisplayContext(plat::WindowHandle window) const {
    for (DisplayContext* dc = firstContext; dc; dc = dc->next)
        if (dc->osWindow == window) return dc;
    return nullptr;
}

// Like the forwarding methods below, does nothing when no context has this handle, so late
// messages for a removed window are harmless to the list.
void Application::PushWindow(plat::WindowHandle hwnd, Window* window) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->PushWindow(window);
}

void Application::BringWindowToFront(plat::WindowHandle hwnd, Window* window) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->BringToFront(window);
}

void Application::RemoveWindow(plat::WindowHandle hwnd, Window* window) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->RemoveWindow(window);
}

DrawState* Application::SaveDrawState(plat::WindowHandle hwnd) {
    DisplayContext* dc = FindDisplayContext(hwnd);
    return dc ? dc->SaveDrawState() : nullptr;
}

// If the context has gone since the state was saved, the state is freed here. The null that
// SaveDrawState gives for an unknown window passes through that delete without effect.
void Application::RestoreDrawState(DrawState* state, plat::WindowHandle hwnd) {
    if (DisplayContext* dc = FindDisplayContext(hwnd))
        dc->RestoreDrawState(state);
    else
        delete state;
}

// g_Screen is one surface for all contexts; the handle serves only as a check that the window is
// still known. Argument 0 begins an update and 1 ends it.
void Application::BeginScreenUpdate(plat::WindowHandle hwnd) {
    if (FindDisplayContext(hwnd)) g_Screen.BeginEndUpdate(0);
}

void Application::EndScreenUpdate(plat::WindowHandle hwnd) {
    if (FindDisplayContext(hwnd)) g_Screen.BeginEndUpdate(1);
}

void Application::SetScreenClip(plat::WindowHandle hwnd, const Rect& r) {
    // Turns position and size into inclusive corners: x 10, y 20, w 100, h 50 clips to 10, 20,
    // 109, 69.
    if (FindDisplayContext(hwnd)) g_Screen.SetClip(r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

void Application::SetDrawOrigin(plat::WindowHandle hwnd, const Point& p) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->mouse.drawOrigin = p;
}

void Application::OnActivateApp(plat::WindowHandle hwnd, int32_t active) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->OnActivateApp(active);
}

void Application::OnSize(plat::WindowHandle hwnd, int32_t type) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->OnSize(type);
}

void Application::OnSetFocus(plat::WindowHandle hwnd) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->OnSetFocus();
}

int Application::OnPaint(plat::WindowHandle hwnd) {
    DisplayContext* dc = FindDisplayContext(hwnd);
    return dc ? dc->OnPaint() : 0;
}

void Application::ToggleFullScreen(plat::WindowHandle hwnd) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->ToggleFullScreen();
}

// Losing the main window ends the program, with the code that maps to a normal close. When Exit
// itself destroys the window, this call finds exiting set and returns.
void Application::OnDestroy(plat::WindowHandle hwnd) {
    if (hwnd == g_MainWindowHandle)
        Exit(1);
    else
        RemoveDisplayContext(hwnd);
}

// The other contexts drop their button state, so a press begun in one window doesn't linger there
// once another gets the mouse.
void Application::OnMouseButton(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam) {
    for (DisplayContext* dc = firstContext; dc; dc = dc->next) {
        if (dc->osWindow == hwnd)
            dc->OnMouseMessage(message, wParam, lParam);
        else
            dc->ClearButtons();
    }
}

void Application::OnWheel(plat::WindowHandle hwnd, int16_t delta) {
    if (DisplayContext* dc = FindDisplayContext(hwnd)) dc->mouse.wheelDelta = delta;
}

int Application::HandleInputMessage(Application* app, plat::WindowHandle hwnd, uint32_t message, uint64_t wParam,
                                    int64_t lParam) {
    namespace msg = plat::msg;
    // The id is registered at run time, so it can't be a case label. The notch sits in the low
    // word and moves to the high word, where the wheel case reads it: -120 arrives as 0xFF88, is
    // sent as 0xFF880000 and reads back as -120.
    if (app->wheelMessage && message == app->wheelMessage) {
        // An older wheel driver's notch becomes a standard wheel message.
        plat::SendMessage(hwnd, msg::MouseWheel, (wParam & 0xFFFF) << 16, lParam);
    }
    switch (message) {
        case msg::Size:
            app->OnSize(hwnd, static_cast<int32_t>(wParam));
            break;
        case msg::SettingChange:
            if (wParam == 0x69) RegisterMouseWheel();
            break;
        case msg::ActivateApp:
            app->OnActivateApp(hwnd, static_cast<int32_t>(wParam & 0xFFFF));
            break;
        case msg::KeyDown:
        case msg::SysKeyDown:
            // Alt+Enter switches full screen on the press of Enter, whichever key is let go
            // first, once however long it is held; the game never sees it as a key.
            if (message == msg::SysKeyDown && wParam == plat::vk::Return && (lParam & plat::kKeyFlagAltDown)) {
                if (!(lParam & plat::kKeyFlagWasDown)) app->ToggleFullScreen(hwnd);
                break;
            }
            // Modifiers make no key entry of their own; they reach the queue as bits that
            // MakeKeyCode adds to the next key. Other Alt combinations also come through here.
            if (wParam != plat::vk::Shift && wParam != plat::vk::Control && wParam != plat::vk::Menu) {
                if (DisplayContext* dc = app->FindDisplayContext(hwnd))
                    dc->PushKey(MakeKeyCode(static_cast<int>(wParam)));
            }
            break;
        case msg::Char:
            if (DisplayContext* dc = app->FindDisplayContext(hwnd)) dc->PushChar(static_cast<uint16_t>(wParam & 0xFF));
            break;
        case msg::MouseWheel:
            // The delta is stored before the message is passed on, so the context's mouse handler
            // already finds it in place.
            app->OnWheel(hwnd, static_cast<int16_t>((wParam >> 16) & 0xFFFF));
            app->OnMouseButton(hwnd, msg::MouseWheel, wParam, lParam);
            break;
        case msg::LButtonDown:
        case msg::LButtonUp:
        case msg::RButtonDown:
        case msg::RButtonUp:
            app->OnMouseButton(hwnd, message, wParam, lParam);
            break;
        default:
            break;
    }
    return 0;
}

// ---- Window procedures ----------------------------------------------------------------------------------

void RegisterMouseWheel() {
    // No older wheel driver exists here (its window is never found, its lines never asked), and
    // the desktop's wheel setting is not readable: three lines a notch.
    g_App.wheelMessage = plat::RegisterWindowMessage("MSWHEEL_ROLLMSG");
    plat::RegisterWindowMessage("MSH_WHEELSUPPORT_MSG");
    plat::RegisterWindowMessage("MSH_SCROLL_LINES_MSG");
    g_App.scrollLines = 3;
}


// Takes window lifetime, focus, painting and closing itself and leaves the rest to
// HandleInputMessage. Except for paint, the result is 0.
int64_t FrameworkWndProc(Application* app, plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam) {
    namespace msg = plat::msg;
    switch (message) {
        case msg::Destroy:
            app->OnDestroy(hwnd);
            return 0;
        case msg::SetFocus:
            app->OnSetFocus(hwnd);
            return 0;
        case msg::Paint:
            return app->OnPaint(hwnd);
        case msg::Close:
            if (app->closeHandler) {
                CloseHandler handler = app->closeHandler;
                // Cleared while the handler runs, because the handler may pump messages: a second
                // close arriving meanwhile is dropped instead of nesting. It is put back if the
                // handler returns, as when the player decides to go on.
                app->closeHandler = nullptr;
                handler(wParam == plat::kCloseEndsAtOnce ? 1 : 0);
                app->closeHandler = handler;
            }
            return 0;
        case msg::EraseBackground:
        case msg::QueryNewPalette:
        case msg::PaletteChanged:
            return 0;
        default:
            Application::HandleInputMessage(app, hwnd, message, wParam, lParam);
            return 0;
    }
}

// The early looks don't consume anything: every message still goes on to FrameworkWndProc, whose
// result is returned.
int64_t MainWndProc(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam) {
    // The cursor manager, the movie player and the text field see their messages here first.
    if (message == plat::msg::MouseMove) UpdateCursorAt(plat::PointX(lParam), plat::PointY(lParam));
    if (g_TextFieldMessageHook) g_TextFieldMessageHook(hwnd, message, wParam);
    switch (message) {
        case plat::msg::ActivateApp:
            // A film pauses while another program is in front.
            if (g_MoviePlayer.open) {
                if (wParam == 1)
                    ResumeMovie();
                else
                    PauseMovie();
            }
            break;
        case plat::msg::WindowPosChanged:
            if (g_MoviePlayer.open) FitMovieWindow(hwnd, &g_MoviePlayer.videoRect);
            break;
        case plat::msg::LButtonDown:
            if (g_MoviePlayer.hooked) MovieHookProc(0, wParam, plat::Message{hwnd, message, wParam, lParam, 0});
            break;
        case plat::msg::MovieNotify:
            OnMovieNotify(wParam, lParam);
            break;
        default:
            break;
    }
    return FrameworkWndProc(&g_App, hwnd, message, wParam, lParam);
}

// Reached through FrameworkWndProc's close case. Returning without a shutdown leaves the game
// running, and the handler is then restored for the next request.
void OnCloseRequest(int32_t endsAtOnce) {
    if (g_ShuttingDown) return;
    // Unsaved weeks are not lost to a stray click or key: in a game the player is asked first.
    if (!endsAtOnce && HoldCloseForQuestion()) return;
    // The film is closed while the main window still exists, before the shutdown begins.
    CloseMovie(g_MainWindowHandle);
    ShutdownGame();
}
