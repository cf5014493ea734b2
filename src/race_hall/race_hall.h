// The race hall: the second mode of the title menu. One full-screen window whose page is the
// menu (0), the custom race's entrants (1), conditions (2) and details (3), or the trial races'
// pages (4, 5); the hall runs its races on the horses of a save slot loaded for the purpose.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_buttons.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/hall_panel_store.h"

// Runs the race hall until the player goes back to the title.
void RunRaceHall();

// ---- The world of a save slot ----------------------------------------------------------------

inline constexpr uint32_t kHallNoSlot = 5;
// The slot's main part and results parts into the world tables when all its parts are whole;
// the slot remembered and the placeholder jockey set up. 1 on success.
int LoadHallWorldFromSlot(uint32_t slot);
// The slot 0..3 loaded; any other: the remembered slot again, else the first that loads.
// 1 when a world is loaded.
int EnsureHallWorldLoaded(uint32_t slot);
// The slot whose world is loaded, 5 for none.
uint32_t GetHallLoadedSlot();
void ForgetHallLoadedSlot();

// ---- The screen -------------------------------------------------------------------------------

enum HallButtonId : uint16_t {
    kHallBackButton = 3,
    kHallCodeButton = 8,
    kHallProgrammeButton = 17,
    kHallFirstAreaButton = 18,
    kHallFirstSurfaceButton = 23,
    kHallFirstCourseButton = 25,
    kHallFirstDistanceButton = 44,
    kHallFirstRowMarker = 165,
    kHallNextButton = 201,
};
inline constexpr uint32_t kHallPages = 6;
inline constexpr uint32_t kHallButtonTableSize = 113;
inline constexpr uint32_t kHallRowMarkers = 18;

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
    HallPanelStore panelStore;
    HallButtonTable<HallPictureButton, kHallButtonTableSize> pictureButtons;
    HallButtonTable<HallHighlightButton, kHallButtonTableSize> highlightButtons;
    HallButtonTable<HallTextButton, kHallButtonTableSize> textButtons;
    HallButtonTable<HallMarkerButton, kHallButtonTableSize> markerButtons;
    // Page 3's row markers by entrant row (also in the marker table).
    HallMarkerButton* rowMarkers[kHallRowMarkers] = {};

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

private:
    void BuildPage();
    void RemoveButtons();
    template <class Button, uint32_t N>
    Button* AddTo(HallButtonTable<Button, N>& table, const HallButtonRecord& r);
    void HandleMenu(uint16_t id);
    void HandleEntrantPage(uint16_t id);
    void HandleConditionsPage(uint16_t id);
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

// ---- What later parts of the hall provide (standing in) ---------------------------------------

// The trial races' state set up for a visit.
void InitTrialRun();
// The trial races from the menu.
void RunTrialRaces();
// The replays from the menu.
void RunReplayMenu();
// Saves the prepared race as a replay: 0 saved, 1 failed, 2 the player gave up.
int SaveReplayFile();
