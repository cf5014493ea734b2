#include "commemorative_writer.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "database/race_calendar.h"
#include "painter.h"
#include "race_view/commemorative_picture.h"
#include "silks_designs.h"
#include "subjects.h"

namespace commem {

using art::Painter;
using art::PointF;
using art::Rgb;
using namespace commemorative;

// Tables 0..7 white, black, red, blue, yellow, green, orange, pink; 8..13 the silks palette's
// others, so that silks colour k through its table reads as the palette's colour k.
const uint16_t kTableColours[14] = {0x739C, 0x2529, 0x7C00, 0x153D, 0x7FA3, 0x2340, 0x7AEC,
                                    0x7B5C, 0x520A, 0x4B5E, 0x2890, 0x51DC, 0x5294, 0x6154};

namespace {

// ---- Reading the calendar -------------------------------------------------------------------------

std::string SjisToUtf8(const char* text, size_t n)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) throw std::runtime_error("no CP932 conversion");
    std::string in(text, strnlen(text, n)), out(in.size() * 3 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (r == size_t(-1)) throw std::runtime_error("a name that is not Shift-JIS: " + in);
    out.resize(out.size() - room);
    return out;
}

// ---- Colours --------------------------------------------------------------------------------------

Rgb RgbOfWord(uint16_t w) { return {((w >> 10) & 31) * 255 / 31, ((w >> 5) & 31) * 255 / 31, (w & 31) * 255 / 31}; }
uint16_t WordOf(Rgb c)
{
    auto q = [](int v) { return std::clamp(v, 0, 255) * 31 / 255; };
    return uint16_t(q(c.r) << 10 | q(c.g) << 5 | q(c.b));
}
// Opaque pixels never take a key colour (0, 0x03E0, 0x7C1F).
uint16_t OpaqueWord(Rgb c)
{
    uint16_t w = WordOf(c);
    if (w == 0) w = 0x0421;
    if (w == 0x03E0) w = 0x0400 | 0x03C0;
    if (w == 0x7C1F) w = 0x7C1E;
    return w;
}

void AppendWords(Bytes& out, const Painter& p, bool keyed)
{
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const uint16_t w = p.Solid(x, y) ? OpaqueWord(p.Get(x, y)) : keyed ? uint16_t(0) : OpaqueWord({0, 0, 0});
            out.push_back(uint8_t(w));
            out.push_back(uint8_t(w >> 8));
        }
}
Bytes Words(const Painter& p, bool keyed)
{
    Bytes out;
    AppendWords(out, p, keyed);
    return out;
}

// An 8-bit piece in the shared layout: light 0..1 per pixel, -1 transparent, 2 outline.
struct Shade8 {
    int w, h;
    std::vector<float> v;
    Shade8(int w_, int h_) : w(w_), h(h_), v(size_t(w_) * h_, -1.0f) {}
    void Set(int x, int y, float light)
    {
        if (x >= 0 && y >= 0 && x < w && y < h) v[size_t(y) * w + x] = light;
    }
    float Get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? v[size_t(y) * w + x] : -1.0f; }
    // The covered pixels of a test, lit from the upper left.
    template <typename Test>
    void Fill(Test covers)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (covers(float(x), float(y))) Set(x, y, 0.85f - 0.45f * float(y) / float(h) + 0.15f * (1.0f - float(x) / float(w)));
    }
    // An outline round the covered pixels.
    void Outline()
    {
        std::vector<float> copy = v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float c = copy[size_t(y) * w + x];
                if (c < 0 || c > 1.5f) continue;
                bool edge = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || copy[size_t(ny) * w + nx] < 0) edge = true;
                }
                if (edge) v[size_t(y) * w + x] = 2.0f;
            }
    }
    void AppendTo(Bytes& out) const
    {
        for (float l : v) {
            if (l < 0)
                out.push_back(0);
            else if (l > 1.5f)
                out.push_back(kOutlineIndex);
            else
                out.push_back(uint8_t(kRampFirst + std::clamp(int(l * kRampLevels), 0, kRampLevels - 1)));
        }
    }
};

Bytes ColourTables()
{
    Bytes out;
    for (uint16_t base : kTableColours) {
        out.insert(out.end(), 16, 0);
        const Rgb c = RgbOfWord(base);
        for (int i = 0; i < 256; ++i) {
            uint16_t w = 0;
            if (i >= kRampFirst && i < kRampFirst + kRampLevels) {
                const float t = float(i - kRampFirst) / float(kRampLevels - 1);  // shadow .. highlight
                const Rgb shaded = t < 0.7f ? art::Shade(c, 0.45f + 0.55f * t / 0.7f) : art::Mix(c, {255, 255, 255}, (t - 0.7f) * 0.9f);
                w = OpaqueWord(shaded);
            } else if (i == kOutlineIndex) {
                w = OpaqueWord(art::Shade(c, 0.25f));
            }
            out.push_back(uint8_t(w));
            out.push_back(uint8_t(w >> 8));
        }
    }
    return out;
}

// ---- The shared pose (coordinates of the horse picture, 310 x 392) ---------------------------------
//
// The head box of the head pieces is (2, 42, 60, 108); the silks box (66, 35, 74, 68); the cap
// (82, 2, 32, 24); the legs' boxes (56, 280), (86, 280), (114, 260), (158, 260) for the wraps,
// 20 lower for the socks. The horse stands three-quarter to the left, head high.
constexpr float kHeadX = 2, kHeadY = 42;
constexpr int kLegBoxX[4] = {56, 86, 114, 158}, kLegBoxY[4] = {280, 280, 260, 260};
// Each leg's middle in its box.
int LegCentre(int k) { return k < 2 ? 13 : 11; }

// The head in its box (60 x 108), three-quarter to the left: the poll at the top right, the
// face running down to the muzzle at the bottom left, the jaw round to the throat.
constexpr PointF kHeadOutline[] = {{40, 6},  {26, 12}, {16, 30}, {9, 60},  {5, 86},  {6, 98},  {14, 105},
                                   {26, 104}, {34, 96}, {44, 80}, {54, 64}, {58, 44}, {56, 22}, {50, 10}};
bool InHead(float x, float y)
{
    const float px = x - kHeadX + 0.5f, py = y - kHeadY + 0.5f;
    bool inside = false;
    const size_t n = sizeof kHeadOutline / sizeof kHeadOutline[0];
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF a = kHeadOutline[i], b = kHeadOutline[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}
// The face's middle line, where markings go: a little inside the front of the face (u of the
// box at v).
float FaceMiddle(float v) { return (30.0f - 22.0f * v) / 60.0f; }

void DrawLegs(Painter& p, Rgb coat, Rgb legs)
{
    for (int k = 0; k < 4; ++k) {
        const float x = float(kLegBoxX[k] + LegCentre(k)), top = float(kLegBoxY[k]) - 40;
        const float bottom = float(kLegBoxY[k]) + 72;
        const Rgb c = k == 1 || k == 3 ? art::Shade(coat, 0.8f) : coat;
        p.Polygon({{x - 10, top}, {x + 10, top}, {x + 6, bottom - 24}, {x - 6, bottom - 24}}, c);
        p.FillRect(int(x - 6), int(bottom - 26), 12, 20, legs);
        p.Polygon({{x - 8, bottom - 6}, {x + 8, bottom - 6}, {x + 9, bottom}, {x - 9, bottom}}, {40, 36, 34});
    }
}

void DrawHorse(Painter& p, int coat)
{
    const art::Coat c = art::CoatColour(coat);
    // Far legs first, the body, the near legs over it. The back is high enough to carry the
    // rider, whose silks the picture's Part puts at (66, 35) 74 x 68: the saddle comes right under
    // them, and the body runs down to the legs' tops.
    DrawLegs(p, c.body, c.legs);
    p.Ellipse(150, 184, 100, 70, c.body);
    p.Ellipse(208, 178, 54, 74, art::Shade(c.body, 0.9f));  // the quarters
    p.Ellipse(140, 132, 78, 16, art::Shade(c.body, 1.12f));  // the light on the back
    // The neck up to the head.
    p.Polygon({{40, 70}, {72, 60}, {128, 124}, {66, 200}}, c.body);
    p.Polygon({{50, 62}, {70, 56}, {120, 118}, {108, 128}}, c.mane);
    // The head and its ear.
    for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 60; ++x)
            if (InHead(kHeadX + float(x), kHeadY + float(y)))
                p.Set(int(kHeadX) + x, int(kHeadY) + y, art::Shade(c.body, 1.1f - 0.35f * float(x) / 60.0f));
    p.Polygon({{38, 50}, {46, 30}, {52, 52}}, c.body);
    p.Polygon({{48, 52}, {58, 34}, {60, 56}}, art::Shade(c.body, 0.8f));
    // The tail behind the quarters.
    p.Curve({252, 150}, {282, 210}, {266, 300}, 10, c.mane);
    // The saddle cloth under the rider's seat.
    p.RoundRect(86, 112, 74, 34, 4, {240, 240, 240});
}

// The rider: plain silks (white; the silks layers cover them), the cap's place, breeches and boots.
void DrawRider(Painter& p)
{
    p.RoundRect(80, 98, 52, 42, 10, {236, 234, 228});  // breeches
    p.Polygon({{96, 130}, {118, 130}, {122, 196}, {104, 196}}, {236, 234, 228});
    p.RoundRect(102, 180, 22, 36, 4, {30, 28, 30});    // boot
    p.Ellipse(98, 24, 13, 15, {232, 196, 168});        // the face under the cap
    p.RoundRect(70, 38, 66, 62, 14, {226, 226, 226});  // jersey
    p.Line(76, 70, 58, 112, 9, {226, 226, 226});       // the arm to the reins
    p.Ellipse(56, 114, 6, 6, {238, 238, 238});
}

// A standing person: dress colour, hair colour, woman or man, height from the feet at (x, bottom).
void DrawPerson(Painter& p, float x, float bottom, float height, Rgb dress, Rgb hair, bool woman, Rgb accent)
{
    const float head = height * 0.13f, top = bottom - height;
    p.Ellipse(x, top + head, head * 0.8f, head, {236, 200, 172});
    p.Ellipse(x, top + head * 0.55f, head * 0.85f, head * 0.62f, hair);
    if (woman) p.Polygon({{x - head * 0.85f, top + head * 0.6f}, {x + head * 0.85f, top + head * 0.6f}, {x + head, top + head * 2.2f}, {x - head, top + head * 2.2f}}, hair);
    const float shoulders = top + head * 2.1f;
    p.Polygon({{x - head * 1.5f, shoulders}, {x + head * 1.5f, shoulders}, {x + head * 1.3f, bottom - height * 0.4f}, {x - head * 1.3f, bottom - height * 0.4f}}, dress);
    p.Polygon({{x - head * 0.3f, shoulders}, {x + head * 0.3f, shoulders}, {x, shoulders + head * 1.2f}}, accent);
    if (woman)
        p.Polygon({{x - head * 1.3f, bottom - height * 0.42f}, {x + head * 1.3f, bottom - height * 0.42f}, {x + head * 1.6f, bottom - height * 0.12f}, {x - head * 1.6f, bottom - height * 0.12f}}, art::Shade(dress, 0.85f));
    else
        p.Polygon({{x - head * 1.2f, bottom - height * 0.42f}, {x + head * 1.2f, bottom - height * 0.42f}, {x + head * 1.1f, bottom - 6}, {x - head * 1.1f, bottom - 6}}, art::Shade(dress, 0.6f));
    p.FillRect(int(x - head * 0.9f), int(bottom - height * (woman ? 0.13f : 0.05f)), int(head * 0.5f), int(height * (woman ? 0.13f : 0.05f)), {236, 200, 172});
    p.FillRect(int(x + head * 0.4f), int(bottom - height * (woman ? 0.13f : 0.05f)), int(head * 0.5f), int(height * (woman ? 0.13f : 0.05f)), {236, 200, 172});
    p.RoundRect(int(x - head * 1.1f), int(bottom - 7), int(head * 2.2f), 7, 2, {30, 26, 24});
}

// The secretaries: their hair and dress, as their faces show them.
struct SecretaryLook {
    Rgb hair, dress, accent;
    bool woman;
};
constexpr SecretaryLook kSecretaries[3] = {{{60, 40, 30}, {200, 60, 80}, {250, 250, 250}, true},
                                           {{30, 26, 30}, {60, 90, 160}, {240, 220, 120}, true},
                                           {{110, 70, 40}, {70, 70, 76}, {200, 40, 40}, false}};

Painter HorsePicture(int secretary, bool femaleOwner, int coat)
{
    Painter p(310, 392, false);
    const SecretaryLook& s = kSecretaries[secretary];
    // The secretary and the owner stand by the horse's quarters, behind it; the owner holds the
    // bridle. Their feet stay above the banner, which the picture's Part lays across the screen
    // from y 442 (318 here) and draws under them: standing on it, they covered its 優勝.
    DrawPerson(p, 282, 314, 228, s.dress, s.hair, s.woman, s.accent);
    DrawPerson(p, 236, 318, 236, femaleOwner ? Rgb{180, 150, 200} : Rgb{40, 44, 60}, femaleOwner ? Rgb{70, 45, 30} : Rgb{40, 36, 34}, femaleOwner,
               femaleOwner ? Rgb{250, 240, 240} : Rgb{190, 30, 40});
    DrawHorse(p, coat);
    DrawRider(p);
    // The lead rope from the owner's hand to the bridle.
    p.Line(220, 200, 40, 140, 3, {150, 30, 30});
    p.Ellipse(222, 200, 7, 6, {236, 200, 172});
    return p;
}

// ---- Gear, markings and the head overlay ------------------------------------------------------------

Bytes GearPieces()
{
    Bytes out;
    // Leg wraps: the lower leg covered.
    for (int k = 0; k < 4; ++k) {
        Shade8 s(kLegW[k], kLegH);
        const float centre = float(LegCentre(k));
        s.Fill([&](float x, float y) { return y > 4 && y < 50 && std::fabs(x - centre + 0.5f) < 5.0f; });
        s.Outline();
        s.AppendTo(out);
    }
    auto head = [&](auto covers) {
        Shade8 s(kHeadW, kHeadH);
        s.Fill([&](float x, float y) { return InHead(kHeadX + x, kHeadY + y) && covers(x / 60.0f, y / 108.0f); });
        s.Outline();
        s.AppendTo(out);
    };
    // Head piece 1 the hood (with the ear's cover), 2 the shadow roll across the nose, 3 the
    // blinker cups by the eye.
    head([](float u, float v) { return v < 0.55f && std::hypot(u - 0.63f, (v - 0.33f) * 0.55f) > 0.07f; });
    head([](float, float v) { return v > 0.62f && v < 0.72f; });
    head([](float u, float v) { return v > 0.20f && v < 0.38f && u > 0.55f && u < 0.80f; });
    return out;
}

// Face marking m 1..20: star, stripe, blaze, snip and their combinations, small and large.
bool MarkingCovers(int m, float u, float v)
{
    const float mid = FaceMiddle(v), d = std::fabs(u - mid);
    const int shape = (m - 1) % 5, size = (m - 1) / 5;  // size 0..3
    const float grow = 1.0f + 0.25f * float(size);
    const bool star = std::hypot((u - FaceMiddle(0.3f)) * 1.4f, v - 0.3f) < 0.07f * grow;
    const bool stripe = v > 0.3f && v < 0.8f && d < 0.035f * grow;
    const bool blaze = v > 0.22f && v < 0.95f && d < (0.06f + 0.05f * v) * grow;
    const bool snip = std::hypot(u - FaceMiddle(0.9f), v - 0.9f) < 0.05f * grow;
    switch (shape) {
    case 0: return star;
    case 1: return star || stripe;
    case 2: return blaze;
    case 3: return snip || star;
    default: return star || stripe || snip;
    }
}

Painter FaceMarking(int m)
{
    Painter p(kHeadW, kHeadH, false);
    for (int y = 0; y < kHeadH; ++y)
        for (int x = 0; x < kHeadW; ++x)
            if (InHead(kHeadX + float(x), kHeadY + float(y)) && MarkingCovers(m, float(x) / 60.0f, float(y) / 108.0f)) p.Set(x, y, art::kMarking);
    return p;
}

Painter HeadOverlay()
{
    Painter p(kHeadW, kHeadH, false);
    const Rgb leather{70, 40, 24};
    // The bridle: crown piece, brow band, nose band and cheek strap; the eye and the nostril.
    p.Line(34, 12, 50, 20, 3, leather);
    p.Line(28, 30, 46, 26, 3, leather);
    p.Line(14, 74, 38, 80, 4, leather);
    p.Line(44, 22, 30, 78, 3, leather);
    p.Ellipse(38, 36, 4, 3, {20, 16, 14});
    p.Set(37, 35, {250, 250, 250});
    p.Ellipse(12, 96, 3, 2, {30, 20, 20});
    p.Ellipse(18, 80, 3, 3, {200, 190, 120});  // the bit ring
    return p;
}

Bytes WhiteLegs()
{
    Bytes out;
    for (int k = 0; k < 4; ++k) {
        Painter p(kLegW[k], kLegH, false);
        const float cx = float(LegCentre(k));
        p.FillRect(int(cx) - 4, 6, 8, 40, art::kMarking);
        AppendWords(out, p, true);
    }
    return out;
}

// ---- The silks -----------------------------------------------------------------------------------

// The jersey's body and the sleeves in the silks box (74 x 68); (u, v) and (s, t) as the designs take them.
bool InBody(float x, float y, float& u, float& v)
{
    u = (x - 14.0f) / 46.0f;
    v = (y - 4.0f) / 60.0f;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1 && !(v < 0.12f && std::fabs(u - 0.5f) < 0.14f);
}
bool InSleeve(float x, float y, float& s, float& t)
{
    // The near sleeve runs from the shoulder down to the reins at the lower left.
    const float sx = x - 18.0f, sy = y - 8.0f;
    s = (sy + (0 - sx) * 0.2f) / 52.0f;
    t = (sx + 12.0f - sy * 0.25f) / 12.0f;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

// The rider's pixels in the silks box: the silks layers stay on the jersey and the arm.
bool OnRider(float x, float y)
{
    static const Painter rider = [] {
        Painter p(310, 392, false);
        DrawRider(p);
        return p;
    }();
    return rider.Solid(66 + int(x), 35 + int(y));
}

Bytes SilksBase()
{
    Bytes out;
    Shade8 cap(kCapW, kCapH);
    cap.Fill([](float x, float y) { return (std::hypot((x - 16) / 14, (y - 14) / 11) < 1.0f && y < 18) || (y >= 16 && y < 21 && x > 1 && x < 22); });
    cap.Outline();
    cap.AppendTo(out);
    Shade8 body(kSilksW, kSilksH), sleeves(kSilksW, kSilksH);
    float a, b;
    body.Fill([&](float x, float y) { return InBody(x, y, a, b) && OnRider(x, y); });
    body.Outline();
    body.AppendTo(out);
    sleeves.Fill([&](float x, float y) { return (InSleeve(x, y, a, b) || (x > 58 && x < 66 && y > 8 && y < 40)) && OnRider(x, y); });
    sleeves.Outline();
    sleeves.AppendTo(out);
    return out;
}
Bytes BodyDesign(int design)
{
    Shade8 s(kSilksW, kSilksH);
    float u, v;
    s.Fill([&](float x, float y) { return InBody(x, y, u, v) && OnRider(x, y) && art::BodyDesignCovers(design, 1.0f - u, v); });
    Bytes out;
    s.AppendTo(out);
    return out;
}
Bytes SleeveDesign(int design)
{
    Shade8 s(kSilksW, kSilksH);
    float a, b;
    s.Fill([&](float x, float y) { return InSleeve(x, y, a, b) && OnRider(x, y) && art::SleeveDesignCovers(design, a, b); });
    Bytes out;
    s.AppendTo(out);
    return out;
}

// ---- Scenes, people, banners and plates ------------------------------------------------------------

void Stands(Painter& p, int y, int h, Rgb roof, Rgb wall, uint64_t seed)
{
    art::Rng r(seed);
    p.FillRect(0, y, 800, h, wall);
    p.Polygon({{0, float(y)}, {800, float(y)}, {760, float(y - 26)}, {40, float(y - 26)}}, roof);
    for (int x = 10; x < 800; x += 24)
        for (int row = 0; row < h - 20; row += 14) p.FillRect(x, y + 10 + row, 14, 8, art::Shade(wall, 0.75f + 0.1f * float(r.Below(4))));
}

Painter Background(int b)
{
    Painter p(800, 600);
    // Plain sky behind the plate and the letters; the scene below.
    const Rgb skies[5][2] = {{{120, 170, 230}, {200, 226, 246}}, {{150, 130, 200}, {236, 200, 210}}, {{100, 160, 230}, {220, 230, 240}},
                             {{140, 170, 200}, {220, 228, 232}}, {{8, 14, 40}, {40, 50, 96}}};
    p.VGradient(0, 0, 800, 330, skies[b][0], skies[b][1]);
    const Rgb grass{70, 140, 60};
    switch (b) {
    case 0:  // a Japanese course: long stands under a roof, the turf, the rail
        Stands(p, 170, 110, {60, 70, 90}, {200, 200, 196}, 1);
        p.FillRect(0, 280, 800, 60, grass);
        p.FillRect(0, 300, 800, 4, {250, 250, 250});
        break;
    case 1:  // the special course: a tall modern stand, flags
        Stands(p, 130, 150, {90, 40, 110}, {230, 226, 236}, 2);
        for (int x = 30; x < 800; x += 110) {
            p.FillRect(x, 80, 3, 60, {200, 200, 200});
            p.FillRect(x + 3, 80, 26, 16, art::FromHsv(float(x % 360), 0.7f, 0.9f));
        }
        p.FillRect(0, 280, 800, 60, art::Shade(grass, 1.1f));
        break;
    case 2:  // an American dirt track
        Stands(p, 190, 90, {120, 30, 30}, {226, 220, 200}, 3);
        p.FillRect(0, 280, 800, 60, {170, 120, 76});
        p.FillRect(0, 292, 800, 4, {250, 250, 250});
        break;
    case 3:  // a European turf course: trees and a low stand
        for (int x = -20; x < 820; x += 46) p.Ellipse(float(x), 240, 40, 50, {50, 100, 50});
        Stands(p, 220, 60, {40, 60, 40}, {236, 230, 214}, 4);
        p.FillRect(0, 280, 800, 60, grass);
        break;
    default:  // Dubai under lights
        for (int x = 60; x < 800; x += 170) {
            p.FillRect(x, 60, 6, 200, {90, 90, 100});
            p.Ellipse(float(x + 3), 60, 30, 12, {255, 250, 220});
        }
        Stands(p, 200, 80, {20, 30, 60}, {210, 200, 170}, 5);
        p.FillRect(0, 280, 800, 60, {190, 160, 110});
        break;
    }
    // The enclosure's floor in front.
    p.VGradient(0, 340, 800, 260, b == 4 ? Rgb{110, 100, 90} : Rgb{150, 170, 120}, b == 4 ? Rgb{60, 56, 52} : Rgb{110, 130, 90});
    return p;
}

// The people either side of the group: more for bigger races.
Painter Connections(int d, bool left)
{
    const int w = left ? 346 : 232, h = left ? 328 : 312;
    Painter p(w, h, false);
    const int n = (left ? 2 : 1) + d;
    art::Rng r(uint64_t(d * 2 + (left ? 1 : 0) + 11));
    for (int k = 0; k < n; ++k) {
        const float x = left ? float(w) - 40.0f - float(k) * (float(w) - 60.0f) / float(std::max(1, n - 1) + 0) : 40.0f + float(k) * 60.0f;
        const bool woman = r.Below(3) == 0;
        const Rgb dress = k == 0 && left ? Rgb{30, 34, 48} : art::FromHsv(float(r.Below(360)), 0.4f, 0.5f + 0.1f * float(r.Below(3)));
        // Feet above the banner (from y 442 of the screen; the layers stand from y 184 and 200).
        const float ground = float(442 - (left ? 184 : 200)) - 2.0f;
        DrawPerson(p, std::clamp(x, 30.0f, float(w) - 30.0f), ground - float(k % 2) * 8, 210.0f + float(r.Below(24)), dress,
                   {40, 32, 28}, woman, {240, 240, 240});
    }
    return p;
}

Painter Banner(int kind, int d, art::Fonts& fonts)
{
    constexpr int kW[3] = {504, 664, 800};
    Painter p(kW[d], kBannerH);
    const Rgb colours[3] = {{190, 30, 40}, {100, 40, 130}, {30, 60, 140}};
    p.VGradient(0, 0, kW[d], kBannerH, art::Shade(colours[kind], 1.2f), colours[kind]);
    // The words keep to the banner's lower part: the horse's hooves (to y 476 of the screen, 34
    // into the banner) stand over its upper part.
    p.FillRect(0, 6, kW[d], 3, art::kGold);
    p.FillRect(0, 35, kW[d], 2, art::kGold);
    p.FillRect(0, kBannerH - 6, kW[d], 3, art::kGold);
    const char* words[3] = {"祝　優勝", "祝　優勝", "CONGRATULATIONS"};
    p.TextCentred(fonts.mincho, words[kind], 0, 38, kW[d], 33, 30, {255, 250, 236}, 2, {60, 20, 10});
    return p;
}

Painter NamePlate(art::Fonts& fonts)
{
    Painter p(464, 72);
    p.RoundGradient(0, 0, 464, 72, 8, {40, 44, 70}, {14, 16, 32});
    p.Frame(2, 2, 460, 68, art::kGold, 2);
    const char* labels[4] = {"騎手", "調教師", "生産者", "馬主"};
    const int at[4][2] = {{20, 17}, {244, 17}, {20, 41}, {244, 41}};
    for (int k = 0; k < 4; ++k) p.Text(fonts.gothic, labels[k], at[k][0], at[k][1], 16, art::kGold);
    return p;
}

Painter GradePlate(int k, art::Fonts& fonts)
{
    Painter p(368, 40);
    const Rgb colours[4] = {{30, 60, 150}, {180, 30, 40}, {30, 120, 60}, {80, 80, 90}};
    p.RoundGradient(0, 0, 368, 40, 6, art::Shade(colours[k], 1.3f), colours[k]);
    p.Frame(1, 1, 366, 38, art::kGold, 2);
    const char* grades[4] = {"GⅠ", "GⅡ", "GⅢ", ""};
    if (*grades[k]) {
        p.RoundRect(4, 5, 34, 30, 4, art::kGold);
        p.TextCentred(fonts.gothic, grades[k], 4, 5, 34, 30, 18, {255, 255, 255}, 1, {80, 50, 10});
    }
    return p;
}

Bytes Letters(art::Fonts& fonts)
{
    Bytes out;
    for (int n = 0; n < kLetterCount; ++n) {
        Painter p(kLetterSize, kLetterSize, false);
        const uint32_t code = n == 0 ? 0x815B : 0x833Fu + uint32_t(n);
        if (code != 0x837F) {
            const char sjis[3] = {char(code >> 8), char(code & 0xFF), 0};
            const std::string text = SjisToUtf8(sjis, 2);
            p.TextCentred(fonts.gothic, text, 0, 0, kLetterSize, kLetterSize, 44, {250, 206, 80}, 3, {70, 40, 10});
            // A lighter upper half: gold leaf.
            for (int y = 0; y < kLetterSize / 2; ++y)
                for (int x = 0; x < kLetterSize; ++x)
                    if (p.Solid(x, y) && p.Get(x, y).r > 200) p.Set(x, y, art::Mix(p.Get(x, y), {255, 244, 190}, 0.5f));
        }
        AppendWords(out, p, true);
    }
    return out;
}

Painter ExtraPicture(int w, int h, int variant)
{
    Painter p(w, h, false);
    if (variant < 0) {  // the trophy
        p.Ellipse(float(w) / 2, 40, 46, 34, art::kGold);
        p.Polygon({{float(w) / 2 - 10, 70}, {float(w) / 2 + 10, 70}, {float(w) / 2 + 26, float(h) - 10}, {float(w) / 2 - 26, float(h) - 10}}, art::kGoldDark);
    } else {  // the secretary with a bouquet
        const SecretaryLook& s = kSecretaries[variant % 3];
        DrawPerson(p, float(w) / 2, float(h) - 2, float(h) - 4, s.dress, s.hair, s.woman, s.accent);
        p.Ellipse(float(w) / 2 + 20, float(h) * 0.5f, 18, 16, {230, 80, 120});
    }
    return p;
}

// ---- Title pictures ------------------------------------------------------------------------------

// A title picture's indexes: the painter's colours reduced to the table's 255 (index 0 clear).
Bytes IndexedTitle(const Painter& p)
{
    std::map<uint16_t, uint8_t> index;
    std::vector<uint16_t> table(256, 0);
    Bytes out(kTitlePixels, 0);
    // Colours come from few ramps; rounding to 4 bits a channel keeps them within the table.
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            if (!p.Solid(x, y)) continue;
            Rgb c = p.Get(x, y);
            c = {(c.r & 0xF0) | 8, (c.g & 0xF0) | 8, (c.b & 0xF0) | 8};
            const uint16_t w = OpaqueWord(c);
            auto it = index.find(w);
            if (it == index.end()) {
                if (index.size() >= 255) throw std::runtime_error("a title picture needs more than 255 colours");
                it = index.emplace(w, uint8_t(index.size() + 1)).first;
                table[it->second] = w;
            }
            out[size_t(y) * kTitleW + x] = it->second;
        }
    for (uint16_t w : table) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
    return out;
}

Bytes TitlePicture(const TitleRace& race, art::Fonts& fonts)
{
    Painter p(kTitleW, kTitleH, false);
    // A dark band that keeps the letters readable over any picture, gold edges.
    p.BlendRect(0, 40, kTitleW, 176, {10, 12, 30}, 1.0f);
    p.FillRect(0, 40, kTitleW, 3, art::kGold);
    p.FillRect(0, 213, kTitleW, 3, art::kGold);
    // The grade badge.
    p.RoundRect(16, 8, 96, 48, 8, {30, 60, 150});
    p.Frame(16, 8, 96, 48, art::kGold, 2);
    const char* grade = race.grade >= 8 ? "GⅠ" : race.grade == 7 ? "GⅡ" : race.grade == 6 ? "GⅢ" : "";
    p.TextCentred(fonts.gothic, grade, 16, 8, 96, 48, 34, {255, 255, 255});
    // The name, large, shrunk to fit.
    p.TextCentred(fonts.mincho, race.name, 8, 62, kTitleW - 16, 96, 72, {255, 236, 160}, 3, {60, 30, 0});
    // Track, surface and distance.
    const std::string line = race.track + "　" + (race.surface ? "ダート" : "芝") + std::to_string(race.distance) + "m";
    p.TextCentred(fonts.gothic, line, 8, 166, kTitleW - 16, 40, 30, {255, 255, 255}, 2, {10, 10, 30});
    return IndexedTitle(p);
}

}  // namespace

std::vector<TitleRace> TitleRacesFromCalendar(const Bytes& calendar)
{
    if (calendar.size() != kRaceCalendarFileSize) throw std::runtime_error("the race calendar file has the wrong size");
    const uint8_t* slots = calendar.data() + RaceCalendarPieceOffset(kPieceNameSlots);
    const uint8_t* texts = calendar.data() + RaceCalendarPieceOffset(kPieceNameTexts);
    const uint8_t* races = calendar.data() + RaceCalendarPieceOffset(kPieceRaces);
    const uint8_t* tracks = calendar.data() + RaceCalendarPieceOffset(kPieceTracks);
    constexpr uint8_t kClassGrades[11] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
    std::vector<TitleRace> out;
    for (uint16_t id : kTitleRaces) {
        const uint8_t* r = races + size_t(id) * kRaceRecordSize;
        const uint32_t slot = ReadField(r, kRaceNameSlot);
        if (slot >= kRaceNameSlots) throw std::runtime_error("title race " + std::to_string(id) + " has no name");
        const uint32_t at = ReadField(slots + slot * kRaceNameSlotSize, kNameSlotLongOffset);
        TitleRace t;
        t.id = id;
        t.name = SjisToUtf8(reinterpret_cast<const char*>(texts + at), kRaceNameTextSize - at);
        if (t.name.empty()) throw std::runtime_error("title race " + std::to_string(id) + " has no name");
        t.grade = kClassGrades[std::min<uint32_t>(ReadField(r, kRaceClass), 10)];
        t.distance = kRaceDistances[std::min<uint32_t>(ReadField(r, kRaceDistanceIndex), 27)];
        t.surface = ReadField(r, kRaceSurface);
        const uint32_t track = ReadField(r, kRaceTrack);
        if (track < kTrackCount) t.track = SjisToUtf8(reinterpret_cast<const char*>(tracks + track * kTrackRecordSize + kTrackName.offset), kTrackName.size);
        out.push_back(t);
    }
    return out;
}

std::vector<TitleRace> ReadTitleRaces(const std::string& calendarPath) { return TitleRacesFromCalendar(archive::ReadWholeFile(calendarPath)); }

std::vector<Bytes> BuildCommemorativeEntries(const std::vector<TitleRace>& titles, const std::string& fontDir)
{
    art::Fonts fonts{art::Font(fontDir + "/ipafont-gothic/ipag.ttf"), art::Font(fontDir + "/ipafont-mincho/ipamp.ttf")};
    std::vector<Bytes> e(kEntryCount);
    for (int b = 0; b < 5; ++b) e[size_t(b)] = Words(Background(b), false);
    for (int c = 0; c < 10; ++c)
        for (int f = 0; f < 2; ++f)
            for (int s = 0; s < 3; ++s) e[CommemorativeHorseEntry(uint32_t(s), uint32_t(f), uint32_t(c))] = Words(HorsePicture(s, f != 0, c), true);
    e[kGearEntry] = GearPieces();
    e[kWhiteLegsEntry] = WhiteLegs();
    for (int m = 1; m <= 20; ++m) e[kWhiteLegsEntry + uint32_t(m)] = Words(FaceMarking(m), true);
    e[kHeadOverlayEntry] = Words(HeadOverlay(), true);
    e[kSilksEntry] = SilksBase();
    for (int d = 1; d <= art::kBodyDesigns; ++d) e[kSilksEntry + uint32_t(d)] = BodyDesign(d);
    for (int d = 1; d <= art::kSleeveDesigns; ++d) e[kDesign1Base + uint32_t(d)] = SleeveDesign(d);
    for (int d = 0; d < 3; ++d) {
        e[kConnectionsBase + uint32_t(d)] = Words(Connections(d, true), true);
        AppendWords(e[kConnectionsBase + uint32_t(d)], Connections(d, false), true);
    }
    e[kExtraEntry] = Words(ExtraPicture(240, 136, -1), true);
    for (int k = 0; k < 6; ++k) e[kExtraPersonBase + uint32_t(k)] = Words(ExtraPicture(240, 130, k), true);
    for (int kind = 0; kind < 3; ++kind)
        for (int d = 0; d < 3; ++d) e[kJapanBanner + uint32_t(3 * kind + d)] = Words(Banner(kind, d, fonts), false);
    e[kNamePlateEntry] = Words(NamePlate(fonts), false);
    for (int k = 0; k < 4; ++k) e[kGradePlateBase + uint32_t(k)] = Words(GradePlate(k, fonts), false);
    e[kLettersEntry] = Letters(fonts);
    e[kTablesEntry] = ColourTables();
    if (titles.size() != kTitleCount) throw std::runtime_error("the title list needs 187 races");
    for (uint32_t k = 0; k < kTitleCount; ++k) e[kFirstTitle + k] = TitlePicture(titles[k], fonts);
    for (uint32_t k = 0; k < kEntryCount; ++k)
        if (e[k].size() != CommemorativeEntrySize(k))
            throw std::runtime_error("entry " + std::to_string(k) + " has " + std::to_string(e[k].size()) + " bytes, not " +
                                     std::to_string(CommemorativeEntrySize(k)));
    return e;
}

std::vector<Bytes> PaintTitlePictures(const std::vector<TitleRace>& titles, const std::string& fontDir)
{
    art::Fonts fonts{art::Font(fontDir + "/ipafont-gothic/ipag.ttf"), art::Font(fontDir + "/ipafont-mincho/ipamp.ttf")};
    std::vector<Bytes> out;
    for (const TitleRace& t : titles) out.push_back(TitlePicture(t, fonts));
    return out;
}

Bytes BuildCommemorativeArchive(const std::vector<TitleRace>& titles, const std::string& fontDir)
{
    return archive::PackArchive(BuildCommemorativeEntries(titles, fontDir));
}

}  // namespace commem
