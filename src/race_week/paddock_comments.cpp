// Each family gathers, in a fixed table of the remark object, every remark whose condition holds
// (the race family only the first), or its default; one draw below the count picks the remark.
#include "race_week/paddock_comments.h"

#include <cstdio>

#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/race_day_state.h"
#include "race_week/runner_facts.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"

namespace {

// An owner id, a jockey bound and a race bound. Jockey ids of 400 and above fail the jockey
// conditions, and an extra race above kLastRaceId, such as the 0xFFFF the conditions start from,
// is never handed to the message engine.
constexpr uint32_t kRemarkPlayerOwner = 56, kNoJockey = 400, kLastRaceId = 2384;
// The race in which a crown remark says "３冠"; in every other race it says "牝馬３冠".
constexpr uint32_t kTripleCrownRace = 1009;

// The remarks by race of the big-race table: trainer's and commentator's.
constexpr struct {
    // Race id, then one message per speaker: race 1009 gives 4035 from the trainer and 4092 from
    // the commentator. The lookup scans the whole table, so the order of the rows doesn't matter,
    // but a race id listed twice would take its last row.
    uint16_t race, trainer, commentator;
} kRaceRemarks[] = {{643, 4036, 4093},  {654, 4033, 4090},  {690, 4041, 4098},  {725, 4040, 4097},  {735, 4049, 4106},
                    {742, 4037, 4094},  {751, 4034, 4091},  {762, 4047, 4104},  {828, 4043, 4100},  {975, 4038, 4095},
                    {990, 4042, 4099},  {1009, 4035, 4092}, {1026, 4039, 4096}, {1043, 4048, 4105}, {1059, 4045, 4102},
                    {1082, 4032, 4089}, {1095, 4031, 4088}, {1108, 4050, 4107}, {1123, 4044, 4101}, {1590, 4051, 4108},
                    {2010, 4046, 4103}};

// The crown remarks name the crown in a format.
bool IsCrownRemark(uint32_t m) { return m == 4025 || m == 4028 || m == 4082 || m == 4085; }

uint32_t RunnerHorse(uint32_t runner) { return g_GameRunnerField.GetHorseId(runner); }

// ---- The rows' conditions, on the remark's runner ------------------------------------------------

uint32_t RowRunner(const PaddockRemarks& r) { return ClampRunnerIndex(r.runner); }
uint32_t RowHorse(const PaddockRemarks& r) { return RunnerHorse(RowRunner(r)); }
const RunnerCard& RowCard(const PaddockRemarks& r) { return RunnerField::Card(RowRunner(r)); }
// A single value per runner, so at most one of the five InState conditions below can hold at a
// time.
uint32_t RowState(const PaddockRemarks& r) { return RunnerField::data.GateClasses[RowRunner(r)]; }

int InState0(PaddockRemarks& r) { return RowState(r) == 0; }
int InState1(PaddockRemarks& r) { return RowState(r) == 1; }
int InState2(PaddockRemarks& r) { return RowState(r) == 2; }
int InState3(PaddockRemarks& r) { return RowState(r) == 3; }
int InState4(PaddockRemarks& r) { return RowState(r) == 4; }
int Unbeaten(PaddockRemarks& r) { return IsUnbeatenAfterThreeStarts(RowHorse(r)); }
// Leaves the length of the streak in r.streak, which ChoosePaddockRemark later puts into the text
// of messages 4013 and 4074.
int OnAStreak(PaddockRemarks& r) { return HasWinStreak(RowHorse(r), &r.streak); }
int BeatTopRated(PaddockRemarks& r)
{
    uint32_t race = 0xFFFF;
    if (!BeatTopRatedLastTime(RowRunner(r), &race)) return 0;
    // Written only on success, so a condition that fails leaves the race found by another row
    // untouched. WonRecently shares this field and stands later in the condition table, so its
    // race is the one kept when both hold.
    r.extraRace = race;
    return 1;
}
int WonRecently(PaddockRemarks& r)
{
    uint32_t race = 0xFFFF;
    if (!WonLastRaceRecently(RowHorse(r), &race)) return 0;
    r.extraRace = race;
    return 1;
}
int TurfHorseOnDirt(PaddockRemarks& r) { return RaceDescriptor::conditions.TrackSurface == 1 && RowCard(r).SurfaceAptitude == 0; }
int SoftTurf()
{
    // Counts only goings 2 and 3, and only on surface 0; the two build conditions below both
    // depend on it.
    const uint32_t going = g_RaceDayState.GetGoing();
    return RaceDescriptor::conditions.TrackSurface == 0 && (going == 2 || going == 3);
}
int SoftTurfBuild0(PaddockRemarks& r) { return SoftTurf() && RowCard(r).BuildGrade == 0; }
int SoftTurfBuild3(PaddockRemarks& r) { return SoftTurf() && RowCard(r).BuildGrade == 3; }
int Heavy(PaddockRemarks& r) { return IsHeavyWeight(RowRunner(r)); }
int Light(PaddockRemarks& r) { return IsLightWeight(RowRunner(r)); }
int G1Winner(PaddockRemarks& r) { return IsRaceHorseG1Winner(RowHorse(r)); }
// A horse that never ran has no last race: unlimited weeks (its remark speaks of a debut).
int LongRest(PaddockRemarks& r) { return GetWeeksSinceLastRace(RowHorse(r)) > 8; }
int OffItsTrip(PaddockRemarks& r)
{
    const RunnerCard& c = RowCard(r);
    const uint32_t d = RaceDescriptor::conditions.Distance;
    // True outside the best distance by more than the spread plus 300. With a best of 2000 and a
    // spread of 200 it holds below 1500 and above 2500, but not at 1500 or 2500 themselves. The
    // lower test adds to the race distance instead of subtracting from the best one, so the
    // unsigned arithmetic can't wrap below zero.
    return d + 300 + c.DistanceSpread < c.BestDistance || d > uint32_t(c.BestDistance) + c.DistanceSpread + 300;
}
int TripleCrown(PaddockRemarks& r) { return HasTripleCrownChance(RowHorse(r)); }
int DoubleCrown(PaddockRemarks& r) { return HasDoubleCrownChance(RowHorse(r)); }
int Defending(PaddockRemarks& r) { return IsDefendingChampion(RowHorse(r)); }
// Keeps a defending champion from adding the plain G1 winner's remark next to its own in the
// guests' table.
int G1WinnerNotDefending(PaddockRemarks& r) { return !Defending(r) && G1Winner(r); }
// Stores the runner it finds in r.otherRunner, as the double crown condition does. The race table
// stops at its first match, so the field still belongs to the chosen row when the text is filled
// in.
int OtherTripleCrown(PaddockRemarks& r) { return FindOtherRunner(RowRunner(r), HasTripleCrownChance, &r.otherRunner); }
int OtherDoubleCrown(PaddockRemarks& r) { return FindOtherRunner(RowRunner(r), HasDoubleCrownChance, &r.otherRunner); }
int OtherDefending(PaddockRemarks& r) { return FindOtherRunner(RowRunner(r), IsDefendingChampion, &r.champion); }
int FirstStart(PaddockRemarks& r) { return IsFirstStart(RowHorse(r)); }

int IsPlayerRunnerRow(const PaddockRemarks& r) { return RowCard(r).HasFlag(kIsPlayerRunner); }
int InG1() { return IsRaceG1(CurrentRaceId()); }
uint32_t RowJockey(const PaddockRemarks& r) { return RunnerField::data.JockeyIds[RowRunner(r)]; }
int PlayerNoG1(PaddockRemarks& r) { return IsPlayerRunnerRow(r) && InG1() && GetOwnerG1Wins(kRemarkPlayerOwner) == 0; }
int PlayerNoWin(PaddockRemarks& r) { return IsPlayerRunnerRow(r) && GetOwnerWins(kRemarkPlayerOwner) == 0; }
// Holds at 9, 19, 29 wins and so on, when one more makes a round ten. The text gets the count plus
// one, so 9 wins are spoken of as 10.
int PlayerG1Round(PaddockRemarks& r) { return IsPlayerRunnerRow(r) && InG1() && GetOwnerG1Wins(kRemarkPlayerOwner) % 10 == 9; }
int PlayerWinRound(PaddockRemarks& r) { return IsPlayerRunnerRow(r) && GetOwnerWins(kRemarkPlayerOwner) % 100 == 99; }
// The id bound comes first in all four jockey conditions, so the win counts are never asked for an
// id of 400 or more.
int JockeyNoG1(PaddockRemarks& r) { return RowJockey(r) < kNoJockey && InG1() && GetJockeyG1Wins(RowJockey(r)) == 0; }
int JockeyNoWin(PaddockRemarks& r) { return RowJockey(r) < kNoJockey && GetJockeyCareerWins(RowJockey(r)) == 0; }
int JockeyG1Round(PaddockRemarks& r) { return RowJockey(r) < kNoJockey && InG1() && GetJockeyG1Wins(RowJockey(r)) % 10 == 9; }
int JockeyWinRound(PaddockRemarks& r) { return RowJockey(r) < kNoJockey && GetJockeyCareerWins(RowJockey(r)) % 100 == 99; }
int HorseNoG1(PaddockRemarks& r) { return InG1() && !IsRaceHorseG1Winner(RowHorse(r)); }
int HorseNoGraded(PaddockRemarks& r)
{
    const uint32_t race = CurrentRaceId();
    return (IsRaceG2(race) || IsRaceG3(race)) && !IsRaceHorseGradedWinner2(RowHorse(r));
}
// Needs at least one start, so a horse making its debut doesn't count as one that has failed to
// win.
int HorseNeverWon(PaddockRemarks& r) { return GetRaceHorseStartCount(RowHorse(r)) > 0 && GetRaceHorseWinCount(RowHorse(r)) == 0; }

// ---- The families' tables ----------------------------------------------------------------------

// A row: its condition, the trainer's and the commentator's remark (0: that speaker has none), and
// where the remark's second horse and second number come from.
struct RemarkRow {
    // Takes the remarks object as non-const because some conditions also record what they found
    // there: a streak, a race or another runner.
    int (*holds)(PaddockRemarks& r);
    uint16_t trainer, commentator;
    SecondHorse horse = SecondHorse::None;
    SecondNumber number = SecondNumber::None;
};

// Every row that holds becomes a candidate, so the order here doesn't set a priority. It does
// decide which of two rows writes a shared field last.
constexpr RemarkRow kConditionRows[] = {
    {InState4, 4007, 0},          {InState3, 4008, 0},         {InState0, 4009, 4071},       {InState1, 4010, 4072},
    {InState2, 4011, 0},          {Unbeaten, 4012, 4073},      {OnAStreak, 4013, 4074},
    {BeatTopRated, 4014, 4075, SecondHorse::TopRated},          {WonRecently, 4015, 4076},
    {TurfHorseOnDirt, 4016, 0},   {SoftTurfBuild0, 4017, 0},   {SoftTurfBuild3, 4018, 0},    {Heavy, 4019, 4077},
    {Light, 4020, 4078},          {G1Winner, 4021, 4079},      {LongRest, 4022, 4080},       {OffItsTrip, 4023, 0},
};
// Index 0 is the trainer's message and index 1 the commentator's.
constexpr uint16_t kConditionDefault[2] = {4024, 4081};

// The first that holds; then the big race's own remark.
constexpr RemarkRow kRaceRows[] = {
    {TripleCrown, 4025, 4082},
    {DoubleCrown, 4026, 4083},
    {Defending, 4027, 4084},
    {OtherTripleCrown, 4028, 4085, SecondHorse::OtherRunner, SecondNumber::Popularity},
    {OtherDoubleCrown, 4029, 4086, SecondHorse::OtherRunner, SecondNumber::Popularity},
    {OtherDefending, 4030, 4087, SecondHorse::DefendingChampion, SecondNumber::Popularity},
    {FirstStart, 4052, 0},
};

// Within the popularity bound; the commentator's only for the player's horses.
constexpr RemarkRow kMilestoneRows[] = {
    {PlayerNoG1, 4056, 4113},
    {PlayerNoWin, 4059, 4116},
    {PlayerG1Round, 4060, 4117, SecondHorse::None, SecondNumber::PlayerG1Wins},
    {PlayerWinRound, 4061, 4118, SecondHorse::None, SecondNumber::PlayerWins},
    {JockeyNoG1, 4062, 4119},
    {JockeyNoWin, 4064, 4121},
    {JockeyG1Round, 4065, 4122, SecondHorse::None, SecondNumber::JockeyG1Wins},
    {JockeyWinRound, 4066, 4123, SecondHorse::None, SecondNumber::JockeyWins},
    {HorseNoG1, 4067, 4124},
    {HorseNoGraded, 4068, 4125},
    {HorseNeverWon, 4069, 4126},
};
constexpr uint16_t kMilestoneDefault[2] = {4070, 4127};

// A guest's trainer: the trainer's column only.
constexpr RemarkRow kForeignRows[] = {
    {InState0, 4000, 0},
    {InState1, 4001, 0},
    {WonRecently, 4002, 0},
    {Defending, 4003, 0},
    {G1WinnerNotDefending, 4005, 0},
    {OtherDefending, 4004, 0, SecondHorse::DefendingChampion, SecondNumber::Popularity},
};

// The rows' remarks whose conditions hold (only the first with `firstOnly`), for the speaker.
template <size_t N>
void AddHoldingRows(PaddockRemarks& r, const RemarkRow (&rows)[N], int commentator, bool firstOnly)
{
    for (const RemarkRow& row : rows) {
        const uint16_t message = commentator ? row.commentator : row.trainer;
        // The message is tested before the condition, so a row without a remark for this speaker
        // is not evaluated and can't write to r. In the race table this lets a commentator pass
        // over FirstStart and reach the race's own remark.
        if (message == 0 || !row.holds(r)) continue;
        r.Add(message, row.horse, row.number);
        if (firstOnly) return;
    }
}

}  // namespace

void PaddockRemarks::Add(uint32_t message, SecondHorse horse, SecondNumber number)
{
    // Once the table is full, further remarks are dropped silently; count never passes
    // kMaxRemarkCandidates.
    if (count < kMaxRemarkCandidates) candidates[count++] = RemarkCandidate{message, horse, number};
}

uint32_t PaddockConditionRemarks(PaddockRemarks& r, int commentator)
{
    AddHoldingRows(r, kConditionRows, commentator, false);
    // Guarantees at least one candidate, which the draw below the count relies on; the other
    // families do the same.
    if (r.count == 0) r.Add(kConditionDefault[commentator ? 1 : 0]);
    return r.count;
}

uint32_t PaddockRaceRemarks(PaddockRemarks& r, int commentator)
{
    AddHoldingRows(r, kRaceRows, commentator, true);
    if (r.count > 0) return r.count;
    // Stands when the current race is not in the big-race table.
    uint32_t message = commentator ? 4110 : 4053;
    for (const auto& row : kRaceRemarks)
        if (row.race == CurrentRaceId()) message = commentator ? row.commentator : row.trainer;
    r.Add(message);
    return r.count;
}

uint32_t PaddockMilestoneRemarks(PaddockRemarks& r, int commentator)
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t i = RowRunner(r);
    // Ranks count from 0, so the bound admits one runner more than its value: 18 runners give 18 /
    // 7 + 2 = 4, ranks 0 to 4, the five most popular. Runners outside it go straight to the
    // default remark.
    if (d.PopularityRanks[i] <= d.RunnerCount / 7 + 2 && (!commentator || IsPlayerRunnerRow(r)))
        AddHoldingRows(r, kMilestoneRows, commentator, false);
    if (r.count == 0) r.Add(kMilestoneDefault[commentator ? 1 : 0]);
    return r.count;
}

uint32_t ForeignRunnerRemarks(PaddockRemarks& r)
{
    AddHoldingRows(r, kForeignRows, 0, false);
    if (r.count == 0) r.Add(4006);
    return r.count;
}

void ChoosePaddockRemark(uint32_t runner, PaddockRemark& remark, const char** text)
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t i = ClampRunnerIndex(runner), h = RunnerHorse(i);
    PaddockRemarks& r = remark.remarks;
    // Clears candidates and findings left from an earlier use. The runner has to be set after this
    // and before any family is gathered, since every condition reads it.
    r = PaddockRemarks{};
    r.runner = i;
    const uint32_t trainer = GetRaceHorseTrainer(h);
    // Domestic horses take two draws, one for the family and one for the remark; guests take only
    // the second, always with their trainer speaking.
    if (IsDomesticHorseId(h)) {
        remark.commentator = g_RaceDayState.GetRaceTrack() != g_RaceDayState.GetTrack();
        remark.speaker = remark.commentator ? GetSelectedSpecialPersonId() : TrainerToPersonId(trainer);
        remark.family = RemarkFamily(RandomBelow(3));
        switch (remark.family) {
        case RemarkFamily::Condition: PaddockConditionRemarks(r, remark.commentator); break;
        case RemarkFamily::Race: PaddockRaceRemarks(r, remark.commentator); break;
        default: PaddockMilestoneRemarks(r, remark.commentator); break;
        }
    } else {
        remark.commentator = 0;
        remark.speaker = TrainerToPersonId(trainer);
        remark.family = RemarkFamily::Foreign;
        ForeignRunnerRemarks(r);
    }
    // All candidates have equal chances, however many rows held.
    remark.chosen = r.candidates[RandomBelow(uint16_t(r.count))];
    const RemarkCandidate& c = remark.chosen;

    // The subjects and numbers the text may name.
    MessageEngine& e = g_MessageEngine;
    e.SetRaceHorseSubject(h, 0);
    // 0xFF means no second horse; horse subject 1 is then left as it was.
    uint32_t second = 0xFF;
    if (c.horse == SecondHorse::OtherRunner) second = r.otherRunner;
    else if (c.horse == SecondHorse::TopRated) second = d.PredictedOrder[0];
    else if (c.horse == SecondHorse::DefendingChampion) second = r.champion;
    if (second < kMaxRunners) e.SetRaceHorseSubject(RunnerHorse(second), 1);
    e.SetTrainerSubject(trainer, 0);
    e.SetJockeySubject(d.JockeyIds[i], 0);
    e.SetRaceSubject(CurrentRaceId(), 0);
    if (r.extraRace <= kLastRaceId) e.SetRaceSubject(r.extraRace, 1);
    // Number 0 is the streak for the two streak remarks, otherwise the runner's popularity counted
    // from 1.
    e.SetNumber(c.message == 4013 || c.message == 4074 ? r.streak : d.PopularityRanks[i] + 1u, 0);
    uint32_t number = 0;
    switch (c.number) {
    case SecondNumber::Popularity: number = second < kMaxRunners ? d.PopularityRanks[second] : 0; break;
    case SecondNumber::PlayerG1Wins: number = GetOwnerG1Wins(kRemarkPlayerOwner); break;
    case SecondNumber::PlayerWins: number = GetOwnerWins(kRemarkPlayerOwner); break;
    case SecondNumber::JockeyG1Wins: number = GetJockeyG1Wins(d.JockeyIds[i]); break;
    case SecondNumber::JockeyWins: number = GetJockeyCareerWins(d.JockeyIds[i]); break;
    default: break;
    }
    // One addition serves both kinds of number: a rank counted from 0 becomes a place counted from
    // 1 (rank 2 reads as 3), and a win total becomes the win this race would bring (99 reads as
    // 100).
    e.SetNumber(number + 1, 1);
    e.SetNumber(d.RunnerCount, 2);

    // Static because the caller receives a pointer into it after this function returns. The next
    // crown remark overwrites it, so the text must be used or copied before then.
    static char formatted[512];
    const char* message = GetMessageText(c.message);
    // Only these messages go through the formatter; the others are passed on exactly as stored.
    if (IsCrownRemark(c.message)) {
        FormatToBuffer(formatted, message, CurrentRaceId() == kTripleCrownRace ? "３冠" : "牝馬３冠");
        message = formatted;
    }
    *text = message;
}

void SayPaddockComment(uint32_t runner)
{
    PaddockRemark remark;
    const char* text = nullptr;
    // Must come before the message is shown: it supplies the speaker and text and also loads the
    // subjects and numbers into the message engine. Each call draws afresh, so the same runner can
    // get a different remark next time.
    ChoosePaddockRemark(runner, remark, &text);
    ShowMessage(remark.speaker, text, g_MainWindowHandle);
}
