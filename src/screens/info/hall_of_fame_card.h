// The record card of one hall-of-fame horse: its pictures, name, career figures, connections and
// pedigree names, and the scrolling list of every race it ran. The gallery opens it with the
// close icon, the hall-of-fame list with the select icon as well, and the year change right
// after a horse has been stored.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

class CommandIconButton;
class VScrollBar;

// Option flags of the card.
inline constexpr uint32_t kHallOfFameCardCloseIcon = 0x01;
inline constexpr uint32_t kHallOfFameCardSelectIcon = 0x08;
// The card's results: the select icon, a right click, the close icon.
inline constexpr int32_t kHallOfFameCardSelected = 8;
inline constexpr int32_t kHallOfFameCardRightClick = kInfoClose;
inline constexpr int32_t kHallOfFameCardClosed = -1;

inline constexpr uint16_t kHallOfFameCardId = 243;
inline constexpr uint16_t kHallOfFameHistoryId = 244;
inline constexpr int32_t kHallOfFameHistoryVisibleRows = 7;

// The card built, run and closed: its modal result.
int32_t ShowHallOfFameCard(uint32_t slot, uint32_t flags);

// The rows of the slot's history: its starts, but never more than the record's 312 entries (a
// damaged count must not read past the slot).
int32_t HallOfFameHistoryRowCount(uint32_t slot);
// How far one wheel notch moves the history for the application's scroll-line setting.
int32_t HallOfFameHistoryWheelStep(int32_t scrollLines);
// The time of entry i in tenths of a second: the standard time of the race's track area,
// surface and distance plus the stored offset; -1 when the race or the time is unknown.
int32_t HallOfFameCareerTime(uint32_t slot, uint32_t i);

class HallOfFameHistoryList : public Window {
public:
    uint32_t slot = 0;
    int32_t rows = 0;
    int32_t firstRow = 0;
    VScrollBar* scrollBar = nullptr;

    HallOfFameHistoryList(Window& card, uint32_t hallSlot);
    ~HallOfFameHistoryList() override;
    // The scroll bar taken off and deleted, the surface given back.
    void Release();

    // Moves the first visible row (clamped); the rows and the thumb follow in one update.
    void ScrollTo(int32_t row);
    void Draw() override;
    void OnNotify(Event& e) override;
    int OnWheel(Event& e) override;

private:
    void DrawRow(int32_t y, uint32_t entry);
};

class HallOfFameCard : public InfoWindow {
public:
    uint32_t slot = 0;
    uint32_t flags = 0;
    HallOfFameHistoryList* history = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* selectIcon = nullptr;

    ~HallOfFameCard() override;
    void Build(uint32_t hallSlot, uint32_t optionFlags);
    void Close() override;
    // A press is taken where a child takes it; keys do not page (the card browses nothing).
    int OnButton1(Event& e) override { return Window::OnButton1(e); }
    int OnKey(Event& e) override { return Window::OnKey(e); }
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    bool built_ = false;
};
