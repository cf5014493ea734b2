// The year's eighteen awards: the horses by points won in the race plan's graded races, the
// jockeys and trainers by their yearly counts, the best owner and breeder by prize money and the
// leading sire by its offspring's earnings; the player's notable results in the chronology; and,
// once the ceremony has shown them, their effects on reputation, fame and riding.
#pragma once

#include <cstdint>

// The entries, in their fixed order.
enum AwardEntry : uint32_t {
    kAwardHorseOfYear = 0,
    kAwardColt3 = 1,
    kAwardFilly3 = 2,
    kAwardColt4 = 3,
    kAwardFilly4 = 4,
    kAwardHorse5 = 5,
    kAwardMare5 = 6,
    kAwardSprinter = 7,
    kAwardDirtHorse = 8,
    kAwardJockeyWins = 9,
    kAwardJockeyPrize = 10,
    kAwardJockeyRate = 11,
    kAwardTrainerWins = 12,
    kAwardTrainerPrize = 13,
    kAwardTrainerRate = 14,
    kAwardLeadingSire = 15,
    kAwardBestOwner = 16,
    kAwardBestBreeder = 17,
    kAwardEntries = 18,
};

struct AwardWinners {
    uint16_t ids[kAwardEntries];
};
// The none id of an entry's kind: race horse 10000, jockey 400, trainer 222, stallion 450,
// owner 238, farm 98.
uint16_t AwardEntryNone(uint32_t entry);
// Every entry at its none id.
AwardWinners NoAwardWinners();

// The winners and seconds of the race plan's graded races this year, by plan position.
inline constexpr uint32_t kPlanRaces = 678;
struct PlanRaceWinners {
    uint16_t* winners;  // kPlanRaces ids each
    uint16_t* seconds;
};

// The points of a race (RaceId) for the horses' awards.
uint32_t GetAwardRacePoints(uint32_t race);
// Fills both arrays from this year's results, position by position, up to the first position
// that holds no valid race code; every later one has no winner and no second (10000).
void CollectPlanRaceWinners(const PlanRaceWinners& plan);

// The jockeys' (9..11) and trainers' (12..14) entries.
void SelectJockeyAwards(AwardWinners& w);
void SelectTrainerAwards(AwardWinners& w);
// Entry 16, the player's and the club's places among the ten best owners; entry 17, the
// player's farm's among the ten best breeders.
void SelectBestOwner(AwardWinners& w);
void SelectBestBreeder(AwardWinners& w);
// All eighteen entries; the plan's winners must be collected first.
void SelectAwardWinners(const PlanRaceWinners& plan, AwardWinners& w);
// The chronology's entries of the leading sire, the horse of the year and the most-wins jockey.
void LogAwardChronology(const AwardWinners& w);
// Reputation and fame of the award horses and their owners, riding of the award jockeys.
void ApplyAwardEffects(const AwardWinners& w);

// The horses with points, sorted by total x 256 + reputation (highest first, then by id), with
// their totals (when given): ids and totals hold 10,000 each. Returns their number.
uint32_t SortAwardCandidates(const PlanRaceWinners& plan, uint16_t* ids, uint32_t* totals);
// The first of the sorted candidates (count ids) of the age (4 exactly, or `ageAtLeast` and
// older), of the sex (0 colt, 1 filly, 2 either: a gelding never passes) that the predicate
// accepts; 10000 when none does.
struct EligibleHorseRule {
    uint32_t age;
    bool orOlder;
    uint32_t sex;
    int (*predicate)(uint32_t horse);
};
uint32_t FindFirstEligibleHorse(const uint16_t* sorted, uint32_t count, const EligibleHorseRule& rule);

// The year's selection, for the live checks: each entry as the last ceremony chose it (every
// entry none before the first).
const AwardWinners& LastAwardWinners();
void RememberAwardWinners(const AwardWinners& w);
