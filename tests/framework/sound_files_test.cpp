// The sound files our tool writes, read back through the program's own names and reader and
// measured: every wave the table names exists in the mixer's format, is audible and never
// clips, is as long as its use allows, starts and ends without a click, and every loop runs
// into its start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/audio_system.h"
#include "platform/audio.h"
#include "platform/audio_wave.h"
#include "platform/platform.h"

namespace {

struct Measured {
    double seconds = 0;
    int peak = 0;
    double rmsDb = -200;
    double mean = 0;
    int first = 0, last = 0;
    int seamJump = 0;     // from the last sample to the first
    int largestStep = 0;  // between neighbouring samples inside the file
};

bool Measure(const std::string& gameName, Measured& m) {
    std::vector<int16_t> s;
    plat::WaveFormat f;
    if (!plat::LoadWaveFile(plat::ResolvePath(gameName), s, &f)) return false;
    EXPECT_EQ(f.channels, 1) << gameName;
    EXPECT_EQ(f.rate, plat::kMixRate) << gameName;
    EXPECT_EQ(f.bits, 16) << gameName;
    m.seconds = static_cast<double>(s.size()) / plat::kMixRate;
    double sum = 0, squares = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        int v = s[i];
        m.peak = std::max(m.peak, std::abs(v));
        sum += v;
        squares += static_cast<double>(v) * v;
        if (i) m.largestStep = std::max(m.largestStep, std::abs(v - s[i - 1]));
    }
    m.mean = sum / static_cast<double>(s.size());
    m.rmsDb = 20.0 * std::log10(std::sqrt(squares / static_cast<double>(s.size())) / 32768.0 + 1e-12);
    m.first = s.front();
    m.last = s.back();
    m.seamJump = std::abs(s.back() - s.front());
    return true;
}

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plat::ProgramDirectory();
        plat::SetProgramDirectory(FURLONGA_GAME_DIR);
    }
    void TearDown() override { plat::SetProgramDirectory(saved_); }
    std::string saved_;
};

// The ambience, crowds, hooves and rain that the game plays looping.
const std::set<int> kLoopingSounds = [] {
    std::set<int> s = {39, 40, 94, 95, 96, 127, 128, 129, 130, 132, 133};
    for (int id = 49; id <= 56; ++id) s.insert(id);
    for (int id = 97; id <= 126; ++id) s.insert(id);
    return s;
}();

void CheckLevels(const std::string& name, const Measured& m) {
    EXPECT_LT(m.peak, 32000) << name << ": clips";
    EXPECT_GT(m.peak, 3000) << name << ": too quiet";
    EXPECT_GT(m.rmsDb, -40.0) << name << ": barely audible";
    EXPECT_LT(std::fabs(m.mean), 330.0) << name << ": offset from zero";
}

void CheckEnds(const std::string& name, const Measured& m, bool loops) {
    if (loops) {
        // The jump round the loop is no larger than the steps the sound takes anyway.
        EXPECT_LE(m.seamJump, m.largestStep) << name << ": the loop jumps";
    } else {
        EXPECT_LE(std::abs(m.first), 330) << name << ": starts with a click";
        EXPECT_LE(std::abs(m.last), 330) << name << ": ends with a click";
    }
}

TEST_F(SoundFiles, EveryWaveOfTheTableIsThereAndSoundsRight) {
    for (int id = 0; id < kSoundCount; ++id) {
        const std::string name = GetWaveFileName(id);
        Measured m;
        ASSERT_TRUE(Measure(name, m)) << name;
        CheckLevels(name, m);
        bool loops = kLoopingSounds.count(id) != 0;
        CheckEnds(name, m, loops);

        double lo = 0.03, hi = 8.0;
        if (id < 22) lo = 3.0, hi = 16.0;                                    // fanfares
        if (id == 25 || id == 26 || id == 27 || (id >= 30 && id <= 34)) hi = 0.6;  // buttons
        if (id == 28 || id == 29) lo = 0.8, hi = 2.5;                        // jingles that are waited for
        if (loops) lo = 2.0;
        EXPECT_GE(m.seconds, lo) << name;
        EXPECT_LE(m.seconds, hi) << name;
    }
}

TEST_F(SoundFiles, EveryMusicTrackIsAShortLoopAndTheLastEndsInSilence) {
    for (int n = 0; n < kBgmCount; ++n) {
        const std::string name = plat::MusicTrackFileName(BgmTrackTable[n].track);
        Measured m;
        ASSERT_TRUE(Measure(name, m)) << name;
        CheckLevels(name, m);
        CheckEnds(name, m, n != 20);
        EXPECT_GE(m.seconds, 15.0) << name;
        EXPECT_LE(m.seconds, 40.0) << name;
    }
}

TEST_F(SoundFiles, TheFilesStaySmall) {
    uintmax_t total = 0;
    for (const char* folder : {"WAVE", "MUSIC"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(FURLONGA_GAME_DIR) + "/" + folder))
            if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 64u << 20);
}

}  // namespace
