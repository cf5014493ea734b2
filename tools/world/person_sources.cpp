/*
 * Loads the name tables of one directory, converting each text to Shift-JIS and refusing bad rows
 * as they are read, then deals names out at random without repeats. The constructor does all the
 * reading and throws at the first row it cannot accept. The drawing methods pick from those lists
 * with the caller's stream and note what they gave in sets held by the object. Uniqueness
 * therefore spans all stages that share one object, and the order of the calls decides who gets
 * which name.
 */
#include "person_sources.h"

#include <algorithm>

#include "database/horse_names.h"
#include "database/person_names.h"

namespace world {

namespace {

// Each limit leaves one byte of its field over: a name of 8 bytes belongs to a field of 9, a
// reading of 16 codes to a field of 17.
constexpr uint32_t kNameBytes = kPersonNameFieldSize - 1;
constexpr uint32_t kReadingCodes = kPackedReadingFieldSize - 1;
constexpr uint32_t kCompanyBytes = kPackedReadingFieldSize - 1;
// Ends the search for an unused full name. Without a bound, lists whose pairs are all given would
// keep Draw looping for ever.
constexpr uint32_t kDrawLimit = 100000;

// Code 0 is outside the range, so an accepted reading holds no zero byte.
bool IsKatakanaCode(uint8_t c) { return (c >= 1 && c <= 86) || c == kNameCodeLongVowel; }

}  // namespace

// Encodes the reading, decodes it again and compares. A character the name code cannot express
// does not survive the round trip, so it is refused instead of being stored changed.
std::string PackedReading(const std::string& sjis, const SourceLine& where)
{
    uint8_t code[2 * kComposedNameSize];
    const uint32_t n = EncodeNameText(sjis.c_str(), code, sizeof code);
    char back[4 * kComposedNameSize];
    DecodeNameText(code, back, sizeof back);
    // n == 0 refuses an empty reading. The katakana test is separate because the name code can
    // also express characters that are not katakana, and those pass the round trip.
    if (n == 0 || back != sjis || !std::all_of(code, code + n, IsKatakanaCode))
        throw GenerationError(Where(where) + "a reading that is not katakana of the name code");
    if (n > kReadingCodes)
        throw GenerationError(Where(where) + "a reading of " + std::to_string(n) + " characters, more than " +
                              std::to_string(kReadingCodes));
    return std::string(reinterpret_cast<const char*>(code), n);
}

PersonSources::PersonSources(const std::filesystem::path& dir)
{
    // Each part's reading is checked alone and its packed form dropped, since the limit applies to
    // the joined reading. A family reading of 9 codes and a given reading of 8 both pass here, but
    // their pair has 17 and stops in Draw.
    auto readJapanese = [&](const char* file, std::vector<Part>& into) {
        const SourceTable table(dir / file, {"kanji", "reading"});
        for (const SourceLine& row : table.Rows()) {
            Part p{ToShiftJis(table.Get(row, "kanji"), kNameBytes, row), ToShiftJis(table.Get(row, "reading"), 2 * kNameBytes, row)};
            PackedReading(p.reading, row);
            into.push_back(p);
        }
        if (into.empty()) throw GenerationError(std::string(file) + ": no names");
    };
    readJapanese("family-names.tsv", families_);
    readJapanese("given-names-male.tsv", males_);
    readJapanese("given-names-female.tsv", females_);

    const SourceTable foreign(dir / "foreign-names.tsv", {"region", "part", "kana"});
    for (const SourceLine& row : foreign.Rows()) {
        const uint32_t region = uint32_t(std::stoul(foreign.Get(row, "region")));
        const std::string& part = foreign.Get(row, "part");
        // A foreign name is katakana already, so one text serves as both name and reading and has
        // to keep the 8-byte limit of a name.
        const std::string kana = ToShiftJis(foreign.Get(row, "kana"), kNameBytes, row);
        PackedReading(kana, row);
        if (region < 2 || region > 7) throw GenerationError(Where(row) + "region " + std::to_string(region) + " is not 2..7");
        // Chooses the map by the part's text; an unknown part leaves a null pointer for the check
        // below.
        std::map<uint32_t, std::vector<Part>>* list = part == "family" ? &foreignFamilies_
                                                      : part == "male"   ? &foreignMales_
                                                      : part == "female" ? &foreignFemales_
                                                                         : nullptr;
        if (!list) throw GenerationError(Where(row) + "no part \"" + part + "\"");
        (*list)[region].push_back({kana, kana});
    }

    const SourceTable companies(dir / "companies.tsv", {"region", "name"});
    // Rows for Japan must carry region 0, the key DrawCompany uses for all Japanese regions.
    for (const SourceLine& row : companies.Rows())
        companies_[uint32_t(std::stoul(companies.Get(row, "region")))].push_back(ToShiftJis(companies.Get(row, "name"), kCompanyBytes, row));

    const SourceTable farms(dir / "farms.tsv", {"region", "suffix", "name", "reading"});
    for (const SourceLine& row : farms.Rows()) {
        const uint32_t region = uint32_t(std::stoul(farms.Get(row, "region")));
        const uint32_t suffix = uint32_t(std::stoul(farms.Get(row, "suffix")));
        if (suffix != 1 && suffix != 2) throw GenerationError(Where(row) + "suffix " + std::to_string(suffix) + " is not 1 or 2");
        FarmName f{ToShiftJis(farms.Get(row, "name"), kCompanyBytes, row), ToShiftJis(farms.Get(row, "reading"), 4 * kCompanyBytes, row),
                   suffix};
        // Called for its checks alone: the farm keeps its reading as Shift-JIS text, but that text
        // must still pack into 16 codes.
        PackedReading(f.reading, row);
        farms_[region].push_back(f);
    }

    auto readCast = [&](const char* file, const char* key, std::vector<PersonName>& into) {
        const SourceTable table(dir / file, {key, "family", "given", "reading", "female"});
        for (const SourceLine& row : table.Rows()) {
            // The row's number becomes its index in the vector, so numbers must run 0, 1, 2
            // without a gap. They are compared as text, so \"02\" is refused where \"2\" was due.
            if (table.Get(row, key) != std::to_string(into.size()))
                throw GenerationError(Where(row) + key + " " + table.Get(row, key) + " where " + std::to_string(into.size()) + " was due");
            const std::string reading = ToShiftJis(table.Get(row, "reading"), 2 * kReadingCodes, row);
            into.push_back({ToShiftJis(table.Get(row, "family"), kNameBytes, row), ToShiftJis(table.Get(row, "given"), kNameBytes, row),
                            PackedReading(reading, row), table.Flag(row, "female"), reading});
        }
    };
    readCast("organisations.tsv", "organisation", organisations_);
    readCast("special-persons.tsv", "person", specialPersons_);
}

// Draws family and given name independently and tries again while the pair is already given.
// Japanese and foreign names share the one set.
PersonName PersonSources::Draw(StageStream& stream, const std::vector<Part>& family, const std::vector<Part>& given, bool female)
{
    if (family.empty() || given.empty()) throw GenerationError("persons: no names to draw from");
    for (uint32_t n = 0; n < kDrawLimit; ++n) {
        const Part& f = family[stream.Below(uint32_t(family.size()))];
        const Part& g = given[stream.Below(uint32_t(given.size()))];
        // The insert tests and reserves in one step. The key has no separator, so two different
        // splits of the same joined text count as one full name.
        if (!fullNames_.insert(f.text + g.text).second) continue;
        const SourceLine where{"persons", 0, {}};
        return PersonName{f.text, g.text, PackedReading(f.reading + g.reading, where), female, f.reading + g.reading};
    }
    throw GenerationError("persons: no more unique full names");
}

PersonName PersonSources::DrawJapanese(StageStream& stream, bool female)
{
    return Draw(stream, families_, female ? females_ : males_, female);
}

// A region without names gets an empty list from the map lookup, which Draw refuses.
PersonName PersonSources::DrawForeign(StageStream& stream, uint32_t region, bool female)
{
    return Draw(stream, foreignFamilies_[region], (female ? foreignFemales_ : foreignMales_)[region], female);
}

PersonName PersonSources::DrawOfRegion(StageStream& stream, uint32_t region, bool female)
{
    return IsJapaneseRegion(region) ? DrawJapanese(stream, female) : DrawForeign(stream, region, female);
}

// Picks evenly among the companies not yet drawn. When none is left it returns before touching the
// stream, so an empty answer does not shift later draws.
std::string PersonSources::DrawCompany(StageStream& stream, uint32_t region)
{
    const std::vector<std::string>& list = companies_[IsJapaneseRegion(region) ? 0 : region];
    std::vector<const std::string*> left;
    for (const std::string& c : list)
        if (!companiesDrawn_.count(c)) left.push_back(&c);
    if (left.empty()) return {};
    const std::string& company = *left[stream.Below(uint32_t(left.size()))];
    companiesDrawn_.insert(company);
    return company;
}

// The region is looked up as given, so callers pass 0 for Japan themselves. Farms are marked by
// name alone: a name listed in two regions is given once. Unlike DrawCompany, running out stops
// the generation.
FarmName PersonSources::DrawFarm(StageStream& stream, uint32_t region)
{
    std::vector<const FarmName*> left;
    for (const FarmName& f : farms_[region])
        if (!farmsDrawn_.count(f.name)) left.push_back(&f);
    if (left.empty()) throw GenerationError("persons/farms.tsv: no farm names of region " + std::to_string(region) + " left");
    const FarmName& farm = *left[stream.Below(uint32_t(left.size()))];
    farmsDrawn_.insert(farm.name);
    return farm;
}

}  // namespace world
