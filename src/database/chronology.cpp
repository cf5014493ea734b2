#include "database/chronology.h"

#include "database/stand_ins.h"

MemoryBlock g_ChronologyMem;
TableBlock g_Chronology(g_ChronologyMem, kChronologySize);

void AllocChronology() { g_Chronology.Alloc(); }
void FreeChronology() { g_Chronology.Free(); }

int IsChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return 0;
    return (ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset) >> k) & 1;
}

void SetChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return;
    const uint16_t flags = ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset);
    WriteUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset, uint16_t(flags | (1u << k)));
}

void AddChronologyHundredthWin() { RecordStandInCall("AddChronologyHundredthWin"); }
void AddChronologyThousandthWin(uint32_t thousands) { RecordStandInCall("AddChronologyThousandthWin", thousands); }
void AddChronologyMoneyMilestone() { RecordStandInCall("AddChronologyMoneyMilestone"); }
