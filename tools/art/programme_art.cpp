// The race programme's and the race detail's own pieces: the small card icons (distance in
// figures in the colour of their set, surface, mixed and fillies marks, the regional age), the
// band labels (the age bands written downwards), the bottom strips with the selector cells'
// captions and the three tabs at the places the screen tests, and the detail's conditions form
// and column headings beside the places where the screen prints.
#include <algorithm>
#include <string>
#include <vector>

#include "subjects.h"

namespace art {

namespace {

constexpr int kDistances[28] = {1000, 1100, 1200, 1300, 1400, 1450, 1500, 1600, 1700, 1800, 1850, 1900, 1950, 2000,
                                2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 3000, 3100, 3200, 3300, 3600, 4000};
// The colour of each icon set: the class bands and the grades.
const Rgb kSetColours[6] = {{40, 120, 60}, {90, 90, 100}, {170, 40, 40}, {60, 90, 160}, {40, 100, 150}, {150, 110, 30}};

void Plate(Painter& p, Rgb c)
{
    p.Clear();
    const int w = p.W(), h = p.H();
    p.RoundGradient(0, 0, w, h, 3, Shade(c, 1.25f), Shade(c, 0.75f));
    p.Frame(0, 0, w, h, Shade(c, 0.5f), 1);
}

// The meeting selector's cells (x, y from the strip's top-left) with the track and ordinal, in
// MeetingIndex order.
struct Cell {
    int x, y;
    const char* caption;
};
const Cell kMeetingCells[36] = {
    {68, 28, "東京1"},  {200, 28, "東京2"}, {244, 28, "東京3"}, {464, 28, "東京4"}, {508, 28, "東京5"},
    {24, 28, "中山1"},  {112, 28, "中山2"}, {156, 28, "中山3"}, {420, 28, "中山4"}, {552, 28, "中山5"},
    {24, 48, "京都1"},  {68, 48, "京都2"},  {200, 48, "京都3"}, {464, 48, "京都4"}, {508, 48, "京都5"},
    {112, 48, "阪神1"}, {156, 48, "阪神2"}, {288, 48, "阪神3"}, {420, 48, "阪神4"}, {552, 48, "阪神5"},
    {68, 68, "小倉1"},  {332, 48, "小倉2"}, {376, 48, "小倉3"}, {120, 68, "中京1"}, {244, 48, "中京2"},
    {544, 68, "中京3"}, {288, 28, "福島1"}, {456, 68, "福島2"}, {500, 68, "福島3"}, {200, 68, "新潟1"},
    {332, 28, "新潟2"}, {376, 28, "新潟3"}, {280, 68, "函館1"}, {324, 68, "函館2"}, {368, 68, "札幌1"},
    {412, 68, "札幌2"},
};
constexpr int kPeriodMonths[13] = {1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12};

void Caption(Painter& p, Fonts& f, int x, int y, int w, int h, const char* text)
{
    p.RoundGradient(x, y, w, h, 3, kNavyLight, kNavy);
    p.Frame(x, y, w, h, kGoldDark, 1);
    p.TextCentred(f.gothic, text, x + 1, y, w - 2, h, 13, kWhite);
}

void Strip(Painter& p, Fonts& f, int kind)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{30, 80, 70}, Rgb{16, 46, 42});
    p.Frame(2, 2, W - 4, H - 4, kGold, 1);
    if (kind == 0) {
        for (const Cell& c : kMeetingCells) Caption(p, f, c.x, c.y, 44, 20, c.caption);
    } else if (kind == 1) {
        for (int page = 0; page < 26; ++page) {
            const std::string text = std::string(page < 13 ? "米" : "欧") + std::to_string(kPeriodMonths[page % 13]) + "月";
            Caption(p, f, 24 + 44 * (page % 13), 28 + 20 * (page / 13), 44, 20, text.c_str());
        }
    } else {
        p.TextCentred(f.gothic, "地方競馬の交流重賞", 24, 40, 560, 40, 22, kWhite);
    }
    const char* tabs[3] = {"開催", "海外", "地方"};
    for (int t = 0; t < 3; ++t) {
        p.RoundGradient(604, 16 + 24 * t, 56, 24, 4, Rgb{196, 140, 44}, Rgb{120, 78, 20});
        p.Frame(604, 16 + 24 * t, 56, 24, kGoldDark, 1);
        p.TextCentred(f.gothic, tabs[t], 606, 16 + 24 * t, 52, 24, 15, kWhite);
    }
}

// Captions beside the places the conditions' lines are printed (screen places less (24, 4)).
void ConditionsForm(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.FillRect(0, 0, W, H, kCream);
    p.Frame(0, 0, W, H, kGoldDark, 2);
    p.FillRect(4, 30, W - 8, 2, kGold);
    p.FillRect(4, 64, W - 8, 2, kGold);
    struct Label {
        int x, y, w;
        const char* text;
    };
    const Label labels[] = {{12, 71, 66, "コース"}, {184, 71, 48, "格付"}, {352, 71, 48, "条件"}, {12, 99, 66, "年齢"},
                            {184, 99, 48, "頭数"}, {352, 99, 48, "指定"}, {12, 128, 66, "賞金"},
                            {12, 156, 66, "負担重量"}, {12, 183, 66, "備考"}};
    for (const Label& l : labels) {
        p.RoundGradient(l.x, l.y - 2, l.w, 20, 3, kNavyLight, kNavy);
        p.TextCentred(f.gothic, l.text, l.x, l.y - 2, l.w, 20, 13, kWhite);
    }
    for (int k = 0; k < 5; ++k) p.TextCentred(f.gothic, std::to_string(k + 1) + "着", 88 + 88 * k - 6, 114, 40, 14, 11, kGoldDark);
}

// Column headings over the list's rows (list x + 17 in the picture).
void ColumnHeadings(Painter& p, Fonts& f, bool results)
{
    const int W = p.W(), H = p.H();
    p.HGradient(0, 0, W, H, kNavy, kNavyLight);
    p.FillRect(0, H - 2, W, 2, kGold);
    struct Heading {
        int x;
        const char* text;
    };
    const std::vector<Heading> entries = {{17, "順"}, {45, "馬名"}, {211, "性齢"}, {252, "斤量"}, {293, "騎手"},
                                          {381, "所属"}, {499, "賞金"}, {600, "出馬表"}};
    const std::vector<Heading> result = {{19, "着"}, {59, "馬名"}, {227, "性齢"}, {268, "斤量"}, {308, "騎手"},
                                         {395, "枠番・人気"}, {505, "タイム"}, {600, "成績"}};
    for (const Heading& h : results ? result : entries) p.Text(f.gothic, h.text, h.x, 6, 14, kWhite);
}

}  // namespace

bool DrawProgrammeImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style.rfind("distanceicon:", 0) == 0) {
        const int set = std::stoi(style.substr(13)) % 6;
        Plate(p, kSetColours[set]);
        p.TextCentred(f.gothic, std::to_string(kDistances[index % 28]), 1, 0, p.W() - 2, p.H(), p.H() - 2, kWhite);
        return true;
    }
    if (style == "cardicon") {
        Plate(p, label == "芝" ? Rgb{50, 140, 60} : label == "ダ" ? Rgb{150, 100, 50} : Rgb{170, 60, 110});
        p.TextCentred(f.gothic, label, 1, 0, p.W() - 2, p.H(), p.H() - 2, kWhite);
        return true;
    }
    if (style == "dotrule") {
        // One piece of a dotted rule: a dash and a gap, 8 pixels a piece.
        p.Clear();
        p.FillRect(0, 0, std::min(4, p.W()), p.H(), style == "dotrule" ? kGoldDark : kGold);
        return true;
    }
    if (style == "weekmarker") {
        // A ring round the week's label: clear inside, so the label shows through.
        p.Clear();
        p.Frame(0, 0, p.W(), p.H(), Rgb{230, 60, 40}, 2);
        return true;
    }
    if (style == "vlabel") {
        // Written downwards, one character under the other, shrunk to the height.
        p.Clear();
        const std::vector<uint32_t> chars = DecodeUtf8(label);
        const int n = int(chars.size()), size = std::min(p.W() - 4, (p.H() - 4) / std::max(1, n));
        p.RoundGradient(0, 0, p.W(), p.H(), 4, kNavyLight, kNavy);
        p.Frame(0, 0, p.W(), p.H(), kGold, 1);
        size_t at = 0;
        for (int i = 0; i < n; ++i) {
            const size_t len = (static_cast<unsigned char>(label[at]) >= 0xF0)   ? 4
                               : (static_cast<unsigned char>(label[at]) >= 0xE0) ? 3
                               : (static_cast<unsigned char>(label[at]) >= 0xC0) ? 2
                                                                                  : 1;
            p.TextCentred(f.gothic, label.substr(at, len), 2, 2 + i * size, p.W() - 4, size, size, kWhite);
            at += len;
        }
        return true;
    }
    return false;
}

bool DrawProgrammePicture(Painter& p, Fonts& f, const std::string& style)
{
    if (style == "programmestrip:meeting") Strip(p, f, 0);
    else if (style == "programmestrip:overseas") Strip(p, f, 1);
    else if (style == "programmestrip:regional") Strip(p, f, 2);
    else if (style == "detailform") ConditionsForm(p, f);
    else if (style == "detailheader:entries") ColumnHeadings(p, f, false);
    else if (style == "detailheader:results") ColumnHeadings(p, f, true);
    else return false;
    return true;
}

}  // namespace art
