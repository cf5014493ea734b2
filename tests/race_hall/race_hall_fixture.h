// The race hall's tests: small versus tables of their own (so that the codes' goldens do not move
// with the world's), a random valid runner card, and the built world with the build's tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/initial_world.h"
#include "database/world_tables.h"
#include "race/runner_card.h"
#include "race_hall/trial_run.h"
#include "race_hall/versus_code.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"
#include "support/versus_rule_tables.h"
#include "ui/modal_loop.h"

// A card with every field the code carries drawn in range from the generator's state.
inline RunnerCard RandomValidCard(uint64_t& state)
{
    auto next = [&](uint32_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t((state >> 33) % n);
    };
    static const char* const kNames[] = {"ハヤテ", "サクラチヨノオー", "アイウエオカキクケ", "ミ", "ダイチノカゼ", "ビクトリーロード"};
    RunnerCard c;
    c.SetHorseName(kNames[next(6)]);
    c.SetAge(3 + next(6));
    c.SetSex(next(3));
    c.SetTemperament(next(4));
    c.SetHealth(next(4));
    c.SetFlexibility(next(4));
    c.SetFlexibility2(next(4));
    c.SetGuts(next(4));
    c.SetTemperament2(next(4));
    c.SetSurfaceAptitude(next(3));
    c.SetOriginMark(next(4));
    c.SetGuts2(next(4));
    c.SetSpeed(1 + next(100));
    c.SetCourseQuirk(next(2));
    c.SetStamina(next(101));
    c.SetDevelopment(next(101));
    c.SetExperience(next(101));
    c.SetCondition(55 + next(51));
    c.SetBuildType(next(3));
    c.SetFatigue(next(101));
    c.SetQuirk1(next(3));
    c.SetQuirk2(next(3));
    c.SetQuirk3(next(3));
    c.SetReputation(next(101));
    for (uint8_t flag : {kDislikesDirectionSet, kDislikesDirectionClear, kTravelHardy, kIsPlayerRunner})
        c.SetRunnerFlag(flag, next(2));
    c.SetBuildGrade(next(4));
    c.SetTrainer(next(223));
    c.SetBestDistance(1000 + 200 * next(11));
    c.SetDistanceSpread(200 * next(4));
    c.SetBodyWeight(370 + 2 * next(121));
    c.SetBaseBodyWeight(370 + 2 * next(121));
    for (uint32_t k = 1; k <= 3; ++k) c.SetGearColour(k, next(9));
    c.SetGearOn(next(2));
    for (uint32_t leg = 0; leg < 4; ++leg) c.SetLegMarking(leg, next(2));
    c.SetFaceMarkingGroup(next(5));
    c.SetAiling(next(2));
    for (uint32_t k = 0; k < 4; ++k) c.SetSilksColour(k, next(13));
    for (uint32_t k = 0; k < 2; ++k) c.SetSilksPattern(k, next(11));
    c.SetCoatGroup(next(5));
    return c;
}

// Every field of two cards the code carries, and the start count, compared; the first
// difference named.
inline std::string CardDifference(const RunnerCard& a, const RunnerCard& b)
{
    if (std::string(a.HorseName) != b.HorseName) return "name";
#define HALL_FIELD(f) \
    if (a.f != b.f) return #f;
    HALL_FIELD(Age) HALL_FIELD(Sex) HALL_FIELD(Speed) HALL_FIELD(Stamina) HALL_FIELD(Temperament) HALL_FIELD(Health)
    HALL_FIELD(Flexibility) HALL_FIELD(Flexibility2) HALL_FIELD(Guts) HALL_FIELD(Temperament2)
    HALL_FIELD(SurfaceAptitude) HALL_FIELD(CoatGroup) HALL_FIELD(OriginMark) HALL_FIELD(Guts2) HALL_FIELD(CourseQuirk)
    HALL_FIELD(Development) HALL_FIELD(Condition) HALL_FIELD(Experience) HALL_FIELD(Fatigue) HALL_FIELD(BuildType)
    HALL_FIELD(Quirk1) HALL_FIELD(Quirk2) HALL_FIELD(Quirk3) HALL_FIELD(Reputation) HALL_FIELD(RunnerFlags)
    HALL_FIELD(BuildGrade) HALL_FIELD(Trainer) HALL_FIELD(BestDistance) HALL_FIELD(DistanceSpread)
    HALL_FIELD(BodyWeight) HALL_FIELD(BaseBodyWeight) HALL_FIELD(GearWord) HALL_FIELD(SilksWord)
#undef HALL_FIELD
    return "";
}

// The built world's horses and persons, the build's versus tables, on the game's data.
class HallWorldTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        RunStartupSequence();
        LoadInitialPersons();
        ASSERT_TRUE(ReadWorldForRaces());
        ASSERT_EQ(LoadVersusCodeTables(), 1);
    }
    void TearDown() override { ResetFramework(); }
};

// The hall's pages driven through their commands: the modal loop's result and cancel a command
// sets are put back after each test.
class HallPageTest : public HallWorldTest {
protected:
    void TearDown() override
    {
        g_ModalResult = -1;
        g_ModalCancel = 0;
        HallWorldTest::TearDown();
    }
};

// The titles the run carries, in their order.
inline std::vector<int32_t> HeldTitles(const TrialRun& run)
{
    return std::vector<int32_t>(run.heldTitles, run.heldTitles + run.heldCount);
}
