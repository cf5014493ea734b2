// The declarations of next week's fields and the invitations on small fixtures of the
// generated world: the overseas relation, the minimum field with the player's horses, the
// parity rule, the readiness for an invitation, the invitations at their weeks and the
// player's horse passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "game/declarations.h"
#include "game/entry_world.h"
#include "game/invitations.h"

namespace {

class Declarations : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(52);
        ClearRaceEntries();
    }
};

// A race of the calendar: the first RaceId that passes.
uint16_t FindDeclarationRace(const std::function<bool(uint16_t race)>& test)
{
    for (uint16_t r = 0; r < kRaceCount; ++r)
        if (IsRaceRecordUsed(r) && test(r)) return r;
    return kRaceIdNone;
}

// Wins the horse's history by the codes given (newest first, each with its age), linked.
void WinChain(uint32_t horse, const std::vector<uint16_t>& codes)
{
    const uint32_t age = GetRaceHorseAge(horse);
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t yearsAgo = age - GetRaceCodeAge(codes[i]);
        SetResultHorse(codes[i], 0, yearsAgo, horse);
        SetResultPrevRace(codes[i], 0, yearsAgo, i + 1 < codes.size() ? codes[i + 1] : kRaceCodeNone);
    }
    SetRaceHorseLastRace(horse, codes.empty() ? kRaceCodeNone : codes[0]);
}

uint16_t WithAge(uint16_t code, uint32_t age)
{
    SetRaceCodeAge(code, age);
    return code;
}

uint32_t CountDeclared(uint16_t code, uint32_t first, uint32_t last)
{
    uint32_t n = 0;
    for (uint32_t h = first; h <= last; ++h) n += IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code);
    return n;
}

}  // namespace

// A graded race at an Irish track: an Irish-based horse counts double, the rest of the second
// side single, American horses not at all. (The calendar's overseas races are all graded.)
TEST_F(Declarations, TheOverseasRelation)
{
    auto inCountry = [](uint32_t country) {
        return FindDeclarationRace([country](uint16_t r) { return IsRaceOverseas(r) && IsRaceGraded(r) && GetTrackCountry(GetRaceTrack(r)) == country; });
    };
    const uint16_t irish = inCountry(3), american = inCountry(1), german = inCountry(6), hongKong = inCountry(10);
    ASSERT_NE(irish, kRaceIdNone);
    ASSERT_NE(american, kRaceIdNone);
    const auto irishHorse = PickHorses(8700, 9299, 1, [](uint32_t h) { return GetRaceHorseRegion(h) == 4; });
    const auto otherEuropean = PickHorses(8700, 9299, 1, [](uint32_t h) { return GetRaceHorseRegion(h) != 4; });
    const auto us = PickHorses(8100, 8699, 1), hk = PickHorses(9300, 9349, 1), oceania = PickHorses(9350, 9399, 1);
    ASSERT_FALSE(irishHorse.empty() || otherEuropean.empty() || us.empty() || hk.empty() || oceania.empty());
    const struct {
        uint16_t horse;
        uint32_t irish, american, german, hongKong;
    } cases[] = {
        {irishHorse[0], 0, 2, 1, 1}, {otherEuropean[0], 1, 2, 1, 1}, {us[0], 2, 0, 2, 2},
        {hk[0], 2, 2, 2, 0},         {oceania[0], 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horse);
        EXPECT_EQ(GetOverseasRelation(c.horse, irish), c.irish);
        EXPECT_EQ(GetOverseasRelation(c.horse, american), c.american);
        if (german != kRaceIdNone) {
            EXPECT_EQ(GetOverseasRelation(c.horse, german), c.german);
        }
        if (hongKong != kRaceIdNone) {
            EXPECT_EQ(GetOverseasRelation(c.horse, hongKong), c.hongKong);
        }
    }
    // The weights in the G1 runner's score.
    SetDeclarationRace(GetRaceCode(irish));
    for (uint16_t h : {irishHorse[0], otherEuropean[0], us[0]}) {
        ClearRaceHorseNextRace(h);
        ClearRaceHorseLastRace(h);
    }
    const uint32_t a = ScoreOverseasG1Runner(irishHorse[0]), b = ScoreOverseasG1Runner(otherEuropean[0]);
    EXPECT_EQ(ScoreOverseasG1Runner(us[0]), 0u);
    if (a > 1 && b > 1) {
        const uint32_t ea = GetRaceHorseTotalEarnings(irishHorse[0]), eb = GetRaceHorseTotalEarnings(otherEuropean[0]);
        EXPECT_EQ(a % (2 * ea), 0u);
        EXPECT_EQ(b % eb, 0u);
        EXPECT_LE(b / eb, 4u);
        EXPECT_GE(a / ea, 2u);
    }
}

// Four declared horses, two of them the player's: the race takes 5 + r(3) - 2 spare horses.
TEST_F(Declarations, TheMinimumFieldCountsThePlayersHorsesOut)
{
    SetWeekIndex(31);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    // The first race of Kanto's week with a class above 0: no race before it draws.
    uint16_t code = kRaceCodeNone;
    for (uint16_t c : WeekRaces(p, w, {kRaceKindKanto}))
        if (GetRaceClass(RaceCodeToIndex(c)) > 0) {
            code = c;
            break;
        }
    ASSERT_NE(code, kRaceCodeNone);
    const auto horses = PickHorses(0, 2899, 4, [](uint32_t h) { return GetRaceHorseAge(h) >= 4 && !IsPlayerHorse(h); });
    for (uint32_t k = 0; k < 4; ++k) {
        MakeRaceReady(horses[k]);
        if (k < 2) GivePlayerHorse(horses[k]);
        PlanRace(horses[k], code);
    }
    ASSERT_EQ(GetRaceDeclaredCount(code), 4u);
    std::vector<uint16_t> spare(8100 - 4500 + 1);
    RandomSeed(31);
    ListSpareDomesticHorses(spare.data(), kRaceKindKanto);
    const uint32_t r = RandomBelow(3);
    RandomSeed(31);
    DeclareDomesticFields(p, w);
    EXPECT_EQ(GetRaceDeclaredCount(code), 4 + 5 + r - 2);
}

namespace {

// The scores and bounds of the bounded declaration's cases, by horse id.
uint32_t g_CaseScores[kRaceHorseNone], g_CaseBounds[kRaceHorseNone];
uint32_t CaseScore(uint32_t horse) { return g_CaseScores[horse]; }
uint32_t CaseBound(uint32_t horse) { return g_CaseBounds[horse]; }

}  // namespace

// A bound passes over only horses that could not be declared: whatever the bound (the score
// itself, or above it), the same horses are declared as without one, the first of equal
// scores at the cut in list order.
TEST_F(Declarations, ABoundPassesOverOnlyHorsesThatCouldNotBeDeclared)
{
    SetWeekIndex(30);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    const std::vector<uint16_t> codes = WeekRaces(p, w, {kRaceKindKanto});
    ASSERT_FALSE(codes.empty());
    SetDeclarationRace(codes[0]);
    const auto horses = PickHorses(4500, 8099, 6, [](uint32_t h) { return GetRaceHorseAge(h) < 8; });
    ASSERT_EQ(horses.size(), 6u);
    struct Case {
        std::vector<uint32_t> scores;
        uint32_t n;
        uint32_t boundAbove;  // the bound is the score plus this
    };
    const Case cases[] = {
        {{5, 9, 9, 3, 9, 0}, 2, 0},   // equal scores at the cut: the first two 9s
        {{5, 9, 9, 3, 9, 0}, 2, 4},
        {{1, 2, 3, 4, 5, 6}, 3, 0},   // rising: every bound beats the last kept
        {{6, 5, 4, 3, 2, 1}, 3, 0},   // falling: the last three are passed over
        {{0, 0, 7, 0, 0, 7}, 1, 0},   // unscored horses are never declared
        {{4, 4, 4, 4, 4, 4}, 6, 1},   // room for all
    };
    for (const Case& c : cases) {
        for (size_t k = 0; k < horses.size(); ++k) {
            g_CaseScores[horses[k]] = c.scores[k];
            g_CaseBounds[horses[k]] = c.scores[k] + c.boundAbove;
        }
        auto declared = [&](bool bounded) {
            for (uint16_t h : horses) ClearRaceHorseNextRace(h);
            if (bounded)
                DeclareBestCandidatesWithin(uint32_t(horses.size()), horses.data(), CaseScore, CaseBound, c.n);
            else
                DeclareBestCandidates(uint32_t(horses.size()), horses.data(), CaseScore, c.n);
            std::vector<uint16_t> out;
            for (uint16_t h : horses)
                if (IsSameRace(uint16_t(GetRaceHorseNextRace(h)), codes[0])) out.push_back(h);
            return out;
        };
        const std::vector<uint16_t> plain = declared(false);
        EXPECT_EQ(declared(true), plain) << "n " << c.n << " bound +" << c.boundAbove;
        EXPECT_EQ(plain.size(), std::min<size_t>(c.n, size_t(std::count_if(c.scores.begin(), c.scores.end(),
                                                                               [](uint32_t v) { return v > 0; }))));
    }
}

// A graded winner runs only races whose id has the parity of its own, for the parity-ruled
// scores; the G1 runner's score has no such rule.
TEST_F(Declarations, TheParityRule)
{
    SetWeekIndex(30);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    // A graded (not G1) overseas race of next week, and a foreign horse of the other parity that
    // is a candidate there.
    bool tested = false;
    for (uint16_t code : WeekRaces(p, w, {3, 4})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (!IsRaceGraded(race) || IsRaceG1(race) || race == 153) continue;
        SetDeclarationRace(code);
        const auto h = PickHorses(8100, 9299, 1, [&](uint32_t x) {
            if ((x & 1) == (race & 1) || IsRaceHorseGradedWinner(x)) return false;
            ClearRaceHorseNextRace(x);
            ClearRaceHorseLastRace(x);
            return ScoreOverseasGradedRunner(x) > 0;
        });
        if (h.empty()) continue;
        // Not a graded winner: a candidate whatever the parity; a graded winner: not.
        SetRaceHorseBestClassAbroad(h[0], 1);
        ASSERT_TRUE(IsRaceHorseGradedWinner(h[0]));
        EXPECT_EQ(ScoreOverseasGradedRunner(h[0]), 0u) << h[0] << " race " << race;
        EXPECT_GT(ScoreOverseasG1Runner(h[0]), 0u);  // the G1 runner's score has no parity rule
        SetRaceHorseBestClassAbroad(h[0], 0);
        EXPECT_GT(ScoreOverseasGradedRunner(h[0]), 0u);
        tested = true;
        break;
    }
    EXPECT_TRUE(tested);
}

// Readiness for an invitation: in its stable, fit, not planned in the way, in form for its
// trend, eligible.
TEST_F(Declarations, ReadyForAnInvitationByTrend)
{
    SetWeekIndex(35);
    const uint16_t race = 0x9DB8;
    const auto h = PickHorses(0, 2899, 1, [&](uint32_t x) {
        if (GetRaceHorseAge(x) < 4 || IsPlayerHorse(x)) return false;
        MakeRaceReady(x);
        SetRaceHorseClass(x, 6);
        return IsReadyForInvitation(x, race);
    });
    ASSERT_FALSE(h.empty());
    const uint16_t horse = h[0];
    const struct {
        uint32_t trend, condition;
        bool ready;
    } trends[] = {{1, 56, true}, {2, 59, false}, {2, 60, true}, {0, 69, false}, {0, 70, true}, {3, 100, false}};
    for (const auto& t : trends) {
        SetRaceHorseConditionTrend(horse, t.trend);
        SetRaceHorseCondition(horse, t.condition);
        EXPECT_EQ(IsReadyForInvitation(horse, race), t.ready) << t.trend << " " << t.condition;
    }
    MakeRaceReady(horse);
    SetRaceHorseAilment(horse, 1);
    EXPECT_FALSE(IsReadyForInvitation(horse, race));
    MakeRaceReady(horse);
    SetRaceHorsePlace(horse, 2);
    EXPECT_FALSE(IsReadyForInvitation(horse, race));
    MakeRaceReady(horse);
    PlanRace(horse, FindRaceThisWeek(kRaceKindKanto));
    EXPECT_FALSE(IsReadyForInvitation(horse, race));  // planned this week
    MakeRaceReady(horse);
    PlanRace(horse, WeekRaces(10, 0, {kRaceKindAmerican})[0]);
    EXPECT_FALSE(IsReadyForInvitation(horse, race));  // abroad already
    MakeRaceReady(horse);
    PlanRace(horse, WeekRaces(9, 1, {kRaceKindKanto})[0]);
    EXPECT_TRUE(IsReadyForInvitation(horse, race));
    EXPECT_FALSE(IsReadyForInvitation(PickHorses(4500, 8099, 1)[0], race));
}

// Invitation #4, four weeks ahead: this year's unbeaten winner of 0x5A60, while 0x6668 of this
// year has a winner other than horse 0.
TEST_F(Declarations, TheUnbeatenWinnerIsInvitedFourWeeksAhead)
{
    const uint16_t target = 0x8198;
    const auto h = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) == 4 && !IsPlayerHorse(x); });
    const uint16_t winner = h[0];
    MakeUnbeatenWinner(winner);
    const struct {
        uint32_t week, otherWinner;
        bool invited;
    } cases[] = {{27, h[1], false}, {28, 0, false}, {28, kRaceHorseNone, false}, {28, h[1], true}, {29, h[1], false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.week);
        ClearRaceHorseNextRace(winner);
        SetWeekIndex(c.week);
        SetResultHorse(0x6668, 0, 0, c.otherWinner);
        ASSERT_TRUE(IsReadyForInvitation(winner, target));
        RunInvitations();
        EXPECT_EQ(IsSameRace(uint16_t(GetRaceHorseNextRace(winner)), target), c.invited);
    }
}

// Invitation #0's champions: the player's horse asked first (in auto-advance its plan takes the
// race), or passed over when a managed slot already plans the race: then the computer's
// champion goes.
TEST_F(Declarations, ThePlayersChampionPassedOverWhenPlanned)
{
    SetWeekIndex(35);
    const uint16_t target = 0x9DB8;
    // Three of the champions' races won within 52 weeks each, all G1 on turf.
    const uint16_t won[2][3] = {{GetRaceCode(1059), GetRaceCode(1123), GetRaceCode(751)},
                                {GetRaceCode(990), GetRaceCode(1009), GetRaceCode(690)}};
    const auto h = PickHorses(0, 2899, 3, [](uint32_t x) { return GetRaceHorseAge(x) == 5 && !IsPlayerHorse(x); });
    ASSERT_EQ(h.size(), 3u);
    const uint16_t mine = h[0], rival = h[1], other = h[2];
    for (int k = 0; k < 2; ++k) {
        const uint16_t x = h[k];
        MakeRaceReady(x);
        SetRaceHorseClass(x, 6);
        SetRaceHorseClassEarnings(x, 5000);
        SetRaceHorseBestClassOlder(x, 3);
        // This year's at 5, last year's at 4, newest first.
        std::vector<uint16_t> chain;
        for (uint16_t c : won[k]) {
            ASSERT_TRUE(IsRaceG1(RaceCodeToIndex(c)) && IsRaceTurf(RaceCodeToIndex(c)));
            chain.push_back(WithAge(c, IsRaceCodeBeforeNow(c) ? 5 : 4));
        }
        std::sort(chain.begin(), chain.end(), [](uint16_t a, uint16_t b) { return RaceCodeAbsoluteWeek(a) > RaceCodeAbsoluteWeek(b); });
        WinChain(x, chain);
    }
    const uint32_t slot = GivePlayerHorse(mine);
    uint16_t list[kRaceHorseNone + 1];
    ASSERT_EQ(ListInvitationCandidates(0, list), 2u);

    RunInvitations();
    EXPECT_TRUE(IsRaceInManagedHorsePlan(slot, target));
    EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(rival)), target));

    // Another of the player's horses plans it: the player's champion is passed over.
    ClearPlannedRaces(slot);
    ClearRaceHorseNextRace(mine);
    const uint32_t otherSlot = GivePlayerHorse(other);
    InsertManagedHorsePlannedRace(otherSlot, target);
    ASSERT_TRUE(IsRaceInManagedHorsePlan(otherSlot, target));
    RunInvitations();
    EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, target));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(rival)), target));
}

// Foreign runners two weeks ahead (race #6: the foreign GIII and GII winners), at most r(3) of
// them; the foreign finishers of this year's 0x9DB8 for 0xB058, at most r(4).
TEST_F(Declarations, ForeignRunnersAndPrepFinishersTwoWeeksAhead)
{
    SetWeekIndex(38);
    const auto foreign = PickHorses(2900, 4499, 6, [](uint32_t x) {
        MakeRaceReady(x);
        SetRaceHorseClass(x, 6);
        return GetRaceHorseAge(x) >= 4;
    });
    for (uint16_t x : foreign) SetRaceHorseBestClassAbroad(x, 2);
    uint16_t ids[kRaceHorseNone + 1];
    const uint32_t candidates = ListForeignRunnerCandidates(6, ids);
    ASSERT_GE(candidates, 2u);
    for (uint32_t seed = 1; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        for (uint32_t i = 0; i < candidates; ++i) ClearRaceHorseNextRace(ids[i]);
        RandomSeed(seed);
        const uint32_t most = RandomBelow(3);
        RandomSeed(seed);
        InviteForeignRunners();
        EXPECT_EQ(CountDeclared(0xA260, 2900, 9399), std::min(most, candidates));
    }

    // The prep finishers: this year's result of 0x9DB8 holds four foreign horses and one of ours.
    SetWeekIndex(42);
    const auto domestic = PickHorses(0, 2899, 1);
    for (uint32_t place = 0; place < 5; ++place) SetResultHorse(0x9DB8, place, 0, place < 4 ? foreign[place] : domestic[0]);
    for (uint32_t seed = 1; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        for (uint16_t x : foreign) ClearRaceHorseNextRace(x);
        RandomSeed(seed);
        const uint32_t n = RandomBelow(4);
        RandomSeed(seed);
        InviteForeignPrepFinishers();
        EXPECT_EQ(CountDeclared(0xB058, 2900, 9399), std::min(n, 4u));
        EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(domestic[0])), 0xB058));
    }
}
