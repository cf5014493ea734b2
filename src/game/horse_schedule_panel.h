// The drawer of the player's race horses at the foot of the home screen: a tab, and when opened
// 36 slots, six for each age from 3 to 8 side by side, each showing a horse as a small stack of
// icons (its plate, coat, condition and class) with a hover hint that tells where it stands in
// its schedule. A click on a slot browses the horses shown.
#pragma once

#include <cstdint>

#include "game/home_panels.h"
#include "game/home_screen.h"
#include "ui/hint_popup.h"

inline constexpr uint16_t kNoScheduledHorse = 10000;
inline constexpr int32_t kScheduleSlotSize = 36;
inline constexpr int32_t kScheduleAges = 6;  // 3..8
inline constexpr int32_t kSlotsPerAge = 6;
inline constexpr uint32_t kScheduleHintSize = 56;

// Slot i: age 3 + i / 6, in a block of two columns and three rows, the blocks 100 pixels apart.
Point ScheduleSlotPosition(int32_t slot);
// The slot the horse of that age takes as the count-th of its age; -1 for an age outside 3..8 or
// a seventh horse of one age, which the grid has no place for.
int32_t ScheduleSlotFor(uint32_t age, uint32_t count);

// The icons of a slot.
int32_t ScheduleCoatIcon(uint32_t coatGroup);      // 0..4
int32_t ScheduleConditionIcon(uint32_t grade);     // 0..3
int32_t ScheduleClassIcon(uint32_t sex, uint32_t raceClass);  // colts and geldings blue, fillies red
// The hint of a horse: before its stable entry, resting at pasture (weeks, or months from 4
// weeks), its next race by month and week, or nothing planned. Into a buffer of 56 bytes.
void FormatScheduleHint(uint32_t horse, char (&text)[kScheduleHintSize]);

// One slot: a 36 x 36 hot spot of id 1282 + slot that draws clipped to itself.
class ScheduleSlot : public Control {
public:
    explicit ScheduleSlot(int32_t slot);
    // A press released over the slot reports its id.
    int OnButton1(Event& e) override { return TrackPress(e); }
};

class HorseSchedulePanel : public DrawerPanel {
public:
    ScheduleSlot* slots[kScheduleSlots] = {};
    uint16_t horseIds[kScheduleSlots];  // 10000: an empty slot
    char hints[kScheduleSlots][kScheduleHintSize] = {};
    HintPopup hint;
    int32_t hintAttached = 0;

    HorseSchedulePanel();
    ~HorseSchedulePanel() override;

    // The slots from the horses of this moment: icons drawn, hints rebuilt, the hint window
    // attached only while a horse is shown.
    void Refresh();
    void Draw() override;
    // Opened, the hint follows the mouse instead of the tab's light.
    void OnTick(Event& e) override;

protected:
    void BeforeOpening() override { hint.Hide(); }
};
