/*
 * Covers a title's whole life: drawn as an award, kept in the run's stock or among its held
 * titles, and turned into a change of a substitute's card. Titles come in two grades of 14 kinds,
 * so title % 14 is the kind and 14 and above is the upper grade. The picker works on its own copy
 * of the stock counts, so taking and returning update both it and the run. Helpers reach the run
 * through HallOfTitles, which OpenTrialTitlePicker points at its hall until the picker is closed.
 */
#include "race_hall/trial_titles.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "database/merge_sorter.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_card.h"
#include "race_hall/hall_buttons.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_progress.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

// The order is fixed by kTitleKinds and by the + 14 step between grades: 2 and 16 are both kind 2.
// Moving a text would give it another title's effect.
const char* const kTitleTexts[kTrialTitles] = {
    "ヒダリマワリノオニ", "ミギマワリノオニ", "コマワリノオニ",     "サカノオニ",
    "ユソウノオニ",       "オモノオニ",       "スプリントノオニ",   "マイルノオニ",
    "クラシックノオニ",   "チョウキョリノオニ", "ターフノオニ",     "ダートノオニ",
    "ニゲノオニ",         "オイコミノオニ",   "ヒダリマワリノカミ", "ミギマワリノカミ",
    "コマワリノカミ",     "サカノカミ",       "ユソウノカミ",       "オモノカミ",
    "スプリントノカミ",   "マイルノカミ",     "クラシックノカミ",   "チョウキョリノカミ",
    "ターフノカミ",       "ダートノカミ",     "ニゲノカミ",         "オイコミノカミ",
};

// The picker's place is in the hall's coordinates; the row positions on the next line are relative
// to the picker.
constexpr int32_t kPickerX = 160, kPickerY = 320, kPickerW = 256, kPickerH = 232;
constexpr int32_t kPickerRowX = 16, kPickerRowW = 208, kPickerFirstRowY = 32, kPickerRowStep = 24;
constexpr uint16_t kPickerMarkColour = 0x7EF7;
constexpr int32_t kHeldRowX = 552, kHeldRowY = 352, kHeldRowW = 176, kHeldRowStep = 24;
constexpr uint16_t kHeldMarkColour = 0x001F;
constexpr int32_t kTitlePickerWheelLines = 3;

// Exists from OpenTrialTitlePicker to CloseTrialTitlePicker; in between, a null test tells whether
// the picker is open.
std::unique_ptr<TrialTitlePicker> s_titlePicker;

// ---- The effects, one per kind --------------------------------------------------------------

// Kinds 6..9: the distance titles hold everywhere and give their stamina and suppleness.
void RaiseFlexibility(RunnerCard& c)
{
    // Raises low values to 2 and leaves higher ones alone, unlike the stamina in the distance
    // titles, which is overwritten.
    if (c.Flexibility < 2) c.SetFlexibility(2);
    if (c.Flexibility2 < 2) c.SetFlexibility2(2);
}

// A null holds means the title suits any race. traits is applied whether or not the condition
// holds; the condition decides just the speed.
struct TitleKindRow {
    bool (*holds)(const RaceDescriptor& race, int32_t style);
    void (*traits)(RunnerCard& c);
};

bool LeftHanded(const RaceDescriptor&, int32_t)
{
    return (RaceDescriptor::conditions.CourseFlags & kCourseDirection) != 0;
}

// Indexed by kind, in the order of kTitleTexts.
const TitleKindRow kTitleKinds[kTrialTitleKinds] = {
    {LeftHanded,
     [](RunnerCard& c) {
         // ChooseTrialTrack reads the Set flag as a dislike of left-handed tracks and the Clear
         // flag as one of the other direction. This title therefore removes the first and gives
         // the second; the next kind does the opposite.
         c.SetRunnerFlag(kDislikesDirectionSet, 0);
         c.SetRunnerFlag(kDislikesDirectionClear, 1);
     }},
    {[](const RaceDescriptor& r, int32_t s) { return !LeftHanded(r, s); },
     [](RunnerCard& c) {
         c.SetRunnerFlag(kDislikesDirectionSet, 1);
         c.SetRunnerFlag(kDislikesDirectionClear, 0);
     }},
    {[](const RaceDescriptor&, int32_t) { return (RaceDescriptor::conditions.CourseFlags & kCourseQuirk) != 0; },
     [](RunnerCard& c) {
         c.SetCourseQuirk(0);
         c.SetBuildType(1);
     }},
    {[](const RaceDescriptor&, int32_t) {
         return (RaceDescriptor::conditions.CourseFlags & kCourseHealthStraight) != 0;
     },
     [](RunnerCard& c) {
         c.SetHealth(3);
         c.SetQuirk1(0);
     }},
    {[](const RaceDescriptor& r, int32_t) { return r.IsOverseas() != 0; }, [](RunnerCard& c) { c.SetGuts2(3); }},
    {[](const RaceDescriptor&, int32_t) { return RaceDescriptor::conditions.Going != 0; },
     [](RunnerCard& c) {
         c.SetHealth(3);
         c.SetBuildType(1);
     }},
    {nullptr,
     [](RunnerCard& c) {
         // Set outright, so a horse with stamina 80 drops to 10 as a sprint substitute.
         c.SetStamina(10);
         RaiseFlexibility(c);
     }},
    {nullptr,
     [](RunnerCard& c) {
         c.SetStamina(30);
         RaiseFlexibility(c);
     }},
    {nullptr,
     [](RunnerCard& c) {
         c.SetStamina(60);
         RaiseFlexibility(c);
     }},
    {nullptr,
     [](RunnerCard& c) {
         c.SetStamina(100);
         RaiseFlexibility(c);
     }},
    {[](const RaceDescriptor&, int32_t) { return RaceDescriptor::conditions.TrackSurface == 0; },
     [](RunnerCard& c) { c.SetSurfaceAptitude(0); }},
    {[](const RaceDescriptor&, int32_t) { return RaceDescriptor::conditions.TrackSurface == 1; },
     [](RunnerCard& c) { c.SetSurfaceAptitude(2); }},
    {[](const RaceDescriptor&, int32_t s) { return s == 0; },
     [](RunnerCard& c) {
         // This kind and the next depend on the running style, so a locked style can make their
         // condition fail.
         c.SetGuts(3);
         c.SetBuildType(1);
     }},
    {[](const RaceDescriptor&, int32_t s) { return s == 3; },
     [](RunnerCard& c) {
         c.SetFlexibility2(3);
         c.SetBuildType(2);
     }},
};

// The hall whose page 4 shows the picker, else the running hall's screen.
RaceHallScreen* s_titlesHall = nullptr;
RaceHallScreen* HallOfTitles() { return s_titlesHall ? s_titlesHall : GetRaceHallScreen(); }

// Stand in when there is no hall, so the helpers can return a reference in any case. Changes made
// to them reach no hall.
TrialRun s_titlesSpareRun;
TrialProgress s_titlesSpareProgress;
TrialRun& TitlesRun() { return HallOfTitles() ? HallOfTitles()->trial : s_titlesSpareRun; }
TrialProgress& TitlesProgress() { return HallOfTitles() ? HallOfTitles()->trialProgress : s_titlesSpareProgress; }

PersonId TitlesSpeaker() { return SpecialPersonToPersonId(TitlesRun().speaker); }

int CompareTitleTexts(int32_t a, int32_t b) { return std::strcmp(GetTrialTitleText(a), GetTrialTitleText(b)); }

// Exchange sort by the texts' bytes, ascending.
void SortTitlesByName(int32_t* titles, uint32_t n)
{
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty list.
    for (uint32_t i = 0; i + 1 < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j)
            if (CompareTitleTexts(titles[j], titles[i]) < 0) std::swap(titles[i], titles[j]);
}

}  // namespace

// An invalid title gives an empty text, not null, so the result can go straight to strcmp and the
// print calls.
const char* GetTrialTitleText(int32_t title) { return IsTrialTitle(title) ? kTitleTexts[title] : ""; }

// ---- The award ------------------------------------------------------------------------------

int32_t PickAwardTitleFor(int32_t level, int32_t boss, const TrialProgress& progress)
{
    // Group 0 is titles 0..5, group 1 is 6..9 and group 2 is 10..13. Levels below 5 stay in group
    // 0.
    uint32_t group = 0;
    // The second draw happens when the first fails, so the groups get 33, 33.5 and 33.5 %. By the
    // same reckoning levels 15..19 give 25, 24.75 and 50.25 %.
    if (level >= 20) group = RandomChance(33) ? 0 : RandomChance(50) ? 1 : 2;
    else if (level >= 15) group = RandomChance(25) ? 0 : RandomChance(33) ? 1 : 2;
    else if (level >= 10) group = RandomChance(14) ? 0 : RandomChance(33) ? 1 : 2;
    else if (level >= 5) group = RandomChance(25) ? 0 : 1;
    static constexpr int32_t kFirst[3] = {0, 6, 10};
    static constexpr uint16_t kSize[3] = {6, 4, 4};
    const int32_t t = kFirst[group] + int32_t(RandomBelow(kSize[group]));
    // With a boss in the race the upper grade is certain: title 7 becomes 21. The id for no boss
    // lies outside the range and fails the test.
    if (boss >= 0 && boss < int32_t(kTrialBosses)) return t + 14;
    // Without a boss, the upper grade comes up just for a title already earned, and then on a 5 %
    // draw.
    if (progress.IsTitleEarned(uint32_t(t + 14)) && RandomChance(5)) return t + 14;
    return t;
}

int32_t PickAwardTitle()
{
    const TrialRun& run = TitlesRun();
    return PickAwardTitleFor(run.level, run.boss, TitlesProgress());
}

void AwardTrialTitleTo(TrialRun& run, TrialProgress& progress, int32_t title)
{
    if (!IsTrialTitle(title)) return;
    // Recorded before the check for room, so a title the player then lets go still counts as
    // earned.
    progress.SetTitleEarned(uint32_t(title));
    if (run.heldCount < int32_t(kTrialHeldTitles)) {
        run.PushHeldTitle(title);
        return;
    }
    char text[256];
    FormatToBuffer(text, GetMessageText(msg::kTrialTitleFull), GetTrialTitleText(title));
    g_MessageWindow.Say(text, 1, 1);
    const char* held[kTrialHeldTitles];
    for (uint32_t i = 0; i < kTrialHeldTitles; ++i) held[i] = GetTrialTitleText(run.heldTitles[i]);
    const int32_t choice = RunListPopup(-1, -1, int32_t(kTrialHeldTitles), held, nullptr, 1, 0, g_MainWindowHandle, 0,
                                       int32_t(kTrialHeldTitles), 0);
    // Closing the list without a choice gives up the new title and keeps the held ones.
    if (choice < 0 || choice >= int32_t(kTrialHeldTitles)) {
        g_MessageWindow.Say(GetMessageText(msg::kTrialTitleLetGo), 1, 1);
        return;
    }
    // The text is made before the removal, while the chosen slot still holds the title being given
    // up.
    FormatToBuffer(text, GetMessageText(msg::kTrialTitleSwapped), GetTrialTitleText(run.heldTitles[choice]),
                   GetTrialTitleText(title));
    g_MessageWindow.Say(text, 1, 1);
    // Removing first frees the place the push needs.
    run.RemoveHeldTitle(uint32_t(choice));
    run.PushHeldTitle(title);
}

void AwardTrialTitle(int32_t title) { AwardTrialTitleTo(TitlesRun(), TitlesProgress(), title); }

// ---- The effect -----------------------------------------------------------------------------

bool TitleConditionHolds(int32_t title, const RaceDescriptor& race, int32_t runningStyle)
{
    if (!IsTrialTitle(title)) return false;
    const TitleKindRow& row = kTitleKinds[uint32_t(title) % kTrialTitleKinds];
    return !row.holds || row.holds(race, runningStyle);
}

// Changes the card for good, so call it once on a fresh copy; a second call would move the speed
// again.
void ApplyTitleEffect(RunnerCard& card, const RaceDescriptor& race, int32_t runningStyle, int32_t title)
{
    if (!IsTrialTitle(title)) return;
    const int32_t s = card.Speed;
    int32_t speed;
    if (TitleConditionHolds(title, race, runningStyle)) {
        // The upper grade adds 8 within 70..100: 55 becomes 70, 80 becomes 88, 97 becomes 100. The
        // lower grade adds 3 up to 100 and has no floor.
        speed = title >= int32_t(kTrialTitleKinds) ? std::max(70, std::min(s + 8, 100)) : std::min(s + 3, 100);
    } else {
        // A title that does not suit the race costs 3 speed in either grade, but never goes below
        // 1: 5 becomes 2, and 4 or less becomes 1.
        speed = s <= 4 ? 1 : s - 3;
    }
    card.SetSpeed(uint32_t(speed));
    kTitleKinds[uint32_t(title) % kTrialTitleKinds].traits(card);
}

// ---- The picker -----------------------------------------------------------------------------

TrialTitlePicker::~TrialTitlePicker()
{
    // The picker owns its three controls. CloseAndRemove just detaches them, so they live until
    // here; before Open they are expected to be null.
    delete scrollBar;
    delete nameButton;
    delete countButton;
}

void TrialTitlePicker::Open(Window* owner, const TrialRun& run)
{
    for (uint32_t t = 0; t < kTrialTitles; ++t) {
        // A private copy of the stock: later changes must be made here and in the run alike.
        counts[t] = run.titleStock[t];
        marks[t] = 0;
    }
    rowCount = 0;
    // Reads the run's stockList, so BuildStockList must have been called before.
    for (int32_t i = 0; i < run.stockListCount && i < int32_t(kTrialTitles); ++i) rows[rowCount++] = run.stockList[i];
    Create(g_MainWindowHandle, kTitlePickerId, 0x8080, kPickerX, kPickerY, kPickerW, kPickerH, 0xFFFF);
    scrollBar = new VScrollBar;
    AddChild(scrollBar);
    scrollBar->SetKind(0);
    scrollBar->Place(Rect(240, 0, 16, kPickerH));
    scrollBar->pageSize = int32_t(kTitlePickerPageRows);
    nameButton = new HallPictureButton(HallButtonRecord{17, 4, 172, 24, 0, kTitlePickerNameSortButton, 1287, 1288});
    countButton = new HallPictureButton(HallButtonRecord{195, 4, 44, 24, 0, kTitlePickerCountSortButton, 1295, 1296});
    AddChild(nameButton);
    AddChild(countButton);
    sortMode = 0;
    SortRowsByName();
    scrollBar->minimum = 0;
    scrollBar->maximum = int32_t(rowCount);
    scrollBar->position = 0;
    if (owner) owner->AddChild(this);
}

// Detaches the picker and its controls but frees nothing; call it before the picker is destroyed.
void TrialTitlePicker::CloseAndRemove(Window* owner)
{
    if (owner) owner->RemoveChild(this);
    RemoveChild(scrollBar);
    RemoveChild(nameButton);
    RemoveChild(countButton);
    if (style & kStyleShown) Window::Close();
}

uint32_t TrialTitlePicker::FirstRow() const { return scrollBar ? uint32_t(std::max(0, scrollBar->position)) : 0; }

// The result counts from the top of the whole list: scrolled to 3, a click at y 60 is on the
// second visible row and gives 4. It may lie past the last title, for which GetRowTitle returns
// kTrialNoTitle.
int32_t TrialTitlePicker::HitRow(const Point& at) const
{
    for (uint32_t k = 0; k < kTitlePickerPageRows; ++k) {
        const int32_t y = kPickerFirstRowY + kPickerRowStep * int32_t(k);
        if (at.x >= kPickerRowX && at.x < kPickerRowX + kPickerRowW && at.y >= y && at.y < y + 16)
            return int32_t(FirstRow() + k);
    }
    return -1;
}

void TrialTitlePicker::ToggleMark(int32_t title)
{
    // Marks are kept by title, not by row, so they survive scrolling and sorting.
    if (IsTrialTitle(title)) marks[title] = marks[title] ? 0 : 1;
}

bool TrialTitlePicker::HasMarks() const
{
    for (uint16_t m : marks)
        if (m) return true;
    return false;
}

bool TrialTitlePicker::IsMarked(int32_t title) const { return IsTrialTitle(title) && marks[title] != 0; }

int32_t TrialTitlePicker::GetRowTitle(uint32_t row) const { return row < rowCount ? rows[row] : kTrialNoTitle; }

void TrialTitlePicker::TakeOne(int32_t title)
{
    if (IsTrialTitle(title) && counts[title] > 0) --counts[title];
}

void TrialTitlePicker::ReturnOne(int32_t title)
{
    if (IsTrialTitle(title) && counts[title] < kTrialMaxStock) ++counts[title];
}

void TrialTitlePicker::SortRowsByName() { SortTitlesByName(rows, rowCount); }

// Makes the rows again from counts, so titles with none left vanish, and scrolls back to the top.
// It draws nothing; the callers do that.
void TrialTitlePicker::Rebuild()
{
    rowCount = 0;
    for (int32_t t = 0; t < int32_t(kTrialTitles); ++t)
        if (counts[t] != 0) rows[rowCount++] = t;
    if (sortMode == 1) {
        sortMode = 0;
        // Sorting by name first settles the ties: counts of 2, 5 and 2 in name order come out as
        // the second, the first and the third.
        SortRowsByName();
        // Largest count first; the merge keeps the name order among equal counts.
        uint32_t keys[kTrialTitles];
        uint32_t order[kTrialTitles];
        for (uint32_t i = 0; i < rowCount; ++i) {
            keys[i] = uint32_t(counts[rows[i]]);
            order[i] = uint32_t(rows[i]);
        }
        MergeSortArray<uint32_t, uint32_t, uint32_t>(keys, order, nullptr, rowCount, 0, CompareUnsigned);
        for (uint32_t i = 0; i < rowCount; ++i) rows[i] = int32_t(order[i]);
        sortMode = 1;
    } else {
        SortRowsByName();
    }
    if (scrollBar) {
        scrollBar->maximum = int32_t(rowCount);
        scrollBar->position = 0;
    }
}

void TrialTitlePicker::SortByName()
{
    sortMode = 0;
    SortRowsByName();
    DrawRows();
}

void TrialTitlePicker::SortByCount()
{
    sortMode = 1;
    // Rebuild sets the position to 0, so it is saved here and put back afterwards.
    const int32_t first = scrollBar ? scrollBar->position : 0;
    Rebuild();
    if (scrollBar) scrollBar->position = first;
    DrawRows();
}

void TrialTitlePicker::DrawRows()
{
    if (!IsCreated()) return;
    SelectForDrawing();
    ScreenUpdate update;
    // Clears 240 pixels across and leaves the last 16 of the picker's width to the scroll bar.
    FillRect(0, kPickerFirstRowY, 240, kPickerH - kPickerFirstRowY, 0, 0, 0x0421);
    const uint32_t first = FirstRow();
    SetTextColour(4, 0x7FFF, 0);
    for (uint32_t k = 0; k < kTitlePickerPageRows; ++k) {
        const int32_t y = kPickerFirstRowY + kPickerRowStep * int32_t(k);
        const int32_t t = GetRowTitle(first + k);
        // Rows are filled without gaps, so the first one without a title ends the list.
        if (!IsTrialTitle(t)) break;
        if (marks[t]) FillRect(kPickerRowX, y, kPickerRowW, 16, 0, 0, kPickerMarkColour);
        SetTextColour(4, marks[t] ? 0x0421 : 0x7FFF, 0);
        PrintAt(this, 24, y, "%-20s  %2d", GetTrialTitleText(t), counts[t]);
    }
    if (scrollBar) scrollBar->Redraw();
}

void TrialTitlePicker::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, kPickerW, kPickerH, 0, 0, 0x0421);
    if (nameButton) nameButton->DrawState(0);
    if (countButton) countButton->DrawState(0);
    DrawRows();
}

void TrialTitlePicker::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    switch (e.result) {
    case kTitlePickerNameSortButton: SortByName(); break;
    case kTitlePickerCountSortButton: SortByCount(); break;
    case kScrollUp:
    case kScrollDown:
    case kScrollThumbV:
    case kScrollPageUp:
    case kScrollPageDown: DrawRows(); break;
    default: break;
    }
    // Its own buttons handled, the click goes on to the hall as the picker's, in the hall's
    // coordinates: the hall marks the row under it.
    e.result = kTitlePickerEvent;
    e.x += position.x;
    e.y += position.y;
}

int TrialTitlePicker::OnWheel(Event& e)
{
    Window::OnWheel(e);
    if (scrollBar) {
        // The last position that still fills a page, or 0 when the titles fit on one.
        const int32_t last = std::max<int32_t>(0, int32_t(rowCount) - int32_t(kTitlePickerPageRows));
        // Three rows a step, subtracted: from position 4, one positive step goes to 1 and one
        // negative step to 7, limits permitting.
        int32_t p = scrollBar->position - e.wheelSteps * kTitlePickerWheelLines;
        scrollBar->position = std::clamp(p, 0, last);
    }
    DrawRows();
    return 1;
}

TrialTitlePicker* GetTrialTitlePicker() { return s_titlePicker.get(); }

void OpenTrialTitlePicker(RaceHallScreen& hallScreen)
{
    // Comes first, so that TitlesRun below gives this hall's run.
    s_titlesHall = &hallScreen;
    RaceHallScreen* hall = &hallScreen;
    TrialRun& run = TitlesRun();
    // Open copies stockList into the rows, so the list has to be current before it.
    run.BuildStockList();
    s_titlePicker = std::make_unique<TrialTitlePicker>();
    // A child of the hall's screen: shown and hidden with it.
    s_titlePicker->Open(hall, run);
}

void CloseTrialTitlePicker()
{
    if (!s_titlePicker) return;
    // The hall pointer is cleared last, as HallOfTitles must still find the hall the picker was
    // added to.
    s_titlePicker->CloseAndRemove(HallOfTitles());
    s_titlePicker.reset();
    s_titlesHall = nullptr;
}

// ---- The held rows and the take and return buttons ------------------------------------------

namespace {

// One bit per held slot, returned by reference so that callers can change it.
uint8_t& HeldMarks()
{
    static uint8_t spare = 0;
    return HallOfTitles() ? HallOfTitles()->trialReturnMarks : spare;
}

void EnableHallButton(uint16_t id, bool on)
{
    RaceHallScreen* hall = HallOfTitles();
    if (!hall) return;
    if (PictureButton* b = hall->FindButton(id)) {
        b->enabled = on;
        if (hall->IsCreated()) b->DrawState(0);
    }
}

}  // namespace

int32_t HitHeldTitleRow(const Point& at)
{
    const TrialRun& run = TitlesRun();
    // Empty slots cannot be hit. With three titles held, slot 2 covers y 400..415.
    const int32_t n = std::min<int32_t>(int32_t(kTrialHeldTitles), run.heldCount);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t y = kHeldRowY + kHeldRowStep * i;
        if (at.x >= kHeldRowX && at.x < kHeldRowX + kHeldRowW && at.y >= y && at.y < y + 16) return i;
    }
    return -1;
}

void ToggleHeldMark(uint32_t slot)
{
    // Flips one bit and leaves the others: slot 2 changes 0x04.
    if (slot < kTrialHeldTitles) HeldMarks() ^= uint8_t(1u << slot);
}

int IsHeldMarked(uint32_t slot) { return slot < kTrialHeldTitles && (HeldMarks() >> slot & 1u) ? 1 : 0; }

void DrawHeldTitleRow(uint32_t slot)
{
    RaceHallScreen* hall = HallOfTitles();
    if (!hall || !hall->IsCreated() || slot >= kTrialHeldTitles) return;
    const int32_t y = kHeldRowY + kHeldRowStep * int32_t(slot);
    // Restored before the title is checked, so a slot that has become empty loses its old text.
    hall->panelStore.Restore(*hall, kStripHeldTitleRow, kHeldRowX, y);
    const int32_t t = hall->trial.GetHeldTitle(slot);
    if (!IsTrialTitle(t)) return;
    if (IsHeldMarked(slot)) hall->FillRect(kHeldRowX, y, kHeldRowW, 16, 0, 0, kHeldMarkColour);
    hall->SetTextColour(4, IsHeldMarked(slot) ? 0x7FFF : 0x0421, 0);
    PrintAt(hall, 560, y, "%s", GetTrialTitleText(t));
}

void DrawHeldTitles()
{
    RaceHallScreen* hall = HallOfTitles();
    if (!hall || !hall->IsCreated()) return;
    hall->SelectForDrawing();
    ScreenUpdate update;
    for (uint32_t i = 0; i < kTrialHeldTitles; ++i) DrawHeldTitleRow(i);
}

// Marks belong to slots, so the titles to keep are gathered first and pushed back together.
// Removing them one by one could shift titles under the wrong marks. With 3, 8 and 12 held and
// slot 1 marked, 3 and 12 remain.
void DropMarkedHeldTitles()
{
    TrialRun& run = TitlesRun();
    int32_t kept[kTrialHeldTitles];
    uint32_t n = 0;
    for (uint32_t i = 0; i < uint32_t(run.heldCount) && i < kTrialHeldTitles; ++i)
        if (!IsHeldMarked(i)) kept[n++] = run.heldTitles[i];
    run.ClearHeldTitles();
    for (uint32_t i = 0; i < n; ++i) run.PushHeldTitle(kept[i]);
    HeldMarks() = 0;
}

void TakeMarkedTitles()
{
    TrialTitlePicker* picker = GetTrialTitlePicker();
    if (!picker || !picker->HasMarks()) return;
    TrialRun& run = TitlesRun();
    int32_t marked[kTrialTitles];
    uint32_t n = 0;
    // Goes over all rows, so marked titles scrolled out of sight are taken too.
    for (uint32_t r = 0; r < picker->rowCount; ++r)
        if (picker->IsMarked(picker->rows[r])) marked[n++] = picker->rows[r];
    // When there is not room for all, name order decides which titles go in, as the first ones
    // added are counted as taken.
    SortTitlesByName(marked, n);
    const uint32_t added = run.AddHeldTitles(std::min<uint32_t>(n, kTrialHeldTitles), marked);
    for (uint32_t i = 0; i < added; ++i) {
        // Each title taken costs one from the picker's count and one from the run's stock; doing
        // just one would let the two drift apart.
        picker->TakeOne(marked[i]);
        run.TakeTitleStock(marked[i]);
    }
    // Clears the marks of the titles left out as well, so they have to be marked again.
    for (uint16_t& m : picker->marks) m = 0;
    picker->Rebuild();
    run.BuildStockList();
    EnableHallButton(kHallTakeTitlesButton, false);
    picker->DrawRows();
    DrawHeldTitles();
    if (added > 0 && added < n) {
        // With five marked and room for three, the message reports 2. Nothing is shown when none
        // were added.
        g_MessageEngine.SetNumber(n - added, 0);
        ShowMessage(TitlesSpeaker(), GetMessageText(msg::kHallEntrantsLeftOut), g_MainWindowHandle);
    }
}

void ReturnMarkedTitles()
{
    TrialRun& run = TitlesRun();
    TrialTitlePicker* picker = GetTrialTitlePicker();
    for (uint32_t i = 0; i < uint32_t(run.heldCount) && i < kTrialHeldTitles; ++i) {
        if (!IsHeldMarked(i)) continue;
        if (picker) picker->ReturnOne(run.heldTitles[i]);
        // The stock gets its titles back before DropMarkedHeldTitles, which clears the marks this
        // loop reads. It also works with the picker closed.
        run.AddTitleStock(run.heldTitles[i]);
    }
    if (picker) {
        picker->Rebuild();
        picker->DrawRows();
    }
    run.BuildStockList();
    DropMarkedHeldTitles();
    DrawHeldTitles();
    EnableHallButton(kHallReturnTitlesButton, false);
    // Marks in the picker were left alone, and returning may have made room for them, so taking
    // can be possible again.
    EnableHallButton(kHallTakeTitlesButton, picker && picker->HasMarks());
}

void HandleTitlePickerClick(const Point& inPicker)
{
    TrialTitlePicker* picker = GetTrialTitlePicker();
    if (!picker) return;
    const int32_t row = picker->HitRow(inPicker);
    if (row < 0) return;
    const int32_t t = picker->GetRowTitle(uint32_t(row));
    if (!IsTrialTitle(t)) return;
    picker->ToggleMark(t);
    picker->DrawRows();
    // Needs both a mark and a free held slot; the button goes off again when the last mark is
    // removed.
    EnableHallButton(kHallTakeTitlesButton, picker->HasMarks() && TitlesRun().heldCount < int32_t(kTrialHeldTitles));
}
