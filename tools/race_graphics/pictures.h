// The pictures the race graphics are made of, as the entries hold them: 16-bit pictures from the
// art tool's painter, 8-bit pictures with their colour table, and the painters of each kind of
// entry.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "painter.h"
#include "race_view/race_graphics_layout.h"

namespace race_graphics {

using Bytes = std::vector<uint8_t>;

class PaintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Append(Bytes& out, const Bytes& more);
void AppendTable(Bytes& out, const ColourTable& table);
// The painter's pixels as X1R5G5B5 words: transparent pixels 0; an opaque pixel never 0 nor a
// key colour of the keyed copy.
void AppendPicture16(Bytes& out, const art::Painter& p);
uint16_t Word(art::Rgb c);
art::Rgb RgbOf(uint32_t rgb);

// Digits of 3 x 7 pixels, '#' inked: the poles' boards and the number badges.
extern const char* const kSmallDigits[10][7];

// An 8-bit picture whose colours are taken as they come: each new colour gets the next index.
class IndexedPicture {
public:
    IndexedPicture(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * h, 0) {}
    int W() const { return w_; }
    int H() const { return h_; }
    // The colour's index (1..255); throws when the picture would need more.
    uint8_t Index(art::Rgb c);
    void Set(int x, int y, uint8_t index)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[size_t(y) * w_ + x] = index;
    }
    uint8_t Get(int x, int y) const { return pixels_[size_t(y) * w_ + x]; }
    void SetRgb(int x, int y, art::Rgb c) { Set(x, y, Index(c)); }
    // The painter's solid pixels.
    void Take(const art::Painter& p);
    void FillRect(int x, int y, int w, int h, art::Rgb c);
    // Pixels and table.
    void AppendTo(Bytes& out) const;

private:
    int w_, h_;
    std::vector<uint8_t> pixels_;
    std::vector<uint16_t> table_ = std::vector<uint16_t>(256, 0);
    std::map<uint16_t, uint8_t> index_;
    int next_ = 1;
};

// ---- The runners (sprites.cpp) ----
Bytes PaintWalkBodies(uint32_t variant, uint32_t coatGroup, bool mirror);
Bytes PaintGallopBodies(uint32_t coatGroup, bool mirror, bool straight);
Bytes PaintMarkingSheet(uint32_t markingSet, bool mirror);
Bytes PaintSmallSheet(bool mirror);
Bytes PaintSaddleCloth(uint32_t variant, uint32_t runner, bool mirror);
Bytes PaintRiderSilks(bool mirror);
Bytes PaintStraightSilks(bool mirror);
Bytes PaintRiders(uint32_t role, uint32_t entry, bool mirror);
Bytes PaintLeadPony(bool mirror);
Bytes PaintLapRider(bool mirror);
// The paddock's: a pose's base frames (the coat tables colour them), the groom of a pose, the
// standing pose's pieces of entry 598, 599 or 600, and the backdrop with the view's frame (paddock.cpp).
Bytes PaintPaddockBodies(uint32_t pose);
Bytes PaintGroomOverlay(uint32_t pose);
Bytes PaintCallPieces(uint32_t entry);
Bytes PaintPaddockBackdrop();

// ---- Scenery, poles, maps, speakers, the sprite sheet (scenery.cpp, speakers.cpp) ----
Bytes PaintSceneryEntry(uint32_t entry);
Bytes PaintSpeaker(uint32_t entry);
Bytes PaintSpriteSheet();
// The turn view's pictures from its model (turn_view.cpp): the panorama's parts, the dirt band and
// the stand overlays of the entry (the middle parts by the direction of the courses that read
// them); the runners' body sets and sheets (sprites.cpp). The words of the track's colours.
struct TrackSource;
Bytes PaintTurnViewScenery(uint32_t entry, const std::vector<TrackSource>& tracks);
Bytes PaintTurnViewRunners(uint32_t entry);
std::vector<uint16_t> TurnTrackWords(bool dirt, uint32_t going);

}  // namespace race_graphics
