#include "raster.h"

#include <algorithm>

namespace race_graphics {

namespace {

float Lit(float nx, float ny, float nz)
{
    const float l = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    const float d = (nx * kLightX + ny * kLightY + nz * kLightZ) / l;
    return std::clamp(0.28f + 0.78f * std::max(d, 0.0f), 0.0f, 1.0f);
}

// The samples of the rasters this thread gave up, kept for the next raster of the same size: the
// frames of a set share their size, and each fresh block of a megabyte and more was mapped and
// faulted in page by page (most of the painting's time in the sanitized build). Only a block of
// exactly the size asked is taken again, so that a read past the samples still falls outside it.
constexpr size_t kSpareSampleBlocks = 4;
thread_local std::vector<std::vector<Fragment>> t_spareSamples;

}  // namespace

Raster::Raster(int width, int height) : width_(width), height_(height)
{
    const size_t count = size_t(width) * height * kSamples * kSamples;
    for (auto it = t_spareSamples.begin(); it != t_spareSamples.end(); ++it)
        if (it->size() == count) {
            samples_ = std::move(*it);
            t_spareSamples.erase(it);
            std::fill(samples_.begin(), samples_.end(), Fragment{});
            return;
        }
    samples_.assign(count, Fragment{});
}

Raster::~Raster()
{
    if (samples_.empty()) return;
    if (t_spareSamples.size() == kSpareSampleBlocks) t_spareSamples.erase(t_spareSamples.begin());
    t_spareSamples.push_back(std::move(samples_));
}

void Raster::Ellipse(Vec2 c, float rx, float ry, float angle, uint8_t material, uint8_t part, float light)
{
    const float r = std::max(rx, ry);
    Shape(c.x - r, c.y - r, c.x + r, c.y + r, material, part, [&](Vec2 p, Fragment& f) {
        const Vec2 q = Rotated(p - c, -angle);
        const float nx = q.x / rx, ny = q.y / ry, d = nx * nx + ny * ny;
        if (d > 1) return false;
        const Vec2 n = Rotated({nx, ny}, angle);
        f.shade = Lit(n.x, n.y, std::sqrt(1 - std::min(d, 1.0f))) * light;
        f.u = nx;
        f.v = ny;
        return true;
    });
}

void Raster::LimbCoords(Vec2 a, Vec2 b, float ra, float rb, uint8_t material, uint8_t part, float light)
{
    const Vec2 d = b - a;
    const float len2 = std::max(Dot(d, d), 1e-6f);
    const Vec2 side = Normalised(Perp(d));
    const float r = std::max(ra, rb);
    Shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, material, part,
          [&](Vec2 p, Fragment& f) {
              const float t = std::clamp(Dot(p - a, d) / len2, 0.0f, 1.0f);
              const Vec2 closest = a + d * t;
              const float radius = ra + (rb - ra) * t;
              const Vec2 off = p - closest;
              const float dist = Length(off);
              if (dist > radius) return false;
              // Across the limb: a cylinder's normal.
              const float across = Dot(off, side) / std::max(radius, 0.01f);
              const Vec2 n2 = side * across;
              f.shade = Lit(n2.x, n2.y, std::sqrt(std::max(0.0f, 1 - across * across))) * light;
              f.u = t;
              f.v = across;
              return true;
          });
}

void Raster::Limb(Vec2 a, Vec2 b, float ra, float rb, uint8_t material, uint8_t part, float light)
{
    LimbCoords(a, b, ra, rb, material, part, light);
}

void Raster::Polygon(const std::vector<Vec2>& pts, uint8_t material, uint8_t part, float shade)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Shape(x0, y0, x1, y1, material, part, [&](Vec2 p, Fragment& f) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        f.shade = shade;
        return in;
    });
}

std::vector<Pixel> Raster::Resolve(float rimShade, float contactShade) const
{
    const int n = kSamples;
    std::vector<Pixel> out(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The (material, part) most samples carry, their mean shade and coordinates.
            // At most one tally a sample, each summed in the samples' order; the first of the
            // largest count in key order wins.
            struct Tally {
                int key = 0;
                int count = 0;
                uint16_t depth = 0;
                float shade = 0, u = 0, v = 0;
            };
            Tally tallies[n * n];
            int kinds = 0;
            int covered = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const Fragment& f = samples_[size_t(y * n + sy) * width_ * n + x * n + sx];
                    if (!f.material) continue;
                    ++covered;
                    const int key = f.material << 8 | f.part;
                    int k = 0;
                    while (k < kinds && tallies[k].key != key) ++k;
                    if (k == kinds) tallies[kinds++].key = key;
                    Tally& t = tallies[k];
                    ++t.count;
                    t.depth = std::max(t.depth, f.depth);
                    t.shade += f.shade;
                    t.u += f.u;
                    t.v += f.v;
                }
            if (covered * 2 < n * n) continue;
            int best = -1, bestCount = 0, bestKey = 0;
            for (int k = 0; k < kinds; ++k)
                if (tallies[k].count > bestCount || (tallies[k].count == bestCount && tallies[k].key < bestKey))
                    best = k, bestCount = tallies[k].count, bestKey = tallies[k].key;
            const Tally& t = tallies[best];
            Pixel& p = out[size_t(y) * width_ + x];
            p.material = uint8_t(t.key >> 8);
            p.part = uint8_t(t.key & 255);
            p.depth = t.depth;
            p.shade = t.shade / float(t.count);
            p.u = t.u / float(t.count);
            p.v = t.v / float(t.count);
        }
    // A darker rim against the background and where a shape in front meets one behind.
    std::vector<Pixel> lit = out;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Pixel& p = lit[size_t(y) * width_ + x];
            if (!p.Solid()) continue;
            bool rim = false, behind = false;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                const Pixel& q = out[size_t(ny) * width_ + nx];
                if (!q.Solid()) rim = true;
                else if (q.depth > p.depth + 1 && q.part != p.part) behind = true;
            }
            if (rim) p.shade *= rimShade;
            else if (behind) p.shade *= contactShade;
        }
    return lit;
}

}  // namespace race_graphics
