/*
 * Shows a group of horses as a framed modal list of ten rows a page, with each subclass supplying
 * the ids, the background picture, the notice and the columns. A static Run builds the list on the
 * stack, hands it the ids through SetList and stays in the modal loop until g_ModalCancel is set.
 * The background is drawn on the window itself, while row text and the highlight frame go to
 * textLayer, so a row can be cleared, copied or restored without repainting the picture. OnTick
 * keeps the highlight under the mouse, and OnNotify uses that highlight to tell a click on a row
 * from one on the button or the bar. SetIds has to come before Open, which sizes the clickable
 * area and decides on a scroll bar from count.
 */
#include "year_end/horse_report_lists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "screens/info/race_horse_window.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/scroll_bar.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kScreenId = 240, kTextLayerId = 241, kOkId = 242;
// Row i has its top at 44 + 24 * i in window coordinates, and its text is printed 4 pixels below
// that. ScrollBy writes the last row's top out in another form, so a change here has to be carried
// over there.
constexpr int32_t kRowTop = 44, kRowHeight = 24, kTextY = 4;
constexpr int32_t kTextColour = 0x421;
constexpr uint16_t kFrameColour = 0x6800;
constexpr uint32_t kFit = 18;
// Has the same value as the initial highlighted in the header and means that no visible row is
// meant.
constexpr uint32_t kNoRow = 0xFFFF;

// Formats one value into a 32-byte buffer and prints it. The %y and %-10k used by the rows are
// conversions of FormatToBuffer, not of the standard printf.
void PrintFormatted(Canvas* c, int32_t x, int32_t y, const char* format, uint32_t value)
{
    char text[32];
    FormatToBuffer(text, format, value);
    c->PrintText(x, y, text, sizeof text);
}

// Counts the ids before the end mark; a null list counts as empty. The mark has to be present, as
// nothing else stops the loop.
uint32_t CountBefore(const uint16_t* ids, uint32_t none)
{
    uint32_t n = 0;
    while (ids && ids[n] != none) ++n;
    return n;
}

// A notice that is about one horse needs the message engine's subject set before this call, since
// the text is fetched here.
void Notice(uint32_t message)
{
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(message), g_MainWindowHandle);
}

// Blocks until the OK button or the right mouse button sets g_ModalCancel. The caller's id and
// price arrays are read all that time, so they have to outlive this call.
template <typename List>
void RunList(List& list, int32_t x, int32_t y, int32_t w, int32_t h)
{
    list.Open(x, y, w, h);
    ModalLoop::Run(g_MainWindowHandle);
    list.Close();
}

}  // namespace

// ---- The base -------------------------------------------------------------------------------------------

HorseReportList::HorseReportList() = default;

// The scroll bar is deleted here because Close only detaches it; a list that never needed one has
// a null bar, which delete accepts.
HorseReportList::~HorseReportList()
{
    saved.Free();
    delete bar;
}

// Keeps the caller's pointer without copying the ids. The none id has to be the one of the list's
// own kind, or the count runs past the end.
void HorseReportList::SetIds(const uint16_t* list, uint32_t none, int32_t backgroundPicture)
{
    ids = list;
    rowsPerPage = 10;
    picture = backgroundPicture;
    count = CountBefore(list, none);
}

// Builds the window, the text layer, the button and, for long lists, the bar, then shows
// everything before the notice.
void HorseReportList::Open(int32_t x, int32_t y, int32_t w, int32_t h)
{
    rx = x, ry = y, rw = w, rh = h;
    first = 0;
    highlighted = kNoRow;
    // The list area starts at 16 and ends at the text layer's right edge: for w = 632 it is 583
    // wide, and 16 + 583 = 599 = w - 33. Its height covers filled rows only, so with three horses
    // it is 72 high and a point below them hits no row.
    listArea = Rect(16, kRowTop, w - 49, kRowHeight * int32_t(std::min<uint32_t>(count, rowsPerPage)));
    Create(g_MainWindowHandle, kScreenId, 0xA000, x, y, w, h, 0xFFFF);
    textLayer = new Window;
    textLayer->Create(g_MainWindowHandle, kTextLayerId, 0x8080, 0, 0, w - 33, h, 0xFFFF);
    AddChild(textLayer);
    ok = new LatchButton(kOkId, w - 88, h - 36, 56, 24, 1070, 1074, 0xFFFF, -1, 1);
    AddChild(ok);
    // Ten horses or fewer get no bar; barAttached then stays false and UpdateBar does nothing.
    if (count > rowsPerPage) {
        bar = new VScrollBar;
        bar->SetKind(0);
        AddChild(bar);
        barAttached = true;
        bar->minimum = 0;
        bar->maximum = int32_t(count);
        bar->pageSize = int32_t(rowsPerPage);
        bar->position = 0;
        bar->Place(Rect(w - 31, 16, 16, 268));
    }
    {
        // The inner block ends this update before ShowNotice runs, so the message is not opened
        // inside it.
        ScreenUpdate update;
        Show();
    }
    ShowNotice();
}

// Takes each child out of the window before deleting it, so the window keeps no pointer to a dead
// child. The pointers are then nulled, which OnTick relies on when it tests textLayer.
void HorseReportList::Close()
{
    Window::Close();
    if (ok) {
        RemoveChild(ok);
        delete ok;
        ok = nullptr;
    }
    if (textLayer) {
        RemoveChild(textLayer);
        delete textLayer;
        textLayer = nullptr;
    }
    if (barAttached) {
        RemoveChild(bar);
        barAttached = false;
    }
}

void HorseReportList::Draw()
{
    g_PictureArchive6.DrawPicture(uint32_t(picture), 0, 0, 0, this);
    DrawRows();
}

// Repainting the rows makes the saved pixels stale, so the highlight is forgotten and not
// restored; the next tick draws it anew under the mouse.
void HorseReportList::DrawRows()
{
    DropHighlight(false);
    SetTextColour(4, kTextColour, 0);
    textLayer->SetTextColour(4, kTextColour, 0);
    for (uint32_t i = 0; i < rowsPerPage && first + i < count; ++i) DrawRow(kRowTop + kRowHeight * int32_t(i), first + i);
    textLayer->AddDirty(Rect(0, 0, textLayer->w, textLayer->h));
}

// Clears the full width of the text layer for one row, so no earlier text shows through the new
// one.
void HorseReportList::ClearRowStrip(int32_t y) { textLayer->FillRect(0, y, rw - 33, kRowHeight, 0, 0, 0); }

// Gives the row on the page, not the index in the list; callers add first. The rectangle test
// comes first so that the subtraction cannot go negative before the unsigned cast. A point at y =
// 100 gives (100 - 44) / 24 = row 2.
uint32_t HorseReportList::RowAt(const Point& p) const
{
    if (!PointInRect(p, listArea)) return kNoRow;
    return uint32_t(p.y - kRowTop) / kRowHeight;
}

// With restore the saved pixels are put back over the frame; without it only the record is
// dropped, for callers that redraw or end up repainting the row. The buffer is kept for the next
// highlight.
void HorseReportList::DropHighlight(bool restore)
{
    if (highlighted != kNoRow && restore && saved.Data()) {
        const int32_t y = kRowTop + kRowHeight * int32_t(highlighted);
        textLayer->DrawImage16(16, y, listArea.w, kRowHeight, 0, reinterpret_cast<uint16_t*>(saved.Data()), 1);
        textLayer->AddDirty(Rect(16, y, listArea.w, kRowHeight));
    }
    highlighted = kNoRow;
}

// There is one buffer for one row, so the old row has to be restored before the new row's pixels
// are read into it.
void HorseReportList::MoveHighlight(uint32_t row)
{
    // OnTick calls this again and again, so an unmoved highlight has to cost nothing.
    if (row == highlighted) return;
    ScreenUpdate update;
    DropHighlight(true);
    if (row == kNoRow) return;
    // Two bytes for each 16-bit pixel: a 583-pixel row takes 583 * 24 * 2 = 27984 bytes. The size
    // is fixed by Open, so the buffer is allocated once and reused.
    const uint32_t bytes = uint32_t(listArea.w) * kRowHeight * 2;
    // Without a buffer no row is highlighted, and OnNotify then opens no horse window either.
    if (!saved.Data() && !saved.bAlloc(bytes)) return;
    const int32_t y = kRowTop + kRowHeight * int32_t(row);
    textLayer->ReadPixels(16, y, listArea.w, kRowHeight, reinterpret_cast<uint16_t*>(saved.Data()));
    highlighted = row;
    // Two nested one-pixel frames make a border two pixels thick, wholly inside the saved strip,
    // so restoring the strip removes all of it.
    for (int32_t inset = 0; inset < 2; ++inset) {
        const int32_t x0 = 16 + inset, y0 = y + inset, x1 = 16 + listArea.w - 1 - inset, y1 = y + kRowHeight - 1 - inset;
        textLayer->DrawLine(x0, y0, x1, y0, 0xFFFF, 0, kFrameColour);
        textLayer->DrawLine(x0, y1, x1, y1, 0xFFFF, 0, kFrameColour);
        textLayer->DrawLine(x0, y0, x0, y1, 0xFFFF, 0, kFrameColour);
        textLayer->DrawLine(x1, y0, x1, y1, 0xFFFF, 0, kFrameColour);
    }
    textLayer->AddDirty(Rect(16, y, listArea.w, kRowHeight));
}

void HorseReportList::OnTick(Event& e)
{
    Window::OnTick(e);
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc || !textLayer) return;
    Point cursor;
    dc->GetMousePoint(cursor);
    // The mouse point is on the screen and RowAt expects window coordinates, hence the subtraction
    // of the window's origin.
    const Rect at = ScreenRect();
    MoveHighlight(RowAt(Point(cursor.x - at.x, cursor.y - at.y)));
}

void HorseReportList::UpdateBar()
{
    // Tests barAttached and not bar, because the pointer stays set after Close.
    if (!barAttached) return;
    bar->position = int32_t(first);
    bar->Redraw();
}

// Takes newFirst as it is, so the callers have to clamp it. A false redrawBar is for a move that
// came from the bar, whose position is already right.
void HorseReportList::ScrollTo(uint32_t newFirst, bool redrawBar)
{
    if (newFirst == first) return;
    ScreenUpdate update;
    first = newFirst;
    Redraw();
    if (redrawBar) UpdateBar();
}

// Moves by one row whatever the size of rows; only its sign counts. Nine rows are copied on the
// layer and just the newly visible one is drawn.
void HorseReportList::ScrollBy(int32_t rows)
{
    if (rows < 0 && first == 0) return;
    // At the last page already: with 25 horses first goes no further than 15.
    if (rows > 0 && first + rowsPerPage >= count) return;
    ScreenUpdate update;
    DropHighlight(false);
    const int32_t strip = kRowHeight * int32_t(rowsPerPage - 1);
    SetTextColour(4, kTextColour, 0);
    textLayer->SetTextColour(4, kTextColour, 0);
    if (rows < 0) {
        --first;
        textLayer->CopyRect(0, kRowTop, rw - 33, strip, 0, kRowTop + kRowHeight);
        DrawRow(kRowTop, first);
    } else {
        ++first;
        textLayer->CopyRect(0, kRowTop + kRowHeight, rw - 33, strip, 0, kRowTop);
        // The top of the page's last row: 24 * 10 + 20 = 260, the same as 44 + 24 * 9.
        DrawRow(kRowHeight * int32_t(rowsPerPage) + 20, first + rowsPerPage - 1);
    }
    textLayer->AddDirty(Rect(0, kRowTop, rw - 33, kRowHeight * int32_t(rowsPerPage)));
    UpdateBar();
}

// Negative notches move down the list. With 25 horses, first at 4, two notches down and 3 lines a
// notch, the new top is 4 + 6 = 10; it can never pass 25 - 10 = 15 or fall below 0.
void HorseReportList::Wheel(int32_t notches, int32_t lines)
{
    if (count < rowsPerPage || lines == 0 || notches == 0) return;
    // A setting of -1 is the Windows value for one page a notch; ten lines or more are also cut to
    // a page.
    const int32_t per = lines == -1 || std::abs(lines) >= 10 ? int32_t(rowsPerPage) : std::abs(lines);
    const int32_t step = std::abs(notches) * per;
    const int32_t last = int32_t(count) - int32_t(rowsPerPage);
    int32_t top = int32_t(first);
    top = notches < 0 ? std::min(top + step, last) : std::max(top - step, 0);
    ScrollTo(uint32_t(top), true);
}

int HorseReportList::OnWheel(Event& e)
{
    if (Window::OnWheel(e)) Wheel(e.wheelSteps, g_App.scrollLines);
    return 0;
}

int HorseReportList::OnButton2(Event&)
{
    {
        ScreenUpdate update;
        // The frame is taken off before the modal loop is told to end.
        DropHighlight(true);
    }
    g_ModalCancel = 1;
    return 1;
}

void HorseReportList::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // A highlighted row takes precedence over the control ids, as the list area and the controls
    // do not overlap.
    if (highlighted != kNoRow) {
        if (first + highlighted >= count) return;
        // Waits for the mouse buttons to come up before the horse's window is opened.
        WaitButtonsReleased(osWindow);
        BrowseFromRow(int32_t(first + highlighted));
        return;
    }
    switch (e.result & 0xFFFF) {
    case kOkId: g_ModalCancel = 1; break;
    case kScrollUp: ScrollBy(-1); break;
    case kScrollDown: ScrollBy(1); break;
    case kScrollThumbV:
    case 0xE009:
        // The bar has already moved itself, so it is only read here; a negative position becomes 0
        // before the unsigned cast.
        if (barAttached) ScrollTo(uint32_t(std::max(0, bar->position)), false);
        break;
    // Compares before subtracting because first is unsigned: from 7 a page up goes to 0 and does
    // not wrap.
    case kScrollPageUp: ScrollTo(first > rowsPerPage ? first - rowsPerPage : 0, true); break;
    // With 25 horses a page down from 10 stops at 15, which keeps the last page full. The
    // subtraction needs at least rowsPerPage horses, which holds whenever there is a bar.
    case kScrollPageDown: ScrollTo(std::min(first + rowsPerPage, count - rowsPerPage), true); break;
    default: break;
    }
}

const char* RetirementDestination(uint32_t horse)
{
    // State 2 is settled by sex alone and never reaches the name comparison below, which wants an
    // exact match.
    if (GetRaceHorseRetireState(horse) == 2) return GetRaceHorseSex(horse) == 0 ? " 種牡馬" : "繁殖牝馬";
    const char* name = GetRaceHorseName(horse, 0);
    for (uint32_t k = 0; k < kTopGreyHorseCount; ++k)
        if (std::strcmp(name, GetTopGreyHorseName(k)) == 0) return " 誘導馬";
    return "　乗馬";
}

// ---- The screens --------------------------------------------------------------------------------------------

void StallionFeeList::Run(const uint16_t* stallions)
{
    StallionFeeList list;
    list.SetList(stallions);
    RunList(list, 84, 138, 632, 324);
}
void StallionFeeList::SetList(const uint16_t* stallions) { SetIds(stallions, kStallionNone, 75); }
void StallionFeeList::ShowNotice() { Notice(msg::kReportPensionedStallions); }
void StallionFeeList::BrowseFromRow(int32_t position)
{
    BrowseStallionWindows(int32_t(count), position, ids, 0x0F, 1, 1);
}
// The strip's top and the index in the whole list come in separately, so that ScrollBy can draw a
// single new row; each DrawRow therefore clears its own strip.
void StallionFeeList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t s = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    t->PrintTextFit(20, y + kTextY, GetStallionName(s), kFit);
    PrintFormatted(t, 180, y + kTextY, "%y", GetStallionAge(s));
    PrintFormatted(t, 220, y + kTextY, "%4d万", GetStallionStudFee(s));
    // A stallion's sire is a pedigree id and needs GetPedigreeName, unlike a race horse's sire in
    // RetirementList, which is a stallion id.
    t->PrintTextFit(284, y + kTextY, GetPedigreeName(GetStallionSire(s)), kFit);
    t->PrintTextFit(436, y + kTextY, GetStallionSireLineName(s), kFit);
}

void StallionFarmFeeList::Run(const uint16_t* stallions, int32_t flag)
{
    StallionFarmFeeList list;
    list.SetList(stallions, flag);
    RunList(list, 0, 138, 800, 324);
}
void StallionFarmFeeList::SetList(const uint16_t* stallions, int32_t newFlag)
{
    SetIds(stallions, kStallionNone, 76);
    flag = newFlag;
}
// The flag picks the notice only; the rows look the same either way.
void StallionFarmFeeList::ShowNotice() { Notice(flag ? msg::kReportOfferedStallions : msg::kReportNewStallions); }
void StallionFarmFeeList::BrowseFromRow(int32_t position)
{
    BrowseStallionWindows(int32_t(count), position, ids, 0x0F, 1, 1);
}
void StallionFarmFeeList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t s = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    t->PrintTextFit(20, y + kTextY, GetStallionName(s), kFit);
    PrintFormatted(t, 180, y + kTextY, "%y", GetStallionAge(s));
    t->PrintText(212, y + kTextY, GetFarmNameWithShortSuffix(GetStallionFarm(s)), 64);
    PrintFormatted(t, 388, y + kTextY, "%4d万", GetStallionStudFee(s));
    t->PrintTextFit(452, y + kTextY, GetPedigreeName(GetStallionSire(s)), kFit);
    t->PrintTextFit(604, y + kTextY, GetStallionSireLineName(s), kFit);
}

void MareGradeList::Run(const uint16_t* mares)
{
    MareGradeList list;
    list.SetList(mares);
    RunList(list, 136, 138, 528, 324);
}
void MareGradeList::SetList(const uint16_t* mares) { SetIds(mares, kBroodmareNone, 74); }
void MareGradeList::ShowNotice() { Notice(msg::kReportLeavingMares); }
void MareGradeList::BrowseFromRow(int32_t position) { BrowseMareWindows(int32_t(count), position, ids, 0x10F, 1, 1); }
void MareGradeList::DrawRow(int32_t y, uint32_t index)
{
    static constexpr const char* kProgenyClass[4] = {" なし", " ＯＰ", " 重賞", " ＧⅠ"};
    const uint32_t m = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    t->PrintTextFit(20, y + kTextY, GetBroodmareName(m), kFit);
    PrintFormatted(t, 172, y + kTextY, "%-10k", GetBroodmarePriceValue(m));
    t->PrintTextFit(276, y + kTextY, GetBroodmareSireLineName(m), kFit);
    // The mask keeps the class within the four texts.
    t->PrintText(444, y + kTextY, kProgenyClass[GetBroodmareBestProgenyClass(m) & 3], 8);
}

void RetirementList::Run(const uint16_t* horses)
{
    RetirementList list;
    list.SetList(horses);
    RunList(list, 124, 138, 552, 324);
}
// Also counts the males going to stud, in list order, and keeps the first of them for the notice.
// SetIds comes first, as the loop needs count.
void RetirementList::SetList(const uint16_t* horses)
{
    SetIds(horses, kRaceHorseNone, 73);
    studMales = 0;
    firstStudMale = kRaceHorseNone;
    for (uint32_t k = 0; k < count; ++k) {
        if (GetRaceHorseRetireState(horses[k]) != 2 || GetRaceHorseSex(horses[k]) != 0) continue;
        if (studMales++ == 0) firstStudMale = horses[k];
    }
}
void RetirementList::ShowNotice()
{
    if (studMales == 0) {
        Notice(msg::kReportRetiredNoStud);
        return;
    }
    // Set for one stud horse and for several alike; with several, the first in the list is the
    // subject.
    g_MessageEngine.SetRaceHorseSubject(firstStudMale, 0);
    Notice(studMales == 1 ? msg::kReportRetiredOneStud : msg::kReportRetiredStuds);
}
void RetirementList::BrowseFromRow(int32_t position) { BrowseRaceHorseWindows(int32_t(count), position, ids, 95, 1, 1); }
void RetirementList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t h = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    char text[32];
    t->PrintTextFit(20, y + kTextY, GetRaceHorseName(h, 0), kFit);
    FormatToBuffer(text, "%y%s", GetRaceHorseAge(h), GetRaceHorseSexText(h));
    t->PrintText(172, y + kTextY, text, sizeof text);
    t->PrintText(212, y + kTextY, GetHorseClassName(int32_t(GetRaceHorseClass(h))), 16);
    t->PrintTextFit(284, y + kTextY, GetStallionName(GetRaceHorseSire(h)), kFit);
    t->PrintText(444, y + kTextY, RetirementDestination(h), 16);
}

void YoungHorseSaleList::Run(const uint16_t* foals, int32_t flag)
{
    YoungHorseSaleList list;
    list.SetList(foals, flag);
    RunList(list, 136, 138, 528, 324);
}
void YoungHorseSaleList::SetList(const uint16_t* foals, int32_t newFlag)
{
    SetIds(foals, kFoalNone, 71);
    flag = newFlag;
}
void YoungHorseSaleList::ShowNotice() { Notice(flag ? msg::kReportReleasedYoungHorses : msg::kFoalSaleSoldNotice); }
void YoungHorseSaleList::BrowseFromRow(int32_t position)
{
    // Closing and paging only, over the report's screen.
    BrowseFoalCards(int32_t(count), position, ids, kFoalClose | kFoalPrevious | kFoalNext | kFoalValue, 1, 1);
}
void YoungHorseSaleList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t f = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    char text[32];
    t->PrintTextFit(20, y + kTextY, GetFoalDisplayName(f), kFit);
    // Age 1 gets the first text and every other age the second.
    FormatToBuffer(text, "%s%s", GetFoalAge(f) == 1 ? "当" : "２", GetSexName(int32_t(GetFoalSex(f))));
    t->PrintText(172, y + kTextY, text, sizeof text);
    const uint32_t owner = GetFoalOwner(f);
    // A foal without an owner leaves the column blank.
    if (owner < kOwnerNone) t->PrintText(212, y + kTextY, GetOwnerDisplayName(owner), 24);
    PrintFormatted(t, 404, y + kTextY, "%-10k", GetFoalPurchasePrice(f));
}

void SoldStallionList::Run(const uint16_t* stallions, const uint32_t* prices)
{
    SoldStallionList list;
    list.SetList(stallions, prices);
    RunList(list, 136, 138, 528, 324);
}
// The prices run parallel to the ids: prices[n] belongs to ids[n], and no end mark is looked for
// in them.
void SoldStallionList::SetList(const uint16_t* stallions, const uint32_t* newPrices)
{
    SetIds(stallions, kStallionNone, 71);
    prices = newPrices;
}
void SoldStallionList::ShowNotice()
{
    // Reads the first id without a test, so the list must hold at least one stallion.
    g_MessageEngine.SetStallionSubject(ids[0], 0);
    Notice(GetPlayerStallionCapacity() > 0 ? msg::kReportSoldStallions : msg::kReportSoldStallionsNoBarn);
}
void SoldStallionList::BrowseFromRow(int32_t position) { BrowseStallionWindows(int32_t(count), position, ids, 0x07, 1, 1); }
void SoldStallionList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t s = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    t->PrintTextFit(20, y + kTextY, GetStallionName(s), kFit);
    PrintFormatted(t, 176, y + kTextY, "%y", GetStallionAge(s));
    t->PrintText(212, y + kTextY, GetFarmNameWithShortSuffix(GetStallionFarm(s)), 64);
    // A list opened without prices shows 0 in this column.
    PrintFormatted(t, 404, y + kTextY, "%-10k", prices ? prices[index] : 0);
}

void SoldMareList::Run(const uint16_t* mares, const uint32_t* prices, int32_t flag)
{
    SoldMareList list;
    list.SetList(mares, prices, flag);
    RunList(list, 136, 138, 528, 324);
}
void SoldMareList::SetList(const uint16_t* mares, const uint32_t* newPrices, int32_t newFlag)
{
    SetIds(mares, kBroodmareNone, 71);
    prices = newPrices;
    flag = newFlag;
}
// As in the other flagged lists, the flag changes the notice and leaves the rows alone.
void SoldMareList::ShowNotice() { Notice(flag ? msg::kReportThinnedMares : msg::kMareSaleSoldNotice); }
void SoldMareList::BrowseFromRow(int32_t position) { BrowseMareWindows(int32_t(count), position, ids, 0x107, 1, 1); }
void SoldMareList::DrawRow(int32_t y, uint32_t index)
{
    const uint32_t m = ids[index];
    ClearRowStrip(y);
    Window* t = textLayer;
    t->PrintTextFit(20, y + kTextY, GetBroodmareName(m), kFit);
    PrintFormatted(t, 176, y + kTextY, "%y", GetBroodmareAge(m));
    t->PrintText(212, y + kTextY, GetFarmNameWithShortSuffix(GetBroodmareFarm(m)), 64);
    PrintFormatted(t, 404, y + kTextY, "%-10k", prices ? prices[index] : 0);
}
