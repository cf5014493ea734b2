// The audio system over the headless backend and the sound files our tool writes: the music
// state (what plays, what is recorded while music is off, what is queued), the channels and
// their waves, the effect call and its wait, and what happens without an audio device.
#include "framework/audio_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_wave.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;
namespace fs = std::filesystem;
using Kind = hl::SoundEvent::Kind;

namespace {

// Length of a game sound file in milliseconds, read through the program's own reader.
uint32_t LengthMs(const std::string& gameName) {
    // A check that stops the test cannot be used in a function that returns a value, so a failed
    // load is recorded and the function carries on.
    std::vector<int16_t> samples;
    EXPECT_TRUE(plat::LoadWaveFile(plat::ResolvePath(gameName), samples)) << gameName;
    // The division cuts to whole milliseconds, so a sound may last slightly longer than the
    // result. Tests that compare times leave a margin for this.
    return static_cast<uint32_t>(samples.size() * 1000 / plat::kMixRate);
}

// The events are returned as copies in the order they were logged, so a result stays usable after
// ClearSoundEvents.
std::vector<hl::SoundEvent> EventsOf(Kind kind) {
    std::vector<hl::SoundEvent> out;
    for (const hl::SoundEvent& e : hl::SoundEvents())
        if (e.kind == kind) out.push_back(e);
    return out;
}

TEST(WaveTable, NamesAreTheGamesFilesInTableOrder)
{
    struct Case {
        int id;
        const char* name;
    };
    // The samples include both sides of the change of folder, 21 and 22, and both ends of the
    // table, 0 and 138. The ids tried below, -1 and 139, lie just outside.
    const Case cases[] = {
        {0, "WAVE\\FANFARE\\F_AUSTRA.WAV"},  {9, "WAVE\\FANFARE\\F_GAI.WAV"},   {21, "WAVE\\FANFARE\\F_USAJU.WAV"},
        {22, "WAVE\\MAIN\\101_01_2.WAV"},    {34, "WAVE\\MAIN\\117_01_2.WAV"},  {48, "WAVE\\MAIN\\208_01_1.WAV"},
        {56, "WAVE\\MAIN\\304_02_1.WAV"},    {57, "WAVE\\MAIN\\305_01_1.WAV"},  {62, "WAVE\\MAIN\\305_06_1.WAV"},
        {84, "WAVE\\MAIN\\309_04_1.WAV"},    {93, "WAVE\\MAIN\\401_09_1.WAV"},  {96, "WAVE\\MAIN\\501_03_1.WAV"},
        {111, "WAVE\\MAIN\\601_15_1.WAV"},   {126, "WAVE\\MAIN\\602_15_1.WAV"}, {129, "WAVE\\MAIN\\603_03_1.WAV"},
        {133, "WAVE\\MAIN\\606_02_1.WAV"},   {137, "WAVE\\MAIN\\609_02_1.WAV"}, {138, "WAVE\\MAIN\\610_01_1.WAV"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(GetWaveFileName(c.id), nullptr) << c.id;
        EXPECT_STREQ(GetWaveFileName(c.id), c.name) << c.id;
    }
    for (int id : {-1, 139, 100000})
        EXPECT_EQ(GetWaveFileName(id), nullptr) << id;
}

TEST(BgmTracks, NumbersAreTracksTwoToTwentyTwo)
{
    for (int n = 0; n < kBgmCount; ++n) {
        BgmTrack t{};
        // Filling the struct with 0xAA first proves that GetBgmTrack clears the reserved bytes
        // itself; a zeroed struct would pass either way.
        std::memset(&t, 0xAA, sizeof t);
        ASSERT_EQ(GetBgmTrack(n, &t), 1);
        // Music numbers count from 0 and tracks from 2, so number 0 is track 2 and number 20 is
        // track 22.
        EXPECT_EQ(t.track, n + 2);
        for (uint8_t b : t.reserved)
            EXPECT_EQ(b, 0);
    }
    BgmTrack t{};
    EXPECT_EQ(GetBgmTrack(-1, &t), 0);
    EXPECT_EQ(GetBgmTrack(21, &t), 0);
}

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device must be present before Start, which opens the music and the sound library.
        // The setting belongs to the backend and not to one test, so TearDown puts it back too.
        hl::SetAudioDevicePresent(true);
        Start(FURLONGA_GAME_DIR);
    }
    void TearDown() override
    {
        // Also shuts the audio system down and makes it afresh.
        ResetFramework();
        hl::SetAudioDevicePresent(true);
    }
    // The program's start (after the framework's reset), which opens the music and the sound
    // library.
    void Start(const std::string& folder)
    {
        hl::Config c;
        c.programDirectory = folder;
        StartHeadlessFramework(c);
        // Events logged during the start are dropped, so the tests count just what their own calls
        // cause.
        hl::ClearSoundEvents();
    }
    // The position comes as minutes, seconds and CD frames, 75 to the second: 0 min 1 s 15 frames
    // is 1.2. When there is no position the result is -1, which no real position can give.
    static double MusicSeconds()
    {
        uint8_t track = 0, m = 0, s = 0, f = 0;
        if (!plat::GetMusicPosition(g_AudioSystem.cdDevice, track, m, s, f))
            return -1.0;
        return m * 60.0 + s + f / 75.0;
    }
    static uint32_t TrackMs(int number) { return LengthMs(plat::MusicTrackFileName(number + 2)); }
    // The reference stays good when a test assigns a new AudioSystem to the global, since the
    // assignment changes the same object in place.
    AudioSystem& a = g_AudioSystem;
};

TEST_F(AudioSystemTest, StartUpOpensTheMusicAndTheSoundLibrary)
{
    EXPECT_EQ(a.musicEnabled, 1);
    EXPECT_EQ(a.soundEnabled, 1);
    EXPECT_EQ(a.moviesAllowed, 1);
    // The two handles mark "not open" differently: -1 for the music device, 0 for the sound
    // library.
    EXPECT_NE(a.cdDevice, -1);
    EXPECT_NE(a.soundDevice, 0u);
    EXPECT_EQ(a.currentBgm, -1);
    EXPECT_EQ(a.IsBgmPlaying(), 0);
    EXPECT_EQ(a.GetCurrentBgm(), -1);
}

TEST_F(AudioSystemTest, ChangeBgmSwitchesReturnsThePreviousAndNeverRestartsThePlayingNumber)
{
    // ChangeBgm returns the number that was current before the call, or -1 when there was none, so
    // a caller can go back to it later.
    EXPECT_EQ(a.ChangeBgm(5, 1, 0), -1);
    EXPECT_EQ(a.GetCurrentBgm(), 5);
    // Letting 1.2 s pass tells going on from starting over: a restart would put the position back
    // near 0 and log a second MusicPlay.
    hl::Advance(1200);
    EXPECT_EQ(a.ChangeBgm(5, 1, 0), 5);
    EXPECT_EQ(EventsOf(Kind::MusicPlay).size(), 1u);
    EXPECT_GT(MusicSeconds(), 1.1);  // went on where it was

    EXPECT_EQ(a.ChangeBgm(8, 1, 0), 5);
    EXPECT_EQ(a.GetCurrentBgm(), 8);
    EXPECT_EQ(a.currentBgm, 8);
    EXPECT_LT(MusicSeconds(), 0.1);
}

TEST_F(AudioSystemTest, WithMusicOffChangeBgmOnlyRecordsAndSwitchingOnPlaysTheRecord)
{
    a.ChangeBgm(5, 1, 0);
    a.SetBgmEnabled(0);
    EXPECT_EQ(a.musicEnabled, 0);
    EXPECT_FALSE(plat::IsMusicPlaying(a.cdDevice));
    // The start of number 5 is dropped from the log, so the single MusicPlay expected at the end
    // is the one caused by switching on again.
    hl::ClearSoundEvents();

    EXPECT_EQ(a.ChangeBgm(7, 1, 0), 5);
    EXPECT_TRUE(EventsOf(Kind::MusicPlay).empty());
    EXPECT_EQ(a.GetCurrentBgm(), 7);  // the record while music is off
    EXPECT_EQ(a.IsBgmPlaying(), 0);

    a.SetBgmEnabled(1);
    EXPECT_EQ(a.IsBgmPlaying(), 1);
    EXPECT_EQ(a.GetCurrentBgm(), 7);
    a.SetBgmEnabled(1);  // no change: not started again
    EXPECT_EQ(EventsOf(Kind::MusicPlay).size(), 1u);
}

TEST_F(AudioSystemTest, OffAndOnAgainPlaysTheCurrentNumberAndQueuesTheQueuedOne)
{
    a.PlayBgm(3, 1, 0);
    // The last argument queues the number behind the playing one instead of replacing it, so
    // currentBgm stays 3 and queuedBgm becomes 4.
    a.PlayBgm(4, 1, 1);
    a.SetBgmEnabled(0);
    hl::ClearSoundEvents();
    a.SetBgmEnabled(1);

    const auto& e = hl::SoundEvents();
    // The order matters as well as the count: the current number has to be started before the
    // other can be queued behind it. Events carry tracks, so 3 and 4 show up as 5 and 6.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kind, Kind::MusicPlay);
    EXPECT_EQ(e[0].track, 5);
    EXPECT_EQ(e[1].kind, Kind::MusicQueue);
    EXPECT_EQ(e[1].track, 6);
    EXPECT_EQ(a.currentBgm, 3);
    EXPECT_EQ(a.queuedBgm, 4);
    EXPECT_EQ(a.GetCurrentBgm(), 3);
    // The queued number follows at the end of the current track's pass.
    hl::Advance(TrackMs(3) + 100);
    EXPECT_EQ(a.GetCurrentBgm(), 4);
}

TEST_F(AudioSystemTest, GetCurrentBgmMapsThePlayingTrackBackToItsNumber)
{
    a.PlayBgm(7, 1, 0);
    uint8_t track = 0, m = 0, s = 0, f = 0;
    ASSERT_TRUE(plat::GetMusicPosition(a.cdDevice, track, m, s, f));
    EXPECT_EQ(track, 9);
    EXPECT_EQ(a.GetCurrentBgm(), 7);
    for (int n = 0; n < kBgmCount; ++n) {
        // Number 20 is asked for with 0, to play once, and the others with 1. The calls follow
        // without a stop between them, so each replaces the music before it.
        EXPECT_EQ(a.PlayBgm(n, n == 20 ? 0 : 1, 0), 1) << n;
        EXPECT_EQ(a.GetCurrentBgm(), n);
    }
}

TEST_F(AudioSystemTest, StopBgmForgetsBothNumbers)
{
    a.PlayBgm(3, 1, 0);
    a.PlayBgm(4, 1, 1);
    a.StopBgm(10);
    EXPECT_EQ(a.currentBgm, -1);
    EXPECT_EQ(a.queuedBgm, -1);
    EXPECT_EQ(a.IsBgmPlaying(), 0);
    EXPECT_EQ(a.GetCurrentBgm(), -1);
    // Switching music off and on again after a stop plays nothing.
    a.SetBgmEnabled(0);
    // SetBgmEnabled starts what the two records name. StopBgm has set both to -1, so there is
    // nothing to start.
    a.SetBgmEnabled(1);
    EXPECT_EQ(a.IsBgmPlaying(), 0);
}

TEST_F(AudioSystemTest, TheAwardMusicPlaysOnceAndEnds)
{
    a.PlayBgm(20, 0, 0);
    EXPECT_EQ(a.GetCurrentBgm(), 20);
    // The extra 50 ms carries the clock past the end even though the length was rounded down.
    hl::Advance(TrackMs(20) + 50);
    EXPECT_EQ(a.IsBgmPlaying(), 0);
    EXPECT_EQ(a.GetCurrentBgm(), -1);
    EXPECT_EQ(a.currentBgm, 20);  // the record stays
    // Since nothing plays, asking for it again starts it again.
    EXPECT_EQ(a.ChangeBgm(20, 0, 0), -1);
    // ChangeBgm goes by what is playing and not by the record: currentBgm was still 20, yet the
    // call returned -1 and started the music afresh.
    EXPECT_EQ(a.IsBgmPlaying(), 1);
}

TEST_F(AudioSystemTest, WithoutAnAudioDeviceMusicIsOnlyRecordedAndSoundsPlayNothing)
{
    hl::SetAudioDevicePresent(false);
    // The fixture has already opened everything, so it is shut down before the object is
    // overwritten; the assignment alone would lose the open handles.
    g_AudioSystem.Shutdown();
    g_AudioSystem = AudioSystem{};
    EXPECT_EQ(a.Init(0, 0, 0), 0);
    EXPECT_EQ(a.OpenCd(), 0);
    EXPECT_EQ(a.musicEnabled, 0);
    EXPECT_EQ(a.soundEnabled, 0);

    EXPECT_EQ(a.PlayBgm(5, 1, 0), 1);  // only recorded
    // The 5 returned here is the record left by PlayBgm, since no music has played.
    EXPECT_EQ(a.ChangeBgm(6, 1, 0), 5);
    EXPECT_EQ(a.currentBgm, 6);
    EXPECT_EQ(a.GetCurrentBgm(), -1);  // no device to ask
    EXPECT_EQ(a.IsBgmPlaying(), 0);
    a.SetBgmEnabled(1);  // tries, and has nothing to play on
    EXPECT_EQ(a.IsBgmPlaying(), 0);

    EXPECT_EQ(a.PlaySound(30, 0, 0, 0), 0);
    EXPECT_EQ(a.IsSoundPlaying(0), 0);
    EXPECT_EQ(a.StopSound(0, 0, 1), 0);
    EXPECT_EQ(a.GetSoundVolume(0), 0);
    uint32_t before = plat::GetTickCount();
    PlaySoundEffect(29, 1);
    // The effect was asked for with a wait, but with no sound started the call returns without
    // moving the clock.
    EXPECT_EQ(plat::GetTickCount(), before);
    EXPECT_TRUE(hl::SoundEvents().empty());
}

TEST_F(AudioSystemTest, CdDisabledLeavesTheSoundsWorking)
{
    g_AudioSystem.Shutdown();
    g_AudioSystem = AudioSystem{};
    // The first argument switches the CD side off. Init still succeeds because the sound library
    // opened.
    EXPECT_EQ(a.Init(1, 0, 0), 1);
    EXPECT_EQ(a.musicEnabled, 0);
    EXPECT_EQ(a.PlayBgm(5, 1, 0), 1);  // music off: recorded
    // The flag is forced on to get past the branch that merely records; PlayBgm then reaches the
    // disabled CD side and returns 0.
    a.musicEnabled = 1;
    EXPECT_EQ(a.PlayBgm(5, 1, 0), 0);  // on, but the CD side is disabled
    EXPECT_EQ(a.PlaySound(30, 0, 0, 0), 1);
}

TEST_F(AudioSystemTest, AChannelReusesItsOpenWaveAndClosesItForAnotherId)
{
    ASSERT_EQ(a.PlaySound(30, 0, 2, 0), 1);
    ASSERT_EQ(a.PlaySound(30, 0, 2, 0), 1);
    auto opened = EventsOf(Kind::WaveOpen);
    // The second play of id 30 finds its wave still open on channel 2: two plays, one open.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, "WAVE\\MAIN\\111_01_1.WAV");
    // The handle is kept so that the stop and close below can be tied to this very wave.
    uint32_t first = opened[0].wave;
    EXPECT_EQ(EventsOf(Kind::WavePlay).size(), 2u);
    EXPECT_EQ(a.GetChannelSound(2), 30);

    hl::ClearSoundEvents();
    ASSERT_EQ(a.PlaySound(31, 0, 2, 0), 1);
    const auto& e = hl::SoundEvents();
    // The first three events are fixed: the old wave is stopped, then closed, and then the new one
    // is opened. Further events, such as the play itself, may follow.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Kind::WaveStop);
    EXPECT_EQ(e[0].wave, first);
    EXPECT_EQ(e[1].kind, Kind::WaveClose);
    EXPECT_EQ(e[1].wave, first);
    EXPECT_EQ(e[2].kind, Kind::WaveOpen);
    EXPECT_EQ(e[2].file, "WAVE\\MAIN\\112_01_1.WAV");
    EXPECT_EQ(a.GetChannelSound(2), 31);

    // Stopping with the close flag lets the channel go; the next play opens again.
    EXPECT_EQ(a.StopSound(2, 0, 1), 1);
    EXPECT_EQ(a.GetChannelSound(2), -1);
    // With the close flag the channel forgets both the wave and the id, so even the same id has to
    // be opened again.
    EXPECT_EQ(a.channelWave[2], 0u);
    hl::ClearSoundEvents();
    a.PlaySound(31, 0, 2, 0);
    EXPECT_EQ(EventsOf(Kind::WaveOpen).size(), 1u);
}

TEST_F(AudioSystemTest, IdsOutsideTheTableAndChannelsOutsideTheEightPlayNothing)
{
    // A valid wave goes on channel 1 first, so that the first bad id has something to close.
    ASSERT_EQ(a.PlaySound(30, 0, 1, 0), 1);
    for (int id : {-1, 139, 5000}) {
        EXPECT_EQ(a.PlaySound(id, 0, 1, 0), 0) << id;
        // The wave the channel held is closed on the way, as for any other id.
        EXPECT_EQ(a.channelWave[1], 0u);
        EXPECT_EQ(a.IsSoundPlaying(1), 0);
    }
    // PlaySound with a bad id drops the wave but leaves the remembered id, unlike StopSound with
    // the close flag, which sets it to -1.
    EXPECT_EQ(a.GetChannelSound(1), 30);  // the last id that played there
    for (int channel : {-1, 8, 100}) {
        EXPECT_EQ(a.PlaySound(30, 0, channel, 0), 0) << channel;
        EXPECT_EQ(a.IsSoundPlaying(channel), 0);
        EXPECT_EQ(a.StopSound(channel, 0, 1), 0);
        EXPECT_EQ(a.SetSoundVolume(channel, -100), 0);
        EXPECT_EQ(a.GetSoundVolume(channel), 0);
        // Failure is -1 here and not 0 as in the calls above, because 0 is a valid sound id.
        EXPECT_EQ(a.GetChannelSound(channel), -1);
    }
}

TEST_F(AudioSystemTest, LoopingSoundKeepsItsVolumeAndFadesOutWhenStopped)
{
    // The arguments are id, volume, channel and loop flag.
    ASSERT_EQ(a.PlaySound(127, -1500, 3, 1), 1);
    EXPECT_EQ(a.GetSoundVolume(3), -1500);
    EXPECT_EQ(a.SetSoundVolume(3, -300), 1);
    EXPECT_EQ(a.GetSoundVolume(3), -300);
    hl::Advance(60000);
    EXPECT_EQ(a.IsSoundPlaying(3), 1);
    // A stop with a fade time keeps the sound playing until the fade is over: still there at 2990
    // ms, gone at 3010. The last argument 0 leaves the wave open on its channel.
    EXPECT_EQ(a.StopSound(3, 3000, 0), 1);
    hl::Advance(2990);
    EXPECT_EQ(a.IsSoundPlaying(3), 1);
    hl::Advance(20);
    EXPECT_EQ(a.IsSoundPlaying(3), 0);
    EXPECT_EQ(a.GetChannelSound(3), 127);  // remembered for a restart
    // Volume 0 leaves the open wave's volume as it was.
    a.PlaySound(127, 0, 3, 1);
    // The wave stayed open through the stop, so it still has the -300 set earlier; the fade did
    // not change the stored volume.
    EXPECT_EQ(a.GetSoundVolume(3), -300);
}

TEST_F(AudioSystemTest, PlaySoundEffectWithWaitReturnsWhenTheEffectEnds)
{
    uint32_t length = LengthMs(GetWaveFileName(29));
    // The effect must outlast the 200 ms after which the click test below presses the button, as
    // that test plays the same id.
    ASSERT_GT(length, 300u);
    uint32_t start = plat::GetTickCount();
    PlaySoundEffect(29, 1);
    uint32_t waited = plat::GetTickCount() - start;
    EXPECT_GE(waited, length);
    // The wait may overshoot the end slightly, by its own step and the rounding of the length.
    EXPECT_LE(waited, length + 5);
    EXPECT_EQ(a.IsSoundPlaying(0), 0);
}

TEST_F(AudioSystemTest, WaitsEndWithTheSoundWhileAnotherProgramIsInFront)
{
    // The mouse reports nothing then, and the wait must still let time pass.
    hl::Play(hl::Script().Focus(false));
    const DisplayContext& dc = *g_App.FindDisplayContext(g_MainWindowHandle);
    // The change of focus arrives as a message, so messages are pumped until it has been handled.
    // The limit of 100 turns a change that never comes into a failure instead of an endless loop.
    for (int i = 0; i < 100 && dc.inputActive; ++i)
        g_App.PumpMessage();
    ASSERT_EQ(dc.inputActive, 0);
    const uint32_t length = LengthMs(GetWaveFileName(29));
    // The wait has to end by itself in both modes, whether or not a click may cut it short.
    for (int clickEnds : {1, 0}) {
        SCOPED_TRACE(clickEnds);
        ASSERT_EQ(a.PlaySound(29, 0, 0, 0), 1);
        const uint32_t start = plat::GetTickCount();
        a.WaitSound(0, clickEnds);
        const uint32_t waited = plat::GetTickCount() - start;
        EXPECT_GE(waited, length);
        EXPECT_LE(waited, length + 5);
    }
}

TEST_F(AudioSystemTest, PlaySoundEffectWaitIsEndedByAClick)
{
    // The script is set up before the effect starts and unfolds while PlaySoundEffect waits.
    hl::Play(hl::Script().Wait(200).Press(100, 100).Wait(30).Release(100, 100));
    uint32_t start = plat::GetTickCount();
    PlaySoundEffect(29, 1);
    uint32_t waited = plat::GetTickCount() - start;
    EXPECT_GE(waited, 200u);
    // 210 is below the 230 ms at which the button is let go, so it is the press that ends the
    // wait.
    EXPECT_LE(waited, 210u);
    EXPECT_EQ(a.IsSoundPlaying(0), 0);  // stopped on the way out
    auto stops = EventsOf(Kind::WaveStop);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().value, 0);
}

TEST_F(AudioSystemTest, PlaySoundEffectCutsOffTheEffectBefore)
{
    PlaySoundEffect(28, 0);
    EXPECT_EQ(a.IsSoundPlaying(0), 1);
    // Effect 28 is still playing. Clearing the log makes its stop the first event of the next
    // call.
    hl::ClearSoundEvents();
    PlaySoundEffect(34, 0);
    const auto& e = hl::SoundEvents();
    ASSERT_GE(e.size(), 1u);
    EXPECT_EQ(e[0].kind, Kind::WaveStop);
    EXPECT_EQ(a.GetChannelSound(0), 34);
    EXPECT_EQ(a.IsSoundPlaying(0), 1);
}

TEST_F(AudioSystemTest, SoundEffectsOptionOffPlaysNothing)
{
    // With the option off, even a call with a wait returns at once and the clock stands still.
    a.soundEnabled = 0;
    uint32_t start = plat::GetTickCount();
    PlaySoundEffect(29, 1);
    EXPECT_EQ(plat::GetTickCount(), start);
    EXPECT_TRUE(EventsOf(Kind::WavePlay).empty());
    a.soundEnabled = 1;
    PlaySoundEffect(34, 0);
    EXPECT_EQ(EventsOf(Kind::WavePlay).size(), 1u);
}

TEST_F(AudioSystemTest, TheSoundLibraryCanBeTerminatedAndStartedAgain)
{
    a.PlaySound(127, 0, 3, 1);
    a.TerminateSound();
    EXPECT_EQ(a.soundEnabled, 0);
    EXPECT_EQ(a.soundDevice, 0u);
    EXPECT_EQ(a.GetChannelSound(3), -1);
    EXPECT_EQ(a.IsSoundPlaying(3), 0);
    EXPECT_EQ(a.PlaySound(30, 0, 0, 0), 0);
    // TerminateSound cleared soundEnabled and the device, and PlaySound refuses until InitSound
    // has set them again. The channels start empty, so id 127 has to be played anew.
    EXPECT_EQ(a.InitSound(), 1);
    EXPECT_EQ(a.PlaySound(127, 0, 3, 1), 1);
    EXPECT_EQ(a.IsSoundPlaying(3), 1);
}

TEST_F(AudioSystemTest, ShutdownClosesEverything)
{
    a.PlayBgm(2, 1, 0);
    a.PlaySound(127, 0, 3, 1);
    a.Shutdown();
    EXPECT_EQ(a.cdDevice, -1);
    EXPECT_EQ(a.soundEnabled, 0);
    EXPECT_EQ(a.IsBgmPlaying(), 0);
    EXPECT_EQ(a.IsSoundPlaying(3), 0);
    // Shutting down twice has to be harmless because TearDown does it again after this test.
    a.Shutdown();  // a second time does nothing
}

TEST_F(AudioSystemTest, ADamagedWavePlaysNothingAndIsOpenedAgainNextTime)
{
    const fs::path dir = FreshTestFolder("audio_damaged");
    // The folders follow the table's name for id 30, WAVE\\MAIN\\111_01_1.WAV, below the program
    // folder.
    fs::create_directories(dir / "WAVE" / "MAIN");
    const fs::path file = dir / "WAVE" / "MAIN" / "111_01_1.WAV";
    {
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("RIFF\x10\0\0\0WAVEfmt ", f);
        std::fclose(f);
    }
    // This starts the framework a second time, now with the test's folder as the program's, so id
    // 30 leads to the damaged file.
    Start(dir.string());
    EXPECT_EQ(a.cdDevice, -1);  // no music here
    EXPECT_EQ(a.PlaySound(30, 0, 0, 0), 0);
    // A failed load leaves the channel without a wave or an id. That is why the next PlaySound
    // goes back to the file instead of reusing something broken.
    EXPECT_EQ(a.channelWave[0], 0u);
    EXPECT_EQ(a.GetChannelSound(0), -1);

    // The good file is named by its full path because the program folder is now the test's own.
    // Overwriting must be allowed, as the damaged file is still in place.
    fs::copy_file(plat::ResolvePath(std::string(FURLONGA_GAME_DIR) + "/WAVE/MAIN/111_01_1.WAV"), file,
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(a.PlaySound(30, 0, 0, 0), 1);
    EXPECT_EQ(a.GetChannelSound(0), 30);
    fs::remove_all(dir);
}

}  // namespace
