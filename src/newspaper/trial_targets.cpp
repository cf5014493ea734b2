/*
 * Maps trial designations 1 to 7 to target races, others to 0xFFFF.
 */
#include "newspaper/newspaper.h"

uint32_t GetTrialTargetRace(uint32_t designation)
{
    static constexpr uint16_t kTargets[7] = {654, 751, 1009, 643, 742, 975, 725};
    return designation >= 1 && designation <= 7 ? kTargets[designation - 1] : 0xFFFF;
}
