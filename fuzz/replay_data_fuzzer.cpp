// libFuzzer target: the replay checker that stands before anything of a replay is used. The
// input is taken as the plain body and sealed as a file would be (its sum written, the body
// keyed with the input's own key byte), so that fuzzed bodies get past the sum to the checks
// behind it: runner count, course, gates, jockeys, weights and the codes. The checker is pure
// (it changes nothing but its output); an accepted image must hold what the checks promise,
// and every code in it must unpack again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "database/jockeys.h"
#include "race/runner_card.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/replays.h"
#include "race_hall/versus_code.h"
#include "../tests/support/versus_rule_tables.h"

// The card's fill from the horse tables reads the race history only for this.
uint32_t GetRaceHorseStartCount(uint32_t) { return 0; }
// Courses: every distance from 1,200 m to 3,200 m on turf, from 1,000 m to 2,400 m on dirt (a
// fixed stand-in for the course layouts, which the checker asks about).
int IsHallCourseDistanceAvailable(uint32_t courseId, uint32_t surface, uint32_t distanceIndex)
{
    if (courseId >= 67) return 0;
    return surface == 0 ? distanceIndex >= 2 && distanceIndex <= 22 : distanceIndex <= 14;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseHallTestTablesOnce();
    uint8_t body[kReplayFileSize] = {};
    std::memcpy(body, data, size < kReplayBodySize ? size : kReplayBodySize);
    const uint8_t key = size > kReplayBodySize ? data[kReplayBodySize] : 0x5A;
    uint8_t image[kReplayFileSize];
    const uint32_t sum = ReplayBodySum(body);
    for (uint32_t i = 0; i < kReplayBodySize; ++i) image[i] = body[i] ^ key;
    image[kReplayKeyOffset] = key;
    for (int i = 0; i < 4; ++i) image[kReplaySumOffset + i] = uint8_t(sum >> (8 * i));
    uint8_t copy[kReplayFileSize];
    std::memcpy(copy, image, kReplayFileSize);

    uint8_t plain[kReplayFileSize];
    const int valid = CheckReplayData(image, plain);
    if (std::memcmp(copy, image, kReplayFileSize) != 0) std::abort();  // the image is not touched
    if (!valid) return 0;
    if (std::memcmp(plain, body, kReplayBodySize) != 0) std::abort();
    const uint32_t n = plain[0];
    if (n < kReplayMinRunners || n > kHallEntrantCapacity) std::abort();
    uint32_t gates = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (plain[kReplayGateOffset + i] >= n) std::abort();
        gates |= 1u << plain[kReplayGateOffset + i];
        if (ReadReplay16(plain + kReplayJockeyOffset + 2 * i) >= kJockeyNone) std::abort();
        const uint32_t w = plain[kReplayWeightOffset + i];
        if (w < kReplayLightestWeight || w > kReplayHeaviestWeight) std::abort();
        char code[kVersusCodeBufferSize];
        std::memcpy(code, plain + kReplayCodeOffset + kVersusCodeBytes * i, kVersusCodeBytes);
        code[kVersusCodeBytes] = 0;
        RunnerCard card;
        if (!UnpackVersusCode(&card, code)) std::abort();
    }
    if (gates != (1u << n) - 1) std::abort();
    char name[kReplayNameBytes + 1];
    CutReplayName(plain + kReplayNameOffset, name);
    if (std::strlen(name) > kReplayNameBytes) std::abort();
    return 0;
}
