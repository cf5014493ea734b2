/*
 * Brings the program's global state back to a blank start and runs it on the headless platform,
 * either through its initialisation alone or from its entry point. Both ways reset first, then
 * settle the program folder, install the platform and only then start. The globals and the one
 * private folder are shared by the whole process, so each start ends what the test before it had
 * open. The rest are helpers that pump, log window events and compare pixels.
 */
#include "support/framework_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "database/custom_glyphs.h"
#include "database/game_state.h"
#include "database/world_tables.h"
#include "framework/audio_system.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "framework/memory_block.h"
#include "framework/text_renderer.h"
#include "game/title_flow.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/screen_base.h"
#include "ui/text_field.h"

namespace {
// The private folder of the running test: replaced by the next one, removed at exit.
struct PrivateFolder {
    std::string path;
    void Remove() {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing, which matters because the
        // destructor calls this too. Symbolic links are removed as links, so the build's files
        // that PrivateGameFolder links to stay.
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
        path.clear();
    }
    ~PrivateFolder() { Remove(); }
};
PrivateFolder g_privateFolder;

std::string MakePrivateFolder(const std::string& name) {
    // The folder handed out before is deleted here, whatever its name, so a path kept from an
    // earlier call is no longer valid.
    g_privateFolder.Remove();
    g_privateFolder.path = FreshTestFolder(name);
    return g_privateFolder.path;
}
}  // namespace

void StartHeadlessFramework(const plat::headless::Config& config) {
    ResetFramework();
    plat::headless::Config c = config;
    if (c.programDirectory.empty()) c.programDirectory = MakePrivateFolder("framework");
    plat::headless::Install(c);
    plat::headless::SetWatchdogDescriber(ModalLoop::DescribeOpenLoops);
    InstallLayerHooks();
    static const int instance = 0;
    // A failed ASSERT_EQ returns from this function at once, leaving the close handler unset; the
    // caller goes on unless it checks for the failure itself.
    ASSERT_EQ(RunAppInit(&instance, nullptr), 1);
    // Set at each start, because ResetFramework replaces g_App as a whole.
    g_App.closeHandler = OnCloseRequest;
}

void ResetFramework() {
    // The world's tables given up below are kept for the next start of the framework.
    MemoryBlock::KeepGivenUpBlocks(true);
    // A race left on the screen: its loader joined, its graphics given back.
    StopLoaderThread();
    ReleaseRaceGraphics(1);
    CloseGameScreens();
    g_MessageWindow.Close();
    g_AdvisorMessageState = 2;
    g_Screen.ReleaseAllWindowDibs();
    while (g_App.firstContext) {
        // The link is read before the delete, since the context's memory is gone afterwards.
        DisplayContext* next = g_App.firstContext->next;
        delete g_App.firstContext;
        g_App.firstContext = next;
    }
    // Released while the object still holds its state; assigning the fresh value first would lose
    // it. The audio system below is shut down before its reset for the same reason.
    g_Screen.Release();
    g_Screen = ScreenSurface{};
    g_App = Application{};
    g_MainWindowHandle = nullptr;
    g_ShuttingDown = 0;
    ModalLoop::InitStatics();
    g_TextField = TextField{};
    TextField::InitStatics();
    g_TextFieldFocus = 0;
    g_TextFieldOwner = nullptr;
    RestoreDefaultFont();
    ReleaseFonts();
    FreeGlyphCache();
    g_DefaultFontState = FontState{};
    g_CurrentFont = CurrentFontState{};
    g_TextStyle = 1;
    g_HalfWidthText = 0;
    const uint8_t zero[128] = {};
    // Glyphs a test has set would otherwise show up in the next one. The whole range is blanked at
    // size 16, and the four codes 0x7635 to 0x7638 at the other three sizes as well.
    for (uint32_t code = 0x7621; code <= 0x777E; ++code) SetCustomGlyph16(code, zero);
    for (uint32_t code = 0x7635; code <= 0x7638; ++code) {
        SetCustomGlyph12(code, zero);
        SetCustomGlyph24(code, zero);
        SetCustomGlyph32(code, zero);
    }
    g_AudioSystem.Shutdown();
    g_AudioSystem = AudioSystem{};
    // The world's memory and state, as before the start-up sequence.
    FreeAllTables();
    g_GlyphBackupMem.Free();
    // Static, so that the image does not take its kGameStateSize bytes from the stack.
    static const uint8_t kZeroState[kGameStateSize] = {};
    LoadGameStateImage(kZeroState);
    g_MessageEngine.Close();
    g_MessageEngine.SetDataSource(nullptr);
}

std::string FreshTestFolder(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side apart: "game" in process 4321
    // becomes "game_4321". Asking for the same name again within one process empties that folder.
    fs::path dir = fs::path(FURLONGA_TEST_OUTPUT_DIR) / (name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string PrivateGameFolder() {
    namespace fs = std::filesystem;
    const std::string dir = MakePrivateFolder("game");
    // The glyph cache is the program's own file; every other one is the build's.
    for (const fs::directory_entry& e : fs::directory_iterator(FURLONGA_GAME_DIR))
        if (e.path().filename() != "FRLDATAH.FRL") fs::create_symlink(e.path(), fs::path(dir) / e.path().filename());
    return dir;
}

void GameFolderTest::SetUp() {
    plat::headless::Config config;
    // Given here so that StartHeadlessFramework does not make its own empty folder, which would
    // also delete this one.
    config.programDirectory = PrivateGameFolder();
    StartHeadlessFramework(config);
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
    // A type outside 0 to 8 is logged as "?" instead of reading past the names. Only types 1 to 4
    // add the result: type 1 with result 5 on window "a" logs "a button1 5".
    std::string entry = name + " " + (e.type >= 0 && e.type <= 8 ? kinds[e.type] : "?");
    if (e.type >= 1 && e.type <= 4) entry += " " + std::to_string(e.result);
    log->push_back(entry);
}

void RecordingWindow::OnTick(Event& e) {
    if (log) log->push_back(name + " tick " + std::to_string(e.time));
}

namespace {
void PrepareProgramRun(const plat::headless::Script& script, std::function<void()> hook, plat::headless::Config config)
{
    ResetFramework();
    if (config.programDirectory.empty()) config.programDirectory = PrivateGameFolder();
    plat::headless::Install(config);
    plat::headless::SetWatchdogDescriber(ModalLoop::DescribeOpenLoops);
    // The hook and the script go in after the reset and the install, and before the program
    // starts, so they are in place from its first pump.
    plat::headless::SetPumpHook(std::move(hook));
    plat::headless::Play(script);
}
}  // namespace

int RunProgramFromEntry(const plat::headless::Script& script, std::function<void()> hook,
                        plat::headless::Config config) {
    PrepareProgramRun(script, std::move(hook), std::move(config));
    static const int instance = 0;
    // The exit code travels as a ProcessExit exception, which ExitCodeOf catches; an entry point
    // that simply returns gives -1.
    const int code = ExitCodeOf([] { WinMainEntry(&instance, nullptr, "", 0); });
    // The hook may refer to the caller's locals, so it must not outlive this call.
    plat::headless::SetPumpHook(nullptr);
    return code;
}

int RunProgramProcessFromEntry(const plat::headless::Script& script, plat::headless::Config config,
                               std::function<void()> prepare) {
    PrepareProgramRun(script, nullptr, std::move(config));
    // Runs after the reset, which would otherwise wipe whatever state it sets up.
    if (prepare) prepare();
    return RunProgramProcess();
}

int ExitCodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::ProcessExit& e) {
        return e.code;
    }
    return -1;
}

bool WindowShowsImage(const Window& w, int32_t image, int32_t x, int32_t y, bool transparent)
{
    int32_t iw = 0, ih = 0;
    if (!g_ImageCache.GetImageSize(image, &iw, &ih)) return false;
    std::vector<uint16_t> pixels(size_t(iw) * size_t(ih));
    g_ImageCache.CopyImagePixels(image, pixels.data());
    for (int32_t j = 0; j < ih; ++j)
        for (int32_t i = 0; i < iw; ++i) {
            const uint16_t p = pixels[size_t(j) * size_t(iw) + size_t(i)];
            if (transparent && p == 0) continue;
            // Parts of the image beyond the window's edges are not compared: with x at -3 its
            // first three columns are skipped. An image wholly outside therefore counts as shown.
            if (x + i < 0 || y + j < 0 || x + i >= w.dib.width || y + j >= w.dib.height) continue;
            if (*w.dib.At(x + i, y + j) != p) return false;
        }
    return true;
}
