// The toolkit's widgets as the pieces their drawing code assembles: frame borders cut from
// one design into corners and edges, the frame backgrounds as seamless tiles, list-box rows,
// scroll-bar arrows, thumbs and tracks, and the yes/no box with its buttons. Each piece is
// cut from a whole picture of its widget, so that the pieces meet without seams at the
// offsets the drawing code uses.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "subjects.h"

namespace art {

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) parts.push_back(part);
    return parts;
}

namespace {

int Number(const std::vector<std::string>& parts, size_t i)
{
    return i < parts.size() ? std::stoi(parts[i]) : 0;
}

// A whole picture given pixel by pixel (colour, or nothing for transparent).
struct Pixel {
    Rgb c;
    bool solid = false;
};
using PixelFn = std::function<Pixel(int x, int y)>;

// The part (sx, sy) of size p.W() x p.H() of a whole picture.
void Cut(Painter& p, const PixelFn& whole, int sx, int sy)
{
    p.Clear();
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const Pixel px = whole(sx + x, sy + y);
            if (px.solid) p.Set(x, y, px.c);
        }
}

// ---- Frame borders ---------------------------------------------------------------------------

// Kinds 0 and 1: an 8-pixel band 4 pixels inside the frame's edge, the same on every side
// (the top and bottom edges are one image, as are the left and right ones, so the band reads
// the same from both sides). Kind 2: pieces of 20 rows at the top and bottom and 24 columns at
// the sides, drawn over the background: a bevelled wooden frame of 12 pixels lit from the top
// left, and inside it the background's own colour, so that the frame's inside reaches 12
// pixels in like the background tile does.
struct BorderDesign {
    int margin;
    int bandTop, bandSide;
    int frameW, frameH;  // the whole frame the pieces are cut from
};
const BorderDesign kThin = {4, 8, 8, 64, 64};
const BorderDesign kThick = {0, 20, 24, 96, 80};
constexpr int kThickWood = 12;

Rgb ThinBand(int kind, int row)
{
    // Symmetric across the band: outline, body, highlight, core.
    static const Rgb gold[4] = {{60, 40, 14}, {176, 132, 46}, {250, 226, 150}, {214, 172, 72}};
    static const Rgb steel[4] = {{20, 32, 64}, {96, 126, 176}, {226, 236, 250}, {150, 176, 214}};
    const int k = row < 4 ? row : 7 - row;
    return (kind == 0 ? gold : steel)[k];
}

// The wooden frame of kind 2 at depth u (0 outside .. 1 inside), lit or in shadow.
Rgb ThickBand(float u, bool lit)
{
    const Rgb outline{40, 24, 12}, wood{150, 96, 52}, woodDark{96, 58, 30};
    if (u < 0.1f) return outline;
    if (u < 0.25f) return lit ? Rgb{226, 186, 130} : Rgb{92, 56, 28};
    if (u < 0.6f) return Mix(Shade(wood, lit ? 1.12f : 0.92f), woodDark, (u - 0.25f) / 0.35f * 0.5f);
    if (u < 0.75f) return lit ? Rgb{240, 206, 110} : Rgb{176, 136, 56};  // a gold inlay
    if (u < 0.92f) return lit ? woodDark : Shade(woodDark, 1.2f);
    return outline;
}

// The background of kind 2 in one colour, and its shade along the frame's inner edge.
const Rgb kThickInside{213, 223, 195};

Pixel BorderPixel(int kind, int x, int y)
{
    const BorderDesign& d = kind == 2 ? kThick : kThin;
    const int dist[4] = {y, x, d.frameH - 1 - y, d.frameW - 1 - x};  // top, left, bottom, right
    const int band[4] = {d.bandTop, d.bandSide, d.bandTop, d.bandSide};
    for (int s = 0; s < 4; ++s)
        if (dist[s] < d.margin) return {};
    // Round the outer corners of the thin bands.
    if (kind != 2) {
        const int r = 6, reach = d.margin + r;
        const int dx = std::min(dist[1], dist[3]), dy = std::min(dist[0], dist[2]);
        if (dx < reach && dy < reach) {
            const float fx = float(reach - dx) - 0.5f, fy = float(reach - dy) - 0.5f;
            if (fx * fx + fy * fy > float(r * r)) return {};
        }
    }
    // The nearest side by the depth into its band (a mitred corner).
    int side = 0;
    float depth = 2.0f;
    for (int s = 0; s < 4; ++s) {
        const float u = kind == 2 ? float(dist[s]) / float(kThickWood) : float(dist[s] - d.margin) / float(band[s]);
        if (u < depth) depth = u, side = s;
    }
    if (kind == 2) {
        if (depth < 1.0f) return {ThickBand(depth, side <= 1), true};
        // Inside the wood: the background, shaded below and right of the lit edges.
        return {dist[side] == kThickWood && side <= 1 ? Shade(kThickInside, 0.8f) : kThickInside, true};
    }
    if (depth >= 1.0f) return {};  // inside the frame: no piece reaches it
    return {ThinBand(kind, dist[side] - d.margin), true};
}

void DrawBorderPiece(Painter& p, int kind, const std::string& piece, int index)
{
    const BorderDesign& d = kind == 2 ? kThick : kThin;
    const PixelFn whole = [kind](int x, int y) { return BorderPixel(kind, x, y); };
    const int cw = kind == 2 ? 24 : 12, ch = kind == 2 ? 20 : 12;
    const int inset = d.margin;
    if (piece == "corners") {
        // Top-left, bottom-left, top-right, bottom-right.
        const bool right = index >= 2, bottom = index % 2 == 1;
        Cut(p, whole, right ? d.frameW - cw : 0, bottom ? d.frameH - ch : 0);
    } else if (piece == "hedge" || piece == "hedges") {
        Cut(p, whole, 40, index == 1 ? d.frameH - inset - p.H() : inset);
    } else if (piece == "vedge" || piece == "vedges") {
        Cut(p, whole, index == 1 ? d.frameW - inset - p.W() : inset, 32);
    }
}

// ---- Frame backgrounds -----------------------------------------------------------------------

// Seamless: every pattern repeats a whole number of times across the 320 x 240 tile.
void DrawFrameTile(Painter& p, int kind)
{
    const float pi2 = 6.2831853f;
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const float fx = float(x) / float(p.W()), fy = float(y) / float(p.H());
            Rgb c;
            if (kind == 0) {
                // Pale blue with a soft diamond lattice.
                const float v = std::sin(pi2 * (8 * fx + 6 * fy)) * std::sin(pi2 * (8 * fx - 6 * fy));
                c = Mix(Rgb{206, 216, 232}, Rgb{184, 198, 222}, 0.5f + 0.5f * v);
            } else if (kind == 1) {
                // Parchment with faint fibres and ruled bands.
                const float v = 0.5f + 0.25f * std::sin(pi2 * (3 * fx + 2 * fy)) + 0.25f * std::sin(pi2 * (11 * fx - 5 * fy));
                c = Mix(Rgb{244, 234, 206}, Rgb{226, 210, 172}, v * 0.7f);
                if (y % 20 == 19) c = Shade(c, 0.96f);
            } else {
                // Plain pale sage: the border pieces of kind 2 paint the frame's inside in this
                // colour down to the tile, and most of a low plate is theirs, so any pattern
                // here would show only in the strip between them.
                c = kThickInside;
            }
            p.Set(x, y, c);
        }
}

// ---- List-box rows ---------------------------------------------------------------------------

// A row is a rounded bar on a dark backdrop from x 12 to the right edge, 24 pixels high and
// opaque, so that the rows fill the box inside its border: the caps and the middle tile are
// cut from a row of 64 pixels.
Pixel RowPixel(int skin, int x, int y, int rowW)
{
    const Rgb backdrop = skin == 1 ? Rgb{46, 64, 104} : Rgb{36, 50, 88};
    const Rgb top = skin == 1 ? Rgb{236, 242, 252} : Rgb{252, 246, 228};
    const Rgb bottom = skin == 1 ? Rgb{196, 212, 236} : Rgb{228, 212, 170};
    const Rgb edge = skin == 1 ? Rgb{20, 32, 64} : Rgb{90, 66, 26};
    // The ends reach the pieces' outer pixels with a small rounding: the list box centres its texts
    // 12 pixels right of the row's middle, so the widest text ends where the right cap begins,
    // and a deep rounding there read as the text running past the row's end.
    const int left = 1, right = rowW - 2, topRow = 2, bottomRow = 21, r = 3;
    if (x < left || x > right || y < topRow || y > bottomRow) return {backdrop, true};
    const int dx = std::min(x - left, right - x), dy = std::min(y - topRow, bottomRow - y);
    if (dx < r && dy < r) {
        const float fx = float(r - dx) - 0.5f, fy = float(r - dy) - 0.5f;
        const float d = std::sqrt(fx * fx + fy * fy);
        if (d > float(r)) return {backdrop, true};
        if (d > float(r) - 1.2f) return {edge, true};
    }
    if (dx == 0 || dy == 0) return {edge, true};
    Rgb c = Mix(top, bottom, float(y - topRow - 1) / float(bottomRow - topRow - 2));
    if (y == topRow + 1) c = Shade(c, 1.3f);
    return {c, true};
}

void DrawListRowPiece(Painter& p, int skin, const std::string& piece, int index)
{
    const int rowW = 64;
    const PixelFn bar = [skin](int x, int y) { return RowPixel(skin, x, y, rowW); };
    if (piece == "left") {
        Cut(p, bar, 0, 0);
    } else if (piece == "middle") {
        Cut(p, bar, 24, 0);
    } else if (piece == "right") {
        Cut(p, bar, rowW - p.W(), 0);
    } else if (piece == "marks") {
        // Over the left cap: a faint dot when off, a bright pointer when on.
        p.Clear();
        const float cy = p.H() / 2.0f;
        if (index == 0) {
            p.Ellipse(8, cy, 2.2f, 2.2f, skin == 1 ? Rgb{150, 170, 204} : Rgb{200, 176, 120});
        } else {
            const Rgb c = skin == 1 ? Rgb{40, 110, 220} : Rgb{220, 90, 30};
            p.Polygon({{3, cy - 6}, {14, cy}, {3, cy + 6}}, Shade(c, 0.6f));
            p.Polygon({{4, cy - 4.5f}, {12.5f, cy}, {4, cy + 4.5f}}, c);
        }
    } else if (piece == "flash") {
        // The chosen row lights up at its left end.
        p.Clear();
        p.RoundRect(0, 0, p.W(), p.H(), 6, Rgb{255, 250, 210});
        p.RoundRect(3, 3, p.W() - 6, p.H() - 6, 4, Rgb{255, 220, 90});
        p.Ellipse(p.W() / 2.0f, p.H() / 2.0f, 5, 5, kWhite);
    }
}

// A selection marker drawn transparent over rows, page tabs and pressed buttons: a glowing
// ring with sparks at two corners, hollow inside.
void DrawHighlight(Painter& p)
{
    const int W = p.W(), H = p.H(), r = 8;
    static const Rgb ring[6] = {{230, 160, 40}, {255, 214, 90}, {255, 248, 200}, {255, 236, 150}, {255, 200, 60}, {220, 150, 30}};
    const PixelFn whole = [W, H](int x, int y) -> Pixel {
        // How far in from the rounded edge.
        const int dx = std::min(x, W - 1 - x), dy = std::min(y, H - 1 - y);
        int d = std::min(dx, dy);
        if (dx < r && dy < r) {
            const float fx = float(r - dx) - 0.5f, fy = float(r - dy) - 0.5f;
            const float in = float(r) - std::sqrt(fx * fx + fy * fy);
            if (in < 0) return {};
            d = int(in);
        }
        if (d > 5) return {};
        return {ring[d], true};
    };
    Cut(p, whole, 0, 0);
    for (PointF s : {PointF{6.0f, 6.0f}, PointF{float(W) - 7, float(H) - 7}}) {
        p.Line(s.x - 4, s.y, s.x + 4, s.y, 1.4f, kWhite);
        p.Line(s.x, s.y - 4, s.x, s.y + 4, 1.4f, kWhite);
    }
}

// ---- Scroll bars -----------------------------------------------------------------------------

struct BarColours {
    Rgb face, faceDark, edge, track, trackDark, glyph;
};
BarColours ScrollColours(int kind)
{
    switch (kind % 4) {
    case 1: return {{214, 180, 130}, {150, 110, 66}, {80, 50, 24}, {120, 90, 60}, {70, 50, 30}, {60, 36, 16}};
    case 2: return {{120, 190, 140}, {50, 120, 76}, {20, 60, 36}, {60, 100, 76}, {30, 56, 40}, {240, 250, 240}};
    case 3: return {{210, 110, 110}, {140, 50, 56}, {70, 20, 24}, {110, 60, 64}, {60, 30, 34}, {250, 236, 236}};
    default: return {{90, 130, 200}, {36, 64, 130}, {16, 26, 60}, {56, 72, 110}, {30, 40, 70}, {250, 226, 150}};
    }
}

// Pictures of kinds 0-3 run along y; 4-6 along x and are the same pictures turned.
bool Horizontal(int kind) { return kind >= 4; }

// The thumb as one rounded bar of 16 pixels across and 16 along: the start, the middle and
// the end pieces are its first, middle and last four pixels along.
Pixel ThumbPixel(int kind, int across, int along)
{
    const BarColours c = ScrollColours(kind);
    const int r = 4;
    const int da = std::min(across, 15 - across), dl = std::min(along, 15 - along);
    if (across < 1 || across > 14) return {};
    if (da < r && dl < r) {
        const float fa = float(r - da) - 0.5f, fl = float(r - dl) - 0.5f;
        if (fa * fa + fl * fl > float(r * r)) return {};
    }
    if (across == 1 || across == 14 || along == 0 || along == 15) return {c.edge, true};
    const float t = float(across - 2) / 11.0f;
    Rgb col = Mix(Shade(c.face, 1.25f), c.faceDark, t);
    if (across == 4) col = Shade(col, 1.2f);
    return {col, true};
}

Pixel TrackPixel(int kind, int across)
{
    const BarColours c = ScrollColours(kind);
    if (across == 0 || across == 15) return {c.trackDark, true};
    const float t = std::fabs(float(across) - 7.5f) / 7.5f;
    return {Mix(c.track, c.trackDark, t * t), true};
}

void DrawArrow(Painter& p, int kind, int direction, bool pressed)
{
    const BarColours c = ScrollColours(kind);
    p.Clear();
    p.RoundGradient(0, 0, 16, 16, 3, c.edge, c.edge);
    p.RoundGradient(1, 1, 14, 14, 2, pressed ? c.faceDark : Shade(c.face, 1.2f), pressed ? Shade(c.faceDark, 0.8f) : c.faceDark);
    if (!pressed) p.FillRect(3, 2, 10, 1, Shade(c.face, 1.5f));
    const float o = pressed ? 1.0f : 0.0f;
    // Up or left for the first arrow, down or right for the second.
    std::vector<PointF> t;
    if (!Horizontal(kind))
        t = direction == 0 ? std::vector<PointF>{{8 + o, 4 + o}, {12.5f + o, 11 + o}, {3.5f + o, 11 + o}}
                           : std::vector<PointF>{{3.5f + o, 5 + o}, {12.5f + o, 5 + o}, {8 + o, 12 + o}};
    else
        t = direction == 0 ? std::vector<PointF>{{4 + o, 8 + o}, {11 + o, 3.5f + o}, {11 + o, 12.5f + o}}
                           : std::vector<PointF>{{5 + o, 3.5f + o}, {12 + o, 8 + o}, {5 + o, 12.5f + o}};
    p.Polygon(t, pressed ? Shade(c.glyph, 0.8f) : c.glyph);
}

void DrawScrollPiece(Painter& p, int kind, const std::string& piece, int index)
{
    const bool h = Horizontal(kind);
    if (piece == "arrow1" || piece == "arrow2") {
        DrawArrow(p, kind, piece == "arrow1" ? 0 : 1, index == 1);
    } else if (piece == "thumb") {
        // Start, middle and end: along offsets 0, 6 and 12 of the whole thumb.
        const int from = index == 0 ? 0 : index == 1 ? 6 : 12;
        const PixelFn whole = [kind, h](int x, int y) { return h ? ThumbPixel(kind, y, x) : ThumbPixel(kind, x, y); };
        Cut(p, whole, h ? from : 0, h ? 0 : from);
    } else if (piece == "track") {
        const PixelFn whole = [kind, h](int x, int y) { return TrackPixel(kind, h ? y : x); };
        Cut(p, whole, 0, 0);
    }
}

// ---- The yes/no box --------------------------------------------------------------------------

// The plate: a grip strip on top and room for the two 64 x 28 buttons at (6, 14) and (6, 44).
void DrawYesNoPlate(Painter& p)
{
    p.Clear();
    const int W = p.W(), H = p.H();
    p.RoundGradient(0, 0, W, H + 8, 8, Rgb{70, 100, 160}, kNavy);
    p.RoundGradient(1, 1, W - 2, H + 6, 7, Rgb{58, 88, 150}, Rgb{20, 34, 72});
    p.FillRect(1, 1, W - 2, 1, Rgb{150, 180, 230});
    // The grip: two rows of dots to drag the box by.
    for (int x = 14; x < W - 14; x += 4) {
        p.Set(x, 5, kGold);
        p.Set(x + 2, 8, kGold);
    }
    // Slots the buttons sit in.
    for (int y : {14, 44}) p.Frame(5, y - 1, 66, 30, kGoldDark, 1);
}

void DrawYesNoButton(Painter& p, Fonts& f, int set, const std::string& state, int frame, const std::string& label)
{
    p.Clear();
    const int W = p.W(), H = p.H();
    const Rgb body = set == 5 ? Rgb{60, 150, 110} : Rgb{70, 120, 200};
    const Rgb rim = set == 5 ? Rgb{30, 80, 56} : Rgb{24, 40, 90};
    // The press: a flash that fades into the pressed look over five frames.
    float press = 0.0f, flash = 0.0f;
    if (state == "press") press = float(frame + 1) / 5.0f, flash = 1.0f - float(frame) / 4.0f;
    const bool hover = state == "hover";
    Rgb top = Shade(body, hover ? 1.45f : 1.2f), bottom = Shade(body, hover ? 0.9f : 0.7f);
    top = Mix(top, Shade(body, 0.55f), press);
    bottom = Mix(bottom, Shade(body, 0.9f), press);
    p.RoundGradient(0, 0, W, H, 7, hover ? kGold : rim, hover ? kGoldDark : rim);
    p.RoundGradient(2, 2, W - 4, H - 4, 5, top, bottom);
    if (flash > 0) p.BlendRect(3, 3, W - 6, H - 6, Rgb{255, 250, 220}, 0.45f * flash);
    if (press < 0.5f) p.BlendRect(4, 3, W - 8, (H - 6) / 2, kWhite, hover ? 0.25f : 0.15f);
    const int shift = press >= 0.5f ? 1 : 0;
    p.TextCentred(f.gothic, label, 2 + shift, 1 + shift, W - 4, H - 2, 17, kWhite, 1, Shade(rim, 0.7f));
}


// ---- The name-entry dialogs ----------------------------------------------------------------------

// The plate behind the text row and the 64 x 64 buttons: a grip, a dark slot the white text is
// typed into, and a strip the buttons stand on; below the buttons the picture stays transparent.
void DrawNamePlate(Painter& p)
{
    p.Clear();
    const int W = p.W();
    const int H = std::min(p.H(), 112);
    p.RoundGradient(0, 0, W, H, 10, Rgb{70, 100, 160}, kNavy);
    p.RoundGradient(1, 1, W - 2, H - 2, 9, Rgb{58, 88, 150}, Rgb{20, 34, 72});
    p.FillRect(8, 1, W - 16, 1, Rgb{150, 180, 230});
    for (int x = 14; x < W - 14; x += 4) {
        p.Set(x, 6, kGold);
        p.Set(x + 2, 9, kGold);
    }
    // The text slot: the text area (22, 20) of up to 264 x 20 with a margin.
    p.FillRect(18, 16, 272, 26, Rgb{12, 22, 52});
    p.Frame(17, 15, 274, 28, kGoldDark, 1);
    p.BlendRect(8, 46, W - 16, H - 52, kNavyLight, 0.15f);
}

// The versus-code and comment dialogs draw their buttons in their pictures: a light slot for
// the dark text and two buttons where the dialogs' hit areas lie.
void DrawHitAreaPlate(Painter& p, Fonts& f, const std::string& kind)
{
    struct Box {
        int x, y, w, h;
        const char* label;
    };
    const bool code = kind == "code";
    // The window that shows a horse's code: three lines of text, copy and close.
    const bool shown = kind == "showcode";
    const Box slot = shown ? Box{16, 10, 352, 80, ""} : code ? Box{10, 10, 332, 56, ""} : Box{10, 10, 124, 26, ""};
    const Box buttons[2] = {shown  ? Box{251, 96, 62, 24, "コピー"}
                            : code ? Box{215, 72, 48, 24, "決定"}
                                   : Box{28, 48, 40, 19, "決定"},
                            shown  ? Box{317, 96, 59, 24, "閉じる"}
                            : code ? Box{266, 72, 78, 24, "キャンセル"}
                                   : Box{72, 48, 64, 19, "取消"}};
    p.Clear();
    const int W = p.W(), H = p.H();
    p.RoundGradient(0, 0, W, H, 8, Rgb{70, 100, 160}, kNavy);
    p.RoundGradient(1, 1, W - 2, H - 2, 7, Rgb{58, 88, 150}, Rgb{20, 34, 72});
    p.FillRect(slot.x, slot.y, slot.w, slot.h, kCream);
    p.Frame(slot.x - 1, slot.y - 1, slot.w + 2, slot.h + 2, kGoldDark, 1);
    if (code) p.FillRect(slot.x + 4, slot.y + 28, slot.w - 8, 1, Shade(kCream, 0.85f));
    for (const Box& b : buttons) {
        p.RoundGradient(b.x, b.y, b.w, b.h, 5, kGold, kGoldDark);
        p.RoundGradient(b.x + 1, b.y + 1, b.w - 2, b.h - 2, 4, Rgb{90, 140, 210}, Rgb{30, 60, 120});
        p.TextCentred(f.gothic, b.label, b.x, b.y, b.w, b.h, std::min(14, b.h - 4), kWhite);
    }
}

// ---- Command-bar icons -------------------------------------------------------------------------

// One icon of the bottom command bar (64 x 72) in the state of its place in the row: 0 normal,
// 1 lit (under the cursor), 2 and 3 the two press frames. A round medallion with the label's
// first character (or the part before "|") over a plate with the label; transparent around,
// so that only the icon's own pixels answer the cursor. Without a label the medallion holds
// a horseshoe.
void DrawCommandIcon(Painter& p, Fonts& f, const std::string& label, int state)
{
    p.Clear();
    const int W = p.W();
    const bool lit = state == 1;
    const int press = state >= 2 ? state - 1 : 0;  // 0, 1, 2: how deep the icon is pressed
    std::string glyph = label, plate = label;
    if (const size_t bar = label.find('|'); bar != std::string::npos) {
        glyph = label.substr(0, bar);
        plate = label.substr(bar + 1);
    } else if (!label.empty() && label != "-") {
        // The first character (UTF-8).
        size_t n = 1;
        while (n < label.size() && (uint8_t(label[n]) & 0xC0) == 0x80) ++n;
        glyph = label.substr(0, n);
    }
    const bool hasLabel = !label.empty() && label != "-";
    const Rgb face = lit ? Rgb{90, 150, 226} : press ? Shade(Rgb{46, 84, 150}, 1.0f - 0.18f * float(press)) : Rgb{46, 84, 150};
    const Rgb rim = lit ? Rgb{250, 222, 120} : press == 2 ? kGoldDark : kGold;
    const float cx = W / 2.0f, cy = 29.0f + float(press);
    if (lit) p.Ellipse(cx, cy, 31.5f, 31.5f, Rgb{255, 240, 170});  // the glow of a lit icon
    p.Ellipse(cx, cy, 29.5f, 29.5f, Shade(kGoldDark, 0.8f));
    p.Ellipse(cx, cy, 28.0f, 28.0f, rim);
    p.Ellipse(cx, cy, 24.5f, 24.5f, Shade(kGoldDark, 0.9f));
    for (int k = 0; k < 12; ++k)  // the medallion's face, lighter towards the top left
        p.Ellipse(cx - 0.5f * float(k), cy - 0.7f * float(k), 23.5f - 1.7f * float(k), 23.5f - 1.7f * float(k),
                  Shade(face, 1.0f + 0.035f * float(k) * (press ? 0.3f : 1.0f)));
    if (!press) p.Ellipse(cx - 6, cy - 11, 12, 6, kWhite, 0.25f);
    if (hasLabel) {
        p.TextCentred(f.gothic, glyph, int(cx) - 22 + press, int(cy) - 18 + press, 44, 36, 28, kWhite, 2, Shade(face, 0.45f));
        // The plate below the medallion.
        const int py = 55 + press;
        p.RoundGradient(1, py, W - 2, 16, 5, rim, Shade(kGoldDark, 0.85f));
        p.RoundGradient(3, py + 2, W - 6, 12, 4, Shade(kNavy, lit ? 1.4f : 1.0f), Shade(kNavy, 0.7f));
        p.TextCentred(f.gothic, plate, 4, py + 1, W - 8, 14, 12, kWhite);
    } else {
        p.Ellipse(cx, cy, 12, 13, rim);
        p.Ellipse(cx, cy + 3, 7, 8, Shade(face, 1.1f));
        p.FillRect(int(cx) - 6, int(cy) + 3, 13, 11, Shade(face, 1.1f));
    }
}

// ---- Home screen buttons -----------------------------------------------------------------------

// A lock: the sign of a button that is not available yet.
void DrawLock(Painter& p, float cx, float cy, float size)
{
    const Rgb metal{200, 200, 206}, dark{60, 60, 70};
    p.Ellipse(cx, cy - size * 0.35f, size * 0.32f, size * 0.36f, dark);
    p.Ellipse(cx, cy - size * 0.35f, size * 0.2f, size * 0.24f, metal);
    p.Ellipse(cx, cy - size * 0.35f, size * 0.12f, size * 0.16f, dark);
    p.FillRect(int(cx - size * 0.45f), int(cy - size * 0.3f), int(size * 0.9f), int(size * 0.75f), dark);
    p.FillRect(int(cx - size * 0.4f), int(cy - size * 0.25f), int(size * 0.8f), int(size * 0.65f), metal);
    p.FillRect(int(cx - size * 0.06f), int(cy - size * 0.05f), std::max(1, int(size * 0.12f)), int(size * 0.3f), dark);
}

// The buttons of the home screen's panels, each with its own caption: the idle look ("base"),
// the look under the cursor ("hover"), the frames of the click animation ("frame:N", a light
// sweeping across, frame `index` of N), a caption-less flash ("flash", a frame that two
// buttons share), a toggle's on look ("on") and its turning frames between off and on
// ("turnon:N", "turnoff:N"), and the overlay of an unavailable button ("greyed": a hatch of
// dark pixels with gaps and a lock, drawn alone in the button's place; "greyed:over", drawn
// transparently over the button, keeps the lock in a corner, clear of the button's caption).
void DrawHomeButton(Painter& p, Fonts& f, const std::vector<std::string>& parts, const std::string& label, int index)
{
    const std::string role = parts.size() > 1 ? parts[1] : "base";
    const int W = p.W(), H = p.H();
    p.Clear();
    if (role == "greyed") {
        const Rgb hatch{70, 70, 78};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((x + y) % 2 == 0) p.Set(x, y, hatch);
        p.Frame(0, 0, W, H, Rgb{90, 90, 96}, 1);
        if (parts.size() > 2 && parts[2] == "over") {
            const float size = std::min(W, H) * 0.22f;
            DrawLock(p, float(W) - size * 0.5f - 3, float(H) - size * 0.45f - 3, size);
        } else {
            DrawLock(p, W / 2.0f, H / 2.0f + H * 0.08f, std::min(W, H) * 0.42f);
        }
        return;
    }
    const int count = std::max(1, Number(parts, 2));
    // How far the button is lit (0 idle .. 1 on) and pressed in.
    float on = 0;
    int press = 0;
    if (role == "hover") on = 0.55f;
    if (role == "on") on = 1, press = 1;
    if (role == "turnon") on = float(index + 1) / float(count + 1), press = index * 2 >= count;
    if (role == "turnoff") on = 1 - float(index + 1) / float(count + 1), press = index * 2 < count;
    if (role == "frame" || role == "flash") press = 1;
    const Rgb rimTop = Mix(Shade(kGold, 0.9f), Rgb{255, 236, 150}, on), rimBottom = Mix(kGoldDark, kGold, on * 0.6f);
    const Rgb faceTop = Mix(Rgb{64, 108, 176}, Rgb{120, 186, 246}, on), faceBottom = Mix(Rgb{22, 46, 100}, Rgb{40, 100, 180}, on);
    const int radius = std::max(3, std::min(W, H) / 5);
    p.RoundGradient(0, 0, W, H, radius, rimTop, rimBottom);
    p.RoundGradient(2, 2, W - 4, H - 4, radius - 2, press ? faceBottom : faceTop, press ? faceTop : faceBottom);
    p.BlendRect(4, 3, W - 8, std::max(1, (H - 6) / 2), kWhite, press ? 0.06f : 0.16f + 0.1f * on);
    if (role == "flash") {
        p.RoundGradient(3, 3, W - 6, H - 6, radius - 2, kWhite, Rgb{200, 226, 255});
        return;
    }
    if (role == "frame") {
        // The light sweeps from left to right over the frames.
        const float t = (float(index) + 0.5f) / float(count);
        const int cx = int(t * float(W + 24)) - 12;
        for (int dx = -10; dx <= 10; ++dx)
            if (cx + dx >= 3 && cx + dx <= W - 4)
                p.BlendRect(cx + dx, 3, 1, H - 6, kWhite, 0.45f * (1.0f - std::abs(float(dx)) / 11.0f));
    }
    if (!label.empty() && label != "-") {
        const int size = std::max(8, std::min(H * 2 / 5, 20));
        p.TextCentred(f.gothic, label, 4 + press, 2 + press, W - 8, H - 4, size, kWhite, 1, Rgb{10, 24, 60});
    }
}

// ---- Portrait backgrounds ---------------------------------------------------------------------------

// The backdrop a person's face stands on (240 x 240, the face drawn over it): its hue tells the
// kind of person (owners amber, jockeys green, trainers blue, farm managers earth), its tier
// 0..4 the class within the kind (a deeper colour and more rays for a higher one), and a badge
// in the top-left corner, which the face leaves free, names the class.
void DrawPortraitBackground(Painter& p, Fonts& f, const std::string& kind, int tier, const std::string& label)
{
    static const std::pair<const char*, float> kHues[] = {{"owner", 0.11f}, {"jockey", 0.36f}, {"trainer", 0.60f},
                                                          {"manager", 0.06f}};
    float hue = -1;
    for (auto [name, h] : kHues)
        if (kind == name) hue = h;
    if (hue < 0) throw std::runtime_error("unknown portrait kind " + kind);
    const int W = p.W(), H = p.H();
    const float depth = 0.25f + 0.13f * float(std::clamp(tier, 0, 4));
    const float value = kind == "manager" ? 0.78f : 0.92f;
    p.VGradient(0, 0, W, H, FromHsv(hue, depth * 0.6f, value), FromHsv(hue, depth, value * 0.62f));
    // Rays from behind the head, one pair more for each tier.
    const float cx = W / 2.0f, cy = H * 0.42f;
    for (int k = 0; k < 4 + 2 * tier; ++k) {
        const float a = 3.14159265f * (float(k) + 0.5f) / float(2 + tier);
        p.Polygon({{cx, cy}, {cx + 400 * std::cos(a - 0.06f), cy + 400 * std::sin(a - 0.06f)},
                   {cx + 400 * std::cos(a + 0.06f), cy + 400 * std::sin(a + 0.06f)}},
                  kWhite, 0.10f + 0.02f * float(tier));
    }
    p.Frame(0, 0, W, H, Shade(FromHsv(hue, 0.6f, 0.5f), 0.8f), 3);
    if (!label.empty() && label != "-") {
        // The portrait frame drawn over every portrait covers the outer 21 pixels: the badge
        // stands just inside it.
        const int at = 23, bw = 8 + 16 * int(std::max<size_t>(1, label.size() / 3)), bh = 22;
        p.RoundGradient(at, at, bw, bh, 6, FromHsv(hue, 0.7f, 0.55f), FromHsv(hue, 0.8f, 0.35f));
        p.TextCentred(f.gothic, label, at, at, bw, bh, 15, kWhite);
    }
}

}  // namespace

bool IsWidgetStyle(const std::string& style)
{
    for (const char* prefix : {"border", "frametile:", "listrow:", "highlight", "scroll:", "yesno", "icon", "portraitbg:",
                               "nameplate", "dialogbutton:", "hitplate:", "homebutton"})
        if (style.rfind(prefix, 0) == 0) return true;
    return false;
}

void DrawWidgetStyle(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    const std::vector<std::string> parts = Split(style, ':');
    const std::string& head = parts[0];
    if (head.rfind("border", 0) == 0 && head.size() == 7 && parts.size() == 2)
        DrawBorderPiece(p, head[6] - '0', parts[1], index);
    else if (head == "frametile")
        DrawFrameTile(p, Number(parts, 1));
    else if (head == "listrow" && parts.size() == 3)
        DrawListRowPiece(p, Number(parts, 1), parts[2], index);
    else if (head == "highlight")
        DrawHighlight(p);
    else if (head == "scroll" && parts.size() == 3)
        DrawScrollPiece(p, Number(parts, 1), parts[2], index);
    else if (head == "yesnoplate")
        DrawYesNoPlate(p);
    else if (head == "yesno" && parts.size() == 3)
        DrawYesNoButton(p, f, Number(parts, 1), parts[2], index, label);
    else if (head == "nameplate")
        DrawNamePlate(p);
    else if (head == "hitplate" && parts.size() == 2)
        DrawHitAreaPlate(p, f, parts[1]);
    else if (head == "dialogbutton" && parts.size() == 2)
        DrawYesNoButton(p, f, 2, parts[1], index, label);
    else if (head == "icon")
        DrawCommandIcon(p, f, label, index);
    else if (head == "homebutton")
        DrawHomeButton(p, f, parts, label, index);
    else if (head == "portraitbg" && parts.size() == 3)
        DrawPortraitBackground(p, f, parts[1], Number(parts, 2), label);
    else
        throw std::runtime_error("unknown widget piece " + style);
}

}  // namespace art
