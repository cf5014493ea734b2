// The field of a race of the weekly game built from the week's entries, and the handicapped
// runner.
#include "database/calendar.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"

namespace {

constexpr uint32_t kGateSwaps = 36;
// Detailed domestic horses may be handicapped.
constexpr uint32_t kAilingPlayerLimit = 20, kAilingOtherLimit = 70;

}  // namespace

void GameRunnerField::BuildField(const RaceDescriptor& descriptor)
{
    // A race without an entry slot returns before anything is written, so the runners of the
    // previous field stay in place.
    const uint32_t slot = GetRaceEntrySlot(descriptor.GetRaceCode(), 1);
    if (!IsRaceEntrySlot(slot)) return;
    uint16_t horses[kRaceEntryPlaces], jockeys[kRaceEntryPlaces];
    const uint32_t entered = GetRaceEntryList(slot, horses, jockeys);
    SetRunnerCount(MinUInt(entered, GetRaceEntryCapacity(slot)));
    const uint32_t n = data.RunnerCount;

    // The seed comes from the race's conditions, and the shuffle, the cards and the handicap draws
    // follow in one sequence. An extra draw, or a changed order, alters what comes after it.
    RandomSeed(RaceDescriptor::conditions.Seed);
    uint16_t order[kMaxRunners];
    for (uint32_t i = 0; i < kMaxRunners; ++i) order[i] = uint16_t(i);
    // Only the first n places are shuffled, so order[i] stays below n and indexes a real entry.
    ShuffleArray16(order, n, kGateSwaps);
    // Runner by runner: a short-table horse's card draws, then the day's body weight.
    for (uint32_t i = 0; i < n; ++i) {
        SetRunner(i, horses[order[i]]);
        // The same shuffled index serves both lists, which keeps a jockey with his horse.
        data.JockeyIds[i] = jockeys[order[i]];
    }
    PrepareRunnerField(descriptor);
    PickHandicappedRunner(descriptor);
}

void GameRunnerField::PickHandicappedRunner(const RaceDescriptor&)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    HandicapCandidateCount = 0;
    HandicappedRunner = kNoRunner;
    // Player horses and other horses have separate limits, so one group can be full while the
    // other still supplies candidates.
    const bool playerRoom = c.AilingPlayerHorseCount < kAilingPlayerLimit, otherRoom = c.AilingOtherHorseCount < kAilingOtherLimit;
    if (!playerRoom && !otherRoom) return;

    uint32_t count = 0;
    for (uint32_t i = 0; i < data.RunnerCount; ++i) {
        if (!IsDetailedDomesticHorseId(HorseIds[i])) continue;
        if (data.Cards[i].HasFlag(kIsPlayerRunner) ? playerRoom : otherRoom) HandicapCandidates[count++] = uint8_t(i);
    }
    // Fastest first; equal speeds keep runner order.
    for (uint32_t k = 1; k < count; ++k)
        for (uint32_t j = k; j > 0 && data.Cards[HandicapCandidates[j]].Speed > data.Cards[HandicapCandidates[j - 1]].Speed; --j)
            SwapBytes(&HandicapCandidates[j], &HandicapCandidates[j - 1]);

    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t runner = HandicapCandidates[k];
        const RunnerCard& card = data.Cards[runner];
        const int32_t h = int32_t(GetRaceHorseHealth2(HorseIds[runner])), f = card.Fatigue, q = card.Quirk2;
        // Health 3, fatigue 90 and quirk 1 pass the threshold of 80 and give 90 / 6 = 15 chances
        // in 100. A runner below its threshold draws no number, and the first success ends the
        // search.
        if (f >= 10 * h + 50 && int32_t(RandomBelow(100)) < f / (h - q + 4)) {
            HandicappedRunner = uint8_t(runner);
            break;
        }
    }
    // The count covers the whole sorted list, including candidates not reached after a success.
    HandicapCandidateCount = uint8_t(count);
}
