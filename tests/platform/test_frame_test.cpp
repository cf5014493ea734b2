// The kernel test frame through the headless backend gives the same picture every run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/headless/headless.h"
#include "support/test_frame.h"

namespace {
int64_t Proc(plat::WindowHandle, uint32_t, uint64_t, int64_t) { return 0; }

std::vector<char> PresentAndWrite(const std::string& path, uint64_t& hash) {
    plat::headless::Install();
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", Proc);
    plat::SetClientSize(w, 800, 600);
    TestFrame frame;
    plat::Present(w, frame.View(), 0, 0, 800, 600);
    hash = plat::headless::FrameHash();
    EXPECT_TRUE(plat::headless::WriteFrontBufferPng(path));
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

TEST(TestFrame, HeadlessFrameIsTheSameEveryRun) {
    std::string dir = FURLONGA_TEST_OUTPUT_DIR;
    uint64_t h1 = 0, h2 = 0;
    auto first = PresentAndWrite(dir + "/kernel_frame_1.png", h1);
    auto second = PresentAndWrite(dir + "/kernel_frame_2.png", h2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), 1000u);
    // The picture as it was first looked at and found right.
    EXPECT_EQ(h1, 6329209802698230214ull);
}
