// The cross references and counts of the initial world the game has loaded from FRLDATA1.FRL
// (with the persons of FRLDATA2.FRL, the dictionary of FRLDATA3.FRL and the race calendar of
// FRLDATA5.FRL): every id in range and at a live record of its kind, every RaceId, race code and
// name word of the right kind, the room the first year needs, the names over the duplicate-name
// index's sources, the sire-line tree against the male lines, and the top grey horses.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "support/live_checks.h"
#include "support/stud_checks.h"
#include "world/horse_file_checks.h"
#include "year_end/sire_line_founders.h"
#include "world/check_texts.h"

namespace {

using Faults = std::vector<HorseFault>;

bool UsedOwner(uint32_t o) { return IsOwnerSlotUsed(o); }
bool UsedMare(uint32_t m) { return m < kBroodmareCount && !IsBroodmareSlotFree(m); }

// ---- RaceIds, race codes, name words -------------------------------------------------------------------

bool IsGradedRace(uint32_t id) { return id < kRaceCount && (IsRaceG1(id) || IsRaceG2(id) || IsRaceG3(id)); }

void CheckRacesAndWords(Faults& out)
{
    auto race = [&](const std::string& who, const char* what, uint32_t id, bool seriesAllowed) {
        if (id == 0xFFFF || IsGradedRace(id) || (seriesAllowed && id >= 1307 && id <= 1311)) return;
        out.push_back({"race id", who, std::string(what) + " " + N(id) + " is no graded race"});
    };
    auto code = [&](const std::string& who, const char* what, uint32_t c) {
        if (c != kRaceCodeNone && !IsRaceCodeValid(uint16_t(c))) out.push_back({"race code", who, std::string(what) + " " + N(c) + " is not valid"});
    };
    auto word = [&](const std::string& who, uint32_t id) {
        if (id != kNoNameId && !IsDictionaryNameId(id)) out.push_back({"name word", who, "word " + N(id) + " is no dictionary word"});
    };
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const std::string who = "stallion " + N(s);
        for (uint32_t k = 0; k < 4; ++k) {
            race(who, "big win", GetStallionBigWin(s, k), true);
            race(who, "notable offspring's race", GetStallionNotableOffspringRace(s, k), false);
            for (uint32_t j = 0; j < 2; ++j) word(who, GetStallionNotableOffspringNameWord(s, k, j));
        }
    }
    for (uint32_t c = 0; c < kCareerCount; ++c)
        if (!IsCareerFree(c))
            for (uint32_t k = 0; k < 4; ++k) race("career " + N(c), "best win", GetCareerBigWin(c, k), false);
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) race("broodmare " + N(m), "best win", GetBroodmareBestWin(m), false);
    for (uint32_t i = 0; i < kTopGreyHorseCount; ++i)
        for (uint32_t k = 0; k < 4; ++k) race("top grey " + N(i), "win", GetTopGreyHorseWin(i, k), false);
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        const std::string who = "horse " + N(h);
        code(who, "next race", GetRaceHorseNextRace(h));
        code(who, "last race", GetRaceHorseLastRace(h));
        code(who, "last graded win", GetRaceHorseLastGradedWin(h));
        for (uint32_t k = 0; k < 2; ++k) word(who, GetRaceHorseNamePart(h, k));
        if (IsShortHorseId(h))
            for (uint32_t k = 0; k < 2; ++k) word(who, GetRaceHorseSubDamNamePart(h - kFirstShortRaceHorse, k));
    }
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (!IsPedigreeFree(p))
            for (uint32_t k = 0; k < 2; ++k) word("pedigree " + N(p), GetPedigreeNamePart(p, k));
}

// ---- Room for the first year ---------------------------------------------------------------------------

void CheckRoom(Faults& out)
{
    auto count = [](uint32_t n, const std::function<bool(uint32_t)>& p) {
        uint32_t c = 0;
        for (uint32_t id = 0; id < n; ++id) c += p(id);
        return c;
    };
    const uint32_t inFoal = count(kBroodmareCount, [](uint32_t m) { return UsedMare(m) && GetBroodmarePregnancy(m) == 1; });
    // The ability records someone holds (a flag per record: the check runs once per planted fault).
    std::vector<bool> held(kAbilityCount, false);
    auto hold = [&](uint32_t a) {
        if (a < kAbilityCount) held[a] = true;
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h)) hold(GetRaceHorseAbilityId(h));
    for (uint32_t s = 0; s < kStallionCount; ++s) hold(GetStallionAbilityIndex(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m) hold(GetBroodmareAbilityId(m));
    for (uint32_t f = 0; f < kFoalCount; ++f) hold(GetFoalAbilityId(f));
    const uint32_t freeAbilities = uint32_t(std::count(held.begin(), held.end(), false));
    const struct {
        const char* what;
        uint32_t have, need;
    } room[] = {
        {"free young-horse slots", count(kFoalCount, IsFoalIdFree), inFoal},
        {"free ability records", freeAbilities, inFoal},
        {"free stallion slots", count(kStallionCount, IsStallionSlotFree), 35},
        {"free broodmare slots", count(kBroodmareCount, IsBroodmareSlotFree), 120},
        {"free pedigree entries", count(kPedigreeCount, IsPedigreeFree), inFoal},
        {"free careers", count(kCareerCount, [](uint32_t c) { return IsCareerFree(c) != 0; }), 1},
    };
    for (const auto& r : room)
        if (r.have < r.need) out.push_back({"room", r.what, N(r.have) + " where the first year needs " + N(r.need)});
}

// ---- Names over the index's sources ----------------------------------------------------------------------

// A name as the tree and the index keep it: its code, at most 18 codes.
std::string Key(const char* text)
{
    uint8_t code[kSireLineTreeName.size] = {};
    EncodeNameText(text, code, sizeof code);
    return reinterpret_cast<const char*>(code);
}

// The same code as a fixed block, zero after its end: a name of the sorted lists below.
using KeyCodes = std::array<uint8_t, kSireLineTreeName.size>;
KeyCodes CodesOf(const char* text)
{
    KeyCodes code{};
    EncodeNameText(text, code.data(), code.size());
    const auto end = std::find(code.begin(), code.end(), 0);
    std::fill(end, code.end(), 0);
    return code;
}

// A sorted list of names that answers count() like a set.
struct SortedNames {
    std::vector<KeyCodes> codes;
    void insert(const char* text) { codes.push_back(CodesOf(text)); }
    void Sort()
    {
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    }
    bool count(const std::string& key) const
    {
        if (key.size() >= std::tuple_size_v<KeyCodes>) return false;
        KeyCodes code{};
        std::copy(key.begin(), key.end(), code.begin());
        return std::binary_search(codes.begin(), codes.end(), code);
    }
};

void CheckSourceNames(Faults& out)
{
    // The names of the horses and lines the other sources may name again: sorted lists of fixed
    // blocks, kept between runs, where sets of strings made two allocations per name (the check
    // runs once per planted fault over some forty thousand names).
    static SortedNames horses, lines;
    horses.codes.clear();
    lines.codes.clear();
    horses.codes.reserve(size_t(kRaceHorseNone) + 2 * size_t(kPedigreeCount));
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h)) horses.insert(GetRaceHorseName(h, 0));
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (!IsPedigreeFree(p)) {
            horses.insert(GetPedigreeNameForm(p, 0));
            horses.insert(GetPedigreeName(p));
        }
    horses.Sort();
    for (uint32_t l = 0; l < kSireLineCount; ++l)
        if (!IsSireLineUnused(l)) lines.insert(GetSireLineName(l));
    lines.Sort();
    // The tree: each cell names a horse of the registry or a line; none twice but the founders.
    std::map<std::string, std::string> cells;
    for (uint32_t t = 0; t < kSireLineTreeGroups; ++t)
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
            for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) {
                if (!GetSireLineTreeCell(t, r, c)[0]) continue;
                const std::string who = "tree " + N(t) + " row " + N(r) + " column " + N(c);
                const std::string name = Key(GetSireLineTreeName(t, r, c));
                if (!horses.count(name) && !lines.count(name)) out.push_back({"tree names", who, "a name of no entry and no line"});
                if (r + c > 0 && !cells.emplace(name, who).second) out.push_back({"tree names", who, "the name of " + cells[name] + " too"});
            }
    // The top grey horses: a horse's name of at most 9 codes, an owner's display name.
    for (uint32_t i = 0; i < kTopGreyHorseCount; ++i) {
        const std::string who = "top grey " + N(i);
        const std::string name = Key(GetTopGreyHorseName(i));
        if (name.empty() || name.size() > kTopGreyHorseNameCodes || !horses.count(name)) out.push_back({"top grey", who, "a name of no horse"});
        bool owner = false;
        for (uint32_t o = 0; o < kOwnerNone; ++o) owner |= UsedOwner(o) && std::strcmp(GetOwnerDisplayName(o), GetTopGreyHorseOwnerName(i)) == 0;
        if (!owner || GetTopGreyHorseRegion(i) != i) out.push_back({"top grey", who, "an owner's name of no owner or region " + N(GetTopGreyHorseRegion(i))});
        if (GetTopGreyHorseWin(i, 0) == 0xFFFF) out.push_back({"top grey", who, "no win"});
    }
}

}  // namespace

std::vector<HorseFault> CheckCrossReferences()
{
    Faults out;
    // Ids at live records: a check of any week, kept with the live checks.
    AppendFaultsOf(CheckReferences, out);
    CheckRacesAndWords(out);
    CheckRoom(out);
    CheckSourceNames(out);
    AppendFaultsOf(CheckSireLineTree, out);
    AppendFaultsOf(CheckInitialSireLineTree, out);
    return out;
}
