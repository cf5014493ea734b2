// The spring's newborns in play: a game of the harness's player whose mares on the farm are in
// foal, saved before April and loaded as the title loads, runs April's first world week without
// automatic advance: the farm's scene with the manager's word, the newborns' list and a card
// with his first impression, until the list is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/save_slots.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "race/race_entry_screen.h"
#include "screens/lists/breeding_lists.h"
#include "play/home_play.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

const std::string kNewbornsOut = FURLONGA_TEST_OUTPUT_DIR "/breeding/";
std::vector<uint32_t> g_NewbornsSaid;

bool SaidNewborns(uint32_t message) { return std::find(g_NewbornsSaid.begin(), g_NewbornsSaid.end(), message) != g_NewbornsSaid.end(); }

}  // namespace

// The young horse's card and its close icon.
constexpr uint16_t kNewbornCardId = 225;
const Point kNewbornCloseIcon{714 + 32, 528 + 36};

TEST(Newborns, TheFarmsSceneTheListAndTheCards)
{
    std::filesystem::create_directories(kNewbornsOut);
    SimulationOptions options;
    options.weeks = 12;
    options.playerMares = 3;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    ASSERT_EQ(run.playerMares.size(), 3u);
    ASSERT_EQ(GetCurrentWeekIndex(), 12u);
    uint16_t stallions[kStallionCount + 1];
    ASSERT_GT(ListStallions(1u << 31, stallions), 0u);
    for (uint16_t m : run.playerMares) {
        SetBroodmarePregnancy(m, 1);
        SetBroodmareMate(m, stallions[0]);
    }
    // Another world in memory between: what follows comes from the slot.
    ASSERT_TRUE(ReloadThroughSlot(2));
    // The week ends; April's first world week runs with nobody advancing for the player.
    SetCurrentPeriod(3);
    SetCurrentWeek(1);
    SetWeekPhase(0);
    SetAutoAdvanceWeeks(0);

    SetMessageTextHook([](MessageId id) { g_NewbornsSaid.push_back(id); });
    bool listSeen = false, cardSeen = false, listClosed = false;
    int cardsClosed = 0;
    uint32_t lastClick = 0;
    hl::SetPumpHook([&] {
        const uint32_t now = hl::Now();
        if (now - lastClick < 700 || !hl::ScriptDone()) return;
        // The manager's word over the farm's scene, then over the card.
        if (g_MessageWindow.IsShown() || answering::IsClickPrompt()) {
            if (!cardSeen && SaidNewborns(msg::kNewbornImpression)) {
                cardSeen = true;
                hl::WriteFrontBufferPng(kNewbornsOut + "newborn_card.png");
            } else if (!listSeen && SaidNewborns(msg::kNewbornsBorn)) {
                hl::WriteFrontBufferPng(kNewbornsOut + "newborns_scene.png");
            }
            lastClick = now;
            hl::Play(Click(400, 300));
            return;
        }
        // The week's race entry screen of the player's starting horses: confirmed as it stands.
        if (TopAs<RaceEntryPanel>()) {
            lastClick = now;
            hl::Play(Click(740, 116 + 300));
            return;
        }
        // The list: its first row once, then closed by the right button.
        if (TopAs<FoalListWindow>()) {
            // A press while the list's panels slide in is ignored: wait for them.
            DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
            if (dc && dc->top && dc->top->AsWindow() && Panel::IsAnyChildSliding(*dc->top->AsWindow())) return;
            lastClick = now;
            if (!listSeen) {
                listSeen = true;
                hl::WriteFrontBufferPng(kNewbornsOut + "newborns_list.png");
                hl::Play(Click(200, 248 + 66 + 12));
            } else {
                listClosed = true;
                hl::Play(Click(400, 300, 2));
            }
            return;
        }
        // The card once its word is said: closed.
        if (TopId() == kNewbornCardId && cardSeen) {
            lastClick = now;
            ++cardsClosed;
            hl::Play(Click(kNewbornCloseIcon.x, kNewbornCloseIcon.y));
        }
    });
    // The three mares, and any other of the farm in foal (the opening's broodmare may be).
    uint16_t farmMares[kBroodmareNone + 1];
    const uint32_t onFarm = QueryBroodmaresAtFarm(kPlayerFarm, nullptr, farmMares);
    uint32_t inFoal = 0;
    for (uint32_t i = 0; i < onFarm; ++i) inFoal += GetBroodmarePregnancy(farmMares[i]) == 1;
    ASSERT_GE(inFoal, 3u);
    RunWeeklyTurn();
    hl::SetPumpHook(nullptr);
    SetMessageTextHook(nullptr);

    EXPECT_TRUE(SaidNewborns(msg::kNewbornsBorn));
    EXPECT_TRUE(listSeen);
    EXPECT_TRUE(cardSeen);
    EXPECT_TRUE(listClosed);
    EXPECT_EQ(cardsClosed, 1) << "one card, closed by its icon, and the list again";
    // The mares foaled: their young horses are the player's, each in a foal slot.
    uint32_t mine = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalAge(f) == 1 && GetFoalOwner(f) == kPlayerOwner) ++mine;
    EXPECT_EQ(mine, inFoal);
    for (uint16_t m : run.playerMares) EXPECT_EQ(GetBroodmarePregnancy(m), 0u);
    ResetFramework();
}
