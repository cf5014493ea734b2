// The movie player on the headless backend: a film plays its length of virtual time, frame
// after frame, over the back buffer and leaves it as it was; clicks and keys skip a skippable
// film and not another; a looping film waits its gap and starts again; deactivation pauses
// the film and its sound; minimising takes the picture away; missing and damaged files fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "framework/audio_system.h"
#include "framework/movie_player.h"
#include "movie_writer.h"
#include "platform/audio.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

constexpr int kFilmW = 80, kFilmH = 60, kFrames = 10;
constexpr uint32_t kFilmMs = 1000;  // ten frames of 100 ms
constexpr uint16_t kBackground = 0x2108;

uint16_t FrameColour(int frame) { return uint16_t(0x7C00 | (frame + 1)); }

void WriteFilm(const std::string& path, bool sound) {
    movies::MovieWriter w(kFilmW, kFilmH, 100000);
    std::vector<uint16_t> frame(size_t(kFilmW) * kFilmH);
    for (int i = 0; i < kFrames; ++i) {
        std::fill(frame.begin(), frame.end(), FrameColour(i));
        frame[0] = 0x03E0;  // the top-left corner marks which way up the picture is
        w.AddFrame(frame.data());
    }
    if (sound) {
        movies::Sound s;
        s.rate = 8000;
        s.bits = 8;
        s.pcm.assign(8000, 128);
        w.SetSound(s);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(movies::WriteFile(path, w.Finish()));
}

class MoviePlayerTest : public FrameworkTest {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests side by side.
        folder_ = FreshTestFolder(std::string("movie_player_") +
                                  testing::UnitTest::GetInstance()->current_test_info()->name());
        WriteFilm(folder_ + "/MOVIE/TEST.AVI", true);
        std::ofstream(folder_ + "/MOVIE/BROKEN.AVI") << "RIFF\x10\x00\x00\x00" << "AVI junk";
        hl::Config config;
        config.programDirectory = folder_;
        StartHeadlessFramework(config);
        // Something for the film to cover.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) *g_Screen.back.At(x, y) = kBackground;
        hl::ClearSoundEvents();
    }
    void TearDown() override {
        hl::SetPumpHook(nullptr);
        CloseMovie(g_MainWindowHandle);
        FrameworkTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Plays, recording the colour at a point of the back buffer whenever it changes; returns
    // the virtual time the play took.
    uint32_t Play(const char* path, int loop, int skippable, int gap, const Rect* rect, int result = 1) {
        colours.clear();
        hl::SetPumpHook([this] {
            uint16_t c = *g_Screen.back.At(probe.x, probe.y);
            if (colours.empty() || colours.back() != c) colours.push_back(c);
        });
        uint32_t start = hl::Now();
        EXPECT_EQ(PlayMovieFile(path, loop, skippable, gap, rect), result);
        hl::SetPumpHook(nullptr);
        const uint16_t last = *g_Screen.back.At(probe.x, probe.y);  // after the film has closed
        if (colours.empty() || colours.back() != last) colours.push_back(last);
        return hl::Now() - start;
    }

    // Records, from now on, the colour in the middle of the back buffer with the virtual time
    // it appeared at.
    void RecordTimedColours(std::vector<std::pair<uint32_t, uint16_t>>& seen) {
        const uint32_t start = hl::Now();
        hl::SetPumpHook([&seen, start] {
            uint16_t c = *g_Screen.back.At(400, 300);
            if (seen.empty() || seen.back().second != c) seen.emplace_back(hl::Now() - start, c);
        });
    }
    // Lets the rest of a case's input pass, and forgets it, before the next case.
    void DrainInput(uint32_t ms) {
        hl::Advance(ms);
        while (g_App.PumpMessage() || !hl::ScriptDone()) {}
        Context().ClearInput();
        Context().ClearButtons();
    }

    std::string folder_;
    Point probe{400, 300};
    std::vector<uint16_t> colours;
};

std::vector<uint16_t> AllFrames() {
    std::vector<uint16_t> v;
    for (int i = 0; i < kFrames; ++i) v.push_back(FrameColour(i));
    return v;
}

}  // namespace

TEST(MovieTable, FileNamesInOrder) {
    EXPECT_STREQ(GetMovieFileName(0), "MOVIE\\FRLOP.AVI");
    EXPECT_STREQ(GetMovieFileName(1), "MOVIE\\17.AVI");
    EXPECT_STREQ(GetMovieFileName(21), "MOVIE\\01.AVI");
    EXPECT_STREQ(GetMovieFileName(42), "MOVIE\\31.AVI");
    EXPECT_EQ(GetMovieFileName(43), nullptr);
    EXPECT_EQ(GetMovieFileName(-1), nullptr);
}

TEST_F(MoviePlayerTest, PlaysItsLengthFrameByFrameAndLeavesTheScreenAsItWas) {
    uint32_t took = Play("MOVIE\\TEST.AVI", 0, 1, 0, nullptr);
    EXPECT_GE(took, kFilmMs);
    EXPECT_LE(took, kFilmMs + 20);
    std::vector<uint16_t> want = {kBackground};
    for (uint16_t c : AllFrames()) want.push_back(c);
    want.push_back(kBackground);
    EXPECT_EQ(colours, want);
    EXPECT_EQ(g_MoviePlayer.open, 0);
    EXPECT_EQ(*g_Screen.back.At(360, 270), kBackground);
}

TEST_F(MoviePlayerTest, CentredAtItsSizeOrScaledIntoARectangle) {
    // Centred: 80 x 60 at (360, 270), the right way up.
    bool checked = false;
    hl::SetPumpHook([&] {
        if (checked || !g_MoviePlayer.playing) return;
        checked = true;
        EXPECT_EQ(*g_Screen.back.At(360, 270), 0x03E0);
        EXPECT_EQ(*g_Screen.back.At(439, 329), FrameColour(0));
        EXPECT_EQ(*g_Screen.back.At(359, 270), kBackground);
        EXPECT_EQ(*g_Screen.back.At(440, 329), kBackground);
    });
    EXPECT_EQ(PlayMovieFile("MOVIE\\TEST.AVI", 0, 1, 0, nullptr), 1);
    EXPECT_TRUE(checked);

    // In the race films' rectangle, six times the size.
    const Rect rect(160, 72, 480, 360);
    checked = false;
    hl::SetPumpHook([&] {
        if (checked || !g_MoviePlayer.playing) return;
        checked = true;
        EXPECT_EQ(*g_Screen.back.At(160, 72), 0x03E0);
        EXPECT_EQ(*g_Screen.back.At(165, 77), 0x03E0);
        EXPECT_EQ(*g_Screen.back.At(166, 72), FrameColour(0));
        EXPECT_EQ(*g_Screen.back.At(639, 431), FrameColour(0));
        EXPECT_EQ(*g_Screen.back.At(640, 431), kBackground);
        EXPECT_EQ(*g_Screen.back.At(159, 72), kBackground);
        EXPECT_EQ(*g_Screen.back.At(639, 432), kBackground);
    });
    EXPECT_EQ(PlayMovieFile("MOVIE\\TEST.AVI", 0, 1, 0, &rect), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(*g_Screen.back.At(400, 300), kBackground);
}

TEST_F(MoviePlayerTest, SkipsOnlyWhatMayBeSkipped) {
    const Rect rect(160, 72, 480, 360);
    struct Case {
        const char* what;
        int skippable;
        hl::Script input;
        uint32_t endsAfter;
    } cases[] = {
        {"click on the film", 1, hl::Script().Wait(300).Click(400, 300), 300},
        {"click beside the film", 1, hl::Script().Wait(300).Click(50, 50), 300},
        {"right click", 1, hl::Script().Wait(300).Click(400, 300, 2), 300},
        {"key", 1, hl::Script().Wait(300).Key(plat::vk::Space), 300},
        {"click, not skippable", 0, hl::Script().Wait(300).Click(400, 300), kFilmMs},
        {"key, not skippable", 0, hl::Script().Wait(300).Key(plat::vk::Return), kFilmMs},
        {"nothing", 1, hl::Script(), kFilmMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hl::Play(c.input);
        uint32_t took = Play("MOVIE\\TEST.AVI", 0, c.skippable, 0, &rect);
        EXPECT_GE(took, c.endsAfter);
        EXPECT_LE(took, c.endsAfter + 20);
        EXPECT_EQ(*g_Screen.back.At(400, 300), kBackground);
        DrainInput(200);
    }
}

TEST_F(MoviePlayerTest, AClickOnTheFilmAsksToSkipIt) {
    // The click reaches the player itself, not only the input state.
    hl::Play(hl::Script().Wait(200).Press(400, 300));
    hl::SetPumpHook([&] {
        if (g_MoviePlayer.skipRequest) {
            EXPECT_EQ(g_MoviePlayer.skippable, 1);
        }
    });
    EXPECT_EQ(PlayMovieFile("MOVIE\\TEST.AVI", 0, 1, 0, nullptr), 1);
    EXPECT_EQ(g_MoviePlayer.skipRequest, 1);
}

TEST_F(MoviePlayerTest, LoopsWithItsGapUntilSkipped) {
    struct Case {
        int gap;
        uint32_t clickAt;
        uint32_t endsAfter;
        int plays;
    } cases[] = {
        {2, 2600, 2600, 3},  // 0-1000 play, 200 gap, 1200-2200 play, 200 gap, 2400-... play
        {0, 2500, 2500, 3},  // restarts at once: 0, 1000, 2000
        {3, 1100, 1100, 1},  // input during the gap ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        hl::Play(hl::Script().Wait(c.clickAt).Click(400, 300));
        uint32_t took = Play("MOVIE\\TEST.AVI", 1, 1, c.gap, nullptr);
        EXPECT_GE(took, c.endsAfter);
        EXPECT_LE(took, c.endsAfter + 40);
        int plays = 0;
        for (uint16_t colour : colours) plays += colour == FrameColour(0);
        EXPECT_EQ(plays, c.plays);
        DrainInput(100);
    }
}

TEST_F(MoviePlayerTest, DeactivationPausesTheFilmAndItsSound) {
    hl::Play(hl::Script().Wait(350).Focus(false).Wait(600).Focus(true));
    std::vector<std::pair<uint32_t, uint16_t>> seen;
    uint32_t start = hl::Now();
    RecordTimedColours(seen);
    EXPECT_EQ(PlayMovieFile("MOVIE\\TEST.AVI", 0, 0, 0, nullptr), 1);
    uint32_t took = hl::Now() - start;
    EXPECT_GE(took, kFilmMs + 600);
    EXPECT_LE(took, kFilmMs + 620);
    // Frame 3 stays from 350 ms until the film resumes at 950 ms; frame 4 follows 50 ms later.
    bool frame3 = false;
    for (auto [at, colour] : seen) {
        if (colour == FrameColour(3)) frame3 = true;
        if (colour == FrameColour(4)) {
            EXPECT_GE(at, 1000u);
            EXPECT_LE(at, 1010u);
        }
    }
    EXPECT_TRUE(frame3);
    // The film's sound: opened and played at the start, stopped for the pause, played on from
    // where it stopped, and closed at the end.
    using K = hl::SoundEvent::Kind;
    std::vector<K> kinds;
    for (const hl::SoundEvent& e : hl::SoundEvents()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::WaveOpen, K::WavePlay, K::WaveStop, K::WaveClose, K::WaveOpen, K::WavePlay,
                                     K::WaveStop, K::WaveClose}));
}

TEST_F(MoviePlayerTest, MinimisingTakesThePictureAway) {
    // Minimising also takes the focus away, so the film pauses too.
    hl::Play(hl::Script().Wait(300).Minimize().Wait(300).Restore());
    std::vector<std::pair<uint32_t, uint16_t>> seen;
    uint32_t start = hl::Now();
    RecordTimedColours(seen);
    EXPECT_EQ(PlayMovieFile("MOVIE\\TEST.AVI", 0, 0, 0, nullptr), 1);
    bool hidden = false, back = false;
    for (auto [at, colour] : seen) {
        if (at >= 300 && at < 305 && colour == kBackground) hidden = true;
        if (at >= 600 && at < 605 && colour == FrameColour(3)) back = true;
        EXPECT_FALSE(at > 305 && at < 600 && colour != kBackground) << at;
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(back);
    EXPECT_GE(hl::Now() - start, kFilmMs + 300);
    EXPECT_LE(hl::Now() - start, kFilmMs + 320);
}

TEST_F(MoviePlayerTest, MissingAndDamagedFilesFail) {
    Play("MOVIE\\NONE.AVI", 0, 1, 0, nullptr, 0);
    Play("MOVIE\\BROKEN.AVI", 0, 1, 0, nullptr, 0);
    Play(nullptr, 0, 1, 0, nullptr, 0);
    EXPECT_EQ(g_MoviePlayer.open, 0);
    EXPECT_EQ(*g_Screen.back.At(400, 300), kBackground);
}

TEST_F(MoviePlayerTest, NotificationsOfOtherMoviesAreIgnored) {
    ASSERT_EQ(OpenMovie(g_MainWindowHandle, "MOVIE\\TEST.AVI"), 1);
    StartMovie(g_MainWindowHandle, nullptr);
    EXPECT_EQ(OnMovieNotify(kMovieNotifySuccessful, g_MoviePlayer.deviceId + 1), 0);
    EXPECT_EQ(OnMovieNotify(2, g_MoviePlayer.deviceId), 0);
    EXPECT_EQ(g_MoviePlayer.playing, 1);
    EXPECT_EQ(OnMovieNotify(kMovieNotifySuccessful, g_MoviePlayer.deviceId), 1);
    EXPECT_EQ(g_MoviePlayer.playing, 0);
    EXPECT_EQ(CloseMovie(g_MainWindowHandle), 1);
    EXPECT_EQ(CloseMovie(g_MainWindowHandle), 0);
}

TEST_F(MoviePlayerTest, ACloseRequestClosesTheFilmAndEndsTheProgram) {
    hl::Play(hl::Script().Wait(300).CloseRequest());
    int code = -1;
    try {
        PlayMovieFile("MOVIE\\TEST.AVI", 0, 0, 0, nullptr);
    } catch (const plat::ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(g_MoviePlayer.open, 0);
}

// ---- The program's movie call ------------------------------------------------------------

TEST_F(MoviePlayerTest, PlayMovieFindsTheFilmBesideTheProgramOrInTheCdFolder) {
    WriteFilm(folder_ + "/MOVIE/17.AVI", false);      // movie 1
    WriteFilm(folder_ + "/CD/MOVIE/19.AVI", false);   // movie 2
    const Rect rect(160, 72, 480, 360);
    struct Case {
        int n;
        int result;
        bool box;
    } cases[] = {{1, 1, false}, {2, 1, false}, {3, 0, true}, {43, 0, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        size_t boxes = hl::Boxes().size();
        bool played = false;
        hl::SetPumpHook([&] { played = played || g_MoviePlayer.playing; });
        uint32_t start = hl::Now();
        EXPECT_EQ(g_AudioSystem.PlayMovie(c.n, 0, 1, &rect), c.result);
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(played, c.result == 1);
        if (c.result) {
            EXPECT_GE(hl::Now() - start, kFilmMs);
        }
        ASSERT_EQ(hl::Boxes().size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(hl::Boxes().back().text, plat::Cp932ToUtf8("動画ファイルが開けません"));  // recorded as UTF-8
            EXPECT_EQ(hl::Boxes().back().style, plat::kBoxIconWarning);
        }
    }
}

TEST_F(MoviePlayerTest, PlayMovieShutsTheSoundLibraryAndTheMusicDownAroundTheFilm) {
    WriteFilm(folder_ + "/MOVIE/17.AVI", true);
    struct Case {
        int soundOption;
        int musicOption;
        bool exists;
    } cases[] = {{1, 1, true}, {0, 1, true}, {1, 0, true}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundOption << " " << c.musicOption << " " << c.exists);
        ASSERT_EQ(g_AudioSystem.InitSound(), 1);
        // The game's options are what the film gives back, whatever the players' flags say.
        SetSoundEffectsOn(c.soundOption);
        SetMusicOn(c.musicOption);
        g_AudioSystem.soundEnabled = 1;
        g_AudioSystem.musicEnabled = 1;
        g_AudioSystem.PlayBgm(3, 1, 0);
        uint32_t before = g_AudioSystem.soundDevice;
        int soundDuringFilm = -1, musicDuringFilm = -1;
        hl::SetPumpHook([&] {
            if (!g_MoviePlayer.playing) return;
            soundDuringFilm = g_AudioSystem.soundEnabled;
            musicDuringFilm = g_AudioSystem.currentBgm;
        });
        g_AudioSystem.PlayMovie(c.exists ? 1 : 5, 0, 1, nullptr);
        hl::SetPumpHook(nullptr);
        if (c.exists) {
            EXPECT_EQ(soundDuringFilm, 0);
            EXPECT_EQ(musicDuringFilm, -1);
        }
        // Started again afresh, with the options as they were; the music stays stopped.
        EXPECT_NE(g_AudioSystem.soundDevice, 0u);
        EXPECT_NE(g_AudioSystem.soundDevice, before);
        EXPECT_EQ(g_AudioSystem.soundEnabled, c.soundOption);
        EXPECT_EQ(g_AudioSystem.musicEnabled, c.musicOption);
        EXPECT_EQ(IsSoundEffectsOn(), c.soundOption);
        EXPECT_EQ(IsMusicOn(), c.musicOption);
        EXPECT_EQ(g_AudioSystem.currentBgm, -1);
    }
}

TEST_F(MoviePlayerTest, NoMoviesWhenTheyAreOff) {
    WriteFilm(folder_ + "/MOVIE/17.AVI", false);
    for (int which = 0; which < 2; ++which) {
        g_AudioSystem.moviesAllowed = which == 0 ? 0 : 1;
        g_AudioSystem.moviesDisabled = which == 1 ? 1 : 0;
        size_t boxes = hl::Boxes().size();
        uint32_t device = g_AudioSystem.soundDevice;
        EXPECT_EQ(g_AudioSystem.PlayMovie(1, 0, 1, nullptr), 0);
        EXPECT_EQ(hl::Boxes().size(), boxes);
        EXPECT_EQ(g_AudioSystem.soundDevice, device);  // the sound library was not touched
    }
}
