// The sprite sheet (number badges, the player's marker, rain and snow, the track marker, the
// speech markers) and the placeholders of the turn view's pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "painter.h"
#include "pictures.h"

namespace race_graphics {

using art::Painter;
using art::Rgb;

namespace {


// Each set pixel of the 3 x 7 digit glyphs becomes a 2 x 2 block, and the glyph is looked up by ch
// - '0', so the number must not be negative: a minus sign would index outside the digits.
Painter Badge(int number)
{
    Painter p(24, 24, false);
    p.RoundRect(0, 0, 24, 24, 5, Rgb{250, 250, 250});
    p.RoundRect(1, 1, 22, 22, 4, Rgb{26, 34, 70});
    const std::string text = std::to_string(number);
    // One digit is 6 wide and starts at x = 9; two digits take 6 + 2 + 6 = 14 and start at x = 5.
    const int scale = 2, w = int(text.size()) * 3 * scale + int(text.size() - 1) * 2;
    int x = (24 - w) / 2;
    for (char ch : text) {
        for (int r = 0; r < 7; ++r)
            for (int q = 0; q < 3; ++q)
                if (kSmallDigits[ch - '0'][r][q] == '#') p.FillRect(x + q * scale, 5 + r * scale, scale, scale, Rgb{252, 252, 252});
        x += 3 * scale + 2;
    }
    return p;
}

Painter PlayerMarker(int frame)
{
    Painter p(16, 16, false);
    // Frames 0 to 3 give offsets of 1, 0, -1 and 0, so the bounce runs on without a jump when
    // frame 3 is followed by frame 0.
    const float dy = float(std::abs((frame % 4) - 2)) - 1;  // a small bounce
    p.Polygon({{2, 3 + dy}, {14, 3 + dy}, {8, 13 + dy}}, Rgb{30, 30, 30});
    p.Polygon({{4, 4.5f + dy}, {12, 4.5f + dy}, {8, 11 + dy}}, Rgb{255, 214, 40});
    return p;
}

Painter Particle(int kind)
{
    Painter p(8, 8, false);
    if (kind < 3) {
        // Rain: a streak slanting with the drift (0 nearly straight, 1 to the left, 2 to the right).
        const float slant = kind == 0 ? -0.6f : kind == 1 ? -1.0f : 1.0f;
        for (int y = 1; y < 7; ++y) p.Set(int(std::lround(4 - slant * (float(y) - 4) * 0.6f)), y, Rgb{200, 214, 236});
    } else {
        p.Ellipse(4, 4, 2.2f, 2.2f, Rgb{250, 250, 252});
        p.Set(4 + (kind - 4), 4, Rgb{255, 255, 255});
    }
    return p;
}

Painter TrackMarker()
{
    Painter p(8, 8, false);
    p.Ellipse(4, 4, 4, 4, Rgb{252, 252, 252});
    p.Ellipse(4, 4, 2.9f, 2.9f, Rgb{230, 30, 30});
    return p;
}

Painter SpeechMarker(int size, int frame)
{
    Painter p(size, size, false);
    const float s = float(size);
    p.RoundRect(0, 0, size, int(s * 0.72f), int(s * 0.25f), Rgb{40, 40, 48});
    p.RoundRect(1, 1, size - 2, int(s * 0.72f) - 2, int(s * 0.22f), Rgb{252, 252, 252});
    // The tail is painted last and starts at 0.68 of the size, just above the bubble's lower edge
    // at 0.72, so it covers the dark border there and joins the white inside.
    p.Polygon({{s * 0.25f, s * 0.68f}, {s * 0.5f, s * 0.68f}, {s * 0.22f, s * 0.98f}}, Rgb{252, 252, 252});
    // Dots that light one after another.
    for (int k = 0; k < 3; ++k) {
        // Frames 0, 1 and 2 light one, two and three dots, and frame 3 keeps all three. Frame 4
        // shows none: without the second test, 4 % 4 = 0 would light the first dot.
        const bool lit = k <= frame % 4 && frame < 4;
        p.Ellipse(s * (0.28f + 0.22f * k), s * 0.36f, s * 0.07f, s * 0.07f, lit ? Rgb{220, 40, 40} : Rgb{150, 150, 156});
    }
    return p;
}

}  // namespace

Bytes PaintSpriteSheet()
{
    // The sheet is a single row of pixels, with each picture's rows laid end to end from its
    // offset. Pixels that are not solid are skipped and keep the sheet's initial value.
    IndexedPicture sheet(int(kSheetPixels), 1);
    auto put = [&](uint32_t picture, const Painter& p) {
        const uint32_t offset = SheetPictureOffset(picture);
        for (int y = 0; y < p.H(); ++y)
            for (int x = 0; x < p.W(); ++x)
                if (p.Solid(x, y)) sheet.SetRgb(int(offset) + y * p.W() + x, 0, p.Get(x, y));
    };
    for (int n = 0; n < 18; ++n) put(kSheetBadges + n, Badge(n + 1));
    for (int f = 0; f < 4; ++f) put(kSheetPlayerMarkers + f, PlayerMarker(f));
    for (int k = 0; k < 6; ++k) put(kSheetParticles + k, Particle(k));
    put(kSheetTrackMarker, TrackMarker());
    for (int f = 0; f < 5; ++f) {
        put(kSheetSpeechSmall + f, SpeechMarker(16, f));
        put(kSheetSpeechBig + f, SpeechMarker(24, f));
    }
    Bytes out;
    sheet.AppendTo(out);
    return out;
}


}  // namespace race_graphics
