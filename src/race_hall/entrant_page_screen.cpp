// The hall screen's side of the entrant pages: page 1's candidate and entrant lists with their
// buttons and actions, page 3's rows of gates, weights, jockeys and markers, and page 4's list of
// the player's horses with its single entrant and the trial run's course class.
#include <algorithm>
#include <cstring>

#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "race/runner_card.h"
#include "race_hall/custom_race.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_records.h"
#include "race_hall/trial_titles.h"
#include "race_hall/versus_code.h"
#include "race_hall/versus_files.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/name_entry_dialogs.h"
#include "ui/save_screens.h"
#include "ui/screen_update.h"

namespace {

// With 24 pixels to a row, the 432-pixel candidate box of page 1 has room for 18 rows and the
// 192-pixel box of page 4 for 8.
constexpr int32_t kRowStep = 24;
constexpr int32_t kCandidateX = 32, kCandidateY = 72, kCandidateW = 352;
constexpr int32_t kEntrantX = 552, kEntrantY = 72, kEntrantW = 216;
constexpr uint16_t kPlayerTextColour = 0x6800, kOtherTextColour = 1;
constexpr uint16_t kPlayerTickedTextColour = 0x7F18, kOtherTickedTextColour = 0x7FFF;
constexpr int32_t kTickColour = 31, kTickLevel = 4, kTickHeight = 16;
constexpr int32_t kDetailsX = 24, kDetailsY = 40, kDetailRowY = 104;
constexpr int32_t kWheelLines = 3;
// Page 4: the row of slot and code buttons, the course class's group and item buttons, the
// single entrant's box.
constexpr int32_t kPage4ToolsY = 280;
constexpr int32_t kClassX = 552, kClassGroupY = 204, kClassItemY = 236;
constexpr int32_t kSingleEntrantX = 568, kSingleEntrantY = 104, kSingleEntrantW = 176, kSingleEntrantTextY = 108;

// Coordinates are narrowed to int16_t, so callers must pass values that fit; a third image of -1
// is what buttons with just two pictures pass by default.
HallButtonRecord Rec(uint16_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t normal, int32_t pressed,
                     int32_t third = -1)
{
    return HallButtonRecord{int16_t(x), int16_t(y), int16_t(w), int16_t(h), 0, id, normal, pressed, third};
}

// The speaker is asked for at each message instead of being kept, so a change of speaker after a
// slot is loaded takes effect with the next message.
void Say(MessageId m) { ShowMessage(PersonId(GetHallSpeaker()), GetMessageText(m), g_MainWindowHandle); }

// The count has to be in the message engine before Say fetches the text, because Say shows the
// message at once.
void SayLeftOut(uint32_t count)
{
    g_MessageEngine.SetNumber(count, 0);
    Say(msg::kHallEntrantsLeftOut);
}

// The first row starts at 40 + 104 = 144 and row 3 at 144 + 72 = 216. Building and drawing share
// this function, so the buttons and the printed cells of a row stay in line.
int32_t DetailRowY(uint32_t row) { return kDetailsY + kDetailRowY + kRowStep * int32_t(row); }

}  // namespace

// Row drawing calls this after restoring the background and before printing the text, so the blend
// colours the strip and leaves the letters untouched. The band is 16 pixels high in a 24-pixel
// step, which leaves a gap between neighbouring ticked rows.
void DrawHallRowTick(Canvas& canvas, int32_t x, int32_t y, int32_t w)
{
    canvas.BlendFill(x, y, w, kTickHeight, kTickColour, kTickLevel);
}

uint16_t HallRowTextColour(bool playerHorse, bool ticked)
{
    if (ticked) return playerHorse ? kPlayerTickedTextColour : kOtherTickedTextColour;
    return playerHorse ? kPlayerTextColour : kOtherTextColour;
}

// ---- Building -----------------------------------------------------------------------------------

void RaceHallScreen::BuildEntrantPage()
{
    // The row count and the list box come first because the scroll bar below is sized from the box
    // and RebuildCandidateList takes its page size from visibleRows.
    visibleRows = page == 4 ? kCandidateRowsPage4 : kCandidateRowsPage1;
    candidateRect = Rect(kCandidateX, kCandidateY, kCandidateW, page == 4 ? 192 : 432);
    entrantRect = page == 4 ? Rect(176, 352, 208, 192) : Rect(kEntrantX, kEntrantY, 216, 432);
    // The four sort buttons form the list's heading, ending at y 68 just above the rows at 72.
    // Their images go in pairs: button 0 uses 1287 and 1288, button 3 uses 1293 and 1294.
    const int32_t sortX[4] = {33, 211, 259, 339}, sortW[4] = {172, 42, 74, 44};
    for (uint16_t k = 0; k < 4; ++k)
        AddHighlightButton(Rec(kHallFirstSortButton + k, sortX[k], 44, sortW[k], 24, 1287 + 2 * k, 1288 + 2 * k));
    if (page == 4) {
        // One horse is entered: no automatic fill and no clearing beside the removal; the slot
        // and the code buttons sit under the shorter list, clear of the title picker.
        AddPictureButton(Rec(kHallAddButton, 432, 96, 88, 48, 1201, 1202));
        AddPictureButton(Rec(kHallRemoveButton, 432, 176, 88, 48, 1203, 1204));
        AddPictureButton(Rec(kHallSlotButton, 24, kPage4ToolsY, 128, 32, 1253, 1254));
        AddPictureButton(Rec(kHallWriteFileButton, 152, kPage4ToolsY, 128, 32, 1215, 1216));
        AddPictureButton(Rec(kHallShowCodeButton, 280, kPage4ToolsY, 128, 32, 1217, 1218));
        AddPictureButton(Rec(kHallFirstClassGroup, kClassX, kClassGroupY, 48, 24, 1273, 1274));
        AddPictureButton(Rec(kHallFirstClassGroup + 1, kClassX + 48, kClassGroupY, 48, 24, 1275, 1276));
        for (uint16_t k = 0; k < kHallClassItems; ++k) {
            // Each item shows its class's home distance, the same in both groups.
            const int32_t d = int32_t(TrialClassHomeDistance(k));
            // Items fill three columns row by row: item 4 goes to column 1, row 1, at x 552 + 64 =
            // 616 and y 236 + 24 = 260. The distance index picks the image from two parallel runs
            // that lie 96 apart.
            AddPictureButton(Rec(kHallFirstClassItem + k, kClassX + 64 * (k % 3), kClassItemY + 24 * (k / 3), 64, 24,
                                 927 + d, 1023 + d));
        }
        // This finds the buttons by id, so it can run only once the group and item buttons above
        // exist.
        RefreshTrialClassButtons();
        // Between the title picker and the carried titles: take the marked titles along, put
        // the marked carried ones back; below them the trial records.
        const struct {
            uint16_t id;
            int16_t y;
            const char* label;
        } titleButtons[] = {{kHallTakeTitlesButton, 384, "持っていく"}, {kHallReturnTitlesButton, 424, "戻す"},
                            {kHallRecordsButton, 520, "記録"}};
        for (const auto& tb : titleButtons) {
            HallTextButton* b = AddTextButton(Rec(tb.id, 440, tb.y, 88, 24, 1281, 1282));
            b->SetLabel(tb.label);
            // The two title buttons start disabled; the records button needs no marked title and
            // can be used from the start.
            b->enabled = tb.id == kHallRecordsButton;
        }
    } else {
        AddPictureButton(Rec(kHallFillButton, 432, 136, 88, 48, 1199, 1200));
        AddPictureButton(Rec(kHallAddButton, 432, 216, 88, 48, 1201, 1202));
        AddPictureButton(Rec(kHallRemoveButton, 432, 296, 88, 48, 1203, 1204));
        AddPictureButton(Rec(kHallClearButton, 432, 376, 88, 48, 1205, 1206));
        AddPictureButton(Rec(kHallSlotButton, 24, 512, 128, 32, 1253, 1254));
        AddPictureButton(Rec(kHallWriteFileButton, 152, 512, 128, 32, 1215, 1216));
        AddPictureButton(Rec(kHallShowCodeButton, 280, 512, 128, 32, 1217, 1218));
    }
    AddPictureButton(Rec(kHallReadFilesButton, 528, 512, 128, 32, 1225, 1226));
    AddPictureButton(Rec(kHallCodeButton, 656, 512, 128, 32, 1227, 1228));
    AddPictureButton(Rec(kHallNextButton, 528, 560, 128, 32, 1229, 1230));
    AddPictureButton(Rec(kHallBackButton, 656, 560, 128, 32, 1249, 1250));
    scrollBar = new VScrollBar;
    AddChild(scrollBar);
    scrollBar->SetKind(0);
    scrollBar->Place(Rect(kCandidateX + kCandidateW + 4, kCandidateY, 16, candidateRect.h));
    // The order matters: ShowSlotButton makes sure a world is loaded, and RebuildCandidateList
    // then queries the horses of that world. Both get 0 so that they set up state without asking
    // for a redraw.
    ShowSlotButton(0);
    RebuildCandidateList(0);
}

// Buttons are made for the full capacity, whatever the number of entrants; RefreshDetailButtons at
// the end disables the rows that have no entrant. A button's id is the first id of its block plus
// the row, which is how HandleDetailsPage finds the row again.
void RaceHallScreen::BuildDetailsPage()
{
    for (uint16_t i = 0; i < kHallEntrantCapacity; ++i) {
        const int32_t y = DetailRowY(i);
        AddPictureButton(Rec(kHallFirstGateDown + i, kDetailsX + 16, y, 16, 16, 1213, 1214));
        AddPictureButton(Rec(kHallFirstGateUp + i, kDetailsX + 72, y, 16, 16, 1211, 1212));
        AddTextButton(Rec(kHallFirstJockeyButton + i, kDetailsX + 264, y - 4, 88, 24, 1281, 1282));
        AddPictureButton(Rec(kHallFirstWeightDown + i, kDetailsX + 360, y, 16, 16, 1213, 1214));
        AddPictureButton(Rec(kHallFirstWeightUp + i, kDetailsX + 416, y, 16, 16, 1211, 1212));
        int32_t mw = 0, mh = 0;
        g_ImageCache.GetImageSize(1297, &mw, &mh);
        // A marker image taller than the 16-pixel row text is moved up by half the excess: a
        // height of 24 gives y - 4. If the image reports no size, 40 by 16 is used so that the
        // button still has an area.
        AddMarkerButton(Rec(kHallFirstRowMarker + i, kDetailsX + 440, y - (mh > 16 ? (mh - 16) / 2 : 0), mw ? mw : 40,
                            mh ? mh : 16, 1297, 1298, 1325));
    }
    AddTextButton(Rec(kHallNameButton, kDetailsX + 136, kDetailsY + 32, 128, 24, 1279, 1280));
    AddTextButton(Rec(kHallGoingButton, kDetailsX + 312, kDetailsY + 32, 72, 24, 1277, 1278));
    AddTextButton(Rec(kHallResetButton, kDetailsX + 400, kDetailsY + 32, 56, 24, 1283, 1284));
    AddPictureButton(Rec(kHallNextButton, 528, 560, 128, 32, 1229, 1230));
    AddPictureButton(Rec(kHallBackButton, 656, 560, 128, 32, 1249, 1250));
    RefreshDetailButtons();
}

// Brings the buttons in line with the entrant list and the choice without drawing anything; a
// caller whose page is already on screen has to redraw afterwards, as HandleDetailsPage does.
void RaceHallScreen::RefreshDetailButtons()
{
    for (uint32_t i = 0; i < kHallEntrantCapacity; ++i) {
        const bool used = i < g_HallEntrants.count;
        for (uint16_t first : {kHallFirstGateDown, kHallFirstGateUp, kHallFirstWeightDown, kHallFirstWeightUp,
                               kHallFirstJockeyButton, kHallFirstRowMarker})
            if (PictureButton* b = FindButton(uint16_t(first + i))) b->enabled = used;
        // The cast relies on this block of ids having been created with AddTextButton. A missing
        // button stays null through the cast and is skipped.
        auto* jockey = static_cast<HallTextButton*>(FindButton(uint16_t(kHallFirstJockeyButton + i)));
        if (jockey) jockey->SetLabel(used ? GetJockeyFullName(g_HallEntrants.records[i].jockeyId) : "－－－");
        // The test of used comes first, so a row past the count shows an unset marker and its
        // record's flags are not read.
        if (rowMarkers[i]) rowMarkers[i]->set = used && (g_HallEntrants.records[i].flags & kHallEntrantMarked);
    }
    if (auto* b = static_cast<HallTextButton*>(FindButton(kHallNameButton))) b->SetLabel(choice.raceName);
    if (auto* b = static_cast<HallTextButton*>(FindButton(kHallGoingButton)))
        b->SetLabel(GetGoingOptionText(choice.goingOption));
    if (auto* b = static_cast<HallTextButton*>(FindButton(kHallResetButton))) b->SetLabel("戻す");
}

// ---- The slot and the candidates ----------------------------------------------------------------

void RaceHallScreen::ShowSlotButton(int redraw)
{
    // The loaded slot can be read only after this call, since it may be what loads a world.
    EnsureHallWorldLoaded(kHallNoSlot, &damagedSlotsToTell);
    // A loaded slot outside the save slots falls back to the pictures of slot 0. Otherwise the
    // pair follows the slot: slot 2 gives 1253 + 4 = 1257 and 1254 + 4 = 1258.
    const uint32_t s = GetHallLoadedSlot() < kSaveSlots ? GetHallLoadedSlot() : 0;
    if (PictureButton* b = FindButton(kHallSlotButton)) {
        b->normalPicture = int32_t(1253 + 2 * s);
        b->pressedPicture = int32_t(1254 + 2 * s);
        if (redraw) b->DrawState(0);
    }
}

// Changes the world the candidates come from. The entrant list is left alone even on success, as
// its records hold their own runner cards. Leaving the chooser without a valid slot changes
// nothing, but the final redraw still runs.
void RaceHallScreen::ChooseHallSlot()
{
    const uint32_t slot = ChooseSaveSlot(0);
    if (slot < kSaveSlots && LoadHallWorldFromSlot(slot)) {
        // The loaded world's special person speaks from now on, in the trial run too.
        if (IsTrialPage()) trial.speaker = uint16_t(GetSelectedSpecialPerson());
        ShowSlotButton(0);
        // The candidate ids belong to the world that was loaded before, so they have to be queried
        // again; their ticks are lost with them.
        RebuildCandidateList(0);
    } else if (slot < kSaveSlots) {
        // Refused; the loaded world, its candidates and the entrants stay as they were. A
        // damaged game is told in the hall's words, as when the hall passes it over, naming the
        // slot whose horses stay in use.
        if (SaveSlotHasData(slot)) TellDamagedHallSlots(1u << slot);
        else Say(msg::kLoadNoData);
    }
    Redraw();
}

// Starts the list afresh for the loaded world: ticks are cleared and the view returns to the top,
// while the sort key the player chose is kept.
void RaceHallScreen::RebuildCandidateList(int redraw)
{
    // The queries write through a bare pointer, so the buffer is made large enough for ids from 0
    // up to kRaceHorseNone and cut to the returned count afterwards.
    std::vector<uint16_t> ids(kRaceHorseNone + 1);
    uint32_t n;
    if (IsTrialPage()) {
        n = QueryManagedHorses(0, nullptr, ids.data());
        ids.resize(n);
        // The trial run takes horses aged 4 or more: a 3-year-old is removed here and a 4-year-old
        // stays.
        ids.erase(std::remove_if(ids.begin(), ids.end(), [](uint16_t h) { return GetRaceHorseAge(h) < 4; }), ids.end());
    } else {
        n = QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28,
                            [](uint32_t h) -> uint32_t { return IsHallCandidate(h) ? 1 : 0; }, ids.data());
        ids.resize(n);
    }
    candidates = ids;
    // The ticks run parallel to the candidates, one for each index, and hold 0 or 1. They must
    // change size and order together, which is why sorting takes both vectors.
    ticks.assign(candidates.size(), 0);
    tickedCount = 0;
    scrollTop = 0;
    SortCandidateIds(candidates, ticks, sortKey);
    if (scrollBar) {
        scrollBar->minimum = 0;
        // An empty list gets a maximum of 1 in the trial run and 0 on page 1; otherwise the
        // maximum is the number of candidates.
        scrollBar->maximum = std::max<int32_t>(int32_t(candidates.size()), IsTrialPage() ? 1 : 0);
        scrollBar->pageSize = int32_t(visibleRows);
        scrollBar->position = 0;
    }
    for (uint16_t k = 0; k < 4; ++k)
        if (PictureButton* b = FindButton(uint16_t(kHallFirstSortButton + k))) b->enabled = !candidates.empty();
    // With no candidate ticked any more, the add and code buttons have to be disabled again.
    UpdateEntrantButtons();
    if (redraw) Redraw();
}

// A key of kKeepSortKey or above sorts again by the present key. The rows are drawn only when the
// sort returns non-zero, and the scroll position does not move.
void RaceHallScreen::SortCandidates(uint32_t key)
{
    if (key < kKeepSortKey) sortKey = key;
    if (SortCandidateIds(candidates, ticks, sortKey)) DrawCandidateRows();
}

// The result is wider than a horse id so that -1 can stand for no single choice without clashing
// with an id. Callers have to test for it before using the value as a horse.
int32_t RaceHallScreen::SingleTickedCandidate() const
{
    if (tickedCount != 1) return -1;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (ticks[i]) return candidates[i];
    return -1;
}

// Page 1 allows several ticks, the trial run one at most. With trial ticks 0,1,0 a click on index
// 2 clears the list first and gives 0,0,1, while a click on index 1 skips the clearing and simply
// unticks it.
void RaceHallScreen::ToggleCandidateTick(uint32_t index, int redraw)
{
    if (index >= candidates.size()) return;
    if (IsTrialPage() && !ticks[index]) {
        std::fill(ticks.begin(), ticks.end(), 0);
        tickedCount = 0;
    }
    ticks[index] = !ticks[index];
    // Counting afresh keeps tickedCount right after both the clearing and the toggle. It matches
    // the value 1 exactly, so ticks must not hold other non-zero values.
    tickedCount = uint32_t(std::count(ticks.begin(), ticks.end(), 1));
    if (redraw) DrawCandidateRows();
    UpdateEntrantButtons();
}

// An entrant's tick is a bit in its own record, not in a parallel vector as for the candidates, so
// it stays with the record. The exclusive or leaves the other flags as they are.
void RaceHallScreen::ToggleEntrantTick(uint32_t index)
{
    if (index >= g_HallEntrants.count) return;
    g_HallEntrants.records[index].flags ^= kHallEntrantTicked;
    RedrawEntrantRows();
    UpdateEntrantButtons();
}

// Must be called after any change to the ticks or the entrant list, since the buttons' enabled
// state is worked out here from tickedCount and the entrant count. The code buttons need exactly
// one ticked candidate; removal needs a ticked entrant on page 1 but just an entrant in the trial
// run.
void RaceHallScreen::UpdateEntrantButtons()
{
    if (page != 1 && page != 4) return;
    const uint32_t n = g_HallEntrants.count;
    // Buttons the present page lacks, such as the fill and clear buttons on page 4, are not found
    // and are skipped, so one set of rules serves both pages.
    auto set = [&](uint16_t id, bool on) {
        if (PictureButton* b = FindButton(id)) {
            b->enabled = on;
            // While the screen is not shown the state is only stored, which lets this run during
            // building without drawing.
            if (style & kStyleShown) b->DrawState(0);
        }
    };
    set(kHallFillButton, !candidates.empty() && n < kHallEntrantCapacity);
    set(kHallWriteFileButton, tickedCount == 1);
    set(kHallShowCodeButton, tickedCount == 1);
    set(kHallAddButton, tickedCount > 0);
    set(kHallReadFilesButton, n < kHallEntrantCapacity);
    set(kHallCodeButton, n < kHallEntrantCapacity);
    set(kHallRemoveButton, IsTrialPage() ? n > 0 : CountTickedHallEntrants(g_HallEntrants) > 0);
    set(kHallClearButton, n > 0);
}

// The wheel may ask for positions beyond either end. With 30 candidates and 18 visible rows the
// last top is 12, so a request for 15 becomes 12 and one for -3 becomes 0; a list shorter than the
// box stays at 0.
void RaceHallScreen::ScrollCandidates(int32_t top)
{
    const int32_t most = std::max(0, int32_t(candidates.size()) - int32_t(visibleRows));
    top = std::clamp(top, 0, most);
    if (uint32_t(top) == scrollTop) return;
    scrollTop = uint32_t(top);
    // The bar is set from the limited value, so it agrees with the rows even when the request went
    // too far.
    if (scrollBar) {
        scrollBar->position = top;
        scrollBar->Redraw();
    }
    DrawCandidateRows();
}

// Positive steps move towards the top: from row 6 one step goes to row 3. The subtraction is
// signed, so it may fall below 0 and be limited in ScrollCandidates. The event is reported as
// taken even when the base window did not take it.
int RaceHallScreen::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (page == 1 || page == 4) ScrollCandidates(int32_t(scrollTop) - e.wheelSteps * kWheelLines);
    return taken ? taken : 1;
}

// ---- Rows ---------------------------------------------------------------------------------------

void RaceHallScreen::DrawCandidateRow(uint32_t row)
{
    const int32_t y = candidateRect.y + kRowStep * int32_t(row);
    // The background is restored before the range check, so a row past the end of the list loses
    // its old text. The tick and then the text go on top, and the caller must have selected the
    // window for drawing.
    panelStore.Restore(*this, kStripCandidateRow, candidateRect.x, y);
    const size_t i = size_t(scrollTop + row);
    if (i >= candidates.size()) return;
    const uint16_t h = candidates[i];
    if (ticks[i]) DrawHallRowTick(*this, candidateRect.x, y, kCandidateW);
    const bool own = IsPlayerHorse(h);
    // Ownership is tested before the farm, so a horse the player both bred and owns is shown as 所有
    // and not as 生産.
    const char* relation = own ? "所有" : GetRaceHorseFarm(h) == kPlayerFarm ? "生産" : "－－";
    SetTextColour(4, HallRowTextColour(own, ticks[i] != 0), 0);
    PrintAt(this, candidateRect.x, y, "%-20s  %w%s  %6d万  %s", GetRaceHorseMarkedName(h, 1), GetRaceHorseAge(h),
            GetRaceHorseSexText(h), GetRaceHorseClassEarnings(h), relation);
}

// Goes through the visible rows, not the candidates, so that the unused rows at the end of a short
// list are cleared too. The ScreenUpdate object lives until the function returns and so spans the
// whole loop.
void RaceHallScreen::DrawCandidateRows()
{
    SelectForDrawing();
    ScreenUpdate update;
    for (uint32_t r = 0; r < visibleRows; ++r) DrawCandidateRow(r);
}

// Name, age and sex come from the record's card and not from the loaded world, so the row stays
// right after another slot is chosen. As with the candidates, the restore comes before the count
// check so that a removed entrant disappears.
void RaceHallScreen::DrawEntrantRow(uint32_t row)
{
    const int32_t y = kEntrantY + kRowStep * int32_t(row);
    panelStore.Restore(*this, kStripEntrantRow, kEntrantX, y);
    if (row >= g_HallEntrants.count) return;
    const HallEntrantRecord& r = g_HallEntrants.records[row];
    const bool ticked = (r.flags & kHallEntrantTicked) != 0;
    if (ticked) DrawHallRowTick(*this, kEntrantX, y, kEntrantW);
    SetTextColour(4, HallRowTextColour(r.card.HasFlag(kIsPlayerRunner), ticked), 0);
    PrintAt(this, kEntrantX, y, "%-20s  %w%s", r.card.GetMarkedName(), r.card.Age, GetSexName(r.card.Sex));
}

void RaceHallScreen::DrawSingleEntrant()
{
    panelStore.Restore(*this, kStripSingleEntrant, kSingleEntrantX, kSingleEntrantY);
    if (!g_HallEntrants.count) return;
    const RunnerCard& card = g_HallEntrants.records[0].card;
    const char* name = card.GetMarkedName();
    // Centres the name at 8 pixels a byte, so a two-byte character counts as 16. A name of 10
    // bytes is 80 pixels wide and starts at 568 + (176 - 80) / 2 = 616; 22 bytes fill the box
    // exactly.
    const int32_t x = kSingleEntrantX + (kSingleEntrantW - 8 * int32_t(std::strlen(name))) / 2;
    SetTextColour(4, card.HasFlag(kIsPlayerRunner) ? kPlayerTextColour : kOtherTextColour, 0);
    PrintAt(this, x, kSingleEntrantTextY, "%s", name);
}

// Gate and weight are the cells that change on this page, so their strips are restored before
// printing. They are printed in the plain colour; the player's colour is set later, just for the
// name.
void RaceHallScreen::DrawDetailRow(uint32_t row)
{
    const int32_t y = DetailRowY(row);
    panelStore.Restore(*this, kStripGateCell, kDetailsX + 34, y);
    panelStore.Restore(*this, kStripWeightCell, kDetailsX + 378, y);
    const bool used = row < g_HallEntrants.count;
    SetTextColour(4, kOtherTextColour, 0);
    if (!used) {
        PrintAt(this, kDetailsX + 38, y, "－");
        PrintAt(this, kDetailsX + 380, y, "－－");
        return;
    }
    const HallEntrantRecord& r = g_HallEntrants.records[row];
    // A requested gate counts from 0 and must be below the number of entrants. With 8 entrants the
    // value 7 prints a number, while 8 or more is shown as a dash.
    if (r.requestedGate < g_HallEntrants.count)
        PrintAt(this, kDetailsX + 44, y, "%s", GetNumberGlyph(int32_t(r.requestedGate)));
    else
        PrintAt(this, kDetailsX + 44, y, "－");
    PrintAt(this, kDetailsX + 380, y, "%w", uint32_t(r.carriedWeight));
    SetTextColour(4, r.card.HasFlag(kIsPlayerRunner) ? kPlayerTextColour : kOtherTextColour, 0);
    PrintAt(this, kDetailsX + 96, y, "%s", r.card.GetMarkedName());
}

// ---- Page 1's actions ---------------------------------------------------------------------------

void RaceHallScreen::AddTickedCandidates()
{
    // The checks run from the ones that change nothing to the one that empties the list: nothing
    // ticked, field full, name not carried, then the question about replacing.
    if (tickedCount == 0) return;
    if (g_HallEntrants.count >= kHallEntrantCapacity) {
        Say(msg::kHallFieldFull);
        return;
    }
    // The trials keep a run's horse as its versus code: a horse whose name the code cannot carry
    // would come back as another horse, or not at all.
    char misfit[3];
    const int32_t single = SingleTickedCandidate();
    // This stands before the question on replacing, so the present entrant is not given up for a
    // horse that would then be refused.
    if (IsTrialPage() && single >= 0 && !IsVersusNameCarried(GetRaceHorseName(uint32_t(single), 0), misfit)) {
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kTrialNameNotCarried), GetRaceHorseName(uint32_t(single), 0), misfit);
        ShowMessage(PersonId(GetHallSpeaker()), text, g_MainWindowHandle);
        return;
    }
    if (IsTrialPage() && g_HallEntrants.count) {
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kHallReplaceEntrantAsk), g_HallEntrants.records[0].card.GetMarkedName());
        // Any answer but 1 leaves both the entrant and the ticks as they were. The list is emptied
        // only after consent and before the loop, which adds to what is there.
        if (AskMessage(PersonId(GetHallSpeaker()), text, 5, g_MainWindowHandle) != 1) return;
        ClearHallEntrantList(g_HallEntrants);
    }
    // Horses enter in the order of the sorted list until the field is full, and a tick is cleared
    // only when the horse was really added. With three ticked and two places free, the first two
    // enter if accepted and the third stays ticked.
    for (size_t i = 0; i < candidates.size() && g_HallEntrants.count < kHallEntrantCapacity; ++i)
        if (ticks[i] && AddHallEntrantFromHorse(g_HallEntrants, candidates[i])) ticks[i] = 0;
    // What is still ticked is what was left out, whether for lack of room or because it was
    // refused; the same number goes into the closing message, after the lists have been drawn.
    tickedCount = uint32_t(std::count(ticks.begin(), ticks.end(), 1));
    DrawCandidateRows();
    RedrawEntrantRows();
    UpdateEntrantButtons();
    if (tickedCount) SayLeftOut(tickedCount);
}

// Tells the player why a disabled code button does nothing, giving the number of ticked horses. It
// returns true only when the point lies on such a button and the message was shown; an enabled or
// absent button is passed over.
bool RaceHallScreen::ExplainCodeButtonAt(const Point& at)
{
    for (uint16_t id : {kHallWriteFileButton, kHallShowCodeButton}) {
        const PictureButton* b = FindButton(id);
        if (!b || b->enabled || !PointInRect(at, static_cast<const Rect&>(*b))) continue;
        g_MessageEngine.SetNumber(tickedCount, 0);
        Say(msg::kHallPickOneHorseForCode);
        return true;
    }
    return false;
}

// The single trial entrant is removed without needing a tick, so the whole list is cleared there.
// On page 1 the call ends without drawing when no entrant is ticked.
void RaceHallScreen::RemoveTickedEntrants()
{
    if (IsTrialPage())
        ClearHallEntrantList(g_HallEntrants);
    else if (CountTickedHallEntrants(g_HallEntrants))
        RemoveTickedHallEntrants(g_HallEntrants);
    else
        return;
    RedrawEntrantRows();
    UpdateEntrantButtons();
}

void RaceHallScreen::ClearEntrants()
{
    if (!g_HallEntrants.count) return;
    ClearHallEntrantList(g_HallEntrants);
    RedrawEntrantRows();
    UpdateEntrantButtons();
}

// Fills the free places from the current candidates through the player's filter; ticks play no
// part. The screen is redrawn as soon as the dialog closes, whether it was confirmed or not.
void RaceHallScreen::FillFieldAutomatically()
{
    if (g_HallEntrants.count >= kHallEntrantCapacity) return;
    FillFilter filter;
    if (!RunFillFilterDialog(filter)) {
        Redraw();
        return;
    }
    Redraw();
    // Two failures are told apart: no candidate passes the filter, or some pass but none could be
    // added to the list.
    const std::vector<uint16_t> choices = FillChoices(candidates, filter);
    if (choices.empty()) {
        Say(msg::kHallFillNoneFound);
        return;
    }
    if (!AddFillChoices(g_HallEntrants, choices)) {
        Say(msg::kHallFillAllEntered);
        return;
    }
    RedrawEntrantRows();
    UpdateEntrantButtons();
    // The count is read after the adding, so the message says whether the field is now full or has
    // merely grown.
    ShowMessage(PersonId(GetHallSpeaker()),
                g_HallEntrants.count >= kHallEntrantCapacity ? "フルゲート登録しました。" : "追加登録しました。",
                g_MainWindowHandle);
}

// Also serves page 4 through HandleTrialEntryPage, so the called actions make their own
// distinction for the trial run. An id that is neither listed nor one of the four sort buttons
// does nothing.
void RaceHallScreen::HandleEntrantPage(uint16_t buttonId)
{
    switch (buttonId) {
    case kHallSlotButton: ChooseHallSlot(); return;
    case kHallWriteFileButton: SaveVersusFile(); return;
    case kHallShowCodeButton: ShowHorseVersusCode(); return;
    case kHallReadFilesButton: LoadVersusFiles(); return;
    case kHallCodeButton: EnterVersusCode(); return;
    case kHallAddButton: AddTickedCandidates(); return;
    case kHallRemoveButton: RemoveTickedEntrants(); return;
    case kHallFillButton: FillFieldAutomatically(); return;
    case kHallClearButton: ClearEntrants(); return;
    default: break;
    }
    if (buttonId >= kHallFirstSortButton && buttonId < kHallFirstSortButton + 4)
        SortCandidates(buttonId - kHallFirstSortButton);
}

// ---- Page 4's own buttons -----------------------------------------------------------------------

void RaceHallScreen::RefreshTrialClassButtons()
{
    // The class is the one stored value; group and item are derived from it here. Group 0 has the
    // turf items and group 1 the dirt items, and item buttons beyond the group's number are
    // disabled. Nothing is drawn.
    const uint32_t group = TrialClassGroup(trial.courseClass), item = TrialClassItem(trial.courseClass);
    for (uint16_t g = 0; g < 2; ++g)
        if (auto* b = static_cast<HallPictureButton*>(FindButton(uint16_t(kHallFirstClassGroup + g))))
            b->selected = g == group;
    for (uint16_t k = 0; k < kHallClassItems; ++k)
        if (auto* b = static_cast<HallPictureButton*>(FindButton(uint16_t(kHallFirstClassItem + k)))) {
            b->enabled = k < (group ? kTrialDirtItems : kTrialTurfItems);
            b->selected = k == item;
        }
}

// Only a change of class runs on to the refresh and drawing at the end; the other branches return
// because their actions are complete in themselves.
void RaceHallScreen::HandleTrialEntryPage(uint16_t buttonId)
{
    if (buttonId == kHallFirstClassGroup || buttonId == kHallFirstClassGroup + 1) {
        trial.courseClass = SelectTrialClassGroup(trial.courseClass, buttonId - kHallFirstClassGroup);
    } else if (buttonId >= kHallFirstClassItem && buttonId < kHallFirstClassItem + kHallClassItems) {
        trial.courseClass = SelectTrialClassItem(trial.courseClass, buttonId - kHallFirstClassItem);
    } else if (buttonId == kHallTakeTitlesButton) {
        TakeMarkedTitles();
        return;
    } else if (buttonId == kHallReturnTitlesButton) {
        ReturnMarkedTitles();
        return;
    } else if (buttonId == kHallRecordsButton) {
        ShowTrialRecords();
        return;
    } else {
        // The shared actions of page 1: sorting, the slot, adding, removing, the codes.
        HandleEntrantPage(buttonId);
        return;
    }
    RefreshTrialClassButtons();
    // RefreshTrialClassButtons has only set the fields, and a change of group can alter the state
    // of several items, so both groups and the whole row of items are drawn again.
    for (uint16_t id = kHallFirstClassGroup; id < kHallFirstClassGroup + 2; ++id)
        if (PictureButton* b = FindButton(id)) b->DrawState(0);
    for (uint16_t k = 0; k < kHallClassItems; ++k)
        if (PictureButton* b = FindButton(uint16_t(kHallFirstClassItem + k))) b->DrawState(0);
}

// ---- Page 3's actions ---------------------------------------------------------------------------

void RaceHallScreen::HandleDetailsPage(uint16_t buttonId)
{
    HallEntrantList& list = g_HallEntrants;
    auto rowOf = [&](uint16_t first) { return uint32_t(buttonId - first); };
    if (buttonId == kHallGoingButton) {
        // The option goes round 0 to 4: 3 leads to 4, the random going, and 4 leads to (4 + 1) % 5
        // = 0.
        SetGoingOption(choice, (choice.goingOption + 1) % (kHallGoingRandom + 1));
    } else if (buttonId == kHallNameButton) {
        char name[kHallRaceNameBytes + 1];
        // The dialog edits a copy, so the race name stays as it was if the dialog is not
        // confirmed. The copy has the array's full 16 bytes, 15 for the name and one for the
        // terminator.
        std::memcpy(name, choice.raceName, sizeof name);
        if (RunFullWidthCommentDialog(name, int32_t(kHallRaceNameBytes + 1))) SetHallRaceName(choice, name);
    } else if (buttonId == kHallResetButton) {
        SetGoingOption(choice, kHallGoingRandom);
        SetHallRaceName(choice, "カスタムレース");
        ResetEntrantDetails(list);
    } else {
        // Starts at the capacity, which is never below the entrant count, so a row counts as valid
        // only after one of the branches has set it.
        uint32_t row = kHallEntrantCapacity;
        // Each block of ids is bounded by the first id of the next one, so the blocks must keep
        // this order: gate down, gate up, jockey, weight down, weight up, marker. Inserting or
        // moving ids elsewhere breaks the row calculation.
        if (buttonId >= kHallFirstGateDown && buttonId < kHallFirstGateUp) {
            row = rowOf(kHallFirstGateDown);
            if (row < list.count) list.records[row].requestedGate = uint8_t(CycleGateDown(list, row));
        } else if (buttonId >= kHallFirstGateUp && buttonId < kHallFirstJockeyButton) {
            row = rowOf(kHallFirstGateUp);
            if (row < list.count) list.records[row].requestedGate = uint8_t(CycleGateUp(list, row));
        } else if (buttonId >= kHallFirstJockeyButton && buttonId < kHallFirstWeightDown) {
            row = rowOf(kHallFirstJockeyButton);
            if (row < list.count) {
                const uint16_t j = RunJockeyChooser();
                // A result of kJockeyNone or above is not a jockey, and the entrant then keeps the
                // one it has.
                if (j < kJockeyNone) list.records[row].jockeyId = j;
            }
        } else if (buttonId >= kHallFirstWeightDown && buttonId < kHallFirstWeightUp) {
            row = rowOf(kHallFirstWeightDown);
            if (row < list.count) list.records[row].carriedWeight = uint8_t(StepWeight(list.records[row].carriedWeight, 0));
        } else if (buttonId >= kHallFirstWeightUp && buttonId < kHallFirstRowMarker) {
            row = rowOf(kHallFirstWeightUp);
            if (row < list.count) list.records[row].carriedWeight = uint8_t(StepWeight(list.records[row].carriedWeight, 1));
        } else if (buttonId >= kHallFirstRowMarker && buttonId < kHallFirstRowMarker + kHallRowMarkers) {
            row = rowOf(kHallFirstRowMarker);
            // This flips only the record's flag; the marker button takes it over in
            // RefreshDetailButtons below.
            if (row < list.count) list.records[row].flags ^= kHallEntrantMarked;
        } else {
            return;
        }
        // A button of a row without an entrant has changed nothing, so the refresh is skipped.
        if (row >= list.count) return;
    }
    // Labels and markers are brought up to date before the redraw, which would otherwise show the
    // old ones. This also runs after a dialog that changed nothing.
    RefreshDetailButtons();
    Redraw();
}
