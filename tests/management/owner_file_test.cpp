// Owner files: the seal and the keystream (round trips, the generator's state afterwards, one
// flipped bit of every kind, sizes other than 116,100), the choice of the two trainers and the
// owner scale, and the files themselves through the dialog's scripted answers: an export read
// back into an owner-file slot field by field, several files at once, too many files, the same
// file twice, another extension, damaged files among good ones and a failed export that leaves
// the old file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "database/trainers.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "management/owner_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/lists/conquest_rates.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

std::vector<uint8_t> OwnerFilePattern()
{
    std::vector<uint8_t> image(kOwnerImageSize);
    uint32_t x = 0x1234'5678;
    for (uint8_t& b : image) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    // A plain image's seed word is 0.
    image[kOwnerImageSeed] = image[kOwnerImageSeed + 1] = 0;
    return image;
}

uint32_t OwnerFileWord(const std::vector<uint8_t>& image, uint32_t offset)
{
    uint32_t v;
    std::memcpy(&v, image.data() + offset, 4);
    return v;
}

// The plain image with its three checksum places cleared, as verifying leaves it.
std::vector<uint8_t> WithoutChecksum(std::vector<uint8_t> image)
{
    uint32_t flags = OwnerFileWord(image, kOwnerImageFlags) & ~(0x3FFu << 22);
    uint32_t skills = OwnerFileWord(image, kOwnerImageSkills) & ~(0x7FFu << 21);
    std::memcpy(image.data() + kOwnerImageFlags, &flags, 4);
    std::memcpy(image.data() + kOwnerImageSkills, &skills, 4);
    image[kOwnerImageChecksum3] = 0;
    return image;
}

class OwnerFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartNewGameWorld());
        folder_ = fs::path(plat::PlayerFolder()) / "Owner";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (uint32_t id = kFirstOwnerFileSlot; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id) ResetOwner(id);
        for (uint32_t k = 0; k < kOwnerFileSlots; ++k) {
            ResetFarm(kFirstOwnerFileFarm + k);
            ResetFarmManager(kFirstOwnerFileFarmManager + k);
        }
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }

    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    // The player's owner as an owner file's bytes.
    static std::vector<uint8_t> Exported()
    {
        std::vector<uint8_t> image(kOwnerImageSize);
        BuildOwnerFileImage(image.data());
        EncodeOwnerFile(image.data(), image.size());
        return image;
    }

    // Runs f with a player who clicks the prompts and records what was said.
    template <typename F>
    static auto Answered(RegistrationPlayer& player, F f)
    {
        player.anyTime = true;
        player.recordTexts = true;
        hl::SetPumpHook([&] { player.Look(); });
        auto result = f();
        hl::SetPumpHook(nullptr);
        return result;
    }

    static uint32_t UsedFileSlots()
    {
        uint16_t list[kOwnerFileSlots + 1];
        return ListLoadedOwnerFiles(list);
    }

    fs::path folder_;
};

}  // namespace

// Sealed, the image verifies and keeps its checksum parts cleared; encoded and decoded it comes
// back whole. Both directions leave the generator where the 58,050 draws of the keystream end.
TEST_F(OwnerFileTest, SealScrambleAndTheGeneratorAfterwards)
{
    const std::vector<uint8_t> plain = OwnerFilePattern();
    std::vector<uint8_t> image = plain;
    SealOwnerFile(image.data(), image.size());
    EXPECT_NE(image, plain);
    std::vector<uint8_t> checked = image;
    EXPECT_EQ(VerifyOwnerFileChecksum(checked.data(), checked.size()), 1);
    EXPECT_EQ(checked, WithoutChecksum(plain));

    RandomSeed(0xBEEF'1234);
    std::vector<uint8_t> stored = plain;
    EncodeOwnerFile(stored.data(), stored.size());
    const uint32_t afterEncode = RandomGetSeed();
    RandomSeed(0xBEEF'1234);
    const uint16_t seed = uint16_t(RandomNext());
    RandomSeed(seed);
    for (uint32_t i = 0; i < kOwnerImageWords16; ++i) RandomNext();
    EXPECT_EQ(afterEncode, RandomGetSeed());
    uint16_t storedSeed;
    std::memcpy(&storedSeed, stored.data() + kOwnerImageSeed, 2);
    EXPECT_EQ(storedSeed, seed);

    RandomSeed(77);
    EXPECT_EQ(DecodeOwnerFile(stored.data(), stored.size()), 1);
    EXPECT_EQ(RandomGetSeed(), afterEncode);
    EXPECT_EQ(stored, WithoutChecksum(plain));
}

// One bit flipped in the stored file: bits 0..28 of any word are found; bits 29..31 are not,
// except in the flags word, the farm manager's word and the word of the seed, where every flip
// is found.
TEST_F(OwnerFileTest, EveryFlippedBitByItsPlace)
{
    std::vector<uint8_t> stored = OwnerFilePattern();
    EncodeOwnerFile(stored.data(), stored.size());
    const uint32_t words[] = {0, 1, 12'345, 28'799, kOwnerImageFlags / 4, kOwnerImageSkills / 4, kOwnerImageTrainers / 4,
                              kOwnerImageHorses / 4 + 3, kOwnerImageFamily / 4, 29'023, kOwnerImageChecksum3 / 4};
    for (const uint32_t word : words) {
        const bool guarded = word == kOwnerImageFlags / 4 || word == kOwnerImageSkills / 4 || word == kOwnerImageSize / 4 - 1;
        for (uint32_t bit = 0; bit < 32; ++bit) {
            std::vector<uint8_t> flipped = stored;
            flipped[word * 4 + bit / 8] ^= uint8_t(1u << (bit % 8));
            const int expected = bit < 29 || guarded ? 0 : 1;
            EXPECT_EQ(DecodeOwnerFile(flipped.data(), flipped.size()), expected) << "word " << word << " bit " << bit;
        }
    }
}

// Sizes other than 116,100 are refused before anything is decoded or the generator is touched,
// and read as files they are told with 6078, no slot taken.
TEST_F(OwnerFileTest, OtherSizesAreRefused)
{
    const std::vector<uint8_t> good = Exported();
    for (const size_t size : {size_t(0), size_t(116'099), size_t(116'101)}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes = good;
        bytes.resize(size, 0);
        RandomSeed(99);
        std::vector<uint8_t> copy = bytes;
        EXPECT_EQ(DecodeOwnerFile(copy.data(), copy.size()), 0);
        EXPECT_EQ(copy, bytes);
        EXPECT_EQ(RandomGetSeed(), 99u);
        RegistrationPlayer player;
        const std::string path = Put("size.OW", bytes);
        EXPECT_EQ(Answered(player, [&] { return ReadOwnerFile(path); }), 0);
        // One message, 6078 (the engine renders a message again only when another came between).
        EXPECT_EQ(player.prompts, 1) << player.All();
        EXPECT_EQ(UsedFileSlots(), 0u);
    }
}

// The two trainers: the friendliest (ties in id order), one friend and a drawn second, and
// without friends the greatest last-year ranking byte of each home region.
TEST_F(OwnerFileTest, TheTwoTrainers)
{
    const auto clear = [] {
        for (uint32_t t = 0; t < 100; ++t) {
            SetTrainerFriendship(t, 0);
            SetTrainerRankHistory(t, 0, 0);
        }
    };
    // Several: 12 and 30 tie above 7; 12 comes first by id.
    clear();
    SetTrainerFriendship(7, 20);
    SetTrainerFriendship(30, 60);
    SetTrainerFriendship(12, 60);
    OwnerFileTrainers t = ChooseOwnerFileTrainers();
    EXPECT_EQ(t.first, 12u);
    EXPECT_EQ(t.second, 30u);
    // One: the second drawn again while it equals the first.
    clear();
    SetTrainerFriendship(9, 5);
    const uint16_t draws[] = {9, 41};
    UseTestDraws(draws, 2);
    t = ChooseOwnerFileTrainers();
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(t.first, 9u);
    EXPECT_EQ(t.second, 41u);
    // None friendly and no ranking bytes: both 0.
    clear();
    t = ChooseOwnerFileTrainers();
    EXPECT_EQ(t.first, 0u);
    EXPECT_EQ(t.second, 0u);
    // By ranking byte: the first of the greatest in each region.
    uint32_t east = 100, west = 100;
    for (uint32_t id = 0; id < 100; ++id) {
        if (GetTrainerRegion(id) == 0 && east == 100) east = id;
        else if (GetTrainerRegion(id) == 1 && west == 100) west = id;
    }
    ASSERT_LT(east, 100u);
    ASSERT_LT(west, 100u);
    SetTrainerRankHistory(east, 0, 40);
    SetTrainerRankHistory(west, 0, 3);
    t = ChooseOwnerFileTrainers();
    EXPECT_EQ(t.first, east);
    EXPECT_EQ(t.second, west);
}

// The owner scale from its five scores.
TEST_F(OwnerFileTest, TheOwnerScale)
{
    struct Case {
        const char* what;
        uint32_t fame, farmScale, facilityLevel, year;
        uint32_t ranks[5];
        uint32_t scale;
    };
    const uint32_t races = (GetDomesticConquestRate() + GetOverseasConquestRate()) / 20;
    ASSERT_LT(races, 10u);
    const Case cases[] = {
        {"first year: nothing counts", 0, 0, 0, 0, {255, 255, 255, 255, 255}, 0},
        {"fame 50,000 and scale 3", 50'000, 3, 0, 0, {255, 255, 255, 255, 255}, races + 25 >= 30 ? 1u : 0u},
        {"ranking first for five years", 0, 0, 0, 5, {0, 0, 0, 0, 0}, 2},       // 205 / 5 * 5 = 205
        {"ranking 35th for five years", 0, 0, 0, 5, {34, 34, 34, 34, 34}, 1},  // (205 - 170) / 5 * 5 = 35
        {"ranking in year two, first and 41st", 0, 0, 0, 2, {0, 40, 255, 255, 255}, 2},  // a = 20: 105/2*5 = 260
        {"the years weigh: 31 years played", 20'000, 2, 2, 31, {60, 60, 60, 60, 60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOwnerFame(kPlayerOwner, c.fame);
        SetFarmScale(kPlayerFarm, c.farmScale);
        SetFarmSpotFacility(kPlayerFarm, 0, 1);
        SetFarmSpotLevel(kPlayerFarm, 0, c.facilityLevel);
        SetGameYearCounter(c.year);
        for (uint32_t k = 0; k < 5; ++k) SetOwnerRankHistory(kPlayerOwner, k, c.ranks[k]);
        EXPECT_EQ(ComputeOwnerFileScale(), c.scale);
    }
}

// Exported through the save dialog of "Owner" under the proposed name, and read back into the
// first free slot: every field the file carries stands in the slot, its farm and its manager.
TEST_F(OwnerFileTest, ExportedThenImportedFieldByField)
{
    // Horses of the hall of fame, a crown name, a manager with levels, colours.
    for (uint32_t k = 0; k < 30; ++k) {
        uint8_t* horse = GetHallOfFameRecord(k) + 96;
        std::memset(horse, 0, 24);
        const uint32_t w1 = (50 + k) << 18 | 40u << 25 | 1u << 17 | 1u << 8;
        std::memcpy(horse + 4, &w1, 4);
        horse[10] = uint8_t(k);
        horse[12] = uint8_t(10 + k % 20);
        horse[13] = 0x21;
    }
    const uint32_t manager = GetOwnerFarmManager(kPlayerOwner);
    ASSERT_LT(manager, uint32_t(kFarmManagerNone));
    SetFarmManagerAppraisalLevel(manager, 7);
    SetFarmManagerRearingLevel(manager, 3);
    SetFarmManagerPolicy(manager, 2);
    SetOwnerSilksWord(kPlayerOwner, 5 | 3 << 5 | 7 << 10 | 2 << 14 | 9 << 18 | 11 << 22);
    SetOwnerRegion(kPlayerOwner, 1);
    SetOwnerFemale(kPlayerOwner, 1);
    SetCurrentPeriod(3);
    SetCurrentWeek(1);
    SetGameYearCounter(0);

    ScriptedFileDialogs dialogs;
    const std::string path = (folder_ / "mine.OW").string();
    dialogs.Choose({path});
    ASSERT_EQ(ExportOwnerFile(), kOwnerExportWritten);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.mode, FileDialogMode::Save);
    EXPECT_EQ(r.title, "ﾗｲﾊﾞﾙﾌﾟﾚｲﾔｰ馬主ファイルの選択");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].label, "ﾗｲﾊﾞﾙﾌﾟﾚｲﾔｰ馬主用ﾌｧｲﾙ(*.OW)");
    EXPECT_EQ(r.filters[1].pattern, "*.*");
    EXPECT_EQ(r.folder, "Owner");
    EXPECT_EQ(r.defaultExtension, "OW");
    // Asked before an overwrite by the secretary, with the plain yes/no pair, as the owner data asks.
    EXPECT_EQ(ResolveSpeaker(r.asker), GetSelectedSpecialPersonId());
    EXPECT_EQ(r.askStyle, kYesNoStyle);
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(3, 1, &month, &week);
    const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    ASSERT_LT(month + 1, 10u);
    EXPECT_EQ(r.name, std::string(GetOwnerFullName(kPlayerOwner)) + "_1年_" + digits[month + 1] + "月" + digits[week + 1] + "週.OW");
    ASSERT_EQ(fs::file_size(path), kOwnerImageSize);

    const std::string family = GetOwnerFamilyName(kPlayerOwner), given = GetOwnerGivenName(kPlayerOwner);
    const std::string farmName = GetFarmName(kPlayerFarm);
    uint8_t prefs[12];
    CopyOwnerPrefOut(kPlayerOwner, prefs);
    std::vector<uint8_t> face(kCustomFacePictureBytes);
    g_FaceCache.CopyFace(int32_t(GetOwnerFaceId(kPlayerOwner)), face.data());

    RegistrationPlayer player;
    ASSERT_EQ(Answered(player, [&] { return ReadOwnerFile(path); }), 1) << player.All();
    const uint32_t slot = kFirstOwnerFileSlot;
    EXPECT_EQ(GetOwnerFamilyName(slot), family);
    EXPECT_EQ(GetOwnerGivenName(slot), given);
    EXPECT_STREQ(GetOwnerReading(slot), GetOwnerReading(kPlayerOwner));
    EXPECT_EQ(GetOwnerRegion(slot), 1u);
    EXPECT_EQ(IsOwnerFemale(slot), 1u);
    EXPECT_EQ(GetOwnerSilksWord(slot), GetOwnerSilksWord(kPlayerOwner));
    EXPECT_EQ(GetOwnerScale(slot), ComputeOwnerFileScale());
    EXPECT_EQ(GetOwnerFaceId(slot), kOwnerCustomFaceBase + slot);
    EXPECT_EQ(std::memcmp(CustomFacePixels(kOwnerCustomFaceBase + slot), face.data(), face.size()), 0);
    EXPECT_EQ(GetOwnerFarm(slot), kFirstOwnerFileFarm);
    EXPECT_EQ(GetFarmName(kFirstOwnerFileFarm), farmName);
    const uint32_t m = GetFarmManager(kFirstOwnerFileFarm);
    EXPECT_EQ(m, kFirstOwnerFileFarmManager);
    EXPECT_STREQ(GetFarmManagerFamilyName(m), GetFarmManagerFamilyName(manager));
    EXPECT_EQ(GetFarmManagerAppraisalLevel(m), 7u);
    EXPECT_EQ(GetFarmManagerRearingLevel(m), 3u);
    EXPECT_EQ(GetFarmManagerPolicy(m), 2u);
    uint8_t slotPrefs[12];
    CopyOwnerPrefOut(slot, slotPrefs);
    EXPECT_EQ(std::memcmp(prefs, slotPrefs, 12), 0);
    for (uint32_t k = 0; k < 30; ++k) {
        uint8_t horse[24];
        CopyRivalHorseOut(RivalHorseIndex(slot, k), horse);
        EXPECT_EQ(std::memcmp(horse, GetHallOfFameRecord(k) + 96, 24), 0) << k;
    }
    EXPECT_EQ(GetOwnerFame(slot), 0u);
    EXPECT_EQ(GetOwnerFriendship(slot), 0u);
}

// Several files: too many for the free slots refuse the whole choice before any is read; the
// same file twice takes two slots; another extension through "*.*"; a damaged file and one of
// another size are told with 6078 each and the good ones stand.
TEST_F(OwnerFileTest, SeveralFilesAtOnce)
{
    const std::string unusable = std::string(GetMessageText(msg::kOwnerFileUnusable)).substr(0, 20);
    GetMessageText(msg::kOwnerExportAsk);
    const std::vector<uint8_t> good = Exported();
    const std::string a = Put("a.OW", good), other = Put("b.dat", good);
    std::vector<uint8_t> damaged = good;
    damaged[5000] ^= 0x10;
    const std::string bad = Put("bad.OW", damaged);
    std::vector<uint8_t> shorter = good;
    shorter.pop_back();
    const std::string small = Put("short.OW", shorter);

    ScriptedFileDialogs dialogs;
    dialogs.Choose({a, a});
    dialogs.Choose(std::vector<std::string>(7, a));
    dialogs.Choose({bad, other, small});
    dialogs.Cancel();
    RegistrationPlayer player;
    EXPECT_EQ(Answered(player, [] { return ImportOwnerFile(); }), 1);
    EXPECT_EQ(UsedFileSlots(), 2u);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogMode::OpenMany);
    EXPECT_EQ(dialogs.requests[0].title, "ＯＷファイルの選択");
    EXPECT_EQ(dialogs.requests[0].filters[0].label, "ＯＷﾌｧｲﾙ(*.OW)");

    // Told in one message that too many were chosen.
    RegistrationPlayer refused;
    EXPECT_EQ(Answered(refused, [] { return ImportOwnerFile(); }), 0);
    EXPECT_EQ(refused.prompts, 1);
    EXPECT_EQ(UsedFileSlots(), 2u);

    RegistrationPlayer told;
    EXPECT_EQ(Answered(told, [] { return ImportOwnerFile(); }), 1);
    EXPECT_EQ(UsedFileSlots(), 3u);
    EXPECT_EQ(told.prompts, 2) << told.All();
    EXPECT_TRUE(told.Saw(unusable.c_str()));
    EXPECT_EQ(Answered(told, [] { return ImportOwnerFile(); }), 0);
}

// A failed export (the temporary file cannot be made) answers 1 and leaves the old file as it
// was; a cancelled dialog writes nothing.
TEST_F(OwnerFileTest, AFailedExportKeepsTheOldFile)
{
    const std::vector<uint8_t> old(100, 0x5A);
    const std::string path = Put("kept.OW", old);
    fs::create_directories(path + ".tmp");
    ScriptedFileDialogs dialogs;
    dialogs.Choose({path});
    dialogs.Cancel();
    EXPECT_EQ(ExportOwnerFile(), kOwnerExportFailed);
    const std::vector<uint8_t> after = ReadFileBytes(path);
    EXPECT_EQ(after, old);
    EXPECT_EQ(ExportOwnerFile(), kOwnerExportCancelled);
}
