// The mating season in play: a game of the harness's player with open mares on the farm, saved
// before May and loaded as the title loads, runs without automatic advance: the yearly pass of
// week 17 with the secretary's rumour of a befriended owner's bookings, the secretary's offer
// of week 21 answered by the menu, and May's month end with the farm manager's report over the
// result list (frames under test-output/breeding/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/conception.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "game/monthly_turn.h"
#include "game/weekly_hooks.h"
#include "game/weekly_turn.h"
#include "play/home_play.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

const std::string kSeasonOut = FURLONGA_TEST_OUTPUT_DIR "/breeding/";

void GoToWeek(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

bool SaidInSeason(const std::vector<uint32_t>& said, uint32_t message) { return std::find(said.begin(), said.end(), message) != said.end(); }

}  // namespace

TEST(MatingSeasonPlay, RumourDelegationAndResults)
{
    std::filesystem::create_directories(kSeasonOut);
    SimulationOptions options;
    options.weeks = 16;
    options.playerMares = 12;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    ASSERT_EQ(run.playerMares.size(), 12u);
    // The player knows every owner: any of them may be talked about.
    for (uint32_t o = 0; o < 58; ++o) SetOwnerFriendship(o, 40);
    for (uint16_t m : run.playerMares) SetBroodmarePregnancy(m, 0);
    SetMoney(50'000);
    ASSERT_TRUE(ReloadThroughSlot(2));
    SetAutoAdvanceWeeks(0);

    DialogueRecorder responder;
    responder.answers = {1};
    responder.popups = {1};
    responder.rightClickWindows = {kConceptionScreenId, 0x700};  // and the month's balance
    int popups = 0;
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Popup && popups++ == 0) responder.SaveFrameSoon(kSeasonOut + "play_delegation_menu.png", 400);
        if (what != Shown::Prompt || responder.Messages().empty()) return;
        const uint32_t last = responder.Messages().back();
        if (last == msg::kConceptionReportMay) responder.SaveFrameSoon(kSeasonOut + "play_conception_report.png");
        if (last >= msg::kMatingRumourNicks && last <= msg::kMatingRumourDearFee) responder.SaveFrameSoon(kSeasonOut + "play_mating_rumour.png");
    };

    GoToWeek(17);
    RunWeeklyTurn();
    std::vector<uint32_t> said = responder.Messages();
    const bool rumour = std::any_of(said.begin(), said.end(), [](uint32_t m) { return m >= msg::kMatingRumourNicks && m <= msg::kMatingRumourDearFee; });

    GoToWeek(21);
    RunWeeklyHooks();
    uint32_t booked = 0;
    for (uint16_t m : run.playerMares) booked += GetBroodmarePregnancy(m) == 3;
    EXPECT_GT(booked, 0u);

    SetWeekPhase(2);
    RunMonthlyTurn();
    said = responder.Messages();
    EXPECT_TRUE(SaidInSeason(said, msg::kDelegateMatingAskMay));
    EXPECT_TRUE(SaidInSeason(said, msg::kDelegateToSecretary));
    EXPECT_TRUE(SaidInSeason(said, msg::kConceptionReportMay));
    EXPECT_EQ(responder.rightClicked, 2);
    for (uint16_t m : run.playerMares) {
        if (GetBroodmareMate(m) < 450) {
            EXPECT_NE(GetBroodmarePregnancy(m), 3u) << m;
        }
    }
    // Whether an owner's bookings were worth a word depends on the owners' tastes; shown, it
    // came before the offer.
    if (rumour) {
        EXPECT_LT(std::find_if(said.begin(), said.end(), [](uint32_t m) { return m >= msg::kMatingRumourNicks && m <= msg::kMatingRumourDearFee; }),
                          std::find(said.begin(), said.end(), uint32_t(msg::kDelegateMatingAskMay)));
    }
    RecordProperty("rumour", rumour ? 1 : 0);
    ResetFramework();
}
