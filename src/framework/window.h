// Screen elements: a HotSpot is a clickable rectangle with an id; a Window is a Canvas and a
// HotSpot with its own surface, a sorted list of child elements and a place on the window
// stack of its display context. A Control is a Canvas and a HotSpot drawing on its owner
// window's surface.
#pragma once

#include <cstdint>

#include "framework/canvas.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"

class Window;

// WindowStyle bits.
enum : uint16_t {
    kStyleActive = 0x0001,
    kStyleShown = 0x0002,
    kStyleNoTicks = 0x0004,
    kStyleTicksStopBelow = 0x0008,
    kStyleNoSurface = 0x0010,
    kStyleCompositionMask = 0x00E0,
    kStylePressedLook = 0x0800,
    kStyleNoRepaintOnRemove = 0x1000,
    kStyleModal = 0x2000,
    kStyleStayOnTop = 0x4000,
    kStyleNotRaisedByClick = 0x8000,
};

// Ids of windows carry this marker in their top four bits.
constexpr uint16_t kWindowIdMarker = 0xF000;

class HotSpot : public virtual Rect {
public:
    uint16_t id = 0;
    uint16_t orderKey = 0xFFFF;
    HotSpot* link1 = nullptr;  // previous sibling, or the window above on the stack
    HotSpot* link2 = nullptr;  // next sibling, or the window below on the stack
    Window* owner = nullptr;

    HotSpot() = default;
    virtual ~HotSpot();
    void HotSpotWithRect(uint16_t newId, const Rect& r, uint16_t key);
    void HotSpotWithBounds(uint16_t newId, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t key);

    virtual void SetOrderKey(uint16_t key) { orderKey = key; }
    virtual void SetOwner(Window* window) { owner = window; }
    virtual int OnButton1(Event& e) { return HitTest(e); }
    virtual int OnButton2(Event& e) { return HitTest(e); }
    virtual int OnKey(Event&) { return 0; }
    virtual int OnWheel(Event& e) { return HitTest(e); }
    virtual void Redraw() {}
    // The pressed look of a control (bit 0 of its flags); windows answer their 0x0800 style.
    virtual int DrawPressed(int pressed);
    // The flags byte of a control (bit 0: pressed); null for other elements.
    virtual uint8_t* PressFlags() { return nullptr; }

    bool IsWindow() const { return (id & kWindowIdMarker) == kWindowIdMarker; }
    Window* AsWindow();
    int HitTest(Event& e);
    Window* GetRootWindow();
    // Follows a press until the button comes up; 1 when it was released inside (a click).
    int TrackPress(Event& e);
    // Tells the display that the element, on a shown window, was put up, taken away, moved or
    // now does something else: the rest of a double click whose first press did it is not
    // aimed at it (MouseState::changedAreas).
    void NoteChanged();
};

// A screen element drawing on its owner window's surface.
class Control : public Canvas, public HotSpot {
public:
    uint8_t flags = 0;

    void Redraw() override { DrawPressed(flags & 1); }
    void SetOwner(Window* window) override;
    uint8_t* PressFlags() override { return &flags; }
};

class Window : public Canvas, public HotSpot {
public:
    plat::WindowHandle osWindow;
    uint16_t style = 0;
    Point position;
    Rect* oneShotClip = nullptr;
    HotSpot* firstChild = nullptr;
    HotSpot* lastChild = nullptr;
    WindowDib dib;
    uint32_t updateNesting = 0;
    Rect dirty;
    uint16_t keyColour = 0;
    int32_t blendLevel = 1;

    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void WindowWithRect(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, const Rect& r, uint16_t last);
    void WindowWithBounds(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, int32_t x, int32_t y, int32_t w,
                          int32_t h, uint16_t last);
    void Create(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, int32_t x, int32_t y, int32_t w, int32_t h,
                uint16_t last);
    bool IsCreated() const { return id != 0; }
    int CompositionMode() const { return (style & kStyleCompositionMask) >> 5; }

    // Event part.
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnKey(Event& e) override;
    int OnWheel(Event& e) override;
    void Redraw() override;
    int DrawPressed(int pressed) override;

    // Drawing part.
    virtual void Show();
    virtual void Close();
    virtual void OnNotify(Event& e);
    virtual void OnTick(Event& e);
    virtual void Draw();

    void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h);
    void Resize(int32_t w, int32_t h);
    void MoveBy(const Point& delta);
    void DragMove();
    void RefreshRect(const Rect& r);
    void BringToFront();
    void AddChild(HotSpot* element);
    void RemoveChild(HotSpot* element);
    void SetChildOrder(HotSpot* element, uint8_t lowByte);
    void RemakeDib(int unused = 0);
    uint32_t UpdateNesting(int open);
    void AddDirty(const Rect& r);
    void DarkenTree(int32_t amount);
    void CompositeTree(const Rect& r);
    void SetOneShotClip(const Rect& r);
    void SelectForDrawing();
    void Notify(Event& e);
    // The window's area on the screen (its position plus its owners' positions).
    Rect ScreenRect() const;

private:
    template <int (HotSpot::*Slot)(Event&)>
    int DispatchPress(Event& e);
};
