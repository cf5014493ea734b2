// The owner and farm windows' pieces: the record, fame and colours panels of the owner window
// and the record, stock and manager panels of the farm window with their captions left of the
// places where the windows print, the twenty fame segments, the five marks of the policy page
// (strongest first) and the policy page's backdrop with its captions and three diamond charts.
#include <algorithm>
#include <string>
#include <vector>

#include "subjects.h"

namespace art {

namespace {

const Rgb kPersonTop{44, 70, 130}, kPersonBottom{20, 34, 72};
const Rgb kCaptionInk{236, 214, 140};

void PersonBackdrop(Painter& p)
{
    const int w = p.W(), h = p.H();
    p.VGradient(0, 0, w, h, kPersonTop, kPersonBottom);
    p.Bevel(0, 0, w, h, 2, Shade(kPersonTop, 1.35f), Shade(kPersonBottom, 0.6f));
    p.Frame(4, 4, w - 8, h - 8, kGold, 1);
}

// A caption at the row whose values the window prints from y, a band under the values' place.
void CaptionRow(Painter& p, Fonts& f, const char* text, int x, int y, int valueX, int valueW)
{
    p.Text(f.gothic, text, x, y + 1, 14, kCaptionInk, 1, Rgb{10, 16, 34});
    if (valueW > 0) p.BlendRect(valueX - 4, y - 2, valueW, 22, Rgb{0, 0, 0}, 0.25f);
}

void DrawOwnerRecordPanel(Painter& p, Fonts& f, bool company)
{
    PersonBackdrop(p);
    const char* rows[5] = {"本年賞金", "勝利数", "ＧⅠ勝利", "所有牧場", "代表者"};
    for (int i = 0; i < (company ? 5 : 4); ++i) CaptionRow(p, f, rows[i], 16, 12 + 24 * i, 144, 196);
}

void DrawOwnerFamePanel(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    CaptionRow(p, f, "名声", 16, 8, 64, 120);
    // The bar's place: twenty segments of 16 x 24 from (16, 32).
    p.FillRect(14, 30, 324, 28, Rgb{10, 14, 30});
    p.Frame(14, 30, 324, 28, kGoldDark, 1);
    for (int k = 1; k < 20; ++k) p.FillRect(16 + 16 * k, 32, 1, 24, Rgb{30, 36, 60});
}

void DrawOwnerColoursPanel(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    p.Text(f.gothic, "勝負服", 14, 52, 14, kCaptionInk, 1, Rgb{10, 16, 34});
    // The silks stand at (92, 20): a light plate behind them.
    p.FillRect(88, 16, 88, 88, Rgb{200, 206, 220});
    p.Frame(88, 16, 88, 88, kGoldDark, 1);
    CaptionRow(p, f, "冠名", 14, 116, 84, 112);
    CaptionRow(p, f, "冠名", 14, 144, 84, 112);
}

void DrawFarmRecordPanel(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    const char* rows[3] = {"所在地", "生産者賞金", "牧場長"};
    for (int i = 0; i < 3; ++i) CaptionRow(p, f, rows[i], 16, 12 + 24 * i, 144, 136);
}

void DrawFarmStockPanel(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    CaptionRow(p, f, "種牡馬", 12, 12, 96, 48);
    CaptionRow(p, f, "繁殖牝馬", 12, 36, 96, 48);
    CaptionRow(p, f, "幼駒", 152, 12, 216, 48);
    CaptionRow(p, f, "休養馬", 152, 36, 216, 48);
}

void DrawFarmManagerPanel(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    CaptionRow(p, f, "方針", 16, 14, 92, 68);
    const char* rows[3] = {"相馬眼", "配合", "育成"};
    for (int i = 0; i < 3; ++i) CaptionRow(p, f, rows[i], 16, 41 + 36 * i + 4, 96, 164);
}

// Segment i of the fame bar: a lit cell, brighter with each step.
void DrawFameSegment(Painter& p, int index)
{
    const float t = std::clamp(index, 0, 19) / 19.0f;
    const Rgb low{150, 60, 20}, high{255, 230, 120};
    const Rgb c{int(low.r + (high.r - low.r) * t), int(low.g + (high.g - low.g) * t), int(low.b + (high.b - low.b) * t)};
    p.Clear();
    p.VGradient(1, 1, p.W() - 2, p.H() - 2, Shade(c, 1.15f), Shade(c, 0.75f));
    p.Frame(1, 1, p.W() - 2, p.H() - 2, Shade(c, 0.5f), 1);
}

// The racing marks, strongest first: double circle, circle, filled triangle, triangle, cross.
void DrawPolicyMark(Painter& p, int index)
{
    p.Clear();
    const float w = float(p.W()), h = float(p.H()), cx = w / 2, cy = h / 2;
    const Rgb ink = index <= 1 ? Rgb{200, 30, 30} : index <= 3 ? Rgb{30, 60, 170} : Rgb{40, 40, 40};
    p.Ellipse(cx, cy, w / 2 - 0.5f, h / 2 - 0.5f, kWhite);
    switch (index) {
        case 0:
            p.Ellipse(cx, cy, w / 2 - 1.5f, h / 2 - 1.5f, ink);
            p.Ellipse(cx, cy, w / 2 - 3.5f, h / 2 - 3.5f, kWhite);
            p.Ellipse(cx, cy, w / 4, h / 4, ink);
            p.Ellipse(cx, cy, w / 4 - 1.5f, h / 4 - 1.5f, kWhite);
            break;
        case 1:
            p.Ellipse(cx, cy, w / 2 - 1.5f, h / 2 - 1.5f, ink);
            p.Ellipse(cx, cy, w / 2 - 3.5f, h / 2 - 3.5f, kWhite);
            break;
        case 2: p.Polygon({{cx, 2}, {w - 2, h - 3}, {2, h - 3}}, ink); break;
        case 3:
            p.Polygon({{cx, 2}, {w - 2, h - 3}, {2, h - 3}}, ink);
            p.Polygon({{cx, 6}, {w - 5.5f, h - 5}, {5.5f, h - 5}}, kWhite);
            break;
        default:
            p.Line(4, 4, w - 4, h - 4, 2.0f, ink);
            p.Line(w - 4, 4, 4, h - 4, 2.0f, ink);
            break;
    }
}

// Picture 68: the trainer, market and mark captions and the three charts, whose half-axes of 50
// pixels cross at (89.5 + 158 k, 257.5).
void DrawPolicyForm(Painter& p, Fonts& f)
{
    PersonBackdrop(p);
    CaptionRow(p, f, "主な厩舎", 16, 16, 104, 372);
    CaptionRow(p, f, "", 16, 40, 104, 372);
    CaptionRow(p, f, "購買傾向", 16, 64, 104, 372);
    CaptionRow(p, f, "", 16, 88, 104, 372);
    CaptionRow(p, f, "相馬眼", 16, 112, 92, 24);
    CaptionRow(p, f, "配合", 170, 112, 228, 24);
    p.FillRect(12, 140, p.W() - 24, 1, kGoldDark);
    const char* titles[3] = {"幼駒", "繁殖牝馬", "種牡馬"};
    const char* axes[3][4] = {{"能力", "持久", "評判", "成長"}, {"能力", "持久", "資質", "系統"}, {"能力", "持久", "人気", "系統"}};
    for (int k = 0; k < 3; ++k) {
        const float cx = 90.0f + 158 * k, cy = 258.0f;
        p.TextCentred(f.gothic, titles[k], int(cx) - 60, 146, 120, 18, 15, kWhite, 1, Rgb{10, 16, 34});
        // The rings of half and whole measure, then the axes.
        for (float r : {25.0f, 50.0f})
            for (int q = 0; q < 4; ++q) {
                const float ax[5] = {0, r, 0, -r, 0}, ay[5] = {-r, 0, r, 0, -r};
                p.Line(cx + ax[q], cy + ay[q], cx + ax[q + 1], cy + ay[q + 1], 1.0f, Rgb{70, 96, 150});
            }
        p.Line(cx - 50, cy, cx + 50, cy, 1.0f, Rgb{120, 140, 190});
        p.Line(cx, cy - 50, cx, cy + 50, 1.0f, Rgb{120, 140, 190});
        p.TextCentred(f.gothic, axes[k][0], int(cx) - 20, int(cy) - 68, 40, 14, 12, kCaptionInk);
        p.TextCentred(f.gothic, axes[k][1], int(cx) + 50, int(cy) - 7, 30, 14, 12, kCaptionInk);
        p.TextCentred(f.gothic, axes[k][2], int(cx) - 20, int(cy) + 54, 40, 14, 12, kCaptionInk);
        p.TextCentred(f.gothic, axes[k][3], int(cx) - 80, int(cy) - 7, 30, 14, 12, kCaptionInk);
    }
}

}  // namespace

bool DrawOwnerFarmImage(Painter& p, Fonts& f, const std::string& style, const std::string&, int id, int index)
{
    if (style == "famesegment") {
        DrawFameSegment(p, index);
        return true;
    }
    if (style == "policymark") {
        DrawPolicyMark(p, index);
        return true;
    }
    if (style != "personpanel") return false;
    switch (id) {
        case 1707: DrawOwnerRecordPanel(p, f, false); break;
        case 1708: DrawOwnerRecordPanel(p, f, true); break;
        case 1709: DrawOwnerFamePanel(p, f); break;
        case 1711: DrawOwnerColoursPanel(p, f); break;
        case 1712: DrawFarmRecordPanel(p, f); break;
        case 1713: DrawFarmStockPanel(p, f); break;
        case 1715: DrawFarmManagerPanel(p, f); break;
        default: PersonBackdrop(p); break;
    }
    return true;
}

bool DrawOwnerFarmPicture(Painter& p, Fonts& f, const std::string& style)
{
    if (style != "policyform") return false;
    DrawPolicyForm(p, f);
    return true;
}

}  // namespace art
