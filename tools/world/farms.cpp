// The world's farms and their owners:
//
//   0..24     detailed farms of Hokkaido: six stallion stations, the others breeding farms with
//             room for the domestic broodmares and the year's new ones; farm 8 is the grey farm
//             of owner 13, run by manager 23;
//   25..41    free as ResetFarm leaves them: the rival players' and owner files' farms come with
//             them, and the registration builds the player's farm 41;
//   42..44    American farms, 45, 46, 47 British, Irish and French ones, detailed;
//   48..95    short farms of Hokkaido: 48 keeps the year change's broodmare offers and has no
//             owner; 96 Hong Kong, 97 Australia.
//
// Every used farm has a manager of its own (5..77, 94..101). A detailed farm has a scale, a
// rating, facility levels, a scenery layout whose default spots hold the basic buildings 1..5
// and one free spot of kind 5..12 for each built facility 6..11, last year's breeder money and
// ranks. Each breeding farm but 48 belongs to one owner: the domestic ones to owners of Japan
// (every computer owner has one, the richest the detailed ones), the foreign ones to owners of
// their country.
#include <algorithm>
#include <numeric>

#include "database/horse_names.h"
#include "database/person_names.h"
#include "framework/utility.h"
#include "persons.h"
#include "ui/farm_places.h"

namespace world {

namespace {

constexpr uint32_t kFirstFreeFarm = 25, kLastFreeFarm = 41, kLastDetailedWorldFarm = 24;
constexpr uint32_t kStations = 6;
constexpr uint32_t kHokkaidoLocations = 7;
constexpr uint32_t kGreyFarm = 8, kGreyOwner = 13, kGreyManager = 23;
constexpr uint32_t kOfferFarm = 48;
// Room for the domestic broodmares (about 1,000) and a year's new ones.
constexpr uint32_t kDomesticMareRoom = 1100;


bool IsUsedFarm(uint32_t id) { return id <= kLastDetailedWorldFarm || id > kLastFreeFarm; }

// The country of the farm's name (0 Japan) and its location.
uint32_t NameRegion(uint32_t id)
{
    if (id >= 42 && id <= 44) return 2;
    if (id >= 45 && id <= 47) return id - 42;  // 3, 4, 5
    if (id == 96) return 6;
    if (id == 97) return 7;
    return 0;
}

uint32_t Location(StageStream& s, uint32_t id)
{
    if (id >= 42 && id <= 44) return 7;
    if (id >= 45 && id <= 47) return id - 37;  // 8, 9, 10
    if (id == 96) return 11;
    if (id == 97) return 12;
    return s.Below(7);
}

// The farm's fields, detailed or short.
using FarmImage = SharedRecord<FarmSharedFields>;

FarmImage Farm(PersonImages& images, uint32_t id)
{
    if (id < kFirstShortFarm) return {images.farms, id, kFarmShared};
    return {images.shortFarms, id - kFirstShortFarm, kFarmSubShared};
}

// As SetFarmPackedName packs the reading the farm screens pass: its first 8 bytes.
std::string PackedFarmReading(const std::string& reading)
{
    uint32_t n = 0;
    while (n < reading.size()) {
        const uint32_t step = IsSjisLeadByte(uint8_t(reading[n])) ? 2 : 1;
        if (n + step > kPackedFarmReadingFieldSize - 1) break;
        n += step;
    }
    uint8_t code[kPackedFarmReadingFieldSize];
    EncodeNameText(reading.substr(0, n).c_str(), code, sizeof code);
    return reinterpret_cast<const char*>(code);
}

// A built facility's level: none a little over a third of the time.
uint32_t FacilityLevel(StageStream& s) { return Chance(s, 35) ? 0 : 1 + s.Below(2); }

// Scale, rating, facilities and the map of a detailed farm.
void WriteDetailedFarm(TableImage& farms, StageStream& s, uint32_t id, bool station, bool foreign)
{
    // The farms abroad are the largest: each region's three hold its broodmares.
    const uint32_t scale = station ? 1 + s.Below(3) : foreign ? 3 : Chance(s, 40) ? 3 : Chance(s, 75) ? 2 : 1;
    farms.Set(id, kFarmScale, scale);
    farms.Set(id, kFarmRating, std::min<uint32_t>(kFarmRatingMax, 10 + s.Below(60) + 5 * scale));
    for (const Field& f : {kFarmPastureLevel, kFarmSlopeLevel, kFarmTrackLevel, kFarmNurseryLevel, kFarmRestBarnLevel,
                           kFarmTourismLevel, kFarmVetLevel, kFarmSpaLevel})
        farms.Set(id, f, FacilityLevel(s));
    // Stallions stand on the stations, the farms abroad and some breeding farms.
    farms.Set(id, kFarmStallionBarnLevel, station || foreign || Chance(s, 30) ? 1 + s.Below(2) : 0);
    farms.Set(id, kFarmReserved, 255);

    const uint32_t place = s.Below(kFarmPlaces);
    farms.Set(id, kFarmScenery, place);
    for (uint32_t spot = 0; spot < kFarmSpots; ++spot) farms.Set(id, FieldAt(kFarmSpotVariant, 2, spot), s.Below(kSpotVariants));
    std::vector<uint32_t> free;
    for (uint32_t i = 0; i < kPlaceBasicFacilities; ++i)
        farms.Set(id, FieldAt(kFarmSpotFacility, 2, kFarmPlaceTable[place].defaultSpot[i]), i + 1);
    for (uint32_t spot = 0; spot < kFarmSpots; ++spot)
        if (IsFreeFacilitySpot(place, spot, 6)) free.push_back(spot);
    Shuffle(s, free);
    for (uint32_t code = 6; code <= 11; ++code) {
        if (farms.Get(id, *FarmFacilityField(code)) == 0) continue;
        if (free.empty()) throw GenerationError("farms: layout " + std::to_string(place) + " has no free spot left");
        farms.Set(id, FieldAt(kFarmSpotFacility, 2, free.back()), code);
        free.pop_back();
    }
}

void SetOwnerFarm(PersonImages& images, uint32_t owner, uint32_t farm)
{
    if (owner < kFirstShortOwner) images.owners.Set(owner, kOwnerFarm, farm);
    else images.shortOwners.Set(owner - kFirstShortOwner, kOwnerSubFarm, farm);
}

uint32_t OwnerRegion(const PersonImages& images, uint32_t owner)
{
    return owner < kFirstShortOwner ? images.owners.Get(owner, kOwnerRegion)
                                    : images.shortOwners.Get(owner - kFirstShortOwner, kOwnerSubRegion);
}

// One owner drawn from the list, taken off it.
uint32_t TakeOwner(StageStream& s, std::vector<uint32_t>& owners)
{
    if (owners.empty()) throw GenerationError("farms: no owner left for a farm");
    const size_t i = s.Below(uint32_t(owners.size()));
    const uint32_t owner = owners[i];
    owners.erase(owners.begin() + long(i));
    return owner;
}

void WriteOwnersFarms(StageStream& s, PersonImages& images, const std::vector<bool>& station)
{
    // Domestic breeding farms: the detailed ones to the richest computer owners (by scale, the
    // largest to the richest), every other computer owner a short one, the rest to short owners.
    std::vector<uint32_t> detailedFarms, shortFarms;
    for (uint32_t id = 0; id <= kLastDetailedWorldFarm; ++id)
        if (!station[id] && id != kGreyFarm) detailedFarms.push_back(id);
    std::stable_sort(detailedFarms.begin(), detailedFarms.end(),
                     [&](uint32_t a, uint32_t b) { return images.farms.Get(a, kFarmScale) > images.farms.Get(b, kFarmScale); });
    for (uint32_t id = kOfferFarm + 1; id <= 95; ++id) shortFarms.push_back(id);
    Shuffle(s, shortFarms);

    std::vector<uint32_t> computerOwners;
    for (uint32_t owner = 0; owner < 40; ++owner)
        if (owner != kGreyOwner) computerOwners.push_back(owner);
    std::stable_sort(computerOwners.begin(), computerOwners.end(), [&](uint32_t a, uint32_t b) {
        return images.owners.Get(a, kOwnerLastYearPrizeMoney) > images.owners.Get(b, kOwnerLastYearPrizeMoney);
    });
    SetOwnerFarm(images, kGreyOwner, kGreyFarm);
    for (size_t i = 0; i < computerOwners.size(); ++i) {
        if (i < detailedFarms.size()) {
            SetOwnerFarm(images, computerOwners[i], detailedFarms[i]);
        } else {
            SetOwnerFarm(images, computerOwners[i], shortFarms.back());
            shortFarms.pop_back();
        }
    }
    std::vector<uint32_t> shortOwners(107 - 59 + 1);
    std::iota(shortOwners.begin(), shortOwners.end(), 59);
    for (const uint32_t farm : shortFarms) SetOwnerFarm(images, TakeOwner(s, shortOwners), farm);

    // Farms abroad to owners of their countries.
    auto ownersOf = [&](uint32_t first, uint32_t last, uint32_t region) {
        std::vector<uint32_t> list;
        for (uint32_t owner = first; owner <= last; ++owner)
            if (OwnerRegion(images, owner) == region) list.push_back(owner);
        return list;
    };
    std::vector<uint32_t> american = ownersOf(108, 147, 2);
    for (uint32_t farm = 42; farm <= 44; ++farm) SetOwnerFarm(images, TakeOwner(s, american), farm);
    for (uint32_t farm = 45; farm <= 47; ++farm) {
        std::vector<uint32_t> european = ownersOf(148, 187, farm - 42);
        SetOwnerFarm(images, TakeOwner(s, european), farm);
    }
    for (uint32_t farm = 96; farm <= 97; ++farm) {
        std::vector<uint32_t> list = ownersOf(188, 237, farm - 90);
        SetOwnerFarm(images, TakeOwner(s, list), farm);
    }
}

}  // namespace

void WriteFarms(StageStream& stream, PersonSources& names, PersonImages& images)
{
    // The free farms and the player's as ResetFarm leaves them.
    for (uint32_t id = kFirstFreeFarm; id <= kLastFreeFarm; ++id) {
        images.farms.Set(id, kFarmManager, kFarmManagerNone);
        images.farms.Set(id, kFarmReserved, 255);
        for (uint32_t k = 0; k < kFarmRankYears; ++k) images.farms.Set(id, FieldAt(kFarmRankHistory, 1, k), kFarmRankNone);
    }

    std::vector<bool> station(kFarmNone, false);
    std::vector<uint32_t> candidates;
    for (uint32_t id = 0; id <= kLastDetailedWorldFarm; ++id)
        if (id != kGreyFarm) candidates.push_back(id);
    Shuffle(stream, candidates);
    for (uint32_t k = 0; k < kStations; ++k) station[candidates[k]] = true;

    std::vector<uint32_t> managers;
    for (uint32_t m = kFirstShortFarmManager; m < kFarmManagerNone; ++m)
        if ((m < kFirstRivalFarmManager || m >= kFirstOwnerFileFarmManager + kFarmManagerBlock) && m != kGreyManager)
            managers.push_back(m);
    Shuffle(stream, managers);

    for (uint32_t id = 0; id < kFarmNone; ++id) {
        if (!IsUsedFarm(id)) continue;
        FarmImage f = Farm(images, id);
        const FarmName name = names.DrawFarm(stream, NameRegion(id));
        f.SetText(f.f.name, name.name);
        f.SetText(f.f.packedName, PackedFarmReading(name.reading));
        f.Set(f.f.suffixKind, station[id] ? 3 + stream.Below(2) : name.suffix);
        f.Set(f.f.location, Location(stream, id));
        if (id == kGreyFarm) {
            f.Set(f.f.manager, kGreyManager);
        } else {
            if (managers.empty()) throw GenerationError("farms: more farms than managers");
            f.Set(f.f.manager, managers.back());
            managers.pop_back();
        }
        if (id < kFirstShortFarm) WriteDetailedFarm(images.farms, stream, id, station[id], id >= 42);
    }

    // Whichever district the player builds in, the opening weeks find a neighbour there: every
    // district of Hokkaido has a breeding farm. One missing takes the last farm of the most
    // crowded district (nothing drawn, so a world that has them all stays as it was).
    for (uint32_t location = 0; location < kHokkaidoLocations; ++location) {
        std::vector<std::vector<uint32_t>> byLocation(kHokkaidoLocations);
        for (uint32_t id = 0; id <= kLastDetailedWorldFarm; ++id)
            if (!station[id]) byLocation[images.farms.Get(id, kFarmLocation)].push_back(id);
        if (!byLocation[location].empty()) continue;
        const auto crowded = std::max_element(byLocation.begin(), byLocation.end(),
                                              [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (crowded->size() < 2) throw GenerationError("farms: too few breeding farms for every district");
        // The grey farm stays where it is.
        const uint32_t moved = crowded->back() != kGreyFarm ? crowded->back() : (*crowded)[crowded->size() - 2];
        images.farms.Set(moved, kFarmLocation, location);
    }

    // The domestic breeding farms keep room for the broodmares: the smallest grow until they do.
    std::vector<uint32_t> breeding;
    for (uint32_t id = 0; id <= kLastDetailedWorldFarm; ++id)
        if (!station[id]) breeding.push_back(id);
    auto room = [&] {
        uint32_t sum = 0;
        for (const uint32_t id : breeding) sum += kFarmMareRoomByScale[images.farms.Get(id, kFarmScale)];
        return sum;
    };
    while (room() < kDomesticMareRoom) {
        const uint32_t smallest = *std::min_element(breeding.begin(), breeding.end(), [&](uint32_t a, uint32_t b) {
            return images.farms.Get(a, kFarmScale) < images.farms.Get(b, kFarmScale);
        });
        images.farms.Set(smallest, kFarmScale, images.farms.Get(smallest, kFarmScale) + 1);
    }

    // Breeder money and ranks of the farms the year end ranks (the domestic breeding farms), the
    // years before last by their ratings; the others have none.
    for (uint32_t id = 0; id < kFarmCount; ++id)
        if (IsUsedFarm(id))
            for (uint32_t k = 0; k < kFarmRankYears; ++k) images.farms.Set(id, FieldAt(kFarmRankHistory, 1, k), kFarmRankNone);
    for (const uint32_t id : breeding)
        images.farms.Set(id, kFarmLastYearPrizeMoney, 300 + images.farms.Get(id, kFarmRating) * 60 + stream.Below(4000));
    for (uint32_t year = 0; year < kFarmRankYears; ++year) {
        std::vector<uint32_t> values;
        for (const uint32_t id : breeding)
            values.push_back(year == 0 ? images.farms.Get(id, kFarmLastYearPrizeMoney)
                                       : images.farms.Get(id, kFarmRating) + stream.Below(40));
        const std::vector<uint32_t> positions = CompetitionRanks(values);
        for (size_t i = 0; i < breeding.size(); ++i) images.farms.Set(breeding[i], FieldAt(kFarmRankHistory, 1, year), positions[i]);
    }

    WriteOwnersFarms(stream, images, station);
}

}  // namespace world
