/*
 * Carries out the once-a-month part of the game: the calendar's fixed operations, horse growth,
 * the player's accounts, the test for an empty purse and the month's events, in the order set by
 * RunMonthlyTurn. The accounts gather in g_Report, which MonthlyBalance resets, fills and settles
 * in one payment; the report screen and the secretary's comment then read it from there. Sums that
 * built up during the month are taken into it before ClearMonthlyAccumulators wipes them. Money at
 * 0 leads either to a single rescue in the early years or to the play data screen and a quit
 * request, which also keeps the month's events from running.
 */
#include "game/monthly_turn.h"

#include <cstring>

#include "breeding/conception.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "game/horse_development.h"
#include "game/title_flow.h"
#include "screens/info/command_icons.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

namespace {

// Stays filled after the balance until the next one resets it, so the report screen can be drawn
// again without counting anew.
MonthlyReport g_Report;

// Money is counted in units of 万, as the report's formats show.
constexpr uint32_t kStableFee = 50, kFarmUpkeepEach = 25, kTourismUnit = 250;
constexpr uint32_t kPlaceStable = 0, kPlacePasture = 1;
// Places count from 0, so places 0 to 4 earn prize money; the share is a percentage of the race's
// prize.
constexpr uint32_t kPrizedPlaces = 5, kPrizeShare = 80;
constexpr uint32_t kRescueMoney = 30000, kRescueYears = 5;
constexpr int32_t kRescueGroup = 10, kRescueEvent = 17;
constexpr int32_t kMonthlyEventGroup = 0;
constexpr int kBankruptcyMusic = 8, kRescueSound = 28, kRescueMoneySound = 29;

// Items are raised through here so that a sum stops at kMonthlyReportMax instead of running past
// it.
void AddItem(uint32_t item, uint32_t n) { g_Report.items[item] = AddClamp(g_Report.items[item], n, kMonthlyReportMax); }

// The starts of the horse in the current month: the history from its last race back while the
// races are of its present age and of this month.
void CountMonthStarts(uint32_t horse)
{
    // The age test is what tells this year's race from one in the same month a year earlier: for a
    // horse now of age 4, a race run at 3 ends the walk even though its month matches.
    const uint32_t month = GetCurrentMonth(), age = GetRaceHorseAge(horse);
    uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    bool first = true;
    // The guard bounds the walk at 52 races, so a chain of results that leads back into itself
    // cannot hang the turn.
    for (uint32_t guard = 0; guard < 52 && IsRaceCodeValidWithAge(code) && GetRaceCodeAge(code) == age; ++guard) {
        uint16_t race = 0;
        uint32_t raceMonth = 0, weekOfMonth = 0;
        GetRaceCodeIndexMonthWeek(code, &race, &raceMonth, &weekOfMonth);
        if (raceMonth != month) break;
        // A horse counts once among the horses run, however many starts it made in the month.
        if (first) AddItem(kReportHorsesRun, 1);
        first = false;
        AddItem(kReportStarts, 1);
        AddItem(kReportEntryFees, GetEntryFee(race));
        const uint32_t place = FindResultPlace(code, horse, 0);
        // A prize of 1000 for the place enters the report as 800.
        if (place < kPrizedPlaces) AddItem(kReportPrizes, Percent(GetRacePrize(race, place), kPrizeShare));
        AddItem(place == 0 ? kReportWins : place == 1 ? kReportSeconds : place == 2 ? kReportThirds : kReportOthers, 1);
        // A horse not found in the result still has its start and fee counted, under the others,
        // but there is no place from which to read its previous race, so the walk ends.
        if (place >= kResultPlaces) break;
        code = uint16_t(GetResultPrevRace(code, place, 0));
    }
}

// Items 6..11 into 12 and 13..22 into 23, each step clamped.
void Totals()
{
    // Both loops rely on the order of the item constants: a new income or expense item must lie
    // inside its range to reach the total. Call it once per report, after the last item is in,
    // because a second call would add everything again.
    for (uint32_t i = kReportPrizes; i <= kReportStudFeesReceived; ++i) AddItem(kReportIncome, g_Report.items[i]);
    for (uint32_t i = kReportFacilityUpkeep; i <= kReportTravelCosts; ++i) AddItem(kReportExpenses, g_Report.items[i]);
}

}  // namespace

void ClearMonthlyAccumulators()
{
    ClearMonthlyTravelCost();
    ClearMonthlyYoungHorseSales();
    ClearMonthlyMareSales();
    ClearMonthlyStallionSales();
    ClearMonthlyYoungHorsePurchases();
    ClearMonthlyMarePurchases();
    ClearMonthlyStallionPurchases();
    ClearMonthlyBuildingCost();
    ClearMonthlyStudFeeIncome();
    ClearMonthlyStudFeeCost();
    ClearMonthlyOtherIncome();
}

namespace {

// ---- The report screen ------------------------------------------------------------------------

constexpr uint16_t kBalanceScreenId = 0x700;
constexpr int32_t kFormImage = 1820, kFormX = 140, kFormY = 80;
constexpr int32_t kMonthTitleImage = 5712, kMonthTitleX = 252, kMonthTitleY = 96;
constexpr int32_t kValueColour = 1057;

// x and width describe the box in which the value is centred, not the start of the text. The
// format must take exactly one integer.
struct ReportCell {
    int32_t y, x, width;
    uint32_t item;
    const char* format;
};
constexpr ReportCell kReportCells[] = {
    {198, 160, 80, kReportHorsesRun, "%d頭"},
    {198, 240, 80, kReportStarts, "%d回"},
    {198, 320, 80, kReportWins, "%d回"},
    {198, 400, 80, kReportSeconds, "%d回"},
    {198, 480, 80, kReportThirds, "%d回"},
    {198, 560, 80, kReportOthers, "%d回"},
    {286, 160, 80, kReportPrizes, "%d万"},
    {286, 240, 80, kReportYoungHorseSales, "%d万"},
    {286, 320, 80, kReportMareSales, "%d万"},
    {286, 400, 80, kReportStallionSales, "%d万"},
    {286, 480, 80, kReportTourism, "%d万"},
    {286, 560, 80, kReportStudFeesReceived, "%d万"},
    {374, 160, 80, kReportFacilityUpkeep, "%d万"},
    {374, 240, 80, kReportYoungHorsePurchases, "%d万"},
    {374, 320, 80, kReportMarePurchases, "%d万"},
    {374, 400, 80, kReportStallionPurchases, "%d万"},
    {374, 480, 80, kReportFarmUpkeep, "%d万"},
    {374, 560, 80, kReportStableFees, "%d万"},
    {426, 160, 80, kReportStudFeesPaid, "%d万"},
    {426, 240, 80, kReportEntryFees, "%d万"},
    {426, 320, 80, kReportBuildingCosts, "%d万"},
    {426, 400, 80, kReportTravelCosts, "%d万"},
    {476, 204, 100, kReportIncome, "%d万"},
    {476, 368, 100, kReportExpenses, "%d万"},
};
// The balance is no item of the report but is worked out while drawing, so its place is kept apart
// from the table.
constexpr int32_t kBalanceX = 532, kBalanceWidth = 100, kTotalsY = 476;

class MonthlyBalanceScreen : public ClosableScreen {
public:
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(kFormImage, kFormX, kFormY, 4, this, 1);
        // The title images follow one another by month, counted from 0: month 0 takes image 5712,
        // month 11 image 5723.
        g_ImageCache.DrawImage(kMonthTitleImage + int32_t(GetCurrentMonth()), kMonthTitleX, kMonthTitleY, 4, this, 1);
        SetTextColour(4, kValueColour, 0);
        for (const ReportCell& c : kReportCells) DrawCentredValue(c.x, c.y, c.width, c.format, int32_t(g_Report.items[c.item]));
        // Signed, because a loss must show as a negative number: income 300 against expenses 450
        // gives -150.
        const int32_t balance = int32_t(g_Report.items[kReportIncome]) - int32_t(g_Report.items[kReportExpenses]);
        DrawCentredValue(kBalanceX, kTotalsY, kBalanceWidth, "%d万", balance);
    }

private:
    void DrawCentredValue(int32_t x, int32_t y, int32_t width, const char* format, int32_t value)
    {
        char text[32];
        const int32_t n = int32_t(FormatToBuffer(text, format, value));
        // The text is taken as 8 pixels wide per byte, so five bytes fill 40 pixels and leave 20
        // on either side in a box of 80.
        PrintText(x + (width - 8 * n) / 2, y, text, sizeof text);
    }
};

void SayBalanceComment()
{
    const PersonId secretary = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    // The form's travel line has no word of what travelled: the comment says it.
    g_MessageEngine.SetNumber(g_Report.items[kReportTravelCosts], 0);
    g_MessageWindow.SayAs(secretary, GetMessageText(msg::kBalanceComment), 1, 1);
    const uint32_t money = GetMoney();
    // The warning is for a purse of 1 to 999 after a month of loss. At 0 it stays silent, since
    // CheckBankruptcy has its own scene for that.
    if (money > 0 && money < 1000 && g_Report.items[kReportIncome] < g_Report.items[kReportExpenses])
        g_MessageWindow.SayAs(secretary, GetMessageText(msg::kBalanceWarning), 1, 1);
    g_MessageWindow.Close();
}

// ---- The play data --------------------------------------------------------------------------------

constexpr uint16_t kPlayDataId = 0x701;
constexpr int32_t kPlayDataY = 260, kPlayDataHeight = 80;
// Pages run from 0 to 8; page number 9 stands for the blank strip shown before the screen ends.
constexpr uint32_t kPlayDataPages = 9, kPageMs = 2000;
constexpr int32_t kPlayDataFont = 4, kPlayDataColour = 0x7FFF, kPlayDataOutline = 1057;
// What each page takes off every colour channel of the windows below: the screen fades as the
// record goes by.
constexpr int32_t kPlayDataDarken = 3;

// The header and value of a page of the player's record.
void PlayDataPage(uint32_t page, char (&header)[64], char (&value)[128])
{
    // Both start empty because an empty header tells Draw to show the value alone as a single
    // line.
    header[0] = value[0] = 0;
    switch (page) {
    case 0: std::strcpy(value, "【プレイデータ】"); break;
    case 1:
        std::strcpy(header, "【登録名】");
        std::strcpy(value, GetOwnerFullName(kPlayerOwner));
        break;
    case 2: {
        std::strcpy(header, "【冠名】");
        const uint32_t n = CountOwnerCrownNames(kPlayerOwner);
        // With only one name it may sit in either slot, so the first slot is used if it has text
        // and the second otherwise.
        if (n == 0) std::strcpy(value, "【なし】");
        else if (n >= 2) FormatToBuffer(value, "%s　%s", GetOwnerCrownName1Text(kPlayerOwner), GetOwnerCrownName2Text(kPlayerOwner));
        else std::strcpy(value, *GetOwnerCrownName1Text(kPlayerOwner) ? GetOwnerCrownName1Text(kPlayerOwner) : GetOwnerCrownName2Text(kPlayerOwner));
        break;
    }
    case 3:
        std::strcpy(header, "【所有牧場】");
        std::strcpy(value, GetFarmNameWithSuffix(kPlayerFarm));
        break;
    case 4:
        std::strcpy(header, "【所有クラブ】");
        std::strcpy(value, IsOwnerSlotUsed(kPlayerClubOwner) ? GetOwnerCompanyName(kPlayerClubOwner) : "【なし】");
        break;
    case 5:
        std::strcpy(header, "【プレイ年数】");
        // The game year counts from 0, so the first year of play shows as 1.
        FormatToBuffer(value, "%w年", GetGameYearMod10000() + 1);
        break;
    case 6:
        std::strcpy(header, "【通算勝利数】");
        FormatToBuffer(value, "%w勝", GetPlayerFinishCount(0));
        break;
    case 7:
        std::strcpy(header, "【ＧⅠ勝利数】");
        FormatToBuffer(value, "%w勝", GetOwnerG1Wins(kPlayerOwner));
        break;
    default:
        std::strcpy(header, "【海外ＧⅠ勝利数】");
        FormatToBuffer(value, "%w勝", GetOwnerOverseasG1Wins(kPlayerOwner));
        break;
    }
}

// A strip across the screen that turns its own pages by the clock and ends its modal loop itself.
// Nine page turns and one last wait of just over two seconds each make about 20 seconds in all.
class PlayDataScreen : public Window {
public:
    uint32_t page = 0;

    void Open()
    {
        Create(g_MainWindowHandle, kPlayDataId, 0x8000, 0, kPlayDataY, 800, kPlayDataHeight, 0);
        Window::Show();
        // The first page darkens too: with the nine page turns that makes ten steps of 3, or 30 in
        // all per channel.
        DarkenBelow();
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        // After the last page the strip stays black for one more interval.
        if (page >= kPlayDataPages) return;
        char header[64], value[128];
        PlayDataPage(page, header, value);
        SelectFont(kPlayDataFont);
        if (!*header) {
            DrawLine(24, value);
        } else {
            DrawLine(0, header);
            DrawLine(44, value);
        }
        RestoreDefaultFont();
    }
    void OnTick(Event& e) override
    {
        // The first tick only sets the starting time. Measured from 0 instead, the first page
        // could be turned at once, before anyone had read it.
        if (!started_) {
            started_ = true;
            since_ = e.time;
            return;
        }
        if (e.time - since_ <= kPageMs) return;
        since_ = e.time;
        // Tested before the page is raised, so that the blank strip also gets its full time before
        // the loop is told to end.
        if (page >= kPlayDataPages) {
            g_ModalResult = 1;
            return;
        }
        ++page;
        DarkenBelow();
        Draw();
    }

private:
    void DarkenBelow()
    {
        // Follows the chain of spots beneath this one; those that are not windows yield null and
        // are passed over.
        for (HotSpot* below = link2; below; below = below->link2)
            if (Window* w = below->AsWindow()) w->DarkenTree(kPlayDataDarken);
    }
    void DrawLine(int32_t y, const char* text)
    {
        // This font is taken as 16 pixels per byte on a width of 800: 20 bytes fill 320 pixels and
        // start at 240, and 50 bytes fill the whole line.
        DrawOutlinedText(this, (800 - 16 * int32_t(std::strlen(text))) / 2, y, text, kPlayDataColour, kPlayDataOutline);
    }

    bool started_ = false;
    uint32_t since_ = 0;
};

// ---- Guest licences ----------------------------------------------------------------------------------

constexpr uint32_t kShortJockeys = 1u << 30, kGuestLicensedJockeys = 1u << 20;
constexpr uint32_t kNoFace = 1023, kWithheldFace = 343;

// The score for a pick-the-best query: a random 1 to 100 makes the pick a draw among the
// candidates. The added 1 keeps a draw of 0 apart from the 0 given to the two excluded faces.
uint32_t ScoreGuestCandidate(uint32_t jockey)
{
    const uint32_t face = GetJockeyFaceId(jockey);
    if (face == kNoFace || face == kWithheldFace) return 0;
    return RandomBelow(100) + 1u;
}

uint32_t IsLicensedGuest(uint32_t jockey) { return IsJockeyGuestLicensed(jockey); }

void AnnounceJockey(uint32_t jockey, MessageId message)
{
    // Only the announcement is dropped during auto advance; the callers have already changed the
    // licence.
    if (IsAutoAdvanceActive()) return;
    g_MessageEngine.SetJockeySubject(jockey, 0);
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(message), g_MainWindowHandle);
}

// Months count from 0, so case 4 is May. PlaceDebutHorses gets the month less one, from 0 in month
// 1 to 9 in month 10, and is not called in months 0 and 11. The European guest season opens in
// month 9 and closes in month 0, the American one in month 10 and month 1.
void RunMonthOperations(uint32_t month)
{
    switch (month) {
    case 0: EndGuestJockeyLicence(kGuestRegionsEurope); break;
    case 1:
        EndGuestJockeyLicence(kGuestRegionAmerica);
        PlaceDebutHorses(0);
        break;
    case 4:
        RunConceptionMonth(kConceptionMay);
        PlaceDebutHorses(3);
        break;
    case 5:
        EnterForeignJuveniles();
        RunConceptionMonth(kConceptionJune);
        PlaceDebutHorses(4);
        break;
    case 9:
        GrantGuestJockeyLicence(kGuestRegionsEurope);
        PlaceDebutHorses(8);
        break;
    case 10:
        GrantGuestJockeyLicence(kGuestRegionAmerica);
        PlaceDebutHorses(9);
        break;
    case 11: break;
    // Month 0 must keep its own case, since month - 1 would wrap around here.
    default: PlaceDebutHorses(month - 1); break;
    }
}

}  // namespace

const MonthlyReport& GetMonthlyReport() { return g_Report; }

// The class decides first, and the age condition only matters for classes 9 and 10: a class 9 race
// costs 5 under condition 0 and 10 under any other. Classes not listed cost 1.
uint32_t GetEntryFee(uint32_t race)
{
    const uint32_t age = GetRaceAgeCondition(race);
    switch (GetRaceClass(race)) {
    case 3:
    case 5:
    case 7: return 3;
    case 8: return 5;
    case 9: return age != 0 ? 10 : 5;
    case 10:
        if (age == 0) return 10;
        // The comparison binds before the choice: either of the two races costs 30, the others of
        // this class and condition 40.
        if (age == 1) return race == 975 || race == 725 ? 30 : 40;
        return 30;
    default: return 1;
    }
}

uint32_t GetFacilityUpkeep()
{
    const uint32_t f = kPlayerFarm;
    // The scale counts from 0, so the smallest farm still pays 120; at scale 2, s is 3 and the sum
    // is 900 + 180 = 1080.
    const uint32_t s = GetFarmScale(f) + 1;
    uint32_t upkeep = AddClamp(s * s * 100, s * s * 20, kMonthlyReportMax);
    // Costs grow with the square of the level, and level 0 costs nothing: level 3 adds 450 here
    // and 900 in the dearer group below.
    for (uint32_t level : {GetFarmSlopeLevel(f), GetFarmTrackLevel(f), GetFarmNurseryLevel(f), GetFarmRestBarnLevel(f)})
        upkeep = AddClamp(upkeep, level * level * 50, kMonthlyReportMax);
    for (uint32_t level : {GetFarmTourismLevel(f), GetFarmVetLevel(f), GetFarmSpaLevel(f), GetFarmStallionBarnLevel(f)})
        upkeep = AddClamp(upkeep, level * level * 100, kMonthlyReportMax);
    return upkeep;
}

void MonthlyBalance()
{
    g_Report = MonthlyReport{};
    uint32_t breedingChampions = 0, pastureChampions = 0, pastureGraded = 0;

    // One buffer serves the four queries in turn; each overwrites the last, so a list must be used
    // up before the next query.
    uint16_t list[kRaceHorseNone + 1];
    // Retired horses are included because one that ran this month and then retired still has
    // starts, fees and prizes to count. The fees for its keep are skipped below.
    uint32_t n = QueryManagedHorses(kQueryRetiredToo, nullptr, list);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = list[i];
        if (!IsRaceHorseRetired(h)) {
            const uint32_t place = GetRaceHorsePlace(h);
            if (place == kPlaceStable) AddItem(kReportStableFees, kStableFee);
            if (place == kPlacePasture) {
                AddItem(kReportFarmUpkeep, kFarmUpkeepEach);
                // A horse that won both kinds counts once, in the higher group.
                if (IsRaceHorseG1Winner(h)) ++pastureChampions;
                else if (IsRaceHorseGradedWinner(h)) ++pastureGraded;
            }
        }
        CountMonthStarts(h);
    }

    n = QueryBroodmaresAtFarm(kPlayerFarm, nullptr, list);
    for (uint32_t i = 0; i < n; ++i) {
        AddItem(kReportFarmUpkeep, kFarmUpkeepEach);
        if (GetBroodmareG1Wins(list[i]) > 0) ++breedingChampions;
    }
    n = QueryStallionsAtFarm(kPlayerFarm, nullptr, list);
    for (uint32_t i = 0; i < n; ++i) {
        AddItem(kReportFarmUpkeep, kFarmUpkeepEach);
        if (GetStallionG1Wins(list[i]) > 0) ++breedingChampions;
    }
    n = QueryFoalsOfOwner(0, kPlayerOwner, nullptr, list);
    // Only the number of foals matters here; the list itself is not read.
    AddItem(kReportFarmUpkeep, kFarmUpkeepEach * n);

    AddItem(kReportYoungHorseSales, GetMonthlyYoungHorseSales());
    AddItem(kReportMareSales, GetMonthlyMareSales());
    AddItem(kReportStallionSales, GetMonthlyStallionSales());
    AddItem(kReportStudFeesReceived, GetMonthlyStudFeeIncome());
    AddItem(kReportYoungHorsePurchases, GetMonthlyYoungHorsePurchases());
    AddItem(kReportMarePurchases, GetMonthlyMarePurchases());
    AddItem(kReportStallionPurchases, GetMonthlyStallionPurchases());
    AddItem(kReportStudFeesPaid, GetMonthlyStudFeeCost());
    AddItem(kReportBuildingCosts, GetMonthlyBuildingCost());
    AddItem(kReportTravelCosts, GetMonthlyTravelCost());
    // At tourism level 2, one champion at stud, one G1 winner and one graded winner at pasture
    // give 2 * (1 + 3 + 2) * 250 = 3000.
    AddItem(kReportTourism,
            GetFarmTourismLevel(kPlayerFarm) * (breedingChampions + 3 * pastureChampions + 2 * pastureGraded) * kTourismUnit);
    AddItem(kReportFacilityUpkeep, GetFacilityUpkeep());
    // Other income has no cell of its own on the form and is shown with the prizes.
    AddItem(kReportPrizes, GetMonthlyOtherIncome());
    Totals();

    // Only these are paid now: everything else was paid when it happened.
    const uint32_t income = g_Report.items[kReportTourism];
    uint32_t expense = 0;
    for (uint32_t item : {kReportFacilityUpkeep, kReportFarmUpkeep, kReportStableFees, kReportEntryFees, kReportTravelCosts})
        expense = AddClamp(expense, g_Report.items[item], kMonthlyReportMax);
    // Just the difference is booked: 500 earned against 800 due takes 300, and equal sums move
    // nothing. The larger side is tested first because both are unsigned.
    if (expense < income) AddMoney(income - expense);
    if (expense > income) SubMoney(expense - income);
    g_HomeScreen.RedrawMoneyBar();

    // Must follow the reads above, or the month's sums would be lost. The screen is not affected,
    // as it draws from g_Report.
    ClearMonthlyAccumulators();
    // Switching the report off, or auto advance, hides only the screen; the accounts are settled
    // either way.
    if (!IsAutoAdvanceActive() && IsMonthlyReportOn()) RunMonthlyBalanceScreen();
}

void RunMonthlyBalanceScreen()
{
    MonthlyBalanceScreen screen;
    screen.Open(kBalanceScreenId);
    // Spoken while the form is already open; the modal loop then holds it until it is closed.
    SayBalanceComment();
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

void RunPlayDataScreen()
{
    PlayDataScreen screen;
    screen.Open();
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

void CheckBankruptcy()
{
    if (GetMoney() != 0) return;
    // Auto advance ends first, because the scene that follows is played to the player.
    if (IsAutoAdvanceActive()) CancelAutoAdvance();
    g_AudioSystem.ChangeBgm(kBankruptcyMusic, 1, 0);
    const PersonId secretary = GetSelectedSpecialPersonId(), manager = GetPlayerFarmManagerPersonId();
    const auto say = [](PersonId who, MessageId message) { g_MessageWindow.SayAs(who, GetMessageText(message), 1, 1); };
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    say(secretary, msg::kBankruptSecretary);
    say(manager, msg::kBankruptManager);
    // Years 0 to 4 qualify, and only if the event is not yet marked done. A second empty purse
    // therefore ends the game even within those years.
    if (GetGameYearMod10000() < kRescueYears && !g_EventManager.IsEventDone(kRescueGroup, kRescueEvent)) {
        PlaySoundEffect(kRescueSound, 1);
        say(secretary, msg::kRescueSecretary);
        say(kUnclePerson, msg::kRescueUncle1);
        say(secretary, msg::kRescueSecretary2);
        say(kUnclePerson, msg::kRescueUncle2);
        say(kUnclePerson, msg::kRescueUncle3);
        say(secretary, msg::kRescueSecretary3);
        say(kUnclePerson, msg::kRescueUncle4);
        PlaySoundEffect(kRescueMoneySound, 0);
        AddMoney(kRescueMoney);
        g_HomeScreen.RedrawMoneyBar();
        say(secretary, msg::kRescueSecretary4);
        say(manager, msg::kRescueManager);
        g_MessageWindow.Close();
        g_AudioSystem.StopBgm(0);
        g_EventManager.SetEventDone(kRescueGroup, kRescueEvent, 1);
        // No quit is requested on this path, so RunMonthlyTurn goes on to the month's events.
        return;
    }
    say(secretary, msg::kBankruptEndSecretary);
    say(manager, msg::kBankruptEndManager);
    g_MessageWindow.Close();
    CloseHomeScreenToBackdrop(1, 0);
    RunPlayDataScreen();
    // This only raises a request: RunMonthlyTurn still finishes, but sees it and skips the events.
    SetQuitRequested(1);
}

void GrantGuestJockeyLicence(uint32_t regions)
{
    // Half of the seasons bring no guest from these regions.
    if (RandomChance(50)) return;
    // No list is asked for: the query leaves its highest scorer in g_QueryBest, which means
    // something only when the count is not 0.
    const uint32_t count = QueryJockeys(kShortJockeys | regions | kQueryPickBest, ScoreGuestCandidate, nullptr);
    const uint32_t jockey = g_QueryBest[kQueryJockeys];
    if (count == 0 || jockey >= kJockeyNone) return;
    SetJockeyGuestLicensed(jockey, 1);
    // Ids 300 to 329 are the American jockeys, who have a message of their own.
    AnnounceJockey(jockey, jockey >= 300 && jockey <= 329 ? msg::kGuestLicenceGrantedAmerica : msg::kGuestLicenceGranted);
}

void EndGuestJockeyLicence(uint32_t regions)
{
    uint16_t list[kJockeyNone + 1];
    // A season that granted no licence finds nobody here and ends without a message.
    if (QueryJockeys(kGuestLicensedJockeys | regions, IsLicensedGuest, list) == 0) return;
    // Ends one licence per call, the counterpart of the single one that a grant gives.
    SetJockeyGuestLicensed(list[0], 0);
    AnnounceJockey(list[0], msg::kGuestLicenceEnded);
}

namespace {
void (*g_MonthEndHook)() = nullptr;
}

// Holds one hook at a time: a new one replaces the old, and null switches it off.
void SetMonthEndHook(void (*hook)()) { g_MonthEndHook = hook; }

// The order matters: the balance settles the month's money first, the hook then sees the settled
// sum, and the bankruptcy check comes after both, so money moved by the hook counts too. The
// current month must not change before the balance, which uses it to pick out the month's races.
void RunMonthlyTurn()
{
    ShowHomeScreen(0, -1);
    RunMonthOperations(GetCurrentMonth());
    RunRaceHorseGrowth();
    RunYoungHorseGrowth();
    MonthlyBalance();
    if (g_MonthEndHook) g_MonthEndHook();
    CheckBankruptcy();
    if (!IsQuitRequested()) g_EventManager.RunEventsFrom(kMonthlyEventGroup, 0);
    CloseHomeScreenToBackdrop(0, 0);
}
