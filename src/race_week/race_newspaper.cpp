// The race day: Saturday's races abroad after the advisor's announcement, then every race of
// the day in its order, each set up, introduced with the talks of the race card when the day
// covers it, run, followed by its news and the events after it. The pages and the betting come
// with the race-week newspaper itself; until then the races covered are those of the day's
// selection (race_day_state_stand_in.cpp).
#include "race_week/race_newspaper.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "events/event_manager.h"
#include "events/race_day_events.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_entries.h"
#include "race_week/race_day_state.h"
#include "race/race_news.h"
#include "race/runner_field.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/screen_base.h"
#include "ui/person_ids.h"

namespace {

// Kinds 0..2 are the weekend's three central meetings of 11 races; 3 and 4 the races abroad
// (up to 15), 5 the regional race (one).
constexpr uint32_t kCentralRaces = 11, kOverseasRaces = 15;
constexpr int32_t kYesNoBox = 2;
constexpr uint32_t kNoOwner = 238;

// Standing in for the player's choice on the newspaper's pages: a covered race (the player's own
// or the week's featured one) with a field to run is offered with the question whether to watch
// it; a whole race is long, and the player who declines sees the week pass at once.
int AsksToWatch(uint32_t kind, uint32_t number)
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), day = GetWeekPhase() == 2 ? 1 : 0;
    const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
    const bool own = HasPlayerRaceEntry(code) != 0;
    char text[512];
    FormatToBuffer(text, GetMessageText(own ? msg::kWatchOwnRaceAsk : msg::kWatchFeaturedRaceAsk),
                   GetTrackName(GetMeetingTrack(kind, period, week, day, number)), GetRaceName(RaceCodeToIndex(code)));
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    const int watch = g_MessageWindow.Ask(text, kYesNoBox, 1);
    g_MessageWindow.Close();
    return watch;
}

// A race set up with the newspaper's flag, the day's owner of the race-day events cleared; a
// slot without a race this week is passed over.
bool PrepareRace(uint32_t kind, uint32_t number, int covered)
{
    if (!SetupWeekRace(kind, number, covered)) return false;
    g_EventManager.RaceEventOwner = kNoOwner;
    return true;
}

// The race runs watched or not, whatever the newspaper's flag was when it was set up.
void RunWithWatchFlag(int watch)
{
    uint16_t& flags = RaceDescriptor::conditions.CourseFlags;
    flags = uint16_t(watch ? flags | kCourseWatched : flags & ~kCourseWatched);
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
}

void FinishRace()
{
    ShowRaceNews();
    RunAfterRaceEvents();
}

// Saturday's races abroad and at the regional track: the advisor's announcement first; the
// kinds the player goes to watch are watched where the player's horse runs.
void RunOutsideRaces()
{
    g_RaceDayState.Reset(1);
    if (!IsAutoAdvanceActive()) g_EventManager.TryRunEvent(4, 0);
    for (uint32_t kind = kRaceKindAmerican; kind <= kRaceKindRegional; ++kind) {
        const int attended = g_RaceDayState.IsAttended(kind);
        for (uint32_t number = 0; number < (kind == kRaceKindRegional ? 1 : kOverseasRaces); ++number) {
            if (!PrepareRace(kind, number, attended)) continue;
            RunWithWatchFlag(attended && RunnerField::data.PlayerRunner < RunnerField::data.RunnerCount);
            FinishRace();
        }
    }
}

// One central race: a covered race with a field to run gets its introduction and the talks of
// the race card, and the player chooses whether to watch it.
void RunCentralRace(uint32_t kind, uint32_t number)
{
    const int covered = g_RaceDayState.IsCovered(kind, number);
    if (!PrepareRace(kind, number, covered)) return;
    int watch = 0;
    const uint32_t entries = GetRaceEntryList(GetRaceEntrySlot(g_GameRaceDescriptor.GetRaceCode(), 1), nullptr, nullptr);
    if (covered && entries >= kMinRunnersToRun && !IsAutoAdvanceActive()) {
        ShowRaceIntroduction();
        watch = AsksToWatch(kind, number);
    }
    RunWithWatchFlag(watch);
    FinishRace();
}

}  // namespace

void ShowRaceIntroduction()
{
    const RunnerFieldData& field = RunnerField::data;
    uint32_t playerRunners = 0;
    for (uint32_t i = 0; i < field.RunnerCount; ++i) playerRunners += RunnerField::Card(i).HasFlag(kIsPlayerRunner);
    g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(g_GameRunnerField.GetPlayerHorseId(), 0);
    g_MessageEngine.SetNumber(playerRunners, 0);
    char number[16], text[512];
    FormatToBuffer(number, "%yＲ", RaceDescriptor::conditions.RaceNumber + 1);
    FormatToBuffer(text, GetMessageText(msg::kRaceIntroduction), GetTrackName(RaceDescriptor::conditions.Track), number);
    OpenAdvisorMessage(kAdvisorPerson);
    g_MessageWindow.Say(text, 1, 1);
    g_EventManager.RunFirstEligibleEvent(3, 0);
    CloseAdvisorMessage(1);
}

void RunRaceNewspaper()
{
    CountAilingHorses();
    if (GetWeekPhase() == 1) RunOutsideRaces();
    g_RaceDayState.Reset(1);
    SelectRaceCoverage();
    const uint32_t lastKind = HasRacesOfKind(kRaceKindLocal, GetCurrentPeriod(), GetCurrentWeek()) ? kRaceKindLocal : kRaceKindKansai;
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= lastKind; ++kind) RunCentralRace(kind, number);
}
