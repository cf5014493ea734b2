// The stage of FRLDATA1.FRL: the ability records and the race horses of the initial world, with
// the breeding world (breeding.cpp, breeding_seasons.cpp) whose springs they were born of.
//
// The world is the one just after a year change, at week 0. Detailed ids hold about 2,300
// domestic horses of ages 3..8 and about 500 in each foreign range, about half of them
// three-year-olds, scattered among free ids; all 5,500 short ids are used, ages 3..8 evenly
// (9300..9399 4..8). A detailed horse is a foal of the spring of its conception: its parents
// first, then what the birth and the new-crop passes made of it; the cohort of an age is what the
// yearly retirements left of its crop, and a few domestic horses were bred abroad. It is
// home-bred when its owner's farm bred it, else bought. A short horse is what the yearly renewal
// made of it from its sire. Three-year-olds are as a young horse's debut leaves them: class 0 (6
// abroad), at pasture, unraced, without a jockey. Careers are provisional until the history stage
// runs them.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "database/auto_naming.h"
#include "database/file_body.h"
#include "database/race_calendar.h"
#include "database/world_file.h"
#include "framework/random.h"
#include "year_end/short_horse_renewal.h"
#include "breeding.h"
#include "person_view.h"
#include "persons.h"
#include "race_horse_world.h"
#include "stages.h"

namespace world {

namespace {

constexpr uint32_t kNoOwner = 238, kNoTrainer = 222, kNoJockey = 400, kNoFarm = 98;
// The domestic horses of an age bred abroad; the males of 4 and more gelded; the horses that
// stay with the owner whose farm bred them.
constexpr uint32_t kImportedPercent = 4, kGeldingPercent = 5, kHomeBredPercent = 60;

// ---- Draws ----------------------------------------------------------------------------------------------

uint32_t Pick(StageStream& s, const std::vector<uint32_t>& v)
{
    if (v.empty()) throw GenerationError("race horses: a person or farm pool is empty");
    return v[s.Below(uint32_t(v.size()))];
}

// By cumulative percent thresholds.
uint32_t ByShares(StageStream& s, std::initializer_list<uint32_t> cumulative)
{
    const uint32_t r = s.Below(100);
    uint32_t k = 0;
    for (uint32_t c : cumulative) {
        if (r < c) return k;
        ++k;
    }
    return k;
}

uint32_t RegionToCountry(uint32_t region)
{
    static constexpr uint8_t kCountries[8] = {0, 0, 1, 4, 3, 7, 10, 8};
    return region < 8 ? kCountries[region] : 0;
}

// ---- One horse --------------------------------------------------------------------------------------------

struct Horse {
    uint32_t ability = 0;
    uint32_t id = 0, age = 3, sex = 0, owner = kNoOwner, trainer = kNoTrainer, jockey = kNoJockey, breeder = kNoFarm;
    uint32_t birthCountry = 0;
    uint32_t region = 0;       // where it was born: 0 at home, 1 America, 2 Europe
    uint32_t acquisition = 0;  // 1 home-bred, 2 a private deal
    uint32_t sire = 450, dam = 2310, development = 0;
    Career career;
};

class HorseWriter {
public:
    HorseWriter(StageStream& s, const PersonView& persons) : s_(s), persons_(persons) {}

    TableImage abilities{kAbilityLayout}, horses{kRaceHorseLayout}, shortHorses{kRaceHorseSubLayout};

    // A short horse's values as the yearly renewal draws them from its sire's record (all but
    // the farm it stands on, its owner's).
    void WriteShortAbility(uint32_t a, const Horse& h, uint32_t sireAbility);
    // The fields both records hold, through their shared descriptors, over a reset record.
    void WriteShared(const Horse& h, uint32_t ability, bool isShort);
    void WriteDetailed(const Horse& h, uint32_t ability);
    void WriteShort(const Horse& h, uint32_t ability);
    // After the breeding world: the parents' words of its sire's and dam's pedigree entries.
    void Name(const Horse& h, bool isShort, const BreedingImages& b, NameBook& names);

private:
    StageStream& s_;
    const PersonView& persons_;
};

void HorseWriter::WriteShortAbility(uint32_t a, const Horse& h, uint32_t sireAbility)
{
    // The renewal's inheritance from the sire's record, drawn from the stage's stream.
    TableImage& A = abilities;
    InheritRenewedAbility(A.Record(sireAbility), A.Record(a), RenewedSpeedDivisor(h.id),
                          [this](uint32_t n) { return s_.Below(n); });
    A.Set(a, kAbilityHeritable, s_.Below(100) < 20);
    A.Set(a, kAbilityBirthCountry, h.birthCountry);
}

void HorseWriter::WriteShared(const Horse& h, uint32_t a, bool isShort)
{
    // Every field its reset value first: what the image holds is a reset record filled in.
    TableImage& img = isShort ? shortHorses : horses;
    const uint32_t i = isShort ? h.id - kFirstShortRaceHorse : h.id;
    for (const FieldValue& v : isShort ? std::span<const FieldValue>(kRaceHorseSubResetValues) : std::span<const FieldValue>(kRaceHorseResetValues))
        img.Set(i, v.field, v.value);
    const Career& c = h.career;
    std::vector<std::pair<RaceHorseField, uint32_t>> shared = {
        {kHorseAbilityId, a},       {kHorseSex, h.sex},         {kHorseJockey, h.jockey},
        {kHorseBreeder, h.breeder}, {kHorseAgeField, h.age - 3}, {kHorseOwner, h.owner},
        {kHorseTrainer, h.trainer}, {kHorseClass, c.cls},       {kHorseClassEarnings, c.classEarnings},
        {kHorseTotalEarnings, c.totalEarnings},
    };
    for (uint32_t k = 0; k < kRaceHorseFinishKinds; ++k) {
        shared.push_back({RaceHorseFieldAt(kHorseTurfFinish, 1, k), c.turf[k]});
        shared.push_back({RaceHorseFieldAt(kHorseDirtFinish, 1, k), c.dirt[k]});
    }
    for (const auto& [f, v] : shared) img.Set(i, isShort ? f.sub : f.detailed, v);
}

void HorseWriter::WriteDetailed(const Horse& h, uint32_t a)
{
    TableImage& R = horses;
    const uint32_t i = h.id;
    WriteShared(h, a, false);
    const uint32_t speed = abilities.Get(a, kAbilitySpeed), stamina = abilities.Get(a, kAbilityStamina);
    const uint32_t bodySize = ByShares(s_, {15, 85});
    R.Set(i, kRaceHorseBodySize, bodySize);
    R.Set(i, kRaceHorseBodyLength, ByShares(s_, {15, 85}));
    uint32_t base = std::min<uint32_t>(120, s_.Below(11) + 20 * bodySize + 20 + speed / 10);
    base = base > stamina / 10 ? base - stamina / 10 : 0;
    base = std::min<uint32_t>(120, base + abilities.Get(a, kAbilityFlexibility2) + abilities.Get(a, kAbilityHealth));
    // The current weight lies within 40 kg (20 codes) of the base weight.
    const uint32_t current = base + s_.Below(11) + (h.age > 3 ? s_.Below(6) : 0);
    R.Set(i, kRaceHorseBaseWeightCode, base);
    R.Set(i, kRaceHorseWeightCode, std::min<uint32_t>({120, base + 20, current > 5 ? current - 5 : 0}));

    const uint32_t years = h.age - 3;
    R.Set(i, kRaceHorseGrowthReserve, years >= 3 ? s_.Below(10) : 60 - 20 * years + s_.Below(21) - 10 * (years > 0));
    R.Set(i, kRaceHorseDevelopment, std::min<uint32_t>(100, 50 + 12 * years + s_.Below(21)));
    const uint32_t starts = h.career.Starts();
    R.Set(i, kRaceHorseExperience, std::min<uint32_t>(100, starts * 4));
    R.Set(i, kRaceHorseExperienceLevel, std::min<uint32_t>(100, starts * 3));
    R.Set(i, kRaceHorseConditionField, 5 + s_.Below(26));
    R.Set(i, kRaceHorseReputation, std::min<uint32_t>(100, h.career.classEarnings / 40 + s_.Below(11)));
    R.Set(i, kRaceHorseHeadVariant, s_.Below(15));
    R.Set(i, kRaceHorseBuildType, ByShares(s_, {70, 85}));
    R.Set(i, kRaceHorseQuirk1, s_.Below(100) < 8 ? 2 : 0);
    R.Set(i, kRaceHorseQuirk2, s_.Below(100) < 8 ? 2 : 0);
    R.Set(i, kRaceHorseQuirk3, s_.Below(100) < 8 ? 2 : 0);
    // A horse bought from its breeder was paid for by its looks: its speed and some luck.
    R.Set(i, kRaceHorseAcquisition, h.acquisition);
    R.Set(i, kRaceHorsePriceCode, h.acquisition == 1 ? 0 : std::min<uint32_t>(9999, 10 + speed * 2 + s_.Below(50)));
    R.Set(i, kRaceHorseSire, h.sire);
    R.Set(i, kRaceHorseDam, h.dam);
    if (h.age == 3) {
        R.Set(i, kRaceHorsePlace, 1);  // at pasture, as the debut leaves it
    } else {
        R.Set(i, kRaceHorseEnteredStable, 1);
        if (s_.Below(100) < 4) {
            R.Set(i, kRaceHorseAilment, 2 + s_.Below(4));
            R.Set(i, kRaceHorseRestWeeks, 2 + s_.Below(19));
            R.Set(i, kRaceHorsePlace, 1);
        }
    }
}

void HorseWriter::WriteShort(const Horse& h, uint32_t a)
{
    TableImage& S = shortHorses;
    const uint32_t i = h.id - kFirstShortRaceHorse;
    WriteShared(h, a, true);
    // The renewal's weight and flags.
    const uint32_t minus = s_.Below(21);
    S.Set(i, kRaceHorseSubWeightCode, 50 + s_.Below(21) - minus);
    S.Set(i, kRaceHorseSubSire, h.sire);
    S.Set(i, kRaceHorseSubSpecialFlag1, s_.Below(100) < 20);
    S.Set(i, kRaceHorseSubSpecialFlag2, s_.Below(100) < 20);
}

void HorseWriter::Name(const Horse& h, bool isShort, const BreedingImages& b, NameBook& names)
{
    const uint32_t a = h.ability;
    NamingFacts f;
    f.sex = h.sex == 1 ? 1 : 0;
    f.coat = uint8_t(abilities.Get(a, kAbilityCoat));
    f.speed = uint8_t(abilities.Get(a, kAbilitySpeed));
    f.ownerCountry = uint8_t(RegionToCountry(persons_.OwnerRegion(h.owner)));
    persons_.OwnerCrowns(h.owner, f);
    f.bredAtOwnerFarm = h.breeder == persons_.OwnerFarm(h.owner);
    f.lengthLimit = RaceHorseNameLimit(h.id);
    const uint32_t i = isShort ? h.id - kFirstShortRaceHorse : h.id;
    const uint32_t sire = isShort ? shortHorses.Get(i, kRaceHorseSubSire) : horses.Get(i, kRaceHorseSire);
    const uint32_t dam = isShort ? 2310 : horses.Get(i, kRaceHorseDam);
    auto words = [&](const TableImage& table, const Field& pedigree, uint32_t id, uint32_t none, uint16_t* out) {
        const uint32_t p = id < none ? table.Get(id, pedigree) : 20000;
        for (uint32_t k = 0; k < 2; ++k) out[k] = p < 20000 ? uint16_t(b.pedigrees.Get(p, FieldAt(kPedigreeNamePart, 2, k))) : kNoNameId;
    };
    words(b.stallions, kStallionPedigree, sire, 450, f.parentWords);
    words(b.broodmares, kBroodmarePedigree, dam, 2310, f.parentWords + 2);
    const uint32_t reserve = isShort ? 50 : horses.Get(h.id, kRaceHorseGrowthReserve);
    SetPreparedPairFacts(f, h.id, abilities.Get(a, kAbilityGuts), abilities.Get(a, kAbilityFlexibility2), reserve);
    const NamingResult name = ChooseAutoName(f, names.Test());
    names.Take(name, "horse " + std::to_string(h.id));
    if (isShort) {
        for (uint32_t k = 0; k < 2; ++k) shortHorses.Set(i, FieldAt(kRaceHorseSubNamePart, 2, k), name.ids[k]);
        const NamingResult damName = ChooseDamName(f, names.Test());
        names.Take(damName, "the dam of horse " + std::to_string(h.id));
        for (uint32_t k = 0; k < 2; ++k) shortHorses.Set(i, FieldAt(kRaceHorseSubDamNamePart, 2, k), damName.ids[k]);
    } else {
        for (uint32_t k = 0; k < 2; ++k) horses.Set(h.id, FieldAt(kRaceHorseNamePart, 2, k), name.ids[k]);
    }
}

// ---- Careers ------------------------------------------------------------------------------------------------

Career MakeCareer(StageStream& s, const Horse& h, uint32_t speed, uint32_t surface)
{
    Career c;
    const bool domestic = IsDomesticHorseId(h.id);
    c.cls = domestic ? 0 : 6;
    if (h.age == 3) return c;
    uint32_t starts = 0;
    for (uint32_t y = 3; y < h.age; ++y) starts += 2 + s.Below(6);
    // How far above the field the horse ran: its speed and its luck.
    const int32_t z = int32_t(speed) - 55 + int32_t(s.Below(21)) - 10;
    const uint32_t band = EarningsBandOf(h.age, z);
    c.classEarnings = EarningsInBand(s, h.age, band);
    const uint32_t wins = c.classEarnings == 0 ? 0 : std::min<uint32_t>(starts, 1 + c.classEarnings / 700);
    uint32_t rest = starts - wins;
    const uint32_t seconds = s.Below(rest / 2 + 1);
    rest -= seconds;
    const uint32_t thirds = s.Below(rest / 2 + 1);
    const uint32_t counts[4] = {wins, seconds, thirds, rest - thirds};
    // Each start on the surface the horse likes, turf or dirt.
    const uint32_t turfShare = surface == 0 ? 90 : surface == 1 ? 50 : 10;
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t n = 0; n < counts[k]; ++n) ++(s.Below(100) < turfShare ? c.turf[k] : c.dirt[k]);
    c.totalEarnings = std::min<uint32_t>(999'999, c.classEarnings + seconds * 80 + thirds * 50 + s.Below(50) * (seconds > 0));
    if (domestic) c.cls = ClassFromEarnings(h.age, 0, c.classEarnings, starts > 0 ? 2 : 0);
    return c;
}

// ---- The stage ------------------------------------------------------------------------------------------------

// The ids of a range that hold a horse: `count` of them, scattered, in ascending order.
std::vector<uint32_t> UsedIds(StageStream& s, uint32_t first, uint32_t end, uint32_t count)
{
    std::vector<uint32_t> ids;
    for (uint32_t id = first; id < end; ++id) ids.push_back(id);
    Shuffle(s, ids);
    ids.resize(std::min<size_t>(count, ids.size()));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ages for the horses of the cohort sizes, in an order drawn from the stream: each cohort drawn
// within 5 %, the surplus over `most` horses taken back from the first cohorts.
std::vector<uint32_t> Ages(StageStream& s, std::initializer_list<uint32_t> cohorts, uint32_t most = ~0u)
{
    std::vector<uint32_t> sizes;
    uint32_t total = 0;
    for (uint32_t n : cohorts) {
        const uint32_t jitter = n / 20;
        sizes.push_back(n + (jitter ? s.Below(2 * jitter + 1) : 0) - jitter);
        total += sizes.back();
    }
    for (size_t k = 0; k < sizes.size() && total > most; ++k) {
        const uint32_t n = *(cohorts.begin() + k), back = std::min(total - most, sizes[k] - (n - n / 20));
        sizes[k] -= back;
        total -= back;
    }
    std::vector<uint32_t> ages;
    for (size_t k = 0; k < sizes.size(); ++k) ages.insert(ages.end(), sizes[k], uint32_t(3 + k));
    Shuffle(s, ages);
    return ages;
}

uint32_t Sex(StageStream& s, uint32_t age)
{
    if (s.Below(2)) return 1;
    return age >= 4 && s.Below(100) < kGeldingPercent ? 2 : 0;
}

}  // namespace

std::vector<OutputFile> MakeRaceHorses(StageContext& context)
{
    StageStream& s = context.stream;
    const PersonView persons(MadePersons());
    HorseWriter w(s, persons);
    RandomSeed(uint32_t(s.Next()));  // the naming engine draws from the program's generator

    // The pools of persons and farms.
    std::map<uint32_t, std::vector<uint32_t>> ownersOf, trainersOf, farmsOf;
    for (uint32_t o = 0; o < kNoOwner; ++o)
        if (persons.OwnerUsed(o) && (o < 40 || o > 58)) ownersOf[persons.OwnerRegion(o)].push_back(o);
    for (uint32_t t = 0; t < kNoTrainer; ++t)
        if (persons.TrainerUsed(t)) trainersOf[persons.TrainerRegion(t)].push_back(t);
    for (uint32_t f = 0; f < kNoFarm; ++f)
        if (persons.FarmUsed(f)) farmsOf[persons.FarmLocation(f) > 6 ? persons.FarmLocation(f) - 6 : 0].push_back(f);
    std::vector<uint32_t> farmOwner(kNoFarm + 1, kNoOwner);
    for (uint32_t o = 0; o < kNoOwner; ++o)
        if (persons.OwnerUsed(o) && persons.OwnerFarm(o) < kNoFarm && farmOwner[persons.OwnerFarm(o)] == kNoOwner) farmOwner[persons.OwnerFarm(o)] = o;
    std::vector<uint32_t> detailedTrainerLoad(100, 0);
    auto breederIn = [&](uint32_t country, uint32_t ownerFarm) {
        if (country == 0 && ownerFarm < kNoFarm && s.Below(2)) return ownerFarm;
        return Pick(s, farmsOf[country]);
    };

    // The detailed horses: their ids and ages, and where each was born.
    std::vector<Horse> detailed;
    std::vector<uint32_t> domesticTrainers;
    for (uint32_t t = 0; t < 100; ++t)
        if (persons.TrainerUsed(t) && persons.TrainerRegion(t) <= 1) domesticTrainers.push_back(t);
    struct Range {
        uint32_t first, end;
        std::vector<uint32_t> ages;
    };
    std::vector<Range> ranges;
    {
        std::vector<uint32_t> a = Ages(s, {kDomesticCohorts[0], kDomesticCohorts[1], kDomesticCohorts[2], kDomesticCohorts[3],
                                           kDomesticCohorts[4], kDomesticCohorts[5]},
                                       kMaxDomesticHorses);
        ranges.push_back({0, 2900, a});
        for (uint32_t k = 0; k < 2; ++k)
            ranges.push_back({2900 + 800 * k, 3700 + 800 * k,
                              Ages(s, {kForeignCohorts[0], kForeignCohorts[1], kForeignCohorts[2], kForeignCohorts[3], kForeignCohorts[4]})});
    }
    for (Range& r : ranges) {
        const std::vector<uint32_t> ids = UsedIds(s, r.first, r.end, uint32_t(r.ages.size()));
        for (uint32_t k = 0; k < ids.size(); ++k) {
            Horse h;
            h.id = ids[k];
            h.age = r.ages[k];
            h.region = h.id < 2900 ? 0 : h.id < 3700 ? 1 : 2;
            detailed.push_back(h);
        }
    }
    // A few domestic horses of each age were bred abroad, half in America, half in Europe.
    for (uint32_t age = 3; age <= 8; ++age) {
        std::vector<Horse*> ofAge;
        for (Horse& h : detailed)
            if (h.id < 2900 && h.age == age) ofAge.push_back(&h);
        Shuffle(s, ofAge);
        const size_t imports = ofAge.size() * kImportedPercent / 100;
        for (size_t k = 0; k < imports; ++k) ofAge[k]->region = 1 + uint32_t(k % 2);
    }

    // The breeding world and its springs; each age's cohort born of its spring's crop, the
    // ability records of the race horses kept before the breeding horses'.
    CropSizes wanted{};
    for (const Horse& h : detailed) ++wanted[h.age][h.region];
    uint32_t ability = uint32_t(detailed.size()) + (kRaceHorseNone - kFirstShortRaceHorse);
    NameBook names;
    BreedingWorld breeding(s, MadePersons(), HorseImages{w.abilities, ability, w.horses, w.shortHorses}, names);
    breeding.MakeStock(wanted);
    std::map<std::pair<uint32_t, uint32_t>, std::vector<Horse*>> cohorts;  // by age and region, in id order
    for (Horse& h : detailed) cohorts[{h.age, h.region}].push_back(&h);
    std::vector<InheritedValues> values(detailed.size());
    for (auto& [key, horses] : cohorts) {
        const std::vector<CropFoal> foals = breeding.TakeCohort(key.first, key.second, uint32_t(horses.size()));
        for (size_t k = 0; k < horses.size(); ++k) {
            Horse& h = *horses[k];
            const CropFoal& f = foals[k];
            h.sire = f.sire;
            h.dam = f.dam;
            h.breeder = f.farm;
            h.birthCountry = f.country;
            h.sex = f.sex == 0 && h.age >= 4 && Chance(s, kGeldingPercent) ? 2 : f.sex;
            values[size_t(&h - detailed.data())] = f.v;
        }
    }

    // Owners: a horse stays with the owner whose farm bred it now and then, else it was bought,
    // by an owner who likes its coat; owner 13 keeps only greys and whites, owner 23 dark coats,
    // owner 7 chestnuts.
    auto likes = [](uint32_t owner, uint32_t coat) {
        if (owner == 13) return IsGreyOrWhite(coat);
        if (owner == 23) return coat == 1 || coat == 4 || coat == 5;
        if (owner == 7) return coat == 2 || coat == 3;
        return true;
    };
    uint32_t foreignLoad[6] = {};
    for (Horse& h : detailed) {
        const uint32_t coat = values[size_t(&h - detailed.data())].coat;
        const uint32_t home = farmOwner[h.breeder];
        const uint32_t first = h.id < 2900 ? 0 : h.id < 3700 ? 108 : 148, groupEnd = first + 40;
        const bool ownGroup = home >= first && home < groupEnd && (h.id >= 2900 || persons.OwnerRegion(home) <= 1);
        if (ownGroup && Chance(s, kHomeBredPercent) && likes(home, coat)) {
            h.owner = home;
        } else {
            do h.owner = first + s.Below(40);
            while (!persons.OwnerUsed(h.owner) || (h.id < 2900 && persons.OwnerRegion(h.owner) > 1) || !likes(h.owner, coat));
        }
        h.acquisition = persons.OwnerFarm(h.owner) == h.breeder ? 1 : 2;
    }
    // Owner 37 has at least two three-year-olds.
    uint32_t owner37 = 0;
    for (const Horse& h : detailed) owner37 += h.owner == 37 && h.age == 3;
    for (Horse& h : detailed)
        if (owner37 < 2 && h.id < 2900 && h.age == 3 && h.owner != 37 && h.owner != 13 && h.owner != 23 && h.owner != 7) {
            h.owner = 37;
            h.acquisition = persons.OwnerFarm(37) == h.breeder ? 1 : 2;
            ++owner37;
        }
    // Trainers: the owner's own first, then any with room; abroad the one with the fewest horses,
    // as the debut deals them.
    for (Horse& h : detailed) {
        if (h.id < 2900) {
            uint32_t t = persons.OwnerTrainer(h.owner, s.Below(2));
            if (t >= 100 || !persons.TrainerUsed(t) || persons.TrainerRegion(t) > 1 || detailedTrainerLoad[t] >= kMaxTrainerHorses)
                do t = Pick(s, domesticTrainers); while (detailedTrainerLoad[t] >= kMaxTrainerHorses);
            ++detailedTrainerLoad[t];
            h.trainer = t;
        } else {
            const uint32_t first = h.id < 3700 ? 0 : 3;
            uint32_t best = first;
            for (uint32_t i = first; i < first + 3; ++i)
                if (foreignLoad[i] < foreignLoad[best]) best = i;
            ++foreignLoad[best];
            h.trainer = 200 + best;
        }
    }
    for (uint32_t k = 0; k < detailed.size(); ++k) {
        Horse& h = detailed[k];
        h.ability = k;
        const uint32_t ownerFarm = persons.OwnerFarm(h.owner);
        WriteInheritedAbility(w.abilities, k, values[k], ownerFarm < kNoFarm ? ownerFarm : h.breeder, h.birthCountry);
        h.career = MakeCareer(s, h, w.abilities.Get(k, kAbilitySpeed), w.abilities.Get(k, kAbilitySurface));
        w.WriteDetailed(h, k);
    }
    // Free detailed ids: the reset record.
    std::vector<bool> used(kDetailedRaceHorseCount, false);
    for (const Horse& h : detailed) used[h.id] = true;
    for (uint32_t id = 0; id < kDetailedRaceHorseCount; ++id)
        if (!used[id])
            for (const FieldValue& v : kRaceHorseResetValues) w.horses.Set(id, v.field, v.value);

    // Short horses: every id, ages 3..8 evenly (9300..9399 4..8); an age of 4500..9299 that has
    // its most, or the ages still short of their least when only those are left, take the draw's
    // place.
    std::vector<Horse> shorts;
    std::array<uint32_t, 9> ofAge{};
    for (uint32_t id = kFirstShortRaceHorse; id < kRaceHorseNone; ++id) {
        Horse h;
        h.ability = uint32_t(detailed.size()) + id - kFirstShortRaceHorse;
        h.id = id;
        h.age = id >= 9300 && id < 9400 ? 4 + s.Below(5) : 3 + s.Below(6);
        if (id < 9300) {
            uint32_t missing = 0;
            for (uint32_t a = 3; a <= 8; ++a) missing += kShortHorsesOfOneAge[0] - std::min(ofAge[a], kShortHorsesOfOneAge[0]);
            auto fits = [&](uint32_t a) { return ofAge[a] < kShortHorsesOfOneAge[1] && (missing < 9300 - id || ofAge[a] < kShortHorsesOfOneAge[0]); };
            if (!fits(h.age)) {
                std::vector<uint32_t> ages;
                for (uint32_t a = 3; a <= 8; ++a)
                    if (fits(a)) ages.push_back(a);
                h.age = Pick(s, ages);
            }
            ++ofAge[h.age];
        }
        h.sex = Sex(s, h.age);
        const uint32_t region = ShortHorseRegion(s, id);
        h.birthCountry = id < 8100 ? (s.Below(100) < 5 ? 1 + s.Below(4) : 0)
                         : id >= 9400 ? 0
                         : id >= 9350 ? 6
                         : id >= 9300 ? 5
                         : region == 2 ? 1
                                       : region - 1;
        h.sire = breeding.ShortHorseSire(id, h.age);
        w.WriteShortAbility(h.ability, h, breeding.StallionAbility(h.sire));
        // An owner of its region that likes its coat.
        do h.owner = Pick(s, ownersOf[region]);
        while (!likes(h.owner, w.abilities.Get(h.ability, kAbilityCoat)));
        h.trainer = Pick(s, trainersOf[region]);
        h.breeder = breederIn(h.birthCountry, persons.OwnerFarm(h.owner));
        const uint32_t ownerFarm = persons.OwnerFarm(h.owner);
        w.abilities.Set(h.ability, kAbilityFarm, ownerFarm < kNoFarm ? ownerFarm : h.breeder);
        h.career = MakeCareer(s, h, w.abilities.Get(h.ability, kAbilitySpeed), w.abilities.Get(h.ability, kAbilitySurface));
        w.WriteShort(h, h.ability);
        shorts.push_back(h);
    }

    // The rest of the breeding world; then every race horse's name.
    const BreedingImages b = breeding.Finish();
    for (const Horse& h : detailed) w.Name(h, false, b, names);
    for (const Horse& h : shorts) w.Name(h, true, b, names);
    // The free ability records: reset (speed 0).
    for (uint32_t a = ability; a < kAbilityCount; ++a)
        for (const FieldValue& v : kAbilityResetValues) w.abilities.Set(a, v.field, v.value);

    const TableImage later[] = {MakeTopGreyHorses(s, b, w.abilities, MadePersons(), MadeFile(context, kRaceCalendarFileName).bytes),
                                MakeSireLineTrees(b)};
    const TableImage* inOrder[] = {&w.abilities, &w.horses,      &w.shortHorses, &b.foals,    &b.stallions, &b.broodmares,
                                   &b.pedigrees, &b.careers,     &b.sireLines,   &later[0],   &later[1]};
    static_assert(std::size(inOrder) == kWorldFileImages);
    Bytes payload;
    for (uint32_t k = 0; k < kWorldFileImages; ++k) {
        if (&inOrder[k]->Layout() != kWorldFileTables[k])
            throw GenerationError(std::string(kWorldFileName) + ": image " + std::to_string(k) + " is not " + kWorldFileTables[k]->name);
        payload.insert(payload.end(), inOrder[k]->Data().begin(), inOrder[k]->Data().end());
    }
    if (payload.size() != kWorldFilePayloadSize) throw GenerationError(std::string(kWorldFileName) + ": a payload of the wrong size");
    return {OutputFile{kWorldFileName, EncodeContainer(context.stream, payload)}};
}

}  // namespace world
