// The single-instance test: a lock file per user, held with flock for the life of the
// process. The operating system drops the lock when the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/instance_lock.h"

namespace plat {

namespace {
int g_lockFd = -1;
bool g_foundElsewhere = false;
std::string g_lockDirectory;

// The user's runtime folder where the session has one (the lock is the user's, and goes with
// the session), else /tmp.
std::string DefaultLockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
    return "/tmp";
}
}  // namespace

void SetInstanceLockDirectory(std::string directory) {
    ReleaseInstanceLock();
    g_lockDirectory = std::move(directory);
}

void ReleaseInstanceLock() {
    g_foundElsewhere = false;
    if (g_lockFd >= 0) {
        close(g_lockFd);
        g_lockFd = -1;
    }
}

int TakeInstanceLock(std::string_view name, bool& heldElsewhere) {
    heldElsewhere = false;
    std::string dir = g_lockDirectory.empty() ? DefaultLockDirectory() : g_lockDirectory;
    std::string path = dir + "/" + std::string(name) + "-" + std::to_string(getuid()) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return -1;
    }
    return fd;
}

bool IsOtherInstanceRunning(std::string_view name) {
    if (g_lockFd >= 0) return false;  // this process already holds it
    // Without a lock file nothing can be told: the program runs.
    bool held = false;
    g_lockFd = TakeInstanceLock(name, held);
    g_foundElsewhere = held;
    return held;
}

bool OtherInstanceWasFound() { return g_foundElsewhere; }

}  // namespace plat
