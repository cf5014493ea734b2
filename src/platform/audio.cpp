// The music player and the effect waves over one mixer, fed to an SDL audio device or moved
// on by the headless backend's virtual clock.
#include "platform/audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <new>
#include <set>
#include <string>
#include <memory>

#include "platform/audio_mixer.h"
#include "platform/audio_wave.h"
#include "platform/platform.h"

namespace plat {

namespace {

constexpr int kFirstTrack = 2;
constexpr int kLastTrack = 22;
constexpr int kMusicDevice = 1;
constexpr size_t kEventLimit = 1 << 16;

struct AudioState {
    AudioMixer mixer;

    // The output: taken by the music player and by the sound device.
    int users = 0;
    bool headless = false;
    SDL_AudioDeviceID device = 0;
    uint32_t syncedAt = 0;  // headless: the virtual time the mixer has reached
    uint64_t carry = 0;     // headless: sample-time remainder, in 1/1000ths of a frame

    bool musicPlayer = false;
    bool musicOpen = false;

    std::set<uint32_t> soundDevices;  // open, each holding the output
    uint32_t lastSoundDevice = 0;
    std::map<uint32_t, uint32_t> waveDevice;  // wave handle -> the device it was opened on

    bool devicePresent = true;  // headless: whether the machine has an audio device
    std::vector<headless::SoundEvent> events;
};

AudioState& Audio() {
    static AudioState* state = new AudioState;  // outlives every static user; never freed
    return *state;
}

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes its own lines to standard error for every failed open of its default
// device (on a machine without a sound card: every start, once for each user of the output);
// SDL's error says the same in one line, so the library is kept quiet. The library is the one
// SDL uses, already loaded or loaded here first; it stays loaded with the handler set.
void QuietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&DropAlsaMessage);
}

// Why the output cannot be had, once a run: each user of the output asks for it in turn, and a
// machine without any sound device is no fault worth a word (the game is then silent).
void TellNoOutput() {
    static bool told = false;
    if (told) return;
    told = true;
    const std::string error = SDL_GetError();
    if (SDL_WasInit(SDL_INIT_AUDIO) && SDL_GetNumAudioDevices(0) <= 0) return;
    std::fprintf(stderr, "audio: %s\n", error.c_str());
}

void FeedAudio(void*, Uint8* stream, int bytes) {
    Audio().mixer.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
}

// Headless: bring the mixer up to the virtual clock.
void Sync() {
    AudioState& a = Audio();
    if (!a.users || !a.headless || !IsHeadless()) return;
    uint32_t now = GetTickCount();
    uint32_t elapsed = now - a.syncedAt;
    a.syncedAt = now;
    if (elapsed >= 0x80000000u) return;  // a clock that was set back (a new backend)
    uint64_t thousandths = static_cast<uint64_t>(elapsed) * kMixRate + a.carry;
    a.carry = thousandths % 1000;
    a.mixer.Advance(thousandths / 1000);
}

void Record(headless::SoundEvent::Kind kind, int track, uint32_t wave, int value, std::string file = {}) {
    if (!IsHeadless()) return;
    headless::SoundEvent e;
    e.kind = kind;
    e.time = GetTickCount();
    e.track = track;
    e.wave = wave;
    e.value = value;
    e.file = std::move(file);
    std::vector<headless::SoundEvent>& events = Audio().events;
    // A long scripted run keeps only its recent requests.
    if (events.size() >= kEventLimit) events.erase(events.begin(), events.begin() + kEventLimit / 2);
    events.push_back(std::move(e));
}

bool AcquireOutput() {
    AudioState& a = Audio();
    if (a.users > 0) {
        ++a.users;
        return true;
    }
    if (IsHeadless()) {
        if (!a.devicePresent) return false;
        a.headless = true;
        a.syncedAt = GetTickCount();
        a.carry = 0;
        a.users = 1;
        return true;
    }
    QuietenAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellNoOutput();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FeedAudio;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (a.device == 0) {
        TellNoOutput();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    a.headless = false;
    a.users = 1;
    SDL_PauseAudioDevice(a.device, 0);
    return true;
}

void ReleaseOutput() {
    AudioState& a = Audio();
    if (a.users <= 0 || --a.users > 0) return;
    if (!a.headless && a.device) {
        SDL_CloseAudioDevice(a.device);
        a.device = 0;
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.mixer.StopMusic(0);
    a.mixer.RemoveAllVoices();
}

}  // namespace

void ResetAudio() {
    AudioState& a = Audio();
    if (!a.headless && a.device) {
        SDL_CloseAudioDevice(a.device);
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool present = a.devicePresent;
    a.~AudioState();
    new (&a) AudioState;
    a.devicePresent = present;
}

namespace {

// The samples of a wave file of this machine; null when it cannot be played.
AudioMixer::Samples LoadSamples(const std::string& path) {
    auto samples = std::make_shared<std::vector<int16_t>>();
    if (!LoadWaveFile(path, *samples)) return nullptr;
    return samples;
}

// The music changes many times a week (the home screen, the races, the events), and each track
// is a file of a megabyte to read and decode: the tracks last played are kept decoded, each
// with what identifies its file, so a file replaced on disk is read again.
struct DecodedTrack {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    AudioMixer::Samples samples;
};
constexpr size_t kDecodedTrackBytes = size_t(32) << 20;

std::list<DecodedTrack>& DecodedTracks() {
    static auto* tracks = new std::list<DecodedTrack>;  // outlives every static user; never freed
    return *tracks;
}

AudioMixer::Samples LoadTrackSamples(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return LoadSamples(path);
    std::list<DecodedTrack>& tracks = DecodedTracks();
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        if (it->path != path) continue;
        if (it->device == st.st_dev && it->inode == st.st_ino && it->size == st.st_size &&
            it->modified.tv_sec == st.st_mtim.tv_sec && it->modified.tv_nsec == st.st_mtim.tv_nsec) {
            tracks.splice(tracks.begin(), tracks, it);  // the most recent first
            return tracks.front().samples;
        }
        tracks.erase(it);
        break;
    }
    AudioMixer::Samples samples = LoadSamples(path);
    if (!samples) return nullptr;
    tracks.push_front({path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, samples});
    size_t bytes = 0;
    for (auto it = tracks.begin(); it != tracks.end();) {
        bytes += it->samples->size() * sizeof(int16_t);
        it = bytes > kDecodedTrackBytes && it != tracks.begin() ? tracks.erase(it) : std::next(it);
    }
    return samples;
}

bool MusicDeviceOpen(int device) { return device == kMusicDevice && Audio().musicOpen; }

// Plays the track now or after the current one.
bool StartTrack(int device, int track, int playMode, bool queue) {
    if (!MusicDeviceOpen(device)) return false;
    Sync();
    using Kind = headless::SoundEvent::Kind;
    Record(queue ? Kind::MusicQueue : Kind::MusicPlay, track, 0, playMode);
    std::string name = MusicTrackFileName(track);
    AudioMixer::Samples samples = name.empty() ? nullptr : LoadTrackSamples(ResolvePath(name));
    if (!samples) return false;
    AudioMixer& mixer = Audio().mixer;
    if (queue)
        mixer.QueueMusic(track, std::move(samples), playMode != 0);
    else
        mixer.PlayMusic(track, std::move(samples), playMode != 0);
    return true;
}

bool SoundDeviceOpen(uint32_t device) { return Audio().soundDevices.count(device) != 0; }

// A wave of these samples on the device.
uint32_t AddWave(uint32_t device, AudioMixer::Samples samples, std::string fileUtf8) {
    AudioState& a = Audio();
    Sync();
    uint32_t wave = a.mixer.AddVoice(std::move(samples));
    a.waveDevice[wave] = device;
    Record(headless::SoundEvent::Kind::WaveOpen, 0, wave, 0, std::move(fileUtf8));
    return wave;
}

// The wave's device is the one open now.
bool WaveUsable(uint32_t wave) {
    AudioState& a = Audio();
    auto it = a.waveDevice.find(wave);
    return it != a.waveDevice.end() && SoundDeviceOpen(it->second);
}

}  // namespace

// ---- Music player ------------------------------------------------------------------------

std::string MusicTrackFileName(int track) {
    if (track < kFirstTrack || track > kLastTrack) return {};
    char name[32];
    std::snprintf(name, sizeof name, "MUSIC\\TRACK%02d.WAV", track);
    return name;
}

bool StartMusicPlayer() {
    AudioState& a = Audio();
    if (a.musicPlayer) return true;
    if (!AcquireOutput()) return false;
    a.musicPlayer = true;
    return true;
}

void StopMusicPlayer() {
    AudioState& a = Audio();
    if (!a.musicPlayer) return;
    Sync();
    a.mixer.StopMusic(0);
    a.musicOpen = false;
    a.musicPlayer = false;
    ReleaseOutput();
}

int OpenMusicDevice(std::string_view) {
    AudioState& a = Audio();
    if (!a.musicPlayer) return -1;
    // Every track lies in the one music folder: where none is (found without regard to case
    // as the tracks' names would be), no track is looked for one by one.
    struct stat st;
    if (stat(ResolvePath("MUSIC").c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    bool any = false;
    for (int t = kFirstTrack; t <= kLastTrack && !any; ++t) {
        std::FILE* f = OpenRegularFileForReading(ResolvePath(MusicTrackFileName(t)));
        if (f) {
            any = true;
            std::fclose(f);
        }
    }
    if (!any) return -1;
    a.musicOpen = true;
    return kMusicDevice;
}

void CloseMusicDevice(int device) {
    if (!MusicDeviceOpen(device)) return;
    Sync();
    Audio().mixer.StopMusic(0);
    Audio().musicOpen = false;
}

bool PlayMusicTrack(int device, int track, int playMode) { return StartTrack(device, track, playMode, false); }

bool QueueMusicTrack(int device, int track, int playMode) { return StartTrack(device, track, playMode, true); }

void StopMusic(int device, int fadeMs) {
    if (!MusicDeviceOpen(device)) return;
    Sync();
    Record(headless::SoundEvent::Kind::MusicStop, 0, 0, fadeMs);
    Audio().mixer.StopMusic(static_cast<uint32_t>(std::max(fadeMs, 0)));
}

bool IsMusicPlaying(int device) {
    if (!MusicDeviceOpen(device)) return false;
    Sync();
    return Audio().mixer.MusicPlaying();
}

bool GetMusicPosition(int device, uint8_t& track, uint8_t& minutes, uint8_t& seconds, uint8_t& frames) {
    track = minutes = seconds = frames = 0;
    if (!MusicDeviceOpen(device)) return false;
    Sync();
    int t = 0;
    uint64_t frame = 0;
    if (!Audio().mixer.MusicPosition(t, frame)) return false;
    uint64_t cdFrames = frame * 75 / kMixRate;
    track = static_cast<uint8_t>(t);
    minutes = static_cast<uint8_t>(std::min<uint64_t>(cdFrames / (75 * 60), 255));
    seconds = static_cast<uint8_t>(cdFrames / 75 % 60);
    frames = static_cast<uint8_t>(cdFrames % 75);
    return true;
}

// ---- Effect waves --------------------------------------------------------------------------

uint32_t OpenSoundDevice() {
    AudioState& a = Audio();
    if (!AcquireOutput()) return 0;
    if (++a.lastSoundDevice == 0) a.lastSoundDevice = 1;
    a.soundDevices.insert(a.lastSoundDevice);
    return a.lastSoundDevice;
}

void CloseSoundDevice(uint32_t device) {
    AudioState& a = Audio();
    if (!SoundDeviceOpen(device)) return;
    Sync();
    for (auto it = a.waveDevice.begin(); it != a.waveDevice.end();) {
        if (it->second == device) {
            a.mixer.RemoveVoice(it->first);
            it = a.waveDevice.erase(it);
        } else {
            ++it;
        }
    }
    a.soundDevices.erase(device);
    ReleaseOutput();
}

uint32_t OpenWave(uint32_t device, std::string_view nameSjis) {
    if (!SoundDeviceOpen(device)) return 0;
    AudioMixer::Samples samples = LoadSamples(ResolvePath(nameSjis));
    return samples ? AddWave(device, std::move(samples), Cp932ToUtf8(nameSjis)) : 0;
}

uint32_t OpenWaveImage(uint32_t device, const uint8_t* data, size_t size) {
    if (!SoundDeviceOpen(device) || !data) return 0;
    auto samples = std::make_shared<std::vector<int16_t>>();
    return DecodeWave(data, size, *samples) ? AddWave(device, std::move(samples), {}) : 0;
}

void CloseWave(uint32_t wave) {
    AudioState& a = Audio();
    if (!WaveUsable(wave)) return;
    Sync();
    Record(headless::SoundEvent::Kind::WaveClose, 0, wave, 0);
    a.mixer.RemoveVoice(wave);
    a.waveDevice.erase(wave);
}

int PlayWave(uint32_t wave, uint32_t flags) {
    if (!WaveUsable(wave)) return 0;
    Sync();
    Record(headless::SoundEvent::Kind::WavePlay, 0, wave, static_cast<int>(flags));
    return Audio().mixer.PlayVoice(wave, (flags & kWaveLoop) != 0) ? 1 : 0;
}

void StopWave(uint32_t wave, int fadeMs) {
    if (!WaveUsable(wave)) return;
    Sync();
    Record(headless::SoundEvent::Kind::WaveStop, 0, wave, fadeMs);
    Audio().mixer.StopVoice(wave, static_cast<uint32_t>(std::max(fadeMs, 0)));
}

bool IsWavePlaying(uint32_t wave) {
    if (!WaveUsable(wave)) return false;
    Sync();
    return Audio().mixer.VoicePlaying(wave);
}

void SetWaveVolume(uint32_t wave, int volume) {
    if (!WaveUsable(wave)) return;
    Sync();
    Record(headless::SoundEvent::Kind::WaveVolume, 0, wave, volume);
    Audio().mixer.SetVoiceVolume(wave, volume);
}

int GetWaveVolume(uint32_t wave) {
    if (!WaveUsable(wave)) return 0;
    return Audio().mixer.VoiceVolume(wave);
}

}  // namespace plat

namespace plat::headless {

const std::vector<SoundEvent>& SoundEvents() { return Audio().events; }
void ClearSoundEvents() { Audio().events.clear(); }
void SetAudioDevicePresent(bool present) { Audio().devicePresent = present; }

}  // namespace plat::headless
