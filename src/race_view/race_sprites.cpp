// The runner sprites and the scenery layers (race_sprites.h): each runner's frame sets in the two
// buffers, the animation, the placement and markers of every view, the hit test, the scrolling
// bands and the course strip.
#include "race_view/race_sprites.h"

#include <algorithm>

#include "framework/random.h"
#include "framework/software_surface.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_scene.h"
#include "race_view/race_views.h"
#include "race_view/turn_view_model.h"

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

// Chooses, places and draws the runner sprites, and scrolls the scenery behind them. SetSpriteSet
// points a sprite record into the graphics buffers for one view; the drawing functions then step
// its frame where the view asks for it, place it with PlaceRunner from the camera, its distance
// and its lane, and draw body, rider and markers. They leave the drawn body and its rectangle in
// the record, where HitTest reads them later. The bands keep their scroll state between calls, so
// they are set up once and then drawn frame by frame.
constexpr int32_t kTurnPassBottom = 220;

RaceScene& Sc() { return g_RaceScene; }
bool Mirror() { return Sc().SceneFlags.Has(kMirrorCourse); }
const uint16_t* SpriteWords(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }

// The buffers once the race graphics have taken them (nothing is drawn before).
const uint8_t* SpriteAt(uint32_t offset) { return g_RaceGraphics.Sprites ? g_RaceGraphics.Sprites + offset : nullptr; }
// Null also while the buffer is shorter than the layout's end, so the callers need to test the
// pointer and not the size.
const uint8_t* SceneryAt(uint32_t offset)
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    return b.Scenery && b.ScenerySize >= S::kEnd ? b.Scenery + offset : nullptr;
}

// Brings negatives into 0..m-1 as well: Mod(-30, 800) is 770, where % alone gives -30. A modulus
// of 0 or less gives 0 instead of a division by zero.
int32_t Mod(int32_t a, int32_t m) { return m > 0 ? ((a % m) + m) % m : 0; }

// A rectangle's clip for the duration of a drawing.
class ClipTo {
public:
    // Narrows the clip already set instead of replacing it, so the drawing stays inside the
    // caller's clip too; the destructor puts the old one back. The surface must outlive this
    // object.
    ClipTo(Surface& surface, const Rect& r) : surface_(surface), saved_(surface.clip)
    {
        Rect c = surface.clip;
        c.Intersect(r);
        surface.clip = c;
    }
    ~ClipTo() { surface_.clip = saved_; }

private:
    Surface& surface_;
    Rect saved_;
};

// An 8-bit picture through a table, index 0 left.
void BlitThrough(Surface& surface, const uint16_t* table, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels)
{
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(table);
    surface.BlitIndexedTransparent(x, y, w, h, w, pixels);
    surface.SetColourTable(saved);
}

uint32_t SetFrames(uint32_t kind) { return SpriteSetFrameCount(kind); }

// The player's marker and, in the views that show it, the speech marker of the commentary's subject.
}  // namespace

bool IsCommentarySubject(uint32_t runner)
{
    const RaceCommentary* c = Sc().Commentary;
    return c && c->LastSubject < kMaxRunners && c->LastSubject == runner && runner < Sc().RunnerCount();
}

namespace {

bool IsPlayers(uint32_t runner) { return runner < kMaxRunners && RunnerField::data.SpriteKinds[runner] < kSpriteOther; }

void DrawMarkers(Surface& surface, uint32_t view, uint32_t runner, int32_t x, int32_t y, int32_t w)
{
    const bool mirror = Mirror();
    const uint32_t counter = Sc().DisplayFrame;
    for (const MarkerPlacement& m : {IsPlayers(runner) ? PlacePlayerMarker(view, x, y, w, mirror, counter) : MarkerPlacement{},
                                     IsCommentarySubject(runner) ? PlaceSpeechMarker(view, x, y, w, mirror, counter) : MarkerPlacement{}})
        if (m.shown) DrawSheetPicture(surface, m.picture, m.x, m.y);
}

// A body (16-bit, keyed) and its rider through a table, remembered for the hit test.
void DrawBodyAndRider(Surface& surface, RaceRunnerSprite& r, const uint8_t* body, int32_t w, int32_t h, const RunnerPlacement& p,
                      const uint8_t* rider, int32_t rw, int32_t rh, const uint16_t* riderTable, bool small)
{
    // The rider goes over the body, but the body alone is remembered, so a point on the rider
    // outside the body's pixels does not hit the runner.
    surface.Blit16Keyed(p.x, p.y, w, h, w, SpriteWords(body));
    if (rider) BlitThrough(surface, riderTable, p.riderX, p.riderY, rw, rh, rider);
    if (small) {
        r.LastSmall = body;
        r.SmallRect = Rect(p.x, p.y, w, h);
    } else {
        r.LastBody = body;
        r.BodyRect = Rect(p.x, p.y, w, h);
        r.LastBodyWidth = uint32_t(w);
    }
}

// The rider frames are read from rows 0 and 1; a higher value is reset in the record itself, which
// keeps the frame offset within these two rows.
uint32_t RiderRow(RaceRunnerSprite& r)
{
    if (r.Urging > 1) r.Urging = 0;
    return r.Urging;
}

// ---- The turn view's layers ----

// A table with a silks slot's ramp put in place of a range (RecolourNineStep's mapping, on the
// table instead of the pixels).
void PutRamp(uint16_t* table, const uint16_t* rider, uint32_t first, uint32_t steps, uint32_t slot)
{
    for (uint32_t k = 0; k < steps; ++k) table[first + k] = rider[kNineStepBase[slot] + k];
}

// A piece of a turn-view sheet on the body at (x, y), w wide; nothing for a missing piece.
struct TurnDraw {
    Surface& surface;
    const TurnViewModel& model;
    int32_t x, y, w;
    uint32_t segment, row, frame;
    bool mirror;

    void Piece(uint32_t layer, uint32_t group, const uint16_t* table, uint32_t rangeStart = 0, uint32_t target = 0,
               uint32_t steps = 0) const
    {
        const TurnPiece& p = model.pieces[layer][segment][row];
        // Groups count from 1 and 0 stands for nothing to draw, so callers can pass a card's group
        // without testing it.
        if (!p.Present() || group == 0 || group > TurnLayerGroups(layer)) return;
        const TurnPieceBlock& b = model.blocks[p.block + group - 1];
        static constexpr uint32_t kSheets[kTurnSheets] = {P::kTurnRiderSheet, P::kTurnPieceSheet, P::kTurnSilks, P::kTurnSilksPieces};
        const uint8_t* pixels = SpriteAt(kSheets[b.sheet] + b.offset + frame * b.FrameBytes());
        if (!pixels) return;
        // The other direction's sheets are the mirror images.
        const int32_t dx = mirror ? p.dx : w - p.dx - b.w;
        const ColourWord* saved = surface.colourTable;
        surface.SetColourTable(table);
        if (steps) surface.BlitIndexedShifted(x + dx, y + p.dy, b.w, b.h, b.w, pixels, int32_t(rangeStart), int32_t(target), int32_t(steps - 1));
        else surface.BlitIndexedTransparent(x + dx, y + p.dy, b.w, b.h, b.w, pixels);
        surface.SetColourTable(saved);
    }
};

const uint16_t* SheetTable(uint32_t sheet, uint32_t pixels) { return SpriteWords(SpriteAt(sheet + pixels)); }

}  // namespace

// ---- Sprite records ----

void ResetRunnerSprite(RaceRunnerSprite& sprite, uint32_t index)
{
    // The record is cleared first, so nothing of an earlier use stays. An index past the runners
    // has no card and gets coat group 0, as does a group out of range; the lookups by coat group
    // rely on this.
    sprite = RaceRunnerSprite{};
    sprite.RunnerIndex = index;
    sprite.CoatGroup = index < kMaxRunners ? RunnerField::Card(index).CoatGroup : 0;
    if (sprite.CoatGroup >= kCoatGroups) sprite.CoatGroup = 0;
    // Lanes are counted in tenths: runner 3 starts in lane 30, which PlaceRunner turns into 3 * 17
    // = 51 rows.
    sprite.Lane = int32_t(10 * index);
}

uint32_t SpriteSetFrameCount(uint32_t kind)
{
    if (kind == kSpritesNone || kind > kSpritesWinnersLap) return 0;
    return kind == kSpritesGate || kind == kSpritesParadeWalk ? kWalkFrames : kGallopFrames;
}

void SetSpriteSet(RaceRunnerSprite& sprite, uint32_t kind)
{
    // The remembered bodies go with the old set. HitTest would otherwise read their pixels in the
    // new view's format, 8-bit in the bend and 16-bit elsewhere.
    sprite.SmallBodyFrames = sprite.SmallJockeyFrames = nullptr;
    sprite.LastBody = sprite.LastSmall = nullptr;
    sprite.BodyRect = sprite.SmallRect = Rect(0, 0, 0, 0);
    sprite.Frame = sprite.Urging = sprite.Backing = 0;
    sprite.BodyFrames = sprite.JockeyFrames = nullptr;
    // A kind without frames leaves BodyFrames null, and the drawing functions skip such a runner.
    const uint32_t count = SetFrames(kind);
    if (count == 0) return;
    const uint32_t i = sprite.RunnerIndex;
    const uint32_t block = P::Runner(std::min(i, kRunnerSlots - 1));
    switch (kind) {
        case kSpritesGate:
            sprite.BodyFrames = SpriteAt(block + P::kWalkBodies);
            sprite.JockeyFrames = SpriteAt(block + P::kWalkRider);
            break;
        case kSpritesParadeWalk:
            // The lead ponies walk with their outriders.
            sprite.BodyFrames = SpriteAt(i < Sc().RunnerCount() ? block + P::kWalkBodies : P::kPony);
            sprite.JockeyFrames = SpriteAt(i < Sc().RunnerCount() ? block + P::kWalkRider : P::kPonyRider);
            break;
        case kSpritesSide:
        case kSpritesParadeTrot:
            sprite.BodyFrames = SpriteAt(block + P::kGallopBodies);
            sprite.JockeyFrames = SpriteAt(block + P::kGallopRider);
            sprite.SmallBodyFrames = SpriteAt(block + P::kSmallBodies);
            sprite.SmallJockeyFrames = SpriteAt(block + P::kSmallRider);
            break;
        case kSpritesTurn:
            // The turn bodies are shared by coat group instead of kept per runner; DrawTurnRunner
            // puts the runner's own colours on while drawing.
            sprite.BodyFrames = SpriteAt(P::TurnBodies(sprite.CoatGroup));
            sprite.JockeyFrames = SpriteAt(P::kTurnSilks);
            break;
        case kSpritesStraight:
            sprite.BodyFrames = SceneryAt(S::StraightBodies(std::min(i, kRunnerSlots - 1)));
            sprite.JockeyFrames = SpriteAt(block + P::kStraightRider);
            break;
        case kSpritesWinnersLap:
            // The lap rider is kept in the first galloping rider's place.
            sprite.BodyFrames = SpriteAt(block + P::kGallopBodies);
            sprite.JockeyFrames = SpriteAt(P::Runner(0) + P::kGallopRider);
            break;
        default: break;
    }
    // A random start keeps the runners from moving in step. The count is above 0 here, as kinds
    // without frames have returned earlier.
    sprite.Frame = RandomBelow(uint16_t(count));
}

void StepFrame(RaceRunnerSprite& sprite, uint32_t count)
{
    sprite.Frame = sprite.Frame + 1 >= count ? 0 : sprite.Frame + 1;
}

void StepFrameBack(RaceRunnerSprite& sprite, uint32_t count) { sprite.Frame = (sprite.Frame ? sprite.Frame : count) - 1; }

// Looks up the pixel under the point in the body drawn last, the large picture first, and answers
// 1 where it is not 0. A point in the large rectangle is settled there, even on an empty pixel.
// The right and bottom edges count as outside.
int HitTest(const RaceRunnerSprite& sprite, int mode, Point point)
{
    auto inside = [&](const Rect& r) { return point.x >= r.x && point.y >= r.y && point.x < r.x + r.w && point.y < r.y + r.h; };
    if (sprite.LastBody && inside(sprite.BodyRect)) {
        // With the body at (100, 50) and 128 wide, the point (103, 52) gives 2 * 128 + 3 = 259.
        // The bend's bodies have one byte per pixel, the others two, here bytes 518 and 519.
        const uint32_t at = uint32_t(point.y - sprite.BodyRect.y) * uint32_t(sprite.BodyRect.w) + uint32_t(point.x - sprite.BodyRect.x);
        if (mode == kPhaseBend) return sprite.LastBody[at] != 0 ? 1 : 0;
        return (sprite.LastBody[2 * at] | sprite.LastBody[2 * at + 1]) != 0 ? 1 : 0;
    }
    if (sprite.LastSmall && inside(sprite.SmallRect)) {
        const uint32_t at = uint32_t(point.y - sprite.SmallRect.y) * uint32_t(sprite.SmallRect.w) + uint32_t(point.x - sprite.SmallRect.x);
        return (sprite.LastSmall[2 * at] | sprite.LastSmall[2 * at + 1]) != 0 ? 1 : 0;
    }
    return 0;
}

// ---- Placement ----

RunnerPlacement PlaceRunner(uint32_t view, int32_t c, int32_t d, int32_t l, int32_t m, int32_t stripTop, bool mirror)
{
    // The callers pass the camera as c, the runner's distance as d, its lane in tenths as l and
    // the strip's marker distance as m. The mirrored course reflects x: a body at x goes to 672 -
    // x, or 728 - x in the small strip, and the rider's offset changes with it.
    RunnerPlacement p;
    // 17 rows to a lane, with the tenths taken apart: lane 25 gives 34 + 85 / 10 = 42.
    const int32_t laneY = 17 * (l / 10) + (17 * (l % 10)) / 10;
    // The views that use this count d in single pixels and the camera in fives: c 100 and d 480
    // give 20, so x is 652, or 20 mirrored.
    const int32_t walkX = mirror ? 5 * c - d : 672 - (5 * c - d);
    switch (view) {
        case kViewGate:
            p.x = walkX;
            p.y = 335 - 17 * (l / 10);
            p.riderX = p.x + (mirror ? 42 : 62);
            p.riderY = p.y;
            break;
        case kViewSide:
            // Here the camera and the distance are both in units of five pixels: c 100 and d 96
            // give the same 20.
            p.x = mirror ? (c - d) * 5 : 672 - (c - d) * 5;
            p.y = 335 - laneY;
            p.riderX = mirror ? p.x : p.x + 56;
            p.riderY = p.y - 4;
            break;
        case kViewSmall:
            // Half the side view's scale, measured from the marker distance: m 300 and d 260 give
            // 100, so x is 628, or 100 mirrored.
            p.x = mirror ? (m - d) * 5 / 2 : 728 - (m - d) * 5 / 2;
            p.y = stripTop + 20 - l / 10;
            p.riderX = p.x + (mirror ? 6 : 30);
            p.riderY = p.y + 1;
            break;
        case kViewStraight:
            // Seen from the other side: x runs the opposite way to the side view, and higher lanes
            // lie further down the screen instead of further up.
            p.x = mirror ? 672 - ((c - d) * 5 + 2) : (c - d) * 5 + 2;
            p.y = 46 + laneY;
            p.riderX = mirror ? p.x + 56 : p.x;
            p.riderY = p.y - 4;
            break;
        case kViewParadeWalk:
            p.x = walkX;
            p.y = 46 + laneY;
            p.riderX = p.x + (mirror ? 42 : 62);
            p.riderY = p.y;
            break;
        case kViewParadeTrot:
            p.x = walkX;
            p.y = 46 + laneY;
            p.riderX = mirror ? p.x : p.x + 56;
            p.riderY = p.y - 4;
            break;
        default:  // the winner's lap
            p.x = walkX;
            p.y = 46 + 17 * (l / 10);
            p.riderX = mirror ? p.x : p.x + 56;
            p.riderY = p.y - 4;
            break;
    }
    return p;
}

MarkerPlacement PlacePlayerMarker(uint32_t view, int32_t x, int32_t y, int32_t w, bool mirror, uint32_t frameCounter)
{
    MarkerPlacement m{true, 0, y - 16, 16, kSheetPlayerMarkers + frameCounter % 4};
    if (view == kViewSmall) {
        m.x = mirror ? x + 4 : x + 52;
        m.y = y - 20;
    } else if (view == kViewStraight) {
        // The sides are swapped against the other large views, because the runners go the other
        // way across the screen here.
        m.x = mirror ? x + w - 32 : x + 16;
    } else {
        m.x = mirror ? x + 16 : x + w - 32;
    }
    return m;
}

MarkerPlacement PlaceSpeechMarker(uint32_t view, int32_t x, int32_t y, int32_t w, bool mirror, uint32_t frameCounter)
{
    if (view == kViewSide) return {true, mirror ? x + 32 : x + w - 56, y - 30, 24, kSheetSpeechBig + frameCounter % 5};
    if (view == kViewSmall) return {true, mirror ? x + 24 : x + 32, y - 16, 16, kSheetSpeechSmall + frameCounter % 5};
    return {};
}

// ---- Drawing the runners ----

void DrawSheetPicture(Surface& surface, uint32_t picture, int32_t x, int32_t y)
{
    const uint8_t* sheet = SceneryAt(S::kSpriteSheet);
    if (!sheet || picture >= kSheetPictures) return;
    const int32_t size = SheetPictureSize(picture);
    BlitThrough(surface, SpriteWords(sheet + kSheetPixels), x, y, size, size, sheet + SheetPictureOffset(picture));
}

void DrawGateRunner(Surface& surface, uint32_t runner, int animate)
{
    RaceScene& s = Sc();
    RaceRunnerSprite& r = s.Runners[runner];
    if (!r.BodyFrames) return;
    // The counter moves on animated calls alone and lets every second one step the frame, so the
    // walk runs at half the drawing rate. From 0, the first call holds the frame and the second
    // steps it.
    if (animate && (r.GateCalls++ & 1)) {
        if (r.Backing) StepFrameBack(r, kWalkFrames);
        else StepFrame(r, kWalkFrames);
    }
    const uint32_t f = r.Frame % kWalkFrames;
    const RunnerPlacement p = PlaceRunner(kViewGate, s.Camera, r.DisplayDistance, r.Lane, 0, 0, Mirror());
    DrawBodyAndRider(surface, r, r.BodyFrames + f * kBodyFrame16, kBodyWidth, kBodyHeight, p,
                     r.JockeyFrames ? r.JockeyFrames + f * kWalkRiderFrame : nullptr, kWalkRiderWidth, kWalkRiderHeight,
                     GetRiderColourTable(), false);
    DrawMarkers(surface, kViewGate, runner, p.x, p.y, kBodyWidth);
}

void DrawSmallRunner(Surface& surface, uint32_t runner, int32_t stripTop)
{
    RaceScene& s = Sc();
    RaceRunnerSprite& r = s.Runners[runner];
    if (!r.SmallBodyFrames) return;
    // The frame is used as it stands; stepping is left to the large picture, which shares the
    // record's frame, so both show the same stride.
    const uint32_t f = r.Frame % kGallopFrames, row = RiderRow(r);
    const RunnerPlacement p = PlaceRunner(kViewSmall, s.Camera, r.DisplayDistance, r.Lane, s.MarkerDistance, stripTop, Mirror());
    // Row 1 of the rider begins after kGallopFrames frames, so urging changes the rider and leaves
    // the body's stride as it is.
    DrawBodyAndRider(surface, r, r.SmallBodyFrames + f * kSmallBodyFrame16, kSmallBodyWidth, kSmallBodyHeight, p,
                     r.SmallJockeyFrames ? r.SmallJockeyFrames + (row * kGallopFrames + f) * kSmallRiderFrame : nullptr,
                     kSmallRiderWidth, kSmallRiderHeight, GetSmallRiderColourTable(), true);
    DrawMarkers(surface, kViewSmall, runner, p.x, p.y, kSmallBodyWidth);
}

namespace {

// A galloping runner of the side view or the straight: its frame stepped first (unless the still),
// the rider's row by its urging.
void DrawGallopingRunner(Surface& surface, uint32_t runner, uint32_t view, int step)
{
    RaceScene& s = Sc();
    RaceRunnerSprite& r = s.Runners[runner];
    if (!r.BodyFrames) return;
    if (step) StepFrame(r, kGallopFrames);
    const uint32_t f = r.Frame % kGallopFrames, row = RiderRow(r);
    const RunnerPlacement p = PlaceRunner(view, s.Camera, r.DisplayDistance, r.Lane, 0, 0, Mirror());
    DrawBodyAndRider(surface, r, r.BodyFrames + f * kBodyFrame16, kBodyWidth, kBodyHeight, p,
                     r.JockeyFrames ? r.JockeyFrames + (row * kGallopFrames + f) * kRiderFrame : nullptr, kRiderWidth,
                     kRiderHeight, GetRiderColourTable(), false);
    DrawMarkers(surface, view, runner, p.x, p.y, kBodyWidth);
}

}  // namespace

void DrawSideRunner(Surface& surface, uint32_t runner) { DrawGallopingRunner(surface, runner, kViewSide, 1); }

void DrawStraightRunner(Surface& surface, uint32_t runner, int step) { DrawGallopingRunner(surface, runner, kViewStraight, step); }

void DrawParadeRunner(Surface& surface, uint32_t record, int trot)
{
    RaceScene& s = Sc();
    // The records go on past the field with the lead ponies, so the limit here is the number of
    // records and not the runner count.
    if (record >= kMaxRunners) return;
    RaceRunnerSprite& r = s.Runners[record];
    if (!r.BodyFrames) return;
    const bool walking = !trot;
    const uint32_t count = walking ? kWalkFrames : kGallopFrames;
    StepFrame(r, count);
    const uint32_t f = r.Frame % count;
    const RunnerPlacement p =
        PlaceRunner(walking ? kViewParadeWalk : kViewParadeTrot, s.Camera, r.DisplayDistance, r.Lane, 0, 0, Mirror());
    if (walking) {
        const bool pony = r.RunnerIndex >= s.RunnerCount();
        const uint16_t* table = pony ? SpriteWords(SpriteAt(P::kPonyTable)) : GetRiderColourTable();
        DrawBodyAndRider(surface, r, r.BodyFrames + f * kBodyFrame16, kBodyWidth, kBodyHeight, p,
                         r.JockeyFrames ? r.JockeyFrames + f * kWalkRiderFrame : nullptr, kWalkRiderWidth, kWalkRiderHeight, table, false);
    } else {
        const uint32_t row = RiderRow(r);
        DrawBodyAndRider(surface, r, r.BodyFrames + f * kBodyFrame16, kBodyWidth, kBodyHeight, p,
                         r.JockeyFrames ? r.JockeyFrames + (row * kGallopFrames + f) * kRiderFrame : nullptr, kRiderWidth,
                         kRiderHeight, GetRiderColourTable(), false);
    }
}

void DrawWinnersLapRunner(Surface& surface, uint32_t runner)
{
    RaceScene& s = Sc();
    if (runner >= kMaxRunners) return;
    RaceRunnerSprite& r = s.Runners[runner];
    if (!r.BodyFrames) return;
    StepFrame(r, kGallopFrames);
    const uint32_t f = r.Frame % kGallopFrames;
    const RunnerPlacement p = PlaceRunner(kViewWinnersLap, s.Camera, r.DisplayDistance, r.Lane, 0, 0, Mirror());
    // The first rider row is used whatever the urging, with frames that SetSpriteSet took from
    // runner 0's slot, and no markers are drawn.
    DrawBodyAndRider(surface, r, r.BodyFrames + f * kBodyFrame16, kBodyWidth, kBodyHeight, p,
                     r.JockeyFrames ? r.JockeyFrames + f * kRiderFrame : nullptr, kRiderWidth, kRiderHeight,
                     GetRiderColourTable(), false);
}

// Builds one runner of the bend from layers, each over the one before, starting with the body. g
// shifts the view sideways, and the animation frame is used as it stands. A runner without a
// sprite set, or whose distance and lane have no projection, is not drawn.
void DrawTurnRunner(Surface& surface, uint32_t runner, uint32_t pass, int32_t g)
{
    RaceScene& s = Sc();
    if (runner >= kMaxRunners) return;
    RaceRunnerSprite& r = s.Runners[runner];
    TurnProjection t;
    if (!r.BodyFrames || !ProjectTurnView(r.DisplayDistance - s.Engine.BendStart, r.Lane, t)) return;
    // The lowest row decides the pass: y 150 with height 60 ends at 210 and belongs to pass 0,
    // height 80 ends at 230 and belongs to the other. Two passes thus draw a runner once.
    if ((t.y + t.height <= kTurnPassBottom) != (pass == 0)) return;
    const TurnViewModel& model = GetTurnViewModel();
    const RunnerCard& card = RunnerField::Card(runner);
    const uint32_t depth = t.segment, frame = r.Frame % kTurnAnimationFrames;
    const int32_t x = t.x - g, y = t.y, w = t.width, h = t.height;
    const uint16_t* rider = GetRiderColourTable();
    const uint32_t bracket = std::min<uint32_t>(RunnerField::data.Brackets[runner], 7);
    const uint32_t silks2 = SilksColourSlot(card.GetSilksColour(2)), silks3 = SilksColourSlot(card.GetSilksColour(3));
    // 1. The body with its far rider, the rider's colours in place while the runner is far.
    uint16_t table[256];
    // Coloured in a copy, since the coat table serves other runners of the same group too.
    std::copy_n(GetCoatColourTable(r.CoatGroup), 256, table);
    if (depth <= kTurnRiderDepth)
        for (const auto& [first, slot] : {std::pair{kTurnFarCap, bracket}, {kTurnFarBody, silks2}, {kTurnFarSleeves, silks3}}) {
            // The far rider has two entries for each part, so steps 3 and 7 of the nine-step ramp
            // stand for the whole ramp.
            table[first] = rider[kNineStepBase[slot] + 3];
            table[first + 1] = rider[kNineStepBase[slot] + 7];
        }
    const uint8_t* body = r.BodyFrames + t.offset + frame * uint32_t(w * h);
    BlitThrough(surface, table, x, y, w, h, body);
    r.LastBody = body;
    r.BodyRect = Rect(x, y, w, h);
    r.LastBodyWidth = uint32_t(w);
    const TurnDraw d{surface, model, x, y, w, depth, t.sizeRow, frame, Mirror()};
    const uint16_t* pieces = GetMarkingColourTable();
    const uint16_t* gear = GetGearColourTable();
    auto drawGear = [&](uint32_t layer, uint32_t colour) {
        // Colour 0 means no such gear, and colour n uses entry n - 1 of the ramp starts.
        if (colour) d.Piece(layer, 1, gear, kGearSource, kGearStepBase[colour - 1], kGearSteps);
    };
    // 2. The overlay of the nearest.
    if (depth > kTurnOverlayDepth) d.Piece(kTurnLayerOverlay, 1, SheetTable(P::kTurnSilksPieces, kTurnSilksPiecePixels));
    // 3. Bandages, or the white socks of legs 1, 0, 3 and 2.
    const uint32_t group = r.CoatGroup;
    // Bandages take the place of the socks: with a bandage colour set, no leg marking is drawn.
    // Coat group 0 gets neither socks nor a face marking.
    if (card.GetGearColour(2)) drawGear(kTurnLayerBandages, card.GetGearColour(2));
    else if (group != 0)
        for (uint32_t leg : {1u, 0u, 3u, 2u})
            if (card.HasLegMarking(leg))
                d.Piece(kTurnLayerLeg0 + LegPieceSlot(leg, model.sizes[depth][t.sizeRow].left != 0), 1, pieces);
    // 4. The face marking; 5. the hood; 6. the noseband.
    if (group != 0 && card.GetFaceMarkingGroup()) d.Piece(kTurnLayerFace, card.GetFaceMarkingGroup(), pieces);
    drawGear(kTurnLayerHood, card.GetGearColour(1));
    drawGear(kTurnLayerNoseBand, card.GetGearColour(3));
    // 7. The near rider in the runner's colours.
    if (depth > kTurnRiderDepth) {
        uint16_t colours[256];
        std::copy_n(SheetTable(P::kTurnRiderSheet, kTurnRiderSheetPixels), 256, colours);
        // The silks and the cap go into a copy of the sheet's table, so one set of rider pictures
        // serves the whole field.
        PutRamp(colours, rider, kRiderBody, kNineSteps, silks2);
        PutRamp(colours, rider, kRiderSleeves, kNineSteps, silks3);
        PutRamp(colours, rider, kRiderCap, kNineSteps, bracket);
        d.Piece(kTurnLayerRider, 1, colours);
    }
    // 8. The silks patterns along the ramps of silks colours 0 and 1.
    if (depth > kTurnSilksDepth) {
        const uint16_t* small = GetSmallRiderColourTable();
        d.Piece(kTurnLayerSilksBody, card.GetPattern0SpriteGroup(), small, kSmallBody,
                kSixStepBase[SilksColourSlot(card.GetSilksColour(0))], kSixSteps);
        d.Piece(kTurnLayerSilksSleeves, card.GetPattern1SpriteGroup(), small, kSmallBody,
                kSixStepBase[SilksColourSlot(card.GetSilksColour(1))], kSixSteps);
    }
    // 9. The player's marker above.
    if (IsPlayers(runner)) DrawSheetPicture(surface, kSheetPlayerMarkers + s.DisplayFrame % 4, x + w / 2 - 8, y - 16);
}

// ---- Bands ----

void ScrollBand::SetupBand(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight, int32_t bandWidth, int32_t speed,
                           int32_t reverse, const uint8_t* tile)
{
    // Sizes of 0 become 1, as the tile width is a divisor in the tile count below.
    if (tileWidth == 0) tileWidth = 1;
    if (tileHeight == 0) tileHeight = 1;
    Band = Rect(x, y, bandWidth, tileHeight);
    BandWidth = bandWidth;
    // One tile more than fills the width, since a scrolled band can show part of a tile at both
    // ends: 800 / 200 + 1 = 5.
    TileCount = bandWidth / tileWidth + (tileWidth > 1 ? 1 : 0);
    ScrollSpeed = speed;
    LastPosition = 0;
    FastDiv = FastStep = FastOffset = 0;
    Reverse = reverse;
    TileX = x;
    TileY = y;
    TileWidth = tileWidth;
    TileHeight = tileHeight;
    Tile = tile;
    Table = tile ? SpriteWords(tile + Pixels(tileWidth, tileHeight)) : nullptr;
}

// With a 25, b 10 and a speed of 4, FastDiv is 2, FastStep and FastOffset are 40, and the speed
// then falls to 2. The order matters, because both products need the undivided speed. Where a is
// below b, FastDiv is 0 and the band goes on scrolling in the plain way.
void ScrollBand::EnterFastScroll(int32_t a, int32_t b)
{
    if (b == 0) return;
    FastDiv = a / b;
    FastStep = b * ScrollSpeed;
    FastOffset = b * ScrollSpeed * (FastDiv - 1);
    if (FastDiv != 0) ScrollSpeed /= FastDiv;
}

// Returns the x, within the band, of the rightmost tile, from which the drawing goes leftwards.
// Offset 40 with five tiles of 200 gives 40 + 200 * 3 = 640, and tiles at 640, 440, 240, 40 and
// -160 cover 800 columns.
int32_t ScrollBand::FirstTileX(int32_t position)
{
    int32_t o = position * ScrollSpeed;
    if (FastDiv > 0 && BandWidth > 0) {
        const int32_t old = FastOffset;
        // A call in fast scroll moves FastOffset on, so the result depends on the calls made and
        // not on the position alone. Position 220 with speed 2, FastDiv 2, FastStep and FastOffset
        // 40 and width 800 gives 880 mod 800 - 40 = 40, and FastOffset becomes 80.
        FastOffset = Mod(FastOffset + (FastDiv - 1) * FastStep, BandWidth);
        o = Mod(FastDiv * Mod(o, BandWidth), BandWidth) - old;
        if (o < 0) o += BandWidth;
    }
    o = Reverse ? BandWidth - Mod(o, BandWidth) : Mod(o, BandWidth);
    LastPosition = position;
    return Mod(o, TileWidth) + TileWidth * (TileCount - 2);
}

void ScrollBand::DrawBand(Surface& surface, int32_t position, int moving)
{
    // A band that stands still is drawn from its last position. This comes before the test for a
    // tile, so the scroll state is kept up even without a picture.
    const int32_t x0 = FirstTileX(moving ? position : LastPosition);
    if (!Tile) return;
    ClipTo clip(surface, Band);
    for (int32_t k = 0, x = x0; k < TileCount; ++k, x -= TileWidth)
        surface.Blit16(TileX + x, TileY, TileWidth, TileHeight, TileWidth, SpriteWords(Tile));
}

void ScrollBand::DrawBandIndexed(Surface& surface, int32_t position, int moving)
{
    const int32_t x0 = FirstTileX(moving ? position : LastPosition);
    if (!Tile) return;
    ClipTo clip(surface, Band);
    for (int32_t k = 0, x = x0; k < TileCount; ++k, x -= TileWidth)
        BlitThrough(surface, Table, TileX + x, TileY, TileWidth, TileHeight, Tile);
}

void ScrollBand::MoveTo(int32_t y)
{
    // The clip and the tiles must move together, or the tiles would be cut off at the old place.
    Band.y = y;
    TileY = y;
}

// ---- The course strip ----

namespace {

// One entry per 50 metres: the plain pictures 0..2.
constexpr uint8_t kStripScenery[80] = {
    0, 0, 0, 0, 0, 0, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0,  //
    0, 0, 1, 0, 2, 0, 1, 0, 0, 0, 2, 0, 0, 1, 0, 0,  //
    1, 2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 1, 0,  //
    0, 0, 1, 0, 0, 2, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0,  //
    1, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 1, 0, 1, 0, 0,
};

const CourseSegment* SegmentAt(uint32_t index)
{
    const CourseTables& t = g_CourseTables;
    return index < t.segmentCount && index < kMaxSegments ? &t.segments[index] : nullptr;
}

}  // namespace

uint32_t StripSceneryPicture(int32_t position)
{
    // Position 3200 is entry 6, picture 2. Negative positions take the first entry, and those from
    // 39500 on the last.
    return kStripScenery[std::clamp(position / 500, 0, 79)];
}

void CourseStripBand::SetupCourseStrip(Rect rectangle, int32_t bandWidth, int32_t reverse, const uint8_t* tiles,
                                       uint32_t firstSegment, int32_t finishDistance)
{
    SetupBand(rectangle.x, rectangle.y, rectangle.w, rectangle.h, bandWidth, 1, reverse, tiles);
    StandsInView = 0;
    Segment = SegmentAt(firstSegment) ? firstSegment : kNoCourseEntry;
    const uint32_t count = g_CourseTables.segmentCount;
    // Goes along the links past segments that begin beyond the first view: with the finish at
    // 16000, a segment at 1700 (17000) is passed and one at 1600 ends the search. The last linked
    // segment is kept in any case, and the step count ends the walk should the links form a ring.
    for (uint32_t steps = 0; steps < count && Segment != kNoCourseEntry; ++steps) {
        const CourseSegment& seg = *SegmentAt(Segment);
        if (seg.position * 10 <= finishDistance + 799 || !SegmentAt(seg.next)) break;
        Segment = seg.next;
    }
}

// Draws the strip with p at its left edge, one unit per pixel, walking the segments from right to
// left. Segment is kept between calls and moves along the links alone, so a larger p later does
// not bring back segments already passed; SetupCourseStrip starts afresh.
void CourseStripBand::DrawCourseStrip(Surface& surface, int32_t p)
{
    const CourseSegment* seg = SegmentAt(Segment);
    if (!seg) return;
    const int32_t W = BandWidth, T = TileWidth;
    const uint32_t count = g_CourseTables.segmentCount;
    // 1. The segment that begins within the strip.
    for (uint32_t steps = 0; seg->position * 10 > p + W - 1; ++steps) {
        if (steps >= count || !SegmentAt(seg->next)) return;
        Segment = seg->next;
        seg = SegmentAt(Segment);
    }
    // 2 and 3. From the right edge leftwards, segment by segment.
    StandsInView = 0;
    bool endMarked = false;
    int32_t right = W;
    ClipTo clip(surface, Band);
    for (uint32_t steps = 0; seg && steps <= count; ++steps) {
        const uint32_t k = seg->kind;
        if (k >= kSegmentStandsEnd && k <= kSegmentStandsOtherEnd) {
            // Once the end of the stands for this direction is met, the flag stays 0 for the rest
            // of the walk; without endMarked, stands further left would set it again.
            if ((k == kSegmentStandsEnd && !Reverse) || (k == kSegmentStandsOtherEnd && Reverse)) {
                StandsInView = 0;
                endMarked = true;
            } else if (!endMarked) {
                StandsInView = 1;
            }
        }
        int32_t g = seg->position * 10;
        // A start far to the left moves up by whole tiles, which keeps the pattern in place: p
        // 1000, T 100 and g 650 give (251 + 99) / 100 = 3 tiles, so g is 950 and drawing begins at
        // x -50.
        if (g < p - T + 1) g += (p - T + 1 - g + T - 1) / T * T;
        for (int32_t x = g - p; x < right; x += T) {
            const uint32_t picture = k != kSegmentPlain && k < uint32_t(kStripPictures) ? k : StripSceneryPicture(p + x);
            const uint8_t* tile = Tile ? Tile + picture * Picture16Bytes(kStripWidth, kStripHeight) : nullptr;
            // The reversed course mirrors the place and not the picture: x -50 with W 800 and T
            // 100 goes to 750.
            const int32_t at = Reverse ? W - x - T : x;
            if (tile) surface.Blit16(TileX + at, TileY, T, TileHeight, T, SpriteWords(tile));
        }
        // The left edge is covered, so the walk ends; otherwise the next segment fills the columns
        // left of this one.
        if (p >= g) return;
        right = g - p;
        // The next segment along the links that starts at or before g.
        const CourseSegment* next = SegmentAt(seg->next);
        for (uint32_t skip = 0; next && next->position * 10 > g && skip < count; ++skip) next = SegmentAt(next->next);
        seg = next;
    }
}
