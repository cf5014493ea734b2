// Trial progress that cannot be written: the player is asked whether to try again whenever the
// run's progress is not written, once a visit for the one-time hints' flags; the file keeps what
// it held, the record stays for another try; a fresh record that could not be made is said so.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_races.h"
#include "race_hall_fixture.h"
#include "support/dialogue_recorder.h"
#include "support/file_bytes.h"
#include "ui/message_ids.h"

namespace fs = std::filesystem;

namespace {

class UnwritableTrialProgress : public HallWorldTest {
protected:
    void SetUp() override
    {
        HallWorldTest::SetUp();
        InitTrialRun();
    }
    void TearDown() override
    {
        Unblock();
        InitTrialRun();
        HallWorldTest::TearDown();
    }
    static fs::path PathOf(const char* name) { return fs::path(plat::ResolvePath(name)); }
    // The player's folder as a read-only one is to the progress file, also for a test run as root
    // (whom a folder's mode does not stop): a folder stands at the name of the temporary that
    // every write of the file makes first, and one at the name the damaged file would be kept
    // under.
    static void Block()
    {
        fs::create_directories(PathOf(kTrialProgressFileName).string() + ".tmp");
        fs::create_directories(PathOf(kTrialProgressBackupName) / "inside");
    }
    static void Unblock()
    {
        fs::remove_all(PathOf(kTrialProgressFileName).string() + ".tmp");
        fs::remove_all(PathOf(kTrialProgressBackupName));
    }
};

TEST_F(UnwritableTrialProgress, AMissingFileThatCannotBeMadeIsSaidSo)
{
    Block();
    TrialProgress p;
    EXPECT_EQ(p.Load(), TrialProgressLoad::kUnwritten);
    EXPECT_FALSE(fs::exists(PathOf(kTrialProgressFileName)));
    EXPECT_EQ(std::memcmp(p.body, TrialProgress().body, kTrialProgressBytes), 0);
    Unblock();
    EXPECT_EQ(p.Load(), TrialProgressLoad::kCreated);
}

// A damaged file in a folder that takes no file: the first hint's save asks, again after a "yes"
// that failed too, the second keeps quiet; the run's save asks each time, a "yes" trying again; the damaged file stays as it was,
// and once the folder takes files the same record is written whole, with the run and both flags.
TEST_F(UnwritableTrialProgress, ASaveThatFailsAsksAndLosesNothing)
{
    const std::vector<uint8_t> damaged(kTrialProgressFileBytes - 1, 0x5A);
    {
        std::ofstream out(PathOf(kTrialProgressFileName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
    }
    Block();
    ASSERT_EQ(LoadTrialProgress(), TrialProgressLoad::kNotKept);

    DialogueRecorder r;
    // The failed hint's save: yes, then no; the intro question: no; the run's save: yes, then no.
    r.answers = {1, 0, 0, 1, 0};
    ShowPreRaceHint();
    ShowTrialIntroHelp();
    SaveTrialProgress(1);
    EXPECT_EQ(r.Messages(), (std::vector<uint32_t>{msg::kTrialPreRaceHint, msg::kTrialProgressWriteFailedAsk,
                                                  msg::kTrialProgressWriteFailedAsk, msg::kTrialIntroAsk,
                                                  msg::kTrialProgressWriteFailedAsk, msg::kTrialProgressWriteFailedAsk}));
    EXPECT_EQ(ReadFileBytes(PathOf(kTrialProgressFileName)), damaged);

    Unblock();
    SaveTrialProgress(1);
    EXPECT_EQ(r.Messages().size(), 6u) << "a save that is written says nothing";
    const std::vector<uint8_t> written = ReadFileBytes(PathOf(kTrialProgressFileName));
    TrialProgress q;
    ASSERT_EQ(q.ReadFileBytes(written.data(), uint32_t(written.size())), 1);
    EXPECT_EQ(q.IsInProgress(), 1);
    EXPECT_EQ(q.IsHintShown(11), 1);
    EXPECT_EQ(q.IsHintShown(12), 1);
}

}  // namespace
