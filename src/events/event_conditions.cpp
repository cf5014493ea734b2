/*
 * Answers questions about horses, races, owners and farms by reading the game's records, and also
 * starts the goal scenes. The race tests share one path: a horse's last or next race gives a
 * 16-bit code, the code is checked, and only then is it turned into a race index or looked up in
 * the results. Looking up last week's result also needs the number of years to go back, which is 1
 * in the first week of a year and 0 otherwise.
 */
#include "events/event_conditions.h"

#include "breeding/foal_inheritance.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/last_week_races.h"
#include "framework/utility.h"
#include "newspaper/newspaper.h"
#include "ui/special_scenes.h"

int IsRaceHorseGreyOrWhite(uint32_t horse) { return IsGreyOrWhite(GetRaceHorseCoatColour(horse)); }
int IsStallionGreyOrWhite(uint32_t stallion) { return IsGreyOrWhite(GetStallionCoatColour(stallion)); }
int IsFoalGreyOrWhite(uint32_t foal) { return IsGreyOrWhite(GetFoalCoatColour(foal)); }
int IsBroodmareGreyOrWhite(uint32_t mare) { return IsGreyOrWhite(GetBroodmareCoatColour(mare)); }

int IsFoalDarkCoat(uint32_t foal)
{
    const uint32_t coat = GetFoalCoatColour(foal);
    // No code here is shared with IsFoalChestnut, so a foal passes at most one of the two tests.
    return coat == 1 || coat == 4 || coat == 5;
}

int IsFoalChestnut(uint32_t foal)
{
    const uint32_t coat = GetFoalCoatColour(foal);
    return coat == 2 || coat == 3;
}

namespace {

// The owner's race horses of ids 0..2899, not retired, whose best graded win is a G1.
constexpr uint32_t kDomesticG1Winners = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 16;
constexpr uint32_t kMostPairs = 16;

}  // namespace

// Returns 1 and one winning horse, or 0 with outHorse left untouched. The caller may pass null
// when only the yes or no matters.
int FindOwnerG1WinnerOfLastWeek(uint32_t owner, int overseasOnly, uint16_t* outHorse)
{
    uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(kDomesticG1Winners, owner, horses);
    // In January's first week last week's results are last year's.
    const uint32_t yearsAgo = IsFirstWeekOfYear();
    uint32_t codes[kMostPairs];
    uint16_t kept[kMostPairs];
    uint32_t count = 0;
    // Collecting stops at 16 winners, which is the room in both arrays.
    for (uint32_t i = 0; i < n && count < kMostPairs; ++i) {
        const uint16_t code = uint16_t(GetRaceHorseLastRace(horses[i]));
        if (!IsRaceCodeValid(code) || !IsRaceLastWeekForHorse(code, horses[i])) continue;
        if (overseasOnly && !IsRaceCodeOverseas(code)) continue;
        const uint32_t race = RaceCodeToIndex(code);
        // Place 0 is the winner. The index is checked against kRaceCount before the grade is asked
        // for.
        if (race >= kRaceCount || !IsRaceG1(race) || FindResultPlace(code, horses[i], yearsAgo) != 0) continue;
        codes[count] = code;
        kept[count++] = horses[i];
    }
    if (count == 0) return 0;
    // The horses are moved along with their codes, so kept[0] belongs to the code that sorts
    // first.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, kept, nullptr, count, 1, CompareUnsigned);
    if (outHorse) *outHorse = kept[0];
    return 1;
}

void PlayGoalScene(int32_t k, int asEvent)
{
    static void (*const kScenes[3])(int) = {PlayScene1, PlayScene2, PlayScene3};
    // A number outside 0 to 2 plays nothing.
    if (k >= 0 && k < 3) kScenes[k](asEvent);
}

void ReplayGoalScene(int32_t k) { PlayGoalScene(k, 0); }

// ---- Race tests --------------------------------------------------------------------------------------

uint32_t LastWeekYearsBack() { return IsFirstWeekOfYear() ? 1 : 0; }

int RanLastWeek(uint32_t horse)
{
    const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    // The code is validated first, so a horse without a valid last race simply answers no.
    return IsRaceCodeValid(code) && IsRaceLastWeekForHorse(code, horse);
}

int WonLastWeek(uint32_t horse)
{
    return RanLastWeek(horse) && FindResultPlace(uint16_t(GetRaceHorseLastRace(horse)), horse, LastWeekYearsBack()) == 0;
}

uint32_t LastRaceOf(uint32_t horse)
{
    const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    // 0xFFFF stands for no valid race, so callers must check for it before using the result as an
    // index.
    return IsRaceCodeValid(code) ? RaceCodeToIndex(code) : 0xFFFF;
}

int RunsThisWeek(uint32_t horse)
{
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    return IsRaceCodeValid(code) && WeeksUntilRaceForHorse(code, horse) == 0;
}

namespace {
uint32_t RaceOfCode(uint16_t code) { return RaceCodeToIndex(code); }
}  // namespace

// An index at or above kRaceCount answers no here and in the two tests below, without its grade
// being looked up.
int IsRaceCodeGraded(uint16_t code) { return RaceOfCode(code) < kRaceCount && IsRaceGraded(RaceOfCode(code)); }
int IsRaceCodeG1(uint16_t code) { return RaceOfCode(code) < kRaceCount && IsRaceG1(RaceOfCode(code)); }
int IsRaceCodeG2OrG3(uint16_t code)
{
    const uint32_t race = RaceOfCode(code);
    return race < kRaceCount && (IsRaceG2(race) || IsRaceG3(race));
}

// ---- Persons -----------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kStoryOwners[5] = {7, 11, 13, 23, 35};
constexpr uint32_t kOrdinaryOwnersEnd = 40;
// Owners 0..57 of Kanto and Kansai, without the player and the club.
constexpr uint32_t kHomeOwnersQuery = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17;

}  // namespace

int IsNotOrdinaryOwner(uint32_t owner)
{
    // Every owner from 40 up counts as not ordinary. So 12 is ordinary, while 11, a story owner,
    // and 40 are not.
    if (owner >= kOrdinaryOwnersEnd) return 1;
    for (uint32_t story : kStoryOwners)
        if (owner == story) return 1;
    return 0;
}

uint32_t FindBestOrdinaryFriend()
{
    uint16_t owners[kOwnerNone + 1];
    const uint32_t n = QueryOwners(kHomeOwnersQuery, nullptr, owners);
    uint32_t best = kNoFriendOwner, bestFriendship = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (IsNotOrdinaryOwner(owners[i])) continue;
        const uint32_t friendship = GetOwnerFriendship(owners[i]);
        // The comparison is strict: on a tie the owner listed first stays, and one with zero
        // friendship is never chosen. If nobody qualifies the result is kNoFriendOwner.
        if (friendship > bestFriendship) best = owners[i], bestFriendship = friendship;
    }
    return best;
}

// ---- Scores and lists --------------------------------------------------------------------------------

uint32_t MarkingScore(uint32_t faceMarking, uint32_t whiteLegs)
{
    // Face and legs are scored apart and added, for at most 10. Face 10 with four white legs gives
    // 3 + 5 = 8, and face 14 with two gives 5 + 3 = 8. Face 17 lies between the ranges and scores
    // nothing, as does a single white leg.
    uint32_t score = 0;
    if (faceMarking >= 8 && faceMarking <= 12) score = 3;
    else if ((faceMarking >= 13 && faceMarking <= 16) || (faceMarking >= 18 && faceMarking <= 20)) score = 5;
    if (whiteLegs == 4) score += 5;
    else if (whiteLegs >= 2) score += 3;
    return score;
}

namespace {
constexpr uint32_t kLegs = 4;
}  // namespace

uint32_t GetRaceHorseMarkingScore(uint32_t horse)
{
    uint32_t legs = 0;
    for (uint32_t k = 0; k < kLegs; ++k) legs += HasRaceHorseLegMarking(horse, k) ? 1 : 0;
    return MarkingScore(GetRaceHorseFaceMarking(horse), legs);
}

uint32_t GetFoalMarkingScore(uint32_t foal)
{
    uint32_t legs = 0;
    for (uint32_t k = 0; k < kLegs; ++k) legs += HasFoalLegMarking(foal, k) ? 1 : 0;
    return MarkingScore(GetFoalFaceMarking(foal), legs);
}

uint32_t GetFarmFacilityTotal(uint32_t farm)
{
    // A plain sum of ten levels, with none weighted above another.
    return GetFarmSpaLevel(farm) + GetFarmVetLevel(farm) + GetFarmTourismLevel(farm) + GetFarmRestBarnLevel(farm) +
           GetFarmStallionBarnLevel(farm) + GetFarmNurseryLevel(farm) + GetFarmTrackLevel(farm) + GetFarmSlopeLevel(farm) +
           GetFarmPastureLevel(farm) + GetFarmScale(farm);
}

uint32_t ListLastWeekG2G3Races(uint16_t* codes)
{
    // The caller's array must have room for kLastWeekG2G3Room codes.
    return ListLastWeekRaces(codes, kLastWeekG2G3Room, {kRaceKindKanto, kRaceKindKansai}, {kRaceKindAmerican},
                             [](uint16_t code) { return IsRaceCodeG2OrG3(code) != 0; });
}
