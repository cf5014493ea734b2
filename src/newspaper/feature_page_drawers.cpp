// Page 2's weekly feature: the drawer of the week by the schedule, each drawing the current
// week's page from the viewer's record.
#include "database/calendar.h"
#include "newspaper/feature_pages.h"
#include "newspaper/newspaper_viewer.h"

namespace {

using FeatureDrawer = int32_t (NewspaperViewer::*)(int32_t);

FeatureDrawer DrawerOfFamily(FeatureFamily f)
{
    switch (f) {
    case FeatureFamily::Jockeys: return &NewspaperViewer::DrawJockeyFeature;
    case FeatureFamily::Sires: return &NewspaperViewer::DrawSireFeature;
    case FeatureFamily::Owners: return &NewspaperViewer::DrawOwnerFeature;
    case FeatureFamily::Breeders: return &NewspaperViewer::DrawBreederFeature;
    case FeatureFamily::ValentineVote: return &NewspaperViewer::DrawValentineVotePage;
    case FeatureFamily::StallionCareer: return &NewspaperViewer::DrawStallionCareerFeature;
    case FeatureFamily::BroodmareCareer: return &NewspaperViewer::DrawBroodmareCareerFeature;
    case FeatureFamily::HorseTrio: return &NewspaperViewer::DrawHorseTrioFeature;
    case FeatureFamily::HorsePairs: return &NewspaperViewer::DrawHorsePairsFeature;
    case FeatureFamily::SeasonalColumn: return &NewspaperViewer::DrawSeasonalColumn;
    case FeatureFamily::FoalPairs: return &NewspaperViewer::DrawFoalPairsFeature;
    case FeatureFamily::Matings: return &NewspaperViewer::DrawMatingFeature;
    case FeatureFamily::FanVote: return &NewspaperViewer::DrawFanVotePage;
    case FeatureFamily::Earner: return &NewspaperViewer::DrawEarnerFeature;
    case FeatureFamily::ClassicDouble: return &NewspaperViewer::DrawClassicDoubleFeature;
    case FeatureFamily::PrizeMoney: return &NewspaperViewer::DrawPrizeMoneyFeature;
    case FeatureFamily::JockeyTrainer: return &NewspaperViewer::DrawJockeyTrainerFeature;
    case FeatureFamily::YearlingCatalogue: return &NewspaperViewer::DrawYearlingCataloguePage;
    case FeatureFamily::YearlingTopPrice: return &NewspaperViewer::DrawYearlingTopPricePage;
    case FeatureFamily::HorseSpotlight: return &NewspaperViewer::DrawHorseSpotlightFeature;
    case FeatureFamily::OverseasEntrants: return &NewspaperViewer::DrawOverseasEntrantsFeature;
    case FeatureFamily::BroodmareSale: return &NewspaperViewer::DrawBroodmareSalePage;
    case FeatureFamily::Milestones: return &NewspaperViewer::DrawMilestoneFeature;
    case FeatureFamily::FarmHorses: return &NewspaperViewer::DrawFarmHorsesFeature;
    case FeatureFamily::HorseRecordPairs: return &NewspaperViewer::DrawHorseRecordPairsFeature;
    case FeatureFamily::ForeignRunners: return &NewspaperViewer::DrawForeignRunnersFeature;
    case FeatureFamily::TrainingSale: return &NewspaperViewer::DrawTrainingSalePage;
    case FeatureFamily::TrainingSaleTopPrice: return &NewspaperViewer::DrawTrainingSaleTopPricePage;
    case FeatureFamily::InternationalPoints: return &NewspaperViewer::DrawInternationalPointsFeature;
    }
    return &NewspaperViewer::DrawCurrentFeaturePage;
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

int32_t NewspaperViewer::DrawJockeyFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawSireFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawOwnerFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawBreederFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawStallionCareerFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawBroodmareCareerFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawHorseTrioFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawHorsePairsFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawSeasonalColumn(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawFoalPairsFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawMatingFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawEarnerFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawClassicDoubleFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawPrizeMoneyFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawJockeyTrainerFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawHorseSpotlightFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawOverseasEntrantsFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawMilestoneFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawFarmHorsesFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawHorseRecordPairsFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawForeignRunnersFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
int32_t NewspaperViewer::DrawInternationalPointsFeature(int32_t y) { return DrawCurrentFeaturePage(y); }
