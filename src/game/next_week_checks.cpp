/*
 * Thins out the player's runners for next week, then compares the jockeys he asked for with a
 * trial booking. CheckPlayerNextWeek drives it: it groups his horses by race, hands crowded groups
 * to LimitPlayerRunners, queries again and fills an entry run through RunTrialBooking. Horses
 * booked with another jockey go into a list whose hook is OfferJockeyChange. That hook passes the
 * race code, the unavailable jockeys and the request to the list callbacks through globals, and it
 * needs the trial object to be still alive.
 */
#include "game/next_week_checks.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/utility.h"
#include "game/entry_candidates.h"
#include "game/jockey_booking.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
constexpr uint32_t kOfferedJockeys = Bit(29) | Bit(28) | Bit(27) | Bit(26) | Bit(20);

uint32_t IsNextWeeksRace(uint32_t horse) { return IsRaceNextWeekForHorse(uint16_t(GetRaceHorseNextRace(horse)), horse) ? 1 : 0; }

PersonId TrainerOf(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }

// The plan moves on, past a rest too (the trainer telling of it when asked).
void WithdrawFromRace(uint32_t horse, bool tell)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    // Read before the plan advances, since afterwards the horse's next race is already another one
    // and the message could not name the race given up.
    const uint16_t race = RaceCodeToIndex(uint16_t(GetRaceHorseNextRace(horse)));
    AdvanceManagedHorsePlan(slot, 1);
    if (!IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(horse)))) return;
    if (tell) {
        g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
        g_MessageEngine.SetRaceSubject(race, 0);
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        ShowMessage(TrainerOf(horse), GetMessageText(msg::kLimitWithdrawnRest), g_MainWindowHandle);
    }
    AdvanceManagedHorsePlan(slot, 1);
}

// The offer's jockey list: the unavailable ones and the one asked for so far.
uint8_t g_Unavailable[kJockeyNone];
uint32_t g_Requested = kJockeyNone;
uint16_t OfferedJockeyColour(uint16_t selected, uint32_t jockey)
{
    return JockeyChoiceRowColour(selected, jockey, g_Unavailable, g_Requested);
}

// Set by OfferJockeyChange before its jockey query, because IsOfferable gets no race argument and
// judges guest licences by this code.
uint16_t g_OfferCode = 0xFFFF;
uint32_t IsOfferable(uint32_t jockey)
{
    return jockey < kFirstShortJockey || IsGuestLicensedForRace(jockey, g_OfferCode) ? 1 : 0;
}

}  // namespace

void RunTrialBooking(uint32_t period, uint32_t week)
{
    ResetJockeyVenues();
    uint16_t horses[kRaceHorseNone + 1];
    // Taken from all race horses, not just the player's, because rivals compete for the same
    // jockeys and decide whom he can get.
    const uint32_t n = QueryRaceHorses(0, IsNextWeeksRace, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t code = ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horses[i])));
        AddEntryCandidate(horses[i], RaceCodeToIndex(code), 0, GetRaceEntrySlot(code, 0));
    }
    if (n > 0) AssignWeekJockeys(period, week);
}

void LimitPlayerRunners(const uint16_t* horses, uint32_t n, uint32_t race)
{
    uint16_t list[kRaceHorseNone + 1];
    uint32_t starts[kRaceHorseNone];
    n = n < kRaceHorseNone ? n : kRaceHorseNone;
    for (uint32_t i = 0; i < n; ++i) {
        list[i] = horses[i];
        starts[i] = GetRaceHorseStartCount(horses[i]);
    }
    list[n] = uint16_t(kRaceHorseNone);
    // Fewest starts first, with list reordered alongside its keys; the auto-advance cut below
    // relies on this order.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(starts, list, nullptr, n, 1, CompareUnsigned);

    if (IsAutoAdvanceActive()) {
        // With six runners, positions 4 and 5 go, the two horses with the most starts.
        for (uint32_t i = kPlayerRunnersPerRace; i < n; ++i) WithdrawFromRace(list[i], false);
        return;
    }
    const PersonId secretary = GetSelectedSpecialPersonId();
    g_MessageEngine.SetNumber(n, 0);
    g_MessageEngine.SetRaceSubject(race, 0);
    ShowMessage(secretary, GetMessageText(msg::kLimitRunners), g_MainWindowHandle);
    int32_t marked = 0;
    // Repeats until the player confirms. A result of 0 or less counts as no marks, and confirming
    // that withdraws every horse.
    for (;;) {
        ListSetup setup;
        setup.maximumMarks = kPlayerRunnersPerRace;
        // By the next race, which is the same race for all: the order of fewest starts stays.
        setup.initialSortColumn = 5;
        marked = BrowseHorseList(list, 0, setup, 0, nullptr, nullptr, nullptr, nullptr);
        if (marked <= 0) {
            marked = 0;
            if (AskMessage(secretary, GetMessageText(msg::kLimitRunnersNoneAsk), kYesNoStyle, g_MainWindowHandle)) break;
        } else {
            g_MessageEngine.SetNumber(uint32_t(marked), 0);
            if (AskMessage(secretary, GetMessageText(msg::kLimitRunnersAsk), kYesNoStyle, g_MainWindowHandle)) break;
        }
    }
    // Marks are matched to list by position: of six horses with three marked, the other three
    // withdraw. With marked at 0 the marks are not consulted at all.
    for (uint32_t i = 0; i < n; ++i)
        if (marked == 0 || !g_ListMarks[i]) WithdrawFromRace(list[i], true);
}

int32_t OfferJockeyChange(uint32_t horse)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    const uint32_t requested = GetManagedHorseJockey(slot);
    const PersonId trainer = TrainerOf(horse);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    g_MessageEngine.SetJockeySubject(requested, 0);
    g_MessageWindow.Open(trainer, nullptr, g_MainWindowHandle);
    if (!g_MessageWindow.Ask(GetMessageText(msg::kJockeyOfferAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        return kBackToHorseList;
    }
    // The race's day and venue by next week's trial booking, which lasts while the list is open.
    SetBookingContext(horse);
    const BookingContext context = GetBookingContext();
    g_OfferCode = context.code;
    uint16_t jockeys[kJockeyNone + 1];
    QueryJockeys(kOfferedJockeys, IsOfferable, jockeys);
    // Marks of the previous offer would otherwise carry over, as the array outlives the call.
    for (uint8_t& u : g_Unavailable) u = 0;
    MarkJockeysUnavailableForRace(jockeys, g_Unavailable);
    g_MessageWindow.Say(GetMessageText(msg::kJockeyOfferChoose), 1, 1);
    g_MessageWindow.Close();

    g_Requested = requested;
    ListSetup setup;
    setup.flags = kListShowCancel;
    const uint32_t chosen = ChooseJockeyFromList(jockeys, kJockeyBrowseFlags, setup, kJockeyListRider, OfferedJockeyColour, nullptr);
    if (chosen < kJockeyNone) {
        const uint32_t v = GetBookingVenue(chosen, context.day);
        MessageId message = msg::kJockeyOfferFree;
        // The venue on the race day picks the reply: 4 counts as abroad, the race's own location
        // with a ride in the same slot as riding, another decided venue as elsewhere. A jockey
        // still undecided, or at the location without that ride, stays free.
        if (v >= 3 && v <= 6)
            message = msg::kJockeyOfferAbroad;
        else if (v == context.location && IsJockeyBookedInRace(chosen, context.slot))
            message = msg::kJockeyOfferRiding;
        else if (v != kVenueUndecided && v != context.location)
            message = msg::kJockeyOfferElsewhere;
        g_MessageEngine.SetJockeySubject(chosen, 0);
        ShowMessage(trainer, GetMessageText(message), g_MainWindowHandle);
        // The choice is stored whatever the message said, so the player may insist on a busy
        // jockey.
        SetManagedHorseJockey(slot, chosen);
    }
    return kBackToHorseList;
}

void CheckPlayerNextWeek()
{
    uint16_t horses[kRaceHorseNone + 1];
    uint32_t codes[kRaceHorseNone];
    uint32_t n = QueryManagedHorses(0, IsNextWeeksRace, horses);
    if (n == 0) return;
    // Without the age part, so that horses bound for the same race get equal codes and fall into
    // one group.
    for (uint32_t i = 0; i < n; ++i) codes[i] = ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horses[i])));
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, horses, nullptr, n, 0, CompareUnsigned);
    // Each pass takes one run of equal codes: with five horses in one race and two in another,
    // positions 0 to 4 are limited and 5 to 6 left alone. The codes are a snapshot, so withdrawals
    // do not disturb later groups.
    for (uint32_t first = 0; first < n;) {
        uint32_t end = first + 1;
        while (end < n && codes[end] == codes[first]) ++end;
        if (IsRaceCodeValid(uint16_t(codes[first])) && end - first > kPlayerRunnersPerRace)
            LimitPlayerRunners(&horses[first], end - first, RaceCodeToIndex(uint16_t(codes[first])));
        first = end;
    }
    if (IsAutoAdvanceActive()) return;

    // Queried afresh because withdrawn horses have moved on in their plans.
    n = QueryManagedHorses(0, IsNextWeeksRace, horses);
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(1, &period, &week);
    EntryCandidatesRun trial;
    if (!trial.Ready()) return;
    RunTrialBooking(period, week);
    uint16_t differing[kRaceHorseNone + 1];
    uint32_t d = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (GetManagedHorseJockey(ManagedHorseSlot(horses[i])) != trial->booked[horses[i]]) differing[d++] = horses[i];
    differing[d] = uint16_t(kRaceHorseNone);
    if (d == 0) return;
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kJockeyBusyNotice), g_MainWindowHandle);
    ListSetup setup;
    BrowseHorseListSingle(differing, 0, setup, 1, nullptr, nullptr, nullptr, OfferJockeyChange);
}
