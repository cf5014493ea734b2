/*
 * Clears the game's own screens and remembered award winners from global state between tests.
 */
#include "game/auto_advance.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "support/framework_fixture.h"
#include "year_end/award_ceremony.h"

void CloseGameScreens() {
    g_HomeScreen.CloseAndClear(1);
    CloseAutoAdvancePanel();
    if (g_BackdropWindow.style & kStyleShown) g_BackdropWindow.Close();
    if (g_AwardBoard.style & kStyleShown) g_AwardBoard.Close();
    // Not tied to the board's shown bit, so winners are reset even when no board is up.
    RememberAwardWinners(NoAwardWinners());
}
