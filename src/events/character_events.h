// The character events the home screen offers: the befriended owners' notices, offers and
// remarks, owner 23's rivalry, owner 35's overseas talk, the rival players, the first
// acquaintances and the staff's advice. What their conditions share, and the one scene player
// every plain scene goes through.
#pragma once

#include <cstdint>

#include "ui/message_engine.h"
#include "ui/person_ids.h"

inline constexpr uint32_t kCandidateRoom = 16, kWideCandidateRoom = 36;
inline constexpr uint32_t kNoCandidate = 10001;

// Horses that qualified by a race, each with the race's code, kept up to the room given; the
// one whose race has the lowest code is chosen (the first of equal codes).
class RaceCodeCandidates {
public:
    explicit RaceCodeCandidates(uint32_t room = kCandidateRoom) : room_(room < kWideCandidateRoom ? room : kWideCandidateRoom) {}
    // A candidate past the room is not kept.
    void Add(uint32_t horse, uint16_t code);
    uint32_t Count() const { return count_; }
    // The chosen horse; kNoCandidate when none was added.
    uint32_t Lowest();

private:
    uint32_t room_;
    uint32_t count_ = 0;
    uint32_t codes_[kWideCandidateRoom] = {};
    uint16_t horses_[kWideCandidateRoom] = {};
};

// "Highest value": in list order, a candidate is taken only when its value is strictly greater
// than the one taken so far, starting from nothing at 0: the first of equals wins and a value
// of 0 is never taken. The index taken; n when none.
template <typename Value>
uint32_t PickHighest(const uint16_t* ids, uint32_t n, Value value)
{
    uint32_t chosen = n, best = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t v = value(ids[i]);
        if (v > best) chosen = i, best = v;
    }
    return chosen;
}

// "Highest value, else the first": starts from the first candidate, kept unless a later one is
// strictly greater. n only for an empty list.
template <typename Value>
uint32_t PickHighestElseFirst(const uint16_t* ids, uint32_t n, Value value)
{
    if (n == 0) return 0;
    uint32_t chosen = 0, best = value(ids[0]);
    for (uint32_t i = 1; i < n; ++i) {
        const uint32_t v = value(ids[i]);
        if (v > best) chosen = i, best = v;
    }
    return chosen;
}

// "Random among the best": the best value (the greatest from 0, or with `least` the least from
// 3), then one draw among the candidates of exactly that value, in list order. The index
// drawn; n when no candidate has the best value.
uint32_t PickRandomAmongBestValues(const uint32_t* values, uint32_t n, bool least);
template <typename Value>
uint32_t PickRandomAmongBest(const uint16_t* ids, uint32_t n, Value value, bool least = false)
{
    uint32_t values[256] = {};
    const uint32_t count = n < 256 ? n : 256;
    for (uint32_t i = 0; i < count; ++i) values[i] = value(ids[i]);
    const uint32_t k = PickRandomAmongBestValues(values, count, least);
    return k < count ? k : n;
}

// The first of the leading entries of the ranking work area (those that share the first
// entry's appraised value) that passes the test; 2400 when none does.
uint32_t FindLeadingSaleCandidate(bool (*test)(uint32_t foal));

// The Sunday feature race looked back at this week (seven weeks of spring and autumn): its
// winner in this year's results into outHorse, 1; 0 on every other date.
int GetLastWeekFeatureRace(uint16_t* outHorse);
// The feature race's code of index 2..8; 0xFFFF for another index.
uint16_t FeatureRaceCode(uint32_t index);

// The purchase of the player's young horse by a collector (owners 13, 23 and 7): twice its
// value paid to the player, the horse to the buyer's farm (owner 13) or a drawn mid-scale
// breeding farm; the price.
uint32_t SellFoalToCollector(uint32_t foal, uint32_t buyer);
// The farm a collector's purchase goes to: a domestic breeding farm of scale 1 or 2 other than
// the player's; when there is none, any domestic breeding farm but the player's; 98 when the
// world holds none.
uint32_t DrawCollectorFarm();

// A new rival: owner 40..47 in use without a rank last year.
bool IsNewRival(uint32_t owner);
bool IsRivalInUse(uint32_t owner);

// One plain scene: the automatic-advance answer, the music, the speaker (an owner, or another
// person), the subjects set before the lines, up to four lines, the advisor's closing line,
// then the friendship and weekly flags and the body's result.
inline constexpr int32_t kNoAutoAdvanceTest = -1;
inline constexpr int8_t kNoFlag = -1;
inline constexpr uint32_t kNoOwner = 238;

struct CharacterScene {
    int32_t autoAdvanceResult;
    int music;
    uint32_t owner;              // the speaker, and whose friendship rises
    PersonId (*speaker)();       // another speaker (the owner then only names whose friendship)
    void (*subjects)();
    void (*beforeClosing)();     // subjects changed for the closing line
    MessageId lines[4];          // 0 ends
    MessageId closing;           // 0: none
    uint32_t friendship;
    int8_t flags[2];
    int32_t done;
};

int32_t PlayCharacterScene(const CharacterScene& scene);
