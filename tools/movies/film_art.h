// Drawing for the movie tool: flat-coloured shapes on a 16-bit picture, a blocky letter face,
// galloping horses with their jockeys, and a small synthesiser for the films' sound.
//
// Everything is drawn in flat colours: a picture made of long runs of one colour is what the
// movie files code best, so the films stay small.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer.h"

namespace movies {

uint16_t Rgb(int r, int g, int b);
// Mixes two colours, t of 0..256 towards b.
uint16_t Mix(uint16_t a, uint16_t b, int t);

struct Picture {
    int width;
    int height;
    std::vector<uint16_t> pixels;  // top row first

    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    void Clear(uint16_t colour);
    void Set(int x, int y, uint16_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
    }
    void FillRect(int x, int y, int w, int h, uint16_t colour);
    // Rows y0..y1-1, each in one colour from c0 to c1.
    void RowGradient(int y0, int y1, uint16_t c0, uint16_t c1);
    void FillEllipse(double cx, double cy, double rx, double ry, uint16_t colour);
    // Even-odd rule, sampled at pixel centres.
    void FillPolygon(const double* xy, int points, uint16_t colour);
    // A bar of the given thickness with round ends.
    void ThickLine(double x0, double y0, double x1, double y1, double thickness, uint16_t colour);
};

// Capital letters, digits and a few signs, 5 x 7 cells drawn as blocks of `scale` pixels.
// Returns the width drawn.
int DrawText(Picture& p, int x, int y, const std::string& text, int scale, uint16_t colour);
int TextWidth(const std::string& text, int scale);
// The letters filled with a colour per row (from c0 at the top to c1 at the bottom).
void DrawTextGradient(Picture& p, int x, int y, const std::string& text, int scale, uint16_t c0, uint16_t c1);

struct HorseLook {
    uint16_t coat;
    uint16_t coatDark;   // far legs, mane and tail
    uint16_t silk;       // jockey's body
    uint16_t sleeve;
    uint16_t cap;
    uint16_t cloth;      // saddle cloth
    bool silhouette = false;  // everything in the coat colour
};

// A horse galloping to the right with its jockey. (x, ground) is below the middle of the
// body; a body is about 90 x scale pixels long. phase runs 0..1 over one stride.
void DrawHorse(Picture& p, double x, double ground, double scale, double phase, const HorseLook& look);

// ---- Sound ---------------------------------------------------------------------------------

class Noise {
public:
    // Nearby seeds give unrelated series.
    explicit Noise(uint32_t seed) {
        seed *= 0x9E3779B1u;
        seed ^= seed >> 16;
        seed *= 0x85EBCA6Bu;
        seed ^= seed >> 13;
        seed *= 0xC2B2AE35u;
        seed ^= seed >> 16;
        state_ = seed ? seed : 1;
    }
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // -1..1
    double Signed() { return (Next() & 0xFFFF) / 32767.5 - 1.0; }
    int Range(int n) { return static_cast<int>(Next() % uint32_t(n)); }

private:
    uint32_t state_;
};

// Mono samples in -1..1 at `rate`.
struct Track {
    int rate;
    std::vector<double> samples;

    Track(int r, double seconds) : rate(r), samples(size_t(r * seconds), 0.0) {}
    // A brass-like note: a few harmonics with a soft attack and release.
    void Note(double start, double length, double frequency, double volume);
    // A hoof beat: a short low thud.
    void Thud(double start, double volume, Noise& noise);
    // Crowd noise rising from v0 to v1 over the span.
    void Crowd(double start, double length, double v0, double v1, Noise& noise);
    // The track as a film's mono sound at its rate, in samples of 8 or 16 bits.
    Sound ToSound(int bits) const;
};

}  // namespace movies
