// The trial records screen: the hall of records, the 28 titles and the 25 achievements of the
// trial progress, one tab each, over the whole display. It only reads the progress.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "race_hall/trial_progress.h"
#include "ui/scroll_bar.h"

class HallPictureButton;

inline constexpr uint16_t kTrialRecordsScreenId = 61444, kTrialRecordsListId = 61445;
inline constexpr uint16_t kTrialRecordsCloseButton = 197, kTrialRecordsFirstTab = 198;
inline constexpr uint32_t kTrialRecordsTabs = 3, kTrialRecordsPageRows = 17;
inline constexpr uint32_t kTrialNoTab = 3;

// Competition ranks of keys in descending order: each its index, except that a key equal to the
// one before takes that one's rank (0, 1, 1, 3 ...).
void AssignTiedRanks(const uint32_t* keys, uint32_t count, uint32_t* ranks);

class TrialRecordsList : public Window {
public:
    class TrialRecordsScreen* screen = nullptr;
    void Draw() override;
    // Right clicks and the wheel over the list are the screen's.
    void OnNotify(Event& e) override;
};

class TrialRecordsScreen : public Window {
public:
    const TrialProgress* progress = nullptr;
    uint32_t tab = kTrialNoTab;
    uint32_t firstRow = 0;
    uint32_t rowCount = 0;
    Rect listArea;
    uint32_t ranks[kTrialRecords] = {};
    uint32_t filledRecords = 0;
    TrialRecordsList list;
    HallPictureButton* tabs[kTrialRecordsTabs] = {};
    HallPictureButton* closeButton = nullptr;
    VScrollBar* scrollBar = nullptr;

    ~TrialRecordsScreen() override;
    void Open(const TrialProgress& p);
    void Destroy();

    void ShowTab(uint32_t t);
    void ScrollUp();
    void ScrollDown();
    void PageUp();
    void PageDown();
    // The first row held within 0 and max(0, rows - 17).
    void ScrollTo(int32_t row);
    uint32_t LastFirstRow() const;
    void DrawRows();
    void DrawNoRecords();
    void DrawRecordRow(uint32_t record, int32_t y);
    void DrawTitleRow(uint32_t title, int32_t y);
    void DrawAchievementRow(uint32_t k, int32_t y);
    void RankRecords();

    void Draw() override;
    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;
};

// Button 183 of the trial pages: the screen over the hall's progress until it is closed.
void ShowTrialRecords();
