// Standing in, recording its call, until the dealings with other owners are built: no horse
// changes hands.
#include "database/stand_ins.h"
#include "management/horse_purchase.h"

int BuyYoungHorseFromOwner(uint32_t foal)
{
    RecordStandInCall("BuyYoungHorseFromOwner", foal);
    return 0;
}
