// Opening data files without blocking: open(2) on a FIFO waits for a writer and on some
// devices for the device, so a file is opened non-blocking, refused unless it is a regular
// file, and only then made blocking again for its reads and writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace plat {

int OpenRegularFile(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    const int status = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularFileForReading(const std::string& path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    const int fd = OpenRegularFile(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    bool ok = true;
    for (size_t left = size; ok && left;) {
        const ssize_t n = ::write(fd, bytes, left);
        ok = n > 0;
        if (ok) bytes += n, left -= size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace plat
