// The whole program from its entry on the headless backend: it starts, takes a few clicks
// and keys, and ends on the close request.
#include <gtest/gtest.h>

#include <vector>

#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::vector<uint64_t> frames;  // the picture after each present
    bool shown = false;
};

ProgramRun RunProgram(const hl::Script& script) {
    ProgramRun run;
    int presents = 0;
    run.exitCode = RunProgramFromEntry(script, [&] {
        run.shown = run.shown || hl::Window().shown;
        if (hl::PresentCount() != presents) {
            presents = hl::PresentCount();
            run.frames.push_back(hl::FrameHash());
        }
    });
    ResetFramework();
    return run;
}

hl::Script Session() {
    using namespace plat;
    return hl::Script()
        .Wait(200)
        .Click(400, 300)
        .Wait(100)
        .Key(vk::Return)
        .Wait(100)
        .Chord(vk::Menu, vk::Return)
        .Wait(100)
        .Click(10, 10, 2)
        .Wait(50)
        .Wheel(-120)
        .Wait(300)
        .CloseRequest();
}

}  // namespace

TEST(Entry, ScriptedRunEndsOnCloseWithTheSameFramesEveryTime) {
    ProgramRun first = RunProgram(Session());
    ProgramRun second = RunProgram(Session());
    EXPECT_EQ(first.exitCode, 1);  // the close request ends through the shutdown
    EXPECT_TRUE(first.shown);
    EXPECT_FALSE(first.frames.empty());
    EXPECT_EQ(first.frames, second.frames);
}
