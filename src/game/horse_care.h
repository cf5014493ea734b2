// The weekly care of the race horses: training, pasture and history, ailments, planned rests.
#pragma once

void RunHorseCarePass();
void ReportAilingHorses();
void ApplyPlannedRests();
