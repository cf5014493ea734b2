// The player's farm facilities.
#pragma once

// The weekly step of the facilities: work in progress counts down and finishes.
void UpdateFacilitiesWeekly();
