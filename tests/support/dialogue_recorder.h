// The scripted responder of the tests and the headless years: while it lives it answers
// whatever asks the player (the dialogue window's click prompts, yes/no boxes, list screens,
// list popups, name entries, the race entry screen and the information windows; a new game's
// registration through its registration player), and records the texts the message engine
// rendered and the transcript of (speaker, message id) pairs.
//
// Its modes:
// - Given (the class's own, for the tests that give each kind its answers): the answers of each
//   kind given in the lists below, in turn; a box without one is answered yes, a list or popup
//   without one is cancelled.
// - Default (what the headless years run with, and any test that plays a new game through): while a new game's opening weeks last (year 0,
//   until automatic advance is allowed, or with `playsOpeningWeeks` until the player has set it)
//   it acknowledges every prompt, says yes to every box,
//   takes a list's first entry and a popup's first entry (a list or popup shown again in the same
//   event: alternately cancelled and its first entry, so that loops over it end either way), the
//   buy button of the opening's broodmare offer and a name entry's proposal (a typed name where
//   the dialog proposes none). Afterwards it answers nothing: each screen or dialogue window
//   that shows then is recorded in `unexpected` with its date, since nothing may ask the player
//   while the world runs on its own.
// - Queue: each question (box, list, popup, name entry) takes the next of `queue`, which must be
//   of its kind; an unexpected question (none left, or another kind) is recorded in `unexpected`
//   and answered as the default mode would; answers left over at the end are reported by
//   Failures() too. Prompts are acknowledged without an answer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "support/answering.h"
#include "support/registration_player.h"

class RaceEntryPanel;

enum class Shown { Prompt, Box, List, Entry, Popup, Name };

// One answer of the queue.
struct ScriptedAnswer {
    Shown kind = Shown::Box;
    int value = 1;           // a box: 1 yes, 0 no; a popup: the item, -1 its cancel row (or Escape);
                             // a name entry: -1 leaves it empty
    std::vector<int> rows;   // a list: the rows clicked in turn, -2 its done button; none cancels
    std::string name;        // a name entry: the name typed; empty takes the proposal

    static ScriptedAnswer Yes() { return {Shown::Box, 1, {}, {}}; }
    static ScriptedAnswer No() { return {Shown::Box, 0, {}, {}}; }
    static ScriptedAnswer Popup(int item) { return {Shown::Popup, item, {}, {}}; }
    static ScriptedAnswer List(std::vector<int> rows) { return {Shown::List, 0, std::move(rows), {}}; }
    // Typed as the player types it (UTF-8); empty takes the dialog's proposal.
    static ScriptedAnswer Name(std::string typed = "") { return {Shown::Name, 0, {}, std::move(typed)}; }
    // The entry left with nothing typed (Escape on the empty field).
    static ScriptedAnswer EmptyName() { return {Shown::Name, -1, {}, {}}; }
};

// One line of the transcript: who spoke (the PersonId of the dialogue window's speaker when the
// player was next asked to click or answer after the text was fetched; -1 when no dialogue window
// showed then) and the message.
struct TranscriptLine {
    int32_t speaker;
    uint32_t message;

    bool operator==(const TranscriptLine&) const = default;
};

class DialogueRecorder : public answering::RenderedTexts {
public:
    enum class Mode { Given, Default, Queue };
    Mode mode = Mode::Given;

    std::vector<TranscriptLine> transcript;
    // Who answers a registration that runs while this responder lives: its own fixed player, or
    // one a test gives (StartNewGameAs puts its player here for the time of its call).
    RegistrationPlayer* registration = &fixedPlayer_;
    // Given: the boxes' answers (1 yes, 0 no), the list screens' rows (clicked in order, -2 for
    // the done button; an empty entry, or none left, cancels), the popups' items (-1, or none
    // left, cancels with Escape).
    std::vector<int> answers;
    std::vector<std::vector<int>> lists;
    std::vector<int> popups;
    // Queue: the answers in the order the questions come.
    std::deque<ScriptedAnswer> queue;
    // What showed that nothing should have asked, each with its date.
    std::vector<std::string> unexpected;

    int shownLists = 0, shownPopups = 0, prompts = 0, boxes = 0, names = 0;
    // At every pump, before the responder looks (the responder holds the pump hook).
    std::function<void()> onPump;
    // At each prompt, box, list, popup and name entry.
    std::function<void(const std::string& text, Shown what)> onScreen;
    // Windows (by id) closed with the right button a moment after they show with their own
    // modal loop running, each time; the front buffer is written to `closedFrame` (when set)
    // just before the click.
    std::vector<uint16_t> rightClickWindows;
    // Whether a visit's scene is left by the right button once its talk is over (off for a test
    // that plays the visit itself).
    bool leavesVisits = true;
    // The points clicked, one each time a served horse window shows, before it is closed by the
    // right button once none is left.
    std::deque<Point> infoClicks;
    // Whether the race-horse window is served like the other horse windows (clicked, then
    // closed); off for a test that plays the window itself.
    bool servesRaceHorseWindow = true;
    // The race-horse windows seen opening, each with the horse it showed first.
    std::vector<uint16_t> raceHorseWindows;
    // The stallion and broodmare windows seen opening, each with the horse it showed first.
    std::vector<uint16_t> stallionWindows, mareWindows;
    // The young horses' cards seen opening, each with the horse it showed first.
    std::vector<uint16_t> foalCards;
    std::string closedFrame;
    uint32_t closedFrameAfter = 10;  // ms after the window stood alone
    int rightClicked = 0;
    // The horse of each memo card editor that showed; each is closed by the right button (the
    // card left as it was) unless `keepsMemoCards` leaves it to the test.
    std::vector<uint32_t> memoCards;
    bool keepsMemoCards = false;
    // Off for a test that plays the list screens itself.
    bool answersLists = true;
    // Default: the player of the headless years also plays the opening weeks' home turns as the
    // game lets him: each week he ends by the right button's question until the automatic
    // advance dialog may open (July's first week of the first year), where he sets it with its
    // 52 weeks. Nothing may ask him after that.
    bool playsOpeningWeeks = false;
    // The hall-of-fame record cards served: one opened with its select icon (from the list) is
    // selected, any other closed by the right button.
    int hallOfFameCards = 0;
    // The player's race entry screen: `onEntry` plays on it each time it is on top again (first
    // once its introduction is over); without it the rows of the horses in `withdraw` are
    // withdrawn and OK is clicked.
    std::function<void(RaceEntryPanel& panel)> onEntry;
    std::vector<uint16_t> withdraw;
    int entryScreens = 0;

    // Own: the responder holds the pump hook while it lives. Caller's: the caller's hook (the
    // program's entry sets one) calls Pump().
    enum class PumpHook { Own, Caller };
    explicit DialogueRecorder(Mode m = Mode::Given, PumpHook hook = PumpHook::Own);
    ~DialogueRecorder();
    DialogueRecorder(const DialogueRecorder&) = delete;
    DialogueRecorder& operator=(const DialogueRecorder&) = delete;

    // The responder that lives now (the latest), or null.
    static DialogueRecorder* Current();
    // Looks and answers as at a pump, for the caller's pump hook.
    void Pump() { Look(); }

    // The message ids of the transcript in order.
    std::vector<uint32_t> Messages() const;
    // What went wrong: the unexpected screens and questions, and in queue mode the answers
    // left over.
    std::vector<std::string> Failures() const;
    // The front buffer written as a PNG a little later (what the prompt or box shows has been
    // put on the screen by then; a list has slid in after 1400 ms).
    void SaveFrameSoon(const std::string& path, uint32_t ms = 30);

private:
    void Look();
    void Heard(uint32_t message);
    void AttributeSpeaker();
    // Whether the default answers are given now: in a new game's opening weeks, not after them,
    // when nothing may ask.
    bool Answers() const;
    // The next answer of the queue for a question of the kind; null (and recorded as unexpected)
    // when there is none of that kind.
    const ScriptedAnswer* Next(Shown kind, const std::string& what);
    void NoteUnexpected(const std::string& what);
    void WatchScreens();
    void AnswerBox();
    void AnswerList(bool marking);
    void ClickListRows(const std::vector<int>& rows);
    void AnswerPopup(class ListBox& popup);
    void AnswerName(class NameEntryDialog& dialog);
    // The opening weeks' home turn: the week ended, or the automatic advance set.
    void PlayHomeTurn(DisplayContext* dc);

    RegistrationPlayer fixedPlayer_;
    bool ownsPumpHook_ = true;
    int32_t depth_ = 0;
    bool horseWindowShown_ = false;
    const void* memoEditor_ = nullptr;
    bool stallionWindowShown_ = false, mareWindowShown_ = false, foalCardShown_ = false;
    // The rows of a marking list's answer still to click, one each time the list is back; whether
    // the window a row opened is to mark its horse.
    std::vector<int> pendingRows_;
    bool markInWindow_ = false;
    // Whether the last click in the served window chose or marked its horse.
    bool choseInWindow_ = false;
    // Whether the dialogue window stood already when the served window now shown appeared.
    bool servedWindowShown_ = false, dialogueBeforeWindow_ = false;
    uint32_t horseIdleSince_ = 0;
    // When a jockey or trainer window a list's answer opened was last on the screen.
    uint32_t personSeenAt_ = 0;
    static constexpr uint32_t kHorseIdleMs = 200;
    bool inPrompt_ = false, inBox_ = false, inList_ = false, inInfo_ = false, inClosing_ = false, inPopup_ = false;
    uint32_t infoAnsweredAt_ = 0;
    const void* servedCard_ = nullptr;
    const class NameEntryDialog* answeredName_ = nullptr;
    uint32_t closingSince_ = 0;
    size_t answered_ = 0;
    uint32_t listBusyUntil_ = 0;
    std::string framePath_;
    uint32_t frameAt_ = 0;
    RaceEntryPanel* entry_ = nullptr;
    bool entryTop_ = false;
    ScriptedAnswer current_;
    // The transcript lines whose speaker is not known yet (the text has not been shown).
    size_t unattributed_ = 0;
    // Popups shown in the event running: that event and how many.
    int32_t popupEvent_ = -2;
    int popupsInEvent_ = 0;
    // Lists shown in the event running: that event and how many.
    int32_t listEvent_ = -2;
    int listsInEvent_ = 0;
    // Outside an event: how often each list (by the text before it) showed this week; every third
    // showing is cancelled, so that a turn's list reopened after each answer (the week's jockey
    // offers) ends too.
    uint32_t listWeek_ = ~0u;
    std::vector<std::pair<std::string, int>> listsThisWeek_;
    std::string lastScreen_;
    uint32_t homeActedAt_ = 0;
    bool openingOver_ = false;
};

// Screen points of the entry screen's parts for its visible row i: the trainer button, the enter
// and withdraw columns, the cells of the race, the horse and the jockey; and the OK button.
enum class EntryPart { Trainer, Enter, Withdraw, Race, Horse, Jockey, Prediction };
Point EntryPoint(EntryPart part, uint32_t visibleRow);
Point EntryOkPoint();
// A click there, the mouse resting first so that the panel's tick sees it.
void ClickAt(Point p, uint32_t restMs = 200);
