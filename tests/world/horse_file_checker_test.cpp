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
#include "database/foals.h"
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

namespace {

class HorseFileChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable,
                                AllocFoalTable, AllocStallionTable, AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable,
                                AllocSireLines, AllocTopGreyHorses, AllocSireLineTree})
            alloc();
        LoadWorldPersons(4 << 20);
        ASSERT_EQ(LoadInitialHorses(), 1);
    }
};

TEST_F(HorseFileChecker, TheBuiltWorldKeepsEveryRule)
{
    const std::vector<HorseFault> faults = CheckHorseFile();
    for (const HorseFault& f : faults) ADD_FAILURE() << f.Text();
    EXPECT_TRUE(faults.empty());
}

// The first used horse of the ids that the predicate takes.
uint32_t FirstHorse(uint32_t first, uint32_t end, const std::function<bool(uint32_t)>& p = [](uint32_t) { return true; })
{
    for (uint32_t id = first; id < end; ++id)
        if (!IsRaceHorseSlotFree(id) && p(id)) return id;
    return kRaceHorseNone;
}

std::string Horse(uint32_t id) { return "horse " + std::to_string(id); }

// One fault planted into the loaded world, and the check that must report it; the plant
// returns who that is.
struct PlantedFault {
    const char* what;
    const char* check;
    std::function<std::string()> plant;
};

const PlantedFault kPlantedFaults[] = {
    {"a none record changed", "none record",
     [] {
         WriteField(g_RaceHorseSubTable.Record(kRaceHorseSubCount), kRaceHorseSubClass, 2);
         return std::string("short race horses");
     }},
    {"a foal in a table not generated yet", "reset table",
     [] {
         WriteField(g_FoalTable.Record(7), kFoalSire, 3);
         return std::string("foals");
     }},
    {"a free detailed id with a trainer", "free slot",
     [] {
         const uint32_t id = [] {
             for (uint32_t i = 0; i < kRaceHorseCount; ++i)
                 if (IsRaceHorseSlotFree(i)) return i;
             return 0u;
         }();
         WriteField(GetRaceHorseRecord(id), kRaceHorseTrainer, 5);
         return Horse(id);
     }},
    {"two horses with one ability record", "shared ability",
     [] {
         const uint32_t a = FirstHorse(0, 100), b = FirstHorse(a + 1, 2900);
         SetRaceHorseAbilityId(b, GetRaceHorseAbilityId(a));
         return Horse(b);
     }},
    {"a horse whose record is free", "ability used",
     [] {
         const uint32_t id = FirstHorse(4500, 5000);
         SetAbilitySpeed(GetRaceHorseAbilityId(id), 0);
         return Horse(id);
     }},
    {"distance codes not as computed", "distance codes",
     [] {
         const uint32_t id = FirstHorse(0, 2900);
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
         WriteField(GetRaceHorseRecord(id), kRaceHorseWeightCode, GetRaceHorseBaseWeightCode(id) + 22);
         return Horse(id);
     }},
    {"class earnings without a win or a second", "earnings",
     [] {
         const uint32_t id = FirstHorse(0, 2900, [](uint32_t i) { return GetRaceHorseClassEarnings(i) > 0; });
         for (uint32_t k = 0; k < 2; ++k) {
             SetRaceHorseTurfFinishes(id, k, 0);
             SetRaceHorseDirtFinishes(id, k, 0);
         }
         return Horse(id);
     }},
    {"a next race at week 0", "week 0",
     [] {
         SetRaceHorseSubNextRace(10, 0x1000);
         return Horse(4510);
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
         for (uint32_t k = 0; k < 2; ++k) SetRaceHorseNamePart(b, k, GetRaceHorseNamePart(a, k));
         return Horse(b);
     }},
    {"a trainer with too many horses", "trainer's horses",
     [] {
         const uint32_t t = GetRaceHorseTrainer(FirstHorse(0, 2900));
         for (uint32_t id = 0, n = 0; id < 2900 && n < 45; ++id)
             if (!IsRaceHorseSlotFree(id) && GetTrainerRegion(GetRaceHorseTrainer(id)) == GetTrainerRegion(t)) {
                 SetRaceHorseTrainer(id, t);
                 ++n;
             }
         return "trainer " + std::to_string(t);
     }},
    {"no fillies", "band",
     [] {
         for (uint32_t id = 0; id < kRaceHorseNone; ++id)
             if (GetRaceHorseSex(id) == 1) SetRaceHorseSex(id, 0);
         return std::string();
     }},
};

TEST_F(HorseFileChecker, EachPlantedFaultIsReportedWithItsHorseAndCheck)
{
    for (const PlantedFault& p : kPlantedFaults) {
        SCOPED_TRACE(p.what);
        LoadInitialPersons();
        ASSERT_EQ(LoadInitialHorses(), 1);
        const std::string who = p.plant();
        const std::vector<HorseFault> faults = CheckHorseFile();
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
    ASSERT_LT(id, kRaceHorseNone);
    EXPECT_NE(GetRaceHorseName(id, 0)[0], 0);
    EXPECT_LT(GetRaceHorseOwner(id), 40u);
    EXPECT_GE(GetRaceHorseClass(id), 3u);
    EXPECT_EQ(GetRaceHorseSire(id), 450u);
    EXPECT_EQ(GetRaceHorseDam(id), 2310u);
    EXPECT_NE(GetRaceHorseDamName(4500)[0], 0);
    EXPECT_EQ(FindFreeDomesticHorseId() < 2900, true);
}

// A file of another size or with a changed byte leaves every table as it was.
TEST_F(HorseFileChecker, ADamagedFileChangesNothing)
{
    const std::filesystem::path file = std::filesystem::path(FURLONGA_GAME_DIR) / kWorldFileName;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The private game folder's link to the build's file becomes a damaged copy.
    const std::filesystem::path copy = std::filesystem::path(plat::ProgramDirectory()) / kWorldFileName;
    std::filesystem::remove(copy);
    for (const bool truncate : {false, true}) {
        SCOPED_TRACE(truncate ? "truncated" : "a byte changed");
        std::vector<char> damaged = bytes;
        if (truncate) damaged.pop_back();
        else damaged[5000] ^= 0x40;
        {
            std::ofstream out(copy, std::ios::binary);
            out.write(damaged.data(), std::streamsize(damaged.size()));
        }
        SetRaceHorseClass(4500, 5);
        EXPECT_EQ(LoadInitialHorses(), 0);
        EXPECT_EQ(GetRaceHorseClass(4500), 5u);
    }
    std::filesystem::remove(copy);
}

}  // namespace
