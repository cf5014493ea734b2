// The list queries of races: the year's races through the opening table, and the race plan.
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"

namespace {

constexpr uint32_t kKindBits = 0x7E000000;  // bits 30..25, kinds 0..5
// Narrows the query to number 9 of the kinds up to kRaceKindLocal; later kinds are dropped even
// when their own bits are set.
constexpr uint32_t kMainRaceOnly = 0x80000000;
constexpr uint32_t kMainRaceNumber = 9;
constexpr uint32_t kPlanBits = 0xFE000000;  // bits 31..25

// The slot's race, offered when there is one.
void OfferSlot(QueryPass& pass, uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    // Any id from kRaceCount up means the slot holds no race, so nothing is offered for it.
    if (GetOpenRaceId(kind, period, week, day, number) < kRaceCount)
        pass.Offer(MakeRaceCode(period, week, day, kind, number, 3));
}

}  // namespace

uint32_t QueryRaces(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    // Without a kind bit every kind is wanted, so flags of 0 list the whole year.
    const uint32_t kinds = (flags & kKindBits) ? flags : kKindBits;
    const bool mainOnly = (flags & kMainRaceOnly) != 0;
    QueryPass pass(flags, predicate, list, kRaceCodeNone);
    for (uint32_t period = 0; period <= 12; ++period)
        for (uint32_t week = 0; week < 4; ++week)
            for (uint32_t kind = 0; kind < kRaceKinds; ++kind) {
                // Kind 0 is tested at bit 30 and kind 5 at bit 25, so kind 2 needs bit 28.
                if (!(kinds & (1u << (30 - kind))) || (mainOnly && kind > kRaceKindLocal)) continue;
                if (kind <= kRaceKindLocal) {
                    for (uint32_t day = 0; day < 2; ++day)
                        for (uint32_t number = 0; number <= 10; ++number)
                            if (!mainOnly || number == kMainRaceNumber) OfferSlot(pass, kind, period, week, day, number);
                } else if (kind <= kRaceKindEuropean) {
                    for (uint32_t number = 0; number < 15; ++number) OfferSlot(pass, kind, period, week, 0, number);
                } else {
                    // The remaining kinds have a single slot a week, at day 0 and number 0.
                    OfferSlot(pass, kind, period, week, 0, 0);
                }
            }
    return pass.Finish(kQueryRaces);
}

uint32_t ListRaces(uint32_t flags, uint16_t* list) { return QueryRaces(flags, nullptr, list); }

uint32_t QueryPlanRaces(uint32_t flags, QueryPredicate predicate, uint16_t* list)
{
    const bool all = (flags & kPlanBits) == 0;
    QueryPass pass(flags, predicate, list, kRaceCodeNone);
    for (uint32_t c = 0; c < kRacePlanLists; ++c) {
        // The list number splits into a region and a grade: c = 6 gives region 2 at bit 29 and
        // grade 1 at bit 26. Both bits must be set for the list to be taken.
        const uint32_t regionBit = 1u << (31 - c % 4), gradeBit = 1u << (27 - c / 4);
        if (!all && (!(flags & regionBit) || !(flags & gradeBit))) continue;
        // A list ends where the next one starts, so the start table needs one entry beyond the
        // last list, and equal starts make an empty list.
        for (uint32_t position = kRacePlanListStart[c]; position < kRacePlanListStart[c + 1]; ++position) {
            const uint16_t code = GetRacePlanCode(position);
            if (RaceCodeToIndex(code) < kRaceCount) pass.Offer(code);
        }
    }
    return pass.Finish(kQueryRaces);
}
