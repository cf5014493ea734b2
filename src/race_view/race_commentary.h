// The race commentary: a typewriter window at the bottom of the race screen, next to the face of
// whoever speaks (the announcer or a guest commentator), and the choice of what is said when. The
// race display feeds events through RaceCommentary::OnRaceEvent; the phrases come from entry 0 of
// FRLDATAD.FRL, the parade's introductions from the message file.
//
// Phrase text is Shift-JIS; a byte 2 (not a trail byte) and the next one are an escape that the
// expansion replaces by a name, a number or a typewriter control. The expanded text holds five
// control bytes that are never printed: 0xA0 wait 3 ticks, 0xA1 wait 15, 0xA2 clear the window,
// 0xA3 and 0xA4 the name colour on and off.
#pragma once

#include <cstdint>
#include <cstddef>

#include "framework/software_surface.h"

class RaceScene;
class RaceOdds;
class RaceDescriptor;
class RunnerField;
struct RaceOutcome;

inline constexpr uint32_t kCommentaryDoneFlags = 96;
inline constexpr uint32_t kPhraseTextBytes = 300;
inline constexpr uint32_t kPhraseCount = 378;
inline constexpr uint8_t kCommentaryNone = 18;  // no runner
inline constexpr uint32_t kNoCommentator = 3;
inline constexpr const char* kPhraseFileName = "FRLDATAD.FRL";

// Typewriter control bytes of an expanded text.
enum PhraseControl : uint8_t {
    kCtrlPause3 = 0xA0,
    kCtrlPause15 = 0xA1,
    kCtrlClear = 0xA2,
    kCtrlNameOn = 0xA3,
    kCtrlNameOff = 0xA4,
};
inline constexpr uint8_t kPhraseEscape = 0x02, kPhraseEnd = 0x05;

// Escape codes of the phrase text.
enum PhraseEscapeCode : uint8_t {
    kEscRaceNumber = 1,
    kEscRaceName = 2,
    kEscRunnerA = 3,
    kEscRunnerB = 4,
    kEscNothing = 5,
    kEscRunnerC = 6,
    kEscRunnerCount = 7,
    kEscTime1 = 8,
    kEscTime2 = 9,
    kEscLengths1 = 10,
    kEscLengths2 = 11,
    kEscPlace = 12,
    kEscCount = 13,
    kEscPause3 = 14,
    kEscPause15 = 15,
    kEscClear = 16,
    kEscJockeyA = 17,
    kEscRaceArg = 18,
    kEscFavourite = 19,
    kEscPlayerName = 20,
    kEscTrack = 21,
    kEscCountry = 22,
    kEscHorseNumber = 28,
    kEscGuestName = 29,
};

// Text colours.
inline constexpr ColourWord kCommentaryWhite = 0x7FFF, kCommentaryNameColour = 0x7EF7;

// Done flags the race display and the parade wait for; the rest are listed in race_commentary.cpp.
inline constexpr uint32_t kDoneFinishCalls = 44;
inline constexpr uint32_t kDoneOpening = 84;
inline constexpr uint32_t kDoneGateIn = 88;
inline constexpr uint32_t kDoneAllInGate = 90;
// The parade's opening (45, then 46), runner i's introduction (48 + i, then 66 + i), the parade's
// close (47) and the winner's lap (91): each event sets the flag of its own number once said.
inline constexpr uint32_t kParadeOpening = 45, kParadeOpeningEnd = 46, kParadeClose = 47, kParadeRunner = 48,
                          kParadeRunnerEnd = 66, kWinnersLap = 91;

// Events of the race display: 0 the opening, 1 the start, 88 gate-in, 90 all in the gate (sent
// every second frame of the gate), 93 the photo finish, the parade's and the lap's above, and 94
// or any code above it the periodic check of every race frame.
inline constexpr uint32_t kEventOpening = 0, kEventStart = 1, kEventGateIn = 88, kEventAllInGate = 90,
                          kEventPhotoFinish = 93;
inline constexpr uint32_t kEventPeriodic = 94;

// The tests' seam: every event of the race display but the periodic check, as it arrives.
void SetCommentaryEventProbe(void (*probe)(const char* name, int64_t argument));

class RaceCommentary;

// Breaks the lines of an expanded phrase that are longer than the window's `columns` cells at
// the edge of a word instead of wherever the edge of the window falls: the typewriter would
// otherwise leave a particle, or the last character or two of a name, alone on a line before
// the phrase's own break. Adds line feeds in place while `capacity` bytes (with the terminator)
// allow; what cannot be broken well is left to the typewriter's wrap.
void FitCommentaryLines(char* text, size_t capacity, int32_t columns);

class CommentaryWindow {
public:
    static constexpr int32_t kFaceX = 62, kFaceY = 442, kFaceWidth = 128, kFaceHeight = 120;
    static constexpr int32_t kMouthSize = 40, kMouthY = 498, kCommentatorMouthX = 94, kAnnouncerMouthX = 126;

    const RaceDescriptor* Descriptor = nullptr;
    RunnerField* Field = nullptr;
    const RaceCommentary* Owner = nullptr;  // the phrase arguments
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    int32_t Columns = 0, Lines = 0;
    int32_t Column = 0, Line = 0;
    Surface Page;  // width x height, 0 transparent
    char Text[kPhraseTextBytes + 1] = {};
    uint32_t Length = 0;
    uint32_t Position = 0;
    ColourWord Colour = kCommentaryWhite;
    uint32_t RequestedSpeaker = 0;  // 0 the announcer, 1 the guest commentator
    uint32_t CurrentSpeaker = 0;
    uint32_t CommentatorIndex = kNoCommentator;
    uint8_t DelayTicks = 0;
    uint8_t ScrollStep = 0;
    bool ClearPending = false;
    bool Scrolling = false;
    // Entry 0 of the phrase file, in the race display's phrase buffer.
    const uint8_t* Phrases = nullptr;
    uint32_t PhraseBytes = 0;

    void Init(const RaceDescriptor* descriptor, RunnerField* field, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t commentatorIndex);
    int LoadPhraseTable();
    const char* ExpandPhrase(uint32_t phraseId);
    int BeginPhrase(uint32_t speaker, int clearFirst, uint8_t delay);
    int SayPhrase(uint32_t speaker, uint32_t phraseId, int clearFirst, uint8_t delay);
    int SayText(uint32_t speaker, const char* text, int clearFirst, uint8_t delay);
    void SetSpeaker(uint32_t speaker);
    int NewLine();
    void Clear();
    void Tick();
    void TickAndBlit(Surface& surface, int noDirty);
    void DrawSpeaker(Surface& canvas);
    void Cut();
    void Release() { Page.ReleaseOwnDib(); }

    bool IsIdle() const { return Position >= Length; }
    // Whether the phrase names a runner the field does not have (its trigger then says nothing).
    bool NamesMissingRunner(uint32_t phraseId) const;

private:
    // The phrase's bytes in entry 0, up to its end mark; null when the offset or the end is not
    // inside the entry.
    const uint8_t* PhraseBytesOf(uint32_t phraseId, uint32_t& length) const;
};

// The first line of featured race k's favourite (p 0) or second favourite (p 1), horse h, win
// odds in tenths, h's home region and the favourite's horse.
uint32_t ParadeFeatureFirstLine(uint32_t k, uint32_t h, uint32_t p, uint32_t odds, uint32_t region, uint32_t favourite);

// The three guest commentators' family names (escape 29).
const char* GetCommentatorFamilyName(uint32_t index);

class RaceCommentary {
public:
    RaceScene* Scene = nullptr;
    const RaceOutcome* Result = nullptr;
    const RaceOdds* Odds = nullptr;
    const RaceDescriptor* Descriptor = nullptr;
    RunnerField* Field = nullptr;
    CommentaryWindow Window;

    // Phrase arguments: runners 0..17 (18 none), a 0-based place, times in hundredths of a second,
    // whole lengths, a count and a RaceId.
    uint32_t PlaceArg = kCommentaryNone;
    uint32_t RunnerA = kCommentaryNone, RunnerB = kCommentaryNone, RunnerC = kCommentaryNone;
    uint32_t TimeArg1 = 0, TimeArg2 = 0;
    uint32_t LengthsArg1 = 0, LengthsArg2 = 0;
    uint32_t CountArg = 0;
    uint32_t RaceArg = 0xFFFF;

    // Selection state.
    uint8_t OrderSnapshot[18] = {};
    uint32_t MentionedRunners = 0;
    uint32_t DoneFlags[(kCommentaryDoneFlags + 31) / 32] = {};
    uint32_t LastLeader = kCommentaryNone;
    uint32_t FollowedRunner = kCommentaryNone;
    uint32_t Step = 0;
    uint32_t LastSubject = kCommentaryNone;  // the runner last spoken about: the side view marks it
    uint32_t FeaturedRaceIndex = 21;
    uint32_t CommentatorIndex = kNoCommentator;
    uint32_t LastRundownVariant = 3;  // of phrases 71..73
    uint32_t ProfileStep = 0;
    uint32_t LeaderChangeStep = 0;  // 0 not armed, 1..4 the step to do
    uint32_t RaceHallPick = kCommentaryNone;
    uint32_t BalkedRunner = kCommentaryNone;  // the runner that balked last at the gate
    // The last phrase accepted and how many were: what the race's log records.
    uint32_t LastPhrase = 0xFFFFFFFFu;
    uint32_t SaidCount = 0;

    // The message of runner i's first line (0: none, outside the featured list) and second line;
    // they set the number variables the message reads.
    uint32_t ParadeFirstLine(uint32_t i) const;
    uint32_t ParadeSecondLine(uint32_t i) const;

    void Init(RaceScene& scene, const RaceOutcome& result, const RaceOdds& odds, uint32_t commentatorIndex);
    void ReleaseWindow();
    void OnRaceEvent(uint32_t code);

    bool IsDone(uint32_t flag) const { return flag < kCommentaryDoneFlags && (DoneFlags[flag / 32] >> (flag % 32) & 1); }
    void SetDone(uint32_t flag)
    {
        if (flag < kCommentaryDoneFlags) DoneFlags[flag / 32] |= 1u << (flag % 32);
    }
    void ClearDone(uint32_t flag)
    {
        if (flag < kCommentaryDoneFlags) DoneFlags[flag / 32] &= ~(1u << (flag % 32));
    }

    uint32_t GetFocusRunner() const;
    uint32_t GetSecondFavourite() const;
    int EnsureRunnerShown(uint32_t runner);
    void EndSequences();
    void SnapshotOrder();

    // A phrase of the announcer (or speaker 1); 1 when accepted (or when it names a runner the
    // field does not have: then nothing is said and the trigger counts as none).
    int Say(uint32_t phraseId, int clearFirst = 0, uint8_t delay = 0, uint32_t speaker = 0);

    // The values the closing sequences share: the leader, the second, its distance behind and
    // whether it gains.
    struct Closing {
        uint32_t l1 = 0, l2 = 0;
        int32_t g = 0;
        uint32_t up = 0;
    };

private:
    Closing BeginClosingStep();
    bool EndClosingStep(const Closing& v, uint32_t phrase, uint32_t next, bool markLeader);
    void OnParadeEvent(uint32_t code);
    // Says a message's text, clear first; false while the window is busy.
    bool SayMessage(uint32_t id, const char* text);
    void OnGateEvent(uint32_t code);
    void PeriodicCheck();
    void FinishCalls();
    void ClosingCalls();
    void RunningCalls();
    void TurnCalls();
    bool StartCalls();
    bool EarlyCalls();
    bool PaceCalls();
    bool ProfileSequence();
    bool LeaderCall();
    bool LeaderChange();
    bool Rundown();
    bool FollowedState();
    bool FieldSpread();
    bool LapCall();
    bool StraightCalls();
    bool Final400();
    bool Final200();
    bool Final120();
    bool WinnerCall();
    bool FocusResult();
    void SayPause(uint8_t ticks);
};

// The years (1..5 ago, while the horse was at least 4 then) in which the horse won the race; with
// stopAtMiss the count ends at the first year it did not.
uint32_t CountPastWinsOfRace(uint32_t horse, uint16_t raceCode, int stopAtMiss);
// The series title at stake for the horse in the race: 1307 classic, 1308 fillies', 1310
// European, 1309 US triple crown; 0xFFFF none.
uint32_t GetSeriesTitleRace(uint32_t horse, uint32_t raceId);
