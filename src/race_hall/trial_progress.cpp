/*
 * Keeps all that the trial races remember in one flat byte array, body, which goes as it stands
 * into the file's container. Small accessors find each field by a fixed offset and clamp, mask or
 * ignore values out of range. Load decodes the file and has Sanitize repair it; ToRun then copies
 * the stored run into the working TrialRun, and FromRun copies a run back after a race. FromRun
 * does not touch the in-progress bit, so a caller sets that itself and then calls Save to reach
 * the disk. FromRun ends by working out the title and achievement bits.
 */
#include "race_hall/trial_progress.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "database/file_body.h"
#include "framework/file.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race_hall/trial_run.h"
#include "race_hall/versus_code.h"
#include "race_hall/versus_files.h"

namespace {

constexpr uint32_t kTpCodeAt = 0, kTpHeldAt = 80, kTpPrizeAt = 86, kTpStateAt = 88, kTpStockAt = 92;
constexpr uint32_t kTpNamesAt = 120, kTpRecordPrizesAt = 500, kTpRecordLevelsAt = 540, kTpRecordSubsAt = 560;
constexpr uint32_t kTpEarnedAt = 580, kTpAchievementsAt = 584, kTpHintsAt = 588, kTpMilestonesAt = 592, kTpBossesAt = 600;
// Fields of the state word. A run in progress with class 2, level index 7, 3 substitutes and
// speaker 1 is 1 + (2 << 1) + (7 << 4) + (3 << 10) + (1 << 16) = 0x10C75.
constexpr uint32_t kTpInProgressMask = 0x1, kTpClassMask = 0xE, kTpLevelMask = 0x3F0, kTpSubsMask = 0xFC00,
                   kTpSpeakerMask = 0x30000;
constexpr uint32_t kTpStateUsedBits = 0x3FFFF;
constexpr uint32_t kTpAllOni = (1u << 14) - 1, kTpAllTitles = (1u << 28) - 1;
// Bosses by grade: the sparrows (with the phoenix), the penguins, the eagles.
constexpr uint32_t kTpSparrows = 0x1249249u, kTpPenguins = 0x0492492u, kTpEagles = 0x0924924u;

uint32_t TrialAtMost(uint32_t v, uint32_t limit) { return v < limit ? v : limit; }

}  // namespace

// ---- Fields -------------------------------------------------------------------------------------

uint32_t TrialProgress::Word32(uint32_t offset) const { return ReadLittleEndian32(body + offset); }

void TrialProgress::SetWord32(uint32_t offset, uint32_t v)
{
    for (uint32_t i = 0; i < 4; ++i) body[offset + i] = uint8_t(v >> (8 * i));
}

// The range test comes first because shifting a 32-bit value by 32 or more is undefined.
int TrialProgress::Bit(uint32_t offset, uint32_t bit) const { return bit < 32 && (Word32(offset) >> bit) & 1 ? 1 : 0; }

void TrialProgress::SetBit(uint32_t offset, uint32_t bit, int flag)
{
    if (bit >= 32) return;
    const uint32_t w = Word32(offset);
    SetWord32(offset, flag ? w | (1u << bit) : w & ~(1u << bit));
}

uint32_t TrialProgress::State() const { return Word32(kTpStateAt); }

// Replaces one field and leaves the other bits alone. The value is masked, not clamped: level 64
// would be stored as 0, so a field whose limit lies below its mask needs its own check, as in
// SetSubstituteCount and SetSpeaker.
void TrialProgress::SetState(uint32_t mask, uint32_t shift, uint32_t v)
{
    SetWord32(kTpStateAt, (State() & ~mask) | ((v << shift) & mask));
}

uint32_t TrialProgress::GetHeldTitle(uint32_t slot) const { return slot < 5 ? body[kTpHeldAt + slot] : kTrialNoHeldTitle; }
// A title of 28 or more becomes 255. That also covers negative numbers from a run, since FromRun
// casts them to unsigned: -1 arrives as 4294967295.
void TrialProgress::SetHeldTitle(uint32_t slot, uint32_t title)
{
    if (slot < 5) body[kTpHeldAt + slot] = uint8_t(title < 28 ? title : kTrialNoHeldTitle);
}
uint32_t TrialProgress::GetPrizeTotal() const { return ReadLittleEndian16(body + kTpPrizeAt); }
void TrialProgress::SetPrizeTotal(uint32_t v)
{
    v = TrialAtMost(v, 0xFFFF);
    body[kTpPrizeAt] = uint8_t(v);
    body[kTpPrizeAt + 1] = uint8_t(v >> 8);
}
int TrialProgress::IsInProgress() const { return State() & kTpInProgressMask ? 1 : 0; }
void TrialProgress::SetInProgress(int flag) { SetState(kTpInProgressMask, 0, flag ? 1 : 0); }
uint32_t TrialProgress::GetCourseClass() const { return (State() & kTpClassMask) >> 1; }
void TrialProgress::SetCourseClass(uint32_t v) { SetState(kTpClassMask, 1, v); }
uint32_t TrialProgress::GetLevel() const { return (State() & kTpLevelMask) >> 4; }
void TrialProgress::SetLevel(uint32_t v) { SetState(kTpLevelMask, 4, v); }
uint32_t TrialProgress::GetSubstituteCount() const { return (State() & kTpSubsMask) >> 10; }
void TrialProgress::SetSubstituteCount(uint32_t v) { SetState(kTpSubsMask, 10, TrialAtMost(v, kTrialMaxCount)); }
uint32_t TrialProgress::GetSpeaker() const { return (State() & kTpSpeakerMask) >> 16; }
void TrialProgress::SetSpeaker(uint32_t v) { SetState(kTpSpeakerMask, 16, v < 3 ? v : 0); }
uint32_t TrialProgress::GetTitleStock(uint32_t t) const { return t < 28 ? body[kTpStockAt + t] : 0; }
void TrialProgress::SetTitleStock(uint32_t t, uint32_t v)
{
    if (t < 28) body[kTpStockAt + t] = uint8_t(TrialAtMost(v, kTrialMaxCount));
}

const char* TrialProgress::GetRecordName(uint32_t i) const
{
    return i < kTrialRecords ? reinterpret_cast<const char*>(body + kTpNamesAt + kTrialRecordNameBytes * i) : "";
}

// The slot is cleared first so that no tail of a longer old name stays behind the new one. A null
// name frees the entry, because an empty name is what marks it free.
void TrialProgress::SetRecordName(uint32_t i, const char* name)
{
    if (i >= kTrialRecords) return;
    char* out = reinterpret_cast<char*>(body + kTpNamesAt + kTrialRecordNameBytes * i);
    std::memset(out, 0, kTrialRecordNameBytes);
    StrCopyN(out, name ? name : "", kTrialRecordNameBytes - 1);
}

uint32_t TrialProgress::GetRecordPrize(uint32_t i) const
{
    return i < kTrialRecords ? ReadLittleEndian16(body + kTpRecordPrizesAt + 2 * i) : 0;
}
void TrialProgress::SetRecordPrize(uint32_t i, uint32_t v)
{
    if (i >= kTrialRecords) return;
    v = TrialAtMost(v, 0xFFFF);
    body[kTpRecordPrizesAt + 2 * i] = uint8_t(v);
    body[kTpRecordPrizesAt + 2 * i + 1] = uint8_t(v >> 8);
}
uint32_t TrialProgress::GetRecordLevel(uint32_t i) const { return i < kTrialRecords ? body[kTpRecordLevelsAt + i] : 0; }
void TrialProgress::SetRecordLevel(uint32_t i, uint32_t v)
{
    if (i < kTrialRecords) body[kTpRecordLevelsAt + i] = uint8_t(TrialAtMost(v, kTrialLevels - 1));
}
uint32_t TrialProgress::GetRecordSubstitutes(uint32_t i) const { return i < kTrialRecords ? body[kTpRecordSubsAt + i] : 0; }
void TrialProgress::SetRecordSubstitutes(uint32_t i, uint32_t v)
{
    if (i < kTrialRecords) body[kTpRecordSubsAt + i] = uint8_t(TrialAtMost(v, kTrialMaxCount));
}

int TrialProgress::IsHintShown(uint32_t k) const { return k < kTrialHints && Bit(kTpHintsAt, k); }
void TrialProgress::SetHintShown(uint32_t k, int flag)
{
    if (k < kTrialHints) SetBit(kTpHintsAt, k, flag);
}
int TrialProgress::IsTitleEarned(uint32_t t) const { return t < 28 && Bit(kTpEarnedAt, t); }
void TrialProgress::SetTitleEarned(uint32_t t, int flag)
{
    if (t < 28) SetBit(kTpEarnedAt, t, flag);
}
int TrialProgress::HasAchievement(uint32_t k) const { return k < kTrialAchievements && Bit(kTpAchievementsAt, k); }
void TrialProgress::SetAchievement(uint32_t k, int flag)
{
    if (k < kTrialAchievements) SetBit(kTpAchievementsAt, k, flag);
}
int TrialProgress::IsBossBeaten(uint32_t b) const { return b < kTrialBosses && Bit(kTpBossesAt, b); }
void TrialProgress::SetBossBeaten(uint32_t b, int flag)
{
    if (b < kTrialBosses) SetBit(kTpBossesAt, b, flag);
}

int TrialProgress::HasAllOniTitles() const { return (Word32(kTpEarnedAt) & kTpAllOni) == kTpAllOni; }
int TrialProgress::HasAllTitles() const { return (Word32(kTpEarnedAt) & kTpAllTitles) == kTpAllTitles; }
// Bit b stands for boss b and the grades take turns, so this mask has bits 0, 3, 6 and on to 24,
// the penguins 1 to 22, the eagles 2 to 23. As 24 is kTrialPhoenix, the sparrows are complete only
// with the phoenix.
int TrialProgress::HasBeatenAllSparrows() const { return (Word32(kTpBossesAt) & kTpSparrows) == kTpSparrows; }
int TrialProgress::HasBeatenAllPenguins() const { return (Word32(kTpBossesAt) & kTpPenguins) == kTpPenguins; }
int TrialProgress::HasBeatenAllEagles() const { return (Word32(kTpBossesAt) & kTpEagles) == kTpEagles; }
int TrialProgress::IsMilestoneComplete(uint32_t m) const { return m < 5 && body[kTpMilestonesAt + m] == 0xFF; }

int TrialProgress::IsNewBestPrize(uint32_t value) const
{
    return GetRecordName(0)[0] == 0 || GetRecordPrize(0) < value;
}

// Packs an entry into one number to compare by: prize in bits 16 to 31, level in 6 to 11, and 50 -
// substitutes in the low six, since (-14 - s) & 63 gives 50 for 0, 49 for 1 and 0 for 50. Prize
// 100, level 4 and one substitute give 6553600 + 256 + 49 = 6553905. The count must be at most 50:
// 51 would wrap round to 63 and rank above none at all.
uint32_t TrialProgress::MakeRecordKey(uint32_t prize, uint32_t level, uint32_t substitutes)
{
    return (prize & 0xFFFF) << 16 | (level & 0x3F) << 6 | (uint32_t(-14 - int32_t(substitutes)) & 0x3F);
}

uint32_t TrialProgress::RecordKey(uint32_t i) const
{
    return MakeRecordKey(GetRecordPrize(i), GetRecordLevel(i), GetRecordSubstitutes(i));
}

void TrialProgress::SetHorseCode(const HallEntrantRecord& entrant)
{
    char code[kVersusCodeBufferSize];
    PackVersusCode(entrant.card, code);
    std::memcpy(body + kTpCodeAt, code, kVersusCodeBytes);
}

int TrialProgress::GetHorse(HallEntrantRecord* entrant) const
{
    char code[kVersusCodeBufferSize];
    std::memcpy(code, body + kTpCodeAt, kVersusCodeBytes);
    code[kVersusCodeBytes] = 0;
    return UnpackVersusCode(&entrant->card, code);
}

// ---- The record as a whole ----------------------------------------------------------------------

void TrialProgress::Reset()
{
    std::memset(body, 0, sizeof body);
    // Zero is a title number, so the cleared slots must be set to 255 or the record would seem to
    // hold title 0 five times.
    for (uint32_t s = 0; s < 5; ++s) body[kTpHeldAt + s] = kTrialNoHeldTitle;
    for (uint32_t t = 0; t < 6; ++t) body[kTpStockAt + t] = 1;
    UpdateTitleBits();
}

int TrialProgress::ReadFileBytes(const uint8_t* bytes, uint32_t size)
{
    if (size != kTrialProgressFileBytes) return 0;
    uint8_t plain[kTrialProgressBytes];
    if (!DecodeFileBody(bytes, plain, kTrialProgressBytes)) return 0;
    std::memcpy(body, plain, sizeof body);
    return 1;
}

TrialProgressLoad TrialProgress::Load()
{
    File file;
    const bool opened = file.bOpen(kTrialProgressFileName, File::kModeRead) != 0;
    // Only a file that is absent counts as new. One that exists but will not open goes on to the
    // branch for damaged files, so that it is moved aside and not overwritten by this Save.
    if (!opened && !FileExists(kTrialProgressFileName)) {
        Reset();
        return Save() ? TrialProgressLoad::kCreated : TrialProgressLoad::kUnwritten;
    }
    if (opened) {
        const uint32_t size = file.GetSize();
        // Room for one byte beyond the valid 608, so that a longer file shows itself as a read of
        // 609 and fails the test on got.
        uint8_t bytes[kTrialProgressFileBytes + 1];
        const uint32_t got = file.Read(bytes, sizeof bytes);
        file.Close();
        if (size == kTrialProgressFileBytes && got == kTrialProgressFileBytes &&
            ReadFileBytes(bytes, kTrialProgressFileBytes)) {
            // Asked before Sanitize, which clears the bit when the run cannot be resumed;
            // comparing the two is how a dropped run is noticed.
            const int suspended = IsInProgress();
            Sanitize();
            return suspended && !IsInProgress() ? TrialProgressLoad::kRunDropped : TrialProgressLoad::kRead;
        }
    }
    // Short, long or damaged: kept aside whole, so that the next save cannot take what it held.
    Reset();
    const std::string from = plat::ResolvePath(kTrialProgressFileName);
    const std::string to = plat::ResolvePath(kTrialProgressBackupName);
    if (std::rename(from.c_str(), to.c_str()) == 0) return TrialProgressLoad::kDamaged;
    std::fprintf(stderr, "Furlonga: %s could not be kept as %s.\n", from.c_str(), to.c_str());
    return TrialProgressLoad::kNotKept;
}

int TrialProgress::Save() const
{
    uint8_t bytes[kTrialProgressFileBytes];
    EncodeFileBody(body, bytes, kTrialProgressBytes);
    const std::string path = plat::ResolvePath(kTrialProgressFileName);
    if (WriteFileReplacing(path, bytes, sizeof bytes)) return 1;
    std::fprintf(stderr, "Furlonga: the trial progress could not be written to %s.\n", path.c_str());
    return 0;
}

// The order counts: fields are brought into range before the suspended run is judged, and the
// hall's figures before the hall is sorted.
int TrialProgress::Sanitize()
{
    uint8_t before[kTrialProgressBytes];
    std::memcpy(before, body, sizeof body);

    SetWord32(kTpStateAt, State() & kTpStateUsedBits);
    if (GetSpeaker() > 2) SetSpeaker(0);
    // Looks idle, but the setter clamps: six bits can hold 63, and this brings 51 to 63 down to
    // 50. The stock below is treated the same way.
    SetSubstituteCount(GetSubstituteCount());
    body[85] = 0;
    std::memset(body + 597, 0, 3);
    for (uint32_t s = 0; s < 5; ++s)
        if (body[kTpHeldAt + s] >= 28) body[kTpHeldAt + s] = kTrialNoHeldTitle;
    for (uint32_t t = 0; t < 28; ++t) SetTitleStock(t, GetTitleStock(t));
    SetWord32(kTpEarnedAt, Word32(kTpEarnedAt) & kTpAllTitles);
    SetWord32(kTpAchievementsAt, Word32(kTpAchievementsAt) & ((1u << kTrialAchievements) - 1));
    SetWord32(kTpHintsAt, Word32(kTpHintsAt) & ((1u << kTrialHints) - 1));
    SetWord32(kTpBossesAt, Word32(kTpBossesAt) & ((1u << kTrialBosses) - 1));

    // A run can be resumed only at a level that exists, and only with a horse that reads: a
    // stale or half-written horse must not race. Its titles go back to the stock.
    if (IsInProgress()) {
        HallEntrantRecord horse;
        // The stored level is the index last passed and ToRun goes on at the next one, so 48 leads
        // to 49, the last, while 49 would lead to an index 50 that does not exist.
        if (GetLevel() + 1 >= kTrialLevels || !GetHorse(&horse)) {
            SetInProgress(0);
            for (uint32_t s = 0; s < 5; ++s) {
                const uint32_t t = GetHeldTitle(s);
                if (t < 28) SetTitleStock(t, GetTitleStock(t) + 1);
                body[kTpHeldAt + s] = kTrialNoHeldTitle;
            }
        }
    }

    // The hall: each name ended within its bytes and whole, a free entry with no figures, the
    // figures in range, the entries in key order.
    for (uint32_t i = 0; i < kTrialRecords; ++i) {
        char* name = reinterpret_cast<char*>(body + kTpNamesAt + kTrialRecordNameBytes * i);
        name[kTrialRecordNameBytes - 1] = 0;
        // Walks by characters, not bytes, because the second byte of a Shift-JIS pair may itself
        // look like a lead byte. A lead byte followed by the NUL is half a character, and the name
        // is cut before it. The NUL forced into the last byte bounds the walk: a lead byte at 17
        // meets it at 18 and stops.
        uint32_t end = 0;
        while (name[end]) {
            if (IsSjisLeadByte(uint8_t(name[end]))) {
                if (!name[end + 1]) break;
                end += 2;
            } else {
                ++end;
            }
        }
        std::memset(name + end, 0, kTrialRecordNameBytes - end);
        if (!name[0]) {
            SetRecordPrize(i, 0);
            body[kTpRecordLevelsAt + i] = 0;
            body[kTpRecordSubsAt + i] = 0;
        } else {
            // Clamped before the sort, since MakeRecordKey keeps just six bits of the level: a
            // stored 70 would be compared as 6, not as the 49 it becomes here.
            SetRecordLevel(i, GetRecordLevel(i));
            SetRecordSubstitutes(i, GetRecordSubstitutes(i));
        }
    }
    // Filled entries first in key order (stable: a genuine file keeps its order), free ones last.
    for (uint32_t i = 1; i < kTrialRecords; ++i)
        for (uint32_t j = i; j > 0; --j) {
            const bool freeBefore = GetRecordName(j - 1)[0] == 0, freeHere = GetRecordName(j)[0] == 0;
            const bool swap = !freeHere && (freeBefore || RecordKey(j - 1) < RecordKey(j));
            if (!swap) break;
            // Three-way exchange through a spare copy of entry j.
            uint8_t name[kTrialRecordNameBytes];
            // Copied out first, because GetRecordName points into body and the move below
            // overwrites entry j.
            std::memcpy(name, GetRecordName(j), kTrialRecordNameBytes);
            const uint32_t prize = GetRecordPrize(j), level = GetRecordLevel(j), subs = GetRecordSubstitutes(j);
            MoveRecord(j - 1, j);
            std::memcpy(body + kTpNamesAt + kTrialRecordNameBytes * (j - 1), name, kTrialRecordNameBytes);
            SetRecordPrize(j - 1, prize);
            body[kTpRecordLevelsAt + j - 1] = uint8_t(level);
            body[kTpRecordSubsAt + j - 1] = uint8_t(subs);
        }
    return std::memcmp(before, body, sizeof body) != 0;
}

void TrialProgress::MoveRecord(uint32_t from, uint32_t to)
{
    std::memcpy(body + kTpNamesAt + kTrialRecordNameBytes * to, body + kTpNamesAt + kTrialRecordNameBytes * from,
                kTrialRecordNameBytes);
    body[kTpRecordPrizesAt + 2 * to] = body[kTpRecordPrizesAt + 2 * from];
    body[kTpRecordPrizesAt + 2 * to + 1] = body[kTpRecordPrizesAt + 2 * from + 1];
    body[kTpRecordLevelsAt + to] = body[kTpRecordLevelsAt + from];
    body[kTpRecordSubsAt + to] = body[kTpRecordSubsAt + from];
}

void TrialProgress::ToRun(TrialRun& run) const
{
    // Done whatever the in-progress bit says. The run's place, boss and runner mode are not
    // restored; they belong to a race.
    if (!GetHorse(&run.horse)) ResetHallEntrant(run.horse);
    run.courseClass = GetCourseClass();
    run.substituteCount = int32_t(GetSubstituteCount());
    run.speaker = uint16_t(GetSpeaker());
    run.prizeTotal = int32_t(GetPrizeTotal());
    run.level = int32_t(GetLevel()) + 1;
    run.ClearHeldTitles();
    // Empty slots are skipped, so gaps close up: 255, 3, 255, 7, 255 gives the run title 3 and
    // then 7.
    for (uint32_t s = 0; s < 5; ++s)
        if (GetHeldTitle(s) < 28) run.heldTitles[run.heldCount++] = int32_t(GetHeldTitle(s));
    for (uint32_t t = 0; t < 28; ++t) run.titleStock[t] = int32_t(GetTitleStock(t));
}

void TrialProgress::FromRun(TrialRun& run, int end)
{
    auto clampNonNegative = [](int32_t v) { return v < 0 ? 0u : uint32_t(v); };
    if (!end) {
        SetHorseCode(run.horse);
        SetCourseClass(run.courseClass);
        SetLevel(clampNonNegative(run.level));
        SetSubstituteCount(clampNonNegative(run.substituteCount));
        SetSpeaker(run.speaker);
        SetPrizeTotal(clampNonNegative(run.prizeTotal));
        for (uint32_t s = 0; s < 5; ++s) body[kTpHeldAt + s] = kTrialNoHeldTitle;
        for (uint32_t s = 0; s < 5; ++s) SetHeldTitle(s, uint32_t(run.GetHeldTitle(s)));
        for (uint32_t t = 0; t < 28; ++t) SetTitleStock(t, clampNonNegative(run.titleStock[t]));
    } else {
        std::memset(body + kTpCodeAt, 0, kVersusCodeBytes);
        SetPrizeTotal(0);
        SetCourseClass(0);
        SetLevel(0);
        SetSubstituteCount(0);
        SetSpeaker(0);
        for (uint32_t s = 0; s < 5; ++s) body[kTpHeldAt + s] = kTrialNoHeldTitle;
        // The run's stock goes in first, without the titles still held. Each of those is then
        // added through the run and copied over, so that run and record end with the same counts.
        for (uint32_t t = 0; t < 28; ++t) SetTitleStock(t, clampNonNegative(run.titleStock[t]));
        for (int32_t s = 0; s < run.heldCount && s < int32_t(kTrialHeldTitles); ++s) {
            const int32_t t = run.heldTitles[s];
            if (!IsTrialTitle(t)) continue;
            run.AddTitleStock(t);
            SetTitleStock(uint32_t(t), uint32_t(run.titleStock[t]));
        }
        const uint32_t prize = clampNonNegative(run.prizeTotal), subs = clampNonNegative(run.substituteCount);
        if (run.place <= 2) {
            AddRecord(prize, run.horse, run.level, subs);
        } else {
            // The level lost is not reached, nor is a substitute's run that lost it.
            const uint32_t counted = run.runnerMode == 2 && subs > 0 ? subs - 1 : subs;
            // Losing index 7 on the third substitute records level 6 and 2 substitutes; losing
            // index 0 passes -1, which AddRecord turns away.
            AddRecord(prize, run.horse, run.level - 1, counted);
        }
    }
    UpdateTitleBits();
    UpdateAchievements(run);
}

void TrialProgress::AddRecord(uint32_t prize, const HallEntrantRecord& entrant, int32_t level, uint32_t substitutes)
{
    if (level < 0) return;
    const uint32_t key = MakeRecordKey(prize, uint32_t(level), substitutes);
    // The search passes each entry with an equal or higher key. With keys 90, 70, 70, 40 a new 70
    // gets i = 3, and the 40 moves to 4.
    uint32_t i = 0;
    while (i < kTrialRecords && GetRecordName(i)[0] && RecordKey(i) >= key) ++i;
    if (i >= kTrialRecords) return;
    // From the bottom up, so that each entry is copied before it is overwritten; the last one
    // drops out.
    for (uint32_t k = kTrialRecords - 1; k > i; --k) MoveRecord(k - 1, k);
    // An empty name would make the entry count as free, so a nameless horse gets a dash.
    SetRecordName(i, entrant.card.HorseName[0] ? entrant.card.HorseName : "－");
    SetRecordPrize(i, prize);
    SetRecordLevel(i, uint32_t(level));
    SetRecordSubstitutes(i, substitutes);
}

// Only sets bits, so a title stays earned after its stock has run out.
void TrialProgress::UpdateTitleBits()
{
    for (uint32_t s = 0; s < 5; ++s)
        if (GetHeldTitle(s) < 28) SetTitleEarned(GetHeldTitle(s));
    for (uint32_t t = 0; t < 28; ++t)
        if (GetTitleStock(t)) SetTitleEarned(t);
    if (HasAllOniTitles()) SetAchievement(23);
    if (HasAllTitles()) SetAchievement(24);
}

// Each milestone byte has one bit for each of the eight course class values, so 0xFF means passed
// with all of them. Passing level index 19 with class 2 and no substitute sets 0x04 in byte 4 as
// well as in byte 3.
void TrialProgress::MarkMilestoneClass(uint32_t level, uint32_t courseClass, uint32_t substitutes)
{
    auto mark = [&](uint32_t m, uint32_t achievement) {
        body[kTpMilestonesAt + m] |= uint8_t(1u << (courseClass & 7));
        if (IsMilestoneComplete(m)) SetAchievement(achievement);
    };
    switch (level) {
    case 4: mark(0, 1); break;
    case 9: mark(1, 3); break;
    case 14: mark(2, 5); break;
    case 19:
        if (substitutes == 0) mark(4, 9);
        mark(3, 7);
        break;
    default: break;
    }
}

void TrialProgress::UpdateAchievements(const TrialRun& run)
{
    // A lost race gives nothing. Levels are indices, 4 being the fifth level, and are matched
    // exactly, so this has to be called after every level passed.
    if (run.place > 2 || run.level < 0) return;
    const uint32_t level = uint32_t(run.level);
    const uint32_t subs = run.substituteCount < 0 ? 0 : uint32_t(run.substituteCount);
    MarkMilestoneClass(level, run.courseClass, subs);
    switch (level) {
    case 4: SetAchievement(0); break;
    case 9: SetAchievement(2); break;
    case 14: SetAchievement(4); break;
    case 19:
        SetAchievement(6);
        if (subs == 0) SetAchievement(8);
        break;
    case 29:
        SetAchievement(10);
        if (subs == 0) SetAchievement(11);
        break;
    case 39:
        SetAchievement(12);
        if (subs == 0) SetAchievement(13);
        break;
    case 49:
        SetAchievement(14);
        if (subs == 0) SetAchievement(15);
        break;
    default: break;
    }
    if (run.place == 0 && run.boss >= 0 && run.boss < int32_t(kTrialBosses)) {
        SetBossBeaten(uint32_t(run.boss));
        // Boss 7 has 7 % 3 = 1 and gives achievement 16 + 2 = 18. The phoenix, 24, would give 16
        // like a sparrow, so it is taken out first.
        if (run.boss == int32_t(kTrialPhoenix)) SetAchievement(22);
        else SetAchievement(16 + 2 * uint32_t(run.boss % 3));
        if (HasBeatenAllSparrows()) SetAchievement(17);
        if (HasBeatenAllPenguins()) SetAchievement(19);
        if (HasBeatenAllEagles()) SetAchievement(21);
    }
}
