/*
 * Turns entity ids into names by following database links, such as race horse to sire to sire
 * line, until it reaches name words or a name code. Words are composed into a code first, and the
 * code is decoded into the next of a few static buffers used in rotation. Race horse, stallion,
 * broodmare and foal ids are compared with a fixed count before any lookup. The two comparators at
 * the end order table entries through one shared pointer, which has to be set before a sort
 * begins.
 */
#include "ui/list_texts.h"

#include "database/broodmares.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/utility.h"

const char kListOutOfRangeText[15] = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

namespace {

// Each count is the first id refused: stallion 449 is looked up, 450 gives the out-of-range text.
constexpr uint32_t kRaceHorseIds = 10000;
constexpr uint32_t kStallionIds = 450;
constexpr uint32_t kBroodmareIds = 2310;
constexpr uint32_t kFoalIds = 2400;

// Turns run 0, 1, 2 and back to 0. The first byte is zeroed, so a buffer that nothing is written
// to reads as an empty text instead of the name it held before.
char* NextBuffer() {
    static char buffers[kListTextBuffers][kListTextSize];
    static uint32_t next = 0;
    char* buffer = buffers[next];
    next = (next + 1) % kListTextBuffers;
    buffer[0] = 0;
    return buffer;
}

const char* DecodedInto(const uint8_t* code) {
    char* buffer = NextBuffer();
    DecodeNameText(code, buffer, kListTextSize);
    return buffer;
}

const char* SireLineText(uint32_t line) { return DecodedInto(GetSireLineCodedName(line)); }

// The pedigree entry's words in the style its foreign-name flag gives.
const char* PedigreeName(uint32_t pedigree) {
    return ListNameFromWords(GetPedigreeNamePart(pedigree, 0), GetPedigreeNamePart(pedigree, 1),
                             IsPedigreeForeignName(pedigree));
}

}  // namespace

const char* ListNameFromWords(uint32_t first, uint32_t second, uint32_t style) {
    uint8_t code[kComposedNameSize] = {};
    ComposeNameCode(first, second, code, style);
    return DecodedInto(code);
}

const char* ListRaceHorseName(uint32_t id) {
    if (id >= kRaceHorseIds) return kListOutOfRangeText;
    return ListNameFromWords(GetRaceHorseNamePart(id, 0), GetRaceHorseNamePart(id, 1), 0);
}

const char* ListRaceHorseSireLineName(uint32_t id) {
    if (id >= kRaceHorseIds) return kListOutOfRangeText;
    return SireLineText(GetStallionSireLine(GetRaceHorseSire(id)));
}

const char* ListStallionName(uint32_t id) {
    if (id >= kStallionIds) return kListOutOfRangeText;
    return PedigreeName(GetStallionPedigree(id));
}

const char* ListStallionSireLineName(uint32_t id) {
    if (id >= kStallionIds) return kListOutOfRangeText;
    return SireLineText(GetStallionSireLine(id));
}

const char* ListBroodmareName(uint32_t id) {
    if (id >= kBroodmareIds) return kListOutOfRangeText;
    return PedigreeName(GetBroodmarePedigree(id));
}

const char* ListBroodmareSireLineName(uint32_t id) {
    if (id >= kBroodmareIds) return kListOutOfRangeText;
    return SireLineText(GetBroodmareSireLine(id));
}

const char* ListBroodmareMateName(uint32_t id) {
    if (id >= kBroodmareIds) return kListOutOfRangeText;
    const uint32_t pregnancy = GetBroodmarePregnancy(id);
    if (pregnancy != 1 && pregnancy != 3) {
        // The empty text takes a turn of the buffers like a name does, so it brings the reuse of a
        // caller's earlier text one call nearer.
        char* empty = NextBuffer();
        return empty;
    }
    return ListStallionName(GetBroodmareMate(id));
}

const char* ListFoalName(uint32_t id) {
    if (id >= kFoalIds) return kListOutOfRangeText;
    uint8_t code[kComposedNameSize] = {};
    // A foal's name arrives as text, not as words, so it is encoded first and can then take the
    // same decoding path as the others.
    EncodeNameText(GetFoalDisplayName(id), code, kComposedNameSize);
    return DecodedInto(code);
}

const char* ListFoalSireName(uint32_t id) {
    if (id >= kFoalIds) return kListOutOfRangeText;
    return ListStallionName(GetFoalSire(id));
}

const char* ListFoalSireLineName(uint32_t id) {
    if (id >= kFoalIds) return kListOutOfRangeText;
    return SireLineText(GetStallionSireLine(GetFoalSire(id)));
}

const char* ListPedigreeName(uint32_t pedigree) { return PedigreeName(pedigree); }

const char* ListRaceHorseSire(uint32_t id) {
    if (id >= kRaceHorseIds) return kListOutOfRangeText;
    return PedigreeName(GetStallionPedigree(GetRaceHorseSire(id)));
}

const char* ListRaceHorseDam(uint32_t id) {
    if (id >= kRaceHorseIds) return kListOutOfRangeText;
    return PedigreeName(GetBroodmarePedigree(GetRaceHorseDam(id)));
}

const char* ListStallionSire(uint32_t id) {
    if (id >= kStallionIds) return kListOutOfRangeText;
    // The stallion's sire is used directly as a pedigree entry, whereas a race horse's sire is a
    // stallion id and needs GetStallionPedigree first.
    return PedigreeName(GetStallionSire(id));
}

const char* ListBroodmareSire(uint32_t id) {
    if (id >= kBroodmareIds) return kListOutOfRangeText;
    return PedigreeName(GetBroodmareSire(id));
}

const char* ListFoalDam(uint32_t id) {
    if (id >= kFoalIds) return kListOutOfRangeText;
    return ListBroodmareName(GetFoalDam(id));
}

// The hall of fame's records are not kept yet: every slot reads as out of range.
const char* ListHallOfFameName(uint32_t slot)
{
    return slot < kHallOfFameCount ? GetHallOfFameHorseName(slot) : kListOutOfRangeText;
}

// ---- Name comparators ------------------------------------------------------------------------------

namespace {

// Borrowed, not owned: the table has to stay in place until the sort is over. While it is null,
// all entries compare as equal.
const uint8_t* g_NameCompareTable = nullptr;

int CompareNameEntries(int flag, uint32_t i, uint32_t j, uint32_t size) {
    if (!g_NameCompareTable) return 0;
    const uint8_t* a = g_NameCompareTable + size_t(i) * size;
    const uint8_t* b = g_NameCompareTable + size_t(j) * size;
    for (uint32_t k = 0; k < size; ++k) {
        // With flag 0, "AB" against "AC" differs at k = 1 and gives 1, and the swapped pair gives
        // 0; flag 1 turns both answers round. A 0 alone therefore does not prove that two entries
        // are equal.
        if (a[k] != b[k]) return flag ? b[k] < a[k] : a[k] < b[k];
        // Both bytes are zero here, so the texts have ended together and what follows them in the
        // entries must not affect the order.
        if (a[k] == 0) break;
    }
    return 0;
}

}  // namespace

void SetNameCompareTable(const uint8_t* table) { g_NameCompareTable = table; }
void ClearNameCompareTable() { g_NameCompareTable = nullptr; }

int CompareNames21(int flag, uint32_t i, uint32_t j) { return CompareNameEntries(flag, i, j, 21); }
int CompareNames33(int flag, uint32_t i, uint32_t j) { return CompareNameEntries(flag, i, j, 33); }
