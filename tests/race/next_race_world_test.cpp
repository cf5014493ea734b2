// The next-race choice on the generated world: every racing horse chooses at the start of the
// year and in its thirtieth week; each gets a race it may run or none, the same twice for the
// same seed, and the declared counts then equal a recount of the horses' plans. The rotation
// rows read as rules, and each category's and each overseas group's choices are summed up.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "race/big_race_rotations.h"
#include "race/next_race.h"
#include "race/race_choice.h"
#include "race/race_entries.h"
#include "support/framework_fixture.h"

namespace {

class NextRaceWorld : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        AllocateAllTables();
        LoadInitialPersons();
        ASSERT_EQ(LoadInitialHorses(), 1);
        ReadResultFile();
        ReadJapanRecordFile();
        ResetGameState();
        SetGameYearCounter(2);
        ClearRaceEntries();
    }

    static void At(uint32_t weekOfYear)
    {
        SetCurrentPeriod(weekOfYear / 4);
        SetCurrentWeek(weekOfYear % 4);
        SetWeekPhase(0);
    }
    static bool Racing(uint32_t h) { return !IsRaceHorseSlotFree(h) && IsRaceHorseActive(h); }

    // Every racing horse chooses; their next races, in id order.
    static std::vector<uint16_t> ChooseAll(uint32_t seed)
    {
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) SetRaceHorseNextRace(h, kRaceCodeNone, 0);
        RecountRaceDeclaredCounts();
        RandomSeed(seed);
        std::vector<uint16_t> next(kRaceHorseNone, kRaceCodeNone);
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (Racing(h)) {
                ChooseNextRace(h, 0);
                next[h] = uint16_t(GetRaceHorseNextRace(h));
            }
        return next;
    }
};

TEST_F(NextRaceWorld, EveryRowOfTheRotationsReadsAsARule)
{
    for (const BigRaceRotationRow* row : FindBadRotationRows())
        ADD_FAILURE() << "category " << int(row->category) << " after " << row->keys << ": " << row->rule;
}

TEST_F(NextRaceWorld, EveryRacingHorseChoosesARaceItMayRunTwiceAlike)
{
    for (uint32_t week : {0u, 30u}) {
        SCOPED_TRACE(week);
        At(week);
        const std::vector<uint16_t> first = ChooseAll(1234 + week);
        uint32_t horses = 0, chosen = 0;
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
            if (!Racing(h)) continue;
            ++horses;
            const uint16_t code = first[h];
            if (code == kRaceCodeNone) continue;
            ++chosen;
            ASSERT_TRUE(IsRaceCodeValidWithAge(code)) << h;
            EXPECT_FALSE(IsRaceCodeThisWeek(code)) << h;
            EXPECT_EQ(GetRaceCodeAge(code), GetRaceHorseAge(h) + (IsRaceCodeBeforeNow(code) ? 1 : 0)) << h;
            // Every race is one the horse may be entered in, but those of the overseas
            // searches and the short-table newcomers', which go by age and sex alone.
            if (IsDomesticHorseId(h)) EXPECT_NE(IsHorseEligibleForRace(code, h, 0), 0u) << h << " " << code;
            else EXPECT_TRUE(IsRaceCodeOverseas(code)) << h;
        }
        std::printf("week %u: %u of %u racing horses got a race\n", week, chosen, horses);
        EXPECT_GT(chosen, horses / 2);

        // The declared counts kept in step with the choices are a recount of them.
        std::vector<uint32_t> counted(kRaceOccurrences + 1, 0), kept(kRaceOccurrences + 1, 0);
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
            counted[ResultIndex(first[h])] += IsRaceCodeValid(first[h]) ? 1 : 0;
            kept[ResultIndex(first[h])] = GetRaceDeclaredCount(first[h]);
        }
        kept[kRaceOccurrences] = counted[kRaceOccurrences] = 0;
        EXPECT_EQ(kept, counted);
        RecountRaceDeclaredCounts();
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) EXPECT_EQ(GetRaceDeclaredCount(first[h]), kept[ResultIndex(first[h])]);

        EXPECT_EQ(ChooseAll(1234 + week), first);
    }
}


TEST_F(NextRaceWorld, Stats)
{
    for (uint32_t week : {0u, 30u}) {
        At(week);
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) SetRaceHorseNextRace(h, kRaceCodeNone, 0);
        RecountRaceDeclaredCounts();
        RandomSeed(5);
        uint32_t n[21] = {}, got[21] = {}, pasture[21] = {}, rawGot[21] = {};
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
            if (!Racing(h)) continue;
            uint32_t cat = 20;
            if (IsDomesticHorseId(h)) cat = LoadChoiceHorse(h, 0); else cat = 19;
            if (IsShortHorseId(h) && GetRaceHorseClass(h) != 1) cat = 20;
            ++n[cat];
            pasture[cat] += IsRaceHorseAtPasture(h);
            uint16_t raw = IsDomesticHorseId(h) ? ChooseDomesticNextRace(h, 0) : ChooseForeignNextRace(h);
            rawGot[cat] += raw != 0xFFFF;
            ChooseNextRace(h, 0);
            got[cat] += GetRaceHorseNextRace(h) != 0xFFFF;
        }
        for (int c = 0; c < 21; ++c) if (n[c]) std::printf("week %u cat %d: %u horses, %u at pasture, %u raw, %u got\n", week, c, n[c], pasture[c], rawGot[c], got[c]);
    }
}
}  // namespace
