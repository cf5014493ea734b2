/*
 * Answers questions about the runners of a race from the shared block RunnerField::data and, in
 * the weekly game, from the horse tables and past results. SetRunnerCount has to come first, since
 * index lookups clamp against the count; SetRunner then fills a horse id and its card, on which
 * weights, travel states, styles and last-race queries stand. Those queries share one path:
 * LastRaceOf gives the race code and how many years ago it was, FindResultPlace finds the horse's
 * place, and a result lookup reads that row. The race hall's field keeps no horse ids and leaves
 * these queries to the base class.
 */
#include "race/runner_field.h"

#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/weight_rules.h"

RunnerFieldData RunnerField::data;
GameRunnerField g_GameRunnerField;
CustomRunnerField g_CustomRunnerField;

// With 12 runners, index 11 stays 11 and index 12 becomes 17. While the count is still 0, each
// index lands on 17.
uint32_t ClampRunnerIndex(uint32_t i) { return i < RunnerField::data.RunnerCount ? i : kMaxRunners - 1; }

// ---- The operations every field shares ------------------------------------------------------------

uint32_t RunnerField::AdjustByJockey(uint32_t runner, uint32_t value)
{
    // Skill 9 adds one step, but the result stops at 3: a 2 becomes 3 and a 3 stays 3.
    return HasJockeySkill(data.JockeyIds[ClampRunnerIndex(runner)], 9) ? MinUInt(value + 1, 3) : value;
}

uint32_t RunnerField::GetRunningStyle(uint32_t runner) { return Card(runner).GetDefaultStyle(); }

// The cap keeps loops that run to RunnerCount inside the 18-entry arrays.
void RunnerField::SetRunnerCount(uint32_t n) { data.RunnerCount = MinUInt(n, kMaxRunners); }

const char* RunnerField::GetRunnerName(uint32_t runner) const { return Card(runner).HorseName; }

// ---- The race hall's field ----------------------------------------------------------------------------

void CustomRunnerField::PrepareStates(const RaceDescriptor& descriptor)
{
    const uint8_t state = RaceDescriptor::conditions.Mode == kRaceModeTrial && descriptor.IsOverseas() ? kTravelledFar : kAtHome;
    // Fills all 18 entries, so the result does not depend on the runner count.
    for (uint8_t& s : data.TravelStates) s = state;
}

// ---- The weekly game's field -----------------------------------------------------------------------------

namespace {

// The horse's last race and its years ago by the card's age; none when it has no valid one.
struct LastRace {
    uint16_t code = kRaceCodeNone;
    uint32_t yearsAgo = 0;
    bool valid = false;
};

// Years ago is the card's age less the age held in the race code: a card of age 5 and a code of
// age 4 give 1. The card must be filled first, and callers test valid before they use the other
// values.
LastRace LastRaceOf(uint32_t horse, const RunnerCard& card)
{
    LastRace last;
    last.code = uint16_t(GetRaceHorseLastRace(horse));
    last.valid = IsRaceCodeValid(last.code);
    last.yearsAgo = SubToZero(card.Age, GetRaceCodeAge(last.code));
    return last;
}

}  // namespace

uint32_t GameRunnerField::AdjustByJockey(uint32_t runner, uint32_t value)
{
    value = RunnerField::AdjustByJockey(runner, value);
    const uint32_t jockey = data.JockeyIds[ClampRunnerIndex(runner)], previous = GetLastRaceJockey(runner);
    // A change of jockey costs 0 or 1 at random, unless the new jockey has skill 7 or no earlier
    // jockey is known. The draw comes last in the condition's path, so a random number is used up
    // only when the penalty applies.
    if (!HasJockeySkill(jockey, 7) && previous < kRunnerJockeyNone && previous != jockey) value = SubToZero(value, RandomBelow(2));
    return value;
}

void GameRunnerField::AssignCarriedWeights(const RaceDescriptor& descriptor)
{
    // A handicap is worked out against the whole list, so every horse id must be in place before
    // this call.
    ComputeRaceWeights(descriptor.GetRaceCode(), HorseIds, data.RunnerCount, data.CarriedWeights);
}

void GameRunnerField::PrepareStates(const RaceDescriptor& descriptor)
{
    const uint32_t kind = descriptor.GetKind();
    for (uint32_t i = 0; i < data.RunnerCount; ++i) {
        const uint32_t horse = HorseIds[i];
        uint8_t state = kAtHome;
        if (kind == kRaceKindLocal || kind == kRaceKindRegional) {
            state = kTravelled;
        } else if (kind == kRaceKindKanto || kind == kRaceKindKansai) {
            // Region and race kind are compared directly, so the two must share the same numbering
            // for Kanto and Kansai.
            state = GetRaceHorseRegion(horse) != kind ? kTravelled : kAtHome;
        } else {
            // Abroad: a horse whose last race was run elsewhere has travelled far.
            const LastRace last = LastRaceOf(horse, data.Cards[i]);
            if (last.valid) {
                const uint16_t id = RaceCodeToIndex(last.code);
                // Below class 8 the organiser of the last race decides; from class 8 up it is the
                // kind of track. A horse without a valid last race stays kAtHome.
                const bool elsewhere = GetRaceClass(id) < 8
                                           ? GetRaceOrganiser(id) != descriptor.GetCircuit()
                                           : GetTrackKind(GetRaceCodeTrack(last.code)) != GetTrackKind(RaceDescriptor::conditions.Track);
                if (elsewhere) state = kTravelledFar;
            }
        }
        data.TravelStates[i] = state;
    }
}

// Only the player's runner with a valid last race can leave its card's default style. Its most
// frequent group among first and second places wins if it was reached at least four times;
// otherwise the last race decides.
uint32_t GameRunnerField::GetRunningStyle(uint32_t runner)
{
    const uint32_t i = ClampRunnerIndex(runner), horse = HorseIds[i];
    const RunnerCard& card = data.Cards[i];
    const uint32_t style = card.GetDefaultStyle();
    const LastRace last = LastRaceOf(horse, card);
    if (!card.HasFlag(kIsPlayerRunner) || !last.valid) return style;

    // The position groups of the races the horse won or finished second in.
    uint32_t counts[4] = {};
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        // Places count from 0, so 1 is second; the mask keeps the group inside the four counters.
        if (place <= 1) ++counts[GetResultPositionGroup(code, place, yearsAgo) & 3];
        return 0;
    });
    uint32_t top = 0;
    for (uint32_t c : counts) top = MaxUInt(top, c);
    if (top >= 4) {
        uint32_t tied = 0, only = 0;
        for (uint32_t g = 0; g < 4; ++g)
            if (counts[g] == top) ++tied, only = g;
        // Counts of 4, 2, 0, 1 give group 0 at once. With 4, 4, 1, 0 the tie goes to the default
        // style if that is 0 or 1.
        if (tied == 1) return only;
        if (counts[style] == top) return style;
        // The groups of the default style's side, in order.
        const uint32_t side = style <= kStalker ? 0 : 2;
        // A tie between groups that are both on the other side finds nothing here and falls
        // through to the last race.
        for (uint32_t g = side; g < side + 2; ++g)
            if (counts[g] == top) return g;
    }
    // The last race decides: its group when the horse was in its first three.
    const uint32_t place = FindResultPlace(last.code, horse, last.yearsAgo);
    // A place of 3 or more, which is fourth or worse, keeps the default style.
    return place <= 2 ? GetResultPositionGroup(last.code, place, last.yearsAgo) : style;
}

uint32_t GameRunnerField::GetHorseId(uint32_t runner) const { return HorseIds[ClampRunnerIndex(runner)]; }

uint32_t GameRunnerField::GetPlayerHorseId() const
{
    return HasPlayerHorse() ? HorseIds[data.PlayerRunner] : kRunnerHorseNone;
}

// kNoRunner is 18 and the count never passes 18 through SetRunnerCount, so an unset player runner
// fails this test.
int GameRunnerField::HasPlayerHorse() const { return data.PlayerRunner < data.RunnerCount; }

uint32_t GameRunnerField::GetLastRaceIndex(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    const LastRace last = LastRaceOf(HorseIds[i], data.Cards[i]);
    return last.valid ? RaceCodeToIndex(last.code) : 0xFFFF;
}

uint32_t GameRunnerField::GetLastRaceFinish(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    const LastRace last = LastRaceOf(HorseIds[i], data.Cards[i]);
    return last.valid ? FindResultPlace(last.code, HorseIds[i], last.yearsAgo) : kResultNoPlace;
}

uint32_t GameRunnerField::GetLastRacePopularity(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    const LastRace last = LastRaceOf(HorseIds[i], data.Cards[i]);
    // The same answer as the base class gives for a field without history.
    if (!last.valid) return 18;
    return GetResultPopularity(last.code, FindResultPlace(last.code, HorseIds[i], last.yearsAgo), last.yearsAgo);
}

uint32_t GameRunnerField::GetLastRacePosition(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    const LastRace last = LastRaceOf(HorseIds[i], data.Cards[i]);
    // Groups run from 0 to 3, so 4 stands for no known position.
    if (!last.valid) return 4;
    return GetResultPositionGroup(last.code, FindResultPlace(last.code, HorseIds[i], last.yearsAgo), last.yearsAgo);
}

uint32_t GameRunnerField::GetLastRaceJockey(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    const LastRace last = LastRaceOf(HorseIds[i], data.Cards[i]);
    if (!last.valid) return kRunnerJockeyNone;
    return GetResultJockey(last.code, FindResultPlace(last.code, HorseIds[i], last.yearsAgo), last.yearsAgo);
}

int GameRunnerField::IsAfterLayoff(uint32_t runner) const
{
    const uint32_t i = ClampRunnerIndex(runner);
    uint16_t now = g_GameRaceDescriptor.GetRaceCode();
    // Stamping this week's code with the horse's age puts both codes on the same scale before the
    // span is taken. Eight weeks is not yet a layoff, nine is.
    SetRaceCodeAge(now, data.Cards[i].Age);
    return RaceCodeWeekSpan(uint16_t(GetRaceHorseLastRace(HorseIds[i])), now) > 8;
}

// The unset value 18 matches no gate from 0 to 17.
int GameRunnerField::IsFinishHandicapped(uint32_t runner) const { return runner == HandicappedRunner; }

const char* GameRunnerField::GetRunnerName(uint32_t runner) const
{
    // One buffer serves all calls, so the next call overwrites the name; copy it before asking for
    // another runner's.
    static char buffer[64];
    const uint32_t i = ClampRunnerIndex(runner);
    StrCopyN(buffer, GetRaceHorseName(HorseIds[i], data.Cards[i].OriginMark == 2 ? 1 : 0), sizeof buffer - 1);
    return buffer;
}

void GameRunnerField::SetRunner(uint32_t runner, uint32_t horse)
{
    const uint32_t i = ClampRunnerIndex(runner);
    HorseIds[i] = uint16_t(horse);
    RunnerCard& card = data.Cards[i];
    card.FillFromHorse(horse);
    // The card has to be filled first, because the day's weight is taken off what it holds: 480
    // becomes 480, 478 or 476. The jockey and PlayerRunner are not set here.
    card.SetBodyWeight(card.BodyWeight - 2u * RandomBelow(3));
    data.SpriteKinds[i] = IsPlayerHorse(horse) ? kSpritePlayer : kSpriteOther;
}
