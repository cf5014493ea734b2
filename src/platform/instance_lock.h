// Inside the platform layer: where the single-instance lock file lives.
#pragma once

#include <string>
#include <string_view>

namespace plat {
// Tests point the lock at their own folder; the program uses XDG_RUNTIME_DIR or /tmp.
void SetInstanceLockDirectory(std::string directory);
void ReleaseInstanceLock();
// Opens the lock file of that name and takes its lock without waiting: the descriptor that
// holds it, or -1, with `heldElsewhere` set when another open file holds the lock.
int TakeInstanceLock(std::string_view name, bool& heldElsewhere);
}  // namespace plat
