/*
 * Reads and writes the table of top grey horses through one WorldTable, which supplies the bounds
 * and none-record rules. Names are kept as codes: the setter encodes text and the getter decodes
 * it again. Text getters return static buffers that later calls reuse, so a caller copies what it
 * wants to keep. AllocTopGreyHorses must run before any record is looked up, because a lookup adds
 * to the data pointer without testing it.
 */
#include "database/top_grey_horses.h"

#include <cstring>

#include "database/horse_names.h"

MemoryBlock g_TopGreyHorseMem;
WorldTable g_TopGreyHorseTable(g_TopGreyHorseMem, kTopGreyHorseLayout);

void AllocTopGreyHorses() { g_TopGreyHorseTable.Alloc(); }
void FreeTopGreyHorses() { g_TopGreyHorseTable.Free(); }
void LoadTopGreyHorsesImage(const void* source) { g_TopGreyHorseTable.LoadImage(source); }
void* SaveTopGreyHorsesImage(void* destination) { return g_TopGreyHorseTable.SaveImage(destination); }

uint8_t* TopGreyHorseRecord(uint32_t i) { return g_TopGreyHorseTable.Record(i); }

const char* GetTopGreyHorseName(uint32_t i)
{
    static TextRing<5, kTopGreyHorseNameSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    // A saved field may hold 10 codes without a terminator: only 9 count.
    if (g_TopGreyHorseTable.IsEntry(i))
        DecodeNameCode(TopGreyHorseRecord(i) + kTopGreyHorseName.offset, kTopGreyHorseNameCodes, text, kTopGreyHorseNameSize);
    return text;
}

int SetTopGreyHorseName(uint32_t i, const char* text)
{
    if (!g_TopGreyHorseTable.IsEntry(i) || !text || std::strlen(text) > 2 * kTopGreyHorseNameCodes) return 0;
    // Eighteen bytes of single-byte letters are eighteen codes: the code, not the text, must fit.
    uint8_t code[2 * kTopGreyHorseNameCodes + 1];
    if (EncodeNameText(text, code, sizeof code) > kTopGreyHorseNameCodes) return 0;
    uint8_t* name = TopGreyHorseRecord(i) + kTopGreyHorseName.offset;
    // The whole field is cleared first so that a shorter name leaves nothing of the old one: 5
    // codes copied over 9 leave bytes 5 to 9 zero, the terminator among them.
    std::memset(name, 0, kTopGreyHorseName.size);
    std::memcpy(name, code, std::strlen(reinterpret_cast<const char*>(code)));
    return 1;
}

const char* GetTopGreyHorseOwnerName(uint32_t i)
{
    // A saved field may lack its terminator: at most its 16 bytes are read.
    static char text[kTopGreyHorseOwnerName.size];
    std::memset(text, 0, sizeof text);
    if (g_TopGreyHorseTable.IsEntry(i)) std::memcpy(text, TopGreyHorseRecord(i) + kTopGreyHorseOwnerName.offset, sizeof text - 1);
    return text;
}

int SetTopGreyHorseOwnerName(uint32_t i, const char* text)
{
    return text ? g_TopGreyHorseTable.SetText(i, kTopGreyHorseOwnerName, text) : 0;
}

// The entry test keeps the 0 for other ids even after an image load, which overwrites the none
// record too.
uint32_t GetTopGreyHorseRegion(uint32_t i) { return g_TopGreyHorseTable.IsEntry(i) ? g_TopGreyHorseTable.Get(i, kTopGreyHorseRegion) : 0; }
int SetTopGreyHorseRegion(uint32_t i, uint32_t flag) { return g_TopGreyHorseTable.Set(i, kTopGreyHorseRegion, flag); }

uint32_t GetTopGreyHorseWin(uint32_t i, uint32_t k)
{
    // Without the bound on k, k = 4 would read offset 8, the start of the name code.
    return g_TopGreyHorseTable.IsEntry(i) && k < kTopGreyHorseWins ? g_TopGreyHorseTable.Get(i, FieldAt(kTopGreyHorseWin, 2, k)) : 0xFFFF;
}

int SetTopGreyHorseWin(uint32_t i, uint32_t k, uint32_t race)
{
    return k < kTopGreyHorseWins ? g_TopGreyHorseTable.Set(i, FieldAt(kTopGreyHorseWin, 2, k), race) : 0;
}
