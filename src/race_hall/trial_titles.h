// The titles of the trial races: 28 of them (kind t mod 14, grade t / 14), won by the own horse,
// carried up to five in a run, kept in stock between runs, and spent as substitutes that run
// under the title's name with its strengths. Also page 4's title picker and held-title rows.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "race_hall/trial_run.h"
#include "ui/scroll_bar.h"

class PictureButton;
class RaceDescriptor;
class RaceHallScreen;
struct RunnerCard;
class TrialProgress;

inline constexpr uint32_t kTrialTitleKinds = 14;
inline constexpr uint16_t kTitlePickerId = 61442;
inline constexpr uint16_t kTitlePickerNameSortButton = 190, kTitlePickerCountSortButton = 191;
inline constexpr int32_t kTitlePickerEvent = 202;
inline constexpr uint32_t kTitlePickerPageRows = 8;

// The title's text; "" for no title.
const char* GetTrialTitleText(int32_t title);

// The title a win with the own horse brings at the level: a group by the level's band, a member
// drawn, the ノカミ grade when a boss ran (or, once earned, by a 5 % draw).
int32_t PickAwardTitleFor(int32_t level, int32_t boss, const TrialProgress& progress);
// The same for the hall's run at its level (28: none).
int32_t PickAwardTitle();

// The title earned and carried; with five carried the player gives one up or lets it go.
void AwardTrialTitleTo(TrialRun& run, TrialProgress& progress, int32_t title);
// The same for the hall's run.
void AwardTrialTitle(int32_t title);

// The title's strengths on the card: the speed by whether its condition holds in the race and
// by grade, then its fixed traits.
void ApplyTitleEffect(RunnerCard& card, const RaceDescriptor& race, int32_t runningStyle, int32_t title);
// Whether the title's condition holds in the race with that running style.
bool TitleConditionHolds(int32_t title, const RaceDescriptor& race, int32_t runningStyle);

// Page 4's picker of the stocked titles to carry: rows of titles with their counts, marks, the
// name or count order, a scroll bar of eight rows a page and the two sort buttons.
class TrialTitlePicker : public Window {
public:
    uint32_t rowCount = 0;
    int32_t rows[kTrialTitles] = {};
    int32_t counts[kTrialTitles] = {};
    uint16_t marks[kTrialTitles] = {};
    uint32_t sortMode = 0;  // 0 by name, 1 by count
    VScrollBar* scrollBar = nullptr;
    PictureButton* nameButton = nullptr;
    PictureButton* countButton = nullptr;

    ~TrialTitlePicker() override;
    // The counts copied from the run's stock; no marks; by name.
    void Open(Window* owner, const TrialRun& run);
    void CloseAndRemove(Window* owner);

    // The row at a point of the picker (-1 outside the rows).
    int32_t HitRow(const Point& at) const;
    void ToggleMark(int32_t title);
    bool HasMarks() const;
    bool IsMarked(int32_t title) const;
    int32_t GetRowTitle(uint32_t row) const;  // 28 past the rows
    void TakeOne(int32_t title);
    void ReturnOne(int32_t title);
    // Every title with a count, in the current order; first row 0.
    void Rebuild();
    void SortByName();
    void SortByCount();
    void DrawRows();
    uint32_t FirstRow() const;

    void Draw() override;
    int OnWheel(Event& e) override;
    void OnNotify(Event& e) override;

private:
    void SortRowsByName();
};

// Page 4's title picker, made and removed with the page (the titles work on that screen's run).
void OpenTrialTitlePicker(RaceHallScreen& hall);
void CloseTrialTitlePicker();
// The hall's picker while page 4 is shown; null otherwise.
TrialTitlePicker* GetTrialTitlePicker();

// Page 4's held titles: the row at a point (-1 for none), its return mark, the rows drawn.
int32_t HitHeldTitleRow(const Point& at);
void ToggleHeldMark(uint32_t slot);
int IsHeldMarked(uint32_t slot);
void DrawHeldTitles();
// Page 4's buttons 192 and 193.
void TakeMarkedTitles();
void ReturnMarkedTitles();
// The held slots marked for return leave; the others keep their order; no marks.
void DropMarkedHeldTitles();
void DrawHeldTitleRow(uint32_t slot);
// A click passed on from the picker: its row's mark toggled, button 192 by the marks.
void HandleTitlePickerClick(const Point& inPicker);
