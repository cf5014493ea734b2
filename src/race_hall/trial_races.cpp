/*
 * Plays the trial races from the choice of a horse until the run ends or is suspended.
 * RunTrialRaces loads the record, then for each level sets up the race, shows the page before it,
 * runs it and hands over to RunTrialAfterRace, which finds place and prize, speaks, asks what to
 * do next and saves. TrialRun is the live state and TrialProgress its saved side. A table of
 * one-time messages is searched after each race, and its marks go into the hint flags of that
 * record, to be written by the save that follows.
 */
#include "race_hall/trial_races.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "game/title_flow.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_setup.h"
#include "race_hall/trial_titles.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

// The position of a text is the number RunListPopup gives for it, which RunTrialAfterRace tests: 0
// goes on, 2 ends, anything else asks about suspending.
const char* const kTrialMenuTexts[kTrialMenuItems] = {"続行", "中断", "終了"};
const char* const kTrialHelpTopicTexts[kTrialHelpTopics] = {"トライアルレースについて", "代走馬について１",
                                                            "代走馬について２", "記録について"};

namespace {

constexpr int32_t kTrialBackdropPicture = 110;
constexpr uint32_t kTrialStoryTextBytes = 512;

// Without the hall's screen (a test driving one part) the run and the record live here.
// Kept: the hall's screen lives only inside RunRaceHall; the record's tests would have to play the hall.
TrialRun s_spareRun;
TrialProgress s_spareProgress;

TrialRun& TrialRunOfHall()
{
    RaceHallScreen* s = GetRaceHallScreen();
    return s ? s->trial : s_spareRun;
}

TrialProgress& TrialProgressOfHall()
{
    RaceHallScreen* s = GetRaceHallScreen();
    return s ? s->trialProgress : s_spareProgress;
}

PersonId TrialSpeakerId() { return SpecialPersonToPersonId(TrialRunOfHall().speaker); }

const char* TrialText(uint32_t message) { return GetMessageText(message); }

void SayFormatted(uint32_t message, const char* name)
{
    char text[kTrialStoryTextBytes];
    if (name) FormatToBuffer(text, TrialText(message), name);
    else StrCopyN(text, TrialText(message), kTrialStoryTextBytes - 1);
    ShowAdvisorMessage(text, TrialSpeakerId());
}

int AskTrial(uint32_t message)
{
    return AskMessage(TrialSpeakerId(), TrialText(message), 5, g_MainWindowHandle);
}

// The record written. When it cannot be (the folder full or not writable) the player is asked
// whether to try again, so that nothing is lost in silence: at every save of the run, whose
// progress is at stake; at a save of the one-time hints' flags only when nothing has been said
// of it in this visit. The file keeps what it held; 1 once written.
int WriteTrialProgress(bool ofRun)
{
    TrialRun& run = TrialRunOfHall();
    // A "yes" that fails again is asked again: the player who chose to try once more hears how it went.
    bool askedHere = false;
    // Say a hint save fails and the player answers yes: askedHere is now true, so a second failure
    // asks again. After a no, unwritableTold stays set and the next hint save gives up without a
    // word.
    while (!TrialProgressOfHall().Save()) {
        if (!ofRun && run.unwritableTold && !askedHere) return 0;
        run.unwritableTold = true;
        askedHere = true;
        if (!AskTrial(msg::kTrialProgressWriteFailedAsk)) return 0;
    }
    run.unwritableTold = false;
    return 1;
}

// The result panel over the backdrop: the level, the runner's place, the prize and the total.
class TrialResultPanel : public Window {
public:
    // Draw reads these fields, so they are filled in before Open. The name is a borrowed pointer
    // and must live until Close; level and place count from 0 and are drawn one higher.
    const char* runnerName = "";
    int32_t level = 0, place = 0, prize = 0, total = 0, title = kTrialNoTitle;
    bool newBest = false, firstTitle = false;

    void Open()
    {
        Create(g_MainWindowHandle, 61443, 0x8000, 240, 206, 320, 188, 0xFFFF);
        Show();
    }
    void Draw() override
    {
        ScreenUpdate update;
        g_ImageCache.DrawImage(1834, 0, 0, 4, this, 0);
        char line[64];
        FormatToBuffer(line, "トライアルレース  レベル%y", level + 1);
        DrawOutlinedShadowText(this, 56, 26, line, 0x7FFF, 0);
        SetTextColour(4, 0x0421, 0);
        PrintAt(this, 64, 64, "%-18s　%y着", runnerName, place + 1);
        if (place < 3) g_ImageCache.DrawImage(357, 264, 62, 4, this, 0);
        PrintAt(this, 200, 90, "%5d", prize);
        PrintAt(this, 200, 114, "%5d", total);
        if (newBest) g_ImageCache.DrawImage(358, 264, 111, 4, this, 0);
        if (IsTrialTitle(title)) {
            PrintAt(this, 112, 137, "%s", GetTrialTitleText(title));
            if (firstTitle) g_ImageCache.DrawImage(359, 264, 135, 4, this, 0);
        }
    }
};

// The one-time story messages, tried in order; a row that speaks ends the search.
enum StoryName : uint8_t { kNoName, kPhoenixName, kBossName };
// Bits that combine. They name flags that may be set: ApplyStoryMarks sets flag 5 only if the
// phoenix ran and flag 1 only if it was beaten.
enum StoryMark : uint8_t { kMarkOwn = 1, kMarkPhoenix5 = 2, kMarkBeat1 = 4 };
// Holds the record by reference, so a flag marked by one row is already seen by the tests that
// follow.
struct StoryContext {
    const TrialStoryState& s;
    const TrialProgress& p;
    bool cleared() const { return s.place <= 2 && s.level == 49; }
    bool phoenix() const { return s.boss == int32_t(kTrialPhoenix); }
    bool beatPhoenix() const { return phoenix() && s.place == 0; }
    bool boss() const { return s.boss >= 0 && s.boss < int32_t(kTrialBosses); }
};
using StoryTest = bool (*)(const StoryContext&);
// A row is taken in three steps: its flag must be unset and gate must hold; then the always marks
// are made, even if the row stays silent; then speaks decides.
struct StoryRow {
    uint8_t flag;
    StoryTest gate;      // besides the flag not yet set
    uint8_t always;      // marks made whenever the gate holds
    StoryTest speaks;
    uint16_t message;
    StoryName name;
    uint8_t onSpeaking;  // marks made when it speaks
};
bool StoryAlways(const StoryContext&) { return true; }
// The order decides which message wins. Say level index 49 is passed three times with substitutes
// used, no phoenix met and none of these flags set: row 0 is barred by the substitutes, so row 2
// speaks first, row 3 the next time and row 4 the third. Row 2 marks the phoenix before its own
// test, so one met in this very race silences it. Row 7 waits for flag 6, the sparrow message.
const StoryRow kStoryRows[] = {
    {0, [](const StoryContext& c) { return c.s.substituteCount == 0 && c.cleared(); }, 0, StoryAlways, msg::kTrialClearedOwn,
     kNoName, kMarkOwn | kMarkPhoenix5 | kMarkBeat1},
    {1, StoryAlways, kMarkPhoenix5, [](const StoryContext& c) { return c.beatPhoenix(); }, msg::kTrialPhoenixBeaten,
     kPhoenixName, kMarkOwn},
    {2, StoryAlways, kMarkPhoenix5, [](const StoryContext& c) { return c.cleared() && !c.p.IsHintShown(5); },
     msg::kTrialClearedNoPhoenix, kNoName, kMarkOwn},
    {3, StoryAlways, kMarkPhoenix5 | kMarkBeat1, [](const StoryContext& c) { return c.cleared() && !c.p.IsHintShown(1); },
     msg::kTrialPhoenixWaits, kPhoenixName, kMarkOwn},
    {4, [](const StoryContext& c) { return c.cleared() && c.s.substituteCount > 0; }, 0, StoryAlways,
     msg::kTrialClearedWithSubstitutes, kNoName, kMarkOwn | kMarkPhoenix5 | kMarkBeat1},
    {5, [](const StoryContext& c) { return c.phoenix(); }, kMarkOwn, [](const StoryContext& c) { return c.s.bossPlace == 0; },
     msg::kTrialPhoenixWon, kPhoenixName, 0},
    {6, [](const StoryContext& c) { return c.boss() && c.s.boss % 3 == 0 && c.s.bossPlace == 0; }, 0, StoryAlways,
     msg::kTrialSparrowWon, kBossName, kMarkOwn},
    {7, [](const StoryContext& c) { return c.boss() && c.s.boss % 3 == 1 && c.p.IsHintShown(6); }, 0, StoryAlways,
     msg::kTrialPenguinMet, kBossName, kMarkOwn},
    {8, [](const StoryContext& c) { return c.s.abroad != 0; }, 0, StoryAlways, msg::kTrialAbroad, kNoName, kMarkOwn},
    {9, [](const StoryContext& c) { return c.s.runnerMode == 2 && c.s.place > 2; }, 0, StoryAlways,
     msg::kTrialSubstituteLost, kNoName, kMarkOwn},
};
constexpr const char* kPhoenixText = "オーランフェニクス";

void ApplyStoryMarks(TrialProgress& p, const StoryContext& c, uint8_t marks, uint32_t flag)
{
    if (marks & kMarkOwn) p.SetHintShown(flag);
    if ((marks & kMarkPhoenix5) && c.phoenix()) p.SetHintShown(5);
    if ((marks & kMarkBeat1) && c.beatPhoenix()) p.SetHintShown(1);
}

}  // namespace

// ---- The run ------------------------------------------------------------------------------------

void ResetTrialLevel(TrialRun& run)
{
    run.level = 0;
    run.prizeTotal = 0;
    run.quit = 0;
}

// Drops everything of an earlier visit, unwritableTold included. It has to come before loading, or
// it would wipe what ToRun fills in.
void InitTrialRun()
{
    TrialRun& run = TrialRunOfHall();
    run = TrialRun{};
    run.level = 0;
    run.courseClass = 0;
    run.ClearHeldTitles();
    run.ResetTitles();
    run.BuildStockList();
    if (RaceHallScreen* s = GetRaceHallScreen()) {
        s->trialReturnMarks = 0;
        s->trialRunnerRow = kTrialNoRunnerRow;
    }
    ResetTrialLevel(run);
}

TrialProgressLoad LoadTrialProgress()
{
    const TrialProgressLoad result = TrialProgressOfHall().Load();
    TrialProgressOfHall().ToRun(TrialRunOfHall());
    return result;
}

// The record in memory is updated before the write, so it holds the run even when the player gives
// up on a failed one, and a later save can still store it.
void SaveTrialProgress(int continuing)
{
    TrialProgress& p = TrialProgressOfHall();
    p.SetInProgress(continuing != 0);
    p.FromRun(TrialRunOfHall(), continuing == 0);
    WriteTrialProgress(true);
}

// Place and level count from 0. Second place at level index 4 gives (3 - 1) * 5 * 10 = 100, or 50
// when the runner mode is 2; a place beyond third gives 0.
int32_t TrialPrize(int32_t place, int32_t level, int32_t runnerMode)
{
    if (place < 0 || place > 2) return 0;
    return (3 - place) * (level + 1) * (runnerMode == 2 ? 5 : 10);
}

namespace {

void ShowTrialPreRacePage(RaceHallScreen& screen)
{
    screen.ShowPage(5);
    ShowPreRaceHint();
    ModalLoop::Run(g_MainWindowHandle);
    screen.ClosePage();
}

}  // namespace

void RunTrialRaces()
{
    RaceHallScreen* screen = GetRaceHallScreen();
    if (!screen) return;
    TrialRun& run = screen->trial;
    InitTrialRun();
    run.speaker = uint16_t(GetSelectedSpecialPerson());
    const TrialProgressLoad loaded = LoadTrialProgress();
    // Built a second time, since loading has replaced the stock that InitTrialRun built it from.
    run.BuildStockList();
    // The loop clears and refills the hall's list; this copy gives the hall its entrants back,
    // also when the player leaves at the choice of a horse.
    const HallEntrantList kept = g_HallEntrants;
    run.quit = 0;
    // What could not be read is said: the player's records and runs are not dropped in silence.
    const MessageId loadNotice = loaded == TrialProgressLoad::kDamaged     ? msg::kTrialProgressUnreadable
                                 : loaded == TrialProgressLoad::kNotKept    ? msg::kTrialProgressNotKept
                                 : loaded == TrialProgressLoad::kRunDropped ? msg::kTrialSuspendedRunLost
                                                                            : 0;
    // Loading has copied the speaker stored in the record over the one selected now, so the
    // selected one is set again before the notice is spoken.
    run.speaker = uint16_t(GetSelectedSpecialPerson());
    if (loadNotice) ShowMessage(TrialSpeakerId(), TrialText(loadNotice), g_MainWindowHandle);
    // A fresh record that could not be written is asked about at once: nothing of this visit
    // would be kept.
    if (loaded == TrialProgressLoad::kUnwritten) WriteTrialProgress(false);
    do {
        ClearHallEntrantList(g_HallEntrants);
        run.speaker = uint16_t(GetSelectedSpecialPerson());
        if (screen->trialProgress.IsInProgress()) {
            g_HallEntrants.count = 1;
        } else {
            // ToRun sets the level one above the stored index, so a fresh record gives 1; without
            // this a new run would start at the second level.
            ResetTrialLevel(run);
            screen->ShowPage(4);
            ShowTrialIntroHelp();
            const int32_t result = ModalLoop::Run(g_MainWindowHandle);
            screen->ClosePage();
            if (result == -1 || g_HallEntrants.count == 0) break;
            run.horse = g_HallEntrants.records[0];
        }
        for (;;) {
            g_HallEntrants.records[0] = run.horse;
            ClearHallEntrantList(g_HallEntrants);
            AddHallEntrantCopy(g_HallEntrants, g_HallEntrants.records[0]);
            // The race is set up before its page is shown, and the field is prepared once that
            // page is closed, just before the start.
            SetupTrialRace(run, g_HallEntrants);
            ShowTrialPreRacePage(*screen);
            PrepareTrialField(run, g_HallEntrants);
            StartHallRace(0);
            // 0 stands for ended, lost and suspended alike; setting quit leaves the outer loop as
            // well.
            if (!RunTrialAfterRace(g_HallEntrants.records[0])) {
                run.quit = 1;
                break;
            }
            // The save in RunTrialAfterRace has already stored the index just passed, say 7, so
            // the run in memory moves to 8 only now; a resume reaches the same 8 through ToRun.
            if (++run.level >= int32_t(kTrialLevels)) break;
        }
    } while (run.quit == 0);
    g_HallEntrants = kept;
}

int RunTrialAfterRace(HallEntrantRecord& entrant)
{
    TrialRun& run = TrialRunOfHall();
    TrialProgress& progress = TrialProgressOfHall();
    const int32_t place = int32_t(g_RaceOutcome.OutcomePlaces[ClampRunnerIndex(entrant.assignedGate)]);
    const bool lastLevel = run.level >= int32_t(kTrialLevels) - 1;
    int32_t title = kTrialNoTitle;
    // Drawn only for a win in runner mode 1, and this early because the panel has to show it; the
    // award itself waits until the panel is closed.
    if (place == 0 && run.runnerMode == 1 && !lastLevel) title = PickAwardTitle();
    // Without a boss bossPlace keeps its old value, so whoever reads it has to test run.boss
    // first, as the story rows do.
    if (run.boss < int32_t(kTrialBossNone))
        run.bossPlace = int32_t(g_RaceOutcome.OutcomePlaces[ClampRunnerIndex(uint32_t(run.bossSlot))]);
    // Set before the story message and the save, which both read it from the run.
    run.place = place;
    ShowBackdropWindow();
    g_PictureArchive6.DrawPicture(kTrialBackdropPicture, 0, 0, 0, &g_BackdropWindow);
    RefreshBackdrop();

    ShowTrialStoryHint();

    TrialResultPanel panel;
    // The last level has no panel, no prize and no menu; after its story message the run is closed
    // in the else branch below, whatever the place.
    if (!lastLevel) {
        const int32_t prize = TrialPrize(place, run.level, run.runnerMode);
        run.prizeTotal += prize;
        panel.runnerName = entrant.card.HorseName;
        panel.level = run.level;
        panel.place = place;
        panel.prize = prize;
        panel.total = run.prizeTotal;
        // The hall gets the run only when it ends, so once the total has passed the best one, each
        // further prize is marked again.
        panel.newBest = prize != 0 && progress.IsNewBestPrize(uint32_t(run.prizeTotal));
        panel.title = run.runnerMode == 1 && place == 0 ? title : kTrialNoTitle;
        // Asked before the save, which sets the earned bit of a held title; after it no title
        // would look new.
        panel.firstTitle = IsTrialTitle(title) && !progress.IsTitleEarned(uint32_t(title));
        panel.Open();
        g_MessageEngine.SetNumber(uint32_t(place + 1), 0);
        g_MessageEngine.SetNumber(uint32_t(run.level + 1), 1);
        char text[kTrialStoryTextBytes];
        FormatToBuffer(text, TrialText(msg::kTrialRaceResult), entrant.card.HorseName);
        ShowKamiTitleHint(title);
        OpenAdvisorMessage(TrialSpeakerId());
        g_MessageWindow.Say(text, 1, 1);
        panel.Close();
    }

    int result = 0;
    if (place <= 2 && !lastLevel) {
        if (IsTrialTitle(title)) AwardTrialTitle(title);
        g_MessageWindow.Say(TrialText(msg::kTrialLevelPassed), 1, 1);
        CloseAdvisorMessage(0);
        // A no to either question brings the menu back. Suspending and ending both return 0; they
        // differ in the record, which keeps the run in progress or closes it.
        for (bool chosen = false; !chosen;) {
            const int32_t item = RunListPopup(-1, -1, int32_t(kTrialMenuItems), kTrialMenuTexts, nullptr, 1, 0,
                                              g_MainWindowHandle, 0, int32_t(kTrialMenuItems), 0);
            if (item == 0) {
                SaveTrialProgress(1);
                result = 1;
                chosen = true;
            } else if (item == 2) {
                if (AskTrial(msg::kTrialEndAsk)) {
                    SaveTrialProgress(0);
                    chosen = true;
                }
            } else if (AskTrial(msg::kTrialSuspendAsk)) {
                SaveTrialProgress(1);
                run.quit = 1;
                chosen = true;
            }
        }
    } else {
        SaveTrialProgress(0);
    }
    if (!lastLevel) CloseAdvisorMessage(0);
    HideBackdropWindow();
    return result;
}

// ---- The one-time messages ----------------------------------------------------------------------

uint32_t PickTrialStoryHint(TrialProgress& progress, const TrialStoryState& s, const char** name)
{
    const StoryContext c{s, progress};
    // Marks may be made although 0 is returned. They are only in memory until the save at the end
    // of RunTrialAfterRace.
    for (const StoryRow& row : kStoryRows) {
        if (progress.IsHintShown(row.flag) || !row.gate(c)) continue;
        ApplyStoryMarks(progress, c, row.always, row.flag);
        if (!row.speaks(c)) continue;
        ApplyStoryMarks(progress, c, row.onSpeaking, row.flag);
        if (name) *name = row.name == kPhoenixName ? kPhoenixText : row.name == kBossName ? GetTrialBossName(uint32_t(s.boss)) : nullptr;
        return row.message;
    }
    return 0;
}

void ShowTrialStoryHint()
{
    const TrialRun& run = TrialRunOfHall();
    const uint32_t track = RaceDescriptor::conditions.Track;
    const TrialStoryState s{run.level, run.place, run.boss, run.bossPlace, run.substituteCount, run.runnerMode,
                            CountryToArea(GetTrackCountry(track)) != 0};
    const char* name = nullptr;
    const uint32_t message = PickTrialStoryHint(TrialProgressOfHall(), s, &name);
    if (message) SayFormatted(message, name);
}

// For titles 14 to 27, those outside the group HasAllOniTitles checks. The flag is not written
// here; the save after the same race takes it along.
void ShowKamiTitleHint(int32_t title)
{
    TrialProgress& p = TrialProgressOfHall();
    if (!IsTrialTitle(title) || title <= 13 || p.IsHintShown(10)) return;
    ShowMessage(TrialSpeakerId(), TrialText(msg::kTrialKamiTitle), g_MainWindowHandle);
    p.SetHintShown(10);
}

// Flag 11 is set only by a no to the offer or a yes to leaving the topics; closing the list alone
// just asks, and a no there opens it again.
void ShowTrialIntroHelp()
{
    TrialProgress& p = TrialProgressOfHall();
    if (p.IsHintShown(11)) return;
    if (!AskTrial(msg::kTrialIntroAsk)) {
        p.SetHintShown(11);
        WriteTrialProgress(false);
        return;
    }
    for (;;) {
        const int32_t topic = RunListPopup(-1, -1, int32_t(kTrialHelpTopics), kTrialHelpTopicTexts, nullptr, 1, 0,
                                           g_MainWindowHandle, 0, int32_t(kTrialHelpTopics), 0);
        if (topic >= 0 && topic < int32_t(kTrialHelpTopics)) {
            // The topics' messages must follow kTrialHelpLadder in the order of
            // kTrialHelpTopicTexts: topic 2 shows that number plus 2.
            ShowMessage(TrialSpeakerId(), TrialText(msg::kTrialHelpLadder + uint32_t(topic)), g_MainWindowHandle);
            continue;
        }
        if (AskTrial(msg::kTrialHelpEndAsk)) {
            p.SetHintShown(11);
            WriteTrialProgress(false);
            return;
        }
    }
}

void ShowPreRaceHint()
{
    TrialProgress& p = TrialProgressOfHall();
    if (p.IsHintShown(12)) return;
    ShowMessage(TrialSpeakerId(), TrialText(msg::kTrialPreRaceHint), g_MainWindowHandle);
    p.SetHintShown(12);
    // Writes the whole record, but the run in it is as the last save left it; the level about to
    // be raced is not in it yet, so only the flag is new.
    WriteTrialProgress(false);
}
