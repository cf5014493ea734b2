// The home screen, the player's weekly screen: the picture of the player's farm with sliding
// panels around it, from which every other screen of the game is reached. Each showing builds
// the window and its panels anew from the current data, each closing deletes them. Other steps
// borrow it as their backdrop: ShowHomeScreen (0, -1) before their messages,
// CloseHomeScreenToBackdrop (0, 0) after them.
#pragma once

#include <cstdint>

#include "framework/window.h"

class CommandIconButton;
class CommandPanel;
class DateMoneyPanel;
class EndWeekPanel;
class FoalIcon;
class HorseListPanel;
class HorseSchedulePanel;
class MareIcon;
class NewsTickerPanel;
class Panel;
class PersonListPanel;
class SystemPanel;

inline constexpr uint16_t kHomeScreenId = 224;
inline constexpr uint16_t kMatingScreenCommand = 161;
inline constexpr uint16_t kFirstScheduleSlot = 1282;  // 1282..1317
inline constexpr int32_t kScheduleSlots = 36;

class HomeScreen : public Window {
public:
    // What a visit chosen in the lists goes to; none after each build.
    uint16_t SelectedFarm = 98;
    uint16_t SelectedTrainer = 222;
    uint16_t SelectedOwner = 238;
    int32_t scheduleShown = 0;  // the schedule drawer is a child (from month 1 of the first year)
    DateMoneyPanel* datePanel = nullptr;
    CommandPanel* commandPanel = nullptr;
    HorseListPanel* horseLists = nullptr;
    PersonListPanel* personLists = nullptr;
    EndWeekPanel* endWeek = nullptr;
    HorseSchedulePanel* schedule = nullptr;  // made always, added only when shown
    SystemPanel* systemPanel = nullptr;
    NewsTickerPanel* ticker = nullptr;
    CommandIconButton* matingIcon = nullptr;
    MareIcon* mareIcons[3] = {};
    FoalIcon* foalIcons[3] = {};

    bool IsOnScreen() const { return (style & kStyleShown) != 0; }
    // Builds and shows the screen unless it is on screen; with slide-in the panels slide into
    // place before the player can act; the offered event of group 2 (-1 none).
    void Build(int slideIn, int eventIndex);
    // Closes the screen (at once with the instant flag, else the panels slide out first when
    // window animations are on) and deletes what it built, in the order it was built.
    void CloseAndClear(int instant);
    // The horses in the paddock, chosen anew at each build.
    void PlaceFarmHorses();
    // Keeps the date and money panel on screen when the others are hidden for auto-advance.
    void PinMoneyPanel();
    // The date and money drawn again inside one screen update.
    void RedrawMoneyBar();

    // Every right click is the home screen's.
    int OnButton2(Event&) override { return 1; }
    // The dispatcher: every button, panel and icon of the screen reports here.
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

    // The commands.
    // 0 when a list that would be empty is refused (with a message).
    int CheckHorseListCommand(uint16_t id);
    void RunHorseListCommand(uint16_t id);
    void RunPersonListCommand(uint16_t id);
    void BrowseScheduledHorse(int32_t slot);

private:
    void OnLeftClick(Event& e);
    void OnRightClick();
    void OnWindowClick(uint16_t windowId);
    void OnCommand(uint16_t id);
    // The panel back to its shown place, the slide run to its end.
    void CloseAndRun(Panel* panel);
    void DeletePanel(Panel*& panel, bool added = true);
};

extern HomeScreen g_HomeScreen;

void ShowHomeScreen(int slideIn, int eventIndex);
// When the home screen is on screen: with repaint the whole screen (the farm picture, the date
// panel and every panel), else only the farm's horse icons, drawn again inside one screen update.
// The year change ends with it.
void RedrawHomeScreen(int repaint, int unused);
// With keepPicture the screen's picture stays on the backdrop behind the next screen. Nothing
// when the home screen is not on screen.
void CloseHomeScreenToBackdrop(int keepPicture, int animate);
// Phase 0 of the week: the world's week when it is due, then the home screen until the player
// ends the week (or quits, or loads a game).
void RunHomeTurn();
// The race-horse list of the home screen over the ids with a browse from the chosen row, again
// until the browse or the list is left; the page set of the browse (91 the plain list).
void RunRaceHorseListLoop(int32_t count, uint16_t* ids, int32_t pageSet);
// The same for stallions, broodmares and young horses (the visits' lists of a farm's horses).
void RunStallionListLoop(int32_t count, uint16_t* ids, int32_t pageSet);
void RunBroodmareListLoop(int32_t count, uint16_t* ids, int32_t pageSet);
void RunYoungHorseListLoop(int32_t count, uint16_t* ids, int32_t pageSet);

// The records menu (five rows, a sixth "エンディング" once a game goal is achieved) and the
// system menu, each opening again after its action until cancelled. The system menu returns 1
// after a load or a quit, which ends the player's turn.
void RunRecordsMenu();
int RunSystemMenu();
// Their places: x centred on the menus' column by the longest text, y for six rows (records)
// or five (system).
Point RecordsMenuPosition();
Point SystemMenuPosition();
// The load screen from the home screen: 1 after a load (the turn starts again on the loaded
// game without its week running again), 0 when cancelled or failed.
int LoadGameFromHome();
// What the load screen's result means from the home screen; LoadGameFromHome's second half.
int ApplyHomeLoadResult(int loadScreenResult);
// The facilities: refusals and work in progress said, else the farm manager's question and the
// facilities screen.
void RunFacilitiesMenu();
// The facility names 0..9 and the name index of a construction kind (1..12; 0 for others).
const char* GetFacilityMenuName(uint32_t index);
uint32_t ConstructionKindToNameIndex(uint32_t kind);
// Whether the player's farm counts as complete for the facilities screen.
int AreFarmSpotsComplete();
// "End this week?": 1 for yes.
int AskEndWeek();
