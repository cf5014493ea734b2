// The debriefs after a watched race in which the player had a runner: the winner's (the jockey
// and the trainer on the win, then the winner's commemorative picture) and the other runners'
// (why they lost and what comes next, with the memo card). Each remark is a message chosen by
// the race, the horse's record and how it ran; the choices are separate so that they can be
// tested without the dialogue.
#pragma once

#include <cstdint>

#include "race/runner_field.h"
#include "ui/message_engine.h"

struct SettlementContext;
class RaceDescriptor;
struct RaceOutcome;

// One runner of the race as the debriefs judge it.
struct DebriefSubject {
    const SettlementContext& context;
    const RunnerField& field;
    const RaceDescriptor& descriptor;
    const RaceOutcome& outcome;
    uint16_t HorseId = kRunnerHorseNone;
    uint16_t JockeyId = kRunnerJockeyNone;
    uint16_t TrainerId = 0;
    bool Good = false;   // placed within PlaceLimit
    bool Close = false;  // the margins up to its place add up to less than 3
    uint32_t Runner = kNoRunner;
    uint32_t Starts = 0, Wins = 0;  // after this race
    uint32_t Condition = 0, BaseWeight = 0, BodyWeight = 0;  // kg
    uint32_t LongestFit = 0, ShortestFit = 0;                // metres
    uint32_t Temperament = 0, SurfaceAptitude = 0, BuildGrade = 0, Guts = 0, Flexibility2 = 0;
    uint32_t PlaceLimit = 1;
    uint32_t SpeedRank = kNoRunner;
    uint32_t Place = 0, Popularity = 0;  // 0-based
    uint32_t StyleClass = 0, GateClass = 0;
    uint32_t AverageSpeed = 0;
    // The runner debrief's: the player's winner (18 when the player did not win) and the
    // player's beaten runners in place order.
    uint32_t PlayerWinner = kNoRunner;
    uint32_t LoserCount = 0;
    uint8_t Losers[kMaxRunners] = {};

    explicit DebriefSubject(const SettlementContext& c);
};

// The runner's position 0..17 when the field is ordered by its horses' speed, fastest first and
// equal speeds in runner order; 18 for a runner not in the field. The field's mean speed goes to
// averageSpeed when given.
uint32_t GetSpeedRank(const RunnerField& field, uint32_t runner, uint32_t* averageSpeed = nullptr);
// The subject filled for the runner and the message subjects set: race 0, horse 0, jockey 0,
// trainer 0, number 0 = place + 1, number 1 = popularity + 1.
void LoadDebriefSubject(DebriefSubject& s, uint32_t runner);
// The message subjects of the subject again, before one of its remarks.
void SetDebriefSubjects(const DebriefSubject& s);

// What a remark needs: its message and, for a series remark, the series' name (once, or twice
// for the series abroad).
struct DebriefRemark {
    MessageId id = 0;
    const char* series = nullptr;
    bool seriesTwice = false;
    uint32_t raceSubject1 = 0xFFFF;  // the big race a trial leads to
    uint32_t number0 = 0xFFFFFFFF;   // number 0 when the remark sets it
};

// The central winner's remarks of the jockey and the trainer.
void ChooseCentralWinnerRemarks(const DebriefSubject& s, DebriefRemark& jockey, DebriefRemark& trainer);
// The winner's remarks abroad and at the regional tracks: advisor, jockey, trainer.
void ChooseOtherWinnerRemarks(const DebriefSubject& s, DebriefRemark& advisor, DebriefRemark& jockey,
                              DebriefRemark& trainer);
DebriefRemark ChooseCentralLoserRemark(const DebriefSubject& s);
DebriefRemark ChooseCentralNextStep(const DebriefSubject& s);
DebriefRemark ChooseOtherLoserRemark(const DebriefSubject& s);
DebriefRemark ChooseOtherNextStep(const DebriefSubject& s);
// The reasons that hold, in their order (at most 32); the debrief draws one.
uint32_t ListCentralWinnerReasons(const DebriefSubject& s, MessageId* out);
uint32_t ListOtherWinnerReasons(const DebriefSubject& s, MessageId* out);
uint32_t ListCentralLoserReasons(const DebriefSubject& s, MessageId* out);
uint32_t ListOtherLoserReasons(const DebriefSubject& s, MessageId* out);
// One of the n reasons by RandomBelow(n); the fallback when there are none.
MessageId DrawDebriefReason(const MessageId* reasons, uint32_t n, MessageId fallback);
inline constexpr uint32_t kMaxDebriefReasons = 32;

// Either does nothing unless the race was watched, had more than 4 runners, one of them the
// player's, and a central race was the one the race day followed.
void ShowWinnerDebrief(const SettlementContext& context);
void ShowRunnerDebrief(const SettlementContext& context);
