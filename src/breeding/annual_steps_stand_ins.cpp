// Standing in, each recording its call, until the breeding steps and the sales are built.
#include "breeding/annual_steps.h"

#include "database/stand_ins.h"

void RunAugustSale() { RecordStandInCall("RunAugustSale"); }
void RunLateSeptemberSale() { RecordStandInCall("RunLateSeptemberSale"); }
void RunOctoberSale() { RecordStandInCall("RunOctoberSale"); }
void RunDecemberSalePass() { RecordStandInCall("RunDecemberSalePass"); }
void RunDecemberSale() { RecordStandInCall("RunDecemberSale"); }
