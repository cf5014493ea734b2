// The automatic naming of horses: two words chosen at random under the owner's crown names, the
// parents' names, the horse's sex, coat colour and speed, and the length limits, until a name
// is found that no other horse holds.
//
// The rules work on facts passed in as values (NamingFacts), which the naming operations of
// the tables gather for a horse, a dam or the player's horse and foal; the world generator
// names its horses with the same engine. Every draw comes from the program's random generator.
// What is in use is told by the caller's test, IsDuplicateNameCode of the index in the game.
//
// Every loop is bounded: a name spends at most kNamingDrawLimit random word draws; when they
// are spent, every pair of usable words is tried from a random start, and when none fits the
// name is none.
#pragma once

#include <cstdint>
#include <functional>

#include "database/horse_names.h"

struct NamingFacts {
    uint8_t sex = 0;  // 1 female, any other value male
    // A context without parents and without ability (a dam of a short-table horse): no coat,
    // speed or parent words.
    bool withoutParents = false;
    uint8_t coat = 0;   // coat colour 0..9
    uint8_t speed = 0;
    uint8_t ownerCountry = 0;  // the country of the owner's home region
    // The owner's crown names (none where the owner has none at that position) and their
    // positions: 0 unset, 1 the first part, 2 the second part, 3 either.
    uint16_t crown[2] = {kNoNameId, kNoNameId};
    uint8_t crownPosition[2] = {0, 0};
    uint8_t crownRule = 0;         // 0 at random, 1 by sex, 2 by where the horse was bred
    bool bredAtOwnerFarm = false;  // farm 41 for the player
    // Both name parts of the sire's and of the dam's pedigree names (none where missing).
    uint16_t parentWords[4] = {kNoNameId, kNoNameId, kNoNameId, kNoNameId};
    uint8_t lengthLimit = 18;  // form-0 bytes: 18 for domestic and local-track horses, else 28
    // The prepared pairs: for a horse with speed above 73, guts and second flexibility above 2
    // and growth reserve at least 40, from block 0 domestic colts, 1 domestic fillies, 2 foreign
    // colts, 3 foreign fillies.
    bool pairEligible = false;
    uint8_t pairBlock = 0;
};

// Whether a composed name (its form-0 code) is one in use.
using NameTakenTest = std::function<bool(const uint8_t* code)>;

struct NamingResult {
    uint16_t ids[2] = {kNoNameId, kNoNameId};  // none when no name fits
    uint32_t tries = 0;     // names composed and tested, prepared pairs included
    bool fallback = false;  // the random draws ran out, and the pairs of words were scanned
};

inline constexpr uint32_t kNamingDrawLimit = 20000;
inline constexpr uint32_t kCrownTries = 1000;          // tries that may use a crown name
inline constexpr uint32_t kPlayerNameLimit = 18;
// The longest name (form 0) the naming gives any horse: a foreign horse's.
inline constexpr uint32_t kForeignNameLimit = 28;
inline constexpr uint32_t kForm1NameLimit = 18;        // form 1 stays below 19 bytes

// The word tests: usable for the horse (sex, and the coat where it has parents), fit for the
// owner (the origin class by country, grand words only above speed 70), and a parent word
// usable for a part (0 first, 1 second, 2 either).
bool IsUsableNameWord(const NamingFacts& f, uint32_t id);
bool IsNameWordFitForOwner(const NamingFacts& f, uint32_t id);
bool IsUsableParentWord(const NamingFacts& f, uint32_t id, uint32_t part);
// A word usable and fit for a part, drawn at random; none once *draws is spent.
uint16_t DrawRandomNameWord(const NamingFacts& f, uint32_t part, uint32_t* draws);

// Starting from two empty parts: the crown name, the parent word, then random words for the
// parts still empty. 1 when both parts hold a word; 0 when *draws ran out first.
int ComposeRandomName(const NamingFacts& f, uint16_t ids[2], bool useCrown, bool useParent, uint32_t* draws);
// Form 1 below 19 bytes, form 0 at most `limit` bytes, and in use in neither form.
bool IsAcceptableName(const uint16_t ids[2], uint32_t limit, const NameTakenTest& taken);

// The naming loop with its choices made: the parent word on the first try only, the crown name
// no more after try 1000.
NamingResult RunNamingLoop(const NamingFacts& f, bool useCrown, bool useParent, const NameTakenTest& taken);
// A race horse's name: the crown with 70 % where crown name 0 has a position, the parent word
// with 30 % above speed 44.
NamingResult ChooseRaceHorseName(const NamingFacts& f, const NameTakenTest& taken);
// A dam's name: a female context without parents, the crown with 20 % and then 70 %.
NamingResult ChooseDamName(const NamingFacts& f, const NameTakenTest& taken);
// The prepared pairs of the horse's block from a random start, each once; then
// ChooseRaceHorseName.
NamingResult ChooseAutoName(const NamingFacts& f, const NameTakenTest& taken);
// The player's horse or foal: a crown name of the player's lists each try (none after try 1000),
// the parent word on the first try, 18 bytes.
NamingResult ChoosePlayerHorseName(const NamingFacts& f, const NameTakenTest& taken);

// ---- The facts of a race horse that its id and abilities decide ---------------------------------------
// (shared by the naming entry points and the world generator, which names its horses the same way)

// 18 bytes for domestic and local-track ids (0..2899, 4500..8099, 9400..9999), else 28.
uint8_t RaceHorseNameLimit(uint32_t horse);
// The prepared pairs: for speed above 73, guts plus second flexibility above 2 and a growth
// reserve of 40 or more; the block of the horse's ids (domestic 0..2899 and 4500..8099) and sex.
void SetPreparedPairFacts(NamingFacts& f, uint32_t horse, uint32_t guts, uint32_t flexibility2, uint32_t growthReserve);

// ---- The naming entry points -------------------------------------------------------------------------------
// Each gathers the facts of its horse from the world's tables and returns a name that passes the
// length limits and that the duplicate-name index (which must be built) does not hold; the caller
// adds it to the index. 1 with the two words in `ids`; 0 (both none) when no name fits.

// A detailed race horse: the prepared pairs when it is one of the fastest, else NameRaceHorse.
int AutoNameRaceHorse(uint32_t horse, uint16_t ids[2]);
// A race horse under its owner's crown names and its parents' names.
int NameRaceHorse(uint32_t horse, uint16_t ids[2]);
// The dam of a short-table horse: a filly without parents, under the owner's crown names.
int NameDamOfHorse(uint32_t horse, uint16_t ids[2]);

// The name proposed for the player's race horse or foal (the horse-name dialog's propose
// button), as text of at most kPlayerNameLimit bytes into `text` (kComposedNameSize bytes).
void NamePlayerHorse(uint32_t horse, char* text);
void NamePlayerFoal(uint32_t foal, char* text);
