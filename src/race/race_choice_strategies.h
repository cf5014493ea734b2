// The strategies of the next-race choice: for each category, each big-race fallback and each
// overseas group, the ordered steps that are tried until one yields a race. A step has a
// condition under which it is tried (with a chance drawn anew each time it is met), a window, a
// filter with its score, and the search flags (race_choice.h).
#pragma once

#include <cstdint>
#include <span>

#include "race/race_choice.h"

// Whether a step is tried: shut, open, or open when RandomChance(chance) succeeds.
struct ChoiceGate {
    bool open = true;
    uint8_t chance = 0;  // 0: no draw
};
using ChoiceCondition = ChoiceGate (*)(const RaceChoiceContext&);

// The horse's own window (start, span), the tail after it to the end of the 52 weeks, or a fixed
// number of weeks from a fixed number ahead.
enum class ChoiceWindowKind : uint8_t { kOwn, kTail, kFixed };
struct ChoiceWindow {
    ChoiceWindowKind kind = ChoiceWindowKind::kOwn;
    int8_t ahead = 0, weeks = 0;
};

enum class ChoiceStepKind : uint8_t {
    kDomestic,    // FindDomesticRace
    kOverseas,    // FindOverseasRace
    kTrialRight,  // ChooseTrialRightRace
};

struct ChoiceStep {
    ChoiceCondition when;
    ChoiceWindow window;
    ChoiceScorer scorer;
    uint16_t flags = 0;
    ChoiceStepKind kind = ChoiceStepKind::kDomestic;
};

// The steps of a category 7..18, of the fallback of a category 0..6, of an overseas group 0..5;
// empty for anything else.
std::span<const ChoiceStep> GetCategoryStrategy(uint32_t category);
std::span<const ChoiceStep> GetBigRaceFallback(uint32_t category);
std::span<const ChoiceStep> GetOverseasStrategy(uint32_t group);

// The race of trial right C.
inline constexpr uint16_t kRightCRace = 0x4A60;

// Tries the steps in order; the first race found (0xFFFF none), its step (1-based) in the
// context's yieldedStep.
uint16_t RunChoiceSteps(std::span<const ChoiceStep> steps);
// The race of the horse's trial right: right B, then A (a race of entry right kind 1, then 0),
// then right C's 0x4A60.
uint16_t ChooseTrialRightRace();
