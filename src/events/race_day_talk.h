// How the race days' events talk: through the advisor's message window, which the race card's
// introduction may already have opened (then a talk only changes the face and leaves the window
// to whoever opened it), each text on a cleared pane and waited for, the speaker changed only
// when another person speaks; and the music of a talk, restored when the talk ends.
#pragma once

#include <cstdint>

#include "framework/formatted_print.h"
#include "ui/message_engine.h"
#include "ui/person_ids.h"

inline constexpr int kRaceDayTalkMusic = 6, kRaceDayBrightMusic = 7;

class RaceDayTalk {
public:
    // The window opened (or its face changed) for the first speaker.
    explicit RaceDayTalk(PersonId first);
    ~RaceDayTalk() { Close(0); }
    RaceDayTalk(const RaceDayTalk&) = delete;
    RaceDayTalk& operator=(const RaceDayTalk&) = delete;

    void Say(PersonId speaker, MessageId id);
    // The last speaker goes on.
    void Say(MessageId id) { Say(speaker_, id); }
    template <typename... Args>
    void SayFormatted(PersonId speaker, MessageId id, const Args&... args)
    {
        char text[kTextRoom];
        FormatToBuffer(text, GetMessageText(id), args...);
        SayText(speaker, text);
    }
    // Yes/no: 1 yes.
    int Ask(PersonId speaker, MessageId id);
    template <typename... Args>
    int AskFormatted(PersonId speaker, MessageId id, const Args&... args)
    {
        char text[kTextRoom];
        FormatToBuffer(text, GetMessageText(id), args...);
        return AskText(speaker, text);
    }
    // Closes what the talk opened (forced: whatever is open); once.
    void Close(int forced);

private:
    static constexpr uint32_t kTextRoom = 512;
    void Speaker(PersonId speaker);
    void SayText(PersonId speaker, const char* text);
    int AskText(PersonId speaker, const char* text);
    PersonId speaker_ = -1;
    bool open_ = true;
};

// The music n for the time of a talk: switched unless it plays, the music before restored.
class RaceDayMusic {
public:
    explicit RaceDayMusic(int n);
    ~RaceDayMusic();
    RaceDayMusic(const RaceDayMusic&) = delete;
    RaceDayMusic& operator=(const RaceDayMusic&) = delete;
    // The music n unless it plays already; not restored.
    static void Switch(int n);

private:
    int previous_;
};
