/*
 * Plays an event's dialogue and sounds through the global message window and audio system. The Say
 * and Ask calls go through Speaker, which opens the window if none is shown or switches it to a
 * new person, and only then is the text put up. The current person is remembered in speaker_,
 * which lets later lines omit it, until Close sets it to -1.
 */
#include "events/event_talk.h"

#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "platform/platform.h"
#include "ui/message_window.h"

namespace {

constexpr int kSoundTalkStart = 28, kSoundTalkEnd = 29;
constexpr int kSoundFanfare = 22, kSoundFanfareEnd = 23, kSoundClimax = 24;
constexpr uint32_t kFanfarePauseMs = 500;

}  // namespace

void EventTalk::Music(int n)
{
    // Asking for the track that is already current does nothing, so successive events can name the
    // same music without a new change; ChangeMusic makes the call regardless.
    if (g_AudioSystem.GetCurrentBgm() != n) g_AudioSystem.ChangeBgm(n, 1, 0);
}

void EventTalk::ChangeMusic(int n) { g_AudioSystem.ChangeBgm(n, 1, 0); }

void EventTalk::Jingle() { PlaySoundEffect(kSoundTalkStart, 1); }
void EventTalk::ClosingJingle() { PlaySoundEffect(kSoundTalkEnd, 0); }

void EventTalk::Fanfare()
{
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 512 ms, which ends the pause.
    PlaySoundEffect(kSoundFanfare, 0);
    // A pause on the clock that lets nothing else happen: the fanfare's two halves stay together.
    const uint32_t start = plat::GetTickCount();
    while (uint32_t(plat::GetTickCount() - start) < kFanfarePauseMs) plat::Sleep(1);
    PlaySoundEffect(kSoundFanfareEnd, 0);
}

void EventTalk::Climax() { PlaySoundEffect(kSoundClimax, 0); }

void EventTalk::Speaker(PersonId speaker)
{
    // The speaker first: the message may name the speaker through its subject slot.
    if (!g_MessageWindow.IsShown())
        g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    else if (speaker != speaker_)
        g_MessageWindow.SetSpeaker(speaker);
    // Stored on every path, so the next line by the same person leaves the open window as it is.
    speaker_ = speaker;
}

void EventTalk::Say(PersonId speaker, MessageId id)
{
    Speaker(speaker);
    g_MessageWindow.Say(GetMessageText(id), 1, 1);
}

// Needs an earlier line that named its speaker since the last Close, because after Close speaker_
// is -1.
void EventTalk::Say(MessageId id) { Say(speaker_, id); }

void EventTalk::SayText(PersonId speaker, const char* text)
{
    Speaker(speaker);
    g_MessageWindow.Say(text, 1, 1);
}

int EventTalk::Ask(PersonId speaker, MessageId id)
{
    Speaker(speaker);
    // Shown as a yes/no question; the window's answer is returned unchanged for the event to
    // branch on.
    return g_MessageWindow.Ask(GetMessageText(id), kYesNoStyle, 1);
}

void EventTalk::Close()
{
    // A negative speaker means this talk has nothing open, so a second Close does not touch a
    // window that something else may have opened.
    if (speaker_ < 0) return;
    g_MessageWindow.Close();
    speaker_ = -1;
}

PersonId AdvisorSpeaker() { return GetSelectedSpecialPersonId(); }
PersonId FarmManagerSpeaker() { return GetPlayerFarmManagerPersonId(); }
PersonId OrganizationSpeaker(uint32_t k) { return OrganizationToPersonId(k); }
PersonId OwnerSpeaker(uint32_t owner) { return OwnerToPersonId(owner); }
// Looks up the horse's trainer at the time of the call, so the speaker follows a change of
// trainer.
PersonId TrainerSpeakerOf(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }
