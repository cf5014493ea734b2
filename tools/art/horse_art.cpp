// The horse pictures the game composes (bodies with their leg and face marking overlays) and
// the images of its drawing helpers (gradient glyphs, the sheen texture, stars, labelled marks
// and place glyphs).
//
// The game lays a white sock over leg k of a body at fixed offsets from the picture's corner
// (by the body's length) and a face marking at a fixed place over the head, so the bodies are
// drawn from those places: each leg ends in its overlay's box, the head's front runs down its
// overlay's box. Overlays and bodies share the geometry below, so they stay in step.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "subjects.h"

namespace art {

namespace {

// ---- Where the game puts the overlays -----------------------------------------------------

constexpr int kLegBox = 24;                   // adult leg overlays: 24 x 24
constexpr int kFaceBoxW = 24;  // adult face overlays: 24 x 60
constexpr int kFoalLegBox = 16;
constexpr int kFoalFaceW = 16;  // 16 x 42
constexpr float kFoalHead = 0.7f;

// Leg overlays of an adult by length (legs 0, 1 move with the length; 2, 3 stay).
const int kLegX[4][3] = {{112, 107, 101}, {96, 91, 85}, {160, 160, 160}, {180, 180, 180}};
const int kLegY[4] = {160, 160, 156, 156};
const int kFaceX[3] = {34, 28, 22};
constexpr int kFaceY = 36;
// A young horse of age 1: its legs and face.
const int kFoalLegAt[4][2] = {{90, 162}, {104, 158}, {56, 154}, {72, 154}};
constexpr int kFoalFaceX = 114, kFoalFaceY = 42;
// Older young horses: legs as for length 1, the face here.
constexpr int kYoungFaceX = 32, kYoungFaceY = 40;

enum class Kind { Adult, Broodmare, Young, Foal };

struct Body {
    Kind kind = Kind::Adult;
    int coat = 0, set = 0, size = 1, length = 1;
};

// The body a key of FRLDATAT shows, by the game's tables.
bool BodyOfKey(int key, Body& b)
{
    static const int adult[2][10] = {{45, 34, 56, 100, 1, 12, 67, 23, 89, 78}, {150, 140, 160, 200, 110, 120, 170, 130, 190, 180}};
    static const int foal[10] = {234, 228, 235, 251, 210, 211, 236, 212, 250, 249};
    static const int offset[9] = {9, 8, 7, 6, 4, 3, 2, 1, 0};
    for (int c = 0; c < 10; ++c) {
        if (key == foal[c]) {
            b = Body{Kind::Foal, c, 0, 1, 1};
            return true;
        }
        if (key == adult[0][c] - 1) {
            b = Body{Kind::Young, c, 0, 1, 1};
            return true;
        }
        for (int set = 0; set < 2; ++set) {
            if (key == adult[set][c] + 5) {
                b = Body{Kind::Broodmare, c, set, 1, 1};
                return true;
            }
            for (int k = 0; k < 9; ++k)
                if (key == adult[set][c] + offset[k]) {
                    b = Body{Kind::Adult, c, set, k % 3, k / 3};
                    return true;
                }
        }
    }
    return false;
}

// One leg: the overlay box it ends in, and whether it is on the far side.
struct Leg {
    float x, y, w, h;
    bool far;
    float CentreX() const { return x + w / 2; }
    float Bottom() const { return y + h; }
    float HoofTop() const { return y + h * 0.78f; }
    float SockTop() const { return y + h * 0.22f; }
};

// The cannon's column: the same pixels for the leg and for its sock.
struct Column {
    int x, w;
};
Column CannonOf(const Leg& leg, float scale)
{
    const float w = 8.5f * scale;
    return {int(std::lround(leg.CentreX() - w / 2)), std::max(2, int(std::lround(w)))};
}

// The figure of one body picture: facing (-1 left, +1 right), the head's box and scale, the
// four legs, the barrel.
struct Figure {
    float dir = -1;
    float hx = 0, hy = 0, headW = kFaceBoxW, k = 1;
    Leg legs[4];
    float chestX = 0, rumpX = 0, bodyY = 0, bodyRy = 0, scale = 1;
    float cannon = 1;  // the scale of the cannons, which the sock overlays share

    // A point of the head in its own units (a from the front of the face back, b down).
    PointF H(float a, float b) const { return {dir < 0 ? hx + a * k : hx + headW - a * k, hy + b * k}; }
    // A point a distance u back from the chest.
    float X(float u) const { return chestX - dir * u; }
    float Length() const { return std::fabs(rumpX - chestX); }
};

Figure FigureOf(const Body& b)
{
    Figure f;
    if (b.kind == Kind::Foal) {
        f.dir = 1;
        f.hx = kFoalFaceX, f.hy = kFoalFaceY, f.headW = kFoalFaceW, f.k = kFoalHead;
        for (int i = 0; i < 4; ++i)
            f.legs[i] = Leg{float(kFoalLegAt[i][0]), float(kFoalLegAt[i][1]), float(kFoalLegBox), float(kFoalLegBox), i == 1 || i == 2};
        f.chestX = 118, f.rumpX = 52, f.bodyY = 118, f.bodyRy = 15, f.scale = f.cannon = 0.62f;
        return f;
    }
    const int length = b.kind == Kind::Adult ? b.length : 1;
    for (int i = 0; i < 4; ++i)
        f.legs[i] = Leg{float(kLegX[i][length]), float(kLegY[i]), float(kLegBox), float(kLegBox), i == 1 || i == 2};
    const float front = float(kLegX[0][length] - kLegX[0][0]);
    f.chestX = 100 + front, f.rumpX = 224, f.bodyY = 106;
    if (b.kind == Kind::Young) {
        f.hx = kYoungFaceX, f.hy = kYoungFaceY, f.k = 0.9f;
        f.bodyRy = 19, f.scale = 0.85f;
    } else {
        f.hx = float(kFaceX[length]), f.hy = kFaceY;
        f.bodyRy = b.kind == Kind::Broodmare ? 26.0f : 21.0f + 3.0f * float(b.size);
    }
    return f;
}

// The head's outline, ears and jowl in head units (front of the face at a = 0).
const PointF kHeadOutline[] = {{24, 0}, {10, 6}, {5, 24}, {2, 40}, {0, 48}, {2, 54}, {8, 58}, {16, 58},
                               {26, 50}, {36, 38}, {38, 26}, {34, 8}};
// The front profile the blaze follows: depth b and the face's front a there.
const PointF kProfile[] = {{10, 6}, {5, 24}, {2, 40}, {0, 48}};

std::vector<PointF> HeadPoly(const Figure& f, const PointF* pts, size_t n, float dx = 0, float dy = 0)
{
    std::vector<PointF> out;
    for (size_t i = 0; i < n; ++i) {
        const PointF q = f.H(pts[i].x, pts[i].y);
        out.push_back({q.x + dx, q.y + dy});
    }
    return out;
}

// The blaze (or, for markings 1 and 2, a star) in head units, hugging the front profile.
std::vector<PointF> BlazeShape(bool star)
{
    if (star) return {{13, 9}, {16, 12}, {13, 16}, {10, 12}};
    return {{11.5f, 7}, {6.5f, 24}, {3.5f, 40}, {2, 48}, {3, 52}, {7, 48}, {8.5f, 40}, {11, 24}, {17, 8}};
}

// The upper leg in the body's colour, the cannon and pastern in the legs' colour (the black
// points of a bay), then the hoof.
void DrawLeg(Painter& p, const Figure& f, const Leg& leg, bool hind, Rgb body, Rgb lower)
{
    const float s = f.scale, cx = leg.CentreX();
    const float knee = leg.Bottom() - 34 * s;
    const float top = f.bodyY + 4 * s;
    if (hind) {
        // Thigh and gaskin angled back to the hock.
        const float back = -f.dir * 7 * s;
        p.Polygon({{cx + back - 13 * s, top - 16 * s}, {cx + back + 13 * s, top - 16 * s}, {cx + back * 0.6f + 5.5f * s, knee},
                   {cx - 5.5f * s, knee}},
                  body);
        p.Ellipse(cx + back * 0.6f, knee, 6 * s, 5 * s, body);
    } else {
        p.Polygon({{cx - 9 * s, top}, {cx + 9 * s, top}, {cx + 6 * s, knee}, {cx - 6 * s, knee}}, body);
        p.Ellipse(cx, knee, 6 * s, 5 * s, body);
    }
    const Column c = CannonOf(leg, f.cannon);
    const int from = int(knee + 6 * s);
    p.FillRect(c.x, from, c.w, int(leg.HoofTop()) - from + 1, lower);
    p.Polygon({{c.x - 0.5f, leg.HoofTop()}, {c.x + c.w + 0.5f, leg.HoofTop()}, {c.x + c.w + 1.5f, leg.Bottom() - 1},
               {c.x - 1.5f, leg.Bottom() - 1}},
              Rgb{36, 30, 28});
}

void DrawBody(Painter& p, const Body& b)
{
    const Figure f = FigureOf(b);
    const Coat c = CoatColour(b.coat);
    const float s = f.scale, L = f.Length();
    // Far legs, tail, barrel, neck, head, near legs.
    for (int i = 0; i < 4; ++i)
        if (f.legs[i].far) DrawLeg(p, f, f.legs[i], i >= 2, Shade(c.body, 0.72f), Shade(c.legs, 0.72f));
    p.Curve({f.X(L - 2), f.bodyY - f.bodyRy * 0.7f}, {f.X(L + 20 * s), f.bodyY}, {f.X(L + 8 * s), f.bodyY + 52 * s}, 9 * s, c.mane);
    p.Ellipse(f.X(16 * s), f.bodyY - 2, 18 * s, f.bodyRy, c.body);
    p.Ellipse(f.X(L / 2), f.bodyY + (b.kind == Kind::Broodmare ? 3.0f : 0.0f), L / 2 - 2, f.bodyRy - 1, c.body);
    p.Ellipse(f.X(L - 22 * s), f.bodyY - 4, 23 * s, f.bodyRy + 1, c.body);
    // Neck from the withers and chest up to the head.
    const PointF poll = f.H(22, 2), throat = f.H(36, 32);
    const PointF withers{f.X(34 * s), f.bodyY - f.bodyRy + 2};
    if (f.dir < 0) {
        p.Polygon({poll, {(poll.x + withers.x) / 2 - f.dir * 2, (poll.y + withers.y) / 2 - 6 * s}, withers,
                   {f.X(40 * s), f.bodyY}, {f.X(2), f.bodyY + 4}, throat},
                  c.body);
    } else {
        // A foal holds its head high over its forelegs: the neck rises almost straight.
        const PointF top = f.H(30, 22);
        p.Line(top.x, top.y, f.X(20 * s), f.bodyY - f.bodyRy * 0.4f, 15 * s, c.body);
        p.Ellipse(f.X(16 * s), f.bodyY - f.bodyRy * 0.5f, 12 * s, 14 * s, c.body);
    }
    p.Polygon(HeadPoly(f, kHeadOutline, std::size(kHeadOutline)), c.body);
    const PointF jowl = f.H(28, 36);
    p.Ellipse(jowl.x, jowl.y, 10 * f.k, 12 * f.k, Shade(c.body, 0.93f));
    for (float side : {0.0f, 5.0f}) {  // ears
        const PointF e0 = f.H(16 + side, 3), e1 = f.H(20 + side, -12), e2 = f.H(24 + side, 2);
        p.Polygon({e0, e1, e2}, side > 0 ? Shade(c.body, 0.8f) : c.body);
    }
    // Mane along the crest, forelock, eye, nostril and mouth.
    p.Curve(f.H(24, -1), {(poll.x + withers.x) / 2 - f.dir * 1, (poll.y + withers.y) / 2 - 7 * s}, withers, 6 * s, c.mane);
    p.Curve(f.H(22, 0), f.H(16, 4), f.H(14, 10), 3.5f * f.k, c.mane);
    const PointF eye = f.H(17, 17);
    p.Ellipse(eye.x, eye.y, 2.4f * f.k, 2.0f * f.k, Rgb{16, 12, 12});
    const PointF nostril = f.H(5, 46);
    p.Ellipse(nostril.x, nostril.y, 1.8f * f.k, 1.4f * f.k, Shade(c.body, 0.45f));
    p.Line(f.H(3, 54).x, f.H(3, 54).y, f.H(12, 55).x, f.H(12, 55).y, 1.0f, Shade(c.body, 0.55f));
    // A sheen along the back.
    p.Curve({f.X(24 * s), f.bodyY - f.bodyRy + 5}, {f.X(L / 2), f.bodyY - f.bodyRy + 2}, {f.X(L - 24 * s), f.bodyY - f.bodyRy + 4},
            2.0f * s, Shade(c.body, 1.2f));
    for (int i = 0; i < 4; ++i)
        if (!f.legs[i].far) DrawLeg(p, f, f.legs[i], i >= 2, c.body, c.legs);
    // Set 1 wears racing tack: bridle, saddle cloth and saddle; a mare of set 1 a halter.
    if (b.set == 1) {
        const Rgb leather{70, 40, 24};
        p.Line(f.H(4, 42).x, f.H(4, 42).y, f.H(22, 42).x, f.H(22, 42).y, 1.6f, b.kind == Kind::Broodmare ? Rgb{190, 40, 40} : leather);
        p.Line(f.H(22, 42).x, f.H(22, 42).y, f.H(24, 4).x, f.H(24, 4).y, 1.6f, b.kind == Kind::Broodmare ? Rgb{190, 40, 40} : leather);
        if (b.kind == Kind::Adult) {
            const float x0 = f.X(42), x1 = f.X(76);
            const float top = f.bodyY - f.bodyRy + 1;
            p.Polygon({{x0, top}, {x1, top}, {x1, top + 28}, {x0, top + 28}}, kNavy);
            p.Frame(int(std::min(x0, x1)), int(top), int(std::fabs(x1 - x0)), 28, kGold, 1);
            p.Ellipse((x0 + x1) / 2, top + 2, std::fabs(x1 - x0) / 2 - 4, 5, leather);
            p.Line(f.H(22, 42).x, f.H(22, 42).y, f.X(30), f.bodyY - f.bodyRy + 6, 1.2f, leather);  // reins
        }
    }
}

// ---- Overlays --------------------------------------------------------------------------------

// A white sock on the leg whose box is the picture: from a quarter down to the hoof.
void DrawSock(Painter& p, float scale)
{
    const Leg leg{0, 0, float(p.W()), float(p.H()), false};
    const Column c = CannonOf(leg, scale);
    const int top = int(leg.SockTop());
    p.RoundRect(c.x, top, c.w, int(leg.HoofTop()) - top + 1, 2, kMarking);
}

void DrawFaceMark(Painter& p, bool star, float dir, float k)
{
    Figure f;
    f.dir = dir, f.k = k, f.headW = float(p.W());
    const std::vector<PointF> shape = BlazeShape(star);
    p.Polygon(HeadPoly(f, shape.data(), shape.size()), kMarking);
}

// ---- Helper images -----------------------------------------------------------------------

constexpr Rgb kKey{255, 0, 255};  // 0x7C1F, where the gradient shows through
constexpr Rgb kGlyphEdge{24, 20, 44};

// The character of a gradient glyph image (UTF-8), by the game's table.
std::string GradientCharacter(int id)
{
    auto utf8 = [](uint32_t cp) {
        std::string s;
        if (cp < 0x80) s += char(cp);
        else {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
        return s;
    };
    if (id >= 5151 && id <= 5213) return utf8(0x30A1 + uint32_t(id - 5151));
    if (id >= 5214 && id <= 5236) return utf8(0x30E0 + uint32_t(id - 5214));
    if (id >= 5125) return utf8('a' + uint32_t(id - 5125));
    if (id >= 5099) return utf8('A' + uint32_t(id - 5099));
    if (id >= 5089) return utf8('0' + uint32_t(id - 5089));
    static const char* const kSigns[] = {"外", "外", "地", ".", "ー", "-", "'"};
    return kSigns[id - 5082];
}

// Below this size the thin strokes of the smoothed letters fall under the half coverage that
// makes a pixel of a sprite: letters lose strokes.
constexpr int kSmallestLetter = 16;

// A Latin letter's or a digit's strokes in a glyph of 10 to 16 pixels: the largest size whose
// strokes, with a pixel on every side for the dark edge, fit the image, centred by the strokes
// themselves, on the baseline of the other letters. Not made bold as the kana are: in these narrow images bold
// strokes run together (the stems of M and W, the bowls of a and e).
void DrawLatinInk(Painter& ink, Fonts& f, const std::string& ch)
{
    const int W = ink.W(), H = ink.H(), base = 1 + f.gothic.Ascender(24);
    for (int size = 24; size >= kSmallestLetter; --size) {
        Painter drawn(W + 32, H + 16, false);
        drawn.Text(f.gothic, ch, 16, 8 + base - f.gothic.Ascender(size), size, kWhite);
        int left = drawn.W(), right = -1, top = drawn.H(), bottom = -1;
        for (int y = 0; y < drawn.H(); ++y)
            for (int x = 0; x < drawn.W(); ++x)
                if (drawn.Solid(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        if (right < left || right - left + 3 > W || top - 8 < 1 || bottom - 8 > H - 2) continue;
        const int dx = (W - (right - left + 1)) / 2 - left;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (drawn.Solid(x, y)) ink.Set(x + dx, y - 8, kWhite);
        return;
    }
}

// The letter in the key colour with a dark edge around it, on 0: the game fills the key
// colour from the texture.
void DrawGradientGlyph(Painter& p, Fonts& f, int id)
{
    const std::string ch = GradientCharacter(id);
    Painter ink(p.W(), p.H(), false);
    const bool mark = id <= 5084;
    // The digits as thin as the Latin letters: in a 16-pixel image bold strokes fill the bowls
    // of 0, 6, 8 and 9.
    const bool latin = id >= 5089 && id <= 5150;
    // Bold strokes (the outline in the ink's own colour), so that the texture shows in them.
    const int size = mark ? 15 : ch.size() == 3 ? 25 : 24;
    if (latin)
        DrawLatinInk(ink, f, ch);
    else
        ink.TextCentred(f.gothic, ch, 0, mark ? 0 : 1, p.W(), p.H(), size, kWhite, 1, kWhite);
    if (mark) {  // the origin marks: a ring (外 in a circle, 外 in a square, 地 in a circle)
        for (int a = 0; a < 360; a += 2) {
            const float t = float(a) * 3.14159f / 180;
            const float rx = p.W() / 2.0f - 1.5f, ry = p.H() / 2.0f - 3.0f;
            if (id == 5083) continue;
            ink.Ellipse(p.W() / 2.0f + rx * std::cos(t), p.H() / 2.0f + ry * std::sin(t), 1.2f, 1.2f, kWhite);
        }
        if (id == 5083) ink.Frame(1, 3, p.W() - 2, p.H() - 6, kWhite, 2);
    }
    p.Clear();
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            if (ink.Solid(x, y)) {
                p.Set(x, y, kKey);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = x + dx >= 0 && y + dy >= 0 && x + dx < p.W() && y + dy < p.H() && ink.Solid(x + dx, y + dy);
            if (near) p.Set(x, y, kGlyphEdge);
        }
}

// Gold from light at the top to deep at the bottom, with bright slanted bands that pass over
// the letters as the texture moves.
void DrawSheen(Painter& p)
{
    for (int y = 0; y < p.H(); ++y) {
        const float t = float(y) / float(std::max(1, p.H() - 1));
        const Rgb base = Mix(Rgb{255, 236, 150}, Rgb{196, 110, 24}, t);
        for (int x = 0; x < p.W(); ++x) {
            const float u = float((x + y / 2) % 224) / 224.0f;  // three bands over the width
            const float band = std::max(0.0f, 1.0f - std::fabs(u - 0.5f) * 9.0f);
            p.Set(x, y, Mix(base, Rgb{255, 255, 244}, band * 0.85f));
        }
    }
}

// A star of five points filled from the left: quarter, half, three quarters or whole.
void DrawStar(Painter& p, int quarters)
{
    p.Clear();
    const float cx = p.W() / 2.0f, cy = p.H() / 2.0f + 1, r = p.W() * 0.46f, ri = r * 0.45f;
    std::vector<PointF> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -3.14159f / 2 + float(i) * 3.14159f / 5;
        const float rr = i % 2 ? ri : r;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    p.Polygon(star, Rgb{60, 50, 30});
    Painter gold(p.W(), p.H(), false);
    gold.Polygon(star, kGold);
    const int filled = int(std::lround((cx - r) + 2 * r * float(quarters) / 4.0f));
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < std::min(filled, p.W()); ++x)
            if (gold.Solid(x, y)) p.Set(x, y, Mix(Rgb{255, 240, 150}, kGold, float(y) / float(p.H())));
}

// The backing under a five-star rating, one 32-pixel place a star: a dark band with each star's
// empty place in it, so that a rating of nothing reads as five empty stars, not a blank bar.
void DrawStarBacking(Painter& p)
{
    p.Clear();
    p.RoundRect(0, 3, p.W(), p.H() - 6, 6, Rgb{24, 28, 44});
    for (int k = 0; 32 * k + 32 <= p.W(); ++k) {
        const float cx = 32.0f * float(k) + 16.0f, cy = 17.0f, r = 14.7f, ri = r * 0.45f;
        std::vector<PointF> star, inner;
        for (int i = 0; i < 10; ++i) {
            const float a = -3.14159f / 2 + float(i) * 3.14159f / 5;
            const float rr = i % 2 ? ri : r;
            star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
            inner.push_back({cx + rr * 0.72f * std::cos(a), cy + 1 + rr * 0.72f * std::sin(a)});
        }
        p.Polygon(star, Rgb{120, 108, 80});
        p.Polygon(inner, Rgb{44, 44, 56});
    }
}

// A rounded badge of the colour with the label in white.
void DrawBadge(Painter& p, Fonts& f, const std::string& label, Rgb colour)
{
    p.Clear();
    p.RoundRect(0, 0, p.W(), p.H(), 3, Shade(colour, 0.6f));
    p.RoundGradient(1, 1, p.W() - 2, p.H() - 2, 2, Shade(colour, 1.25f), colour);
    const bool light = colour.r + colour.g + colour.b > 560;
    p.TextCentred(f.gothic, label, 0, 0, p.W(), p.H(), p.H() - 3, light ? kInk : kWhite);
}

// A mark that only tells: the label in its colour on nothing, with no plate or edge that a
// button would have.
void DrawMark(Painter& p, Fonts& f, const std::string& label, Rgb colour)
{
    p.Clear();
    p.TextCentred(f.gothic, label, 0, 0, p.W(), p.H(), p.H() - 4, colour);
}

Rgb BadgeColour(int id)
{
    static const int coatOf[8] = {0, 1, 2, 3, 4, 5, 7, 9};
    if (id >= 5237 && id <= 5244) return CoatColour(coatOf[id - 5237]).body;
    // The class plates climb from green newcomers through blue and purple to a gold open class.
    static const Rgb kClassPlates[7] = {{60, 140, 70},  {50, 120, 90},  {40, 110, 150}, {40, 80, 170},
                                        {100, 60, 160}, {160, 50, 70},  {190, 140, 30}};
    if (id >= 4961 && id <= 4967) return kClassPlates[id - 4961];
    // The race entry screen's predictions read as marks of a traffic light, deep enough to read
    // on the rows' light bands: a place, the draw, no place, and a withdrawn row in grey.
    switch (id) {
    case 5049: return {20, 120, 50};
    case 5038: return {190, 110, 0};
    case 5047: return {190, 30, 30};
    case 5048: return {120, 120, 128};
    default: break;
    }
    // The hall-of-fame card's large sex marks take the colours of the small ones.
    if (id == 5659 || id == 5660) return BadgeColour(id - 8);
    static const Rgb kHues[] = {{190, 60, 50}, {40, 110, 190}, {40, 150, 80}, {200, 140, 30}, {130, 70, 170}, {30, 140, 150}};
    return kHues[id % 6];
}

// A place number (the label) in plain pixels, underlined by the going of its set, heavier as the
// going is: none, dashed, thin, thick. The game paints every drawn pixel in one colour. The line
// runs the glyph's width: a mark of the digit's own width under it would read as part of the
// digit (a dot under 2 makes ?, under 1 makes !).
void DrawPlaceGlyph(Painter& p, const std::string& label, int set)
{
    DrawSmallGlyphs(p, label, false);
    const int y = p.H() - 2;
    if (set == 1)
        for (int x = 1; x < p.W() - 1; ++x)
            if ((x - 1) % 3 != 2) p.Set(x, y + 1, kWhite);
    if (set == 2) p.FillRect(1, y + 1, p.W() - 2, 1, kWhite);
    if (set == 3) p.FillRect(1, y, p.W() - 2, 2, kWhite);
}

}  // namespace

bool DrawHorsePicturePart(Painter& p, int key)
{
    // Overlays first: adult legs and faces of both sets, then the young horse's of age 1.
    switch (key) {
    case 239: case 240: case 241: case 242: case 245: case 246: case 247: case 248:
        DrawSock(p, 1.0f);
        return true;
    case 237: case 243: DrawFaceMark(p, true, -1, 1); return true;
    case 238: case 244: DrawFaceMark(p, false, -1, 1); return true;
    case 213: case 229: case 230: case 231: DrawSock(p, 0.62f); return true;
    case 233: DrawFaceMark(p, true, 1, kFoalHead); return true;
    case 232: DrawFaceMark(p, false, 1, kFoalHead); return true;
    default: break;
    }
    Body b;
    if (!BodyOfKey(key, b)) return false;
    DrawBody(p, b);
    return true;
}

bool DrawHelperImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, int index)
{
    if (style == "gradientglyph") {
        DrawGradientGlyph(p, f, id);
    } else if (style == "sheen") {
        DrawSheen(p);
    } else if (style == "star") {
        DrawStar(p, index % 4 + 1);
    } else if (style == "starbacking") {
        DrawStarBacking(p);
    } else if (style == "badge") {
        DrawBadge(p, f, label, BadgeColour(id));
    } else if (style == "wordmark") {
        DrawMark(p, f, label, BadgeColour(id));
    } else if (style.rfind("placeglyph:", 0) == 0) {
        DrawPlaceGlyph(p, label, std::stoi(style.substr(11)));
    } else {
        return false;
    }
    return true;
}

}  // namespace art
