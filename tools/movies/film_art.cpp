/*
 * Draws shapes, letters and horses into a Picture in memory and mixes sound into a Track. Ellipses
 * and polygons are cut into runs of one row that end in FillRect, which clips them, while letters
 * go pixel by pixel through Set. Colours are opaque, so what is drawn later covers what was there,
 * and DrawHorse depends on that order. Sound adds up instead: notes, thuds and crowd noise are
 * summed in the samples, and ToSound limits the sum and rounds it.
 */
#include "film_art.h"

#include <algorithm>
#include <cmath>

namespace movies {

namespace {

constexpr double kPi = 3.14159265358979323846;

// 5 x 7 letters, one string of 7 rows each ('#' ink).
struct Letter {
    char c;
    const char* rows[7];
};
// DrawLetters reads five characters from each row string, so a new letter needs seven rows of
// exactly that length.
const Letter kLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
};

// The match is exact: a lower-case letter or a space is not in the table and gives null, which
// DrawLetters shows as a gap.
const Letter* FindLetter(char c) {
    for (const Letter& l : kLetters)
        if (l.c == c) return &l;
    return nullptr;
}

// colourOf receives the pixel row within the letter, 0 to 7 * scale - 1, so one loop serves both
// plain and graded text.
template <typename ColourOf>
void DrawLetters(Picture& p, int x, int y, const std::string& text, int scale, ColourOf colourOf) {
    for (char c : text) {
        if (const Letter* l = FindLetter(c)) {
            for (int r = 0; r < 7; ++r)
                for (int k = 0; k < 5; ++k)
                    if (l->rows[r][k] == '#')
                        for (int dy = 0; dy < scale; ++dy) {
                            uint16_t colour = colourOf(r * scale + dy);
                            for (int dx = 0; dx < scale; ++dx) p.Set(x + k * scale + dx, y + r * scale + dy, colour);
                        }
        }
        // Five columns of ink and one of space. The step is taken for unknown characters too,
        // which keeps the drawn text in line with TextWidth.
        x += 6 * scale;
    }
}

int Channel(uint16_t c, int shift) { return (c >> shift) & 31; }

}  // namespace

// Packs five bits a channel, red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. The low
// three bits of each value are lost: 255 becomes 31, and 0 to 7 all become 0.
uint16_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return std::clamp(v, 0, 255) >> 3; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

// The weights add up to 256 and the 128 rounds to nearest, so t = 0 gives exactly a and t = 256
// exactly b. Halfway from 0 to 31 is (31 * 128 + 128) >> 8 = 16. Clamping t keeps each channel
// within its five bits, so none spills into its neighbour.
uint16_t Mix(uint16_t a, uint16_t b, int t) {
    t = std::clamp(t, 0, 256);
    auto m = [&](int shift) { return (Channel(a, shift) * (256 - t) + Channel(b, shift) * t + 128) >> 8; };
    return static_cast<uint16_t>(m(10) << 10 | m(5) << 5 | m(0));
}

void Picture::Clear(uint16_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }

void Picture::FillRect(int x, int y, int w, int h, uint16_t colour) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    // A rectangle wholly to the left of the picture, or of negative width, has x1 below x0; the
    // max makes that an empty run instead of a reversed range.
    for (int row = y0; row < y1; ++row)
        std::fill(pixels.begin() + row * width + x0, pixels.begin() + row * width + std::max(x0, x1), colour);
}

void Picture::RowGradient(int y0, int y1, uint16_t c0, uint16_t c1) {
    // Dividing by one less than the row count makes the last row exactly c1: five rows get t = 0,
    // 64, 128, 192 and 256. A single row takes c0, which also avoids a division by zero.
    for (int y = y0; y < y1; ++y) FillRect(0, y, width, 1, Mix(c0, c1, y1 - y0 > 1 ? (y - y0) * 256 / (y1 - y0 - 1) : 0));
}

void Picture::FillEllipse(double cx, double cy, double rx, double ry, uint16_t colour) {
    if (rx <= 0 || ry <= 0) return;
    // These are the first and last rows whose centre, y + 0.5, lies within the ellipse's height.
    int y0 = static_cast<int>(std::ceil(cy - ry - 0.5)), y1 = static_cast<int>(std::floor(cy + ry - 0.5));
    for (int y = y0; y <= y1; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        // Rounding can put an edge row just outside, where the square root below would get a
        // negative number.
        if (dy * dy > 1) continue;
        double half = rx * std::sqrt(1 - dy * dy);
        // x1 is exclusive. With cx = 10 and half = 3 the run is ceil(6.5) = 7 up to ceil(12.5) =
        // 13, so pixels 7 to 12 are filled, six in all.
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5)), x1 = static_cast<int>(std::ceil(cx + half - 0.5));
        if (y < 0 || y >= height) continue;
        FillRect(x0, y, x1 - x0, 1, colour);
    }
}

// Takes x, y pairs and closes the outline itself. For each row it collects the x where the edges
// cross the row's centre line, sorts them and fills between the first and second, the third and
// fourth, and so on.
void Picture::FillPolygon(const double* xy, int points, uint16_t colour) {
    if (points < 3) return;
    double top = xy[1], bottom = xy[1];
    for (int i = 1; i < points; ++i) {
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> cross;
    for (int y = y0; y <= y1; ++y) {
        double sy = y + 0.5;
        cross.clear();
        for (int i = 0; i < points; ++i) {
            double ax = xy[2 * i], ay = xy[2 * i + 1];
            double bx = xy[2 * ((i + 1) % points)], by = xy[2 * ((i + 1) % points) + 1];
            // An end exactly on the sample line always counts as above it, so a corner shared by
            // two edges is not counted twice where the outline passes through, and the crossings
            // come in pairs. Level edges are skipped here too, so by - ay below is never 0.
            if ((ay <= sy) == (by <= sy)) continue;
            cross.push_back(ax + (sy - ay) * (bx - ax) / (by - ay));
        }
        std::sort(cross.begin(), cross.end());
        for (size_t i = 0; i + 1 < cross.size(); i += 2) {
            // Both ends round the same way, so two runs that meet at the same x neither overlap
            // nor leave a gap.
            int x0 = static_cast<int>(std::ceil(cross[i] - 0.5)), x1 = static_cast<int>(std::ceil(cross[i + 1] - 0.5));
            FillRect(x0, y, x1 - x0, 1, colour);
        }
    }
}

void Picture::ThickLine(double x0, double y0, double x1, double y1, double thickness, uint16_t colour) {
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    double r = thickness / 2;
    if (len > 0) {
        // (nx, ny) is at right angles to the line and half the thickness long. A line from (0, 0)
        // to (10, 0) of thickness 4 gives (0, 2), and so a box from y = -2 to y = 2.
        double nx = -dy / len * r, ny = dx / len * r;
        double quad[8] = {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny};
        FillPolygon(quad, 4, colour);
    }
    // The round ends reach half the thickness beyond the end points. A line of no length is just
    // this disc.
    FillEllipse(x0, y0, r, r, colour);
    FillEllipse(x1, y1, r, r, colour);
}

int DrawText(Picture& p, int x, int y, const std::string& text, int scale, uint16_t colour) {
    DrawLetters(p, x, y, text, scale, [&](int) { return colour; });
    return TextWidth(text, scale);
}

// The last letter has no gap after it: "G1" at scale 3 is 2 * 18 - 3 = 33 pixels wide.
int TextWidth(const std::string& text, int scale) { return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale; }

void DrawTextGradient(Picture& p, int x, int y, const std::string& text, int scale, uint16_t c0, uint16_t c1) {
    // The divisor is the number of the last pixel row, so the top row is exactly c0 and the bottom
    // row exactly c1.
    DrawLetters(p, x, y, text, scale, [&](int row) { return Mix(c0, c1, row * 256 / (7 * scale - 1)); });
}

// ---- Horses --------------------------------------------------------------------------------

namespace {

// One leg's two angles (degrees from straight down, forward positive) at a point of the
// stride: the upper bone, and the lower bone relative to it.
void ForeLeg(double t, double& upper, double& lower) {
    // For the first 0.4 of the stride the straight leg sweeps back from 28 to -34 degrees; then it
    // swings forward again, folded. The sine terms are 0 at both ends of the swing, so the angles
    // join without a jump. Halfway through the swing the upper bone is at -34 + 31 + 18 = 15
    // degrees and the lower one is folded back by 105.
    if (t < 0.4) {
        upper = 28 - 62 * (t / 0.4);
        lower = 0;
    } else {
        double s = (t - 0.4) / 0.6;
        upper = -34 + 62 * s + 18 * std::sin(kPi * s);
        lower = -105 * std::sin(kPi * s);
    }
}

// Works as ForeLeg does, but the lower bone keeps a bend of 12 degrees and folds forward in the
// swing, up to 12 + 70 = 82 degrees.
void HindLeg(double t, double& upper, double& lower) {
    if (t < 0.4) {
        upper = 32 - 70 * (t / 0.4);
        lower = 12;
    } else {
        double s = (t - 0.4) / 0.6;
        upper = -38 + 70 * s + 10 * std::sin(kPi * s);
        lower = 12 + 70 * std::sin(kPi * s);
    }
}

}  // namespace

// Shapes are given in body units, u to the right and v downwards from the ground line, so parts
// above the ground have negative v. The parts are painted from the far side to the near side, and
// moving a call changes what hides what.
void DrawHorse(Picture& p, double x, double ground, double scale, double phase, const HorseLook& look) {
    // The body keeps its height through the stride: only the legs, the tail and the head's
    // reins change from one frame to the next, which keeps the films small.
    auto X = [&](double u) { return x + u * scale; };
    auto Y = [&](double v) { return ground + v * scale; };
    // The shape helpers below pass their colours through here, so a silhouette needs no drawing
    // code of its own.
    auto colour = [&](uint16_t c) { return look.silhouette ? look.coat : c; };
    auto poly = [&](std::initializer_list<double> pts, uint16_t c) {
        std::vector<double> xy(pts);
        for (size_t i = 0; i < xy.size(); i += 2) {
            xy[i] = X(xy[i]);
            xy[i + 1] = Y(xy[i + 1]);
        }
        p.FillPolygon(xy.data(), static_cast<int>(xy.size() / 2), colour(c));
    };
    auto ellipse = [&](double u, double v, double rx, double ry, uint16_t c) {
        p.FillEllipse(X(u), Y(v), rx * scale, ry * scale, colour(c));
    };
    auto bar = [&](double u0, double v0, double u1, double v1, double thick, uint16_t c) {
        // At least one pixel thick, so that thin limbs do not break up or vanish on small horses.
        p.ThickLine(X(u0), Y(v0), X(u1), Y(v1), std::max(1.0, thick * scale), colour(c));
    };
    // Follows two bones of 15 units from the hip to the knee and on to the hoof. Angles are
    // measured from straight down, so the sine moves along u and the cosine along v. A foreleg
    // hanging straight from v = -32 ends at -2, and its hoof reaches almost to the ground line.
    // The phase is wrapped first because the offsets added by the callers can take it past 1: 0.8
    // + 0.45 becomes 0.25.
    auto leg = [&](double hipU, double hipV, double t, bool fore, uint16_t c) {
        double upper, lower;
        (fore ? ForeLeg : HindLeg)(t - std::floor(t), upper, lower);
        double a = upper * kPi / 180, b = (upper + lower) * kPi / 180;
        double kneeU = hipU + 15 * std::sin(a), kneeV = hipV + 15 * std::cos(a);
        double hoofU = kneeU + 15 * std::sin(b), hoofV = kneeV + 15 * std::cos(b);
        bar(hipU, hipV, kneeU, kneeV, 6, c);
        bar(kneeU, kneeV, hoofU, hoofV, 3.4, c);
        ellipse(hoofU + 1, hoofV, 2.2, 1.6, Rgb(40, 36, 32));
    };

    const uint16_t coat = look.coat, dark = look.coatDark;
    // Far legs first, behind the body.
    leg(-18, -34, phase + 0.0, false, dark);
    // Each far leg runs a tenth of a stride behind its near partner, so the two do not hide each
    // other, and the forelegs are 0.35 of a stride from the hind legs.
    leg(14, -32, phase + 0.35, true, dark);

    // Tail, flowing with the stride.
    double wave = 3 * std::sin(2 * kPi * phase);
    // Only the three rear points move with wave; the root stays fixed to the body. The wave has a
    // period of one stride, so it does not jump when phase wraps from 1 to 0.
    poly({-25, -47, -36, -49 + wave, -46, -44 + wave, -44, -39 + wave, -34, -41, -25, -40}, dark);
    // Body.
    ellipse(-16, -40, 12, 11, coat);
    ellipse(0, -38, 22, 10, coat);
    ellipse(14, -39, 10, 10, coat);
    // Neck, head, ear and mane.
    poly({8, -47, 21, -40, 37, -52, 30, -61}, coat);
    poly({28, -62, 33, -63, 46, -53, 45, -49, 38, -48, 32, -53}, coat);
    poly({30, -60, 31, -66, 33.5, -61}, coat);
    // The mane lies over the neck's upper edge, so it has to follow the neck.
    poly({8, -47, 12, -51, 31, -63, 29, -59}, dark);
    ellipse(35, -57, 1.2, 1.2, Rgb(20, 16, 12));
    // Saddle cloth.
    poly({-6, -47, 8, -47, 7, -37, -5, -37}, look.cloth);

    // Near legs.
    leg(-18, -34, phase + 0.1, false, coat);
    leg(14, -32, phase + 0.45, true, coat);

    // The jockey, crouched over the withers.
    bar(1, -51, 9, -46, 5, Rgb(236, 236, 228));   // thigh
    bar(9, -46, 6, -39, 3.6, Rgb(28, 24, 24));     // boot
    bar(0, -53, 15, -62, 9, look.silk);            // body
    bar(15, -62, 21, -55, 3.6, look.sleeve);       // upper arm
    bar(21, -55, 29, -53, 3.2, look.sleeve);       // forearm
    ellipse(20, -66, 4, 4, Rgb(232, 190, 150));   // face
    poly({15.5, -67, 17, -71.5, 22, -72.5, 25, -69, 27.5, -67.5, 24, -66.5}, look.cap);
    // This line calls the picture directly and so bypasses the silhouette colour, hence the test.
    // It stays one pixel thick at any scale.
    if (!look.silhouette) p.ThickLine(X(29), Y(-53), X(44), Y(-51), 1, Rgb(60, 40, 30));  // reins
}

// ---- Sound ---------------------------------------------------------------------------------

void Track::Note(double start, double length, double frequency, double volume) {
    // start must not be negative, since it becomes an unsigned index. A note running past the end
    // of the track is cut off by the loop condition.
    size_t from = static_cast<size_t>(start * rate), count = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < count && from + i < samples.size(); ++i) {
        double t = double(i) / rate;
        // Rises over 0.03 s and falls over the last 0.08 s: a note of 0.18 s is at full level from
        // 0.03 to 0.10 s. Notes shorter than 0.11 s do not reach full level.
        double env = std::min({1.0, t / 0.03, (length - t) / 0.08});
        if (env < 0) env = 0;
        double w = 2 * kPi * frequency * t;
        double v = std::sin(w) + 0.5 * std::sin(2 * w) + 0.33 * std::sin(3 * w) + 0.2 * std::sin(4 * w) + 0.1 * std::sin(5 * w);
        // The harmonics' weights add up to 2.13, so dividing by 2.1 keeps the peak close to volume
        // or below it.
        samples[from + i] += volume * env * v / 2.1;
    }
}

// Mixes a 70 Hz tone with dulled noise, both dying away; by the cut at 0.07 s the level is down to
// about 1.5 percent, so the end does not click. Each sample written takes one draw from the shared
// noise, so changing one thud also changes the sounds made after it.
void Track::Thud(double start, double volume, Noise& noise) {
    size_t from = static_cast<size_t>(start * rate), count = static_cast<size_t>(0.07 * rate);
    double low = 0;
    for (size_t i = 0; i < count && from + i < samples.size(); ++i) {
        double t = double(i) / rate;
        // A simple low-pass filter: low moves 8 percent of the way to the new noise value at each
        // sample, so its tone depends on the sample rate.
        low += (noise.Signed() - low) * 0.08;
        samples[from + i] += volume * std::exp(-t * 60) * (std::sin(2 * kPi * 70 * t) + 2.5 * low);
    }
}

void Track::Crowd(double start, double length, double v0, double v1, Noise& noise) {
    size_t from = static_cast<size_t>(start * rate), count = static_cast<size_t>(length * rate);
    double a = 0, b = 0;
    for (size_t i = 0; i < count && from + i < samples.size(); ++i) {
        double k = double(i) / double(count);
        // Two low-pass filters in a row, the second fed by the first, take the hiss out of the
        // noise.
        a += (noise.Signed() - a) * 0.25;
        b += (a - b) * 0.25;
        // The level swells and sinks by a quarter, 0.7 times a second, on top of the steady change
        // from v0 to v1.
        double swell = 1 + 0.25 * std::sin(2 * kPi * 0.7 * double(i) / rate);
        samples[from + i] += (v0 + (v1 - v0) * k) * swell * b * 2.2;
    }
}

Sound Track::ToSound(int bits) const {
    Sound sound;
    sound.rate = rate;
    sound.bits = bits;
    sound.pcm.reserve(samples.size() * size_t(bits / 8));
    for (double s : samples) {
        // Overlapping sounds can add up to more than 1. Without the clamp 1.2 would give 128 + 152
        // = 280 in 8 bits, which wraps round to 24.
        const double v = std::clamp(s, -1.0, 1.0);
        if (bits == 8) {
            // Samples of 8 bits are unsigned with silence at 128, and run from 1 to 255.
            sound.pcm.push_back(uint8_t(128 + std::lround(v * 127)));
        } else {
            const int w = static_cast<int>(std::lround(v * 32767));
            // Samples of 16 bits are signed, low byte first: -32767 is stored as 0x01, 0x80.
            sound.pcm.push_back(uint8_t(w & 0xFF));
            sound.pcm.push_back(uint8_t((w >> 8) & 0xFF));
        }
    }
    return sound;
}

}  // namespace movies
