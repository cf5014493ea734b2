// The win milestone: an owner's horses or a jockey reaching a hundredth win last week. The
// ticker names the holder; the feature page adds a section about the win and its race.
#pragma once

#include <cstdint>

class NewspaperViewer;

// The flagged owner to report (the player whenever flagged, else the most wins), 238 when none;
// the flagged jockey by career wins, 400 when none. Equal counts are drawn for with the
// newspaper's own generator, seeded from the week: the ticker and the page name the same
// holder, and the game's generator is left as it was.
uint32_t FindMilestoneOwner();
uint32_t FindMilestoneJockey();
// The holder's wins rounded down to the hundred.
uint32_t GetMilestoneOwnerCount(uint32_t owner);
uint32_t GetMilestoneJockeyCount(uint32_t jockey);

// Stores the milestone's holder in the work block and writes headline slot 8; 1 when there is one.
int BuildMilestoneSection(NewspaperViewer& v);
// The section at top on the feature page; its height.
int32_t DrawMilestoneSection(NewspaperViewer& v, int32_t top);
