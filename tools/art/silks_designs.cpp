#include "silks_designs.h"

#include <algorithm>
#include <cmath>

#include "management/owner_colours.h"

namespace art {

namespace {

// The card pattern of each design, as the runner cards map the owners' values.
constexpr int kBodyCard[kBodyDesigns + 1] = {0, 2, 8, 8, 3, 3, 3, 5, 9, 10, 2, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1};
constexpr int kSleeveCard[kSleeveDesigns + 1] = {0, 2, 8, 8, 3, 9, 10, 5, 2, 8, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1};

// The editor's pictures of the patterns 1..20 and 1..19: the game's layers.
constexpr const int32_t (&kBodyImage)[kBodyDesigns] = kBodyPatternLayers;
constexpr const int32_t (&kSleeveImage)[kSleeveDesigns] = kSleevePatternLayers;

float Frac(float x) { return x - std::floor(x); }
bool Band(float x, float a, float b) { return x >= a && x < b; }
// A triangle wave 0..1..0 over one period.
float Tri(float x) { return 1 - std::fabs(2 * Frac(x) - 1); }
bool Odd(float x) { return int(std::floor(x)) % 2 != 0; }

// Points of a grid (every `step`, odd rows shifted by half) within r of (u, v).
bool NearGrid(float u, float v, float step, float r, float* du = nullptr, float* dv = nullptr)
{
    const float row = std::floor(v / step + 0.5f);
    const float shift = int(row) % 2 ? step / 2 : 0;
    const float cx = std::floor((u - shift) / step + 0.5f) * step + shift, cy = row * step;
    const float x = u - cx, y = v - cy;
    if (du) *du = x;
    if (dv) *dv = y;
    return x * x + y * y < r * r;
}

// A five-pointed star of outer radius r around the origin.
bool InStar(float x, float y, float r)
{
    const float a = std::atan2(y, x) + 1.5708f, d = std::sqrt(x * x + y * y);
    const float k = std::fabs(std::fmod(a * 5 / 6.2832f + 100.0f, 1.0f) - 0.5f) * 2;  // 0 at a point, 1 between
    return d < r * (1 - 0.55f * k);
}

}  // namespace

int BodyDesignCard(int design) { return design >= 0 && design <= kBodyDesigns ? kBodyCard[design] : 0; }
int SleeveDesignCard(int design) { return design >= 0 && design <= kSleeveDesigns ? kSleeveCard[design] : 0; }

int CardBodyDesign(int card)
{
    for (int d = 1; d <= kBodyDesigns; ++d)
        if (kBodyCard[d] == card) return d;
    return 0;
}

int CardSleeveDesign(int card)
{
    for (int d = 1; d <= kSleeveDesigns; ++d)
        if (kSleeveCard[d] == card) return d;
    return 0;
}

bool BodyDesignCovers(int design, float u, float v)
{
    switch (design) {
        case 1: return Band(v, 0.42f, 0.62f);                                                  // one hoop
        case 2: return Band(v, 0.26f, 0.40f) || Band(v, 0.58f, 0.72f);                          // two hoops
        case 3: return Band(v, 0.18f, 0.29f) || Band(v, 0.44f, 0.55f) || Band(v, 0.70f, 0.81f); // three hoops
        case 4: return Odd(u * 6);                                                              // stripes
        case 5: return Odd(u * 4);                                                              // broad stripes
        case 6: return Odd(u * 10);                                                             // pinstripes
        case 7: return v < 0.30f;                                                               // the yoke
        case 8: return std::fabs(u - v) < 0.14f;                                                // a sash
        case 9: return std::fabs(u - v) < 0.11f || std::fabs(u + v - 1) < 0.11f;               // crossed sashes
        case 10: return Band(v, 0.33f, 0.72f);                                                  // a broad hoop
        case 11: return std::fabs(v - (0.30f + 0.5f * std::fabs(u - 0.5f))) < 0.09f;            // chevron
        case 12: return std::fabs(v - (0.44f + 0.12f * Tri(u * 3))) < 0.09f;                    // zigzag
        case 13: return Odd(u * 5) != Odd(v * 5);                                               // checks
        case 14: return Frac(u * 4) < 0.2f || Frac(v * 4) < 0.2f;                              // a grid
        case 15: return std::fabs(Frac(u * 3) - 0.5f) + std::fabs(Frac(v * 3) - 0.5f) < 0.26f;  // diamonds
        case 16: return NearGrid(u, v, 0.25f, 0.075f);                                          // spots
        case 17: {                                                                              // a ring
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            return r > 0.15f && r < 0.27f;
        }
        case 18: {  // stars
            float x, y;
            NearGrid(u, v, 0.34f, 1, &x, &y);
            return InStar(x, y, 0.12f);
        }
        case 19: {  // coins with a square hole
            float x, y;
            return NearGrid(u, v, 0.34f, 0.12f, &x, &y) && !(std::fabs(x) < 0.035f && std::fabs(y) < 0.035f);
        }
        case 20: return std::fabs(u - 0.5f) + std::fabs(v - 0.5f) < 0.3f;  // a big diamond
        default: return false;
    }
}

bool SleeveDesignCovers(int design, float s, float t)
{
    switch (design) {
        case 1: case 8: return Band(s, 0.44f, 0.62f);                                            // one hoop
        case 2: case 9: return Band(s, 0.28f, 0.42f) || Band(s, 0.58f, 0.72f);                   // two hoops
        case 3: return Band(s, 0.20f, 0.31f) || Band(s, 0.45f, 0.56f) || Band(s, 0.70f, 0.81f);  // three hoops
        case 4: return Odd(t * 4);                                                               // stripes
        case 5: return Frac(s * 3 + std::fabs(t - 0.5f) * 0.8f) < 0.38f;                         // chevrons
        case 6: return Frac(s * 3 + Tri(t * 2) * 0.3f) < 0.38f;                                  // zigzag
        case 7: return s > 0.76f;                                                                // cuffs
        case 10: return std::fabs(Frac(s * 4) - 0.5f) + std::fabs(t - 0.5f) < 0.32f;             // diamonds
        case 11: return Odd(s * 5) != Odd(t * 3);                                                // checks
        case 12: return NearGrid(s, t, 0.25f, 0.09f);                                            // spots
        case 13: {  // stars
            float x, y;
            NearGrid(s, t, 0.34f, 1, &x, &y);
            return InStar(x, y, 0.14f);
        }
        case 14: {  // a ring
            const float r = std::hypot(s - 0.5f, (t - 0.5f) * 0.8f);
            return r > 0.12f && r < 0.24f;
        }
        case 15: return Odd(s * 4) != Odd(t * 2);                                                // blocks
        case 16: return Frac(s * 4) < 0.22f || Frac(t * 2) < 0.22f;                              // a grid
        case 17: {  // coins
            float x, y;
            return NearGrid(s, t, 0.34f, 0.13f, &x, &y) && !(std::fabs(x) < 0.04f && std::fabs(y) < 0.04f);
        }
        case 18: return std::fabs(s - 0.5f) < 0.08f || std::fabs(t - 0.5f) < 0.12f;              // a cross
        case 19: return std::fabs(Frac(s * 2 + t * 0.8f) - 0.5f) < 0.18f;                        // diagonal bands
        default: return false;
    }
}

bool DrawSilksLayer(int image, unsigned short* pixels)
{
    constexpr int W = 80;
    constexpr unsigned short kWhite = 0x7FFF, kKey = 0x7C1F, kOutline = 0x2108;
    int body = -1, sleeve = -1;
    for (int d = 0; d < kBodyDesigns; ++d)
        if (kBodyImage[d] == image) body = d + 1;
    for (int d = 0; d < kSleeveDesigns; ++d)
        if (kSleeveImage[d] == image) sleeve = d + 1;
    if (image == kSilksBodyLayer) body = 0;
    if (image == kSilksSleeveLayer) sleeve = 0;
    if (body < 0 && sleeve < 0) return false;
    // The jersey seen from the front: the body from the collar down, a sleeve at each shoulder
    // hanging outwards. (u, v) on the body, (s, t) along and across a sleeve.
    auto inBody = [](float x, float y, float& u, float& v) {
        const float top = 14, bottom = 76, left = 22 - (y - top) * 0.04f, right = 58 + (y - top) * 0.04f;
        if (y < top || y >= bottom || x < left || x >= right) return false;
        // The collar's notch.
        if (y < top + 6 && std::fabs(x - 40) < 6 - (y - top)) return false;
        u = (x - left) / (right - left);
        v = (y - top) / (bottom - top);
        return true;
    };
    auto inSleeve = [](float x, float y, float& s, float& t) {
        for (int side = -1; side <= 1; side += 2) {
            // From the shoulder (40 + 18 side, 17) to the cuff (40 + 34 side, 52), 12 wide.
            const float ax = 40 + 18.0f * side, ay = 17, bx = 40 + 34.0f * side, by = 52;
            const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
            const float k = ((x - ax) * dx + (y - ay) * dy) / len2;
            const float px = ax + dx * k, py = ay + dy * k;
            const float across = ((x - px) * -dy + (y - py) * dx) / std::sqrt(len2) * side;
            if (k < 0 || k > 1 || std::fabs(across) > 6.5f) continue;
            s = k;
            t = (across + 6.5f) / 13;
            return true;
        }
        return false;
    };
    for (int y = 0; y < W; ++y)
        for (int x = 0; x < W; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            float a = 0, b = 0;
            bool on = false;
            if (body >= 0) on = inBody(fx, fy, a, b) && (body == 0 || BodyDesignCovers(body, a, b));
            else on = inSleeve(fx, fy, a, b) && (sleeve == 0 || SleeveDesignCovers(sleeve, a, b));
            pixels[y * W + x] = on ? kWhite : kKey;
        }
    // The body and the sleeves carry an outline; the patterns lie inside it.
    if (body == 0 || sleeve == 0) {
        unsigned short copy[W * W];
        std::copy(pixels, pixels + W * W, copy);
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x) {
                if (copy[y * W + x] != kWhite) continue;
                const bool edge = x == 0 || y == 0 || x == W - 1 || y == W - 1 || copy[y * W + x - 1] == kKey ||
                                  copy[y * W + x + 1] == kKey || copy[(y - 1) * W + x] == kKey || copy[(y + 1) * W + x] == kKey;
                if (edge) pixels[y * W + x] = kOutline;
            }
    }
    return true;
}

}  // namespace art
