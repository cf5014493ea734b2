// The hall of fame on the generated world: the snapshot of a race horse, the none record that
// invalid slots read and never write, titles from a fixture message file, medals, the career
// entries' 1-based places and popularity and their years, and texts kept within their fields.
#include "database/hall_of_fame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/name_index.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "platform/platform.h"
#include "support/framework_fixture.h"
#include "ui/message_engine.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from a freshly loaded world and a message engine that reads the titles written
// here. The base set-up runs first because the file goes under the program directory; the tables
// are allocated before the world is loaded into them.
class HallOfFameTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        AllocateAllTables();
        LoadInitialWorld();
        // The titles of a fixture message file in place of the game's.
        const msgc::CompileResult r = msgc::CompileMessages(
            {{"b51.msg", plat::Cp932ToUtf8("@51000 TitleFirst\n天馬\n@51129 TitleLast\n不滅の王者\n")}}, msgc::CompileOptions{false, false, "", true});
        for (const std::string& e : r.errors) ADD_FAILURE() << e;
        ASSERT_TRUE(r.Ok());
        const fs::path file = fs::path(plat::ProgramDirectory()) / "FRLDATAA.FRL";
        // Opening the path for writing without this removal would go through the link and
        // overwrite the file it points to.
        fs::remove(file);  // a link to the build's own file
        const msgc::Bytes packed = msgc::PackBlocks(r.blocks);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the engine opens the file.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
        OpenMessageEngine(0x8000);
    }
};

// The first domestic horse of the world (its ids have free slots among them).
uint32_t FirstHorseInUse()
{
    // When no slot below 2900 is in use the result is 2900, so the callers assert that the slot is
    // not free before they rely on it.
    uint32_t horse = 0;
    while (horse < 2900 && IsRaceHorseSlotFree(horse)) ++horse;
    return horse;
}

}  // namespace

TEST_F(HallOfFameTest, TheSnapshotOfARaceHorse)
{
    const uint32_t horse = FirstHorseInUse();
    ASSERT_FALSE(IsRaceHorseSlotFree(horse));
    // The snapshot takes its year from the game's year counter, so the counter must be set before
    // the store.
    SetGameYearCounter(123);
    StoreHallOfFameHorse(4, horse);
    EXPECT_EQ(IsHallOfFameSlotUsed(4), 1);
    EXPECT_EQ(GetHallOfFameRecord(4)[102] & 0x02, 0x02) << "the copy of the in-use bit";
    EXPECT_EQ(CountHallOfFameSlots(), 1u);
    EXPECT_STREQ(GetHallOfFameHorseName(4), GetRaceHorseName(horse, 0));
    EXPECT_STREQ(GetHallOfFameSireName(4), GetStallionNameInForm(GetRaceHorseSire(horse), 0));
    EXPECT_EQ(GetHallOfFameEarnings(4), GetRaceHorseTotalEarnings(horse));
    EXPECT_EQ(GetHallOfFameCoatColour(4), GetRaceHorseCoatColour(horse));
    EXPECT_EQ(GetHallOfFameSex(4), GetRaceHorseSex(horse));
    EXPECT_EQ(GetHallOfFameHeadVariant(4), GetRaceHorseHeadVariant(horse));
    EXPECT_EQ(GetHallOfFameTrainer(4), GetRaceHorseTrainer(horse));
    EXPECT_EQ(GetHallOfFameField(4, HallOfFameField::Speed), GetRaceHorseSpeed(horse));
    EXPECT_EQ(GetHallOfFameField(4, HallOfFameField::Year), 123u);
    EXPECT_EQ(GetHallOfFameField(4, HallOfFameField::Age), GetRaceHorseAge(horse));
    // The jockey's name is compared only for numbers below 400; for others the snapshot's jockey
    // text is left unchecked.
    if (GetRaceHorseJockey(horse) < 400) {
        EXPECT_STREQ(GetHallOfFameJockeyName(4), GetJockeyFullName(GetRaceHorseJockey(horse)));
    }

    // A horse aged 9 leaves the age as it was.
    ASSERT_EQ(SetHallOfFameField(4, HallOfFameField::Age, 5), 1);
    // The field value 6 reads back as age 9. The 5 planted in the record just before shows that
    // the second store skips the age: a written age would replace it.
    ASSERT_EQ(SetRaceHorseAgeField(horse, 6), 1);
    ASSERT_EQ(GetRaceHorseAge(horse), 9u);
    StoreHallOfFameHorse(4, horse);
    EXPECT_EQ(GetHallOfFameField(4, HallOfFameField::Age), 5u);

    // The horse joins the duplicate-name index.
    BuildNameIndex();
    const std::string name = GetHallOfFameHorseName(4);
    // The horse is reset after the index is built, and its name must still count as a duplicate
    // while the hall of fame holds it.
    ResetRaceHorse(horse);
    EXPECT_TRUE(IsDuplicateName(name.c_str()));
    FreeNameIndex();
}

TEST_F(HallOfFameTest, InvalidSlotsReadTheNoneRecordAndWriteNothing)
{
    const uint32_t horse = FirstHorseInUse();
    ASSERT_FALSE(IsRaceHorseSlotFree(horse));
    // This compares addresses, not contents: different invalid slots share one record.
    EXPECT_EQ(GetHallOfFameRecord(30), GetHallOfFameRecord(65535));
    // Slots 0 to 29 are real. A larger number is mapped to 30, the index of the none record.
    EXPECT_EQ(ValidHallOfFameSlot(29), 29u);
    EXPECT_EQ(ValidHallOfFameSlot(65535), 30u);
    // The filler is not zero, so a copy that reached the none record would show in the zero count
    // below.
    std::vector<uint8_t> record(kHallOfFameRecordSize, 0xAB);
    CopyHallOfFameSlotIn(record.data(), 30);
    StoreHallOfFameSlot(record.data(), 65535);
    StoreHallOfFameHorse(30, horse);
    SetHallOfFameCrown(30, 1);
    SetHallOfFameSlotUsed(40, 1);
    SetHallOfFameTitleIndex(31, 4);
    StoreCareerEntry(30, 0, 1, 0, 0x1234, 0, 0);
    const uint8_t* none = GetHallOfFameRecord(30);
    // All bytes must still be zero after the calls above, which tried slots 30, 31, 40 and 65535.
    EXPECT_EQ(std::count(none, none + kHallOfFameRecordSize, 0), int(kHallOfFameRecordSize));
    EXPECT_EQ(IsHallOfFameSlotUsed(30), 0);
    // A slot copied out and back.
    StoreHallOfFameHorse(0, horse);
    // Clearing slot 0 in between proves that the buffer holds the record by itself, and storing it
    // in slot 2 shows that a record is not tied to its slot.
    CopyHallOfFameSlotOut(record.data(), 0);
    ClearHallOfFameSlot(0);
    EXPECT_EQ(IsHallOfFameSlotUsed(0), 0);
    CopyHallOfFameSlotIn(record.data(), 2);
    EXPECT_STREQ(GetHallOfFameHorseName(2), GetRaceHorseName(horse, 0));
}

TEST_F(HallOfFameTest, TitlesAndMedals)
{
    SetHallOfFameSlotUsed(0, 1);
    // Index 130 is accepted but counts as having no title. Its text is not among the fixture's
    // messages, and 131 is the first index refused.
    ASSERT_EQ(SetHallOfFameTitleIndex(0, 130), 1);
    EXPECT_EQ(HasHallOfFameTitle(0), 0);
    EXPECT_STREQ(GetHallOfFameTitle(0), "失われし者");
    EXPECT_EQ(SetHallOfFameTitleIndex(0, 131), 0);
    // Title index k reads message 51000 + k, so 0 gives message 51000 and 129 gives 51129, the two
    // the fixture defines.
    ASSERT_EQ(SetHallOfFameTitleIndex(0, 0), 1);
    EXPECT_STREQ(GetHallOfFameTitle(0), "天馬");
    ASSERT_EQ(SetHallOfFameTitleIndex(0, 129), 1);
    EXPECT_EQ(HasHallOfFameTitle(0), 1);
    EXPECT_STREQ(GetHallOfFameTitle(0), "不滅の王者");
    const char* medals[] = {"金", "銀", "銅", "青銅", "真鍮", "", ""};
    for (uint32_t k = 0; k < 7; ++k) EXPECT_STREQ(GetMedalName(k), medals[k]) << k;
    EXPECT_EQ(SetHallOfFameMedal(0, 4), 1);
    // A refused medal returns 0 and leaves the stored one alone, so the 4 set before is still
    // read.
    EXPECT_EQ(SetHallOfFameMedal(0, 5), 0);
    EXPECT_EQ(GetHallOfFameMedal(0), 4u);
}

TEST_F(HallOfFameTest, CareerEntries)
{
    SetGameYearCounter(100);
    // Entry 311 is the last of a career. With the counter at 100 and 99 passed here the year reads
    // 1, while the 0-based popularity 17 reads as 18.
    StoreCareerEntry(3, 311, 0, 99, 0x2660, 0, 17);
    EXPECT_EQ(IsCareerEntryUsed(3, 311), 1);
    EXPECT_EQ(GetCareerYear(3, 311), 1u);
    EXPECT_EQ(GetCareerPlace(3, 311), 1u);
    EXPECT_EQ(GetCareerPopularity(3, 311), 18u);
    EXPECT_EQ(GetCareerRaceCode(3, 311), 0x2660);
    EXPECT_STREQ(GetCareerJockeyName(3, 311), GetJockeyFullName(0));
    EXPECT_EQ(GetCareerPlace(3, 312), 1u) << "an entry past the career reads empty";
    EXPECT_EQ(SetCareerPlace(3, 0, 18), 0);
    EXPECT_EQ(SetCareerPopularity(3, 0, 17), 1);
    // The place counts and starts.
    SetHallOfFameField(3, HallOfFameField::Wins, 10);
    SetHallOfFameField(3, HallOfFameField::Seconds, 5);
    SetHallOfFameField(3, HallOfFameField::Thirds, 2);
    SetHallOfFameField(3, HallOfFameField::Others, 1);
    // Starts are not set anywhere here; they are the sum of the four place counts, 10 + 5 + 2 + 1
    // = 18.
    EXPECT_EQ(GetHallOfFameStarts(3), 18u);
}

// Texts of a damaged save stay within their fields.
TEST_F(HallOfFameTest, TextsStayWithinTheirFields)
{
    // Filling the whole record with 1 leaves no terminator in it, so each getter has to stop at
    // the end of its own field.
    uint8_t* record = GetHallOfFameRecord(1);
    std::fill(record, record + kHallOfFameRecordSize, uint8_t(1));
    EXPECT_EQ(std::string(GetHallOfFameHorseName(1)), std::string("ァァァァァァァァァァ"));
    // Fifteen two-byte characters take 30 bytes and leave no room for the terminator, so 14
    // remain, 28 bytes. The farm and jockey names below come back as raw bytes, not as name codes.
    EXPECT_EQ(StrLen(GetHallOfFameSireName(1)), 28u) << "15 codes cut to the 30-byte buffer";
    EXPECT_EQ(std::string(GetHallOfFameFarmName(1)), std::string(17, '\1'));
    EXPECT_EQ(std::string(GetHallOfFameJockeyName(1)), std::string(17, '\1'));
    EXPECT_EQ(std::string(GetCareerJockeyName(1, 0)), std::string(17, '\1'));
}
