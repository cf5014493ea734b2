// The race day. On Saturday the races abroad and at the regional track come first, with the
// advisor's announcement and, for a kind the player travels to, the track's card and the
// trainer's question on the running style. Then every central race in the day's order (race 1
// of each meeting, then race 2, ...): a covered race of five runners or more opens the
// newspaper, whose pages carry over from race to race, until the player watches the race or
// lets it run unseen; after each race its news, the payout and the events after the race.
#include "race_week/race_newspaper.h"

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "events/race_day_events.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "game/title_flow.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_news.h"
#include "race/runner_field.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_coverage.h"
#include "race_week/race_day_page.h"
#include "race_week/odds_page.h"
#include "race_week/race_card_page.h"
#include "race_week/paddock_page.h"
#include "race_week/race_day_state.h"
#include "race_week/race_venue_picture.h"
#include "race_week/results_board.h"
#include "race_week/track_location_card.h"
#include "ui/list_box.h"
#include <string>
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

std::function<bool(RaceDayPage&, int32_t&)> g_RaceDayPageSeam;
std::function<void()> g_RaceFinishedSeam;

namespace {

constexpr uint32_t kOverseasRaces = 15, kLastRaceId = 2384, kMinNewspaperRunners = 5;
constexpr uint32_t kNoOwner = 238, kMaxHorseId = 10000;
constexpr int kMusicDay = 12, kMusicTopGradeDay = 13, kMusicStyleQuestion = 15;
constexpr uint32_t kMsgDayRunsOn = 15000, kMsgIntroduction = 15001, kMsgStyleIntro = 15077, kMsgStyleQuestion = 15078,
                   kMsgFirstStyleItem = 15079, kMsgStyleDone = 15084;

// A race set up with the newspaper's flag, its tickets cleared, its betting limit; false for a
// slot without a race this week.
bool PrepareRace(int covered)
{
    RaceDayState& s = g_RaceDayState;
    if (!SetupWeekRace(s.GetKind(), s.GetRaceNumber(), covered)) return false;
    ClearBetTickets();
    s.SetRaceCardMarked(0);
    s.ComputeBetLimit();
    s.SetBetNoticeShown(0);
    g_EventManager.RaceEventOwner = kNoOwner;
    return true;
}

// The race run, shown only when watched; the music of before plays again afterwards.
void RunDayRace(int watch)
{
    g_App.PumpMessage();
    g_GameRaceDescriptor.watched = uint8_t(watch ? 1 : 0);
    const int music = g_AudioSystem.GetCurrentBgm();
    if (watch) g_AudioSystem.StopBgm(0);
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    if (music >= 0) g_AudioSystem.ChangeBgm(music, 1, 0);
}

// The day picture with the date line, naming the track and showing its weather.
void DrawDayBackdrop(uint32_t track)
{
    ScreenUpdate update;
    ShowBackdropWindow();
    g_PictureArchive6.DrawPicture(GetDayPicture(track), 0, 0, 0, &g_BackdropWindow);
    DrawRaceDayDateLine(&g_BackdropWindow, track);
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
}

void FinishRace()
{
    RaceDayState& s = g_RaceDayState;
    if (g_RaceFinishedSeam) g_RaceFinishedSeam();
    {
        ScreenUpdate update;
        ShowResultsBoard();
        RedrawResultsBoard();
    }
    const int nextCovered = s.IsNextRaceCovered();
    if (nextCovered) CloseResultsBoard();
    ShowRaceNews();
    RunAfterRaceEvents();
    if (nextCovered || IsAutoAdvanceActive() || GetNewspaperMode() != 1 || g_MessageWindow.IsShown()) return;
    char text[512];
    FormatToBuffer(text, GetMessageText(kMsgDayRunsOn), GetRaceDayName(int32_t(s.DayIndex)));
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(text, 1, 0);
}

// Saturday's races abroad and at the regional track; true when a race of a kind the player went
// to watch was run.
bool RunOutsideRaces()
{
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    s.SetNoCoverageDay(1);
    if (!IsAutoAdvanceActive()) g_EventManager.TryRunEvent(4, 0);
    bool attendedRun = false;
    uint32_t lastTrack = kRaceDayNoTrack;
    for (uint32_t kind = 3; kind <= 5; ++kind) {
        const int attended = s.IsAttended(kind);
        s.SetKind(kind);
        for (uint32_t number = 0; number < (kind == 5 ? 1 : kOverseasRaces); ++number) {
            s.SetRaceNumber(number);
            if (GetOpenRaceId(kind, s.Period, s.Week, s.DayIndex, number) > kLastRaceId) continue;
            if (!PrepareRace(attended)) continue;
            int watch = 0;
            if (attended) {
                const uint32_t track = RaceDescriptor::conditions.Track;
                if (RunnerField::data.PlayerRunner < RunnerField::data.RunnerCount && track != lastTrack) {
                    ShowTrackLocationCard(track);
                    lastTrack = track;
                }
                watch = AskRunningStyle();
                attendedRun = true;
            }
            RunDayRace(watch);
            FinishRace();
        }
    }
    return attendedRun;
}

// The newspaper of one covered race: the page of the carried index shown, its loop run, until
// the player watches (255) or skips (1) the race.
int RunRacePages(RaceDayPage* const pages[kRaceDayPages], uint32_t& index, uint8_t& lastFront)
{
    CloseResultsBoard();
    bool first = true;
    int32_t result = -1;
    for (;;) {
        RaceDayPage* page = pages[index];
        if (!page->IsOnScreen()) {
            ScreenUpdate update;
            page->SetRequestedPage(uint8_t(index));
            page->SetLastFrontPage(lastFront);
            page->FirstShow = first;
            page->Show();
        }
        if (first) ShowRaceIntroduction();
        first = false;
        if (page->GetRequestedPage() <= 1) lastFront = page->GetRequestedPage();
        if (!g_RaceDayPageSeam || !g_RaceDayPageSeam(*page, result)) result = ModalLoop::Run(g_MainWindowHandle);
        page->Close();
        index = page->GetRequestedPage() % kRaceDayPages;
        if (result == kWatchResult || result == kSkipResult) break;
    }
    return result == kWatchResult;
}

void PlayDayMusic(int previousMusic, bool attendedRun)
{
    if (g_RaceDayState.IsNoCoverageDay()) {
        if (attendedRun && previousMusic >= 0) g_AudioSystem.ChangeBgm(previousMusic, 1, 0);
        return;
    }
    g_AudioSystem.ChangeBgm(HasPlayerHorseInG1ThisWeek() ? kMusicTopGradeDay : kMusicDay, 1, 0);
}

}  // namespace

void ShowRaceIntroduction()
{
    const RunnerFieldData& field = RunnerField::data;
    const uint32_t player = g_GameRunnerField.GetPlayerHorseId();
    // The runners in blinkers, told only when the player's horse is among them.
    uint32_t blinkered = 0;
    if (player < kMaxHorseId && field.PlayerRunner < field.RunnerCount)
        for (uint32_t i = 0; i < field.RunnerCount && i < kMaxRunners; ++i) blinkered += RunnerField::Card(i).IsGearOn() ? 1 : 0;
    g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(player, 0);
    g_MessageEngine.SetNumber(blinkered, 0);
    char number[16], text[512];
    FormatToBuffer(number, "%yＲ", RaceDescriptor::conditions.RaceNumber + 1);
    FormatToBuffer(text, GetMessageText(kMsgIntroduction), GetTrackName(RaceDescriptor::conditions.Track), number);
    StopPaddockSounds();
    OpenAdvisorMessage(kAdvisorPerson);
    g_MessageWindow.Say(text, 1, 1);
    g_EventManager.RunFirstEligibleEvent(3, 0);
    CloseAdvisorMessage(1);
}

int AskRunningStyle()
{
    RunnerFieldData& field = RunnerField::data;
    const uint32_t horse = g_GameRunnerField.GetPlayerHorseId();
    if (horse >= kMaxHorseId || field.PlayerRunner >= field.RunnerCount) return 0;
    const uint32_t runner = field.PlayerRunner;
    g_AudioSystem.ChangeBgm(kMusicStyleQuestion, 1, 0);
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        DrawRaceVenuePicture(&g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    }
    g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetJockeySubject(field.JockeyIds[runner], 0);
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    OpenAdvisorMessage(kAdvisorPerson);
    g_MessageWindow.Say(GetMessageText(kMsgStyleIntro), 1, 1);
    char text[512];
    FormatToBuffer(text, GetMessageText(kMsgStyleQuestion), GetRunningStyleName(int32_t(field.RunningStyles[runner] & 3)));
    g_MessageWindow.SayAs(TrainerToPersonId(trainer), text, 1, 0);
    std::string items[5];
    const char* rows[5];
    for (uint32_t k = 0; k < 5; ++k) {
        items[k] = GetMessageText(kMsgFirstStyleItem + k);
        rows[k] = items[k].c_str();
    }
    const int32_t choice = RunListPopup(-1, -1, 5, rows, nullptr, -1, 0, g_MainWindowHandle, 0, 10, 0);
    g_MessageWindow.Say(GetMessageText(kMsgStyleDone), 1, 1);
    CloseAdvisorMessage(0);
    if (choice >= 0 && choice <= 3) field.RunningStyles[runner] = uint8_t(choice);
    HideBackdropWindow();
    return 1;
}

void RunRaceNewspaper()
{
    RaceDayState& s = g_RaceDayState;
    CountAilingHorses();
    const int previousMusic = g_AudioSystem.GetCurrentBgm();
    const bool attendedRun = GetWeekPhase() == 1 && RunOutsideRaces();
    FirstRacePage page0;
    PaddockPage page1;
    RaceCardPage page2;
    OddsPage page3;
    RaceDayPage* const pages[kRaceDayPages] = {&page0, &page1, &page2, &page3};
    s.Reset(1);
    SelectRaceCoverage();
    PlayDayMusic(previousMusic, attendedRun);
    uint32_t index = 0;
    uint8_t lastFront = 0;
    const bool automatic = IsAutoAdvanceActive() != 0;
    if (!automatic) DrawDayBackdrop(s.GetDayTrack());
    do {
        const int covered = s.GetCoveredKind() <= 2 && s.IsCurrentRaceCovered();
        if (!PrepareRace(covered)) continue;
        int watch = 0;
        bool shown = false;
        if (covered && GetRaceEntryList(MakeRaceEntrySlot(s.GetKind(), s.DayIndex, s.GetRaceNumber()), nullptr, nullptr) >= kMinNewspaperRunners) {
            watch = RunRacePages(pages, index, lastFront);
            shown = true;
        }
        RunDayRace(watch);
        // What follows (the news, the payout, a win's congratulations) is about the race just
        // run: the backdrop names its course and shows its weather, also when the race was at
        // another meeting than the one the day follows.
        if (shown && !s.IsNoCoverageDay()) DrawDayBackdrop(s.GetRaceTrack());
        FinishRace();
    } while (s.AdvanceRace() != 2);
}
