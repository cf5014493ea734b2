// The weekly newspaper: a full-screen viewer with nine tabs, a page menu for the sections of
// several pages and a page area in which a tall page, drawn once off the screen, is seen
// through a scroll bar. Everything a page computes is kept in one work block for the time of
// one opening: every opening computes afresh and nothing of it is saved.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "newspaper/front_page.h"
#include "newspaper/race_coverage_record.h"
#include "newspaper/rankings.h"
#include "newspaper/records_page.h"
#include "newspaper/weekly_features.h"

class VScrollBar;

inline constexpr int32_t kHeadlineSlots = 12;
inline constexpr int32_t kHeadlineTextSize = 55;  // 54 bytes and the end
inline constexpr int32_t kNewspaperTabs = 9;
inline constexpr int32_t kMenuSlots = 8;
inline constexpr int32_t kNoMenuKey = 21;
inline constexpr int32_t kPageAreaX = 136, kPageAreaY = 108, kPageAreaW = 488, kPageAreaH = 492;
inline constexpr int32_t kPageWindowHeight = 3000;
inline constexpr uint16_t kNewspaperViewerId = 240, kNewspaperPageId = 241;

// Headline slots filled by their writers.
enum HeadlineSlot : int32_t {
    kHeadlineFeature = 6,
    kHeadlineSchedule = 7,
    kHeadlineMilestone = 8,
    kHeadlineList = 9,
    kHeadlineColumn = 10,
};

// The work block of one opening, zero-filled when the viewer opens; its regions never move.
struct NewspaperCache {
    WeeklyFeatureRecord feature;
    uint32_t headlinePages[kHeadlineSlots];
    int32_t headlineScrolls[kHeadlineSlots];
    uint32_t headlinePresent[kHeadlineSlots];
    char headlineTexts[kHeadlineSlots][kHeadlineTextSize];
    uint32_t headlineWidths[kHeadlineSlots];
    FrontPageData front;
    RaceCoverageRecord coverage;
    RankingRegion rankings;
    HorseRecordStandings records;
};

// ---- Sections, pages and menus -------------------------------------------------------------

int32_t TabToPageType(int32_t tab);
int32_t PageTypeToSection(int32_t page);
int32_t MenuKeyToPageType(int32_t key);
int32_t PageTypeToMenuKey(int32_t page);
// The first slot of the menu whose key is the page's key; 0 when none matches; -1 when the
// page has no key.
int32_t FindMenuSlot(const int32_t keys[kMenuSlots], int32_t page);
// The section's menu keys (21 for an empty slot).
void GetSectionMenuKeys(int32_t section, int32_t keys[kMenuSlots]);
// A menu key's images (normal, highlighted) and width.
struct MenuKeyLook {
    int32_t normal, highlighted, width;
};
MenuKeyLook GetMenuKeyLook(int32_t key);
// The tab's rectangle on the viewer.
Rect GetTabRect(int32_t tab);
// The menu slot's rectangle (12 pixels lower after any earlier or own key-0 slot).
Rect GetMenuSlotRect(const int32_t keys[kMenuSlots], int32_t slot);
// The k-th present headline's rectangle on the viewer under the scroll offset.
Rect GetHeadlineRect(int32_t k, int32_t widthBytes, int32_t scroll);
// Section 4's menu slot: whether the week offers its list.
int IsFeatureMenuKeyOffered(int32_t slot);

class NewspaperPage : public Window {
public:
    void Draw() override;
};

class NewspaperViewer : public Window {
public:
    int32_t tabImages[kNewspaperTabs][3] = {};
    int32_t menuImages[kMenuSlots][2] = {};
    uint8_t tabDisabled[kNewspaperTabs] = {};
    uint8_t slotDisabled[kMenuSlots] = {};
    int32_t tabCount = kNewspaperTabs;
    NewspaperPage* page = nullptr;
    NewspaperCache* cache = nullptr;
    WeeklyFeatureRecord* feature = nullptr;  // the same block, its feature region
    VScrollBar* scrollBar = nullptr;
    int32_t section = 0;
    int32_t pageType = 0;
    int32_t scrollOffset = 0;
    int32_t pageHeight = kPageAreaH;
    int32_t frameA = 0, frameB = 0;
    uint32_t animationTime = 0;
    uint32_t pageBuilt = 0;
    uint32_t listBuilt = 0;
    int32_t menuKeys[kMenuSlots] = {};
    int32_t hoveredTab = -1;
    Rect hoveredTabRect;
    int32_t hoveredSlot = -1;
    Rect hoveredSlotRect;
    int32_t hoveredHeadline = -1;
    int32_t savedCursorDepth = 0;
    int32_t cursorState = 0;
    int32_t milestonePresent = 0;
    int32_t featureHeight = 0;
    int32_t scheduleHeight = 0;

    NewspaperViewer() = default;
    ~NewspaperViewer() override;

    // Initialises, takes the work block, creates and shows the window and the front page. The
    // window is not created when the work block cannot be had.
    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    int OnWheel(Event& e) override;

    void OpenPage(int32_t newSection, int32_t newPage, int32_t slot, int32_t scroll, int findSlot);
    int32_t DrawPageContent(int32_t type);
    // Stored as given; the scroll bar made or taken away by the page height.
    void SetScrollOffset(int32_t value);
    void MarkPageBuilt(int bit) { pageBuilt |= 1u << bit; }
    bool IsPageBuilt(int bit) const { return (pageBuilt >> bit) & 1u; }
    void MarkListBuilt(int bit) { listBuilt |= 1u << bit; }
    bool IsListBuilt(int bit) const { return (listBuilt >> bit) & 1u; }
    // The text is copied (at most 54 bytes, never half a character), not used as a format.
    void SetHeadline(int32_t slot, uint32_t target, const char* text, int32_t scroll);
    int IsHeadlineSet(int32_t slot) const;
    void SetHeadlineScroll(int32_t slot, int32_t value);
    NewspaperCache* GetCache() const { return cache; }
    // The canvas page drawers draw on.
    Canvas* PageCanvas() const { return page; }

    // ---- Front and guide pages -------------------------------------------------------------
    int32_t DrawFrontPage();
    int32_t DrawGuidePage();
    void BuildFrontPageNews();
    void BuildFeaturedHorse();
    void WriteListHeadline();
    void WriteColumnHeadline();
    // Draws one headline line of the front page (k-th present slot) in its colour.
    void DrawHeadlineLine(int32_t slot, int32_t k, bool hovered);

    // ---- Weekly feature --------------------------------------------------------------------
    void GatherWeeklyFeature();
    void RequestScheduleFeature(uint32_t n);
    // Page 2's feature block: the page of the current week with its top at y; its height (0
    // past the year's last week). The vote and sale pages add their table to the planned page.
    int32_t DrawWeeklyFeature(int32_t y);
    int32_t DrawValentineVotePage(int32_t y);
    int32_t DrawFanVotePage(int32_t y);
    int32_t DrawYearlingCataloguePage(int32_t y);
    int32_t DrawYearlingTopPricePage(int32_t y);
    int32_t DrawBroodmareSalePage(int32_t y);
    int32_t DrawTrainingSalePage(int32_t y);
    int32_t DrawTrainingSaleTopPricePage(int32_t y);
    // The current week's page as planned from the record.
    int32_t DrawCurrentFeaturePage(int32_t y);

    // ---- Rankings --------------------------------------------------------------------------
    void BuildOverallClassEarningsList();
    void BuildAge4ColtClassEarningsList();
    void BuildAge4FillyClassEarningsList();
    void BuildAge3ClassEarningsList();
    void BuildOverallYearEarningsTop10();
    void BuildAge4ColtYearEarningsTop10();
    void BuildAge4FillyYearEarningsTop10();
    void BuildDirtYearEarningsTop10();
    void BuildSireRanking();
    void BuildOwnerRanking();
    void BuildBreederRanking();
    void BuildJockeyRanking();
    void BuildTrainerRanking();
    void FindMilestoneWin();

    // ---- Calendar, horse-list, ranking and ability pages: each returns the page height ------
    int32_t DrawFeaturePage();                 // page 2
    int32_t DrawRaceCalendarPage();            // page 4, computed again at every drawing
    int32_t DrawRaceResultsPage();             // page 5
    int32_t DrawHorseListPage(int32_t type);   // pages 6 to 9
    // The table of n horses at y; 0 and nothing drawn for none.
    int32_t DrawHorseListTable(int32_t y, uint32_t count, const uint16_t* ids);
    int32_t DrawTopTenPage();                  // page 10
    int32_t DrawOwnerRankingPage();            // page 11
    int32_t DrawBreederRankingPage();          // page 12
    int32_t DrawSireJockeyTrainerPage();       // page 13
    int32_t DrawSireLineSharePage(int32_t type);  // pages 14 and 15
    int32_t DrawRecordsPage();                 // page 16
    int32_t DrawAbilityRankingPage();          // page 22
    int32_t DrawBlankPage();                   // page 23

    // ---- Sire-line shares ------------------------------------------------------------------
    void BuildSireLineShares(uint32_t region);  // 0 domestic, 1 America, 2 Europe
    void BuildAllRegionSireLineShares();
    void BuildNickRootFlags();
    uint32_t IsRootWithoutNick(uint32_t line) const;
    void RankRootSireLines(uint32_t region);
    void CombineSireLineRegions();

private:
    void DrawTabBar();
    void DrawTab(int32_t tab, int32_t look);
    void LoadSectionMenu();
    void DrawMenu(int32_t highlighted);
    void DrawMenuSlot(int32_t slot, bool highlighted);
    void DrawAnimations();
    void CopyPageArea();
    void ScrollTo(int32_t value);
    void PopCursors();
    void PushPressedCursor();
    int32_t TabAt(const Point& p) const;
    int32_t SlotAt(const Point& p) const;
    int32_t HeadlineAt(const Point& p) const;
    void UpdateHover(const Point& p);
    void SetHoverCursor(bool on, bool again);
    uint8_t* cacheMemory_ = nullptr;
};

// The viewer while it is open (null otherwise): the tests watch it.
extern NewspaperViewer* g_OpenNewspaper;
