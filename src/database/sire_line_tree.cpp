/*
 * Keeps the grid of tree cells in one flat world table and reads and writes their names, states
 * and connectors. Coordinates are checked against the grid and then turned into an entry number;
 * reads outside the grid fall on a shared zero cell, while writes there are dropped. Names are
 * stored in the name code and pass through the encoder and decoder on their way in and out. The
 * stored names can also be handed to a sink for the name index.
 */
#include "database/sire_line_tree.h"

#include <cstring>

#include "database/horse_names.h"
#include "database/name_index.h"

MemoryBlock g_SireLineTreeMem;
WorldTable g_SireLineTreeTable(g_SireLineTreeMem, kSireLineTreeLayout);

void AllocSireLineTree() { g_SireLineTreeTable.Alloc(); }
void FreeSireLineTree() { g_SireLineTreeTable.Free(); }
void LoadSireLineTreeImage(const void* source) { g_SireLineTreeTable.LoadImage(source); }
void* SaveSireLineTreeImage(void* destination) { return g_SireLineTreeTable.SaveImage(destination); }

const uint8_t* GetSireLineTreeCell(uint32_t g, uint32_t r, uint32_t c)
{
    static const uint8_t kEmpty[kSireLineTreeRecordSize] = {};
    return IsSireLineTreeCell(g, r, c) ? GetSireLineTreeCellRaw(g, r, c) : kEmpty;
}

uint8_t* GetSireLineTreeCellRaw(uint32_t g, uint32_t r, uint32_t c)
{
    // Row 1, column 0 of group 0 is entry 12, and so is row 0 with column 12: a bad column
    // silently reaches a neighbouring cell.
    return g_SireLineTreeTable.Record(SireLineTreeEntry(g, r, c));
}

void ClearSireLineTreeCell(uint32_t g, uint32_t r, uint32_t c)
{
    if (IsSireLineTreeCell(g, r, c)) std::memset(GetSireLineTreeCellRaw(g, r, c), 0, kSireLineTreeRecordSize);
}

bool IsSireLineTreeCellEmpty(uint32_t g, uint32_t r, uint32_t c)
{
    const uint8_t* cell = GetSireLineTreeCell(g, r, c);
    // A nameless cell with a connector is occupied, because a line is drawn through it; the state
    // is not looked at.
    return cell[0] == 0 && ReadField(cell, kSireLineTreeConnector) == 0;
}

const char* GetSireLineTreeName(uint32_t g, uint32_t r, uint32_t c)
{
    static TextRing<5, kSireLineTreeNameSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    // A saved cell may fill all 19 bytes without a terminator: only 18 codes count.
    if (IsSireLineTreeCell(g, r, c))
        DecodeNameCode(GetSireLineTreeCell(g, r, c) + kSireLineTreeName.offset, kSireLineTreeNameCodes, text, kSireLineTreeNameSize);
    return text;
}

int SetSireLineTreeName(uint32_t g, uint32_t r, uint32_t c, const char* text)
{
    if (!IsSireLineTreeCell(g, r, c) || !text) return 0;
    uint8_t* name = GetSireLineTreeCellRaw(g, r, c) + kSireLineTreeName.offset;
    // Clearing all 19 bytes keeps no tail of a longer old name; state and connector lie in byte
    // 19, just behind, and survive.
    std::memset(name, 0, kSireLineTreeName.size);
    EncodeNameText(text, name, kSireLineTreeName.size);
    return 1;
}

uint32_t GetSireLineTreeState(uint32_t g, uint32_t r, uint32_t c) { return ReadField(GetSireLineTreeCell(g, r, c), kSireLineTreeState); }
uint32_t GetSireLineTreeConnector(uint32_t g, uint32_t r, uint32_t c)
{
    return ReadField(GetSireLineTreeCell(g, r, c), kSireLineTreeConnector);
}
int SetSireLineTreeState(uint32_t g, uint32_t r, uint32_t c, uint32_t v)
{
    return IsSireLineTreeCell(g, r, c) ? StoreField(GetSireLineTreeCellRaw(g, r, c), kSireLineTreeState, v) : 0;
}
int SetSireLineTreeConnector(uint32_t g, uint32_t r, uint32_t c, uint32_t v)
{
    return IsSireLineTreeCell(g, r, c) ? StoreField(GetSireLineTreeCellRaw(g, r, c), kSireLineTreeConnector, v) : 0;
}

void AddSireLineTreeNamesToIndex(TakenNameSink add)
{
    // A name standing in several cells is added once for each. The text lives in a rotating buffer
    // that later names overwrite.
    for (uint32_t g = 0; g < kSireLineTreeGroups; ++g)
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
            for (uint32_t c = 0; c < kSireLineTreeColumns; ++c)
                if (GetSireLineTreeCell(g, r, c)[0]) add(GetSireLineTreeName(g, r, c));
}
