// The world's farm managers:
//
//   0..4      the detailed managers, the candidates for the player's farm: skilled enough to
//             start a farm with, some with talents, no experience and no standing yet (the
//             opening events and the year change give those);
//   5..77, 94..101  the managers of the world's 81 farms (the farms stage puts one on each);
//   78..93    free: the rival players' and the owner files' farms get theirs when they come.
//
// Every manager has a face of the plan's managers and takes its sex.
#include <algorithm>

#include "persons.h"

namespace world {

namespace {

constexpr uint32_t kFirstFreeManager = kFirstRivalFarmManager, kLastFreeManager = kFirstOwnerFileFarmManager + 7;

// The manager's fields, detailed or short.
using ManagerImage = SharedRecord<FarmManagerSharedFields>;

}  // namespace

void WriteFarmManagers(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images)
{
    for (uint32_t id = kFirstFreeManager; id <= kLastFreeManager; ++id)
        images.shortManagers.Set(id - kFirstShortFarmManager, kFarmManagerSubFace, kFarmManagerFaceNone);
    for (uint32_t id = 0; id < kFarmManagerNone; ++id) {
        if (id >= kFirstFreeManager && id <= kLastFreeManager) continue;
        const bool detailed = id < kFirstShortFarmManager;
        ManagerImage m = detailed ? ManagerImage{images.managers, id, kFarmManagerShared}
                                  : ManagerImage{images.shortManagers, id - kFirstShortFarmManager, kFarmManagerSubShared};
        const faces::PlannedFace& face = faces.Take(stream, "manager", 1 + stream.Below(3));
        const PersonName name = names.DrawJapanese(stream, face.female);
        m.SetText(m.f.family, name.family);
        m.SetText(m.f.given, name.given);
        m.SetText(m.f.reading, name.reading);
        m.Set(m.f.female, face.female ? 1 : 0);
        m.Set(m.f.face, face.key);
        m.Set(m.f.policy, stream.Below(kFarmManagerPolicyMax + 1));
        // The player's candidates start between 3 and 7; the world's managers anywhere.
        for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill)
            m.Set(m.f.level[skill], detailed ? 3 + stream.Below(5) : stream.Below(kFarmManagerLevelMax + 1));
        if (detailed)
            for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill)
                m.Set(kFarmManagerTalent[skill], stream.Below(100) < 30 ? 1 : 0);
    }
}

}  // namespace world
