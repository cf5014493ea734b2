// Standing in, each recording its call, until the report screens are built.
#include "database/stand_ins.h"
#include "year_end/stud_report_lists.h"

// The first entry is read without a null test, so even an empty list must be a real one holding
// its end mark.
void StallionFeeList(const uint16_t* stallions) { RecordStandInCall("StallionFeeList", stallions[0]); }
void MareGradeList(const uint16_t* mares) { RecordStandInCall("MareGradeList", mares[0]); }
void RetirementList(const uint16_t* horses) { RecordStandInCall("RetirementList", horses[0]); }
// The flag is kept as the last digit of the recorded name.
void StallionFarmFeeList(const uint16_t* stallions, int32_t flag)
{
    RecordStandInCall(flag ? "StallionFarmFeeList1" : "StallionFarmFeeList0", stallions[0]);
}
void SoldStallionList(const uint16_t* stallions, const uint32_t*) { RecordStandInCall("SoldStallionList", stallions[0]); }
