// The world's jockeys:
//
//   0..119    the detailed jockeys riding this year, half of Kanto and half of Kansai. The year
//             change's thirty-year rotation retires four of them a year and starts four rookies,
//             so jockey j is in about its (30 - j / 4)th season (116..119 are this year's
//             debutants), of an age to match, with abilities and skills grown over its seasons,
//             career wins, last year's finishes and the ranks of the years it rode;
//   120..239  retired, waiting as the rookies of years 0..29 (four a year from 120): named, faced,
//             of Kanto or Kansai, their growth types, talents and age set, the rest to come when
//             they start;
//   240..299  further domestic jockeys;  300..329 the United States;  330..359 the United
//             Kingdom, Ireland and France;  360..369 Oceania;  370..399 the regional tracks.
//
// Then trainers 0..99 get their jockeys: most a stable jockey of their region whom nobody else
// has, and further jockeys of their region who are nobody's stable jockey, two roles at most each.
#include <algorithm>
#include <array>

#include "persons.h"

namespace world {

namespace {

constexpr uint32_t kActiveJockeys = kRidingJockeys, kFirstAbroadJockey = 300;
constexpr uint32_t kStableChance = 70;       // percent of the trainers with a stable jockey
constexpr uint32_t kFreeForFurther = 20;     // jockeys of a region kept for the further roles
constexpr uint32_t kFurtherRolesMax = 2;


uint32_t ShortJockeyRegion(StageStream& s, uint32_t id)
{
    if (id < kFirstAbroadJockey) return s.Below(2);
    if (id < 330) return 2;
    if (id < 360) return 3 + s.Below(3);
    if (id < 370) return 7;
    return 8 + (id - 370) % 14;
}

// The face's age class of a jockey's age.
uint32_t AgeClass(uint32_t age) { return age < 30 ? 0 : age < 45 ? 1 : 2; }

// The jockey's fields, detailed or short.
using JockeyImage = SharedRecord<JockeySharedFields>;

JockeyImage Jockey(PersonImages& images, uint32_t id)
{
    if (id < kFirstShortJockey) return {images.jockeys, id, kJockeyShared};
    return {images.shortJockeys, id - kFirstShortJockey, kJockeySubShared};
}

// Name, face and sex (the face's), region, reading key, venues undecided.
std::string WritePerson(JockeyImage j, StageStream& s, PersonSources& names, FacePool& faces, uint32_t id, uint32_t region,
                        uint32_t age)
{
    const faces::PlannedFace& face = faces.Take(s, id < kFirstAbroadJockey ? "jockey" : "abroad", age, FacePool::kAnySex,
                                                FacePool::kJockeys);
    const PersonName name = names.DrawOfRegion(s, region, face.female);
    WriteKeyedPerson(j, name, face, region);
    for (uint32_t k = 0; k < kJockeyDays; ++k) j.Set(j.f.venue(k), kVenueUndecided);
    j.Set(j.f.currentVenue, kVenueUndecided);
    return name.family;
}

// A detailed jockey's growth types and talents, as a rookie starts with them.
void WriteGifts(TableImage& jockeys, StageStream& s, uint32_t id)
{
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) jockeys.Set(id, JockeyGrowthField(k), s.Below(4));
    for (uint32_t k = 0; k < kJockeySkills; ++k) jockeys.Set(id, JockeyTalentField(k), Chance(s, 12) ? 1 : 0);
}

// What a riding ability has gained over its seasons by the December a jockey of the age (19..50)
// ends, by its growth type: the mean a century of the game's own seasons leaves (its rides and
// wins growing it, slowly while few horses come his way, fastest in his thirties, and the year
// change taking some back from 40 on).
constexpr uint8_t kRidingGain[4][32] = {
    {18, 27, 29, 34, 36, 38, 38, 39, 40, 41, 42, 43, 45, 46, 48, 50, 53, 55, 59, 62, 66, 64, 64, 65, 66, 67, 68, 70, 72, 74, 73, 72},
    {8, 8, 9, 10, 12, 13, 14, 16, 17, 19, 20, 22, 24, 27, 29, 32, 36, 39, 44, 50, 55, 57, 60, 63, 66, 68, 71, 74, 77, 81, 82, 83},
    {1, 3, 4, 6, 8, 10, 12, 15, 17, 20, 23, 26, 29, 33, 37, 41, 45, 49, 54, 59, 63, 65, 67, 70, 73, 77, 80, 83, 87, 89, 92, 88},
    {0, 0, 1, 2, 3, 5, 6, 8, 10, 12, 15, 18, 23, 27, 32, 37, 43, 48, 54, 58, 63, 66, 69, 72, 74, 76, 78, 80, 82, 83, 84, 84},
};
constexpr uint32_t kFirstGainAge = 19, kLastGainAge = 50;

// A riding jockey of `seasons` seasons (this one included): what a rookie starts with and what
// the seasons before this one grew. Returns the jockey's quality 0..100.
uint32_t WriteRidingCareer(TableImage& jockeys, StageStream& s, uint32_t id, uint32_t seasons, uint32_t age)
{
    uint32_t total = 0;
    // Last December he was a year younger, with a season fewer to start this one.
    const uint32_t december = std::clamp(age - 1, kFirstGainAge, kLastGainAge);
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) {
        const uint32_t growth = jockeys.Get(id, JockeyGrowthField(k));
        int32_t v = int32_t(s.Below(31) + 30 * growth);
        if (seasons > 1) v += int32_t(kRidingGain[growth][december - kFirstGainAge]) + int32_t(s.Below(9)) - 4;
        const uint32_t ability = uint32_t(std::clamp(v, 0, int32_t(kJockeyAbilityMax)));
        jockeys.Set(id, FieldAt(kJockeyAbility, 1, k), ability);
        total += ability;
    }
    for (uint32_t k = 0; k < kJockeySkills; ++k) {
        const bool talent = jockeys.Get(id, JockeyTalentField(k)) != 0;
        uint32_t v = talent ? 100 + s.Below(100) : s.Below(51);
        for (uint32_t season = 1; season < seasons; ++season) v += s.Below(talent ? 5 : 3);
        jockeys.Set(id, FieldAt(kJockeySkillValue, 1, k), std::min(v, 200u));
    }
    return total / 6;
}

}  // namespace

void WriteJockeys(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images)
{
    TableImage& detailed = images.jockeys;
    std::vector<std::string> families;
    // Half of the riding jockeys and half of the waiting ones in each region.
    std::vector<uint32_t> regions(kJockeyCount);
    for (uint32_t id = 0; id < kJockeyCount; ++id) regions[id] = id % 2;
    for (uint32_t half : {0u, kActiveJockeys})
        for (uint32_t i = kActiveJockeys; i > 1; --i) std::swap(regions[half + i - 1], regions[half + stream.Below(i)]);

    std::vector<uint32_t> seasonsOf(kActiveJockeys), quality(kActiveJockeys), finishKey(kActiveJockeys);
    for (uint32_t id = 0; id < kJockeyCount; ++id) {
        const bool riding = id < kActiveJockeys;
        const uint32_t seasons = RidingJockeySeasons(id);
        // The year change made each riding jockey a rookie at his debut age and aged him once a
        // season since, the first at the change that started him.
        const uint32_t debutAge = kJockeyDebutAge + stream.Below(kJockeyDebutAges);
        const uint32_t age = riding ? debutAge + seasons : debutAge;
        families.push_back(WritePerson(Jockey(images, id), stream, names, faces, id, regions[id], AgeClass(age)));
        detailed.Set(id, kJockeyAgeOffset, age - kJockeyBaseAge);
        detailed.Set(id, kJockeyReserved, 255);
        WriteGifts(detailed, stream, id);
        if (!riding) {
            detailed.Set(id, kJockeyRetired, 1);
            detailed.Set(id, kJockeyYearChange, kJockeyMarkRetired);
            for (uint32_t k = 0; k < kJockeyRankYears; ++k) detailed.Set(id, FieldAt(kJockeyRankHistory, 1, k), kJockeyRankNone);
            continue;
        }
        seasonsOf[id] = seasons;
        if (seasons == 1) detailed.Set(id, kJockeyYearChange, kJockeyMarkRookie);
        const uint32_t q = WriteRidingCareer(detailed, stream, id, seasons, age);
        quality[id] = q;
        // The seasons before this one: career wins, G1 wins and last year's finishes.
        uint32_t career = 0;
        for (uint32_t season = 1; season < seasons; ++season) career += q / 2 + stream.Below(20);
        std::array<uint32_t, 4> last{};
        if (seasons > 1) {
            const uint32_t rides = 250 + q * 4 + stream.Below(200);
            last[0] = rides * (3 + q / 8 + stream.Below(3)) / 100;
            last[1] = last[0] * (80 + stream.Below(30)) / 100;
            last[2] = last[0] * (75 + stream.Below(35)) / 100;
            last[3] = rides - std::min(rides, last[0] + last[1] + last[2]);
            career = std::max(career, last[0]);
        }
        for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) detailed.Set(id, FieldAt(kJockeyLastYearFinish, 2, k), last[k]);
        finishKey[id] = last[0] << 20 | last[1] << 10 | last[2];
        detailed.Set(id, kJockeyCareerWins, std::min(career, 65'535u));
        detailed.Set(id, kJockeyG1Wins, q > 55 ? std::min(career, stream.Below(1 + seasons * (q - 55) / 15)) : 0);
    }
    // The ranks of each past year among the jockeys who rode then: last year's by its finishes,
    // the years before by the quality of those years.
    for (uint32_t year = 0; year < kJockeyRankYears; ++year) {
        std::vector<uint32_t> ids, values;
        for (uint32_t id = 0; id < kActiveJockeys; ++id)
            if (seasonsOf[id] >= year + 2) {
                ids.push_back(id);
                values.push_back(year == 0 ? finishKey[id] : quality[id] + stream.Below(40));
            }
        const std::vector<uint32_t> positions = CompetitionRanks(values);
        for (uint32_t id = 0; id < kActiveJockeys; ++id) detailed.Set(id, FieldAt(kJockeyRankHistory, 1, year), kJockeyRankNone);
        for (size_t i = 0; i < ids.size(); ++i) detailed.Set(ids[i], FieldAt(kJockeyRankHistory, 1, year), positions[i]);
    }

    for (uint32_t id = kFirstShortJockey; id < kJockeyNone; ++id) {
        JockeyImage j = Jockey(images, id);
        families.push_back(WritePerson(j, stream, names, faces, id, ShortJockeyRegion(stream, id), stream.Below(2)));
        for (uint32_t k = 0; k < kJockeyAbilities; ++k) j.Set(FieldAt(j.f.ability, 1, k), 40 + stream.Below(140));
        for (uint32_t k = 0; k < kJockeySkills; ++k) j.Set(JockeySubSkillField(k), Chance(stream, 8) ? 1 : 0);
    }
    const std::vector<bool> initials = SharedFamilyNames(families);
    for (uint32_t id = 0; id < kJockeyNone; ++id) {
        JockeyImage j = Jockey(images, id);
        j.Set(j.f.givenInitial, initials[id] ? 1 : 0);
    }

    // The trainers' jockeys, region by region.
    for (uint32_t region = 0; region <= 1; ++region) {
        std::vector<uint32_t> trainers, riders;
        for (uint32_t t = 0; t < kTrainerCount; ++t)
            if (images.trainers.Get(t, kTrainerRegion) == region) trainers.push_back(t);
        for (uint32_t id = 0; id < kActiveJockeys; ++id)
            if (regions[id] == region) riders.push_back(id);
        Shuffle(stream, trainers);
        Shuffle(stream, riders);

        size_t next = 0;
        for (const uint32_t t : trainers)
            if (riders.size() - next > kFreeForFurther && Chance(stream, kStableChance))
                images.trainers.Set(t, kTrainerStableJockey, riders[next++]);
        std::vector<uint32_t> free(riders.begin() + long(next), riders.end()), roles(free.size(), 0);
        for (const uint32_t t : trainers) {
            const uint32_t wanted = 1 + stream.Below(2);
            for (uint32_t k = 0; k < wanted; ++k) {
                std::vector<size_t> open;
                for (size_t i = 0; i < free.size(); ++i)
                    if (roles[i] < kFurtherRolesMax && (k == 0 || images.trainers.Get(t, kTrainerSubJockey0) != free[i]))
                        open.push_back(i);
                if (open.empty()) break;
                const size_t pick = open[stream.Below(uint32_t(open.size()))];
                images.trainers.Set(t, k == 0 ? kTrainerSubJockey0 : kTrainerSubJockey1, free[pick]);
                ++roles[pick];
            }
        }
    }
}

}  // namespace world
