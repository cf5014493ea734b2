// The home screen's extras from the program's entry, in a new game played on the virtual clock
// (pictures under test-output/home/): the farm in February with its mares, at three moments, and
// a mare neighing on a click; the schedule drawer opened with horses of several ages, the hint
// over a resting horse and over one with a next race, a click browsing it; a classic week's
// preview sliding in, its list, its close 4 s later; the farm in June with mares and foals at
// three moments. The weeks between pass in auto-advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/stallions.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/audio_system.h"
#include "game/farm_horse_icons.h"
#include "ui/ambient_sounds.h"
#include "game/horse_schedule_panel.h"
#include "game/preview_comments.h"
#include "game/race_preview_screen.h"
#include "play/home_play.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

// Domestic detailed horses of nobody's stable of the player's, from `first` on.
std::vector<uint16_t> FreeHorses(uint32_t n, uint32_t first)
{
    std::vector<uint16_t> out;
    for (uint32_t h = first; h < 2900 && out.size() < n; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseOwner(h) != kPlayerOwner) out.push_back(uint16_t(h));
    return out;
}

// The player's horses of several ages, each in its stable with nothing planned.
std::vector<uint16_t> GivePlayerHorses(const std::vector<uint32_t>& ages)
{
    std::vector<uint16_t> horses = FreeHorses(uint32_t(ages.size()), 200);
    for (size_t k = 0; k < horses.size(); ++k) {
        const uint16_t h = horses[k];
        SetRaceHorseOwner(h, kPlayerOwner);
        AcquireManagedHorseSlot(h);
        SetRaceHorseAgeField(h, ages[k] - 3);
        ClearRaceHorseNextRace(h);
        SetRaceHorsePlace(h, 0);
        SetRaceHorseEnteredStable(h, 1);
    }
    return horses;
}

// A point on the screen of a drawn pixel inside the icon, its neighbours drawn too, nearest the
// middle: the horse's body, which its next frames still cover.
Point InsideIcon(const Window& icon)
{
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < icon.w && y < icon.h && *icon.dib.At(x, y) != 0; };
    Point best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = 0; y < icon.h; ++y)
        for (int x = 0; x < icon.w; ++x) {
            const int d = (x - icon.w / 2) * (x - icon.w / 2) + (y - icon.h / 2) * (y - icon.h / 2);
            if (d < bestDistance && solid(x, y) && solid(x - 2, y) && solid(x + 2, y) && solid(x, y - 2) && solid(x, y + 2)) {
                best = Point(icon.position.x + x, icon.position.y + y);
                bestDistance = d;
            }
        }
    return best;
}

Point SlotCentre(int32_t slot)
{
    const Point p = ScheduleSlotPosition(slot);
    return Point(56 + p.x + 18, 340 + p.y + 18);
}

int32_t SlotOf(uint16_t horse)
{
    for (int32_t i = 0; i < kScheduleSlots; ++i)
        if (g_HomeScreen.schedule->horseIds[i] == horse) return i;
    return -1;
}

}  // namespace

TEST(HomeExtras, TheFarmTheScheduleAndTheWeeklyPreview)
{
    std::filesystem::create_directories(kOut);
    HomePlayer player;
    auto& actions = player.actions;
    std::vector<uint16_t> horses, mares, fillies;
    uint16_t resting = 10000, planned = 10000;
    uint32_t t0 = 0, neighs = 0, clicks = 0;
    const auto at = [&](uint32_t ms) { return [&, ms] { return hl::Now() >= t0 + ms && hl::ScriptDone(); }; };
    const auto week = [](uint32_t w) { return [w] { return GetCurrentWeekIndex() == w && !IsAutoAdvanceActive(); }; };
    // The preview as it was seen.
    uint32_t previewOpened = 0, previewListed = 0, previewClosed = 0;
    uint32_t previewComment = 0;
    uint16_t previewHorse = 10000, previewCode = 0xFFFF;
    bool midSlide = false;

    // Month 0: the player's horses, three mares at a farm of the largest scale; four weeks pass.
    actions.push_back({week(0), [&] {
        horses = GivePlayerHorses({3, 3, 4, 5, 5, 6, 7, 8});
        ASSERT_EQ(horses.size(), 8u);
        std::vector<uint16_t> all(kBroodmareNone + 1);
        all.resize(ListBroodmares(0x80000000u, all.data()));
        for (uint16_t m : all)
            if (mares.size() < 3 && GetBroodmareFarm(m) != kPlayerFarm) {
                SetBroodmareFarm(m, kPlayerFarm);
                mares.push_back(m);
            }
        // In foal: April's births show the newborns, whose list is closed at once.
        std::vector<uint16_t> sires(kStallionCount + 1);
        ASSERT_GT(ListStallions(0x80000000u, sires.data()), 0u);
        for (uint16_t m : mares) {
            SetBroodmarePregnancy(m, 1);
            SetBroodmareMate(m, sires[0]);
        }
        SetFarmScale(kPlayerFarm, 3);
        SetAutoAdvanceWeeks(4);
        player.EndWeekByQuestion();
    }});
    // The farm of a week at three moments: its horses counted first, then pictures as they move.
    const auto threeMoments = [&](uint32_t w, const std::string& name, std::function<void()> count,
                                  std::function<void()> after) {
        actions.push_back({week(w), [&, name, count] {
            t0 = hl::Now();
            count();
            hl::WriteFrontBufferPng(kOut + name + "_1.png");
        }});
        actions.push_back({at(450), [&, name] { hl::WriteFrontBufferPng(kOut + name + "_2.png"); }});
        actions.push_back({at(1000), [&, name, after] {
            hl::WriteFrontBufferPng(kOut + name + "_3.png");
            after();
        }});
    };
    // February: the mares.
    threeMoments(4, "farm_february", [&] {
        int32_t shown = 0;
        for (MareIcon* m : g_HomeScreen.mareIcons) shown += m != nullptr;
        EXPECT_EQ(shown, 3);
    }, [] { g_AudioSystem.StopSound(kNeighChannel, 0, 1); });
    // A mare clicked until she neighs (half of the clicks on her).
    for (int k = 0; k < 12; ++k)
        actions.push_back({[&] { return hl::ScriptDone() && HomeWaits(); }, [&] {
            if (g_AudioSystem.IsSoundPlaying(kNeighChannel)) {
                const int sound = g_AudioSystem.GetChannelSound(kNeighChannel);
                // A farm's ambient sound whose wave falls on this channel ((wave + 3) mod 5) is let
                // go, not counted.
                uint32_t waves = 0;
                const int32_t* list = GetAmbientWaveList(GetCurrentMonth(), &waves);
                if (std::find(list, list + waves, sound) != list + waves) {
                    g_AudioSystem.StopSound(kNeighChannel, 0, 1);
                    return;
                }
                EXPECT_GE(sound, 85);
                EXPECT_LE(sound, 93);
                neighs += sound >= 85 && sound <= 93;
                return;
            }
            ASSERT_NE(g_HomeScreen.mareIcons[0], nullptr);
            const Point p = InsideIcon(*g_HomeScreen.mareIcons[0]);
            ++clicks;
            hl::Play(Click(p.x, p.y));
        }});
    // The schedule drawer: the horses by age, one resting and one with a race in a few weeks.
    actions.push_back({[&] { return hl::ScriptDone() && HomeWaits(); }, [&] {
        EXPECT_GE(neighs, 1u);
        resting = horses[3];
        planned = horses[5];
        SetRaceHorsePlace(resting, 1);
        SetRaceHorseRestWeeks(resting, 3);
        uint32_t period = 0, weekOfPeriod = 0;
        AddWeeksToCurrentDate(3, &period, &weekOfPeriod);
        SetRaceHorseNextRace(planned, MakeOpenRaceCode(0, period, weekOfPeriod, 1, 9), 0);
        ASSERT_NE(GetRaceHorseNextRace(planned), 0xFFFFu);
        g_HomeScreen.schedule->Refresh();
        t0 = hl::Now();
        hl::Play(Click(kScheduleTabX, kTabY));
    }});
    actions.push_back({at(1500), [&] {
        EXPECT_EQ(g_HomeScreen.schedule->position.y, 340);
        hl::WriteFrontBufferPng(kOut + "schedule_open.png");
        const Point p = SlotCentre(SlotOf(resting));
        hl::Play(hl::Script().MoveTo(p.x, p.y).Wait(300));
    }});
    actions.push_back({[&] { return hl::ScriptDone(); }, [&] {
        HorseSchedulePanel& s = *g_HomeScreen.schedule;
        ASSERT_NE(s.hint.current, -1);
        EXPECT_NE(std::string(s.hint.ItemAt(s.hint.current)->GetText()).find("放牧：３週間"), std::string::npos);
        hl::WriteFrontBufferPng(kOut + "schedule_hint_resting.png");
        const Point p = SlotCentre(SlotOf(planned));
        hl::Play(hl::Script().MoveTo(p.x, p.y).Wait(300));
    }});
    actions.push_back({[&] { return hl::ScriptDone(); }, [&] {
        HorseSchedulePanel& s = *g_HomeScreen.schedule;
        ASSERT_NE(s.hint.current, -1);
        EXPECT_NE(std::string(s.hint.ItemAt(s.hint.current)->GetText()).find("週"), std::string::npos);
        hl::WriteFrontBufferPng(kOut + "schedule_hint_next_race.png");
        player.onInfo.push_back(Click(400, 300, 2));
        player.raceHorseWindows.clear();
        const Point p = SlotCentre(SlotOf(planned));
        hl::Play(Click(p.x, p.y));
    }});
    // Browsed from its place among the horses shown; then on to the week before the first classic.
    actions.push_back({[&] { return player.onInfo.empty() && !player.raceHorseWindows.empty() && HomeWaits(); }, [&] {
        EXPECT_EQ(player.raceHorseWindows.front(), g_HomeScreen.schedule->horseIds[SlotOf(planned)]);
        player.onList.push_back(Click(400, 300, 2));
        SetAutoAdvanceWeeks(9);
        player.EndWeekByQuestion();
    }});
    // WeekIndex 13: three fillies for next week's classic, and the week ends.
    actions.push_back({week(13), [&] {
        const uint16_t classic = 0x3A68;
        for (uint16_t h : FreeHorses(40, 600)) {
            if (fillies.size() == 3) break;
            // Winners (a horse that has not run is not unbeaten), unbeaten and the fastest and
            // richest of the field: the three leaders.
            if (GetRaceHorseSex(h) != 1 || GetRaceHorseTurfFinishes(h, 0) + GetRaceHorseDirtFinishes(h, 0) == 0) continue;
            SetRaceHorseAgeField(h, 1);
            SetRaceHorsePlace(h, 0);
            SetRaceHorseSpeed(h, 99);
            SetRaceHorseClassEarnings(h, 20000);
            for (uint32_t k = 1; k < 4; ++k) {
                SetRaceHorseTurfFinishes(h, k, 0);
                SetRaceHorseDirtFinishes(h, k, 0);
            }
            SetRaceHorseNextRace(h, classic, 0);
            if (GetRaceHorseNextRace(h) != 0xFFFF) fillies.push_back(h);
        }
        ASSERT_EQ(fillies.size(), 3u);
        // The player's own horses enter nothing next week: no entry to confirm before the preview.
        for (uint16_t h : horses) ClearRaceHorseNextRace(h);
        player.EndWeekByQuestion();
    }});
    // WeekIndex 14: the preview was shown; foals for the summer; on to June.
    actions.push_back({week(14), [&] {
        EXPECT_EQ(previewCode, 0x3A68);
        EXPECT_NE(std::find(fillies.begin(), fillies.end(), previewHorse), fillies.end());
        EXPECT_EQ(previewComment, 5039u);  // three unbeaten
        EXPECT_TRUE(midSlide);
        EXPECT_GE(previewListed - previewOpened, 500u);
        EXPECT_GT(previewClosed - previewListed, 4000u);
        EXPECT_LT(previewClosed - previewListed, 4200u);
        std::vector<uint16_t> foals(kFoalNone + 1);
        foals.resize(ListFoals(0x82000000u, foals.data()));
        ASSERT_GE(foals.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            SetFoalAge(foals[k], 1);
            SetFoalFarm(foals[k], kPlayerFarm);
            SetFoalDam(foals[k], mares[k]);
        }
        SetAutoAdvanceWeeks(8);
        player.EndWeekByQuestion();
    }});
    // June: mares and foals; then the game ends.
    threeMoments(22, "farm_june", [&] {
        int32_t foals = 0;
        for (FoalIcon* f : g_HomeScreen.foalIcons) foals += f != nullptr;
        EXPECT_EQ(foals, 3);
    }, [&] { player.Quit(); });

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        // The preview runs by itself: the classic's is watched.
        if (RacePreviewScreen* screen = TopAs<RacePreviewScreen>()) {
            if (screen->raceCode != 0x3A68) return;
            if (!previewOpened) {
                previewOpened = hl::Now();
                previewCode = screen->raceCode;
                previewHorse = screen->horse;
                previewComment = screen->comment;
            }
            if (!midSlide && screen->commentWindow && screen->commentWindow->position.x == 400) {
                midSlide = true;
                hl::WriteFrontBufferPng(kOut + "classic_preview_slide.png");
            }
            if (screen->listDrawn && !previewListed) previewListed = hl::Now();
            if (previewListed && hl::Now() == previewListed + 1500) hl::WriteFrontBufferPng(kOut + "classic_preview_list.png");
            return;
        }
        if (previewOpened && !previewClosed) previewClosed = hl::Now();
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        if (now - player.lastClick < 300 || player.AnswerDialogs(now)) return;
        player.Act(now);
    });
    EXPECT_EQ(player.next, actions.size());
    EXPECT_GE(clicks, 1u);
    EXPECT_TRUE(player.titleSeen);
    EXPECT_EQ(code, 1);
    ResetFramework();
}
