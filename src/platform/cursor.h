// The mouse pointer's shape over the main window. The four shapes of our own are pictures
// built into the program; two of them are animated and step on by the message pump. The
// arrow is the system's own.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

enum class CursorShape { Arrow, Hand, PressedHand, MousePrompt, Wait };

struct OsCursor;
using CursorHandle = const OsCursor*;

// One picture of a cursor: ARGB pixels, top-down, and the point that is the pointer's
// position. An animated cursor shows each of its pictures for `ms`.
struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    uint32_t ms = 0;
    std::vector<uint32_t> argb;
};
// Empty for the arrow, which the system draws.
const std::vector<CursorPicture>& CursorPictures(CursorShape shape);

// Null when the cursor cannot be made.
CursorHandle LoadCursor(CursorShape shape);
// Shows the cursor over the window; null hides the pointer. Setting the cursor that is shown
// already changes nothing (an animation goes on where it was).
void SetCursor(CursorHandle cursor);
CursorHandle GetCursor();
// Which picture of the shown cursor is up (0 for a still one).
int GetCursorFrame();

// Moves an animated cursor on when its picture's time is over; the backends call it on every
// pump.
void StepCursorAnimation();
// When the shown cursor is animated: true, with the tick count at which its next picture is
// due.
bool NextCursorStep(uint32_t& due);
// Frees the cursors made through SDL; called before SDL shuts down. They are made again when
// next shown.
void ReleaseCursors();

}  // namespace plat
