// The records screen of the records menu: eleven tabs choose a record group (the Japan records
// and the course records of the ten central tracks); the left panel lists the group's sixteen
// turf records and the right its nine dirt records, each with its time and holder, the
// player's horses in red. Each panel renders a page once per opening and draws it from its
// cache afterwards.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/window.h"

class CommandIconButton;

inline constexpr int32_t kRecordTabs = 11;
inline constexpr int32_t kTurfRecordRows = 16;
inline constexpr int32_t kDirtRecordRows = 9;
inline constexpr uint16_t kRecordHolderColour = 0x0421;
inline constexpr uint16_t kRecordPlayersColour = 0x7C00;

// The record index of row k of a group's turf (rows 0..15) or dirt (rows 0..8) panel.
uint32_t RecordPanelIndex(int32_t group, bool dirt, int32_t row);
// What a row shows: "%d.%02d.%d" or "-.--.-", the holder or the row of dashes, and its colour.
struct RecordRowLook {
    char time[16] = {};
    const char* holder = "";
    uint16_t colour = kRecordHolderColour;
};
RecordRowLook RecordRowLookOf(uint32_t index);
// The tab under a point of the screen, -1 when none.
int32_t RecordTabAt(const Point& p);
Point RecordTabPlace(int32_t tab);

class RecordTimePanel : public Window {
public:
    int32_t page = 0;
    bool dirt = false;
    int32_t rows = 0;
    // One cached image per group, with its flag; an image that could not be had stays null and
    // its page is drawn directly every time.
    uint16_t* images[kRecordTabs] = {};
    bool rendered[kRecordTabs] = {};

    RecordTimePanel(Window& screen, bool dirtPanel);
    ~RecordTimePanel() override;
    void Release();
    // The page taken and drawn.
    void ShowPage(int32_t group);
    void Draw() override;
    // The rows of the page drawn on the panel as they stand in the records.
    void DrawRows();

private:
    std::unique_ptr<uint16_t[]> turfImages_;
};

class RecordsScreen : public Window {
public:
    int32_t page = 0;
    CommandIconButton* closeIcon = nullptr;
    RecordTimePanel* turf = nullptr;
    RecordTimePanel* dirtPanel = nullptr;

    // Built and shown on page 0.
    void Build();
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    int OnButton2(Event& e) override;
    // A tab chosen: sound, both panels on its page, the strip, marker and titles again.
    void SelectTab(int32_t tab);

private:
    void DrawTabsAndTitles();
    bool open_ = false;
};

void RunRecordsScreen();
