// The monthly development of the world's horses: young horses and race horses before their
// stables grow on the farms; horses in training gain or lose development by their growth type,
// place and trainer; the first-season domestic horses enter their stables month by month
// through newcomer races; in June the foreign first-season horses are given a juvenile record.
#pragma once

#include <cstdint>
#include <vector>

// The newcomer races of a month row (0..9) with their count per meeting kind (0 Kanto,
// 1 Kansai, 2 the local circuit).
struct NewcomerRaces {
    std::vector<uint16_t> codes;
    uint32_t count[3] = {};
};

// The first of the two debut weeks of row 0..9 for the kind, -1 for none; rows 7..9 are next
// year's weeks.
int32_t DebutWeek(uint32_t row, uint32_t kind);
NewcomerRaces CollectNewcomerRaces(uint32_t row);
// The quotas in whole horses for E east and W west candidates: tenths, a digit of 5 or more
// rounding up.
void DebutQuotas(const NewcomerRaces& races, uint32_t east, uint32_t west, uint32_t* eastQuota, uint32_t* westQuota);

// The debut placements of the month row (the monthly turn of month m uses row m - 1).
void PlaceDebutHorses(uint32_t row);
// Chooses a newcomer race among the collected ones for a detailed (or short) horse of the home
// kind (0 east, 1 west) and sends it into its stable; false when no race admits it.
bool ChooseDebutRace(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races);
bool ChooseDebutRaceShort(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races);
// Whether the newcomer race admits the horse of the home kind at all: the local circuit or the
// home kind, the sex condition, and a mixed race for a foreign-bred horse.
bool IsDebutRaceOpenTo(uint16_t code, uint32_t horse, uint32_t homeKind);
// The player's horses placed by the last PlaceDebutHorses, in order.
const std::vector<uint16_t>& GetPlacedPlayerHorses();

// June: the foreign first-season horses of both groups enter training with a juvenile record.
void EnterForeignJuveniles();
// The record of the horse of development rank r and speed rank; group 0 the first foreign
// group (2900..3699), 1 the second.
void GiveForeignJuvenileRecord(uint32_t horse, uint32_t developmentRank, uint32_t speedRank, uint32_t group);

void RunYoungHorseGrowth();
void RunRaceHorseGrowth();
// The monthly gains of an ability block at an age (young-horse or race age).
uint32_t GetMonthlyDevelopmentGain(uint32_t ability, uint32_t age);
uint32_t GetMonthlyExperienceGain(uint32_t ability, uint32_t age);
void GrowRaceHorseMonthly(uint32_t horse);
