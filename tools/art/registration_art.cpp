// The pictures of the new game's registration: the registration card with its printed form, the
// birthday calendar and its month pages, the racing-colours editor's form with its pattern tiles
// and colour swatches, the map of the farm's seven places with their pins, and the farm layouts
// seen from above. Everything is placed where the screens draw over it, from the screens' own
// tables where the game has them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "management/owner_colours.h"
#include "silks_designs.h"
#include "subjects.h"
#include "ui/farm_places.h"
#include "ui/farm_scene.h"

namespace art {

namespace {

const Rgb kCardInk{30, 40, 60};
const Rgb kCardRule{150, 140, 120};

Rgb CardFromWord(unsigned short w)
{
    return Rgb{(w >> 10 & 31) * 255 / 31, (w >> 5 & 31) * 255 / 31, (w & 31) * 255 / 31};
}

// A label in the card's ink, its top-left at (x, y).
void Label(Painter& p, Fonts& f, const std::string& text, int x, int y, int size = 14, Rgb c = kCardInk)
{
    p.Text(f.gothic, text, x, y, size, c);
}

// A small round box where the card's mark (image 742, 16 x 16) lands, and the choice's word.
void Choice(Painter& p, Fonts& f, int markX, int markY, const std::string& word, int size = 14)
{
    p.Ellipse(markX + 8.0f, markY + 8.0f, 6.5f, 6.5f, kCardRule);
    p.Ellipse(markX + 8.0f, markY + 8.0f, 5.0f, 5.0f, kWhite);
    Label(p, f, word, markX + 18, markY + (16 - size) / 2, size);
}

void Gilt(Painter& p, int width)
{
    p.Bevel(0, 0, p.W(), p.H(), width, Rgb{246, 220, 130}, kGoldDark);
    p.Frame(width, width, p.W() - 2 * width, p.H() - 2 * width, Shade(kGoldDark, 0.7f), 1);
}

// A field line under a written entry.
void FieldLine(Painter& p, int x, int y, int w) { p.FillRect(x, y, w, 1, kCardRule); }

// The registration card (524 x 236 at (12, 20)): the form whose fields the card prints into.
void RegistrationCard(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{252, 248, 236}, Rgb{236, 226, 200});
    p.Bevel(0, 0, W, H, 3, Rgb{255, 250, 230}, Rgb{150, 120, 70});
    p.Frame(8, 8, W - 16, H - 16, kGoldDark, 1);
    p.HGradient(10, 10, 362, 30, kNavy, kNavyLight);
    p.Text(f.mincho, "馬主登録証", 22, 14, 22, kWhite);
    p.Text(f.gothic, "日本馬主協会", 250, 19, 13, kGold);
    // The reading over the name.
    Label(p, f, "よみがな", 20, 52, 12);
    FieldLine(p, 72, 67, 296);
    Label(p, f, "氏名", 20, 90, 16);
    p.Text(f.gothic, "姓", 56, 108, 12, kCardRule);
    p.Text(f.gothic, "名", 216, 108, 12, kCardRule);
    FieldLine(p, 72, 121, 140);
    FieldLine(p, 232, 121, 136);
    // Birthday, sex, home base.
    p.FillRect(16, 125, 356, 1, kCardRule);
    Label(p, f, "誕生日", 20, 130, 13);
    Label(p, f, "月", 79, 130, 13);
    Label(p, f, "日", 111, 130, 13);
    Choice(p, f, 162, 122, "男", 13);
    Choice(p, f, 194, 122, "女", 13);
    Choice(p, f, 274, 122, "関東", 12);
    Choice(p, f, 324, 122, "関西", 12);
    p.FillRect(16, 148, 492, 1, kCardRule);
    // The two crown names with their positions, and the rule between them.
    for (int k = 0; k < 2; ++k) {
        const int y = 154 + 24 * k;
        Label(p, f, k ? "冠名２" : "冠名１", 20, y, 13);
        FieldLine(p, 72, y + 17, 112);
        Choice(p, f, 194, y - 8, "前", 12);
        Choice(p, f, 226, y - 8, "後", 12);
        Choice(p, f, 266, y - 8, "両方", 12);
    }
    Label(p, f, "二つの冠名の使い分け", 326, 152, 12);
    Choice(p, f, 326, 168, "牡牝", 11);
    Choice(p, f, 391, 168, "自家生産", 11);
    Choice(p, f, 454, 168, "なし", 11);
    // The face's place and the two buttons of the final check.
    p.FillRect(382, 15, 124, 124, kCardRule);
    p.FillRect(384, 17, 120, 120, Rgb{244, 242, 236});
    p.TextCentred(f.gothic, "写真", 384, 17, 120, 120, 20, kCardRule);
    const std::pair<int, const char*> buttons[2] = {{412, "決定"}, {461, "取消"}};
    for (const auto& [x, text] : buttons) {
        const int w = x == 412 ? 48 : 47;
        p.RoundGradient(x, 204, w, 24, 5, kNavyLight, kNavy);
        p.TextCentred(f.gothic, text, x, 204, w, 24, 14, kWhite);
    }
}

// The calendar (308 x 297): twelve month buttons, the page's place and room for the buttons.
void Calendar(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{70, 100, 160}, Rgb{30, 50, 100});
    p.Bevel(0, 0, W, H, 3, Rgb{150, 180, 230}, Rgb{14, 24, 60});
    for (int m = 0; m < 12; ++m) {
        const int x = 12 + 48 * (m % 6), y = m < 6 ? 8 : 40;
        p.RoundGradient(x, y, 36, 32, 5, Rgb{250, 246, 230}, Rgb{220, 208, 176});
        p.TextCentred(f.gothic, std::to_string(m + 1) + "月", x, y, 36, 32, 12, kCardInk);
    }
    p.FillRect(16, 84, 280, 148, Rgb{20, 34, 72});
    p.Text(f.gothic, "誕生日", 20, 242, 16, kWhite, 1, kNavy);
}

// The page of month m (272 x 140 at (20, 88)): its days in the calendar's cells.
void MonthPage(Painter& p, Fonts& f, int month)
{
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, kWhite, Rgb{240, 236, 226});
    for (int d = 0; d < 31; ++d) {
        const int cx = (d < 28 ? 12 + 40 * (d % 7) : 12 + 40 * (d - 28)) - 20;
        const int cy = (d < 28 ? 80 + 28 * (d / 7) : 192) - 88;
        const int x = std::max(0, cx), y = std::max(0, cy);
        const int w = std::min(W, cx + 40) - x, h = std::min(H, cy + 28) - y;
        if (d >= kDays[month]) {
            p.FillRect(x, y, w, h, Rgb{200, 196, 186});
            continue;
        }
        p.Frame(x, y, w, h, Rgb{210, 200, 180});
        const Rgb ink = d % 7 == 6 ? Rgb{190, 40, 40} : d % 7 == 5 ? Rgb{40, 70, 170} : kCardInk;
        // The page stands over the first row and column of cells: the number is centred in
        // the part of its cell that shows.
        p.TextCentred(f.gothic, std::to_string(d + 1), x, y, w, h, 14, ink);
    }
}

// A small jersey with the pattern in navy on white, for the editor's pattern tiles.
void JerseyTile(Painter& p, int x, int y, int w, int h, int bodyPattern, int sleevePattern)
{
    unsigned short layers[4][80 * 80];
    const int images[4] = {kSilksBodyLayer, kSilksSleeveLayer, bodyPattern ? kBodyPatternLayers[bodyPattern - 1] : -1,
                           sleevePattern ? kSleevePatternLayers[sleevePattern - 1] : -1};
    bool have[4];
    for (int k = 0; k < 4; ++k) have[k] = images[k] >= 0 && DrawSilksLayer(images[k], layers[k]);
    const Rgb kBase{236, 236, 240}, kPattern{40, 60, 140};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // The middle 64 x 64 of the layers scaled into the tile.
            const int lx = 8 + px * 64 / w, ly = 12 + py * 64 / h;
            const int i = ly * 80 + lx;
            bool drawn = false;
            Rgb c;
            for (int k = 0; k < 2; ++k)
                if (have[k] && layers[k][i] != 0x7C1F) {
                    c = layers[k][i] == 0x7FFF ? kBase : CardFromWord(layers[k][i]);
                    drawn = true;
                }
            for (int k = 2; k < 4; ++k)
                if (have[k] && layers[k][i] == 0x7FFF) c = kPattern;
            if (drawn) p.Set(x + px, y + py, c);
        }
}

// The editor's area (784 x 472 at (8, 40)): the pattern tiles, the swatches of the four colour
// grids, their captions and the two buttons, at the editor's cells less (8, 40).
void SilksForm(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H(), ox = 8, oy = 40;
    p.VGradient(0, 0, W, H, Rgb{246, 240, 224}, Rgb{226, 214, 186});
    p.Bevel(0, 0, W, H, 3, kWhite, kGoldDark);
    p.Text(f.mincho, "勝負服の登録", 24, 10, 22, kCardInk);
    const auto tile = [&](int sx, int sy, int body, int sleeve) {
        const int x = sx - ox, y = sy - oy;
        p.RoundGradient(x + 2, y + 1, 44, 30, 4, Rgb{120, 140, 180}, Rgb{70, 90, 140});
        if (!body && !sleeve) {
            p.TextCentred(f.gothic, "なし", x + 2, y + 1, 44, 30, 12, kWhite);
            return;
        }
        JerseyTile(p, x + 9, y + 2, 30, 28, body, sleeve);
    };
    p.Text(f.gothic, "胴の柄", 286 - ox, 58 - oy, 16, kCardInk);
    for (int i = 0; i < 21; ++i) tile(i < 11 ? 286 + 44 * i : 330 + 44 * (i - 11), i < 11 ? 80 : 128, i, 0);
    p.Text(f.gothic, "袖の柄", 286 - ox, 186 - oy, 16, kCardInk);
    for (int i = 0; i < 20; ++i) tile(i < 10 ? 286 + 44 * i : 330 + 44 * (i - 10), i < 10 ? 208 : 256, 0, i);
    const auto swatches = [&](int sx, int sy) {
        for (int i = 0; i < 13; ++i) {
            const int x = sx + 52 * (i % 7) - ox, y = (i < 7 ? sy : sy + 24) - oy;
            p.FillRect(x, y, 40, 16, Rgb{60, 50, 40});
            p.FillRect(x + 1, y + 1, 38, 14, CardFromWord(kSilksPalette[i]));
        }
    };
    swatches(32, 336);
    swatches(32, 424);
    swatches(416, 336);
    swatches(416, 424);
    p.Text(f.gothic, "胴の色", 416 - ox, 312 - oy, 16, kCardInk);
    p.Text(f.gothic, "袖の色", 416 - ox, 400 - oy, 16, kCardInk);
    const std::pair<int, const char*> buttons[2] = {{680, "決定"}, {732, "無地"}};
    for (const auto& [sx, text] : buttons) {
        p.RoundGradient(sx - ox, 476 - oy, 44, 32, 6, Rgb{90, 130, 200}, Rgb{30, 60, 130});
        p.TextCentred(f.gothic, text, sx - ox, 476 - oy, 44, 32, 14, kWhite, 1, kNavy);
    }
}

// The farm's seven places on the coast of the horse country (760 x 552), with the pane that the
// place's description is printed on, a marker for each place and its name.
void LocationMap(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{90, 150, 200}, Rgb{40, 90, 160});
    for (int y = 12; y < H; y += 18) p.BlendRect(0, y, W, 1, kWhite, 0.08f);
    // The land above the coast line, which runs past the markers a little below them.
    const std::vector<PointF> coast = {{0, 410},   {70, 420},  {130, 400}, {170, 404}, {215, 380}, {262, 360}, {320, 336},
                                       {378, 332}, {420, 372}, {452, 408}, {486, 440}, {512, 462}, {548, 488},
                                       {596, 512}, {640, 540}, {700, 552}};
    std::vector<PointF> land = {{0, 0}, {float(W), 0}, {float(W), float(H)}};
    land.insert(land.end(), coast.rbegin(), coast.rend());
    p.Polygon(land, Rgb{140, 178, 104});
    for (size_t k = 1; k < coast.size(); ++k)
        p.Line(coast[k - 1].x, coast[k - 1].y, coast[k].x, coast[k].y, 3, Rgb{236, 226, 180});
    // Hills inland and the mountains to the east; a lake by the western place.
    Rng r(0x6A9);
    for (int k = 0; k < 26; ++k) {
        const float x = r.Range(60, float(W) - 40), y = r.Range(200, 320);
        p.Ellipse(x, y, r.Range(30, 60), r.Range(14, 26), Rgb{120, 160, 92}, 0.7f);
    }
    for (int k = 0; k < 6; ++k) {
        const float x = 560 + 34.0f * float(k), y = 250 + 26.0f * float(k);
        p.Polygon({{x - 40, y + 40}, {x, y - 30}, {x + 40, y + 40}}, Rgb{110, 120, 100});
        p.Polygon({{x - 10, y - 12}, {x, y - 30}, {x + 10, y - 12}}, kWhite);
    }
    p.Ellipse(110, 318, 40, 24, Rgb{70, 130, 190});
    // The pane of the description.
    p.BlendRect(112, 76, 624, 112, Rgb{252, 248, 236}, 0.85f);
    p.Frame(112, 76, 624, 112, kGoldDark, 2);
    // The markers and the places' names beside them. A place's pin stands over its marker and
    // reaches from 16 columns left of it to 40 right, and up from its top: each name sits below
    // the top of its marker and clear of every pin (on the crowded coast, left of or under it).
    static const PointF kMarkers[7] = {{384, 296}, {488, 424}, {504, 444}, {588, 496}, {432, 384}, {540, 472}, {152, 368}};
    static const char* const kNames[7] = {"早来", "新冠", "静内", "浦河", "門別", "三石", "伊達"};
    static const PointF kNameAt[7] = {{410, 302}, {452, 428}, {498, 472}, {614, 502}, {400, 389}, {534, 500}, {178, 374}};
    for (int i = 0; i < 7; ++i) {
        const PointF m = kMarkers[i];
        p.Ellipse(m.x + 12, m.y + 12, 11, 11, Rgb{120, 30, 30});
        p.Ellipse(m.x + 12, m.y + 12, 8, 8, Rgb{230, 60, 50});
        p.Ellipse(m.x + 10, m.y + 10, 3, 3, kWhite, 0.7f);
        p.Text(f.gothic, kNames[i], int(kNameAt[i].x), int(kNameAt[i].y), 14, kWhite, 1, Rgb{30, 40, 30});
    }
    Gilt(p, 5);
    p.Text(f.mincho, "牧場の場所", 20, 20, 24, kWhite, 1, kNavy);
}

// A place's pin (56 x 84) standing over its marker: a banner with the name written down it.
void PlacePin(Painter& p, Fonts& f, const std::string& name)
{
    p.Clear();
    p.FillRect(27, 10, 3, 56, Rgb{80, 60, 40});
    p.RoundGradient(6, 2, 44, 50, 6, Rgb{250, 236, 170}, Rgb{214, 172, 72});
    p.Frame(6, 2, 44, 50, kGoldDark, 1);
    const std::vector<uint32_t> chars = DecodeUtf8(name);
    for (size_t k = 0; k < chars.size() && k < 2; ++k) {
        std::string one;
        const uint32_t c = chars[k];
        one += char(0xE0 | (c >> 12));
        one += char(0x80 | ((c >> 6) & 0x3F));
        one += char(0x80 | (c & 0x3F));
        p.TextCentred(f.mincho, one, 6, 4 + 22 * int(k), 44, 24, 20, kCardInk);
    }
    p.Ellipse(28, 64, 9, 9, Rgb{250, 250, 250}, 0.9f);
    p.Ellipse(28, 64, 6, 6, Rgb{230, 60, 50});
}

// The marker of the place being chosen (24 x 24).
void PlaceMark(Painter& p)
{
    p.Clear();
    p.Ellipse(12, 12, 11.5f, 11.5f, Rgb{255, 230, 90});
    p.Ellipse(12, 12, 8, 8, Rgb{230, 40, 40});
    p.Ellipse(12, 12, 4, 4, kWhite);
}

// A farm layout seen from above: the spots of place `layout` where the farm scene puts them,
// each by its kind: office and stable as roofs, pasture fenced, slope and track courses, free
// ground as open plots.
void FarmLayout(Painter& p, Fonts& f, int layout, bool icon)
{
    const int W = p.W(), H = p.H();
    const float s = float(W) / 800.0f;
    p.VGradient(0, 0, W, H, Rgb{120, 176, 96}, Rgb{84, 148, 70});
    Rng r(Hash(0x1A7, uint64_t(layout)));
    for (int k = 0; k < 30; ++k)
        p.Ellipse(r.Range(0, float(W)), r.Range(0, float(H)), r.Range(10, 30) * s * 2, r.Range(6, 14) * s * 2, Rgb{104, 164, 84}, 0.6f);
    for (const FarmDrawEntry& e : kFarmDrawOrder[layout]) {
        const SpotSize size = kSpotSizes[SpotSizeClass(e.spot)];
        const float cx = (float(e.x) + size.w / 2.0f) * s, cy = (float(e.y) + size.h / 2.0f) * s;
        const float rx = size.w * s * 0.28f, ry = size.h * s * 0.24f;
        const uint32_t kind = GetPlaceSpotKind(uint32_t(layout), e.spot);
        switch (kind) {
            case 0:  // the office
                p.Polygon({{cx - rx * 0.6f, cy}, {cx, cy - ry * 0.6f}, {cx + rx * 0.6f, cy}, {cx, cy + ry * 0.6f}}, Rgb{236, 226, 204});
                p.Polygon({{cx - rx * 0.6f, cy}, {cx, cy - ry * 0.6f}, {cx, cy}}, Rgb{170, 52, 44});
                break;
            case 1:  // the stable
                p.FillRect(int(cx - rx * 0.8f), int(cy - ry * 0.35f), int(rx * 1.6f), int(ry * 0.7f), Rgb{200, 170, 130});
                p.FillRect(int(cx - rx * 0.8f), int(cy - ry * 0.35f), int(rx * 1.6f), int(ry * 0.3f), Rgb{44, 84, 150});
                break;
            case 2:  // the pasture
                p.Ellipse(cx, cy, rx, ry, Rgb{150, 200, 100});
                p.Ellipse(cx, cy, rx, ry, kWhite, 0.0f);
                for (int a = 0; a < 24; ++a) {
                    const float t = 6.2831853f * float(a) / 24.0f;
                    p.Ellipse(cx + rx * std::cos(t), cy + ry * std::sin(t), 1.2f, 1.2f, kWhite);
                }
                break;
            case 3:  // the slope course
                p.Line(cx - rx, cy + ry * 0.5f, cx + rx, cy - ry * 0.5f, std::max(2.0f, ry * 0.35f), Rgb{170, 130, 80});
                break;
            case 4:  // the track course
                p.Ellipse(cx, cy, rx, ry, Rgb{170, 130, 80});
                p.Ellipse(cx, cy, rx * 0.78f, ry * 0.68f, Rgb{110, 170, 80});
                break;
            default:  // free ground for facilities
                p.Polygon({{cx - rx * 0.7f, cy}, {cx, cy - ry * 0.55f}, {cx + rx * 0.7f, cy}, {cx, cy + ry * 0.55f}}, Rgb{200, 190, 140}, 0.8f);
                break;
        }
    }
    p.Frame(0, 0, W, H, kGoldDark, icon ? 1 : 2);
    const std::string number = std::to_string(layout + 1);
    if (icon) p.Text(f.gothic, number, 4, 2, 14, kWhite, 1, kNavy);
    else p.Text(f.mincho, "配置 " + number, 12, 8, 20, kWhite, 1, kNavy);
}

// The layout screen's backdrop (600 x 480 at (100, 24)) with the frame of the layout's picture.
void LayoutBackdrop(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{246, 240, 224}, Rgb{216, 200, 166});
    Gilt(p, 5);
    p.Text(f.mincho, "牧場の配置を選んでください", 24, 18, 22, kCardInk);
    p.FillRect(94, 60, 412, 312, kGoldDark);
    p.Text(f.gothic, "下の８つの配置から選べます", 150, 400, 16, kCardInk);
}

}  // namespace

bool DrawRegistrationImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index)
{
    if (style == "regcard") RegistrationCard(p, f);
    else if (style == "calendar") Calendar(p, f);
    else if (style == "monthpage") MonthPage(p, f, index % 12);
    else if (style == "farmlayout") FarmLayout(p, f, index % 8, p.W() < 200);
    else if (style == "placepin") PlacePin(p, f, label);
    else if (style == "placemark") PlaceMark(p);
    else return false;
    return true;
}

bool DrawRegistrationPicture(Painter& p, Fonts& f, const std::string& style)
{
    if (style == "silksform") SilksForm(p, f);
    else if (style == "locationmap") LocationMap(p, f);
    else if (style == "layoutback") LayoutBackdrop(p, f);
    else return false;
    return true;
}

}  // namespace art
