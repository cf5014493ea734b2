// The horse schedule drawer of the home screen: its background with the six age blocks, and the
// pieces each slot stacks: a plate (stable or pasture), a horse's head in its coat group's colour,
// a condition mark in the corner and the class label along the foot. Every piece but the plate and
// the background is clear around its drawing, so that the pieces lie on one another.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "subjects.h"

namespace art {

namespace {

const Rgb kLine{30, 26, 24};

// The coat each head shows, by its place in the row of coat icons (groups 2, 3, 4, 1, 0): a bay,
// a brown, a chestnut, a dark grey, a light grey.
constexpr int kHeadCoats[5] = {0, 4, 2, 6, 8};

// The head seen from the side, facing right, in the upper left of the slot: the class label
// covers the foot of the slot and the condition mark its upper right corner.
void Head(Painter& p, int coat)
{
    const Coat c = CoatColour(coat);
    auto P = [](float x, float y) { return PointF{2 + x, 1 + y}; };
    p.Polygon({P(2, 22), P(5, 11), P(10, 5), P(15, 8), P(13, 22)}, Shade(c.body, 0.9f));               // neck
    p.Polygon({P(8, 6), P(12, 1), P(16, 1), P(21, 8), P(26, 15), P(25, 18), P(21, 19), P(16, 13), P(11, 11)}, c.body);  // head
    p.Polygon({P(11, 3), P(11, -1), P(14, 2)}, c.body);                                                 // ear
    p.Curve(P(3, 20), P(5, 9), P(11, 2), 2.4f, c.mane);                                                 // mane
    p.Curve(P(11, 2), P(14, 3), P(14, 6), 1.6f, c.mane);                                                // forelock
    p.Ellipse(2 + 24, 1 + 16.5f, 1.6f, 1.2f, Shade(c.body, 0.55f));                                    // nostril
    p.Ellipse(2 + 16, 1 + 6.5f, 1.3f, 1.1f, Rgb{18, 12, 10});                                          // eye
    p.Ring(kLine);
}

// The condition marks from the best: ◎, ○, △, ×, each in its colour, in the upper right corner.
void Mark(Painter& p, int index)
{
    const float cx = 30.5f, cy = 5.5f;
    const Rgb colours[4] = {{220, 40, 40}, {236, 130, 30}, {40, 110, 210}, {110, 110, 116}};
    const Rgb c = colours[index & 3];
    switch (index & 3) {
    case 0:
        p.Ellipse(cx, cy, 5, 5, c);
        p.Ellipse(cx, cy, 3.6f, 3.6f, kWhite);
        p.Ellipse(cx, cy, 2.4f, 2.4f, c);
        p.Ellipse(cx, cy, 1.2f, 1.2f, kWhite);
        break;
    case 1:
        p.Ellipse(cx, cy, 5, 5, c);
        p.Ellipse(cx, cy, 3.2f, 3.2f, kWhite);
        break;
    case 2:
        p.Polygon({{cx, cy - 5.5f}, {cx + 5.5f, cy + 4.5f}, {cx - 5.5f, cy + 4.5f}}, c);
        p.Polygon({{cx, cy - 2.2f}, {cx + 2.6f, cy + 2.8f}, {cx - 2.6f, cy + 2.8f}}, kWhite);
        break;
    default:
        p.FillRect(int(cx) - 5, int(cy) - 5, 11, 11, kWhite);
        p.Line(cx - 3.8f, cy - 3.8f, cx + 3.8f, cy + 3.8f, 2.2f, c);
        p.Line(cx + 3.8f, cy - 3.8f, cx - 3.8f, cy + 3.8f, 2.2f, c);
        break;
    }
    p.Ring(kLine);
}

// The slot's plate: grass with a rail for a horse at pasture, boards and straw for one in its stable.
void Plate(Painter& p, bool pasture)
{
    p.Clear();
    const int W = p.W(), H = p.H();
    if (pasture) {
        p.RoundGradient(0, 0, W, H, 5, Rgb{150, 206, 240}, Rgb{110, 176, 90});
        p.RoundGradient(1, H / 3, W - 2, H - H / 3 - 1, 4, Rgb{120, 190, 90}, Rgb{70, 140, 56});
        p.Line(1, H / 3 - 1.0f, float(W - 2), H / 3 - 3.0f, 1.2f, kWhite);
        for (int k = 0; k < 4; ++k) p.Line(4 + 9.0f * k, float(H / 3 - 5), 4 + 9.0f * k, float(H / 3 + 1), 1.4f, kWhite);
    } else {
        p.RoundGradient(0, 0, W, H, 5, Rgb{196, 150, 96}, Rgb{130, 90, 52});
        for (int x = 6; x < W; x += 6) p.Line(float(x), 2, float(x), float(H - 3), 1, Rgb{110, 76, 44});
        p.RoundGradient(2, H * 2 / 3, W - 4, H / 3 - 2, 3, Rgb{236, 206, 120}, Rgb{200, 164, 80});
    }
    p.Frame(0, 0, W, H, Rgb{60, 44, 30}, 1);
}

// A class label along the foot of the slot: blue for colts and geldings, red for fillies; the
// text narrowed to the label's width.
void ClassLabel(Painter& p, Fonts& f, const std::string& text, bool filly)
{
    p.Clear();
    const int W = p.W(), H = p.H();
    const Rgb top = filly ? Rgb{236, 90, 110} : Rgb{80, 130, 230}, bottom = filly ? Rgb{170, 30, 56} : Rgb{24, 60, 160};
    p.RoundGradient(0, 0, W, H, 3, Rgb{250, 246, 236}, Rgb{200, 190, 170});
    p.RoundGradient(1, 1, W - 2, H - 2, 2, top, bottom);
    // The text's coverage at its size, squeezed sideways into the label where it is wider, and
    // laid on it over a dark edge.
    const int size = 12;
    const int wide = f.gothic.Measure(text, size) + 2, rows = size + 2;
    std::vector<float> cover(size_t(wide * rows), 0.0f);
    int pen = 1;
    const int base = f.gothic.Ascender(size) - 1;
    for (uint32_t cp : DecodeUtf8(text)) {
        const Font::Glyph& g = f.gothic.Get(cp, size);
        for (int r = 0; r < g.rows; ++r)
            for (int q = 0; q < g.width; ++q) {
                const int x = pen + g.left + q, y = base - g.top + r;
                if (x >= 0 && x < wide && y >= 0 && y < rows)
                    cover[size_t(y * wide + x)] = std::max(cover[size_t(y * wide + x)], g.coverage[size_t(r * g.width + q)] / 255.0f);
            }
        pen += g.advance;
    }
    const int room = W - 4;
    const float squeeze = std::min(1.0f, float(room) / float(wide));
    const int tw = int(std::ceil(wide * squeeze)), x0 = (W - tw) / 2, y0 = (H - rows) / 2 + 1;
    std::vector<float> narrow(size_t(tw * rows), 0.0f);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < tw; ++x) {
            const float a0 = x / squeeze, a1 = std::min(float(wide), (x + 1) / squeeze);
            float sum = 0;
            for (int s = int(a0); s < int(std::ceil(a1)); ++s)
                sum += cover[size_t(y * wide + s)] * (std::min(a1, float(s + 1)) - std::max(a0, float(s)));
            narrow[size_t(y * tw + x)] = std::min(1.0f, sum / (a1 - a0) * 1.25f);
        }
    const Rgb edge = filly ? Rgb{110, 10, 30} : Rgb{10, 24, 90};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < tw; ++x) {
            const float a = narrow[size_t(y * tw + x)];
            if (a > 0) p.Blend(x0 + x + 1, y0 + y + 1, edge, a * 0.8f);
        }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < tw; ++x) {
            const float a = narrow[size_t(y * tw + x)];
            if (a > 0) p.Blend(x0 + x, y0 + y, kWhite, a);
        }
}

// The drawer's background: six sunken blocks of two by three slots, their ages above them.
void Background(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{40, 62, 116}, Rgb{18, 30, 66});
    p.Frame(0, 0, W, H, kGold, 2);
    p.Frame(4, 4, W - 8, H - 8, kGoldDark, 1);
    static const char* const ages[6] = {"３歳", "４歳", "５歳", "６歳", "７歳", "８歳"};
    for (int a = 0; a < 6; ++a) {
        const int x = 40 + 100 * a - 4, y = 68 - 4, w = 72 + 8, h = 108 + 8;
        p.RoundGradient(x, y, w, h, 4, Rgb{14, 22, 48}, Rgb{28, 44, 84});
        p.Frame(x, y, w, h, Rgb{90, 110, 160}, 1);
        p.RoundGradient(x + 8, 38, w - 16, 22, 4, kGold, kGoldDark);
        p.TextCentred(f.gothic, ages[a], x + 8, 38, w - 16, 22, 17, kWhite, 1, Rgb{70, 50, 16});
    }
    p.Text(f.gothic, "出走予定", 12, 10, 16, kCream, 1, kNavy);
}

}  // namespace

bool DrawScheduleImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style == "schedulepanel") {
        Background(p, f);
    } else if (style == "scheduleplate:pasture" || style == "scheduleplate:stable") {
        Plate(p, style == "scheduleplate:pasture");
    } else if (style == "schedulecoat") {
        p.Clear();
        Head(p, kHeadCoats[index % 5]);
    } else if (style == "schedulemark") {
        p.Clear();
        Mark(p, index);
    } else if (style == "scheduleclass:colt" || style == "scheduleclass:filly") {
        ClassLabel(p, f, label, style == "scheduleclass:filly");
    } else {
        return false;
    }
    return true;
}

}  // namespace art
