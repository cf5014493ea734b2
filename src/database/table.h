// The building block of every world table, and the field descriptors that define its records.
//
// A world table is a fixed array of N + 1 records in one global MemoryBlock: records 0..N-1
// are the entries, record N the none record. Ids are the entries' numbers, and each id space
// uses its N as its none value (race horses 10000, owners 238, ...).
//
// How a table module is written (the owners, say; the same for every table):
//
//   owners.h   declares the layout once, beside the accessors:
//                inline constexpr uint16_t kOwnerCount = 58;             // N, the none id
//                inline constexpr uint32_t kOwnerRecordSize = 116;
//                inline constexpr Field kOwnerFriendship = BitField(4, 4, 0, 7, 100);
//                inline constexpr FieldValue kOwnerNone[] = {{kOwnerFace, 1023}, ...};
//                inline constexpr TableLayout kOwnerLayout{"owners", kOwnerCount,
//                                                          kOwnerRecordSize, kOwnerNone};
//              and static_asserts that every field fits (FieldFits) and the image size.
//   owners.cpp holds the block and the table over it, and the accessors:
//                MemoryBlock g_OwnerMem;
//                WorldTable g_OwnerTable(g_OwnerMem, kOwnerLayout);
//                void AllocOwnerTable() { g_OwnerTable.Alloc(); }      // from AllocateAllTables
//                void FreeOwnerTable() { g_OwnerTable.Free(); }        // from FreeAllTables
//                uint32_t GetOwnerFriendship(uint32_t id) { return g_OwnerTable.Get(id, kOwnerFriendship); }
//                int SetOwnerFriendship(uint32_t id, uint32_t v) { return g_OwnerTable.Set(id, kOwnerFriendship, v); }
//                uint32_t AddOwnerFriendship(uint32_t id, uint32_t n) { return g_OwnerTable.Add(id, kOwnerFriendship, n); }
//              and its image functions call g_OwnerTable.LoadImage / SaveImage.
//   tools/world/owners.cpp, the world generator's stage (listed in tools/world/stages.cpp,
//              its file in tools/world/CMakeLists.txt), fills a world::TableImage of
//              kOwnerLayout through the same descriptors, never an offset of its own; the
//              image starts with the none record written, and the world checker
//              (tests/world/) loads the file through the game's loader and compares record N
//              with WriteNoneRecord.
//
// A table split into a detailed part for the low ids and a short part for the rest (owners
// 0..57 and 58..237, say) is two WorldTables in one module, each with its own layout and none
// record; its accessors take the shared id and pick the part (short record = id - first short
// id) through a SplitTable over a struct that names each shared field once for each record. A
// rank history of the detailed records is a RankHistory. A block that is no array of records (the chronology, the user-name pool) is a
// TableBlock: the same allocation, free, load and save, without records.
//
// The rules every table keeps (they live here, not in the modules):
// - A lookup takes the id unsigned and lands on min(id, N): every out-of-range id, negative
//   ones and the none id among them, reads the none record. Readers never fail.
// - Writers do nothing for an id of N or more, and a setter refuses a value above the field's
//   maximum (the field is left as it was, without a report).
// - Add stores min(old + n, maximum) through AddClamp, Sub max(old - n, 0) through SubClamp;
//   both return the new value, and 0 for an id that names no entry.
// - The image of a table is its whole array, none record included: (N + 1) x record size
//   bytes, little-endian, exactly the record layout.
//
// Fields are bit fields of little-endian 8-, 16- or 32-bit words: a field is read with
// GetBits (the word masked, divided by the mask's lowest bit). Texts are fixed byte arrays
// (RecordText), Shift-JIS, NUL-terminated inside the field.
//
// This header is shared with the world generator and checker, which use the layouts and the
// record helpers without the game's memory blocks.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "framework/memory_block.h"
#include "framework/utility.h"

static_assert(std::endian::native == std::endian::little, "records are read as little-endian words in place");

// One bit field of a record.
struct Field {
    uint16_t offset = 0;  // of the word in the record, in bytes
    uint8_t width = 0;    // of the word: 1, 2 or 4 bytes
    uint32_t mask = 0;    // the field's bits within the word
    uint32_t max = 0;     // the largest value a setter stores
};

// `bits` bits from bit `shift` of the word at `offset`; the maximum is all ones unless given.
constexpr Field BitField(uint16_t offset, uint8_t width, int shift, int bits, uint32_t max = 0xFFFFFFFFu)
{
    const uint32_t ones = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return Field{offset, width, ones << shift, max < ones ? max : ones};
}

// A whole word of `width` bytes.
constexpr Field WordField(uint16_t offset, uint8_t width, uint32_t max = 0xFFFFFFFFu)
{
    return BitField(offset, width, 0, width * 8, max);
}

// The same field in element k of an array whose elements lie `stride` bytes apart.
constexpr Field FieldAt(const Field& f, uint32_t stride, uint32_t k)
{
    return Field{uint16_t(f.offset + stride * k), f.width, f.mask, f.max};
}

// A text of at most size - 1 bytes in a field of `size` bytes.
struct RecordText {
    uint16_t offset = 0;
    uint16_t size = 0;
};

// A field's value in a table's none record.
struct FieldValue {
    Field field;
    uint32_t value = 0;
};

// The values of a record that has those of `a` and more.
template <size_t A, size_t B>
constexpr std::array<FieldValue, A + B> JoinFieldValues(const FieldValue (&a)[A], const FieldValue (&b)[B])
{
    std::array<FieldValue, A + B> all{};
    for (size_t i = 0; i < A; ++i) all[i] = a[i];
    for (size_t i = 0; i < B; ++i) all[A + i] = b[i];
    return all;
}

struct TableLayout {
    const char* name = "";            // for the generator's and checker's reports
    uint16_t count = 0;               // N: the entries, and the id space's none value
    uint32_t recordSize = 0;
    std::span<const FieldValue> none; // the none record: these values, every other byte 0

    constexpr uint32_t ImageSize() const { return (uint32_t(count) + 1) * recordSize; }
};

// A field that the layout's records hold, and whose maximum its bits can hold.
constexpr bool FieldFits(const TableLayout& layout, const Field& f)
{
    if (f.width != 1 && f.width != 2 && f.width != 4) return false;
    if (f.mask == 0 || uint32_t(f.offset) + f.width > layout.recordSize) return false;
    if (f.width < 4 && (f.mask >> (f.width * 8)) != 0) return false;
    return f.max <= (f.mask >> std::countr_zero(f.mask));
}

constexpr bool AllFieldsFit(const TableLayout& layout, std::span<const Field> fields)
{
    for (const Field& f : fields)
        if (!FieldFits(layout, f)) return false;
    return true;
}

constexpr bool TextFits(const TableLayout& layout, const RecordText& t)
{
    return t.size > 0 && uint32_t(t.offset) + t.size <= layout.recordSize;
}

// Where image k of a file that holds these tables' images one after another starts; k = the
// number of tables gives the payload's size.
constexpr uint32_t ImageOffset(std::span<const TableLayout* const> tables, uint32_t k)
{
    uint32_t offset = 0;
    for (uint32_t i = 0; i < k && i < tables.size(); ++i) offset += tables[i]->ImageSize();
    return offset;
}

// ---- Reading and writing records in place (shared by the game and the generator) ----------

inline uint32_t ReadWord(const uint8_t* p, uint8_t width)
{
    switch (width) {
    case 1: return p[0];
    case 2: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    default: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

inline void WriteWord(uint8_t* p, uint8_t width, uint32_t v)
{
    switch (width) {
    case 1: p[0] = uint8_t(v); break;
    case 2: {
        const uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
        break;
    }
    default: std::memcpy(p, &v, 4); break;
    }
}

inline uint32_t ReadField(const uint8_t* record, const Field& f)
{
    return GetBits(ReadWord(record + f.offset, f.width), f.mask);
}

// Stores without testing the maximum; the bits outside the field stay.
inline void WriteField(uint8_t* record, const Field& f, uint32_t v)
{
    uint32_t word = ReadWord(record + f.offset, f.width);
    SetBits(&word, v, f.mask);
    WriteWord(record + f.offset, f.width, word);
}

// The setter's rule: 1 when stored, 0 (nothing written) for a value above the maximum.
inline int StoreField(uint8_t* record, const Field& f, uint32_t v)
{
    if (v > f.max) return 0;
    WriteField(record, f, v);
    return 1;
}

// min(old + n, maximum), stored and returned. The addend is cut to the room below the maximum
// first, so that the sum cannot wrap.
inline uint32_t AddToField(uint8_t* record, const Field& f, uint32_t n)
{
    const uint32_t old = ReadField(record, f);
    const uint32_t v = old >= f.max ? f.max : AddClamp(old, MinUInt(n, f.max - old), f.max);
    WriteField(record, f, v);
    return v;
}

// max(old - n, 0), stored and returned.
inline uint32_t SubFromField(uint8_t* record, const Field& f, uint32_t n)
{
    const uint32_t v = SubClamp(ReadField(record, f), n, 0);
    WriteField(record, f, v);
    return v;
}

inline const char* ReadText(const uint8_t* record, const RecordText& t)
{
    return reinterpret_cast<const char*>(record + t.offset);
}

// Refuses (0) a text that does not fit with its terminator; else clears the field and copies.
inline int WriteText(uint8_t* record, const RecordText& t, const char* text)
{
    const uint32_t n = StrLen(text);
    if (n >= t.size) return 0;
    std::memset(record + t.offset, 0, t.size);
    if (n) std::memcpy(record + t.offset, text, n);
    return 1;
}

// A record of zeros and these values: a none record, or what a table's reset leaves.
inline void WriteRecordValues(uint8_t* record, uint32_t recordSize, std::span<const FieldValue> values)
{
    std::memset(record, 0, recordSize);
    for (const FieldValue& v : values) WriteField(record, v.field, v.value);
}

// The none record of the layout: zero, then its none values.
inline void WriteNoneRecord(const TableLayout& layout, uint8_t* record)
{
    WriteRecordValues(record, layout.recordSize, layout.none);
}

// ---- The game's tables ------------------------------------------------------------------------

// One fixed-size block of the world, allocated once at start-up and kept for the run. The
// data pointer is set by Alloc and cleared by Free; every accessor goes through it.
class TableBlock {
public:
    constexpr TableBlock(MemoryBlock& block, uint32_t size) : block_(block), size_(size) {}
    TableBlock(const TableBlock&) = delete;
    TableBlock& operator=(const TableBlock&) = delete;

    // Takes the block, clears it and locks it; the program ends through FatalOutOfMemory when
    // it cannot be had, after a warning box with the failure's own text when it has one.
    void Alloc(const char* failureText = nullptr);
    // Unlocks and frees the block and clears the data pointer; nothing when it holds nothing.
    void Free();
    // The image from or into a caller's buffer of ImageSize bytes.
    void LoadImage(const void* source);
    void* SaveImage(void* destination) const;

    uint8_t* Data() const { return data_; }
    uint32_t ImageSize() const { return size_; }
    MemoryBlock& Block() const { return block_; }

protected:
    MemoryBlock& block_;
    uint32_t size_;
    uint8_t* data_ = nullptr;
};

// A table of N + 1 records behind the rules above.
class WorldTable : public TableBlock {
public:
    constexpr WorldTable(MemoryBlock& block, const TableLayout& layout)
        : TableBlock(block, layout.ImageSize()), layout_(layout)
    {
    }

    // As TableBlock::Alloc, and the none record gets its values.
    void Alloc();

    const TableLayout& Layout() const { return layout_; }
    uint16_t Count() const { return layout_.count; }
    bool IsEntry(uint32_t id) const { return id < layout_.count; }

    // The record of the id, the none record for every id of N or more.
    uint8_t* Record(uint32_t id) const
    {
        return data_ + size_t(id < layout_.count ? id : layout_.count) * layout_.recordSize;
    }
    uint32_t Get(uint32_t id, const Field& f) const { return ReadField(Record(id), f); }
    // 1 when stored; 0 for an id of N or more or a value above the maximum.
    int Set(uint32_t id, const Field& f, uint32_t v) const { return IsEntry(id) ? StoreField(Record(id), f, v) : 0; }
    uint32_t Add(uint32_t id, const Field& f, uint32_t n) const { return IsEntry(id) ? AddToField(Record(id), f, n) : 0; }
    uint32_t Sub(uint32_t id, const Field& f, uint32_t n) const { return IsEntry(id) ? SubFromField(Record(id), f, n) : 0; }
    const char* GetText(uint32_t id, const RecordText& t) const { return ReadText(Record(id), t); }
    int SetText(uint32_t id, const RecordText& t, const char* text) const
    {
        return IsEntry(id) ? WriteText(Record(id), t, text) : 0;
    }

private:
    const TableLayout& layout_;
};

// The shared fields of a table split into a detailed part for ids below `firstShort` and a short
// part behind one id space (owners 0..57 and 58..237, say). `Fields` names each field that both
// records have, once for each record. Ids from `firstShort` up to `shortEnd` are short records
// (record id - firstShort); every other id reads the detailed part, its none record for ids of
// its N or more. Ids above the short part land on the short none record unless `shortEnd` is
// given.
template <typename Fields>
class SplitTable {
public:
    struct Place {
        const WorldTable& table;
        uint32_t index;
        const Fields& f;
    };

    constexpr SplitTable(const WorldTable& detailed, const Fields& detailedFields, const WorldTable& shortPart,
                         const Fields& shortFields, uint32_t firstShort, uint32_t shortEnd = 0xFFFFFFFFu)
        : detailed_(detailed), detailedFields_(detailedFields), short_(shortPart), shortFields_(shortFields),
          firstShort_(firstShort), shortEnd_(shortEnd)
    {
    }

    Place At(uint32_t id) const
    {
        if (id >= firstShort_ && id < shortEnd_) return {short_, id - firstShort_, shortFields_};
        return {detailed_, id, detailedFields_};
    }
    uint32_t Get(uint32_t id, Field Fields::*field) const
    {
        const Place p = At(id);
        return p.table.Get(p.index, p.f.*field);
    }
    int Set(uint32_t id, Field Fields::*field, uint32_t v) const
    {
        const Place p = At(id);
        return p.table.Set(p.index, p.f.*field, v);
    }
    uint32_t Add(uint32_t id, Field Fields::*field, uint32_t n) const
    {
        const Place p = At(id);
        return p.table.Add(p.index, p.f.*field, n);
    }
    const char* GetText(uint32_t id, RecordText Fields::*field) const
    {
        const Place p = At(id);
        return p.table.GetText(p.index, p.f.*field);
    }
    // Texts that do not fit are refused, never cut; a null text is ignored.
    int SetText(uint32_t id, RecordText Fields::*field, const char* text) const
    {
        const Place p = At(id);
        return text ? p.table.SetText(p.index, p.f.*field, text) : 0;
    }
    // The field's bytes in the record of an entry, for texts kept in other forms (packed
    // readings); null for an id that names no entry.
    uint8_t* TextBytes(uint32_t id, RecordText Fields::*field) const
    {
        const Place p = At(id);
        return p.table.IsEntry(p.index) ? p.table.Record(p.index) + (p.f.*field).offset : nullptr;
    }

    // Element k of `count` of an array field whose elements lie `stride` bytes apart: k out of the
    // array reads 0 and writes nothing.
    uint32_t GetAt(uint32_t id, Field Fields::*field, uint32_t stride, uint32_t k, uint32_t count) const
    {
        const Place p = At(id);
        return k < count ? p.table.Get(p.index, FieldAt(p.f.*field, stride, k)) : 0;
    }
    int SetAt(uint32_t id, Field Fields::*field, uint32_t stride, uint32_t k, uint32_t count, uint32_t v) const
    {
        const Place p = At(id);
        return k < count ? p.table.Set(p.index, FieldAt(p.f.*field, stride, k), v) : 0;
    }
    uint32_t AddAt(uint32_t id, Field Fields::*field, uint32_t stride, uint32_t k, uint32_t count, uint32_t n) const
    {
        const Place p = At(id);
        return k < count ? p.table.Add(p.index, FieldAt(p.f.*field, stride, k), n) : 0;
    }
    uint32_t SubAt(uint32_t id, Field Fields::*field, uint32_t stride, uint32_t k, uint32_t count, uint32_t n) const
    {
        const Place p = At(id);
        return k < count ? p.table.Sub(p.index, FieldAt(p.f.*field, stride, k), n) : 0;
    }

private:
    const WorldTable& detailed_;
    const Fields& detailedFields_;
    const WorldTable& short_;
    const Fields& shortFields_;
    uint32_t firstShort_, shortEnd_;
};

// The rank history of a table's detailed records: `years` bytes from `first`, entry k the
// 0-based position k + 1 years ago, 255 none. Entries beyond the years read 0 and write nothing.
class RankHistory {
public:
    constexpr RankHistory(const WorldTable& table, const Field& first, uint32_t years)
        : table_(table), first_(first), years_(years)
    {
    }
    uint32_t Get(uint32_t id, uint32_t k) const { return k < years_ ? table_.Get(id, FieldAt(first_, 1, k)) : 0; }
    int Set(uint32_t id, uint32_t k, uint32_t v) const { return k < years_ ? table_.Set(id, FieldAt(first_, 1, k), v) : 0; }
    void Clear(uint32_t id) const
    {
        for (uint32_t k = 0; k < years_; ++k) Set(id, k, 255);
    }
    // The year end's new entry 0: the others move one year on and the oldest is dropped.
    void Push(uint32_t id, uint32_t v) const
    {
        if (!table_.IsEntry(id) || v > 255) return;
        for (uint32_t k = years_ - 1; k > 0; --k) Set(id, k, Get(id, k - 1));
        Set(id, 0, v);
    }

private:
    const WorldTable& table_;
    Field first_;
    uint32_t years_;
};

