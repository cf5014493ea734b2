// The world's trainers:
//
//   0..49     Kanto, 50..99 Kansai: detailed, with skills, a policy, a condition type and five
//             years of ranks (their stable and further jockeys come with the jockeys);
//   100..199  further domestic trainers of Kanto and Kansai;
//   200..202  the United States; 203, 204, 205 the United Kingdom, Ireland and France; 206 Hong
//             Kong; 207 Oceania; 208..221 the regional tracks 8..21, one each.
//
// Every trainer has last year's finishes, whose figures agree with the trainer's quality, and
// nothing yet of this year; the detailed trainers' last ranking follows those finishes as the
// year end ranks them. Faces are the plan's trainer keys, abroad and at the regional tracks the
// keys shared with the owners and jockeys there.
#include <algorithm>
#include <array>

#include "persons.h"

namespace world {

namespace {

constexpr uint32_t kFirstAbroadTrainer = 200;

uint32_t TrainerRegion(StageStream& s, uint32_t id)
{
    if (id < 50) return 0;
    if (id < 100) return 1;
    if (id < kFirstAbroadTrainer) return s.Below(2);
    if (id < 203) return 2;
    if (id == 206) return 6;
    if (id == 207) return 7;
    return id - 200;  // 203..205 the European countries, 208..221 the regional tracks
}

// The trainer's fields, detailed or short.
using TrainerImage = SharedRecord<TrainerSharedFields>;

TrainerImage Trainer(PersonImages& images, uint32_t id)
{
    if (id < kFirstShortTrainer) return {images.trainers, id, kTrainerShared};
    return {images.shortTrainers, id - kFirstShortTrainer, kTrainerSubShared};
}

// Last year's wins, seconds, thirds and unplaced runs of a trainer of the quality 0..99.
std::array<uint32_t, 4> DrawFinishes(StageStream& s, uint32_t quality)
{
    const uint32_t starts = 150 + quality * 2 + s.Below(120);
    const uint32_t wins = starts * (4 + quality / 6 + s.Below(4)) / 100;
    const uint32_t seconds = wins * (80 + s.Below(30)) / 100;
    const uint32_t thirds = wins * (75 + s.Below(35)) / 100;
    return {wins, seconds, thirds, starts - std::min(starts, wins + seconds + thirds)};
}

}  // namespace

void WriteTrainers(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images)
{
    std::vector<std::string> families;
    std::vector<uint32_t> quality, finishKeys;
    for (uint32_t id = 0; id < kTrainerNone; ++id) {
        TrainerImage t = Trainer(images, id);
        const uint32_t region = TrainerRegion(stream, id);
        const faces::PlannedFace& face = faces.Take(stream, id < kFirstAbroadTrainer ? "trainer" : "abroad",
                                                    1 + stream.Below(3), FacePool::kAnySex, FacePool::kTrainers);
        const PersonName name = names.DrawOfRegion(stream, region, face.female);
        WriteKeyedPerson(t, name, face, region);
        t.Set(t.f.conditionType, stream.Below(3));
        families.push_back(name.family);

        const uint32_t q = stream.Below(100);
        quality.push_back(q);
        const std::array<uint32_t, 4> finishes = DrawFinishes(stream, q);
        for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) t.Set(FieldAt(t.f.lastYearFinish, 2, k), finishes[k]);
        finishKeys.push_back(finishes[0] << 20 | finishes[1] << 10 | finishes[2]);
        if (id >= kFirstShortTrainer) continue;

        for (const Field& jockey : {kTrainerStableJockey, kTrainerSubJockey0, kTrainerSubJockey1})
            t.Set(jockey, kTrainerJockeyNone);
        for (uint32_t k = 0; k < kTrainerSkills; ++k)
            t.Set(TrainerSkillField(k), std::min<uint32_t>(10, q / 11 + stream.Below(3)));
        t.Set(kTrainerPolicy, stream.Below(100) < 40 ? 0 : 1 + stream.Below(kTrainerPolicyMax));
    }
    const std::vector<bool> initials = SharedFamilyNames(families);
    for (uint32_t id = 0; id < kTrainerNone; ++id) {
        TrainerImage t = Trainer(images, id);
        t.Set(t.f.givenInitial, initials[id] ? 1 : 0);
    }

    // The ranks of the detailed trainers: last year's by its finishes, the years before by the
    // quality of those years.
    for (uint32_t year = 0; year < kTrainerRankYears; ++year) {
        std::vector<uint32_t> values;
        for (uint32_t id = 0; id < kTrainerCount; ++id)
            values.push_back(year == 0 ? finishKeys[id] : quality[id] + stream.Below(40));
        const std::vector<uint32_t> positions = CompetitionRanks(values);
        for (uint32_t id = 0; id < kTrainerCount; ++id)
            images.trainers.Set(id, FieldAt(kTrainerRankHistory, 1, year), positions[id]);
    }
}

}  // namespace world
