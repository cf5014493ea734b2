// Inside the platform layer: the input method's state (open, its modes, the composition
// window and font, the pre-edit) and the caret, which both backends draw over the presented
// picture; and what the input method does to committed text and to the keys it takes while
// it composes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/romaji.h"

namespace plat {

class InputMethod {
public:
    bool open() const { return open_; }
    // Closing ends a composition: its pre-edit and pending letters are dropped.
    void SetOpen(bool open);
    uint32_t conversion = kImeNative | kImeFullShape;
    uint32_t sentence = 0;

    // Committed text (UTF-8) as the program receives it: Shift-JIS bytes, composed by the
    // open input method's modes, characters without a Shift-JIS form dropped.
    std::string Commit(std::string_view utf8);
    // The system input method's pre-edit; the cursor counts characters (-1: at the end).
    // Nothing while closed.
    void SetSystemPreEdit(std::string_view utf8, int cursor);
    // A composition is in progress: there is a pre-edit or pending letters.
    bool Composing() const;
    // Whether the input method takes this key now (it composes, and the key is one that edits
    // a composition); such a key reaches no window. Its committed text, if any, in `sjis`.
    bool TakeKey(int virtualKey, std::string& sjis);
    // The converter's pending letters committed as Enter commits them (a lone n becomes ん),
    // in Shift-JIS; empty when none wait. A system input method commits its own pre-edit.
    std::string CommitPending();

    // What the pre-edit shows, in Shift-JIS, and the byte offset of its cursor.
    void PreEditShown(std::string& sjis, size_t& cursorByte) const;

    bool compositionPointSet = false;
    int compositionX = 0;
    int compositionY = 0;
    std::string fontSjis = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
    int fontHeight = 16;
    int fontWidth = 8;

    const RomajiConverter& romaji() const { return romaji_; }

private:
    // The katakana and full-shape modes applied to one character.
    char32_t Shape(char32_t c) const;
    std::string ShapeAll(std::string_view utf8) const;

    bool open_ = false;
    std::string systemPreEdit_;  // UTF-8
    int systemCursor_ = -1;
    RomajiConverter romaji_;
};

struct Caret {
    bool exists = false;
    bool shown = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    uint32_t since = 0;  // the blink starts visible from here
};

// What the caret and the pre-edit cover of the picture at a time; none when nothing shows.
struct OverlayArea {
    int x = 0, y = 0, width = 0, height = 0;
};
// The part two areas share; false when none.
bool IntersectAreas(const OverlayArea& a, const OverlayArea& b, OverlayArea& out);
std::vector<OverlayArea> TextOverlayAreas(uint32_t now, int pictureWidth, int pictureHeight);
// Draws the caret and the pre-edit over a rectangle of the picture held in a buffer: `pixels`
// is the rectangle's top-left pixel, `stride` the pixel step of a row; the buffer holds the
// presented picture there.
void DrawTextOverlay(uint16_t* pixels, std::ptrdiff_t stride, const OverlayArea& rectangle, int pictureWidth,
                     int pictureHeight, uint32_t now);
// A value that changes whenever what the overlay shows changes, a caret blink included.
uint64_t TextOverlayStamp(uint32_t now);
// When the overlay next changes by itself (the caret's next blink); false when it never does.
bool NextTextOverlayChange(uint32_t now, uint32_t& due);

// UTF-8 decoding and encoding of single characters; a bad byte decodes as U+FFFD and counts 1.
char32_t DecodeUtf8(std::string_view text, size_t& at);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace plat
