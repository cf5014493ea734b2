// The race hall: the second mode of the title menu. One full-screen window whose page is the
// menu (0), the custom race's entrants (1), conditions (2) and details (3), or the trial races'
// pages (4, 5); the hall runs its races on the horses of a save slot loaded for the purpose.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_entrants.h"

class PictureButton;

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
    kHallNextButton = 201,
};
inline constexpr uint32_t kHallPages = 6;

class RaceHallScreen : public Window {
public:
    uint32_t page = 0;
    CustomRaceChoice choice;
    HallEntrantList replayList;
    PictureButton* buttons[113] = {};
    uint32_t buttonCount = 0;

    ~RaceHallScreen() override;
    void Init();
    void ShowPage(uint32_t p);
    void ClosePage();
    void Draw() override;
    void OnNotify(Event& e) override;
    // 1 when the next button may leave the page; otherwise the speaker says why.
    int CanLeavePage();
    PictureButton* FindButton(uint16_t id) const;

private:
    void BuildPage();
    void RemoveButtons();
    PictureButton* AddButton(uint16_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t normal, int32_t pressed,
                             int32_t disabled = -1);
    void HandleMenu(uint16_t id);
    void HandleEntrantPage(uint16_t id);
    void HandleConditionsPage(uint16_t id);
    // The condition buttons' pictures and states from the choice.
    void RefreshConditionButtons();
    void DrawEntrants();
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
