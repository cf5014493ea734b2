// Hover hints: a small text box beside the mouse cursor while it rests over one of a screen's
// rectangles, hidden again when it leaves them all. The box stands below the rectangle at the
// cursor's x, flipped to the left of the cursor at the owner's right edge and above the
// rectangle at its bottom edge; nothing changes while the left button is held.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "ui/text_box.h"

// What an item is made from: the hover rectangle and a text, or a message id (-1 none).
struct HintItemSource {
    int32_t x = 0, y = 0, w = 0, h = 0;
    const char* text = nullptr;
    int32_t messageId = -1;
    int32_t colour = -1;
};

struct HintItem {
    HintItem* previous = nullptr;
    HintItem* next = nullptr;
    Rect hover;
    Rect box;  // where the box stands when no edge is near
    const char* text = nullptr;
    int32_t messageId = -1;
    int32_t colour = -1;

    void SetText(const char* newText) { text = newText; }
    // Clears the text pointer.
    void SetMessageId(int32_t id);
    const char* GetText() const;
    void SetColour(int32_t newColour) { colour = newColour; }
};

// The hint box itself; kept at (800, 600), off the screen, while no hint shows.
class HintWindow : public Window {
public:
    void Draw() override;
};

inline constexpr int32_t kHintColumns = 40;
inline constexpr int32_t kHintMeasureStep = 20;
inline constexpr int32_t kHintPrintStep = 16;
inline constexpr int32_t kHintWindowWidth = 336;
inline constexpr uint16_t kHintBackground = 0x7FFB;
inline constexpr uint16_t kHintTextColour = 1057;

class HintPopup {
public:
    Window* owner = nullptr;
    HintItem* first = nullptr;
    int16_t current = -1;  // index of the item shown, -1 while hidden
    int32_t enabled = 1;
    HintWindow window;
    TextBox textBox;

    HintPopup() = default;
    ~HintPopup();
    HintPopup(const HintPopup&) = delete;
    HintPopup& operator=(const HintPopup&) = delete;

    // Measured at 40 columns (fewer for a shorter text) with line step 20.
    void AddItem(const HintItemSource& source);
    // Makes the hint window a child of the owner once items exist.
    void Attach(Window* ownerWindow);
    // Frees the items and takes the hint window off the owner.
    void Detach();
    // The mouse point in the owner's coordinates.
    void Track(const Point& p);
    void Hide();
    HintItem* ItemAt(int32_t index) const;
};
