// The race detail screen: a race's conditions over a list of 14 rows of either the horses
// expected to run (the entries page) or this year's result (the results page), with a page
// toggle for a race already run, the plan command of the rotation planner and a click on a
// row that browses the listed horses.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "screens/lists/race_entry_order.h"
#include "ui/panel.h"
#include "ui/screen_base.h"
#include "ui/scroll_bar.h"

class CommandIconButton;
class ToggleButton;

// The rotation planner's plan panel while it has the programme open (null otherwise): the plan
// command hands it the race, which it adds with its trainer's word (management/rotation_planner.cpp).
class PlanPanel;
extern PlanPanel* g_ActiveRotationPlanner;
// PlanPanel::AddRace of the registered panel: 1 when the race joined the plan, 0 otherwise or
// with no panel registered.
int AddRaceToActivePlanner(uint16_t code);

// The opening modes.
enum RaceDetailMode : int32_t {
    kDetailFromProgramme = 0,
    kDetailForPlanner = 1,
    kDetailFromEntryScreen = 2,
    kDetailPlain = 3,
    kDetailPlannedRace = 4,
    kDetailPastRace = 5,
};

inline constexpr uint16_t kRaceDetailScreenId = 0x0B28;
inline constexpr uint16_t kDetailEntriesToggle = 769;
inline constexpr uint16_t kDetailResultsToggle = 771;
inline constexpr uint16_t kDetailPlanCommand = 165;
inline constexpr int32_t kDetailVisibleRows = 14;
inline constexpr int32_t kDetailRowHeight = 24;

// The page shown: 0 entries, 1 results.
extern uint8_t g_RaceDetailPage;

// The first page of mode 0: results for a race run fewer than 24 weeks ago, else entries.
int32_t FirstDetailPage(int32_t mode, uint32_t raceWeekOfYear, uint32_t currentWeekOfYear, bool beforeNow);

class RaceDetailTogglePanel : public Panel {
public:
    ToggleButton* toggles[2] = {};
    RaceDetailTogglePanel();
    ~RaceDetailTogglePanel() override;
    // Toggle i on or off, both for i of 2 or more.
    void SetTwoButtonsOn(int32_t i, int on);
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
};

class RaceDetailScreen;
class RaceDetailRows : public Window {
public:
    RaceDetailScreen* screen = nullptr;
    void Draw() override;
};

class RaceDetailScreen : public Screen {
public:
    uint16_t raceCode = 0xFFFF;  // age field cleared
    uint16_t givenCode = 0xFFFF;
    uint16_t race = 0xFFFF;
    uint16_t horse = 10000;
    uint8_t mode = 0;
    int32_t resultsAllowed = 1;
    // The year of the running shown: 0 this year; a horse's race of an earlier year is read from
    // the archive's slot of that year.
    uint32_t yearsAgo = 0;
    // The entries page of a race already run from the programme lists the field as it ran.
    int32_t fieldAsRun = 0;
    int32_t centralOpenRace = 0;
    int32_t trialRace = 0;
    uint16_t* horses = nullptr;
    uint16_t* jockeys = nullptr;
    uint16_t resultHorses[18] = {};
    uint32_t* keys = nullptr;
    uint32_t* standings = nullptr;
    void* keysChunk = nullptr;
    void* standingsChunk = nullptr;
    uint32_t rowCount = 0;
    uint32_t topRow = 0;
    int32_t highlightedRow = -1;
    MemoryBlock highlightSave;
    RaceDetailTogglePanel* panel = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* planIcon = nullptr;
    RaceDetailRows* rows = nullptr;
    VScrollBar scrollBar;
    int32_t barShown = 0;

    RaceDetailScreen();
    ~RaceDetailScreen() override;
    void Build(uint16_t code, int32_t detailMode, uint32_t horseId);
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;

    void DrawPage();
    void DrawRows();
    // The id listed at the row (10000 the end mark or none).
    uint32_t RowHorse(uint32_t row) const;
    // The browse start: the clicked horse's own place among the detailed-table horses listed.
    int32_t BrowseStart(uint32_t row, uint16_t* browsed, int32_t* count) const;

private:
    int32_t closing_ = 0;
    void DrawConditions();
    void DrawEntryRows();
    void DrawEntryRow(int32_t y, uint32_t position);
    // The runners of the running shown, by horse number, with their jockeys; keys hold each
    // one's finishing place. The number of rows.
    uint32_t BuildFieldAsRun();
    void DrawResultRows();
    void SetPage(int32_t page);
    void UpdateBar();
    void ScrollTo(int32_t row);
    void RemoveRowHighlight();
    bool IsRowHighlightable(uint32_t row) const;
    uint32_t EntrySlot() const;
};

int32_t ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse);
