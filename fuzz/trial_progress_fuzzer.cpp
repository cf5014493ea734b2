// libFuzzer target: the trial progress record as Load reads it from a whole file. The input is
// taken as the plain body and sealed as the game seals it (its sum and keystream), so that
// fuzzed bodies get past the sum to the range checks behind it. After the read every bound a
// genuine record keeps must hold, a second pass must change nothing, and the run made from it
// must be within its ranges.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/file_body.h"
#include "framework/utility.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_run.h"
#include "../tests/support/versus_rule_tables.h"

// The card's fill from the horse tables reads the race history only for this.
uint32_t GetRaceHorseStartCount(uint32_t) { return 0; }
// What the record needs of the entrant list and the player's files, for reading alone.
void ResetHallEntrant(HallEntrantRecord& record)
{
    record.flags = 0;
    record.requestedGate = kHallGateDrawn;
    record.jockeyId = kPlaceholderJockey;
    record.carriedWeight = 0;
}
bool WriteFileReplacing(const std::string&, const void*, size_t) { return false; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseHallTestTablesOnce();
    uint8_t body[kTrialProgressBytes] = {};
    std::memcpy(body, data, size < kTrialProgressBytes ? size : kTrialProgressBytes);
    uint8_t file[kTrialProgressFileBytes];
    EncodeFileBody(body, file, kTrialProgressBytes);

    TrialProgress p;
    if (!p.ReadFileBytes(file, kTrialProgressFileBytes)) std::abort();  // a sealed body always reads
    if (std::memcmp(p.body, body, kTrialProgressBytes) != 0) std::abort();
    p.Sanitize();
    if (p.Sanitize() != 0) std::abort();

    if (p.GetSpeaker() > 2 || p.GetSubstituteCount() > kTrialMaxCount) std::abort();
    if (p.IsInProgress()) {
        if (p.GetLevel() + 1 >= kTrialLevels) std::abort();
        HallEntrantRecord horse;
        if (!p.GetHorse(&horse)) std::abort();
    }
    for (uint32_t s = 0; s < 5; ++s)
        if (p.GetHeldTitle(s) != kTrialNoHeldTitle && p.GetHeldTitle(s) >= kTrialTitles) std::abort();
    for (uint32_t t = 0; t < kTrialTitles; ++t)
        if (p.GetTitleStock(t) > kTrialMaxCount) std::abort();
    bool freeSeen = false;
    for (uint32_t i = 0; i < kTrialRecords; ++i) {
        const char* name = p.GetRecordName(i);
        const size_t n = strnlen(name, kTrialRecordNameBytes);
        if (n >= kTrialRecordNameBytes) std::abort();
        for (size_t k = 0; k < n; ++k)
            if (IsSjisLeadByte(uint8_t(name[k])) && ++k >= n) std::abort();  // a lone lead byte
        if (n == 0) {
            freeSeen = true;
            if (p.GetRecordPrize(i) || p.GetRecordLevel(i) || p.GetRecordSubstitutes(i)) std::abort();
            continue;
        }
        if (freeSeen) std::abort();  // filled entries come first
        if (p.GetRecordSubstitutes(i) > kTrialMaxCount || p.GetRecordLevel(i) >= kTrialLevels) std::abort();
        if (i > 0 && p.RecordKey(i - 1) < p.RecordKey(i)) std::abort();
    }

    TrialRun run;
    p.ToRun(run);
    if (run.heldCount < 0 || run.heldCount > int32_t(kTrialHeldTitles) || run.level < 1 || run.level > 64) std::abort();
    if (run.substituteCount > int32_t(kTrialMaxCount) || run.speaker > 2 || run.courseClass >= kTrialCourseClasses) std::abort();
    for (int32_t s = 0; s < run.heldCount; ++s)
        if (!IsTrialTitle(run.heldTitles[s])) std::abort();
    return 0;
}
