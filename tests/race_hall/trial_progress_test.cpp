// The trial progress record and its file: the fresh record, the round trip through FRLTRDAT.FRL,
// missing, short, long and damaged files (kept as FRLTRDAT.BAK), hostile fields brought into
// range, the hall of records, the run's conversion and the achievements.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/file_body.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_run.h"
#include "race_hall_fixture.h"
#include "support/file_bytes.h"

namespace {

std::vector<uint8_t> TrialFileBytes(const char* name)
{
    return ReadFileBytes(plat::ResolvePath(name));
}

void WriteTrialFile(const char* name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(plat::ResolvePath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> SealTrialBody(const TrialProgress& p)
{
    std::vector<uint8_t> bytes(kTrialProgressFileBytes);
    EncodeFileBody(p.body, bytes.data(), kTrialProgressBytes);
    return bytes;
}

HallEntrantRecord TrialHorseNamed(const char* name)
{
    uint64_t state = 7;
    HallEntrantRecord r;
    r.card = RandomValidCard(state);
    r.card.SetHorseName(name);
    return r;
}

class TrialProgressFile : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        UseVersusCodeTables(HallTestTables());
        RandomSeed(12345);
    }
};

TEST_F(TrialProgressFile, AFreshRecordStocksAndEarnsTheFirstSixTitles)
{
    TrialProgress p;
    for (uint32_t t = 0; t < 28; ++t) {
        EXPECT_EQ(p.GetTitleStock(t), t < 6 ? 1u : 0u) << t;
        EXPECT_EQ(p.IsTitleEarned(t), t < 6 ? 1 : 0) << t;
    }
    for (uint32_t s = 0; s < 5; ++s) EXPECT_EQ(p.GetHeldTitle(s), 255u);
    for (uint32_t i = 0; i < kTrialRecords; ++i) EXPECT_STREQ(p.GetRecordName(i), "");
    EXPECT_EQ(p.IsInProgress(), 0);
    EXPECT_EQ(p.IsNewBestPrize(1), 1);
    for (uint32_t k = 0; k < kTrialAchievements; ++k) EXPECT_EQ(p.HasAchievement(k), 0) << k;
}

TEST_F(TrialProgressFile, MissingFileIsCreatedAndTheBodyRoundTrips)
{
    TrialProgress p;
    EXPECT_EQ(p.Load(), TrialProgressLoad::kCreated);
    EXPECT_EQ(TrialFileBytes(kTrialProgressFileName).size(), kTrialProgressFileBytes);
    // The file lies in the player's folder, not beside the program.
    EXPECT_EQ(plat::ResolvePath(kTrialProgressFileName), plat::PlayerFolder() + "/FRLTRDAT.FRL");

    // A suspended run with every field used.
    p.SetHorseCode(TrialHorseNamed("ハヤテ"));
    p.SetHeldTitle(0, 3);
    p.SetHeldTitle(1, 27);
    p.SetPrizeTotal(65535);
    p.SetInProgress(1);
    p.SetCourseClass(7);
    p.SetLevel(48);
    p.SetSubstituteCount(50);
    p.SetSpeaker(2);
    p.SetTitleStock(20, 50);
    p.SetRecordName(0, "サクラチヨノオー");
    p.SetRecordPrize(0, 999);
    p.SetRecordLevel(0, 30);
    p.SetHintShown(12);
    p.SetAchievement(24);
    p.SetBossBeaten(24);
    ASSERT_EQ(p.Save(), 1);
    const std::vector<uint8_t> bytes = TrialFileBytes(kTrialProgressFileName);
    ASSERT_EQ(bytes.size(), kTrialProgressFileBytes);
    uint8_t plain[kTrialProgressBytes];
    ASSERT_EQ(DecodeFileBody(bytes.data(), plain, kTrialProgressBytes), 1);
    EXPECT_EQ(std::memcmp(plain, p.body, kTrialProgressBytes), 0);
    // The state word as laid out: in progress, class 7, level 48, 50 substitutes, speaker 2.
    EXPECT_EQ(plain[88] | plain[89] << 8 | plain[90] << 16 | plain[91] << 24,
              int(1 | 7 << 1 | 48 << 4 | 50 << 10 | 2 << 16));

    TrialProgress q;
    q.body[0] = 1;
    EXPECT_EQ(q.Load(), TrialProgressLoad::kRead);
    EXPECT_EQ(std::memcmp(q.body, p.body, kTrialProgressBytes), 0);
    HallEntrantRecord horse;
    ASSERT_EQ(q.GetHorse(&horse), 1);
    EXPECT_STREQ(horse.card.HorseName, "ハヤテ");
    EXPECT_FALSE(plat::ResolvePath(kTrialProgressBackupName).empty());
    EXPECT_TRUE(TrialFileBytes(kTrialProgressBackupName).empty());
}

// Whatever cannot be read is kept aside whole (an older copy replaced) and the record starts
// afresh; the next save cannot take what the player had.
TEST_F(TrialProgressFile, DamagedFilesAreKeptAsideAndGiveAFreshRecord)
{
    TrialProgress good;
    good.SetRecordName(0, "ハヤテ");
    good.SetRecordPrize(0, 120);
    const std::vector<uint8_t> sealed = SealTrialBody(good);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"short", std::vector<uint8_t>(sealed.begin(), sealed.end() - 1)});
    std::vector<uint8_t> longer = sealed;
    longer.push_back(0);
    cases.push_back({"long", longer});
    std::vector<uint8_t> flipped = sealed;
    flipped[200] ^= 0x10;
    cases.push_back({"a flipped byte", flipped});
    std::vector<uint8_t> badSum = sealed;
    badSum[0] ^= 1;
    cases.push_back({"a wrong sum", badSum});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTrialFile(kTrialProgressFileName, c.bytes);
        TrialProgress p;
        p.SetRecordName(3, "ゴミ");
        EXPECT_EQ(p.Load(), TrialProgressLoad::kDamaged);
        EXPECT_EQ(std::memcmp(p.body, TrialProgress().body, kTrialProgressBytes), 0);
        EXPECT_EQ(TrialFileBytes(kTrialProgressBackupName), c.bytes);
        EXPECT_TRUE(TrialFileBytes(kTrialProgressFileName).empty());
        // The fresh record's save makes a new file; the damaged one stays kept.
        ASSERT_EQ(p.Save(), 1);
        EXPECT_EQ(TrialFileBytes(kTrialProgressFileName).size(), kTrialProgressFileBytes);
        EXPECT_EQ(TrialFileBytes(kTrialProgressBackupName), c.bytes);
    }
}

// A damaged file that cannot be moved aside (a folder of its backup's name stands there) is said
// to be so: not "kept as FRLTRDAT.BAK" when it was not.
TEST_F(TrialProgressFile, ADamagedFileThatCannotBeKeptAsideIsSaidSo)
{
    const std::vector<uint8_t> damaged(kTrialProgressFileBytes - 1, 0x5A);
    WriteTrialFile(kTrialProgressFileName, damaged);
    const std::filesystem::path backup = plat::ResolvePath(kTrialProgressBackupName);
    std::filesystem::create_directories(backup / "inside");
    TrialProgress p;
    EXPECT_EQ(p.Load(), TrialProgressLoad::kNotKept);
    EXPECT_EQ(std::memcmp(p.body, TrialProgress().body, kTrialProgressBytes), 0);
    EXPECT_EQ(TrialFileBytes(kTrialProgressFileName), damaged);
    std::filesystem::remove_all(backup);
}

// Fields no genuine file holds, each under a valid sum: what Load makes of them; a suspended run
// that cannot be resumed is ended and Load says so.
TEST_F(TrialProgressFile, HostileFieldsAreBroughtIntoRange)
{
    struct Case {
        const char* what;
        void (*plant)(TrialProgress&);
        void (*check)(const TrialProgress&);
        TrialProgressLoad loaded = TrialProgressLoad::kRead;
    } const cases[] = {
        {"a run past level 49",
         [](TrialProgress& p) {
             p.SetHorseCode(TrialHorseNamed("ハヤテ"));
             p.SetInProgress(1);
             p.SetLevel(49);
             p.SetHeldTitle(0, 9);
         },
         [](const TrialProgress& p) {
             EXPECT_EQ(p.IsInProgress(), 0);
             EXPECT_EQ(p.GetHeldTitle(0), 255u);
             EXPECT_EQ(p.GetTitleStock(9), 1u);
         },
         TrialProgressLoad::kRunDropped},
        {"a run at level 48 stays",
         [](TrialProgress& p) {
             p.SetHorseCode(TrialHorseNamed("ハヤテ"));
             p.SetInProgress(1);
             p.SetLevel(48);
             p.SetHeldTitle(0, 9);
         },
         [](const TrialProgress& p) {
             EXPECT_EQ(p.IsInProgress(), 1);
             EXPECT_EQ(p.GetHeldTitle(0), 9u);
             EXPECT_EQ(p.GetTitleStock(9), 0u);
         }},
        {"a suspended horse that does not unpack",
         [](TrialProgress& p) {
             p.SetHorseCode(TrialHorseNamed("ハヤテ"));
             p.body[17] ^= 0xFF;
             p.SetInProgress(1);
             p.SetLevel(3);
             p.SetHeldTitle(0, 2);
             p.SetHeldTitle(1, 2);
             p.SetTitleStock(2, 49);
         },
         [](const TrialProgress& p) {
             EXPECT_EQ(p.IsInProgress(), 0);
             EXPECT_EQ(p.GetTitleStock(2), 50u);
             EXPECT_EQ(p.GetHeldTitle(1), 255u);
         },
         TrialProgressLoad::kRunDropped},
        {"counts and stock above 50, speaker 3, high bits",
         [](TrialProgress& p) {
             p.body[88] |= 0xFF;
             p.body[89] = 0xFF;
             p.body[90] = 0xFF;
             p.body[91] = 0xFF;
             p.body[92 + 4] = 200;
             p.body[560 + 2] = 99;
             p.SetRecordName(2, "ハヤテ");
             p.body[80] = 40;
         },
         [](const TrialProgress& p) {
             EXPECT_EQ(p.GetSubstituteCount(), 50u);
             EXPECT_EQ(p.GetSpeaker(), 0u);
             EXPECT_EQ(p.GetTitleStock(4), 50u);
             EXPECT_EQ(p.GetRecordSubstitutes(0), 50u);
             EXPECT_EQ(p.GetHeldTitle(0), 255u);
             EXPECT_EQ(p.body[91], 0);
             EXPECT_EQ(p.body[90] & 0xFC, 0);
         },
         TrialProgressLoad::kRunDropped},  // the state's bit 0 set, without a horse
        {"names without their end, and a lone lead byte",
         [](TrialProgress& p) {
             std::memset(p.body + 120, 0x83, 19);
             std::memcpy(p.body + 120 + 19, "\x83\x41\x83\x43\x83", 5);
             p.SetRecordPrize(0, 10);
             p.SetRecordPrize(1, 5);
         },
         [](const TrialProgress& p) {
             EXPECT_EQ(std::strlen(p.GetRecordName(0)), 18u);
             EXPECT_STREQ(p.GetRecordName(1), "\x83\x41\x83\x43");
         }},
        {"an empty name with figures, an unsorted hall",
         [](TrialProgress& p) {
             p.SetRecordPrize(0, 300);
             p.SetRecordLevel(0, 20);
             p.SetRecordName(1, "ミ");
             p.SetRecordPrize(1, 10);
             p.SetRecordName(2, "ハヤテ");
             p.SetRecordPrize(2, 40);
         },
         [](const TrialProgress& p) {
             EXPECT_STREQ(p.GetRecordName(0), "ハヤテ");
             EXPECT_STREQ(p.GetRecordName(1), "ミ");
             EXPECT_STREQ(p.GetRecordName(2), "");
             EXPECT_EQ(p.GetRecordPrize(2), 0u);
             EXPECT_EQ(p.GetRecordLevel(2), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialProgress planted;
        c.plant(planted);
        WriteTrialFile(kTrialProgressFileName, SealTrialBody(planted));
        TrialProgress p;
        ASSERT_EQ(p.Load(), c.loaded);
        c.check(p);
        // What Load made is stable: a second pass changes nothing.
        EXPECT_EQ(p.Sanitize(), 0);
    }
}

TEST_F(TrialProgressFile, TheHallKeepsTheTwentyBestInKeyOrder)
{
    TrialProgress p;
    const HallEntrantRecord a = TrialHorseNamed("アイウエオカキクケ"), b = TrialHorseNamed("ミ");
    // Level -1 (no level passed) is not recorded.
    p.AddRecord(0, a, -1, 0);
    EXPECT_STREQ(p.GetRecordName(0), "");
    // Prize first, then level, then fewer substitutes.
    p.AddRecord(100, a, 5, 0);
    p.AddRecord(100, b, 6, 0);
    p.AddRecord(100, a, 6, 2);
    p.AddRecord(200, a, 1, 9);
    const uint32_t prizes[] = {200, 100, 100, 100};
    const uint32_t levels[] = {1, 6, 6, 5};
    const uint32_t subs[] = {9, 0, 2, 0};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.GetRecordPrize(i), prizes[i]) << i;
        EXPECT_EQ(p.GetRecordLevel(i), levels[i]) << i;
        EXPECT_EQ(p.GetRecordSubstitutes(i), subs[i]) << i;
    }
    // An equal key goes below the earlier run.
    p.AddRecord(100, a, 6, 0);
    EXPECT_STREQ(p.GetRecordName(1), "ミ");
    EXPECT_STREQ(p.GetRecordName(2), "アイウエオカキクケ");
    EXPECT_EQ(p.GetRecordSubstitutes(2), 0u);
    // Fill to twenty; the 21st best is dropped, and a key not above the 20th does not enter.
    for (uint32_t k = 0; k < 15; ++k) p.AddRecord(50, b, 3, 0);
    EXPECT_STREQ(p.GetRecordName(19), "ミ");
    EXPECT_EQ(p.GetRecordPrize(19), 50u);
    const uint32_t lastKey = p.RecordKey(19);
    p.AddRecord(50, a, 3, 0);
    EXPECT_EQ(p.RecordKey(19), lastKey);
    EXPECT_STREQ(p.GetRecordName(19), "ミ");
    p.AddRecord(60, a, 3, 0);
    EXPECT_EQ(p.GetRecordPrize(19), 50u);
    EXPECT_EQ(p.GetRecordPrize(5), 60u);
    for (uint32_t i = 1; i < kTrialRecords; ++i) EXPECT_GE(p.RecordKey(i - 1), p.RecordKey(i)) << i;
    EXPECT_EQ(TrialProgress::MakeRecordKey(1, 0, 0) & 0x3F, 50u);
    EXPECT_EQ(TrialProgress::MakeRecordKey(1, 0, 50) & 0x3F, 0u);
}

// The end of a run: the place decides the level recorded; a substitute's lost race is not
// counted; the carried titles go back to the stock; the suspended run is cleared.
TEST_F(TrialProgressFile, EndingARunRecordsItAndReturnsItsTitles)
{
    struct Case {
        int32_t level, place, substitutes, runnerMode;
        bool recorded;
        uint32_t level_, substitutes_;
    } const cases[] = {
        {0, 3, 0, 1, false, 0, 0},   // lost its first race
        {2, 5, 0, 1, true, 1, 0},    // lost at level 3: level index 1
        {2, 4, 3, 2, true, 1, 2},    // a substitute's loss is not counted
        {2, 4, 3, 1, true, 1, 3},
        {49, 0, 0, 1, true, 49, 0},  // the 50th passed
        {7, 2, 1, 1, true, 7, 1},    // ended from the menu after a third place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " place " << c.place);
        TrialProgress p;
        p.SetInProgress(1);
        p.SetHorseCode(TrialHorseNamed("ハヤテ"));
        TrialRun run;
        run.ClearHeldTitles();
        run.ResetTitles();
        run.horse = TrialHorseNamed("ハヤテ");
        run.level = c.level;
        run.place = c.place;
        run.prizeTotal = 70;
        run.substituteCount = c.substitutes;
        run.runnerMode = c.runnerMode;
        run.PushHeldTitle(0);
        run.PushHeldTitle(20);
        run.titleStock[0] = 50;
        p.SetInProgress(0);
        p.FromRun(run, 1);
        EXPECT_STREQ(p.GetRecordName(0), c.recorded ? "ハヤテ" : "");
        if (c.recorded) {
            EXPECT_EQ(p.GetRecordLevel(0), c.level_);
            EXPECT_EQ(p.GetRecordSubstitutes(0), c.substitutes_);
            EXPECT_EQ(p.GetRecordPrize(0), 70u);
        }
        EXPECT_EQ(p.GetTitleStock(0), 50u);
        EXPECT_EQ(p.GetTitleStock(20), 1u);
        EXPECT_EQ(run.titleStock[20], 1);
        EXPECT_EQ(p.IsTitleEarned(20), 1);
        EXPECT_EQ(p.GetHeldTitle(0), 255u);
        for (uint32_t i = 0; i < 80; ++i) ASSERT_EQ(p.body[i], 0) << i;
        EXPECT_EQ(p.GetLevel(), 0u);
    }
}

// Suspending and resuming: the run comes back at the next level with its horse (the versus
// code carries the best distance and spread), class, titles, prize and substitutes.
TEST_F(TrialProgressFile, ASuspendedRunResumesAtTheNextLevel)
{
    TrialRun run;
    run.ClearHeldTitles();
    run.ResetTitles();
    run.horse = TrialHorseNamed("ハヤテ");
    run.horse.card.SetBestDistance(2400);
    run.horse.card.SetDistanceSpread(400);
    run.level = 2;
    run.place = 1;
    run.courseClass = 6;
    run.prizeTotal = 90;
    run.substituteCount = 1;
    run.speaker = 2;
    run.PushHeldTitle(4);
    run.PushHeldTitle(13);
    run.titleStock[4] = 0;
    TrialProgress p;
    p.SetInProgress(1);
    p.FromRun(run, 0);
    ASSERT_EQ(p.Save(), 1);
    TrialProgress q;
    ASSERT_EQ(q.Load(), TrialProgressLoad::kRead);
    ASSERT_EQ(q.IsInProgress(), 1);
    TrialRun back;
    q.ToRun(back);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.courseClass, 6u);
    EXPECT_EQ(back.prizeTotal, 90);
    EXPECT_EQ(back.substituteCount, 1);
    EXPECT_EQ(back.speaker, 2);
    EXPECT_EQ(back.heldCount, 2);
    EXPECT_EQ(back.heldTitles[0], 4);
    EXPECT_EQ(back.heldTitles[1], 13);
    EXPECT_EQ(back.titleStock[4], 0);
    EXPECT_EQ(back.titleStock[5], 1);
    EXPECT_EQ(CardDifference(back.horse.card, run.horse.card), "");
    EXPECT_EQ(back.horse.card.BestDistance, 2400);
    EXPECT_EQ(back.horse.card.DistanceSpread, 400);
    // Level 3 was passed: its milestone is not one.
    EXPECT_EQ(q.HasAchievement(0), 0);
}

// The achievements of a passed level, by run state; the milestone bytes by course class.
TEST_F(TrialProgressFile, AchievementsFollowTheRunsState)
{
    struct Case {
        int32_t level, place, substitutes;
        std::vector<uint32_t> achievements;
    } const cases[] = {
        {4, 0, 0, {0}},    {4, 3, 0, {}},        {9, 2, 3, {2}},   {14, 1, 0, {4}},
        {19, 0, 0, {6, 8}}, {19, 0, 1, {6}},     {29, 0, 0, {10, 11}}, {39, 1, 2, {12}},
        {49, 0, 0, {14, 15}}, {49, 0, 4, {14}},  {3, 0, 0, {}},    {24, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " place " << c.place << " subs " << c.substitutes);
        TrialProgress p;
        TrialRun run;
        run.level = c.level;
        run.place = c.place;
        run.substituteCount = c.substitutes;
        run.courseClass = 3;
        p.UpdateAchievements(run);
        std::vector<uint32_t> got;
        for (uint32_t k = 0; k < kTrialAchievements; ++k)
            if (p.HasAchievement(k)) got.push_back(k);
        EXPECT_EQ(got, c.achievements);
    }
    // Every class through level 5, 10, 15 and 20 (20 with substitutes for classes 0..6 only).
    TrialProgress p;
    for (uint32_t cls = 0; cls < 8; ++cls)
        for (int32_t level : {4, 9, 14, 19}) {
            TrialRun run;
            run.level = level;
            run.place = 0;
            run.courseClass = cls;
            run.substituteCount = cls == 7 ? 1 : 0;
            p.UpdateAchievements(run);
            const bool last = cls == 7;
            EXPECT_EQ(p.HasAchievement(1), last && level >= 4) << cls << " " << level;
        }
    EXPECT_EQ(p.GetMilestone(0), 0xFF);
    EXPECT_EQ(p.GetMilestone(3), 0xFF);
    EXPECT_EQ(p.GetMilestone(4), 0x7F);
    for (uint32_t k : {1u, 3u, 5u, 7u}) EXPECT_EQ(p.HasAchievement(k), 1) << k;
    EXPECT_EQ(p.HasAchievement(9), 0);
}

TEST_F(TrialProgressFile, BeatenBossesMakeTheirSets)
{
    TrialProgress p;
    auto beat = [&](int32_t boss) {
        TrialRun run;
        run.level = 7;
        run.place = 0;
        run.boss = boss;
        p.UpdateAchievements(run);
    };
    // A boss that ran but did not lose to the horse counts nothing.
    TrialRun lost;
    lost.level = 4;
    lost.place = 1;
    lost.boss = 0;
    p.UpdateAchievements(lost);
    EXPECT_EQ(p.IsBossBeaten(0), 0);
    for (int32_t b : {0, 3, 6, 9, 12, 15, 18, 21}) beat(b);
    EXPECT_EQ(p.HasAchievement(16), 1);
    EXPECT_EQ(p.HasAchievement(17), 0);  // the phoenix belongs to the sparrows' set
    beat(24);
    EXPECT_EQ(p.IsBossBeaten(24), 1);
    EXPECT_EQ(p.HasAchievement(22), 1);
    EXPECT_EQ(p.HasAchievement(17), 1);
    for (int32_t b : {1, 4, 7, 10, 13, 16, 19}) beat(b);
    EXPECT_EQ(p.HasAchievement(18), 1);
    EXPECT_EQ(p.HasAchievement(19), 0);
    beat(22);
    EXPECT_EQ(p.HasAchievement(19), 1);
    for (int32_t b : {2, 5, 8, 11, 14, 17, 20, 23}) beat(b);
    EXPECT_EQ(p.HasAchievement(20), 1);
    EXPECT_EQ(p.HasAchievement(21), 1);
    // Titles: all fourteen ノオニ, then all.
    for (uint32_t t = 0; t < 14; ++t) p.SetTitleStock(t, 1);
    p.UpdateTitleBits();
    EXPECT_EQ(p.HasAchievement(23), 1);
    EXPECT_EQ(p.HasAchievement(24), 0);
    for (uint32_t t = 14; t < 28; ++t) p.SetTitleEarned(t);
    p.UpdateTitleBits();
    EXPECT_EQ(p.HasAchievement(24), 1);
}

// The run's title store: the held list in arrival order, the stock within 0..50, the stock list.
TEST(TrialRunTitles, HeldListAndStock)
{
    TrialRun run;
    run.ClearHeldTitles();
    run.ResetTitles();
    run.BuildStockList();
    EXPECT_EQ(run.stockListCount, 6);
    const int32_t six[6] = {5, 1, 9, 2, 3, 4};
    EXPECT_EQ(run.AddHeldTitles(6, six), 0u);
    EXPECT_EQ(run.AddHeldTitles(3, six), 3u);
    EXPECT_EQ(run.AddHeldTitles(3, six + 3), 2u);
    EXPECT_EQ(run.heldCount, 5);
    run.PushHeldTitle(7);
    EXPECT_EQ(run.heldCount, 5);
    run.RemoveHeldTitle(1);
    EXPECT_EQ(run.heldCount, 4);
    const int32_t left[4] = {5, 9, 2, 3};
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(run.GetHeldTitle(i), left[i]);
    EXPECT_EQ(run.GetHeldTitle(4), kTrialNoTitle);
    run.PushHeldTitle(28);
    EXPECT_EQ(run.heldCount, 4);
    run.PushHeldTitle(27);
    EXPECT_EQ(run.GetHeldTitle(4), 27);
    for (int k = 0; k < 60; ++k) run.AddTitleStock(8);
    EXPECT_EQ(run.GetTitleStock(8), 50);
    run.TakeTitleStock(0);
    run.TakeTitleStock(0);
    EXPECT_EQ(run.GetTitleStock(0), 0);
    run.AddTitleStock(28);
    run.SetTitleStock(-1, 3);
    EXPECT_EQ(run.GetTitleStock(28), 0);
    run.BuildStockList();
    const int32_t stocked[6] = {1, 2, 3, 4, 5, 8};
    ASSERT_EQ(run.stockListCount, 6);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(run.stockList[i], stocked[i]);
    for (int k = 0; k < 60; ++k) run.CountSubstituteRun();
    EXPECT_EQ(run.substituteCount, 50);
}

}  // namespace
