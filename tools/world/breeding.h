// The breeding world of FRLDATA1.FRL, just after a year change: the sire lines, the pedigree
// registry with its careers, the stallions, the broodmares and the age-2 crop of young horses,
// and the parents of the race horses. Made by the race-horse stage once its horses exist, before
// they are named, so that their names may take their parents' words.
#pragma once

#include <set>
#include <string>

#include "database/auto_naming.h"
#include "database/world_file.h"
#include "persons.h"
#include "world_writer.h"

namespace world {

// Every name given in the file, in form-0 code: no two horses, entries or lines share one.
class NameBook {
public:
    NameTakenTest Test() const;
    // Records the name; a none result (no name fits) ends the generation.
    void Take(const NamingResult& r, const std::string& who);

private:
    std::set<std::string> taken_;
};

// The horse stage's images the breeding world reads and completes: the ability records from
// `nextAbility` on are free for the breeding horses.
struct HorseImages {
    TableImage& abilities;
    uint32_t& nextAbility;
    TableImage& horses;
    TableImage& shortHorses;
};

struct BreedingImages {
    TableImage foals{kFoalLayout};
    TableImage stallions{kStallionLayout};
    TableImage broodmares{kBroodmareLayout};
    TableImage pedigrees{kPedigreeLayout};
    TableImage careers{kCareerLayout};
    TableImage sireLines{kSireLineLayout};
};

// The shape of the world, which the checker asserts.
inline constexpr uint32_t kActiveStallions[3] = {130, 64, 64};  // by region
inline constexpr uint32_t kInFoalQuota[3] = {700, 250, 250};
inline constexpr uint32_t kMaxStallions = 410;
inline constexpr uint32_t kMareCapacityByScale[4] = {15, 30, 60, 100};
inline constexpr uint32_t kMaxInbreedingOfMatings = 3750;
// The founders of the trees, as written (UTF-8 here; the world holds them in the name code).
inline constexpr const char* kRootLineNames[] = {
    "ナスルーラ", "ネイティヴダンサー", "ロイヤルチャージャー", "ハンプトン", "セントサイモン",
    "トウルビヨン", "テディ", "マッチェム", "フェアウェイ", "トムフール", "ノーザンダンサー", "ダンテ", "ヒムヤー",
};
inline constexpr uint32_t kRootLines = sizeof kRootLineNames / sizeof kRootLineNames[0];
inline constexpr uint32_t kStrongRootLine = 10;  // ノーザンダンサー, strong in every region
// The rows of a root line's founder trees: two trees for the first two founders' lines.
constexpr uint32_t RootTreeRows(uint32_t root) { return root == 10 || root == 0 ? 128 : 64; }

BreedingImages MakeBreedingWorld(StageStream& s, const PersonImages& persons, HorseImages h, NameBook& names);

// The sire-line tree drawn from the breeding world's male lines (sire_line_trees.cpp).
TableImage MakeSireLineTrees(const BreedingImages& b);
// The top grey horses: a grey or white domestic stallion of a name of at most 9 codes for each
// record, an owner of its region with a company name, and up to four domestic graded races open
// to colts from the calendar file.
TableImage MakeTopGreyHorses(StageStream& s, const BreedingImages& b, const TableImage& abilities, const PersonImages& persons,
                             const Bytes& calendar);

}  // namespace world
