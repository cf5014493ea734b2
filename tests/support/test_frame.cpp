#include "support/test_frame.h"

#include "framework/geometry.h"
#include "framework/pixel_kernels.h"

namespace {
constexpr int W = TestFrame::kWidth;
constexpr int H = TestFrame::kHeight;

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }
}  // namespace

TestFrame::TestFrame() : pixels(static_cast<size_t>(W) * H, 0) {
    uint16_t* top = pixels.data() + static_cast<size_t>(H - 1) * W;  // pixel (0, 0)
    const int stride = -W;
    auto at = [&](int x, int y) { return top + y * stride + x; };

    // Background: one colour per row band of 8 rows.
    for (int y = 0; y < H; y += 8) {
        FillPixels(Rect(0, y, W, 8), at(0, y), stride, Rgb(y * 31 / H, 8, 31 - y * 31 / H), 0);
    }

    // A source strip of 64 x 40 with a horizontal ramp, blended at each level.
    std::vector<uint16_t> strip(64 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) strip[y * 64 + x] = Rgb(31, x / 2, (y * 31) / 39);
    for (int level = 0; level <= 10; ++level)
        BlendPixels(64, 40, stride, 64, strip.data(), at(16 + level * 70, 16), level);

    // XOR, AND, OR and the transparent copy of the strip with holes.
    XorPixels(64, 40, stride, 64, strip.data(), at(16, 80));
    AndPixels(64, 40, stride, 64, strip.data(), at(96, 80));
    OrPixels(64, 40, stride, 64, strip.data(), at(176, 80));
    std::vector<uint16_t> holes = strip;
    for (size_t i = 0; i < holes.size(); i += 3) holes[i] = 0;
    CopyPixelsTransparent(64, 40, stride, 64, holes.data(), at(256, 80));
    BlendPixelsTransparent(64, 40, stride, 64, holes.data(), at(336, 80), 1);
    CopyPixels(64, 40, stride, 64, strip.data(), at(416, 80));

    // Darkening and blended colour fills.
    FillPixels(Rect(0, 0, 200, 60), at(16, 140), stride, 6, 7);
    BlendFillPixels(200, 60, stride, Rgb(31, 31, 0), at(232, 140), 5);

    // An 8 x 2 fill pattern.
    uint16_t pattern[16];
    for (int i = 0; i < 16; ++i) pattern[i] = (i & 1) ? Rgb(0, 31, 0) : 0;
    PatternFillPixels(Rect(0, 0, 160, 60), at(448, 140), stride, 4, pattern);

    // Patterned lines: dashed horizontal and vertical, and slanted ones in both directions.
    DrawHLinePixels(Rect(0, 0, 700, 1), at(16, 220), 0, Rgb(31, 31, 31), 0, 0xF0F0);
    DrawVLinePixels(Rect(0, 0, 1, 300), at(760, 220), stride, 0, Rgb(31, 0, 0), 0, 0xCCCC);
    const Rect clip(0, 0, W, H);
    for (int k = 0; k < 8; ++k) {
        const Rect bounds(16 + k * 40, 240, 200, 300);
        DrawLinePixels(16 + k * 40, 240, 216 + k * 40, 540, bounds, top, stride, k & 3, Rgb(k * 4, 31, 31 - k * 4), 0,
                       k & 1 ? 0xFFFF : 0xFF00, clip);
    }
    const Rect frame(500, 260, 240, 280);
    FramePixels(frame, frame, at(500, 260), stride, 0, Rgb(31, 31, 31), 0xFFFF);
}

plat::PixelView TestFrame::View() const {
    plat::PixelView v;
    v.top = pixels.data() + static_cast<size_t>(H - 1) * W;
    v.stride = -W;
    v.width = W;
    v.height = H;
    return v;
}
