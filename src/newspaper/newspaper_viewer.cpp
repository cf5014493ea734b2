// The newspaper viewer: tabs, page menu, page area and scroll bar, hover and cursors, and the
// work block of one opening.
#include "newspaper/newspaper_viewer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "database/calendar.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/image_cache.h"
#include "newspaper/newspaper.h"
#include "newspaper/results_abroad_page.h"
#include "newspaper/race_coverage.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

// Runs the weekly newspaper as a modal 800 by 600 window. Clicks are turned by the mapping
// functions into a section and a page type, and OpenPage then reloads the menu and draws the new
// page. A page is drawn whole on a 3000-pixel-high canvas window, and CopyPageArea copies the
// 492-pixel band at scrollOffset into the viewer, so scrolling needs no new drawing. Section,
// pageType, menuKeys and slotDisabled are shared by drawing, hit tests and hover, so
// LoadSectionMenu must run before DrawMenu, and DrawPageContent before SetScrollOffset.
NewspaperViewer* g_OpenNewspaper = nullptr;

namespace {

constexpr uint16_t kViewerStyle = kStyleNotRaisedByClick | kStyleTicksStopBelow;
constexpr uint16_t kPageStyle = kStyleNotRaisedByClick;
constexpr int32_t kWhite = 0x7FFF;
constexpr int32_t kTabY = 80, kTabH = 18, kFirstTabX = 42, kTabGap = 4, kStepAfterTab7 = 84;
constexpr int32_t kTabWidths[kNewspaperTabs] = {72, 70, 60, 40, 42, 74, 50, 68, 36};
constexpr int32_t kMenuTop = 156, kMenuStep = 32, kMenuRight = 104, kMenuSlotH = 20, kKeyZeroGap = 12;
constexpr int32_t kMasthead = 331, kSidePanel = 320, kSidePanelX = 624;
constexpr int32_t kMenuHeaders[kNewspaperTabs] = {321, 322, 323, 324, 325, 326, 328, 330, 330};
constexpr int32_t kSection5Header2 = 327;
constexpr int32_t kFrameAFirst = 242, kFrameBFirst = 238;
constexpr uint32_t kAnimationMs = 900;
constexpr int32_t kLineStep = 16, kWheelStep = 32;
constexpr int32_t kHeadlineColour = 6521, kHeadlineHoverColour = 0x6800;
constexpr int32_t kHandCursor = 1, kPressedCursor = 2;
constexpr int32_t kAbilityTabEventGroup = 8, kAbilityTabEvent = 3;

// Week indexes of the horse lists' menu keys.
constexpr uint32_t kColtListEnds = 43, kFillyListEnds = 42, kAge3ListStarts = 24;

// Indexed by menu key 0 to 20: normal image, highlighted image, width. The empty key 21 has no
// row, so reads go through GetMenuKeyLook, which checks the range.
const MenuKeyLook kMenuKeyLooks[21] = {
    {1106, 1107, 56}, {1111, 1112, 68}, {1114, 1115, 56}, {1116, 1117, 68}, {1118, 1119, 44}, {1121, 1122, 56},
    {1123, 1124, 56}, {1125, 1126, 44}, {1127, 1128, 44}, {1130, 1131, 44}, {1132, 1133, 44}, {1134, 1135, 44},
    {1136, 1137, 44}, {1138, 1139, 44}, {1143, 1144, 76}, {1145, 1146, 44}, {1147, 1148, 68}, {1149, 1150, 68},
    {1151, 1152, 44}, {1153, 1154, 68}, {1109, 1110, 56}};

int32_t SectionMarker(int32_t section)
{
    switch (section) {
    case 3: return 1113;
    case 4: return 1120;
    case 5: return 1129;
    default: return 1108;
    }
}

// Sections 0 to 6 use images 289 to 295, and anything above shares 297; section 4, for example,
// gives 293.
int32_t BorderStrip(int32_t section) { return section <= 6 ? 289 + section : 297; }

// Key 0, keys 18 and 19 and the empty key cannot be shown as the current slot; DrawMenu then draws
// the menu without a highlight or marker.
bool HasHighlight(int32_t key) { return key != 0 && key != 18 && key != 19 && key != kNoMenuKey; }

}  // namespace

// ---- Mapping functions --------------------------------------------------------------------------

int32_t TabToPageType(int32_t tab)
{
    // Each of tabs 1 to 7 opens the first page of its section, for example tab 5 page 10. Tab 8
    // also falls to 0 here, but OnNotify closes the paper for it before asking.
    switch (tab) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 6;
    case 5: return 10;
    case 6: return 16;
    case 7: return 22;
    default: return 0;
    }
}

int32_t PageTypeToSection(int32_t page)
{
    if (page == 1) return 1;
    if (page == 2) return 2;
    if (page >= 3 && page <= 5) return 3;
    if (page >= 6 && page <= 9) return 4;
    if (page >= 10 && page <= 15) return 5;
    if (page == 16) return 6;
    if (page == 22) return 7;
    // A page outside the listed ranges counts as section 0, so a headline aimed at one opens it
    // under the front page's tab.
    return 0;
}

int32_t MenuKeyToPageType(int32_t key)
{
    // Keys 1 to 11 lie two below their pages: key 5 opens page 7.
    if (key >= 1 && key <= 11) return key + 2;
    switch (key) {
    case 12: return 14;
    case 13: return 15;
    case 14: return 18;
    case 15: return 19;
    case 16: return 20;
    case 17: return 21;
    case 18:
    case 19: return 17;
    case 0: return 24;
    default: return 0;
    }
}

int32_t PageTypeToMenuKey(int32_t page)
{
    // Undoes the key mapping for the pages with a menu: page 12 gives key 10. Pages 0, 1, 2, 16
    // and 22 have no key.
    if (page >= 3 && page <= 14) return page - 2;
    switch (page) {
    case 15:
    case 17: return 13;
    case 19: return 15;
    case 20: return 16;
    case 21: return 17;
    default: return kNoMenuKey;
    }
}

int32_t FindMenuSlot(const int32_t keys[kMenuSlots], int32_t page)
{
    const int32_t key = PageTypeToMenuKey(page);
    // The two failures differ: -1 means that no slot is to be highlighted, while a key absent from
    // this menu falls back to slot 0.
    if (key == kNoMenuKey) return -1;
    for (int32_t i = 0; i < kMenuSlots; ++i)
        if (keys[i] == key) return i;
    return 0;
}

void GetSectionMenuKeys(int32_t section, int32_t keys[kMenuSlots])
{
    // Rows are sections 3, 4 and 5. The empty slot 4 in the last row puts keys 12 and 13 at slots
    // 5 and 6, from y 316 on, below the second header that DrawMenu places at 282.
    static const int32_t kMenus[3][kMenuSlots] = {
        {1, 2, 3, 21, 21, 21, 21, 21}, {4, 5, 6, 7, 21, 21, 21, 21}, {8, 9, 10, 11, 21, 12, 13, 21}};
    for (int32_t i = 0; i < kMenuSlots; ++i) keys[i] = section >= 3 && section <= 5 ? kMenus[section - 3][i] : kNoMenuKey;
}

MenuKeyLook GetMenuKeyLook(int32_t key)
{
    if (key >= 1 && key <= 20) return kMenuKeyLooks[key];
    if (key == 0) return kMenuKeyLooks[0];
    // An unknown or empty key gets width 0, so its slot rectangle is empty too.
    return {0, 0, 0};
}

Rect GetTabRect(int32_t tab)
{
    if (tab < 0 || tab >= kNewspaperTabs) return Rect();
    int32_t x = kFirstTabX;
    // Tabs follow each other with a gap of 4, except after tab 7, whose step of 84 replaces its
    // width of 68 and the gap. Tab 2 starts at 42 + 76 + 74 = 192, tab 7 at 478 and tab 8 at 562.
    for (int32_t u = 0; u < tab; ++u) x += u == 7 ? kStepAfterTab7 : kTabWidths[u] + kTabGap;
    return Rect(x, kTabY, kTabWidths[tab], kTabH);
}

Rect GetMenuSlotRect(const int32_t keys[kMenuSlots], int32_t slot)
{
    if (slot < 0 || slot >= kMenuSlots) return Rect();
    int32_t gaps = 0;
    // The slot's own key counts as well, so a key-0 slot is itself moved down along with those
    // after it.
    for (int32_t i = 0; i <= slot; ++i) gaps += keys[i] == 0 ? kKeyZeroGap : 0;
    const int32_t width = GetMenuKeyLook(keys[slot]).width;
    // Slots are aligned on their right edge at 104. In section 3, slot 2 holds key 3 of width 68,
    // which gives x 36 and y 156 + 64 = 220.
    return Rect(kMenuRight - width, kMenuTop + kMenuStep * slot + gaps, width, kMenuSlotH);
}

Rect GetHeadlineRect(int32_t k, int32_t widthBytes, int32_t scroll)
{
    // k counts only the headlines present, not the slots, so the lines close up without holes.
    // With k 2, 10 bytes and no scroll the rectangle is at 152, 184 and measures 80 by 17.
    return Rect(kPageAreaX + 16, kPageAreaY + 36 + 20 * k - scroll, 8 * widthBytes, 17);
}

int IsFeatureMenuKeyOffered(int32_t slot)
{
    if (slot < 0 || slot >= kMenuSlots) return 0;
    int32_t keys[kMenuSlots];
    // Section 4's keys are fetched here whatever section is open, so the answer depends on the
    // slot and the week alone.
    GetSectionMenuKeys(4, keys);
    const uint32_t w = GetCurrentWeekIndex();
    switch (keys[slot]) {
    // Key 5 is offered in weeks 0 to 42, key 6 in weeks 0 to 41 and key 7 from week 24 on. In week
    // 10 only key 7 is refused.
    case 5: return w < kColtListEnds;
    case 6: return w < kFillyListEnds;
    case 7: return w >= kAge3ListStarts;
    default: return 1;
    }
}

// ---- The page window ----------------------------------------------------------------------------

void NewspaperPage::Draw() { FillRect(0, 0, w, h, 0, 0, kWhite); }

// ---- The viewer ---------------------------------------------------------------------------------

void RunNewspaper()
{
    NewspaperViewer viewer;
    viewer.Show();
    // Show leaves the window uncreated when the work block cannot be had, and the modal loop must
    // not start without a window.
    if (!viewer.IsCreated()) return;
    ModalLoop::Run(g_MainWindowHandle);
    viewer.Close();
}

NewspaperViewer::~NewspaperViewer() { Close(); }

void NewspaperViewer::Show()
{
    if (IsCreated()) return;
    // Without its work block the paper does not open.
    const uint32_t bytes = uint32_t(sizeof(NewspaperCache) + alignof(NewspaperCache));
    // The extra alignof bytes leave room to move the start up to an aligned address. cacheMemory_
    // keeps the address as allocated, because that is the one to give back to the pool.
    cacheMemory_ = static_cast<uint8_t*>(g_WorkPool.Alloc(bytes));
    if (!cacheMemory_) return;
    std::memset(cacheMemory_, 0, bytes);
    // The outer remainder turns a full step into none: with an alignment of 8, an address 3 past a
    // boundary moves by 5, and one on a boundary by 0 instead of 8.
    uint8_t* aligned = cacheMemory_ + (alignof(NewspaperCache) - reinterpret_cast<uintptr_t>(cacheMemory_) % alignof(NewspaperCache)) %
                                          alignof(NewspaperCache);
    // Close returns the memory without calling a destructor, so the regions of the block must be
    // plain data.
    cache = new (aligned) NewspaperCache{};
    feature = &cache->feature;

    section = 0;
    pageType = 0;
    scrollOffset = 0;
    pageHeight = kPageAreaH;
    animationTime = plat::GetTickCount();
    frameA = frameB = 0;
    tabCount = kNewspaperTabs;
    // The built marks describe the contents of the work block. They must be cleared with it, or
    // pages would take the zeroed regions for computed ones.
    listBuilt = 0;
    pageBuilt = 0;
    // The depth on opening is the floor for PopCursors, so cursors pushed by others before the
    // paper opened stay in place.
    savedCursorDepth = g_Cursor.Depth();
    cursorState = 0;
    milestonePresent = featureHeight = scheduleHeight = 0;
    hoveredTab = hoveredSlot = hoveredHeadline = -1;
    hoveredTabRect = hoveredSlotRect = Rect();
    const bool firstWeek = IsFirstWeekOfYear() != 0;
    // In the first week only the front page, tab 1 and the closing tab 8 can be used.
    for (int32_t t = 0; t < kNewspaperTabs; ++t) tabDisabled[t] = firstWeek && t >= 2 && t <= 7;
    if (!firstWeek && !g_EventManager.IsEventDone(kAbilityTabEventGroup, kAbilityTabEvent)) tabDisabled[7] = 1;
    // Tabs 0 to 6 have three images in a row from 1076, so tab 2 uses 1082 to 1084. The index is
    // the look: 0 normal, 1 hovered, 2 current.
    for (int32_t t = 0; t < kNewspaperTabs; ++t)
        for (int32_t k = 0; k < 3; ++k) tabImages[t][k] = t <= 6 ? 1076 + 3 * t + k : t == 7 ? 1100 + k : 1103 + k;
    GetSectionMenuKeys(0, menuKeys);

    ScreenUpdate update;
    page = new NewspaperPage;
    // At x 800 the page window lies just beyond the viewer's right edge; its picture reaches the
    // viewer only through CopyPageArea.
    page->Create(g_MainWindowHandle, kNewspaperPageId, kPageStyle, 800, 0, kPageAreaW, kPageWindowHeight, 0xFFFF);
    Create(g_MainWindowHandle, kNewspaperViewerId, kViewerStyle, 0, 0, 800, 600, 0xFFFF);
    Window::Show();
    Draw();
    // The height must be known before SetScrollOffset, which decides by it whether a scroll bar is
    // needed.
    pageHeight = DrawPageContent(0);
    SetScrollOffset(0);
    DrawAnimations();
    CopyPageArea();
    g_OpenNewspaper = this;
}

void NewspaperViewer::Close()
{
    // The work block marks the paper as open, so a second call, such as the destructor's after
    // RunNewspaper has closed it, ends here.
    if (!cacheMemory_) return;
    {
        ScreenUpdate update;
        if (page) {
            g_Screen.ReleaseWindowDib(page->dib);
            delete page;
            page = nullptr;
        }
        if (scrollBar) {
            // The bar leaves the child list before it is deleted, so the viewer keeps no pointer
            // to a freed child.
            RemoveChild(scrollBar);
            delete scrollBar;
            scrollBar = nullptr;
        }
        PopCursors();
        g_WorkPool.Free(cacheMemory_);
        cacheMemory_ = nullptr;
        // Both pointers lead into the block just freed. OnNotify, OnTick and the headline methods
        // test cache and do nothing once it is null.
        cache = nullptr;
        feature = nullptr;
        Window::Close();
    }
    if (g_OpenNewspaper == this) g_OpenNewspaper = nullptr;
}

void NewspaperViewer::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, 800, 600, 0, 0, kWhite);
    FillRect(0, kPageAreaY, kPageAreaX, 600 - kPageAreaY, 0, 0, kWhite);
    // Fills the keys, images and disabled marks that DrawMenu reads next.
    LoadSectionMenu();
    DrawMenu(-1);
    g_ImageCache.DrawImage(kSidePanel, kSidePanelX, 0, 0, this, 0);
    DrawTabBar();
    AddDirty(Rect(0, 0, 800, 600));
}

void NewspaperViewer::DrawTab(int32_t tab, int32_t look)
{
    const Rect r = GetTabRect(tab);
    // The masthead under the tab comes back before the tab's own picture.
    const Rect saved = clip;
    // The masthead image is drawn from its origin, and the clip lets only the tab's own part
    // through. Without restoring the clip afterwards, later drawing would stay confined to this
    // tab.
    clip = r;
    g_ImageCache.DrawImage(kMasthead, 0, 0, 0, this, 0);
    clip = saved;
    // A disabled tab ignores the requested look and shows its normal image in a different drawing
    // mode.
    if (tabDisabled[tab]) g_ImageCache.DrawImage(tabImages[tab][0], r.x, r.y, 5, this, 0);
    else g_ImageCache.DrawImage(tabImages[tab][look], r.x, r.y, 4, this, 0);
    AddDirty(r);
}

void NewspaperViewer::DrawTabBar()
{
    g_ImageCache.DrawImage(kMasthead, 0, 0, 0, this, 0);
    for (int32_t t = 0; t < tabCount; ++t) DrawTab(t, t == section ? 2 : 0);
    AddDirty(Rect(0, 0, kSidePanelX, kPageAreaY));
}

void NewspaperViewer::LoadSectionMenu()
{
    GetSectionMenuKeys(section, menuKeys);
    for (int32_t i = 0; i < kMenuSlots; ++i) {
        const MenuKeyLook look = GetMenuKeyLook(menuKeys[i]);
        menuImages[i][0] = look.normal;
        menuImages[i][1] = look.highlighted;
        // Empty slots are marked disabled first, so the availability checks below run only for
        // slots that hold a key.
        slotDisabled[i] = menuKeys[i] == kNoMenuKey;
        if (section == 3 && !slotDisabled[i]) slotDisabled[i] = !IsNewspaperPageAvailable(*this, i);
        if (section == 4 && !slotDisabled[i]) slotDisabled[i] = !IsFeatureMenuKeyOffered(i);
    }
}

void NewspaperViewer::DrawMenuSlot(int32_t slot, bool highlighted)
{
    if (menuKeys[slot] == kNoMenuKey) return;
    const Rect r = GetMenuSlotRect(menuKeys, slot);
    FillRect(r.x, r.y, r.w, r.h, 0, 0, kWhite);
    if (slotDisabled[slot]) g_ImageCache.DrawImage(menuImages[slot][0], r.x, r.y, 5, this, 0);
    else g_ImageCache.DrawImage(menuImages[slot][highlighted ? 1 : 0], r.x, r.y, 4, this, 0);
    AddDirty(r);
}

void NewspaperViewer::DrawMenu(int32_t highlighted)
{
    // Clearing the whole column also removes the marker beside the slot highlighted before.
    FillRect(0, kPageAreaY, kPageAreaX, 600 - kPageAreaY, 0, 0, kWhite);
    const int32_t s = std::clamp(section, 0, kNewspaperTabs - 1);
    g_ImageCache.DrawImage(kMenuHeaders[s], 8, 116, 4, this, 0);
    if (s == 5) g_ImageCache.DrawImage(kSection5Header2, 8, 282, 4, this, 0);
    // The upper bound is tested before menuKeys is indexed, and -1, which FindMenuSlot returns for
    // a page without a key, passes through as no highlight.
    if (highlighted >= kMenuSlots || (highlighted >= 0 && !HasHighlight(menuKeys[highlighted]))) highlighted = -1;
    for (int32_t i = 0; i < kMenuSlots; ++i) DrawMenuSlot(i, i == highlighted);
    // The marker stands right of the menu, level with its slot, and is left out for a disabled
    // one.
    if (highlighted >= 0 && !slotDisabled[highlighted])
        g_ImageCache.DrawImage(SectionMarker(s), kMenuRight, GetMenuSlotRect(menuKeys, highlighted).y, 4, this, 0);
    AddDirty(Rect(0, kPageAreaY, kPageAreaX, 600 - kPageAreaY));
}

void NewspaperViewer::DrawAnimations()
{
    g_ImageCache.DrawImage(kFrameAFirst + frameA, 492, 8, 0, this, 0);
    g_ImageCache.DrawImage(kFrameBFirst + frameB, 12, 476, 0, this, 0);
    AddDirty(Rect(0, 0, 800, 600));
}

void NewspaperViewer::CopyPageArea()
{
    if (!page) return;
    BlitCanvasRect(page, Rect(0, scrollOffset, kPageAreaW, kPageAreaH), this,
                   Rect(kPageAreaX, kPageAreaY, kPageAreaW, kPageAreaH), 0);
    AddDirty(Rect(kPageAreaX, kPageAreaY, kPageAreaW, kPageAreaH));
}

void NewspaperViewer::SetScrollOffset(int32_t value)
{
    // Not clamped: the writers of headline scroll values keep them inside their pages.
    scrollOffset = value;
    // A page that fits needs no bar. The side panel is drawn again because the bar covered the
    // strip from x 624.
    if (pageHeight <= kPageAreaH) {
        if (scrollBar) {
            RemoveChild(scrollBar);
            delete scrollBar;
            scrollBar = nullptr;
        }
        g_ImageCache.DrawImage(kSidePanel, kSidePanelX, 0, 0, this, 0);
        AddDirty(Rect(kSidePanelX, 0, 800 - kSidePanelX, 600));
        return;
    }
    // Going from one tall page to another keeps the same bar and only gives it new values.
    if (!scrollBar) {
        scrollBar = new VScrollBar;
        scrollBar->SetKind(0);
        AddChild(scrollBar);
    }
    scrollBar->minimum = 0;
    scrollBar->maximum = pageHeight;
    scrollBar->pageSize = kPageAreaH;
    scrollBar->position = scrollOffset;
    scrollBar->Place(Rect(kSidePanelX, kPageAreaY, 16, kPageAreaH));
    scrollBar->Redraw();
}

int32_t NewspaperViewer::DrawPageContent(int32_t type)
{
    ScreenUpdate update;
    page->Draw();
    const int32_t strip = BorderStrip(std::clamp(section, 0, kNewspaperTabs - 1));
    // The border runs down the full canvas because the page's height is known only after its
    // content has been drawn.
    for (int32_t y = 0; y < kPageWindowHeight; y += 8) g_ImageCache.DrawImage(strip, 0, y, 4, page, 0);
    g_ImageCache.DrawImage(strip, 0, kPageWindowHeight - 8, 4, page, 0);
    int32_t height = kPageAreaH;
    switch (type) {
    case 0: height = DrawFrontPage(); break;
    case 1: height = DrawGuidePage(); break;
    case 2: height = DrawFeaturePage(); break;
    case 3: height = DrawRaceCoverage(*this, 4); break;
    case 4: height = DrawRaceCalendarPage(); break;
    case 5: height = DrawRaceResultsPage(); break;
    case 6:
    case 7:
    case 8:
    case 9: height = DrawHorseListPage(type); break;
    case 10: height = DrawTopTenPage(); break;
    case 11: height = DrawOwnerRankingPage(); break;
    case 12: height = DrawBreederRankingPage(); break;
    case 13: height = DrawSireJockeyTrainerPage(); break;
    case 14:
    case 15: height = DrawSireLineSharePage(type); break;
    case 16: height = DrawRecordsPage(); break;
    case 22: height = DrawAbilityRankingPage(); break;
    case 23: height = DrawBlankPage(); break;
    default: break;
    }
    // Never less than the visible area, so a short page yields exactly 492 and SetScrollOffset
    // removes the bar.
    return std::max(height, kPageAreaH);
}

void NewspaperViewer::OpenPage(int32_t newSection, int32_t newPage, int32_t slot, int32_t scroll, int findSlot)
{
    ScreenUpdate outer;
    ScreenUpdate inner;
    // The redrawn tabs and menu carry no hover look, so the old hover is forgotten and the next
    // tick finds it afresh.
    hoveredTab = hoveredSlot = hoveredHeadline = -1;
    hoveredTabRect = hoveredSlotRect = Rect();
    if (newSection != section) {
        section = newSection;
        FillRect(0, kPageAreaY, kPageAreaX, 600 - kPageAreaY, 0, 0, kWhite);
        DrawTabBar();
        // Must come before FindMenuSlot below, which searches the new section's keys.
        LoadSectionMenu();
        DrawMenu(-1);
    }
    // Choosing the page already open changes neither its drawing nor its scroll offset.
    if (newPage != pageType) {
        pageType = newPage;
        page->position.Set(800, 0);
        scrollOffset = 0;
        // A headline knows its page but not the menu slot. Page 12, for instance, has key 10,
        // which is slot 2 of section 5.
        if (findSlot) slot = FindMenuSlot(menuKeys, newPage);
        DrawMenu(slot);
        pageHeight = DrawPageContent(newPage);
        SetScrollOffset(scroll);
        DrawAnimations();
    }
    // Takes away the pressed cursor that OnNotify pushed, along with a hover cursor beneath it.
    PopCursors();
    CopyPageArea();
}

void NewspaperViewer::PopCursors()
{
    while (g_Cursor.Depth() > savedCursorDepth) g_Cursor.PopCursor();
    cursorState = 0;
}

void NewspaperViewer::PushPressedCursor()
{
    g_Cursor.PushCursor(kPressedCursor);
    cursorState = 2;
}

void NewspaperViewer::ScrollTo(int32_t value)
{
    if (value == scrollOffset) return;
    ScreenUpdate update;
    scrollOffset = value;
    if (scrollBar) {
        // Needed also when the bar itself reported the move, because value may have been clamped.
        scrollBar->position = scrollOffset;
        scrollBar->Redraw();
    }
    page->position.Set(800, 0);
    CopyPageArea();
}

int32_t NewspaperViewer::TabAt(const Point& p) const
{
    for (int32_t t = 0; t < tabCount; ++t)
        if (!tabDisabled[t] && PointInRect(p, GetTabRect(t))) return t;
    return -1;
}

int32_t NewspaperViewer::SlotAt(const Point& p) const
{
    for (int32_t i = 0; i < kMenuSlots; ++i)
        if (menuKeys[i] != kNoMenuKey && !slotDisabled[i] && PointInRect(p, GetMenuSlotRect(menuKeys, i))) return i;
    return -1;
}

int32_t NewspaperViewer::HeadlineAt(const Point& p) const
{
    // Headlines exist on the front page only. The test against the page area keeps lines scrolled
    // out of view from being hit under the masthead.
    if (pageType != 0 || !cache || !PointInRect(p, Rect(kPageAreaX, kPageAreaY, kPageAreaW, kPageAreaH))) return -1;
    int32_t k = 0;
    for (int32_t slot = 0; slot < kHeadlineSlots; ++slot) {
        if (!cache->headlinePresent[slot]) continue;
        if (PointInRect(p, GetHeadlineRect(k, int32_t(cache->headlineWidths[slot]), scrollOffset))) return slot;
        ++k;
    }
    return -1;
}

void NewspaperViewer::OnNotify(Event& e)
{
    if (!cache) return;
    const Point at(e.x, e.y);
    // The second button steps back: from any other page to the front page, and from there out of
    // the paper.
    if (e.type == EventButton2) {
        if (pageType != 0) {
            OpenPage(0, 0, 0, 0, 0);
            WaitButtonsReleased(osWindow);
        } else {
            g_ModalResult = 1;
        }
        return;
    }
    if (e.type != EventButton1) return;
    switch (e.result) {
    case kScrollUp: return ScrollTo(std::max(scrollOffset - kLineStep, 0));
    case kScrollDown:
        if (scrollOffset + kPageAreaH >= pageHeight) return;
        // Stops at the last full view. With a height of 1200 the limit is 708, so a step from 700
        // ends at 708, not 716.
        return ScrollTo(std::min(scrollOffset + kLineStep, pageHeight - kPageAreaH));
    case kScrollPageUp: return ScrollTo(std::max(scrollOffset - kPageAreaH, 0));
    case kScrollPageDown: return ScrollTo(std::max(0, std::min(scrollOffset + kPageAreaH, pageHeight - kPageAreaH)));
    case kScrollThumbV:
    case 0xE009:
        // The bar has already moved its own position; the viewer takes it over within the page's
        // limits.
        if (scrollBar) ScrollTo(std::clamp(scrollBar->position, 0, std::max(0, pageHeight - kPageAreaH)));
        return;
    default: break;
    }
    // From here on only clicks on the viewer itself count, told by the low 16 bits of the result.
    if (uint16_t(e.result) != id) return;
    if (const int32_t tab = TabAt(at); tab >= 0) {
        PushPressedCursor();
        WaitButtonsReleased(osWindow);
        if (tab == 8) {
            ScreenUpdate update;
            // Only makes the tab bar show tab 8 as current before the modal loop is told to end;
            // no page is opened for it.
            section = 8;
            DrawTabBar();
            PopCursors();
            g_ModalResult = 1;
            return;
        }
        OpenPage(tab, TabToPageType(tab), 0, 0, 0);
        return;
    }
    if (const int32_t slot = SlotAt(at); slot >= 0) {
        if (menuKeys[slot] < 1 || menuKeys[slot] > 20) return;
        PushPressedCursor();
        WaitButtonsReleased(osWindow);
        OpenPage(section, MenuKeyToPageType(menuKeys[slot]), slot, 0, 0);
        return;
    }
    if (const int32_t headline = HeadlineAt(at); headline >= 0) {
        PushPressedCursor();
        WaitButtonsReleased(osWindow);
        const int32_t target = int32_t(cache->headlinePages[headline]);
        // The last argument asks OpenPage to find the slot, and the stored scroll value lands the
        // reader at the headline's own place on the page.
        OpenPage(PageTypeToSection(target), target, 0, cache->headlineScrolls[headline], 1);
    }
}

int NewspaperViewer::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    // Without a bar the whole page is visible, so there is nothing to scroll.
    if (!taken || !scrollBar || !(style & kStyleShown)) return taken;
    if (e.wheelSteps < 0) {
        if (scrollOffset + kPageAreaH < pageHeight) ScrollTo(std::min(scrollOffset + kWheelStep, pageHeight - kPageAreaH));
    } else if (e.wheelSteps > 0) {
        ScrollTo(std::max(scrollOffset - kWheelStep, 0));
    }
    return taken;
}

void NewspaperViewer::SetHoverCursor(bool on, bool again)
{
    // With again set, the cursor is popped and pushed anew even if the hand is already shown.
    // Without it, moving from one tab to the next keeps the hand as it is.
    if ((!on || again) && cursorState != 0) PopCursors();
    if (on && cursorState != 1) {
        g_Cursor.PushCursor(kHandCursor);
        cursorState = 1;
    }
}

void NewspaperViewer::UpdateHover(const Point& p)
{
    const int32_t tab = TabAt(p), slot = SlotAt(p), headline = HeadlineAt(p);
    // Each call handles one kind of change, tabs first. When the pointer goes from a tab to a menu
    // slot, one call restores the tab and the next lights the slot.
    if (tab != hoveredTab) {
        SetHoverCursor(tab >= 0, false);
        // The current section's tab keeps its look 2 and is left alone both on entering and on
        // leaving.
        if (hoveredTab >= 0 && hoveredTab != section) DrawTab(hoveredTab, 0);
        if (tab >= 0 && tab != section) DrawTab(tab, 1);
        hoveredTab = tab;
        hoveredTabRect = tab >= 0 ? GetTabRect(tab) : Rect();
    } else if (slot != hoveredSlot) {
        SetHoverCursor(slot >= 0, false);
        const int32_t current = FindMenuSlot(menuKeys, pageType);
        if (hoveredSlot >= 0 && hoveredSlot != current) DrawMenuSlot(hoveredSlot, false);
        if (slot >= 0 && slot != current) DrawMenuSlot(slot, true);
        hoveredSlot = slot;
        hoveredSlotRect = slot >= 0 ? GetMenuSlotRect(menuKeys, slot) : Rect();
    } else if (headline != hoveredHeadline && pageType == 0) {
        SetHoverCursor(headline >= 0, true);
        int32_t k = 0;
        // Walks all slots to recover each line's k, but redraws just the line left and the line
        // entered.
        for (int32_t s = 0; s < kHeadlineSlots; ++s) {
            if (!cache->headlinePresent[s]) continue;
            if (s == hoveredHeadline) DrawHeadlineLine(s, k, false);
            if (s == headline) DrawHeadlineLine(s, k, true);
            ++k;
        }
        hoveredHeadline = headline;
    }
}

void NewspaperViewer::OnTick(Event& e)
{
    Window::OnTick(e);
    if (!cache || (style & kStyleNoTicks)) return;
    ScreenUpdate update;
    const uint32_t now = plat::GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000200 it gives 768, still short of a new frame.
    if (now - animationTime > kAnimationMs) {
        frameA = (frameA + 1) % 4;
        frameB = (frameB + 1) % 4;
        DrawAnimations();
        animationTime = now;
    }
    if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) {
        // The pointer only: reading the buttons here would take a quick click from the dispatch.
        Point mouse;
        dc->GetMousePoint(mouse);
        UpdateHover(mouse);
    }
    // Comes after UpdateHover, so that a change made on the page canvas in this tick also shows in
    // this tick.
    CopyPageArea();
}

void NewspaperViewer::SetHeadline(int32_t slot, uint32_t target, const char* text, int32_t scroll)
{
    if (!cache || slot < 0 || slot >= kHeadlineSlots) return;
    cache->headlinePages[slot] = target;
    cache->headlineScrolls[slot] = scroll;
    // Set even for a null or empty text, which then counts as a present headline with an empty
    // line. The width used by HeadlineAt is not set here.
    cache->headlinePresent[slot] = 1;
    // Copied as it stands (a "%" in a name is text), cut on a character boundary.
    char* out = cache->headlineTexts[slot];
    size_t n = 0;
    const size_t limit = kHeadlineTextSize - 1;
    while (text && text[n]) {
        const uint8_t b = uint8_t(text[n]);
        // These are the lead-byte ranges of Shift-JIS, whose characters take two bytes.
        const size_t width = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        // After 53 single bytes a two-byte character would need 55, so the text ends at 53. A lead
        // byte with nothing after it is dropped as well.
        if (n + width > limit || (width == 2 && !text[n + 1])) break;
        n += width;
    }
    // A null text leaves n at 0, so it is never passed to memcpy.
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}

int NewspaperViewer::IsHeadlineSet(int32_t slot) const
{
    return cache && slot >= 0 && slot < kHeadlineSlots && cache->headlinePresent[slot] ? 1 : 0;
}

void NewspaperViewer::SetHeadlineScroll(int32_t slot, int32_t value)
{
    // Changes the scroll alone and does not make the slot present. Call it after SetHeadline,
    // which overwrites the value.
    if (cache && slot >= 0 && slot < kHeadlineSlots) cache->headlineScrolls[slot] = value;
}
