// libFuzzer target: the replay checker that stands before anything of a replay is used. The
// input is taken as the plain body and sealed as a file would be (its sum written, the body
// keyed with the input's own key byte), so that fuzzed bodies get past the sum to the checks
// behind it: runner count, course, gates, jockeys, weights and the codes. The checker is pure
// (it changes nothing but its output); an accepted image must hold what the checks promise,
// and every code in it must unpack again.
//
// Run with --write-seed=PATH the target writes its seed instead: a race of five runners as the
// game builds one, with codes packed by the game's own encoder on the tests' tables, so that the
// runs start from an input the checker accepts and every check behind the sum is reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/jockeys.h"
#include "race/runner_card.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/replays.h"
#include "framework/random.h"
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

namespace {

// The input of the target: the plain body, then the key byte.
bool WriteRaceSeed(const char* path)
{
    UseHallTestTablesOnce();
    RandomSeed(1);
    uint8_t body[kReplayBodySize + 1] = {};
    const uint32_t runners = kReplayMinRunners;
    body[0] = uint8_t(runners);
    std::memcpy(body + kReplayNameOffset, "SEED RACE", 9);
    body[kReplayRaceIdOffset] = body[kReplayRaceIdOffset + 1] = 0xFF;
    body[kReplayDistanceOffset] = 8;  // 2,000 m: every stand-in course has it on turf
    body[kReplaySeedOffset] = 7;
    const uint8_t* const letters = CurrentVersusCodeTables().nameChars;
    for (uint32_t i = 0; i < runners; ++i) {
        // Four letters of the name characters (Shift-JIS: this file is not compiled to it).
        char name[9] = {};
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t c = (7 * i + 3 * k) % kVersusNameCharCount;
            name[2 * k] = char(letters[2 * c]);
            name[2 * k + 1] = char(letters[2 * c + 1]);
        }
        RunnerCard card;
        card.SetHorseName(name);
        card.SetAge(4 + i % 3);
        card.SetSex(i % 2);
        card.SetSpeed(60 + 5 * i);
        card.SetStamina(50 + 4 * i);
        card.SetCondition(90);
        card.SetDevelopment(80);
        card.SetBodyWeight(470 + 4 * i);
        card.SetBaseBodyWeight(470);
        card.SetTrainer(12);
        card.SetBestDistance(2000);
        card.SetDistanceSpread(400);
        char code[kVersusCodeBufferSize];
        PackVersusCode(card, code);
        std::memcpy(body + kReplayCodeOffset + kVersusCodeBytes * i, code, kVersusCodeBytes);
        body[kReplayGateOffset + i] = uint8_t((i + 2) % runners);
        body[kReplayJockeyOffset + 2 * i] = uint8_t(kPlaceholderJockey & 0xFF);
        body[kReplayJockeyOffset + 2 * i + 1] = uint8_t(kPlaceholderJockey >> 8);
        body[kReplayWeightOffset + i] = uint8_t(55 + i % 3);
        body[kReplayMarkerOffset + i] = uint8_t(i == 0);
    }
    body[kReplayBodySize] = 0x5A;  // the key byte
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool written = std::fwrite(body, 1, sizeof body, f) == sizeof body;
    return std::fclose(f) == 0 && written;
}

// The input sealed and checked; 1 when the checker accepted it.
int CheckSealedInput(const uint8_t* data, size_t size)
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
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string flag = "--write-seed=";
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        if (arg.compare(0, flag.size(), flag) != 0) continue;
        const std::string path = arg.substr(flag.size());
        if (!WriteRaceSeed(path.c_str())) std::exit(1);
        // A seed the checker refuses would leave its checks unreached: the seed is proven here.
        FILE* f = std::fopen(path.c_str(), "rb");
        uint8_t seed[kReplayBodySize + 1];
        const bool read = f && std::fread(seed, 1, sizeof seed, f) == sizeof seed;
        if (f) std::fclose(f);
        std::exit(read && CheckSealedInput(seed, sizeof seed) ? 0 : 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckSealedInput(data, size);
    return 0;
}
