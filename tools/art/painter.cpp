/*
 * Paints into two parallel arrays, one of colours and one marking which pixels are solid. The
 * shape and text calls break down into single pixels that go through Set or Blend, which drop
 * whatever falls outside the picture, so callers may draw past the edges. Text takes glyph
 * coverage from Font, which renders each character and size once and keeps it. When the picture is
 * finished, ToWords packs it into 16-bit words, and the destructor hands large buffers to later
 * painters on the same thread.
 */
#include "painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace art {

namespace {
int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
}  // namespace

// Nothing is clamped: a t outside 0..1 runs past the two colours, and ToWords clips the result
// later. Adding 0.5 before the cut to int rounds to nearest, so halfway from 0 to 255 gives 128.
Rgb Mix(Rgb a, Rgb b, float t)
{
    return Rgb{int(a.r + (b.r - a.r) * t + 0.5f), int(a.g + (b.g - a.g) * t + 0.5f), int(a.b + (b.b - a.b) * t + 0.5f)};
}

Rgb Shade(Rgb c, float f)
{
    // The part of f above 1 is the share of the way to white: at 1.25 a channel of 100 becomes
    // 139, and from 2 up everything is white. Below 1 the channels are scaled and truncated.
    if (f >= 1.0f) return Mix(c, Rgb{255, 255, 255}, std::min(1.0f, f - 1.0f));
    return Rgb{int(c.r * f), int(c.g * f), int(c.b * f)};
}

Rgb FromHsv(float h, float s, float v)
{
    // Hue counts in whole turns, so 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    const float i = std::floor(h * 6), f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    float r, g, b;
    // A hue of 0.25 gives sector 1 with f = 0.5, so full s and v yield (128, 255, 0). The modulo
    // matters when a tiny negative hue rounds up to exactly 1 and gives sector 6, which must count
    // as 0.
    switch (int(i) % 6) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return Rgb{int(r * 255 + 0.5f), int(g * 255 + 0.5f), int(b * 255 + 0.5f)};
}

uint64_t Rng::Next()
{
    // The state moves by a fixed odd step and so passes through all 64-bit values before
    // repeating; the lines below only scramble a copy. Unsigned wrap-around is part of the
    // arithmetic.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Hash(uint64_t a, uint64_t b, uint64_t c)
{
    // Each argument has its own multiplier, so swapping two different small values gives another
    // seed.
    Rng r(a * 1000003u + b * 7919u + c * 104729u + 17);
    r.Next();
    return r.Next();
}

namespace {

// The buffers of the last few large painters this thread ended. The generators make one painter
// after another of the same sizes (a title picture each, a horse each); a fresh block of a
// megabyte and more is mapped anew and faulted in page by page, where a kept one is only
// written over (the pixels start the same either way).
// The thread's kept buffers live until the thread ends; a painter ended after that (a static
// one, at the program's end) frees its own.
constexpr size_t kSparePixels = size_t(1) << 16, kSpares = 4;
template <typename T>
using Spares = std::vector<std::vector<T>>;
// A plain pointer and a flag need no destructor, so they can still be read while the thread's
// other objects are being destroyed. Each element type has its own pair.
template <typename T>
thread_local Spares<T>* t_spares = nullptr;
template <typename T>
thread_local bool t_sparesEnded = false;
// Exists for its destructor, which runs at thread end, frees the list and sets the flag that stops
// ThreadSpares from making a new one.
template <typename T>
struct SparesOwner {
    ~SparesOwner()
    {
        delete t_spares<T>;
        t_spares<T> = nullptr;
        t_sparesEnded<T> = true;
    }
};

template <typename T>
Spares<T>* ThreadSpares()
{
    // Null comes back only after the owner has gone; TakeSpare then allocates as usual and
    // KeepSpare leaves the buffer to its painter.
    if (!t_spares<T> && !t_sparesEnded<T>) {
        thread_local SparesOwner<T> owner;
        t_spares<T> = new Spares<T>;
    }
    return t_spares<T>;
}

template <typename T>
void TakeSpare(std::vector<T>& buffer, size_t n, T value)
{
    if (n >= kSparePixels)
        if (Spares<T>* spares = ThreadSpares<T>())
            for (auto at = spares->begin(); at != spares->end(); ++at)
                if (at->capacity() >= n) {
                    // The first block that is large enough wins, not the closest fit. The swap
                    // leaves the caller's old vector in the list, and the erase removes it.
                    buffer.swap(*at);
                    spares->erase(at);
                    break;
                }
    // Writes all n elements, so nothing of an earlier picture shows through a reused block.
    buffer.assign(n, value);
}

template <typename T>
void KeepSpare(std::vector<T>& buffer)
{
    // The test is on capacity in elements, not bytes: 256 x 256 pixels just qualify. The emptied
    // buffers of a moved-from painter stop here.
    if (buffer.capacity() < kSparePixels) return;
    Spares<T>* spares = ThreadSpares<T>();
    if (!spares) return;
    // The oldest block makes room, so sizes no longer in use drop out of the list.
    if (spares->size() >= kSpares) spares->erase(spares->begin());
    spares->push_back(std::move(buffer));
}

}  // namespace

Painter::Painter(int w, int h, bool opaque) : w_(w), h_(h)
{
    // Widening w before the multiplication keeps the product out of int range limits. An opaque
    // painter starts as solid black.
    TakeSpare(px_, size_t(w) * h, Rgb{});
    TakeSpare(solid_, size_t(w) * h, uint8_t(opaque ? 1 : 0));
}

Painter::~Painter()
{
    KeepSpare(px_);
    KeepSpare(solid_);
}

void Painter::Set(int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const size_t i = size_t(y) * w_ + x;
    px_[i] = c;
    solid_[i] = 1;
}

void Painter::Blend(int x, int y, Rgb c, float a)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    const size_t i = size_t(y) * w_ + x;
    if (!solid_[i]) {
        // On a transparent pixel only a nearly opaque touch counts: sprites keep crisp edges.
        if (a >= 0.5f) {
            px_[i] = c;
            solid_[i] = 1;
        }
        return;
    }
    // From full strength up the colour is copied as it is, so a above 1 cannot overshoot in Mix.
    px_[i] = a >= 1 ? c : Mix(px_[i], c, a);
}

void Painter::FillRect(int x, int y, int w, int h, Rgb c)
{
    // An empty or negative width or height makes no pass at all; Bevel and Frame rely on this when
    // their width exceeds half the rectangle.
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) Set(xx, yy, c);
}

void Painter::ClearRect(int x, int y, int w, int h)
{
    // This writes the mask directly instead of through Set, so the loop bounds alone keep the
    // index in range. The old colours stay in px_.
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) solid_[size_t(yy) * w_ + xx] = 0;
}

void Painter::BlendRect(int x, int y, int w, int h, Rgb c, float a)
{
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) Blend(xx, yy, c, a);
}

void Painter::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom)
{
    // Dividing by h - 1 makes the last row exactly the bottom colour: five rows use 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes the top colour.
    for (int yy = 0; yy < h; ++yy) FillRect(x, y + yy, w, 1, Mix(top, bottom, h > 1 ? float(yy) / float(h - 1) : 0));
}

void Painter::HGradient(int x, int y, int w, int h, Rgb left, Rgb right)
{
    for (int xx = 0; xx < w; ++xx) FillRect(x + xx, y, 1, h, Mix(left, right, w > 1 ? float(xx) / float(w - 1) : 0));
}

void Painter::Bevel(int x, int y, int w, int h, int width, Rgb light, Rgb dark, bool sunken)
{
    if (sunken) std::swap(light, dark);
    for (int k = 0; k < width; ++k) {
        FillRect(x + k, y + k, w - 2 * k, 1, light);
        FillRect(x + k, y + k, 1, h - 2 * k, light);
        // Drawn after the light edges, the dark ones own the bottom-left and top-right corners.
        FillRect(x + k, y + h - 1 - k, w - 2 * k, 1, dark);
        FillRect(x + w - 1 - k, y + k, 1, h - 2 * k, dark);
    }
}

void Painter::Frame(int x, int y, int w, int h, Rgb c, int width)
{
    for (int k = 0; k < width; ++k) {
        FillRect(x + k, y + k, w - 2 * k, 1, c);
        FillRect(x + k, y + h - 1 - k, w - 2 * k, 1, c);
        FillRect(x + k, y + k, 1, h - 2 * k, c);
        FillRect(x + w - 1 - k, y + k, 1, h - 2 * k, c);
    }
}

void Painter::RoundRect(int x, int y, int w, int h, int radius, Rgb c) { RoundGradient(x, y, w, h, radius, c, c); }

void Painter::RoundGradient(int x, int y, int w, int h, int radius, Rgb top, Rgb bottom)
{
    radius = std::min(radius, std::min(w, h) / 2);
    for (int yy = 0; yy < h; ++yy) {
        const Rgb c = Mix(top, bottom, h > 1 ? float(yy) / float(h - 1) : 0);
        int inset = 0;
        // Counts rows from the straight part outwards: the first and last rows both get dy =
        // radius, so top and bottom mirror each other.
        const int dy = yy < radius ? radius - yy : yy >= h - radius ? yy - (h - radius - 1) : 0;
        // Measuring at the row's middle keeps the root's argument positive. Radius 5 gives insets
        // of 3, 1, 1, 0 and 0 from the edge inwards.
        if (dy > 0) inset = radius - int(std::sqrt(float(radius * radius - (dy - 0.5f) * (dy - 0.5f))) + 0.5f);
        FillRect(x + inset, y + yy, w - 2 * inset, 1, c);
    }
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha)
{
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = dx * dx + dy * dy;
            // Pixels count by their centres and are touched once each, so a translucent ellipse
            // has an even tint.
            if (d <= 1.0f) Blend(x, y, c, alpha);
        }
}

void Painter::Polygon(const std::vector<PointF>& p, Rgb c, float alpha)
{
    if (p.size() < 3) return;
    float minY = p[0].y, maxY = p[0].y;
    for (const PointF& q : p) {
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    std::vector<float> xs;
    for (int y = std::max(0, int(std::floor(minY))); y <= std::min(h_ - 1, int(std::ceil(maxY))); ++y) {
        const float sy = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            const PointF a = p[i], b = p[(i + 1) % p.size()];
            // An edge owns its upper end but not its lower one, so a corner where the outline
            // passes through a row counts once and crossings come in pairs. Horizontal edges never
            // match, which also avoids a division by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between crossings in pairs, so areas the outline covers twice stay empty. A span
        // from 2.3 to 5.6 paints pixels 2 to 5, whose centres lie inside.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5f)); x <= int(std::floor(xs[i + 1] - 0.5f)); ++x) Blend(x, y, c, alpha);
    }
}

void Painter::Line(float x0, float y0, float x1, float y1, float width, Rgb c)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Too short to have a usable direction, the line becomes a dot instead of dividing by almost
    // zero.
    if (len < 0.01f) {
        Ellipse(x0, y0, width / 2, width / 2, c);
        return;
    }
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Painter::Curve(PointF a, PointF b, PointF c, float width, Rgb col)
{
    PointF prev = a;
    for (int i = 1; i <= 16; ++i) {
        const float t = i / 16.0f, u = 1 - t;
        const PointF q{u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
        Line(prev.x, prev.y, q.x, q.y, width, col);
        // The discs close the wedge-shaped gaps between chords that meet at an angle.
        Ellipse(q.x, q.y, width / 2, width / 2, col);
        prev = q;
    }
}

void Painter::Stamp(const Painter& sprite, int x, int y)
{
    for (int sy = 0; sy < sprite.h_; ++sy)
        for (int sx = 0; sx < sprite.w_; ++sx)
            if (sprite.Solid(sx, sy)) Set(x + sx, y + sy, sprite.Get(sx, sy));
}

void Painter::Ring(Rgb c)
{
    // Neighbours are tested on a copy of the mask; with the live one each new ring pixel would
    // count as drawn and the ring would spread right and down.
    const std::vector<uint8_t> drawn = solid_;
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w_ && y < h_ && drawn[size_t(y) * w_ + x]; };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) Set(x, y, c);
}

int Painter::Text(Font& font, const std::string& utf8, int x, int y, int size, Rgb c, int outline, Rgb outlineColour)
{
    const int base = y + font.Ascender(size);
    auto draw = [&](int ox, int oy, Rgb col) {
        int pen = x;
        for (uint32_t cp : DecodeUtf8(utf8)) {
            const Font::Glyph& g = font.Get(cp, size);
            for (int r = 0; r < g.rows; ++r)
                for (int q = 0; q < g.width; ++q) {
                    const uint8_t a = g.coverage[size_t(r) * g.width + q];
                    // On a clear pixel Blend keeps coverage from 128 up and drops the rest; on
                    // solid ground, including an outline already drawn, edges are smoothed.
                    if (a) Blend(pen + g.left + q + ox, base - g.top + r + oy, col, a / 255.0f);
                }
            pen += g.advance;
        }
        return pen - x;
    };
    // The outline is the text repeated at each offset around the origin, 8 times for 1 and 24
    // times for 2. It comes first so that the final pass lies on top.
    if (outline > 0)
        for (int oy = -outline; oy <= outline; ++oy)
            for (int ox = -outline; ox <= outline; ++ox)
                if (ox || oy) draw(ox, oy, outlineColour);
    return draw(0, 0, c);
}

void Painter::TextCentred(Font& font, const std::string& utf8, int x, int y, int w, int h, int size, Rgb c,
                          int outline, Rgb outlineColour)
{
    if (utf8.empty() || w <= 2 || h <= 2) return;
    while (size > 6 && font.Measure(utf8, size) + 2 * outline > w - 2) --size;
    // Shrinking stops at size 6, so a long text can still be wider than the rectangle; it then
    // sticks out about equally on both sides.
    const int tw = font.Measure(utf8, size);
    Text(font, utf8, x + (w - tw) / 2, y + (h - size) / 2 - size / 10, size, c, outline, outlineColour);
}

std::vector<uint16_t> Painter::ToWords() const
{
    std::vector<uint16_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        if (!solid_[i]) {
            out[i] = 0;
            continue;
        }
        const Rgb c = px_[i];
        // Keeps the top five bits of each channel: (200, 30, 36) becomes 25, 3, 4, or 0x6464.
        uint16_t v = uint16_t((Clamp255(c.r) >> 3) << 10 | (Clamp255(c.g) >> 3) << 5 | (Clamp255(c.b) >> 3));
        // Any colour with all channels below 8 also packs to 0, the value for transparent, so it
        // gets one step in each channel.
        out[i] = v ? v : 0x0421;  // black that stays visible in the transparent modes
    }
    return out;
}

// ---- Fonts ---------------------------------------------------------------------------------

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Map entries stay in place as others are added, so the references Get returns last as long as
    // the Font.
    std::map<std::pair<uint32_t, int>, Glyph> cache;
};

Font::Font(const std::string& path) : impl_(new Impl)
{
    if (FT_Init_FreeType(&impl_->library)) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face)) throw std::runtime_error("cannot open font " + path);
}

Font::~Font()
{
    // The face belongs to the library and must be released first.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

const Font::Glyph& Font::Get(uint32_t cp, int size)
{
    auto key = std::make_pair(cp, size);
    auto it = impl_->cache.find(key);
    if (it != impl_->cache.end()) return it->second;
    Glyph g;
    // The face holds one current size, so it has to be set before each load or metric query.
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(size));
    // A failed load leaves an empty glyph with no advance, which is cached too and not tried
    // again.
    if (FT_Load_Char(impl_->face, cp, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot s = impl_->face->glyph;
        g.width = int(s->bitmap.width);
        g.rows = int(s->bitmap.rows);
        g.left = s->bitmap_left;
        g.top = s->bitmap_top;
        // FreeType gives advances in 64ths of a pixel, so 832 means 13.
        g.advance = int(s->advance.x >> 6);
        g.coverage.resize(size_t(g.width) * g.rows);
        // The next load overwrites FreeType's bitmap, hence the copy. Its rows may be padded to
        // the pitch, while coverage is packed to the width.
        for (int r = 0; r < g.rows; ++r)
            for (int q = 0; q < g.width; ++q)
                g.coverage[size_t(r) * g.width + q] = s->bitmap.buffer[r * s->bitmap.pitch + q];
    }
    return impl_->cache.emplace(key, std::move(g)).first->second;
}

int Font::Ascender(int size)
{
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(size));
    return int(impl_->face->size->metrics.ascender >> 6);
}

int Font::Measure(const std::string& utf8, int size)
{
    int w = 0;
    // Adds the same advances as Text, so the result equals what Text returns; an outline is not
    // included.
    for (uint32_t cp : DecodeUtf8(utf8)) w += Get(cp, size).advance;
    return w;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // Each following byte adds six bits: E5 BC 95 goes from 5 to 0x17C to 0x5F15. A sequence
        // cut off by the string's end yields a value from the bytes present.
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

}  // namespace art
