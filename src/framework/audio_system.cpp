/*
 * Plays music and sound effects through the plat functions and keeps the state that decides
 * whether a request is played, only recorded or refused. Init sets the switches and leaves
 * cdDevice at -1, so OpenCd must follow before music can sound. PlayBgm and ChangeBgm note their
 * request with RecordBgm, from which SetBgmEnabled restarts the music after a silent spell.
 * Effects run from PlaySound through PlayOnChannel to OpenChannelWave, which keeps at most one
 * wave open per channel. The value -1 means no number, id or music device; 0 means no wave or
 * sound device.
 */
#include "framework/audio_system.h"

#include "framework/application.h"
#include "framework/display_context.h"
#include "platform/audio.h"

AudioSystem g_AudioSystem;
SoundOptionsHook g_ReapplySoundOptionsHook = nullptr;

// The position in the table is the music number: 0 gives track 2, 20 gives track 22. GetCurrentBgm
// searches it the other way round, so a track may stand here only once.
const BgmTrack BgmTrackTable[kBgmCount] = {
    {2, {}},  {3, {}},  {4, {}},  {5, {}},  {6, {}},  {7, {}},  {8, {}},  {9, {}},  {10, {}}, {11, {}}, {12, {}},
    {13, {}}, {14, {}}, {15, {}}, {16, {}}, {17, {}}, {18, {}}, {19, {}}, {20, {}}, {21, {}}, {22, {}},
};

int GetBgmTrack(int n, BgmTrack* out)
{
    // On a refusal *out is left as it was, so callers must test the result before using the
    // record.
    if (n < 0 || n >= kBgmCount || !out)
        return 0;
    *out = BgmTrackTable[n];
    return 1;
}

namespace {

// Ids 0..21 are the race fanfares, 22..138 the effects.
const char* const kWaveFiles[kSoundCount] = {
    "WAVE\\FANFARE\\F_AUSTRA.WAV", "WAVE\\FANFARE\\F_CANADA.WAV", "WAVE\\FANFARE\\F_CHIG1.WAV",
    "WAVE\\FANFARE\\F_CHIJU.WAV", "WAVE\\FANFARE\\F_DOBG1.WAV", "WAVE\\FANFARE\\F_ENGG1.WAV",
    "WAVE\\FANFARE\\F_ENGJU.WAV", "WAVE\\FANFARE\\F_FRAG1.WAV", "WAVE\\FANFARE\\F_FRAJU.WAV",
    "WAVE\\FANFARE\\F_GAI.WAV", "WAVE\\FANFARE\\F_GERMAN.WAV", "WAVE\\FANFARE\\F_HONG.WAV",
    "WAVE\\FANFARE\\F_IPPAN.WAV", "WAVE\\FANFARE\\F_KSG1.WAV", "WAVE\\FANFARE\\F_KSJU.WAV",
    "WAVE\\FANFARE\\F_KTG1.WAV", "WAVE\\FANFARE\\F_KTJU.WAV", "WAVE\\FANFARE\\F_TCKG1.WAV",
    "WAVE\\FANFARE\\F_TCKJU.WAV", "WAVE\\FANFARE\\F_TOKU.WAV", "WAVE\\FANFARE\\F_USAG1.WAV",
    "WAVE\\FANFARE\\F_USAJU.WAV", "WAVE\\MAIN\\101_01_2.WAV", "WAVE\\MAIN\\102_01_1.WAV",
    "WAVE\\MAIN\\103_01_1.WAV", "WAVE\\MAIN\\104_01_1.WAV", "WAVE\\MAIN\\105_01_1.WAV",
    "WAVE\\MAIN\\106_01_1.WAV", "WAVE\\MAIN\\107_01_1.WAV", "WAVE\\MAIN\\108_01_1.WAV",
    "WAVE\\MAIN\\111_01_1.WAV", "WAVE\\MAIN\\112_01_1.WAV", "WAVE\\MAIN\\114_01_1.WAV",
    "WAVE\\MAIN\\117_01_1.WAV", "WAVE\\MAIN\\117_01_2.WAV", "WAVE\\MAIN\\118_01_1.WAV",
    "WAVE\\MAIN\\201_01_1.WAV", "WAVE\\MAIN\\201_01_2.WAV", "WAVE\\MAIN\\202_01_1.WAV",
    "WAVE\\MAIN\\203_01_1.WAV", "WAVE\\MAIN\\204_01_1.WAV", "WAVE\\MAIN\\205_01_1.WAV",
    "WAVE\\MAIN\\206_01_1.WAV", "WAVE\\MAIN\\206_02_1.WAV", "WAVE\\MAIN\\206_03_1.WAV",
    "WAVE\\MAIN\\206_04_1.WAV", "WAVE\\MAIN\\206_05_1.WAV", "WAVE\\MAIN\\207_01_1.WAV",
    "WAVE\\MAIN\\208_01_1.WAV", "WAVE\\MAIN\\301_01_1.WAV", "WAVE\\MAIN\\301_02_1.WAV",
    "WAVE\\MAIN\\302_01_1.WAV", "WAVE\\MAIN\\302_02_1.WAV", "WAVE\\MAIN\\303_01_1.WAV",
    "WAVE\\MAIN\\303_02_1.WAV", "WAVE\\MAIN\\304_01_1.WAV", "WAVE\\MAIN\\304_02_1.WAV",
    "WAVE\\MAIN\\305_01_1.WAV", "WAVE\\MAIN\\305_02_1.WAV", "WAVE\\MAIN\\305_03_1.WAV",
    "WAVE\\MAIN\\305_04_1.WAV", "WAVE\\MAIN\\305_05_1.WAV", "WAVE\\MAIN\\305_06_1.WAV",
    "WAVE\\MAIN\\306_01_1.WAV", "WAVE\\MAIN\\306_02_1.WAV", "WAVE\\MAIN\\306_03_1.WAV",
    "WAVE\\MAIN\\306_04_1.WAV", "WAVE\\MAIN\\306_05_1.WAV", "WAVE\\MAIN\\306_06_1.WAV",
    "WAVE\\MAIN\\307_01_1.WAV", "WAVE\\MAIN\\307_02_1.WAV", "WAVE\\MAIN\\307_03_1.WAV",
    "WAVE\\MAIN\\307_04_1.WAV", "WAVE\\MAIN\\307_05_1.WAV", "WAVE\\MAIN\\307_06_1.WAV",
    "WAVE\\MAIN\\308_01_1.WAV", "WAVE\\MAIN\\308_02_1.WAV", "WAVE\\MAIN\\308_03_1.WAV",
    "WAVE\\MAIN\\308_04_1.WAV", "WAVE\\MAIN\\308_05_1.WAV", "WAVE\\MAIN\\308_06_1.WAV",
    "WAVE\\MAIN\\309_01_1.WAV", "WAVE\\MAIN\\309_02_1.WAV", "WAVE\\MAIN\\309_03_1.WAV",
    "WAVE\\MAIN\\309_04_1.WAV", "WAVE\\MAIN\\401_01_1.WAV", "WAVE\\MAIN\\401_02_1.WAV",
    "WAVE\\MAIN\\401_03_1.WAV", "WAVE\\MAIN\\401_04_1.WAV", "WAVE\\MAIN\\401_05_1.WAV",
    "WAVE\\MAIN\\401_06_1.WAV", "WAVE\\MAIN\\401_07_1.WAV", "WAVE\\MAIN\\401_08_1.WAV",
    "WAVE\\MAIN\\401_09_1.WAV", "WAVE\\MAIN\\501_01_1.WAV", "WAVE\\MAIN\\501_02_1.WAV",
    "WAVE\\MAIN\\501_03_1.WAV", "WAVE\\MAIN\\601_01_1.WAV", "WAVE\\MAIN\\601_02_1.WAV",
    "WAVE\\MAIN\\601_03_1.WAV", "WAVE\\MAIN\\601_04_1.WAV", "WAVE\\MAIN\\601_05_1.WAV",
    "WAVE\\MAIN\\601_06_1.WAV", "WAVE\\MAIN\\601_07_1.WAV", "WAVE\\MAIN\\601_08_1.WAV",
    "WAVE\\MAIN\\601_09_1.WAV", "WAVE\\MAIN\\601_10_1.WAV", "WAVE\\MAIN\\601_11_1.WAV",
    "WAVE\\MAIN\\601_12_1.WAV", "WAVE\\MAIN\\601_13_1.WAV", "WAVE\\MAIN\\601_14_1.WAV",
    "WAVE\\MAIN\\601_15_1.WAV", "WAVE\\MAIN\\602_01_1.WAV", "WAVE\\MAIN\\602_02_1.WAV",
    "WAVE\\MAIN\\602_03_1.WAV", "WAVE\\MAIN\\602_04_1.WAV", "WAVE\\MAIN\\602_05_1.WAV",
    "WAVE\\MAIN\\602_06_1.WAV", "WAVE\\MAIN\\602_07_1.WAV", "WAVE\\MAIN\\602_08_1.WAV",
    "WAVE\\MAIN\\602_09_1.WAV", "WAVE\\MAIN\\602_10_1.WAV", "WAVE\\MAIN\\602_11_1.WAV",
    "WAVE\\MAIN\\602_12_1.WAV", "WAVE\\MAIN\\602_13_1.WAV", "WAVE\\MAIN\\602_14_1.WAV",
    "WAVE\\MAIN\\602_15_1.WAV", "WAVE\\MAIN\\603_01_1.WAV", "WAVE\\MAIN\\603_02_1.WAV",
    "WAVE\\MAIN\\603_03_1.WAV", "WAVE\\MAIN\\604_01_1.WAV", "WAVE\\MAIN\\605_01_1.WAV",
    "WAVE\\MAIN\\606_01_1.WAV", "WAVE\\MAIN\\606_02_1.WAV", "WAVE\\MAIN\\607_01_1.WAV",
    "WAVE\\MAIN\\608_01_1.WAV", "WAVE\\MAIN\\609_01_1.WAV", "WAVE\\MAIN\\609_02_1.WAV",
    "WAVE\\MAIN\\610_01_1.WAV",
};

}  // namespace

const char* GetWaveFileName(int id)
{
    if (id < 0 || id >= kSoundCount)
        return nullptr;
    return kWaveFiles[id];
}

// ---- Start-up and shutdown ---------------------------------------------------------------

int AudioSystem::Init(int cdDisabledFlag, int soundDisabledFlag, int moviesDisabledFlag)
{
    cdDisabled = cdDisabledFlag;
    soundDisabled = soundDisabledFlag;
    moviesDisabled = moviesDisabledFlag;
    // Both halves count as off until their library has started, so a failed start leaves its half
    // refusing or merely recording requests.
    musicEnabled = 0;
    soundEnabled = 0;
    moviesAllowed = 1;
    cdDevice = -1;
    if (!cdDisabled) {
        // A music player that does not start ends Init before the sound half is tried.
        if (!plat::StartMusicPlayer())
            return 0;
        musicEnabled = 1;
    }
    // Sound switched off by the flag is a success, not a failure; soundDevice is then not opened
    // here and soundEnabled stays 0.
    if (soundDisabled)
        return 1;
    return InitSound();
}

int AudioSystem::OpenCd()
{
    // The result is stored even on failure, because -1 is the value the other music methods test
    // for.
    cdDevice = plat::OpenMusicDevice("FRL");
    return cdDevice != -1 ? 1 : 0;
}

void AudioSystem::Shutdown()
{
    if (!cdDisabled) {
        // The device is closed while the player that serves it is still running; the order must
        // stay.
        CloseCd();
        plat::StopMusicPlayer();
    }
    if (!soundDisabled)
        TerminateSound();
}

void AudioSystem::CloseCd()
{
    if (cdDevice == -1)
        return;
    // Stopping through StopBgm also forgets the recorded numbers. When nothing plays, or music is
    // switched off, they are kept.
    if (IsBgmPlaying())
        StopBgm(0);
    plat::CloseMusicDevice(cdDevice);
    // A closed device is never used again.
    cdDevice = -1;
}

// ---- Music ---------------------------------------------------------------------------------

void AudioSystem::RecordBgm(int n, int mode, int queue)
{
    // A queued request leaves the current one alone, while a direct one replaces it and drops
    // whatever was queued. After (3, 1, 0) and then (5, 0, 1) the record is current 3 in mode 1
    // and queued 5 in mode 0; a further (7, 1, 0) leaves only 7.
    if (queue) {
        queuedBgm = n;
        queuedMode = mode;
    } else {
        currentBgm = n;
        currentMode = mode;
        queuedBgm = -1;
        queuedMode = 0;
    }
}

int AudioSystem::PlayBgm(int n, int mode, int queue)
{
    // Recording comes first, so that the request is kept when music is off. That case returns 1:
    // for the caller a recorded request has succeeded.
    RecordBgm(n, mode, queue);
    if (!musicEnabled)
        return 1;
    if (cdDisabled)
        return 0;
    return PlayTrack(n, mode, queue);
}

int AudioSystem::PlayTrack(int n, int mode, int queue)
{
    BgmTrack record;
    // Neither the record nor musicEnabled is looked at here; the callers deal with both. Without a
    // device or with a number outside the table nothing is started.
    if (cdDevice == -1 || !GetBgmTrack(n, &record))
        return 0;
    bool ok = queue ? plat::QueueMusicTrack(cdDevice, record.track, mode)
                    : plat::PlayMusicTrack(cdDevice, record.track, mode);
    return ok ? 1 : 0;
}

int AudioSystem::ChangeBgm(int n, int mode, int queue)
{
    // Stays -1 when music is on but nothing is playing, which tells the caller that there is
    // nothing to restore.
    int previous = -1;
    if (!musicEnabled) {
        // With music off the device has nothing to tell, so the recorded number is the answer. It
        // is read directly because GetCurrentBgm gives -1 while no device is open.
        previous = currentBgm;
    } else if (!cdDisabled) {
        if (IsBgmPlaying())
            previous = GetCurrentBgm();
        // If 4 plays and 7 is asked for, the device reports track 6, which is number 4; 7 differs,
        // so track 9 is started and 4 returned. If the new track cannot start, the old one is
        // silenced rather than left running under the wrong number.
        if (n != previous && !PlayTrack(n, mode, queue))
            StopBgm(0);
    }
    // Comes after StopBgm, which clears the record. It also runs when n is already playing, so
    // mode and queue state follow the latest request.
    RecordBgm(n, mode, queue);
    return previous;
}

void AudioSystem::StopBgm(int argument)
{
    if (musicEnabled && !cdDisabled && cdDevice != -1)
        plat::StopMusic(cdDevice, argument);
    // Cleared even when the device was not touched: a stop during a silent spell must keep
    // SetBgmEnabled from bringing the old music back.
    currentBgm = -1;
    queuedBgm = -1;
}

int AudioSystem::IsBgmPlaying()
{
    if (!musicEnabled || cdDisabled || cdDevice == -1)
        return 0;
    return plat::IsMusicPlaying(cdDevice) ? 1 : 0;
}

int AudioSystem::GetCurrentBgm()
{
    if (cdDevice == -1)
        return -1;
    // With music off the device is silent, so the last recorded request stands in for its
    // position.
    if (!musicEnabled)
        return currentBgm;
    uint8_t track = 0, minutes = 0, seconds = 0, frames = 0;
    if (!plat::GetMusicPosition(cdDevice, track, minutes, seconds, frames))
        return -1;
    // Turns the device's track back into a music number: track 9 is found at index 7. A track that
    // is not in the table gives -1.
    for (int n = 0; n < kBgmCount; ++n)
        if (BgmTrackTable[n].track == track)
            return n;
    return -1;
}

void AudioSystem::SetBgmEnabled(int on)
{
    // Reduced to 0 or 1 so that the comparison with musicEnabled holds for a nonzero value such as
    // 5.
    on = on ? 1 : 0;
    if (on == musicEnabled)
        return;
    if (on) {
        // Must be set before PlayBgm is called, which otherwise would only record the request
        // again.
        musicEnabled = on;
        if (currentBgm != -1) {
            // Copied first, because the direct PlayBgm below resets queuedBgm to -1 and queuedMode
            // to 0. With 3 current and 5 queued, 3 is started and 5 then queued behind it.
            int queued = queuedBgm;
            int mode = queuedMode;
            PlayBgm(currentBgm, currentMode, 0);
            if (queued != -1)
                PlayBgm(queued, mode, 1);
        }
    } else {
        // The device is stopped directly and not through StopBgm, which would erase currentBgm and
        // leave nothing to resume when music is switched on again.
        if (!cdDisabled && cdDevice != -1)
            plat::StopMusic(cdDevice, 0);
        musicEnabled = 0;
    }
}

// ---- Sound effects -------------------------------------------------------------------------

int AudioSystem::InitSound()
{
    // Starts from no device and empty channels, closing a device left open.
    TerminateSound();
    soundDevice = plat::OpenSoundDevice();
    // TerminateSound has already set soundEnabled to 0, so a failed open leaves effects off.
    if (!soundDevice)
        return 0;
    soundEnabled = 1;
    return 1;
}

void AudioSystem::TerminateSound()
{
    // Closing the device closes every wave opened on it.
    if (soundDevice)
        plat::CloseSoundDevice(soundDevice);
    soundEnabled = 0;
    soundDevice = 0;
    // Old handles must not outlive the device: OpenChannelWave would hand one out again if the
    // same id were asked for.
    for (int c = 0; c < kSoundChannels; ++c) {
        channelSound[c] = -1;
        channelWave[c] = 0;
    }
}

int AudioSystem::PlaySound(int id, int volume, int channel, int flags)
{
    if (!soundEnabled || soundDisabled || !ValidChannel(channel))
        return 0;
    int result = PlayOnChannel(id, volume, channel, flags);
    // The id is stored only after the call. OpenChannelWave compares it with the requested one,
    // and storing it earlier would make a new id look as if its wave were already open.
    if (result)
        channelSound[channel] = id;
    return result;
}

int AudioSystem::PlayOnChannel(int id, int volume, int channel, int flags)
{
    if (!ValidChannel(channel))
        return 0;
    uint32_t wave = OpenChannelWave(id, channel);
    if (!wave)
        return 0;
    // Volume 0 makes no volume call, so a wave that is used again keeps the level set on it
    // before. Any other value is set before playing, so that the sound starts at that level.
    if (volume)
        ChannelSetVolume(channel, volume);
    return plat::PlayWave(wave, static_cast<uint32_t>(flags));
}

uint32_t AudioSystem::OpenChannelWave(int id, int channel)
{
    if (!ValidChannel(channel))
        return 0;
    // A reference, so that clearing and opening below write straight into the channel's entry.
    uint32_t& wave = channelWave[channel];
    // The same id with its wave still open needs no loading. If the channel holds 30, a request
    // for 30 returns the open wave, while 31 stops and closes it and opens another.
    if (channelSound[channel] == id && wave)
        return wave;
    if (wave) {
        plat::StopWave(wave, 0);
        plat::CloseWave(wave);
        wave = 0;
    }
    // An id without a wave file is refused here; the channel then holds no wave.
    const char* name = GetWaveFileName(id);
    if (name)
        wave = plat::OpenWave(soundDevice, name);
    return wave;
}

int AudioSystem::StopSound(int channel, int argument, int closeFlag)
{
    if (!soundEnabled || !ValidChannel(channel))
        return 0;
    if (!soundDisabled)
        StopChannel(channel, argument, closeFlag);
    // Without closeFlag the id and the open wave both stay, so playing the same effect again needs
    // no new open.
    if (closeFlag)
        channelSound[channel] = -1;
    return 1;
}

void AudioSystem::StopChannel(int channel, int argument, int closeFlag)
{
    if (!ValidChannel(channel) || !channelWave[channel])
        return;
    // The handle is still needed for the stop, so closing and clearing come second.
    plat::StopWave(channelWave[channel], argument);
    if (closeFlag) {
        plat::CloseWave(channelWave[channel]);
        channelWave[channel] = 0;
    }
}

int AudioSystem::IsSoundPlaying(int channel)
{
    if (!soundEnabled || soundDisabled)
        return 0;
    return ChannelIsPlaying(channel);
}

int AudioSystem::ChannelIsPlaying(int channel)
{
    if (!ValidChannel(channel) || !channelWave[channel])
        return 0;
    return plat::IsWavePlaying(channelWave[channel]) ? 1 : 0;
}

void AudioSystem::ChannelSetVolume(int channel, int volume)
{
    if (ValidChannel(channel) && channelWave[channel])
        plat::SetWaveVolume(channelWave[channel], volume);
}

void AudioSystem::WaitSound(int channel, int clickEnds)
{
    // A channel that is not playing, or sound being off, ends the loop at once.
    while (IsSoundPlaying(channel)) {
        if (clickEnds && AnyButtonDown(g_MainWindowHandle))
            break;
        // The button test pumps only while the application is active; every pass must pump,
        // so that the wait stays responsive and the clock moves while another program is in
        // front.
        const DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        // Without clickEnds the button test above is skipped altogether, so this is the only pump
        // of the pass.
        if (!clickEnds || !dc || !dc->inputActive)
            g_App.PumpMessage();
    }
    // The zero closeFlag keeps the wave open for the next request.
    StopSound(channel, 0, 0);
}

int AudioSystem::SetSoundVolume(int channel, int volume)
{
    // An open wave is enough; it need not be playing. Without one there is nothing to set, and the
    // volume is not remembered for a later wave.
    if (!soundEnabled || soundDisabled || !ValidChannel(channel) || !channelWave[channel])
        return 0;
    plat::SetWaveVolume(channelWave[channel], volume);
    return 1;
}

int AudioSystem::GetSoundVolume(int channel)
{
    // The 0 returned here is also a valid volume, so it does not tell whether the channel has a
    // wave.
    if (!soundEnabled || soundDisabled || !ValidChannel(channel) || !channelWave[channel])
        return 0;
    return plat::GetWaveVolume(channelWave[channel]);
}

int AudioSystem::GetChannelSound(int channel) const
{
    // The id stays after the sound has run out by itself; use IsSoundPlaying to learn whether it
    // can be heard.
    return ValidChannel(channel) ? channelSound[channel] : -1;
}

void PlaySoundEffect(int id, int wait)
{
    // Stopped without closing, so that repeating the same effect uses the open wave again.
    if (g_AudioSystem.IsSoundPlaying(0))
        g_AudioSystem.StopSound(0, 0, 0);
    g_AudioSystem.PlaySound(id, 0, 0, 0);
    if (wait)
        g_AudioSystem.WaitSound(0, 1);
}
