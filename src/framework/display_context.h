// The framework's state for the main OS window: the input the window procedure collects, the
// stack of shown windows, the draw origin while a window is served, the 50 ms tick and full
// screen. Everything a screen sees of the player arrives as an Event dispatched from here.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/platform.h"

class Window;
class HotSpot;
class DisplayContext;
struct Box;

enum EventType : int32_t {
    EventButton1 = 1,
    EventButton2 = 2,
    EventWheel = 3,
    EventKey = 4,
    EventRedrawn = 5,
    EventActivate = 6,
    EventDeactivate = 7,
    EventTick = 8,
};

struct Event {
    int32_t type = 0;
    int32_t result = 0xFFFF;  // the element that took a press, or the key code word
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
    int16_t wheelSteps = 0;
};

struct MouseState {
    Point drawOrigin;
    int32_t button1Down = 0;
    int32_t button2Down = 0;
    int32_t wheelPending = 0;
    int16_t wheelDelta = 0;
    // A press that no reading of the buttons has seen yet, and its release when that came too: a
    // click whose press and release are both pumped before the next poll is seen once as a press
    // rather than not at all. Such a click belongs to the windows shown when it was pressed
    // (`pressedOn`, the display context's count of stack changes then): while they stay as they
    // were it waits for the screen to read it, however busy the screen was (a slide before its
    // loop, a long redraw); once a window has been shown, closed or raised since, it was meant for
    // what stood before and is forgotten, not taken by the screen that came.
    int32_t unseenPress[2] = {};
    int32_t releaseAfterRead[2] = {};
    uint32_t pressedOn[2] = {};
    // Where each button was last pressed (client coordinates). A press that no reading has seen
    // yet is dispatched there, not where the pointer has gone while the screen was busy: from the
    // reading that takes it (`readingAtPress`) the cursor is reported at the press until the next
    // reading of the buttons, the one with which the element that took it follows its release.
    Point pressedAt[2];
    int32_t tookUnseen = 0;  // the buttons whose press the last taking reading saw first (bit 0 left)
    bool readingAtPress = false;
    Point readingAt;
    // The presses of each button so far, and the number of the press that began the last one's
    // run of quick presses (its first click of a double click).
    uint32_t presses[2] = {};
    uint32_t clickRunStart[2] = {};
    // Where and when the screen changed since each button's run of quick presses began: windows
    // shown, closed, raised or moved, elements put in or taken out, controls switched, a wait
    // for a click given way. A later press of the run (the second press of a double click) made
    // on such a place within the double-click time of its change was aimed at what stood there
    // before the change, not at what came: the dispatch drops it, from the press to its release
    // (`droppedPress`). What has stood that long takes the presses, however long the run goes on.
    static constexpr int kChangedAreas = 16;
    struct ChangedArea {
        Rect area;
        uint32_t time = 0;
    };
    ChangedArea changedAreas[2][kChangedAreas];
    int32_t changedAreaCount[2] = {};
    uint32_t pressTime[2] = {};
    uint32_t judgedPress[2] = {};
    uint32_t droppedPress[2] = {};

    void Press(int button, uint32_t stackChanges, int clicks, Point at);
    void Release(int button);
    // The buttons as a reading sees them; a latched press is given up after it.
    void TakeButtons(int32_t& b1, int32_t& b2, uint32_t stackChanges);
    // The buttons as they stand, a latched press still down and kept for the reading that acts
    // on it: hover and highlights look without taking a quick click from the dispatch.
    void PeekButtons(int32_t& b1, int32_t& b2, uint32_t stackChanges);
    // From now until the next reading of the buttons the cursor reads at the press the last
    // taking reading saw first, if any.
    void ReadAtUnseenPress();
    // The screen changed within `screenRect` (client coordinates).
    void NoteChangedArea(const Rect& screenRect);
    // Whether the dispatch drops the press of `button` that is down now (see changedAreas).
    bool IsPressDropped(int button);
    // Latched clicks pressed before the window stack last changed are forgotten; a button still
    // held stays down.
    void ForgetClicksOfOtherScreens(uint32_t stackChanges);
    void ForgetButtons();

    // Pumps one message, then reads the cursor in client coordinates; outside the client area
    // it is (-1, -1) and the buttons and the wheel notch are forgotten.
    void ReadCursor(plat::WindowHandle window, int32_t width, int32_t height, int32_t& x, int32_t& y);
    int32_t ReadButton1(plat::WindowHandle window, int32_t width, int32_t height, uint32_t stackChanges);
    int32_t ReadButton2(plat::WindowHandle window, int32_t width, int32_t height, uint32_t stackChanges);
    int32_t ReadWheel(plat::WindowHandle window, int32_t width, int32_t height);
};

// What a window's drawing changes and restores around it.
struct DrawState {
    Point screenOrigin;
    Rect screenClip;
    Point contextOrigin;
};

// Saves the draw state of a display context and puts it back when it goes out of scope,
// also when the process exit unwinds through a handler under test.
class ScopedDrawState {
public:
    explicit ScopedDrawState(DisplayContext* context);
    explicit ScopedDrawState(plat::WindowHandle window);
    ~ScopedDrawState();
    ScopedDrawState(const ScopedDrawState&) = delete;
    ScopedDrawState& operator=(const ScopedDrawState&) = delete;

private:
    DisplayContext* context_;
    DrawState* state_;
};

// Codes waiting in the order they came; one that finds the ring full is dropped.
struct InputRing {
    static constexpr int kSize = 16;
    int32_t count = 0, write = 0, read = 0;
    uint16_t codes[kSize] = {};

    void Push(uint16_t code);
    // 0, with code 0, when none waits.
    int Pop(uint16_t& code);
};

class DisplayContext {
public:
    InputRing keys;
    InputRing chars;
    MouseState mouse;
    DisplayContext* next = nullptr;
    plat::WindowHandle osWindow = nullptr;
    Window* top = nullptr;
    uint32_t nextTickTime = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fullScreenPreference = 0;
    int32_t fullScreenFlag2 = 0;
    int32_t fullScreen = 0;
    int32_t inputActive = 1;
    // Counts the changes of the window stack that the display shows (a window shown, closed or
    // raised): what was on the screen when a click came (MouseState::pressedOn).
    uint32_t stackChanges = 0;

    // Something the player sees or clicks on changed within `screenRect`; see
    // MouseState::changedAreas.
    void NoteChangedArea(const Rect& screenRect);

    DisplayContext(plat::WindowHandle window, int32_t w, int32_t h, int32_t preference, int32_t surfaceArgument);
    ~DisplayContext();
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    // Window stack.
    void PushWindow(Window* w);
    void RemoveWindow(Window* w);
    void BringToFront(Window* w);
    bool IsOnStack(const Window* w) const;
    int IsRectCoveredAbove(const Rect& screenRect, const Window* w) const;
    int IsWindowCovered(const Window* w) const;
    int TrimRectByWindowsAbove(const Window* w, Box& box) const;
    void RefreshWindowRect(Window* w, const Rect& r);
    void FlushRect(const Rect& screenRect);
    DrawState* SaveDrawState();
    void RestoreDrawState(DrawState* state);

    // Events.
    int PollEvent(Event& e);
    int PollEventRaw(Event& e);
    int DispatchMouse(Event& e);
    int DispatchKey(Event& e);
    int DispatchTick(Event& e);

    // Input rings.
    void PushKey(uint16_t code) { keys.Push(code); }
    void PushChar(uint16_t code) { chars.Push(code); }
    int PopKey(uint16_t& code) { return keys.Pop(code); }
    int PopChar(uint16_t& code) { return chars.Pop(code); }
    uint16_t ReadKey();
    int KeyPressed();
    void ClearInput();
    int IsKeyDown(uint16_t code) const;

    // Mouse.
    int32_t IsButton1Down();
    int32_t IsButton2Down();
    int32_t IsWheelPending();
    void GetMousePosition(int32_t& x, int32_t& y);
    void GetMousePoint(Point& p);
    void GetMousePointLocal(Point& p);
    void GetMouseState(Point& p, int32_t& b1, int32_t& b2);
    void GetMouseStateLocal(Point& p, int32_t& b1, int32_t& b2);
    // As GetMouseState, leaving a latched click to the dispatch (MouseState::PeekButtons).
    void PeekMouseState(Point& p, int32_t& b1, int32_t& b2);
    void GetButtons(int32_t& b1, int32_t& b2);
    // A press has come that no dispatch has offered to the windows yet: a tick that would change
    // what the press was aimed at (or say a line that takes the next click) leaves it to the
    // dispatch of the next poll first.
    bool IsPressWaiting() const { return inputActive && (mouse.unseenPress[0] || mouse.unseenPress[1]); }
    // A button or wheel message: wParam carries a press's click count, lParam its point.
    void OnMouseMessage(uint32_t message, uint64_t wParam, int64_t lParam);
    void ClearButtons();

    // OS-window events.
    void OnActivateApp(int32_t active);
    void OnSize(int32_t type);
    void OnSetFocus();
    int OnPaint();
    void ToggleFullScreen();
    void EnterFullScreen();
    void LeaveFullScreen();
    int SetDisplayMode();
    void RestoreDisplayMode();
    void SetFullScreenStyle();
    void SetWindowedStyle();

private:
    void ReadMouseState(Point& p, int32_t& b1, int32_t& b2, bool take);
    // `shownNow`: the window has just been put on the stack.
    void NoteStackChange(const Window* w, bool shownNow);
    void InsertUnderStayOnTop(Window* w);
    void Unlink(Window* w);
};

void ShowMainWindow();

// Input waits; all pump messages while they wait.
int KeyWaiting(plat::WindowHandle window);
int AnyButtonDown(plat::WindowHandle window);
int WaitButtonsReleased(plat::WindowHandle window);
void WaitNoInput(plat::WindowHandle window);
void DelayFrames(int n);
int ConsumeInput(plat::WindowHandle window);
int WaitInputFrames(int n, plat::WindowHandle window);
int WaitInputSeconds(int n, plat::WindowHandle window);
void WaitAnyInput(plat::WindowHandle window);
void DrainMessages();
