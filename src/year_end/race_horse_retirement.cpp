/*
 * Ends racing careers at the year change and moves the remaining horses a year on. The player's
 * choices are written as retire state 1, and the quota pass counts horses already in a nonzero
 * state before filling the remaining places by prospect score, so the player's retirements have to
 * be set first. That pass hands back the retired horses as a sorted list. The aging pass walks
 * every id: detailed horses get older, while short-table horses of 8 are rebuilt in place. It
 * depends on a temporary sire list and name index that must exist for the whole walk.
 */
#include "year_end/race_horse_retirement.h"

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "database/abilities.h"
#include "database/auto_naming.h"
#include "database/calendar.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/name_index.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "year_end/short_horse_renewal.h"
#include "year_end/year_change.h"

namespace {

constexpr uint32_t kPlayerRetirementAge = 8;
constexpr uint32_t kFirstRetirementAge = 4;
constexpr uint32_t kShortRenewalAge = 8;
// Horses of the European range past their categories' numbers retire when they reach the last
// age (the ages stop there).
constexpr uint32_t kFirstEuropeanHorse = 3700, kLastAge = 10;
constexpr uint32_t kFirstFourYearOldShortHorse = 9300, kLastFourYearOldShortHorse = 9399;
// 1028 is 1024 + 4, so the bit of kKeepMarks (8) is free in it: the dialogue can carry both in one
// value and mask them apart again.
constexpr int32_t kRetirementListMode = 1028;
constexpr int32_t kKeepMarks = 8;
constexpr uint32_t kTalkContextRetirements = 1;

// Cleared at the start of each quota pass and left standing after it, so GetRetirementQuotaCount
// can still report the last pass.
uint32_t g_QuotaCounts[kRetirementCategories];

// The region sire list of AgeRaceHorses.
uint16_t* g_RegionSires = nullptr;
uint32_t g_RegionSireCount = 0;

bool IsRacing(uint32_t horse) { return !IsRaceHorseSlotFree(horse) && GetRaceHorseRetireState(horse) == 0; }

// The player's racing detailed horses from the managed slots (in slot order) that pass the test,
// ended by 10000; their number.
template <typename Test>
uint32_t ListPlayerRacingHorses(uint16_t* out, Test&& test)
{
    // The buffer needs kManagedHorseCount + 1 entries, since every slot may pass and the end mark
    // follows.
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (IsDetailedHorseId(h) && IsRacing(h) && test(h)) out[n++] = uint16_t(h);
    }
    out[n] = kRaceHorseNone;
    return n;
}

// The retirement dialogue: the advisor names the candidates, the list marks them, and a yes to
// the question ends it. The number marked, 0 or -1 for none.
int32_t AskPlayerRetirements(uint16_t* candidates, uint32_t count)
{
    const PersonId advisor = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(advisor, nullptr, g_MainWindowHandle);
    // A single horse is chosen, not marked: the words name the buttons the list and card show.
    g_MessageEngine.SetNumber(count, 0);
    g_MessageWindow.SayAs(advisor, GetMessageText(msg::kRetireChooseHorses), 1, 1);
    int32_t options = kRetirementListMode, marked;
    // Repeats until the player confirms. The first round passes mode 1028 with flags 0; after a
    // no, options is 1036, which splits into the same mode and flag 8, so the earlier marks come
    // back instead of an empty list.
    for (;;) {
        ListSetup setup;
        setup.flags = uint32_t(options & kKeepMarks);
        setup.maximumMarks = count;
        marked = BrowseHorseList(candidates, options & ~kKeepMarks, setup, 0, nullptr, nullptr, nullptr, nullptr);
        int yes;
        if (marked > 0) {
            g_MessageEngine.SetNumber(uint32_t(marked), 0);
            yes = g_MessageWindow.Ask(GetMessageText(msg::kRetireHorsesAsk), kYesNoStyle, 1);
        } else {
            yes = g_MessageWindow.Ask(GetMessageText(msg::kRetireNoneAsk), kYesNoStyle, 1);
        }
        if (yes) break;
        options |= kKeepMarks;
    }
    g_MessageWindow.Close();
    return marked;
}

// ---- The short table's renewal ------------------------------------------------------------------------

uint32_t RenewalArea(uint32_t horse)
{
    // Folds areas 3 and 4 into 1 and 2, because PickRegionSire compares the result with a
    // stallion's stud region and only 0, 1 and 2 are used there.
    const uint32_t area = RegionToArea(GetRaceHorseRegion(horse));
    return area == 3 ? 1 : area == 4 ? 2 : area;
}

// The two name parts are stored before the index is touched, since the text added to the index is
// read back from the horse. With kNoNameId in the first part there is no name to enter.
// GiveGeneratedName follows the same order for the horse's own name.
void GiveGeneratedDamName(uint32_t horse)
{
    uint16_t ids[2];
    NameDamOfHorse(horse, ids);
    const uint32_t index = GetRaceHorseSubIndex(horse);
    for (uint32_t k = 0; k < 2; ++k) SetRaceHorseSubDamNamePart(index, k, ids[k]);
    if (ids[0] != kNoNameId) AddNameToIndex(GetRaceHorseDamName(horse));
}

void GiveGeneratedName(uint32_t horse)
{
    uint16_t ids[2];
    NameRaceHorse(horse, ids);
    for (uint32_t k = 0; k < 2; ++k) SetRaceHorseNamePart(horse, k, ids[k]);
    if (ids[0] != kNoNameId) AddNameToIndex(GetRaceHorseName(horse, 0));
}

// A short-table horse of 8 made a new young racer in the same id.
void RenewShortHorse(uint32_t horse)
{
    const uint32_t area = RenewalArea(horse);
    ClearRaceHorseNextRace(horse);
    const uint32_t i = GetRaceHorseSubIndex(horse);
    // Ids 9300 to 9399 restart one step further on in the age field than the rest of the short
    // table, so this block has to be told apart by id at every renewal.
    const bool fourYearOld = horse >= kFirstFourYearOldShortHorse && horse <= kLastFourYearOldShortHorse;
    SetRaceHorseSubAgeField(i, fourYearOld ? 1 : 0);
    SetRaceHorseSubClass(i, IsDomesticHorseId(horse) ? 0 : 6);
    SetRaceHorseSubBestClassOlder(i, 0);
    SetRaceHorseSubBestClassAbroad(i, 0);
    SetRaceHorseSubClassEarnings(i, 0);
    SetRaceHorseSubTotalEarnings(i, 0);
    SetRaceHorseSubLastRace(i, 0xFFFF);
    SetRaceHorseSubLastGradedWin(i, 0xFFFF);
    ClearRaceHorseSubTurfFinishes(i);
    ClearRaceHorseSubDirtFinishes(i);
    SetRaceHorseSubG1Wins(i, 0);
    SetRaceHorseSubOverseasG1Wins(i, 0);
    const uint32_t ability = GetRaceHorseAbilityId(horse);
    // Tested before the ability id is first used, as everything below writes to or derives from
    // that record.
    if (ability >= kAbilityCount) return;  // no record to renew (a damaged world): left as it is
    SetRaceHorseSubSpecialFlag1(i, RandomChance(20));
    SetRaceHorseSubSpecialFlag2(i, RandomChance(20));
    SetAbilityHeritableFlag(ability, RandomChance(20));

    const uint32_t sire = PickRegionSire(area);
    SetRaceHorseSire(horse, sire);
    // Two draws of 0..20 give a code from 30 to 70, with values near 50 the most frequent: 62 less
    // 15 gives 47. The smallest weight, 50, exceeds the largest deduction, 20, so the subtraction
    // cannot wrap.
    const uint32_t minus = RandomBelow(21);
    const uint32_t weight = 50 + RandomBelow(21);
    SetRaceHorseSubWeightCode(i, weight > minus ? weight - minus : 0);
    // The horse's own ability record is overwritten in place from the sire's. The distance is
    // computed afterwards so that it follows from the new values and not the old racer's.
    InheritRenewedAbility(GetAbilityRecord(GetStallionAbilityIndex(sire)), GetAbilityRecord(ability),
                          RenewedSpeedDivisor(horse), [](uint32_t n) { return uint32_t(RandomBelow(uint16_t(n))); });
    ComputeAbilityDistance(ability);

    SetRaceHorseSubHeadVariant(i, 0);
    GiveGeneratedDamName(horse);
    GiveGeneratedName(horse);
}

}  // namespace

// ---- Categories and quotas ------------------------------------------------------------------------------

uint32_t GetRetirementCategory(uint32_t horse)
{
    if (!IsDetailedHorseId(horse)) return kNoRetirementCategory;
    const uint32_t age = GetRaceHorseAge(horse);
    // Also keeps base at 8 or more, so that base - 8 below cannot wrap.
    if (age < kFirstRetirementAge) return kNoRetirementCategory;
    // Sex adds 0 to 2 and each year of age adds 2. A domestic filly of 5 has base 11 and category
    // 3; a colt of 4 gets 0 below id 2900, 10 up to 3699 and 20 from 3700. A European colt of 9
    // reaches 30, which means none.
    const uint32_t base = GetRaceHorseSex(horse) + 2 * age;
    const uint32_t c = horse < 2900 ? base - 8 : horse < kFirstEuropeanHorse ? base + 2 : base + 12;
    return c < kRetirementCategories ? c : kNoRetirementCategory;
}

uint32_t GetRetirementQuota(uint32_t category)
{
    if (category >= kRetirementCategories) return 0;
    return category < 6 ? 100 : category < 10 ? 50 : 20;
}

uint32_t GetRetirementQuotaCount(uint32_t category)
{
    return category < kRetirementCategories ? g_QuotaCounts[category] : 0;
}

// Serves both racing horses and those retired beforehand. The latter keep whatever nonzero state
// they have but still use up a place, and their sire's count drops here because RetirePlayerHorses
// does not touch it.
void TakeRetirementQuota(uint32_t horse)
{
    const uint32_t c = GetRetirementCategory(horse);
    if (c >= kRetirementCategories || g_QuotaCounts[c] >= GetRetirementQuota(c)) return;
    ++g_QuotaCounts[c];
    if (GetRaceHorseRetireState(horse) == 0) SetRaceHorseRetireState(horse, 1);
    DecStallionActiveRunners(GetRaceHorseSire(horse));
}

// ---- The player's retirements ---------------------------------------------------------------------------

void RetirePlayerHorses()
{
    // Retirement at 8 needs no consent and happens under automatic advance too. It runs before the
    // candidates are gathered, so these horses are no longer racing and do not appear in the
    // dialogue.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (IsDetailedHorseId(h) && IsRacing(h) && GetRaceHorseAge(h) == kPlayerRetirementAge) SetRaceHorseRetireState(h, 1);
    }
    if (IsAutoAdvanceActive()) return;
    UpdatePlayerFoalAgePreference(kFoalNone);
    uint16_t candidates[kManagedHorseCount + 1];
    const uint32_t count =
        ListPlayerRacingHorses(candidates, [](uint32_t h) { return GetRaceHorseAge(h) >= kFirstRetirementAge; });
    if (count == 0) return;
    SetAnnualEventContext(kTalkContextRetirements);
    if (AskPlayerRetirements(candidates, count) <= 0) return;
    // g_ListMarks is read by position in candidates, not by horse id, so the two must stay in
    // step.
    for (uint32_t k = 0; candidates[k] < kRaceHorseNone; ++k) {
        if (!g_ListMarks[k]) continue;
        SetRaceHorseRetireState(candidates[k], 1);
        LearnFromRetirement(candidates[k]);
    }
}

// ---- The quotas -----------------------------------------------------------------------------------------

void RetireRaceHorsesByQuota(uint16_t* list)
{
    for (uint32_t& count : g_QuotaCounts) count = 0;
    // Horses already retired take their places first. Three retired domestic colts of 4 leave 97
    // of the 100 places in category 0 for the ranking below.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (IsDetailedHorseId(h) && !IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) != 0) TakeRetirementQuota(h);
    }

    // Sized for the whole detailed table because both sorts in this function reuse it, each with
    // its own n.
    WorkPoolArray<uint32_t> keys(kDetailedRaceHorseCount);
    if (!keys.Data()) FatalOutOfMemory();
    const bool withPlayer = IsAutoAdvanceActive();
    uint32_t n = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (IsRacing(h) && GetRaceHorseAge(h) >= kFirstRetirementAge && (withPlayer || !IsPlayerHorse(h))) list[n++] = uint16_t(h);
    for (uint32_t k = 0; k < n; ++k) keys.Data()[k] = GetRaceHorseProspectScore(list[k]);
    // The sort moves list along with its keys, lowest score first, and the quotas are then filled
    // in that order. With 97 places left and 120 horses in a category, the 97 lowest retire and 23
    // race on.
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys.Data(), list, nullptr, n, 1, CompareUnsigned);
    for (uint32_t k = 0; k < n; ++k) TakeRetirementQuota(list[k]);

    // The European range's categories end at 29: its horses of 9 and more never count into a
    // quota, and with their ages stopping at 10 they would race for ever and crowd the range.
    for (uint32_t h = kFirstEuropeanHorse; h < kDetailedRaceHorseCount; ++h) {
        if (!IsRacing(h) || GetRaceHorseAge(h) < kLastAge) continue;
        // Repeats the two effects of TakeRetirementQuota but leaves g_QuotaCounts alone, so these
        // retirements do not show in the yearly counts.
        SetRaceHorseRetireState(h, 1);
        DecStallionActiveRunners(GetRaceHorseSire(h));
    }

    // The ranking is no longer needed, so list is refilled with the result. It is gathered in id
    // order, and a merge sort leaves equal keys in that order, which gives the id order within
    // each category. Retired horses without a category have key 30 and come last.
    n = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) != 0) list[n++] = uint16_t(h);
    for (uint32_t k = 0; k < n; ++k) keys.Data()[k] = GetRetirementCategory(list[k]);
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys.Data(), list, nullptr, n, 1, CompareUnsigned);
    list[n] = kRaceHorseNone;
}

// ---- Aging ----------------------------------------------------------------------------------------------

void BuildRegionSireList()
{
    // Drops a list left from an earlier build before the pointer is replaced, so building twice
    // does not leak.
    FreeRegionSireList();
    g_RegionSires = AllocWorkIdList(kStallionCount);
    g_RegionSireCount = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && GetStallionLocalStudYears(s) > 3)
            g_RegionSires[g_RegionSireCount++] = uint16_t(s);
}

void FreeRegionSireList()
{
    FreeWorkIdList(g_RegionSires);
    g_RegionSires = nullptr;
    g_RegionSireCount = 0;
}

uint32_t PickRegionSire(uint32_t area)
{
    const uint32_t n = g_RegionSireCount;
    const uint32_t start = RandomBelow(uint16_t(n));
    if (n == 0) return kStallionNone;
    // Visits each entry once: with 5 entries and start 3 the order is 3, 4, 0, 1, 2. The first
    // match wins, so a stallion that follows a run of other regions' stallions is drawn more often
    // than its neighbours.
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t s = g_RegionSires[(start + k) % n];
        if (GetStallionRegion(s) == area) return s;
    }
    return kStallionNone;
}

void RefreshRaceHorse(uint32_t horse)
{
    if (IsRaceHorseSlotFree(horse)) return;
    if (IsDetailedHorseId(horse)) {
        if (GetRaceHorseRetireState(horse) != 0) return;
        const uint32_t reputation = GetRaceHorseReputation(horse);
        // Integer division rounds the loss down: 250 loses 12 and becomes 238, while a reputation
        // below 20 loses nothing.
        SetRaceHorseReputation(horse, reputation - reputation * 5 / 100);
        const uint32_t coat = GetRaceHorseCoatColour(horse);
        // Coats 6 and 7 move one step a year and 8 is the end, so a horse of coat 6 needs two year
        // changes to reach it.
        if (GetRaceHorseDevelopment(horse) == 100 && (coat == 6 || coat == 7)) SetRaceHorseCoatColour(horse, coat + 1);
        IncRaceHorseAge(horse);
        return;
    }
    // The age is tested before it is raised, so a horse that reaches 8 in this pass races one more
    // year before its renewal.
    if (GetRaceHorseAge(horse) == kShortRenewalAge) RenewShortHorse(horse);
    else IncRaceHorseAge(horse);
}

void AgeRaceHorses()
{
    // Both helpers must be ready before the first renewal, which picks a sire from one and adds
    // its new names to the other. The index then also holds the names given earlier in the same
    // walk.
    BuildRegionSireList();
    BuildNameIndex();
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) RefreshRaceHorse(h);
    FreeNameIndex();
    FreeRegionSireList();
}
