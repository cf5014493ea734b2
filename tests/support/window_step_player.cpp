/*
 * Plays a test's steps from inside the headless pump. The responder's pump hook calls Look, which
 * times how long the next step's window stays idle and then runs its check, frame and input in
 * that order. A step whose window never comes idle holds back all later ones.
 */
#include "support/window_step_player.h"

#include <cstdlib>
#include <filesystem>

#include "framework/application.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace hl = plat::headless;

uint16_t InnermostModalWindowId()
{
    const std::string loops = ModalLoop::DescribeOpenLoops();
    // The last hexadecimal number in the text is taken as the innermost loop's window, cut to the
    // 12 bits that Look compares.
    const size_t at = loops.rfind("0x");
    return at == std::string::npos ? 0 : uint16_t(std::strtoul(loops.c_str() + at + 2, nullptr, 16) & 0x0FFF);
}

Window* TopWindowOnMain()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc && dc->top ? dc->top->AsWindow() : nullptr;
}

hl::Script StepClick(int x, int y, int button)
{
    hl::Script s;
    s.MoveTo(x, y).Wait(200).Press(x, y, button).Wait(80).Release(x, y, button);
    return s;
}

WindowStepPlayer::WindowStepPlayer(std::vector<WindowStep> steps, const std::string& folder,
                                   std::function<bool()> alsoOnTop)
    : steps_(std::move(steps)), alsoOnTop_(std::move(alsoOnTop))
{
    dir_ = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/" + folder;
    std::filesystem::create_directories(dir_);
    responder.answersLists = false;
    responder.onPump = [this] { Look(); };
}

void WindowStepPlayer::Look()
{
    if (next_ >= steps_.size()) return;
    Window* top = TopWindowOnMain();
    const WindowStep& step = steps_[next_];
    const bool onTop = top && ((top->id & 0x0FFF) == step.window || (alsoOnTop_ && alsoOnTop_()));
    const bool idle = onTop && InnermostModalWindowId() == step.window && !g_MessageWindow.IsShown() &&
                      hl::ScriptDone() && !Panel::IsAnyChildSliding(*top);
    if (!idle) {
        idleSince_ = 0;
        return;
    }
    const uint32_t now = hl::Now();
    if (idleSince_ == 0) idleSince_ = now;
    // Idle since 1000, a step runs at the first pump at 1600 or later; any break before that
    // starts the wait anew.
    if (now - idleSince_ < 600) return;
    idleSince_ = 0;
    // Advanced before the check and the input, so that a pump they cause cannot play this step
    // twice.
    ++next_;
    if (step.check) step.check();
    if (!step.frame.empty()) hl::WriteFrontBufferPng(dir_ + "/" + step.frame + ".png");
    hl::Play(step.input);
}
