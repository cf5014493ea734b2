// The checks of the race calendar the game has loaded (AllocRaceTables): every rule the rest of
// the game relies on, asserted through the game's own loader, race plan and lookups, and the
// fixed races of data/world/races the calendar is held to. A broken rule is a fault that names
// the check and the race (or, where no race stands, the slot's race code).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct CalendarFault {
    std::string check;
    uint32_t race = 0xFFFF;  // the RaceId; 0xFFFF when the fault is of a slot without a race
    uint32_t code = 0xFFFF;  // the race code of the slot, when the fault has one
    std::string detail;

    std::string Text() const;
};

// What the rest of the game says of particular races and series (data/world/races), with the
// stated names in Shift-JIS.
struct CalendarFacts {
    struct FixedRace {
        uint32_t id = 0xFFFF, code = 0xFFFF;
        uint32_t kindFirst = 0, kindLast = 5;
        std::string grade;                      // "GI", "GI?" (by the title pictures only), "OP" (class 7+), "-"
        int32_t surface = -1;                   // 0 turf, 1 dirt, -1 not stated
        int32_t bigRace = -1;                   // position in the big-race list
        std::set<std::string> sets;             // fixed-weight, scene, row, classic, paired, ...
        std::string longName, shortName, fits;  // Shift-JIS; empty when not stated
    };
    struct Rotation {
        uint32_t key;
        uint32_t next;
    };
    struct NextRace {
        std::string who;  // foreign-bred, foreign, overseas
        uint32_t from;
        uint32_t next;
    };
    struct Series {
        std::string name;
        std::vector<uint32_t> legs;  // canonical codes
        uint32_t record = 0xFFFF;
        std::vector<uint32_t> recordLegs;  // RaceIds
        std::string longName, shortName;   // Shift-JIS
    };
    struct Invitation {
        std::string kind;  // foreign-runner, overseas
        uint32_t race;
        std::vector<uint32_t> preps;
    };

    std::vector<FixedRace> fixed;
    std::vector<Rotation> rotations;
    std::vector<NextRace> nextRaces;
    std::vector<Series> series;
    std::vector<Invitation> invitations;
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> standardRuns;  // area, surface, metres
};

// The facts of data/world (the folder holding races/).
CalendarFacts ReadCalendarFacts(const std::string& worldData);

// Every fault of the loaded calendar; none when it keeps every rule.
std::vector<CalendarFault> CheckRaceCalendar(const CalendarFacts& facts);
