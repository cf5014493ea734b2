// The home screen, the player's weekly screen over the farm, and the player's turn on it. Other
// steps borrow the home screen as their backdrop: ShowHomeScreen (0, -1) before their messages,
// CloseHomeScreenToBackdrop (0, 0) after them.
//
// The screen stands in until its panels and commands are built: the farm's scene with the date
// and the money; a click ends the week; in auto-advance it reads no input.
#pragma once

#include <cstdint>

#include "framework/window.h"

inline constexpr uint16_t kHomeScreenId = 224;

class HomeScreen : public Window {
public:
    // What a visit chosen in the lists goes to; none after each build.
    uint16_t SelectedFarm = 98;
    uint16_t SelectedTrainer = 222;
    uint16_t SelectedOwner = 238;

    bool IsOnScreen() const { return (style & kStyleShown) != 0; }
    // Builds and shows the screen unless it is on screen; slide-in, and the offered event of
    // group 2 (-1 none).
    void Build(int slideIn, int eventIndex);
    // Closes the screen (at once with the instant flag) and deletes what it built.
    void CloseAndClear(int instant);
    // Keeps the date and money panel on screen when the others are hidden for auto-advance.
    void PinMoneyPanel();
    // The date and money drawn again inside one screen update.
    void RedrawMoneyBar();

    int OnButton2(Event&) override { return 1; }
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    void DrawDateAndMoney();
};

extern HomeScreen g_HomeScreen;

void ShowHomeScreen(int slideIn, int eventIndex);
// With keepPicture the screen's picture stays on the backdrop behind the next screen.
void CloseHomeScreenToBackdrop(int keepPicture, int animate);
// Phase 0 of the week: the world's week when it is due, then the home screen until the player
// ends the week (or quits, or loads a game).
void RunHomeTurn();
