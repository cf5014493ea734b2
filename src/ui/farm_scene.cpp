#include "ui/farm_scene.h"

#include <algorithm>
#include <iterator>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "framework/draw_trace.h"
#include "framework/picture_archive.h"
#include "framework/window.h"
#include "ui/screen_update.h"

Rect GetFarmSpotRect(uint32_t place, uint32_t spot)
{
    if (place >= kFarmPlaces || spot >= kPlaceSpots) return Rect();
    for (const FarmDrawEntry& e : kFarmDrawOrder[place])
        if (e.spot == spot) {
            const SpotSize& size = kSpotSizes[SpotSizeClass(spot)];
            return Rect(e.x, e.y, size.w, size.h);
        }
    return Rect();
}

namespace {

// The place's first spot of the kind; kPlaceSpots when it has none.
uint32_t SpotOfKind(uint32_t place, uint32_t kind)
{
    uint32_t spot = 0;
    while (spot < kPlaceSpots && GetPlaceSpotKind(place, spot) != kind) ++spot;
    return spot;
}

}  // namespace

Rect GetFarmStableRect(uint32_t place)
{
    const uint32_t spot = SpotOfKind(place, 2);
    return spot < kPlaceSpots ? GetFarmSpotRect(place, spot) : Rect(0, 0, 800, 600);
}

bool IsStableSpotInFirstFive(uint32_t farm)
{
    const uint32_t place = GetFarmScenery(farm);
    for (uint32_t spot = 0; spot < 5; ++spot)
        if (GetPlaceSpotKind(place, spot) == 2) return true;
    return false;
}

namespace {

bool UnderConstruction(uint32_t farm, uint32_t facility)
{
    return farm == kPlayerFarm && IsFacilityUnderConstruction(facility);
}

// The office or the stable: under construction on the player's farm, else its building in the
// size step of the spot's level or the farm's scale.
FarmPicture BasicBuilding(uint32_t farm, uint32_t place, uint32_t spot, uint32_t levelSpot, uint32_t season,
                          uint32_t type)
{
    if (UnderConstruction(farm, type))
        return {kFarmArchiveS, GetConstructionPicture(GetPlaceObjectParam(place, type) - 5, season)};
    const int32_t base = GetSpotPicture(place, spot, season);
    if (base < 0) return {};
    int32_t m;
    if (GetFarmSpotLevel(farm, levelSpot) == 2) m = 3;
    else {
        const uint32_t scale = GetFarmScale(farm);
        m = scale == 0 ? 2 : scale == 1 ? 1 : 0;
    }
    return {type == 1 ? kFarmArchiveK : kFarmArchiveL, base + 32 * m + 4 * int32_t(GetFarmSpotVariant(farm, spot))};
}

FarmPicture FreeGround(uint32_t farm, uint32_t place, uint32_t spot, uint32_t kind, uint32_t season)
{
    const uint32_t facility = GetFarmSpotFacility(farm, spot);
    if (facility == 0) return {kFarmArchiveS, GetSpotPicture(place, spot, season)};
    if (UnderConstruction(farm, facility)) return {kFarmArchiveS, GetConstructionPicture(int32_t(kind) - 5, season)};
    const uint32_t variant = GetFarmSpotVariant(farm, spot);
    if (facility < kFirstArchivedFacility || facility >= kFirstArchivedFacility + kFacilityArchives || variant > 7) return {};
    const uint32_t level = GetFarmSpotLevel(farm, spot);
    const int32_t m = level == 1 ? 0 : level == 2 ? 3 : GetFarmFacilityLevel(farm, facility) == 2 ? 1 : 2;
    return {kFarmArchiveM + int32_t(facility - kFirstArchivedFacility),
            kSeasonOffset[season] + 32 * m + 128 * int32_t(kind - 5) + 4 * int32_t(variant)};
}

// The scene is drawn every week and changes only with the season and what is built: its
// pictures are kept unpacked, one keep for the background and one for each draw entry.
KeptPicture g_SceneKeeps[1 + kPlaceSpots];

bool IsKept(const KeptPicture& keep, const PictureArchive& archive, int32_t key)
{
    return keep.archive == &archive && keep.opening == archive.Opening() && keep.key == uint32_t(key);
}

PictureArchive* const kFarmArchives[3 + kFacilityArchives] = {
    &g_PictureArchiveS, &g_PictureArchiveK, &g_PictureArchiveL, &g_PictureArchiveM, &g_PictureArchiveN,
    &g_PictureArchiveO, &g_PictureArchiveP, &g_PictureArchiveQ, &g_PictureArchiveR};

}  // namespace

FarmPicture GetFarmEntryPicture(uint32_t farm, uint32_t entry, uint32_t season)
{
    if (farm >= kFarmCount || entry >= kPlaceSpots || season >= kSeasons) return {};
    const uint32_t place = GetFarmScenery(farm);
    if (place >= kFarmPlaces) return {};
    const uint32_t spot = kFarmDrawOrder[place][entry].spot;
    const uint32_t kind = GetPlaceSpotKind(place, spot);
    FarmPicture picture;
    switch (kind) {
    case 0: picture = BasicBuilding(farm, place, spot, spot, season, 1); break;
    case 1: picture = BasicBuilding(farm, place, spot, SpotOfKind(place, 0), season, 2); break;
    case 2: picture = {kFarmArchiveS, GetSpotPicture(place, spot, season)}; break;
    case 3:
        picture = {kFarmArchiveS, GetFarmSlopeLevel(farm) != 0 ? GetSlopePicture(place, season) : GetSpotPicture(place, spot, season)};
        break;
    case 4:
        picture = {kFarmArchiveS, GetFarmTrackLevel(farm) != 0 ? GetTrackPicture(place, season) : GetSpotPicture(place, spot, season)};
        break;
    default:
        if (kind <= 12) picture = FreeGround(farm, place, spot, kind, season);
        break;
    }
    return picture.IsNone() ? FarmPicture{} : picture;
}

void DrawFarmScene(Canvas* canvas, uint32_t farm)
{
    if (!canvas || farm >= kFarmCount) return;
    const uint32_t place = GetFarmScenery(farm);
    const uint32_t season = GetCurrentSeason();
    if (place >= kFarmPlaces || season >= kSeasons) return;
    KeptPicture* const kept = g_SceneKeeps;
    ScreenUpdate update;
    g_PictureArchiveS.DrawPicture(uint32_t(GetFarmBasePicture(place, season)), 0, 0, 0, canvas, kept[0]);
    for (uint32_t entry = 0; entry < kPlaceSpots; ++entry) {
        const FarmPicture picture = GetFarmEntryPicture(farm, entry, season);
        if (picture.IsNone()) continue;
        const FarmDrawEntry& at = kFarmDrawOrder[place][entry];
        kFarmArchives[picture.archive]->DrawPicture(uint32_t(picture.key), at.x, at.y, 4, canvas, kept[1 + entry]);
    }
}

bool FarmSceneKeep::Source::operator==(const Source& o) const
{
    if (width != o.width || height != o.height || place != o.place || season != o.season) return false;
    for (uint32_t k = 0; k < kPlaceSpots; ++k)
        if (pictures[k].archive != o.pictures[k].archive || pictures[k].key != o.pictures[k].key) return false;
    return std::equal(std::begin(openings), std::end(openings), std::begin(o.openings));
}

void DrawFarmSceneWhole(Window* window, uint32_t farm, FarmSceneKeep& keep, bool pictureUndefined)
{
    if (!window) return;
    WindowDib& dib = window->dib;
    const size_t count = dib.pixels ? size_t(dib.width) * size_t(dib.height) : 0;
    const uint32_t place = farm < kFarmCount ? GetFarmScenery(farm) : kFarmPlaces;
    const uint32_t season = GetCurrentSeason();
    const Rect whole(0, 0, dib.width, dib.height);
    // Copying stands in for drawing only where the drawing would report its changes into the
    // window's open update and leave no trace entries.
    const bool copyable = count && place < kFarmPlaces && season < kSeasons && window->updateNesting > 0 &&
                          !(window->style & kStyleNoSurface) && !IsDrawTraceOn() && window->x == 0 && window->y == 0 &&
                          window->w == dib.width && window->h == dib.height && window->clip.x == 0 && window->clip.y == 0 &&
                          window->clip.w == dib.width && window->clip.h == dib.height;
    if (!copyable) {
        if (pictureUndefined && count) std::fill_n(dib.pixels, count, uint16_t(0));
        DrawFarmScene(window, farm);
        return;
    }
    FarmSceneKeep::Source source;
    source.width = dib.width;
    source.height = dib.height;
    source.place = place;
    source.season = season;
    for (uint32_t entry = 0; entry < kPlaceSpots; ++entry) source.pictures[entry] = GetFarmEntryPicture(farm, entry, season);
    for (uint32_t a = 0; a < 3 + kFacilityArchives; ++a) source.openings[a] = kFarmArchives[a]->Opening();
    auto kept = std::find_if(keep.scenes.begin(), keep.scenes.end(),
                             [&source](const FarmSceneKeep::Scene& scene) { return scene.source == source; });
    // Reading a picture into its keep lets the program's messages through (as every file read
    // does): the pictures the drawing would read are read all the same, in its order, and only
    // then is the kept scene copied.
    bool read = !IsKept(g_SceneKeeps[0], g_PictureArchiveS, GetFarmBasePicture(place, season));
    for (uint32_t entry = 0; entry < kPlaceSpots && !read; ++entry) {
        const FarmPicture& picture = source.pictures[entry];
        read = !picture.IsNone() && !IsKept(g_SceneKeeps[1 + entry], *kFarmArchives[picture.archive], picture.key);
    }
    if (read && kept != keep.scenes.end()) {
        bool readable = g_PictureArchiveS.ReadIntoKeep(uint32_t(GetFarmBasePicture(place, season)), g_SceneKeeps[0]);
        for (uint32_t entry = 0; entry < kPlaceSpots && readable; ++entry) {
            const FarmPicture& picture = source.pictures[entry];
            readable = picture.IsNone() || kFarmArchives[picture.archive]->ReadIntoKeep(uint32_t(picture.key), g_SceneKeeps[1 + entry]);
        }
        // A picture that could not be read draws nothing: the scene is drawn as it comes out.
        read = !readable;
    }
    if (!read && kept != keep.scenes.end()) {
        ScreenUpdate update;
        std::copy_n(kept->pixels.data(), count, dib.pixels);
        window->ReportChange(whole);
        // The latest first.
        std::rotate(keep.scenes.begin(), kept, kept + 1);
        keep.valid = true;
        return;
    }
    // Drawn over two different pictures: only a scene that gives the same pixels over both
    // covers the whole picture and may be kept.
    keep.valid = false;
    const std::vector<uint16_t> before =
        pictureUndefined ? std::vector<uint16_t>(count, 0) : std::vector<uint16_t>(dib.pixels, dib.pixels + count);
    std::fill_n(dib.pixels, count, uint16_t(0));
    DrawFarmScene(window, farm);
    std::vector<uint16_t> overBlack(dib.pixels, dib.pixels + count);
    std::fill_n(dib.pixels, count, uint16_t(0xFFFF));
    DrawFarmScene(window, farm);
    if (std::equal(overBlack.begin(), overBlack.end(), dib.pixels)) {
        // A scene of the same source drawn again (its pictures unreadable before) takes its place.
        if (kept != keep.scenes.end()) keep.scenes.erase(kept);
        if (keep.scenes.size() >= kSeasons) keep.scenes.pop_back();
        keep.scenes.insert(keep.scenes.begin(), FarmSceneKeep::Scene{source, std::move(overBlack)});
        keep.valid = true;
        return;
    }
    std::copy(before.begin(), before.end(), dib.pixels);
    DrawFarmScene(window, farm);
}
