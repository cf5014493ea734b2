// The one routine every screen, dialog, popup and box waits through. The caller shows its
// window, runs the loop, reads the result and closes the window; the handlers of the shown
// windows end the loop by writing the globals below. Loops nest inside handlers: the state of
// up to ten outer loops is kept, and an eleventh nested loop runs without being kept.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

inline constexpr int kModalStackDepth = 10;

// -1 while the loop runs; a handler stores any other value to end the loop with it.
extern int32_t g_ModalResult;
// A handler stores 1 to end the loop without a result.
extern int32_t g_ModalCancel;
// 1: after the loop, wait until the buttons are up and no key waits; a handler stores 0 to
// skip that wait (a click outside a popup that the screen below should also see).
extern int32_t g_ModalDrainInput;
extern int32_t g_ModalDepth;
extern int32_t g_ModalSavedResults[kModalStackDepth];
extern int32_t g_ModalSavedCancel[kModalStackDepth];

class ModalLoop {
public:
    // Called after every pass of every loop in which no handler ended the loop, outside all
    // handlers: where a question that waits for a quiet moment may be asked (a window close
    // held by the game). Null when nothing waits.
    using PassHook = void (*)();
    static PassHook passHook;

    // Pumps and dispatches until a handler stores a result or the cancel flag; returns the
    // result (-1 when cancelled without one).
    static int32_t Run(plat::WindowHandle hwnd);
    static void PushState();
    static void PopState();
    static void InitStatics();
    // The loops running now, outermost first, each with the window that was on top when it
    // started; empty when none runs. A test's watchdog names them.
    static std::string DescribeOpenLoops();
    // The id of the window on top when the innermost of those loops that started over a window
    // began (the last one DescribeOpenLoops names with an id); 0 when there is none.
    static uint16_t InnermostLoopWindowId();
};

extern ModalLoop g_ModalLoop;
