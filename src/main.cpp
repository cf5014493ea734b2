// The program's entry.
#include "platform/platform.h"

namespace {
int64_t MainWindowProc(plat::WindowHandle window, uint32_t message, uint64_t, int64_t) {
    if (message == plat::msg::Close) plat::ExitProcess(1);
    (void)window;
    return 0;
}
}  // namespace

int main() {
    if (!plat::UseSdlBackend()) return 0;
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", MainWindowProc);
    if (!w) return 0;
    plat::SetClientSize(w, 800, 600);
    plat::ShowWindow(w, plat::kShowNormal);
    for (;;) {
        plat::Message m;
        if (plat::PeekMessage(m)) {
            plat::TranslateMessage(m);
            plat::DispatchMessage(m);
        }
    }
}
