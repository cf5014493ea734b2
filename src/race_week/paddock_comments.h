// The remark a person makes when the player clicks a runner on the paddock page: the horse's
// trainer at the covered meeting's own track, the player's special person watching from afar at
// another meeting, the trainer of a foreign or local-track guest in its own words. The remark is
// drawn among those whose conditions hold in one of the families (condition, race, milestone).
#pragma once

#include <cstdint>

#include "ui/person_ids.h"

inline constexpr uint32_t kMaxRemarkCandidates = 161;

// Where a remark's second horse and second number come from.
enum class SecondHorse : uint8_t { None = 0, OtherRunner = 1, TopRated = 2, DefendingChampion = 3 };
enum class SecondNumber : uint8_t { None = 0, Popularity = 1, PlayerG1Wins = 2, PlayerWins = 3, JockeyG1Wins = 4, JockeyWins = 5 };

struct RemarkCandidate {
    uint32_t message = 0;
    SecondHorse horse = SecondHorse::None;
    SecondNumber number = SecondNumber::None;
};

enum class RemarkFamily : uint8_t { Condition = 0, Race = 1, Milestone = 2, Foreign = 3 };

// The candidates of one runner and what the rules found on the way.
struct PaddockRemarks {
    RemarkCandidate candidates[kMaxRemarkCandidates];
    uint32_t count = 0;
    uint32_t runner = 0;
    uint32_t extraRace = 0xFFFF;   // shown as the second race when valid
    uint32_t streak = 0;           // the run of wins
    uint32_t otherRunner = 0xFF;   // found by a rule about another runner
    uint32_t champion = 0xFF;      // another runner found to be the defending champion

    void Add(uint32_t message, SecondHorse horse = SecondHorse::None, SecondNumber number = SecondNumber::None);
};

// The families: each fills the candidates and the context; the count.
uint32_t PaddockConditionRemarks(PaddockRemarks& r, int commentator);
uint32_t PaddockRaceRemarks(PaddockRemarks& r, int commentator);
uint32_t PaddockMilestoneRemarks(PaddockRemarks& r, int commentator);
uint32_t ForeignRunnerRemarks(PaddockRemarks& r);

// The remark chosen for the runner: its speaker and family, the candidates and the one drawn.
struct PaddockRemark {
    PersonId speaker = 0;
    RemarkFamily family = RemarkFamily::Condition;
    int commentator = 0;
    PaddockRemarks remarks;
    RemarkCandidate chosen;
};
// Chooses (with the program's generator: the family, then the candidate) and sets the message
// subjects and numbers the text names; the text in *text (the shared buffer of the engine, or
// the formatted one of a crown remark).
void ChoosePaddockRemark(uint32_t runner, PaddockRemark& remark, const char** text);
// The remark said with the speaker's face in its own message window.
void SayPaddockComment(uint32_t runner);
