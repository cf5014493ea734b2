/*
 * Paints a one-picture summary of a farm: scene, name, and up to two names each of its stallions
 * and mares. DrawFarmSummary takes working arrays from the pool, has ListFarmSummaryHorses fill
 * and sort them, and prints the first entries. The sort moves the ids themselves, so the leading
 * horses are simply the front of each array.
 */
#include "screens/info/farm_summary.h"

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/utility.h"
#include "framework/image_cache.h"
#include "ui/farm_scene.h"
#include "ui/font_table.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kSummaryStallionSpace = 450;
constexpr uint32_t kSummaryMareSpace = 2310;
constexpr uint32_t kSummaryFirstPlainFarm = kFarmCount;  // farms without a scene of their own
constexpr int32_t kSummaryWhite = 0x7FFF;
constexpr int32_t kSummaryOutline = 0x0421;
constexpr int32_t kSummaryNameFont = 9;

// Largest key first; the sort is stable, so equal keys keep the ids' order.
void SortSummaryIds(uint16_t* ids, uint32_t n, uint32_t (*keyOf)(uint32_t id), uint32_t space)
{
    if (n < 2) return;
    // One key for each possible id, so the space must be at least n. If the pool gives no memory,
    // the ids stay in list order and the counts still hold.
    WorkPoolArray<uint32_t> keys(space);
    if (!keys.Data()) return;
    for (uint32_t i = 0; i < n; ++i) keys.Data()[i] = keyOf(ids[i]);
    MergeSortArray<uint32_t, uint16_t, uint32_t>(keys.Data(), ids, nullptr, n, 0, CompareUnsigned);
}

uint32_t SummaryStallionKey(uint32_t id) { return GetStallionRankingEarnings(id) + GetStallionDomesticEarnings(id); }
uint32_t SummaryMareKey(uint32_t id) { return GetBroodmarePrice(id); }

void DrawSummaryNames(Canvas* canvas, const uint16_t* ids, uint32_t n, const char* (*nameOf)(uint32_t), int32_t y)
{
    // Shows two names at most, 24 pixels apart; a shorter list leaves its remaining rows blank.
    for (uint32_t i = 0; i < n && i < 2; ++i)
        DrawOutlinedShadowTextFit(canvas, 624, y + 24 * int32_t(i), nameOf(ids[i]), 18, kSummaryWhite,
                                  kSummaryOutline);
}

}  // namespace

// Both arrays belong to the caller and need room for the whole list and its end mark, not just for
// the names to be shown.
FarmSummaryHorses ListFarmSummaryHorses(uint32_t farm, uint16_t* stallions, uint16_t* mares)
{
    FarmSummaryHorses out;
    out.stallionCount = ListStallionsAtFarm(0, farm, stallions);
    out.mareCount = ListBroodmaresAtFarm(0, farm, mares);
    SortSummaryIds(stallions, out.stallionCount, SummaryStallionKey, kSummaryStallionSpace);
    SortSummaryIds(mares, out.mareCount, SummaryMareKey, kSummaryMareSpace);
    return out;
}

void DrawFarmSummary(uint32_t farm, Canvas* canvas)
{
    if (!canvas || farm >= kFarmNone) return;
    ScreenUpdate update;
    if (farm < kSummaryFirstPlainFarm) DrawFarmScene(canvas, farm);
    g_ImageCache.DrawImage(1703, 84, 8, 4, canvas, 1);
    DrawTitleText(canvas, 108, 16, GetFarmNameWithSuffix(farm), kSummaryNameFont);
    // One entry more than the id space, for the mark that ends the list.
    WorkPoolArray<uint16_t> stallions(kSummaryStallionSpace + 1);
    WorkPoolArray<uint16_t> mares(kSummaryMareSpace + 1);
    // By now the scene and the title are painted, so without memory the picture just lacks its
    // horses.
    if (!stallions.Data() || !mares.Data()) return;
    const FarmSummaryHorses horses = ListFarmSummaryHorses(farm, stallions.Data(), mares.Data());
    // The mares' plate moves down only when a stallion plate stands above it. With stallions it is
    // at y 88 with names at 104 and 128; without them it is at 8 with names at 24 and 48. It is
    // painted even if the farm has no mares.
    int32_t offset = 0;
    if (horses.stallionCount > 0) {
        g_ImageCache.DrawImage(1697, 500, 8, 0, canvas, 1);
        DrawSummaryNames(canvas, stallions.Data(), horses.stallionCount, GetStallionName, 24);
        offset = 80;
    }
    g_ImageCache.DrawImage(1698, 500, offset + 8, 4, canvas, 1);
    DrawSummaryNames(canvas, mares.Data(), horses.mareCount, GetBroodmareName, offset + 24);
}
