// Large memory of the program: every world table, arena and cache is one MemoryBlock, and a
// MemoryPool is a block that hands out short-lived sub-allocations first-fit.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

class MemoryBlock {
public:
    MemoryBlock();
    virtual ~MemoryBlock();

    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Takes size bytes (not cleared). 0 when the block already holds memory or the heap
    // refuses; 1 on success.
    virtual int bAlloc(uint32_t size);
    void Free();

    // Owners that keep the data pointer in a global mark the block; the block never tests it.
    void Lock() { lockFlag_ = 1; }
    void Unlock() { lockFlag_ = 0; }

    // data + min(offset, size); null when empty.
    uint8_t* GetPtr(uint32_t offset) const;
    // direction 0: buffer -> block, 1: block -> buffer, at the offset clamped to the size.
    // Returns min(size - offset, length); 0 when empty.
    uint32_t CopyData(int direction, uint32_t offset, void* buffer, uint32_t length);
    uint32_t ReadData(uint32_t offset, void* buffer, uint32_t length);

    uint8_t* Data() const { return data_; }
    uint32_t Size() const { return size_; }
    int IsLocked() const { return lockFlag_; }

    // The heap shared by all blocks: created with the first block, destroyed when a block is
    // destroyed while no block holds memory.
    static bool HeapExists();
    static uint32_t BlockCount();

    // Test seams. Every bAlloc is counted and shown to the observer; the armed one fails as if
    // the heap had refused, so that the out-of-memory paths can be reached.
    static uint32_t AllocationCount();
    // The number-th bAlloc counted from now fails (1 the next one); 0 disarms.
    static void FailAllocation(uint32_t number);
    static void SetAllocationObserver(std::function<void(const MemoryBlock& block, uint32_t size)> observer);
    // Every block that holds memory now, most recently allocated first: the tests keep a world
    // and put it back by copying its blocks.
    static void ForEachHeld(const std::function<void(MemoryBlock& block)>& f);
    // On, a large block given up is kept, unreachable, for the next block of exactly its size,
    // which gets it cleared: the tests start the whole world again and again in one process, and
    // its tables, each taken afresh from the system, were first faulted in page by page. Off (as
    // the program runs), and when turned off, every block given up goes back to the heap.
    static void KeepGivenUpBlocks(bool on);

protected:
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    int lockFlag_ = 0;

private:
    // The blocks holding memory, linked while they hold it.
    MemoryBlock* prevHeld_ = nullptr;
    MemoryBlock* nextHeld_ = nullptr;
    static MemoryBlock* firstHeld_;
};

// Each chunk is preceded by a 16-byte header of four 32-bit fields (previous, next,
// data, size). Links are offsets from the block start, so the header keeps its size whatever
// the pointer width; the first header sits at offset 0 with size 0 and is never handed out.
// Data is not aligned: a chunk's header follows the previous chunk's data directly.
class MemoryPool : public MemoryBlock {
public:
    static constexpr uint32_t kHeaderSize = 16;
    static constexpr uint32_t kNoChunk = 0xFFFFFFFFu;

    // Room for size bytes of headers and data after the first header.
    int bAlloc(uint32_t size) override;

    // First gap that holds n bytes and a header, in address order; null when none (or when
    // the pool holds no memory).
    void* Alloc(uint32_t n);
    // Pointers that are no chunk's data pointer are ignored.
    void Free(void* data);
    using MemoryBlock::Free;
    // No chunk handed out (true for a pool without memory too).
    bool IsEmpty() const;
    // The chunks handed out and the bytes they take with their headers: what a screen must give
    // back when it closes.
    struct Use {
        uint32_t chunks = 0;
        uint64_t bytes = 0;
        bool operator==(const Use&) const = default;
    };
    Use GetUse() const;

    // Writes a header at place for a chunk of bytes - 16 data bytes, links it after the
    // chunk whose header is at `after`, and returns its data pointer.
    void* InsertChunk(uint8_t* place, uint32_t bytes, uint8_t* after);
};

// A chunk holding count values of T: the chunk itself when it happens to be aligned for T,
// else a copy in `spare`. Chunks follow one another without alignment, so wider values are
// never read in place from an arbitrary chunk.
template <typename T>
const T* ChunkArray(const void* chunk, uint32_t count, std::vector<T>& spare)
{
    if (reinterpret_cast<uintptr_t>(chunk) % alignof(T) == 0)
        return static_cast<const T*>(chunk);
    spare.resize(count);
    std::memcpy(spare.data(), chunk, size_t(count) * sizeof(T));
    return spare.data();
}

// One value of T at a byte offset of a chunk or any other unaligned buffer.
template <typename T>
T ReadUnaligned(const void* base, uint32_t offset)
{
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, sizeof v);
    return v;
}

template <typename T>
void WriteUnaligned(void* base, uint32_t offset, T v)
{
    std::memcpy(static_cast<uint8_t*>(base) + offset, &v, sizeof v);
}
