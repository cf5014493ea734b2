// The hall-of-fame gallery of the records menu: a small statue for every used slot at its place
// on the backdrop, and for the statue under the mouse its large statue with the horse's name and
// title in the middle; a click on a statue opens the slot's record card.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "ui/screen_base.h"

class CommandIconButton;

inline constexpr uint16_t kHallOfFameBackdropId = 240;
inline constexpr uint16_t kHallOfFameGalleryId = 241;
inline constexpr uint16_t kHallOfFameNoSelection = 0xFFFF;
inline constexpr int32_t kHallOfFameStatueSize = 48;
inline constexpr int32_t kHallOfFameFrameGrowth = 7;

// The top-left corner of display position 0..29.
Point HallOfFameStatuePlace(int32_t position);
// The slot shown at display position i: slot i.
uint32_t HallOfFameSlotAt(int32_t position);
// The position whose 48 x 48 statue holds the point, -1 when none does.
int32_t HallOfFameStatueAt(const Point& p);
// The position whose 62 x 62 hover frame holds the point, -1 when none does.
int32_t HallOfFameStatueFrameAt(const Point& p);
// The large and small statue pictures of a kind; -1 for kinds above 4.
int32_t HallOfFameLargeStatue(uint32_t kind);
int32_t HallOfFameSmallStatue(uint32_t kind);

class HallOfFameGallery : public Screen {
public:
    uint16_t selected = 0;       // the hovered slot, 0xFFFF once the mouse has left the statues
    uint16_t shown = 0;          // the slot whose statue and texts stand in the middle
    CommandIconButton* closeIcon = nullptr;

    void Open();
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;

    // The hover at a point, as a tick does it.
    void Hover(const Point& p);

private:
    void DrawSelection(uint32_t position);
    void DrawSelectedText(uint32_t slot);
    bool open_ = false;
};

class HallOfFameBackdrop : public Window {
public:
    HallOfFameGallery* gallery = nullptr;

    void Open();
    void Close() override;
    void Draw() override;
};

void RunHallOfFameScreen();
