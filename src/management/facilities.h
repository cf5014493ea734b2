// The player's farm facilities.
#pragma once

// The weekly step of the facilities: work in progress counts down and finishes.
void UpdateFacilitiesWeekly();
// The farm facilities screen; the flag is 1 when every facility is complete.
void RunFacilitiesScreen(int complete);
