// The yearly rankings of the young horses the character events talk about: in July the yearlings
// of the domestic farms that sale consignors own, in December the two-year-olds abroad, each
// ranked by value into the event manager's work area.
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "framework/utility.h"

namespace {

// One-year-olds at the domestic farms; two-year-olds in America and Europe.
constexpr uint32_t kDomesticYearlings = 1u << 31 | 1u << 26;
constexpr uint32_t kForeignTwoYearOlds = 1u << 30 | 1u << 29 | 1u << 25;
constexpr uint32_t kLastOwner = 237;
constexpr uint32_t kFoalRoom = 2400 + 1;
constexpr int kDescending = 0;

void RankYoungHorses(uint32_t flags)
{
    EventManager& m = g_EventManager;
    m.ClearWork();
    static uint16_t foals[kFoalRoom];
    const uint32_t n = ListFoals(flags, foals);
    for (uint32_t i = 0; i < n && m.RankCount < kRankWorkLength; ++i) {
        const uint32_t owner = GetFoalOwner(foals[i]);
        if (owner > kLastOwner || !IsSaleConsignmentOwner(owner)) continue;
        m.RankIds[m.RankCount] = foals[i];
        m.RankValues[m.RankCount++] = GetFoalValue(foals[i]);
    }
    MergeSortArray<uint32_t, uint16_t, uint16_t>(m.RankValues, m.RankIds, nullptr, m.RankCount, kDescending, CompareUnsigned);
}

}  // namespace

// Slot 70: from the second year, in July's third week.
int32_t SaleYearlingRankingCondition() { return !IsFirstGameYear() && IsToday(PlayerDate{7, 3}); }
int32_t SaleYearlingRankingBody()
{
    RankYoungHorses(kDomesticYearlings);
    return 0;
}

// Slot 71: from the second year, in December's first week.
int32_t ForeignTwoYearOldRankingCondition() { return !IsFirstGameYear() && IsToday(PlayerDate{12, 1}); }
int32_t ForeignTwoYearOldRankingBody()
{
    RankYoungHorses(kForeignTwoYearOlds);
    return 0;
}
