/*
 * Shows small modal boxes with a text, either as a yes/no question or as a notice. The text is
 * measured, the style turns the measure into a size, and the box is placed near the mouse.
 * ConfirmBox then runs the modal loop, during which the box's handlers report the answer through
 * g_ModalResult and g_ModalCancel; notices wait for a click instead. Yes/no boxes ignore mouse
 * presses until a button that was held at opening has been let go.
 */
#include "ui/popup_box.h"

#include <algorithm>
#include <cstdlib>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/buttons.h"
#include "ui/frames.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kMessageBoxId = 0xF01;
constexpr uint16_t kMessageBoxStyle = 0xA088;  // composition mode 4, ticks stop below, modal, not raised
constexpr int32_t kYesNoPlate = 1732;
constexpr uint16_t kPopupTextColour = 1057;

// Frame lists and hover pictures of the yes and no buttons of styles 2 and 5.
const int32_t kYesFrames2[] = {3768, 3696, 3697, 3698, 3699, 3700, -1};
const int32_t kNoFrames2[] = {3769, 3701, 3702, 3703, 3704, 3705, -1};
const int32_t kYesFrames5[] = {3877, 3863, 3864, 3865, 3866, 3867, -1};
const int32_t kNoFrames5[] = {3878, 3868, 3869, 3870, 3871, 3872, -1};

bool IsYesNoStyle(int32_t style) { return style == 2 || style == 5; }

// Without a display context the size falls back to 800 x 600, so placing still works.
void DisplaySize(plat::WindowHandle hwnd, int32_t& w, int32_t& h) {
    const DisplayContext* dc = g_App.FindDisplayContext(hwnd);
    w = dc ? dc->width : 800;
    h = dc ? dc->height : 600;
}

// Where a box of the text goes so that its first button (`reach` wide) lies under the mouse.
// With the pointer off the window (a close from the window's frame) there is no mouse to stand
// by: (-1, -1), which the placing centres on the display, not the corner over the date.
Point NearMouse(const BoxTextSize& m, int32_t reach, plat::WindowHandle hwnd) {
    Point mouse(-1, -1);
    if (DisplayContext* dc = g_App.FindDisplayContext(hwnd)) dc->GetMousePoint(mouse);
    if (mouse.x < 0 || mouse.y < 0) return Point(-1, -1);
    // PlaceBox gives the left edge of a centred button, and half of reach leads to its middle. For
    // a text 160 wide and reach 48 that is 64 + 24 = 88, so a mouse at 400 puts the box at 312.
    // The limit of 0 also keeps a result from being -1, which would mean centring.
    return Point(std::max(0, mouse.x - (PlaceBox(-1, reach, std::max(m.width, reach) + 16) + reach / 2)),
                 std::max(0, mouse.y - (m.lines * 20 + 24)));
}

// The box's width and height by its style and the measure of its text.
Point BoxSize(const BoxTextSize& m, int32_t style) {
    const int32_t c = m.width;
    // Lines are 20 pixels apart with the last gap of 4 left off, plus a margin of 16: two lines
    // give 36 + 16 = 52. The max covers a text with no lines.
    const int32_t t = std::max(m.lines * 20 - 4, 0) + 16;
    switch (style) {
        case 1:
        case 4: return Point(c < 48 ? 64 : c + 48, t + 24);
        case 2:
        // Fixed, whatever the text: the second button starts at 44 and is 28 high, which ends
        // exactly at 72.
        case 5: return Point(76, 72);
        case 3: return Point(c + 48, t);
        default: return Point(c + 48, t + 16);
    }
}

}  // namespace

// A coordinate of -1 asks for centring: size 208 in 800 gives 296. Others are pushed back inside,
// so 700 becomes 592.
int32_t PlaceBox(int32_t coordinate, int32_t size, int32_t limit) {
    int32_t at = coordinate == -1 ? (limit - size) / 2 : coordinate;
    if (at < 0)
        at = 0;
    else if (at + size > limit)
        at = limit - size;
    return at;
}

// Counts bytes at 8 pixels each, so a double-byte character takes 16. Null text gives a default
// BoxTextSize.
BoxTextSize MeasureBoxText(const char* text) {
    BoxTextSize size;
    if (!text) return size;
    int32_t line = 0;
    // Unlike in MeasureTextBlock, a newline at the end adds no further line: a letter followed by
    // a newline is one line.
    bool open = false;  // a line has begun
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            size.width = std::max(size.width, line * 8);
            ++size.lines;
            line = 0;
            open = false;
            continue;
        }
        // Set before the escape test, so a last line holding nothing but an escape still counts as
        // a line.
        open = true;
        if (*p == 0x1B) {
            // An escape and its two bytes print nothing.
            for (int k = 0; k < 2 && p[1]; ++k) ++p;
            continue;
        }
        ++line;
    }
    if (open) {
        size.width = std::max(size.width, line * 8);
        ++size.lines;
    }
    return size;
}

Point MessageBoxSize(const char* text, int32_t style) { return BoxSize(MeasureBoxText(text), style); }

// The qualified name calls this class's own Close, and the buttons are freed even when the owner
// never closed the box.
MessageBox::~MessageBox() { MessageBox::Close(); }

void MessageBox::Open(int32_t px, int32_t py, const char* text, int32_t newStyle, plat::WindowHandle hwnd) {
    // A box already on the screen keeps its text and style; it must be closed before it can be
    // opened again.
    if (style & kStyleShown) return;
    // Stored before the box is shown because Draw and the input handlers choose by it.
    boxStyle = newStyle;
    const Point size = BoxSize(MeasureBoxText(text), boxStyle);
    const int32_t bw = size.x, bh = size.y;
    int32_t displayW = 0, displayH = 0;
    DisplaySize(hwnd, displayW, displayH);
    px = PlaceBox(px, bw, displayW);
    py = PlaceBox(py, bh, displayH);
    PanelMotion motion;
    // All three positions are the same, so the panel has no distance to travel.
    motion.hiddenA = motion.shown = motion.hiddenB = Point(px, py);
    Panel::Create(kMessageBoxId, kMessageBoxStyle, px, py, bw, bh, motion, 0xFFFF);
    if (IsYesNoStyle(boxStyle)) {
        const bool second = boxStyle == 5;
        buttons[1] = new AnimatedButton(uint16_t(kMessageBoxYes), Rect(6, 14, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0,
                                        second ? kYesFrames5 : kYesFrames2, second ? 3891 : 3810);
        buttons[2] = new AnimatedButton(uint16_t(kMessageBoxNo), Rect(6, 44, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0,
                                        second ? kNoFrames5 : kNoFrames2, second ? 3893 : 3811);
        AddChild(buttons[1]);
        AddChild(buttons[2]);
    }
    {
        ScreenUpdate update;
        Show();
        if (text) {
            SetTextColour(4, kPopupTextColour, textBackground);
            PrintText(24, 20, text, 0xFFFF);
        }
    }
    const DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    // A button still down now belongs to the click that led to this box, and must not answer it.
    waitsForRelease = dc && (dc->mouse.button1Down || dc->mouse.button2Down);
}

bool MessageBox::IsAnswerable() const {
    return !IsYesNoStyle(boxStyle) || !waitsForRelease;
}

void MessageBox::Close() {
    // Only the window's closing depends on its being shown; the buttons go in either case. The
    // loop works on references and nulls each entry, so a second call, as from the destructor,
    // finds nothing left to free.
    if (style & kStyleShown) Window::Close();
    for (AnimatedButton*& button : buttons) {
        if (!button) continue;
        // Taken out of the window before the delete, so the window keeps no pointer to a freed
        // button.
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
}

void MessageBox::Draw() {
    if (IsYesNoStyle(boxStyle)) {
        g_ImageCache.DrawImage(kYesNoPlate, 0, 0, 0, this, 0);
        // Must follow the plate, so that the captured backgrounds contain it.
        CaptureButtonBackgrounds(*this);
    } else if (boxStyle == 3 || boxStyle == 4) {
        DrawWindowFrame(this, 0, 0, w, h, 1);
    } else {
        DrawWindowFrame(this, 0, 0, w, h, 2);
    }
}

// A tick is dispatched only when no button is offered, so the buttons are up by then.
void MessageBox::OnTick(Event& e) {
    Panel::OnTick(e);
    const DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    // A missing display context also ends the wait; otherwise the box could stay deaf to the
    // mouse.
    if (!dc || (!dc->mouse.button1Down && !dc->mouse.button2Down)) waitsForRelease = false;
}

// A press from before the box is taken and dropped (the box is modal, so it reaches nothing
// below), and the button must be let go before the box answers.
int MessageBox::OnButton1(Event& e) {
    if (IsAnswerable()) return Panel::OnButton1(e);
    waitsForRelease = IsYesNoStyle(boxStyle);
    return 1;
}

int MessageBox::OnButton2(Event&) {
    if (IsAnswerable()) g_ModalCancel = 1;
    else waitsForRelease = true;
    return 1;
}

int MessageBox::OnKey(Event& e) {
    // Return means yes in all styles, Escape means no only where there is a no button. The key
    // code in e.result is replaced by the answer's id, which OnNotify reads. Keys don't wait for
    // the mouse button to be released.
    if (e.result == plat::vk::Return) {
        e.result = kMessageBoxYes;
        return 1;
    }
    if (e.result == plat::vk::Escape && IsYesNoStyle(boxStyle)) {
        e.result = kMessageBoxNo;
        return 1;
    }
    return 0;
}

void MessageBox::OnNotify(Event& e) {
    const bool press = e.type == EventButton1 || e.type == EventButton2;
    if (!press && e.type != EventKey) return;
    // Stops presses that come too early but lets keys through.
    if (press && !IsAnswerable()) return;
    if (e.result == kMessageBoxYes) {
        g_ModalResult = 0;
    } else if (e.result == kMessageBoxNo) {
        g_ModalCancel = 1;
    } else if (press) {
        // The low 12 bits name the control that was hit. A left press on the box itself drags it,
        // and any other press outside the two buttons cancels.
        if (e.type == EventButton1 && (e.result & 0x0FFF) == kMessageBoxId)
            DragMove();
        else
            g_ModalCancel = 1;
    }
}

// Moves the box only up or down; x stays. The present place is tried first, then the one under the
// first rectangle, then the nearest free place above or below any of them.
int32_t PlaceClearOf(const Rect& box, std::span<const Rect> keepClear, int32_t displayHeight) {
    constexpr int32_t kGap = 4;
    auto clearAt = [&](int32_t y) {
        if (y < 0 || y + box.h > displayHeight) return false;
        for (const Rect& r : keepClear) {
            Rect overlap(box.x, y, box.w, box.h);
            overlap.Intersect(r);
            if (!overlap.IsEmpty()) return false;
        }
        return true;
    };
    if (clearAt(box.y)) return box.y;
    // Right under the first (the question's lines) it covers nothing of the screen's own.
    if (!keepClear.empty() && clearAt(keepClear[0].y + keepClear[0].h + kGap)) return keepClear[0].y + keepClear[0].h + kGap;
    // When no candidate is free, the box stays where it was and overlaps.
    int32_t best = box.y;
    int32_t bestMove = -1;
    for (const Rect& r : keepClear)
        for (const int32_t y : {r.y - box.h - kGap, r.y + r.h + kGap})
            if (clearAt(y) && (bestMove < 0 || std::abs(y - box.y) < bestMove)) {
                best = y;
                bestMove = std::abs(y - box.y);
            }
    return best;
}

int ConfirmBox(const char* text, int32_t style, plat::WindowHandle hwnd, std::initializer_list<Rect> keepClear) {
    const BoxTextSize m = MeasureBoxText(text);
    Point at = NearMouse(m, 48, hwnd);
    if (keepClear.size() != 0) {
        int32_t displayW = 0, displayH = 0;
        DisplaySize(hwnd, displayW, displayH);
        const Point size = BoxSize(m, style);
        at.x = PlaceBox(at.x, size.x, displayW);
        // The y is brought inside the display first, as PlaceClearOf needs a real coordinate and
        // not the -1 for centring.
        at.y = PlaceClearOf(Rect(at.x, PlaceBox(at.y, size.y, displayH), size.x, size.y),
                            std::span<const Rect>(keepClear.begin(), keepClear.size()), displayH);
    }
    MessageBox box;
    box.Open(at.x, at.y, text, style, hwnd);
    const int32_t result = ModalLoop::Run(hwnd);
    PlaySoundEffect(result != -1 ? 25 : 26, 0);
    box.Close();
    // Any result but -1 counts as yes, so the 0 that OnNotify sets for the yes button is an
    // acceptance.
    return result != -1 ? 1 : 0;
}

void ShowNoticeBox(const char* text, int32_t style, plat::WindowHandle hwnd) {
    const Point at = NearMouse(MeasureBoxText(text), 56, hwnd);
    ShowNoticeBoxAt(at.x, at.y, text, style, hwnd);
}

void ShowNoticeBoxAt(int32_t x, int32_t y, const char* text, int32_t style, plat::WindowHandle hwnd) {
    MessageBox box;
    box.Open(x, y, text, style, hwnd);
    // Waits for a click and not for an answer, so nothing is returned to the caller.
    WaitClickWithPromptCursor(hwnd);
    box.Close();
}
