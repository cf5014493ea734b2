// The world's memory: the start-up sequence that allocates every table and arena once for the
// whole run and opens the media, and the two fatal exits.
#pragma once

#include <cstdint>

#include "database/layer_hooks.h"
#include "framework/memory_block.h"

// The arenas allocated after the tables (the image cache's block, the strip pool and the glyph
// backup are the framework's own).
inline constexpr uint32_t kWorkPoolSize = 18432000;
inline constexpr uint32_t kSmallPoolSize = 80004;
inline constexpr uint32_t kCustomFaceSlots = 67;
inline constexpr uint32_t kCustomFaceBytes = 115200;  // 240 x 240 16-bit pixels
inline constexpr uint32_t kCustomFaceMemSize = kCustomFaceSlots * kCustomFaceBytes;
// The message engine's block buffer.
inline constexpr uint32_t kMessageBlockBufferSize = 0x8000;

// Temporary work arrays of every subsystem (file buffers, lists, sort arrays).
extern MemoryPool g_WorkPool;
// A buffer of the work pool for the time of one operation, returned when it goes; Data() is null
// when the pool had no room.
class WorkPoolBuffer {
public:
    explicit WorkPoolBuffer(uint32_t size) : data_(static_cast<uint8_t*>(g_WorkPool.Alloc(size))) {}
    ~WorkPoolBuffer()
    {
        if (data_) g_WorkPool.Free(data_);
    }
    WorkPoolBuffer(const WorkPoolBuffer&) = delete;
    WorkPoolBuffer& operator=(const WorkPoolBuffer&) = delete;
    uint8_t* Data() const { return data_; }

private:
    uint8_t* data_;
};
// `count` values of T from the work pool for the time of one operation, aligned for T (pool
// chunks are not); Data() is null when the pool had no room.
template <typename T>
class WorkPoolArray {
public:
    explicit WorkPoolArray(uint32_t count) : buffer_(uint32_t(count * sizeof(T) + alignof(T)))
    {
        if (uint8_t* p = buffer_.Data())
            data_ = reinterpret_cast<T*>(p + (alignof(T) - reinterpret_cast<uintptr_t>(p) % alignof(T)) % alignof(T));
    }
    T* Data() const { return data_; }

private:
    WorkPoolBuffer buffer_;
    T* data_ = nullptr;
};
// Small temporaries of the screens.
extern MemoryPool g_SmallPool;
// The custom face pictures, 67 slots of 240 x 240.
extern MemoryBlock g_CustomFaceMem;

// Once, from RunGame, after the application, the hidden main window and the cursors exist.
void RunStartupSequence();
// Every table in its fixed order, then the six arenas; returns only when all were had.
void AllocateAllTables();

// Every world table in the order of its allocation, then the work pools and blocks (the glyph
// backup is left to the process exit); what was never allocated is skipped.
void FreeAllTables();

// The loader thread stopped and joined, the box shown and every table freed, the program ends
// with exit code 0; they do not return.
[[noreturn]] void FatalOutOfMemory();
[[noreturn]] void FatalFileOpenError();
