#include "subjects.h"

#include <iconv.h>

#include "screens/lists/trophy_spots.h"
#include "year_end/sire_line_founders.h"
#include "silks_designs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace art {

namespace {

// White where `ink` (one byte a pixel of the painter) is set, and the dark outline on every
// pixel beside it; the rest stays as it is.
void PaintRingedInk(Painter& p, const std::vector<uint8_t>& ink)
{
    const int W = p.W(), H = p.H();
    const Rgb outline{20, 20, 40};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (ink[size_t(y) * W + x]) {
                p.Set(x, y, kWhite);
                continue;
            }
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1 && !beside; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    beside = nx >= 0 && ny >= 0 && nx < W && ny < H && ink[size_t(ny) * W + nx];
                }
            if (beside) p.Set(x, y, outline);
        }
}

// A sign written among a plate's or a list's figures (億, 万, 位, 頭, 勝, 月...): one wide
// character at the cell's full height, as the plates' own captions are lettered, its strokes
// solid (coverage of half or more) and ringed in a dark outline that may meet the cell's edge,
// centred on its ink. Shrunk to leave room for a whole outline and smoothed, a dense character
// blurred into a grey blob. False for any other label (digits, several characters).
bool DrawSignGlyph(Painter& p, Font& font, const std::string& label)
{
    const std::vector<uint32_t> code = DecodeUtf8(label);
    const int W = p.W(), H = p.H();
    if (code.size() != 1 || code[0] < 0x3000 || H < 16) return false;
    const Font::Glyph& g = font.Get(code[0], H);
    int left = g.width, right = -1, top = g.rows, bottom = -1;
    for (int r = 0; r < g.rows; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.coverage[size_t(r) * g.width + q] >= 128) {
                left = std::min(left, q), right = std::max(right, q);
                top = std::min(top, r), bottom = std::max(bottom, r);
            }
    if (right < 0) return false;
    const int x0 = (W - (right - left + 1)) / 2 - left, y0 = (H - (bottom - top + 1)) / 2 - top;
    std::vector<uint8_t> ink(size_t(W) * H, 0);
    for (int r = top; r <= bottom; ++r)
        for (int q = left; q <= right; ++q) {
            const int x = x0 + q, y = y0 + r;
            if (x >= 0 && y >= 0 && x < W && y < H && g.coverage[size_t(r) * g.width + q] >= 128) ink[size_t(y) * W + x] = 1;
        }
    PaintRingedInk(p, ink);
    return true;
}

// A figure written beside those signs (the digits of the record's 「4戦 0勝」, of the counts
// before 位 and 頭): its digits as large as the cell's height allows with a row of outline
// above and below, solid and ringed in the same way, side by side a pixel apart and centred.
// Smoothed at the font's own size, the digits stood small and grey beside the solid signs.
// False for a label that is not all digits.
bool DrawSolidDigits(Painter& p, Font& font, const std::string& label)
{
    const int W = p.W(), H = p.H();
    if (label.empty() || H < 12) return false;
    for (const char c : label)
        if (c < '0' || c > '9') return false;
    // Each digit's ink box at a size, in rows from the baseline.
    struct Box {
        const Font::Glyph* g;
        int left, right, top, bottom;
    };
    auto boxes = [&](int size, std::vector<Box>& out, int& width, int& top, int& bottom) {
        out.clear();
        width = -1, top = 1 << 20, bottom = -(1 << 20);
        for (const char c : label) {
            const Font::Glyph& g = font.Get(uint32_t(c), size);
            Box b{&g, g.width, -1, g.rows, -1};
            for (int r = 0; r < g.rows; ++r)
                for (int q = 0; q < g.width; ++q)
                    if (g.coverage[size_t(r) * g.width + q] >= 128) {
                        b.left = std::min(b.left, q), b.right = std::max(b.right, q);
                        b.top = std::min(b.top, r), b.bottom = std::max(b.bottom, r);
                    }
            if (b.right < 0) return false;
            width += b.right - b.left + 2;
            top = std::min(top, b.top - g.top), bottom = std::max(bottom, b.bottom - g.top);
            out.push_back(b);
        }
        return true;
    };
    std::vector<Box> chosen;
    int width = 0, top = 0, bottom = 0;
    bool fits = false;
    for (int size = 2 * H; size >= 6 && !fits; --size)
        fits = boxes(size, chosen, width, top, bottom) && bottom - top + 1 <= H - 2 && width <= W - 2;
    if (!fits) return false;
    std::vector<uint8_t> ink(size_t(W) * H, 0);
    int x = (W - width) / 2;
    const int baseline = (H - (bottom - top + 1)) / 2 - top;
    for (const Box& b : chosen) {
        const Font::Glyph& g = *b.g;
        for (int r = b.top; r <= b.bottom; ++r)
            for (int q = b.left; q <= b.right; ++q) {
                const int px = x + q - b.left, py = baseline - g.top + r;
                if (px >= 0 && py >= 0 && px < W && py < H && g.coverage[size_t(r) * g.width + q] >= 128) ink[size_t(py) * W + px] = 1;
            }
        x += b.right - b.left + 2;
    }
    PaintRingedInk(p, ink);
    return true;
}

// "-" in the manifest stands for no label.
bool HasLabel(const std::string& label) { return !label.empty() && label != "-"; }

PointF Map(float x, float y, float ox, float oy, float sx, float sy, bool mirror, float w)
{
    return PointF{ox + (mirror ? w - x * sx : x * sx), oy + y * sy};
}

Rgb SeasonGrass(int season)
{
    static const Rgb g[4] = {{110, 180, 80}, {60, 140, 50}, {150, 140, 60}, {236, 240, 246}};
    return g[season & 3];
}

void Sky(Painter& p, int horizon, Rgb top, Rgb bottom, uint64_t seed, bool clouds = true)
{
    p.VGradient(0, 0, p.W(), horizon, top, bottom);
    if (!clouds) return;
    Rng r(seed);
    for (int c = 0; c < 5; ++c) {
        const float cx = r.Range(0, float(p.W())), cy = r.Range(20, float(horizon) * 0.6f);
        for (int k = 0; k < 4; ++k)
            p.Ellipse(cx + r.Range(-50, 50), cy + r.Range(-8, 8), r.Range(30, 60), r.Range(10, 18), kWhite, 0.55f);
    }
}

void Hills(Painter& p, int horizon, Rgb colour, uint64_t seed, float height)
{
    Rng r(seed);
    std::vector<PointF> poly{{0, float(horizon)}};
    const float phase = r.Range(0, 6.28f), freq = r.Range(0.006f, 0.012f);
    for (int x = 0; x <= p.W(); x += 16)
        poly.push_back({float(x), horizon - height * (0.6f + 0.4f * std::sin(x * freq + phase))});
    poly.push_back({float(p.W()), float(horizon)});
    p.Polygon(poly, colour);
}

void Tree(Painter& p, float x, float y, float s, Rgb leaves)
{
    p.FillRect(int(x - s * 0.08f), int(y - s * 0.4f), std::max(2, int(s * 0.16f)), int(s * 0.4f), Rgb{90, 60, 40});
    p.Ellipse(x, y - s * 0.6f, s * 0.35f, s * 0.35f, leaves);
    p.Ellipse(x - s * 0.15f, y - s * 0.5f, s * 0.25f, s * 0.22f, Shade(leaves, 0.85f));
    p.Ellipse(x + s * 0.1f, y - s * 0.75f, s * 0.2f, s * 0.18f, Shade(leaves, 1.15f));
}

void Fence(Painter& p, int y, int h, Rgb c)
{
    p.FillRect(0, y, p.W(), std::max(2, h / 6), c);
    p.FillRect(0, y + h / 2, p.W(), std::max(2, h / 6), c);
    for (int x = 10; x < p.W(); x += 60) p.FillRect(x, y - h / 6, std::max(3, h / 5), h + h / 6, Shade(c, 0.9f));
}

void Barn(Painter& p, float x, float y, float w, float h, bool snow)
{
    const Rgb wall{160, 50, 40};
    p.FillRect(int(x), int(y + h * 0.35f), int(w), int(h * 0.65f), wall);
    p.Polygon({{x - w * 0.05f, y + h * 0.38f}, {x + w * 0.5f, y}, {x + w * 1.05f, y + h * 0.38f}},
              snow ? Rgb{245, 245, 250} : Rgb{90, 60, 50});
    p.FillRect(int(x + w * 0.38f), int(y + h * 0.55f), int(w * 0.24f), int(h * 0.45f), Rgb{240, 230, 210});
    p.Line(x + w * 0.38f, y + h * 0.55f, x + w * 0.62f, y + h, 2, wall);
    p.Line(x + w * 0.62f, y + h * 0.55f, x + w * 0.38f, y + h, 2, wall);
}

void Grandstand(Painter& p, int x, int y, int w, int h)
{
    p.VGradient(x, y, w, h, Rgb{200, 200, 206}, Rgb{150, 150, 160});
    p.FillRect(x - 10, y - 12, w + 20, 14, Rgb{90, 96, 110});
    for (int row = 0; row < 4; ++row)
        for (int col = x + 8; col < x + w - 16; col += 22)
            p.FillRect(col, y + 12 + row * (h - 20) / 4, 14, (h - 20) / 8, Rgb{70, 90, 130});
}

void Rails(Painter& p, int y)
{
    p.FillRect(0, y, p.W(), 4, kWhite);
    for (int x = 0; x < p.W(); x += 40) p.FillRect(x, y, 3, 14, kWhite);
}

// The scene's title on a plate at the top right, or at the top left where the screen's own
// panels stand at the right.
void Caption(Painter& p, Fonts& f, const std::string& label, int size, bool left = false)
{
    if (!HasLabel(label)) return;
    const int tw = f.gothic.Measure(label, size) + size;
    const int x = left ? 16 : p.W() - tw - 16;
    p.BlendRect(x, 16, tw, size + size / 2, kNavy, 0.7f);
    p.Frame(x, 16, tw, size + size / 2, kGold, 2);
    p.TextCentred(f.gothic, label, x, 16, tw, size + size / 2, size, kWhite);
}

void Panel(Painter& p, Rgb top, Rgb bottom, bool bevel = true)
{
    p.VGradient(0, 0, p.W(), p.H(), top, bottom);
    if (bevel && p.W() > 8 && p.H() > 8) {
        p.Bevel(0, 0, p.W(), p.H(), std::max(1, std::min(p.W(), p.H()) / 60 + 1), Shade(top, 1.35f), Shade(bottom, 0.6f));
    }
}

void GoldFrame(Painter& p, int x, int y, int w, int h, int width)
{
    p.Bevel(x, y, w, h, width, Rgb{246, 220, 130}, kGoldDark);
    p.Frame(x + width, y + width, w - 2 * width, h - 2 * width, Shade(kGoldDark, 0.7f), 1);
}

}  // namespace

Coat CoatColour(int coat)
{
    // In the order of the coat names: bay, dark bay, chestnut, liver chestnut, brown, black,
    // three greys from dark to light, white.
    static const Coat coats[10] = {
        {{150, 84, 40}, {40, 28, 24}, {40, 28, 24}},
        {{96, 56, 34}, {30, 22, 20}, {30, 22, 20}},
        {{186, 100, 44}, {200, 120, 60}, {170, 90, 40}},
        {{120, 58, 32}, {170, 140, 100}, {112, 54, 30}},
        {{62, 42, 34}, {22, 18, 16}, {22, 18, 16}},
        {{40, 38, 42}, {20, 20, 24}, {20, 20, 24}},
        {{130, 130, 138}, {70, 70, 78}, {80, 80, 88}},
        {{176, 176, 182}, {120, 120, 128}, {110, 110, 118}},
        {{214, 214, 218}, {170, 170, 176}, {160, 160, 166}},
        {{240, 238, 234}, {228, 226, 222}, {222, 220, 216}},
    };
    return coats[((coat % 10) + 10) % 10];
}

void DrawHorse(Painter& p, float x, float y, float w, float h, int coat, bool mirror, int gait)
{
    const Coat c = CoatColour(coat);
    const float sx = w / 100.0f, sy = h / 80.0f;
    auto M = [&](float px, float py) { return Map(px, py, x, y, sx, sy, mirror, w); };
    auto E = [&](float cx, float cy, float rx, float ry, Rgb col) {
        const PointF q = M(cx, cy);
        p.Ellipse(q.x, q.y, rx * sx, ry * sy, col);
    };
    auto L = [&](float x0, float y0, float x1, float y1, float wd, Rgb col) {
        const PointF a = M(x0, y0), b = M(x1, y1);
        p.Line(a.x, a.y, b.x, b.y, wd * sx, col);
    };
    const float swing = gait ? 9.0f : 2.0f;
    // Far legs first, darker.
    const Rgb far = Shade(c.legs, 0.75f);
    L(70, 46, 74 + swing, 75, 3.4f, far);
    L(30, 44, 24 - swing, 75, 3.8f, far);
    // Tail and body.
    p.Curve(M(22, 32), M(8, 40), M(12 - swing * 0.3f, 62), 4.5f * sx, c.mane);
    E(28, 38, 13, 12.5f, c.body);
    E(48, 40, 25, 12, c.body);
    E(67, 39, 11, 11.5f, c.body);
    p.Polygon({M(60, 36), M(72, 24), M(79, 11), M(87, 9), M(84, 30), M(74, 46)}, c.body);
    p.Polygon({M(79, 8), M(86, 5), M(99, 21), M(97, 27), M(90, 26), M(81, 18)}, c.body);
    p.Polygon({M(82, 8), M(84, 0), M(87, 6)}, c.body);
    // Mane along the neck, near legs, hooves.
    p.Curve(M(64, 30), M(74, 16), M(84, 6), 3.0f * sx, c.mane);
    L(65, 46, 62 - swing, 75, 3.6f, c.legs);
    L(26, 44, 32 + swing, 75, 4.0f, c.legs);
    for (const auto& hoof : {M(62 - swing, 75), M(32 + swing, 75), M(74 + swing, 75), M(24 - swing, 75)})
        p.Ellipse(hoof.x, hoof.y, 2.2f * sx, 1.4f * sy, Rgb{30, 26, 24});
    // Eye and a light sheen along the back.
    const PointF eye = M(89, 14);
    p.Ellipse(eye.x, eye.y, 1.2f * sx, 1.2f * sy, Rgb{16, 12, 12});
    p.Curve(M(30, 29), M(48, 27), M(64, 30), 1.6f * sx, Shade(c.body, 1.18f));
}

void DrawHorseHead(Painter& p, int coat, int faceClass, bool young)
{
    const Coat c = CoatColour(coat);
    // A soft backdrop: sky over a meadow for adults, paler for young horses.
    p.VGradient(0, 0, p.W(), p.H(), young ? Rgb{200, 226, 240} : Rgb{150, 190, 230}, Rgb{230, 236, 210});
    p.FillRect(0, p.H() * 3 / 4, p.W(), p.H() / 4, young ? Rgb{150, 200, 110} : Rgb{110, 170, 90});
    const float s = young ? 0.85f : 1.0f;
    const float ox = young ? 10.0f : 0.0f, oy = young ? 24.0f : 0.0f;
    auto P = [&](float x, float y) { return PointF{ox + x * s * p.W() / 128.0f, oy + y * s * p.H() / 160.0f}; };
    p.Polygon({P(14, 170), P(34, 84), P(64, 50), P(98, 66), P(92, 170)}, Shade(c.body, 0.92f));
    p.Polygon({P(48, 42), P(66, 20), P(84, 14), P(100, 34), P(124, 94), P(120, 110), P(98, 114), P(78, 84), P(58, 74)},
              c.body);
    p.Polygon({P(64, 26), P(68, 2), P(78, 20)}, c.body);
    p.Polygon({P(56, 34), P(58, 12), P(66, 28)}, Shade(c.body, 0.8f));
    p.Curve(P(30, 110), P(40, 60), P(66, 22), 10 * s, c.mane);
    p.Curve(P(64, 22), P(74, 30), P(70, 40), 5 * s, c.mane);  // forelock
    const PointF eye = P(84, 46);
    p.Ellipse(eye.x, eye.y, 5 * s, 4 * s, Rgb{20, 14, 12});
    p.Ellipse(eye.x + 1.5f, eye.y - 1.5f, 1.5f * s, 1.2f * s, kWhite);
    const PointF nose = P(114, 100);
    p.Ellipse(nose.x, nose.y, 3.5f * s, 2.5f * s, Shade(c.body, 0.5f));
    p.Curve(P(102, 110), P(110, 113), P(118, 110), 1.5f * s, Shade(c.body, 0.6f));
    // Face markings by class.
    switch (faceClass % 7) {
    case 1: p.Polygon({P(82, 28), P(88, 24), P(92, 31), P(86, 35)}, kMarking); break;
    case 2: p.Polygon({P(84, 26), P(90, 26), P(118, 96), P(112, 98)}, kMarking); break;
    case 3: p.Ellipse(P(112, 92).x, P(112, 92).y, 4 * s, 5 * s, kMarking); break;
    case 4:
        p.Polygon({P(82, 28), P(88, 24), P(92, 31), P(86, 35)}, kMarking);
        p.Polygon({P(92, 44), P(95, 44), P(114, 90), P(110, 91)}, kMarking);
        break;
    case 5: p.Polygon({P(80, 24), P(92, 24), P(122, 98), P(108, 102)}, kMarking); break;
    case 6: p.Polygon({P(76, 22), P(94, 20), P(124, 96), P(104, 110), P(84, 60)}, kMarking); break;
    default: break;
    }
    p.Frame(0, 0, p.W(), p.H(), kGoldDark, 2);
}

void DrawFace(Painter& p, const FaceLook& look, bool backdrop)
{
    // Who the person is (face, hair, features) comes from the identity, what they wear and the
    // backdrop from the dress: a special person keeps one identity through the seasons.
    Rng who(Hash(0xFACE, look.identity));
    Rng dress(Hash(0xD2E55, look.dress));
    const bool female = look.female;
    const int age = std::clamp(look.age, 0, 3);
    static const Rgb skins[] = {{246, 214, 186}, {236, 196, 160}, {222, 178, 140}, {200, 152, 112}, {170, 120, 86}};
    const Rgb skin = skins[who.Below(5)];
    static const Rgb hairs[] = {{30, 24, 22}, {60, 40, 28}, {100, 70, 40}, {150, 110, 60}, {40, 36, 40}};
    Rgb hair = hairs[who.Below(5)];
    if (age == 3) hair = Rgb{200, 200, 204};
    if (age == 2 && who.Below(2)) hair = Mix(hair, Rgb{170, 170, 170}, 0.5f);

    // The backdrop: by the season for a special person's faces, else the dress's own.
    static const float kSeasonHue[4] = {0.94f, 0.55f, 0.08f, 0.6f};  // spring, summer, autumn, winter
    const bool seasonal = look.season >= 0;
    const float hueTop = seasonal ? kSeasonHue[look.season & 3] : dress.Unit();
    const Rgb bgTop = FromHsv(hueTop, seasonal && look.season == 3 ? 0.08f : 0.25f, 0.95f);
    const Rgb bgBottom = FromHsv(seasonal ? kSeasonHue[look.season & 3] + 0.05f * float(look.variant) : dress.Unit(), 0.35f, 0.65f);
    // Drawn even without the backdrop, so that the dress's draws stay the same either way.
    float glow[6][4];
    for (auto& g : glow) g[0] = dress.Range(0, 240), g[1] = dress.Range(0, 120), g[2] = dress.Range(20, 50), g[3] = dress.Range(20, 50);
    if (backdrop) {
        p.VGradient(0, 0, 240, 240, bgTop, bgBottom);
        for (const auto& g : glow) p.Ellipse(g[0], g[1], g[2], g[3], kWhite, 0.12f);
    }
    // Midsummer (season 2, variant 3) and New Year (season 3, variant 3) wear yukata and kimono.
    const bool midsummer = seasonal && look.season == 2 && look.variant == 3;
    const bool newYear = seasonal && look.season == 3 && look.variant == 3;

    const int hairStyle = female ? 2 + who.Below(2) : (age == 3 && who.Below(2) ? 4 : who.Below(2));
    if (hairStyle == 2) p.Ellipse(120, 140, 74, 92, hair);  // long hair behind
    // Clothes: a jacket, the collar and a tie or a blouse; yukata or kimono on the feast days.
    Rgb suit = FromHsv(dress.Unit(), dress.Range(0.2f, 0.6f), dress.Range(0.25f, 0.6f));
    if (midsummer) suit = Rgb{70, 110, 190};
    if (newYear) suit = Rgb{190, 40, 60};
    p.RoundGradient(22, 196, 196, 70, 40, Shade(suit, 1.1f), Shade(suit, 0.8f));
    if (midsummer || newYear) {
        p.Polygon({{84, 196}, {120, 240}, {156, 196}, {146, 196}, {120, 228}, {94, 196}}, midsummer ? kWhite : kGold);
    } else {
        p.Polygon({{96, 196}, {144, 196}, {120, 236}}, female ? Shade(suit, 1.5f) : kWhite);
        if (look.style == "auctioneer")
            p.Polygon({{104, 204}, {120, 212}, {136, 204}, {136, 220}, {120, 212}, {104, 220}}, Rgb{150, 20, 30});
        else if (!female)
            p.Polygon({{115, 204}, {125, 204}, {128, 236}, {112, 236}}, FromHsv(dress.Unit(), 0.7f, 0.6f));
    }
    p.FillRect(102, 160, 36, 42, Shade(skin, 0.88f));
    p.Ellipse(68, 122, 9, 15, Shade(skin, 0.92f));
    p.Ellipse(172, 122, 9, 15, Shade(skin, 0.92f));
    const float faceW = female ? 48.0f : who.Range(50, 56), faceH = female ? 62.0f : who.Range(60, 66);
    p.Ellipse(120, 116, faceW, faceH, skin);

    // Hair on top.
    switch (hairStyle) {
    case 0:
        p.Polygon({{66, 104}, {70, 70}, {96, 50}, {144, 50}, {170, 70}, {174, 104}, {160, 84}, {120, 76}, {80, 84}}, hair);
        break;
    case 1:
        p.Polygon({{64, 112}, {66, 70}, {100, 46}, {150, 48}, {174, 74}, {176, 110}, {166, 80}, {104, 72}, {76, 92}}, hair);
        break;
    case 2:
    case 3:
        p.Polygon({{64, 130}, {66, 72}, {100, 44}, {146, 46}, {176, 74}, {178, 132}, {164, 92}, {130, 80}, {90, 88}, {74, 100}},
                  hair);
        if (hairStyle == 3) p.Ellipse(120, 50, 28, 18, hair);
        break;
    default:
        p.Polygon({{66, 120}, {68, 96}, {80, 92}, {78, 122}}, hair);
        p.Polygon({{174, 120}, {172, 96}, {160, 92}, {162, 122}}, hair);
        break;
    }
    // A hair ornament that changes with the variant of a special person's faces.
    if (seasonal && female && look.variant > 0) {
        static const Rgb kOrnament[4] = {{240, 150, 180}, {250, 250, 250}, {230, 120, 40}, {200, 40, 60}};
        p.Ellipse(84 + 4.0f * float(look.variant), 68, 7, 7, kOrnament[look.season & 3]);
    }
    // Eyes, brows, nose and mouth.
    const float eyeY = 118 + who.Range(-3, 3), gap = who.Range(19, 23);
    for (int side = -1; side <= 1; side += 2) {
        const float ex = 120 + side * gap;
        p.Ellipse(ex, eyeY, 8.5f, 5, kWhite);
        p.Ellipse(ex, eyeY, 4, 4.6f, Rgb{50, 34, 26});
        p.Ellipse(ex + 1.2f, eyeY - 1.5f, 1.2f, 1.2f, kWhite);
        p.Line(ex - 10, eyeY - 12 - (female ? 1 : 0), ex + 10, eyeY - 13 + side * who.Range(-1, 1), female ? 2.0f : 3.2f,
               Shade(hair, age == 3 ? 0.7f : 1.0f));
        if (female) p.Line(ex - 9, eyeY - 4, ex + 9, eyeY - 5, 1.5f, Rgb{40, 30, 30});
    }
    p.Curve({120, 124}, {114, 142}, {124, 146}, 2.2f, Shade(skin, 0.75f));
    const float smile = who.Range(-2, 5);
    p.Curve({106, 164}, {120, 166 + smile}, {134, 164}, female ? 3.2f : 2.4f, female ? Rgb{190, 70, 80} : Shade(skin, 0.55f));
    if (age >= 2) {
        p.Curve({96, 140}, {100, 150}, {98, 158}, 1.2f, Shade(skin, 0.8f));
        p.Curve({144, 140}, {140, 150}, {142, 158}, 1.2f, Shade(skin, 0.8f));
    }
    if (!female && who.Below(4) == 0) p.Curve({104, 156}, {120, 150}, {136, 156}, 4, Shade(hair, 0.9f));  // moustache
    if (who.Below(5) == 0) {  // glasses
        for (int side = -1; side <= 1; side += 2) {
            const float ex = 120 + side * gap;
            for (int k = 0; k < 2; ++k) p.Curve({ex - 12, eyeY - 2 + k * 8.0f}, {ex, eyeY - 6 + k * 16.0f}, {ex + 12, eyeY - 2 + k * 8.0f}, 1.6f, Rgb{40, 40, 50});
        }
        p.Line(112, eyeY - 2, 128, eyeY - 2, 1.6f, Rgb{40, 40, 50});
    }
    if (backdrop) p.Frame(0, 0, 240, 240, Shade(bgBottom, 0.6f), 1);
}

void DrawFaceInto(Painter& p, const FaceLook& look, bool keepAspect)
{
    Painter face(240, 240);
    DrawFace(face, look, true);
    const int W = p.W(), H = p.H();
    // Kept in proportion: the largest square that fits, centred on the backdrop's colour.
    const int side = keepAspect ? std::min(W, H) : 0, x0 = (W - side) / 2, y0 = (H - side) / 2;
    if (keepAspect) p.FillRect(0, 0, W, H, face.Get(1, 1));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!keepAspect) {
                p.Set(x, y, face.Get(x * 240 / W, y * 240 / H));
            } else if (x >= x0 && x < x0 + side && y >= y0 && y < y0 + side) {
                p.Set(x, y, face.Get((x - x0) * 240 / side, (y - y0) * 240 / side));
            }
        }
    p.Frame(0, 0, W, H, kGoldDark, 1);
}

FaceLook LookOfUnplannedFace(uint64_t seed)
{
    Rng r(Hash(0xFACE, seed));
    FaceLook look;
    look.identity = look.dress = seed;
    look.female = r.Below(100) < 28;
    look.age = r.Below(4);
    return look;
}


// A founder's name as the game keeps it (Shift-JIS), in UTF-8 for the painter.
std::string FounderNameUtf8(int founder)
{
    const char* name = founder >= 0 && founder < 15 ? GetSireLineFounderName(uint32_t(founder), 0) : nullptr;
    if (!name) return "";
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) return "";
    std::string in(name), out(in.size() * 3 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

void DrawScene(Painter& p, Fonts& f, const std::string& kind, int key, const std::string& label)
{
    const uint64_t seed = Hash(0x5CE7E, uint64_t(key));
    const int W = p.W(), H = p.H();
    const int horizon = H * 2 / 5;
    if (kind == "title") {
        p.VGradient(0, 0, W, H, Rgb{14, 22, 60}, Rgb{230, 140, 70});
        Hills(p, H * 3 / 4, Rgb{30, 30, 50}, seed, 60);
        p.FillRect(0, H * 3 / 4, W, H / 4, Rgb{24, 24, 40});
        // The title menu's buttons stand in two rows at x 132..674, y 312..443: a quiet band
        // there, and the horses run below it.
        p.BlendRect(112, 298, W - 224, 160, Rgb{10, 14, 40}, 0.45f);
        p.Frame(112, 298, W - 224, 160, kGoldDark, 1);
        for (int k = 0; k < 5; ++k) DrawHorse(p, 70.0f + k * 160, H * 0.80f - (k % 2) * 8, 110, 80, 3, false, 1);
        p.TextCentred(f.mincho, "Furlonga", 0, 70, W, 120, 104, kWhite, 3, kGoldDark);
        p.TextCentred(f.gothic, "ファーロンガ 〜 馬主と生産の物語 〜", 0, 200, W, 40, 30, kGold, 2, kNavy);
        return;
    }
    if (kind == "trophyroom" || kind == "trophycabinet") {
        // The trophy room (every spot) or an owner's cabinet (the domestic big races' places,
        // spots 10..30): a panelled room, a shelf under each row of spots and a plinth under each.
        const bool cabinet = kind == "trophycabinet";
        p.VGradient(0, 0, W, H, cabinet ? Rgb{70, 40, 26} : Rgb{40, 30, 52}, cabinet ? Rgb{30, 16, 10} : Rgb{18, 12, 24});
        for (int x = 0; x < W; x += 80) p.BlendRect(x, 0, 2, H, Rgb{0, 0, 0}, 0.25f);
        if (cabinet) {
            GoldFrame(p, 24, 120, 752, 250, 6);
            p.BlendRect(30, 126, 740, 238, kWhite, 0.06f);
        }
        p.Text(f.mincho, cabinet ? "トロフィー" : "トロフィールーム", 24, 16, 28, kGold, 1, Rgb{20, 10, 10});
        for (int spot = cabinet ? 10 : 0; spot < (cabinet ? 31 : kTrophySpotCount); ++spot) {
            const int16_t* r = kTrophySpotRects[spot];
            const int bottom = r[1] + r[3];
            p.FillRect(r[0] - 6, bottom, r[2] + 12, 6, Rgb{120, 82, 46});
            p.FillRect(r[0] - 6, bottom + 6, r[2] + 12, 3, Rgb{60, 38, 20});
            p.RoundGradient(r[0] + 4, bottom - 8, r[2] - 8, 8, 2, Rgb{210, 200, 186}, Rgb{120, 112, 100});
        }
        return;
    }
    if (kind == "sireline") {
        // The sire-line screen: a dark study, a title band for the founder's name at (291,17),
        // the tree's frame and the founder table with the arrow pad beside it.
        p.VGradient(0, 0, W, H, Rgb{22, 30, 48}, Rgb{10, 14, 24});
        GoldFrame(p, 268, 10, 264, 38, 3);
        p.Text(f.mincho, "系統図", 190, 16, 24, kGold, 1, Rgb{10, 14, 24});
        p.FillRect(16, 40, 768, 468, Rgb{16, 40, 34});
        GoldFrame(p, 12, 36, 776, 476, 2);
        for (int i = 0; i < 15; ++i) {
            const int x = 16 + 112 * (i % 5), y = 516 + 20 * (i / 5);
            p.FillRect(x, y, 112, 20, i % 2 ? Rgb{236, 226, 196} : Rgb{222, 208, 170});
            p.Frame(x, y, 112, 20, kGoldDark, 1);
            p.TextCentred(f.gothic, FounderNameUtf8(i), x + 2, y + 1, 108, 18, 14, Rgb{30, 30, 40});
        }
        p.Ellipse(638, 550, 46, 44, Rgb{40, 52, 80});
        return;
    }
    if (kind == "course" || kind == "raceday" || kind == "rainday" || kind == "titlecard" || kind == "paddock") {
        // The paddock's pictures 38..42 are its rain-or-snow variants, as 100..104 are the race day's.
        const bool rain = kind == "rainday" || (kind == "paddock" && key >= 38);
        Sky(p, horizon, rain ? Rgb{90, 96, 110} : Rgb{70, 130, 210}, rain ? Rgb{160, 166, 176} : Rgb{190, 220, 246}, seed, !rain);
        Hills(p, horizon, rain ? Rgb{80, 100, 90} : Rgb{90, 140, 110}, seed + 1, 40);
        if (kind == "paddock") {
            const float wet = rain ? 0.75f : 1.0f;
            p.FillRect(0, horizon, W, H - horizon, Shade(Rgb{100, 160, 80}, wet));
            p.Ellipse(W / 2.0f, H * 0.72f, W * 0.42f, H * 0.22f, Shade(Rgb{170, 140, 100}, wet));
            p.Ellipse(W / 2.0f, H * 0.72f, W * 0.34f, H * 0.15f, Shade(Rgb{90, 160, 70}, wet));
            for (int k = 0; k < 6; ++k)
                DrawHorse(p, 120.0f + k * 100, H * 0.56f + (k % 2) * 40, 90, 70, int(Hash(seed, k) % 10), k % 2);
            for (int k = 0; k < 5; ++k) Tree(p, 40.0f + k * 180, float(horizon) + 20, 90, Rgb{50, 110, 60});
        } else {
            Grandstand(p, 20, horizon - 110, 320, 130);
            p.FillRect(0, horizon + 20, W, H - horizon - 20, rain ? Shade(kTurf, 0.8f) : kTurf);
            for (int s = 0; s < 6; ++s)
                p.BlendRect(0, horizon + 20 + s * (H - horizon) / 6, W, (H - horizon) / 12, kWhite, 0.07f);
            p.FillRect(0, H * 3 / 4, W, H / 8, rain ? Shade(kDirt, 0.8f) : kDirt);
            Rails(p, horizon + 14);
            Rails(p, H * 3 / 4 - 16);
            const int runners = kind == "titlecard" ? 0 : 5;
            for (int k = 0; k < runners; ++k)
                DrawHorse(p, 420.0f + k * 70 - (k % 2) * 30, float(horizon) + 60 + (k % 3) * 22, 110, 84,
                          int(Hash(seed, k) % 10), true, 1);
            if (kind == "raceday" || kind == "rainday") {
                const int grade = (key - 95) % 5;
                const Rgb flag = FromHsv(0.1f * grade, 0.8f, 0.9f);
                for (int x = 360; x < W; x += 44) {
                    p.Line(float(x), float(horizon - 70), float(x), float(horizon + 10), 2, kWhite);
                    p.Polygon({{float(x), float(horizon - 70)}, {x + 24.0f, horizon - 62.0f}, {float(x), float(horizon - 54)}}, flag);
                }
            }
        }
        if (rain) {
            Rng r(seed);
            for (int k = 0; k < 700; ++k) {
                const float x = r.Range(0, float(W)), y = r.Range(0, float(H));
                p.Line(x, y, x - 6, y + 18, 1, Rgb{220, 226, 236});
            }
        }
        if (kind == "course") {
            // The race's name (y 100..300) and its two course lines (y 416 and 456) are written
            // in white over these bands.
            p.BlendRect(0, 96, W, 208, kNavy, 0.55f);
            p.BlendRect(0, 404, W, 96, kNavy, 0.6f);
        }
        if (kind == "titlecard") {
            p.BlendRect(0, 0, W, H, kNavy, 0.45f);
            GoldFrame(p, 150, 62, 500, 380, 10);
            p.FillRect(160, 72, 480, 360, Rgb{0, 0, 0});
        }
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "enclosure") {
        // The unsaddling enclosure after the race: the stands behind, the sand ring with its
        // numbered posts for the first five; the lower third stays calm under the dialogue
        // window. No horse stands in it: the one picture backs the talk about any runner, so a
        // painted horse would show the wrong coat for most of them. Nor does a sky show: the same
        // picture follows a race in the rain, so the ring is seen from under its roof, whose
        // underside with its beams and lamps fills the top in any weather.
        const int eaves = horizon - 162;
        p.VGradient(0, 0, W, eaves, Rgb{58, 54, 52}, Rgb{92, 86, 80});
        for (int x = 40; x < W; x += 120) {
            p.FillRect(x - 3, 0, 6, eaves, Rgb{44, 40, 38});
            p.Line(float(x), float(eaves), float(x + 60), 0, 3, Rgb{50, 46, 44});
            p.Line(float(x), float(eaves), float(x - 60), 0, 3, Rgb{50, 46, 44});
        }
        for (int x = 100; x < W; x += 120) p.Ellipse(float(x), float(eaves) * 0.55f, 9, 5, Rgb{250, 236, 180});
        p.FillRect(0, eaves, W, 10, Rgb{176, 170, 160});
        p.FillRect(0, eaves + 10, W, 2, Rgb{40, 36, 34});
        p.FillRect(0, eaves + 12, W, horizon - 150 - eaves - 12, Rgb{120, 124, 132});
        Grandstand(p, 0, horizon - 150, W, 150);
        for (int k = 0; k < 3; ++k) Tree(p, 20.0f + k * 300, float(horizon) - 20, 90, Rgb{50, 110, 60});
        p.FillRect(0, horizon, W, H - horizon, Rgb{196, 176, 132});
        for (int s = 0; s < 8; ++s) p.BlendRect(0, horizon + s * 40, W, 14, kWhite, 0.06f);
        Fence(p, horizon + 40, 36, Rgb{250, 250, 244});
        for (int k = 0; k < 5; ++k) {
            const float x = 90.0f + k * 150;
            p.FillRect(int(x), horizon - 10, 8, 80, Rgb{60, 60, 70});
            p.RoundRect(int(x) - 22, horizon - 50, 52, 44, 6, kWhite);
            p.Frame(int(x) - 22, horizon - 50, 52, 44, kNavy, 2);
            p.TextCentred(f.gothic, std::to_string(k + 1), int(x) - 22, horizon - 50, 52, 44, 32, kNavy);
        }
        p.BlendRect(0, H * 2 / 3, W, H / 3, Rgb{120, 100, 70}, 0.35f);
        return;
    }
    if (kind == "farm" || kind == "event" || kind == "plain") {
        const int season = int(seed % 3);
        Sky(p, horizon + 40, Rgb{110, 170, 230}, Rgb{220, 236, 248}, seed);
        if (kind == "plain") {
            p.VGradient(0, 0, W, H, Rgb{60, 90, 150}, Rgb{190, 210, 230});
            for (int k = 0; k < 12; ++k) p.BlendRect(0, k * H / 12, W, 2, kWhite, 0.08f);
            return;
        }
        Hills(p, horizon + 40, Rgb{100, 160, 100}, seed, 70);
        p.FillRect(0, horizon + 40, W, H - horizon - 40, SeasonGrass(season));
        Barn(p, W * 0.62f, horizon - 40.0f, 180, 150, false);
        for (int k = 0; k < 4; ++k) Tree(p, 60.0f + k * 130, float(horizon) + 50, 110, season == 2 ? Rgb{200, 120, 40} : Rgb{50, 120, 60});
        Fence(p, H * 2 / 3, 40, Rgb{250, 250, 244});
        for (int k = 0; k < 3; ++k) DrawHorse(p, 100.0f + k * 200, H * 0.72f, 140, 106, int(Hash(seed, k) % 10), k % 2 == 1);
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "farmrest" || kind == "farmcrowd" || kind == "farmvet" || kind == "yearlings" || kind == "trainingtrack") {
        // Farm life at the player's farm: a standing figure (coat colour, head) for the people.
        auto Person = [&](float cx, float base, Rgb coat, float scale) {
            p.Polygon({{cx - 22 * scale, base}, {cx - 17 * scale, base - 70 * scale}, {cx + 17 * scale, base - 70 * scale},
                       {cx + 22 * scale, base}},
                      coat);
            p.Ellipse(cx, base - 84 * scale, 14 * scale, 16 * scale, Rgb{236, 200, 170});
            p.Ellipse(cx, base - 95 * scale, 15 * scale, 7 * scale, Rgb{50, 40, 36});
        };
        Rng r(seed);
        if (kind == "farmvet") {
            // The stable: the injured champion in its box, legs bandaged, the vet beside it.
            p.VGradient(0, 0, W, H * 3 / 4, Rgb{150, 104, 64}, Rgb{104, 68, 40});
            for (int x = 0; x < W; x += 48) p.FillRect(x, 0, 3, H * 3 / 4, Rgb{80, 50, 30});
            p.FillRect(0, H * 3 / 4, W, H / 4, Rgb{200, 176, 110});
            for (int k = 0; k < 30; ++k) p.FillRect(int(r.Range(0, W)), int(r.Range(H * 0.76f, H - 4)), 18, 2, Rgb{230, 210, 140});
            DrawHorse(p, 140, H * 0.40f, 300, 230, 1, false, 0);
            for (int k = 0; k < 4; ++k) p.FillRect(190 + k * 58, int(H * 0.40f) + 190, 22, 30, kWhite);
            Person(560, H * 0.92f, Rgb{246, 246, 246}, 1.5f);  // the vet in his white coat
            p.FillRect(590, int(H * 0.92f) - 80, 34, 24, Rgb{60, 60, 70});  // his bag
            Person(680, H * 0.95f, Rgb{60, 90, 60}, 1.3f);
            for (int k = 0; k < 3; ++k) p.Ellipse(160.0f + k * 240, 36, 70, 30, Rgb{255, 230, 160}, 0.25f);
            Caption(p, f, label, 28);
            return;
        }
        const bool track = kind == "trainingtrack";
        const bool quiet = kind == "farmrest" || kind == "farmcrowd";
        const int ground = horizon + 50;
        Sky(p, ground, quiet ? Rgb{150, 170, 200} : Rgb{110, 170, 230}, Rgb{226, 232, 240}, seed);
        Hills(p, ground, quiet ? Rgb{120, 130, 100} : Rgb{96, 156, 96}, seed, 60);
        p.FillRect(0, ground, W, H - ground, quiet ? Rgb{150, 150, 90} : Rgb{104, 170, 80});
        for (int k = 0; k < 3; ++k) Tree(p, 80.0f + k * 150, float(ground) + 10, 100, quiet ? Rgb{190, 120, 50} : Rgb{50, 120, 60});
        Barn(p, W * 0.66f, float(ground) - 140, 190, 150, false);
        if (track) {
            // The training track: its sand oval and rails, a two-year-old at a gallop with its rider.
            p.Ellipse(W / 2.0f, H * 0.76f, W * 0.52f, H * 0.18f, Rgb{206, 180, 130});
            p.Ellipse(W / 2.0f, H * 0.76f, W * 0.38f, H * 0.09f, Rgb{96, 160, 76});
            Rails(p, int(H * 0.60f));
            DrawHorse(p, 250, H * 0.62f, 220, 160, 0, false, 2);
            Person(345, H * 0.70f, Rgb{200, 40, 60}, 0.7f);
            Person(700, H * 0.98f, Rgb{60, 80, 140}, 1.2f);
            Caption(p, f, label, 28);
            return;
        }
        Fence(p, ground + 40, 36, Rgb{250, 250, 244});
        if (kind == "yearlings") {
            // The yearling paddock: young horses together, guests at the fence.
            for (int k = 0; k < 4; ++k) DrawHorse(p, 80.0f + k * 170, H * 0.60f + (k % 2) * 30, 120, 90, int(Hash(seed, k) % 10), k % 2 == 1);
            for (int k = 0; k < 4; ++k) Person(60.0f + k * 230, float(ground) + 64, FromHsv(r.Unit(), 0.4f, 0.5f), 0.9f);
            Caption(p, f, label, 28);
            return;
        }
        // The resting champion in its rug, alone in the quiet season or with its visitors.
        DrawHorse(p, W / 2.0f - 140, H * 0.52f, 280, 210, 1, false, 0);
        p.FillRect(W / 2 - 70, int(H * 0.52f) + 40, 130, 60, Rgb{30, 60, 130});
        p.Frame(W / 2 - 70, int(H * 0.52f) + 40, 130, 60, kGold, 3);
        if (kind == "farmcrowd")
            for (int k = 0; k < 8; ++k)
                Person(k < 4 ? 40.0f + k * 55 : W - 40.0f - (k - 4) * 55, float(ground) + 60 + (k % 2) * 16, FromHsv(r.Unit(), 0.4f, 0.5f), 0.9f);
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "stable") {
        p.FillRect(0, H * 3 / 4, W, H / 4, Rgb{190, 160, 100});
        p.VGradient(0, 0, W, H * 3 / 4, Rgb{150, 100, 60}, Rgb{110, 70, 40});
        for (int x = 0; x < W; x += 40) p.FillRect(x, 0, 2, H * 3 / 4, Rgb{80, 50, 30});
        for (int k = 0; k < 3; ++k) {
            const int x = 60 + k * 250;
            p.FillRect(x, H / 4, 200, H / 2, Rgb{90, 56, 32});
            p.Bevel(x, H / 4, 200, H / 2, 6, Rgb{150, 100, 60}, Rgb{50, 30, 20});
            p.FillRect(x + 20, H / 4 + 20, 160, 110, Rgb{30, 24, 20});
            DrawHorse(p, float(x + 30), float(H / 4 + 30), 130, 100, int(Hash(seed, k) % 10), k == 1);
            p.FillRect(x + 20, H / 4 + 130, 160, H / 2 - 150, Rgb{120, 80, 46});
        }
        for (int k = 0; k < 4; ++k) p.Ellipse(100.0f + k * 200, 30, 60, 30, Rgb{255, 230, 160}, 0.25f);
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "goalhall") {
        // The goals' ceremony hall: a gold-lit stage with three cups (the goals), a banner over
        // them, garlands and the guests' tables in front.
        p.VGradient(0, 0, W, H * 3 / 5, Rgb{40, 20, 60}, Rgb{110, 40, 70});
        for (int k = 0; k < 9; ++k) p.Ellipse(60.0f + k * 85, 30, 26, 260, Rgb{255, 236, 180}, 0.07f);
        p.VGradient(0, H * 3 / 5, W, H * 2 / 5, Rgb{150, 110, 50}, Rgb{70, 46, 24});
        p.FillRect(90, H * 3 / 5 - 40, W - 180, 50, kGold);
        p.Bevel(90, H * 3 / 5 - 40, W - 180, 50, 6, Rgb{252, 232, 150}, kGoldDark);
        p.FillRect(140, 60, W - 280, 70, Rgb{150, 20, 40});
        GoldFrame(p, 140, 60, W - 280, 70, 5);
        p.TextCentred(f.mincho, "祝　目標達成", 140, 60, W - 280, 70, 40, Rgb{255, 240, 190});
        for (int k = 0; k < 3; ++k) {
            Painter cup(120, 150, false);
            DrawWidget(cup, f, "trophy", "-", 2 * k, 0);  // gold, silver, bronze
            p.Stamp(cup, 170 + k * 170, H * 3 / 5 - 190);
        }
        for (int x = 0; x < W; x += 50) p.Curve({float(x), 8}, {x + 25.0f, 40}, {x + 50.0f, 8}, 4, Rgb{240, 200, 90});
        for (int k = 0; k < 4; ++k) {
            const float cx = 100.0f + k * 200;
            p.Ellipse(cx, H * 0.86f, 80, 26, Rgb{245, 242, 236});
            p.Ellipse(cx, H * 0.86f - 10, 10, 16, Rgb{230, 80, 90});
        }
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "awardhall") {
        // The year's award hall: red curtains and spotlights at the sides, a gold banner over
        // the stage, the flowers and the stage's edge below. The middle (160, 40, 480 x 360) is
        // the board the winners are written on in white outlined letters: a deep, quiet panel.
        p.VGradient(0, 0, W, H, Rgb{40, 16, 28}, Rgb{70, 24, 36});
        for (int k = 0; k < 12; ++k) {
            const Rgb fold = k % 2 ? Rgb{150, 24, 40} : Rgb{120, 16, 32};
            p.VGradient(k * 12, 0, 12, H * 3 / 4, fold, Shade(fold, 0.6f));
            p.VGradient(W - (k + 1) * 12, 0, 12, H * 3 / 4, fold, Shade(fold, 0.6f));
        }
        for (int side = 0; side < 2; ++side) {
            const float x = side ? W - 80.0f : 80.0f;
            p.Polygon({{x - 6, 0}, {x + 6, 0}, {x + (side ? -10.0f : 10.0f) + 40, float(H) * 0.75f},
                       {x + (side ? -10.0f : 10.0f) - 40, float(H) * 0.75f}},
                      Rgb{255, 246, 210}, 0.10f);
        }
        p.VGradient(0, H * 3 / 4, W, H / 4, Rgb{176, 132, 64}, Rgb{96, 64, 30});
        p.FillRect(0, H * 3 / 4, W, 6, kGold);
        // The banner.
        p.FillRect(150, 0, W - 300, 36, Rgb{150, 20, 40});
        GoldFrame(p, 150, 0, W - 300, 36, 3);
        p.TextCentred(f.mincho, "年度表彰式", 150, 0, W - 300, 36, 24, Rgb{255, 240, 190});
        // The board's panel, its gold frame just outside it.
        // One flat colour of the 16-bit palette: a gradient would band into steps behind the text.
        p.FillRect(160, 40, 480, 360, Rgb{24, 24, 56});
        GoldFrame(p, 152, 32, 496, 376, 6);
        // Flowers along the stage's edge, kept below the board.
        Rng r(seed);
        for (int k = 0; k < 16; ++k) {
            const float cx = 30.0f + k * 49.0f, cy = float(H) * 0.75f + 30 + r.Range(-6, 6);
            p.Ellipse(cx, cy + 14, 22, 10, Rgb{40, 100, 40});
            for (int b = 0; b < 3; ++b)
                p.Ellipse(cx - 10 + b * 10, cy - (b % 2) * 6, 9, 8, b % 2 ? Rgb{250, 230, 236} : Rgb{230, 70, 96});
        }
        // A cup on either side of the stage.
        for (int side = 0; side < 2; ++side) {
            Painter cup(120, 150, false);
            DrawWidget(cup, f, "trophy", "-", 2 * side, 0);  // gold, silver
            p.Stamp(cup, side ? W - 150 : 30, H * 3 / 4 - 160);
        }
        return;
    }
    if (kind == "visitors") {
        // The farm receives the club's visitors around its resting champion in its rug.
        const int ground = horizon + 60;
        Sky(p, ground, Rgb{120, 180, 236}, Rgb{226, 238, 248}, seed);
        Hills(p, ground, Rgb{96, 156, 96}, seed, 60);
        p.FillRect(0, ground, W, H - ground, Rgb{104, 170, 80});
        Barn(p, 40, float(ground) - 150, 200, 160, false);
        Fence(p, ground + 30, 36, Rgb{250, 250, 244});
        p.FillRect(W / 2 - 170, 40, 340, 46, Rgb{30, 60, 120});
        GoldFrame(p, W / 2 - 170, 40, 340, 46, 3);
        p.TextCentred(f.gothic, "ようこそ名馬の会の皆さま", W / 2 - 170, 40, 340, 46, 22, kWhite);
        DrawHorse(p, W / 2.0f - 120, H * 0.56f, 240, 180, 0, false);
        p.FillRect(W / 2 - 50, int(H * 0.56f) + 20, 110, 50, Rgb{170, 30, 40});
        p.Frame(W / 2 - 50, int(H * 0.56f) + 20, 110, 50, kGold, 3);
        Rng r(seed);
        for (int k = 0; k < 7; ++k) {
            const float cx = k < 4 ? 70.0f + k * 75 : W - 70.0f - (k - 4) * 80, base = float(H) - 30 - (k % 2) * 24;
            const Rgb coat = FromHsv(r.Unit(), 0.35f, 0.45f);
            p.Polygon({{cx - 26, base}, {cx - 20, base - 80}, {cx + 20, base - 80}, {cx + 26, base}}, coat);
            p.Ellipse(cx, base - 96, 16, 18, Rgb{236, 200, 170});
            p.Ellipse(cx, base - 108, 17, 8, Rgb{50, 40, 36});
        }
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "ceremony" || kind == "hall" || kind == "auction" || kind == "office") {
        const bool office = kind == "office";
        p.VGradient(0, 0, W, H * 2 / 3, office ? Rgb{220, 206, 180} : Rgb{90, 20, 30}, office ? Rgb{190, 170, 140} : Rgb{150, 40, 50});
        p.VGradient(0, H * 2 / 3, W, H / 3, office ? Rgb{120, 90, 60} : Rgb{170, 130, 60}, office ? Rgb{80, 60, 40} : Rgb{90, 60, 30});
        if (!office) {
            for (int k = 0; k < 10; ++k) {
                p.VGradient(k * 12, 0, 12, H * 2 / 3, Rgb{170, 30, 40}, Rgb{110, 20, 30});
                p.VGradient(W - (k + 1) * 12, 0, 12, H * 2 / 3, Rgb{170, 30, 40}, Rgb{110, 20, 30});
            }
            p.FillRect(0, 0, W, 40, kGoldDark);
            p.Polygon({{W * 0.3f, H * 0.66f}, {W * 0.7f, H * 0.66f}, {W * 0.85f, float(H)}, {W * 0.15f, float(H)}}, Rgb{170, 20, 30});
            p.FillRect(W / 2 - 120, H / 2 - 20, 240, H / 6 + 20, kGold);
            p.Bevel(W / 2 - 120, H / 2 - 20, 240, H / 6 + 20, 5, Rgb{250, 230, 150}, kGoldDark);
            for (int k = 0; k < 3; ++k) p.Ellipse(200.0f + k * 200, H * 0.3f, 120, 300, Rgb{255, 250, 220}, 0.12f);
            if (kind == "auction") {
                // The stage stands empty: the lot's own picture is shown over it, and a horse
                // painted here showed its legs below the picture.
                p.Ellipse(W / 2.0f, H * 0.8f, 260, 60, Rgb{190, 160, 110});
            } else {
                // The cup on its stand.
                Painter cup(120, 150, false);
                DrawWidget(cup, f, "trophy", "-", 0, 0);
                p.Stamp(cup, W / 2 - 60, H / 2 - 150);
            }
        } else {
            p.FillRect(W / 2 - 160, 60, 320, 200, Rgb{150, 200, 240});
            p.Bevel(W / 2 - 160, 60, 320, 200, 8, Rgb{240, 230, 210}, Rgb{120, 100, 80});
            Hills(p, 250, Rgb{100, 160, 110}, seed, 40);
            p.FillRect(0, 0, 80, H * 2 / 3, Rgb{120, 80, 50});
            for (int s = 0; s < 6; ++s)
                for (int b = 0; b < 6; ++b) p.FillRect(6 + b * 12, 20 + s * 60, 10, 50, FromHsv(float(Hash(s, b) % 100) / 100.0f, 0.5f, 0.6f));
            p.FillRect(W / 2 - 220, H * 2 / 3 - 20, 440, 40, Rgb{100, 64, 40});
        }
        if (kind == "hall" && HasLabel(label)) {
            // The hall's pages put their titles at the top left and their lists from y 40 on
            // both sides: the caption keeps to the free band at the top, centred.
            const int size = 20, tw = f.gothic.Measure(label, size) + size, x = (W - tw) / 2;
            p.BlendRect(x, 6, tw, 30, kNavy, 0.7f);
            p.Frame(x, 6, tw, 30, kGold, 2);
            p.TextCentred(f.gothic, label, x, 6, tw, 30, size, kWhite);
            return;
        }
        // The auction's price board, gauge and money box fill the top from x 240 rightwards: the
        // sale's title stands left of them.
        if (kind == "auction") Caption(p, f, label, 22, true);
        else Caption(p, f, label, 28);
        return;
    }
    if (kind == "map") {
        p.VGradient(0, 0, W, H, Rgb{70, 130, 190}, Rgb{40, 90, 150});
        Rng r(seed);
        for (int k = 0; k < 7; ++k) {
            const float cx = r.Range(80, float(W) - 80), cy = r.Range(80, float(H) - 80);
            for (int b = 0; b < 7; ++b)
                p.Ellipse(cx + r.Range(-70, 70), cy + r.Range(-50, 50), r.Range(30, 80), r.Range(20, 60), Rgb{200, 190, 140});
        }
        for (int x = 0; x < W; x += 50) p.BlendRect(x, 0, 1, H, kWhite, 0.25f);
        for (int y = 0; y < H; y += 50) p.BlendRect(0, y, W, 1, kWhite, 0.25f);
        GoldFrame(p, 0, 0, W, H, 6);
        Caption(p, f, label, 28);
        return;
    }
    if (kind == "programme") {
        Panel(p, Rgb{40, 70, 120}, Rgb{20, 40, 80});
        for (int y = 60; y < H - 20; y += 48) p.BlendRect(20, y, W - 40, 40, kWhite, 0.12f);
        for (int x = 20; x < W - 20; x += 190) p.BlendRect(x, 60, 2, H - 80, kGold, 0.5f);
        Caption(p, f, label, 24);
        return;
    }
    if (kind == "catalogue") {
        // The sale catalogue's page holds no lots itself: the buttons at its right open the lot
        // list and the advisers' picks, so the page says which does what. The text keeps clear
        // of the money bar at the top left, the speaker's face at the bottom left and the
        // buttons at the right.
        Panel(p, kParchment, Shade(kParchment, 0.85f));
        GoldFrame(p, 8, 8, W - 16, H - 16, 4);
        if (HasLabel(label)) p.TextCentred(f.mincho, label, 0, 13, W, 27, 24, kInk);
        p.Text(f.mincho, "上場馬は右のボタンから選びます。", 260, 100, 20, kInk);
        const char* rows[][2] = {{"一覧", "上場馬の一覧から選ぶ"},
                                 {"秘書", "秘書のおすすめを聞く"},
                                 {"牧場長", "牧場長のおすすめを聞く"},
                                 {"調教師", "同行した調教師のおすすめを聞く"},
                                 {"退場", "セリ会場を後にする"}};
        int y = 150;
        for (const auto& row : rows) {
            p.BlendRect(260, y + 30, 400, 1, kInk, 0.2f);
            p.Text(f.gothic, std::string("［") + row[0] + "］", 260, y + 4, 18, kNavy);
            p.Text(f.gothic, row[1], 380, y + 4, 18, kInk);
            y += 44;
        }
        return;
    }
    // paper and anything else: parchment with ruled lines. The label is the title, centred in
    // the band inside the frame above y 40, or "title@x,y,w,h" on a plaque of its own where the
    // screen over the paper leaves room for one; an item "rules@y,step" rules the lines under the
    // rows that screen writes (between rows of that step from y), in place of the paper's own.
    Panel(p, kParchment, Shade(kParchment, 0.85f));
    const std::vector<std::string> items = HasLabel(label) ? Split(label, '/') : std::vector<std::string>{};
    int ruleFrom = 80, ruleStep = 32;
    for (const std::string& item : items)
        if (item.rfind("rules@", 0) == 0) {
            const std::vector<std::string> v = Split(item.substr(6), ',');
            if (v.size() == 2) ruleFrom = std::stoi(v[0]), ruleStep = std::max(8, std::stoi(v[1]));
        }
    for (int y = ruleFrom; y < H - 30; y += ruleStep) p.BlendRect(30, y, W - 60, 1, kInk, 0.15f);
    GoldFrame(p, 8, 8, W - 16, H - 16, 4);
    if (items.empty() || items[0].rfind("rules@", 0) == 0) return;
    const std::string& title = items[0];
    const size_t at = title.find('@');
    if (at == std::string::npos) {
        // The registration page shows only this band above the racing colours editor.
        p.TextCentred(f.mincho, title, 0, 13, W, 27, 24, kInk);
        return;
    }
    const std::vector<std::string> v = Split(title.substr(at + 1), ',');
    if (v.size() != 4) return;
    const int x = std::stoi(v[0]), y = std::stoi(v[1]), w = std::stoi(v[2]), h = std::stoi(v[3]);
    p.RoundGradient(x, y, w, h, 5, Shade(kGold, 1.1f), kGoldDark);
    p.RoundGradient(x + 2, y + 2, w - 4, h - 4, 4, Shade(kParchment, 1.08f), kParchment);
    p.TextCentred(f.mincho, title.substr(0, at), x + 2, y + 2, w - 4, h - 4, h - 8, kInk);
}

void DrawFarmScene(Painter& p, int key)
{
    // Keys come in fours: base + 1, 2, 0, 3 for spring, summer, autumn and winter.
    static const int seasonOf[4] = {2, 0, 1, 3};
    const int season = seasonOf[key & 3];
    const uint64_t seed = Hash(0xFA53, uint64_t(key / 4));
    const int W = p.W(), H = p.H(), horizon = H / 3;
    static const Rgb skyTop[4] = {{120, 180, 236}, {60, 140, 230}, {200, 140, 90}, {150, 170, 190}};
    Sky(p, horizon + 30, skyTop[season], Rgb{230, 236, 244}, seed, season != 3);
    Hills(p, horizon + 30, season == 3 ? Rgb{220, 226, 236} : Rgb{90, 140, 100}, seed, 80);
    p.FillRect(0, horizon + 30, W, H - horizon - 30, SeasonGrass(season));
    Rng r(seed);
    for (int k = 0; k < 5; ++k) {
        static const Rgb leaves[4] = {{240, 170, 200}, {40, 120, 50}, {210, 110, 40}, {120, 110, 100}};
        Tree(p, r.Range(20, float(W) - 20), float(horizon) + r.Range(40, 80), r.Range(80, 120), leaves[season]);
    }
    Fence(p, H / 2, 30, Rgb{250, 250, 244});
    p.FillRect(0, H * 3 / 4, W, 26, season == 3 ? Rgb{200, 200, 210} : Rgb{190, 160, 110});  // farm road
}

void DrawFacility(Painter& p, int key, const std::string& archive)
{
    const uint64_t seed = Hash(0xFAC1, uint64_t(key), uint64_t(archive.back()));
    const bool snow = (key & 3) == 3;
    const int kind = int(seed % 5);
    const float W = float(p.W()), H = float(p.H());
    p.Ellipse(W / 2, H * 0.86f, W * 0.46f, H * 0.12f, snow ? Rgb{230, 234, 240} : Rgb{110, 160, 80});
    const Rgb wall = FromHsv(float(Hash(archive.back()) % 100) / 100.0f, 0.35f, 0.85f);
    switch (kind) {
    case 0: Barn(p, W * 0.18f, H * 0.18f, W * 0.64f, H * 0.66f, snow); break;
    case 1:  // long stable block
        p.FillRect(int(W * 0.08f), int(H * 0.45f), int(W * 0.84f), int(H * 0.38f), wall);
        p.Polygon({{W * 0.04f, H * 0.48f}, {W * 0.2f, H * 0.26f}, {W * 0.8f, H * 0.26f}, {W * 0.96f, H * 0.48f}},
                  snow ? Rgb{240, 242, 248} : Rgb{60, 80, 120});
        for (int d = 0; d < 5; ++d) p.FillRect(int(W * (0.13f + d * 0.16f)), int(H * 0.55f), int(W * 0.08f), int(H * 0.28f), Rgb{80, 50, 30});
        break;
    case 2:  // pool
        p.RoundRect(int(W * 0.12f), int(H * 0.45f), int(W * 0.76f), int(H * 0.38f), 10, Rgb{220, 220, 220});
        p.RoundGradient(int(W * 0.16f), int(H * 0.5f), int(W * 0.68f), int(H * 0.28f), 8, Rgb{90, 180, 230}, Rgb{40, 110, 190});
        break;
    case 3:  // walker
        p.Ellipse(W / 2, H * 0.62f, W * 0.36f, H * 0.22f, Rgb{170, 140, 100});
        p.Ellipse(W / 2, H * 0.62f, W * 0.26f, H * 0.14f, snow ? Rgb{236, 238, 244} : Rgb{110, 170, 90});
        p.Line(W / 2, H * 0.2f, W / 2, H * 0.62f, 3, Rgb{120, 120, 130});
        p.Polygon({{W * 0.35f, H * 0.25f}, {W / 2, H * 0.12f}, {W * 0.65f, H * 0.25f}}, wall);
        break;
    default:  // paddock with a tree
        Fence(p, int(H * 0.56f), int(H * 0.2f), Rgb{250, 250, 244});
        Tree(p, W * 0.28f, H * 0.7f, H * 0.6f, snow ? Rgb{200, 200, 210} : Rgb{50, 120, 60});
        DrawHorse(p, W * 0.45f, H * 0.42f, W * 0.4f, H * 0.36f, int(seed % 10), false);
        break;
    }
}

void DrawTrack(Painter& p, int key)
{
    const bool snow = (key & 3) == 3;
    const float W = float(p.W()), H = float(p.H());
    p.Ellipse(W / 2, H / 2, W * 0.48f, H * 0.46f, snow ? Rgb{200, 200, 206} : kDirt);
    p.Ellipse(W / 2, H / 2, W * 0.38f, H * 0.3f, snow ? Rgb{236, 238, 244} : kTurf);
    p.Ellipse(W / 2, H / 2, W * 0.385f, H * 0.305f, kWhite, 0.0f);
}

void DrawHorseBackground(Painter& p, int key)
{
    const int W = p.W(), H = p.H();
    const uint64_t seed = Hash(0xB6, uint64_t(key));
    if (key == 214 || key == 215 || key == 222 || key == 216) {
        p.VGradient(0, 0, W, H, key == 215 ? Rgb{120, 90, 70} : Rgb{150, 104, 64}, Rgb{90, 60, 40});
        for (int x = 0; x < W; x += 24) p.FillRect(x, 0, 2, H * 3 / 4, Rgb{80, 50, 30});
        p.FillRect(0, H * 3 / 4, W, H / 4, Rgb{200, 170, 100});
        if (key == 222) p.Ellipse(W * 0.8f, H * 0.8f, 40, 20, Rgb{230, 200, 120});
    } else if (key >= 225) {
        Panel(p, kParchment, Shade(kParchment, 0.8f));
        p.Ellipse(W / 2.0f, H * 0.55f, W * 0.4f, H * 0.3f, FromHsv(0.1f * float(key - 225), 0.2f, 0.95f), 0.6f);
    } else {
        const int season = key >= 218 && key <= 221 ? key - 218 : 1;
        const bool abroad = key == 217 || key >= 223;
        Sky(p, H / 2, abroad ? Rgb{100, 150, 200} : Rgb{120, 180, 236}, Rgb{220, 234, 246}, seed);
        Hills(p, H / 2, abroad ? Rgb{120, 130, 90} : Rgb{90, 140, 100}, seed, 30);
        p.FillRect(0, H / 2, W, H / 2, SeasonGrass(season));
        Fence(p, H / 2 + 10, 20, kWhite);
    }
    p.Frame(0, 0, W, H, kGoldDark, 2);
}

// The month's report form: 24 item names over their value columns, the totals, and room for
// the month's title at (112, 16). Positions are the screen's less the form's place (140, 80).
void DrawBalanceForm(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    Panel(p, kCream, kParchment);
    p.Frame(6, 6, W - 12, H - 12, kGoldDark, 1);
    struct Row {
        int valueY;
        const char* caption;
        std::vector<const char*> names;
    };
    const Row rows[] = {
        {118, "成績", {"出走頭数", "出走回数", "１着", "２着", "３着", "着外"}},
        {206, "収入", {"賞金", "幼駒売却", "繁殖牝馬売却", "種牡馬売却", "観光収入", "種付料収入"}},
        {294, "支出", {"施設維持費", "幼駒購入", "繁殖牝馬購入", "種牡馬購入", "牧場預託料", "厩舎預託料"}},
        {346, nullptr, {"種付料支払", "出走手数料", "建設費", "輸送費"}},
    };
    for (const Row& r : rows) {
        const int top = r.valueY - 24;
        if (r.caption) {
            p.HGradient(12, top - 26, W - 24, 20, kNavy, kNavyLight);
            p.Text(f.gothic, r.caption, 18, top - 24, 16, kWhite);
        }
        for (size_t k = 0; k < r.names.size(); ++k) {
            const int x = 20 + 80 * int(k);
            p.BlendRect(x + 2, top, 76, 20, kNavyLight, 0.15f);
            p.TextCentred(f.gothic, r.names[k], x + 2, top, 76, 20, 13, kNavy);
            p.Frame(x + 2, r.valueY - 2, 76, 20, kGoldDark, 1);
        }
    }
    // The totals: income, expenses, the balance.
    const struct {
        int x;
        const char* name;
    } totals[] = {{64, "収入合計"}, {228, "支出合計"}, {392, "収支"}};
    p.HGradient(12, 346 - 2 + 24, W - 24, 2, kGoldDark, kGold);
    for (const auto& t : totals) {
        p.TextCentred(f.gothic, t.name, t.x, 396 - 22, 100, 20, 14, kNavy);
        p.Frame(t.x, 396 - 2, 100, 20, kGoldDark, 1);
    }
}

// The diamond of a mark image, its hue from the id, so that a legend can repeat the marks.
void MarkDiamond(Painter& p, int x, int y, int W, int H, int id)
{
    const Rgb c = FromHsv(float(id % 7) / 7.0f, 0.7f, 0.95f);
    const float fx = float(x), fy = float(y);
    p.Polygon({{fx + W / 2.0f, fy}, {fx + W, fy + H / 2.0f}, {fx + W / 2.0f, fy + H}, {fx, fy + H / 2.0f}}, Shade(c, 0.6f));
    p.Polygon({{fx + W / 2.0f, fy + 1.5f}, {fx + W - 1.5f, fy + H / 2.0f}, {fx + W / 2.0f, fy + H - 1.5f},
               {fx + 1.5f, fy + H / 2.0f}},
              c);
}

// The trial's runner page: the race's two lines in white on a navy band on top, the runners,
// the chosen one and the running style below in dark text (the player's horse in red), so the
// body is light and flat, as a list's is.
void DrawTrialRunnerForm(Painter& p)
{
    const int W = p.W(), H = p.H();
    p.FillRect(0, 0, W, H, kCream);
    p.VGradient(6, 6, W - 12, 66, kNavyLight, kNavy);
    p.Frame(6, 6, W - 12, H - 12, kGoldDark, 1);
}

void DrawWidget(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, uint64_t seed, int index)
{
    if (style == "balanceform") {
        DrawBalanceForm(p, f);
        return;
    }
    if (style == "trialrunnerform") {
        DrawTrialRunnerForm(p);
        return;
    }
    if (IsWidgetStyle(style)) {
        DrawWidgetStyle(p, f, style, label, index);
        return;
    }
    const int W = p.W(), H = p.H();
    const int m = std::min(W, H);
    Rng r(seed);
    const bool hasLabel = HasLabel(label);
    // A notch "!x,y,w,h" of a panel's label: left clear (transparent) with a gold edge on its
    // inner sides, where a control of the panel below shows through.
    const auto notch = [&p](const std::string& item) {
        const std::vector<std::string> v = Split(item.substr(1), ',');
        if (v.size() != 4) return;
        const int x = std::stoi(v[0]), y = std::stoi(v[1]), w = std::stoi(v[2]), h = std::stoi(v[3]);
        p.ClearRect(x, y, w, h);
        if (x > 0) p.FillRect(x - 1, y, 1, h, kGold);
        if (x + w < p.W()) p.FillRect(x + w, y, 1, h, kGold);
        if (y > 0) p.FillRect(x, y - 1, w, 1, kGold);
        if (y + h < p.H()) p.FillRect(x - (x > 0 ? 1 : 0), y + h, w + (x > 0 ? 1 : 0) + (x + w < p.W() ? 1 : 0), 1, kGold);
    };
    if (style == "headings") {
        // A form with column headings: the label lists them as text@x,y separated by '/'; an
        // item =x,y,w,n puts n row bands of 24 there (without one: 10 bands at (16, 44), W - 48
        // wide; n 0: none, a plate of captions only); an item !x,y,w,h leaves a notch clear, where
        // a control of the window's panel below shows through.
        Panel(p, Rgb{44, 70, 130}, Rgb{20, 34, 72});
        p.Frame(4, 4, W - 8, H - 8, kGold, 1);
        // An item written this high is the plate's title (the lists of the year's end write it at
        // y 6 and their headings at y 24); headings elsewhere start at y 12 or lower.
        constexpr int kTitleTop = 10, kTitleRuleY = 22;
        struct Bands {
            int x, y, w, n;
        };
        std::vector<Bands> bands;
        for (const std::string& item : Split(label, '/')) {
            if (!item.empty() && item[0] == '!') {
                notch(item);
                continue;
            }
            if (!item.empty() && item[0] == '=') {
                const std::vector<std::string> v = Split(item.substr(1), ',');
                if (v.size() == 4) bands.push_back({std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2]), std::stoi(v[3])});
                continue;
            }
            const size_t at = item.find('@'), comma = item.find(',', at);
            if (at == std::string::npos || comma == std::string::npos) continue;
            const int x = std::stoi(item.substr(at + 1, comma - at - 1)), y = std::stoi(item.substr(comma + 1));
            if (y < kTitleTop) {
                // The plate's title, above the column headings: a size smaller, clear of the
                // frame, with a rule under it, so that it reads as the title and not as one
                // more heading pressed against the frame.
                p.Text(f.gothic, item.substr(0, at), x, y + 1, 14, kGold, 1, Rgb{10, 20, 50});
                p.FillRect(8, kTitleRuleY, W - 16, 1, kGoldDark);
                continue;
            }
            p.Text(f.gothic, item.substr(0, at), x, y, 16, kWhite, 1, Rgb{10, 20, 50});
        }
        if (bands.empty()) bands.push_back({16, 44, W - 48, 10});
        // The rows' bands under the headings, where the entry rows are written in dark colours:
        // paper, alternately lighter and darker, in a thin frame.
        for (const Bands& b : bands) {
            for (int row = 0; row < b.n; ++row) p.FillRect(b.x, b.y + 24 * row, b.w, 24, row % 2 ? kParchment : kCream);
            if (b.n > 0) p.Frame(b.x - 1, b.y - 1, b.w + 2, 24 * b.n + 2, kGoldDark, 1);
        }
        return;
    }
    if (style == "placecell") {
        // A place card: whole at rest (index 1), turned a third away in the flip frames.
        p.Clear();
        const int shown = index == 1 ? H : H * 2 / 3, top = (H - shown) / 2;
        p.RoundGradient(0, top, W, shown, 3, Rgb{250, 246, 230}, Rgb{210, 200, 170});
        p.Frame(0, top, W, shown, kGoldDark, 1);
        if (hasLabel) p.TextCentred(f.gothic, label, 1, top, W - 2, shown, std::max(8, shown * 3 / 4), Rgb{30, 30, 60});
        return;
    }
    if (style == "autoadvance") {
        // The auto-advance dialog: the cards' places, the slider track with its two ends, the
        // five stop switches (on at x 307, off at x 411, 74 x 16, every 32 from y 195).
        Panel(p, Rgb{30, 80, 70}, Rgb{16, 46, 42});
        p.Frame(8, 8, W - 16, H - 16, kGold, 1);
        p.Text(f.gothic, "月", 214, 24, 20, kWhite, 1, Rgb{10, 20, 50});
        p.Text(f.gothic, "週", 302, 24, 20, kWhite, 1, Rgb{10, 20, 50});
        p.Text(f.gothic, "週間", 286, 92, 20, kWhite, 1, Rgb{10, 20, 50});
        p.RoundGradient(128, 157, 281, 12, 5, Rgb{20, 30, 40}, Rgb{60, 80, 90});
        p.RoundGradient(85, 147, 32, 32, 6, Rgb{70, 120, 190}, Rgb{24, 54, 110});
        p.TextCentred(f.gothic, "1", 85, 147, 32, 32, 18, kWhite);
        p.RoundGradient(404, 147, 48, 32, 6, Rgb{70, 120, 190}, Rgb{24, 54, 110});
        p.TextCentred(f.gothic, "52", 404, 147, 48, 32, 18, kWhite);
        // Each stop named by what happens in its week (week indexes 17 and 22, 30, 39, 50, 51),
        // with the date, ending before the switches.
        const char* stops[5] = {"種付け（5月1週・6月1週）", "当歳馬セール（8月1週）", "繁殖牝馬セール（10月1週）",
                                "トレーニングセール（12月3週）", "年の最終週（12月4週）"};
        p.Text(f.gothic, "止める", 318, 181, 13, kGold);
        p.Text(f.gothic, "止めない", 420, 181, 13, kGold);
        for (int r = 0; r < 5; ++r) {
            const int y = 195 + 32 * r;
            p.Text(f.gothic, stops[r], 296 - f.gothic.Measure(stops[r], 15), y + 1, 15, kWhite, 1, Rgb{10, 20, 50});
            p.FillRect(307, y, 74, 16, Rgb{20, 50, 44});
            p.Frame(307, y, 74, 16, kGoldDark, 1);
            p.FillRect(411, y, 74, 16, Rgb{20, 50, 44});
            p.Frame(411, y, 74, 16, kGoldDark, 1);
        }
        return;
    }
    if (style == "foreigntag") {
        // The tag behind a foreign horse's reading, which is written on it at (12, 4) of the name
        // panels in the 12-pixel font: a tab no taller than the reading's row, since the race
        // horses' name starts at (24, 16) right below it (a square reaching lower hid the name's
        // first letter), and as long as the longest reading, which stood on the window's edge
        // past a short tag.
        p.VGradient(0, 0, W, H, Rgb{150, 40, 44}, Rgb{96, 20, 28});
        p.FillRect(0, 0, W, 1, kGold);
        p.FillRect(0, 0, 1, H, kGold);
        p.FillRect(W - 1, 0, 1, H, Rgb{60, 12, 18});
        return;
    }
    if (style == "nameband") {
        // The name panels' plate: the panel's navy without its light top edge, dark along the top
        // instead, since a foreign horse's reading is written in white on a dark outline across
        // it (a light line ran through the reading's letters).
        Panel(p, Rgb{44, 70, 130}, Rgb{20, 34, 72}, false);
        p.FillRect(0, 0, W, 2, Rgb{12, 18, 40});
        p.FillRect(0, 2, 1, H - 2, Shade(Rgb{44, 70, 130}, 1.35f));
        p.FillRect(0, H - 2, W, 2, Shade(Rgb{20, 34, 72}, 0.6f));
        p.FillRect(W - 2, 0, 2, H, Shade(Rgb{20, 34, 72}, 0.6f));
        return;
    }
    if (style == "panel" || style == "form" || style == "list" || style == "board" || style == "strip") {
        // Three panel families, chosen by id, so that neighbours differ but the look stays one.
        // The label is the caption; items "!x,y,w,h" after it are notches.
        const int family = style == "board" ? 2 : style == "list" ? 1 : int(Hash(uint64_t(id) / 8) % 3);
        std::vector<std::string> notches;
        std::string caption;
        if (hasLabel)
            for (const std::string& item : Split(label, '/')) {
                if (!item.empty() && item[0] == '!') notches.push_back(item);
                else caption = item;
            }
        const bool hasCaption = !caption.empty();
        if (family == 0) Panel(p, Rgb{44, 70, 130}, Rgb{20, 34, 72});
        else if (family == 1) Panel(p, kCream, kParchment);
        else Panel(p, Rgb{30, 80, 70}, Rgb{16, 46, 42});
        if (W >= 64 && H >= 48) {
            const int inset = std::max(4, m / 24);
            p.Frame(inset, inset, W - 2 * inset, H - 2 * inset, family == 1 ? kGoldDark : kGold, 1);
            if (style == "list" || family == 1)
                for (int y = inset + 28; y + 24 < H - inset; y += 48) p.BlendRect(inset + 2, y, W - 2 * inset - 4, 24, kNavyLight, 0.10f);
            if (hasCaption && H >= 60) {
                p.VGradient(inset + 2, inset + 2, W - 2 * inset - 4, 24, kNavyLight, kNavy);
                // A board's caption keeps to the band's left end: the screens set their own
                // headers (the results board's meeting badges) over the rest of the band.
                const int captionWidth = style == "board" ? std::min(120, W - 2 * inset - 4) : W - 2 * inset - 4;
                p.TextCentred(f.gothic, caption, inset + 2, inset + 2, captionWidth, 24, 18, kWhite);
            }
        }
        for (const std::string& item : notches) notch(item);
        return;
    }
    if (style == "listframe") {
        // A list's panel: the label in a band on top, the body one flat colour, so that a row
        // restored from a strip saved under the first row matches every other row. The body is
        // light: the lists print their rows in near-black, the player's in red.
        p.FillRect(0, 0, W, H, kCream);
        const int band = std::min(28, H / 4);
        p.VGradient(0, 0, W, band, kNavyLight, kNavy);
        if (hasLabel) p.TextCentred(f.gothic, label, 0, 2, W, band - 2, std::max(8, band * 2 / 3), kWhite);
        GoldFrame(p, 0, 0, W, H, 3);
        return;
    }
    if (style == "frame") {
        // A label gives the border's width, for a frame laid over a picture that has little
        // margin to spare.
        p.Clear();
        GoldFrame(p, 0, 0, W, H, hasLabel ? std::max(2, std::atoi(label.c_str())) : std::max(2, m / 12));
        return;
    }
    if (style == "regionbadge") {
        // The stallion badge of a stud region: a framed plate, a dark window from (4, 13) for the
        // sire rank that the program prints at (8, 14), the region's name below it. The plate
        // is narrower than its panel, which lies over the name panel's left end: a foreign
        // sire's tag and reading there stand clear of it.
        p.Clear();
        const Rgb kinds[3][2] = {{Rgb{40, 110, 70}, Rgb{14, 52, 32}}, {Rgb{150, 40, 44}, Rgb{70, 14, 20}},
                                 {Rgb{40, 64, 150}, Rgb{14, 24, 76}}};
        const Rgb* k = kinds[(id - 27) % 3 < 0 ? 0 : (id - 27) % 3];
        p.RoundGradient(0, 0, W, H, 6, Shade(kGold, 0.95f), kGoldDark);
        p.RoundGradient(2, 2, W - 4, H - 4, 4, k[0], k[1]);
        p.BlendRect(4, 13, W - 8, 18, Rgb{0, 0, 0}, 0.35f);
        if (hasLabel) p.TextCentred(f.gothic, label, 2, 32, W - 4, 14, 12, kWhite);
        return;
    }
    if (style == "plaque") {
        // A dark wooden plaque in a brass frame with a rivet in each corner: white outlined text
        // written on it from (18, 16) reads well on its two lines.
        p.Clear();
        p.RoundGradient(0, 0, W, H, 6, Shade(kGold, 0.95f), kGoldDark);
        p.RoundGradient(3, 3, W - 6, H - 6, 4, Rgb{70, 46, 30}, Rgb{36, 22, 14});
        p.BlendRect(6, 5, W - 12, (H - 10) / 3, kWhite, 0.06f);
        p.Frame(7, 7, W - 14, H - 14, Shade(kGoldDark, 0.8f), 1);
        for (const float x : {11.0f, W - 11.0f})
            for (const float y : {11.0f, H - 11.0f}) {
                p.Ellipse(x, y, 2.5f, 2.5f, kGoldDark);
                p.Ellipse(x - 0.5f, y - 0.5f, 1.5f, 1.5f, Shade(kGold, 1.1f));
            }
        return;
    }
    // A plain button is a frame for a label the program prints on it: no emblem of its own.
    if (style == "button" || style == "button_lit" || style == "button_pressed" || style == "button_plain" ||
        style == "button_plain_pressed" || style == "button_off") {
        p.Clear();
        const bool lit = style == "button_lit", pressed = style == "button_pressed" || style == "button_plain_pressed";
        const bool plain = style == "button_plain" || style == "button_plain_pressed";
        const bool off = style == "button_off";
        Rgb top = lit ? Rgb{110, 170, 230} : Rgb{70, 120, 190}, bottom = lit ? Rgb{40, 90, 170} : Rgb{24, 54, 110};
        // Pressed is also the look of a chosen button (a surface, a distance, a filter): amber,
        // so that the choice reads at a glance among its neighbours.
        if (pressed) top = Rgb{120, 78, 20}, bottom = Rgb{196, 140, 44};
        // A button that can never be pressed (an empty slot): dull slate, so it neither reads
        // as chosen nor invites a click.
        if (off) top = Rgb{58, 64, 78}, bottom = Rgb{30, 34, 44};
        const int radius = std::max(2, m / 5);
        p.RoundGradient(0, 0, W, H, radius, Shade(kGold, 0.9f), kGoldDark);
        p.RoundGradient(2, 2, W - 4, H - 4, std::max(1, radius - 2), top, bottom);
        p.BlendRect(4, 3, W - 8, std::max(1, (H - 6) / 2), kWhite, pressed ? 0.05f : 0.18f);
        if (hasLabel) {
            const int size = std::max(8, std::min(H * 3 / 5, 28));
            p.TextCentred(f.gothic, label, 3 + (pressed ? 1 : 0), 1 + (pressed ? 1 : 0), W - 6, H - 2, size,
                          off ? Rgb{140, 146, 158} : kWhite, 1, Rgb{10, 20, 50});
        } else if (W >= 24 && H >= 24 && !plain) {
            // An emblem: a horseshoe, so that unlabelled icons still read as the game's.
            p.Ellipse(W / 2.0f, H / 2.0f, W * 0.22f, H * 0.24f, kGold);
            p.Ellipse(W / 2.0f, H / 2.0f + H * 0.05f, W * 0.13f, H * 0.15f, bottom);
            p.FillRect(W / 2 - int(W * 0.1f), H / 2 + int(H * 0.05f), int(W * 0.2f) + 1, int(H * 0.2f), bottom);
        }
        return;
    }
    if (style == "header_lit") {
        // The sort column's header: the same title on gold.
        p.HGradient(0, 0, W, H, kGoldDark, kGold);
        p.FillRect(0, H - 2, W, 2, kWhite);
        if (hasLabel) p.TextCentred(f.gothic, label, 2, 0, W - 4, H, std::max(8, std::min(H * 2 / 3, 30)), kNavy);
        return;
    }
    if (style == "pagetabs") {
        // The label's count of numbered tabs, 23 x 19 every 28 pixels from (5, 5).
        p.Clear();
        const int tabs = hasLabel ? std::max(1, std::atoi(label.c_str())) : 2;
        for (int i = 0; i < tabs; ++i) {
            p.VGradient(5 + 28 * i, 5, 23, 19, kNavyLight, kNavy);
            p.Frame(5 + 28 * i, 5, 23, 19, kGold, 1);
            p.TextCentred(f.gothic, std::to_string(i + 1), 5 + 28 * i, 5, 23, 19, 14, kWhite);
        }
        return;
    }
    if (style == "rule") {
        p.FillRect(0, 0, W, H, kGoldDark);
        return;
    }
    if (style == "memostar") {
        // A five-pointed star: gold when the label says filled, a pale outline otherwise.
        p.Clear();
        const bool filled = label == "filled";
        std::vector<PointF> points;
        const float cx = W / 2.0f, cy = H / 2.0f + 0.5f, outer = m / 2.0f - 0.5f, inner = outer * 0.45f;
        for (int k = 0; k < 10; ++k) {
            const float a = -1.5707963f + k * 0.6283185f;
            const float r = k % 2 ? inner : outer;
            points.push_back(PointF{cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        p.Polygon(points, filled ? kGold : Rgb{200, 196, 180});
        if (!filled) p.Ring(kGoldDark);
        return;
    }
    if (style == "memocard") {
        // The memo card: a title, the nine star rows' and four choice rows' captions, the
        // choices' cells with their words, the comment box and OK and cancel.
        Panel(p, kCream, kParchment);
        GoldFrame(p, 0, 0, W, H, 3);
        p.VGradient(3, 3, W - 6, 14, kNavyLight, kNavy);
        // Rows 1 and 2, then rows 3 to 5 in the right column, rows 6 to 9 in the left.
        const char* const stars[9] = {"総合", "期待", "スピード", "スタミナ", "勝負根性", "瞬発力", "パワー", "柔軟性", "精神力"};
        const int starY[9] = {52, 76, 108, 132, 156, 108, 132, 156, 180};
        for (int i = 0; i < 9; ++i) p.Text(f.gothic, stars[i], i >= 2 && i <= 4 ? 148 : 8, starY[i], 14, kNavy);
        const char* const choices[4][6] = {{"成長", "早熟", "早め", "普通", "遅め", "晩成"},
                                           {"距離", "短距離", "マイル", "中距離", "長距離", "万能"},
                                           {"馬場", "芝", "ダート", "両方", "不明", ""},
                                           {"脚質", "逃げ", "先行", "差し", "追込", ""}};
        for (int r = 0; r < 4; ++r) {
            const int y = 212 + 32 * r;
            p.Text(f.gothic, choices[r][0], 8, y, 14, kNavy);
            for (int k = 0; k < 5 && choices[r][k + 1][0]; ++k) {
                p.FillRect(76 + 72 * k, y, 56, 16, kWhite);
                p.Frame(76 + 72 * k, y, 56, 16, kGoldDark, 1);
                p.TextCentred(f.gothic, choices[r][k + 1], 76 + 72 * k + 14, y, 42, 16, 12, kNavy);
            }
        }
        // The caption sits between the running-style cells (to y 324) and the box (from 343).
        p.Text(f.gothic, "コメント", 8, 327, 14, kNavy);
        p.FillRect(59, 343, 322, 50, kWhite);
        p.Frame(59, 343, 322, 50, kGoldDark, 1);
        for (auto [x, w, text] : {std::tuple{304, 41, "OK"}, std::tuple{354, 71, "キャンセル"}}) {
            p.VGradient(x, 412, w, 25, kNavyLight, kNavy);
            p.Frame(x, 412, w, 25, kGold, 1);
            p.TextCentred(f.gothic, text, x, 412, w, 25, 14, kWhite);
        }
        return;
    }
    if (style == "header") {
        p.HGradient(0, 0, W, H, kNavy, kNavyLight);
        p.FillRect(0, H - 2, W, 2, kGold);
        if (hasLabel && label.find('@') != std::string::npos) {
            // Column heads: text@x items separated by '/', each over its column.
            const int size = std::max(8, std::min(H * 2 / 3, 30));
            for (const std::string& item : Split(label, '/')) {
                const size_t at = item.find('@');
                if (at == std::string::npos) continue;
                p.Text(f.gothic, item.substr(0, at), std::stoi(item.substr(at + 1)), (H - size) / 2, size, kWhite, 1,
                       Rgb{10, 20, 50});
            }
            return;
        }
        if (hasLabel) p.TextCentred(f.gothic, label, 2, 0, W - 4, H, std::max(8, std::min(H * 2 / 3, 30)), kWhite);
        return;
    }
    if (style == "glyph") {
        p.Clear();
        if (DrawSignGlyph(p, f.gothic, label) || DrawSolidDigits(p, f.gothic, label)) return;
        p.TextCentred(f.gothic, label, 0, 0, W, H, std::max(6, H - 2), kWhite, H >= 16 ? 1 : 0, Rgb{20, 20, 40});
        return;
    }
    if (style == "smallglyph") {
        DrawSmallGlyphs(p, label);
        return;
    }
    if (style == "flipcard") {
        DrawFlipCard(p, f, label, index);
        return;
    }
    if (style == "gradebadge") {
        // A race card's grade badge (index 0 GIII, 1 GII, 2 GI): a diamond in the grade's colour
        // kept to the left 11 pixels of its place, so that the race name the card centres beside
        // it (from 13 pixels on for a name of 10 columns) does not run into it.
        p.Clear();
        static const Rgb grades[3] = {{60, 150, 80}, {60, 100, 200}, {210, 60, 60}};
        const Rgb c = grades[std::clamp(index, 0, 2)];
        const float cx = 5.5f, cy = float(H) / 2.0f, r = 5.5f;
        p.Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, Shade(c, 0.55f));
        p.Polygon({{cx, cy - r + 1.5f}, {cx + r - 1.5f, cy}, {cx, cy + r - 1.5f}, {cx - r + 1.5f, cy}}, c);
        p.Set(int(cx) - 1, int(cy) - 2, Shade(c, 1.6f));
        return;
    }
    if (style == "mark") {
        p.Clear();
        if (label == "padlock") {
            // A padlock: the shackle's arch over a gold body with its keyhole.
            const int bw = W * 3 / 4, bx = (W - bw) / 2, by = H / 2 - 1, bh = H - by - 1;
            p.Frame(bx + bw / 5, 1, bw - 2 * (bw / 5), by, Rgb{200, 200, 210}, std::max(1, W / 8));
            p.FillRect(bx, by, bw, bh, kGold);
            p.Frame(bx, by, bw, bh, kGoldDark, 1);
            p.FillRect(W / 2 - 1, by + bh / 3, 2, std::max(2, bh / 2), Rgb{30, 20, 10});
            return;
        }
        if (label == "edge") {
            // A place card turned edge-on, halfway through its flip: a sliver of the card, so
            // that the frame reads as the card turning rather than as a mark of its own.
            const int edge = std::max(2, W / 6);
            p.RoundGradient((W - edge) / 2, 0, edge, H, 1, Rgb{250, 246, 230}, Rgb{210, 200, 170});
            p.Frame((W - edge) / 2, 0, edge, H, kGoldDark, 1);
            return;
        }
        MarkDiamond(p, 0, 0, W, H, id);
        return;
    }
    if (style == "tabbar") {
        // The race-day pages' tab bar, a navy plate whose first columns stay clear: the bar stands
        // at x 696 of the page, and the paddock's runner strip, framed to x 705, comes down beside
        // it rather than under it.
        constexpr int kClear = 10;
        p.Clear();
        Painter plate(W - kClear, H);
        Panel(plate, kNavyLight, kNavy);
        GoldFrame(plate, 0, 0, plate.W(), plate.H(), 2);
        p.Stamp(plate, kClear, 0);
        return;
    }
    if (style == "chronomark") {
        // The chronology's mark of what a row records, on a small navy plate that stands clear of
        // the list's ground: a gold cup for a horse's honour, a gold star for a milestone of the
        // stable.
        p.Clear();
        p.RoundGradient(0, 0, W, H, 4, Shade(kGold, 0.9f), kGoldDark);
        p.RoundGradient(1, 1, W - 2, H - 2, 3, kNavyLight, kNavy);
        const int side = H - 4;
        if (label == "honour") {
            Painter cup(side, side, false);
            DrawWidget(cup, f, "trophy", "-", 0, 0);  // id 0: the gold cup
            p.Stamp(cup, (W - side) / 2, 2);
        } else {
            std::vector<PointF> star;
            const float cx = W / 2.0f, cy = H / 2.0f + 0.5f, outer = side / 2.0f, inner = outer * 0.45f;
            for (int k = 0; k < 10; ++k) {
                const float a = -1.5707963f + k * 0.6283185f;
                const float r = k % 2 ? inner : outer;
                star.push_back(PointF{cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            p.Polygon(star, kGold);
        }
        return;
    }
    if (style == "factorlegend") {
        // The legend of the pedigree chart's factor marks: each mark as the chart draws it (the
        // same diamond of the same id) with its name, on a dark plate so the names read.
        p.Clear();
        p.RoundGradient(0, 0, W, H, 4, Shade(kGold, 0.9f), kGoldDark);
        p.RoundGradient(2, 2, W - 4, H - 4, 3, Rgb{40, 52, 84}, Rgb{18, 24, 44});
        struct Entry {
            int mark;
            const char* name;
        };
        static const Entry kEntries[] = {{778, "短距離"}, {780, "長距離"}, {782, "健康"}, {784, "柔軟"},
                                         {786, "根性"},   {788, "ダート"}, {790, "早熟"}, {793, "晩成"},
                                         {791, "気性"}};
        const int perRow = 5, cell = (W - 8) / perRow;
        for (int i = 0; i < int(std::size(kEntries)); ++i) {
            const int x = 6 + (i % perRow) * cell, y = 5 + (i / perRow) * 20;
            MarkDiamond(p, x, y + 1, 16, 16, kEntries[i].mark);
            p.Text(f.gothic, kEntries[i].name, x + 20, y + 2, 14, kWhite, 1, Rgb{10, 16, 34});
        }
        return;
    }
    if (style == "disc") {
        p.Clear();
        p.Ellipse(W / 2.0f, H / 2.0f, W / 2.0f - 0.5f, H / 2.0f - 0.5f, Rgb{120, 10, 10});
        p.Ellipse(W / 2.0f, H / 2.0f, W / 2.0f - 2.0f, H / 2.0f - 2.0f, Rgb{225, 30, 30});
        return;
    }
    if (style == "arrow") {
        p.Clear();
        const int dir = id % 4;
        std::vector<PointF> t;
        const float w = float(W), h = float(H);
        if (dir == 0) t = {{w / 2, 1}, {w - 1, h - 2}, {1, h - 2}};
        else if (dir == 1) t = {{1, 2}, {w - 1, 2}, {w / 2, h - 1}};
        else if (dir == 2) t = {{1, h / 2}, {w - 2, 1}, {w - 2, h - 1}};
        else t = {{w - 1, h / 2}, {2, 1}, {2, h - 1}};
        p.Polygon(t, kGold);
        return;
    }
    if (style == "salering") {
        // The sale ring's rail in front of the lot's legs, drawn transparent over the horse.
        p.Clear();
        const Rgb wood{150, 100, 60}, dark{90, 56, 30};
        for (int y : {H / 2, H * 3 / 4}) {
            p.FillRect(0, y, W, 6, wood);
            p.FillRect(0, y + 6, W, 2, dark);
        }
        for (int x = 8; x + 8 <= W; x += 62) {
            p.FillRect(x, H / 2 - 8, 8, H - H / 2 + 8, wood);
            p.Frame(x, H / 2 - 8, 8, H - H / 2 + 8, dark, 1);
        }
        return;
    }
    if (style == "gauge") {
        // The auction's countdown: six dark places 24 pixels apart that the steps light.
        p.VGradient(0, 0, W, H, Rgb{44, 70, 130}, Rgb{20, 34, 72});
        p.Frame(0, 0, W, H, kGold, 1);
        for (int k = 0; k < 6; ++k) {
            p.FillRect(24 * k + 8, 8, 16, 8, Rgb{10, 16, 34});
            p.Frame(24 * k + 7, 7, 18, 10, kGoldDark, 1);
        }
        return;
    }
    if (style == "bar") {
        p.VGradient(0, 0, W, H, Rgb{120, 200, 120}, Rgb{40, 120, 60});
        if (H > 4) p.Bevel(0, 0, W, H, 1, Rgb{200, 250, 200}, Rgb{20, 70, 30});
        return;
    }
    if (style == "flag") {
        const Rgb a = FromHsv(r.Unit(), 0.8f, 0.85f), b = FromHsv(r.Unit(), 0.6f, 0.9f);
        if (id % 2) {
            p.FillRect(0, 0, W, H, kWhite);
            p.FillRect(0, 0, W, H / 3, a);
            p.FillRect(0, 2 * H / 3, W, H - 2 * H / 3, b);
        } else {
            p.FillRect(0, 0, W / 3, H, a);
            p.FillRect(W / 3, 0, W / 3, H, kWhite);
            p.FillRect(2 * W / 3, 0, W - 2 * W / 3, H, b);
        }
        p.Frame(0, 0, W, H, Rgb{60, 60, 60});
        return;
    }
    if (style == "silks") {
        // The owner picture's layers, from the silks designs: white where the colour goes,
        // 0x7C1F where nothing is.
        unsigned short words[80 * 80];
        if (W == 80 && H == 80 && DrawSilksLayer(id, words)) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const unsigned short v = words[y * W + x];
                    p.Set(x, y, Rgb{(v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31});
                }
            return;
        }
        p.Clear();
        return;
    }
    if (style.rfind("scene:", 0) == 0) {
        DrawScene(p, f, style.substr(6), id, label);
        return;
    }
    if (style == "foundertitle") {
        // The founder's name in the screen's title band.
        p.Clear();
        p.TextCentred(f.mincho, FounderNameUtf8(index), 0, 0, W, H, H - 2, kWhite, 1, Rgb{60, 40, 10});
        return;
    }
    if (style == "plate") {
        // A sire-line name plate in its kind's colour (by id: 81 and 82 the player's, 79 and 80
        // another owner's; the second of each pair for a stallion that has left stud, faded).
        p.Clear();
        const bool players = id == 81 || id == 82, retired = id == 82 || id == 80;
        Rgb body = players ? Rgb{176, 40, 40} : Rgb{40, 96, 56};
        if (retired) body = players ? Rgb{128, 32, 56} : Rgb{30, 50, 130};
        p.RoundGradient(0, 0, W, H, 3, Shade(body, 1.35f), Shade(body, 0.7f));
        p.Frame(0, 0, W, H, Shade(body, 0.45f), 1);
        return;
    }
    if (style == "branch") {
        // The piece of branch line right of a cell (marks 1..5 = ids 83..87): to a single child,
        // passing down, the corner to the last child, the tee to a middle one, the tee to the first.
        p.Clear();
        const Rgb line{236, 220, 170};
        const int mark = id - 82, vx = 4, my = H / 2;
        if (mark == 1 || mark == 5) p.FillRect(0, my - 1, W, 2, line);
        if (mark == 2 || mark == 4) p.FillRect(vx - 1, 0, 2, H, line);
        if (mark == 3) p.FillRect(vx - 1, 0, 2, my + 1, line);
        if (mark == 3 || mark == 4) p.FillRect(vx, my - 1, W - vx, 2, line);
        if (mark == 5) p.FillRect(vx - 1, my, 2, H - my, line);
        return;
    }
    if (style == "trophy") {
        p.Clear();
        const float w = float(W), h = float(H);
        // A trophy's large picture is its small one's id less one (an even id and the odd one
        // after it): both take the metal of the pair, so a cup keeps its colour on its card.
        const int pair = id / 2;
        const Rgb metal = pair % 3 == 0 ? kGold : pair % 3 == 1 ? Rgb{200, 204, 212} : Rgb{190, 120, 70};
        p.Polygon({{w * 0.2f, h * 0.08f}, {w * 0.8f, h * 0.08f}, {w * 0.7f, h * 0.45f}, {w * 0.3f, h * 0.45f}}, metal);
        p.Ellipse(w * 0.5f, h * 0.45f, w * 0.2f, h * 0.1f, metal);
        p.FillRect(int(w * 0.45f), int(h * 0.5f), int(w * 0.1f) + 1, int(h * 0.25f), Shade(metal, 0.85f));
        p.FillRect(int(w * 0.28f), int(h * 0.75f), int(w * 0.44f), int(h * 0.17f), Rgb{80, 50, 30});
        p.Curve({w * 0.2f, h * 0.12f}, {w * 0.02f, h * 0.2f}, {w * 0.28f, h * 0.36f}, std::max(1.5f, w * 0.05f), metal);
        p.Curve({w * 0.8f, h * 0.12f}, {w * 0.98f, h * 0.2f}, {w * 0.72f, h * 0.36f}, std::max(1.5f, w * 0.05f), metal);
        return;
    }
    if (style == "portrait") {
        DrawFaceInto(p, LookOfUnplannedFace(uint64_t(id) + 2000), false);
        return;
    }
    if (style == "tickerhorse") {
        // The ticker's runner uncovers its line 58 pixels right of the frame's left edge: the
        // horse keeps right of that, so it never stands over the text it has uncovered.
        p.Clear();
        DrawHorse(p, 60, 2, float(W - 62), float(H - 4), int(seed % 10), false, id % 2);
        return;
    }
    if (style == "horse") {
        p.Clear();
        DrawHorse(p, 2, 2, float(W - 4), float(H - 4), int(seed % 10), false, id % 2);
        return;
    }
    if (style == "map") {
        DrawScene(p, f, "map", id, label);
        return;
    }
    if (style.rfind("facilitypreview:", 0) == 0) {
        // The label of a range names the steps its sets of eight colours stand for ("0123").
        const int step = hasLabel && size_t(index / 8) < label.size() ? label[size_t(index / 8)] - '0' : index / 8;
        DrawFacilityPreview(p, std::stoi(style.substr(16)), step, index % 8);
        return;
    }
    if (style == "facilitystatus") {
        // Each kind's button pictures by stage (the facility rules' tables).
        static const std::vector<std::vector<int>> kStatusIds = {
            {99, 119, 127, 109}, {90, 100, 110}, {91, 101, 111}, {95, 105, 123, 131, 115}, {96, 106, 124, 132, 116},
            {92, 102, 120, 128, 112}, {93, 103, 121, 129, 113}, {94, 104, 122, 130, 114}, {108, 126, 118},
            {97, 107, 125, 133, 117}};
        for (int kind = 0; kind < 10; ++kind)
            for (size_t stage = 0; stage < kStatusIds[size_t(kind)].size(); ++stage)
                if (kStatusIds[size_t(kind)][stage] == id) {
                    DrawFacilityStatus(p, f, kind, int(stage));
                    return;
                }
        DrawFacilityStatus(p, f, 0, 0);
        return;
    }
    if (style == "facilityinfo") {
        // A facility's information plate: paper to its edges, since the screen writes the
        // description in dark letters from 4 pixels in (at (80, 468) for the plate at (76, 348)),
        // with captions before the cost (92, 36) and the build weeks (92, 60).
        p.FillRect(0, 0, W, H, kCream);
        p.FillRect(0, 0, W, 26, Rgb{44, 70, 130});
        p.TextCentred(f.gothic, "工事の内容", 0, 2, W, 22, 16, kWhite);
        p.BlendRect(2, 32, W - 4, 48, kParchment, 0.6f);
        p.Text(f.gothic, "費用", 24, 36, 16, kInk);
        p.Text(f.gothic, "工期", 24, 60, 16, kInk);
        p.FillRect(2, 112, W - 4, 1, kGoldDark);
        p.Frame(0, 0, W, H, kGoldDark, 1);
        return;
    }
    if (style == "facility") {
        // A facility on its lot, for the previews and information pictures.
        p.VGradient(0, 0, W, H, Rgb{150, 200, 240}, Rgb{110, 170, 90});
        Painter sprite(std::max(8, W * 4 / 5), std::max(6, H * 4 / 5), false);
        DrawFacility(sprite, id, "F");
        p.Stamp(sprite, W / 10, H / 10);
        p.Frame(0, 0, W, H, kGoldDark, 1);
        return;
    }
    if (style == "texture") {
        p.HGradient(0, 0, W, H, Rgb{250, 230, 150}, Rgb{200, 120, 40});
        for (int y = 0; y < H; y += 2) p.BlendRect(0, y, W, 1, kWhite, 0.15f);
        return;
    }
    // tile and placeholders: a small bevelled tile.
    p.VGradient(0, 0, W, H, Rgb{90, 120, 170}, Rgb{40, 60, 110});
    if (W >= 4 && H >= 4) p.Bevel(0, 0, W, H, 1, Rgb{160, 190, 230}, Rgb{20, 30, 60});
    if (hasLabel && H >= 12) p.TextCentred(f.gothic, label, 1, 0, W - 2, H, std::min(H - 4, 20), kWhite);
}

}  // namespace art
