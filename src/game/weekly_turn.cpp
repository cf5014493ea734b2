/*
 * Plays one game week, from the facility update to the closing of the home screen, with
 * RunWeeklyTurn calling the steps in an order they depend on. The random sequence is seeded from
 * the date, so moving a step that draws changes the week's outcome. Class changes come before the
 * entries, which rank horses by class, and the entries come before the notices, which look into
 * the filled race slots. Yearly events hang on a week index; the notice conditions scan the horses
 * and raise flags.
 */
#include "game/weekly_turn.h"

#include <vector>

#include "breeding/annual_steps.h"
#include "breeding/sales.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/broodmares.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/auto_advance.h"
#include "game/declarations.h"
#include "game/home_screen.h"
#include "game/horse_care.h"
#include "game/invitations.h"
#include "game/next_week_checks.h"
#include "game/race_preview.h"
#include "game/special_races.h"
#include "game/travel.h"
#include "game/weather.h"
#include "game/weekly_entries.h"
#include "game/young_horse_distribution.h"
#include "management/facilities.h"

namespace {

// Period and week as they stood when the latest turn began; they keep these values until the next
// turn.
uint32_t g_TurnPeriod = 0;
uint32_t g_TurnWeek = 0;

constexpr int32_t kWeeklyEventGroup = 1;

// Race-horse query groups: the domestic ids 0..2899 and 4500..8099, and the ages.
constexpr uint32_t kDomesticGroups = 1u << 29 | 1u << 28;
constexpr uint32_t kAge3 = 1u << 19, kAge4 = 1u << 18, kAge5Up = 1u << 17;
// Young horses: the domestic farm locations, age one.
constexpr uint32_t kDomesticFarms = 1u << 31;
constexpr uint32_t kFoalAgeOne = 1u << 26;

constexpr uint32_t kNoticeFame = 1000;

// Period 3, week 1 gives index 13. Consignments are placed ahead of their sales: 38 before 39, and
// 48 before 50.
void RunEventOfTheYear(uint32_t weekIndex)
{
    switch (weekIndex) {
    case 8: SelectPointsInvitee(); break;
    case 13: RunFoalBirth(); break;
    case 17:
        AssignMatings();
        DistributeFoals();
        break;
    case 23: RunFanVoteA(); break;
    case 30: RunYoungHorseSale(); break;
    case 35: DistributeYoungHorses(); break;
    case 38: ConsignOwnerBroodmares(); break;
    case 39: RunBroodmareSale(); break;
    case 45: SelectOverseasInvitees(); break;
    case 48: ConsignTrainingSaleYearlings(); break;
    case 49: RunFanVoteB(); break;
    case 50: RunTrainingSale(); break;
    default: break;
    }
}

std::vector<uint16_t> RaceHorses(uint32_t flags)
{
    // The buffer is sized for the largest result first and then cut to the count the query
    // returns.
    std::vector<uint16_t> list(kRaceHorseNone + 1);
    list.resize(QueryRaceHorses(flags, nullptr, list.data()));
    return list;
}

// The running maximum of one scan; it holds when a horse with the final maximum is the player's,
// wherever that horse stands in the scan.
class TopScan {
public:
    // A tie goes to the player: 80 from a rival and then 80 from the player holds the top, in
    // either order, until a rival offers 81.
    void Offer(uint32_t value, bool players)
    {
        if (!any_ || value > max_) {
            any_ = true;
            max_ = value;
            players_ = players;
        } else if (value == max_ && players) {
            players_ = true;
        }
    }
    // An empty scan has no top, so the answer is false.
    bool PlayerHoldsTop() const { return any_ && players_; }

private:
    // Lets the first offer set the maximum even when its value is 0, which could not beat the
    // starting max_.
    bool any_ = false;
    bool players_ = false;
    uint32_t max_ = 0;
};

bool IsPlayersRaceHorse(uint32_t horse) { return GetRaceHorseOwner(horse) == kPlayerOwner; }

// Condition 0: the top speed of every kind of horse.
bool TopSpeedIsPlayers()
{
    // One scan covers race horses, foals, stallions and broodmares, so the player must hold the
    // top across all four. The first two are his by owner, the others by farm.
    TopScan scan;
    for (uint16_t h : RaceHorses(0)) scan.Offer(GetRaceHorseSpeed(h), IsPlayersRaceHorse(h));
    std::vector<uint16_t> list(kFoalCount + 1);
    list.resize(ListFoals(0, list.data()));
    for (uint16_t f : list) scan.Offer(GetFoalSpeed(f), GetFoalOwner(f) == kPlayerOwner);
    // The list was cut to the foals found, so it is brought back to full size before the next
    // query writes into it.
    list.assign(kStallionCount + 1, 0);
    list.resize(ListStallions(0, list.data()));
    for (uint16_t s : list) scan.Offer(GetStallionSpeed(s), GetStallionFarm(s) == kPlayerFarm);
    list.assign(kBroodmareCount + 1, 0);
    list.resize(ListBroodmares(0, list.data()));
    for (uint16_t m : list) scan.Offer(GetBroodmareSpeed(m), GetBroodmareFarm(m) == kPlayerFarm);
    return scan.PlayerHoldsTop();
}

// Condition 1: the runners of this week's G1 races that hold a horse of the player's.
bool StrongestG1RunnerIsPlayers()
{
    TopScan scan;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        const uint32_t race = GetEntrySlotRaceId(slot);
        // An id of 0xFFFF names no race and is dropped before the grade is looked up.
        if (race > 0xFFFE || !IsRaceG1(race)) continue;
        uint16_t runners[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(slot, runners, nullptr);
        if (n > kRaceEntryPlaces) continue;
        bool players = false;
        for (uint32_t k = 0; k < n; ++k) players = players || IsPlayersRaceHorse(runners[k]);
        // A race without a horse of the player's is left out whole, so a stronger runner there
        // does not count against him.
        if (!players) continue;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t h = runners[k];
            if (h >= kDetailedRaceHorseCount) continue;  // detailed horses only
            // Strength is the plain sum of six values, each weighing the same.
            scan.Offer(GetRaceHorseCondition(h) + GetRaceHorseExperienceLevel(h) + GetRaceHorseDevelopment(h) +
                           GetRaceHorseGuts(h) + GetRaceHorseFlexibility2(h) + GetRaceHorseSpeed(h),
                       IsPlayersRaceHorse(h));
        }
    }
    return scan.PlayerHoldsTop();
}

// Condition 2: a large crop of the player's own yearlings with a weak one among them.
bool HomeBredYearlingsNeedCare()
{
    std::vector<uint16_t> list(kFoalCount + 1);
    list.resize(QueryPlayerFoalsWhere(kFoalAgeOne, kPlayerFarm, nullptr, list.data()));
    uint32_t homeBred = 0;
    bool weak = false;
    for (uint16_t f : list) {
        // Yearlings bred on another farm count neither towards the crop nor as weak ones.
        if (GetFoalBreederFarm(f) != kPlayerFarm) continue;
        ++homeBred;
        const uint32_t speed = GetFoalSpeed(f);
        // One failing value is enough. By speed only 46 to 63 counts: a yearling of 64 is not
        // weak, and one of 45 is so only through another value.
        weak = weak || (speed >= 46 && speed <= 63) || GetFoalFlexibility2(f) <= 1 || GetFoalGuts(f) <= 1 ||
               GetFoalHealth2(f) <= 1;
    }
    // The crop must number at least 15.
    return homeBred > 14 && weak;
}

// Condition 3: a home-bred three-year-old of the player's, and the fastest three-year-old.
bool FastestThreeYearOldIsPlayers()
{
    const std::vector<uint16_t> horses = RaceHorses(kQueryDetailedHorses | kAge3);
    bool homeBred = false;
    TopScan scan;
    for (uint16_t h : horses) {
        const bool players = IsPlayersRaceHorse(h);
        // The home-bred horse and the fastest one need not be the same: any home-bred of the
        // player's will do, as long as some horse of his holds the top speed.
        homeBred = homeBred || (players && GetRaceHorseBreeder(h) == kPlayerFarm);
        scan.Offer(GetRaceHorseSpeed(h), players);
    }
    return homeBred && scan.PlayerHoldsTop();
}

// Condition 4: a fast young horse on a domestic farm that no owner holds.
bool FastYoungHorseUnowned()
{
    std::vector<uint16_t> list(kFoalCount + 1);
    list.resize(ListFoals(kDomesticFarms, list.data()));
    for (uint16_t f : list) {
        const uint32_t owner = GetFoalOwner(f);
        // Two cases count as unowned: a foal consigned to a sale, and an owner value at or above
        // kOwnerNone.
        if (GetFoalSpeed(f) >= 70 && (owner == kSaleConsignmentOwner || owner >= kOwnerNone)) return true;
    }
    return false;
}

// Condition 5: a stud of fast stallions and mares on the player's farm.
bool PlayerStudIsFast()
{
    std::vector<uint16_t> stallions(kStallionCount + 1), mares(kBroodmareCount + 1);
    stallions.resize(ListStallionsAtFarm(0, kPlayerFarm, stallions.data()));
    mares.resize(ListBroodmaresAtFarm(0, kPlayerFarm, mares.data()));
    // Also keeps the loops below from passing an empty stud, which has no slow horse to fail on.
    if (stallions.size() < 2 || mares.size() < 10) return false;
    for (uint16_t s : stallions)
        if (GetStallionSpeed(s) <= 64) return false;
    for (uint16_t m : mares)
        if (GetBroodmareSpeed(m) <= 64) return false;
    return true;
}

}  // namespace

uint32_t WeeklySeed(uint32_t yearMod10000, uint32_t period, uint32_t week)
{
    // Year value 4, period 3 and week 1 give 5 * 2 * 4 + 4321 = 4361. The added ones keep a period
    // or week of 0 from wiping out the other factors.
    return (yearMod10000 + 1) * (week + 1) * (period + 1) + 4321;
}

uint32_t GetTurnPeriod() { return g_TurnPeriod; }
uint32_t GetTurnWeek() { return g_TurnWeek; }

void RunWeeklyTurn()
{
    UpdateFacilitiesWeekly();
    g_Screen.BeginEndUpdate(0);
    ShowHomeScreen(0, -1);
    // The week is counted down only while auto-advance is active; the panel closes when the count
    // reaches 0.
    if (IsAutoAdvanceActive() && DecAutoAdvanceWeeks() == 0) CloseAutoAdvancePanel();
    g_TurnPeriod = GetCurrentPeriod();
    g_TurnWeek = GetCurrentWeek();
    const uint32_t seed = WeeklySeed(GetGameYearMod10000(), g_TurnPeriod, g_TurnWeek);
    RandomSeed(seed);
    // The old entries must go before the prefill and the weekly entry, because FillRace counts
    // whoever already stands in a slot.
    ClearRaceEntries();
    ShowWeeklyRacePreview();  // closes the update opened above
    // Whatever the preview drew leaves the world's draws alone.
    RandomSeed(seed);
    WeatherAndGoing();
    // Classes must be settled before EnterWeekRaces, which builds the entry keys from them.
    ApplyDatedClassChanges();
    RunHorseCarePass();
    ReportAilingHorses();
    RunInvitations();
    RunEventOfTheYear(g_TurnPeriod * 4 + g_TurnWeek);
    // Goes before the general entry so that the prefilled runners take their places first and the
    // candidates share what is left.
    PrefillYearStartRaces();
    EnterWeekRaces();
    DeclareNextWeekFields();
    CheckPlayerNextWeek();
    MoveTravellingHorses();
    ApplyPlannedRests();
    if (IsAutoAdvanceActive()) PlayAutoAdvanceWeekStart();
    // The talk flags and the event manager's week flags are reset before the weekly events run, so
    // that these start from a clear state.
    SetAllOwnerTalkFlags(0);
    g_EventManager.ClearWeekFlags();
    g_EventManager.OwnerTalkWeekFlag = 0;
    g_EventManager.RunEventsFrom(kWeeklyEventGroup, 0);
    CheckWeeklyNotices();
    CloseHomeScreenToBackdrop(0, 0);
}

void ApplyDatedClassChanges()
{
    const uint32_t weekIndex = GetCurrentWeekIndex();
    struct Rule {
        uint32_t week, ages;
        bool openOnly;      // only horses of class 6
        uint32_t earnings;  // at most these class earnings
        uint32_t newClass;  // 7: by the earnings
    };
    // In week 20, four-year-olds of class 6 with class earnings of at most 900 drop to class 4,
    // while one with 901 keeps class 6. The limit ~0u lets any earnings through.
    static constexpr Rule kRules[] = {
        {13, kAge4, false, 0, 2},     {20, kAge4, true, 900, 4},  {24, kAge4, true, 1600, 5},
        {28, kAge5Up, false, ~0u, 7}, {35, kAge3, true, 500, 3},  {47, kAge4, false, 0, 3},
    };
    // Each row has a week of its own, so at most one rule applies in a turn and no horse is moved
    // twice by the table.
    for (const Rule& rule : kRules) {
        if (rule.week != weekIndex) continue;
        for (uint16_t h : RaceHorses(kDomesticGroups | rule.ages)) {
            const uint32_t earnings = GetRaceHorseClassEarnings(h);
            if ((rule.openOnly && GetRaceHorseClass(h) != 6) || earnings > rule.earnings) continue;
            SetRaceHorseClass(h, rule.newClass == 7 ? ClassByEarnings(earnings) : rule.newClass);
        }
    }

    // A meeting of a domestic kind that ended last week (its fourth weekend) outside the kind's
    // closed window makes its raced newcomers maidens.
    uint32_t period = 0, week = 0;
    // Stepping back through the calendar, not subtracting from the index, also gives the right
    // week at the turn of the year.
    AddWeeksToCurrentDate(-1, &period, &week);
    const uint32_t w = period * 4 + week;
    bool ended[3] = {};
    bool any = false;
    for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
        // The bounds are inclusive week indexes: a meeting of the first two kinds ending in week
        // 27 is still closed, one ending in week 28 is not.
        const bool closed = kind == kRaceKindLocal ? (w >= 16 && w <= 22) : (w >= 12 && w <= 27);
        ended[kind] = HasRacesOfKind(kind, period, week) && GetMeetingWeek(kind, period, week) == 3 && !closed;
        any = any || ended[kind];
    }
    // Most of the work lies in walking the horses' histories, so it is skipped when no meeting
    // ended.
    if (!any) return;
    for (uint16_t h : RaceHorses(kDomesticGroups | kAge3 | kAge4)) {
        if (GetRaceHorseClass(h) != 1) continue;
        const uint16_t first = FindFirstRace(h);
        // A horse that has not raced yet has no valid first race and stays in class 1.
        if (!IsRaceCodeValid(first)) continue;
        const uint32_t kind = GetRaceCodeKind(first);
        // The kind is tested first because ended has entries for the domestic kinds only.
        if (kind <= kRaceKindLocal && ended[kind]) SetRaceHorseClass(h, 2);
    }
}

// Each visited race overwrites the one before, so the result is the code the walk reaches last.
// Without any history 0xFFFF remains, which the caller sorts out with IsRaceCodeValid.
uint16_t FindFirstRace(uint32_t horse)
{
    uint16_t first = 0xFFFF;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t, uint32_t) {
        first = code;
        return 0;
    });
    return first;
}

void CheckWeeklyNotices()
{
    // No notice is raised during auto-advance.
    if (IsAutoAdvanceActive()) return;
    const bool famous = GetOwnerFame(kPlayerOwner) >= kNoticeFame;
    const uint32_t month = GetCurrentMonth(), week = GetCurrentWeekOfMonth();
    // Month and week are tested before the scan, so the costly search runs only in its own week;
    // months count from 0, making this March.
    if (famous && month == 2 && week == 4 && TopSpeedIsPlayers()) SetWeeklyNoticeFlag(0, 1);
    // The one condition without a fame or date test: it is checked each week against the entries
    // just filled.
    if (StrongestG1RunnerIsPlayers()) SetWeeklyNoticeFlag(1, 1);
    if (famous && month == 6 && week == 0 && HomeBredYearlingsNeedCare()) SetWeeklyNoticeFlag(2, 1);
    if (famous && month == 0 && week == 0 && FastestThreeYearOldIsPlayers()) SetWeeklyNoticeFlag(3, 1);
    if (famous && month == 6 && week == 3 && FastYoungHorseUnowned()) SetWeeklyNoticeFlag(4, 1);
    if (famous && month == 9 && week == 4 && PlayerStudIsFast()) SetWeeklyNoticeFlag(5, 1);
}
