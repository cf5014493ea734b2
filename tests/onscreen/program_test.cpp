// The game's own binary run as a player runs it, each run on an X server of the test's own:
// without a display; losing its display (it ends at once, and a new start runs), or its window; a second copy;
// the window's close button and SIGTERM; a display too small. The program's lock lives in a
// runtime folder of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/framework_fixture.h"
#include "x_display.h"

namespace fs = std::filesystem;

namespace {

// Time to wait for the program to load and show its window (a sanitized build is slow).
constexpr int kStartMs = 60000;
// "At once": inside the 5 s a hang would take, with room for a sanitized binary on two cores
// busy with other tests (a second, then 2.5 s, proved too tight there: 3.2 s was seen).
constexpr int kAtOnceMs = 4500;
// How long to wait for an end that should come: generous, as the wait returns when it comes and
// a machine under heavy load may be slow to get there. Whether it came at once is checked apart.
constexpr int kEndMs = 60000;

int64_t NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Waits up to `ms` for the child; its wait status, or -1 when it is still running.
int WaitChild(pid_t pid, int ms) {
    const int64_t end = NowMs() + ms;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        if (NowMs() >= end) return -1;
        usleep(5000);
    }
}

// An Xvfb of the test's own, on the first free display it finds.
class XServer {
public:
    ~XServer() { Stop(); }

    bool Start(int width, int height) {
        const std::string xvfb = FindProgram("Xvfb");
        int ready[2];
        if (xvfb.empty() || pipe(ready) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ready[1], 3);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (WaitChild(pid_, 5000) < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The game's binary with links to its data in a folder of the test's own: what it writes
// stays there. A hard link, as the program finds its folder through its own path.
std::string GameFolder() {
    const std::string dir = PrivateGameFolder();
    fs::remove(fs::path(dir) / "furlonga");
    std::error_code e;
    fs::create_hard_link(fs::path(FURLONGA_GAME_DIR) / "furlonga", fs::path(dir) / "furlonga", e);
    if (e) fs::copy_file(fs::path(FURLONGA_GAME_DIR) / "furlonga", fs::path(dir) / "furlonga");
    return dir;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = GameFolder();
        runtime_ = FreshTestFolder("runtime");
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(runtime_, ignored);
    }

    // Starts the game on the display (none: empty); its standard error goes to a file. Its sound
    // goes nowhere unless it is to find the machine's own devices (none, on a test machine).
    pid_t Start(const std::string& display, const std::string& errors, bool machineAudio = false) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            if (display.empty())
                unsetenv("DISPLAY");
            else
                setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            // What the program writes goes to the test's folders, never the user's.
            setenv("XDG_DATA_HOME", (runtime_ + "/share").c_str(), 1);
            setenv("XDG_CACHE_HOME", (runtime_ + "/cache").c_str(), 1);
            if (!machineAudio) setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string binary = game_ + "/furlonga";
            execl(binary.c_str(), "furlonga", static_cast<char*>(nullptr));
            _exit(127);
        }
        running_.push_back(pid);
        return pid;
    }

    // Starts the game on the display and waits until it shows a window whose title begins
    // with `title`.
    bool StartShown(const std::string& display, const std::string& errors, pid_t& game,
                    const std::string& title = "Furlonga", bool machineAudio = false) {
        game = Start(display, errors, machineAudio);
        return xtest::WaitForShownWindow(display, title, game, kStartMs);
    }

    // The exit status the game ended with within `ms`; -1 while it runs (or when a signal
    // killed it).
    int ExitStatus(pid_t pid, int ms) {
        const int status = WaitChild(pid, ms);
        if (status < 0) return -1;
        std::erase(running_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string ErrorsIn(const std::string& name) const { return runtime_ + "/" + name; }

    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string game_, runtime_;
    std::vector<pid_t> running_;
};

#define REQUIRE_XVFB(server, width, height)                                                   \
    if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to run the game on"; \
    ASSERT_TRUE((server).Start(width, height)) << "Xvfb did not start"

}  // namespace

TEST_F(ProgramTest, WithoutAnyDisplayItSaysSoAndEndsAtOnce) {
    const int64_t start = NowMs();
    const pid_t game = Start("", ErrorsIn("none.txt"));
    EXPECT_EQ(ExitStatus(game, kEndMs), 1);
    EXPECT_LT(NowMs() - start, kAtOnceMs);
    EXPECT_NE(Read(ErrorsIn("none.txt")).find("Furlonga: no display can be opened"), std::string::npos)
        << Read(ErrorsIn("none.txt"));
}

TEST_F(ProgramTest, ALostDisplayEndsItAtOnceAndTheNextStartRuns) {
    XServer first;
    REQUIRE_XVFB(first, 1024, 768);
    pid_t game = 0;
    ASSERT_TRUE(StartShown(first.display(), ErrorsIn("first.txt"), game)) << Read(ErrorsIn("first.txt"));

    // A second copy says the game runs, and ends with 0.
    EXPECT_EQ(ExitStatus(Start(first.display(), ErrorsIn("second.txt")), kStartMs), 0);
    EXPECT_NE(Read(ErrorsIn("second.txt")).find("Furlonga is already running."), std::string::npos);

    // Counted from when the server is gone: its own ending is no part of the game's, and on a
    // loaded machine it may take seconds.
    first.Stop();
    const int64_t lost = NowMs();
    EXPECT_EQ(ExitStatus(game, kEndMs), 1) << "the game outlived its display";
    EXPECT_LT(NowMs() - lost, kAtOnceMs);
    EXPECT_NE(Read(ErrorsIn("first.txt")).find("the connection to the display was lost"), std::string::npos)
        << Read(ErrorsIn("first.txt"));

    // The lock went with it: a start on another display runs, and its close button ends it
    // with 0. A normal run says nothing on standard error, whatever sound the machine has (the
    // sanitized build's leak check included).
    XServer other;
    ASSERT_TRUE(other.Start(1024, 768));
    pid_t next = 0;
    ASSERT_TRUE(StartShown(other.display(), ErrorsIn("next.txt"), next, "Furlonga", true)) << Read(ErrorsIn("next.txt"));
    ASSERT_TRUE(xtest::SendCloseRequest(other.display(), "Furlonga"));
    EXPECT_EQ(ExitStatus(next, kEndMs), 0);
    EXPECT_EQ(Read(ErrorsIn("next.txt")), "");
}

TEST_F(ProgramTest, AWindowDestroyedFromOutsideEndsItAtOnceWithALine) {
    // Xlib's own handler called exit(), whose handlers then drew into the window that was gone:
    // a crash, or a sanitizer's report.
    XServer server;
    REQUIRE_XVFB(server, 1024, 768);
    pid_t game = 0;
    ASSERT_TRUE(StartShown(server.display(), ErrorsIn("destroyed.txt"), game)) << Read(ErrorsIn("destroyed.txt"));
    ASSERT_TRUE(xtest::DestroyShownWindow(server.display(), "Furlonga"));
    const int64_t destroyed = NowMs();
    EXPECT_EQ(ExitStatus(game, kEndMs), 1);
    EXPECT_LT(NowMs() - destroyed, kAtOnceMs);
    const std::string errors = Read(ErrorsIn("destroyed.txt"));
    EXPECT_EQ(errors.rfind("Furlonga: the display refused a request of the game", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(ProgramTest, SigtermEndsItWithStatus0) {
    XServer server;
    REQUIRE_XVFB(server, 1024, 768);
    pid_t game = 0;
    ASSERT_TRUE(StartShown(server.display(), ErrorsIn("term.txt"), game)) << Read(ErrorsIn("term.txt"));
    kill(game, SIGTERM);
    EXPECT_EQ(ExitStatus(game, kEndMs), 0);
    // The glyph cache it made lies in the user's cache folder; its own folder holds what the
    // build made and nothing more.
    EXPECT_EQ(fs::file_size(runtime_ + "/cache/furlonga/FRLDATAH.FRL"), 106384u);
    std::vector<std::string> own;
    for (const fs::directory_entry& e : fs::directory_iterator(game_))
        if (!fs::exists(fs::path(FURLONGA_GAME_DIR) / e.path().filename())) own.push_back(e.path().filename().string());
    EXPECT_TRUE(own.empty()) << own.front();
}

TEST_F(ProgramTest, ADisplayTooSmallIsRefusedWithItsReasonAndStatus1) {
    XServer server;
    REQUIRE_XVFB(server, 640, 480);
    // Its box is on the screen; the signal's close request answers it.
    pid_t game = 0;
    ASSERT_TRUE(StartShown(server.display(), ErrorsIn("small.txt"), game, "Furlonga 実行エラー"))
        << Read(ErrorsIn("small.txt"));
    kill(game, SIGTERM);
    EXPECT_EQ(ExitStatus(game, kEndMs), 1);
    EXPECT_NE(Read(ErrorsIn("small.txt")).find("Furlonga 実行エラー: Furlongaを起動するには 800×600以上の表示能力が必要です。"),
              std::string::npos)
        << Read(ErrorsIn("small.txt"));
}
