// The jockey window: one jockey after another of a caller's list on the person window frame,
// with the name, career, ranking chart and riding-ability panels.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

inline constexpr uint16_t kJockeyWindowId = 239;
inline constexpr uint16_t kNoJockeyId = 400;

// Shows the jockey at the position of the first `count` ids until the close (10), or a choice
// (2 with a mark limit below 2) ends it; with a limit of 2 or more, 2 flips the entry's mark in
// g_ListMarks and the mark count follows. The hook, when given, runs on each jockey shown once
// its panels are in: 6 hands over to the player, any other result is the window's. Flags as the
// person windows' (0x01 close, 0x02/0x04 arrows, 0x08 choose); the overlay draws over the
// screen below without slides.
int32_t BrowseJockeyWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                            BrowseHook hook, int32_t markLimit, int32_t* markCount);

// The jockeys' year-change step (its talk context): the header stamps show each jockey's change.
inline constexpr uint32_t kJockeyNewsContext = 7;
bool IsJockeyNewsStep();

// The jockey list's upper part: the window's header (without arrows), name and career panels,
// created hidden for the list window to slide in, and another jockey shown in them.
class Panel;
void CreateJockeyListPanels(Panel* panels[3], uint16_t jockey, int32_t stamp);
void ShowJockeyInListPanels(Panel* const panels[3], uint16_t jockey, int32_t stamp);

// What the panels draw for a jockey, by the id's range and status.
struct JockeyPanelFacts {
    bool gauge;        // friendship gauge and own ranking chart (detailed table)
    bool career;       // age, last year's rank, money and wins (domestic central circuit)
    bool stableLine;   // not retired
    bool freelance;    // "フリー" instead of a stable
};
JockeyPanelFacts JockeyPanelFactsOf(uint32_t jockey);
// The 1-based rank in "%3d", "---" for none (255).
void FormatLastYearRank(char* text, uint32_t size, uint32_t rank);
