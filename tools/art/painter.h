// A small software painter for the art generator: RGB pixels with a transparency mask,
// flat and gradient fills, bevels, ellipses, polygons and anti-aliased text through
// FreeType. Everything is integer or plain float arithmetic in a fixed order, so the same
// input paints the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t);  // t = 0 gives a
Rgb Shade(Rgb c, float f);       // f > 1 lighter, < 1 darker
Rgb FromHsv(float h, float s, float v);

// Deterministic numbers from a seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    int Below(int n) { return n <= 1 ? 0 : int(Next() % uint64_t(n)); }
    float Unit() { return float(Next() >> 40) / float(1 << 24); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint64_t s_;
};
uint64_t Hash(uint64_t a, uint64_t b = 0, uint64_t c = 0);

struct PointF {
    float x, y;
};

class Font;

class Painter {
public:
    Painter(int w, int h, bool opaque = true);
    // A painter's buffers go back to its thread when it ends, for the next painter to reuse.
    ~Painter();
    Painter(const Painter&) = default;
    Painter(Painter&&) = default;
    Painter& operator=(const Painter&) = default;
    Painter& operator=(Painter&&) = default;
    int W() const { return w_; }
    int H() const { return h_; }

    void Set(int x, int y, Rgb c);
    void Blend(int x, int y, Rgb c, float a);
    Rgb Get(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    bool Solid(int x, int y) const { return solid_[size_t(y) * w_ + x] != 0; }
    void Clear() { std::fill(solid_.begin(), solid_.end(), 0); }
    // Leaves the rectangle see-through.
    void ClearRect(int x, int y, int w, int h);

    void Fill(Rgb c) { FillRect(0, 0, w_, h_, c); }
    void FillRect(int x, int y, int w, int h, Rgb c);
    void BlendRect(int x, int y, int w, int h, Rgb c, float a);
    void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    void HGradient(int x, int y, int w, int h, Rgb left, Rgb right);
    // A raised (or sunken) edge of the given width inside the rectangle.
    void Bevel(int x, int y, int w, int h, int width, Rgb light, Rgb dark, bool sunken = false);
    void Frame(int x, int y, int w, int h, Rgb c, int width = 1);
    void RoundRect(int x, int y, int w, int h, int radius, Rgb c);
    void RoundGradient(int x, int y, int w, int h, int radius, Rgb top, Rgb bottom);
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha = 1.0f);
    void Polygon(const std::vector<PointF>& p, Rgb c, float alpha = 1.0f);
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c);
    // Thick quadratic curve from a through control b to c.
    void Curve(PointF a, PointF b, PointF c, float width, Rgb col);
    // The sprite's solid pixels with its top-left at (x, y).
    void Stamp(const Painter& sprite, int x, int y);
    // Every clear pixel beside a drawn one (left, right, above or below) in the colour: a ring
    // that keeps a sprite readable on any ground.
    void Ring(Rgb c);

    // Text in UTF-8, top-left at (x, y), `size` pixels high; returns the advance.
    int Text(Font& font, const std::string& utf8, int x, int y, int size, Rgb c, int outline = 0,
             Rgb outlineColour = {});
    // Centred in the rectangle, shrunk to fit its width.
    void TextCentred(Font& font, const std::string& utf8, int x, int y, int w, int h, int size, Rgb c,
                     int outline = 0, Rgb outlineColour = {});

    // X1R5G5B5 words, top-down rows: transparent pixels are 0, and an opaque pixel never is.
    std::vector<uint16_t> ToWords() const;

private:
    int w_, h_;
    std::vector<Rgb> px_;
    std::vector<uint8_t> solid_;
};

class Font {
public:
    explicit Font(const std::string& path);
    ~Font();
    // Glyph coverage (0..255) of one code point at a pixel size, its offset from the pen on the
    // baseline, and its advance.
    struct Glyph {
        int width = 0, rows = 0, left = 0, top = 0, advance = 0;
        std::vector<uint8_t> coverage;
    };
    const Glyph& Get(uint32_t codePoint, int size);
    int Ascender(int size);
    int Measure(const std::string& utf8, int size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace art
