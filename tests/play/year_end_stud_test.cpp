// The year change's stud and persons as the player meets them: a new game set up at December's
// last Sunday with a stud farm (mares and a stallion barn, both over capacity), two mares and a
// stallion waiting at the holding farm and a rival owner who leaves, saved and loaded as the title
// loads it, automatic advance off. The change offers the mares and the stallion, thins the farm,
// shows the leaving rival and the jockey news. Its pictures go to test-output/year_end/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "game/home_screen.h"
#include "game/turn_loop.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/live_checks.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"
#include "year_end/player_stud.h"

namespace hl = plat::headless;

namespace {

const std::string kStudOut = FURLONGA_TEST_OUTPUT_DIR "/year_end/";

// The first n used broodmares (stallions) of the domestic farms other than the player's.
std::vector<uint32_t> StudPlayMares(uint32_t n)
{
    std::vector<uint32_t> out;
    for (uint32_t m = 0; m < kBroodmareCount && out.size() < n; ++m)
        if (!IsBroodmareSlotFree(m) && !IsBroodmareRetired(m) && IsBroodmareOnDomesticFarm(m) &&
            GetBroodmareFarm(m) != kPlayerFarm)
            out.push_back(m);
    return out;
}

std::vector<uint32_t> StudPlayStallions(uint32_t n)
{
    std::vector<uint32_t> out;
    for (uint32_t s = 0; s < kStallionCount && out.size() < n; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && IsStallionDomestic(s) && GetStallionFarm(s) != kPlayerFarm)
            out.push_back(s);
    return out;
}

// The answers of a marking list over the first n rows: each row alone (its window marks it),
// then done.
std::vector<std::vector<int>> StudPlayRows(int n)
{
    std::vector<std::vector<int>> lists;
    for (int k = 0; k < n; ++k) lists.push_back({k});
    lists.push_back({-2});
    return lists;
}

}  // namespace

TEST(YearEnd, TheStudIsOfferedAndThinnedAndThePersonsNewsShownAtTheChange)
{
    std::filesystem::create_directories(kStudOut);
    ASSERT_TRUE(StartNewGameWorld());
    // The player's farm: scale 1 (10 mares), a barn of level 1 (10 stallions), each kind two over.
    SetFarmScale(kPlayerFarm, 1);
    SetFarmStallionBarnLevel(kPlayerFarm, 1);
    const std::vector<uint32_t> mares = StudPlayMares(14), stallions = StudPlayStallions(13);
    ASSERT_EQ(mares.size(), 14u);
    ASSERT_EQ(stallions.size(), 13u);
    for (uint32_t k = 0; k < 12; ++k) SetBroodmareFarm(mares[k], kPlayerFarm);
    for (uint32_t k = 0; k < 12; ++k) SetStallionFarm(stallions[k], kPlayerFarm);
    const uint32_t offeredMares[2] = {mares[12], mares[13]};
    for (uint32_t m : offeredMares) SetBroodmareFarm(m, kOfferFarm);
    const uint32_t offeredStallion = stallions[12];
    SetStallionFarm(offeredStallion, kOfferFarm);
    SetOwnerFame(kPlayerOwner, 6000);
    SetMoney(500000);
    // Rival player 40 in the game, now leaving.
    if (IsOwnerSlotFree(40)) {
        SetOwnerFamilyName(40, "高田");
        SetOwnerGivenName(40, "修");
        SetOwnerRegion(40, 0);
    }
    SetRivalOwnerLeaving(40, 1);
    SetCurrentPeriod(12);
    SetCurrentWeek(3);
    PassTrainingSaleWeeks();
    ASSERT_TRUE(ReloadThroughSlot(0));
    SetAutoAdvanceWeeks(0);
    SetWeekPhase(2);
    const uint32_t year = GetGameYearCounter();
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.closedFrame = kStudOut + "report_list.png";  // the last report list, as it closes
        // The mares offered: the first marked in her window, done; the stallions offered: the
        // first marked in its window, done (the offer lists mark as many as are offered); the thinning: three mares (two over, and the one bought) and
        // three stallions, each marked in its window; the leaving rival's farewell and the first
        // jockey's news, each list then closed. A row opens the horse's window, whose back icon
        // marks it and whose close icon goes back to the list.
        const Point mark{562 + 32, 528 + 36}, close{714 + 32, 528 + 36};
        responder.lists = {{0}, {-2}, {0}, {-2}};
        responder.infoClicks = {mark, close, mark, close};
        for (int kind = 0; kind < 2; ++kind)
            for (const std::vector<int>& rows : StudPlayRows(3)) {
                responder.lists.push_back(rows);
                if (rows[0] >= 0) responder.infoClicks.insert(responder.infoClicks.end(), {mark, close});
            }
        for (const std::vector<int>& rows : std::vector<std::vector<int>>{{0}, {}, {0}, {}}) responder.lists.push_back(rows);
        std::vector<std::string> shots;
        bool asked = false;
        responder.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::Box && !asked) {
                asked = true;
                responder.SaveFrameSoon(kStudOut + "offer_question.png");
            }
            if (what != Shown::List) return;
            // Each list as it shows (the lists shown again after a window unnamed).
            static const char* const kNames[] = {"offer_mares", "", "offer_stallion", "", "thin_mares", "", "", "",
                                                 "thin_stallions", "", "", "", "leaving_rivals",
                                                 "leaving_rivals_again", "jockey_news", "jockey_news_again"};
            if (shots.size() < std::size(kNames)) {
                shots.push_back(kNames[shots.size()]);
                if (!shots.back().empty()) responder.SaveFrameSoon(kStudOut + shots.back() + ".png", 1500);
            }
        };
        AdvanceCalendar();
        const std::vector<uint32_t> said = responder.Messages();
        const auto heard = [&](uint32_t id) { return std::find(said.begin(), said.end(), id) != said.end(); };
        for (uint32_t id : {msg::kStudMaresOffered, msg::kStudStallionOffered, msg::kStudOfferBought,
                            msg::kStudThinMaresCount, msg::kStudThinMaresAsk, msg::kStudThinStallionsCount,
                            msg::kStudThinStallionsAsk, msg::kRivalsLeaving, msg::kRivalFarewell, msg::kJockeyNewsOpen,
                            // the report lists of the stud: new stallions, and the mares and stallions sold
                            msg::kReportNewStallions, msg::kReportThinnedMares, msg::kReportSoldStallions})
            EXPECT_TRUE(heard(id)) << id;
        EXPECT_TRUE(responder.Failures().empty());
        EXPECT_EQ(shots.size(), 16u);
    }
    hl::WriteFrontBufferPng(kStudOut + "home_after_stud_change.png");
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    EXPECT_TRUE(g_HomeScreen.IsOnScreen());
    // What was bought stays only when the thinning kept it; nothing waits at the holding farm.
    uint16_t list[kBroodmareCount + 1];
    EXPECT_EQ(ListPlayerBroodmares(list), GetPlayerMareCapacity());
    EXPECT_EQ(ListPlayerStallions(list), GetPlayerStallionCapacity());
    for (uint32_t m : offeredMares) EXPECT_NE(GetBroodmareFarm(m), kOfferFarm) << m;
    EXPECT_NE(GetStallionFarm(offeredStallion), kOfferFarm);
    EXPECT_FALSE(IsOwnerSlotUsed(40));
    std::string faults;
    for (const LiveFault& f : RunWorldChecks(CheckScope::YearEnd)) faults += f.Text() + "\n";
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(std::filesystem::exists(kStudOut + "jockey_news.png"));
    EXPECT_TRUE(std::filesystem::exists(kStudOut + "offer_question.png"));
    ResetFramework();
}
