// The farm scene: a season's background of the farm's layout (place) with its buildings,
// courses and facilities drawn on the eleven map spots in the layout's drawing order, and the
// pictures, rectangles and parameters of the places. The art tool paints the farm pictures by
// these tables, so that every picture has the size of the spot it is drawn at.
//
// Pictures that change with the season are four consecutive keys: base + 1, 2, 0, 3 for the
// seasons 0, 1, 2, 3. Keys of the archives:
//   S  base pictures, spot pictures, slope and track courses, buildings under construction
//      (32 + 4 n + season offset, n 0..7 with the size class of spot kind 5 + n)
//   K  the office (facility 1) and L the stable (facility 2): spot picture + 32 m + 4 variant
//   M..R facilities 6..11: season offset + 32 m + 128 (kind - 5) + 4 variant
// where m is the size step of the building (0..3) and variant its colour 0..7.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/geometry.h"
#include "ui/farm_places.h"

class Canvas;
class Window;

inline constexpr int32_t kNoPicture = -1;
inline constexpr uint32_t kSeasons = 4;
inline constexpr int32_t kSeasonOffset[kSeasons] = {1, 2, 0, 3};
inline constexpr int32_t kConstructionBase = 32;
inline constexpr int32_t kFacilityArchives = 6;  // M..R, facilities 6..11
inline constexpr uint32_t kFirstArchivedFacility = 6;

struct FarmPlacePictures {
    int16_t spot[kPlaceSpots];  // base pictures, -1 none
    int16_t slope, track, base;
};

inline constexpr FarmPlacePictures kFarmPlacePictures[kFarmPlaces] = {
    {{76, -1, 80, -1, 64, 84, 512, 88, 92, 96, 896}, 68, 24, 300},
    {{116, -1, 120, -1, 112, 100, 124, 512, 128, 132, 896}, 104, 24, 304},
    {{136, -1, 152, -1, 148, 156, 160, -1, 640, 164, 896}, 140, 24, 308},
    {{-1, 188, 192, -1, 180, 168, -1, 512, 196, 200, 896}, 172, 24, 312},
    {{-1, -1, -1, -1, 204, 216, -1, -1, 640, 768, -1}, 208, 24, 316},
    {{232, -1, -1, 236, -1, 220, -1, 512, 244, 768, 248}, 224, 28, 320},
    {{264, 268, -1, -1, 272, 276, 384, -1, 252, 768, 280}, 256, 28, 324},
    {{-1, -1, -1, -1, 296, 284, -1, -1, 640, -1, 896}, 288, 24, 328},
    {{76, -1, 152, 236, 64, -1, 512, -1, 244, 768, -1}, 68, 24, 0},
    {{136, -1, 152, -1, 148, 156, 160, -1, 640, 164, 896}, 140, 24, 4},
    {{-1, -1, -1, 236, 204, 216, -1, 88, 640, 768, 248}, 208, 24, 8},
    {{232, -1, -1, -1, 272, 220, -1, 512, 196, 768, 280}, 224, 28, 12},
    {{264, -1, -1, 236, 272, 276, 384, -1, 252, 768, -1}, 256, 28, 16},
    {{184, 124, -1, 236, 296, 284, -1, -1, 640, 164, 896}, 288, 24, 20},
};

struct FarmDrawEntry {
    int16_t x, y;
    uint8_t spot;
};

// Each place's entries, drawn first to last.
inline constexpr FarmDrawEntry kFarmDrawOrder[kFarmPlaces][kPlaceSpots] = {
    {{0, 59, 1}, {336, 34, 3}, {-51, 66, 0}, {182, 82, 2}, {469, 77, 4}, {-107, 136, 5}, {242, 134, 7}, {64, 202, 6}, {444, 190, 8}, {265, 287, 10}, {-30, 287, 9}},
    {{-105, 63, 0}, {181, 39, 2}, {484, 30, 4}, {35, 82, 1}, {334, 82, 3}, {-41, 152, 5}, {242, 134, 7}, {60, 200, 6}, {414, 197, 8}, {-30, 287, 9}, {265, 287, 10}},
    {{473, 49, 4}, {0, 52, 1}, {335, 55, 3}, {-18, 70, 0}, {182, 82, 2}, {57, 145, 6}, {436, 124, 8}, {-116, 198, 5}, {252, 198, 7}, {-30, 287, 9}, {265, 287, 10}},
    {{-135, 40, 0}, {185, 34, 2}, {484, 53, 4}, {36, 82, 1}, {337, 82, 3}, {-20, 144, 5}, {234, 131, 7}, {46, 199, 6}, {425, 189, 8}, {-30, 287, 9}, {265, 287, 10}},
    {{-135, 40, 0}, {183, 30, 2}, {492, 29, 4}, {37, 69, 1}, {337, 77, 3}, {-19, 122, 5}, {240, 140, 7}, {83, 206, 6}, {437, 191, 8}, {-30, 287, 9}, {265, 287, 10}},
    {{-16, 45, 0}, {180, 34, 2}, {518, 53, 4}, {40, 82, 1}, {333, 81, 3}, {0, 144, 5}, {239, 127, 7}, {53, 190, 6}, {449, 182, 8}, {-30, 287, 9}, {275, 287, 10}},
    {{-84, 54, 0}, {175, 38, 2}, {518, 63, 4}, {28, 80, 1}, {334, 81, 3}, {77, 134, 6}, {448, 159, 8}, {-115, 182, 5}, {240, 191, 7}, {-30, 287, 9}, {265, 287, 10}},
    {{-135, 40, 0}, {182, 41, 2}, {483, 42, 4}, {30, 79, 1}, {338, 79, 3}, {-68, 156, 5}, {237, 122, 7}, {66, 193, 6}, {438, 180, 8}, {-30, 287, 9}, {265, 287, 10}},
    {{0, 59, 1}, {336, 34, 3}, {-51, 66, 0}, {182, 82, 2}, {469, 77, 4}, {64, 202, 6}, {449, 190, 8}, {-107, 136, 5}, {242, 134, 7}, {275, 287, 10}, {-30, 287, 9}},
    // 9: as place 2
    {{473, 49, 4}, {0, 52, 1}, {335, 55, 3}, {-18, 70, 0}, {182, 82, 2}, {57, 145, 6}, {436, 124, 8}, {-116, 198, 5}, {252, 198, 7}, {-30, 287, 9}, {265, 287, 10}},
    // 10: as place 4 but its last entry
    {{-135, 40, 0}, {183, 30, 2}, {492, 29, 4}, {37, 69, 1}, {337, 77, 3}, {-19, 122, 5}, {240, 140, 7}, {83, 206, 6}, {437, 191, 8}, {-30, 287, 9}, {278, 290, 10}},
    // 11: as place 5 but its last entry
    {{-16, 45, 0}, {180, 34, 2}, {518, 53, 4}, {40, 82, 1}, {333, 81, 3}, {0, 144, 5}, {239, 127, 7}, {53, 190, 6}, {449, 182, 8}, {-30, 287, 9}, {265, 287, 10}},
    // 12: as place 6
    {{-84, 54, 0}, {175, 38, 2}, {518, 63, 4}, {28, 80, 1}, {334, 81, 3}, {77, 134, 6}, {448, 159, 8}, {-115, 182, 5}, {240, 191, 7}, {-30, 287, 9}, {265, 287, 10}},
    // 13: as place 7
    {{-135, 40, 0}, {182, 41, 2}, {483, 42, 4}, {30, 79, 1}, {338, 79, 3}, {-68, 156, 5}, {237, 122, 7}, {66, 193, 6}, {438, 180, 8}, {-30, 287, 9}, {265, 287, 10}},
};

// Per place, for objects of types 1 and 2 (the office and the stable): their size step under
// construction is parameter - 5.
inline constexpr uint8_t kPlaceObjectParams[2][kFarmPlaces] = {
    {12, 12, 12, 12, 11, 11, 11, 12, 9, 12, 11, 11, 11, 12},
    {9, 9, 10, 9, 10, 9, 8, 10, 11, 10, 10, 9, 8, 10},
};

// The sizes of the spots: 0..4 small, 5..8 middle, 9 and 10 large.
struct SpotSize {
    int32_t w, h;
};
inline constexpr SpotSize kSpotSizes[3] = {{331, 193}, {378, 235}, {570, 313}};
constexpr int32_t SpotSizeClass(uint32_t spot) { return spot <= 4 ? 0 : spot <= 8 ? 1 : 2; }
// The size class of a construction picture n (that of spot kind 5 + n).
constexpr int32_t ConstructionSizeClass(int32_t n) { return n <= 2 ? 0 : n <= 5 ? 1 : 2; }

// Types 1 and 2 give their parameter, other types 0, places above 13 give 5.
constexpr int32_t GetPlaceObjectParam(uint32_t place, uint32_t type)
{
    if (place >= kFarmPlaces) return 5;
    return type == 1 || type == 2 ? kPlaceObjectParams[type - 1][place] : 0;
}

// Base + season offset; -1 where the table has none, for places above 13, spots above 10 or
// seasons above 3.
constexpr int32_t SeasonPicture(int32_t base, uint32_t season)
{
    return base < 0 || season >= kSeasons ? kNoPicture : base + kSeasonOffset[season];
}
constexpr int32_t GetSpotPicture(uint32_t place, uint32_t spot, uint32_t season)
{
    return place < kFarmPlaces && spot < kPlaceSpots ? SeasonPicture(kFarmPlacePictures[place].spot[spot], season) : kNoPicture;
}
constexpr int32_t GetSlopePicture(uint32_t place, uint32_t season)
{
    return place < kFarmPlaces ? SeasonPicture(kFarmPlacePictures[place].slope, season) : kNoPicture;
}
constexpr int32_t GetTrackPicture(uint32_t place, uint32_t season)
{
    return place < kFarmPlaces ? SeasonPicture(kFarmPlacePictures[place].track, season) : kNoPicture;
}
constexpr int32_t GetFarmBasePicture(uint32_t place, uint32_t season)
{
    return place < kFarmPlaces ? SeasonPicture(kFarmPlacePictures[place].base, season) : kNoPicture;
}
// The construction picture n (0..7) in the season.
constexpr int32_t GetConstructionPicture(int32_t n, uint32_t season)
{
    return n >= 0 && n <= 7 ? SeasonPicture(kConstructionBase + 4 * n, season) : kNoPicture;
}

// The position of the draw entry showing the spot with the spot's size; empty for places above
// 13 or spots above 10.
Rect GetFarmSpotRect(uint32_t place, uint32_t spot);
// The rectangle of the place's kind-2 spot, the whole screen when there is none.
Rect GetFarmStableRect(uint32_t place);
// Whether the farm's place has its kind-2 spot among spots 0..4.
bool IsStableSpotInFirstFive(uint32_t farm);

// One picture the scene draws: its archive (0 S, 1 K, 2 L, 3..8 M..R) and key.
struct FarmPicture {
    int32_t archive = -1;
    int32_t key = kNoPicture;
    bool IsNone() const { return archive < 0 || key < 0; }
};
inline constexpr int32_t kFarmArchiveS = 0, kFarmArchiveK = 1, kFarmArchiveL = 2, kFarmArchiveM = 3;

// What the scene draws for the draw entry (0..10) of the farm in the season; none for a short
// farm or where nothing stands.
FarmPicture GetFarmEntryPicture(uint32_t farm, uint32_t entry, uint32_t season);
// The background and every spot of a detailed farm (0..47) in the current season.
void DrawFarmScene(Canvas* canvas, uint32_t farm);

// The scenes a window showed whole, each with what it was drawn from: the latest first, one for
// each season at most.
struct FarmSceneKeep {
    struct Source {
        int32_t width = 0, height = 0;
        uint32_t place = 0, season = 0;
        FarmPicture pictures[kPlaceSpots];
        uint32_t openings[3 + kFacilityArchives] = {};
        bool operator==(const Source& o) const;
    };
    struct Scene {
        Source source;
        std::vector<uint16_t> pixels;
    };
    // The scene last drawn is the first kept.
    bool valid = false;
    std::vector<Scene> scenes;
};
// DrawFarmScene on the window's own picture, the same pixels, the same changed area, the same
// pictures read: while the scene's pictures stay the same and cover the whole picture, and no
// draw trace is taken, the kept scene is copied instead of drawn (after the pictures the drawing
// would read are read, as it reads them, when the season comes round again). Only inside an
// update of the window (its Redraw). pictureUndefined: the window's picture was made without
// clearing; it is cleared first wherever the scene would not cover it whole.
void DrawFarmSceneWhole(Window* window, uint32_t farm, FarmSceneKeep& keep, bool pictureUndefined);
