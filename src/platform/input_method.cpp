/*
 * Turns committed text into the Shift-JIS bytes the program receives, and draws the pre-edit or
 * the caret over the presented picture. Text passes through the romaji converter, then the mode
 * shaping, then the code page conversion, and the pre-edit display uses the same shaping. Two
 * compositions can exist, the system input method's and the converter's pending letters, and the
 * system's takes precedence. The overlay functions read the shared State() on each call, so areas,
 * drawing and stamp agree only while that state and the time passed in stay the same.
 */
#include "platform/input_method.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/font_rasteriser.h"

namespace plat {

// ---- Committed text and the composition ----------------------------------------------------

void InputMethod::SetOpen(bool open) {
    // Closing drops both compositions, while the modes, the composition point and the font stay as
    // they were for the next opening.
    open_ = open;
    if (open) return;
    systemPreEdit_.clear();
    systemCursor_ = -1;
    romaji_.Drop();
}

// Katakana is applied before full shape, and the two ranges do not meet, so one character is moved
// by at most one step. Hiragana lies 0x60 below katakana: U+3042 becomes U+30A2. With full shape,
// 'A' (0x41) becomes U+FF21; the space has its own case because U+3000 does not follow that
// offset.
char32_t InputMethod::Shape(char32_t c) const {
    if (conversion & kImeKatakana) {
        if ((c >= U'\u3041' && c <= U'\u3096') || c == U'\u309D' || c == U'\u309E') c += 0x60;
    }
    if (conversion & kImeFullShape) {
        if (c == U' ')
            c = U'\u3000';
        else if (c >= 0x21 && c <= 0x7E)
            c += 0xFEE0;  // the full-width forms U+FF01..U+FF5E
    }
    return c;
}

std::string InputMethod::ShapeAll(std::string_view utf8) const {
    std::string out;
    for (size_t at = 0; at < utf8.size();) AppendUtf8(out, Shape(DecodeUtf8(utf8, at)));
    return out;
}

// Closed, the text is only converted. Open in native mode, letters the converter takes are fed to
// it, and what it still holds at the end stays pending for the next call.
std::string InputMethod::Commit(std::string_view utf8) {
    if (!open_) return Utf8ToCp932Dropping(utf8);
    const bool native = (conversion & kImeNative) != 0;
    std::string composed;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, at);
        if (native && romaji_.Takes(c)) {
            composed += romaji_.Feed(c);
            continue;
        }
        // Pending letters come out before the character that ended them, otherwise the typed order
        // would be reversed.
        composed += romaji_.Flush();
        AppendUtf8(composed, c);
    }
    return Utf8ToCp932Dropping(ShapeAll(composed));
}

// An empty text ends the system's pre-edit, after which TakeKey and PreEditShown turn back to the
// converter's letters.
void InputMethod::SetSystemPreEdit(std::string_view utf8, int cursor) {
    if (!open_) return;
    systemPreEdit_.assign(utf8);
    systemCursor_ = cursor;
}

bool InputMethod::Composing() const { return open_ && (!systemPreEdit_.empty() || !romaji_.pending().empty()); }

// A true result with empty `sjis` is normal: the key is swallowed and commits nothing. Delete, the
// arrows, Home and End are taken this way while letters are pending, so they do not move a text
// field's own cursor.
bool InputMethod::TakeKey(int key, std::string& sjis) {
    sjis.clear();
    if (!Composing()) return false;
    switch (key) {
        case vk::Return: case vk::Escape: case vk::Back: case vk::Delete:
        case vk::Left: case vk::Right: case vk::Up: case vk::Down: case vk::Home: case vk::End:
            break;
        default:
            return false;
    }
    // A system input method edits its own composition; the converter's is edited here.
    if (!systemPreEdit_.empty()) return true;
    if (key == vk::Return)
        sjis = CommitPending();
    else if (key == vk::Escape)
        romaji_.Drop();
    else if (key == vk::Back)
        romaji_.EraseLast();
    return true;
}

std::string InputMethod::CommitPending() {
    if (!open_ || romaji_.pending().empty()) return {};
    return Utf8ToCp932Dropping(ShapeAll(romaji_.Flush()));
}

// The cursor arrives as a character count and leaves as a byte offset, so the text is converted
// one character at a time. With three two-byte characters and cursor 2, the offset is 4. A
// character without a Shift-JIS form still counts in `index` but adds no bytes.
void InputMethod::PreEditShown(std::string& sjis, size_t& cursorByte) const {
    sjis.clear();
    cursorByte = 0;
    if (!open_) return;
    const bool system = !systemPreEdit_.empty();
    const std::string_view text = system ? std::string_view(systemPreEdit_) : std::string_view(romaji_.pending());
    const int cursor = system ? systemCursor_ : -1;
    int index = 0;
    bool placed = false;
    for (size_t at = 0; at < text.size(); ++index) {
        if (index == cursor) {
            cursorByte = sjis.size();
            placed = true;
        }
        std::string one;
        AppendUtf8(one, Shape(DecodeUtf8(text, at)));
        sjis += Utf8ToCp932Dropping(one);
    }
    // A cursor of -1, or one at or past the last character's end, is never met in the loop and
    // lands after the text.
    if (!placed) cursorByte = sjis.size();
}

// ---- The caret and the pre-edit over the picture ------------------------------------------

namespace {

constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kInk = 0x0000;

// Even blink periods since `since` are visible and odd ones hidden. The unsigned difference stays
// right when the tick counter wraps.
bool CaretVisible(const Caret& c, uint32_t now) {
    return c.exists && c.shown && c.width > 0 && c.height > 0 && ((now - c.since) / kCaretBlinkMs) % 2 == 0;
}

struct PreEditLayout {
    std::string sjis;
    size_t cursorByte = 0;
    FontFace* face = nullptr;
    int charHeight = 0;
    int halfWidth = 0;
    OverlayArea box;
};

// The pre-edit's box at the composition point, moved inside the picture; false when none shows.
bool LayOutPreEdit(int pictureWidth, int pictureHeight, PreEditLayout& out) {
    const InputMethod& ime = State().ime;
    // Without a composition point there is no box, and the callers fall back to the caret.
    if (!ime.compositionPointSet) return false;
    ime.PreEditShown(out.sjis, out.cursorByte);
    if (out.sjis.empty()) return false;
    out.face = GetFontRasteriser().OpenFace(ime.fontSjis, ime.fontHeight, ime.fontWidth);
    out.charHeight = std::max(1, out.face->Metrics().height);
    out.halfWidth = std::max(1, ime.fontWidth);
    // A character's bytes are its half-width cells; a column more for the cursor at the end.
    out.box.width = static_cast<int>(out.sjis.size()) * out.halfWidth + 1;
    out.box.height = out.charHeight + 2;  // the text, a gap and the underline
    // The outer max wins, so a box wider than the picture starts at 0 and loses its right end. In
    // a 640-pixel picture, a box 33 wide asked for at 630 moves to 607.
    out.box.x = std::max(0, std::min(ime.compositionX, pictureWidth - out.box.width));
    out.box.y = std::max(0, std::min(ime.compositionY, pictureHeight - out.box.height));
    return true;
}

OverlayArea CaretArea(const Caret& c) { return OverlayArea{c.x, c.y, c.width, c.height}; }

}  // namespace

// Right and bottom edges are exclusive, so areas that merely touch share nothing. `out` is written
// only on success.
bool IntersectAreas(const OverlayArea& a, const OverlayArea& b, OverlayArea& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return false;
    out = OverlayArea{left, top, right - left, bottom - top};
    return true;
}

std::vector<OverlayArea> TextOverlayAreas(uint32_t now, int pictureWidth, int pictureHeight) {
    std::vector<OverlayArea> areas;
    const OverlayArea picture{0, 0, pictureWidth, pictureHeight};
    OverlayArea cut;
    PreEditLayout layout;
    if (LayOutPreEdit(pictureWidth, pictureHeight, layout)) {
        // The pre-edit stands where the caret is; the caret is not drawn under it.
        if (IntersectAreas(layout.box, picture, cut)) areas.push_back(cut);
    } else if (CaretVisible(State().caret, now) && IntersectAreas(CaretArea(State().caret), picture, cut)) {
        areas.push_back(cut);
    }
    return areas;
}

void DrawTextOverlay(uint16_t* pixels, std::ptrdiff_t stride, const OverlayArea& rectangle, int pictureWidth,
                     int pictureHeight, uint32_t now) {
    OverlayArea area;
    const OverlayArea picture{0, 0, pictureWidth, pictureHeight};
    if (!IntersectAreas(rectangle, picture, area)) return;
    // Offsets count from the rectangle's corner, not the clipped area's, because `pixels` points
    // there. For a rectangle at (100, 50), the point (103, 52) is 2 * stride + 3.
    const auto at = [&](int x, int y) -> uint16_t& { return pixels[(y - rectangle.y) * stride + (x - rectangle.x)]; };
    const auto put = [&](int x, int y, uint16_t colour) {
        if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height) at(x, y) = colour;
    };
    PreEditLayout layout;
    if (!LayOutPreEdit(pictureWidth, pictureHeight, layout)) {
        // The caret inverts what it covers.
        OverlayArea caret;
        if (!CaretVisible(State().caret, now) || !IntersectAreas(CaretArea(State().caret), area, caret)) return;
        // Inverting twice restores the pixel, so the buffer must hold the fresh picture before
        // each draw. The caret is already cut to the area, so `at` needs no further test.
        for (int y = caret.y; y < caret.y + caret.height; ++y)
            for (int x = caret.x; x < caret.x + caret.width; ++x) at(x, y) ^= 0x7FFF;
        return;
    }
    // The white ground goes first, since it would cover the text, underline and cursor drawn after
    // it.
    const OverlayArea& box = layout.box;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) put(x, y, kWhite);
    const int pen = box.x + DrawSjisText(*layout.face, layout.sjis, layout.halfWidth, layout.charHeight,
                                         [&](int x, int y) { put(box.x + x, box.y + y, kInk); });
    // A character's bytes are its half-width cells.
    const int cursorX = box.x + static_cast<int>(layout.cursorByte) * layout.halfWidth;
    for (int x = box.x; x < pen; ++x) put(x, box.y + layout.charHeight + 1, kInk);
    for (int y = box.y; y < box.y + layout.charHeight; ++y) put(cursorX, y, kInk);
}

uint64_t TextOverlayStamp(uint32_t now) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    const Caret& c = State().caret;
    const bool visible = CaretVisible(c, now);
    // A hidden caret adds nothing but its invisibility, so moving it leaves the stamp alone.
    mix(visible);
    if (visible) {
        mix(static_cast<uint32_t>(c.x));
        mix(static_cast<uint32_t>(c.y));
        mix(static_cast<uint32_t>(c.width));
        mix(static_cast<uint32_t>(c.height));
    }
    const InputMethod& ime = State().ime;
    std::string sjis;
    size_t cursor = 0;
    ime.PreEditShown(sjis, cursor);
    mix(ime.compositionPointSet);
    mix(static_cast<uint32_t>(ime.compositionX));
    mix(static_cast<uint32_t>(ime.compositionY));
    mix(cursor);
    for (unsigned char b : sjis) mix(b);
    for (unsigned char b : ime.fontSjis) mix(b);
    mix(static_cast<uint32_t>(ime.fontHeight));
    mix(static_cast<uint32_t>(ime.fontWidth));
    return h;
}

// The result is the first blink boundary after `now`, even when `now` is itself a boundary. If the
// blink were 500 ms, since 1000 and now 1700 would give 2000.
bool NextTextOverlayChange(uint32_t now, uint32_t& due) {
    const Caret& c = State().caret;
    if (!c.exists || !c.shown) return false;
    due = c.since + ((now - c.since) / kCaretBlinkMs + 1) * kCaretBlinkMs;
    return true;
}

}  // namespace plat
