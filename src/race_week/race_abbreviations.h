// The short texts of the race card: a race's abbreviation for the narrow past-race cells, the
// class label of a race heading and an owner's short name in the horse profile. Each answers a
// buffer of its own that its next call overwrites.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceAbbreviationCount = 48;

// The six-column abbreviation, centred: a fixed text for the races of the table, else by grade
// ("新馬", "未勝利", " 500下", " 900下") or the short name cut to 6 bytes on a character
// boundary. Only the low 16 bits of the argument are the RaceId.
const char* GetRaceAbbreviation(uint32_t raceId);
// The fixed abbreviation of a table race (not centred), null for any other race.
const char* FindFixedRaceAbbreviation(uint32_t raceId);
// The RaceId of table entry i (0..47), in increasing order.
uint32_t GetFixedAbbreviationRace(uint32_t i);

// "（５００万下）" .. "（ＧⅠ）" by the race's class; empty for classes 0, 1, 2 and 4.
const char* GetRaceClassLabel(uint32_t raceId);

// At most 6 bytes of the owner's company name, or of the family name for the player and for
// owners without a company; never splits a double-byte character.
const char* GetOwnerShortName(uint32_t ownerId);
