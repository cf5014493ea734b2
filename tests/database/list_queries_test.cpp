// The entity list queries on a small fixture world: one table of flag cases a kind (id groups,
// filters and their defaults), the best pick with a fixed seed, the null list, free slots
// skipped, the sentinel, and a horse's race history through the archive.
#include "database/list_queries.h"
#include "database/foal_slots.h"
#include "database/managed_horses.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "person_tables.h"
#include "result_archive_fixture.h"

namespace {

using Ids = std::vector<uint16_t>;
// Runs the list queries of each entity kind on a few hand-made records and compares the ids they
// return. A query takes a word of flag bits, an optional predicate and an output list; it writes
// the matching ids and an end marker, and returns their count. With kQueryPickBest set it also
// leaves one chosen id in g_QueryBest, which has an entry per kind. The fixtures build the global
// tables, a test fills in its records, and tables of flag cases do the checking. Flag bits are
// written by position through this helper, and a position means something different for each kind.
constexpr uint32_t B(uint32_t bit) { return 1u << bit; }

// Shared world of the entity tests: it owns the global tables for the length of one test and
// offers short builders for farms and race horses.
class EntityQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The person tables come up first and go down last, with the foal and managed-horse tables
        // inside that span. They sit in an optional so that TearDown can choose when they are
        // destroyed.
        tables_.emplace();
        AllocFoalTable();
        AllocManagedHorses();
        AllocFoalSlots();
        ResetManagedHorses();
        ResetFoalSlots();
        // Foals are reset and farm names emptied so that these slots count as free; otherwise
        // untouched records could turn up in the lists.
        for (uint32_t id = 0; id < kFoalCount; ++id) ResetFoal(id);
        for (uint32_t id = 0; id < kFarmNone; ++id) SetFarmName(id, "");
        // Farms: 0 at location 3 (domestic), 42 at 7, 45 at 9, 46 at 11, 47 at 12; all with managers.
        for (auto [farm, location] : {std::pair{0u, 3u}, {42u, 7u}, {45u, 9u}, {46u, 11u}, {47u, 12u}}) Farm(farm, location);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp.
        FreeFoalSlots();
        FreeManagedHorses();
        FreeFoalTable();
        tables_.reset();
    }

    static void Farm(uint32_t id, uint32_t location, uint32_t scale = 0, uint32_t suffix = 0)
    {
        SetFarmName(id, "F");
        // A farm without a manager is left out by QueryFarms, so each one gets a manager; ids from
        // 48 on share manager 5.
        SetFarmManager(id, id < 48 ? id : 5);
        SetFarmLocation(id, location);
        SetFarmScale(id, scale);
        SetFarmSuffixKind(id, suffix);
    }
    // A race horse with its own ability record.
    static void Horse(uint32_t id, uint32_t sex = 0, uint32_t age = 3, uint32_t bestClass = 0)
    {
        SetRaceHorseAbilityId(id, id % kAbilityCount);
        SetRaceHorseSex(id, sex);
        // The record stores the age as years above 3, so age must be at least 3; a smaller one
        // would wrap round, being unsigned.
        SetRaceHorseAgeField(id, age - 3);
        // Class 3 is a GI winner, 2 GII, 1 a lower graded winner and 0 none, as the class filters
        // below show.
        SetRaceHorseBestClassOlder(id, bestClass);
    }

    // The query's list, checked for its end and against the count of a null list.
    template <typename Query>
    static Ids Run(Query query, uint16_t none, size_t room)
    {
        // One element more than room holds the end marker. The filler 0x1234 differs from the none
        // values, so the check below passes only if the query wrote the marker itself.
        std::vector<uint16_t> list(room + 1, 0x1234);
        const uint32_t count = query(list.data());
        EXPECT_EQ(list[count], none);
        // A null list asks for the count alone. This second run comes last, so a test that reads
        // g_QueryBest afterwards sees the state this run left behind.
        EXPECT_EQ(query(nullptr), count);
        return Ids(list.begin(), list.begin() + count);
    }
    static Ids Horses(uint32_t flags, QueryPredicate p = nullptr)
    {
        // The none id also serves as the room, since valid ids lie below it and each is listed at
        // most once.
        return Run([&](uint16_t* l) { return QueryRaceHorses(flags, p, l); }, kRaceHorseNone, kRaceHorseNone);
    }

    std::optional<PersonTables> tables_;
};

// One row of a flag table. The ids in expected are in the order of the list, so the comparison
// covers order as well as membership.
struct FlagCase {
    const char* what;
    uint32_t flags;
    Ids expected;
};

TEST_F(EntityQueries, RaceHorseGroupsAndFilters)
{
    // One horse of each id group; sexes, ages and classes among the domestic ones.
    Horse(5, 0, 3);
    // Sex is 0 for colts, 1 for fillies and 2 for geldings. Horses 5 to 8 differ in sex, age and
    // class so that each filter splits them differently.
    Horse(6, 1, 4, 1);
    Horse(7, 2, 5, 3);
    Horse(8, 0, 6, 2);
    Horse(3000, 1);
    Horse(3800, 0);
    Horse(4600, 0);
    Horse(8200, 0);
    Horse(8800, 0);
    Horse(9310, 0, 4);
    Horse(9360, 0, 4);
    Horse(9500, 0);
    Horse(9, 0, 3);
    SetRaceHorseRetireState(9, 1);  // retired: a detailed horse listed only with bit 13
    // Bits of one filter add up, separate filters narrow each other, and a filter without any bit
    // set lets everything through. Bits 18, 17, 31, 29 and 28 first leave the detailed domestic
    // horses 5 to 8 and then drop 5, the three-year-old. The class bits are thresholds: bit 15
    // takes class 2 and up, hence 7 and 8. Bit 29 needs bit 28 beside it to select anything.
    const FlagCase cases[] = {
        {"flags 0: every group, sex, age and class", 0, {5, 6, 7, 8, 3000, 3800, 4600, 8200, 8800, 9310, 9360, 9500}},
        {"bit 31 alone: the detailed groups", B(31), {5, 6, 7, 8, 3000, 3800}},
        {"bit 30 alone: the short groups", B(30), {4600, 8200, 8800, 9310, 9360, 9500}},
        {"bits 29 and 28: the domestic groups", B(29) | B(28), {5, 6, 7, 8, 4600}},
        {"bit 29 alone selects no group", B(29), {}},
        {"bit 27: America", B(27), {3000, 8200}},
        {"bits 26 and 31: Europe's detailed horses", B(26) | B(31), {3800}},
        {"bits 25, 24, 23", B(25) | B(24) | B(23), {9310, 9360, 9500}},
        {"bit 13 lists the retired", B(31) | B(29) | B(28) | B(13), {5, 6, 7, 8, 9}},
        {"bit 22: colts and horses", B(22) | B(31) | B(29) | B(28), {5, 8}},
        {"bits 21 and 20: fillies and geldings", B(21) | B(20) | B(31), {6, 7, 3000}},
        {"bit 19: three-year-olds", B(19) | B(29) | B(28), {5, 4600}},
        {"bits 18 and 17: four and older", B(18) | B(17) | B(31) | B(29) | B(28), {6, 7, 8}},
        {"bit 16: GI winners", B(16), {7}},
        {"bit 15: GII or GI winners", B(15), {7, 8}},
        {"bit 14: graded winners", B(14), {6, 7, 8}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(Horses(c.flags), c.expected) << c.what;
}

TEST_F(EntityQueries, RaceHorseWhereMatchesFarmOwnerAndTrainer)
{
    // The three horses overlap on purpose: 10 and 11 share owner and farm, only 11 has trainer 7,
    // and 12 stands alone at farm 0.
    for (uint32_t id : {10u, 11u, 12u}) Horse(id);
    SetRaceHorseOwner(10, 3);
    SetRaceHorseOwner(11, 3);
    SetRaceHorseTrainer(11, 7);
    SetRaceHorseFarm(12, 0);
    SetRaceHorseFarm(10, 42);
    SetRaceHorseFarm(11, 42);
    // 98, 238 and 222 are the none ids of farm, owner and trainer, and passing one switches that
    // condition off. The others must all hold: farm 42, owner 3 and trainer 7 leave only horse 11.
    auto where = [](uint32_t farm, uint32_t owner, uint32_t trainer) {
        return Run([&](uint16_t* l) { return QueryRaceHorsesWhere(0, farm, owner, trainer, nullptr, l); }, kRaceHorseNone, kRaceHorseNone);
    };
    EXPECT_EQ(where(98, 238, 222), (Ids{10, 11, 12}));
    EXPECT_EQ(where(98, 3, 222), (Ids{10, 11}));
    EXPECT_EQ(where(42, 3, 7), (Ids{11}));
    EXPECT_EQ(where(0, 238, 222), (Ids{12}));
    EXPECT_EQ(Run([](uint16_t* l) { return ListRaceHorsesOfOwner(0, 3, l); }, kRaceHorseNone, kRaceHorseNone), (Ids{10, 11}));
}

// A predicate is filter and score in one: 0 rejects the id, and a larger number makes it a better
// pick.
uint32_t ScoreById(uint32_t id) { return id == 20 || id == 30 ? 5 : id == 25 ? 1 : 0; }

TEST_F(EntityQueries, TheBestPickAndTheEmptyResult)
{
    for (uint32_t id : {20u, 25u, 30u, 40u}) Horse(id);
    // Without a predicate every id ties at 0: coin flips, later ids more likely.
    RandomSeed(7);
    // Tallies which of the four horses was picked. With even coin flips the first id survives
    // three of them, a chance of 1 in 8 or about 50 of 400 rounds, while the last needs one, about
    // 200. The checks below only rely on that order, not on exact counts.
    uint32_t picked[4] = {};
    for (int k = 0; k < 400; ++k) {
        Horses(kQueryPickBest);
        // At most one comparison is true in a round, so a total of 400 proves that each round
        // picked one of the four.
        for (uint32_t i = 0; i < 4; ++i) picked[i] += g_QueryBest[kQueryRaceHorses] == (Ids{20, 25, 30, 40})[i];
    }
    EXPECT_EQ(picked[0] + picked[1] + picked[2] + picked[3], 400u);
    EXPECT_LT(picked[0], picked[3]);
    EXPECT_GT(picked[0], 0u);
    // With a predicate the highest score wins; only 20 and 30 tie, and 40 is rejected.
    RandomSeed(7);
    // 25 is listed because its score of 1 is not zero, but it can't beat the 5 of 20 and 30.
    EXPECT_EQ(Horses(kQueryPickBest, ScoreById), (Ids{20, 25, 30}));
    EXPECT_TRUE(g_QueryBest[kQueryRaceHorses] == 20 || g_QueryBest[kQueryRaceHorses] == 30);
    // Without flag bit 0 nothing is picked; an empty result leaves the none value.
    Horses(0);
    // The previous pick must not linger: a query without the flag sets the entry back to none.
    EXPECT_EQ(g_QueryBest[kQueryRaceHorses], kRaceHorseNone);
    // No short horse exists here, so bit 30 leaves nothing to pick from even though picking was
    // asked for.
    EXPECT_EQ(Horses(kQueryPickBest | B(30)), Ids{});
    EXPECT_EQ(g_QueryBest[kQueryRaceHorses], kRaceHorseNone);
}

TEST_F(EntityQueries, StallionLocationsBooksAndRetirement)
{
    // Pairs of stallion and farm. The farms of SetUp place them at locations 3, 7, 9, 11 and 12,
    // and farm 98 means no farm.
    const std::pair<uint32_t, uint32_t> stallions[] = {{0, 0}, {1, 42}, {2, 45}, {3, 46}, {4, 47}, {5, 98}, {6, 0}, {7, 0}};
    for (auto [id, farm] : stallions) {
        SetStallionAbilityIndex(id, 100 + id);
        SetStallionFarm(id, farm);
    }
    // Status 1 is what the query treats as retired, so stallion 6 appears only under bit 23.
    SetStallionStudStatus(6, 1);
    SetStallionBookFull(7, 1);
    auto query = [](uint32_t flags, uint32_t farm = 98) {
        return Run([&](uint16_t* l) { return QueryStallionsWhere(flags, farm, nullptr, l); }, kStallionNone, kStallionNone);
    };
    // Location and book filters combine: bit 31 leaves 0 and 7, and bit 24 then drops 7, whose
    // book is full. Having no farm counts as a location of its own, so stallion 5 can be selected
    // by bit 26.
    const FlagCase cases[] = {
        {"flags 0: all but the retired", 0, {0, 1, 2, 3, 4, 5, 7}},
        {"bit 23 lists the retired", B(23), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"bit 31: domestic locations", B(31), {0, 7}},
        {"bit 30: location 7", B(30), {1}},
        {"bit 29: locations 8..10", B(29), {2}},
        {"bits 28 and 27", B(28) | B(27), {3, 4}},
        {"bit 26: no farm is location 13", B(26), {5}},
        {"bit 25: full books", B(25), {7}},
        {"bit 24: books not full", B(24) | B(31), {0}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
    EXPECT_EQ(query(0, 42), Ids{1});
    // Farm 0 has stallions 0, 6 and 7, but the retired 6 stays out here too.
    EXPECT_EQ(Run([](uint16_t* l) { return QueryStallionsAtFarm(0, nullptr, l); }, kStallionNone, kStallionNone), (Ids{0, 7}));
}

TEST_F(EntityQueries, BroodmarePregnancyLocationsAndRetirement)
{
    for (uint32_t id = 0; id < 6; ++id) {
        SetBroodmareAbilityId(id, 200 + id);
        SetBroodmareFarm(id, id == 5 ? 45 : 0);
        // Gives the mares states 0, 1, 2, 3, 0, 1. Mares 4 and 5 repeat a state so that retirement
        // and location can tell them apart from 0 and 1.
        SetBroodmarePregnancy(id, id % 4);
    }
    SetBroodmareRetirement(4, 1);
    auto query = [](uint32_t flags) {
        return Run([&](uint16_t* l) { return QueryBroodmares(flags, nullptr, l); }, kBroodmareCount, kBroodmareCount);
    };
    // Mare 4 is empty like mare 0 but retired, so bit 25 lists only 0. Bit 24 finds 1 and 5, and
    // adding bit 29 keeps 5, the one at location 9.
    const FlagCase cases[] = {
        {"flags 0: all but the retired", 0, {0, 1, 2, 3, 5}},
        {"bit 21 lists the retired", B(21), {0, 1, 2, 3, 4, 5}},
        {"bit 25: empty", B(25), {0}},
        {"bit 24: in foal", B(24), {1, 5}},
        {"bits 23 and 22: not in foal, unconfirmed", B(23) | B(22), {2, 3}},
        {"bit 29 with bit 24: in foal in Europe", B(29) | B(24), {5}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
    // The flag for retired mares is passed along, so 4 is included; 5 is missing because it stands
    // at farm 45.
    EXPECT_EQ(Run([](uint16_t* l) { return ListBroodmaresAtFarm(B(21), 0, l); }, kBroodmareCount, kBroodmareCount), (Ids{0, 1, 2, 3, 4}));
}

TEST_F(EntityQueries, FoalAgesSexesOwnersAndLocations)
{
    // Foal 3 has no farm. Unlike a stallion, it then belongs to no location group and is found
    // only when no location bit is set.
    const struct {
        uint32_t id, farm, age, sex, owner;
    } foals[] = {{0, 0, 1, 0, 3}, {1, 0, 2, 1, 3}, {2, 42, 2, 1, 4}, {3, 98, 1, 0, 4}};
    for (const auto& f : foals) {
        SetFoalAbilityId(f.id, 300 + f.id);
        SetFoalFarm(f.id, f.farm);
        SetFoalAge(f.id, f.age);
        SetFoalSex(f.id, f.sex);
        SetFoalOwner(f.id, f.owner);
    }
    auto query = [](uint32_t flags, uint32_t owner = 238) {
        return Run([&](uint16_t* l) { return QueryFoalsWhere(flags, 98, owner, nullptr, l); }, kFoalCount, kFoalCount);
    };
    const FlagCase cases[] = {
        {"flags 0: all", 0, {0, 1, 2, 3}},
        {"bit 31: domestic; no farm is in no group", B(31), {0, 1}},
        {"bit 30: location 7", B(30), {2}},
        {"bit 26: age 1", B(26), {0, 3}},
        {"bit 25: age 2", B(25), {1, 2}},
        {"bit 24: colts", B(24), {0, 3}},
        {"bit 23: fillies", B(23), {1, 2}},
        {"bit 22: geldings (no young horse is one)", B(22), {}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
    EXPECT_EQ(query(0, 4), (Ids{2, 3}));
    // An owner id beyond the none value 238 also means any owner, and does not give an empty list.
    EXPECT_EQ(query(0, 300), (Ids{0, 1, 2, 3}));
    // No foal slot holds a horse yet: the player's young horses are none.
    EXPECT_EQ(Run([](uint16_t* l) { return ListPlayerFoals(0, l); }, kFoalCount, kFoalCount), Ids{});
    // Held in slots 5 and 2, they are listed in slot order.
    SetFoalSlotFoal(5, 1);
    // Slot 2 holds foal 0 and slot 5 holds foal 1. The slots were filled in the opposite order, so
    // {0, 1} shows that the list follows the slots and not the calls.
    SetFoalSlotFoal(2, 0);
    EXPECT_EQ(Run([](uint16_t* l) { return ListPlayerFoals(0, l); }, kFoalCount, kFoalCount), (Ids{0, 1}));
}

TEST_F(EntityQueries, FarmGroupsLocationsScalesAndSuffixes)
{
    // The arguments are id, location, scale and suffix kind. These farms join the five of SetUp,
    // which have scale 0 and suffix kind 0.
    Farm(1, 0, 1, 1);
    Farm(2, 8, 2, 2);
    Farm(34, 0, 0, 3);  // an owner-file farm
    Farm(41, 0, 3, 4);  // the player's
    Farm(50, 1, 0, 1);
    Farm(51, 1, 0, 0);
    SetFarmManager(51, kFarmManagerNone);  // no manager: skipped
    auto query = [](uint32_t flags) { return Run([&](uint16_t* l) { return QueryFarms(flags, nullptr, l); }, kFarmNone, kFarmNone); };
    // Bits 14 and 15 change which ids are considered, while the rest filter by field. Suffix kinds
    // 1 to 4 have bits 19 down to 16. Bit 20 lets kind 1 through only beside another suffix bit:
    // with bit 17 it gives 1, 34 and 50, but alone it behaves like flags 0.
    const FlagCase cases[] = {
        {"flags 0: named and managed, 33..40 left out", 0, {0, 1, 2, 41, 42, 45, 46, 47, 50}},
        {"bit 14 takes in 33..40", B(14) | B(31), {0, 1, 2, 34, 41, 42, 45, 46, 47}},
        {"bit 15 leaves out the player's farm", B(15) | B(31), {0, 1, 2, 42, 45, 46, 47}},
        {"bit 30: the short farms", B(30), {50}},
        {"bit 29: locations 0..6", B(29), {0, 1, 41, 50}},
        {"bits 28 and 27: 7 and 8..10", B(28) | B(27), {2, 42, 45}},
        {"bits 26 and 25: 11 and 12", B(26) | B(25), {46, 47}},
        {"bit 23: scale 1", B(23), {1}},
        {"bits 22 and 21: scales 2 and 3", B(22) | B(21), {2, 41}},
        {"bit 19: suffix kind 1", B(19), {1, 50}},
        {"bits 18 and 16: kinds 2 and 4", B(18) | B(16), {2, 41}},
        {"bit 20 with bit 17: kinds 1 and 3", B(20) | B(17) | B(14), {1, 34, 50}},
        {"bit 20 alone runs no suffix test", B(20), {0, 1, 2, 41, 42, 45, 46, 47, 50}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
}

TEST_F(EntityQueries, OwnerGroupsRegionsSexesAndCompanies)
{
    // An empty name marks a free slot, so clearing them all leaves just the owners named below.
    for (uint32_t id = 0; id < kOwnerNone; ++id) SetOwnerFamilyName(id, "");
    const struct {
        uint32_t id, region, female;
        const char* company;
    } owners[] = {{1, 0, 0, ""}, {2, 1, 1, "C"}, {3, 2, 0, ""}, {49, 0, 0, ""}, {56, 0, 0, ""}, {57, 1, 0, "C"}, {60, 4, 1, ""}, {70, 9, 0, ""}};
    for (const auto& o : owners) {
        SetOwnerFamilyName(o.id, "O");
        SetOwnerRegion(o.id, o.region);
        SetOwnerFemale(o.id, o.female);
        SetOwnerCompanyName(o.id, o.company);
    }
    auto query = [](uint32_t flags) { return Run([&](uint16_t* l) { return QueryOwners(flags, nullptr, l); }, kOwnerNone, kOwnerNone); };
    // Most bits select, but 18 and 17 take away: of the detailed owners 1, 2, 3, 56 and 57 they
    // remove 56 and 57. Bit 16 instead adds ids 48..55, which are otherwise left out, here owner
    // 49.
    const FlagCase cases[] = {
        {"flags 0: every named owner but 48..55", 0, {1, 2, 3, 56, 57, 60, 70}},
        {"bit 16 takes in 48..55", B(16) | B(31), {1, 2, 3, 49, 56, 57}},
        {"bit 30: the short owners", B(30), {60, 70}},
        {"bit 29: Kanto", B(29), {1, 56}},
        {"bits 28 and 27", B(28) | B(27), {2, 3, 57}},
        {"bit 26: regions 3..5; bit 23: 8..21", B(26) | B(23), {60, 70}},
        {"bit 21: women", B(21), {2, 60}},
        {"bit 22: men", B(22) | B(31), {1, 3, 56, 57}},
        {"bit 19: company names", B(19), {2, 57}},
        {"bit 20: without", B(20) | B(31), {1, 3, 56}},
        {"bits 18 and 17 leave out the player and the club", B(18) | B(17) | B(31), {1, 2, 3}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
}

TEST_F(EntityQueries, JockeysAndTheGuestLicence)
{
    // As with the owners, a jockey without a name is a free slot.
    for (uint32_t id = 0; id < kJockeyNone; ++id) SetJockeyFamilyName(id, "");
    const struct {
        uint32_t id, region, female, retired, guest;
    } jockeys[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 0, 0, 1, 0}, {250, 3, 0, 0, 1}, {260, 3, 0, 0, 0}};
    for (const auto& j : jockeys) {
        SetJockeyFamilyName(j.id, "J");
        SetJockeyRegion(j.id, j.region);
        SetJockeyFemale(j.id, j.female);
        // Short jockeys refuse the retired mark and detailed ones the guest licence. The table
        // holds 0 in those places, so nothing is lost.
        SetJockeyRetired(j.id, j.retired);
        SetJockeyGuestLicensed(j.id, j.guest);
    }
    auto query = [](uint32_t flags) { return Run([&](uint16_t* l) { return QueryJockeys(flags, nullptr, l); }, kJockeyNone, kJockeyNone); };
    // Bit 20 overrides the choice of group: even beside bit 30 it lists the detailed jockeys 0 and
    // 1, and of the short ones only 250, which has the licence.
    const FlagCase cases[] = {
        {"flags 0: all but the retired", 0, {0, 1, 250, 260}},
        {"bit 19 lists the retired", B(19) | B(31), {0, 1, 2}},
        {"bit 30: the short jockeys", B(30), {250, 260}},
        {"bit 20: both groups, short ones only with the licence", B(20) | B(30), {0, 1, 250}},
        {"bit 21: women", B(21), {1}},
        {"bit 26: regions 3..5", B(26), {250, 260}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(query(c.flags), c.expected) << c.what;
}

TEST_F(EntityQueries, TrainersAndPedigreesSkipFreeSlots)
{
    // Names are written straight into both trainer tables, and an empty one makes the slot free.
    for (uint32_t id = 0; id < kTrainerCount; ++id) g_TrainerTable.SetText(id, kTrainerFamilyName, "");
    for (uint32_t id = 0; id < kTrainerSubCount; ++id) g_TrainerSubTable.SetText(id, kTrainerSubFamilyName, "");
    g_TrainerTable.SetText(4, kTrainerFamilyName, "T");
    // Ids of the second table follow the 100 of the first, so its record 50 is listed as trainer
    // 150.
    g_TrainerSubTable.SetText(50, kTrainerSubFamilyName, "T");
    g_TrainerSubTable.Set(50, kTrainerSubRegion, 1);
    EXPECT_EQ(Run([](uint16_t* l) { return QueryTrainers(0, nullptr, l); }, kTrainerNone, kTrainerNone), (Ids{4, 150}));
    EXPECT_EQ(Run([](uint16_t* l) { return QueryTrainers(B(28), nullptr, l); }, kTrainerNone, kTrainerNone), (Ids{150}));
    // A pedigree has no text to test; a nonzero name part is enough to make its slot count as
    // used.
    WriteField(GetPedigreeRecord(12), kPedigreeNamePart, 1);
    WriteField(GetPedigreeRecord(19999), kPedigreeNamePart, 1);
    EXPECT_EQ(Run([](uint16_t* l) { return QueryPedigrees(0, nullptr, l); }, kPedigreeNone, kPedigreeNone), (Ids{12, 19999}));
    // The managed-horse slots hold no horse yet.
    EXPECT_EQ(Run([](uint16_t* l) { return ListManagedHorses(0, l); }, kRaceHorseNone, 36), Ids{});
}

// ---- A horse's race history -------------------------------------------------------------------

class HistoryQuery : public ResultArchiveTest {};

// Places count from 0, so a winner scores 1 and any other place is rejected with 0.
uint32_t FinishedFirst(uint32_t, uint32_t, uint32_t place, uint32_t) { return place == 0 ? 1 : 0; }

TEST_F(HistoryQuery, NewestFirstWithTheSeasonFilterAndThePredicate)
{
    MakeHorse(7, 5);
    // The last two arguments are the season and the place. The race ids are kept because the query
    // returns those, newest first: c, b, a.
    const uint16_t a = Ran(7, g1, 4, 0), b = Ran(7, g3, 5, 3), c = Ran(7, g2, 5, 0);
    auto query = [](uint32_t flags, HistoryPredicate p) {
        // Same checks as Run makes, but with 0xFFFF as the end marker and room for
        // kMaxHistoryRaces entries.
        std::vector<uint16_t> list(kMaxHistoryRaces + 1, 0x1234);
        const uint32_t n = QueryHorseRaceHistory(flags, 7, p, list.data());
        EXPECT_EQ(list[n], 0xFFFF);
        EXPECT_EQ(QueryHorseRaceHistory(flags, 7, p, nullptr), n);
        return Ids(list.begin(), list.begin() + n);
    };
    EXPECT_EQ(query(0, nullptr), (Ids{c, b, a}));
    // Bit 31 keeps the runs of season 5 and bit 30 the earlier one of season 4.
    EXPECT_EQ(query(B(31), nullptr), (Ids{c, b}));
    EXPECT_EQ(query(B(30), nullptr), (Ids{a}));
    EXPECT_EQ(query(kQueryPickBest, FinishedFirst), (Ids{c, a}));
    // Both wins score 1, so chance decides between them; b finished fourth and can't be picked.
    EXPECT_TRUE(g_QueryBest[kQueryRaceHistories] == c || g_QueryBest[kQueryRaceHistories] == a);
    EXPECT_EQ(query(kQueryPickBest, FinishedFirst).size(), 2u);
    // Both season bits are set, so the empty result comes from the predicate alone, and the
    // earlier pick has to give way to the none value.
    query(kQueryPickBest | B(31) | B(30), [](uint32_t, uint32_t, uint32_t, uint32_t) -> uint32_t { return 0; });
    EXPECT_EQ(g_QueryBest[kQueryRaceHistories], 0xFFFF);
}

}  // namespace
