/*
 * Keeps the 16-bit back buffer, the ordered list of window pictures, and the path by which both
 * reach the platform window. Drawing marks rectangles; a flush composites the shown windows over
 * them from the lowest order key up, and the composited area joins the shared dirty rectangle,
 * which is then presented. An open update delays this until its last close, and on-demand mode
 * collects it until the pending work is settled. The blits at the end copy between window pictures
 * or out of the back buffer, and the hold stops presenting and resizing.
 */
#include "framework/screen_surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/canvas.h"
#include "framework/glyphs.h"
#include "framework/pixel_kernels.h"
#include "framework/spare_buffers.h"
#include "framework/window.h"
#include "framework/window_pictures.h"

ScreenSurface g_Screen;

namespace {

Rect ScreenBounds() { return Rect(0, 0, g_Screen.width, g_Screen.height); }

void EmptyDirty(Rect& d) { d.Set(g_Screen.width, g_Screen.height, 0, 0); }

}  // namespace

// SetSize must precede FitWindow, which limits the client size to width and height. SetSize makes
// a back buffer only if a size was set before; otherwise CreateBackBuffer has to be called
// separately.
void ScreenSurface::Init(plat::WindowHandle window, int32_t w, int32_t h, int32_t centre) {
    hwnd = window;
    nesting = 0;
    SetSize(w, h);
    FitWindow(w, h, centre ? 1 : 0);
    hold = 0;
    InitFont();
}

// The pixels are left uninitialised and belong to the caller, who frees them with delete[]. On a
// size of 0 or below, or when memory runs out, pixels is null but the width and height are still
// recorded. Pixels the record held before are not freed.
bool ScreenSurface::CreateDib(WindowDib& dib, int32_t w, int32_t h) {
    dib.width = w;
    dib.height = h;
    dib.rowDirection = 1;
    dib.pixels = nullptr;
    if (w <= 0 || h <= 0) return false;
    dib.pixels = new (std::nothrow) uint16_t[static_cast<size_t>(w) * static_cast<size_t>(h)];
    return dib.pixels != nullptr;
}

namespace {

// The back buffer given up last, kept for the next one of its size: a test process starts the
// framework again for each test, and a buffer made afresh is faulted in page by page (slow under
// the sanitizers). The game makes it once. The buffer is cleared when taken.
void ReleaseBackBuffer(void* pixels) { delete[] static_cast<uint16_t*>(pixels); }

constinit SpareBuffers g_SpareBackBuffer(1, 1, 64ull * 1024 * 1024, ReleaseBackBuffer);

}  // namespace

// Returns 1 only when a buffer was obtained here; 0 means either that one already existed or that
// allocation failed.
int ScreenSurface::CreateBackBuffer() {
    if (back.pixels) return 0;
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    void* kept = count ? g_SpareBackBuffer.Take(count * sizeof(uint16_t)) : nullptr;
    if (kept) {
        back.width = width;
        back.height = height;
        back.rowDirection = 1;
        back.pixels = static_cast<uint16_t*>(kept);
    } else if (!CreateDib(back, width, height)) {
        return 0;
    }
    clipLeft = 0;
    clipTop = 0;
    clipRight = width - 1;
    clipBottom = height - 1;
    // Must come before Clear, which marks the whole surface dirty, or shows it at once when no
    // update is open.
    EmptyDirty(dirty);
    originX = originY = 0;
    Clear();
    return 1;
}

// The first call only records the size. Later calls replace the buffer, and Release has to come
// first because CreateBackBuffer does nothing while pixels are present.
void ScreenSurface::SetSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    if (sizeSet) {
        Release();
        CreateBackBuffer();
    }
    sizeSet = true;
}

void ScreenSurface::Release() {
    // Measured from the buffer's own size, since SetSize has already stored the new width and
    // height by the time it calls this.
    const size_t count = back.pixels ? static_cast<size_t>(back.width) * static_cast<size_t>(back.height) : 0;
    // Keep takes over the buffer when it returns true; otherwise it is freed here.
    if (!g_SpareBackBuffer.Keep(back.pixels, count * sizeof(uint16_t))) delete[] back.pixels;
    back.pixels = nullptr;
}

void ScreenSurface::Clear() {
    if (!back.pixels) return;
    // The whole back buffer is overwritten: a pending composition would be lost in it.
    pendingComposite = Rect();
    std::memset(back.pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
    AddDirtyRect(0, 0, width, height);
}

// The arguments are relative to the origin, the stored clip is in surface pixels, and right and
// bottom are inclusive. With width 800 and originX 10, a right of 795 becomes 805 and is cut to
// 799. A clip wholly outside the surface ends up with left above right or top above bottom.
void ScreenSurface::SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    clipLeft = std::max(0, left + originX);
    clipTop = std::max(0, top + originY);
    clipRight = std::min(width - 1, right + originX);
    clipBottom = std::min(height - 1, bottom + originY);
}

// A closeFlag of 1 closes an update and any other value opens one. The result is 1 while an update
// is still open after the call. A close without a matching open returns 0 and changes nothing.
int ScreenSurface::BeginEndUpdate(int closeFlag) {
    if (closeFlag != 1) {
        ++nesting;
        return 1;
    }
    if (nesting <= 0) return 0;
    if (--nesting > 0) return 1;
    if (!dirty.IsEmpty()) {
        // A copy, because Flush takes a reference and changes dirty while it works.
        Rect r = dirty;
        Flush(r);
    }
    // Still needed after Flush, which returns early without emptying dirty when the rectangle lies
    // off the screen.
    EmptyDirty(dirty);
    return 0;
}

// Inside an update the rectangle is only collected. Outside one it goes straight to ShowRect,
// without compositing any windows over it.
void ScreenSurface::AddDirtyRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w == 0 || h == 0) return;
    if (nesting > 0)
        dirty.Union(Rect(x, y, w, h));
    else
        ShowRect(x, y, w, h);
}

void ScreenSurface::Flush(const Rect& rect) {
    Rect r;
    IntersectRects(r, rect, ScreenBounds());
    if (r.IsEmpty()) return;
    // Joined before the nesting test, so that an area flushed inside an open update is handled
    // when the update closes.
    dirty.Union(r);
    if (nesting > 0) return;
    if (onDemand) {
        pendingComposite.Union(r);
        pendingShow.Union(dirty);
        EmptyDirty(dirty);
        return;
    }
    // Must run before ShowRect: CompositeWindow adds what it draws to dirty, so the area to
    // present can grow here.
    CompositeOver(r);
    ShowRect(dirty.x, dirty.y, dirty.w, dirty.h);
    EmptyDirty(dirty);
}

// The list is in ascending order key, so later windows are drawn over earlier ones. Each shown
// window gets its part of r converted to its own coordinates, unless a single window above covers
// that part.
void ScreenSurface::CompositeOver(const Rect& r) {
    for (WindowDib* rec = head; rec; rec = rec->next) {
        Window* w = rec->owner;
        if (!w || !(w->style & kStyleShown)) continue;
        Rect part;
        IntersectRects(part, w->ScreenRect(), r);
        if (part.IsEmpty() || IsCoveredAbove(rec, part)) continue;
        Rect screenRect = w->ScreenRect();
        part.x -= screenRect.x;
        part.y -= screenRect.y;
        w->CompositeTree(part);
    }
}

void ScreenSurface::SetCompositionOnDemand(bool on) {
    // Settling has to happen before the two pending rectangles are emptied below, or their work
    // would be lost.
    if (!on) Settle();
    onDemand = on;
    pendingComposite = Rect();
    pendingShow = Rect();
}

void ScreenSurface::SettlePending() {
    // The composition a flush would have made, then one present of all that was to be shown;
    // the dirty rectangle of an update still open stays as it was.
    const Rect composite = pendingComposite;
    Rect show = pendingShow;
    pendingComposite = Rect();
    pendingShow = Rect();
    const Rect openDirty = dirty;
    if (!composite.IsEmpty()) {
        // Starting from an empty dirty rectangle leaves in it just what the composition touched,
        // which is then added to the area to show.
        EmptyDirty(dirty);
        CompositeOver(composite);
        show.Union(dirty);
    }
    dirty = openDirty;
    IntersectRects(show, show, ScreenBounds());
    // Under a hold the composition above has still been made in the back buffer; only the present
    // is left out.
    if (show.IsEmpty() || hold || !back.pixels) return;
    plat::Present(hwnd, View(), show.x, show.y, show.w, show.h);
}

// True when one later, shown window in copy mode (0) contains both the first and the last pixel of
// rect; x 10 and w 5 test columns 10 and 14. Other modes do not count, as they can let what lies
// below show through. Two windows that cover rect only together are not detected, which costs a
// needless draw but no wrong pixels. The all-zero rectangle counts as covered.
bool ScreenSurface::IsCoveredAbove(const WindowDib* record, const Rect& rect) const {
    if (rect.x == 0 && rect.y == 0 && rect.w == 0 && rect.h == 0) return true;
    for (const WindowDib* rec = record->next; rec; rec = rec->next) {
        const Window* w = rec->owner;
        if (!w || w == record->owner || !(w->style & kStyleShown) || w->CompositionMode() != 0) continue;
        Rect s = w->ScreenRect();
        Point a(rect.x, rect.y), b(rect.x + rect.w - 1, rect.y + rect.h - 1);
        if (PointInRect(a, s) && PointInRect(b, s)) return true;
    }
    return false;
}

// While held, requests are dropped, not queued. In on-demand mode they only widen pendingShow,
// which SettlePending presents later.
void ScreenSurface::ShowRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (hold || w == 0 || h == 0 || !back.pixels) return;
    if (onDemand) {
        pendingShow.Union(Rect(x, y, std::min(w, width), std::min(h, height)));
        return;
    }
    plat::Present(hwnd, View(), x, y, std::min(w, width), std::min(h, height));
}

plat::PixelView ScreenSurface::View() const {
    plat::PixelView v;
    if (!back.pixels) return v;
    v.top = back.At(0, 0);
    v.stride = back.Stride();
    v.width = width;
    v.height = height;
    return v;
}

void ScreenSurface::SetHold(int32_t on) {
    if (on) {
        // Until another size is asked for, the restore gives the window the size it has now
        // (not the size of an earlier hold, nor none at all).
        if (!hold) plat::GetClientSize(hwnd, heldWidth, heldHeight);
        hold = 1;
        return;
    }
    if (!hold) return;
    // Has to be cleared first, since FitWindow under a hold only records the size.
    hold = 0;
    FitWindow(heldWidth, heldHeight, 0);
}

// Placement 1 centres the window in the work area, 0 moves it only if it sticks out on the right
// or bottom, and other values leave it where it is. Under a hold the size is just remembered for
// SetHold to apply, and the placement is dropped.
void ScreenSurface::FitWindow(int32_t w, int32_t h, int32_t placement) {
    if (hold) {
        heldWidth = w;
        heldHeight = h;
        return;
    }
    if (!plat::IsWindow(hwnd)) return;
    int workRight = 0, workBottom = 0;
    plat::GetWorkArea(workRight, workBottom);
    w = std::min(w, width);
    h = std::min(h, height);
    // Ask for the client size until it is reached or no longer changes.
    int wantW = w, wantH = h, lastW = -1, lastH = -1;
    for (;;) {
        plat::SetClientSize(hwnd, w, h);
        int cw = 0, ch = 0;
        plat::GetClientSize(hwnd, cw, ch);
        if ((cw == wantW && ch == wantH) || (cw == lastW && ch == lastH)) break;
        lastW = cw;
        lastH = ch;
        // Corrects the request by the shortfall: wanting 800 and getting 790 asks for 810 next. If
        // the window answers 790 again, the loop stops.
        w += wantW - cw;
        h += wantH - ch;
    }
    int x = 0, y = 0, ww = 0, wh = 0;
    plat::GetWindowPosition(hwnd, x, y);
    plat::GetClientSize(hwnd, ww, wh);
    if (placement == 1) {
        x = (workRight - ww) / 2;
        y = (workBottom - wh) / 2;
    } else if (placement == 0) {
        // For example, x 1500 with a width of 800 in a work area ending at 1920 moves to 1120.
        if (x + ww > workRight) x = workRight - ww;
        if (y + wh > workBottom) y = workBottom - wh;
    }
    plat::MoveWindow(hwnd, x, y);
}

namespace {
// A count and not a flag, so that guards can nest: CreateWindowDib clears new pictures only when
// no guard is alive.
int g_UnclearedPictures = 0;
}  // namespace

UnclearedWindowPictures::UnclearedWindowPictures() { ++g_UnclearedPictures; }
UnclearedWindowPictures::~UnclearedWindowPictures() { --g_UnclearedPictures; }

namespace {

// The large window pictures given up last, kept for the next window of the same size: the game
// makes and drops screen-sized windows all the time (under AddressSanitizer, which maps every
// large block afresh, making them was much of a headless run).
// The screens in turn keep a dozen or so sizes in use (the full screen several times over): fewer
// places than that and the pictures a screen gives up are dropped before it comes again. At most
// about sixteen screens' worth is kept; smaller pictures cost little to make.
void ReleasePicture(void* pixels) { delete[] static_cast<uint16_t*>(pixels); }

// The sizes are in bytes at two per pixel: 64 * 1024 pixels make 131072 bytes, and 8 * 1024 * 1024
// pixels make 16777216.
constinit SpareBuffers g_SparePictures(64 * 1024 * sizeof(uint16_t), 16, 8 * 1024 * 1024 * sizeof(uint16_t),
                                       ReleasePicture);

}  // namespace

// The owner is set before linking because its order key decides the place in the list. The record
// is linked even when it ends up without pixels, so users of the list must expect null pixels.
// Earlier pixels are overwritten unfreed; release the record before using it again.
void ScreenSurface::CreateWindowDib(WindowDib& record, Window* owner, int32_t w, int32_t h) {
    record.owner = owner;
    LinkWindowDib(record);
    record.pixels = nullptr;
    record.width = w;
    record.height = h;
    record.rowDirection = 1;
    if (w == 0 || h == 0) return;
    const size_t count = w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
    record.pixels = count ? static_cast<uint16_t*>(g_SparePictures.Take(count * sizeof(uint16_t))) : nullptr;
    if (!record.pixels && !CreateDib(record, w, h)) return;
    // A reused picture still holds its former contents and a new one is uninitialised. Without an
    // owner or under a guard it stays so, and the creator must write every pixel before it is
    // read.
    if (owner && g_UnclearedPictures == 0) std::memset(record.pixels, 0, count * 2);
}

void ScreenSurface::ReleaseWindowDib(WindowDib& record) {
    // The byte count relies on width and height being unchanged since the pixels were allocated.
    const size_t count = record.pixels ? static_cast<size_t>(record.width) * static_cast<size_t>(record.height) : 0;
    if (!g_SparePictures.Keep(record.pixels, count * sizeof(uint16_t))) delete[] record.pixels;
    record.pixels = nullptr;
    UnlinkWindowDib(record);
}

// Each release unlinks the head and moves it on to the next record, which ends the loop. The owner
// windows are not deleted.
void ScreenSurface::ReleaseAllWindowDibs() {
    while (head) ReleaseWindowDib(*head);
}

// Keeps the list ascending by order key, with a record placed after those of equal key: 3 put into
// 1, 3, 5 lands just before 5. A linked record is taken out first, so calling this again after a
// key change moves it. A record without an owner counts as key 0.
void ScreenSurface::LinkWindowDib(WindowDib& record) {
    if (record.linked) UnlinkWindowDib(record);
    uint16_t key = record.owner ? record.owner->orderKey : 0;
    WindowDib* before = nullptr;
    for (WindowDib* r = head; r; r = r->next) {
        if (r->owner && r->owner->orderKey > key) {
            before = r;
            break;
        }
    }
    record.linked = true;
    if (!head) {
        record.previous = record.next = nullptr;
        head = &record;
        return;
    }
    if (!before) {
        WindowDib* last = head;
        while (last->next) last = last->next;
        last->next = &record;
        record.previous = last;
        record.next = nullptr;
        return;
    }
    record.next = before;
    record.previous = before->previous;
    if (before->previous)
        before->previous->next = &record;
    else
        head = &record;
    before->previous = &record;
}

// Does nothing for a record that is not linked, so it may be called twice.
void ScreenSurface::UnlinkWindowDib(WindowDib& record) {
    if (!record.linked) return;
    if (record.previous)
        record.previous->next = record.next;
    else if (head == &record)
        head = record.next;
    if (record.next) record.next->previous = record.previous;
    record.previous = record.next = nullptr;
    record.linked = false;
}

// Draws the part rin, in window coordinates, into the back buffer by the window's composition
// mode. It only marks the result dirty; presenting is left to the caller's flush or settle.
void CompositeWindow(Window* window, const Rect& rin) {
    if (!window || (rin.w == 0 && rin.h == 0) || !g_Screen.back.pixels || !window->dib.pixels) return;
    Rect r = rin;
    // The right edge is limited before the negative left edge is cut. For x -3 and w 200 on a
    // picture 100 wide, w becomes 103 here and then 100 with x 0.
    r.w = std::min(r.w, window->dib.width - r.x);
    r.h = std::min(r.h, window->dib.height - r.y);
    if (r.x < 0) { r.w += r.x; r.x = 0; }
    if (r.y < 0) { r.h += r.y; r.y = 0; }
    if (r.w <= 0 || r.h <= 0) return;
    Point origin;
    window->GetScreenOrigin(origin);
    Rect s(r.x + origin.x, r.y + origin.y, r.w, r.h);
    IntersectRects(s, s, ScreenBounds());
    if (s.IsEmpty()) return;
    // Carries the screen clipping back to the picture: with the origin at -20 and a width of 100,
    // s becomes x 0 and w 80, and reading starts at column 20.
    r.Set(s.x - origin.x, s.y - origin.y, s.w, s.h);

    const WindowDib& src = window->dib;
    const uint16_t* sp = src.At(r.x, r.y);
    uint16_t* dp = g_Screen.back.At(s.x, s.y);
    int ss = src.Stride(), ds = g_Screen.back.Stride();
    const int mode = window->CompositionMode();
    // With a key colour the blending modes blend only the pixels of that colour.
    if ((mode == DrawModeBlend || mode == DrawModeTransparentBlend) && window->keyColour)
        BlendKeyPixels(s.w, s.h, ds, ss, sp, dp, window->blendLevel, window->keyColour, mode == DrawModeTransparentBlend);
    else
        CombinePixels(mode, s.w, s.h, ds, ss, sp, dp, window->blendLevel);
    g_Screen.dirty.Union(s);
}

// Scales by picking the source pixel at the rounded-down position, without smoothing: from 2 rows
// to 4, the rows read are 0, 0, 1, 1. Only empty rectangles and null pixels are checked, so the
// caller must keep both rectangles inside their pictures.
void StretchDibRect(const WindowDib& source, const Rect& sr, WindowDib& destination, const Rect& dr) {
    if (!source.pixels || !destination.pixels || sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) return;
    for (int y = 0; y < dr.h; ++y) {
        // The product is formed in 64 bits so that it cannot overflow, and since y is below dr.h
        // the offset stays below sr.h.
        int sy = sr.y + static_cast<int>(static_cast<int64_t>(y) * sr.h / dr.h);
        const uint16_t* srow = source.At(sr.x, sy);
        uint16_t* drow = destination.At(dr.x, dr.y + y);
        if (sr.w == dr.w) {
            std::memmove(drow, srow, static_cast<size_t>(dr.w) * 2);
            continue;
        }
        for (int x = 0; x < dr.w; ++x) drow[x] = srow[static_cast<int64_t>(x) * sr.w / dr.w];
    }
}

namespace {
bool SurfaceInside(const Rect& r, int32_t w, int32_t h) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h;
}
}  // namespace

// A null source means the back buffer, which is settled first so that postponed composition is in
// it. A rectangle that is empty or not wholly inside is refused, not clipped. Every path returns
// 0, so the result does not tell whether anything was copied.
int BlitWindowRect(Window* source, const Rect& sourceRect, Window* destination, const Rect& destinationRect,
                   int refresh) {
    if (!destination || (destination->style & kStyleNoSurface)) return 0;
    if (!source) g_Screen.Settle();
    const WindowDib& src = source ? source->dib : g_Screen.back;
    // The rectangles must lie inside their areas and inside the pixels actually there.
    int32_t areaW = source ? source->w : g_Screen.width;
    int32_t areaH = source ? source->h : g_Screen.height;
    if (!SurfaceInside(sourceRect, std::min(areaW, src.width), std::min(areaH, src.height))) return 0;
    if (!SurfaceInside(destinationRect, std::min(destination->w, destination->dib.width),
                std::min(destination->h, destination->dib.height)))
        return 0;
    if (!src.pixels || !destination->dib.pixels) return 0;
    // Direct row copies need equal sizes and two different surfaces, because memcpy does not allow
    // overlap.
    if (sourceRect.w == destinationRect.w && sourceRect.h == destinationRect.h && &src != &destination->dib) {
        for (int y = 0; y < sourceRect.h; ++y)
            std::memcpy(destination->dib.At(destinationRect.x, destinationRect.y + y),
                        src.At(sourceRect.x, sourceRect.y + y), static_cast<size_t>(sourceRect.w) * 2);
    } else {
        // Through a copy, so that a blit within one surface reads what was there before.
        WindowDib copy;
        if (!ScreenSurface::CreateDib(copy, sourceRect.w, sourceRect.h)) return 0;
        StretchDibRect(src, sourceRect, copy, Rect(0, 0, sourceRect.w, sourceRect.h));
        StretchDibRect(copy, Rect(0, 0, sourceRect.w, sourceRect.h), destination->dib, destinationRect);
        delete[] copy.pixels;
    }
    if (refresh) destination->AddDirty(destinationRect);
    return 0;
}

// Shifts both rectangles by their canvas's position in its window: x 5 on a canvas at 40 becomes
// 45. Checking against the canvas first keeps the blit from reaching neighbouring parts of the
// window. Empty rectangles pass this check but are refused by BlitWindowRect.
int BlitCanvasRect(Canvas* source, const Rect& sourceRect, Canvas* destination, const Rect& destinationRect,
                   int refresh) {
    if (!source || !destination) return 0;
    auto inArea = [](const Canvas* c, const Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= c->w && r.y + r.h <= c->h; };
    if (!inArea(source, sourceRect) || !inArea(destination, destinationRect)) return 0;
    Rect s(sourceRect.x + source->x, sourceRect.y + source->y, sourceRect.w, sourceRect.h);
    Rect d(destinationRect.x + destination->x, destinationRect.y + destination->y, destinationRect.w, destinationRect.h);
    return BlitWindowRect(source->ownerWindow, s, destination->ownerWindow, d, refresh);
}
