// The racing gear editor: the player picks the colours of the three pieces of gear one of the
// player's race horses wears, the first in one of two styles, on a palette of four sections
// beside a preview of the horse. The choice is stored in the horse's managed-horse slot when the
// player decides, and the race takes its gear from there.
//
// Sections (a colour 0..8 each, 0 none):
//   0 top left      the first gear (the hood) in style 0
//   1 top right     the third gear (the shadow roll)
//   2 bottom right  the second gear (the bandages)
//   3 bottom left   the first gear in style 1 (the hood with blinkers)
// Sections 0 and 3 exclude each other.
#pragma once

#include <cstdint>

#include "breeding/gear_colours.h"
#include "framework/geometry.h"
#include "framework/window.h"

inline constexpr uint32_t kGearSections = 4;
inline constexpr uint32_t kGearHintNone = 4;
inline constexpr uint16_t kGearEditorId = 240, kGearPreviewId = 241, kGearPaletteId = 242;
inline constexpr uint16_t kGearCancel = 100, kGearDecide = 101, kGearRefresh = 102;
inline const Rect kGearPreviewRect{4, 52, 400, 496};
inline const Rect kGearPaletteRect{404, 120, 392, 463};

struct GearSections {
    uint32_t colour[kGearSections] = {0, 0, 0, 0};
};

// What the slot holds as sections: the first colour in section 3 when the style flag is set,
// else in section 0.
GearSections LoadGearSections(uint32_t slot);
// Into the slot's first word: the first colour and style from section 3 when it has a colour,
// else from section 0 with style 0; the third and second colours from sections 1 and 2.
void StoreGearSections(uint32_t slot, const GearSections& s);

// A palette choice: `colour` into `section`, clearing the other of sections 0 and 3. Returns
// 0 when nothing happens (sections 1 and 2 given the colour they have), else 1: the mark moves
// (with its sound) and the editor counts as modified.
int ApplyGearChoice(GearSections& s, uint32_t section, uint32_t colour);

// Palette geometry (palette coordinates): the 16 x 16 place of a section's mark for a colour
// (its none box for 0), and the click areas (none box 52 x 16, swatch 36 x 16, labels
// included).
Point GearMarkPlace(uint32_t section, uint32_t colour);
Rect GearNoneBoxArea(uint32_t section);
Rect GearSwatchArea(uint32_t section, uint32_t position);  // position 0..7 from the top
struct GearPaletteHit {
    uint32_t section = kGearSections;  // kGearSections: nothing
    uint32_t colour = 0;
};
GearPaletteHit GearPaletteAt(const Point& p);

// The hint of a point in preview coordinates: 0..3 the quadrant of a 2 x 2 grid of 196 x 206
// cells (0 top left, 1 top right, 2 bottom right, 3 bottom left), kGearHintNone elsewhere in
// the preview, -1 outside it.
int32_t GearHintAt(const Point& p);
uint32_t GearHintMessage(uint32_t hint);
int32_t GearHintImage(uint32_t hint);

// Every pixel equal to the key becomes the colour.
void ReplaceKeyColour(uint16_t* pixels, uint32_t count, uint16_t key, uint16_t colour);

class GearPreviewPanel : public Window {
public:
    uint32_t hint = kGearHintNone;
    const GearSections* sections = nullptr;

    void Open(const GearSections* s);
    void Draw() override;
    // The horse with its gear; the hint is forgotten without drawing.
    void DrawPreview();
    // When the hint changes: the preview again and, for a piece, its name and picture.
    void ShowHint(uint32_t newHint);
};

class GearPalettePanel : public Window {
public:
    int32_t modified = 0;
    const GearSections* sections = nullptr;
    uint16_t* backgrounds = nullptr;  // 4 sections x 9 marks x 16 x 16 pixels
    class AnimatedButton* decideButton = nullptr;
    class AnimatedButton* cancelButton = nullptr;

    ~GearPalettePanel() override;
    void Open(const GearSections* s);
    void Release();
    void Draw() override;
    // The section's mark taken away (its background put back) or drawn on its colour.
    void EraseMark(uint32_t section);
    void DrawMark(uint32_t section);
};

class GearEditorScreen : public Window {
public:
    uint32_t horse = 10000;
    GearSections sections;
    GearPreviewPanel* preview = nullptr;
    GearPalettePanel* palette = nullptr;

    ~GearEditorScreen() override;
    // Built for the horse, its sections loaded from its slot; the caller runs the modal loop
    // and closes the screen.
    using Window::Show;
    void Show(uint32_t raceHorse);
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;

    // A click on the palette at a point of its own.
    void ClickPalette(const Point& p);
    void Decide();
    void Cancel();
};
