// A player who goes through the new game's registration on the headless backend: it answers
// every screen, dialog, list, question and prompt of the registration while it runs, one thing
// at a time, with what it is given, and otherwise as the tests' fixed player: the first face,
// 競馬 一郎 (ケイバイチロウ) born on January 1st, a man of Kanto without crown names; plain
// colours that no owner wears; secretary 0; "オーナー" (item 3); the farm ファーロンガ牧場
// at location 0 with layout 0. It acts only while a registration runs.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "management/registration_card.h"
#include "support/answering.h"

struct RegistrationPlayer : answering::RenderedTexts {
    // Typed in turn into the name dialogs (Shift-JIS); when none are left the fixed player's
    // names, by the dialog and how many of its kind came before.
    std::deque<std::string> typed;
    // Yes (1) or no (0) to the questions in turn; when none are left, yes, but no to the
    // explanation of the colours editor unless explainSilks.
    std::deque<int> answers;
    bool explainSilks = false;
    // The items chosen in the lists in turn (0-based); when none are left, the fixed player's.
    std::deque<int32_t> lists;
    // The calendars in turn: the day clicked, or cancelled; when none are left, January 1st.
    struct Birthday {
        uint32_t month = 0, day = 0;
        bool cancel = false;
    };
    std::deque<Birthday> birthdays;
    // The gallery's cell clicked (page 0), or its own-picture button each time the gallery comes.
    uint32_t faceCell = 0;
    bool ownPicture = false;
    // The card's regions clicked in turn once it is editable (-1 the right button); when none
    // are left, OK.
    std::deque<int32_t> cardClicks;
    // No to the card's confirmation and the right button on the card, yes to abandoning.
    bool abandon = false;
    // The colours editor: these cells (grid, index) clicked, then decide; when none are left,
    // plain designs tried one after another until one is accepted.
    std::deque<std::pair<int32_t, uint32_t>> silksClicks;
    uint32_t secretary = 0, location = 0, layout = 0;

    // What came: the texts the dialogue window showed (`texts`, when recording), and counts.
    bool recordTexts = false;
    int boxes = 0, prompts = 0, dialogs = 0, popups = 0, silksDecides = 0;
    bool seen = false;  // a registration ran while this player looked
    // A registration that still asks after this many answers went astray: the player stops, and
    // the watchdog names where it waits.
    int maxActions = 600;
    int actions = 0;
    // Answers also outside a registration (a screen of the registration run on its own, the
    // questions of another dialogue).
    bool anyTime = false;

    RegistrationPlayer();
    ~RegistrationPlayer();
    RegistrationPlayer(const RegistrationPlayer&) = delete;
    RegistrationPlayer& operator=(const RegistrationPlayer&) = delete;

    // At every pump: true when a registration runs (and this player is answering it).
    bool Look();
    // At every pump outside a registration: true while a colours editor is on top (the club's),
    // which this player answers as the registration's.
    bool LookAtColours();

private:
    bool Answer(uint32_t now);
    int NextAnswer();
    std::string NextTyped(int kind, int32_t capacity);
    int32_t NextListItem(int32_t count, const char* first);
    void Act(uint32_t now, uint32_t settle = 200);
    uint32_t busyUntil_ = 0;
    int typedOfKind_[4] = {};
    void* lastDialog_ = nullptr;
    void* actedOn_ = nullptr;  // the screen last clicked on, while it stays on top
    uint32_t actedAt_ = 0;
    int calendarStep_ = 0;
    int silksAttempt_ = 0;
};

// A new game started with the fixed player (or the player given) answering its registration;
// StartNewGame's result. The pump hook is taken for the time of the call.
int StartNewGameAsFixedPlayer();
int StartNewGameAs(RegistrationPlayer& player);
