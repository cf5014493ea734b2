// The screen base and its command bar: icons that rise from the bottom edge in four ticks, light
// under the cursor on their drawn pixels, play their press frames with the click sound and
// report their command; the back icon and its looks; a disabled icon that neither slides nor
// answers.
#include "screens/info/command_icons.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "ui/modal_loop.h"
#include "ui/screen_base.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

// A screen that ends its modal loop with the command of a pressed icon; a press on the
// screen itself does nothing.
class BarScreen : public Screen {
public:
    BarScreen() { Create(g_MainWindowHandle, 0x41, 0, 0, 0, 800, 600, 0xFFFF); }
    ~BarScreen() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override {
        for (int32_t y = 0; y < 600; y += 40) FillRect(0, y, 800, 40, 0, 0, uint16_t((y / 40) % 2 ? 0x2D6B : 0x2529));
    }
    void OnNotify(Event& e) override {
        const bool command = (e.result >= 160 && e.result <= 182) || e.result == kBackIconCommand;
        if (e.type == EventButton1 && command) g_ModalResult = e.result;
    }
};

class CommandBarTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screen_ = std::make_unique<BarScreen>();
        close_ = Add(std::make_unique<CommandIconButton>(3, 16, 1));
        advice_ = Add(std::make_unique<CommandIconButton>(1, 96, 1));
        second_ = Add(std::make_unique<CommandIconButton>(14, 176, 1));
        standing_ = Add(std::make_unique<CommandIconButton>(5, 256, 0));
        disabled_ = Add(std::make_unique<CommandIconButton>(2, 336, 1));
        back_ = Add(std::make_unique<BackIconButton>(0, 720));
        disabled_->SetEnabled(0);
        screen_->Show();
    }
    void TearDown() override {
        for (auto& icon : icons_) screen_->RemoveChild(icon.get());
        screen_.reset();
        icons_.clear();
        WidgetTest::TearDown();
    }
    template <typename T>
    T* Add(std::unique_ptr<T> icon) {
        T* raw = icon.get();
        screen_->AddChild(raw);
        icons_.push_back(std::move(icon));
        return raw;
    }
    // Slides the icons in and runs the ticks until they stand.
    void RiseAll() { Panel::ShowAllChildPanels(*screen_, 1, 1); }
    // The screen's modal loop for `ms` with the script's input: the icons get their ticks.
    void RunFor(const hl::Script& s, uint32_t ms) {
        const uint32_t end = hl::Now() + ms;
        hl::Play(s);
        hl::SetPumpHook([end] {
            if (int32_t(hl::Now() - end) >= 0) g_ModalResult = 0;
        });
        ModalLoop::Run(g_MainWindowHandle);
        hl::SetPumpHook(nullptr);
    }
    // A tap on (x, y), then the modal loop's result.
    int32_t Press(int x, int y) {
        hl::Script s;
        hl::Play(Tap(s.Wait(20), x, y));
        return ModalLoop::Run(g_MainWindowHandle);
    }
    static bool IsClear(const Window& w) {
        for (int32_t y = 0; y < w.h; ++y)
            for (int32_t x = 0; x < w.w; ++x)
                if (*w.dib.At(x, y) != 0) return false;
        return true;
    }

    std::unique_ptr<BarScreen> screen_;
    std::vector<std::unique_ptr<CommandIconButton>> icons_;
    CommandIconButton *close_ = nullptr, *advice_ = nullptr, *second_ = nullptr, *standing_ = nullptr,
                      *disabled_ = nullptr;
    BackIconButton* back_ = nullptr;
};

}  // namespace

// With the slide flag an icon waits at y 600 and rises 18 pixels a tick to 528; without it, it
// stands at 528 at once; a disabled icon is no panel and stays below.
TEST_F(CommandBarTest, IconsRiseInFourTicks) {
    EXPECT_EQ(close_->id & 0x0FFF, 163);
    EXPECT_EQ(second_->id & 0x0FFF, 174);
    EXPECT_EQ(back_->id & 0x0FFF, kBackIconId);
    EXPECT_EQ(close_->position.y, 600);
    EXPECT_EQ(back_->position.y, 600);
    EXPECT_EQ(standing_->position.y, 528);
    std::vector<int32_t> heights;
    hl::SetPumpHook([&] {
        if (heights.empty() || heights.back() != close_->position.y) heights.push_back(close_->position.y);
    });
    RiseAll();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(heights, (std::vector<int32_t>{600, 582, 564, 546, 528}));
    EXPECT_EQ(back_->position.y, 528);
    EXPECT_EQ(standing_->position.y, 528);
    EXPECT_EQ(disabled_->position.y, 600);
    EXPECT_TRUE(ShowsImage(*close_, 3400, 0, 0, false));
    EXPECT_TRUE(ShowsImage(*second_, 3396, 0, 0, false));  // index 14 wears index 2's pictures
    EXPECT_TRUE(ShowsImage(*back_, 3412, 0, 0, false));
    EXPECT_TRUE(IsClear(*disabled_));
    SaveFrame("command_bar");
}

// The lit picture while the cursor is on a drawn pixel of the icon, the normal one when it
// leaves or lies on a transparent corner; a disabled icon does not light.
TEST_F(CommandBarTest, IconsLightUnderTheCursor) {
    RiseAll();
    RunFor(hl::Script().MoveTo(16 + 32, 528 + 29), 120);
    EXPECT_EQ(close_->hover, 1);
    EXPECT_TRUE(ShowsImage(*close_, 3401, 0, 0, false));
    SaveFrame("command_bar_lit");
    RunFor(hl::Script().MoveTo(16 + 1, 528 + 1), 120);
    EXPECT_EQ(close_->hover, 0);
    EXPECT_TRUE(ShowsImage(*close_, 3400, 0, 0, false));
    RunFor(hl::Script().MoveTo(720 + 32, 528 + 29), 120);
    EXPECT_EQ(back_->hover, 1);
    EXPECT_TRUE(ShowsImage(*back_, 3413, 0, 0, false));
    disabled_->position.y = 528;  // even where it would stand
    RunFor(hl::Script().MoveTo(336 + 32, 528 + 29), 120);
    EXPECT_EQ(disabled_->hover, 0);
    EXPECT_EQ(back_->hover, 0);
}

// A press plays the two press frames and the normal picture, then the click sound, and the
// screen sees the command; the back icon reports 261; a disabled icon takes no press.
TEST_F(CommandBarTest, PressesReportTheirCommands) {
    RiseAll();
    std::set<int32_t> seen;
    hl::SetPumpHook([&] {
        for (int32_t picture : {3402, 3403})
            if (ShowsImage(*close_, picture, 0, 0, false) && seen.insert(picture).second && picture == 3403)
                SaveFrame("command_bar_pressing");
    });
    ClearSounds();
    EXPECT_EQ(Press(16 + 32, 528 + 29), 163);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(seen, (std::set<int32_t>{3402, 3403}));
    EXPECT_EQ(PlayedSounds(), std::vector<int>{30});
    EXPECT_EQ(close_->hover, 0);
    EXPECT_TRUE(ShowsImage(*close_, 3400, 0, 0, false));
    EXPECT_EQ(Press(176 + 32, 528 + 29), 174);
    EXPECT_EQ(Press(256 + 32, 528 + 29), 165);
    EXPECT_EQ(Press(720 + 32, 528 + 29), kBackIconCommand);
    // The disabled icon, even where it would stand, takes nothing: the next press decides.
    disabled_->position.y = 528;
    hl::Script s;
    hl::Play(Tap(Tap(s.Wait(20), 336 + 32, 528 + 29).Wait(300), 96 + 32, 528 + 29));
    ClearSounds();
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 161);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{30});
    EXPECT_TRUE(IsClear(*disabled_));
}

// Looks 0..2 show their pictures; 3 and above disable the icon and clear it.
TEST_F(CommandBarTest, TheBackIconsLooks) {
    RiseAll();
    const int32_t normal[3] = {3412, 3436, 3440};
    for (int32_t look = 0; look < 3; ++look) {
        back_->SetLook(look);
        EXPECT_EQ(back_->enabled, 1);
        EXPECT_TRUE(ShowsImage(*back_, normal[look], 0, 0, false)) << look;
    }
    SaveFrame("command_bar_back_unmark");
    back_->SetLook(3);
    EXPECT_EQ(back_->enabled, 0);
    EXPECT_TRUE(IsClear(*back_));
    disabled_->SetEnabled(1);
    EXPECT_TRUE(ShowsImage(*disabled_, 3396, 0, 0, false));
}

// The placement screen's question: whether a broodmare that is not retired stands at the player's
// farm 41.
TEST(PlayerFarmHasBroodmares, AsksForTheBroodmaresOfFarm41) {
    AllocAbilityTable();
    AllocBroodmareTable();
    for (uint32_t id = 0; id < kBroodmareCount; ++id) ResetBroodmare(id);
    EXPECT_EQ(PlayerFarmHasBroodmares(), 0);
    SetBroodmareAbilityId(3, 30);
    SetBroodmareFarm(3, 40);
    EXPECT_EQ(PlayerFarmHasBroodmares(), 0);
    SetBroodmareAbilityId(4, 31);
    SetBroodmareFarm(4, 41);
    SetBroodmareRetirement(4, 1);
    EXPECT_EQ(PlayerFarmHasBroodmares(), 0);
    SetBroodmareRetirement(4, 0);
    EXPECT_EQ(PlayerFarmHasBroodmares(), 1);
    FreeBroodmareTable();
    FreeAbilityTable();
}
