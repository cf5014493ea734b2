/*
 * Runs the framework headless for widget tests and gives them scripted input, screenshots, sound
 * checks, a helper that answers a message box and a plain window to draw on. SetUp fills a private
 * folder before the framework starts from it and opens the image cache afterwards; TearDown
 * releases the cache, resets the framework and deletes the folder last. Input scripts play on the
 * virtual clock while messages are pumped. Played sounds are worked out from the headless event
 * log, counted from a mark that ClearSounds moves to the log's end.
 */
#include "ui/widget_fixture.h"

#include "database/game_state.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "platform/audio.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

void WidgetTest::SetUp() {
    dir_ = FreshTestFolder("widgets");
    // The game's data files, but a glyph cache of this test's own.
    for (const fs::directory_entry& entry : fs::directory_iterator(FURLONGA_GAME_DIR))
        if (entry.path().filename() != "FRLDATAH.FRL") fs::create_symlink(entry.path(), dir_ / entry.path().filename());
    hl::Config config;
    config.programDirectory = dir_.string();
    StartHeadlessFramework(config);
    ModalLoop::InitStatics();
    SetWindowAnimationOn(1);
    ASSERT_EQ(g_ImageCacheMem.bAlloc(MainImageCache::kBufferSize), 1);
    ASSERT_EQ(g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()), 1);
    fs::create_directories(fs::path(FURLONGA_TEST_OUTPUT_DIR) / "ui");
    hl::ClearSoundEvents();
    ClearSounds();
}

void WidgetTest::TearDown() {
    g_ImageCache.Clear();
    g_ImageCacheMem.Free();
    ModalLoop::InitStatics();
    SetWindowAnimationOn(1);
    ResetFramework();
    std::error_code ignored;
    // The folder holds links, and remove_all deletes those without following them, so the game's
    // files stay. Failure goes to the error code instead of an exception.
    fs::remove_all(dir_, ignored);
}

void WidgetTest::SaveFrame(const std::string& name) {
    const fs::path path = fs::path(FURLONGA_TEST_OUTPUT_DIR) / "ui" / (name + ".png");
    EXPECT_TRUE(hl::WriteFrontBufferPng(path.string())) << path;
}

namespace {
// Plays before this event are forgotten; the waves opened before stay known.
size_t g_soundMark = 0;
}  // namespace

void WidgetTest::ClearSounds() { g_soundMark = hl::SoundEvents().size(); }

// The whole log is walked, because a wave opened before the mark may be played after it. With the
// mark at 5, an open at 2 and a play at 7 report the sound, while a play at 4 is dropped.
std::vector<int> WidgetTest::PlayedSounds() {
    std::vector<std::string> fileOf;  // by wave handle
    std::vector<int> played;
    const std::vector<hl::SoundEvent>& events = hl::SoundEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const hl::SoundEvent& e = events[i];
        if (e.kind == hl::SoundEvent::Kind::WaveOpen) {
            if (fileOf.size() <= e.wave) fileOf.resize(e.wave + 1);
            fileOf[e.wave] = e.file;
        } else if (e.kind == hl::SoundEvent::Kind::WavePlay && i >= g_soundMark && e.wave < fileOf.size()) {
            for (int id = 0; id < kSoundCount; ++id)
                if (fileOf[e.wave] == GetWaveFileName(id)) played.push_back(id);
        }
    }
    return played;
}

bool WidgetTest::ShowsImage(const Window& w, int32_t image, int32_t x, int32_t y, bool transparent) {
    return WindowShowsImage(w, image, x, y, transparent);
}

uint16_t WidgetTest::ScreenPixel(int x, int y) { return *g_Screen.back.At(x, y); }

hl::Script& WidgetTest::Tap(hl::Script& s, int x, int y, int button) {
    return s.MoveTo(x, y).Wait(20).Press(x, y, button).Wait(80).Release(x, y, button);
}

void WidgetTest::PlayAndPump(const hl::Script& script, uint32_t ms) {
    hl::Play(script);
    while (!hl::ScriptDone()) g_App.PumpMessage();
    Pump(ms);
}

void QuickYes::Look() {
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    auto* box = dc && dc->top ? dynamic_cast<MessageBox*>(dc->top) : nullptr;
    // Once met is set, later calls return here, so a second click is not scripted for the same
    // object.
    if (met || !box || !(box->style & kStyleShown)) return;
    met = true;
    const Point yes(box->position.x + 38, box->position.y + 28);
    hl::Play(hl::Script().Wait(after_).MoveTo(yes.x, yes.y).Press(yes.x, yes.y).Release(yes.x, yes.y).Wait(1500)
                 .Key(plat::vk::Escape));
}

Backdrop::Backdrop(uint16_t c) : colour(c) {
    Create(g_MainWindowHandle, 0x7E, 0, 0, 0, 800, 600, 0xFFFF);
    Show();
}

Backdrop::~Backdrop() {
    // A test may have closed the window already, so only a shown one is closed here.
    if (style & kStyleShown) Close();
}

void Backdrop::Draw() { FillRect(0, 0, w, h, 0, 0, colour); }
