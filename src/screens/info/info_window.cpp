/*
 * Walks a window over a list of ids and supplies the panels, buttons and money text that such
 * windows show. RunBrowseLoop hands each id to the window through ShowEntity, then takes a result
 * from RunModal or from the caller's hook and turns it into a move, a mark or an end. Clicks and
 * keys reach it as values in g_ModalResult. The marks live in the shared g_ListMarks, written by
 * the loop and read by BrowsedPanelWindow for its choose button. SetBrowse must precede the
 * window's creation, which reads the overlay flag stored there.
 */
#include "screens/info/info_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "platform/platform.h"
#include "screens/info/panel_window.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

int InfoWindow::OnButton1(Event& e)
{
    Window::OnButton1(e);
    return 1;
}

int InfoWindow::OnButton2(Event&)
{
    g_ModalResult = kInfoClose;
    return 1;
}

int InfoWindow::OnKey(Event& e)
{
    if (e.result == plat::vk::Left) g_ModalResult = kInfoPrevious;
    if (e.result == plat::vk::Right) g_ModalResult = kInfoNext;
    return 1;
}

void InfoWindow::OnTick(Event& e) { TickChildPanels(*this, e); }

bool InfoWindow::TakeBrowseCommand(int32_t command)
{
    switch (command) {
        case kInfoCloseCommand: g_ModalResult = kInfoClose; return true;
        case kPreviousCommand: g_ModalResult = kInfoPrevious; return true;
        case kNextCommand: g_ModalResult = kInfoNext; return true;
        case kChooseCommand: g_ModalResult = kInfoChoose; return true;
        default: return false;
    }
}

// Each panel leaves the child list before it is freed, so the window never walks a deleted child.
// A null entry passes through both steps without effect. The caller's own pointers keep their old
// values and must not be used afterwards.
void InfoWindow::DeletePanels(std::initializer_list<Panel*> panels)
{
    for (Panel* p : panels) {
        Detach(p);
        delete p;
    }
}

void InfoPanel::SetId(uint16_t id)
{
    entity = id;
    Window::Redraw();
}

void InfoPanel::OnTick(Event& e)
{
    // The base tick runs first, so the state tested next is the one this tick has produced.
    Panel::OnTick(e);
    if (shimmer && state == kPanelShown) Draw();
}

void InfoPanel::CreateSliding(uint16_t id, int32_t w, int32_t h, Point shown, Point hiddenB, int32_t keepOnTop)
{
    // The longer axis sets the pace. The factor legend moves 0 across and 56 down, so its distance
    // is 56 and its step 14.
    const int32_t distance = std::max(std::abs(hiddenB.x - shown.x), std::abs(hiddenB.y - shown.y));
    const PanelMotion motion{shown, shown, hiddenB, 100, distance / 4, keepOnTop};
    Create(id, 0x8080, hiddenB.x, hiddenB.y, w, h, motion, 0xFFFF);
}

FactorLegendStrip::FactorLegendStrip()
{
    CreateSliding(kFactorLegendId, 440, 48, {24, 544}, {24, 600}, 1);
}

void FactorLegendStrip::Draw() { g_ImageCache.DrawImage(1671, 0, 0, 0, this, 1); }

void DrawForeignReading(Canvas* canvas, const char* reading, uint32_t budget)
{
    constexpr int32_t kTag = 1687, kSmallFont = 2, kWhite = 0x7FFF, kOutline = 0x0421;
    ScreenUpdate update;
    g_ImageCache.DrawImage(kTag, 4, 0, 4, canvas, 1);
    SelectFont(kSmallFont);
    if (budget == 0) DrawOutlinedText(canvas, 12, 4, reading, kWhite, kOutline);
    else DrawOutlinedTextFit(canvas, 12, 4, reading, budget, kWhite, kOutline);
    RestoreDefaultFont();
}

// The 万円 part starts at x + 32 in both forms, so amounts in a column line up. 123456 prints as 12
// 億 3456万円; 100005 keeps its zeros as 0005万円.
void DrawMoneyAmount(Canvas* canvas, int32_t x, int32_t y, uint32_t amount)
{
    char text[32];
    ScreenUpdate update;
    if (amount < 10000) {
        std::snprintf(text, sizeof text, "%4u万円", amount);
        DrawMoneyGlyphText(canvas, x + 32, y, text);
        return;
    }
    std::snprintf(text, sizeof text, "%2u", amount / 10000);
    DrawMoneyGlyphText(canvas, x, y, text);
    DrawMoneyGlyphText(canvas, x + 16, y, "億");
    std::snprintf(text, sizeof text, "%04u万円", amount % 10000);
    DrawMoneyGlyphText(canvas, x + 32, y, text);
}

// Both fields start empty, so a price of 0 leaves both blank. 20000 fills only the first with 2,
// 9999 only the second, and 12345 gives 1 and 2345.
void FormatPriceFields(uint32_t price, char* oku, char* man, uint32_t size)
{
    oku[0] = man[0] = '\0';
    if (price > 9999) std::snprintf(oku, size, "%2u", price / 10000);
    if (price % 10000 != 0) std::snprintf(man, size, "%4u", price % 10000);
}

void DrawPriceFields(Canvas* canvas, uint32_t price, int32_t okuX, int32_t manX, int32_t y)
{
    char oku[16], man[16];
    FormatPriceFields(price, oku, man, sizeof oku);
    if (*oku) {
        DrawMoneyGlyphText(canvas, okuX, y, oku);
        g_ImageCache.DrawImage(22, okuX + 22, y + 2, 4, canvas, 1);
    }
    if (*man) DrawMoneyGlyphText(canvas, manX, y, man);
}

namespace {

// Each list from the picture at rest through the press and back; the second picture is the hover.
const int32_t kPreviousFrames[] = {4444, 4445, 4446, 4447, 4448, 4449, 4450, 4451, 4452, 4453, 4454, 4444, -1};
const int32_t kNextFrames[] = {4466, 4467, 4468, 4469, 4470, 4471, 4472, 4473, 4474, 4475, 4476, 4466, -1};
// The rows are indexed by DealButtonLook, so their order must follow that enum.
const int32_t kDealFrames[3][13] = {
    {4301, 4302, 4303, 4304, 4305, 4306, 4307, 4308, 4309, 4310, 4311, 4301, -1},
    {4290, 4291, 4292, 4293, 4294, 4295, 4296, 4297, 4298, 4299, 4300, 4290, -1},
    {4312, 4313, 4314, 4315, 4316, 4317, 4318, 4319, 4320, 4321, 4322, 4312, -1},
};

AnimatedButton* NewFramedButton(int32_t command, Point at, int32_t size, const int32_t* frames)
{
    return new AnimatedButton(uint16_t(command), Rect(at.x, at.y, size, 64), Rect(0, 0, size, 64), 0xFFFF, 1, frames,
                              frames[1]);
}

}  // namespace

AnimatedButton* NewPagingButton(int32_t command, Point at)
{
    // Any command other than kPreviousCommand gets the next arrow.
    return NewFramedButton(command, at, 42, command == kPreviousCommand ? kPreviousFrames : kNextFrames);
}

AnimatedButton* NewDealButton(int32_t command, DealButtonLook look, Point at)
{
    return NewFramedButton(command, at, 64, kDealFrames[look]);
}

// Takes the addresses of the caller's pointers so that it can clear them; a second call then finds
// null and does nothing.
void DeleteChildButtons(Window& panel, std::initializer_list<AnimatedButton**> buttons)
{
    for (AnimatedButton** b : buttons) {
        if (!*b) continue;
        panel.RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
}

// A hidden slot still receives an x, the one the next shown slot will use: flags 1, 0, 1 give 714,
// 638, 638.
void PlaceIconRow(const bool* shown, int32_t count, int32_t* x)
{
    int32_t at = kCloseIconX;
    for (int32_t i = 0; i < count; ++i) {
        x[i] = at;
        if (shown[i]) at -= kIconStep;
    }
}

// The marked test comes before the full test, so a marked entry can still be unmarked when no
// marks are left. With a limit of 3 and 3 marks, a marked entry gives 2 and an unmarked one 3.
int32_t BrowseChooseButtonLook(bool chooseMode, int32_t markLimit, int32_t markCount, bool marked)
{
    if (!chooseMode) return 3;
    if (markLimit < 2) return 0;
    if (marked) return 2;
    if (markCount >= markLimit) return 3;
    return 1;
}

// ---- The browsed panel window ------------------------------------------------------------------

bool BrowsedPanelWindow::Marked() const
{
    return position >= 0 && uint32_t(position) < kListMarkCount && g_ListMarks[position];
}

int32_t BrowsedPanelWindow::GetChooseButtonLook() const
{
    return BrowseChooseButtonLook((flags & chooseMode) != 0, markLimit, markCount, Marked());
}

void BrowsedPanelWindow::SetBrowse(int32_t count, int32_t pagingFlags, int32_t featureFlags, int32_t viewOnlyFlag,
                                   int32_t overlayFlag, int32_t limit)
{
    // With one entry or none there is nowhere to page to, so the paging bits are cleared whatever
    // the caller asked for.
    flags = count <= 1 ? featureFlags & ~pagingFlags : featureFlags;
    viewOnly = viewOnlyFlag;
    overlay = overlayFlag;
    markLimit = limit;
}

void BrowsedPanelWindow::ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount)
{
    // Stored before Build, because Marked and GetChooseButtonLook work from these two fields.
    position = newPosition;
    markCount = newMarkCount;
    Build(id);
}

int32_t BrowsedPanelWindow::RunModal() { return ModalLoop::Run(g_MainWindowHandle); }

void BrowsedPanelWindow::Draw()
{
    // Colour 0 would let the screen below show through where the panels slide.
    FillRect(0, 0, w, h, 0, 0, kBrowsedBackdrop);
    g_PictureArchive6.DrawPicture(66, 8, 8, 4, this);
}

void BrowsedPanelWindow::CreateFullScreen(uint16_t windowId)
{
    // The key colour is the one Draw fills the window with, so the two must stay the same
    // constant.
    if (overlay) {
        keyColour = kBrowsedBackdrop;
        blendLevel = 0;
    }
    Create(g_MainWindowHandle, windowId, overlay ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
}

// Gives the command of a press, or -1 when there is nothing to carry out. Presses during a slide
// are dropped. A press on the window itself carries the window's own id and brings all the panels
// back instead.
int32_t BrowsedPanelWindow::PressedCommand(const Event& e, uint16_t windowId)
{
    if (e.type != EventButton1) return -1;
    if (Panel::IsAnyChildSliding(*this)) return -1;
    const int32_t command = e.result & 0x0FFF;
    if (command == windowId) {
        Panel::ShowAllChildPanels(*this, 1, Animated() ? 1 : 0);
        return -1;
    }
    return command;
}

bool BrowsedPanelWindow::BeginClose()
{
    if (!built) return false;
    // Cleared before the closing slides, so a second call returns false and the caller does its
    // teardown once.
    built = false;
    if (!overlay) FillRect(0, 0, w, h, 0, 0, 0);
    CloseAnimated(*this, Animated() ? 0 : 1);
    return true;
}

// Only a single choice, a none id or a listed leaving result ends the loop. Even kInfoClose has to
// be in the leaving list, or the same entry is shown again.
int32_t RunBrowseLoop(const BrowseRequest& r, BrowsedWindow& window)
{
    int32_t& position = *r.position;
    if (position < 0 || position >= r.count) return r.outsideResult;
    int32_t ownMarks = 0;
    // A caller that passes no mark count gets a local one, starting at 0 and lost on return.
    int32_t& marks = r.markCount ? *r.markCount : ownMarks;
    int32_t result = kInfoClose;
    auto leaves = [&](int32_t v) {
        for (int32_t i = 0; i < r.leavingCount; ++i)
            if (r.leaving[i] == v) return true;
        return false;
    };
    bool hookRan = false;
    for (;;) {
        const uint16_t id = r.ids[position];
        if (id >= r.noneId) break;
        window.ShowEntity(id, position, marks);
        if (r.hook && !(r.hookOnceOnSingle && r.count == 1 && hookRan)) {
            hookRan = true;
            // The hook may talk over the window, so the panels are brought fully in before it
            // runs.
            window.FinishSlides();
            result = r.hook(id);
            if (result == kInfoRunModal) result = window.RunModal();
        } else {
            result = window.RunModal();
        }
        if (result == kInfoPrevious) {
            // Adding count before the remainder keeps the value from going negative: from position
            // 0 of 5, (0 + 4) % 5 is 4.
            position = (position + r.count - 1) % r.count;
        } else if (result == kInfoNext) {
            position = (position + 1) % r.count;
        } else if (result == kInfoChoose) {
            // Without capMarks a limit of 0 also counts as a single choice, and the limit is not
            // checked again when a mark is set.
            const bool single = r.capMarks ? r.markLimit == 1 : r.markLimit <= 1;
            if (!single) {
                uint16_t& mark = g_ListMarks[position];
                if (mark) {
                    mark = 0;
                    if (r.unmark) r.unmark(id);
                    --marks;
                } else if (r.capMarks && marks >= r.markLimit) {
                    // Full: the press changes nothing.
                } else if (!r.canMark || r.canMark(id)) {
                    mark = 1;
                    ++marks;
                }
            } else if (!r.canMark || r.canMark(id)) {
                break;
            }
        } else if (leaves(result)) {
            break;
        } else if (r.hook && r.hookAgainResult != 0 && result == r.hookAgainResult) {
            // Clearing the flag lets the hook run again even on a single entry. A result that is
            // also in the leaving list never gets here.
            hookRan = false;
        }
    }
    if (window.IsOpen()) window.CloseWindow();
    return result;
}
