// The visit screens reached from the home screen's person and farm lists.
#pragma once

#include <cstdint>

void RunFarmVisit(uint32_t farm);
void RunTrainerVisit(uint32_t trainer);
void RunOwnerVisit(uint32_t owner);
