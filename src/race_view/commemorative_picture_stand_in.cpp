// Standing in until the commemorative picture and its archive are built: no race has a title
// picture yet, so the title card and the parade write the race's name instead. Recorded.
#include "database/stand_ins.h"
#include "race_view/commemorative_picture.h"

int LoadRaceTitlePicture(uint32_t raceId, uint8_t*)
{
    RecordStandInCall("LoadRaceTitlePicture", raceId);
    return 0;
}
