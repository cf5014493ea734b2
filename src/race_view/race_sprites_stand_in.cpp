// Standing in until the race sprites are built: the records carry no frames. Resetting a
// record, drawing a new set's first frame and the bands' scroll arithmetic are as the display
// keeps them, so that the random draws of a race and the fast-scroll switch happen as they will.
#include "race_view/race_sprites.h"

#include "framework/random.h"
#include "race/runner_field.h"

void ResetRunnerSprite(RaceRunnerSprite& sprite, uint32_t index)
{
    sprite = RaceRunnerSprite{};
    sprite.RunnerIndex = index;
    sprite.CoatGroup = index < kMaxRunners ? RunnerField::Card(index).CoatGroup : 0;
    sprite.Lane = int32_t(10 * index);
}

uint32_t SpriteSetFrameCount(uint32_t kind)
{
    if (kind == kSpritesNone) return 0;
    return kind == kSpritesGate || kind == kSpritesParadeWalk ? 12 : 8;
}

void SetSpriteSet(RaceRunnerSprite& sprite, uint32_t kind)
{
    sprite.SmallBodyFrames = sprite.SmallJockeyFrames = nullptr;
    sprite.LastBody = sprite.LastSmall = nullptr;
    sprite.BodyRect = sprite.SmallRect = Rect(0, 0, 0, 0);
    sprite.Frame = sprite.Urging = sprite.Backing = 0;
    if (kind == kSpritesNone) return;
    sprite.Frame = RandomBelow(uint16_t(SpriteSetFrameCount(kind)));
}

void ScrollBand::SetupBand(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight, int32_t bandWidth, int32_t speed,
                           int32_t reverse, const uint16_t* tile)
{
    if (tileWidth == 0) tileWidth = 1;
    if (tileHeight == 0) tileHeight = 1;
    Band = Rect(x, y, bandWidth, tileHeight);
    BandWidth = bandWidth;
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
}

void ScrollBand::EnterFastScroll(int32_t a, int32_t b)
{
    if (b == 0) return;
    FastDiv = a / b;
    FastStep = b * ScrollSpeed;
    FastOffset = b * ScrollSpeed * (FastDiv - 1);
    if (FastDiv != 0) ScrollSpeed /= FastDiv;
}
