// What the tests of the featured-race preview share on the generated world of a new game: a week
// without planned runners, horses made plain (so that only what a case sets tells them apart)
// and entered in a race, and a history of results written into the archive.
#pragma once

#include <cstdint>
#include <vector>

// Every detailed horse planned for a race of the current week planned for none.
void ClearWeekEntrants();
// The detailed domestic horse made plain: aged 4, a colt in its stable, no earnings, no race run
// or planned, reputation 0, development 40, best distance 2000 m with a spread of 200, both
// surfaces alike, no graded win; then the speed given. Its notability in a race of 1800..2200 m
// is 5 x speed + 80 (100 at 2000 m) + 18.
void MakePlain(uint32_t horse, uint32_t speed);
// Plain domestic horses, each not yet used by the caller (ids from `first` on).
std::vector<uint16_t> PlainHorses(uint32_t n, uint32_t speed, uint32_t first = 100);
// Planned for the race (a code with any age); this week's races too.
void Enter(uint32_t horse, uint16_t code);

// One race of a horse's history: its code (age field cleared), the place, the years ago.
struct PastRace {
    uint16_t code;
    uint32_t place;
    uint32_t yearsAgo;
};
// The races, newest first, written into the results archive as the horse's history (each
// result holding the horse at its place and linking to the next, with 12 runners), its last
// race the first of them, and its finish counts to match.
void GiveHistory(uint32_t horse, const std::vector<PastRace>& races);
// The winner of a race of this year (the horse at place 0, with 12 runners).
void SetWinner(uint16_t code, uint32_t yearsAgo, uint32_t horse);
// The first code of the calendar's races that the test accepts (a RaceId); 0xFFFF when none.
uint16_t FindRace(bool (*test)(uint16_t race));
