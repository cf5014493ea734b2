/*
 * Sends horses to particular races some weeks ahead, in three passes started by RunInvitations:
 * one horse for each invitation race four weeks away, then foreign runners for a race two weeks
 * away, then finishers of one race for another. Tables give the races and where their candidates
 * come from, and every candidate must also pass IsReadyForInvitation. Rival and foreign horses
 * simply get a new next race, while a player's horse gets a planned race and a jockey in its
 * managed slot. Unless auto-advance is on, the player is asked first through a window callback
 * that finds its table row in g_Asked.
 */
#include "game/invitations.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/overseas_entry.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t InvitationBit(uint32_t b) { return 1u << b; }
constexpr uint32_t kDetailedDomestic = kQueryDetailedHorses | InvitationBit(29) | InvitationBit(28);
constexpr uint32_t kForeignGroups = InvitationBit(27) | InvitationBit(26) | InvitationBit(25) | InvitationBit(24);
constexpr int32_t kAnswerYes = 3, kAnswerNo = 4;
constexpr uint32_t kPreferenceOverseas = 33;
constexpr uint32_t kRecentInvitationWeeks = 52;

// ---- The invitation races ------------------------------------------------------------------------

// Which horses the rule of an invitation race looks at.
enum class InvitationRule : uint8_t { Champion, DirtWinner, TurfWinner, UnbeatenWinner, ForeignBredDirt, ForeignBredTurf };

// For every rule but Champion the only possible candidate is the winner of the source race, taken
// from this year's result or last year's by yearsAgo. The question is what the trainer asks unless
// a text about last year's running replaces it.
struct InvitationRace {
    uint16_t code;
    InvitationRule rule;
    uint16_t source;    // whose winner is invited (0: the champion's rule)
    uint8_t yearsAgo;   // of the source's result
    MessageId question;
};

const InvitationRace kInvitationRaces[kInvitationRaceCount] = {
    {0x9DB8, InvitationRule::Champion, 0, 0, msg::kInviteAskRace0},
    {0xB018, InvitationRule::DirtWinner, 0xBE40, 1, msg::kInviteAskRace1},
    {0xB058, InvitationRule::TurfWinner, 0xBE60, 1, msg::kInviteAskRace2},
    {0x7438, InvitationRule::TurfWinner, 0x6668, 1, msg::kInviteAskRace3},
    {0x8198, InvitationRule::UnbeatenWinner, 0x5A60, 0, msg::kInviteAskRace4},
    {0x4498, InvitationRule::ForeignBredDirt, 0xC660, 1, msg::kInviteAskRace5},
    {0x58F8, InvitationRule::ForeignBredTurf, 0xC660, 1, msg::kInviteAskRace6},
};
// The races the champion of invitation 0 must have won three of.
constexpr uint16_t kChampionRaces[] = {690, 751, 828, 990, 1009, 1059, 1123};
// Invitation 4 holds while this year's race has a winner other than horse 0.
constexpr uint16_t kUnbeatenCondition = 0x6668;

// The foreign-runner races, their most foreign runners (a draw below it) and their prep list.
struct ForeignRunnerRace {
    uint16_t code;
    uint8_t most;
    int8_t prepList;  // -1: the graded winners of GIII and GII
    bool winnersOnly;
};
// A race with winnersOnly looks at the first place of each prep race, the others at the first five
// places.
const ForeignRunnerRace kForeignRunnerRaces[kForeignRunnerRaceCount] = {
    {0x4E60, 6, 0, false}, {0x5A60, 6, 0, true}, {0x5648, 4, 1, false}, {0x6668, 4, 1, true},
    {0x9E60, 4, 2, false}, {0xBA68, 4, 3, false}, {0xA260, 3, -1, false}, {0xB668, 4, 4, false},
};
constexpr uint16_t kPrepList1[] = {0xB0D8, 0x7838, 0x9838, 0x7DB8, 0x80F8, 0x8D78, 0xA538, 0xC538};
constexpr uint16_t kPrepList2[] = {0x8078, 0x9178, 0xA4F8, 0x4178, 0x51F8, 0x8578, 0x92B8, 0xC578, 0xC5B8, 0x9C98};
constexpr uint16_t kPrepList3[] = {0x6C78, 0x88F8, 0x7DB8, 0xA538, 0x9DF8, 0xC4F8};
constexpr uint16_t kPrepList4[] = {0x4CF8, 0x7838, 0x9838, 0x7DB8, 0x80F8, 0x8D78, 0xC538};
constexpr uint16_t kPrepList5[] = {0x5838, 0x58B8, 0x6D38, 0x78B8, 0x8478, 0x59B8, 0x9238};
struct PrepList {
    const uint16_t* codes;
    uint32_t count;
};
// The prepList of a race is a zero-based index here, so 0 means kPrepList1 and 4 means kPrepList5.
constexpr PrepList kPrepLists[] = {{kPrepList1, std::size(kPrepList1)}, {kPrepList2, std::size(kPrepList2)},
                                   {kPrepList3, std::size(kPrepList3)}, {kPrepList4, std::size(kPrepList4)},
                                   {kPrepList5, std::size(kPrepList5)}};

// Both codes also stand in kInvitationRaces: the target is the race of row 2, the source of the
// finishers that of row 0.
constexpr uint16_t kPrepFinisherTarget = 0xB058, kPrepFinisherRace = 0x9DB8;

bool IsWeekOf(uint16_t code, uint32_t period, uint32_t week)
{
    return GetRaceCodePeriod(code) == period && GetRaceCodeWeek(code) == week;
}

bool IsOlderDomestic(uint32_t h) { return IsDetailedDomesticHorseId(h) && GetRaceHorseAge(h) >= 4; }

// The horse's G1 wins within the last 52 weeks on the surface (turf 0, dirt 1), regional races
// not counted.
uint32_t RecentG1Wins(uint32_t horse, uint32_t surface)
{
    // The horse's age in weeks, for comparison with RaceCodeAbsoluteWeek. At age 5 in week 10 it
    // is 270, so a win in week 218 is exactly 52 weeks old and still counts, while one in week 217
    // does not.
    const uint32_t now = GetRaceHorseAge(horse) * 52 + GetCurrentWeekIndex();
    uint32_t wins = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        // Ends the walk at the first race that is too old, which relies on the history coming
        // newest first.
        if (now - RaceCodeAbsoluteWeek(code) > kRecentInvitationWeeks) return 1;
        const uint16_t race = RaceCodeToIndex(code);
        if (place == 0 && IsRaceG1(race) && !IsRaceRegional(race) && GetRaceSurface(race) == surface) ++wins;
        return 0;
    });
    return wins;
}

uint32_t ChampionRaceWins(uint32_t horse)
{
    // Counts over the whole career with no time limit, and a listed race won in two years counts
    // twice.
    uint32_t wins = 0;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        const uint16_t race = RaceCodeToIndex(code);
        if (place == 0 && std::find(std::begin(kChampionRaces), std::end(kChampionRaces), race) != std::end(kChampionRaces))
            ++wins;
        return 0;
    });
    return wins;
}

bool PassesInvitationRule(const InvitationRace& r, uint32_t h)
{
    // The rules based on a source race test for an older domestic horse here, because a race
    // result can name any horse. Champion has no such test, its candidates coming from a query
    // limited to the domestic groups.
    switch (r.rule) {
    case InvitationRule::Champion:
        return IsRaceHorseOlderG1Winner(h) && ChampionRaceWins(h) >= 3 && RecentG1Wins(h, 0) >= 3;
    case InvitationRule::DirtWinner: return IsOlderDomestic(h) && IsRaceHorseOlderG1Winner(h) && RecentG1Wins(h, 1) >= 3;
    case InvitationRule::TurfWinner: return IsOlderDomestic(h) && IsRaceHorseOlderG1Winner(h) && RecentG1Wins(h, 0) >= 3;
    case InvitationRule::UnbeatenWinner: {
        // Any valid winner of this year's race will do; it need not be h. Zero and ids from
        // kRaceHorseNone up count as no winner.
        const uint32_t condition = GetResultHorse(kUnbeatenCondition, 0, 0);
        return IsOlderDomestic(h) && IsUnbeatenThisYear(h) && condition != 0 && condition < kRaceHorseNone;
    }
    case InvitationRule::ForeignBredDirt:
        // This rule and the next share one source race, and the surface aptitude decides between
        // them, so a winner fits one row at most. With a best distance of 2200, a nonzero aptitude
        // passes here, but aptitude 0 fails the turf rule's 2400.
        return IsOlderDomestic(h) && IsForeignBredDomesticHorse(h) && IsRaceHorseUnbeaten(h) &&
               GetRaceHorseSurfaceAptitude(h) != 0 && GetRaceHorseBestDistance(h) >= 2000;
    case InvitationRule::ForeignBredTurf:
        return IsOlderDomestic(h) && IsForeignBredDomesticHorse(h) && IsRaceHorseUnbeaten(h) &&
               GetRaceHorseSurfaceAptitude(h) == 0 && GetRaceHorseBestDistance(h) >= 2400;
    }
    return false;
}

// ---- Asking the player ----------------------------------------------------------------------------

const InvitationRace* g_Asked = nullptr;

void SetInvitationSubjects(uint32_t horse, uint16_t code)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(code), 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
}

// The race window's hook: the trainer brings the invitation and asks.
int32_t AskInvitation(uint32_t horse)
{
    // The hook is handed only the horse, so the race comes from g_Asked. It is not tested for
    // null, so this may run only while InviteToRace has it set.
    const InvitationRace& r = *g_Asked;
    SetInvitationSubjects(horse, r.code);
    g_MessageWindow.Open(TrainerToPersonId(GetRaceHorseTrainer(horse)), nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kInviteTrainerIntro), 1, 1);
    MessageId question = r.question;
    const bool always = r.rule == InvitationRule::ForeignBredDirt || r.rule == InvitationRule::ForeignBredTurf;
    // A win last year takes precedence over merely having a place in last year's result. The two
    // foreign-bred rules keep their own question in either case.
    if (!always && IsRaceWinner(horse, r.code, 1))
        question = msg::kInviteAskWonLastYear;
    else if (!always && FindResultPlace(r.code, horse, 1) < kResultPlaces)
        question = msg::kInviteAskRanLastYear;
    const int yes = g_MessageWindow.Ask(GetMessageText(question), kYesNoStyle, 1);
    // The answer is handled while the window is still open, since AnswerInvitation speaks its
    // replies in it.
    const int32_t answer = AnswerInvitation(horse, yes);
    g_MessageWindow.Close();
    return answer;
}

// The jockey the player's side asks for the overseas race.
uint32_t ChooseInvitationJockey(uint32_t slot, uint16_t code)
{
    // The location is set only around the jockey choice and then put back to none, so that later
    // choices do not run with this race's location.
    SetOverseasEntryLocation(GetRaceCodeLocation(code));
    const uint32_t jockey = ChooseManagedHorseJockey(code, slot);
    SetOverseasEntryLocation(kOverseasEntryLocationNone);
    return jockey;
}

// Gives the race to at most one horse, the first in sorted order that can take it.
void InviteToRace(const InvitationRace& r)
{
    uint16_t ids[kRaceHorseNone + 1];
    // The row number comes from pointer subtraction, so r must be an element of kInvitationRaces
    // and not a copy.
    const uint32_t n = ListInvitationCandidates(uint32_t(&r - kInvitationRaces), ids);
    if (n == 0) return;
    uint32_t keys[kRaceHorseNone];
    for (uint32_t i = 0; i < n; ++i)
        keys[i] = GetRaceHorseDevelopment(ids[i]) * GetRaceHorseSpeed(ids[i]) + (IsPlayerHorse(ids[i]) ? 1u << 31 : 0);
    // The top bit keeps the player's horses in a block of their own, whatever the products.
    // Development 50 and speed 60 give 3000 for a rival's horse and 2147486648 for a player's.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, n, 0, CompareUnsigned);

    // True when a player's horse already has this race in its plan. All the player's horses are
    // then passed over and the invitation can go to a rival.
    bool planned = false;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        planned = planned || (h < kRaceHorseNone && IsPlayerHorse(h) && IsRaceInManagedHorsePlan(slot, r.code));
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = ids[i];
        if (IsPlayerHorse(h)) {
            if (planned) continue;
            const uint32_t slot = ManagedHorseSlot(h);
            // With auto-advance on nobody is asked: the invitation counts as accepted and the
            // preference score stays as it is.
            if (IsAutoAdvanceActive()) {
                InsertManagedHorsePlannedRace(slot, r.code);
                SetManagedHorseJockey(slot, ChooseInvitationJockey(slot, r.code));
            } else {
                g_Asked = &r;
                AskOverRaceHorseWindow(h, kHorseViewFlags, AskInvitation);
                // Cleared at once, as AnswerInvitation takes a null g_Asked to mean there is no
                // race to plan.
                g_Asked = nullptr;
            }
            // Reached after a refusal too: an invitation the player declines is not passed on to
            // another horse.
            return;
        }
        if (!IsAutoAdvanceActive()) {
            g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(h), 0);
            SetInvitationSubjects(h, r.code);
            g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
            g_MessageWindow.Say(GetMessageText(msg::kInviteRivalInvited), 1, 1);
            g_MessageWindow.Say(GetMessageText(msg::kInviteRivalAccepted), 1, 1);
            g_MessageWindow.Close();
        }
        // Set whether or not the messages were shown, so auto-advance changes only what the player
        // sees.
        SetRaceHorseNextRace(h, r.code, 1);
        return;
    }
}

// Declares the listed candidates in order, passing over those already declared, until `want`.
void DeclareForeign(const uint16_t* ids, uint32_t n, uint16_t code, uint32_t want)
{
    uint32_t declared = 0;
    for (uint32_t i = 0; i < n && declared < want; ++i) {
        // A horse placed in two prep races can be listed twice. Once its first entry is declared,
        // the second is skipped here without using up the number wanted.
        if (IsSameRace(uint16_t(GetRaceHorseNextRace(ids[i])), code)) continue;
        SetRaceHorseNextRace(ids[i], code, 1);
        ++declared;
    }
}

}  // namespace

bool IsReadyForInvitation(uint32_t horse, uint16_t code)
{
    if (!IsDetailedHorseId(horse) || IsRaceHorseRetired(horse) || GetRaceHorsePlace(horse) != 0 ||
        GetRaceHorseAilment(horse) != 0)
        return false;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // Another planned race is no obstacle by itself and may be replaced. The horse is refused if
    // it runs this week, is already going to this race, or is a domestic horse bound for an
    // overseas one.
    if (IsRaceCodeValid(next) && (IsRaceThisWeekForHorse(next, horse) || IsSameRace(next, code) ||
                                  (IsDomesticHorseId(horse) && IsRaceCodeOverseas(next))))
        return false;
    const uint32_t condition = GetRaceHorseCondition(horse);
    // The trend sets how much condition is needed: none for 1, 60 for 2 and 70 for 0, and other
    // trends are refused. A condition of 65 passes with trend 2 but fails with trend 0.
    switch (GetRaceHorseConditionTrend(horse)) {
    case 1: break;
    case 2:
        if (condition < 60) return false;
        break;
    case 0:
        if (condition < 70) return false;
        break;
    default: return false;
    }
    // Only a result of exactly 1 admits the horse.
    return IsHorseEligibleForRace(code, horse, 0) == 1;
}

int32_t AnswerInvitation(uint32_t horse, int yes)
{
    const InvitationRace* r = g_Asked;
    if (!yes) {
        g_MessageWindow.Say(GetMessageText(msg::kInviteDeclined), 1, 1);
        // A refusal costs 1 or 2 points, and acceptance below earns the same range.
        SubPlayerPreferenceScore(kPreferenceOverseas, RandomBelow(2) + 1);
        return kAnswerNo;
    }
    g_MessageWindow.Say(GetMessageText(msg::kInviteAccepted), 1, 1);
    const uint32_t slot = ManagedHorseSlot(horse);
    // Without a current invitation the plan stays untouched, and the replies below use the jockey
    // the slot already has.
    if (r) {
        InsertManagedHorsePlannedRace(slot, r->code);
        SetManagedHorseJockey(slot, ChooseInvitationJockey(slot, r->code));
    }
    // Read back after the choice above, so the trainer's reply depends on the jockey now set for
    // the slot.
    const uint32_t jockey = GetManagedHorseJockey(slot);
    g_MessageEngine.SetJockeySubject(jockey, 0);
    g_MessageWindow.Say(GetMessageText(jockey == GetRaceHorseJockey(horse) ? msg::kInviteJockeyMain : msg::kInviteJockeyOther),
                        1, 1);
    AddPlayerPreferenceScore(kPreferenceOverseas, RandomBelow(2) + 1);
    return kAnswerYes;
}

// The buffer needs room for kRaceHorseNone ids and the end mark. For a k out of range nothing is
// written, not even the mark, so callers must go by the returned count.
uint32_t ListInvitationCandidates(uint32_t k, uint16_t* out)
{
    if (k >= kInvitationRaceCount) return 0;
    const InvitationRace& r = kInvitationRaces[k];
    uint32_t n = 0;
    if (r.rule == InvitationRule::Champion) {
        uint16_t all[kRaceHorseNone + 1];
        const uint32_t total = QueryRaceHorses(kDetailedDomestic, nullptr, all);
        for (uint32_t i = 0; i < total; ++i)
            if (PassesInvitationRule(r, all[i]) && IsReadyForInvitation(all[i], r.code)) out[n++] = all[i];
    } else {
        // At most one horse is listed here. Row 1, for example, looks up last year's winner of
        // 0xBE40 and lists it only if it is still racing, meets the dirt rule and is ready.
        const uint32_t h = GetResultHorse(r.source, 0, r.yearsAgo);
        if (h < kRaceHorseNone && !IsRaceHorseRetired(h) && PassesInvitationRule(r, h) && IsReadyForInvitation(h, r.code))
            out[n++] = uint16_t(h);
    }
    out[n] = uint16_t(kRaceHorseNone);
    return n;
}

uint32_t ListForeignRunnerCandidates(uint32_t k, uint16_t* out)
{
    if (k >= kForeignRunnerRaceCount) return 0;
    const ForeignRunnerRace& r = kForeignRunnerRaces[k];
    uint32_t n = 0;
    if (r.prepList < 0) {
        uint16_t all[kRaceHorseNone + 1];
        const uint32_t total = QueryRaceHorses(kForeignGroups, nullptr, all);
        for (uint32_t i = 0; i < total; ++i) {
            // Without a prep list the whole foreign population is searched, keeping horses whose
            // best graded class is 1 or 2.
            const uint32_t best = GetRaceHorseBestGradedClass(all[i]);
            if ((best == 1 || best == 2) && !IsRaceHorseRetired(all[i]) && IsReadyForInvitation(all[i], r.code))
                out[n++] = all[i];
        }
    } else {
        const PrepList& list = kPrepLists[r.prepList];
        const uint32_t now = GetCurrentWeekIndex();
        for (uint32_t p = 0; p < list.count; ++p) {
            const uint16_t prep = list.codes[p];
            // Uses this year's running only if its week is already past. A prep race in period 5,
            // week 2 falls in week 22: in week 23 this year's result is read, but in week 22
            // itself still last year's.
            const uint32_t yearsAgo = GetRaceCodePeriod(prep) * 4 + GetRaceCodeWeek(prep) < now ? 0 : 1;
            for (uint32_t place = 0; place < (r.winnersOnly ? 1u : 5u); ++place) {
                const uint32_t h = GetResultHorse(prep, place, yearsAgo);
                // In last year's results a horse now under 4 is dropped, as it ran that race
                // before the age of three.
                if (!IsForeignHorseId(h) || (yearsAgo == 1 && GetRaceHorseAge(h) < 4)) continue;
                if (IsReadyForInvitation(h, r.code)) out[n++] = uint16_t(h);
            }
        }
    }
    out[n] = uint16_t(kRaceHorseNone);
    return n;
}

void InviteToOverseasRaces()
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(4, &period, &week);
    // The loop does not stop at a match, so several races falling in the same week each get their
    // invitation.
    for (const InvitationRace& r : kInvitationRaces)
        if (IsWeekOf(r.code, period, week)) InviteToRace(r);
}

void InviteForeignRunners()
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(2, &period, &week);
    for (uint32_t k = 0; k < kForeignRunnerRaceCount; ++k) {
        const ForeignRunnerRace& r = kForeignRunnerRaces[k];
        if (!IsWeekOf(r.code, period, week)) continue;
        // The draw is a total that includes runners already declared. For a most of 4 it gives 0
        // to 3; with 3 drawn and 1 declared, 2 more are sought.
        const uint32_t most = RandomBelow(r.most);
        // Ends the whole pass, as do the returns below, so one call handles no more than the first
        // table race that falls in that week.
        if (most == 0) return;
        uint32_t declared = 0;
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (IsForeignHorseId(h) && IsSameRace(uint16_t(GetRaceHorseNextRace(h)), r.code)) ++declared;
        if (most <= declared) return;
        uint16_t ids[kRaceHorseNone + 1];
        const uint32_t n = ListForeignRunnerCandidates(k, ids);
        if (n == 0) return;
        // Shuffled so that the order of the prep races and of the places in them does not decide
        // who is declared.
        ShuffleArray16(ids, n, n);
        DeclareForeign(ids, n, r.code, most - declared);
        return;
    }
}

void InviteForeignPrepFinishers()
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(2, &period, &week);
    if (!IsWeekOf(kPrepFinisherTarget, period, week)) return;
    // Between 0 and 3 horses, cut to the number found ready when fewer qualify.
    const uint32_t n = RandomBelow(4);
    if (n == 0) return;
    uint16_t ids[kResultPlaces + 1];
    uint32_t found = 0;
    for (uint32_t place = 0; place < kResultPlaces; ++place) {
        // Reads this year's result only, with no fallback to last year's as in
        // ListForeignRunnerCandidates.
        const uint32_t h = GetResultHorse(kPrepFinisherRace, place, 0);
        if (IsForeignHorseId(h) && IsReadyForInvitation(h, kPrepFinisherTarget)) ids[found++] = uint16_t(h);
    }
    ShuffleArray16(ids, found, found);
    for (uint32_t i = 0; i < std::min(n, found); ++i) SetRaceHorseNextRace(ids[i], kPrepFinisherTarget, 1);
}

void RunInvitations()
{
    // Next races are written at once, so the readiness test in a later pass already sees what an
    // earlier one declared.
    InviteToOverseasRaces();
    InviteForeignRunners();
    InviteForeignPrepFinishers();
}
