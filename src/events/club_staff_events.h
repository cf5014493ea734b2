// The staff, club and rival introductions of the weekly scripted events: what their tests reach
// besides the slots' condition and body pairs.
#pragma once

#include <cstdint>

#include "ui/message_engine.h"
#include "ui/person_ids.h"

// The club's company name (16 bytes) and the reading typed for it (32 bytes), with their ends.
inline constexpr uint32_t kClubNameSize = 17, kClubReadingSize = 33;
inline constexpr uint32_t kClubCrownNameSize = 13;

// The crown names the player gave the club: how many (0..2), the rule between two (0 at random,
// 1 by the horse's sex), each name's text and position menu choice (0 before, 1 after, 2 either).
struct ClubCrownNames {
    uint32_t count = 0;
    uint32_t rule = 0;
    char names[2][kClubCrownNameSize] = {};
    int32_t positions[2] = {};
};

// The questions of the crown names, asked in the open message window until answered; the
// advisor speaks in the entry dialogs.
ClubCrownNames AskClubCrownNames(PersonId advisor);
// Owner 57's crown names, positions and rule as given (names through the user-name pool).
void StoreClubCrownNames(const ClubCrownNames& names);

// What a new rival says of itself, by its preference levels: one of its high ones at random, or
// by how much it buys.
MessageId RivalProfileMessage(uint32_t owner);
