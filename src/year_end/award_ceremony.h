// The year-end award ceremony: a presenter in the message window, a board over the award hall
// that shows each page's category titles and then its winners, and between the owners and the
// horses the player's comparison with the rival players. During automatic advance only the
// selection, the chronology and the effects take place.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "year_end/year_end_awards.h"

// The board the pages are drawn on: 480 x 360 at (160, 40), transparent where it is clear.
extern FramedWindow g_AwardBoard;
inline constexpr int32_t kAwardBoardX = 160, kAwardBoardY = 40, kAwardBoardW = 480, kAwardBoardH = 360;
inline constexpr uint32_t kAwardPages = 9;
inline constexpr uint32_t kAwardPicture = 31;
inline constexpr int kAwardMusic = 10;

// The whole ceremony, once a year before the year change.
void RunAwardsCeremony();

// The presenter for the selected special person's index 0..2 (2 draws one of the two others).
uint32_t ChooseAwardPresenter(uint32_t selected);

// The page's titles, centred, on the cleared board.
void ShowAwardTitles(uint32_t page);
// The page's winners on the cleared board.
void ShowAwardPage(uint32_t page, const AwardWinners& w, const PlanRaceWinners& plan);
// The rival comparison and its message; nothing at all without a rival player's owner.
void CompareRivals();
// The comparison's lines: the player's first, then the rivals by rank (best first); 0 lines
// without a rival. Ranks are 0-based among the owners of Kanto and Kansai by this year's prize.
struct RivalLine {
    uint32_t owner, rank, starts, wins, prize, perHorse;
};
inline constexpr uint32_t kMaxRivalLines = 9;
uint32_t BuildRivalLines(RivalLine* lines);

// What the board shows: a page's titles (its number), its winners (100 + page), the comparison
// (200), or -1 while it is not open.
int32_t ShownAwardBoard();

// The race-plan wins this year of the winners bred at the farm (kind 0), owned by the owner (1)
// or sired by the stallion (2). For kinds 0 and 1, horses and races (n each, when given) receive
// the first n distinct horses with their latest graded win of this year, by that race's code,
// padded with 10000 and 0xFFFF.
uint32_t CountPlanRaceWins(const PlanRaceWinners& plan, uint32_t kind, uint32_t farm, uint32_t owner,
                           uint32_t stallion, uint32_t n, uint16_t* horses, uint16_t* races);

// The stallion's first n offspring among the domestic race horses (retired ones included) by
// their prize money of this year, most first (equal sums in id order), padded with 10000: the
// offspring that earned the award, not the old earners of past years.
void ListLeadingSireOffspring(uint32_t stallion, uint32_t n, uint16_t* horses);

// The title position of title i of a page of `count` titles.
int32_t AwardTitleY(uint32_t count, uint32_t i);
