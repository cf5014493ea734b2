// The turn view's scenery from its model (race_view/turn_view_model.h): the panorama's parts (the
// near part, the middle part with its second picture, the sky), the inner dirt band and the five
// stand overlays. Every part is cut from one picture of the bend, painted pixel by pixel from the
// ground under it: the far trees, the back straight with its rails, the infield, the bend and the
// home straight in turf or dirt at the going, and the crowd along the front.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "course_model.h"
#include "pictures.h"
#include "race_view/race_graphics_entries.h"
#include "race_view/race_overlays.h"
#include "race_view/turn_view_model.h"

namespace race_graphics {

namespace {

using art::Rgb;

// How a picture of the bend looks: its direction, the going (0 firm .. 2 heavy), the track's
// surface and the kind's touches.
struct TurnStyle {
    bool mirror = true;   // the direction with MirrorCourse set (the pictures' model coordinates)
    bool dirt = false;
    uint32_t going = 0;
    bool special = false;  // the alternate scenery
    bool altTurf = false;  // the turf courses whose start area has its own lower picture
    bool hills = false;    // a sky with hills
};

float Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Smooth noise over a grid of cells.
float Noise(float x, float y, float cell, uint32_t seed)
{
    const float gx = x / cell, gy = y / cell;
    const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    const float fx = gx - float(ix), fy = gy - float(iy);
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return a + (b - a) * s(fx) + (c - a) * s(fy) + (a - b - c + d) * s(fx) * s(fy);
}

// The track's colours: eight shades of turf or dirt at the going. No other pixel of the picture
// takes one of these words.
Rgb TrackRgb(bool dirt, uint32_t going, uint32_t shade)
{
    const float k = 0.78f + 0.05f * float(shade);
    if (dirt) {
        const Rgb base[3] = {{178, 132, 86}, {150, 108, 70}, {118, 84, 58}};
        return art::Shade(base[std::min(going, 2u)], k);
    }
    const Rgb base[3] = {{84, 164, 64}, {66, 140, 56}, {52, 116, 50}};
    return art::Shade(base[std::min(going, 2u)], k);
}

}  // namespace

std::vector<uint16_t> TurnTrackWords(bool dirt, uint32_t going)
{
    std::vector<uint16_t> words;
    for (uint32_t k = 0; k < 8; ++k) words.push_back(Word(TrackRgb(dirt, going, k)));
    return words;
}

namespace {

bool IsTrackWord(uint16_t w)
{
    static const std::set<uint16_t> words = [] {
        std::set<uint16_t> all;
        for (bool dirt : {false, true})
            for (uint32_t g = 0; g < 3; ++g)
                for (uint16_t w : TurnTrackWords(dirt, g)) all.insert(w);
        return all;
    }();
    return words.count(w) != 0;
}

// A word that is not a track colour (flipping the low bits of blue).
uint16_t OffTrack(uint16_t w)
{
    for (uint16_t k = 1; IsTrackWord(w) && k < 8; ++k) w = uint16_t((w & ~7u) | ((w + k) & 7u));
    return w == 0 ? 0x0421 : w;
}

constexpr float kRailWhite = 0.95f;
const Rgb kWhite{238, 238, 240}, kPostGrey{196, 198, 204};

// The rails: a white top bar on posts every 3 metres, raised where they stand beyond the track as
// seen (so that they never hide a runner's ground), a white line on the ground elsewhere.
struct Rail {
    float lane, height;
};
bool OnRaisedRail(const Rail& rail, float x, float y)
{
    const TurnGroundPoint top = TurnGroundAt(x, y, rail.height);
    if (top.kind == kTurnSky) return false;
    float rx, ry;
    TurnGroundToScreen(top.along, rail.lane, rx, ry, rail.height);
    const float thick = std::max(0.6f, 700.0f * 0.07f / top.depth);
    if (std::fabs(ry - y) < thick && std::fabs(rx - x) < 3) return true;
    const TurnGroundPoint mid = TurnGroundAt(x, y, rail.height / 2);
    const float post = std::round(mid.along / 3) * 3;
    float px, pyTop, pyBottom;
    TurnGroundToScreen(post, rail.lane, px, pyTop, rail.height);
    TurnGroundToScreen(post, rail.lane, px, pyBottom, 0);
    return std::fabs(px - x) < std::max(0.5f, 700.0f * 0.08f / mid.depth) && y >= pyTop && y <= pyBottom;
}

// The picture at a pixel of the direction with MirrorCourse set; the sky above the horizon.
Rgb PanoramaRgb(const TurnStyle& st, float x, float y, bool& track)
{
    track = false;
    const float wet = float(st.going) / 2;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    if (y < kTurnHorizonY + 0.5f) {
        Rgb sky = art::Mix(Rgb{86, 140, 214}, Rgb{206, 222, 236}, y / kTurnHorizonY);
        sky = art::Mix(sky, Rgb{150, 156, 166}, 0.45f * wet);
        const float cloud = Noise(x, y * 2.2f, 60, 7) * 0.7f + Noise(x, y * 2.2f, 17, 8) * 0.3f;
        if (cloud > 0.62f - 0.12f * wet) sky = art::Mix(sky, Rgb{246, 246, 248}, std::min(1.0f, (cloud - 0.5f) * 2.5f) * (1 - 0.4f * wet));
        if (st.hills && y > kTurnHorizonY - 10 - 8 * Noise(x, 0, 90, 9)) sky = art::Mix(Rgb{104, 130, 140}, sky, 0.35f);
        return sky;
    }
    // The trees along the far side: a line of crowns 8 to 15 metres high, 250 metres away.
    constexpr float kTreeDepth = 250;
    const float treeX = (x - 600) * kTreeDepth / 700;
    const float treeHeight = 8 + 5 * Noise(treeX, 0, 7, 21) + 2 * Noise(treeX, 0, 2, 22);
    const float treeTop = kTurnHorizonY + 700 * (40 - treeHeight) / kTreeDepth, treeFoot = kTurnHorizonY + 700 * 40 / kTreeDepth;
    if (y >= treeTop && y < treeFoot) {
        const float lit = Noise(x, y, 4, 23) * 0.6f + 0.4f * (treeFoot - y) / (treeFoot - treeTop);
        return art::Mix(Rgb{20, 52, 28}, Rgb{70, 120, 56}, lit * (1 - 0.3f * wet));
    }
    const TurnGroundPoint g = TurnGroundAt(x, y);
    if (y < treeFoot) {
        // The country beyond: fields in strips, hazy towards the horizon, roofs here and there.
        const float haze = std::clamp((g.depth - 300) / 1600, 0.0f, 1.0f);
        const float field = Noise(g.worldX * 0.02f, g.depth * 0.05f, 1, 24);
        Rgb c = field < 0.45f ? Rgb{96, 138, 70} : field < 0.7f ? Rgb{128, 150, 80} : Rgb{150, 140, 96};
        if (Hash(int(g.worldX / 9), int(g.depth / 25), 25) > 0.985f) c = Rgb{150, 100, 86};
        return art::Mix(c, art::Mix(Rgb{170, 190, 200}, Rgb{150, 156, 166}, wet), haze);
    }
    const bool nearSide = g.along > TurnTurningAlong();
    // The rails first: they stand on the ground in front of what lies behind them.
    const Rail inner{-1.3f, nearSide ? 0.9f : 0}, outer{19.6f, 0.8f};
    if (OnRaisedRail(outer, x, y)) return kWhite;
    if (inner.height > 0 && OnRaisedRail(inner, x, y)) return kWhite;
    const Rgb grass = art::Mix(Rgb{74, 150, 60}, Rgb{50, 104, 44}, 0.5f * wet + 0.12f * Noise(x, y * 3, 24, 3));
    switch (g.kind) {
        case kTurnTrack: {
            track = true;
            uint32_t shade = uint32_t(std::clamp(Noise(x, y * 3, 6, 11) * 4.0f, 0.0f, 3.0f));
            if (!st.dirt && int(std::floor(g.along / 7)) % 2 == 0) shade += 4;  // the mowing stripes
            if (st.dirt) shade += uint32_t(Hash(ix, iy, 12) * 4.0f) == 3 ? 4 : 0;  // hoof marks
            return TrackRgb(st.dirt, st.going, std::min(shade, 7u));
        }
        case kTurnInnerRail:
            if (inner.height == 0 && g.lane > -1.45f && g.lane < -1.15f) return kWhite;  // the rail's line, far away
            return grass;
        case kTurnOuterRail: return grass;
        case kTurnInfield: {
            Rgb c = art::Mix(Rgb{96, 170, 72}, Rgb{70, 136, 58}, 0.4f * wet + 0.15f * Noise(x, y * 3, 30, 4));
            if (st.special) c = art::Mix(c, Rgb{150, 170, 90}, 0.3f);
            // Shrubs along the infield's edge and a pond in its middle.
            if (g.lane < -4 && g.lane > -6 && Noise(g.along * 3, 0, 5, 5) > 0.55f) c = Rgb{34, 84, 38};
            if (std::hypot(g.worldX - 40, (g.worldZ - 140) * 1.6f) < 22) c = art::Mix(Rgb{70, 110, 150}, Rgb{150, 180, 200}, Noise(x, y, 5, 6));
            return c;
        }
        default: break;
    }
    // Outside the track: the far side's grass, trees and country; the near side's lawn and crowd.
    if (!nearSide || g.worldZ > 140) return grass;
    if (g.lane < 21.5f) return grass;
    if (g.lane < 23.5f) return Rgb{188, 186, 178};  // the apron
    // The crowd along the rail, people a metre apart: a head over a shirt, rows behind rows.
    const float person = g.along * 1.1f, row = (g.lane - 23.5f) * 1.4f;
    const int px = int(std::floor(person)), pr = int(std::floor(row));
    const float u = person - float(px), v = row - float(pr);
    const float n = Hash(px, pr, 17);
    const Rgb shirts[6] = {{222, 220, 214}, {60, 80, 140}, {170, 60, 56}, {40, 40, 44}, {200, 170, 80}, {90, 130, 90}};
    const bool head = v > 0.55f && std::fabs(u - 0.5f) < 0.18f;
    Rgb c{120, 118, 112};
    if (head) c = n < 0.8f ? Rgb{36, 28, 24} : Rgb{214, 176, 146};
    else if (std::fabs(u - 0.5f) < 0.36f && v <= 0.55f) c = art::Shade(shirts[uint32_t(n * 6) % 6], 0.8f + 0.3f * v);
    // The front rows lie in the shade from the bottom panel's top down: through the panel's
    // stipple a bright crowd of many colours reads as a field of glyphs, a dim one as a crowd. The
    // shade deepens over the rows above, so that no edge shows beside the panel.
    constexpr float kShadeRows = 40;
    const float shade = std::clamp((y - float(kBottomPanelY - kShadeRows)) / kShadeRows, 0.0f, 1.0f);
    return art::Mix(c, art::Shade(art::Mix(c, Rgb{30, 32, 38}, 0.55f), 0.45f), shade);
}

// The picture's words, painted once for every part that shows them. The near, middle and sky
// parts of the same look cover the same picture (the two directions see it mirrored, shifted by
// kTurnShiftX), and the 86 parts painted some 18.6 million pixels of about 5 million different
// ones. A look is what the picture depends on: the surface, the going, the alternate scenery and
// the hills, not the direction nor the turf courses' start area. Each row of a look is painted the
// first time a part asks for it, by the same code at the same points as before.
class PanoramaWords {
public:
    // The words of row y for xs = k + 0.5, k from kFirstColumn.
    static constexpr int kFirstColumn = kTurnMirrorSum - kTurnSkyWidth - 1, kColumns = kTurnSkyWidth - kFirstColumn,
                         kRows = 248 + kTurnNearHeight;
    const uint16_t* Row(const TurnStyle& st, int y)
    {
        if (y < 0 || y >= kRows) throw PaintError("a turn view part reaches below the panorama");
        Look& look = LookOf(st);
        std::call_once(look.painted[size_t(y)], [&] {
            uint16_t* row = look.words.data() + size_t(y) * kColumns;
            for (int k = 0; k < kColumns; ++k) {
                bool track = false;
                const uint16_t w = Word(PanoramaRgb(st, float(kFirstColumn + k) + 0.5f, float(y) + 0.5f, track));
                row[k] = track ? w : OffTrack(w);
            }
        });
        return look.words.data() + size_t(y) * kColumns;
    }

private:
    struct Look {
        std::vector<uint16_t> words = std::vector<uint16_t>(size_t(kRows) * kColumns);
        std::once_flag painted[kRows];
    };
    Look& LookOf(const TurnStyle& st)
    {
        const uint32_t key = (st.dirt ? 1u : 0u) | (st.special ? 2u : 0u) | (st.hills ? 4u : 0u) | st.going << 3;
        const std::lock_guard<std::mutex> lock(mutex_);
        std::unique_ptr<Look>& look = looks_[key];
        if (!look) look = std::make_unique<Look>();
        return *look;
    }
    std::mutex mutex_;
    std::map<uint32_t, std::unique_ptr<Look>> looks_;
};

PanoramaWords& Panorama()
{
    static PanoramaWords words;
    return words;
}

void AppendRegion(Bytes& out, const TurnStyle& st, int x0, int y0, int w, int h, int clearFrom = 1 << 30)
{
    if (x0 < 0 || x0 + w > kTurnSkyWidth) throw PaintError("a turn view part reaches beside the panorama");
    for (int y = y0; y < y0 + h; ++y) {
        const uint16_t* row = y >= clearFrom ? nullptr : Panorama().Row(st, y);
        for (int x = x0; x < x0 + w; ++x) {
            // xs = x + 0.5 in the direction with MirrorCourse set, kTurnMirrorSum - x - 0.5 in the other.
            const int k = st.mirror ? x : kTurnMirrorSum - 1 - x;
            const uint16_t v = row ? row[k - PanoramaWords::kFirstColumn] : 0;
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
    }
}

// The stands: a grandstand standing in the bend's infield, its roof rising over the back straight
// (the runners come out from behind it), its glazed front with floors and columns; nothing over the
// home straight and what lies in front of it.
void PaintStand(IndexedPicture& pic, int x0, int y0, bool mirror, uint32_t variant)
{
    for (int y = 0; y < pic.H(); ++y)
        for (int x = 0; x < pic.W(); ++x) {
            const int px = x0 + x, py = y0 + y;
            const float xs = mirror ? float(px) + 0.5f : float(kTurnMirrorSum - px) - 0.5f;
            const TurnGroundPoint g = TurnGroundAt(xs, float(py) + 0.5f);
            if (g.kind != kTurnSky && g.along > TurnTurningAlong() && g.lane > -4) continue;
            const float depth = float(py - 180);
            const float roofLine = 2 + 3 * std::sin(float(px) * 0.015f + float(variant));
            if (depth < roofLine) continue;
            Rgb c;
            const int column = int(xs) % 46;
            if (depth < roofLine + 5) c = Rgb{214, 216, 222};           // the roof's edge
            else if (depth < roofLine + 9) c = Rgb{96, 100, 110};       // its shadow
            else if (column < 4) c = Rgb{178, 178, 184};                // the columns
            else if (int(depth) % 14 < 2) c = Rgb{150, 152, 160};        // the floors
            else {
                // Glass with the sky in it, lit windows here and there.
                const float n = Hash(int(xs) / 6, int(depth) / 14, 31 + variant);
                c = art::Mix(Rgb{70, 96, 130}, Rgb{150, 180, 210}, 0.3f + 0.4f * float(int(depth) % 14) / 14);
                if (n > 0.8f) c = Rgb{230, 214, 150};
            }
            pic.SetRgb(x, y, c);
        }
}

// The panorama's style of a near part (303..322, and the alternate scenery's on dirt).
TurnStyle NearStyle(uint32_t entry)
{
    TurnStyle st;
    if (entry == kAlternateDirtNearMirrored || entry == kAlternateDirtNear) {
        st.mirror = entry == kAlternateDirtNearMirrored;
        st.special = true;
        st.dirt = true;
        return st;
    }
    st.mirror = entry < 313;
    const uint32_t k = (entry - 303) % 10;
    st.special = k == 9;
    st.dirt = k >= 3 && k <= 5;
    st.altTurf = k >= 6 && k <= 8;
    st.going = st.special ? 0 : k % 3;
    return st;
}

}  // namespace

Bytes PaintTurnViewScenery(uint32_t entry, const std::vector<TrackSource>& tracks)
{
    Bytes out;
    const uint32_t role = GraphicsEntryRole(entry);
    switch (role) {
        case kRoleTurnNear: {
            const TurnStyle st = NearStyle(entry);
            AppendRegion(out, st, st.mirror ? kTurnSideWidth : 0, 248, kTurnNearWidth, kTurnNearHeight);
            return out;
        }
        case kRoleTurnMiddle: {
            // The kinds that read this middle part: its surface, and the direction most of their
            // courses run (one picture serves both). Track 50's on dirt is its turf one's twin.
            const uint32_t model = entry == kAlternateDirtMiddle ? 371 : entry;
            TurnStyle st;
            uint32_t right = 0, left = 0, dirt = 0, turf = 0;
            for (uint32_t t = 0; t < tracks.size(); ++t)
                for (uint32_t s = 0; s < 2; ++s)
                    for (uint32_t special : {0u, kGraphicsSpecialFlag}) {
                        if (!tracks[t].course[s]) continue;
                        const uint32_t flags = (tracks[t].right[s] ? kGraphicsMirrorFlag : 0) | special;
                        const uint32_t c10 = GetCourseKindEntry(GetCourseKind(t, s, flags), kC10);
                        if (model < c10 || model > c10 + (special ? 0 : 2)) continue;
                        (tracks[t].right[s] ? right : left) += 1;
                        (s ? dirt : turf) += 1;
                    }
            st.mirror = right >= left;
            st.dirt = entry == kAlternateDirtMiddle || dirt > turf;
            st.going = (model - 323) % 3;
            AppendRegion(out, st, st.mirror ? kTurnSideWidth : 0, 168, kTurnMiddleWidth, kTurnMiddleHeight);
            AppendRegion(out, st, st.mirror ? 0 : kTurnMiddleWidth, 168, kTurnSideWidth, kTurnSideHeight);
            return out;
        }
        case kRoleTurnSky: {
            // 374 + going (+ 6 for the hills, + 3 for the other direction); 386/387 and 388 the
            // alternate scenery's.
            TurnStyle st;
            if (entry >= 386) {
                st.mirror = entry != 387;
                st.hills = entry == 388;
            } else {
                const uint32_t k = entry - 374;
                st.hills = k >= 6;
                st.mirror = k % 6 < 3;
                st.going = k % 3;
            }
            AppendRegion(out, st, 0, 0, kTurnSkyWidth, kTurnSkyHeight, 168);
            return out;
        }
        case kRoleTurnDirtBand: {
            // An inner dirt course inside the back straight's rail.
            const bool mirror = entry < 420;
            IndexedPicture pic(kTurnDirtBandWidth, kTurnDirtBandHeight);
            for (int y = 0; y < pic.H(); ++y)
                for (int x = 0; x < pic.W(); ++x) {
                    const float xs = mirror ? float(x) + 0.5f : float(kTurnMirrorSum - x) - 0.5f;
                    const TurnGroundPoint g = TurnGroundAt(xs, float(160 + y) + 0.5f);
                    if (g.kind == kTurnInfield && g.lane < -2 && g.lane > -9 && g.along < TurnTurningAlong())
                        pic.SetRgb(x, y, art::Shade(Rgb{160, 118, 78}, 0.85f + 0.1f * float((x + y) % 3)));
                }
            pic.AppendTo(out);
            return out;
        }
        case kRoleTurnStandBig:
        case kRoleTurnStandPair:
        case kRoleTurnStandLow: {
            const bool mirror = role == kRoleTurnStandBig ? entry < 397 : role == kRoleTurnStandPair ? entry < 411 : entry % 2 == 1;
            const int x = mirror ? (role == kRoleTurnStandBig ? 808 : role == kRoleTurnStandPair ? 880 : 832) : 0;
            if (role == kRoleTurnStandBig) {
                IndexedPicture pic(kStandBigWidth, kStandBigHeight);
                PaintStand(pic, x, 180, mirror, entry);
                pic.AppendTo(out);
                return out;
            }
            const int w = role == kRoleTurnStandPair ? kStandPairWidth : kStandLowWidth;
            const int* heights = role == kRoleTurnStandPair ? kStandPairHeights : kStandLowHeights;
            const int tops[2] = {216, role == kRoleTurnStandPair ? 184 : 180};
            for (int k = 0; k < 2; ++k) {
                IndexedPicture pic(w, heights[k]);
                PaintStand(pic, x, tops[k], mirror, entry + uint32_t(k));
                pic.AppendTo(out);
            }
            return out;
        }
        default: break;
    }
    return PaintTurnViewRunners(entry);
}

}  // namespace race_graphics
