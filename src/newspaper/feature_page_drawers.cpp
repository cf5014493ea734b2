// Page 2's weekly feature: the current week's page planned from the viewer's record, with the
// table the week's family adds (feature_table_pages.cpp) where it has one.
#include "database/calendar.h"
#include "newspaper/feature_pages.h"
#include "newspaper/newspaper_viewer.h"

namespace {

using FeatureDrawer = int32_t (NewspaperViewer::*)(int32_t);

// The families whose page adds a table of the week's record under the planned page; every other
// family's page is the plan alone.
FeatureDrawer DrawerOfFamily(FeatureFamily f)
{
    switch (f) {
    case FeatureFamily::ValentineVote: return &NewspaperViewer::DrawValentineVotePage;
    case FeatureFamily::FanVote: return &NewspaperViewer::DrawFanVotePage;
    case FeatureFamily::YearlingCatalogue: return &NewspaperViewer::DrawYearlingCataloguePage;
    case FeatureFamily::YearlingTopPrice: return &NewspaperViewer::DrawYearlingTopPricePage;
    case FeatureFamily::BroodmareSale: return &NewspaperViewer::DrawBroodmareSalePage;
    case FeatureFamily::TrainingSale: return &NewspaperViewer::DrawTrainingSalePage;
    case FeatureFamily::TrainingSaleTopPrice: return &NewspaperViewer::DrawTrainingSaleTopPricePage;
    default: return &NewspaperViewer::DrawCurrentFeaturePage;
    }
}

}  // namespace

int32_t NewspaperViewer::DrawWeeklyFeature(int32_t y)
{
    const uint32_t week = GetCurrentWeekIndex();
    if (week >= kFeatureWeeks || !feature) return 0;
    return (this->*DrawerOfFamily(GetFeatureWeekRow(week).family))(y);
}

int32_t NewspaperViewer::DrawCurrentFeaturePage(int32_t y)
{
    const uint32_t week = GetCurrentWeekIndex();
    if (week >= kFeatureWeeks || !feature) return 0;
    const char* headline = cache && IsHeadlineSet(kHeadlineFeature) ? cache->headlineTexts[kHeadlineFeature] : nullptr;
    return DrawFeaturePagePlan(PageCanvas(), y, PlanWeeklyFeatureWithHeadline(*feature, week, GetGameYear(), headline), headline);
}
