// The breeding world of FRLDATA1.FRL, just after a year change: the sire lines, the pedigree
// registry with its careers, the stallions, the broodmares, the age-2 crop of young horses, and
// the springs of the past whose crops the race horses are. Made by the race-horse stage around
// its horses, before they are named, so that their names may take their parents' words.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "breeding/foal_inheritance.h"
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
// The conception quotas: the mares of each region in foal after a spring, at most.
inline constexpr uint32_t kInFoalQuota[3] = {700, 250, 250};
inline constexpr uint32_t kMaxStallions = 410;
inline constexpr uint32_t kMareCapacityByScale[4] = {15, 30, 60, 150};
// The mating pass books no pairing of this inbreeding or more; the fallback of a mare that no
// stallion takes otherwise books one of at most the world's limit.
inline constexpr uint32_t kMaxInbreedingOfChoice = 2500;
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

// A foal of a past spring's crop: its parents, the farm it was born on and its country, and what
// the birth and the new-crop passes gave it.
struct CropFoal {
    uint32_t sire = 450, dam = 2310, farm = 98, country = 0, region = 0;
    uint32_t sex = 0, development = 0;
    InheritedValues v;
};

// The foals each spring's crop must hold at least, by years ago (1..8) and region (0 at home,
// 1 America, 2 Europe).
using CropSizes = std::array<std::array<uint32_t, 3>, 9>;

namespace stock {
class Breeder;
}

// The breeding world, made in three steps around the race horses: its stock and the springs of
// the past first, then the race horses' cohorts drawn from those springs' crops, then last
// spring's matings, last year's crop, the names and the images.
class BreedingWorld {
public:
    BreedingWorld(StageStream& s, const PersonImages& persons, HorseImages h, NameBook& names);
    ~BreedingWorld();

    // The sire lines, stallions, broodmares and their pedigree; then every past spring's
    // bookings and conceptions, each crop holding at least what `wanted` asks.
    void MakeStock(const CropSizes& wanted);
    // n foals of the crop conceived `years` ago in the region, the least promising of the crop
    // left out (as the yearly retirements leave them); each foal is taken once.
    std::vector<CropFoal> TakeCohort(uint32_t years, uint32_t region, uint32_t n);
    // The sire that the yearly renewal gave a short horse of the id and age: a stallion of its
    // area then at stud there four years or more.
    uint32_t ShortHorseSire(uint32_t id, uint32_t age);
    uint32_t StallionAbility(uint32_t stallion) const;
    // After the race horses: the young horses, the names and the images.
    BreedingImages Finish();

private:
    std::unique_ptr<stock::Breeder> b_;
};

// The ability record of a horse the birth made: its inherited values, the farm it stands on and
// its country of birth, the distance codes computed.
void WriteInheritedAbility(TableImage& abilities, uint32_t a, const InheritedValues& v, uint32_t farm, uint32_t country);

// The sire-line tree drawn from the breeding world's male lines (sire_line_trees.cpp).
TableImage MakeSireLineTrees(const BreedingImages& b);
// The top grey horses: a grey or white domestic stallion of a name of at most 9 codes for each
// record, an owner of its region with a company name, and up to four domestic graded races open
// to colts from the calendar file.
TableImage MakeTopGreyHorses(StageStream& s, const BreedingImages& b, const TableImage& abilities, const PersonImages& persons,
                             const Bytes& calendar);

}  // namespace world
