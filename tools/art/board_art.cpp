// The racecourse result board: its background picture with the labels of its rows (DAVARUV6
// picture 25) and the lit parts drawn over it (images 1503..1560): seven-segment number cells,
// lamps, captions, the margins' captions and rails, big time digits and the going.
//
// The board's geometry is the game's: number cells of 40 x 52 at x 77 and 119 in rows 56 apart
// from y 80, the race number's window at (42..86, 24), three lamps of 24 x 24 from x 194 at y 20
// with the state caption at (214, 48), margins between the rows at x 206 (rails from x 174),
// big digits of 22 x 30 at x 166 (minutes), 192, 216 and 242 in rows at y 392, 426 and 460, the
// record mark at (172, 347), the going at (54, 390) on turf and (54, 454) on dirt. The list of
// the finishing order covers x 296..800 while it is shown, so the board and the margins' captions
// and rails end before it.
#include <string>

#include "painter.h"
#include "subjects.h"

namespace art {

namespace {

constexpr Rgb kBoard{18, 22, 20};
constexpr Rgb kBoardEdge{60, 66, 62};
constexpr Rgb kLit{255, 176, 40};
constexpr Rgb kDim{46, 40, 30};
constexpr Rgb kRed{236, 48, 36};
constexpr Rgb kAmber{250, 200, 40};

// Segments a..g of the digits 0..9, bit 0 = a.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One seven-segment digit in the rectangle: lit segments in the colour, the others dim.
void SegmentDigit(Painter& p, int x, int y, int w, int h, int digit, Rgb lit)
{
    const int t = std::max(2, w / 6), mid = y + h / 2;
    const uint8_t on = digit >= 0 && digit <= 9 ? kSegments[digit] : 0;
    auto seg = [&](int bit, int sx, int sy, int sw, int sh) { p.FillRect(sx, sy, sw, sh, (on >> bit & 1) ? lit : kDim); };
    seg(0, x + t, y, w - 2 * t, t);                      // a
    seg(1, x + w - t, y + t, t, mid - y - t - t / 2);    // b
    seg(2, x + w - t, mid + t / 2, t, y + h - mid - t - t / 2);  // c
    seg(3, x + t, y + h - t, w - 2 * t, t);              // d
    seg(4, x, mid + t / 2, t, y + h - mid - t - t / 2);  // e
    seg(5, x, y + t, t, mid - y - t - t / 2);            // f
    seg(6, x + t, mid - t / 2, w - 2 * t, t);            // g
}

// A dark cell with the digits of the text (or all segments dim without one).
void NumberCell(Painter& p, const std::string& digits, Rgb lit)
{
    const int W = p.W(), H = p.H();
    p.Fill(kBoard);
    p.Frame(0, 0, W, H, kBoardEdge, 1);
    const int n = std::max<int>(1, int(digits.size()));
    const int pad = std::max(2, W / 8), cw = (W - 2 * pad - (n - 1) * 3) / n;
    for (int k = 0; k < n; ++k) {
        const int d = k < int(digits.size()) ? digits[size_t(k)] - '0' : -1;
        SegmentDigit(p, pad + k * (cw + 3), pad, cw, H - 2 * pad, d, lit);
    }
}

// Lit text on a dark plate, as the board's captions are.
void TextPlate(Painter& p, Fonts& f, const std::string& label, Rgb ink, Rgb plate)
{
    p.Fill(plate);
    p.Frame(0, 0, p.W(), p.H(), kBoardEdge, 1);
    p.TextCentred(f.gothic, label, 1, 0, p.W() - 2, p.H(), std::max(8, p.H() - 4), ink);
}

void Lamp(Painter& p, Rgb colour, bool lit)
{
    const float r = p.W() / 2.0f;
    p.Fill(kBoard);
    p.Ellipse(r, r, r - 1, r - 1, kBoardEdge);
    p.Ellipse(r, r, r - 3, r - 3, lit ? colour : Rgb{58, 58, 56});
    if (lit) p.Ellipse(r - 3, r - 3, r / 3, r / 3, Mix(colour, kWhite, 0.6f));
}

void Label(Painter& p, Fonts& f, const char* text, int x, int y, int w, int h, int size)
{
    p.TextCentred(f.gothic, text, x, y, w, h, size, kCream);
}

}  // namespace

void DrawResultBoardPicture(Painter& p, Fonts& f)
{
    // The board stands on the left of the course, clear of the finishing list's column from
    // x 296; its own frame and face.
    p.FillRect(0, 0, 296, 600, Rgb{30, 34, 32});
    p.FillRect(6, 6, 284, 500, kBoard);
    p.Frame(6, 6, 284, 500, kGold, 2);
    p.Frame(0, 0, 296, 600, kGoldDark, 3);
    p.FillRect(150, 506, 32, 94, Rgb{70, 72, 70});  // the post it stands on
    // The race number's window, the lamps' panel with its caption slot.
    p.FillRect(34, 18, 60, 64, kBoardEdge);
    p.FillRect(38, 22, 52, 56, kBoard);
    Label(p, f, "R", 94, 50, 20, 24, 18);
    p.Frame(188, 14, 88, 58, kBoardEdge, 1);
    p.FillRect(214, 48, 56, 20, kDim);
    // Five rows of number cells with their places, the margins' marks between them.
    for (int place = 0; place < 5; ++place) {
        const int y = 80 + 56 * place;
        Label(p, f, (std::to_string(place + 1) + "着").c_str(), 14, y + 14, 60, 24, 18);
        for (int x : {77, 119}) {
            Painter cell(40, 52);
            NumberCell(cell, "", kLit);
            p.Stamp(cell, x, y);
        }
        if (place > 0) {
            const int my = 118 + 56 * (place - 1);
            p.Polygon({{180, float(my + 4)}, {198, float(my + 4)}, {189, float(my + 14)}}, kDim);
        }
    }
    // The times: the winner's, the last 800 m and 600 m; the record mark's slot.
    Label(p, f, "タイム", 166, 370, 100, 20, 16);
    p.FillRect(172, 347, 56, 20, kDim);
    for (int row = 0; row < 3; ++row) {
        const int y = 392 + 34 * row;
        p.FillRect(row == 0 ? 164 : 190, y - 2, row == 0 ? 104 : 78, 34, Rgb{12, 14, 12});
        p.FillRect(239, y + 26, 3, 3, kLit);  // the tenths' point
    }
    p.FillRect(189, 394, 2, 8, kLit);  // minutes' mark
    Label(p, f, "4F", 268, 430, 26, 22, 14);
    Label(p, f, "3F", 268, 464, 26, 22, 14);
    // The going of the turf and of the dirt.
    Label(p, f, "馬場", 10, 362, 60, 22, 16);
    Label(p, f, "芝", 14, 392, 36, 24, 18);
    Label(p, f, "ダ", 14, 456, 36, 24, 18);
    p.FillRect(54, 390, 96, 28, kDim);
    p.FillRect(54, 454, 96, 28, kDim);
}

bool DrawBoardImage(Painter& p, Fonts& f, const std::string& style, const std::string& label)
{
    if (style == "boardcell") NumberCell(p, label == "-" ? "" : label, kLit);
    else if (style == "boardbig") NumberCell(p, label, kLit);
    else if (style == "boardlamp:first") Lamp(p, kRed, true);
    else if (style == "boardlamp:middle") Lamp(p, kAmber, true);
    else if (style == "boardlamp:unlit") Lamp(p, kDim, false);
    else if (style == "boardcaption:red") TextPlate(p, f, label, kRed, kBoard);
    else if (style == "boardcaption") TextPlate(p, f, label, kLit, kBoard);
    else if (style == "boardmark") TextPlate(p, f, label, kWhite, kRed);
    else if (style == "boardrail") p.Fill(kGold);
    else if (style == "boardrail:photo") p.Fill(kAmber);
    else return false;
    return true;
}

}  // namespace art
