// The player's checks of next week: no more than four of his horses may run in one race, and a
// trial booking of next week's jockeys warns him when the jockey he asked for will ride
// elsewhere, offering another.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPlayerRunnersPerRace = 4;
// The horse list's hook result that shows the list again.
inline constexpr int32_t kBackToHorseList = 10;

// The two checks.
void CheckPlayerNextWeek();
// The player's n horses (ids ended anywhere) in one race (a RaceId): he keeps at most four, the
// others move on in their plans; during the auto-advance the four with the fewest starts stay.
void LimitPlayerRunners(const uint16_t* horses, uint32_t n, uint32_t race);
// Next week's trial booking into the running entry run: every race horse whose next race is
// next week a candidate (key 0, its race's slot of next week), booked for the period and week
// (next week's) without touching the jockey records.
void RunTrialBooking(uint32_t period, uint32_t week);
// The horse list's hook while next week's trial booking lasts: the trainer offers another
// jockey for the horse's next race; 10.
int32_t OfferJockeyChange(uint32_t horse);
