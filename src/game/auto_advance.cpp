/*
 * Runs the automatic passing of weeks as the player sees it: a dialog that sets the number of
 * weeks and the stop switches, and a full-screen panel that shows the managed horses and their
 * latest places meanwhile. The dialog runs in a modal loop on a screen window of its own, and OK
 * writes the switches and starts the advance. The panel is one global object driven by the free
 * functions; RefreshHorses fills its rows, and the drawing and the result animation read those
 * rows afterwards.
 */
#include "game/auto_advance.h"

#include <algorithm>
#include <cstring>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/layer_hooks.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "game/home_panels.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

// The one panel that the Open, Close, Raise and Play functions work on; all of them test IsShown
// first.
AutoAdvancePanel g_AutoAdvancePanel;

namespace {

// Also the key colour of both full-screen windows, so areas filled with it are blended with the
// screen below.
constexpr uint16_t kBackground = 0x0842;
constexpr uint16_t kAutoAdvanceTextColour = 0x0421;
constexpr int32_t kFrameDelay = 10;
// Blend levels of the background colour over the screen below: the panel hides the home screen
// almost, the dialog half.
constexpr int32_t kPanelBlend = 2, kDialogBlend = 1;
// The names on the plates, in the 12-pixel font: nine characters fill the plate.
constexpr int32_t kNameFont = 2, kNameGlyph = 12, kNamePlateWidth = 108;

// ---- The panel's layout ----
constexpr uint16_t kPanelId = 0xF00, kPanelStyle = 0xA0A0;
// The cells share one id and are told apart by their index in the panel's cells array. Style
// 0x8080 is kStyleNotRaisedByClick with composition mode 4 (0x80 >> 5).
constexpr uint16_t kStatusPictureId = 0xF01, kCellId = 0xF02, kChildStyle = 0x8080;
const Rect kStatusPictureRect(304, 56, 192, 48);
constexpr int32_t kCellSide = 24;
constexpr int32_t kEmblemImage = 0, kHeaderImage = 1632, kNamePlateImage = 1625;
constexpr int32_t kYoungLabels = 1626, kOldLabels = 1629;
// Indexed by class, limited to 6 by DrawHorses; classes 0 and 1 share a picture.
constexpr int32_t kClassIcons[7] = {740, 740, 738, 735, 736, 737, 739};
constexpr uint16_t kColtOutline = 0x0CF1, kFillyOutline = 0x4843, kNameColour = 0x7FFF;
// Age less this value gives the row, so ages 3 to 5 or 6 to 8 fill rows 0 to 2.
constexpr uint32_t kYoungestOfBand[2] = {3, 6};

// Row 1, column 2 starts at (328, 296). The name plate is drawn 32 pixels above this point and the
// result cells begin 80 to its right.
Point HorseOrigin(uint32_t row, uint32_t column) { return Point(96 + 116 * int32_t(column), 144 + 152 * int32_t(row)); }

// A filter for QueryManagedHorses. Together with the next one it keeps ages within the three rows
// of a band.
uint32_t IsAgedThreeToFive(uint32_t horse)
{
    const uint32_t age = GetRaceHorseAge(horse);
    return age >= 3 && age <= 5 ? 1 : 0;
}
uint32_t IsAgedSixToEight(uint32_t horse)
{
    const uint32_t age = GetRaceHorseAge(horse);
    return age >= 6 && age <= 8 ? 1 : 0;
}

// ---- The dialog's layout ----
constexpr uint16_t kDialogScreenId = 240, kDialogScreenStyle = 0xA0A8;
// 0xE088 combines modal, stay on top, not raised by click, ticks stopping below, and composition
// mode 4.
constexpr uint16_t kDialogId = 241, kDialogStyle = 0xE088;
const Rect kDialogRect(144, 104, 544, 432);
constexpr uint16_t kOkId = 512, kCancelId = 513, kMinusId = 515, kPlusId = 516;
// The list closes with its first picture and the end mark -1.
constexpr int32_t kOkFrames[] = {4257, 4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267, 4257, -1};
constexpr int32_t kCancelFrames[] = {4268, 4269, 4270, 4271, 4272, 4273, 4274, 4275, 4276, 4277, 4278, 4268, -1};
constexpr int32_t kDialogBackground = 1764, kCardBack = 3910, kLeftHinge = 3923, kRightHinge = 3922;
constexpr int32_t kKnobImage = 332, kSwitchMark = 743;
constexpr int32_t kDateCardBase = 3997, kDigitCardBase = 4057, kCardHalf = 24;
constexpr uint32_t kMaxWeeks = 52;
constexpr int32_t kSwitchSound = 34;
// The game's stop switch of each row, top to bottom: weeks 17 and 22, 30, 39, 50, 51.
constexpr uint32_t kRowStops[kAutoAdvanceSwitches] = {kStopBeforeWeeks17And22, kStopBeforeWeek30, kStopBeforeWeek39,
                                                      kStopBeforeWeek50, kStopBeforeWeek51};
constexpr int32_t kSwitchOnX = 307, kSwitchOffX = 411, kSwitchTop = 195, kSwitchStep = 32;

// Five pixels a week: week 1 puts the knob at 133 and week 52 at 388. SliderValueAt uses the same
// formula, so the drawing and the hit test agree.
int32_t KnobX(uint32_t count) { return 128 + 5 * int32_t(count); }

// One flip card: its place and the base of its pictures.
struct Card {
    // Each value takes five consecutive pictures from the base: upper half, lower half, then three
    // turning ones. Twelve months take 60, so the date pictures from 3997 end where the digits
    // begin at 4057.
    int32_t x, y, base;
};
constexpr Card kMonthCard{156, 9, kDateCardBase}, kWeekCard{244, 9, kDateCardBase};
constexpr Card kTensCard{220, 79, kDigitCardBase}, kUnitsCard{252, 79, kDigitCardBase};

void DrawCardHalves(Canvas* canvas, const Card& card, int32_t upper, int32_t lower)
{
    g_ImageCache.DrawImage(upper, card.x, card.y, 0, canvas, 0);
    g_ImageCache.DrawImage(lower, card.x, card.y + kCardHalf, 0, canvas, 0);
}

int32_t Upper(const Card& c, uint32_t v) { return c.base + 5 * int32_t(v); }
int32_t Lower(const Card& c, uint32_t v) { return c.base + 1 + 5 * int32_t(v); }
// k runs from 1 to 3: for the digit 3 and k = 1 this is 4057 + 1 + 1 + 15 = 4074.
int32_t Turning(const Card& c, uint32_t v, int32_t k) { return c.base + 1 + k + 5 * int32_t(v); }

// The full-screen window behind the dialog. It draws the dialog's background and card backs on its
// own surface, and holds the dialog as a member that becomes its child.
class AutoAdvanceDialogScreen : public Window {
public:
    AutoAdvanceDialog dialog;
    AutoAdvanceDialogScreen()
    {
        Create(g_MainWindowHandle, kDialogScreenId, kDialogScreenStyle, 0, 0, 800, 600, 0xFFFF);
        keyColour = kBackground;
        blendLevel = kDialogBlend;
    }
    // Does nothing when the screen was closed already. The dialog member is destroyed after this
    // body but before the Window base, so it can still take itself out of the child list.
    ~AutoAdvanceDialogScreen() override { Window::Close(); }
    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, kBackground);
        g_ImageCache.DrawImage(kDialogBackground, kDialogRect.x, kDialogRect.y, 0, this, 0);
        // These places are screen coordinates, while the Card places are relative to the dialog:
        // the month card at (156, 9) lies at (300, 113) here.
        g_ImageCache.DrawImage(kCardBack, 304, 114, 4, this, 0);
        g_ImageCache.DrawImage(kCardBack, 392, 114, 4, this, 0);
        g_ImageCache.DrawImage(kLeftHinge, 368, 184, 4, this, 0);
        g_ImageCache.DrawImage(kRightHinge, 400, 184, 4, this, 0);
    }
    // The repeat buttons report to the root window, which is this one.
    void OnNotify(Event& e) override
    {
        if (e.type == EventButton1 && (e.result == kMinusId || e.result == kPlusId)) dialog.OnNotify(e);
    }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
};

}  // namespace

// ---- Recent places and pictures ---------------------------------------------------------------------

void CollectRecentPlaces(uint32_t horse, uint32_t* cells, uint32_t shift)
{
    // With shift 0 the first cell is last week; otherwise it is the current week. A run two weeks
    // back therefore goes to cells[1] in the first case and to cells[2] in the second.
    const int32_t s = shift == 0 ? 1 : 0;
    for (uint32_t k = 0; k < kRecentWeeks; ++k) cells[k] = kNoRunPlace;
    WalkHorseHistory(horse, -1, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t) {
        const int32_t weeks = WeeksUntilRaceForHorse(code, h);
        // Past races come as negative week counts, and the distance is what picks the cell.
        const int32_t w = weeks < 0 ? -weeks : weeks;
        // Ends the walk at the first run too old for the cells, which relies on the history being
        // walked from the newest run back.
        if (w >= s + int32_t(kRecentWeeks)) return 1;
        if (w >= s) cells[w - s] = std::min(place, kNoRunPlace);
        return 0;
    });
}

// Frame 3 is the picture at rest and frame 1 is shared by all values. Value 2 runs through 3941,
// 3932, 3939 and 3940. Larger values count as kNoRunPlace.
int32_t ResultCellImage(uint32_t value, uint32_t frame)
{
    const int32_t v = int32_t(std::min(value, kNoRunPlace));
    switch (frame) {
    case 0: return 3935 + 3 * v;
    case 1: return 3932;
    case 2: return 3933 + 3 * v;
    default: return 3934 + 3 * v;
    }
}

// Any nonzero sequence picks the second row, and frames past 3 stay on the last picture, which is
// the one at rest.
int32_t StatusPictureImage(uint32_t sequence, uint32_t frame)
{
    static constexpr int32_t kFrames[2][4] = {{3994, 3992, 3990, 3995}, {3991, 3992, 3993, 3996}};
    return kFrames[sequence ? 1 : 0][std::min(frame, 3u)];
}

// Takes turns by week when both bands have horses: with 2 young and 3 old, week 10 shows the old
// and week 11 the young. If one band is empty the other is shown in both.
bool IsOldBandShown(uint32_t weekIndex, uint32_t young, uint32_t old)
{
    if (weekIndex % 2 == 0) return old > 0 || young == 0;
    return young == 0 && old > 0;
}

void GetAutoAdvanceTargetDate(uint32_t* year, uint32_t* month, uint32_t* weekOfMonth)
{
    // Week index 50 plus 4 weeks gives 54, which is week 2 of the next year. One subtraction is
    // enough while the sum stays below 104.
    uint32_t target = GetCurrentWeekIndex() + GetAutoAdvanceWeeks();
    *year = GetGameYearMod10000() + 1;
    if (target >= 52) {
        target -= 52;
        ++*year;
    }
    WeekToMonthWeek(target / 4, target % 4, month, weekOfMonth);
}

// ---- The progress panel -------------------------------------------------------------------------------

AutoAdvancePanel::~AutoAdvancePanel() { DeleteChildren(); }

// Builds the panel and its children, then opens it animated. The child pointers are overwritten,
// so it must not run while children exist; OpenAutoAdvancePanel checks that the panel is not
// shown.
int AutoAdvancePanel::Create()
{
    Window::Create(g_MainWindowHandle, kPanelId, kPanelStyle, 0, 0, 800, 600, 0xFFFF);
    // The background colour is blended over what lies below (three parts to one); the rest is
    // drawn as it is.
    keyColour = kBackground;
    blendLevel = kPanelBlend;
    datePanel = new DateMoneyPanel;
    AddChild(datePanel);
    statusPicture = new Window;
    statusPicture->Create(g_MainWindowHandle, kStatusPictureId, kChildStyle, kStatusPictureRect.x, kStatusPictureRect.y,
                          kStatusPictureRect.w, kStatusPictureRect.h, 0xFFFF);
    AddChild(statusPicture);
    for (uint32_t r = 0; r < kAutoAdvanceRows; ++r)
        for (uint32_t k = 0; k < kAutoAdvanceColumns; ++k)
            for (uint32_t j = 0; j < kRecentWeeks; ++j) {
                Window* cell = new Window;
                cell->Create(g_MainWindowHandle, kCellId, kChildStyle, 176 + 116 * int32_t(k),
                             139 + 152 * int32_t(r) + 22 * int32_t(j), kCellSide, kCellSide, 0xFFFF);
                // Row by row, then by column, then by week, in step with the position given above.
                // The first cell of row 1, column 2 is at (408, 291).
                cells[(r * kAutoAdvanceColumns + k) * kRecentWeeks + j] = cell;
                AddChild(cell);
            }
    OpenAnimated(*this, 0);
    return 1;
}

// Sets each pointer to null after deleting, so the destructor finds nothing left to do after a
// Close.
void AutoAdvancePanel::DeleteChildren()
{
    auto drop = [this](Window*& child) {
        if (!child) return;
        RemoveChild(child);
        g_Screen.ReleaseWindowDib(child->dib);
        // Emptied because the child's destructor would otherwise release the surface a second
        // time.
        child->dib = WindowDib{};
        delete child;
        child = nullptr;
    };
    if (datePanel) {
        RemoveChild(datePanel);
        delete datePanel;
        datePanel = nullptr;
    }
    drop(statusPicture);
    for (Window*& cell : cells) drop(cell);
}

void AutoAdvancePanel::Close()
{
    if (!IsShown()) return;
    // The animated closing closes the window itself through this slot.
    if (closing_) {
        Window::Close();
        return;
    }
    closing_ = true;
    CloseAnimated(*this, 1);
    closing_ = false;
    // Comes after the animation has returned, so the child windows still exist while the panel
    // closes.
    DeleteChildren();
}

void AutoAdvancePanel::OnTick(Event& e) { TickChildPanels(*this, e); }

void AutoAdvancePanel::Draw()
{
    ScreenUpdate update;
    // The whole surface becomes key colour first; what is drawn over it is not blended.
    FillRect(0, 0, w, h, 0, 0, kBackground);
    g_ImageCache.DrawImage(kEmblemImage, 224, 18, 4, this, 0);
    g_ImageCache.DrawImage(kHeaderImage, 272, 16, 4, this, 0);
    uint32_t year = 0, month = 0, weekOfMonth = 0;
    GetAutoAdvanceTargetDate(&year, &month, &weekOfMonth);
    SetTextColour(4, kAutoAdvanceTextColour, 0);
    char text[32];
    FormatToBuffer(text, "%4w年目", year);
    PrintText(286, 26, text, sizeof text);
    // Month and week count from 0 and are printed from 1.
    FormatToBuffer(text, "%2w月", month + 1);
    PrintText(382, 26, text, sizeof text);
    FormatToBuffer(text, "%w週", weekOfMonth + 1);
    PrintText(430, 26, text, sizeof text);
    RefreshHorses(0, 0);
}

// Chooses the age band, fills slots and rowCounts, and redraws everything below the header.
// DrawHorses and PlayResults depend on the rows left here, so it has to run before them and again
// when the horses or the week change.
void AutoAdvancePanel::RefreshHorses(uint32_t status, uint32_t shift)
{
    ScreenUpdate update;
    FillRect(0, 112, 800, 488, 0, 0, kBackground);
    // A null list asks for the number alone.
    const uint32_t young = QueryManagedHorses(0, IsAgedThreeToFive, nullptr);
    const uint32_t old = QueryManagedHorses(0, IsAgedSixToEight, nullptr);
    const bool oldBand = IsOldBandShown(GetCurrentWeekIndex(), young, old);
    uint16_t list[kRaceHorseNone + 1];
    uint32_t ages[kRaceHorseNone];
    const uint32_t n = QueryManagedHorses(0, oldBand ? IsAgedSixToEight : IsAgedThreeToFive, list);
    for (uint32_t i = 0; i < n; ++i) ages[i] = GetRaceHorseAge(list[i]);
    // Sorts by age, youngest first, and moves the horse numbers along with their ages.
    if (n >= 2) MergeSortArray<uint32_t, uint16_t, uint16_t>(ages, list, nullptr, n, 1, CompareUnsigned);
    for (uint32_t& c : rowCounts) c = 0;
    // A row has six places: a seventh horse of one age is left out, the first six stay.
    for (uint32_t i = 0; i < n; ++i) {
        // An age below the band would wrap to a huge row number, which the next test drops too.
        const uint32_t row = ages[i] - kYoungestOfBand[oldBand ? 1 : 0];
        if (row >= kAutoAdvanceRows || rowCounts[row] >= kAutoAdvanceColumns) continue;
        slots[row][rowCounts[row]++] = list[i];
    }
    const int32_t labels = oldBand ? kOldLabels : kYoungLabels;
    for (uint32_t r = 0; r < kAutoAdvanceRows; ++r)
        g_ImageCache.DrawImage(labels + int32_t(r), 24, 144 + 152 * int32_t(r), 4, this, 0);
    // Frame 3 is the last of its sequence and so the one that stays on view.
    DrawStatusPicture(status, 3);
    DrawHorses(shift);
    if (datePanel) datePanel->Redraw();
}

void AutoAdvancePanel::DrawHorses(uint32_t shift)
{
    ScreenUpdate update;
    // Clears the cells of empty places as well, or results of horses no longer listed would
    // remain.
    for (Window* cell : cells)
        if (cell) cell->FillRect(0, 0, kCellSide, kCellSide, 0, 0, 0);
    for (uint32_t r = 0; r < kAutoAdvanceRows; ++r)
        for (uint32_t k = 0; k < rowCounts[r]; ++k) {
            // Inside this loop h is the horse, not the window's height.
            const uint32_t h = slots[r][k];
            const Point at = HorseOrigin(r, k);
            g_ImageCache.DrawImage(kNamePlateImage, at.x, at.y - 32, 4, this, 0);
            const char* name = GetRaceHorseName(h, 0);
            // In bytes. A double-byte character takes two, so a name of four characters is 8
            // bytes, 48 pixels wide and starts 30 pixels into the plate. Names wider than the
            // plate start at its left edge.
            const int32_t length = int32_t(std::strlen(name));
            SelectFont(kNameFont);
            DrawOutlinedShadowTextFit(this, at.x + std::max(0, kNamePlateWidth - kNameGlyph * (length / 2)) / 2, at.y - 26,
                                      name, 40, kNameColour, GetRaceHorseSex(h) == 0 ? kColtOutline : kFillyOutline);
            // Pairs with SelectFont above; without it later text would use the small font.
            RestoreDefaultFont();
            DrawRaceHorseHeadScaled(this, Rect(at.x + 8, at.y, 64, 80), h);
            g_ImageCache.DrawImage(kClassIcons[std::min(GetRaceHorseClass(h), 6u)], at.x + 41, at.y + 64, 4, this, 0);
            uint32_t places[kRecentWeeks];
            CollectRecentPlaces(h, places, shift);
            for (uint32_t j = 0; j < kRecentWeeks; ++j)
                if (Window* cell = Cell(r, k, j)) DrawResultCell(*cell, places[j], 3);
        }
}

void AutoAdvancePanel::DrawResultCell(Window& cell, uint32_t value, uint32_t frame)
{
    g_ImageCache.DrawImage(ResultCellImage(value, frame), 0, 0, 0, &cell, 0);
}

void AutoAdvancePanel::DrawStatusPicture(uint32_t sequence, uint32_t frame)
{
    if (statusPicture) g_ImageCache.DrawImage(StatusPictureImage(sequence, frame), 0, 0, 0, statusPicture, 0);
}

// Rebuilds the rows for the week now starting, which is where the age bands change over, then
// plays status sequence 0. The cells leave the current week out, as its races are still to come.
void AutoAdvancePanel::PlayWeekStart()
{
    RefreshHorses(1, 0);
    for (uint32_t f = 0; f < 4; ++f) {
        {
            // This scope ends before the wait, so that the finished picture is on the screen
            // during it.
            ScreenUpdate update;
            DrawStatusPicture(0, f);
        }
        DelayFrames(kFrameDelay);
    }
}

// Plays the cells moving on by one week: a place in cell 0 goes to cell 1, and this week's goes to
// cell 0. It uses the rows of the last RefreshHorses, and this week's races must already be in the
// history.
void AutoAdvancePanel::PlayResults()
{
    // Filled only up to rowCounts; the drawing loop below has the same bounds, so unfilled entries
    // are not read.
    uint32_t before[kAutoAdvanceRows][kAutoAdvanceColumns][kRecentWeeks];
    uint32_t after[kAutoAdvanceRows][kAutoAdvanceColumns][kRecentWeeks];
    for (uint32_t r = 0; r < kAutoAdvanceRows; ++r)
        for (uint32_t k = 0; k < rowCounts[r]; ++k) {
            CollectRecentPlaces(slots[r][k], before[r][k], 0);
            CollectRecentPlaces(slots[r][k], after[r][k], 1);
        }
    for (uint32_t f = 0; f < 4; ++f) {
        {
            ScreenUpdate update;
            DrawStatusPicture(1, f);
            for (uint32_t r = 0; r < kAutoAdvanceRows; ++r)
                for (uint32_t k = 0; k < rowCounts[r]; ++k)
                    for (uint32_t j = 0; j < kRecentWeeks; ++j)
                        if (Window* cell = Cell(r, k, j)) DrawResultCell(*cell, f < 2 ? before[r][k][j] : after[r][k][j], f);
        }
        DelayFrames(kFrameDelay);
    }
}

int OpenAutoAdvancePanel() { return g_AutoAdvancePanel.IsShown() ? 0 : g_AutoAdvancePanel.Create(); }

void CloseAutoAdvancePanel()
{
    if (g_AutoAdvancePanel.IsShown()) g_AutoAdvancePanel.Close();
}

// Links the panel's surface in again before moving the window up the stack.
void RaiseAutoAdvancePanel()
{
    if (!g_AutoAdvancePanel.IsShown()) return;
    g_AutoAdvancePanel.RemakeDib(-1);
    g_App.BringWindowToFront(g_MainWindowHandle, &g_AutoAdvancePanel);
}

void PlayAutoAdvanceWeekStart()
{
    if (g_AutoAdvancePanel.IsShown()) g_AutoAdvancePanel.PlayWeekStart();
}

void PlayAutoAdvanceResults()
{
    if (g_AutoAdvancePanel.IsShown()) g_AutoAdvancePanel.PlayResults();
}

// ---- The dialog -----------------------------------------------------------------------------------------

AutoAdvanceDialog::~AutoAdvanceDialog() { AutoAdvanceDialog::Close(); }

// Sets up the values, the dialog's window and its buttons, then hangs the dialog into the screen
// window. It is not shown by itself: it appears when the screen is redrawn.
void AutoAdvanceDialog::Create(Window& screen)
{
    count = kMaxWeeks;
    for (uint32_t r = 0; r < kAutoAdvanceSwitches; ++r) switches[r] = IsAutoAdvanceStopOn(kRowStops[r]) ? 1 : 0;
    // The drawn values record what the cards show. AnimateCards compares against them, so they
    // must match the count that the first Draw uses.
    drawnCount = kMaxWeeks;
    AddWeeksToCurrentMonthWeek(int32_t(kMaxWeeks), &drawnMonth, &drawnWeek);
    backgroundsCaptured = 0;
    Window::Create(g_MainWindowHandle, kDialogId, kDialogStyle, kDialogRect.x, kDialogRect.y, kDialogRect.w,
                   kDialogRect.h, 0xFFFF);
    okButton = new AnimatedButton(kOkId, Rect(360, 350, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kOkFrames, -1);
    cancelButton = new AnimatedButton(kCancelId, Rect(432, 350, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kCancelFrames, -1);
    minusButton = new RepeatButton(kMinusId, Rect(36, 139, 48, 48), 1161, 1163, 0xFFFF, 50);
    plusButton = new RepeatButton(kPlusId, Rect(450, 139, 48, 48), 1164, 1166, 0xFFFF, 50);
    for (HotSpot* b : {static_cast<HotSpot*>(okButton), static_cast<HotSpot*>(cancelButton),
                       static_cast<HotSpot*>(minusButton), static_cast<HotSpot*>(plusButton)})
        AddChild(b);
    screen.AddChild(this);
}

// Can be called repeatedly: RunAutoAdvanceDialog calls it and so does the destructor. The buttons
// leave the child list before they are deleted, and their pointers are then null.
void AutoAdvanceDialog::Close()
{
    for (Control* b : {static_cast<Control*>(okButton), static_cast<Control*>(cancelButton),
                       static_cast<Control*>(minusButton), static_cast<Control*>(plusButton)}) {
        if (!b) continue;
        RemoveChild(b);
        delete b;
    }
    okButton = cancelButton = nullptr;
    minusButton = plusButton = nullptr;
    if (owner) owner->RemoveChild(this);
    if (dib.linked || dib.pixels) {
        g_Screen.ReleaseWindowDib(dib);
        dib = WindowDib{};
    }
}

void AutoAdvanceDialog::OnTick(Event& e) { TickButtons(*this, e); }

void AutoAdvanceDialog::DrawKnob() { g_ImageCache.DrawImage(kKnobImage, KnobX(count), 147, 4, this, 0); }

// Draws the marks without erasing the opposite ones, so OnClick clears both places of each row
// first.
void AutoAdvanceDialog::DrawSwitchMarkers()
{
    for (uint32_t r = 0; r < kAutoAdvanceSwitches; ++r)
        g_ImageCache.DrawImage(kSwitchMark, switches[r] ? kSwitchOnX : kSwitchOffX, kSwitchTop + kSwitchStep * int32_t(r),
                               4, this, 0);
}

void AutoAdvanceDialog::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    uint32_t month = 0, week = 0;
    AddWeeksToCurrentMonthWeek(int32_t(count), &month, &week);
    DrawCardHalves(this, kMonthCard, Upper(kMonthCard, month), Lower(kMonthCard, month));
    DrawCardHalves(this, kWeekCard, Upper(kWeekCard, week), Lower(kWeekCard, week));
    // Tens and units: 52 shows a 5 and a 2, and 7 shows a leading 0.
    DrawCardHalves(this, kTensCard, Upper(kTensCard, count / 10), Lower(kTensCard, count / 10));
    DrawCardHalves(this, kUnitsCard, Upper(kUnitsCard, count % 10), Lower(kUnitsCard, count % 10));
    DrawKnob();
    DrawSwitchMarkers();
    // Done once, when everything under the buttons is drawn; Redraw draws the buttons as children
    // after Draw returns.
    if (!backgroundsCaptured) {
        CaptureButtonBackgrounds(*this);
        backgroundsCaptured = 1;
    }
}

// Flips the cards from the drawn values to those of count, in four steps. Going forward waits a
// frame before each step, going back does not wait.
void AutoAdvanceDialog::AnimateCards(bool forward)
{
    uint32_t month = 0, week = 0;
    AddWeeksToCurrentMonthWeek(int32_t(count), &month, &week);
    const struct {
        const Card& card;
        uint32_t from, to;
    } flips[] = {{kMonthCard, drawnMonth, month},
                 {kWeekCard, drawnWeek, week},
                 {kTensCard, drawnCount / 10, count / 10},
                 {kUnitsCard, drawnCount % 10, count % 10}};
    for (int32_t step = 0; step < 4; ++step) {
        if (forward) DelayFrames(1);
        ScreenUpdate update;
        for (const auto& f : flips) {
            // A card that keeps its value stays still: from 21 to 22 only the units turn, from 19
            // to 20 both digits do.
            if (f.from == f.to) continue;
            int32_t upper = 0, lower = 0;
            FlipPictures(f.card.base, f.from, f.to, forward, step, &upper, &lower);
            DrawCardHalves(this, f.card, upper, lower);
        }
    }
    ScreenUpdate update;
    // Wide enough for any knob place: the knob is drawn from 133 to 388 and this strip runs from
    // 128 to 408.
    FillRect(128, 147, 281, 32, 0, 0, 0);
    DrawKnob();
    // The next change starts from here; left out, cards would flip from an outdated value.
    drawnCount = count;
    drawnMonth = month;
    drawnWeek = week;
}

// Gives the two halves of a card for one step; step 3 shows the new value at rest. Digit 3 to 4
// forward starts with upper 4074 and lower 4073 and ends with 4077 and 4078. Going back uses the
// same turning pictures in reverse order.
void AutoAdvanceDialog::FlipPictures(int32_t base, uint32_t from, uint32_t to, bool forward, int32_t step,
                                     int32_t* upper, int32_t* lower)
{
    const Card c{0, 0, base};
    const uint32_t o = from, n = to;
    // Keeps the index inside the four-entry tables.
    step = std::clamp(step, 0, 3);
    if (forward) {
        const int32_t ups[4] = {Turning(c, o, 1), Upper(c, n), Upper(c, n), Upper(c, n)};
        const int32_t lows[4] = {Lower(c, o), Turning(c, o, 2), Turning(c, n, 3), Lower(c, n)};
        *upper = ups[step], *lower = lows[step];
    } else {
        const int32_t ups[4] = {Upper(c, o), Upper(c, o), Turning(c, n, 1), Upper(c, n)};
        const int32_t lows[4] = {Turning(c, o, 3), Turning(c, n, 2), Lower(c, n), Lower(c, n)};
        *upper = ups[step], *lower = lows[step];
    }
}

// Does not check the range: callers pass 1 to 52.
void AutoAdvanceDialog::ChangeCount(uint32_t value, bool forward)
{
    count = value;
    AnimateCards(forward);
}

// The switches are stored before the start, so the advance begins with the stops just chosen.
// Cancel does not come here, and the stored switches stay as they were.
void AutoAdvanceDialog::ApplySettings()
{
    for (uint32_t r = 0; r < kAutoAdvanceSwitches; ++r) SetAutoAdvanceStopOn(kRowStops[r], int(switches[r]));
    StartAutoAdvanceWithStops(count);
}

// Returns 0 for a point off the slider, so 0 is not a week count here.
uint32_t AutoAdvanceDialog::SliderValueAt(const Point& p)
{
    if (p.y < 147 || p.y >= 180) return 0;
    // Knob places are 16 wide but 5 apart, so they overlap and the lowest match wins: x = 200 lies
    // in the places of 12, 13 and 14 and gives 12.
    for (uint32_t k = 1; k <= kMaxWeeks; ++k)
        if (PointInRect(p, Rect(KnobX(k), 147, 16, 32))) return k;
    // The areas beyond both ends jump to the first and the last value.
    if (PointInRect(p, Rect(85, 147, 32, 32))) return 1;
    if (PointInRect(p, Rect(404, 147, 48, 32))) return kMaxWeeks;
    return 0;
}

// Even results mean on and odd ones off, with the row in the upper part: 5 is row 2, off. -1 means
// no switch was hit.
int32_t AutoAdvanceDialog::SwitchAt(const Point& p)
{
    for (int32_t r = 0; r < int32_t(kAutoAdvanceSwitches); ++r) {
        const int32_t y = kSwitchTop + kSwitchStep * r;
        if (PointInRect(p, Rect(kSwitchOnX, y, 74, 16))) return r * 2;
        if (PointInRect(p, Rect(kSwitchOffX, y, 74, 16))) return r * 2 + 1;
    }
    return -1;
}

void AutoAdvanceDialog::OnClick(const Point& p)
{
    const int32_t hit = SwitchAt(p);
    if (hit >= 0) {
        // The switch changes when the button is released, not when it goes down.
        WaitButtonsReleased(g_MainWindowHandle);
        switches[hit / 2] = hit % 2 == 0 ? 1 : 0;
        {
            ScreenUpdate update;
            for (int32_t r = 0; r < int32_t(kAutoAdvanceSwitches); ++r) {
                // Clears the places of both marks in each row, since the new mark may be on the
                // other side.
                FillRect(kSwitchOnX, kSwitchTop + kSwitchStep * r, 16, 16, 0, 0, 0);
                FillRect(kSwitchOffX, kSwitchTop + kSwitchStep * r, 16, 16, 0, 0, 0);
            }
            DrawSwitchMarkers();
        }
        if (IsSoundEffectsOn()) PlaySoundEffect(kSwitchSound, 0);
    }
    // Taken while the button is down: the press this click came with is, even when its release
    // came with it in one pump (a quick click); after waiting for a switch's release it is not.
    const uint32_t value = SliderValueAt(p);
    const bool down = hit < 0 || AnyButtonDown(g_MainWindowHandle);
    // The slider ends above the switches, at y 180 against 195, so one click cannot change both.
    if (value != 0 && down && value != count) ChangeCount(value, value > count);
}

void AutoAdvanceDialog::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    switch (e.result) {
    case kOkId:
        ApplySettings();
        g_ModalResult = 0;
        return;
    case kCancelId:
        g_ModalCancel = 1;
        return;
    case kMinusId: {
        // Holding the button speeds it up: a repeatCount of 6 gives a step of 4. The step is
        // limited to count because the unsigned subtraction would wrap: from 3 it becomes 3, and
        // the result 0 is raised to 1.
        const uint32_t step = std::min<uint32_t>(minusButton ? minusButton->repeatCount / 2 + 1 : 1, count);
        ChangeCount(std::max<uint32_t>(count - step, 1), false);
        return;
    }
    case kPlusId: {
        // From 50 a step of 5 is cut to 3, and the sum 53 is then limited to 52.
        const uint32_t step = std::min<uint32_t>(plusButton ? plusButton->repeatCount / 2 + 1 : 1, kMaxWeeks + 1 - count);
        ChangeCount(std::min(count + step, kMaxWeeks), true);
        return;
    }
    default:
        // The dialog's own id means that no button took the press. The point is relative to the
        // dialog, as the hit tests expect.
        if (e.result == id) OnClick(Point(e.x, e.y));
        return;
    }
}

// Returns 1 when the dialog was confirmed, and 0 when it was cancelled or the event that unlocks
// it is not done yet. By the time it returns 1, OnNotify has already applied the settings.
int RunAutoAdvanceDialog()
{
    if (!g_EventManager.IsEventDone(1, 14)) {
        ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kHomeAutoAdvanceNotYet), g_MainWindowHandle);
        return 0;
    }
    AutoAdvanceDialogScreen screen;
    {
        ScreenUpdate update;
        // The dialog must be in the child list before Redraw, which draws it along with the
        // screen.
        screen.dialog.Create(screen);
        screen.Show();
        screen.Redraw();
    }
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Closed before the screen, while its owner and the surface list still have it.
    screen.dialog.Close();
    screen.Close();
    return result != -1 ? 1 : 0;
}
