// Browsing trainers one window at a time over a list: the previous and the next trainer (both
// wrapping), deciding or marking, and closing. For now a plain trainer window with the three
// trainer panels and four buttons; the trainer window gives the real pages.
#pragma once

#include <cstdint>

// Results of the trainer window.
inline constexpr int32_t kBrowsePrevious = 0;
inline constexpr int32_t kBrowseNext = 1;
inline constexpr int32_t kBrowseDecide = 2;
inline constexpr int32_t kBrowseBack = 7;
inline constexpr int32_t kBrowseClose = 10;

// Shows the trainer at the position until a result ends the browse: 2 (decided, or the mark
// flipped with more than one mark allowed), 7 or 10. The position is stored back; 10 at once
// for a position past the count.
int32_t TrainerBrowseLoop(int32_t count, int32_t& position, const uint16_t* ids, int32_t browseFlags,
                          int32_t firstBrowseValue, int32_t secondBrowseValue, int32_t maximumMarks,
                          int32_t& markedCount);
