/*
 * Keeps the tree of screen elements: a window holds an ordered child list, draws down it from
 * first to last and offers presses and keys from last to first, so what is drawn on top is asked
 * first. A window goes through Create, Show, Redraw and Close, and gives its surface back to
 * g_Screen on the way out. Coordinates are relative to the owner, and ScreenRect adds up the chain
 * of owners where screen coordinates are needed. Changed areas collect in the dirty rectangle
 * while UpdateNesting is open and are flushed together when the outermost level closes.
 */
#include "framework/window.h"

#include <algorithm>
#include <new>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"

// ---- HotSpot ------------------------------------------------------------------------------

void HotSpot::HotSpotWithRect(uint16_t newId, const Rect& r, uint16_t key) {
    id = newId;
    // The cast limits the assignment to the shared Rect base, so id, links and owner keep their
    // values.
    static_cast<Rect&>(*this) = r;
    orderKey = key;
}

void HotSpot::HotSpotWithBounds(uint16_t newId, int32_t hx, int32_t hy, int32_t hw, int32_t hh, uint16_t key) {
    HotSpotWithRect(newId, Rect(hx, hy, hw, hh), key);
}

HotSpot::~HotSpot() {
    // An element destroyed while still in a child list takes itself out of it.
    if (owner) owner->RemoveChild(this);
}

int HotSpot::DrawPressed(int) { return 0; }

// The id marker is tested first, so plain elements skip the cast. The cast also gives null for an
// element whose Window part is already destroyed, so callers must test the result even when
// IsWindow() is true.
Window* HotSpot::AsWindow() { return IsWindow() ? dynamic_cast<Window*>(this) : nullptr; }

// The event must already be in the owner's coordinates, as DispatchPress makes it. On a miss
// e.result stays untouched, so the next sibling can still fill it.
int HotSpot::HitTest(Event& e) {
    if (!PointInRect(Point(e.x, e.y), *this)) return 0;
    e.result = id;
    return 1;
}

// Climbs to the window without an owner. An element that is no window starts at its owner, so one
// outside any child list gives null.
Window* HotSpot::GetRootWindow() {
    Window* w = IsWindow() ? dynamic_cast<Window*>(this) : owner;
    while (w && w->owner) w = w->owner;
    return w;
}

// Polls the mouse in a loop of its own and returns when button 1 is up. Bit 0 of the flags byte
// follows whether the cursor is inside, and its last value decides the click: the position read
// together with the release is not tested.
int HotSpot::TrackPress(Event& e) {
    if (!PointInRect(Point(e.x, e.y), *this)) return 0;
    uint8_t* flags = PressFlags();
    Window* root = owner ? owner : GetRootWindow();
    DisplayContext* dc = g_App.FindDisplayContext(root ? root->osWindow : g_MainWindowHandle);
    if (!flags || !dc) return 0;
    // The press lies inside: a tap whose release already waits behind it (a touchpad's tap)
    // ends the loop below at once and is still a click.
    if (!(*flags & 1)) {
        *flags |= 1;
        DrawPressed(1);
    }
    Point p;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseStateLocal(p, b1, b2);
    while (b1) {
        int inside = PointInRect(p, *this) ? 1 : 0;
        // Redraws only when the cursor crosses the edge, not on each poll.
        if ((*flags & 1) != inside) {
            *flags = static_cast<uint8_t>((*flags & ~1) | inside);
            DrawPressed(inside);
        }
        dc->GetMouseStateLocal(p, b1, b2);
    }
    if (*flags & 1) {
        *flags &= static_cast<uint8_t>(~1);
        DrawPressed(0);
        e.result = id;
        return 1;
    }
    return 0;
}

void HotSpot::NoteChanged() {
    Window* self = IsWindow() ? AsWindow() : nullptr;
    // A window being destroyed is a window no more: what it was is told by its closing.
    if (IsWindow() && !self) return;
    // Only elements under a shown root are reported. The owner link is needed to find that root,
    // so callers note the change after linking and before unlinking.
    Window* root = GetRootWindow();
    if (!root || !(root->style & kStyleShown)) return;
    DisplayContext* dc = g_App.FindDisplayContext(root->osWindow);
    if (!dc) return;
    if (self) {
        dc->NoteChangedArea(self->ScreenRect());
    } else if (owner) {
        // x and y are relative to the owner, whose screen corner is added: an element at (36, 139)
        // in a window at (144, 104) is noted at (180, 243).
        const Rect o = owner->ScreenRect();
        dc->NoteChangedArea(Rect(o.x + x, o.y + y, w, h));
    }
}

// Two owner pointers are kept in step here: the HotSpot's, used for events and geometry, and the
// Canvas's, used for drawing. Setting just one would leave the other pointing at the former
// window.
void Control::SetOwner(Window* window) {
    owner = window;
    SetOwnerWindow(window);
}

// ---- Window: construction ------------------------------------------------------------------

Window::Window() : osWindow(g_MainWindowHandle) {}

Window::~Window() {
    // A window must not leave pointers to itself behind: off the stack, out of the surface
    // list, out of its owner's child list, and its children no longer point at it. The stack
    // itself is asked, since a window created again while shown has lost its shown bit.
    for (DisplayContext* dc = g_App.firstContext; dc; dc = dc->next)
        if (dc->IsOnStack(this)) style |= kStyleShown;
    if (style & kStyleShown) Window::Close();
    // Covers a window that was created but not shown. Close has already emptied dib for a shown
    // one, so nothing is released twice.
    if (dib.linked || dib.pixels) g_Screen.ReleaseWindowDib(dib);
    if (owner) owner->RemoveChild(this);
    // Children are detached, not deleted: they belong to whoever made them. The next link is read
    // before the links are cleared.
    for (HotSpot* c = firstChild; c;) {
        HotSpot* next = c->link2;
        c->owner = nullptr;
        c->link1 = c->link2 = nullptr;
        if (Control* control = dynamic_cast<Control*>(c)) control->SetOwnerWindow(nullptr);
        c = next;
    }
    firstChild = lastChild = nullptr;
    delete oneShotClip;
    oneShotClip = nullptr;
}

void Window::WindowWithRect(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, const Rect& r, uint16_t last) {
    Create(os, newId, newStyle, r.x, r.y, r.w, r.h, last);
}

void Window::WindowWithBounds(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, int32_t wx, int32_t wy,
                              int32_t ww, int32_t wh, uint16_t last) {
    Create(os, newId, newStyle, wx, wy, ww, wh, last);
}

void Window::Create(plat::WindowHandle os, uint16_t newId, uint16_t newStyle, int32_t wx, int32_t wy, int32_t ww,
                    int32_t wh, uint16_t) {
    // A window created again gives up the surface it had.
    if (dib.linked || dib.pixels) g_Screen.ReleaseWindowDib(dib);
    // The marker makes IsWindow() true and the id nonzero, which IsCreated and Show rely on: 0xF00
    // becomes 0xFF00.
    id = static_cast<uint16_t>(newId | kWindowIdMarker);
    style = newStyle;
    osWindow = os;
    position.Set(wx, wy);
    // The area starts at (0, 0) because drawing is relative to the window; its place within the
    // owner is held in position alone.
    SetArea(Rect(0, 0, ww, wh));
    Attach(os, this);
    orderKey = 0;
    dirty = Rect();
    g_Screen.CreateWindowDib(dib, this, ww, wh);
}

// ---- Window: showing, closing, geometry -----------------------------------------------------

void Window::Show() {
    if (id == 0) return;
    if (style & kStyleShown) {
        g_App.BringWindowToFront(osWindow, this);
        return;
    }
    // A window that needs a surface and has none is not put on the stack. Close gives the surface
    // back, so such a window needs a new one before it can be shown again.
    if (!(style & kStyleNoSurface) && !dib.pixels) return;
    style |= kStyleShown;
    g_App.PushWindow(osWindow, this);
}

void Window::Close() {
    if (!(style & kStyleShown)) return;
    g_Screen.ReleaseWindowDib(dib);
    // Emptied so that the destructor or a later Create does not release the same surface again.
    dib = WindowDib{};
    g_App.RemoveWindow(osWindow, this);
    style &= static_cast<uint16_t>(~kStyleShown);
}

// The change is noted twice, first for the area being left and then for the new one. Nothing is
// redrawn here.
void Window::SetBounds(int32_t bx, int32_t by, int32_t bw, int32_t bh) {
    NoteChanged();
    position.Set(bx, by);
    Resize(bw, bh);
    NoteChanged();
}

void Window::Resize(int32_t rw, int32_t rh) {
    // A new size means a new surface, and the old picture is not carried over, so the caller has
    // to redraw. With a width or height of 0 or less no surface is made.
    if ((rw != w || rh != h) && !(style & kStyleNoSurface)) {
        g_Screen.ReleaseWindowDib(dib);
        if (rw > 0 && rh > 0) g_Screen.CreateWindowDib(dib, this, rw, rh);
    }
    w = rw;
    h = rh;
    clip.w = rw;
    clip.h = rh;
}

// Adds the positions of the owners up to the root: a window at (10, 20) inside one at (144, 104)
// starts at (154, 124).
Rect Window::ScreenRect() const {
    Rect r(position.x, position.y, w, h);
    for (const Window* o = owner; o; o = o->owner) {
        r.x += o->position.x;
        r.y += o->position.y;
    }
    return r;
}

namespace {
// Puts the window at (x, y) and shows the screen where it was and where it is now.
void MoveAndShow(Window& w, int32_t x, int32_t y) {
    g_App.BeginScreenUpdate(w.osWindow);
    // Taken before the position changes, since ScreenRect reads it. One flush of the union then
    // repairs the place left and shows the new one.
    Rect before = w.ScreenRect();
    w.position.Set(x, y);
    Rect both;
    UnionRects(both, before, w.ScreenRect());
    g_Screen.Flush(both);
    g_App.EndScreenUpdate(w.osWindow);
}
}  // namespace

void Window::MoveBy(const Point& delta) {
    NoteChanged();
    g_App.BeginScreenUpdate(osWindow);
    // While this level is open, AddDirty collects rectangles instead of flushing them one by one.
    UpdateNesting(1);
    MoveAndShow(*this, position.x + delta.x, position.y + delta.y);
    UpdateNesting(0);
    g_App.EndScreenUpdate(osWindow);
    NoteChanged();
}

// Holds the point first grabbed under the cursor until button 1 is released, polling in a loop of
// its own.
void Window::DragMove() {
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    Point grab;
    dc->GetMousePointLocal(grab);
    const int32_t limitX = dc->width - w, limitY = dc->height - h;
    Point cursor;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseState(cursor, b1, b2);
    while (b1) {
        // With the cursor at 250 and the grab offset at 30 the window goes to 220. The upper limit
        // is applied last, so a window wider than the display, 900 on 800, sits at -100 wherever
        // the cursor is.
        int32_t nx = std::min(std::max(cursor.x - grab.x, 0), limitX);
        int32_t ny = std::min(std::max(cursor.y - grab.y, 0), limitY);
        if (nx != position.x || ny != position.y) MoveAndShow(*this, nx, ny);
        dc->GetMouseState(cursor, b1, b2);
    }
}

void Window::RefreshRect(const Rect& r) {
    Rect s = ScreenRect();
    // The rectangle comes in window coordinates while Flush takes screen coordinates. What the
    // surface holds is shown again; Draw is not called.
    Rect moved(r.x + s.x, r.y + s.y, r.w, r.h);
    g_App.BeginScreenUpdate(osWindow);
    UpdateNesting(1);
    g_Screen.Flush(moved);
    UpdateNesting(0);
    g_App.EndScreenUpdate(osWindow);
}

void Window::BringToFront() {
    if (style & kStyleShown) g_App.BringWindowToFront(osWindow, this);
}

// ---- Window: children ------------------------------------------------------------------------

void Window::AddChild(HotSpot* element) {
    if (!element) return;
    element->SetOwner(this);
    if (!firstChild) {
        element->link1 = element->link2 = nullptr;
        firstChild = lastChild = element;
    } else {
        HotSpot* before = nullptr;
        // Stops at the first child with a greater key, so equal keys keep their order of arrival:
        // 5 added to 5, 5, 9 becomes the third. The default key 0xFFFF goes to the end, on top.
        for (HotSpot* c = firstChild; c; c = c->link2) {
            if (c->orderKey > element->orderKey) {
                before = c;
                break;
            }
        }
        if (!before) {
            element->link1 = lastChild;
            element->link2 = nullptr;
            lastChild->link2 = element;
            lastChild = element;
        } else {
            element->link2 = before;
            element->link1 = before->link1;
            if (before->link1)
                before->link1->link2 = element;
            else
                firstChild = element;
            before->link1 = element;
        }
    }
    if (Window* child = element->AsWindow()) child->RemakeDib();
    element->NoteChanged();
}

void Window::RemoveChild(HotSpot* element) {
    if (!element || !firstChild) return;
    bool found = false;
    for (HotSpot* c = firstChild; c; c = c->link2)
        if (c == element) {
            found = true;
            break;
        }
    if (found) {
        // Must come before the links and the owner are cleared, because the noted area is worked
        // out from the owner.
        element->NoteChanged();
        if (element->link1)
            element->link1->link2 = element->link2;
        else
            firstChild = element->link2;
        if (element->link2)
            element->link2->link1 = element->link1;
        else
            lastChild = element->link1;
    }
    element->SetOwner(nullptr);
    element->link1 = element->link2 = nullptr;
}

void Window::SetChildOrder(HotSpot* element, uint8_t lowByte) {
    if (!element) return;
    element->SetOrderKey(static_cast<uint16_t>(lowByte | orderKey));
    // The list is sorted only on insertion, so the element is taken out and put back to find its
    // new place.
    RemoveChild(element);
    AddChild(element);
}

// Takes the existing surface out of the surface list and links it in again; the surface itself is
// not remade. The key becomes 0, but AddChild has by then used it to place the window. The
// argument is ignored.
void Window::RemakeDib(int) {
    orderKey = 0;
    g_Screen.UnlinkWindowDib(dib);
    g_Screen.LinkWindowDib(dib);
}

// ---- Window: drawing ---------------------------------------------------------------------------

void Window::SelectForDrawing() {
    Rect s = ScreenRect();
    // The origin is set before the one-shot clip narrows s; otherwise a clip would shift the
    // drawing as well as cut it. That clip is in screen coordinates.
    g_App.SetDrawOrigin(osWindow, Point(s.x, s.y));
    if (oneShotClip) IntersectRects(s, s, *oneShotClip);
    g_App.SetScreenClip(osWindow, s);
}

void Window::Redraw() {
    ScopedDrawState saved(osWindow);
    SelectForDrawing();
    g_App.BeginScreenUpdate(osWindow);
    UpdateNesting(1);
    if (!(style & kStyleNoSurface)) Draw();
    for (HotSpot* c = firstChild; c;) {
        // Read ahead, so that a child may leave the list while it is being redrawn.
        HotSpot* next = c->link2;
        c->Redraw();
        c = next;
    }
    Event e;
    e.type = EventRedrawn;
    e.time = plat::GetTickCount();
    Notify(e);
    UpdateNesting(0);
    g_App.EndScreenUpdate(osWindow);
    delete oneShotClip;
    oneShotClip = nullptr;
}

// Returns the depth after the change, and a surplus close does nothing. After two opens the first
// close returns 1 and flushes nothing; the second flushes the collected area, moved to screen
// coordinates.
uint32_t Window::UpdateNesting(int open) {
    if (open) return ++updateNesting;
    if (updateNesting == 0) return 0;
    if (--updateNesting == 0) {
        if (!dirty.IsEmpty()) {
            Point o;
            GetScreenOrigin(o);
            g_Screen.Flush(Rect(dirty.x + o.x, dirty.y + o.y, dirty.w, dirty.h));
        }
        dirty = Rect();
    }
    return updateNesting;
}

void Window::AddDirty(const Rect& r) {
    if (r.w == 0 && r.h == 0) return;
    if (updateNesting > 0) {
        dirty.Union(r);  // an empty dirty rectangle becomes r
        return;
    }
    Point o;
    GetScreenOrigin(o);
    g_Screen.Flush(Rect(r.x + o.x, r.y + o.y, r.w, r.h));
}

void Window::DarkenTree(int32_t amount) {
    g_App.BeginScreenUpdate(osWindow);
    Darken(amount);
    // Only child windows are visited: controls draw on their owner's surface and were darkened
    // with it.
    for (HotSpot* c = firstChild; c; c = c->link2)
        if (Window* child = c->AsWindow()) child->DarkenTree(amount);
    g_App.EndScreenUpdate(osWindow);
}

// Puts the window's surface down first and its child windows over it in list order. The area is in
// this window's coordinates.
void Window::CompositeTree(const Rect& r) {
    if (r.w == 0 && r.h == 0) return;
    if (!(style & kStyleNoSurface)) CompositeWindow(this, r);
    for (HotSpot* c = firstChild; c; c = c->link2) {
        Window* child = c->AsWindow();
        if (!child) continue;
        Rect part;
        IntersectRects(part, r, Rect(child->position.x, child->position.y, child->w, child->h));
        if (part.IsEmpty()) continue;
        // Moves the part into the child's coordinates. For r (100, 100, 50, 50) and a child at
        // (120, 90) of 100 by 30, the part (120, 100, 30, 20) becomes (0, 10, 30, 20).
        part.x -= child->position.x;
        part.y -= child->position.y;
        child->CompositeTree(part);
    }
}

void Window::SetOneShotClip(const Rect& r) {
    delete oneShotClip;
    // If the allocation fails the pointer is null and the next redraw covers the whole window.
    oneShotClip = new (std::nothrow) Rect(r);
}

int Window::DrawPressed(int) { return style & kStylePressedLook; }

void Window::Draw() {}
void Window::OnNotify(Event&) {}
void Window::OnTick(Event&) {}

void Window::Notify(Event& e) {
    // OnNotify may draw in the window's own coordinates; the former origin and clip come back when
    // this goes out of scope.
    ScopedDrawState saved(osWindow);
    SelectForDrawing();
    OnNotify(e);
}

// ---- Window: events ------------------------------------------------------------------------------

template <int (HotSpot::*Slot)(Event&)>
int Window::DispatchPress(Event& e) {
    ScopedDrawState saved(osWindow);
    SelectForDrawing();
    // Children expect coordinates relative to this window. On a miss they are put back for the
    // next sibling; on a hit they stay, so Notify sees the point relative to the window that took
    // it.
    e.x -= position.x;
    e.y -= position.y;
    if (IsEmpty() || !PointInRect(Point(e.x, e.y), Rect(0, 0, w, h))) {
        e.x += position.x;
        e.y += position.y;
        return 0;
    }
    // The display context raises only windows that are on its stack: a child window lives in
    // its owner's child list and relinking it through the stack would tear that list apart.
    if (owner && !(style & kStyleNotRaisedByClick)) g_App.BringWindowToFront(osWindow, this);
    bool taken = false;
    for (HotSpot* c = lastChild; c; c = c->link1) {
        if ((c->*Slot)(e)) {
            if (Window* child = c->AsWindow()) child->Notify(e);
            taken = true;
            break;
        }
    }
    // The window's own id tells OnNotify that its background was hit and no child.
    if (!taken) e.result = id;
    return 1;
}

// The slot is a pointer to a virtual method, so each child answers with its own override.
int Window::OnButton1(Event& e) { return DispatchPress<&HotSpot::OnButton1>(e); }
int Window::OnButton2(Event& e) { return DispatchPress<&HotSpot::OnButton2>(e); }
int Window::OnWheel(Event& e) { return DispatchPress<&HotSpot::OnWheel>(e); }

int Window::OnKey(Event& e) {
    for (HotSpot* c = lastChild; c; c = c->link1) {
        // The first child to take the key ends the search. A child window answers 1 in any case,
        // so nothing behind it is asked.
        if (c->OnKey(e)) {
            if (Window* child = c->AsWindow()) child->Notify(e);
            break;
        }
    }
    return 1;
}
