// The after-race news of a race day and the player's follow-ups.
#pragma once

// After each race of a race day: the news of a race of 5 or more runners, ending with the
// betting payout.
void ShowRaceNews();
