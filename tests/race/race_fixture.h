// The race engine's small fixture worlds: the database's calendar of a few races with its results
// archive and person tables, the player's managed-horse slots, and a current date, on which the
// tests add their own races and horses through the database's setters.
#pragma once

#include <cstdint>

#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/result_archive_fixture.h"
#include "database/trainers.h"

// The horse most of the race tests plan for.
constexpr uint32_t kHorse = 10;

class RaceTest : public ResultArchiveTest {
protected:
    void SetUp() override
    {
        ResultArchiveTest::SetUp();
        AllocManagedHorses();
        ResetManagedHorses();
        At(kToday);
        ClearRaceEntries();
        ClearRaceDeclaredCounts();
    }
    void TearDown() override
    {
        FreeManagedHorses();
        ResultArchiveTest::TearDown();
    }

    static constexpr uint32_t kToday = 20;  // the week of the year of the tests' date

    static void At(uint32_t weekOfYear)
    {
        SetCurrentPeriod(weekOfYear / 4);
        SetCurrentWeek(weekOfYear % 4);
    }
    // A racing horse of the age and sex with the speed, stamina 50, trainer 150 and owner 100.
    static void Horse(uint32_t id, uint32_t age, uint32_t sex = 0, uint32_t speed = 50)
    {
        MakeHorse(id, age);
        SetAbilitySpeed(id % 1000, speed);
        SetAbilityStamina(id % 1000, 50);
        SetRaceHorseSex(id, sex);
        SetRaceHorseTrainer(id, 150);
        SetRaceHorseOwner(id, 100);
    }
    // A race of this week's Saturday.
    uint16_t AddTodayRace(uint32_t id, uint32_t kind, uint32_t number, uint32_t raceClass = 7)
    {
        return AddRace(id, kind, kToday, 0, number, raceClass);
    }
};
