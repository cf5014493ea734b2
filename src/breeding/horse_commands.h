// The commands on the player's own horses that the horse windows offer: the training
// intensity, a rest at pasture, the jockey of the next race, the main jockey, the racing gear,
// retirement, a young horse's name and the memo cards. Each is a short conversation in the
// message window, mostly with the horse's trainer; most offer their first-visit help first.
#pragma once

#include <cstdint>

void SetTrainingIntensity(uint32_t horse);
// 1 when the horse was sent.
int SendToPasture(uint32_t horse);
// The jockey of the horse's next race: changed in this week's entry, or requested for a later
// race. 1 when changed.
int JockeyCommand(uint32_t horse);
int ChangeEnteredJockey(uint32_t horse);
int RequestJockey(uint32_t horse);
// 1 when the main jockey changed.
int ChangeMainJockey(uint32_t horse);
// The trainer's remark on the horse's gear, then the gear editor.
void OpenGearEditor(uint32_t horse);
// 1 when the horse retired: it has left this week's entry and its managed-horse slot.
int RetireRaceHorse(uint32_t horse);
// 1 when a new name was stored in the young horse's foal slot.
int RenameYoungHorse(uint32_t foal);
// The memo card of the managed horse (with the memo card's help first when asked) or of the
// young horse's foal slot.
void EditOwnHorseMemoCard(uint32_t horse, int32_t help);
void EditYoungHorseMemoCard(uint32_t foal);

// ---- The rules the conversations follow ---------------------------------------------------------

// The rest of menu choice k (0..3; the fourth counts as k = 5): 4 x k + 4 weeks.
uint32_t PastureWeeks(int32_t choice);
// The week index (0..51) the horse comes back in after `weeks` from the week index `now`.
uint32_t PastureReturnWeek(uint32_t now, uint32_t weeks);
// How hard the trainer finds the horse's temper, 0..3: from its starts, temperaments and the
// trainer's first skill level (the horse id's parity rule).
uint32_t GearTemper(uint32_t starts, uint32_t temperament, uint32_t temperament2, uint32_t trainerLevel,
                    uint32_t horse);
// The remark 2100..2119 for the temper t, the horse's first and third gear colours, its gear
// flag and w (1 when its second guts is below 2).
uint32_t GearRemark(uint32_t t, uint32_t first, uint32_t third, uint32_t flag, uint32_t w);
// The retirement warning before the question: 2137, 2138, 2139, or 0 for none.
uint32_t RetirementWarning(uint32_t starts, uint32_t growthReserve, uint32_t development);

// The jockeys (ended by 400) the lists offer, and their count: for this week's entry those
// riding that day at the race's venue or free, and not on another runner of the race; for a
// request abroad the domestic friends of the player not asked for another of the player's horses
// in that race; for a request at home those who may ride the race.
uint32_t ListEnteredJockeyChoices(uint32_t horse, uint16_t* list);
uint32_t ListRequestJockeyChoices(uint32_t horse, uint16_t* list);
// The jockeys of the horse's past races, each once, without the retired and those not of the
// domestic central circuit.
uint32_t ListMainJockeyCandidates(uint32_t horse, uint16_t* list);
