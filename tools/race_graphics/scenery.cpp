// The course's scenery: the left panel's ground (standing and blurred running), the start area's
// and the straight's top tiles and lower left pictures, the rail bands, the course strip's
// pictures and frame, the start gate with its pole, the distance poles and the finish posts.
// Tiles repeat every 200 pixels, bands every 800 and strip pictures every 500, without seams.
#include <algorithm>
#include <cmath>
#include <functional>

#include "painter.h"
#include "pictures.h"

namespace race_graphics {

using art::Mix;
using art::Painter;
using art::Rgb;
using art::Shade;

namespace {

uint64_t Mix64(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// A value 0..1 of a pixel, repeating every `period` columns.
float Noise(uint64_t seed, int x, int y, int period)
{
    const int px = ((x % period) + period) % period;
    return float(Mix64(seed * 1000003ull + uint64_t(px) * 7919ull + uint64_t(y) * 104729ull) >> 40) / float(1 << 24);
}
// Smooth noise, cells of `cell` pixels, repeating every `period` columns (a multiple of cell).
float Smooth(uint64_t seed, float x, float y, int cell, int period)
{
    const int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
    const float fx = x / cell - cx, fy = y / cell - cy;
    const int cells = period / cell;
    auto at = [&](int i, int j) { return Noise(seed, ((i % cells) + cells) % cells, j, cells); };
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float a = at(cx, cy), b = at(cx + 1, cy), c = at(cx, cy + 1), d = at(cx + 1, cy + 1);
    return (a + (b - a) * s(fx)) * (1 - s(fy)) + (c + (d - c) * s(fx)) * s(fy);
}

struct Going {
    int g;        // 0 good, 1 damp, 2 heavy
    bool special; // the alternate scenery: dusk under floodlights
};

// ---- Colours ----

void Sky(Painter& p, int h, const Going& going, uint64_t seed)
{
    Rgb top{92, 150, 226}, bottom{196, 222, 246};
    if (going.g == 1) top = {124, 152, 190}, bottom = {206, 214, 224};
    if (going.g == 2) top = {104, 110, 122}, bottom = {168, 172, 180};
    if (going.special) top = {34, 36, 84}, bottom = {226, 128, 84};
    for (int y = 0; y < h; ++y) {
        const Rgb c = Mix(top, bottom, float(y) / float(std::max(1, h - 1)));
        for (int x = 0; x < p.W(); ++x) {
            // Clouds: soft light patches (grey under a heavy sky).
            const float cl = Smooth(seed, float(x), float(y) * 2.2f, 25, p.W()) - 0.55f;
            Rgb q = c;
            if (cl > 0 && !going.special) q = Mix(c, going.g == 2 ? Rgb{140, 142, 150} : Rgb{248, 250, 252}, std::min(1.0f, cl * 2.5f));
            p.Set(x, y, q);
        }
    }
}

Rgb TurfColour(const Going& going)
{
    if (going.special) return {44, 96, 58};
    static const Rgb k[3] = {{74, 150, 62}, {60, 130, 56}, {46, 110, 54}};
    return k[going.g];
}
Rgb DirtColour(const Going& going)
{
    if (going.special) return {150, 110, 80};
    static const Rgb k[3] = {{198, 158, 106}, {168, 128, 86}, {128, 96, 70}};
    return k[going.g];
}

// ---- Ground: the left panel's pictures ----

// The racing surface seen from beside the track: turf in mown stripes or raked dirt with hoof
// marks; damp and heavy going darker, puddled when heavy.
void Ground(Painter& p, bool dirt, const Going& going, uint64_t seed)
{
    const int W = p.W(), H = p.H();
    const Rgb base = dirt ? DirtColour(going) : TurfColour(going);
    for (int y = 0; y < H; ++y) {
        const float depth = float(y) / float(H);  // 0 far, 1 near
        for (int x = 0; x < W; ++x) {
            Rgb c = Shade(base, 0.9f + 0.2f * depth);
            if (dirt) {
                // Harrowed furrows along the track and a grainy top.
                const float furrow = std::sin((float(y) + 2.0f * Smooth(seed, float(x), float(y), 20, W)) * 1.1f);
                c = Shade(c, 0.94f + 0.06f * furrow + 0.08f * (Noise(seed + 1, x, y, W) - 0.5f));
            } else {
                // Mown stripes across the view, blades as noise.
                const bool stripe = (y / 26) % 2 == 0;
                c = Shade(c, (stripe ? 1.06f : 0.94f) + 0.1f * (Noise(seed + 1, x, y, W) - 0.5f));
                if (Noise(seed + 2, x, y, W) > 0.985f) c = Shade(c, 1.25f);
            }
            p.Set(x, y, c);
        }
    }
    // Hoof marks: small dark crescents, more where the going is soft.
    const int marks = dirt ? 90 + 40 * going.g : 30 + 30 * going.g;
    for (int i = 0; i < marks; ++i) {
        const int mx = int(Noise(seed + 10, i, 0, 1 << 20) * W), my = int(Noise(seed + 11, i, 0, 1 << 20) * H);
        const Rgb dark = Shade(dirt ? DirtColour(going) : TurfColour(going), dirt ? 0.68f : 0.72f);
        for (int k = -2; k <= 2; ++k) {
            const int x = ((mx + k) % W + W) % W;
            p.Set(x, my, dark);
            if (std::abs(k) < 2) p.Set(x, my + 1, Shade(dark, 1.15f));
        }
    }
    // Puddles when heavy: flat ellipses that mirror a grey sky.
    if (going.g == 2 && !going.special) {
        for (int i = 0; i < 7; ++i) {
            const float cx = Noise(seed + 20, i, 0, 1 << 20) * W, cy = 40 + Noise(seed + 21, i, 0, 1 << 20) * (H - 60);
            const float rx = 9 + 14 * Noise(seed + 22, i, 0, 1 << 20), ry = 2.2f + 2.0f * Noise(seed + 23, i, 0, 1 << 20);
            for (int y = int(cy - ry); y <= int(cy + ry); ++y)
                for (int dx = int(-rx); dx <= int(rx); ++dx) {
                    const float d = (dx / rx) * (dx / rx) + ((y - cy) / ry) * ((y - cy) / ry);
                    if (d > 1 || y < 0 || y >= H) continue;
                    const int x = ((int(cx) + dx) % W + W) % W;
                    const Rgb water = Mix(Rgb{120, 128, 140}, Rgb{190, 198, 208}, 1 - d);
                    p.Set(x, y, Mix(p.Get(x, y), water, 0.75f));
                }
        }
    }
    // Under floodlights: pools of light.
    if (going.special)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float l = 0.75f + 0.45f * Smooth(seed + 30, float(x), float(y), 50, W);
                p.Set(x, y, Shade(p.Get(x, y), l));
            }
}

// The running twin: the standing picture streaked along the track (wrapping, so it still tiles).
Painter Blurred(const Painter& p, int radius)
{
    Painter out(p.W(), p.H());
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int k = -radius; k <= radius; ++k) {
                const Rgb c = p.Get(((x + k) % p.W() + p.W()) % p.W(), y);
                r += c.r, g += c.g, b += c.b, ++n;
            }
            out.Set(x, y, Rgb{r / n, g / n, b / n});
        }
    return out;
}

// ---- The far scenery ----

// A treeline along a row, its crowns as bumps.
void Treeline(Painter& p, float baseY, float height, Rgb colour, uint64_t seed, int period)
{
    for (int x = 0; x < p.W(); ++x) {
        const float top = baseY - height * (0.55f + 0.45f * Smooth(seed, float(x), 0, 10, period)) -
                          3 * (Smooth(seed + 1, float(x), 0, 4, period) - 0.5f);
        for (int y = std::max(0, int(top)); y < std::min(p.H(), int(baseY) + 1); ++y) {
            const float shade = 0.8f + 0.35f * Smooth(seed + 2, float(x), float(y), 4, period);
            p.Set(x, y, Shade(colour, shade));
        }
    }
}

// Low hills behind everything.
void Hills(Painter& p, float baseY, float height, Rgb colour, uint64_t seed, int period)
{
    for (int x = 0; x < p.W(); ++x) {
        const float top = baseY - height * Smooth(seed, float(x), 0, 50, period);
        for (int y = std::max(0, int(top)); y < std::min(p.H(), int(baseY) + 1); ++y) p.Set(x, y, colour);
    }
}

// A grandstand over a band of rows: roof, two tiers of spectators, the apron.
void Grandstand(Painter& p, int top, int bottom, Rgb roof, uint64_t seed, int period, int x0 = 0, int x1 = -1)
{
    if (x1 < 0) x1 = p.W();
    const int h = bottom - top;
    const int roofH = std::max(3, h / 7), tier = (h - roofH) * 2 / 5;
    for (int x = x0; x < x1; ++x) {
        for (int y = top; y < bottom; ++y) {
            const int r = y - top;
            Rgb c;
            if (r < roofH) {
                c = Shade(roof, r == roofH - 1 ? 0.6f : 1.0f - 0.05f * r);
            } else if (r < roofH + tier || (r > roofH + tier + 2 && r < h - 4)) {
                // Spectators in rows: a head over a body in its clothes, a dark gap behind each
                // row; some seats empty.
                const int row = (r - roofH) / 4, inRow = (r - roofH) % 4, seat = (x + row * 2) / 4;
                const uint32_t who = uint32_t(Noise(seed, seat, row, period / 4) * 1000000.0f);
                static const Rgb clothes[] = {{210, 64, 60}, {64, 92, 190}, {236, 236, 236}, {232, 196, 70}, {56, 56, 66},
                                              {90, 160, 90}, {220, 150, 176}, {120, 120, 128}};
                static const Rgb heads[] = {{60, 44, 36}, {30, 26, 24}, {224, 188, 150}, {200, 160, 120}};
                const bool empty = who % 7 == 0, gap = (x + row * 2) % 4 == 3;
                if (inRow == 3 || empty || gap) c = Rgb{44, 42, 50};
                else if (inRow == 0) c = heads[who % 4];
                else c = clothes[(who / 7) % 8];
                // The stand's shade deepens under the roof.
                c = Shade(c, 0.62f + 0.38f * float(r - roofH) / float(h - roofH));
            } else if (r < h - 4) {
                c = Rgb{232, 232, 236};  // the balcony's rail
            } else {
                c = Rgb{150, 150, 156};  // the apron's wall
            }
            // Pillars every 50 columns.
            if (r >= roofH && x % 50 < 3) c = Rgb{206, 206, 212};
            p.Set(x, y, c);
        }
    }
}

// ---- Tiles ----

struct TileStyle {
    uint64_t seed;
    Rgb roof, trees;
    int kind;  // 0 hills and trees, 1 water, 2 palms, 3 city, 4 dusk
};
TileStyle StyleOf(uint32_t entry)
{
    static const Rgb roofs[] = {{196, 60, 50}, {50, 90, 170}, {60, 130, 80}, {170, 170, 176}, {120, 70, 40}};
    static const Rgb trees[] = {{36, 90, 44}, {48, 104, 40}, {30, 80, 52}, {60, 100, 46}};
    TileStyle s;
    s.seed = entry * 977ull + 13;
    s.roof = roofs[entry % 5];
    s.trees = trees[entry % 4];
    s.kind = int(entry % 4);
    return s;
}

// The start area's top tile: sky, distant country, the far turf under the rail.
Painter StartTile(uint32_t base, const Going& going)
{
    Painter p(kTileWidth, kStartTileHeight);
    const TileStyle s = StyleOf(base);
    Sky(p, kStartTileHeight, going, s.seed);
    Hills(p, 26, 10, Mix(Rgb{110, 140, 170}, s.trees, 0.3f), s.seed + 1, kTileWidth);
    if (base == 208) {
        // Palms over a low wall.
        for (int i = 0; i < 4; ++i) {
            const float x = 25 + 50 * i;
            p.Line(x, 30, x + 2, 8, 2.0f, Rgb{110, 90, 60});
            for (int k = 0; k < 5; ++k) p.Curve({x + 2, 8}, {x + 2 + (k - 2) * 5.0f, 3}, {x + 2 + (k - 2) * 9.0f, 10}, 1.6f, Rgb{40, 110, 50});
        }
    } else if (base == 211) {
        for (int i = 0; i < 8; ++i) p.FillRect(i * 25 + 3, 8 + (i * 7) % 12, 14, 26, Rgb{150 + i * 6, 156 + i * 5, 170});
    }
    Treeline(p, 30, 12, going.special ? Rgb{20, 40, 36} : s.trees, s.seed + 2, kTileWidth);
    if (base == 205) p.FillRect(0, 29, kTileWidth, 3, Rgb{150, 190, 220});  // a lake's far shore
    for (int y = 30; y < kStartTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
            p.Set(x, y, Shade(TurfColour(going), 0.85f + 0.15f * float(y - 30) / 18 + 0.06f * (Noise(s.seed + 3, x, y, kTileWidth) - 0.5f)));
    if (going.special)
        for (int i = 0; i < 4; ++i) {
            // Floodlight masts.
            const float x = 20 + 50 * i;
            p.Line(x, 28, x, 2, 1.2f, Rgb{90, 90, 100});
            p.Ellipse(x, 3, 3.5f, 2, Rgb{255, 250, 210});
        }
    return p;
}

// The straight's top tile: sky and the grandstand full of people.
Painter StraightTile(uint32_t base, const Going& going)
{
    Painter p(kTileWidth, kStraightTileHeight);
    const TileStyle s = StyleOf(base);
    Sky(p, kStraightTileHeight, going, s.seed);
    Treeline(p, 24, 10, s.trees, s.seed + 5, kTileWidth);
    Grandstand(p, 14, 92, going.special ? Rgb{60, 60, 80} : s.roof, s.seed + 6, kTileWidth);
    // The apron with its hedge along the rail.
    for (int y = 92; y < kStraightTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
            p.Set(x, y, Shade(Rgb{40, 100, 46}, 0.8f + 0.3f * Smooth(s.seed + 7, float(x), float(y), 4, kTileWidth)));
    if (going.special)
        for (int x = 0; x < kTileWidth; ++x)
            for (int y = 14; y < 92; ++y) p.Set(x, y, Mix(p.Get(x, y), Rgb{255, 230, 160}, 0.12f));
    return p;
}

// The start area's lower left picture: the grass inside the rail, an inner dirt track where the
// course has the lower band, the infield.
Painter StartLowerLeft(uint32_t base, const Going& going)
{
    Painter p(kTileWidth, kStartLowerHeight);
    const TileStyle s = StyleOf(base);
    const bool innerTrack = base == 218 || base == 221;
    for (int y = 0; y < kStartLowerHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x) {
            Rgb c = Shade(TurfColour(going), 0.9f + 0.1f * (Noise(s.seed, x, y, kTileWidth) - 0.5f) + 0.12f * Smooth(s.seed + 1, float(x), float(y), 20, kTileWidth));
            if (innerTrack && y >= 40 && y < 78)
                c = Shade(DirtColour(going), 0.95f + 0.05f * std::sin(float(y) * 1.3f) + 0.08f * (Noise(s.seed + 2, x, y, kTileWidth) - 0.5f));
            p.Set(x, y, c);
        }
    // Shrubs and flower beds in the infield.
    for (int i = 0; i < 4; ++i) {
        const float cx = 25 + 50 * i + 8 * (Noise(s.seed + 3, i, 0, 4) - 0.5f), cy = innerTrack ? 120 : 90 + 30 * (i % 2);
        p.Ellipse(cx, cy, 12, 6, Shade(s.trees, 0.9f));
        p.Ellipse(cx - 3, cy - 2, 7, 3.5f, Shade(s.trees, 1.2f));
        if (i % 2 == 0)
            for (int k = 0; k < 7; ++k) p.Set(int(cx) - 9 + 3 * k, int(cy) + 7, k % 2 ? Rgb{240, 90, 110} : Rgb{250, 230, 90});
    }
    return p;
}

// The straight's lower left picture: the turf up to the near rail, then the lawn and the paving
// in front of the rail.
Painter StraightLowerLeft(uint32_t base, const Going& going)
{
    Painter p(kTileWidth, kStraightLowerHeight);
    const TileStyle s = StyleOf(base);
    const int turfRows = (base == 238 || base == 241) ? 56 : 0;
    for (int y = 0; y < kStraightLowerHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x) {
            Rgb c;
            if (y < turfRows) c = Shade(TurfColour(going), 1.0f + 0.1f * (Noise(s.seed, x, y, kTileWidth) - 0.5f));
            else if (y < turfRows + 30) c = Shade(Rgb{70, 140, 66}, 0.95f + 0.1f * (Noise(s.seed + 1, x, y, kTileWidth) - 0.5f));
            else {
                // Stone slabs laid in courses, each a little lighter or darker, with dark joints;
                // 50 divides the tile's width so the joints run on across tiles.
                const int py = y - turfRows - 30, course = py / 13, px = x + (course % 2) * 25;
                const bool joint = py % 13 == 0 || px % 50 == 0;
                const float slab = 0.94f + 0.1f * Noise(s.seed + 4, (px / 50) % 4, course, 4);
                c = joint ? Rgb{112, 108, 102}
                          : Shade(Rgb{184, 178, 166}, slab + 0.06f * (Noise(s.seed + 5, x, y, kTileWidth) - 0.5f));
            }
            p.Set(x, y, c);
        }
    return p;
}

// ---- Bands ----

// A running rail: a white rail with its posts, optionally a hedge below or boards; the rest
// transparent. Posts every `step` columns.
void Rail(IndexedPicture& pic, int railY, int railH, int step, int postW, int bottom, Rgb rail, Rgb post, int hedgeY, Rgb hedge,
          uint64_t seed)
{
    const int W = pic.W();
    if (hedgeY >= 0)
        for (int x = 0; x < W; ++x)
            for (int y = hedgeY; y < bottom; ++y) {
                const float n = Smooth(seed, float(x), float(y), 4, W);
                if (y == hedgeY && n < 0.4f) continue;
                pic.SetRgb(x, y, Shade(hedge, 0.75f + 0.35f * n));
            }
    for (int x = 0; x < W; ++x) {
        if (x % step < postW)
            for (int y = railY; y < bottom; ++y) pic.SetRgb(x, y, Shade(post, x % step == 0 ? 1.1f : 0.9f - 0.2f * float(y - railY) / float(bottom - railY)));
        for (int y = railY; y < railY + railH; ++y) pic.SetRgb(x, y, Shade(rail, y == railY ? 1.05f : y == railY + railH - 1 ? 0.7f : 0.92f));
    }
}

Bytes NearBand(uint32_t entry)
{
    IndexedPicture pic(kBandWidth, kBandHeight);
    const Rgb white{244, 244, 246};
    switch (entry) {
        case 257: Rail(pic, 6, 4, 50, 4, 35, white, white, 18, Rgb{44, 110, 50}, entry); break;
        case 258: Rail(pic, 4, 5, 40, 4, 35, white, white, -1, {}, entry); break;
        case 259:
            Rail(pic, 5, 4, 50, 4, 35, white, white, -1, {}, entry);
            for (int x = 0; x < kBandWidth; ++x)
                for (int y = 17; y < 20; ++y) pic.SetRgb(x, y, Shade(white, y == 17 ? 1.0f : 0.8f));
            break;
        case 260: Rail(pic, 6, 4, 50, 4, 35, white, white, 16, Rgb{36, 96, 40}, entry); break;
        case 261: Rail(pic, 8, 3, 32, 3, 35, white, Rgb{220, 220, 226}, -1, {}, entry); break;
        case 262: Rail(pic, 6, 5, 40, 4, 35, white, Rgb{60, 70, 80}, -1, {}, entry); break;
        default: Rail(pic, 6, 4, 50, 4, 35, white, white, -1, {}, entry); break;
    }
    Bytes out;
    pic.AppendTo(out);
    return out;
}

Bytes LowerBand(uint32_t entry)
{
    IndexedPicture band(kBandWidth, kBandHeight);
    const Rgb white{240, 240, 244};
    const bool hedge = entry % 2 == 0;
    Rail(band, 8, 3, 40, 3, 35, white, white, hedge ? 20 : -1, Rgb{42, 104, 48}, entry);
    IndexedPicture piece(kStripWidth, kStripPieceHeight);
    Rail(piece, 4, 2, 25, 1, 12, white, white, -1, {}, entry);
    Bytes out;
    band.AppendTo(out);
    piece.AppendTo(out);
    return out;
}

Bytes FarBand(uint32_t entry)
{
    IndexedPicture pic(kBandWidth, kFarBandHeight);
    Rail(pic, 3, 2, 20, 2, 18, Rgb{246, 246, 248}, Rgb{236, 236, 240}, entry % 2 ? 12 : -1, Rgb{40, 100, 46}, entry);
    Bytes out;
    pic.AppendTo(out);
    return out;
}

// ---- The course strip ----

Bytes StripTops(uint32_t entry)
{
    Bytes out;
    const TileStyle s = StyleOf(entry);
    const Going going{0, false};
    for (int k = 0; k < kStripPictures; ++k) {
        Painter p(kStripWidth, kStripTopHeight);
        Sky(p, kStripTopHeight, going, s.seed + 40);
        Hills(p, 30, 8, Rgb{120, 150, 176}, s.seed + 41, kStripWidth);
        if (k == 0) Treeline(p, 38, 16, s.trees, s.seed + 42, kStripWidth);
        else Treeline(p, 36, 6, Shade(s.trees, 1.1f), s.seed + 43, kStripWidth);
        if (k == 1)  // hedges
            for (int x = 0; x < kStripWidth; ++x)
                for (int y = 30; y < 40; ++y) p.Set(x, y, Shade(Rgb{40, 96, 44}, 0.8f + 0.3f * Smooth(s.seed + 44, float(x), float(y), 5, kStripWidth)));
        if (k == 2)  // open ground and a white rail far off
            for (int x = 0; x < kStripWidth; ++x) {
                for (int y = 34; y < 40; ++y) p.Set(x, y, Rgb{96, 160, 80});
                if (x % 25 < 2) p.Set(x, 35, Rgb{240, 240, 240});
                p.Set(x, 34, Rgb{244, 244, 244});
            }
        if (k >= 3) {
            // The grandstand: the left end, the middle, the right end.
            const int x0 = k == 3 ? 200 : 0, x1 = k == 5 ? 300 : kStripWidth;
            Grandstand(p, 6, 40, s.roof, s.seed + 45, kStripWidth, x0, x1);
            const int edge = k == 3 ? x0 : k == 5 ? x1 - 4 : -10;
            if (edge >= 0) p.FillRect(edge, 4, 4, 36, Rgb{200, 200, 206});
        }
        AppendPicture16(out, p);
    }
    return out;
}

Bytes StripSurface(uint32_t entry)
{
    const bool dirt = entry >= 278;
    const Going going{int(entry - (dirt ? 278 : 275)), false};
    Painter p(kStripWidth, kStripSurfaceHeight);
    Ground(p, dirt, going, entry * 31ull);
    Bytes out;
    AppendPicture16(out, p);
    return out;
}

Bytes StripBottom(uint32_t entry)
{
    const bool dirtSide = entry < 284;
    const Going going{int(entry - (dirtSide ? 281 : 284)), false};
    Painter p(kStripWidth, kStripBottomHeight);
    for (int y = 0; y < kStripBottomHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) {
            Rgb c = y < 2 ? Rgb{240, 240, 244} : Shade(dirtSide ? DirtColour(going) : TurfColour(going), 0.8f);
            if (y >= 2 && x % 25 < 1) c = Rgb{220, 220, 226};
            p.Set(x, y, c);
        }
    Bytes out;
    AppendPicture16(out, p);
    return out;
}

Bytes StripFrame()
{
    Bytes out;
    const Rgb navy{24, 36, 72}, gold{214, 172, 72};
    auto edge = [&](int w, int h, bool horizontal, bool first) {
        Painter p(w, h);
        p.Fill(navy);
        // A gold line on the inner side.
        if (horizontal) p.FillRect(0, first ? h - 2 : 1, w, 1, gold);
        else p.FillRect(first ? w - 2 : 1, 0, 1, h, gold);
        AppendPicture16(out, p);
    };
    edge(kStripEdgeWidth, kStripEdgeHeight, true, true);
    edge(kStripEdgeWidth, kStripEdgeHeight, true, false);
    edge(kStripSideWidth, kStripSideHeight, false, true);
    edge(kStripSideWidth, kStripSideHeight, false, false);
    return out;
}

// ---- Poles and the gate ----

// The start: the stalls of the gate seen from beside, row over row up to the far lane, each with
// its front doors at the horse's head and its back gate behind, under a top beam, with the red and
// white start pole in front; painted for horses facing right standing 8 columns in.
Bytes StartPole(bool mirror)
{
    Painter p(kStartPoleWidth, kStartPoleHeight, false);
    const Rgb frame{228, 230, 226}, pad{58, 140, 92}, shade{150, 156, 150}, dark{40, 70, 54};
    // The far lanes first, a little darker: each lane's front doors (two padded leaves), the back
    // gate's bar and a partition rail between them high over the horses' backs.
    for (int lane = 17; lane >= 0; --lane) {
        const int y = 335 - 17 * lane;
        const float k = 0.72f + 0.28f * float(17 - lane) / 17.0f;
        p.FillRect(126, y + 6, 3, 56, Shade(shade, k));           // the door frame
        p.FillRect(129, y + 14, 6, 40, Shade(pad, k));            // the leaves
        p.FillRect(136, y + 14, 6, 40, Shade(pad, k * 0.9f));
        p.FillRect(129, y + 14, 13, 2, Shade(frame, k));
        p.FillRect(129, y + 33, 13, 2, Shade(frame, k));
        p.FillRect(142, y + 6, 3, 56, Shade(shade, k));
        p.FillRect(2, y + 24, 7, 4, Shade(frame, k * 0.95f));     // the back gate's bar
        p.FillRect(4, y + 10, 3, 50, Shade(shade, k * 0.9f));
        p.FillRect(6, y + 8, 122, 2, Shade(frame, k * 0.9f));     // the partition's top rail
    }
    // The frame: the posts, the top beam with its stripes and the wheels under it.
    p.FillRect(144, 24, 5, 406, dark);
    p.FillRect(0, 24, 4, 406, dark);
    for (int x = 0; x < 150; ++x)
        for (int y = 12; y < 26; ++y) p.Set(x, y, y < 14 || y > 23 ? Rgb{30, 60, 44} : (x / 12) % 2 ? Rgb{244, 244, 244} : Rgb{46, 120, 76});
    for (int w = 0; w < 3; ++w) {
        p.Ellipse(14 + 60.0f * w, 428, 10, 10, Rgb{30, 30, 34});
        p.Ellipse(14 + 60.0f * w, 428, 4, 4, Rgb{150, 150, 156});
    }
    // The start pole: red and white.
    for (int y = 0; y < 430; ++y)
        for (int x = 149; x < 152; ++x) p.Set(x, y, (y / 16) % 2 ? Rgb{250, 250, 250} : Rgb{210, 36, 36});
    p.Ellipse(150, 4, 2, 4, Rgb{250, 220, 60});
    IndexedPicture pic(kStartPoleWidth, kStartPoleHeight);
    for (int y = 0; y < kStartPoleHeight; ++y)
        for (int x = 0; x < kStartPoleWidth; ++x) {
            const int sx = mirror ? kStartPoleWidth - 1 - x : x;
            if (p.Solid(sx, y)) pic.SetRgb(x, y, p.Get(sx, y));
        }
    Bytes out;
    pic.AppendTo(out);
    return out;
}

void Digit(IndexedPicture& pic, int x, int y, int d, int scale, Rgb c)
{
    for (int r = 0; r < 7; ++r)
        for (int q = 0; q < 3; ++q)
            if (kSmallDigits[d][r][q] == '#') pic.FillRect(x + q * scale, y + r * scale, scale, scale, c);
}

// A distance pole: the home poles a board with the hundreds of metres to go, the furlong posts
// abroad striped, with the furlongs to go.
void Pole(Bytes& out, uint32_t entry, int height, int label)
{
    IndexedPicture pic(kPoleWidth, height);
    const bool home = entry == 427 || entry >= 430;
    const Rgb board = entry == 430 ? Rgb{230, 60, 50} : entry == 431 ? Rgb{40, 90, 200} : entry == 432 ? Rgb{40, 140, 70}
                      : entry == 433 ? Rgb{230, 170, 40} : Rgb{250, 250, 250};
    // The post.
    for (int y = 20; y < height; ++y)
        for (int x = 17; x < 23; ++x) {
            Rgb c = home ? Rgb{244, 244, 246} : ((y / 10) % 2 ? Rgb{250, 250, 250} : (entry == 428 ? Rgb{200, 40, 40} : Rgb{30, 30, 34}));
            pic.SetRgb(x, y, Shade(c, x == 17 ? 0.8f : x == 22 ? 0.75f : 1.0f));
        }
    if (home) {
        pic.FillRect(4, 0, 32, 24, Rgb{40, 40, 44});
        pic.FillRect(6, 2, 28, 20, board);
        const Rgb ink = entry == 427 ? Rgb{20, 20, 24} : Rgb{252, 252, 252};
        Digit(pic, 14, 3, label, 2, ink);
    } else {
        // A round disc with the furlongs.
        for (int y = 0; y < 22; ++y)
            for (int x = 6; x < 34; ++x) {
                const float d = std::hypot(float(x) - 19.5f, float(y) - 10.5f);
                if (d < 11) pic.SetRgb(x, y, d > 9.5f ? Rgb{30, 30, 34} : Rgb{250, 250, 250});
            }
        if (label > 0) Digit(pic, 16, 4, std::min(label, 9), 2, Rgb{20, 20, 24});
    }
    pic.AppendTo(out);
}

Bytes DistancePoles(uint32_t entry)
{
    Bytes out;
    const bool home = entry == 427 || entry >= 430;
    // Japan counts hundreds of metres (6, 4, 2, 1), abroad furlongs (3, 2, 1, none).
    const int labels[4] = {home ? 6 : 3, home ? 4 : 2, home ? 2 : 1, home ? 1 : 0};
    Pole(out, entry, kSidePoleHeight, labels[0]);
    Pole(out, entry, kSidePoleHeight, labels[1]);
    Pole(out, entry, kStraightPoleHeight, labels[2]);
    Pole(out, entry, kStraightPoleHeight, labels[3]);
    return out;
}

// The finish post's top, at the top of the straight: the tall post with its round board and the
// judges' box beside it. Every track has its own colours.
Bytes FinishPole(uint32_t entry)
{
    Painter p(kFinishPoleWidth, kFinishPoleHeight, false);
    const uint32_t k = entry - 434;
    static const Rgb boards[] = {{220, 40, 40}, {240, 200, 40}, {40, 100, 210}, {240, 120, 30}, {30, 150, 90}, {180, 40, 140}};
    const Rgb board = boards[k % 6];
    const Rgb white{248, 248, 250};
    // The judges' box on its stilts.
    p.FillRect(24, 36, 70, 44, Rgb{232, 228, 220});
    p.FillRect(20, 30, 78, 8, Rgb{90, 60, 50});
    p.FillRect(30, 46, 58, 18, Rgb{60, 80, 110});
    for (int x = 30; x < 88; x += 14) p.FillRect(x, 46, 2, 18, Rgb{232, 228, 220});
    p.FillRect(28, 80, 4, 28, Rgb{120, 120, 126});
    p.FillRect(86, 80, 4, 28, Rgb{120, 120, 126});
    // The post.
    p.FillRect(150, 20, 8, 88, white);
    p.FillRect(157, 20, 1, 88, Rgb{180, 180, 186});
    // The board: a disc in the track's colour with a white ring and a black line across.
    p.Ellipse(154, 20, 19, 19, Rgb{40, 40, 44});
    p.Ellipse(154, 20, 17, 17, white);
    p.Ellipse(154, 20, 13, 13, board);
    p.FillRect(136, 19, 37, 3, Rgb{30, 30, 34});
    // Pennants.
    for (int i = 0; i < 3; ++i) p.Polygon({{190.0f + 18 * i, 6}, {206.0f + 18 * i, 10}, {190.0f + 18 * i, 14}}, boards[(k + 1 + i) % 6]);
    p.FillRect(186, 6, 60, 1, Rgb{80, 80, 86});
    IndexedPicture pic(kFinishPoleWidth, kFinishPoleHeight);
    pic.Take(p);
    Bytes out;
    pic.AppendTo(out);
    return out;
}

// ---- Placeholders of pictures nobody reads ----

Bytes TurnPiece(uint32_t entry)
{
    IndexedPicture pic(kTurnPieceWidth, kTurnPieceHeight);
    pic.FillRect(0, 0, kTurnPieceWidth, kTurnPieceHeight, Rgb{60 + int(entry % 8) * 10, 120, 70});
    Bytes out;
    pic.AppendTo(out);
    return out;
}

}  // namespace

Bytes PaintSceneryEntry(uint32_t entry)
{
    Bytes out;
    const uint32_t role = GraphicsEntryRole(entry);
    auto base = [&](std::initializer_list<uint32_t> bases) {
        uint32_t b = 0;
        for (uint32_t x : bases)
            if (entry >= x) b = x;
        return b;
    };
    switch (role) {
        case kRoleStartPole: return StartPole(entry == 196);
        case kRoleLeftPanel: {
            const bool special = entry == 204 || entry == kAlternateTurfPanel, dirt = entry >= 201 && entry != kAlternateTurfPanel;
            const Going going{special ? 0 : int(entry - (dirt ? 201 : 198)), special};
            Painter standing(kPanelWidth, kPanelHeight);
            Ground(standing, dirt, going, entry * 101ull);
            AppendPicture16(out, standing);
            AppendPicture16(out, Blurred(standing, 7));
            return out;
        }
        case kRoleStartTile: {
            const uint32_t b = base({205, 208, 211, 214, 217});
            AppendPicture16(out, StartTile(b, Going{int(entry - b), b == 217}));
            return out;
        }
        case kRoleStartLowerLeft: {
            const uint32_t b = base({218, 221, 224, 227});
            AppendPicture16(out, StartLowerLeft(b, Going{int(entry - b), b == 227}));
            return out;
        }
        case kRoleStraightTile: {
            const uint32_t b = base({228, 231, 234, 237});
            AppendPicture16(out, StraightTile(b, Going{int(entry - b), b == 237}));
            return out;
        }
        case kRoleStraightLowerLeft: {
            const uint32_t b = base({238, 241, 244, 247});
            AppendPicture16(out, StraightLowerLeft(b, Going{int(entry - b), b == 247}));
            return out;
        }
        case kRoleNearBand: return NearBand(entry);
        case kRoleLowerBand: return LowerBand(entry);
        case kRoleFarBand: return FarBand(entry);
        case kRoleTurnPiece: return TurnPiece(entry);
        case kRoleStripTop: return StripTops(entry);
        case kRoleStripSurface: return StripSurface(entry);
        case kRoleStripBottom: return StripBottom(entry);
        case kRoleStripFrame: return StripFrame();
        case kRoleDistancePoles: return DistancePoles(entry);
        case kRoleFinishPole: return FinishPole(entry);
        default: throw PaintError("entry " + std::to_string(entry) + " is no scenery");
    }
}

}  // namespace race_graphics
