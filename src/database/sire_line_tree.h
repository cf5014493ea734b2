// The sire-line tree: the drawn family tree of the male lines, for each of 15 root groups
// (founder trees) a grid of 64 branches (rows) by 12 generations (columns). A cell holds a
// stallion's name in the name code, a state and the connector drawn in front of it. Names are
// kept as text, so the tree keeps horses that have long left the world.
//
// Connectors: 0 none, 1 a line to a single child on the right, 2 a vertical line passing down,
// 3 the corner to the last child, 4 the tee to a middle child, 5 the tee to the first of several.
// A node's children stand in the next column, the first in its own row, each further one lower;
// the connectors stand in the parent's column in the children's rows and between them.
// States: bit 0 pensioned, bit 1 not the player's.
#pragma once

#include "database/table.h"

inline constexpr uint32_t kSireLineTreeGroups = 15;
inline constexpr uint32_t kSireLineTreeRows = 64;
inline constexpr uint32_t kSireLineTreeColumns = 12;
inline constexpr uint16_t kSireLineTreeCount = kSireLineTreeGroups * kSireLineTreeRows * kSireLineTreeColumns;  // 11,520
inline constexpr uint32_t kSireLineTreeRecordSize = 20;
inline constexpr uint32_t kSireLineTreeNameCodes = 18;  // codes of a cell's name, a terminator after
inline constexpr uint32_t kSireLineTreeNameSize = 29;   // a decoded name with its terminator

// ---- SireLineTreeEntry (20 bytes) -------------------------------------------------------------------

inline constexpr RecordText kSireLineTreeName{0, 19};
inline constexpr Field kSireLineTreeState = BitField(19, 1, 0, 2);
inline constexpr Field kSireLineTreeConnector = BitField(19, 1, 2, 3, 5);

// The entries and the trailing one that no lookup reaches: all empty.
inline constexpr TableLayout kSireLineTreeLayout{"sire-line tree", kSireLineTreeCount, kSireLineTreeRecordSize, {}};
static_assert(kSireLineTreeLayout.ImageSize() == 230'420);
inline constexpr Field kSireLineTreeFields[] = {kSireLineTreeState, kSireLineTreeConnector};
static_assert(AllFieldsFit(kSireLineTreeLayout, kSireLineTreeFields) && TextFits(kSireLineTreeLayout, kSireLineTreeName));

// The entry of cell (g, r, c).
constexpr uint32_t SireLineTreeEntry(uint32_t g, uint32_t r, uint32_t c)
{
    return (g * kSireLineTreeRows + r) * kSireLineTreeColumns + c;
}
constexpr bool IsSireLineTreeCell(uint32_t g, uint32_t r, uint32_t c)
{
    return g < kSireLineTreeGroups && r < kSireLineTreeRows && c < kSireLineTreeColumns;
}

extern MemoryBlock g_SireLineTreeMem;
extern WorldTable g_SireLineTreeTable;

void AllocSireLineTree();
void FreeSireLineTree();
// The 230,420-byte image.
void LoadSireLineTreeImage(const void* source);
void* SaveSireLineTreeImage(void* destination);

// The cell; for invalid coordinates an empty static entry (all zero) that nothing writes.
const uint8_t* GetSireLineTreeCell(uint32_t g, uint32_t r, uint32_t c);
// The cell without a range check: callers pass valid coordinates.
uint8_t* GetSireLineTreeCellRaw(uint32_t g, uint32_t r, uint32_t c);
// Empty name, state 0, connector 0; nothing for invalid coordinates.
void ClearSireLineTreeCell(uint32_t g, uint32_t r, uint32_t c);
// An empty name and connector 0 (true for invalid coordinates).
bool IsSireLineTreeCellEmpty(uint32_t g, uint32_t r, uint32_t c);
// The name decoded from at most its 18 codes into the next of five rotating 29-byte buffers;
// the empty text for invalid coordinates.
const char* GetSireLineTreeName(uint32_t g, uint32_t r, uint32_t c);
// The Shift-JIS text encoded into the cell (at most 18 codes); refused for invalid coordinates.
int SetSireLineTreeName(uint32_t g, uint32_t r, uint32_t c, const char* text);
// 0 for invalid coordinates; the setters refuse them and larger values (state 0..3, connector
// 0..5).
uint32_t GetSireLineTreeState(uint32_t g, uint32_t r, uint32_t c);
int SetSireLineTreeState(uint32_t g, uint32_t r, uint32_t c, uint32_t v);
uint32_t GetSireLineTreeConnector(uint32_t g, uint32_t r, uint32_t c);
int SetSireLineTreeConnector(uint32_t g, uint32_t r, uint32_t c, uint32_t v);
