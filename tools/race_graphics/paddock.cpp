// The paddock's backdrop: the far side of the parade ring (sky, trees, the crowd at the rail, the
// lawn, the rail, the ring's sand) on a strip that wraps seamlessly at its width, since the view
// scrolls it round; and the view's frame: a window onto the ring with a dark band below it for
// the runner's entry lines.
#include <cmath>
#include <cstdint>
#include <vector>

#include "pictures.h"

namespace race_graphics {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kW = kPaddockStripWidth, kH = kPaddockStripHeight;

uint32_t Hash(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
float Unit(uint32_t a, uint32_t b) { return float(Hash(a, b) & 0xFFFF) / 65535.0f; }
// A wave that comes round exactly once the strip's width is crossed `turns` times.
float Wave(int x, int turns, float phase = 0) { return std::sin(kTwoPi * float(turns) * float(x) / float(kW) + phase); }
int Wrap(int x) { return ((x % kW) + kW) % kW; }

art::Rgb Mix3(art::Rgb a, art::Rgb b, float t) { return art::Mix(a, b, std::fmin(1.0f, std::fmax(0.0f, t))); }

struct Strip {
    std::vector<art::Rgb> px = std::vector<art::Rgb>(size_t(kW) * kH);
    art::Rgb& At(int x, int y) { return px[size_t(y) * kW + Wrap(x)]; }
    void Disc(float cx, float cy, float r, art::Rgb c, float light = 0.25f)
    {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                if (y < 0 || y >= kH) continue;
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                if (dx * dx + dy * dy > r * r) continue;
                At(x, y) = art::Shade(c, 1.0f + light * (-dx - dy) / (r + 1));
            }
    }
    void Rect(int x0, int y0, int w, int h, art::Rgb c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (y >= 0 && y < kH) At(x, y) = c;
    }
};

constexpr int kTreeBottom = 70, kCrowdTop = 60, kHedgeTop = 86, kRailTop = 92, kSandTop = 104;

void PaintSky(Strip& s)
{
    const art::Rgb top{112, 164, 224}, low{206, 226, 240};
    for (int y = 0; y < kTreeBottom; ++y)
        for (int x = 0; x < kW; ++x) s.At(x, y) = Mix3(top, low, float(y) / 56.0f);
    // Soft clouds drifting along the strip.
    for (int k = 0; k < 14; ++k) {
        const float cx = float(k) * 72.0f + 30.0f * Unit(k, 1), cy = 8.0f + 14.0f * Unit(k, 2);
        for (int b = 0; b < 4; ++b) s.Disc(cx + float(b) * 7.0f, cy - float(b % 2) * 3.0f, 5.0f + 3.0f * Unit(k, 10 + b), {244, 246, 250}, 0.05f);
    }
}

void PaintTrees(Strip& s)
{
    // A far row of tree crowns, then a nearer row of larger ones.
    for (int row = 0; row < 2; ++row) {
        const int count = row ? 24 : 36;
        const float spacing = float(kW) / float(count);
        const art::Rgb green = row ? art::Rgb{46, 92, 48} : art::Rgb{82, 122, 92};
        for (int k = 0; k < count; ++k) {
            const float cx = (float(k) + 0.5f) * spacing + (Unit(k, 20 + row) - 0.5f) * spacing * 0.4f;
            const float size = (row ? 15.0f : 11.0f) + 6.0f * Unit(k, 30 + row);
            const float base = float(kTreeBottom) - (row ? 4.0f : 10.0f);
            const art::Rgb c = art::Shade(green, 0.85f + 0.3f * Unit(k, 40 + row));
            if (row) s.Rect(int(cx) - 1, int(base - size * 0.5f), 3, int(size * 0.8f), {72, 52, 36});
            for (int b = 0; b < 5; ++b)
                s.Disc(cx + (Unit(k, 50 + b) - 0.5f) * size, base - size * (0.6f + 0.5f * Unit(k, 60 + b)), size * (0.45f + 0.25f * Unit(k, 70 + b)),
                       c, 0.35f);
        }
    }
}

void PaintCrowd(Strip& s)
{
    // The lawn behind the rail, the people standing on it in two loose rows.
    for (int y = kCrowdTop + 10; y < kRailTop + 4; ++y)
        for (int x = 0; x < kW; ++x) s.At(x, y) = Mix3({70, 128, 58}, {92, 150, 70}, float(y - kCrowdTop) / 36.0f + 0.08f * Wave(x, 9));
    const art::Rgb coats[8] = {{40, 46, 70}, {150, 40, 40}, {220, 214, 196}, {60, 60, 64}, {196, 150, 60}, {70, 110, 150}, {110, 70, 100}, {236, 236, 240}};
    const art::Rgb skins[3] = {{236, 196, 160}, {210, 166, 128}, {180, 134, 100}};
    for (int row = 0; row < 2; ++row) {
        const int count = 144;
        for (int k = 0; k < count; ++k) {
            if (Unit(k, 100 + row) < (row ? 0.2f : 0.3f)) continue;  // gaps in the crowd
            const float cx = float(k) * 7.0f + (row ? 3.5f : 0.0f) + (Unit(k, 110 + row) - 0.5f) * 2.0f;
            const float foot = float(kHedgeTop + (row ? 4 : 0));
            const float height = 20.0f + 5.0f * Unit(k, 120 + row);
            const art::Rgb coat = art::Shade(coats[Hash(k, 130 + row) % 8], row ? 1.0f : 0.85f);
            const int x0 = int(cx - 2.5f), top = int(foot - height + 5);
            s.Rect(x0, top, 5, int(foot) - top, coat);
            s.Rect(x0 + 1, int(foot) - 6, 1, 6, {40, 40, 44});
            s.Rect(x0 + 3, int(foot) - 6, 1, 6, {40, 40, 44});
            s.Disc(cx, float(top) - 2.0f, 2.6f, skins[Hash(k, 140 + row) % 3], 0.2f);
            if (Unit(k, 150 + row) < 0.35f) s.Rect(x0, top - 5, 5, 2, Unit(k, 160) < 0.5f ? art::Rgb{230, 226, 210} : art::Rgb{50, 50, 60});
        }
    }
    // The low hedge in front of them.
    for (int y = kHedgeTop; y < kRailTop; ++y)
        for (int x = 0; x < kW; ++x) {
            const float leaf = Unit(uint32_t(x), uint32_t(y) * 7u + 3u);
            s.At(x, y) = art::Shade({52, 104, 46}, 0.8f + 0.35f * leaf - 0.04f * float(y - kHedgeTop));
        }
}

void PaintRailAndSand(Strip& s)
{
    // The ring's sand, raked in long lines, darker towards the viewer.
    for (int y = kSandTop - 6; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float depth = float(y - kSandTop) / float(kH - kSandTop);
            art::Rgb c = Mix3({214, 188, 140}, {176, 146, 100}, depth);
            const float rake = 0.5f + 0.5f * std::sin(float(y) * 1.9f + 0.6f * Wave(x, 5));
            c = art::Shade(c, 0.95f + 0.07f * rake + 0.06f * (Unit(uint32_t(x), uint32_t(y)) - 0.5f));
            s.At(x, y) = c;
        }
    // The grass verge between the hedge and the rail.
    s.Rect(0, kRailTop, kW, kSandTop - 6 - kRailTop, {84, 146, 64});
    // The white rail: posts every 48 pixels, two bars.
    for (int k = 0; k < kW / 48; ++k) {
        s.Rect(k * 48, kRailTop - 2, 3, 14, {238, 238, 232});
        s.Rect(k * 48 + 3, kRailTop - 2, 1, 14, {160, 160, 156});
    }
    s.Rect(0, kRailTop - 1, kW, 3, {246, 246, 240});
    s.Rect(0, kRailTop + 2, kW, 1, {170, 170, 164});
    s.Rect(0, kRailTop + 6, kW, 2, {240, 240, 234});
    s.Rect(0, kRailTop + 8, kW, 1, {168, 168, 160});
    // The rail's shadow on the sand.
    for (int x = 0; x < kW; ++x)
        for (int y = kSandTop - 6; y < kSandTop - 2; ++y) s.At(x, y) = art::Shade(s.At(x, y), 0.8f);
}

void AppendWords(Bytes& out, const std::vector<uint16_t>& words)
{
    for (uint16_t w : words) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
}

// The view's frame: wood round a window onto the ring, the dark band of the entry lines below.
std::vector<uint16_t> PaintViewFrame()
{
    const int w = kPaddockViewWidth, h = kPaddockViewHeight;
    std::vector<uint16_t> out(size_t(w) * h, 0);
    const art::Rgb wood{112, 74, 44}, light{170, 124, 80}, dark{62, 38, 22};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool window = x >= 8 && x < w - 8 && y >= 8 && y < kPaddockWindowBottom;
            if (window) continue;
            const bool band = x >= 8 && x < w - 8 && y >= kPaddockWindowBottom + 4 && y < kPaddockBandBottom;
            art::Rgb c;
            if (band) {
                c = Mix3({18, 24, 40}, {8, 10, 20}, float(y - kPaddockWindowBottom) / 92.0f);
            } else {
                // The wood's grain and its bevel: light on the outer top and left, dark inside.
                c = art::Shade(wood, 0.92f + 0.12f * std::sin(float(x) * 0.21f + float(y) * 0.05f) + 0.05f * Unit(uint32_t(x), uint32_t(y) * 3u));
                if (x < 2 || y < 2) c = light;
                if (x >= w - 2 || y >= h - 2) c = dark;
                const bool innerEdge = (x >= 6 && x < w - 6 && y >= 6 && y < kPaddockWindowBottom + 2) &&
                                       (x < 8 || x >= w - 8 || y < 8 || y >= kPaddockWindowBottom);
                if (innerEdge) c = dark;
                // A thin gold line across the top of the band.
                if (y >= kPaddockWindowBottom + 2 && y < kPaddockWindowBottom + 4 && x >= 8 && x < w - 8) c = {214, 176, 84};
            }
            out[size_t(y) * w + x] = Word(c);
        }
    return out;
}

}  // namespace

Bytes PaintPaddockBackdrop()
{
    Strip s;
    PaintSky(s);
    PaintTrees(s);
    PaintCrowd(s);
    PaintRailAndSand(s);
    std::vector<uint16_t> strip(s.px.size());
    for (size_t i = 0; i < s.px.size(); ++i) strip[i] = Word(s.px[i]);
    Bytes out;
    AppendWords(out, strip);
    AppendWords(out, PaintViewFrame());
    return out;
}

}  // namespace race_graphics
