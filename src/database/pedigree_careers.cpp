/*
 * Keeps the career summaries in one world table and reaches their packed fields by id. Whether a
 * record is in use rests on its free flag alone: FindFreeCareerId looks for a set flag,
 * SetCareerFree(id, 0) claims the record and ResetCareer releases it. The table must be allocated
 * before the other calls.
 */
#include "database/pedigree_careers.h"

MemoryBlock g_CareerMem;
WorldTable g_CareerTable(g_CareerMem, kCareerLayout);

void AllocCareerTable() { g_CareerTable.Alloc(); }
void FreeCareerTable() { g_CareerTable.Free(); }
void LoadCareerTable(const void* source) { g_CareerTable.LoadImage(source); }
void* SaveCareerTable(void* destination) { return g_CareerTable.SaveImage(destination); }
uint8_t* GetCareerRecord(uint32_t id) { return g_CareerTable.Record(id); }

void ResetCareer(uint32_t id)
{
    // Without this check an id above 999 would reset the none record, and its free flag would then
    // read as set.
    if (g_CareerTable.IsEntry(id)) WriteRecordValues(g_CareerTable.Record(id), kCareerRecordSize, kCareerResetValues);
}

uint32_t FindFreeCareerId()
{
    // Finding does not claim: a second call returns the same id until its flag is cleared.
    for (uint32_t id = 0; id < kCareerCount; ++id)
        if (IsCareerFree(id)) return id;
    return kCareerNone;
}

#define CAREER_FIELD(GETTER, SETTER, field)                                                     \
    uint32_t GETTER(uint32_t id) { return g_CareerTable.Get(id, field); }                    \
    int SETTER(uint32_t id, uint32_t v) { return g_CareerTable.Set(id, field, v); }

uint32_t IsCareerFree(uint32_t id) { return g_CareerTable.Get(id, kCareerFree); }
// Any nonzero flag becomes 1, since the one-bit field would ignore a 2.
int SetCareerFree(uint32_t id, uint32_t flag) { return g_CareerTable.Set(id, kCareerFree, flag ? 1 : 0); }
CAREER_FIELD(GetCareerCoatColour, SetCareerCoatColour, kCareerCoat)
CAREER_FIELD(GetCareerFaceMarking, SetCareerFaceMarking, kCareerFaceMarking)
CAREER_FIELD(GetCareerBirthCountry, SetCareerBirthCountry, kCareerBirthCountry)
CAREER_FIELD(GetCareerBodySize, SetCareerBodySize, kCareerBodySize)
CAREER_FIELD(GetCareerBodyLength, SetCareerBodyLength, kCareerBodyLength)
CAREER_FIELD(GetCareerStarts, SetCareerStarts, kCareerStarts)
CAREER_FIELD(GetCareerWins, SetCareerWins, kCareerWins)
CAREER_FIELD(GetCareerG1Wins, SetCareerG1Wins, kCareerG1Wins)

uint32_t HasCareerLegMarking(uint32_t id, uint32_t k) { return k < 4 ? g_CareerTable.Get(id, CareerLegField(k)) : 0; }
int SetCareerLegMarking(uint32_t id, uint32_t k, uint32_t flag)
{
    // Leg bits are 15..18; k = 4 would hit bit 19, the body size.
    return k < 4 ? g_CareerTable.Set(id, CareerLegField(k), flag ? 1 : 0) : 0;
}
uint32_t GetCareerBigWin(uint32_t id, uint32_t k)
{
    return k < kCareerBigWins ? g_CareerTable.Get(id, FieldAt(kCareerBigWin, 2, k)) : 0xFFFF;
}
int SetCareerBigWin(uint32_t id, uint32_t k, uint32_t race)
{
    // Entry 3 lies at bytes 10..11; k = 4 would overwrite starts and wins at 12..13.
    return k < kCareerBigWins ? g_CareerTable.Set(id, FieldAt(kCareerBigWin, 2, k), race) : 0;
}
