// The whole program from its entry on the headless backend: it starts, takes a few clicks
// and keys, and ends on the close request; and the status its process ends with, for every
// way it can end.
#include <gtest/gtest.h>

#include <vector>

#include "database/abilities.h"
#include "framework/memory_block.h"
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

// How each way of ending becomes the process status: 0 for a close and for a second copy, 1 for
// a start that failed and for a fatal error, each failure with its box.
TEST(Entry, ProcessStatusForEveryEnd) {
    using namespace plat;
    // The index of the first table's allocation, for the fatal out-of-memory end.
    uint32_t allocations = 0, firstTable = 0;
    MemoryBlock::SetAllocationObserver([&](const MemoryBlock& b, uint32_t) {
        ++allocations;
        if (&b == &g_AbilityMem && !firstTable) firstTable = allocations;
    });
    // The close request after the data files' checks and the tables.
    ASSERT_EQ(RunProgramProcessFromEntry(hl::Script().Wait(2000).CloseRequest()), kStatusClosed);
    MemoryBlock::SetAllocationObserver(nullptr);
    ASSERT_GT(firstTable, 0u);

    const std::string tooSmall = Cp932ToUtf8("Furlongaを起動するには\n800×600以上の表示能力が必要です。");
    const std::string tooShallow = Cp932ToUtf8("High Color以上のディスプレイドライバを使用してください。");
    const std::string noMemory = Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。");
    struct Case {
        const char* what;
        hl::Script script;
        int displayWidth, displayHeight, displayBits;
        bool otherCopy;
        uint32_t failAllocation;
        int status;
        std::string box;  // empty: none
    } cases[] = {
        {"close request", hl::Script().Wait(300).CloseRequest(), 1024, 768, 32, false, 0, kStatusClosed, ""},
        {"Alt+F4", hl::Script().Wait(300).Chord(vk::Menu, vk::F4), 1024, 768, 32, false, 0, kStatusClosed, ""},
        {"termination signal", hl::Script().Wait(300).EndRequest(), 1024, 768, 32, false, 0, kStatusClosed, ""},
        {"display of 640x480", hl::Script(), 640, 480, 32, false, 0, kStatusStartFailed, tooSmall},
        {"display of 8 bits", hl::Script(), 1024, 768, 8, false, 0, kStatusStartFailed, tooShallow},
        {"second copy", hl::Script(), 1024, 768, 32, true, 0, kStatusClosed, ""},
        {"no memory for the tables", hl::Script().Wait(2000).CloseRequest(), 1024, 768, 32, false, firstTable,
         kStatusStartFailed, noMemory},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        hl::Config config;
        config.displayWidth = c.displayWidth;
        config.displayHeight = c.displayHeight;
        config.displayBits = c.displayBits;
        MemoryBlock::FailAllocation(c.failAllocation);
        const int status = RunProgramProcessFromEntry(c.script, config, [&] {
            if (c.otherCopy) hl::HoldInstanceLockElsewhere("Furlonga");
        });
        MemoryBlock::FailAllocation(0);
        EXPECT_EQ(status, c.status);
        if (c.box.empty()) {
            EXPECT_TRUE(hl::Boxes().empty());
        } else {
            ASSERT_EQ(hl::Boxes().size(), 1u);
            EXPECT_EQ(hl::Boxes()[0].text, c.box);
        }
        ResetFramework();
    }
    // The framework's own codes stay: 1 for the shutdown, 0 for a fatal end.
    EXPECT_EQ(ProcessStatusForExit(1), kStatusClosed);
    EXPECT_EQ(ProcessStatusForExit(0), kStatusStartFailed);
}
