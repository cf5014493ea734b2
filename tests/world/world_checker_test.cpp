// The checker of the world files the build made in build/game: each is loaded through the
// game's own loader and held to the invariants the game relies on; and the generator, run again
// into folders of its own, makes the same bytes every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/custom_glyphs.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/race_horses.h"
#include "database/foal_slots.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/managed_horses.h"
#include "database/rival_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/glyphs.h"
#include "platform/headless/headless.h"
#include "support/checker_faults.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "support/live_checks.h"
#include "support/world_persons.h"
#include "year_end/career_remarks.h"
#include "world/eligibility_checks.h"
#include "world/history_file_checks.h"
#include "world/horse_file_checks.h"
#include "world/person_file_checks.h"
#include "world/race_calendar_checks.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& path)
{
    return ReadFileBytes(path);
}

// Every file of a folder by name.
std::map<std::string, Bytes> Files(const fs::path& dir)
{
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

// The build's pipeline of the world: the generator, then the stallions' career remarks on the
// build's texts. Its exit code, with what it printed; the face plan is the project's.
int Generate(const std::string& data, const std::string& out, std::string* printed = nullptr)
{
    const std::string command = std::string("\"") + FURLONGA_WORLD_GENERATOR + "\" \"" + data + "\" \"" +
                                FURLONGA_ASSET_DATA + "\" \"" + out + "\" 2>&1 && \"" + FURLONGA_REMARK_TOOL + "\" \"" + data +
                                "/seed.txt\" \"" + out + "\" \"" + FURLONGA_GAME_DIR + "/FRLDATAA.FRL\" 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
    const int status = pclose(p);
    if (printed) *printed = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The files the generator writes today.
const std::set<std::string> kWorldFiles = {"FRLDATA1.FRL", "FRLDATA2.FRL", "FRLDATA3.FRL", "FRLDATA4.FRL",
                                            "FRLDATA5.FRL", "FRLDATAG.FRL", "FRLDATAU.FRL", "FRLDATAX.FRL"};

// The build ran the same pipeline on the same sources into its own folders: a run here, in
// another folder and process at another time, makes the build's bytes again.
TEST(WorldGenerator, TheSameSourcesAndSeedGiveTheSameBytes)
{
    const std::string again = FreshTestFolder("world_again");
    ASSERT_EQ(Generate(FURLONGA_WORLD_DATA, again), 0);
    const std::map<std::string, Bytes> a = Files(again);
    std::set<std::string> names;
    for (const auto& [name, bytes] : a) names.insert(name);
    EXPECT_EQ(names, kWorldFiles);  // and no temporary file is left
    for (const auto& [name, bytes] : a) EXPECT_EQ(ReadAll(fs::path(FURLONGA_GAME_DIR) / name), bytes) << name;
    fs::remove_all(again);
}

TEST(WorldGenerator, AGenerationThatFailsSaysWhyAndWritesNothing)
{
    const std::string data = FreshTestFolder("world_bad_data"), out = FreshTestFolder("world_bad_out");
    std::ofstream(data + "/seed.txt") << "# no seed here\n";
    std::string printed;
    EXPECT_EQ(Generate(data, out, &printed), 1);
    EXPECT_NE(printed.find("seed.txt"), std::string::npos) << printed;
    EXPECT_TRUE(fs::is_empty(out));
    fs::remove_all(data);
    fs::remove_all(out);
}

// The remark step refuses what it cannot use, says why and leaves the folder's horse file as it
// was: a message file that is not there, a damaged horse file, a folder without the rest of the
// world.
TEST(WorldGenerator, TheRemarkStepThatFailsSaysWhyAndChangesNothing)
{
    struct Case {
        const char* what;
        bool damaged, alone;
        std::string messages, said;
    };
    const std::string built = std::string(FURLONGA_GAME_DIR) + "/FRLDATAA.FRL";
    const Case cases[] = {
        {"no message file", false, false, "/nonexistent/FRLDATAA.FRL", "cannot open the message file"},
        {"a damaged horse file", true, false, built, "not a whole horse file"},
        {"no persons, names or calendar", false, true, built, "does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshTestFolder("world_remark_step");
        for (const fs::directory_entry& e : fs::directory_iterator(FURLONGA_GAME_DIR)) {
            const std::string name = e.path().filename().string();
            if (name == "FRLDATA1.FRL" || (!c.alone && name.starts_with("FRLDATA") && name != "FRLDATAH.FRL"))
                fs::copy_file(e.path(), folder / name);
        }
        Bytes horses = ReadAll(folder / "FRLDATA1.FRL");
        if (c.damaged) {
            horses[1000] ^= 0x40;
            std::ofstream(folder / "FRLDATA1.FRL", std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(horses.data()), std::streamsize(horses.size()));
        }
        const std::string command = std::string("\"") + FURLONGA_REMARK_TOOL + "\" \"" + FURLONGA_WORLD_DATA + "/seed.txt\" \"" +
                                    folder.string() + "\" \"" + c.messages + "\" 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string printed;
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, p)) printed.append(buffer, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << printed;
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        EXPECT_EQ(ReadAll(folder / "FRLDATA1.FRL"), horses);
        fs::remove_all(folder);
    }
}

// A race calendar source with a mistake stops the generation with a message that names the
// source line and what is wrong, and nothing is written.
TEST(WorldGenerator, ACalendarSourceWithAMistakeStopsTheGeneration)
{
    struct Mistake {
        const char* file;
        std::string from, to;
        std::vector<std::string> said;  // parts of the message
    };
    const Mistake mistakes[] = {
        {"central-races.tsv", "\t宝塚記念\t宝塚記念\n", "\t宝塚記念\t宝塚記念グランプリ\n",
         {"races/central-races.tsv:", "宝塚記念グランプリ", "more than 14"}},
        {"standard-times.tsv", "0\t0\t2500\t1431\n", "", {"no standard time for 2500 m 芝 at track"}},
        {"regional-races.tsv", "1243\t51\t", "1243\t50\t",
         {"races/regional-races.tsv:", "holds a regional race already"}},
        {"central-days.tsv", "4/新馬/芝/M/-", "4/新馬/芝/Q/-", {"races/central-days.tsv:", "distance band \"Q\""}},
        {"central-races.tsv", "\t5\t56\t2400\t0\t1\t0\t16\t-\tジャニュアリーステークス", "\t8\t56\t2400\t0\t1\t0\t16\t-\tジャニュアリーステークス",
         {"races/central-races.tsv:", "adds weight by prize money in an open race"}},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.file);
        const std::string data = FreshTestFolder("world_mistake_data"), out = FreshTestFolder("world_mistake_out");
        fs::copy(FURLONGA_WORLD_DATA, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path source = fs::path(data) / "races" / m.file;
        const Bytes bytes = ReadAll(source);
        std::string text(bytes.begin(), bytes.end());
        const size_t at = text.find(m.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, m.from.size(), m.to);
        std::ofstream(source, std::ios::binary | std::ios::trunc) << text;
        std::string printed;
        EXPECT_EQ(Generate(data, out, &printed), 1);
        for (const std::string& part : m.said) EXPECT_NE(printed.find(part), std::string::npos) << printed;
        EXPECT_TRUE(fs::is_empty(out));
        fs::remove_all(data);
        fs::remove_all(out);
    }
}

// FRLDATAG.FRL, through LoadCustomGlyphs.
class CustomGlyphFile : public GameFolderTest {};

TEST_F(CustomGlyphFile, LoadsWholeAndInstallsEveryGlyph)
{
    const Bytes file = ReadAll(fs::path(FURLONGA_GAME_DIR) / kCustomGlyphFileName);
    ASSERT_EQ(file.size(), kCustomGlyphFileSize);
    LoadCustomGlyphs();

    // The 39 glyphs of 16 pixels, then 0x7635..0x7638 at 24, 32 and 12 pixels, in file order.
    size_t at = 0;
    uint8_t glyph[128];
    for (uint32_t code = 0x7621; code <= 0x7647; ++code, at += 32) {
        GetGlyphByJis(code, glyph);
        EXPECT_TRUE(std::equal(glyph, glyph + 32, file.begin() + at)) << std::hex << code;
    }
    struct Size {
        int32_t pixels;
        uint32_t bytes;
    } sizes[] = {{24, 72}, {32, 128}, {12, 24}};
    for (const Size& s : sizes) {
        g_CurrentFont.state.glyphWidth = g_CurrentFont.state.glyphHeight = s.pixels;
        for (uint32_t code = 0x7635; code <= 0x7638; ++code, at += s.bytes) {
            GetCustomGlyph(code, glyph);
            EXPECT_TRUE(std::equal(glyph, glyph + s.bytes, file.begin() + at)) << s.pixels << " " << std::hex << code;
        }
    }
    EXPECT_EQ(at, size_t(kCustomGlyphFileSize));
    UseDefaultFontState();
}

TEST_F(CustomGlyphFile, TheNumbersAndNumeralsAreDrawnAndDistinct)
{
    const Bytes file = ReadAll(fs::path(FURLONGA_GAME_DIR) / kCustomGlyphFileName);
    ASSERT_EQ(file.size(), kCustomGlyphFileSize);
    // The horse numbers 1..20 and the numerals I, II, III, VI, at every size.
    std::set<Bytes> numbers;
    for (size_t k = 0; k < 20; ++k) numbers.insert(Bytes(file.begin() + 32 * k, file.begin() + 32 * k + 32));
    EXPECT_EQ(numbers.size(), 20u);
    const size_t sized[] = {32 * 20, 1248, 1248 + 288, 1248 + 288 + 512};
    const size_t bytes[] = {32, 72, 128, 24};
    for (int s = 0; s < 4; ++s) {
        std::set<Bytes> numerals;
        for (size_t k = 0; k < 4; ++k) {
            const Bytes g(file.begin() + sized[s] + bytes[s] * k, file.begin() + sized[s] + bytes[s] * (k + 1));
            EXPECT_NE(g, Bytes(bytes[s], 0)) << s << " " << k;
            numerals.insert(g);
        }
        EXPECT_EQ(numerals.size(), 4u) << s;
    }
}

// FRLDATA5.FRL, through ReadRaceCalendarFile and the race plan built from it.
class CalendarFile : public GameFolderTest {};

TEST_F(CalendarFile, LoadsAndThePlanBuildsFromIt)
{
    EXPECT_EQ(ReadAll(fs::path(FURLONGA_GAME_DIR) / kRaceCalendarFileName).size(), kRaceCalendarFileSize);
    ASSERT_NO_THROW(AllocRaceTables());  // a refused file would end the program
    for (uint32_t t = 0; t < kTrackCount; ++t) EXPECT_STRNE(GetTrackName(t), "") << t;

    // Each plan position holds none or a race of its list's grade and region, which is the
    // graded list's race at that position.
    uint32_t planned = 0;
    for (uint32_t list = 0; list < kRacePlanLists; ++list)
        for (uint32_t p = kRacePlanListStart[list]; p < kRacePlanListStart[list + 1]; ++p) {
            const uint16_t code = GetRacePlanCode(p);
            if (code == kRaceCodeNone) continue;
            ++planned;
            const uint16_t id = RaceCodeToIndex(code);
            ASSERT_LT(id, kRaceCount) << p;
            EXPECT_EQ(GetRaceGrade(id), 8 - list / 4) << p;
            const uint32_t kind = GetRaceCodeKind(code);
            EXPECT_EQ(kind <= kRaceKindLocal ? 0 : kind - kRaceKindLocal, list % 4) << p;
            EXPECT_EQ(GetGradedRaceId(p), id) << p;
            EXPECT_EQ(GetGradedRacePosition(id), p) << p;
        }
    EXPECT_GT(planned, 0u);
    EXPECT_EQ(QueryPlanRaces(0, nullptr, nullptr), planned);
    EXPECT_EQ(GetRacePlanCode(678), kRaceCodeNone);
}

}  // namespace

// ---- The final run: a new game's world as the program builds it ------------------------------------

namespace {

// Every check of the loaded world: the start-up's tables, LoadInitialWorld, then the checks of
// the horse, breeding, history and eligibility tables and those of the new game itself.
std::vector<std::string> FinalRunFaults()
{
    AllocateAllTables();
    LoadInitialWorld();
    std::vector<std::string> texts;
    for (const HorseFault& f : CheckHorseFile()) texts.push_back(f.Text());
    for (const HorseFault& f : CheckCrossReferences()) texts.push_back(f.Text());
    for (const HistoryFault& f : CheckHistoryFiles()) texts.push_back(f.Text());
    for (const EligibilityFault& f : CheckEligibilityTables()) texts.push_back(f.Text());
    for (const LiveFault& f : RunWorldChecks(CheckScope::Initial)) texts.push_back(f.Text());
    return texts;
}

class FinalRun : public GameFolderTest {};

}  // namespace

TEST_F(FinalRun, TheNewGameKeepsEveryRule)
{
    for (const std::string& f : FinalRunFaults()) ADD_FAILURE() << f;
    // LoadInitialWorld twice gives the same tables.
    std::vector<uint8_t> first(kStallionLayout.ImageSize()), second(first.size());
    SaveStallionTable(first.data());
    LoadInitialWorld();
    SaveStallionTable(second.data());
    EXPECT_TRUE(first == second);
}

TEST_F(FinalRun, EachCheckOfTheNewGameReportsItsPlantedFault)
{
    AllocateAllTables();
    struct Plant {
        const char* check;
        std::function<void()> plant;
    };
    uint32_t stallion = 0;
    const Plant plants[] = {
        {"none record intact", [] { g_TrainerTable.Record(kTrainerCount)[0] ^= 1; }},
        {"game state reset", [] { AddMoney(1); }},
        {"hall of fame zeroed", [] { SetHallOfFameSlotUsed(3, 1); }},
        {"rival horses zeroed", [] { RivalHorseRecord(5)[1] = 7; }},
        {"chronology reset", [] { AddChronologyEntry("x", 0); }},
        {"managed-horse slots reset", [] { SetManagedHorseId(3, 12); }},
        {"foal slots reset", [] { SetFoalSlotFoal(2, 5); }},
        {"user-name pool cleared", [] { AddUserName("AB"); }},
        {"sire lines' yearly values cleared", [] { SetSireLineValue(0, 1, 9); }},
        {"no used sire line marked extinct",
         [&] {
             while (IsStallionSlotFree(stallion) || IsStallionRetiredFromStud(stallion)) ++stallion;
             SetSireLineReportedExtinct(GetStallionSireLine(stallion));
         }},
        {"head variants 0..14", [&] { SetStallionHeadVariant(stallion, 15); }},
        {"career remark held",
         [] {
             uint16_t standing[kStallionCount + 1];
             ASSERT_GT(QueryStallions(1u << 31, IsStallionActiveAtStud, standing), 0u);
             SetStallionRemarkId(standing[0], kNoCareerRemark);
         }},
        {"an owned breeding farm in each location",
         [] {
             for (uint32_t f = 0; f < 48; ++f)
                 if (f != kPlayerFarm && GetFarmLocation(f) == 2) SetFarmSuffixKind(f, 3);
         }},
        {"four starting horses of each age",
         [] {
             for (uint32_t h = 0; h < 2900; ++h)
                 if (GetRaceHorseAge(h) == 4) SetRaceHorseAcquisition(h, 1);
         }},
        {"the player's farm has a manager",
         [] {
             g_EventManager.SetEventDone(1, 8, 1);
             SetFarmManager(kPlayerFarm, kFarmManagerNone);
         }},
        {"the club has a partner",
         [] {
             // Organisation 7 as a damaged save could hold it: the setter refuses it.
             g_EventManager.SetEventDone(1, 51, 1);
             const_cast<uint8_t*>(GameStateBytes())[38] |= 0x0E;
         }},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.check);
        LoadInitialWorld();
        ASSERT_TRUE(RunWorldChecks(CheckScope::Initial).empty());
        p.plant();
        EXPECT_TRUE(ReportsCheck(RunWorldChecks(CheckScope::Initial), p.check));
    }
}

// ---- Other seeds ------------------------------------------------------------------------------------------

namespace {

// The seeds the generator and every check of the world run on besides the committed one: four
// that once broke the generator (a sub-line left without a stallion and a meeting too tall for
// the meeting view, the strong root's trees overfilled twice, a region without a grey sire for
// its grey horses) and one more. A developer may add seeds for a run by hand in
// FURLONGA_WORLD_SEEDS (separated by spaces).
std::vector<std::string> OtherSeeds()
{
    std::vector<std::string> seeds = {"0x0123456789ABCDEF", "0x5EED00C0FFEE1234", "0x2545F4914F6CDD1D",
                                      "0x9E3779B97F4A7C15", "0x1111222233334444"};
    if (const char* more = std::getenv("FURLONGA_WORLD_SEEDS")) {
        std::istringstream in(more);
        for (std::string seed; in >> seed;) seeds.push_back(seed);
    }
    return seeds;
}

class OtherSeed : public ::testing::TestWithParam<std::string> {};

}  // namespace

// The generator's world of the seed, loaded as a new game, keeps every rule the build's does:
// the person and calendar files and the final run.
TEST_P(OtherSeed, TheWorldKeepsEveryRule)
{
    const std::string& seed = GetParam();
    const fs::path data = FreshTestFolder("world_seed_data_" + seed);
    fs::copy(FURLONGA_WORLD_DATA, data, fs::copy_options::recursive);
    std::ofstream(data / "seed.txt", std::ios::trunc) << seed << "\n";
    const fs::path game = FreshTestFolder("world_seed_game_" + seed);
    std::string printed;
    ASSERT_EQ(Generate(data.string(), game.string(), &printed), 0) << printed;
    // The rest of the game's files are the build's.
    for (const fs::directory_entry& e : fs::directory_iterator(FURLONGA_GAME_DIR))
        if (!fs::exists(game / e.path().filename()) && e.path().filename() != "FRLDATAH.FRL")
            fs::create_symlink(e.path(), game / e.path().filename());
    plat::headless::Config config;
    config.programDirectory = game.string();
    StartHeadlessFramework(config);
    for (const std::string& f : FinalRunFaults()) ADD_FAILURE() << f;
    for (const CalendarFault& f : CheckRaceCalendar(ReadCalendarFacts(FURLONGA_WORLD_DATA))) ADD_FAILURE() << f.Text();
    ResetFramework();
    // The persons as the file holds them, before a new game resets the player's.
    StartHeadlessFramework(config);
    LoadWorldPersons();
    for (const PersonFault& f : CheckPersonFile(ReadPersonFacts(FURLONGA_WORLD_DATA, FURLONGA_ASSET_DATA))) ADD_FAILURE() << f.Text();
    ResetFramework();
    fs::remove_all(data);
    fs::remove_all(game);
}

INSTANTIATE_TEST_SUITE_P(FinalRun, OtherSeed, ::testing::ValuesIn(OtherSeeds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "Seed" + info.param; });
