// The field of runners of the one race being run: at most 18 runners, their cards and the
// per-runner values that the preparation derives from them, in one class-wide block of
// RunnerField (RunnerFieldData) through which the engine, the odds, the race screens, the
// commentary and the settlement reach the field. GameRunnerField (g_GameRunnerField) answers
// for a race of the weekly game, CustomRunnerField (g_CustomRunnerField) for the race hall.
//
// A runner index is the runner's gate order. Every access to a per-runner array goes through
// ClampRunnerIndex: an index at or past RunnerCount reads and writes entry 17.
#pragma once

#include <cstdint>

#include "race/runner_card.h"

class RaceDescriptor;

inline constexpr uint32_t kMaxRunners = 18;
inline constexpr uint32_t kMinRunnersToRun = 5;
inline constexpr uint8_t kNoRunner = 18;
inline constexpr uint16_t kRunnerHorseNone = 10000;
inline constexpr uint16_t kRunnerJockeyNone = 400;
// SpriteKinds.
inline constexpr uint8_t kSpritePlayer = 0, kSpriteOther = 2;
// TravelStates.
inline constexpr uint8_t kAtHome = 0, kTravelled = 1, kTravelledFar = 2;
// The ability score before the jockeys' skills.
inline constexpr uint32_t kMaxAbilityScore = 334;

struct RunnerFieldData {
    uint8_t RunningStyles[kMaxRunners] = {};
    uint16_t JockeyIds[kMaxRunners] = {};
    uint8_t SpriteKinds[kMaxRunners] = {};
    uint8_t CarriedWeights[kMaxRunners] = {};
    uint8_t TravelStates[kMaxRunners] = {};
    uint8_t StartQualities[kMaxRunners] = {};  // 0..3, higher is better at the start
    uint8_t EffectiveSpeeds[kMaxRunners] = {};
    uint16_t AbilityScores[kMaxRunners] = {};
    uint16_t Ratings[kMaxRunners] = {};
    uint8_t PredictedOrder[kMaxRunners] = {};   // runner at each predicted place
    uint8_t PopularityRanks[kMaxRunners] = {};  // predicted place of each runner, 0 the favourite
    uint8_t GateClasses[kMaxRunners] = {};      // start behaviour 0..4
    uint8_t DefaultStyles[kMaxRunners] = {};
    uint8_t Brackets[kMaxRunners] = {};
    uint8_t PlayerRunner = kNoRunner;
    RunnerCard Cards[kMaxRunners];
    uint32_t RunnerCount = 0;
};

// i when i is below RunnerCount, else 17.
uint32_t ClampRunnerIndex(uint32_t i);

class RunnerField {
public:
    // The class-wide block of the one field.
    static RunnerFieldData data;

    virtual ~RunnerField() = default;

    // The 16 operations, in slot order.
    virtual uint32_t AdjustByJockey(uint32_t runner, uint32_t value);
    virtual void AssignCarriedWeights(const RaceDescriptor& descriptor) = 0;
    virtual void PrepareStates(const RaceDescriptor& descriptor) = 0;
    virtual uint32_t GetRunningStyle(uint32_t runner);
    virtual void SetRunnerCount(uint32_t n);
    virtual uint32_t GetHorseId(uint32_t runner) const { return (void)runner, kRunnerHorseNone; }
    virtual uint32_t GetPlayerHorseId() const { return kRunnerHorseNone; }
    virtual int HasPlayerHorse() const { return 0; }
    virtual uint32_t GetLastRaceIndex(uint32_t) const { return 0xFFFF; }
    virtual uint32_t GetLastRaceFinish(uint32_t) const { return 18; }
    virtual uint32_t GetLastRacePopularity(uint32_t) const { return 18; }
    virtual uint32_t GetLastRacePosition(uint32_t) const { return 4; }
    virtual uint32_t GetLastRaceJockey(uint32_t) const { return kRunnerJockeyNone; }
    virtual int IsAfterLayoff(uint32_t) const { return 0; }
    virtual int IsFinishHandicapped(uint32_t) const { return 0; }
    virtual const char* GetRunnerName(uint32_t runner) const;

    static RunnerCard& Card(uint32_t runner) { return data.Cards[ClampRunnerIndex(runner)]; }

    // ---- The preparation of the field before the race ----
    // Derives every per-runner value the engine, the odds and the race-week pages read, binds
    // and fills the odds; nothing with fewer than 5 runners. Returns RunnerCount.
    uint32_t PrepareRunnerField(const RaceDescriptor& descriptor);
    // The jockeys' special skills and riding factor on the ability scores, just before the race.
    void AdjustAbilityByJockey(const RaceDescriptor& descriptor);

    static void AssignBrackets();
    static uint32_t ComputeEffectiveSpeed(uint32_t runner);
    uint32_t ComputeStartQuality(uint32_t runner);
    static uint32_t ComputeGateClass(uint32_t runner);
    static uint32_t ComputeRating(uint32_t runner);
    static void SortPredictedOrder();
    static void ComputeAbilityScores(const RaceDescriptor& descriptor);
    static uint32_t ApplyTrainerPolicyBonus(uint32_t runner, uint32_t e);
    static uint32_t ApplyShortRacePenalty(const RaceDescriptor& descriptor, uint32_t runner, uint32_t e);
};

class GameRunnerField : public RunnerField {
public:
    uint16_t HorseIds[kMaxRunners] = {};
    uint8_t HandicapCandidates[kMaxRunners] = {};
    uint8_t HandicapCandidateCount = 0;
    uint8_t HandicappedRunner = kNoRunner;

    uint32_t AdjustByJockey(uint32_t runner, uint32_t value) override;
    void AssignCarriedWeights(const RaceDescriptor& descriptor) override;
    void PrepareStates(const RaceDescriptor& descriptor) override;
    uint32_t GetRunningStyle(uint32_t runner) override;
    uint32_t GetHorseId(uint32_t runner) const override;
    uint32_t GetPlayerHorseId() const override;
    int HasPlayerHorse() const override;
    uint32_t GetLastRaceIndex(uint32_t runner) const override;
    uint32_t GetLastRaceFinish(uint32_t runner) const override;
    uint32_t GetLastRacePopularity(uint32_t runner) const override;
    uint32_t GetLastRacePosition(uint32_t runner) const override;
    uint32_t GetLastRaceJockey(uint32_t runner) const override;
    int IsAfterLayoff(uint32_t runner) const override;
    int IsFinishHandicapped(uint32_t runner) const override;
    const char* GetRunnerName(uint32_t runner) const override;

    // The runner's horse and its card from the horse tables; its body weight drawn 0, 2 or 4 kg
    // lighter on the day.
    void SetRunner(uint32_t runner, uint32_t horse);
};

class CustomRunnerField : public RunnerField {
public:
    void AssignCarriedWeights(const RaceDescriptor&) override {}
    void PrepareStates(const RaceDescriptor& descriptor) override;
};

extern GameRunnerField g_GameRunnerField;
extern CustomRunnerField g_CustomRunnerField;
