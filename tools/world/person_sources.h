// The names of the world's persons from data/world/persons (the README there gives the
// columns): Japanese family and given names with their readings, foreign names of each region in
// katakana, companies, farms, the representatives of the organisations and the special persons. Each
// name is checked as it is read: names of at most 8 bytes of Shift-JIS, readings in katakana of
// the name code. The names drawn from one PersonSources are unique as full names.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "world_writer.h"

namespace world {

// A name as the records keep it.
struct PersonName {
    std::string family, given;  // Shift-JIS, at most 8 bytes each
    std::string reading;        // the packed reading: name code, at most 16 codes
    bool female = false;
    std::string readingText;    // the reading in Shift-JIS katakana
};

// A farm's name as farms.tsv gives it.
struct FarmName {
    std::string name;     // Shift-JIS, at most 16 bytes, without the suffix
    std::string reading;  // Shift-JIS katakana
    uint32_t suffix = 1;  // 1 牧場 (kanji names), 2 ファーム (katakana names)
};

class PersonSources {
public:
    explicit PersonSources(const std::filesystem::path& dir);

    // A Japanese name of the sex whose full name was not drawn before.
    PersonName DrawJapanese(StageStream& stream, bool female);
    // The same of home region 2..7, in katakana.
    PersonName DrawForeign(StageStream& stream, uint32_t region, bool female);
    // A Japanese name for the home regions of Japan, else one of the region's country.
    PersonName DrawOfRegion(StageStream& stream, uint32_t region, bool female);
    // A company of the region's country (Japan for the Japanese regions) not drawn before;
    // empty when there is none left.
    std::string DrawCompany(StageStream& stream, uint32_t region);
    // A farm name of the region's country (0 Japan, else 2..7) not drawn before.
    FarmName DrawFarm(StageStream& stream, uint32_t region);

    const std::vector<PersonName>& Organisations() const { return organisations_; }
    const std::vector<PersonName>& SpecialPersons() const { return specialPersons_; }

private:
    struct Part {
        std::string text, reading;  // Shift-JIS; the reading in katakana
    };
    PersonName Draw(StageStream& stream, const std::vector<Part>& family, const std::vector<Part>& given, bool female);

    std::vector<Part> families_, males_, females_;
    std::map<uint32_t, std::vector<Part>> foreignFamilies_, foreignMales_, foreignFemales_;
    std::map<uint32_t, std::vector<std::string>> companies_;  // by country region: 0 Japan, else 2..7
    std::map<uint32_t, std::vector<FarmName>> farms_;         // the same
    std::vector<PersonName> organisations_, specialPersons_;
    std::set<std::string> fullNames_, companiesDrawn_, farmsDrawn_;
};

// The home regions of Japan: Kanto, Kansai and the regional tracks 8..21.
inline bool IsJapaneseRegion(uint32_t region) { return region <= 1 || region >= 8; }

// The reading's packed form: every character a katakana of the name code, at most 16 of them.
std::string PackedReading(const std::string& sjis, const SourceLine& where);

}  // namespace world
