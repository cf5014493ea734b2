/*
 * Closes the season's honours: annual records of owners and farms, the grey lead pony, and the
 * hall of fame. Records are built by tallying the winners in the stored race results, so those
 * results and the prize money must still be the season's own. The pony and the hall look only at
 * horses with a retire state set, so retirements have to be settled beforehand. An induction
 * prepares the horse in slot 0, moves it to its final slot and only then pays for a statue.
 */
#include "year_end/season_honours.h"

#include <cstring>
#include <memory>
#include <vector>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/top_grey_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "screens/info/hall_of_fame_card.h"
#include "screens/info/info_windows.h"
#include "screens/lists/hall_of_fame_list.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "year_end/horse_titles.h"
#include "year_end/year_change_steps.h"

namespace {

constexpr uint32_t kOwners = 238, kFarms = 98, kRecordFarms = 48;
constexpr uint32_t kFirstAbroadLocation = 7;
constexpr uint32_t kFirstGreyCoat = 6;
constexpr uint32_t kStatueFees[kStatueGrades] = {30000, 20000, 10000, 5000, 0};
// Leaves room for the end mark in the 17-byte name buffers.
constexpr uint32_t kHolderBytes = 16;

struct SeasonCounts {
    uint32_t wins = 0, graded = 0, g1 = 0;
};

// Each of the year's four figures replaces the record when strictly greater.
template <typename GetValue, typename SetValue, typename SetHolder>
bool RaiseRecords(const uint32_t (&figures)[kAnnualRecords], GetValue get, SetValue set, SetHolder holder)
{
    bool raised = false;
    for (uint32_t k = 0; k < kAnnualRecords; ++k) {
        // A tie keeps the old record, so of two equal figures in one season the lower id, which is
        // tried first, holds it. The holder is written only after the setter has accepted the
        // value, so name and figure stay paired.
        if (figures[k] <= get(k) || !set(k, figures[k])) continue;
        holder(k);
        raised = true;
    }
    return raised;
}

PersonId Speaker() { return GetSelectedSpecialPersonId(); }

void SayFormatted(uint32_t message, const char* value)
{
    char text[512];
    FormatToBuffer(text, GetMessageText(message), value);
    g_MessageWindow.SayAs(Speaker(), text, 1, 1);
}

int AskFormatted(uint32_t message, const char* value)
{
    char text[512];
    FormatToBuffer(text, GetMessageText(message), value);
    return g_MessageWindow.Ask(text, kYesNoStyle, 1);
}

}  // namespace

// Copies at most 16 bytes without splitting a two-byte Shift-JIS character: after 15 bytes a
// two-byte character is left out whole. A lead byte right before the end counts as one byte, so
// the scan cannot step over the terminator. A null name gives an empty string.
void CutRecordHolderName(char (&out)[17], const char* name)
{
    uint32_t n = 0;
    while (name && name[n] != 0) {
        const uint32_t width = IsSjisLeadByte(uint8_t(name[n])) && name[n + 1] != 0 ? 2 : 1;
        if (n + width > kHolderBytes) break;
        n += width;
    }
    if (n) std::memcpy(out, name, n);
    out[n] = 0;
}

// ---- Season records -------------------------------------------------------------------------------------

void UpdateSeasonRecords()
{
    std::vector<SeasonCounts> owners(kOwners), farms(kFarms);
    std::vector<uint16_t> codes(kYearRaceSlots + 1);
    const uint32_t n = ListRaces(0, codes.data());
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t code = codes[i];
        // Races without stored runners, or without a valid winner, count for nobody.
        if (GetResultRunnerCount(code, 0) == 0) continue;
        const uint32_t winner = GetResultHorse(code, 0, 0);
        if (winner >= kRaceHorseNone) continue;
        const uint16_t race = RaceCodeToIndex(code);
        const bool graded = IsRaceGraded(race), g1 = IsRaceG1(race);
        // The flags add 0 or 1, so one win can raise all three counts of its owner and of its
        // breeder.
        const auto count = [&](SeasonCounts& c) { ++c.wins, c.graded += graded, c.g1 += g1; };
        const uint32_t owner = GetRaceHorseOwner(winner), farm = GetRaceHorseBreeder(winner);
        if (owner < kOwners) count(owners[owner]);
        if (farm < kFarms && IsDomesticFarmId(farm)) count(farms[farm]);
    }
    for (uint32_t o = 0; o < kOwners; ++o) {
        // Only detailed owners of regions 0 and 1 compete, although wins were tallied for every
        // owner id in range.
        if (!IsDetailedOwnerId(o) || GetOwnerRegion(o) > 1) continue;
        const uint32_t figures[kAnnualRecords] = {GetOwnerPrizeMoney(o), owners[o].wins, owners[o].graded, owners[o].g1};
        char holder[17];
        CutRecordHolderName(holder, GetOwnerDisplayName(o));
        RaiseRecords(figures, GetOwnerAnnualRecordValue, SetOwnerAnnualRecordValue,
                     [&](uint32_t k) { SetOwnerAnnualRecordHolder(k, holder); });
    }
    for (uint32_t f = 0; f < kRecordFarms; ++f) {
        if (GetFarmLocation(f) >= kFirstAbroadLocation) continue;
        const uint32_t figures[kAnnualRecords] = {GetFarmPrizeMoney(f), farms[f].wins, farms[f].graded, farms[f].g1};
        char holder[17];
        CutRecordHolderName(holder, GetFarmName(f));
        RaiseRecords(figures, GetBreederAnnualRecordValue, SetBreederAnnualRecordValue, [&](uint32_t k) {
            SetBreederAnnualRecordHolder(k, holder);
            SetBreederAnnualRecordSuffix(k, GetFarmSuffixKind(f));
        });
    }
}

// ---- The lead pony --------------------------------------------------------------------------------------

void ChooseLeadPony()
{
    uint32_t best = kRaceHorseNone, bestEarnings = 0;
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h) {
        if (IsRaceHorseSlotFree(h) || GetRaceHorseRetireState(h) != 1 || !IsRaceHorseGradedWinner(h) ||
            GetRaceHorseCoatColour(h) < kFirstGreyCoat)
            continue;
        const uint32_t earnings = GetRaceHorseTotalEarnings(h);
        // The coin is tossed only on equal earnings, and again at each further tie: of three equal
        // horses the last is chosen half the time and the first two a quarter each.
        if (best == kRaceHorseNone || earnings > bestEarnings || (earnings == bestEarnings && RandomChance(50)))
            best = h, bestEarnings = earnings;
    }
    // Without a candidate the stored lead pony stays as it was.
    if (best == kRaceHorseNone) return;
    const uint32_t region = GetRaceHorseRegion(best) == 0 ? 0 : 1;
    SetTopGreyHorseName(region, GetRaceHorseName(best, 0));
    char owner[17];
    CutRecordHolderName(owner, GetOwnerDisplayName(GetRaceHorseOwner(best)));
    SetTopGreyHorseOwnerName(region, owner);
    SetTopGreyHorseRegion(region, region);
    uint16_t wins[kTopGreyHorseWins + 1];
    const uint32_t count = BuildRaceHorseMainWins(best, kTopGreyHorseWins, wins, nullptr, nullptr, nullptr, 0);
    // Every win place is written, unused ones with 0xFFFF, so none of the previous pony's wins
    // remain.
    for (uint32_t k = 0; k < kTopGreyHorseWins; ++k)
        SetTopGreyHorseWin(region, k, k < count && k < kTopGreyHorseWins ? wins[k] : 0xFFFF);
}

// ---- The hall of fame -----------------------------------------------------------------------------------

bool IsHallOfFameWorthy(uint32_t horse)
{
    if (!IsDetailedHorseId(horse) || IsRaceHorseSlotFree(horse) || GetRaceHorseRetireState(horse) == 0) return false;
    const uint32_t g1 = GetRaceHorseG1Wins(horse);
    if (g1 > 3) return true;
    if (g1 != 3) return false;
    // With exactly three G1 wins, the first two finish counts must make up 80 % of the starts.
    // Cross-multiplying avoids rounding: of 10 starts, 8 pass (40 against 40) and 7 fail (35
    // against 40). Zero starts need their own test, as 0 >= 0 would pass.
    uint32_t finishes[4] = {};
    const uint32_t starts = GetRaceHorseFinishCounts(horse, finishes);
    return starts > 0 && (finishes[0] + finishes[1]) * 5 >= starts * 4;
}

uint32_t GetStatueFee(uint32_t grade) { return grade < kStatueGrades ? kStatueFees[grade] : 0; }

// Lower numbers are better. The title and wins are read from the hall record, so the horse must
// already be stored in that slot.
uint32_t GetDeservedStatueGrade(uint32_t slot)
{
    const uint32_t g1 = GetHallOfFameG1Wins(slot);
    if (HasHallOfFameTitle(slot) || g1 > 7) return 0;
    return g1 >= 6 ? 1 : g1 == 5 ? 2 : g1 == 4 ? 3 : 4;
}

// Walks down from the deserved grade to the first one the money allows. The thresholds lie well
// above the fees, so paying never empties the purse: with 80000 a deserved grade 0 falls to 2,
// costs 10000 and leaves 70000.
uint32_t GetAffordableStatueGrade(uint32_t grade)
{
    const uint32_t money = GetMoney();
    for (uint32_t g = grade; g < kStatueGrades - 1; ++g) {
        const bool affords = g == 0 ? money > 199999 : g == 1 ? money > 99999 : g == 2 ? money > 69999 : money >= 50000;
        if (affords) return g;
    }
    return kStatueGrades - 1;
}

uint32_t ChooseHallOfFameSlotToReplace(const void* savedSlot0)
{
    // Slot 0 still holds the new horse, so its owner is put back before the list is shown. That
    // also completes the clean-up when the answer is none, as it is at once under automatic
    // advance.
    CopyHallOfFameSlotIn(savedSlot0, 0);
    if (IsAutoAdvanceActive()) return kHallOfFameNone;
    for (;;) {
        g_MessageWindow.SayAs(Speaker(), GetMessageText(msg::kHallOfFameFull), 1, 1);
        uint16_t slots[kHallOfFameCount + 1];
        for (uint16_t i = 0; i <= kHallOfFameCount; ++i) slots[i] = i;
        HallOfFameListSetup setup;
        setup.flags = kListShowCancel2;
        setup.maximumMarks = 1;
        setup.windowArgument = 1;
        setup.instant = 1;
        setup.initialSortColumn = kHallOfFameStatueColumn;
        const uint32_t slot = ChooseHallOfFameSlot(slots, setup);
        // Picking a slot and leaving the list each ask for confirmation, and a no to either starts
        // the round again.
        if (slot < kHallOfFameCount) {
            if (AskFormatted(msg::kHallOfFameReplaceAsk, GetHallOfFameHorseName(slot))) return slot;
        } else if (g_MessageWindow.Ask(GetMessageText(msg::kHallOfFameGiveUpAsk), kYesNoStyle, 1)) {
            return kHallOfFameNone;
        }
    }
}

int InductHallOfFameHorse(uint32_t horse)
{
    const bool automatic = IsAutoAdvanceActive() != 0;
    // Taken before slot 0 is cleared. The count doubles as the index of the next free slot, which
    // relies on the hall being filled from 0 without gaps.
    const uint32_t used = CountHallOfFameSlots();
    // Slot 0 is the workbench: its owner and the new horse's snapshot each keep a buffer.
    const auto saved = std::make_unique<uint8_t[]>(kHallOfFameRecordSize);
    const auto snapshot = std::make_unique<uint8_t[]>(kHallOfFameRecordSize);
    CopyHallOfFameSlotOut(saved.get(), 0);
    // Read before the slot is cleared, because ChooseHorseTitle needs the title of slot 0's former
    // holder.
    const uint32_t previousTitle = GetHallOfFameTitleIndex(0);
    ClearHallOfFameSlot(0);
    StoreHallOfFameHorse(0, horse);
    const uint32_t title = ChooseHorseTitle(horse, 0, previousTitle, used == 0 ? 1 : 0);
    SetHallOfFameTitleIndex(0, title);
    const bool titled = title < kHorseTitleNone;
    char titleText[29];
    // The text is copied out because slot 0 may go back to its owner before the chronology entry
    // and messages use it.
    StrCopyN(titleText, GetHallOfFameTitle(0), sizeof titleText - 1);

    if (!automatic) {
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        g_MessageWindow.Open(Speaker(), nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(Speaker(), GetMessageText(msg::kHallOfFameInducted), 1, 1);
        if (titled) SayFormatted(msg::kHallOfFameTitle, titleText);
        g_MessageWindow.Close();
        ShowHallOfFameCard(0, kHallOfFameCardCloseIcon);
    }

    // Taken after the title is set, so the title travels with the record to its final slot.
    CopyHallOfFameSlotOut(snapshot.get(), 0);
    uint32_t slot = used;
    if (used < kHallOfFameCount) {
        // Into an empty hall the horse stays in slot 0: restoring it would wipe the inductee.
        if (slot != 0) {
            CopyHallOfFameSlotIn(snapshot.get(), slot);
            CopyHallOfFameSlotIn(saved.get(), 0);
        }
    } else {
        if (!automatic) g_MessageWindow.Open(Speaker(), nullptr, g_MainWindowHandle);
        slot = ChooseHallOfFameSlotToReplace(saved.get());
        if (!automatic) g_MessageWindow.Close();
        // Giving up leaves the hall as it was, since slot 0 was already restored during the
        // choice; no statue is paid for.
        if (slot >= kHallOfFameCount) return 0;
        CopyHallOfFameSlotIn(snapshot.get(), slot);
    }
    // Logged only now that the horse holds its slot: a given-up induction leaves no entry.
    if (!automatic || titled) AddChronologyHallOfFame(horse, titleText);

    const uint32_t deserved = GetDeservedStatueGrade(slot);
    const uint32_t grade = GetAffordableStatueGrade(deserved);
    if (!automatic) {
        g_MessageWindow.Open(Speaker(), nullptr, g_MainWindowHandle);
        if (grade == deserved || deserved == kStatueGrades - 1) SayFormatted(msg::kHallOfFameStatue, GetMedalName(deserved));
        else SayFormatted(msg::kHallOfFameStatueAffordable, GetMedalName(grade));
        g_MessageWindow.Close();
    }
    // The grade kept and paid for is the affordable one, which may be below the deserved grade
    // named in the rule.
    SetHallOfFameMedal(slot, grade);
    SetHallOfFameSlotUsed(slot, 1);
    SubMoney(GetStatueFee(grade));
    return 1;
}

void InductHallOfFameHorses()
{
    // Remembered so that the money bar is redrawn once at the end, and only if a fee was paid.
    // Horses are inducted in slot order and each fee lowers what the next can afford: with 210000,
    // a first grade 0 leaves 180000, so a second horse deserving grade 0 gets 1.
    const uint32_t money = GetMoney();
    for (uint32_t s = 0; s < kManagedHorseCount; ++s) {
        const uint32_t horse = GetManagedHorseId(s);
        if (IsHallOfFameWorthy(horse)) InductHallOfFameHorse(horse);
    }
    if (!IsAutoAdvanceActive() && GetMoney() != money) g_HomeScreen.RedrawMoneyBar();
}
