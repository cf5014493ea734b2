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

// ---- Broodmares -------------------------------------------------------------------------------------
//
// Standing in until the broodmare table is built: no broodmare passes, and the list holds only
// its end, 2310.
uint32_t QueryBroodmaresWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list);
