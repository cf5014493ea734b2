// The weekly newspaper's pieces: the masthead with its title, the side panel, the tabs (normal,
// hover, selected), the page menu's headers and keys with their markers, the headings of the
// front and guide pages, the column's heads, the weather marks, the thin border strip down the
// left of a page and the two little animations of a galloping horse. Paper white and ink, with
// the game's navy and gold for what can be clicked.
#include <cmath>
#include <string>

#include "subjects.h"

namespace art {

namespace {

const Rgb kPaper{252, 250, 244};
const Rgb kRule{60, 52, 44};
const Rgb kRed{180, 40, 40};

// The sections' colours (strips and headers), 0..8.
Rgb SectionColour(int section)
{
    static const Rgb colours[9] = {{150, 40, 40}, {60, 110, 60}, {170, 110, 30}, {40, 80, 150}, {110, 70, 40},
                                   {120, 50, 120}, {60, 60, 60}, {30, 110, 120}, {30, 110, 120}};
    return colours[section < 0 || section > 8 ? 0 : section];
}

void Masthead(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.Fill(kPaper);
    p.Text(f.mincho, "フルロンガ競馬新報", 16, 14, 40, kInk);
    p.Text(f.gothic, "週刊・馬主のための総合情報紙", 20, 60, 12, kRule);
    p.FillRect(0, 74, W, 2, kRule);
    p.VGradient(0, 78, W, 22, kNavy, Rgb{12, 22, 48});
    p.FillRect(0, 100, W, 2, kGold);
    p.FillRect(0, H - 2, W, 2, kRule);
}

void SidePanel(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.Fill(kPaper);
    // The scroll bar's column, empty while the page fits.
    p.FillRect(0, 108, 16, H - 108, kPaper);
    p.FillRect(16, 0, 2, H, kRule);
    p.VGradient(24, 108, W - 32, H - 116, Rgb{236, 228, 206}, Rgb{214, 200, 166});
    p.Frame(24, 108, W - 32, H - 116, kGoldDark, 1);
    const char* const lines[] = {"馬", "主", "の", "友", "と", "し", "て"};
    for (int i = 0; i < 7; ++i) p.TextCentred(f.mincho, lines[i], 24, 140 + 40 * i, W - 32, 36, 24, kRule);
    p.Text(f.gothic, "毎週発行", 60, 560, 14, kRule);
}

// A tab: dark when plain, lit gold under the mouse, paper white when it is the section shown.
void Tab(Painter& p, Fonts& f, const std::string& label, int state)
{
    const int W = p.W(), H = p.H();
    p.Clear();
    if (state == 2) {
        p.RoundGradient(0, 0, W, H + 4, 4, kPaper, Rgb{236, 230, 214});
        p.TextCentred(f.gothic, label, 0, 1, W, H - 1, 12, kInk);
    } else {
        p.RoundGradient(0, 0, W, H + 4, 4, state ? kGold : kNavyLight, state ? kGoldDark : kNavy);
        p.TextCentred(f.gothic, label, 0, 1, W, H - 1, 12, kWhite, 1, Rgb{10, 20, 40});
    }
}

void MenuHeader(Painter& p, Fonts& f, const std::string& label, int section)
{
    const int W = p.W(), H = p.H();
    p.Fill(kPaper);
    p.FillRect(0, 0, 6, H, SectionColour(section));
    p.Text(f.mincho, label, 12, 4, 18, kInk);
    p.FillRect(0, H - 3, W, 2, kRule);
}

// A menu key: a paper button with its name; lit, the name in red on gold.
void MenuKey(Painter& p, Fonts& f, const std::string& label, bool lit)
{
    const int W = p.W(), H = p.H();
    p.Clear();
    p.RoundGradient(0, 0, W, H, 3, lit ? kGold : Rgb{244, 238, 222}, lit ? kGoldDark : Rgb{214, 204, 180});
    p.Frame(0, 0, W, H, kRule, 1);
    p.TextCentred(f.gothic, label, 0, 0, W, H, 12, lit ? kRed : kInk);
}

// The marker beside the lit key: a triangle pointing at it.
void Marker(Painter& p, int section)
{
    p.Clear();
    p.Polygon({{2, 8}, {13, 2}, {13, 14}}, SectionColour(section));
}

void Heading(Painter& p, Fonts& f, const std::string& label)
{
    const int W = p.W(), H = p.H();
    p.Clear();
    p.FillRect(0, 2, 6, H - 4, kRed);
    p.Text(f.mincho, label, 10, 2, 18, kInk);
    p.FillRect(10, H - 2, W - 10, 1, kRule);
}

void ColumnHead(Painter& p, Fonts& f, const std::string& label, bool odd)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, odd ? Rgb{60, 110, 60} : kNavyLight, odd ? Rgb{30, 70, 30} : kNavy);
    p.Text(f.gothic, label, 8, 7, 14, kWhite, 1, Rgb{10, 20, 40});
}

void Weather(Painter& p, int code)
{
    const int W = p.W(), H = p.H();
    p.Fill(kPaper);
    const float cx = W / 2.0f, cy = H / 2.0f;
    const Rgb sun{236, 150, 30}, cloud{150, 150, 160}, rain{40, 90, 200}, snow{120, 160, 220};
    switch (code) {
    case 0:
        for (int k = 0; k < 8; ++k) {
            const float a = 3.14159f * k / 4;
            p.Line(cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + 10 * std::cos(a), cy + 10 * std::sin(a), 1.5f, sun);
        }
        p.Ellipse(cx, cy, 5.5f, 5.5f, sun);
        break;
    case 1:
        p.Ellipse(cx - 4, cy + 1, 6, 5, cloud);
        p.Ellipse(cx + 4, cy - 1, 7, 6, cloud);
        p.Ellipse(cx + 1, cy + 3, 8, 4, cloud);
        break;
    case 4:
        p.Ellipse(cx, cy - 3, 8, 5, cloud);
        for (int k = -1; k <= 1; ++k) p.Ellipse(cx + 5 * k, cy + 6, 1.8f, 1.8f, snow);
        break;
    default:
        p.Ellipse(cx, cy - 3, 8, 5, Rgb{110, 110, 124});
        for (int k = -1; k <= 1; ++k) p.Line(cx + 5 * k, cy + 3, cx + 5 * k - 2, cy + (code == 3 ? 10 : 8), 1.4f, rain);
        break;
    }
}

// The strip down the left edge of a page: two rules in the section's colour.
void Strip(Painter& p, int section)
{
    p.Clear();
    const Rgb c = SectionColour(section);
    p.FillRect(1, 0, 2, p.H(), c);
    p.FillRect(5, 0, 1, p.H(), c);
}

void Gallop(Painter& p, int frame, bool second)
{
    const int W = p.W(), H = p.H();
    p.Fill(kPaper);
    p.Frame(0, 0, W, H, kRule, 1);
    p.FillRect(2, H - 12, W - 4, 10, second ? kTurf : kDirt);
    DrawHorse(p, 6, 8, float(W - 12), float(H - 18), second ? 2 : 0, false, frame);
}

}  // namespace

bool DrawNewspaperImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style == "papermast") Masthead(p, f);
    else if (style == "paperside") SidePanel(p, f);
    else if (style == "papertab") Tab(p, f, label, index % 3);
    else if (style.rfind("paperheader:", 0) == 0) MenuHeader(p, f, label, std::stoi(style.substr(12)));
    else if (style == "paperkey") MenuKey(p, f, label, index % 2 == 1);
    else if (style.rfind("papermarker:", 0) == 0) Marker(p, std::stoi(style.substr(12)));
    else if (style == "paperheading") Heading(p, f, label);
    else if (style == "papercolumn" || style == "papercolumn:odd") ColumnHead(p, f, label, style == "papercolumn:odd");
    else if (style == "paperweather") Weather(p, index);
    else if (style.rfind("paperstrip:", 0) == 0) Strip(p, std::stoi(style.substr(11)) + index);
    else if (style == "papergallop:a" || style == "papergallop:b") Gallop(p, index % 4, style == "papergallop:b");
    else return false;
    return true;
}

}  // namespace art
