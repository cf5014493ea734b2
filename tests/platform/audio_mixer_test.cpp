// The mixer: voices that end, loop and fade; volumes in hundredths of a decibel; the music
// voice with its queue; rendering and advancing moving the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

using plat::AudioMixer;

// A flat buffer makes one output sample enough to read the gain: 10000 rendered as 1000 means a
// tenth.
AudioMixer::Samples Constant(size_t n, int16_t value) {
    return std::make_shared<const std::vector<int16_t>>(n, value);
}

// The buffer starts at 12345, so a sample that Render leaves unwritten cannot pass for silence,
// which the tests expect as 0.
std::vector<int16_t> Render(AudioMixer& m, size_t n) {
    std::vector<int16_t> out(n, 12345);
    m.Render(out.data(), n);
    return out;
}

// The playing track and its position in frames; nothing when no music plays.
using MusicAt = std::pair<int, uint64_t>;
// Folds the result and both output arguments into one value, so a single comparison also covers
// the case that nothing plays.
std::optional<MusicAt> Music(const AudioMixer& m) {
    int track = 0;
    uint64_t frame = 0;
    if (!m.MusicPosition(track, frame)) return std::nullopt;
    return MusicAt(track, frame);
}

constexpr uint64_t kFramesPerMs = plat::kMixRate / 1000;  // 22 (22.05, rounded down)

TEST(AudioMixer, GainFollowsTheAttenuationScale) {
    struct Case {
        int32_t volume;
        float gain;
    };
    // The gain is 10^(volume/2000): -600 gives 10^-0.3, about 0.5012. Volumes above 0 do not
    // amplify.
    const Case cases[] = {{0, 1.0f}, {500, 1.0f}, {-2000, 0.1f}, {-4000, 0.01f}, {-600, 0.5012f}, {-10000, 0.0f}, {-20000, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::GainOf(c.volume), c.gain, 1e-4f) << c.volume;
}

TEST(AudioMixer, OneShotEndsAtItsLastSampleAndLoopGoesOn) {
    for (bool render : {false, true}) {
        SCOPED_TRACE(render ? "rendering" : "advancing");
        AudioMixer m;
        uint32_t once = m.AddVoice(Constant(1000, 100));
        uint32_t looped = m.AddVoice(Constant(300, 100));
        EXPECT_FALSE(m.VoicePlaying(once));
        ASSERT_TRUE(m.PlayVoice(once, false));
        ASSERT_TRUE(m.PlayVoice(looped, true));
        auto step = [&](size_t n) {
            if (render)
                Render(m, n);
            else
                m.Advance(n);
        };
        // After 999 of its 1000 frames the one-shot has one left, and the next step uses it up.
        // The 300-frame loop has wrapped three times by then.
        step(999);
        EXPECT_TRUE(m.VoicePlaying(once));
        step(1);
        EXPECT_FALSE(m.VoicePlaying(once));
        step(100000);
        EXPECT_TRUE(m.VoicePlaying(looped));
    }
}

TEST(AudioMixer, RenderMixesAtEachVoicesVolumeAndClampsTheSum) {
    AudioMixer m;
    uint32_t a = m.AddVoice(Constant(100, 10000));
    uint32_t b = m.AddVoice(Constant(100, 10000));
    m.SetVoiceVolume(a, -2000);  // a tenth
    m.PlayVoice(a, false);
    std::vector<int16_t> out = Render(m, 4);
    EXPECT_EQ(out[0], 1000);
    m.PlayVoice(b, false);
    // The new volume reaches a voice that is already playing, so the next sum is 10000 + 10000 +
    // 20000.
    m.SetVoiceVolume(a, 0);
    auto c = m.AddVoice(Constant(100, 20000));
    m.PlayVoice(c, false);
    out = Render(m, 4);
    EXPECT_EQ(out[0], 32767);  // 40,000 clamped, not wrapped round
    m.StopVoice(a, 0);
    m.StopVoice(b, 0);
    m.StopVoice(c, 0);
    out = Render(m, 4);
    EXPECT_EQ(out[0], 0);
}

TEST(AudioMixer, VolumeIsClampedAndKeptPerVoice) {
    AudioMixer m;
    uint32_t v = m.AddVoice(Constant(10, 1));
    EXPECT_EQ(m.VoiceVolume(v), 0);
    m.SetVoiceVolume(v, 300);
    EXPECT_EQ(m.VoiceVolume(v), 0);
    m.SetVoiceVolume(v, -25000);
    EXPECT_EQ(m.VoiceVolume(v), -10000);
    m.SetVoiceVolume(v, -1485);
    EXPECT_EQ(m.VoiceVolume(v), -1485);
    EXPECT_EQ(m.VoiceVolume(9999), 0);  // no such voice
}

TEST(AudioMixer, FadeOutLowersTheLevelAndEndsThePlay) {
    AudioMixer m;
    uint32_t v = m.AddVoice(Constant(100000, 10000));
    m.PlayVoice(v, true);
    m.StopVoice(v, 100);
    // 100 ms at 22050 frames a second are 2205 frames. The first render covers 1102 of them, so
    // its last sample lies about half way down a straight ramp, near 5000. The second covers 1112
    // and runs 9 frames past the end, where the voice must have stopped although it loops.
    const size_t fade = 100 * plat::kMixRate / 1000;
    std::vector<int16_t> out = Render(m, fade / 2);
    EXPECT_NEAR(out.front(), 10000, 10);
    EXPECT_NEAR(out.back(), 5000, 20);
    EXPECT_TRUE(m.VoicePlaying(v));
    out = Render(m, fade / 2 + 10);
    EXPECT_FALSE(m.VoicePlaying(v));
    EXPECT_EQ(out.back(), 0);
    // Playing again starts over at full level.
    m.PlayVoice(v, false);
    out = Render(m, 2);
    EXPECT_EQ(out[0], 10000);
}

TEST(AudioMixer, AdvancingAndRenderingAgree) {
    // The same requests, one mixer moved on by rendering and one by advancing.
    AudioMixer a, b;
    for (AudioMixer* m : {&a, &b}) {
        uint32_t x = m->AddVoice(Constant(5000, 100));
        uint32_t y = m->AddVoice(Constant(777, 100));
        m->PlayVoice(x, false);
        m->PlayVoice(y, true);
        m->StopVoice(y, 200);
        m->PlayMusic(5, Constant(3000, 50), false);
        m->QueueMusic(6, Constant(2000, 50), true);
    }
    // The steps add up to 1, 11, 344, 1344, 3566 and 7566 frames. Track 5 ends at 3000, inside the
    // fifth step, so both mixers must carry the other 566 frames into track 6. The last step
    // passes the end of y's fade at 4410 and of x at 5000.
    const size_t steps[] = {1, 10, 333, 1000, 2222, 4000};
    for (size_t n : steps) {
        Render(a, n);
        b.Advance(n);
        EXPECT_EQ(a.VoicePlaying(1), b.VoicePlaying(1)) << n;
        EXPECT_EQ(a.VoicePlaying(2), b.VoicePlaying(2)) << n;
        EXPECT_EQ(Music(a), Music(b)) << n;
    }
}

TEST(AudioMixer, MusicLoopsUntilAQueuedTrackFollowsAtTheEndOfThePass) {
    AudioMixer m;
    EXPECT_FALSE(m.MusicPlaying());
    m.PlayMusic(3, Constant(1000, 1), true);
    m.Advance(2500);
    // 2500 frames are two passes of 1000 and 500 of the third: the position counts from the start
    // of the current pass.
    EXPECT_EQ(Music(m), MusicAt(3, 500));
    m.QueueMusic(4, Constant(800, 1), true);
    m.Advance(499);
    EXPECT_EQ(Music(m), MusicAt(3, 999));
    // One frame finishes the pass and the other 100 go to track 4, so no time is lost at the
    // change.
    m.Advance(1 + 100);
    EXPECT_EQ(Music(m), MusicAt(4, 100));
}

TEST(AudioMixer, OneShotMusicEndsOrHandsOverToTheQueue) {
    AudioMixer m;
    m.PlayMusic(22, Constant(1000, 1), false);
    m.Advance(1000);
    EXPECT_FALSE(m.MusicPlaying());

    m.PlayMusic(22, Constant(1000, 1), false);
    m.QueueMusic(2, Constant(1000, 1), false);
    m.Advance(1500);
    EXPECT_EQ(Music(m), MusicAt(2, 500));
}

TEST(AudioMixer, QueueWithNothingPlayingStartsAtOnceAndPlayNowEmptiesTheQueue) {
    AudioMixer m;
    m.QueueMusic(7, Constant(1000, 1), true);
    EXPECT_EQ(Music(m), MusicAt(7, 0));

    m.QueueMusic(8, Constant(1000, 1), true);
    m.PlayMusic(9, Constant(1000, 1), false);
    // Were 8 still queued, it would follow 9 after 1000 frames and, as it loops, still be playing
    // at 1200.
    m.Advance(1200);
    EXPECT_FALSE(m.MusicPlaying());  // 9 played once; 8 was dropped
}

TEST(AudioMixer, StoppedMusicFadesOutButCountsAsStoppedAtOnce) {
    AudioMixer m;
    m.PlayMusic(2, Constant(100000, 10000), true);
    Render(m, 10);
    m.StopMusic(200);
    EXPECT_FALSE(m.MusicPlaying());
    // The fade lasts 4410 frames. This render takes 2200 of them; the next takes 2640 more and so
    // ends in silence.
    std::vector<int16_t> out = Render(m, 100 * kFramesPerMs);
    EXPECT_GT(out.front(), 9000);
    EXPECT_GT(out.back(), 3000);  // still sounding half way through the fade
    out = Render(m, 120 * kFramesPerMs);
    EXPECT_EQ(out.back(), 0);
}

TEST(AudioMixer, RemovedVoicesAreGone) {
    AudioMixer m;
    uint32_t v = m.AddVoice(Constant(100, 1000));
    m.PlayVoice(v, true);
    m.RemoveVoice(v);
    EXPECT_FALSE(m.HasVoice(v));
    EXPECT_FALSE(m.PlayVoice(v, false));
    EXPECT_FALSE(m.VoicePlaying(v));
    EXPECT_EQ(Render(m, 3)[0], 0);
    uint32_t w = m.AddVoice(Constant(100, 1000));
    EXPECT_NE(w, v);  // ids are not reused
    EXPECT_FALSE(m.PlayVoice(m.AddVoice(Constant(0, 0)), false));  // nothing to play
}

}  // namespace
