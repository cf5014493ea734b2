// The commentary's speakers: two announcers in their booth with headsets and three guest
// commentators (the second a woman, who calls the fillies' races), each a 128 x 120 face and its
// mouth closed, half open and open, cut where the commentary window draws the mouths.
#include <algorithm>
#include <cmath>

#include "painter.h"
#include "pictures.h"
#include "subjects.h"

namespace race_graphics {

using art::Painter;
using art::Rgb;

namespace {

constexpr float kFaceScale = 0.6f;
// Where the face painter puts the mouth (240 x 240).
constexpr float kPaintedMouthX = 120, kPaintedMouthY = 165;

struct Speaker {
    uint64_t identity;
    bool female;
    int age;
    bool announcer;
};

Speaker SpeakerOf(uint32_t entry)
{
    switch (entry) {
        case 563: return {4101, false, 1, true};
        case 564: return {4207, false, 2, true};
        case 565: return {4311, false, 2, false};
        case 566: return {4419, true, 0, false};
        default: return {4523, false, 3, false};
    }
}

// The person with the mouth closed (0), half open (1) or open (2), and the headset or the lapel
// microphone.
Painter PaintPerson(const Speaker& s, int mouth)
{
    art::FaceLook look;
    look.identity = look.dress = s.identity;
    look.female = s.female;
    look.age = s.age;
    Painter p(240, 240, false);
    art::DrawFace(p, look, false);
    if (mouth > 0) {
        // Lips parted: the closed mouth covered with the cheek's skin, an open mouth over it.
        const Rgb skin = p.Get(104, 150);
        p.Ellipse(kPaintedMouthX, kPaintedMouthY, 17, 7, skin);
        const float h = mouth == 1 ? 4.0f : 8.0f;
        p.Ellipse(kPaintedMouthX, kPaintedMouthY + 1, 12, h, Rgb{96, 30, 36});
        p.Ellipse(kPaintedMouthX, kPaintedMouthY + 1 - h * 0.55f, 9, std::max(1.5f, h * 0.3f), Rgb{246, 244, 238});
        if (mouth == 2) p.Ellipse(kPaintedMouthX, kPaintedMouthY + h * 0.5f, 7, 2.5f, Rgb{180, 70, 80});
        p.Curve({kPaintedMouthX - 13, kPaintedMouthY}, {kPaintedMouthX, kPaintedMouthY - h - 2}, {kPaintedMouthX + 13, kPaintedMouthY},
                2.2f, s.female ? Rgb{190, 70, 80} : Rgb{160, 100, 90});
    }
    if (s.announcer) {
        const Rgb band{40, 40, 46}, cup{24, 24, 28};
        p.Curve({62, 112}, {120, 10}, {178, 112}, 7, band);
        p.Ellipse(64, 124, 13, 19, cup);
        p.Ellipse(176, 124, 13, 19, cup);
        p.Curve({172, 138}, {168, 172}, {146, 172}, 3.5f, band);
        p.Ellipse(144, 172, 6, 5, Rgb{60, 60, 66});
    } else {
        p.Ellipse(150, 214, 4, 4, Rgb{20, 20, 24});
    }
    return p;
}

// The booth behind the speaker: a dark wall, a window on the course.
Rgb Backdrop(int x, int y, bool announcer)
{
    const float t = float(y) / 120.0f;
    Rgb c = art::Mix(Rgb{34, 44, 76}, Rgb{66, 84, 126}, t);
    const int wx0 = announcer ? 4 : 80, wx1 = wx0 + 44;
    if (x >= wx0 && x < wx1 && y >= 10 && y < 60) {
        c = art::Mix(Rgb{150, 196, 236}, Rgb{110, 170, 100}, y < 40 ? 0.0f : 1.0f);
        if (y >= 40 && (x + y) % 7 == 0) c = Rgb{240, 240, 240};
        if (x == wx0 || x == wx1 - 1 || y == 10 || y == 59 || x == (wx0 + wx1) / 2) c = Rgb{200, 200, 206};
    }
    return c;
}

// The person scaled down so that the mouth lands on the speaker's mouth place.
Painter Compose(const Speaker& s, int mouth)
{
    const Painter person = PaintPerson(s, mouth);
    const float mouthX = float(s.announcer ? kAnnouncerMouthX : kCommentatorMouthX) + kMouthSize / 2.0f;
    const float mouthY = float(kMouthY) + kMouthSize / 2.0f;
    const float ox = mouthX - kPaintedMouthX * kFaceScale, oy = mouthY - kPaintedMouthY * kFaceScale;
    Painter out(kFaceWidth, kFaceHeight);
    for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x) {
            // The mean of the person's pixels under this one; the backdrop where it is bare.
            int r = 0, g = 0, b = 0, n = 0, all = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const int px = int((float(x) + 0.25f + 0.5f * sx - ox) / kFaceScale);
                    const int py = int((float(y) + 0.25f + 0.5f * sy - oy) / kFaceScale);
                    ++all;
                    if (px < 0 || py < 0 || px >= 240 || py >= 240 || !person.Solid(px, py)) continue;
                    const Rgb c = person.Get(px, py);
                    r += c.r, g += c.g, b += c.b, ++n;
                }
            const Rgb back = Backdrop(x, y, s.announcer);
            if (n == 0) {
                out.Set(x, y, back);
                continue;
            }
            const Rgb mean{r / n, g / n, b / n};
            out.Set(x, y, art::Mix(back, mean, float(n) / float(all)));
        }
    // The desk in front.
    for (int y = 108; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x) out.Set(x, y, art::Mix(Rgb{120, 84, 56}, Rgb{84, 56, 36}, float(y - 108) / 12));
    return out;
}

}  // namespace

Bytes PaintSpeaker(uint32_t entry)
{
    const Speaker s = SpeakerOf(entry);
    Bytes out;
    AppendPicture16(out, Compose(s, 0));
    const int mx = s.announcer ? kAnnouncerMouthX : kCommentatorMouthX;
    for (int mouth = 0; mouth < kMouths; ++mouth) {
        const Painter face = Compose(s, mouth);
        Painter cut(kMouthSize, kMouthSize);
        for (int y = 0; y < kMouthSize; ++y)
            for (int x = 0; x < kMouthSize; ++x) cut.Set(x, y, face.Get(mx + x, kMouthY + y));
        AppendPicture16(out, cut);
    }
    return out;
}

}  // namespace race_graphics
