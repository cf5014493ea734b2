// The replay image's own rules, apart from the race and the files: the sum, the name and the
// checks a file must pass before anything of the race, the list or a jockey is touched.
#include <cstring>

#include "database/jockeys.h"
#include "framework/utility.h"
#include "race/runner_card.h"
#include "race_hall/custom_race.h"
#include "race_hall/replays.h"
#include "race_hall/versus_code.h"

uint32_t ReadReplay32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t ReadReplay16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

uint32_t ReplayBodySum(const uint8_t* plain)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < kReplayBodySize; ++i) sum += plain[i];
    return sum;
}

// A race name of at most 15 bytes: up to its NUL, without a lone lead byte at the end.
void CutReplayName(const uint8_t* bytes, char out[kReplayNameBytes + 1])
{
    uint32_t n = 0;
    while (n < kReplayNameBytes && bytes[n]) ++n;
    uint32_t i = 0;
    while (i < n) {
        const uint32_t step = IsSjisLeadByte(bytes[i]) ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    std::memcpy(out, bytes, i);
    out[i] = 0;
}

int CheckReplayData(const uint8_t* image, uint8_t* plain)
{
    const uint8_t key = image[kReplayKeyOffset];
    for (uint32_t i = 0; i < kReplayBodySize; ++i) plain[i] = image[i] ^ key;
    std::memcpy(plain + kReplayBodySize, image + kReplayBodySize, kReplayFileSize - kReplayBodySize);
    if (ReplayBodySum(plain) != ReadReplay32(plain + kReplaySumOffset)) return 0;
    const uint32_t n = plain[0];
    if (n < kReplayMinRunners || n > kHallEntrantCapacity) return 0;
    const uint32_t course = plain[kReplayCourseOffset] < kHallCourseNone ? plain[kReplayCourseOffset] : 0;
    const uint32_t surface = plain[kReplaySurfaceOffset] < 2 ? plain[kReplaySurfaceOffset] : 0;
    const uint32_t distance = plain[kReplayDistanceOffset] < kHallDistances ? plain[kReplayDistanceOffset] : 0;
    if (!IsHallCourseDistanceAvailable(course, surface, distance)) return 0;
    uint32_t gatesSeen = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t gate = plain[kReplayGateOffset + i];
        if (gate >= n || (gatesSeen >> gate) & 1) return 0;
        gatesSeen |= 1u << gate;
        if (ReadReplay16(plain + kReplayJockeyOffset + 2 * i) >= kJockeyNone) return 0;
        const uint32_t weight = plain[kReplayWeightOffset + i];
        if (weight < kReplayLightestWeight || weight > kReplayHeaviestWeight) return 0;
        char code[kVersusCodeBufferSize];
        std::memcpy(code, plain + kReplayCodeOffset + kVersusCodeBytes * i, kVersusCodeBytes);
        code[kVersusCodeBytes] = 0;
        RunnerCard scratch;
        if (!UnpackVersusCode(&scratch, code)) return 0;
    }
    return 1;
}

