// The race calendar's blocks, its file, the race records and the graded list.
#include "database/race_calendar.h"

#include <array>
#include <cstring>

#include "database/enum_texts.h"
#include "database/race_codes.h"
#include "database/world_tables.h"
#include "framework/file.h"

// Objects of one source file are constructed in the order of their definition, so the memory
// blocks stand before the tables that are constructed from them.
MemoryBlock g_RaceNameOffsMem;
MemoryBlock g_RaceNameMem;
MemoryBlock g_RaceDataMem;
MemoryBlock g_RaceOpenMem;
MemoryBlock g_RaceTrackDataMem;
MemoryBlock g_RaceRightMem;
MemoryBlock g_ResultMem;
MemoryBlock g_RaceEntryMem;
MemoryBlock g_JapanRecordDataMem;
MemoryBlock g_RacePlanMem;
// The tables the file fills take their sizes from kRaceCalendarPieceSize, the array the reader
// also uses, so a read of one piece fills its block exactly.
TableBlock g_RaceNameOffs(g_RaceNameOffsMem, kRaceCalendarPieceSize[kPieceNameSlots]);
TableBlock g_RaceNames(g_RaceNameMem, kRaceCalendarPieceSize[kPieceNameTexts]);
TableBlock g_RaceData(g_RaceDataMem, kRaceCalendarPieceSize[kPieceRaces]);
TableBlock g_RaceOpen(g_RaceOpenMem, kRaceCalendarPieceSize[kPieceOpenings]);
TableBlock g_RaceTrackData(g_RaceTrackDataMem, kRaceCalendarPieceSize[kPieceTracks]);
TableBlock g_RaceRights(g_RaceRightMem, kRaceRightSize);
TableBlock g_Results(g_ResultMem, kResultSize);
TableBlock g_RaceEntries(g_RaceEntryMem, kRaceEntrySize);
TableBlock g_JapanRecordData(g_JapanRecordDataMem, kJapanRecordDataSize);
// Two bytes for each of the 679 positions, 1358 in all; GetRacePlanCode reads the word at position
// * 2.
TableBlock g_RacePlan(g_RacePlanMem, kRacePlanSize * 2);
// A plain array, not a block: it is zero until the file is read, and FreeRaceTables leaves it
// alone. The file's bytes go straight in, so its words must have the machine's byte order.
uint16_t g_GradedRaceIds[kGradedRaceCount];

namespace {

// Pairs a table with the text its Alloc is given, so that allocating and freeing walk one list and
// a new block needs just one more row.
struct RaceBlock {
    TableBlock* table;
    const char* failureText;
};
// In the order of their allocation.
const RaceBlock kRaceBlocks[] = {
    {&g_RaceNameOffs, "g_RaceNameOffsMem.bAlloc error!"},
    {&g_RaceNames, "g_RaceNameMem.bAlloc error!"},
    {&g_RaceData, "g_RaceDataMem.bAlloc error!"},
    {&g_RaceOpen, "g_RaceOpenMem.bAlloc error!"},
    {&g_RaceTrackData, "g_RaceTrackDataMem.bAlloc error!"},
    {&g_RaceRights, "g_RaceRightMem.bAlloc error!"},
    {&g_Results, "g_ResultMem.bAlloc error!"},
    {&g_RaceEntries, "g_RaceEntryMem.bAlloc error!"},
    {&g_JapanRecordData, "g_JapanRecordDataMem.bAlloc error!"},
    {&g_RacePlan, "g_RacePlanMem.bAlloc error!"},
};

// The file's pieces in their order; the graded list is the static table.
uint8_t* PieceDestination(uint32_t piece)
{
    // The order must match RaceCalendarPiece, because the piece number is the index.
    // kPieceGradedIds is the first number past this array, and the comparison below keeps it from
    // being used as an index.
    TableBlock* const blocks[] = {&g_RaceNameOffs, &g_RaceNames, &g_RaceData, &g_RaceOpen, &g_RaceTrackData};
    return piece < kPieceGradedIds ? blocks[piece]->Data() : reinterpret_cast<uint8_t*>(g_GradedRaceIds);
}

bool IsRaceIdOrNone(uint32_t id) { return id < kRaceCount || id == kRaceIdNone; }

// Every lookup stays inside its table with what the file holds: name offsets inside the
// texts and every text ended inside them, RaceIds of the tables, distances of the distance
// table and track names ended inside their field.
bool IsCalendarSound()
{
    // The blocks are read here without a null check, so this may run only after every piece has
    // been read.
    const uint8_t* slots = g_RaceNameOffs.Data();
    for (uint32_t s = 0; s < kRaceNameSlots; ++s) {
        const uint8_t* slot = slots + s * kRaceNameSlotSize;
        if (ReadField(slot, kNameSlotLongOffset) >= kRaceNameTextSize) return false;
        if (ReadField(slot, kNameSlotShortOffset) >= kRaceNameTextSize) return false;
    }
    // One zero in the last byte is enough: a text that starts at any offset accepted above meets
    // it at the latest, so the texts need no scan of their own.
    if (g_RaceNames.Data()[kRaceNameTextSize - 1] != 0) return false;
    // Entry k of week w is the word at w * 196 + 2 * k, so entry 3 of week 1 is at byte 202. An
    // empty slot holds 0xFFFF and passes; 2385 to 65534 fail.
    for (uint32_t w = 0; w < kOpenWeeks; ++w)
        for (uint32_t k = 0; k < kOpenEntries; ++k)
            if (!IsRaceIdOrNone(ReadField(g_RaceOpen.Data() + w * kOpenRecordSize, FieldAt(kOpenEntry, 2, k))))
                return false;
    // The graded list has no empty places, so 0xFFFF fails here although the openings allow it.
    for (uint16_t id : g_GradedRaceIds)
        if (id >= kRaceCount) return false;
    // The index has five bits and could hold up to 31, while the distance table ends at 27.
    // Records with the none code are skipped, so their distance bits may hold anything.
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const uint8_t* record = g_RaceData.Data() + id * kRaceRecordSize;
        if (ReadField(record, kRaceRecordCode) != kRaceCodeNone &&
            ReadField(record, kRaceDistanceIndex) > kRaceDistanceIndex.max)
            return false;
    }
    // A zero must lie within the 24 bytes of the name, which leaves at most 23 for the text.
    // Without it, reading the name as a string would run on into the fields behind it.
    for (uint32_t t = 0; t < kTrackCount; ++t)
        if (!std::memchr(g_RaceTrackData.Data() + t * kTrackRecordSize + kTrackName.offset, 0, kTrackName.size))
            return false;
    return true;
}

// Built once, on the first call, and shared from then on. The bytes start as zero and the layout's
// none values go on top: name slot and code 0xFFFF, track 67. Other fields therefore read 0, which
// gives an invalid id class 0, turf and distance index 0, that is 1000 m.
const uint8_t* UnusedRaceRecord()
{
    static const std::array<uint8_t, kRaceRecordSize> record = [] {
        std::array<uint8_t, kRaceRecordSize> r{};
        WriteNoneRecord(kRaceLayout, r.data());
        return r;
    }();
    return record.data();
}

// The record getters read through here, so an invalid id is caught once, in GetRaceRecord, and
// they need no range check.
uint32_t RaceField(uint32_t id, const Field& f) { return ReadField(GetRaceRecord(id), f); }

// The field passed in chooses the long or the short name. The offset is not checked again, since
// IsCalendarSound has refused a file with one outside the texts. The result points into the block
// of texts and must not be used after FreeRaceTables.
const char* NameBySlot(uint32_t slot, const Field& offset)
{
    if (slot >= kRaceNameSlots || !g_RaceNameOffs.Data() || !g_RaceNames.Data()) return "";
    const uint32_t at = ReadField(g_RaceNameOffs.Data() + slot * kRaceNameSlotSize, offset);
    return reinterpret_cast<const char*>(g_RaceNames.Data() + at);
}

// The grade of each class, and the horse class each corresponds to.
constexpr uint8_t kClassGrades[11] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
// Classes 2 and 3 share level 3, classes 4 and 5 share level 4, and everything from class 7 up is
// level 6. No class gives level 1.
constexpr uint8_t kClassHorseLevels[11] = {0, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6};

}  // namespace

// ---- The blocks and the file ---------------------------------------------------------------------

void AllocRaceTables()
{
    // The blocks must exist before the file is read, because a missing destination counts as a
    // failed read, and the plan comes last because it is built from the tables just filled.
    for (const RaceBlock& b : kRaceBlocks) b.table->Alloc(b.failureText);
    ReadRaceCalendarFile();
    BuildRacePlan();
}

void FreeRaceTables()
{
    for (const RaceBlock& b : kRaceBlocks) b.table->Free();
}

void ReadRaceCalendarFile()
{
    // Set only once the file is open with the right size, and cleared by the first piece that
    // fails. The inner scope ends the File object's life before the tables are checked.
    bool whole = false;
    {
        File file;
        // With the exact size of 101,009 bytes known, the pieces can be read one after another
        // without seeking; each read starts where the last one ended.
        if (file.bOpen(kRaceCalendarFileName, File::kModeRead) && file.GetSize() == kRaceCalendarFileSize) {
            whole = true;
            for (uint32_t piece = 0; piece < kRaceCalendarPieces && whole; ++piece) {
                uint8_t* destination = PieceDestination(piece);
                const uint32_t size = kRaceCalendarPieceSize[piece];
                // A null destination fails before the read is tried, and a short read fails as
                // well.
                whole = destination && file.Read(destination, size) == size;
            }
        }
    }
    // The order matters: IsCalendarSound is skipped when a piece is missing, so it does not look
    // at null or half-filled blocks.
    if (!whole || !IsCalendarSound()) FatalFileOpenError();
}

// ---- Race records -------------------------------------------------------------------------------

const uint8_t* GetRaceRecord(uint32_t id)
{
    // The block is also tested, so a call before AllocRaceTables gets the unused record instead of
    // an address computed from null.
    if (id >= kRaceCount || !g_RaceData.Data()) return UnusedRaceRecord();
    return g_RaceData.Data() + id * kRaceRecordSize;
}

const char* GetRaceNameBySlot(uint32_t slot) { return NameBySlot(slot, kNameSlotLongOffset); }
const char* GetRaceShortNameBySlot(uint32_t slot) { return NameBySlot(slot, kNameSlotShortOffset); }
// The unused record's name slot is 0xFFFF, which NameBySlot turns into an empty string, so an
// invalid id still gives a printable name.
const char* GetRaceName(uint32_t id) { return GetRaceNameBySlot(RaceField(id, kRaceNameSlot)); }
const char* GetRaceShortName(uint32_t id) { return GetRaceShortNameBySlot(RaceField(id, kRaceNameSlot)); }

uint16_t GetRaceCode(uint32_t id) { return uint16_t(RaceField(id, kRaceRecordCode)); }

int IsRaceRecordUsed(uint32_t id) { return GetRaceCode(id) != kRaceCodeNone; }

uint16_t FindRaceIdByCode(uint16_t code)
{
    // Unused records store this very code, so without the test the search would return the first
    // of them as a race.
    if (code == kRaceCodeNone) return kRaceIdNone;
    for (uint32_t id = 0; id < kRaceCount; ++id)
        if (GetRaceCode(id) == code) return uint16_t(id);
    return kRaceIdNone;
}

uint32_t GetRaceAgeCondition(uint32_t id) { return RaceField(id, kRaceAgeCondition); }
const char* GetRaceAgeConditionText(uint32_t id) { return GetAgeConditionName(int32_t(GetRaceAgeCondition(id))); }
const char* GetRaceAgeConditionShortText(uint32_t id)
{
    return GetAgeConditionShortName(int32_t(GetRaceAgeCondition(id)));
}
uint32_t GetRaceSexCondition(uint32_t id) { return RaceField(id, kRaceSexCondition); }
uint32_t GetRaceOpenness(uint32_t id) { return RaceField(id, kRaceOpenness); }
uint32_t GetRaceMixedBit(uint32_t id) { return RaceField(id, kRaceMixed); }
int IsRaceMixed(uint32_t id) { return GetRaceMixedBit(id) == 1; }
uint32_t GetRaceSurface(uint32_t id) { return RaceField(id, kRaceSurface); }
// The unused record reads 0 here, so an invalid id counts as turf; ask IsRaceRecordUsed first
// where that matters.
int IsRaceTurf(uint32_t id) { return GetRaceSurface(id) == 0; }
int IsRaceDirt(uint32_t id) { return GetRaceSurface(id) == 1; }
const char* GetRaceSurfaceText(uint32_t id) { return GetSurfaceShortName(int32_t(GetRaceSurface(id))); }

uint32_t GetRaceDistanceIndex(uint32_t id) { return RaceField(id, kRaceDistanceIndex); }
uint32_t GetRaceDistance(uint32_t id) { return GetDistanceByIndex(GetRaceDistanceIndex(id)); }
uint32_t GetDistanceByIndex(uint32_t index) { return index < std::size(kRaceDistances) ? kRaceDistances[index] : 0; }

uint32_t GetRaceClass(uint32_t id) { return RaceField(id, kRaceClass); }

// Class 8 gives grade 6, class 9 grade 7 and class 10 grade 8. The class field has four bits, so
// the size test keeps 11 to 15 from reading past the table.
uint32_t GetRaceGrade(uint32_t id)
{
    const uint32_t c = GetRaceClass(id);
    return c < std::size(kClassGrades) ? kClassGrades[c] : 0;
}

const char* GetRaceGradeText(uint32_t id) { return GetRaceGradeName(int32_t(GetRaceGrade(id))); }
const char* GetRaceGradeShortText(uint32_t id) { return GetRaceGradeShortName(int32_t(GetRaceGrade(id))); }
int IsRaceG1(uint32_t id) { return GetRaceClass(id) == 10; }
int IsRaceG2(uint32_t id) { return GetRaceClass(id) == 9; }
int IsRaceG3(uint32_t id) { return GetRaceClass(id) == 8; }
int IsRaceGraded(uint32_t id) { return GetRaceClass(id) >= 8; }
int IsRaceOpenClass(uint32_t id) { return GetRaceClass(id) >= 7; }

// The class is asked and not the grade, because classes 2 and 3 share grade 2 and classes 4 and 5
// share grade 3, and just the second of each pair belongs here.
int IsRaceSpecialClass(uint32_t id)
{
    const uint32_t c = GetRaceClass(id);
    return c == 3 || c == 5 || (c >= 6 && c <= 10);
}

int IsRaceClassAtLeast(uint32_t id, uint32_t raceClass) { return GetRaceClass(id) >= raceClass; }

uint32_t GetRaceHorseClassLevel(uint32_t id)
{
    const uint32_t c = GetRaceClass(id);
    return c < std::size(kClassHorseLevels) ? kClassHorseLevels[c] : 0;
}

uint32_t GetRaceFieldSizeCode(uint32_t id) { return RaceField(id, kRaceFieldSizeCode); }
// The two-bit code gives 12, 14, 16 or 18 runners.
uint32_t GetRaceFieldSize(uint32_t id) { return 12 + 2 * GetRaceFieldSizeCode(id); }
uint32_t GetRaceWeightRule(uint32_t id) { return RaceField(id, kRaceWeightRule); }
uint32_t GetRaceWeightRuleKind(uint32_t id) { return MinUInt(GetRaceWeightRule(id), 3); }
const char* GetRaceWeightRuleText(uint32_t id) { return GetWeightRuleName(int32_t(GetRaceWeightRuleKind(id))); }
uint32_t GetRacePrizeIndex(uint32_t id) { return RaceField(id, kRacePrizeIndex); }


// Place 0 is the winner. A first prize of 510 gives place 2 a quarter, 127.5, which the added 50
// rounds to 128.
uint32_t GetRacePrize(uint32_t id, uint32_t place) { return PrizeForPlace(GetRacePrizeIndex(id), place); }


// The credit starts from the prize of this place, not the first prize. Second in a graded race
// with a first prize of 4000 earns 1600 and is credited 800; second in an ungraded one is credited
// 0.
uint32_t GetRaceEarningsCredit(uint32_t id, uint32_t place)
{
    return EarningsCreditOfPrize(GetRacePrize(id, place), place, IsRaceGraded(id));
}

uint32_t GetRaceTrialTarget(uint32_t id) { return RaceField(id, kRaceTrialTarget); }
uint32_t GetRaceTrack(uint32_t id) { return RaceField(id, kRaceTrack); }
// Four stored bits cover 48 to 63 kg.
uint32_t GetRaceBaseWeight(uint32_t id) { return RaceField(id, kRaceBaseWeight) + 48; }
int IsRaceColtPlanOnly(uint32_t id) { return RaceField(id, kRaceColtPlanOnly) == 1; }
int IsRaceGradeHidden(uint32_t id) { return RaceField(id, kRaceGradeHidden) == 1; }
uint32_t GetRaceOrganiser(uint32_t id) { return RaceField(id, kRaceOrganiser); }
// The unused record also reads 0 and so counts as central.
int IsRaceCentral(uint32_t id) { return GetRaceOrganiser(id) == 0; }
int IsRaceOverseas(uint32_t id) { return GetRaceOrganiser(id) == 1; }
int IsRaceRegional(uint32_t id) { return GetRaceOrganiser(id) == 2; }

int IsRaceOverseasTrackGroupA(uint32_t id)
{
    const uint32_t t = GetRaceTrack(id);
    return IsRaceOverseas(id) && t >= 10 && t <= 28;
}

int IsRaceOverseasTrackGroupB(uint32_t id)
{
    const uint32_t t = GetRaceTrack(id);
    return IsRaceOverseas(id) && t >= 29 && t <= 50;
}

// Grades 6, 7 and 8 are GIII, GII and GI; lower grades and invalid ids share the default colour.
uint16_t GetRaceNameColour(uint32_t id)
{
    switch (GetRaceGrade(id)) {
    case 6: return 0x1961;
    case 7: return 0x0CF1;
    case 8: return 0x4843;
    default: return 0x0421;
    }
}

// ---- The graded list -------------------------------------------------------------------------------

uint16_t GetGradedRaceId(uint32_t position)
{
    return position < kGradedRaceCount ? g_GradedRaceIds[position] : kRaceIdNone;
}

// Searches just the part of the list that holds the race's grade. The result counts from the start
// of the whole list, so the first GII race gives 189, and it can be handed to GetGradedRaceId.
uint32_t GetGradedRacePosition(uint32_t id)
{
    const uint32_t grade = GetRaceGrade(id);
    // Grades below 6 must leave here, since 8 - grade may only be 0, 1 or 2 as an index. Grade 7
    // gives 1 and searches 189 to 399.
    if (id >= kRaceCount || grade < 6) return kGradedRaceCount;
    const uint32_t range = 8 - grade;  // GI, GII, GIII
    for (uint32_t k = kGradedRangeStart[range]; k < kGradedRangeStart[range + 1]; ++k)
        if (g_GradedRaceIds[k] == id) return k;
    return kGradedRaceCount;
}

uint16_t GetRacePlanCode(uint32_t position)
{
    // Position 678 is still inside the block; its word starts at byte 1356.
    if (position >= kRacePlanSize || !g_RacePlan.Data()) return kRaceCodeNone;
    return ReadUnaligned<uint16_t>(g_RacePlan.Data(), position * 2);
}
