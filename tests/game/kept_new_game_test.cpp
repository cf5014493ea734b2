// A new game restored from the kept world is the registered one: the same world, clock, random
// state, pointer, picture and input state at its start, and weeks later the same save hash after
// every phase. Whatever the registration leaves behind and the copy missed shows here (a cache
// that has to read what the registration had read takes time on the virtual clock, and the
// numbers drawn while the program waits move with it). The world the other processes read back
// from the kept file is the one kept in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/random.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/framework_fixture.h"
#include "support/kept_new_game.h"
#include "support/saved_world.h"
#include "support/simulate_years.h"

namespace hl = plat::headless;

namespace {

struct WeeksRun {
    std::vector<uint8_t> world;
    uint32_t time = 0, random = 0;
    int cursorX = 0, cursorY = 0;
    uint64_t frame = 0;
    hl::InputMethodRecord ime;
    std::vector<uint64_t> hashes;  // after every phase
    SimulationResult result;
};

WeeksRun RunWeeks()
{
    WeeksRun run;
    SimulationOptions options;
    options.weeks = 4;
    options.playerHorses = 6;
    options.atStart = [&] {
        run.world = SavedWorld();
        run.time = hl::Now();
        run.random = RandomGetSeed();
        plat::GetCursorClientPos(g_MainWindowHandle, run.cursorX, run.cursorY);
        run.frame = hl::FrameHash();
        run.ime = hl::ImeState();
    };
    options.afterPhase = [&](TurnPhase) { run.hashes.push_back(HashSavePayloads()); };
    run.result = Simulate(options);
    ResetFramework();
    return run;
}

}  // namespace

TEST(KeptNewGame, ARestoredNewGameRunsOnAsTheRegisteredOne)
{
    // The first start of a process ends later on the virtual clock than the later ones do: both
    // runs start after it.
    ASSERT_TRUE(StartSimulationWorld());
    ResetFramework();

    kept_new_game::SetEnabled(false);
    const WeeksRun registered = RunWeeks();
    kept_new_game::SetEnabled(true);
    ASSERT_TRUE(StartNewGameWorld());  // registered and kept
    ResetFramework();
    // The other processes of this program read the kept world back from the file the keeping
    // wrote (where the program keeps one): it holds the same world, which then runs on as below.
    if (kept_new_game::KeepsFile()) {
        EXPECT_TRUE(kept_new_game::FileHoldsKeptWorld());
    }
    const uint32_t restoresBefore = kept_new_game::Restores();
    const WeeksRun restored = RunWeeks();
    ASSERT_EQ(kept_new_game::Restores(), restoresBefore + 1) << "the second run did not restore";

    ASSERT_TRUE(registered.result.ran);
    ASSERT_TRUE(restored.result.ran);
    EXPECT_TRUE(registered.world == restored.world);
    EXPECT_EQ(restored.time, registered.time);
    EXPECT_EQ(restored.random, registered.random);
    EXPECT_EQ(restored.cursorX, registered.cursorX);
    EXPECT_EQ(restored.cursorY, registered.cursorY);
    EXPECT_EQ(restored.frame, registered.frame);
    EXPECT_EQ(restored.ime.conversion, registered.ime.conversion);
    EXPECT_EQ(restored.ime.compositionX, registered.ime.compositionX);
    EXPECT_EQ(restored.ime.compositionY, registered.ime.compositionY);
    EXPECT_EQ(restored.hashes, registered.hashes);
    EXPECT_EQ(restored.result.hash, registered.result.hash);
    EXPECT_EQ(restored.result.randomState, registered.result.randomState);
    EXPECT_EQ(restored.result.playerHorses, registered.result.playerHorses);
    EXPECT_EQ(restored.result.screens, registered.result.screens);
}
