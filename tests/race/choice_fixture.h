// Small worlds for the next-race choice: the race engine's fixture with its archive's races taken
// out of their slots, so that each test's calendar holds only its own races; trainers 0..3 of
// the home region 0 with the trainer types 0..3; and horses and races set up in one call each.
#pragma once

#include <cstdint>
#include <vector>

#include "database/abilities.h"
#include "database/japan_records.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "race/race_choice.h"
#include "race_fixture.h"

class ChoiceTest : public RaceTest {
public:
    struct RaceSetup;
    struct HorseSetup;

protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        for (uint16_t code : {g1, g2, g3, open, maiden, overseas})
            calendar.Open(GetRaceCodeKind(code), GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code), GetRaceCodeDay(code),
                          GetRaceCodeNumber(code), kRaceIdNone);
        for (uint32_t t = 0; t < 4; ++t) {
            g_TrainerTable.Set(t, kTrainerRegion, 0);
            g_TrainerTable.Set(t, kTrainerConditionType, t);
        }
        Reload();
    }

    // The calendar written and read again (the race tables, results and entries start empty).
    void Reload()
    {
        FreeRaceTables();
        Load();
        ClearRaceEntries();
        ClearRaceDeclaredCounts();
        ClearAllRaceRights();
    }

public:
    struct RaceSetup {
        uint32_t kind = kRaceKindKanto;
        uint32_t week = kToday + 3;
        uint32_t day = 0;
        uint32_t number = 9;
        uint32_t raceClass = 8;
        uint32_t ageCondition = 2;   // four and older
        uint32_t distanceIndex = 7;  // 1600 m
        uint32_t surface = 0;
        uint32_t sexCondition = 0;
        uint32_t fieldSizeCode = 2;  // 16 runners
    };
protected:
    // A race of the calendar (written at the next Reload); its code.
    uint16_t Race(uint32_t id, const RaceSetup& r)
    {
        const uint16_t code = AddRace(id, r.kind, r.week, r.day, r.number, r.raceClass);
        calendar.races.Set(id, kRaceAgeCondition, r.ageCondition);
        calendar.races.Set(id, kRaceDistanceIndex, r.distanceIndex);
        calendar.races.Set(id, kRaceSurface, r.surface);
        calendar.races.Set(id, kRaceSexCondition, r.sexCondition);
        calendar.races.Set(id, kRaceFieldSizeCode, r.fieldSizeCode);
        return code;
    }

public:
    struct HorseSetup {
        uint32_t age = 5;
        uint32_t horseClass = 6;
        uint32_t earnings = 2000;  // class earnings
        uint32_t sex = 0;
        uint32_t distanceCode = 3;  // best 1600 m
        uint32_t spread = 1;        // a range of 1200..2300 m at four and older
        uint32_t surface = 0;
        uint32_t trainer = 2;       // the trainer's type
        uint32_t condition = 85, trend = 1;
    };
protected:
    // A racing horse of the world (detailed ids 0..4499 with their own ability records).
    static void Runner(uint32_t id, const HorseSetup& h)
    {
        MakeHorse(id, h.age);
        const uint32_t ability = id % 1000;
        SetAbilityDistanceCode(ability, h.distanceCode);
        SetAbilitySpreadCode(ability, h.spread);
        SetAbilitySurfaceAptitude(ability, h.surface);
        SetAbilityBirthCountry(ability, 0);
        SetRaceHorseSex(id, h.sex);
        SetRaceHorseClass(id, h.horseClass);
        SetRaceHorseClassEarnings(id, h.earnings);
        SetRaceHorseTotalEarnings(id, h.earnings);
        SetRaceHorseTrainer(id, h.trainer);
        SetRaceHorseOwner(id, 100);
        SetRaceHorseCondition(id, h.condition);
        SetRaceHorseConditionTrend(id, h.trend);
        SetRaceHorsePlace(id, 0);
        SetRaceHorseFatigue(id, 0);
    }

    // The horse's last race (run at the age), in which it finished in the place and nobody else.
    static void LastRan(uint32_t horse, uint16_t code, uint32_t age, uint32_t place)
    {
        uint16_t run = code;
        SetRaceCodeAge(run, age);
        ClearResultRecord(run, GetRaceHorseAge(horse) - age);
        Ran(horse, code, age, place);
    }

    // The code with its age field cleared; none stays none.
    static uint16_t Canon(uint32_t code)
    {
        return code == kRaceCodeNone ? kRaceCodeNone : ClearRaceCodeAge(uint16_t(code));
    }

    // The draws made since the generator was seeded with the seed.
    static uint32_t DrawsSince(uint32_t seed)
    {
        const uint32_t now = RandomGetSeed();
        RandomSeed(seed);
        uint32_t n = 0;
        while (RandomGetSeed() != now && n < 10000) RandomNext(), ++n;
        return n;
    }
    // A seed whose next RandomChance draws succeed or fail as asked ({chance, success}...).
    static uint32_t SeedFor(std::vector<std::pair<uint32_t, bool>> draws)
    {
        for (uint32_t seed = 1;; ++seed) {
            RandomSeed(seed);
            bool fits = true;
            for (auto [chance, success] : draws) fits &= (RandomChance(chance) != 0) == success;
            if (fits) {
                RandomSeed(seed);
                return seed;
            }
        }
    }
};
