// Word-wrapped text on a window: the Japanese line-break rules that the dialogue window, the
// hover hints and other pages share, and TextBox, the element that prints by them.
//
// A text area of width w holds (w - 16) / 8 half-width columns (a double-byte character takes
// two). For each character, from the pen's column:
//  1. when it does not fit on the line it starts a new one, unless it is one of the marks that
//     may stand past the last column (、。，．？！, the closing brackets, the voicing marks);
//  2. a line feed starts a new line, except at the start of a line, where it is skipped;
//  3. a run of digits (ASCII or full-width) that does not fit in what is left of a line that
//     is not empty moves whole to the next line; a run longer than a line is broken by rule 1;
//  4. otherwise its bytes are drawn and the column advances.
// Escape sequences of the text renderer take no columns. A lead byte just before the end of
// the text ends it: no half character is drawn.
#pragma once

#include <cstdint>

#include "framework/window.h"

// Where the wrap rules send the text: each character's bytes and each new line.
class WrapSink {
public:
    virtual ~WrapSink() = default;
    // Before a character that takes columns; false ends the text there.
    virtual bool BeforeCharacter() { return true; }
    // The bytes of one character of the given width starting at the column, or of an escape
    // sequence (width 0).
    virtual void Put(const char* bytes, int32_t count, int32_t column, int32_t width) = 0;
    // A new line: the column becomes 0.
    virtual void NewLine() = 0;
};

// Lays the text out by the wrap rules in `columns` columns, starting at column `column`.
void WrapText(const char* text, int32_t columns, int32_t column, WrapSink& sink);
// May the character (a byte, or lead << 8 | trail) stand past the last column?
bool MayHangAtLineEnd(uint32_t code);

// The columns of a text area w pixels wide.
inline int32_t WrapColumns(int32_t width) { return (width - 16) / 8; }
// The pen's y at which a text area h pixels high with line step s is full: lines of the step
// down to s x (h / s, one more when h % s is 16 or more).
int32_t LineLimit(int32_t height, int32_t step);

// Prints on its owner window, without a surface of its own.
class TextBox : public Control {
public:
    plat::WindowHandle displayKey = nullptr;

    // The canvas on the owner with the area, the pen at (0, 0), white text in mode 4.
    void Attach(plat::WindowHandle key, Window* owner, const Rect& area);
    // Text mode 4 (letters only) with these colours.
    void SetColours(int32_t foreground, int32_t background);
    void PrintWithLineStep(const char* text, int32_t delay, int32_t step);
    // From the pen, wrapped to the area's columns, waiting `delay` frames after each
    // character; lines start at the pen's x. Printing stops when the pen reaches the line
    // limit.
    virtual void PutWrapped(const char* text, int32_t delay);
    virtual void Clear() {}

    // The size the text takes laid out in `columns` columns from the pen: the widest line
    // (at most the columns) x 8 + 16, plus 10 when a mark stood past a full line; the last
    // line's y plus the step.
    void MeasureWrapped(const char* text, int32_t columns, int32_t step, int32_t& width, int32_t& height) const;
};
