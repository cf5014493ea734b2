// Steps played on the headless backend, one after another: each waits until its window stands
// idle on top with its own modal loop (no message shown, no script playing, no panel sliding)
// for 600 ms, then runs its check, writes a frame when it names one and plays its input. The
// player's responder answers what else asks meanwhile (lists it leaves to the steps).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"

class Window;

// The id of the window that the innermost modal loop waits on (the one on top when it began);
// 0 without a loop.
uint16_t InnermostModalWindowId();
// The window on top of the main window's display, if any.
Window* TopWindowOnMain();
// A click of the button at (x, y): the cursor moved there, 200 ms, pressed, 80 ms, released.
plat::headless::Script StepClick(int x, int y, int button = 1);

struct WindowStep {
    uint16_t window;
    std::string frame;
    std::function<void()> check;
    plat::headless::Script input;
};

class WindowStepPlayer {
public:
    // Frames go to test-output/<folder>/. While `alsoOnTop` holds, a step's window counts as on
    // top even when another stands above it (a text field over its card).
    WindowStepPlayer(std::vector<WindowStep> steps, const std::string& folder,
                     std::function<bool()> alsoOnTop = nullptr);
    WindowStepPlayer(const WindowStepPlayer&) = delete;
    WindowStepPlayer& operator=(const WindowStepPlayer&) = delete;
    size_t Done() const { return next_; }
    DialogueRecorder responder;

private:
    void Look();
    std::vector<WindowStep> steps_;
    std::function<bool()> alsoOnTop_;
    size_t next_ = 0;
    uint32_t idleSince_ = 0;
    std::string dir_;
};
