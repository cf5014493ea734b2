// What the trial races keep from one visit of the race hall to the next: the suspended run, the
// title stock, the hall of records, the titles ever earned, the achievements, the one-time hints
// and the bosses beaten. A 604-byte record, stored in FRLTRDAT.FRL (the player's folder) inside
// the container of the world files.
//
// Body (little-endian):
//   0   80  the suspended run's horse as its versus code; zeros when none
//   80   5  its held titles, 255 = empty          85  1 reserved
//   86   2  its prize total
//   88   4  state: bit 0 in progress, 1-3 course class, 4-9 level index passed, 10-15 substitute
//           count, 16-17 speaker (special person 0..2)
//   92  28  stock count of each title (0..50)
//   120 380 hall of records: 20 names of 19 bytes (empty = free)
//   500  40 their prize totals     540 20 their level indices     560 20 their substitute counts
//   580   4 earned titles (bits 0..27)    584 4 achievements (bits 0..24)
//   588   4 hint flags (bits 0..12)
//   592   5 course classes that passed level 5, 10, 15, 20 and 20 without substitutes
//   597   3 reserved                      600 4 bosses beaten (bits 0..24)
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

struct TrialRun;

inline constexpr const char* kTrialProgressFileName = "FRLTRDAT.FRL";
// Where a progress file that could not be read is kept (replacing an older one).
inline constexpr const char* kTrialProgressBackupName = "FRLTRDAT.BAK";
inline constexpr uint32_t kTrialProgressBytes = 604;
inline constexpr uint32_t kTrialProgressFileBytes = kTrialProgressBytes + 4;
inline constexpr uint32_t kTrialRecords = 20;
inline constexpr uint32_t kTrialRecordNameBytes = 19;  // 18 bytes and the NUL
inline constexpr uint32_t kTrialLevels = 50;
inline constexpr uint32_t kTrialMaxCount = 50;  // substitutes of a run, stock of a title
inline constexpr uint32_t kTrialBosses = 25;
inline constexpr uint32_t kTrialPhoenix = 24;
inline constexpr uint32_t kTrialAchievements = 25;
inline constexpr uint32_t kTrialHints = 13;
inline constexpr uint8_t kTrialNoHeldTitle = 255;

// What Load found.
enum class TrialProgressLoad {
    kRead,       // the file, read and brought into range
    kCreated,    // there was none: a fresh record, written at once
    kUnwritten,  // there was none: a fresh record, which could not be written
    kDamaged,    // short, long or a wrong sum: a fresh record; the file kept as FRLTRDAT.BAK
    kNotKept,    // the same, but the file could not be kept aside: the next save replaces it
    kRunDropped, // read, but its suspended run cannot be resumed (a horse that does not read):
                 // the run ended, its titles back in the stock
};

class TrialProgress {
public:
    uint8_t body[kTrialProgressBytes] = {};

    TrialProgress() { Reset(); }

    // ---- Fields -------------------------------------------------------------------------------
    uint32_t GetHeldTitle(uint32_t slot) const;  // 255 for an empty slot (or a slot above 4)
    void SetHeldTitle(uint32_t slot, uint32_t title);
    uint32_t GetPrizeTotal() const;
    void SetPrizeTotal(uint32_t v);
    int IsInProgress() const;
    void SetInProgress(int flag);
    uint32_t GetCourseClass() const;
    void SetCourseClass(uint32_t v);
    uint32_t GetLevel() const;
    void SetLevel(uint32_t v);
    uint32_t GetSubstituteCount() const;
    void SetSubstituteCount(uint32_t v);
    uint32_t GetSpeaker() const;
    void SetSpeaker(uint32_t v);
    uint32_t GetTitleStock(uint32_t title) const;
    void SetTitleStock(uint32_t title, uint32_t v);
    const char* GetRecordName(uint32_t i) const;
    void SetRecordName(uint32_t i, const char* name);  // cut at 18 bytes on a character boundary
    uint32_t GetRecordPrize(uint32_t i) const;
    void SetRecordPrize(uint32_t i, uint32_t v);
    uint32_t GetRecordLevel(uint32_t i) const;
    void SetRecordLevel(uint32_t i, uint32_t v);
    uint32_t GetRecordSubstitutes(uint32_t i) const;
    void SetRecordSubstitutes(uint32_t i, uint32_t v);
    int IsHintShown(uint32_t k) const;
    void SetHintShown(uint32_t k, int flag = 1);
    int IsTitleEarned(uint32_t t) const;
    void SetTitleEarned(uint32_t t, int flag = 1);
    int HasAchievement(uint32_t k) const;
    void SetAchievement(uint32_t k, int flag = 1);
    int IsBossBeaten(uint32_t b) const;
    void SetBossBeaten(uint32_t b, int flag = 1);
    uint8_t GetMilestone(uint32_t m) const { return m < 5 ? body[592 + m] : 0; }

    int HasAllOniTitles() const;
    int HasAllTitles() const;
    int HasBeatenAllSparrows() const;
    int HasBeatenAllPenguins() const;
    int HasBeatenAllEagles() const;
    int IsMilestoneComplete(uint32_t m) const;
    // 1 when record 0 is free or its prize total is below the value.
    int IsNewBestPrize(uint32_t value) const;
    // The record's sort key: prize, then level, then fewer substitutes.
    uint32_t RecordKey(uint32_t i) const;
    static uint32_t MakeRecordKey(uint32_t prize, uint32_t level, uint32_t substitutes);

    // The suspended horse as its versus code, and back: 0 when the code does not unpack.
    void SetHorseCode(const HallEntrantRecord& entrant);
    int GetHorse(HallEntrantRecord* entrant) const;

    // ---- The record as a whole ----------------------------------------------------------------
    // All zero; held slots empty; titles 0..5 stocked once and earned; no records.
    void Reset();
    // From the file; see TrialProgressLoad. The record read is brought into range (Sanitize).
    TrialProgressLoad Load();
    // Through a temporary file renamed over the old one; 0 when it could not be written (the
    // old file then stays as it was).
    int Save() const;
    // The fields of a damaged or hand-made record held to what a genuine one can hold: the run
    // not in progress past level 48 or when its horse does not unpack (its titles back to the
    // stock), counts and stock at most 50, speaker 0..2, names ended and whole, empty names with
    // no figures, the hall sorted. Returns 1 when anything changed.
    int Sanitize();
    // The body from container bytes (608); 0 when the sum is wrong (the record untouched).
    int ReadFileBytes(const uint8_t* bytes, uint32_t size);

    void ToRun(TrialRun& run) const;
    // End 0: the run is kept for resuming. End 1: its titles back to the stock, the run into the
    // hall of records, the suspended run cleared. Then the titles and achievements.
    void FromRun(TrialRun& run, int end);
    // Into the hall when its key is above an entry's (a later equal run goes below); a level
    // index below 0 is not recorded.
    void AddRecord(uint32_t prize, const HallEntrantRecord& entrant, int32_t level, uint32_t substitutes);
    void UpdateTitleBits();
    void UpdateAchievements(const TrialRun& run);
    void MarkMilestoneClass(uint32_t level, uint32_t courseClass, uint32_t substitutes);

private:
    uint32_t State() const;
    void SetState(uint32_t mask, uint32_t shift, uint32_t v);
    uint32_t Word32(uint32_t offset) const;
    void SetWord32(uint32_t offset, uint32_t v);
    void SetBit(uint32_t offset, uint32_t bit, int flag);
    int Bit(uint32_t offset, uint32_t bit) const;
    void MoveRecord(uint32_t from, uint32_t to);
};
