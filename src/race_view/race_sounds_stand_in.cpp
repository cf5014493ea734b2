// Standing in until the race sounds and the weather are built: each call is recorded and nothing
// plays; no particle falls.
#include "database/stand_ins.h"
#include "race/race_descriptor.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"

void PlayCrowd(const RaceDescriptor&, uint32_t v) { RecordStandInCall("PlayCrowd", SoundCallArgument(3, 0, v)); }

void SetCrowdVolume(const RaceDescriptor&, uint32_t v) { RecordStandInCall("SetCrowdVolume", SoundCallArgument(3, 0, v)); }

void PlayHooves(uint32_t kind, const RaceDescriptor&, uint32_t runners, uint32_t v)
{
    RecordStandInCall("PlayHooves", SoundCallArgument(kind, runners, v));
}

void PlayWeatherSound(uint32_t particles, uint32_t weather)
{
    RecordStandInCall("PlayWeatherSound", SoundCallArgument(4, particles, weather));
}

// Once per full frame: not recorded, so that a race does not leave thousands of records.
void RestartLoopingSounds() {}

void StartPhaseSounds(uint32_t phase) { RecordStandInCall("StartPhaseSounds", phase); }

void InitParticles()
{
    RecordStandInCall("InitParticles", RaceDescriptor::conditions.Weather);
    g_RaceScene.ParticleCount = 0;
}

void DrawParticles(Surface&, int, int) {}
