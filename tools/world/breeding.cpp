// The breeding world: sire lines, stallions, broodmares and the pedigree registry behind them, as
// a year change leaves them (the springs of the past and their crops are breeding_seasons.cpp).
//
// The pedigree is made from the living breeding horses upwards: each gets a sire of its line and a
// dam, older by a stallion's or a mare's breeding years, taken from the living horses or from the
// departed ancestors made so far or made anew; their parents get parents in turn down to the
// third generation, which is exactly what the year change's pruning keeps. Parents are always
// older than their foals, so the registry has no cycle.
//
// The sire-line tree must be able to draw every stallion with its male line: a root line's
// family has the rows of its one or two trees and twelve columns. So a stallion's line is drawn
// only while its family's sons (each sub-line, and each male line topped in the root line itself)
// still split into the trees, and a sire is taken from the horses made so far only while the male
// line it joins keeps within the rows and the columns, counting the generations still to come.
#include "breeding.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "breeding_stock.h"
#include "database/horse_names.h"
#include "framework/random.h"
#include "sire_line_tree_writer.h"

namespace world {

NameTakenTest NameBook::Test() const
{
    return [this](const uint8_t* code) { return taken_.count(reinterpret_cast<const char*>(code)) != 0; };
}

void NameBook::Take(const NamingResult& r, const std::string& who)
{
    if (r.ids[0] == kNoNameId) throw GenerationError("breeding: no free name for " + who);
    uint8_t code[kComposedNameSize];
    ComposeNameCode(r.ids[0], r.ids[1], code, 0);
    taken_.insert(reinterpret_cast<const char*>(code));
}

namespace stock {

namespace {

// A male line from the top of its family's son down to a stallion takes at most this many
// nodes: the trees have 12 columns, and the founder and a sub-line's founder stand before it.
constexpr uint32_t kMaxMaleLineNodes = kSireLineTreeColumns - 2;

}  // namespace

Breeder::Breeder(StageStream& s, const PersonImages& p, HorseImages h, NameBook& names)
    : s_(s), persons_(p), h_(h), names_(names), farmOwner_(kNoFarm + 1, kNoOwner)
{
    for (uint32_t o = 0; o < kNoOwner; ++o)
        if (persons_.OwnerUsed(o) && persons_.OwnerFarm(o) < kNoFarm && farmOwner_[persons_.OwnerFarm(o)] == kNoOwner)
            farmOwner_[persons_.OwnerFarm(o)] = o;
}

// ---- Sire lines -------------------------------------------------------------------------------------

void Breeder::MakeLines()
{
    for (uint32_t k = 0; k < kRootLines; ++k) {
        uint8_t code[32];
        EncodeNameText(ToShiftJis(kRootLineNames[k], 28, SourceLine{"breeding.h", 0, {}}).c_str(), code, sizeof code);
        lines_.push_back({k, reinterpret_cast<const char*>(code)});
    }
    // Sub-lines, most under the strong root, each named after its founder.
    const uint32_t subs = 36 + R(10);
    for (uint32_t k = 0; k < subs; ++k) {
        const uint32_t root = Chance(35) ? kStrongRootLine : R(kRootLines);
        NamingFacts f;
        f.speed = 80;
        f.lengthLimit = 28;
        std::string code;
        for (uint32_t tries = 0; code.empty() || code.size() > kSireLineNameCodes; ++tries) {
            const NamingResult r = ChooseRaceHorseName(f, names_.Test());
            uint8_t c[kComposedNameSize];
            ComposeNameCode(r.ids[0], r.ids[1], c, 0);
            code = reinterpret_cast<const char*>(c);
            if (code.size() <= kSireLineNameCodes) names_.Take(r, "sire line " + std::to_string(lines_.size()));
            if (tries > 1000) throw GenerationError("breeding: no short name for a sire line");
        }
        lines_.push_back({root, code});
    }
    // The founding rule's leaning and flags, from the founder's drawn factors.
    for (Line& l : lines_) {
        const uint32_t shortF = R(3), longF = R(3), u = R(20), v = R(12);
        l.leaning = shortF == 2 && longF == 0 ? 1 : shortF == 0 && longF == 2 ? 2 : 0;
        l.flag1 = u > 14 || &l - lines_.data() == kStrongRootLine ? 1 : 0;
        l.flag2 = u >= 2 * v ? 1 : 0;
    }
    rootStallions_.assign(kRootLines, 0);
    lineStallions_.assign(lines_.size(), 0);
}

// A line for an active stallion of the region: the strong root's family often, else any.
uint32_t Breeder::PickLine(uint32_t)
{
    for (;;) {
        const uint32_t line = Chance(30) ? kStrongRootLine : R(uint32_t(lines_.size()));
        const uint32_t root = lines_[line].root;
        if (rootStallions_[root] < RootTreeRows(root) && FamilyTakesStallion(line)) {
            ++rootStallions_[root];
            ++lineStallions_[line];
            return line;
        }
    }
}

bool Breeder::FamilyTakesStallion(uint32_t to, uint32_t from) const
{
    // Before the pedigree, each stallion of the root line is a son of its own and each sub-line
    // one son.
    const uint32_t root = lines_[to].root;
    std::vector<uint32_t> rows;
    for (uint32_t l = 0; l < lines_.size(); ++l) {
        if (lines_[l].root != root) continue;
        const uint32_t n = lineStallions_[l] + (l == to) - (l == from);
        if (l == root) rows.insert(rows.end(), n, 1);
        else if (n) rows.push_back(n);
    }
    return !SplitSonsIntoTrees(rows, RootTreeRows(root) / kSireLineTreeRows).empty();
}

// ---- Abilities ---------------------------------------------------------------------------------------

uint32_t Breeder::NewAbility(uint32_t speed, uint32_t farm, uint32_t coat, uint32_t country)
{
    TableImage& A = h_.abilities;
    const uint32_t a = h_.nextAbility++;
    if (a >= kAbilityCount) throw GenerationError("breeding: the ability records run out");
    const uint32_t stamina = 25 + R(36) + R(36);
    A.Set(a, kAbilitySpeed, std::clamp<uint32_t>(speed, 1, 100));
    A.Set(a, kAbilityStamina, stamina);
    A.Set(a, kAbilityTemperament, Trait());
    for (const Field* f : {&kAbilityHealth, &kAbilityFlexibility, &kAbilityFlexibility2, &kAbilityGuts,
                           &kAbilityTemperament2, &kAbilityGuts2, &kAbilityHealth2})
        A.Set(a, *f, Trait());
    // The surfaces of the breeding horses' homes: American dirt, European turf, both at home.
    static constexpr uint32_t kTurf[3] = {40, 5, 80}, kBoth[3] = {65, 20, 95};
    const uint32_t area = FarmIdArea(farm), r = R(100);
    A.Set(a, kAbilitySurface, r < kTurf[area] ? 0 : r < kBoth[area] ? 1 : 2);
    A.Set(a, kAbilityGrowthType, R(4));
    A.Set(a, kAbilityGrowthTrait, R(4));
    A.Set(a, kAbilityFarm, farm);
    A.Set(a, kAbilityCoat, coat);
    A.Set(a, kAbilityBirthCountry, country);
    A.Set(a, kAbilityFaceMarking, Chance(40) ? 0 : 1 + R(20));
    for (uint32_t k = 0; k < kAbilityLegs; ++k) A.Set(a, AbilityLegField(k), Chance(20));
    A.Set(a, kAbilityHeritable, Chance(20));
    const AbilityDistance d = ComputeDistanceCodes(stamina, A.Get(a, kAbilityFlexibility), A.Get(a, kAbilityFlexibility2));
    A.Set(a, kAbilityDistanceCode, d.code);
    A.Set(a, kAbilitySpreadCode, d.spread);
    return a;
}

// A coat for a breeding horse: grey or white on farm 8 and owner 13's farm, else greys now and
// then, a white rarely.
static uint32_t BreedingCoat(StageStream& s, bool mustBeGrey)
{
    if (mustBeGrey || s.Below(100) < 3) return s.Below(20) == 0 ? 9 : 6 + s.Below(3);
    static constexpr uint32_t kPlain[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 4, 5};
    return kPlain[s.Below(uint32_t(std::size(kPlain)))];
}

// ---- Stallions and mares ------------------------------------------------------------------------------

uint32_t Breeder::NewNode(uint32_t sex, int32_t born, uint32_t line)
{
    Node n;
    n.sex = sex;
    n.born = born;
    n.line = line;
    n.level = pedigreeLevel_;
    nodes_.push_back(n);
    return uint32_t(nodes_.size() - 1);
}

void Breeder::MakeStallions()
{
    // Farms: domestic detailed farms 0..24 with a stallion barn, by barn level; 42..44; 45..47.
    std::vector<uint32_t> farms[3];
    for (uint32_t f = 0; f < 25; ++f)
        if (persons_.FarmUsed(f))
            for (uint32_t k = 0; k < persons_.FarmBarn(f); ++k) farms[0].push_back(f);
    for (uint32_t f = 42; f < 48; ++f)
        if (persons_.FarmUsed(f)) farms[f < 45 ? 1 : 2].push_back(f);
    const uint32_t grey13 = persons_.OwnerFarm(13);
    auto add = [&](uint32_t region, uint32_t age, uint32_t status) {
        if (farms[region].empty()) throw GenerationError("breeding: no stud farm in region " + std::to_string(region));
        const uint32_t farm = farms[region][R(uint32_t(farms[region].size()))];
        const bool import = region == 0 && Chance(8);
        const uint32_t country = region == 1 ? 1 : region == 2 ? persons_.FarmLocation(farm) - 6 : import ? 1 + R(4) : 0;
        // As the yearly intake of retiring colts keeps them: at home around 63 (49..75 hold four
        // in five), abroad around 71.
        const uint32_t speed = std::min<uint32_t>(85, region == 0 ? 36 + R(19) + R(19) + R(19) : 55 + R(12) + R(12) + R(12));
        const uint32_t coat = BreedingCoat(s_, farm == 8 || farm == grey13);
        const uint32_t line = PickLine(region);
        const uint32_t node = NewNode(0, -int32_t(age), line);
        nodes_[node].stallion = uint32_t(stallions_.size());
        nodes_[node].foreign = region != 0 || import;
        nodes_[node].coat = coat;
        Stallion st{node, NewAbility(speed, farm, coat, country), age, region, farm};
        st.status = status;
        // Stud years as aging leaves them: an active stallion entered at 4..6 (never after its
        // age - 1); a pensioned one counts from 25.
        const uint32_t entry = std::min<uint32_t>(4 + R(3), age - 1);
        st.studYears = status ? age - 25 : age - entry - 1;
        st.localYears = import ? std::min(st.studYears, R(3)) : st.studYears;
        st.entryAge = status ? entry : age - st.studYears - 1;
        st.bodySize = R(3);
        stallions_.push_back(st);
    };
    for (uint32_t region = 0; region < 3; ++region)
        for (uint32_t k = 0; k < kActiveStallions[region]; ++k) add(region, 5 + std::min<uint32_t>(19, R(10) + R(11)), 0);
    const uint32_t pensioned = 30 + R(11);
    for (uint32_t k = 0; k < pensioned; ++k) add(k % 5 == 4 ? 1 + R(2) : 0, 25 + R(8), 1);
    GiveEveryLineAStallion();
    for (uint32_t region = 0; region < 3; ++region) SettleStudFees(region);
}

// ---- Stud fees -----------------------------------------------------------------------------------------

namespace {

// What a stallion's progeny earn in a year, as its ranking compares them: e^((speed - 60) / 8)
// thousandths, the speed of its offspring weighing most.
uint64_t SpeedWeight(uint32_t speed)
{
    uint64_t w = 1000;
    for (uint32_t s = 60; s < speed; ++s) w = w * 1133 / 1000;
    for (uint32_t s = speed; s < 60; ++s) w = w * 1000 / 1133;
    return std::max<uint64_t>(w, 1);
}

// The luck of a stallion's progeny, in hundredths: the sixteen quantiles of a log-normal spread,
// a wide one for a year's racing and a narrow one for the stallion's whole stud career.
constexpr uint32_t kYearLuck[16] = {11, 21, 30, 39, 50, 62, 75, 91, 110, 133, 162, 200, 254, 336, 486, 935};
constexpr uint32_t kCareerLuck[16] = {47, 59, 67, 73, 79, 85, 91, 97, 103, 110, 117, 126, 136, 150, 169, 211};

}  // namespace

// The fees and reputations of a region's stallions as the year changes of their stud careers
// left them: each enters with what its racing earned it (a domestic one by its reputation, prize
// money and G1 wins, at most 30; a foreign one by its G1 wins, at most 40), and from its third
// year at stud the yearly ranking of the progeny's
// earnings moves it: the best up by as much as 100 / fee, the first ten up by 10 / (rank + 1), the
// rest above 500 down by 3..5, every fee above 50 down by 0..1, the sire of a G1 or graded
// winner up. The progeny's earnings, which no past race decides here, are the stallion's speed
// weight, its book (ten plus its fee) and its luck. The stallions that left the region before
// now stand in as others of the same kind, so that each year ranks a full region; the run
// starts long before the oldest stallion entered stud.
void Breeder::SettleStudFees(uint32_t region)
{
    struct Sire {
        uint32_t speed, fee = 0, reputation = 0, luck, age, years = 0;
        bool pensioned = false, gone = false;
        uint32_t real;  // its index in stallions_, kNoStallion for one that left before now
        uint64_t score = 0;
        uint32_t rank = 0, g1 = 0, graded = 0;
    };
    constexpr uint32_t kPastYears = 40, kPensionAge = 24, kDepartAge = 32;
    // The G1 and graded races the region's sires' progeny win in a year.
    const uint32_t g1Races = region == 0 ? 24 : 30, gradedRaces = region == 0 ? 130 : 150;
    const uint32_t wanted = kActiveStallions[region];
    std::vector<Sire> sires;
    auto enter = [&](uint32_t speed, uint32_t age, uint32_t real) {
        Sire n;
        n.speed = speed;
        n.age = age;
        n.real = real;
        n.luck = kCareerLuck[R(16)];
        if (region == 0) {
            const uint32_t raced = std::min<uint32_t>(100, uint32_t(std::max(0, std::min(3 * (int32_t(speed) - 50), 62) + int32_t(R(21)) - 10)));
            n.fee = std::min<uint32_t>(30, raced / 10 + R((speed > 52 ? speed - 52 : 0) * 2 / 3 + 1) + 1);
            n.reputation = raced / 2;
        } else {
            const uint32_t raced = std::min<uint32_t>(100, (speed > 55 ? 3 * (speed - 55) : 0) + R(31));
            n.fee = std::min<uint32_t>(40, 2 * R(std::max<uint32_t>(1, (speed > 45 ? speed - 45 : 0) / 3)) + 10);
            n.reputation = raced / 2;
        }
        sires.push_back(n);
    };
    // The phantoms are drawn as this region's stallions are.
    auto phantomSpeed = [&]() { return std::min<uint32_t>(85, region == 0 ? 36 + R(19) + R(19) + R(19) : 55 + R(12) + R(12) + R(12)); };
    std::vector<uint32_t> real;
    for (uint32_t st = 0; st < stallions_.size(); ++st)
        if (stallions_[st].region == region) real.push_back(st);
    // Year changes from kPastYears ago to the last one, in the year change's order: the stud
    // years counted and the old pensioned, the new stallions, the ranking and its fees, a year
    // older.
    for (uint32_t change = kPastYears; change >= 1; --change) {
        for (Sire& s : sires) {
            if (s.gone) continue;
            if (s.age >= kDepartAge) s.gone = true;
            else if (s.age == kPensionAge && !s.pensioned) s.pensioned = true, s.years = 0;
            else ++s.years;
        }
        // A stallion of today entered stud at the change its age and stud years tell.
        uint32_t active = 0;
        for (uint32_t st : real) {
            const Stallion& l = stallions_[st];
            if (l.age - l.entryAge == change) enter(h_.abilities.Get(l.ability, kAbilitySpeed), l.entryAge, st);
        }
        for (const Sire& s : sires) active += !s.gone && !s.pensioned;
        for (; active < wanted; ++active) enter(phantomSpeed(), 4 + R(3), kNoStallion);
        std::vector<Sire*> ranked;
        uint64_t total = 0;
        for (Sire& s : sires) {
            if (s.gone || (!s.pensioned && s.years < 3)) continue;
            s.score = SpeedWeight(s.speed) * (10 + s.fee) * s.luck * kYearLuck[R(16)] / (s.pensioned ? 2 : 1);
            s.g1 = s.graded = 0;
            total += s.score;
            ranked.push_back(&s);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Sire* a, const Sire* b) { return a->score > b->score; });
        for (uint32_t i = 0; i < ranked.size(); ++i) ranked[i]->rank = i;
        // The winners of the big races, each by its sire's share of the earnings.
        auto winner = [&]() -> Sire* {
            uint64_t x = 0;
            for (uint32_t k = 0; k < 4; ++k) x = x << 15 | R(1u << 15);
            x = total ? x % total : 0;
            for (Sire* s : ranked) {
                if (x < s->score) return s;
                x -= s->score;
            }
            return nullptr;
        };
        for (uint32_t k = 0; k < g1Races && total; ++k)
            if (Sire* s = winner()) ++s->g1;
        for (uint32_t k = 0; k < gradedRaces && total; ++k)
            if (Sire* s = winner()) ++s->graded;
        for (Sire* s : ranked) {
            if (s->years <= 2) continue;
            auto add = [&](int32_t fee, int32_t reputation) {
                s->fee = uint32_t(std::clamp(int32_t(s->fee) + fee, 0, 100));
                s->reputation = uint32_t(std::clamp(int32_t(s->reputation) + reputation, 0, 100));
            };
            const uint32_t c = std::max<uint32_t>(s->fee, 1), d = s->rank;
            if (s->fee * 50 > 50) add(-int32_t(R(2)), -int32_t(2 + R(2)));
            if (d == 0) add(int32_t(std::min<uint32_t>(10, 100 / c)), int32_t(std::min<uint32_t>(10, 100 / c)));
            if (d > 9) {
                if (s->fee * 50 > 500) add(-int32_t(3 + R(3)), -int32_t(3 + R(3)));
            } else if (s->fee * 50 < 1500) {
                add(int32_t(10 / (d + 1)), int32_t(10 / (d + 1)));
            }
            if (s->g1) add(int32_t(std::min<uint32_t>(10, s->g1 * 20 / c)), int32_t(s->g1 * 2));
            if (s->graded) add(int32_t(std::min<uint32_t>(10, s->graded * 5 / c)), int32_t(s->graded));
        }
        for (Sire& s : sires) s.age += !s.gone;
    }
    for (const Sire& s : sires)
        if (s.real != kNoStallion) {
            stallions_[s.real].fee = s.fee;
            stallions_[s.real].reputation = s.reputation;
        }
}

// Every line has an active stallion: a line left out takes one from the strong root's own line,
// else from another line of its family that has two.
void Breeder::GiveEveryLineAStallion()
{
    auto actives = [&](uint32_t line) {
        uint32_t n = 0;
        for (const Stallion& st : stallions_) n += st.status == 0 && nodes_[st.node].line == line;
        return n;
    };
    auto mayMove = [&](uint32_t from, uint32_t to) {
        const uint32_t root = lines_[to].root;
        if (actives(from) < 2) return false;
        if (lines_[from].root == root) return FamilyTakesStallion(to, from);
        return rootStallions_[root] < RootTreeRows(root) && FamilyTakesStallion(to);
    };
    for (uint32_t line = 0; line < lines_.size(); ++line) {
        bool has = actives(line) > 0;
        for (uint32_t pass = 0; pass < 2 && !has; ++pass)
            for (uint32_t k = 0; !has && k < stallions_.size(); ++k) {
                Node& n = nodes_[stallions_[k].node];
                const bool donor = pass == 0 ? n.line == kStrongRootLine : lines_[n.line].root == lines_[line].root;
                if (stallions_[k].status != 0 || !donor || n.line == line || !mayMove(n.line, line)) continue;
                --rootStallions_[lines_[n.line].root];
                --lineStallions_[n.line];
                ++rootStallions_[lines_[line].root];
                ++lineStallions_[line];
                n.line = line;
                has = true;
            }
        if (!has) throw GenerationError("breeding: no active stallion for sire line " + std::to_string(line));
    }
}

void Breeder::MakeMares()
{
    // Breeding farms with room by their capacity: the domestic farms of suffix 1 or 2 (not
    // 25..41, 48, nor the short farms abroad), and 42..47.
    std::vector<uint32_t> room(kNoFarm, 0);
    std::vector<uint32_t> farms[3];
    for (uint32_t f = 0; f < kNoFarm; ++f) {
        if (!persons_.FarmUsed(f)) continue;
        const bool foreign = f >= 42 && f <= 47;
        const bool domestic = (f < 25 || (f > 48 && f < 96)) && (persons_.FarmSuffix(f) == 1 || persons_.FarmSuffix(f) == 2);
        if (!foreign && !domestic) continue;
        farms[FarmIdArea(f)].push_back(f);
        room[f] = kMareCapacityByScale[persons_.FarmScale(f)];
    }
    const uint32_t grey13 = persons_.OwnerFarm(13);
    // The mares stand as the yearly intake of retiring fillies keeps them: the year change makes
    // at most 20, 20, 10, 10 and 10 domestic fillies of 4 to 8 broodmares (5 of each age per
    // foreign range), retires a mare at 17 and lets her go at 24. So an age from 9 on holds one
    // full year's intake, a younger one what has come in by then; a world with more mares, or
    // with its mares bunched in middle age, fills the broodmare table within a few years.
    static constexpr uint32_t kIntakeByAge[2][5] = {{20, 20, 10, 10, 10}, {5, 5, 5, 5, 5}};
    for (uint32_t region = 0; region < 3; ++region) {
        uint32_t capacity = 0;
        for (uint32_t f : farms[region]) capacity += room[f];
        const uint32_t* intake = kIntakeByAge[region == 0 ? 0 : 1];
        // Mares standing per age 5..17 (first-year mares are 5 when they came at 4).
        uint32_t perAge[13], activeWeight = 0, yearIntake = 0;
        for (uint32_t a = 0; a < 13; ++a) {
            if (a < 5) yearIntake += intake[a];
            perAge[a] = yearIntake;
            activeWeight += yearIntake;
        }
        const uint32_t active = std::min<uint32_t>(activeWeight, capacity - capacity / 30);
        const uint32_t retiredCount = active * 7 * yearIntake / activeWeight;
        auto activeAge = [&]() {
            uint32_t draw = R(activeWeight), a = 0;
            while (draw >= perAge[a]) draw -= perAge[a++];
            return 5 + a;
        };
        const std::vector<uint32_t>& places = farms[region];
        // Each farm first takes one mare that has foaled for some years, then any farm with room.
        for (uint32_t k = 0; k < active + retiredCount; ++k) {
            const bool retired = k >= active;
            uint32_t farm;
            if (k < places.size()) {
                farm = places[k];
            } else {
                std::vector<uint32_t> open;
                for (uint32_t f : places)
                    if (retired || room[f] > 0) open.push_back(f);
                if (open.empty()) break;
                farm = open[R(uint32_t(open.size()))];
            }
            if (!retired) --room[farm];
            const uint32_t age = retired ? 18 + R(7) : k < places.size() ? 10 + R(6) : activeAge();
            const uint32_t coat = BreedingCoat(s_, farm == 8 || farm == grey13);
            const uint32_t country = region == 1 ? 1 : region == 2 ? persons_.FarmLocation(farm) - 6 : 0;
            const uint32_t node = NewNode(1, -int32_t(age), R(uint32_t(lines_.size())));
            nodes_[node].mare = uint32_t(mares_.size());
            nodes_[node].foreign = region != 0;
            nodes_[node].coat = coat;
            // As the yearly intake of retiring fillies keeps them: around 60 at home, 65 abroad.
            const uint32_t speed = std::min<uint32_t>(85, region == 0 ? 36 + R(17) + R(17) + R(17) : 35 + R(21) + R(21) + R(21));
            Mare m{node, NewAbility(speed, farm, coat, country), age, region, farm};
            m.retired = retired;
            const uint32_t entry = std::min<uint32_t>(4 + R(3), age - 1);
            m.studYears = retired ? age - 18 : age - entry - 1;
            // Half the reputation she raced to is her quality: a few points for most, more for
            // the fast. Her price is what her racing brought her to stud with (a domestic mare her
            // prize money and G1 wins, which follow her quality, a foreign one 25 and her G1
            // wins) and what her progeny's wins have added each year since.
            const uint32_t reach = region == 0 ? (speed > 42 ? (speed - 42) * 6 / 5 : 0) : (speed > 47 ? (speed - 47) * 12 / 5 : 0);
            m.quality = std::min<uint32_t>(50, R(std::max<uint32_t>(1, reach)));
            m.reputation = std::min<uint32_t>(100, 2 * m.quality + R(2));
            const uint32_t raced = region == 0 ? 1 + 2 * m.quality / 5 + R(m.quality * m.quality / 25 + 5)
                                               : 25 + 2 * m.quality / 5 + 10 * R(m.quality / 12 + 1);
            const uint32_t years = retired ? age - 6 : m.studYears;
            m.price = std::min<uint32_t>(999, raced + R(years * (region == 0 ? 13 : 40) / 10 + 1));
            m.bodySize = R(3);
            mares_.push_back(m);
        }
    }
    foaledIn_.assign(mares_.size(), {});
}

// ---- The pedigree -------------------------------------------------------------------------------------

// A sire of the child's line family: a living stallion of its line old enough, a departed one of
// its line (or, for a sub-line, of its root) made so far, or a new one.
uint32_t Breeder::SireFor(uint32_t child)
{
    const Node c = nodes_[child];
    const uint32_t line = lines_[c.line].root != c.line && Chance(30) ? lines_[c.line].root : c.line;
    std::vector<uint32_t> known;
    for (uint32_t k = 0; k < nodes_.size(); ++k) {
        const Node& n = nodes_[k];
        const int32_t gap = c.born - n.born;
        if (n.sex == 0 && n.line == line && gap >= 5 && gap <= 24 && n.mare == kNoMare) known.push_back(k);
    }
    if (!known.empty() && Chance(85)) {
        const uint32_t sire = known[R(uint32_t(known.size()))];
        if (TreeTakes(child, sire)) return sire;
        // That sire would overfill the tree: another that keeps it drawable, else a new one.
        std::vector<uint32_t> fitting;
        for (uint32_t k : known)
            if (TreeTakes(child, k)) fitting.push_back(k);
        if (!fitting.empty()) return fitting[R(uint32_t(fitting.size()))];
    }
    const uint32_t s = NewNode(0, c.born - int32_t(5 + R(15)), line);
    nodes_[s].foreign = Chance(30);
    return s;
}

bool Breeder::TreeTakes(uint32_t child, uint32_t sire) const
{
    const Node& c = nodes_[child];
    if (c.stallionsBelow == 0) return true;
    uint32_t top = sire, nodes = 1;
    for (; nodes_[top].sire != kNone; top = nodes_[top].sire) ++nodes;
    // A node made at level L still gets 2 - L generations above it (a living one 3).
    const uint32_t height = std::max(nodes_[top].height, nodes + c.height);
    if (height + uint32_t(2 - nodes_[top].level) > kMaxMaleLineNodes) return false;
    // The family's sons: a sub-line's male lines under its founder, each one topped in the root
    // line a son of its own; the child's line joined to the sire's.
    const uint32_t root = lines_[c.line].root;
    const bool sireWasLeaf = nodes_[sire].stallion != kNoStallion && nodes_[sire].stallionsBelow == 1;
    std::map<uint32_t, uint32_t> sons;
    auto son = [&](uint32_t t) { return nodes_[t].line != root ? nodes_[t].line : uint32_t(lines_.size()) + t; };
    for (uint32_t t : maleLineTops_)
        if (t != child && t != top && lines_[nodes_[t].line].root == root) sons[son(t)] += nodes_[t].rows;
    sons[son(top)] += nodes_[top].rows + c.rows - (sireWasLeaf ? 1 : 0);
    std::vector<uint32_t> rows;
    for (const auto& [k, n] : sons)
        if (n) rows.push_back(n);
    return !SplitSonsIntoTrees(rows, RootTreeRows(root) / kSireLineTreeRows).empty();
}

void Breeder::JoinSire(uint32_t child, uint32_t sire)
{
    nodes_[child].sire = sire;
    const Node c = nodes_[child];
    if (c.stallionsBelow == 0) return;
    const bool sireWasLeaf = nodes_[sire].stallion != kNoStallion && nodes_[sire].stallionsBelow == 1;
    uint32_t nodes = 1;
    for (uint32_t a = sire;; a = nodes_[a].sire, ++nodes) {
        Node& n = nodes_[a];
        n.stallionsBelow += c.stallionsBelow;
        n.rows += c.rows - (sireWasLeaf ? 1 : 0);
        n.height = std::max(n.height, nodes + c.height);
        if (n.sire == kNone) {
            maleLineTops_.erase(child);
            maleLineTops_.insert(a);
            return;
        }
    }
}

uint32_t Breeder::DamFor(uint32_t child)
{
    const Node c = nodes_[child];
    std::vector<uint32_t> known;
    for (uint32_t k = 0; k < nodes_.size(); ++k) {
        const Node& n = nodes_[k];
        const int32_t gap = c.born - n.born;
        if (n.sex == 1 && gap >= 5 && gap <= 16) known.push_back(k);
    }
    if (!known.empty() && Chance(50)) return known[R(uint32_t(known.size()))];
    const uint32_t d = NewNode(1, c.born - int32_t(5 + R(12)), R(uint32_t(lines_.size())));
    nodes_[d].foreign = Chance(20);
    return d;
}

void Breeder::MakePedigree()
{
    // Three generations above every living breeding horse, level by level.
    std::vector<uint32_t> level;
    for (const Stallion& l : stallions_) {
        level.push_back(l.node);
        Node& n = nodes_[l.node];
        n.stallionsBelow = n.rows = n.height = 1;
        maleLineTops_.insert(l.node);
    }
    for (const Mare& l : mares_) level.push_back(l.node);
    for (uint32_t depth = 0; depth < 3; ++depth) {
        pedigreeLevel_ = int32_t(depth);
        std::vector<uint32_t> next;
        for (uint32_t n : level) {
            if (nodes_[n].sire == kNone) {
                const uint32_t sire = SireFor(n), dam = DamFor(n);
                JoinSire(n, sire);
                nodes_[n].dam = dam;
            }
            next.push_back(nodes_[n].sire);
            next.push_back(nodes_[n].dam);
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        level = next;
    }
    if (nodes_.size() > kPedigreeCount) throw GenerationError("breeding: more pedigree entries than the registry holds");

    // Factors in birth order, so that every sire has its own first; branches the same way.
    std::vector<uint32_t> order(nodes_.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return nodes_[a].born < nodes_[b].born; });
    uint32_t nextBranch = 1;
    for (uint32_t k : order) {
        Node& n = nodes_[k];
        RetiredHorseFacts& f = n.facts;
        f.sex = n.sex;
        if (n.stallion != kNoStallion || n.mare != kNoMare) {
            const uint32_t a = n.stallion != kNoStallion ? stallions_[n.stallion].ability : mares_[n.mare].ability;
            const TableImage& A = h_.abilities;
            f.speed = A.Get(a, kAbilitySpeed);
            f.bestDistance = 1000 + 200 * A.Get(a, kAbilityDistanceCode);
            f.spread = 200 * A.Get(a, kAbilitySpreadCode);
            f.health = A.Get(a, kAbilityHealth);
            f.flexibility2 = A.Get(a, kAbilityFlexibility2);
            f.guts = A.Get(a, kAbilityGuts);
            f.surface = A.Get(a, kAbilitySurface);
            f.temperament = A.Get(a, kAbilityTemperament);
            f.growthType = A.Get(a, kAbilityGrowthType);
            f.growthTrait = A.Get(a, kAbilityGrowthTrait);
        } else {
            f.speed = 60 + R(36);
            f.bestDistance = 1000 + 200 * R(11);
            f.spread = 200 * R(4);
            f.health = Trait();
            f.flexibility2 = Trait();
            f.guts = Trait();
            f.surface = R(3);
            f.temperament = Trait();
            f.growthType = R(4);
            f.growthTrait = R(4);
        }
        f.strongLine = lines_[n.line].flag1 != 0;
        if (n.sire != kNone) {
            const PedigreeFactors& sf = nodes_[n.sire].factors;
            std::copy(std::begin(sf.levels), std::end(sf.levels), f.sireFactors);
            f.sireTemper = sf.temper;
            f.sireGrowthMark = sf.growthMark;
        }
        n.factors = ComputeRetiredHorseFactors(f);
        // Retired and departed mares have had their factors shown.
        if (n.sex == 1 && (n.mare == kNoMare || mares_[n.mare].retired)) n.factors.known = 1;
        const uint32_t sireBranch = n.sire != kNone ? nodes_[n.sire].branch : 0;
        const bool activeStallion = n.stallion != kNoStallion && stallions_[n.stallion].status == 0;
        n.branch = sireBranch ? sireBranch : activeStallion && n.sex == 0 && nextBranch < 1024 ? nextBranch++ : 0;
    }
}

uint32_t Breeder::Inbreeding(uint32_t sire, uint32_t dam) const
{
    uint32_t a[30];
    a[0] = sire;
    a[1] = dam;
    for (uint32_t k = 0; 2 * k + 3 < 30; ++k) {
        a[2 * k + 2] = a[k] == kNone ? kNone : nodes_[a[k]].sire;
        a[2 * k + 3] = a[k] == kNone ? kNone : nodes_[a[k]].dam;
    }
    // Each ancestor (or parent) of one side found on the other with the same sex: its value in
    // the foal's array.
    uint32_t best = 0;
    for (uint32_t i = 0; i < 30; ++i) {
        if (a[i] == kNone) continue;
        uint32_t sum = 0, seen = 0;
        for (uint32_t g = 1; g <= 4; ++g)
            for (uint32_t e = (1u << g) - 2 + (i & 1); e <= (1u << (g + 1)) - 3; e += 2)
                if (a[e] == a[i]) {
                    sum += 10000u >> g;
                    ++seen;
                }
        if (seen >= 2) best = std::max(best, sum);
    }
    return best;
}


// ---- Names ---------------------------------------------------------------------------------------------

void Breeder::NameAll()
{
    // Oldest first, so that every foal may take its parents' words.
    std::vector<uint32_t> order(nodes_.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return nodes_[a].born < nodes_[b].born; });
    for (uint32_t k : order) {
        Node& n = nodes_[k];
        NamingFacts f;
        f.sex = uint8_t(n.sex);
        f.coat = uint8_t(n.coat == kNone ? 0 : n.coat);
        f.speed = uint8_t(n.facts.speed);
        f.ownerCountry = n.foreign ? 1 : 0;
        f.lengthLimit = n.foreign ? 28 : 18;
        for (uint32_t j = 0; j < 2; ++j) {
            f.parentWords[j] = n.sire == kNone ? kNoNameId : nodes_[n.sire].name[j];
            f.parentWords[2 + j] = n.dam == kNone ? kNoNameId : nodes_[n.dam].name[j];
        }
        const NamingResult r = ChooseRaceHorseName(f, names_.Test());
        names_.Take(r, "pedigree entry " + std::to_string(k));
        n.name[0] = r.ids[0];
        n.name[1] = r.ids[1];
    }
}

// ---- The images --------------------------------------------------------------------------------------------

void Breeder::WriteAll(BreedingImages& out)
{
    // Reset records first: the images hold reset records filled in.
    auto reset = [](TableImage& img, std::span<const FieldValue> values) {
        for (uint32_t id = 0; id < img.Layout().count; ++id)
            for (const FieldValue& v : values) img.Set(id, v.field, v.value);
    };
    reset(out.foals, kFoalResetValues);
    reset(out.stallions, kStallionResetValues);
    reset(out.broodmares, kBroodmareResetValues);
    reset(out.pedigrees, kPedigreeResetValues);
    reset(out.careers, kCareerResetValues);
    reset(out.sireLines, kSireLineResetValues);

    for (uint32_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        out.sireLines.Set(l, kSireLineRoot, line.root);
        out.sireLines.Set(l, kSireLineLeaning, line.leaning);
        out.sireLines.Set(l, kSireLineFlag1, line.flag1);
        out.sireLines.Set(l, kSireLineFlag2, line.flag2);
        out.sireLines.SetText(l, kSireLineName, line.code);
    }
    // Nicks: symmetric, a few a line, at most 10.
    std::vector<uint32_t> nicks(lines_.size(), 0);
    for (uint32_t k = 0; k < lines_.size() * 2; ++k) {
        const uint32_t a = R(uint32_t(lines_.size())), b = R(uint32_t(lines_.size()));
        if (a == b || nicks[a] >= 10 || nicks[b] >= 10) continue;
        const Field wa = FieldAt(kSireLineNickWord, 4, b / 32), wb = FieldAt(kSireLineNickWord, 4, a / 32);
        if (out.sireLines.Get(a, wa) >> (b % 32) & 1) continue;
        out.sireLines.Set(a, wa, out.sireLines.Get(a, wa) | 1u << (b % 32));
        out.sireLines.Set(b, wb, out.sireLines.Get(b, wb) | 1u << (a % 32));
        ++nicks[a];
        ++nicks[b];
    }

    // Pedigree entries in birth order; careers for some departed ancestors and famous stallions.
    std::vector<uint32_t> order(nodes_.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return nodes_[a].born < nodes_[b].born; });
    for (uint32_t i = 0; i < order.size(); ++i) nodes_[order[i]].entry = i;
    uint32_t careers = 0;
    const uint32_t careerTarget = 150 + R(100);
    for (uint32_t k : order) {
        const Node& n = nodes_[k];
        TableImage& P = out.pedigrees;
        const uint32_t e = n.entry;
        P.Set(e, kPedigreeNamePart, n.name[0]);
        P.Set(e, FieldAt(kPedigreeNamePart, 2, 1), n.name[1]);
        P.Set(e, kPedigreeLine, n.line);
        P.Set(e, kPedigreeSire, n.sire == kNone ? 20000 : nodes_[n.sire].entry);
        P.Set(e, kPedigreeDam, n.dam == kNone ? 20000 : nodes_[n.dam].entry);
        P.Set(e, kPedigreeShortFactor, n.factors.levels[0]);
        P.Set(e, kPedigreeLongFactor, n.factors.levels[1]);
        P.Set(e, kPedigreeHealthFactor, n.factors.levels[2]);
        P.Set(e, kPedigreeFlexFactor, n.factors.levels[3]);
        P.Set(e, kPedigreeGutsFactor, n.factors.levels[4]);
        P.Set(e, kPedigreeDirtFactor, n.factors.dirt);
        P.Set(e, kPedigreeTemperFactor, n.factors.temper);
        P.Set(e, kPedigreeGrowthMark, n.factors.growthMark);
        P.Set(e, kPedigreeFactorKnown, n.factors.known);
        P.Set(e, kPedigreeForeignName, n.foreign);
        P.Set(e, kPedigreeBranch, n.branch);
        const bool living = n.stallion != kNoStallion || n.mare != kNoMare;
        const bool famous = living ? n.stallion != kNoStallion && Chance(3) : Chance(12);
        if (famous && careers < careerTarget && careers < kCareerCount) {
            TableImage& C = out.careers;
            C.Set(careers, kCareerFree, 0);
            C.Set(careers, kCareerCoat, n.coat == kNone ? BreedingCoat(s_, false) : n.coat);
            C.Set(careers, kCareerFaceMarking, R(21));
            C.Set(careers, kCareerBirthCountry, n.foreign ? 1 + R(8) : 0);
            C.Set(careers, kCareerBodySize, R(3));
            C.Set(careers, kCareerBodyLength, R(3));
            const uint32_t starts = 8 + R(20);
            C.Set(careers, kCareerStarts, starts);
            C.Set(careers, kCareerWins, 3 + R(starts - 2));
            C.Set(careers, kCareerG1Wins, R(4));
            P.Set(e, kPedigreeCareer, careers++);
        }
    }

    // Stallions.
    std::vector<uint32_t> sons(stallions_.size(), 0);
    std::map<uint32_t, uint32_t> stallionOfNode;
    for (uint32_t st = 0; st < stallions_.size(); ++st) stallionOfNode[stallions_[st].node] = st;
    for (const Stallion& st : stallions_) {
        const uint32_t sire = nodes_[st.node].sire;
        if (stallionOfNode.count(sire)) ++sons[stallionOfNode[sire]];
    }
    auto ranked = [&](uint32_t st) { return stallions_[st].status != 0 || stallions_[st].studYears >= 3; };
    for (uint32_t st = 0; st < stallions_.size(); ++st) {
        TableImage& S = out.stallions;
        const Stallion& l = stallions_[st];
        S.Set(st, kStallionAbilityId, l.ability);
        S.Set(st, kStallionPedigree, nodes_[l.node].entry);
        S.Set(st, kStallionAgeField, l.age - 4);
        S.Set(st, kStallionStudStatus, l.status);
        S.Set(st, kStallionStudYears, l.studYears);
        S.Set(st, kStallionLocalStudYears, l.localYears);
        S.Set(st, kStallionFeeLevel, l.fee);
        S.Set(st, kStallionReputation, l.reputation);
        S.Set(st, kStallionBodySize, l.bodySize);
        S.Set(st, kStallionBodyLength, R(3));
        S.Set(st, kStallionHeadVariant, R(15));
        // A career and ranking of older days; the history stage puts the archive's in their place.
        const uint32_t starts = 5 + R(20);
        S.Set(st, kStallionStarts, starts);
        S.Set(st, kStallionWins, 1 + R(starts));
        S.Set(st, kStallionG1Wins, R(3));
        S.Set(st, kStallionFoalsLastYear, std::min<uint32_t>(255, stallionFoals_[st]));
        S.Set(st, kStallionActiveRunners, std::min<uint32_t>(255, stallionRunners_[st]));
        S.Set(st, kStallionSiresAtStud, std::min<uint32_t>(255, sons[st]));
        S.Set(st, kStallionMatings, std::min<uint32_t>(255, l.matings));
        S.Set(st, kStallionRankingEarnings, ranked(st) ? R(300000) : 0);
    }
    // Rank history entry 0: the shared rank of the ranking earnings within the region.
    for (uint32_t st = 0; st < stallions_.size(); ++st) {
        if (!ranked(st)) continue;
        uint32_t rank = 0;
        const uint32_t mine = out.stallions.Get(st, kStallionRankingEarnings);
        for (uint32_t o = 0; o < stallions_.size(); ++o)
            if (o != st && stallions_[o].region == stallions_[st].region && ranked(o) && out.stallions.Get(o, kStallionRankingEarnings) > mine) ++rank;
        out.stallions.Set(st, FieldAt(kStallionRankHistory, 1, 0), std::min<uint32_t>(rank, 254));
    }

    // Broodmares.
    for (uint32_t m = 0; m < mares_.size(); ++m) {
        TableImage& B = out.broodmares;
        const Mare& l = mares_[m];
        B.Set(m, kBroodmareAbilityId, l.ability);
        B.Set(m, kBroodmarePedigree, nodes_[l.node].entry);
        B.Set(m, kBroodmareAgeField, l.age - 4);
        B.Set(m, kBroodmareRetirement, l.retired);
        B.Set(m, kBroodmareStudYears, l.studYears);
        B.Set(m, kBroodmareYearsWithOwner, l.studYears);
        B.Set(m, kBroodmarePregnancy, l.pregnancy);
        B.Set(m, kBroodmareMate, l.mate);
        B.Set(m, kBroodmareFoaled, foaledIn_[m][1]);
        B.Set(m, kBroodmareFoalCount, std::min<uint32_t>(15, l.births));
        B.Set(m, kBroodmarePrice, l.price);
        B.Set(m, kBroodmareQuality, l.quality);
        B.Set(m, kBroodmareBodySize, l.bodySize);
        B.Set(m, kBroodmareBodyLength, R(3));
        B.Set(m, kBroodmareHeadVariant, R(15));
        const uint32_t starts = R(20);
        B.Set(m, kBroodmareStarts, starts);
        B.Set(m, kBroodmareWins, R(starts / 2 + 1));
    }

    // Young horses.
    for (uint32_t i = 0; i < young_.size(); ++i) {
        const Young& y = young_[i];
        TableImage& F = out.foals;
        F.Set(i, kFoalAbilityId, y.ability);
        F.Set(i, kFoalAgeField, 1);
        F.Set(i, kFoalSex, y.sex);
        F.Set(i, kFoalDam, y.dam);
        F.Set(i, kFoalSire, y.sire);
        F.Set(i, kFoalBreeder, y.breeder);
        F.Set(i, kFoalOwner, y.owner);
        F.Set(i, kFoalAcquisition, y.acquisition);
        F.Set(i, kFoalPriceCode, y.price);
        F.Set(i, kFoalValueCode, y.value);
        F.Set(i, kFoalReputation, y.reputation);
        F.Set(i, kFoalGrowthReserve, y.reserve);
        F.Set(i, kFoalDevelopment, std::min<uint32_t>(100, y.development));
        F.Set(i, kFoalExperience, std::min<uint32_t>(100, y.experience));
        F.Set(i, kFoalBodySize, y.bodySize);
        F.Set(i, kFoalBodyLength, y.bodyLength);
        F.Set(i, kFoalHeadVariant, y.head);
        F.Set(i, kFoalQuirk1, y.quirks[0]);
        F.Set(i, kFoalQuirk2, y.quirks[1]);
        F.Set(i, kFoalQuirk3, y.quirks[2]);
    }
}

}  // namespace stock

BreedingWorld::BreedingWorld(StageStream& s, const PersonImages& persons, HorseImages h, NameBook& names)
    : b_(std::make_unique<stock::Breeder>(s, persons, h, names))
{
}

BreedingWorld::~BreedingWorld() = default;

void BreedingWorld::MakeStock(const CropSizes& wanted)
{
    b_->MakeLines();
    b_->MakeStallions();
    b_->MakeMares();
    b_->MakePedigree();
    RandomSeed(uint32_t(b_->s_.Next()));  // the births' inheritance draws from the program's generator
    b_->RunSeasons(wanted);
}

std::vector<CropFoal> BreedingWorld::TakeCohort(uint32_t years, uint32_t region, uint32_t n) { return b_->TakeCohort(years, region, n); }

uint32_t BreedingWorld::ShortHorseSire(uint32_t id, uint32_t age) { return b_->ShortHorseSire(id, age); }

uint32_t BreedingWorld::StallionAbility(uint32_t stallion) const { return b_->Stallions().at(stallion).ability; }

BreedingImages BreedingWorld::Finish()
{
    b_->MakeYoungHorses();
    b_->CountRunners();
    b_->NameAll();
    BreedingImages out;
    b_->WriteAll(out);
    return out;
}

}  // namespace world
