// The glyph pictures that an outline font cannot draw legibly: digits and signs in cells 8
// pixels wide, from a pixel font made for that size, and the halves and turning pictures of
// the flip cards.
#include <map>
#include <stdexcept>

#include "subjects.h"

namespace art {

namespace {

constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 11;
constexpr int kCellWidth = 8;
constexpr Rgb kOutline{20, 20, 40};

// Bold strokes, 6 x 11, '#' ink; the cell adds a pixel of outline all round.
const std::map<std::string, const char*>& PixelFont()
{
    static const std::map<std::string, const char*> font = {
        {"0", ".####."
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              ".####."},
        {"1", "...##."
              "..###."
              ".####."
              "...##."
              "...##."
              "...##."
              "...##."
              "...##."
              "...##."
              "...##."
              "...##."},
        {"2", ".####."
              "##..##"
              "....##"
              "....##"
              "...##."
              "..##.."
              ".##..."
              "##...."
              "##...."
              "##...."
              "######"},
        {"3", ".####."
              "##..##"
              "....##"
              "....##"
              "..###."
              "....##"
              "....##"
              "....##"
              "....##"
              "##..##"
              ".####."},
        {"4", "...##."
              "..###."
              ".####."
              "##.##."
              "##.##."
              "##.##."
              "######"
              "...##."
              "...##."
              "...##."
              "...##."},
        {"5", "######"
              "##...."
              "##...."
              "#####."
              "....##"
              "....##"
              "....##"
              "....##"
              "....##"
              "##..##"
              ".####."},
        {"6", ".####."
              "##..##"
              "##...."
              "##...."
              "#####."
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              ".####."},
        {"7", "######"
              "....##"
              "....##"
              "...##."
              "...##."
              "..##.."
              "..##.."
              "..##.."
              ".##..."
              ".##..."
              ".##..."},
        {"8", ".####."
              "##..##"
              "##..##"
              "##..##"
              ".####."
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              ".####."},
        {"9", ".####."
              "##..##"
              "##..##"
              "##..##"
              "##..##"
              ".#####"
              "....##"
              "....##"
              "....##"
              "##..##"
              ".####."},
        {"(", "....##"
              "...##."
              "..##.."
              "..##.."
              ".##..."
              ".##..."
              ".##..."
              "..##.."
              "..##.."
              "...##."
              "....##"},
        {")", "##...."
              ".##..."
              "..##.."
              "..##.."
              "...##."
              "...##."
              "...##."
              "..##.."
              "..##.."
              ".##..."
              "##...."},
        {"－", "......"
               "......"
               "......"
               "......"
               "......"
               "######"
               "######"
               "......"
               "......"
               "......"
               "......"},
        {"＋", "......"
               "......"
               "..##.."
               "..##.."
               "..##.."
               "######"
               "######"
               "..##.."
               "..##.."
               "..##.."
               "......"},
        {"±", "..##.."
              "..##.."
              "..##.."
              "######"
              "######"
              "..##.."
              "..##.."
              "..##.."
              "......"
              "######"
              "######"},
    };
    return font;
}

// The label's characters (UTF-8), one string each.
std::vector<std::string> Characters(const std::string& utf8)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

bool IsSmallGlyphText(const std::string& label)
{
    for (const std::string& c : Characters(label))
        if (!PixelFont().count(c)) return false;
    return !label.empty();
}

void DrawSmallGlyphs(Painter& p, const std::string& label, bool outline)
{
    const std::vector<std::string> chars = Characters(label);
    if (!IsSmallGlyphText(label) || int(chars.size()) * kCellWidth > p.W())
        throw std::runtime_error("no room or no pixel glyph for \"" + label + "\"");
    p.Clear();
    const int left = (p.W() - int(chars.size()) * kCellWidth) / 2 + 1;
    const int top = (p.H() - kGlyphHeight) / 2;
    auto ink = [&](size_t k, int x, int y) {
        return x >= 0 && y >= 0 && x < kGlyphWidth && y < kGlyphHeight && PixelFont().at(chars[k])[y * kGlyphWidth + x] == '#';
    };
    for (size_t k = 0; k < chars.size(); ++k) {
        const int x0 = left + int(k) * kCellWidth;
        // The outline first, on every pixel next to ink, then the ink over it.
        for (int y = -1; outline && y <= kGlyphHeight; ++y)
            for (int x = -1; x <= kGlyphWidth; ++x) {
                if (ink(k, x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = ink(k, x + dx, y + dy);
                if (near && x0 + x >= 0 && x0 + x < p.W() && top + y >= 0 && top + y < p.H())
                    p.Set(x0 + x, top + y, kOutline);
            }
        for (int y = 0; y < kGlyphHeight; ++y)
            for (int x = 0; x < kGlyphWidth; ++x)
                if (ink(k, x, y)) p.Set(x0 + x, top + y, kWhite);
    }
}

void DrawFlipCard(Painter& p, Fonts& f, const std::string& label, int index)
{
    // The whole card is twice the picture's height; the upper half and the lower half are its
    // two pictures, and the turning pictures show a half squashed towards the hinge.
    const int W = p.W(), H = p.H();
    Painter card(W, 2 * H);
    card.Clear();
    card.RoundGradient(0, 0, W, 2 * H, 4, kNavyLight, kNavy);
    card.TextCentred(f.gothic, label, 0, 0, W, 2 * H, 2 * H * 3 / 4, kWhite, 1, kOutline);
    card.FillRect(0, H - 1, W, 2, Rgb{8, 12, 30});  // the split between the halves
    p.Clear();
    const bool upperSlot = index == 0 || index == 2;
    const int sourceTop = index == 0 || index == 2 ? 0 : H;
    // Height of the flap drawn: whole halves, then a half turned a quarter, three quarters and
    // a little less than one.
    const int shown = index <= 1 ? H : index == 2 ? H / 2 : index == 3 ? H / 4 : 3 * H / 4;
    for (int y = 0; y < shown; ++y) {
        // Upper flaps hang from the hinge at the slot's bottom, lower ones from its top.
        const int to = upperSlot ? H - shown + y : y;
        const int from = sourceTop + y * H / shown;
        for (int x = 0; x < W; ++x)
            if (card.Solid(x, from)) p.Set(x, to, index <= 1 ? card.Get(x, from) : Shade(card.Get(x, from), 0.8f));
    }
    // The back of the card behind a turning flap.
    if (index >= 2)
        for (int y = 0; y < H - shown; ++y) {
            const int to = upperSlot ? y : shown + y;
            p.FillRect(2, to, W - 4, 1, Rgb{12, 18, 40});
        }
}

}  // namespace art
