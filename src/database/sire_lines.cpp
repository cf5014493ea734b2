/*
 * Stores the sire lines in a world table and gives access to their fields, pair bits, names and
 * regional values. The first byte of the coded name decides whether a line is in use, and the
 * free-line search, the value reads and sums and the name listing all depend on that test. Nick
 * and known relations are bit rows, one row per line, sharing one pair of helpers for reading and
 * writing. Text names are encoded before storing and decoded into rotating buffers when read.
 */
#include "database/sire_lines.h"

#include <cstring>

#include "database/horse_names.h"
#include "database/name_index.h"

MemoryBlock g_SireLineMem;
WorldTable g_SireLineTable(g_SireLineMem, kSireLineLayout);

void AllocSireLines() { g_SireLineTable.Alloc(); }
void FreeSireLines() { g_SireLineTable.Free(); }
void LoadSireLinesImage(const void* source) { g_SireLineTable.LoadImage(source); }
void* SaveSireLinesImage(void* destination) { return g_SireLineTable.SaveImage(destination); }
uint8_t* GetSireLineRecord(uint32_t line) { return g_SireLineTable.Record(line); }

bool IsSireLineUnused(uint32_t line) { return line >= kSireLineCount || GetSireLineCodedName(line)[0] == 0; }

uint32_t FindFreeSireLine()
{
    // Only the name is tested, so the other fields of the line found need not be blank.
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        if (IsSireLineUnused(line)) return line;
    return kSireLineNone;
}

uint32_t GetSireLineRoot(uint32_t line) { return g_SireLineTable.Get(line, kSireLineRoot); }
int SetSireLineRoot(uint32_t line, uint32_t root) { return g_SireLineTable.Set(line, kSireLineRoot, root); }
uint32_t GetSireLineLeaning(uint32_t line) { return g_SireLineTable.Get(line, kSireLineLeaning); }
int SetSireLineLeaning(uint32_t line, uint32_t v) { return g_SireLineTable.Set(line, kSireLineLeaning, v); }
uint32_t GetSireLineFlag1(uint32_t line) { return g_SireLineTable.Get(line, kSireLineFlag1); }
int SetSireLineFlag1(uint32_t line, uint32_t v) { return g_SireLineTable.Set(line, kSireLineFlag1, v); }
uint32_t GetSireLineFlag2(uint32_t line) { return g_SireLineTable.Get(line, kSireLineFlag2); }
int SetSireLineFlag2(uint32_t line, uint32_t v) { return g_SireLineTable.Set(line, kSireLineFlag2, v); }

namespace {

bool LineBit(const Field& set, uint32_t a, uint32_t b)
{
    if (a >= kSireLineCount || b >= kSireLineCount) return false;
    // For b = 70 this reads word 2, bit 6 of line a's row. The row belongs to a alone: the bit for
    // (b, a) is stored separately.
    return (g_SireLineTable.Get(a, FieldAt(set, 4, b / 32)) >> (b % 32)) & 1;
}

void SetLineBit(const Field& set, uint32_t a, uint32_t b, uint32_t flag)
{
    if (a >= kSireLineCount || b >= kSireLineCount) return;
    const Field word = FieldAt(set, 4, b / 32);
    const uint32_t v = g_SireLineTable.Get(a, word), bit = 1u << (b % 32);
    // The whole word is written back, so the other 31 relations in it must be carried over from v.
    g_SireLineTable.Set(a, word, flag ? v | bit : v & ~bit);
}

}  // namespace

bool IsSireLineNick(uint32_t a, uint32_t b) { return LineBit(kSireLineNickWord, a, b); }
void SetSireLineNick(uint32_t a, uint32_t b, uint32_t flag) { SetLineBit(kSireLineNickWord, a, b, flag); }
bool IsSireLineNickKnown(uint32_t a, uint32_t b) { return LineBit(kSireLineKnownWord, a, b); }
void SetSireLineNickKnown(uint32_t a, uint32_t b, uint32_t flag) { SetLineBit(kSireLineKnownWord, a, b, flag); }

uint32_t CountSireLineNicks(uint32_t line)
{
    uint32_t n = 0;
    // Counts the bits in this line's own row; lines that have a nick with it only in their rows
    // are not counted.
    for (uint32_t b = 0; b < kSireLineCount; ++b) n += IsSireLineNick(line, b);
    return n;
}

void RevealSireLineNick(uint32_t a, uint32_t b)
{
    // The relation is stored per direction, so both rows are marked. The nick bits themselves stay
    // as they are, so a pair can be known to have no nick.
    SetSireLineNickKnown(a, b, 1);
    SetSireLineNickKnown(b, a, 1);
}

const uint8_t* GetSireLineCodedName(uint32_t line)
{
    // As long as a name field: a caller may copy the whole field of a line that is none.
    static const uint8_t kEmpty[kSireLineName.size] = {};
    return line < kSireLineCount ? g_SireLineTable.Record(line) + kSireLineName.offset : kEmpty;
}

void SetSireLineCodedName(uint32_t line, const uint8_t* coded)
{
    if (line >= kSireLineCount || !coded) return;
    uint8_t* name = g_SireLineTable.Record(line) + kSireLineName.offset;
    // The field is wiped before the copy, so coded must not point into this same line's name. The
    // copy stops at a zero or after 14 codes, leaving byte 15 as the terminator.
    std::memset(name, 0, kSireLineName.size);
    for (uint32_t k = 0; k < kSireLineNameCodes && coded[k]; ++k) name[k] = coded[k];
}

const char* GetSireLineName(uint32_t line)
{
    // A returned pointer holds its text until the fifth call after it, so a caller that needs the
    // name longer must copy it.
    static char buffers[5][kSireLineNameSize];
    static uint32_t next = 0;
    char* text = buffers[next];
    next = (next + 1) % 5;
    text[0] = 0;
    // A name read from a file may fill all 15 bytes without a terminator: only 14 codes count.
    if (line < kSireLineCount) DecodeNameCode(GetSireLineCodedName(line), kSireLineNameCodes, text, kSireLineNameSize);
    return text;
}

void SetSireLineName(uint32_t line, const char* text)
{
    uint8_t code[kSireLineNameCodes + 1];
    EncodeNameText(text ? text : "", code, sizeof code);
    SetSireLineCodedName(line, code);
}

uint32_t GetSireLineValue(uint32_t line, uint32_t region)
{
    // A value stored for an unused line is hidden, not erased: it reads as 0 until the line gets a
    // name.
    if (region >= kSireLineRegions || IsSireLineUnused(line)) return 0;
    return g_SireLineTable.Get(line, FieldAt(kSireLineValue, 4, region));
}

int SetSireLineValue(uint32_t line, uint32_t region, uint32_t v)
{
    // Unlike reading and adding, storing does not ask whether the line is in use, so
    // ClearAllSireLineValues also wipes the hidden values of unused lines.
    return region < kSireLineRegions ? g_SireLineTable.Set(line, FieldAt(kSireLineValue, 4, region), v) : 0;
}

void ClearSireLineValue(uint32_t line, uint32_t region) { SetSireLineValue(line, region, 0); }

void ClearAllSireLineValues()
{
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        for (uint32_t r = 0; r < kSireLineRegions; ++r) ClearSireLineValue(line, r);
}

uint32_t AddSireLineValue(uint32_t line, uint32_t region, uint32_t amount)
{
    if (region >= kSireLineRegions || IsSireLineUnused(line)) return 0;
    return g_SireLineTable.Add(line, FieldAt(kSireLineValue, 4, region), amount);
}

uint32_t SumSireLineValues(uint32_t region)
{
    uint32_t sum = 0;
    // Unused lines add 0 here, as in GetSireLineValue, so the line shares in the statistics have
    // the same values in their numerators and their denominator.
    for (uint32_t line = 0; line < kSireLineCount; ++line) sum += GetSireLineValue(line, region);
    return sum;
}

void AddSireLineNamesToIndex(TakenNameSink add)
{
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        if (!IsSireLineUnused(line)) add(GetSireLineName(line));
}
