/*
 * Runs an 800 by 600 modal race calendar and returns the code of the race picked, or a no-pick
 * value. RunRaceProgramme builds the screen, runs the modal loop and closes it; clicks end the
 * loop by setting the g_Modal globals. Each redraw goes through RedrawView, which empties the card
 * slots and lets one of three view painters refill them. Those slots are the link between painting
 * and input: ticks and clicks look up the point in them and take the race code found there.
 * Markers, hover frame and blinking label save the pixels beneath them before painting, so a saved
 * patch is valid only until the next full redraw.
 */
#include "screens/lists/race_programme.h"

#include <algorithm>
#include <cstring>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "platform/platform.h"
#include "screens/info/command_icons.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/race_detail.h"
#include "screens/lists/race_programme_layout.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kProgBackdrop = 0x0842;
constexpr uint16_t kProgText = 0x0421;
constexpr uint16_t kProgHighlight = 0x6800;
constexpr int32_t kMarkerImage = 741;
constexpr int32_t kThisWeekImage = 754;
constexpr int32_t kMarkerW = 44, kMarkerH = 32;
constexpr int32_t kThisWeekW = 88, kThisWeekH = 17;
constexpr uint32_t kBlinkMs = 600;
constexpr int32_t kSwitchSound = 34;
constexpr uint16_t kCancelButtonId = 256;
// The three tabs are stacked from here, one for each view, with tops at 488, 512 and 536.
constexpr int32_t kTabX = 604, kTabY = 488, kTabW = 56, kTabH = 24;
// Selector cells count from this corner: column 1 of row 1 starts at (24 + 44, 500 + 20) = (68,
// 520).
constexpr int32_t kCellW = 44, kCellH = 20, kCellsX = 24, kCellsY = 500;
constexpr int32_t kStripY = 472;

// Picture numbers that differ between the two modes. kProgrammeArt is indexed directly by mode, so
// mode must be 0 or 1.
struct ProgrammeArt {
    uint32_t meetingBackdrop, americaBackdrop, europeBackdrop, regionalBackdrop;
    // Indexed by view: the meeting view uses strip 0, the overseas view strip 1 and the regional
    // view strip 2.
    uint32_t strips[3];
    int32_t rulePiece;
    int32_t ageLabels[4];
    int32_t mergedAgeLabel;
    // Same order as kPadRects and the control ids counted from kPadUp; entry 4 is the centre
    // button.
    int32_t padNormal[5], padPressed[5];
};
constexpr ProgrammeArt kProgrammeArt[2] = {
    {45, 50, 46, 44, {52, 53, 51}, 10, {4831, 4832, 4833, 4834}, 4836,
     {744, 745, 746, 747, 748}, {749, 750, 751, 752, 753}},
    {58, 60, 59, 57, {55, 56, 54}, 12, {4916, 4921, 4922, 4928}, 4960,
     {768, 769, 770, 771, 772}, {773, 774, 775, 776, 777}},
};
// Top left corners only; Build gives each button its 24 by 16 size.
constexpr int32_t kPadRects[5][2] = {{700, 488}, {700, 520}, {676, 504}, {724, 504}, {700, 504}};
constexpr int32_t kClassLabels[6] = {4602, 4600, 4594, 4595, 4596, 4601};
constexpr int32_t kHallWeekLabels11[11] = {4914, 4915, 4917, 4918, 4919, 4920, 4923, 4924, 4925, 4926, 4927};

// Title images lie in separate runs, so the index is found in a span and offset from that span's
// first image. Index 7 falls in 5 to 9 and gives 4891 + 7 - 5 = 4893. An index outside 0 to 35
// gives -1.
int32_t MeetingTitleImage(int32_t index)
{
    struct Span { int32_t first, last, image; };
    constexpr Span kSpans[] = {{0, 4, 4898}, {5, 9, 4891}, {10, 14, 4883}, {15, 22, 4875}, {23, 25, 4854},
                               {26, 28, 4870}, {29, 31, 4888}, {32, 33, 4873}, {34, 35, 4896}};
    for (const Span& s : kSpans)
        if (index >= s.first && index <= s.last) return s.image + index - s.first;
    return -1;
}

// Thirteen titles for the first kind of page, then a second run: page 12 gives 4853, page 13 gives
// 4857.
int32_t OverseasTitleImage(int32_t page) { return page < 13 ? 4841 + page : 4857 + (page - 13); }

// Zero-based, with four weeks to a period: period 3, week 2 is week 14. DrawWeekLabel expects this
// numbering.
uint32_t CurrentWeekOfYear() { return GetCurrentPeriod() * 4 + GetCurrentWeek(); }

bool IsCurrentWeek(uint32_t period, uint32_t week)
{
    return period == GetCurrentPeriod() && week == GetCurrentWeek();
}

uint32_t CurrentTimeMs() { return plat::GetTickCount(); }

}  // namespace

// Each set is a run of 28 consecutive images, so set 2 with index 5 gives 4774 + 5 = 4779. Both
// arguments are clamped because a larger index would run into other images: index 28 of set 4
// would be 4687, which DrawRaceCard uses as a surface icon.
int32_t GetDistanceIcon(uint32_t distanceIndex, uint32_t set)
{
    constexpr int32_t kBases[6] = {4688, 4718, 4774, 4802, 4659, 4746};
    return kBases[std::min<uint32_t>(set, 5)] + int32_t(std::min<uint32_t>(distanceIndex, 27));
}

// Paints in a fixed order: grade badge, snapshot, then name and icons, and last the optional fade.
// The snapshot already contains the badge, so fading weakens the name and icons but leaves the
// badge at full strength.
void DrawRaceCard(Canvas* canvas, int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t race, bool faded)
{
    const bool g1 = IsRaceG1(race), g2 = IsRaceG2(race), g3 = IsRaceG3(race);
    // Column in kBadges; -1 means the race is ungraded and gets no badge. A G1 race on a meeting
    // card uses image 4.
    const int32_t gradeIndex = g1 ? 2 : g2 ? 1 : g3 ? 0 : -1;
    // The badge lies under the card's face.
    if (gradeIndex >= 0) {
        constexpr int32_t kBadges[3][3] = {{6, 5, 4}, {3, 2, 1}, {9, 8, 7}};
        const int32_t bx = kind == kMeetingCard ? 2 : 1, by = kind == kMeetingCard ? 4 : 1;
        g_ImageCache.DrawImage(kBadges[kind][gradeIndex], x + bx, y + by, 6, canvas, 1);
    }
    // Negative sizes become 0 before the conversion, which would otherwise turn them into huge
    // unsigned values.
    const size_t pixels = size_t(std::max(w, 0)) * size_t(std::max(h, 0));
    WorkPoolArray<uint16_t> under{uint32_t(pixels)};
    uint16_t* before = under.Data();
    // If the pool gives no memory the card is still painted, only without fading.
    if (before) canvas->ReadPixels(x, y, w, h, before);

    // Which races show a name depends on the view: open or graded ones on meeting cards, G1 only
    // on overseas cards, and each one on regional cards.
    bool named = false;
    int32_t centre = 45, nameY = 4;
    if (kind == kMeetingCard) named = IsRaceOpenClass(race) || IsRaceGraded(race);
    if (kind == kOverseasCard) named = g1, centre = 44, nameY = 2;
    if (kind == kRegionalCard) named = true, centre = 47, nameY = 3;
    if (named) {
        const char* name = GetRaceShortName(race);
        // A name column counts as 6 pixels, so half the width is 3 per column. Eight columns
        // around centre 45 start at 45 - 24 = 21.
        const int32_t left = centre - 3 * RaceCardNameColumns(name);
        // The text style is global, so it is put back once the name is drawn.
        const int32_t savedStyle = g_TextStyle;
        g_TextStyle = 2;
        DrawOutlinedShadowTextFit(canvas, x + left, y + nameY, name, 14, 0x7FFF, GetRaceNameColour(race));
        g_TextStyle = savedStyle;
    }
    // Icons move down to a second row when a name takes the first.
    int32_t iconY = named ? 19 : 3;
    uint32_t set;
    if (kind == kMeetingCard) {
        // For an ungraded meeting race the class band itself serves as the icon set; set 5 is for
        // graded ones.
        set = IsRaceGraded(race) ? 5 : RaceClassBand(race);
    } else {
        iconY = kind == kRegionalCard ? 18 : (named ? 18 : 2);
        set = g1 ? 2 : g2 ? 4 : 0;
    }
    g_ImageCache.DrawImage(GetDistanceIcon(GetRaceDistanceIndex(race), set), x + 4, y + iconY, 4, canvas, 1);
    g_ImageCache.DrawImage(GetRaceSurface(race) ? 4687 : 4830, x + 31, y + iconY, 4, canvas, 1);
    if (kind == kMeetingCard && IsRaceMixed(race)) g_ImageCache.DrawImage(4717, x + 52, y + iconY, 4, canvas, 1);
    if (GetRaceSexCondition(race) == 2) g_ImageCache.DrawImage(4716, x + 68, y + iconY, 4, canvas, 1);
    if (kind == kRegionalCard)
        g_ImageCache.DrawImage(4655 + int32_t(std::min<uint32_t>(GetRaceAgeCondition(race), 3)), x + 36, y + 34, 4,
                               canvas, 1);
    // Faded: the drawn face blended half over what lay under it.
    if (faded && before) {
        // Reads back the painted face, restores the snapshot and blends the face over it. Without
        // the restore the face would be blended with itself and show no fading.
        WorkPoolArray<uint16_t> drawn{uint32_t(pixels)};
        if (drawn.Data()) {
            canvas->ReadPixels(x, y, w, h, drawn.Data());
            canvas->DrawImage16(x, y, w, h, 0, before, 1);
            canvas->DrawImage16(x, y, w, h, 5, drawn.Data(), 0);
        }
    }
}

// ---- The popup --------------------------------------------------------------------------------------

PlannedHorsesPopup::PlannedHorsesPopup(uint32_t count, const uint16_t* ids)
{
    // The id list is borrowed, not copied, so it must outlive the popup.
    // RaceProgrammeScreen::Close therefore deletes the popup before it frees the list.
    horseCount = std::min<uint32_t>(count, kPopupListedHorses);
    horses = ids;
}

// Works out the matching horses first, since their number decides the height, then resizes, draws
// and moves the panel. Callers hide it by passing (800, 600), code 0xFFFF and hide set.
void PlannedHorsesPopup::Update(int32_t px, int32_t py, uint16_t code, int hide)
{
    // Taken before the resize and the move, so the owner can repaint the area the panel leaves.
    const Rect old = ScreenRect();
    raceCode = code;
    matchCount = 0;
    seriesLabel = 0;
    const bool regular = IsRaceCodeRegular(code);
    bool regional = false;
    if (regular) {
        // The age part is cleared on both sides of the comparison. A card's code carries the age
        // of the given horse, or 3 without one, while each planned code has its own age; comparing
        // them whole would miss horses planned for the same race.
        const uint16_t wanted = ClearRaceCodeAge(code);
        for (uint32_t i = 0; i < horseCount && matchCount < kPopupMaxHorses; ++i) {
            const uint16_t next = uint16_t(GetRaceHorseNextRace(horses[i]));
            if (IsRaceCodeRegular(next) && ClearRaceCodeAge(next) == wanted) matched[matchCount++] = horses[i];
        }
        const uint16_t race = RaceCodeToIndex(code);
        // kWorldSeriesLegs is the answer for a race that is not a leg, so anything else adds the
        // series line to the panel.
        seriesLabel = GetWorldSeriesLegOfRaceId(race) != kWorldSeriesLegs;
        regional = IsRaceRegional(race) != 0;
    }
    const int32_t height = PlannedPopupHeight(matchCount, seriesLabel, regional);
    Resize(kPopupWidth, height);
    // Skipped when hiding, because clamping would pull the off-screen position back into view.
    if (!hide) ClampPlannedPopup(&px, &py, height);
    // Comes after the clamp for the same reason. A regional popup shows nothing but horse names,
    // so without a match it has nothing to show.
    if (regular && regional && matchCount == 0) px = 800, py = 600;
    ScreenUpdate update;
    Draw();
    MoveBy(Point(px - position.x, py - position.y));
    if (owner) owner->RefreshRect(old);
}

void PlannedHorsesPopup::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0x7FFB);
    DrawLine(0, 0, w - 1, 0, 0xFFFF, 0, 0);
    DrawLine(0, h - 1, w - 1, h - 1, 0xFFFF, 0, 0);
    DrawLine(0, 0, 0, h - 1, 0xFFFF, 0, 0);
    DrawLine(w - 1, 0, w - 1, h - 1, 0xFFFF, 0, 0);
    // Without a race only the empty framed box is drawn.
    if (!IsRaceCodeRegular(raceCode)) return;
    SelectFont(2);
    const uint16_t race = RaceCodeToIndex(raceCode);
    SetTextColour(4, kProgText, 0);
    // Height taken by the series line. Names start at 20 without it and at 36 with it, one every
    // 16 pixels.
    int32_t header = 0;
    if (seriesLabel) {
        SetTextColour(4, 0x1979, 0);
        PrintText(8, 4, GetHonourName(4), 0xFFFF);
        header = 16;
    }
    int32_t start = header + 20;
    if (IsRaceOverseas(race)) {
        SetTextColour(4, kProgText, 0);
        PrintTextFit(8, header + 4, GetRaceShortName(race), 14);
    } else if (IsRaceRegional(race)) {
        // Regional races get no race line here, so the names move up to the top.
        start = 4;
    } else {
        SetTextColour(4, kProgText, 0);
        // The number in the code is zero-based; players see it counted from 1.
        PrintAt(this, 8, header + 4, "%yＲ", GetRaceCodeNumber(raceCode) + 1);
        PrintTextFit(38, header + 4, GetRaceShortName(race), 14);
    }
    SetTextColour(4, kProgHighlight, 0);
    for (uint32_t i = 0; i < matchCount; ++i) PrintText(8, start + 16 * int32_t(i), GetRaceHorseName(matched[i], 0), 0xFFFF);
    RestoreDefaultFont();
    SetTextColour(4, kProgText, 0);
}

// ---- The screen ---------------------------------------------------------------------------------------

void RaceProgrammeScreen::Build(uint16_t horseId, uint32_t track, uint32_t ordinal, int32_t screenMode)
{
    // A mode above 1 falls back to 0, since only two rows of art exist.
    mode = screenMode > 1 ? 0 : uint8_t(screenMode);
    horse = horseId;
    // The starting meeting is kept apart from the selected one because MoveMeeting takes both on
    // each pad press; initialPage plays the same part for the overseas pages.
    selectedMeeting = initialMeeting = MeetingIndexOf(track, ordinal);
    view = 0;
    hoveredCard = -1;
    highlightDrawn = 0;
    thisWeek = ThisWeekMarker{};
    thisWeek.lastBlink = CurrentTimeMs();
    // Each call yields an aligned pointer to draw with and the chunk that must later be freed. The
    // pointer may be null, so each user of these buffers checks it first.
    selectorSave = AlignedPoolArray<uint16_t>(g_WorkPool, kMarkerW * kMarkerH, selectorChunk);
    tabSave = AlignedPoolArray<uint16_t>(g_WorkPool, kMarkerW * kMarkerH, tabChunk);
    thisWeek.pixels = AlignedPoolArray<uint16_t>(g_WorkPool, kThisWeekW * kThisWeekH, thisWeekChunk);
    uint32_t month = 0, weekOfMonth = 0, period = 0, week = 0;
    GetCurrentMonthWeek(&month, &weekOfMonth);
    MonthWeekToPeriodWeek(int32_t(month), int32_t(weekOfMonth), &period, &week);
    // Clamped to 12 so the starting page stays within the thirteen pages of kind 3, which come
    // first; there the page number equals the period.
    overseasPeriod = int32_t(std::min<uint32_t>(period, 12));
    overseasKind = 3;
    selectedPage = initialPage = overseasPeriod;
    const uint32_t n = QueryRaces(1u << 25, nullptr, regionalRaces);
    // Ends the list with 0xFFFF, the mark DrawRegionalView stops at. The index is limited so that
    // a full list gives up its last entry instead of writing past the array.
    regionalRaces[std::min<uint32_t>(n, std::size(regionalRaces) - 1)] = 0xFFFF;

    Create(g_MainWindowHandle, kRaceProgrammeScreenId, 0x8000, 0, 0, 800, 600, 0xFFFF);
    const ProgrammeArt& art = kProgrammeArt[mode];
    // The first four buttons go to pad and the fifth to centre; their ids run on from kPadUp,
    // which OnNotify relies on for its range test.
    for (int32_t i = 0; i < 5; ++i) {
        auto* b = new PictureButton(uint16_t(kPadUp + i), kPadRects[i][0], kPadRects[i][1], 24, 16, art.padNormal[i],
                                    art.padPressed[i], 0xFFFF);
        (i < 4 ? pad[i] : centre) = b;
        AddChild(b);
    }
    // Mode 1 is left through a cancel button, mode 0 through the command icon, so just one of the
    // two pointers is set.
    if (mode == 1) {
        cancel = new PictureButton(kCancelButtonId, 656, 560, 128, 32, 1249, 1250, 0xFFFF);
        AddChild(cancel);
    } else {
        // Throughout this screen a horse id below 10000 means a given horse, and 10000 means none.
        commandIcon = new CommandIconButton(horse < 10000 ? 4 : 3, 714, 1);
        AddChild(commandIcon);
    }
    popupIds = AlignedPoolArray<uint16_t>(g_SmallPool, kPopupListedHorses + 1, popupChunk);
    uint32_t own = 0;
    if (popupIds) {
        // The full list goes into a local array large enough for each managed horse, and only the
        // first kPopupListedHorses ids are kept.
        uint16_t all[kManagedHorseCount + 1];
        own = std::min<uint32_t>(ListManagedHorses(0, all), kPopupListedHorses);
        std::memcpy(popupIds, all, own * 2);
    }
    // If the id buffer could not be had, the popup gets a count of 0 and never reads the null
    // pointer.
    popup = new PlannedHorsesPopup(popupIds ? own : 0, popupIds);
    // Created just beyond the lower right corner of the 800 by 600 screen, so it stays out of
    // sight until a card is hovered.
    popup->Create(g_MainWindowHandle, kPlannedPopupId, 0x8000, 800, 600, 16, 16, 0xFFFF);
    AddChild(popup);
    OpenAnimated(*this, 0);
}

// Runs in two nested passes. The outer call sets closing_ and starts the slide-out, which calls
// Close again; that inner call closes the window and returns. The outer call then removes the
// children and frees the buffers, so these still exist while the animation runs.
void RaceProgrammeScreen::Close()
{
    // The slide-out ends with this slot again: then the window itself is closed.
    if (closing_) {
        Window::Close();
        return;
    }
    closing_ = 1;
    CloseAnimated(*this, 0);
    // Children are taken off the window before deletion so that it keeps no pointer to a dead
    // control, and each pointer is then cleared so a repeated Close skips it.
    if (cancel) {
        RemoveChild(cancel);
        delete cancel;
        cancel = nullptr;
    }
    if (commandIcon) {
        RemoveChild(commandIcon);
        // The icon's bitmap is handed back separately, while the object that holds it still
        // exists.
        g_Screen.ReleaseWindowDib(commandIcon->dib);
        delete commandIcon;
        commandIcon = nullptr;
    }
    if (popup) {
        RemoveChild(popup);
        popup->Window::Close();
        delete popup;
        popup = nullptr;
    }
    // Must follow the popup's deletion, because the popup reads this list through a raw pointer.
    if (popupChunk) g_SmallPool.Free(popupChunk);
    popupChunk = nullptr;
    popupIds = nullptr;
    highlightSave.Free();
    highlightDrawn = 0;
    for (PictureButton*& b : pad) {
        if (!b) continue;
        RemoveChild(b);
        delete b;
        b = nullptr;
    }
    if (centre) {
        RemoveChild(centre);
        delete centre;
        centre = nullptr;
    }
    // It is the chunks that go back to the pool, not the aligned pointers inside them, which are
    // merely cleared below.
    for (void** chunk : {&selectorChunk, &tabChunk, &thisWeekChunk})
        if (*chunk) g_WorkPool.Free(*chunk), *chunk = nullptr;
    selectorSave = tabSave = thisWeek.pixels = nullptr;
    closing_ = 0;
}

void RaceProgrammeScreen::Draw()
{
    FillRect(0, 0, w, h, 0, 0, kProgBackdrop);
    RedrawView();
}

// Paints the current view from scratch. State tied to the old picture is dropped first, then the
// view is painted, and the markers come last so that they save the finished strip beneath them.
void RaceProgrammeScreen::RedrawView()
{
    ScreenUpdate update;
    // CardAt searches all slots, so stale ones would keep answering for cards no longer on screen.
    for (ProgrammeCardSlot& c : cards) c = ProgrammeCardSlot{};
    cardCount = 0;
    // The hovered card belongs to the cards drawn before.
    highlightSave.Free();
    highlightDrawn = 0;
    hoveredCard = -1;
    thisWeek.shown = 0;
    // The saved patches show the old picture; clearing the flags stops them from being pasted over
    // the new one.
    selectorSaved = tabSaved = 0;
    if (view == 0) {
        DrawMeetingView();
        DrawSelectorMarker();
    } else if (view == 1) {
        DrawOverseasView();
        DrawSelectorMarker();
    } else {
        DrawRegionalView();
    }
    DrawTabMarker();
}

// Switches the five pad buttons on or off, in both their enabled field and their flag. Buttons are
// redrawn only when shown; the cancel button is redrawn either way, since it stays usable in each
// view.
void RaceProgrammeScreen::ShowPad(bool shown)
{
    for (int32_t i = 0; i < 5; ++i) {
        PictureButton* b = i < 4 ? pad[i] : centre;
        if (!b) continue;
        b->enabled = shown;
        if (shown)
            b->flags |= kControlEnabled;
        else
            b->flags &= uint8_t(~kControlEnabled);
        if (shown) b->Redraw();
    }
    if (cancel) cancel->Redraw();
}

// Lays 8-pixel pieces side by side and drops a remainder: 40 to 784 takes 93 pieces, 16 to 40
// takes 3.
void RaceProgrammeScreen::DrawDottedRule(int32_t x0, int32_t x1, int32_t y)
{
    const int32_t piece = kProgrammeArt[mode].rulePiece;
    for (int32_t k = 0; k < (x1 - x0) / 8; ++k) g_ImageCache.DrawImage(piece, x0 + 8 * k, y, 4, this, 1);
}

// Takes a zero-based week of the year; here w is that week and hides the window's width of the
// same name. Mode 0 has one unbroken run of images. Mode 1 is pieced together: week 10 gives 4913,
// week 11 the first table entry 4914, and week 22 gives 4929.
void RaceProgrammeScreen::DrawWeekLabel(uint32_t w, int32_t x, int32_t y)
{
    int32_t image;
    if (mode == 0)
        image = 4603 + int32_t(w);
    else if (w <= 10)
        image = 4903 + int32_t(w);
    else if (w <= 21)
        image = kHallWeekLabels11[w - 11];
    else
        image = 4929 + int32_t(w - 22);
    g_ImageCache.DrawImage(image, x, y, 4, this, 1);
}

void RaceProgrammeScreen::DrawThisWeekLabel()
{
    if (mode == 0) DrawWeekLabel(CurrentWeekOfYear(), 32, 21);
}

// Saves the week label's pixels so OnTick can blink the marker over it, so the label must be drawn
// before this call. Phase 0 makes the marker image the first thing shown. Only one position is
// held, and a later call replaces it.
void RaceProgrammeScreen::PlaceThisWeekMarker(int32_t x, int32_t y)
{
    if (mode != 0 || !thisWeek.pixels) return;
    thisWeek.x = x;
    thisWeek.y = y;
    ReadPixels(x, y + 1, kThisWeekW, kThisWeekH, thisWeek.pixels);
    thisWeek.shown = 1;
    thisWeek.phase = 0;
}

// Builds the code stored with a card. With no horse given, age 3 is used and the card is never
// faded.
uint16_t RaceProgrammeScreen::CardCode(uint32_t period, uint32_t week, uint32_t day, uint32_t kind, uint32_t number,
                                       bool* faded) const
{
    const bool given = horse < 10000;
    const uint16_t code = MakeRaceCode(period, week, day, kind, number, given ? GetRaceHorseAge(horse) : 3);
    *faded = given && !IsHorseEligibleForRace(code, horse, 0);
    return code;
}

// Cards beyond the slots are painted but cannot be hovered or clicked. The meeting view can fill
// the slots exactly: 4 weeks of 2 days with 11 race numbers make 88.
void RaceProgrammeScreen::AddCard(int32_t x, int32_t y, int32_t cw, int32_t ch, uint16_t code)
{
    if (cardCount >= kProgrammeCardSlots) return;
    cards[cardCount++] = ProgrammeCardSlot{x, y, cw, ch, code};
}

// Goes from the selected meeting to its track and ordinal, from those to the starting week, and
// then to a table of races per age and class band. The layout made from that table fixes the
// height of each band, and the cards are stacked inside the bands.
void RaceProgrammeScreen::DrawMeetingView()
{
    const ProgrammeArt& art = kProgrammeArt[mode];
    FillRect(0, 300, 800, 300, 0, 0, kProgBackdrop);
    g_PictureArchive6.DrawPicture(art.meetingBackdrop, 0, 0, 4, this);
    g_PictureArchive6.DrawPicture(art.strips[0], 0, kStripY, 4, this);
    ShowPad(true);
    DrawThisWeekLabel();
    const uint32_t kind = GetMeetingKind(selectedMeeting);
    uint32_t track = 0, ordinal = 0, startPeriod = 0, startWeek = 0;
    MeetingIndexToTrack(selectedMeeting, &track, &ordinal);
    GetTrackMeetingStart(track, ordinal, 0, &startPeriod, &startWeek);
    RaceBandTable& table = g_RaceBandTable;
    BuildRaceBandTable(table, kind, startPeriod, startWeek);
    RaceBandLayout layout;
    LayOutRaceBands(table, layout);
    // With nothing to lay out, only the background, pad and this week's label appear.
    if (!layout.drawn) return;

    // Rules and labels between the non-empty bands.
    struct Band { uint32_t age, cls; int32_t top; };
    // Filled by age first and class second, so bands of one age are neighbours; the age label loop
    // depends on that.
    Band bands[kAgeBands * kClassBands + 1];
    int32_t n = 0;
    for (uint32_t a = 0; a < kAgeBands; ++a)
        for (uint32_t c = 0; c < kClassBands; ++c)
            if (table.counts[a][c]) bands[n++] = Band{a, c, layout.tops[a][c]};
    for (int32_t i = 0; i < n; ++i) {
        // A band reaches down to the top of the next one, or to the layout's bottom if it is the
        // last.
        const int32_t next = i + 1 < n ? bands[i + 1].top : layout.bottom;
        if (i > 0) DrawDottedRule(40, 784, bands[i].top + kBandGridTop);
        // The rule extends into the age column only where the age changes, so that one age label
        // can span several class bands.
        if (i > 0 && bands[i].age != bands[i - 1].age) DrawDottedRule(16, 40, bands[i].top + kBandGridTop);
        g_ImageCache.DrawImage(kClassLabels[bands[i].cls], 45, bands[i].top + (next - bands[i].top) / 2 + 72, 4, this, 1);
    }
    // Takes each run of bands with the same age and puts a single label halfway down it.
    for (int32_t i = 0; i < n;) {
        int32_t j = i;
        while (j < n && bands[j].age == bands[i].age) ++j;
        const int32_t end = j < n ? bands[j].top : layout.bottom;
        const uint32_t age = bands[i].age;
        const int32_t label = age == 3 && table.merged ? art.mergedAgeLabel : art.ageLabels[age];
        g_ImageCache.DrawImage(label, 16, (bands[i].top + end) / 2 + kBandGridTop - 20, 4, this, 1);
        i = j;
    }

    g_ImageCache.DrawImage(MeetingTitleImage(selectedMeeting), 359, 15, 4, this, 1);
    SetTextColour(4, kProgText, 0);
    SelectFont(2);
    uint32_t period = startPeriod, week = startWeek;
    for (uint32_t wk = 0; wk < 4; ++wk) {
        // A week is 176 pixels wide and holds two days of 88. Day 1 of the third week starts at 80
        // + 352 + 88 = 520.
        const int32_t column = 80 + 176 * int32_t(wk);
        DrawWeekLabel(period * 4 + week, column + 64, 45);
        if (mode == 0 && IsCurrentWeek(period, week)) PlaceThisWeekMarker(column + 47, 45);
        for (uint32_t day = 0; day < 2; ++day) {
            const int32_t cardX = column + 88 * int32_t(day);
            // Counts the cards already placed in each band, afresh for each day, so every day
            // stacks from the top of the band.
            uint8_t used[kAgeBands][kClassBands] = {};
            for (uint32_t number = 0; number <= 10; ++number) {
                const uint16_t race = GetOpenRaceId(kind, period, week, day, number);
                // A number without a race is skipped rather than ending the loop, so later numbers
                // are still found.
                if (race == 0xFFFF) continue;
                const uint32_t cls = RaceClassBand(race);
                const uint32_t age = AdjustAgeBand(table, std::min<uint32_t>(GetRaceAgeCondition(race), 3), kind, period);
                const int32_t rowH = RaceBandRowHeight(layout, cls);
                // Each earlier card in the band pushes this one down by a row; with rows of 20
                // pixels the third card lies 40 below the band's top.
                const int32_t y = layout.tops[age][cls] + used[age][cls] * rowH + kBandGridTop;
                bool faded = false;
                const uint16_t code = CardCode(period, week, day, kind, number, &faded);
                DrawRaceCard(this, kMeetingCard, cardX, y, 88, rowH, race, faded);
                AddCard(cardX, y, 88, rowH, code);
                ++used[age][cls];
            }
        }
        // A meeting may cross into the next period: starting in week 2 it covers weeks 2 and 3,
        // then 0 and 1 of the following period.
        if (++week == 4) week = 0, ++period;
    }
    RestoreDefaultFont();
    SetTextColour(4, kProgText, 0);
}

// Shows one period of one region. The page number holds both: the quotient by
// kOverseasPagesPerKind picks kind 3 or 4 and the remainder is the period.
void RaceProgrammeScreen::DrawOverseasView()
{
    const ProgrammeArt& art = kProgrammeArt[mode];
    FillRect(0, 480, 800, 120, 0, 0, kProgBackdrop);
    // The pad is off while the background is painted and comes back on top of it with the second
    // call.
    ShowPad(false);
    overseasKind = selectedPage < kOverseasPagesPerKind ? 3 : 4;
    overseasPeriod = selectedPage % kOverseasPagesPerKind;
    // The lower half is cleared only when the kind changes. DrawRegionalView sets lastOverseasKind
    // to -1 to force this on the next overseas page.
    if (overseasKind != lastOverseasKind) FillRect(0, 300, 800, 300, 0, 0, kProgBackdrop);
    lastOverseasKind = overseasKind;
    const uint32_t kind = uint32_t(overseasKind), period = uint32_t(overseasPeriod);
    g_PictureArchive6.DrawPicture(kind == 3 ? art.americaBackdrop : art.europeBackdrop, 0, 0, 4, this);
    g_PictureArchive6.DrawPicture(art.strips[1], 0, kStripY, 4, this);
    ShowPad(true);
    const int32_t* tops = OverseasBandTops(kind);
    const int32_t bottom = OverseasBandBottom(kind);
    DrawLine(40, 64, 784, 64, 0xFFFF, 0, kProgText);
    for (int32_t i = 2; i <= 9; ++i) DrawLine(40, tops[i], 784, tops[i], 0xFFFF, 0, kProgText);
    DrawLine(40, 64, 40, bottom, 0xFFFF, 0, kProgText);
    DrawLine(16, bottom, 784, bottom, 0xFFFF, 0, kProgText);
    DrawThisWeekLabel();
    g_ImageCache.DrawImage(OverseasTitleImage(selectedPage), 359, 15, 4, this, 1);
    SelectFont(2);
    for (uint32_t week = 0; week < 4; ++week) {
        const int32_t column = 80 + 176 * int32_t(week);
        DrawWeekLabel(period * 4 + week, column + 64, 45);
        if (mode == 0 && IsCurrentWeek(period, week)) PlaceThisWeekMarker(column + 47, 45);
        DrawLine(column, 48, column, 64, 0xFFFF, 0, kProgText);
        uint32_t used[3][3] = {};
        for (uint32_t number = 0; number <= 14; ++number) {
            const uint16_t race = GetOpenRaceId(kind, period, week, 0, number);
            // Numbers are read up to the first id above 2384, which includes the 0xFFFF of an
            // empty place. Unlike in the meeting view, a gap ends the week.
            if (race > 2384) break;
            // Drawn once a race is found and before the grade test, so a week with only ungraded
            // races still gets its column lines, while a week with no races gets none.
            DrawLine(column, 64, column, bottom, 0xFFFF, 0, kProgText);
            DrawLine(column + 88, 64, column + 88, bottom, 0xFFFF, 0, kProgText);
            if (!IsRaceGraded(race)) continue;
            const uint32_t age = std::min<uint32_t>(GetRaceAgeCondition(race), 2);
            const uint32_t grade = IsRaceG1(race) ? 2 : IsRaceG2(race) ? 1 : 0;
            bool faded = false;
            const uint16_t code = CardCode(period, week, 0, kind, number, &faded);
            int32_t x = 0, y = 0, ch = 0;
            // Position and height depend on how many cards of the same age and grade the week
            // already has, so the count is raised only after the card is placed.
            OverseasCardPlace(kind, race, age, grade, used[age][grade], column, &x, &y, &ch);
            SetTextColour(4, GetRaceNameColour(race), 0);
            DrawRaceCard(this, kOverseasCard, x, y, 88, ch, race, faded);
            SetTextColour(4, kProgText, 0);
            AddCard(x, y, 88, ch, code);
            ++used[age][grade];
        }
    }
    RestoreDefaultFont();
}

// Lays the listed races out in a grid of eight columns, up to 39 of them. The pad stays off
// because this view has no pages.
void RaceProgrammeScreen::DrawRegionalView()
{
    const ProgrammeArt& art = kProgrammeArt[mode];
    FillRect(0, 480, 800, 120, 0, 0, kProgBackdrop);
    FillRect(0, 300, 800, 300, 0, 0, kProgBackdrop);
    lastOverseasKind = -1;
    ShowPad(false);
    g_PictureArchive6.DrawPicture(art.regionalBackdrop, 0, 0, 4, this);
    g_PictureArchive6.DrawPicture(art.strips[2], 0, kStripY, 4, this);
    // Needed again because ShowPad redrew the button before the pictures were painted.
    if (cancel) cancel->Redraw();
    SetTextColour(4, kProgText, 0);
    DrawThisWeekLabel();
    SelectFont(2);
    for (int32_t i = 0; i < kRegionalListMax && regionalRaces[i] != 0xFFFF; ++i) {
        const uint16_t listed = regionalRaces[i];
        if (!IsRaceCodeValid(listed)) continue;
        // Entry 10 is column 2 of row 1: x = 16 + 192 = 208 and y = 64 + 72 = 136.
        const int32_t x = 16 + 96 * (i % 8), y = 64 + 72 * (i / 8);
        uint16_t code = listed;
        bool faded = false;
        // The given horse's age goes into a copy of the code before the eligibility check. Without
        // a horse the listed code is used unchanged.
        if (horse < 10000) {
            SetRaceCodeAge(code, GetRaceHorseAge(horse));
            faded = !IsHorseEligibleForRace(code, horse, 0);
        }
        const uint32_t period = GetRaceCodePeriod(listed), week = GetRaceCodeWeek(listed);
        DrawWeekLabel(period * 4 + week, x + 19, y - 19);
        if (mode == 0 && IsCurrentWeek(period, week)) PlaceThisWeekMarker(x + 2, y - 19);
        DrawRaceCard(this, kRegionalCard, x, y, 96, 52, RaceCodeToIndex(listed), faded);
        // Stored by list position instead of through AddCard, so an invalid entry leaves both its
        // grid place and its slot empty.
        cards[i] = ProgrammeCardSlot{x, y, 96, 52, code};
        cardCount = i + 1;
    }
    SetTextColour(4, kProgText, 0);
    RestoreDefaultFont();
}

// The pixels must be read before the marker is painted, or restoring them would bring the marker
// back.
void RaceProgrammeScreen::DrawSelectorMarker()
{
    int32_t x = 0, y = 0;
    if (view == 0) {
        MeetingSelectorCell(selectedMeeting, &x, &y);
    } else {
        // Pages fill two rows of 13 cells: page 14 is column 1 of row 1, which puts the marker at
        // (68, 516), 4 pixels above its cell.
        x = kCellW * (selectedPage % 13);
        y = kCellH * (selectedPage / 13);
    }
    selectorAt = Point(kCellsX + x, kCellsY + y - 4);
    if (selectorSave) {
        ReadPixels(selectorAt.x, selectorAt.y, kMarkerW, kMarkerH, selectorSave);
        selectorSaved = 1;
    }
    g_ImageCache.DrawImage(kMarkerImage, selectorAt.x, selectorAt.y, 4, this, 1);
}

// Clears the flag as well, so the same patch is not pasted twice.
void RaceProgrammeScreen::RestoreSelectorMarker()
{
    if (selectorSaved && selectorSave) DrawImage16(selectorAt.x, selectorAt.y, kMarkerW, kMarkerH, 0, selectorSave, 1);
    selectorSaved = 0;
}

void RaceProgrammeScreen::DrawTabMarker()
{
    // For view 1 the marker goes to (607, 509).
    tabAt = Point(kTabX + 3, kTabY + kTabH * view - 3);
    if (tabSave) {
        ReadPixels(tabAt.x, tabAt.y, kMarkerW, kMarkerH, tabSave);
        tabSaved = 1;
    }
    g_ImageCache.DrawImage(kMarkerImage, tabAt.x, tabAt.y, 4, this, 1);
}

void RaceProgrammeScreen::RestoreTabMarker()
{
    if (tabSaved && tabSave) DrawImage16(tabAt.x, tabAt.y, kMarkerW, kMarkerH, 0, tabSave, 1);
    tabSaved = 0;
}

// Looks through all slots instead of stopping at cardCount, and the code test passes over the
// empty ones, which may lie between used ones in the regional view.
int32_t RaceProgrammeScreen::CardAt(const Point& p) const
{
    for (int32_t i = 0; i < kProgrammeCardSlots; ++i) {
        const ProgrammeCardSlot& c = cards[i];
        if (IsRaceCodeRegular(c.code) && PointInRect(p, Rect(c.x, c.y, c.w, c.h))) return i;
    }
    return -1;
}

// The regional view has no selector strip, so it yields -1 for any point.
int32_t RaceProgrammeScreen::SelectorAt(const Point& p) const
{
    if (view == 0) {
        for (int32_t i = 0; i < kMeetingIndexCount; ++i) {
            int32_t x = 0, y = 0;
            MeetingSelectorCell(i, &x, &y);
            if (PointInRect(p, Rect(kCellsX + x, kCellsY + y, kCellW, kCellH))) return i;
        }
    } else if (view == 1) {
        for (int32_t i = 0; i < kOverseasPageCount; ++i)
            if (PointInRect(p, Rect(kCellsX + kCellW * (i % 13), kCellsY + kCellH * (i / 13), kCellW, kCellH))) return i;
    }
    return -1;
}

// Finds the rectangle through hoveredCard, so it must run before that index changes or the slots
// are cleared.
void RaceProgrammeScreen::RemoveHighlight()
{
    if (highlightDrawn && hoveredCard >= 0) {
        const ProgrammeCardSlot& c = cards[hoveredCard];
        if (uint8_t* p = highlightSave.GetPtr(0)) DrawImage16(c.x, c.y, c.w, c.h, 0, reinterpret_cast<uint16_t*>(p), 1);
    }
    highlightSave.Free();
    highlightDrawn = 0;
}

// Moves the frame to another card, or just removes it for -1. Calling it with the current card
// does nothing, which avoids saving the frame as if it were part of the card.
void RaceProgrammeScreen::SetHover(int32_t card)
{
    if (card == hoveredCard) return;
    RemoveHighlight();
    hoveredCard = card;
    if (card < 0) return;
    const ProgrammeCardSlot& c = cards[card];
    // Two bytes a pixel, so a 96 by 52 card needs 9984. If this fails the card counts as hovered
    // but gets no frame.
    if (!highlightSave.bAlloc(uint32_t(c.w * c.h * 2))) return;
    ScreenUpdate update;
    ReadPixels(c.x, c.y, c.w, c.h, reinterpret_cast<uint16_t*>(highlightSave.GetPtr(0)));
    // Two nested one-pixel rectangles make a frame two pixels thick, wholly inside the saved area.
    for (int32_t inset = 0; inset < 2; ++inset) {
        const int32_t x0 = c.x + inset, y0 = c.y + inset, x1 = c.x + c.w - 1 - inset, y1 = c.y + c.h - 1 - inset;
        DrawLine(x0, y0, x1, y0, 0xFFFF, 0, kProgHighlight);
        DrawLine(x0, y1, x1, y1, 0xFFFF, 0, kProgHighlight);
        DrawLine(x0, y0, x0, y1, 0xFFFF, 0, kProgHighlight);
        DrawLine(x1, y0, x1, y1, 0xFFFF, 0, kProgHighlight);
    }
    highlightDrawn = 1;
}

// Blinks this week's marker and follows the mouse. The position is polled on each tick, so
// hovering needs no mouse-move events.
void RaceProgrammeScreen::OnTick(Event& e)
{
    Screen::OnTick(e);
    if (!IsCreated()) return;
    const uint32_t now = CurrentTimeMs();
    // The unsigned difference stays right even when the tick counter wraps around to 0.
    if (thisWeek.shown && thisWeek.pixels && now - thisWeek.lastBlink > kBlinkMs) {
        ScreenUpdate update;
        if (thisWeek.phase)
            DrawImage16(thisWeek.x, thisWeek.y + 1, kThisWeekW, kThisWeekH, 0, thisWeek.pixels, 1);
        else
            g_ImageCache.DrawImage(kThisWeekImage, thisWeek.x, thisWeek.y + 1, 4, this, 1);
        thisWeek.phase ^= 1;
        thisWeek.lastBlink = now;
    }
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    int32_t cx = 0, cy = 0;
    dc->GetMousePosition(cx, cy);
    // The mouse position is made relative to the window, since the card slots hold window
    // coordinates.
    const int32_t card = CardAt(Point(cx - position.x, cy - position.y));
    // Popup and frame are updated only when the card changes, not on each tick.
    if (card == hoveredCard) return;
    if (mode == 0 && popup) {
        if (card < 0) {
            popup->Update(800, 600, 0xFFFF, 1);
        } else {
            const ProgrammeCardSlot& c = cards[card];
            // Asks for the card's lower right corner; Update shifts the panel if it would not fit
            // there.
            popup->Update(c.x + c.w, c.y + c.h, c.code, 0);
        }
    }
    SetHover(card);
}

// A left click that nothing in the window takes ends the modal loop as a cancel.
int RaceProgrammeScreen::OnButton1(Event& e)
{
    const int taken = Window::OnButton1(e);
    if (!taken) {
        g_ModalDrainInput = 0;
        g_ModalCancel = 1;
    }
    return taken;
}

int RaceProgrammeScreen::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

// Handles clicks in order: card, selector cell, tab, closing controls, pad. The low 12 bits of the
// result say which control was hit; the first three cases apply only when that is the screen
// itself.
void RaceProgrammeScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1 || !IsCreated()) return;
    if (popup && mode == 0) popup->Update(800, 600, 0xFFFF, 1);
    const Point p(e.x, e.y);
    const int32_t card = (e.result & 0x0FFF) == (kRaceProgrammeScreenId & 0x0FFF) ? CardAt(p) : -1;
    if (card >= 0) {
        const uint16_t code = cards[card].code;
        // Waits for the button to come up, so this press is over before the detail screen opens or
        // the loop ends.
        WaitButtonsReleased(osWindow);
        SetHover(-1);
        if (mode == 1) {
            g_ModalResult = code;
            return;
        }
        const bool given = horse < 10000;
        // The detail screen's answer becomes the result only when a horse was given; otherwise the
        // race is just viewed and the programme stays open.
        if (ShowRaceDetail(code, given ? 1 : 0, given ? horse : 10000) && given) g_ModalResult = code;
        return;
    }
    if ((e.result & 0x0FFF) == (kRaceProgrammeScreenId & 0x0FFF)) {
        const int32_t cell = SelectorAt(p);
        // A click on the cell already selected changes nothing.
        if (cell >= 0 && cell != (view == 0 ? selectedMeeting : selectedPage)) {
            PlaySoundEffect(kSwitchSound, 0);
            WaitButtonsReleased(osWindow);
            ScreenUpdate update;
            SetHover(-1);
            // Must come before RedrawView, which discards the saved patch.
            RestoreSelectorMarker();
            (view == 0 ? selectedMeeting : selectedPage) = cell;
            RedrawView();
            return;
        }
        for (int32_t tab = 0; tab < 3; ++tab) {
            if (tab == view || !PointInRect(p, Rect(kTabX, kTabY + kTabH * tab, kTabW, kTabH))) continue;
            PlaySoundEffect(kSwitchSound, 0);
            WaitButtonsReleased(osWindow);
            ScreenUpdate update;
            SetHover(-1);
            RestoreTabMarker();
            view = tab;
            // Each view paints only its own parts, so the whole window is cleared to leave nothing
            // of the previous view.
            FillRect(0, 0, w, h, 0, 0, kProgBackdrop);
            RedrawView();
            return;
        }
    }
    const int32_t id = e.result & 0x0FFF;
    if (id == 163 || id == 164 || id == kCancelButtonId) {
        g_ModalCancel = 1;
        return;
    }
    // The pad acts only in the meeting and overseas views; the id tells the move function which
    // way to go.
    if (id >= kPadUp && id <= kPadCentre && view != 2) {
        SetHover(-1);
        if (view == 0)
            selectedMeeting = MoveMeeting(selectedMeeting, id, initialMeeting);
        else
            selectedPage = MoveOverseasPage(selectedPage, id, initialPage);
        RedrawView();
    }
}

// Blocks until the modal loop ends. Mode 0 opens at the current week, in the central meeting
// chosen by the player's region; otherwise kind, period and week all start at 0.
uint16_t RunRaceProgramme(uint32_t selection, int32_t mode)
{
    uint32_t kind = 0, period = 0, week = 0;
    if (mode == 0) {
        kind = GetOwnerRegion(kPlayerOwner) != 0 ? 1 : 0;
        period = GetCurrentPeriod();
        week = GetCurrentWeek();
    }
    const uint32_t track = GetMeetingTrack(kind, period, week, 0, 0);
    const uint32_t ordinal = GetMeetingOrdinal(kind, period, week);
    auto* screen = new RaceProgrammeScreen;
    // Limited before the cast to 16 bits, because a selection such as 65537 would otherwise turn
    // into horse 1.
    screen->Build(uint16_t(selection < 10000 ? selection : 10000), track, ordinal, mode);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Close frees the child controls and buffers, so it has to run before the delete.
    screen->Close();
    delete screen;
    // A race code fits in 16 bits, so a negative or larger loop result means that nothing was
    // picked.
    return result < 0 || result > 0xFFFF ? kRaceProgrammeNoPick : uint16_t(result);
}
