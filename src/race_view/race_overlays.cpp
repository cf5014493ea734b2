// The bottom panel, the hover label and the photo finish (race_overlays.h).
#include "race_view/race_overlays.h"

#include "database/jockeys.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_commentary.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"
#include "ui/frames.h"

namespace {

// Draws what lies over a race view and runs the slow replay of a close finish. The bottom panel is
// painted whole on full passes, while the other passes only put back the area under its text. The
// saved background, the cached label and the mouse point live in g_RaceScene, shared by these
// functions. The replay draws view, label and panel in that order, and plays the last metres
// twice: once unseen to count steps, once on screen.
constexpr int32_t kSpeechX = 206, kSpeechY = 442, kSpeechW = 288, kSpeechH = 120;
constexpr int32_t kLabelHeight = 20;
constexpr ColourWord kWhite = 0x7FFF, kDark = 0x0421, kPlayerText = 0x6800, kPlayerOutline = 0x7EF7;
constexpr ColourWord kLabelBox = 0x2108, kGridCentre = 0x6AE6;
constexpr uint32_t kParadeDarkLevel = 12;
constexpr uint32_t kReplayFrameMs = 280, kCommentaryFrameMs = 33;
constexpr int32_t kReplayFrom = 100, kReplayStep = 10, kCameraAhead = 80;

// The keyframes back to the last but one, the clock 10 m short of the line in steps of 10.
void RewindToFinish(int32_t f)
{
    RaceScene& s = g_RaceScene;
    RaceEngine& e = s.Engine;
    // With five keyframes the index becomes 3; with fewer than two it is 0, since the subtraction
    // would leave the valid range.
    e.KeyframeIndex = e.KeyframeCount >= 2 ? e.KeyframeCount - 2 : 0;
    e.SelectKeyframe();
    s.ClockStep = kReplayStep;
    s.Clock = f - kReplayFrom;
}

// The grid of the still: 39 white lines 20 pixels apart, the middle one coloured over a white bar.
void DrawFinishGrid(Surface& surface)
{
    for (int32_t x = 780; x >= 20; x -= 20) {
        if (x == 400) {
            // The bar covers columns 399 to 401 and column 400 is then recoloured, leaving one
            // white pixel on either side of the centre line.
            surface.FillRect(399, 0, 3, 600, kWhite);
            surface.FillRect(400, 0, 1, 600, kGridCentre);
        } else {
            surface.FillRect(x, 0, 1, 600, kWhite);
        }
    }
}

}  // namespace

void ComposeBottomPanel(Surface& surface, int full)
{
    RaceScene& s = g_RaceScene;
    if (full) {
        if (s.Phase == kPhaseParade) surface.TintRect(kBottomPanelX, kBottomPanelY, kBottomPanelW, kBottomPanelH, 0, kParadeDarkLevel);
        else surface.ShadeRect(kBottomPanelX, kBottomPanelY, kBottomPanelW, kBottomPanelH);
        DrawTrackMarker(surface);
        if (s.Commentary) s.Commentary->Window.DrawSpeaker(surface);
        // The copy is taken after the marker and the speaker but before the commentary types, so
        // putting it back on the other passes wipes old text without repainting the panel.
        s.CommentaryBackground.CopyFromScreen(kSpeechX, kSpeechY, kSpeechW, kSpeechH);
    } else {
        s.CommentaryBackground.PutToScreen(kSpeechX, kSpeechY, kSpeechW, kSpeechH, 0);
    }
    if (s.Commentary) s.Commentary->Window.TickAndBlit(surface, full);
}

uint32_t RunnerAtPoint(Point point)
{
    const RaceScene& s = g_RaceScene;
    if (point.y > 599) return kNoRunner;
    const uint32_t n = MinUInt(s.RunnerCount(), kMaxRunners);
    // DrawOrder runs back to front, so the search starts at its end and the runner drawn last wins
    // where several overlap. With no runners the loop is skipped.
    for (uint32_t k = n; k-- > 0;) {
        const uint32_t runner = s.DrawOrder[k];
        if (runner < kMaxRunners && HitTest(s.Runners[runner], s.Phase, point)) return runner;
    }
    return kNoRunner;
}

uint32_t RunnerUnderMouse()
{
    RaceScene& s = g_RaceScene;
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    g_App.PumpMessage();
    // Without a display context MousePoint keeps its last value.
    if (dc) dc->GetMousePointLocal(s.MousePoint);
    return RunnerAtPoint(s.MousePoint);
}

Point PlaceHoverLabel(Point mouse, int32_t width)
{
    // The label is 20 pixels high, so its bottom is at mouse.y + 4. With the mouse at (700, 598)
    // and a width of 200, x falls from 716 to 600 and y becomes 580.
    Point p(mouse.x + 16, mouse.y - 16);
    if (p.x + width > 800) p.x = 800 - width;
    if (p.y < 0) p.y = 0;
    else if (mouse.y + 4 > 600) p.y = 580;
    return p;
}

void UpdateHoverLabel(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    const uint32_t h = RunnerUnderMouse();
    if (h >= kMaxRunners || h >= s.RunnerCount()) return;
    // HoverRunner is kept when the mouse leaves a runner, so coming back to the same one reuses
    // the drawn text.
    if (h != s.HoverRunner) {
        const RunnerFieldData& f = RunnerField::data;
        const RunnerCard& card = f.Cards[h];
        char text[128];
        FormatToBuffer(text, "%w枠%y番：%s：%s", f.Brackets[h] + 1u, h + 1, card.GetMarkedName(), GetJockeyFullName(f.JockeyIds[h]));
        s.HoverLabelWidth = uint16_t(8 * StrLen(text) + 4);
        Surface& label = s.HoverLabel;
        label.ClearRect(0, 0, label.width, label.height);
        const bool player = card.HasFlag(kIsPlayerRunner);
        label.PrintOutlined(2, 2, text, player ? kPlayerText : kWhite, player ? kPlayerOutline : kDark);
        s.HoverRunner = uint8_t(h);
    }
    const Point p = PlaceHoverLabel(s.MousePoint, s.HoverLabelWidth);
    surface.HalfTintRect(p.x, p.y, s.HoverLabelWidth, kLabelHeight, kLabelBox);
    s.HoverLabel.PutScaled(p.x, p.y, s.HoverLabel.width, s.HoverLabel.height, 4, &surface);
}

void ShowPhotoFinish(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    RaceCommentary& c = *s.Commentary;
    s.LoopCount = 0;
    c.Window.Cut();
    c.OnRaceEvent(kEventPhotoFinish);
    ComposeBottomPanel(surface, 0);
    // The commentary is played out before the replay starts. Full and text-only panel passes
    // alternate, beginning with a full one.
    for (uint32_t pass = 0; !c.Window.IsIdle(); ++pass) {
        g_Screen.BeginEndUpdate(0);
        c.OnRaceEvent(kEventPeriodic);
        ComposeBottomPanel(surface, (pass & 1) ? 0 : 1);
        g_Screen.AddDirtyRect(0, 0, 800, 600);
        g_Screen.BeginEndUpdate(1);
        WaitFrame(kCommentaryFrameMs);
    }

    s.SceneFlags.Set(kPhotoFinish);
    s.SceneFlags.Clear(kViewMoving);
    SetRacePhase(kPhaseStraight);
    const int32_t f = s.Engine.RaceLength;
    RewindToFinish(f);
    s.Camera = f + kCameraAhead;
    WaitButtonsReleased(g_MainWindowHandle);
    // Set after the phase change, which leaves a 33 ms deadline, and after the button wait, which
    // can take any time.
    SetFrameDeadline(kReplayFrameMs);

    // The silent pre-roll counts the steps to the line, so that the winner shows frame 1 there; a
    // leader that never gets there stops it after the steps the distance allows and a margin.
    uint32_t n = 0;
    for (int32_t step = 0; step < kPhotoFinishStepLimit; ++step) {
        AdvanceRunners();
        s.Clock += kReplayStep;
        if (s.LeaderDistance() >= f) break;
        g_App.PumpMessage();
        // A leader that keeps to the clock is short of the line on ten steps, so n is 10 and the
        // start frame is 6. Eleven replay steps then end on 17 mod 8, which is 1.
        ++n;
    }
    const uint32_t winner = MinUInt(g_RaceOutcome.OutcomeOrder[0], kMaxRunners - 1);
    // The replay steps the frame before drawing it: starting from -n, the n + 1st pass (the one at
    // the line) shows frame 1.
    s.Runners[winner].Frame = (0u - n) % 8u;

    // The pre-roll moved the clock and the runners, so the replay has to start again from the same
    // point.
    RewindToFinish(f);
    s.LoopCount = 0;
    bool reached = false;
    for (int32_t step = 0;; ++step) {
        g_Screen.BeginEndUpdate(0);
        AdvanceRunners();
        DrawStraightView(surface, 0);
        UpdateHoverLabel(surface);
        ComposeBottomPanel(surface, 1);
        g_Screen.AddDirtyRect(0, 0, 800, 600);
        g_Screen.BeginEndUpdate(1);
        reached = s.LeaderDistance() >= f;
        // At the line the loop ends without waiting, so the still follows at once. A right click
        // or the step limit leaves reached false, and the still is skipped.
        if (reached || WaitFrame(kReplayFrameMs) || step >= kPhotoFinishStepLimit) break;
        s.Clock += kReplayStep;
    }
    if (!reached) return;

    g_Screen.BeginEndUpdate(0);
    s.ClockStep = 2;
    // The still stands 2 dm past the clock of the last replay frame. The grid goes on before the
    // panel, which therefore shades it.
    s.Clock += 2;
    AdvanceRunners();
    DrawStraightView(surface, 2);
    DrawFinishGrid(surface);
    ComposeBottomPanel(surface, 1);
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
    PlayOnce(3, 138, GetCrowdBase(*s.Descriptor));
    WaitClickWithPromptCursor(g_MainWindowHandle);
}
