#include "game/jockey_booking.h"

#include "database/jockeys.h"

bool CanJockeyRideHorse(uint32_t horse, uint32_t jockey)
{
    return JockeyGroupMayRide(horse, jockey, IsJockeyGuestLicensed(jockey) != 0);
}
