// The weekly ability ranking page.
#include "newspaper/ability_ranking.h"

#include <algorithm>
#include <cstring>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/page_text.h"
#include "framework/utility.h"
#include "newspaper/front_page.h"
#include "newspaper/newspaper_viewer.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/text_box.h"

namespace {

// Draws the newspaper's fortnightly top-ten page. DrawAbilityRankingPage turns the current week
// into a row of kAbilityTable, and that row decides the rest: which population is listed, which
// function scores it and which title heads the table. RankAbilityPopulation fills two parallel
// arrays, ids and keys, and sorts them together, so position k holds the horse or person of rank k
// + 1. The page draws the frame first, then prints the leading ids with cells that depend on the
// population. Text colour and font are shared canvas state, put back before the page returns.
constexpr int32_t kAbilityFont = 2, kAbilityText = 0x3910, kAbilityLine = 0x4973, kAbilityBar = 0x5E37;
constexpr int32_t kAbilityWhite = 0x7FFF, kAbilityDefaultText = 0x0421;
constexpr int32_t kAbilityRows = 10;
// The horse and owner limits are exclusive, so id 10000 or 238 already means none. The farm limit
// is inclusive: 97 is still a farm and 98 prints dashes.
constexpr uint32_t kAbilityHorseNone = 10000, kAbilityOwnerNone = 238, kAbilityFarmLast = 97;
// Sized for the horses, the 10000 ids below the none id and one entry for the list's end, and used
// for every population.
constexpr uint32_t kAbilityIdRoom = 10001;

// The key functions share the one signature the table's pointer needs, so a plain getter and a sum
// of getters can be ranked alike. A larger result ranks higher.
uint32_t JockeyEscape(uint32_t id) { return GetJockeyAbility0Mark(id); }
uint32_t JockeyStalk(uint32_t id) { return GetJockeyAbility1Mark(id); }
uint32_t JockeyClose(uint32_t id) { return GetJockeyAbility2Mark(id); }
// Counts how many of the two skills the jockey has, so the result is 0, 1 or 2. With so few values
// ties are common, and the sort's order among equal keys decides who makes the ten rows.
uint32_t JockeySkills(uint32_t id, uint32_t a, uint32_t b) { return uint32_t(HasJockeySkill(id, a)) + uint32_t(HasJockeySkill(id, b)); }
uint32_t JockeyBigRace(uint32_t id) { return JockeySkills(id, 4, 3); }
uint32_t JockeySurprise(uint32_t id) { return JockeySkills(id, 7, 5); }
uint32_t JockeyPower(uint32_t id) { return JockeySkills(id, 10, 6); }
// Both getters weigh the same in these sums: a horse with 3 and 5 ties with one that has 4 and 4.
uint32_t HorseTemper(uint32_t id) { return GetRaceHorseTemperament2(id) + GetRaceHorseTemperament(id); }
uint32_t HorseHealth(uint32_t id) { return GetRaceHorseHealth2(id) + GetRaceHorseHealth(id); }
uint32_t HorseFlex(uint32_t id) { return GetRaceHorseFlexibility2(id) + GetRaceHorseFlexibility(id); }
uint32_t HorseGuts(uint32_t id) { return GetRaceHorseGuts2(id) + GetRaceHorseGuts(id); }
uint32_t FoalTemper(uint32_t id) { return GetFoalTemperament2(id) + GetFoalTemperament(id); }
uint32_t FoalHealth(uint32_t id) { return GetFoalHealth2(id) + GetFoalHealth(id); }
uint32_t FoalFlex(uint32_t id) { return GetFoalFlexibility2(id) + GetFoalFlexibility(id); }
uint32_t FoalGuts(uint32_t id) { return GetFoalGuts2(id) + GetFoalGuts(id); }
uint32_t FoalRep(uint32_t id) { return GetFoalReputation(id); }
uint32_t MareTemper(uint32_t id) { return GetBroodmareTemperament2(id) + GetBroodmareTemperament(id); }
uint32_t MareHealth(uint32_t id) { return GetBroodmareHealth2(id) + GetBroodmareHealth(id); }
uint32_t MareFlex(uint32_t id) { return GetBroodmareFlexibility2(id) + GetBroodmareFlexibility(id); }
uint32_t MareGuts(uint32_t id) { return GetBroodmareGuts2(id) + GetBroodmareGuts(id); }
uint32_t TrainerEye(uint32_t id) { return GetTrainerSkill1Level(id) + GetTrainerSkill0Level(id); }
uint32_t TrainerTuning(uint32_t id) { return GetTrainerSkill3Level(id) + GetTrainerSkill2Level(id); }

// The row order is the schedule: row g is shown in week indexes 2g and 2g + 1, so moving a row
// moves its weeks. The first two rows are alike, which keeps that ranking up for weeks 0 to 3. The
// row count must stay equal to kAbilityRankings, since a row left out would leave a null key
// function at the end for RankAbilityPopulation to call.
const AbilityRankingRow kAbilityTable[kAbilityRankings] = {
    {kAbilityJockeys, JockeyEscape, "騎手「逃げランキング」"},
    {kAbilityJockeys, JockeyEscape, "騎手「逃げランキング」"},
    {kAbilityJockeys, JockeyStalk, "騎手「先行差しランキング」"},
    {kAbilityJockeys, JockeyClose, "騎手「追込ランキング」"},
    {kAbilityJockeys, JockeyBigRace, "騎手「大レースランキング」"},
    {kAbilityJockeys, JockeySurprise, "騎手「意外性ランキング」"},
    {kAbilityJockeys, JockeyPower, "騎手「パワーランキング」"},
    {kAbilityRaceHorses, HorseTemper, "競走馬「気性ランキング」"},
    {kAbilityRaceHorses, HorseHealth, "競走馬「健康ランキング」"},
    {kAbilityRaceHorses, HorseFlex, "競走馬「柔軟性ランキング」"},
    {kAbilityRaceHorses, HorseGuts, "競走馬「根性ランキング」"},
    {kAbilityTwoYearOlds, FoalTemper, "２歳馬「気性ランキング」"},
    {kAbilityTwoYearOlds, FoalHealth, "２歳馬「健康ランキング」"},
    {kAbilityTwoYearOlds, FoalFlex, "２歳馬「柔軟性ランキング」"},
    {kAbilityTwoYearOlds, FoalGuts, "２歳馬「根性ランキング」"},
    {kAbilityBroodmares, MareTemper, "繁殖牝馬「気性ランキング」"},
    {kAbilityBroodmares, MareHealth, "繁殖牝馬「健康ランキング」"},
    {kAbilityBroodmares, MareFlex, "繁殖牝馬「柔軟性ランキング」"},
    {kAbilityBroodmares, MareGuts, "繁殖牝馬「根性ランキング」"},
    {kAbilityTrainers, TrainerEye, "調教師「相馬眼ランキング」"},
    {kAbilityTrainers, TrainerTuning, "調教師「調整ランキング」"},
    {kAbilityYearlings, FoalTemper, "当歳馬「気性ランキング」"},
    {kAbilityYearlings, FoalHealth, "当歳馬「健康ランキング」"},
    {kAbilityYearlings, FoalFlex, "当歳馬「柔軟性ランキング」"},
    {kAbilityYearlings, FoalGuts, "当歳馬「根性ランキング」"},
    {kAbilityYearlings, FoalRep, "当歳馬「評判ランキング」"},
};

// Fills ids and returns their count. The ids belong to the database table of the population, so
// they may only be passed to that table's getters; both young-horse populations give foal ids and
// differ only in the selector.
uint32_t ListAbilityPopulation(AbilityPopulation p, uint16_t* ids)
{
    switch (p) {
    case kAbilityJockeys: return ListJockeys(0xB0000000, ids);
    case kAbilityRaceHorses: return ListRaceHorses(0xB0000000, ids);
    case kAbilityTwoYearOlds: return ListFoals(0x82000000, ids);
    case kAbilityBroodmares: return ListBroodmares(0x80000000, ids);
    case kAbilityTrainers: return ListTrainers(0xB0000000, ids);
    // Takes kAbilityYearlings, and would also take a population added to the enum without a case
    // here.
    default: return ListFoals(0x84000000, ids);
    }
}

// Leaves the cell blank for the none id, which is how a person with fewer than two representative
// horses is shown.
void PrintAbilityHorse(Canvas* c, int32_t x, int32_t y, uint32_t horse)
{
    if (horse < kAbilityHorseNone) c->PrintTextFit(x, y, GetRaceHorseName(horse, 0), 18);
}

const char* AbilityOwnerName(uint32_t owner)
{
    return HasOwnerCompanyName(owner) ? GetOwnerCompanyName(owner) : GetOwnerFullName(owner);
}

// Heading texts and column lines of each kind.
const char* const kAbilityPersonHeads[2][4] = {{"順位", "騎手", "通算勝利", "主な騎乗馬"}, {"順位", "調教師", "本年勝利", "主な管理馬"}};
// Inner column bounds, one fewer than the columns, in coordinates 136 to the right of the canvas:
// 196 is drawn at x 60. The cell positions in DrawAbilityRankingPage are written out separately
// and must move with them.
const int32_t kAbilityPersonLines[3] = {196, 312, 364};
// On the canvas these fall at 60, 176, 232 and 348, and the cells start four pixels further right,
// at 64, 180, 236 and 352.
const int32_t kAbilityHorseLines[4] = {196, 312, 368, 484};
// Row 0 is for race horses, row 1 for both young-horse populations and row 2 for broodmares; the
// page picks the row by that order.
const char* const kAbilityHorseHeads[3][5] = {{"順位", "馬名", "獲得賞金", "父馬", "所有者"},
                                       {"順位", "馬名", "評価額", "父馬", "所有者"},
                                       {"順位", "馬名", "評価額", "父馬", "繋養牧場"}};

}  // namespace

// Week 51 gives 25, the last row; a week index of 52 or more is held there too.
uint32_t GetAbilityRankingIndex(uint32_t weekIndex) { return std::min<uint32_t>(weekIndex / 2, kAbilityRankings - 1); }

const AbilityRankingRow& GetAbilityRanking(uint32_t g) { return kAbilityTable[std::min<uint32_t>(g, kAbilityRankings - 1)]; }

// Returns the size of the whole population, not ten, so a caller showing a fixed number of rows
// must check against it. Both arrays need room for the full list, as everything is scored before
// the sort.
uint32_t RankAbilityPopulation(uint32_t g, uint16_t* ids, uint32_t* keys)
{
    const AbilityRankingRow& row = GetAbilityRanking(g);
    const uint32_t n = ListAbilityPopulation(row.population, ids);
    for (uint32_t i = 0; i < n; ++i) keys[i] = row.key(ids[i]);
    // The 0 asks for the largest key first, and the ids move with their keys. There is no third
    // array to carry along, hence the null.
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys, ids, nullptr, n, 0, CompareUnsigned);
    return n;
}

// Needs one heading per column and one line fewer than columns; the bounds array limits columns to
// seven. It puts the default text colour back but leaves the small font selected, so the caller
// has to restore the font.
void DrawAbilityTableFrame(Canvas* c, int32_t y, int32_t rows, int32_t columns, const char* title,
                           const char* const* headings, const int32_t* lines)
{
    c->FillRect(28, y, 432, 40, 0, 0, kAbilityBar);
    c->SetTextColour(4, kAbilityWhite, kAbilityWhite);
    // Centres by byte length at 8 pixels a byte: a title of 22 bytes is 176 wide and starts at 32
    // + (424 - 176) / 2 = 156.
    c->PrintText(32 + (424 - 8 * int32_t(std::strlen(title))) / 2, y + 4, title, 0xFFFF);
    SelectFont(kAbilityFont);
    // 164 and 596 are the table's outer edges in the shifted coordinates, x 28 and 460 on the
    // canvas.
    int32_t bounds[8] = {164};
    for (int32_t i = 1; i < columns; ++i) bounds[i] = lines[i - 1];
    bounds[columns] = 596;
    for (int32_t i = 0; i < columns; ++i) {
        const int32_t len = int32_t(std::strlen(headings[i]));
        // The small font takes 6 pixels a byte. A four-byte heading between 164 and 196 starts at
        // 164 + (32 - 24) / 2 - 136 = 32.
        c->PrintText(bounds[i] + (bounds[i + 1] - bounds[i] - 6 * len) / 2 - 136, y + 24, headings[i], 0xFFFF);
    }
    c->FillRect(28, y, 432, 20 * rows + 40, 1, 0, kAbilityLine);
    for (int32_t i = 0; i + 1 < columns; ++i)
        c->DrawLine(lines[i] - 136, y + 40, lines[i] - 136, y + 20 * rows + 39, 0xFFFF, 0, kAbilityLine);
    c->SetTextColour(4, kAbilityDefaultText, kAbilityDefaultText);
}

// Returns a fixed height, because the frame has ten rows whatever the population's size.
int32_t NewspaperViewer::DrawAbilityRankingPage()
{
    Canvas* c = PageCanvas();
    const int32_t y = 4;
    const uint32_t week = GetCurrentWeekIndex();
    const uint32_t g = GetAbilityRankingIndex(week);
    const AbilityRankingRow& row = GetAbilityRanking(g);
    g_ImageCache.DrawImage(287, 8, y, 4, c, 0);
    c->SetTextColour(4, kAbilityText, kAbilityText);
    // The number is set before the message is fetched, and counts weeks from 1 where the index
    // counts from 0.
    g_MessageEngine.SetNumber(week + 1, 0);
    c->PrintText(16, y + 32, GetMessageText(msg::kAbilityRankingHeading), 0xFFFF);
    SelectFont(kAbilityFont);
    auto* box = new TextBox;
    box->Attach(g_MainWindowHandle, c->ownerWindow, Rect(16, y + 56, 624, 60));
    box->SetColours(kAbilityText, 0);
    box->PrintWithLineStep(GetMessageText(msg::kAbilityRankingIntro), 0, 16);
    RestoreDefaultFont();
    c->SetTextColour(4, kAbilityDefaultText, kAbilityDefaultText);
    c->FillRect(8, y + 27, 472, 85, 1, 0, kAbilityLine);

    const int32_t ty = y + 120;
    // If the pool cannot supply either array, n stays 0 and the page shows the empty frame; the
    // row loop then never reads ids.
    WorkPoolArray<uint16_t> ids(kAbilityIdRoom);
    WorkPoolArray<uint32_t> keys(kAbilityIdRoom);
    uint32_t n = 0;
    if (ids.Data() && keys.Data()) n = RankAbilityPopulation(g, ids.Data(), keys.Data());
    const bool jockeys = row.population == kAbilityJockeys, trainers = row.population == kAbilityTrainers;
    // Indexed by jockey or trainer id, not by rank, so the array covers the whole id space. It
    // stays null for horses and when the memory is not available, and the two horse cells are then
    // skipped.
    uint16_t (*reps)[2] = nullptr;
    WorkPoolArray<uint16_t[2]> repMem(jockeys ? 400 : 222);
    if (jockeys || trainers) {
        reps = repMem.Data();
        if (reps) {
            if (jockeys) FindJockeyRepresentatives(reps);
            else FindTrainerRepresentatives(reps);
        }
    }
    if (jockeys || trainers) DrawAbilityTableFrame(c, ty, kAbilityRows, 4, row.title, kAbilityPersonHeads[trainers ? 1 : 0], kAbilityPersonLines);
    else DrawAbilityTableFrame(c, ty, kAbilityRows, 5, row.title,
                               kAbilityHorseHeads[row.population == kAbilityRaceHorses ? 0 : row.population == kAbilityBroodmares ? 2 : 1],
                               kAbilityHorseLines);
    SelectFont(kAbilityFont);
    c->SetTextColour(4, kAbilityText, kAbilityText);
    for (int32_t k = 0; k < kAbilityRows; ++k) {
        const int32_t ry = ty + 44 + 20 * k;
        c->DrawLine(28, ry - 4, 459, ry - 4, 0xFFFF, 0, kAbilityLine);
        // Rows past a smaller population stay empty.
        if (uint32_t(k) >= n) continue;
        const uint32_t id = ids.Data()[k];
        PrintPageText(c, 32, ry, "%y位", k + 1);
        switch (row.population) {
        case kAbilityJockeys:
        case kAbilityTrainers:
            c->PrintTextFit(64, ry, jockeys ? GetJockeyFullName(id) : GetTrainerFullName(id), 18);
            // Finish index 0 is first place, so the trainer's count is of wins.
            PrintPageText(c, 184, ry, "%4d勝", jockeys ? GetJockeyCareerWins(id) : GetTrainerFinishCount(id, 0));
            if (reps) {
                PrintAbilityHorse(c, 232, ry, reps[id][0]);
                PrintAbilityHorse(c, 348, ry, reps[id][1]);
            }
            break;
        case kAbilityRaceHorses:
            c->PrintTextFit(64, ry, GetRaceHorseName(id, 0), 18);
            PrintPageText(c, 180, ry, "%6d万", GetRaceHorseYearEarnings(id));
            c->PrintTextFit(236, ry, GetRaceHorseSireName(id), 18);
            c->PrintText(352, ry, AbilityOwnerName(GetRaceHorseOwner(id)), 0xFFFF);
            break;
        case kAbilityBroodmares: {
            c->PrintTextFit(64, ry, GetBroodmareName(id), 18);
            PrintPageText(c, 180, ry, "%6d万", GetBroodmarePriceValue(id));
            c->PrintTextFit(236, ry, GetBroodmareSireName(id), 18);
            const uint32_t farm = GetBroodmareFarm(id);
            c->PrintText(352, ry, farm > kAbilityFarmLast ? "－－－" : GetFarmNameWithAbbrevSuffix(farm), 0xFFFF);
            break;
        }
        // Both young-horse populations land here, as both are foal ids. A foal without an owner
        // leaves the last cell blank, while a broodmare without a farm prints dashes.
        default: {
            c->PrintTextFit(64, ry, GetFoalDisplayName(id), 18);
            PrintPageText(c, 180, ry, "%6d万", GetFoalValue(id));
            c->PrintTextFit(236, ry, GetStallionName(GetFoalSire(id)), 18);
            const uint32_t owner = GetFoalOwner(id);
            if (owner < kAbilityOwnerNone) c->PrintText(352, ry, AbilityOwnerName(owner), 0xFFFF);
            break;
        }
        }
    }
    c->SetTextColour(4, kAbilityDefaultText, kAbilityDefaultText);
    RestoreDefaultFont();
    // The box's pixels stay on the page; the box itself goes with the drawing.
    DestroyTextBox(box);
    return kAbilityPageHeight;
}
