// The three goals of the game and the world series prize. A goal reached is celebrated once:
// everyone the player has dealt with congratulates in turn, the goal's scene plays, the game
// dissolves back and the goal is kept. The farm goal is found by one event and celebrated by the
// next week's. In December the player's best horse among the series' first five is paid.
#include "events/goal_ceremonies.h"

#include "database/big_races.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "ui/message_ids.h"
#include "ui/screen_update.h"
#include "ui/transitions.h"

const uint16_t kDomesticGoalRaces[kGoalRaces] = {643, 654, 690, 725, 735, 742, 751, 762, 828, 975, 990,
                                                 1009, 1026, 1043, 1059, 1082, 1095, 1108, 1123, 1590, 2010};
const uint16_t kOverseasGoalRaces[kGoalRaces] = {93, 117, 1347, 137, 52,  153, 1380, 1379, 253,  267, 284,
                                                 1316, 386, 395, 396, 398, 397, 399,  2009, 1304, 1303};

namespace {

constexpr uint32_t kFarmGoalFlag = 18;
constexpr uint32_t kGoalMessages[3] = {54000, 55000, 56000};

// ---- Who congratulates -------------------------------------------------------------------------------

constexpr int kDescending = 0;
// Kanto and Kansai trainers 0..99, jockeys 0..239 and owners 0..57 (not the player or the club).
constexpr uint32_t kHomeTrainers = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kHomeJockeys = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kHomeOwners = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17;
constexpr uint32_t kStoryOwnersInTurn[5] = {23, 7, 13, 35, 11};
constexpr uint32_t kClubsInTurn[6] = {5, 2, 4, 0, 1, 3};
constexpr uint32_t kSpaClub = 4;

uint32_t TrainerFriendship(uint32_t trainer) { return GetTrainerFriendship(trainer); }
uint32_t JockeyFriendship(uint32_t jockey) { return GetJockeyFriendship(jockey); }
uint32_t OwnerFriendshipOutsideStories(uint32_t owner)
{
    for (uint32_t story : kStoryOwnersInTurn)
        if (owner == story) return 0;
    return GetOwnerFriendship(owner);
}

// The ids the query lists, sorted by the score (friendship), largest first; their number.
uint32_t ListByFriendship(uint32_t (*query)(uint32_t, QueryPredicate, uint16_t*), uint32_t flags, QueryPredicate score,
                          uint16_t* ids)
{
    const uint32_t n = query(flags, score, ids);
    uint32_t scores[kOwnerNone + 1];
    for (uint32_t i = 0; i < n; ++i) scores[i] = score(ids[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(scores, ids, nullptr, n, kDescending, CompareUnsigned);
    return n;
}

}  // namespace

GoalSpeakers FindGoalSpeakers()
{
    GoalSpeakers s;
    uint16_t ids[kOwnerNone + 1];
    uint32_t n = ListByFriendship(QueryTrainers, kHomeTrainers, TrainerFriendship, ids);
    s.trainers[0] = n > 0 ? ids[0] : kTrainerNone;
    s.trainers[1] = n > 1 ? ids[1] : kTrainerNone + 1;
    n = ListByFriendship(QueryJockeys, kHomeJockeys, JockeyFriendship, ids);
    s.jockeys[0] = n > 0 ? ids[0] : kJockeyNone + 1;
    s.jockeys[1] = n > 1 ? ids[1] : kJockeyNone + 1;
    n = ListByFriendship(QueryOwners, kHomeOwners, OwnerFriendshipOutsideStories, ids);
    for (uint32_t k = 0; k < 3; ++k) s.owners[k] = n > k ? ids[k] : kOwnerNone + 1;
    return s;
}

std::vector<PersonId> GoalCeremonySpeakers(const GoalSpeakers& s)
{
    std::vector<PersonId> speakers = {AdvisorSpeaker(), FarmManagerSpeaker()};
    for (uint32_t club : kClubsInTurn)
        if (GetOrganizationRelation(club) != 0) speakers.push_back(OrganizationSpeaker(club));
        else speakers.push_back(-1);
    for (uint32_t owner : kStoryOwnersInTurn) speakers.push_back(OwnerSpeaker(owner));
    for (uint16_t t : s.trainers) speakers.push_back(t < kTrainerNone ? TrainerToPersonId(t) : -1);
    for (uint16_t j : s.jockeys) speakers.push_back(j < kJockeyNone ? JockeyToPersonId(j) : -1);
    for (uint16_t o : s.owners) speakers.push_back(o < kOwnerNone ? OwnerSpeaker(o) : -1);
    speakers.push_back(GetOrganizationRelation(kSpaClub) != 0 ? OrganizationSpeaker(kSpaClub) : -1);
    speakers.push_back(AdvisorSpeaker());
    return speakers;
}

namespace {

constexpr uint32_t kCeremonyPicture = 2;
constexpr uint16_t kDissolveStyle = 0xA000;
constexpr uint16_t kDissolveWindowId = 0;
constexpr int32_t kDissolveColour = 1057;
constexpr int32_t kDissolveDelay = 10;

int32_t GoalCeremony(uint32_t k)
{
    if (IsAutoAdvanceActive()) return 0;
    const std::vector<PersonId> speakers = GoalCeremonySpeakers(FindGoalSpeakers());
    EventTalk::Music(kTalkMusicBright);
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        g_PictureArchive6.DrawPicture(kCeremonyPicture, 0, 0, 0, &g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    }
    EventTalk talk;
    for (uint32_t line = 0; line < speakers.size(); ++line)
        if (speakers[line] >= 0) talk.Say(speakers[line], kGoalMessages[k] + line);
    talk.Close();
    PlayGoalScene(int32_t(k), 1);
    HideBackdropWindow();
    // The scene left the screen's drawing suspended: the dark window is drawn under it and shown
    // when the update closes, then dissolves into the game.
    Window cover;
    cover.Create(g_MainWindowHandle, kDissolveWindowId, kDissolveStyle, 0, 0, 800, 600, 0);
    cover.Show();
    cover.FillRect(0, 0, 800, 600, 0, 0, kDissolveColour);
    g_Screen.BeginEndUpdate(1);
    BlockWipe(cover, kDissolveDelay);
    cover.Close();
    SetGameGoalAchieved(k, 1);
    return 1;
}

template <size_t N>
int32_t HasWonEvery(const uint16_t (&races)[N])
{
    for (uint16_t race : races)
        if (!HasPlayerWonRace(race)) return 0;
    return 1;
}

}  // namespace

// Slot 0: every domestic G1 race of the list won.
int32_t DomesticGoalCeremonyCondition() { return HasWonEvery(kDomesticGoalRaces); }
int32_t DomesticGoalCeremonyBody() { return GoalCeremony(0); }

// Slot 1: every main race abroad of the list won.
int32_t OverseasGoalCeremonyCondition() { return HasWonEvery(kOverseasGoalRaces); }
int32_t OverseasGoalCeremonyBody() { return GoalCeremony(1); }

// Slot 2: the farm found complete (by slot 113, a week before).
int32_t FarmGoalCeremonyCondition() { return g_EventManager.IsEventDone(kFlagEventGroup, kFarmGoalFlag); }
int32_t FarmGoalCeremonyBody() { return GoalCeremony(2); }

// ---- The farm complete ---------------------------------------------------------------------------------

namespace {
constexpr uint32_t kCompleteCount = 10, kCompleteSpots = 6;
constexpr uint32_t kFullScale = 2, kTopLevel = 2;
}  // namespace

int IsPlayerFarmComplete()
{
    uint32_t n = GetFarmScale(kPlayerFarm) >= kFullScale ? 1 : 0;
    for (uint32_t code = 4; code <= 11; ++code) n += GetFarmFacilityLevel(kPlayerFarm, code) == kTopLevel ? 1 : 0;
    n += GetFarmPastureLevel(kPlayerFarm) == kTopLevel ? 1 : 0;
    if (n != kCompleteCount) return 0;
    uint32_t spots = 0;
    for (uint32_t k = 0; k < kFarmSpots; ++k) spots += GetFarmSpotLevel(kPlayerFarm, k) == 1 ? 1 : 0;
    return spots == kCompleteSpots;
}

// Slot 113: the farm complete, the farm goal's ceremony follows.
int32_t FarmGoalReachedCondition() { return IsPlayerFarmComplete(); }
int32_t FarmGoalReachedBody()
{
    g_EventManager.SetEventDone(kFlagEventGroup, kFarmGoalFlag, 1);
    return 1;
}

// ---- The world series prize -----------------------------------------------------------------------------

uint32_t SeriesPrizeForPlace(uint32_t place)
{
    static const uint32_t kPrizes[5] = {10000, 3500, 1700, 1000, 500};
    return place < 5 ? kPrizes[place] : 0;
}

uint32_t FindSeriesRunner()
{
    for (uint32_t leg = 0; leg < kWorldSeriesLegs; ++leg) {
        const uint16_t code = GetWorldSeriesLegCode(leg);
        const uint32_t runners = GetResultRunnerCount(code, 0);
        for (uint32_t i = 0; i < runners; ++i) {
            const uint32_t horse = GetResultHorse(code, i, 0);
            if (horse < kRaceHorseNone && IsPlayerHorse(horse)) return horse;
        }
    }
    return kRaceHorseNone;
}

// Slot 86: December's third week, when a horse of the player ran in the series this year.
int32_t SeriesPrizeCondition()
{
    if (!IsToday(PlayerDate{12, 3})) return 0;
    const uint32_t horse = FindSeriesRunner();
    g_EventManager.EventHorse = uint16_t(horse);
    return horse < kRaceHorseNone;
}

int32_t SeriesPrizeBody()
{
    uint16_t horses[kWorldSeriesMaxHorses];
    uint32_t points[kWorldSeriesMaxHorses];
    const uint32_t n = BuildWorldSeriesStandings(horses, points);
    uint32_t place = n, prizeHorse = g_EventManager.EventHorse;
    for (uint32_t i = 0; i < n; ++i)
        if (IsPlayerHorse(horses[i])) {
            place = i;
            prizeHorse = horses[i];
            break;
        }
    const uint32_t champion = n > 0 ? horses[0] : kRaceHorseNone;
    const uint32_t prize = SeriesPrizeForPlace(place);
    if (place == 0) {
        if (!IsAutoAdvanceActive()) {
            EventTalk talk(kTalkMusicBright);
            g_MessageEngine.SetRaceHorseSubject(prizeHorse, 0);
            g_MessageEngine.SetNumber(prize, 0);
            talk.Say(AdvisorSpeaker(), msg::kSeriesPrizeChampion);
        }
        AddChronologyEventCrown(prizeHorse);
        IncHonourCount(kWorldSeriesHonour);
    } else if (!IsAutoAdvanceActive()) {
        // The music of a prize; a place without one is only told.
        if (prize > 0) EventTalk::Music(kTalkMusicBright);
        EventTalk talk;
        g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(champion), 0);
        if (prize > 0) {
            g_MessageEngine.SetRaceHorseSubject(prizeHorse, 0);
            g_MessageEngine.SetRaceHorseSubject(champion, 1);
            g_MessageEngine.SetNumber(place + 1, 0);
            g_MessageEngine.SetNumber(prize, 1);
            talk.Say(AdvisorSpeaker(), msg::kSeriesPrizePlaced);
        } else {
            g_MessageEngine.SetRaceHorseSubject(champion, 0);
            g_MessageEngine.SetRaceHorseSubject(prizeHorse, 1);
            talk.Say(AdvisorSpeaker(), msg::kSeriesPrizeMissed);
        }
    }
    if (prize == 0) return 0;
    AddMonthlyOtherIncome(prize);
    AddMoney(prize);
    g_HomeScreen.RedrawMoneyBar();
    return 0;
}
