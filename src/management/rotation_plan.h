// The race rotation plan of one of the player's managed horses as the commands on the horse
// see it: whether a planned race falls within the next weeks, and dropping those races. A race
// abroad counts three weeks early, since the horse travels before it.
#pragma once

#include <cstdint>

// Whether a planned race of the slot's plan (its next race included) falls within the next n
// weeks.
bool RotationPlanWithin(uint32_t slot, uint32_t weeks);
// The planned races within the next n weeks leave the plan; a rest of n weeks takes their place
// as the horse's next entry.
void DropRotationPlanWithin(uint32_t slot, uint32_t weeks);
