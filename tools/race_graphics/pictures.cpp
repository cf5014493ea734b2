/*
 * Turns painted colours into little-endian bytes, either a 16-bit word per pixel or 8-bit indices
 * followed by a colour table. Both ways pack through Word, so they round colours alike and leave 0
 * to unpainted pixels. An IndexedPicture gathers its table while being drawn on, so AppendTo
 * belongs after the last drawing.
 */
#include "pictures.h"

#include <algorithm>

namespace race_graphics {

const char* const kSmallDigits[10][7] = {
    {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"},
    {"###", "..#", "..#", "###", "#..", "#..", "###"}, {"###", "..#", "..#", "###", "..#", "..#", "###"},
    {"#.#", "#.#", "#.#", "###", "..#", "..#", "..#"}, {"###", "#..", "#..", "###", "..#", "..#", "###"},
    {"###", "#..", "#..", "###", "#.#", "#.#", "###"}, {"###", "..#", "..#", ".#.", ".#.", ".#.", ".#."},
    {"###", "#.#", "#.#", "###", "#.#", "#.#", "###"}, {"###", "#.#", "#.#", "###", "..#", "..#", "###"},
};

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void AppendTable(Bytes& out, const ColourTable& table)
{
    for (uint16_t c : table.c) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
    }
}

uint16_t Word(art::Rgb c)
{
    auto ch = [](int v) { return uint16_t(std::clamp(v, 0, 255) >> 3); };
    uint16_t w = uint16_t(ch(c.r) << 10 | ch(c.g) << 5 | ch(c.b));
    // Black rises one step in each channel; {0, 255, 0} packs to 0x03E0 and leaves as 0x03E1.
    if (w == 0) w = 0x0421;
    if (w == 0x03E0) w = 0x03E1;
    if (w == 0x7C1F) w = 0x7C1E;
    return w;
}

art::Rgb RgbOf(uint32_t rgb) { return art::Rgb{int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)}; }

void AppendPicture16(Bytes& out, const art::Painter& p)
{
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const uint16_t w = p.Solid(x, y) ? Word(p.Get(x, y)) : 0;
            out.push_back(uint8_t(w));
            out.push_back(uint8_t(w >> 8));
        }
}

uint8_t IndexedPicture::Index(art::Rgb c)
{
    const uint16_t w = Word(c);
    // Lookup is by packed word, so {8, 8, 8} and {15, 15, 15}, both 0x0421, share an index.
    const auto it = index_.find(w);
    if (it != index_.end()) return it->second;
    // As an int, next_ can reach 256 and be caught here, before the cast would wrap it to 0.
    if (next_ > 255) throw PaintError("an 8-bit picture needs more than 255 colours");
    const uint8_t i = uint8_t(next_++);
    index_[w] = i;
    table_[i] = w;
    return i;
}

void IndexedPicture::Take(const art::Painter& p)
{
    for (int y = 0; y < std::min(h_, p.H()); ++y)
        for (int x = 0; x < std::min(w_, p.W()); ++x)
            if (p.Solid(x, y)) Set(x, y, Index(p.Get(x, y)));
}

void IndexedPicture::FillRect(int x, int y, int w, int h, art::Rgb c)
{
    // Taken before clipping, so a new colour uses up an index even if the rectangle lies wholly
    // outside.
    const uint8_t i = Index(c);
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) Set(xx, yy, i);
}

void IndexedPicture::AppendTo(Bytes& out) const
{
    out.insert(out.end(), pixels_.begin(), pixels_.end());
    // All 256 words go out, used or not, so the table is always 512 bytes.
    for (uint16_t c : table_) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
    }
}

}  // namespace race_graphics
