// The rotation plan of one of the player's race horses: up to ten steps in date order, each a
// race (a regular race code with the horse's age at the race) or a rest at pasture (a special
// code whose number is the rest's weeks: 4, 8, 12 or 24). Step 0 is the horse's next race, steps
// 1..9 the planned races of its managed-horse slot; a plan is built from those two stores,
// edited here and written back with Commit. The planner edits it, the pasture command asks it
// whether races fall inside a rest and drops them.
//
// Two rules hold after every edit: step 0 is no rest once a race was removed, and no two rests
// stand side by side.
#pragma once

#include <cstdint>

class RotationPlan {
public:
    static constexpr uint32_t kSteps = 10;
    static constexpr uint16_t kNoStep = 0xFFFF;
    // The gaps when there is no race before or after.
    static constexpr int32_t kNoRaceBefore = -0x7FFF;
    static constexpr int32_t kNoRaceAfter = 0x7FFFFFFF;

    uint16_t steps[kSteps];
    uint32_t count = 0;
    int32_t place = 0;        // where the horse was when loaded: 0 stable, 1 pasture, 2 abroad
    int32_t travelWeeks = 0;  // weeks left of its journey, 0 when not travelling

    RotationPlan();
    explicit RotationPlan(uint32_t slot);

    // All steps none and no count; place and travel weeks too with the flag.
    void Clear(int all);
    void CopyFrom(const RotationPlan& other);
    // The slot's next race and planned races up to the first code neither race nor rest; nothing
    // for a slot above 35.
    void LoadFromSlot(uint32_t slot);
    // Written back to the horse: next race (kept this week when it is this week's race), its
    // jockey, the nine planned races; the player's liking for races abroad follows the change.
    void Commit(uint32_t horse);

    // ---- Steps ----
    uint16_t GetStep(int32_t k) const;  // none outside 0..9
    void SetStep(int32_t k, uint16_t code);
    // Steps k.. move one down; in a full plan step 9 drops out and the count stays 10.
    void InsertStep(int32_t k, uint16_t code);
    void RemoveStepAt(int32_t k);
    // A race through RemoveRaceStep, a rest as it stands.
    void RemoveStep(int32_t k);
    // The race, then a rest left at step 0, then rests made neighbours.
    void RemoveRaceStep(int32_t k);
    void MergeAdjacentRests();
    void InsertRestAt(int32_t k, uint32_t weeks);
    void InsertRestAfterRace(uint16_t race, uint32_t weeks);
    void RemoveRace(uint16_t race);

    bool IsRaceStep(int32_t k) const;
    bool IsRestStep(int32_t k) const;
    uint32_t RestWeeks(int32_t k) const;  // 0 for a race

    // ---- Queries (p usually the race being added) ----
    bool ContainsRace(uint16_t p) const;
    // Weeks from p to step k (a rest counts as the week after the race before it); 0 for k not
    // below the count.
    int32_t CompareRaceWithStep(int32_t k, uint16_t p) const;
    // The first step of p's week, 0xFFFF when none.
    int32_t FindStepInSameWeek(uint16_t p) const;
    int32_t GetGapBefore(int32_t k) const;
    int32_t GetGapAfter(int32_t k) const;
    bool IsStepCrowded(int32_t k) const;
    // The position of p (the count when absent); the last overseas race before it, 0xFFFF when
    // none or p is step 0.
    uint16_t FindOverseasRaceBefore(uint16_t p) const;
    bool HasRaceWithinWeeks(uint32_t n) const;
    void RemoveRacesWithinWeeks(uint32_t n);
    bool IsNextStepWithinWeeks(int32_t k, int32_t n) const;
    bool HasOverseasRaceWithinWeeksAfter(uint16_t p, int32_t n) const;
    void RemoveRacesWithinWeeksAfter(uint16_t p, int32_t n);
    void RemoveOverseasRacesWithinWeeksAfter(uint16_t p, int32_t n);
    // The rest step that covers p (race before it, p 0..w+1 weeks after that race); -1 none.
    int32_t FindRestCoveringRace(uint16_t p) const;
    bool IsRaceInsideRest(uint16_t p) const;
    void RemoveRestsCoveringRace(uint16_t p);
    bool HasCrossingRaceAhead(uint16_t p) const;
    void RemoveCrossingRacesAhead(uint16_t p);
    bool HasCrossingRaceNear(uint16_t p) const;
    void RemoveCrossingRacesNear(uint16_t p);
    bool HasNewcomerMeetingConflict(uint16_t p) const;
    bool HasRaceBeforeNewcomer(uint16_t p) const;
    bool HasNewcomerAfter(uint16_t p) const;

    // Inserted before the first later step, in place of a step of its week (or the rest right
    // after a race of the week before), else at the end; the result is whether it is crowded.
    bool AddRace(uint16_t p);
    // The position of the first step that is the race; -1 when none.
    int32_t FindRace(uint16_t p) const;

private:
    int32_t IndexOfSameRace(uint16_t p) const;
    // Removes, walking backwards so that removals do not skip steps, every race step the test
    // picks (a rest made leading or neighbouring goes by RemoveStep's rules).
    template <typename Test>
    void RemoveRaceStepsWhere(Test test);
    template <typename Test>
    bool AnyRaceStep(Test test) const;
};

// Whether both races are run abroad or both at home (kinds 3 and 4 against 0..2 and 5).
bool IsSameRaceSide(uint16_t a, uint16_t b);
