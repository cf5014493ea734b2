// The game's own films, played headless from the data the build makes: the opening movie at
// the start of the program, skipped or seen to its end, and a race film in the rectangle of
// the race's title card. A few frames of each are written as pictures to look at.
#include <gtest/gtest.h>

#include <string>

#include "framework/audio_system.h"
#include "framework/movie_player.h"
#include "game/title_flow.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

struct MovieProgramRun {
    int exitCode = -1;
    uint32_t movieEnded = 0;  // virtual time from the start of the program
    bool sawOpening = false;
    bool backdropAfter = false;
    int fullScreenAt3s = -1;  // the window at 3 s: 1 full screen, 0 not
};

MovieProgramRun RunMovieProgram(const hl::Script& script, const std::string& pictures) {
    MovieProgramRun run;
    uint32_t start = 0;
    int written = 0;
    bool wasOpen = false;
    bool started = false;
    run.exitCode = RunProgramFromEntry(script, [&] {
        if (!started) {
            started = true;
            start = hl::Now();
        }
        const uint32_t t = hl::Now() - start;
        if (t >= 3000 && run.fullScreenAt3s < 0) run.fullScreenAt3s = hl::Window().fullScreen ? 1 : 0;
        if (g_MoviePlayer.playing) {
            const Rect& r = g_MoviePlayer.videoRect;
            run.sawOpening = run.sawOpening || (g_MoviePlayer.file.Width() == 800 && g_MoviePlayer.file.Height() == 600 &&
                                                r.x == 0 && r.y == 0 && r.w == 800 && r.h == 600);
            const uint32_t at[] = {2000, 5000, 11500};
            if (!pictures.empty() && written < 3 && t >= at[written])
                hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/" + pictures + "_" +
                                        std::to_string(written++) + ".png");
        }
        if (wasOpen && !g_MoviePlayer.open && !run.movieEnded) run.movieEnded = t;
        wasOpen = g_MoviePlayer.open;
        if (run.movieEnded) run.backdropAfter = run.backdropAfter || (g_BackdropWindow.style & kStyleShown);
    });
    EXPECT_TRUE(hl::Boxes().empty());
    ResetFramework();
    return run;
}

}  // namespace

TEST(Movies, TheOpeningPlaysAtTheStartAndAKeySkipsIt) {
    MovieProgramRun run = RunMovieProgram(hl::Script().Wait(1500).Key(plat::vk::Escape).Wait(500).CloseRequest(), "");
    EXPECT_TRUE(run.sawOpening);
    EXPECT_GE(run.movieEnded, 1500u);
    EXPECT_LT(run.movieEnded, 1600u);
    EXPECT_TRUE(run.backdropAfter);
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Movies, TheOpeningUnskippedPlaysToItsEnd) {
    MovieProgramRun run = RunMovieProgram(hl::Script().Wait(20000).CloseRequest(), "opening");
    EXPECT_TRUE(run.sawOpening);
    EXPECT_GT(run.movieEnded, 10000u);
    EXPECT_LT(run.movieEnded, 20000u);
    EXPECT_TRUE(run.backdropAfter);
}

// The game starts in full screen; Alt+Enter while the opening plays puts it in a window, and is
// no key that skips the film.
TEST(Movies, AltEnterDuringTheOpeningSwitchesFullScreenWithoutSkippingIt) {
    MovieProgramRun run = RunMovieProgram(hl::Script().Wait(1500).Chord(plat::vk::Menu, plat::vk::Return).Wait(20000).CloseRequest(), "");
    EXPECT_TRUE(run.sawOpening);
    EXPECT_EQ(run.fullScreenAt3s, 0);
    EXPECT_GT(run.movieEnded, 10000u);
}

class RaceFilm : public GameFolderTest {};

TEST_F(RaceFilm, PlaysInTheTitleCardsRectangle) {
    ShowMainWindow();
    ShowBackdropWindow();
    const Rect rect(160, 72, 480, 360);
    const uint16_t outside = *g_Screen.back.At(100, 100);
    bool inRect = false, pictureWritten = false;
    const uint32_t start = hl::Now();
    hl::SetPumpHook([&] {
        if (!g_MoviePlayer.playing) return;
        const Rect& r = g_MoviePlayer.videoRect;
        inRect = inRect || (r.x == 160 && r.y == 72 && r.w == 480 && r.h == 360);
        EXPECT_EQ(*g_Screen.back.At(100, 100), outside);
        if (!pictureWritten && hl::Now() - start >= 3000) {
            pictureWritten = true;
            hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race_film.png");
        }
    });
    EXPECT_EQ(g_AudioSystem.PlayMovie(21, 0, 1, &rect), 1);  // MOVIE\01.AVI
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(inRect);
    EXPECT_TRUE(pictureWritten);
    EXPECT_GE(hl::Now() - start, 4000u);
    EXPECT_TRUE(hl::Boxes().empty());
}
