// Inside the platform layer: where the single-instance lock file lives.
#pragma once

#include <string>
#include <string_view>

namespace plat {
// Tests point the lock at their own folder; the program uses /tmp.
void SetInstanceLockDirectory(std::string directory);
void ReleaseInstanceLock();
std::string InstanceLockPath(std::string_view name);
}  // namespace plat
