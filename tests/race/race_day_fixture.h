// Race days of the race tests' small world: this week's races of every kind, horses of both
// tables with abilities of their own, and their entries.
#pragma once

#include "race_week/race_day_page.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"

#include <cstdint>
#include <vector>

#include "database/abilities.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "engine_fixture.h"
#include "race/race_day.h"

class RaceDayTest : public EngineTest {
protected:
    // This Saturday's races (week 20): numbers 0..3 of the central meetings 0 and 1 and number 9
    // of kind 0 (a GI of 1600 m turf at track 4), each for 18 runners; races 0 and 2 abroad of
    // each kind and the regional race; and a Sunday race of kind 0. Track 4 is Kanto's, track 0
    // Kansai's.
    void AddRaces() override
    {
        EngineTest::AddRaces();
        uint32_t id = 300;
        for (uint32_t kind : {kRaceKindKanto, kRaceKindKansai})
            for (uint32_t number = 0; number < 4; ++number) {
                AddTodayRace(id, kind, number, number < 2 ? 2 : 6);
                calendar.races.Set(id++, kRaceFieldSizeCode, 3);  // 18 runners
            }
        // Kansai's race 3 is run over 2000 m of dirt.
        calendar.races.Set(307, kRaceSurface, 1);
        calendar.races.Set(307, kRaceDistanceIndex, 13);
        g1 = AddTodayRace(kG1, kRaceKindKanto, 9, 10);
        calendar.races.Set(kG1, kRaceFieldSizeCode, 3);
        for (uint32_t kind : {kRaceKindAmerican, kRaceKindEuropean})
            for (uint32_t number : {0u, 2u}) {
                AddTodayRace(id, kind, number, 7);
                calendar.races.Set(id++, kRaceTrack, kind == kRaceKindAmerican ? 20 : 40);
            }
        AddTodayRace(id, kRaceKindRegional, 0, 3);
        calendar.races.Set(id++, kRaceTrack, 55);
        sunday = AddRace(id++, kRaceKindKanto, kToday, 1, 5, 6);
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        SetWeekPhase(1);
        g_RaceDayState.Reset(1);
        // The newspaper of a covered race is left at once, the race run unseen; a test that
        // looks at the pages sets its own.
        g_RaceDayPageSeam = [this](RaceDayPage& page, int32_t& result) {
            pagesShown.push_back(page.PageIndex());
            result = kSkipResult;
            return true;
        };
    }
    void TearDown() override
    {
        g_RaceDayPageSeam = nullptr;
        EngineTest::TearDown();
    }
    std::vector<uint32_t> pagesShown;
    enum : uint32_t { kG1 = 350 };

    // A racing horse with abilities of its own (k picks them), its jockey and, for the player,
    // owner 56. Short-table horses draw part of their cards on the day.
    static void Runner(uint32_t id, uint32_t k, bool player = false)
    {
        Horse(id, 3 + k % 4, k % 3 == 1 ? 1 : 0, 45 + k * 37 % 55);
        const uint32_t a = id % 1000;
        SetAbilityStamina(a, 30 + k * 53 % 70);
        SetAbilityTemperament(a, k % 4);
        SetAbilityFlexibility(a, k * 3 % 4);
        SetAbilityFlexibility2(a, k * 5 % 4);
        SetAbilityGuts(a, k * 7 % 4);
        SetAbilityTemperament2(a, k / 4 % 4);
        SetAbilityHealth2(a, k % 2);
        SetRaceHorseJockey(id, k % 18);
        SetRaceHorseExperience(id, k * 29 % 100);
        SetRaceHorseDevelopment(id, 60 + k * 11 % 40);
        if (player) SetRaceHorseOwner(id, 56);
    }
    // Enters the horses with their jockeys in the race; returns its slot.
    static uint32_t Enter(uint16_t code, const std::vector<uint32_t>& horses)
    {
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        for (uint32_t h : horses) AddRaceEntryHorse(slot, h, GetRaceHorseJockey(h));
        return slot;
    }
    // n horses from the id, with abilities from k on.
    static std::vector<uint32_t> Horses(uint32_t first, uint32_t n, uint32_t k = 0)
    {
        std::vector<uint32_t> horses;
        for (uint32_t i = 0; i < n; ++i) {
            Runner(first + i, k + i);
            horses.push_back(first + i);
        }
        return horses;
    }
    static uint16_t Code(uint32_t kind, uint32_t number, uint32_t day = 0)
    {
        return MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
    }
    uint16_t g1 = 0, sunday = 0;
};
