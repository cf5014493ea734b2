// The honours of the year change beside the awards: the season's single-year records of owners
// and farms, the grey horse that leads the field as lead pony, and the player's great retired
// horses inducted into the hall of fame with a statue the player pays for. The steps themselves
// (UpdateSeasonRecords, InductHallOfFameHorses, ChooseLeadPony) are declared with the year
// change's other steps.
#pragma once

#include <cstdint>

inline constexpr uint32_t kStatueGrades = 5;  // 0 金 .. 4 真鍮

// Whether the horse earns a place: not racing and more than 3 G1 wins, or 3 with at least 80
// percent of its starts won or second.
bool IsHallOfFameWorthy(uint32_t horse);
// One horse into the hall: 1 when it got a slot.
int InductHallOfFameHorse(uint32_t horse);

// 0 for a title or more than 7 G1 wins, 1 for 6 or 7, 2 for 5, 3 for 4, else 4.
uint32_t GetDeservedStatueGrade(uint32_t slot);
// The first grade from g down to 4 that the current money affords.
uint32_t GetAffordableStatueGrade(uint32_t grade);
uint32_t GetStatueFee(uint32_t grade);
// With all 30 slots used: slot 0 gets the saved contents back, then the player chooses the slot
// the new horse replaces; 30 gives the induction up (always during automatic advance).
uint32_t ChooseHallOfFameSlotToReplace(const void* savedSlot0);

// The holder name of a record: at most 16 bytes, cut on a character boundary.
void CutRecordHolderName(char (&out)[17], const char* name);
