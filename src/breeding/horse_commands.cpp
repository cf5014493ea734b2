/*
 * Runs the player's commands on a race horse or young horse as conversations: refuse what cannot
 * be done, ask, and store a change only after the player has answered. The functions under "Rules"
 * do the arithmetic and build the jockey lists without speaking, and the commands put the dialogue
 * around them. Most commands speak through a TrainerTalk, whose lifetime is the time the shared
 * message window stays open, so the jockey list is opened only after the talk's block has ended.
 * Names and numbers reach the texts through g_MessageEngine and are set before the line that needs
 * them.
 */
#include "breeding/horse_commands.h"

#include <algorithm>
#include <cstring>

#include "breeding/gear_editor.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "management/rotation_plan.h"
#include "screens/info/info_windows.h"
#include "screens/info/memo_card_editor.h"
#include "screens/lists/list_screens.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kPlaceStable = 0, kPlacePasture = 1, kPlaceAbroad = 2;
constexpr uint32_t kAilmentRest = 1;
constexpr uint32_t kRetired = 1;
// Every listed jockey of both tables (those of the short table with a guest licence), and every
// jockey not retired.
constexpr uint32_t kListedJockeys = 1u << 20;
constexpr uint32_t kActiveJockeys = (1u << 31) | (1u << 30);
// A friendship must be above this value: 9 is refused, 10 is enough.
constexpr uint32_t kRequestFriendship = 9;
// A race abroad this many weeks away or nearer no longer takes a request, so the fourth week
// before it is the last that does.
constexpr uint32_t kOverseasRequestWeeks = 3;
constexpr uint32_t kYoungHorseNameBytes = 32;
constexpr int32_t kMenuX = 600, kMenuY = 232;

// Row k here, kMonthsOfChoice[k] and PastureWeeks(k) describe the same rest, so all three must
// change together. The last row is 6 months, 6 and 24 weeks.
const char* const kMonthChoices[4] = {"１カ月", "２カ月", "３カ月", "６カ月"};
constexpr uint32_t kMonthsOfChoice[4] = {1, 2, 3, 6};

const char* Text(uint32_t message) { return GetMessageText(message); }
uint16_t NextRace(uint32_t horse) { return uint16_t(GetRaceHorseNextRace(horse)); }
// Both tests must hold before the code is used as a race: RaceCodeToIndex and the jockey commands
// are reached only through this check when called from this file.
bool HasValidNextRace(uint32_t horse)
{
    const uint16_t code = NextRace(horse);
    return IsRaceCodeValid(code) && IsRaceCodeRegular(code);
}
PersonId TrainerOf(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }

// The horse, its trainer and its next race in the subjects the trainer's texts read.
void SetHorseSubjects(uint32_t horse)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    // Without a valid next race the race subject keeps whatever an earlier conversation left
    // there, so a text said in that case should not name the race.
    if (HasValidNextRace(horse)) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(NextRace(horse)), 0);
}

// The trainer's conversation on the horse: opened on construction, closed on leaving.
class TrainerTalk {
public:
    // The subjects are set before the window opens, so the first line already speaks of this
    // horse. Jockey, farm and number values are not touched here; the commands set those
    // themselves.
    explicit TrainerTalk(uint32_t horse) : speaker_(TrainerOf(horse))
    {
        SetHorseSubjects(horse);
        Open();
    }
    // Every early return in a command closes the window through this destructor. There is one
    // shared window, so a second talk, or a SayOnce, started while one is alive would close it
    // under the first.
    ~TrainerTalk() { g_MessageWindow.Close(); }
    // A copy would close the shared window a second time when it was destroyed.
    TrainerTalk(const TrainerTalk&) = delete;
    TrainerTalk& operator=(const TrainerTalk&) = delete;

    void Open() { g_MessageWindow.Open(speaker_, nullptr, g_MainWindowHandle); }
    void Close() { g_MessageWindow.Close(); }
    void Say(uint32_t message) { g_MessageWindow.Say(Text(message), 1, 1); }
    bool Ask(uint32_t message) { return g_MessageWindow.Ask(Text(message), kYesNoStyle, 1) != 0; }

private:
    PersonId speaker_;
};

// For a refusal or a closing line outside a running talk: the window opens, says one text and
// closes again before this returns.
void SayOnce(uint32_t horse, uint32_t message)
{
    TrainerTalk talk(horse);
    talk.Say(message);
}

// The result is the row index. Callers treat anything outside their rows as the player backing out
// and change nothing.
int32_t RunMenu(int32_t count, const char* const* items)
{
    return RunListPopup(kMenuX, kMenuY, count, items, nullptr, 1, 0, g_MainWindowHandle, 0, count, 0);
}

// The date of a week index in the number variables the texts name it by: month, week of month.
void SetDateNumbers(uint32_t weekIndex)
{
    uint32_t period = 0, week = 0, month = 0, weekOfMonth = 0;
    WeekIndexToPeriodWeek(weekIndex, &period, &week);
    WeekToMonthWeek(period, week, &month, &weekOfMonth);
    g_MessageEngine.SetNumber(month, 0);
    g_MessageEngine.SetNumber(weekOfMonth, 1);
}

// The jockey lists' rows: the current jockey picked out.
uint32_t g_ListedCurrent = kJockeyNone;
const uint8_t kNoneUnavailable[kJockeyNone] = {};
// The list calls this with only the selection and the jockey, so the current jockey has to come
// through g_ListedCurrent.
uint16_t CurrentJockeyColour(uint16_t selected, uint32_t jockey)
{
    return JockeyChoiceRowColour(selected, jockey, kNoneUnavailable, g_ListedCurrent);
}
uint32_t ChooseJockey(uint16_t* list, uint32_t current)
{
    // Must be set before the list runs, since CurrentJockeyColour reads it while rows are drawn.
    // The result is a jockey id, and callers take kJockeyNone or above as cancelled.
    g_ListedCurrent = current;
    ListSetup setup;
    setup.flags = kListShowCancel;
    return ChooseJockeyFromList(list, kJockeyBrowseFlags, setup, kJockeyListGeneral, CurrentJockeyColour, nullptr);
}

// Whether one of the player's other horses has the jockey asked for the same race.
bool IsRequestedForOtherHorse(uint32_t jockey, uint16_t code, uint32_t horse)
{
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t other = GetManagedHorseId(slot);
        // An id of 10000 or more marks a slot that holds no horse. The horse itself is skipped so
        // that its own standing request does not rule its jockey out.
        if (other >= 10000 || other == horse) continue;
        if (IsSameRace(NextRace(other), code) && GetManagedHorseJockey(slot) == jockey) return true;
    }
    return false;
}

bool IsGuestAllowed(uint32_t jockey, uint16_t code)
{
    // Detailed jockeys with an id below 240 may ride any race. Everyone else, including detailed
    // jockeys from 240 up, needs a guest licence for this very race.
    return IsDetailedJockeyId(jockey) && jockey < 240 ? true : IsGuestLicensedForRace(jockey, code);
}

bool IsCentralJockey(uint32_t jockey) { return IsDomesticJockeyId(jockey) && GetJockeyRegion(jockey) <= 1; }

// Writes the end mark after each new entry, so the list is properly ended at every moment. That
// takes one place beyond the jockeys, which is why the callers' arrays hold kJockeyNone + 1.
uint32_t AddJockey(uint16_t* list, uint32_t n, uint32_t jockey)
{
    list[n] = uint16_t(jockey);
    list[n + 1] = kJockeyNone;
    return n + 1;
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------------

uint32_t PastureWeeks(int32_t choice) { return 4 * uint32_t(choice == 3 ? 5 : choice) + 4; }

// Wraps at the end of the 52-week year: from week index 50, a rest of 4 weeks ends in index 2.
uint32_t PastureReturnWeek(uint32_t now, uint32_t weeks) { return (weeks + now) % 52; }

// Starts wear on the temper through temperament2, and the sum is capped at 3. With 10 starts,
// temperament2 of 2 and temperament 1, 20 / 15 gives 1 in whole numbers, so t is 2. The trainer's
// level can then add one more step.
uint32_t GearTemper(uint32_t starts, uint32_t temperament, uint32_t temperament2, uint32_t level, uint32_t horse)
{
    uint32_t t = std::min(starts * temperament2 / 15 + temperament, 3u);
    if (t == 3) return t;
    // The better the trainer's level, the fewer horse ids rise: every third at 6 and 7, every
    // fourth at 8 and 9, none at 10, every second at the other levels. Horse 10 under level 8
    // stays at 2, since 10 % 4 is 2, while horse 12 goes to 3. It depends on the id, not on
    // chance, so the answer is the same each time.
    const bool rises = ((level == 6 || level == 7) && horse % 3 == 0) || ((level == 8 || level == 9) && horse % 4 == 0) ||
                       ((level < 6 || level > 10) && horse % 2 == 0);
    return t + (rises ? 1 : 0);
}

// Picks the row from which gear is worn and the column from t. The + w and + brave forms step to
// the neighbouring message id, so those pairs must stay adjacent and w must be 0 or 1.
uint32_t GearRemark(uint32_t t, uint32_t first, uint32_t third, uint32_t flag, uint32_t w)
{
    const bool a = first != 0, c = third != 0, f = flag != 0;
    // The opposite of w, for the pairs whose timid text comes first. The flagged pairs have the
    // brave text first and add w directly.
    const uint32_t brave = w == 0 ? 1 : 0;
    // Each row: t = 3, t = 2, t below 2.
    auto pick = [&](uint32_t hard, uint32_t two, uint32_t below) { return t >= 3 ? hard : t == 2 ? two : below; };
    // The flag counts as plain blinkers only with a first colour and no third. A flag without a
    // first colour, or together with a third, gets this row instead, so this test has to come
    // before the next.
    if (f && (!a || c)) return pick(msg::kGearRemarkFlagged, msg::kGearRemarkFlaggedBrave + w, msg::kGearRemarkFlaggedCalm);
    if (f) return pick(msg::kGearRemarkBlinkers, msg::kGearRemarkBlinkersBrave + w, msg::kGearRemarkBlinkersBrave + w);
    if (!a && !c) return pick(msg::kGearRemarkNone, msg::kGearRemarkNoneTimid + brave, msg::kGearRemarkNoneCalm);
    if (!a) return pick(msg::kGearRemarkThird, msg::kGearRemarkThirdTimid + brave, msg::kGearRemarkThirdTimid + brave);
    if (!c) return pick(msg::kGearRemarkFirst, msg::kGearRemarkFirstTimid + brave, msg::kGearRemarkFirstTimid + brave);
    return pick(msg::kGearRemarkBoth, msg::kGearRemarkBothTimid + brave, msg::kGearRemarkBothTimid + brave);
}

// The first matching reason wins, so a horse that never started hears only that. With starts, a
// reserve of 40 or more warns of growth left, a reserve of 0 with development 59 warns too, and a
// reserve of 1 to 39 gives no warning.
uint32_t RetirementWarning(uint32_t starts, uint32_t growthReserve, uint32_t development)
{
    if (starts == 0) return msg::kRetireNoStart;
    if (growthReserve > 39) return msg::kRetireStillGrowing;
    if (growthReserve == 0 && development < 60) return msg::kRetireUndeveloped;
    return 0;
}

uint32_t ListEnteredJockeyChoices(uint32_t horse, uint16_t* list)
{
    // Ended before anything is added, so the list is valid even when nobody qualifies.
    list[0] = kJockeyNone;
    const uint16_t code = NextRace(horse);
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    const uint32_t location = GetRaceCodeLocation(code), day = GetRaceCodeDayNumber(code);
    const uint32_t current = GetEnteredHorseJockey(horse);
    uint16_t horses[18], jockeys[18];
    const uint32_t runners = GetRaceEntryList(slot, horses, jockeys);
    uint16_t all[kJockeyNone + 1];
    const uint32_t count = ListJockeys(kListedJockeys, all);
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t j = all[i];
        const uint32_t venue = GetJockeyVenue(j, day);
        // A jockey already booked for that day can ride only where he is. One with no venue yet
        // stays on offer, and ChangeEnteredJockey fixes his venue if he is chosen.
        if (venue != kVenueUndecided && venue != location) continue;
        if (!IsGuestAllowed(j, code)) continue;
        bool riding = false;
        // The horse's own entry is left out of the comparison, so its present jockey does not
        // count as taken.
        for (uint32_t r = 0; r < runners; ++r) riding = riding || (horses[r] != horse && jockeys[r] == j);
        if (riding && j != current) continue;
        n = AddJockey(list, n, j);
    }
    return n;
}

// Abroad and at home follow different rules: abroad goes by friendship and by requests for the
// player's other horses, at home only by the right to ride the race. The list needs room for
// kJockeyNone + 1 entries.
uint32_t ListRequestJockeyChoices(uint32_t horse, uint16_t* list)
{
    list[0] = kJockeyNone;
    const uint16_t code = NextRace(horse);
    uint16_t all[kJockeyNone + 1];
    uint32_t n = 0;
    if (IsRaceCodeOverseas(code)) {
        const uint32_t count = QueryJockeys(kActiveJockeys, nullptr, all);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t j = all[i];
            if (IsDomesticJockeyId(j) && GetJockeyFriendship(j) > kRequestFriendship &&
                !IsRequestedForOtherHorse(j, code, horse))
                n = AddJockey(list, n, j);
        }
        return n;
    }
    const uint32_t count = ListJockeys(kListedJockeys, all);
    for (uint32_t i = 0; i < count; ++i)
        if (IsGuestAllowed(all[i], code)) n = AddJockey(list, n, all[i]);
    return n;
}

uint32_t ListMainJockeyCandidates(uint32_t horse, uint16_t* list)
{
    list[0] = kJockeyNone;
    bool seen[kJockeyNone] = {};
    uint32_t n = 0;
    // Each past race gives one jockey, looked up by the horse's place in it. Jockeys enter the
    // list in the order the walk meets them.
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        const uint32_t j = GetResultJockey(code, place, yearsAgo);
        // The range test comes first because it guards the index into seen. A race with no jockey
        // on record gives an id outside the range and is passed over.
        if (j < kJockeyNone && !seen[j] && !IsJockeyRetired(j) && IsCentralJockey(j)) {
            seen[j] = true;
            n = AddJockey(list, n, j);
        }
        return 0;
    });
    return n;
}

// ---- Commands ---------------------------------------------------------------------------------------

void SetTrainingIntensity(uint32_t horse)
{
    ShowTrainingHelp();
    // The refusals come before the TrainerTalk below, because SayOnce opens and closes the window
    // itself.
    if (!HasValidNextRace(horse)) return SayOnce(horse, msg::kTrainingNoRace);
    if (GetRaceHorsePlace(horse) == kPlacePasture) return SayOnce(horse, msg::kTrainingAtPasture);
    const uint32_t slot = ManagedHorseSlot(horse);
    TrainerTalk talk(horse);
    talk.Say(msg::kTrainingNextRace);
    char current[160] = {};
    FormatToBuffer(current, Text(msg::kTrainingCurrent), GetManagedHorseIntensityText(slot));
    g_MessageWindow.Say(current, 1, 1);
    const char* items[4];
    for (int32_t k = 0; k < 4; ++k) items[k] = GetTrainingIntensityName(k);
    const int32_t choice = RunMenu(4, items);
    // Backing out of the menu leaves the stored intensity alone, and leaving the function closes
    // the talk.
    if (choice < 0 || choice > 3) return;
    SetManagedHorseIntensity(slot, uint32_t(choice));
    char done[160] = {};
    FormatToBuffer(done, Text(msg::kTrainingSet), items[choice]);
    g_MessageWindow.Say(done, 1, 1);
}

int SendToPasture(uint32_t horse)
{
    ShowPastureHelp();
    if (IsRaceHorseBeforeStableEntry(horse)) return SayOnce(horse, msg::kPastureNotInStable), 0;
    const uint32_t place = GetRaceHorsePlace(horse);
    if (place == kPlacePasture) {
        // The text for a horse already resting can name its farm, so the farm subject is set
        // before it is said.
        g_MessageEngine.SetFarmSubject(GetRaceHorseFarm(horse), 0);
        return SayOnce(horse, msg::kPastureAlready), 0;
    }
    if (place == kPlaceAbroad) return SayOnce(horse, msg::kPastureAbroad), 0;
    TrainerTalk talk(horse);
    talk.Say(msg::kPastureAsk);
    const int32_t choice = RunMenu(4, kMonthChoices);
    if (choice < 0 || choice > 3) return 0;
    const uint32_t weeks = PastureWeeks(choice);
    const uint32_t slot = ManagedHorseSlot(horse);
    // Numbers 0 and 1 hold the month and week of the return, number 2 the length in months. For
    // the fourth row that is 6 months and a return 24 weeks on.
    SetDateNumbers(PastureReturnWeek(GetCurrentWeekIndex(), weeks));
    g_MessageEngine.SetNumber(kMonthsOfChoice[choice], 2);
    RotationPlan plan(slot);
    const bool plannedInside = plan.HasRaceWithinWeeks(weeks);
    // A planned race within the rest brings an extra question first. A no there skips the
    // confirmation, and a no to either leaves both the plan and the horse as they were.
    if ((plannedInside && !talk.Ask(msg::kPastureRaceInside)) || !talk.Ask(msg::kPastureConfirm)) {
        talk.Say(msg::kPastureCancelled);
        return 0;
    }
    talk.Say(msg::kPastureSent);
    if (plannedInside) {
        // The races that fall within the rest are dropped and the plan committed before the horse
        // leaves; a plan without such races is not written at all.
        plan.RemoveRacesWithinWeeks(weeks);
        plan.Commit(horse);
    }
    SendRaceHorseToPasture(horse, weeks, kAilmentRest);
    return 1;
}

int JockeyCommand(uint32_t horse)
{
    ShowJockeyHelp();
    if (GetRaceHorsePlace(horse) == kPlacePasture) return SayOnce(horse, msg::kJockeyAtPasture), 0;
    if (!HasValidNextRace(horse)) return SayOnce(horse, msg::kJockeyNoRace), 0;
    // A race this week already has an entry, so its jockey is changed there; a later race has only
    // the request kept in the managed-horse slot. Both commands rely on the checks above for a
    // valid next race.
    return IsRaceThisWeekForHorse(NextRace(horse), horse) ? ChangeEnteredJockey(horse) : RequestJockey(horse);
}

int ChangeEnteredJockey(uint32_t horse)
{
    const uint16_t code = NextRace(horse);
    const uint32_t current = GetEnteredHorseJockey(horse);
    // Subject 0 is the present jockey and subject 1, set further down, the new one, so a text can
    // name both.
    g_MessageEngine.SetJockeySubject(current, 0);
    if (IsRaceCodeOverseas(code)) return SayOnce(horse, msg::kJockeyOverseas), 0;
    uint16_t list[kJockeyNone + 1];
    {
        // The inner block ends the talk, and so closes the message window, before the jockey list
        // comes up.
        TrainerTalk talk(horse);
        if (!talk.Ask(msg::kJockeyChangeAsk)) return 0;
        talk.Say(msg::kJockeyChoose);
    }
    ListEnteredJockeyChoices(horse, list);
    const uint32_t chosen = ChooseJockey(list, current);
    if (chosen >= kJockeyNone) return SayOnce(horse, msg::kJockeyListCancelled), 0;
    if (chosen == current) return SayOnce(horse, msg::kJockeySame), 0;
    g_MessageEngine.SetJockeySubject(chosen, 1);
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    // The jockey is held in two places, this week's entry and the managed-horse slot, and both
    // must be written or they would disagree.
    SetRaceEntryJockey(slot, FindRaceEntryHorse(slot, horse), chosen);
    SetManagedHorseJockey(ManagedHorseSlot(horse), chosen);
    // A free jockey now rides at the race's venue that day.
    const uint32_t day = GetRaceCodeDayNumber(code);
    // From here on ListEnteredJockeyChoices leaves him out of races at other venues that day.
    if (GetJockeyVenue(chosen, day) == kVenueUndecided) SetJockeyVenue(chosen, day, GetRaceCodeLocation(code));
    SayOnce(horse, msg::kJockeyChanged);
    return 1;
}

int RequestJockey(uint32_t horse)
{
    const uint16_t code = NextRace(horse);
    const uint32_t slot = ManagedHorseSlot(horse);
    const uint32_t current = GetManagedHorseJockey(slot);
    g_MessageEngine.SetJockeySubject(current, 0);
    uint16_t list[kJockeyNone + 1];
    const uint32_t n = ListRequestJockeyChoices(horse, list);
    if (IsRaceCodeOverseas(code)) {
        if (WeeksUntilRaceForHorse(code, horse) <= int32_t(kOverseasRequestWeeks)) return SayOnce(horse, msg::kJockeyOverseas), 0;
        uint16_t active[kJockeyNone + 1];
        const uint32_t count = QueryJockeys(kActiveJockeys, nullptr, active);
        // The same friendship test as in ListRequestJockeyChoices, but without the check for other
        // horses. That tells two empty lists apart: no friend at all, or every friend already
        // asked for this race.
        const bool friends = std::any_of(active, active + count, [](uint16_t j) {
            return IsDomesticJockeyId(j) && GetJockeyFriendship(j) > kRequestFriendship;
        });
        if (!friends) return SayOnce(horse, msg::kJockeyNoFriend), 0;
        if (n == 0) return SayOnce(horse, msg::kJockeyAllRequested), 0;
    }
    {
        TrainerTalk talk(horse);
        if (!talk.Ask(msg::kJockeyRequestAsk)) return 0;
        talk.Say(msg::kJockeyRequestChoose);
    }
    const uint32_t chosen = ChooseJockey(list, current);
    if (chosen >= kJockeyNone) return SayOnce(horse, msg::kJockeyListCancelled), 0;
    if (chosen == current) return SayOnce(horse, msg::kJockeySame), 0;
    g_MessageEngine.SetJockeySubject(chosen, 1);
    // Only the slot is written, as the race has no entry to change yet.
    SetManagedHorseJockey(slot, chosen);
    SayOnce(horse, msg::kJockeyRequested);
    return 1;
}

int ChangeMainJockey(uint32_t horse)
{
    ShowMainJockeyHelp();
    uint16_t list[kJockeyNone + 1];
    const uint32_t n = ListMainJockeyCandidates(horse, list);
    const uint32_t current = GetRaceHorseJockey(horse);
    g_MessageEngine.SetJockeySubject(current, 0);
    if (n == 0) return SayOnce(horse, msg::kMainJockeyNone), 0;
    // With the present main jockey as the sole candidate there is nothing to choose, so the list
    // is not shown.
    if (n == 1 && list[0] == current) return SayOnce(horse, msg::kMainJockeyOnlyCurrent), 0;
    {
        TrainerTalk talk(horse);
        talk.Say(msg::kMainJockeyIntro);
        // A horse may have no main jockey, in which case the stored id is kJockeyNone or above and
        // the text without a name is used.
        talk.Say(current < kJockeyNone ? msg::kMainJockeyCurrent : msg::kMainJockeyNoCurrent);
        talk.Say(msg::kMainJockeyChoose);
    }
    for (;;) {
        const uint32_t chosen = ChooseJockey(list, current);
        if (chosen >= kJockeyNone) return SayOnce(horse, msg::kMainJockeyLeft), 0;
        g_MessageEngine.SetJockeySubject(chosen, 1);
        TrainerTalk talk(horse);
        // A no returns to the list. The talk belongs to the loop body, so it is closed before the
        // list opens again.
        if (!talk.Ask(msg::kMainJockeyAsk)) continue;
        SetRaceHorseJockey(horse, chosen);
        talk.Say(msg::kMainJockeySet);
        return 1;
    }
}

void OpenGearEditor(uint32_t horse)
{
    ShowGearHelp();
    if (IsRaceHorseBeforeStableEntry(horse)) return SayOnce(horse, msg::kGearNotInStable);
    const uint32_t slot = ManagedHorseSlot(horse);
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    const uint32_t t = GearTemper(GetRaceHorseStartCount(horse), GetRaceHorseTemperament(horse),
                                  GetRaceHorseTemperament2(horse), GetTrainerSkill0Level(trainer), horse);
    // 1 for a horse whose second guts is 0 or 1, the timid side of the remark pairs in GearRemark.
    const uint32_t w = GetRaceHorseGuts2(horse) < 2 ? 1 : 0;
    // The remark judges the gear as stored now, so it has to be said before the editor can change
    // it.
    SayOnce(horse, GearRemark(t, GetManagedHorseGear1(slot), GetManagedHorseGear3(slot),
                              GetManagedHorseGearFlag(slot), w));
    GearEditorScreen editor;
    editor.Show(horse);
    // Returns when the editor's modal loop ends. The editor lives on this stack frame, so it must
    // be closed before the function leaves.
    ModalLoop::Run(g_MainWindowHandle);
    editor.Close();
}

int RetireRaceHorse(uint32_t horse)
{
    ShowRetirementHelp();
    // Age 3 is still refused; 4 is the first age at which a horse can retire.
    if (GetRaceHorseAge(horse) <= 3) return SayOnce(horse, msg::kRetireTooYoung), 0;
    TrainerTalk talk(horse);
    // The warning only informs. Whatever it says, the question below still decides.
    if (const uint32_t warning = RetirementWarning(GetRaceHorseStartCount(horse), GetRaceHorseGrowthReserve(horse),
                                                   GetRaceHorseDevelopment(horse)))
        talk.Say(warning);
    if (!talk.Ask(msg::kRetireAsk)) return 0;
    talk.Say(msg::kRetireDone);
    const uint16_t code = NextRace(horse);
    // Only a race of this week has an entry to take the horse out of. Left in, the retired horse
    // would still be listed as a runner.
    if (IsRaceCodeValid(code) && IsRaceThisWeekForHorse(code, horse)) RemoveRaceEntryHorse(GetRaceEntrySlot(code, 1), horse);
    SetRaceHorseRetireState(horse, kRetired);
    // Comes last and empties the slot, so nothing after it may count on the slot's jockey, gear or
    // intensity.
    ResetManagedHorseSlot(ManagedHorseSlot(horse));
    return 1;
}

int RenameYoungHorse(uint32_t foal)
{
    // The farm manager speaks here, not a trainer, so the window is opened and closed by hand and
    // each way out of the loop has to close it.
    const uint32_t slot = FindFoalSlot(foal);
    const PersonId manager = GetPlayerFarmManagerPersonId();
    char intro[128] = {};
    FormatToBuffer(intro, Text(msg::kRenameIntro), GetFoalDisplayName(foal));
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(intro, 1, 1);
    g_MessageWindow.Close();
    for (;;) {
        // Katakana and digits only: the name is lettered on the young horse's card in glyphs
        // that exist for those alone, so any other character would leave the card blank.
        char name[kYoungHorseNameBytes + 1] = {};
        const int accepted = RunKatakanaDigitNameDialog(name, sizeof name);
        char question[256] = {};
        // Cancelling and confirming an empty name are treated alike: the question then asks about
        // keeping the present display name.
        const bool empty = accepted != 1 || name[0] == 0;
        FormatToBuffer(question, Text(empty ? msg::kRenameEmptyAsk : msg::kRenameAsk),
                       empty ? GetFoalDisplayName(foal) : name);
        g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
        if (!g_MessageWindow.Ask(question, kYesNoStyle, 1)) {
            g_MessageWindow.Close();
            // A no starts over with a cleared buffer, so the rejected name is not carried into the
            // next round. The loop ends only with a yes.
            continue;
        }
        // Stored only after the yes, and only when there is a name; keeping the old one leaves the
        // foal slot untouched and returns 0.
        if (!empty) SetFoalSlotName(slot, name);
        g_MessageWindow.Say(Text(empty ? msg::kRenameKept : msg::kRenameDone), 1, 1);
        g_MessageWindow.Close();
        return empty ? 0 : 1;
    }
}

void EditOwnHorseMemoCard(uint32_t horse, int32_t help)
{
    EditManagedHorseMemoCard(ManagedHorseSlot(horse), help);
}

void EditYoungHorseMemoCard(uint32_t foal)
{
    EditFoalSlotMemoCard(FindFoalSlot(foal));
}
