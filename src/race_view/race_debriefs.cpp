// The debriefs after a watched race. The remarks are chosen by tables of rules, first matching
// row; the reasons are every rule that holds, one of them drawn.
#include "race_view/race_debriefs.h"

#include <algorithm>

#include "database/big_races.h"
#include "database/enum_texts.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/application.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "newspaper/newspaper.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "race_view/commemorative_picture.h"
#include "race_week/race_venue_picture.h"
#include "race_week/win_streak.h"
#include "breeding/horse_commands.h"
#include "screens/info/info_windows.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"

namespace {

constexpr int32_t kAskStyle = 5;
constexpr uint32_t kUnsaddlingPicture = 19;
constexpr int kBgmAbroad = 17, kBgmTopGrade = 16, kBgmWin = 18, kBgmDebrief = 19;
constexpr const char* kClassicCrown = "３冠";
constexpr const char* kFilliesCrown = "牝馬３冠";
constexpr const char* kEuropeanCrown = "欧州３冠";
constexpr const char* kUsCrown = "米国３冠";

// The featured list's remarks: message - first message of the block, by the race's position.
constexpr uint8_t kFeaturedOffsets[21] = {2, 7, 12, 1, 6, 13, 4, 10, 3, 11, 19, 9, 15, 8, 14, 18, 5, 0, 17, 16, 20};
// The big races abroad with remarks of their own, by position.
constexpr uint16_t kOverseasFeatured[21] = {153, 74,  253, 267, 284, 93,   117,  43,   52,   397, 399,
                                            2009, 398, 396, 395, 1224, 1214, 1235, 1493, 1237, 1243};
// The big races of the trial designations 1..7.
constexpr uint32_t kNoTarget = 0xFFFF;

const RaceConditions& Conditions() { return RaceDescriptor::conditions; }
uint32_t RaceId() { return Conditions().RaceIndex; }
bool IsTurf() { return Conditions().TrackSurface == 0; }
bool IsHeavyGoing() { return Conditions().Going > 1; }

// The runner index is clamped before it reaches the engine's array, so a runner outside the field
// reads some valid slot instead of memory past the end. The small tests below all go through this
// word.
uint16_t Events(const DebriefSubject& s) { return g_RaceEngine.RunnerEvents[ClampRunnerIndex(s.Runner)]; }
// The count occupies the event word from bit 12 up, so a masked value of 0x3000 gives 3, the least
// that the held-up reasons accept.
uint32_t HeldUpCount(const DebriefSubject& s) { return (Events(s) & kEventHeldUpCountMask) >> 12; }
bool SlowStart(const DebriefSubject& s) { return (Events(s) & kEventSlowStart) != 0; }
bool PulledHard(const DebriefSubject& s) { return (Events(s) & kEventPullsHard) != 0; }
bool DroppedBack(const DebriefSubject& s) { return (Events(s) & kEventDropsBack) != 0; }
const RunnerCard& CardOf(const DebriefSubject& s) { return RunnerField::Card(s.Runner); }
// Growth needs both halves: development still below 80 and something left in the runner's growth
// reserve. A horse at 79 with an empty reserve does not count as growing.
bool IsGrowing(const DebriefSubject& s)
{
    return CardOf(s).Development < 80 && s.context.growthReserves[ClampRunnerIndex(s.Runner)] != 0;
}
bool IsPlayerRunner(uint32_t runner) { return RunnerField::Card(runner).HasFlag(kIsPlayerRunner); }

// Which crown the race completes, or which second crown it wins: the series' name of the first
// of the two tests that holds.
struct CrownTest {
    int (*atStake)(uint32_t horse, uint32_t raceId);
    const char* name;
};
// The order of the two tests decides when both hold, and null means that no series is at stake.
// Callers use the result both as the condition and as the name printed in the remark, so the
// returned text must be a constant that outlives the remark.
const char* FirstCrown(uint32_t horse, uint32_t race, const CrownTest (&tests)[2])
{
    for (const CrownTest& t : tests)
        if (t.atStake(horse, race)) return t.name;
    return nullptr;
}
const char* CrownCompleted(uint32_t horse, uint32_t race)
{
    return FirstCrown(horse, race, {{IsTripleCrownAtStake, kClassicCrown}, {IsFilliesTripleCrownAtStake, kFilliesCrown}});
}
const char* SecondCrown(uint32_t horse, uint32_t race)
{
    return FirstCrown(horse, race, {{IsClassicDoubleAtStake, kClassicCrown}, {IsFilliesDoubleAtStake, kFilliesCrown}});
}
const char* CrownAbroadCompleted(uint32_t horse, uint32_t race)
{
    return FirstCrown(horse, race, {{IsEuropeanTripleCrownAtStake, kEuropeanCrown}, {IsUsTripleCrownAtStake, kUsCrown}});
}
const char* SecondCrownAbroad(uint32_t horse, uint32_t race)
{
    return FirstCrown(horse, race, {{IsEuropeanDoubleAtStake, kEuropeanCrown}, {IsUsDoubleAtStake, kUsCrown}});
}
// 1..3 for the second race of the fixed pairs ending in races 990, 1043 and 1108; 0 otherwise.
uint32_t PairAtStake(uint32_t horse, uint32_t race)
{
    // The number returned selects messages by arithmetic in the callers, one, two or three ids to
    // a pair, so it has to stay 1 to 3 in the order in which those messages stand.
    if (IsPair1DoubleAtStake(horse, race)) return 1;
    if (IsPair2DoubleAtStake(horse, race)) return 2;
    if (IsPair3DoubleAtStake(horse, race)) return 3;
    return 0;
}

// The horse's race before this one was a win in a race below grade 5 and below this race's
// grade, this grade being above 1.
bool SteppedUpAfterWin(uint32_t horse, uint32_t grade)
{
    // With a grade of 0 or 1 there is no lower step worth the remark, so the history is not read
    // at all.
    if (grade <= 1) return false;
    uint32_t k = 0;
    return FindInHorseHistory(
               horse,
               [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
                   // The newest entry is this race itself, already written by the settlement, and
                   // is passed over by its position alone. The entry after it is the one that
                   // decides.
                   if (k++ == 0) return 0;  // this race
                   // Places count from 0, so place 0 is a win. For a race of grade 4, a win in a
                   // grade 3 race answers 1, while a win in another grade 4 race or a second place
                   // in grade 3 answers 2.
                   const uint32_t g = GetRaceGrade(RaceCodeToIndex(code));
                   return place == 0 && g < 5 && g < grade ? 1 : 2;
               },
               -1) != 0;
}

// The debriefs follow the settlement, which has written this race into the horse's history as
// its newest entry: what the horse did before the race is the rest.
bool IsThisRace(uint32_t newest, uint16_t code, uint32_t yearsAgo)
{
    // All three must match: the newest entry, this year, and the same race once the code is
    // reduced to its index. If the newest entry is some other race, it is judged like the rest of
    // the history instead of being skipped.
    return newest == 0 && yearsAgo == 0 && RaceCodeToIndex(code) == RaceId();
}

// A graded win abroad before this race.
bool HasOverseasGradedWin(uint32_t horse)
{
    uint32_t k = 0;
    return FindInHorseHistory(
               horse,
               [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
                   // The counter advances on each entry visited, so just the first one can be
                   // taken for this race. Without this skip a first graded win abroad would count
                   // as an earlier one, and the remark for it could not be chosen.
                   if (IsThisRace(k++, code, yearsAgo)) return 0;
                   const uint32_t race = RaceCodeToIndex(code);
                   return place == 0 && IsRaceOverseas(race) && GetRaceGrade(race) >= 6 ? 1 : 0;
               },
               -1) != 0;
}

// The big race 1..7 this place earns priority entry to, 0 when none.
uint32_t TrialTarget(const DebriefSubject& s) { return GetTrialRight(RaceId(), s.Place, s.HorseId); }

// The three-way choice by how near the horse came.
MessageId ByNearness(const DebriefSubject& s, MessageId close, MessageId good, MessageId other)
{
    // Close is tested before Good and can hold without it. In a field of 18 the place limit is 3,
    // so a horse fifth (place 4) is not good, yet with margins adding up to 2 it still gets the
    // close message.
    return s.Close ? close : s.Good ? good : other;
}
// The base when placed, the next message otherwise.
MessageId PlusNotGood(const DebriefSubject& s, MessageId base) { return s.Good ? base : base + 1; }

// An overseas race and no start abroad before it.
bool IsFirstOverseasStart(const DebriefSubject& s)
{
    // A race at home answers false whatever the history holds, so callers may ask without testing
    // for an overseas race first.
    if (!s.descriptor.IsOverseas()) return false;
    uint32_t k = 0;
    // The search looks for any earlier start abroad, whatever its place, and the answer is turned
    // round: finding none makes this the first.
    return !FindInHorseHistory(
        s.HorseId,
        [&](uint32_t, uint16_t code, uint32_t, uint32_t yearsAgo) {
            if (IsThisRace(k++, code, yearsAgo)) return 0;
            return IsRaceCodeOverseas(code) ? 1 : 0;
        },
        -1);
}

void SayRemark(const DebriefSubject& s, const DebriefRemark& r)
{
    // The subjects must be set before the two overrides below, because this call also writes
    // number 0 (the finishing place). Reversed, a streak or a jockey's win count would be replaced
    // by the place.
    SetDebriefSubjects(s);
    if (r.raceSubject1 != kNoTarget) g_MessageEngine.SetRaceSubject(r.raceSubject1, 1);
    if (r.number0 != 0xFFFFFFFF) g_MessageEngine.SetNumber(r.number0, 0);
    const char* text = GetMessageText(r.id);
    char formatted[512];
    // A remark without a series is passed on unformatted. The choosers for races abroad set
    // seriesTwice even when they give no series, which has no effect because this test comes
    // first.
    if (r.series) {
        // The texts for races abroad take the series' name in two places and the central ones in
        // one, so the number of arguments has to follow the flag.
        if (r.seriesTwice)
            FormatToBuffer(formatted, sizeof formatted, text, r.series, r.series);
        else
            FormatToBuffer(formatted, sizeof formatted, text, r.series);
        text = formatted;
    }
    g_MessageWindow.Say(text, 1, 1);
}
void SayMessage(const DebriefSubject& s, MessageId id) { SayRemark(s, DebriefRemark{id}); }
// Every reason is a format string with the going's name.
void SayReason(const DebriefSubject& s, MessageId id)
{
    // The message engine is shared and keeps its last values, so the subjects are renewed for each
    // text. A reason does not depend on what the remark before it left in number 0.
    SetDebriefSubjects(s);
    char text[512];
    FormatToBuffer(text, sizeof text, GetMessageText(id), GetGoingName(Conditions().Going));
    g_MessageWindow.Say(text, 1, 1);
}
void SayDrawnReason(const DebriefSubject& s, uint32_t (*list)(const DebriefSubject&, MessageId*), MessageId fallback)
{
    // The array is left unset: the list function fills the first n entries and the draw reads no
    // further than those.
    MessageId reasons[kMaxDebriefReasons];
    const uint32_t n = list(s, reasons);
    SayReason(s, DrawDebriefReason(reasons, n, fallback));
}

// The conditions both sequences share: more than 4 runners, one of them the player's, watched,
// and for a central race the racecourse the race day follows.
bool DebriefApplies(const SettlementContext& c)
{
    const RaceConditions& r = Conditions();
    // Places and margins mean little in a small field, so 5 runners are the fewest that get a
    // debrief. The watched flag belongs to the race's course flags, not to the settlement.
    if (RunnerField::data.RunnerCount <= 4 || !c.field.HasPlayerHorse() || !(r.CourseFlags & kCourseWatched)) return false;
    if (!c.descriptor.IsCentral()) return true;
    // A central race is accepted only through a descriptor that knows the race day's racecourse.
    // With another kind of descriptor the cast gives null and there is no debrief, the same as
    // when the course differs from the race's track.
    const auto* game = dynamic_cast<const GameRaceDescriptor*>(&c.descriptor);
    return game && game->racecourse == r.Track;
}

// The backdrop with the venue or the unsaddling enclosure.
void ShowDebriefBackdrop(bool venue)
{
    // The window is shown and painted between the two update calls, which must stay a pair on both
    // picture branches.
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    if (venue)
        DrawRaceVenuePicture(&g_BackdropWindow);
    else
        g_PictureArchive6.DrawPicture(kUnsaddlingPicture, 0, 0, 0, &g_BackdropWindow);
    // The whole 800 by 600 area is marked, whichever of the two pictures was drawn, so that
    // nothing of the earlier screen is left around it.
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
}

}  // namespace

// This ties the subject to one settlement but not yet to a runner. LoadDebriefSubject has to run
// before a chooser or a reason list is called, since those read the runner's values from the
// subject.
DebriefSubject::DebriefSubject(const SettlementContext& c)
    : context(c), field(c.field), descriptor(c.descriptor), outcome(c.outcome)
{
}

// The rank counts from 0 for the fastest, like the places, so it can be compared with PlaceLimit
// directly. The average over the field is handed back through the pointer, which may be null.
uint32_t GetSpeedRank(const RunnerField& field, uint32_t runner, uint32_t* averageSpeed)
{
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    uint8_t order[kMaxRunners];
    uint32_t speeds[kMaxRunners], sum = 0;
    for (uint32_t r = 0; r < n; ++r) {
        order[r] = uint8_t(r);
        speeds[r] = GetRaceHorseSpeed(field.GetHorseId(r));
        sum += speeds[r];
    }
    // A stable sort leaves equal speeds in runner order, so ranks do not change from call to call.
    // Speeds 70, 75, 75 give the order 1, 2, 0: runner 2 ranks 1, and the average is 220 / 3 = 73.
    std::stable_sort(order, order + n, [&](uint8_t a, uint8_t b) { return speeds[a] > speeds[b]; });
    // The division drops the fraction, and an empty field gives 0 instead of dividing by zero.
    if (averageSpeed) *averageSpeed = n ? sum / n : 0;
    for (uint32_t k = 0; k < n; ++k)
        if (order[k] == runner) return k;
    // Reached when the runner is not among the n sorted ones, which includes the case of an empty
    // field.
    return kNoRunner;
}

// Gathers what the rules need about one runner, so that the choosers and lists can compare plain
// values. It may be called again on the same subject for the next runner; the list of losers and
// the player's winner are left as they are.
void LoadDebriefSubject(DebriefSubject& s, uint32_t runner)
{
    const RunnerFieldData& d = RunnerField::data;
    const RunnerCard& card = RunnerField::Card(runner);
    s.Runner = runner;
    s.HorseId = uint16_t(s.field.GetHorseId(runner));
    s.JockeyId = d.JockeyIds[ClampRunnerIndex(runner)];
    s.TrainerId = uint16_t(GetRaceHorseTrainer(s.HorseId));
    s.Place = s.outcome.OutcomePlaces[ClampRunnerIndex(runner)];
    s.Popularity = d.PopularityRanks[ClampRunnerIndex(runner)];
    // The limit grows with the field: 5 runners give 1, 7 give 2, 14 or more give 3. Since places
    // count from 0, Good covers the first two of 5 runners and the first four of 18.
    s.PlaceLimit = d.RunnerCount / 7 + 1;
    s.Good = s.Place <= s.PlaceLimit;
    uint32_t margins = 0;
    // Entry p is the gap behind the horse one place ahead, so the sum is the distance to the
    // winner. It stops once it passes 2, as more cannot change the result. Margins of 1, 0 and 1
    // leave the fourth horse at 2, which is close; a second horse beaten by 3 is not. The winner
    // adds nothing and counts as close.
    for (uint32_t p = 1; p <= s.Place && p < kMaxRunners && margins <= 2; ++p) margins += s.outcome.OutcomeMargins[p];
    s.Close = margins < 3;
    s.Starts = GetRaceHorseStartCount(s.HorseId);
    s.Wins = GetRaceHorseWinCount(s.HorseId);
    s.Condition = card.Condition;
    s.BaseWeight = card.BaseBodyWeight;
    s.BodyWeight = card.BodyWeight;
    // The reach is the same on both sides of the best distance. A best distance of 1600 with a
    // spread of 200 gives a reach of 500, so the horse fits from 1100 to 2100.
    const uint32_t reach = card.DistanceSpread + 300;
    s.LongestFit = card.BestDistance + reach;
    // The values are unsigned, so a reach larger than the best distance would wrap to a huge lower
    // bound and make each race look too short. The bound stops at 0 instead.
    s.ShortestFit = card.BestDistance > reach ? card.BestDistance - reach : 0;
    s.Temperament = card.Temperament;
    s.SurfaceAptitude = card.SurfaceAptitude;
    s.BuildGrade = card.BuildGrade;
    s.Guts = card.Guts;
    s.Flexibility2 = card.Flexibility2;
    s.SpeedRank = GetSpeedRank(s.field, runner, &s.AverageSpeed);
    s.StyleClass = GetRunnerStyleClass(g_RaceEngine.PositionGroups[ClampRunnerIndex(runner)]);
    s.GateClass = d.GateClasses[ClampRunnerIndex(runner)];
    // Loading a runner also points the message engine at it, so a caller can show a text of its
    // own straight afterwards, as long as it sets no other subject in between.
    SetDebriefSubjects(s);
}

void SetDebriefSubjects(const DebriefSubject& s)
{
    g_MessageEngine.SetRaceSubject(RaceId(), 0);
    g_MessageEngine.SetRaceHorseSubject(s.HorseId, 0);
    g_MessageEngine.SetJockeySubject(s.JockeyId, 0);
    g_MessageEngine.SetTrainerSubject(s.TrainerId, 0);
    // Place and popularity are kept from 0 and shown from 1. Number 0 is the finish and number 1
    // the popularity, and SayRemark may replace number 0 afterwards.
    g_MessageEngine.SetNumber(s.Place + 1, 0);
    g_MessageEngine.SetNumber(s.Popularity + 1, 1);
}

MessageId DrawDebriefReason(const MessageId* reasons, uint32_t n, MessageId fallback)
{
    // An empty list must not reach the draw, as there would be no entry to return. Each reason in
    // the list has one entry, so adding reasons lowers the chance of the others.
    if (n == 0) return fallback;
    return reasons[RandomBelow(uint16_t(n))];
}

// ---- The winner's remarks ----------------------------------------------------------------------

void ChooseCentralWinnerRemarks(const DebriefSubject& s, DebriefRemark& jockey, DebriefRemark& trainer)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    const RaceDescriptor& d = s.descriptor;
    // Both remarks start empty, because some rows below fill in just the id and rely on the series
    // and the two overrides being unset.
    jockey = trainer = DebriefRemark{};
    if (const char* crown = CrownCompleted(horse, race)) {
        jockey = {msg::kWinJockeyCrown, crown};
        trainer = {msg::kWinTrainerCrown, crown};
        return;
    }
    if (const char* crown = SecondCrown(horse, race)) {
        jockey = {msg::kWinJockeySecondCrown, crown};
        trainer = {msg::kWinTrainerSecondCrown, crown};
        return;
    }
    if (const uint32_t pair = PairAtStake(horse, race)) {
        // The three pairs have consecutive messages, so pair 2 takes the second of them. The
        // trainer's block is laid out the same way.
        jockey.id = msg::kWinJockeyPair1 + pair - 1;
        trainer.id = msg::kWinTrainerPair1 + pair - 1;
        return;
    }
    // The jockey's first G1 wins come before the featured list; the trainer has no such row.
    bool jockeyChosen = false;
    // This fixes the jockey's remark without ending the choice: the rows below still look for the
    // trainer's, and must leave the jockey's alone. Race 751 has a text of its own.
    if (d.IsTopGrade() && GetJockeyG1Wins(s.JockeyId) < 2) {
        jockey.id = race == 751 ? msg::kWinJockeyFirstG1Derby : msg::kWinJockeyFirstG1;
        jockeyChosen = true;
    }
    if (d.IsTopGrade()) {
        const uint32_t k = GetFeatureRaceIndex(race);
        if (k < 21) {
            // The messages do not stand in the order of the race list, so the table translates:
            // position 0 takes the block's first message plus 2, position 17 the first message
            // itself. One table serves both speakers, so their blocks must keep the same order.
            if (!jockeyChosen) jockey.id = msg::kWinJockeyBigRace1590 + kFeaturedOffsets[k];
            trainer.id = msg::kWinTrainerBigRace1590 + kFeaturedOffsets[k];
            return;
        }
        // A top-grade race outside the list goes on with the rows after it.
    }
    // The rows below take the first that holds, for the jockey and the trainer alike, but the
    // jockey's may have been chosen already.
    auto set = [&](MessageId j, MessageId t, uint32_t raceSubject1 = kNoTarget, uint32_t number0 = 0xFFFFFFFF) {
        // The whole remark is replaced, not just its id, so the race and number overrides belong
        // to the same row as the message.
        if (!jockeyChosen) jockey = {j, nullptr, false, raceSubject1, number0};
        trainer = {t, nullptr, false, raceSubject1, number0};
    };
    if (const uint32_t t = TrialTarget(s)) {
        const uint32_t target = GetTrialTargetRace(t);
        const uint32_t slot = ManagedHorseSlot(horse);
        uint16_t code = GetRaceCode(target);
        // The plan is looked up by race code, and a code carries the horse's age, so the age has
        // to be put in before the comparison. A bare code for the target race would not stand for
        // the horse's own entry.
        SetRaceCodeAge(code, GetRaceHorseAge(horse));
        // The slot is tested first, because a horse that is not managed has no plan to look into.
        // Such a horse gets the plain trial remark.
        const bool planned = slot < kManagedHorseCount && IsRaceInManagedHorsePlan(slot, code);
        set(planned ? msg::kWinJockeyTrialPlanned : msg::kWinJockeyTrial, planned ? msg::kWinTrainerTrialPlanned : msg::kWinTrainerTrial,
            target);
        return;
    }
    if (d.IsGraded()) {
        // The history already includes this race, so one graded start means the first try and
        // gives 0. Three graded starts with one win give 1, and two or more graded wins give 2.
        const uint32_t k = CountHorseGradedStarts(horse) > 1 ? (CountHorseGradedWins(horse) > 1 ? 2 : 1) : 0;
        set(msg::kWinJockeyGraded + k, msg::kWinTrainerGraded + k);
        return;
    }
    uint32_t streak = 0;
    GetWinStreak(horse, &streak);
    // An unbeaten horse is tested before the streak and reports its number of starts. Three wins
    // from three starts say 3; a horse with a defeat behind it falls to the streak below, which
    // also begins at 3.
    if (s.Starts > 2 && s.Wins == s.Starts) {
        set(msg::kWinJockeyStreak, msg::kWinTrainerStreak, kNoTarget, s.Starts);
        return;
    }
    if (streak > 2) {
        set(msg::kWinJockeyStreak, msg::kWinTrainerStreak, kNoTarget, streak);
        return;
    }
    const uint32_t grade = GetRaceGrade(race);
    if (grade > 1 && IsRaceAboveHorseClass(horse, race)) {
        set(msg::kWinJockeyAboveClass, msg::kWinTrainerAboveClass);
        return;
    }
    if (SteppedUpAfterWin(horse, grade)) {
        set(msg::kWinJockeySteppedUp, msg::kWinTrainerSteppedUp);
        return;
    }
    // The last rows for both speakers: 0 for a horse with a single start, 1 for its first win
    // after several starts, 2 for a further win. Five starts and one win give 1.
    const uint32_t k = s.Starts > 1 ? (s.Wins > 1 ? 2 : 1) : 0;
    trainer = {msg::kWinTrainerDebut + k};
    if (jockeyChosen) return;
    const uint32_t careerWins = GetJockeyCareerWins(s.JockeyId);
    // Zero is also divisible by 100, so the second test keeps a jockey without wins out of this
    // row and leaves it to the novice one. With 200 wins the remark carries 200 as number 0.
    if (careerWins % 100 == 0 && careerWins > 0)
        jockey = {msg::kWinJockeyHundred, nullptr, false, kNoTarget, careerWins};
    else if (careerWins < 2)
        jockey = {msg::kWinJockeyNovice};
    else
        jockey = {msg::kWinJockeyDebut + k};
}

void ChooseOtherWinnerRemarks(const DebriefSubject& s, DebriefRemark& advisor, DebriefRemark& jockey, DebriefRemark& trainer)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    const RaceDescriptor& d = s.descriptor;
    // One offset serves three blocks of messages, for the advisor, the jockey and the trainer, so
    // the blocks must stay in the same order: 0 and 1 the crowns, 2 to 22 the listed races, 23 to
    // 28 the general rows.
    auto set = [&](uint32_t offset, const char* series = nullptr) {
        advisor = {msg::kAbroadAdvisorCrown + offset, series, true};
        jockey = {msg::kAbroadJockeyCrown + offset, series, true};
        trainer = {msg::kAbroadTrainerCrown + offset, series, true};
    };
    if (const char* crown = CrownAbroadCompleted(horse, race)) return set(0, crown);
    if (const char* crown = SecondCrownAbroad(horse, race)) return set(1, crown);
    if (d.IsTopGrade()) {
        // The position in the list is the offset less 2: race 74 is at position 1 and takes offset
        // 3. A new race in the list would push into offset 23, which belongs to the first start
        // abroad.
        for (uint32_t i = 0; i < 21; ++i)
            if (kOverseasFeatured[i] == race) return set(2 + i);
        return set(IsFirstOverseasStart(s) ? 23 : 24);
    }
    // A graded race that meets none of the three tests is not finished here but drops to the last
    // row, together with the ungraded ones.
    if (d.IsGraded()) {
        if (IsFirstOverseasStart(s)) return set(25);
        if (CountHorseGradedWins(horse) <= 1) return set(26);
        // The search leaves this race out, so the row stands for a first graded win abroad by a
        // horse that has won graded races before.
        if (d.IsOverseas() && !HasOverseasGradedWin(horse)) return set(27);
    }
    set(28);
}

// ---- The reasons -------------------------------------------------------------------------------

uint32_t ListCentralWinnerReasons(const DebriefSubject& s, MessageId* out)
{
    uint32_t n = 0;
    auto add = [&](bool holds, MessageId id) {
        // Once the list is full, further reasons are dropped without notice, so the order of the
        // rows decides which survive.
        if (holds && n < kMaxDebriefReasons) out[n++] = id;
    };
    const RaceConditions& r = Conditions();
    add(HeldUpCount(s) >= 3, msg::kWinReasonHeldUp);
    add(SlowStart(s), msg::kWinReasonSlowStart);
    // The margin is strict: with a base weight of 480, a body weight of 488 is still normal and
    // 489 is heavier.
    add(s.BodyWeight > s.BaseWeight + 8, msg::kWinReasonHeavier);
    add(s.Condition > 95, msg::kWinReasonCondition);
    add(PulledHard(s) && s.Temperament < 2, msg::kWinReasonPulledHard);
    add(DroppedBack(s) && s.Guts < 2, msg::kWinReasonDroppedBack);
    add(IsGrowing(s), msg::kWinReasonGrowing);
    // One of these three branches applies to any distance, and the bounds themselves count as a
    // fit. With a fit from 1100 to 2100, a race of 2100 takes the distance reason and one of 2200
    // the long one.
    if (r.Distance > s.LongestFit)
        add(true, msg::kWinReasonLong);
    else if (r.Distance < s.ShortestFit)
        add(true, msg::kWinReasonShort);
    else
        add(true, msg::kWinReasonDistance);
    add(!IsTurf() && s.SurfaceAptitude == 2, msg::kWinReasonDirtHorse);
    add(!IsTurf() && s.SurfaceAptitude == 0, msg::kWinReasonTurfHorseOnDirt);
    add(IsTurf() && s.SurfaceAptitude == 2, msg::kWinReasonDirtHorseOnTurf);
    add(IsTurf() && IsHeavyGoing() && s.BuildGrade <= 1, msg::kWinReasonGoingLight);
    add(s.Good && IsTurf() && IsHeavyGoing() && s.BuildGrade > 1, msg::kWinReasonGoingStrong);
    add(s.Good && s.StyleClass > 1 && s.Flexibility2 > 1, msg::kWinReasonSupple);
    add(s.Good && s.StyleClass <= 1 && s.Guts > 1, msg::kWinReasonGutsy);
    // Rank and limit both count from 0, so in a field of 18 the four fastest horses qualify.
    add(s.SpeedRank <= s.PlaceLimit, msg::kWinReasonFast);
    add(s.field.IsAfterLayoff(s.Runner), msg::kWinReasonLayoff);
    add(s.GateClass == 4, msg::kWinReasonGateBest);
    add(s.GateClass == 3, msg::kWinReasonGateGood);
    return n;
}

// Unlike the central list this one has no row that must hold, so it can come back empty and the
// caller's fallback is then spoken. Distance, growth and layoff are not looked at here.
uint32_t ListOtherWinnerReasons(const DebriefSubject& s, MessageId* out)
{
    uint32_t n = 0;
    auto add = [&](bool holds, MessageId id) {
        if (holds && n < kMaxDebriefReasons) out[n++] = id;
    };
    add(HeldUpCount(s) >= 3, msg::kAbroadReasonHeldUp);
    add(SlowStart(s), msg::kAbroadReasonSlowStart);
    add(s.BodyWeight > s.BaseWeight + 8, msg::kAbroadReasonHeavier);
    add(s.BaseWeight > s.BodyWeight + 8, msg::kAbroadReasonLighter);
    // Condition gives a reason just at the two ends: from 70 to 95 neither this row nor the next
    // one holds.
    add(s.Condition < 70, msg::kAbroadReasonPoorCondition);
    add(s.Condition > 95, msg::kAbroadReasonCondition);
    add(s.Good && !PulledHard(s) && s.Temperament > 1, msg::kAbroadReasonSettled);
    add(s.Good && !DroppedBack(s) && s.Guts > 1, msg::kAbroadReasonFought);
    add(IsTurf() && IsHeavyGoing() && s.BuildGrade <= 1, msg::kAbroadReasonGoingLight);
    add(s.Good && IsTurf() && IsHeavyGoing() && s.BuildGrade > 1, msg::kAbroadReasonGoingStrong);
    add(s.Good && s.StyleClass > 1 && s.Flexibility2 > 1, msg::kAbroadReasonSupple);
    add(s.Good && s.StyleClass <= 1 && s.Guts > 1, msg::kAbroadReasonGutsy);
    add(s.SpeedRank <= s.PlaceLimit, msg::kAbroadReasonFast);
    add(s.GateClass == 4, msg::kAbroadReasonGateBest);
    add(s.GateClass == 3, msg::kAbroadReasonGateGood);
    add(s.GateClass == 0, msg::kAbroadReasonGateBad);
    add(s.GateClass == 1, msg::kAbroadReasonGatePoor);
    return n;
}

namespace {

// Shared by both loser lists: each id plus not good unless exact.
struct LoserReasons {
    const DebriefSubject& s;
    MessageId* out;
    uint32_t n = 0;
    void Add(bool holds, MessageId base)
    {
        // The id stored is already adjusted for the runner's place, so each base given here must
        // be followed directly by its version for a horse that was not good.
        if (holds && n < kMaxDebriefReasons) out[n++] = PlusNotGood(s, base);
    }
    void Exact(bool holds, MessageId id)
    {
        // For messages without a second version. Adding 1 to such an id would pick up an unrelated
        // text, so rows that hold for good horses alone come through here.
        if (holds && n < kMaxDebriefReasons) out[n++] = id;
    }
};

// The rows both loser lists begin with, by their messages: held up, slow start, heavier, lighter,
// poor condition, pulled hard, settled (exact), dropped back, fought (exact), still growing.
void AddFirstLoserReasons(LoserReasons& l, const MessageId (&ids)[10])
{
    // The ids are matched by position, so both callers must give them in the order of the rows
    // below. Settled and fought need Good and are exact; the other eight choose between two texts.
    const DebriefSubject& s = l.s;
    l.Add(HeldUpCount(s) >= 3, ids[0]);
    l.Add(SlowStart(s), ids[1]);
    l.Add(s.BodyWeight > s.BaseWeight + 8, ids[2]);
    l.Add(s.BaseWeight > s.BodyWeight + 8, ids[3]);
    l.Add(s.Condition < 70, ids[4]);
    l.Add(PulledHard(s) && s.Temperament < 2, ids[5]);
    // The counterpart of the row above: the same trait decides both, with values below 2 on one
    // side and above 1 on the other. A horse of even temper that pulled hard gets neither reason.
    l.Exact(s.Good && !PulledHard(s) && s.Temperament > 1, ids[6]);
    l.Add(DroppedBack(s) && s.Guts < 2, ids[7]);
    l.Exact(s.Good && !DroppedBack(s) && s.Guts > 1, ids[8]);
    l.Add(IsGrowing(s), ids[9]);
}

bool CarriedTopWeight(const DebriefSubject& s)
{
    const uint32_t carried = RunnerField::data.CarriedWeights[ClampRunnerIndex(s.Runner)];
    // The threshold is 58 when Sex is 1 and 60 otherwise, and the threshold itself counts, so 58
    // is top weight for the one and not for the other.
    return carried >= (CardOf(s).Sex == 1 ? 58u : 60u);
}
bool Outclassed(const DebriefSubject& s)
{
    // A horse exactly at the field's average counts as outclassed, and as the average is rounded
    // down, 73 qualifies in a field averaging 73.3 while 74 does not. One G1 win rules the reason
    // out.
    return GetRaceHorseSpeed(s.HorseId) <= s.AverageSpeed && GetRaceHorseG1Wins(s.HorseId) == 0;
}

}  // namespace

uint32_t ListCentralLoserReasons(const DebriefSubject& s, MessageId* out)
{
    // A handicapped finish explains the result by itself, so it becomes the single entry and the
    // draw has no choice. The id is stored as it is, without the step for a horse that was not
    // good.
    if (s.field.IsFinishHandicapped(s.Runner)) {
        out[0] = msg::kLoserHandicapped;
        return 1;
    }
    const RaceConditions& r = Conditions();
    const RunnerCard& card = CardOf(s);
    LoserReasons l{s, out};
    AddFirstLoserReasons(l, {msg::kLoserHeldUp, msg::kLoserSlowStart, msg::kLoserHeavier, msg::kLoserLighter,
                             msg::kLoserPoorCondition, msg::kLoserPulledHard, msg::kLoserSettled, msg::kLoserDroppedBack,
                             msg::kLoserFought, msg::kLoserImmature});
    l.Add(r.Distance > s.LongestFit, msg::kLoserTooFar);
    l.Add(r.Distance < s.ShortestFit, msg::kLoserTooShort);
    if (IsTurf()) {
        l.Add(s.SurfaceAptitude == 2, msg::kLoserDirtHorseOnTurf);
        l.Add(IsHeavyGoing() && s.BuildGrade <= 1, msg::kLoserGoingTurf);
    } else {
        l.Add(s.SurfaceAptitude == 0, msg::kLoserTurfHorseOnDirt);
    }
    if (IsTurf()) {
        l.Exact(s.Good && IsHeavyGoing() && s.BuildGrade > 1, msg::kLoserHandledGoing);
        l.Add((r.CourseFlags & kCourseHealthStraight) && card.Health == 0, msg::kLoserStraightHealth);
    }
    l.Add((r.CourseFlags & kCourseQuirk) && card.CourseQuirk, msg::kLoserCourseQuirk);
    // The direction flag has two states, each with its own dislike, so at most one of these two
    // rows can hold in a given race.
    l.Add(!(r.CourseFlags & kCourseDirection) && card.HasFlag(kDislikesDirectionClear), msg::kLoserDirectionClear);
    l.Add((r.CourseFlags & kCourseDirection) && card.HasFlag(kDislikesDirectionSet), msg::kLoserDirectionSet);
    l.Add(s.StyleClass <= 1 && card.BuildType == 2, msg::kLoserFrontBuild);
    // Style classes 0 and 1 are judged by guts, 2 and above by suppleness. The failing trait has a
    // row for any place, while the two rows after this one praise a good horse that has the trait.
    l.Add(s.StyleClass >= 2 && s.Flexibility2 < 2, msg::kLoserStiff);
    l.Exact(s.Good && s.StyleClass >= 2 && s.Flexibility2 > 1, msg::kLoserSupple);
    l.Exact(s.Good && s.StyleClass < 2 && s.Guts > 1, msg::kLoserGutsy);
    l.Add(CarriedTopWeight(s), msg::kLoserTopWeight);
    l.Add(Outclassed(s), msg::kLoserOutclassed);
    l.Add(s.SpeedRank <= s.PlaceLimit, msg::kLoserFastEnough);
    l.Add(s.field.IsAfterLayoff(s.Runner), msg::kLoserLayoff);
    l.Add(s.GateClass == 0, msg::kLoserGateBad);
    l.Add(s.GateClass == 1, msg::kLoserGatePoor);
    return l.n;
}

uint32_t ListOtherLoserReasons(const DebriefSubject& s, MessageId* out)
{
    if (s.field.IsFinishHandicapped(s.Runner)) {
        out[0] = msg::kLoserHandicapped;
        return 1;
    }
    LoserReasons l{s, out};
    AddFirstLoserReasons(l, {msg::kAwayReasonHeldUp, msg::kAwayReasonSlowStart, msg::kAwayReasonHeavier,
                             msg::kAwayReasonLighter, msg::kAwayReasonPoorCondition, msg::kAwayReasonPulledHard,
                             msg::kAwayReasonSettled, msg::kAwayReasonDroppedBack, msg::kAwayReasonFought,
                             msg::kAwayReasonImmature});
    // This list has no rows for distance, surface, course or layoff, so it is often short. When
    // none of its rows holds, the caller's fallback covers it.
    l.Add(IsTurf() && IsHeavyGoing() && s.BuildGrade <= 1, msg::kAwayReasonGoingTurf);
    l.Exact(s.Good && s.StyleClass <= 1 && s.Guts > 1, msg::kAwayReasonGutsy);
    l.Exact(s.Good && s.StyleClass > 1 && s.Flexibility2 > 1, msg::kAwayReasonSupple);
    l.Add(Outclassed(s), msg::kAwayReasonOutclassed);
    l.Add(s.SpeedRank <= s.PlaceLimit, msg::kAwayReasonFastEnough);
    l.Add(s.GateClass == 0, msg::kAwayReasonGateBad);
    l.Add(s.GateClass == 1, msg::kAwayReasonGatePoor);
    return l.n;
}

// ---- The losers' remarks -----------------------------------------------------------------------

DebriefRemark ChooseCentralLoserRemark(const DebriefSubject& s)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    // The test asks what was at stake in the race, not what was won, so it also holds for a horse
    // that lost the last leg.
    if (const char* crown = CrownCompleted(horse, race))
        return {ByNearness(s, msg::kLoserSeries, msg::kLoserSeriesGood, msg::kLoserSeriesBeaten), crown};
    if (const uint32_t pair = PairAtStake(horse, race)) {
        // Each pair has three messages, for close, good and beaten. Pair 2 starts at the first
        // message plus 3 and ends at plus 5.
        const MessageId base = msg::kLoserPair1 + 3 * (pair - 1);
        return {ByNearness(s, base, base + 1, base + 2)};
    }
    if (s.descriptor.IsTopGrade()) return {ByNearness(s, msg::kLoserTopGrade, msg::kLoserTopGradeGood, msg::kLoserTopGradeBeaten)};
    // One start more than wins means a single race not won, and from 4 starts on that defeat is
    // worth a remark: 4 starts with 3 wins qualify, 3 starts with 2 do not.
    if (s.Starts >= 4 && s.Starts == s.Wins + 1)
        return {ByNearness(s, msg::kLoserFirstDefeat, msg::kLoserFirstDefeatGood, msg::kLoserFirstDefeatBeaten)};
    if (s.Starts <= 1) return {ByNearness(s, msg::kLoserFewStarts, msg::kLoserFewStartsGood, msg::kLoserFewStartsBeaten)};
    return {ByNearness(s, msg::kLoserOther, msg::kLoserOtherGood, msg::kLoserOtherBeaten)};
}

DebriefRemark ChooseCentralNextStep(const DebriefSubject& s)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    if (const char* crown = CrownCompleted(horse, race)) return {PlusNotGood(s, msg::kNextSeries), crown};
    // Here a pair has two messages instead of the three of the remark above, so pair 2 takes the
    // first message plus 2 when the horse was good and plus 3 otherwise.
    if (const uint32_t pair = PairAtStake(horse, race)) return {PlusNotGood(s, msg::kNextPair1 + 2 * (pair - 1))};
    if (s.descriptor.IsTopGrade()) {
        if (IsRaceHorseG1Winner(horse)) return {PlusNotGood(s, msg::kNextTopGradeWinner)};
        if (CountHorseG1Starts(horse) > 1) return {PlusNotGood(s, msg::kNextTopGradeAgain)};
        return {PlusNotGood(s, msg::kNextTopGradeFirst)};
    }
    if (const uint32_t t = TrialTarget(s)) {
        const uint32_t target = GetTrialTargetRace(t);
        // Earning the right is not enough: the horse's next race must already be the target.
        // Otherwise the choice goes on with the graded rows, as if there were no trial.
        if (RaceCodeToIndex(uint16_t(GetRaceHorseNextRace(horse))) == target)
            return {PlusNotGood(s, msg::kNextTrialTarget), nullptr, false, target};
    }
    if (s.descriptor.IsGraded()) {
        if (IsRaceHorseGradedWinner(horse)) return {PlusNotGood(s, msg::kNextGradedWinner)};
        if (CountHorseGradedStarts(horse) > 1) return {PlusNotGood(s, msg::kNextGradedAgain)};
        return {PlusNotGood(s, msg::kNextGradedFirst)};
    }
    const uint32_t grade = GetRaceGrade(race);
    if (grade > 1 && IsRaceAboveHorseClass(horse, race)) return {PlusNotGood(s, msg::kNextAboveClass)};
    if (SteppedUpAfterWin(horse, grade)) return {PlusNotGood(s, msg::kNextSteppedUp)};
    if (s.Wins == 0) return {PlusNotGood(s, msg::kNextMaiden)};
    return {PlusNotGood(s, s.Starts <= 1 ? msg::kNextOneWin : msg::kNextWinner)};
}

DebriefRemark ChooseOtherLoserRemark(const DebriefSubject& s)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    // Three consecutive messages from the base on, as for the central pairs. The series' name is
    // marked for double use, which matters just for the two crown rows that give one.
    auto three = [&](MessageId base, const char* series = nullptr) {
        return DebriefRemark{ByNearness(s, base, base + 1, base + 2), series, true};
    };
    if (const char* crown = CrownAbroadCompleted(horse, race)) return three(msg::kAwayLoserCrown, crown);
    if (const char* crown = SecondCrownAbroad(horse, race)) return three(msg::kAwayLoserSecondCrown, crown);
    if (s.descriptor.IsTopGrade()) return three(msg::kAwayLoserTopGrade);
    if (s.Starts > 3 && s.Starts == s.Wins + 1) return three(msg::kAwayLoserFirstDefeat);
    return three(msg::kAwayLoserOther);
}

DebriefRemark ChooseOtherNextStep(const DebriefSubject& s)
{
    const uint32_t race = RaceId(), horse = s.HorseId;
    if (const char* crown = CrownAbroadCompleted(horse, race)) return {PlusNotGood(s, msg::kAwayNextCrown), crown, true};
    if (const char* crown = SecondCrownAbroad(horse, race)) return {PlusNotGood(s, msg::kAwayNextSecondCrown), crown, true};
    if (s.descriptor.IsTopGrade())
        return {PlusNotGood(s, IsFirstOverseasStart(s) ? msg::kAwayNextTopGradeFirst : msg::kAwayNextTopGrade)};
    if (s.descriptor.IsGraded() && IsFirstOverseasStart(s)) return {PlusNotGood(s, msg::kAwayNextGradedFirst)};
    // The first start abroad in a graded race has been taken by the row above, so this one is left
    // with the horses that have raced abroad without a graded win there and with first starts in
    // ungraded races.
    if (s.descriptor.IsOverseas() && !HasOverseasGradedWin(horse)) return {PlusNotGood(s, msg::kAwayNextNoGradedAbroad)};
    if (!IsRaceHorseGradedWinner(horse)) return {PlusNotGood(s, msg::kAwayNextNotGradedWinner)};
    return {PlusNotGood(s, msg::kAwayNextOther)};
}

// ---- The sequences -----------------------------------------------------------------------------

void ShowWinnerDebrief(const SettlementContext& context)
{
    if (!DebriefApplies(context)) return;
    const uint32_t winner = context.outcome.OutcomeOrder[0];
    if (!IsPlayerRunner(winner)) return;
    DebriefSubject s(context);
    // The runner must be loaded before the jockey and trainer are turned into speakers and before
    // the remarks are chosen, as both read the subject.
    LoadDebriefSubject(s, winner);
    const bool central = context.descriptor.IsCentral();
    ShowDebriefBackdrop(true);
    // A race abroad is tested first, so a top-grade win abroad gets the music for abroad and not
    // the one for a top-grade win.
    g_AudioSystem.ChangeBgm(context.descriptor.IsOverseas() ? kBgmAbroad : context.descriptor.IsTopGrade() ? kBgmTopGrade : kBgmWin, 1, 0);
    const PersonId jockey = JockeyToPersonId(s.JockeyId), trainer = TrainerToPersonId(s.TrainerId);
    if (central) {
        DebriefRemark j, t;
        ChooseCentralWinnerRemarks(s, j, t);
        OpenAdvisorMessage(jockey);
        SayRemark(s, j);
        SayDrawnReason(s, ListCentralWinnerReasons, msg::kWinReasonNone);
        g_MessageWindow.SetSpeaker(trainer);
        SayRemark(s, t);
        const uint8_t records = context.outcome.RecordFlags;
        if (records) {
            // This text does not go through SayRemark, so the subjects are renewed here. The
            // trainer's remark may have left a streak or another race in the engine.
            SetDebriefSubjects(s);
            char text[512];
            // One text serves both records, with the name filled in. When the time is a national
            // record as well as a course record, the national one is named.
            FormatToBuffer(text, sizeof text, GetMessageText(msg::kWinRecord),
                           (records & kNationalRecordFlag) ? "日本レコード" : "コースレコード");
            g_MessageWindow.Say(text, 1, 1);
        } else {
            SayMessage(s, msg::kWinNoRecord);
        }
    } else {
        DebriefRemark a, j, t;
        ChooseOtherWinnerRemarks(s, a, j, t);
        OpenAdvisorMessage(kAdvisorPerson);
        SayRemark(s, a);
        g_MessageWindow.SetSpeaker(jockey);
        SayRemark(s, j);
        SayDrawnReason(s, ListOtherWinnerReasons, msg::kAbroadReasonNone);
        g_MessageWindow.SetSpeaker(trainer);
        SayRemark(s, t);
    }
    // The messages are closed first, as the picture that ends the sequence follows for central and
    // other races alike.
    CloseAdvisorMessage(0);
    ShowCommemorativePicture();
}

namespace {

// The list line of each runner left: jockey, horse, place.
struct LoserList {
    // The rows point into the lines of the same object, so the object must stay in place and alive
    // until the popup returns. A copy would still point into the first one.
    char lines[kMaxRunners][64] = {};
    const char* rows[kMaxRunners] = {};
};

void DebriefOneCentralLoser(DebriefSubject& s, uint32_t runner)
{
    LoadDebriefSubject(s, runner);
    // An ailing horse gets one message in the window the caller has left open, with the speaker
    // changed. The questions to the jockey and the memo card are left out.
    if (IsRaceHorseAiling(s.HorseId)) {
        g_MessageWindow.SetSpeaker(GetSelectedSpecialPersonId());
        SayMessage(s, msg::kDebriefAiling);
        return;
    }
    CloseAdvisorMessage(1);
    OpenAdvisorMessage(JockeyToPersonId(s.JockeyId));
    if (s.PlayerWinner != kNoRunner) {
        SetDebriefSubjects(s);
        // Horse slot 0 stays with the beaten runner and slot 1 names the player's own winner, so
        // this has to follow the call that sets the ordinary subjects.
        g_MessageEngine.SetRaceHorseSubject(s.field.GetHorseId(s.PlayerWinner), 1);
        g_MessageWindow.Say(GetMessageText(msg::kDebriefJockeyAfterOwnWin), 1, 1);
    } else {
        SayMessage(s, msg::kDebriefJockeyGreets);
    }
    // The jockey goes from the result to its reason and then to the next step. Each is chosen just
    // before it is spoken, with the subject unchanged throughout.
    SayRemark(s, ChooseCentralLoserRemark(s));
    SayDrawnReason(s, ListCentralLoserReasons, PlusNotGood(s, msg::kLoserNoReason));
    SayRemark(s, ChooseCentralNextStep(s));
    CloseAdvisorMessage(1);
    // The memo card is opened after the message window has closed, and for the horse just
    // discussed.
    EditOwnHorseMemoCard(s.HorseId, 0);
}

void CentralRunnerDebrief(DebriefSubject& s)
{
    OpenAdvisorMessage(kAdvisorPerson);
    // The question needs a horse to speak of, which is the first loser in the list, loaded by
    // ShowRunnerDebrief beforehand.
    SetDebriefSubjects(s);
    const int yes = g_MessageWindow.Ask(GetMessageText(s.PlayerWinner != kNoRunner ? msg::kDebriefAskAfterOwnWin : msg::kDebriefAsk),
                                        kAskStyle, 1);
    if (!yes) {
        CloseAdvisorMessage(1);
        return;
    }
    if (s.LoserCount > 1) g_MessageWindow.Say(GetMessageText(msg::kDebriefSeveralRunners), 1, 1);
    while (s.LoserCount > 0) {
        // A single runner left is taken without showing a list, so 0 is already the right choice.
        uint32_t chosen = 0;
        if (s.LoserCount >= 2) {
            LoserList list;
            // The list is built anew on each pass because the runners already heard have been
            // removed. Row k stands for Losers[k], which lets the popup's answer be used as an
            // index.
            for (uint32_t k = 0; k < s.LoserCount; ++k) {
                const uint32_t r = s.Losers[k];
                FormatToBuffer(list.lines[k], sizeof list.lines[k], "%-16s %-18s %y着", GetJockeyFullName(RunnerField::data.JockeyIds[r]),
                               GetRaceHorseName(s.field.GetHorseId(r), 0), s.outcome.OutcomePlaces[r] + 1);
                list.rows[k] = list.lines[k];
            }
            const int32_t row = RunListPopup(-1, -1, int32_t(s.LoserCount), list.rows, nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
            // A row outside the list, negative ones included, ends the whole debrief after a short
            // message, even if runners are left.
            if (row < 0 || uint32_t(row) >= s.LoserCount) {
                OpenAdvisorMessage(kAdvisorPerson);
                g_MessageWindow.Say(GetMessageText(msg::kDebriefListCancelled), 1, 1);
                CloseAdvisorMessage(1);
                return;
            }
            chosen = uint32_t(row);
        }
        // The runner is read before the list closes up over its entry. With losers 4, 7, 9 and row
        // 1 chosen, runner 7 is taken and 4, 9 remain, with a count of 2.
        const uint32_t runner = s.Losers[chosen];
        std::copy(s.Losers + chosen + 1, s.Losers + s.LoserCount, s.Losers + chosen);
        --s.LoserCount;
        DebriefOneCentralLoser(s, runner);
        // After the last runner there is nobody left to ask about, so the question is skipped and
        // the window closed below.
        if (s.LoserCount == 0) break;
        OpenAdvisorMessage(GetSelectedSpecialPersonId());
        if (!g_MessageWindow.Ask(GetMessageText(msg::kDebriefAskNextRunner), kAskStyle, 1)) break;
    }
    CloseAdvisorMessage(1);
}

void OtherRunnerDebrief(DebriefSubject& s, uint32_t runner)
{
    LoadDebriefSubject(s, runner);
    // Kept in a variable because the trainer speaks twice, before and after the jockey gives the
    // reason.
    const PersonId trainer = TrainerToPersonId(s.TrainerId);
    OpenAdvisorMessage(trainer);
    SayRemark(s, ChooseOtherLoserRemark(s));
    g_MessageWindow.SetSpeaker(JockeyToPersonId(s.JockeyId));
    SayDrawnReason(s, ListOtherLoserReasons, PlusNotGood(s, msg::kAwayReasonNone));
    g_MessageWindow.SetSpeaker(trainer);
    SayRemark(s, ChooseOtherNextStep(s));
    CloseAdvisorMessage(1);
    EditOwnHorseMemoCard(s.HorseId, 0);
}

}  // namespace

void ShowRunnerDebrief(const SettlementContext& context)
{
    if (!DebriefApplies(context)) return;
    DebriefSubject s(context);
    const RaceOutcome& o = context.outcome;
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    // Set before the losers are handled, as it changes the opening question and the jockeys'
    // greeting. It stays unset when another stable's horse won.
    if (IsPlayerRunner(o.OutcomeOrder[0])) s.PlayerWinner = o.OutcomeOrder[0];
    if (!context.descriptor.IsCentral()) {
        // Outside the central races the debrief is about one runner, the field's PlayerRunner. An
        // index beyond the field means there is none, and a winner is left to ShowWinnerDebrief.
        const uint32_t runner = RunnerField::data.PlayerRunner;
        if (runner >= n || o.OutcomeOrder[0] == runner) return;
        ShowDebriefBackdrop(context.descriptor.IsOverseas());
        g_AudioSystem.ChangeBgm(kBgmDebrief, 1, 0);
        OtherRunnerDebrief(s, runner);
        return;
    }
    // Starting at place 1 leaves the winner out, and going by places puts the player's best
    // finisher first in the list and in the popup.
    for (uint32_t place = 1; place < n; ++place)
        if (IsPlayerRunner(o.OutcomeOrder[place])) s.Losers[s.LoserCount++] = o.OutcomeOrder[place];
    if (s.LoserCount == 0) return;
    ShowDebriefBackdrop(false);
    g_AudioSystem.ChangeBgm(kBgmDebrief, 1, 0);
    // Loaded for the sake of the opening question; each runner is loaded again once it has been
    // chosen.
    LoadDebriefSubject(s, s.Losers[0]);
    CentralRunnerDebrief(s);
}
