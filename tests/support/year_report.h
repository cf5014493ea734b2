// What a year of the headless run did to the world's stock of horses: taken as a census at the
// start and after each year end, each year's report is what changed between two censuses and
// what the tables hold after it.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "database/creation_failures.h"
#include "support/first_season.h"

// What a player sees of the world's shape at a year's end, before the awards and the year change
// (after the last month end), and the year's sales: the figures whose drift over a long run tells
// whether the world keeps its shape.
struct YearFigures {
    double jockeyAge = 0, jockeyRiding = 0;  // the riding detailed jockeys: mean age, mean of the three riding abilities
    double trainerSkill = 0;                 // the detailed trainers: mean of their five skills
    double feeLevel = 0;                     // the active domestic stallions' mean fee level (stud fee = 50 x level)
    double cropValue = 0;                    // the year's crop at domestic farms: mean value
    uint32_t augustLots = 0, trainingLots = 0;  // the young-horse sale's and the training sale's lots
    double favouriteWins = 0;                // the share of the year's races the most popular runner won
    uint32_t racesWithoutField = 0;          // held races of the year without a result
    std::vector<UnfilledRace> unfilled;      // those races
    bool taken = false;
};
// The figures of the year's end (the sales' lots are counted apart, before each sale).
YearFigures TakeYearFigures();
// The lots the week's sale will have: the young horses consigned at domestic farms (the August
// sale) or abroad (the training sale).
uint32_t CountConsignedYoungHorses(bool abroad);

// Which ids of the horse tables are used.
struct WorldCensus {
    std::bitset<10000> raceHorses;  // used and active
    // The ability record of each used race horse: an id freed and taken again within a year
    // holds another horse.
    std::vector<uint16_t> raceHorseAbilities;
    std::bitset<2400> foals;
    std::bitset<450> stallions;
    std::bitset<2310> mares;
    uint32_t failures[kCreationFailureKinds] = {};  // counted since the game started

    static WorldCensus Take();
};

struct TableOccupancy {
    const char* table;
    uint32_t used, capacity;
};

struct YearReport {
    uint32_t year = 0;
    uint32_t births[3] = {};        // young horses new this year, by the region of their farm: Japan, America, Europe
    uint32_t promotions[4] = {};    // race horses new this year by id range: 0..2899, 2900..4499, 4500..9399, 9400..9999
    uint32_t retirements = 0;       // race horses active at the last census that are retired or gone (their ids free or another's)
    uint32_t newStallions = 0, newMares = 0;
    uint32_t stallions[2][3] = {};  // active, retired; by stud region
    uint32_t mares[2][3] = {};      // active, retired; by the area of their farm
    std::vector<TableOccupancy> occupancy;
    uint32_t freeNameWords = 0;     // free entries of the user-name pool
    uint32_t danglingSires = 0;     // race horses and young horses whose sire is no used stallion
    uint32_t ownerless = 0;         // racing horses whose owner is no owner in use
    uint32_t atTen[4] = {};         // racing horses of 10 by id range, as for the promotions
    uint32_t failures[kCreationFailureKinds] = {};  // this year's
    YearFigures figures;
    uint64_t hash = 0;              // of what a save would write, right after the year change (0 when not taken)
};

// The year since the census.
YearReport ReportYear(const WorldCensus& before, uint32_t year);
// The report as lines of text.
std::string DescribeYear(const YearReport& report);
// Over the years: each table's peak occupancy and its trend over the second half (the last
// year's occupancy less that of the middle year), what the world could not make in all, and each
// figure's drift (the first year's against the last year's).
std::string DescribeTableTrends(const std::vector<YearReport>& years);
