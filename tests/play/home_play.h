// What the tests that play the home screen from the program's entry share: the window on top,
// a click on the virtual clock, whether the home screen waits for the
// player, where its drawers are, and a player who answers the title menu and every dialogue
// that comes up and otherwise acts on the home screen, one action after another, when its
// moment has come.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "game/home_screen.h"
#include "platform/headless/headless.h"
#include "support/answering.h"
#include "support/registration_player.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace home_play {

using answering::TopAs;
inline DisplayContext* Context() { return answering::MainContext(); }
inline Window* Top() { return Context() ? Context()->top : nullptr; }
inline uint16_t TopId() { return Top() ? uint16_t(Top()->id & 0x0FFF) : 0; }

inline plat::headless::Script Click(int x, int y, int button = 1)
{
    return plat::headless::Script().Wait(150).MoveTo(x, y).Wait(40).Press(x, y, button).Wait(60).Release(x, y, button);
}

// The home screen's own loop waits for the player.
inline bool HomeWaits() { return Top() == &g_HomeScreen && g_ModalDepth > 0 && !Panel::IsAnyChildSliding(g_HomeScreen); }

// The drawers' tabs, where a click opens them, and the system drawer's buttons.
// Where the home tests write their pictures.
inline const std::string kOut = FURLONGA_TEST_OUTPUT_DIR "/home/";

inline constexpr int kTabY = 528 + 36;
inline constexpr int kSystemTabX = 524 + 38 + 32, kEndWeekTabX = 700 + 14 + 32, kScheduleTabX = 56 + 582 + 32;
inline constexpr int kSystemButtonX = 524 + 13 + 28, kRecordsButtonX = 524 + 69 + 28, kSystemButtonsY = 392 + 93 + 28;
// An information window's close button.
inline constexpr int kCloseX = 392, kInfoButtonY = 336;

class HomePlayer {
public:
    // What the dialogues are answered with: the rows of list popups in turn (Escape when none is
    // left, or always with escapePopups; a popup without a cancel row then takes its first row), the clicks of a list view's screen (243) and of an
    // information window (242; one without a script is closed).
    std::deque<int32_t> popupRows;
    bool escapePopups = false;
    int32_t popupItems = -1;  // the items of the last list popup
    int entryScreens = 0;     // the race entry screens confirmed
    std::deque<plat::headless::Script> onList, onInfo;
    // The horses of the race-horse windows (194) seen opening, in turn (the first each showed).
    std::vector<uint16_t> raceHorseWindows;
    bool raceHorseWindowShown = false;
    uint32_t lastClick = 0;
    // The title menu: a new game once, the quit button after quitting; whether it came back.
    bool quitting = false, titleSeen = false;

    struct Action {
        std::function<bool()> when;
        std::function<void()> then;
    };
    std::vector<Action> actions;
    size_t next = 0;
    // Answers the registration of the new game.
    RegistrationPlayer registration;
    // The opening weeks' starting horses, their departure and the first broodmares (lists, the
    // horses' windows, their names) are not this player's: once the registration has been seen,
    // those three events are marked done before they come. The others it answers as any talk.
    bool skipOpeningChoices = true;

    // Each true when it acted (or, at the title, waits).
    bool AnswerTitle(uint32_t now);
    bool AnswerDialogs(uint32_t now);
    // The next action, when the home screen waits and its moment has come.
    bool Act(uint32_t now);
    // The end of the week by the right button's question, answered yes.
    void EndWeekByQuestion() { plat::headless::Play(Click(400, 300, 2)); }
    // Quitting through the system menu's last row, answered yes; the title menu then quits.
    void Quit();

private:
    bool started_ = false, popupAnswered_ = false, listServed_ = false;
};

}  // namespace home_play
