/*
 * Carries file access over to POSIX calls. Names pass through plat::ResolvePath just before the
 * system call, so what TemporaryNameFor builds is still a game name for bCreate and ReplaceFile. A
 * File holds at most one descriptor in handle_, and reads, writes and seeks fail while that is
 * kClosed. To replace a file whole, the order is bCreate under the temporary name, Write, Flush,
 * Close, ReplaceFile, FlushFolderOf; the last is needed because fsync on a file does not cover its
 * folder entry.
 */
#include "framework/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <string>
#include <thread>

#include "framework/display_context.h"
#include "platform/platform.h"

namespace {

// Static initialisation runs on the thread that starts the program: the user-interface
// thread.
std::atomic<std::thread::id> g_uiThread{std::this_thread::get_id()};

// Only the user-interface thread may pump: the loader thread's reads must never dispatch
// window messages.
void PumpDuringRead()
{
    // Relaxed order is enough, as only the id itself is compared and no other data is published
    // through it.
    if (std::this_thread::get_id() != g_uiThread.load(std::memory_order_relaxed)) return;
    DrainMessages();
}

// Only plain files are data files: a folder, a FIFO or a device of that name is refused, and
// opening never waits on one.
int OpenResolved(const char* name, int flags)
{
    if (!name) return File::kClosed;
    const int fd = plat::OpenRegularFile(plat::ResolvePath(name), flags);
    return fd < 0 ? File::kClosed : fd;
}

// A handle without access rights, which neither reads nor blocks.
int OpenPathOnly(const char* name)
{
    if (!name) return File::kClosed;
    const std::string path = plat::ResolvePath(name);
    int fd;
    do {
        fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? File::kClosed : fd;
}

}  // namespace

void File::SetUserInterfaceThread() { g_uiThread.store(std::this_thread::get_id()); }

File::~File() { Close(); }

int File::bOpen(const char* name, int mode)
{
    // Refused rather than replaced, since overwriting handle_ would leak the descriptor it holds.
    if (handle_ != kClosed) return 0;
    int fd;
    switch (mode) {
    case kModeWrite: fd = OpenResolved(name, O_WRONLY); break;
    case kModeRead: fd = OpenResolved(name, O_RDONLY); break;
    case kModeReadWrite: fd = OpenResolved(name, O_RDWR); break;
    default: fd = OpenPathOnly(name); break;
    }
    if (fd == kClosed) return 0;
    handle_ = fd;
    return 1;
}

int File::bCreate(const char* name)
{
    if (handle_ != kClosed) return 0;
    const int fd = OpenResolved(name, O_RDWR | O_CREAT | O_TRUNC);
    if (fd == kClosed) return 0;
    handle_ = fd;
    return 1;
}

int File::Close()
{
    if (handle_ == kClosed) return -1;
    const int result = ::close(handle_) == 0 ? 1 : 0;
    // Forgotten even after an error: Linux has released the descriptor by then, and closing the
    // number again could hit a file another thread has just opened.
    handle_ = kClosed;
    return result;
}

uint32_t File::Read(void* buffer, uint32_t n)
{
    if (handle_ == kClosed) return 0;
    PumpDuringRead();
    uint32_t done = 0;
    auto* p = static_cast<uint8_t*>(buffer);
    while (done < n) {
        // One call may deliver less than asked, so the loop runs until n bytes are in, the file
        // ends or an error comes. With 60 bytes left and 100 asked, the second pass gets 0 and 60
        // is returned; an error midway likewise keeps the count so far.
        const ssize_t got = ::read(handle_, p + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<uint32_t>(got);
    }
    PumpDuringRead();
    return done;
}

uint32_t File::Write(const void* buffer, uint32_t n)
{
    if (handle_ == kClosed) return 0;
    uint32_t done = 0;
    const auto* p = static_cast<const uint8_t*>(buffer);
    while (done < n) {
        const ssize_t put = ::write(handle_, p + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing ends the loop too, which would otherwise spin; the caller
        // must compare the result with n.
        if (put <= 0) break;
        done += static_cast<uint32_t>(put);
    }
    return done;
}

uint32_t File::ReadAt(uint32_t offset, void* buffer, uint32_t n)
{
    if (Seek(offset, 0) < 0) return 0;
    return Read(buffer, n);
}

uint32_t File::WriteAt(uint32_t offset, const void* buffer, uint32_t n)
{
    if (Seek(offset, 0) < 0) return 0;
    return Write(buffer, n);
}

int64_t File::Seek(int64_t distance, int origin)
{
    if (handle_ == kClosed) return -1;
    off_t base = 0;
    if (origin == 1) {
        base = ::lseek(handle_, 0, SEEK_CUR);
        if (base < 0) return -1;
    } else if (origin == 2) {
        struct stat st;
        if (fstat(handle_, &st) != 0) return -1;
        base = st.st_size;
    }
    // The program's positions are 32-bit; anything outside them fails and keeps the position.
    const int64_t target = static_cast<int64_t>(base) + distance;
    // From the end of a 100-byte file, distance -10 lands on 90, while -101 gives -1 and is
    // refused before lseek moves anything.
    if (target < 0 || target > int64_t(0xFFFFFFFE)) return -1;
    const off_t at = ::lseek(handle_, static_cast<off_t>(target), SEEK_SET);
    return at < 0 ? -1 : static_cast<int64_t>(at);
}

uint32_t File::GetSize()
{
    if (handle_ == kClosed) return 0;
    struct stat st;
    if (fstat(handle_, &st) != 0 || st.st_size < 0) return 0;
    // Larger sizes stop at the 32-bit maximum instead of wrapping round to a small number.
    return st.st_size > off_t(0xFFFFFFFF) ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
}

int File::Flush()
{
    if (handle_ == kClosed) return 0;
    int result;
    do {
        result = ::fsync(handle_);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 1 : 0;
}

uint32_t GetFileSizeByName(const char* name)
{
    File file;
    if (!file.bOpen(name, File::kModeReadWrite)) return 0;
    return file.GetSize();
}

std::string TemporaryNameFor(const char* name)
{
    // The process id keeps two running copies of the program from writing to one temporary file.
    return std::string(name ? name : "") + ".tmp" + std::to_string(::getpid());
}

int ReplaceFile(const char* from, const char* to)
{
    if (!from || !to) return 0;
    // rename swaps the name in one step, but only within one file system; across two it fails and
    // gives 0.
    return ::rename(plat::ResolvePath(from).c_str(), plat::ResolvePath(to).c_str()) == 0 ? 1 : 0;
}

int DeleteFile(const char* name)
{
    if (!name) return 0;
    return ::unlink(plat::ResolvePath(name).c_str()) == 0 ? 1 : 0;
}

int FileExists(const char* name)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return name && ::lstat(plat::ResolvePath(name).c_str(), &st) == 0 ? 1 : 0;
}

int MakeFolder(const char* name)
{
    if (!name) return 0;
    const std::string path = plat::ResolvePath(name);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 1 : 0;
    // Only the last part of the path is made; the folder above must exist already.
    return ::mkdir(path.c_str(), 0755) == 0 ? 1 : 0;
}

int FlushFolderOf(const char* name)
{
    if (!name) return 0;
    std::string path = plat::ResolvePath(name);
    const size_t slash = path.find_last_of('/');
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
    path = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return 0;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    ::close(fd);
    return result == 0 ? 1 : 0;
}
