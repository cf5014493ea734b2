/*
 * Builds candidate race codes for the week before the current date and puts each through one
 * shared check, so results follow the order in which the kinds are passed.
 */
#include "events/last_week_races.h"

#include "database/calendar.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"

namespace {

constexpr uint32_t kFeatureRaceNumber = 9;  // the tenth race of a day
constexpr uint32_t kOverseasRaces = 15;
constexpr uint32_t kCodeAge = 3;  // the age field 0: a race's code without a horse's age

}  // namespace

uint32_t ListLastWeekRaces(uint16_t* codes, uint32_t room, std::initializer_list<uint32_t> domesticKinds,
                           std::initializer_list<uint32_t> overseasKinds, bool (*keep)(uint16_t code))
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(-1, &period, &week);
    uint32_t n = 0;
    const auto offer = [&](uint16_t code, bool domestic) {
        // Testing the room first keeps writes inside codes; later matches are dropped and not
        // counted.
        if (n >= room || (domestic && !IsRaceCodeValid(code))) return;
        // The index bound is tested before keep, so a filter may look the race up without checking
        // it again.
        if (RaceCodeToIndex(code) < kRaceCount && keep(code)) codes[n++] = code;
    };
    for (uint32_t kind : domesticKinds)
        for (uint32_t day = 0; day < 2; ++day) offer(MakeRaceCode(period, week, day, kind, kFeatureRaceNumber, kCodeAge), true);
    for (uint32_t kind : overseasKinds)
        for (uint32_t number = 0; number < kOverseasRaces; ++number) offer(MakeRaceCode(period, week, 0, kind, number, kCodeAge), false);
    offer(MakeRaceCode(period, week, 0, kRaceKindRegional, 0, kCodeAge), false);
    return n;
}

uint32_t ListLastWeekG1Races(uint16_t* codes)
{
    // 6 domestic, 30 overseas and 1 regional candidates make 37, the room passed, so none is cut
    // off.
    return ListLastWeekRaces(codes, kLastWeekG1Room, {kRaceKindKanto, kRaceKindKansai, kRaceKindLocal},
                             {kRaceKindAmerican, kRaceKindEuropean},
                             [](uint16_t code) { return IsRaceG1(RaceCodeToIndex(code)) != 0; });
}
