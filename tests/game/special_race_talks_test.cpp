// What the player sees of the special races with the auto-advance off: the race-record
// invitation asked in the horse's window and told of a rival, the trainer's talk of a voted
// horse in each situation, and the whole fan vote with its ranking screen, the comment and the
// player's horses asked (frames written as test-output/special_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "game/entry_world.h"
#include "game/special_race_screens.h"
#include "game/special_races.h"
#include "race/next_race.h"

namespace {

class SpecialRaceTalks : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/special_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
    }
};

constexpr uint32_t kDomestic = 1u << 31 | 1u << 29 | 1u << 28;

std::vector<uint16_t> Horses(uint32_t flags, QueryPredicate test = nullptr)
{
    std::vector<uint16_t> ids(kRaceHorseNone + 1);
    ids.resize(QueryRaceHorses(flags, test, ids.data()));
    return ids;
}

bool Plans(uint32_t h, uint16_t race)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == race;
}

// The race-horse windows the responder saw open.
size_t WindowsShown() { return DialogueRecorder::Current() ? DialogueRecorder::Current()->raceHorseWindows.size() : 0; }

uint32_t IsPointsCandidate(uint32_t h) { return IsRaceHorseGradedWinner2(h) && GetRaceHorsePlace(h) == 0 ? 1 : 0; }

// The points list's order: most points first, equal points in id order.
std::vector<uint16_t> PointsOrder()
{
    std::vector<uint16_t> list = Horses(kDomestic | 1u << 17, IsPointsCandidate);
    std::stable_sort(list.begin(), list.end(), [](uint16_t a, uint16_t b) { return GetDirtRacePoints(a) > GetDirtRacePoints(b); });
    return list;
}

// A central race of WeekIndex w with a field, in the horse's age.
uint16_t RaceInWeek(uint32_t w, uint32_t horse, bool overseas = false)
{
    const std::vector<uint32_t> kinds = overseas ? std::vector<uint32_t>{kRaceKindAmerican, kRaceKindEuropean}
                                                 : std::vector<uint32_t>{kRaceKindKanto, kRaceKindKansai};
    for (uint16_t code : WeekRaces(w / 4, w % 4, kinds)) {
        if (GetRaceFieldSize(RaceCodeToIndex(code)) == 0) continue;
        SetRaceCodeAge(code, GetRaceHorseAge(horse));
        return code;
    }
    return kRaceCodeNone;
}

}  // namespace

// The player's horse tops the points list: asked in its window with 14000 and 14001; yes plans
// the race, no withdraws it and the first rival is invited instead, told with 14006 and, as its
// owner will not travel, 14007.
TEST_F(SpecialRaceTalks, PointsInvitationAskedThenARivalDeclines)
{
    SetWeekIndex(8);
    const std::vector<uint16_t> order = PointsOrder();
    ASSERT_GE(order.size(), 2u);
    const uint16_t mine = order[0];
    const uint32_t slot = GivePlayerHorse(mine);
    const uint16_t rival = order[1];
    for (int yes = 1; yes >= 0; --yes) {
        SCOPED_TRACE(yes);
        ClearPlannedRaces(slot);
        SetManagedHorsePlannedRace(slot, 0, kRaceCodeNone);
        ClearRaceHorseNextRace(rival);
        SetOwnerPrefOverseasRacing(GetRaceHorseOwner(rival), 0);
        SetPlayerPreferenceScore(33, 50);
        DialogueRecorder r;
        r.answers = {yes};
        r.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Box && yes) r.SaveFrameSoon(FramePath("points_invitation"));
            (void)text;
        };
        InviteDomesticByPoints();
        EXPECT_EQ(WindowsShown(), 1u);
        EXPECT_EQ(r.boxes, 1);
        if (yes) {
            EXPECT_TRUE(r.SawInOrder({"から招待が来ました", "招待を受けて、遠征しますか"})) << r.All();
            EXPECT_FALSE(r.Saw("招かれたそうです")) << r.All();
            EXPECT_TRUE(IsRaceInManagedHorsePlan(slot, kPointsInviteRace));
            EXPECT_GT(GetPlayerPreferenceScore(33), 50u);
        } else {
            EXPECT_TRUE(r.SawInOrder({"から招待が来ました", "招待を受けて、遠征しますか", "招かれたそうです",
                                      "招待を辞退したそうです"}))
                << r.All();
            EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, kPointsInviteRace));
            EXPECT_FALSE(Plans(rival, kPointsInviteRace));
            EXPECT_EQ(GetPlayerPreferenceScore(33), 45u);
        }
    }
}

// The trainer's talk of each situation of a voted horse of the player: what is said and asked,
// the answer, whether it enters and what the plan keeps.
TEST_F(SpecialRaceTalks, TheTrainersTalkOfAVotedHorse)
{
    SetWeekIndex(23);
    const uint16_t race = kFanVoteRaceA;  // WeekIndex 25
    const auto picked = PickHorses(0, 2899, 1, [](uint32_t h) {
        return GetRaceHorseAge(h) == 4 && GetRaceHorseOwner(h) < kPlayerOwner && !IsForeignBredDomesticHorse(h);
    });
    ASSERT_EQ(picked.size(), 1u);
    const uint16_t h = picked[0];
    const uint32_t slot = GivePlayerHorse(h);
    const uint16_t near = RaceInWeek(27, h), far = RaceInWeek(33, h), overseas = RaceInWeek(27, h, true);
    ASSERT_NE(near, kRaceCodeNone);
    ASSERT_NE(far, kRaceCodeNone);
    ASSERT_NE(overseas, kRaceCodeNone);

    enum Plan { kNothing, kVoteRace, kNear, kFar, kOverseas };
    struct Case {
        const char* name;
        uint32_t place, travelWeeks, condition, trend;
        Plan plan;
        int answer;  // -1: nothing asked
        std::vector<const char*> said;
        bool enters;
        uint16_t nextAfter;  // the next race of a horse that does not enter (kRaceCodeNone: none)
    };
    const char* const kWillDo = "できるだけ仕上げてみます";
    const char* const kEnter = "に向けて仕上げます";
    const Case cases[] = {
        {"pasture", 1, 0, 80, 1, kNear, -1, {"放牧に出ていますから"}, false, near},
        {"abroad", 2, 0, 80, 1, kNothing, -1, {"海外に遠征中ですから"}, false, kRaceCodeNone},
        {"overseas soon", 0, 0, 80, 1, kOverseas, -1, {"海外のレースを控えています"}, false, overseas},
        {"coming home", 0, 2, 80, 1, kNothing, -1, {"帰国したばかりですから"}, false, kRaceCodeNone},
        {"planned, yes", 0, 0, 80, 1, kVoteRace, 1, {"予定どおり", kEnter}, true, race},
        {"planned, no", 0, 0, 80, 1, kVoteRace, 0, {"予定どおり", "今回は見送りましょう"}, false, race},
        {"far, poor, yes", 0, 0, 70, 0, kFar, 1, {"あまり調子が良くありません", "それでも", kWillDo}, true, far},
        {"far, poor, no", 0, 0, 70, 0, kFar, 0, {"あまり調子が良くありません", "それでも", "無理はさせないで"}, false, far},
        {"far, good, yes", 0, 0, 80, 1, kFar, 1, {"調子も良いので", "声援に応えられるよう", kWillDo}, true, far},
        {"far, good, no", 0, 0, 80, 1, kFar, 0, {"調子も良いので", "予定どおりのレースに向かいます"}, false, far},
        {"near, poor, yes", 0, 0, 58, 2, kNear, 1, {"次のレースも近いです", "予定を変えて", kWillDo}, true, kRaceCodeNone},
        {"near, poor, no", 0, 0, 58, 2, kNear, 0, {"次のレースも近いです", "予定を変えて", "無理はさせないで"}, false, near},
        {"near, good, yes", 0, 0, 90, 1, kNear, 1, {"次のレースの予定を変えて", kEnter}, true, kRaceCodeNone},
        {"near, good, no", 0, 0, 90, 1, kNear, 0, {"次のレースの予定を変えて", "予定どおりのレースに向かいます"}, false, near},
        {"free, yes", 0, 0, 80, 1, kNothing, 1, {"に出走させますか", kEnter}, true, kRaceCodeNone},
        {"free, no", 0, 0, 80, 1, kNothing, 0, {"に出走させますか", "今回は見送りましょう"}, false, kRaceCodeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRaceReady(h);
        ClearPlannedRaces(slot);
        SetManagedHorsePlannedRace(slot, 0, kRaceCodeNone);
        const uint16_t planned[] = {kRaceCodeNone, race, near, far, overseas};
        if (c.plan != kNothing) InsertManagedHorsePlannedRace(slot, planned[c.plan]);
        SetRaceHorsePlace(h, c.place);
        if (c.travelWeeks) {
            SetRaceHorseTravelDirection(h, 2);
            SetRaceHorseTravelWeeks(h, c.travelWeeks);
        }
        SetRaceHorseCondition(h, c.condition);
        SetRaceHorseConditionTrend(h, c.trend);

        DialogueRecorder r;
        if (c.answer >= 0) r.answers = {c.answer};
        const bool enters = DecideVotedEntry(h, race, 1, 0);
        EXPECT_EQ(WindowsShown(), 1u);
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(r.boxes, c.answer >= 0 ? 1 : 0);
        EXPECT_TRUE(r.SawInOrder(c.said)) << r.All();
        EXPECT_EQ(IsRaceInManagedHorsePlan(slot, race) != 0, c.enters || c.plan == kVoteRace);
        // An entering horse runs the vote race next; a yes in the near cases drops the races of
        // the next five weeks, a far race stays planned after it.
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (c.enters)
            EXPECT_TRUE(Plans(h, race)) << std::hex << next;
        else if (c.nextAfter == kRaceCodeNone)
            EXPECT_FALSE(IsRaceCodeValid(next)) << std::hex << next;
        else
            EXPECT_EQ(ClearRaceCodeAge(next), ClearRaceCodeAge(c.nextAfter)) << std::hex << next;
        if (c.plan == kNear) { EXPECT_EQ(IsRaceInManagedHorsePlan(slot, near) != 0, !c.enters); }
        if (c.plan == kFar) { EXPECT_TRUE(IsRaceInManagedHorsePlan(slot, far)); }
    }
}

// The whole vote: the ranking screen with the comment over it (the player's best horse high in
// the vote, five of the player's horses within the places), closed with the right button; the
// player's horses asked in vote order while fewer than four of them enter, so that the fifth is
// asked only after a refusal; list 3 holds the entrants.
TEST_F(SpecialRaceTalks, TheWholeVoteWithItsScreen)
{
    SetWeekIndex(49);
    const uint16_t race = kFanVoteRaceB;
    auto list = std::make_unique<FanVoteList>();
    const uint32_t places = FanVotePlaces(race, CountPreEnteredForeign(race, false));
    ASSERT_GE(places, 5u);
    BuildFanVoteList(race, places, *list);
    // The first five available computer horses become the player's, in vote order.
    std::vector<uint16_t> mine;
    for (uint32_t i = 0; i < list->count && mine.size() < 5; ++i)
        if (list->states[i] == 1) mine.push_back(list->ids[i]);
    ASSERT_EQ(mine.size(), 5u);
    for (uint16_t h : mine) GivePlayerHorse(h);
    BuildFanVoteList(race, places, *list);
    uint32_t best = list->count;
    for (uint32_t i = 0; i < list->count && best == list->count; ++i)
        if (IsPlayerHorse(list->ids[i])) best = i;
    ASSERT_LT(best, 10u);

    const struct {
        std::vector<int> answers;
        std::vector<bool> entered;
    } cases[] = {
        {{1, 1, 1, 1}, {true, true, true, true, false}},
        {{1, 0, 1, 1, 1}, {true, false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.size());
        for (uint16_t h : mine) {
            MakeRaceReady(h);
            ClearPlannedRaces(ManagedHorseSlot(h));
            SetManagedHorsePlannedRace(ManagedHorseSlot(h), 0, kRaceCodeNone);
        }
        DialogueRecorder r;
        r.rightClickWindows = {kFanVoteScreenId};
        r.closedFrame = FramePath("fan_vote_closing");
        r.answers = c.answers;
        r.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Prompt && text.find("投票の結果が") != std::string::npos)
                r.SaveFrameSoon(FramePath("fan_vote_comment"));
        };
        RunFanVoteB();
        EXPECT_EQ(r.rightClicked, 1);
        EXPECT_EQ(WindowsShown(), c.answers.size());
        EXPECT_EQ(r.boxes, int(c.answers.size()));
        const char* rank = best == 0 ? "ファン投票第一位" : "期待が大きいですね";
        EXPECT_TRUE(r.SawInOrder({"投票の結果が", rank, "頭も選ばれています", "に出走させますか"})) << r.All();
        for (size_t k = 0; k < mine.size(); ++k) {
            EXPECT_EQ(IsSelectedEntrant(mine[k]) != 0, c.entered[k]) << k;
            EXPECT_EQ(IsRaceInManagedHorsePlan(ManagedHorseSlot(mine[k]), race) != 0, c.entered[k]) << k;
        }
        for (uint16_t h : Horses(kDomestic))
            if (!IsSelectedEntrant(h) && !IsRaceHorseRetired(h) && !IsPlayerHorse(h)) { EXPECT_FALSE(Plans(h, race)) << h; }
    }
}

// The invitee list: 14009 too when a horse of the player plans the Sunday race.
TEST_F(SpecialRaceTalks, TheInviteeListTellsThePlayersEntry)
{
    SetWeekIndex(45);
    const auto picked = PickHorses(0, 2899, 1, [](uint32_t h) { return GetRaceHorseAge(h) >= 4 && !IsPlayerHorse(h); });
    ASSERT_EQ(picked.size(), 1u);
    MakeRaceReady(picked[0]);
    const uint32_t slot = GivePlayerHorse(picked[0]);
    InsertManagedHorsePlannedRace(slot, kInternationalRace);
    ASSERT_TRUE(IsRaceInManagedHorsePlan(slot, kInternationalRace));
    DialogueRecorder r;
    r.rightClickWindows = {kInviteeScreenId};
    SelectOverseasInvitees();
    EXPECT_TRUE(r.SawInOrder({"国際招待競走に招待された馬", "あなたの馬も出走を予定しています"})) << r.All();
    EXPECT_EQ(r.rightClicked, 1);
}
