// Standing in, each recording its call, until the sale catalogue's lot talks are built.
#include "breeding/lot_talks.h"

#include "database/stand_ins.h"

void AdviseOnSaleMare(uint32_t mare) { RecordStandInCall("AdviseOnSaleMare", mare); }
void AdviseOnSaleYoungHorse(uint32_t foal) { RecordStandInCall("AdviseOnSaleYoungHorse", foal); }
void AdviseOnTrainingSaleLot(uint32_t foal) { RecordStandInCall("AdviseOnTrainingSaleLot", foal); }
