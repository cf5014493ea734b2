// The pictures of the person windows and their lists: the header's backdrop (portrait window,
// stamp place, gauge row and the arrows' sockets), the round stamps over the portrait's corner,
// the ranking chart's plot with its rank lines, the panels' captions, the riding-ability scales
// and their grade markers.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "subjects.h"

namespace art {

namespace {

const Rgb kPersonPanelTop{40, 58, 104}, kPersonPanelBottom{18, 28, 60};
const Rgb kPersonChartPaper{248, 244, 230};
const Rgb kPersonCaption{238, 206, 120};

void PersonPlate(Painter& p)
{
    p.VGradient(0, 0, p.W(), p.H(), kPersonPanelTop, kPersonPanelBottom);
    p.Frame(0, 0, p.W(), p.H(), kGold, 2);
    p.Frame(3, 3, p.W() - 6, p.H() - 6, kGoldDark, 1);
}

// "x,y:text|x,y:text": captions in gold where the program writes the values to their right.
void PersonCaptions(Painter& p, Fonts& f, const std::string& label)
{
    for (const std::string& item : Split(label, '|')) {
        const size_t colon = item.find(':');
        const size_t comma = item.find(',');
        if (colon == std::string::npos || comma == std::string::npos || comma > colon) continue;
        const int x = std::atoi(item.substr(0, comma).c_str());
        const int y = std::atoi(item.substr(comma + 1, colon - comma - 1).c_str());
        const std::string text = item.substr(colon + 1);
        p.Text(f.gothic, text, x, y + 1, 16, kPersonCaption, 1, Rgb{10, 14, 30});
    }
}

// The header's backdrop: the sunken portrait window at (20, 16), the stamp's place in its
// top-right corner and the gauge row across its foot. The arrows under its right end bring their
// own look; where a header has none (one entry, a visit's host) the plate stays plain.
void PersonHeaderBackdrop(Painter& p, Fonts& f, const std::string& label)
{
    PersonPlate(p);
    p.FillRect(16, 12, 248, 248, Rgb{8, 12, 26});
    p.Bevel(16, 12, 248, 248, 3, Rgb{10, 14, 30}, kGold, true);
    p.VGradient(20, 16, 240, 240, Rgb{70, 90, 140}, Rgb{30, 40, 76});
    // The stamp's place and the gauge's row show faintly where no portrait covers them.
    p.Ellipse(228, 52, 27, 27, kWhite, 0.12f);
    p.BlendRect(24, 216, 232, 36, Rgb{0, 0, 0}, 0.35f);
    if (!label.empty() && label != "-")
        p.TextCentred(f.gothic, label, 8, 266, 180, 40, 20, kPersonCaption, 1, Rgb{10, 14, 30});
}

// A round seal of one size: its colour by its word (retired, freelance, rookie; any other the
// red mark).
void PersonStamp(Painter& p, Fonts& f, const std::string& label)
{
    const Rgb ink = label == "引退" ? Rgb{96, 104, 128} : label == "フリー" ? Rgb{40, 140, 80}
                  : label == "新人" ? Rgb{220, 130, 30} : Rgb{200, 30, 36};
    p.Clear();
    const float c = p.W() / 2.0f, r = p.W() / 2.0f - 1;
    p.Ellipse(c, c, r, r, kWhite);
    p.Ellipse(c, c, r - 2, r - 2, ink);
    p.Ellipse(c, c, r - 6, r - 6, kWhite, 0.9f);
    p.Ellipse(c, c, r - 8, r - 8, ink);
    if (!label.empty() && label != "-") {
        const int chars = int(DecodeUtf8(label).size());
        const int size = chars >= 3 ? 13 : chars == 2 ? 17 : 24;
        p.TextCentred(f.gothic, label, 6, 6, p.W() - 12, p.H() - 12, size, kWhite, 1, Shade(ink, 0.5f));
    }
}

// The ranking chart's paper: the plot frame (39, 43) 224 x 120 with rank lines from first place
// at the top to the label's bottom rank, ticks under the five years, the label row at y 171 left
// bare for the chart's own labels.
void PersonRankPlot(Painter& p, Fonts& f, const std::string& label)
{
    const int bottom = std::max(1, std::atoi(label.c_str()));
    const int W = p.W(), H = p.H();
    p.Fill(kPersonChartPaper);
    p.Frame(0, 0, W, H, kGold, 2);
    p.Frame(3, 3, W - 6, H - 6, kGoldDark, 1);
    p.VGradient(6, 6, W - 12, 26, kNavyLight, kNavy);
    p.TextCentred(f.gothic, "成績推移（過去５年）", 6, 6, W - 12, 26, 16, kWhite);
    const int px = 39, py = 43, pw = 224, ph = 120;
    p.FillRect(px, py, pw, ph, kWhite);
    // A rank r stands at y = py + ph - (bottom - r + 1), r counted from 0.
    auto yOf = [&](int place) { return py + ph - (bottom - (place - 1) + 1); };
    for (int place : {1, 10, 30, 50, 70, 90}) {
        if (place > bottom) continue;
        const int y = yOf(place);
        if (y < py || y >= py + ph) continue;
        const Rgb c = place == 10 ? Rgb{220, 120, 120} : place == 30 ? Rgb{120, 150, 220} : Rgb{210, 206, 196};
        p.FillRect(px, y, pw, 1, c);
        // The first place's line stands on the plot's top edge: only the others are numbered.
        if (place > 1) p.Text(f.gothic, std::to_string(place) + "位", 6, y - 6, 11, kInk);
    }
    p.Frame(px - 1, py - 1, pw + 2, ph + 2, kGoldDark, 1);
    for (int i = 0; i < 5; ++i) p.FillRect(px + 56 * i, py + ph + 1, 1, 4, kGoldDark);
    p.Text(f.gothic, "５年前", px - 14, 196, 12, kInk);
    p.Text(f.gothic, "昨年", px + 56 * 4 - 10, 196, 12, kInk);
}

// The riding abilities: each row's caption left of its scale of four steps, 40 pixels apart from
// x 60, that the grade marker moves along.
void PersonAbilityScales(Painter& p, Fonts& f, const std::string& label)
{
    PersonPlate(p);
    const std::vector<std::string> names = Split(label, '|');
    for (int k = 0; k < 3; ++k) {
        const int y = 8 + 36 * k;
        if (k < int(names.size()))
            p.TextCentred(f.gothic, names[k], 4, y, 54, 28, 13, kPersonCaption, 1, Rgb{10, 14, 30});
        for (int g = 0; g < 4; ++g) {
            const Rgb c = Mix(Rgb{40, 56, 96}, Rgb{150, 110, 40}, g / 3.0f);
            p.FillRect(60 + 40 * g + 1, y + 6, 38, 16, c);
        }
        p.Frame(60, y + 5, 160, 18, kGoldDark, 1);
    }
}

// A grade marker: the grade's mark (the list's ×, △, ○, ◎) on a plate coloured from plain to gold.
void PersonGradeMarker(Painter& p, Fonts& f, int index)
{
    static const char* const kMarks[4] = {"×", "△", "○", "◎"};
    const std::string label = kMarks[std::clamp(index, 0, 3)];
    p.Clear();
    const Rgb top = Mix(Rgb{90, 110, 160}, kGold, std::clamp(index, 0, 3) / 3.0f);
    p.RoundGradient(0, 0, p.W(), p.H(), 5, Shade(top, 1.15f), Shade(top, 0.6f));
    p.Frame(0, 0, p.W(), p.H(), kWhite, 1);
    p.TextCentred(f.gothic, label, 0, 0, p.W(), p.H(), 20, kWhite, 1, Rgb{10, 14, 30});
}

}  // namespace

bool DrawPersonImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style == "personheader") PersonHeaderBackdrop(p, f, label);
    else if (style == "personstamp") PersonStamp(p, f, label);
    else if (style == "rankplot") PersonRankPlot(p, f, label);
    else if (style == "abilityscales") PersonAbilityScales(p, f, label);
    else if (style == "grademarker") PersonGradeMarker(p, f, index);
    else if (style == "captionpanel") {
        PersonPlate(p);
        PersonCaptions(p, f, label);
    } else return false;
    return true;
}

}  // namespace art
