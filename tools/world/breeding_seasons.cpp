// The springs of the past: in each, the mares then in breeding are booked to the stallions then
// at stud as the yearly mating pass books them, the conception quota decides which conceive, and
// the foals of a spring are born as the birth derives them from their parents and balanced by the
// new-crop passes. The race horses of each age are such a crop (its least promising gone since),
// the young horses are last year's, and the mares in foal are last spring's conceptions.
//
// The pass in short: the mares are ordered (those of farms with an owner first, then the dearest),
// and the first ones choose by their owners' appraisal of fee, reputation and speed, the next by
// the best horse near them, then by the dearest near them, the last ones among the stallions with
// the fewest bookings; each stallion takes at most its book. So the good stallions fill their
// books and the poor ones cover few mares.
#include <algorithm>
#include <numeric>

#include "breeding_stock.h"
#include "database/farms.h"
#include "database/owner_prefs.h"

namespace world {

void WriteInheritedAbility(TableImage& A, uint32_t a, const InheritedValues& v, uint32_t farm, uint32_t country)
{
    A.Set(a, kAbilitySpeed, std::max<uint32_t>(v.speed, 1));
    A.Set(a, kAbilityStamina, v.stamina);
    A.Set(a, kAbilityTemperament, v.temperament);
    A.Set(a, kAbilityHealth, v.health);
    A.Set(a, kAbilityFlexibility, v.flexibility);
    A.Set(a, kAbilityFlexibility2, v.flexibility2);
    A.Set(a, kAbilityGuts, v.guts);
    A.Set(a, kAbilityTemperament2, v.temperament2);
    A.Set(a, kAbilitySurface, v.surface);
    A.Set(a, kAbilityFarm, farm);
    A.Set(a, kAbilityCoat, v.coat);
    A.Set(a, kAbilityBirthCountry, country);
    A.Set(a, kAbilityFaceMarking, v.faceMarking);
    A.Set(a, kAbilityGuts2, v.guts2);
    A.Set(a, kAbilityGrowthType, v.growthType);
    A.Set(a, kAbilityGrowthTrait, v.growthTrait);
    A.Set(a, kAbilityHealth2, v.health2);
    for (uint32_t k = 0; k < kAbilityLegs; ++k) A.Set(a, AbilityLegField(k), v.legs[k]);
    A.Set(a, kAbilityHeritable, v.heritable);
    const AbilityDistance d = ComputeDistanceCodes(v.stamina, v.flexibility, v.flexibility2);
    A.Set(a, kAbilityDistanceCode, d.code);
    A.Set(a, kAbilitySpreadCode, d.spread);
}

}  // namespace world

namespace world::stock {

namespace {

// The farm locations 英国 and beyond: mares there count as near every stallion there.
constexpr uint32_t kFarLocations = 8;
constexpr uint32_t kForeignPassMares = 250;  // of each foreign region, at most
constexpr uint32_t kPhaseOwnerMares = 100;

// The new-crop passes' targets of mean speed and stamina by region.
constexpr uint32_t kTargetSpeed[3] = {45, 55, 55}, kTargetStamina[3] = {50, 40, 60};

}  // namespace

bool Breeder::StoodThen(const Stallion& st, uint32_t years, uint32_t region) const
{
    if (st.status == 0) return years <= st.studYears && (region != 0 || years <= st.localYears);
    // A pensioned stallion covered until its 24th year.
    return st.age >= years + 5 && st.age - years <= 24;
}

bool Breeder::BredThen(const Mare& m, uint32_t years) const
{
    if (m.age < years + 5 || m.age - years > 16) return false;
    return m.retired || years <= m.studYears;
}

InheritanceParent Breeder::ParentOf(uint32_t a, uint32_t node) const
{
    const TableImage& A = h_.abilities;
    InheritanceParent p;
    p.speed = A.Get(a, kAbilitySpeed);
    p.stamina = A.Get(a, kAbilityStamina);
    p.growthTrait = A.Get(a, kAbilityGrowthTrait);
    p.health2 = A.Get(a, kAbilityHealth2);
    p.flexibility = A.Get(a, kAbilityFlexibility);
    p.guts2 = A.Get(a, kAbilityGuts2);
    p.temperament2 = A.Get(a, kAbilityTemperament2);
    p.health = A.Get(a, kAbilityHealth);
    p.flexibility2 = A.Get(a, kAbilityFlexibility2);
    p.guts = A.Get(a, kAbilityGuts);
    p.surface = A.Get(a, kAbilitySurface);
    p.temperament = A.Get(a, kAbilityTemperament);
    p.heritable = A.Get(a, kAbilityHeritable);
    p.growthType = A.Get(a, kAbilityGrowthType);
    p.coat = A.Get(a, kAbilityCoat);
    p.faceMarking = A.Get(a, kAbilityFaceMarking);
    for (uint32_t k = 0; k < 4; ++k) p.legs[k] = A.Get(a, AbilityLegField(k));
    const PedigreeFactors& f = nodes_[node].factors;
    const uint32_t vector[7] = {f.levels[0], f.levels[1], f.levels[4], f.levels[3], f.levels[2], f.temper, f.dirt};
    std::copy(std::begin(vector), std::end(vector), p.factors);
    p.growthMark = f.growthMark;
    uint32_t total = 0;
    for (uint32_t v : vector) total += v;
    p.weight = 1 + 4 * total;
    return p;
}

// ---- The seasons --------------------------------------------------------------------------------------

void Breeder::RunSeasons(const CropSizes& wanted)
{
    for (uint32_t years = kSeasons; years >= 1; --years) RunSeason(years, wanted);
}

uint32_t Breeder::ConceptionChance(uint32_t years, uint32_t mare, uint32_t stallion) const
{
    const Mare& m = mares_[mare];
    const Stallion& st = stallions_[stallion];
    const int32_t A = int32_t(m.age - years), B = int32_t(st.age - years);
    const uint32_t ml = persons_.FarmLocation(m.farm), sl = persons_.FarmLocation(st.farm);
    const bool together = ml == sl || (ml >= kFarLocations && sl >= kFarLocations);
    const int32_t chance = (17 - A) / 3 + (24 - B) / 3 + (foaledIn_[mare][years] ? 0 : 5) + int32_t(h_.abilities.Get(m.ability, kAbilityHealth2)) +
                           int32_t(h_.abilities.Get(st.ability, kAbilityHealth2)) + 5 * int32_t(persons_.FarmVet(m.farm)) +
                           int32_t(persons_.FarmManagerBreeding(m.farm)) / 2 + (together ? 75 : 70);
    return uint32_t(std::max(chance, 0));
}

void Breeder::RunSeason(uint32_t years, const CropSizes& wanted)
{
    // The mares then in breeding: at home the domestic pass's, abroad the foreign pass's.
    std::vector<uint32_t> home, abroad;
    for (uint32_t m = 0; m < mares_.size(); ++m)
        if (BredThen(mares_[m], years)) (mares_[m].region == 0 ? home : abroad).push_back(m);
    {
        // Abroad at most 250 of each region: first those that did not foal that spring.
        std::vector<uint32_t> taken, flagged;
        uint32_t count[3] = {};
        for (uint32_t m : abroad)
            if (!foaledIn_[m][years] && count[mares_[m].region] < kForeignPassMares) {
                taken.push_back(m);
                ++count[mares_[m].region];
            } else if (foaledIn_[m][years]) {
                flagged.push_back(m);
            }
        Shuffle(s_, flagged);
        for (uint32_t m : flagged)
            if (count[mares_[m].region] < kForeignPassMares) {
                taken.push_back(m);
                ++count[mares_[m].region];
            }
        abroad = taken;
    }
    std::vector<uint32_t> domesticStallions, foreignStallions;
    for (uint32_t st = 0; st < stallions_.size(); ++st)
        if (StoodThen(stallions_[st], years, stallions_[st].region)) (stallions_[st].region == 0 ? domesticStallions : foreignStallions).push_back(st);
    Shuffle(s_, domesticStallions);
    Shuffle(s_, foreignStallions);
    std::vector<uint32_t> candidates = domesticStallions;
    candidates.insert(candidates.end(), foreignStallions.begin(), foreignStallions.end());
    const std::vector<uint32_t> homeMates = BookSeason(years, home, candidates, true);
    const std::vector<uint32_t> abroadMates = BookSeason(years, abroad, foreignStallions, false);

    // The conception quota of each region: the best chances (and a little luck) conceive.
    for (uint32_t region = 0; region < 3; ++region) {
        struct Booked {
            uint32_t mare, stallion, key;
        };
        std::vector<Booked> booked;
        const std::vector<uint32_t>& mares = region == 0 ? home : abroad;
        const std::vector<uint32_t>& mates = region == 0 ? homeMates : abroadMates;
        for (size_t i = 0; i < mares.size(); ++i)
            if (mares_[mares[i]].region == region && mates[mares[i]] != kNoStallion)
                booked.push_back({mares[i], mates[mares[i]], R(10) + ConceptionChance(years, mares[i], mates[mares[i]])});
        std::stable_sort(booked.begin(), booked.end(), [](const Booked& a, const Booked& b) { return a.mare < b.mare; });
        std::stable_sort(booked.begin(), booked.end(), [](const Booked& a, const Booked& b) { return a.key > b.key; });
        // Last spring's quota is the game's; the young horses' crop a little short of it (as the
        // births leave room); the older crops as many as the quota lets, at least their cohorts.
        uint32_t quota = kInFoalQuota[region];
        if (years == 2) quota -= R(quota / 40 + 1);
        if (booked.size() < std::max(years == 1 ? quota : 0u, wanted[years][region]))
            throw GenerationError("breeding: too few mares booked in region " + std::to_string(region) + " " + std::to_string(years) + " springs ago");
        quota = std::min<uint32_t>(std::max(quota, wanted[years][region]), uint32_t(booked.size()));
        if (years == 2) {
            // Every breeding farm with a booked mare foaled last year: a farm left out takes the
            // place of the last of a farm that has two.
            std::vector<uint32_t> onFarm(kNoFarm + 1, 0);
            for (uint32_t i = 0; i < quota; ++i) ++onFarm[mares_[booked[i].mare].farm];
            for (uint32_t i = quota; i < booked.size(); ++i) {
                const uint32_t farm = mares_[booked[i].mare].farm;
                if (onFarm[farm]) continue;
                for (uint32_t j = quota; j-- > 0;)
                    if (onFarm[mares_[booked[j].mare].farm] >= 2) {
                        --onFarm[mares_[booked[j].mare].farm];
                        std::swap(booked[i], booked[j]);
                        ++onFarm[farm];
                        break;
                    }
            }
        }
        for (uint32_t i = 0; i < booked.size(); ++i) {
            const Booked& b = booked[i];
            Mare& m = mares_[b.mare];
            if (years == 1) {
                m.pregnancy = i < quota ? 1 : 2;
                m.mate = i < quota ? b.stallion : kNoStallion;
            }
            if (i >= quota) continue;
            conceived_[years][region].push_back({b.stallion, b.mare});
            if (years >= 2) {
                foaledIn_[b.mare][years - 1] = true;
                ++m.births;
            }
        }
        std::sort(conceived_[years][region].begin(), conceived_[years][region].end(),
                  [](const Conception& a, const Conception& b) { return a.mare < b.mare; });
    }
}

std::vector<uint32_t> Breeder::BookSeason(uint32_t years, std::vector<uint32_t> mares, const std::vector<uint32_t>& all, bool domesticPass)
{
    std::vector<uint32_t> mates(mares.size(), kNoStallion);
    if (mares.empty()) return std::vector<uint32_t>(mares_.size(), kNoStallion);
    // The mares' order: at home those of farms with an owner first, the first hundred of them
    // choosing first; then the others in a drawn order, from the next hundred on the dearest first.
    uint32_t first = 0;
    if (domesticPass) {
        std::stable_partition(mares.begin(), mares.end(), [&](uint32_t m) { return farmOwner_[mares_[m].farm] != kNoOwner; });
        uint32_t owned = 0;
        for (uint32_t m : mares) owned += farmOwner_[mares_[m].farm] != kNoOwner;
        std::vector<uint32_t> head(mares.begin(), mares.begin() + owned);
        Shuffle(s_, head);
        std::copy(head.begin(), head.end(), mares.begin());
        first = std::min(kPhaseOwnerMares, owned);
    }
    {
        std::vector<uint32_t> rest(mares.begin() + first, mares.end());
        Shuffle(s_, rest);
        std::copy(rest.begin(), rest.end(), mares.begin() + first);
        const auto dear = mares.begin() + std::min<size_t>(mares.size(), first + 100);
        std::stable_sort(dear, mares.end(), [&](uint32_t a, uint32_t b) { return mares_[a].price > mares_[b].price; });
    }
    // The books: 25 for the only stallion of its line in its region this spring, else by its
    // second health; one more per 20 points of its farm's rating.
    std::vector<uint32_t> limit(stallions_.size(), 0), booked(stallions_.size(), 0);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> ofLine;  // (region, line)
    for (uint32_t st : all) ++ofLine[{stallions_[st].region, nodes_[stallions_[st].node].line}];
    for (uint32_t st : all) {
        const Stallion& s = stallions_[st];
        const uint32_t h2 = h_.abilities.Get(s.ability, kAbilityHealth2);
        const uint32_t book = ofLine[{s.region, nodes_[s.node].line}] == 1 ? 25 : s.region == 0 ? 5 * h2 + 10 : 2 * h2 + 5;
        limit[st] = book + persons_.FarmRating(s.farm) / 20;
    }
    auto share = [&](uint32_t st) { return ofLine[{stallions_[st].region, nodes_[stallions_[st].node].line}] * 100 / uint32_t(all.size()); };
    std::vector<uint32_t> byFee = all;
    std::stable_sort(byFee.begin(), byFee.end(), [&](uint32_t a, uint32_t b) { return stallions_[a].fee > stallions_[b].fee; });

    for (size_t i = 0; i < mares.size(); ++i) {
        const uint32_t m = mares[i];
        const Mare& mare = mares_[m];
        const uint32_t phase = domesticPass ? (i < first ? 0 : i < first + 100 ? 1 : i < first + 300 ? 2 : i < first + 500 ? 3 : 4)
                                            : (i < 100 ? 1 : i < 200 ? 2 : 4);
        const uint32_t location = persons_.FarmLocation(mare.farm), mareLine = nodes_[mare.node].line;
        auto room = [&](uint32_t st) { return booked[st] < limit[st]; };
        auto near = [&](uint32_t st) {
            const uint32_t l = persons_.FarmLocation(stallions_[st].farm);
            return l == location || (l >= kFarLocations && location >= kFarLocations);
        };
        auto otherLine = [&](uint32_t st) { return nodes_[stallions_[st].node].line != mareLine; };
        auto bred = [&](uint32_t st, uint32_t most) { return Inbreeding(stallions_[st].node, mare.node) < most; };
        // Phase 0 chooses among every stallion, the others at home among the domestic ones.
        std::vector<uint32_t> list;
        for (uint32_t st : all)
            if (phase == 0 || !domesticPass || stallions_[st].region == 0) list.push_back(st);
        auto firstOf = [&](const std::vector<uint32_t>& order, auto test) {
            for (uint32_t st : order)
                if (test(st) && bred(st, kMaxInbreedingOfChoice)) return st;
            return kNoStallion;
        };
        // From a drawn start, those with no booking yet, then those with one.
        auto fewest = [&](auto test) {
            const uint32_t n = uint32_t(list.size()), start = R(n);
            for (uint32_t pass = 0; pass < 2; ++pass)
                for (uint32_t k = 0; k < n; ++k) {
                    const uint32_t st = list[(start + k) % n];
                    if (booked[st] == pass && room(st) && test(st) && bred(st, kMaxInbreedingOfChoice)) return st;
                }
            return kNoStallion;
        };
        uint32_t chosen = kNoStallion;
        switch (phase) {
        case 0: {
            // The owner's appraisal: speed, and fee and reputation by the weights it gives them.
            const uint32_t owner = farmOwner_[mare.farm];
            const int32_t S = int32_t(persons_.OwnerPref(owner, 16)), F = int32_t(persons_.OwnerPref(owner, 15)),
                          L = int32_t(persons_.OwnerPref(owner, 18));
            std::vector<std::pair<int32_t, uint32_t>> keyed;
            for (uint32_t st : list) {
                const Stallion& s = stallions_[st];
                const int32_t p = std::min(int32_t(s.fee) - 50, 75);
                int32_t key = 2 * S * (int32_t(h_.abilities.Get(s.ability, kAbilitySpeed)) - 60) + F * (p + int32_t(s.reputation) - 50) / 2 +
                              10 * L * (5 - int32_t(share(st)));
                if (owner == 13 && IsGreyOrWhite(nodes_[s.node].coat)) key += 5000;
                keyed.push_back({key, st});
            }
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            std::vector<uint32_t> order;
            for (const auto& [key, st] : keyed) order.push_back(st);
            // An owner who sends mares abroad mostly takes a stallion there, else one at home.
            const bool overseas = persons_.OwnerPref(owner, 29) != 0;
            for (const uint32_t chance : {20u, 40u})
                if (chosen == kNoStallion)
                    chosen = firstOf(order, [&](uint32_t st) {
                        if (!room(st)) return false;
                        if (!overseas) return stallions_[st].region == 0;
                        return Chance(chance) && stallions_[st].region != 0;
                    });
            break;
        }
        case 1: {
            // The manager's choice: the best horse near the farm, else anywhere.
            std::vector<uint32_t> order = list;
            std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
                return h_.abilities.Get(stallions_[a].ability, kAbilitySpeed) > h_.abilities.Get(stallions_[b].ability, kAbilitySpeed);
            });
            chosen = firstOf(order, [&](uint32_t st) { return room(st) && near(st); });
            if (chosen == kNoStallion) chosen = firstOf(order, room);
            break;
        }
        case 2: {
            std::vector<uint32_t> order;
            for (uint32_t st : byFee)
                if (std::find(list.begin(), list.end(), st) != list.end()) order.push_back(st);
            chosen = firstOf(order, [&](uint32_t st) { return room(st) && near(st) && otherLine(st); });
            if (chosen == kNoStallion) chosen = firstOf(order, [&](uint32_t st) { return room(st) && near(st); });
            break;
        }
        case 3:
            chosen = fewest([&](uint32_t st) { return near(st) && otherLine(st); });
            if (chosen == kNoStallion) chosen = fewest(near);
            break;
        default:
            chosen = fewest([&](uint32_t st) { return share(st) < 2 && otherLine(st); });
            if (chosen == kNoStallion) chosen = fewest([&](uint32_t st) { return share(st) < 2; });
            break;
        }
        // The fallbacks: any with room (a mare at home a stallion at home), then any.
        auto allowed = [&](uint32_t st) { return mare.region != 0 || stallions_[st].region == 0; };
        const uint32_t n = uint32_t(list.size());
        for (uint32_t k = 0, start = R(n); chosen == kNoStallion && k < n; ++k) {
            const uint32_t st = list[(start + k) % n];
            if (allowed(st) && room(st) && bred(st, kMaxInbreedingOfChoice)) chosen = st;
        }
        for (uint32_t k = 0, start = R(n); chosen == kNoStallion && k < n; ++k) {
            const uint32_t st = list[(start + k) % n];
            if (allowed(st) && bred(st, kMaxInbreedingOfMatings + 1)) chosen = st;
        }
        if (chosen == kNoStallion) continue;
        ++booked[chosen];
        if (years == 1) ++stallions_[chosen].matings;
        mates[i] = chosen;
    }
    std::vector<uint32_t> byMare(mares_.size(), kNoStallion);
    for (size_t i = 0; i < mares.size(); ++i) byMare[mares[i]] = mates[i];
    return byMare;
}

// ---- The crops ------------------------------------------------------------------------------------------

std::vector<CropFoal>& Breeder::Crop(uint32_t years, uint32_t region)
{
    std::vector<CropFoal>& crop = crops_[years][region];
    if (cropMade_[years][region]) return crop;
    cropMade_[years][region] = true;
    for (const Conception& c : conceived_[years][region]) {
        const Mare& m = mares_[c.mare];
        const Stallion& st = stallions_[c.stallion];
        CropFoal f;
        f.sire = c.stallion;
        f.dam = c.mare;
        f.farm = m.farm;
        f.region = region;
        f.country = persons_.FarmLocation(m.farm) > 6 ? persons_.FarmLocation(m.farm) - 6 : 0;
        f.v = InheritFoalValues(ParentOf(st.ability, st.node), ParentOf(m.ability, m.node), persons_.FarmPasture(m.farm),
                                persons_.FarmVet(m.farm), HopelessDraws::Skipped);
        crop.push_back(f);
    }
    PassCrop(crop, region);
    return crop;
}

// The new-crop passes over one region's crop: the means pulled to the region's, the traits
// evened, the top speeds capped and the stars guaranteed, the growth types balanced, the
// development set and the sexes dealt alternately along the speeds.
void Breeder::PassCrop(std::vector<CropFoal>& crop, uint32_t region)
{
    if (crop.empty()) return;
    const uint32_t n = uint32_t(crop.size());
    uint32_t speeds = 0, staminas = 0;
    for (const CropFoal& f : crop) speeds += f.v.speed, staminas += f.v.stamina;
    const int32_t dSpeed = int32_t(kTargetSpeed[region]) - int32_t(speeds / n);
    const int32_t dStamina = int32_t(kTargetStamina[region]) - int32_t(staminas / n);
    for (CropFoal& f : crop) {
        f.v.speed = uint32_t(std::clamp(int32_t(f.v.speed) + dSpeed, 1, 100));
        const int32_t step = int32_t(R(uint32_t(std::abs(dStamina))));
        f.v.stamina = uint32_t(std::clamp(int32_t(f.v.stamina) + (dStamina < 0 ? -step : step), 0, 100));
    }
    uint32_t InheritedValues::*traits[] = {&InheritedValues::health2,      &InheritedValues::health, &InheritedValues::flexibility2,
                                           &InheritedValues::guts,         &InheritedValues::guts2,  &InheritedValues::flexibility,
                                           &InheritedValues::temperament2, &InheritedValues::temperament, &InheritedValues::growthTrait};
    for (uint32_t InheritedValues::*t : traits) {
        uint32_t sum = 0;
        for (const CropFoal& f : crop) sum += f.v.*t;
        const int32_t m = int32_t(10 * sum / n);
        for (CropFoal& f : crop) {
            if (m > 15 && Chance(uint32_t(std::min(100, 10 * m - 150))) && f.v.*t > 0) --(f.v.*t);
            else if (m < 15 && Chance(uint32_t(std::min(100, 150 - 10 * m))) && f.v.*t < 3) ++(f.v.*t);
        }
    }
    // The caps, and at least six horses of 69 or more at home and eight of 74 or more abroad.
    const uint32_t cap = region == 0 ? 75 : 79, star = region == 0 ? 69 : 74, stars = region == 0 ? 6 : 8;
    std::vector<CropFoal*> bySpeed;
    for (CropFoal& f : crop) {
        f.v.speed = std::min(f.v.speed, cap);
        bySpeed.push_back(&f);
    }
    std::stable_sort(bySpeed.begin(), bySpeed.end(), [](const CropFoal* a, const CropFoal* b) { return a->v.speed > b->v.speed; });
    uint32_t have = 0;
    while (have < bySpeed.size() && bySpeed[have]->v.speed > star) ++have;
    for (uint32_t i = have; i < std::min<size_t>(stars, bySpeed.size()); ++i) bySpeed[i]->v.speed = star + R(3);
    // Growth types by the counts before the pass.
    uint32_t c[4] = {};
    for (const CropFoal& f : crop) ++c[f.v.growthType];
    const uint32_t t = n * 10 / 100;
    auto move = [&](uint32_t from, uint32_t to) {
        std::vector<CropFoal*> of;
        for (CropFoal& f : crop)
            if (f.v.growthType == from) of.push_back(&f);
        Shuffle(s_, of);
        for (uint32_t k = 0; k < t && k < of.size(); ++k) of[k]->v.growthType = to;
    };
    if (c[0] > n * 30 / 100) move(0, 1);
    if (c[1] > n * 40 / 100) move(1, c[0] < t ? 0 : 2);
    if (c[2] > n * 40 / 100) move(2, c[3] < t ? 3 : 1);
    if (c[3] > n * 30 / 100) move(3, 2);
    for (CropFoal& f : crop) f.development = uint32_t(int32_t(R(f.v.temperament2 + 1)) - 5 * int32_t(f.v.growthType) + 40);
    std::stable_sort(bySpeed.begin(), bySpeed.end(), [](const CropFoal* a, const CropFoal* b) { return a->v.speed < b->v.speed; });
    const uint32_t sex = R(2);
    for (size_t i = 0; i < bySpeed.size(); ++i) bySpeed[i]->sex = (sex + i) % 2;
}

std::vector<CropFoal> Breeder::TakeCohort(uint32_t years, uint32_t region, uint32_t n)
{
    std::vector<CropFoal>& crop = Crop(years, region);
    if (crop.size() < n) throw GenerationError("breeding: a crop of " + std::to_string(years) + " springs ago holds too few foals");
    // The least promising left the table at the year changes: by speed and a little luck.
    std::vector<std::pair<uint32_t, uint32_t>> keyed;
    for (uint32_t i = 0; i < crop.size(); ++i) keyed.push_back({crop[i].v.speed * 4 + crop[i].v.stamina / 4 + R(40), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<bool> taken(crop.size(), false);
    for (uint32_t k = 0; k < n; ++k) taken[keyed[k].second] = true;
    std::vector<CropFoal> cohort, left;
    for (uint32_t i = 0; i < crop.size(); ++i) (taken[i] ? cohort : left).push_back(crop[i]);
    crop = left;
    Shuffle(s_, cohort);
    return cohort;
}

uint32_t Breeder::ShortHorseSire(uint32_t id, uint32_t age)
{
    // The renewal made the horse a three-year-old (9300..9399 four) and gave it a stallion of
    // its area then listed: active, more than three years at stud there.
    const uint32_t region = (id >= 8100 && id < 8700) || (id >= 9350 && id < 9400) ? 1 : (id >= 8700 && id < 9350) ? 2 : 0;
    const uint32_t renewed = age - (id >= 9300 && id < 9400 ? 4 : 3);
    std::vector<uint32_t> listed;
    for (uint32_t st = 0; st < stallions_.size(); ++st)
        if (stallions_[st].region == region && stallions_[st].status == 0 && stallions_[st].localYears >= renewed + 4) listed.push_back(st);
    if (listed.empty()) throw GenerationError("breeding: no stallion for the renewal of horse " + std::to_string(id));
    return listed[R(uint32_t(listed.size()))];
}

// ---- Last year's crop: the young horses ---------------------------------------------------------------------

void Breeder::MakeYoungHorses()
{
    stallionFoals_.assign(stallions_.size(), 0);
    TableImage& A = h_.abilities;
    for (uint32_t region = 0; region < 3; ++region)
        for (const CropFoal& f : Crop(2, region)) {
            const Stallion& st = stallions_[f.sire];
            const Mare& dam = mares_[f.dam];
            const InheritedValues& v = f.v;
            ++stallionFoals_[f.sire];
            Young y{};
            y.sire = f.sire;
            y.dam = f.dam;
            y.breeder = f.farm;
            y.sex = f.sex;
            // Owners: the Kanto and Kansai computer owners (home-bred on their own farm, else
            // bought). Owner 13 keeps only greys and whites. The crops abroad stay with nobody
            // on their breeders' farms until December's training sale takes its lots from them.
            const uint32_t home = farmOwner_[f.farm];
            if (region == 0) {
                if (home < 40 && persons_.OwnerRegion(home) <= 1 && (home != 13 || IsGreyOrWhite(v.coat)) && Chance(60)) {
                    y.owner = home;
                    y.acquisition = 1;
                } else {
                    do y.owner = R(40);
                    while (!persons_.OwnerUsed(y.owner) || persons_.OwnerRegion(y.owner) > 1 || (y.owner == 13 && !IsGreyOrWhite(v.coat)) ||
                           persons_.OwnerFarm(y.owner) == f.farm);
                    y.acquisition = 2;
                }
            } else {
                y.owner = kNoOwner;
                y.acquisition = 0;
            }
            const uint32_t ownerFarm = y.owner < kNoOwner ? persons_.OwnerFarm(y.owner) : kNoFarm;
            y.farm = y.acquisition == 2 && ownerFarm < kNoFarm ? ownerFarm : f.farm;
            // The birth: the weaknesses, the body, the reputation from the sire's and the dam's,
            // the value from the fee and her price.
            const uint32_t vet = persons_.FarmVet(f.farm);
            const uint32_t weakness[3] = {v.health, v.health2, v.temperament2};
            uint32_t weak = 0;
            for (uint32_t k = 0; k < 3; ++k) {
                y.quirks[k] = Chance(uint32_t(std::max(0, 10 - 2 * int32_t(weakness[k] + vet)))) ? 2 : 0;
                weak += y.quirks[k] == 2;
            }
            y.bodySize = st.bodySize == 2 ? 1 + (Chance(90) ? 1 : 0) : st.bodySize == 0 ? (Chance(10) ? 1 : 0) : Chance(50) ? dam.bodySize : 1;
            const uint32_t base = std::min<uint32_t>(100, (st.reputation + dam.quality) / 4);
            const uint32_t minus = 5 * (weak + (y.bodySize == 0) + R(2));
            y.reputation = std::min<uint32_t>(100, (base > minus ? base - minus : 0) + (R(11) + 10) * persons_.FarmTourism(f.farm));
            const uint32_t d = (3 * st.fee + 2 * dam.price) / 2;
            y.value = std::min<uint32_t>(999, R(d / 5) + d * 4 / 5 + y.reputation / 4);
            y.price = y.acquisition == 2 ? std::min<uint32_t>(9999, y.value + R(y.value / 2 + 1)) : 0;
            y.reserve = v.remainingGrowth;
            // The birth's development, then nine month ends on the farm, the first at the breeder's.
            y.development = f.development;
            for (uint32_t month = 0; month < 9; ++month) {
                const uint32_t farm = month == 0 ? f.farm : y.farm;
                y.development += 1 + (Chance(10 * persons_.FarmPasture(farm)) ? 1 : 0);
                y.experience += Chance((v.temperament2 + 15) * 5) + Chance((persons_.FarmManagerRearing(farm) + 8) * 5) +
                                Chance(20 * persons_.FarmTrack(farm));
            }
            y.bodyLength = R(3);
            y.head = R(15);
            const uint32_t a = h_.nextAbility++;
            if (a >= kAbilityCount) throw GenerationError("breeding: the ability records run out");
            WriteInheritedAbility(A, a, v, y.farm, f.country);
            y.ability = a;
            young_.push_back(y);
        }
    if (young_.size() > 1200) throw GenerationError("breeding: more young horses than week 13's births leave room for");
}

void Breeder::CountRunners()
{
    stallionRunners_.assign(stallions_.size(), 0);
    for (uint32_t id = 0; id < kDetailedRaceHorseCount; ++id)
        if (h_.horses.Get(id, kRaceHorseAbilityId) < kAbilityCount && h_.horses.Get(id, kRaceHorseSire) < stallions_.size())
            ++stallionRunners_[h_.horses.Get(id, kRaceHorseSire)];
}

}  // namespace world::stock
