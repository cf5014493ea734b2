/*
 * Keeps 16-bit copies of the screen areas behind the hall's rows and cells in one heap block. A
 * fixed table gives each area's rectangle and pages, and its place in the block follows from the
 * sizes of the areas before it. Allocate must succeed before SaveStrips stores anything, and a
 * strip must be saved before Restore draws it.
 */
#include "race_hall/hall_panel_store.h"

#include <iterator>

#include "framework/canvas.h"

namespace {

struct StripDef {
    int32_t x, y, w, h;
    uint8_t pages;  // bit p: saved on page p
};

constexpr StripDef kStrips[kHallStrips] = {
    {32, 72, 352, 16, 1u << 1 | 1u << 4},             // a candidate row
    {552, 72, 216, 16, 1u << 1 | 1u << 2 | 1u << 3},  // an entrant row
    {58, 144, 36, 16, 1u << 3},                        // a gate cell
    {402, 144, 36, 16, 1u << 3},                       // a weight cell
    {568, 104, 176, 24, 1u << 4},                      // the single entrant's name
    {176, 352, 208, 16, 1u << 4},                      // a row of the title picker's area
    {552, 352, 176, 16, 1u << 4},                      // a held-title row
    {152, 168, 176, 144, 1u << 5},                     // the runner choices
    {488, 236, 144, 16, 1u << 5},                      // the chosen runner
    {216, 352, 376, 32, 1u << 5},                      // the running style
};

// Sums the pixels of the strips before this one: strip 2 starts at 352 * 16 + 216 * 16 = 9088.
// Passing kHallStrips gives the size of the whole block.
constexpr uint32_t StripOffset(uint32_t strip)
{
    uint32_t pixels = 0;
    for (uint32_t k = 0; k < strip; ++k) pixels += uint32_t(kStrips[k].w * kStrips[k].h);
    return pixels;
}

constexpr uint32_t kStorePixels = StripOffset(kHallStrips);

}  // namespace

Rect HallPanelStore::StripRect(uint32_t strip)
{
    if (strip >= kHallStrips) return Rect(0, 0, 0, 0);
    const StripDef& s = kStrips[strip];
    return Rect(s.x, s.y, s.w, s.h);
}

int HallPanelStore::StripOnPage(uint32_t strip, uint32_t page)
{
    return strip < kHallStrips && page < 8 && (kStrips[strip].pages >> page & 1);
}

int HallPanelStore::Allocate()
{
    // Cleared even when the block is already there, so nothing is restored until the strips are
    // saved again.
    savedMask_ = 0;
    if (IsAllocated()) return 1;
    return block_.bAlloc(kStorePixels * sizeof(uint16_t));
}

void HallPanelStore::Free()
{
    block_.Free();
    savedMask_ = 0;
}

uint16_t* HallPanelStore::Pixels(uint32_t strip) const
{
    return reinterpret_cast<uint16_t*>(block_.Data()) + StripOffset(strip);
}

void HallPanelStore::SaveStrips(Canvas& canvas, uint32_t page)
{
    if (!IsAllocated()) return;
    for (uint32_t k = 0; k < std::size(kStrips); ++k) {
        if (!StripOnPage(k, page)) continue;
        const StripDef& s = kStrips[k];
        canvas.ReadPixels(s.x, s.y, s.w, s.h, Pixels(k));
        // The bits add up from page to page; a strip shared by several pages holds the pixels of
        // whichever of them was saved last.
        savedMask_ |= 1u << k;
    }
}

void HallPanelStore::Restore(Canvas& canvas, uint32_t strip, int32_t x, int32_t y) const
{
    if (strip >= kHallStrips || !(savedMask_ >> strip & 1)) return;
    const StripDef& s = kStrips[strip];
    canvas.DrawImage16(x, y, s.w, s.h, 0, Pixels(strip), 0);
}
