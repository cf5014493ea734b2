// Packed archives: a 272-byte header whose bytes 16..271 are the literal table, a directory
// of 12-byte big-endian entries {packed size, unpacked size, offset}, then the entries'
// data. The entry count is not stored: entry 0's data follows the directory, so the count is
// (entry 0's offset - 272) / 12. An entry whose packed size equals its unpacked size is raw;
// any other is an LZ bit stream (see Decompress).
//
// Every archive object reads through its own input buffer, so the race-graphics loader
// thread and the user-interface thread may each read their own archive at the same time.
// One object is never shared between threads.
#pragma once

#include <cstdint>

#include "framework/file.h"

class PackedArchive : public File {
public:
    static constexpr uint32_t kHeaderSize = 272;
    static constexpr uint32_t kLiteralTableOffset = 16;
    static constexpr uint32_t kDirectoryEntrySize = 12;
    static constexpr uint32_t kInputBufferSize = 2048;

    struct DirectoryEntry {
        uint32_t packedSize = 0;
        uint32_t unpackedSize = 0;
        uint32_t offset = 0;
    };

    // Opens the file for reading and takes its header and entry count. 0, with the file
    // closed again, when it is missing, its header is short, or entry 0's offset does not
    // describe a directory inside the file.
    int bOpen(const char* name);
    // Closes the file; the archive then has no entries.
    int Close();

    int IsValidIndex(int i) const { return i >= 0 && i < entryCount_; }
    int GetEntryCount() const { return entryCount_; }
    // The unpacked size of entry i; 0 for an invalid index.
    uint32_t GetEntrySize(int i);
    // Reads entry i into the buffer, which must hold its unpacked size, and returns that
    // size. 0 for an invalid index (the buffer untouched) and for damaged data: then the
    // buffer holds what could be decoded, the rest of the unpacked size cleared, and nothing
    // is ever written past the unpacked size.
    uint32_t ReadEntry(int i, void* buffer);

private:
    // Entry i's directory record, whatever the entry count says.
    bool ReadDirectoryEntry(int i, DirectoryEntry& out);

    // The decoder's steps.
    // The next input byte, or -1 when the entry's input has ended.
    int ReadByte();
    // Decodes n bytes into the buffer from the current file position, reading at most
    // `inputLimit` bytes of input. Returns n, or 0 when the stream is damaged: it ends early
    // or a copy reaches before the start of the output (distance 0 included). A copy that
    // runs past n bytes is cut at n.
    uint32_t Decompress(uint8_t* buffer, uint32_t n, uint32_t inputLimit);

    uint8_t header_[kHeaderSize] = {};
    int entryCount_ = 0;
    const uint8_t* inputPointer_ = nullptr;
    uint32_t inputAvailable_ = 0;
    // Bytes of the entry's input not yet taken into the buffer.
    uint32_t inputRemaining_ = 0;
    uint8_t inputBuffer_[kInputBufferSize] = {};
};
