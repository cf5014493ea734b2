// The conquest rates: two shares of the graded races won, their window with two bars, and the
// lists of the domestic and the overseas graded races.
#include "screens/lists/conquest_rates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/pixel_kernels.h"
#include "framework/text_renderer.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/offscreen_window.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

// The button numbers all lie below 0x1000, so the handlers can test them on the low 12 bits of a
// result. Both the rate window and the list use kCqCloseButton, and each handler answers for its
// own window.
constexpr uint16_t kCqRateWindowId = 244, kCqListScreenId = 240, kCqListWindowId = 241;
constexpr uint16_t kCqFloatingStyle = 0xA088;  // composition 4, ticks stop below, modal, not raised
constexpr uint16_t kCqCloseButton = 1792, kCqDomesticButton = 1795, kCqOverseasButton = 1796;
// The buttons' pictures: close, domestic list, overseas list (normal, pressed).
constexpr int32_t kCqClosePictures[2] = {3332, 3333};
constexpr int32_t kCqDomesticPictures[2] = {3336, 3337};
constexpr int32_t kCqOverseasPictures[2] = {3338, 3339};
constexpr int32_t kCqRateBackground = 1747, kCqListFrame = 1746, kCqDomesticHeading = 185, kCqOverseasHeading = 186;
constexpr int32_t kCqWonMark = 1065;
// A full bar is 200 pixels for 100 percent, so each percent is 2 pixels wide.
constexpr int32_t kCqBarW = 200, kCqBarH = 24;
constexpr uint16_t kCqDomesticBarColour = 0x4843, kCqOverseasBarColour = 0x0CF1;
constexpr int32_t kCqWhiteText = 0x7FFF, kCqDarkOutline = 0x0421;
constexpr int32_t kCqRateFont = 9;
constexpr uint16_t kCqWonColour = 0x4843, kCqRowColour = 0x0421;
constexpr int32_t kCqRowHeight = 24, kCqFirstRowY = 72;
const Point kCqFirstRatePosition(212, 172);

// Lasts between openings of the rate window: Open reads it and a drag writes it. It is defined
// after kCqFirstRatePosition because it copies that value, and the objects of one source file are
// initialised in the order they are written.
Point g_ConquestRatePosition = kCqFirstRatePosition;

// The domestic graded positions: central G1, regional G1 to central G2, regional G2 to central
// G3, regional G3.
constexpr uint32_t kCqDomesticRanges[4][2] = {{0, 21}, {183, 37}, {392, 73}, {653, 25}};
// Each pair is a first position and a length. The lengths add up to the group sizes in the header:
// 162 + 172 + 188 = 522 here, 21 + 37 + 73 + 25 = 156 above. The two tables interleave without a
// gap, 0 + 21 = 21, 21 + 162 = 183, 183 + 37 = 220 and so on up to 678, so a changed length shifts
// the starts after it in both tables, and the header's constants with them.
constexpr uint32_t kCqOverseasRanges[3][2] = {{21, 162}, {220, 172}, {465, 188}};

// The window with the two rates. Open renders the bars to pixel arrays once, Draw cuts each to its
// rate, and OnNotify closes the window, runs one of the race lists or drags the window.
class ConquestRateWindow : public Window {
public:
    // Percentages as ConquestRateOf gives them. DrawBar caps a larger value at 100, but the
    // printed text does not.
    uint32_t domestic = 0, overseas = 0;

    ConquestRateWindow(uint32_t d, uint32_t o) : domestic(d), overseas(o) {}

    void Open()
    {
        const Point at = g_ConquestRatePosition;
        Create(g_MainWindowHandle, kCqRateWindowId, kCqFloatingStyle, at.x, at.y, 336, 176, 0xFFFF);
        // The two bars rendered once, off the screen, then kept as pixels.
        {
            // Both bars share one work window, the domestic one in the upper 24 rows and the
            // overseas one in the lower 24. It ends with this block, so the pixels have to be read
            // out before the closing brace.
            OffscreenWindow work(this, 800, 600, kCqBarW, 2 * kCqBarH);
            work.FillRect(0, 0, kCqBarW, 2 * kCqBarH, 0, 0, 0);
            work.FillRect(0, 0, kCqBarW, kCqBarH, 0, 0, kCqDomesticBarColour);
            work.FillRect(0, kCqBarH, kCqBarW, kCqBarH, 0, 0, kCqOverseasBarColour);
            // ReadPixels writes through a bare pointer, so each array gets its full 200 x 24 =
            // 4800 pixels first.
            domesticBar_.assign(size_t(kCqBarW * kCqBarH), 0);
            overseasBar_.assign(size_t(kCqBarW * kCqBarH), 0);
            work.ReadPixels(0, 0, kCqBarW, kCqBarH, domesticBar_.data());
            work.ReadPixels(0, kCqBarH, kCqBarW, kCqBarH, overseasBar_.data());
        }
        buttons_[0] = new PictureButton(kCqCloseButton, 256, 99, 64, 64, kCqClosePictures[0], kCqClosePictures[1], 0xFFFF);
        buttons_[1] = new PictureButton(kCqOverseasButton, 176, 99, 64, 64, kCqOverseasPictures[0], kCqOverseasPictures[1], 0xFFFF);
        buttons_[2] = new PictureButton(kCqDomesticButton, 96, 99, 64, 64, kCqDomesticPictures[0], kCqDomesticPictures[1], 0xFFFF);
        for (PictureButton* b : buttons_) AddChild(b);
        Show();
    }

    void Close() override
    {
        // The loop takes each pointer by reference, so setting it to null changes the array
        // itself. A second Close, or a Draw after it, then skips the deleted buttons.
        for (PictureButton*& b : buttons_) {
            if (!b) continue;
            RemoveChild(b);
            delete b;
            b = nullptr;
        }
        domesticBar_.clear();
        overseasBar_.clear();
        Window::Close();
    }

    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(kCqRateBackground, 0, 0, DrawModeTransparent, this, 1);
        // A bar starts at x 60 and ends at 260 at most, so the text at 262 or 270 stays clear of
        // it.
        DrawBar(44, domestic, domesticBar_);
        DrawBar(76, overseas, overseasBar_);
        SelectFont(kCqRateFont);
        char text[16];
        // The percent sign is the full-width character, which is no format sign and so needs no
        // doubling.
        FormatToBuffer(text, "%y％", domestic);
        DrawOutlinedShadowText(this, ConquestRateTextX(domestic), 44, text, kCqWhiteText, kCqDarkOutline);
        FormatToBuffer(text, "%y％", overseas);
        DrawOutlinedShadowText(this, ConquestRateTextX(overseas), 76, text, kCqWhiteText, kCqDarkOutline);
        RestoreDefaultFont();
        for (PictureButton* b : buttons_)
            if (b) b->Redraw();
    }

    int OnButton2(Event&) override
    {
        // Only the flag is set here. ShowConquestRates closes the window once its modal loop has
        // returned, so the buttons are not deleted while one of their events is still being
        // handled.
        g_ModalCancel = 1;
        return 1;
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        switch (e.result & 0x0FFF) {
            case kCqCloseButton: g_ModalCancel = 1; return;
            // The list runs a modal loop of its own inside this handler, which goes on only after
            // the list has been closed.
            case kCqDomesticButton: ShowDomesticConquestList(); return;
            case kCqOverseasButton: ShowOverseasConquestList(); return;
            default:
                // Anywhere else the window follows the mouse, and opens there next time.
                DragMove();
                // Read after DragMove, so that the place stored is the one the window was left at.
                g_ConquestRatePosition = position;
                return;
        }
    }

private:
    PictureButton* buttons_[3] = {};
    std::vector<uint16_t> domesticBar_, overseasBar_;

    // Draws the left part of a stored bar. A rate of 37 gives 37 x 200 / 100 = 74 pixels, and a
    // rate of 0 draws nothing.
    void DrawBar(int32_t y, uint32_t rate, const std::vector<uint16_t>& bar)
    {
        const int32_t width = int32_t(std::min<uint32_t>(rate, 100)) * kCqBarW / 100;
        if (width <= 0 || bar.empty()) return;
        std::vector<uint16_t> part(size_t(width * kCqBarH));
        // The stored bar has 200 pixels to a row, while the image drawn needs rows of exactly
        // `width` pixels, so the rows are packed anew. At width 74, row 2 is copied from offset
        // 400 to offset 148.
        for (int32_t r = 0; r < kCqBarH; ++r)
            std::copy_n(bar.begin() + r * kCqBarW, width, part.begin() + r * width);
        DrawImage16(60, y, width, kCqBarH, DrawModeTransparentBlend, part.data(), 1);
    }
};

// The rows of the race list, scrolled by the bar, the wheel and the close button's page.
class ConquestRaceList : public Window {
public:
    // Borrowed from the vector in ShowConquestList, which has to outlive this window.
    const uint16_t* codes = nullptr;
    int32_t count = 0;
    int32_t domestic = 1;
    // Index of the race in the top row. Scrolling keeps it between 0 and count - 18, or at 0 for a
    // shorter list.
    int32_t first = 0;

    void Open(const uint16_t* list, int32_t n, int32_t domesticFlag)
    {
        codes = list;
        count = n;
        domestic = domesticFlag;
        first = 0;
        Create(g_MainWindowHandle, kCqListWindowId, kCqFloatingStyle, 84, 24, 640, 588, 0xFFFF);
        close_ = new PictureButton(kCqCloseButton, 520, 503, 64, 64, kCqClosePictures[0], kCqClosePictures[1], 0xFFFF);
        AddChild(close_);
        // A list that fits in 18 rows gets no bar and bar_ stays null, which is why its uses below
        // test it first.
        if (count > kConquestListRows) {
            bar_ = new VScrollBar;
            bar_->minimum = 0;
            bar_->maximum = count;
            bar_->pageSize = kConquestListRows;
            bar_->position = 0;
            bar_->SetKind(3);
            bar_->Place(Rect(604, 40, 16, 460));
            AddChild(bar_);
        }
        Show();
    }

    void Close() override
    {
        if (bar_) {
            RemoveChild(bar_);
            delete bar_;
            bar_ = nullptr;
        }
        if (close_) {
            RemoveChild(close_);
            delete close_;
            close_ = nullptr;
        }
        Window::Close();
    }

    void Draw() override
    {
        ScreenUpdate update;
        // Clearing starts at y 40 to spare the heading, which the screen behind draws at its own y
        // 32. That is y 8 in this window, whose top is at 24.
        FillRect(0, 40, 616, 524, 0, 0, 0);
        for (int32_t p = 0; p < kConquestListRows && first + p < count; ++p) DrawRow(p);
        if (bar_) bar_->Redraw();
        if (close_) close_->Redraw();
    }

    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }

    int OnWheel(Event& e) override
    {
        const int taken = Window::OnWheel(e);
        if (count < kConquestListRows) return taken;
        // Event 0 selects the wheel's branch, so the arrow repeat and the bar position passed here
        // play no part.
        ScrollTo(ConquestListFirstAfter(first, count, 0, 0, first, e.wheelSteps, g_App.scrollLines));
        return 1;
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1 && e.type != 0) return;
        const int32_t r = e.result;
        if ((r & 0x0FFF) == kCqCloseButton && e.type == EventButton1) {
            g_ModalCancel = 1;
            return;
        }
        // Results outside the scroll codes are dropped, and so is every scroll code when there is
        // no bar. The sideways codes inside the range leave `first` as it is, so ScrollTo just
        // redraws the bar.
        if (r < kScrollUp || r > kScrollPageRight || !bar_) return;
        ScrollTo(ConquestListFirstAfter(first, count, r, bar_->pendingStep, bar_->position, 0, 0));
    }

    // The rows that stay are moved by their pixels; only the rows that come in are drawn.
    void ScrollTo(int32_t target)
    {
        // Puts the bar back on the row now shown. If the target turns out to be the same row, the
        // redraw below then shows the true position even after the thumb was moved.
        if (bar_) bar_->position = first;
        if (target == first) {
            if (bar_) bar_->Redraw();
            return;
        }
        ScreenUpdate update;
        const int32_t n = target - first;
        const int32_t moved = std::abs(n);
        // Going from row 0 to row 3 keeps 15 rows: 360 pixels move from y 140 up to y 68, the
        // strip from y 428 is cleared, and rows 15 to 17 are drawn. Going up mirrors this, with
        // the new rows at the top. The width of 604 stops short of the bar.
        if (moved < kConquestListRows) {
            const int32_t keep = kConquestListRows - moved;
            const int32_t top = kCqFirstRowY - 4;
            if (n > 0) CopyRect(0, top + moved * kCqRowHeight, 604, keep * kCqRowHeight, 0, top);
            else CopyRect(0, top, 604, keep * kCqRowHeight, 0, top + moved * kCqRowHeight);
            // Has to change before the rows are drawn, because DrawRow looks its race up from
            // `first`.
            first = target;
            const int32_t from = n > 0 ? keep : 0;
            FillRect(0, top + from * kCqRowHeight, 604, moved * kCqRowHeight, 0, 0, 0);
            for (int32_t p = from; p < from + moved; ++p) DrawRow(p);
        } else {
            // With a move of 18 rows or more nothing on the screen can be kept, so the whole area
            // is cleared and drawn again.
            first = target;
            FillRect(0, 40, 604, 524, 0, 0, 0);
            for (int32_t p = 0; p < kConquestListRows && first + p < count; ++p) DrawRow(p);
        }
        if (bar_) {
            bar_->position = first;
            bar_->Redraw();
        }
        // The full clear runs down to y 564 and so wipes over the button, which starts at y 503.
        if (close_) close_->Redraw();
        AddDirty(Rect(0, 0, w, h));
    }

private:
    // Both are made in Open, then deleted and set to null in Close.
    PictureButton* close_ = nullptr;
    VScrollBar* bar_ = nullptr;

    void DrawRow(int32_t p)
    {
        // Lets callers ask for rows past the end of a short list, which simply stay empty.
        if (first + p >= count) return;
        const uint16_t code = codes[first + p];
        // The period and the week are taken from the code itself, while the name, grade, course
        // and won state are looked up by this index.
        const uint32_t id = RaceCodeToIndex(code);
        const int32_t y = kCqFirstRowY + kCqRowHeight * p;
        const bool won = HasPlayerWonRace(id) != 0;
        if (won) g_ImageCache.DrawImage(kCqWonMark, 16, y - 4, DrawModeTransparent, this, 1);
        SetTextColour(4, won ? kCqWonColour : kCqRowColour, 0);
        PrintTextFitAt(this, 52, y, GetRaceShortName(id), 14);
        PrintText(260, y, GetRaceGradeText(id), 0xFFFF);
        uint32_t month = 0, week = 0;
        WeekToMonthWeek(GetRaceCodePeriod(code), GetRaceCodeWeek(code), &month, &week);
        // Month and week count from 0, hence the 1 added to each.
        PrintAt(this, 308, y, "%y月%y週", month + 1, week + 1);
        char condition[40];
        ConquestRowCondition(id, condition, sizeof condition);
        PrintText(388, y, condition, 0xFFFF);
        PrintAt(this, 452, y, "%s%u", GetRaceSurfaceText(id), GetRaceDistance(id));
        PrintText(516, y, ConquestRowPlace(id), 0xFFFF);
        // Puts the ordinary row colour back, so that the won colour does not carry over into later
        // text.
        SetTextColour(4, kCqRowColour, 0);
    }
};

// The frame and the heading behind the rows. The list is a separate window, opened after this one
// is shown and closed before it.
class ConquestRaceListScreen : public Window {
public:
    int32_t domestic = 1;
    ConquestRaceList list;

    void Open(const uint16_t* codes, int32_t count, int32_t domesticFlag)
    {
        domestic = domesticFlag;
        Create(g_MainWindowHandle, kCqListScreenId, kCqFloatingStyle, 0, 0, 724, 600, 0xFFFF);
        Show();
        list.Open(codes, count, domesticFlag);
    }
    void Close() override
    {
        list.Close();
        Window::Close();
    }
    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(kCqListFrame, 80, 16, DrawModeTransparent, this, 1);
        g_ImageCache.DrawImage(domestic ? kCqDomesticHeading : kCqOverseasHeading, 312, 32, DrawModeTransparent, this, 1);
    }
};

void ShowConquestList(uint32_t flags, int32_t domesticFlag)
{
    // Room for both groups and one entry more, 156 + 522 + 1 = 679. Declared before the screen, so
    // it is destroyed after it and the list's pointer stays valid throughout.
    std::vector<uint16_t> codes(kDomesticGradedRaces + kOverseasGradedRaces + 1, 0xFFFF);
    const int32_t count = int32_t(QueryPlanRaces(flags, nullptr, codes.data()));
    ConquestRaceListScreen screen;
    screen.Open(codes.data(), count, domesticFlag);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

}  // namespace

// The division rounds down, so 100 appears only when every race is won: 521 of 522 gives 99. At
// the low end, 1 of 156 would give 0 and is lifted to 1. A size of 0 returns early to avoid
// dividing by it.
uint32_t ConquestRateOf(uint32_t won, uint32_t size)
{
    if (size == 0) return 0;
    const uint32_t rate = won * 100 / size;
    return rate == 0 && won > 0 ? 1 : rate;
}

uint32_t GetDomesticConquestRate()
{
    uint32_t won = 0;
    // Adds up the wins of each range. The ranges together cover exactly the number of races used
    // as the divisor below.
    for (const auto& r : kCqDomesticRanges) won += CountPlanRacesWon(r[0], r[1]);
    return ConquestRateOf(won, kDomesticGradedRaces);
}

uint32_t GetOverseasConquestRate()
{
    uint32_t won = 0;
    for (const auto& r : kCqOverseasRanges) won += CountPlanRacesWon(r[0], r[1]);
    return ConquestRateOf(won, kOverseasGradedRaces);
}

Point ConquestRateWindowPosition() { return g_ConquestRatePosition; }
void ResetConquestRateWindowPosition() { g_ConquestRatePosition = kCqFirstRatePosition; }

void ShowConquestRates(uint32_t domesticRate, uint32_t overseasRate)
{
    ConquestRateWindow window(domesticRate, overseasRate);
    window.Open();
    ModalLoop::Run(g_MainWindowHandle);
    window.Close();
}

void ShowDomesticConquestList() { ShowConquestList(kDomesticPlanFlags, 1); }
void ShowOverseasConquestList() { ShowConquestList(kOverseasPlanFlags, 0); }

// Works out the new top row without touching the window, so the bar and the wheel share the same
// limits. With 50 races the last top row is 32, and a page down from 30 goes to 48 and is brought
// back to 32.
int32_t ConquestListFirstAfter(int32_t first, int32_t count, int32_t event, int32_t arrowRepeat, int32_t barPosition,
                               int32_t wheelSteps, int32_t scrollLines)
{
    const int32_t last = std::max(0, count - kConquestListRows);
    // Holding an arrow speeds it up: a repeat of 0 moves 1 row, 4 moves 3, and from 34 on it stays
    // at 18, one full page.
    const int32_t step = std::min(arrowRepeat / 2 + 1, kConquestListRows);
    int32_t next = first;
    switch (event) {
        case kScrollUp: next = first - step; break;
        case kScrollDown: next = first + step; break;
        case kScrollThumbV:
        case 0xE009: next = barPosition; break;
        case kScrollPageUp: next = first - kConquestListRows; break;
        case kScrollPageDown: next = first + kConquestListRows; break;
        case 0:
            if (count < kConquestListRows || scrollLines == 0) return first;
            // Negative steps go down the list: -2 steps at 3 lines each add 6 rows. Positive steps
            // subtract in the same way.
            if (wheelSteps < 0) next = first + std::abs(int32_t(wheelSteps)) * scrollLines;
            else next = first - int32_t(wheelSteps) * scrollLines;
            break;
        default: return first;
    }
    // The lower bound on `last` matters here, since std::clamp needs its upper limit to be no less
    // than 0.
    return std::clamp(next, 0, last);
}

void ConquestRowCondition(uint32_t raceId, char* out, uint32_t size)
{
    const uint32_t sex = GetRaceSexCondition(raceId);
    // The short age text ("４上"): the long one with the sex after it runs into the course column.
    const char* age = GetRaceAgeConditionShortText(raceId);
    // Any other value means no mark for the sex. snprintf cuts the text to `size` and always ends
    // it.
    if (sex == 1) std::snprintf(out, size, "%s牡", age);
    else if (sex == 2) std::snprintf(out, size, "%s牝", age);
    else std::snprintf(out, size, "%s", age);
}

const char* ConquestRowPlace(uint32_t raceId)
{
    const uint32_t track = GetRaceTrack(raceId);
    // The order of the test matters little, but the track is needed on both paths: directly for
    // its name, or to find the country it lies in.
    if (IsRaceCentral(raceId) || IsRaceRegional(raceId)) return GetTrackName(track);
    return GetCountryShortName(int32_t(GetTrackCountry(track)));
}
