// Music and sound effects: our own music player over the track files beside the program and
// effect waves played on any number of voices, mixed together into one audio output.
//
// Under SDL the mixer feeds the audio device. Under the headless backend nothing is heard:
// the same mixer is moved on by the virtual clock, so a wave ends when the clock has passed
// its length and waits on a sound end exactly as they would on a machine. Without an audio
// device nothing can be started or opened and every call reports 0 or false.
//
// File names are the game's (Shift-JIS, backslashes, relative to the program's folder).
// Volumes are hundredths of a decibel of attenuation: 0 full, -10,000 silent. Fade times are
// milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// ---- Music player --------------------------------------------------------------------------
// Tracks 2..22, one file each: MUSIC\TRACK02.WAV .. MUSIC\TRACK22.WAV. Empty outside.
std::string MusicTrackFileName(int track);

// Takes the audio output for the music player; false when there is none.
bool StartMusicPlayer();
void StopMusicPlayer();

// The player's device: 1, or -1 when the player is not started or no track file is there.
// The name is the one the game gives its music; there is only one set of tracks.
int OpenMusicDevice(std::string_view name);
void CloseMusicDevice(int device);

// Play mode 1 loops the track, 0 plays it once. False when the track's file is missing or
// damaged (whatever played goes on) or the device is not open.
bool PlayMusicTrack(int device, int track, int playMode);
// The track follows when the current one ends (at the end of its pass when it loops); with
// nothing playing it starts now.
bool QueueMusicTrack(int device, int track, int playMode);
// Fades out over fadeMs; the music counts as stopped at once and the queue is emptied.
void StopMusic(int device, int fadeMs);
bool IsMusicPlaying(int device);
// The playing track and how far it has played (minutes, seconds, 75ths of a second).
bool GetMusicPosition(int device, uint8_t& track, uint8_t& minutes, uint8_t& seconds, uint8_t& frames);

// ---- Effect waves --------------------------------------------------------------------------
inline constexpr uint32_t kWaveLoop = 1;

// Takes the audio output for effects; 0 when there is none. Several devices may be open at
// once (the movie player has its own), each with its own waves.
uint32_t OpenSoundDevice();
// Closes the device and every wave opened on it.
void CloseSoundDevice(uint32_t device);

// 0 when the device is not open or the file is missing or not a wave this program can play.
uint32_t OpenWave(uint32_t device, std::string_view nameSjis);
// The same for a wave file's image in memory (the movie player's sound); its file name in the
// recorded events is empty.
uint32_t OpenWaveImage(uint32_t device, const uint8_t* data, size_t size);
void CloseWave(uint32_t wave);
// Plays from the beginning (flags: kWaveLoop); 1 when it started, else 0.
int PlayWave(uint32_t wave, uint32_t flags);
// Fade 0 stops at once; otherwise the wave fades out and counts as playing until it is silent.
void StopWave(uint32_t wave, int fadeMs);
bool IsWavePlaying(uint32_t wave);
// Clamped to -10,000..0; a new wave is at 0.
void SetWaveVolume(uint32_t wave, int volume);
int GetWaveVolume(uint32_t wave);

}  // namespace plat

namespace plat::headless {

// What the program asked of the music player and the effect waves, in order, with the
// virtual time of each request. Kept under the headless backend only, the most recent tens of
// thousands.
struct SoundEvent {
    enum class Kind { MusicPlay, MusicQueue, MusicStop, WaveOpen, WavePlay, WaveStop, WaveClose, WaveVolume };
    Kind kind = Kind::MusicPlay;
    uint32_t time = 0;
    int track = 0;       // music: the track
    uint32_t wave = 0;   // waves: the handle
    std::string file;    // WaveOpen: the game's file name (UTF-8)
    int value = 0;       // play mode, loop flags, fade time or volume
};
const std::vector<SoundEvent>& SoundEvents();
void ClearSoundEvents();

// A machine without an audio device (present by default). Taken into account the next time
// the music player or a sound device is started.
void SetAudioDevicePresent(bool present);

}  // namespace plat::headless
