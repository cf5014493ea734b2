/*
 * Holds the program in a nested wait: Run pumps messages and dispatches events until a handler
 * stores a result or the cancel flag in the globals. A handler may itself call Run, so the outer
 * loop's result and cancel flag go onto a small stack first and come back when the inner loop
 * ends. A separate record notes which window was on top when a loop began; it serves descriptions
 * and does not steer the loops.
 */
#include "ui/modal_loop.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/window.h"

int32_t g_ModalResult = -1;
int32_t g_ModalCancel = 0;
int32_t g_ModalDrainInput = 0;
int32_t g_ModalDepth = 0;
int32_t g_ModalSavedResults[kModalStackDepth] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t g_ModalSavedCancel[kModalStackDepth] = {};

ModalLoop g_ModalLoop;
ModalLoop::PassHook ModalLoop::passHook = nullptr;

namespace {

// What each running loop waits on, for the description only; loops nested deeper than the
// record are counted.
struct OpenLoop {
    const char* type;  // mangled class name of the window on top
    uint16_t id;
};
constexpr int kRecordedLoops = 32;
OpenLoop g_openLoops[kRecordedLoops];
int g_openLoopCount = 0;

// Keeps the record right also when a handler's exception (the process exit, a test's
// watchdog) leaves the loop.
class OpenLoopRecord {
public:
    // Only the type name, a static string, and the id are kept, so an entry stays readable when
    // its window is deleted during the loop.
    explicit OpenLoopRecord(const Window* top) {
        if (g_openLoopCount < kRecordedLoops)
            g_openLoops[g_openLoopCount] = top ? OpenLoop{typeid(*top).name(), top->id} : OpenLoop{nullptr, 0};
        ++g_openLoopCount;
    }
    ~OpenLoopRecord() { --g_openLoopCount; }
    OpenLoopRecord(const OpenLoopRecord&) = delete;
    OpenLoopRecord& operator=(const OpenLoopRecord&) = delete;
};

// __cxa_demangle allocates with malloc, hence the free, which also accepts null. If it fails, the
// mangled name is returned.
std::string Demangled(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

}  // namespace

void ModalLoop::InitStatics() {
    g_ModalResult = -1;
    g_ModalCancel = 0;
    g_ModalDrainInput = 0;
    g_ModalDepth = 0;
    // A hook has to be set after this call, or it is lost.
    passHook = nullptr;
    for (int i = 0; i < kModalStackDepth; ++i) {
        g_ModalSavedResults[i] = -1;
        g_ModalSavedCancel[i] = 0;
    }
}

void ModalLoop::PushState() {
    if (g_ModalDepth >= kModalStackDepth) return;
    g_ModalSavedCancel[g_ModalDepth] = g_ModalCancel;
    g_ModalSavedResults[g_ModalDepth] = g_ModalResult;
    ++g_ModalDepth;
}

void ModalLoop::PopState() {
    if (g_ModalDepth <= 0) return;
    --g_ModalDepth;
    g_ModalCancel = g_ModalSavedCancel[g_ModalDepth];
    g_ModalResult = g_ModalSavedResults[g_ModalDepth];
}

int32_t ModalLoop::Run(plat::WindowHandle hwnd) {
    PushState();
    DisplayContext* dc = g_App.FindDisplayContext(hwnd);
    OpenLoopRecord record(dc ? dc->top : nullptr);
    // Reset only after PushState has saved the outer loop's values.
    g_ModalCancel = 0;
    g_ModalResult = -1;
    if (dc) dc->ClearInput();
    g_ModalDrainInput = 1;
    while (g_ModalResult == -1) {
        g_App.PumpMessage();
        g_App.DispatchEvents();
        // A cancel skips the hook, but a result stored in the same pass is still returned.
        if (g_ModalCancel) break;
        if (passHook && g_ModalResult == -1) passHook();
    }
    // The press or key that ended the loop is not seen again by the screen that runs next.
    if (g_ModalDrainInput) WaitNoInput(hwnd);
    // Read before PopState writes the outer loop's value into the same global.
    const int32_t result = g_ModalResult;
    PopState();
    return result;
}

uint16_t ModalLoop::InnermostLoopWindowId() {
    // The count can exceed the record, so the search starts at the last entry that exists. Loops
    // begun without a window are passed over.
    for (int i = std::min(g_openLoopCount, kRecordedLoops); i-- > 0;)
        if (g_openLoops[i].type) return g_openLoops[i].id;
    return 0;
}

// A loop over the dialogue window, id 2001, reads "1 open modal loop: MessageWindow 0x07D1".
// Beyond 32 loops the number stays right, but only the outer 32 are listed.
std::string ModalLoop::DescribeOpenLoops() {
    if (g_openLoopCount == 0) return {};
    std::string text = std::to_string(g_openLoopCount) + " open modal loop" + (g_openLoopCount > 1 ? "s" : "") + ":";
    for (int i = 0; i < g_openLoopCount && i < kRecordedLoops; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%04X", g_openLoops[i].id);
        text += i ? ", " : " ";
        text += g_openLoops[i].type ? Demangled(g_openLoops[i].type) + " " + id : std::string("no window");
    }
    return text;
}
