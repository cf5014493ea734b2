// The race card page's pictures: the newsprint the sheet is tiled with, the headers of the odds
// boxes, the three tipsters' column heads, the guests' portraits and the decorations of a graded
// race's card, the small number tiles of the pair picks and the top, rows and bottom of the
// past-race popup. Everything is printed in the paper's ink on the paper's tone, as a racing paper
// would.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "subjects.h"

namespace art {

namespace {

constexpr Rgb kNewsprint{244, 240, 226};
constexpr Rgb kNewsInk{30, 28, 30};
constexpr Rgb kNewsGrey{120, 116, 108};
constexpr Rgb kNewsRed{170, 32, 32};

// Newsprint 64 x 32 that repeats without a seam: fibres and specks are placed modulo the tile.
void CardPaper(Painter& p)
{
    const int W = p.W(), H = p.H();
    p.Fill(kNewsprint);
    Rng r(0xCA4D);
    for (int i = 0; i < W * H / 6; ++i) {
        const int x = r.Below(W), y = r.Below(H);
        p.Blend(x, y, r.Below(2) ? Rgb{214, 206, 184} : Rgb{252, 250, 240}, 0.5f);
    }
    for (int i = 0; i < 10; ++i) {
        const int x = r.Below(W), y = r.Below(H), len = 3 + r.Below(6);
        for (int k = 0; k < len; ++k) p.Blend((x + k) % W, y, Rgb{200, 190, 166}, 0.35f);
    }
}

// An odds box's header: the title reversed out of an ink band, a red rule under it.
void CardHeader(Painter& p, Fonts& f, const std::string& label)
{
    const int W = p.W(), H = p.H();
    p.Fill(kNewsInk);
    p.FillRect(0, H - 2, W, 2, kNewsRed);
    p.TextCentred(f.mincho, label, 2, 0, W - 4, H - 2, std::min(16, H - 5), kNewsprint);
}

// A colour picture turned into newsprint: grey by brightness, warmed towards the paper.
void ToNewsprint(Painter& p, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (!p.Solid(x, y)) continue;
            const Rgb c = p.Get(x, y);
            const float v = (0.30f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b)) / 255.0f;
            p.Set(x, y, Mix(kNewsInk, kNewsprint, std::clamp(v * 1.1f, 0.0f, 1.0f)));
        }
}

// The person of a portrait label: "f" or "m" and the age 0..3.
FaceLook PortraitLook(const std::string& label, int index, uint64_t salt)
{
    FaceLook look;
    look.identity = look.dress = Hash(salt, uint64_t(index));
    look.female = !label.empty() && label[0] == 'f';
    look.age = label.size() > 1 ? std::clamp(label[1] - '0', 0, 3) : 1;
    return look;
}

// A guest's portrait: a printed photograph, framed by a thin rule.
void GuestPortrait(Painter& p, const std::string& label, int index)
{
    DrawFaceInto(p, PortraitLook(label, index, 0x6E57), true);
    ToNewsprint(p, 0, 0, p.W(), p.H());
    p.Frame(0, 0, p.W(), p.H(), kNewsInk, 1);
}

// A tipster's column head: the column's title on an ink band, the tipster's photograph and name.
void TipsterHead(Painter& p, Fonts& f, const std::string& name)
{
    const int W = p.W(), H = p.H();
    p.Fill(kNewsprint);
    p.FillRect(0, 0, W, 20, kNewsInk);
    p.TextCentred(f.mincho, "記者の眼", 2, 1, W - 4, 18, 14, kNewsprint);
    Painter photo(52, 52);
    DrawFaceInto(photo, PortraitLook(name.size() % 2 ? "f1" : "m2", int(Hash(name.size(), uint64_t(name[0] & 0xFF), uint64_t(name.back() & 0xFF)) % 1000), 0x7195), true);
    ToNewsprint(photo, 0, 0, 52, 52);
    photo.Frame(0, 0, 52, 52, kNewsInk, 1);
    p.Stamp(photo, 4, 24);
    // The name printed down beside the photograph, as the paper's columns are.
    int y = 26;
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        p.TextCentred(f.mincho, name.substr(i, n), 60, y, 30, 20, 18, kNewsInk);
        y += 22;
        i += n;
    }
    p.TextCentred(f.gothic, "本紙記者", 2, H - 16, W - 4, 14, 11, kNewsGrey);
    p.Frame(0, 0, W, H, kNewsInk, 1);
}

// A decoration of the graded race's card: an engraving-like vignette in a double rule.
void CardDecoration(Painter& p, Fonts& f, int variant)
{
    const int W = p.W(), H = p.H();
    p.Fill(kNewsprint);
    Painter art(W - 12, H - 28, false);
    switch (variant % 9) {
        case 0: DrawHorse(art, 0, 4, float(art.W()), float(art.H() - 4), 3, false, 1); break;
        case 1: DrawHorse(art, 0, 4, float(art.W()), float(art.H() - 4), 0, true, 2); break;
        case 2: {
            Painter head(art.H(), art.H(), false);
            DrawHorseHead(head, 5, 2, false);
            art.Stamp(head, (art.W() - head.W()) / 2, 0);
            break;
        }
        case 3: {
            // The cup.
            const float w = float(art.W()), h = float(art.H());
            art.Polygon({{w * 0.25f, h * 0.05f}, {w * 0.75f, h * 0.05f}, {w * 0.66f, h * 0.5f}, {w * 0.34f, h * 0.5f}}, kGold);
            art.FillRect(int(w * 0.46f), int(h * 0.5f), int(w * 0.08f) + 1, int(h * 0.28f), kGoldDark);
            art.FillRect(int(w * 0.3f), int(h * 0.78f), int(w * 0.4f), int(h * 0.16f), Rgb{80, 50, 30});
            art.Curve({w * 0.25f, h * 0.1f}, {w * 0.05f, h * 0.2f}, {w * 0.32f, h * 0.38f}, 2.5f, kGold);
            art.Curve({w * 0.75f, h * 0.1f}, {w * 0.95f, h * 0.2f}, {w * 0.68f, h * 0.38f}, 2.5f, kGold);
            break;
        }
        case 4: {
            // A horseshoe, open at the bottom, its nail holes along the arc.
            const float cx = art.W() / 2.0f, cy = art.H() * 0.5f, r = art.H() * 0.34f;
            for (int k = 0; k <= 24; ++k) {
                const float a0 = 2.4f + 4.6f * float(k) / 25.0f, a1 = 2.4f + 4.6f * float(k + 1) / 25.0f;
                art.Line(cx + std::cos(a0) * r, cy - std::sin(a0) * r, cx + std::cos(a1) * r, cy - std::sin(a1) * r, 7.0f,
                         Rgb{150, 150, 160});
            }
            for (int k = 0; k < 6; ++k) {
                const float a = 2.7f + 0.8f * float(k);
                art.Ellipse(cx + std::cos(a) * r, cy - std::sin(a) * r, 1.2f, 1.2f, kNewsInk);
            }
            break;
        }
        case 5: DrawHorse(art, 0, 4, float(art.W()), float(art.H() - 4), 6, false, 0); break;
        case 6: {
            Painter head(art.H(), art.H(), false);
            DrawHorseHead(head, 1, 4, true);
            art.Stamp(head, (art.W() - head.W()) / 2, 0);
            break;
        }
        case 7: {
            // The winning post and the rail.
            art.FillRect(0, art.H() * 2 / 3, art.W(), 3, kWhite);
            art.FillRect(0, art.H() * 2 / 3 + 3, art.W(), 2, kNewsGrey);
            art.FillRect(art.W() / 2 - 2, 4, 5, art.H() - 4, kWhite);
            art.Frame(art.W() / 2 - 2, 4, 5, art.H() - 4, kNewsInk, 1);
            art.Ellipse(art.W() / 2.0f, 10.0f, 12.0f, 8.0f, kNewsRed);
            art.Ellipse(art.W() / 2.0f, 10.0f, 8.0f, 5.0f, kWhite);
            break;
        }
        default: DrawHorse(art, 0, 4, float(art.W()), float(art.H() - 4), 8, true, 1); break;
    }
    ToNewsprint(art, 0, 0, art.W(), art.H());
    p.Stamp(art, 6, 6);
    p.Frame(1, 1, W - 2, H - 2, kNewsInk, 1);
    p.Frame(3, 3, W - 6, H - 6, kNewsInk, 1);
    static const char* const captions[9] = {"疾風", "激走", "名馬", "栄冠", "幸運", "直線", "期待", "決勝", "夢"};
    p.TextCentred(f.mincho, captions[variant % 9], 4, H - 22, W - 8, 18, 14, kNewsInk);
}

// 4 x 7 digits for the 12-pixel number tiles; '#' ink.
const char* const kTileDigits[10] = {
    "####" "#..#" "#..#" "#..#" "#..#" "#..#" "####", ".##." "###." ".##." ".##." ".##." ".##." "####",
    "####" "...#" "...#" "####" "#..." "#..." "####", "####" "...#" "...#" ".###" "...#" "...#" "####",
    "#..#" "#..#" "#..#" "####" "...#" "...#" "...#", "####" "#..." "#..." "####" "...#" "...#" "####",
    "####" "#..." "#..." "####" "#..#" "#..#" "####", "####" "...#" "...#" "..#." ".#.." ".#.." ".#..",
    "####" "#..#" "#..#" "####" "#..#" "#..#" "####", "####" "#..#" "#..#" "####" "...#" "...#" "####",
};

void TileDigit(Painter& p, int x, int y, int digit, Rgb c)
{
    const char* d = kTileDigits[digit % 10];
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col)
            if (d[row * 4 + col] == '#') p.Set(x + col, y + row, c);
}

// A small number tile: the number reversed out of an ink square, two digits side by side. The
// last column and row stay clear, so that tiles set 12 pixels apart read as two numbers.
void NumberTile(Painter& p, int number)
{
    const int W = p.W() - 1, H = p.H() - 1;
    p.Clear();
    p.RoundRect(0, 0, W, H, 2, kNewsInk);
    const int y = (H - 7 + 1) / 2;
    if (number < 10) {
        TileDigit(p, (W - 4 + 1) / 2, y, number, kNewsprint);
    } else {
        TileDigit(p, W / 2 - 4, y, number / 10, kNewsprint);
        TileDigit(p, W / 2 + 1, y, number % 10, kNewsprint);
    }
}

// The popup's column heads, where its rows print their fields.
struct PopupColumn {
    int x;
    const char* title;
};
const PopupColumn kPopupColumns[] = {{14, "着順"}, {44, "人気"}, {72, "馬　名"}, {238, "斤量"},
                                     {272, "騎手"}, {316, "タイム"}, {358, "体重"}};

// The popup's top: a tab over the first ten rows (left clear), the race's two title lines on
// paper and the column heads ending at y 74; the rest of the rows' paper below.
void PopupTop(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.Clear();
    p.RoundGradient(0, 2, W, H - 2 + 6, 6, Rgb{60, 54, 50}, kNewsInk);
    p.FillRect(3, 12, W - 6, H - 12, kNewsprint);
    p.FillRect(3, 12, W - 6, 2, kNewsRed);
    p.FillRect(3, 50, W - 6, 1, kNewsGrey);
    p.FillRect(3, 56, W - 6, 17, Rgb{222, 214, 194});
    for (const PopupColumn& c : kPopupColumns) p.Text(f.gothic, c.title, c.x, 58, 12, kNewsInk);
    p.FillRect(3, 73, W - 6, 1, kNewsInk);
}

void PopupRow(Painter& p)
{
    const int W = p.W(), H = p.H();
    p.Fill(kNewsInk);
    p.FillRect(3, 0, W - 6, H, kNewsprint);
    // A faint rule under every row, where the next one starts.
    for (int x = 6; x < W - 6; x += 2) p.Set(x, H - 7, Rgb{200, 194, 178});
}

// The bottom: the last row's paper, then room for the close button at (334, 17).
void PopupBottom(Painter& p)
{
    const int W = p.W(), H = p.H();
    p.Clear();
    p.RoundGradient(0, -6, W, H + 6, 6, kNewsInk, Rgb{60, 54, 50});
    p.FillRect(3, 0, W - 6, H - 4, kNewsprint);
    p.FillRect(3, 12, W - 6, 1, kNewsGrey);
}

}  // namespace

bool DrawRaceCardImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style == "cardpaper") CardPaper(p);
    else if (style == "cardhead") CardHeader(p, f, label);
    else if (style == "tipsterhead") TipsterHead(p, f, label);
    else if (style == "guestportrait") GuestPortrait(p, label, index);
    else if (style == "carddecor") CardDecoration(p, f, std::atoi(label.c_str()));
    else if (style == "numbertile") NumberTile(p, index + 1);
    else if (style == "popuptop") PopupTop(p, f);
    else if (style == "popuprow") PopupRow(p);
    else if (style == "popupbottom") PopupBottom(p);
    else return false;
    return true;
}

}  // namespace art
