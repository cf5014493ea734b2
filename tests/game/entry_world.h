// What the tests of the week's entries, bookings, declarations and travel share on the
// generated world of a new game: the date, horses picked by a rule and prepared for a case,
// the races of a week, and a record of the texts the dialogues showed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game_world.h"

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
// The horse ready and rich enough for a G1 abroad, this year's only winner of 0x5A60 (its last
// race, which is all its season): the one invitation 0x8198 asks for.
void MakeUnbeatenWinner(uint32_t horse);

// Records every text the message engine renders while it lives (its output buffer is ours), and
// answers the dialogue window's prompts with clicks, its yes/no boxes with the keys given in
// turn (Return yes, Escape no; then Return) and each list shown with the rows given in turn
// (clicked in order, -2 for the done button; an empty entry, or none left, cancels it). An
// information window is closed with the right button. At each prompt, box and list `onScreen`
// may look.
enum class Shown { Prompt, Box, List };

class DialogueRecorder {
public:
    std::vector<std::string> texts;  // each text once, in the order they came
    std::vector<int> answers;
    std::vector<std::vector<int>> lists;
    int shownLists = 0;
    std::function<void(const std::string& text, Shown what)> onScreen;
    // Windows (by id) closed with the right button a moment after they show, each time; the
    // front buffer is written to `closedFrame` (when set) just before the click.
    std::vector<uint16_t> rightClickWindows;
    std::string closedFrame;
    uint32_t closedFrameAfter = 10;  // ms after the window stood alone
    int rightClicked = 0;
    int prompts = 0, boxes = 0;

    DialogueRecorder();
    ~DialogueRecorder();
    // Whether a text holding the fragment (Shift-JIS, as the tests' literals are) came.
    bool Saw(const char* fragment) const;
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
    bool inPrompt_ = false, inBox_ = false, inList_ = false, inInfo_ = false, inClosing_ = false;
    uint32_t closingSince_ = 0;
    size_t answered_ = 0;
    uint32_t listBusyUntil_ = 0;
    std::string framePath_;
    uint32_t frameAt_ = 0;
};
