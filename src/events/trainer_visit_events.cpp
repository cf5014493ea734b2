// The trainer visit's events: the trainer talks about one thing, the first that applies of a
// first greeting, last week's winner, a debut or a race this week, a jockey of the stable, one of
// the player's horses, the stable's star, the year's standing, or small talk. Nothing of it is
// ever done for good.
#include "database/calendar.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/trainer_visit_events.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kRoom = 36 + 1;
constexpr uint32_t kMainHorses = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kG1Winners = 1u << 16;
constexpr uint32_t kNoHorse = 10001;

uint32_t Trainer() { return g_EventManager.VisitedTrainer; }
bool Free() { return g_EventManager.TrainerVisitEventRan == 0; }

// The player's horses the visited trainer trains, in id order.
uint32_t PlayerHorsesOfTrainer(uint16_t* horses) { return ListManagedHorsesOfTrainer(kMainHorses, Trainer(), horses); }

uint32_t Starts(uint32_t horse) { return GetRaceHorseFinishCounts(horse); }

bool RunsRegularRaceThisWeek(uint32_t horse)
{
    return RunsThisWeek(horse) && !IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(horse)));
}

// The horse's next race as a race subject, none unless it is a regular race.
uint32_t NextRaceOf(uint32_t horse)
{
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    return IsRaceCodeRegular(code) && IsRaceCodeValid(code) ? RaceCodeToIndex(code) : 0xFFFF;
}

int32_t Talk(MessageId first, MessageId second)
{
    {
        EventTalk talk;
        const PersonId trainer = TrainerToPersonId(Trainer());
        talk.Say(trainer, first);
        talk.Say(trainer, second);
    }
    g_EventManager.TrainerVisitEventRan = 1;
    return 0;
}

uint16_t g_WinnerTalkHorse = 0, g_DebutHorse = 0, g_RaceWeekHorse = 0;
uint32_t g_IntroducedJockey = 400, g_IntroducedJockeyKind = 0;
uint32_t g_Star = kNoHorse;

}  // namespace

uint32_t TrainerStarScore(uint32_t horse) { return GetRaceHorseTotalEarnings(horse); }

uint32_t FindTrainerStar(uint32_t trainer)
{
    static uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorsesOfTrainer(kMainHorses | kG1Winners, trainer, nullptr, horses);
    uint32_t best = kNoHorse, bestScore = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (best == kNoHorse || TrainerStarScore(horses[i]) > bestScore) best = horses[i], bestScore = TrainerStarScore(horses[i]);
    return best;
}

uint32_t TrainerYearStandingOf(uint32_t trainer)
{
    uint16_t trainers[kTrainerNone + 1];
    const uint32_t n = QueryTrainers(1u << 31 | 1u << 29 | 1u << 28, nullptr, trainers);
    uint32_t wins[kTrainerNone + 1];
    for (uint32_t i = 0; i < n; ++i) wins[i] = GetTrainerFinishCount(trainers[i], 0);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(wins, trainers, nullptr, n, 0, CompareUnsigned);
    for (uint32_t i = 0; i < n; ++i)
        if (trainers[i] == trainer) return i + 1;
    return 0;
}

// Slot 0: the first visit after the trainer took on a horse of the player's.
int32_t TrainerFirstFriendshipCondition() { return Free() && GetTrainerFriendship(Trainer()) == 1; }
int32_t TrainerFirstFriendshipBody()
{
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    Talk(msg::kTrainerGreeting, msg::kTrainerGreetingMore);
    SetTrainerFriendship(Trainer(), 5);
    return 0;
}

// Slot 1: the player's horse that won last week (of several, the lowest race code).
int32_t TrainerLastWeekWinCondition()
{
    if (!Free()) return 0;
    uint16_t horses[kRoom];
    const uint32_t n = PlayerHorsesOfTrainer(horses);
    uint32_t codes[kRoom];
    uint16_t won[kRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (WonLastWeek(horses[i])) codes[count] = GetRaceHorseLastRace(horses[i]), won[count++] = horses[i];
    if (count == 0) return 0;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, won, nullptr, count, 1, CompareUnsigned);
    g_WinnerTalkHorse = won[0];
    return 1;
}
int32_t TrainerLastWeekWinBody()
{
    const uint32_t h = g_WinnerTalkHorse;
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    g_MessageEngine.SetRaceSubject(LastRaceOf(h), 0);
    g_MessageEngine.SetRaceSubject(NextRaceOf(h), 1);
    return Talk(msg::kTrainerWinner, msg::kTrainerWinner2);
}

// Slot 2: a debut this week (the fastest of them).
int32_t TrainerDebutTalkCondition()
{
    if (!Free()) return 0;
    uint16_t horses[kRoom];
    const uint32_t n = PlayerHorsesOfTrainer(horses);
    uint32_t best = kNoHorse, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (RunsRegularRaceThisWeek(horses[i]) && Starts(horses[i]) == 0 && (best == kNoHorse || GetRaceHorseSpeed(horses[i]) > bestSpeed))
            best = horses[i], bestSpeed = GetRaceHorseSpeed(horses[i]);
    if (best == kNoHorse) return 0;
    g_DebutHorse = uint16_t(best);
    return 1;
}
int32_t TrainerDebutTalkBody()
{
    g_MessageEngine.SetRaceHorseSubject(g_DebutHorse, 0);
    g_MessageEngine.SetRaceSubject(NextRaceOf(g_DebutHorse), 0);
    return Talk(msg::kTrainerDebut, msg::kTrainerDebut2);
}

// Slot 3: a race this week: the first race in code order, its fastest runner of the player's.
int32_t TrainerRaceThisWeekCondition()
{
    if (!Free()) return 0;
    uint16_t horses[kRoom];
    const uint32_t n = PlayerHorsesOfTrainer(horses);
    uint32_t codes[kRoom];
    uint16_t runners[kRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (RunsRegularRaceThisWeek(horses[i]) && Starts(horses[i]) > 0)
            codes[count] = GetRaceHorseNextRace(horses[i]), runners[count++] = horses[i];
    if (count == 0) return 0;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, runners, nullptr, count, 1, CompareUnsigned);
    uint32_t chosen = runners[0];
    for (uint32_t i = 1; i < count && IsSameRace(uint16_t(codes[i]), uint16_t(codes[i - 1])); ++i)
        if (GetRaceHorseSpeed(runners[i]) > GetRaceHorseSpeed(chosen)) chosen = runners[i];
    g_RaceWeekHorse = uint16_t(chosen);
    return 1;
}
int32_t TrainerRaceThisWeekBody()
{
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    g_MessageEngine.SetRaceHorseSubject(g_RaceWeekHorse, 0);
    g_MessageEngine.SetRaceSubject(NextRaceOf(g_RaceWeekHorse), 0);
    return Talk(msg::kTrainerRaceWeek, msg::kTrainerRaceWeek2);
}

// Slot 4: a jockey of the stable the player has not met.
int32_t TrainerJockeyIntroductionCondition()
{
    if (!Free() || GetTrainerFriendship(Trainer()) < 10) return 0;
    const uint32_t jockeys[3] = {GetTrainerStableJockey(Trainer()), GetTrainerSubJockey(Trainer(), 0), GetTrainerSubJockey(Trainer(), 1)};
    for (uint32_t k = 0; k < 3; ++k)
        if (jockeys[k] < 400 && GetJockeyFriendship(jockeys[k]) == 0) {
            g_IntroducedJockey = jockeys[k];
            g_IntroducedJockeyKind = k == 0 ? 0 : 1;
            return 1;
        }
    return 0;
}
int32_t TrainerJockeyIntroductionBody()
{
    const uint32_t j = g_IntroducedJockey;
    g_MessageEngine.SetJockeySubject(j, 0);
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    g_MessageEngine.SetNumber(g_IntroducedJockeyKind, 0);
    {
        EventTalk talk;
        const PersonId trainer = TrainerToPersonId(Trainer());
        talk.Say(trainer, msg::kTrainerJockeyIntro);
        talk.Say(JockeyToPersonId(j), msg::kTrainerJockeyGreeting);
        talk.Say(trainer, msg::kTrainerJockeyEnd);
    }
    SetJockeyFriendship(j, 5);
    g_EventManager.TrainerVisitEventRan = 1;
    return 0;
}

// Slot 5: one of the player's horses with the trainer, drawn.
int32_t TrainerHorseTalkCondition()
{
    uint16_t horses[kRoom];
    return Free() && PlayerHorsesOfTrainer(horses) > 0;
}
int32_t TrainerHorseTalkBody()
{
    uint16_t horses[kRoom];
    const uint32_t n = PlayerHorsesOfTrainer(horses);
    if (n == 0) return 0;
    const uint32_t h = horses[(uint32_t(RandomNext()) & 0xFFFF) % n];
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    g_MessageEngine.SetRaceSubject(NextRaceOf(h), 0);
    return Talk(msg::kTrainerHorse, msg::kTrainerHorse2);
}

// Slot 6: the stable's star, the G1 winner that has earned the most.
int32_t TrainerStableStarCondition()
{
    if (!Free()) return 0;
    g_Star = FindTrainerStar(Trainer());
    return g_Star != kNoHorse;
}
int32_t TrainerStableStarBody()
{
    g_MessageEngine.SetRaceHorseSubject(g_Star, 0);
    g_MessageEngine.SetRaceSubject(NextRaceOf(g_Star), 0);
    return Talk(msg::kTrainerStar, msg::kTrainerStar2);
}

// Slot 7: November and December, the trainer's place among the Kanto and Kansai trainers; a
// trainer outside that list has no place to tell.
int32_t TrainerYearStandingCondition()
{
    return Free() && GetCurrentMonth() >= 10 && TrainerYearStandingOf(Trainer()) > 0;
}
int32_t TrainerYearStandingBody()
{
    g_MessageEngine.SetNumber(TrainerYearStandingOf(Trainer()), 0);
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    return Talk(msg::kTrainerStanding, msg::kTrainerStanding2);
}

// Slot 8: small talk.
int32_t TrainerSmallTalkCondition() { return Free(); }
int32_t TrainerSmallTalkBody()
{
    g_MessageEngine.SetTrainerSubject(Trainer(), 0);
    return Talk(msg::kTrainerSmallTalk, msg::kTrainerSmallTalk2);
}
