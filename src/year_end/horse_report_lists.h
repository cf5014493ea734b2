// The horse report lists: when the year change or a sale has dealt with a group of horses, the
// player is shown the group in a framed list, one row per horse with a few columns and one
// telling value, a notice that explains it and an OK button. The player decides nothing: a click
// on a row opens that horse's window with browsing through the list, OK or a right click closes.
// The callers open a list only with horses in it and never while the game advances by itself.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "framework/window.h"

class LatchButton;
class VScrollBar;

class HorseReportList : public Window {
public:
    HorseReportList();
    ~HorseReportList() override;

    const uint16_t* ids = nullptr;  // ended by the kind's none id; the caller's
    uint32_t count = 0;
    uint32_t rowsPerPage = 10;
    uint32_t first = 0;
    int32_t rx = 0, ry = 0, rw = 0, rh = 0;
    int32_t picture = 0;
    uint32_t highlighted = 0xFFFF;
    MemoryBlock saved;
    Rect listArea;
    Window* textLayer = nullptr;
    LatchButton* ok = nullptr;
    VScrollBar* bar = nullptr;
    bool barAttached = false;

    void Open(int32_t x, int32_t y, int32_t w, int32_t h);
    void Close() override;
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

    // The visible row under a point of the window, 0xFFFF outside the list area.
    uint32_t RowAt(const Point& p) const;
    // The highlight moved to a visible row (0xFFFF none), the old one restored.
    void MoveHighlight(uint32_t row);
    void ScrollBy(int32_t rows);
    void ScrollTo(uint32_t newFirst, bool redrawBar);
    void Wheel(int32_t notches, int32_t lines);

protected:
    void SetIds(const uint16_t* list, uint32_t none, int32_t backgroundPicture);
    void DrawRows();
    void ClearRowStrip(int32_t y);
    void DropHighlight(bool restore);
    void UpdateBar();

    virtual void ShowNotice() = 0;
    virtual void BrowseFromRow(int32_t position) = 0;
    virtual void DrawRow(int32_t y, uint32_t index) = 0;
};

class StallionFeeList : public HorseReportList {
public:
    static void Run(const uint16_t* stallions);
    void SetList(const uint16_t* stallions);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class StallionFarmFeeList : public HorseReportList {
public:
    int32_t flag = 0;
    static void Run(const uint16_t* stallions, int32_t flag);
    void SetList(const uint16_t* stallions, int32_t newFlag);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class MareGradeList : public HorseReportList {
public:
    static void Run(const uint16_t* mares);
    void SetList(const uint16_t* mares);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class RetirementList : public HorseReportList {
public:
    uint32_t studMales = 0;
    uint32_t firstStudMale = 10000;
    static void Run(const uint16_t* horses);
    void SetList(const uint16_t* horses);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class YoungHorseSaleList : public HorseReportList {
public:
    int32_t flag = 0;
    static void Run(const uint16_t* foals, int32_t flag);
    void SetList(const uint16_t* foals, int32_t newFlag);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class SoldStallionList : public HorseReportList {
public:
    const uint32_t* prices = nullptr;
    static void Run(const uint16_t* stallions, const uint32_t* prices);
    void SetList(const uint16_t* stallions, const uint32_t* newPrices);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

class SoldMareList : public HorseReportList {
public:
    const uint32_t* prices = nullptr;
    int32_t flag = 0;
    static void Run(const uint16_t* mares, const uint32_t* prices, int32_t flag);
    void SetList(const uint16_t* mares, const uint32_t* newPrices, int32_t newFlag);
    void ShowNotice() override;
    void BrowseFromRow(int32_t position) override;
    void DrawRow(int32_t y, uint32_t index) override;
};

// A retired race horse's destination: stud or broodmare for one retiring at the year end, else a
// lead pony when named like a top grey horse, else a riding horse.
const char* RetirementDestination(uint32_t horse);
