// The entity list queries: all entities of one kind that pass a flag word's id groups and
// filters and an optional predicate, written in ascending order into an IdList ended by the
// kind's none value, with their count; with flag bit 0 the best-scoring one is picked into the
// kind's g_QueryBest, equal scores decided by coin flips.
//
// Every query is one pass through QueryPass: the kind's loop offers each id that passes its
// cheap filters, in order; the pass runs the predicate, lists, counts and picks.
#pragma once

#include <cstdint>

// A predicate's score: 0 rejects the id, any other value accepts it with that score.
using QueryPredicate = uint32_t (*)(uint32_t id);

inline constexpr uint32_t kQueryPickBest = 0x1;

// The kinds that keep a last-best value of their own (race horses share theirs with the managed
// horses, foals with the player's foals, the year's races with the race plan's).
enum QueryKind : uint32_t {
    kQueryRaceHorses,
    kQueryStallions,
    kQueryBroodmares,
    kQueryFoals,
    kQueryJockeys,
    kQueryTrainers,
    kQueryFarms,
    kQueryOwners,
    kQueryRaces,
    kQueryRaceHistories,
    kQueryPedigrees,
    kQueryKinds,
};

// The best id of each kind's last query, the none value when none was picked.
extern uint16_t g_QueryBest[kQueryKinds];

class QueryPass {
public:
    // list may be null: the pass then only counts (and picks).
    QueryPass(uint32_t flags, QueryPredicate predicate, uint16_t* list, uint16_t none);

    // An id that passed the kind's filters: the predicate, if any, scores it.
    void Offer(uint32_t id);
    // An id accepted with its score (for kinds whose predicates take more than the id).
    void Accept(uint32_t id, uint32_t score);
    // Ends the list with the none value and stores the best as the kind's; returns the count.
    uint32_t Finish(QueryKind kind);

private:
    bool pickBest_;
    QueryPredicate predicate_;
    uint16_t* list_;
    uint16_t none_;
    uint32_t count_ = 0;
    uint16_t best_;
    uint32_t bestScore_ = 0;
};

// ---- Races ------------------------------------------------------------------------------------------
//
// Race codes (age 3) end with 0xFFFF; the predicate receives the race code.

// The year's races: the kinds 0..5 by bits 30..25 (none of them: all six), bit 31 only the
// central races numbered 9; by period and week, then kind, then for kinds 0..2 Saturday's
// numbers before Sunday's.
inline constexpr uint32_t kYearRaceSlots = 52 * (66 + 15 + 15 + 1);  // a list's room, and the end
uint32_t QueryRaces(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListRaces(uint32_t flags, uint16_t* list);
// The race plan's codes of the lists whose region bit (31 domestic, 30 American, 29 European,
// 28 regional) and grade bit (27 GI, 26 GII, 25 GIII) are both set (none of bits 25..31: all
// twelve), list by list; at most 678 codes and the end.
uint32_t QueryPlanRaces(uint32_t flags, QueryPredicate predicate, uint16_t* list);

// ---- Race horses ------------------------------------------------------------------------------------
//
// Ids 10000 end the list. Id groups: an entry is selected when every bit of its mask is given;
// bits 23..29 default to all given when none of them is, bits 31 and 30 to both.
//   0..2899 31+29+28   2900..3699 31+27   3700..4499 31+26
//   4500..8099 30+29+28   8100..8699 30+27   8700..9299 30+26   9300..9349 30+25   9350..9399 30+24
//   9400..9999 30+23
// Filters: detailed horses (0..4499) must be active unless bit 13; sex (any of 20..22): 22 colt or
// horse, 21 filly or mare, 20 gelding; age (any of 17..19): 19 three, 18 four, 17 five and older;
// best graded class won (any of 14..16): 16 GI, 15 GII or GI, 14 any graded class.
inline constexpr uint32_t kQueryDetailedHorses = 1u << 31;
inline constexpr uint32_t kQueryShortHorses = 1u << 30;
inline constexpr uint32_t kQueryRetiredToo = 1u << 13;

// A farm of 98, an owner of 238 and a trainer of 222 match any; others the horse's own.
uint32_t QueryRaceHorsesWhere(uint32_t flags, uint32_t farm, uint32_t owner, uint32_t trainer, QueryPredicate predicate,
                              uint16_t* list);
uint32_t QueryRaceHorses(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t QueryRaceHorsesOfOwner(uint32_t flags, uint32_t owner, QueryPredicate predicate, uint16_t* list);
uint32_t QueryRaceHorsesOfTrainer(uint32_t flags, uint32_t trainer, QueryPredicate predicate, uint16_t* list);
uint32_t ListRaceHorses(uint32_t flags, uint16_t* list);
uint32_t ListRaceHorsesOfOwner(uint32_t flags, uint32_t owner, uint16_t* list);

// The player's horses of the 36 managed-horse slots in slot order, through the race-horse filters;
// they share the race horses' last-best value.
uint32_t QueryManagedHorsesWhere(uint32_t flags, uint32_t farm, uint32_t trainer, QueryPredicate predicate, uint16_t* list);
uint32_t QueryManagedHorses(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListManagedHorses(uint32_t flags, uint16_t* list);
uint32_t ListManagedHorsesOfTrainer(uint32_t flags, uint32_t trainer, uint16_t* list);
// The first of the player's managed horses (slot order) for which the test holds; 10001 when none.
inline constexpr uint32_t kNoManagedHorse = 10001;
template <typename Test>
uint32_t FirstManagedHorse(Test test)
{
    uint16_t horses[36 + 1];
    const uint32_t n = ListManagedHorses(0, horses);
    for (uint32_t i = 0; i < n; ++i)
        if (test(horses[i])) return horses[i];
    return kNoManagedHorse;
}

// A horse's past races, newest first, as its history walk gives them; bit 31 only this year's,
// bit 30 only last year's (both: either). The predicate sees the horse, the race code, the place
// (18 when the result does not hold the horse) and the years ago. Race codes end with 0xFFFF; at
// most 312 of them.
using HistoryPredicate = uint32_t (*)(uint32_t horse, uint32_t code, uint32_t place, uint32_t yearsAgo);
uint32_t QueryHorseRaceHistory(uint32_t flags, uint32_t horse, HistoryPredicate predicate, uint16_t* list);

// ---- Breeding horses ---------------------------------------------------------------------------------
//
// Farm location groups (any of bits 26..31; a horse without a farm is at location 13): 31 the
// domestic locations 0..6, 30 location 7, 29 locations 8..10, 28 location 11, 27 location 12, 26
// location 13. A farm of 98 matches any.

// Stallions 0..449 (450 ends the list): those retired from stud only with bit 23; book: bit 25
// only full books, bit 24 only books not full.
uint32_t QueryStallionsWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list);
uint32_t QueryStallions(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t QueryStallionsAtFarm(uint32_t farm, QueryPredicate predicate, uint16_t* list);
uint32_t ListStallions(uint32_t flags, uint16_t* list);
uint32_t ListStallionsAtFarm(uint32_t flags, uint32_t farm, uint16_t* list);

// Broodmares 0..2309 (2310 ends the list): retired ones only with bit 21; pregnancy (any of bits
// 22..25): 25 empty, 24 in foal, 23 not in foal, 22 unconfirmed.
uint32_t QueryBroodmaresWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list);
uint32_t QueryBroodmares(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t QueryBroodmaresAtFarm(uint32_t farm, QueryPredicate predicate, uint16_t* list);
uint32_t ListBroodmares(uint32_t flags, uint16_t* list);
uint32_t ListBroodmaresAtFarm(uint32_t flags, uint32_t farm, uint16_t* list);

// Foals and young horses 0..2399 (2400 ends the list): location groups bits 27..31 as above
// (location 13 in none); age (bits 25, 26): 26 one, 25 two; sex (any of 22..24): 24 colt, 23
// filly, 22 gelding. An owner above 237 matches any.
uint32_t QueryFoalsWhere(uint32_t flags, uint32_t farm, uint32_t owner, QueryPredicate predicate, uint16_t* list);
uint32_t QueryFoals(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t QueryFoalsOfOwner(uint32_t flags, uint32_t owner, QueryPredicate predicate, uint16_t* list);
uint32_t ListFoals(uint32_t flags, uint16_t* list);
uint32_t ListFoalsAtFarm(uint32_t flags, uint32_t farm, uint16_t* list);
uint32_t ListFoalsOfOwner(uint32_t flags, uint32_t owner, uint16_t* list);
// The young horses of the player's 40 foal slots in slot order, bit 31 forced on; they share the
// foals' last-best value.
uint32_t QueryPlayerFoalsWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list);
uint32_t ListPlayerFoals(uint32_t flags, uint16_t* list);

// Used pedigree entries 0..19999 (20000 ends the list).
uint32_t QueryPedigrees(uint32_t flags, QueryPredicate predicate, uint16_t* list);

// ---- Persons and farms -------------------------------------------------------------------------------
//
// Home region (any of bits 23..29): 29 Kanto, 28 Kansai, 27 region 2, 26 regions 3..5, 25 region 6,
// 24 region 7, 23 regions 8..21. Sex (bits 21, 22): 22 male, 21 female.

// Jockeys 0..399 (400 ends the list): bit 31 ids 0..239, bit 30 ids 240..399; bit 20 selects both,
// and then a jockey of 240..399 must hold the guest licence; retired ones only with bit 19.
uint32_t QueryJockeys(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListJockeys(uint32_t flags, uint16_t* list);
// Trainers 0..221 (222 ends the list): bit 31 ids 0..99, bit 30 ids 100..221.
uint32_t QueryTrainers(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListTrainers(uint32_t flags, uint16_t* list);
// Farms 0..97 (98 ends the list) with a name and a farm manager: bit 31 ids 0..47, bit 30 ids
// 48..97; the owner-file farms 33..40 only with bit 14; bit 15 leaves out the player's farm 41;
// location (any of bits 25..29): 29 locations 0..6, 28 location 7, 27 locations 8..10, 26
// location 11, 25 location 12; scale (any of 21..24): 24 scale 0 .. 21 scale 3; name suffix (any
// of 16..19): 19 kind 1 (as bit 20 does then), 18 kind 2, 17 kind 3, 16 kind 4.
uint32_t QueryFarms(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListFarms(uint32_t flags, uint16_t* list);
// Owners 0..237 (238 ends the list) with a family name: bit 31 ids 0..57, bit 30 ids 58..237; the
// owner-file owners 48..55 only with bit 16; company name (bits 19, 20): 20 without, 19 with; bit
// 18 leaves out the player (56), bit 17 the player's club (57).
uint32_t QueryOwners(uint32_t flags, QueryPredicate predicate, uint16_t* list);
uint32_t ListOwners(uint32_t flags, uint16_t* list);
