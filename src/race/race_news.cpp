/*
 * Reports a finished race to the player and then applies its consequences to the player's horses.
 * PrepareRaceNews fills one context with the places of the player's runners, best first, and the
 * later steps rely on that order to stop early. Messages draw on shared engine state, so subjects
 * and numbers are set before each one is said. In the auto-advance these steps stay silent and
 * make no offers, yet plans, travel and costs still change. The betting payout comes last.
 */
#include "race/race_news.h"

#include "database/big_races.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "race/next_race.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race_week/bet_payout.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"

namespace {

constexpr uint32_t kSeriesFinal = 1379;  // the world series' last leg
constexpr uint32_t kInjuryTravelCost = 1000;

const RaceConditions& Conditions() { return RaceDescriptor::conditions; }

// The text is fetched here, so the subjects and numbers it uses must already be set.
void Say(MessageId id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); }

// The horse's trainer speaks next, in the window the advisor's news may have opened.
void TrainerSpeaks(uint32_t horse)
{
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    OpenAdvisorMessage(TrainerToPersonId(GetRaceHorseTrainer(horse)));
}

bool IsPlayerRunner(uint32_t runner) { return RunnerField::Card(runner).HasFlag(kIsPlayerRunner); }

}  // namespace

void ShowRaceNews()
{
    RaceNewsContext context(g_GameRaceDescriptor, g_GameRunnerField, g_RaceOutcome);
    // A race with too few runners ends here and gets no payout either.
    if (!PrepareRaceNews(context)) return;
    ShowRaceResultNews(context);
    ShowSeriesStandings(context);
    RunPlayerFollowUps(context);
    ShowBetPayout(OpenAdvisorMessage);
    // Closing waits for the payout, which is handed OpenAdvisorMessage and so can use the window
    // too.
    if (GetAdvisorMessageState() != 2) CloseAdvisorMessage(1);
}

int PrepareRaceNews(RaceNewsContext& c)
{
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    c.playerCount = 0;
    c.firstRunner = c.firstPlace = kNoRunner;
    if (n < kMinRunnersToRun) return 0;
    // The answer is still 1 without a player's horse: a national record, a home-bred winner and
    // the payout do not depend on playerCount.
    if (!c.field.HasPlayerHorse()) return 1;
    for (uint32_t place = 0; place < n; ++place) {
        if (!IsPlayerRunner(c.RunnerAt(place))) continue;
        // Places are walked from the winner down, so the first match is the player's best finisher
        // and playerPlaces ascends. Player's runners in third and sixth give firstPlace 2 and
        // places 2 and 5.
        if (c.playerCount == 0) c.firstRunner = c.RunnerAt(place), c.firstPlace = place;
        c.playerPlaces[c.playerCount++] = uint8_t(place);
    }
    return 1;
}

void ShowRaceResultNews(const RaceNewsContext& c)
{
    if (IsAutoAdvanceActive() || IsRaceShown()) return;
    const uint32_t winner = c.HorseAt(0);
    const uint8_t records = c.outcome.RecordFlags;
    // Points slot 0 back at the winner and the race. The placing news can leave the player's own
    // horse there, so the later messages call this again first.
    auto subjects = [&] {
        g_MessageEngine.SetRaceHorseSubject(winner, 0);
        g_MessageEngine.SetRaceSubject(Conditions().RaceIndex, 0);
    };
    subjects();
    if (c.playerCount > 0) {
        OpenAdvisorMessage(kAdvisorPerson);
        if (c.firstPlace == 0) {
            Say(msg::kNewsPlayerWon);
        } else {
            g_MessageEngine.SetRaceHorseSubject(c.HorseAt(c.firstPlace), 0);
            g_MessageEngine.SetNumber(c.firstPlace + 1, 0);
            Say(c.playerCount == 1 ? msg::kNewsPlayerPlaced : msg::kNewsPlayersPlaced);
        }
        // A course record is told only when the player had a runner, and gives way to a national
        // record, which is told below in either case.
        if ((records & kCourseRecordFlag) && !(records & kNationalRecordFlag)) {
            subjects();
            g_MessageEngine.SetNumber(c.playerCount, 0);
            Say(msg::kNewsCourseRecord);
        }
    }
    if (records & kNationalRecordFlag) {
        OpenAdvisorMessage(kAdvisorPerson);
        subjects();
        g_MessageEngine.SetNumber(c.playerCount, 0);
        Say(msg::kNewsNationalRecord);
    }
    if (GetRaceHorseBreeder(winner) == kPlayerFarm) {
        OpenAdvisorMessage(kAdvisorPerson);
        subjects();
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kNewsHomeBredWinner), GetRaceHorseSireName(winner), GetRaceHorseDamName(winner));
        g_MessageWindow.Say(text, 1, 1);
    }
}

void ShowSeriesStandings(const RaceNewsContext& c)
{
    const uint16_t code = c.descriptor.GetRaceCode();
    // firstPlace is the player's best place, so when it lies outside the scoring places none of
    // the player's other runners can have scored.
    if (GetWorldSeriesLegIndex(code) >= kWorldSeriesLegs || IsAutoAdvanceActive() || c.playerCount == 0 ||
        c.firstPlace >= kWorldSeriesPlaces)
        return;
    // The standings of the legs run before today, with this race's points.
    uint16_t horses[kWorldSeriesMaxHorses];
    uint32_t points[kWorldSeriesMaxHorses];
    // The order matters: earlier points are collected, today's are added while n may grow, and
    // only then does the sort put the leader in entry 0, where the messages read it.
    uint32_t n = CollectWorldSeriesPoints(horses, points);
    const uint32_t scored = MinUInt(RunnerField::data.RunnerCount, kWorldSeriesPlaces);
    for (uint32_t place = 0; place < scored; ++place) AddWorldSeriesPoints(horses, points, &n, c.HorseAt(place), place);
    SortWorldSeriesStandings(horses, points, n);

    for (uint32_t k = 0; k < c.playerCount && c.playerPlaces[k] < scored; ++k) {
        const uint32_t place = c.playerPlaces[k], horse = c.HorseAt(place);
        uint32_t mine = 0;
        // The sort may have moved the horse's row, so it is searched for; without a row the horse
        // is told with 0 points.
        for (uint32_t e = 0; e < n; ++e)
            if (horses[e] == horse) mine = points[e];
        const bool leads = n > 0 && horses[0] == horse;
        TrainerSpeaks(horse);
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        g_MessageEngine.SetRaceHorseSubject(n > 0 ? horses[0] : kRaceHorseNone, 1);
        g_MessageEngine.SetRaceSubject(Conditions().RaceIndex, 0);
        g_MessageEngine.SetNumber(mine, 0);
        g_MessageEngine.SetNumber(n > 0 ? points[0] : 0, 1);
        g_MessageEngine.SetNumber(place + 1, 2);
        if (Conditions().RaceIndex == kSeriesFinal)
            Say(leads ? msg::kSeriesFinalLeader : msg::kSeriesFinalStanding);
        else
            Say(leads ? msg::kSeriesLeader : msg::kSeriesStanding);
    }
}

void RunPlayerFollowUps(const RaceNewsContext& c)
{
    if (c.playerCount == 0) return;
    const RaceDescriptor& d = c.descriptor;
    const uint16_t code = d.GetRaceCode();
    const uint32_t race = Conditions().RaceIndex;
    const bool quiet = IsAutoAdvanceActive() != 0;

    // A winner, or a graded race's second, may have outgrown races of its plan.
    for (uint32_t k = 0; k < c.playerCount; ++k) {
        const uint32_t place = c.playerPlaces[k];
        // Stopping is enough because places ascend. In a graded race with places 0, 1 and 4 the
        // first two horses are handled and 4 ends the loop; in an ungraded one 1 already ends it.
        if (place != 0 && !(place == 1 && d.IsGraded())) break;
        const uint32_t horse = c.HorseAt(place);
        DropOutgrownPlannedRaces(horse, ManagedHorseSlot(horse));
    }

    if (!quiet && (!d.IsCentral() || GetRaceTrialTarget(race) != 0))
        for (uint32_t k = 0; k < c.playerCount; ++k) {
            const uint32_t place = c.playerPlaces[k];
            if (d.IsCentral())
                OfferTrialTargetRace(place, c.HorseAt(place));
            else
                OfferTripleCrownLeg(c, place);
        }

    for (uint32_t k = 0; k < c.playerCount; ++k) {
        const uint32_t place = c.playerPlaces[k], horse = c.HorseAt(place);
        // Only an ailment on the horse now but not on its runner card counts as new; a runner
        // whose card already shows one is passed over.
        if (!IsRaceHorseAiling(horse) || RunnerField::Card(c.RunnerAt(place)).IsAiling()) continue;
        if (!quiet) {
            TrainerSpeaks(horse);
            g_MessageEngine.SetRaceHorseSubject(horse, 0);
            g_MessageEngine.SetNumber(place + 1, 0);
            Say(msg::kNewsInjured);
        }
        // This stands outside the quiet test, so the return and its cost apply in the auto-advance
        // too, once for each injured horse.
        if (d.IsOverseas()) {
            // Home at once, without the weeks of the journey.
            SetRaceHorsePlace(horse, 0);
            SetRaceHorseTravelDirection(horse, 0);
            SetRaceHorseTravelWeeks(horse, 0);
            AddMonthlyTravelCost(kInjuryTravelCost);
        }
    }

    for (uint32_t k = 0; k < c.playerCount; ++k) {
        const uint32_t place = c.playerPlaces[k], horse = c.HorseAt(place);
        // Only a horse whose next race is still the one just run needs a new choice; one already
        // moved to another race keeps it. The next race is read again below, so the notice
        // reflects the choice made here.
        if (IsSameRace(uint16_t(GetRaceHorseNextRace(horse)), code)) ChooseRaceAfterRun(race, horse, place);
        // Nobody could click the notice away in the auto-advance: it is said only without it.
        if (d.IsOverseas() && !quiet && GetRaceHorseNextRace(horse) == kRaceCodeNone) {
            TrainerSpeaks(horse);
            g_MessageEngine.SetRaceHorseSubject(horse, 0);
            Say(msg::kNoRaceAfterAbroad);
        }
    }
}
