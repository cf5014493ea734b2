// The one back buffer of the main window and the compositor that fills it from the shown
// windows' own surfaces. Drawing is bracketed by nested updates; closing the outermost one
// re-composites the changed rectangle and shows it.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/platform.h"

class Window;
class Canvas;

// A 16-bit bottom-up pixel surface: a window's own pixels, or a temporary one (no owner).
struct WindowDib {
    WindowDib* previous = nullptr;
    WindowDib* next = nullptr;
    uint16_t* pixels = nullptr;  // null when the surface could not be made
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowDirection = 1;  // +1: rows stored bottom-up
    Window* owner = nullptr;
    bool linked = false;

    // Address of pixel (x, y) and the step to the row below.
    uint16_t* At(int32_t x, int32_t y) const { return pixels + x + static_cast<std::ptrdiff_t>(height - 1 - y) * width; }
    int32_t Stride() const { return -width * rowDirection; }
};

class ScreenSurface {
public:
    plat::WindowHandle hwnd = nullptr;
    WindowDib back;  // the back buffer (never linked)
    int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    int32_t nesting = 0;
    Rect dirty;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t hold = 0;
    int32_t heldWidth = 0;
    int32_t heldHeight = 0;
    WindowDib* head = nullptr;
    bool sizeSet = false;
    // Composition on demand: while on, a flush only notes its rectangle, and the windows are
    // composited into the back buffer and shown when the back buffer or the shown picture is
    // next read or written (Settle). A headless run that nobody watches skips most composition.
    bool onDemand = false;
    Rect pendingComposite;
    Rect pendingShow;

    void Init(plat::WindowHandle window, int32_t w, int32_t h, int32_t centre);
    int CreateBackBuffer();
    // A bottom-up w x h surface; pixels null when it cannot be had.
    static bool CreateDib(WindowDib& dib, int32_t w, int32_t h);
    void SetSize(int32_t w, int32_t h);
    void Release();
    void ReleaseBackBuffer() { Release(); }
    void Clear();
    void SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int BeginEndUpdate(int closeFlag);
    void AddDirtyRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void Flush(const Rect& rect);
    bool IsCoveredAbove(const WindowDib* record, const Rect& rect) const;
    void ShowRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void ShowAll() { ShowRect(0, 0, width, height); }
    void FitWindow(int32_t clientWidth, int32_t clientHeight, int32_t placement);
    // Output held while the window is minimised.
    void SetHold(int32_t on);
    // Turning it off settles what is pending.
    void SetCompositionOnDemand(bool on);
    // Composites and shows what the flushes since the last settle left pending; nothing when
    // composition is immediate.
    void Settle() {
        if (onDemand && (!pendingComposite.IsEmpty() || !pendingShow.IsEmpty())) SettlePending();
    }

    void CreateWindowDib(WindowDib& record, Window* owner, int32_t w, int32_t h);
    void ReleaseWindowDib(WindowDib& record);
    void ReleaseAllWindowDibs();
    void LinkWindowDib(WindowDib& record);
    void UnlinkWindowDib(WindowDib& record);

    // The back buffer as the platform sees it.
    plat::PixelView View() const;

private:
    void CompositeOver(const Rect& r);
    void SettlePending();
};

extern ScreenSurface g_Screen;

// Combines the window's own pixels within r (window coordinates) into the back buffer by its
// composition mode.
void CompositeWindow(Window* window, const Rect& r);
// Copies (or stretches) between window surfaces; a null source is the back buffer.
int BlitWindowRect(Window* source, const Rect& sourceRect, Window* destination, const Rect& destinationRect,
                   int refresh);
int BlitCanvasRect(Canvas* source, const Rect& sourceRect, Canvas* destination, const Rect& destinationRect,
                   int refresh);
// Nearest-neighbour scaling of a bottom-up surface rectangle into another.
void StretchDibRect(const WindowDib& source, const Rect& sourceRect, WindowDib& destination, const Rect& destinationRect);
