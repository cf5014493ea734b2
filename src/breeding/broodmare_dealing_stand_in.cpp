// Standing in, recording its call, until the private dealings are built: no mare is sold.
#include "breeding/broodmare_dealing.h"

#include "database/stand_ins.h"

int BuyBroodmare(uint32_t mare)
{
    RecordStandInCall("BuyBroodmare", mare);
    return 0;
}
