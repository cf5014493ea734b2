/*
 * Holds the prepared rival horses in one table and gives access to whole records, single fields
 * and the decoded name. The table is allocated first; then its contents come as a full image, as
 * zeros, or record by record through CopyRivalHorseIn. A record from an owner file is put through
 * BringRivalHorseIntoRange, which works on the caller's bytes and not on the table. The in-use
 * flag is the one field with a setter, and the save slots move the whole image through the load
 * and save functions.
 */
#include "database/rival_horses.h"

#include <cstring>

#include "database/horse_names.h"

// Defined before the table, which is constructed from it: globals of one source file are set up in
// the order of their definitions.
MemoryBlock g_RivalHorseMem;
WorldTable g_RivalHorseTable(g_RivalHorseMem, kRivalHorseLayout);

void AllocRivalHorses() { g_RivalHorseTable.Alloc(); }
void FreeRivalHorses() { g_RivalHorseTable.Free(); }
void LoadRivalHorseImage(const void* source) { g_RivalHorseTable.LoadImage(source); }
void* SaveRivalHorseImage(void* destination) { return g_RivalHorseTable.SaveImage(destination); }

// The pointer leads into the table itself, so a write through it changes the record at once, the
// none record included.
uint8_t* RivalHorseRecord(uint32_t index) { return g_RivalHorseTable.Record(index); }

void ClearRivalHorseTable()
{
    // The 11,544 bytes are 481 records of 24, so the none record is zeroed with the 480 horses.
    // Before allocation this does nothing.
    if (g_RivalHorseTable.Data()) std::memset(g_RivalHorseTable.Data(), 0, g_RivalHorseTable.ImageSize());
}

void CopyRivalHorseOut(uint32_t index, void* buffer)
{
    // The index needs no check, as one past the horses copies out the none record. The buffer must
    // have room for 24 bytes.
    if (buffer) std::memcpy(buffer, RivalHorseRecord(index), kRivalHorseRecordSize);
}

void CopyRivalHorseIn(uint32_t index, const void* buffer)
{
    // Unlike copying out, this needs the entry check: index 500 would otherwise overwrite the none
    // record, and every bad index would then read that horse.
    if (buffer && g_RivalHorseTable.IsEntry(index)) std::memcpy(RivalHorseRecord(index), buffer, kRivalHorseRecordSize);
}

void BringRivalHorseIntoRange(uint8_t* record)
{
    // These fields have bits for more than their range allows: speed has 7 bits and could hold
    // 120, which becomes 100 here, and a face marking of 31 becomes 20.
    for (const Field& f : {kRivalSpeed, kRivalStamina, kRivalHeadVariant, kRivalFaceMarking, kRivalTrainer})
        if (ReadField(record, f) > f.max) WriteField(record, f, f.max);
    uint8_t* name = record + kRivalNameOffset;
    // The search stops after 11 bytes, so at least the last byte is always cleared. Twelve codes
    // without an end lose the twelfth; a name of four has bytes 4 to 11 zeroed.
    const size_t end = strnlen(reinterpret_cast<const char*>(name), kRivalHorseNameSize - 1);
    std::memset(name + end, 0, kRivalHorseNameSize - end);
}

const char* GetRivalHorseName(uint32_t index)
{
    static char text[30];
    // One buffer serves all calls, so two names used in the same expression would both show the
    // later one. Clearing it first keeps the rest of a longer earlier name out.
    std::memset(text, 0, sizeof text);
    DecodeNameCode(RivalHorseRecord(index) + kRivalNameOffset, kRivalHorseNameSize, text, sizeof text);
    return text;
}

uint32_t IsRivalHorseInUse(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalInUse); }
// The field is a single bit, so any nonzero flag is made 1 first; a flag of 2 would not fit.
int SetRivalHorseInUse(uint32_t index, uint32_t flag) { return g_RivalHorseTable.Set(index, kRivalInUse, flag ? 1 : 0); }

// The getters from here on are plain field reads; an index of 480 or more reads the none record
// and so gives 0.
uint32_t GetRivalHorseGrowthType(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalGrowthType); }
uint32_t GetRivalHorseGrowthTrait(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalGrowthTrait); }
uint32_t GetRivalHorseTemperament(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalTemperament); }
uint32_t GetRivalHorseHealth2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalHealth2); }
uint32_t GetRivalHorseHealth(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalHealth); }
uint32_t GetRivalHorseFlexibility(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalFlexibility); }
uint32_t GetRivalHorseFlexibility2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalFlexibility2); }
uint32_t GetRivalHorseGuts(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalGuts); }
uint32_t GetRivalHorseGuts2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalGuts2); }
uint32_t GetRivalHorseTemperament2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalTemperament2); }
uint32_t GetRivalHorseSurfaceAptitude(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalSurfaceAptitude); }
uint32_t GetRivalHorseQuirk1(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalQuirk1); }
uint32_t GetRivalHorseQuirk2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalQuirk2); }
uint32_t GetRivalHorseQuirk3(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalQuirk3); }
uint32_t GetRivalHorseSex(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalSex); }
uint32_t GetRivalHorseBodyLength(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalBodyLength); }
uint32_t GetRivalHorseBodySize(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalBodySize); }
uint32_t GetRivalHorseHeritableFlag(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalHeritable); }
uint32_t GetRivalHorseSpecialFlag1(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalSpecial1); }
uint32_t GetRivalHorseSpecialFlag2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalSpecial2); }
uint32_t GetRivalHorseSpeed(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalSpeed); }
uint32_t GetRivalHorseStamina(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalStamina); }
uint32_t GetRivalHorseHeadVariant(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalHeadVariant); }
uint32_t GetRivalHorseFaceMarking(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalFaceMarking); }
uint32_t GetRivalHorseLegMarking0(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalLegMarking0); }
uint32_t GetRivalHorseLegMarking1(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalLegMarking1); }
uint32_t GetRivalHorseLegMarking2(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalLegMarking2); }
uint32_t GetRivalHorseLegMarking3(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalLegMarking3); }
uint32_t GetRivalHorseTrainer(uint32_t index) { return g_RivalHorseTable.Get(index, kRivalTrainer); }
