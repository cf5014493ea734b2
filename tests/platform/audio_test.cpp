// The music player and effect waves under the headless backend: lengths on the virtual
// clock, fades, the music queue and position, devices that are missing, files that are not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/wave_image.h"

namespace hl = plat::headless;
namespace fs = std::filesystem;

namespace {

// Writes `frames` equal samples as a wave file, making its folder first. The tests count 22050
// frames as one second. A failed assertion leaves only this function, not the test that called it.
void WriteWave(const fs::path& path, uint32_t frames, int16_t value = 1000) {
    fs::create_directories(path.parent_path());
    WaveParams wave;
    wave.samples = Samples16(std::vector<int16_t>(frames, value));
    const std::vector<uint8_t> image = WaveImage(wave);
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);
}

class Audio : public ::testing::Test {
protected:
    // Lays out a fresh program folder, then installs the headless backend with that folder as its
    // program directory. Any files left by an earlier run are removed first, as some tests rename,
    // replace or delete them.
    void SetUp() override {
        // A folder of each test's own: the tests may run side by side.
        dir_ = fs::path(FURLONGA_TEST_OUTPUT_DIR) / "platform_audio" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        WriteWave(dir_ / "WAVE" / "ONE.WAV", 22050);    // one second
        WriteWave(dir_ / "WAVE" / "SHORT.WAV", 2205);   // a tenth
        WriteWave(dir_ / "MUSIC" / "TRACK05.WAV", 44100);  // two seconds
        WriteWave(dir_ / "MUSIC" / "TRACK06.WAV", 22050);
        // This file has the marks of a wave file but no usable content after them, so opening it
        // must fail on what it holds, not on a missing name.
        std::FILE* f = std::fopen((dir_ / "WAVE" / "BROKEN.WAV").string().c_str(), "wb");
        std::fputs("RIFF....WAVEdata", f);
        std::fclose(f);
        hl::Config c;
        c.programDirectory = dir_.string();
        hl::Install(c);
        // The setting lies outside the fixture and one test turns it off, so it is put back both
        // here and in TearDown.
        hl::SetAudioDevicePresent(true);
        // Tests that read the recorded requests count from the first entry, so the list must start
        // empty.
        hl::ClearSoundEvents();
    }
    void TearDown() override {
        // device_ is still 0 in the tests that open no sound device, and the player may never have
        // been started; both calls are made all the same.
        plat::CloseSoundDevice(device_);
        plat::StopMusicPlayer();
        hl::SetAudioDevicePresent(true);
    }
    // Keeps the id in device_ so that TearDown closes the device, even when an assertion ends the
    // test early.
    uint32_t OpenDevice() { return device_ = plat::OpenSoundDevice(); }

    fs::path dir_;
    uint32_t device_ = 0;
};

TEST_F(Audio, WaveEndsWhenTheVirtualClockPassesItsLength) {
    ASSERT_NE(OpenDevice(), 0u);
    // The file on disk is WAVE/ONE.WAV, so the lookup has to accept the backslash as well as the
    // other case.
    uint32_t w = plat::OpenWave(device_, "WAVE\\one.wav");  // names as the game writes them
    ASSERT_NE(w, 0u);
    EXPECT_FALSE(plat::IsWavePlaying(w));
    EXPECT_EQ(plat::PlayWave(w, 0), 1);
    // 22050 frames last exactly 1000 ms, so the wave still plays at 999 and has ended one
    // millisecond later.
    hl::Advance(999);
    EXPECT_TRUE(plat::IsWavePlaying(w));
    hl::Advance(1);
    EXPECT_FALSE(plat::IsWavePlaying(w));
    // Looping keeps it going; playing again starts from the beginning.
    EXPECT_EQ(plat::PlayWave(w, plat::kWaveLoop), 1);
    hl::Advance(60000);
    EXPECT_TRUE(plat::IsWavePlaying(w));
}

TEST_F(Audio, StopWithAFadePlaysOnUntilTheFadeIsOver) {
    ASSERT_NE(OpenDevice(), 0u);
    uint32_t w = plat::OpenWave(device_, "WAVE\\ONE.WAV");
    // The wave loops, so only the fade can end it: it is still playing at 499 ms and over at 501.
    plat::PlayWave(w, plat::kWaveLoop);
    plat::StopWave(w, 500);
    hl::Advance(499);
    EXPECT_TRUE(plat::IsWavePlaying(w));
    hl::Advance(2);
    EXPECT_FALSE(plat::IsWavePlaying(w));
    plat::PlayWave(w, 0);
    // With a fade of 0 the wave stops without the clock moving on.
    plat::StopWave(w, 0);
    EXPECT_FALSE(plat::IsWavePlaying(w));
}

TEST_F(Audio, VolumeIsKeptPerWave) {
    ASSERT_NE(OpenDevice(), 0u);
    // Opening the same file twice gives two waves, each with its own id and volume.
    uint32_t a = plat::OpenWave(device_, "WAVE\\ONE.WAV");
    uint32_t b = plat::OpenWave(device_, "WAVE\\ONE.WAV");
    EXPECT_NE(a, b);
    plat::SetWaveVolume(a, -1500);
    EXPECT_EQ(plat::GetWaveVolume(a), -1500);
    EXPECT_EQ(plat::GetWaveVolume(b), 0);
    plat::SetWaveVolume(b, -12000);
    EXPECT_EQ(plat::GetWaveVolume(b), -10000);
}

TEST_F(Audio, MissingOrDamagedFilesOpenNothing) {
    ASSERT_NE(OpenDevice(), 0u);
    EXPECT_EQ(plat::OpenWave(device_, "WAVE\\NONE.WAV"), 0u);
    EXPECT_EQ(plat::OpenWave(device_, "WAVE\\BROKEN.WAV"), 0u);
    // 0 is also what OpenSoundDevice returns when it fails, so a caller that goes on without a
    // device gets no wave either.
    EXPECT_EQ(plat::OpenWave(0, "WAVE\\ONE.WAV"), 0u);
    EXPECT_EQ(plat::PlayWave(0, 0), 0);
    EXPECT_EQ(plat::PlayWave(12345, 0), 0);
    EXPECT_FALSE(plat::IsWavePlaying(12345));
}

TEST_F(Audio, ClosingTheDeviceClosesItsWaves) {
    ASSERT_NE(OpenDevice(), 0u);
    uint32_t w = plat::OpenWave(device_, "WAVE\\ONE.WAV");
    plat::PlayWave(w, plat::kWaveLoop);
    plat::CloseSoundDevice(device_);
    EXPECT_FALSE(plat::IsWavePlaying(w));
    EXPECT_EQ(plat::PlayWave(w, 0), 0);
    // A new device does not bring the old waves back.
    ASSERT_NE(OpenDevice(), 0u);
    EXPECT_EQ(plat::PlayWave(w, 0), 0);
}

TEST_F(Audio, DevicesOpenAtOnceKeepTheirOwnWaves) {
    ASSERT_NE(OpenDevice(), 0u);
    uint32_t other = plat::OpenSoundDevice();
    ASSERT_NE(other, 0u);
    EXPECT_NE(other, device_);
    uint32_t mine = plat::OpenWave(device_, "WAVE\\ONE.WAV");
    uint32_t theirs = plat::OpenWave(other, "WAVE\\ONE.WAV");
    plat::PlayWave(mine, plat::kWaveLoop);
    plat::PlayWave(theirs, plat::kWaveLoop);
    // TearDown knows only device_, so the second device has to be closed here.
    plat::CloseSoundDevice(other);
    EXPECT_FALSE(plat::IsWavePlaying(theirs));
    EXPECT_TRUE(plat::IsWavePlaying(mine));
    hl::Advance(5000);
    EXPECT_TRUE(plat::IsWavePlaying(mine));
}

TEST_F(Audio, WithoutAnAudioDeviceNothingStarts) {
    hl::SetAudioDevicePresent(false);
    // This leaves 0 in device_, which the OpenWave call below then passes on. A sound device
    // reports failure as 0, a music device as -1.
    EXPECT_EQ(OpenDevice(), 0u);
    EXPECT_FALSE(plat::StartMusicPlayer());
    EXPECT_EQ(plat::OpenMusicDevice("FRL"), -1);
    EXPECT_EQ(plat::OpenWave(device_, "WAVE\\ONE.WAV"), 0u);
}

TEST_F(Audio, MusicDeviceNeedsThePlayerAndTrackFiles) {
    EXPECT_EQ(plat::OpenMusicDevice("FRL"), -1);  // player not started
    ASSERT_TRUE(plat::StartMusicPlayer());
    int device = plat::OpenMusicDevice("FRL");
    EXPECT_EQ(device, 1);
    EXPECT_FALSE(plat::PlayMusicTrack(device, 7, 1));   // no such file
    EXPECT_FALSE(plat::PlayMusicTrack(device, 23, 1));  // no such track
    EXPECT_FALSE(plat::PlayMusicTrack(-1, 5, 1));

    // The player is still running here, so the missing folder alone makes the second opening fail.
    fs::remove_all(dir_ / "MUSIC");
    plat::CloseMusicDevice(device);
    EXPECT_EQ(plat::OpenMusicDevice("FRL"), -1);
}

TEST_F(Audio, MusicFolderIsFoundWithoutRegardToCaseAndMustBeAFolder) {
    ASSERT_TRUE(plat::StartMusicPlayer());
    fs::rename(dir_ / "MUSIC", dir_ / "music");
    int device = plat::OpenMusicDevice("FRL");
    EXPECT_EQ(device, 1);
    EXPECT_TRUE(plat::PlayMusicTrack(device, 5, 1));
    plat::CloseMusicDevice(device);

    // A plain file of the folder's name holds no track.
    fs::remove_all(dir_ / "music");
    std::FILE* f = std::fopen((dir_ / "MUSIC").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(plat::OpenMusicDevice("FRL"), -1);
}

TEST_F(Audio, MusicPositionQueueAndStop) {
    ASSERT_TRUE(plat::StartMusicPlayer());
    int device = plat::OpenMusicDevice("FRL");
    ASSERT_EQ(device, 1);
    uint8_t track = 0, minutes = 0, seconds = 0, frames = 0;
    // With no track playing there is no position, and the call says so by returning false.
    EXPECT_FALSE(plat::GetMusicPosition(device, track, minutes, seconds, frames));

    ASSERT_TRUE(plat::PlayMusicTrack(device, 5, 1));
    // 1500 ms into the two-second track are 1 second and 37.5 frames of a 75th, which is cut to
    // 37.
    hl::Advance(1500);
    ASSERT_TRUE(plat::GetMusicPosition(device, track, minutes, seconds, frames));
    EXPECT_EQ(track, 5);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(frames, 37);  // half a second in 75ths

    // Track 5 loops; the queued 6 follows at the end of the pass, 500 ms from now.
    ASSERT_TRUE(plat::QueueMusicTrack(device, 6, 0));
    // This reaches 1900 ms of track 5's 2000. The next 200 ms cross its end and leave track 6 100
    // ms in; a further 1000 take it past its one second.
    hl::Advance(400);
    plat::GetMusicPosition(device, track, minutes, seconds, frames);
    EXPECT_EQ(track, 5);
    hl::Advance(200);
    plat::GetMusicPosition(device, track, minutes, seconds, frames);
    EXPECT_EQ(track, 6);
    // 6 plays once.
    hl::Advance(1000);
    EXPECT_FALSE(plat::IsMusicPlaying(device));

    ASSERT_TRUE(plat::PlayMusicTrack(device, 5, 1));
    EXPECT_TRUE(plat::IsMusicPlaying(device));
    // Music counts as stopped from the request on, although a fade of 10 ms was asked for and the
    // clock has not moved.
    plat::StopMusic(device, 10);
    EXPECT_FALSE(plat::IsMusicPlaying(device));

    // The requests are recorded in order.
    std::vector<hl::SoundEvent::Kind> kinds;
    std::vector<int> tracks;
    for (const hl::SoundEvent& e : hl::SoundEvents()) {
        kinds.push_back(e.kind);
        tracks.push_back(e.track);
    }
    using K = hl::SoundEvent::Kind;
    // Only requests are listed: the change from 5 to 6 and the end of 6 came about by themselves
    // and add no entry. A stop names no track, so its number is 0.
    EXPECT_EQ(kinds, (std::vector<K>{K::MusicPlay, K::MusicQueue, K::MusicPlay, K::MusicStop}));
    EXPECT_EQ(tracks, (std::vector<int>{5, 6, 5, 0}));
}

// Tracks played before are kept decoded: a file replaced or removed since is what plays.
TEST_F(Audio, ATrackFileReplacedOrRemovedSinceItPlayedIsReadAgain) {
    ASSERT_TRUE(plat::StartMusicPlayer());
    int device = plat::OpenMusicDevice("FRL");
    ASSERT_EQ(device, 1);
    ASSERT_TRUE(plat::PlayMusicTrack(device, 6, 0));  // one second, once
    hl::Advance(1100);
    EXPECT_FALSE(plat::IsMusicPlaying(device));

    WriteWave(dir_ / "MUSIC" / "TRACK06.WAV", 66150);  // three seconds
    ASSERT_TRUE(plat::PlayMusicTrack(device, 6, 0));
    // 1100 ms is past the end of the old one-second file but inside the new three-second one, so
    // music still playing shows that the new file was read. After 3100 ms that one is over too.
    hl::Advance(1100);
    EXPECT_TRUE(plat::IsMusicPlaying(device));
    hl::Advance(2000);
    EXPECT_FALSE(plat::IsMusicPlaying(device));

    // The copy decoded earlier must not stand in for a file that is gone.
    fs::remove(dir_ / "MUSIC" / "TRACK06.WAV");
    EXPECT_FALSE(plat::PlayMusicTrack(device, 6, 0));
}

TEST_F(Audio, SoundEventsNameTheFileAndTheRequest) {
    ASSERT_NE(OpenDevice(), 0u);
    uint32_t w = plat::OpenWave(device_, "WAVE\\SHORT.WAV");
    plat::PlayWave(w, plat::kWaveLoop);
    plat::SetWaveVolume(w, -300);
    plat::StopWave(w, 500);
    plat::CloseWave(w);
    const auto& e = hl::SoundEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, hl::SoundEvent::Kind::WaveOpen);
    // The name is recorded as the caller wrote it, backslash included, not as the path found on
    // disk.
    EXPECT_EQ(e[0].file, "WAVE\\SHORT.WAV");
    EXPECT_EQ(e[1].kind, hl::SoundEvent::Kind::WavePlay);
    // The value depends on the request: 1 here for a looping play, then the volume, then the fade
    // in milliseconds.
    EXPECT_EQ(e[1].value, 1);
    EXPECT_EQ(e[2].value, -300);
    EXPECT_EQ(e[3].kind, hl::SoundEvent::Kind::WaveStop);
    EXPECT_EQ(e[3].value, 500);
    EXPECT_EQ(e[4].kind, hl::SoundEvent::Kind::WaveClose);
    for (const auto& ev : e) EXPECT_EQ(ev.wave, w);
}

}  // namespace
