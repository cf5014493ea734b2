// Standing in until the title card and the introduction pages are built (see race_title_card.h).
#include "database/race_calendar.h"
#include "database/stand_ins.h"
#include "database/enum_texts.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_title_card.h"
#include "race_view/race_views.h"
#include "ui/font_table.h"
#include "ui/panel_drawing.h"

namespace {

constexpr uint32_t kIntroMinimumMs = 6000;
constexpr ColourWord kWhite = 0x7FFF, kDark = 0x0421;
// Title fonts: 48 pixels (24 per byte) and 24 pixels (12 per byte) high; lines 32 and 36 high.
constexpr int32_t kBigFont = 7, kSmallFont = 9, kLineFont = 4, kCourseFont = 8;

// The course picture of the track.
uint32_t CoursePicture(uint32_t track, uint32_t courseFlags)
{
    if (track == 50) return 24;
    if (track <= 9) return 22;
    if (track <= 28) return 20;
    if (track <= 50) return 21;
    return 22 + ((courseFlags & kCourseAlternateScene) ? 1 : 0);
}

// The race's name, in the big font when it fits the width, else the small one.
const char* TitleFont(int32_t& font, int32_t& perByte)
{
    const char* name = g_RaceScene.Descriptor->GetName();
    const bool fits = int32_t(StrLen(name)) * 24 < 800;
    font = fits ? kBigFont : kSmallFont;
    perByte = fits ? 24 : 12;
    return name;
}

// "%s %s%dｍ %s": the track, the surface, the distance and the going.
void CourseLine(char* out, uint32_t size)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    FormatToBuffer(out, size, "%s %s%dｍ %s", GetTrackName(c.Track), GetSurfaceShortName(c.TrackSurface), c.Distance,
                   GetGoingName(c.Going));
}

int32_t Centred(const char* text, int32_t perByte) { return (800 - int32_t(StrLen(text)) * perByte) / 2; }

}  // namespace

void ShowRaceTitleCard()
{
    RaceScene& s = g_RaceScene;
    const RaceConditions& c = RaceDescriptor::conditions;
    RecordStandInCall("ShowRaceTitleCard", c.Track);
    g_Screen.BeginEndUpdate(0);
    g_PictureArchive6.DrawPicture(CoursePicture(c.Track, c.CourseFlags), 0, 0, 0, &s);
    PrepareRaceGraphics();
    int32_t font = 0, perByte = 0;
    const char* name = TitleFont(font, perByte);
    DrawTitleText(&s, Centred(name, perByte), 160, name, font);
    char line[96];
    CourseLine(line, sizeof line);
    DrawTitleText(&s, Centred(line, 16), 416, line, kLineFont);
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
    StartLoaderAndWaitForScenery();
}

void ShowRaceIntroPages(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    s.Camera = kIntroCamera;
    g_Screen.BeginEndUpdate(0);
    DrawGateView(surface, 3);
    int32_t font = 0, perByte = 0;
    const char* name = TitleFont(font, perByte);
    SelectFont(font);
    surface.PrintOutlined(Centred(name, perByte), 120, name, kWhite, kDark);
    char line[96];
    CourseLine(line, sizeof line);
    SelectFont(kCourseFont);
    surface.PrintOutlined(Centred(line, 18), 280, line, kWhite, kDark);
    RestoreDefaultFont();
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);

    const uint32_t t6 = plat::GetTickCount() + kIntroMinimumMs;
    bool clicked = false;
    for (;;) {
        EndOnLoaderFileError();
        const bool loaded = s.SceneFlags.Has(kTurnViewLoaded);
        if (loaded && (clicked || (!TickBefore(plat::GetTickCount(), t6) && !g_AudioSystem.IsSoundPlaying(0)))) break;
        // Once everything is loaded only the clock and the button are watched; before, the loader
        // is given the processor between the button's tests.
        if (loaded) plat::WakeAt(t6);
        else AwaitLoaderProgress();
        if (IsRightButtonDown()) clicked = true;
    }
    JoinLoaderThread();
    FadeOutChannel(0, 3);
}
