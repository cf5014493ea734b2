// File names as the game writes them (Shift-JIS, backslashes, upper case, relative to the
// program's folder) turned into paths of this machine. A name that does not exist as
// written is looked for without regard to case, one folder at a time. The player's files and
// the program's cache are not the program's: they resolve in the user's own folders.
#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string& UserFolderBase() {
    static std::string base;
    return base;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return "/tmp";
}

// $variable when it holds an absolute path, else the home folder's `fallback`.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return HomeDirectory() + "/" + fallback;
}

// The names that are the player's or the cache's, by their first component (without case):
// the folders of the save slots, the owner files, the face pictures, the versus files and the
// replays, the trial progress file and the copy kept of a damaged one, and the glyph cache with its temporaries
// ("FRLDATAH.FRL.tmp1").
struct UserName {
    const char* first;
    bool prefix;  // the name may go on after a '.'
    UserFolder folder;
};
constexpr UserName kUserNames[] = {
    {"SAVEDATA", false, UserFolder::Data},
    {"Owner", false, UserFolder::Data},
    {"Facecg", false, UserFolder::Data},
    {"VS", false, UserFolder::Data},
    {"VTR", false, UserFolder::Data},
    {"FRLTRDAT.FRL", false, UserFolder::Data},
    {"FRLTRDAT.BAK", false, UserFolder::Data},
    {"FRLDATAH.FRL", true, UserFolder::Cache},
};

// The folder a relative name resolves in: the program's, or a user folder (made when missing).
std::string RootFor(const std::string& name) {
    const std::string first = name.substr(0, name.find('/'));
    for (const UserName& u : kUserNames) {
        const size_t n = std::char_traits<char>::length(u.first);
        const bool match = strncasecmp(first.c_str(), u.first, n) == 0 &&
                           (first.size() == n || (u.prefix && first[n] == '.'));
        if (!match) continue;
        std::string root = UserFolderPath(u.folder);
        if (!Exists(root)) MakeFolders(root, nullptr);
        return root;
    }
    return ProgramDirectory();
}
}  // namespace

bool MakeFolders(const std::string& path, std::string* error) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        // Private to the user, as the environment's rules ask.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

bool FolderWritable(const std::string& path) { return access(path.c_str(), W_OK | X_OK) == 0; }

std::string PlayerFolder() { return UserFolderPath(UserFolder::Data); }

std::string UserFolderPath(UserFolder folder) {
    const std::string& base = UserFolderBase();
    if (!base.empty()) return base + (folder == UserFolder::Data ? "/data" : "/cache");
    return folder == UserFolder::Data ? XdgFolder("XDG_DATA_HOME", ".local/share") + "/furlonga"
                                      : XdgFolder("XDG_CACHE_HOME", ".cache") + "/furlonga";
}

void SetUserFolderBase(std::string base) { UserFolderBase() = std::move(base); }

std::string ResolvePath(std::string_view nameSjis) {
    std::string name = Cp932ToUtf8(nameSjis);
    for (char& c : name)
        if (c == '\\') c = '/';
    const bool absolute = !name.empty() && name[0] == '/';
    const std::string root = absolute ? std::string() : RootFor(name);
    std::string path = absolute ? name : root + "/" + name;
    if (Exists(path)) return path;

    // Walk the components below the root, matching each without case.
    std::string result = root;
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
