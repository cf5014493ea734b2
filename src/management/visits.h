// The visit screens reached from the home screen's person and farm lists.
#pragma once

#include <cstdint>

void RunFarmVisit(uint32_t farm);
void RunTrainerVisit(uint32_t trainer);
void RunOwnerVisit(uint32_t owner);
// The owner's visit scene after the visit's talk, until the player leaves it (its command 175
// shows the owner's trophy cabinet); its window id.
void RunOwnerVisitScreen(uint32_t owner);
inline constexpr uint16_t kOwnerVisitStandInId = 0x7E1;
