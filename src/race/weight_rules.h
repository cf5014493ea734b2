// The weight each horse carries, by the weight rule of its race: 0 a fixed weight from the race,
// 1 the age weight, 2 a handicap against the rest of the field, 3..18 penalty rules that add
// weight for graded wins or prize money. Weights are in kilograms.
//
// Terms: wi is the week of the year of the race code (period x 4 + week); a horse's effective
// age is its age, plus 1 when the race's date lies before today's (the race is next year's); a
// female is any sex but 0 (geldings too); an open race is one of class 7 or above.
#pragma once

#include <cstdint>

// What the rules read of a race, from its code.
struct RaceWeightTerms {
    uint32_t race = 0xFFFF;  // RaceId
    uint32_t rule = 0;
    uint32_t baseWeight = 48;
    uint32_t wi = 0;
    uint32_t kind = 0;
    uint32_t ageCondition = 0;
    uint32_t grade = 0;
    int open = 0;
    int nextYear = 0;
};
// The terms of the race of the code; race 0xFFFF when the code names no race.
RaceWeightTerms WeightTermsOf(uint16_t code);

inline constexpr uint32_t kMinCarriedWeight = 48, kMaxCarriedWeight = 79;
// The rule numbers.
inline constexpr uint32_t kWeightRuleFixed = 0, kWeightRuleAge = 1, kWeightRuleHandicap = 2;
inline constexpr uint32_t kFirstPenaltyRule = 3, kLastPenaltyRule = 18;

// 55 at age 4, 57 at age 5, 56 at other ages; 2 less for sex 1 only.
uint32_t GetStandardWeight(uint32_t age, uint32_t sex);

// The age weight of rule 1 (and of the penalty rules in races that are not open), at least 53.
uint32_t AgeWeight(const RaceWeightTerms& race, uint32_t effectiveAge, int female);
// The fixed weight from the race's base weight with its allowances, 48..79: rule 0 sets the
// age-five flag, the penalty rules build on the weight without it.
uint32_t FixedWeight(const RaceWeightTerms& race, uint32_t effectiveAge, int female, int ageFive);
// A penalty rule's weight for the horse, at most 79.
uint32_t PenaltyWeight(const RaceWeightTerms& race, uint32_t horse);
// The handicap rating of the horse: its current class earnings, its speed and stamina and its
// finish in its last race against the grade of this race.
uint32_t HandicapRating(const RaceWeightTerms& race, uint32_t horse);
// The most a handicap puts on a horse, before its age and sex allowances: in an open race and in
// the others.
inline constexpr uint32_t kOpenHandicapTopWeight = 64, kHandicapTopWeight = 59;
// The handicap of a horse rated r in a field whose ratings sum to `sum` over `count` horses.
uint32_t HandicapWeight(const RaceWeightTerms& race, uint32_t horse, uint32_t r, uint32_t sum, uint32_t count);

// The weight of one horse in the race: a handicap is taken against the list of `count` horses
// when there is one, else against the horses entered in the entry slot (the horse's own rating
// counts whether or not it is among them). 0 for a rule outside 0..18 and a code that names no
// race.
uint32_t ComputeRaceWeight(uint32_t slot, uint16_t code, uint32_t horse, const uint16_t* list, uint32_t count);
// The weights of a whole field; a handicap is taken against the whole list.
void ComputeRaceWeights(uint16_t code, const uint16_t* horses, uint32_t count, uint8_t* weights);
