// The breeding world's working state, shared by its two halves: the stock and its pedigree
// (breeding.cpp) and the springs of the past with their crops (breeding_seasons.cpp).
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "breeding.h"
#include "breeding/foal_inheritance.h"
#include "person_view.h"
#include "year_end/retired_pedigree.h"

namespace world::stock {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kNoStallion = 450, kNoMare = 2310, kNoOwner = 238, kNoFarm = 98;

// One horse of the registry: a living stallion or mare, or a departed ancestor.
struct Node {
    uint32_t sex = 0;  // 0 male, 1 female
    int32_t born = 0;  // years before now, negative
    uint32_t line = 100;
    uint32_t sire = kNone, dam = kNone;
    uint32_t stallion = kNoStallion, mare = kNoMare;  // the living horse it is
    bool foreign = false;
    RetiredHorseFacts facts;  // what its factors come from
    PedigreeFactors factors;
    uint16_t name[2] = {kNoNameId, kNoNameId};
    uint32_t entry = 20000, branch = 0, coat = kNone;
    // The male line below it, for the tree: the stallions, the rows they take (those without a
    // stallion below them), and the longest line of nodes from it down to a stallion.
    uint32_t stallionsBelow = 0, rows = 0, height = 0;
    int32_t level = -1;  // the pedigree level that made it; -1 for a living horse
};

struct Line {
    uint32_t root;
    std::string code;  // the name code
    uint32_t leaning = 0, flag1 = 0, flag2 = 0;
};

struct Stallion {
    uint32_t node, ability, age, region, farm;
    uint32_t status = 0, studYears = 0, localYears = 0;
    uint32_t fee = 0, reputation = 0, bodySize = 1;
    uint32_t entryAge = 5;  // its age when it entered stud
    uint32_t matings = 0;   // last spring's bookings
};

struct Mare {
    uint32_t node, ability, age, region, farm;
    uint32_t retired = 0, studYears = 0;
    uint32_t reputation = 0, quality = 0, price = 0, bodySize = 1;
    uint32_t pregnancy = 0, mate = kNoStallion;
    uint32_t births = 0;  // her foals born so far that the seasons made
};

// A mare's conception of a past spring, with the stallion she was booked to.
struct Conception {
    uint32_t stallion, mare;
};

// The springs the world remembers: the in-foal mares of last spring (1) up to the conceptions
// of the oldest race horses.
constexpr uint32_t kSeasons = 8;

class Breeder {
public:
    Breeder(StageStream& s, const PersonImages& p, HorseImages h, NameBook& names);

    // breeding.cpp
    void MakeLines();
    void MakeStallions();
    void MakeMares();
    void MakePedigree();
    void NameAll();
    void WriteAll(BreedingImages& out);

    // breeding_seasons.cpp
    // Every spring's bookings and conceptions, the oldest first; `wanted` the foals each crop
    // must hold at least (by years ago and region).
    void RunSeasons(const CropSizes& wanted);
    std::vector<CropFoal> TakeCohort(uint32_t years, uint32_t region, uint32_t n);
    uint32_t ShortHorseSire(uint32_t id, uint32_t age);
    // Last spring's in-foal mares and last year's crop as the young horses.
    void MakeYoungHorses();
    void CountRunners();

    const std::vector<Stallion>& Stallions() const { return stallions_; }

private:
    uint32_t R(uint32_t n) { return n < 2 ? 0 : s_.Below(n); }
    bool Chance(uint32_t p) { return R(100) < p; }
    uint32_t Trait() { return std::min<uint32_t>(3, R(2) + R(3)); }

    // breeding.cpp
    uint32_t PickLine(uint32_t region);
    // Whether the stallions of the family of `to`'s root still split into its trees with one
    // more in line `to` (and one fewer in line `from`), before the pedigree joins them.
    bool FamilyTakesStallion(uint32_t to, uint32_t from = kNone) const;
    void GiveEveryLineAStallion();
    void GiveEveryRegionAGreySire();
    void SettleStudFees(uint32_t region);
    uint32_t NewAbility(uint32_t speed, uint32_t farm, uint32_t coat, uint32_t country);
    uint32_t NewNode(uint32_t sex, int32_t born, uint32_t line);
    // Whether the child's male line may stand below `sire` in the tree: within the columns with
    // the generations still to come, and its family's sons still split into its trees.
    bool TreeTakes(uint32_t child, uint32_t sire) const;
    void JoinSire(uint32_t child, uint32_t sire);
    uint32_t SireFor(uint32_t child);
    uint32_t DamFor(uint32_t child);

    // breeding_seasons.cpp
    bool StoodThen(const Stallion& st, uint32_t years, uint32_t region) const;
    bool BredThen(const Mare& m, uint32_t years) const;
    void RunSeason(uint32_t years, const CropSizes& wanted);
    // The mating pass of one spring over the mares: the mate of each mare by her id (450 none).
    std::vector<uint32_t> BookSeason(uint32_t years, std::vector<uint32_t> mares, const std::vector<uint32_t>& candidates, bool domesticPass);
    uint32_t ConceptionChance(uint32_t years, uint32_t mare, uint32_t stallion) const;
    InheritanceParent ParentOf(uint32_t ability, uint32_t node) const;
    std::vector<CropFoal>& Crop(uint32_t years, uint32_t region);
    void PassCrop(std::vector<CropFoal>& crop, uint32_t region);

public:
    // The foal's ancestors (30) of two nodes, 20000 where none; its largest inbreeding value.
    uint32_t Inbreeding(uint32_t sire, uint32_t dam) const;

    StageStream& s_;
    PersonView persons_;
    HorseImages h_;
    NameBook& names_;
    std::vector<uint32_t> farmOwner_;  // by farm, 238 when none

    std::vector<Line> lines_;
    std::vector<Node> nodes_;
    std::vector<Stallion> stallions_;
    std::vector<Mare> mares_;
    std::vector<uint32_t> rootStallions_, lineStallions_;
    int32_t pedigreeLevel_ = -1;
    std::set<uint32_t> maleLineTops_;  // the nodes without a sire that have stallions below

    // The seasons: each spring's conceptions by region, whether each mare foaled that spring.
    std::array<std::array<std::vector<Conception>, 3>, kSeasons + 1> conceived_{};
    std::array<std::array<std::vector<CropFoal>, 3>, kSeasons + 1> crops_{};
    std::array<std::array<bool, 3>, kSeasons + 1> cropMade_{};
    std::vector<std::array<bool, kSeasons + 2>> foaledIn_;  // by mare, years ago of the birth

    struct Young {
        uint32_t sire, dam, ability, owner, farm, breeder, sex, acquisition, price, value, reserve, development,
            experience, reputation, bodySize, bodyLength, head, quirks[3];
    };
    std::vector<Young> young_;
    std::vector<uint32_t> stallionRunners_, stallionFoals_;
};

}  // namespace world::stock
