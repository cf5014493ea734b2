#include "database/list_queries.h"

#include "database/broodmares.h"
#include "database/stand_ins.h"
#include "framework/random.h"

// Each kind's none value until its first query.
uint16_t g_QueryBest[kQueryKinds] = {10000, 450, 2310, 2400, 400, 222, 98, 238, 0xFFFF, 0xFFFF, 20000};

QueryPass::QueryPass(uint32_t flags, QueryPredicate predicate, uint16_t* list, uint16_t none)
    : pickBest_((flags & kQueryPickBest) != 0), predicate_(predicate), list_(list), none_(none), best_(none)
{
}

void QueryPass::Offer(uint32_t id)
{
    const uint32_t score = predicate_ ? predicate_(id) : 0;
    if (predicate_ && score == 0) return;
    Accept(id, score);
}

void QueryPass::Accept(uint32_t id, uint32_t score)
{
    if (list_) list_[count_] = uint16_t(id);
    ++count_;
    if (!pickBest_) return;
    // The first accepted id is the best so far whatever its score: a pick among accepted ids
    // never ends with none. After it, equal scores are decided by a coin flip each.
    if (best_ == none_ || score > bestScore_ || (score == bestScore_ && RandomChance(50))) {
        best_ = uint16_t(id);
        bestScore_ = score;
    }
}

uint32_t QueryPass::Finish(QueryKind kind)
{
    if (list_) list_[count_] = none_;
    g_QueryBest[kind] = best_;
    return count_;
}

uint32_t QueryBroodmaresWhere(uint32_t flags, uint32_t farm, QueryPredicate predicate, uint16_t* list)
{
    RecordStandInCall("QueryBroodmaresWhere", farm);
    return QueryPass(flags, predicate, list, kBroodmareCount).Finish(kQueryBroodmares);
}
