// The trial races' state of one run, kept by the hall screen, and the course class the player
// chooses for the run on the trial entry page: a surface group (turf or dirt) and a distance
// item within it.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

// 0 turf sprint, 1 turf mile, 2 turf middle, 3 turf classic, 4 turf long, 5 dirt sprint,
// 6 dirt mile, 7 dirt middle.
using TrialCourseClass = uint32_t;
inline constexpr uint32_t kTrialCourseClasses = 8;
// The turf group holds five items, the dirt group three.
inline constexpr uint32_t kTrialTurfItems = 5, kTrialDirtItems = 3;
inline constexpr uint32_t kTrialTitles = 28, kTrialHeldTitles = 5;
inline constexpr uint32_t kTrialNoBoss = 25;

struct TrialRun {
    HallEntrantRecord horse;
    int32_t runningStyle = 0;
    int32_t level = 0;
    TrialCourseClass courseClass = 0;
    int32_t place = 0;
    uint16_t speaker = 0;  // special person 0..2
    int32_t prizeTotal = 0;
    int32_t substituteCount = 0;
    int32_t quit = 0;
    int32_t boss = kTrialNoBoss;
    int32_t bossPlace = 0;
    int32_t bossSlot = 0;
    int32_t runnerMode = 0;
    int32_t substituteTitle = 0;
    int32_t heldCount = 0;
    int32_t heldTitles[kTrialHeldTitles] = {};
    int32_t titleStock[kTrialTitles] = {};
    int32_t stockList[kTrialTitles] = {};
    int32_t stockListCount = 0;
    int32_t styleSelectable = 1;
    // Whether the player was told in this visit that the progress file cannot be written: the
    // one-time hints' saves do not ask again.
    bool unwritableTold = false;

    // ---- The titles carried and in stock ------------------------------------------------------
    // No titles carried.
    void ClearHeldTitles();
    // Titles 0..5 stocked once, the rest none; the stock list empty; no substitutes yet.
    void ResetTitles();
    // The stock list: the titles whose stock is not 0, in id order.
    void BuildStockList();
    // Appended unless five are carried (or the id is no title).
    void PushHeldTitle(int32_t title);
    // The slot leaves; the later ones move up.
    void RemoveHeldTitle(uint32_t slot);
    // min(n, 5 - carried) of the titles appended, that number returned; 0 when n is above 5.
    uint32_t AddHeldTitles(uint32_t n, const int32_t* titles);
    int32_t GetHeldTitle(uint32_t slot) const;  // 28 for a slot not carried
    void SetHeldTitle(uint32_t slot, int32_t title);
    // One more in stock (at most 50), one fewer (not below 0); ids outside 0..27 do nothing.
    void AddTitleStock(int32_t title);
    void TakeTitleStock(int32_t title);
    int32_t GetTitleStock(int32_t title) const;
    void SetTitleStock(int32_t title, int32_t count);
    // A race run by a substitute: at most 50.
    void CountSubstituteRun();
};

inline constexpr int32_t kTrialNoTitle = 28;
inline constexpr int32_t kTrialMaxStock = 50;
inline bool IsTrialTitle(int32_t t) { return t >= 0 && t < int32_t(kTrialTitles); }

// The group of a class: 0 turf, 1 dirt; and its item within the group.
uint32_t TrialClassGroup(TrialCourseClass c);
uint32_t TrialClassItem(TrialCourseClass c);
// The class after choosing a group: within the same group it stays; turf item k becomes dirt
// item k, or the dirt sprint when the dirt group has no such item; dirt item k becomes turf
// item k.
TrialCourseClass SelectTrialClassGroup(TrialCourseClass c, uint32_t group);
// The class after choosing an item of the current group; an item the group lacks changes nothing.
TrialCourseClass SelectTrialClassItem(TrialCourseClass c, uint32_t item);
// The home distance of the class (index into the race distance table): the item buttons show it.
uint32_t TrialClassHomeDistance(TrialCourseClass c);
