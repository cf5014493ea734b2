// Scroll bars of 16 pixels: two arrows, a track between them and a thumb on the track. The bar
// keeps a position between a minimum and a maximum with a page size and tells its owner
// window of every change through Window::Notify, the event's result saying what happened,
// after the position has changed.
#pragma once

#include <cstdint>

#include "framework/window.h"

// Results of the notifications.
enum : int32_t {
    kScrollUp = 0xE001,          // vertical, first arrow: one less
    kScrollDown = 0xE002,        // vertical, second arrow: one more
    kScrollLeft = 0xE003,        // horizontal, first arrow
    kScrollRight = 0xE004,       // horizontal, second arrow
    kScrollThumbId = 0xE005,     // the thumb element
    kScrollThumbV = 0xE006,      // vertical thumb moved: position set from it
    kScrollThumbH = 0xE007,      // horizontal thumb moved
    kScrollTrackId = 0xE008,     // the track element
    kScrollPageUp = 0xE00B,      // vertical track before the thumb
    kScrollPageDown = 0xE00C,    // vertical track after the thumb
    kScrollPageLeft = 0xE00D,
    kScrollPageRight = 0xE00E,
    kScrollReleased = 0xE00F,    // left in the event when a press on an arrow or the track ends
    kScrollNothing = 0xFFFF,
};

class ScrollBar;
class ScrollThumb;

// An arrow at one end of the bar.
class ScrollArrowButton : public Control {
public:
    ScrollBar* bar = nullptr;
    int32_t kind = 0;       // picture kind 0..6
    int32_t direction = 0;  // 0 first arrow, 1 second
    int32_t pressed = 0;
    uint16_t repeatCount = 0;
    int32_t autoRepeat = 0;

    // Moves once at the press, after 500 ms and then every 50 ms while held; off the arrow
    // the repeat pauses.
    int OnButton1(Event& e) override;
    void Redraw() override;
};

class ScrollThumb : public Control {
public:
    ScrollBar* bar = nullptr;
    int32_t kind = 0;

    // Follows the mouse while held, the position following the thumb.
    int OnButton1(Event& e) override;
    void Redraw() override;
};

class ScrollTrack : public Control {
public:
    ScrollBar* bar = nullptr;
    ScrollThumb* thumb = nullptr;
    int32_t kind = 0;

    // Pages towards the press until the thumb reaches it.
    int OnButton1(Event& e) override;
    void Redraw() override;
};

enum : uint8_t {
    kScrollVertical = 0x01,
    kScrollShown = 0x02,
};

class ScrollBar : public Control {
public:
    ScrollArrowButton* arrow1 = nullptr;
    ScrollArrowButton* arrow2 = nullptr;
    ScrollThumb* thumb = nullptr;
    ScrollTrack* track = nullptr;
    int32_t position = 0;
    int32_t pageSize = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;

    explicit ScrollBar(int vertical);
    void Reset(int vertical);
    void SetArrow1(ScrollArrowButton* arrow);
    void SetArrow2(ScrollArrowButton* arrow);
    void SetThumb(ScrollThumb* part);
    void SetTrack(ScrollTrack* part);
    bool IsVertical() const { return flags & kScrollVertical; }

    // The owner of the bar and of its parts.
    void SetOwner(Window* window) override;
    // Lays the bar out over the rectangle: its height (vertical) or width is the length.
    void Place(const Rect& r);
    virtual void Layout(int32_t px, int32_t py, int32_t length);
    void Redraw() override;
    int OnButton1(Event& e) override;

    // A change by an arrow, a page of the track or the thumb: the position changes, the owner
    // is told, the bar is drawn again and the event's result becomes 0xFFFF.
    virtual int OnArrow(Event& e);
    virtual int OnTrack(Event& e);
    virtual int OnThumb(Event& e);

    // Pixel conversions along a track of length L, in steps of 4 pixels.
    int32_t ValueToPixels(int32_t value, int32_t length) const;
    int32_t PixelsToValue(int32_t pixels, int32_t length) const;

private:
    void Changed(Event& e);
};

// A bar with its four parts as members; the vertical and the horizontal bar put their own
// results into the events of the three changes.
class ScrollBarWithParts : public ScrollBar {
public:
    ScrollArrowButton arrowFirst;
    ScrollArrowButton arrowSecond;
    ScrollThumb thumbPart;
    ScrollTrack trackPart;
    uint16_t pendingStep = 0;  // the repeat count of the arrow behind the last change

    explicit ScrollBarWithParts(int vertical);
    ~ScrollBarWithParts() override;
    ScrollBarWithParts(const ScrollBarWithParts&) = delete;
    ScrollBarWithParts& operator=(const ScrollBarWithParts&) = delete;

    void Build();
    // The picture kind of every part; the arrows get directions 0 and 1.
    void SetKind(int32_t pictureKind);
    int OnArrow(Event& e) override;
    int OnTrack(Event& e) override;
    int OnThumb(Event& e) override;
};

class VScrollBar : public ScrollBarWithParts {
public:
    VScrollBar() : ScrollBarWithParts(1) {}
};

class HScrollBar : public ScrollBarWithParts {
public:
    HScrollBar() : ScrollBarWithParts(0) {}
};
