// The race-horse detail window: one horse of the world on sliding panels (picture, name,
// career, connections), one of three pages (pedigree, schedule and record, the condition graph
// of the player's horses), a page switch, the remarks strip and the command bar with the
// command menu of the player's horses. The browse moves it over a list of horses.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/info/ticker_panel.h"

// Feature flags of the window.
enum RaceHorseWindowFlag : int32_t {
    kHorsePrevious = 0x1,
    kHorseNext = 0x2,
    kHorseTrainerOpinion = 0x4,
    kHorseLeaveIcon = 0x8,
    kHorseCommandMenu = 0x80,
    kHorsePlanner = 0x100,
    kHorseMemo = 0x400,
    kHorseChooseMode = 0x10000,
    kHorseIcon14 = 0x80000,
};
// What the windows opened over another screen and by events pass: paging, the trainer's
// opinion, leaving and the command menu's flag (which only the player's horses show).
inline constexpr int32_t kHorseViewFlags = 0x5B;
// The home screen's horses of the player: everything but choose mode and icon 14.
inline constexpr int32_t kHorseOwnFlags = 0xBFFF;

// Results: 5 after a retirement; 3 and 4 come from hooks.
inline constexpr int32_t kHorseRetired = 5;

int32_t BrowseRaceHorseWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                               int32_t overlay, BrowseHook hook = nullptr, int32_t markLimit = 0,
                               int32_t* markCount = nullptr, BrowseCanMark canMark = nullptr,
                               BrowseUnmarkNotice unmark = nullptr);
int32_t ShowRaceHorseWindow(uint32_t horse, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook);
// The window of one horse with the caller's question asked over it once its panels are in: the
// window closed, the question's answer returned.
int32_t AskOverRaceHorseWindow(uint32_t horse, int32_t flags, int32_t (*ask)(uint32_t horse));

// The choose button's look: 3 outside choose mode (not shown), 0 choose with a single choice,
// 2 unmark a marked position, 3 when the marks are full, else 1 mark.
int32_t ChooseButtonLook(int32_t flags, int32_t markLimit, int32_t markCount, bool marked);
// Whether the career panel shows the distance, temperament and condition marks.
bool IsRaceHorseAptitudeShown(uint32_t horse);

// The remarks strip: a ticker of up to five remarks on the horse.
class HorseRemarksPanel : public TickerPanel {
public:
    uint16_t horse = 10000;
    HorseRemarksPanel();
    void SetHorse(uint16_t id);
};
// Remark k of 0..4 of the horse into `out` (55 bytes); empty when there is nothing to say.
void GetHorseRemark(int32_t k, uint32_t horse, char* out);

// The rotation planner of the player's horse (management/rotation_planner.cpp): 1 when the plan
// was decided and written to the horse.
int32_t RunRotationPlanner(uint32_t horse);

// The picture, name and career panels of the window over a list's rows: made for the horse with
// its mark, and shown another horse (the panels are the window's, the creator deletes them).
void CreateRaceHorseHeaderPanels(Panel* out[3], uint16_t horse, int32_t marked);
void ShowRaceHorseInHeaderPanels(Panel* const panels[3], uint16_t horse, int32_t marked);
// The career panel alone (the selection of candidates shows the same record).
InfoPanel* CreateRaceHorseCareerPanel(uint16_t horse);
