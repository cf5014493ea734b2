// The start-up sequence, run from the program's entry: every world table and arena allocated
// once, at its size and in its order, the custom glyphs and the media opened, the window
// shown; input held while loading waited out; a close request while loading; and the
// out-of-memory exit when the first table or the last arena cannot be had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/chronology.h"
#include "database/custom_glyphs.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/broodmares.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/person_file.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "ui/message_engine.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "game/data_files.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "framework/movie_player.h"
#include "framework/packed_archive.h"
#include "framework/picture_archive.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

struct Allocation {
    const MemoryBlock* block;
    uint32_t size;
    bool operator==(const Allocation&) const = default;
};

std::vector<uint8_t> ReadGameFile(const std::string& name)
{
    return ReadFileBytes(std::string(FURLONGA_GAME_DIR) + "/" + name);
}

// The blocks of the world in the order of their allocation (the name dictionary's sized by its
// file: the index with the text size after it, the text, the flags and the pairs), then the six
// arenas (the pools ask for their header besides).
const std::vector<Allocation>& ExpectedAllocations()
{
    static const std::vector<uint8_t> names = ReadGameFile(kNameDictionaryFileName);
    static const uint32_t words = names.size() >= 2 ? names[0] | names[1] << 8 : 0;
    static const std::vector<Allocation> expected = {
        {&g_AbilityMem, 181932},       {&g_RaceHorseMem, 252056},     {&g_RaceHorseSubMem, 242044},
        {&g_StallionMem, 36080},       {&g_BroodmareMem, 46220},      {&g_FoalMem, 48020},
        {&g_PedigreeMem, 320016},      {&g_CareerMem, 16016},         {&g_SireLineMem, 6464},
        {&g_TopGreyHorseMem, 204},     {&g_HallOfFameMem, 235972},    {&g_RivalHorseMem, 11544},
        {&g_ManagedHorseMem, 7696},    {&g_FoalSlotMem, 5412},        {&g_SireLineTreeMem, 230420},
        {&g_NameIndexMem, 8 * words + 4},
        {&g_NameTextMem, uint32_t(names.size()) - 10 * words - 1202},
        {&g_NameFlagMem, 2 * words},   {&g_NamePairMem, 1200},
        {&g_UserNamePoolMem, 225000},  {&g_OwnerMem, 6844},           {&g_OwnerSubMem, 13756},
        {&g_FarmMem, 3528},            {&g_FarmSubMem, 1632},         {&g_FarmManagerMem, 264},
        {&g_FarmManagerSubMem, 3920},  {&g_TrainerMem, 7676},         {&g_TrainerSubMem, 7380},
        {&g_JockeyMem, 21208},         {&g_JockeySubMem, 9016},       {&g_OrganizationMem, 280},
        {&g_SpecialPersonMem, 160},    {&g_OwnerPrefMem, 780},        {&g_ChronologyMem, 57628},
        {&g_RaceNameOffsMem, 6844},    {&g_RaceNameMem, 51429},       {&g_RaceDataMem, 28620},
        {&g_RaceOpenMem, 10348},       {&g_RaceTrackDataMem, 2412},   {&g_RaceRightMem, 114},
        {&g_ResultMem, 6052800},       {&g_RaceEntryMem, 7056},       {&g_JapanRecordDataMem, 4416},
        {&g_RacePlanMem, 1358},
        {&g_WorkPool, 18432000 + MemoryPool::kHeaderSize},
        {&g_ImageCacheMem, 5017600},
        {&g_StripPool, 65568 + MemoryPool::kHeaderSize},
        {&g_SmallPool, 80004 + MemoryPool::kHeaderSize},
        {&g_GlyphBackupMem, 1248},
        {&g_CustomFaceMem, 7718400},
    };
    return expected;
}

// Every block that FreeAllTables frees.
bool AllWorldMemoryFree()
{
    for (const Allocation& a : ExpectedAllocations())
        if (a.block != &g_GlyphBackupMem && a.block->Data()) return false;
    return true;
}

struct StartupRun {
    int exitCode = -1;
    std::vector<Allocation> allocations;
    bool shown = false;
    bool tablesWhenShown = false;
    bool mediaWhenShown = false;
    bool glyphsWhenShown = false;
    uint32_t movieStart = 0;  // virtual time from the first pump
    uint32_t movieEnd = 0;
    bool freedAfter = false;
};

StartupRun RunStartup(const hl::Script& script, std::function<void()> extra = nullptr, hl::Config config = {})
{
    StartupRun run;
    MemoryBlock::SetAllocationObserver(
        [&](const MemoryBlock& b, uint32_t size) { run.allocations.push_back({&b, size}); });
    const std::vector<uint8_t> glyphFile = ReadGameFile(kCustomGlyphFileName);
    bool started = false, wasPlaying = false;
    uint32_t start = 0;
    run.exitCode = RunProgramFromEntry(script, [&] {
        if (!started) {
            started = true;
            start = hl::Now();
        }
        if (extra) extra();
        if (!run.shown && hl::Window().shown) {
            run.shown = true;
            run.tablesWhenShown = g_AbilityTable.Data() && g_ChronologyMem.IsLocked() && g_CustomFaceMem.Data() &&
                                  IsRaceCodeValid(GetRacePlanCode(0)) &&  // the race plan is built
                                  GetDictionaryWordCount() > 0;
            run.mediaWhenShown = g_ImageCache.Buffer() == g_ImageCacheMem.Data() && g_ImageCacheMem.IsLocked() &&
                                 g_FaceCache.StripCount() > 0 && g_PictureArchive6.StripCount() > 0 &&
                                 g_PictureArchiveK.StripCount() > 0 && g_PictureArchiveY.StripCount() > 0 &&
                                 g_MessageEngine.IsOpen();
            uint8_t glyph[32];
            GetGlyphByJis(0x7621, glyph);  // the number 1 in its square
            run.glyphsWhenShown = glyphFile.size() == kCustomGlyphFileSize &&
                                  std::equal(glyph, glyph + 32, glyphFile.begin());
        }
        if (g_MoviePlayer.playing && !run.movieStart) run.movieStart = hl::Now() - start;
        if (wasPlaying && !g_MoviePlayer.open && !run.movieEnd) run.movieEnd = hl::Now() - start;
        wasPlaying = g_MoviePlayer.open;
    }, config);
    MemoryBlock::SetAllocationObserver(nullptr);
    run.freedAfter = AllWorldMemoryFree();
    return run;
}

// Where the expected allocations start in a run's, or -1.
int FindTables(const std::vector<Allocation>& allocations)
{
    const std::vector<Allocation>& e = ExpectedAllocations();
    for (size_t i = 0; i + e.size() <= allocations.size(); ++i)
        if (std::equal(e.begin(), e.end(), allocations.begin() + i)) return int(i);
    return -1;
}

class Startup : public ::testing::Test {
protected:
    void TearDown() override { ResetFramework(); }
};

TEST_F(Startup, EveryTableAndArenaIsAllocatedOnceInOrderAndTheMediaAreOpen)
{
    const StartupRun run = RunStartup(hl::Script().Wait(300).Key(plat::vk::Escape).Wait(300).CloseRequest());
    EXPECT_EQ(run.exitCode, 1);
    const int at = FindTables(run.allocations);
    ASSERT_GE(at, 0) << "the blocks of the world in their order";
    // No block of the world was asked for twice.
    for (const Allocation& e : ExpectedAllocations()) {
        int count = 0;
        for (const Allocation& a : run.allocations) count += a.block == e.block;
        EXPECT_EQ(count, 1);
    }
    EXPECT_TRUE(run.shown);
    EXPECT_TRUE(run.tablesWhenShown);
    EXPECT_TRUE(run.mediaWhenShown);
    EXPECT_TRUE(run.glyphsWhenShown);
    EXPECT_TRUE(run.freedAfter);
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(Startup, InputHeldWhileLoadingIsWaitedOutAndNeverReachesTheGame)
{
    struct Case {
        const char* what;
        hl::Script script;
    } cases[] = {
        {"a key held with repeats", hl::Script().HoldKey(plat::vk::Return, 1500)},
        {"a key held without repeats", hl::Script().KeyDown(plat::vk::Space).Wait(1200).KeyUp(plat::vk::Space)},
        {"a button held", hl::Script().Press(400, 300).Wait(1200).Release(400, 300)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartupRun run = RunStartup(c.script.Wait(12000).Key(plat::vk::Escape).Wait(200).CloseRequest());
        // The opening film starts only once the input is let go, and no held input skips it.
        EXPECT_GE(run.movieStart, 1200u);
        EXPECT_GT(run.movieEnd, run.movieStart + 5000);
        EXPECT_EQ(run.exitCode, 1);
        ResetFramework();
    }
}

TEST_F(Startup, ACloseRequestWhileLoadingShutsDownFreeingWhatExists)
{
    bool sent = false;
    // While the picture archives open (the tables are there, the window is not yet shown).
    const StartupRun run = RunStartup(hl::Script(), [&] {
        if (!sent && g_ChronologyMem.Data() && !hl::Window().shown) {
            sent = true;
            hl::Inject(hl::Script().CloseRequest());
        }
    });
    EXPECT_TRUE(sent);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.shown);
    EXPECT_TRUE(run.freedAfter);
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(Startup, WithoutMemoryForTheFirstTableOrTheLastArenaTheProgramEndsWithItsBox)
{
    // The close request after the data files' checks and the tables.
    const StartupRun normal = RunStartup(hl::Script().Wait(2000).CloseRequest());
    const int at = FindTables(normal.allocations);
    ASSERT_GE(at, 0);
    ResetFramework();
    for (int failing : {at, at + int(ExpectedAllocations().size()) - 1}) {
        SCOPED_TRACE(failing);
        MemoryBlock::FailAllocation(uint32_t(failing + 1));
        const StartupRun run = RunStartup(hl::Script().Wait(2000).CloseRequest());
        MemoryBlock::FailAllocation(0);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(hl::Boxes().size(), 1u);
        EXPECT_EQ(hl::Boxes()[0].text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
        EXPECT_EQ(hl::Boxes()[0].caption, "Furlonga");
        EXPECT_EQ(hl::Boxes()[0].style, plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal);
        EXPECT_TRUE(run.freedAfter);
        EXPECT_FALSE(run.shown);
        // The failing block was the one asked for, and nothing came after it.
        ASSERT_EQ(int(run.allocations.size()), failing + 1);
        EXPECT_EQ(run.allocations.back(), ExpectedAllocations()[failing - at]);
        ResetFramework();
    }
}

// Every data file the game cannot play without is checked before the window shows: missing,
// unreadable (a folder in its place) or damaged by its size or its header, the program ends
// with the open error and names the file on standard error. The start-up's own readers of the
// race calendar and the name dictionary would end it too, but a file read later (the faces,
// the messages, the world of a new game, the race graphics) would not be noticed until then.
TEST_F(Startup, AMissingUnreadableOrDamagedDataFileEndsTheStartNamingIt)
{
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char* what;
        const char* file;
        void (*damage)(Bytes& bytes);  // null: the file is missing
        bool folder = false;           // a folder of its name instead
    } cases[] = {
        {"no race calendar", kRaceCalendarFileName, nullptr},
        {"half a race calendar", kRaceCalendarFileName, [](Bytes& b) { b.resize(b.size() / 2); }},
        {"no name dictionary", kNameDictionaryFileName, nullptr},
        {"a name dictionary cut short", kNameDictionaryFileName, [](Bytes& b) { b.resize(1000); }},
        {"a name dictionary of no word", kNameDictionaryFileName, [](Bytes& b) { b[0] = b[1] = 0; }},
        {"no images", "FRLDATA7.FRL", nullptr},
        {"an image archive cut short", "FRLDATAW.FRL", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"no faces", "FRLDATA8.FRL", nullptr},
        {"faces without their strip index", "FRLDATA8.FRL", [](Bytes& b) { b.resize(PackedArchive::kHeaderSize + 12); }},
        {"a folder for the messages", "FRLDATAA.FRL", nullptr, true},
        {"messages of 59 blocks", "FRLDATAA.FRL", [](Bytes& b) { b[PackedArchive::kHeaderSize + 11] -= 12; }},
        {"messages cut short", "FRLDATAA.FRL", [](Bytes& b) { b.resize(b.size() - 100); }},
        {"no person file", kPersonFileName, nullptr},
        {"a person file cut short", kPersonFileName, [](Bytes& b) { b.pop_back(); }},
        {"a person file with a byte changed", kPersonFileName, [](Bytes& b) { b[100] ^= 0x40; }},
        {"a world file with a byte changed", "FRLDATA1.FRL", [](Bytes& b) { b[500000] ^= 0x01; }},
        {"no results", "FRLDATA4.FRL", nullptr},
        {"no race graphics", "FRLDATAC.FRL", nullptr},
        {"race graphics cut short", "FRLDATAC.FRL", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"no course file", "FRLDATAE.FRL", nullptr},
        {"no commentary", "FRLDATAD.FRL", nullptr},
        {"no title pictures", "FRLDATAV.FRL", nullptr},
        {"a picture archive cut short", "FRLDATAY.FRL", [](Bytes& b) { b.resize(2000); }},
    };
    // One glyph cache for all the starts.
    const std::string user = FreshTestFolder("data_files_user");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hl::Config config;
        config.programDirectory = PrivateGameFolder();
        config.userDirectory = user;
        const std::filesystem::path path = std::filesystem::path(config.programDirectory) / c.file;
        Bytes bytes = ReadGameFile(c.file);
        ASSERT_GT(bytes.size(), 2000u);
        std::filesystem::remove(path);
        if (c.folder) std::filesystem::create_directory(path);
        if (c.damage) {
            c.damage(bytes);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        std::streamsize(bytes.size()));
        }
        // The close request comes long after the checks: the exit has come before it.
        testing::internal::CaptureStderr();
        const StartupRun run = RunStartup(hl::Script().Wait(20000).CloseRequest(), nullptr, config);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(hl::Boxes().size(), 1u);
        EXPECT_EQ(hl::Boxes()[0].text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
        EXPECT_EQ(hl::Boxes()[0].caption, "Furlonga");
        EXPECT_NE(errors.find(std::string("the data file ") + c.file + " "), std::string::npos) << errors;
        EXPECT_FALSE(run.shown);
        EXPECT_TRUE(run.freedAfter);
        ResetFramework();
    }
    // The whole files pass.
    hl::Config config;
    config.programDirectory = PrivateGameFolder();
    hl::Install(config);
    EXPECT_EQ(FindDataFileFault().name, nullptr);
}

// With the whole person file the world's persons are in their tables before the title (after
// the movie).
TEST_F(Startup, ThePersonsAreReadBeforeTheTitle)
{
    bool loaded = false;
    RunStartup(hl::Script().Wait(60000).CloseRequest(), [&] {
        if (!loaded && g_OwnerMem.Data() && g_JockeyMem.Data()) loaded = IsOwnerSlotUsed(0) && !IsJockeySlotFree(0) && GetFarmOwner(8) == 13;
    });
    EXPECT_TRUE(loaded);
}

}  // namespace
