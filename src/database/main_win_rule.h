// Which of a horse's graded wins its main wins are, and in what order. A record that keeps only a
// few of them (a stallion's four, a broodmare's best win, a card's or a page's one or two) keeps
// the biggest: by grade, then first prize, a complete race series above every single race; and
// lists them by grade, newest first within a grade. The race horse's history summary
// (race_horse_history.h) lists them so for the year change, the cards and the pages, and the
// world generator writes its stud records by the same rule, so that a sire of the initial world
// and one made at a year change agree.
#pragma once

#include <cstdint>

// The series RaceIds a complete series takes the place of its legs with: the classic triple
// crown, the fillies', the American and the European one, and the spring-and-autumn pair.
inline constexpr uint16_t kSeriesRaceIds[5] = {1307, 1308, 1309, 1310, 1311};
// Each series' legs (0xFFFF past the last); the European legs 117 and 52 count only at age 4
// unless their leg is filled.
inline constexpr uint16_t kSeriesLegRaceIds[5][3] = {{654, 751, 1009}, {643, 742, 975}, {253, 267, 284}, {93, 117, 52}, {690, 990, 0xFFFF}};
inline constexpr uint32_t kSeriesLegCounts[5] = {3, 3, 3, 3, 2};
inline constexpr uint32_t kMaxMainWins = 312;

// Biggest: the order of every record and page that names a horse's main wins. Newest: newest
// first, for the one page that names a horse's latest graded win of the year.
enum class MainWinOrder { Biggest, Newest };

// One graded win of a horse.
struct GradedWinFacts {
    uint16_t race;   // RaceId
    uint16_t code;   // race code with the age the horse ran it at
    uint32_t grade;  // the race's class: 8 GIII, 9 GII, 10 GI
    uint32_t prize;  // its first prize
};

// The main wins of the graded wins given newest first (as the history walk meets them), at most
// kMaxMainWins of them: up to n RaceIds into out, the number written returned. A race won more
// than once is one main win, dated by its newest win. With series (the horse is a G1 winner) a
// complete series is its own RaceId in place of its legs, dated by its last leg and weighing the
// prizes of its legs; the European legs 117 and 52 count as legs only when run at age 4.
uint32_t ChooseMainWins(const GradedWinFacts* wins, uint32_t count, bool series, uint16_t* out, uint32_t n,
                        MainWinOrder order = MainWinOrder::Biggest);
