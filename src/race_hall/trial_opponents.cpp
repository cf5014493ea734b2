/*
 * Fills a trial field with generated opponents around the own horse, which stays in record 0. For
 * each slot a name is built first from an owner's prefix and a dictionary word, then the card is
 * drawn from a generator seeded with that name. The same name, level, prefix and race conditions
 * therefore give the same horse again. All draws use the one shared random generator, so their
 * number and order are part of the result.
 */
#include "race_hall/trial_opponents.h"

#include <cstring>

#include "database/horse_names.h"
#include "database/owners.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "race/race_descriptor.h"

namespace {

// The owner supplies the silks. Several prefixes may share one, as 38 and 32 do here, so two
// opponents can run in the same colours.
struct OpponentPrefix {
    const char* text;
    uint32_t owner;
};
constexpr OpponentPrefix kOpponentPrefixTable[kOpponentPrefixes] = {
    {"テイセイ", 38},   {"オーソー", 37},   {"モデスト", 34},   {"ガバーン", 4},     {"ジェシー", 17},
    {"アロマ", 33},     {"テイル", 16},     {"トラウト", 32},   {"バーシュ", 43},    {"ウィスト", 31},
    {"プレイリー", 30}, {"ダスク", 40},     {"リファイン", 15}, {"チアフル", 38},    {"リーン", 29},
    {"ドメスト", 14},   {"マーシュ", 0},    {"ピアニー", 35},   {"セイブン", 18},    {"レジデント", 27},
    {"ボビー", 32},     {"サンソン", 10},   {"ユニット", 19},   {"エクセル", 21},    {"プロスパー", 8},
    {"リリーフ", 2},
};

constexpr uint32_t kOpponentTrainerNone = 222;

}  // namespace

// The remainder keeps any number inside the table.
const char* GetOpponentPrefix(uint32_t prefix) { return kOpponentPrefixTable[prefix % kOpponentPrefixes].text; }
uint32_t GetOpponentPrefixOwner(uint32_t prefix) { return kOpponentPrefixTable[prefix % kOpponentPrefixes].owner; }

// Levels 0 to 4 are their own tier. 9 and 14 must be tested before the range up to 18, which would
// otherwise make them tier 3 instead of 5; 19 gives 6, and everything above gives 7.
uint32_t OpponentLevelTier(uint32_t level)
{
    if (level <= 4) return level;
    if (level == 9 || level == 14) return 5;
    if (level <= 18) return 3;
    if (level == 19) return 6;
    return 7;
}

int IsNameWordFlagged(uint32_t word)
{
    // An index past the dictionary counts as flagged, so it is never used for a name.
    if (word >= GetDictionaryWordCount()) return 1;
    return (GetNameWordFlags(word) & kOpponentWordFlags) ? 1 : 0;
}

uint32_t DrawNameWord()
{
    const uint32_t count = GetDictionaryWordCount();
    for (uint32_t tries = 0; tries < kOpponentNameTries; ++tries) {
        // The limit of 0xFFFF keeps the drawn index at 65534 or below, which leaves 0xFFFF free to
        // mean that no word was found.
        const uint32_t w = RandomBelow(uint16_t(count > 0xFFFF ? 0xFFFF : count));
        if (!IsNameWordFlagged(w)) return w;
    }
    return 0xFFFF;
}

void MakeOpponentName(char* out, uint32_t prefix, const HallEntrantList& list, uint32_t slot)
{
    const char* head = GetOpponentPrefix(prefix);
    for (uint32_t tries = 0; tries < kOpponentNameTries; ++tries) {
        const uint32_t word = DrawNameWord();
        if (word == 0xFFFF) break;
        char text[kNameWordTextSize];
        GetNameWordText(word, text, 0);
        // Prefix and word must fit together in kOpponentNameBytes; a longer pair costs one try and
        // another word is drawn.
        if (std::strlen(head) + std::strlen(text) > kOpponentNameBytes) continue;
        std::strcpy(out, head);
        std::strcat(out, text);
        // Compared with the own horse only. Opponents of one field differ through their prefixes.
        if (std::strcmp(out, list.records[0].card.HorseName) != 0) return;
    }
    // No word fits (a dictionary made otherwise than ours): a name that cannot loop.
    FormatToBuffer(out, kOpponentNameBytes + 1, "%s%w", head, slot);
}

void GenerateOpponentCard(HallEntrantRecord& record, uint32_t level, uint32_t prefix)
{
    const RaceConditions& race = RaceDescriptor::conditions;
    RunnerCard& card = record.card;
    char name[kRunnerNameBytes + 1];
    // The name lives in the card that is about to be cleared, so it is saved first.
    std::memcpy(name, card.HorseName, sizeof name);
    // A fresh card: nothing of the slot's last horse stays, so the horse follows from its name.
    card = RunnerCard{};
    card.SetHorseName(name);

    int32_t seed = 0;
    // Bytes count as signed on every host: 0x83 adds -125. Only the sum matters, so names with the
    // same bytes in another order give the same seed.
    for (const char* p = name; *p; ++p) seed += int8_t(*p);
    // Every draw below follows from this seed; adding, dropping or moving one changes all later
    // traits. The generator is not set back, so the next opponent's name is drawn from where this
    // card ends.
    RandomSeed(uint32_t(seed));

    const uint32_t tier = OpponentLevelTier(level);
    card.SetAge(4 + RandomBelow(4));
    card.SetSex(RandomBelow(10) >= 7 ? 1 : 0);
    // Tier 5 gives 63 to 66. Tier 7 goes by the level itself: level 20 gives 40 + 42 / 3, so 54 to
    // 57.
    if (tier < 7) card.SetSpeed(RandomBelow(4) + 48 + 3 * tier);
    else card.SetSpeed(RandomBelow(4) + 40 + (2 * level + 2) / 3);
    const uint32_t d = race.Distance;
    // The test for more than 1000 keeps the unsigned subtraction from wrapping. At 2400 f is 70
    // and stamina 60 to 80; at 3200 f is 110 and the result is capped at 100.
    const int32_t f = d > 1000 && (d - 1000) / 20 > 10 ? int32_t((d - 1000) / 20) : 10;
    const int32_t stamina = int32_t(RandomBelow(21)) + f - 10;
    card.SetStamina(uint32_t(stamina < 10 ? 10 : stamina > 100 ? 100 : stamina));
    const uint32_t best = d < 1000 ? 1000 : d > 3000 ? 3000 : d;
    card.SetBestDistance(best);
    // A race at 3200 gets a best distance of 3000 and a spread of 600; within 1000 to 3000 the
    // best distance is the race's own and the spread 0.
    card.SetDistanceSpread(best == d ? 0 : 600);
    const uint32_t temperament = RandomBelow(4);
    card.SetTemperament(temperament);
    card.SetHealth(2 + RandomBelow(2));
    card.SetFlexibility(1 + RandomBelow(3));
    card.SetFlexibility2(1 + RandomBelow(3));
    card.SetGuts(1 + RandomBelow(3));
    card.SetTemperament2(1 + RandomBelow(3));
    // Half the horses get 1; the others get the value that goes with the race's surface.
    card.SetSurfaceAptitude(RandomBelow(2) != 0 ? 1 : race.TrackSurface ? 2 : 0);
    card.SetCoatGroup(RandomBelow(5));
    card.SetOriginMark(0);
    card.SetRunnerFlag(kDislikesDirectionSet, 0);
    card.SetRunnerFlag(kDislikesDirectionClear, 0);
    card.SetRunnerFlag(kIsPlayerRunner, 0);
    card.SetStartCount(0);
    card.SetDevelopment(80);
    // Two separate draws in a fixed order; inside one expression the compiler could choose which
    // comes first. The base lies between 400 and 520.
    const uint32_t b = RandomBelow(26), c = RandomBelow(26);
    const uint32_t base = 470 + 2 * c - 2 * b - (card.Sex == 1 ? 20 : 0);
    card.SetBaseBodyWeight(base);
    const uint32_t e = RandomBelow(5), f2 = RandomBelow(5);
    card.SetBodyWeight(base + 2 * f2 - 2 * e);
    card.SetExperience(70 + RandomBelow(31));
    card.SetCondition(95 + RandomBelow(11));
    card.SetFatigue(0);
    card.SetRunnerFlag(kTravelHardy, 0);
    card.SetBuildType(RandomBelow(3));
    card.SetQuirk1(0);
    card.SetQuirk2(0);
    card.SetQuirk3(0);
    card.SetReputation(0);
    card.SetAiling(0);
    card.SetFaceMarkingGroup(RandomBelow(5));
    for (uint32_t leg = 0; leg < 4; ++leg) card.SetLegMarking(leg, RandomBelow(2));
    // The generator leaves these two to the card; they follow from what was drawn, so that the
    // horse stays a function of its name.
    card.SetGuts2(card.Guts);
    card.SetCourseQuirk(0);
    // True only when both values are 1, and it needs Guts2 set above.
    const bool calm = card.Guts2 + card.Temperament2 < 3;
    const uint32_t r = 1 + RandomBelow(8);
    card.SetGearColour(1, temperament == 3 || (temperament == 2 && !calm) ? r : 0);
    card.SetGearColour(2, RandomBelow(18) == 0 ? r : 0);
    // Gears 1 and 3 depend on different temperaments, so a horse never gets both colours. With r
    // at 3 this one is 6.
    card.SetGearColour(3, (temperament == 0 && !calm) || (temperament == 1 && calm) ? 9 - r : 0);
    card.SetGearOn(0);
    const uint32_t owner = GetOpponentPrefixOwner(prefix);
    card.SetSilksColour(2, GetOwnerSilksColour2(owner));
    card.SetSilksColour(3, GetOwnerSilksColour2(owner));
    card.SetSilksColour(0, GetOwnerSilksColour0(owner));
    card.SetSilksColour(1, GetOwnerSilksColour1(owner));
    card.SetSilksPattern(0, MapSilksPattern0(GetOwnerSilksPattern0(owner)));
    card.SetSilksPattern(1, MapSilksPattern1(GetOwnerSilksPattern1(owner)));
    card.SetClassEarningsRating(0);
    card.SetLastPrizeRating(0);
    card.SetBuildGrade(card.Health);
    card.SetTrainer(kOpponentTrainerNone);
}

void AddGeneratedOpponent(HallEntrantList& list, uint32_t slot, uint32_t prefix, uint32_t level)
{
    // Slot 0 belongs to the own horse, and a full list takes no more.
    if (slot == 0 || list.count >= kHallEntrantCapacity) return;
    char name[kRunnerNameBytes + 1];
    MakeOpponentName(name, prefix, list, slot);
    HallEntrantRecord& record = list.At(slot);
    // The name must be in the card before GenerateOpponentCard, which reads it from there.
    record.card.SetHorseName(name);
    GenerateOpponentCard(record, level, prefix);
    ++list.count;
}

void GenerateOpponentField(HallEntrantList& list, uint32_t level)
{
    // Neighbouring slots take neighbouring prefixes, wrapping at the table's end, so no prefix
    // repeats within a field. The list should hold just the own horse at the start: a count of 1
    // then grows by one for each slot.
    const uint32_t s = RandomBelow(kOpponentPrefixes);
    for (uint32_t i = 1; i < kHallEntrantCapacity; ++i)
        AddGeneratedOpponent(list, i, (s + i - 1) % kOpponentPrefixes, level);
}
