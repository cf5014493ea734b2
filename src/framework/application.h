// The program's entry, its one main window and the application object through which every
// other part reaches that window: start-up checks, the window procedure, the message pump and
// frame timing, the key-code convention, the display contexts and the orderly exit.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/platform.h"

class DisplayContext;
class Window;
struct DrawState;

// KeyCodeWord modifier bits.
constexpr uint16_t kKeyShift = 0x0100;
constexpr uint16_t kKeyControl = 0x0200;
constexpr uint16_t kKeyAlt = 0x0400;

// The program's one accelerator table: Ctrl+V sends the paste command.
struct AcceleratorTable {
    int id;
};
const AcceleratorTable* LoadAcceleratorTable(int id);

using ConfirmCallback = int (*)(const char* text);
using IdleHook = int (*)();
// endsAtOnce: 1 for a termination signal, 0 for the window's close button and Alt+F4.
using CloseHandler = void (*)(int32_t endsAtOnce);

class Application {
public:
    Application();

    int32_t exiting = 0;
    const AcceleratorTable* accelerators = nullptr;
    ConfirmCallback confirmCallback = nullptr;
    IdleHook idleHook = nullptr;
    int32_t contextCount = 0;
    DisplayContext* firstContext = nullptr;
    uint32_t wheelMessage = 0;
    int32_t scrollLines = 3;
    CloseHandler closeHandler = nullptr;

    static int32_t g_IdleGuard;

    int Init(const void* instance, plat::WindowHandle mainWindow, int32_t width, int32_t height,
             int32_t fullScreenPreference, ConfirmCallback confirm, const AcceleratorTable* table);
    // Ends the process; a second call while the first is under way returns at once.
    void Exit(int code);
    int PumpMessage();
    // PumpMessage for a caller that pumps over and over while it changes nothing but its own data
    // (a long sort, between its merges): `mark` starts at kNoPumpMark for each run of pumps and
    // is kept between them.
    static constexpr uint64_t kNoPumpMark = ~uint64_t(0);
    int PumpMessageAfterDataWork(uint64_t& mark);
    uint32_t WaitFrames(int32_t n);
    static uint16_t MakeKeyCode(int virtualKey);
    void DispatchEvents();

    void AddDisplayContext(plat::WindowHandle window, int32_t width, int32_t height, int32_t preference,
                           int32_t surfaceArgument);
    int RemoveDisplayContext(plat::WindowHandle window);
    DisplayContext* FindDisplayContext(plat::WindowHandle window) const;

    void PushWindow(plat::WindowHandle hwnd, Window* window);
    void BringWindowToFront(plat::WindowHandle hwnd, Window* window);
    void RemoveWindow(plat::WindowHandle hwnd, Window* window);
    DrawState* SaveDrawState(plat::WindowHandle hwnd);
    void RestoreDrawState(DrawState* state, plat::WindowHandle hwnd);
    void BeginScreenUpdate(plat::WindowHandle hwnd);
    void EndScreenUpdate(plat::WindowHandle hwnd);
    void SetScreenClip(plat::WindowHandle hwnd, const Rect& r);
    void SetDrawOrigin(plat::WindowHandle hwnd, const Point& p);
    void OnActivateApp(plat::WindowHandle hwnd, int32_t active);
    void OnSize(plat::WindowHandle hwnd, int32_t type);
    void OnSetFocus(plat::WindowHandle hwnd);
    int OnPaint(plat::WindowHandle hwnd);
    void ToggleFullScreen(plat::WindowHandle hwnd);
    void OnDestroy(plat::WindowHandle hwnd);
    // A button or wheel message with its wParam and lParam (the press's click count and point).
    void OnMouseButton(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam);
    void OnWheel(plat::WindowHandle hwnd, int16_t delta);

    static int HandleInputMessage(Application* app, plat::WindowHandle hwnd, uint32_t message, uint64_t wParam,
                                  int64_t lParam);
};

class SingleInstanceMutex {
public:
    // 1 when another copy holds the name; else 0, and the name is taken for this process.
    int Acquire(const char* name);
};

extern Application g_App;
extern const void* g_Instance;
extern plat::WindowHandle g_MainWindowHandle;
extern SingleInstanceMutex g_InstanceMutex;
extern int32_t g_ScreenBitsPerPixel;
extern int32_t g_ShuttingDown;

int WinMainEntry(const void* instance, const void* previousInstance, const char* commandLine, int showFlag);

// The process status, as Linux programs report it: 0 for a normal close (the shutdown and the
// main window's destruction end with exit code 1) and for a second start refused because the
// game runs; 1 for a start that failed (no display, a display too small or too shallow, no
// window) and for a fatal error (exit code 0). The reason is on standard error.
constexpr int kStatusClosed = 0;
constexpr int kStatusStartFailed = 1;
int ProcessStatusForExit(int exitCode);
// Runs the framework's entry on the installed backend to its end and gives the status.
int RunProgramProcess();
int RunAppInit(const void* instance, const void* previousInstance);
int CheckColourDepth(int32_t requiredBits, int32_t* outBits);
int CheckScreenSize(int32_t width, int32_t height);
void ShowErrorBox(const char* format, ...);
// An OS box over the main window, caption "Furlonga", task-modal with the warning icon: the
// fatal ends' box.
void ShowWarningBox(const char* text);
int AskOkCancel(const char* text);
int64_t MainWndProc(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam);
// The text field's share of the main window's messages, which MainWndProc hands it first: the
// window's creation and focus (the caret and the input method's composition window), and its keys,
// characters and paste command while the input is active. The field lives in the layer above, which
// sets this before the window opens (InstallLayerHooks); unset, the window has no text input.
using WindowMessageHook = void (*)(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam);
extern WindowMessageHook g_TextFieldMessageHook;
int64_t FrameworkWndProc(Application* app, plat::WindowHandle hwnd, uint32_t message, uint64_t wParam, int64_t lParam);
void RegisterMouseWheel();
// The shutdown, unless one runs already or, for the window's close button, the game holds the
// request to ask the player first (HoldCloseForQuestion).
void OnCloseRequest(int32_t endsAtOnce);
