// The three visits from the home screen's lists: each sets its subject, clears its per-visit
// flag and runs its event group, whose first eligible event is the visit's talk.
#include "management/visits.h"

#include "events/event_manager.h"
#include "framework/audio_system.h"
#include "ui/message_engine.h"

namespace {

constexpr int kVisitMusic = 4;
constexpr int32_t kTrainerGroup = 7, kFarmGroup = 8, kOwnerGroup = 9;

void VisitMusic()
{
    if (g_AudioSystem.GetCurrentBgm() != kVisitMusic) g_AudioSystem.ChangeBgm(kVisitMusic, 1, 0);
}

}  // namespace

void RunFarmVisit(uint32_t farm)
{
    g_EventManager.SetVisitedFarm(farm);
    VisitMusic();
    g_EventManager.FarmVisitEventRan = 0;
    g_EventManager.RunEventsFrom(kFarmGroup, 0);
}

void RunTrainerVisit(uint32_t trainer)
{
    g_EventManager.SetVisitedTrainer(trainer);
    VisitMusic();
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    g_EventManager.TrainerVisitEventRan = 0;
    g_EventManager.RunEventsFrom(kTrainerGroup, 0);
}

void RunOwnerVisit(uint32_t owner)
{
    g_EventManager.SetVisitedOwner(owner);
    g_EventManager.OwnerVisitEventRan = 0;
    g_EventManager.RunEventsFrom(kOwnerGroup, 0);
    RunOwnerVisitScreen(owner);
}
