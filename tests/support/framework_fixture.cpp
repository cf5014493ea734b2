#include "support/framework_fixture.h"

#include "game/title_flow.h"

void StartHeadlessFramework(const plat::headless::Config& config) {
    ResetFramework();
    plat::headless::Install(config);
    static const int instance = 0;
    ASSERT_EQ(RunAppInit(&instance, nullptr), 1);
    g_App.closeHandler = OnCloseRequest;
}

void ResetFramework() {
    if (g_BackdropWindow.style & kStyleShown) g_BackdropWindow.Close();
    g_Screen.ReleaseAllWindowDibs();
    while (g_App.firstContext) {
        DisplayContext* next = g_App.firstContext->next;
        delete g_App.firstContext;
        g_App.firstContext = next;
    }
    g_Screen.Release();
    g_Screen = ScreenSurface{};
    g_App = Application{};
    g_MainWindowHandle = nullptr;
    g_ShuttingDown = 0;
}

void FrameworkTest::Pump(uint32_t ms) {
    uint32_t start = plat::GetTickCount();
    while (plat::GetTickCount() - start < ms) g_App.PumpMessage();
}

void RecordingWindow::Draw() {
    ++draws;
    if (log) log->push_back(name + " draw");
    FillRect(0, 0, w, h, 0, 0, fill);
}

void RecordingWindow::OnNotify(Event& e) {
    if (!log) return;
    static const char* kinds[] = {"?", "button1", "button2", "wheel", "key", "redrawn", "activate", "deactivate", "tick"};
    std::string entry = name + " " + (e.type >= 0 && e.type <= 8 ? kinds[e.type] : "?");
    if (e.type >= 1 && e.type <= 4) entry += " " + std::to_string(e.result);
    log->push_back(entry);
}

void RecordingWindow::OnTick(Event& e) {
    if (log) log->push_back(name + " tick " + std::to_string(e.time));
}
