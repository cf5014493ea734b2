// The story lines and farm life as the player meets them: a game of the headless years' setup,
// saved and loaded as the title loads it, played week by week without automatic advance. In May
// owner 11 comes by the week a horse of the player runs and owner 23 after its race; in June's
// first week's turn owner 11 has the player choose his horse, which wins after the summer and
// leaves the line in the December of its four-year-old year; July's champion rests at the farm
// before its visitors on each of the farm's tourism levels; in August two organisations want the
// farm's fast two-year-old and one is drawn; an older horse's fourth win in a row makes its
// trainer talk; an incident comes with its one-in-a-thousand draw; in October the rivalry's
// verdict brings the gift into a foal slot; the next January the partner jockey is introduced,
// wins with the player's horse, ends the partnership with a G1 win and is followed by a new
// partner the January after; between, owner 23's challenge is accepted and the neighbour farm
// agrees to watch it. An event's own draws are scripted while the rest of the turn draws as it
// always does. Transcripts and pictures under test-output/events/.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/story_lines.h"
#include "framework/random.h"
#include "game/special_race_screens.h"
#include "game/weekly_turn.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

const std::string kStoryOut = FURLONGA_TEST_OUTPUT_DIR "/events/";

void SetWeek(uint32_t month, uint32_t week)
{
    const uint32_t w = MonthWeekToWeekIndex(month - 1, week - 1);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

bool Heard(const std::vector<uint32_t>& said, uint32_t id) { return std::find(said.begin(), said.end(), id) != said.end(); }

// The week's world turn without automatic advance, its questions answered from the queue; the
// first picture of each talk named is written when it first shows; the texts as they read, when
// asked for.
std::vector<uint32_t> PlayWeek(std::deque<ScriptedAnswer> answers, const std::string& picture, uint32_t pictureOf,
                               std::string* texts = nullptr)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = std::move(answers);
    // November's list of the foreign guests of the autumn's international races: looked at and
    // closed.
    responder.rightClickWindows = {kInviteeScreenId};
    bool saved = false;
    responder.onScreen = [&](const std::string&, Shown) {
        const std::vector<uint32_t> said = responder.Messages();
        if (!saved && !picture.empty() && Heard(said, pictureOf)) responder.SaveFrameSoon(kStoryOut + picture), saved = true;
    };
    SetAutoAdvanceWeeks(0);
    RunWeeklyTurn();
    for (const std::string& failure : responder.Failures()) ADD_FAILURE() << picture << ": " << failure;
    if (texts) *texts = responder.All();
    std::ofstream out(kStoryOut + (picture.empty() ? "week" : picture.substr(0, picture.size() - 4)) + ".txt");
    for (const TranscriptLine& l : responder.transcript) out << l.speaker << ' ' << l.message << '\n';
    return responder.Messages();
}

// One event of the weekly turn draws the values given, its condition's and its body's draws in
// turn, while everything else in the turn draws from the generator as it always does. The group's
// tables are the game's own but for that slot's two functions, which wrap the real ones.
class ScriptedEventDraws {
public:
    ScriptedEventDraws(int32_t slot, std::vector<uint16_t> draws)
    {
        const EventGroupTables real = g_EventManager.GroupTables(1);
        for (uint32_t k = 0; k < kEventGroupSlots[1]; ++k) conditions_[k] = real.conditions[k], bodies_[k] = real.bodies[k];
        s_condition = real.conditions[slot];
        s_body = real.bodies[slot];
        s_draws = std::move(draws);
        s_state = State::Waiting;
        conditions_[slot] = &DrawnCondition;
        bodies_[slot] = &DrawnBody;
        g_EventManager.SetGroupTables(1, {conditions_, bodies_});
    }
    ~ScriptedEventDraws()
    {
        if (s_state == State::Drawing) EndTestDraws();
        g_EventManager.RestoreGroupTables();
    }
    ScriptedEventDraws(const ScriptedEventDraws&) = delete;
    ScriptedEventDraws& operator=(const ScriptedEventDraws&) = delete;

    // The event's condition was tried and every value was drawn, none beyond them.
    static bool UsedExactly() { return s_state == State::Exact; }

private:
    enum class State { Waiting, Drawing, Exact, Faulty };
    static void End() { s_state = EndTestDraws() ? State::Exact : State::Faulty; }
    static int32_t DrawnCondition()
    {
        if (s_state != State::Waiting) return s_condition();
        UseTestDraws(s_draws.data(), uint32_t(s_draws.size()));
        s_state = State::Drawing;
        const int32_t holds = s_condition();
        if (!holds) End();
        return holds;
    }
    static int32_t DrawnBody()
    {
        const int32_t result = s_body();
        if (s_state == State::Drawing) End();
        return result;
    }

    EventFunction conditions_[160] = {}, bodies_[160] = {};
    static inline EventFunction s_condition = nullptr, s_body = nullptr;
    static inline std::vector<uint16_t> s_draws;
    static inline State s_state = State::Waiting;
};

// Sets today to the first week from the week index on (not June's first nor December's last,
// whose story events would crowd it, nor a week of the births, the matings or the sales, whose
// screens and questions are the player's own) whose last week held a tenth race of the test for a horse of the age; that race, 0xFFFF
// when none.
constexpr uint32_t kPlayersOwnWeeks[] = {13, 17, 21, 25, 30, 38, 39, 48, 50};
template <typename Test>
uint16_t WeekAfterRace(uint32_t fromWeekIndex, uint32_t age, Test test)
{
    for (uint32_t w = fromWeekIndex; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        SetWeekPhase(0);
        if (IsToday(PlayerDate{6, 1}) || IsToday(PlayerDate{12, 4})) continue;
        if (std::find(std::begin(kPlayersOwnWeeks), std::end(kPlayersOwnWeeks), w) != std::end(kPlayersOwnWeeks)) continue;
        const uint16_t code = main_events::LastWeekRace(age, test);
        if (code != 0xFFFF) return code;
    }
    return 0xFFFF;
}

bool StoryAnyRace(uint16_t) { return true; }
bool StoryGradedRace(uint16_t code) { return IsRaceCodeGraded(code) != 0; }
bool StoryG1Race(uint16_t code) { return IsRaceCodeG1(code) != 0; }

// Starts and wins as the horse's record counts them.
void SetStoryRecord(uint32_t horse, uint32_t starts, uint32_t wins)
{
    ClearRaceHorseTurfFinishes(horse);
    ClearRaceHorseDirtFinishes(horse);
    SetRaceHorseTurfFinishes(horse, 0, wins);
    SetRaceHorseTurfFinishes(horse, 3, starts - wins);
}

// This year's four debutants made riders of Kanto worth a partner, the last the best; the best.
uint32_t MakeDebutants(uint32_t year)
{
    const uint32_t first = (year * 4 + 116) % 240;
    for (uint32_t k = 0; k < 4; ++k) {
        SetJockeyRetired(first + k, 0);
        SetJockeyRegion(first + k, 0);
        SetJockeyAbility0(first + k, 60);
        SetJockeyAbility1(first + k, 60);
        SetJockeyAbility2(first + k, 60 + k);
    }
    return first + 3;
}

// The player's horse won last week's race with the partner up.
void WinWithPartner(uint32_t horse, uint16_t code)
{
    const uint32_t back = LastWeekYearsBack();
    main_events::PlantResult(horse, code, 0, back);
    SetResultJockey(code, 0, back, GetStoryJockey(kPartnerJockeySlot));
}

}  // namespace

TEST(StoryLinesInPlay, OwnersFarmAndPartnerThroughTheWeeks)
{
    std::filesystem::create_directories(kStoryOut);
    // Twelve weeks in automatic advance: the story lines' events are this test's to play.
    SimulationOptions options;
    options.weeks = 12;
    options.playerHorses = 4;
    options.playsOpeningWeeks = false;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    // His friend's stable holds two three-year-olds; the second year.
    uint32_t given = 0;
    for (uint32_t h = 0; h < 2900 && given < 2; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == 3 && !IsPlayerHorse(h))
            SetRaceHorseOwner(h, 37), ++given;
    SetGameYearCounter(1);
    ASSERT_TRUE(ReloadThroughSlot(0));

    // May: a four-year-old of the player's ran last week, finishing third, and runs again this
    // week. Owner 11 comes by the week a horse of the player runs; owner 23, who has not met the
    // player, comes after its race and tells its place.
    uint32_t runner = kRaceHorseNone;
    for (uint16_t h : run.playerHorses)
        if (runner == kRaceHorseNone && GetRaceHorseAge(h) == 4) runner = h;
    ASSERT_LT(runner, kRaceHorseNone);
    ASSERT_EQ(GetOwnerFriendship(11), 0u);
    SetOwnerFriendship(23, 0);
    uint16_t ranLast = 0xFFFF, runsNow = 0xFFFF;
    for (uint32_t w = MonthWeekToWeekIndex(4, 0); w < MonthWeekToWeekIndex(5, 0) && runsNow == 0xFFFF; ++w) {
        ranLast = WeekAfterRace(w, 4, StoryAnyRace);
        if (ranLast == 0xFFFF || GetCurrentWeekIndex() >= MonthWeekToWeekIndex(5, 0)) break;
        w = GetCurrentWeekIndex();
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day) {
                const uint16_t code = MakeRaceCode(GetCurrentPeriod(), GetCurrentWeek(), day, kind, 9, 4);
                if (runsNow == 0xFFFF && IsRaceCodeValid(code)) runsNow = code;
            }
    }
    ASSERT_NE(runsNow, 0xFFFF);
    main_events::PlantResult(runner, ranLast, 2, 0);
    SetRaceHorseNextRace(runner, runsNow, 1);
    std::string mayTexts;
    const std::vector<uint32_t> may = PlayWeek({}, "owner23_meets.png", msg::kOwner23MeetPlace, &mayTexts);
    EXPECT_TRUE(Heard(may, msg::kOwner11HorseRunningAdvisor));
    EXPECT_TRUE(Heard(may, msg::kOwner23MeetAdvisor));
    EXPECT_NE(mayTexts.find("３着か"), std::string::npos) << mayTexts;
    EXPECT_EQ(g_EventManager.IsEventDone(1, 27), 1);
    EXPECT_EQ(g_EventManager.IsEventDone(1, 36), 1);
    EXPECT_EQ(GetOwnerFriendship(11), 10u);

    // June's first week: owner 11 asks, the player chooses the second horse.
    SetWeek(6, 1);
    // The player's unraced three-year-old debuts in two weeks: owner 23 challenges too, and the
    // player accepts. Its debut is put there, wherever the weeks before planned it.
    uint16_t managed[kManagedHorseCount + 1];
    uint32_t debutant = kRaceHorseNone;
    for (uint32_t i = 0, n = ListManagedHorses(0, managed); i < n; ++i)
        if (debutant == kRaceHorseNone && GetRaceHorseAge(managed[i]) == 3 && GetRaceHorseStartCount(managed[i]) == 0) debutant = managed[i];
    ASSERT_LT(debutant, kRaceHorseNone);
    uint16_t debut = 0xFFFF;
    const uint32_t debutWeek = GetCurrentWeekIndex() + 2;
    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t number = 0; number < 11 && debut == 0xFFFF; ++number) {
                const uint16_t code = MakeRaceCode(debutWeek / 4, debutWeek % 4, day, kind, number, 3);
                if (IsRaceCodeValid(code) && GetRaceClass(RaceCodeToIndex(code)) == 0 && IsHorseEligibleForRace(code, debutant, 0))
                    debut = code;
            }
    ASSERT_NE(debut, 0xFFFF);
    SetRaceHorseNextRace(debutant, debut, 0);
    const std::vector<uint32_t> june = PlayWeek({ScriptedAnswer::Yes(), ScriptedAnswer::Popup(1), ScriptedAnswer::Yes()},
                                                "owner11_choice.png", msg::kOwner11ChoicePick);
    EXPECT_TRUE(Heard(june, msg::kOwner23ChallengeAccepted));
    const uint32_t mine = GetStoryHorse(kRivalryPlayerHorse), rival = GetStoryHorse(kRivalryRivalHorse);
    ASSERT_LT(mine, kRaceHorseNone);
    ASSERT_LT(rival, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(rival), 23u);
    EXPECT_TRUE(Heard(june, msg::kOwner11ChoiceMade));
    const uint32_t chosen = GetStoryHorse(kOwner11StoryHorse);
    ASSERT_LT(chosen, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(chosen), 11u);
    EXPECT_EQ(GetRaceHorsePrice(chosen), 0u);

    // July's second week: a G1 winner of the player's rests at the farm; what the manager shows
    // and who comes to see it depends on the farm's tourism. The same week the neighbour farm's
    // manager agrees to watch the rivalry.
    // The player's other horses, for the scenes to come.
    std::vector<uint32_t> others;
    for (uint16_t h : run.playerHorses)
        if (h != mine) others.push_back(h);
    ASSERT_GE(others.size(), 3u);
    const uint32_t champion = others[0];
    SetRaceHorseFarm(champion, kPlayerFarm);
    SetRaceHorseBestClass3(champion, 3);
    const struct {
        uint32_t tourism;
        std::vector<uint32_t> said;
    } summers[] = {
        {2, {msg::kRestingChampionCrowd, msg::kRestingChampionCrowdMore}},
        {0, {msg::kRestingChampion, msg::kRestingChampionQuiet}},
        {1, {msg::kRestingChampion, msg::kRestingChampionFewVisitors}},
    };
    for (const auto& summer : summers) {
        SCOPED_TRACE(summer.tourism);
        SendRaceHorseToPasture(champion, 6, 1);
        SetRaceHorseSpeed(champion, 75);
        SetRaceHorseGrowthReserve(champion, 10);
        SetFarmTourismLevel(kPlayerFarm, summer.tourism);
        SetWeek(7, 2);
        const std::vector<uint32_t> july = PlayWeek({}, "resting_champion_" + std::to_string(summer.tourism) + ".png", summer.said[0]);
        std::vector<uint32_t> shown;
        for (uint32_t id : july)
            if (id >= msg::kRestingChampion && id <= msg::kRestingChampionCrowdMore) shown.push_back(id);
        EXPECT_EQ(shown, summer.said);
        if (summer.tourism == 2) {
            EXPECT_TRUE(Heard(july, msg::kNeighbourFarmAdvisor));
        }
    }
    const uint32_t farm = GetStoryFarm(kRivalryFarm);
    ASSERT_LT(farm, kFarmNone);

    // August's third week: a two-year-old of speed 85, bred at the farm and well marked, draws the
    // interest of two organisations; its chance holds (84 of 100) and the second is drawn.
    uint16_t world[kFoalNone + 1];
    const uint32_t worldFoals = ListFoals(1u << 31, world);
    uint32_t twoYearOld = kFoalNone;
    for (uint32_t i = 0; i < worldFoals && twoYearOld == kFoalNone; ++i)
        if (GetFoalOwner(world[i]) != kPlayerOwner) twoYearOld = world[i];
    ASSERT_LT(twoYearOld, kFoalNone);
    SetFoalAge(twoYearOld, 2);
    SetFoalOwner(twoYearOld, kPlayerOwner);
    SetFoalFarm(twoYearOld, kPlayerFarm);
    ASSERT_LT(AcquireFoalSlot(twoYearOld), kFoalSlotCount);
    SetFoalSpeed(twoYearOld, 85);
    SetFoalBreederFarm(twoYearOld, kPlayerFarm);
    SetFoalFaceMarking(twoYearOld, 13);
    for (uint32_t k = 0; k < 4; ++k) SetFoalLegMarking(twoYearOld, k, 1);
    for (uint32_t org = 0; org < 6; ++org) SetOrganizationRelation(org, org == 1 || org == 2 ? 60 : 0);
    ASSERT_NE(GetClubOrganization(), 1u);
    ASSERT_NE(GetClubOrganization(), 2u);
    SetWeek(8, 3);
    {
        ScriptedEventDraws draws(84, {84, 1});
        const std::vector<uint32_t> interest = PlayWeek({}, "interest_two_organisations.png", msg::kInterestOrg1Greeting);
        EXPECT_TRUE(ScriptedEventDraws::UsedExactly());
        EXPECT_TRUE(Heard(interest, msg::kInterestOrg1AdvisorEnd));
        EXPECT_FALSE(Heard(interest, msg::kInterestOrg2Greeting));
    }
    EXPECT_EQ(g_EventManager.IsEventDone(1, 84), 1);

    // After the summer owner 11's horse wins for the first time, and he comes to say so.
    const uint16_t won = WeekAfterRace(MonthWeekToWeekIndex(8, 0), GetRaceHorseAge(chosen), StoryAnyRace);
    ASSERT_NE(won, 0xFFFF);
    main_events::PlantResult(chosen, won, 0, 0);
    SetStoryRecord(chosen, 2, 1);
    const std::vector<uint32_t> firstWin = PlayWeek({}, "owner11_first_win.png", msg::kOwner11StoryWin);
    EXPECT_TRUE(Heard(firstWin, msg::kOwner11StoryWinMore));
    EXPECT_EQ(g_EventManager.IsEventDone(1, 29), 1);

    // An older horse of the player's wins a graded race, its fourth win in a row: its trainer
    // talks of its form.
    const uint32_t veteran = others[2];
    SetRaceHorseAgeField(veteran, 2);
    SetRaceHorseSpeed(veteran, 70);
    SetRaceHorsePlace(veteran, 0);
    SetStoryRecord(veteran, 12, 4);
    const uint16_t streak = WeekAfterRace(MonthWeekToWeekIndex(9, 0), 5, StoryGradedRace);
    ASSERT_NE(streak, 0xFFFF);
    {
        std::vector<uint16_t> codes{streak};
        for (int32_t back = 2; codes.size() < 5; ++back) {
            uint32_t period = 0, week = 0;
            AddWeeksToCurrentDate(-back, &period, &week);
            const uint16_t code = MakeRaceCode(period, week, 0, 0, 9, 5);
            if (IsRaceCodeValid(code)) codes.push_back(code);
        }
        const uint32_t places[5] = {0, 0, 0, 0, 3};
        for (size_t i = 0; i < codes.size(); ++i) {
            main_events::PlantResult(veteran, codes[i], places[i], 0);
            if (i + 1 < codes.size()) SetResultPrevRace(codes[i], places[i], 0, codes[i + 1]);
        }
        SetRaceHorseLastRace(veteran, streak);
    }
    const std::vector<uint32_t> form = PlayWeek({}, "form_four_wins.png", msg::kFormStreak);
    EXPECT_TRUE(Heard(form, msg::kFormStreakMore));
    EXPECT_EQ(GetRaceHorseConditionTrend(veteran), 3u);

    // November: a yearling catches a cold, the week's one-in-a-thousand draw given.
    SetWeek(11, 2);
    SetFarmVetLevel(kPlayerFarm, 0);
    // The spring's foals, made one-year-olds (the weeks between were not played).
    uint16_t foals[kFoalNone + 1];
    const uint32_t young = ListFoals(1u << 31, foals);
    for (uint32_t i = 0; i < young && i < 40; ++i) SetFoalAge(foals[i], 1);
    const uint32_t n = ListFoals(1u << 31 | 1u << 26, foals);
    uint32_t yearling = kFoalNone;
    for (uint32_t i = 0; i < n && yearling == kFoalNone; ++i)
        if (GetFoalOwner(foals[i]) != kPlayerOwner) yearling = foals[i];
    ASSERT_LT(yearling, kFoalNone);
    SetFoalOwner(yearling, kPlayerOwner);
    SetFoalFarm(yearling, kPlayerFarm);
    ASSERT_LT(AcquireFoalSlot(yearling), kFoalSlotCount);
    SetFoalHealth2(yearling, 0);
    SetFoalGuts2(yearling, 0);
    {
        ScriptedEventDraws draws(90, {0, 2, 1});
        const std::vector<uint32_t> cold = PlayWeek({}, "incident_cold.png", msg::kIncidentColdHardier);
        EXPECT_TRUE(ScriptedEventDraws::UsedExactly());
        EXPECT_TRUE(Heard(cold, msg::kIncidentColdNews));
    }
    EXPECT_EQ(GetFoalGuts2(yearling), 1u);

    // October's fifth week of the rival's four-year-old year: the player's horse earned more, and
    // the neighbour's yearling comes into a foal slot at the farm.
    SetGameYearCounter(2);
    SetRaceHorseAgeField(mine, 1);
    SetRaceHorseAgeField(rival, 1);
    SetRaceHorseTotalEarnings(mine, 9000);
    SetRaceHorseTotalEarnings(rival, 3000);
    for (uint32_t i = 0; i < n; ++i)
        if (GetFoalOwner(foals[i]) != kPlayerOwner) SetFoalSpeed(foals[i], 62), SetFoalFarm(foals[i], farm);
    const uint32_t rating = GetFarmRating(farm);
    uint16_t before[kFoalSlotCount + 1];
    const uint32_t foalsBefore = ListPlayerFoals(0, before);
    SetWeek(10, 5);
    const std::vector<uint32_t> verdict = PlayWeek({}, "rivalry_verdict.png", msg::kRivalryVerdictRecord);
    EXPECT_TRUE(Heard(verdict, msg::kRivalryVerdictGiftAdvisor));
    uint16_t after[kFoalSlotCount + 1];
    EXPECT_EQ(ListPlayerFoals(0, after), foalsBefore + 1);
    EXPECT_TRUE(IsStoryHorseEmpty(kRivalryRivalHorse));
    EXPECT_EQ(GetFarmRating(farm), std::min(rating + 10, 100u));

    // December's last week of the year owner 11's horse is four: the line ends without a word.
    SetRaceHorseAgeField(chosen, 1);
    SetWeek(12, 4);
    const std::vector<uint32_t> december = PlayWeek({}, "owner11_line_end.png", msg::kOwner11StoryWin);
    EXPECT_TRUE(std::none_of(december.begin(), december.end(), [](uint32_t id) { return id >= 38000 && id < 38040; }));
    EXPECT_TRUE(IsStoryHorseEmpty(kOwner11StoryHorse));
    for (int32_t slot : {29, 30, 31, 32}) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 1) << slot;

    // The next January: a veteran friend brings the year's best debutant.
    SetGameYearCounter(3);
    for (uint32_t j = 0; j < 240; ++j) SetJockeyFriendship(j, 0);
    SetJockeyFriendship(3, 80);
    const uint32_t partner = MakeDebutants(3);
    SetWeek(1, 1);
    const std::vector<uint32_t> january =
        PlayWeek({ScriptedAnswer::Yes()}, "partner_proposal.png", msg::kPartnerFriendAsk);
    EXPECT_TRUE(Heard(january, msg::kPartnerAdvisorAccepted));
    ASSERT_EQ(GetStoryJockey(kPartnerJockeySlot), partner);

    // In spring the partner brings a horse of the player's home first: their first win together,
    // which closes the word he would have said after a win with another stable.
    const uint32_t ridden = others[1];
    ASSERT_TRUE(IsPlayerHorse(ridden));
    SetJockeyCareerWins(partner, 1);
    SetJockeyG1Wins(partner, 0);
    const uint16_t together = WeekAfterRace(MonthWeekToWeekIndex(3, 0), GetRaceHorseAge(ridden), [](uint16_t c) { return !StoryGradedRace(c); });
    ASSERT_NE(together, 0xFFFF);
    WinWithPartner(ridden, together);
    const std::vector<uint32_t> spring = PlayWeek({}, "partner_first_win.png", msg::kPartnerFirstWin);
    EXPECT_TRUE(Heard(spring, msg::kPartnerFirstWinAdvisor));
    EXPECT_FALSE(Heard(spring, msg::kPartnerWord));
    EXPECT_EQ(g_EventManager.IsEventDone(1, 45), 1);
    EXPECT_EQ(g_EventManager.IsEventDone(1, 46), 1);

    // Later they win a G1 race together: the partner says farewell, and the line ends.
    SetJockeyG1Wins(partner, 1);
    SetJockeyCareerWins(partner, 5);
    const uint16_t g1 = WeekAfterRace(MonthWeekToWeekIndex(3, 1), GetRaceHorseAge(ridden), StoryG1Race);
    ASSERT_NE(g1, 0xFFFF);
    WinWithPartner(ridden, g1);
    const std::vector<uint32_t> crown = PlayWeek({}, "partner_g1_win.png", msg::kPartnerG1Win);
    EXPECT_TRUE(Heard(crown, msg::kPartnerG1WinAdvisor));
    EXPECT_TRUE(IsStoryJockeyEmpty(kPartnerJockeySlot));
    for (int32_t slot : {42, 43, 45, 46}) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 0) << slot;

    // The January after: the friend brings that year's best debutant, the new partner.
    SetGameYearCounter(4);
    const uint32_t next = MakeDebutants(4);
    SetWeek(1, 1);
    const std::vector<uint32_t> again = PlayWeek({ScriptedAnswer::Yes()}, "partner_new.png", msg::kPartnerFriendAsk);
    EXPECT_TRUE(Heard(again, msg::kPartnerAdvisorAccepted));
    EXPECT_EQ(GetStoryJockey(kPartnerJockeySlot), next);
    ResetFramework();
}
