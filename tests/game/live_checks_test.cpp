// The live checks of the tables: each quiet on a new game and failing on a world broken for it;
// the headless years run them in their weeks and after the year end, naming the date.
#include <gtest/gtest.h>

#include "database/sire_line_tree.h"

#include <functional>
#include <string>
#include <vector>

#include "database/owners.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/creation_failures.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/story_lines.h"
#include "game/game_world.h"
#include "support/checker_faults.h"
#include "support/live_checks.h"
#include "support/simulate_years.h"
#include "year_end/year_end_awards.h"

namespace {

std::string Joined(const std::vector<LiveFault>& faults)
{
    std::string text;
    for (const LiveFault& f : faults) text += f.Text() + "\n";
    return text;
}

class LiveChecksTest : public GameWorldTest {};

}  // namespace

TEST_F(LiveChecksTest, EachFailsOnAWorldBrokenForIt)
{
    ForgetCheckpoints();
    ASSERT_TRUE(RunWorldChecks(CheckScope::Live).empty()) << Joined(RunWorldChecks(CheckScope::Live));
    uint16_t ids[kRaceHorseNone + 1];
    ASSERT_GT(ListRaceHorses(0, ids), 1u);
    const uint32_t horse = ids[0], other = ids[1];
    ASSERT_GT(ListFoals(0, ids), 0u);
    const uint32_t foal = ids[0];
    ASSERT_GT(ListStallions(0, ids), 0u);
    const uint32_t stallion = ids[0];
    const struct {
        const char* check;  // the name in the table
        const char* fault;  // the check its fault names
        std::function<void()> plant;
    } cases[] = {
        {"none records", "none record intact", [] { g_TrainerTable.Record(kTrainerCount)[0] ^= 1; }},
        {"references", "reference", [&] { SetFoalOwner(foal, 50); }},  // an owner-file slot no file filled
        {"ability records", "shared ability", [&] { SetRaceHorseAbilityId(other, GetRaceHorseAbilityId(horse)); }},
        {"values in range", "values in range", [] { SetFarmRating(3, 120); }},
        // The setter refuses it: the byte written as a damaged save would hold it.
        {"values in range", "values in range", [] { g_JockeyTable.Record(0)[kJockeyAbility.offset + 1] = 201; }},
        {"award winners", "award winners of their kind", [] {
             AwardWinners w = NoAwardWinners();
             w.ids[kAwardLeadingSire] = kStallionNone + 1;
             RememberAwardWinners(w);
         }},
        {"done flags", "no done flag of 423 or above", [] { SetEventDoneFlag(430, 1); }},
        {"talk context", "talk context 0 outside the sales and the year change", [] { SetAnnualEventContext(8); }},
        {"partner owner", "partner owner none or in play", [] { SetLastOfferOwner(kPlayerOwner); }},
        {"head variants", "head variants 0..14", [&] { SetStallionHeadVariant(stallion, 15); }},
        {"creation failures", "nothing the world could not make", [] { CountCreationFailure(kFarmChoiceFailed); }},
        {"hall of fame", "hall of fame slots contiguous", [&] { StoreHallOfFameHorse(1, horse); }},
        {"hall of fame", "hall of fame titles borne once", [&] {
             for (uint32_t s : {0u, 1u}) StoreHallOfFameHorse(s, horse), SetHallOfFameTitleIndex(s, 91);
         }},
        {"sire-line tree", "connectors", [] { SetSireLineTreeConnector(0, 0, 0, 0); }},  // the founder loses its sons
        {"player's farm manager", "the player's farm has a manager", [] {
             g_EventManager.SetEventDone(1, 8, 1);
             SetFarmManager(kPlayerFarm, kFarmManagerNone);
         }},
        {"club partner", "the club has a partner", [] {
             // Organisation 7 as a damaged save could hold it: the setter refuses it.
             g_EventManager.SetEventDone(1, 51, 1);
             const_cast<uint8_t*>(GameStateBytes())[38] |= 0x0E;
         }},
        // Owner 11's line following a horse that is not his.
        {"story slots", "story slots name their lines' own", [&] {
             SetRaceHorseOwner(horse, 12);
             SetStoryHorse(kOwner11StoryHorse, horse);
         }},
        {"earnings record", "no horse above the earnings record",
         [&] { SetRaceHorseTotalEarnings(horse, GetEarningsRecord() + 1); }},
        {"living horses' names", "names unique among the living horses", [&] {
             for (uint32_t k = 0; k < 2; ++k) SetRaceHorseNamePart(other, k, GetRaceHorseNamePart(horse, k));
         }},
        // The checks across checkpoints see the world once before the fault and again after it.
        {"season records rise", "season records only rise", [] {
             const uint32_t wins = GetBreederAnnualRecordValue(kAnnualWins);
             SetBreederAnnualRecordValue(kAnnualWins, wins + 5);
             RunWorldCheck("season records rise");
             SetBreederAnnualRecordValue(kAnnualWins, wins);
         }},
        {"lead ponies", "lead ponies are retired grey graded winners", [&] { SetTopGreyHorseName(0, GetRaceHorseName(horse, 0)); }},
        {"full hall in automatic advance", "a full hall inducts nobody in automatic advance", [&] {
             for (uint32_t s = 0; s < kHallOfFameCount; ++s)
                 StoreHallOfFameHorse(s, horse), SetHallOfFameTitleIndex(s, kHallOfFameNoTitle), SetHallOfFameSlotUsed(s, 1);
             SetAutoAdvanceWeeks(4);
             RunWorldCheck("full hall in automatic advance");
             SetHallOfFameMedal(29, 1);
         }},
    };
    // Every live check of the table that runs is among the cases.
    size_t live = 0;
    for (const LiveCheck& c : LiveChecks()) live += c.scope == CheckScope::Live && !c.waitingFor;
    EXPECT_EQ(live, std::size(cases) - 2);  // the hall of fame's and the values' checks have two cases
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        ResetFramework();
        ASSERT_TRUE(StartNewGameWorld());
        ForgetCheckpoints();
        ASSERT_TRUE(RunWorldCheck(c.check).empty());
        c.plant();
        EXPECT_TRUE(ReportsCheck(RunWorldCheck(c.check), c.fault));
        EXPECT_TRUE(ReportsCheck(RunWorldChecks(CheckScope::Live), c.fault));
    }
}

// The live checks in weeks 14, 18, 26, 31, 40 and 51 and after the year end: a fault planted after
// week 10's hooks and put right after week 15's is seen in week 14 only; one planted after week
// 51's hooks at the year end.
TEST_F(LiveChecksTest, TheYearsRunThemInTheirWeeks)
{
    ResetFramework();
    SimulationOptions options;
    options.years = 1;
    options.checks = true;
    options.afterPhase = [](TurnPhase phase) {
        if (phase != kPhaseHooks) return;
        if (GetCurrentWeekIndex() == 10) SetAnnualEventContext(9);
        if (GetCurrentWeekIndex() == 15) SetAnnualEventContext(0);
        if (GetCurrentWeekIndex() == 51) SetEventDoneFlag(440, 1);
    };
    const SimulationResult r = Simulate(options);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.failures, (std::vector<std::string>{
                              "year 0 week 14 turn: talk context 0 outside the sales and the year change: context 9",
                              "year 0 end: no done flag of 423 or above: flag 440 is set",
                          }));
    EXPECT_TRUE(r.screens.empty());
    ASSERT_EQ(r.years.size(), 1u);
    EXPECT_EQ(r.years[0].year, 0u);
}
