// The featured-race preview shown at the start of every week, before the world's week runs: one
// comment on the week's featured race, said of its most notable entrant, then the list of the
// week's graded main races. The featured race is one of eight big overseas races when one falls
// this week and has entrants, else the domestic main race (or late in the year a newcomer race)
// whose best entrant scores highest.
#pragma once

#include <cstdint>

// Shown or skipped (in auto-advance or with the preview option off), it ends the screen update
// the weekly turn opened before it.
void ShowWeeklyRacePreview();

// The overseas races the preview features, canonical codes (age field cleared) in the order
// they are examined; the travel notices name them too.
inline constexpr uint32_t kPreviewOverseasRaceCount = 8;
extern const uint16_t g_PreviewOverseasRaces[kPreviewOverseasRaceCount];
// Whether the code, its age field cleared, is one of them.
int IsPreviewOverseasRaceCode(uint16_t code);

// The featured race (canonical code and RaceId, 0xFFFF none) and its featured horse (10000 none).
struct PreviewFeature {
    uint16_t code = 0xFFFF;
    uint16_t race = 0xFFFF;
    uint16_t horse = 10000;
};

// How notable the horse is as an entrant of the race (a RaceId): its class earnings, its last
// race's placing, reputation, speed and development, how the distance and the surface suit it.
// Domestic horses always count, local-track horses never, foreign horses only in RaceId 1059.
uint32_t RateNotableEntrant(uint32_t horse, uint32_t race);

// The active detailed race horses (ids 0..4499), ended by 10000: the entrants the picks and the
// comment rules look among. Their count.
uint32_t ListPreviewCandidateHorses(uint16_t* list);
// The first overseas race of the table that falls this week and has an entrant, with its fastest
// entrant (the first in id order among equals); false when there is none.
bool PickOverseasFeature(const uint16_t* horses, uint32_t count, PreviewFeature& out);
// The domestic main races of the week's highest class (with the newcomer races after WeekIndex 22
// when that class is GIII or lower), each with its best entrant; the race whose best entrant
// scores highest. A week without a candidate race gives no race and no horse.
void PickDomesticFeature(const uint16_t* horses, uint32_t count, PreviewFeature& out);
// Both picks.
PreviewFeature PickWeeklyFeature();
// The week's featured race: the one the preview announced this week, or, when none was shown
// (a game loaded in the week, the preview turned off), the pick as the week stands now.
PreviewFeature GetWeekFeature();
// What the preview announces, kept for the current week (nothing of it is saved).
void AnnounceWeekFeature(const PreviewFeature& feature);

// The week's graded main races (number 9) by canonical code, the highest class first, Kanto
// before Kansai before the local circuit among equals; at most six. Their count.
inline constexpr uint32_t kPreviewGradedRaces = 6;
uint32_t ListWeekGradedRaces(uint16_t (&list)[kPreviewGradedRaces]);
