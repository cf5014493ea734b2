// The next-race choice's index of the calendar: for every week of the year its races in the
// order the searches take them, with what the filters, the eligibility and the scores read of a
// race copied out of the race tables into one small record, and for each property the set of the
// week's races that have it, as bits in search order. A search ANDs a few sets to reject all the
// races a filter, the flags and the horse's age and sex exclude, and examines only the rest. The
// calendar does not change while the game runs, so the index is built once, whenever the calendar
// is read (BuildRacePlan).
//
// Each week has three lists:
//   domestic: the central races of kinds 0, 1, 2, Saturday then Sunday, numbers 0..10 rising,
//   then the week's regional race;
//   American and European: numbers 0..14 rising, RaceId 153 left out (no foreign-trained horse is
//   ever sent to it).
#pragma once

#include <bit>
#include <cstdint>
#include <span>

struct ChoiceRace {
    uint16_t raceId;
    uint16_t code;         // age 3: the candidate's code is code | (age at the race - 3)
    uint16_t distance;     // metres
    uint8_t distanceIndex;
    uint8_t period, week, kind, day, number;
    uint8_t weekOfYear;
    uint8_t raceClass;     // 0..10
    uint8_t level;         // the horse class the race corresponds to (GetRaceHorseClassLevel)
    uint8_t surface;       // 0 turf, 1 dirt
    uint8_t ageCondition;  // 0 age 3, 1 age 4, 2 4 and older, 3 5 and older
    uint16_t ages;         // bit a: RaceAllowsAge (ages 3..8)
    uint8_t sexes;         // bit s: RaceAllowsSex (sexes 0..2)
    uint8_t fieldSize;     // 12..18
    uint8_t entryKind;     // GetSpecialEntryClass
    uint8_t trackCountry;  // the country of the race's track
    bool trial;            // a trial of a big race
    bool coltsPreferred;   // never chosen for fillies, mares and geldings
    bool mixed;            // foreign-bred horses run
    bool named;            // class 3, 5, 6 and above
    bool filliesOnly;
    bool overseas;
    bool regional;
};

// A set of the races of one list of a week: bit i is race i of the list.
struct RaceBits {
    uint64_t lo = 0, hi = 0;

    constexpr RaceBits operator&(RaceBits o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr RaceBits operator|(RaceBits o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr RaceBits operator~() const { return {~lo, ~hi}; }
    constexpr bool operator==(const RaceBits&) const = default;
    constexpr bool Any() const { return (lo | hi) != 0; }
    constexpr bool Has(uint32_t i) const { return ((i < 64 ? lo >> i : hi >> (i - 64)) & 1) != 0; }
    constexpr void Add(uint32_t i)
    {
        if (i < 64) lo |= uint64_t(1) << i;
        else hi |= uint64_t(1) << (i - 64);
    }
    // Calls visit(i) for the races in rising order until it answers true; true then.
    template <typename F>
    bool Visit(F&& visit) const
    {
        for (uint64_t w = lo; w; w &= w - 1)
            if (visit(uint32_t(std::countr_zero(w)))) return true;
        for (uint64_t w = hi; w; w &= w - 1)
            if (visit(uint32_t(64 + std::countr_zero(w)))) return true;
        return false;
    }
};

inline constexpr uint32_t kChoiceClasses = 11;
inline constexpr uint32_t kChoiceDistances = 28;
inline constexpr uint32_t kChoiceCountries = 12;
inline constexpr uint32_t kChoiceEntryKinds = 6;
inline constexpr uint32_t kChoiceLevels = 8;  // the horse class levels of races are 0..6

// The races of a list with each property the searches test.
struct ChoiceRaceSets {
    RaceBits all;
    RaceBits turf, named, fillies, trial, coltsPreferred, fourYearOlds, bigRaceTrials;
    RaceBits graded, open, newcomer;  // those the search flags 4, 8 and 16 take
    RaceBits kind[6];
    RaceBits entryKind[kChoiceEntryKinds];
    RaceBits raceClass[kChoiceClasses];
    RaceBits levelFrom[kChoiceLevels];  // races whose horse class level is at least l
    RaceBits newcomerLevels;            // races of level 0 or 2: open to newcomers of classes 0 and 1
    RaceBits age[9];  // the races open to the age (3..8): RaceAllowsAge
    RaceBits sex[3];  // RaceAllowsSex
    RaceBits distanceUpTo[kChoiceDistances];  // races over distance index 0..d
    RaceBits country[kChoiceCountries];       // by the country of the race's track
};

enum ChoiceList : uint32_t {
    kChoiceListDomestic,
    kChoiceListAmerican,
    kChoiceListEuropean,
    kChoiceLists,
};

struct ChoiceWeek {
    std::span<const ChoiceRace> races;
    const ChoiceRaceSets* sets;
};

// Reads the calendar's tables into the index (any earlier index is dropped).
void BuildRaceChoiceIndex();
// A list of a week of the year (0..51); empty for other weeks.
ChoiceWeek GetChoiceWeek(uint32_t weekOfYear, ChoiceList list);
// The index's record of the race held under the code, null when the slot holds none.
const ChoiceRace* FindChoiceRace(uint16_t code);
