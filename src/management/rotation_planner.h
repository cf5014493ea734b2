// The rotation planner: the full-screen editor of one race horse's plan. A plan panel shows the
// plan with its commands (add a race from the race programme, add a rest, decide, close, remove
// a step); a list of the 30 saved plans offers load, save, move, rename and delete; a calendar
// draws the saved plan under the list's highlight; a small panel shows the date. Every change is
// tried on a working copy of the plan and taken only when the trainer's checks and the player's
// answers let it through; nothing reaches the horse before the plan is decided.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "management/rotation_plan.h"
#include "ui/row_highlight.h"
#include "ui/scroll_bar.h"

class AnimatedButton;
class RotationPlannerScreen;

inline constexpr uint16_t kPlannerScreenId = 240;
inline constexpr uint16_t kPlannerDateId = 241;
inline constexpr uint16_t kPlanPanelId = 242;
inline constexpr uint16_t kSavedPlanListId = 243;
inline constexpr uint16_t kSavedPlanRowsId = 244;
inline constexpr uint16_t kPlanCalendarId = 245;
inline constexpr uint16_t kPlanCalendarInnerId = 246;

// The plan panel's commands (event result ids).
inline constexpr int32_t kPlanCloseCommand = 256;
inline constexpr int32_t kPlanDecideCommand = 257;
inline constexpr int32_t kPlanRestCommand = 258;
inline constexpr int32_t kPlanRaceCommand = 259;
inline constexpr int32_t kPlanRemoveCommand = 260;  // + step 0..9
inline constexpr int32_t kSavedPlanCommand = 270;   // + saved plan 0..29

inline constexpr int32_t kSavedPlanVisibleRows = 10;
inline constexpr int32_t kSavedPlanRowHeight = 24;
inline constexpr int32_t kSavedPlanLastTop = 20;

class PlanPanel : public Window {
public:
    RotationPlannerScreen* screen = nullptr;
    uint32_t horse = 10000;
    uint32_t slot = 36;
    RotationPlan current;
    RotationPlan working;
    int32_t changed = 0;
    int32_t added = 0;
    AnimatedButton* commands[4] = {};
    AnimatedButton* removeButtons[RotationPlan::kSteps] = {};

    ~PlanPanel() override;
    void Open(RotationPlannerScreen* owner, uint32_t horseId);
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;

    // ---- The rules (the trainer speaks) ----
    // 1 when the race joined the plan.
    int AddRace(uint16_t code);
    int ValidateRace(uint16_t p, uint32_t h);
    int AddOverseasRace(uint16_t p, uint32_t h);
    int CheckRegionalRace(uint16_t p);
    int CheckCentralRace(uint16_t p, uint32_t h);
    int ConfirmRestOverlap(uint16_t p);
    void OnAddRest();
    void LoadSavedPlan(uint32_t k);
    void FillFromSavedPlan(uint32_t h, uint32_t k);

    // ---- The commands ----
    void OnAddRace();
    void OnRemoveStep(int32_t k);
    void OnDecide();
    void OnClose();
    void UpdateRemoveButtons();
    void ClearBackground();
    void DrawRow(int32_t k);
    void DrawGaps();

private:
    int32_t crowded_ = 0;  // the race just put into the working plan came close to its neighbours
    void Accept();
    void Restore();
    void Subjects(uint16_t race);
    void Say(uint32_t message);
    bool Ask(uint32_t message);
    int Refuse(uint32_t message);
    // The handicap question: 0 when the player said no.
    int AskHandicapWeight(uint16_t p, uint32_t h);
};

class SavedPlanRows : public Window {
public:
    int32_t* top = nullptr;
    void Draw() override;
    void DrawRow(int32_t r);
};

class SavedPlanList : public Window {
public:
    int32_t top = 0;
    SavedPlanRows* rows = nullptr;
    VScrollBar* bar = nullptr;
    RowHighlight highlight;

    ~SavedPlanList() override;
    void Open(Window* owner);
    void Close() override;
    void Draw() override;
    int OnButton1(Event& e) override;
    int OnWheel(Event& e) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void ScrollTo(int32_t newTop);
    // The plan under the highlight, -1 none.
    int32_t HighlightedPlan() const;
};

class PlanCalendarCells : public Window {
public:
    int32_t plan = 0;
    void Draw() override;
};

class PlanCalendar : public Window {
public:
    PlanCalendarCells* cells = nullptr;
    ~PlanCalendar() override;
    void Open(Window* owner);
    void Close() override;
    void Draw() override;
    void ShowPlan(int32_t k);
};

class PlannerDatePanel : public Window {
public:
    void Open(Window* owner);
    void Draw() override;
};

class RotationPlannerScreen : public Window {
public:
    PlannerDatePanel* date = nullptr;
    PlanPanel* panel = nullptr;
    SavedPlanList* list = nullptr;
    PlanCalendar* calendar = nullptr;

    ~RotationPlannerScreen() override;
    void Open(uint32_t horse);
    void Close() override;
    void Draw() override;
    int OnButton2(Event& e) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;

    void OnSavedPlanCommand(int32_t k);
    void SaveCurrentPlan(int32_t k);
    void MoveSavedPlan(int32_t k);
    void RenameSavedPlan(int32_t k);
    void DeleteSavedPlan(int32_t k);
};

// The horse's trainer refuses a horse before its stable entry (2009) or at pasture (2008).
int CanOpenRotationPlanner(uint32_t horse);
// The race horses whose next race is the race, ages aside; their number.
uint32_t CollectHorsesEnteredForRace(uint16_t code, uint16_t* list);
// The checks of adding a race without the plan, messages or questions (a saved plan's races).
bool IsRaceAcceptableForPlan(uint32_t horse, uint16_t code);
// Moves saved plan k to position t, the plans between shifting by one.
void MoveSavedPlanTo(uint32_t k, uint32_t t);
// The weeks shown between steps k and k + 1 of a plan: -1 for a race followed by a rest.
int32_t PlanGapWeeks(const RotationPlan& plan, int32_t k);
// The planner's entry, RunRotationPlanner, is declared in screens/info/race_horse_window.h: the
// race-horse window, an earlier layer, calls it through that declaration.
