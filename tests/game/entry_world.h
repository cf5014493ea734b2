// What the tests of the week's entries, bookings, declarations and travel share on the
// generated world of a new game: the date, horses picked by a rule and prepared for a case,
// the races of a week, and a record of the texts the dialogues showed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "game/game_world.h"

class RaceEntryPanel;

// WeekIndex w, the weekdays' phase.
void SetWeekIndex(uint32_t w);
// The first `n` horses of the id range (first..last) that pass the test, not retired.
std::vector<uint16_t> PickHorses(uint32_t first, uint32_t last, uint32_t n,
                                 const std::function<bool(uint32_t)>& test = nullptr);
// The horse fit for any race: in its stable, without rest, ailment or travel, condition 80 on a
// rising trend, no next race; the race plan of the horse made the code (age set by the horse).
void MakeRaceReady(uint32_t horse);
void PlanRace(uint32_t horse, uint16_t code);
// The race codes (age 3) of the week held for the kinds given, in slot order.
std::vector<uint16_t> WeekRaces(uint32_t period, uint32_t week, std::vector<uint32_t> kinds);
// A race of this week held for the kind with at least `field` places; 0xFFFF when none.
uint16_t FindRaceThisWeek(uint32_t kind, uint32_t field = 0, const std::function<bool(uint16_t race)>& test = nullptr);
// Gives the player the horse in a managed-horse slot; the slot.
uint32_t GivePlayerHorse(uint32_t horse);
// n domestic horses of the age (not foreign-bred, not the player's), ready to race, the first
// `players` of them given to the player.
std::vector<uint32_t> ReadyRunners(uint32_t n, uint32_t players, uint32_t age = 4);
// The race's week and day made the date, the horses planned for it and entered with their
// jockeys, the ailing counted and the race set up (watched or not): SetupWeekRace's answer.
int EnterAndSetUpRace(uint16_t code, const std::vector<uint32_t>& horses, int watched);
// The code of the race of the calendar; 0xFFFF when its code names another race.
uint16_t CodeOfRace(uint32_t race);
// The horse ready and rich enough for a G1 abroad, this year's only winner of 0x5A60 (its last
// race, which is all its season): the one invitation 0x8198 asks for.
void MakeUnbeatenWinner(uint32_t horse);

// Records every text the message engine renders while it lives (its output buffer is ours), and
// answers the dialogue window's prompts with clicks, its yes/no boxes with the keys given in
// turn (Return yes, Escape no; then Return) and each list shown with the rows given in turn
// (clicked in order, -2 for the done button; an empty entry, or none left, cancels it). An
// information window is closed with the right button. At each prompt, box and list `onScreen`
// may look.
enum class Shown { Prompt, Box, List, Entry, Popup };

class DialogueRecorder {
public:
    std::vector<std::string> texts;  // each text once, in the order they came
    std::vector<int> answers;
    std::vector<std::vector<int>> lists;
    int shownLists = 0;
    // The list popups (RunListPopup): the item clicked in each in turn; -1 (or none left)
    // cancels with Escape.
    std::vector<int> popups;
    int shownPopups = 0;
    std::function<void(const std::string& text, Shown what)> onScreen;
    // Windows (by id) closed with the right button a moment after they show with their own
    // modal loop running, each time; the front buffer is written to `closedFrame` (when set)
    // just before the click.
    std::vector<uint16_t> rightClickWindows;
    std::string closedFrame;
    uint32_t closedFrameAfter = 10;  // ms after the window stood alone
    int rightClicked = 0;
    int prompts = 0, boxes = 0;
    // The player's race entry screen: `onEntry` plays on it each time it is on top again (first
    // once its introduction is over); without it the rows of the horses in `withdraw` are
    // withdrawn and OK is clicked.
    std::function<void(RaceEntryPanel& panel)> onEntry;
    std::vector<uint16_t> withdraw;
    int entryScreens = 0;

    DialogueRecorder();
    ~DialogueRecorder();
    // Whether a text holding the fragment (Shift-JIS, as the tests' literals are) came.
    bool Saw(const char* fragment) const;
    // Whether the fragments came in this order, each in a text after the one before.
    bool SawInOrder(const std::vector<const char*>& fragments) const;
    // The texts as one string for the failure messages.
    std::string All() const;
    // The front buffer written as a PNG a little later (what the prompt or box shows has been
    // put on the screen by then; a list has slid in after 1400 ms).
    void SaveFrameSoon(const std::string& path, uint32_t ms = 30);

private:
    void Look();
    char buffer_[1024] = {};
    std::string last_;
    int32_t depth_ = 0;
    bool inPrompt_ = false, inBox_ = false, inList_ = false, inInfo_ = false, inClosing_ = false, inPopup_ = false;
    uint32_t closingSince_ = 0;
    size_t answered_ = 0;
    uint32_t listBusyUntil_ = 0;
    std::string framePath_;
    uint32_t frameAt_ = 0;
    RaceEntryPanel* entry_ = nullptr;
    bool entryTop_ = false;
};

// Screen points of the entry screen's parts for its visible row i: the trainer button, the enter
// and withdraw columns, the cells of the race, the horse and the jockey; and the OK button.
enum class EntryPart { Trainer, Enter, Withdraw, Race, Horse, Jockey };
Point EntryPoint(EntryPart part, uint32_t visibleRow);
Point EntryOkPoint();
// A click there, the mouse resting first so that the panel's tick sees it.
void ClickAt(Point p, uint32_t restMs = 200);
