// Races of the race tests' small world settled with a finishing order of the test's own: the
// prizes and classes of a few races set for the settlement's rules, a field built from entries
// as the race day builds it, and an outcome made by hand.
#pragma once

#include <optional>
#include <vector>

#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "race_day_fixture.h"

class SettlementTest : public RaceDayTest {
protected:
    // Prizes: Kanto's races 0 and 1 pay 1000 to their winner, race 2 3000; the G1, for horses
    // of four and up, pays 1000 and is the trial of big race 3. Kansai's races 0 and 1 are a
    // newcomer and a maiden race.
    void AddRaces() override
    {
        RaceDayTest::AddRaces();
        calendar.races.Set(300, kRacePrizeIndex, 8);
        calendar.races.Set(301, kRacePrizeIndex, 8);
        calendar.races.Set(302, kRacePrizeIndex, 21);
        calendar.races.Set(kG1, kRacePrizeIndex, 8);
        calendar.races.Set(kG1, kRaceAgeCondition, 2);
        calendar.races.Set(kG1, kRaceTrialTarget, 3);
        calendar.races.Set(304, kRaceClass, 0);
        calendar.races.Set(305, kRaceClass, 1);
    }

    // The horses entered in the race (on its day) and its field built; the outcome made by hand: horses[i]
    // finishes at place i, a tenth of a second behind the one before, every runner in the lead's
    // group. Returns the context.
    SettlementContext& Run(uint16_t code, const std::vector<uint32_t>& horses)
    {
        SetCurrentPeriod(GetRaceCodePeriod(code));
        SetCurrentWeek(GetRaceCodeWeek(code));
        if (IsRaceCodeCentral(code)) SetWeekPhase(GetRaceCodeDay(code) ? 2 : 1);
        Enter(code, horses);
        CountAilingHorses();
        SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), 0);
        RaceOutcome& o = g_RaceOutcome;
        o = RaceOutcome{};
        for (uint32_t place = 0; place < horses.size(); ++place) {
            const uint32_t runner = RunnerOf(horses[place]);
            o.OutcomeOrder[place] = uint8_t(runner);
            o.OutcomePlaces[runner] = uint8_t(place);
            o.OutcomeTimes[place] = 960 + place;
            o.OutcomeMargins[place] = place ? 1 : 0;
        }
        for (uint8_t& g : g_RaceEngine.PositionGroups) g = 0;
        context_.emplace(g_GameRaceDescriptor, g_GameRunnerField, g_RaceOutcome);
        return *context_;
    }
    static uint32_t RunnerOf(uint32_t horse)
    {
        for (uint32_t r = 0; r < RunnerField::data.RunnerCount; ++r)
            if (g_GameRunnerField.HorseIds[r] == horse) return r;
        return kNoRunner;
    }

    std::optional<SettlementContext> context_;
};
