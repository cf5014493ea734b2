// The weekly care of the race horses: training, pasture and history, ailments, planned rests.
#pragma once

#include <cstdint>

// Every detailed horse that is not retired cared for, then the quirk report of the player's
// horses back from pasture; the farm manager's window opened by any report closes at the end.
void RunHorseCarePass();
// The player's horse's weekly history first; training unless at pasture, resting at pasture
// once the horse has been in its stable.
void CareForHorse(uint32_t horse);
// One week in the trainer's stable: trend, condition, fatigue, body weight, experience level.
void TrainInStable(uint32_t horse);
// One week at the farm; the horse goes back to its stable when its rest is over.
void RestAtPasture(uint32_t horse);
// The quirk report's chance by the weeks since the horse's last race.
uint32_t QuirkOvercomeChance(uint32_t weeks);
// The player's horses back from pasture in this week's pass (ended by 10000), and their count.
const uint16_t* GetReturnedHorses(uint32_t* count);

// New rests and ailments of the domestic detailed horses in their stables.
void ReportAilingHorses();
// The trainer's report in the horse window; result 5 leaves the window.
int32_t ShowAilmentReport(uint32_t horse);
// The rests of the player's plans (asked unless auto-advance runs) and the computer horses'
// rests before far races.
void ApplyPlannedRests();
