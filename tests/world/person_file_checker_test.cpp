// The persons and farms of the initial world, FRLDATA2.FRL, loaded by the game's own loader and
// held to every rule of the person checks; the checks themselves, trusted because each one
// fails on the world with its fault planted; and every face the world gives found in the face
// archive the build painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/farm_managers.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/image_cache.h"
#include "platform/png_writer.h"
#include "support/framework_fixture.h"
#include "support/world_persons.h"
#include "ui/farm_places.h"
#include "world/person_file_checks.h"
#include "world/check_texts.h"

namespace {

// The facts are read at the first call and kept for the whole test run, so the sources are parsed
// once for all the tests. That is sound because the planted faults change the loaded tables and
// never these facts.
const PersonFacts& Facts()
{
    static const PersonFacts facts = ReadPersonFacts(FURLONGA_WORLD_DATA, FURLONGA_ASSET_DATA);
    return facts;
}

// Each test of this fixture starts from a freshly loaded world, so a fault left behind by the test
// before it does not carry over.
class PersonFileChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base's, so the base's has to be called by hand, and here
        // it goes before the load.
        GameFolderTest::SetUp();
        LoadWorldPersons();
    }
};

TEST_F(PersonFileChecker, TheBuiltWorldKeepsEveryRule)
{
    const std::vector<PersonFault> faults = CheckPersonFile(Facts());
    // One failure is added for each fault, so a single run lists them all instead of stopping at
    // the first.
    for (const PersonFault& f : faults) ADD_FAILURE() << f.Text();
    EXPECT_TRUE(faults.empty());
}

// What the rest of the game reads of the world through the accessors.
TEST_F(PersonFileChecker, TheGameFindsItsPersonsAndFarms)
{
    // Owner 13 and farm 8 are asked for from both sides, since the two lookups could disagree.
    EXPECT_EQ(GetOwnerFarm(13), 8u);
    EXPECT_EQ(GetFarmOwner(8), 13u);
    EXPECT_EQ(GetOwnerFarmManager(13), 23u);
    // 238 is one past the last owner id, 237, and is the answer for a farm without an owner; the
    // farm checks leave farm 48 ownerless too.
    EXPECT_EQ(GetFarmOwner(48), 238u);
    EXPECT_EQ(GetTrainerSkill2Level(201), 8u);
    EXPECT_EQ(GetTrainerStableJockey(150), 400u);
    // Each stable jockey has to lead back to the trainer he was found through; 400 is one past the
    // last jockey id and means none.
    uint32_t stable = 0;
    for (uint32_t t = 0; t < 100; ++t) {
        const uint32_t j = GetTrainerStableJockey(t);
        if (j == 400) continue;
        ++stable;
        EXPECT_EQ(GetJockeyStableTrainer(j), t);
    }
    // Without this count a world with no stable jockeys would pass, as the loop would have
    // compared nothing.
    EXPECT_GT(stable, 50u);
    EXPECT_TRUE(IsYearRotationJockey(116));
    EXPECT_STREQ(GetJockeyYearChangeText(117), GetJockeyStatusName(2));
    EXPECT_TRUE(IsJockeyRetired(200));
    for (uint32_t farm : {0u, 24u, 42u, 48u, 95u, 97u}) EXPECT_FALSE(IsFarmSlotFree(farm)) << farm;
    // Farms 25..41 and managers 78..93 are the free slots. The owner file's searches answer 33 and
    // 86 rather than the lowest free slot, so the rival and owner-file searches must not be
    // swapped.
    EXPECT_EQ(FindFreeRivalOwnerFarm(), 25u);
    EXPECT_EQ(FindFreeOwnerFileFarm(), 33u);
    EXPECT_EQ(FindFreeRivalFarmManager(), 78u);
    EXPECT_EQ(FindFreeOwnerFileFarmManager(), 86u);
}

// Every face the world gives, a special person's sixteen included, is a face of the archive.
TEST_F(PersonFileChecker, EveryFaceOfTheWorldIsInTheFaceArchive)
{
    // With no strips in the archive each lookup below would fail, so the test stops here with one
    // clear failure.
    g_FaceCache.Init();
    ASSERT_GT(g_FaceCache.StripCount(), 0u);
    // A set, because persons abroad may share a face: each face is then looked up once and the
    // size counts different faces.
    std::set<uint32_t> used;
    for (uint32_t id = 0; id < 238; ++id)
        if (IsOwnerSlotUsed(id)) used.insert(GetOwnerFaceId(id));
    for (uint32_t id = 0; id < 222; ++id) used.insert(GetTrainerFaceId(id));
    for (uint32_t id = 0; id < 400; ++id) used.insert(GetJockeyFaceId(id));
    for (uint32_t id = 0; id < 102; ++id)
        if (!IsFarmManagerSlotFree(id)) used.insert(GetFarmManagerFaceId(id));
    for (uint32_t k = 0; k < 6; ++k) used.insert(GetOrganizationFaceId(k));
    // The world stores a special person's first face; the other fifteen follow it, so base + 0 to
    // base + 15 are all needed.
    for (uint32_t k = 0; k < 3; ++k)
        for (uint32_t f = 0; f < 16; ++f) used.insert(GetSpecialPersonFaceId(k) + f);
    // Guards against a world of blank records, which would give a handful of valid faces and pass
    // the loop below.
    EXPECT_GT(used.size(), 900u);
    for (uint32_t face : used) EXPECT_NE(g_FaceCache.IsValidId(face), 0) << face;

    // A sheet to look at: special person 0 through the year (base + 4 x season + variant), then
    // the organisations, an owner, a trainer, a jockey and a farm manager.
    std::vector<uint32_t> keys;
    for (uint32_t f = 0; f < 16; ++f) keys.push_back(GetSpecialPersonFaceId(0) + f);
    for (uint32_t k = 0; k < 6; ++k) keys.push_back(GetOrganizationFaceId(k));
    for (uint32_t face : {GetOwnerFaceId(0), GetTrainerFaceId(0), GetJockeyFaceId(0), GetFarmManagerFaceId(5),
                          GetJockeyFaceId(300), GetOwnerFaceId(110), GetTrainerFaceId(203), GetJockeyFaceId(130)})
        keys.push_back(face);
    // The 16 + 6 + 8 = 30 keys at 8 a row need (30 + 7) / 8 = 4 rows, a sheet of 1920 x 960
    // pixels.
    constexpr int kPerRow = 8, kSide = 240;
    const int rows = int(keys.size() + kPerRow - 1) / kPerRow, width = kPerRow * kSide;
    // The sheet starts as zeros, so the two cells the 30 faces leave over in the last row stay
    // blank.
    std::vector<uint16_t> sheet(size_t(width) * rows * kSide, 0), face(kSide * kSide);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(g_FaceCache.CopyFace(keys[i], face.data()), FaceCache::kFaceBytes) << keys[i];
        // Copies the face line by line into its cell. Key 10 sits in row 1, column 2, so its first
        // line begins at (240 + 0) x 1920 + 2 x 240 = 461280.
        for (int y = 0; y < kSide; ++y)
            std::copy_n(face.begin() + y * kSide, kSide,
                        sheet.begin() + (size_t(i / kPerRow) * kSide + y) * width + (i % kPerRow) * kSide);
    }
    EXPECT_TRUE(plat::WritePng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/world_faces.png",
                               plat::PixelView{sheet.data(), width, width, rows * kSide}));
    g_FaceCache.Release();
}

// One fault planted into the loaded world, and the check that must report it with its person or
// farm; the plant returns who that is.
struct PlantedFault {
    // Shown as the trace of a failure and not compared with anything.
    const char* what;
    // Has to equal the check's name in the report letter for letter, so renaming a check means
    // renaming it here.
    const char* check;
    // Changes the loaded tables in place and returns the name exactly as the report will give it,
    // or an empty string where the rule is about a whole group and names nobody.
    std::function<std::string()> plant;
};

// The first trainers 0..99 with stable jockeys, a pair of the same region.
std::pair<uint32_t, uint32_t> TwoStableTrainersOfARegion()
{
    // Searches with a < b, because the checker walks the trainers upward and blames the later
    // holder of a shared jockey, so the plants expect b. The same region keeps the region rule out
    // of it.
    for (uint32_t a = 0; a < 100; ++a)
        for (uint32_t b = a + 1; b < 100; ++b)
            if (GetTrainerStableJockey(a) != 400 && GetTrainerStableJockey(b) != 400 && GetTrainerRegion(a) == GetTrainerRegion(b))
                return {a, b};
    // With no such pair, the stable-jockey plant writes trainer 0's own jockey back to him,
    // changes nothing, and its test fails for want of a report.
    return {0, 0};
}

// The lowest stallion station among farms 0..24, found by search so that the plant does not depend
// on which farm it is.
uint32_t FirstStation()
{
    for (uint32_t farm = 0; farm <= 24; ++farm)
        if (IsStallionStation(farm)) return farm;
    return 0;
}

// Each row is planted alone into a fresh world, so the order of the rows does not matter. Nothing
// links this list to the checker: a new rule is proved to work only once a row is added for it.
const PlantedFault kPlantedFaults[] = {
    {"a none record with a face", "none records",
     [] {
         // Index 100 is one past the detailed trainers 0..99, where the none record lies; the
         // report names the table and not a person.
         WriteField(g_TrainerTable.Record(100), kTrainerFace, 5);
         return std::string("trainers");
     }},
    {"a computer owner's friendship", "computer owners",
     [] {
         SetOwnerFriendship(5, 3);
         return Who("owner", 5);
     }},
    {"no company", "computer owner mix",
     [] {
         // All forty are changed because the rule counts companies over owners 0..39 and one left
         // would satisfy it; it reports against nobody.
         for (uint32_t id = 0; id < 40; ++id) SetOwnerCompanyName(id, "");
         return std::string();
     }},
    {"more G1 wins than wins", "owner careers",
     [] {
         SetOwnerG1Wins(3, GetOwnerWins(3) + 1);
         return Who("owner", 3);
     }},
    {"a rank off by one", "owner ranks",
     [] {
         SetOwnerRankHistory(4, 0, GetOwnerRankHistory(4, 0) + 1);
         return Who("owner", 4);
     }},
    {"colours of another", "owner colours",
     [] {
         // The checker compares an owner with those of lower id, so the copy on owner 1 is
         // reported and not owner 0.
         SetOwnerSilksWord(1, GetOwnerSilksWord(0));
         return Who("owner", 1);
     }},
    {"a trainer's name twice", "names",
     [] {
         // Both parts are copied because the rule compares full names; a shared family name alone
         // is allowed.
         WriteText(TrainerRecord(2), kTrainerFamilyName, GetTrainerFamilyName(1));
         WriteText(TrainerRecord(2), kTrainerGivenName, GetTrainerGivenName(1));
         return Who("trainer", 2);
     }},
    {"a reading outside the katakana", "readings",
     [] {
         // The bytes are 96 and 97, above the katakana codes 1..86. At most one of them could be
         // the long vowel's code, so the reading fails in either case.
         SetOwnerReadingField(60, "\x60\x61");
         return Who("owner", 60);
     }},
    {"a reading key in letters", "reading keys",
     [] {
         WriteText(JockeyRecord(9), kJockeyReadingKey, "abc");
         return Who("jockey", 9);
     }},
    {"a given initial turned", "given initials",
     [] {
         SetJockeyGivenInitial(3, 1 - HasJockeyGivenInitial(3));
         return Who("jockey", 3);
     }},
    {"a crown word of two owners", "crown names",
     [] {
         // Index 1 of the short owners' table is owner 59, as that table starts at owner 58. The
         // position is set as well, so that the word being taken already is the fault and not a
         // word without a position.
         g_OwnerSubTable.Set(1, kOwnerSubCrownName0, g_OwnerTable.Get(0, kOwnerCrownName0));
         g_OwnerSubTable.Set(1, kOwnerSubCrownPosition0, 1);
         return Who("owner", 59);
     }},
    {"a collector who does not buy at the sale", "story owners",
     [] {
         SetOwnerPrefFoalSale(13, 0);
         return Who("owner", 13);
     }},
    {"an American owner in the UK", "short owners",
     [] {
         SetOwnerRegion(120, 3);
         return Who("owner", 120);
     }},
    {"reserved bits of preferences", "preferences",
     [] {
         // The low 6 bits of this word are in use and the rest must be zero; bit 7 is the second
         // of those.
         WriteWord(OwnerPrefRecord(5) + 8, 4, ReadWord(OwnerPrefRecord(5) + 8, 4) | 1u << 7);
         return std::string("preferences 5");
     }},
    {"an organisation's relation", "organisations",
     [] {
         SetOrganizationRelation(2, 5);
         return Who("organisation", 2);
     }},
    {"a secretary who is a man", "special persons",
     [] {
         WriteField(g_SpecialPersonTable.Record(1), kSpecialPersonFemale, 0);
         return Who("special person", 1);
     }},
    {"no face", "face in the plan",
     [] {
         // The plan's keys end at 1022, so 1023 cannot be found in it.
         SetJockeyFaceId(10, 1023);
         return Who("jockey", 10);
     }},
    {"an auctioneer's face", "face not reserved",
     [] {
         SetOwnerFaceId(7, 46);
         return Who("owner", 7);
     }},
    {"a trainer's face on an owner", "face of the person's role",
     [] {
         // The face is one a person may wear, so it gets past the reserved-face rule and fails on
         // its role.
         SetOwnerFaceId(5, GetTrainerFaceId(150));
         return Who("owner", 5);
     }},
    {"a jockey of the other sex", "face of the person's sex",
     [] {
         // The sex is turned and the face left alone, which makes the two disagree.
         SetJockeyFemale(20, 1 - IsJockeyFemale(20));
         return Who("jockey", 20);
     }},
    {"two trainers of one face", "one person a face",
     [] {
         WriteField(TrainerRecord(5), kTrainerFace, GetTrainerFaceId(4));
         return Who("trainer", 5);
     }},
    {"two foreign jockeys of one face", "one person a face",
     [] {
         // Jockeys abroad may share a face with an owner or trainer abroad but not with each
         // other. The sex is copied along with the face so that it still fits.
         WriteField(g_JockeySubTable.Record(ShortJockeyIndex(302)), kJockeySubFace, GetJockeyFaceId(301));
         WriteField(g_JockeySubTable.Record(ShortJockeyIndex(302)), kJockeySubFemale, IsJockeyFemale(301));
         return Who("jockey", 302);
     }},
    {"face 343 on a foreign jockey", "face 343 never on a foreign jockey",
     [] {
         // This also breaks the role rule, as key 343 is a trainer's; the test asks for the named
         // check to be among the reports, not to be alone.
         SetJockeyFaceId(305, 343);
         return Who("jockey", 305);
     }},
    {"a special person's second face as her base", "special persons' season faces",
     [] {
         // The second of the sixteen still has the right role and sex, so only the rule about the
         // first face can catch it.
         WriteField(g_SpecialPersonTable.Record(1), kSpecialPersonFace, GetSpecialPersonFaceId(1) + 1);
         return Who("special person", 1);
     }},
    {"a Kansai trainer of Kanto", "trainer regions",
     [] {
         WriteField(TrainerRecord(60), kTrainerRegion, 0);
         return Who("trainer", 60);
     }},
    {"condition type 3", "trainer fields",
     [] {
         WriteField(TrainerRecord(7), kTrainerConditionType, 3);
         return Who("trainer", 7);
     }},
    {"a trainer's rank off by one", "trainer ranks",
     [] {
         SetTrainerRankHistory(8, 0, GetTrainerRankHistory(8, 0) + 1);
         return Who("trainer", 8);
     }},
    {"a stable jockey of two trainers", "stable jockeys",
     [] {
         const auto [a, b] = TwoStableTrainersOfARegion();
         SetTrainerStableJockey(b, GetTrainerStableJockey(a));
         return Who("trainer", b);
     }},
    {"a stable jockey as a further one", "further jockeys",
     [] {
         // The jockey rides in b's region and could serve him, were he not already the stable
         // jockey of a.
         const auto [a, b] = TwoStableTrainersOfARegion();
         SetTrainerSubJockey(b, 0, GetTrainerStableJockey(a));
         return Who("trainer", b);
     }},
    {"a jockey ten years too old", "jockey rotation",
     [] {
         SetJockeyAgeOffset(40, GetJockeyAgeOffset(40) + 10);
         return Who("jockey", 40);
     }},
    {"a jockey who debuted at 21", "jockey rotation",
     [] {
         // Jockey 40 has ridden 20 seasons, each a year on his debut age.
         SetJockeyAgeOffset(40, 20 + kJockeyDebutAge + kJockeyDebutAges - kJockeyBaseAge);
         return Who("jockey", 40);
     }},
    {"a waiting rookie of 21", "jockey rotation",
     [] {
         // A waiting jockey has ridden no season, so his age must be a debut age, 18..20; this
         // offset makes him 21, the first age too high.
         SetJockeyAgeOffset(200, kJockeyDebutAge + kJockeyDebutAges - kJockeyBaseAge);
         return Who("jockey", 200);
     }},
    {"a jockey's friendship", "jockey fields",
     [] {
         SetJockeyFriendship(5, 3);
         return Who("jockey", 5);
     }},
    {"a waiting rookie with an ability", "waiting rookies",
     [] {
         SetJockeyAbility(130, 0, 50);
         return Who("jockey", 130);
     }},
    {"a debutant with a rank", "jockey ranks",
     [] {
         // Jockey 118 is in season 30 - 118 / 4 = 1, so he did not ride last year and must hold
         // the none value there.
         SetJockeyRankHistory(118, 0, 5);
         return Who("jockey", 118);
     }},
    {"a guest licence", "short jockeys",
     [] {
         SetJockeyGuestLicensed(310, 1);
         return Who("jockey", 310);
     }},
    {"a candidate's standing", "farm managers",
     [] {
         SetFarmManagerStanding(2, 10);
         return Who("farm manager", 2);
     }},
    {"a manager of two farms", "a farm a manager",
     [] {
         // Farm 11's manager now runs two farms. Farm 10's former manager runs none and is
         // reported too, but the one with two is expected.
         SetFarmManager(10, GetFarmManager(11));
         return Who("farm manager", GetFarmManager(11));
     }},
    {"a Hokkaido farm in the UK", "farm slots",
     [] {
         SetFarmLocation(50, 8);
         return Who("farm", 50);
     }},
    {"a packed reading of another", "farm names",
     [] {
         // Code 1 is valid katakana, so the reading is well formed and fails only against the one
         // in the sources.
         SetFarmPackedNameField(60, "\x01");
         return Who("farm", 60);
     }},
    {"a rating of 120", "farm careers",
     [] {
         SetFarmRating(5, 120);
         return Who("farm", 5);
     }},
    {"small breeding farms", "mare room",
     [] {
         // The rule sums the mare room of the breeding farms in 0..24, so all of them are made
         // small; stations do not count towards it.
         for (uint32_t farm = 0; farm <= 24; ++farm)
             if (!IsStallionStation(farm)) SetFarmScale(farm, 0);
         return std::string();
     }},
    {"a station without a barn", "stallion barns",
     [] {
         SetFarmStallionBarnLevel(FirstStation(), 0);
         return Who("farm", FirstStation());
     }},
    {"a farm of two owners", "farm owners",
     [] {
         // The farm is named and not the owner, since the rule counts the owners each farm has.
         SetOwnerFarm(60, GetOwnerFarm(0));
         return Who("farm", GetOwnerFarm(0));
     }},
    {"an office off its spot", "farm maps",
     [] {
         SetFarmSpotFacility(3, kFarmPlaceTable[GetFarmScenery(3)].defaultSpot[0], 0);
         return Who("farm", 3);
     }},
    {"a trial prefix's owner without colours", "trial colours",
     [] {
         // Owner 43 is a free slot, yet his colours are worn in the trial races, so they may not
         // be empty.
         SetOwnerSilksWord(43, 0);
         return Who("owner", 43);
     }},
    {"a free owner with fame", "free slots",
     [] {
         SetOwnerFame(42, 5);
         return Who("owner", 42);
     }},
    {"a free farm with a rating", "free slots",
     [] {
         SetFarmRating(30, 3);
         return Who("farm", 30);
     }},
    {"a free farm manager with a policy", "free slots",
     [] {
         SetFarmManagerPolicy(80, 1);
         return Who("farm manager", 80);
     }},
};

// A match needs both the check and the name; further reports are let through, as one plant may
// break several rules.
TEST_F(PersonFileChecker, EachPlantedFaultIsReportedWithItsPersonAndCheck)
{
    for (const PlantedFault& p : kPlantedFaults) {
        SCOPED_TRACE(p.what);
        // Loaded again for each plant, so that faults do not add up. The checker itself also
        // writes to the tables when it resets the free slots.
        LoadInitialPersons();
        const std::string who = p.plant();
        const std::vector<PersonFault> faults = CheckPersonFile(Facts());
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const PersonFault& f) { return f.check == p.check && f.who == who; });
        std::string reported;
        for (const PersonFault& f : faults) reported += "\n  " + f.Text();
        EXPECT_TRUE(found) << "expected \"" << p.check << "\" for " << who << ", got:" << reported;
    }
}

// The face plan both the art tool and the generator read: what it keeps, and the mistakes it
// refuses with file and line.
TEST(FacePlan, TheProjectsPlanKeepsEveryKeyButTheCustomSlots)
{
    const faces::FacePlan& plan = Facts().plan;
    // Keys 588..604, seventeen in all, are the custom slots and must be missing; the other keys of
    // 0..1022 must be there.
    for (uint32_t key = 0; key < 1023; ++key) EXPECT_EQ(plan.Find(key) != nullptr, key < 588 || key > 604) << key;
    for (const char* role : {"special0", "special1", "special2"}) EXPECT_EQ(plan.KeysOf(role).size(), 16u) << role;
    EXPECT_EQ(plan.Find(0)->role, "speaker");
    EXPECT_EQ(plan.Find(343)->role, "trainer");
    // Two neighbouring keys of opposite sex, so a range read one key too long or too short shows.
    EXPECT_TRUE(plan.Find(539)->female);
    EXPECT_FALSE(plan.Find(538)->female);
}

TEST(FacePlan, AMistakeStopsTheReadingWithItsLine)
{
    // The rows of a small plan, and a part of the message its reading must fail with.
    struct Case {
        const char* rows;
        const char* said;
    } cases[] = {
        {"0..10\tperson\towner\tm\t1\n5\tperson\ttrainer\tf\t1\n", "faces.tsv:4: key 5 is planned twice"},
        {"590\tperson\towner\tm\t1\n", "custom-face slot"},
        {"0..14\tperson\tspecial1\tf\t0\n", "16 faces, not 15"},
        {"7\tperson\tdriver\tm\t1\n", "no role \"driver\""},
        {"7\tperson\towner\tx\t1\n", "sex \"x\""},
        {"7\tperson\towner\tm\t4\n", "age 4"},
        {"1020..1023\tperson\towner\tm\t1\n", "not within 0..1022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const std::string dir = FreshTestFolder("face_plan");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the plan opens it.
        std::ofstream(dir + "/faces.tsv") << "# a plan\nkey\tstyle\trole\tsex\tage\n" << c.rows;
        std::string said;
        // If nothing is thrown, said stays empty and the search below fails, so a mistake that is
        // accepted counts as a failure.
        try {
            faces::FacePlan plan(dir + "/faces.tsv");
        } catch (const std::exception& e) {
            said = e.what();
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

}  // namespace
