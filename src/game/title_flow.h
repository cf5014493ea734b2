// The top of the game's control flow: the running game from the entry to the orderly end. The
// title loop plays the opening movie, reads the initial persons once, and offers its four
// choices again and again: a new game, a saved game, the race hall and quitting.
#pragma once

#include <cstdint>

#include "framework/window.h"

// The lower layers' hooks into the layers above them (the text field's window messages, the
// sound options after a film): set before the main window opens.
void InstallLayerHooks();
// Start-up, the title loop, the shutdown; the shutdown ends the process.
void RunGame();
// Returns when the player chooses to quit.
void RunTitleLoop();
// The title menu, shown modally; the chosen button's result 0..3.
int32_t RunTitleMenu();
// The title picture and the four buttons' normal pictures into the backdrop.
void DrawTitleBackdrop();
// The per-game resets before a new or loaded game is played.
void ResetGameStart();
void ShutdownGame();
// The window's close button in a game: 1 when the game holds the request to ask the player first
// (game/close_question.h); 0 outside a game.
int HoldCloseForQuestion();
void ShowBackdropWindow();
void HideBackdropWindow();

// The plain 800 x 600 backdrop behind the title menu and other screens.
extern Window g_BackdropWindow;

// ---- The title menu ---------------------------------------------------------------------------

inline constexpr uint16_t kTitleMenuId = 240;
inline constexpr uint32_t kTitleButtons = 4;
inline constexpr int32_t kTitleButtonWidth = 168, kTitleButtonHeight = 52;
inline constexpr int32_t kTitlePicture = 109;

struct TitleButtonEntry {
    uint16_t id;
    int32_t x, y;
    int32_t pictures[3];  // normal, hover, pressed
};
// New game, load, race hall, quit; a button's result is its index.
inline constexpr TitleButtonEntry kTitleButtonTable[kTitleButtons] = {
    {241, 132, 312, {234, 230, 13}},
    {242, 318, 312, {235, 231, 14}},
    {243, 506, 312, {236, 232, 15}},
    {244, 318, 391, {237, 233, 16}},
};

enum TitleButtonState : uint32_t { kTitleButtonNormal, kTitleButtonHover, kTitleButtonPressed };

class TitleButton : public Window {
public:
    uint32_t index = 0;
    TitleButtonState state = kTitleButtonNormal;

    explicit TitleButton(uint32_t buttonIndex);
    void OnTick(Event& e) override;
    void Draw() override;
    int OnButton1(Event& e) override;
};

class TitleMenuScreen : public Window {
public:
    TitleButton* buttons[kTitleButtons] = {};

    // A close request ends the process from inside the menu's loop: the buttons go with it.
    ~TitleMenuScreen() override { DeleteButtons(); }
    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    void DeleteButtons();
};
