/*
 * Draws the record of one hall-of-fame horse over an 800 by 600 window, with its races in a
 * scrolling child list. ShowHallOfFameCard builds the card, runs the modal loop until it yields a
 * result, then closes the card. Both windows keep little more than the slot number and read the
 * database as they draw. In the list, scroll bar and wheel both end in ScrollTo, which keeps the
 * first row in range. The built_ flag steers the closing, because Close is entered again from
 * within its own animation.
 */
#include "screens/info/hall_of_fame_card.h"

#include <algorithm>
#include <cstdio>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/hall_of_fame.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "screens/info/command_icons.h"
#include "ui/horse_pictures.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr uint16_t kHofCardBackdrop = 0x0842;
constexpr int32_t kHofCardWhite = 0x7FFF, kHofCardOutline = 0x0421;
constexpr int32_t kHofRowText = 0x0421;
constexpr int32_t kHofSaturday = 0x0CF1, kHofSunday = 0x4843;
// For first, second and third place, then one colour shared by all lower places.
constexpr int32_t kHofPlaceColours[4] = {0x4843, 0x0CF1, 0x1961, 0x0421};
constexpr int32_t kHofTurfColour = 0x1961, kHofDirtColour = 0x4520;
constexpr int32_t kHofRowHeight = 24, kHofFirstRowY = 60;
constexpr int32_t kHofCloseCommand = 163, kHofSelectCommand = 165;
constexpr int32_t kHofSelectIconX = 638, kHofCloseIconX = 714;
constexpr int32_t kHofPageRows = kHallOfFameHistoryVisibleRows;
constexpr int32_t kHofPlayer = 56;
constexpr uint32_t kHofNoTime = 255;

// Keeps a count within the two-digit fields of the card: 120 is shown as 99.
uint32_t HofCap99(uint32_t n) { return std::min<uint32_t>(n, 99); }

void HofText(Canvas* c, int32_t x, int32_t y, const char* text)
{
    DrawOutlinedShadowText(c, x, y, text, kHofCardWhite, kHofCardOutline);
}

}  // namespace

int32_t HallOfFameHistoryRowCount(uint32_t slot)
{
    return int32_t(std::min<uint32_t>(GetHallOfFameStarts(slot), kHallOfFameCareerEntries));
}

int32_t HallOfFameHistoryWheelStep(int32_t scrollLines)
{
    // A setting of 0 turns wheel scrolling off and 1 to 6 is taken as rows. Anything else moves a
    // page of 7, including -1, which is how the Windows setting for a page at a time reads as a
    // signed number.
    if (scrollLines == 0) return 0;
    if (scrollLines >= 1 && scrollLines <= 6) return scrollLines;
    return kHofPageRows;
}

int32_t HallOfFameCareerTime(uint32_t slot, uint32_t i)
{
    const uint32_t offset = GetCareerTimeOffset(slot, i);
    // Tested before the sum, so the marker 255 is never added as if it were a time. A negative
    // standard time likewise makes the result unknown.
    if (offset == kHofNoTime) return -1;
    const int32_t standard = GetRaceCodeStandardTime(GetCareerRaceCode(slot, i));
    return standard < 0 ? -1 : standard + int32_t(offset);
}

// ---- The history list ---------------------------------------------------------------------------

HallOfFameHistoryList::HallOfFameHistoryList(Window& card, uint32_t hallSlot) : slot(hallSlot)
{
    // The list is created inside the card's window, so the card must have called Create before
    // this constructor runs.
    Create(card.osWindow, kHallOfFameHistoryId, 0x8080, 72, 316, 632, 240, 0xFFFF);
    rows = HallOfFameHistoryRowCount(slot);
    // Up to seven rows fit without a bar. scrollBar then stays null, which the other methods test
    // before using it.
    if (rows > kHofPageRows) {
        scrollBar = new VScrollBar;
        scrollBar->SetKind(0);
        scrollBar->minimum = 0;
        scrollBar->maximum = rows;
        scrollBar->pageSize = kHofPageRows;
        scrollBar->position = 0;
        scrollBar->Place(Rect(600, 28, 16, 196));
        AddChild(scrollBar);
    }
}

HallOfFameHistoryList::~HallOfFameHistoryList() { Release(); }

void HallOfFameHistoryList::Release()
{
    // Release runs from the card's Close and again from the destructor; the nulled pointer makes
    // the second pass skip the bar.
    if (scrollBar) {
        RemoveChild(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
    Window::Close();
}

void HallOfFameHistoryList::ScrollTo(int32_t row)
{
    // With 20 rows the first row ranges from 0 to 13, so the last page is always full. The inner
    // max keeps the upper bound at 0 for short lists, as std::clamp needs bounds in order.
    row = std::clamp(row, 0, std::max(0, rows - kHofPageRows));
    if (row == firstRow) return;
    firstRow = row;
    ScreenUpdate update;
    Draw();
    if (scrollBar) {
        scrollBar->position = firstRow;
        scrollBar->Redraw();
    }
}

void HallOfFameHistoryList::Draw()
{
    ScreenUpdate update;
    // Clears 600 of the list's 632 pixels, which leaves the strip with the scroll bar at x 600
    // untouched.
    FillRect(0, 0, 600, 240, 0, 0, 0);
    const int32_t shown = std::min(kHofPageRows, rows - firstRow);
    // Seven rows of 24 pixels from 60 put the last one at y 204, inside the height of 240. An
    // empty history draws none.
    for (int32_t r = 0; r < shown; ++r) DrawRow(kHofFirstRowY + kHofRowHeight * r, uint32_t(firstRow + r));
}

void HallOfFameHistoryList::DrawRow(int32_t y, uint32_t entry)
{
    const uint16_t code = GetCareerRaceCode(slot, entry);
    SetTextColour(4, kHofRowText, 0);
    PrintAt(this, 20, y, "%02d", GetCareerYear(slot, entry) % 100);
    // Starts out of range, so a race code that yields no race index skips the name, grade, surface
    // and distance columns below.
    uint16_t race = 0xFFFF;
    uint32_t month = 0, week = 0;
    GetRaceCodeIndexMonthWeek(code, &race, &month, &week);
    // Month and week come counted from 0, hence the added 1.
    PrintAt(this, 44, y, "%y", month + 1);
    PrintAt(this, 68, y, "%y", week + 1);
    const uint32_t track = GetRaceCodeTrack(code);
    // For these races the day and race number columns get dashes, and the country's name takes the
    // place of the track's.
    if (IsRaceCodeNonCentral(code)) {
        PrintText(92, y, "－", 0xFFFF);
        PrintText(172, y, "－", 0xFFFF);
        PrintTextFit(116, y, GetCountryShortName(int32_t(GetTrackCountry(track))), 6);
    } else {
        const bool sunday = GetRaceCodeDay(code) != 0;
        SetTextColour(4, sunday ? kHofSunday : kHofSaturday, 0);
        PrintText(92, y, sunday ? "日" : "土", 0xFFFF);
        // A text colour stays in force until it is changed, so each coloured column is followed by
        // a return to the row colour before plain text.
        SetTextColour(4, kHofRowText, 0);
        PrintTextFit(116, y, GetTrackName(track), 6);
        PrintAt(this, 172, y, "%y", GetRaceCodeNumber(code) + 1);
    }
    if (race < kRaceCount) {
        SetTextColour(4, GetRaceNameColour(race), 0);
        PrintTextFit(196, y, GetRaceShortName(race), 14);
        SetTextColour(4, kHofRowText, 0);
        PrintTextFit(316, y, GetRaceGradeShortText(race), 4);
    }
    PrintAt(this, 356, y, "%y", GetCareerPopularity(slot, entry));
    const uint32_t place = GetCareerPlace(slot, entry);
    // The clamp keeps the index within the four colours: place 2 takes entry 1, place 7 takes
    // entry 3.
    SetTextColour(4, kHofPlaceColours[std::clamp<uint32_t>(place, 1, 4) - 1], 0);
    PrintAt(this, 380, y, "%y", place);
    if (race < kRaceCount) {
        SetTextColour(4, IsRaceTurf(race) ? kHofTurfColour : kHofDirtColour, 0);
        PrintAt(this, 404, y, "%s%d", GetRaceSurfaceText(race), GetRaceDistance(race));
    }
    SetTextColour(4, kHofRowText, 0);
    // The time is in tenths of a second. A standard time of 940 with an offset of 12 gives 952,
    // printed as 1.35.2; a time of -1 gets the dashes.
    const int32_t t = HallOfFameCareerTime(slot, entry);
    if (t >= 0)
        PrintAt(this, 460, y, "%01d.%02d.%d", t / 600, t % 600 / 10, t % 10);
    else
        PrintText(460, y, "-.--.-", 0xFFFF);
    PrintTextFit(516, y, GetCareerJockeyName(slot, entry), 10);
}

void HallOfFameHistoryList::OnNotify(Event& e)
{
    if (e.type != EventButton1 || !scrollBar) return;
    switch (e.result) {
        case kScrollUp: ScrollTo(firstRow - 1); return;
        case kScrollDown: ScrollTo(firstRow + 1); return;
        case kScrollPageUp: ScrollTo(firstRow - kHofPageRows); return;
        case kScrollPageDown: ScrollTo(firstRow + kHofPageRows); return;
        case kScrollThumbV:
        // For the thumb the target row is read back from the bar rather than worked out from
        // firstRow.
        case 0xE009: ScrollTo(scrollBar->position); return;
        default: return;
    }
}

int HallOfFameHistoryList::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || rows <= kHofPageRows - 1) return taken;
    // Just the sign of wheelSteps is used below: with a setting of 3, an event of -2 steps moves
    // three rows down, not six.
    const int32_t step = HallOfFameHistoryWheelStep(g_App.scrollLines);
    if (step == 0 || e.wheelSteps == 0) return taken;
    // A notch towards the player (negative steps) moves down the list.
    ScrollTo(firstRow + (e.wheelSteps < 0 ? step : -step));
    return taken;
}

// ---- The card ----------------------------------------------------------------------------------------

HallOfFameCard::~HallOfFameCard() { Close(); }

void HallOfFameCard::Build(uint32_t hallSlot, uint32_t optionFlags)
{
    slot = hallSlot;
    flags = optionFlags;
    // Draw fills the card with this same constant, so the key colour and the fill have to change
    // together.
    keyColour = kHofCardBackdrop;
    blendLevel = 0;
    Create(g_MainWindowHandle, kHallOfFameCardId, 0xA0A8, 0, 0, 800, 600, 0xFFFF);
    // An icon not asked for keeps a null pointer, which Close checks for.
    if (flags & kHallOfFameCardCloseIcon) {
        closeIcon = new CommandIconButton(3, kHofCloseIconX, 0);
        AddChild(closeIcon);
    }
    if (flags & kHallOfFameCardSelectIcon) {
        selectIcon = new CommandIconButton(5, kHofSelectIconX, 0);
        AddChild(selectIcon);
    }
    history = new HallOfFameHistoryList(*this, slot);
    AddChild(history);
    // Set before the opening animation, so that from here on OnTick draws the name and Close takes
    // its animated path.
    built_ = true;
    OpenAnimated(*this, 1);
}

void HallOfFameCard::Close()
{
    // CloseAnimated closes through this slot again: that call is the plain close.
    if (!built_) {
        Window::Close();
        return;
    }
    // Cleared before CloseAnimated, so its call back into Close takes the plain branch above
    // instead of starting over. It also stops OnTick from drawing the name.
    built_ = false;
    CloseAnimated(*this, 1);
    // The loop holds the addresses of the members, so that each pointer itself can be set to null
    // after its icon is deleted.
    for (CommandIconButton** icon : {&closeIcon, &selectIcon}) {
        if (!*icon) continue;
        RemoveChild(*icon);
        // The icon's surface is given back before the delete, since its handle is read from the
        // icon.
        g_Screen.ReleaseWindowDib((*icon)->dib);
        delete *icon;
        *icon = nullptr;
    }
    if (history) {
        history->Release();
        RemoveChild(history);
        delete history;
        history = nullptr;
    }
}

void HallOfFameCard::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // The low 12 bits of the result carry the command. The close icon raises the cancel flag,
    // while select sets a result of its own.
    const int32_t command = e.result & 0x0FFF;
    if (command == kHofCloseCommand) g_ModalCancel = 1;
    if (command == kHofSelectCommand) g_ModalResult = kHallOfFameCardSelected;
}

void HallOfFameCard::OnTick(Event& e)
{
    TickChildPanels(*this, e);
    // The name's lettering shimmers: drawn again on every tick.
    if (built_) DrawGradientGlyphText(this, 36, 12, GetHallOfFameHorseName(slot));
}

void HallOfFameCard::Draw()
{
    ScreenUpdate update;
    char text[64];
    FillRect(0, 0, 800, 600, 0, 0, kHofCardBackdrop);
    g_PictureArchive6.DrawPicture(66, 8, 8, 4, this);
    g_ImageCache.DrawImage(1666, 360, 4, 4, this, 1);
    g_ImageCache.DrawImage(1693, 16, 48, 4, this, 1);
    g_ImageCache.DrawImage(1694, 64, 236, 4, this, 1);
    g_ImageCache.DrawImage(1701, 72, 316, 4, this, 1);

    DrawHallOfFamePicture(this, 500, 24, slot, 0);
    DrawHallOfFameHead(this, 388, 64, slot);
    g_ImageCache.DrawImage(1665, 8, 4, 4, this, 1);
    DrawGradientGlyphText(this, 36, 12, GetHallOfFameHorseName(slot));
    g_ImageCache.DrawImage(GetHallOfFameSex(slot) == 0 ? 5659 : 5660, 420, 16, 4, this, 1);
    DrawCoatColourMark(this, 460, 16, int32_t(GetHallOfFameCoatColour(slot)));

    // The width of two pads small counts, so 8 and 3 take the same room as 18 and 13.
    std::snprintf(text, sizeof text, "%2u戦%2u勝", HofCap99(GetHallOfFameStarts(slot)), HofCap99(GetHallOfFameWins(slot)));
    DrawRecordGlyphText(this, 32, 56, text);
    // The owner line does not depend on the slot: it prints the name of owner 56 for every horse.
    FormatToBuffer(text, "%s氏", GetOwnerFullName(kHofPlayer));
    HofText(this, 112, 84, text);
    FormatToBuffer(text, "%s%s", GetHallOfFameFarmName(slot),
                   GetFarmSuffixName(int32_t(GetHallOfFameFarmSuffixKind(slot))));
    HofText(this, 112, 108, text);
    const char* jockey = GetHallOfFameJockeyName(slot);
    // An empty jockey name gets dashes. The first character is read without a null test, so the
    // getter has to return a string.
    if (jockey[0]) {
        FormatToBuffer(text, "%s騎手", jockey);
        HofText(this, 112, 132, text);
    } else {
        HofText(this, 112, 132, "－－－－－－－－");
    }
    const uint32_t trainer = GetHallOfFameTrainer(slot);
    FormatToBuffer(text, "%s・%s厩舎", GetRegionName(int32_t(GetTrainerRegion(trainer))), GetTrainerFullName(trainer));
    HofText(this, 112, 156, text);
    DrawMoneyAmount(this, 112, 180, GetHallOfFameEarnings(slot));
    // Each figure is capped by itself, so for a horse beyond 99 starts the four need not add up to
    // the number shown above.
    std::snprintf(text, sizeof text, "%2u － %2u － %2u － %2u", HofCap99(GetHallOfFameWins(slot)),
                  HofCap99(GetHallOfFameSeconds(slot)), HofCap99(GetHallOfFameThirds(slot)),
                  HofCap99(GetHallOfFameOthers(slot)));
    DrawSignedDigitGlyphs(this, 112, 204, text);
    FormatToBuffer(text, "%s系", GetHallOfFameSireLineName(slot));
    DrawOutlinedShadowTextFit(this, 80, 248, text, 18, kHofCardWhite, kHofCardOutline);
    DrawOutlinedShadowTextFit(this, 112, 272, GetHallOfFameSireName(slot), 18, kHofCardWhite, kHofCardOutline);
    DrawOutlinedShadowTextFit(this, 112, 296, GetHallOfFameDamName(slot), 18, kHofCardWhite, kHofCardOutline);
    // Comes last, because the backgrounds kept for the buttons must hold the finished picture.
    CaptureButtonBackgrounds(*this);
}

int32_t ShowHallOfFameCard(uint32_t slot, uint32_t flags)
{
    HallOfFameCard card;
    card.Build(slot, flags);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Closes with the animation; the destructor's later Close then finds built_ false and does the
    // plain close alone.
    card.Close();
    return result;
}
