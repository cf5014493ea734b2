#include "database/name_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/horse_names.h"
#include "database/layer_hooks.h"
#include "database/merge_sorter.h"
#include "database/world_tables.h"
#include "framework/utility.h"

namespace {

constexpr uint32_t kNameCodes = kNameIndexEntrySize - 1;

// A name as the index keeps it: at most 18 codes, zero-filled.
struct Entry {
    uint8_t code[kNameIndexEntrySize] = {};
    uint16_t sum = 0;

    // False for the empty name.
    bool From(const uint8_t* source)
    {
        uint32_t n = 0;
        while (n < kNameCodes && source && source[n]) {
            code[n] = source[n];
            ++n;
        }
        sum = NameCodeSum(code);
        return n > 0;
    }
};

bool SameName(const uint8_t* stored, const Entry& e) { return std::memcmp(stored, e.code, kNameIndexEntrySize) == 0; }

// An array inside a pool chunk, which need not be aligned: the chunk is taken 3 bytes larger.
struct PoolArea {
    void* chunk = nullptr;
    uint8_t* data = nullptr;

    void Take(uint32_t bytes)
    {
        chunk = g_WorkPool.Alloc(bytes + 3);
        if (!chunk) FatalOutOfMemory();
        data = static_cast<uint8_t*>(chunk) + (4 - reinterpret_cast<uintptr_t>(chunk) % 4) % 4;
    }
    void Give()
    {
        g_WorkPool.Free(chunk);
        chunk = nullptr;
        data = nullptr;
    }
};

struct NameIndex {
    bool built = false;
    PoolArea texts, keys, extraTexts, extraKeys;
    uint32_t count = 0;       // names of the sources
    uint32_t extraCount = 0;  // names added into the extra area
    std::vector<Entry> grown;  // names added past it

    uint32_t* Keys() const { return reinterpret_cast<uint32_t*>(keys.data); }
    uint32_t* ExtraKeys() const { return reinterpret_cast<uint32_t*>(extraKeys.data); }
};

NameIndex s_index;

const TakenNameSource kSources[kNameIndexSourceCount] = {
    AddRaceHorseNamesToIndex,    AddShortHorseDamNamesToIndex, AddPedigreeNamesToIndex,
    AddSireLineNamesToIndex,     AddNotableOffspringNamesToIndex, AddSireLineTreeNamesToIndex,
    AddRecordHolderNamesToIndex, AddHallOfFameNamesToIndex,    AddYearChangeNamesToIndex,
};
const TakenNameSource* s_sources = kSources;
uint32_t s_sourceCount = kNameIndexSourceCount;

void AddExtra(const Entry& e)
{
    if (s_index.extraCount < kNameIndexExtraNames) {
        std::memcpy(s_index.extraTexts.data + s_index.extraCount * kNameIndexEntrySize, e.code, kNameIndexEntrySize);
        s_index.ExtraKeys()[s_index.extraCount++] = uint32_t(e.sum) << 16;
    } else {
        s_index.grown.push_back(e);
    }
}

// The sink of the sources while the index is built.
void AddSourceName(const char* text)
{
    uint8_t code[kComposedNameSize];
    EncodeNameText(text, code, sizeof code);
    Entry e;
    if (!e.From(code)) return;
    // More names than the world holds would come only from damaged tables: they are kept all
    // the same, with the added ones.
    if (s_index.count >= kNameIndexWorldNames) {
        AddExtra(e);
        return;
    }
    std::memcpy(s_index.texts.data + s_index.count * kNameIndexEntrySize, e.code, kNameIndexEntrySize);
    s_index.Keys()[s_index.count] = uint32_t(e.sum) << 16 | s_index.count;
    ++s_index.count;
}

}  // namespace

void AddYearChangeNamesToIndex(TakenNameSink add)
{
    for (uint32_t k = 0; k < 6; ++k) {
        const uint16_t word = GetYearChangeNameWord(k);
        if (IsValidNameId(word)) add(GetComposedName(word, kNoNameId, 0));
    }
}

void UseNameIndexSources(const TakenNameSource* sources, uint32_t count)
{
    s_sources = sources && count ? sources : kSources;
    s_sourceCount = sources && count ? count : kNameIndexSourceCount;
}

void BuildNameIndex()
{
    FreeNameIndex();
    s_index.texts.Take(kNameIndexWorldNames * kNameIndexEntrySize);
    s_index.keys.Take(kNameIndexWorldNames * 4);
    s_index.extraTexts.Take(kNameIndexExtraNames * kNameIndexEntrySize);
    s_index.extraKeys.Take(kNameIndexExtraNames * 4);
    for (uint32_t k = 0; k < s_sourceCount; ++k) s_sources[k](AddSourceName);
    // The keys are distinct: each carries its name's place.
    SortDistinctKeysRising(s_index.Keys(), s_index.count);
    s_index.built = true;
}

void FreeNameIndex()
{
    // Areas of a pool that has been freed since (at shutdown) are no longer there to give back.
    if (g_WorkPool.Data()) {
        s_index.extraKeys.Give();
        s_index.extraTexts.Give();
        s_index.keys.Give();
        s_index.texts.Give();
    }
    s_index = NameIndex{};
}

bool IsNameIndexBuilt() { return s_index.built; }

uint32_t GetNameIndexCount() { return s_index.count + s_index.extraCount + uint32_t(s_index.grown.size()); }

bool IsDuplicateNameCode(const uint8_t* code)
{
    Entry e;
    if (!s_index.built || !e.From(code)) return false;
    const uint32_t* keys = s_index.Keys();
    const uint32_t first = uint32_t(e.sum) << 16;
    for (const uint32_t* k = std::lower_bound(keys, keys + s_index.count, first);
         k != keys + s_index.count && (*k >> 16) == e.sum; ++k)
        if (SameName(s_index.texts.data + (*k & 0xFFFF) * kNameIndexEntrySize, e)) return true;
    for (uint32_t i = 0; i < s_index.extraCount; ++i)
        if (s_index.ExtraKeys()[i] == first && SameName(s_index.extraTexts.data + i * kNameIndexEntrySize, e))
            return true;
    for (const Entry& g : s_index.grown)
        if (g.sum == e.sum && SameName(g.code, e)) return true;
    return false;
}

bool IsDuplicateName(const char* text)
{
    uint8_t code[kComposedNameSize];
    EncodeNameText(text, code, sizeof code);
    return IsDuplicateNameCode(code);
}

void AddNameCodeToIndex(const uint8_t* code)
{
    Entry e;
    if (s_index.built && e.From(code)) AddExtra(e);
}

void AddNameToIndex(const char* text)
{
    uint8_t code[kComposedNameSize];
    EncodeNameText(text, code, sizeof code);
    AddNameCodeToIndex(code);
}
