/*
 * Keeps the stack of windows on the display and feeds it input. Mouse messages only record state
 * in MouseState; PollEvent later offers a mouse event, then a key, then a tick to the windows from
 * the top down. Presses are therefore held until a query has seen them. Stack operations count
 * their changes and note the areas they altered, and the mouse code uses both to discard clicks
 * aimed at something that has since changed. Origin and clip belong to the one global screen, so
 * code that selects or redraws windows can save them with a ScopedDrawState.
 */
#include "framework/display_context.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "framework/window.h"

namespace {

void NotifyState(Window* w, int32_t type) {
    Event e;
    e.type = type;
    e.time = plat::GetTickCount();
    w->Notify(e);
}

// The stack links of a window on the stack lead to windows.
Window* Above(const Window* w) { return static_cast<Window*>(w->link1); }
Window* Below(const Window* w) { return static_cast<Window*>(w->link2); }

}  // namespace

ScopedDrawState::ScopedDrawState(DisplayContext* context)
    : context_(context), state_(context ? context->SaveDrawState() : nullptr) {}

ScopedDrawState::ScopedDrawState(plat::WindowHandle window) : ScopedDrawState(g_App.FindDisplayContext(window)) {}

ScopedDrawState::~ScopedDrawState() {
    // The context may have gone while the state was saved (the program is ending).
    for (DisplayContext* dc = g_App.firstContext; dc; dc = dc->next) {
        // The saved pointer is only compared with the live contexts, not followed, until it is
        // found among them. A null context matches none, and deleting its null state does nothing.
        if (dc == context_) {
            dc->RestoreDrawState(state_);
            return;
        }
    }
    delete state_;
}

// ---- MouseState --------------------------------------------------------------------------------

void MouseState::ReadCursor(plat::WindowHandle window, int32_t width, int32_t height, int32_t& x, int32_t& y) {
    g_App.PumpMessage();
    // Set while DispatchMouse offers a press that waited: the pointer then reads as the place of
    // that press, wherever it has moved since.
    if (readingAtPress) {
        x = readingAt.x;
        y = readingAt.y;
        return;
    }
    int cx = -1, cy = -1;
    plat::GetCursorClientPos(window, cx, cy);
    // Valid positions run from 0 to width - 1, so at a width of 640 the column 639 is inside and
    // 640 outside. Outside, the buttons and the wheel are forgotten too, so a button let go beyond
    // the edge does not stay recorded as down.
    if (cx < 0 || cx > width - 1 || cy < 0 || cy > height - 1) {
        x = y = -1;
        ForgetButtons();
        wheelPending = 0;
        wheelDelta = 0;
        return;
    }
    x = cx;
    y = cy;
}

int32_t MouseState::ReadButton1(plat::WindowHandle window, int32_t width, int32_t height, uint32_t stackChanges) {
    int32_t x, y, b1, b2;
    // The position is not used here, but the call pumps a message and may forget the buttons.
    // TakeButtons then marks the presses of both buttons as seen, not only the one returned.
    ReadCursor(window, width, height, x, y);
    TakeButtons(b1, b2, stackChanges);
    return b1;
}

int32_t MouseState::ReadButton2(plat::WindowHandle window, int32_t width, int32_t height, uint32_t stackChanges) {
    int32_t x, y, b1, b2;
    ReadCursor(window, width, height, x, y);
    TakeButtons(b1, b2, stackChanges);
    return b2;
}

void MouseState::Press(int button, uint32_t stackChanges, int clicks, Point at) {
    (button == 0 ? button1Down : button2Down) = 1;
    // Keeps a quick click alive: until a query has taken the press, Release only notes that the
    // button went up.
    unseenPress[button] = 1;
    releaseAfterRead[button] = 0;
    // The stack count at the time of the press tells later whether the click was made on the
    // windows that stand now.
    pressedOn[button] = stackChanges;
    pressedAt[button] = at;
    pressTime[button] = plat::GetTickCount();
    ++presses[button];
    // The earlier presses of its run, as many as this window has had.
    const uint32_t earlier = std::min<uint32_t>(uint32_t(std::max(clicks, 1) - 1), presses[button] - 1);
    // With clicks at 2 on the eighth press, earlier is 1 and the run starts at press 7. With
    // clicks at 2 on the first press of all, earlier is cut to 0 and the press starts a run of its
    // own.
    clickRunStart[button] = presses[button] - earlier;
    // A press that begins a run finds the screen as it is.
    if (earlier == 0) changedAreaCount[button] = 0;
}

void MouseState::NoteChangedArea(const Rect& screenRect) {
    if (screenRect.IsEmpty()) return;
    const uint32_t now = plat::GetTickCount();
    // Each button has its own list, because each list is emptied when a new run of clicks begins
    // on that button.
    for (int button = 0; button < 2; ++button) {
        int32_t& count = changedAreaCount[button];
        if (count < kChangedAreas) {
            changedAreas[button][count++] = {screenRect, now};
        } else {
            // Out of room: the last area grows to hold the new one, which drops more, never less.
            ChangedArea& last = changedAreas[button][kChangedAreas - 1];
            UnionRects(last.area, last.area, screenRect);
            last.time = now;
        }
    }
}

bool MouseState::IsPressDropped(int button) {
    // The verdict is reached once for each press and kept, so a held button that is polled again
    // gets the same answer even if more areas change meanwhile. Only a press that continues a run
    // can be dropped.
    if (judgedPress[button] != presses[button]) {
        judgedPress[button] = presses[button];
        bool dropped = false;
        if (clickRunStart[button] != presses[button])
            for (int32_t i = 0; i < changedAreaCount[button] && !dropped; ++i) {
                // The time difference is taken as signed: a change 30 ms after the press gives
                // -30, which is below the limit.
                const ChangedArea& c = changedAreas[button][i];
                // A change after the press (a slide still running when it came) counts as well.
                dropped = PointInRect(pressedAt[button], c.area) &&
                          int32_t(pressTime[button] - c.time) < int32_t(plat::kDoubleClickMs);
            }
        droppedPress[button] = dropped ? presses[button] : 0;
    }
    // The press number is stored rather than a flag, so the verdict lapses with the next press.
    // Zero means none dropped and has to be ruled out, as it would equal the count before the
    // first press.
    return droppedPress[button] != 0 && droppedPress[button] == presses[button];
}

void MouseState::Release(int button) {
    // With the press still unread, the button goes on reading as down until TakeButtons has
    // reported it once.
    if (unseenPress[button])
        releaseAfterRead[button] = 1;
    else
        (button == 0 ? button1Down : button2Down) = 0;
}

void MouseState::ForgetClicksOfOtherScreens(uint32_t stackChanges) {
    // Only clicks already completed are dropped. A button still held has no release waiting and
    // stays down, whatever the stack has done since.
    for (int button = 0; button < 2; ++button)
        if (releaseAfterRead[button] && pressedOn[button] != stackChanges) {
            (button == 0 ? button1Down : button2Down) = 0;
            unseenPress[button] = releaseAfterRead[button] = 0;
        }
}

void MouseState::PeekButtons(int32_t& b1, int32_t& b2, uint32_t stackChanges) {
    readingAtPress = false;
    ForgetClicksOfOtherScreens(stackChanges);
    b1 = button1Down;
    b2 = button2Down;
}

void MouseState::TakeButtons(int32_t& b1, int32_t& b2, uint32_t stackChanges) {
    // The state is read before the waiting releases are applied: a click pressed and released
    // between two reads gives 1 at the first and 0 at the second.
    PeekButtons(b1, b2, stackChanges);
    tookUnseen = 0;
    for (int button = 0; button < 2; ++button) {
        // Bit 0 stands for button 1 and bit 1 for button 2; ReadAtUnseenPress turns these bits
        // into a position.
        if (unseenPress[button] && (button == 0 ? b1 : b2)) tookUnseen |= 1 << button;
        unseenPress[button] = 0;
        if (releaseAfterRead[button]) (button == 0 ? button1Down : button2Down) = 0;
        releaseAfterRead[button] = 0;
    }
}

void MouseState::ReadAtUnseenPress() {
    // If both buttons had an unseen press, the place of button 1 is used for both.
    for (int button = 0; button < 2; ++button)
        if (tookUnseen & (1 << button)) {
            readingAt = pressedAt[button];
            readingAtPress = true;
            break;
        }
    tookUnseen = 0;
}

void MouseState::ForgetButtons() {
    readingAtPress = false;
    tookUnseen = 0;
    button1Down = button2Down = 0;
    unseenPress[0] = unseenPress[1] = 0;
    releaseAfterRead[0] = releaseAfterRead[1] = 0;
}

int32_t MouseState::ReadWheel(plat::WindowHandle window, int32_t width, int32_t height) {
    int32_t x, y;
    ReadCursor(window, width, height, x, y);
    // The flag is not cleared by reading it; DispatchMouse does that once the wheel has been
    // offered.
    return wheelPending;
}

// ---- Construction ---------------------------------------------------------------------------------

DisplayContext::DisplayContext(plat::WindowHandle window, int32_t w, int32_t h, int32_t preference,
                               int32_t surfaceArgument)
    : osWindow(window), width(w), height(h), fullScreenPreference(preference) {
    // The first tick is due at once. Compared modularly, a due time of 0 would lie in the
    // future for half of the clock's range.
    nextTickTime = plat::GetTickCount();
    g_Screen.Init(window, w, h, surfaceArgument);
    g_Screen.CreateBackBuffer();
}

DisplayContext::~DisplayContext() { g_Screen.Release(); }

// ---- Window stack -----------------------------------------------------------------------------------

bool DisplayContext::IsOnStack(const Window* w) const {
    // The top window is the start of the chain: link2 leads down and link1 leads up.
    for (const Window* v = top; v; v = Below(v))
        if (v == w) return true;
    return false;
}

void DisplayContext::Unlink(Window* w) {
    // Both neighbours are read first, since the links of w are cleared at the end. The active
    // style and its events are left to the caller.
    Window* above = Above(w);
    Window* below = Below(w);
    if (above)
        above->link2 = below;
    else if (top == w)
        top = below;
    if (below) below->link1 = above;
    w->link1 = w->link2 = nullptr;
}

// Puts w under the run of stay-on-top windows at the top of the stack.
void DisplayContext::InsertUnderStayOnTop(Window* w) {
    // Needs a top window that is itself stay-on-top; both callers check this. With A and B
    // stay-on-top above a plain C, w goes between B and C, and top does not change.
    Window* lowest = top;
    while (Below(lowest) && (Below(lowest)->style & kStyleStayOnTop)) lowest = Below(lowest);
    Window* under = Below(lowest);
    w->link1 = lowest;
    w->link2 = under;
    lowest->link2 = w;
    if (under) under->link1 = w;
}

void DisplayContext::NoteStackChange(const Window* w, bool shownNow) {
    // A window beside the display (a picture composed off the screen) changes nothing the player
    // sees or clicks on.
    Rect shown;
    IntersectRects(shown, w->ScreenRect(), Rect(0, 0, width, height));
    if (shown.IsEmpty()) return;
    // From here on, a completed click that no query has read yet counts as made on another screen.
    ++stackChanges;
    // A modal window shown takes every press while it stands, wherever it is made.
    NoteChangedArea(shownNow && (w->style & kStyleModal) ? Rect(0, 0, width, height) : shown);
}

void DisplayContext::NoteChangedArea(const Rect& screenRect) {
    Rect shown;
    IntersectRects(shown, screenRect, Rect(0, 0, width, height));
    mouse.NoteChangedArea(shown);
}

void DisplayContext::PushWindow(Window* w) {
    // A window already on the stack must not be linked twice, or the chain would run in a circle.
    if (!w || IsOnStack(w)) return;
    NoteStackChange(w, true);
    ScopedDrawState saved(this);
    w->link2 = top;
    w->link1 = nullptr;
    // A plain window pushed beneath a stay-on-top one does not become active: the present top
    // keeps the active style and no events are sent.
    if (top && (top->style & kStyleStayOnTop) && !(w->style & kStyleStayOnTop)) {
        InsertUnderStayOnTop(w);
        // Drawn, not only flushed: its surface has never been painted.
        w->style &= static_cast<uint16_t>(~kStyleActive);
        w->Redraw();
        FlushRect(w->ScreenRect());
        return;
    }
    if (top) {
        top->link1 = w;
        // The old top is deactivated before the new one is activated, so the active style is not
        // on both at once.
        top->style &= static_cast<uint16_t>(~kStyleActive);
        NotifyState(top, EventDeactivate);
    }
    top = w;
    w->style |= kStyleActive;
    NotifyState(w, EventActivate);
    w->Redraw();
}

void DisplayContext::RemoveWindow(Window* w) {
    if (!w || !IsOnStack(w)) return;
    NoteStackChange(w, false);
    if (w == top) {
        w->style &= static_cast<uint16_t>(~kStyleActive);
        // Sent while the window is still linked. The flush further down comes after top has moved
        // on, so that it works on the stack without this window.
        NotifyState(w, EventDeactivate);
        top = Below(w);
        if (top) top->link1 = nullptr;
        w->link2 = nullptr;
        w->link1 = nullptr;
        if (!(w->style & kStyleNoRepaintOnRemove)) FlushRect(w->ScreenRect());
        if (top) {
            top->style |= kStyleActive;
            NotifyState(top, EventActivate);
        }
        return;
    }
    // A window below the top was not the active one, so no activation changes hands.
    Unlink(w);
    if (!(w->style & kStyleNoRepaintOnRemove)) FlushRect(w->ScreenRect());
}

void DisplayContext::BringToFront(Window* w) {
    if (!top || !w || w == top || !IsOnStack(w)) return;
    NoteStackChange(w, false);
    // Here w rises only to the place just below the stay-on-top run and does not become active.
    if ((top->style & kStyleStayOnTop) && !(w->style & kStyleStayOnTop)) {
        Unlink(w);
        InsertUnderStayOnTop(w);
        FlushRect(w->ScreenRect());
        return;
    }
    ScopedDrawState saved(this);
    // Has to be asked before the move, because at the top nothing lies above the window any more.
    int covered = IsWindowCovered(w);
    Window* old = top;
    old->style &= static_cast<uint16_t>(~kStyleActive);
    NotifyState(old, EventDeactivate);
    Unlink(w);
    w->link1 = nullptr;
    w->link2 = top;
    if (top) top->link1 = w;
    top = w;
    w->style |= kStyleActive;
    NotifyState(w, EventActivate);
    if (covered) {
        // A window without a surface is redrawn at once; one with a surface gets its whole area
        // marked dirty instead.
        if (w->style & kStyleNoSurface)
            w->Redraw();
        else
            w->AddDirty(Rect(0, 0, w->w, w->h));
    }
}

int DisplayContext::IsRectCoveredAbove(const Rect& screenRect, const Window* w) const {
    // The walk goes down from the top and ends at w. A w that is null or not on the stack does not
    // end it, so the whole stack is tested. An overlap of a single pixel is enough.
    for (const Window* v = top; v && v != w; v = Below(v)) {
        Rect i;
        IntersectRects(i, v->ScreenRect(), screenRect);
        if (!i.IsEmpty()) return 1;
    }
    return 0;
}

int DisplayContext::IsWindowCovered(const Window* w) const { return IsRectCoveredAbove(w->ScreenRect(), w); }

int DisplayContext::TrimRectByWindowsAbove(const Window* w, Box& box) const {
    // An all-zero box stands for nothing left to draw.
    auto none = [](const Box& b) { return b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0; };
    // The result is 1 when nothing is left to draw, otherwise 0 with box cut down in place. Box
    // edges are inclusive, hence the steps of one pixel below.
    if (none(box)) return 1;
    // The links of a window that is not on the stack lead into a child list, not to windows
    // above it: nothing covers such a window here.
    if (w && !IsOnStack(w)) return 0;
    const Window* v;
    // With no window given, the walk starts at the bottom of the stack, so that all windows on it
    // count as lying above.
    if (w) {
        v = Above(w);
    } else {
        if (!top) return 0;
        v = top;
        while (Below(v)) v = Below(v);
    }
    for (; v; v = Above(v)) {
        Box vb = Box::FromRect(v->ScreenRect());
        if (v->CompositionMode() == 0 && BoxInsideBox(box, vb)) return 1;
        Box i;
        IntersectBoxes(i, box, vb);
        if (none(i)) continue;
        // Only an overlap that spans a full side can be cut off, since the rest must stay one
        // rectangle. For a box from 0 to 99 both ways, a window over its rows 0 to 39 moves top to
        // 40. An overlap in a corner or in the middle leaves the box whole.
        if (i.left == box.left && i.top == box.top) {
            if (i.right == box.right)
                box.top = i.bottom + 1;
            else if (i.bottom == box.bottom)
                box.left = i.right + 1;
        } else if (i.right == box.right && i.bottom == box.bottom) {
            // The same from the other end: if the window covers columns 60 to 99 in full height,
            // right becomes 59.
            if (i.left == box.left)
                box.bottom = i.top - 1;
            else if (i.top == box.top)
                box.right = i.left - 1;
        }
    }
    return none(box) ? 1 : 0;
}

void DisplayContext::RefreshWindowRect(Window* w, const Rect& r) {
    // The given rectangle is relative to the window and is moved to screen coordinates, where the
    // windows above can be compared with it.
    Box box = Box::FromRect(r);
    Rect s = w->ScreenRect();
    box.Offset(Point(s.x, s.y));
    // Edges are inclusive, so a box from 10 to 19 is 10 pixels wide. This untrimmed rectangle is
    // what gets flushed if the windows above leave nothing to redraw.
    Rect clipRect(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
    if (!TrimRectByWindowsAbove(w, box)) {
        int32_t cw = box.right - box.left + 1, ch = box.bottom - box.top + 1;
        if (cw <= 0 || ch <= 0) cw = ch = 0;
        clipRect.Set(box.left, box.top, cw, ch);
        // Has to be set before the Redraw it is meant for.
        w->SetOneShotClip(clipRect);
        w->Redraw();
    }
    if (w != top) FlushRect(clipRect);
}

void DisplayContext::FlushRect(const Rect& screenRect) { g_Screen.Flush(screenRect); }

DrawState* DisplayContext::SaveDrawState() {
    // The caller owns the state and gives it to RestoreDrawState, which deletes it; a saved state
    // can be restored only once.
    DrawState* s = new DrawState;
    s->screenOrigin.Set(g_Screen.originX, g_Screen.originY);
    // The clip's inclusive edges are kept as a size and turned back on restoring: 0 to 639 is
    // saved as width 640 and comes back as 0 + 640 - 1.
    s->screenClip.Set(g_Screen.clipLeft, g_Screen.clipTop, g_Screen.clipRight - g_Screen.clipLeft + 1,
                      g_Screen.clipBottom - g_Screen.clipTop + 1);
    s->contextOrigin = mouse.drawOrigin;
    return s;
}

void DisplayContext::RestoreDrawState(DrawState* s) {
    if (!s) return;
    g_Screen.originX = s->screenOrigin.x;
    g_Screen.originY = s->screenOrigin.y;
    g_Screen.clipLeft = s->screenClip.x;
    g_Screen.clipTop = s->screenClip.y;
    g_Screen.clipRight = s->screenClip.x + s->screenClip.w - 1;
    g_Screen.clipBottom = s->screenClip.y + s->screenClip.h - 1;
    mouse.drawOrigin = s->contextOrigin;
    delete s;
}

// ---- Events ------------------------------------------------------------------------------------------

int DisplayContext::PollEvent(Event& e) {
    ScopedDrawState saved(this);
    return PollEventRaw(e);
}

int DisplayContext::PollEventRaw(Event& e) {
    e.type = 0;
    // With g_IdleRandom set, the random sequence moves on with each poll, so later draws depend on
    // how many polls went by.
    if (g_IdleRandom) RandomNext();
    // A taken mouse event or key ends the poll before the tick is reached. While a window goes on
    // taking a held button, no ticks are sent.
    if (DispatchMouse(e)) return 1;
    if (DispatchKey(e)) return 1;
    return DispatchTick(e);
}

int DisplayContext::DispatchMouse(Event& e) {
    e.result = 0xFFFF;
    int32_t b1 = 0, b2 = 0;
    // This takes the presses and notes which of them were unseen, so it has to come before
    // ReadAtUnseenPress. A press pumped in by the later calls waits for the next poll.
    GetButtons(b1, b2);
    // The second press of a double click whose first press changed what stands under it goes
    // nowhere, held or not.
    if (b1 && mouse.IsPressDropped(0)) b1 = 0;
    if (b2 && mouse.IsPressDropped(1)) b2 = 0;
    // A press that waited while the screen was busy is offered where it was made: what stands
    // there now takes it, or nothing does.
    mouse.ReadAtUnseenPress();
    int32_t wheel = IsWheelPending();
    if (!b1 && !b2 && !wheel) return 0;
    int32_t cx = -1, cy = -1;
    GetMousePosition(cx, cy);
    e.time = plat::GetTickCount();
    int taken = 0;
    for (Window* w = top; w; w = Below(w)) {
        w->SelectForDrawing();
        // Set anew for each window, because a handler of the window above may have changed the
        // event.
        e.x = cx;
        e.y = cy;
        int took = 0;
        // One poll delivers one mouse event at most: each window is offered button 1, then button
        // 2, then the wheel, and the first one taken ends the search.
        if (b1) {
            e.type = EventButton1;
            took = w->OnButton1(e);
        }
        if (!took && b2) {
            e.type = EventButton2;
            took = w->OnButton2(e);
        }
        if (!took && wheel) {
            e.type = EventWheel;
            // Whole steps only, with the sign kept: a delta of -240 gives -2, and one of 100 gives
            // 0.
            e.wheelSteps = static_cast<int16_t>(mouse.wheelDelta / 120);
            took = w->OnWheel(e);
        }
        if (took) {
            w->Notify(e);
            taken = 1;
            break;
        }
        // A modal window ends the descent even if it took nothing, so windows below it do not get
        // the event.
        if (w->style & kStyleModal) break;
    }
    // A wheel notch is offered once; a held button is offered again at every poll.
    mouse.wheelPending = 0;
    mouse.readingAtPress = false;
    return taken;
}

int DisplayContext::DispatchKey(Event& e) {
    // The key leaves the ring before it is offered, so one that no window takes is lost.
    uint16_t code = ReadKey();
    e.result = code;
    if (code == 0) return 0;
    e.type = EventKey;
    e.time = plat::GetTickCount();
    for (Window* w = top; w; w = Below(w)) {
        w->SelectForDrawing();
        if (w->OnKey(e)) {
            w->Notify(e);
            return 1;
        }
        if (w->style & kStyleModal) break;
    }
    return 0;
}

int DisplayContext::DispatchTick(Event& e) {
    uint32_t now = plat::GetTickCount();
    if (TickBefore(now, nextTickTime)) {
        plat::WakeAt(nextTickTime);  // nothing else is due before it: the pump may sleep
        return 0;
    }
    // Counted from now and not from the time that was due, so a long pause brings one late tick
    // rather than a burst. Ticks come at least 50 ms apart.
    nextTickTime = now + 50;
    e.type = EventTick;
    e.time = now;
    for (Window* w = top; w; w = Below(w)) {
        w->SelectForDrawing();
        Point p;
        // Read after the window is selected, since the local position depends on the draw origin
        // in force.
        GetMousePointLocal(p);
        e.x = p.x;
        e.y = p.y;
        // Unlike a key, a tick is not used up by the window that gets it. This style leaves out
        // only the window itself; the one tested below ends the walk.
        if (!(w->style & kStyleNoTicks)) w->OnTick(e);
        if (w->style & kStyleTicksStopBelow) break;
    }
    return 1;
}

// ---- Input rings ----------------------------------------------------------------------------------------

void InputRing::Push(uint16_t code) {
    // A full ring drops the new code and keeps the older ones. The count is needed because read
    // and write are equal both when the ring is empty and when it is full.
    if (count >= kSize) return;
    codes[write] = code;
    write = (write + 1) % kSize;
    ++count;
}

int InputRing::Pop(uint16_t& code) {
    if (count == 0) {
        // Code 0 therefore means no key to the callers of ReadKey.
        code = 0;
        return 0;
    }
    code = codes[read];
    read = (read + 1) % kSize;
    --count;
    return 1;
}

uint16_t DisplayContext::ReadKey() {
    g_App.PumpMessage();
    uint16_t code = 0;
    PopKey(code);
    return code;
}

// The key found is removed from the ring, so a caller that needs its code has to use ReadKey
// instead.
int DisplayContext::KeyPressed() { return ReadKey() != 0 ? 1 : 0; }

void DisplayContext::ClearInput() {
    uint16_t c;
    while (PopKey(c)) {}
    while (PopChar(c)) {}
    // A click made on what stood before, which no screen saw, is not taken by the one that clears
    // its input; one made on this screen while it was being put up is its own.
    mouse.ForgetClicksOfOtherScreens(stackChanges);
}

int DisplayContext::IsKeyDown(uint16_t code) const {
    // The top bit of the key state marks a key held down and makes the value negative, so zero or
    // more means that a required modifier is up.
    if ((code & kKeyShift) && plat::GetAsyncKeyState(plat::vk::Shift) >= 0) return 0;
    if ((code & kKeyControl) && plat::GetAsyncKeyState(plat::vk::Control) >= 0) return 0;
    if ((code & kKeyAlt) && plat::GetAsyncKeyState(plat::vk::Menu) >= 0) return 0;
    // A held key gives a nonzero value, not necessarily 1: a state of 0x8000 comes out as 0x80.
    return (static_cast<uint16_t>(plat::GetAsyncKeyState(code & 0xFF)) >> 8) & 0xFF;
}

// ---- Mouse -----------------------------------------------------------------------------------------------

// Every mouse query pumps one message first, active or not, so that waits on the mouse go on
// answering the window (and moving the headless clock) while another program is in front.

int32_t DisplayContext::IsButton1Down() {
    if (!inputActive) return g_App.PumpMessage(), 0;
    return mouse.ReadButton1(osWindow, width, height, stackChanges);
}

int32_t DisplayContext::IsButton2Down() {
    if (!inputActive) return g_App.PumpMessage(), 0;
    return mouse.ReadButton2(osWindow, width, height, stackChanges);
}

int32_t DisplayContext::IsWheelPending() {
    if (!inputActive) return g_App.PumpMessage(), 0;
    return mouse.ReadWheel(osWindow, width, height);
}

void DisplayContext::GetMousePosition(int32_t& x, int32_t& y) {
    if (!inputActive) {
        g_App.PumpMessage();
        x = y = -1;
        return;
    }
    mouse.ReadCursor(osWindow, width, height, x, y);
}

void DisplayContext::GetMousePoint(Point& p) { GetMousePosition(p.x, p.y); }

void DisplayContext::GetMousePointLocal(Point& p) {
    GetMousePoint(p);
    // The -1 that stands for no pointer is shifted as well: with the origin at 100, 50 the result
    // is -101, -51.
    p.x -= mouse.drawOrigin.x;
    p.y -= mouse.drawOrigin.y;
}

void DisplayContext::ReadMouseState(Point& p, int32_t& b1, int32_t& b2, bool take) {
    if (!inputActive) {
        g_App.PumpMessage();
        p.Set(-1, -1);
        b1 = b2 = 0;
        // Otherwise ReadAtUnseenPress could still act on a press taken before the program lost its
        // input.
        mouse.tookUnseen = 0;
        return;
    }
    // The position comes first because a pointer outside the client area forgets the buttons; read
    // the other way round, they would still be reported.
    mouse.ReadCursor(osWindow, width, height, p.x, p.y);
    if (take) mouse.TakeButtons(b1, b2, stackChanges);
    else mouse.PeekButtons(b1, b2, stackChanges);
}

void DisplayContext::GetMouseState(Point& p, int32_t& b1, int32_t& b2) { ReadMouseState(p, b1, b2, true); }

void DisplayContext::PeekMouseState(Point& p, int32_t& b1, int32_t& b2) { ReadMouseState(p, b1, b2, false); }

void DisplayContext::GetMouseStateLocal(Point& p, int32_t& b1, int32_t& b2) {
    GetMouseState(p, b1, b2);
    p.x -= mouse.drawOrigin.x;
    p.y -= mouse.drawOrigin.y;
}

void DisplayContext::GetButtons(int32_t& b1, int32_t& b2) {
    Point p;
    GetMouseState(p, b1, b2);
}

void DisplayContext::OnMouseMessage(uint32_t message, uint64_t wParam, int64_t lParam) {
    switch (message) {
        case plat::msg::LButtonDown:
            // The place comes from the message itself, since the pointer may have moved on by the
            // time a poll reads the press.
            mouse.Press(0, stackChanges, plat::MouseClicks(wParam), Point(plat::PointX(lParam), plat::PointY(lParam)));
            break;
        case plat::msg::LButtonUp: mouse.Release(0); break;
        case plat::msg::RButtonDown:
            mouse.Press(1, stackChanges, plat::MouseClicks(wParam), Point(plat::PointX(lParam), plat::PointY(lParam)));
            break;
        case plat::msg::RButtonUp: mouse.Release(1); break;
        case plat::msg::MouseWheel: mouse.wheelPending = 1; break;
        default: break;
    }
}

void DisplayContext::ClearButtons() { mouse.ForgetButtons(); }

// ---- OS-window events --------------------------------------------------------------------------------------

void DisplayContext::OnActivateApp(int32_t active) {
    inputActive = active;
    // In a window, losing or gaining the input changes nothing else.
    if (!fullScreen) return;
    if (active) {
        plat::ShowWindow(osWindow, plat::kShowRestore);
        EnterFullScreen();
    } else {
        plat::ShowWindow(osWindow, plat::kShowMinimized);
        // The fullScreen flag stays set, which is how the next activation knows that it has to
        // enter full screen again.
        RestoreDisplayMode();
    }
}

void DisplayContext::OnSize(int32_t type) {
    if (type == plat::kSizeMinimized) {
        g_Screen.SetHold(1);
    } else if (type == plat::kSizeRestored && g_Screen.hold) {
        g_Screen.SetHold(0);
    }
}

void DisplayContext::OnSetFocus() { g_Screen.ShowAll(); }

int DisplayContext::OnPaint() {
    g_Screen.ShowAll();
    return 0;
}

void DisplayContext::ToggleFullScreen() {
    if (fullScreen)
        LeaveFullScreen();
    else
        EnterFullScreen();
}

int DisplayContext::SetDisplayMode() { return plat::SetFullScreen(osWindow, true) ? 1 : 0; }

void DisplayContext::RestoreDisplayMode() { plat::SetFullScreen(osWindow, false); }

// Full screen is the platform's desktop full screen: no frame or position to change.
void DisplayContext::SetFullScreenStyle() {}

void DisplayContext::SetWindowedStyle() { g_Screen.FitWindow(width, height, 1); }

void DisplayContext::EnterFullScreen() {
    if (SetDisplayMode()) {
        SetFullScreenStyle();
        fullScreen = 1;
        fullScreenFlag2 = 1;
    } else {
        fullScreen = 0;
        fullScreenFlag2 = 0;
        // After a failure the preference is dropped too, so ShowMainWindow does not try again.
        fullScreenPreference = 0;
    }
}

void DisplayContext::LeaveFullScreen() {
    RestoreDisplayMode();
    SetWindowedStyle();
    fullScreen = 0;
    fullScreenFlag2 = 0;
}

void ShowMainWindow() {
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    // Holding Shift at this moment keeps the program in its window despite the preference.
    if (dc && dc->fullScreenPreference && !dc->IsKeyDown(plat::vk::Shift)) dc->EnterFullScreen();
    plat::ShowWindow(g_MainWindowHandle, plat::kShowNormal);
}

// ---- Input waits --------------------------------------------------------------------------------------------

int KeyWaiting(plat::WindowHandle window) {
    DisplayContext* dc = g_App.FindDisplayContext(window);
    return dc ? dc->KeyPressed() : 0;
}

int AnyButtonDown(plat::WindowHandle window) {
    DisplayContext* dc = g_App.FindDisplayContext(window);
    if (!dc) return 0;
    int32_t b1 = 0, b2 = 0;
    dc->GetButtons(b1, b2);
    return (b1 || b2) ? 1 : 0;
}

int WaitButtonsReleased(plat::WindowHandle window) {
    // Each pass pumps a message, without which the release would not arrive. For a window with no
    // display context the answer is 0 and the wait ends at once.
    while (AnyButtonDown(window)) {}
    return 0;
}

void WaitNoInput(plat::WindowHandle window) {
    // Waiting for the keys also eats them, since KeyWaiting takes one out of the ring. Keys are
    // not looked at while a button is down.
    while (AnyButtonDown(window) || KeyWaiting(window)) {}
}

void DelayFrames(int n) {
    g_App.PumpMessage();
    for (int i = 0; i < n; ++i) g_App.WaitFrames(1);
}

int ConsumeInput(plat::WindowHandle window) {
    DisplayContext* dc = g_App.FindDisplayContext(window);
    if (!dc) return 0;
    int clicked = 0;
    auto takePress = [&] {
        int32_t b1 = 0, b2 = 0;
        dc->GetButtons(b1, b2);
        // A press is waited out until its button is up again. Both buttons down together end the
        // wait at once.
        if (b1 || b2) {
            clicked = 1;
            while ((b1 || b2) && !(b1 && b2)) dc->GetButtons(b1, b2);
        }
    };
    takePress();
    if (dc->KeyPressed()) clicked = 1;
    // The key check pumps: a press that arrived meanwhile counts as well, instead of having
    // its button flag cleared below unseen.
    takePress();
    dc->ClearInput();
    // Goes further than ClearInput, which keeps a button that is still held.
    dc->ClearButtons();
    // What waited for the click (a line of a talk, a picture) gives way to what comes after it:
    // the rest of a double click that closed it is not aimed at that.
    if (clicked) dc->NoteChangedArea(Rect(0, 0, dc->width, dc->height));
    return clicked;
}

int WaitInputFrames(int n, plat::WindowHandle window) {
    // Input is checked after each single frame: n = 2 allows 12 frames, and for n of 0 or less the
    // result is 0 without waiting.
    for (int i = 0; i < n * 6; ++i) {
        DelayFrames(1);
        if (ConsumeInput(window)) return 1;
    }
    return 0;
}

// One second is counted as 60 frames: n = 1 becomes 10 here and 10 * 6 single waits there.
int WaitInputSeconds(int n, plat::WindowHandle window) { return WaitInputFrames(n * 10, window); }

void WaitAnyInput(plat::WindowHandle window) {
    for (;;) {
        if (WaitInputFrames(2, window)) break;
        if (g_IdleRandom) RandomNext();
        // Catches a press that came in after the last check of WaitInputFrames.
        if (AnyButtonDown(window)) break;
    }
    // The button that ended the wait must be up before returning, or the next screen would find it
    // held.
    WaitButtonsReleased(window);
    if (DisplayContext* dc = g_App.FindDisplayContext(window)) dc->NoteChangedArea(Rect(0, 0, dc->width, dc->height));
}

void DrainMessages() {
    plat::Message m;
    // Runs until the queue is empty, so messages posted by the handlers meanwhile are dispatched
    // as well.
    while (plat::PeekMessage(m)) {
        plat::TranslateMessage(m);
        plat::DispatchMessage(m);
    }
}
