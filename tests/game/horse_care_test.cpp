// The weekly care of the race horses on the generated world: the trend rules and their
// chances, the peak only in a race week, the steps at their bounds, the pasture and the
// returns with the farm manager's reports, the quirk report, the ailment report and the
// planned rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/table.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/horse_care.h"
#include "race/race_choice.h"
#include "ui/message_window.h"

namespace {

class HorseCare : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/care_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        SetWeekIndex(10);
        RandomSeed(1234);
    }
    // A domestic horse of age 4 or more in its stable, with a trainer whose skills 2..4 are given.
    uint32_t StableHorse(uint32_t s2, uint32_t s3 = 5, uint32_t s4 = 5, uint32_t skip = 0)
    {
        const auto h = PickHorses(0, 2899, skip + 1, [](uint32_t x) {
            return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x) && GetRaceHorseTrainer(x) < 100;
        });
        const uint32_t horse = h.back();
        MakeRaceReady(horse);
        const uint32_t t = GetRaceHorseTrainer(horse);
        WriteField(TrainerRecord(t), TrainerSkillField(2), s2);
        WriteField(TrainerRecord(t), TrainerSkillField(3), s3);
        WriteField(TrainerRecord(t), TrainerSkillField(4), s4);
        ClearRaceHorseLastRace(horse);
        return horse;
    }
    // The horse's last race a week before now.
    void RanLastWeek(uint32_t horse)
    {
        uint16_t code = WeekRaces(2, 1, {kRaceKindKanto}).at(0);
        SetRaceCodeAge(code, GetRaceHorseAge(horse));
        SetRaceHorseLastRace(horse, code);
    }
    // A horse at pasture after being in its stable, resting `weeks` more weeks for the ailment.
    void AtPasture(uint32_t horse, uint32_t weeks, uint32_t ailment)
    {
        SetRaceHorseEnteredStable(horse, 1);
        SetRaceHorsePlace(horse, 1);
        SetRaceHorseRestWeeks(horse, weeks);
        SetRaceHorseAilment(horse, ailment);
    }
};

// The next RandomBelow (100) without taking it.
uint32_t PeekChanceDraw()
{
    const uint32_t state = RandomGetSeed();
    const uint32_t d = RandomBelow(100);
    RandomSeed(state);
    return d;
}

}  // namespace

// A steady horse falls by the trainer's second skill: the chance after a race last week and
// otherwise; its first draw decides, exactly at the chance's bound.
TEST_F(HorseCare, SteadyTrendFallsByTheTrainersSkill)
{
    const struct {
        uint32_t s2;
        bool lastWeek;
        uint32_t chance;
    } cases[] = {{10, true, 25}, {10, false, 4}, {2, true, 65}, {2, false, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "skill " << c.s2 << (c.lastWeek ? " after a race" : ""));
        const uint32_t h = StableHorse(c.s2);
        uint32_t falls = 0;
        for (int trial = 0; trial < 300; ++trial) {
            SetRaceHorseCondition(h, 85);
            SetRaceHorseFatigue(h, 50);
            SetRaceHorseConditionTrend(h, 1);
            if (c.lastWeek) RanLastWeek(h);
            else ClearRaceHorseLastRace(h);
            const uint32_t d = PeekChanceDraw();
            TrainInStable(h);
            EXPECT_EQ(GetRaceHorseConditionTrend(h) == 0, d < c.chance) << "draw " << d;
            falls += GetRaceHorseConditionTrend(h) == 0;
        }
        EXPECT_GT(falls, 0u);
    }
}

// Condition above 100 comes only as a peak set in a race week; the week after, it is 100 again.
TEST_F(HorseCare, ConditionAbove100OnlyAsAPeakInARaceWeek)
{
    const uint32_t h = StableHorse(10);
    const uint16_t race = WeekRaces(2, 2, {kRaceKindKanto}).at(0);
    uint32_t peaks = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const bool raceWeek = trial % 2 == 0;
        SetRaceHorseCondition(h, 100);
        SetRaceHorseFatigue(h, 30);
        SetRaceHorseConditionTrend(h, 2);
        if (raceWeek) PlanRace(h, race);
        else ClearRaceHorseNextRace(h);
        TrainInStable(h);
        const uint32_t c = GetRaceHorseCondition(h);
        EXPECT_GE(c, 55u);
        if (c > 100) {
            EXPECT_TRUE(raceWeek);
            EXPECT_EQ(GetRaceHorseConditionTrend(h), 3u);
            EXPECT_LE(c, 105u);
            ++peaks;
            // The peak does not last.
            ClearRaceHorseNextRace(h);
            TrainInStable(h);
            EXPECT_LE(GetRaceHorseCondition(h), 100u);
        }
    }
    EXPECT_GT(peaks, 0u);
}

// The fatigue, weight and experience steps at their bounds.
TEST_F(HorseCare, StepsStopAtTheirBounds)
{
    // Experience level: with skill 4 at 10 and an experience of 95 or 100 the target is 71 or 75,
    // above 70: the raise is (10 + 2) / 2 with no random part.
    const struct {
        uint32_t s4, experience, level, after;
    } levels[] = {{10, 100, 10, 16}, {10, 95, 70, 76}, {10, 100, 74, 80}};
    for (const auto& c : levels) {
        SCOPED_TRACE(::testing::Message() << "experience " << c.experience << " level " << c.level);
        const uint32_t h = StableHorse(5, 5, c.s4);
        for (int trial = 0; trial < 20; ++trial) {
            SetRaceHorseExperience(h, c.experience);
            SetRaceHorseExperienceLevel(h, c.level);
            TrainInStable(h);
            EXPECT_EQ(GetRaceHorseExperienceLevel(h), c.after);
        }
    }
    // Fatigue never below 0, weight never past 30 kg either side of the base through training.
    const uint32_t h = StableHorse(5, 0, 5, 1);
    const uint32_t base = GetRaceHorseBaseWeight(h);
    for (int trial = 0; trial < 200; ++trial) {
        SetRaceHorseFatigue(h, trial % 3);
        if (trial % 2) SetRaceHorseWeight(h, base + 30);
        else SetRaceHorseWeight(h, base > 400 ? base - 30 : base);
        TrainInStable(h);
        EXPECT_LE(GetRaceHorseFatigue(h), 100u);
        EXPECT_LE(GetRaceHorseWeight(h), base + 30);
        EXPECT_GE(GetRaceHorseWeight(h) + 30, base);
        EXPECT_LE(GetRaceHorseExperienceLevel(h), GetRaceHorseExperience(h));
    }
}

// One week of rest left, a veterinary facility of level 2: whatever the draws, the horse is back
// in its stable on a rising trend with no ailment, and its rest weeks never went below 0.
TEST_F(HorseCare, PastureWithOneWeekLeftReturns)
{
    const uint32_t h = StableHorse(5);
    SetFarmVetLevel(GetRaceHorseFarm(h), 2);
    SetFarmRestBarnLevel(GetRaceHorseFarm(h), 2);
    for (int trial = 0; trial < 50; ++trial) {
        AtPasture(h, 1, 4);
        RestAtPasture(h);
        EXPECT_EQ(GetRaceHorsePlace(h), 0u);
        EXPECT_EQ(GetRaceHorseRestWeeks(h), 0u);
        EXPECT_EQ(GetRaceHorseAilment(h), 0u);
        EXPECT_EQ(GetRaceHorseConditionTrend(h), 2u);
    }
    // Two weeks of a planned rest (kind 1): the facilities take no week off it.
    for (int trial = 0; trial < 30; ++trial) {
        AtPasture(h, 2, 1);
        RestAtPasture(h);
        EXPECT_EQ(GetRaceHorsePlace(h), 1u);
        EXPECT_EQ(GetRaceHorseRestWeeks(h), 1u);
    }
}

// The farm manager reports each returning horse of the player's in one window: 9000 after a
// rest with little fatigue, 9001 with more, 9002 after an ailment; nothing in auto-advance.
TEST_F(HorseCare, ReturnsReportedByTheFarmManager)
{
    const auto horses = PickHorses(0, 2899, 3, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const struct {
        uint32_t ailment, fatigue;
        const char* said;
    } returns[] = {{1, 0, "疲れもすっかり取れて"}, {1, 100, "まだ少し疲れが残って"}, {5, 50, "故障が癒えました"}};
    for (bool autoAdvance : {false, true}) {
        SCOPED_TRACE(autoAdvance ? "auto-advance" : "the player's turn");
        SetAutoAdvanceWeeks(autoAdvance ? 5 : 0);
        for (size_t i = 0; i < horses.size(); ++i) {
            GivePlayerHorse(horses[i]);
            AtPasture(horses[i], 1, returns[i].ailment);
            SetRaceHorseFatigue(horses[i], returns[i].fatigue);
        }
        DialogueRecorder recorder;
        recorder.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Prompt && text.find("まだ少し疲れが残って") != std::string::npos)
                recorder.SaveFrameSoon(FramePath("return_report"));
        };
        RunHorseCarePass();
        uint32_t count = 0;
        const uint16_t* back = GetReturnedHorses(&count);
        EXPECT_EQ(count, 3u);
        const std::vector<uint16_t> returned(back, back + count);
        for (size_t i = 0; i < horses.size(); ++i) {
            EXPECT_NE(std::find(returned.begin(), returned.end(), horses[i]), returned.end());
            EXPECT_EQ(GetRaceHorsePlace(horses[i]), 0u);
            EXPECT_EQ(GetManagedHorseIntensity(ManagedHorseSlot(horses[i])), 0u);
            EXPECT_EQ(recorder.Saw(returns[i].said), !autoAdvance) << recorder.All();
        }
        // One window for the pass: opened once, answered once per text, closed at the end.
        EXPECT_EQ(recorder.prompts, autoAdvance ? 0 : 3);
        EXPECT_FALSE(g_MessageWindow.IsShown());
    }
}

// The report chooses by the fatigue left after the week's rest: a rest ending at 9 is 9000, at 12
// 9001; an ailment healed is 9002 whatever the fatigue.
TEST_F(HorseCare, ReturnReportByFatigueLeft)
{
    const uint32_t h = StableHorse(5);
    GivePlayerHorse(h);
    SetFarmRestBarnLevel(GetRaceHorseFarm(h), 0);
    const struct {
        uint32_t ailment, fatigueLeft;
        const char* said;
    } cases[] = {{1, 9, "疲れもすっかり取れて"}, {1, 12, "まだ少し疲れが残って"}, {3, 9, "故障が癒えました"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ailment " << c.ailment << " fatigue " << c.fatigueLeft);
        AtPasture(h, 1, c.ailment);
        // The week's rest takes second guts + r(3) + 9 off the fatigue: read the draw first.
        const uint32_t state = RandomGetSeed();
        const uint32_t draw = RandomBelow(3);
        RandomSeed(state);
        SetRaceHorseFatigue(h, c.fatigueLeft + GetRaceHorseGuts2(h) + draw + 9);
        DialogueRecorder recorder;
        RestAtPasture(h);
        g_MessageWindow.Close();
        EXPECT_EQ(GetRaceHorseFatigue(h), c.fatigueLeft);
        EXPECT_TRUE(recorder.Saw(c.said)) << recorder.All();
        EXPECT_EQ(recorder.texts.size(), 1u) << recorder.All();
    }
}

TEST_F(HorseCare, QuirkChanceByWeeksSinceTheLastRace)
{
    const struct {
        uint32_t weeks, chance;
    } cases[] = {{0, 0}, {8, 0}, {9, 5}, {12, 5}, {13, 10}, {25, 10}, {26, 20}, {52, 20}};
    for (const auto& c : cases) EXPECT_EQ(QuirkOvercomeChance(c.weeks), c.chance) << c.weeks;
}

// Two horses back: the faster one's quirk may be overcome; in auto-advance it is, but nothing is
// said, since nobody could click the report away.
TEST_F(HorseCare, QuirkOvercomeSilentlyInAutoAdvance)
{
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) == 4 && !IsPlayerHorse(x); });
    ASSERT_EQ(horses.size(), 2u);
    const uint32_t fast = horses[0], slow = horses[1];
    SetRaceHorseSpeed(fast, 90);
    SetRaceHorseSpeed(slow, 40);
    SetWeekIndex(40);
    for (bool autoAdvance : {true, false}) {
        SCOPED_TRACE(autoAdvance ? "auto-advance" : "the player's turn");
        SetAutoAdvanceWeeks(autoAdvance ? 5 : 0);
        bool overcome = false;
        for (int trial = 0; trial < 200 && !overcome; ++trial) {
            for (uint32_t h : horses) {
                GivePlayerHorse(h);
                AtPasture(h, 1, 1);
                SetRaceHorseDevelopment(h, 60);
                uint16_t code = WeekRaces(2, 1, {kRaceKindKanto}).at(0);  // 30 weeks back
                SetRaceCodeAge(code, GetRaceHorseAge(h));
                SetRaceHorseLastRace(h, code);
            }
            SetRaceHorseQuirk2(fast, 2);
            SetRaceHorseQuirk2(slow, 2);
            DialogueRecorder recorder;
            RunHorseCarePass();
            overcome = GetRaceHorseQuirk2(fast) == 1;
            EXPECT_EQ(GetRaceHorseQuirk2(slow), 2u);
            EXPECT_EQ(recorder.Saw("物見をする癖"), overcome && !autoAdvance) << recorder.All();
        }
        EXPECT_TRUE(overcome);
    }
}

// The trainer's report: 9006, the kind's text, then the outlook by kind, honours and reserve.
TEST_F(HorseCare, AilmentReportByKindAndReserve)
{
    const uint32_t h = StableHorse(5);
    const struct {
        uint32_t kind, best, reserve;
        const char* kindText;
        const char* outlook;
    } cases[] = {
        {1, 0, 10, "休ませるほどではありません", "しっかり仕上げていきます"},
        {2, 0, 10, "疲れがたまっている", "大事には至りません"},
        {3, 0, 0, "ソエが出て", "大事には至りません"},
        {4, 3, 10, "屈腱炎", "必ず立て直して"},
        {5, 3, 0, "骨折", "以前の走りを取り戻せるか"},
        {4, 1, 10, "屈腱炎", "しっかり治して復帰"},
        {4, 2, 0, "屈腱炎", "もう伸びしろは"},
        {5, 0, 10, "骨折", "焦らずじっくり"},
        {5, 0, 0, "骨折", "もう成長の余地"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " best " << c.best << " reserve " << c.reserve);
        SetRaceHorseAilment(h, c.kind);
        SetRaceHorseRestWeeks(h, 45);
        SetRaceHorseBestClass3(h, c.best);
        SetRaceHorseBestClassOlder(h, 0);
        SetRaceHorseBestClassAbroad(h, 0);
        SetRaceHorseGrowthReserve(h, c.reserve);
        DialogueRecorder recorder;
        EXPECT_EQ(ShowAilmentReport(h), 5);
        EXPECT_TRUE(recorder.Saw("ご報告があります")) << recorder.All();
        EXPECT_TRUE(recorder.Saw(c.kindText)) << recorder.All();
        EXPECT_TRUE(recorder.Saw(c.outlook)) << recorder.All();
    }
}

// The rest in months is rest weeks x 10 / 45: under five weeks that is 0, which the trainer says
// as under a month, never as ０ヶ月.
TEST_F(HorseCare, AilmentReportSaysAShortRestAsUnderAMonth)
{
    const uint32_t h = StableHorse(5);
    const struct {
        uint32_t kind, weeks;
        const char* says;
    } cases[] = {
        {2, 1, "牧場で１ヶ月足らず放牧に出して"},
        {2, 4, "牧場で１ヶ月足らず放牧に出して"},
        {2, 5, "牧場で１ヶ月ほど放牧に出して"},
        {3, 3, "牧場で１ヶ月足らず休ませましょう"},
        {4, 2, "牧場で１ヶ月足らず休ませる必要"},
        {4, 45, "牧場で10ヶ月ほど休ませる必要"},
        {5, 4, "牧場で１ヶ月足らず療養させる"},
        {5, 14, "牧場で３ヶ月ほど療養させる"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.weeks << " weeks");
        SetRaceHorseAilment(h, c.kind);
        SetRaceHorseRestWeeks(h, c.weeks);
        DialogueRecorder recorder;
        ShowAilmentReport(h);
        EXPECT_TRUE(recorder.Saw(c.says)) << recorder.All();
        EXPECT_FALSE(recorder.Saw("０ヶ月")) << recorder.All();
    }
}

// The player's ailing horse: the report in the horse window, then the pasture with its plan
// cleared; a rest mark only clears.
TEST_F(HorseCare, AilingHorsesGoToPasture)
{
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint32_t mine = horses[0], theirs = horses[1];
    GivePlayerHorse(mine);
    for (uint32_t h : horses) {
        MakeRaceReady(h);
        SetRaceHorseAilment(h, 4);
        SetRaceHorseRestWeeks(h, 20);
    }
    SetRaceHorseAilment(theirs, 1);
    DialogueRecorder recorder;
    recorder.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::Prompt && text.find("屈腱炎") != std::string::npos) recorder.SaveFrameSoon(FramePath("ailment_report"));
    };
    ReportAilingHorses();
    EXPECT_TRUE(recorder.Saw("屈腱炎")) << recorder.All();
    EXPECT_EQ(GetRaceHorsePlace(mine), 1u);
    EXPECT_EQ(GetRaceHorseRestWeeks(mine), 20u);
    EXPECT_EQ(GetRaceHorseAilment(mine), 4u);
    EXPECT_EQ(GetRaceHorsePlace(theirs), 0u);
    EXPECT_EQ(GetRaceHorseAilment(theirs), 0u);
    EXPECT_EQ(GetRaceHorseRestWeeks(theirs), 0u);
}

// A computer horse of a category up to 6 rests before a race 11 weeks away (for 5 weeks); at 10
// weeks, or of category 7 or above at 20 weeks, it keeps training.
TEST_F(HorseCare, ComputerHorsesRestBeforeFarRaces)
{
    SetWeekIndex(2);
    std::vector<uint16_t> champions, others;
    for (uint32_t h = 0; h < 2900 && (champions.size() < 2 || others.empty()); ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h) || IsPlayerHorse(h) || GetRaceHorseAge(h) < 4) continue;
        MakeRaceReady(h);
        (LoadChoiceHorse(h, 0) <= kChoiceClassicFilly ? champions : others).push_back(uint16_t(h));
    }
    ASSERT_EQ(champions.size(), 2u);
    ASSERT_FALSE(others.empty());
    const auto raceAhead = [](uint32_t weeks) {
        const uint32_t w = 2 + weeks;
        return WeekRaces(w / 4, w % 4, {kRaceKindKanto}).at(0);
    };
    const struct {
        uint32_t horse, weeks;
        bool rests;
    } cases[] = {{champions[0], 11, true}, {champions[1], 10, false}, {others[0], 20, false}};
    for (const auto& c : cases) {
        MakeRaceReady(c.horse);
        PlanRace(c.horse, raceAhead(c.weeks));
    }
    ApplyPlannedRests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weeks);
        EXPECT_EQ(GetRaceHorsePlace(c.horse), c.rests ? 1u : 0u);
        EXPECT_EQ(GetRaceHorseRestWeeks(c.horse), c.rests ? c.weeks - 6 : 0u);
    }
}

// The player's planned rest: taken in auto-advance; asked otherwise, yes takes it, no moves the
// plan past it.
TEST_F(HorseCare, PlayersPlannedRestAsked)
{
    const auto horses = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint32_t h = horses[0];
    const uint32_t slot = GivePlayerHorse(h);
    const struct {
        bool autoAdvance;
        int answer;  // 1 yes, 0 no
        bool rests;
    } cases[] = {{true, 0, true}, {false, 1, true}, {false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.autoAdvance << " " << c.answer);
        MakeRaceReady(h);
        SetAutoAdvanceWeeks(c.autoAdvance ? 5 : 0);
        InsertRestIntoPlan(slot, 8);
        ASSERT_TRUE(IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(h))));
        DialogueRecorder recorder;
        recorder.answers = {c.answer};
        recorder.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::Box && c.answer == 1) recorder.SaveFrameSoon(FramePath("planned_rest_question"));
        };
        ApplyPlannedRests();
        EXPECT_EQ(GetRaceHorsePlace(h), c.rests ? 1u : 0u);
        EXPECT_EQ(GetRaceHorseRestWeeks(h), c.rests ? 8u : 0u);
        EXPECT_EQ(recorder.Saw("週間、牧場で休養させますか"), !c.autoAdvance) << recorder.All();
        EXPECT_EQ(recorder.Saw("休養は取りやめて"), !c.rests) << recorder.All();
        if (!c.rests) {
            EXPECT_FALSE(IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(h))));
        }
    }
}
