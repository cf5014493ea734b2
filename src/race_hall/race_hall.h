// The race hall: the second mode of the title menu. One full-screen window whose page is the
// menu (0), the custom race's entrants (1), conditions (2) and details (3), or the trial races'
// pages (4, 5); the hall runs its races on the horses of a save slot loaded for the purpose.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_buttons.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/hall_panel_store.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_run.h"
#include "ui/scroll_bar.h"

// Runs the race hall until the player goes back to the title.
void RunRaceHall();

// ---- The world of a save slot ----------------------------------------------------------------

inline constexpr uint32_t kHallNoSlot = 5;
// The slot's main part and results parts into the world tables when all its parts are whole;
// the slot remembered and the placeholder jockey set up. 1 on success.
int LoadHallWorldFromSlot(uint32_t slot);
// The slot 0..3 loaded; any other: the remembered slot again, else the first that loads.
// 1 when a world is loaded. Each slot tried that holds a game but does not load (damaged or
// incomplete) is added to *damaged (bit s for slot s) when it is given; a remembered slot that
// no longer loads is forgotten.
int EnsureHallWorldLoaded(uint32_t slot, uint32_t* damaged = nullptr);
// Says of each slot of the mask that its game is damaged and cannot be used, naming the slot
// whose horses are used instead on the last (none when no world is loaded).
void TellDamagedHallSlots(uint32_t damaged);
// The slot whose world is loaded, 5 for none.
uint32_t GetHallLoadedSlot();
void ForgetHallLoadedSlot();

// ---- The screen -------------------------------------------------------------------------------

enum HallButtonId : uint16_t {
    kHallBackButton = 3,
    kHallSlotButton = 4,
    kHallWriteFileButton = 5,
    kHallShowCodeButton = 6,
    kHallReadFilesButton = 7,
    kHallCodeButton = 8,
    kHallFirstSortButton = 9,
    kHallAddButton = 13,
    kHallRemoveButton = 14,
    kHallFillButton = 15,
    kHallClearButton = 16,
    kHallProgrammeButton = 17,
    kHallFirstAreaButton = 18,
    kHallFirstSurfaceButton = 23,
    kHallFirstCourseButton = 25,
    kHallFirstDistanceButton = 44,
    kHallResetButton = 72,
    kHallGoingButton = 73,
    kHallNameButton = 74,
    kHallFirstGateDown = 75,
    kHallFirstGateUp = 93,
    kHallFirstJockeyButton = 111,
    kHallFirstWeightDown = 129,
    kHallFirstWeightUp = 147,
    kHallFirstRowMarker = 165,
    kHallRecordsButton = 183,
    kHallFirstClassItem = 185,
    kHallTakeTitlesButton = 192,
    kHallReturnTitlesButton = 193,
    kHallNextButton = 201,
};
// Page 4's course class: the turf and dirt groups on buttons 23 and 24, the items on 185..189.
inline constexpr uint16_t kHallFirstClassGroup = kHallFirstSurfaceButton;
inline constexpr uint32_t kHallClassItems = 5;
inline constexpr uint32_t kHallPages = 6;
inline constexpr uint32_t kHallButtonTableSize = 113;
inline constexpr uint32_t kHallRowMarkers = 18;
inline constexpr uint8_t kTrialNoRunnerRow = 255;
inline constexpr int32_t kTrialRunnerPagePicture = 87;

// The buttons of one kind on the current page.
template <class Button, uint32_t N>
struct HallButtonTable {
    Button* items[N] = {};
    uint32_t count = 0;
};

class RaceHallScreen : public Window {
public:
    uint32_t page = 0;
    CustomRaceChoice choice;
    HallEntrantList replayList;
    TrialRun trial;
    TrialProgress trialProgress;
    // The trial pages' marks: held titles marked for return (bit per held slot), the selected
    // row of the runner list.
    uint8_t trialReturnMarks = 0;
    uint8_t trialRunnerRow = kTrialNoRunnerRow;
    HallPanelStore panelStore;
    HallButtonTable<HallPictureButton, kHallButtonTableSize> pictureButtons;
    HallButtonTable<HallHighlightButton, kHallButtonTableSize> highlightButtons;
    HallButtonTable<HallTextButton, kHallButtonTableSize> textButtons;
    HallButtonTable<HallMarkerButton, kHallButtonTableSize> markerButtons;
    // Page 3's row markers by entrant row (also in the marker table).
    HallMarkerButton* rowMarkers[kHallRowMarkers] = {};
    // The candidate list of pages 1 and 4: ids in the current order and their ticks.
    std::vector<uint16_t> candidates;
    std::vector<uint8_t> ticks;
    uint32_t tickedCount = 0;
    uint32_t scrollTop = 0;
    uint32_t visibleRows = 18;
    uint32_t sortKey = 3;
    // Slots passed over while the page was built (damaged), told once the page shows.
    uint32_t damagedSlotsToTell = 0;
    Rect candidateRect, entrantRect;
    VScrollBar* scrollBar = nullptr;

    ~RaceHallScreen() override;
    void Init();
    void ShowPage(uint32_t p);
    void ClosePage();
    void Draw() override;
    void OnNotify(Event& e) override;
    // 1 when the next button may leave the page; otherwise the speaker says why.
    int CanLeavePage();
    // The page's button of that id, of whichever kind; null when none.
    PictureButton* FindButton(uint16_t id) const;
    HallPictureButton* AddPictureButton(const HallButtonRecord& r);
    HallHighlightButton* AddHighlightButton(const HallButtonRecord& r);
    HallTextButton* AddTextButton(const HallButtonRecord& r);
    HallMarkerButton* AddMarkerButton(const HallButtonRecord& r);
    // The entrant rows drawn again over their saved background.
    void RedrawEntrantRows();
    // Button 17: a race of the weekly programme gives the course, surface and distance.
    void PickFromRaceProgramme();
    int OnWheel(Event& e) override;

    // ---- The entrant pages --------------------------------------------------------------------
    bool IsTrialPage() const { return page >= 4; }
    // The one ticked candidate's horse; -1 unless exactly one is ticked.
    int32_t SingleTickedCandidate() const;
    // Page 1's buttons enabled by the lists' state (and drawn).
    void UpdateEntrantButtons();
    void ChooseHallSlot();
    void ShowSlotButton(int redraw);
    void RebuildCandidateList(int redraw);
    void SortCandidates(uint32_t key);
    void ToggleCandidateTick(uint32_t index, int redraw);
    void ToggleEntrantTick(uint32_t index);
    // The candidate list's first row moved to `top` (held in range).
    void ScrollCandidates(int32_t top);
    void DrawCandidateRows();
    void AddTickedCandidates();
    // A click on the greyed versus-file or code button says what they need (one horse of the
    // candidates ticked); true when the point was on one.
    bool ExplainCodeButtonAt(const Point& at);
    void RemoveTickedEntrants();
    void ClearEntrants();
    void FillFieldAutomatically();
    // Page 3's row of entrant i and the going and name buttons drawn from the state.
    void DrawDetailRow(uint32_t row);
    void RefreshDetailButtons();
    // Page 4's one entrant's name, centred in its box.
    void DrawSingleEntrant();
    // Page 4's group and item buttons marked and enabled by the run's course class.
    void RefreshTrialClassButtons();

private:
    void BuildPage();
    void RemoveButtons();
    template <class Button, uint32_t N>
    Button* AddTo(HallButtonTable<Button, N>& table, const HallButtonRecord& r);
    void HandleMenu(uint16_t id);
    void HandleEntrantPage(uint16_t id);
    void HandleConditionsPage(uint16_t id);
    void HandleDetailsPage(uint16_t id);
    void HandleTrialEntryPage(uint16_t id);
    void BuildEntrantPage();
    void BuildDetailsPage();
    void DrawCandidateRow(uint32_t row);
    // The condition buttons' pictures, marks and states from the choice.
    void RefreshConditionButtons();
    void DrawEntrantRow(uint32_t row);
};

// The hall's screen while the hall runs (tests look at it); null otherwise.
RaceHallScreen* GetRaceHallScreen();
// Who speaks in the hall: the loaded world's selected special person.
uint32_t GetHallSpeaker();

// Runs the prepared race of the hall's descriptor and field; with the replay question first.
void StartHallRace(int askReplay);
