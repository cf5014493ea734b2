/*
 * Chooses and speaks the farm manager's remark on a broodmare or stallion the player asks about.
 * The choosing functions only read records and return a message id, so they can be used without a
 * window. The speaking functions set the horse as the message subject first and then pass the
 * chosen id to SayByFarmManager.
 */
#include <algorithm>

#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "year_end/stud_year.h"

namespace {

// The series won in full that make a stallion a legend.
constexpr uint32_t kLegendSeries[2] = {1309, 1310};
constexpr uint32_t kDirtSeries = 1309;

void SayByFarmManager(MessageId id)
{
    const PersonId manager = GetPlayerFarmManagerPersonId();
    // A window already on screen belongs to the caller: it is spoken into and left open. Only a
    // window opened here is closed here.
    const bool open = g_MessageWindow.IsShown();
    if (!open) g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(manager, GetMessageText(id), 1, 1);
    if (!open) g_MessageWindow.Close();
}

// Its main G1 wins all on dirt (the dirt series counts), at least one.
bool WonG1OnlyOnDirt(uint32_t s)
{
    uint32_t dirt = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t race = GetStallionBigWin(s, k);
        if (race >= kRaceCount) continue;
        if (race == kDirtSeries) {
            ++dirt;
            continue;
        }
        if (!IsRaceG1(race)) continue;
        // One G1 win off dirt settles the answer at once, while wins below G1 count neither for
        // nor against.
        if (!IsRaceDirt(race)) return false;
        ++dirt;
    }
    return dirt > 0;
}

}  // namespace

uint32_t MareConditionCommentId(uint32_t m, uint32_t level)
{
    // The manager's level shifts the weight from price and quality to the traits. With price 80,
    // quality 60, trait sum 10 and speed 62 the halves are 70 and 66: level 0 gives 70 / 1 + 66 /
    // 11 = 76, level 10 gives 70 / 11 + 66 / 1 = 72. Capping the level at 10 keeps the second
    // divisor at 1 or more.
    const uint32_t value = (std::min<uint32_t>(GetBroodmarePrice(m), 100) + GetBroodmareQuality(m)) / 2 / (level + 1) +
                           ((GetBroodmareGuts2(m) + GetBroodmareTemperament2(m) + GetBroodmareGuts(m) +
                             GetBroodmareFlexibility2(m) + GetBroodmareFlexibility(m)) * 7 + GetBroodmareSpeed(m)) /
                               2 / (11 - std::min<uint32_t>(level, 10));
    return value >= 80 ? msg::kMareWorthExcellent : value >= 70 ? msg::kMareWorthGood : value >= 60 ? msg::kMareWorthFair
           : value >= 50 ? msg::kMareWorthPlain : msg::kMareWorthPoor;
}

uint32_t MareCareerCommentId(uint32_t m)
{
    // In her first two years with the owner she is judged by her past, from then on by her best
    // foal.
    if (GetBroodmareYearsWithOwner(m) < 3) {
        if (GetBroodmareStudYears(m) > 0) return msg::kMareRecordStudElsewhere;
        const uint32_t g1 = GetBroodmareG1Wins(m);
        if (g1 >= 3) return msg::kMareRecordG1Champion;
        if (g1 >= 1) return msg::kMareRecordG1Winner;
        return GetBroodmarePriceValue(m) < 3000 ? msg::kMareRecordUnproven : msg::kMareRecordUnprovenValued;
    }
    switch (GetBroodmareBestProgenyClass(m)) {
    case 3: return msg::kMareRecordG1Foal;
    case 2: return msg::kMareRecordGradedFoal;
    case 1: return msg::kMareRecordWinningFoals;
    default: return msg::kMareRecordNoWinners;
    }
}

uint32_t StallionFameCommentId(uint32_t s)
{
    bool legend = GetStallionG1Wins(s) > 6;
    for (uint32_t k = 0; k < 4; ++k)
        legend = legend || std::find(std::begin(kLegendSeries), std::end(kLegendSeries), GetStallionBigWin(s, k)) != std::end(kLegendSeries);
    if (legend) return msg::kStallionFameLegend;
    if (GetStallionProgenyG1Wins(s) > 0 && GetStallionSpeed(s) > 59) return msg::kStallionFameG1Sire;
    const uint32_t line = GetStallionSireLine(s);
    // Tested before the share, because a share of 0 would also pass the test for a rare line.
    if (GetSireLineStallionCount(0, line) == 0) return msg::kStallionLineAbsent;
    const uint32_t share = GetSireLineShare(0, line);
    if (share <= 1) return msg::kStallionLineRare;
    if (share >= 10) return msg::kStallionLineDominant;
    return WonG1OnlyOnDirt(s) && GetStallionSurfaceAptitude(s) != 2 ? msg::kStallionDirtWinnerNoDirt : msg::kStallionFamePlain;
}

uint32_t StallionStudCommentId(uint32_t s)
{
    // With fewer than three local years at stud his own racing record decides, after that the sire
    // ranking does.
    if (GetStallionLocalStudYears(s) < 3) {
        if (GetStallionStudYears(s) > 0) return msg::kStallionStudElsewhere;
        const uint32_t g1 = GetStallionG1Wins(s);
        if (g1 >= 3) return msg::kStallionStudG1Champion;
        if (g1 >= 1) return msg::kStallionStudG1Winner;
        return GetStallionStudFee(s) < 500 ? msg::kStallionStudNewPlain : msg::kStallionStudNewValued;
    }
    const uint32_t last = GetStallionRankHistory(s, 0);
    // Ranks count from 0, so 9 is still the tenth place.
    if (last == 0) return msg::kStallionStudLeadingSire;
    if (last <= 9) return msg::kStallionStudTopTen;
    // Looks back over five years for a place among the first five, ranks 0 to 4.
    for (uint32_t k = 0; k < 5; ++k)
        if (GetStallionRankHistory(s, k) < 5) return msg::kStallionStudPastForm;
    return msg::kStallionStudQuiet;
}

void GetMareConditionComment(uint32_t m)
{
    g_MessageEngine.SetMareSubject(m, 0);
    SayByFarmManager(MareConditionCommentId(m, GetFarmManagerPedigreeLevel(GetPlayerFarmManager())));
}

void GetMareCareerComment(uint32_t m)
{
    g_MessageEngine.SetMareSubject(m, 0);
    SayByFarmManager(MareCareerCommentId(m));
}

void GetStallionFameComment(uint32_t s)
{
    g_MessageEngine.SetStallionSubject(s, 0);
    SayByFarmManager(StallionFameCommentId(s));
}

void GetStallionStudComment(uint32_t s)
{
    g_MessageEngine.SetStallionSubject(s, 0);
    SayByFarmManager(StallionStudCommentId(s));
}
