// The preview's comment: which of messages 5000..5152 the host says of the featured race and its
// featured horse, with the message subjects (race horses in slots 0..2, and number 0 for the
// featured horse's run of wins) the text refers to. Most GI races have rules of their own that
// weigh the race's leading entrants and the featured horse's record against fixed races of the
// calendar; graded and newcomer races share a few generic rules; everything else, and every rule
// that finds nothing to say, falls back to the week's own text.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFirstPreviewComment = 5000;
inline constexpr uint32_t kFirstWeeklyComment = 5101;  // + WeekIndex
inline constexpr uint32_t kLastPreviewComment = 5152;

// The active race horses of ids 0..4499 whose next race, age field cleared, is the code, the most
// notable first (RateNotableEntrant; equal scores in id order), ended by 10000; the count. The
// list needs room for 4501 ids.
uint32_t ListPreviewRaceEntrants(uint16_t code, uint16_t* list);

// The comment of the featured race (code, RaceId) and horse (10000: none); sets the subjects.
uint32_t ChoosePreviewComment(uint16_t code, uint16_t race, uint16_t horse);
