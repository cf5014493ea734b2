// Every file the program touches goes through File, a thin object around one OS file
// handle. Names are game file names (Shift-JIS, backslashes, relative to the program's
// folder) and are resolved with plat::ResolvePath.
//
// Reads pump the message queue before and after each read so that the window stays
// responsive while large files load; only the user-interface thread pumps, so the
// race-graphics loader thread may read files without touching the message queue.
#pragma once

#include <cstdint>
#include <string>

class File {
public:
    // Open modes of bOpen.
    static constexpr int kModeWrite = 0;
    static constexpr int kModeRead = 1;
    static constexpr int kModeReadWrite = 2;
    static constexpr int kClosed = -1;

    File() = default;
    virtual ~File();

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // An existing file; mode 0 write, 1 read, 2 read and write, any other mode opens it
    // without access (reads and writes then fail). 0 when this object already has a handle
    // or the open fails.
    int bOpen(const char* name, int mode);
    // A new file with read and write access; an existing one is opened and truncated.
    // 0 when this object already has a handle or the file cannot be had.
    int bCreate(const char* name);
    // -1 when already closed; else 1 when the handle closed cleanly, 0 when it did not. The
    // handle is given up either way.
    int Close();
    bool IsOpen() const { return handle_ != kClosed; }

    // Bytes read (pumping messages before and after); 0 when closed or on an error.
    uint32_t Read(void* buffer, uint32_t n);
    // Bytes written (no pumping); 0 when closed or on an error.
    uint32_t Write(const void* buffer, uint32_t n);
    // Seek from the start, then read / write.
    uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t n);
    uint32_t WriteAt(uint32_t offset, const void* buffer, uint32_t n);
    // origin 1 current position, 2 end, anything else the start. The new position, or -1
    // when closed or when the position would be negative or past 4 GiB.
    int64_t Seek(int64_t distance, int origin);
    // The file's size, with the position kept; 0 when closed.
    uint32_t GetSize();
    // What was written reaches the disk before this returns; 0 when closed or on an error.
    int Flush();

    // The thread that may pump messages during reads; the thread that started the program
    // unless set otherwise.
    static void SetUserInterfaceThread();

protected:
    int handle_ = kClosed;
};

// Opens the file for reading and writing, takes its size and closes it; 0 when it cannot be
// opened (also for a read-only file).
uint32_t GetFileSizeByName(const char* name);

// Files written whole go under a name of their own first and then take their place at once, so
// that a reader never sees half of one. The name beside `name` that this process writes to:
std::string TemporaryNameFor(const char* name);
// Puts `from` in the place of `to` (replacing it); 0 when it cannot.
int ReplaceFile(const char* from, const char* to);
// 0 when there was nothing to delete or it could not be.
int DeleteFile(const char* name);
// 1 when a file (of any kind) of that name exists.
int FileExists(const char* name);
// The folder, made when it is missing; 1 when it is there.
int MakeFolder(const char* name);
// The names made, replaced and deleted in the folder of `name` reach the disk; 0 on an error.
int FlushFolderOf(const char* name);

// (b0 << 24) | (b1 << 16) | (b2 << 8) | b3.
inline uint32_t ReadBigEndian32(const uint8_t* b)
{
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// The little-endian fields of our data files' own records.
inline uint16_t ReadLittleEndian16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }
inline uint32_t ReadLittleEndian32(const uint8_t* b)
{
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
