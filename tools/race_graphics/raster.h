// A small rasteriser for the 8-bit runner pictures: shapes are laid one over another on a grid of
// 3 x 3 samples a pixel, each sample keeping the top shape's material, part, shade and local
// coordinates; a pixel takes the material most of its covered samples have, when they cover at
// least half of it. Materials become index ramps afterwards, so the pixels keep their shading
// whatever colours a table gives them; parts let the pieces (markings, gear, silks, the saddle
// cloth) be cut from exactly the pixels they cover.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace race_graphics {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Normalised(Vec2 a)
{
    const float l = Length(a);
    return l > 1e-6f ? a * (1.0f / l) : Vec2{1, 0};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 Perp(Vec2 a) { return {-a.y, a.x}; }
inline Vec2 Rotated(Vec2 a, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// What one sample holds.
struct Fragment {
    uint8_t material = 0;  // 0: nothing
    uint8_t part = 0;
    uint16_t depth = 0;    // the shape's order: later shapes lie in front
    float shade = 0;       // 0 dark .. 1 light
    float u = 0, v = 0;    // coordinates of the part, where it has them
};

// A resolved pixel.
struct Pixel {
    uint8_t material = 0;
    uint8_t part = 0;
    uint16_t depth = 0;
    float shade = 0;
    float u = 0, v = 0;
    bool Solid() const { return material != 0; }
};

class Raster {
public:
    static constexpr int kSamples = 3;

    Raster(int width, int height);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Lays a shape: for every sample inside the box whose centre `inside` accepts (filling the
    // fragment's shade and coordinates), the fragment with the material, part and the next depth.
    // A template, so that each shape's test is compiled into the loop over its samples.
    template <typename Inside>
    void Shape(float x0, float y0, float x1, float y1, uint8_t material, uint8_t part, const Inside& inside);
    // Shapes with a light from the upper front: an ellipse (rotated), a limb of two radii between
    // two points, and a polygon in one shade.
    void Ellipse(Vec2 centre, float rx, float ry, float angle, uint8_t material, uint8_t part, float light = 1.0f);
    void Limb(Vec2 a, Vec2 b, float ra, float rb, uint8_t material, uint8_t part, float light = 1.0f);
    void Polygon(const std::vector<Vec2>& points, uint8_t material, uint8_t part, float shade);
    // A limb whose fragments carry u (0 at a, 1 at b) and v (-1 .. 1 across).
    void LimbCoords(Vec2 a, Vec2 b, float ra, float rb, uint8_t material, uint8_t part, float light = 1.0f);

    // The pixels: majority material where samples cover half the pixel; edges darkened.
    std::vector<Pixel> Resolve(float rimShade = 0.62f, float contactShade = 0.82f) const;

private:
    int width_, height_;
    uint16_t depth_ = 0;
    std::vector<Fragment> samples_;
};

template <typename Inside>
void Raster::Shape(float x0, float y0, float x1, float y1, uint8_t material, uint8_t part, const Inside& inside)
{
    ++depth_;
    const int n = kSamples;
    const int sx0 = std::max(0, int(std::floor(x0 * n))), sy0 = std::max(0, int(std::floor(y0 * n)));
    const int sx1 = std::min(width_ * n - 1, int(std::ceil(x1 * n))), sy1 = std::min(height_ * n - 1, int(std::ceil(y1 * n)));
    for (int sy = sy0; sy <= sy1; ++sy)
        for (int sx = sx0; sx <= sx1; ++sx) {
            const Vec2 p{(float(sx) + 0.5f) / n, (float(sy) + 0.5f) / n};
            Fragment f;
            if (!inside(p, f)) continue;
            f.material = material;
            f.part = part;
            f.depth = depth_;
            samples_[size_t(sy) * width_ * n + sx] = f;
        }
}

// Which side the light comes from: the upper front of a picture facing right.
inline constexpr float kLightX = 0.45f, kLightY = -0.75f, kLightZ = 0.48f;

}  // namespace race_graphics
