// The betting payout after a race.
#pragma once

#include "ui/person_ids.h"

// The payout screen of the race just run; it opens the advisor's window with `openMessage`.
void ShowBetPayout(void (*openMessage)(PersonId));
