// Movies: the opening movie and the big races' films, played from our own movie files
// (movie_file.h) over the main window, centred at the film's size or in a given rectangle.
// Playing is modal: the caller waits until the film ends or, when the play is skippable, a
// click or a key skips it. The film is paced by the tick count (so the headless backend plays
// it in its length of virtual time), drawn straight into the back buffer over whatever the
// windows show there, and taken away again when it closes. Losing the application's
// activation pauses a playing film, and its sound; getting it back resumes both.
//
// The end of a play arrives as a plat::msg::MovieNotify message through the window procedure,
// as from a media device: wParam 1 (successful), lParam the id of the open movie.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/geometry.h"
#include "framework/movie_file.h"
#include "platform/platform.h"

constexpr int kMovieCount = 43;
constexpr uint64_t kMovieNotifySuccessful = 1;

// MOVIE\FRLOP.AVI for 0, MOVIE\NN.AVI for 1..42; null outside.
const char* GetMovieFileName(int n);

struct MoviePlayer {
    uint32_t deviceId = 0;  // the open movie's id; a new one for every open
    int32_t open = 0;
    int32_t playing = 0;    // from the start of a play to its end notification
    int32_t paused = 0;     // while the application is inactive
    int32_t shown = 0;      // the picture is on the screen (not while minimised)
    int32_t hooked = 0;     // clicks on the picture reach MovieHookProc
    int32_t skippable = 0;
    int32_t skipRequest = 0;
    Rect videoRect;         // in main-window client coordinates

    // The player behind the interface.
    MovieFile file;
    uint32_t playStart = 0;     // tick count at film time 0 of the current play
    uint32_t pausedAt = 0;      // film time when paused
    int64_t shownFrame = -1;    // the frame on the screen, -1 none yet
    int32_t endPosted = 0;
    std::vector<uint16_t> savedPixels;  // the back buffer under the picture
    Rect savedRect;
    uint32_t soundDevice = 0;
    uint32_t soundWave = 0;
};

extern MoviePlayer g_MoviePlayer;

// 0 when the file cannot be opened, else 1 once the film has ended or been skipped.
int PlayMovieFile(const char* path, int loopFlag, int skippableFlag, int gap, const Rect* rect);
int PreloadAviDriver();
int OpenMovie(plat::WindowHandle window, const char* path);
void StartMovie(plat::WindowHandle window, const Rect* rect);
void FitMovieWindow(plat::WindowHandle window, const Rect* rect);
int CloseMovie(plat::WindowHandle window);
int OnMovieNotify(uint64_t wParam, int64_t lParam);
void PauseMovie();
void ResumeMovie();
void MovieHookProc(int code, uint64_t wParam, const plat::Message& message);
// Shows the frame that is due, and posts the end notification once the film is over.
void UpdateMovie();
