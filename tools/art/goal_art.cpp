// The pictures of the three goal scenes (every domestic G1 won, every main overseas G1 won, the
// farm completed): backdrops, caption strips and cards with their Japanese texts, the sliding
// ribbon panels and the photos; and the weekly chart panel's backdrop with its legend.
#include <string>

#include "subjects.h"

namespace art {

namespace {

bool HasText(const std::string& label) { return !label.empty() && label != "-"; }

// The goal's colours: gold on deep blue (domestic), silver on night sky (overseas), warm green
// (the farm).
struct GoalLook {
    Rgb deep, light, accent;
};
GoalLook LookOfGoal(int goal)
{
    static const GoalLook looks[3] = {{{20, 30, 80}, {60, 90, 170}, kGold},
                                      {{16, 24, 50}, {70, 80, 130}, {220, 226, 236}},
                                      {{30, 70, 40}, {110, 160, 90}, {240, 210, 120}}};
    return looks[goal % 3];
}

void Confetti(Painter& p, uint64_t seed, int count)
{
    Rng r(seed);
    for (int k = 0; k < count; ++k)
        p.FillRect(r.Below(p.W()), r.Below(p.H()), 3 + r.Below(4), 2 + r.Below(3), FromHsv(r.Unit(), 0.7f, 0.95f));
}

// A racecourse, a winner crossing the line, a trophy, a farm: the photos.
void Photo(Painter& p, Fonts& f, int goal, int id)
{
    const int W = p.W(), H = p.H();
    Rng r(Hash(0x9071, uint64_t(id)));
    const GoalLook g = LookOfGoal(goal);
    p.VGradient(0, 0, W, H * 5 / 12, Rgb{120, 176, 230}, Rgb{220, 232, 246});
    const int kind = goal == 2 ? 3 : id % 3;
    if (kind == 3) {
        DrawScene(p, f, "farm", id, "-");
    } else {
        p.FillRect(0, H * 5 / 12, W, H - H * 5 / 12, Rgb{70, 140, 60});
        p.FillRect(0, H * 5 / 12 - 30, W, 30, Rgb{150, 150, 160});  // the stands
        for (int x = 0; x < W; x += 6) p.FillRect(x, H * 5 / 12 - 26, 3, 4, FromHsv(r.Unit(), 0.5f, 0.9f));
        p.FillRect(0, H * 5 / 12, W, 4, kWhite);
        if (kind == 0) {
            for (int k = 0; k < 3; ++k)
                DrawHorse(p, float(W / 10 + k * W / 5 + r.Below(20)), float(H / 2 + k * 12), float(W) * 0.3f, float(H) * 0.3f,
                          r.Below(10));
            p.FillRect(W * 4 / 5, H * 5 / 12, 4, H / 2, kWhite);  // the finishing post
        } else {
            DrawHorse(p, float(W / 5), float(H / 3), float(W) * 0.5f, float(H) * 0.5f, r.Below(10));
            Confetti(p, Hash(id), 80);
        }
    }
    p.Frame(0, 0, W, H, g.accent, 4);
    p.Frame(4, 4, W - 8, H - 8, Shade(g.accent, 0.6f), 1);
}

}  // namespace

bool DrawGoalImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id)
{
    if (style == "check") {
        // White with a dark edge, so that it reads on light and dark grounds alike (the gear
        // editor draws it on swatches of every colour).
        p.Clear();
        p.Line(3, 8, 6, 12, 2.6f, Rgb{255, 255, 255});
        p.Line(6, 12, 13, 3, 2.6f, Rgb{255, 255, 255});
        p.Ring(Rgb{16, 16, 24});
        return true;
    }
    if (style.rfind("goal:", 0) != 0) return false;
    const std::string part = style.substr(5, style.find(':', 5) - 5);
    const int goal = std::stoi(style.substr(style.rfind(':') + 1));
    const GoalLook g = LookOfGoal(goal);
    const int W = p.W(), H = p.H();
    if (part == "backdrop") {
        if (goal == 2) DrawScene(p, f, "farm", id, "-");
        else DrawScene(p, f, "course", id, "-");
        p.BlendRect(0, 0, W, H, g.deep, 0.25f);
        Confetti(p, Hash(0xC0FE, uint64_t(id)), 160);
        if (HasText(label)) p.TextCentred(f.mincho, label, 0, H / 8, W, 80, 56, kWhite, 3, g.deep);
    } else if (part == "caption" || part == "card") {
        p.Clear();
        p.RoundGradient(0, 0, W, H, 14, Shade(g.light, 1.1f), g.deep);
        p.RoundRect(4, 4, W - 8, 3, 1, g.accent);
        p.RoundRect(4, H - 7, W - 8, 3, 1, g.accent);
        if (HasText(label)) p.TextCentred(f.mincho, label, 8, 8, W - 16, H - 16, std::min(40, H / 2), kWhite, 2, g.deep);
    } else if (part == "panel") {
        p.Clear();
        // A ribbon with a laurel: it slides behind the captions.
        p.Polygon({{0, H * 0.3f}, {float(W), H * 0.18f}, {float(W), H * 0.7f}, {0, H * 0.82f}}, g.accent, 0.85f);
        p.Polygon({{0, H * 0.36f}, {float(W), H * 0.24f}, {float(W), H * 0.64f}, {0, H * 0.76f}}, Shade(g.deep, 1.3f), 0.9f);
        for (int k = 0; k < 7; ++k) {
            const float x = 40.0f + k * 46.0f;
            p.Ellipse(x, H * 0.5f - k * 1.5f, 14, 6, Shade(g.accent, 0.9f + 0.03f * (id % 5)));
        }
    } else if (part == "photo") {
        Photo(p, f, goal, id);
        if (HasText(label)) {
            p.BlendRect(0, H - 44, W, 44, kInk, 0.55f);
            p.TextCentred(f.gothic, label, 8, H - 42, W - 16, 40, 26, kWhite);
        }
    } else {
        return false;
    }
    return true;
}

// 664 x 332: the plot area with its grid, the check boxes with their legends in the series'
// colours, on the game's panel.
void DrawChartPanel(Painter& p, Fonts& f)
{
    const int W = p.W(), H = p.H();
    p.VGradient(0, 0, W, H, Rgb{44, 70, 130}, Rgb{20, 34, 72});
    p.Frame(2, 2, W - 4, H - 4, kGold, 2);
    // Paper under the next-race line at (20, 4), which is written in near-black.
    p.RoundRect(8, 4, W - 16, 24, 4, kParchment);
    p.FillRect(45, 33, 482, 250, kCream);
    for (int y = 33; y < 283; y += 25) p.FillRect(45, y, 482, 1, Rgb{210, 200, 170});
    for (int x = 45; x < 527; x += 19) p.FillRect(x, 33, 1, 250, Rgb{224, 214, 186});
    p.Frame(44, 32, 484, 252, kGoldDark, 1);
    p.FillRect(40, 286, 490, 26, kParchment);  // under the month numbers
    static const Rgb series[3] = {{48, 90, 200}, {24, 104, 32}, {208, 0, 0}};
    static const char* const names[3] = {"調子", "疲労", "体重"};
    for (int i = 0; i < 3; ++i) {
        const int y = 136 + 24 * i;
        p.FillRect(584, y, 16, 16, kWhite);
        p.Frame(584, y, 16, 16, kInk, 1);
        p.FillRect(602, y + 6, 10, 4, series[i]);
        p.TextCentred(f.gothic, names[i], 612, y, 30, 16, 14, kWhite);
    }
    p.TextCentred(f.gothic, "表示", 584, 112, 58, 18, 14, kGold);
}

}  // namespace art
