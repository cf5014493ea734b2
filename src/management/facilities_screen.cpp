/*
 * Runs the screen on which the player orders work on a farm facility, and the map on which the
 * site of a new building is picked. FacilitiesScreen::Open works out the state of the ten kinds,
 * and the order panel reads it for buttons, previews and costs. Ticks preview the kind under the
 * pointer, a press selects it, and Decide finds the spot, asks, then stores the order and takes
 * the money. Pixel blocks from the work pool restore backgrounds and repeat finished drawings. The
 * picker runs a modal loop inside the screen's own, and both end through g_ModalResult.
 */
#include "management/facilities_screen.h"

#include <cstring>

#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/world_tables.h"
#include "events/farm_visit_events.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "ui/buttons.h"
#include "ui/farm_scene.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kFacilitiesScreenId = 240;
constexpr uint16_t kFacilitiesScreenStyle = 0x20A8;
constexpr int32_t kFacilitiesBackground = 0x0842;
constexpr int32_t kLeftPicture = 1734, kKindPanelPicture = 1735;
constexpr int32_t kUnaffordableCover = 135, kSelectedMark = 741, kColourMark = 743;
constexpr int32_t kSlopeTrackTop = 181, kPastureTop = 136;
constexpr int32_t kFrameColour = 0x6800, kInfoTextColour = 0x0421;
constexpr int32_t kClickSound = 34;
constexpr uint32_t kMoneyReserve = 3000;
constexpr int32_t kDecideFrames[] = {4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267, 4257, -1};
constexpr int32_t kBackFrames[] = {4269, 4270, 4271, 4272, 4273, 4274, 4275, 4276, 4277, 4278, 4268, -1};
const Rect kColumnArea{66, 100, 336, 453};
// The eight colours of the buildings, as swatches beside their markers.
constexpr int32_t kSwatchColours[kFacilityColours] = {0x6318, 0x5D08, 0x2A5F, 0x1E88, 0x6F60, 0x4C1F, 0x3DEF, 0x7EB0};
const Rect kSwatchColumn{688, 296, 56, 212};
constexpr uint32_t kKindButtonW = 90, kKindButtonH = 46;

void ClickSound()
{
    if (IsSoundEffectsOn()) PlaySoundEffect(kClickSound, 0);
}

// The slope, the track and the pasture, which occupy no map spot; their reports carry none.
bool IsCourseOrPasture(uint32_t code) { return code == 4 || code == 5 || code == 12; }

Point KindButtonPlace(uint32_t kind)
{
    // Two columns of five: kind 7 is the third of the second column, at (580, 380).
    return kind < 5 ? Point(484, 284 + 48 * int32_t(kind)) : Point(580, 284 + 48 * int32_t(kind - 5));
}

// A pixel buffer of the work pool, or null.
uint16_t* TakePixels(const Rect& r) { return static_cast<uint16_t*>(g_WorkPool.Alloc(uint32_t(r.w * r.h * 2))); }

// Takes the pointer by reference and clears it, so closing the panel twice frees each block once.
void GivePixels(uint16_t*& p)
{
    if (p) g_WorkPool.Free(p);
    p = nullptr;
}

}  // namespace

uint32_t FacilityKindAt(const Point& p)
{
    if (p.x < 481 || p.x > 687) return kNoFacilityKind;
    for (uint32_t k = 0; k < kFacilityKinds; ++k)
        if (PointInRect(p, FacilityKindRect(k))) return k;
    return kNoFacilityKind;
}

Rect FacilityKindRect(uint32_t kind)
{
    if (kind >= kFacilityKinds) return Rect();
    // The area that reacts starts 3 pixels left of the button's picture (481 against 484, 577
    // against 580).
    return Rect(kind < 5 ? 481 : 577, 284 + 48 * int32_t(kind % 5), 94, 44);
}

uint32_t FacilityColourAt(const Point& p)
{
    // 0xFFFF stands for no colour. The swatches are 16 high at a step of 28, so the 12 pixels
    // between two of them hit nothing.
    if (p.x < 688) return 0xFFFF;
    for (uint32_t c = 0; c < kFacilityColours; ++c)
        if (PointInRect(p, FacilityColourRect(c))) return c;
    return 0xFFFF;
}

Rect FacilityColourRect(uint32_t colour)
{
    // Colour 7 ends at y 296 + 196 + 16 = 508, which is also the end of kSwatchColumn; the saved
    // column therefore covers the eight rows exactly.
    return colour < kFacilityColours ? Rect(688, 296 + 28 * int32_t(colour), 56, 16) : Rect();
}

// ---- Spots ------------------------------------------------------------------------------------------

uint32_t ListFreeFacilitySpots(uint32_t code, uint32_t* spots)
{
    // A spot counts as free when the scenery allows this code there and no facility stands on it.
    // The caller's array needs room for kFarmSpots entries.
    const uint32_t scenery = GetFarmScenery(kPlayerFarm);
    uint32_t n = 0;
    for (uint32_t k = 0; k < kFarmSpots; ++k)
        if (IsFreeFacilitySpot(scenery, k, code) && GetFarmSpotFacility(kPlayerFarm, k) == 0) spots[n++] = k;
    return n;
}

int32_t ChooseFreeFacilitySpot(uint32_t code, uint32_t colour)
{
    uint32_t spots[kFarmSpots];
    const uint32_t n = ListFreeFacilitySpots(code, spots);
    // The player is asked only when there is a real choice: no free spot gives -1, and a single
    // one is taken without opening the picker.
    if (n == 0) return -1;
    if (n == 1) return int32_t(spots[0]);
    ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(msg::kFacilitiesChooseSpot), g_MainWindowHandle);
    const uint32_t scenery = GetFarmScenery(kPlayerFarm);
    Rect rects[kFarmSpots];
    for (uint32_t i = 0; i < n; ++i) rects[i] = GetFarmSpotRect(scenery, spots[i]);
    FacilitySpotPicker picker;
    picker.Open(rects, spots, n, code, colour, scenery);
    // The picker puts the farm's spot index into the modal result, so the value can be returned as
    // it is.
    const int32_t spot = ModalLoop::Run(g_MainWindowHandle);
    picker.Close();
    return spot;
}

FacilitySpotChoice ChooseFacilitySpot(uint32_t code, uint32_t colour)
{
    FacilitySpotChoice c;
    const uint32_t scenery = GetFarmScenery(kPlayerFarm);
    if (code == 1) {
        // The basic facility has two spots, the first of place kind 0 and the first of place kind
        // 1; the test for kNoFacilitySpot makes later matches lose.
        for (uint32_t k = 0; k < kFarmSpots; ++k) {
            if (GetPlaceSpotKind(scenery, k) == 0 && c.spot1 == kNoFacilitySpot) c.spot1 = k;
            if (GetPlaceSpotKind(scenery, k) == 1 && c.spot2 == kNoFacilitySpot) c.spot2 = k;
        }
    } else if (code == 4 || code == 5) {
        if (GetFacilityCodeLevel(code) == 0)
            ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(msg::kFacilitiesCourseNoSpot), g_MainWindowHandle);
    } else if (code >= 6 && code <= 11) {
        const uint32_t spot = FindFacilitySpot(code);
        if (spot < kFarmSpots) {
            // A building that already stands keeps its place. Equal spot1 and spot2 tell
            // FacilityOrderReport that there is one spot.
            c.spot1 = c.spot2 = spot;
        } else {
            const int32_t chosen = ChooseFreeFacilitySpot(code, colour);
            // Any result that is no spot index, -1 included, counts as no free spot, and Decide
            // then drops the order.
            if (chosen < 0 || chosen >= int32_t(kFarmSpots)) c.noFreeSpot = true;
            else c.newSpot = uint32_t(chosen);
        }
    }
    return c;
}

FacilityReport FacilityOrderReport(uint32_t code, uint32_t colour, const FacilitySpotChoice& spots)
{
    FacilityReport report = PlanFacilityReport(code, colour);
    if (IsCourseOrPasture(code)) return report;
    // A newly chosen spot comes first, then a standing one; with neither, the report keeps what
    // PlanFacilityReport gave.
    if (spots.newSpot != kNoFacilitySpot) {
        report.oneSpot = 1;
        report.spot1 = spots.newSpot;
    } else if (spots.spot1 != kNoFacilitySpot) {
        report.spot1 = spots.spot1;
        // Spots 4 and 4, or 4 and none, are one spot; spots 2 and 5 give oneSpot 0 and both are
        // reported.
        report.oneSpot = spots.spot2 == spots.spot1 || spots.spot2 == kNoFacilitySpot ? 1 : 0;
        if (!report.oneSpot) report.spot2 = spots.spot2;
    }
    return report;
}

// ---- The order panel --------------------------------------------------------------------------------

void FacilityOrderPanel::Open(FacilitiesScreen* owner)
{
    // Must run when the screen's background and swatches are drawn but no kind is, because the
    // pixels read here are what later erases previews and the colour marker.
    // FacilitiesScreen::Draw sees to that order.
    screen = owner;
    shownKind = 0;
    selectedKind = kNoFacilityKind;
    colour = 0;
    orderCode = orderWeeks = 0;
    spots = FacilitySpotChoice();
    lastHoverKind = kNoFacilityKind;
    // The pool may return null. Each use of a block tests for that and draws from the pictures
    // instead, so a full pool costs speed and not the screen.
    column = TakePixels(kColumnArea);
    swatches = TakePixels(kSwatchColumn);
    if (column) screen->ReadPixels(kColumnArea.x, kColumnArea.y, kColumnArea.w, kColumnArea.h, column);
    if (swatches) screen->ReadPixels(kSwatchColumn.x, kSwatchColumn.y, kSwatchColumn.w, kSwatchColumn.h, swatches);
    DrawKindButton(0, true);
    DrawPreview(0, true);
}

void FacilityOrderPanel::Close()
{
    for (auto& kind : previews)
        for (uint16_t*& p : kind) GivePixels(p);
    for (uint16_t*& p : infos) GivePixels(p);
    GivePixels(column);
    GivePixels(swatches);
}

void FacilityOrderPanel::RestoreColumn(bool withInfo)
{
    const int32_t h = withInfo ? kColumnArea.h : kFacilityPreviewArea.h;
    if (column) {
        // The stored column is whole rows: its first h rows are the area asked for.
        screen->DrawImage16(kColumnArea.x, kColumnArea.y, kColumnArea.w, h, 0, column, 1);
        return;
    }
    screen->FillRect(kColumnArea.x, kColumnArea.y, kColumnArea.w, h, 0, 0, kFacilitiesBackground);
    g_ImageCache.DrawImage(kLeftPicture, 32, 72, 4, screen, 1);
}

void FacilityOrderPanel::DrawColourMarker()
{
    // The whole column is put back first, which removes the marker from the colour chosen before.
    if (swatches) screen->DrawImage16(kSwatchColumn.x, kSwatchColumn.y, kSwatchColumn.w, kSwatchColumn.h, 0, swatches, 1);
    else g_ImageCache.DrawImage(kKindPanelPicture, 468, 274, 4, screen, 1);
    if (IsFacilityKindColoured(shownKind)) {
        const Rect r = FacilityColourRect(colour);
        g_ImageCache.DrawImage(kColourMark, r.x, r.y, 4, screen, 1);
    }
}

void FacilityOrderPanel::DrawPreview(uint32_t kind, bool withInfo)
{
    if (kind >= kFacilityKinds) return;
    ScreenUpdate update;
    // Without the info, only the upper part is restored, so the text of the same kind stays on
    // screen while its colour changes.
    RestoreColumn(withInfo);
    const bool coloured = IsFacilityKindColoured(kind);
    // Kinds without a colour use slot 0 whatever colour is chosen, so one saved preview serves
    // them.
    const uint32_t c = coloured ? colour : 0;
    DrawColourMarker();
    const FacilitiesScreen::KindState& state = screen->kinds[kind];
    const Rect& a = kFacilityPreviewArea;
    // A reference to the slot itself: the block taken further down lands in the cache through it.
    uint16_t*& cached = previews[kind][c];
    if (cached) {
        screen->DrawImage16(a.x, a.y, a.w, a.h, 0, cached, 1);
    } else {
        // A negative base means there is no picture. The coloured pictures follow one another, so
        // colour 3 is base + 3.
        if (state.previewBase >= 0) g_ImageCache.DrawImage(state.previewBase + int32_t(coloured ? c : 0), a.x, a.y, 0, screen, 1);
        if (state.complete)
            g_ImageCache.DrawImage(kind == 8 ? kPastureTop : kSlopeTrackTop, a.x + 104, a.y + 28, 4, screen, 1);
        if ((cached = TakePixels(a))) screen->ReadPixels(a.x, a.y, a.w, a.h, cached);
    }
    // A row without cost has no order to describe; the restored column is left bare there.
    if (!withInfo || state.row.cost == 0) return;
    const Rect& i = kFacilityInfoArea;
    uint16_t*& info = infos[kind];
    if (info) {
        screen->DrawImage16(i.x, i.y, i.w, i.h, 0, info, 1);
        return;
    }
    g_ImageCache.DrawImage(int32_t(state.row.picture), i.x, i.y, 4, screen, 1);
    screen->SetTextColour(4, kInfoTextColour, 0);
    PrintAt(screen, 168, 384, "%k円", state.row.cost);
    PrintAt(screen, 168, 408, "%d週間", state.row.weeks);
    // The description, line by line.
    char text[512];
    // Copied because the loop below cuts the text at its line ends in place. strncpy writes no
    // terminator when the text fills the space, hence the next line.
    std::strncpy(text, GetMessageText(state.row.message), sizeof text - 1);
    text[sizeof text - 1] = 0;
    int32_t y = 468;
    // Lines are 16 pixels apart: "a\nb" is printed at y 468 and 484. The loop ends at the end of
    // the text or at an empty line.
    for (char* line = text; line && *line; y += 16) {
        char* end = std::strchr(line, '\n');
        if (end) *end = 0;
        PrintAt(screen, 80, y, "%s", line);
        line = end ? end + 1 : nullptr;
    }
    // Saved after the last line is printed, so the next showing of this kind copies picture,
    // numbers and text in one step.
    if ((info = TakePixels(i))) screen->ReadPixels(i.x, i.y, i.w, i.h, info);
}

void FacilityOrderPanel::DrawKindButton(uint32_t kind, bool framed)
{
    // Also catches kNoFacilityKind, which would index far past kinds.
    if (kind >= kFacilityKinds) return;
    ScreenUpdate update;
    const Point at = KindButtonPlace(kind);
    g_ImageCache.DrawImage(screen->kinds[kind].statusPicture, at.x, at.y, 0, screen, 1);
    if (screen->IsUnaffordable(kind)) g_ImageCache.DrawImage(kUnaffordableCover, at.x, at.y, 4, screen, 1);
    if (!framed) return;
    // Two outlines, the second a pixel inside the first, make a frame two pixels thick.
    screen->FillRect(at.x - 1, at.y - 1, kKindButtonW, kKindButtonH, 1, 0, kFrameColour);
    screen->FillRect(at.x, at.y, kKindButtonW - 2, kKindButtonH - 2, 1, 0, kFrameColour);
    // The mark depends on selectedKind, so callers change that field before they redraw the
    // button.
    if (kind == selectedKind) g_ImageCache.DrawImage(kSelectedMark, kind < 5 ? 505 : 601, 291 + 48 * int32_t(kind % 5), 4, screen, 1);
}

void FacilityOrderPanel::ShowKind(uint32_t kind)
{
    // Showing the same kind again would only repeat the drawing; Select therefore redraws the
    // button itself.
    if (kind == shownKind) return;
    // The old button loses its frame while shownKind still names it.
    DrawKindButton(shownKind, false);
    shownKind = kind;
    DrawKindButton(kind, true);
    DrawPreview(kind, true);
}

void FacilityOrderPanel::Select(uint32_t kind)
{
    ShowKind(kind);
    // Set after ShowKind and followed by another redraw, since ShowKind drew the button without
    // the mark or returned at once.
    selectedKind = kind;
    DrawKindButton(kind, true);
}

void FacilityOrderPanel::Unselect()
{
    // Kept aside because the field must be cleared before the redraw, or the mark would be drawn
    // again. The frame stays when the kind is still the one shown.
    const uint32_t was = selectedKind;
    selectedKind = kNoFacilityKind;
    DrawKindButton(was, was == shownKind);
}

void FacilityOrderPanel::OnHover(const Point& p)
{
    // A selection holds the preview still, so the pointer can travel to the colours and the decide
    // button.
    if (selectedKind != kNoFacilityKind) return;
    const uint32_t kind = FacilityKindAt(p);
    // Reacts when the pointer enters another kind than last time; resting on one, or crossing
    // empty space, changes nothing.
    if (kind == kNoFacilityKind || kind == lastHoverKind) return;
    lastHoverKind = kind;
    ShowKind(kind);
}

void FacilityOrderPanel::OnClick(const Point& p)
{
    const uint32_t kind = FacilityKindAt(p);
    if (kind != kNoFacilityKind) {
        // With nothing selected a press selects. With a selection, a press on any kind only
        // releases it and shows the pressed one, so changing to another kind takes two presses.
        if (selectedKind == kNoFacilityKind) {
            const FacilitiesScreen::KindState& state = screen->kinds[kind];
            MessageId refusal = 0;
            // A refusal leaves the selection empty, so Decide cannot be reached with a complete or
            // unaffordable kind.
            if (state.complete) refusal = kind == 8 ? msg::kFacilitiesPastureComplete : msg::kFacilitiesCourseComplete;
            else if (screen->IsUnaffordable(kind)) refusal = msg::kFacilitiesNoMoney;
            if (refusal) {
                ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(refusal), screen->osWindow);
                return;
            }
            Select(kind);
        } else {
            Unselect();
            ShowKind(kind);
        }
        ClickSound();
        return;
    }
    const uint32_t c = FacilityColourAt(p);
    if (c == 0xFFFF) return;
    // The colour goes with the kind shown, selected or not, and is kept when another kind is
    // shown.
    if (!IsFacilityKindColoured(shownKind)) return;
    colour = c;
    DrawPreview(shownKind, false);
    ClickSound();
}

int FacilityOrderPanel::OnRightButton()
{
    // 1 lets the screen close; 0 means the press was used up by releasing the selection.
    if (selectedKind == kNoFacilityKind) return 1;
    Unselect();
    return 0;
}

void FacilityOrderPanel::Decide()
{
    // Also covers no selection, since kNoFacilityKind is larger than any kind.
    if (selectedKind >= kFacilityKinds) return;
    const uint32_t kind = selectedKind;
    const FacilityStageRow row = screen->kinds[kind].row;
    const uint32_t code = FacilityKindToCode(kind);
    const uint32_t c = IsFacilityKindColoured(kind) ? colour : 0;
    // Filled in before the spot is chosen; both ways out below that drop the order clear these
    // fields and the spots again.
    orderCode = code;
    orderWeeks = row.weeks;
    spots = ChooseFacilitySpot(code, c);
    if (spots.noFreeSpot) {
        // A building needs a spot: with none free, nothing is ordered or paid.
        ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(msg::kFacilitiesNoSpot), screen->osWindow);
        spots = FacilitySpotChoice();
        orderCode = orderWeeks = 0;
        return;
    }
    // The question's number is set before its text is fetched; the same slot is set anew for the
    // message after the answer.
    g_MessageEngine.SetNumber(row.cost, 0);
    char question[512];
    // The reserve does not forbid an order, it only changes the question: at a cost of 500, money
    // of 3500 brings the ordinary one and 3499 the tight one.
    const MessageId ask = GetMoney() >= row.cost + kMoneyReserve ? msg::kFacilitiesOrderAsk : msg::kFacilitiesOrderTightAsk;
    FormatToBuffer(question, GetMessageText(ask), GetFacilityKindName(kind), GetFacilityLabelText(row.label));
    // The last point at which the order can be dropped; the farm's records and the money are not
    // touched before it.
    if (!AskMessage(GetSelectedSpecialPersonId(), question, kYesNoStyle, screen->osWindow)) {
        spots = FacilitySpotChoice();
        orderCode = orderWeeks = 0;
        return;
    }
    // Weeks in fours, rounded down: 10 weeks are given as 2.
    g_MessageEngine.SetNumber(row.weeks / 4, 0);
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kFacilitiesOrderPlaced), screen->osWindow);

    const char* name = GetFacilityKindName(kind);
    // The slope and the track have no spot, so their first building is recognised by its label;
    // for the others a new spot says it.
    if ((code == 4 || code == 5) && row.label == kLabelIntroduce) AddChronologyFacilityBuilt(name);
    if (spots.newSpot != kNoFacilitySpot) {
        SetNewFacilityToBePlaced(1);
        AddChronologyFacilityBuilt(name);
    } else if (row.cost != kRepaintCost && screen->kinds[kind].firstStep) {
        AddChronologyFacilityExtended(name);
    }
    // The report compares the farm before and after the order, so it is made while the levels are
    // still those of today.
    const FacilityReport report = FacilityOrderReport(code, c, spots);
    StoreFacilityReport(report);
    StoreFacilityOrder(code, row.weeks);
    SetFacilitySpotUpdatePending(1);  // the spot update of the order's first week
    AddMonthlyBuildingCost(row.cost);
    // OnClick selects no kind that costs more than the money in hand, so the sum was covered when
    // the kind was chosen.
    SubMoney(row.cost);
    g_ModalResult = kFacilitiesClosed;
}

// ---- The screen -------------------------------------------------------------------------------------

FacilitiesScreen::~FacilitiesScreen() { FacilitiesScreen::Close(); }

bool FacilitiesScreen::IsUnaffordable(uint32_t kind) const
{
    // A cost equal to the money can still be paid. Complete kinds are left out, as they have
    // nothing to pay for and are refused for another reason.
    return kind < kFacilityKinds && !kinds[kind].complete && kinds[kind].row.cost > GetMoney();
}

void FacilitiesScreen::Open(bool complete)
{
    allComplete = complete;
    goals = AreAllGameGoalsAchieved() != 0;
    upgradeOpen = IsFacilityUpgradeOpen();
    // Worked out once for the life of the screen: placing an order closes it, so the levels behind
    // these values do not change while it is open.
    for (uint32_t k = 0; k < kFacilityKinds; ++k) {
        const uint32_t code = FacilityKindToCode(k);
        const uint32_t level = GetFacilityCodeLevel(code), spotLevel = GetFacilitySpotLevel(code);
        const uint32_t stage = FacilityStageFor(k, level, spotLevel, upgradeOpen);
        KindState& s = kinds[k];
        s.firstStep = IsFacilityOrderFirstStep(k);
        s.complete = stage == kFacilityStageComplete;
        s.row = FacilityStageRowOf(k, stage);
        s.previewBase = FacilityPreviewBaseFor(k, level, spotLevel, upgradeOpen);
        s.statusPicture = FacilityStatusPictureFor(k, level, stage, allComplete);
    }
    Create(g_MainWindowHandle, kFacilitiesScreenId, kFacilitiesScreenStyle, 0, 0, 800, 600, 0xFFFF);
    // The background colour lets the screen below show through, dimmed.
    keyColour = uint16_t(kFacilitiesBackground);
    decide_ = new AnimatedButton(kFacilitiesDecide, Rect(604, 517, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kDecideFrames, -1);
    back_ = new AnimatedButton(kFacilitiesBack, Rect(684, 517, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kBackFrames, -1);
    AddChild(decide_);
    AddChild(back_);
    Window::Show();
}

void FacilitiesScreen::Close()
{
    // The destructor calls this again after an explicit Close; the shown bit, the cleared pool
    // pointers and the null buttons make the second run do nothing.
    if (style & kStyleShown) Window::Close();
    panel.Close();
    opened_ = false;
    for (AnimatedButton** b : {&decide_, &back_}) {
        if (!*b) continue;
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
}

void FacilitiesScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, 800, 600, 0, 0, kFacilitiesBackground);
    g_ImageCache.DrawImage(kLeftPicture, 32, 72, 4, this, 1);
    g_ImageCache.DrawImage(kKindPanelPicture, 468, 274, 4, this, 1);
    for (uint32_t c = 0; c < kFacilityColours; ++c) {
        const Rect r = FacilityColourRect(c);
        // The first 20 pixels of each row are left free for the colour marker.
        FillRect(r.x + 20, r.y, r.w - 20, r.h, 0, 0, kSwatchColours[c]);
        FillRect(r.x + 20, r.y, r.w - 20, r.h, 1, 0, 0x0421);
    }
    for (uint32_t k = 0; k < kFacilityKinds; ++k) {
        const Point at = KindButtonPlace(k);
        g_ImageCache.DrawImage(kinds[k].statusPicture, at.x, at.y, 0, this, 1);
        if (IsUnaffordable(k)) g_ImageCache.DrawImage(kUnaffordableCover, at.x, at.y, 4, this, 1);
    }
    // The last frame of each button's list. Both are on the screen before CaptureButtonBackgrounds
    // reads what lies there.
    g_ImageCache.DrawImage(4257, 604, 517, 4, this, 1);
    g_ImageCache.DrawImage(4268, 684, 517, 4, this, 1);
    CaptureButtonBackgrounds(*this);
    // The panel opens in the first Draw because it saves pixels just painted here. Later draws
    // keep the saved blocks and only put the shown kind back.
    if (!opened_) {
        opened_ = true;
        panel.Open(this);
    } else {
        panel.DrawKindButton(panel.shownKind, true);
        panel.DrawPreview(panel.shownKind, true);
    }
}

void FacilitiesScreen::OnTick(Event& e)
{
    Point p;
    if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) dc->GetMousePointLocal(p);
    // The last row of kinds reaches down to y 520 while the decide button starts at 517; the limit
    // keeps a pointer on the button from showing the kind beneath.
    if (p.y < 517) panel.OnHover(p);
    TickButtons(*this, e);
}

void FacilitiesScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    if (e.result == kFacilitiesBack) {
        g_ModalResult = kFacilitiesClosed;
        return;
    }
    if (e.result == kFacilitiesDecide) {
        panel.Decide();
        return;
    }
    // What is left is a press outside the two buttons; it is acted on after the release, at the
    // place where it began.
    WaitButtonsReleased(osWindow);
    panel.OnClick(Point(e.x, e.y));
}

int FacilitiesScreen::OnButton2(Event&)
{
    WaitButtonsReleased(osWindow);
    // The first right press releases a selection; with none, it closes the screen without an
    // order.
    if (panel.OnRightButton()) g_ModalResult = kFacilitiesClosed;
    return 1;
}

void RunFacilitiesScreen(int complete)
{
    FacilitiesScreen screen;
    screen.Open(complete != 0);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

// ---- The spot picker --------------------------------------------------------------------------------

namespace {

constexpr uint16_t kPickerId = 240, kPickerStyle = 0x2088;

PictureArchive* FacilityArchive(uint32_t type)
{
    switch (type) {
        case 1: return &g_PictureArchiveK;
        case 2: return &g_PictureArchiveL;
        case 6: return &g_PictureArchiveM;
        case 7: return &g_PictureArchiveN;
        case 8: return &g_PictureArchiveO;
        case 9: return &g_PictureArchiveP;
        case 10: return &g_PictureArchiveQ;
        case 11: return &g_PictureArchiveR;
        default: return &g_PictureArchiveS;
    }
}

// The preview of a building of the type on a spot of the kind: keys exist for types 6..11.
int32_t FacilityPictureKey(uint32_t season, uint32_t variant, uint32_t type, uint32_t spotKind)
{
    // Outside these ranges there is no picture, and DrawCandidate skips a key of -1.
    if (type < 6 || type > 11 || season >= kSeasons || variant > 7 || spotKind < 5 || spotKind > 12) return -1;
    // Each spot kind has a block of 128 keys with the variants 4 apart: kind 7 and variant 3 give
    // the season's offset + 256 + 12.
    return kSeasonOffset[season] + 128 * int32_t(spotKind - 5) + 4 * int32_t(variant);
}

}  // namespace

FacilitySpotPicker::~FacilitySpotPicker() { FacilitySpotPicker::Close(); }

void FacilitySpotPicker::Open(const Rect* candidateRects, const uint32_t* candidateSpots, uint32_t n, uint32_t facilityType,
                              uint32_t pictureVariant, uint32_t farmScenery)
{
    // Cut to 11 before the copy, so the picker's own lists are filled no further.
    count = n > 11 ? 11 : n;
    for (uint32_t i = 0; i < count; ++i) {
        rects[i] = candidateRects[i];
        spots[i] = candidateSpots[i];
    }
    type = facilityType;
    // The variant is the chosen colour, so the candidates appear as the building will be painted.
    variant = pictureVariant;
    scenery = farmScenery;
    season = GetCurrentSeason();
    hovered = 0;
    firstDraw = true;
    // A full screen of 16-bit pixels. Null is accepted: ShowHovered then draws the scene afresh at
    // each change.
    buffer = static_cast<uint16_t*>(g_WorkPool.Alloc(800 * 600 * 2));
    Create(g_MainWindowHandle, kPickerId, kPickerStyle, 0, 0, 800, 600, 0xFFFF);
    Window::Show();
}

void FacilitySpotPicker::Close()
{
    if (style & kStyleShown) Window::Close();
    if (buffer) g_WorkPool.Free(buffer);
    buffer = nullptr;
}

void FacilitySpotPicker::DrawCandidate(uint32_t i, int32_t mode)
{
    if (i >= count || type == 3 || type == 4 || type == 5) return;
    const int32_t key = FacilityPictureKey(season, variant, type, GetPlaceSpotKind(scenery, spots[i]));
    if (key >= 0) FacilityArchive(type)->DrawPicture(uint32_t(key), rects[i].x, rects[i].y, mode, this);
}

void FacilitySpotPicker::Draw()
{
    ScreenUpdate update;
    DrawFarmScene(this, kPlayerFarm);
    for (uint32_t i = 0; i < count; ++i) DrawCandidate(i, 6);
    // Saved while every candidate is still in the faint form of mode 6; a solid one in the copy
    // could not be removed later.
    if (firstDraw && buffer) ReadPixels(0, 0, 800, 600, buffer);
    firstDraw = false;
}

uint32_t FacilitySpotPicker::CandidateAt(const Point& p) const
{
    for (uint32_t i = 0; i < count; ++i)
        if (PointInRect(p, rects[i])) return i;
    // count, one past the last candidate, stands for none.
    return count;
}

void FacilitySpotPicker::OnTick(Event&)
{
    Point p;
    if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) dc->GetMousePointLocal(p);
    const uint32_t i = CandidateAt(p);
    if (i == lastUnder) return;
    lastUnder = i;
    // When the pointer leaves the candidates, hovered keeps its value and the last one stays
    // solid.
    if (i < count) hovered = i;
    ShowHovered();
}

void FacilitySpotPicker::ShowHovered()
{
    ScreenUpdate update;
    // Putting the whole scene back turns the previously solid building faint again before the new
    // one is drawn over it.
    if (buffer) DrawImage16(0, 0, 800, 600, 4, buffer, 1);
    else {
        DrawFarmScene(this, kPlayerFarm);
        for (uint32_t k = 0; k < count; ++k) DrawCandidate(k, 6);
    }
    DrawCandidate(hovered, 4);
}

void FacilitySpotPicker::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const uint32_t i = CandidateAt(Point(e.x, e.y));
    if (i >= count) return;
    // A click quicker than the tick that would have followed the pointer: the spot the question
    // asks about is the one shown solid while it stands.
    hovered = lastUnder = i;
    ShowHovered();
    WaitButtonsReleased(osWindow);
    // A yes ends the loop with the farm's spot index, not the place in the list: of spots 2, 5 and
    // 7, the second candidate returns 5. After a no the picker stays open.
    if (AskMessage(GetPlayerFarmManagerPersonId(), GetMessageText(msg::kFacilitiesSpotAsk), kYesNoStyle, osWindow))
        g_ModalResult = int32_t(spots[i]);
}
