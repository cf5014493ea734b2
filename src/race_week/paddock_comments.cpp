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

constexpr uint32_t kRemarkPlayerOwner = 56, kNoJockey = 400, kLastRaceId = 2384;
constexpr uint32_t kTripleCrownRace = 1009;

// The remarks by race of the big-race table: trainer's and commentator's.
constexpr struct {
    uint16_t race, trainer, commentator;
} kRaceRemarks[] = {{643, 4036, 4093},  {654, 4033, 4090},  {690, 4041, 4098},  {725, 4040, 4097},  {735, 4049, 4106},
                    {742, 4037, 4094},  {751, 4034, 4091},  {762, 4047, 4104},  {828, 4043, 4100},  {975, 4038, 4095},
                    {990, 4042, 4099},  {1009, 4035, 4092}, {1026, 4039, 4096}, {1043, 4048, 4105}, {1059, 4045, 4102},
                    {1082, 4032, 4089}, {1095, 4031, 4088}, {1108, 4050, 4107}, {1123, 4044, 4101}, {1590, 4051, 4108},
                    {2010, 4046, 4103}};

// The crown remarks name the crown in a format.
bool IsCrownRemark(uint32_t m) { return m == 4025 || m == 4028 || m == 4082 || m == 4085; }

uint32_t RunnerHorse(uint32_t runner) { return g_GameRunnerField.GetHorseId(runner); }

}  // namespace

void PaddockRemarks::Add(uint32_t message, SecondHorse horse, SecondNumber number)
{
    if (count < kMaxRemarkCandidates) candidates[count++] = RemarkCandidate{message, horse, number};
}

uint32_t PaddockConditionRemarks(PaddockRemarks& r, int commentator)
{
    const uint32_t i = ClampRunnerIndex(r.runner), h = RunnerHorse(i);
    const RunnerCard& card = RunnerField::Card(i);
    const uint32_t state = RunnerField::data.GateClasses[i];
    if (commentator) {
        if (state == 0) r.Add(4071);
        if (state == 1) r.Add(4072);
    } else {
        static constexpr uint32_t kStateRemarks[5] = {4009, 4010, 4011, 4008, 4007};
        if (state < 5) r.Add(kStateRemarks[state]);
    }
    const uint32_t base = commentator ? 4073 : 4012;
    uint32_t race = 0xFFFF;
    if (IsUnbeatenAfterThreeStarts(h)) r.Add(base);
    if (HasWinStreak(h, &r.streak)) r.Add(base + 1);
    if (BeatTopRatedLastTime(i, &race)) r.Add(base + 2, SecondHorse::TopRated), r.extraRace = race;
    if (WonLastRaceRecently(h, &race)) r.Add(base + 3), r.extraRace = race;
    const RaceConditions& c = RaceDescriptor::conditions;
    if (!commentator) {
        if (c.TrackSurface == 1 && card.SurfaceAptitude == 0) r.Add(4016);
        const uint32_t going = g_RaceDayState.GetGoing();
        if (c.TrackSurface == 0 && (going == 2 || going == 3)) {
            if (card.BuildGrade == 0) r.Add(4017);
            if (card.BuildGrade == 3) r.Add(4018);
        }
    }
    if (IsHeavyWeight(i)) r.Add(commentator ? 4077 : 4019);
    if (IsLightWeight(i)) r.Add(commentator ? 4078 : 4020);
    if (IsRaceHorseG1Winner(h)) r.Add(commentator ? 4079 : 4021);
    const uint32_t weeks = GetWeeksSinceLastRace(h);
    if (weeks != kUnlimitedWeeks ? weeks > 8 : true) r.Add(commentator ? 4080 : 4022);
    if (!commentator && (c.Distance + 300 + card.DistanceSpread < card.BestDistance ||
                         c.Distance > uint32_t(card.BestDistance) + card.DistanceSpread + 300))
        r.Add(4023);
    if (r.count == 0) r.Add(commentator ? 4081 : 4024);
    return r.count;
}

uint32_t PaddockRaceRemarks(PaddockRemarks& r, int commentator)
{
    const uint32_t i = ClampRunnerIndex(r.runner), h = RunnerHorse(i);
    const uint32_t base = commentator ? 4082 : 4025;
    uint32_t other = 0;
    if (HasTripleCrownChance(h)) r.Add(base);
    else if (HasDoubleCrownChance(h)) r.Add(base + 1);
    else if (IsDefendingChampion(h)) r.Add(base + 2);
    else if (FindOtherRunner(i, HasTripleCrownChance, &other))
        r.otherRunner = other, r.Add(base + 3, SecondHorse::OtherRunner, SecondNumber::Popularity);
    else if (FindOtherRunner(i, HasDoubleCrownChance, &other))
        r.otherRunner = other, r.Add(base + 4, SecondHorse::OtherRunner, SecondNumber::Popularity);
    else if (FindOtherRunner(i, IsDefendingChampion, &other))
        r.champion = other, r.Add(base + 5, SecondHorse::DefendingChampion, SecondNumber::Popularity);
    else if (!commentator && IsFirstStart(h))
        r.Add(4052);
    else {
        uint32_t message = commentator ? 4110 : 4053;
        for (const auto& row : kRaceRemarks)
            if (row.race == CurrentRaceId()) message = commentator ? row.commentator : row.trainer;
        r.Add(message);
    }
    return r.count;
}

uint32_t PaddockMilestoneRemarks(PaddockRemarks& r, int commentator)
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t i = ClampRunnerIndex(r.runner), h = RunnerHorse(i);
    const bool player = RunnerField::Card(i).HasFlag(kIsPlayerRunner);
    if (d.PopularityRanks[i] <= d.RunnerCount / 7 + 2 && (player || !commentator)) {
        const uint32_t race = CurrentRaceId();
        const bool g1 = IsRaceG1(race) != 0;
        // The trainer's numbers and the commentator's, condition by condition.
        auto add = [&](uint32_t trainer, uint32_t other, SecondNumber number = SecondNumber::None) {
            r.Add(commentator ? other : trainer, SecondHorse::None, number);
        };
        if (player) {
            const uint32_t g1Wins = GetOwnerG1Wins(kRemarkPlayerOwner), wins = GetOwnerWins(kRemarkPlayerOwner);
            if (g1 && g1Wins == 0) add(4056, 4113);
            if (wins == 0) add(4059, 4116);
            if (g1 && g1Wins % 10 == 9) add(4060, 4117, SecondNumber::PlayerG1Wins);
            if (wins % 100 == 99) add(4061, 4118, SecondNumber::PlayerWins);
        }
        const uint32_t jockey = d.JockeyIds[i];
        if (jockey < kNoJockey) {
            const uint32_t g1Wins = GetJockeyG1Wins(jockey), wins = GetJockeyCareerWins(jockey);
            if (g1 && g1Wins == 0) add(4062, 4119);
            if (wins == 0) add(4064, 4121);
            if (g1 && g1Wins % 10 == 9) add(4065, 4122, SecondNumber::JockeyG1Wins);
            if (wins % 100 == 99) add(4066, 4123, SecondNumber::JockeyWins);
        }
        if (g1 && !IsRaceHorseG1Winner(h)) add(4067, 4124);
        if ((IsRaceG2(race) || IsRaceG3(race)) && !IsRaceHorseGradedWinner2(h)) add(4068, 4125);
        if (GetRaceHorseStartCount(h) > 0 && GetRaceHorseWinCount(h) == 0) add(4069, 4126);
    }
    if (r.count == 0) r.Add(commentator ? 4127 : 4070);
    return r.count;
}

uint32_t ForeignRunnerRemarks(PaddockRemarks& r)
{
    const uint32_t i = ClampRunnerIndex(r.runner), h = RunnerHorse(i);
    const uint32_t state = RunnerField::data.GateClasses[i];
    uint32_t race = 0xFFFF, other = 0;
    if (state == 0) r.Add(4000);
    if (state == 1) r.Add(4001);
    if (WonLastRaceRecently(h, &race)) r.Add(4002), r.extraRace = race;
    if (IsDefendingChampion(h)) r.Add(4003);
    else if (IsRaceHorseG1Winner(h)) r.Add(4005);
    if (FindOtherRunner(i, IsDefendingChampion, &other))
        r.champion = other, r.Add(4004, SecondHorse::DefendingChampion, SecondNumber::Popularity);
    if (r.count == 0) r.Add(4006);
    return r.count;
}

void ChoosePaddockRemark(uint32_t runner, PaddockRemark& remark, const char** text)
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t i = ClampRunnerIndex(runner), h = RunnerHorse(i);
    PaddockRemarks& r = remark.remarks;
    r = PaddockRemarks{};
    r.runner = i;
    const uint32_t trainer = GetRaceHorseTrainer(h);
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
    remark.chosen = r.candidates[RandomBelow(uint16_t(r.count))];
    const RemarkCandidate& c = remark.chosen;

    // The subjects and numbers the text may name.
    MessageEngine& e = g_MessageEngine;
    e.SetRaceHorseSubject(h, 0);
    uint32_t second = 0xFF;
    if (c.horse == SecondHorse::OtherRunner) second = r.otherRunner;
    else if (c.horse == SecondHorse::TopRated) second = d.PredictedOrder[0];
    else if (c.horse == SecondHorse::DefendingChampion) second = r.champion;
    if (second < kMaxRunners) e.SetRaceHorseSubject(RunnerHorse(second), 1);
    e.SetTrainerSubject(trainer, 0);
    e.SetJockeySubject(d.JockeyIds[i], 0);
    e.SetRaceSubject(CurrentRaceId(), 0);
    if (r.extraRace <= kLastRaceId) e.SetRaceSubject(r.extraRace, 1);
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
    e.SetNumber(number + 1, 1);
    e.SetNumber(d.RunnerCount, 2);

    static char formatted[512];
    const char* message = GetMessageText(c.message);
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
    ChoosePaddockRemark(runner, remark, &text);
    ShowMessage(remark.speaker, text, g_MainWindowHandle);
}
