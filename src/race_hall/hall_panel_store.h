// The hall screen's background strips: saved when a page is drawn, copied back under a list row
// or cell before it is drawn again, so that a row is redrawn without painting the whole page.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/memory_block.h"

class Canvas;

inline constexpr uint32_t kHallStrips = 10;
enum HallStrip : uint32_t {
    kStripCandidateRow = 0,
    kStripEntrantRow = 1,
    kStripGateCell = 2,
    kStripWeightCell = 3,
    kStripSingleEntrant = 4,
    kStripPickerRow = 5,
    kStripHeldTitleRow = 6,
    kStripRunnerChoices = 7,
    kStripChosenRunner = 8,
    kStripRunningStyle = 9,
};

class HallPanelStore {
public:
    // The strip's rectangle on the screen where it is saved from.
    static Rect StripRect(uint32_t strip);
    // 1 when the strip belongs to the page (saved when that page is drawn).
    static int StripOnPage(uint32_t strip, uint32_t page);

    // One block for all ten strips; 0 when the heap refuses it.
    int Allocate();
    void Free();
    bool IsAllocated() const { return block_.Data() != nullptr; }

    // Every strip of the page read from the canvas at its rectangle.
    void SaveStrips(Canvas& canvas, uint32_t page);
    // The strip's saved pixels drawn with their top-left at (x, y); nothing before it was saved.
    void Restore(Canvas& canvas, uint32_t strip, int32_t x, int32_t y) const;

private:
    uint16_t* Pixels(uint32_t strip) const;
    MemoryBlock block_;
    uint32_t savedMask_ = 0;
};
