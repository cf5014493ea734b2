// The racing gear editor's pictures: the four gear layers laid over a small horse (their
// recoloured pixels in the key colour the editor replaces), the preview's background with that
// horse and its four quadrants, the palette with its none boxes and colour swatches, and the
// hint picture of each piece. The horse and its gear share one drawing, so that every layer
// sits on the horse where the race puts that piece.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "breeding/gear_colours.h"
#include "subjects.h"

namespace art {
namespace {

enum Piece { kHood, kBlinkers, kShadowRoll, kBandages, kPieces };
enum Part { kNone, kCoat, kMane, kHoof, kEyeball };

const Rgb kKey{255, 0, 255};  // 0x7C1F
const Rgb kGearOutline{40, 32, 28};
const Rgb kBay{150, 92, 52}, kBayDark{96, 56, 30}, kManeColour{44, 30, 24}, kHoofColour{60, 52, 48};
const Rgb kInk{20, 20, 28};
const Rgb kPanelTop{238, 232, 214}, kPanelBottom{206, 196, 170}, kGearRule{120, 104, 80};

// The horse of the 56 x 56 layer, facing left, in layer pixels.
const std::vector<PointF> kHead = {{10, 4}, {16, 8}, {14, 14}, {8, 21}, {4, 22}, {2, 19}, {6, 11}};
const std::vector<PointF> kNeck = {{13, 8}, {24, 20}, {22, 28}, {12, 14}};
const std::vector<PointF> kEars[2] = {{{10, 6}, {11, 0}, {13, 5}}, {{12, 6}, {14, 1}, {15, 7}}};
const PointF kEye{10.5f, 10.5f};
struct Leg {
    float x, top;
};
const Leg kLegs[4] = {{21, 30}, {25, 31}, {39, 30}, {43, 29}};
constexpr float kLegWidth = 3.2f, kHoofTop = 49, kLegBottom = 52;

bool InPolygon(const std::vector<PointF>& poly, float x, float y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointF a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool InHead(float x, float y) { return InPolygon(kHead, x, y); }
bool InEar(float x, float y) { return InPolygon(kEars[0], x, y) || InPolygon(kEars[1], x, y); }

int LegAt(float x, float y)
{
    for (int i = 0; i < 4; ++i)
        if (x >= kLegs[i].x && x < kLegs[i].x + kLegWidth && y >= kLegs[i].top && y < kLegBottom) return i;
    return -1;
}

Part HorsePart(float x, float y)
{
    if (InEllipse(x, y, kEye.x, kEye.y, 1.2f, 1.2f)) return kEyeball;
    if (const int leg = LegAt(x, y); leg >= 0) return y >= kHoofTop ? kHoof : kCoat;
    // The mane along the neck's crest, the tail behind.
    if (InPolygon({{12, 6}, {15, 7}, {25, 19}, {23, 21}}, x, y)) return kMane;
    if (InPolygon({{46, 22}, {50, 24}, {52, 40}, {48, 42}}, x, y)) return kMane;
    if (InHead(x, y) || InEar(x, y) || InPolygon(kNeck, x, y) || InEllipse(x, y, 33, 26, 14, 8.5f)) return kCoat;
    return kNone;
}

// Where a piece covers the horse: the hood over the poll and the ears (the eyes left free),
// the blinkers' cup beside the eye, the shadow roll's thick band across the nose, the bandages
// around the lower legs.
bool PieceAt(Piece piece, float x, float y)
{
    switch (piece) {
    case kHood:
        return (InEar(x, y) || (InHead(x, y) && y < 13.0f)) && !InEllipse(x, y, kEye.x, kEye.y, 1.8f, 1.8f);
    case kBlinkers:
        return PieceAt(kHood, x, y) ||
               (InEllipse(x, y, kEye.x + 0.8f, kEye.y, 3.2f, 2.8f) && !InEllipse(x, y, kEye.x, kEye.y, 1.3f, 1.3f));
    case kShadowRoll: return InEllipse(x, y, 6.5f, 17.5f, 5.0f, 2.4f) && (InHead(x, y) || x > 2.5f);
    case kBandages: return LegAt(x, y) >= 0 && y >= 40.0f && y < kHoofTop;
    default: return false;
    }
}

Rgb CoatShade(float x, float y, Rgb base)
{
    // Light from the upper left.
    const float t = std::clamp((x + y) / 90.0f, 0.0f, 1.0f);
    return Shade(base, 1.15f - 0.35f * t);
}

// The horse (and its pieces, each in its colour; none drawn for a colour of {-1}) into the
// painter's rectangle at (dx, dy), `scale` painter pixels a layer pixel, from layer pixel
// (sx, sy).
void PaintHorse(Painter& p, int dx, int dy, int w, int h, float scale, float sx, float sy, const Rgb* pieceColours)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float lx = sx + (float(x) + 0.5f) / scale, ly = sy + (float(y) + 0.5f) / scale;
            const Part part = HorsePart(lx, ly);
            if (part == kNone) continue;
            Rgb c = part == kEyeball ? kInk : part == kMane ? kManeColour : part == kHoof ? kHoofColour : CoatShade(lx, ly, kBay);
            if (part == kCoat && LegAt(lx, ly) >= 0) c = Shade(kBayDark, 1.1f);
            for (int k = 0; k < kPieces && pieceColours; ++k)
                if (pieceColours[k].r >= 0 && PieceAt(Piece(k), lx, ly)) c = pieceColours[k];
            p.Set(dx + x, dy + y, c);
        }
}

Piece PieceOfName(const std::string& name)
{
    if (name == "hood") return kHood;
    if (name == "blinkers") return kBlinkers;
    if (name == "shadowroll") return kShadowRoll;
    if (name == "bandages") return kBandages;
    throw std::runtime_error("images.tsv: no gear piece " + name);
}

// A layer: the piece's pixels in the key colour, a dark edge around them, the rest clear.
void GearLayer(Painter& p, Piece piece)
{
    p.Clear();
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x)
            if (PieceAt(piece, float(x) + 0.5f, float(y) + 0.5f)) p.Set(x, y, kKey);
    p.Ring(kGearOutline);
}

Rgb GearFromWord(uint16_t w)
{
    auto five = [](int v) { return (v << 3) | (v >> 2); };
    return Rgb{five((w >> 10) & 31), five((w >> 5) & 31), five(w & 31)};
}

// Names of the pieces by quadrant: top left, top right, bottom right, bottom left.
const char* const kQuadrantNames[4] = {"メンコ", "シャドーロール", "バンテージ", "ブリンカー"};
const Piece kQuadrantPieces[4] = {kHood, kShadowRoll, kBandages, kBlinkers};

void Preview(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, kPanelTop, kPanelBottom);
    p.Bevel(0, 0, W, H, 2, Shade(kPanelTop, 1.1f), kGearRule);
    // The four quadrants the pointer explains, 196 x 206 each, every one named in its corner
    // with its piece shown small.
    const int cw = 196, ch = 206;
    for (int q = 0; q < 4; ++q) {
        const int qx = (q == 1 || q == 2) ? cw : 0, qy = q >= 2 ? ch : 0;
        p.Frame(qx + 4, qy + 4, cw - 8, ch - 8, Shade(kGearRule, 1.3f), 1);
        p.TextCentred(f.gothic, kQuadrantNames[q], qx + 8, qy + 10, cw - 16, 20, 14, kInk);
    }
    // The stage of the horse wearing its gear, at (56, 64).
    p.RoundRect(40, 48, 88, 88, 6, Rgb{250, 248, 240});
    p.Frame(40, 48, 88, 88, kGearRule, 1);
    PaintHorse(p, 56, 64, 56, 56, 1.0f, 0, 0, nullptr);
    // The other quadrants show their piece close up, in a neutral colour; the bottom ones end
    // above the box where the piece under the pointer is explained.
    struct CloseUp {
        int x, y, w, h;
        float scale, sx, sy;
    };
    const CloseUp views[4] = {{0, 0, 0, 0, 1, 0, 0},
                              {cw + 48, 36, 100, 130, 5.0f, 0, 0},
                              {cw + 30, ch + 32, 136, 72, 2.8f, 18, 27},
                              {60, ch + 32, 76, 72, 3.0f, 0, 0}};
    for (int q = 1; q < 4; ++q) {
        Rgb colours[kPieces] = {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
        colours[kQuadrantPieces[q]] = Rgb{150, 150, 160};
        const CloseUp& v = views[q];
        PaintHorse(p, v.x, v.y, v.w, v.h, v.scale, v.sx, v.sy, colours);
    }
    // Where the name of the piece under the pointer is explained.
    p.RoundRect(24, 312, 352, 112, 6, Rgb{252, 250, 244});
    p.Frame(24, 312, 352, 112, kGearRule, 1);
}

// Each section: its none box with なし, eight swatches with their colour's name, under a title.
const char* const kColourNames[kGearColourCount] = {"", "白", "黒", "赤", "青", "黄", "緑", "橙", "桃"};
const int kNoneBoxes[4][2] = {{88, 178}, {276, 178}, {276, 378}, {88, 378}};
const int kFirstSwatches[4][2] = {{148, 38}, {336, 38}, {336, 238}, {148, 238}};

void Palette(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, kPanelTop, kPanelBottom);
    p.Bevel(0, 0, W, H, 2, Shade(kPanelTop, 1.1f), kGearRule);
    p.Line(196, 12, 196, 390, 1, Shade(kGearRule, 1.3f));
    p.Line(12, 212, 380, 212, 1, Shade(kGearRule, 1.3f));
    for (int s = 0; s < 4; ++s) {
        const int nx = kNoneBoxes[s][0], ny = kNoneBoxes[s][1];
        const int sx = kFirstSwatches[s][0], sy = kFirstSwatches[s][1];
        // The section's title, left of its swatches.
        const int tx = (s == 1 || s == 2) ? 204 : 16, ty = s >= 2 ? 228 : 28;
        p.TextCentred(f.gothic, kQuadrantNames[s], tx, ty, 116, 20, 14, kInk);
        p.FillRect(nx, ny, 16, 16, Rgb{246, 244, 236});
        p.Frame(nx, ny, 16, 16, kInk, 1);
        p.Line(float(nx + 2), float(ny + 13), float(nx + 13), float(ny + 2), 1, Rgb{200, 60, 60});
        p.Text(f.gothic, "なし", nx + 20, ny + 1, 14, kInk);
        for (int i = 0; i < 8; ++i) {
            const uint32_t colour = kGearPaletteOrder[i];
            const int y = sy + 20 * i;
            p.FillRect(sx, y, 16, 16, GearFromWord(GearColourTable[colour]));
            p.Frame(sx, y, 16, 16, kInk, 1);
            p.Text(f.gothic, kColourNames[colour], sx + 19, y + 1, 14, kInk);
        }
    }
}

void Hint(Painter& p, Piece piece)
{
    p.Clear();
    Rgb colours[kPieces] = {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
    colours[piece] = GearFromWord(GearColourTable[4]);
    // The head for the head pieces, the forelegs for the bandages.
    if (piece == kBandages) PaintHorse(p, 0, 0, 32, 32, 1.0f, 18, 24, colours);
    else PaintHorse(p, 0, 0, 32, 32, 1.4f, 0, 0, colours);
    p.Ring(kGearOutline);
}

}  // namespace

bool DrawGearImage(Painter& p, Fonts& f, const std::string& style)
{
    if (style.rfind("gearlayer:", 0) == 0) GearLayer(p, PieceOfName(style.substr(10)));
    else if (style.rfind("gearhint:", 0) == 0) Hint(p, PieceOfName(style.substr(9)));
    else if (style == "gearpreview") Preview(p, f);
    else if (style == "gearpalette") Palette(p, f);
    else return false;
    return true;
}

}  // namespace art
