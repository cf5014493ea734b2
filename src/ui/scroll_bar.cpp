/*
 * Runs scroll bars by polling the mouse: a press on a part stays in that part's loop until the
 * button is released. ScrollBar::OnButton1 lays the bar out and offers the press to the arrows,
 * the thumb and then the track. The part that takes it passes copies of the event to OnArrow,
 * OnThumb or OnTrack, which set the position and end in Changed, where the owner is notified and
 * the bar redrawn. Redrawing lays the parts out again from the position, and the loops rely on
 * this to see where the thumb now is. The parts need their bar pointer and ids set before they can
 * work.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/screen_update.h"

namespace {

// Also the length of each arrow along the axis and the least length of a thumb.
constexpr int32_t kBarWidth = 16;
// Must stay a power of two: ValueToPixels rounds down with the mask kTile - 1.
constexpr int32_t kTile = 4;
constexpr uint32_t kScrollFirstRepeatMs = 500;
constexpr uint32_t kRepeatMs = 50;

// Image ids by picture kind; kinds 0-3 are drawn along y, 4-6 along x.
struct ScrollPictures {
    // The table rows fill these fields by position, so the order here must match them: kind 0 gets
    // 1886 for arrow1 and 1853 for track.
    int32_t arrow1, arrow1Pressed, arrow2, arrow2Pressed;
    int32_t thumbStart, thumbMiddle, thumbEnd;
    int32_t track;
};
const ScrollPictures kScrollPictures[7] = {
    {1886, 1887, 1880, 1881, 1859, 1860, 1861, 1853}, {1894, 1895, 1888, 1889, 1865, 1866, 1867, 1855},
    {1902, 1903, 1896, 1897, 1871, 1872, 1873, 1857}, {1909, 1910, 1907, 1908, 1877, 1878, 1879, 1858},
    {1882, 1883, 1884, 1885, 1862, 1863, 1864, 1852}, {1890, 1891, 1892, 1893, 1868, 1869, 1870, 1854},
    {1898, 1899, 1900, 1901, 1874, 1875, 1876, 1856},
};

// A kind outside 0..6 gives null, and the Redraw methods then draw nothing.
const ScrollPictures* PicturesOf(int32_t kind) { return kind >= 0 && kind < 7 ? &kScrollPictures[kind] : nullptr; }

// A part draws only on its owner's surface (a part without one would draw on the screen).
void DrawPart(Control& part, int32_t image, int32_t px, int32_t py) {
    if (part.ownerWindow) g_ImageCache.DrawImage(image, px, py, 4, &part, 0);
}

// The mouse is polled through the context of the part's root window, or of the main window when it
// has no root. The press handlers decline the press if this gives null.
DisplayContext* ScrollBarContextOf(HotSpot& element) {
    const Window* root = element.GetRootWindow();
    return g_App.FindDisplayContext(root ? root->osWindow : g_MainWindowHandle);
}

// A part's pictures drawn at offsets along its bar's axis.
struct AlongBar {
    Control& part;
    const ScrollPictures* pictures;
    bool vertical;
    int32_t length;  // the part's length along the axis

    // Members are initialized in the order of their declaration, so vertical must stay declared
    // before length, which reads it. Without a bar the pictures are null, which the Redraw methods
    // take as nothing to draw.
    AlongBar(Control& p, const ScrollBar* bar, int32_t kind)
        : part(p),
          pictures(bar ? PicturesOf(kind) : nullptr),
          vertical(bar && bar->IsVertical()),
          length(vertical ? p.h : p.w) {}
    void Draw(int32_t image, int32_t offset) const { DrawPart(part, image, vertical ? 0 : offset, vertical ? offset : 0); }
};

// The coordinate along the bar's axis.
int32_t Along(const ScrollBar& bar, int32_t px, int32_t py) { return bar.IsVertical() ? py : px; }

// Waits while the left button stays down, at most `ms` from t0.
void WaitHeld(DisplayContext& dc, uint32_t t0, uint32_t ms) {
    while (dc.IsButton1Down() && plat::GetTickCount() - t0 < ms) {}
}

}  // namespace

// ---- Arrows, track and thumb ----------------------------------------------------------------------

int ScrollArrowButton::OnButton1(Event& e) {
    // Returning 0 lets the bar offer the press to its next part. Once the press is accepted, the
    // call does not return until the button is up.
    DisplayContext* dc = ScrollBarContextOf(*this);
    if (!dc || !bar || !PointInRect(Point(e.x, e.y), *this)) return 0;
    repeatCount = 0;
    uint32_t delay = kScrollFirstRepeatMs;
    // The press steps once even when its release came with it: a quick click that the desktop
    // hands over whole is no longer down when the arrow looks at the button.
    Point p(e.x, e.y);
    int32_t b1 = 1, b2 = 0;
    while (b1) {
        if (!PointInRect(p, *this)) {
            // Off the arrow the repeat pauses; the press goes on.
            if (pressed) {
                pressed = 0;
                Redraw();
            }
            e.result = kScrollNothing;
            // Coming back onto the arrow counts from 0 again, but the delay stays at the short
            // repeat time.
            repeatCount = 0;
        } else {
            if (!pressed) {
                pressed = 1;
                Redraw();
            }
            // The step goes out as a copy because Changed resets the result of the event it is
            // given; e keeps the result meant for the caller.
            Event step = e;
            step.type = EventButton1;
            step.result = id;
            step.x = p.x;
            step.y = p.y;
            bar->OnArrow(step);
            // The time runs from after the step, so slow work in the owner's notification is not
            // taken out of the pause. A release ends the wait early.
            WaitHeld(*dc, plat::GetTickCount(), delay);
            // Counted after the step, so the first step of a press is seen with count 0 and the
            // next with 1. The count stops at 0xFFFF instead of wrapping to 0, which would look
            // like a new press.
            if (repeatCount < 0xFFFF) ++repeatCount;
            delay = kRepeatMs;
        }
        dc->GetMouseStateLocal(p, b1, b2);
    }
    pressed = 0;
    Redraw();
    repeatCount = 0;
    e.result = kScrollReleased;
    return 1;
}

void ScrollArrowButton::Redraw() {
    const ScrollPictures* pictures = PicturesOf(kind);
    if (!pictures) return;
    const int32_t image = direction == 0 ? (pressed ? pictures->arrow1Pressed : pictures->arrow1)
                                         : (pressed ? pictures->arrow2Pressed : pictures->arrow2);
    DrawPart(*this, image, 0, 0);
}

int ScrollThumb::OnButton1(Event& e) {
    DisplayContext* dc = ScrollBarContextOf(*this);
    if (!dc || !bar || !bar->track || bar->track->IsEmpty() || !PointInRect(Point(e.x, e.y), *this)) return 0;
    // The distance from the thumb's corner to the mouse is kept through the drag, so the thumb
    // does not jump to the pointer.
    const Point grab(e.x - x, e.y - y);
    const Rect track = *bar->track;
    // Holds the last place asked for by the mouse. The thumb's own x and y won't do, since the
    // redraw after OnThumb may snap it elsewhere and a still mouse would then count as a move.
    Point last(x, y);
    Point p;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseStateLocal(p, b1, b2);
    while (b1) {
        // Keeps the thumb within the track on both axes; across the bar both are 16 wide, which
        // leaves one possible place. With a track at y 16 of height 68 and a thumb of height 20, y
        // stays within 16..64.
        const int32_t nx = std::max(track.x, std::min(p.x - grab.x, track.x + track.w - w));
        const int32_t ny = std::max(track.y, std::min(p.y - grab.y, track.y + track.h - h));
        if (nx != last.x || ny != last.y) {
            last.Set(nx, ny);
            // The thumb must be moved before OnThumb, which reads the position from the thumb's
            // place.
            SetArea(Rect(nx, ny, w, h));
            Event moved = e;
            moved.type = EventButton1;
            moved.result = id;
            bar->OnThumb(moved);
        }
        dc->GetMouseStateLocal(p, b1, b2);
    }
    e.result = id;
    return 1;
}

void ScrollThumb::Redraw() {
    const AlongBar along(*this, bar, kind);
    if (!along.pictures) return;
    ScreenUpdate update;
    along.Draw(along.pictures->thumbStart, 0);
    // The end pieces take the first and last 4 pixels: a thumb of 28 has its start at 0, middles
    // at 4 to 20 and its end at 24.
    for (int32_t o = kTile; o < along.length - kTile; o += kTile) along.Draw(along.pictures->thumbMiddle, o);
    along.Draw(along.pictures->thumbEnd, along.length - kTile);
}

int ScrollTrack::OnButton1(Event& e) {
    DisplayContext* dc = ScrollBarContextOf(*this);
    if (!dc || !bar || !PointInRect(Point(e.x, e.y), *this)) return 0;
    const int32_t thumbLength = thumb ? (bar->IsVertical() ? thumb->h : thumb->w) : 0;
    // Read anew at each call, because every page moves the thumb.
    auto thumbStart = [&] { return thumb ? Along(*bar, thumb->x, thumb->y) : 0; };
    // The side of the thumb is fixed at the press and decides which edge has to reach the mouse
    // for the paging to stop.
    const bool before = Along(*bar, e.x, e.y) < thumbStart();
    uint32_t delay = kScrollFirstRepeatMs;
    // The press pages once even when its release came with it (as for the arrows).
    Point p(e.x, e.y);
    int32_t b1 = 1, b2 = 0;
    for (bool first = true;; first = false) {
        if (!first) dc->GetMouseStateLocal(p, b1, b2);
        if (!b1) {
            e.result = kScrollReleased;
            return 1;
        }
        if (!PointInRect(p, *this)) {
            e.result = kScrollNothing;
            // Off the track, paging pauses while the mouse is still polled; it goes on if the
            // pointer returns with the button held.
            continue;
        }
        Event page = e;
        page.type = EventButton1;
        page.result = id;
        page.x = p.x;
        page.y = p.y;
        bar->OnTrack(page);
        WaitHeld(*dc, plat::GetTickCount(), delay);
        const int32_t mouse = Along(*bar, p.x, p.y);
        if (before ? mouse >= thumbStart() : thumbStart() + thumbLength >= mouse) break;
        delay = kRepeatMs;
    }
    // The thumb has arrived, but the press is held here until release, so the result left in the
    // event is true.
    while (dc->IsButton1Down()) {}
    e.result = kScrollReleased;
    return 1;
}

void ScrollTrack::Redraw() {
    const AlongBar along(*this, bar, kind);
    if (!along.pictures) return;
    ScreenUpdate update;
    for (int32_t o = 0; o < along.length; o += kTile) along.Draw(along.pictures->track, o);
}

// ---- Bar -----------------------------------------------------------------------------------------------

ScrollBar::ScrollBar(int vertical) { Reset(vertical); }

// Drops the part pointers too, so a bar with its own parts needs Build again afterwards. The
// direction must be set before the arrows are attached, as their ids depend on it.
void ScrollBar::Reset(int vertical) {
    arrow1 = arrow2 = nullptr;
    thumb = nullptr;
    track = nullptr;
    position = pageSize = minimum = maximum = 0;
    flags = uint8_t(vertical ? kScrollVertical | kScrollShown : kScrollShown);
}

void ScrollBar::SetArrow1(ScrollArrowButton* arrow) {
    arrow1 = arrow;
    if (arrow) arrow->id = IsVertical() ? kScrollUp : kScrollLeft;
}

void ScrollBar::SetArrow2(ScrollArrowButton* arrow) {
    arrow2 = arrow;
    if (arrow) arrow->id = IsVertical() ? kScrollDown : kScrollRight;
}

void ScrollBar::SetThumb(ScrollThumb* part) {
    thumb = part;
    if (part) part->id = kScrollThumbId;
}

void ScrollBar::SetTrack(ScrollTrack* part) {
    track = part;
    if (part) part->id = kScrollTrackId;
}

void ScrollBar::SetOwner(Window* window) {
    Control::SetOwner(window);
    for (Control* part : {static_cast<Control*>(arrow1), static_cast<Control*>(arrow2), static_cast<Control*>(thumb),
                          static_cast<Control*>(track)})
        if (part) part->Control::SetOwner(window);
}

void ScrollBar::Place(const Rect& r) { Layout(r.x, r.y, IsVertical() ? r.h : r.w); }

// Does nothing until both arrows are attached. For length 132, range 0..50, page 5 and position
// 10, the track is 100 long and the thumb runs from 20 to 28; its 8 pixels are widened to 16,
// starting at 16 on the track and so 32 from the bar's start.
void ScrollBar::Layout(int32_t px, int32_t py, int32_t length) {
    if (!arrow1 || !arrow2) return;
    const bool vertical = IsVertical();
    // Rectangles given along the axis (offset, length) and across it.
    auto rectAt = [&](int32_t offset, int32_t size) {
        return vertical ? Rect(px, py + offset, kBarWidth, size) : Rect(px + offset, py, size, kBarWidth);
    };
    SetArea(rectAt(0, length));
    arrow1->SetArea(rectAt(0, kBarWidth));
    arrow2->SetArea(rectAt(length - kBarWidth, kBarWidth));
    const int32_t trackLength = std::max(0, length - 2 * kBarWidth);
    if (track) track->SetArea(rectAt(kBarWidth, trackLength));
    if (!thumb) return;
    int32_t start = ValueToPixels(position, trackLength);
    // The size is the difference of two converted ends rather than a converted page, so on the
    // last page the thumb's end meets the rounded end of the track.
    int32_t size = ValueToPixels(position + pageSize, trackLength) - start;
    if (size < kBarWidth) {
        // A short thumb is widened about its place and kept on the track.
        start -= (kBarWidth - size) / 2;
        size = kBarWidth;
        start = std::max(0, std::min(start, trackLength - size));
    }
    thumb->SetArea(rectAt(kBarWidth + start, size));
}

void ScrollBar::Redraw() {
    if (!(flags & kScrollShown)) return;
    // Position, page and range are public fields that may have been set directly, so the parts are
    // placed anew before drawing.
    Layout(x, y, IsVertical() ? h : w);
    ScreenUpdate update;
    if (arrow1) arrow1->Redraw();
    if (arrow2) arrow2->Redraw();
    // The track goes before the thumb, which lies on top of it.
    if (track) track->Redraw();
    if (thumb) thumb->Redraw();
}

int ScrollBar::OnButton1(Event& e) {
    if (!(flags & kScrollShown) || !PointInRect(Point(e.x, e.y), *this)) return 0;
    Layout(x, y, IsVertical() ? h : w);
    if (arrow1 && arrow1->OnButton1(e)) return 1;
    if (arrow2 && arrow2->OnButton1(e)) return 1;
    if (!track) return 0;
    // The thumb has to be asked before the track: it lies within the track's area, and the track
    // would take the press as a page.
    if (thumb && thumb->OnButton1(e)) {
        // The drag ends with the position read from where the thumb was let go; the event
        // keeps the thumb's id.
        Event done = e;
        OnThumb(done);
        return 1;
    }
    return track->OnButton1(e);
}

void ScrollBar::Changed(Event& e) {
    if (owner) owner->Notify(e);
    // A result of kScrollNothing after the notification leaves the bar undrawn, and its parts
    // where they were.
    if (e.result != kScrollNothing) Redraw();
    e.result = kScrollNothing;
}

int ScrollBar::OnArrow(Event& e) {
    if (e.result == kScrollUp || e.result == kScrollLeft) {
        if (position > minimum) --position;
    } else if (e.result == kScrollDown || e.result == kScrollRight) {
        // The last position is maximum - pageSize: 45 for a range of 0..50 with page 5. At a limit
        // the position stays, yet the owner is still notified.
        if (position < maximum - pageSize) ++position;
    } else if (e.result == kScrollNothing) {
        return 1;
    }
    Changed(e);
    return 1;
}

// The plain track id moves nothing here; ScrollBarWithParts::OnTrack first turns it into one of
// the page results.
int ScrollBar::OnTrack(Event& e) {
    if (e.result == kScrollPageUp || e.result == kScrollPageLeft)
        position = std::max(position - pageSize, minimum);
    else if (e.result == kScrollPageDown || e.result == kScrollPageRight)
        // A range shorter than a page would put the position below the minimum.
        position = std::max(std::min(position + pageSize, maximum - pageSize), minimum);
    Changed(e);
    return 1;
}

int ScrollBar::OnThumb(Event& e) {
    if (thumb && track) {
        const bool vertical = IsVertical();
        position = PixelsToValue(vertical ? thumb->y - track->y : thumb->x - track->x, vertical ? track->h : track->w);
    }
    Changed(e);
    return 1;
}

int32_t ScrollBar::ValueToPixels(int32_t value, int32_t length) const {
    const uint32_t v = uint32_t(value), lo = uint32_t(minimum), hi = uint32_t(maximum), len = uint32_t(length);
    const uint32_t range = hi - lo;
    if (v <= lo || range == 0 || len == 0) return 0;
    uint32_t pixels = len;
    if (v < hi) pixels = uint32_t((uint64_t(len) * (v - lo) + range / 2) / range);
    return int32_t(pixels & ~uint32_t(kTile - 1));
}

// With range 0..50, page 5 and length 100, the page takes 8 pixels, so 8 of the 16 are widening
// and the length becomes 92. Offset 46 then gives 25; offset 84, the furthest the thumb goes,
// gives 46 and is cut to 45.
int32_t ScrollBar::PixelsToValue(int32_t pixels, int32_t length) const {
    // A thumb widened to 16 pixels leaves that much less track to drag over.
    if (thumb) length -= std::max(0, kBarWidth - ValueToPixels(pageSize, length));
    int32_t value;
    if (pixels <= 0 || length <= 0)
        value = minimum;
    else if (pixels >= length)
        value = maximum;
    else
        value = minimum + int32_t((int64_t(maximum - minimum) * pixels + length / 2) / length);
    // The last page starts at maximum - page; a range shorter than a page starts at the minimum.
    return std::max(std::min(value, maximum - pageSize), minimum);
}

// ---- Bars with their parts -----------------------------------------------------------------------------

ScrollBarWithParts::ScrollBarWithParts(int vertical) : ScrollBar(vertical) { Build(); }

ScrollBarWithParts::~ScrollBarWithParts() {
    // The parts are no children of the owner: they forget it before they go.
    for (Control* part : {static_cast<Control*>(&arrowFirst), static_cast<Control*>(&arrowSecond),
                          static_cast<Control*>(&thumbPart), static_cast<Control*>(&trackPart)})
        part->Control::SetOwner(nullptr);
}

// Links the parts to this object's own members, which is why the bar cannot be copied.
void ScrollBarWithParts::Build() {
    for (ScrollArrowButton* arrow : {&arrowFirst, &arrowSecond}) arrow->bar = this;
    thumbPart.bar = this;
    trackPart.bar = this;
    trackPart.thumb = &thumbPart;
    SetArrow1(&arrowFirst);
    SetArrow2(&arrowSecond);
    SetThumb(&thumbPart);
    SetTrack(&trackPart);
    pendingStep = 0;
}

// Until this is called both arrows have direction 0 and draw the first arrow's picture. The
// direction picks only the picture; which way an arrow moves comes from its id.
void ScrollBarWithParts::SetKind(int32_t pictureKind) {
    arrowFirst.kind = arrowSecond.kind = thumbPart.kind = trackPart.kind = pictureKind;
    arrowFirst.direction = 0;
    arrowSecond.direction = 1;
}

// The count is stored before the base call so that the owner can read it while being notified. The
// position itself moves by one whatever the count.
int ScrollBarWithParts::OnArrow(Event& e) {
    if (e.result == arrowFirst.id)
        pendingStep = arrowFirst.repeatCount;
    else if (e.result == arrowSecond.id)
        pendingStep = arrowSecond.repeatCount;
    else
        pendingStep = 0;
    return ScrollBar::OnArrow(e);
}

int ScrollBarWithParts::OnTrack(Event& e) {
    // Compared afresh for each page, with the mouse's current place and the thumb where the last
    // page left it.
    const bool beforeThumb = Along(*this, e.x, e.y) < Along(*this, thumbPart.x, thumbPart.y);
    if (IsVertical())
        e.result = beforeThumb ? kScrollPageUp : kScrollPageDown;
    else
        e.result = beforeThumb ? kScrollPageLeft : kScrollPageRight;
    return ScrollBar::OnTrack(e);
}

int ScrollBarWithParts::OnThumb(Event& e) {
    e.result = IsVertical() ? kScrollThumbV : kScrollThumbH;
    return ScrollBar::OnThumb(e);
}
