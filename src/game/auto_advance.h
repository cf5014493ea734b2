// The automatic advance of weeks: the dialog that sets the number of weeks and the stop
// switches, and the progress panel that covers the home screen while the weeks pass, with the
// date at which the player gets the turn back and the player's horses of one age band with their
// places of the last four weeks.
#pragma once

#include <cstdint>

#include "framework/window.h"

class DateMoneyPanel;
class AnimatedButton;
class RepeatButton;

// Opens the progress panel over the screen unless it is shown; what its opening returns, else 0.
int OpenAutoAdvancePanel();
// Closes the progress panel when it is shown.
void CloseAutoAdvancePanel();
// Keeps the panel, when shown, above the screen just built.
void RaiseAutoAdvancePanel();
// The panel's animations of the week's start and of the race days' results.
void PlayAutoAdvanceWeekStart();
void PlayAutoAdvanceResults();

// The dialog of the weeks to advance and the stop switches: 1 when the player confirmed (the
// count and the switches stored), 0 when cancelled or refused.
int RunAutoAdvanceDialog();

// ---- The progress panel -----------------------------------------------------------------------------

inline constexpr uint32_t kAutoAdvanceRows = 3;
inline constexpr uint32_t kAutoAdvanceColumns = 6;
inline constexpr uint32_t kRecentWeeks = 4;
inline constexpr uint32_t kAutoAdvanceCells = kAutoAdvanceRows * kAutoAdvanceColumns * kRecentWeeks;
// A result cell's value: places 0..17, or 18 when the horse did not run that week.
inline constexpr uint32_t kNoRunPlace = 18;

// The horse's places of four weeks, the latest first: with shift 0 the weeks 1..4 ago, with
// shift 1 this week and the three before.
void CollectRecentPlaces(uint32_t horse, uint32_t* cells, uint32_t shift);
// The picture of a result cell's value in flip frame 0..3 (3 the resting one).
int32_t ResultCellImage(uint32_t value, uint32_t frame);
// The status picture of sequence 0 (week start) or 1 (results) in frame 0..3.
int32_t StatusPictureImage(uint32_t sequence, uint32_t frame);
// Whether the old band (ages 6..8) is shown in the week, with the young (3..5) and old horses'
// counts: the old one on even weeks unless only young horses run, on odd weeks when only old ones.
bool IsOldBandShown(uint32_t weekIndex, uint32_t young, uint32_t old);
// The date at which the auto-advance hands the turn back: the year as shown (1-based), the month
// 0..11 and the week of the month.
void GetAutoAdvanceTargetDate(uint32_t* year, uint32_t* month, uint32_t* weekOfMonth);

class AutoAdvancePanel : public Window {
public:
    DateMoneyPanel* datePanel = nullptr;
    Window* statusPicture = nullptr;
    Window* cells[kAutoAdvanceCells] = {};
    uint32_t rowCounts[kAutoAdvanceRows] = {};
    uint16_t slots[kAutoAdvanceRows][kAutoAdvanceColumns] = {};

    AutoAdvancePanel() = default;
    ~AutoAdvancePanel() override;

    bool IsShown() const { return (style & kStyleShown) != 0; }
    // The window, its date panel, status picture and result cells, opened with the date panel
    // sliding in; 1.
    int Create();
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;

    // Chooses the band's horses, places them by age and draws them with the status picture
    // resting in the week-start (0) or results (1) sequence.
    void RefreshHorses(uint32_t status, uint32_t shift);
    void DrawHorses(uint32_t shift);
    void PlayWeekStart();
    void PlayResults();

    Window* Cell(uint32_t row, uint32_t column, uint32_t week) const
    {
        return cells[(row * kAutoAdvanceColumns + column) * kRecentWeeks + week];
    }

private:
    void DrawResultCell(Window& cell, uint32_t value, uint32_t frame);
    void DrawStatusPicture(uint32_t sequence, uint32_t frame);
    void DeleteChildren();
    bool closing_ = false;
};

// The one panel of the whole run.
extern AutoAdvancePanel g_AutoAdvancePanel;

// ---- The dialog --------------------------------------------------------------------------------------

inline constexpr uint32_t kAutoAdvanceSwitches = 5;

class AutoAdvanceDialog : public Window {
public:
    uint32_t count = 52;
    uint32_t switches[kAutoAdvanceSwitches] = {};  // rows 0..4, top to bottom
    uint32_t drawnCount = 52, drawnMonth = 0, drawnWeek = 0;
    int32_t backgroundsCaptured = 0;
    AnimatedButton* okButton = nullptr;
    AnimatedButton* cancelButton = nullptr;
    RepeatButton* minusButton = nullptr;
    RepeatButton* plusButton = nullptr;

    AutoAdvanceDialog() = default;
    ~AutoAdvanceDialog() override;

    // The settings loaded (52 weeks, the switches from the game), the window and its buttons.
    void Create(Window& screen);
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;

    // Stores the switches and the count cut to the first stop week that is switched on.
    void ApplySettings();
    // A click on a switch or on the slider (dialog coordinates).
    void OnClick(const Point& p);
    // The cards flip from what they showed to the count and its date; the knob moves.
    void AnimateCards(bool forward);
    // The upper and lower pictures of step 0..3 of a card flipping from `from` to `to`, its
    // pictures from `base` (five a value).
    static void FlipPictures(int32_t base, uint32_t from, uint32_t to, bool forward, int32_t step, int32_t* upper,
                             int32_t* lower);
    // The slider's value under the point: 1..52, 0 for none.
    static uint32_t SliderValueAt(const Point& p);
    // The switch rectangle under the point: row x 2 + (0 on, 1 off); -1 none.
    static int32_t SwitchAt(const Point& p);

private:
    void DrawSwitchMarkers();
    void DrawKnob();
    void ChangeCount(uint32_t value, bool forward);
};
