#include "support/career_remark_checks.h"
#include "support/live_checks.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "year_end/year_end_awards.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/creation_failures.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_calendar.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "events/opening_events.h"
#include "events/story_lines.h"
#include "support/check_helpers.h"
#include "support/stud_checks.h"
#include "year_end/race_horse_retirement.h"

std::string LiveFault::Text() const { return check + (who.empty() ? "" : " (" + who + ")") + ": " + detail; }

namespace {

using Faults = std::vector<LiveFault>;

constexpr uint32_t kLeadPonyIdLimitForChecks = 2900;

bool UsedOwner(uint32_t o) { return IsOwnerSlotUsed(o); }
bool UsedTrainer(uint32_t t) { return t < kTrainerNone && !IsTrainerSlotFree(t); }
bool UsedJockey(uint32_t j) { return j < kJockeyNone && !IsJockeySlotFree(j); }
bool UsedFarm(uint32_t f) { return f < kFarmNone && !IsFarmSlotFree(f); }
bool UsedMare(uint32_t m) { return m < kBroodmareCount && !IsBroodmareSlotFree(m); }
bool UsedEntry(uint32_t p) { return p < kPedigreeCount && !IsPedigreeFree(p); }
bool UsedAbility(uint32_t a) { return a < kAbilityCount && !IsAbilityFree(a); }


bool AllZero(const uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

// A record equal byte for byte to zeros and these values.
bool IsRecordOf(const uint8_t* record, uint32_t size, std::span<const FieldValue> values)
{
    std::vector<uint8_t> expected(size);
    WriteRecordValues(expected.data(), size, values);
    return std::memcmp(record, expected.data(), size) == 0;
}

// ---- Every week ------------------------------------------------------------------------------------------

const WorldTable* const kTables[] = {
    &g_AbilityTable,      &g_RaceHorseTable,     &g_RaceHorseSubTable,  &g_FoalTable,          &g_StallionTable,
    &g_BroodmareTable,    &g_PedigreeTable,      &g_CareerTable,        &g_SireLineTable,      &g_TopGreyHorseTable,
    &g_HallOfFameTable,   &g_RivalHorseTable,    &g_ManagedHorseTable,  &g_FoalSlotTable,      &g_SireLineTreeTable,
    &g_OwnerTable,        &g_OwnerSubTable,      &g_FarmTable,          &g_FarmSubTable,       &g_FarmManagerTable,
    &g_FarmManagerSubTable, &g_TrainerTable,     &g_TrainerSubTable,    &g_JockeyTable,        &g_JockeySubTable,
    &g_OrganizationTable, &g_SpecialPersonTable, &g_OwnerPrefTable,
};

void CheckNoneRecords(Faults& out)
{
    for (const WorldTable* t : kTables) {
        std::vector<uint8_t> none(t->Layout().recordSize);
        WriteNoneRecord(t->Layout(), none.data());
        if (std::memcmp(t->Record(t->Count()), none.data(), none.size()) != 0)
            out.push_back({"none record intact", t->Layout().name, "record " + N(t->Count()) + " is not the layout's none record"});
    }
}

// The hall of fame: used slots from 0 up without a gap, each title borne once (130, none, aside),
// statue grades 0..4.
void CheckHallOfFame(Faults& out)
{
    bool gap = false;
    uint8_t titles[kHallOfFameNoTitle] = {};
    for (uint32_t s = 0; s < kHallOfFameCount; ++s) {
        if (!IsHallOfFameSlotUsed(s)) {
            gap = true;
            continue;
        }
        const std::string who = "hall of fame slot " + N(s);
        if (gap) out.push_back({"hall of fame slots contiguous", who, "used after an empty slot"});
        const uint32_t title = GetHallOfFameTitleIndex(s);
        if (title < kHallOfFameNoTitle && titles[title]++)
            out.push_back({"hall of fame titles borne once", who, "title " + N(title) + " again"});
        if (GetHallOfFameMedal(s) >= kHallOfFameMedals) out.push_back({"statue grades 0..4", who, N(GetHallOfFameMedal(s))});
    }
}

// ---- Across checkpoints: what the previous checkpoint saw ---------------------------------------------
// Each keeps what it saw at its last checkpoint and compares only within the same year or the next
// one: a new game (an earlier year, or one further on) starts the comparison afresh. What a check
// found faulty does not become its memory, so one planted fault does not leak into the next world.
uint32_t g_checkpointRun = 0;  // raised by ForgetCheckpoints: every memory starts afresh

bool SameRunAs(uint32_t& year, uint32_t& run)
{
    const bool fresh = run != g_checkpointRun;
    run = g_checkpointRun;
    const uint32_t now = GetGameYearCounter();
    const bool same = !fresh && (now == year || now == year + 1);
    year = now;
    return same;
}

// The owners' and farms' single-year records never fall.
void CheckSeasonRecordsRise(Faults& out)
{
    static uint32_t year = ~0u, run = ~0u;
    static uint32_t owners[kAnnualRecords], farms[kAnnualRecords];
    const bool compare = SameRunAs(year, run);
    const size_t before = out.size();
    for (uint32_t k = 0; k < kAnnualRecords; ++k) {
        const uint32_t o = GetOwnerAnnualRecordValue(k), f = GetBreederAnnualRecordValue(k);
        if (compare && o < owners[k]) out.push_back({"season records only rise", "owner record " + N(k), N(o) + " below " + N(owners[k])});
        if (compare && f < farms[k]) out.push_back({"season records only rise", "farm record " + N(k), N(f) + " below " + N(farms[k])});
    }
    if (out.size() != before) return;
    for (uint32_t k = 0; k < kAnnualRecords; ++k) owners[k] = GetOwnerAnnualRecordValue(k), farms[k] = GetBreederAnnualRecordValue(k);
}

// A lead-pony record that changed names a horse that the previous checkpoint saw as a grey below
// id 2900 of the record's region (0, else 1) and that races no more, and lists a graded win. The
// year change frees the retired horse before the checks can see it, so the greys come from before,
// and its graded win may be the year's last race, so it is read from the record's own wins.
void CheckLeadPonies(Faults& out)
{
    struct Grey {
        uint32_t id, record;
    };
    static uint32_t year = ~0u, run = ~0u;
    static std::string names[kTopGreyHorseCount];
    static std::map<std::string, Grey> greys;
    const bool compare = SameRunAs(year, run);
    const size_t before = out.size();
    for (uint32_t k = 0; k < kTopGreyHorseCount && compare; ++k) {
        const std::string name = GetTopGreyHorseName(k);
        if (name == names[k]) continue;
        const std::string who = "lead pony " + N(k);
        auto fault = [&](std::string detail) { out.push_back({"lead ponies are retired grey graded winners", who, std::move(detail)}); };
        const auto g = greys.find(name);
        if (g == greys.end() || g->second.record != k) {
            fault("\"" + name + "\" was no grey of its region below 2900");
            continue;
        }
        const uint32_t h = g->second.id;
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseName(h, 0) == name && GetRaceHorseRetireState(h) == 0)
            fault("horse " + N(h) + " still races");
        bool graded = false;
        for (uint32_t w = 0; w < kTopGreyHorseWins; ++w) {
            const uint32_t race = GetTopGreyHorseWin(k, w);
            graded |= race < kRaceCount && IsRaceGraded(race);
        }
        if (!graded) fault("no graded win listed");
    }
    if (out.size() != before) return;
    greys.clear();
    for (uint32_t h = 0; h < kLeadPonyIdLimitForChecks; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseCoatColour(h) >= 6)
            greys[GetRaceHorseName(h, 0)] = {h, GetRaceHorseRegion(h) == 0 ? 0u : 1u};
    for (uint32_t k = 0; k < kTopGreyHorseCount; ++k) names[k] = GetTopGreyHorseName(k);
}

// With a full hall the automatic year change inducts nobody: the slots stay as the previous
// checkpoint saw them, and as only an induction pays a statue, nothing is paid for one.
void CheckFullHallUnchanged(Faults& out)
{
    static uint32_t year = ~0u, run = ~0u;
    static std::vector<uint8_t> hall;
    const bool compare = SameRunAs(year, run);
    std::vector<uint8_t> now(size_t(kHallOfFameCount) * kHallOfFameRecordSize);
    for (uint32_t s = 0; s < kHallOfFameCount; ++s) CopyHallOfFameSlotOut(now.data() + size_t(s) * kHallOfFameRecordSize, s);
    if (compare && IsAutoAdvanceActive() && hall.size() == now.size())
        for (uint32_t s = 0; s < kHallOfFameCount; ++s)
            if (std::memcmp(hall.data() + size_t(s) * kHallOfFameRecordSize, now.data() + size_t(s) * kHallOfFameRecordSize, kHallOfFameRecordSize)) {
                out.push_back({"a full hall inducts nobody in automatic advance", "hall of fame slot " + N(s), "changed"});
                return;
            }
    // Remembered only while full: a hall that fills during the year is compared from then on.
    if (CountHallOfFameSlots() == kHallOfFameCount) hall = std::move(now);
    else hall.clear();
}

void CheckHeadVariants(Faults& out)
{
    for (uint32_t s = 0; s < kStallionNone; ++s)
        if (!IsStallionSlotFree(s) && GetStallionHeadVariant(s) > 14)
            out.push_back({"head variants 0..14", "stallion " + N(s), "variant " + N(GetStallionHeadVariant(s))});
    for (uint32_t m = 0; m < kBroodmareNone; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareHeadVariant(m) > 14)
            out.push_back({"head variants 0..14", "broodmare " + N(m), "variant " + N(GetBroodmareHeadVariant(m))});
}

// A value outside its range: the field's name, the record and the value.
struct Ranges {
    Faults& out;
    // The record is a kind ("owner") and an id, put together only for a fault.
    void Expect(uint64_t v, uint64_t high, const char* what, const char* kind, uint32_t id = ~0u)
    {
        if (v <= high) return;
        const std::string who = id == ~0u ? kind : kind + (" " + N(id));
        out.push_back({"values in range", who, std::string(what) + " " + N(v) + " above " + N(high)});
    }
};

void CheckValues(Faults& out)
{
    Ranges r{out};
    r.Expect(GetMoney(), kMoneyMax, "money", "the player");
    for (uint32_t k = 0; k < kPreferenceScores; ++k) r.Expect(GetPlayerPreferenceScore(k), 100, "preference score", "score", k);
    for (uint32_t o = 0; o < kOwnerNone; ++o) {
        if (!IsOwnerSlotUsed(o)) continue;
        r.Expect(GetOwnerFame(o), 50000, "fame", "owner", o);
        r.Expect(GetOwnerFriendship(o), 100, "friendship", "owner", o);
    }
    for (uint32_t t = 0; t < kTrainerNone; ++t)
        if (!IsTrainerSlotFree(t)) r.Expect(GetTrainerFriendship(t), 100, "friendship", "trainer", t);
    for (uint32_t j = 0; j < kJockeyNone; ++j) {
        if (IsJockeySlotFree(j)) continue;
        r.Expect(GetJockeyFriendship(j), 100, "friendship", "jockey", j);
        // The awards raise the riding abilities towards 300; they stop at 200.
        for (uint32_t k = 0; k < 3; ++k) r.Expect(GetJockeyAbility(j, k), kJockeyAbilityMax, "riding ability", "jockey", j);
    }
    for (uint32_t m = 0; m < kFarmManagerNone; ++m) {
        if (IsFarmManagerSlotFree(m)) continue;
        r.Expect(GetFarmManagerStanding(m), 100, "standing", "farm manager", m);
        for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill)
            r.Expect(GetFarmManagerLevel(m, skill), kFarmManagerLevelMax, "skill level", "farm manager", m);
    }
    for (uint32_t f = 0; f < kFarmCount; ++f) {
        if (IsFarmSlotFree(f)) continue;
        r.Expect(GetFarmRating(f), 100, "rating", "farm", f);
        for (uint32_t code = 4; code <= 11; ++code) r.Expect(GetFarmFacilityLevel(f, code), kFarmFacilityMax, "facility level", "farm", f);
    }
    for (uint32_t k = 0; k < kOrganizationCount; ++k) r.Expect(GetOrganizationRelation(k), 100, "relation", "organisation", k);
    using Score = std::pair<uint32_t (*)(uint32_t), const char*>;
    static constexpr Score kHorseScores[] = {{GetRaceHorseSpeed, "speed"},
                                             {GetRaceHorseStamina, "stamina"},
                                             {GetRaceHorseGrowthReserve, "growth reserve"},
                                             {GetRaceHorseDevelopment, "development"},
                                             {GetRaceHorseExperience, "experience"}};
    static constexpr Score kFoalScores[] = {{GetFoalSpeed, "speed"},
                                            {GetFoalStamina, "stamina"},
                                            {GetFoalReputation, "reputation"},
                                            {GetFoalGrowthReserve, "growth reserve"},
                                            {GetFoalDevelopment, "development"},
                                            {GetFoalExperience, "experience"}};
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h))
            for (auto [get, name] : kHorseScores) r.Expect(get(h), 100, name, "horse", h);
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f))
            for (auto [get, name] : kFoalScores) r.Expect(get(f), 100, name, "young horse", f);
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        r.Expect(GetStallionSpeed(s), 100, "speed", "stallion", s);
        r.Expect(GetStallionFeeLevel(s), 100, "fee level", "stallion", s);
        r.Expect(GetStallionReputation(s), 100, "reputation", "stallion", s);
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        r.Expect(GetBroodmareSpeed(m), 100, "speed", "broodmare", m);
        r.Expect(GetBroodmareQuality(m), 100, "quality", "broodmare", m);
    }
}

void CheckDoneFlags(Faults& out)
{
    for (uint32_t bit = kEventDoneFlagsUsed; bit < kEventDoneFlagCount; ++bit)
        if (IsEventDoneFlag(bit)) out.push_back({"no done flag of 423 or above", "", "flag " + N(bit) + " is set"});
}

// The owner who proposed working together after a race: none (239) or an owner in play.
void CheckPartnerOwner(Faults& out)
{
    const uint32_t o = GetLastOfferOwner();
    if (o != 239 && (o >= 238 || !IsOwnerSlotUsed(o) || o == kPlayerOwner || o == kPlayerClubOwner))
        out.push_back({"partner owner none or in play", "owner " + N(o), "is not an owner in play"});
}

// The sales and the year change set it while their screens are open and put it back after them.
void CheckTalkContext(Faults& out)
{
    if (GetAnnualEventContext() != 0)
        out.push_back({"talk context 0 outside the sales and the year change", "", "context " + N(GetAnnualEventContext())});
}

// Lost promotions are reported, not failed: the foreign ranges can run full by the quotas' design,
// and a two-year-old without an id then leaves the world.
void CheckCreationFailures(Faults& out)
{
    std::string counts;
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) {
        const uint32_t n = GetCreationFailures(CreationFailure(k));
        if (n && k != kPromotionLost)
            counts += (counts.empty() ? "" : ", ") + std::string(CreationFailureName(CreationFailure(k))) + " " + N(n);
    }
    if (!counts.empty()) out.push_back({"nothing the world could not make", "", counts});
}

// ---- A new game only -------------------------------------------------------------------------------------

void CheckNewGameResets(Faults& out)
{
    auto fault = [&out](const char* check, std::string detail) { out.push_back({check, "", std::move(detail)}); };
    if (GetMoney() != 200000) fault("game state reset", "money " + std::to_string(GetMoney()));
    if (!AllZero(g_HallOfFameTable.Data(), g_HallOfFameTable.ImageSize())) fault("hall of fame zeroed", "");
    if (!AllZero(g_RivalHorseTable.Data(), g_RivalHorseTable.ImageSize())) fault("rival horses zeroed", "");
    // The earnings record starts at 102,400, or at the world's best domestic horse when it earned more.
    uint32_t bestEarnings = kChronologyStartingEarningsRecord;
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h)
        if (!IsRaceHorseSlotFree(h)) bestEarnings = std::max(bestEarnings, GetRaceHorseTotalEarnings(h));
    if (CountChronologyEntries() != 0 || GetEarningsRecord() != bestEarnings)
        fault("chronology reset", std::to_string(CountChronologyEntries()) + " entries, earnings record " + N(GetEarningsRecord()));
    for (uint32_t k = 0; k < kChronologyMilestones; ++k)
        if (IsChronologyMilestoneDone(k)) fault("chronology reset", "milestone " + std::to_string(k));
    for (uint32_t slot = 0; slot < 36; ++slot)
        if (GetManagedHorseId(slot) != kRaceHorseNone) fault("managed-horse slots reset", std::to_string(slot));
    for (uint32_t slot = 0; slot < 40; ++slot)
        if (GetFoalSlotFoal(slot) != kFoalNone) fault("foal slots reset", std::to_string(slot));
    for (uint32_t k = 0; k < kUserNameSlots; ++k)
        if (g_UserNamePool.Data()[k * kUserNameSlotSize]) fault("user-name pool cleared", std::to_string(k));
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        for (uint32_t region = 0; region < kSireLineRegions; ++region)
            if (GetSireLineValue(line, region)) fault("sire lines' yearly values cleared", std::to_string(line));
}

// The year change marks a line extinct when its last horse has gone; until then a line may have
// lost it during the year.
void CheckExtinctLines(Faults& out)
{
    uint32_t counts[kSireLineCount];
    CountSireLineHorses(counts);
    for (uint32_t line = 0; line < kSireLineCount; ++line) {
        const bool gone = !IsSireLineUnused(line) && counts[line] == 0;
        if (IsSireLineReportedExtinct(line) && !gone) out.push_back({"no used sire line marked extinct", "line " + N(line), ""});
        if (gone && !IsSireLineReportedExtinct(line)) out.push_back({"lines without horses marked extinct", "line " + N(line), ""});
    }
}

// ---- Right after a year change ---------------------------------------------------------------------------

// The year change frees every horse that stopped racing.
void CheckNoRetiredHorses(Faults& out)
{
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) != 0)
            out.push_back({"no retired horse kept", "horse " + N(h), "state " + N(GetRaceHorseRetireState(h))});
}

// Detailed horses race up to 10; the short table renews its horses of 8 as three-year-olds
// (9300..9399 as four-year-olds).
void CheckRaceHorseAges(Faults& out)
{
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        const uint32_t age = GetRaceHorseAge(h);
        const uint32_t low = IsDetailedHorseId(h) ? 3 : h >= 9300 && h < 9400 ? 4 : 3;
        const uint32_t high = IsDetailedHorseId(h) ? 10 : 8;
        if (age < low || age > high) out.push_back({"race horses' ages", "horse " + N(h), "age " + N(age)});
    }
}

void CheckRetirementQuotas(Faults& out)
{
    for (uint32_t c = 0; c < kRetirementCategories; ++c)
        if (GetRetirementQuotaCount(c) > GetRetirementQuota(c))
            out.push_back({"retirements within their quotas", "category " + N(c),
                           N(GetRetirementQuotaCount(c)) + " above " + N(GetRetirementQuota(c))});
}

void CheckJockeysActive(Faults& out)
{
    auto retired = [](uint32_t j) { return j < kJockeyNone && IsJockeyRetired(j); };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h) && retired(GetRaceHorseJockey(h)))
            out.push_back({"no retired jockey kept", "horse " + N(h), "jockey " + N(GetRaceHorseJockey(h))});
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t j = GetManagedHorseJockey(slot);
        if (!IsManagedHorseSlotFree(slot) && (retired(j) || (j < kJockeyNone && IsJockeySlotFree(j))))
            out.push_back({"no retired jockey kept", "managed slot " + N(slot), "jockey " + N(j)});
    }
}

void CheckTrainerYearCounts(Faults& out)
{
    for (uint32_t t = 0; t < kTrainerNone; ++t) {
        uint32_t finishes = 0;
        for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) finishes += GetTrainerFinishCount(t, k);
        if (GetTrainerPrizeMoney(t) || finishes)
            out.push_back({"trainers' year counts cleared", "trainer " + N(t),
                           "prize money " + N(GetTrainerPrizeMoney(t)) + ", finishes " + N(finishes)});
    }
}

// Every breeding horse's entry and its ancestors kept, every kept entry's parents kept or none,
// and no entry among its own ancestors.
void CheckBreedingPedigrees(Faults& out)
{
    auto ancestors = [&](const std::string& who, uint32_t p) {
        if (!UsedEntry(p)) {
            out.push_back({"breeding pedigrees kept", who, "entry " + N(p) + " is free"});
            return;
        }
        uint16_t a[kAncestors3];
        const uint32_t n = PedigreeAncestors(GetPedigreeSire(p), GetPedigreeDam(p), a, 0);
        for (uint32_t k = 0; k < n; ++k)
            if (a[k] != kPedigreeNone && !UsedEntry(a[k]))
                out.push_back({"breeding pedigrees kept", who, "ancestor " + N(k) + ", entry " + N(a[k]) + ", is free"});
    };
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsUsedStallion(s)) ancestors("stallion " + N(s), GetStallionPedigree(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (UsedMare(m)) ancestors("broodmare " + N(m), GetBroodmarePedigree(m));
    // Depth first over the parent links: an entry met again while on the path is its own ancestor.
    std::vector<uint8_t> state(kPedigreeCount, 0);  // 0 unseen, 1 on the path, 2 done
    std::vector<std::pair<uint32_t, uint32_t>> path;  // entry, parents tried
    for (uint32_t root = 0; root < kPedigreeCount; ++root) {
        if (IsPedigreeFree(root) || state[root]) continue;
        path.push_back({root, 0});
        state[root] = 1;
        while (!path.empty()) {
            auto& [p, tried] = path.back();
            if (tried == 2) {
                state[p] = 2;
                path.pop_back();
                continue;
            }
            const uint32_t parent = tried++ == 0 ? GetPedigreeSire(p) : GetPedigreeDam(p);
            if (parent == kPedigreeNone) continue;
            if (!UsedEntry(parent)) {
                out.push_back({"breeding pedigrees kept", "pedigree " + N(p), "parent " + N(parent) + " is free"});
                continue;
            }
            if (state[parent] == 1) out.push_back({"no entry its own ancestor", "pedigree " + N(parent), ""});
            if (state[parent] == 0) {
                state[parent] = 1;
                path.push_back({parent, 0});
            }
        }
    }
}

// The name words the world holds: the dictionary's or a word the user-name pool holds.
void CheckNameWords(Faults& out)
{
    auto word = [&](const std::string& who, uint32_t w) {
        if (w == kNoNameId || IsDictionaryNameId(w)) return;
        if (!IsUserNameId(w) || !g_UserNamePool.Data()[(w - kUserNameIdBase) * kUserNameSlotSize])
            out.push_back({"name words held", who, "word " + N(w)});
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        for (uint32_t k = 0; k < 2; ++k) word("horse " + N(h), GetRaceHorseNamePart(h, k));
        if (IsShortHorseId(h))
            for (uint32_t k = 0; k < 2; ++k) word("dam of horse " + N(h), GetRaceHorseSubDamNamePart(GetRaceHorseSubIndex(h), k));
    }
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (!IsPedigreeFree(p))
            for (uint32_t k = 0; k < 2; ++k) word("pedigree " + N(p), GetPedigreeNamePart(p, k));
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsUsedStallion(s))
            for (uint32_t k = 0; k < 4; ++k)
                for (uint32_t j = 0; j < 2; ++j) word("offspring of stallion " + N(s), GetStallionNotableOffspringNameWord(s, k, j));
    for (uint32_t o = 0; o < kOwnerCount; ++o)
        if (IsOwnerSlotUsed(o))
            for (const Field& f : {kOwnerCrownName0, kOwnerCrownName1}) word("crown of owner " + N(o), g_OwnerTable.Get(o, f));
}

// After the change the year's crop has turned two: no young horse of 1 is left.
void CheckYearlingsBorn(Faults& out)
{
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalAge(f) == 1) out.push_back({"the year's crop aged", "young horse " + N(f), "still of 1"});
}

// Every two-year-old of the year that ended entered training or left the world: none is older.
void CheckTwoYearOldsPromoted(Faults& out)
{
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalAge(f) > 2) out.push_back({"two-year-olds into training", "young horse " + N(f), "age " + N(GetFoalAge(f))});
}

// The holding farm of the year's offers is empty once the offers are placed.
void CheckOfferFarmEmpty(Faults& out)
{
    constexpr uint32_t kHoldingFarm = 48;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionFarm(s) == kHoldingFarm) out.push_back({"farm 48 empty", "stallion " + N(s), ""});
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == kHoldingFarm) out.push_back({"farm 48 empty", "broodmare " + N(m), ""});
}

// The player's farm thinned to what it can keep.
void CheckPlayerStudCapacity(Faults& out)
{
    uint16_t list[kBroodmareCount + 1];
    const uint32_t mares = ListPlayerBroodmares(list), stallions = ListPlayerStallions(list);
    if (mares > GetPlayerMareCapacity())
        out.push_back({"player's stud within capacity", "broodmares", N(mares) + " above " + N(GetPlayerMareCapacity())});
    if (stallions > GetPlayerStallionCapacity())
        out.push_back({"player's stud within capacity", "stallions", N(stallions) + " above " + N(GetPlayerStallionCapacity())});
}

// The rotation keeps 120 of the 240 detailed jockeys riding.
void CheckRidingJockeys(Faults& out)
{
    uint32_t riding = 0;
    for (uint32_t j = 0; j < kJockeyCount; ++j) riding += !IsJockeyRetired(j);
    if (riding != 120) out.push_back({"120 detailed jockeys riding", "jockeys", N(riding) + " riding"});
}

// Each trainer's stable and further jockeys ride, in the trainer's region, or are none; no jockey
// is the stable jockey of two trainers or of one and another's further jockey.
void CheckTrainerJockeys(Faults& out)
{
    std::map<uint32_t, uint32_t> stableOf;
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t)) continue;
        const uint32_t sj = GetTrainerStableJockey(t);
        if (sj < kJockeyNone && !stableOf.emplace(sj, t).second)
            out.push_back({"no stable jockey shared", "trainer " + N(t), "jockey " + N(sj) + " of trainer " + N(stableOf[sj])});
    }
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t)) continue;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t j = k == 0 ? GetTrainerStableJockey(t) : GetTrainerSubJockey(t, k - 1);
            if (j >= kJockeyNone) continue;
            if (IsJockeyRetired(j) || GetJockeyRegion(j) != GetTrainerRegion(t))
                out.push_back({"trainers' jockeys riding in their region", "trainer " + N(t), "jockey " + N(j)});
            if (k > 0 && stableOf.count(j))
                out.push_back({"no stable jockey shared", "trainer " + N(t), "further jockey " + N(j) + " is a stable jockey"});
        }
    }
}

// Every step gives back what it took.
void CheckWorkPoolEmpty(Faults& out)
{
    if (!g_WorkPool.IsEmpty()) out.push_back({"work pool empty after the year change", "", "a chunk is still held"});
}

// The year's award winners as the last ceremony chose them: each entry an id of its kind or
// its none.
void CheckAwardWinners(Faults& out)
{
    const AwardWinners& w = LastAwardWinners();
    for (uint32_t e = 0; e < kAwardEntries; ++e)
        if (w.ids[e] > AwardEntryNone(e))
            out.push_back({"award winners of their kind", "entry " + N(e), "id " + N(w.ids[e]) + " above " + N(AwardEntryNone(e))});
}

// The opening weeks find a neighbour wherever the player settles: every Hokkaido location has an
// owned breeding farm (named 牧場 or ファーム) besides the player's.
void CheckOpeningFarms(Faults& out)
{
    for (uint32_t location = 0; location < 7; ++location) {
        bool found = false;
        for (uint32_t f = 0; f < 48 && !found; ++f) {
            const uint32_t suffix = GetFarmSuffixKind(f);
            found = f != kPlayerFarm && !IsOwnerFileFarmId(f) && GetFarmLocation(f) == location && (suffix == 1 || suffix == 2) &&
                    GetFarmOwner(f) < kOwnerNone && GetFarmManager(f) < kFarmManagerNone;
        }
        if (!found) out.push_back({"an owned breeding farm in each location", "location " + N(location), "none"});
    }
}

// Whichever manager the player's farm gets, the uncle has four horses of each age to offer.
void CheckStartingHorses(Faults& out)
{
    const uint32_t bound = LowestStartingSpeedBound();
    uint32_t count[2] = {};
    for (uint32_t h = 0; h < 2900; ++h)
        if (IsStartingHorseCandidateBelow(h, bound)) ++count[GetRaceHorseAge(h) == 4 ? 1 : 0];
    for (uint32_t age : {3u, 4u})
        if (count[age - 3] < kStartingListSize)
            out.push_back({"four starting horses of each age", "age " + N(age), N(count[age - 3]) + " candidates"});
}

// Once the uncle has brought the manager (group-1 slot 8) the player's farm has one.
void CheckPlayerFarmManager(Faults& out)
{
    if (g_EventManager.IsEventDone(1, 8) && GetFarmManager(kPlayerFarm) >= kFarmManagerNone)
        out.push_back({"the player's farm has a manager", "farm 41", "none"});
}

// Once the club has its crown names and colours (group-1 slot 51) it works with one of the six
// organisations.
void CheckClubPartner(Faults& out)
{
    if (g_EventManager.IsEventDone(1, 51) && GetClubOrganization() >= 6)
        out.push_back({"the club has a partner", "owner 57", "organisation " + N(GetClubOrganization())});
}

// The story lines name only what they follow: owner 11's horse, the rivalry's two horses (the
// player's and owner 23's) with its farm, the partner among the riding jockeys; nothing else.
void CheckStorySlots(Faults& out)
{
    auto fault = [&](const std::string& who, const std::string& detail) { out.push_back({"story slots name their lines' own", who, detail}); };
    auto horseOf = [&](uint32_t k, uint32_t owner) {
        if (IsStoryHorseEmpty(k)) return;
        const uint32_t h = GetStoryHorse(k);
        if (IsRaceHorseSlotFree(h) || GetRaceHorseOwner(h) != owner)
            fault("story horse " + N(k), "horse " + N(h) + " is not a horse of owner " + N(owner));
    };
    horseOf(kOwner11StoryHorse, 11);
    horseOf(kRivalryPlayerHorse, kPlayerOwner);
    horseOf(kRivalryRivalHorse, 23);
    if (IsStoryHorseEmpty(kRivalryPlayerHorse) != IsStoryHorseEmpty(kRivalryRivalHorse))
        fault("story horses 1 and 2", "one of the rivalry's horses without the other");
    if (!IsStoryFarmEmpty(kRivalryFarm) && (IsStoryHorseEmpty(kRivalryRivalHorse) || !UsedFarm(GetStoryFarm(kRivalryFarm))))
        fault("story farm 0", "farm " + N(GetStoryFarm(kRivalryFarm)) + " without a rivalry or not in use");
    if (!IsStoryJockeyEmpty(kPartnerJockeySlot)) {
        const uint32_t j = GetStoryJockey(kPartnerJockeySlot);
        if (!UsedJockey(j) || IsJockeyRetired(j)) fault("story jockey 0", "jockey " + N(j) + " is not riding");
    }
    for (uint32_t k = 3; k < 5; ++k)
        if (!IsStoryHorseEmpty(k)) fault("story horse " + N(k), "no line uses it");
    for (uint32_t k = 1; k < 5; ++k) {
        if (!IsStoryJockeyEmpty(k)) fault("story jockey " + N(k), "no line uses it");
        if (!IsStoryFarmEmpty(k)) fault("story farm " + N(k), "no line uses it");
    }
}

// The chronology's record of prize money stands at or above every domestic horse's: a new game
// starts it at the world's best, and the settlement raises it as a horse passes it.
void CheckEarningsRecord(Faults& out)
{
    const uint32_t record = GetEarningsRecord();
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseTotalEarnings(h) > record)
            out.push_back({"no horse above the earnings record", "horse " + N(h),
                           N(GetRaceHorseTotalEarnings(h)) + " above the record's " + N(record)});
}

// One name, one horse: among the race horses, stallions and broodmares no two share a name (the
// naming tests every new name against them all).
void CheckLivingNames(Faults& out)
{
    std::unordered_map<std::string, std::string> holders;
    auto add = [&](const char* name, std::string who) {
        if (!name[0]) return;
        const auto [at, added] = holders.try_emplace(name, who);
        if (!added) out.push_back({"names unique among the living horses", who, "its name is " + at->second + "'s too"});
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h)) add(GetRaceHorseName(h, 0), "horse " + N(h));
    for (uint32_t s = 0; s < kStallionNone; ++s)
        if (!IsStallionSlotFree(s)) add(GetStallionName(s), "stallion " + N(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) add(GetBroodmareName(m), "broodmare " + N(m));
}

constexpr LiveCheck kChecks[] = {
    {"none records", CheckScope::Live, CheckNoneRecords},
    {"references", CheckScope::Live, CheckReferences},
    {"ability records", CheckScope::Live, CheckAbilityHolders},
    {"values in range", CheckScope::Live, CheckValues},
    {"done flags", CheckScope::Live, CheckDoneFlags},
    {"talk context", CheckScope::Live, CheckTalkContext},
    {"partner owner", CheckScope::Live, CheckPartnerOwner},
    {"head variants", CheckScope::Live, CheckHeadVariants},
    {"hall of fame", CheckScope::Live, CheckHallOfFame},
    {"award winners", CheckScope::Live, CheckAwardWinners},
    {"season records rise", CheckScope::Live, CheckSeasonRecordsRise},
    {"lead ponies", CheckScope::Live, CheckLeadPonies},
    {"full hall in automatic advance", CheckScope::Live, CheckFullHallUnchanged},
    {"creation failures", CheckScope::Live, CheckCreationFailures},
    {"player's farm manager", CheckScope::Live, CheckPlayerFarmManager},
    {"club partner", CheckScope::Live, CheckClubPartner},
    {"story slots", CheckScope::Live, CheckStorySlots},
    {"earnings record", CheckScope::Live, CheckEarningsRecord},
    {"living horses' names", CheckScope::Live, CheckLivingNames},
    {"new game resets", CheckScope::Initial, CheckNewGameResets},
    {"opening farms", CheckScope::Initial, CheckOpeningFarms},
    {"starting horses", CheckScope::Initial, CheckStartingHorses},
    {"extinct lines", CheckScope::Initial, CheckExtinctLines},
    {"career remarks at the start", CheckScope::Initial, CheckCareerRemarks},
    {"sire-line tree", CheckScope::Live, CheckSireLineTree},
    {"breeding stock", CheckScope::YearEnd, CheckBreedingStock},
    {"retired horses freed", CheckScope::YearEnd, CheckNoRetiredHorses},
    {"race horses' ages", CheckScope::YearEnd, CheckRaceHorseAges},
    {"retirement quotas", CheckScope::YearEnd, CheckRetirementQuotas},
    {"active jockeys", CheckScope::YearEnd, CheckJockeysActive},
    {"trainers' year counts", CheckScope::YearEnd, CheckTrainerYearCounts},
    {"breeding pedigrees", CheckScope::YearEnd, CheckBreedingPedigrees},
    {"name words", CheckScope::YearEnd, CheckNameWords},
    {"work pool", CheckScope::YearEnd, CheckWorkPoolEmpty},
    {"career remarks", CheckScope::YearEnd, CheckCareerRemarks},
    {"the year's crop aged", CheckScope::YearEnd, CheckYearlingsBorn},
    {"two-year-olds into training", CheckScope::YearEnd, CheckTwoYearOldsPromoted},
    {"farm 48 empty", CheckScope::YearEnd, CheckOfferFarmEmpty},
    {"player's stud within capacity", CheckScope::YearEnd, CheckPlayerStudCapacity},
    {"riding jockeys", CheckScope::YearEnd, CheckRidingJockeys},
    {"trainers' jockeys", CheckScope::YearEnd, CheckTrainerJockeys},
};

}  // namespace

std::span<const LiveCheck> LiveChecks() { return kChecks; }

void ForgetCheckpoints() { ++g_checkpointRun; }

std::vector<LiveFault> RunWorldChecks(CheckScope scope)
{
    // A new game's world is a run of its own: nothing from an earlier world compares with it.
    if (scope == CheckScope::Initial) ForgetCheckpoints();
    Faults out;
    for (const LiveCheck& c : kChecks)
        if (!c.waitingFor && (c.scope == CheckScope::Live || c.scope == scope)) c.run(out);
    return out;
}

std::vector<LiveFault> RunWorldCheck(const std::string& name)
{
    Faults out;
    for (const LiveCheck& c : kChecks)
        if (name == c.name) c.run(out);
    return out;
}

std::string DescribeCreationFailures()
{
    std::string text;
    for (uint32_t k = 0; k < kCreationFailureKinds; ++k) {
        const uint32_t n = GetCreationFailures(CreationFailure(k));
        if (n) text += (text.empty() ? "" : ", ") + std::string(CreationFailureName(CreationFailure(k))) + " " + N(n);
    }
    return text;
}

// ---- Moved from the world checker: ability records and references --------------------------------------

void CheckAbilityHolders(Faults& out)
{
    auto Horse = [](uint32_t id) { return "horse " + N(id); };
    std::map<uint32_t, uint32_t> holder;
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        const uint32_t a = GetRaceHorseAbilityId(id);
        if (!holder.emplace(a, id).second) {
            out.push_back({"shared ability", Horse(id), "ability " + N(a) + " is horse " + N(holder[a]) + "'s too"});
            continue;
        }
        if (IsAbilityFree(a)) out.push_back({"ability used", Horse(id), "ability " + N(a) + " has speed 0"});
        const AbilityDistance d = ComputeDistanceCodes(GetAbilityStamina(a), GetAbilityFlexibility(a), GetAbilityFlexibility2(a));
        if (GetAbilityDistanceCode(a) != d.code || GetAbilitySpreadCode(a) != d.spread)
            out.push_back({"distance codes", Horse(id), N(GetAbilityDistanceCode(a)) + "/" + N(GetAbilitySpreadCode(a)) + " where " + N(d.code) + "/" + N(d.spread) + " is computed"});
    }
    // The breeding horses' records: each its own too.
    auto hold = [&](uint32_t a, const std::string& who) {
        if (a >= kAbilityCount) return;
        if (!holder.emplace(a, kRaceHorseNone).second) out.push_back({"shared ability", who, "ability " + N(a) + " is held twice"});
        else if (IsAbilityFree(a)) out.push_back({"ability used", who, "ability " + N(a) + " has speed 0"});
    };
    for (uint32_t id = 0; id < kStallionCount; ++id) hold(GetStallionAbilityIndex(id), "stallion " + N(id));
    for (uint32_t id = 0; id < kBroodmareCount; ++id) hold(GetBroodmareAbilityId(id), "broodmare " + N(id));
    for (uint32_t id = 0; id < kFoalCount; ++id) hold(GetFoalAbilityId(id), "young horse " + N(id));
    for (uint32_t a = 0; a < kAbilityCount; ++a)
        if (!holder.count(a) && !IsRecordOf(GetAbilityRecord(a), kAbilityRecordSize, kAbilityResetValues)) {
            out.push_back({"free ability", "ability " + N(a), "held by no horse and not reset"});
            break;
        }
}


void CheckReferences(Faults& out)
{
    auto ref = [&](const std::string& who, const char* what, uint32_t id, bool ok) {
        if (!ok) out.push_back({"reference", who, std::string(what) + " " + N(id) + " is no live record of its kind"});
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        const std::string who = "horse " + N(h);
        ref(who, "ability", GetRaceHorseAbilityId(h), UsedAbility(GetRaceHorseAbilityId(h)));
        // A horse racing on after its sire or dam left the world has none.
        ref(who, "sire", GetRaceHorseSire(h), GetRaceHorseSire(h) == kStallionNone || IsUsedStallion(GetRaceHorseSire(h)));
        if (IsDetailedHorseId(h))
            ref(who, "dam", GetRaceHorseDam(h), GetRaceHorseDam(h) == kBroodmareNone || UsedMare(GetRaceHorseDam(h)));
        ref(who, "owner", GetRaceHorseOwner(h), UsedOwner(GetRaceHorseOwner(h)));
        ref(who, "trainer", GetRaceHorseTrainer(h), UsedTrainer(GetRaceHorseTrainer(h)));
        ref(who, "jockey", GetRaceHorseJockey(h), GetRaceHorseJockey(h) == kJockeyNone || UsedJockey(GetRaceHorseJockey(h)));
        ref(who, "breeder", GetRaceHorseBreeder(h), UsedFarm(GetRaceHorseBreeder(h)));
    }
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f)) continue;
        const std::string who = "young horse " + N(f);
        ref(who, "ability", GetFoalAbilityId(f), UsedAbility(GetFoalAbilityId(f)));
        ref(who, "dam", GetFoalDam(f), UsedMare(GetFoalDam(f)));
        ref(who, "sire", GetFoalSire(f), GetFoalSire(f) == kStallionNone || IsUsedStallion(GetFoalSire(f)));
        // The sale's placeholder holds the young horses consigned to it.
        ref(who, "owner", GetFoalOwner(f), IsFoalUnowned(f) || UsedOwner(GetFoalOwner(f)));
        ref(who, "breeder", GetFoalBreederFarm(f), UsedFarm(GetFoalBreederFarm(f)));
        ref(who, "farm", GetFoalFarm(f), UsedFarm(GetFoalFarm(f)) && GetFoalFarm(f) != 96 && GetFoalFarm(f) != 97);
    }
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const std::string who = "stallion " + N(s);
        ref(who, "ability", GetStallionAbilityIndex(s), UsedAbility(GetStallionAbilityIndex(s)));
        ref(who, "pedigree", GetStallionPedigree(s), UsedEntry(GetStallionPedigree(s)));
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const std::string who = "broodmare " + N(m);
        ref(who, "ability", GetBroodmareAbilityId(m), UsedAbility(GetBroodmareAbilityId(m)));
        ref(who, "pedigree", GetBroodmarePedigree(m), UsedEntry(GetBroodmarePedigree(m)));
        ref(who, "mate", GetBroodmareMate(m), GetBroodmareMate(m) == kStallionNone || IsUsedStallion(GetBroodmareMate(m)));
    }
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p)) continue;
        const std::string who = "pedigree " + N(p);
        for (uint32_t parent : {GetPedigreeSire(p), GetPedigreeDam(p)}) ref(who, "parent", parent, parent == kPedigreeNone || UsedEntry(parent));
        ref(who, "career", GetPedigreeCareer(p), GetPedigreeCareer(p) == kCareerNone || !IsCareerFree(GetPedigreeCareer(p)));
        ref(who, "line", GetPedigreeLine(p), GetPedigreeLine(p) == kSireLineNone || UsedLine(GetPedigreeLine(p)));
    }
    for (uint32_t l = 0; l < kSireLineCount; ++l) {
        if (IsSireLineUnused(l)) continue;
        const uint32_t root = GetSireLineRoot(l);
        ref("line " + N(l), "root", root, UsedLine(root) && GetSireLineRoot(root) == root);
        for (uint32_t b = 0; b < kSireLineCount; ++b)
            if (IsSireLineNick(l, b)) ref("line " + N(l), "nick", b, UsedLine(b) && IsSireLineNick(b, l));
    }
    // Abilities: the farm of every held record.
    auto farmOf = [&](const std::string& who, uint32_t a) {
        if (UsedAbility(a)) ref(who, "ability farm", GetAbilityFarm(a), GetAbilityFarm(a) == kFarmNone || UsedFarm(GetAbilityFarm(a)));
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h)) farmOf("horse " + N(h), GetRaceHorseAbilityId(h));
    for (uint32_t s = 0; s < kStallionCount; ++s) farmOf("stallion " + N(s), GetStallionAbilityIndex(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m) farmOf("broodmare " + N(m), GetBroodmareAbilityId(m));
    for (uint32_t f = 0; f < kFoalCount; ++f) farmOf("young horse " + N(f), GetFoalAbilityId(f));
}
