#include "game/close_question.h"

#include "database/game_state.h"
#include "framework/application.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "management/player_menus.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace {

int32_t g_inGame = 0;
int32_t g_held = 0;
int32_t g_asking = 0;
int32_t g_homeLoopDepth = -1;

// A pass of a loop: the question waits until the home screen's loop is the innermost, stands
// still and nobody speaks (a conversation, the save and load screens, an event).
void AskAtHomeScreen()
{
    if (g_ModalDepth != g_homeLoopDepth || g_MessageWindow.IsShown() || Panel::IsAnyChildSliding(g_HomeScreen)) return;
    AskHeldCloseQuestion();
}

}  // namespace

int HoldCloseForQuestion()
{
    if (!g_inGame) return 0;
    // A second close while one waits, or while it is asked, is the same request.
    if (!g_asking) g_held = 1;
    if (g_held) ModalLoop::passHook = AskAtHomeScreen;
    return 1;
}

int IsCloseHeld() { return g_held; }

int IsCloseQuestionAsked() { return g_asking; }

void SetHomeLoopDepth(int32_t depth) { g_homeLoopDepth = depth; }

void AskHeldCloseQuestion()
{
    if (!g_held || g_asking) return;
    g_held = 0;
    ModalLoop::passHook = nullptr;
    g_asking = 1;
    ConfirmQuit();
    g_asking = 0;
    // The window was to close: a quit ends the program, not only the game.
    if (IsQuitRequested()) OnCloseRequest(1);
}

GameCloseScope::GameCloseScope()
{
    g_inGame = 1;
    g_held = 0;
    g_asking = 0;
    g_homeLoopDepth = -1;
}

GameCloseScope::~GameCloseScope()
{
    g_inGame = 0;
    g_held = 0;
    g_asking = 0;
    g_homeLoopDepth = -1;
    if (ModalLoop::passHook == AskAtHomeScreen) ModalLoop::passHook = nullptr;
}

void GameCloseScope::End()
{
    const int32_t held = g_held;
    g_inGame = 0;
    g_held = 0;
    if (ModalLoop::passHook == AskAtHomeScreen) ModalLoop::passHook = nullptr;
    if (held) OnCloseRequest(1);
}
