// frlmovies: makes the game's 43 movies in the folder given: FRLOP.AVI, the 800 x 600 opening
// (a dawn at the course, the field in full gallop, the title), and 01.AVI .. 42.AVI, the big
// races' 480 x 360 films (the field sweeping past the stands to the winning post), each with
// its own sky, going, field and colours drawn from its number. Every film has its sound.
//
//   frlmovies <folder> [--only NAME] [--raw]
//   frlmovies --seeds <folder>   three tiny films for the movie reader's fuzzer
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "film_art.h"
#include "movie_writer.h"

using namespace movies;

namespace {

constexpr uint32_t kFrameMicroseconds = 100000;  // 10 frames a second
constexpr double kFps = 1e6 / kFrameMicroseconds;
constexpr double kPi = 3.14159265358979323846;

double SmoothStep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Wraps v into [0, period).
double Wrap(double v, double period) { return v - std::floor(v / period) * period; }

// The owners' racing colours the jockeys wear.
const uint16_t kSilks[] = {
    Rgb(220, 30, 40),   Rgb(250, 250, 250), Rgb(30, 60, 200),  Rgb(250, 210, 30), Rgb(20, 150, 60),
    Rgb(240, 120, 20),  Rgb(150, 40, 170),  Rgb(30, 30, 40),   Rgb(250, 140, 180), Rgb(60, 190, 230),
    Rgb(130, 70, 30),   Rgb(160, 220, 40),  Rgb(120, 130, 140),
};
constexpr int kSilkCount = sizeof kSilks / sizeof kSilks[0];

struct Coat {
    uint16_t coat, dark;
};
const Coat kCoats[] = {
    {Rgb(140, 72, 34), Rgb(70, 34, 18)},    // bay
    {Rgb(176, 92, 40), Rgb(120, 58, 26)},   // chestnut
    {Rgb(92, 50, 28), Rgb(40, 22, 14)},     // dark bay
    {Rgb(60, 44, 36), Rgb(24, 18, 16)},     // brown
    {Rgb(186, 182, 176), Rgb(110, 106, 104)},  // grey
};
constexpr int kCoatCount = sizeof kCoats / sizeof kCoats[0];

HorseLook RandomLook(Noise& n, int index) {
    const Coat& c = kCoats[n.Range(kCoatCount)];
    HorseLook look{};
    look.coat = c.coat;
    look.coatDark = c.dark;
    look.silk = kSilks[(index * 5 + n.Range(kSilkCount)) % kSilkCount];
    look.sleeve = n.Range(3) == 0 ? look.silk : kSilks[n.Range(kSilkCount)];
    look.cap = n.Range(2) ? look.sleeve : kSilks[n.Range(kSilkCount)];
    look.cloth = n.Range(4) == 0 ? Rgb(30, 40, 120) : Rgb(245, 245, 240);
    return look;
}

// ---- The scenery of a course seen from the inside of the track ------------------------------

struct Scenery {
    uint16_t skyTop, skyLow, cloud, hills, hillsFar;
    uint16_t standRoof, standFace, crowd1, crowd2, pillar;
    uint16_t trackFar, trackNear, verge1, verge2, rail, post;
    int width, height;
    // Rows, scaled from a 360-row layout.
    int horizon, farRail, nearRail;
    double standFrom, standTo;  // world x of the stand (at its own depth)
    std::vector<double> clouds;  // x, y, size
};

Scenery MakeScenery(Noise& n, int width, int height, bool turf, int sky) {
    Scenery s{};
    s.width = width;
    s.height = height;
    switch (sky) {
        case 0: s.skyTop = Rgb(40, 110, 210); s.skyLow = Rgb(170, 210, 240); s.cloud = Rgb(250, 250, 250); break;
        case 1: s.skyTop = Rgb(70, 130, 200); s.skyLow = Rgb(220, 220, 200); s.cloud = Rgb(240, 236, 226); break;
        case 2: s.skyTop = Rgb(60, 60, 120); s.skyLow = Rgb(250, 160, 80); s.cloud = Rgb(250, 200, 160); break;
        default: s.skyTop = Rgb(110, 116, 128); s.skyLow = Rgb(190, 194, 198); s.cloud = Rgb(214, 216, 220); break;
    }
    s.hills = sky == 2 ? Rgb(50, 60, 60) : Rgb(40, 96, 60);
    s.hillsFar = Mix(s.hills, s.skyLow, 110);
    s.standRoof = Rgb(70, 74, 84);
    s.standFace = Mix(Rgb(210, 206, 196), s.skyLow, 40);
    s.crowd1 = Rgb(120 + n.Range(60), 80 + n.Range(40), 70 + n.Range(60));
    s.crowd2 = Rgb(60 + n.Range(40), 70 + n.Range(40), 110 + n.Range(60));
    s.pillar = Rgb(236, 236, 232);
    if (turf) {
        s.trackFar = Rgb(60, 130, 50);
        s.trackNear = Rgb(100, 180, 70);
    } else {
        s.trackFar = Rgb(130, 96, 60);
        s.trackNear = Rgb(176, 132, 86);
    }
    if (sky == 2) {
        s.trackFar = Mix(s.trackFar, Rgb(60, 30, 40), 70);
        s.trackNear = Mix(s.trackNear, Rgb(120, 60, 40), 50);
    }
    s.verge1 = Rgb(70, 150, 60);
    s.verge2 = Rgb(40, 110, 40);
    s.rail = Rgb(248, 248, 248);
    s.post = Rgb(200, 200, 200);
    s.horizon = height * 150 / 360;
    s.farRail = height * 160 / 360;
    s.nearRail = height * 318 / 360;
    for (int i = 0; i < 5; ++i) {
        s.clouds.push_back(n.Range(width * 2));
        s.clouds.push_back(10 + n.Range(s.horizon / 2));
        s.clouds.push_back(14 + n.Range(22));
    }
    return s;
}

// The scenery for a camera at world x cam. The winning post stands where the screen shows x
// finishX while the camera is at finishCam.
void DrawScenery(Picture& p, const Scenery& s, double cam, double finishX, double finishCam) {
    const int w = s.width;
    p.RowGradient(0, s.horizon, s.skyTop, s.skyLow);
    for (size_t i = 0; i < s.clouds.size(); i += 3) {
        double x = Wrap(s.clouds[i], w * 2.0) - w * 0.5, y = s.clouds[i + 1], r = s.clouds[i + 2];
        p.FillEllipse(x, y, r * 2.2, r * 0.8, s.cloud);
        p.FillEllipse(x + r * 1.4, y - r * 0.4, r * 1.3, r * 0.8, s.cloud);
        p.FillEllipse(x - r * 1.2, y + r * 0.1, r * 1.2, r * 0.6, s.cloud);
    }
    // Far hills, then a line of trees nearer.
    {
        std::vector<double> hill;
        double off = 0;
        hill.push_back(0);
        hill.push_back(s.horizon);
        for (int x = 0; x <= w; x += 16) {
            double u = x + off;
            hill.push_back(x);
            hill.push_back(s.horizon - 22 - 14 * std::sin(u * 0.011) - 8 * std::sin(u * 0.027 + 1));
        }
        hill.push_back(w);
        hill.push_back(s.horizon);
        p.FillPolygon(hill.data(), static_cast<int>(hill.size() / 2), s.hillsFar);
        double treesOff = 0;
        for (double x = -Wrap(treesOff, 38.0) - 38; x < w + 38; x += 38) {
            double u = std::floor((x + treesOff) / 38 + 0.5);
            double h = 10 + Wrap(u * 7.31, 9.0);
            p.FillEllipse(x, s.horizon - h * 0.6, 16, h, s.hills);
        }
        p.FillRect(0, s.horizon - 4, w, 4, s.hills);
    }
    // The stand, between the trees and the far rail.
    {
        const double par = 0.45;
        double x0 = s.standFrom - cam * par, x1 = s.standTo - cam * par;
        if (x1 > 0 && x0 < w) {
            int top = s.horizon - s.height * 62 / 360, face = top + s.height * 12 / 360;
            int a = static_cast<int>(x0), b = static_cast<int>(x1);
            p.FillRect(a, top, b - a, face - top, s.standRoof);
            p.FillRect(a, face, b - a, s.farRail - face, s.standFace);
            int band = (s.farRail - face) / 5;
            p.FillRect(a, face + band, b - a, band, s.crowd1);
            p.FillRect(a, face + band * 3, b - a, band, s.crowd2);
            for (double x = x0; x < x1; x += 240) p.FillRect(static_cast<int>(x), face, 4, s.farRail - face, s.pillar);
        }
    }
    // Track and verge.
    p.RowGradient(s.horizon, s.farRail, Mix(s.verge2, s.skyLow, 40), s.verge2);
    p.RowGradient(s.farRail, s.nearRail, s.trackFar, s.trackNear);
    p.RowGradient(s.nearRail, s.height, s.verge1, s.verge2);
    // Far rail and its posts.
    int railH = std::max(2, s.height * 4 / 360);
    p.FillRect(0, s.farRail - railH * 2, w, railH, s.rail);
    for (double x = -Wrap(cam * 0.85, 90.0); x < w; x += 90) p.FillRect(static_cast<int>(x), s.farRail - railH * 2, railH, railH * 3, s.post);
    // Furlong poles behind the far rail.
    for (double x = -Wrap(cam * 0.85, 1400.0) + 700; x < w + 20; x += 1400) {
        int px = static_cast<int>(x), top = s.farRail - s.height * 40 / 360;
        for (int y = top; y < s.farRail; y += 6) p.FillRect(px, y, 4, 3, Rgb(220, 40, 40));
        for (int y = top + 3; y < s.farRail; y += 6) p.FillRect(px, y, 4, 3, s.rail);
    }
    // The winning post: a white pole with the red disc on top.
    {
        double x = finishX + (finishCam - cam) * 0.85;
        if (x > -40 && x < w + 40) {
            int top = s.farRail - s.height * 78 / 360;
            p.FillRect(static_cast<int>(x) - 2, top, 5, s.farRail - top, s.rail);
            p.FillEllipse(x, top, s.height * 13.0 / 360, s.height * 13.0 / 360, s.rail);
            p.FillEllipse(x, top, s.height * 10.0 / 360, s.height * 10.0 / 360, Rgb(220, 30, 30));
        }
        double nx = finishX + (finishCam - cam) * 1.25;
        if (nx > -40 && nx < w + 40) {
            int top = s.nearRail - s.height * 30 / 360;
            p.FillRect(static_cast<int>(nx) - 3, top, 6, s.nearRail + railH * 4 - top, s.rail);
        }
    }
}

void DrawNearRail(Picture& p, const Scenery& s, double cam) {
    int railH = std::max(2, s.height * 5 / 360);
    p.FillRect(0, s.nearRail, s.width, railH, s.rail);
    for (double x = -Wrap(cam * 1.25, 120.0); x < s.width; x += 120)
        p.FillRect(static_cast<int>(x), s.nearRail, railH + 1, railH * 4, s.post);
}

struct Runner {
    HorseLook look;
    double lane;    // 0 far .. 1 near
    double offset;  // place in the field (screen x)
    double sway, swaySpeed, swayPhase;
    double stridePhase;
};

// ---- A big race film ----------------------------------------------------------------------

Bytes MakeRaceFilm(int number, bool coded) {
    const int W = 480, H = 360;
    const int frames = 52;
    Noise n(0x9E3779B9u * uint32_t(number) + 12345u);
    const bool turf = n.Range(5) != 0;
    const int sky = n.Range(7) % 4;
    Scenery s = MakeScenery(n, W, H, turf, sky);
    const int runners = 6 + n.Range(5);
    const int winner = n.Range(runners);
    const double speed = 31;

    std::vector<Runner> field(runners);
    for (int i = 0; i < runners; ++i) {
        Runner& r = field[i];
        r.look = RandomLook(n, i + number);
        r.lane = (i + 0.5) / runners;
        r.offset = 80 + n.Range(300);
        r.sway = 3 + n.Range(6);
        r.swaySpeed = 0.03 + n.Range(30) / 1000.0;
        r.swayPhase = n.Range(628) / 100.0;
        r.stridePhase = n.Range(100) / 100.0;
    }
    // The winner comes from the pack.
    field[winner].offset = 220;

    // The camera runs with the field from the start; the field sweeps in from the left, then
    // each horse keeps its place but for a slow sway, the winner comes through and the rest
    // fade. Horses stand on whole pixels, so a horse whose place did not change is drawn
    // exactly as before.
    std::vector<double> cam(frames);
    for (int f = 0; f < frames; ++f) cam[f] = speed * f;
    auto screenX = [&](const Runner& r, int idx, int f) {
        double x = r.offset - 560 * (1 - SmoothStep(0, 13, f));
        // Places change in steps of a few pixels, now and then, as in a field that holds its
        // positions; only the winner comes through stride by stride.
        x += 3 * std::floor(r.sway * std::sin(r.swaySpeed * f + r.swayPhase) / 3);
        double late = std::max(0.0, f - 22.0);
        x += idx == winner ? 1.9 * late : -4 * std::floor(0.07 * late * (1 + (idx % 3)));
        return std::floor(x);
    };
    auto scaleOf = [&](const Runner& r) { return 0.72 + 0.42 * r.lane; };
    // The winner's nose reaches the post at the finish frame.
    const int finishFrame = 44;
    const double finishX = screenX(field[winner], winner, finishFrame) + 46 * scaleOf(field[winner]);
    s.standFrom = W * 0.2;
    s.standTo = s.standFrom + 2600;

    MovieWriter writer(W, H, kFrameMicroseconds, coded);
    Picture p(W, H);
    std::vector<int> order(runners);
    for (int i = 0; i < runners; ++i) order[i] = i;
    for (int f = 0; f < frames; ++f) {
        DrawScenery(p, s, cam[f], finishX, cam[finishFrame]);
        for (int i : order) {
            const Runner& r = field[i];
            double ground = std::floor(s.farRail + 28 + r.lane * (s.nearRail - s.farRail - 34));
            double scale = scaleOf(r);
            double x = screenX(r, i, f);
            double phase = Wrap(r.stridePhase + f * 0.24, 1.0);
            if (x > -80 && x < W + 80) DrawHorse(p, x, ground, scale, phase, r.look);
        }
        DrawNearRail(p, s, cam[f]);
        // The broadcaster's G1 mark.
        p.FillRect(12, 12, 52, 30, Rgb(30, 40, 90));
        p.FillRect(14, 14, 48, 26, Rgb(200, 160, 40));
        DrawText(p, 21, 17, "G1", 3, Rgb(30, 40, 90));
        writer.AddFrame(p.pixels.data());
    }

    // Hooves drumming, the crowd rising to the finish.
    Track t(8000, frames / kFps);
    Noise sn(uint32_t(number) * 7919u + 1);
    for (double at = 0.15; at < frames / kFps - 0.1; at += 0.09 + sn.Range(40) / 1000.0)
        t.Thud(at, 0.35 * SmoothStep(0, 1.4, at), sn);
    t.Crowd(0, frames / kFps, 0.05, 0.5, sn);
    writer.SetSound(t.ToSound(8));
    return writer.Finish();
}

// ---- The opening -------------------------------------------------------------------------

Bytes MakeOpening(bool coded) {
    const int W = 800, H = 600;
    const int sceneA = 35, sceneB = 35, sceneC = 55;
    Noise n(20240601u);
    MovieWriter writer(W, H, kFrameMicroseconds, coded);
    Picture p(W, H);

    // A: dawn over the course; three silhouettes gallop past the rising sun.
    {
        HorseLook shadow{};
        shadow.coat = Rgb(16, 12, 24);
        shadow.silhouette = true;
        for (int f = 0; f < sceneA; ++f) {
            double k = f / double(sceneA - 1);
            uint16_t top = Mix(Rgb(20, 20, 70), Rgb(60, 80, 170), int(k * 256));
            uint16_t low = Mix(Rgb(120, 60, 90), Rgb(255, 170, 80), int(k * 256));
            p.RowGradient(0, 440, top, low);
            double sunY = 470 - 130 * k;
            p.FillEllipse(560, sunY, 64, 64, Mix(Rgb(255, 200, 120), Rgb(255, 240, 190), int(k * 256)));
            // The stand's roof line and the rail against the sky.
            const double stand[] = {0, 440, 0, 360, 60, 340, 330, 340, 360, 370, 360, 440};
            p.FillPolygon(stand, 6, Rgb(16, 12, 24));
            p.FillRect(0, 440, W, H - 440, Rgb(16, 12, 24));
            p.FillRect(0, 420, W, 6, Rgb(30, 24, 40));
            for (int x = 10; x < W; x += 100) p.FillRect(x, 420, 5, 20, Rgb(30, 24, 40));
            for (int i = 0; i < 3; ++i) {
                double x = -260 + f * 36 - i * 150 + (i == 1 ? 40 : 0);
                DrawHorse(p, x, 432 + i * 5, 2.2, Wrap(f * 0.24 + i * 0.33, 1.0), shadow);
            }
            writer.AddFrame(p.pixels.data());
        }
    }
    // A white flash between the scenes.
    p.Clear(Rgb(255, 255, 255));
    writer.AddFrame(p.pixels.data());

    // B: in full gallop beside the field.
    {
        Scenery s = MakeScenery(n, W, H, true, 0);
        s.standFrom = 0;
        s.standTo = 6000;
        std::vector<Runner> field(5);
        for (int i = 0; i < 5; ++i) {
            field[i].look = RandomLook(n, i * 3);
            field[i].lane = (i + 0.5) / 5;
            field[i].offset = 120 + i * 130 + n.Range(40);
            field[i].sway = 6 + n.Range(8);
            field[i].swaySpeed = 0.04 + n.Range(30) / 1000.0;
            field[i].swayPhase = n.Range(628) / 100.0;
            field[i].stridePhase = n.Range(100) / 100.0;
        }
        for (int f = 0; f < sceneB - 1; ++f) {
            double cam = 400 + f * 41;
            DrawScenery(p, s, cam, -100000, 0);  // no post
            for (const Runner& r : field) {
                double ground = std::floor(s.farRail + 60 + r.lane * (s.nearRail - s.farRail - 70));
                DrawHorse(p, std::floor(r.offset + r.sway * std::sin(r.swaySpeed * f + r.swayPhase)), ground, 1.3 + 0.9 * r.lane,
                          Wrap(r.stridePhase + f * 0.24, 1.0), r.look);
            }
            DrawNearRail(p, s, cam);
            writer.AddFrame(p.pixels.data());
        }
    }
    p.Clear(Rgb(255, 255, 255));
    writer.AddFrame(p.pixels.data());

    // C: the title. The letters drop in one by one, a light runs across them, the line below
    // comes up out of the dark.
    {
        const std::string title = "FURLONGA";
        const int scale = 14;
        const int tw = TextWidth(title, scale);
        const int tx = (W - tw) / 2, ty = 200;
        const std::string sub = "OWNER & BREEDER";
        const int ss = 4, sw = TextWidth(sub, ss);
        for (int f = 0; f < sceneC; ++f) {
            p.RowGradient(0, H, Rgb(10, 50, 30), Rgb(2, 10, 6));
            // A gold rule above and below.
            p.FillRect(120, 170, W - 240, 4, Rgb(200, 160, 60));
            p.FillRect(120, 318, W - 240, 4, Rgb(200, 160, 60));
            for (size_t i = 0; i < title.size(); ++i) {
                int due = 2 + int(i) * 3;
                if (f < due) continue;
                double k = std::min(1.0, (f - due) / 4.0);
                int y = ty - int((1 - k) * (1 - k) * 220);
                int x = tx + int(i) * 6 * scale;
                std::string letter(1, title[i]);
                DrawText(p, x + 6, y + 6, letter, scale, Rgb(0, 0, 0));
                DrawTextGradient(p, x, y, letter, scale, Rgb(255, 240, 150), Rgb(200, 120, 30));
            }
            // The light: a slanted band brightening what it crosses of the letters.
            if (f >= 32 && f < 43) {
                double bx = tx - 80 + (f - 32) * (tw + 160) / 10.0;
                for (int y = ty; y < ty + 7 * scale; ++y)
                    for (int x = int(bx) - 24 + (y - ty) / 3; x < int(bx) + 24 + (y - ty) / 3; ++x) {
                        if (x < 0 || x >= W) continue;
                        uint16_t& px = p.pixels[size_t(y) * W + size_t(x)];
                        int r = (px >> 10) & 31;
                        if (r > 20) px = Mix(px, Rgb(255, 255, 240), 160);
                    }
            }
            if (f >= 36) {
                int k = std::min(256, (f - 36) * 40);
                DrawText(p, (W - sw) / 2, 350, sub, ss, Mix(Rgb(2, 10, 6), Rgb(230, 230, 210), k));
            }
            writer.AddFrame(p.pixels.data());
        }
    }

    // A fanfare over the title, the field's hooves before it.
    const double seconds = writer.frameCount() / kFps;
    Track t(11025, seconds);
    Noise sn(77);
    double titleAt = (sceneA + sceneB + 1) / kFps;
    for (double at = 0.6; at < titleAt; at += 0.11 + sn.Range(30) / 1000.0)
        t.Thud(at, 0.25 + 0.2 * SmoothStep(0.6, 3.0, at), sn);
    t.Crowd(sceneA / kFps, sceneB / kFps, 0.1, 0.25, sn);
    struct N {
        double at, len, freq;
    };
    // G major: a call, then the tune.
    const double G4 = 392.0, B4 = 493.9, D5 = 587.3, G5 = 784.0, A5 = 880.0, Fs5 = 740.0, E5 = 659.3;
    const N tune[] = {{0.00, 0.18, G4}, {0.20, 0.18, B4}, {0.40, 0.18, D5}, {0.60, 0.60, G5},
                      {1.30, 0.18, E5}, {1.50, 0.18, Fs5}, {1.70, 0.40, G5}, {2.15, 0.18, A5},
                      {2.35, 1.40, G5}};
    for (const N& nt : tune) {
        t.Note(titleAt + 0.3 + nt.at, nt.len, nt.freq, 0.42);
        t.Note(titleAt + 0.3 + nt.at, nt.len, nt.freq / 2, 0.18);
    }
    t.Note(titleAt + 2.65, 1.1, B4, 0.2);
    t.Note(titleAt + 2.65, 1.1, D5, 0.2);
    writer.SetSound(t.ToSound(16));
    return writer.Finish();
}

// Tiny films of every kind the reader meets: coded with 8-bit sound, stored as they are with
// 16-bit stereo sound, and a single pixel.
bool WriteSeeds(const std::string& folder) {
    struct Seed {
        const char* name;
        int w, h, frames;
        bool coded;
        int bits, channels;
    } seeds[] = {{"SEED1", 16, 12, 4, true, 8, 1}, {"SEED2", 5, 3, 2, false, 16, 2}, {"SEED3", 1, 1, 1, true, 0, 0}};
    for (const Seed& s : seeds) {
        MovieWriter writer(s.w, s.h, kFrameMicroseconds, s.coded);
        Picture p(s.w, s.h);
        for (int f = 0; f < s.frames; ++f) {
            p.Clear(Rgb(40 * f, 120, 200));
            p.FillRect(f, 1, 3, 2, Rgb(250, 250, 250));
            writer.AddFrame(p.pixels.data());
        }
        if (s.bits) {
            Sound sound;
            sound.bits = s.bits;
            sound.channels = s.channels;
            sound.rate = 8000;
            for (int i = 0; i < 200 * s.bits / 8 * s.channels; ++i) sound.pcm.push_back(uint8_t(i * 37));
            writer.SetSound(std::move(sound));
        }
        if (!WriteFile(folder + "/" + s.name + ".AVI", writer.Finish())) {
            std::fprintf(stderr, "frlmovies: cannot write %s/%s.AVI\n", folder.c_str(), s.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--seeds")) {
        std::error_code ec;
        std::filesystem::create_directories(argv[2], ec);
        return WriteSeeds(argv[2]) ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: frlmovies <folder> [--only NAME] [--raw]\n");
        return 2;
    }
    std::string folder = argv[1], only;
    bool coded = true;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--raw"))
            coded = false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::string path = folder + "/" + name + ".AVI";
        if (!WriteFile(path, bytes)) {
            std::fprintf(stderr, "frlmovies: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    };
    if (only.empty() || only == "FRLOP") write("FRLOP", MakeOpening(coded));
    for (int number = 1; number <= 42; ++number) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", number);
        if (only.empty() || only == name) write(name, MakeRaceFilm(number, coded));
    }
    return 0;
}
