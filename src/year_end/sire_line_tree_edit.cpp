#include "year_end/sire_line_tree_edit.h"

#include <cstring>

#include "database/pedigrees.h"
#include "database/sire_line_tree.h"
#include "database/stallions.h"
#include "year_end/sire_line_founders.h"

namespace {

constexpr uint32_t kRows = kSireLineTreeRows, kColumns = kSireLineTreeColumns;
constexpr uint32_t kLastRow = kRows - 1, kLastColumn = kColumns - 1;
enum Connector : uint32_t { kNone = 0, kSingle = 1, kPassing = 2, kLast = 3, kMiddle = 4, kFirst = 5 };
constexpr uint32_t kPensionedBit = 1, kNotPlayerState = 2;

uint32_t ConnectorAt(uint32_t t, uint32_t r, uint32_t c) { return GetSireLineTreeConnector(t, r, c); }
void SetConnector(uint32_t t, uint32_t r, uint32_t c, uint32_t v) { SetSireLineTreeConnector(t, r, c, v); }
bool Continues(uint32_t connector) { return connector == kPassing || connector == kMiddle || connector == kFirst; }
// A cell holding a stallion (a name), not only a connector.
bool IsNode(uint32_t t, uint32_t r, uint32_t c) { return GetSireLineTreeCell(t, r, c)[kSireLineTreeName.offset] != 0; }

bool IsRowEmpty(uint32_t t, uint32_t r)
{
    for (uint32_t c = 0; c < kColumns; ++c)
        if (!IsSireLineTreeCellEmpty(t, r, c)) return false;
    return true;
}

void CopyCell(uint32_t t, uint32_t fromRow, uint32_t fromColumn, uint32_t toRow, uint32_t toColumn)
{
    std::memcpy(GetSireLineTreeCellRaw(t, toRow, toColumn), GetSireLineTreeCellRaw(t, fromRow, fromColumn),
                kSireLineTreeRecordSize);
}

void ClearRow(uint32_t t, uint32_t r)
{
    for (uint32_t c = 0; c < kColumns; ++c) ClearSireLineTreeCell(t, r, c);
}

// Row r removed, the rows below moving up, row 63 cleared.
void DeleteRow(uint32_t t, uint32_t r)
{
    for (uint32_t i = r; i < kLastRow; ++i)
        for (uint32_t c = 0; c < kColumns; ++c) CopyCell(t, i + 1, c, i, c);
    ClearRow(t, kLastRow);
}

// Every column one to the left (column 0 drops out), then the empty rows above a used one
// closed up.
void ShiftTreeLeft(uint32_t t)
{
    for (uint32_t r = 0; r < kRows; ++r) {
        for (uint32_t c = 0; c < kLastColumn; ++c) CopyCell(t, r, c + 1, r, c);
        ClearSireLineTreeCell(t, r, kLastColumn);
    }
    uint32_t used = 0;  // rows kept so far
    for (uint32_t r = 0; r < kRows; ++r) {
        if (IsRowEmpty(t, r)) continue;
        if (r != used)
            for (uint32_t c = 0; c < kColumns; ++c) CopyCell(t, r, c, used, c);
        ++used;
    }
    for (uint32_t r = used; r < kRows; ++r) ClearRow(t, r);
}

// The last row of the family of the node whose connector column is c, from its row r: rows in
// which a line goes on down (connector 2, 4 or 5 in columns c..11) belong to it.
uint32_t LastFamilyRow(uint32_t t, uint32_t r, uint32_t c)
{
    for (uint32_t i = r; i < kRows; ++i) {
        bool goesOn = false;
        for (uint32_t k = c; k < kColumns && !goesOn; ++k) goesOn = Continues(ConnectorAt(t, i, k));
        if (!goesOn) return i;
    }
    return kLastRow;
}

void WriteNode(uint32_t t, uint32_t r, uint32_t c, const char* name, bool player)
{
    ClearSireLineTreeCell(t, r, c);
    SetSireLineTreeName(t, r, c, name);
    SetSireLineTreeState(t, r, c, player ? 0 : kNotPlayerState);
}

enum class Insert { kDone, kNoSire, kFull };

Insert TryInsert(uint32_t p, bool player)
{
    const uint32_t sire = GetPedigreeSire(p);
    if (sire >= kPedigreeNone) return Insert::kNoSire;
    SireLineTreeNode at;
    if (!FindSireLine(GetPedigreeName(sire), GetPedigreeLine(sire), &at)) return Insert::kNoSire;
    const uint32_t t = at.founder;
    if (at.column == kLastColumn) {
        ShiftTreeLeft(t);
        if (!FindSireLine(GetPedigreeName(sire), GetPedigreeLine(sire), &at)) return Insert::kNoSire;
    }
    const uint32_t r = at.row, c = at.column;
    const char* name = GetPedigreeName(p);
    if (ConnectorAt(t, r, c) == kNone) {
        WriteNode(t, r, c + 1, name, player);
        SetConnector(t, r, c, kSingle);
        return Insert::kDone;
    }
    const uint32_t last = LastFamilyRow(t, r, c);
    if (last >= kLastRow || !InsertSireLineTreeRow(t, last + 1)) return Insert::kFull;
    WriteNode(t, last + 1, c + 1, name, player);
    SetConnector(t, last + 1, c, kLast);
    for (uint32_t i = last + 1; i-- > r;) {
        const uint32_t k = ConnectorAt(t, i, c);
        if (Continues(k)) break;
        SetConnector(t, i, c, k == kSingle ? kFirst : k == kLast ? kMiddle : kPassing);
    }
    return Insert::kDone;
}

// The leaf at (r, c), c above 0, removed and its parent's connectors mended.
void PruneLeaf(uint32_t t, uint32_t r, uint32_t c)
{
    ClearSireLineTreeCell(t, r, c);
    const uint32_t pc = c - 1;
    switch (ConnectorAt(t, r, pc)) {
    case kSingle: SetConnector(t, r, pc, kNone); break;
    case kLast:
        SetConnector(t, r, pc, kNone);
        for (uint32_t i = r; i-- > 0;) {
            const uint32_t k = ConnectorAt(t, i, pc);
            if (k == kPassing) {
                SetConnector(t, i, pc, kNone);
                continue;
            }
            if (k == kMiddle) SetConnector(t, i, pc, kLast);
            if (k == kFirst) SetConnector(t, i, pc, kSingle);
            break;
        }
        break;
    case kMiddle:
        // The line still runs on to the siblings below.
        SetConnector(t, r, pc, kPassing);
        break;
    case kFirst: {
        // The leaf had no family of its own: below it are only the lines of siblings pruned
        // before. The next sibling and everything after it in the family move up into its row.
        const uint32_t last = LastFamilyRow(t, r, pc);
        uint32_t next = r + 1;
        while (next <= last && ConnectorAt(t, next, pc) == kPassing) ++next;
        if (next > last || next >= kRows) {
            SetConnector(t, r, pc, kNone);
            break;
        }
        const uint32_t shift = next - r, k0 = ConnectorAt(t, next, pc);
        for (uint32_t i = next; i <= last; ++i)
            for (uint32_t k = pc; k < kColumns; ++k)
                if (k != pc || i > next) CopyCell(t, i, k, i - shift, k);
        SetConnector(t, r, pc, k0 == kLast ? kSingle : k0 == kMiddle ? kFirst : k0);
        for (uint32_t i = last + 1 - shift; i <= last; ++i)
            for (uint32_t k = pc; k < kColumns; ++k) ClearSireLineTreeCell(t, i, k);
        break;
    }
    default: break;
    }
}

// One leaf pruned: by column from the left, a pensioned leaf before any other. False when the
// tree has no leaf.
bool PruneOneNode(uint32_t t)
{
    for (uint32_t c = 0; c < kColumns; ++c)
        for (uint32_t pass = 0; pass < 2; ++pass)
            for (uint32_t r = 0; r < kRows; ++r) {
                if (!IsNode(t, r, c) || ConnectorAt(t, r, c) != kNone) continue;
                if (pass == 0 && !(GetSireLineTreeState(t, r, c) & kPensionedBit)) continue;
                if (c == 0) DeleteRow(t, r);
                else PruneLeaf(t, r, c);
                return true;
            }
    return false;
}

// The node under the stallion's name in the entry's name form.
bool FindNode(uint32_t p, uint32_t form, SireLineTreeNode* at)
{
    return p < kPedigreeNone && FindSireLine(GetPedigreeNameForm(p, form), GetPedigreeLine(p), at);
}

}  // namespace

bool InsertSireLineTreeRow(uint32_t t, uint32_t i)
{
    if (t >= kSireLineTreeGroups || i >= kRows) return false;
    if (IsRowEmpty(t, i)) return true;
    if (!IsRowEmpty(t, kLastRow)) return false;
    for (uint32_t r = kLastRow; r > i; --r)
        for (uint32_t c = 0; c < kColumns; ++c) CopyCell(t, r - 1, c, r, c);
    ClearRow(t, i);
    if (i > 0)
        for (uint32_t c = 0; c < kColumns; ++c)
            if (Continues(ConnectorAt(t, i - 1, c))) SetConnector(t, i, c, kPassing);
    return true;
}

bool MakeRoom(uint32_t t)
{
    if (t >= kSireLineTreeGroups) return false;
    while (!IsRowEmpty(t, kLastRow)) {
        uint32_t empty = kLastRow;
        for (uint32_t r = 0; r < kLastRow && empty == kLastRow; ++r)
            if (IsRowEmpty(t, r)) empty = r;
        if (empty < kLastRow) DeleteRow(t, empty);
        else if (!PruneOneNode(t)) return false;
    }
    return true;
}

bool AddToSireLineTree(uint32_t p, bool player)
{
    if (p >= kPedigreeNone) return false;
    for (;;) {
        const Insert result = TryInsert(p, player);
        if (result == Insert::kDone) return true;
        if (result == Insert::kNoSire) return false;
        SireLineTreeNode at;
        const uint32_t sire = GetPedigreeSire(p);
        if (!FindSireLine(GetPedigreeName(sire), GetPedigreeLine(sire), &at) || !MakeRoom(at.founder)) return false;
    }
}

void MarkPensionedInTree(uint32_t stallion)
{
    const uint32_t p = GetStallionPedigree(stallion);
    SireLineTreeNode at;
    if (!FindNode(p, IsPedigreeForeignName(p), &at)) return;
    const uint32_t state = GetSireLineTreeState(at.founder, at.row, at.column);
    SetSireLineTreeState(at.founder, at.row, at.column, state | kPensionedBit);
}

void RenameTreeNode(uint32_t p)
{
    SireLineTreeNode at;
    if (!FindNode(p, 1, &at)) return;
    SetSireLineTreeName(at.founder, at.row, at.column, GetPedigreeNameForm(p, 0));
}
