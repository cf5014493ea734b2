#include "world/horse_file_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "database/calendar.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/broodmares.h"
#include "database/race_horses.h"
#include "database/world_file.h"
#include "game/jockey_booking.h"
#include "race_horse_world.h"
#include "support/live_checks.h"
#include "world/check_texts.h"
#include "world/name_table.h"

std::string HorseFault::Text() const { return check + (who.empty() ? "" : " (" + who + ")") + ": " + detail; }

namespace {

using Faults = std::vector<HorseFault>;

// A record of zeros and these values.
std::vector<uint8_t> RecordOf(uint32_t size, std::span<const FieldValue> values)
{
    std::vector<uint8_t> expected(size);
    WriteRecordValues(expected.data(), size, values);
    return expected;
}

struct WorldImage {
    const WorldTable& table;
    std::span<const FieldValue> reset;  // of every free entry
    std::function<bool(uint32_t)> isFree;  // none: every entry is free (the tables no stage fills yet)
};

void CheckNoneAndResetRecords(Faults& out)
{
    const WorldImage images[] = {
        {g_AbilityTable, kAbilityResetValues, [](uint32_t) { return false; }},
        {g_RaceHorseTable, kRaceHorseResetValues, IsRaceHorseSlotFree},
        {g_RaceHorseSubTable, kRaceHorseSubResetValues, [](uint32_t) { return false; }},
        {g_FoalTable, kFoalResetValues, IsFoalIdFree},
        {g_StallionTable, kStallionResetValues, IsStallionSlotFree},
        {g_BroodmareTable, kBroodmareResetValues, IsBroodmareSlotFree},
        {g_PedigreeTable, kPedigreeResetValues, IsPedigreeFree},
        {g_CareerTable, kCareerResetValues, [](uint32_t id) { return IsCareerFree(id) != 0; }},
        {g_SireLineTable, kSireLineResetValues, IsSireLineUnused},
        {g_TopGreyHorseTable, kTopGreyHorseResetValues, [](uint32_t) { return false; }},
        {g_SireLineTreeTable, {}, [](uint32_t) { return false; }},
    };
    for (const WorldImage& w : images) {
        const TableLayout& l = w.table.Layout();
        if (std::memcmp(w.table.Record(l.count), RecordOf(l.recordSize, l.none).data(), l.recordSize) != 0)
            out.push_back({"none record", l.name, "record " + N(l.count) + " is not the layout's none record"});
        // The reset record made once for the table, not once for each of its thousands of entries.
        const std::vector<uint8_t> reset = RecordOf(l.recordSize, w.reset);
        for (uint32_t id = 0; id < l.count; ++id)
            if ((!w.isFree || w.isFree(id)) && std::memcmp(w.table.Record(id), reset.data(), l.recordSize) != 0) {
                out.push_back({w.isFree ? "free slot" : "reset table", w.isFree && l.count == kDetailedRaceHorseCount ? Horse(id) : std::string(l.name),
                               w.isFree ? "a free entry " + N(id) + " that is not a reset record" : "record " + N(id) + " is not a reset record"});
                break;
            }
    }
}

bool IsUsedTrainer(uint32_t t) { return t < kTrainerNone && GetTrainerFamilyName(t)[0] != 0; }
bool IsUsedFarm(uint32_t f) { return f < kFarmNone && GetFarmName(f)[0] != 0; }

void CheckPlan(uint32_t id, uint32_t starts, Faults& out);

void CheckHorse(uint32_t id, Faults& out)
{
    auto fault = [&](const char* check, const std::string& detail) { out.push_back({check, Horse(id), detail}); };
    const uint32_t age = GetRaceHorseAge(id), cls = GetRaceHorseClass(id), E = GetRaceHorseClassEarnings(id);
    const bool detailed = IsDetailedHorseId(id), domestic = IsDomesticHorseId(id);
    uint32_t counts[4];
    const uint32_t starts = GetRaceHorseFinishCounts(id, counts);

    // A racing horse may race: none is older than 8.
    if (age > 8 || (id >= 9300 && id < 9400 && age < 4)) fault("age", "age " + N(age));
    // With class earnings 0 the rules keep the class: a three-year-old's is 0, a four-year-old's
    // 0..2 (a newcomer or maiden).
    const uint32_t expected = !domestic ? 6 : ClassFromEarnings(age, 0, E, cls);
    if (cls != expected || (domestic && age == 3 && cls != 0) || (domestic && age == 4 && E == 0 && cls > 2))
        fault("class", "class " + N(cls) + " where week 0 gives " + N(age == 3 && domestic ? 0 : expected));
    const uint32_t base = GetRaceHorseBaseWeight(id), kg = GetRaceHorseWeight(id);
    if (kg + kRaceHorseMaxWeightGap < base || kg > base + kRaceHorseMaxWeightGap)
        fault("weight", N(kg) + " kg on a base of " + N(base));
    if ((counts[0] > 0 && E == 0) || (E > 0 && counts[0] + counts[1] == 0) || GetRaceHorseTotalEarnings(id) < E)
        fault("earnings", N(counts[0]) + " wins, class earnings " + N(E) + ", total " + N(GetRaceHorseTotalEarnings(id)));
    if (GetRaceHorseRetireState(id) != 0) fault("week 0", "a retirement state");
    CheckPlan(id, starts, out);

    // Persons of the horse's group.
    const uint32_t owner = GetRaceHorseOwner(id), trainer = GetRaceHorseTrainer(id), jockey = GetRaceHorseJockey(id);
    bool ownerFits, trainerFits;
    if (id < 2900) {
        ownerFits = owner < 40;
        trainerFits = trainer < 100 && GetTrainerRegion(trainer) <= 1;
    } else if (id < 4500) {
        const bool american = id < 3700;
        ownerFits = american ? owner >= 108 && owner <= 147 : owner >= 148 && owner <= 187;
        trainerFits = american ? trainer >= 200 && trainer <= 202 : trainer >= 203 && trainer <= 205;
    } else {
        ownerFits = owner < kOwnerNone && world::IsShortHorseRegion(id, GetOwnerRegion(owner)) && (owner < 40 || owner > 58);
        trainerFits = trainer < kTrainerNone && world::IsShortHorseRegion(id, GetTrainerRegion(trainer));
    }
    if (!ownerFits || !IsOwnerSlotUsed(owner)) fault("owner", "owner " + N(owner));
    if (!trainerFits || !IsUsedTrainer(trainer)) fault("trainer", "trainer " + N(trainer));
    if (jockey != 400 && (IsJockeyRetired(jockey) || !CanJockeyRideHorse(id, jockey) || !GetJockeyFamilyName(jockey)[0]))
        fault("jockey", "jockey " + N(jockey));
    const uint32_t breeder = GetRaceHorseBreeder(id), country = GetRaceHorseBirthCountry(id);
    if (!IsUsedFarm(breeder) || FarmLocationToBirthCountry(GetFarmLocation(breeder)) != country)
        fault("breeder", "farm " + N(breeder) + " for birth country " + N(country));
    const uint32_t ownerFarm = GetOwnerFarm(owner);
    if (GetRaceHorseFarm(id) != (ownerFarm < kFarmNone ? ownerFarm : breeder)) fault("farm", "farm " + N(GetRaceHorseFarm(id)));

    if (detailed && age == 3 && (jockey != 400 || starts > 0 || !IsRaceHorseAtPasture(id) || HasRaceHorseEnteredStable(id)))
        fault("debut", "a three-year-old not as its debut leaves it");
    if (detailed && age > 3 && !HasRaceHorseEnteredStable(id)) fault("debut", "an older horse that never entered its stable");
    // Bought or home-bred as the breeder was its owner's farm or not; a bought horse has its price.
    if (detailed) {
        const uint32_t acquisition = GetRaceHorseAcquisition(id), price = GetRaceHorsePriceCode(id);
        const bool homeBred = breeder == ownerFarm;
        if (homeBred ? acquisition != 1 || price != 0 : (acquisition != 2 && acquisition != 3) || price == 0)
            fault("acquisition", "acquisition " + N(acquisition) + " at price " + N(price) + (homeBred ? " of a home-bred horse" : " of a horse bred at farm " + N(breeder)));
    }
}

// The plans of the first week, as the game's choices left them: none for a horse still before its
// stable or resting; a newcomer race of a debut week for a four-year-old the debut pass placed
// last autumn; a race ahead that admits it for every other racing horse of the detailed table
// that is in its stable (a foreign one from its juvenile season on, a short horse only after a
// newcomer race).
void CheckPlan(uint32_t id, uint32_t starts, Faults& out)
{
    auto fault = [&](const std::string& detail) { out.push_back({"plan", Horse(id), detail}); };
    const uint16_t next = uint16_t(GetRaceHorseNextRace(id));
    const uint32_t age = GetRaceHorseAge(id);
    const bool detailed = IsDetailedHorseId(id), resting = detailed && IsRaceHorseAtPasture(id);
    if (age == 3 || resting) {
        if (next != kRaceCodeNone) fault("a next race before its debut or at rest");
        return;
    }
    if (next == kRaceCodeNone) {
        if (detailed || (starts > 0 && GetRaceHorseClass(id) == 1 && IsDomesticHorseId(id))) fault("no next race");
        return;
    }
    const uint16_t race = RaceCodeToIndex(next);
    if (!IsRaceCodeRegular(next) || race >= kRaceCount || GetRaceCodeAge(next) != age || IsHorseEligibleForRace(next, id, 1) == 0) {
        fault("a next race it may not run: code " + N(next));
        return;
    }
    if (starts == 0 && IsDomesticHorseId(id)) {
        const uint32_t kind = GetRaceCodeKind(next), week = GetRaceCodePeriod(next) * 4 + GetRaceCodeWeek(next);
        const bool debutWeek = kind == 2 ? week == 4 || week == 5 : week <= 1 || week == 4 || week == 5 || week == 8 || week == 9;
        if (GetRaceClass(race) != 0 || !debutWeek) fault("an unraced horse planned for code " + N(next) + ", no newcomer race of a debut week");
    }
}

void CheckNames(Faults& out)
{
    // A table of the names kept between runs: the check runs once per planted fault over some
    // fifteen thousand names.
    static NameTable seen;
    seen.Clear(size_t(kRaceHorseNone) + kRaceHorseNone / 2);
    auto name = [&](uint32_t id, const char* what, const char* form0, const char* form1, uint32_t limit) {
        if (!*form0 || std::strlen(form0) > limit || std::strlen(form1) >= 19)
            out.push_back({"name", Horse(id), std::string(what) + " of " + N(std::strlen(form0)) + " bytes"});
        else if (const uint32_t before = seen.Insert(form0, id); before != NameTable::kNew)
            out.push_back({"distinct names", Horse(id), std::string(what) + " is horse " + N(before) + "'s name too"});
    };
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        const uint32_t limit = IsForeignHorseId(id) ? 28 : 18;
        name(id, "the name", GetRaceHorseName(id, 0), GetRaceHorseName(id, 1), limit);
        if (IsShortHorseId(id)) name(id, "the dam's name", GetRaceHorseDamNameForm(id, 0), GetRaceHorseDamNameForm(id, 1), limit);
    }
}

// ---- Bands ------------------------------------------------------------------------------------------------

struct Band {
    Faults& out;
    void Count(const char* band, uint64_t v, uint64_t low, uint64_t high)
    {
        if (v < low || v > high) out.push_back({"band", "", std::string(band) + " is " + N(v) + ", not " + N(low) + ".." + N(high)});
    }
    // A share in percent of n, in low..high percent.
    void Share(const char* band, uint64_t part, uint64_t n, uint64_t low, uint64_t high)
    {
        const uint64_t pct10 = n ? part * 1000 / n : 0;
        if (pct10 < low * 10 || pct10 > high * 10)
            out.push_back({"band", "", std::string(band) + " is " + N(pct10 / 10) + "." + N(pct10 % 10) + " %, not " + N(low) + ".." + N(high) + " %"});
    }
};

// A grey shade's chance in ten thousand for a foal of the two coats, by the birth's coat rule:
// both white 20 %, one white 50 %, both grey 75 %, one grey 50 % (less its rare white), else none.
uint32_t GreyChance(uint32_t sire, uint32_t dam)
{
    const bool sw = sire == 9, dw = dam == 9, sg = sire >= 6 && sire <= 8, dg = dam >= 6 && dam <= 8;
    if (sw && dw) return 2000;
    if (sw || dw) return 5000;
    if (sg && dg) return 7500;
    if (sg || dg) return 5000;
    return 0;
}

// The detailed horses' greys against what their parents' coats give: within four standard
// deviations of the expected count (the crops' later passes choose by speed, not by coat).
void CheckGreysOfTheirParents(uint64_t greys, Faults& out)
{
    double expected = 0, variance = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        if (IsRaceHorseSlotFree(h) || GetRaceHorseSire(h) >= kStallionNone || GetRaceHorseDam(h) >= kBroodmareNone) continue;
        const double p = GreyChance(GetStallionCoatColour(GetRaceHorseSire(h)), GetBroodmareCoatColour(GetRaceHorseDam(h))) / 10000.0;
        expected += p;
        variance += p * (1 - p);
    }
    const double margin = 4 * std::sqrt(variance) + 2;
    if (double(greys) < expected - margin || double(greys) > expected + margin)
        out.push_back({"grey share", "", "greys are " + N(greys) + " where their parents' coats give " + N(uint64_t(expected + 0.5)) + " +- " +
                                       N(uint64_t(margin))});
}

void CheckBands(Faults& out)
{
    Band b{out};
    auto count = [](uint32_t first, uint32_t end, const std::function<bool(uint32_t)>& p) {
        uint64_t n = 0;
        for (uint32_t id = first; id < end; ++id) n += !IsRaceHorseSlotFree(id) && p(id);
        return n;
    };
    auto all = [](uint32_t) { return true; };
    auto age = [](uint32_t a) { return [a](uint32_t id) { return GetRaceHorseAge(id) == a; }; };
    const uint64_t domestic = count(0, 2900, all);
    b.Count("detailed domestic horses", domestic, 2100, 2400);
    b.Count("domestic three-year-olds", count(0, 2900, age(3)), 600, 800);
    b.Count("domestic four-year-olds", count(0, 2900, age(4)), 600, 800);
    b.Count("domestic seven-year-olds", count(0, 2900, age(7)), 70, 130);
    b.Count("domestic horses above 7", count(0, 2900, [](uint32_t id) { return GetRaceHorseAge(id) > 7; }), 0, 60);
    for (uint32_t first : {2900u, 3700u}) {
        b.Count(first == 2900 ? "American horses" : "European horses", count(first, first + 800, all), 450, 550);
        b.Count(first == 2900 ? "American three-year-olds" : "European three-year-olds", count(first, first + 800, age(3)), 200, 300);
    }
    uint32_t lastUsed = 0;
    for (uint32_t id = 0; id < 2900; ++id)
        if (!IsRaceHorseSlotFree(id)) lastUsed = id;
    b.Count("free domestic ids among the used ones", lastUsed + 1 - std::min<uint64_t>(domestic, lastUsed + 1), 100, 900);
    for (uint32_t a = 3; a <= 8; ++a) b.Count("short horses of one age", count(4500, 9300, age(a)), 700, 900);

    const uint64_t used = count(0, kRaceHorseNone, all);
    b.Share("fillies", count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseSex(id) == 1; }), used, 45, 55);
    const uint64_t males4 = count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseSex(id) != 1 && GetRaceHorseAge(id) >= 4; });
    b.Share("geldings among males aged 4 and over", count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseSex(id) == 2; }), males4, 3, 8);
    b.Count("geldings aged 3", count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseSex(id) == 2 && GetRaceHorseAge(id) == 3; }), 0, 0);

    // The new-crop passes: each crop's mean speed pulled to its region's (45 at home, 55 abroad),
    // speeds capped at 75 at home and 79 abroad; the cohorts' survivors a little faster.
    uint64_t speedSum = 0, staminaSum = 0, threes = 0;
    for (uint32_t id = 0; id < 2900; ++id)
        if (!IsRaceHorseSlotFree(id) && GetRaceHorseAge(id) == 3 && !IsForeignBredDomesticHorse(id))
            speedSum += GetRaceHorseSpeed(id), staminaSum += GetRaceHorseStamina(id), ++threes;
    b.Count("mean speed of the three-year-olds bred at home", threes ? speedSum / threes : 0, 43, 48);
    b.Count("mean stamina of the three-year-olds bred at home", threes ? staminaSum / threes : 0, 42, 58);
    b.Count("domestic horses above 75 and foreign ones above 79",
            count(0, kDetailedRaceHorseCount, [](uint32_t id) { return GetRaceHorseSpeed(id) > (IsDomesticHorseId(id) && !IsForeignBredDomesticHorse(id) ? 75u : 79u); }), 0, 0);
    const uint64_t detailed = count(0, kDetailedRaceHorseCount, all);
    b.Share("detailed speeds of 35..75", count(0, kDetailedRaceHorseCount, [](uint32_t id) { return GetRaceHorseSpeed(id) >= 35 && GetRaceHorseSpeed(id) <= 75; }), detailed, 85, 100);
    b.Share("detailed speeds of 69 and more", count(0, kDetailedRaceHorseCount, [](uint32_t id) { return GetRaceHorseSpeed(id) >= 69; }), detailed, 1, 8);
    // The surfaces the parents hand down, weighted to the turf: America's dirt, Europe's turf,
    // both kinds at home.
    auto surface = [](uint32_t s) { return [s](uint32_t id) { return GetRaceHorseSurfaceAptitude(id) == s; }; };
    b.Share("turf at home", count(0, 2900, surface(0)), domestic, 25, 65);
    b.Share("both at home", count(0, 2900, surface(1)), domestic, 23, 48);
    b.Share("dirt at home", count(0, 2900, surface(2)), domestic, 8, 32);
    b.Share("dirt in America", count(2900, 3700, surface(2)), count(2900, 3700, all), 30, 100);
    b.Share("turf in Europe", count(3700, 4500, surface(0)), count(3700, 4500, all), 50, 100);
    // The growth types of the parents, each crop's balanced by the new-crop pass.
    auto growth = [](uint32_t g) { return [g](uint32_t id) { return GetRaceHorseGrowthType(id) == g; }; };
    b.Share("early growth", count(0, kDetailedRaceHorseCount, growth(0)), detailed, 8, 30);
    b.Share("late growth", count(0, kDetailedRaceHorseCount, growth(3)), detailed, 8, 30);
    // The greys of grey parents: owner 13's farm and farm 8 breed only greys. How many there are
    // rests on a handful of grey sires and their books; that they are as many as their parents'
    // coats give by the birth's rule is the relation below.
    const uint64_t greys = count(0, kDetailedRaceHorseCount, [](uint32_t id) { return GetRaceHorseCoatColour(id) >= 6 && GetRaceHorseCoatColour(id) <= 8; });
    b.Share("greys", greys, detailed, 1, 15);
    CheckGreysOfTheirParents(greys, out);
    b.Count("whites", count(0, kDetailedRaceHorseCount, [](uint32_t id) { return GetRaceHorseCoatColour(id) == 9; }), 0, 30);
    b.Share("foreign-bred domestic horses", count(0, 2900, IsForeignBredDomesticHorse), domestic, 2, 8);

    const uint64_t fours = count(0, 2900, age(4));
    auto cls = [](uint32_t c) { return [c](uint32_t id) { return GetRaceHorseClass(id) == c; }; };
    // The debut pass leaves the late ones of a crop unraced until the newcomer races of winter.
    b.Share("unraced four-year-olds", count(0, 2900, [&](uint32_t id) { return GetRaceHorseAge(id) == 4 && GetRaceHorseFinishCounts(id, nullptr) == 0; }), fours, 10, 40);
    b.Share("four-year-old maidens", count(0, 2900, [&](uint32_t id) { return GetRaceHorseAge(id) == 4 && GetRaceHorseClass(id) <= 2; }), fours, 60, 90);
    b.Share("four-year-olds of class 3", count(0, 2900, [&](uint32_t id) { return GetRaceHorseAge(id) == 4 && cls(3)(id); }), fours, 5, 25);
    // The classes are what the history stage's seasons give: 10 to 12 % open over the seeds.
    b.Share("open four-year-olds", count(0, 2900, [&](uint32_t id) { return GetRaceHorseAge(id) == 4 && cls(6)(id); }), fours, 4, 14);
    const uint64_t older = count(0, 2900, [](uint32_t id) { return GetRaceHorseAge(id) >= 5; });
    b.Share("open older horses", count(0, 2900, [&](uint32_t id) { return GetRaceHorseAge(id) >= 5 && cls(6)(id); }), older, 15, 25);

    auto owned = [](uint32_t o) { return [o](uint32_t id) { return GetRaceHorseOwner(id) == o; }; };
    b.Count("owner 13's horses that are not grey or white", count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseOwner(id) == 13 && GetRaceHorseCoatColour(id) < 6; }), 0, 0);
    b.Share("owner 23's dark coats", count(0, 2900, [](uint32_t id) { const uint32_t c = GetRaceHorseCoatColour(id); return GetRaceHorseOwner(id) == 23 && (c == 1 || c == 4 || c == 5); }), count(0, 2900, owned(23)), 60, 100);
    b.Share("owner 7's chestnuts", count(0, 2900, [](uint32_t id) { const uint32_t c = GetRaceHorseCoatColour(id); return GetRaceHorseOwner(id) == 7 && (c == 2 || c == 3); }), count(0, 2900, owned(7)), 60, 100);
    b.Count("owner 37's three-year-olds", count(0, 2900, [](uint32_t id) { return GetRaceHorseOwner(id) == 37 && GetRaceHorseAge(id) == 3; }), 2, 1000);
    b.Count("horses of owners 40..58", count(0, kRaceHorseNone, [](uint32_t id) { return GetRaceHorseOwner(id) >= 40 && GetRaceHorseOwner(id) <= 58; }), 0, 0);
    std::map<uint32_t, uint32_t> load;
    for (uint32_t id = 0; id < 2900; ++id)
        if (!IsRaceHorseSlotFree(id)) ++load[GetRaceHorseTrainer(id)];
    for (const auto& [t, n] : load)
        if (n > world::kMaxTrainerHorses) out.push_back({"trainer's horses", "trainer " + N(t), N(n) + " horses, more than 41"});
}

}  // namespace

std::vector<HorseFault> CheckHorseFile()
{
    Faults out;
    CheckNoneAndResetRecords(out);
    // The ability records: a check of any week, kept with the live checks.
    AppendFaultsOf(CheckAbilityHolders, out);
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        if (!IsRaceHorseSlotFree(id)) CheckHorse(id, out);
        else if (IsShortHorseId(id)) out.push_back({"short record", Horse(id), "every short record holds a horse"});
    }
    CheckNames(out);
    CheckBands(out);
    for (HorseFault& f : CheckBreedingWorld()) out.push_back(std::move(f));
    for (HorseFault& f : CheckCrossReferences()) out.push_back(std::move(f));
    return out;
}
