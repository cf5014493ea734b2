// The next-race choice on the generated world: every racing horse chooses at the start of the
// year and in its thirtieth week; each gets a race it may run or none, the same twice for the
// same seed, and the declared counts then equal a recount of the horses' plans. The rotation
// rows read as rules, and each category's and each overseas group's choices are summed up.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "generated_world.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "race/big_race_rotations.h"
#include "race/next_race.h"
#include "race/race_choice.h"
#include "race/race_choice_strategies.h"

namespace {

class NextRaceWorld : public GeneratedWorldTest {
protected:
    static void At(uint32_t weekOfYear)
    {
        SetCurrentPeriod(weekOfYear / 4);
        SetCurrentWeek(weekOfYear % 4);
        SetWeekPhase(0);
    }
    static bool Racing(uint32_t h) { return !IsRaceHorseSlotFree(h) && IsRaceHorseActive(h); }

    // Every racing horse chooses; their next races, in id order.
    static std::vector<uint16_t> ChooseAll(uint32_t seed)
    {
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) SetRaceHorseNextRace(h, kRaceCodeNone, 0);
        RecountRaceDeclaredCounts();
        RandomSeed(seed);
        std::vector<uint16_t> next(kRaceHorseNone, kRaceCodeNone);
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (Racing(h)) {
                ChooseNextRace(h, 0);
                next[h] = uint16_t(GetRaceHorseNextRace(h));
            }
        return next;
    }
};

TEST_F(NextRaceWorld, EveryRowOfTheRotationsReadsAsARule)
{
    for (const BigRaceRotationRow* row : FindBadRotationRows())
        ADD_FAILURE() << "category " << int(row->category) << " after " << row->keys << ": " << row->rule;
}

TEST_F(NextRaceWorld, EveryRacingHorseChoosesARaceItMayRunTwiceAlike)
{
    for (uint32_t week : {0u, 30u}) {
        SCOPED_TRACE(week);
        At(week);
        const std::vector<uint16_t> first = ChooseAll(1234 + week);
        uint32_t horses = 0, chosen = 0;
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
            if (!Racing(h)) continue;
            const uint16_t code = first[h];
            // A horse at pasture plans nothing, nor one of the short table but a raced newcomer.
            if (IsRaceHorseAtPasture(h) || (IsShortHorseId(h) && GetRaceHorseClass(h) != 1)) {
                EXPECT_EQ(code, kRaceCodeNone) << h;
                continue;
            }
            ++horses;
            if (code == kRaceCodeNone) continue;
            ++chosen;
            ASSERT_TRUE(IsRaceCodeValidWithAge(code)) << h;
            EXPECT_FALSE(IsRaceCodeThisWeek(code)) << h;
            EXPECT_EQ(GetRaceCodeAge(code), GetRaceHorseAge(h) + (IsRaceCodeBeforeNow(code) ? 1 : 0)) << h;
            // Every race is one the horse may be entered in, but those of the overseas
            // searches and the short-table newcomers', which go by age and sex alone.
            if (IsDomesticHorseId(h)) EXPECT_NE(IsHorseEligibleForRace(code, h, 0), 0u) << h << " " << code;
            else EXPECT_TRUE(IsRaceCodeOverseas(code)) << h;
        }
        std::printf("week %u: %u of %u horses that may plan got a race\n", week, chosen, horses);
        EXPECT_GT(chosen, horses * 9 / 10);

        // The declared counts kept in step with the choices are a recount of them.
        std::vector<uint32_t> counted(kRaceOccurrences + 1, 0), kept(kRaceOccurrences + 1, 0);
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
            counted[ResultIndex(first[h])] += IsRaceCodeValid(first[h]) ? 1 : 0;
            kept[ResultIndex(first[h])] = GetRaceDeclaredCount(first[h]);
        }
        kept[kRaceOccurrences] = counted[kRaceOccurrences] = 0;
        EXPECT_EQ(kept, counted);
        RecountRaceDeclaredCounts();
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) EXPECT_EQ(GetRaceDeclaredCount(first[h]), kept[ResultIndex(first[h])]);

        EXPECT_EQ(ChooseAll(1234 + week), first);
    }
}

// The searches walk the opening table as written: every slot of each week in search order,
// every test on the race itself. The index's sets must leave the same races, the same best and the
// same draws.
uint16_t WalkTheOpeningTable(int32_t a, int32_t b, const ChoiceScorer& scorer, uint32_t flags, bool overseas)
{
    RaceChoiceContext& c = g_RaceChoice;
    if ((flags & kChoiceFirst) && c.category >= kChoiceOlderGraded) c.strict = true;
    if (overseas ? (c.horse < 2900 || c.horse > 4499) : !IsDomesticHorseId(c.horse)) return kRaceCodeNone;
    if (a < 0 || a > 51) return kRaceCodeNone;
    const int32_t count = b < 0 || a + b > 52 ? 52 - a : b;
    const bool regional = c.category == 7 || c.category == 8 || c.category == 10 || c.category == 11 || c.category == 13;
    const bool american = c.trainerRegion == 2;
    const bool spring = (flags & kChoiceAmericanSpring) && american && c.age == 4 && c.nowWeekIndex < 22;
    uint32_t first = 0, last = 10, least = 0;
    if (flags & kChoiceGraded) first = last = 9, least = 8;
    else if (flags & kChoiceOpen) first = 5, last = 9, least = 7;
    else if (flags & kChoiceNewcomer) first = 1, last = 5;
    uint32_t best = 0;
    uint16_t bestCode = kRaceCodeNone;
    // The race of the slot offered; true when a first-hit search is done.
    auto offer = [&](uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number, uint32_t age) {
        const uint16_t id = GetOpenRaceId(kind, period, week, day, number);
        if (id >= kRaceCount) return false;
        const uint32_t raceClass = GetRaceClass(id);
        if (overseas) {
            if (id == 153 || (raceClass == 7 && !(flags & kChoiceOpenAllowed))) return false;
            const bool abroad = kind == kRaceKindEuropean && GetTrackCountry(GetRaceTrack(id)) != c.country;
            if ((flags & kChoiceHomeCountry) && abroad) return false;
            if (spring && GetRaceAgeCondition(id) != 1) return false;
        } else {
            const bool newcomerFlag = (flags & kChoiceNewcomer) && !(flags & (kChoiceGraded | kChoiceOpen));
            if (raceClass < least || (newcomerFlag && raceClass != 0)) return false;
        }
        if (!c.isColt && IsRaceColtPlanOnly(id)) return false;
        const uint16_t code = MakeRaceCode(period, week, day, kind, number, age);
        if (!SetChoiceCandidate(code) || c.candidate.ageAtRace != age) return false;
        if (overseas) {
            if (!RaceAllowsAge(id, age) || !RaceAllowsSex(id, c.sex)) return false;
        } else {
            const uint32_t e = IsChoiceEligible();
            if (e == 0 || ((flags & kChoiceAtClass) && e != 1)) return false;
        }
        const uint32_t score = ScoreChoiceCandidate(scorer);
        if (score == 0) return false;
        if (flags & kChoiceFirst) {
            bestCode = code;
            return true;
        }
        if (score > best) best = score, bestCode = code;
        else if (score == best && RandomChance(50)) bestCode = code;
        return false;
    };
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t ahead = c.nowWeekIndex + uint32_t(a + i), w = ahead % 52, period = w / 4, week = w % 4;
        const uint32_t age = c.age + ahead / 52;
        if (age > 8) break;
        if (overseas) {
            for (uint32_t number = 0; number < 15; ++number)
                if (offer(american ? kRaceKindAmerican : kRaceKindEuropean, period, week, 0, number, age)) return bestCode;
            continue;
        }
        for (uint32_t kind = 0; kind <= kRaceKindLocal; ++kind) {
            if (!HasRacesOfKind(kind, period, week)) continue;
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = first; number <= last; ++number)
                    if (offer(kind, period, week, day, number, age)) return bestCode;
        }
        if (regional && offer(kRaceKindRegional, period, week, 0, 0, age)) return bestCode;
    }
    return bestCode;
}

TEST_F(NextRaceWorld, TheIndexLeavesTheSearchesTheirRacesAndDraws)
{
    // The index's records are the race tables'.
    uint32_t records = 0;
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const uint16_t code = GetRaceCode(id);
        if (!IsRaceCodeValid(code) || RaceCodeToIndex(code) != id) continue;
        const ChoiceRace* r = FindChoiceRace(code);
        ASSERT_NE(r, nullptr) << id;
        ++records;
        EXPECT_EQ(r->raceId, id);
        EXPECT_EQ(r->code, ClearRaceCodeAge(code));
        EXPECT_EQ(r->distance, GetRaceDistance(id));
        EXPECT_EQ(r->raceClass, GetRaceClass(id));
        EXPECT_EQ(r->level, GetRaceHorseClassLevel(id));
        EXPECT_EQ(r->surface, GetRaceSurface(id));
        EXPECT_EQ(r->ageCondition, GetRaceAgeCondition(id));
        EXPECT_EQ(r->fieldSize, GetRaceFieldSize(id));
        EXPECT_EQ(r->entryKind, GetSpecialEntryClass(id));
        EXPECT_EQ(r->trial, GetRaceTrialTarget(id) != 0);
        EXPECT_EQ(r->coltsPreferred, IsRaceColtPlanOnly(id) != 0);
        EXPECT_EQ(r->mixed, IsRaceMixed(id) != 0);
        EXPECT_EQ(r->named, IsRaceSpecialClass(id) != 0);
        EXPECT_EQ(r->filliesOnly, GetRaceSexCondition(id) == 2);
        EXPECT_EQ(r->overseas, IsRaceCodeOverseas(code) != 0);
        EXPECT_EQ(r->regional, IsRaceCodeRegional(code) != 0);
    }
    EXPECT_GT(records, 1000u);

    // Every step of every strategy, fallback and overseas group, for a sample of the horses, in
    // weeks 0 and 30 with the fields a round of choices filled.
    std::vector<std::span<const ChoiceStep>> strategies;
    for (uint32_t k = 0; k < kChoiceCategories; ++k)
        strategies.push_back(k <= kChoiceClassicFilly ? GetBigRaceFallback(k) : GetCategoryStrategy(k));
    for (uint32_t g = 0; g < 6; ++g) strategies.push_back(GetOverseasStrategy(g));
    uint32_t searches = 0, found = 0;
    for (uint32_t week : {0u, 30u}) {
        At(week);
        ChooseAll(99);
        for (uint32_t h = 0; h < kRaceHorseNone; h += 13) {
            if (!Racing(h) || (IsShortHorseId(h) && !IsDomesticHorseId(h))) continue;
            for (std::span<const ChoiceStep> steps : strategies)
                for (const ChoiceStep& step : steps) {
                    if (step.kind == ChoiceStepKind::kTrialRight) continue;
                    const bool overseas = step.kind == ChoiceStepKind::kOverseas;
                    if (overseas == IsDomesticHorseId(h)) continue;
                    if (overseas) LoadForeignChoiceHorse(h);
                    else LoadChoiceHorse(h, 0);
                    int32_t a = step.window.ahead, b = step.window.weeks;
                    if (step.window.kind == ChoiceWindowKind::kOwn) a = g_RaceChoice.start, b = g_RaceChoice.span;
                    if (step.window.kind == ChoiceWindowKind::kTail) a = g_RaceChoice.start + g_RaceChoice.span, b = -1;
                    const RaceChoiceContext loaded = g_RaceChoice;
                    RandomSeed(h * 31 + week);
                    const uint16_t walked = WalkTheOpeningTable(a, b, step.scorer, step.flags, overseas);
                    const uint32_t walkedDraws = RandomGetSeed();
                    const bool walkedStrict = g_RaceChoice.strict;
                    g_RaceChoice = loaded;
                    RandomSeed(h * 31 + week);
                    const uint16_t searched = overseas ? FindOverseasRace(a, b, step.scorer, step.flags)
                                                       : FindDomesticRace(a, b, step.scorer, step.flags);
                    ASSERT_EQ(searched, walked)
                        << "horse " << h << " in week " << week << ", step " << (&step - steps.data());
                    ASSERT_EQ(RandomGetSeed(), walkedDraws) << "horse " << h;
                    ASSERT_EQ(g_RaceChoice.strict, walkedStrict);
                    ++searches;
                    found += searched != kRaceCodeNone;
                }
        }
    }
    std::printf("%u searches alike, %u of them found a race\n", searches, found);
    EXPECT_GT(found, searches / 10);
}

}  // namespace
