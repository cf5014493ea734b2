/*
 * Shows one hint at a time by moving a single child window between a hidden spot and the hovered
 * rectangle. AddItem measures each text and chains the items; Attach must come after, since it
 * does nothing without items and sizes the window from them. Track then picks the item under the
 * mouse and paints it, or calls Hide.
 */
#include "ui/hint_popup.h"

#include <algorithm>
#include <cstring>

#include "framework/application.h"
#include "ui/message_engine.h"
#include "ui/screen_update.h"

namespace {
const Point kHiddenAt{800, 600};
constexpr int32_t kTextInset = 4;
}  // namespace

void HintItem::SetMessageId(int32_t id) {
    messageId = id;
    text = nullptr;
}

const char* HintItem::GetText() const {
    if (text) return text;
    return messageId >= 0 ? GetMessageText(MessageId(messageId)) : "";
}

void HintWindow::Draw() { FillRect(0, 0, w, h, 0, 0, 0x6800); }

HintPopup::~HintPopup() { Detach(); }

void HintPopup::AddItem(const HintItemSource& source) {
    HintItem* item = new HintItem;
    item->hover = Rect(source.x, source.y, source.w, source.h);
    item->text = source.text;
    // A text wins over a message id. The text pointer is kept, not copied, so the caller's string
    // must outlive the item.
    item->messageId = source.text ? -1 : source.messageId;
    item->colour = source.colour;
    const char* text = item->GetText();
    textBox.pen = Point(kTextInset, kTextInset);
    textBox.leftMargin = kTextInset;
    int32_t bw = 0, bh = 0;
    // A 12-character text is measured at 12 columns, so a short hint gets a narrow box.
    const int32_t columns = std::min(int32_t(std::strlen(text)), kHintColumns);
    textBox.MeasureWrapped(text, columns, kHintMeasureStep, bw, bh);
    item->box = Rect(source.x, source.y + source.h, bw, bh);
    if (!first) {
        first = item;
        return;
    }
    HintItem* last = first;
    while (last->next) last = last->next;
    last->next = item;
    item->previous = last;
}

HintItem* HintPopup::ItemAt(int32_t index) const {
    HintItem* item = first;
    for (int32_t i = 0; item && i < index; ++i) item = item->next;
    // An index past the end runs off the chain and answers null too.
    return index < 0 ? nullptr : item;
}

void HintPopup::Attach(Window* ownerWindow) {
    if (!first || !ownerWindow) return;
    owner = ownerWindow;
    int32_t tallest = 0;
    for (HintItem* item = first; item; item = item->next) tallest = std::max(tallest, item->box.h);
    window.Create(ownerWindow->osWindow, 0, 0xC000, kHiddenAt.x, kHiddenAt.y, kHintWindowWidth, tallest, 0xFFFF);
    textBox.Attach(ownerWindow->osWindow, &window, Rect(0, 0, kHintWindowWidth, tallest));
    textBox.SetColours(kHintTextColour, kHintTextColour);
    ownerWindow->AddChild(&window);
}

void HintPopup::Detach() {
    for (HintItem* item = first; item;) {
        HintItem* next = item->next;
        delete item;
        item = next;
    }
    first = nullptr;
    current = -1;
    // Without an owner the window was never attached, or is already off; this lets the destructor
    // call Detach again.
    if (!owner) return;
    owner->RemoveChild(&window);
    g_Screen.ReleaseWindowDib(window.dib);
    window.dib = WindowDib{};
    owner = nullptr;
}

void HintPopup::Hide() {
    if (current == -1) return;
    window.MoveBy(Point(kHiddenAt.x - window.position.x, kHiddenAt.y - window.position.y));
    current = -1;
}

void HintPopup::Track(const Point& p) {
    if (!enabled || !owner) return;
    // Hints never change during a press. Looked at, not taken: a quick click whose press and
    // release came in one pump is left to the dispatch that acts on it.
    if (DisplayContext* dc = g_App.FindDisplayContext(owner->osWindow)) {
        Point cursor;
        int32_t b1 = 0, b2 = 0;
        dc->PeekMouseState(cursor, b1, b2);
        if (b1) return;
    }
    int16_t index = 0;
    HintItem* item = first;
    while (item && !PointInRect(p, item->hover)) {
        item = item->next;
        ++index;
    }
    // In overlapping rectangles the item added first wins, as the search stops at its first hit.
    if (!item) {
        Hide();
        return;
    }
    // The box stays where it first appeared while the mouse moves inside the same rectangle.
    if (index == current) return;
    ScreenUpdate update;
    const Rect screen = owner->ScreenRect();
    int32_t x = p.x, y = item->box.y;
    if (x + screen.x < 0) x = 10;
    if (y + screen.y < 0) y = 10;
    // With an owner 800 wide, a cursor at 700 and a box of 150, the right edge would be 850, so x
    // becomes 550.
    if (x + item->box.w > owner->w) x -= item->box.w;
    if (y + item->box.h > owner->h) y = item->hover.y - item->box.h;
    window.MoveBy(Point(x - window.position.x, y - window.position.y));
    window.Resize(item->box.w, item->box.h);
    textBox.SetColours(item->colour == -1 ? kHintTextColour : item->colour, textBox.textBackground);
    // The fill wipes the previous hint's text, so it must precede the printing.
    window.FillRect(0, 0, item->box.w, item->box.h, 0, 0, kHintBackground);
    window.FillRect(0, 0, item->box.w, item->box.h, 1, 0, kHintTextColour);
    textBox.pen = Point(kTextInset, kTextInset);
    textBox.leftMargin = kTextInset;
    textBox.PrintWithLineStep(item->GetText(), 0, kHintPrintStep);
    current = index;
}
