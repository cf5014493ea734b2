/*
 * Works out and draws an owner's buying and breeding policy. The panel turns preference levels
 * into two message lines and two marks, and names two trainers. One walk over the young horses
 * compares the owner's averages with everyone's, and those differences shift the values of three
 * diamond charts. The query callbacks are plain functions, so their totals are reached through
 * file-level pointers that are set only around each query. The helpers outside the unnamed
 * namespace do the calculations without drawing, and Draw puts them together.
 */
#include "screens/info/owner_policy.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kPolicyWhite = 0x7FFF;
constexpr int32_t kPolicyOutline = 0x0421;
constexpr uint16_t kPolicyChartColour = 0x7FFF;
constexpr uint32_t kPolicyBackdropPicture = 68;
constexpr uint32_t kDomesticFoalsQuery = 0x80000000;
constexpr uint32_t kDetailedRaceHorsesQuery = 0xB0000000;
// The size of the counter array and of the candidate id list; ids at or above it are not counted.
constexpr uint32_t kPolicyTrainers = 222;
constexpr int32_t kDealKindA = 3, kDealKindB = 4;

// Indexed by market kind, in the same order as the levels array in Draw. Entries 3 and 4 are the
// two kinds that the line picker treats as deals.
const char* const kOwnerMarketNames[kOwnerMarketKinds] = {"国内幼駒", "ﾄﾚｰﾆﾝｸﾞｾｰﾙ", "繁殖牝馬ｾｰﾙ", "当歳庭先", "２歳庭先"};

// One sum of a measure over every young horse and over the owner's.
struct PolicySum {
    uint32_t all = 0, owned = 0;
    void Add(uint32_t v, bool mine)
    {
        all += v;
        if (mine) owned += v;
    }
};

// The walk's state: the query calls a plain predicate, so the sums live here for its time.
struct PolicyWalk {
    uint32_t owner = 0;
    uint32_t allCount = 0, ownerCount = 0;
    PolicySum foalSpeed, foalStamina, foalReputation, foalGrowth;
    PolicySum damSpeed, damStamina, damQuality, sireSpeed, sireStamina, sireReputation;
    uint32_t damShare = 0, sireShare = 0;
    // Each line's share, worked out once a walk: the share itself walks every stallion.
    uint32_t shares[kSireLineCount];
    bool known[kSireLineCount];
};
// Set only while MeasureOwnerYoungHorses runs its query. The callback uses it without a null
// check, and a second walk started inside the first would replace it.
PolicyWalk* g_PolicyWalk = nullptr;

uint32_t PolicyLineShare(PolicyWalk& w, uint32_t line)
{
    // A line out of the table (none) adds no share.
    if (line >= kSireLineCount) return 0;
    // Worked out on first use and then reused, so a line shared by many of the owner's horses
    // costs one calculation per walk.
    if (!w.known[line]) {
        w.shares[line] = SireLineShare(line, 0);
        w.known[line] = true;
    }
    return w.shares[line];
}

// Called once for each foal the query offers. It adds the foal's own values and those of its dam
// and sire to the totals, and returns 1 whichever owner the foal has.
uint32_t PolicyCountYoungHorse(uint32_t foal)
{
    PolicyWalk& w = *g_PolicyWalk;
    const bool mine = GetFoalOwner(foal) == w.owner;
    ++w.allCount;
    if (mine) ++w.ownerCount;
    w.foalSpeed.Add(GetFoalSpeed(foal), mine);
    w.foalStamina.Add(GetFoalStamina(foal), mine);
    w.foalReputation.Add(GetFoalReputation(foal), mine);
    // Two values added together; the difference is halved later to bring it back to the scale of
    // one.
    w.foalGrowth.Add(GetFoalExperience(foal) + GetFoalDevelopment(foal), mine);
    const uint32_t dam = GetFoalDam(foal), sire = GetFoalSire(foal);
    w.damSpeed.Add(GetBroodmareSpeed(dam), mine);
    w.damStamina.Add(GetBroodmareStamina(dam), mine);
    w.damQuality.Add(GetBroodmareQuality(dam), mine);
    w.sireSpeed.Add(GetStallionSpeed(sire), mine);
    w.sireStamina.Add(GetStallionStamina(sire), mine);
    w.sireReputation.Add(GetStallionReputation(sire), mine);
    // Line shares are summed for the owner's horses only, since PolicyLineTerm compares them with
    // a fixed figure and not with everyone's average.
    if (mine) {
        w.damShare += PolicyLineShare(w, GetBroodmareSireLine(dam));
        w.sireShare += PolicyLineShare(w, GetStallionSireLine(sire));
    }
    return 1;
}

// The owner's average less everyone's; 0 when the owner has none (so no count of 0 divides).
int32_t PolicyDifference(const PolicySum& s, const PolicyWalk& w)
{
    if (w.ownerCount == 0 || w.allCount == 0) return 0;
    // Each average is cut to a whole number before the subtraction, and the signed casts let the
    // result go below zero. Sums of 250 over 3 and 1000 over 12 are both 83, so the difference is
    // 0.
    return int32_t(s.owned / w.ownerCount) - int32_t(s.all / w.allCount);
}

int32_t PolicyLineTerm(uint32_t shareSum, const PolicyWalk& w)
{
    if (w.ownerCount == 0) return 0;
    // An average share of 6 gives 0. A sum of 30 over 4 horses averages 7 and gives 4; a sum of 0
    // gives -24.
    return 4 * int32_t(shareSum / w.ownerCount) - 24;
}

// The counters of the trainers of the player's or the club's race horses.
uint32_t* g_PolicyTrainerCounts = nullptr;
uint32_t PolicyCountTrainer(uint32_t horse)
{
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    // The range test keeps the index inside the counter array.
    if (trainer < kPolicyTrainers) ++g_PolicyTrainerCounts[trainer];
    return 1;
}

void PolicyText(Canvas* canvas, int32_t x, int32_t y, const char* text)
{
    DrawOutlinedShadowText(canvas, x, y, text, kPolicyWhite, kPolicyOutline);
}

}  // namespace

// A kind outside the table gives an empty string, not a null pointer.
const char* OwnerMarketName(int32_t kind) { return kind >= 0 && kind < kOwnerMarketKinds ? kOwnerMarketNames[kind] : ""; }

// Chooses by two figures: the sum of the levels sets the general tone, and the number of levels
// equal to 2 (j) sets the detail. The market field is filled only when the single strong interest
// is a sale, because only those second lines name a market.
OwnerMarketLines PickOwnerMarketLines(const uint32_t levels[kOwnerMarketKinds])
{
    uint32_t sum = 0;
    int32_t strong[kOwnerMarketKinds];
    int32_t j = 0;
    for (int32_t i = 0; i < kOwnerMarketKinds; ++i) {
        sum += levels[i];
        if (levels[i] == 2) strong[j++] = i;
    }
    const bool dealA = levels[kDealKindA] == 2, dealB = levels[kDealKindB] == 2;
    const bool bothDeals = dealA && dealB, noDeals = !dealA && !dealB;
    OwnerMarketLines lines;
    if (sum <= 2) {
        lines.ownerSubject = true;
        lines.first = msg::kOwnerPolicyCautiousBuyer;
        // With {0, 2, 0, 0, 0} the one strong interest is kind 1, a sale, so that market is named.
        // With {0, 0, 0, 2, 0} it is a deal kind and the deals-only line is taken.
        if (j == 1 && noDeals) {
            lines.second = msg::kOwnerPolicyOneSaleOnly;
            lines.market = strong[0];
        } else {
            lines.second = j == 1 ? msg::kOwnerPolicyDealsOnly : msg::kOwnerPolicyNoFavourite;
        }
        return lines;
    }
    // Of the strong interests: both deal kinds, none of them, or one.
    auto bySpread = [&](int32_t both, int32_t none, int32_t one) { return bothDeals ? both : noDeals ? none : one; };
    if (sum <= 7) {
        lines.ownerSubject = true;
        lines.first = msg::kOwnerPolicyOrdinaryBuyer;
        if (j == 1 && noDeals) {
            lines.second = msg::kOwnerPolicyOneSaleMostly;
            lines.market = strong[0];
        } else if (j == 1) {
            lines.second = msg::kOwnerPolicyDealsMostly;
        } else if (j == 2) {
            // Levels {2, 0, 0, 2, 1} add up to 5 with two strong interests, one of them a deal
            // kind, and so pick the sale-and-deal line.
            lines.second = bySpread(msg::kOwnerPolicyBothDeals, msg::kOwnerPolicyTwoSales, msg::kOwnerPolicySaleAndDeal);
        } else if (j == 3) {
            lines.second = bySpread(msg::kOwnerPolicyDealsAndSale, msg::kOwnerPolicyThreeSales, msg::kOwnerPolicyThreeMixed);
        } else {
            // Reached only with no strong interest: four or more at level 2 would bring the sum to
            // at least 8.
            lines.second = msg::kOwnerPolicyAnywhere;
        }
        return lines;
    }
    lines.first = msg::kOwnerPolicyKeenBuyer;
    // Levels {2, 2, 2, 1, 1} reach 8 with three strong interests and no strong deal kind, which
    // picks the keen sales line.
    lines.second = j == 3 ? bySpread(msg::kOwnerPolicyKeenDeals, msg::kOwnerPolicyKeenSales, msg::kOwnerPolicyKeenMixed)
                          : msg::kOwnerPolicyKeenEverywhere;
    return lines;
}

// Moves a chart value by at most 20 either way. Base 50 with -30 gives 30, base 15 with -20 stops
// at the floor of 2, and base 90 with 15 stops at 100. The floor applies only to negative
// differences, so base 0 with difference 0 stays 0.
int32_t AdjustByDifference(int32_t base, int32_t difference)
{
    if (difference < 0) {
        const int32_t m = std::min(-difference, 20);
        return base > m + 2 ? base - m : 2;
    }
    return std::min(base + std::min(difference, 20), 100);
}

// Picture numbers fall as the score rises. A score of 20 gives 806, and negative scores share 809
// with the lowest band.
int32_t OwnerAppraisalMarkImage(int32_t score)
{
    if (score <= 6) return 809;
    if (score <= 13) return 808;
    if (score <= 18) return 807;
    if (score <= 23) return 806;
    return 805;
}

int32_t OwnerBreedingMarkImage(uint32_t sum)
{
    if (sum == 0) return 809;
    if (sum <= 2) return 808;
    if (sum <= 5) return 807;
    if (sum <= 7) return 806;
    return 805;
}

// Speed preference counts for the score and the other weights against it, but the first part
// cannot drop below 0. With speed weight 4, others 6, sire and dam speed weights 1 and 2, and a
// difference of 47, it is 10 + 6 + 3 = 19, which OwnerAppraisalMarkImage draws as 806.
int32_t OwnerAppraisalScore(uint32_t owner, int32_t speedDifference)
{
    const int32_t others = int32_t(GetOwnerPrefPedigreeWeight(owner) + GetOwnerPrefGutsTemperWeight(owner) +
                                   GetOwnerPrefHealthFlexWeight(owner) + GetOwnerPrefStaminaType(owner));
    int32_t e = std::max(4 * int32_t(GetOwnerPrefSpeedWeight(owner)) - others, 0);
    e += 2 * int32_t(GetOwnerPrefSireSpeedWeight(owner) + GetOwnerPrefDamSpeedWeight(owner));
    // Only whole tens count, and at most three of them, so the foals' actual speed moves the score
    // by 3 at most.
    e += std::clamp(speedDifference / 10, -3, 3);
    return e;
}

uint32_t OwnerBreedingSum(uint32_t owner)
{
    return GetOwnerPrefRareLine(owner) + GetOwnerPrefLineVariety(owner) + GetOwnerPrefNick(owner) +
           GetOwnerPrefInbreeding(owner);
}

OwnerYoungHorseFigures MeasureOwnerYoungHorses(uint32_t owner)
{
    PolicyWalk walk{};
    walk.owner = owner;
    std::fill(std::begin(walk.known), std::end(walk.known), false);
    // The callback needs this pointer, and it refers to a local, so it is cleared as soon as the
    // query returns.
    g_PolicyWalk = &walk;
    QueryFoals(kDomesticFoalsQuery, PolicyCountYoungHorse, nullptr);
    g_PolicyWalk = nullptr;
    OwnerYoungHorseFigures f;
    f.ownerCount = walk.ownerCount;
    f.allCount = walk.allCount;
    f.foalSpeed = PolicyDifference(walk.foalSpeed, walk);
    f.foalStamina = PolicyDifference(walk.foalStamina, walk);
    f.foalReputation = PolicyDifference(walk.foalReputation, walk);
    // foalGrowth sums two values per foal, hence the half. It rounds toward zero: 25 becomes 12
    // and -25 becomes -12.
    f.foalGrowth = PolicyDifference(walk.foalGrowth, walk) / 2;
    f.damSpeed = PolicyDifference(walk.damSpeed, walk);
    f.damStamina = PolicyDifference(walk.damStamina, walk);
    f.damQuality = PolicyDifference(walk.damQuality, walk);
    f.sireSpeed = PolicyDifference(walk.sireSpeed, walk);
    f.sireStamina = PolicyDifference(walk.sireStamina, walk);
    f.sireReputation = PolicyDifference(walk.sireReputation, walk);
    f.damLine = PolicyLineTerm(walk.damShare, walk);
    f.sireLine = PolicyLineTerm(walk.sireShare, walk);
    return f;
}

// Chart 0 describes the young horses, 1 the dams and any other number the sires. In each, a base
// value taken from the owner's preference is shifted by the measured difference for the same
// quality.
OwnerChart OwnerChartValues(uint32_t owner, int32_t chart, const OwnerYoungHorseFigures& f)
{
    auto level = [](uint32_t v) { return int32_t(v); };
    OwnerChart c{};
    if (chart == 0) {
        // The mean of three weights in whole numbers: a total of 11 gives 3, and so a base of 60.
        const int32_t rest = level(GetOwnerPrefPedigreeWeight(owner) + GetOwnerPrefGutsTemperWeight(owner) +
                                   GetOwnerPrefHealthFlexWeight(owner)) / 3;
        c.v[0] = AdjustByDifference(std::min(100, 20 * level(GetOwnerPrefSpeedWeight(owner))), f.foalSpeed);
        c.v[1] = AdjustByDifference(std::min(100, 20 * level(GetOwnerPrefStaminaType(owner))), f.foalStamina);
        c.v[2] = AdjustByDifference(std::min(100, 20 * level(GetOwnerPrefValueWeight(owner))), f.foalReputation);
        c.v[3] = AdjustByDifference(std::min(100, 20 * rest), f.foalGrowth);
    } else if (chart == 1) {
        // Levels 0, 1 and 2 give bases of 20, 50 and 80.
        c.v[0] = AdjustByDifference(30 * level(GetOwnerPrefDamSpeedWeight(owner)) + 20, f.damSpeed);
        c.v[1] = AdjustByDifference(30 * level(GetOwnerPrefDamStaminaType(owner)) + 20, f.damStamina);
        c.v[2] = AdjustByDifference(30 * level(GetOwnerPrefDamQualityWeight(owner)) + 20, f.damQuality);
        // This axis runs the other way from the three above it: weight 0 gives 80 and weight 2
        // gives 20.
        c.v[3] = AdjustByDifference(80 - 30 * level(GetOwnerPrefDamLineWeight(owner)), f.damLine);
    } else {
        c.v[0] = AdjustByDifference(30 * level(GetOwnerPrefSireSpeedWeight(owner)) + 20, f.sireSpeed);
        c.v[1] = AdjustByDifference(30 * level(GetOwnerPrefSireStaminaType(owner)) + 20, f.sireStamina);
        c.v[2] = AdjustByDifference(30 * level(GetOwnerPrefSireFeeWeight(owner)) + 20, f.sireReputation);
        c.v[3] = AdjustByDifference(80 - 30 * level(GetOwnerPrefSireLineWeight(owner)), f.sireLine);
    }
    return c;
}

// Turns four values into the four sides of a diamond, each row holding x1, y1, x2, y2. Values are
// halved, so 100 reaches 50 pixels from the centre, and charts stand 158 pixels apart. In chart 1
// a top value of 80 puts the upper corner at (247, 217) and (248, 217).
void OwnerChartLines(int32_t chart, const OwnerChart& c, int32_t lines[4][4])
{
    const int32_t o = 158 * chart;
    const int32_t top = c.v[0] / 2, right = c.v[1] / 2, bottom = c.v[2] / 2, left = c.v[3] / 2;
    // The centre is two pixels wide and two high (rows 257 and 258), so the left and right halves,
    // and the upper and lower ones, meet side by side without sharing a pixel.
    const int32_t l = 89 + o, r = 90 + o;
    const int32_t quarter[4][4] = {
        {l - left, 257, l, 257 - top},
        {r, 257 - top, r + right, 257},
        {r + right, 258, r, 258 + bottom},
        {l, 258 + bottom, l - left, 258},
    };
    std::copy(&quarter[0][0], &quarter[0][0] + 16, &lines[0][0]);
}

// Other owners have their two trainers on record. For the player and the club they are the two
// trainers with the most horses in the query. Both entries are set to no trainer first, so they
// hold a usable value even when false is returned for want of the counter array.
bool OwnerPolicyTrainers(uint32_t owner, uint32_t trainers[2])
{
    trainers[0] = trainers[1] = kOwnerPolicyNoTrainer;
    if (!IsPlayerOwner(owner) && !IsPlayerClubOwner(owner)) {
        trainers[0] = GetOwnerTrainer(owner, 0);
        trainers[1] = GetOwnerTrainer(owner, 1);
        return true;
    }
    WorkPoolArray<uint32_t> counts(kPolicyTrainers);
    if (!counts.Data()) return false;
    std::fill(counts.Data(), counts.Data() + kPolicyTrainers, 0u);
    g_PolicyTrainerCounts = counts.Data();
    QueryRaceHorsesOfOwner(kDetailedRaceHorsesQuery, owner, PolicyCountTrainer, nullptr);
    g_PolicyTrainerCounts = nullptr;
    uint16_t ids[kPolicyTrainers];
    std::iota(std::begin(ids), std::end(ids), uint16_t(0));
    const uint32_t* n = counts.Data();
    // Stable: equal counts keep the trainers in id order.
    std::stable_sort(std::begin(ids), std::end(ids), [n](uint16_t a, uint16_t b) { return n[a] > n[b]; });
    // A trainer with no horses is not named, so an owner whose horses are all with one trainer
    // gets that one and a blank. If trainers 9 and 5 have three horses each and the rest fewer,
    // the result is 5, then 9.
    for (int k = 0; k < 2; ++k) trainers[k] = n[ids[k]] ? ids[k] : kOwnerPolicyNoTrainer;
    return true;
}

void FormatOwnerTrainerLine(char* out, uint32_t size, uint32_t trainer)
{
    // Tested before the name and region are read, so the no-trainer value does not reach the
    // trainer tables.
    if (trainer >= kOwnerPolicyNoTrainer) {
        std::snprintf(out, size, "－－－－－－－－");
        return;
    }
    std::snprintf(out, size, "%s  %s厩舎", GetRegionName(int32_t(GetTrainerRegion(trainer))),
                  GetTrainerShortName(trainer));
}

// One of the four conditions is enough. Friendship counts only for owners who fail the first
// three, and must be above 0.
bool OwnerPolicyShown(uint32_t owner)
{
    return IsPlayerOwner(owner) || IsPlayerClubOwner(owner) || IsRivalOwnerFileSlot(owner) ||
           GetOwnerFriendship(owner) > 0;
}

OwnerPolicyPanel::OwnerPolicyPanel()
{
    // The second position is the panel's own width left of the screen edge, so there the panel is
    // fully out of view.
    CreateSliding(kOwnerPolicyPanelId, 496, 340, {112, 188}, {-496, 188});
}

void OwnerPolicyPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_PictureArchive6.DrawPicture(kPolicyBackdropPicture, 0, 0, 0, this);
    const uint32_t owner = entity;
    // An owner whose policy is not shown leaves just the backdrop, and no query is run.
    if (!OwnerPolicyShown(owner)) return;

    // The order must match kOwnerMarketNames and the deal kinds 3 and 4, since the picker works by
    // index.
    uint32_t levels[kOwnerMarketKinds] = {GetOwnerPrefFoalSale(owner), GetOwnerPrefTrainingSale(owner),
                                          GetOwnerPrefBroodmareSale(owner), GetOwnerPrefWeanlingDeals(owner),
                                          GetOwnerPrefTwoYearOldDeals(owner)};
    const OwnerMarketLines market = PickOwnerMarketLines(levels);
    // Done before the message texts are fetched below. The picker raises this flag only for
    // cautious and ordinary buyers.
    if (market.ownerSubject) g_MessageEngine.SetOwnerSubject(owner, 0);
    char text[256];
    StrCopyN(text, GetMessageText(MessageId(market.first)), sizeof text - 1);
    PolicyText(this, 104, 64, text);
    // Only a line that names a market is used as a format; the others are copied as plain text.
    if (market.market >= 0)
        FormatToBuffer(text, sizeof text, GetMessageText(MessageId(market.second)), OwnerMarketName(market.market));
    else
        StrCopyN(text, GetMessageText(MessageId(market.second)), sizeof text - 1);
    PolicyText(this, 104, 88, text);

    uint32_t trainers[2];
    OwnerPolicyTrainers(owner, trainers);
    for (int k = 0; k < 2; ++k) {
        FormatOwnerTrainerLine(text, sizeof text, trainers[k]);
        PolicyText(this, 104, 16 + 24 * k, text);
    }

    // Measured once for the appraisal mark and all three charts, because each measurement walks
    // every foal in the query.
    const OwnerYoungHorseFigures figures = MeasureOwnerYoungHorses(owner);
    g_ImageCache.DrawImage(OwnerAppraisalMarkImage(OwnerAppraisalScore(owner, figures.foalSpeed)), 96, 112, 4, this, 1);
    g_ImageCache.DrawImage(OwnerBreedingMarkImage(OwnerBreedingSum(owner)), 232, 112, 4, this, 1);
    for (int32_t chart = 0; chart < 3; ++chart) {
        int32_t lines[4][4];
        OwnerChartLines(chart, OwnerChartValues(owner, chart, figures), lines);
        for (const auto& l : lines) DrawLine(l[0], l[1], l[2], l[3], 0xFFFF, 0, kPolicyChartColour);
    }
}
