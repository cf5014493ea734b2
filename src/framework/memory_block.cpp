#include "framework/memory_block.h"

#include <cstdlib>
#include <cstring>

#include "framework/spare_buffers.h"
#include "framework/utility.h"

namespace {

// Blocks take their memory from the C heap; the shared heap's lifetime is still kept (created
// with the first block, gone when the last holder is destroyed) because callers and tests
// observe it. Constant-initialised, so blocks constructed before the entry see them ready.
bool s_heapCreated = false;
uint32_t s_blockCount = 0;
uint32_t s_allocationCount = 0;
uint32_t s_failingAllocation = 0;  // a count of s_allocationCount, 0 none

std::function<void(const MemoryBlock&, uint32_t)>& Observer()
{
    static std::function<void(const MemoryBlock&, uint32_t)> observer;
    return observer;
}

bool CreateHeap()
{
    s_heapCreated = true;
    return true;
}

// The large blocks given up and kept while KeepGivenUpBlocks is on. A start of the game takes
// some sixteen blocks of this size, about 40 MB.
void ReleaseBlock(void* data)
{
    std::free(data);
}

bool s_keepGivenUp = false;
constinit SpareBuffers s_spareBlocks(64 * 1024, 32, 64ull * 1024 * 1024, ReleaseBlock);

// Header field offsets.
constexpr uint32_t kPrev = 0;
constexpr uint32_t kNext = 4;
constexpr uint32_t kData = 8;
constexpr uint32_t kBlockSizeField = 12;

uint32_t ReadField(const uint8_t* header, uint32_t field)
{
    uint32_t v;
    std::memcpy(&v, header + field, sizeof v);
    return v;
}

void WriteField(uint8_t* header, uint32_t field, uint32_t v)
{
    std::memcpy(header + field, &v, sizeof v);
}

}  // namespace

MemoryBlock* MemoryBlock::firstHeld_ = nullptr;

MemoryBlock::MemoryBlock()
{
    if (!s_heapCreated)
        CreateHeap();
}

MemoryBlock::~MemoryBlock()
{
    if (data_)
        Free();
    if (s_blockCount == 0 && s_heapCreated)
        s_heapCreated = false;
}

int MemoryBlock::bAlloc(uint32_t size)
{
    if (data_)
        return 0;
    ++s_allocationCount;
    if (Observer())
        Observer()(*this, size);
    if (s_failingAllocation != 0 && s_allocationCount == s_failingAllocation) {
        s_failingAllocation = 0;
        return 0;
    }
    if (!s_heapCreated && !CreateHeap())
        return 0;
    // A zero-byte request still yields a distinct block, as a heap allocation would.
    void* p = size >= s_spareBlocks.MinimumBytes() ? s_spareBlocks.Take(size) : nullptr;
    if (p)
        std::memset(p, 0, size);
    else
        p = std::malloc(size ? size : 1);
    if (!p)
        return 0;
    data_ = static_cast<uint8_t*>(p);
    size_ = size;
    ++s_blockCount;
    nextHeld_ = firstHeld_;
    if (firstHeld_)
        firstHeld_->prevHeld_ = this;
    firstHeld_ = this;
    return 1;
}

void MemoryBlock::Free()
{
    if (!data_)
        return;
    if (!s_keepGivenUp || !s_spareBlocks.Keep(data_, size_))
        std::free(data_);
    --s_blockCount;
    if (prevHeld_)
        prevHeld_->nextHeld_ = nextHeld_;
    else
        firstHeld_ = nextHeld_;
    if (nextHeld_)
        nextHeld_->prevHeld_ = prevHeld_;
    prevHeld_ = nextHeld_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    lockFlag_ = 0;
}

uint8_t* MemoryBlock::GetPtr(uint32_t offset) const
{
    if (!data_)
        return nullptr;
    return data_ + (offset < size_ ? offset : size_);
}

uint32_t MemoryBlock::CopyData(int direction, uint32_t offset, void* buffer, uint32_t length)
{
    if (!data_)
        return 0;
    if (offset > size_)
        offset = size_;
    uint32_t count = size_ - offset;
    if (length < count)
        count = length;
    if (direction == 0)
        CopyBytes(buffer, data_ + offset, count);
    else if (direction == 1)
        CopyBytes(data_ + offset, buffer, count);
    return count;
}

uint32_t MemoryBlock::ReadData(uint32_t offset, void* buffer, uint32_t length)
{
    return CopyData(1, offset, buffer, length);
}

bool MemoryBlock::HeapExists()
{
    return s_heapCreated;
}

uint32_t MemoryBlock::BlockCount()
{
    return s_blockCount;
}

void MemoryBlock::ForEachHeld(const std::function<void(MemoryBlock& block)>& f)
{
    for (MemoryBlock* b = firstHeld_; b;) {
        MemoryBlock* next = b->nextHeld_;
        f(*b);
        b = next;
    }
}

uint32_t MemoryBlock::AllocationCount()
{
    return s_allocationCount;
}

void MemoryBlock::FailAllocation(uint32_t number)
{
    s_failingAllocation = number == 0 ? 0 : s_allocationCount + number;
}

void MemoryBlock::KeepGivenUpBlocks(bool on)
{
    s_keepGivenUp = on;
    if (!on)
        s_spareBlocks.DropAll();
}

void MemoryBlock::SetAllocationObserver(std::function<void(const MemoryBlock& block, uint32_t size)> observer)
{
    Observer() = std::move(observer);
}

int MemoryPool::bAlloc(uint32_t size)
{
    // The first header must fit whatever size is asked for.
    if (size > 0xFFFFFFFFu - kHeaderSize)
        return 0;
    int result = MemoryBlock::bAlloc(size + kHeaderSize);
    if (result) {
        WriteField(data_, kPrev, kNoChunk);
        WriteField(data_, kNext, kNoChunk);
        WriteField(data_, kData, kHeaderSize);
        WriteField(data_, kBlockSizeField, 0);
    }
    return result;
}

void* MemoryPool::Alloc(uint32_t n)
{
    if (!data_)
        return nullptr;
    // 64-bit so that a request near 4 GiB cannot wrap into a small one.
    const uint64_t need = uint64_t(n) + kHeaderSize;
    uint32_t p = 0;
    for (;;) {
        // The gap after chunk p runs to the next chunk, or to the end of the pool.
        const uint8_t* ph = data_ + p;
        const uint32_t end = ReadField(ph, kData) + ReadField(ph, kBlockSizeField);
        const uint32_t q = ReadField(ph, kNext);
        if (uint64_t((q == kNoChunk ? size_ : q) - end) >= need)
            return InsertChunk(data_ + end, uint32_t(need), data_ + p);
        if (q == kNoChunk)
            return nullptr;
        p = q;
    }
}

void MemoryPool::Free(void* data)
{
    if (!data_ || !data)
        return;
    uint32_t c = ReadField(data_, kNext);
    while (c != kNoChunk) {
        uint8_t* ch = data_ + c;
        const uint32_t next = ReadField(ch, kNext);
        if (data_ + ReadField(ch, kData) == data) {
            const uint32_t prev = ReadField(ch, kPrev);
            WriteField(data_ + prev, kNext, next);
            if (next != kNoChunk)
                WriteField(data_ + next, kPrev, prev);
            return;
        }
        c = next;
    }
}

bool MemoryPool::IsEmpty() const { return !data_ || ReadField(data_, kNext) == kNoChunk; }

MemoryPool::Use MemoryPool::GetUse() const
{
    Use use;
    if (!data_) return use;
    for (uint32_t c = ReadField(data_, kNext); c != kNoChunk; c = ReadField(data_ + c, kNext)) {
        ++use.chunks;
        use.bytes += ReadField(data_ + c, kBlockSizeField) + kHeaderSize;
    }
    return use;
}

void* MemoryPool::InsertChunk(uint8_t* place, uint32_t bytes, uint8_t* after)
{
    const uint32_t at = uint32_t(place - data_);
    const uint32_t prev = uint32_t(after - data_);
    const uint32_t next = ReadField(after, kNext);
    WriteField(place, kPrev, prev);
    WriteField(place, kNext, next);
    WriteField(place, kData, at + kHeaderSize);
    WriteField(place, kBlockSizeField, bytes - kHeaderSize);
    WriteField(after, kNext, at);
    if (next != kNoChunk)
        WriteField(data_ + next, kPrev, at);
    return place + kHeaderSize;
}
