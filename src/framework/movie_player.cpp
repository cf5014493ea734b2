/*
 * Plays a film over the back buffer by the clock: the time since the start picks the frame, which
 * is decoded, scaled and drawn while the film's own sound runs beside it. The state is held in
 * g_MoviePlayer. The order is OpenMovie, StartMovie, repeated UpdateMovie, CloseMovie;
 * PlayMovieFile goes through it in a loop of its own. The end is not acted on at once: UpdateMovie
 * posts a message, and OnMovieNotify clears playing when it arrives. What the picture covers is
 * saved first and put back on closing, moving or minimising.
 */
#include "framework/movie_player.h"

#include <cstdio>
#include <cstring>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/file.h"
#include "framework/pixel_kernels.h"
#include "framework/screen_surface.h"
#include "platform/audio.h"

MoviePlayer g_MoviePlayer;

namespace {

// The position is the film's number, so the order matters and the digits in a name do not: film 1
// is 17.AVI.
const char* const kMovieFileNames[kMovieCount] = {
    "MOVIE\\FRLOP.AVI",
    "MOVIE\\17.AVI", "MOVIE\\19.AVI", "MOVIE\\12.AVI", "MOVIE\\07.AVI", "MOVIE\\04.AVI", "MOVIE\\16.AVI",
    "MOVIE\\08.AVI", "MOVIE\\02.AVI", "MOVIE\\10.AVI", "MOVIE\\09.AVI", "MOVIE\\15.AVI", "MOVIE\\18.AVI",
    "MOVIE\\06.AVI", "MOVIE\\05.AVI", "MOVIE\\11.AVI", "MOVIE\\13.AVI", "MOVIE\\14.AVI", "MOVIE\\03.AVI",
    "MOVIE\\21.AVI", "MOVIE\\20.AVI", "MOVIE\\01.AVI", "MOVIE\\32.AVI", "MOVIE\\33.AVI", "MOVIE\\42.AVI",
    "MOVIE\\39.AVI", "MOVIE\\22.AVI", "MOVIE\\23.AVI", "MOVIE\\41.AVI", "MOVIE\\40.AVI", "MOVIE\\34.AVI",
    "MOVIE\\36.AVI", "MOVIE\\37.AVI", "MOVIE\\35.AVI", "MOVIE\\38.AVI", "MOVIE\\24.AVI", "MOVIE\\25.AVI",
    "MOVIE\\26.AVI", "MOVIE\\27.AVI", "MOVIE\\28.AVI", "MOVIE\\29.AVI", "MOVIE\\30.AVI", "MOVIE\\31.AVI",
};

constexpr int kOpenAttempts = 5;
// Our films are a few megabytes at most; anything far larger is not one of them.
constexpr uint32_t kMaxMovieBytes = 256u << 20;

// False for an empty, oversized or incompletely read file. After a short read `out` keeps its full
// size, so its content counts only when the result is true.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
    File f;
    if (!f.bOpen(path, File::kModeRead)) return false;
    uint32_t size = f.GetSize();
    bool ok = size > 0 && size <= kMaxMovieBytes;
    if (ok) {
        out.resize(size);
        ok = f.Read(out.data(), size) == size;
    }
    f.Close();
    return ok;
}

// Milliseconds into the film. While paused the clock stands at pausedAt; otherwise it runs from
// playStart, which ResumeMovie moves to leave out the pause.
uint32_t FilmTime() {
    const MoviePlayer& m = g_MoviePlayer;
    return m.paused ? m.pausedAt : plat::GetTickCount() - m.playStart;
}

// ---- Sound -----------------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

// The film's sound from a moment on, as a wave file's image.
std::vector<uint8_t> SoundFrom(const MovieFile& f, uint32_t ms) {
    const MovieFile::SoundFormat& s = f.Sound();
    const uint32_t align = uint32_t(s.channels * s.bits / 8);
    // Rounds to whole sample frames before turning them into bytes, so that the sound does not
    // start inside a sample: 250 ms at 22050 Hz gives 5512 frames, or 22048 bytes in 16-bit
    // stereo.
    const uint64_t from = uint64_t(ms) * uint32_t(s.rate) / 1000 * align;
    std::vector<uint8_t> b;
    if (from >= f.SoundData().size()) return b;
    const uint32_t size = static_cast<uint32_t>(f.SoundData().size() - from);
    b.reserve(44 + size);
    PutId(b, "RIFF");
    Put32(b, 36 + size);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint32_t(s.channels));
    Put32(b, uint32_t(s.rate));
    Put32(b, uint32_t(s.rate) * align);
    Put16(b, align);
    Put16(b, uint32_t(s.bits));
    PutId(b, "data");
    Put32(b, size);
    b.insert(b.end(), f.SoundData().begin() + static_cast<std::ptrdiff_t>(from), f.SoundData().end());
    return b;
}

void StopFilmSound() {
    MoviePlayer& m = g_MoviePlayer;
    // The device stays open for the next StartFilmSound; clearing the handle makes a second call
    // do nothing.
    if (!m.soundWave) return;
    plat::StopWave(m.soundWave, 0);
    plat::CloseWave(m.soundWave);
    m.soundWave = 0;
}

// The film takes the audio output for its own sound while it is open; without an output it
// plays silent.
void StartFilmSound(uint32_t ms) {
    MoviePlayer& m = g_MoviePlayer;
    StopFilmSound();
    if (!m.file.HasSound()) return;
    if (!m.soundDevice) m.soundDevice = plat::OpenSoundDevice();
    if (!m.soundDevice) return;
    std::vector<uint8_t> image = SoundFrom(m.file, ms);
    if (image.empty()) return;
    m.soundWave = plat::OpenWaveImage(m.soundDevice, image.data(), image.size());
    if (m.soundWave) plat::PlayWave(m.soundWave, 0);
}

void CloseFilmSound() {
    MoviePlayer& m = g_MoviePlayer;
    StopFilmSound();
    if (m.soundDevice) plat::CloseSoundDevice(m.soundDevice);
    m.soundDevice = 0;
}

// ---- The picture over the back buffer ----------------------------------------------------------

Rect VisiblePart(const Rect& r) {
    Rect out;
    IntersectRects(out, r, Rect(0, 0, g_Screen.back.width, g_Screen.back.height));
    return out;
}

// Keeps the part of r that lies on the back buffer. Without such a part savedPixels stays empty,
// which PlacePicture and RestoreBackground take as nothing saved.
void SaveBackground(const Rect& r) {
    MoviePlayer& m = g_MoviePlayer;
    m.savedPixels.clear();
    m.savedRect = Rect();
    if (!g_Screen.back.pixels) return;
    g_Screen.Settle();
    Rect v = VisiblePart(r);
    if (v.IsEmpty()) return;
    m.savedRect = v;
    m.savedPixels.resize(size_t(v.w) * size_t(v.h));
    // The strides are given destination first, the pointers source first; RestoreBackground makes
    // the same copy the other way round.
    CopyPixels(v.w, v.h, v.w, g_Screen.back.Stride(), g_Screen.back.At(v.x, v.y), m.savedPixels.data());
}

// Puts back what the picture covered and shows it.
void RestoreBackground() {
    MoviePlayer& m = g_MoviePlayer;
    const Rect v = m.savedRect;
    g_Screen.Settle();
    // The saved rectangle must still lie wholly inside the back buffer. If the buffer has become
    // smaller, the pixels are dropped instead of being written past it.
    if (!m.savedPixels.empty() && g_Screen.back.pixels && !v.IsEmpty() && RectEquals(VisiblePart(v), v)) {
        CopyPixels(v.w, v.h, g_Screen.back.Stride(), v.w, m.savedPixels.data(), g_Screen.back.At(v.x, v.y));
        g_Screen.ShowRect(v.x, v.y, v.w, v.h);
    }
    m.savedPixels.clear();
    m.savedRect = Rect();
}

// The film's picture, scaled to the video rectangle, into the back buffer, and shown.
void DrawMoviePicture() {
    const MoviePlayer& m = g_MoviePlayer;
    const Rect& r = m.videoRect;
    const int32_t fw = m.file.Width(), fh = m.file.Height();
    const std::vector<uint16_t>& picture = m.file.Picture();
    if (!g_Screen.back.pixels || picture.size() != size_t(fw) * size_t(fh) || r.w <= 0 || r.h <= 0) return;
    const Rect v = VisiblePart(r);
    if (v.IsEmpty()) return;
    g_Screen.Settle();
    for (int32_t y = v.y; y < v.y + v.h; ++y) {
        const int64_t sy = int64_t(y - r.y) * fh / r.h;
        const uint16_t* src = picture.data() + size_t(fh - 1 - sy) * size_t(fw);  // rows are stored bottom-up
        uint16_t* dst = g_Screen.back.At(0, y);
        if (r.w == fw) {
            std::memcpy(dst + v.x, src + (v.x - r.x), size_t(v.w) * 2);
        } else {
            for (int32_t x = v.x; x < v.x + v.w; ++x) dst[x] = src[int64_t(x - r.x) * fw / r.w];
        }
    }
    g_Screen.ShowRect(v.x, v.y, v.w, v.h);
}

// Shows the picture at the video rectangle, or takes it away while the window is minimised.
void PlacePicture() {
    MoviePlayer& m = g_MoviePlayer;
    if (plat::IsMinimized(g_MainWindowHandle)) {
        if (m.shown) RestoreBackground();
        m.shown = 0;
        return;
    }
    if (!m.playing && !m.shown) return;  // hidden until it plays
    const Rect v = VisiblePart(m.videoRect);
    // The old background must go back before a new one is saved, or the save would take in the
    // film's own pixels. RestoreBackground empties savedPixels, which makes the next line save
    // again.
    if (m.shown && !RectEquals(v, m.savedRect)) RestoreBackground();
    if (m.savedPixels.empty()) SaveBackground(m.videoRect);
    DrawMoviePicture();
    m.shown = 1;
}

void PostEnd() {
    MoviePlayer& m = g_MoviePlayer;
    // UpdateMovie can come here again and again until the message is handled, and one notification
    // is enough. StartMovie clears the mark.
    if (m.endPosted) return;
    m.endPosted = 1;
    // The id goes along so that OnMovieNotify can tell a late message of a closed film from one of
    // the film now open.
    plat::PostMessage(g_MainWindowHandle, plat::msg::MovieNotify, kMovieNotifySuccessful, m.deviceId);
}

}  // namespace

const char* GetMovieFileName(int n) { return n >= 0 && n < kMovieCount ? kMovieFileNames[n] : nullptr; }

// There is no driver to load beforehand.
int PreloadAviDriver() { return 1; }

int OpenMovie(plat::WindowHandle window, const char* path) {
    MoviePlayer& m = g_MoviePlayer;
    if (m.open) CloseMovie(window);
    if (!path) return 0;
    for (int attempt = 0; attempt < kOpenAttempts && !m.open; ++attempt) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes)) continue;
        // Bytes that were read whole and are no film would be no film on another reading.
        if (!m.file.Parse(std::move(bytes))) break;
        static uint32_t lastId = 0;
        // 0 is skipped when the counter wraps, so an open film's id is not 0.
        if (++lastId == 0) ++lastId;
        m.deviceId = lastId;
        m.open = 1;
    }
    if (!m.open) return 0;
    m.playing = m.paused = m.shown = m.endPosted = 0;
    m.shownFrame = -1;
    m.hooked = 1;
    return 1;
}

void StartMovie(plat::WindowHandle window, const Rect* rect) {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.open) return;
    // Set before FitMovieWindow, because PlacePicture draws nothing for a film that is neither
    // playing nor shown.
    m.playing = 1;
    m.paused = 0;
    m.endPosted = 0;
    m.file.Rewind();
    // The first frame is decoded ahead so that FitMovieWindow has a picture to draw. The clock
    // starts after both, so the time they take is not counted against the film.
    m.shownFrame = m.file.DecodeTo(0) ? 0 : -1;
    FitMovieWindow(window, rect);
    m.playStart = plat::GetTickCount();
    StartFilmSound(0);
}

void FitMovieWindow(plat::WindowHandle, const Rect* rect) {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.open) return;
    if (rect) {
        m.videoRect = *rect;
    } else {
        // Without a rectangle the film is centred at its own size: 320x240 on a 640x480 screen
        // starts at (160, 120). A larger film gets a negative corner and is clipped when drawn.
        m.videoRect = Rect((g_Screen.width - m.file.Width()) / 2, (g_Screen.height - m.file.Height()) / 2,
                           m.file.Width(), m.file.Height());
    }
    PlacePicture();
}

int CloseMovie(plat::WindowHandle) {
    MoviePlayer& m = g_MoviePlayer;
    // With no film open nothing changes, so PlayMovieFile can call this at its end even if the
    // film was closed on the way.
    if (!m.open) return 0;
    m.hooked = 0;
    CloseFilmSound();
    m.playing = 0;
    m.open = 0;
    m.paused = 0;
    if (m.shown) RestoreBackground();
    m.shown = 0;
    m.savedPixels.clear();
    m.file = MovieFile{};
    return 1;
}

int OnMovieNotify(uint64_t wParam, int64_t lParam) {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.open || lParam != int64_t(m.deviceId) || wParam != kMovieNotifySuccessful) return 0;
    // The film stays open with its last picture, so that PlayMovieFile can repeat or close it.
    m.playing = 0;
    return 1;
}

void PauseMovie() {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.playing || m.paused) return;
    // Read before paused is set, since FilmTime would then return the old pausedAt.
    m.pausedAt = FilmTime();
    m.paused = 1;
    StopFilmSound();
}

void ResumeMovie() {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.playing || !m.paused) return;
    m.paused = 0;
    // Moves the start so that the film goes on where it stopped: paused at 3000 ms and resumed at
    // tick 50000, it counts from 47000.
    m.playStart = plat::GetTickCount() - m.pausedAt;
    if (m.pausedAt < m.file.DurationMs()) StartFilmSound(m.pausedAt);
}

void MovieHookProc(int code, uint64_t, const plat::Message& message) {
    MoviePlayer& m = g_MoviePlayer;
    // hooked is set while a film is open. A click is merely noted in skipRequest; the loop in
    // PlayMovieFile does the closing.
    if (code < 0 || !m.hooked || message.message != plat::msg::LButtonDown) return;
    const int x = plat::PointX(message.lParam), y = plat::PointY(message.lParam);
    const Rect& r = m.videoRect;
    const bool onPicture = m.shown && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
    // A click on a film that may not be skipped changes nothing: it plays on.
    if (onPicture && m.skippable) m.skipRequest = 1;
}

void UpdateMovie() {
    MoviePlayer& m = g_MoviePlayer;
    if (!m.open || !m.playing) return;
    // Minimising takes the picture away, paused or not; restoring puts it back.
    if (plat::IsMinimized(g_MainWindowHandle) == bool(m.shown)) PlacePicture();
    if (m.paused) return;
    const uint32_t t = FilmTime();
    const uint32_t frame = m.file.FrameAt(t);
    // When several frames are due at once, DecodeTo works through them all, as a coded frame
    // builds on the last, but just the final one is drawn.
    if (int64_t(frame) != m.shownFrame) {
        // A damaged frame ends the film where it is.
        if (!m.file.DecodeTo(frame)) {
            PostEnd();
            return;
        }
        m.shownFrame = frame;
        if (m.shown) DrawMoviePicture();
    }
    if (t >= m.file.DurationMs()) PostEnd();
}

int PlayMovieFile(const char* path, int loopFlag, int skippableFlag, int gap, const Rect* rect) {
    MoviePlayer& m = g_MoviePlayer;
    if (!OpenMovie(g_MainWindowHandle, path)) return 0;
    m.skipRequest = 0;
    m.skippable = skippableFlag;
    for (;;) {
        StartMovie(g_MainWindowHandle, rect);
        while (m.playing) {
            UpdateMovie();
            // The input checks pump the queue, which brings the end notification.
            bool input = KeyWaiting(g_MainWindowHandle) || AnyButtonDown(g_MainWindowHandle) || m.skipRequest;
            if (input && m.skippable) {
                CloseMovie(g_MainWindowHandle);
                // A skipped film counts as played, so that the caller does not look for it
                // elsewhere.
                return 1;
            }
        }
        if (!m.open || !loopFlag) break;
        if (WaitInputFrames(gap, g_MainWindowHandle) && m.skippable) break;
        if (!m.open) break;
    }
    CloseMovie(g_MainWindowHandle);
    return 1;
}

// ---- The program's movie call --------------------------------------------------------------

int AudioSystem::PlayMovie(int n, int loopFlag, int skippableFlag, const Rect* rect) {
    if (!moviesAllowed || moviesDisabled) return 0;
    // Music and sound stop before the film opens a device of its own; InitSound below runs whether
    // or not a film was played.
    StopBgm(0);
    TerminateSound();
    PreloadAviDriver();
    const char* name = GetMovieFileName(n);
    int played = 0;
    if (name) {
        played = PlayMovieFile(name, loopFlag, skippableFlag, 0, rect);
        if (!played) {
            // The second place a film may be: the CD folder beside the program.
            char path[64];
            std::snprintf(path, sizeof path, "CD\\%s", name);
            played = PlayMovieFile(path, loopFlag, skippableFlag, 0, rect);
        }
    }
    if (!played) plat::ShowMessageBox(g_MainWindowHandle, "動画ファイルが開けません", "", plat::kBoxIconWarning);
    InitSound();
    // Stopping the music and the sound library for the film must not change what the player chose.
    if (g_ReapplySoundOptionsHook) g_ReapplySoundOptionsHook();
    return played;
}
