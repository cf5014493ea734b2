// Background music and sound effects. Music is asked for by number 0..20 (CD tracks 2..22 of
// our music player), effects by SoundId 0..138 (the wave table), played on eight independent
// channels. The music and sound-effect options of the game switch the two halves on and off;
// a request made while music is off is only recorded and plays when music comes on again.
//
// Play modes: 1 loops the track, 0 plays it once. Volumes are hundredths of a decibel of
// attenuation (0 full, -10,000 silent); stop arguments are fade times in milliseconds; sound
// flag 1 loops.
#pragma once

#include <cstdint>

constexpr int kSoundCount = 139;
constexpr int kBgmCount = 21;
constexpr int kSoundChannels = 8;

// One record per music number: byte 0 the CD track, bytes 1-6 zero.
struct BgmTrack {
    uint8_t track;
    uint8_t reserved[6];
};
static_assert(sizeof(BgmTrack) == 7);

extern const BgmTrack BgmTrackTable[kBgmCount];

// Copies the record of music number n; 0 outside 0..20.
int GetBgmTrack(int n, BgmTrack* out);

// The wave file of a SoundId, relative to the program's folder; null outside 0..138.
const char* GetWaveFileName(int id);

struct Rect;

class AudioSystem {
public:
    AudioSystem() = default;

    // ---- Start-up and shutdown ----
    int Init(int cdDisabledFlag, int soundDisabledFlag, int moviesDisabledFlag);
    int OpenCd();
    void Shutdown();
    void CloseCd();

    // ---- Movies (movie_player.cpp) ----
    // Plays movie n over the main window (centred without a rectangle) until it ends or is
    // skipped; the music stops and the sound library is shut down for the film and started
    // again after it. 0 when movies are off or the film could not be played.
    int PlayMovie(int n, int loopFlag, int skippableFlag, const Rect* rect);

    // ---- Music ----
    int PlayBgm(int n, int mode, int queue);
    int PlayTrack(int n, int mode, int queue);
    // Returns the number that played before (for the caller to restore); a number that is
    // already playing is not restarted.
    int ChangeBgm(int n, int mode, int queue);
    void StopBgm(int argument);
    int IsBgmPlaying();
    int GetCurrentBgm();
    void SetBgmEnabled(int on);

    // ---- Sound effects (channel 0..7) ----
    int InitSound();
    void TerminateSound();
    int PlaySound(int id, int volume, int channel, int flags);
    int PlayOnChannel(int id, int volume, int channel, int flags);
    uint32_t OpenChannelWave(int id, int channel);
    int StopSound(int channel, int argument, int closeFlag);
    void StopChannel(int channel, int argument, int closeFlag);
    int IsSoundPlaying(int channel);
    int ChannelIsPlaying(int channel);
    void ChannelSetVolume(int channel, int volume);
    // Waits while the channel plays, pumping messages; with clickEnds a pressed mouse button
    // ends the wait. The channel is stopped afterwards.
    void WaitSound(int channel, int clickEnds);
    int SetSoundVolume(int channel, int volume);
    int GetSoundVolume(int channel);
    // The SoundId whose wave is open on the channel, -1 for none (the race display restarts
    // cut-off loops from it).
    int GetChannelSound(int channel) const;

    int cdDisabled = 0;
    int soundDisabled = 0;
    int moviesDisabled = 0;
    int musicEnabled = 0;
    // Also written directly by the sound-effects option.
    int soundEnabled = 0;
    int moviesAllowed = 0;
    int currentBgm = -1;
    int queuedBgm = -1;
    int currentMode = 0;
    int queuedMode = 0;
    int cdDevice = -1;
    int channelSound[kSoundChannels] = {-1, -1, -1, -1, -1, -1, -1, -1};
    uint32_t soundDevice = 0;
    uint32_t channelWave[kSoundChannels] = {};

private:
    static bool ValidChannel(int channel) { return channel >= 0 && channel < kSoundChannels; }
    void RecordBgm(int n, int mode, int queue);
};

extern AudioSystem g_AudioSystem;

// The effect call of the whole program: plays the effect on channel 0 (cutting off what plays
// there); with the wait flag returns only when it has ended or a mouse button is pressed.
void PlaySoundEffect(int id, int wait);

// The game's music and sound-effect options applied to this system again after a film has stopped
// the music and restarted the sound library, so that the player's choice holds as before. The
// options live in the game's state, a layer above, which sets this (InstallLayerHooks); unset, the
// film leaves the sound as it restarted.
using SoundOptionsHook = void (*)();
extern SoundOptionsHook g_ReapplySoundOptionsHook;
