/*
 * Speaks the lines of a race-day talk in the advisor's window and swaps the music around it. Each
 * line first resolves the advisor's face to the chosen special person, then compares it with
 * speaker_, so the window's face changes only for a different person. RaceDayMusic notes the
 * playing music when made and puts it back when destroyed.
 */
#include "events/race_day_talk.h"

#include "framework/audio_system.h"
#include "ui/message_window.h"
#include "ui/screen_base.h"

namespace {

// The advisor's face stands for the special person the player chose.
PersonId Resolved(PersonId person) { return person == kAdvisorPerson ? GetSelectedSpecialPersonId() : person; }

}  // namespace

RaceDayTalk::RaceDayTalk(PersonId first)
{
    OpenAdvisorMessage(first);
    speaker_ = Resolved(first);
}

void RaceDayTalk::Speaker(PersonId speaker)
{
    speaker = Resolved(speaker);
    if (speaker != speaker_) g_MessageWindow.SetSpeaker(speaker);
    speaker_ = speaker;
}

void RaceDayTalk::Say(PersonId speaker, MessageId id) { SayText(speaker, GetMessageText(id)); }

void RaceDayTalk::SayText(PersonId speaker, const char* text)
{
    Speaker(speaker);
    g_MessageWindow.Say(text, 1, 1);
}

int RaceDayTalk::Ask(PersonId speaker, MessageId id) { return AskText(speaker, GetMessageText(id)); }

int RaceDayTalk::AskText(PersonId speaker, const char* text)
{
    Speaker(speaker);
    return g_MessageWindow.Ask(text, kYesNoStyle, 1);
}

void RaceDayTalk::Close(int forced)
{
    // The destructor closes too, so after an explicit Close this keeps the window from being
    // closed twice.
    if (!open_) return;
    open_ = false;
    CloseAdvisorMessage(forced);
}

RaceDayMusic::RaceDayMusic(int n) : previous_(g_AudioSystem.GetCurrentBgm()) { Switch(n); }

RaceDayMusic::~RaceDayMusic()
{
    if (g_AudioSystem.GetCurrentBgm() != previous_) g_AudioSystem.ChangeBgm(previous_, 1, 0);
}

void RaceDayMusic::Switch(int n)
{
    if (g_AudioSystem.GetCurrentBgm() != n) g_AudioSystem.ChangeBgm(n, 1, 0);
}
