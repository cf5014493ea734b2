// The sire-line tree and the top grey horses of the initial world, from its breeding world.
//
// The tree: each root line's family drawn from the male lines of the pedigree. A horse's node
// stands below its sire's wherever the pedigree knows the sire; a horse without a known sire
// stands below its sub-line's founder (a node named as its line) or, in a root line, below the
// tree's founder. Every stallion and its male line must stand there; the other male entries
// (departed sires of mares only) while there is room.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "breeding.h"
#include "database/horse_names.h"
#include "database/race_calendar.h"
#include "sire_line_tree_writer.h"
#include "year_end/sire_line_founders.h"

namespace world {

namespace {

constexpr uint32_t kNoEntry = 20000;

std::string PedigreeCode(const TableImage& P, uint32_t p)
{
    uint8_t code[kComposedNameSize];
    ComposeNameCode(P.Get(p, kPedigreeNamePart), P.Get(p, FieldAt(kPedigreeNamePart, 2, 1)), code, P.Get(p, kPedigreeForeignName));
    return std::string(reinterpret_cast<const char*>(code)).substr(0, kSireLineTreeNameCodes);
}

std::string LineCode(const TableImage& L, uint32_t line)
{
    const uint8_t* record = L.Data().data() + size_t(line) * kSireLineRecordSize + kSireLineName.offset;
    return std::string(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), kSireLineNameCodes));
}

bool IsUsedEntry(const TableImage& P, uint32_t p) { return P.Get(p, kPedigreeNamePart) != kNoNameId; }

}  // namespace

TableImage MakeSireLineTrees(const BreedingImages& b)
{
    const TableImage &P = b.pedigrees, &L = b.sireLines, &S = b.stallions;
    // The male entries: the sires, and the stallions with their states.
    std::map<uint32_t, uint32_t> state;
    std::set<uint32_t> required;
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (IsUsedEntry(P, p) && P.Get(p, kPedigreeSire) < kNoEntry) state.emplace(P.Get(p, kPedigreeSire), 3);
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (S.Get(s, kStallionAbilityId) >= kAbilityCount) continue;
        const uint32_t p = S.Get(s, kStallionPedigree);
        state[p] = S.Get(s, kStallionStudStatus) == 0 ? 2 : 3;
        for (uint32_t q = p; q < kNoEntry && required.insert(q).second;) q = P.Get(q, kPedigreeSire);
    }
    auto rootOf = [&](uint32_t line) { return L.Get(line, kSireLineRoot); };

    std::vector<TreeFamily> families;
    for (uint32_t root = 0; root < kSireLineCount; ++root) {
        if (LineCode(L, root).empty() || rootOf(root) != root) continue;
        TreeFamily f;
        f.founderCode = LineCode(L, root);
        char text[kSireLineNameSize];
        DecodeNameCode(reinterpret_cast<const uint8_t*>(f.founderCode.c_str()), kSireLineNameCodes, text, sizeof text);
        std::vector<uint32_t> trees;
        for (uint32_t t = 0; t < kSireLineFounders; ++t)
            if (SireLineFounderMatch(text, t)) trees.push_back(t);
        if (trees.empty() || trees.back() + 1 - trees.front() != trees.size()) throw GenerationError("sire-line tree: no founder for root line " + std::to_string(root));
        f.firstTree = trees.front();
        f.trees = uint32_t(trees.size());
        // The sub-lines' founders first, then the male entries in birth order.
        std::map<uint32_t, uint32_t> lineNode, entryNode;
        for (uint32_t line = 0; line < kSireLineCount; ++line)
            if (line != root && !LineCode(L, line).empty() && rootOf(line) == root) {
                lineNode[line] = uint32_t(f.horses.size());
                f.horses.push_back({LineCode(L, line), kFounderChild, 3, false});
            }
        for (const auto& [p, st] : state)
            if (rootOf(P.Get(p, kPedigreeLine)) == root) {
                entryNode[p] = uint32_t(f.horses.size());
                f.horses.push_back({PedigreeCode(P, p), kFounderChild, st, required.count(p) != 0});
            }
        for (const auto& [p, node] : entryNode) {
            const uint32_t sire = P.Get(p, kPedigreeSire), line = P.Get(p, kPedigreeLine);
            TreeHorse& h = f.horses[node];
            if (sire < kNoEntry) h.parent = entryNode.at(sire);
            else if (lineNode.count(line)) h.parent = lineNode[line];
            if (h.required && h.parent != kFounderChild && lineNode.count(line) && h.parent == lineNode[line]) f.horses[h.parent].required = true;
        }
        families.push_back(std::move(f));
    }
    return DrawSireLineTrees(families);
}

TableImage MakeTopGreyHorses(StageStream& s, const BreedingImages& b, const TableImage& abilities, const PersonImages& persons,
                             const Bytes& calendar)
{
    TableImage image(kTopGreyHorseLayout);
    for (uint32_t i = 0; i < kTopGreyHorseCount; ++i)
        for (const FieldValue& v : kTopGreyHorseResetValues) image.Set(i, v.field, v.value);
    // The domestic graded races open to colts, which a stallion could have won.
    std::vector<uint32_t> graded;
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const uint8_t* race = calendar.data() + RaceCalendarPieceOffset(kPieceRaces) + id * kRaceRecordSize;
        const uint32_t cls = ReadField(race, kRaceClass);
        if (ReadField(race, kRaceRecordCode) != 0xFFFF && cls >= 8 && ReadField(race, kRaceOrganiser) == 0 && ReadField(race, kRaceSexCondition) != 2)
            graded.push_back(id);
    }
    // Grey or white domestic stallions of a short domestic name, one a region.
    const TableImage &P = b.pedigrees, &S = b.stallions;
    std::vector<uint32_t> greys;
    for (uint32_t st = 0; st < kStallionCount && greys.size() < kTopGreyHorseCount; ++st) {
        const uint32_t a = S.Get(st, kStallionAbilityId), p = S.Get(st, kStallionPedigree);
        if (a >= kAbilityCount || abilities.Get(a, kAbilityCoat) < 6 || abilities.Get(a, kAbilityFarm) >= 42 || P.Get(p, kPedigreeForeignName))
            continue;
        uint8_t code[kComposedNameSize];
        ComposeNameCode(P.Get(p, kPedigreeNamePart), P.Get(p, FieldAt(kPedigreeNamePart, 2, 1)), code, 0);
        if (std::strlen(reinterpret_cast<const char*>(code)) <= kTopGreyHorseNameCodes) greys.push_back(p);
    }
    if (greys.size() < kTopGreyHorseCount || graded.empty()) throw GenerationError("top grey horses: too few grey stallions or graded races");
    for (uint32_t i = 0; i < kTopGreyHorseCount; ++i) {
        uint8_t code[kComposedNameSize];
        ComposeNameCode(P.Get(greys[i], kPedigreeNamePart), P.Get(greys[i], FieldAt(kPedigreeNamePart, 2, 1)), code, 0);
        image.SetText(i, kTopGreyHorseName, reinterpret_cast<const char*>(code));
        // An owner of the region with a company name: the display name is that name.
        std::vector<std::string> names;
        for (uint32_t o = 0; o < kOwnerCount; ++o) {
            const char* company = reinterpret_cast<const char*>(persons.owners.Data().data() + o * kOwnerRecordSize + kOwnerCompanyName.offset);
            if (o != kPlayerOwner && o != kPlayerClubOwner && *company && persons.owners.Get(o, kOwnerRegion) == i) names.push_back(company);
        }
        if (names.empty()) throw GenerationError("top grey horses: no owner of region " + std::to_string(i));
        image.SetText(i, kTopGreyHorseOwnerName, names[s.Below(uint32_t(names.size()))]);
        image.Set(i, kTopGreyHorseRegion, i);
        const uint32_t wins = std::min<uint32_t>(1 + s.Below(kTopGreyHorseWins), uint32_t(graded.size()));
        std::vector<uint32_t> pool = graded;
        for (uint32_t k = 0; k < wins; ++k) {
            const uint32_t pick = s.Below(uint32_t(pool.size()));
            image.Set(i, FieldAt(kTopGreyHorseWin, 2, k), pool[pick]);
            pool.erase(pool.begin() + pick);
        }
    }
    return image;
}

}  // namespace world
