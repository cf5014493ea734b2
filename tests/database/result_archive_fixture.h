// A calendar of a few races (their tracks, surfaces, distances and classes chosen), the results
// archive and the person tables, and horses whose histories the tests lay into the archive.
#pragma once

#include <memory>
#include <utility>

#include "database/abilities.h"
#include "database/game_state.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "person_tables.h"
#include "support/race_calendar_fixture.h"

class ResultArchiveTest : public RaceCalendarTest {
protected:
    // RaceIds of the fixture's races.
    enum : uint32_t {
        kG1Turf1600 = 100,  // Kanto, week 10 Saturday race 9, at track 4
        kG3Dirt1800 = 101,  // Kansai, week 12 Sunday race 10, at track 0
        kOpenTurf1100 = 102,  // Kanto, week 14 Saturday race 5: no standard time
        kMaiden = 103,        // Kanto, week 20 Saturday race 1
        kOverseasG1 = 104,    // European race 3 of week 30, at track 40
        kG2 = 106,            // Kansai, week 16 Sunday race 9
    };

    void SetUp() override
    {
        RaceCalendarTest::SetUp();
        persons_ = std::make_unique<PersonTables>();
        for (uint32_t w = 0; w < 52; ++w) {
            calendar.SetVenue(kRaceKindKanto, w, 4);
            calendar.SetVenue(kRaceKindKansai, w, 0);
            calendar.SetVenue(kRaceKindLocal, w, 1);
        }
        g1 = AddRace(kG1Turf1600, kRaceKindKanto, 10, 0, 9, 10);
        g3 = AddRace(kG3Dirt1800, kRaceKindKansai, 12, 1, 10, 8);
        calendar.races.Set(kG3Dirt1800, kRaceSurface, 1);
        calendar.races.Set(kG3Dirt1800, kRaceDistanceIndex, 9);
        open = AddRace(kOpenTurf1100, kRaceKindKanto, 14, 0, 5, 7);
        calendar.races.Set(kOpenTurf1100, kRaceDistanceIndex, 1);
        maiden = AddRace(kMaiden, kRaceKindKanto, 20, 0, 1, 1);
        overseas = AddRace(kOverseasG1, kRaceKindEuropean, 30, 0, 3, 10);
        calendar.races.Set(kOverseasG1, kRaceTrack, 40);
        g2 = AddRace(kG2, kRaceKindKansai, 16, 1, 9, 9);
        // Trial targets: the G1 3, the G2 4, the G3 6, the open race 2, the maiden 1.
        for (auto [id, target] : {std::pair{kG1Turf1600, 3u}, {kG2, 4u}, {kG3Dirt1800, 6u}, {kOpenTurf1100, 2u}, {kMaiden, 1u}})
            calendar.races.Set(id, kRaceTrialTarget, target);
        AddRaces();
        Load();
        ResetGameState();
        SetGameYearCounter(0);
    }
    void TearDown() override
    {
        persons_.reset();
        RaceCalendarTest::TearDown();
    }

    // A suite's own races, added before the calendar is loaded.
    virtual void AddRaces() {}

    // A racing horse of the age with its own ability record.
    static void MakeHorse(uint32_t id, uint32_t age)
    {
        SetRaceHorseAbilityId(id, id % 1000);
        SetAbilitySpeed(id % 1000, 50);
        SetRaceHorseAgeField(id, age - 3);
    }
    // The horse ran the race at the age and finished in the place, after its last race so far:
    // the result gets it (and the runners), its last race becomes this one. Returns the code.
    static uint16_t Ran(uint32_t horse, uint16_t code, uint32_t age, uint32_t place, uint32_t runners = 10)
    {
        SetRaceCodeAge(code, age);
        const uint32_t k = GetRaceHorseAge(horse) - age;
        if (IsResultEmpty(code, k)) {
            ClearResultRecord(code, k);
            SetResultRunnerCount(code, k, runners);
        }
        SetResultHorse(code, place, k, horse);
        SetResultPrevRace(code, place, k, GetRaceHorseLastRace(horse));
        SetRaceHorseLastRace(horse, code);
        return code;
    }

    uint16_t g1 = 0, g2 = 0, g3 = 0, open = 0, maiden = 0, overseas = 0;

private:
    std::unique_ptr<PersonTables> persons_;
};
