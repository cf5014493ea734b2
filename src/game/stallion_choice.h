// The rival owners' choice of a stallion for a mare in the yearly mating pass: the twelve
// strategies of MatingStrategyTable, the tests they share (the owner's preferences, the farm
// manager's policy, book room, area, line and rarity), the pairing's common ancestors and the
// pedigree factor records that feed the forecast. A strategy only chooses; the pass books.
#pragma once

#include <cstdint>

#include "breeding/foal_forecast.h"
#include "database/stallions.h"

// Twelve slots of pedigree factors: 0 the weighted factor total of the horse and its sire line,
// 10 the grandparents' score, 11 the paternal grandsire's score; the others stay 0.
struct PedigreeFactorRecord {
    int32_t slot[12] = {};
};

inline constexpr uint32_t kPedigreeArraySize = 15;  // the horse and three generations
inline constexpr uint32_t kFoalAncestorSize = 30;   // four generations of a pairing's foal

// What the mating pass keeps while it runs: per stallion its pedigree array and factor record
// (built once per pass), its book capacity and this season's bookings; the current mare's record
// and what her farm says of her owner and manager; the scratch lists of the strategies.
struct MatingWorkspace {
    uint16_t pedigree[kStallionCount][kPedigreeArraySize] = {};
    PedigreeFactorRecord factors[kStallionCount];
    uint8_t capacity[kStallionCount] = {};
    uint8_t bookings[kStallionCount] = {};
    // Read often by the cheap tests, so kept beside the arrays: the stallion's sire line, the
    // share of that line in its stud region, its farm's location, whether it stands at home,
    // whether its book never fills (the player's farm).
    uint8_t line[kStallionCount] = {};
    uint8_t share[kStallionCount] = {};
    uint8_t location[kStallionCount] = {};
    uint8_t domestic[kStallionCount] = {};
    uint8_t unlimited[kStallionCount] = {};
    // The candidates by stud fee, dearest first (equal fees in candidate order).
    uint16_t feeList[kStallionCount] = {};
    uint32_t feeCount = 0;
    uint16_t appraisal[kStallionCount + 1] = {};
    uint32_t appraisalKeys[kStallionCount + 1] = {};
    uint16_t ranked[kStallionCount + 1] = {};
    uint32_t rankedKeys[kStallionCount + 1] = {};
    // The current mare (kBroodmareCount before the first).
    uint32_t mare = 0xFFFFFFFF;
    PedigreeFactorRecord mareFactors;
    uint32_t owner = 0, managerLevel = 0, managerPolicy = 0, mareLocation = 0, mareLine = 0, mareDomestic = 0;
};

// The workspace the strategies read; the pass (and a test) sets it for its run.
extern MatingWorkspace* g_MatingWorkspace;

using MatingStrategy = uint32_t (*)(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
inline constexpr uint32_t kMatingStrategies = 12;
extern const MatingStrategy MatingStrategyTable[kMatingStrategies];

uint32_t MateByAppraisal(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateByAppraisalLoose(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateByPolicyNearby(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateByPolicy(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateByFeeNearbyOtherLine(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateByFeeNearby(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAtRandomNearbyOtherLine(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAtRandomNearby(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAtRandomRareOtherLine(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAtRandomRare(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAnyWithRoom(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);
uint32_t MateAny(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree);

// ---- The workspace ----------------------------------------------------------------------------

// The 15-entry pedigree array of a pedigree entry: itself, then its ancestors over three
// generations (20000 where one is missing).
void BuildPedigreeArray(uint32_t pedigreeId, uint16_t* out15);
// A stallion's pedigree array, factor record and cached fields into the workspace; its
// capacity and bookings are the pass's to set.
void PrepareMatingStallion(MatingWorkspace& ws, uint32_t stallion);
// The candidates ordered by stud fee into the workspace's fee list.
void BuildMatingFeeList(MatingWorkspace& ws, uint32_t n, const uint16_t* candidates);

// ---- Pedigree operations ---------------------------------------------------------------------

PedigreeFactorRecord BuildPedigreeFactorRecord(const uint16_t* pedigree15);
void FillForecastInputs(MatingForecast& forecast, const PedigreeFactorRecord& stallion, const PedigreeFactorRecord& mare);
// The foal's 30 ancestors from the stallion's and the mare's pedigree arrays.
void BuildFoalAncestors(const uint16_t* stallion15, const uint16_t* mare15, uint16_t* foal30);
// The highest inbreeding value of the pairing (0 when no ancestor is shared); the foal's array
// and the list of common ancestors are written when asked.
uint32_t FindCommonAncestors(uint32_t mare, uint32_t stallion, uint16_t* foal30, CommonAncestorList* list);
// The same with the stallion's pedigree array from the workspace; always writes foal30.
uint32_t GetCrossInbreeding(const uint16_t* marePedigree, uint32_t stallion, uint16_t* foal30, CommonAncestorList* list);
// The search itself over two pedigree arrays and the foal's array built from them.
uint32_t SearchCommonAncestors(const uint16_t* stallion15, const uint16_t* mare15, const uint16_t* foal30,
                               CommonAncestorList* list);
uint32_t AppraiseStallionForOwner(uint32_t owner, uint32_t stallion);

// ---- The shared tests ----------------------------------------------------------------------------

bool HasBookRoom(uint32_t stallion);
bool IsStallionNearMare(uint32_t stallion, uint32_t mare);
bool IsOtherSireLine(uint32_t stallion, uint32_t mare);
bool PassesManagerPolicyStrict(uint32_t mare, const MatingForecast& forecast);
bool PassesManagerPolicy(uint32_t mare, const MatingForecast& forecast);
bool PassesOverseasPref(uint32_t owner, uint32_t stallion);
bool PassesOverseasPrefLoose(uint32_t owner, uint32_t stallion);
bool PassesNickPref(uint32_t owner, const uint16_t* foal30);
bool PassesLineNickPref(uint32_t owner, uint32_t stallion, uint32_t mare);
bool PassesInbreedingPref(uint32_t owner, uint32_t highest, const CommonAncestorList& list);
bool PassesInbreedingPrefLoose(uint32_t owner, uint32_t highest);
bool PassesForecastPref(uint32_t owner, const MatingForecast& forecast);
bool PassesForecastPrefLoose(uint32_t owner, const MatingForecast& forecast);
