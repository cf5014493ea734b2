// The preview's comment rules on a new game of the generated world, each a table of cases: rule G
// by the field and its leaders, the classics' rules L1, L2 and L3, the single-horse rules of the
// other GI races, the choice (a)..(f) of the other races by month, age condition and trial
// target, the weekly default wherever a rule has nothing to say, the run of wins named as the
// paper counts it; and every comment rendered with the longest names within its two lines of 50
// bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "game/entry_world.h"
#include "game/game_world.h"
#include "game/preview_comments.h"
#include "game/preview_world.h"
#include "game/race_preview_screen.h"
#include "newspaper/front_page.h"
#include "ui/message_engine.h"

namespace {

// A runner of a case: what sets it apart from a plain horse.
struct Runner {
    uint32_t speed = 70;
    bool female = false;
    bool beaten = false;        // a second place among its starts
    uint32_t best = 0;          // best graded class won: 1 GIII, 2 GII, 3 GI
    uint32_t g1Wins = 0;
    bool recentWin = false;     // won a race 4 weeks ago
    uint32_t age = 4;
};

// The fixed races the rules look at, and the races of the recent wins: cleared before each case.
const uint16_t kFixedRaces[] = {0x3E60, 0x5660, 0x3A68, 0x5260, 0xA668, 0xC660, 0xC268, 0x4668, 0xAE60,
                                0x3270, 0x9E60, 0x5A60, 0xBA68, 0x1E60, 0xBE40, 0xCE60, 0x6668, 0x7438};

// A race run 4 weeks before the week.
uint16_t RecentRace(uint32_t week)
{
    const uint32_t w = (week + 48) % 52;
    for (uint32_t kind = 0; kind < 2; ++kind) {
        const uint16_t c = MakeOpenRaceCode(kind, w / 4, w % 4, 1, 8);
        if (c != kRaceCodeNone) return ClearRaceCodeAge(c);
    }
    return kRaceCodeNone;
}

struct Case {
    const char* what;
    uint32_t week;
    uint16_t race;  // canonical code
    std::vector<Runner> runners;
    // More of the world for the case: the runners, in order.
    std::function<void(const std::vector<uint16_t>&)> extra;
    uint32_t expected;
    // Which runner the text names first (subject 0), -1 to leave it unchecked.
    int32_t subject = -1;
};

class PreviewComments : public GameWorldTest {
protected:
    uint32_t next_ = 100;

    void Run(const Case& c)
    {
        SCOPED_TRACE(c.what);
        SetWeekIndex(c.week);
        ClearWeekEntrants();
        // The race may be of another week than the case's date.
        for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
            if (ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(h))) == c.race) ClearRaceHorseNextRace(h);
        for (uint16_t code : kFixedRaces)
            for (uint32_t k = 0; k < 2; ++k) ClearResultRecord(code, k);
        const uint16_t recent = RecentRace(c.week);
        ClearResultRecord(recent, 0);
        std::vector<uint16_t> horses = PlainHorses(uint32_t(c.runners.size()), 70, next_);
        ASSERT_EQ(horses.size(), c.runners.size());
        next_ = horses.empty() ? next_ : uint32_t(horses.back()) + 1;
        for (size_t i = 0; i < horses.size(); ++i) {
            const Runner& r = c.runners[i];
            const uint16_t h = horses[i];
            SetRaceHorseAgeField(h, r.age - 3);
            SetRaceHorseSpeed(h, r.speed);
            SetRaceHorseSex(h, r.female ? 1 : 0);
            SetRaceHorseBestClassOlder(h, r.best);
            SetRaceHorseG1Wins(h, r.g1Wins);
            if (r.recentWin) GiveHistory(h, {{recent, 0, 0}});
            if (r.beaten) SetRaceHorseTurfFinishes(h, 1, GetRaceHorseTurfFinishes(h, 1) + 1);
            Enter(h, c.race);
        }
        if (c.extra) c.extra(horses);
        // The featured horse: the most notable entrant (the fastest of these plain horses).
        uint16_t list[kDetailedRaceHorseCount + 1];
        const uint32_t n = ListPreviewRaceEntrants(c.race, list);
        ASSERT_GE(n, horses.size());
        const uint16_t featured = n ? list[0] : 10000;
        EXPECT_EQ(ChoosePreviewComment(c.race, RaceCodeToIndex(c.race), featured), c.expected);
        if (c.subject >= 0) {
            EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), horses[size_t(c.subject)]);
        }
    }
    void RunAll(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) Run(c);
    }
};

uint32_t Default(uint32_t week) { return kFirstWeeklyComment + week; }

Runner Fast(uint32_t speed = 70) { return Runner{speed}; }
Runner Filly(uint32_t speed = 70) { return Runner{speed, true}; }
Runner Beaten(uint32_t speed = 70) { return Runner{speed, false, true}; }

}  // namespace

// Rule G, any GI: three GI winners, three close (speed 65 or more, within 4), two close (within
// 3), then the featured horse's GI wins, its overseas win, a mare against colts, a champion
// without a win for a year, a regular of GI races.
TEST_F(PreviewComments, RuleGByTheFieldAndItsLeaders)
{
    const uint16_t mile = 0x3270, middle = 0xAE60;  // 1200 m and 2000 m, both open to all
    const uint32_t mw = 12, dw = 43;
    Runner g1{70, false, true, 3, 1, true};
    Runner g1f = g1;
    g1f.female = true;
    auto speeds = [](std::vector<uint32_t> s, bool female = false) {
        std::vector<Runner> r;
        for (uint32_t v : s) r.push_back(Runner{v, female, true});
        return r;
    };
    RunAll({
        {"three GI winners, a mile", mw, mile, {g1, g1, g1}, nullptr, 5003},
        {"three GI-winning mares", dw, middle, {g1f, g1f, g1f}, nullptr, 5004},
        {"three GI winners", dw, middle, {g1, g1, g1}, nullptr, 5005},
        {"three close, a mile", mw, mile, speeds({70, 68, 72}), nullptr, 5006, 2},
        {"three close mares", dw, middle, speeds({70, 68, 72}, true), nullptr, 5007, 2},
        {"three close", dw, middle, speeds({70, 68, 72}), nullptr, 5008, 2},
        // 73 and 68 are 5 apart: not close as three, but the first two are within 3.
        {"three not close, two close", dw, middle, speeds({70, 68, 73}), nullptr, 5011, 2},
        // One below 65 spoils the three.
        {"one of three at 64", dw, middle, speeds({68, 66, 64}), nullptr, 5011, 0},
        {"two close GI winners: the pair", dw, middle, {g1, g1}, nullptr, 5011},
        {"two close, a mile", mw, mile, speeds({70, 68}), nullptr, 5009, 0},
        {"two close mares", dw, middle, speeds({70, 68}, true), nullptr, 5010, 0},
        {"two not close", dw, middle, speeds({70, 66}), nullptr, 5061},
        {"three GI wins", dw, middle, {Runner{70, false, true, 3, 3}}, nullptr, 5012, 0},
        {"four GI wins", dw, middle, {Runner{70, false, true, 3, 4}}, nullptr, 5013, 0},
        {"six GI wins", dw, middle, {Runner{70, false, true, 3, 6}}, nullptr, 5014, 0},
        {"an overseas winner", dw, middle, {Runner{70, false, true, 3, 1}},
         [](const std::vector<uint16_t>& h) { GiveHistory(h[0], {{0x7438, 0, 1}}); }, 5015, 0},
        {"a GI-winning mare against the colts", dw, middle, {g1f}, nullptr, 5016, 0},
        {"a champion without a win for a year", dw, middle, {Runner{70, false, true, 3, 1}}, nullptr, 5017, 0},
        {"a champion who won lately: the trophy's rule", dw, middle, {g1}, nullptr, 5062, 0},
        {"five GI starts without a win", dw, middle, {Beaten()},
         [](const std::vector<uint16_t>& h) {
             GiveHistory(h[0], {{0x9E60, 3, 0}, {0x5A60, 4, 0}, {0x4668, 2, 0}, {0x3270, 5, 0}, {0xCE60, 6, 1}});
         },
         5018, 0},
        {"nothing to say: the trophy's rule", dw, middle, {Beaten(60)}, nullptr, 5061, 0},
    });
}

// L1, the first classics: unbeaten three, close graded three, unbeaten two, close graded two, then
// the featured horse unbeaten, last year's juvenile champion, fast; else the week's words.
TEST_F(PreviewComments, RuleL1)
{
    const uint16_t colts = 0x3E60, fillies = 0x3A68;
    Runner unbeaten{70};
    Runner graded{70, false, true, 1};
    RunAll({
        {"three unbeaten", 15, colts, {unbeaten, unbeaten, unbeaten}, nullptr, 5019, 0},
        {"three unbeaten fillies", 14, fillies, {Filly(), Filly(), Filly()}, nullptr, 5039, 0},
        {"three close graded winners", 15, colts, {graded, Runner{68, false, true, 1}, Runner{72, false, true, 1}}, nullptr, 5020},
        {"two unbeaten", 15, colts, {unbeaten, Runner{60}}, nullptr, 5021, 0},
        {"two close graded winners", 15, colts, {graded, Runner{68, false, true, 1}}, nullptr, 5022, 0},
        {"one unbeaten", 15, colts, {unbeaten}, nullptr, 5023, 0},
        {"last year's juvenile champion", 15, colts, {Beaten(60)},
         [](const std::vector<uint16_t>& h) { SetWinner(0xC660, 1, h[0]); }, 5024, 0},
        {"the fillies' juvenile champion", 14, fillies, {Runner{60, true, true}},
         [](const std::vector<uint16_t>& h) { SetWinner(0xC268, 1, h[0]); }, 5044, 0},
        {"fast", 15, colts, {Beaten(65)}, nullptr, 5025, 0},
        {"nothing to say", 15, colts, {Beaten(64)}, nullptr, Default(15)},
    });
}

// L2, the second classics: this year's first-leg winner unbeaten among the entrants, three close
// from its first five, two close from its first three, then the featured horse as its winner,
// fast and beaten there, fast and new.
TEST_F(PreviewComments, RuleL2)
{
    const uint16_t derby = 0x5660, first = 0x3E60;
    auto top = [first](std::vector<uint32_t> places) {
        return [first, places](const std::vector<uint16_t>& h) {
            for (size_t i = 0; i < places.size(); ++i) SetResultHorse(first, places[i], 0, h[i]);
            SetResultRunnerCount(first, 0, 12);
        };
    };
    RunAll({
        {"the unbeaten winner of the first leg", 21, derby, {Beaten(72), Runner{60}}, top({5, 0}), 5026, 1},
        {"three close from the first five", 21, derby, {Beaten(70), Beaten(68), Beaten(72)}, top({1, 4, 0}), 5027, 2},
        {"three close, one sixth: two from the first three", 21, derby, {Beaten(70), Beaten(68), Beaten(72)}, top({1, 5, 2}), 5028, 2},
        {"the first leg's winner, beaten before", 21, derby, {Beaten(70), Beaten(60)}, top({0}), 5029, 0},
        {"fast, beaten in the first leg", 21, derby, {Beaten(70)}, top({7}), 5030, 0},
        {"fast, new", 21, derby, {Beaten(70)}, nullptr, 5031, 0},
        {"the fillies' second leg: new", 20, 0x5260, {Runner{70, true, true}}, nullptr, 5051, 0},
        {"nothing to say", 21, derby, {Beaten(60)}, nullptr, Default(21)},
    });
}

// L3, the last classics: one winner of both legs, three close who ran both (the first k graded
// winners), the two winners as the first two (within g), then the featured horse as a winner,
// fast and beaten, fast and new.
TEST_F(PreviewComments, RuleL3)
{
    const uint16_t last = 0xAA68, f1 = 0x3E60, f2 = 0x5660;
    const uint16_t fillies = 0xA668, g1 = 0x3A68, g2 = 0x5260;
    auto won = [](uint16_t a, uint16_t b, std::vector<int> winners) {
        return [a, b, winners](const std::vector<uint16_t>& h) {
            SetWinner(a, 0, h[size_t(winners[0])]);
            SetWinner(b, 0, h[size_t(winners[1])]);
        };
    };
    auto ranBoth = [](uint16_t a, uint16_t b) {
        return [a, b](const std::vector<uint16_t>& h) {
            for (size_t i = 0; i < h.size(); ++i) {
                SetResultHorse(a, uint32_t(2 + i), 0, h[i]);
                SetResultHorse(b, uint32_t(3 + i), 0, h[i]);
            }
            SetResultRunnerCount(a, 0, 12);
            SetResultRunnerCount(b, 0, 12);
        };
    };
    Runner graded{70, false, true, 1};
    RunAll({
        {"the unbeaten double winner", 42, last, {Runner{60}, Beaten(70)}, won(f1, f2, {0, 0}), 5032, 0},
        {"the double winner", 42, last, {Beaten(60), Beaten(70)}, won(f1, f2, {0, 0}), 5033, 0},
        {"three close graded winners who ran both", 42, last, {graded, Runner{68, false, true, 1}, Runner{72, false, true, 1}},
         ranBoth(f1, f2), 5034},
        // For 1009 the third must be a graded winner too; for 975 two suffice.
        {"three close who ran both, two graded", 42, last, {graded, Beaten(68), Runner{72, false, true, 1}}, ranBoth(f1, f2), 5037},
        {"the fillies' three, two graded", 41, fillies, {Runner{70, true, true, 1}, Runner{68, true, true}, Runner{72, true, true, 1}},
         ranBoth(g1, g2), 5054},
        {"the two winners within 3", 42, last, {Beaten(70), Beaten(67)}, won(f1, f2, {1, 0}), 5035, 0},
        {"the two winners 4 apart", 42, last, {Beaten(70), Beaten(66)}, won(f1, f2, {1, 0}), 5036, 0},
        {"the fillies' winners 4 apart", 41, fillies, {Runner{70, true, true}, Runner{66, true, true}}, won(g1, g2, {1, 0}), 5055, 0},
        {"the first leg's winner", 42, last, {Beaten(60)}, [](const std::vector<uint16_t>& h) { SetWinner(0x3E60, 0, h[0]); }, 5036, 0},
        {"fast, ran the second leg", 42, last, {Beaten(70)},
         [](const std::vector<uint16_t>& h) { SetResultHorse(0x5660, 9, 0, h[0]); }, 5037, 0},
        {"fast, new", 42, last, {Beaten(70)}, nullptr, 5038, 0},
        {"nothing to say", 42, last, {Beaten(60)}, nullptr, Default(42)},
    });
}

// The single-horse rules of the other GI races, each after rule G has nothing to say.
TEST_F(PreviewComments, TheSingleHorseRules)
{
    auto win = [](uint16_t code, uint32_t yearsAgo) {
        return [code, yearsAgo](const std::vector<uint16_t>& h) { SetWinner(code, yearsAgo, h[0]); };
    };
    Runner champion{70, false, true, 3, 0, true};
    Runner slowChampion{60, false, true, 3, 0, true};
    Runner championMare{70, true, true, 3, 0, true};
    RunAll({
        // H: the pair of trophies.
        {"H: last autumn's winner in spring", 17, 0x4668, {Beaten(60)}, win(0xAE60, 1), 5060, 0},
        {"H: this spring's winner in autumn", 43, 0xAE60, {Beaten(60)}, win(0x4668, 0), 5060, 0},
        {"H: a fast champion", 43, 0xAE60, {champion}, nullptr, 5062, 0},
        {"H: a slow champion", 43, 0xAE60, {slowChampion}, nullptr, Default(43)},
        {"H: no champion", 17, 0x4668, {Beaten(50)}, nullptr, 5061, 0},
        // J: the sprint and mile pairs; J': the dirt pair.
        {"J: last autumn's sprint winner", 12, 0x3270, {Beaten(60)}, win(0x9E60, 1), 5075, 0},
        {"J: this spring's sprint winner", 39, 0x9E60, {Beaten(60)}, win(0x3270, 0), 5075, 0},
        {"J: a fast sprinter", 39, 0x9E60, {Beaten(65)}, nullptr, 5076, 0},
        {"J: a slow sprinter", 39, 0x9E60, {Beaten(64)}, nullptr, Default(39)},
        {"J: this spring's mile winner", 46, 0xBA68, {Beaten(60)}, win(0x5A60, 0), 5077, 0},
        {"J: a fast miler", 22, 0x5A60, {Beaten(66)}, nullptr, 5078, 0},
        {"J': this winter's dirt winner", 47, 0xBE40, {Beaten(60)}, win(0x1E60, 0), 5079, 0},
        {"J': a graded winner", 7, 0x1E60, {Runner{60, false, true, 1}}, nullptr, 5080, 0},
        {"J': fast, not graded", 7, 0x1E60, {Beaten(70)}, nullptr, Default(7)},
        // K: the summer grand prix.
        {"K: last winter's grand prix winner", 25, 0x6668, {Beaten(60)}, win(0xCE60, 1), 5069, 0},
        {"K: not a champion", 25, 0x6668, {Beaten(50)}, nullptr, 5070, 0},
        {"K: a fast champion", 25, 0x6668, {champion}, nullptr, 5071, 0},
        {"K: a slow champion", 25, 0x6668, {slowChampion}, nullptr, Default(25)},
        // Q: the mares' GI.
        {"Q: the fillies' triple", 45, 0xB668, {Runner{60, true, true}},
         [](const std::vector<uint16_t>& h) {
             SetWinner(0x3A68, 0, h[0]);
             SetWinner(0x5260, 0, h[0]);
             SetWinner(0xA668, 0, h[0]);
         },
         5072, 0},
        {"Q: a champion mare", 45, 0xB668, {championMare}, nullptr, 5073, 0},
        {"Q: a fast mare", 45, 0xB668, {Runner{65, true, true}}, nullptr, 5074, 0},
        // F: the international cup.
        // The visitor: a foreign horse ready to race that the first rule has nothing to say of.
        {"F: a visitor", 47, 0xBE60, {},
         [](const std::vector<uint16_t>&) {
             Enter(PickHorses(2900, 3699, 1,
                              [](uint32_t h) {
                                  return !IsRaceHorseAtPasture(h) && GetRaceHorseG1Wins(h) == 0 && CountHorseG1Starts(h) == 0;
                              })[0],
                   0xBE60);
         },
         5063},
        {"F: a home champion", 47, 0xBE60, {champion}, nullptr, 5064, 0},
        {"F: neither", 47, 0xBE60, {Beaten(60)}, nullptr, Default(47)},
        // M: the winter grand prix.
        {"M: this summer's grand prix winner", 51, 0xCE60, {Beaten(60)}, win(0x6668, 0), 5065, 0},
        {"M: last year's winner", 51, 0xCE60, {Beaten(60)}, win(0xCE60, 1), 5066, 0},
        {"M: a champion aged 4", 51, 0xCE60, {champion}, nullptr, 5067, 0},
        {"M: an older champion", 51, 0xCE60, {Runner{70, false, true, 3, 0, true, 5}}, nullptr, 5068, 0},
        // The young milers' GI and the two juvenile championships.
        {"the young milers: fast", 18, 0x4A60, {Beaten(65)}, nullptr, 5059, 0},
        {"the young milers: slow", 18, 0x4A60, {Beaten(64)}, nullptr, Default(18)},
        {"juvenile fillies: unbeaten", 48, 0xC268, {Runner{60, true, false, 0, 0, false, 3}}, nullptr, 5083, 0},
        {"juvenile fillies: fast", 48, 0xC268, {Runner{66, true, true, 0, 0, false, 3}}, nullptr, 5084, 0},
        {"juveniles: unbeaten", 49, 0xC660, {Runner{60, false, false, 0, 0, false, 3}}, nullptr, 5081, 0},
        {"juveniles: fast", 49, 0xC660, {Runner{66, false, true, 0, 0, false, 3}}, nullptr, 5082, 0},
        {"juveniles: slow", 49, 0xC660, {Runner{60, false, true, 0, 0, false, 3}}, nullptr, Default(49)},
    });
}

// The other races by the first of (a)..(f) that applies: older races of spring and autumn (rule P,
// then S), trials of the colts' and the fillies' classics (T1, T2), graded races of older and of
// young horses (S, Y), newcomer races (N); any other race the week's words.
TEST_F(PreviewComments, TheChoiceOfTheOtherRaces)
{
    static auto race = [](bool (*test)(uint16_t)) {
        const uint16_t c = FindRace(test);
        EXPECT_NE(c, kRaceCodeNone);
        return c;
    };
    const uint16_t olderGII = race([](uint16_t r) { return GetRaceClass(r) == 9 && GetRaceAgeCondition(r) == 3 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0; });
    const uint16_t olderGIII = race([](uint16_t r) { return GetRaceClass(r) == 8 && GetRaceAgeCondition(r) == 3 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0; });
    const uint16_t openGIII = race([](uint16_t r) { return GetRaceClass(r) == 8 && GetRaceAgeCondition(r) == 2 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0; });
    const uint16_t coltsTrial = race([](uint16_t r) { return GetRaceTrialTarget(r) >= 1 && GetRaceTrialTarget(r) <= 3 && GetRaceClass(r) < 10 && GetRaceAgeCondition(r) == 1; });
    const uint16_t filliesTrial = race([](uint16_t r) { return GetRaceTrialTarget(r) >= 4 && GetRaceTrialTarget(r) <= 6 && GetRaceClass(r) < 10 && GetRaceAgeCondition(r) == 1; });
    const uint16_t youngGraded = race([](uint16_t r) { return GetRaceClass(r) == 8 && GetRaceAgeCondition(r) <= 1 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0; });
    const uint16_t newcomer = race([](uint16_t r) { return GetRaceClass(r) == 0 && IsRaceCentral(r) != 0; });
    const uint16_t maiden = race([](uint16_t r) { return GetRaceClass(r) == 2 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0; });
    // A stallion of reputation below 50 and one of 50 or more.
    uint16_t modest = 450, famous = 450;
    for (uint32_t s = 0; s < 450; ++s) {
        if (GetStallionReputation(s) < 50 && modest == 450) modest = uint16_t(s);
        if (GetStallionReputation(s) >= 50 && famous == 450) famous = uint16_t(s);
    }
    ASSERT_NE(modest, 450);
    ASSERT_NE(famous, 450);
    auto sire = [](uint16_t s, uint32_t coat = 0) {
        return [s, coat](const std::vector<uint16_t>& h) {
            SetRaceHorseSire(h[0], s);
            SetAbilityCoatColour(GetRaceHorseAbilityId(h[0]), coat);
        };
    };
    auto wins = [](std::vector<uint32_t> places, uint32_t weeksBetween) {
        return [places, weeksBetween](const std::vector<uint16_t>& h) {
            // Races of this year, newest first, weeksBetween apart from 2 weeks ago.
            std::vector<PastRace> past;
            for (size_t i = 0; i < places.size(); ++i) {
                const uint32_t w = GetCurrentWeekIndex() - 2 - uint32_t(i) * weeksBetween;
                past.push_back({ClearRaceCodeAge(MakeOpenRaceCode(0, w / 4, w % 4, 1, 7)), places[i], 0});
            }
            if (past.size() == 1) GiveHistory(h[0], {past[0]});
            if (past.size() == 3) GiveHistory(h[0], {past[0], past[1], past[2]});
        };
    };
    Runner g2{70, false, true, 2};
    RunAll({
        // (a): older races in the months 1..3 and 8..9; the GIIIs only of age condition 2.
        {"(a) P: a fast champion in March", 9, olderGII, {Runner{70, false, true, 3}}, nullptr, 5085, 0},
        {"(a) P: fast in October", 40, olderGII, {Beaten(65)}, nullptr, 5086, 0},
        {"(a) then S: slow", 9, olderGII, {Beaten(62)}, nullptr, 5095, 0},
        {"(a) an open GIII in September", 36, openGIII, {Beaten(66)}, nullptr, 5086, 0},
        {"(d) an older GIII in March is not (a)", 9, olderGIII, {Beaten(66)}, nullptr, 5095, 0},
        // (b), (c): the trials.
        {"(b) T1: a champion", 9, coltsTrial, {Runner{50, false, true, 3}}, nullptr, 5087, 0},
        {"(b) T1: speed 60", 9, coltsTrial, {Beaten(60)}, nullptr, 5088, 0},
        {"(b) T1: a slow graded winner", 9, coltsTrial, {Runner{50, false, true, 1}}, nullptr, 5088, 0},
        {"(b) T1: nothing", 9, coltsTrial, {Beaten(59)}, nullptr, Default(9)},
        {"(c) T2: a champion", 10, filliesTrial, {Runner{50, true, true, 3}}, nullptr, 5089, 0},
        {"(c) T2: speed 60", 10, filliesTrial, {Runner{60, true, true}}, nullptr, 5090, 0},
        // (d) S in June.
        {"(d) S: below 60", 24, olderGII, {Beaten(59)}, nullptr, Default(24)},
        {"(d) S: a GII winner back from a rest", 24, olderGII, {g2}, nullptr, 5091, 0},
        {"(d) S: a GII winner without a win for a year", 24, olderGII, {g2}, wins({3}, 4), 5092, 0},
        {"(d) S: three wins in a row", 24, olderGII, {Beaten(62)}, wins({0, 0, 0}, 3), 5093, 0},
        {"(d) S: won a graded race last", 24, olderGII, {Beaten(62)},
         [](const std::vector<uint16_t>& h) { GiveHistory(h[0], {{0x5A60, 0, 0}}); }, 5094, 0},
        {"(d) S: a graded winner", 24, olderGII, {Runner{62, false, true, 1}}, nullptr, Default(24)},
        {"(d) S: rising", 24, olderGII, {Beaten(62)}, nullptr, 5095, 0},
        // (e) Y: graded races of young horses.
        {"(e) Y: not fast", 24, youngGraded, {Beaten(64)}, sire(famous), Default(24)},
        {"(e) Y: a graded winner", 24, youngGraded, {Runner{65, false, true, 1}}, sire(famous), 5099, 0},
        {"(e) Y: white", 24, youngGraded, {Beaten(65)}, sire(famous, 9), 5096, 0},
        {"(e) Y: grey", 24, youngGraded, {Beaten(65)}, sire(famous, 7), 5097, 0},
        {"(e) Y: a modest sire", 24, youngGraded, {Beaten(65)}, sire(modest), 5099, 0},
        {"(e) Y: a famous sire", 24, youngGraded, {Beaten(65)}, sire(famous), 5098, 0},
        // (f) N: newcomers.
        {"(f) N: fast, no start", 30, newcomer, {Fast(65)}, nullptr, 5100, 0},
        {"(f) N: fast, a start", 30, newcomer, {Beaten(70)}, nullptr, Default(30)},
        {"(f) N: slow", 30, newcomer, {Fast(64)}, nullptr, Default(30)},
        {"another race", 30, maiden, {Fast(80)}, nullptr, Default(30)},
    });
}

// The run of wins the preview names is the featured horse's whole run, counted back along its
// results to the first race it did not win, as the paper's featured story counts it: a horse on
// four wins once read 目下三連勝 before its race and ５連勝 in the paper after winning it.
TEST_F(PreviewComments, TheRunOfWinsIsCountedAsThePaperCountsIt)
{
    const uint16_t olderGII = FindRace([](uint16_t r) {
        return GetRaceClass(r) == 9 && GetRaceAgeCondition(r) == 3 && GetRaceTrialTarget(r) == 0 && IsRaceCentral(r) != 0;
    });
    ASSERT_NE(olderGII, kRaceCodeNone);
    const struct {
        std::vector<uint32_t> places;  // newest first
        uint32_t run;
        const char* says;
    } cases[] = {
        {{0, 0, 0}, 3, "目下３連勝の"},
        {{0, 0, 0, 0, 1}, 4, "目下４連勝の"},
        {{0, 0, 0, 0, 0, 0, 2, 0}, 6, "目下６連勝の"},
    };
    for (const auto& c : cases) {
        uint32_t featured = kRaceHorseNone;
        Run({"a run of wins", 24, olderGII, {Beaten(62)},
             [&](const std::vector<uint16_t>& h) {
                 // Races of this year, newest first, three weeks apart from 2 weeks ago.
                 std::vector<PastRace> past;
                 for (size_t i = 0; i < c.places.size(); ++i) {
                     const uint32_t w = GetCurrentWeekIndex() - 2 - uint32_t(i) * 3;
                     past.push_back({ClearRaceCodeAge(MakeOpenRaceCode(0, w / 4, w % 4, 1, 7)), c.places[i], 0});
                 }
                 GiveHistory(h[0], past);
                 featured = h[0];
             },
             5093, 0});
        SCOPED_TRACE(c.run);
        const std::string text = GetMessageText(5093);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        uint32_t paper = 0;
        CountWinStreak(featured, &paper);
        EXPECT_EQ(paper, c.run);
    }
}

// Every comment, rendered for horses with the longest names of the world, fits two lines of 50
// bytes (the large font's 800 pixels).
TEST_F(PreviewComments, EveryCommentFitsItsTwoLines)
{
    std::vector<std::pair<size_t, uint16_t>> names;
    for (uint32_t h = 0; h < 10000; ++h)
        if (!IsRaceHorseSlotFree(h)) names.push_back({std::strlen(GetRaceHorseName(h, 0)), uint16_t(h)});
    std::sort(names.rbegin(), names.rend());
    ASSERT_GE(names.size(), 3u);
    EXPECT_LE(names[0].first, 28u);
    for (uint32_t week : {17u, 29u, 32u, 44u})
        for (uint32_t id = kFirstPreviewComment; id <= kLastPreviewComment; ++id) {
            SetWeekIndex(week);  // the overseas comment names its race by the week
            for (uint32_t slot = 0; slot < 3; ++slot) g_MessageEngine.SetRaceHorseSubject(names[slot].second, slot);
            const std::string text = GetMessageText(id);
            SCOPED_TRACE(testing::Message() << id);
            EXPECT_FALSE(text.empty());
            size_t lines = 1, start = 0;
            for (size_t i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != '\n') continue;
                EXPECT_LE(i - start, 50u);
                if (i < text.size()) ++lines;
                start = i + 1;
            }
            EXPECT_LE(lines, 2u);
            char split[kPreviewCommentLines][kPreviewCommentLineBytes + 1];
            EXPECT_EQ(SplitPreviewComment(text.c_str(), split), lines);
        }
}
