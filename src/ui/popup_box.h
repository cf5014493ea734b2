// The small modal message box near the mouse cursor: a short text (a notice waiting for a
// click under the prompt cursor) or a yes/no pair of picture buttons.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "framework/geometry.h"
#include "ui/panel.h"

class AnimatedButton;

// Results of the yes and no buttons.
inline constexpr int32_t kMessageBoxYes = 0x100;
inline constexpr int32_t kMessageBoxNo = 0x200;

// A box of `size` at `coordinate` kept inside 0..limit; -1 centres it.
int32_t PlaceBox(int32_t coordinate, int32_t size, int32_t limit);

// The measure of a box text: the widest line in bytes x 8 (an escape and the two bytes after
// it take no room) and the number of lines.
struct BoxTextSize {
    int32_t width = 0;
    int32_t lines = 0;
};
BoxTextSize MeasureBoxText(const char* text);
// The width and height of a box of the style showing the text.
Point MessageBoxSize(const char* text, int32_t style);

// Styles: 0 text in frame kind 2, 1 the same answered by Enter, 2 yes/no, 3 text in frame
// kind 1, 4 the same answered by Enter, 5 yes/no of the second picture set.
class MessageBox : public Panel {
public:
    AnimatedButton* buttons[3] = {};  // the first is never filled; yes and no of styles 2 and 5
    int32_t boxStyle = 0;
    // A yes/no box takes no press that was under way before it stood: a button already down when
    // it opened (held to hurry a line, which the display context offers again at every poll) is
    // taken and dropped, and the button must be seen up before the box answers. (The second press
    // of a double click whose first press opened it never reaches it: the display context drops
    // it.) Any other press is the player's answer, however soon after the box stood he makes it.
    bool waitsForRelease = false;
    bool IsAnswerable() const;

    MessageBox() = default;
    ~MessageBox() override;

    // Nothing when it is shown. Sized by style, placed on the display at (x, y), shown with the
    // text printed in it.
    void Open(int32_t px, int32_t py, const char* text, int32_t boxStyle, plat::WindowHandle hwnd);
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnKey(Event& e) override;
    void OnNotify(Event& e) override;
};

// A yes/no box near the mouse (with no text its yes button lies under the cursor): 1 for yes,
// 0 for no or cancel, with sound 25 or 26. Where it would cover one of `keepClear` (screen
// rectangles: the question it answers first, then what the question shows), it stands right
// under the first when that is clear of them all, else it moves up or down the least it can;
// where no such place is on the display it stays.
int ConfirmBox(const char* text, int32_t style, plat::WindowHandle hwnd, std::initializer_list<Rect> keepClear = {});
// The y a box of `box` takes by that rule on a display `displayHeight` high.
int32_t PlaceClearOf(const Rect& box, std::span<const Rect> keepClear, int32_t displayHeight);
// A notice near the mouse until a click or a key under the prompt cursor (styles 1 and 4).
void ShowNoticeBox(const char* text, int32_t style, plat::WindowHandle hwnd);
// The same with its top-left corner at (x, y).
void ShowNoticeBoxAt(int32_t x, int32_t y, const char* text, int32_t style, plat::WindowHandle hwnd);
