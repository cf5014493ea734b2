// File names as the game writes them (Shift-JIS, backslashes, upper case, relative to the
// program's folder) turned into paths of this machine. A name that does not exist as
// written is looked for without regard to case, one folder at a time.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "platform/platform.h"

namespace plat {

namespace {
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` but for case; empty when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}
}  // namespace

std::string ResolvePath(std::string_view nameSjis) {
    std::string name = Cp932ToUtf8(nameSjis);
    for (char& c : name)
        if (c == '\\') c = '/';
    const bool absolute = !name.empty() && name[0] == '/';
    std::string path = absolute ? name : ProgramDirectory() + "/" + name;
    if (Exists(path)) return path;

    // Walk the components below the program's folder, matching each without case.
    std::string result = absolute ? std::string() : ProgramDirectory();
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? name.size() + 1 : slash + 1;
        if (part.empty()) continue;
        std::string candidate = result + "/" + part;
        if (!Exists(candidate)) {
            std::string match = FindIgnoringCase(result, part);
            if (!match.empty()) candidate = result + "/" + match;
        }
        result = candidate;
    }
    return result;
}

}  // namespace plat
