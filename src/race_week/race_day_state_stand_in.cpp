// Standing in until the race day's state exists: no racecourse is followed (67, none).
#include "race_week/race_newspaper.h"

uint32_t GetNewspaperRaceTrack() { return 67; }
