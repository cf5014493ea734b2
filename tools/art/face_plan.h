// The face plan, data/assets/faces.tsv: every key of the face archive FRLDATA8.FRL with the role
// it is kept for and the sex and age it is painted with. The art tool paints each key by it and
// the world generator gives the world's persons faces by it, so a person's face always shows
// the person's sex; the world checker holds the generated world to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace faces {

inline constexpr uint32_t kFaceKeyLimit = 1023;  // 1023 is no face
// The custom-face memory slots: drawn from the player's and imported owners' pictures, never
// from the archive.
inline constexpr uint32_t kFirstCustomSlot = 588, kLastCustomSlot = 604;
// A special person's keys: season s (0..3), variant v (0..3) at base + 4s + v.
inline constexpr uint32_t kSpecialPersonFaces = 16;

struct PlannedFace {
    uint32_t key = 0;
    std::string style;  // how the art tool paints it: person, auctioneer, player, elder
    std::string role;   // whom it is kept for (the roles below)
    bool female = false;
    uint32_t age = 0;   // 0 young .. 3 elderly
    uint32_t first = 0; // the first key of its row (a special person's base face)
};

// The roles a key may be kept for.
inline const std::vector<std::string> kFaceRoles = {
    "speaker",  "rival-manager", "auctioneer", "player",       "elder",    "advisor",  "owner",
    "trainer",  "jockey",        "manager",    "organisation", "special0", "special1", "special2",
    "abroad",
};

class FacePlan {
public:
    // Reads and checks the plan; a mistake throws std::runtime_error naming file and line.
    explicit FacePlan(const std::filesystem::path& tsv);

    const std::map<uint32_t, PlannedFace>& Keys() const { return keys_; }
    // The key's entry, null when the plan lacks it.
    const PlannedFace* Find(uint32_t key) const;
    // The keys of a role in ascending order.
    std::vector<uint32_t> KeysOf(const std::string& role) const;

private:
    std::map<uint32_t, PlannedFace> keys_;
};

}  // namespace faces
