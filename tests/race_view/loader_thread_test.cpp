// The race-graphics loader thread on the fixture FRLDATAC.FRL of the race graphics writer and
// the course file FRLDATAE.FRL it writes from the races' sources, as the build does: the
// three steps and their bits, the join, the title card's wait (also when no thread can be had and
// while the right button is held), a stop in each step, the stop at shutdown, a second thread
// changing other bits of the flag word while the loader sets its own, a missing archive and a
// damaged entry. These tests also run in a ThreadSanitizer build of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "framework/application.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_graphics_writer.h"
#include "race_view/course_data.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_scene.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kLoadedBits = kSceneryLoaded | kRunnerSpritesLoaded | kTurnViewLoaded;
constexpr uint32_t kRunners = 7;
constexpr uint32_t kTopBytes = Picture16Bytes(kBandWidth, kStartTileHeight);

// The stop-test points the builders reached, in order, and the first one at which a stop is
// asked for (none: kNoStop).
constexpr uint32_t kNoStop = 0xFFFFFFFFu;
std::vector<uint32_t> g_points;
uint32_t g_stopAt = kNoStop;
bool g_stopSeen = false;
// The point at which the loader waits until the user-interface thread asks it to stop.
uint32_t g_holdAt = kNoStop;
std::atomic<bool> g_holding{false};

void Probe(uint32_t point)
{
    g_points.push_back(point);
    if (point == g_stopAt) RequestLoaderStop();
    if (point == g_holdAt) {
        g_holding.store(true);
        while (!g_LoaderThread.Stop.load()) std::this_thread::yield();
    }
    if (g_LoaderThread.Stop.load()) g_stopSeen = true;
}

// The course file, written once per process.
const archive::Bytes& CourseFile()
{
    static const archive::Bytes bytes = race_graphics::BuildCourseFile(race_graphics::ReadTracks(FURLONGA_RACE_DATA));
    return bytes;
}

// A death test's child is this program run afresh for the one test: it copies the fixture files
// its parent wrote, in the folder this names, instead of packing them again (under
// ThreadSanitizer the packing was most of the child's time). The ThreadSanitizer run names the
// folder where the build wrote them, so that none of its processes packs them.
constexpr const char* kParentsFixtureFolder = "FURLONGA_LOADER_FIXTURE_FOLDER";

void PutFixtureFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    if (const char* parents = std::getenv(kParentsFixtureFolder)) {
        for (const char* name : {"FRLDATAC.FRL", "FRLDATAE.FRL"}) fs::copy_file(fs::path(parents) / name, fs::path(folder) / name);
        return;
    }
    archive::WriteWholeFile(folder + "/FRLDATAC.FRL", race_graphics::FixtureArchive());
    archive::WriteWholeFile(folder + "/FRLDATAE.FRL", CourseFile());
}

// A zeroed buffer of its own for each test, from calloc: the image cache's and the work pool's
// stand-ins are tens of megabytes, and a vector's zeroing memset of them is checked byte range by
// byte range under ThreadSanitizer (it was most of a short test's time there).
class ZeroedBytes {
public:
    void Reset(size_t size)
    {
        bytes_.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
        if (!bytes_) throw std::bad_alloc();
        size_ = size;
    }
    uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    uint8_t operator[](size_t i) const { return bytes_.get()[i]; }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> bytes_;
    size_t size_ = 0;
};

bool AnyNonZero(const ZeroedBytes& bytes, uint32_t offset, uint32_t count)
{
    for (uint32_t i = offset; i < offset + count; ++i)
        if (bytes[i]) return true;
    return false;
}

}  // namespace

class LoaderThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshTestFolder("race_loader");
        PutFixtureFiles(folder_);
        hl::Config config;
        config.programDirectory = folder_;
        StartHeadlessFramework(config);
        RaceDescriptor::conditions = RaceConditions{};
        RunnerField::data = RunnerFieldData{};
        RunnerField::data.RunnerCount = kRunners;
        for (uint32_t i = 0; i < kRunners; ++i) {
            RunnerField::data.Brackets[i] = uint8_t(i);
            RunnerField::data.GateClasses[i] = uint8_t(i % 5);
            RunnerField::data.Cards[i].CoatGroup = uint8_t(i % 5);
        }
        scenery_.Reset(SceneryLayout::kEnd);
        sprites_.Reset(kSpriteBufferBytes);
        LendBuffers();
        g_RaceScene.SceneFlags.Reset();
        ResetLoaderThreadState();
        g_points.clear();
        g_stopAt = g_holdAt = kNoStop;
        g_stopSeen = false;
        g_holding.store(false);
        SetLoaderStopProbe(Probe);
    }
    void TearDown() override
    {
        StopLoaderThread();
        SetLoaderStopProbe(nullptr);
        SetLoaderThreadCreationFails(false);
        hl::SetPumpHook(nullptr);
        g_RaceGraphics = RaceGraphicsBuffers{};
        ResetFramework();
    }

    // The test's buffers stand in for the image cache's and the work pool's.
    void LendBuffers()
    {
        g_RaceGraphics.Scenery = scenery_.data();
        g_RaceGraphics.ScenerySize = uint32_t(scenery_.size());
        g_RaceGraphics.Sprites = sprites_.data();
    }
    void RestartFramework()
    {
        ResetFramework();
        hl::Config config;
        config.programDirectory = folder_;
        StartHeadlessFramework(config);
        LendBuffers();
    }

    // With and without a thread: the title card's wait ends the program with the file error's
    // message, after the loader has ended, without the scenery.
    void ExpectTheProgramEndsAfterTheJoin()
    {
        for (bool thread : {true, false}) {
            SCOPED_TRACE(thread ? "thread" : "no thread");
            g_RaceScene.SceneFlags.Reset();
            SetLoaderThreadCreationFails(!thread);
            const size_t boxes = hl::Boxes().size();
            EXPECT_EQ(ExitCodeOf([] { StartLoaderAndWaitForScenery(); }), 0);
            EXPECT_FALSE(g_LoaderThread.Handle.joinable());
            EXPECT_FALSE(g_RaceScene.SceneFlags.Has(kSceneryLoaded));
            ASSERT_EQ(hl::Boxes().size(), boxes + 1);
            EXPECT_EQ(hl::Boxes().back().text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
            // The program ended; the next round starts it again.
            RestartFramework();
        }
    }

    // The points the builders reached from the first of `from` on: one builder after a stop
    // reaches only its first.
    static uint32_t CountPoints(uint32_t from, uint32_t to)
    {
        uint32_t n = 0;
        for (uint32_t p : g_points) n += p >= from && p < to;
        return n;
    }

    std::string folder_;
    ZeroedBytes scenery_, sprites_;
};

TEST_F(LoaderThreadTest, TheThreadRunsTheThreeStepsAndIsJoined)
{
    ASSERT_TRUE(StartLoaderThread(RaceLoaderThreadMain));
    JoinLoaderThread();
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
    EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
    EXPECT_EQ(g_LoaderThread.Ended.load(), 1u);
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits));
    // What each step built from the archive: the tops of the views, every runner's frames, the
    // panorama.
    EXPECT_TRUE(AnyNonZero(scenery_, SceneryLayout::kStartTop, kTopBytes));
    EXPECT_TRUE(AnyNonZero(scenery_, SceneryLayout::kStraightTop, kTopBytes));
    for (uint32_t offset : {SpriteLayout::kWalkBodies, SpriteLayout::kGallopBodies, SpriteLayout::kSmallBodies})
        for (uint32_t i = 0; i < kRunners; ++i) EXPECT_TRUE(AnyNonZero(sprites_, SpriteLayout::Runner(i) + offset, kBodyFrame8)) << i;
    EXPECT_FALSE(AnyNonZero(sprites_, SpriteLayout::Runner(kRunners), SpriteLayout::kRunnerBytes));
    EXPECT_TRUE(AnyNonZero(sprites_, SpriteLayout::kPanorama + Picture16Bytes(kPanoramaWidth, 300), kBodyFrame8));
    // Every runner's points of both sprite builders, and of the turn view the first runner of
    // each of the five coat groups.
    EXPECT_EQ(CountPoints(kStopWalkingRunner, kStopWalkingStage), kRunners);
    EXPECT_EQ(CountPoints(kStopGallopRunner, kStopGallopStage), kRunners);
    EXPECT_EQ(CountPoints(kStopTurnViewRunner, kStopTurnViewStage), 5u);
    EXPECT_FALSE(g_stopSeen);
}

TEST_F(LoaderThreadTest, ThePrepareSetAndTheParadeSpritesAreHonoured)
{
    // A parade kept the walking sprites: the runner-sprites step builds only the galloping ones.
    g_RaceScene.SceneFlags.Set(kParadeSpritesReady);
    RaceLoaderThreadMain();
    EXPECT_EQ(CountPoints(kStopWalkingRunner, kStopWalkingStage + 2), 0u);
    EXPECT_EQ(CountPoints(kStopGallopRunner, kStopGallopStage), kRunners);
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits | kParadeSpritesReady));
}

TEST_F(LoaderThreadTest, WithoutAThreadTheLoadRunsFirstAndTheCardStillStands3000ms)
{
    SetLoaderThreadCreationFails(true);
    // The load's reads pump too; the wait's first pump comes after the course data.
    uint16_t atWait = 0;
    bool waiting = false;
    g_CourseTables.pathCount = 0;
    hl::SetPumpHook([&] {
        if (!waiting && g_CourseTables.pathCount > 0) {
            atWait = g_RaceScene.SceneFlags.Value();
            waiting = true;
        }
    });
    const uint32_t t0 = plat::GetTickCount();
    StartLoaderAndWaitForScenery();
    const uint32_t waited = plat::GetTickCount() - t0;
    EXPECT_TRUE(waiting);
    EXPECT_EQ(atWait & kLoadedBits, kLoadedBits);  // all loaded before the wait
    EXPECT_GE(waited, 3000u);
    EXPECT_LE(waited, 3002u);
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
}

TEST_F(LoaderThreadTest, TheRightButtonHeldEndsTheCardOnceTheSceneryIsLoaded)
{
    for (bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "thread" : "no thread");
        g_RaceScene.SceneFlags.Reset();
        SetLoaderThreadCreationFails(!thread);
        hl::Inject(hl::Script().Press(400, 300, 2));
        const uint32_t t0 = plat::GetTickCount();
        StartLoaderAndWaitForScenery();
        EXPECT_LT(plat::GetTickCount() - t0, 1000u);  // the load's reads pump, and take a little time
        EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kSceneryLoaded));
        JoinLoaderThread();
        EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits));
        hl::Inject(hl::Script().Release(400, 300, 2));
        g_App.PumpMessage();
    }
}

TEST_F(LoaderThreadTest, AStopInAnyStepEndsEveryLaterBuilderAtItsFirstTest)
{
    struct Case {
        const char* where;
        uint32_t stopAt;
        bool skyPainted;  // the scenery step painted before the stop
    } cases[] = {
        {"before the scenery is read", kStopSceneryStart, false},
        {"after the scenery's last read", kStopSceneryEnd, true},
        {"before the third runner is walked", kStopWalkingRunner + 2, true},
        {"between the galloping stages", kStopGallopStage + 1, true},
        {"before the turn view's first runner", kStopTurnViewRunner, true},
        {"after the turn view's last stage", kStopTurnViewStage + 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        scenery_.Reset(SceneryLayout::kEnd);
        LendBuffers();
        g_RaceScene.SceneFlags.Reset();
        g_points.clear();
        g_stopSeen = false;
        g_stopAt = c.stopAt;
        ASSERT_TRUE(StartLoaderThread(RaceLoaderThreadMain));
        JoinLoaderThread();
        EXPECT_TRUE(g_stopSeen);
        EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
        // Every step still closes its archive and sets its bit.
        EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits));
        EXPECT_EQ(AnyNonZero(scenery_, SceneryLayout::kStartTop, kTopBytes), c.skyPainted);
        // After the stop each builder reaches one test and returns.
        const auto stop = std::find(g_points.begin(), g_points.end(), c.stopAt);
        ASSERT_NE(stop, g_points.end());
        const std::vector<uint32_t> after(stop + 1, g_points.end());
        uint32_t lastBuilder = c.stopAt / 100;
        for (uint32_t p : after) {
            EXPECT_NE(p / 100, lastBuilder) << "a builder went on past a stop at point " << p;
            lastBuilder = p / 100;
        }
    }
}

TEST_F(LoaderThreadTest, AStopAskedBeforeTheLoadStartsIsKept)
{
    g_LoaderThread.Stop.store(1);
    RaceLoaderThreadMain();
    // Each builder returned at its first test.
    EXPECT_EQ(g_points, (std::vector<uint32_t>{kStopSceneryStart, kStopWalkingStage, kStopGallopStage, kStopTurnViewRunner}));
    EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits));
    EXPECT_FALSE(AnyNonZero(scenery_, 0, uint32_t(scenery_.size())));
}

TEST_F(LoaderThreadTest, ShutdownStopsTheRunningLoaderAndJoinsIt)
{
    g_holdAt = kStopGallopRunner + 3;
    ASSERT_TRUE(StartLoaderThread(RaceLoaderThreadMain));
    while (!g_holding.load()) std::this_thread::yield();
    EXPECT_EQ(g_LoaderThread.Done.load(), 0u);
    EXPECT_EQ(g_LoaderThread.Ended.load(), 0u);
    StopLoaderThread();
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
    EXPECT_EQ(g_LoaderThread.Ended.load(), 1u);
    EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
    EXPECT_TRUE(g_stopSeen);
    // The turn view's builder returned at its first test.
    EXPECT_EQ(g_points.back(), uint32_t(kStopTurnViewRunner));
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kLoadedBits));
}

TEST_F(LoaderThreadTest, ShutdownWithoutAThreadReturnsAtOnce)
{
    const uint32_t t0 = plat::GetTickCount();
    StopLoaderThread();
    EXPECT_EQ(plat::GetTickCount(), t0);
    EXPECT_EQ(g_LoaderThread.Stop.load(), 0u);
    EXPECT_EQ(IsLoaderThreadEnded(), 1);
}

TEST_F(LoaderThreadTest, AnotherThreadsBitsAndTheLoadersBitsAreNotLost)
{
    // Another thread sets and clears bits of its own all the while; each change is one atomic
    // operation, so the loader's bits all arrive and the other's end as it left them.
    for (int round = 0; round < 20; ++round) {
        g_RaceScene.SceneFlags.Reset();
        std::atomic<bool> done{false};
        std::thread other([&] {
            uint32_t k = 0;
            while (!done.load()) {
                g_RaceScene.SceneFlags.Assign(kFollowChosen, k % 2 == 0);
                g_RaceScene.SceneFlags.Assign(kViewMoving | kCheerPlaying, k % 3 == 0);
                ++k;
            }
            g_RaceScene.SceneFlags.Set(kFollowChosen);
            g_RaceScene.SceneFlags.Clear(kViewMoving | kCheerPlaying);
        });
        ASSERT_TRUE(StartLoaderThread(RaceLoaderThreadMain));
        JoinLoaderThread();
        done.store(true);
        other.join();
        // The scenery's own bit (the lower band of the start area) is set too.
        EXPECT_EQ(g_RaceScene.SceneFlags.Value(), kLoadedBits | kFollowChosen | kHasLowerBand) << round;
    }
}

TEST_F(LoaderThreadTest, AMissingArchiveEndsTheProgramAfterTheJoin)
{
    std::filesystem::remove(folder_ + "/FRLDATAC.FRL");
    ExpectTheProgramEndsAfterTheJoin();
}

// The course file is read on the user-interface thread while the loader works: when it cannot be
// opened, the fatal end asks the loader to stop and joins it before its box and the release of
// the buffers the loader fills.
TEST_F(LoaderThreadTest, AMissingCourseFileStopsAndJoinsTheWorkingLoaderBeforeTheEnd)
{
    std::filesystem::remove(folder_ + "/FRLDATAE.FRL");
    g_holdAt = kStopGallopRunner + 1;  // the loader is still at work when the course file is missed
    const size_t boxes = hl::Boxes().size();
    EXPECT_EQ(ExitCodeOf([] { StartLoaderAndWaitForScenery(); }), 0);
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
    EXPECT_EQ(g_LoaderThread.Ended.load(), 1u);
    EXPECT_TRUE(g_stopSeen);
    ASSERT_EQ(hl::Boxes().size(), boxes + 1);
    EXPECT_EQ(hl::Boxes().back().text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
}

// The same end in a process of its own that then ends as the program's process does (the status
// of the exit code, static objects destroyed): status 1. A loader thread left running would abort
// the process instead.
TEST_F(LoaderThreadTest, AMissingCourseFileEndsTheProcessWithStatusOne)
{
    std::filesystem::remove(folder_ + "/FRLDATAE.FRL");
    g_holdAt = kStopGallopRunner + 1;
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh, without other threads
    // The child runs the test again up to here, and finds its parent's fixture named already.
    const bool parent = std::getenv(kParentsFixtureFolder) == nullptr;
    const std::string fixture = parent ? FreshTestFolder("race_loader_fixture") : "";
    if (parent) {
        PutFixtureFiles(fixture);
        setenv(kParentsFixtureFolder, fixture.c_str(), 1);
    }
    EXPECT_EXIT(std::exit(ProcessStatusForExit(ExitCodeOf([] { StartLoaderAndWaitForScenery(); }))),
                testing::ExitedWithCode(kStatusStartFailed), "");
    if (parent) {
        unsetenv(kParentsFixtureFolder);
        std::filesystem::remove_all(fixture);
    }
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(LoaderThreadTest, ADamagedEntryEndsTheProgramAfterTheJoin)
{
    // The sprite sheet one byte short: the scenery's last read refuses it.
    std::vector<archive::Bytes> entries = race_graphics::FixtureEntries();
    entries[568].pop_back();
    archive::WriteWholeFile(folder_ + "/FRLDATAC.FRL", race_graphics::PackFixtureEntries(entries));
    ExpectTheProgramEndsAfterTheJoin();
}
