// The faces of the world's persons, dealt from the face plan (data/assets/faces.tsv).
#include <cstdlib>

#include "persons.h"

namespace world {

// Picks at random among the role's unused faces nearest in age and marks the choice in given_, so
// later calls see it as taken; throws when no face fits.
const faces::PlannedFace& FacePool::Take(StageStream& s, const std::string& role, uint32_t age, int sex, Table table)
{
    const uint32_t bit = 1u << table;
    // Fresh keys first; a key of the abroad role may then serve one more table.
    for (const bool fresh : {true, false}) {
        if (!fresh && role != "abroad") break;
        std::vector<const faces::PlannedFace*> nearest;
        uint32_t distance = ~0u;
        for (const uint32_t key : plan_.KeysOf(role)) {
            const faces::PlannedFace& face = *plan_.Find(key);
            const auto given = given_.find(key);
            const uint32_t tables = given == given_.end() ? 0 : given->second;
            // The first pass rejects a key used by any table, the second only one already used by
            // this table, so no table gets a key twice.
            if ((fresh && tables) || (tables & bit)) continue;
            if (sex != kAnySex && face.female != (sex == 1)) continue;
            const uint32_t d = uint32_t(std::abs(int(face.age) - int(age)));
            // A strictly nearer face drops those gathered so far: for age 4, faces aged 6, 5, 3
            // leave 5 and 3.
            if (d < distance) nearest.clear(), distance = d;
            if (d == distance) nearest.push_back(&face);
        }
        if (nearest.empty()) continue;
        const faces::PlannedFace& face = *nearest[s.Below(uint32_t(nearest.size()))];
        given_[face.key] |= bit;
        return face;
    }
    throw GenerationError("faces.tsv: no face of the role \"" + role + "\"" + (sex == kAnySex ? "" : sex ? " (female)" : " (male)") +
                          " is left");
}

// Marks nothing in given_, so repeated calls give the same key; k = 3 reads the role "special3".
uint32_t FacePool::SpecialPersonBase(uint32_t k, bool female) const
{
    const std::vector<uint32_t> keys = plan_.KeysOf("special" + std::to_string(k));
    // Checked before front(), which needs a non-empty list.
    if (keys.size() != faces::kSpecialPersonFaces)
        throw GenerationError("faces.tsv: special person " + std::to_string(k) + " has no sixteen faces");
    if (plan_.Find(keys.front())->female != female)
        throw GenerationError("faces.tsv: the faces of special person " + std::to_string(k) + " are of the other sex");
    return keys.front();
}

}  // namespace world
