// The weekly feature pages: the schedule of the year, what each page reads from its record and
// the world, and the page frame that draws a plan.
#include "newspaper/feature_pages.h"

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/canvas.h"
#include "framework/utility.h"
#include "newspaper/feature_layout.h"
#include "newspaper/picture_cards.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {

using FK = FeatureSubjectKind;
using FP = FeaturePicture;
using FF = FeatureFamily;

// Highest main-win index that FeatureMainWinOf lets through: 2384 is kept, while 2385 and above
// become kFeatureNoRace.
constexpr uint32_t kLastNamedRace = 2384;
constexpr uint32_t kHorseNone = kFeatureNoHorse;
// Row defaults to kTitleX. Weeks 0 to 2 pass kEarlyTitleX instead, so their headlines start 8
// units further right.
constexpr int32_t kTitleX = 16, kEarlyTitleX = 24;
// Added to the bottom edge of the picture rectangle (r.y + r.h) to place the country line that
// DrawHorseCountry prints.
constexpr int32_t kCountryLineY = 20;

// ---- The schedule -------------------------------------------------------------------------------

constexpr FeatureWeekRow Row(FF f, uint32_t t0, uint32_t t1, uint32_t b0 = 0, uint32_t b1 = 0, uint32_t b2 = 0,
                             uint32_t b3 = 0, uint32_t b4 = 0, uint32_t b5 = 0, int32_t x = kTitleX)
{
    // Message ids that are not given stay 0. Because x is the last parameter, a row that needs
    // another title position must write out the unused body ids as zeros first, as weeks 0 to 2
    // do.
    return FeatureWeekRow{f, {t0, t1}, {b0, b1, b2, b3, b4, b5}, x};
}

// Indexed directly by week, so the position of a row is its meaning and rows cannot be reordered.
// What titles[1] and the six block ids stand for depends on the family: the matching Plan function
// picks them by fixed index. Moving an id within a row therefore changes which text appears. The
// SeasonalColumn rows hold zeros because PlanSeasonalColumn computes its ids.
const FeatureWeekRow kFeatureSchedule[kFeatureWeeks] = {
    /* 0 */ Row(FF::Jockeys, msg::kFeatureJockeyTitle, 0, msg::kFeatureJockeyBody, msg::kFeatureJockeyOtherBody, 0, 0, 0, 0, kEarlyTitleX),
    /* 1 */ Row(FF::Jockeys, msg::kFeatureJockeyTitle, 0, msg::kFeatureJockeyBody, msg::kFeatureJockeyOtherBody, 0, 0, 0, 0, kEarlyTitleX),
    /* 2 */ Row(FF::Sires, msg::kFeatureSireTitle, 0, msg::kFeatureSireBody, msg::kFeatureSireOtherBody, 0, 0, 0, 0, kEarlyTitleX),
    /* 3 */ Row(FF::Owners, msg::kFeatureOwnerTitle, 0, msg::kFeatureOwnerBody, msg::kFeatureOwnerOtherBody),
    /* 4 */ Row(FF::Breeders, msg::kFeatureBreederTitle, 0, msg::kFeatureBreederBody, msg::kFeatureBreederOtherBody),
    /* 5 */ Row(FF::ValentineVote, msg::kFeatureAppealTitle, 0, msg::kFeatureAppealBody),
    /* 6 */ Row(FF::StallionCareer, msg::kFeatureNewStallionTitle, msg::kFeatureNewStallionNoneTitle, msg::kFeatureNewStallionBody,
                msg::kFeatureNewStallionNoneBody, msg::kFeatureNewStallionNoneMore),
    /* 7 */ Row(FF::BroodmareCareer, msg::kFeatureNewBroodmareTitle, msg::kFeatureNewBroodmareNoneTitle, msg::kFeatureNewBroodmareBody,
                msg::kFeatureNewBroodmareNoneBody, msg::kFeatureNewBroodmareNoneMore),
    /* 8 */ Row(FF::HorseTrio, msg::kFeatureAbroadEntrantTitle, msg::kFeatureAbroadNoEntrantTitle, msg::kFeatureAbroadEntrantBody,
                msg::kFeatureAbroadNoEntrantBody),
    /* 9 */ Row(FF::HorsePairs, msg::kFeatureFillyPairsTitle, 0, msg::kFeatureFillyPairsBody, msg::kFeatureFillyPairsOtherBody),
    /* 10 */ Row(FF::HorsePairs, msg::kFeatureColtPairsTitle, 0, msg::kFeatureColtPairsBody, msg::kFeatureColtPairsOtherBody),
    /* 11 */ Row(FF::HorsePairs, msg::kFeatureOlderPairsTitle, 0, msg::kFeatureOlderPairsBody, msg::kFeatureOlderPairsOtherBody),
    /* 12 */ Row(FF::SeasonalColumn, 0, 0),
    /* 13 */ Row(FF::FoalPairs, msg::kFeatureYearlingColtTitle, 0, msg::kFeatureYearlingColtBody, msg::kFeatureYearlingColtMoreBody),
    /* 14 */ Row(FF::FoalPairs, msg::kFeatureYearlingFillyTitle, 0, msg::kFeatureYearlingFillyBody, msg::kFeatureYearlingFillyMoreBody),
    /* 15 */ Row(FF::FoalPairs, msg::kFeatureYearlingColtOtherTitle, 0, msg::kFeatureYearlingColtOtherBody,
                 msg::kFeatureYearlingColtOtherMoreBody),
    /* 16 */ Row(FF::FoalPairs, msg::kFeatureYearlingFillyOtherTitle, 0, msg::kFeatureYearlingFillyOtherBody,
                 msg::kFeatureYearlingFillyOtherMoreBody),
    /* 17 */ Row(FF::Matings, msg::kFeatureNewSireTitle, msg::kFeatureNewSireNoneTitle, msg::kFeatureNewSireBody, msg::kFeatureNewSireMoreBody,
                 msg::kFeatureNewSireSingleBody, msg::kFeatureNewSireNoneBody, msg::kFeatureNewSireNoneMore),
    /* 18 */ Row(FF::Matings, msg::kFeatureBusyStallionTitle, 0, msg::kFeatureBusyStallionBody, msg::kFeatureBusyStallionMoreBody),
    /* 19 */ Row(FF::Matings, msg::kFeatureQuietStallionTitle, 0, msg::kFeatureQuietStallionBody, msg::kFeatureQuietStallionMoreBody),
    /* 20 */ Row(FF::FanVote, msg::kFeatureFirstFanVoteInterimTitle, 0, msg::kFeatureFirstFanVoteInterimBody),
    /* 21 */ Row(FF::SeasonalColumn, 0, 0),
    /* 22 */ Row(FF::Earner, msg::kFeatureHeavyGroundTitle, 0, msg::kFeatureHeavyGroundBody),
    /* 23 */ Row(FF::FanVote, msg::kFeatureFirstFanVoteFinalTitle, 0, msg::kFeatureFirstFanVoteFinalBody),
    /* 24 */ Row(FF::ClassicDouble, msg::kFeatureFillyDoubleTitle, msg::kFeatureFillyClassicsTitle, msg::kFeatureFillyDoubleBody,
                 msg::kFeatureFillyClassicsBody, msg::kFeatureFillyDoubleMoreBody, msg::kFeatureFillyClassicsMoreBody),
    /* 25 */ Row(FF::ClassicDouble, msg::kFeatureColtDoubleTitle, msg::kFeatureColtClassicsTitle, msg::kFeatureColtDoubleBody,
                 msg::kFeatureColtClassicsBody, msg::kFeatureColtDoubleMoreBody, msg::kFeatureColtClassicsMoreBody),
    /* 26 */ Row(FF::PrizeMoney, msg::kFeatureOwnerBreederHalfTitle, 0, msg::kFeatureOwnerLeaderBody, msg::kFeatureBreederLeaderBody),
    /* 27 */ Row(FF::JockeyTrainer, msg::kFeatureJockeyTrainerHalfTitle, 0, msg::kFeatureJockeyLeaderBody, msg::kFeatureTrainerLeaderBody),
    /* 28 */ Row(FF::YearlingCatalogue, msg::kFeatureSmallOwnerColtTitle, 0, msg::kFeatureSmallOwnerColtBody),
    /* 29 */ Row(FF::YearlingCatalogue, msg::kFeatureSmallOwnerFillyTitle, 0, msg::kFeatureSmallOwnerFillyBody),
    /* 30 */ Row(FF::YearlingTopPrice, msg::kFeatureSaleColtTitle, 0, msg::kFeatureSaleColtBody),
    /* 31 */ Row(FF::YearlingTopPrice, msg::kFeatureSaleFillyTitle, 0, msg::kFeatureSaleFillyBody),
    /* 32 */ Row(FF::HorsePairs, msg::kFeatureOlderFillyTitle, 0, msg::kFeatureOlderFillyBody, msg::kFeatureOlderFillyMoreBody),
    /* 33 */ Row(FF::HorsePairs, msg::kFeatureOlderColtTitle, 0, msg::kFeatureOlderColtBody, msg::kFeatureOlderColtMoreBody),
    /* 34 */ Row(FF::SeasonalColumn, 0, 0),
    /* 35 */ Row(FF::HorseSpotlight, msg::kFeatureSummerRiserTitle, msg::kFeatureSummerRiserNoneTitle, msg::kFeatureSummerRiserBody,
                 msg::kFeatureSummerRiserNoneBody, msg::kFeatureSummerRiserNoneMore),
    /* 36 */ Row(FF::HorseSpotlight, msg::kFeatureAutumnHopeTitle, msg::kFeatureAutumnHopeNoneTitle, msg::kFeatureAutumnHopeBody,
                 msg::kFeatureAutumnHopeNoneBody, msg::kFeatureAutumnHopeNoneMore),
    /* 37 */ Row(FF::OverseasEntrants, msg::kFeatureAbroadAutumnTitle, msg::kFeatureAbroadAutumnNoneTitle, msg::kFeatureAbroadAutumnPairBody,
                 msg::kFeatureAbroadAutumnOneBody, msg::kFeatureAbroadAutumnRivalBody, msg::kFeatureAbroadAutumnRivalPairBody,
                 msg::kFeatureAbroadAutumnRivalsBody, msg::kFeatureAbroadAutumnOtherRivalsBody),
    /* 38 */ Row(FF::BroodmareSale, msg::kFeatureMareSaleTitle, 0, msg::kFeatureMareSaleBody),
    /* 39 */ Row(FF::Milestones, msg::kFeatureRoundWinsTitle, 0, msg::kFeatureRoundWinsOwnerBody, msg::kFeatureRoundWinsJockeyBody),
    /* 40 */ Row(FF::FarmHorses, msg::kFeatureLargeFarmTitle, 0, msg::kFeatureLargeFarmBody, msg::kFeatureLargeFarmHorsesBody),
    /* 41 */ Row(FF::FarmHorses, msg::kFeatureSmallFarmTitle, 0, msg::kFeatureSmallFarmBody, msg::kFeatureSmallFarmHorsesBody),
    /* 42 */ Row(FF::HorsePairs, msg::kFeatureDirtTitle, 0, msg::kFeatureDirtBody, msg::kFeatureDirtMoreBody),
    /* 43 */ Row(FF::SeasonalColumn, 0, 0),
    /* 44 */ Row(FF::HorseRecordPairs, msg::kFeatureRetirementTitle, 0, msg::kFeatureRetirementBody, msg::kFeatureRetirementMoreBody),
    /* 45 */ Row(FF::ForeignRunners, msg::kFeatureForeignFirstTitle, 0, msg::kFeatureForeignFirstBody, msg::kFeatureForeignFirstMoreBody),
    /* 46 */ Row(FF::ForeignRunners, msg::kFeatureForeignSecondTitle, 0, msg::kFeatureForeignSecondBody, msg::kFeatureForeignSecondMoreBody),
    /* 47 */ Row(FF::FanVote, msg::kFeatureSecondFanVoteInterimTitle, 0, msg::kFeatureSecondFanVoteInterimBody),
    /* 48 */ Row(FF::TrainingSale, msg::kFeatureForeignSaleTitle, 0, msg::kFeatureForeignSaleBody),
    /* 49 */ Row(FF::FanVote, msg::kFeatureSecondFanVoteFinalTitle, 0, msg::kFeatureSecondFanVoteFinalBody),
    /* 50 */ Row(FF::TrainingSaleTopPrice, msg::kFeatureImportTitle, 0, msg::kFeatureImportBody),
    /* 51 */ Row(FF::InternationalPoints, msg::kFeaturePointsTitle, 0, msg::kFeaturePointsBody, msg::kFeaturePointsMoreBody),
};

// ---- Derived subjects ---------------------------------------------------------------------------

uint32_t SireOfHorse(uint32_t h) { return h < kHorseNone ? GetRaceHorseSire(h) : kFeatureNoStallion; }
// The lookups in this group test the id before touching the tables and answer with the none id of
// the kind they return. This lets a plan be built from a record with empty places, without a check
// at each call site.
uint32_t OwnerOfHorse(uint32_t h) { return h < kHorseNone ? GetRaceHorseOwner(h) : kFeatureNoOwner; }
uint32_t TrainerOfHorse(uint32_t h) { return h < kHorseNone ? GetRaceHorseTrainer(h) : kFeatureNoTrainer; }
uint32_t FarmOfHorse(uint32_t h) { return h < kHorseNone ? GetRaceHorseFarm(h) : kFeatureNoFarm; }
uint32_t FarmOfFoal(uint32_t y) { return y < kFeatureNoYoungHorse ? GetFoalFarm(y) : kFeatureNoFarm; }
// The none ids chain: for an empty young horse this gives kFeatureNoMare, and BestWinOfMare turns
// that into kFeatureNoRace, so PlanFoalPairs can nest the calls.
uint32_t DamOfFoal(uint32_t y) { return y < kFeatureNoYoungHorse ? GetFoalDam(y) : kFeatureNoMare; }
uint32_t SireOfFoal(uint32_t y) { return y < kFeatureNoYoungHorse ? GetFoalSire(y) : kFeatureNoStallion; }
uint32_t ManagerOfFarm(uint32_t f) { return GetFarmManager(f); }
uint32_t FarmOfStallion(uint32_t s) { return s < kFeatureNoStallion ? GetStallionFarm(s) : kFeatureNoFarm; }
uint32_t BestWinOfMare(uint32_t m) { return m < kFeatureNoMare ? GetBroodmareBestWin(m) : kFeatureNoRace; }
// A none stallion counts 0 matings, since a number has no none id of its own here.
uint32_t MatingsOf(uint32_t s) { return s < kFeatureNoStallion ? GetStallionMatingsThisSeason(s) : 0; }

// Starts into number slot n, wins into n + 1.
void AddStartsWins(FeatureSubjects& s, uint32_t n, uint32_t h)
{
    // Zeroed because the lookup below is skipped for a none horse. Then both starts and counts[0]
    // are 0 and the text still gets two defined numbers. Slots n and n + 1 are both taken, so a
    // second horse in the same text must start at n + 2.
    uint32_t counts[kRaceHorseFinishKinds] = {};
    const uint32_t starts = h < kHorseNone ? GetRaceHorseFinishCounts(h, counts) : 0;
    s.Add(FK::Number, n, starts).Add(FK::Number, n + 1, counts[0]);
}

uint32_t ResultPlaceShown(uint16_t race, uint32_t h)
{
    // A none horse is given kResultPlaces without searching the result, and that value goes
    // through the same conversion as a real place.
    return FeatureShownResultPlace(h < kHorseNone ? FindResultPlace(race, h, 0) : kResultPlaces);
}

// ---- Building plans -----------------------------------------------------------------------------

FeatureBlock& AddBlock(FeaturePagePlan& p, uint32_t message, FP picture, uint32_t id)
{
    // Takes the next entry of an existing array and does not check for room. The planners here add
    // at most two blocks, which is also as many as DrawFeaturePagePlan draws. Nothing is moved
    // when a block is added, so a reference to the first block's subjects stays usable after the
    // second call.
    FeatureBlock& b = p.blocks[p.blockCount++];
    b.text.message = message;
    b.picture = picture;
    b.pictureId = id;
    return b;
}

// A text-only page: a title and the two texts joined in block 0, no picture.
void PlanTextOnly(FeaturePagePlan& p, uint32_t kind, uint32_t title, uint32_t first, uint32_t second)
{
    // The kind is stored as given, so callers clamp a layout taken from a record before passing
    // it. No subjects are added: these texts are rendered with whatever the message engine already
    // holds.
    p.kind = kind;
    p.title.message = title;
    FeatureBlock& b = AddBlock(p, first, FP::None, 0);
    // A nonzero second id is what makes DrawFeatureBody join two messages into one article.
    b.text.second = second;
}

// The blocks of a two-block kind; one-block kinds draw block 0 only.
bool HasSecondBlock(uint32_t kind) { return GetFeatureTextRect(kind, 1).w > 0; }

void PlanJockeys(FeaturePagePlan& p, const FeatureWeekRow& row, const JockeyFeature& g)
{
    // The layout comes from the record, so it is passed through ClampFeatureLayout before being
    // used as the page kind. The other planners do the same, and DrawFeaturePagePlan clamps once
    // more before using the kind for geometry.
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    // The title keeps its own subject list, because it is rendered before the blocks and may use
    // the same slot numbers for other things.
    p.title.subjects.Add(FK::Jockey, 0, g.top);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Jockey, g.top).text.subjects;
    a.Add(FK::Jockey, 0, g.top).Add(FK::Jockey, 1, g.sameRegion);
    // The trainer slots follow the jockey slots: trainer 0 belongs to jockey 0 and trainer 1 to
    // jockey 1. The message texts refer to people by kind and slot, so this pairing has to hold in
    // both blocks.
    a.Add(FK::Trainer, 0, GetJockeyStableTrainer(g.top)).Add(FK::Trainer, 1, GetJockeyStableTrainer(g.sameRegion));
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Jockey, g.otherRegion[0]).text.subjects;
    b.Add(FK::Jockey, 0, g.otherRegion[0]).Add(FK::Jockey, 1, g.otherRegion[1]);
    b.Add(FK::Trainer, 0, GetJockeyStableTrainer(g.otherRegion[0])).Add(FK::Trainer, 1, GetJockeyStableTrainer(g.otherRegion[1]));
}

void PlanSires(FeaturePagePlan& p, const FeatureWeekRow& row, const SireFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Stallion, 0, g.first);
    // Reads entry 0 of the rank history and converts it with FeatureShownPlace for the reader. A
    // none stallion gives 0 without a lookup.
    const auto place = [](uint32_t s) { return s < kFeatureNoStallion ? FeatureShownPlace(GetStallionRankHistory(s, 0)) : 0; };
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Stallion, g.first).text.subjects;
    a.Add(FK::Stallion, 0, g.first).Add(FK::RaceHorse, 0, g.firstHorses[0]).Add(FK::RaceHorse, 1, g.firstHorses[1]);
    a.Add(FK::Number, 0, place(g.first)).Add(FK::Farm, 0, FarmOfStallion(g.first));
    // The second block tells of the second and third sires together. The second has the picture
    // and the two horses; the third adds its name, place and farm in slot 1.
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Stallion, g.second).text.subjects;
    b.Add(FK::Stallion, 0, g.second).Add(FK::Stallion, 1, g.third);
    b.Add(FK::RaceHorse, 0, g.secondHorses[0]).Add(FK::RaceHorse, 1, g.secondHorses[1]);
    b.Add(FK::Number, 0, place(g.second)).Add(FK::Number, 1, place(g.third));
    b.Add(FK::Farm, 0, FarmOfStallion(g.second)).Add(FK::Farm, 1, FarmOfStallion(g.third));
}

void PlanOwners(FeaturePagePlan& p, const FeatureWeekRow& row, const OwnerFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Owner, 0, g.owners[0]);
    // The number of the G1 win the owner would take next: 4 wins so far give 5. A none owner
    // counts as having no wins and gives 1.
    const auto nextG1 = [](uint32_t o) { return o < kFeatureNoOwner ? GetOwnerG1Wins(o) + 1 : 1; };
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Owner, g.owners[0]).text.subjects;
    a.Add(FK::Owner, 0, g.owners[0]).Add(FK::RaceHorse, 0, g.firstHorses[0]).Add(FK::RaceHorse, 1, g.firstHorses[1]);
    a.Add(FK::Number, 0, g.horseCounts[0]).Add(FK::Number, 1, nextG1(g.owners[0]));
    // Number slots 0 and 1 both describe owners[1] here. The third owner is named in owner slot 1
    // but has no figures, so a text using those numbers must not tie them to the third owner.
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Owner, g.owners[1]).text.subjects;
    b.Add(FK::Owner, 0, g.owners[1]).Add(FK::Owner, 1, g.owners[2]);
    b.Add(FK::RaceHorse, 0, g.secondHorses[0]).Add(FK::RaceHorse, 1, g.secondHorses[1]);
    b.Add(FK::Number, 0, g.horseCounts[1]).Add(FK::Number, 1, nextG1(g.owners[1]));
}

void PlanBreeders(FeaturePagePlan& p, const FeatureWeekRow& row, const BreederFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Farm, 0, g.farms[0]);
    // The same conversion as for the sires, from entry 0 of the farm's rank history, with 0 for a
    // none farm.
    const auto place = [](uint32_t f) { return f < kFeatureNoFarm ? FeatureShownPlace(GetFarmRankHistory(f, 0)) : 0; };
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Farm, g.farms[0]).text.subjects;
    a.Add(FK::Farm, 0, g.farms[0]).Add(FK::RaceHorse, 0, g.firstHorses[0]).Add(FK::RaceHorse, 1, g.firstHorses[1]);
    a.Add(FK::Number, 0, place(g.farms[0]));
    // Here number slot 1 is the place of the third farm, following farm slot 1. The first block
    // sets number slot 0 alone, as it tells of one farm.
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Farm, g.farms[1]).text.subjects;
    b.Add(FK::Farm, 0, g.farms[1]).Add(FK::Farm, 1, g.farms[2]);
    b.Add(FK::RaceHorse, 0, g.secondHorses[0]).Add(FK::RaceHorse, 1, g.secondHorses[1]);
    b.Add(FK::Number, 0, place(g.farms[1])).Add(FK::Number, 1, place(g.farms[2]));
}

void PlanStallionCareer(FeaturePagePlan& p, const FeatureWeekRow& row, const NewStallionFeature& g)
{
    const uint32_t kind = ClampFeatureLayout(g.layout);
    // Layout 0 is the page with a stallion on it. Any other layout is the page for a year without
    // one, and it leaves before g.stallion is read by the calls below.
    if (kind != 0) return PlanTextOnly(p, kind, row.titles[1], row.blocks[1], row.blocks[2]);
    p.kind = 0;
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Stallion, 0, g.stallion);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Stallion, g.stallion).text.subjects;
    // The two big wins fill race slots 0 and 1, while starts and wins fill number slots 0 and 1.
    a.Add(FK::Stallion, 0, g.stallion).Add(FK::Race, 0, GetStallionBigWin(g.stallion, 0)).Add(FK::Race, 1, GetStallionBigWin(g.stallion, 1));
    a.Add(FK::Number, 0, GetStallionStarts(g.stallion)).Add(FK::Number, 1, GetStallionWins(g.stallion));
}

void PlanBroodmareCareer(FeaturePagePlan& p, const FeatureWeekRow& row, const NewBroodmareFeature& g)
{
    const uint32_t kind = ClampFeatureLayout(g.layout);
    // Follows the same rule as the stallion page: anything but layout 0 becomes a text-only page,
    // and g.broodmare is not used.
    if (kind != 0) return PlanTextOnly(p, kind, row.titles[1], row.blocks[1], row.blocks[2]);
    p.kind = 0;
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Mare, 0, g.broodmare);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Mare, g.broodmare).text.subjects;
    // A mare has one best win here, yet race slot 1 is still set, to none. The message engine is
    // shared and nothing in this file clears it between texts, so a slot left out would keep the
    // race an earlier text put there.
    a.Add(FK::Mare, 0, g.broodmare).Add(FK::Race, 0, GetBroodmareBestWin(g.broodmare)).Add(FK::Race, 1, kFeatureNoRace);
    a.Add(FK::Number, 0, GetBroodmareStarts(g.broodmare)).Add(FK::Number, 1, GetBroodmareWins(g.broodmare));
}

void PlanHorseTrio(FeaturePagePlan& p, const FeatureWeekRow& row, const RacePreviewFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    // Local order is home horse first, then the two from abroad. The presence of the home horse,
    // not the layout, decides which title and body are used.
    const uint32_t h1 = g.domestic, h2 = g.foreign[0], h3 = g.foreign[1];
    if (h1 < kHorseNone) {
        p.title.message = row.titles[0];
        // In the title the rank is number 0. In the body numbers 0 to 3 are taken by starts and
        // wins, so there the rank goes into slot 4. Both add 1 to the stored rank: 0 is shown as
        // 1.
        p.title.subjects.Add(FK::RaceHorse, 0, h1).Add(FK::Number, 0, g.rank + 1);
        FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, h1).text.subjects;
        a.Add(FK::RaceHorse, 0, h1).Add(FK::Owner, 0, OwnerOfHorse(h1)).Add(FK::Trainer, 0, TrainerOfHorse(h1));
        // Number slots in this text: 0 and 1 are the starts and wins of h1, 2 and 3 those of h2,
        // and 4 is the rank. The third horse has a best win in race slot 2 but no figures.
        AddStartsWins(a, 0, h1);
        a.Add(FK::Race, 0, GetFeatureMainWin(h1));
        a.Add(FK::RaceHorse, 1, h2);
        AddStartsWins(a, 2, h2);
        a.Add(FK::Race, 1, GetFeatureMainWin(h2)).Add(FK::RaceHorse, 2, h3).Add(FK::Race, 2, GetFeatureMainWin(h3));
        a.Add(FK::Number, 4, g.rank + 1);
        return;
    }
    // Without a home horse the subjects move up: h2 takes slot 0 and h3 slot 1. Number slots 2 and
    // 3 thus belong to h3 here, but to h2 in the branch above, so the two bodies cannot be
    // exchanged. The rank is not used.
    p.title.message = row.titles[1];
    p.title.subjects.Add(FK::RaceHorse, 0, h2);
    FeatureSubjects& a = AddBlock(p, row.blocks[1], FP::RaceHorse, h2).text.subjects;
    a.Add(FK::RaceHorse, 0, h2).Add(FK::Owner, 0, OwnerOfHorse(h2)).Add(FK::Trainer, 0, TrainerOfHorse(h2));
    AddStartsWins(a, 0, h2);
    a.Add(FK::Race, 0, GetFeatureMainWin(h2)).Add(FK::RaceHorse, 1, h3);
    AddStartsWins(a, 2, h3);
    a.Add(FK::Race, 1, GetFeatureMainWin(h3));
}

// Weeks 9 to 11: the two pairs with their sires, owners, trainers and races.
void PlanSpringPairs(FeaturePagePlan& p, uint32_t week, const FeatureWeekRow& row, const DistancePairsFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.first[0]);
    // Puts the two pairs in an array so that block k can be built from pair k in one loop. The
    // first horse of a pair is the one pictured.
    const uint16_t pairs[2][2] = {{g.first[0], g.first[1]}, {g.second[0], g.second[1]}};
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t a = pairs[k][0], b = pairs[k][1];
        // The week of the fillies names the second filly's best win in its first block.
        const uint32_t mainWin = week == 9 && k == 0 ? b : a;
        // This returns the subject list of the new block, which the lines below fill. The
        // stallion, owner and trainer slots match the horse slots: 0 for a, 1 for b.
        FeatureSubjects& s = AddBlock(p, row.blocks[k], FP::RaceHorse, a).text.subjects;
        s.Add(FK::RaceHorse, 0, a).Add(FK::RaceHorse, 1, b).Add(FK::Stallion, 0, SireOfHorse(a)).Add(FK::Stallion, 1, SireOfHorse(b));
        s.Add(FK::Owner, 0, OwnerOfHorse(a)).Add(FK::Owner, 1, OwnerOfHorse(b));
        // Race slots do not match horse slots: slot 0 is the next race of a, slot 1 a best win,
        // and slot 2 the next race of b.
        s.Add(FK::Race, 0, GetFeatureNextRace(a)).Add(FK::Race, 1, GetFeatureMainWin(mainWin)).Add(FK::Race, 2, GetFeatureNextRace(b));
        s.Add(FK::Trainer, 0, TrainerOfHorse(a)).Add(FK::Trainer, 1, TrainerOfHorse(b));
        // Two texts get a number: the first block of week 9 and the second block of week 10. In
        // the other blocks no number is set, so their texts should not refer to one.
        if ((week == 9 && k == 0) || (week == 10 && k == 1)) {
            const uint32_t o = OwnerOfHorse(a);
            // The owner's next G1 win, as on the owners' page: 2 wins give 3, and a none owner
            // gives 1.
            s.Add(FK::Number, 0, (o < kFeatureNoOwner ? GetOwnerG1Wins(o) : 0) + 1);
        }
    }
}

// Weeks 32, 33 and 42: the pairs with their owners, next races and best wins.
void PlanAutumnPairs(FeaturePagePlan& p, uint32_t week, const FeatureWeekRow& row, const HorseFourFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.horses[0]);
    // The titles of weeks 32 and 33 can name the next race of the first horse. In week 42 no race
    // is set for the title.
    if (week != 42) p.title.subjects.Add(FK::Race, 0, GetFeatureNextRace(g.horses[0]));
    for (uint32_t k = 0; k < 2; ++k) {
        // The four horses are stored flat, two to a block: k = 0 takes horses 0 and 1, and k = 1
        // takes horses 2 and 3.
        const uint32_t a = g.horses[2 * k], b = g.horses[2 * k + 1];
        FeatureSubjects& s = AddBlock(p, row.blocks[k], FP::RaceHorse, a).text.subjects;
        s.Add(FK::RaceHorse, 0, a).Add(FK::RaceHorse, 1, b).Add(FK::Owner, 0, OwnerOfHorse(a)).Add(FK::Owner, 1, OwnerOfHorse(b));
        // As in the spring weeks, slot 1 holds a best win and slot 2 the next race of the second
        // horse. Here the best win is that of a in both blocks.
        s.Add(FK::Race, 0, GetFeatureNextRace(a)).Add(FK::Race, 1, GetFeatureMainWin(a)).Add(FK::Race, 2, GetFeatureNextRace(b));
        s.Add(FK::Trainer, 0, TrainerOfHorse(a));
        // The trainer of the second horse is set for week 42 alone. In weeks 32 and 33 trainer
        // slot 1 is left untouched, so those texts should not use it.
        if (week == 42) s.Add(FK::Trainer, 1, TrainerOfHorse(b));
    }
}

void PlanFoalPairs(FeaturePagePlan& p, const FeatureWeekRow& row, const YearlingFourFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Foal, 0, g.youngHorses[0]);
    for (uint32_t k = 0; k < 2; ++k) {
        // Four young horses in a flat list: block 0 tells of 0 and 1, block 1 of 2 and 3.
        const uint32_t a = g.youngHorses[2 * k], b = g.youngHorses[2 * k + 1];
        // Each block pictures the first young horse it tells of.
        FeatureSubjects& s = AddBlock(p, row.blocks[k], FP::Foal, a).text.subjects;
        // Farm and dam are looked up once because more is derived from them: the manager from the
        // farm and the best win from the dam.
        const uint32_t fa = FarmOfFoal(a), fb = FarmOfFoal(b), da = DamOfFoal(a), db = DamOfFoal(b);
        s.Add(FK::Foal, 0, a).Add(FK::Foal, 1, b).Add(FK::Farm, 0, fa).Add(FK::Farm, 1, fb);
        s.Add(FK::Manager, 0, ManagerOfFarm(fa)).Add(FK::Manager, 1, ManagerOfFarm(fb));
        // Race slot k is the best win of mare k, the dam, and not a race of the young horse.
        s.Add(FK::Mare, 0, da).Add(FK::Mare, 1, db).Add(FK::Race, 0, BestWinOfMare(da)).Add(FK::Race, 1, BestWinOfMare(db));
        s.Add(FK::Stallion, 0, SireOfFoal(a)).Add(FK::Stallion, 1, SireOfFoal(b));
    }
}

void AddStallionAtFarm(FeatureSubjects& s, uint32_t slot, uint32_t matingsSlot, uint32_t stallion, bool manager)
{
    // The stallion, its farm and the manager share one slot, while the matings have their own slot
    // argument. The two differ in week 19, where the stallion in slot 1 has its matings in number
    // slot 2.
    const uint32_t farm = FarmOfStallion(stallion);
    s.Add(FK::Stallion, slot, stallion).Add(FK::Number, matingsSlot, MatingsOf(stallion)).Add(FK::Farm, slot, farm);
    // With manager false the manager slot is not written at all, so it keeps what an earlier text
    // set and the body should not name it.
    if (manager) s.Add(FK::Manager, slot, ManagerOfFarm(farm));
}

// Takes the whole record because its three weeks keep their data in differently typed parts. Week
// 17 and week 18 return from their own branches, and what remains is week 19.
void PlanMatings(FeaturePagePlan& p, uint32_t week, const FeatureWeekRow& row, const WeeklyFeatureRecord& r)
{
    if (week == 17) {
        const NewSireFeature& g = r.week17;
        // The raw layout is compared before any clamping: 0 means one new sire, 1 means two, and
        // anything else means none. Clamping first could turn an unexpected value into one of the
        // two that read the sires.
        const uint32_t mode = g.layout;
        if (mode != 0 && mode != 1) return PlanTextOnly(p, ClampFeatureLayout(mode), row.titles[1], row.blocks[3], row.blocks[4]);
        p.kind = mode;
        p.title.message = row.titles[0];
        p.title.subjects.Add(FK::Stallion, 0, g.sires[0]);
        // Which body opens the page depends on the count: with two sires it is blocks[0], followed
        // by blocks[1] below, and with a single sire it is blocks[2], which stands alone.
        FeatureSubjects& a = AddBlock(p, mode == 1 ? row.blocks[0] : row.blocks[2], FP::Stallion, g.sires[0]).text.subjects;
        AddStallionAtFarm(a, 0, 0, g.sires[0], true);
        a.Add(FK::Mare, 0, g.firstMares[0]).Add(FK::Mare, 1, g.firstMares[1]);
        if (mode == 1) {
            FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Stallion, g.sires[1]).text.subjects;
            // The second sire uses slot 0 again. That works because the subjects of a block are
            // applied just before its text is rendered, after the first article has been drawn.
            AddStallionAtFarm(b, 0, 0, g.sires[1], true);
            b.Add(FK::Mare, 0, g.secondMares[0]).Add(FK::Mare, 1, g.secondMares[1]);
        }
        return;
    }
    if (week == 18) {
        const BusyStallionFeature& g = r.week18;
        p.kind = ClampFeatureLayout(g.layout);
        p.title.message = row.titles[0];
        p.title.subjects.Add(FK::Stallion, 0, g.stallions[0]);
        FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Stallion, g.stallions[0]).text.subjects;
        AddStallionAtFarm(a, 0, 0, g.stallions[0], true);
        a.Add(FK::Mare, 0, g.firstMares[0]).Add(FK::Mare, 1, g.firstMares[1]);
        FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Stallion, g.stallions[1]).text.subjects;
        // The second and third stallions share this block. The second takes stallion, farm,
        // manager and matings slot 0 with mares 0 and 1; the third takes slot 1 with mare 2.
        AddStallionAtFarm(b, 0, 0, g.stallions[1], true);
        b.Add(FK::Mare, 0, g.secondMares[0]).Add(FK::Mare, 1, g.secondMares[1]);
        AddStallionAtFarm(b, 1, 1, g.stallions[2], true);
        b.Add(FK::Mare, 2, g.thirdMare);
        return;
    }
    // Reached for every week other than 17 and 18. In the schedule the one Matings week left is
    // 19.
    const QuietStallionFeature& g = r.week19;
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Stallion, 0, g.stallions[0]);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Stallion, g.stallions[0]).text.subjects;
    AddStallionAtFarm(a, 0, 0, g.stallions[0], true);
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Stallion, g.stallions[1]).text.subjects;
    AddStallionAtFarm(b, 0, 0, g.stallions[1], true);
    // The matings of the third stallion go into number slot 2, and slot 1 is not set by this
    // block. Its manager is left out as well.
    AddStallionAtFarm(b, 1, 2, g.stallions[2], false);
}

void PlanEarner(FeaturePagePlan& p, const FeatureWeekRow& row, const HeavyGroundFeature& g)
{
    // One block on this page. The wins, the margin and the race are passed on exactly as the
    // record holds them; the owner, trainer and sire are looked up from the horse when the plan is
    // built.
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.horse);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, g.horse).text.subjects;
    a.Add(FK::RaceHorse, 0, g.horse).Add(FK::Owner, 0, OwnerOfHorse(g.horse)).Add(FK::Trainer, 0, TrainerOfHorse(g.horse));
    a.Add(FK::Stallion, 0, SireOfHorse(g.horse)).Add(FK::Number, 0, g.wins).Add(FK::Race, 0, g.race).Add(FK::Number, 1, g.margin);
}

void PlanClassicDouble(FeaturePagePlan& p, uint32_t week, const FeatureWeekRow& row, const TwoRaceFeature& g)
{
    // Race codes of the two classics: one pair for week 24, the other for week 25. They are codes
    // for the result tables, unlike the race indices that go into the race subjects.
    const uint16_t raceA = week == 24 ? 0x3A68 : 0x3E60, raceB = week == 24 ? 0x5260 : 0x5660;
    const uint32_t h1 = g.horses[0], h2 = g.horses[1], h3 = g.horses[2], h4 = g.horses[3];
    // The winners are read from the results rather than from the record, so the plan reflects the
    // results as they stand when it is made.
    const uint32_t winA = GetResultHorse(raceA, 0, 0), winB = GetResultHorse(raceB, 0, 0);
    // True when the first horse of the record won both races. This, not the layout, selects the
    // titles and bodies. The range test keeps a none id from being taken for a double winner.
    const bool twice = h1 < kHorseNone && h1 == winA && h1 == winB;
    p.kind = ClampFeatureLayout(g.layout);
    // Fills slots 0 and 1 for two horses: horse, owner, farm, trainer and next race. The places
    // are added by the caller, since they depend on which race is meant.
    const auto pair = [&](FeatureSubjects& s, uint32_t a, uint32_t b) {
        s.Add(FK::RaceHorse, 0, a).Add(FK::RaceHorse, 1, b).Add(FK::Owner, 0, OwnerOfHorse(a)).Add(FK::Owner, 1, OwnerOfHorse(b));
        s.Add(FK::Farm, 0, FarmOfHorse(a)).Add(FK::Farm, 1, FarmOfHorse(b)).Add(FK::Trainer, 0, TrainerOfHorse(a)).Add(FK::Trainer, 1, TrainerOfHorse(b));
        s.Add(FK::Race, 0, GetFeatureNextRace(a)).Add(FK::Race, 1, GetFeatureNextRace(b));
    };
    if (twice) {
        p.title.message = row.titles[0];
        p.title.subjects.Add(FK::RaceHorse, 0, h1);
        FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, h1).text.subjects;
        a.Add(FK::RaceHorse, 0, h1).Add(FK::Owner, 0, OwnerOfHorse(h1)).Add(FK::Farm, 0, FarmOfHorse(h1));
        a.Add(FK::Race, 0, GetFeatureNextRace(h1)).Add(FK::Trainer, 0, TrainerOfHorse(h1));
        // With a double winner the second block covers h2 and h3, and h4 is not used. Body 2
        // belongs to body 0, as body 3 belongs to body 1 in the other case.
        FeatureSubjects& b = AddBlock(p, row.blocks[2], FP::RaceHorse, h2).text.subjects;
        pair(b, h2, h3);
        // Number 0 is the place of h2 in the first race and number 1 the place of h3 in the
        // second, so each horse is shown with one race.
        b.Add(FK::Number, 0, ResultPlaceShown(raceA, h2)).Add(FK::Number, 1, ResultPlaceShown(raceB, h3));
        return;
    }
    // Two different winners: the title names h1 and h2, and the remaining two horses go to the
    // second block.
    p.title.message = row.titles[1];
    p.title.subjects.Add(FK::RaceHorse, 0, h1).Add(FK::RaceHorse, 1, h2);
    FeatureSubjects& a = AddBlock(p, row.blocks[1], FP::RaceHorse, h1).text.subjects;
    pair(a, h1, h2);
    a.Add(FK::Number, 0, ResultPlaceShown(raceB, h1)).Add(FK::Number, 1, ResultPlaceShown(raceA, h1));
    FeatureSubjects& b = AddBlock(p, row.blocks[3], FP::RaceHorse, h3).text.subjects;
    pair(b, h3, h4);
    b.Add(FK::Number, 0, ResultPlaceShown(raceA, h3)).Add(FK::Number, 1, ResultPlaceShown(raceB, h4));
}

// Serves two weeks: people is true for jockeys and trainers in week 27 and false for owners and
// farms in week 26. The flag decides how the ids in the record are read, so it must agree with the
// record passed.
void PlanRankingLeaders(FeaturePagePlan& p, bool people, const FeatureWeekRow& row, const RankingLeadersFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    const uint32_t first = g.first[0], second = g.second[0];
    FeatureSubjects& a = AddBlock(p, row.blocks[0], people ? FP::Jockey : FP::Owner, first).text.subjects;
    // Finish count 0 is the number of wins. For owners, the same number slot holds prize money
    // instead. A none leader shows 0 in either case.
    if (people) a.Add(FK::Jockey, 0, first).Add(FK::Number, 0, first < kFeatureNoJockey ? GetJockeyFinishCount(first, 0) : 0);
    else a.Add(FK::Owner, 0, first).Add(FK::Number, 0, first < kFeatureNoOwner ? GetOwnerPrizeMoney(first) : 0);
    for (uint32_t k = 0; k < 3; ++k) a.Add(FK::RaceHorse, k, g.firstHorses[k]);
    FeatureSubjects& b = AddBlock(p, row.blocks[1], people ? FP::Trainer : FP::Farm, second).text.subjects;
    // The second leader follows the same flag: a trainer with wins, or a farm with its manager and
    // prize money.
    if (people) {
        b.Add(FK::Trainer, 0, second).Add(FK::Number, 0, second < kFeatureNoTrainer ? GetTrainerFinishCount(second, 0) : 0);
    } else {
        b.Add(FK::Farm, 0, second).Add(FK::Manager, 0, ManagerOfFarm(second));
        b.Add(FK::Number, 0, second < kFeatureNoFarm ? GetFarmPrizeMoney(second) : 0);
    }
    for (uint32_t k = 0; k < 3; ++k) b.Add(FK::RaceHorse, k, g.secondHorses[k]);
}

void PlanSpotlight(FeaturePagePlan& p, uint32_t week, const FeatureWeekRow& row, const RisingHorsesFeature& g)
{
    const uint32_t kind = ClampFeatureLayout(g.layout);
    // The count decides whether there is a horse to tell of, so horses[0] is not read when it is
    // 0. The page kind still comes from the layout.
    if (g.count == 0) return PlanTextOnly(p, kind, row.titles[1], row.blocks[1], row.blocks[2]);
    const uint32_t h = g.horses[0];
    p.kind = kind;
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, h);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, h).text.subjects;
    a.Add(FK::RaceHorse, 0, h).Add(FK::Owner, 0, OwnerOfHorse(h)).Add(FK::Trainer, 0, TrainerOfHorse(h));
    // Race slot 0 differs by week. Week 35 uses the last graded win, which is stored as a race
    // code and so goes through FeatureNextRaceOf to become an index. Week 36 uses the main win,
    // which is already an index.
    const uint32_t first = week == 35 ? (h < kHorseNone ? FeatureNextRaceOf(GetRaceHorseLastGradedWin(h)) : kFeatureNoRace) : GetFeatureMainWin(h);
    a.Add(FK::Race, 0, first).Add(FK::Race, 1, GetFeatureNextRace(h));
}

// A pair of horses with sires (or owners), best wins, starts and wins and trainers.
void AddHorsePair(FeatureSubjects& s, uint32_t a, uint32_t b, bool owners, bool trainers)
{
    s.Add(FK::RaceHorse, 0, a).Add(FK::RaceHorse, 1, b);
    // Either owners or sires are set, never both, so the body must match the flag. The slots of
    // the kind not chosen keep what an earlier text left there.
    if (owners) s.Add(FK::Owner, 0, OwnerOfHorse(a)).Add(FK::Owner, 1, OwnerOfHorse(b));
    else s.Add(FK::Stallion, 0, SireOfHorse(a)).Add(FK::Stallion, 1, SireOfHorse(b));
    s.Add(FK::Race, 0, GetFeatureMainWin(a)).Add(FK::Race, 1, GetFeatureMainWin(b));
    // Number slots 0 and 1 are the starts and wins of a, and slots 2 and 3 those of b.
    AddStartsWins(s, 0, a);
    AddStartsWins(s, 2, b);
    if (trainers) s.Add(FK::Trainer, 0, TrainerOfHorse(a)).Add(FK::Trainer, 1, TrainerOfHorse(b));
}

void PlanOverseasEntrants(FeaturePagePlan& p, const FeatureWeekRow& row, const EntrantsFeature& g, const char* headline)
{
    p.kind = ClampFeatureLayout(g.layout);
    // This count shapes the page: it tells how many places at the front of the horse list belong
    // to home entrants, and so where the rivals begin.
    const uint32_t n = g.domesticCount;
    const uint16_t* h = g.horses;
    if (n == 0) {
        // This title gets no subjects.
        p.title.message = row.titles[1];
    } else if (n <= 2) {
        p.title.message = row.titles[0];
        p.title.subjects.Add(FK::RaceHorse, 0, h[0]);
    } else {
        // Three or more home entrants: the record holds only horses from abroad, and the home
        // entrant the headline names is not among them.
        p.title.message = row.titles[0];
        // Without a headline the flag stays off and the page uses the ordinary title message, but
        // no horse has been set for it.
        p.titleFromHeadline = headline != nullptr;
    }
    // Two home entrants: h[0] and h[1] fill the first block, with owners, and the rivals h[2] and
    // h[3] the second, with sires.
    if (n == 2) {
        FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, h[0]).text.subjects;
        AddHorsePair(a, h[0], h[1], true, true);
        AddHorsePair(AddBlock(p, row.blocks[3], FP::RaceHorse, h[2]).text.subjects, h[2], h[3], false, true);
        return;
    }
    // One home entrant: h[0] has the first block to itself and the rivals start at h[1]. Starts
    // and wins take number slots 0 and 1.
    if (n == 1) {
        FeatureSubjects& a = AddBlock(p, row.blocks[1], FP::RaceHorse, h[0]).text.subjects;
        a.Add(FK::RaceHorse, 0, h[0]).Add(FK::Owner, 0, OwnerOfHorse(h[0])).Add(FK::Race, 0, GetFeatureMainWin(h[0]));
        AddStartsWins(a, 0, h[0]);
        a.Add(FK::Trainer, 0, TrainerOfHorse(h[0]));
        AddHorsePair(AddBlock(p, row.blocks[4], FP::RaceHorse, h[1]).text.subjects, h[1], h[2], false, true);
        return;
    }
    // Both no home entrant and three or more arrive here, since in either case the list starts
    // with a rival. The first block gives the sire of h[0] instead of an owner, and h[1] and h[2]
    // make the second block.
    FeatureSubjects& a = AddBlock(p, row.blocks[2], FP::RaceHorse, h[0]).text.subjects;
    a.Add(FK::RaceHorse, 0, h[0]).Add(FK::Stallion, 0, SireOfHorse(h[0])).Add(FK::Race, 0, GetFeatureMainWin(h[0]));
    AddStartsWins(a, 0, h[0]);
    a.Add(FK::Trainer, 0, TrainerOfHorse(h[0]));
    AddHorsePair(AddBlock(p, row.blocks[5], FP::RaceHorse, h[1]).text.subjects, h[1], h[2], false, true);
}

void PlanMilestones(FeaturePagePlan& p, const FeatureWeekRow& row, const RoundWinsFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    const uint32_t o1 = g.owners[0], o2 = g.owners[1], j1 = g.jockeys[0], j2 = g.jockeys[1];
    const auto ownerWins = [](uint32_t o) { return o < kFeatureNoOwner ? GetOwnerWins(o) : 0; };
    const auto jockeyWins = [](uint32_t j) { return j < kFeatureNoJockey ? GetJockeyCareerWins(j) : 0; };
    p.title.message = row.titles[0];
    // The title names the round number ahead, which is worked out from the present wins when the
    // plan is built.
    p.title.subjects.Add(FK::Owner, 0, o1).Add(FK::Number, 0, FeatureNextHundred(ownerWins(o1)));
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Owner, o1).text.subjects;
    a.Add(FK::Owner, 0, o1).Add(FK::Owner, 1, o2);
    // Number slots of this text: 0 is the next round number of the first owner, 1 the wins so far,
    // 2 the G1 wins, and 3 and 4 the round number and wins of the second owner.
    a.Add(FK::Number, 0, FeatureNextHundred(ownerWins(o1))).Add(FK::Number, 1, ownerWins(o1));
    a.Add(FK::Number, 2, o1 < kFeatureNoOwner ? GetOwnerG1Wins(o1) : 0);
    a.Add(FK::Number, 3, FeatureNextHundred(ownerWins(o2))).Add(FK::Number, 4, ownerWins(o2));
    a.Add(FK::RaceHorse, 0, g.ownerHorses[0]).Add(FK::RaceHorse, 1, g.ownerHorses[1]);
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::Jockey, j1).text.subjects;
    // Kept because it is used twice, as the target and to find how many wins are missing. With 487
    // wins and a target of 500, number 1 is 13. The second jockey gets a target but no difference.
    const uint32_t next = FeatureNextHundred(jockeyWins(j1));
    b.Add(FK::Jockey, 0, j1).Add(FK::Jockey, 1, j2);
    b.Add(FK::Number, 0, next).Add(FK::Number, 1, next - jockeyWins(j1)).Add(FK::Number, 2, FeatureNextHundred(jockeyWins(j2)));
    b.Add(FK::RaceHorse, 0, g.jockeyHorses[0]).Add(FK::RaceHorse, 1, g.jockeyHorses[1]);
}

void PlanFarmHorses(FeaturePagePlan& p, const FeatureWeekRow& row, const FarmStoryFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Farm, 0, g.farm);
    // The count of horses comes from the record; the manager is looked up from the farm.
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Farm, g.farm).text.subjects;
    a.Add(FK::Farm, 0, g.farm).Add(FK::Number, 0, g.count).Add(FK::Manager, 0, ManagerOfFarm(g.farm));
    // The second block turns from the farm to two of its horses and pictures the first of them.
    // Their starts and wins fill number slots 0 to 3, replacing the count the first block had in
    // slot 0.
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::RaceHorse, g.horses[0]).text.subjects;
    b.Add(FK::RaceHorse, 0, g.horses[0]).Add(FK::RaceHorse, 1, g.horses[1]);
    b.Add(FK::Race, 0, GetFeatureMainWin(g.horses[0])).Add(FK::Race, 1, GetFeatureMainWin(g.horses[1]));
    AddStartsWins(b, 0, g.horses[0]);
    AddStartsWins(b, 2, g.horses[1]);
}

void PlanHorseFour(FeaturePagePlan& p, const FeatureWeekRow& row, const HorseFourFeature& g, bool foreign)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.horses[0]);
    for (uint32_t k = 0; k < 2; ++k) {
        // Each block pictures the first horse it tells of.
        const uint32_t a = g.horses[2 * k], b = g.horses[2 * k + 1];
        // One flag sets two things: foreign horses get the picture kind that adds a country line
        // and are described by their sires, while the horses of week 44 are described by their
        // owners. Neither page sets trainers.
        AddHorsePair(AddBlock(p, row.blocks[k], foreign ? FP::ForeignHorse : FP::RaceHorse, a).text.subjects, a, b, !foreign, false);
    }
}

void PlanPoints(FeaturePagePlan& p, const FeatureWeekRow& row, const RacePointsFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.horses[0]).Add(FK::Number, 0, g.points[0]);
    // Leaders on points may be from home or abroad, so the picture kind leaves the choice to
    // DrawFeaturePicture, which tests the id.
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::HorseByOrigin, g.horses[0]).text.subjects;
    a.Add(FK::RaceHorse, 0, g.horses[0]).Add(FK::Number, 0, g.points[0]).Add(FK::Race, 0, g.races[0]);
    // The second block has the second and third horses with their points, but one race, that of
    // the second horse.
    FeatureSubjects& b = AddBlock(p, row.blocks[1], FP::HorseByOrigin, g.horses[1]).text.subjects;
    b.Add(FK::RaceHorse, 0, g.horses[1]).Add(FK::RaceHorse, 1, g.horses[2]);
    b.Add(FK::Number, 0, g.points[1]).Add(FK::Number, 1, g.points[2]).Add(FK::Race, 0, g.races[1]);
}

void PlanSeasonalColumn(FeaturePagePlan& p, uint32_t week, uint32_t gameYear)
{
    // The column appears in weeks 12, 21, 34 and 43, giving seasons 0 to 3. Any week not tested
    // for counts as season 0, which is how week 12 gets its value.
    const uint32_t season = week == 21 ? 1 : week == 34 ? 2 : week == 43 ? 3 : 0;
    // The columns are found by arithmetic: three ids each (title, first text, second text), four
    // seasons to a year, and a cycle of three years. Week 34 in game year 5 gives 3 * 2 + 12 * 2 =
    // 30, so the title is base + 30 and the texts are + 31 and + 32. The 36 messages must stay
    // consecutive and in this order.
    const uint32_t title = msg::kSeasonalSpringTitle0 + 3 * season + 12 * (gameYear % 3);
    PlanTextOnly(p, kFeatureTextOnlyKind, title, title + 1, title + 2);
}

// Weeks 5, 20, 23, 47 and 49: the leaders of a vote with their figures; the table under the
// article is drawn by the page's own drawer.
void PlanValentine(FeaturePagePlan& p, const FeatureWeekRow& row, const AppealFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.horses[0]).Add(FK::Number, 0, g.scores[0]);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, g.horses[0]).text.subjects;
    // The three leaders use slots 0 to 2 throughout, so horse, score, sire, owner and best win
    // with the same slot belong together. The first leader alone is pictured.
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t h = g.horses[i];
        a.Add(FK::RaceHorse, i, h).Add(FK::Number, i, g.scores[i]).Add(FK::Stallion, i, SireOfHorse(h));
        a.Add(FK::Owner, i, OwnerOfHorse(h)).Add(FK::Race, i, GetFeatureMainWin(h));
    }
}

void PlanFanVote(FeaturePagePlan& p, const FeatureWeekRow& row, const FanVoteFeature& g, bool final)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::RaceHorse, 0, g.leaders[0]);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::RaceHorse, g.leaders[0]).text.subjects;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t h = g.leaders[i];
        // The number changes meaning with the stage: an interim page gives the votes, the final
        // page the position as FeatureShownPlace presents it. The bodies are written for one or
        // the other, so final has to match the week.
        a.Add(FK::RaceHorse, i, h).Add(FK::Number, i, final ? FeatureShownPlace(g.leaderPositions[i]) : g.leaderVotes[i]);
        a.Add(FK::Stallion, i, SireOfHorse(h)).Add(FK::Race, i, GetFeatureMainWin(h)).Add(FK::Owner, i, OwnerOfHorse(h));
        // Trainers are set for the final pages alone.
        if (final) a.Add(FK::Trainer, i, TrainerOfHorse(h));
    }
}

// Weeks 28 to 31, 48 and 50: the first three young horses of the list.
enum class YoungTenPage { Catalogue, TopPrice, TrainingCatalogue };

uint32_t OwnerOfFoal(uint32_t y) { return y < kFeatureNoYoungHorse ? GetFoalOwner(y) : kFeatureNoOwner; }
// Without a young horse the price is 0; money has no none value here.
uint32_t PriceOfFoal(uint32_t y) { return y < kFeatureNoYoungHorse ? GetFoalPurchasePrice(y) : 0; }

void PlanYoungTen(FeaturePagePlan& p, const FeatureWeekRow& row, const YoungTenFeature& g, YoungTenPage page)
{
    // One planner for three kinds of list. What differs is which subjects accompany the three
    // names: farms and managers for a catalogue, owners and the top price for a price list, and
    // just the first dam for the training sale.
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Foal, 0, g.youngHorses[0]);
    // Only a price list names a sum in its title, that of the first entry.
    if (page == YoungTenPage::TopPrice) p.title.subjects.Add(FK::Number, 0, PriceOfFoal(g.youngHorses[0]));
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Foal, g.youngHorses[0]).text.subjects;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t y = g.youngHorses[i];
        a.Add(FK::Foal, i, y);
        if (page == YoungTenPage::Catalogue) {
            const uint32_t farm = FarmOfFoal(y);
            a.Add(FK::Farm, i, farm).Add(FK::Manager, i, ManagerOfFarm(farm));
        } else if (page == YoungTenPage::TopPrice) {
            a.Add(FK::Owner, i, OwnerOfFoal(y));
        }
    }
    // The dam is given for the first entry alone, the one that is pictured. Price lists leave her
    // out.
    if (page != YoungTenPage::TopPrice) a.Add(FK::Mare, 0, DamOfFoal(g.youngHorses[0]));
    // The article names the first price too; the title set it, the article keeps it.
    if (page == YoungTenPage::TopPrice) a.Add(FK::Number, 0, PriceOfFoal(g.youngHorses[0]));
}

void PlanMareSale(FeaturePagePlan& p, const FeatureWeekRow& row, const MareSaleFeature& g)
{
    p.kind = ClampFeatureLayout(g.layout);
    p.title.message = row.titles[0];
    p.title.subjects.Add(FK::Mare, 0, g.mares[0]);
    FeatureSubjects& a = AddBlock(p, row.blocks[0], FP::Mare, g.mares[0]).text.subjects;
    // Three mares in slots 0 to 2, each with her sire in the pedigree slot of the same number.
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t m = g.mares[i];
        // The sire is passed as a pedigree subject rather than a stallion subject, so his id goes
        // through SetPedigreeSubject. A none mare gets kFeatureNoStallion in that slot.
        a.Add(FK::Mare, i, m).Add(FK::Pedigree, i, m < kFeatureNoMare ? GetBroodmareSire(m) : kFeatureNoStallion);
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

}  // namespace

// Loads a list into the global message engine, which GetMessageText then reads. It must therefore
// run just before the text is rendered, and a slot not in the list is not cleared. Items are set
// in the order they were added, so of two with the same kind and slot the later one is set last,
// the same one Find reports.
void ApplyFeatureSubjects(const FeatureSubjects& s)
{
    MessageEngine& m = g_MessageEngine;
    for (uint32_t i = 0; i < s.count; ++i) {
        const FeatureSubject& e = s.items[i];
        switch (e.kind) {
        case FK::RaceHorse: m.SetRaceHorseSubject(e.value, e.slot); break;
        case FK::Stallion: m.SetStallionSubject(e.value, e.slot); break;
        case FK::Mare: m.SetMareSubject(e.value, e.slot); break;
        case FK::Foal: m.SetFoalSubject(e.value, e.slot); break;
        case FK::Owner: m.SetOwnerSubject(e.value, e.slot); break;
        case FK::Farm: m.SetFarmSubject(e.value, e.slot); break;
        case FK::Manager: m.SetFarmManagerSubject(e.value, e.slot); break;
        case FK::Jockey: m.SetJockeySubject(e.value, e.slot); break;
        case FK::Trainer: m.SetTrainerSubject(e.value, e.slot); break;
        case FK::Race: m.SetRaceSubject(e.value, e.slot); break;
        case FK::Number: m.SetNumber(e.value, e.slot); break;
        case FK::Pedigree: m.SetPedigreeSubject(e.value, e.slot); break;
        }
    }
}

namespace {

void DrawHorseCountry(Canvas* c, const Rect& r, uint32_t h)
{
    // Changes the font and puts the default back, so the caller has to select its own font again
    // before printing more text.
    SelectFont(kFeatureTextFont);
    c->PrintText(r.x, r.y + r.h + kCountryLineY, GetCountryName(int32_t(RegionToCountry(GetRaceHorseRegion(h)))), 0xFFFF);
    RestoreDefaultFont();
}

// The block's picture with its name line; a none id draws nothing.
void DrawFeaturePicture(Canvas* c, const Rect& r, FP kind, uint32_t id)
{
    // A rectangle without width means that this kind of page has no place for the picture, so
    // nothing is drawn and no card function is called.
    if (r.w <= 0) return;
    c->SetTextColour(4, kFeatureTextColour, kFeatureTextColour);
    switch (kind) {
    case FP::None: return;
    case FP::RaceHorse:
    case FP::ForeignHorse:
    case FP::HorseByOrigin: {
        if (id >= kHorseNone) return;
        // HorseByOrigin is settled here from the id, while ForeignHorse is treated as foreign
        // without a test and RaceHorse as from home.
        const bool foreign = kind == FP::ForeignHorse || (kind == FP::HorseByOrigin && !IsDomesticHorseId(id));
        DrawFeatureHorseCard(c, r, id, 1, foreign ? 0 : 1);
        // The country goes on after the card, in a line below the picture rectangle.
        if (foreign) DrawHorseCountry(c, r, id);
        return;
    }
    case FP::Stallion: if (id < kFeatureNoStallion) DrawFeatureStallionCard(c, r, id, 1); return;
    case FP::Mare: if (id < kFeatureNoMare) DrawFeatureMareCard(c, r, id, 1); return;
    case FP::Foal: if (id < kFeatureNoYoungHorse) DrawFeatureFoalCard(c, r, id, 1); return;
    case FP::Owner: if (id < kFeatureNoOwner) DrawFeatureOwnerCard(c, r, id, 1); return;
    case FP::Farm: if (id < kFeatureNoFarm) DrawFeatureFarmCard(c, r, id, 1); return;
    case FP::Jockey: if (id < kFeatureNoJockey) DrawFeatureJockeyCard(c, r, id, 1); return;
    case FP::Trainer: if (id < kFeatureNoTrainer) DrawFeatureTrainerCard(c, r, id, 1); return;
    }
}

// The block's body: one message, or two joined in a block of the work pool (the first alone when
// the pool has none to give).
void DrawFeatureBody(Canvas* c, int32_t y, uint32_t kind, uint32_t block, const FeatureText& t)
{
    // A second id of 0 means a single message, which can be drawn straight from the engine without
    // a buffer.
    if (!t.second) return DrawFeatureText(c, y, kind, block, GetMessageText(t.message));
    WorkPoolArray<char> buffer(kFeatureJoinedBodySize);
    if (!buffer.Data()) return DrawFeatureText(c, y, kind, block, GetMessageText(t.message));
    // The engine renders into one buffer: the first text is copied before the second is made.
    JoinFeatureTexts(buffer.Data(), kFeatureJoinedBodySize, GetMessageText(t.message), "");
    // The second copy starts at the end of the first and gets just the room left. The first join
    // writes at most kFeatureJoinedBodySize - 1 characters, so at least one byte remains for it.
    const uint32_t used = StrLen(buffer.Data());
    JoinFeatureTexts(buffer.Data() + used, kFeatureJoinedBodySize - used, GetMessageText(t.second), "");
    DrawFeatureText(c, y, kind, block, buffer.Data());
}

}  // namespace

// ---- Subjects -----------------------------------------------------------------------------------

FeatureSubjects& FeatureSubjects::Add(FeatureSubjectKind kind, uint32_t slot, uint32_t value)
{
    // When the list is full, further subjects are dropped without notice and the text keeps the
    // old content of their slots. A planner that adds more must stay within kFeatureMaxSubjects.
    // The slot is stored in eight bits.
    if (count < kFeatureMaxSubjects) items[count++] = FeatureSubject{kind, uint8_t(slot), value};
    return *this;
}

int64_t FeatureSubjects::Find(FeatureSubjectKind kind, uint32_t slot) const
{
    // The result is wider than the stored value so that -1 can mean not found without clashing
    // with any 32-bit id. The search runs to the end instead of stopping at the first match,
    // because the last entry for a slot is the one in force.
    int64_t found = -1;
    for (uint32_t i = 0; i < count; ++i)
        if (items[i].kind == kind && items[i].slot == slot) found = items[i].value;
    return found;
}

// A main win is already a race index, so this is a range test and not a conversion, unlike
// FeatureNextRaceOf.
uint32_t FeatureMainWinOf(uint32_t mainWin) { return mainWin <= kLastNamedRace ? mainWin : kFeatureNoRace; }

uint32_t FeatureNextRaceOf(uint32_t code)
{
    // The size test has to come before the cast: 0x13A68 cut to 16 bits would be 0x3A68, the code
    // of a different race. Codes that are not regular also give no race.
    return code <= 0xFFFF && IsRaceCodeRegular(uint16_t(code)) ? RaceCodeToIndex(uint16_t(code)) : kFeatureNoRace;
}

uint32_t GetFeatureMainWin(uint32_t horse)
{
    // A none horse is answered here, before the table is read.
    if (horse >= kHorseNone) return kFeatureNoRace;
    return FeatureMainWinOf(GetRaceHorseMainWin(horse));
}

uint32_t GetFeatureNextRace(uint32_t horse) { return horse < kHorseNone ? FeatureNextRaceOf(GetRaceHorseNextRace(horse)) : kFeatureNoRace; }

void JoinFeatureTexts(char* out, uint32_t size, const char* first, const char* second)
{
    // With no room even for a terminator there is nothing that could be written, and size - 1
    // below would wrap round to a huge length.
    if (!out || size == 0) return;
    // One byte of the size is held back for the terminator, and the second text gets what the
    // first leaves. With size 10 and a first text of 4 characters, up to 5 of the second fit; the
    // rest is cut off. A null text counts as empty.
    StrCopyN(out, first ? first : "", size - 1);
    const uint32_t used = StrLen(out);
    StrCopyN(out + used, second ? second : "", size - 1 - used);
}

// ---- The schedule and the plans -----------------------------------------------------------------

const FeatureWeekRow& GetFeatureWeekRow(uint32_t week) { return kFeatureSchedule[week < kFeatureWeeks ? week : kFeatureWeeks - 1]; }

FeaturePagePlan PlanWeeklyFeature(const WeeklyFeatureRecord& r, uint32_t week, uint32_t gameYear)
{
    // With no headline, the overseas page for three or more home entrants falls back to its
    // ordinary title message.
    return PlanWeeklyFeatureWithHeadline(r, week, gameYear, nullptr);
}

FeaturePagePlan PlanWeeklyFeatureWithHeadline(const WeeklyFeatureRecord& r, uint32_t week, uint32_t gameYear, const char* headline)
{
    FeaturePagePlan p;
    // A week outside the year returns the plan untouched, whereas GetFeatureWeekRow answers such a
    // week with the last row.
    if (week >= kFeatureWeeks) return p;
    const FeatureWeekRow& row = kFeatureSchedule[week];
    p.titleX = row.titleX;
    // The family chooses the planner and the week chooses the part of the record. The two must
    // fit: giving a week another family in the schedule also means checking which record its case
    // reads.
    switch (row.family) {
    case FF::Jockeys:
        if (week == 0) {
            // No gatherer runs in the first week: the page tells of nobody rather than of the
            // zero ids of an unfilled record.
            JockeyFeature none{kFeatureNoJockey, kFeatureNoJockey, {kFeatureNoJockey, kFeatureNoJockey}, 3};
            PlanJockeys(p, row, none);
        } else {
            PlanJockeys(p, row, r.week1);
        }
        break;
    case FF::Sires: PlanSires(p, row, r.week2); break;
    case FF::Owners: PlanOwners(p, row, r.week3); break;
    case FF::Breeders: PlanBreeders(p, row, r.week4); break;
    case FF::ValentineVote: PlanValentine(p, row, r.week5); break;
    case FF::StallionCareer: PlanStallionCareer(p, row, r.week6); break;
    case FF::BroodmareCareer: PlanBroodmareCareer(p, row, r.week7); break;
    case FF::HorseTrio: PlanHorseTrio(p, row, r.week8); break;
    case FF::HorsePairs:
        // The spring weeks share one record type and the autumn weeks another, so they need
        // separate planners. Any week of this family other than 9, 10, 11, 32 and 33 reads the
        // record of week 42.
        if (week == 9) PlanSpringPairs(p, week, row, r.week9);
        else if (week == 10) PlanSpringPairs(p, week, row, r.week10);
        else if (week == 11) PlanSpringPairs(p, week, row, r.week11);
        else PlanAutumnPairs(p, week, row, week == 32 ? r.week32 : week == 33 ? r.week33 : r.week42);
        break;
    case FF::SeasonalColumn: PlanSeasonalColumn(p, week, gameYear); break;
    case FF::FoalPairs: {
        // The index below is week - 13, so this family may appear in weeks 13 to 16 and nowhere
        // else. Another week would read outside the four entries.
        const YearlingFourFeature* g[] = {&r.week13, &r.week14, &r.week15, &r.week16};
        PlanFoalPairs(p, row, *g[week - 13]);
        break;
    }
    case FF::Matings: PlanMatings(p, week, row, r); break;
    // Two votes a year: weeks 20 and 23 read the first, 47 and 49 the second. Weeks 23 and 49 are
    // the final results, the other two the interim ones.
    case FF::FanVote: PlanFanVote(p, row, week < 24 ? r.firstFanVote : r.secondFanVote, week == 23 || week == 49); break;
    case FF::Earner: PlanEarner(p, row, r.week22); break;
    case FF::ClassicDouble: PlanClassicDouble(p, week, row, week == 24 ? r.week24 : r.week25); break;
    case FF::PrizeMoney: PlanRankingLeaders(p, false, row, r.week26); break;
    case FF::JockeyTrainer: PlanRankingLeaders(p, true, row, r.week27); break;
    case FF::YearlingCatalogue: PlanYoungTen(p, row, week == 28 ? r.week28 : r.week29, YoungTenPage::Catalogue); break;
    case FF::YearlingTopPrice: PlanYoungTen(p, row, week == 30 ? r.week30 : r.week31, YoungTenPage::TopPrice); break;
    case FF::HorseSpotlight: PlanSpotlight(p, week, row, week == 35 ? r.week35 : r.week36); break;
    // The one family that uses the headline.
    case FF::OverseasEntrants: PlanOverseasEntrants(p, row, r.week37, headline); break;
    case FF::BroodmareSale: PlanMareSale(p, row, r.week38); break;
    case FF::Milestones: PlanMilestones(p, row, r.week39); break;
    case FF::FarmHorses: PlanFarmHorses(p, row, week == 40 ? r.week40 : r.week41); break;
    case FF::HorseRecordPairs: PlanHorseFour(p, row, r.week44, false); break;
    // Weeks 45 and 46 both read abroadPreview; they differ in the titles and bodies of their rows.
    case FF::ForeignRunners: PlanHorseFour(p, row, r.abroadPreview, true); break;
    case FF::TrainingSale: PlanYoungTen(p, row, r.week48, YoungTenPage::TrainingCatalogue); break;
    case FF::TrainingSaleTopPrice: PlanYoungTen(p, row, r.week50, YoungTenPage::TopPrice); break;
    case FF::InternationalPoints: PlanPoints(p, row, r.week51); break;
    }
    // A text-only kind has no room for a second block.
    if (p.blockCount > 1 && !HasSecondBlock(p.kind)) p.blockCount = 1;
    // Trimming the count leaves the second block's contents in the plan, but DrawFeaturePagePlan
    // goes by blockCount and skips it.
    return p;
}

int32_t DrawFeaturePagePlan(Canvas* c, int32_t y, const FeaturePagePlan& p, const char* headline)
{
    // Clamped again because a plan may reach this function without having come from a planner
    // above, and the kind is used for every rectangle and the height.
    const uint32_t kind = ClampFeatureLayout(p.kind);
    // A ready-made headline is drawn as it is. If the plan asks for one but none is given, the
    // title message is used instead.
    if (p.titleFromHeadline && headline) {
        DrawFeatureHeadline(c, p.titleX, y, headline);
    } else {
        ApplyFeatureSubjects(p.title.subjects);
        DrawFeatureHeadline(c, p.titleX, y, GetMessageText(p.title.message));
    }
    SelectFont(kFeatureTextFont);
    // The upper limit of 2 matches the two blocks a page kind can have, whatever count the plan
    // carries.
    for (uint32_t b = 0; b < p.blockCount && b < 2; ++b) {
        const FeatureBlock& block = p.blocks[b];
        // Subjects, then text, one block at a time. Loading both blocks first would not work,
        // since they use the same slots and the second would overwrite the first.
        ApplyFeatureSubjects(block.text.subjects);
        DrawFeatureBody(c, y, kind, b, block.text);
        Rect r;
        DrawFeaturePicture(c, GetFeaturePictureRect(r, y, kind, b), block.picture, block.pictureId);
        // A horse from abroad has its country line drawn, which ends by restoring the default
        // font. Without this the next article would be printed in the wrong one.
        SelectFont(kFeatureTextFont);
    }
    RestoreDefaultFont();
    // The same height is used for the frame and returned, so the caller can place what follows
    // below the section.
    const int32_t h = GetFeatureSectionHeight(kind);
    DrawFeatureSectionFrame(c, y, h);
    return h;
}
