// Save slots on the generated world: every part round-trips with the random state; a save, a
// load and a save again write the same files; damaged slots are refused whole before anything is
// copied; a failure or a kill at any file step of a save leaves the old slot or the new one;
// the description; and a new game is the world files with the resets.
#include "database/save_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/file_body.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/initial_world.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/rival_horses.h"
#include "database/stallions.h"
#include "database/world_file.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "support/saved_world.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

fs::path PathOf(const std::string& name) { return fs::path(plat::ResolvePath(name)); }

Bytes ReadFile(const fs::path& path)
{
    return ReadFileBytes(path);
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes SlotFiles(uint32_t slot)
{
    Bytes all;
    for (uint32_t part = 0; part < kSaveParts; ++part) {
        const Bytes b = ReadFile(PathOf(GetSavePartFileName(slot, part)));
        all.insert(all.end(), b.begin(), b.end());
    }
    return all;
}

// Changes in every part's tables, so that a world differs from the initial one everywhere.
void Play(uint32_t n)
{
    AddMoney(1000 * n);
    SetOwnerFamilyName(kPlayerOwner, n % 2 ? "山田" : "川村");
    g_Results.Data()[5 * 1008800 + n] ^= 0x5A;                 // part G
    g_CustomFaceMem.Data()[16 * kCustomFaceBytes + n] = uint8_t(n);  // the last saved face
    RivalHorseRecord(3)[2] ^= uint8_t(n);                   // part H
    SetHallOfFameTitleIndex(0, n % 130);                         // part I
    AddChronologyEntry("記録", n % 8);
    RandomNext();
}

// Whether the world now is `world`, taken into one buffer kept from call to call: a fresh world
// of megabytes for every comparison was cleared and faulted in page by page each time.
bool WorldIs(const Bytes& world)
{
    static Bytes now;
    SavedWorld(now);
    return now == world;
}

struct ThrownKill {};

int g_hookCalls = 0;
int g_failAt = -1;
bool g_kill = false;

bool FailOneStep(SaveStep, uint32_t)
{
    if (g_hookCalls++ != g_failAt) return true;
    if (g_kill) throw ThrownKill{};
    return false;
}

class SaveSlotTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        AllocateAllTables();
        LoadInitialWorld();
    }
    void TearDown() override
    {
        SetSaveStepHook(nullptr);
        GameFolderTest::TearDown();
    }
};

}  // namespace

TEST_F(SaveSlotTest, EveryPartAndTheRandomStateComeBack)
{
    Play(7);
    const uint32_t state = RandomGetSeed();
    const Bytes before = SavedWorld();
    ASSERT_EQ(SaveGame(1), 1);
    EXPECT_TRUE(IsSaveSlotComplete(1));
    EXPECT_TRUE(IsSaveSlotValid(1));
    LoadInitialWorld();
    Play(8);
    ASSERT_FALSE(WorldIs(before));
    ASSERT_EQ(LoadGame(1), 1);
    EXPECT_EQ(RandomGetSeed(), state);
    const Bytes after = SavedWorld();
    ASSERT_EQ(after.size(), before.size());
    // Part by part, so that a failure names the part.
    size_t offset = 0;
    for (int part = 0; part < int(kSaveParts); ++part) {
        const size_t n = GetSavePartPayloadSize(part);
        EXPECT_EQ(std::memcmp(after.data() + offset, before.data() + offset, n), 0) << "part " << part;
        offset += n;
    }
    // The single-part readers each take their own part only.
    LoadInitialWorld();
    EXPECT_EQ(LoadHistoryPart(1), 1);
    EXPECT_EQ(GetHallOfFameTitleIndex(0), 7u);
    EXPECT_EQ(GetMoney(), 200000u);
    EXPECT_EQ(LoadMainPart(1), 1);
    EXPECT_EQ(GetMoney(), 207000u);
    EXPECT_EQ(LoadResultsParts(1), 1);
    EXPECT_EQ(LoadLinePart(1), 1);
    EXPECT_EQ(LoadResultsPart(1, 0), 0);
    EXPECT_EQ(LoadResultsPart(1, 7), 0);
}

TEST_F(SaveSlotTest, SaveLoadAndSaveAgainWriteTheSameFiles)
{
    Play(3);
    ASSERT_EQ(SaveGame(0), 1);
    const Bytes first = SlotFiles(0);
    ASSERT_EQ(first.size(), [] {
        size_t n = 0;
        for (int part = 0; part < int(kSaveParts); ++part) n += GetSavePartPayloadSize(part) + kSavePartHeaderSize;
        return n;
    }());
    Play(4);
    ASSERT_EQ(LoadGame(0), 1);
    ASSERT_EQ(SaveGame(0), 1);
    EXPECT_TRUE(SlotFiles(0) == first);
    // No temporary or marker is left behind.
    for (uint32_t part = 0; part < kSaveParts; ++part) EXPECT_FALSE(fs::exists(PathOf(GetSavePartTemporaryName(0, part))));
    EXPECT_FALSE(fs::exists(PathOf(GetSaveCommitMarkerName(0))));
}

// A truncated part, a flipped payload byte, two swapped parts of one size, a part from another
// slot's place: the load is refused and the world stays as it was.
TEST_F(SaveSlotTest, DamagedSlotsAreRefusedWholeBeforeAnythingIsCopied)
{
    Play(5);
    ASSERT_EQ(SaveGame(2), 1);
    const Bytes good = SlotFiles(2);
    struct Damage {
        const char* what;
        uint32_t part;
        void (*apply)(uint32_t part);
        bool complete;  // the sizes still hold
    };
    const Damage damages[] = {
        {"part A truncated", 0, [](uint32_t p) { fs::resize_file(PathOf(GetSavePartFileName(2, p)), fs::file_size(PathOf(GetSavePartFileName(2, p))) - 1); }, false},
        {"part I truncated", 8, [](uint32_t p) { fs::resize_file(PathOf(GetSavePartFileName(2, p)), fs::file_size(PathOf(GetSavePartFileName(2, p))) - 1); }, false},
        {"a payload byte of part G flipped", 6,
         [](uint32_t p) {
             Bytes b = ReadFile(PathOf(GetSavePartFileName(2, p)));
             b[kSavePartHeaderSize + 500000] ^= 0x10;
             WriteFile(PathOf(GetSavePartFileName(2, p)), b);
         },
         true},
        {"parts B and C swapped", 1,
         [](uint32_t) {
             const Bytes b = ReadFile(PathOf(GetSavePartFileName(2, 1)));
             const Bytes c = ReadFile(PathOf(GetSavePartFileName(2, 2)));
             WriteFile(PathOf(GetSavePartFileName(2, 1)), c);
             WriteFile(PathOf(GetSavePartFileName(2, 2)), b);
         },
         true},
        {"part H missing", 7, [](uint32_t p) { fs::remove(PathOf(GetSavePartFileName(2, p))); }, false},
    };
    LoadInitialWorld();
    Play(6);
    const uint32_t state = RandomGetSeed();
    const Bytes world = SavedWorld();
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply(d.part);
        EXPECT_EQ(IsSaveSlotComplete(2), d.complete ? 1 : 0);
        EXPECT_EQ(IsSaveSlotValid(2), 0);
        EXPECT_EQ(LoadGame(2), 0);
        EXPECT_EQ(RandomGetSeed(), state);
        EXPECT_TRUE(WorldIs(world));
        // The good files back.
        size_t offset = 0;
        for (uint32_t part = 0; part < kSaveParts; ++part) {
            const size_t n = GetSavePartPayloadSize(int(part)) + kSavePartHeaderSize;
            WriteFile(PathOf(GetSavePartFileName(2, part)), Bytes(good.begin() + offset, good.begin() + offset + n));
            offset += n;
        }
        ASSERT_EQ(IsSaveSlotValid(2), 1);
    }
}

TEST_F(SaveSlotTest, SlotFourAndMissingSlots)
{
    EXPECT_EQ(SaveGame(4), 0);
    EXPECT_EQ(LoadGame(4), 0);
    EXPECT_EQ(IsSaveSlotComplete(4), 0);
    EXPECT_EQ(IsSaveSlotValid(4), 0);
    EXPECT_STREQ(GetSaveSlotDescription(4), kNoSaveData);
    EXPECT_STREQ(GetSaveSlotDescription(3), kNoSaveData);
    EXPECT_EQ(LoadGame(3), 0);
    // Files that are there but empty, or too short for a description, hold no game either.
    ASSERT_EQ(SaveGame(3), 1);
    // The slots are the player's: they lie in the user's data folder, none beside the program.
    EXPECT_TRUE(fs::exists(fs::path(plat::UserFolderPath(plat::UserFolder::Data)) / "SAVEDATA" / "SVDATA4A.FRL"));
    EXPECT_FALSE(fs::exists(fs::path(plat::ProgramDirectory()) / "SAVEDATA"));
    for (uint32_t size : {0u, kSaveDescriptionSize - 1}) {
        for (uint32_t part = 0; part < kSaveParts; ++part) fs::resize_file(PathOf(GetSavePartFileName(3, part)), size);
        EXPECT_STREQ(GetSaveSlotDescription(3), kNoSaveData) << size << " bytes";
        EXPECT_EQ(IsSaveSlotComplete(3), 0);
    }
    EXPECT_EQ(GetSavePartPayloadSize(9), 0u);
    EXPECT_EQ(GetSavePartPayloadSize(-1), 0u);
    EXPECT_EQ(GetSavePartFileName(3, 8), "SAVEDATA\\SVDATA4I.FRL");
}

TEST_F(SaveSlotTest, TheDescription)
{
    struct Case {
        uint32_t year;
        uint32_t period, week;
        const char* family;
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, "山田", "", "  1年  １月１週  山田            "},
        {9999, 12, 3, "長谷川原", "源五郎丸", "10000年  12月４週  長谷川原源五郎丸"},
    };
    for (const Case& c : cases) {
        SetGameYearCounter(c.year);
        SetCurrentPeriod(c.period);
        SetCurrentWeek(c.week);
        SetOwnerFamilyName(kPlayerOwner, c.family);
        SetOwnerGivenName(kPlayerOwner, c.given);
        char description[kSaveDescriptionSize];
        FormatSaveDescription(description);
        EXPECT_STREQ(description, c.expected);
        ASSERT_EQ(SaveGame(1), 1);
        EXPECT_STREQ(GetSaveSlotDescription(1), c.expected);
    }
    // A description without its terminator in the file reads as its first 36 bytes.
    Bytes a = ReadFile(PathOf(GetSavePartFileName(1, 0)));
    std::memset(a.data(), 'X', kSaveDescriptionSize);
    WriteFile(PathOf(GetSavePartFileName(1, 0)), a);
    EXPECT_EQ(std::string(GetSaveSlotDescription(1)), std::string(36, 'X'));
}

// The hook fails (or ends the process at) each file step of a save in turn; whatever reads the
// slot next finds the whole old slot or the whole new one.
TEST_F(SaveSlotTest, AFailureOrAKillAtAnyStepLeavesTheOldSlotOrTheNewOne)
{
    Play(1);
    ASSERT_EQ(SaveGame(3), 1);
    ASSERT_EQ(LoadGame(3), 1);
    const Bytes old = SavedWorld();
    Play(2);
    ASSERT_EQ(SaveGame(0), 1);
    ASSERT_EQ(LoadGame(0), 1);
    const Bytes fresh = SavedWorld();
    // Slot 2 keeps the old files to put back.
    ASSERT_EQ(LoadGame(3), 1);
    ASSERT_EQ(SaveGame(2), 1);

    // Counting the steps of one save.
    ASSERT_EQ(LoadGame(0), 1);
    g_hookCalls = 0;
    g_failAt = -1;
    SetSaveStepHook(FailOneStep);
    ASSERT_EQ(SaveGame(0), 1);
    const int steps = g_hookCalls;
    EXPECT_EQ(steps, 3 * int(kSaveParts) + 1 + int(kSaveParts) + 1);

    // Every step fails once; a kill is tried at the first part's steps and at every step of the
    // commit, where it matters.
    std::vector<std::pair<bool, int>> trials;
    for (int at = 0; at < steps; ++at) trials.emplace_back(false, at);
    for (int at = 0; at < steps; ++at)
        if (at < 3 || at >= 3 * int(kSaveParts) - 1) trials.emplace_back(true, at);
    Bytes now;  // one buffer for every trial's world
    for (auto [kill, at] : trials) {
        SCOPED_TRACE(std::string(kill ? "killed" : "failed") + " at step " + std::to_string(at));
        SetSaveStepHook(nullptr);
        for (uint32_t part = 0; part < kSaveParts; ++part)
            fs::copy_file(PathOf(GetSavePartFileName(2, part)), PathOf(GetSavePartFileName(1, part)),
                          fs::copy_options::overwrite_existing);
        ASSERT_EQ(LoadGame(0), 1);
        g_hookCalls = 0;
        g_failAt = at;
        g_kill = kill;
        SetSaveStepHook(FailOneStep);
        int saved = -1;
        try {
            saved = SaveGame(1);
        } catch (const ThrownKill&) {
        }
        // The restart.
        SetSaveStepHook(nullptr);
        ASSERT_EQ(LoadGame(1), 1);
        SavedWorld(now);
        EXPECT_TRUE(now == old || now == fresh);
        if (saved == 0) {
            EXPECT_TRUE(now == old) << "a failed save keeps the old slot";
        } else if (saved == 1) {
            EXPECT_TRUE(now == fresh);
        }
        for (uint32_t part = 0; part < kSaveParts; ++part) EXPECT_FALSE(fs::exists(PathOf(GetSavePartTemporaryName(1, part))));
        EXPECT_FALSE(fs::exists(PathOf(GetSaveCommitMarkerName(1))));
    }
}

namespace {
uint32_t g_stuckPart = 0;
// Every rename of one part fails, the retry too, while the others go through.
bool RenameOfOnePartFails(SaveStep step, uint32_t part) { return step != SaveStep::Rename || part != g_stuckPart; }
}  // namespace

// Once the commit marker stands the save is committed, even when a rename fails and fails again:
// SaveGame says so, no reader takes the mixed files while the rename keeps failing, and the next
// read that can rename finishes the new slot.
TEST_F(SaveSlotTest, ASaveIsCommittedOnceItsMarkerStands)
{
    Play(1);
    ASSERT_EQ(SaveGame(0), 1);
    const Bytes old = SavedWorld();
    Bytes fresh, world;  // each trial's, in buffers kept from trial to trial
    for (uint32_t stuck : {0u, 4u, 8u}) {
        SCOPED_TRACE("part " + std::to_string(stuck));
        ASSERT_EQ(LoadGame(0), 1);
        Play(2 + stuck);
        SavedWorld(fresh);
        g_stuckPart = stuck;
        SetSaveStepHook(RenameOfOnePartFails);
        EXPECT_EQ(SaveGame(0), 1);
        SavedWorld(world);  // with the random state the save's seeds left
        const uint32_t state = RandomGetSeed();
        EXPECT_TRUE(fs::exists(PathOf(GetSaveCommitMarkerName(0))));
        EXPECT_TRUE(fs::exists(PathOf(GetSavePartTemporaryName(0, stuck))));
        // While the rename still fails, the slot is neither complete nor valid, and a load
        // leaves the world as it was.
        EXPECT_EQ(IsSaveSlotComplete(0), 0);
        EXPECT_EQ(IsSaveSlotValid(0), 0);
        EXPECT_EQ(LoadGame(0), 0);
        EXPECT_TRUE(WorldIs(world));
        EXPECT_EQ(RandomGetSeed(), state);
        // The rename works again: the next reader finishes the commit and finds the new slot.
        SetSaveStepHook(nullptr);
        LoadInitialWorld();
        ASSERT_EQ(LoadGame(0), 1);
        EXPECT_TRUE(WorldIs(fresh));
        EXPECT_FALSE(WorldIs(old));
        EXPECT_FALSE(fs::exists(PathOf(GetSaveCommitMarkerName(0))));
        EXPECT_FALSE(fs::exists(PathOf(GetSavePartTemporaryName(0, stuck))));
    }
}

namespace {
// The rename of part E keeps failing; a create fails too from part G on when asked.
bool g_failLaterCreates = false;
bool RenameOfEStuckAndLaterCreatesFail(SaveStep step, uint32_t part)
{
    if (step == SaveStep::Rename && part == 4) return false;
    return !(g_failLaterCreates && step == SaveStep::Create && part >= 6);
}
}  // namespace

// A save whose commit is still pending (a rename keeps failing) owns the slot's temporaries:
// the next save fails at once rather than write over them or delete them, so the slot never
// loads as half of each and the failure's message (the old data is kept) holds. Once the
// rename works, the pending save is the one found.
TEST_F(SaveSlotTest, ASaveWhileAnEarlierCommitIsPendingFailsAndKeepsThatSave)
{
    Play(1);
    ASSERT_EQ(SaveGame(0), 1);
    Bytes pending;  // kept from trial to trial
    for (bool laterCreatesFail : {true, false}) {
        SCOPED_TRACE(laterCreatesFail ? "the second save would fail half-way" : "the second save would go through");
        ASSERT_EQ(LoadGame(0), 1);
        Play(2);
        SavedWorld(pending);
        g_failLaterCreates = false;
        SetSaveStepHook(RenameOfEStuckAndLaterCreatesFail);
        ASSERT_EQ(SaveGame(0), 1);  // committed; part E waits under its temporary name
        ASSERT_TRUE(fs::exists(PathOf(GetSavePartTemporaryName(0, 4))));

        Play(3);
        g_failLaterCreates = laterCreatesFail;
        EXPECT_EQ(SaveGame(0), 0);
        EXPECT_TRUE(fs::exists(PathOf(GetSaveCommitMarkerName(0))));
        EXPECT_TRUE(fs::exists(PathOf(GetSavePartTemporaryName(0, 4))));

        SetSaveStepHook(nullptr);
        LoadInitialWorld();
        ASSERT_EQ(LoadGame(0), 1);
        EXPECT_TRUE(WorldIs(pending)) << "the slot holds the pending save whole";
    }
}

// A new game is the two world files with the resets: the horses' head variants drawn, the game
// state reset, the chronology's extinct lines marked; twice the same.
TEST_F(SaveSlotTest, ANewGameIsTheWorldFilesWithTheResets)
{
    const Bytes world = SavedWorld();
    Play(9);  // a face picture among what it changes: it goes with the game
    LoadInitialWorld();
    EXPECT_TRUE(WorldIs(world)) << "the initial world is the same every time";

    // FRLDATA1.FRL's images, but the head variants.
    const Bytes file = ReadFile(PathOf(kWorldFileName));
    ASSERT_EQ(file.size(), kWorldFilePayloadSize + kFileBodyHeader);
    Bytes payload(kWorldFilePayloadSize);
    ASSERT_EQ(DecodeFileBody(file.data(), payload.data(), kWorldFilePayloadSize), 1);
    Bytes stallions(kStallionLayout.ImageSize()), mares(kBroodmareLayout.ImageSize());
    SaveStallionTable(stallions.data());
    SaveBroodmareTable(mares.data());
    bool variantsInRange = true;
    for (uint32_t s = 0; s < kStallionNone; ++s) {
        variantsInRange &= GetStallionHeadVariant(s) <= 14;
        WriteField(stallions.data() + s * kStallionLayout.recordSize, kStallionHeadVariant,
                   ReadField(payload.data() + WorldFileOffset(4) + s * kStallionLayout.recordSize, kStallionHeadVariant));
    }
    for (uint32_t m = 0; m < kBroodmareNone; ++m) {
        variantsInRange &= GetBroodmareHeadVariant(m) <= 14;
        WriteField(mares.data() + m * kBroodmareLayout.recordSize, kBroodmareHeadVariant,
                   ReadField(payload.data() + WorldFileOffset(5) + m * kBroodmareLayout.recordSize, kBroodmareHeadVariant));
    }
    EXPECT_TRUE(variantsInRange);
    EXPECT_EQ(std::memcmp(stallions.data(), payload.data() + WorldFileOffset(4), stallions.size()), 0);
    EXPECT_EQ(std::memcmp(mares.data(), payload.data() + WorldFileOffset(5), mares.size()), 0);
    Bytes pedigrees(kPedigreeLayout.ImageSize());
    SavePedigreeTable(pedigrees.data());
    EXPECT_EQ(std::memcmp(pedigrees.data(), payload.data() + WorldFileOffset(6), pedigrees.size()), 0);

    // The resets.
    EXPECT_EQ(GetMoney(), 200000u);
    EXPECT_EQ(CountHallOfFameSlots(), 0u);
    EXPECT_EQ(CountChronologyEntries(), 0u);
    EXPECT_GE(GetEarningsRecord(), kChronologyStartingEarningsRecord);
    EXPECT_EQ(RivalHorseRecord(0)[0], 0);
}
