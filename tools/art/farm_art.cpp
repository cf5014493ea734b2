// The pictures of the farm scene: every building, paddock and course on its ground, the size of
// the spot it stands on and transparent around it, in the season of its key and the colour of
// its variant, drawn in one light from the upper left so that a composed scene reads as one
// farm. The keys follow the farm scene's tables (ui/farm_scene.h).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/farm_horse_spots.h"
#include "subjects.h"
#include "ui/farm_scene.h"

namespace art {

namespace {

// Season of a key's season offset 0..3: autumn, spring, summer, winter.
constexpr int kSeasonOfOffset[4] = {2, 0, 1, 3};

const Rgb kGrass[4] = {{112, 176, 84}, {76, 150, 62}, {150, 150, 70}, {224, 230, 238}};
const Rgb kLeaves[4] = {{240, 176, 204}, {44, 122, 52}, {214, 118, 44}, {150, 140, 130}};
const Rgb kSoil{156, 118, 78};
const Rgb kRail{246, 244, 236};
const Rgb kSnow{244, 246, 252};
const Rgb kWindow{70, 110, 160};

// The roof colours of the eight variants.
Rgb RoofOf(int variant)
{
    static const Rgb roofs[8] = {{170, 52, 44}, {44, 84, 150}, {52, 118, 70}, {120, 70, 40},
                                 {90, 90, 100}, {150, 110, 40}, {110, 50, 110}, {40, 120, 130}};
    return roofs[variant & 7];
}
Rgb WallOf(int variant)
{
    static const Rgb walls[8] = {{236, 226, 204}, {220, 210, 190}, {244, 240, 230}, {200, 170, 130},
                                 {226, 220, 214}, {232, 214, 170}, {230, 222, 232}, {214, 228, 226}};
    return walls[variant & 7];
}

// The lot: a flattened diamond of grass with a rail fence along its front edges.
void Lot(Painter& p, int season, float fill, bool fence)
{
    const float W = float(p.W()), H = float(p.H());
    const float cx = W / 2, cy = H * 0.62f, rx = W * 0.48f * fill, ry = H * 0.36f * fill;
    p.Polygon({{cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}}, kGrass[season]);
    p.Polygon({{cx - rx, cy}, {cx, cy + ry}, {cx, cy + ry + 4}, {cx - rx, cy + 3}}, Shade(kGrass[season], 0.75f));
    p.Polygon({{cx + rx, cy}, {cx, cy + ry}, {cx, cy + ry + 4}, {cx + rx, cy + 3}}, Shade(kGrass[season], 0.65f));
    if (!fence) return;
    for (int k = 0; k < 2; ++k) {
        const float y0 = cy - 10 + k * 5;
        p.Line(cx - rx + 6, y0 + 6, cx, y0 + ry + 2, 1.5f, kRail);
        p.Line(cx, y0 + ry + 2, cx + rx - 6, y0 + 6, 1.5f, kRail);
    }
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        p.Line(cx - rx + 6 + (rx - 6) * t, cy - 6 + (ry + 2) * t, cx - rx + 6 + (rx - 6) * t, cy + 2 + (ry + 2) * t, 2, kRail);
        p.Line(cx + (rx - 6) * t, cy + ry - 4 - (ry + 2) * t, cx + (rx - 6) * t, cy + ry + 4 - (ry + 2) * t, 2, kRail);
    }
}

void Tree(Painter& p, float x, float y, float s, int season)
{
    p.FillRect(int(x - s * 0.06f), int(y - s * 0.45f), std::max(2, int(s * 0.12f)), int(s * 0.45f), Rgb{100, 70, 40});
    p.Ellipse(x, y - s * 0.62f, s * 0.32f, s * 0.34f, kLeaves[season]);
    p.Ellipse(x - s * 0.1f, y - s * 0.7f, s * 0.16f, s * 0.14f, Shade(kLeaves[season], 1.15f));
}

void Horse(Painter& p, float x, float y, float s, int coat)
{
    static const Rgb coats[4] = {{120, 70, 40}, {70, 40, 24}, {160, 110, 60}, {200, 200, 196}};
    const Rgb c = coats[coat & 3];
    p.Ellipse(x, y, s * 0.5f, s * 0.22f, c);
    p.Line(x + s * 0.4f, y - s * 0.1f, x + s * 0.62f, y - s * 0.42f, s * 0.16f, c);
    p.Ellipse(x + s * 0.66f, y - s * 0.44f, s * 0.14f, s * 0.09f, c);
    for (int k = 0; k < 4; ++k) p.Line(x - s * 0.35f + k * s * 0.22f, y + s * 0.1f, x - s * 0.35f + k * s * 0.22f, y + s * 0.5f, s * 0.07f, Shade(c, 0.8f));
}

// A building block seen from the front left: wall, side, roof with the variant's colour, snow in
// winter, windows and a door.
// The roof of a building painted for the facilities screen: the colour of its swatch there
// instead of a farm variant's (set while that screen's pictures are painted).
const Rgb* g_roofColour = nullptr;

void Building(Painter& p, float x, float y, float w, float h, float depth, int variant, int season, int windows, bool door)
{
    const Rgb wall = WallOf(variant), roof = season == 3 ? kSnow : g_roofColour ? *g_roofColour : RoofOf(variant);
    p.Polygon({{x + w, y}, {x + w + depth, y - depth * 0.5f}, {x + w + depth, y + h - depth * 0.5f}, {x + w, y + h}}, Shade(wall, 0.72f));
    p.FillRect(int(x), int(y), int(w), int(h), wall);
    const float rise = h * 0.45f;
    p.Polygon({{x - 4, y + 2}, {x + w * 0.5f, y - rise}, {x + w + 4, y + 2}}, Shade(roof, 0.9f));
    p.Polygon({{x + w * 0.5f, y - rise}, {x + w * 0.5f + depth, y - rise - depth * 0.5f}, {x + w + depth + 4, y - depth * 0.5f + 2}, {x + w + 4, y + 2}},
              roof);
    for (int k = 0; k < windows; ++k) {
        const float wx = x + w * (0.12f + 0.76f * float(k) / float(std::max(1, windows)));
        p.FillRect(int(wx), int(y + h * 0.22f), std::max(3, int(w * 0.09f)), std::max(3, int(h * 0.22f)), kWindow);
    }
    if (door) p.FillRect(int(x + w * 0.44f), int(y + h * 0.5f), std::max(4, int(w * 0.12f)), int(h * 0.5f), Rgb{96, 64, 40});
}

// The building of a facility by its kind of use.
void Facility(Painter& p, int facility, float scale, int variant, int season, bool grand)
{
    const float W = float(p.W()), H = float(p.H());
    const float bw = W * 0.44f * scale, bh = H * 0.28f * scale, d = bw * 0.35f;
    const float x = W / 2 - (bw + d) / 2, y = H * 0.58f - bh;
    switch (facility) {
    case 1:  // office: a house with a sign
        Building(p, x, y, bw, bh, d, variant, season, 3, true);
        p.FillRect(int(x + bw * 0.25f), int(y - 6), int(bw * 0.5f), 8, Rgb{60, 40, 24});
        if (grand) Building(p, x + bw + d * 0.2f, y + bh * 0.3f, bw * 0.5f, bh * 0.7f, d * 0.6f, variant, season, 2, false);
        break;
    case 2:  // stable: a long low barn with many doors
        Building(p, x - bw * 0.2f, y + bh * 0.2f, bw * 1.4f, bh * 0.8f, d, variant, season, 0, false);
        for (int k = 0; k < 6; ++k) p.FillRect(int(x - bw * 0.15f + k * bw * 0.22f), int(y + bh * 0.55f), std::max(3, int(bw * 0.12f)), int(bh * 0.45f), Rgb{110, 70, 40});
        break;
    case 6:  // young horses' barn with a small paddock
        Building(p, x, y, bw * 0.8f, bh, d, variant, season, 2, true);
        Horse(p, W * 0.7f, H * 0.7f, H * 0.09f, variant);
        break;
    case 7:  // stallion barn: tall and dark
        Building(p, x, y - bh * 0.2f, bw, bh * 1.2f, d, variant, season, 2, true);
        p.FillRect(int(x + bw * 0.1f), int(y + bh * 0.1f), int(bw * 0.8f), 4, Rgb{200, 170, 60});
        break;
    case 8:  // rest barn with a wide roof
        Building(p, x - bw * 0.1f, y + bh * 0.1f, bw * 1.2f, bh * 0.9f, d, variant, season, 4, true);
        break;
    case 9:  // visitors' house with flags
        Building(p, x, y, bw, bh, d, variant, season, 3, true);
        for (int k = 0; k < 3; ++k) {
            const float fx = x + bw * (0.2f + 0.3f * k);
            p.Line(fx, y - bh * 0.6f, fx, y - bh * 1.1f, 2, Rgb{90, 90, 90});
            p.Polygon({{fx, y - bh * 1.1f}, {fx + 14, y - bh * 1.02f}, {fx, y - bh * 0.94f}}, FromHsv(float((variant + k) % 8) / 8.0f, 0.8f, 0.9f));
        }
        break;
    case 10:  // veterinary clinic: white with a red cross
        Building(p, x, y, bw, bh, d, 2, season, 3, true);
        p.FillRect(int(x + bw * 0.42f), int(y - bh * 0.05f), int(bw * 0.16f), int(bh * 0.12f), Rgb{200, 40, 40});
        p.FillRect(int(x + bw * 0.47f), int(y - bh * 0.15f), int(bw * 0.06f), int(bh * 0.32f), Rgb{200, 40, 40});
        break;
    case 11:  // hot spring: a steaming pool under a roof
        p.Ellipse(W / 2, H * 0.62f, bw * 0.7f, bh * 0.45f, Rgb{120, 110, 100});
        p.Ellipse(W / 2, H * 0.62f, bw * 0.6f, bh * 0.36f, Rgb{90, 170, 200});
        for (int k = 0; k < 3; ++k) p.Curve({W / 2 - 20 + k * 20.0f, H * 0.55f}, {W / 2 - 30 + k * 20.0f, H * 0.45f}, {W / 2 - 16 + k * 20.0f, H * 0.35f}, 3, Rgb{236, 236, 240});
        Building(p, x - bw * 0.3f, y + bh * 0.2f, bw * 0.5f, bh * 0.6f, d * 0.5f, variant, season, 1, true);
        break;
    default:
        break;
    }
}

// Work under way: a frame of beams, scaffolding and a crane.
void Construction(Painter& p, int season)
{
    const float W = float(p.W()), H = float(p.H());
    Lot(p, season, 0.8f, false);
    const float x = W * 0.3f, y = H * 0.3f, w = W * 0.36f, h = H * 0.3f;
    p.Polygon({{x, y + h}, {x + w, y + h}, {x + w + 30, y + h - 15}, {x + 30, y + h - 15}}, kSoil);
    const Rgb beam{196, 160, 100};
    for (int k = 0; k <= 4; ++k) p.Line(x + w * k / 4, y, x + w * k / 4, y + h, 3, beam);
    p.Line(x, y, x + w, y, 3, beam);
    p.Line(x, y + h / 2, x + w, y + h / 2, 2, beam);
    for (int k = 0; k < 4; ++k) p.Line(x + w * k / 4, y + h, x + w * (k + 1) / 4, y, 1.5f, Shade(beam, 0.8f));
    p.Line(x + w + 40, y + h, x + w + 40, y - h * 0.6f, 4, Rgb{230, 180, 30});
    p.Line(x + w * 0.4f, y - h * 0.6f, x + w + 60, y - h * 0.6f, 3, Rgb{230, 180, 30});
    p.Line(x + w * 0.5f, y - h * 0.6f, x + w * 0.5f, y - h * 0.1f, 1, Rgb{60, 60, 60});
}

// ---- Where the paddock's horses stand ---------------------------------------------------------
//
// The home screen puts its horses on the paddock of sceneries 0..7 at the places of the spot
// table. The paddock picture is laid out around those places, and no picture of a scenery puts a
// tree where a horse of that scenery stands.

struct Box {
    float x, y, w, h;
    bool Meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

uint32_t PaddockSpot(uint32_t place)
{
    for (uint32_t spot = 0; spot < kPlaceSpots; ++spot)
        if (GetPlaceSpotKind(place, spot) == 2) return spot;
    return kPlaceSpots;
}

FarmDrawEntry EntryOfSpot(uint32_t place, uint32_t spot)
{
    for (const FarmDrawEntry& e : kFarmDrawOrder[place])
        if (e.spot == spot) return e;
    return FarmDrawEntry{0, 0, 0};
}

// Whether the picture of this base shows on the spot of the place (its own picture, its slope or
// its course).
bool ShowsBase(uint32_t place, uint32_t spot, int base)
{
    const int32_t own = kFarmPlacePictures[place].spot[spot];
    const uint32_t kind = GetPlaceSpotKind(place, spot);
    return own == base || (kind == 3 && kFarmPlacePictures[place].slope == base) ||
           (kind == 4 && kFarmPlacePictures[place].track == base);
}

// The horses' pictures, mares and foals, on every scenery that shows the picture of this base,
// in the picture's coordinates.
std::vector<Box> HorseBoxes(int base, bool paddockOnly = false)
{
    std::vector<Box> boxes;
    for (uint32_t place = 0; place < kFarmHorseSceneries; ++place) {
        const uint32_t paddock = PaddockSpot(place);
        if (paddock >= kPlaceSpots) continue;
        const FarmDrawEntry pe = EntryOfSpot(place, paddock);
        const float side = float(kFarmHorseIconSizes[paddock <= 4 ? 1 : 0]);
        for (uint32_t spot = 0; spot < kPlaceSpots; ++spot) {
            if (!ShowsBase(place, spot, base) || (paddockOnly && spot != paddock)) continue;
            const FarmDrawEntry e = EntryOfSpot(place, spot);
            for (uint32_t j = 1; j < kFarmHorseSpotPoints; ++j) {
                const FarmHorsePoint pt = g_FarmHorseSpots[place][j];
                if (pt.x == 0 && pt.y == 0) continue;
                const float x = float(pe.x + pt.x - e.x), y = float(pe.y + pt.y - e.y);
                boxes.push_back({x, y, side, side});
                boxes.push_back({x + kFoalOffsetX, y + kFoalOffsetY, side, side});
            }
        }
    }
    return boxes;
}

bool Clear(const Box& b, const std::vector<Box>& horses)
{
    for (const Box& h : horses)
        if (b.Meets(h)) return false;
    return true;
}

// Up to `count` trees along the lot's sides, each where no horse stands.
void Trees(Painter& p, int season, uint64_t seed, int count, const std::vector<Box>& horses)
{
    Rng r(seed);
    const float W = float(p.W()), H = float(p.H()), s = H * 0.4f;
    static const float spots[][2] = {{0.12f, 0.6f}, {0.88f, 0.6f}, {0.06f, 0.5f}, {0.94f, 0.5f}, {0.22f, 0.42f}, {0.78f, 0.42f}};
    int planted = 0;
    for (const auto& at : spots) {
        if (planted == count) break;
        const float x = W * at[0] + r.Range(-8, 8), y = H * at[1];
        if (!Clear(Box{x - s * 0.36f, y - s * 0.98f, s * 0.72f, s}, horses)) continue;
        Tree(p, x, y, s, season);
        ++planted;
    }
}

// The paddock: a fenced lot of grass laid around the places of its horses.
void Paddock(Painter& p, int season, uint64_t seed, const std::vector<Box>& horses)
{
    const float W = float(p.W()), H = float(p.H());
    // The hooves of every horse: the foot of each picture.
    float x0 = W, x1 = 0, y0 = H, y1 = 0;
    for (const Box& b : horses) {
        x0 = std::min(x0, b.x + b.w * 0.2f);
        x1 = std::max(x1, b.x + b.w * 0.8f);
        y0 = std::min(y0, b.y + b.h * 0.85f);
        y1 = std::max(y1, b.y + b.h * 0.95f);
    }
    float cx = W / 2, cy = H * 0.62f, rx = W * 0.456f, ry = H * 0.342f;
    if (!horses.empty()) {
        cx = (x0 + x1) / 2;
        cy = (y0 + y1) / 2 + 4;
        const float dx = (x1 - x0) / 2, dy = (y1 - y0) / 2 + 4;
        rx = std::max(W * 0.32f, (dx + dy / 0.46f) / 0.8f);
        ry = rx * 0.46f;
    }
    const Rgb grass = kGrass[season];
    p.Polygon({{cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}}, grass);
    p.Polygon({{cx - rx, cy}, {cx, cy + ry}, {cx, cy + ry + 4}, {cx - rx, cy + 3}}, Shade(grass, 0.75f));
    p.Polygon({{cx + rx, cy}, {cx, cy + ry}, {cx, cy + ry + 4}, {cx + rx, cy + 3}}, Shade(grass, 0.65f));
    // Worn earth where the horses graze most, then the rails on all four sides.
    if (season != 3) p.Ellipse(cx, cy + ry * 0.1f, rx * 0.35f, ry * 0.3f, Shade(grass, 0.92f), 0.6f);
    const float inset = 5;
    const PointF left{cx - rx + inset, cy}, top{cx, cy - ry + inset * 0.5f}, right{cx + rx - inset, cy}, bottom{cx, cy + ry - inset * 0.5f};
    auto rail = [&](PointF a, PointF b) {
        for (int k = 0; k < 2; ++k) p.Line(a.x, a.y - 6 + 4 * k, b.x, b.y - 6 + 4 * k, 1.4f, kRail);
        for (float t = 0; t <= 1.0f; t += 0.1f) {
            const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            p.Line(x, y - 8, x, y, 1.8f, kRail);
        }
    };
    rail(left, top);
    rail(top, right);
    rail(left, bottom);
    rail(bottom, right);
    Trees(p, season, seed, 2, horses);
}

// A paddock, a slope or the plain ground of a spot.
void Ground(Painter& p, int season, uint64_t seed, bool pasture, int base)
{
    if (pasture) {
        Paddock(p, season, seed, HorseBoxes(base, true));
        return;
    }
    Lot(p, season, 0.95f, false);
    Trees(p, season, seed, 2, HorseBoxes(base));
}

void Slope(Painter& p, int season)
{
    const float W = float(p.W()), H = float(p.H());
    Lot(p, season, 0.95f, false);
    const Rgb chip = season == 3 ? Rgb{200, 196, 190} : Rgb{186, 150, 104};
    p.Polygon({{W * 0.08f, H * 0.66f}, {W * 0.8f, H * 0.2f}, {W * 0.9f, H * 0.26f}, {W * 0.2f, H * 0.76f}}, chip);
    p.Line(W * 0.08f, H * 0.66f, W * 0.8f, H * 0.2f, 2, kRail);
    p.Line(W * 0.2f, H * 0.76f, W * 0.9f, H * 0.26f, 2, kRail);
}

void Track(Painter& p, int season)
{
    const float W = float(p.W()), H = float(p.H());
    Lot(p, season, 0.98f, false);
    p.Ellipse(W / 2, H * 0.6f, W * 0.4f, H * 0.26f, season == 3 ? Rgb{206, 202, 198} : kSoil);
    p.Ellipse(W / 2, H * 0.6f, W * 0.31f, H * 0.17f, kGrass[season]);
    p.Ellipse(W / 2, H * 0.6f, W * 0.4f, H * 0.26f, kRail, 0.0f);
}

bool IsSlopeBase(int base)
{
    for (const FarmPlacePictures& pl : kFarmPlacePictures)
        if (pl.slope == base) return true;
    return false;
}
bool IsPastureBase(int base)
{
    for (uint32_t place = 0; place < kFarmPlaces; ++place)
        for (uint32_t spot = 0; spot < kPlaceSpots; ++spot)
            if (GetPlaceSpotKind(place, spot) == 2 && kFarmPlacePictures[place].spot[spot] == base) return true;
    return false;
}

// Facility of a farm archive letter K, L, M..R.
int FacilityOfArchive(char letter)
{
    if (letter == 'K') return 1;
    if (letter == 'L') return 2;
    return 6 + (letter - 'M');
}

// The size step of the building: 2 the smallest, 1, 0, and 3 the grandest.
float ScaleOfStep(int m)
{
    static const float scales[4] = {0.85f, 0.72f, 0.6f, 1.0f};
    return scales[m & 3];
}

// The facility code of each kind of the facilities screen (basic, slope, track, vet, hot spring,
// young horses, stallions, resting horses, pasture, visitors) and its short name.
constexpr int kCodeOfKind[10] = {1, 4, 5, 10, 11, 6, 7, 8, 12, 9};
const char* const kKindShortNames[10] = {"基本", "坂路", "トラック", "獣医", "温泉", "育成", "種牡馬", "休養", "牧草", "観光"};

// The eight building colours the facilities screen offers, as its swatches show them.
Rgb SwatchColour(int colour)
{
    static const uint16_t swatches[8] = {0x6318, 0x5D08, 0x2A5F, 0x1E88, 0x6F60, 0x4C1F, 0x3DEF, 0x7EB0};
    const uint16_t c = swatches[colour & 7];
    return Rgb{((c >> 10) & 31) * 255 / 31, ((c >> 5) & 31) * 255 / 31, (c & 31) * 255 / 31};
}

// A kind's facility on its lot in summer, the larger the further its step (0..3).
void KindOnLot(Painter& p, int kind, int step, int colour)
{
    const int code = kCodeOfKind[kind];
    if (code == 4) {
        Slope(p, 1);
    } else if (code == 5) {
        Track(p, 1);
    } else if (code == 12) {
        Lot(p, 1, 0.95f, true);
        for (int k = 0; k < 3; ++k) Horse(p, float(p.W()) * (0.3f + 0.2f * float(k)), float(p.H()) * (0.62f + 0.06f * float(k % 2)), float(p.H()) * 0.08f, k);
    } else {
        Lot(p, 1, 0.9f, false);
        const Rgb roof = SwatchColour(colour);
        g_roofColour = &roof;
        static const float scales[4] = {0.8f, 0.92f, 1.04f, 1.16f};
        if (code == 1) {
            // The basic facilities: the office and the stable beside it.
            Facility(p, 2, scales[step & 3] * 0.8f, colour, 1, false);
            Facility(p, 1, scales[step & 3] * 0.7f, colour, 1, step >= 3);
        } else {
            Facility(p, code, scales[step & 3], colour, 1, step >= 3);
        }
        g_roofColour = nullptr;
    }
}

}  // namespace

void DrawFacilityPreview(Painter& p, int kind, int step, int colour)
{
    p.VGradient(0, 0, p.W(), p.H(), Rgb{150, 200, 240}, Rgb{214, 234, 246});
    KindOnLot(p, kind, step, colour);
    p.Frame(0, 0, p.W(), p.H(), kGoldDark, 1);
}

void DrawFacilityStatus(Painter& p, Fonts& f, int kind, int stage)
{
    // The kind's facility small, its name under it and its stage as lit pips: the buttons of the
    // facilities screen are told apart by these.
    p.VGradient(0, 0, p.W(), p.H(), Rgb{150, 200, 240}, Rgb{200, 226, 240});
    Painter lot(p.W(), p.H() - 14, false);
    KindOnLot(lot, kind, std::min(stage, 3), 0);
    p.Stamp(lot, 0, -2);
    p.VGradient(0, p.H() - 16, p.W(), 16, Rgb{40, 60, 110}, Rgb{20, 34, 72});
    p.TextCentred(f.gothic, kKindShortNames[kind], 0, p.H() - 16, p.W() - 22, 16, 13, kWhite);
    for (int k = 0; k < 4; ++k)
        p.Ellipse(float(p.W()) - 20.0f + 5.0f * float(k), float(p.H()) - 8.0f, 1.8f, 1.8f, k < stage ? kGold : Rgb{90, 100, 130});
    p.Frame(0, 0, p.W(), p.H(), kGoldDark, 1);
}

void DrawFarmPicture(Painter& p, const std::string& archive, int key)
{
    const char letter = archive.back();
    if (letter == 'S') {
        const int season = kSeasonOfOffset[key & 3], base = key & ~3;
        if (key >= kConstructionBase && key < kConstructionBase + 32) Construction(p, season);
        else if (key < kConstructionBase) Track(p, season);
        else if (IsSlopeBase(base)) Slope(p, season);
        else Ground(p, season, Hash(0x6A0D, uint64_t(base)), IsPastureBase(base), base);
        return;
    }
    const int facility = FacilityOfArchive(letter);
    // K and L: spot base + 32 m + 4 variant + season; M..R: season + 32 m + 128 (kind - 5) + 4 variant.
    const int local = key % 128;
    const int season = kSeasonOfOffset[local & 3], variant = (local / 4) % 8, m = (local / 32) % 4;
    Lot(p, season, 0.9f, false);
    Facility(p, facility, ScaleOfStep(m), variant, season, m == 3);
}

}  // namespace art
