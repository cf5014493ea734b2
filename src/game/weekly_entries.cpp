/*
 * Turns the declared plans of the race horses into this week's race entries. EnterWeekRaces
 * collects the due horses as candidates, has jockeys booked and hands over to FillWeekRaceEntries,
 * which sorts by key, lets the player withdraw horses and fills one slot after another. The steps
 * share one candidate record: ids, keys and scores are parallel arrays, while bookings are indexed
 * by horse id and so survive reordering. Horses left without a place have their plan moved on or a
 * new race chosen.
 */
#include "game/weekly_entries.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/utility.h"
#include "game/entry_banner.h"
#include "game/entry_candidates.h"
#include "game/entry_orderings.h"
#include "game/jockey_booking.h"
#include "race/next_race.h"
#include "race/race_entry_screen.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// From this race class up, domestic horses are ranked by earnings; below it, by their own class.
constexpr uint32_t kOpenClass = 7;

// The trainer of the horse says the message in the dialogue window (opened with his face when it
// is not open).
void TrainerSays(uint32_t horse, MessageId message)
{
    const PersonId trainer = TrainerToPersonId(GetRaceHorseTrainer(horse));
    if (g_MessageWindow.IsShown())
        g_MessageWindow.SayAs(trainer, GetMessageText(message), 1, 1);
    else {
        g_MessageWindow.Open(trainer, nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(message), 1, 1);
    }
}

void SetHorseSubjects(uint32_t horse, uint32_t race)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(race, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
}

// The plan moves on; past a rest that came up, once more. True when a rest came up.
bool MovePlanOn(uint32_t horse)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    // One step only: the callers learn of the rest from the result and make the second step
    // themselves, so the trainer can speak in between.
    AdvanceManagedHorsePlan(slot, 1);
    if (!IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(horse)))) return false;
    return true;
}

// Whether a race right of the horse names the race: the trial rights of lists 0..2 and the
// selected entrants of list 3, each in the weeks its list serves.
bool HoldsRaceRight(uint32_t horse, uint32_t race)
{
    // The order must match the list numbers of GetRaceRightListRace, since one index picks both
    // the race and the test.
    static int (*const kHolds[4])(uint32_t) = {HasTrialRightA, HasTrialRightB, HasTrialRightC, IsSelectedEntrant};
    for (uint32_t list = 0; list < 4; ++list)
        if (GetRaceRightListRace(list) == race && kHolds[list](horse)) return true;
    return false;
}

// The banner's closing and the message window's: whatever the fill opened.
struct FillDisplay {
    EntryBanner banner;
    ~FillDisplay()
    {
        // A refusal during the fill may have opened the window too, so it is tested on its own and
        // not tied to the banner.
        if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
        banner.Close();
    }
};

// The run of candidates from `first` with the same entry slot.
uint32_t SlotRunEnd(const EntryCandidates& c, uint32_t first)
{
    const uint32_t slot = EntryKeySlot(c.keys[first]);
    uint32_t end = first;
    while (end < c.count && EntryKeySlot(c.keys[end]) == slot) ++end;
    return end;
}

// Fills the slot from the run [first, end): whole tie groups while they fit, the last one
// shuffled; places[i - first] tells who got one.
void FillRace(EntryCandidates& c, uint32_t first, uint32_t end, uint8_t* placed)
{
    const uint32_t slot = EntryKeySlot(c.keys[first]);
    // Runners already in the slot count towards the field size, such as those the weekly turn
    // prefills before the entry.
    uint32_t n = GetRaceEntryList(slot, nullptr, nullptr);
    const uint32_t cap = GetRaceFieldSize(GetEntrySlotRaceId(slot));
    uint32_t i = first;
    while (n < cap && i < end) {
        const uint32_t priority = EntryKeyPriority(c.keys[i]);
        // A priority of 0 ends the fill: this horse and the rest of the run get no place.
        if (priority == 0) break;
        uint32_t groupEnd = i;
        while (groupEnd < end && EntryKeyPriority(c.keys[groupEnd]) == priority) ++groupEnd;
        const uint32_t size = groupEnd - i;
        // With 16 of 18 places taken and a tie of four, the four are shuffled and the first two
        // accepted get in. Shuffling the ids alone is enough: the tied keys share slot and
        // priority, and the booking is looked up by horse.
        if (n + size > cap) ShuffleArray16(&c.ids[i], size, size);
        for (; i < groupEnd && n < cap; ++i) {
            const uint32_t h = c.ids[i];
            // A slot without room (a race not held this week) refuses: that is no place.
            if (AddRaceEntryHorse(slot, h, c.booked[h]) < kRaceEntryRefused) {
                placed[i - first] = 1;
                ++n;
            }
        }
    }
}

}  // namespace

uint32_t MakeCandidateEntryKey(uint32_t horse, uint32_t race, uint32_t slot)
{
    const bool domestic = IsDomesticHorseId(horse);
    const uint32_t earnings = GetRaceHorseCurrentClassEarnings(horse);
    // Earnings of 0 are raised to 1 before the conversion, because FillRace gives no place at
    // priority 0.
    const uint32_t atLeastOne = EntryPriorityValue(earnings > 0 ? earnings : 1);
    uint32_t priority = 0;
    if (IsRaceOverseas(race)) {
        priority = domestic ? kEntryPriorityFirst : atLeastOne;
    } else if (IsRaceRegional(race)) {
        priority = domestic ? kEntryPriorityRight | EntryPriorityValue(earnings) : atLeastOne;
    } else if (!domestic) {
        priority = kEntryPriorityFirst;
    } else {
        const uint32_t horseClass = GetRaceHorseClass(horse);
        // Classes 1 and 2 both count as 2, so they tie and the draw decides between them; a class
        // 4 horse keeps its 4.
        priority = GetRaceClass(race) >= kOpenClass ? atLeastOne : (horseClass > 2 ? horseClass : 2);
        if (HoldsRaceRight(horse, race)) priority |= kEntryPriorityRight;
    }
    return MakeEntryKey(GetRaceClass(race), slot, priority);
}

// Serves as the callback of QueryRaceHorses and returns 0 on each path; what it finds goes into
// the shared run through AddEntryCandidate.
uint32_t AddEntryCandidateIfDue(uint32_t horse)
{
    if (IsDetailedHorseId(horse) && IsRaceHorseAtPasture(horse)) return 0;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    if (!IsRaceCodeRegular(next)) {
        // The horse only gets a plan here; it does not become a candidate in this pass, whatever
        // race is chosen.
        if (!CanHorseGoUnplanned(horse, next)) ChooseNextRace(horse, 0);
        return 0;
    }
    // The age in the code tells this year's race from one planned for the same week a year on.
    if (!IsRaceThisWeekForHorse(next, horse) || GetRaceCodeAge(next) != GetRaceHorseAge(horse) ||
        IsRaceCodeBeforeNow(next))
        return 0;
    const uint16_t race = RaceCodeToIndex(next);
    const uint32_t slot = GetRaceEntrySlot(next, 1);
    AddEntryCandidate(horse, race, MakeCandidateEntryKey(horse, race, slot), slot);
    return 0;
}

namespace {
// Kept apart from the run so that it can be read after the entry is over; a run that is not ready
// leaves the earlier count standing.
uint32_t g_LastCandidateCount = 0;
}

uint32_t GetLastEntryCandidateCount() { return g_LastCandidateCount; }

void EnterWeekRaces()
{
    EntryCandidatesRun run;
    if (!run.Ready()) return;
    // Venues are wiped before the booking so that none carries over from the week before.
    for (uint32_t j = 0; j < kJockeyNone; ++j)
        for (uint32_t day = 0; day < kJockeyDays; ++day) SetJockeyVenue(j, day, kVenueUndecided);
    ResetJockeyVenues();
    QueryRaceHorses(0, AddEntryCandidateIfDue, nullptr);
    g_LastCandidateCount = run->count;
    if (run->count == 0) return;
    AssignWeekJockeys(GetCurrentPeriod(), GetCurrentWeek());
    RestoreJockeyVenues();
    FillWeekRaceEntries();
}

void FillWeekRaceEntries()
{
    EntryCandidates* run = GetEntryCandidates();
    if (!run) return;
    EntryCandidates& c = *run;
    // Sorting brings the candidates of a slot together, which SlotRunEnd and the group search in
    // ConfirmPlayerEntries rely on; ids and scores move with their keys.
    MergeSortArray<uint32_t, uint16_t, uint32_t>(c.keys, c.ids, c.scores, c.count, 0, CompareUnsigned);
    c.ids[c.count] = kRaceHorseNone;

    FillDisplay display;
    // The confirmation stands first in the test because it must run during auto-advance too: it
    // takes withdrawn horses out of the candidates before the loop below reads the count.
    if (ConfirmPlayerEntries() && !IsAutoAdvanceActive()) {
        display.banner.Open();
        g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(msg::kEntryRegistering), 1, 0);
    }

    uint8_t placed[kRaceHorseNone];
    for (uint32_t first = 0; first < c.count;) {
        const uint32_t slot = EntryKeySlot(c.keys[first]);
        OrderRaceEntrants(slot, GetEntrySlotRaceCode(slot), &c.ids[first], &c.keys[first]);
        // The end is looked up after the special ordering, which is handed the ids and keys in
        // place.
        const uint32_t end = SlotRunEnd(c, first);
        // The array is reused from race to race, so the part this run needs is reset first.
        for (uint32_t i = first; i < end; ++i) placed[i - first] = 0;
        FillRace(c, first, end, placed);
        const uint16_t race = GetEntrySlotRaceId(slot);
        for (uint32_t i = first; i < end; ++i) {
            if (placed[i - first]) continue;
            const uint32_t h = c.ids[i];
            if (IsPlayerHorse(h))
                NotifyEntryRefused(h, race);
            else
                ChooseNextRace(h, 1);
        }
        first = end;
    }
}

// Larger keys stand for earlier rows. Race 1 gives a fromLast of 13 and race 14 gives 0, so race 1
// of kind 0 on day 0 becomes 0x18D20000, still below the regional 0x20000000. The low byte stays
// free for the entry slot that ConfirmPlayerEntries puts there.
uint32_t GetEntryRowOrderKey(uint32_t horse)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    const uint32_t kind = GetRaceCodeKind(next), number = GetRaceCodeNumber(next);
    const uint32_t fromLast = number <= 14 ? 14 - number : 0;
    switch (kind) {
    case kRaceKindAmerican: return 0x80000000u + (fromLast << 20);
    case kRaceKindEuropean: return 0x40000000u + (fromLast << 20);
    case kRaceKindRegional: return 0x20000000u;
    default: break;
    }
    const uint32_t day = GetRaceCodeDay(next);
    return 0x10000000u + ((1 - day) << 27) + (fromLast << 20) + ((2 - kind) << 16);
}

int ConfirmPlayerEntries()
{
    EntryCandidates& c = *GetEntryCandidates();
    uint16_t horses[kRaceEntryScreenRows];
    uint32_t entered[kRaceEntryScreenRows], info[kRaceEntryScreenRows], groupStart[kRaceEntryScreenRows];
    uint32_t rows = 0, slotFirst = 0;
    // A player's horse beyond the last screen row stays a candidate without being asked about.
    for (uint32_t i = 0; i < c.count && rows < kRaceEntryScreenRows; ++i) {
        if (i == 0 || EntryKeySlot(c.keys[i]) != EntryKeySlot(c.keys[i - 1])) slotFirst = i;
        const uint32_t h = c.ids[i];
        if (!IsPlayerHorse(h)) continue;
        horses[rows] = uint16_t(h);
        info[rows] = (GetEntryRowOrderKey(h) & ~0xFFu) | EntryKeySlot(c.keys[i]);
        groupStart[rows] = slotFirst;
        entered[rows] = 1;
        ++rows;
    }
    if (rows == 0) return 0;
    // The entered marks are not sorted along, since each row still holds 1 until the screen has
    // run.
    MergeSortArray<uint32_t, uint16_t, uint32_t>(info, horses, groupStart, rows, 0, CompareUnsigned);
    const int32_t staying = RaceEntryScreen(rows, horses, entered, info, groupStart);
    if (staying < int32_t(rows)) {
        for (uint32_t r = 0; r < rows; ++r) {
            if (entered[r]) continue;
            const uint32_t h = horses[r];
            // Read before the plan moves on, because the message needs the race the horse is
            // leaving.
            const uint16_t race = RaceCodeToIndex(uint16_t(GetRaceHorseNextRace(h)));
            if (MovePlanOn(h)) {
                SetHorseSubjects(h, race);
                TrainerSays(h, msg::kEntryWithdrawnRest);
                MovePlanOn(h);
            }
            // Out of the candidates: the ones after it move up.
            for (uint32_t i = 0; i < c.count; ++i) {
                if (c.ids[i] != h) continue;
                // Shifting all three arrays by one keeps them parallel and in sorted order. The
                // horse is searched by id because earlier removals have moved the positions.
                for (uint32_t k = i; k + 1 < c.count; ++k) {
                    c.ids[k] = c.ids[k + 1];
                    c.keys[k] = c.keys[k + 1];
                    c.scores[k] = c.scores[k + 1];
                }
                // The end marker moves down together with the count.
                c.ids[--c.count] = kRaceHorseNone;
                break;
            }
        }
    }
    if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
    return staying > 0;
}

void NotifyEntryRefused(uint32_t horse, uint32_t race)
{
    const bool quiet = IsAutoAdvanceActive();
    SetHorseSubjects(horse, race);
    if (!quiet) TrainerSays(horse, msg::kEntryRefused);
    // The plan moves on during auto-advance as well; only the trainer's words are left out.
    if (MovePlanOn(horse)) {
        if (!quiet) TrainerSays(horse, msg::kEntryRefusedRest);
        MovePlanOn(horse);
    }
}
