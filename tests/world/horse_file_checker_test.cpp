// The race horses of the initial world, FRLDATA1.FRL, loaded by the game's own loader with the
// persons and the name dictionary, held to every rule of the horse checks; the checks themselves,
// trusted because each one fails on the world with its fault planted; and a damaged file that
// leaves the tables as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "breeding/foal_inheritance.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/sire_line_tree.h"
#include "database/top_grey_horses.h"
#include "year_end/career_remarks.h"
#include "year_end/sire_line_founders.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "database/world_file.h"
#include "database/world_tables.h"
#include "platform/platform.h"
#include "support/framework_fixture.h"
#include "support/world_persons.h"
#include "world/horse_file_checks.h"
#include "world/person_file_checks.h"
#include "world/check_texts.h"

namespace {

// Runs the horse checks against a world held in global tables that the loader fills and every
// accessor reads. The fixture allocates those tables and loads persons, then horses. One test
// expects CheckHorseFile to find nothing. Another takes the entries of kPlantedHorseFaults one at
// a time: it reloads the world, lets the entry spoil it, and looks for a fault with the entry's
// check and the returned name. The remaining tests read the world through the accessors and hand
// the loader damaged files. The plants write to shared tables, so each one needs a fresh load
// before it.
class HorseFileChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: ADamagedFileChangesNothing relies on it for the private
        // program folder that holds the world file.
        GameFolderTest::SetUp();
        // Each table must exist before LoadInitialHorses writes to it. A table newly added to the
        // horse file needs its allocator in this list.
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable,
                                AllocFoalTable, AllocStallionTable, AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable,
                                AllocSireLines, AllocTopGreyHorses, AllocSireLineTree})
            alloc();
        LoadWorldPersons(4 << 20);
        // LoadInitialHorses returns 1 when it has taken the file and 0 when it has refused it. A
        // fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs on half-loaded tables.
        ASSERT_EQ(LoadInitialHorses(), 1);
        AllocRaceTables();
    }
};

TEST_F(HorseFileChecker, TheBuiltWorldKeepsEveryRule)
{
    const std::vector<HorseFault> faults = CheckHorseFile();
    // ADD_FAILURE does not stop the test, so one run lists every broken rule and not just the
    // first.
    for (const HorseFault& f : faults) ADD_FAILURE() << f.Text();
    EXPECT_TRUE(faults.empty());
}

// The first used horse of the ids that the predicate takes.
uint32_t FirstHorse(uint32_t first, uint32_t end, const std::function<bool(uint32_t)>& p = [](uint32_t) { return true; })
{
    // The range is half open, and free slots are passed over before the predicate is asked, so a
    // predicate can read a horse's fields without testing for a free slot itself.
    for (uint32_t id = first; id < end; ++id)
        if (!IsRaceHorseSlotFree(id) && p(id)) return id;
    // No match gives kRaceHorseNone, which is no horse. The plants hand the result straight to
    // setters, so their predicates must fit some horse of the loaded world.
    return kRaceHorseNone;
}

// The first id of a table that `skip` does not pass over.
uint32_t FirstUsed(uint32_t count, const std::function<bool(uint32_t)>& skip)
{
    for (uint32_t id = 0; id < count; ++id)
        if (!skip(id)) return id;
    return count;
}

// One fault planted into the loaded world, and the check that must report it; the plant
// returns who that is.
struct PlantedHorseFault {
    // Shown as the trace of a failing entry; it takes no part in the comparison.
    const char* what;
    // Must equal HorseFault::check letter for letter, so renaming a check means changing its
    // entries here too.
    const char* check;
    // Changes the global tables and returns the text expected in HorseFault::who. That can be a
    // horse, a table, a farm, a tree cell or a pair of figures, depending on what the check
    // reports.
    std::function<std::string()> plant;
};

// An entry may count on the world as loaded, never on what an earlier entry did. Most plants
// choose their victim by searching, so that they still work when the world's data changes; those
// with a fixed id rely on that id being in the state the entry needs.
const PlantedHorseFault kPlantedHorseFaults[] = {
    {"a none record changed", "none record",
     [] {
         // Real records run from 0 to the count minus 1, so the index equal to the count is the
         // trailing none record. The fault names the table, since no horse is involved.
         WriteField(g_RaceHorseSubTable.Record(kRaceHorseSubCount), kRaceHorseSubClass, 2);
         return std::string("short race horses");
     }},
    {"a name in the tree's trailing entry", "none record",
     [] {
         g_SireLineTreeTable.Record(kSireLineTreeCount)[0] = 1;
         return std::string(kSireLineTreeLayout.name);
     }},
    {"a free stallion slot with a fee", "free slot",
     [] {
         // Relies on the last slot being free in the loaded world. With a stallion in it, a fee
         // would be an ordinary value and nothing would be reported.
         WriteField(g_StallionTable.Record(kStallionCount - 1), kStallionFeeLevel, 3);
         return std::string("stallions");
     }},
    {"a free detailed id with a trainer", "free slot",
     [] {
         // FirstHorse cannot serve here because it passes over free slots, and this plant needs
         // one.
         const uint32_t id = [] {
             for (uint32_t i = 0; i < kDetailedRaceHorseCount; ++i)
                 if (IsRaceHorseSlotFree(i)) return i;
             return 0u;
         }();
         WriteField(GetRaceHorseRecord(id), kRaceHorseTrainer, 5);
         return Horse(id);
     }},
    {"two horses with one ability record", "shared ability",
     [] {
         // The search for `b` starts after `a`, so the two are different horses. The fault is
         // expected under the later id, the one that meets a record already taken.
         const uint32_t a = FirstHorse(0, 100), b = FirstHorse(a + 1, 2900);
         SetRaceHorseAbilityId(b, GetRaceHorseAbilityId(a));
         return Horse(b);
     }},
    {"a horse whose record is free", "ability used",
     [] {
         const uint32_t id = FirstHorse(4500, 5000);
         // The horse keeps its link, but a speed of 0 makes the record behind it count as free.
         SetAbilitySpeed(GetRaceHorseAbilityId(id), 0);
         return Horse(id);
     }},
    {"distance codes not as computed", "distance codes",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         // Adding one modulo 11 always gives a different code and stays within 0..10: 4 becomes 5,
         // and 10 wraps to 0.
         SetAbilityDistanceCode(GetRaceHorseAbilityId(id), (GetRaceHorseDistanceCode(id) + 1) % 11);
         return Horse(id);
     }},
    {"a free ability record in use", "free ability",
     [] {
         SetAbilityStamina(kAbilityCount - 1, 5);
         return std::string("ability ") + std::to_string(kAbilityCount - 1);
     }},
    {"a three-year-old of 9300..9399", "age",
     [] {
         // The age field holds the age less three, so 0 is a three-year-old.
         SetRaceHorseAgeField(9300, 0);
         return Horse(9300);
     }},
    {"a four-year-old maiden of class 5", "class",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 4 && GetRaceHorseClassEarnings(i) == 0; });
         SetRaceHorseClass(id, 5);
         return Horse(id);
     }},
    {"a weight 44 kg above the base", "weight",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         // One step of the weight code is 2 kg, so 22 steps put the horse 44 kg above its base.
         WriteField(GetRaceHorseRecord(id), kRaceHorseWeightCode, GetRaceHorseBaseWeightCode(id) + 22);
         return Horse(id);
     }},
    {"class earnings without a win or a second", "earnings",
     [] {
         // Counts 0 and 1 are the wins and the seconds. They are cleared on turf and on dirt,
         // because the horse's earnings may come from either surface and one remaining win would
         // explain them.
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseClassEarnings(i) > 0; });
         for (uint32_t k = 0; k < 2; ++k) {
             SetRaceHorseTurfFinishes(id, k, 0);
             SetRaceHorseDirtFinishes(id, k, 0);
         }
         return Horse(id);
     }},
    {"a next race of another age", "plan",
     [] {
         // The Sub setters take an index into the short records, which begin at id 4500: index 10
         // is horse 4510.
         SetRaceHorseSubNextRace(10, 0x1000);
         return Horse(4510);
     }},
    {"a horse in its stable without a plan", "plan",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 5 && !IsRaceHorseAtPasture(i); });
         WriteField(GetRaceHorseRecord(id), kRaceHorseNextRace, 0xFFFF);
         return Horse(id);
     }},
    {"an unraced four-year-old planned past the debut weeks", "plan",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 4 && GetRaceHorseFinishCounts(i) == 0 && !IsRaceHorseAtPasture(i); });
         const uint16_t next = uint16_t(GetRaceHorseNextRace(id));
         // Only the period bits are replaced; they are cleared first so that the old period does
         // not mix with 0x3000. The rest of the code stays, so it is the date of the plan that is
         // wrong.
         WriteField(GetRaceHorseRecord(id), kRaceHorseNextRace, (next & ~kRaceCodePeriodMask) | 0x3000);
         return Horse(id);
     }},
    {"a nine-year-old racing", "age",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 8; });
         // Six in the age field is nine years, 6 + 3. Starting from an eight-year-old moves the
         // horse just one year past its loaded age.
         SetRaceHorseAgeField(id, 6);
         return Horse(id);
     }},
    {"a home-bred horse bought", "acquisition",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAcquisition(i) == 1; });
         // Acquisition 1 is home-bred and 2 is bought. Only the code changes, so the horse's other
         // fields still describe a home-bred horse.
         SetRaceHorseAcquisition(id, 2);
         return Horse(id);
     }},
    {"a bought horse without a price", "acquisition",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAcquisition(i) == 2; });
         SetRaceHorsePriceCode(id, 0);
         return Horse(id);
     }},
    {"a domestic horse of a foreign owner", "owner",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         SetRaceHorseOwner(id, 110);
         return Horse(id);
     }},
    {"a trainer of the wrong region", "trainer",
     [] {
         SetRaceHorseTrainer(4500, 200);
         return Horse(4500);
     }},
    {"an American jockey on a domestic horse", "jockey",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) > 3; });
         SetRaceHorseJockey(id, 300);
         return Horse(id);
     }},
    {"a breeder abroad for a horse bred at home", "breeder",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseBirthCountry(i) == 0; });
         SetRaceHorseBreeder(id, 42);
         return Horse(id);
     }},
    {"a horse at nobody's farm", "farm",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         // Farm 0 becomes 1 and any other farm becomes 0, so the horse is always moved whatever
         // farm it had.
         SetRaceHorseFarm(id, GetRaceHorseFarm(id) == 0 ? 1 : 0);
         return Horse(id);
     }},
    {"a three-year-old in the stable", "debut",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 3; });
         SetRaceHorsePlace(id, 0);
         return Horse(id);
     }},
    {"a short id without a horse", "short record",
     [] {
         // Short index 20 is id 4520. Taking away the link to the ability record is what leaves
         // the id without a horse.
         SetRaceHorseSubAbilityId(20, kAbilityNone);
         return Horse(4520);
     }},
    {"a horse without a name", "name",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         SetRaceHorseNamePart(id, 0, kNoNameId);
         SetRaceHorseNamePart(id, 1, kNoNameId);
         return Horse(id);
     }},
    {"two horses of one name", "distinct names",
     [] {
         const uint32_t a = FirstHorse(0, 2900), b = FirstHorse(a + 1, 2900);
         // Both parts of the name are copied, since a name is the pair and one shared word is no
         // duplicate. The later horse is the one reported.
         for (uint32_t k = 0; k < 2; ++k) SetRaceHorseNamePart(b, k, GetRaceHorseNamePart(a, k));
         return Horse(b);
     }},
    {"a trainer with too many horses", "trainer's horses",
     [] {
         const uint32_t t = GetRaceHorseTrainer(FirstHorse(0, 2900));
         // Gathers up to 45 horses under one trainer. Only horses whose present trainer is of the
         // same region are moved, so the region rule still holds and the number is what breaks.
         // Horses the trainer already had count towards the 45.
         for (uint32_t id = 0, n = 0; id < 2900 && n < 45; ++id)
             if (!IsRaceHorseSlotFree(id) && GetTrainerRegion(GetRaceHorseTrainer(id)) == GetTrainerRegion(t)) {
                 SetRaceHorseTrainer(id, t);
                 ++n;
             }
         return "trainer " + std::to_string(t);
     }},
    {"a nick one way only", "sire line",
     [] {
         const uint32_t a = 15, b = 16;
         // Flips the nick from 15 to 16 and leaves 16 to 15 alone. The relation has to be the same
         // both ways, so the flip breaks it whether the pair was a nick or not. The lower line is
         // reported.
         SetSireLineNick(a, b, !IsSireLineNick(a, b));
         return std::string("line 15");
     }},
    {"a line without a stallion", "line has a stallion",
     [] {
         const uint8_t code[2] = {1, 0};
         SetSireLineCodedName(99, code);
         SetSireLineRoot(99, 0);
         return std::string("line 99");
     }},
    {"a root line's trees overfull", "tree rows",
     [] {
         for (uint32_t s = 0; s < kStallionCount; ++s)
             if (!IsStallionSlotFree(s)) SetPedigreeLine(GetStallionPedigree(s), 3);
         return std::string("line 3");
     }},
    {"an entry nobody needs", "pedigree kept",
     [] {
         // Name parts turn the free entry into a used one, but no horse or other entry refers to
         // it, so nothing justifies keeping it.
         const uint32_t p = FindFreePedigreeId();
         SetPedigreeNamePart(p, 0, 0);
         SetPedigreeNamePart(p, 1, 1);
         return "pedigree " + std::to_string(p);
     }},
    {"a cycle", "pedigree cycle",
     [] {
         const uint32_t p = GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree));
         // Makes the stallion the sire of his own sire, a loop of two entries that a walk up the
         // sires would never leave.
         SetPedigreeSire(GetPedigreeSire(p), p);
         return "pedigree " + std::to_string(p);
     }},
    {"a sire that is a dam too", "pedigree sex",
     [] {
         const uint32_t m = GetBroodmarePedigree(FirstUsed(kBroodmareCount, IsBroodmareSlotFree));
         const uint32_t sire = GetPedigreeSire(m);
         // The mare's sire also becomes her dam's dam, so one entry stands on both sides of a
         // pedigree. The fault is reported for that entry, not for the mare.
         SetPedigreeDam(GetPedigreeDam(m), sire);
         return "pedigree " + std::to_string(sire);
     }},
    {"an entry of another root than its sire's", "pedigree line",
     [] {
         const uint32_t p = GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree));
         // The next root modulo 13 is always another one, with 12 wrapping to 0. The sire's entry
         // is untouched, so father and son now disagree.
         SetPedigreeLine(p, (GetSireLineRoot(GetPedigreeLine(p)) + 1) % 13);
         return "pedigree " + std::to_string(p);
     }},
    {"a stallion's factor not by the rule", "factors",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, IsStallionSlotFree);
         const uint32_t p = GetStallionPedigree(s);
         SetPedigreeGutsFactor(p, (GetPedigreeGutsFactor(p) + 1) % 3);
         return "stallion " + std::to_string(s);
     }},
    {"a mare of another branch than her sire", "branch",
     [] {
         const uint32_t m = FirstUsed(kBroodmareCount, IsBroodmareSlotFree);
         const uint32_t p = GetBroodmarePedigree(m);
         SetPedigreeBranch(p, GetPedigreeBranch(GetPedigreeSire(p)) + 1);
         return "broodmare " + std::to_string(m);
     }},
    {"a career linked twice", "careers",
     [] {
         uint32_t linked = kPedigreeCount;
         // `linked` starts at kPedigreeCount, meaning none found yet, and the loop condition ends
         // the search at the first entry that has a career.
         for (uint32_t p = 0; p < kPedigreeCount && linked == kPedigreeCount; ++p)
             if (GetPedigreeCareer(p) < 1000) linked = p;
         // If the first stallion's own entry is the linked one, giving it that career again would
         // change nothing. The slot after it is used instead, so two different entries share the
         // career.
         const uint32_t other = GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree)) == linked ? 1 : 0;
         SetPedigreeCareer(GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree) + other), GetPedigreeCareer(linked));
         return "career " + std::to_string(GetPedigreeCareer(linked));
     }},
    {"a pensioned stallion of 24", "stallion age",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || GetStallionStudStatus(id) != 1; });
         SetStallionAge(s, 24);
         return "stallion " + std::to_string(s);
     }},
    {"last year's foals not counted", "offspring counts",
     [] {
         const uint32_t s = GetFoalSire(FirstUsed(kFoalCount, IsFoalIdFree));
         // The stallion is picked through one of the young horses, so he has at least one foal in
         // the table. Raising his stored count by one makes it disagree with the foals that can be
         // counted.
         SetStallionFoalsLastYear(s, GetStallionFoalsLastYear(s) + 1);
         return "stallion " + std::to_string(s);
     }},
    {"a rank that is not the shared rank", "rank",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || GetStallionStudStatus(id) != 1; });
         // The stored rank stays as loaded, so it no longer fits the earnings beside it.
         SetStallionRankingEarnings(s, 999999);
         return "stallion " + std::to_string(s);
     }},
    {"a mare over capacity", "mare capacity",
     [] {
         const uint32_t farm = GetBroodmareFarm(FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || !IsBroodmareOnDomesticFarm(id); }));
         // Moves up to 120 mares at home to one farm, counting those already there. Retired mares
         // stay where they are, and farms abroad have an entry of their own further down.
         for (uint32_t m = 0, n = 0; m < kBroodmareCount && n < 120; ++m)
             if (!IsBroodmareSlotFree(m) && IsBroodmareOnDomesticFarm(m) && !IsBroodmareRetired(m)) {
                 SetBroodmareFarm(m, farm);
                 ++n;
             }
         return "farm " + std::to_string(farm);
     }},
    {"one mare in foal too many", "in-foal quota",
     [] {
         // Needs a mare at home that could be in foal but is not, because the quota is kept per
         // region and region 0 is home.
         const uint32_t m = FirstUsed(kBroodmareCount, [](uint32_t id) {
             return IsBroodmareSlotFree(id) || GetBroodmarePregnancy(id) == 1 || IsBroodmareRetired(id) || !IsBroodmareOnDomesticFarm(id);
         });
         SetBroodmarePregnancy(m, 1);
         SetBroodmareMate(m, GetBroodmareMate(FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || GetBroodmarePregnancy(id) != 1; })));
         return std::string("region 0");
     }},
    {"a foaled flag without a young horse", "foaled",
     [] {
         const uint32_t m = FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || HasBroodmareFoaled(id); });
         SetBroodmareFoaled(m, 1);
         return "broodmare " + std::to_string(m);
     }},
    {"a grey foal of two bays", "coat",
     [] {
         // Neither parent may be grey or white: grey passes only from a parent that shows it, so
         // one grey parent would make the planted coat legitimate.
         const uint32_t f = FirstUsed(kFoalCount, [](uint32_t id) {
             return IsFoalIdFree(id) || IsGreyOrWhite(GetStallionCoatColour(GetFoalSire(id))) ||
                    IsGreyOrWhite(GetBroodmareCoatColour(GetFoalDam(id)));
         });
         SetFoalCoatColour(f, 6);
         return "young horse " + std::to_string(f);
     }},
    {"a race horse's dam not yet in breeding when it was conceived", "at stud",
     [] {
         const uint32_t h = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) >= 6; });
         // The horse is at least six and the new dam at most six, so she was not of breeding age
         // when it was conceived.
         SetRaceHorseDam(h, FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || GetBroodmareAge(id) > 6; }));
         return Horse(h);
     }},
    {"a sire that went to stud after the horse was conceived", "at stud",
     [] {
         const uint32_t h = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) >= 6; });
         // An active stallion with fewer than six years at stud is given a horse of six or more,
         // which was conceived before he began.
         SetRaceHorseSire(h, FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || GetStallionStudStatus(id) != 0 || GetStallionStudYears(id) >= 6; }));
         return Horse(h);
     }},
    {"a short horse faster than its sire's renewal gives", "renewal",
     [] {
         const uint32_t h = FirstHorse(4500, 8100);
         // Five above the sire's speed, capped at 100 to stay in range: 80 gives 85, while 98
         // would give 103 and is held at 100.
         SetAbilitySpeed(GetRaceHorseAbilityId(h), std::min<uint32_t>(100, GetStallionSpeed(GetRaceHorseSire(h)) + 5));
         return Horse(h);
     }},
    {"the race horses' speeds not their parents'", "figures",
     [] {
         // This check looks at the table as a whole, so every used horse is changed. The
         // multiplication comes before the remainder, which gives speeds of 30..69 that follow the
         // id and not the sire: id 1 gets 67, id 2 gets 64.
         for (uint32_t id = 0; id < kDetailedRaceHorseCount; ++id)
             if (!IsRaceHorseSlotFree(id)) SetAbilitySpeed(GetRaceHorseAbilityId(id), 30 + id * 37 % 40);
         return std::string("speed and sire");
     }},
    {"the stallions' books not by their fees", "figures",
     [] {
         for (uint32_t s = 0; s < kStallionCount; ++s)
             if (!IsStallionSlotFree(s)) SetStallionFeeLevel(s, 4 + s * 29 % 50);
         return std::string("fee and bookings");
     }},
    {"the stallions' fees not by their speed", "figures",
     [] {
         for (uint32_t s = 0; s < kStallionCount; ++s)
             if (!IsStallionSlotFree(s) && GetStallionStudYears(s) >= 3) SetStallionFeeLevel(s, 1 + (100 - GetStallionSpeed(s)) / 2);
         return std::string("fee and speed");
     }},
    {"the broodmares' quality not by their speed", "figures",
     [] {
         for (uint32_t m = 0; m < kBroodmareCount; ++m)
             if (!IsBroodmareSlotFree(m)) SetBroodmareQuality(m, m * 37 % 50);
         return std::string("broodmares' quality and speed");
     }},
    {"the broodmares' prices not by their quality", "figures",
     [] {
         for (uint32_t m = 0; m < kBroodmareCount; ++m)
             if (!IsBroodmareSlotFree(m)) SetBroodmarePrice(m, 5 + m * 29 % 60);
         return std::string("broodmares' price and quality");
     }},
    {"an active stallion in its second year above its entry fee", "stallion",
     [] {
         // Years at stud count from 0, so 1 is the second year. The other conditions leave an
         // active stallion of the home region without a foreign name.
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) {
             return IsStallionSlotFree(id) || GetStallionStudStatus(id) != 0 || GetStallionStudYears(id) != 1 || GetStallionRegion(id) != 0 ||
                    IsPedigreeForeignName(GetStallionPedigree(id));
         });
         SetStallionFeeLevel(s, 31);
         return "stallion " + std::to_string(s);
     }},
    {"a young horse as undeveloped as a newborn", "birth",
     [] {
         const uint32_t f = FirstUsed(kFoalCount, IsFoalIdFree);
         SetFoalDevelopment(f, 12);
         return "young horse " + std::to_string(f);
     }},
    {"a young horse's value not of its parents'", "birth",
     [] {
         const uint32_t f = FirstUsed(kFoalCount, IsFoalIdFree);
         SetFoalValueCode(f, GetFoalValueCode(f) + 100);
         return "young horse " + std::to_string(f);
     }},
    {"a mare at Hong Kong's short farm", "mare farm",
     [] {
         const uint32_t m = FirstUsed(kBroodmareCount, IsBroodmareSlotFree);
         SetBroodmareFarm(m, 96);
         return "broodmare " + std::to_string(m);
     }},
    {"a farm abroad over capacity", "mare capacity",
     [] {
         for (uint32_t m = 0; m < kBroodmareCount; ++m)
             if (!IsBroodmareSlotFree(m) && !IsBroodmareRetired(m) && GetBroodmareFarm(m) >= 43 && GetBroodmareFarm(m) <= 47) SetBroodmareFarm(m, 42);
         return std::string("farm 42");
     }},
    {"a farm whose mares bred and had no foal", "foals on every farm",
     [] {
         // Choosing the farm through a foal ensures that it has one to lose. All its foals are
         // credited to another farm, farm 0 or, when it is farm 0 itself, farm 1; the mares stay
         // and now appear to have bred for nothing.
         const uint32_t farm = GetFoalBreederFarm(FirstUsed(kFoalCount, IsFoalIdFree));
         for (uint32_t f = 0; f < kFoalCount; ++f)
             if (!IsFoalIdFree(f) && GetFoalBreederFarm(f) == farm) SetFoalBreederFarm(f, farm == 0 ? 1 : 0);
         return "farm " + std::to_string(farm);
     }},
    {"a mare in foal to her own sire", "inbreeding",
     [] {
         const uint32_t m = FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || GetBroodmarePregnancy(id) != 1; });
         // Changes the mare's pedigree and not her mate, so the covering stays as loaded while her
         // sire and her mate become the same entry.
         SetPedigreeSire(GetBroodmarePedigree(m), GetStallionPedigree(GetBroodmareMate(m)));
         return "broodmare " + std::to_string(m);
     }},
    {"an entry of a race horse's name", "distinct names",
     [] {
         const uint32_t h = FirstHorse(0, 2900);
         const uint32_t p = GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree));
         // Names must differ between the race horses and the pedigree entries as well as within
         // each table; the entry is the one reported.
         for (uint32_t k = 0; k < 2; ++k) SetPedigreeNamePart(p, k, GetRaceHorseNamePart(h, k));
         return "pedigree " + std::to_string(p);
     }},
    {"a young horse abroad owned before the training sale", "young horse",
     [] {
         // Area 0 is home. This entry and the next are a pair: a young horse bred abroad must not
         // have an owner yet, and one bred at home must have one.
         const uint32_t f = FirstUsed(kFoalCount, [](uint32_t id) { return IsFoalIdFree(id) || FarmIdArea(GetFoalBreederFarm(id)) == 0; });
         SetFoalOwner(f, 110);
         return "young horse " + std::to_string(f);
     }},
    {"a young horse at home without an owner", "young horse",
     [] {
         const uint32_t f = FirstUsed(kFoalCount, [](uint32_t id) { return IsFoalIdFree(id) || FarmIdArea(GetFoalBreederFarm(id)) != 0; });
         SetFoalOwner(f, kOwnerNone);
         return "young horse " + std::to_string(f);
     }},
    {"a young horse at an overseas short farm", "reference",
     [] {
         const uint32_t f = FirstUsed(kFoalCount, IsFoalIdFree);
         SetFoalFarm(f, 96);
         return "young horse " + std::to_string(f);
     }},
    {"a mare's mate that is no stallion", "reference",
     [] {
         const uint32_t m = FirstUsed(kBroodmareCount, [](uint32_t id) { return IsBroodmareSlotFree(id) || GetBroodmarePregnancy(id) != 1; });
         // A free slot is a valid index with no stallion in it, so a range test alone would not
         // notice this mate.
         SetBroodmareMate(m, FindFreeStallionSlot());
         return "broodmare " + std::to_string(m);
     }},
    {"a stallion's big win that is no graded race", "race id",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, IsStallionSlotFree);
         // The predicate rejects graded races, so the result is the first race of the calendar
         // that is none of G1, G2 and G3.
         SetStallionBigWin(s, 0, FirstUsed(kRaceCount, [](uint32_t id) { return IsRaceG1(id) || IsRaceG2(id) || IsRaceG3(id); }));
         return "stallion " + std::to_string(s);
     }},
    {"a top grey win of no race", "race id",
     [] {
         SetTopGreyHorseWin(1, 3, 2400);
         return std::string("top grey 1");
     }},
    {"a last race code that is not valid", "race code",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
         // One below 0xFFFF, the value written earlier for a horse with no plan, so it cannot pass
         // for an empty code.
         WriteField(GetRaceHorseRecord(id), kRaceHorseLastRace, 0xFFFE);
         return Horse(id);
     }},
    {"a pool word in an entry's name", "name word",
     [] {
         const uint32_t p = GetStallionPedigree(FirstUsed(kStallionCount, IsStallionSlotFree));
         WriteField(GetPedigreeRecord(p), FieldAt(kPedigreeNamePart, 2, 1), kUserNameIdBase);
         return "pedigree " + std::to_string(p);
     }},
    {"no room for new stallions", "room",
     [] {
         for (uint32_t s = 0; s < kStallionCount; ++s)
             if (IsStallionSlotFree(s)) SetStallionAbilityIndex(s, GetStallionAbilityIndex(0));
         return std::string("free stallion slots");
     }},
    {"a tree cell of no horse", "tree names",
     [] {
         SetSireLineTreeName(0, 0, 1, "ヌヌヌヌヌ");
         return std::string("tree 0 row 0 column 1");
     }},
    {"a top grey horse of no name", "top grey",
     [] {
         SetTopGreyHorseName(0, "ヌヌヌ");
         return std::string("top grey 0");
     }},
    {"a node that lost its connector", "connectors",
     [] {
         SetSireLineTreeConnector(0, 0, 0, 0);
         return std::string("tree 0 row 0 column 0");
     }},
    {"a founder of no root line", "founder",
     [] {
         SetSireLineTreeName(14, 0, 0, "ダンテ");
         return std::string("tree 14 row 0 column 0");
     }},
    {"a node under another horse than its sire", "tree parent",
     [] {
         // A broodmare's entry in place of a node whose parent is a horse: her sire stands elsewhere.
         for (uint32_t t = 0; t < 15; ++t)
             for (uint32_t r = 0; r < 64; ++r)
                 for (uint32_t c = 2; c < 12; ++c) {
                     // Only a filled cell with connector 0 will do. Columns start at 2 because the
                     // cell to the left, c - 1, is compared as the parent.
                     if (!GetSireLineTreeCell(t, r, c)[0] || GetSireLineTreeConnector(t, r, c) != 0) continue;
                     for (uint32_t m = 0; m < kBroodmareCount; ++m) {
                         const uint32_t p = GetBroodmarePedigree(m);
                         if (IsBroodmareSlotFree(m) || GetPedigreeSire(p) >= kPedigreeNone) continue;
                         std::string sire = GetPedigreeName(GetPedigreeSire(p));
                         // A mare whose sire happens to be that parent would be correctly placed
                         // there, so the search goes on to the next mare.
                         if (sire == GetSireLineTreeName(t, r, c - 1)) continue;
                         SetSireLineTreeName(t, r, c, GetPedigreeName(p));
                         return "tree " + std::to_string(t) + " row " + std::to_string(r) + " column " + std::to_string(c);
                     }
                 }
         // Reached only when no cell and mare fit. It names no tree cell, so the entry fails
         // visibly instead of seeming to work.
         return std::string("none");
     }},
    {"an active stallion drawn as departed", "tree state",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || GetStallionStudStatus(id) != 0; });
         const uint32_t p = GetStallionPedigree(s);
         SireLineTreeNode node;
         // Fills `node` with the tree, row and column where the stallion's name stands, which both
         // the change and the expected text need.
         FindSireLine(GetPedigreeName(p), GetPedigreeLine(p), &node);
         SetSireLineTreeState(node.founder, node.row, node.column, 3);
         return "tree " + std::to_string(node.founder) + " row " + std::to_string(node.row) + " column " + std::to_string(node.column);
     }},
    {"a stallion missing from the tree", "stallion in tree",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, IsStallionSlotFree);
         const uint32_t p = GetStallionPedigree(s);
         SireLineTreeNode node;
         // The place has to be looked up before the cell is renamed, since the search goes by
         // name. The fault names the stallion, who is still in his table, and not the cell.
         FindSireLine(GetPedigreeName(p), GetPedigreeLine(p), &node);
         SetSireLineTreeName(node.founder, node.row, node.column, "ヌヌヌヌヌ");
         return "stallion " + std::to_string(s);
     }},
    {"more G1 wins than wins", "own career",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, IsStallionSlotFree);
         SetStallionG1Wins(s, GetStallionWins(s) + 1);
         return "stallion " + std::to_string(s);
     }},
    {"a standing stallion without a remark", "career remark",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || IsStallionRetiredFromStud(id) || !IsStallionDomestic(id); });
         SetStallionRemarkId(s, kNoCareerRemark);
         return "stallion " + std::to_string(s);
     }},
    {"a specific remark the rules do not give", "career remark",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || GetStallionRemarkId(id) >= kFirstGenericRemarkRule; });
         // Writes 1 over 0 and 0 over anything else, so the remark always changes but remains a
         // specific one.
         SetStallionRemarkId(s, GetStallionRemarkId(s) == 0 ? 1 : 0);
         return "stallion " + std::to_string(s);
     }},
    {"a generic remark of the other group", "career remark",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) {
             return IsStallionSlotFree(id) || GetStallionRemarkId(id) < kFirstGenericRemarkRule || GetStallionRemarkId(id) >= kCareerRemarkRules;
         });
         // The generic rules form two groups, split at kNoMainWinRemarkGroup. The stallion
         // receives the first rule of the group he is not in.
         SetStallionRemarkId(s, GetStallionRemarkId(s) < kNoMainWinRemarkGroup ? kNoMainWinRemarkGroup : kFirstGenericRemarkRule);
         return "stallion " + std::to_string(s);
     }},
    {"a remark of a stallion abroad", "career remark",
     [] {
         const uint32_t s = FirstUsed(kStallionCount, [](uint32_t id) { return IsStallionSlotFree(id) || IsStallionDomestic(id); });
         SetStallionRemarkId(s, kFirstGenericRemarkRule);
         return "stallion " + std::to_string(s);
     }},
    {"half the greys bays", "grey share",
     [] {
         bool turn = false;
         for (uint32_t id = 0; id < kDetailedRaceHorseCount; ++id)
             if (!IsRaceHorseSlotFree(id) && GetRaceHorseCoatColour(id) >= 6 && GetRaceHorseCoatColour(id) <= 8 && (turn = !turn))
                 SetRaceHorseCoatColour(id, 0);
         return std::string();
     }},
    {"no fillies", "band",
     [] {
         // Runs over the short ids as well as the detailed ones, so no filly is left in either
         // table.
         for (uint32_t id = 0; id < kRaceHorseNone; ++id)
             if (GetRaceHorseSex(id) == 1) SetRaceHorseSex(id, 0);
         return std::string();
     }},
};

TEST_F(HorseFileChecker, EachPlantedFaultIsReportedWithItsHorseAndCheck)
{
    for (const PlantedHorseFault& p : kPlantedHorseFaults) {
        SCOPED_TRACE(p.what);
        // Undoes the previous plant. Persons are loaded before horses, in the same order as in
        // SetUp.
        LoadInitialPersons();
        ASSERT_EQ(LoadInitialHorses(), 1);
        const std::string who = p.plant();
        const std::vector<HorseFault> faults = CheckHorseFile();
        // The check and the name must match in the same fault. Further faults are allowed, because
        // one plant can break several rules at once.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const HorseFault& f) { return f.check == p.check && f.who == who; });
        std::string reported;
        for (const HorseFault& f : faults) reported += "\n  " + f.Text();
        EXPECT_TRUE(found) << "expected \"" << p.check << "\" for " << who << ", got:" << reported;
    }
}

// What the rest of the game reads of the world through the accessors.
TEST_F(HorseFileChecker, TheGameFindsItsRaceHorses)
{
    const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseAge(i) == 5; });
    // Fatal, because every accessor below would otherwise be called with an id that is no horse.
    ASSERT_LT(id, kRaceHorseNone);
    EXPECT_NE(GetRaceHorseName(id, 0)[0], 0);
    EXPECT_LT(GetRaceHorseOwner(id), 40u);
    EXPECT_GE(GetRaceHorseClass(id), 3u);
    EXPECT_LT(GetRaceHorseSire(id), 450u);
    EXPECT_LT(GetRaceHorseDam(id), 2310u);
    EXPECT_NE(GetRaceHorseSireName(id)[0], 0);
    // Horse 4500 is the first of the short records, so this reads a dam's name by way of the other
    // kind of record.
    EXPECT_NE(GetRaceHorseDamName(4500)[0], 0);
    EXPECT_EQ(FindFreeDomesticHorseId() < 2900, true);
}

// A file of another size or with a changed byte leaves every table as it was.
TEST_F(HorseFileChecker, ADamagedFileChangesNothing)
{
    const std::filesystem::path file = std::filesystem::path(FURLONGA_GAME_DIR) / kWorldFileName;
    std::ifstream in(file, std::ios::binary);
    // The intact bytes are read from the build's folder once, before anything is replaced, and
    // both rounds start from them.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The private game folder's link to the build's file becomes a damaged copy.
    const std::filesystem::path copy = std::filesystem::path(plat::ProgramDirectory()) / kWorldFileName;
    // Without the removal, opening the path for writing would follow the link and damage the
    // build's own file.
    std::filesystem::remove(copy);
    for (const bool truncate : {false, true}) {
        SCOPED_TRACE(truncate ? "truncated" : "a byte changed");
        std::vector<char> damaged = bytes;
        // The two rounds cover different refusals: one byte less changes the size, while a flipped
        // bit keeps the size and alters only the content.
        if (truncate) damaged.pop_back();
        else damaged[5000] ^= 0x40;
        {
            // The inner block closes the stream, so the bytes are on disk before the loader opens
            // the file.
            std::ofstream out(copy, std::ios::binary);
            out.write(damaged.data(), std::streamsize(damaged.size()));
        }
        // A mark set after the world was loaded. If the refused load had rewritten this horse from
        // the file, the class of 5 would not be expected to survive.
        SetRaceHorseClass(4500, 5);
        EXPECT_EQ(LoadInitialHorses(), 0);
        EXPECT_EQ(GetRaceHorseClass(4500), 5u);
    }
    std::filesystem::remove(copy);
}

}  // namespace
