// Opens the real window through SDL, presents the kernel test frame and reads the picture
// back from the renderer.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "support/test_frame.h"

namespace {
int64_t Proc(plat::WindowHandle, uint32_t, uint64_t, int64_t) { return 0; }

// The renderer widens 5-bit channels to 8 bits in its own way; their top 5 bits must match.
uint16_t Narrow(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 19) & 31) << 10 | ((argb >> 11) & 31) << 5 | ((argb >> 3) & 31));
}
}  // namespace

TEST(OnScreen, WindowShowsThePresentedFrame) {
    std::string error;
    if (!plat::UseSdlBackend(&error)) GTEST_SKIP() << "no display can be had: " << error;

    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", Proc);
    ASSERT_NE(w, nullptr);
    plat::SetClientSize(w, 800, 600);
    plat::ShowWindow(w, plat::kShowNormal);
    int cw = 0, ch = 0;
    plat::GetClientSize(w, cw, ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 600);
    EXPECT_EQ(plat::sdl::WindowTitle(), "Furlonga");

    TestFrame frame;
    plat::Present(w, frame.View(), 0, 0, 800, 600);
    uint32_t start = plat::GetTickCount();
    plat::Message m;
    while (plat::GetTickCount() - start < 200) {
        if (plat::PeekMessage(m)) plat::DispatchMessage(m);
    }

    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (Narrow(shown[static_cast<size_t>(y) * 800 + x]) != (frame.At(x, y) & 0x7FFF) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << shown[y * 800 + x]
                              << " for " << frame.At(x, y);
    EXPECT_EQ(wrong, 0);

    plat::DestroyWindow(w);
    plat::sdl::Shutdown();
}
