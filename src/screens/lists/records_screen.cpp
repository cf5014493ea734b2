/*
 * Shows record times and holders in a turf and a dirt panel, with tabs that switch both to another
 * group. RunRecordsScreen builds the screen, runs the modal loop until a handler sets
 * g_ModalCancel, then closes it. A click goes from OnNotify through RecordTabAt to SelectTab,
 * which hands the page to both panels. Each panel draws a page from the records the first time,
 * keeps the pixels if it has memory for them, and copies them back on later visits.
 */
#include "screens/lists/records_screen.h"

#include <cstdio>
#include <new>

#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/screen_surface.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

namespace {

// Serves both as the window's key colour and as the fill behind everything in Draw.
constexpr uint16_t kRecordsBackdrop = 0x0842;
constexpr uint16_t kRecordsScreenId = 240;
constexpr uint16_t kTurfPanelId = 241, kDirtPanelId = 242;
constexpr int32_t kRecordsCloseCommand = 163;
constexpr int32_t kRecordsTabSound = 34;
constexpr int32_t kRecordPanelW = 224, kTurfPanelH = 383, kDirtPanelH = 215;
constexpr int32_t kRecordTabW = 48, kRecordTabH = 24;
// Draw copies the whole panel, w by h, into an image, so these counts must follow the sizes given
// to Create.
constexpr size_t kTurfImagePixels = size_t(kRecordPanelW) * kTurfPanelH;
constexpr size_t kDirtImagePixels = size_t(kRecordPanelW) * kDirtPanelH;

}  // namespace

uint32_t RecordPanelIndex(int32_t group, bool dirt, int32_t row)
{
    return uint32_t(group) * kRecordSlots + (dirt ? kFirstDirtRecordSlot : 0) + uint32_t(row);
}

RecordRowLook RecordRowLookOf(uint32_t index)
{
    RecordRowLook look;
    const char* name = GetJapanRecordHolderName(index);
    // The time is in tenths of a second: 943 gives 943 / 600 = 1, 343 / 10 = 34 and 943 % 10 = 3,
    // printed as 1.34.3. An empty name or the value 0xFFFF means there is no record.
    const uint32_t t = GetJapanRecordTime(index);
    if (name[0] && t != 0xFFFF) {
        std::snprintf(look.time, sizeof look.time, "%u.%02u.%u", t / 600, t % 600 / 10, t % 10);
        // Only the pointer is kept, not a copy of the name; DrawRows prints it before it asks for
        // the next row.
        look.holder = name;
        look.colour = IsJapanRecordPlayers(index) ? kRecordPlayersColour : kRecordHolderColour;
    } else {
        std::snprintf(look.time, sizeof look.time, "-.--.-");
        look.holder = "－－－－－－－－－";
        look.colour = kRecordHolderColour;
    }
    return look;
}

// Five tabs stand in the upper row and six in the lower: tab 7 is at x = 428 + 48 * 2 = 524, y =
// 484. Hit testing and the marker both use this, so they stay in step.
Point RecordTabPlace(int32_t tab)
{
    if (tab < 5) return Point(428 + kRecordTabW * tab, 460);
    return Point(428 + kRecordTabW * (tab - 5), 484);
}

int32_t RecordTabAt(const Point& p)
{
    for (int32_t t = 0; t < kRecordTabs; ++t) {
        const Point at = RecordTabPlace(t);
        if (PointInRect(p, Rect(at.x, at.y, kRecordTabW, kRecordTabH))) return t;
    }
    return -1;
}

// ---- The panels ---------------------------------------------------------------------------------------

RecordTimePanel::RecordTimePanel(Window& screen, bool dirtPanel) : dirt(dirtPanel)
{
    rows = dirt ? kDirtRecordRows : kTurfRecordRows;
    if (dirt) {
        Create(screen.osWindow, kDirtPanelId, 0x4080, 494, 125, kRecordPanelW, kDirtPanelH, 0xFFFF);
        for (uint16_t*& image : images)
            image = static_cast<uint16_t*>(g_WorkPool.Alloc(uint32_t(kDirtImagePixels * sizeof(uint16_t))));
    } else {
        Create(screen.osWindow, kTurfPanelId, 0x4080, 148, 125, kRecordPanelW, kTurfPanelH, 0xFFFF);
        // All eleven turf pages share one block, cut into equal slices, while each dirt page has
        // its own block from the work pool. If this allocation fails every slice is null and the
        // pages are drawn afresh each time.
        turfImages_.reset(new (std::nothrow) uint16_t[kTurfImagePixels * kRecordTabs]);
        for (int32_t g = 0; g < kRecordTabs; ++g)
            images[g] = turfImages_ ? turfImages_.get() + kTurfImagePixels * size_t(g) : nullptr;
    }
}

RecordTimePanel::~RecordTimePanel() { Release(); }

// Runs twice when the screen closes, once directly and once from the destructor. Clearing the
// image pointers makes the second run free nothing. Only dirt images go back to the pool; the turf
// pointers lead into turfImages_ and must not be freed singly.
void RecordTimePanel::Release()
{
    if (dirt) {
        for (uint16_t*& image : images)
            if (image) g_WorkPool.Free(image);
    }
    for (uint16_t*& image : images) image = nullptr;
    turfImages_.reset();
    for (bool& r : rendered) r = false;
    Window::Close();
}

void RecordTimePanel::DrawRows()
{
    for (int32_t k = 0; k < rows; ++k) {
        const RecordRowLook look = RecordRowLookOf(RecordPanelIndex(page, dirt, k));
        const int32_t y = 3 + 24 * k;
        SetTextColour(4, kRecordHolderColour, 0);
        PrintText(8, y, look.time, 0xFFFF);
        SetTextColour(4, look.colour, 0);
        PrintTextFit(72, y, look.holder, 18);
    }
}

void RecordTimePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    const int32_t g = page >= 0 && page < kRecordTabs ? page : 0;
    // A kept page is not read from the records again, so a record that changes while the panel is
    // open does not show on it until Release clears the flags.
    if (images[g] && rendered[g]) {
        DrawImage16(0, 0, w, h, 0, images[g], 0);
        return;
    }
    DrawRows();
    // The page as drawn (cleared, then its rows) kept for the next time it is shown.
    if (images[g]) {
        // Must follow DrawRows, since it takes the pixels just painted; the flag is set only once
        // the image is filled.
        ReadPixels(0, 0, w, h, images[g]);
        rendered[g] = true;
    }
}

void RecordTimePanel::ShowPage(int32_t group)
{
    page = group;
    Draw();
}

// ---- The screen ------------------------------------------------------------------------------------------

void RecordsScreen::Build()
{
    page = 0;
    keyColour = kRecordsBackdrop;
    Create(g_MainWindowHandle, kRecordsScreenId, 0x8000, 0, 0, 800, 600, 0xFFFF);
    closeIcon = new CommandIconButton(3, kCloseIconX, 1);
    AddChild(closeIcon);
    ScreenUpdate update;
    // The panels are created inside this screen's osWindow, so Create has to come first.
    turf = new RecordTimePanel(*this, false);
    dirtPanel = new RecordTimePanel(*this, true);
    AddChild(turf);
    AddChild(dirtPanel);
    turf->page = dirtPanel->page = 0;
    open_ = true;
    OpenAnimated(*this, 0);
}

void RecordsScreen::Close()
{
    // CloseAnimated closes through this slot again: that call is the plain close.
    if (!open_) {
        Window::Close();
        return;
    }
    // Cleared before CloseAnimated, so that its call back into Close takes the plain branch above
    // instead of starting the teardown again.
    open_ = false;
    ScreenUpdate update;
    for (RecordTimePanel** panel : {&turf, &dirtPanel}) {
        if (!*panel) continue;
        (*panel)->Release();
        // Taken off the child list before the delete, so the screen is not left holding a pointer
        // to a freed panel.
        RemoveChild(*panel);
        delete *panel;
        *panel = nullptr;
    }
    CloseAnimated(*this, 0);
    if (closeIcon) {
        RemoveChild(closeIcon);
        g_Screen.ReleaseWindowDib(closeIcon->dib);
        delete closeIcon;
        closeIcon = nullptr;
    }
}

void RecordsScreen::DrawTabsAndTitles()
{
    // The strip goes first to cover the previous marker; the marker and the two titles then follow
    // page. The titles are consecutive images, 187..197 on the left and 198..208 on the right.
    g_ImageCache.DrawImage(1750, 412, 444, 0, this, 1);
    const Point tab = RecordTabPlace(page);
    g_ImageCache.DrawImage(741, tab.x, tab.y - 4, 4, this, 1);
    g_ImageCache.DrawImage(187 + page, 144, 64, 0, this, 1);
    g_ImageCache.DrawImage(198 + page, 464, 64, 0, this, 1);
}

void RecordsScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, 800, 600, 0, 0, kRecordsBackdrop);
    g_ImageCache.DrawImage(1748, 68, 48, 4, this, 1);
    g_ImageCache.DrawImage(1749, 412, 48, 4, this, 1);
    DrawTabsAndTitles();
    CaptureButtonBackgrounds(*this);
}

void RecordsScreen::SelectTab(int32_t tab)
{
    if (tab < 0 || tab >= kRecordTabs) return;
    if (IsSoundEffectsOn()) PlaySoundEffect(kRecordsTabSound, 0);
    // Has to be set before DrawTabsAndTitles, which reads it to place the marker and pick the
    // titles.
    page = tab;
    ScreenUpdate update;
    turf->ShowPage(page);
    dirtPanel->ShowPage(page);
    DrawTabsAndTitles();
}

void RecordsScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // Only the low 12 bits of the result are compared with the command. Any other click is tested
    // against the tabs by its position.
    if ((e.result & 0x0FFF) == kRecordsCloseCommand) {
        g_ModalCancel = 1;
        return;
    }
    const int32_t tab = RecordTabAt(Point(e.x, e.y));
    if (tab < 0) return;
    WaitButtonsReleased(osWindow);
    SelectTab(tab);
}

void RecordsScreen::OnTick(Event& e) { TickChildPanels(*this, e); }

int RecordsScreen::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

void RunRecordsScreen()
{
    RecordsScreen screen;
    screen.Build();
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}
