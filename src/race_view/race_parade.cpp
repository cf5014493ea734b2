// The parade and the winner's lap (race_parade.h).
#include "race_view/race_parade.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/display_context.h"
#include "framework/utility.h"
#include "database/jockeys.h"
#include "game/title_flow.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/commemorative_picture.h"
#include "race_view/loader_thread.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_overlays.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_sprites.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"

namespace {

// The parade asks with the other yes/no box.
constexpr int32_t kParadeAskStyle = 5;
constexpr int kParadeMusic = 14;
constexpr int32_t kParadeCamera = 160, kRunnersCamera = 1280, kLapCamera = 66;
constexpr uint32_t kPassMs = 48, kLapPassMs = 50, kTitleMs = 2000, kLapTailMs = 1500;
// kLeadPonies indexes kLeadPonyPlaces and must not exceed its five entries.
constexpr uint32_t kLeadPonies = 5, kPonyRecord = 18;
// The first pony starts at 140 and gains 5 on each full frame, so it passes this mark after 79 of
// them, at 535. With a full frame every 96 ms that is about 7.6 seconds.
constexpr int32_t kCameraMovesFrom = 533;
constexpr ColourWord kWhite = 0x7FFF, kDark = 0x0421, kDarken = 0x0842;
constexpr int32_t kTitleFont = 7, kJockeyFont = 8;
constexpr int32_t kNameWidth = 800, kNameHeight = 50, kJockeyHeight = 38;
constexpr uint32_t kFadeInFrames = 8;

RaceScene& Sc() { return g_RaceScene; }
RaceCommentary& Commentary() { return *g_RaceScene.Commentary; }
bool Mirrored() { return Sc().SceneFlags.Has(kMirrorCourse); }

// The right button was pressed during the frame's wait: waits for its release.
bool PressedDuringWait(uint32_t ms)
{
    if (!WaitFrame(ms)) return false;
    // Without this wait a button held down would count as a new press on each pass and skip one
    // runner after another.
    WaitButtonsReleased(g_MainWindowHandle);
    return true;
}

// Closes the update that the caller opened with BeginEndUpdate(0), so a pass that leaves its loop
// early must either come through here or close the update itself. Only full passes mark the whole
// screen as changed, because the others redraw nothing but the commentary.
void EndPass(Surface& surface, bool full)
{
    ComposeBottomPanel(surface, full ? 1 : 0);
    if (full) g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
}

// The current runner's name and jockey lines and where they stand.
struct RunnerLines {
    Surface name, jockey;
    int32_t nameX = 0, jockeyX = 0;

    // Centres both lines by counting bytes, at 24 pixels a byte for the name and 18 for the
    // jockey. A name line of 12 bytes is 288 wide and starts at 256; a jockey of 8 bytes is 144
    // wide and starts at 256 + 72 = 328, so both centre on 400.
    void Write(uint32_t i)
    {
        const RunnerFieldData& f = RunnerField::data;
        char line[64];
        FormatToBuffer(line, "%y %s", i + 1, f.Cards[i].HorseName);
        const char* rider = GetJockeyFullName(f.JockeyIds[i]);
        name.ClearRect(0, 0, name.width, name.height);
        jockey.ClearRect(0, 0, jockey.width, jockey.height);
        SelectFont(kTitleFont);
        name.PrintOutlined(1, 1, line, kWhite, kDark);
        SelectFont(kJockeyFont);
        jockey.PrintOutlined(1, 1, rider, kWhite, kDark);
        // The font selection outlasts this call, so the default is put back for whatever prints
        // next.
        RestoreDefaultFont();
        const int32_t nameBytes = int32_t(StrLen(line)), riderBytes = int32_t(StrLen(rider));
        nameX = (800 - 24 * nameBytes) / 2;
        jockeyX = nameX + (24 * nameBytes - 18 * riderBytes) / 2;
    }
    void Draw(Surface& surface)
    {
        // A name line of more than 33 bytes gets a negative start (34 bytes give -8), so both
        // positions are held at the left edge.
        name.PutScaled(std::max(nameX, 0), 48, name.width, name.height, 4, &surface);
        jockey.PutScaled(std::max(jockeyX, 0), 102, jockey.width, jockey.height, 4, &surface);
    }
};

// Runner i led on: its set by its gait, its speed by its class, its place behind the camera.
void BeginRunner(uint32_t i, bool& hoovesStarted, RunnerLines& lines)
{
    RaceScene& s = Sc();
    const RunnerFieldData& f = RunnerField::data;
    // The hooves start with the first runner only; the flag belongs to the caller, so the loop
    // runs on from runner to runner.
    if (!hoovesStarted) {
        PlayHooves(1, *s.Descriptor, s.RunnerCount(), 30);
        hoovesStarted = true;
    }
    lines.Write(i);
    RaceRunnerSprite& r = s.Runners[i];
    // The reset comes first, so that the sprite set, speed, place and lane given below are not
    // wiped by it.
    ResetRunnerSprite(r, i);
    const uint32_t gateClass = f.GateClasses[i];
    // The gait was drawn when the scene was prepared. State 2 trots; 0 and 1 both walk.
    if (s.GateStates[i] == 2) {
        SetSpriteSet(r, kSpritesParadeTrot);
        r.ParadeSpeed = gateClass < 3 ? 110 : 115;
    } else {
        SetSpriteSet(r, kSpritesParadeWalk);
        r.ParadeSpeed = gateClass < 2 ? 35 : 40;
    }
    // The place is reckoned from the camera, so the caller must set Camera before this call. At
    // 1280 the base is 6400 - 1130 = 5270; a walker at speed 40 adds 0 to 199, a trotter at 110
    // adds up to 330. The first runner starts at 0 and takes no random number.
    r.DisplayDistance = i == 0 ? 0 : std::min<int32_t>(RandomBelow(uint16_t(5 * r.ParadeSpeed)), 330) + 5 * s.Camera - 1130;
    r.Lane = 120;
    // The volume falls by 15 for each popularity rank and stops at 20: rank 0 gives 100, rank 3
    // gives 55, and rank 6 would give 10 but gets 20.
    SetChannelVolume(3, uint32_t(std::max(100 - 15 * int32_t(f.PopularityRanks[i]), 20)));
}

}  // namespace

void BeginParade()
{
    RaceScene& s = Sc();
    PrepareRaceGraphics();
    s.LoopCount = 0;
    s.SceneFlags.Set(kParadeSpritesReady);
    s.Camera = kParadeCamera;
}

void EndParade()
{
    RaceScene& s = Sc();
    s.LoopCount = 0;
    s.Camera = kGateCamera;
    // The lead ponies and the parading runners used these same records, so all of them are reset
    // before the race uses them.
    for (uint32_t i = 0; i < kMaxRunners; ++i) ResetRunnerSprite(s.Runners[i], i);
    // The scenery buffer goes back to the image cache: the title card waits for the loader's.
    s.SceneFlags.Clear(kSceneryLoaded);
    // The 0 keeps the sprite buffer, where ReleaseRaceScene passes 1 to let it go too.
    ReleaseRaceGraphics(0);
}

// The ponies and runners are drawn after this call and so stand in front of all four bands. The
// winner's lap draws its bands itself, because there the near band must cover the horse.
void DrawParadeLayers(Surface& surface)
{
    RaceScene& s = Sc();
    s.LeftBand.DrawBand(surface, s.Camera, 1);
    s.TopBand.DrawBand(surface, s.Camera, 1);
    s.FarBand.DrawBandIndexed(surface, s.Camera, 1);
    s.NearBand.DrawBandIndexed(surface, s.Camera, 1);
}

void RunRaceParade()
{
    RaceScene& s = Sc();
    const RaceDescriptor& d = *s.Descriptor;
    // Tested before anything is asked or changed, so other races pass through without a trace.
    if (RaceDescriptor::conditions.Mode != kRaceModeGame || !d.IsTopGrade() || d.IsNotCentral()) return;
    RefreshBackdrop();
    OpenAdvisorMessage(kAdvisorPerson);
    const int yes = g_MessageWindow.Ask(GetMessageText(msg::kParadeAsk), kParadeAskStyle, 1);
    CloseAdvisorMessage(0);
    HideBackdropWindow();
    if (!yes) return;

    BeginParade();
    StopAllSounds();
    g_AudioSystem.PlayBgm(kParadeMusic, 0, 0);
    PackedArchive archive;
    if (!OpenRaceGraphicsArchive(archive)) return;
    BuildRaceScenery(archive);
    // The scenery is there: the bottom panel's course map waits for this bit.
    s.SceneFlags.Set(kSceneryLoaded);
    // The parade phase lies above kPhaseStraight, so this call sets up layers and sounds but
    // leaves sprite sets, loop count and deadline to the two sequences below.
    SetRacePhase(kPhaseParade);
    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    ShowParadeOpening(surface, archive);
    // Only the opening reads from the archive, when it builds the walking sprites.
    archive.Close();
    ShowParadeRunners(surface);
    EndParade();
    FadeOutAllSounds(3);
}

void ShowParadeOpening(Surface& surface, PackedArchive& archive)
{
    RaceScene& s = Sc();
    RaceCommentary& c = Commentary();
    s.Camera = kParadeCamera;
    g_Screen.BeginEndUpdate(0);
    DrawParadeLayers(surface);
    surface.TintRect(0, 0, 800, 600, kDarken, 8);
    // The title picture borrows the work area of the sprite buffer. Without a buffer or a picture
    // the title is left out, and the darkened course stands alone for the same time.
    uint8_t* picture = g_RaceGraphics.Sprites ? g_RaceGraphics.Sprites + SpriteLayout::kWork : nullptr;
    if (picture && LoadRaceTitlePicture(RaceDescriptor::conditions.RaceIndex, picture)) {
        // The picture's colours follow its pixels in the buffer. The surface's own table is put
        // back at once, so that later drawing does not read colours from a borrowed area.
        const ColourWord* saved = surface.colourTable;
        surface.SetColourTable(reinterpret_cast<const ColourWord*>(picture + commemorative::kTitleW * commemorative::kTitleH));
        surface.BlitIndexed(72, 152, commemorative::kTitleW, commemorative::kTitleH, commemorative::kTitleW, picture);
        surface.SetColourTable(saved);
        SelectFont(kTitleFont);
        surface.PrintShadowed(280, 408, "本馬場入場", kWhite, kDark);
        RestoreDefaultFont();
    }
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
    // The deadline is set before the sprites are built, so that work counts towards the title's
    // two seconds: a build of 700 ms leaves 1300 ms to wait.
    SetFrameDeadline(kTitleMs);

    BuildWalkingSprites(archive, 1);
    for (uint32_t i = 0; i < kLeadPonies; ++i) {
        // The ponies borrow the records of the first five runners; BeginRunner and EndParade reset
        // them later.
        RaceRunnerSprite& pony = s.Runners[i];
        ResetRunnerSprite(pony, kPonyRecord);
        SetSpriteSet(pony, kSpritesParadeWalk);
        pony.DisplayDistance = kLeadPonyPlaces[i].distance;
        pony.Lane = kLeadPonyPlaces[i].lane;
    }

    WaitFrame(kTitleMs);
    PlayLooping(3, 127, 0);
    if (s.ParticleCount) PlayWeatherSound(s.ParticleCount, RaceDescriptor::conditions.Weather);
    SetFrameDeadline(kPassMs);

    uint32_t n = kFadeInFrames;
    bool cameraMoves = false;
    // Drawing, movement and commentary events happen on even passes only; odd passes just let the
    // commentary type. The opening event waits until the fade has ended, the closing event follows
    // once the window is idle again, and the loop ends when that too is done.
    for (s.LoopCount = 0;; ++s.LoopCount) {
        const bool full = (s.LoopCount & 1) == 0;
        g_Screen.BeginEndUpdate(0);
        if (full) {
            if (c.Window.IsIdle()) {
                if (c.IsDone(kParadeOpeningEnd)) {
                    // This break skips EndPass, so the update opened above is closed here.
                    g_Screen.BeginEndUpdate(1);
                    break;
                }
                if (c.IsDone(kParadeOpening)) c.OnRaceEvent(kParadeOpeningEnd);
                else if (n == 0) c.OnRaceEvent(kParadeOpening);
            }
            if (s.Runners[0].DisplayDistance > kCameraMovesFrom) cameraMoves = true;
            // One camera unit matches five units of display distance, so 4 here and 20 for the
            // ponies below keep them in place on the screen while the course moves past.
            if (cameraMoves) s.Camera += 4;
            DrawParadeLayers(surface);
            if (n > 0) {
                // Counting down before tinting gives levels 7 to 0 over eight full frames, while
                // the volume rises from 1 to 8.
                --n;
                surface.TintRect(0, 0, 800, 600, kDarken, int32_t(n));
                SetChannelVolume(3, std::min(kFadeInFrames - n, 10u));
            }
            for (uint32_t i = 0; i < kLeadPonies; ++i) {
                s.Runners[i].DisplayDistance += cameraMoves ? 20 : 5;
                DrawParadeRunner(surface, i, 0);
            }
            DrawParticles(surface, 1, 0);
        }
        EndPass(surface, full);
        // The wait comes first in the test, so the frame is timed on each pass. A press before the
        // opening has been spoken is used up without effect.
        if (PressedDuringWait(kPassMs) && c.IsDone(kParadeOpening)) {
            c.Window.Cut();
            break;
        }
    }
    // Both ways out of the loop end here at the same volume, even if a fade or a press came in
    // between.
    SetChannelVolume(3, 10);
}

void ShowParadeRunners(Surface& surface)
{
    RaceScene& s = Sc();
    RaceCommentary& c = Commentary();
    const uint32_t runners = MinUInt(s.RunnerCount(), kMaxRunners);
    if (runners == 0) return;
    SetFrameDeadline(kPassMs);
    s.Camera = kRunnersCamera;
    const int drift = Mirrored() ? 2 : 1;
    RunnerLines lines;
    lines.name.CreateOwnDib(kNameWidth, kNameHeight, 1);
    lines.jockey.CreateOwnDib(kNameWidth, kJockeyHeight, 1);
    bool hoovesStarted = false, closing = false;
    uint32_t i = 0;
    BeginRunner(i, hoovesStarted, lines);
    s.LoopCount = 0;
    for (;;) {
        const bool full = (s.LoopCount & 1) == 0;
        g_Screen.BeginEndUpdate(0);
        bool next = false, end = false;
        // Each runner goes through two events, its introduction and then its end, each sent only
        // when the window is idle. When both are done the next runner follows; after the last one
        // the closing text runs, and its end finishes the loop.
        if (c.Window.IsIdle()) {
            if (closing) end = true;
            else if (c.IsDone(kParadeRunnerEnd + i)) next = true;
            else c.OnRaceEvent(c.IsDone(kParadeRunner + i) ? kParadeRunnerEnd + i : kParadeRunner + i);
        }
        // The finishing pass draws nothing new but still goes through EndPass, which closes the
        // update.
        if (full && !end) {
            RaceRunnerSprite& r = s.Runners[i];
            const bool trot = s.GateStates[i] == 2;
            // The camera point is set 336 units ahead of where a normal step takes the runner: at
            // 5270 with speed 40 it is 5646 / 5 = 1129, and the runner moves to 5310.
            s.Camera = (r.DisplayDistance + r.ParadeSpeed + 336) / 5;
            DrawParadeLayers(surface);
            // During the closing text the last runner slows down, a trotter from 110 to 55 a frame
            // and a walker from 40 to 10.
            r.DisplayDistance += closing ? r.ParadeSpeed / (trot ? 2 : 4) : r.ParadeSpeed;
            DrawParadeRunner(surface, i, trot ? 1 : 0);
            DrawParticles(surface, 1, trot ? drift : 0);
            if (!closing) lines.Draw(surface);
        }
        EndPass(surface, full);
        if (end) break;
        if (PressedDuringWait(kPassMs)) {
            c.Window.Cut();
            if (closing || i + 1 >= runners) break;
            s.Camera = kRunnersCamera;
            // Starting from an even count makes the next pass a full one, so the new runner
            // appears at once.
            s.LoopCount = 0;
            BeginRunner(++i, hoovesStarted, lines);
        } else {
            ++s.LoopCount;
            if (next) {
                if (i + 1 < runners) {
                    // BeginRunner works out the start place from Camera, which has been following
                    // the previous runner until now.
                    s.Camera = kRunnersCamera;
                    BeginRunner(++i, hoovesStarted, lines);
                } else {
                    c.OnRaceEvent(kParadeClose);
                    closing = true;
                }
            }
        }
        RestartLoopingSounds();
    }
    lines.name.ReleaseOwnDib();
    lines.jockey.ReleaseOwnDib();
}

bool IsWinnersLapDue()
{
    const RaceScene& s = g_RaceScene;
    const RaceDescriptor& d = *s.Descriptor;
    if (RaceDescriptor::conditions.Mode != kRaceModeGame || !d.IsTopGrade() || !d.IsCentral()) return false;
    const uint32_t winner = g_RaceOutcome.OutcomeOrder[0];
    // The range test comes first, so an outcome without a valid runner never indexes the cards.
    return winner < s.RunnerCount() && RunnerField::data.Cards[winner].HasFlag(kIsPlayerRunner);
}

void ShowWinnersLap()
{
    RaceScene& s = Sc();
    if (!IsWinnersLapDue()) return;
    const uint32_t winner = g_RaceOutcome.OutcomeOrder[0];
    // Tried before the sounds are stopped or the scene is changed, so a failure leaves both as
    // they were.
    if (!BuildWinnersLapSprites(winner)) return;
    StopAllSounds();
    s.LoopCount = 0;
    s.Camera = kLapCamera;
    RaceRunnerSprite& r = s.Runners[winner];
    r.DisplayDistance = 0;
    r.Lane = 110;
    SetRacePhase(kPhaseWinnersLap);
    // SetRacePhase gives out sprite sets only up to the straight, so the winner's is set by hand.
    SetSpriteSet(r, kSpritesWinnersLap);

    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    RaceCommentary& c = Commentary();
    c.Window.Cut();
    c.OnRaceEvent(kWinnersLap);
    PlayHooves(1, *s.Descriptor, s.RunnerCount(), 30);
    PlayLooping(3, 127, 60);
    if (s.ParticleCount) PlayWeatherSound(s.ParticleCount, RaceDescriptor::conditions.Weather);
    SetFrameDeadline(kLapPassMs);

    const int drift = Mirrored() ? 2 : 1;
    bool t1Set = false, t2Set = false;
    // Two timers end the lap. When the commentary is done, t2 lets the view scroll for another
    // 1500 ms; once it stands still, t1 gives the winner 1500 ms more. Separate flags mark them as
    // set, because any tick count, even 0, is a valid time.
    uint32_t t1 = 0, t2 = 0;
    for (;;) {
        if (t1Set && !TickBefore(plat::GetTickCount(), t1)) break;
        const bool full = (s.LoopCount & 1) == 0;
        const int m = s.SceneFlags.Has(kViewMoving) ? 1 : 0;
        g_Screen.BeginEndUpdate(0);
        if (full) {
            s.LeftBand.DrawBand(surface, s.Camera, m);
            s.TopBand.DrawBand(surface, s.Camera, m);
            s.FarBand.DrawBandIndexed(surface, s.Camera, m);
            DrawWinnersLapRunner(surface, winner);
            s.NearBand.DrawBandIndexed(surface, s.Camera, m);
            DrawParticles(surface, 1, m ? drift : 0);
            r.DisplayDistance += m ? 110 : 55;
            // The camera keeps 330 units ahead of the winner. At distance 0 this gives 66, the
            // value of kLapCamera, so the first moving frame does not jump. Once the view stops
            // the camera stays put and the winner moves across it at half speed.
            if (m) s.Camera = (r.DisplayDistance + 330) / 5;
        }
        EndPass(surface, full);
        if (WaitFrame(kLapPassMs)) break;
        const uint32_t now = plat::GetTickCount();
        if (m) {
            if (!t2Set && c.IsDone(kWinnersLap) && c.Window.IsIdle()) t2 = now + kLapTailMs, t2Set = true;
            if (t2Set && !TickBefore(now, t2)) s.SceneFlags.Clear(kViewMoving);
        } else if (!t1Set) {
            t1 = now + kLapTailMs, t1Set = true;
        }
        ++s.LoopCount;
    }
    FadeOutAllSounds(3);
}
