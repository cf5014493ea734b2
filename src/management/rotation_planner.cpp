/*
 * Runs the modal screen on which a horse's rotation plan is edited, next to a list of saved plans
 * and a calendar that previews one of them. PlanPanel loads the horse's plan into its own copy,
 * the buttons change that copy, and only OnDecide commits it; closing drops it. The list turns a
 * click into a command carrying the plan's number, which the screen answers with a menu for
 * loading, saving, moving, renaming or deleting. On each tick the screen passes the highlighted
 * plan on to the calendar. Saved plans are read from and written to the shared store directly, so
 * changes to them stay even when the planner is closed without deciding.
 */
#include "management/rotation_planner.h"

#include <algorithm>
#include <cstring>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/race_horse_window.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/race_detail.h"
#include "ui/buttons.h"
#include "ui/panel.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

// Set only while the race programme runs from OnAddRace, and null otherwise. The panel does not
// own itself through it; Close clears it if it still points there.
PlanPanel* g_ActiveRotationPlanner = nullptr;

// Lets code outside the planner add a race without knowing the panel. Without an active planner
// nothing happens and the result is 0.
int AddRaceToActivePlanner(uint16_t code) { return g_ActiveRotationPlanner ? g_ActiveRotationPlanner->AddRace(code) : 0; }

namespace {

constexpr int32_t kPlannerBackground = 0x0421;
constexpr int32_t kPlannerWhite = 0x7FFF;
constexpr int32_t kPlannerDateOutline = 0x0CF1;
constexpr int32_t kPlannerTurfOutline = 0x1961;
constexpr int32_t kPlannerDirtOutline = 0x4520;
constexpr int32_t kPlannerDatePicture = 1632;
constexpr int32_t kPlanPanelPicture = 1672;
constexpr int32_t kSavedListPicture = 1673;
constexpr int32_t kSavedNumberPicture = 5522;
constexpr int32_t kCalendarDigitPicture = 5689;
constexpr int32_t kCalendarMonthPicture = 5701;
constexpr int32_t kCalendarWeekPicture = 5702;
constexpr int32_t kGapBackToBack = 5745;
constexpr int32_t kGapOneWeek = 5746;
constexpr int32_t kGapMarker = 794;
constexpr int32_t kCalendarArrow = 20;
constexpr uint32_t kCalendarBackdrop = 65;
constexpr uint32_t kPlanNameBytes = 25;  // 24 bytes of text and the end

// The planner's buttons: race, rest, decide, close (normal, pressed, normal), then a remove.
constexpr int32_t kRaceButtonFrames[] = {3706, 3711, 3706, -1};
constexpr int32_t kRestButtonFrames[] = {3707, 3712, 3707, -1};
constexpr int32_t kDecideButtonFrames[] = {3708, 3713, 3708, -1};
constexpr int32_t kCloseButtonFrames[] = {3709, 3714, 3709, -1};
constexpr int32_t kRemoveButtonFrames[] = {3710, 3715, 3710, -1};

// Load, save, move, rename and delete. The order is tied to the case numbers in
// OnSavedPlanCommand, so both must change together.
const char* const kSavedPlanMenu[5] = {"導入", "保存", "入れ替え", "名前変更", "削除"};

PersonId PlannerTrainer(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }
const char* PlannerText(uint32_t message) { return GetMessageText(message); }

// Sets who the next messages are about. It is called before the texts are shown, because the
// subjects are shared by the whole message engine and may still be those of another horse.
void SetHorseAndTrainer(uint32_t horse)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
}

AnimatedButton* MakePlannerButton(uint16_t id, const Rect& r, const int32_t* frames)
{
    return new AnimatedButton(id, r, Rect(0, 0, r.w, r.h), 0xFFFF, 1, frames, -1);
}

Point MouseIn(const Window& w)
{
    // Without a display context the point stays at -1, -1, and taking off the window's corner
    // keeps it outside a window placed at or right of and below the origin.
    Point p(-1, -1);
    if (DisplayContext* dc = g_App.FindDisplayContext(w.osWindow)) dc->GetMousePoint(p);
    const Rect at = w.ScreenRect();
    return Point(p.x - at.x, p.y - at.y);
}

// The rest's text: its weeks as months.
void RestText(char (&out)[64], uint16_t code)
{
    // The code holds weeks and a month counts as four of them: 4 weeks show as 1 and 24 as 6.
    FormatToBuffer(out, "放牧：%yカ月", GetRaceCodeSpecialNumber(code) / 4);
}

// The gap label: back to back, one week between, or the weeks between as a number.
void DrawGapLabel(Canvas* canvas, int32_t gap, int32_t x, int32_t y, int32_t narrow)
{
    if (gap == 1) {
        g_ImageCache.DrawImage(kGapBackToBack, x - 4, y, 4, canvas, 1);
    } else if (gap == 2) {
        g_ImageCache.DrawImage(kGapOneWeek, x, y, 4, canvas, 1);
    } else {
        char text[16] = {};
        // The gap is the distance between two dates, so the free weeks between them are one fewer:
        // a gap of 5 prints 4.
        FormatToBuffer(text, "%d", gap - 1);
        // From a gap of 11 the number has two digits (11 - 1 = 10), and the text starts further
        // left to stay centred under the marker.
        DrawOutlinedShadowText(canvas, gap >= 11 ? x - narrow : x, y, text, kPlannerWhite, kPlannerBackground);
    }
}

void CopySavedPlan(uint32_t from, uint32_t to)
{
    char name[27] = {};
    // The buffer starts as zeros and one byte less than its size is copied, so the name stays
    // terminated even when it is cut.
    std::strncpy(name, GetRotationPlanName(from), sizeof name - 1);
    SetRotationPlanName(to, name);
    for (uint32_t i = 0; i < kRotationPlanSteps; ++i) SetRotationPlanStep(to, i, GetRotationPlanStep(from, i));
}

}  // namespace

// ---- Shared --------------------------------------------------------------------------------------------

int32_t PlanGapWeeks(const RotationPlan& plan, int32_t k)
{
    // A rest starts right after its race, so there is no number of weeks to show; -1 tells the
    // drawing code to leave the label out.
    if (plan.IsRaceStep(k) && plan.IsRestStep(k + 1)) return -1;
    if (plan.IsRaceStep(k) && plan.IsRaceStep(k + 1)) return RaceCodeWeekSpan(plan.GetStep(k), plan.GetStep(k + 1));
    if (plan.IsRestStep(k) && plan.IsRaceStep(k + 1)) {
        // From the week the rest ends, counted from the race before it.
        const uint16_t before = plan.GetStep(k - 1);
        // A rest needs a race before it to have a date. At step 0 GetStep(-1) gives none, and the
        // gap stays unknown.
        if (!IsRaceCodeValid(before)) return -1;
        // Counts weeks through a year of 52 and wraps at its end. A race in period 12, week 3
        // followed by a 4-week rest gives 48 + 3 + 4 = 55, and 55 % 52 = 3, which is period 0,
        // week 3.
        const uint32_t end = (GetRaceCodePeriod(before) * 4 + GetRaceCodeWeek(before) + plan.RestWeeks(k)) % 52;
        return int32_t(WeeksFromDateToRaceCode(end / 4, end % 4, plan.GetStep(k + 1)));
    }
    return -1;
}

// Takes plan k out and puts it in at t, with the plans between moving up or down by one. The steps
// and name of k are saved first because the first copy overwrites them. Numbers out of range or
// equal change nothing.
void MoveSavedPlanTo(uint32_t k, uint32_t t)
{
    if (k >= kRotationPlans || t >= kRotationPlans || k == t) return;
    char name[27] = {};
    std::strncpy(name, GetRotationPlanName(k), sizeof name - 1);
    uint16_t steps[kRotationPlanSteps];
    for (uint32_t i = 0; i < kRotationPlanSteps; ++i) steps[i] = uint16_t(GetRotationPlanStep(k, i));
    if (k < t)
        for (uint32_t d = k; d < t; ++d) CopySavedPlan(d + 1, d);
    else
        for (uint32_t d = k; d > t; --d) CopySavedPlan(d - 1, d);
    SetRotationPlanName(t, name);
    for (uint32_t i = 0; i < kRotationPlanSteps; ++i) SetRotationPlanStep(t, i, steps[i]);
}

// Tells the player through the trainer why the planner stays shut, so a caller needs no message of
// its own when the result is 0.
int CanOpenRotationPlanner(uint32_t horse)
{
    SetHorseAndTrainer(horse);
    if (IsRaceHorseBeforeStableEntry(horse)) {
        ShowMessage(PlannerTrainer(horse), PlannerText(msg::kPlannerNotInStable), g_MainWindowHandle);
        return 0;
    }
    if (IsRaceHorseAtPasture(horse)) {
        ShowMessage(PlannerTrainer(horse), PlannerText(msg::kPlannerAtPasture), g_MainWindowHandle);
        return 0;
    }
    return 1;
}

int32_t RunRotationPlanner(uint32_t horse)
{
    ShowRotationPlannerHelp();
    if (!CanOpenRotationPlanner(horse)) return 0;
    RotationPlannerScreen screen;
    {
        // The update covers the building of the screen only; its scope ends before the modal loop
        // starts, which runs its own drawing.
        ScreenUpdate update;
        screen.Open(horse);
    }
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
    // OnDecide sets the modal result to 1; any other way out is reported as 0.
    return result == 1 ? 1 : 0;
}

// ---- The plan panel ------------------------------------------------------------------------------------

PlanPanel::~PlanPanel() { PlanPanel::Close(); }

// Fills two copies of the plan: current is what is shown and committed, working is where a removal
// is tried before it is copied back. No stored data changes here.
void PlanPanel::Open(RotationPlannerScreen* owner, uint32_t horseId)
{
    screen = owner;
    horse = horseId;
    slot = ManagedHorseSlot(horseId);
    current.LoadFromSlot(slot);
    working.CopyFrom(current);
    changed = added = 0;
    Create(g_MainWindowHandle, kPlanPanelId, 0x8080, 333, 25, 461, 378, 0xFFFF);
    owner->AddChild(this);
    // The buttons get consecutive ids from kPlanCloseCommand in this order, and OnNotify tells
    // them apart by id, so the order must match the command constants. The x positions run from
    // right to left.
    const int32_t* frames[4] = {kCloseButtonFrames, kDecideButtonFrames, kRestButtonFrames, kRaceButtonFrames};
    const int32_t xs[4] = {356, 290, 226, 162};
    for (int32_t i = 0; i < 4; ++i) {
        commands[i] = MakePlannerButton(uint16_t(kPlanCloseCommand + i), Rect(xs[i], 314, 64, 64), frames[i]);
        AddChild(commands[i]);
    }
    // One remove button is made for each of the ten rows, but none is attached yet;
    // UpdateRemoveButtons attaches those whose row holds a step. The 24-pixel spacing matches
    // DrawRow.
    for (int32_t k = 0; k < int32_t(RotationPlan::kSteps); ++k)
        removeButtons[k] =
            MakePlannerButton(uint16_t(kPlanRemoveCommand + k), Rect(413, 80 + 24 * k, 48, 24), kRemoveButtonFrames);
    UpdateRemoveButtons();
}

// Can run twice, once from the screen and once from the destructor: each pointer is set to null
// after its delete, and the second pass skips it.
void PlanPanel::Close()
{
    if (g_ActiveRotationPlanner == this) g_ActiveRotationPlanner = nullptr;
    for (AnimatedButton*& b : removeButtons) {
        if (!b) continue;
        // Buttons of empty rows were never attached or have been detached, so only those with an
        // owner are removed from the panel. The command buttons below are attached from Open on.
        if (b->owner) RemoveChild(b);
        delete b;
        b = nullptr;
    }
    for (AnimatedButton*& b : commands) {
        if (!b) continue;
        RemoveChild(b);
        delete b;
        b = nullptr;
    }
    Window::Close();
}

// Makes the attached buttons match the filled rows. It has to run after every change to current,
// since a removal can shift or drop several steps at once. The owner pointer tells whether a
// button is attached, so repeated calls change nothing.
void PlanPanel::UpdateRemoveButtons()
{
    for (int32_t k = 0; k < int32_t(RotationPlan::kSteps); ++k) {
        AnimatedButton* b = removeButtons[k];
        if (!b) continue;
        const bool wanted = current.IsRaceStep(k) || current.IsRestStep(k);
        if (wanted && !b->owner) AddChild(b);
        if (!wanted && b->owner) RemoveChild(b);
    }
}

void PlanPanel::ClearBackground()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    Redraw();
}

void PlanPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(kPlanPanelPicture, 88, 0, 4, this, 1);
    DrawOutlinedShadowText(this, 116, 14, GetRaceHorseName(horse, 0), kPlannerWhite, kPlannerBackground);
    // All ten rows are visited; an empty one draws nothing.
    for (int32_t k = 0; k < int32_t(RotationPlan::kSteps); ++k) DrawRow(k);
    DrawGaps();
}

void PlanPanel::DrawRow(int32_t k)
{
    const int32_t y = 82 + 24 * k;
    const uint16_t code = current.GetStep(k);
    char text[64] = {};
    if (current.IsRestStep(k)) {
        RestText(text, code);
        DrawOutlinedShadowText(this, 174, y, text, kPlannerWhite, kPlannerBackground);
        return;
    }
    if (!current.IsRaceStep(k)) return;
    uint16_t race = 0xFFFF;
    uint32_t month = 0, week = 0;
    GetRaceCodeIndexMonthWeek(code, &race, &month, &week);
    // Month and week come counted from zero and are shown from one.
    FormatToBuffer(text, "%y", month + 1);
    DrawOutlinedShadowText(this, 112, y, text, kPlannerWhite, kPlannerDateOutline);
    FormatToBuffer(text, "%y", week + 1);
    DrawOutlinedShadowText(this, 138, y, text, kPlannerWhite, kPlannerDateOutline);
    // The date is already drawn at this point. The name, grade and distance are looked up by race
    // index, so a number outside the table ends the row here.
    if (race >= kRaceCount) return;
    const int32_t outline = GetRaceNameColour(race);
    DrawOutlinedShadowTextFit(this, 166, y, GetRaceShortName(race), 14, kPlannerWhite, outline);
    DrawOutlinedShadowText(this, 294, y, GetRaceGradeShortText(race), kPlannerWhite, outline);
    FormatToBuffer(text, "%s%4d", GetRaceSurfaceText(race), GetRaceDistance(race));
    DrawOutlinedShadowText(this, 346, y, text, kPlannerWhite, IsRaceTurf(race) ? kPlannerTurfOutline : kPlannerDirtOutline);
}

void PlanPanel::DrawGaps()
{
    for (int32_t k = 0; k + 1 < int32_t(RotationPlan::kSteps); ++k) {
        if (!(current.IsRaceStep(k) || current.IsRestStep(k)) || !(current.IsRaceStep(k + 1) || current.IsRestStep(k + 1)))
            continue;
        // Sits 13 pixels below the text of row k, which puts the label about halfway between that
        // row and the next.
        const int32_t y = 95 + 24 * k;
        g_ImageCache.DrawImage(kGapMarker, 70, y - 8, 4, this, 1);
        const int32_t gap = PlanGapWeeks(current, k);
        // The marker stays even without a number, as between a race and the rest that follows it.
        if (gap < 0) continue;
        DrawGapLabel(this, gap, 78, y, 4);
    }
}

void PlanPanel::OnTick(Event& e) { TickButtons(*this, e); }

void PlanPanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // Strips the top four bits so that the rest can be compared with the command constants.
    const int32_t id = e.result & 0x0FFF;
    // Lets through ids from the close command up to the tenth remove button; a remove id less
    // kPlanRemoveCommand is the row number.
    if (id < kPlanCloseCommand || id >= kPlanRemoveCommand + int32_t(RotationPlan::kSteps)) return;
    // Waits for the mouse button to be let go before a handler opens a dialog or another modal
    // screen.
    WaitButtonsReleased(osWindow);
    switch (id) {
        case kPlanRaceCommand: OnAddRace(); break;
        case kPlanRestCommand: OnAddRest(); break;
        case kPlanDecideCommand: OnDecide(); break;
        case kPlanCloseCommand: OnClose(); break;
        default: OnRemoveStep(id - kPlanRemoveCommand); break;
    }
}

void PlanPanel::OnAddRace()
{
    ShowPlannerRaceHelp();
    // A full plan is refused before the race programme opens, because an insertion into ten steps
    // would push the last one out.
    if (current.count >= RotationPlan::kSteps) {
        SetHorseAndTrainer(horse);
        ShowMessage(PlannerTrainer(horse), PlannerText(msg::kPlannerFull), g_MainWindowHandle);
        return;
    }
    // The flag is cleared before the programme runs and read after it, so a race added on an
    // earlier visit does not count as one from this visit.
    added = 0;
    g_ActiveRotationPlanner = this;
    RunRaceProgramme(horse, 0);
    // Cleared as soon as the programme returns, so that AddRaceToActivePlanner finds no planner
    // outside this call.
    g_ActiveRotationPlanner = nullptr;
    if (!added) return;
    UpdateRemoveButtons();
    ClearBackground();
}

void PlanPanel::OnRemoveStep(int32_t k)
{
    if (!current.IsRaceStep(k) && !current.IsRestStep(k)) return;
    working.CopyFrom(current);
    SetHorseAndTrainer(horse);
    const bool rest = current.IsRestStep(k);
    // A rest has no name of its own, so the question is about the race before it. For a rest at
    // step 0 there is no such race, and the validity test below leaves the subject alone.
    const uint16_t race = rest ? current.GetStep(k - 1) : current.GetStep(k);
    if (IsRaceCodeValid(race)) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
    g_MessageWindow.Open(PlannerTrainer(horse), nullptr, g_MainWindowHandle);
    const bool yes = g_MessageWindow.Ask(PlannerText(rest ? msg::kRemoveRestAsk : msg::kRemoveRaceAsk), kYesNoStyle, 1) != 0;
    if (yes) g_MessageWindow.Say(PlannerText(rest ? msg::kRemoveRestDone : msg::kRemoveRaceDone), 1, 1);
    g_MessageWindow.Close();
    if (!yes) return;
    // Removing a race can take neighbouring rests with it, so the whole plan is copied back and
    // every remove button is checked again, not just the one for this row.
    working.RemoveStep(k);
    current.CopyFrom(working);
    // Makes OnClose ask before the edit is dropped.
    changed = 1;
    UpdateRemoveButtons();
    ClearBackground();
}

void PlanPanel::OnDecide()
{
    SetHorseAndTrainer(horse);
    // Months count from zero, so 11 is December. A horse aged eight or more may then be sent off
    // with an empty plan; at other times an empty plan is refused.
    const bool lastDecember = GetRaceHorseAge(horse) >= 8 && GetCurrentMonth() == 11;
    if (!lastDecember && current.count == 0) {
        ShowMessage(PlannerTrainer(horse), PlannerText(msg::kPlannerDecideEmpty), g_MainWindowHandle);
        return;
    }
    ShowMessage(PlannerTrainer(horse), PlannerText(msg::kPlannerDecided), g_MainWindowHandle);
    // The one place where the edited plan reaches the horse's stored data. The modal result set
    // after it ends the loop and makes RunRotationPlanner return 1.
    current.Commit(horse);
    g_ModalResult = 1;
}

// Leaves without committing, so the horse keeps its stored plan. An untouched plan closes at once,
// a changed one only after a yes. The screen's second mouse button ends up here too.
void PlanPanel::OnClose()
{
    if (!changed) {
        g_ModalCancel = 1;
        return;
    }
    SetHorseAndTrainer(horse);
    g_MessageWindow.Open(PlannerTrainer(horse), nullptr, g_MainWindowHandle);
    const bool yes = g_MessageWindow.Ask(PlannerText(msg::kPlannerCloseAsk), kYesNoStyle, 1) != 0;
    if (yes) g_MessageWindow.Say(PlannerText(msg::kPlannerClosed), 1, 1);
    g_MessageWindow.Close();
    if (yes) g_ModalCancel = 1;
}

// ---- The saved-plan list --------------------------------------------------------------------------------

void SavedPlanRows::DrawRow(int32_t r)
{
    const int32_t y = 51 + kSavedPlanRowHeight * r;
    FillRect(0, y, w, kSavedPlanRowHeight, 0, 0, 0);
    // The rows read the first visible plan through a pointer to the list's own top, so scrolling
    // needs no second copy of it. Row 2 with top at 5 shows plan 7.
    const int32_t plan = (top ? *top : 0) + r;
    // Picture and text are placed with a literal 24 while the background uses kSavedPlanRowHeight;
    // a new row height has to be set in both.
    g_ImageCache.DrawImage(kSavedNumberPicture + plan, 8, 54 + 24 * r - 4, 4, this, 1);
    DrawOutlinedShadowText(this, 40, 54 + 24 * r, GetRotationPlanName(uint32_t(plan)), kPlannerWhite, kPlannerBackground);
}

void SavedPlanRows::Draw()
{
    ScreenUpdate update;
    for (int32_t r = 0; r < kSavedPlanVisibleRows; ++r) DrawRow(r);
}

// Calls its own Close by full name, since virtual dispatch in a destructor would not go further
// anyway. After an earlier Close the null pointers make this pass skip the children.
SavedPlanList::~SavedPlanList() { SavedPlanList::Close(); }

void SavedPlanList::Open(Window* owner)
{
    top = 0;
    Create(g_MainWindowHandle, kSavedPlanListId, 0x8080, 6, 54, 320, 304, 0xFFFF);
    owner->AddChild(this);
    rows = new SavedPlanRows;
    // The rows window keeps the address of a member of this list, so it must not outlive the list;
    // Close deletes it first.
    rows->top = &top;
    rows->Create(g_MainWindowHandle, kSavedPlanRowsId, 0x8080, 48, 0, 272, 304, 0xFFFF);
    AddChild(rows);
    bar = new VScrollBar;
    bar->SetKind(0);
    bar->Place(Rect(296, 51, 16, 240));
    bar->minimum = 0;
    bar->maximum = int32_t(kRotationPlans);
    bar->pageSize = kSavedPlanVisibleRows;
    bar->position = 0;
    AddChild(bar);
    // Needs the rows window to exist already, because the highlight is drawn on it.
    highlight.Init(rows, Point(224, kSavedPlanRowHeight), Rect(18, 51, 224, kSavedPlanRowHeight * kSavedPlanVisibleRows),
                   kSavedPlanRowHeight);
}

void SavedPlanList::Close()
{
    // The highlight works on the rows window, so it is released before that window is deleted.
    highlight.Release();
    if (bar) {
        RemoveChild(bar);
        delete bar;
        bar = nullptr;
    }
    if (rows) {
        RemoveChild(rows);
        delete rows;
        rows = nullptr;
    }
    Window::Close();
}

void SavedPlanList::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(kSavedListPicture, 48, 0, 4, this, 1);
}

// The highlight counts visible rows, so the scroll position is added; -1 means that no row is
// highlighted.
int32_t SavedPlanList::HighlightedPlan() const { return highlight.row < 0 ? -1 : top + highlight.row; }

void SavedPlanList::ScrollTo(int32_t newTop)
{
    // Clamping here lets callers pass any target, such as top - 1 at the start of the list. When
    // the result equals the present top, nothing is redrawn.
    newTop = std::clamp(newTop, 0, kSavedPlanLastTop);
    if (newTop == top) return;
    ScreenUpdate update;
    // The highlight is taken off before the pixels move; otherwise its look would be copied along
    // with the row beneath it.
    highlight.Restore();
    const int32_t by = newTop - top;
    // Must be set before any row is drawn, because DrawRow reads it through the pointer.
    top = newTop;
    if (rows && (by == 1 || by == -1)) {
        // One row: the nine others move by a row's height and only the new row is drawn.
        const int32_t y0 = 51, rowsHeight = kSavedPlanRowHeight * (kSavedPlanVisibleRows - 1);
        if (by == 1)
            rows->CopyRect(0, y0 + kSavedPlanRowHeight, rows->w, rowsHeight, 0, y0);
        else
            rows->CopyRect(0, y0, rows->w, rowsHeight, 0, y0 + kSavedPlanRowHeight);
        // Scrolling down by one uncovers the bottom row, scrolling up by one the top row.
        rows->DrawRow(by == 1 ? kSavedPlanVisibleRows - 1 : 0);
        rows->RefreshRect(Rect(0, y0, rows->w, kSavedPlanRowHeight * kSavedPlanVisibleRows));
    } else if (rows) {
        rows->Redraw();
    }
    // The highlight returns to the same place on the screen, which now stands for another plan.
    highlight.SetRow(highlight.row);
    if (bar) {
        // Brings the bar into line with the clamped position, whichever input caused the scroll.
        bar->position = top;
        bar->Redraw();
    }
}

int SavedPlanList::OnButton1(Event& e)
{
    const Point p(e.x - position.x, e.y - position.y);  // before the dispatch moves the event into the list
    const int taken = Window::OnButton1(e);
    // Turns a press on a row into a command for the screen. Results in the 0xE000 range belong to
    // the scroll bar and are left as they are.
    if (taken && PointInRect(p, Rect(66, 51, 212, 240)) && (e.result & 0xF000) != 0xE000) {
        WaitButtonsReleased(osWindow);
        const int32_t row = (p.y - 51) / kSavedPlanRowHeight;
        // With rows 24 pixels high, a press at y = 100 gives (100 - 51) / 24 = 2, and with top at
        // 5 the command is for plan 7. The clamp keeps a press at the lower edge within the last
        // visible row.
        e.result = kSavedPlanCommand + top + std::clamp(row, 0, kSavedPlanVisibleRows - 1);
    }
    return taken;
}

int SavedPlanList::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken) return taken;
    int32_t lines = g_App.scrollLines;
    if (lines == 0) return taken;
    // A setting outside 1 to 9 lines scrolls by ten, a full page, while zero above means no
    // scrolling.
    if (lines < 1 || lines > 9) lines = 10;
    // Positive wheel steps move towards the first plan: from top 12, one step of 3 lines leads to
    // 9.
    ScrollTo(top - e.wheelSteps * lines);
    return taken;
}

// Handles the scroll bar's own notifications; row commands have a different range and pass by.
// Limits are left to ScrollTo, so no case checks for the ends of the list.
void SavedPlanList::OnNotify(Event& e)
{
    if (e.type != EventButton1 || (e.result & 0xF000) != 0xE000 || !bar) return;
    switch (e.result & 0xFFFF) {
        case kScrollUp: ScrollTo(top - 1); break;
        case kScrollDown: ScrollTo(top + 1); break;
        case kScrollPageUp: ScrollTo(top - kSavedPlanVisibleRows); break;
        case kScrollPageDown: ScrollTo(top + kSavedPlanVisibleRows); break;
        case kScrollThumbV:
        // The bar has already moved its position, so the list just follows it.
        case 0xE009: ScrollTo(bar->position); break;
        default: break;
    }
}

void SavedPlanList::OnTick(Event&)
{
    if (rows) highlight.Track(MouseIn(*rows));
}

// ---- The calendar ----------------------------------------------------------------------------------------

void PlanCalendarCells::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // A number outside the store leaves the calendar blank.
    if (plan < 0 || plan >= int32_t(kRotationPlans)) return;
    // The stored steps are put into a temporary plan so that PlanGapWeeks and the step tests work
    // as they do for the panel. This needs kRotationPlanSteps to be no larger than the plan's ten
    // slots.
    RotationPlan saved;
    for (uint32_t c = 0; c < kRotationPlanSteps; ++c) {
        const uint16_t code = uint16_t(GetRotationPlanStep(uint32_t(plan), c));
        // The first code that is neither race nor rest ends the plan; later ones are not looked
        // at.
        if (!IsRaceCodeValid(code) && !IsRaceCodeSpecial(code)) break;
        saved.steps[saved.count++] = code;
    }
    char text[64] = {};
    for (int32_t c = 0; c < int32_t(saved.count); ++c) {
        // Five steps to a line: step 7 is at x = 144 * 2 = 288 and y = 64.
        const int32_t x = 144 * (c % 5), y = 64 * (c / 5);
        const uint16_t code = saved.GetStep(c);
        if (saved.IsRestStep(c)) {
            RestText(text, code);
            DrawOutlinedShadowText(this, x + 32, y + 72, text, kPlannerWhite, kPlannerBackground);
        } else {
            uint16_t race = 0xFFFF;
            uint32_t month = 0, week = 0;
            GetRaceCodeIndexMonthWeek(code, &race, &month, &week);
            // The pictures start with the one for 1, so the zero-based month and week are added as
            // they are; month 11 reaches 5700, just before the month sign.
            g_ImageCache.DrawImage(kCalendarDigitPicture + int32_t(month), x + 46, y + 47, 4, this, 1);
            g_ImageCache.DrawImage(kCalendarMonthPicture, x + 65, y + 47, 4, this, 1);
            g_ImageCache.DrawImage(kCalendarDigitPicture + int32_t(week), x + 82, y + 47, 4, this, 1);
            g_ImageCache.DrawImage(kCalendarWeekPicture, x + 101, y + 47, 4, this, 1);
            if (race < kRaceCount)
                DrawOutlinedShadowTextFit(this, x + 32, y + 72, GetRaceShortName(race), 14, kPlannerWhite,
                                          GetRaceNameColour(race));
        }
        if (c + 1 < int32_t(saved.count) && c < 8) {
            g_ImageCache.DrawImage(kCalendarArrow, x + 146, y + 49, 4, this, 1);
            const int32_t gap = PlanGapWeeks(saved, c);
            // A race followed by a rest gives -1 and gets the arrow alone.
            if (gap >= 0) DrawGapLabel(this, gap, x + 154, y + 52, 4);
        }
    }
}

PlanCalendar::~PlanCalendar() { PlanCalendar::Close(); }

// Two windows of the same size lie on top of each other: the outer one draws the backdrop and the
// inner one the plan, so showing another plan redraws only the inner one.
void PlanCalendar::Open(Window* owner)
{
    Create(g_MainWindowHandle, kPlanCalendarId, 0x8080, 11, 406, 776, 184, 0xFFFF);
    owner->AddChild(this);
    cells = new PlanCalendarCells;
    cells->Create(g_MainWindowHandle, kPlanCalendarInnerId, 0x8080, 0, 0, 776, 184, 0xFFFF);
    AddChild(cells);
}

void PlanCalendar::Close()
{
    if (cells) {
        RemoveChild(cells);
        delete cells;
        cells = nullptr;
    }
    Window::Close();
}

void PlanCalendar::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kCalendarBackdrop, 0, 0, 0, this);
}

void PlanCalendar::ShowPlan(int32_t k)
{
    if (!cells) return;
    // Only the number is kept. The steps are read from the store at each redraw, so calling this
    // again with the same number also shows a plan that has just been changed.
    cells->plan = k;
    cells->Redraw();
}

// ---- The date ----------------------------------------------------------------------------------------------

void PlannerDatePanel::Open(Window* owner)
{
    Create(g_MainWindowHandle, kPlannerDateId, 0x8080, 16, 16, 208, 40, 0xFFFF);
    owner->AddChild(this);
}

void PlannerDatePanel::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kPlannerDatePicture, 0, 0, 0, this, 1);
    SetTextColour(4, kPlannerBackground, 0);
    char text[32] = {};
    // Year, month and week are counted from zero and shown from one.
    FormatToBuffer(text, "%4w年目", GetGameYearMod10000() + 1);
    PrintText(10 + 4, 10, text, 0xFFFF);
    FormatToBuffer(text, "%2w月", GetCurrentMonth() + 1);
    PrintText(110, 10, text, 0xFFFF);
    FormatToBuffer(text, "%w週", GetCurrentWeekOfMonth() + 1);
    PrintText(158, 10, text, 0xFFFF);
}

// ---- The screen ------------------------------------------------------------------------------------------------

RotationPlannerScreen::~RotationPlannerScreen() { RotationPlannerScreen::Close(); }

void RotationPlannerScreen::Open(uint32_t horse)
{
    Create(g_MainWindowHandle, kPlannerScreenId, 0x80A8, 0, 0, 800, 600, 0xFFFF);
    date = new PlannerDatePanel;
    date->Open(this);
    panel = new PlanPanel;
    panel->Open(this, horse);
    list = new SavedPlanList;
    list->Open(this);
    calendar = new PlanCalendar;
    calendar->Open(this);
    // Gives the calendar a plan to show before the mouse has touched the list.
    calendar->ShowPlan(0);
    Window::Show();
    Redraw();
}

void RotationPlannerScreen::Close()
{
    // The children go in the reverse order of Open, and each is closed and detached before it is
    // deleted. Null entries are skipped, so the destructor may run this again after an explicit
    // Close.
    for (Window** child : {reinterpret_cast<Window**>(&calendar), reinterpret_cast<Window**>(&list),
                           reinterpret_cast<Window**>(&panel), reinterpret_cast<Window**>(&date)}) {
        if (!*child) continue;
        (*child)->Close();
        RemoveChild(*child);
        delete *child;
        *child = nullptr;
    }
    Window::Close();
}

void RotationPlannerScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, kPlannerBackground);
}

int RotationPlannerScreen::OnButton2(Event&)
{
    if (panel) panel->OnClose();
    return 1;
}

// Picks up the command that SavedPlanList::OnButton1 wrote into the event; the difference from
// kSavedPlanCommand is the plan number.
void RotationPlannerScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t id = e.result & 0xFFFF;
    if (id >= kSavedPlanCommand && id < kSavedPlanCommand + int32_t(kRotationPlans))
        OnSavedPlanCommand(id - kSavedPlanCommand);
}

void RotationPlannerScreen::OnTick(Event& e)
{
    Window::OnTick(e);
    // The children's ticks have to come before the highlight test below, because the list moves
    // its highlight in its own tick.
    for (Window* child : {static_cast<Window*>(date), static_cast<Window*>(panel), static_cast<Window*>(list),
                          static_cast<Window*>(calendar)})
        if (child) child->OnTick(e);
    TickButtons(*this, e);
    // When the mouse leaves the rows there is no highlighted plan, and the calendar keeps showing
    // the last one.
    if (list && calendar && list->highlight.TakeChanged() && list->HighlightedPlan() >= 0)
        calendar->ShowPlan(list->HighlightedPlan());
}

void RotationPlannerScreen::OnSavedPlanCommand(int32_t k)
{
    const int32_t choice = RunListPopup(-1, -1, 5, kSavedPlanMenu, nullptr, 1, 0, g_MainWindowHandle, 0, 5, 0);
    // The result is an index into kSavedPlanMenu; anything else, such as a menu left without a
    // choice, does nothing.
    switch (choice) {
        case 0:
            if (panel) panel->LoadSavedPlan(uint32_t(k));
            break;
        case 1: SaveCurrentPlan(k); break;
        case 2: MoveSavedPlan(k); break;
        case 3: RenameSavedPlan(k); break;
        case 4: DeleteSavedPlan(k); break;
        default: break;
    }
}

namespace {

// The name loop of saving and renaming: a typed name, or false when the input was cancelled.
bool EnterPlanName(char (&name)[kPlanNameBytes], PersonId speaker)
{
    for (;;) {
        ShowMessage(speaker, PlannerText(msg::kSavedPlanNameAsk), g_MainWindowHandle);
        const int entered = RunFullWidthNameDialog(name, int32_t(sizeof name), speaker, 1, 0);
        // The dialog answers zero for an accepted entry. An accepted but empty name leads to a
        // message and a new round, so true always comes with some text.
        if (entered != 0) return false;
        if (name[0]) return true;
        ShowMessage(speaker, PlannerText(msg::kSavedPlanNameEmpty), g_MainWindowHandle);
    }
}

}  // namespace

// Stores the plan as it stands on the panel, decided or not. Nothing is written until both the
// question and the name have been answered, so cancelling either keeps the old saved plan.
void RotationPlannerScreen::SaveCurrentPlan(int32_t k)
{
    if (!panel) return;
    const PersonId speaker = GetSelectedSpecialPersonId();
    g_MessageEngine.SetRaceHorseSubject(panel->horse, 0);
    if (!AskMessage(speaker, PlannerText(msg::kSavedPlanSaveAsk), kYesNoStyle, g_MainWindowHandle)) return;
    char name[kPlanNameBytes] = {};
    if (!EnterPlanName(name, speaker)) return;
    SetRotationPlanName(uint32_t(k), name);
    // GetStep gives none for unused steps, so what is left of a longer plan saved here before is
    // overwritten.
    for (uint32_t i = 0; i < kRotationPlanSteps; ++i) SetRotationPlanStep(uint32_t(k), i, panel->current.GetStep(int32_t(i)));
    if (list && list->rows) list->rows->Redraw();
    if (calendar) calendar->ShowPlan(k);
}

void RotationPlannerScreen::MoveSavedPlan(int32_t k)
{
    ShowMessage(GetSelectedSpecialPersonId(), PlannerText(msg::kSavedPlanMoveWhere), g_MainWindowHandle);
    const char* names[kRotationPlans];
    for (uint32_t i = 0; i < kRotationPlans; ++i) names[i] = GetRotationPlanName(i);
    const int32_t t = RunListPopup(-1, -1, int32_t(kRotationPlans), names, nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
    if (t < 0 || t >= int32_t(kRotationPlans)) return;
    MoveSavedPlanTo(uint32_t(k), uint32_t(t));
    if (list && list->rows) list->rows->Redraw();
    // Follows the moved plan to its new number, since k now holds a different one.
    if (calendar) calendar->ShowPlan(t);
}

void RotationPlannerScreen::RenameSavedPlan(int32_t k)
{
    char name[kPlanNameBytes] = {};
    // The present name is put into the buffer before the dialog gets it, cut to 24 bytes if
    // longer; the zeroed last byte ends it.
    std::strncpy(name, GetRotationPlanName(uint32_t(k)), sizeof name - 1);
    if (!EnterPlanName(name, GetSelectedSpecialPersonId())) return;
    SetRotationPlanName(uint32_t(k), name);
    // The calendar shows steps and no name, so it needs no redraw.
    if (list && list->rows) list->rows->Redraw();
}

void RotationPlannerScreen::DeleteSavedPlan(int32_t k)
{
    char question[256] = {};
    // The message text itself is the format, and the plan's name is filled into it.
    FormatToBuffer(question, PlannerText(msg::kSavedPlanDeleteAsk), GetRotationPlanName(uint32_t(k)));
    if (!AskMessage(GetSelectedSpecialPersonId(), question, kYesNoStyle, g_MainWindowHandle)) return;
    ClearRotationPlan(uint32_t(k));
    if (list && list->rows) list->rows->Redraw();
    // Reads the slot again, so the steps just cleared vanish from the calendar as well.
    if (calendar) calendar->ShowPlan(k);
}
