// How the scripted events talk to the player, the same way in every event: the music of the
// talk switched on unless it already plays (and not switched back), the opening jingle waited
// for, the closing jingle before the last remark, the fanfare of an announcement, every text
// on a cleared window and waited for, yes/no questions with the yes/no buttons. A body puts its
// subjects into the message engine before it says the first text.
#pragma once

#include <cstdint>

#include "ui/message_engine.h"
#include "ui/person_ids.h"

// The talks' music.
inline constexpr int kTalkMusicCalm = 6, kTalkMusicBright = 7, kTalkMusicSerious = 8;

class EventTalk {
public:
    EventTalk() = default;
    // A talk with the music n.
    explicit EventTalk(int music) { Music(music); }
    ~EventTalk() { Close(); }
    EventTalk(const EventTalk&) = delete;
    EventTalk& operator=(const EventTalk&) = delete;

    // The music n unless it plays already.
    static void Music(int n);
    // Switched to the music n even when it plays.
    static void ChangeMusic(int n);
    // Sound 28, waited for: a talk begins.
    static void Jingle();
    // Sound 29: the closing remark follows.
    static void ClosingJingle();
    // Sound 22, half a second on the clock with nothing pumped, sound 23: an announcement.
    static void Fanfare();
    // Sound 24: the announcement's climax.
    static void Climax();

    // The speaker says the message (the window opens with the first speaker); a message without
    // a speaker is said by the last one.
    void Say(PersonId speaker, MessageId id);
    void Say(MessageId id);
    // The speaker says a text already made (a formatted message).
    void SayText(PersonId speaker, const char* text);
    // The speaker asks the message with the yes/no buttons: 1 yes, 0 no.
    int Ask(PersonId speaker, MessageId id);
    void Close();

private:
    void Speaker(PersonId speaker);
    PersonId speaker_ = -1;
};

// The usual speakers: the advisor, the manager of the player's farm, organisation k, owner n.
PersonId AdvisorSpeaker();
PersonId FarmManagerSpeaker();
PersonId OrganizationSpeaker(uint32_t k);
PersonId OwnerSpeaker(uint32_t owner);
// The trainer of the horse (its none speaker: the first trainer).
PersonId TrainerSpeakerOf(uint32_t horse);
