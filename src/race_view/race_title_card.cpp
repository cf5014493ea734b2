// The title card and the introduction pages (race_title_card.h).
#include "race_view/race_title_card.h"

#include <algorithm>
#include <vector>

#include "database/big_races.h"
#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "framework/audio_system.h"
#include "framework/file.h"
#include "framework/movie_player.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/commemorative_picture.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"
#include "race_week/bracket_colours.h"
#include "ui/font_table.h"

namespace {

constexpr uint32_t kPageTwoMs = 3000, kPagesMinimumMs = 6000;
constexpr uint32_t kWeatherPassMs = 33;
constexpr ColourWord kTitleWhite = 0x7FFF, kTitleDark = 0x0421, kTitlePlayerText = 0x6800, kPlayerShadow = 0x7EF7;
constexpr int32_t kDefaultFont = 18, kLineFont = 4, kBigTitleFont = 7, kSmallTitleFont = 9, kCourseFont = 8,
                  kRecordFont = 9;
constexpr uint32_t kBigRaces = 43;
const Rect kFilmRect(160, 72, 480, 360);
constexpr int32_t kTitlePictureX = 72, kTitlePictureY = 152;
// Races whose long name is written small on the pages rather than shortened.
constexpr uint32_t kSmallTitleRaces[2] = {117, 373};

int32_t Bytes(const char* text) { return int32_t(StrLen(text)); }
int32_t Centred(const char* text, int32_t perByte) { return (800 - Bytes(text) * perByte) / 2; }

// A film that is not there plays nothing (and asks nothing): beside the program or on the CD.
bool FilmExists(int n)
{
    const char* name = GetMovieFileName(n);
    if (!name) return false;
    char path[64];
    FormatToBuffer(path, sizeof path, "CD\\%s", name);
    return FileExists(name) || FileExists(path);
}

// The big race's index 0..42 of a top game race, 43 for any other.
uint32_t BigRaceIndex(const RaceDescriptor& d)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode != kRaceModeGame || !d.IsTopGrade()) return kBigRaces;
    return std::min(GetBigRaceIndex(c.RaceIndex), kBigRaces);
}

void SelectTitleFont(int32_t font)
{
    if (font == kDefaultFont) RestoreDefaultFont();
    else SelectFont(font);
}

// "%s %s%dｍ %s": the track or the grade, the surface, the distance and the going.
void CourseLine(char* out, uint32_t size, const char* first)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    FormatToBuffer(out, size, "%s %s%dｍ %s", first, GetSurfaceShortName(c.TrackSurface), c.Distance, GetGoingName(c.Going));
}

// The title picture of the race into the sprite buffer's work area; false when it has none.
const uint8_t* TitlePicture()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode != kRaceModeGame || !g_RaceGraphics.Sprites) return nullptr;
    uint8_t* buffer = g_RaceGraphics.Sprites + SpriteLayout::kWork;
    return LoadRaceTitlePicture(c.RaceIndex, buffer) ? buffer : nullptr;
}

void DrawTitlePicture(Surface& surface, const uint8_t* picture)
{
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(reinterpret_cast<const ColourWord*>(picture + commemorative::kTitleW * commemorative::kTitleH));
    surface.BlitIndexed(kTitlePictureX, kTitlePictureY, commemorative::kTitleW, commemorative::kTitleH, commemorative::kTitleW, picture);
    surface.SetColourTable(saved);
}

// The record lines of a race with bracket bets; false without.
bool RecordLines(char (&national)[96], char (&course)[96])
{
    const RaceDescriptor& d = *g_RaceScene.Descriptor;
    if (!d.HasBracketBets()) return false;
    const char* formats[2] = {" 日本Ｒ  %d.%02d.%d %s", "コースＲ %d.%02d.%d %s"};
    char* out[2] = {national, course};
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t t = d.GetRecordTime(RecordKind(k));
        FormatToBuffer(out[k], 96, formats[k], t / 600 % 60, t / 10 % 60, t % 10, d.GetRecordHolderName(RecordKind(k)));
    }
    return true;
}

void RunnerLine(char (&out)[128], uint32_t i)
{
    const RunnerFieldData& f = RunnerField::data;
    const RunnerCard& card = f.Cards[ClampRunnerIndex(i)];
    FormatToBuffer(out, sizeof out, "%y %-18s %s%w %2d %s", i + 1, g_RaceScene.Field->GetRunnerName(i), GetSexName(card.Sex), card.Age,
                   f.CarriedWeights[ClampRunnerIndex(i)], GetJockeyFullName(f.JockeyIds[ClampRunnerIndex(i)]));
}

void DrawPageTitle(Surface& surface, int32_t y)
{
    const IntroTitle t = IntroPageTitle();
    SelectFont(t.font);
    surface.PrintOutlined(Centred(t.text, t.perByte), y, t.text, kTitleWhite, kTitleDark);
}

// Page 1's text: the race, its course line and the records.
void DrawPageOneText(Surface& surface)
{
    DrawPageTitle(surface, IntroPageTitle().y);
    const RaceConditions& c = RaceDescriptor::conditions;
    char line[96];
    CourseLine(line, sizeof line, GetTrackName(c.Track));
    SelectFont(kCourseFont);
    surface.PrintOutlined(Centred(line, 18), 280, line, kTitleWhite, kTitleDark);
    char national[96], course[96];
    if (RecordLines(national, course)) {
        SelectFont(kRecordFont);
        const int32_t x = (800 - 12 * std::max(Bytes(national), Bytes(course))) / 2;
        surface.PrintOutlined(x, 320, national, kTitleWhite, kTitleDark);
        surface.PrintOutlined(x, 344, course, kTitleWhite, kTitleDark);
    }
    RestoreDefaultFont();
}

// Page 2's text: the race and the runner list with the brackets' colours.
void DrawPageTwoText(Surface& surface)
{
    DrawPageTitle(surface, 113);
    RestoreDefaultFont();
    const uint32_t n = g_RaceScene.RunnerCount();
    char lines[kMaxRunners][128];
    int32_t w = 0;
    for (uint32_t i = 0; i < n && i < kMaxRunners; ++i) {
        RunnerLine(lines[i], i);
        w = std::max(w, Bytes(lines[i]));
    }
    for (uint32_t i = 0; i < n && i < kMaxRunners; ++i) {
        const RunnerListPlace p = RunnerListPosition(i, n, w);
        surface.FillRect(p.x - 1, p.y - 1, 18, 18, GetBracketColour(RunnerField::data.Brackets[i]));
        const bool player = RunnerField::data.Cards[i].HasFlag(kIsPlayerRunner);
        surface.PrintShadowed(p.x, p.y, lines[i], player ? kTitlePlayerText : kTitleWhite, player ? kPlayerShadow : kTitleDark);
    }
}

void DrawPageText(Surface& surface, int page)
{
    if (page == 1) DrawPageOneText(surface);
    else DrawPageTwoText(surface);
}

// A page's text as the pixels it writes over the start area. The text only ever overwrites
// pixels (outline, shadow, letters, the brackets' squares), whatever lies beneath, so while the
// rain redraws the start area every frame, the same writes put back the same page as drawing
// the text again would, for a small part of the cost.
struct PageInk {
    int page = 0;
    struct Run {
        int32_t x, y;
        uint32_t first, count;  // into colours
    };
    std::vector<Run> runs;
    std::vector<ColourWord> colours;
    // The surface's text state as the drawing left it.
    Point textPen;
    int32_t textMode = 4;
    uint8_t pendingLead = 0;
    ColourWord foreground = 0, background = 0;
};

bool HasRows16(const Surface& surface)
{
    return (surface.layout == SurfaceTopDown16 || surface.layout == SurfaceWindow16 || surface.layout == SurfaceScreen16 ||
            surface.layout == SurfaceOwnDib16) &&
           surface.width > 0 && surface.height > 0;
}

uint16_t* Row16(const Surface& surface, int32_t y) { return reinterpret_cast<uint16_t*>(surface.PixelAddress(0, y)); }

// Draws the page's text and keeps what it wrote: drawn once more over a background that differs
// from the first at every pixel, a pixel the text writes comes out the same both times, any other
// differs. The first drawing is what stays on the surface.
void DrawAndKeepPageText(Surface& surface, int page, PageInk& ink)
{
    const int32_t w = surface.width, h = surface.height;
    const size_t row = size_t(w);
    std::vector<uint16_t> beneath(row * size_t(h)), drawn(row * size_t(h));
    for (int32_t y = 0; y < h; ++y) std::copy_n(Row16(surface, y), row, beneath.data() + size_t(y) * row);
    DrawPageText(surface, page);
    ink.textPen = surface.textPen, ink.textMode = surface.textMode, ink.pendingLead = surface.pendingLead;
    ink.foreground = surface.foreground, ink.background = surface.background;
    for (int32_t y = 0; y < h; ++y) {
        uint16_t* line = Row16(surface, y);
        std::copy_n(line, row, drawn.data() + size_t(y) * row);
        for (int32_t x = 0; x < w; ++x) line[x] = uint16_t(~beneath[size_t(y) * row + size_t(x)]);
    }
    DrawPageText(surface, page);
    ink.runs.clear();
    ink.colours.clear();
    for (int32_t y = 0; y < h; ++y) {
        uint16_t* line = Row16(surface, y);
        const uint16_t* first = drawn.data() + size_t(y) * row;
        for (int32_t x = 0; x < w;) {
            if (line[x] != first[x]) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < w && line[x] == first[x]) ++x;
            ink.runs.push_back({start, y, uint32_t(ink.colours.size()), uint32_t(x - start)});
            ink.colours.insert(ink.colours.end(), first + start, first + x);
        }
        std::copy_n(first, row, line);
    }
    surface.textPen = ink.textPen, surface.textMode = ink.textMode, surface.pendingLead = ink.pendingLead;
    surface.foreground = ink.foreground, surface.background = ink.background;
    ink.page = page;
}

void PutPageInk(Surface& surface, const PageInk& ink)
{
    for (const PageInk::Run& r : ink.runs) std::copy_n(ink.colours.data() + r.first, r.count, Row16(surface, r.y) + r.x);
    surface.textPen = ink.textPen, surface.textMode = ink.textMode, surface.pendingLead = ink.pendingLead;
    surface.foreground = ink.foreground, surface.background = ink.background;
}

// The start area and the page's text over it. Under falling rain, when the page is drawn frame
// after frame, the text's writes are kept from its first drawing and put back after that.
void DrawPage(Surface& surface, int page, bool again, PageInk& ink)
{
    g_Screen.BeginEndUpdate(0);
    DrawGateView(surface, 3);
    if (!again || !HasRows16(surface)) DrawPageText(surface, page);
    else if (ink.page == page && ink.page != 0) PutPageInk(surface, ink);
    else DrawAndKeepPageText(surface, page, ink);
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
}

}  // namespace

uint32_t CoursePicture(uint32_t track, uint32_t courseFlags)
{
    if (track == 50) return 24;
    if (track <= 9) return 22;
    if (track <= 28) return 20;
    if (track <= 50) return 21;
    return 22 + ((courseFlags & kCourseAlternateScene) ? 1 : 0);
}

int ChooseRaceFanfare(uint32_t track, uint32_t raceIndex, bool t, bool graded, bool special)
{
    switch (track) {
        case 12: return 1;
        case 29: return 11;
        case 48: return 10;
        case 49: return 0;
        case 50: return 4;
        case 53: return t ? 17 : 18;
        default: break;
    }
    if (raceIndex == 52) return 9;
    if (track <= 9) {
        const bool s = track == 0 || track == 1 || track == 3 || track == 8;
        if (t) return s ? 13 : 15;
        if (graded) return s ? 14 : 16;
        return special ? 19 : 12;
    }
    if (track <= 28) return t ? 20 : 21;
    if (track >= 43 && track <= 47) return t ? 7 : 8;
    if (track <= 50) return t ? 5 : 6;
    if (track <= 66) return t ? 2 : 3;
    return -1;
}

void PlayRaceFanfare()
{
    const RaceDescriptor& d = *g_RaceScene.Descriptor;
    const RaceConditions& c = RaceDescriptor::conditions;
    const bool t = c.Mode != kRaceModeGame || d.IsTopGrade();
    const int fanfare = ChooseRaceFanfare(c.Track, c.RaceIndex, t, d.IsGraded(), d.IsSpecialClass());
    if (fanfare >= 0) PlayOnce(0, fanfare, 100);
}

TitleFit FitTitleFont(const char* text)
{
    static constexpr int32_t kFonts[5][2] = {{12, 40}, {11, 32}, {7, 24}, {8, 18}, {9, 12}};
    const int32_t n = Bytes(text);
    for (uint32_t i = 0; i < 5; ++i) {
        const int32_t width = kFonts[i][1];
        if (n < 800 / width) return {(800 - n * width) / 2 + 1, kFonts[i][0], width, i};
    }
    return {((800 - n * 8) / 2) | 1, kDefaultFont, 8, 5};
}

const char* TitleCardName(TitleFit& fit)
{
    const char* name = g_RaceScene.Descriptor->GetName();
    fit = FitTitleFont(name);
    if (fit.index > 2) {
        name = RaceDescriptor::conditions.Name;
        fit = FitTitleFont(name);
    }
    return name;
}

void TitleCardLines(char (&line1)[96], char (&line2)[96])
{
    const RaceDescriptor& d = *g_RaceScene.Descriptor;
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode == kRaceModeGame && !d.IsNotCentral()) FormatToBuffer(line1, sizeof line1, "%s %yＲ", GetTrackName(c.Track), c.RaceNumber + 1);
    else FormatToBuffer(line1, sizeof line1, "%s", GetTrackName(c.Track));
    const bool graded = c.Mode == kRaceModeGame && d.IsGraded();
    CourseLine(line2, sizeof line2, graded ? GetRaceGradeName(int32_t(d.GetGrade())) : "");
}

void DrawRaceTitleText(Surface& surface)
{
    if (const uint8_t* picture = TitlePicture()) {
        DrawTitlePicture(surface, picture);
    } else {
        TitleFit fit;
        const char* name = TitleCardName(fit);
        SelectTitleFont(fit.font);
        surface.PrintShadowed(fit.x, (94 - fit.width) * 2, name, kTitleWhite, kTitleDark);
    }
    char line1[96], line2[96];
    TitleCardLines(line1, line2);
    SelectFont(kLineFont);
    surface.PrintShadowed(Centred(line1, 16), 416, line1, kTitleWhite, kTitleDark);
    surface.PrintShadowed(Centred(line2, 16), 456, line2, kTitleWhite, kTitleDark);
    RestoreDefaultFont();
}

void ShowRaceTitleCard()
{
    RaceScene& s = g_RaceScene;
    const RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t k = BigRaceIndex(*s.Descriptor);
    Surface surface;
    surface.InitOnScreen(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(0);
    if (k < kBigRaces) {
        g_PictureArchive6.DrawPicture(12 + ((c.CourseFlags & kCourseAlternateScene) ? 1 : 0), 0, 0, 0, &s);
        surface.FillRect(kFilmRect.x, kFilmRect.y, kFilmRect.w, kFilmRect.h, 0);
        g_Screen.AddDirtyRect(0, 0, 800, 600);
        g_Screen.BeginEndUpdate(1);
        // The graphics load while the film plays: the film is the title card, and the pages
        // follow when it ends instead of its empty frame standing another three seconds.
        PrepareRaceGraphics();
        const uint32_t t0 = StartRaceLoader();
        if (FilmExists(int(k + 1))) g_AudioSystem.PlayMovie(int(k + 1), 0, 1, &kFilmRect);
        WaitForScenery(t0);
        return;
    }
    g_PictureArchive6.DrawPicture(CoursePicture(c.Track, c.CourseFlags), 0, 0, 0, &s);
    PrepareRaceGraphics();
    DrawRaceTitleText(surface);
    g_Screen.AddDirtyRect(0, 0, 800, 600);
    g_Screen.BeginEndUpdate(1);
    PlayRaceFanfare();
    StartLoaderAndWaitForScenery();
}

IntroTitle IntroPageTitle()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    IntroTitle t;
    t.text = g_RaceScene.Descriptor->GetName();
    if (c.Mode == kRaceModeGame && (c.RaceIndex == kSmallTitleRaces[0] || c.RaceIndex == kSmallTitleRaces[1])) {
        t.font = kSmallTitleFont, t.perByte = 12, t.y = 128;
        return t;
    }
    if (Bytes(t.text) > 33) t.text = c.Name;
    t.font = kBigTitleFont, t.perByte = 24, t.y = 120;
    return t;
}

RunnerListPlace RunnerListPosition(uint32_t i, uint32_t n, int32_t w)
{
    const bool one = n < 10;
    const int32_t l = (one ? 8 : 16) * w;
    const int32_t x0 = one ? (800 - l) / 2 : (800 - l) / 3;
    const int32_t y0 = (180 - int32_t(std::min(n, 9u)) * 20) / 2 + 193;
    return {x0 + (x0 + l / 2) * int32_t(i / 9), y0 + 20 * int32_t(i % 9)};
}

void ShowRaceIntroPages(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    s.Camera = kIntroCamera;
    const uint32_t start = plat::GetTickCount(), t3 = start + kPageTwoMs, t6 = start + kPagesMinimumMs;
    int shown = 0;
    bool clicked = false;
    PageInk ink;
    // The falling rain's draws depend on how long loading takes: the generator is put back
    // afterwards, so that the race shows the same for the same seed on any machine.
    const uint32_t seed = RandomGetSeed();
    for (;;) {
        EndOnLoaderFileError();
        const uint32_t now = plat::GetTickCount();
        const bool loaded = s.SceneFlags.Has(kTurnViewLoaded);
        if (shown && loaded && (clicked || (!TickBefore(now, t6) && !g_AudioSystem.IsSoundPlaying(0)))) break;
        const int page = TickBefore(now, t3) ? 1 : 2;
        if (page != shown || s.ParticleCount != 0) {
            DrawPage(surface, page, s.ParticleCount != 0, ink);
            shown = page;
        }
        // The falling rain is drawn again every pass, at a frame's pace; otherwise only the next
        // page or the end is waited for, and while loading the loader has the processor.
        if (s.ParticleCount != 0) plat::WakeAt(now + kWeatherPassMs);
        else if (!loaded) AwaitLoaderProgress();
        else if (page == 1) plat::WakeAt(t3);
        else if (TickBefore(now, t6)) plat::WakeAt(t6);
        else plat::WakeAt(now + kWeatherPassMs);
        if (IsRightButtonDown()) clicked = true;
    }
    RandomSeed(seed);
    JoinLoaderThread();
    FadeOutChannel(0, 3);
}
