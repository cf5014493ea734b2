// The checks of the breeding world the game has loaded from FRLDATA1.FRL: each rule of a world
// just after a year change, over the game's own accessors, naming the ids of each failure.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "breeding.h"
#include "breeding/foal_inheritance.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/owners.h"
#include "database/world_file.h"
#include "platform/platform.h"
#include "world/horse_file_checks.h"
#include "world/name_table.h"
#include "world/world_figures.h"
#include "year_end/pedigree_garbage.h"
#include "year_end/retired_pedigree.h"
#include "world/check_texts.h"

namespace {

using Faults = std::vector<HorseFault>;

// These four helpers spell a subject for a fault's second field, so that each failure can be
// traced back to one id of its table.
std::string Entry(uint32_t p) { return "pedigree " + N(p); }
std::string Stallion(uint32_t s) { return "stallion " + N(s); }
std::string Mare(uint32_t m) { return "broodmare " + N(m); }
std::string Young(uint32_t f) { return "young horse " + N(f); }

// Calls f with each id below count whose slot is in use, in rising order. Inside a lambda passed
// here a return leaves just that id, and the walk goes on with the next; CheckYoungHorses relies
// on this.
template <typename F>
void ForUsed(uint32_t count, bool (*isFree)(uint32_t), F f)
{
    for (uint32_t id = 0; id < count; ++id)
        if (!isFree(id)) f(id);
}

// A pensioned stallion counts as ranked whatever its stud years say, because they start again at 0
// with its pension. An active one needs three years: with 2 it is unranked and its newest rank
// must read 255.
bool IsRankedStallion(uint32_t s) { return GetStallionStudStatus(s) != 0 || GetStallionStudYears(s) >= 3; }

// ---- Sire lines ----------------------------------------------------------------------------------------

void CheckSireLines(Faults& out)
{
    // Counts the used lines that are not root lines, for the band of 30..60 after the loop.
    uint32_t subs = 0;
    std::map<uint32_t, uint32_t> perRoot;
    for (uint32_t l = 0; l < kSireLineCount; ++l) {
        if (IsSireLineUnused(l)) continue;
        auto fault = [&](const std::string& detail) { out.push_back({"sire line", "line " + N(l), detail}); };
        const uint32_t root = GetSireLineRoot(l);
        if (l < world::kRootLines) {
            // The list of root names is UTF-8 while the game's text is code page 932, so the
            // expected name is converted before the comparison. The message keeps the UTF-8 form.
            if (root != l || GetSireLineName(l) != plat::Utf8ToCp932(world::kRootLineNames[l]))
                fault("root line " + N(l) + " is not " + world::kRootLineNames[l]);
        } else {
            ++subs;
            // The tree of lines is two levels deep: a sub-line names a root line, and that root
            // line names itself. The range test comes first, so a wild root number is not looked
            // up.
            if (root >= world::kRootLines || GetSireLineRoot(root) != root) fault("a root of " + N(root));
        }
        // The coded name is measured up to its zero byte, so the limit is in codes and not in
        // displayed letters.
        if (std::strlen(reinterpret_cast<const char*>(GetSireLineCodedName(l))) > kSireLineNameCodes) fault("a name above 14 codes");
        const uint32_t nicks = CountSireLineNicks(l);
        if (nicks > 10) fault(N(nicks) + " nicks");
        // Nicks must be mutual. A one-way nick between two used lines is reported twice, once from
        // either side, while one with an unused line is reported from the used side alone.
        for (uint32_t b = 0; b < kSireLineCount; ++b) {
            if (IsSireLineNick(l, b) != IsSireLineNick(b, l)) fault("a nick with line " + N(b) + " one way only");
            // Just after the world's start no nick has been discovered yet, so a known flag is a
            // fault even where the nick itself exists.
            if (IsSireLineNickKnown(l, b)) fault("a known nick with line " + N(b));
        }
        for (uint32_t r = 0; r < kSireLineRegions; ++r)
            if (GetSireLineValue(l, r)) fault("a value in region " + N(r));
        // Every used line has an active stallion, an entire male race horse or a colt.
        bool member = false;
        // The three walks add to the same flag, so one member in any of the tables is enough. A
        // pensioned stallion does not keep a line alive; sex 0 stands for the entire male among
        // race horses and young horses alike.
        ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t s) { member |= IsActiveStallion(s) && GetStallionSireLine(s) == l; });
        ForUsed(kDetailedRaceHorseCount, IsRaceHorseSlotFree, [&](uint32_t h) { member |= GetRaceHorseSex(h) == 0 && GetRaceHorseSireLine(h) == l; });
        ForUsed(kFoalCount, IsFoalIdFree, [&](uint32_t f) { member |= GetFoalSex(f) == 0 && GetFoalSireLine(f) == l; });
        if (!member) out.push_back({"line has a stallion", "line " + N(l), "no active stallion, entire race horse or colt"});
    }
    if (subs < 30 || subs > 60) out.push_back({"sire line", "sire lines", N(subs) + " sub-lines, not 30..60"});
    // Stallions are counted under the root of their line, active and pensioned together, since the
    // limit RootTreeRows gives is per root. The loop below tests the root's range before asking
    // for its rows.
    ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t s) { ++perRoot[GetSireLineRoot(GetStallionSireLine(s))]; });
    for (const auto& [root, n] : perRoot)
        if (root >= kSireLineCount || n > world::RootTreeRows(root))
            out.push_back({"tree rows", "line " + N(root), N(n) + " stallions in its trees' rows"});
}

// ---- The pedigree registry -------------------------------------------------------------------------------

// The entries (free or not) that are their own ancestors through sires and dams: those of a
// strongly connected part of more than one entry, and those that are their own sire or dam. One
// pass over the registry (Tarjan's, without recursion) instead of a walk of each entry's whole
// ancestry, as the check runs once per planted fault.
std::vector<bool> OwnAncestors()
{
    // Ids from kPedigreeNone up mean that there is no parent, so it serves both as the size of the
    // arrays and as the bound that ends a walk.
    constexpr uint32_t n = kPedigreeNone, unseen = UINT32_MAX;
    // Parent 0 is the sire and parent 1 the dam, the order in which Visit::next counts them.
    auto parent = [](uint32_t v, uint32_t k) { return k == 0 ? GetPedigreeSire(v) : GetPedigreeDam(v); };
    std::vector<bool> own(n, false), onStack(n, false);
    // order holds the number an entry got when it was first reached, low the smallest such number
    // known to be reachable from it among the entries still on the stack. Two entries on a common
    // cycle end up in one part headed by the entry reached first.
    std::vector<uint32_t> order(n, unseen), low(n, 0), stack;
    struct Visit {
        uint32_t v, next;  // the entry and which of its parents comes next
    };
    // The explicit call stack: its top is the entry being worked on, and the one below it is the
    // child it was reached from. A long ancestry thus grows a vector and not the thread's stack.
    std::vector<Visit> visits;
    uint32_t counter = 0;
    // Numbers an entry and opens it. It pushes to visits, which may move the vector's elements, so
    // the main loop copies v and advances next before calling this.
    auto enter = [&](uint32_t v) {
        order[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
        visits.push_back({v, 0});
    };
    // Every entry is tried as a start, because one walk reaches just the ancestors of its root.
    // Those already numbered are skipped, which keeps the whole pass at one visit per entry.
    for (uint32_t root = 0; root < n; ++root) {
        if (order[root] != unseen) continue;
        enter(root);
        while (!visits.empty()) {
            const uint32_t v = visits.back().v;
            if (visits.back().next < 2) {
                const uint32_t w = parent(v, visits.back().next++);
                if (w >= n) continue;
                // An entry that is its own parent forms a part of one, which the size test below
                // would not call a cycle, so it is marked here.
                if (w == v) own[v] = true;
                // A new parent is opened and worked through first. A parent still on the stack
                // closes a cycle and lowers low[v]; one already taken off belongs to a finished
                // part and must not lower it.
                if (order[w] == unseen) enter(w);
                else if (onStack[w]) low[v] = std::min(low[v], order[w]);
                continue;
            }
            visits.pop_back();
            // Hands the finished parent's result down to the child that opened it, as the line
            // after a recursive call would. Example: 7 has sire 9 and 9 has dam 7. They get
            // numbers 0 and 1, low[9] becomes 0 through 7, and so 9 is no head; 7 is, with both on
            // the stack, and both are marked.
            if (!visits.empty()) low[visits.back().v] = std::min(low[visits.back().v], low[v]);
            if (low[v] != order[v]) continue;
            // v heads a strongly connected part: the entries above it on the stack.
            const auto head = std::find(stack.rbegin(), stack.rend(), v).base() - 1;
            // The reverse search finds v from the top of the stack, and base() points one past it,
            // hence the step back. The part runs from v to the stack's end, and more than one
            // entry in it means a cycle.
            const bool cycle = stack.end() - head > 1;
            for (auto at = head; at != stack.end(); ++at) {
                // Clearing the flag matters for later walks: an entry that has one of these as a
                // parent would otherwise take over its number and be joined to the wrong part.
                onStack[*at] = false;
                own[*at] = own[*at] || cycle;
            }
            stack.erase(head, stack.end());
        }
    }
    return own;
}

// Runs the real pruning on the live tables, compares the result with a saved copy and puts the
// tables back, then checks the links between entries, lines, names and careers. Until both images
// are loaded again, nothing else may read the tables.
void CheckPedigree(Faults& out)
{
    // What the year change's pruning keeps is exactly what is there. The copies' buffers are kept
    // between runs: each was a fresh mapping of hundreds of kilobytes, faulted in page by page,
    // once per planted fault.
    static std::vector<uint8_t> before, careers;
    // Both tables are saved before the pruning, as careers hang on pedigree entries and an entry's
    // removal may touch them too.
    before.assign(g_PedigreeTable.Data(), g_PedigreeTable.Data() + kPedigreeLayout.ImageSize());
    careers.assign(g_CareerTable.Data(), g_CareerTable.Data() + kCareerLayout.ImageSize());
    CollectPedigreeGarbage();
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (std::memcmp(before.data() + p * kPedigreeRecordSize, g_PedigreeTable.Record(p), kPedigreeRecordSize) != 0) {
            // The first changed entry is enough: one wrong link can change many others, and a list
            // of them would say no more.
            out.push_back({"pedigree kept", Entry(p), "the pruning changes the entry"});
            break;
        }
    // Restored before any other rule is checked, so that the checks below and those run after this
    // one see the world as it was loaded and not as pruned.
    g_PedigreeTable.LoadImage(before.data());
    g_CareerTable.LoadImage(careers.data());

    // Which entries are named as a sire and which as a dam (flags: the check runs once per fault).
    std::vector<bool> sires(kPedigreeNone, false), dams(kPedigreeNone, false);
    // How many used entries point at each career, compared below with the career's own free flag.
    std::vector<uint32_t> careerOf(kCareerCount, 0);
    const std::vector<bool> ownAncestor = OwnAncestors();
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p)) continue;
        const uint32_t sire = GetPedigreeSire(p), dam = GetPedigreeDam(p);
        if (sire < kPedigreeNone) sires[sire] = true;
        if (dam < kPedigreeNone) dams[dam] = true;
        // The roots are compared and not the lines themselves, so a son may carry another sub-line
        // than his sire as long as both belong to one root.
        if (sire < kPedigreeNone && GetSireLineRoot(GetPedigreeLine(p)) != GetSireLineRoot(GetPedigreeLine(sire)))
            out.push_back({"pedigree line", Entry(p), "line " + N(GetPedigreeLine(p)) + " of another root than its sire's"});
        if (!IsDictionaryNameId(GetPedigreeNamePart(p, 0)) || !IsDictionaryNameId(GetPedigreeNamePart(p, 1)))
            out.push_back({"names", Entry(p), "a name word that is no dictionary word"});
        if (GetPedigreeCareer(p) < kCareerNone) ++careerOf[GetPedigreeCareer(p)];
        // No cycle: the male and female lines above never come back.
        if (ownAncestor[p]) out.push_back({"pedigree cycle", Entry(p), "the entry is its own ancestor"});
    }
    // The flags were set by the children's links, so an entry that is itself free is still
    // reported when some horses name it as sire and others as dam.
    for (uint32_t p = 0; p < kPedigreeNone; ++p)
        if (sires[p] && dams[p]) out.push_back({"pedigree sex", Entry(p), "both a sire and a dam"});
    uint32_t linked = 0;
    for (uint32_t c = 0; c < kCareerCount; ++c) {
        linked += careerOf[c] > 0;
        // Right are one link to a career in use and no link to a free one. One link to a free
        // career makes both sides true, no link to a used career makes both false, and either
        // match is a fault, as are two links or more.
        if (careerOf[c] > 1 || (careerOf[c] == 1) == (IsCareerFree(c) != 0))
            out.push_back({"careers", "career " + N(c), N(careerOf[c]) + " links, free flag " + N(IsCareerFree(c))});
    }
    if (linked < 150 || linked > 400) out.push_back({"careers", "careers", N(linked) + " careers, not 150..400"});
}

// A living horse's entry against the factor rule of a retiring horse; the branch as handed down.
void CheckLivingEntry(uint32_t p, uint32_t ability, uint32_t sex, bool retired, bool activeStallion, const std::string& who,
                      std::map<uint32_t, uint32_t>& heads, Faults& out)
{
    // s is the sire's pedigree entry, not a stallion id; both the factor rule and the branch rule
    // read from it.
    const uint32_t s = GetPedigreeSire(p);
    const PedigreeFactors e = ComputeRetiredHorseFactors(GatherRetiredHorseFacts(ability, sex, GetPedigreeLine(p), s));
    // have and want are compared place by place, so a factor added or moved in one must be added
    // or moved in the other at the same place.
    const uint32_t have[9] = {GetPedigreeShortDistFactor(p), GetPedigreeLongDistFactor(p), GetPedigreeHealthFactor(p),
                              GetPedigreeFlexibilityFactor(p), GetPedigreeGutsFactor(p), GetPedigreeDirtFactor(p),
                              GetPedigreeTemperFactor(p), GetPedigreeGrowthMark(p), IsPedigreeFactorKnown(p)};
    // The last place is the known flag: 1 for a stallion, active or pensioned, and for a retired
    // mare, 0 for a mare still in breeding.
    const uint32_t want[9] = {e.levels[0], e.levels[1], e.levels[2], e.levels[3], e.levels[4], e.dirt, e.temper, e.growthMark,
                              sex == 0 || retired ? 1u : 0u};
    if (!std::equal(std::begin(have), std::end(have), want)) out.push_back({"factors", who, "entry " + N(p) + " not as the rule gives"});
    const uint32_t sireBranch = GetPedigreeBranch(s), branch = GetPedigreeBranch(p);
    // Normally a horse carries its sire's branch. Under a sire of branch 0 an active stallion must
    // head a branch of his own instead: not 0, and not yet in heads. If two such stallions both
    // carry branch 7, the first is entered and the second fails, as emplace reports the key as
    // taken.
    bool fits = branch == sireBranch;
    if (sex == 0 && sireBranch == 0 && activeStallion) fits = branch != 0 && heads.emplace(branch, p).second;
    if (!fits) out.push_back({"branch", who, "branch " + N(branch) + " under a sire of branch " + N(sireBranch)});
}

// ---- Stallions, broodmares, young horses, race horses' parents ---------------------------------------------

bool IsGreyRequired(uint32_t farm) { return farm == 8 || (farm < kFarmNone && farm == GetOwnerFarm(13)); }

// The largest inbreeding of a pairing's foal.
uint32_t PairInbreeding(uint32_t stallion, uint32_t mare)
{
    // Room for the ancestors of the foal this pairing would have. When PedigreeAncestors returns
    // false the array is not read and the pairing counts as 0.
    uint16_t a[kAncestors4];
    return PedigreeAncestors(GetStallionPedigree(stallion), GetBroodmarePedigree(mare), a, 1) ? GetMaxInbreeding(a) : 0;
}

// Whether the stallion stood at stud in the spring `years` ago: an active one within its years at
// stud (within its years in its region for a foal born there), a pensioned one until its 24th
// year.
bool StoodThen(uint32_t s, uint32_t years, bool inItsRegion)
{
    // With 3 stud years, 1 of them in its present region, an active stallion stood two springs
    // ago, but not for a foal bred in that region.
    if (GetStallionStudStatus(s) == 0) return years <= GetStallionStudYears(s) && (!inItsRegion || years <= GetStallionLocalStudYears(s));
    // The first test also keeps the subtraction from wrapping below 0. A pensioned stallion of 27
    // was 24 three springs ago and counts; two springs ago it was 25 and does not.
    return GetStallionAge(s) >= years + 5 && GetStallionAge(s) - years <= 24;
}

// Whether the mare was in breeding in the spring `years` ago: aged 5..16 then, and an active
// mare within her years in breeding.
bool BredThen(uint32_t m, uint32_t years)
{
    // A retired mare is judged by age alone, since her stud years start again at 18. An active
    // mare of 7 with 2 years in breeding passes for two springs ago, aged 5 then, and fails for
    // three. The lower bound is tested first so that age - years cannot wrap.
    const uint32_t age = GetBroodmareAge(m);
    return age >= years + 5 && age - years <= 16 && (GetBroodmareRetirement(m) != 0 || years <= GetBroodmareStudYears(m));
}

// The parents of a foal conceived `age` springs ago at the breeder farm.
void CheckParents(const std::string& who, uint32_t sire, uint32_t dam, uint32_t age, uint32_t coat, uint32_t breeder, Faults& out)
{
    // The rules below read both parents' records, so a free slot ends the check for this horse
    // with a single fault.
    if (IsStallionSlotFree(sire) || IsBroodmareSlotFree(dam)) {
        out.push_back({"parents", who, "a parent that is no living stallion or mare"});
        return;
    }
    // The local stud years are asked for just when the sire's present region is also the breeder's
    // area. For a foal bred elsewhere the sire may have moved since, and his total years decide.
    if (!StoodThen(sire, age, GetStallionRegion(sire) == FarmIdArea(breeder)))
        out.push_back({"at stud", who, "sire " + N(sire) + " not at stud in its region " + N(age) + " springs ago"});
    if (!BredThen(dam, age)) out.push_back({"at stud", who, "dam " + N(dam) + " not in breeding " + N(age) + " springs ago"});
    const uint32_t sc = GetStallionCoatColour(sire), dc = GetBroodmareCoatColour(dam);
    // Grey and white need at least one grey or white parent, while two parents of coat 2 can give
    // nothing but coat 2. Other pairings are left open.
    if (IsGreyOrWhite(coat) && !IsGreyOrWhite(sc) && !IsGreyOrWhite(dc)) out.push_back({"coat", who, "a grey or white of parents of coats " + N(sc) + ", " + N(dc)});
    if (sc == 2 && dc == 2 && coat != 2) out.push_back({"coat", who, "two chestnuts' foal of coat " + N(coat)});
    if (PairInbreeding(sire, dam) > world::kMaxInbreedingOfMatings) out.push_back({"inbreeding", who, "a pairing of " + N(PairInbreeding(sire, dam))});
}

void CheckStallions(Faults& out)
{
    uint32_t active[3] = {}, all = 0;
    std::map<uint32_t, uint32_t> foals, runners, sons, inFoal, stallionOfEntry;
    // Maps a pedigree entry to its stallion. A stallion's sire is stored as an entry, whereas
    // foals and race horses store a stallion id, so sons can be counted only through this map,
    // once it is complete.
    ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t s) { stallionOfEntry[GetStallionPedigree(s)] = s; });
    ForUsed(kFoalCount, IsFoalIdFree, [&](uint32_t f) { ++foals[GetFoalSire(f)]; });
    ForUsed(kDetailedRaceHorseCount, IsRaceHorseSlotFree, [&](uint32_t h) { ++runners[GetRaceHorseSire(h)]; });
    ForUsed(kBroodmareCount, IsBroodmareSlotFree, [&](uint32_t m) { inFoal[GetBroodmareMate(m)] += GetBroodmarePregnancy(m) == 1; });
    ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t s) {
        const auto sire = stallionOfEntry.find(GetStallionSire(s));
        if (sire != stallionOfEntry.end()) ++sons[sire->second];
    });
    // The branches headed so far, shared by the whole walk, so that a branch used by two active
    // stallions is found at the second.
    std::map<uint32_t, uint32_t> heads;
    ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t s) {
        ++all;
        const std::string who = Stallion(s);
        auto fault = [&](const char* check, const std::string& detail) { out.push_back({check, who, detail}); };
        const uint32_t age = GetStallionAge(s), status = GetStallionStudStatus(s), years = GetStallionStudYears(s), region = GetStallionRegion(s);
        const uint32_t farm = GetStallionFarm(s);
        if (status == 0) ++active[region];
        // Active stallions are 5..24 years old and pensioned ones 25..32; status 2 must not remain
        // after the year change.
        if ((status == 0 && (age < 5 || age > 24)) || (status == 1 && (age < 25 || age > 32)) || status == 2)
            fault("stallion age", "age " + N(age) + " of status " + N(status));
        // A pension begins at 25 and restarts the count: a pensioned stallion of 27 has 2 years.
        // An active one can have entered at 5 at the earliest, so at 9 he has 4 years at most, and
        // his local years are part of them.
        if (status == 1 ? years != age - 25 : years + 5 > age || GetStallionLocalStudYears(s) > years)
            fault("stud years", N(years) + " and " + N(GetStallionLocalStudYears(s)) + " local at age " + N(age));
        if (GetStallionSpeed(s) > 85) fault("stallion", "speed " + N(GetStallionSpeed(s)));
        if (GetStallionG1Wins(s) > GetStallionWins(s) || GetStallionWins(s) > GetStallionStarts(s))
            fault("own career", N(GetStallionStarts(s)) + " starts, " + N(GetStallionWins(s)) + " wins, " + N(GetStallionG1Wins(s)) + " G1");
        // Outside region 0 the farm is not checked here. In region 0 the id is tested against 42
        // before the barn level is looked up.
        const bool farmFits = region != 0 || (farm < 42 && GetFarmStallionBarnLevel(farm) > 0);
        if (!farmFits || IsStallionAtPlayerFarm(s)) fault("stud farm", "farm " + N(farm));
        // The fee limit is 40 for a stallion standing abroad or one with a foreign name at home,
        // and 30 for the rest.
        const uint32_t cap = region != 0 || IsPedigreeForeignName(GetStallionPedigree(s)) ? 40 : 30;
        // An active stallion in its first years stands at the fee it entered with; a pensioned
        // one, whose stud years count afresh, keeps the fee its career left it.
        if (status == 0 && years <= 2 && GetStallionFeeLevel(s) > cap)
            fault("stallion", "fee level " + N(GetStallionFeeLevel(s)) + " in stud year " + N(years));
        // These counts belong to the year that has just begun and must still be 0.
        if (GetStallionDomesticEarnings(s) || GetStallionAmericaEarnings(s) || GetStallionEuropeEarnings(s) || GetStallionRegionalEarnings(s) ||
            GetStallionFoalsThisYear(s) || IsStallionBookFull(s))
            fault("stallion", "this year's counts or book-full flag set");
        // Foals and runners must match the tables exactly. Sons at stud and matings are lower
        // bounds, as the tables show just the sons of a living stallion and the mares now in foal.
        // The message prints the first two pairs; if both agree in it, the fault lies in one of
        // the other two.
        if (GetStallionFoalsLastYear(s) != foals[s] || GetStallionActiveRunners(s) != runners[s] || GetStallionSiresAtStud(s) < sons[s] ||
            GetStallionMatingsThisSeason(s) < inFoal[s])
            fault("offspring counts", "foals " + N(GetStallionFoalsLastYear(s)) + "/" + N(foals[s]) + ", runners " + N(GetStallionActiveRunners(s)) +
                                          "/" + N(runners[s]));
        if (IsGreyRequired(farm) && !IsGreyOrWhite(GetStallionCoatColour(s))) fault("coat", "not grey on farm " + N(farm));
        // The shared rank of its earnings among its region's ranked stallions.
        uint32_t rank = 0;
        // The rank is the number of ranked stallions of the region that earned more, so the best
        // reads 0 and equals share a place: earnings of 900, 700, 700 and 500 give 0, 1, 1 and 3.
        ForUsed(kStallionCount, IsStallionSlotFree, [&](uint32_t o) {
            rank += IsRankedStallion(o) && GetStallionRegion(o) == region && GetStallionRankingEarnings(o) > GetStallionRankingEarnings(s);
        });
        if (GetStallionRankHistory(s, 0) != (IsRankedStallion(s) ? rank : 255)) fault("rank", "rank " + N(GetStallionRankHistory(s, 0)) + " where " + N(rank));
        CheckLivingEntry(GetStallionPedigree(s), GetStallionAbilityIndex(s), 0, false, status == 0, who, heads, out);
    });
    if (all > world::kMaxStallions) out.push_back({"band", "", N(all) + " stallions"});
    // The bands are inclusive and cover active stallions alone: 120..140 in region 0 and 60..70 in
    // each of the other two.
    if (active[0] < 120 || active[0] > 140 || active[1] < 60 || active[1] > 70 || active[2] < 60 || active[2] > 70)
        out.push_back({"band", "", "active stallions " + N(active[0]) + ", " + N(active[1]) + ", " + N(active[2])});
}

void CheckMares(Faults& out)
{
    uint32_t inFoal[3] = {}, all = 0;
    std::map<uint32_t, uint32_t> dams, offspring, activeOn;
    ForUsed(kFoalCount, IsFoalIdFree, [&](uint32_t f) { ++dams[GetFoalDam(f)]; });
    ForUsed(kDetailedRaceHorseCount, IsRaceHorseSlotFree, [&](uint32_t h) { ++offspring[GetRaceHorseDam(h)]; });
    // CheckLivingEntry wants a map of branch heads, but mares are no active stallions, so this one
    // stays empty and a mare must carry her sire's branch.
    std::map<uint32_t, uint32_t> heads;
    ForUsed(kBroodmareCount, IsBroodmareSlotFree, [&](uint32_t m) {
        ++all;
        const std::string who = Mare(m);
        auto fault = [&](const char* check, const std::string& detail) { out.push_back({check, who, detail}); };
        const uint32_t age = GetBroodmareAge(m), state = GetBroodmareRetirement(m), farm = GetBroodmareFarm(m);
        // In breeding a mare is 5..17 years old, retired 18..24; state 2 must not remain.
        if ((state == 0 && (age < 5 || age > 17)) || (state == 1 && (age < 18 || age > 24)) || state == 2)
            fault("broodmare age", "age " + N(age) + " of state " + N(state));
        // Retirement restarts the count at 18, so a retired mare of 20 has 2 years. An active one
        // cannot have more years than have passed since she was 5.
        if (state == 1 ? GetBroodmareStudYears(m) != age - 18 : GetBroodmareStudYears(m) + 5 > age)
            fault("stud years", N(GetBroodmareStudYears(m)) + " at age " + N(age));
        // Farms 42..47 are accepted as they are; a farm at home must lie outside 25..41 and have a
        // name suffix of kind 1 or 2.
        const bool foreignFarm = farm >= 42 && farm <= 47;
        if (!foreignFarm && (!IsDomesticFarmId(farm) || (farm >= 25 && farm <= 41))) fault("mare farm", "farm " + N(farm));
        else if (!foreignFarm && (farm == 48 || farm >= kFarmNone || (GetFarmSuffixKind(farm) != 1 && GetFarmSuffixKind(farm) != 2)))
            fault("mare farm", "farm " + N(farm) + " of suffix " + N(GetFarmSuffixKind(farm)));
        if (state == 0) ++activeOn[farm];
        const uint32_t pregnancy = GetBroodmarePregnancy(m), mate = GetBroodmareMate(m);
        if (pregnancy == 1) {
            if (state == 0 && (IsDomesticFarmId(farm) || foreignFarm)) ++inFoal[BroodmareFarmArea(m)];
            // Her mate must have been active last spring: either he still is and has a year at
            // stud behind him, or he is 25 and has just been pensioned. The slot is tested first
            // because his record is read next.
            const bool activeLastSpring = !IsStallionSlotFree(mate) &&
                                          (GetStallionStudStatus(mate) == 0 ? GetStallionStudYears(mate) >= 1 : GetStallionAge(mate) == 25);
            if (state != 0 || !activeLastSpring) fault("in foal", "in foal to stallion " + N(mate));
            else if (PairInbreeding(mate, m) > world::kMaxInbreedingOfMatings) fault("inbreeding", "a mating of " + N(PairInbreeding(mate, m)));
        } else if ((pregnancy != 0 && pregnancy != 2) || mate != kStallionNone) {
            // A mare not in foal has pregnancy 0 or 2 and no mate; a mate left over from an
            // earlier season is a fault as well.
            fault("in foal", "pregnancy " + N(pregnancy) + " with mate " + N(mate));
        }
        if (HasBroodmareFoaled(m) != (dams[m] > 0)) fault("foaled", "the flag " + N(HasBroodmareFoaled(m)) + " for " + N(dams[m]) + " young horses");
        // A lower bound: her young horses and her runners in the detailed table are certain, and
        // she may have had foals that are in neither.
        if (GetBroodmareFoalCount(m) < dams[m] + offspring[m]) fault("foal count", N(GetBroodmareFoalCount(m)) + " foals");
        if (GetBroodmareRecord(m)[17] != 255 || IsBroodmareOnSale(m)) fault("broodmare", "the reserved byte or on sale");
        if (IsGreyRequired(farm) && !IsGreyOrWhite(GetBroodmareCoatColour(m))) fault("coat", "not grey on farm " + N(farm));
        CheckLivingEntry(GetBroodmarePedigree(m), GetBroodmareAbilityId(m), 1, state != 0, false, who, heads, out);
    });
    for (const auto& [farm, n] : activeOn)
        if (farm < kFarmNone) {
            // The scale is read for ids below kFarmCount; the farms between that and kFarmNone get
            // the room of scale 0.
            const uint32_t capacity = farm < kFarmCount ? world::kMareCapacityByScale[GetFarmScale(farm)] : world::kMareCapacityByScale[0];
            if (n > capacity) out.push_back({"mare capacity", "farm " + N(farm), N(n) + " active mares on room for " + N(capacity)});
        }
    // Every farm whose mares were in breeding two springs ago had a foal last year.
    std::map<uint32_t, uint32_t> bredOn, foalsOn;
    // Two springs ago is the conception of the present young horses, the same distance
    // CheckYoungHorses passes to CheckParents. Adding the bool also enters farms with 0 such
    // mares, which the loop below skips.
    ForUsed(kBroodmareCount, IsBroodmareSlotFree, [&](uint32_t m) { bredOn[GetBroodmareFarm(m)] += BredThen(m, 2); });
    ForUsed(kFoalCount, IsFoalIdFree, [&](uint32_t f) { ++foalsOn[GetFoalBreederFarm(f)]; });
    for (const auto& [farm, n] : bredOn)
        if (n > 0 && foalsOn[farm] == 0) out.push_back({"foals on every farm", "farm " + N(farm), N(n) + " mares in breeding, no foal last year"});
    // The quota is exact for each region, not a band: one mare too many or too few is a fault.
    for (uint32_t r = 0; r < 3; ++r)
        if (inFoal[r] != world::kInFoalQuota[r]) out.push_back({"in-foal quota", "region " + N(r), N(inFoal[r]) + " mares in foal"});
    if (all < 1900 || all > 2200) out.push_back({"band", "", N(all) + " broodmares"});
}

// A young horse as its birth and the months since left it: the development of the new crop's pass
// and nine month ends, the reputation from its sire's and its dam's, its value from the fee and
// her price.
void CheckBirth(uint32_t f, const std::string& who, Faults& out)
{
    const uint32_t sire = GetFoalSire(f), dam = GetFoalDam(f), farm = GetFoalBreederFarm(f);
    const uint32_t g = GetFoalGrowthType(f), t2 = GetFoalTemperament2(f);
    // A slower growth type starts lower: type 2 is born at 30. With a second temperament of 1 its
    // development must now lie in 39..49, from 30 + 9 to 30 + 1 + 18.
    const uint32_t development = GetFoalDevelopment(f), born = 40 - 5 * g;
    if (development < born + 9 || development > born + t2 + 18)
        out.push_back({"birth", who, "development " + N(development) + " of a growth type " + N(g) + " nine months old"});
    // Example: a sire of reputation 200 and a dam of quality 120 give a base of 80. With one mark
    // and a tourism level of 1 the reputation lies between 80 - 10 + 10 = 80 and 80 - 5 + 20 = 95.
    const uint32_t base = std::min<uint32_t>(100, (GetStallionReputation(sire) + GetBroodmareQuality(dam)) / 4);
    const uint32_t marks = (GetFoalQuirk1(f) == 2) + (GetFoalQuirk2(f) == 2) + (GetFoalQuirk3(f) == 2) + (GetFoalBodySize(f) == 0);
    const uint32_t tourism = farm < kFarmCount ? GetFarmTourismLevel(farm) : 0;
    // Takes the marks off without going below 0; the values are unsigned and would wrap to a huge
    // reputation.
    auto less = [&](uint32_t minus) { return base > minus ? base - minus : 0; };
    const uint32_t reputation = GetFoalReputation(f);
    if (reputation < std::min<uint32_t>(100, less(5 * (marks + 1)) + 10 * tourism) || reputation > std::min<uint32_t>(100, less(5 * marks) + 20 * tourism))
        out.push_back({"birth", who, "reputation " + N(reputation) + " of a sire of " + N(GetStallionReputation(sire)) + " and a dam of quality " +
                                         N(GetBroodmareQuality(dam))});
    // Example: fee level 20 and price 40 give d = (60 + 80) / 2 = 70. With a reputation of 80 the
    // least value is 56 + 20 = 76, and the draw adds 0..13, so 76..89 fits. When d / 5 is below 2
    // nothing is added, and both ends stop at 999.
    const uint32_t d = (3 * GetStallionFeeLevel(sire) + 2 * GetBroodmarePrice(dam)) / 2, least = d * 4 / 5 + reputation / 4;
    const uint32_t value = GetFoalValueCode(f);
    if (value < std::min<uint32_t>(999, least) || value > std::min<uint32_t>(999, least + (d / 5 < 2 ? 0 : d / 5 - 1)))
        out.push_back({"birth", who, "value " + N(value) + " of a fee level " + N(GetStallionFeeLevel(sire)) + " and a dam's price " + N(GetBroodmarePrice(dam))});
}

void CheckYoungHorses(Faults& out)
{
    uint32_t n = 0;
    ForUsed(kFoalCount, IsFoalIdFree, [&](uint32_t f) {
        ++n;
        const std::string who = Young(f);
        auto fault = [&](const char* check, const std::string& detail) { out.push_back({check, who, detail}); };
        if (GetFoalAge(f) != 2) fault("young horse", "age " + N(GetFoalAge(f)));
        const uint32_t dam = GetFoalDam(f), owner = GetFoalOwner(f), breeder = GetFoalBreederFarm(f);
        // The breeder is the dam's present farm; her id is tested first so that no farm is read
        // for a missing dam.
        if (dam >= kBroodmareNone || breeder != GetBroodmareFarm(dam)) fault("young horse", "bred at farm " + N(breeder));
        // A crop abroad waits on its breeder's farm with nobody until December's training sale;
        // one at home has a Kanto or Kansai owner, home-bred or bought.
        if (FarmIdArea(breeder) != 0) {
            if (owner != kOwnerNone || GetFoalAcquisition(f) != 0 || GetFoalPriceCode(f) != 0 || GetFoalFarm(f) != breeder)
                fault("young horse", "abroad of owner " + N(owner) + ", acquisition " + N(GetFoalAcquisition(f)) + " at farm " + N(GetFoalFarm(f)));
        } else {
            if (owner >= 40 || GetOwnerRegion(owner) > 1) fault("young horse", "owner " + N(owner));
            const uint32_t ownerFarm = GetOwnerFarm(owner);
            if (GetFoalFarm(f) != breeder && GetFoalFarm(f) != ownerFarm) fault("young horse", "at farm " + N(GetFoalFarm(f)));
            // Acquisition 1 is a home-bred: it cost nothing and its owner's farm is the breeder.
            // Any other horse must be of acquisition 2, bought.
            if (GetFoalAcquisition(f) == 1 ? GetFoalPriceCode(f) != 0 || ownerFarm != breeder : GetFoalAcquisition(f) != 2)
                fault("young horse", "acquisition " + N(GetFoalAcquisition(f)) + " at price " + N(GetFoalPurchasePrice(f)));
        }
        if (owner == 13 && !IsGreyOrWhite(GetFoalCoatColour(f))) fault("coat", "owner 13's horse not grey");
        CheckParents(who, GetFoalSire(f), dam, 2, GetFoalCoatColour(f), breeder, out);
        // CheckBirth reads the records of both parents, so it is left out for this horse when one
        // is missing; CheckParents has already dealt with the empty sire's slot.
        if (IsStallionSlotFree(GetFoalSire(f)) || dam >= kBroodmareNone) return;
        CheckBirth(f, who, out);
    });
    if (n > 1200) out.push_back({"band", "", N(n) + " young horses"});
}

void CheckRaceHorseParents(Faults& out)
{
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        // A detailed horse has a dam and a breeder on record and goes through the same parent
        // rules as a young horse, with its age as the number of springs since it was conceived.
        if (IsDetailedHorseId(h)) {
            CheckParents("horse " + N(h), GetRaceHorseSire(h), GetRaceHorseDam(h), GetRaceHorseAge(h), GetRaceHorseCoatColour(h), GetRaceHorseBreeder(h), out);
            continue;
        }
        // A short horse is what the yearly renewal made it three years old (9300..9399 four):
        // the sire a stallion of more than three years at stud in its region then, speed and
        // stamina drawn from half the sire's up.
        const uint32_t sire = GetRaceHorseSire(h), age = GetRaceHorseAge(h);
        // Years since the renewal. Horse 9000 at five was made 2 years ago, so its sire needs 6
        // local stud years now to have had 4 then; horse 9350 at five was made 1 year ago and
        // needs 5.
        const uint32_t renewed = age - (h >= 9300 && h < 9400 ? 4 : 3);
        if (IsStallionSlotFree(sire) || GetStallionStudStatus(sire) != 0 || GetStallionLocalStudYears(sire) < renewed + 4) {
            out.push_back({"at stud", "horse " + N(h), "sire " + N(sire) + " not listed for the renewal " + N(renewed) + " years ago"});
            continue;
        }
        // The divisor d sets how far speed may rise above half the sire's. For a sire of speed 80
        // a horse below 9300 has 40..59 and one from 9300 up 40..79. Stamina has the wide range in
        // both groups: 30..59 for a sire of 60.
        const uint32_t s = GetStallionSpeed(sire), t = GetStallionStamina(sire), d = h >= 9300 ? 2 : 4;
        const uint32_t speed = GetRaceHorseSpeed(h), stamina = GetRaceHorseStamina(h);
        // A spread of 0 or 1 leaves just the half itself; without the test a spread of 0 would
        // wrap in the subtraction.
        auto drawn = [](uint32_t v, uint32_t half, uint32_t spread) { return v >= half && v <= half + (spread < 2 ? 0 : spread - 1); };
        if (!drawn(speed, s / 2, s / d) || !drawn(stamina, t / 2, t / 2))
            out.push_back({"renewal", "horse " + N(h), "speed " + N(speed) + " and stamina " + N(stamina) + " of a sire of " + N(s) + " and " + N(t)});
    }
}

// The whole world's figures: offspring after their parents, books after fees.
void CheckFigures(Faults& out)
{
    // Measured once for the whole world. These are statistical floors, so a fault names a pair of
    // figures and no single horse; a floor exactly reached passes.
    const BreedingFigures f = MeasureBreedingFigures();
    auto floor = [&](const char* what, double v, double least) {
        if (v < least) out.push_back({"figures", what, "a correlation of " + std::to_string(v) + ", not " + std::to_string(least) + " or more"});
    };
    floor("speed and sire", f.speedSire, 0.3);
    floor("speed and dam", f.speedDam, 0.15);
    floor("stamina and sire", f.staminaSire, 0.3);
    floor("stamina and dam", f.staminaDam, 0.1);
    floor("young horses' speed and sire", f.youngSpeedSire, 0.3);
    floor("fee and bookings", f.feeBookings, 0.25);
    floor("fee and ranking earnings", f.feeEarnings, 0.15);
    floor("fee and speed", f.feeSpeed, 0.2);
    floor("broodmares' quality and speed", f.mareQualitySpeed, 0.3);
    floor("broodmares' price and quality", f.marePriceQuality, 0.3);
}

void CheckDistinctNames(Faults& out)
{
    // A table of the names kept between runs, and each name's owner spelt out only for a fault:
    // the check runs once per planted fault over some thirty thousand names.
    static NameTable seen;
    // Room for the largest number of names that can come: two for each race horse, its own and its
    // dam's, and one for each pedigree entry and sire line. Clearing is what makes the kept table
    // usable for a new run.
    seen.Clear(2 * size_t(kRaceHorseNone) + kPedigreeCount + kSireLineCount);
    // An empty name is passed over, since many subjects may have none. A repeated name is reported
    // for the later bearer in the order of the loops below, so a horse and an entry of one name
    // give a fault at the entry.
    auto name = [&](const char* kind, uint32_t id, const char* text) {
        if (*text && seen.Insert(text, 0) != NameTable::kNew) out.push_back({"distinct names", kind + N(id), std::string("a name given twice")});
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h)) {
            name("horse ", h, GetRaceHorseName(h, 0));
            // A short horse carries its dam's name in its own record, so that name takes part as
            // well.
            if (IsShortHorseId(h)) name("horse ", h, GetRaceHorseDamNameForm(h, 0));
        }
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (!IsPedigreeFree(p)) name("pedigree ", p, GetPedigreeNameForm(p, 0));
    // Root lines are left out; their names are held to a fixed list in CheckSireLines.
    for (uint32_t l = 0; l < kSireLineCount; ++l)
        if (!IsSireLineUnused(l) && l >= world::kRootLines) name("line ", l, GetSireLineName(l));
}

}  // namespace

// Runs every group of checks over the loaded world and gathers the faults in one list, empty when
// all rules hold. It works on the game's global tables, which CheckPedigree changes and restores
// on the way, and on buffers kept between runs, so two calls must not overlap.
std::vector<HorseFault> CheckBreedingWorld()
{
    Faults out;
    CheckSireLines(out);
    CheckPedigree(out);
    CheckStallions(out);
    CheckMares(out);
    CheckYoungHorses(out);
    CheckRaceHorseParents(out);
    CheckFigures(out);
    CheckDistinctNames(out);
    for (HorseFault& f : CheckInitialRemarks()) out.push_back(std::move(f));
    return out;
}
