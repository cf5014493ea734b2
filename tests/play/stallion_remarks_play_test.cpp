// A new game's stallions carry their career remarks from the first weeks: played from the
// program's entry, the home screen's stallion list opens in the second month, its first row is
// browsed, and the stallion's window shows the remark on its plaque (picture under
// test-output/home/stallion_remark.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/stallions.h"
#include "game/home_panels.h"
#include "play/home_play.h"
#include "screens/info/info_window.h"
#include "screens/info/stallion_remark_panel.h"
#include "support/framework_fixture.h"
#include "year_end/career_remarks.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

// Where things are on the screen: the horse lists' toggle and its first button (the stallions),
// a list view's first row, and the remark panel in a stallion's window.
constexpr int kRemarkToggleX = 696 + 23 + 32, kRemarkToggleY = 287 + 30 + 28;
constexpr int kStallionsButtonX = 504 + 21 + 44, kStallionsButtonY = 304 + 13 + 24;
constexpr int kRemarkListRowX = 200, kRemarkListRowY = 248 + 66 + 12;
constexpr int kRemarkPanelX = 4, kRemarkPanelY = 52;
constexpr uint16_t kStallionWindow = 206;

// The stallion the shown stallion window shows (its name panel's).
uint32_t BrowsedStallion()
{
    constexpr uint16_t kNamePanel = 208;
    for (HotSpot* c = Top() ? Top()->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == kNamePanel)
            if (const InfoPanel* name = dynamic_cast<const InfoPanel*>(c)) return name->entity;
    return kStallionNone;
}

}  // namespace

TEST(StallionRemarks, ANewGamesStallionWindowShowsItsRemark)
{
    std::filesystem::create_directories(kOut);
    HomePlayer player;
    const auto date = [] { return uint64_t(GetGameYearCounter()) << 16 | GetCurrentMonth() << 8 | GetCurrentWeekOfMonth(); };
    uint64_t lastDate = ~0ull;
    const auto newWeek = [&] { return date() != lastDate; };
    // The first weeks end by the right button's question, until the stallion list is there.
    for (int week = 0; week < 5; ++week)
        player.actions.push_back({newWeek, [&] {
                                      lastDate = date();
                                      player.EndWeekByQuestion();
                                  }});
    bool listed = false;
    player.actions.push_back({newWeek, [&] {
                                  lastDate = date();
                                  EXPECT_EQ(GetCurrentMonth(), 1u);
                                  EXPECT_EQ(g_HomeScreen.horseLists->available[0], 1);
                                  listed = true;
                                  player.onList.push_back(Click(kRemarkListRowX, kRemarkListRowY));
                                  hl::Play(Click(kRemarkToggleX, kRemarkToggleY).Wait(700).MoveTo(kStallionsButtonX, kStallionsButtonY)
                                               .Wait(300).Press(kStallionsButtonX, kStallionsButtonY).Wait(60)
                                               .Release(kStallionsButtonX, kStallionsButtonY));
                              }});
    bool closed = false;
    // Back from the window to the list, closed by the right button: the game is left.
    player.actions.push_back({[&] { return player.onList.empty() && closed; }, [&] { player.Quit(); }});

    uint32_t shownAt = 0, stallion = kStallionNone, textPixels = 0, remark = kNoCareerRemark;
    bool shot = false, standing = false;
    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        // The stallion's window, once it has opened: its picture, the plaque read, then closed.
        if (listed && !shot && TopId() == kStallionWindow) {
            if (!shownAt) shownAt = now;
            if (now - shownAt < 800) return;
            shot = true;
            hl::WriteFrontBufferPng(kOut + "stallion_remark.png");
            stallion = BrowsedStallion();
            if (stallion < kStallionNone) {
                remark = GetStallionRemarkId(stallion);
                standing = !IsStallionRetiredFromStud(stallion);
            }
            const plat::PixelView screen = hl::FrontBuffer();
            for (int y = kRemarkPanelY; y < kRemarkPanelY + kStallionRemarkPanelHeight; ++y)
                for (int x = kRemarkPanelX; x < kRemarkPanelX + kStallionRemarkPanelWidth; ++x)
                    textPixels += screen.top[y * screen.stride + x] == 0x7FFF;
            // The close icon (163) of the home screen's stallion window.
            player.onInfo.push_back(Click(714 + 32, 528 + 36));
            player.onList.push_back(Click(400, 300, 2));
            closed = true;
        }
        if (now - player.lastClick < 300 || player.AnswerDialogs(now)) return;
        player.Act(now);
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(shot);
    ASSERT_LT(stallion, uint32_t(kStallionNone));
    EXPECT_TRUE(standing);
    EXPECT_LT(remark, kCareerRemarkRules) << "stallion " << stallion;
    // White text on the plaque: the remark, which a stallion without one would not show.
    EXPECT_GT(textPixels, 100u) << "stallion " << stallion;
    EXPECT_EQ(player.next, player.actions.size());
    ResetFramework();
}
