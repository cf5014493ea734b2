/*
 * Checks the loaded person tables of the world against a long list of rules and returns the broken
 * ones as a list of faults. ReadPersonFacts gathers what the tables cannot say about themselves:
 * the face plan, the crown words and the farm readings. CheckPersonFile hands these to a Checker,
 * whose Run goes through one group of rules after another; each group reads the global tables and
 * adds to one shared list instead of stopping. The tables must be loaded before, and loaded again
 * before another check, because the last group resets the free slots in place.
 */
#include "world/person_file_checks.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/person_file.h"
#include "database/person_names.h"
#include "database/trainers.h"
#include "platform/platform.h"
#include "race_hall/trial_opponents.h"
#include "silks.h"
#include "ui/farm_places.h"
#include "world_writer.h"
#include "world/check_texts.h"

namespace fs = std::filesystem;

// Gives "story owners (owner 13): buys no broodmares", or without the brackets when the fault is
// of a whole group, as with "mare room".
std::string PersonFault::Text() const { return check + (who.empty() ? "" : " (" + who + ")") + ": " + detail; }

// Reads from the source files and not from the built tables, so that the tables are compared with
// something they did not produce.
PersonFacts ReadPersonFacts(const std::string& worldData, const std::string& assetData)
{
    // The plan is built first; a mistake in it throws, and no facts are returned at all.
    PersonFacts facts{{}, {}, faces::FacePlan(fs::path(assetData) / "faces.tsv")};
    const world::SourceTable words(fs::path(worldData) / "names" / "words.tsv", {"crown", "lang"});
    // The key is the row's place in words.tsv, counted from 0 over all the rows and not just the
    // crown words, because the owners' records hold a word by that number. Skipping rows while
    // counting would shift the words after them.
    for (size_t row = 0; row < words.Rows().size(); ++row)
        if (words.Flag(words.Rows()[row], "crown")) facts.crownWords[uint32_t(row)] = words.Get(words.Rows()[row], "lang");
    const world::SourceTable farms(fs::path(worldData) / "persons" / "farms.tsv", {"name", "reading"});
    // Both sides are turned into Shift-JIS, as Farms() looks a reading up by the name just as the
    // farm table gives it.
    for (const world::SourceLine& row : farms.Rows())
        facts.farmReadings[world::ToShiftJis(farms.Get(row, "name"), 16, row)] = world::ToShiftJis(farms.Get(row, "reading"), 64, row);
    return facts;
}

namespace {

using Bytes = std::vector<uint8_t>;

// Code 0 is refused, as are the codes from 87 up apart from the long vowel.
bool IsKatakanaCode(uint8_t c) { return (c >= 1 && c <= 86) || c == kNameCodeLongVowel; }

// A packed reading of 1..16 katakana, ended within its field.
bool IsKatakanaReading(const char* field, uint32_t size = kPackedReadingFieldSize)
{
    // strnlen stops at the field's size, so n equal to size means that no end was found within the
    // field and the reading is refused. An empty one is refused by n >= 1.
    const size_t n = strnlen(field, size);
    return n >= 1 && n < size && std::all_of(field, field + n, [](char c) { return IsKatakanaCode(uint8_t(c)); });
}

// Shift-JIS text wholly of katakana of the name code.
bool IsKatakanaText(const std::string& sjis)
{
    // Encodes the text and decodes it again: a character the name code cannot hold does not come
    // back the same, so the comparison fails. The 128 bytes give each of the 64 codes the two
    // bytes of a full-width character.
    uint8_t code[64];
    const uint32_t n = EncodeNameText(sjis.c_str(), code, sizeof code);
    char back[128];
    DecodeNameText(code, back, sizeof back);
    return n > 0 && back == sjis && std::all_of(code, code + n, IsKatakanaCode);
}

// Regions 0 and 1 are Kanto and Kansai and those from 8 up are in Japan too; 2..7 are the ones
// abroad.
bool IsJapaneseRegion(uint32_t region) { return region <= 1 || region >= 8; }

// 0-based positions of the values in descending order, equal values sharing the first's place.
std::vector<uint32_t> CompetitionRanks(const std::vector<uint32_t>& values)
{
    // A value's place is the count of values above it. {50, 80, 80, 10} gives {2, 0, 0, 3}: the
    // two 80s share place 0 and place 1 stays empty. The ranks come back in the order of the
    // input, so ranks[i] belongs to values[i].
    std::vector<uint32_t> ranks;
    for (uint32_t v : values) ranks.push_back(uint32_t(std::count_if(values.begin(), values.end(), [&](uint32_t w) { return w > v; })));
    return ranks;
}

// The year end's key of last year's finishes: wins, then seconds, then thirds.
uint32_t FinishKey(uint32_t wins, uint32_t seconds, uint32_t thirds) { return wins << 20 | seconds << 10 | thirds; }

// The owners of the fixed story lines and events, which must be ordinary owners of Kanto and
// Kansai: the story owners, the rivals before a race, and the owners met at a first acquaintance.
const uint32_t kStoryOwners[] = {13, 23, 7, 35, 11};
// None of the five story owners is repeated here, so StoryOwners has to walk both lists.
const uint32_t kEventOwners[] = {3,  5,  12, 16, 17, 26, 33, 1,  9,  20, 27, 34, 29, 6,  10, 38,
                                 39, 31, 19, 37, 4,  15, 28, 32, 25, 30, 22, 18, 14, 8,  21};

// Four riding jockeys debut each year, so 120 of them cover 30 seasons: 0..3 are in their 30th and
// 116..119 in their first.
constexpr uint32_t kRidingJockeys = 120, kSeasons = 30;
// The least number of mares the breeding farms among 0..24 must have room for together.
constexpr uint32_t kDomesticMareRoom = 1100;

// The gap, 25..41, holds the free farm slots. There is no upper bound here, so callers must keep
// to real farm ids.
bool IsWorldFarm(uint32_t id) { return id <= 24 || id >= 42; }
// 0..4 are the player's candidates and 78..93 free slots. That leaves 73 + 8 = 81 managers, as
// many as the farms 0..24 and 42..97, which is what allows one farm to each.
bool IsWorldManager(uint32_t id) { return (id >= 5 && id <= 77) || (id >= 94 && id <= 101); }

// Keeps a reference to the facts, which must outlive it, and one growing list of faults. It is
// meant for a single Run, since a second would add to the same list.
class Checker {
public:
    explicit Checker(const PersonFacts& facts) : facts_(facts) {}

    // No group uses the result of another, so a fault in one does not keep the next from running.
    // Their order is the order of the reports.
    std::vector<PersonFault> Run()
    {
        NoneRecords();
        ComputerOwners();
        Careers();
        Colours();
        Names();
        CrownNames();
        StoryOwners();
        TrialColours();
        ShortOwners();
        Preferences();
        OrganisationsAndSpecialPersons();
        Faces();
        Trainers();
        TrainerJockeys();
        Jockeys();
        ShortJockeys();
        Managers();
        Farms();
        FarmOwners();
        FarmMaps();
        FreeSlots();  // last: it resets the free slots
        return faults_;
    }

private:
    void Fault(const std::string& check, const std::string& who, const std::string& detail)
    {
        faults_.push_back({check, who, detail});
    }
    // Takes the condition that should hold, not the one that fails. The detail is built before the
    // call even when the rule holds, so whatever it reads must be readable for a good record as
    // well.
    void Expect(bool holds, const std::string& check, const std::string& who, const std::string& detail)
    {
        if (!holds) Fault(check, who, detail);
    }

    // ---- The images ----------------------------------------------------------------------------

    void NoneRecords()
    {
        // Must stand in the same order as kPersonFileTables. The static_assert compares just the
        // lengths; two tables exchanged are caught by the comparison of layouts below.
        const WorldTable* tables[] = {&g_OwnerTable,   &g_OwnerSubTable,   &g_FarmTable,    &g_FarmSubTable, &g_FarmManagerTable,
                                      &g_FarmManagerSubTable, &g_TrainerTable, &g_TrainerSubTable, &g_JockeyTable,
                                      &g_JockeySubTable, &g_OrganizationTable, &g_SpecialPersonTable, &g_OwnerPrefTable};
        static_assert(std::size(tables) == kPersonFileImages);
        for (uint32_t k = 0; k < kPersonFileImages; ++k) {
            const TableLayout& layout = *kPersonFileTables[k];
            Bytes none(layout.recordSize);
            WriteNoneRecord(layout, none.data());
            // Real records end at count - 1; the record at count is the none record. It must
            // match, byte for byte, a fresh one written from the layout.
            const uint8_t* last = tables[k]->Record(layout.count);
            Expect(&tables[k]->Layout() == &layout && std::equal(none.begin(), none.end(), last), "none records", layout.name,
                   "the none record is not the layout's");
        }
    }

    // ---- Owners -----------------------------------------------------------------------------------

    void ComputerOwners()
    {
        // The group's figures are gathered in the same pass that checks each owner, and judged
        // after it.
        uint32_t women = 0, companies = 0, regions[2] = {};
        for (uint32_t id = 0; id < 40; ++id) {
            const std::string who = Who("owner", id);
            // Must come before the count: a region above 1 would index past the two entries of
            // regions. An owner skipped here is missing from the figures too, so a mix fault may
            // follow from it.
            if (!IsOwnerSlotUsed(id) || GetOwnerRegion(id) > 1) {
                Fault("computer owners", who, "not a used owner of Kanto or Kansai");
                continue;
            }
            ++regions[GetOwnerRegion(id)];
            women += IsOwnerFemale(id);
            companies += HasOwnerCompanyName(id);
            // The two may stand in either order: 12 and 73 fit, as do 73 and 12, while 12 and 30
            // are both of Kanto and do not.
            const uint32_t a = GetOwnerTrainer(id, 0), b = GetOwnerTrainer(id, 1);
            Expect((a < 50 && b >= 50 && b < 100) || (b < 50 && a >= 50 && a < 100), "computer owners", who,
                   "trainers " + std::to_string(a) + ", " + std::to_string(b) + " are not one of Kanto and one of Kansai");
            Expect(std::strlen(GetOwnerGivenName(id)) >= 1, "computer owners", who, "no given name");
            // One sum compared with zero stands for five conditions; the figures are those of a
            // year that has not begun.
            Expect(GetOwnerPrizeMoney(id) + GetOwnerFriendship(id) + IsOwnerTalkedThisWeek(id) + HasOwnerWinMilestone(id) +
                           IsRivalOwnerLeaving(id) == 0,
                   "computer owners", who, "money of this year, a friendship or a flag");
        }
        // These rules are about the forty together, so the name is left empty.
        Expect(regions[0] >= 10 && regions[1] >= 10, "computer owner mix", "", "fewer than 10 of a region");
        Expect(women > 0 && women < 20, "computer owner mix", "", std::to_string(women) + " women");
        Expect(companies > 0 && companies < 40, "computer owner mix", "", std::to_string(companies) + " companies");
    }

    // Wins hold the G1 wins, which hold the overseas ones and the big-race wins; more of every
    // figure never means less fame; the rankings place every owner by last year's money.
    void Careers()
    {
        for (uint32_t id = 0; id < 40; ++id) {
            const std::string who = Who("owner", id);
            uint32_t bigRaces = 0;
            for (uint32_t k = 0; k < 21; ++k) bigRaces += GetOwnerBigRaceWins(id, k);
            // Fame and wins must also go together: an owner with wins has some fame and one
            // without has none. Last year's money must be above zero for all forty.
            Expect(GetOwnerG1Wins(id) <= GetOwnerWins(id) && GetOwnerOverseasG1Wins(id) <= GetOwnerG1Wins(id) &&
                       bigRaces <= GetOwnerG1Wins(id) && GetOwnerLastYearPrizeMoney(id) > 0 &&
                       (GetOwnerFame(id) > 0) == (GetOwnerWins(id) > 0),
                   "owner careers", who, "figures that disagree");
            // An owner at least as good in all three figures may not have less fame. With 300
            // wins, 10 G1 and 1 overseas against 200, 8 and 0, fame of 40 against 45 is a fault;
            // with more wins but fewer G1 wins nothing is asked. As both directions are tried,
            // equal careers need equal fame.
            for (uint32_t other = 0; other < 40; ++other)
                if (GetOwnerWins(id) >= GetOwnerWins(other) && GetOwnerG1Wins(id) >= GetOwnerG1Wins(other) &&
                    GetOwnerOverseasG1Wins(id) >= GetOwnerOverseasG1Wins(other) && GetOwnerFame(id) < GetOwnerFame(other))
                    Fault("owner careers", who, "less fame than owner " + std::to_string(other));
        }
        std::vector<uint32_t> money;
        for (uint32_t id = 0; id < 40; ++id) money.push_back(GetOwnerLastYearPrizeMoney(id));
        // Last year's money is still in the tables, so that year's ranks can be worked out and
        // compared exactly.
        const std::vector<uint32_t> ranks = CompetitionRanks(money);
        for (uint32_t id = 0; id < 40; ++id) {
            Expect(GetOwnerRankHistory(id, 0) == ranks[id], "owner ranks", Who("owner", id), "last year's rank is not by its money");
            for (uint32_t year = 0; year < 5; ++year)
                Expect(GetOwnerRankHistory(id, year) < 40, "owner ranks", Who("owner", id), "a rank outside the 40");
        }
        // The money of earlier years is not there to rank by, so the stored ranks are only checked
        // to be a possible ranking.
        for (uint32_t year = 1; year < 5; ++year) {
            std::vector<uint32_t> r;
            for (uint32_t id = 0; id < 40; ++id) r.push_back(GetOwnerRankHistory(id, year));
            // CompetitionRanks puts the largest first, so the ranks are turned round before they
            // are ranked again. {0, 1, 1, 3} becomes {255, 254, 254, 252} and comes back the same;
            // {0, 1, 1, 2} comes back as {0, 1, 1, 3} and is a fault, since two owners sharing
            // place 1 leave no place 2.
            std::vector<uint32_t> inverted;
            for (uint32_t v : r) inverted.push_back(255 - v);
            Expect(CompetitionRanks(inverted) == r, "owner ranks", "", "year " + std::to_string(year) + " is no ranking");
        }
    }

    // The colours of 0..47 are each one the colours editor accepts, and no two look the same.
    void Colours()
    {
        std::vector<world::Silks> seen;
        for (uint32_t id = 0; id < kOwnerNone; ++id) {
            // The free slots 48..58 have no colours to judge; FreeSlots asks that their word be
            // zero.
            if (id >= 48 && id <= 58) continue;
            const world::Silks s = world::SilksOfWord(GetOwnerSilksWord(id));
            // The word is unpacked and packed again. If the result differs, it held something that
            // the unpacked colours do not carry.
            Expect(world::SilksWord(s) == GetOwnerSilksWord(id) && world::SilksEditorAccepts(s), "owner colours", Who("owner", id),
                   "colours the editor does not accept");
            // Owners from 59 up must have valid colours but may look like others, so they are not
            // compared.
            if (id >= 48) continue;
            // The index into seen is used as the owner's id. That holds because 0..47 are added in
            // order with none left out; a skip among them would name the wrong owner.
            for (size_t other = 0; other < seen.size(); ++other)
                if (world::SilksLookSame(s, seen[other])) Fault("owner colours", Who("owner", id), "the colours of owner " + std::to_string(other));
            seen.push_back(s);
        }
    }

    // The trial races dress their opponents in the colours of the prefixes' owners and the bosses
    // in those of owners 13, 7 and 23: each of them wears colours of its own (free slots 40 and
    // 43 too), the bosses' three unlike one another.
    void TrialColours()
    {
        // A set, so an owner who is both a boss and a prefix's owner is checked once.
        std::set<uint32_t> owners = {13, 7, 23};
        for (uint32_t p = 0; p < kOpponentPrefixes; ++p) owners.insert(GetOpponentPrefixOwner(p));
        for (uint32_t id : owners)
            Expect(GetOwnerSilksWord(id) != 0, "trial colours", Who("owner", id), "no colours of its own");
        // Compared here once more for the bosses by themselves, so that the rule of the trial
        // races keeps its own report.
        const world::Silks a = world::SilksOfWord(GetOwnerSilksWord(13)), b = world::SilksOfWord(GetOwnerSilksWord(7)),
                           c = world::SilksOfWord(GetOwnerSilksWord(23));
        Expect(!world::SilksLookSame(a, b) && !world::SilksLookSame(a, c) && !world::SilksLookSame(b, c), "trial colours", "",
               "two bosses look the same");
    }

    // Names of at most 8 bytes, full names unique per table; readings in katakana.
    void Names()
    {
        // One row for each kind of person, so the same loop can check four tables through their
        // accessors. The lambdas capture nothing and so turn into plain function pointers; they
        // invert those accessors that tell whether a slot is free.
        struct Table {
            const char* name;
            uint32_t count;
            bool (*used)(uint32_t);
            const char* (*family)(uint32_t);
            const char* (*given)(uint32_t);
            const char* (*full)(uint32_t);
        };
        const Table tables[] = {
            {"owner", kOwnerNone, IsOwnerSlotUsed, GetOwnerFamilyName, GetOwnerGivenName, GetOwnerFullName},
            {"trainer", kTrainerNone, [](uint32_t id) { return !IsTrainerSlotFree(id); }, GetTrainerFamilyName,
             GetTrainerGivenName, GetTrainerFullName},
            {"jockey", kJockeyNone, [](uint32_t id) { return !IsJockeySlotFree(id); }, GetJockeyFamilyName, GetJockeyGivenName,
             GetJockeyFullName},
            {"farm manager", kFarmManagerNone, [](uint32_t id) { return !IsFarmManagerSlotFree(id); }, GetFarmManagerFamilyName,
             GetFarmManagerGivenName, GetFarmManagerName},
        };
        for (const Table& t : tables) {
            // Begun anew for each table: a trainer and a jockey may have the same full name, two
            // trainers may not.
            std::set<std::string> names;
            for (uint32_t id = 0; id < t.count; ++id) {
                if (!t.used(id)) continue;
                const std::string who = Who(t.name, id), full = t.full(id);
                // The family name may be empty but the given name may not. 8 bytes are four
                // full-width characters of Shift-JIS.
                Expect(std::strlen(t.family(id)) <= 8 && std::strlen(t.given(id)) >= 1 && std::strlen(t.given(id)) <= 8, "names",
                       who, "a name of " + Utf8(full));
                // The insert fails for a name already present, so the person with the higher id is
                // reported.
                Expect(names.insert(full).second, "names", who, Utf8(full) + " twice");
            }
        }
        for (uint32_t id = 0; id < kOwnerNone; ++id) {
            if (!IsOwnerSlotUsed(id)) continue;
            Expect(IsKatakanaReading(GetOwnerReadingField(id)), "readings", Who("owner", id), "no katakana reading");
            // A person from abroad has the name itself written in katakana, not just the reading.
            if (!IsJapaneseRegion(GetOwnerRegion(id)))
                Expect(IsKatakanaText(GetOwnerFamilyName(id)) && IsKatakanaText(GetOwnerGivenName(id)), "readings",
                       Who("owner", id), "a foreign name not in katakana");
        }
        for (uint32_t id = 0; id < kFarmManagerNone; ++id)
            if (!IsFarmManagerSlotFree(id))
                Expect(IsKatakanaReading(GetFarmManagerReadingField(id)), "readings", Who("farm manager", id), "no katakana reading");
        // The reading keys of trainers and jockeys are plain katakana of at most 16 bytes.
        for (uint32_t id = 0; id < kTrainerNone; ++id)
            Expect(IsKatakanaText(GetTrainerReadingKey(id)) && strnlen(GetTrainerReadingKey(id), 17) <= 16, "reading keys",
                   Who("trainer", id), "a reading key of " + Utf8(GetTrainerReadingKey(id)));
        // As for the trainers above, strnlen looks at 17 bytes at most: a key of 16 gives 16 and
        // passes, a longer one gives 17 and fails without being read further.
        for (uint32_t id = 0; id < kJockeyNone; ++id)
            Expect(IsKatakanaText(GetJockeyReadingKey(id)) && strnlen(GetJockeyReadingKey(id), 17) <= 16, "reading keys",
                   Who("jockey", id), "a reading key of " + Utf8(GetJockeyReadingKey(id)));
        // The given-initial flag tells apart the persons of one family name.
        auto initials = [&](const char* table, uint32_t count, const char* (*family)(uint32_t), uint32_t (*flag)(uint32_t)) {
            // Two passes, since the flag of the first bearer depends on those after him. Three
            // persons of one family name all need 1, a sole bearer 0. Unlike the names above, no
            // slot is skipped here.
            std::map<std::string, uint32_t> families;
            for (uint32_t id = 0; id < count; ++id) ++families[family(id)];
            for (uint32_t id = 0; id < count; ++id)
                Expect(flag(id) == (families[family(id)] > 1 ? 1u : 0u), "given initials", Who(table, id),
                       "the flag is " + std::to_string(flag(id)));
        };
        initials("trainer", kTrainerNone, GetTrainerFamilyName, HasTrainerGivenInitial);
        initials("jockey", kJockeyNone, GetJockeyFamilyName, HasJockeyGivenInitial);
    }

    // Crown names are crown words, each given to one owner, with a position each and a rule; the
    // Japanese ones belong to owners in Japan and the French ones to French owners.
    void CrownNames()
    {
        std::set<uint32_t> given;
        for (uint32_t id = 0; id < kOwnerNone; ++id) {
            const std::string who = Who("owner", id);
            const bool detailed = id < kFirstShortOwner;
            // Owners are split over two tables with field lists and numbering of their own. Owner
            // 59, the second of the short ones, is index 1 of the sub table.
            const WorldTable& table = detailed ? g_OwnerTable : g_OwnerSubTable;
            const OwnerSharedFields& f = detailed ? kOwnerShared : kOwnerSubShared;
            const uint32_t index = detailed ? id : id - kFirstShortOwner;
            for (uint32_t k = 0; k < 2; ++k) {
                const uint32_t word = table.Get(index, f.crownName[k]);
                // Holds in both directions: a word needs a position and an empty slot must have
                // none.
                Expect((word != kNoNameId) == (GetOwnerCrownNamePosition(id, k) != 0), "crown names", who, "a position without a word");
                if (word == kNoNameId) continue;
                const auto lang = facts_.crownWords.find(word);
                // The word must be known to the sources as a crown word and to the game as a
                // dictionary word it never picks by itself. The step out of the loop is needed,
                // since the language below is read through the entry found here.
                if (lang == facts_.crownWords.end() || !IsDictionaryNameId(word) || !IsNameWordNeverAuto(word)) {
                    Fault("crown names", who, "word " + std::to_string(word) + " is no crown word");
                    continue;
                }
                // One set for the whole run over the owners, so a word given twice is caught
                // across both tables, and also within one owner.
                Expect(given.insert(word).second, "crown names", who, "word " + std::to_string(word) + " has two owners");
                // A Japanese word and an owner in Japan need each other, so an owner in Japan can
                // have no other kind. A French word needs region 5, while a word of another
                // foreign language may go to any owner abroad.
                Expect((lang->second == "ja") == IsJapaneseRegion(GetOwnerRegion(id)) &&
                           (lang->second != "fr" || GetOwnerRegion(id) == 5),
                       "crown names", who, "a " + lang->second + " word");
            }
            // The first slot is filled before the second, so an empty first with a filled second
            // is a fault.
            Expect(table.Get(index, f.crownName[1]) == kNoNameId || table.Get(index, f.crownName[0]) != kNoNameId, "crown names",
                   who, "a second crown name without a first");
        }
        // The forty computer owners need a crown name; for the others it is optional.
        for (uint32_t id = 0; id < 40; ++id) Expect(CountOwnerCrownNames(id) >= 1, "crown names", Who("owner", id), "no crown name");
    }

    // These owners are chosen by number, so the rules hold the records at just those ids to what
    // their parts need. Moving an owner to another id would break them even if his record were
    // sound.
    void StoryOwners()
    {
        for (uint32_t id : kEventOwners)
            Expect(id < 40 && IsOwnerSlotUsed(id) && GetOwnerRegion(id) <= 1, "story owners", Who("owner", id), "no ordinary owner");
        for (uint32_t id : kStoryOwners)
            Expect(IsOwnerSlotUsed(id) && GetOwnerRegion(id) <= 1, "story owners", Who("owner", id), "no ordinary owner");
        // The collectors buy young horses at the sale and in private deals; owner 35 races and
        // breeds abroad; owner 11 is a man; owner 23 names its rival after its crown name.
        for (uint32_t id : {13u, 23u, 7u})
            Expect(GetOwnerPrefFoalSale(id) == 2 && GetOwnerPrefWeanlingDeals(id) == 2, "story owners", Who("owner", id),
                   "no collector");
        Expect(GetOwnerPrefBroodmareSale(13) == 2, "story owners", "owner 13", "buys no broodmares");
        // Besides the two preferences he needs a win to show for it, so his career figures are
        // part of the rule.
        Expect(GetOwnerPrefOverseasRacing(35) == 2 && GetOwnerPrefOverseasStallion(35) == 1 && GetOwnerOverseasG1Wins(35) >= 1,
               "story owners", "owner 35", "not at home abroad");
        Expect(IsOwnerFemale(11) == 0, "story owners", "owner 11", "a woman");
        Expect(GetOwnerCrownName(23, 0) != kNoNameId, "story owners", "owner 23", "no first crown name");
    }

    void ShortOwners()
    {
        std::map<uint32_t, uint32_t> byRegion;
        // Starts at 59, as 58, the first short owner, is a free slot.
        for (uint32_t id = 59; id < kOwnerNone; ++id) {
            const std::string who = Who("owner", id);
            const uint32_t region = GetOwnerRegion(id);
            ++byRegion[region];
            bool fits = IsOwnerSlotUsed(id) && GetOwnerPrizeMoney(id) == 0;
            const uint32_t t0 = GetOwnerTrainer(id, 0), t1 = GetOwnerTrainer(id, 1);
            // The ids are divided into bands: 59..107 are of Kanto or Kansai, 108..147 of region 2
            // with trainers 200..202, 148..187 of regions 3..5 with trainers 203..205, and the
            // rest of regions 6..21. Trainers are bound in the two middle bands alone.
            if (id < 108) fits = fits && region <= 1;
            else if (id < 148) fits = fits && region == 2 && t0 >= 200 && t0 <= 202 && t1 >= 200 && t1 <= 202;
            else if (id < 188) fits = fits && region >= 3 && region <= 5 && t0 >= 203 && t0 <= 205 && t1 >= 203 && t1 <= 205;
            else fits = fits && region >= 6 && region <= 21;
            Expect(fits, "short owners", who, "region " + std::to_string(region) + ", trainers " + std::to_string(t0) + ", " +
                                                  std::to_string(t1));
        }
        // Regions 0..2 are left out, as the bands above already give them dozens of owners. A
        // region nobody has reads as 0 from the map and is reported.
        for (uint32_t region = 3; region <= 21; ++region)
            Expect(byRegion[region] >= 2, "short owners", "", "fewer than two owners of region " + std::to_string(region));
    }

    void Preferences()
    {
        std::set<Bytes> records;
        // 0..39 are the computer owners' records, 40..57 the reset ones, 58..63 further ones in
        // use, and 64 the none record.
        for (uint32_t index = 0; index <= 64; ++index) {
            const std::string who = "preferences " + std::to_string(index);
            // Of the word at byte 8 the low 6 bits may be set; shifting them out must leave zero.
            bool inRange = (ReadWord(OwnerPrefRecord(index) + 8, 4) >> 6) == 0;
            for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) inRange = inRange && GetOwnerPrefField(index, n) <= kOwnerPrefFields[n].max;
            Expect(inRange, "preferences", who, "a field out of range");
            Bytes r(kOwnerPrefRecordSize);
            CopyOwnerPrefOut(index, r.data());
            // A record already in the set is a copy of an earlier owner's, and the later index is
            // reported.
            if (index < 40 || (index >= 58 && index < 64)) {
                Expect(records.insert(r).second, "preferences", who, "the preferences of another");
            } else if (index < 58) {
                // Reset records are all alike, so they stay out of the set. Each field is 0 except
                // field 28, which is 1.
                for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n)
                    Expect(GetOwnerPrefField(index, n) == (n == 28 ? 1u : 0u), "preferences", who, "not reset");
            } else {
                Expect(r == Bytes(kOwnerPrefRecordSize, 0), "preferences", who, "the none record is not empty");
            }
        }
    }

    void OrganisationsAndSpecialPersons()
    {
        uint32_t women = 0;
        for (uint32_t k = 0; k < kOrganizationCount; ++k) {
            // The name, reading and relation share one report, so its text lists what could be
            // wrong and not which of them is.
            Expect(std::strlen(GetOrganizationFamilyName(k)) >= 1 && std::strlen(GetOrganizationGivenName(k)) >= 1 &&
                       IsKatakanaReading(GetOrganizationReadingField(k)) && GetOrganizationRelation(k) == 0,
                   "organisations", Who("organisation", k), "no name, no reading or a relation");
            women += IsOrganizationFemale(k);
        }
        Expect(women > 0, "organisations", "", "no woman");
        // The three are checked one by one, since one woman among them would not be enough.
        for (uint32_t k = 0; k < kSpecialPersonCount; ++k)
            // The messages speak of the secretary as "she".
            Expect(std::strlen(GetSpecialPersonFamilyName(k)) >= 1 && std::strlen(GetSpecialPersonGivenName(k)) >= 1 &&
                       IsSpecialPersonFemale(k) == 1,
                   "special persons", Who("special person", k), "no name or no woman");
    }

    // ---- Faces -----------------------------------------------------------------------------------

    void Faces()
    {
        // Tells which table a person abroad comes from, as a face may serve one person from each.
        // Managers, organisations and special persons do not share.
        enum Abroad { kNotShared = 0, kOwners, kTrainers, kJockeys };
        // Brings six kinds of persons into one form, so that the face rules are written once: the
        // role the face must have in the plan, and the sex it must show.
        struct Faced {
            std::string who, role;
            uint32_t face;
            uint32_t female;
            Abroad shared;
        };
        // Filled completely before the next loop, which keeps pointers to its elements; adding a
        // person after that could move them and leave the pointers dangling.
        std::vector<Faced> persons;
        // The role asked for changes at the first person abroad: owner 108, trainer 200 and jockey
        // 300.
        for (uint32_t id = 0; id < kOwnerNone; ++id)
            if (IsOwnerSlotUsed(id))
                persons.push_back({Who("owner", id), id < 108 ? "owner" : "abroad", GetOwnerFaceId(id), IsOwnerFemale(id), kOwners});
        for (uint32_t id = 0; id < kTrainerNone; ++id)
            persons.push_back({Who("trainer", id), id < 200 ? "trainer" : "abroad", GetTrainerFaceId(id), IsTrainerFemale(id), kTrainers});
        for (uint32_t id = 0; id < kJockeyNone; ++id)
            persons.push_back({Who("jockey", id), id < 300 ? "jockey" : "abroad", GetJockeyFaceId(id), IsJockeyFemale(id), kJockeys});
        for (uint32_t id = 0; id < kFarmManagerNone; ++id)
            if (!IsFarmManagerSlotFree(id))
                persons.push_back({Who("farm manager", id), "manager", GetFarmManagerFaceId(id), IsFarmManagerFemale(id), kNotShared});
        for (uint32_t k = 0; k < kOrganizationCount; ++k)
            persons.push_back({Who("organisation", k), "organisation", GetOrganizationFaceId(k), IsOrganizationFemale(k), kNotShared});
        for (uint32_t k = 0; k < kSpecialPersonCount; ++k)
            persons.push_back({Who("special person", k), "special" + std::to_string(k), GetSpecialPersonFaceId(k),
                               IsSpecialPersonFemale(k), kNotShared});

        // Roles a person of the world may wear. Another role in the plan, such as the speaker of
        // key 0, makes the face a reserved one.
        static const std::set<std::string> kPersonRoles = {"owner",    "trainer",  "jockey",   "manager", "organisation",
                                                           "special0", "special1", "special2", "abroad"};
        std::map<uint32_t, std::vector<const Faced*>> users;
        for (const Faced& p : persons) {
            const faces::PlannedFace* face = facts_.plan.Find(p.face);
            // Without an entry in the plan there is no role or sex to compare, so the person also
            // stays out of the sharing rule.
            if (!face) {
                Fault("face in the plan", p.who, "face " + std::to_string(p.face) + " is no key of the plan");
                continue;
            }
            // Entered before the rules on role and sex, so that two persons with the same wrong
            // face are still reported as sharing it.
            users[p.face].push_back(&p);
            if (!kPersonRoles.count(face->role)) {
                Fault("face not reserved", p.who, "face " + std::to_string(p.face) + " is kept for the " + face->role);
                continue;
            }
            Expect(face->role == p.role, "face of the person's role", p.who,
                   "face " + std::to_string(p.face) + " is a face of the " + face->role);
            Expect(face->female == (p.female != 0), "face of the person's sex", p.who,
                   "face " + std::to_string(p.face) + (face->female ? " is a woman's" : " is a man's"));
            // True for a role that begins with "special". Their faces are counted on from the
            // stored one, so it must be the first of its sixteen; one further, and the last would
            // run past them.
            if (p.role.rfind("special", 0) == 0)
                Expect(face->first == p.face, "special persons' season faces", p.who,
                       "face " + std::to_string(p.face) + " is not the first of the sixteen");
        }
        // One person a face; a face of the persons abroad serves one of each of their tables.
        for (const auto& [face, list] : users) {
            // The faces in users have been found in the plan once already; the test for null only
            // guards the read.
            const faces::PlannedFace* planned = facts_.plan.Find(face);
            const bool shared = planned && planned->role == "abroad";
            // Takes each pair once, with j before i, so the fault falls on the later person. An
            // owner, a trainer and a jockey abroad may wear one face together, but two jockeys may
            // not.
            for (size_t i = 1; i < list.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (!shared || list[i]->shared == list[j]->shared || list[i]->shared == kNotShared)
                        Fault("one person a face", list[i]->who, "face " + std::to_string(face) + " of " + list[j]->who);
        }
        // A foreign jockey with face 343 never gets a guest licence.
        for (uint32_t id = 300; id <= 369; ++id)
            Expect(GetJockeyFaceId(id) != 343, "face 343 never on a foreign jockey", Who("jockey", id), "face 343");
    }

    // ---- Trainers --------------------------------------------------------------------------------

    static uint32_t TrainerRegionOf(uint32_t id)
    {
        if (id < 50) return 0;
        if (id < 100) return 1;
        // 99 is no region but a mark that more than one is allowed; Trainers() must test for it
        // before comparing.
        if (id < 200) return 99;  // Kanto or Kansai
        if (id < 203) return 2;
        if (id == 206) return 6;
        if (id == 207) return 7;
        // For the rest the region is the id less 200: 203 gives 3, 208 gives 8 and 221 gives 21.
        return id - 200;
    }

    void Trainers()
    {
        std::vector<uint32_t> keys;
        for (uint32_t id = 0; id < kTrainerNone; ++id) {
            const std::string who = Who("trainer", id);
            const uint32_t region = GetTrainerRegion(id), expected = TrainerRegionOf(id);
            Expect(expected == 99 ? region <= 1 : region == expected, "trainer regions", who, "region " + std::to_string(region));
            // Friendship, money and starts belong to play that has not begun, so they must be
            // zero; the other fields are held to their upper limits.
            bool fits = GetTrainerConditionType(id) <= 2 && GetTrainerPolicy(id) <= 6 && GetTrainerFriendship(id) == 0 &&
                        GetTrainerPrizeMoney(id) == 0 && GetTrainerTotalStarts(id) == 0;
            for (uint32_t k = 0; k < kTrainerSkills; ++k) fits = fits && GetTrainerSkillLevel(id, k) <= 10;
            Expect(fits, "trainer fields", who, "a skill, policy, condition type or figure of this year out of place");
            // Only the first hundred are ranked. They come first in the loop, so keys[id] is
            // trainer id's own.
            if (id < kTrainerCount)
                keys.push_back(FinishKey(GetTrainerLastYearFinishCount(id, 0), GetTrainerLastYearFinishCount(id, 1),
                                         GetTrainerLastYearFinishCount(id, 2)));
        }
        const std::vector<uint32_t> ranks = CompetitionRanks(keys);
        for (uint32_t id = 0; id < kTrainerCount; ++id) {
            // The key puts wins before seconds and seconds before thirds: 20 wins and 5 seconds
            // beat 19 wins and 40 seconds. This works while seconds and thirds stay below 1024,
            // the 10 bits each has.
            Expect(GetTrainerRankHistory(id, 0) == ranks[id], "trainer ranks", Who("trainer", id),
                   "last year's rank " + std::to_string(GetTrainerRankHistory(id, 0)) + " is not by its finishes (" +
                       std::to_string(ranks[id]) + ")");
            // The finishes of older years are not kept, so there is just the limit to check.
            for (uint32_t year = 1; year < kTrainerRankYears; ++year)
                Expect(GetTrainerRankHistory(id, year) < kTrainerCount, "trainer ranks", Who("trainer", id), "a rank outside the 100");
        }
    }

    // The riding detailed jockeys of the trainer's region.
    static bool IsRidingJockeyOf(uint32_t jockey, uint32_t region)
    {
        // The id is tested first, so the detailed jockeys' accessors are not asked about waiting
        // or short jockeys or about the none value.
        return jockey < kRidingJockeys && !IsJockeyRetired(jockey) && GetJockeyRegion(jockey) == region;
    }

    void TrainerJockeys()
    {
        // stable leads from a jockey to his trainer; roles counts the further posts he has with
        // the trainers of his region.
        std::map<uint32_t, uint32_t> stable, roles;
        uint32_t withStable = 0;
        for (uint32_t t = 0; t < kTrainerCount; ++t) {
            const uint32_t j = GetTrainerStableJockey(t);
            if (j == kTrainerJockeyNone) continue;
            ++withStable;
            Expect(IsRidingJockeyOf(j, GetTrainerRegion(t)), "stable jockeys", Who("trainer", t),
                   "jockey " + std::to_string(j) + " is no riding jockey of its region");
            // When the jockey is already there, emplace adds nothing and returns the earlier
            // entry, so the report can name the trainer who had him first.
            const auto [at, first] = stable.emplace(j, t);
            Expect(first, "stable jockeys", Who("trainer", t), "jockey " + std::to_string(j) + " is trainer " + std::to_string(at->second) + "'s");
        }
        // More than half means at least 51 of the 100.
        Expect(withStable * 2 > kTrainerCount, "stable jockeys", "", std::to_string(withStable) + " trainers have a stable jockey");
        // A second pass, because a further jockey may be nobody's stable jockey, and that is known
        // only once the trainers have all been read.
        for (uint32_t t = 0; t < kTrainerCount; ++t) {
            const uint32_t a = GetTrainerSubJockey(t, 0), b = GetTrainerSubJockey(t, 1);
            // The first slot is filled before the second, and the two must differ.
            Expect(b == kTrainerJockeyNone || (a != kTrainerJockeyNone && a != b), "further jockeys", Who("trainer", t),
                   "further jockeys " + std::to_string(a) + ", " + std::to_string(b));
            for (const uint32_t j : {a, b}) {
                if (j == kTrainerJockeyNone) continue;
                Expect(IsRidingJockeyOf(j, GetTrainerRegion(t)) && !stable.count(j), "further jockeys", Who("trainer", t),
                       "jockey " + std::to_string(j) + " is no free riding jockey of its region");
                // Two posts are allowed; the third is reported, and against the jockey, since no
                // single trainer is at fault.
                Expect(++roles[j] <= 2, "further jockeys", Who("jockey", j), "more than two roles");
            }
        }
        for (uint32_t id = kTrainerCount; id < kTrainerNone; ++id)
            Expect(GetTrainerStableJockey(id) == kTrainerJockeyNone && GetTrainerSubJockey(id, 0) == kTrainerJockeyNone,
                   "stable jockeys", Who("trainer", id), "a short trainer with a jockey");
    }

    // ---- Jockeys ---------------------------------------------------------------------------------

    static uint32_t SeasonOf(uint32_t id) { return kSeasons - id / 4; }

    void Jockeys()
    {
        uint32_t gifts = 0;
        for (uint32_t id = 0; id < kJockeyCount; ++id) {
            const std::string who = Who("jockey", id);
            const bool riding = id < kRidingJockeys;
            // The offset is added to kJockeyBaseAge to give the age.
            const uint32_t offset = GetJockeyAgeOffset(id);
            // The year's mark is 2 for the debutants 116..119, 0 for the other riding jockeys and
            // 1 for those still waiting.
            const uint32_t mark = riding ? (SeasonOf(id) == 1 ? 2 : 0) : 1;
            // Jockey j has ridden 30 - j / 4 seasons from a debut at 18..20, a year older each
            // season (the first included); a waiting one stands at his debut age.
            const uint32_t seasons = riding ? SeasonOf(id) : 0;
            // Taking the seasons off his age must give a debut age. Jockey 40 has ridden 30 - 10 =
            // 20 seasons, so he must be 38..40 now. The values are unsigned, so the first
            // comparison is needed: an offset below the seasons would wrap to a huge number.
            const bool debutAge = offset >= seasons && offset - seasons + kJockeyBaseAge >= kJockeyDebutAge &&
                                  offset - seasons + kJockeyBaseAge < kJockeyDebutAge + kJockeyDebutAges;
            Expect(IsJockeyRetired(id) == (riding ? 0u : 1u) && GetJockeyYearChange(id) == mark && debutAge && GetJockeyRegion(id) <= 1,
                   "jockey rotation", who, "retired " + std::to_string(IsJockeyRetired(id)) + ", mark " +
                                               std::to_string(GetJockeyYearChange(id)) + ", age " + std::to_string(GetJockeyAge(id)));
            bool fits = GetJockeyFriendship(id) == 0 && GetJockeyPrizeMoney(id) == 0 && GetJockeyTotalRides(id) == 0 &&
                        GetJockeyCurrentVenue(id) == kVenueUndecided && JockeyRecord(id)[kJockeyReserved.offset] == 255 &&
                        !HasJockeyWinMilestone(id);
            for (uint32_t k = 0; k < kJockeyDays; ++k) fits = fits && GetJockeyVenue(id, k) == kVenueUndecided;
            // His career must hold at least his G1 wins and at least last year's wins, which are
            // the first of the finish counts.
            fits = fits && GetJockeyG1Wins(id) <= GetJockeyCareerWins(id) &&
                   GetJockeyCareerWins(id) >= g_JockeyTable.Get(id, kJockeyLastYearFinish);
            Expect(fits, "jockey fields", who, "a friendship, a figure of this year, a venue or career figures out of place");
            // Summed over all the detailed jockeys, riding or not, and judged once after the loop.
            for (uint32_t k = 0; k < kJockeyAbilities; ++k) gifts += GetJockeyGrowth(id, k);
            for (uint32_t k = 0; k < kJockeySkills; ++k) gifts += HasJockeySkillTalent(id, k);
            if (riding) continue;
            // A waiting rookie has nothing yet but its gifts.
            uint32_t any = GetJockeyCareerWins(id) + GetJockeyG1Wins(id);
            for (uint32_t k = 0; k < kJockeyAbilities; ++k) any += GetJockeyAbility(id, k);
            for (uint32_t k = 0; k < kJockeySkills; ++k) any += GetJockeySkillValue(id, k);
            for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) any += g_JockeyTable.Get(id, FieldAt(kJockeyLastYearFinish, 2, k));
            // Adds 1 for each year that has a rank, since an empty year holds the none value and
            // not 0.
            for (uint32_t k = 0; k < kJockeyRankYears; ++k) any += GetJockeyRankHistory(id, k) != kJockeyRankNone;
            Expect(any == 0, "waiting rookies", who, "a career before its start");
        }
        Expect(gifts > 0, "waiting rookies", "", "no jockey has a growth type or a talent");
        // Tests both ends of the four and the jockey just before them, so a rotation moved by one
        // shows.
        Expect(IsYearRotationJockey(116) && IsYearRotationJockey(119) && !IsYearRotationJockey(115), "jockey rotation", "",
               "the year's rotation is not 116..119");
        // Each year's ranking places the jockeys who rode then; last year's by their finishes.
        for (uint32_t year = 0; year < kJockeyRankYears; ++year) {
            std::vector<uint32_t> ids, keys;
            for (uint32_t id = 0; id < kRidingJockeys; ++id) {
                // Year 0 is last year, so it takes a second season to have ridden in it, and one
                // more for each year further back. Jockey 116, in his first, has no rank; jockey
                // 112, in his second, has one for year 0 alone.
                const bool rode = SeasonOf(id) >= year + 2;
                Expect(rode == (GetJockeyRankHistory(id, year) != kJockeyRankNone), "jockey ranks", Who("jockey", id),
                       "year " + std::to_string(year) + (rode ? " without a rank" : " with a rank before its debut"));
                if (!rode) continue;
                ids.push_back(id);
                // The finishes of last year alone are kept. The zeros of older years merely fill
                // the list, and the comparison below does not look at them.
                keys.push_back(year == 0 ? FinishKey(g_JockeyTable.Get(id, FieldAt(kJockeyLastYearFinish, 2, 0)),
                                                     g_JockeyTable.Get(id, FieldAt(kJockeyLastYearFinish, 2, 1)),
                                                     g_JockeyTable.Get(id, FieldAt(kJockeyLastYearFinish, 2, 2)))
                                         : 0);
            }
            const std::vector<uint32_t> ranks = CompetitionRanks(keys);
            // ids and ranks run side by side. The limit is the number who rode: 116 in year 0, 112
            // in year 1, and four fewer for each year before.
            for (size_t i = 0; i < ids.size(); ++i)
                Expect(GetJockeyRankHistory(ids[i], year) < ids.size() && (year > 0 || GetJockeyRankHistory(ids[i], 0) == ranks[i]),
                       "jockey ranks", Who("jockey", ids[i]), "year " + std::to_string(year) + " rank " +
                                                                   std::to_string(GetJockeyRankHistory(ids[i], year)));
        }
    }

    // Region by band of ids. Region 6 fits none of them, so a short jockey from there is always a
    // fault.
    static bool ShortJockeyRegionFits(uint32_t id, uint32_t region)
    {
        if (id < 300) return region <= 1;
        if (id < 330) return region == 2;
        if (id < 360) return region >= 3 && region <= 5;
        if (id < 370) return region == 7;
        return region >= 8 && region <= 21;
    }

    void ShortJockeys()
    {
        for (uint32_t id = kFirstShortJockey; id < kJockeyNone; ++id) {
            // Licence, money, rides and venues all come with play, so at the start they must be
            // empty.
            bool fits = ShortJockeyRegionFits(id, GetJockeyRegion(id)) && !IsJockeyGuestLicensed(id) && GetJockeyPrizeMoney(id) == 0 &&
                        GetJockeyTotalRides(id) == 0 && GetJockeyCurrentVenue(id) == kVenueUndecided;
            for (uint32_t k = 0; k < kJockeyDays; ++k) fits = fits && GetJockeyVenue(id, k) == kVenueUndecided;
            Expect(fits, "short jockeys", Who("jockey", id), "region " + std::to_string(GetJockeyRegion(id)) +
                                                                 ", a guest licence, a figure or a venue out of place");
        }
    }

    // ---- Farm managers and farms -------------------------------------------------------------------

    void Managers()
    {
        for (uint32_t id = 0; id < kFarmManagerNone; ++id) {
            const std::string who = Who("farm manager", id);
            // The candidates 0..4 are in use although they run no farm, which is why
            // IsWorldManager alone is not enough.
            const bool used = id < 5 || IsWorldManager(id);
            // Used and free must be opposites, so the two being equal is the fault, whichever way
            // round it is.
            Expect(used != IsFarmManagerSlotFree(id), "farm managers", who, used ? "free" : "used");
            bool fits = GetFarmManagerPolicy(id) <= 3;
            for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill)
                fits = fits && GetFarmManagerLevel(id, skill) <= 10 && GetFarmManagerExp(id, skill) == 0;
            Expect(fits && GetFarmManagerStanding(id) == 0, "farm managers", who, "a level, policy, experience or standing out of place");
        }
        // Each manager of the world runs one farm; the player's candidates none.
        std::map<uint32_t, uint32_t> farms;
        // Counted from the farms' side, as each farm names its manager. Free farms are skipped,
        // since what they hold there is no appointment.
        for (uint32_t farm = 0; farm < kFarmNone; ++farm)
            if (!IsFarmSlotFree(farm)) ++farms[GetFarmManager(farm)];
        // A manager no farm names reads as 0 from the map. So a farm given to the wrong manager
        // yields two reports: one with two farms and one with none.
        for (uint32_t id = 0; id < kFarmManagerNone; ++id)
            Expect(farms[id] == (IsWorldManager(id) ? 1u : 0u), "a farm a manager", Who("farm manager", id),
                   "runs " + std::to_string(farms[id]) + " farms");
    }

    static uint32_t LocationOf(uint32_t farm)
    {
        if (farm >= 42 && farm <= 44) return 7;
        // 45, 46 and 47 give 8, 9 and 10, one location for each of the three farms.
        if (farm >= 45 && farm <= 47) return farm - 37;
        if (farm == 96) return 11;
        if (farm == 97) return 12;
        return 99;  // Hokkaido, 0..6
    }

    // The farms the year end ranks: detailed, in Japan, breeding.
    static bool IsRankedFarm(uint32_t farm)
    {
        // The id is tested first, because farms beyond the detailed ones are not ranked. Suffix
        // kinds 1 and 2 are breeding farms; higher ones are stallion stations.
        return farm < kFarmCount && GetFarmLocation(farm) <= 6 && (GetFarmSuffixKind(farm) == 1 || GetFarmSuffixKind(farm) == 2);
    }

    void Farms()
    {
        std::set<std::string> names;
        // Totals over the domestic breeding farms, judged after the loop.
        uint32_t room = 0, breedingBarns = 0;
        std::vector<uint32_t> ranked, money;
        for (uint32_t farm = 0; farm < kFarmNone; ++farm) {
            if (!IsWorldFarm(farm)) continue;
            const std::string who = Who("farm", farm);
            const uint32_t location = GetFarmLocation(farm), expected = LocationOf(farm), suffix = GetFarmSuffixKind(farm);
            // Stations, with a suffix above 2, may stand among farms 0..24 alone; 99 again means
            // that several locations are allowed.
            Expect(!IsFarmSlotFree(farm) && (expected == 99 ? location <= 6 : location == expected) && suffix >= 1 &&
                       (suffix <= 2 || farm <= 24),
                   "farm slots", who, "location " + std::to_string(location) + ", suffix " + std::to_string(suffix));
            const std::string name = GetFarmName(farm);
            Expect(names.insert(name).second, "farm names", who, Utf8(name) + " twice");
            const auto reading = facts_.farmReadings.find(name);
            // Without the source's reading there is nothing to pack and compare, but the other
            // rules for the farm still run.
            if (reading == facts_.farmReadings.end()) {
                Fault("farm names", who, Utf8(name) + " is no farm name of the sources");
            } else {
                // As SetFarmPackedName packs the reading's first 8 bytes.
                uint8_t code[kPackedFarmReadingFieldSize] = {};
                std::string cut;
                // Cuts at whole characters and never within one of two bytes. Four full-width
                // characters fill the 8 bytes exactly; with a single-byte one in front three of
                // them fit, to 7 bytes, as the next would end at 9.
                for (size_t n = 0; n < reading->second.size();) {
                    const size_t step = IsSjisLeadByte(uint8_t(reading->second[n])) ? 2 : 1;
                    if (n + step > 8) break;
                    cut += reading->second.substr(n, step);
                    n += step;
                }
                EncodeNameText(cut.c_str(), code, sizeof code);
                // Compares the whole field and not just the text, so the bytes after the reading
                // count as well; code begins as zeros for that reason.
                Expect(std::memcmp(GetFarmPackedName(farm), code, kPackedFarmReadingFieldSize) == 0 &&
                           IsKatakanaReading(GetFarmPackedName(farm), kPackedFarmReadingFieldSize),
                       "farm names", who, "a packed reading not of " + Utf8(reading->second));
            }
            // Byte 16 is looked at for the detailed farms alone; the test of the id before it
            // keeps FarmRecord from being asked about the others.
            Expect(GetFarmPrizeMoney(farm) == 0 && GetFarmRating(farm) <= 100 && (farm >= kFarmCount || FarmRecord(farm)[16] == 255),
                   "farm careers", who, "money of this year, a rating above 100 or a reserved byte");
            // What follows reads fields of the detailed farms, so the short ones stop here.
            if (farm >= kFarmCount) continue;
            const bool station = suffix > 2;
            if (!station && farm <= 24) room += kFarmMareRoomByScale[GetFarmScale(farm)];
            const uint32_t barn = GetFarmStallionBarnLevel(farm);
            if (!station && farm <= 24 && barn) ++breedingBarns;
            // A breeding farm of 0..24 may do without a stallion barn; a station and the detailed
            // farms from 42 up may not.
            Expect(barn > 0 || (!station && farm <= 24), "stallion barns", who, "a station or farm abroad without a stallion barn");
            if (IsRankedFarm(farm)) {
                ranked.push_back(farm);
                money.push_back(GetFarmLastYearPrizeMoney(farm));
            } else {
                // A farm outside the ranking must hold the none value in all its years, as a
                // leftover number would look like a place.
                for (uint32_t k = 0; k < kFarmRankYears; ++k)
                    Expect(GetFarmRankHistory(farm, k) == kFarmRankNone, "farm careers", who, "a rank of a farm the year end ranks not");
            }
        }
        Expect(room >= kDomesticMareRoom, "mare room", "", "the domestic breeding farms keep " + std::to_string(room) + " mares");
        // The barn is optional for each of these farms, but at least one must have it.
        Expect(breedingBarns > 0, "stallion barns", "", "no breeding farm of 0..24 stands stallions");
        const std::vector<uint32_t> ranks = CompetitionRanks(money);
        // ranked, money and ranks run side by side, so ranks[i] is the place of farm ranked[i].
        // Last year is compared exactly, older years against the number of farms ranked.
        for (size_t i = 0; i < ranked.size(); ++i) {
            Expect(GetFarmRankHistory(ranked[i], 0) == ranks[i], "farm careers", Who("farm", ranked[i]), "last year's rank is not by its money");
            for (uint32_t k = 1; k < kFarmRankYears; ++k)
                Expect(GetFarmRankHistory(ranked[i], k) < ranked.size(), "farm careers", Who("farm", ranked[i]), "a rank outside the ranking");
        }
        Expect(GetFarmManager(8) == 23, "a farm a manager", "farm 8", "the grey farm is not manager 23's");
    }

    void FarmOwners()
    {
        // Built from the owners' side, so that a farm claimed by two keeps both and one claimed by
        // nobody can be told.
        std::map<uint32_t, std::vector<uint32_t>> owners;
        for (uint32_t owner = 0; owner < kOwnerNone; ++owner)
            if (IsOwnerSlotUsed(owner) && HasOwnerFarm(owner)) owners[GetOwnerFarm(owner)].push_back(owner);
        // First the farms that have an owner but may not: free slots, stallion stations and farm
        // 48.
        for (const auto& [farm, list] : owners)
            Expect(IsWorldFarm(farm) && !IsStallionStation(farm) && farm != 48, "farm owners", Who("farm", farm),
                   "owner " + std::to_string(list[0]) + " of a farm that has none");
        for (uint32_t farm = 0; farm < kFarmNone; ++farm) {
            if (!IsWorldFarm(farm) || IsStallionStation(farm) || farm == 48) continue;
            const std::string who = Who("farm", farm);
            // Looking up a farm nobody claimed makes an empty list, which is then reported as 0
            // owners.
            const std::vector<uint32_t>& list = owners[farm];
            if (list.size() != 1) {
                Fault("farm owners", who, std::to_string(list.size()) + " owners");
                continue;
            }
            const uint32_t owner = list[0], region = GetOwnerRegion(owner);
            bool fits = true;
            // The owner must come from where the farm is. 42..44 need one of 108..147; 45 needs
            // region 3 and 47 region 5, from owners 148..187; 96 needs region 6 and 97 region 7.
            // The remaining farms belong to computer owners 0..39 or to owners 59..107.
            if (farm >= 42 && farm <= 44) fits = owner >= 108 && owner <= 147;
            else if (farm >= 45 && farm <= 47) fits = owner >= 148 && owner <= 187 && region == farm - 42;
            else if (farm >= 96) fits = region == farm - 90;
            else fits = owner < 40 || (owner >= 59 && owner <= 107);
            // GetFarmOwner looks from the farm to the owner, so this also proves that both
            // directions agree.
            Expect(fits && GetFarmOwner(farm) == owner, "farm owners", who, "owner " + std::to_string(owner));
        }
        Expect(GetOwnerFarm(13) == 8, "farm owners", "owner 13", "the grey farm is not owner 13's");
        Expect(HasOwnerFarm(36) && HasOwnerFarm(37), "farm owners", "", "owner 36 or 37 without a farm");
    }

    // A detailed farm's map: the basic buildings on the layout's default spots, each facility it
    // has built on one free spot, nothing else.
    void FarmMaps()
    {
        for (uint32_t farm = 0; farm < kFarmCount; ++farm) {
            if (!IsWorldFarm(farm)) continue;
            const std::string who = Who("farm", farm);
            const uint32_t place = GetFarmScenery(farm);
            // The scenery is used below as an index into the places, so a value out of range has
            // to end the check of this farm.
            if (place >= kFarmPlaces) {
                Fault("farm maps", who, "scenery " + std::to_string(place));
                continue;
            }
            // Holds what each spot should show, with 0 for an empty one. It is filled in two steps
            // and compared at the end.
            std::vector<uint32_t> expected(kFarmSpots, 0);
            // The basic buildings have codes from 1, so the one at index 0 is expected as 1 on its
            // default spot.
            for (uint32_t i = 0; i < kPlaceBasicFacilities; ++i) expected[kFarmPlaceTable[place].defaultSpot[i]] = i + 1;
            for (uint32_t code = 6; code <= 11; ++code) {
                std::vector<uint32_t> spots;
                for (uint32_t k = 0; k < kFarmSpots; ++k)
                    if (GetFarmSpotFacility(farm, k) == code) spots.push_back(k);
                const bool built = GetFarmFacilityLevel(farm, code) > 0;
                // A facility that is built stands on exactly one spot and one not built on none.
                // The test for empty comes before spots[0] is read.
                Expect(spots.size() == (built ? 1u : 0u) && (spots.empty() || IsFreeFacilitySpot(place, spots[0], code)),
                       "farm maps", who, "facility " + std::to_string(code) + " on " + std::to_string(spots.size()) + " spots");
                // The spots found are taken over even when they are wrong, so that a facility
                // already reported here is not reported again for each of its spots.
                for (uint32_t k : spots) expected[k] = code;
            }
            // Catches what is left: a basic building missing from its spot, a code outside the
            // known ones, or a level above 2.
            for (uint32_t k = 0; k < kFarmSpots; ++k)
                Expect(GetFarmSpotFacility(farm, k) == expected[k] && GetFarmSpotLevel(farm, k) <= 2, "farm maps", who,
                       "spot " + std::to_string(k) + " holds " + std::to_string(GetFarmSpotFacility(farm, k)));
        }
    }

    // ---- Free slots ---------------------------------------------------------------------------------

    // As the resets leave them: owners 40..58, farms 25..41, farm managers 78..93.
    void FreeSlots()
    {
        // Keeps a copy of the record, runs the game's own reset on the slot and compares. What a
        // free slot should hold is thus not written down twice. The reset stays in the table, so a
        // fault found here is gone from it afterwards.
        auto asReset = [&](const char* table, uint32_t id, uint8_t* record, uint32_t size, void (*reset)(uint32_t)) {
            const Bytes before(record, record + size);
            reset(id);
            Expect(Bytes(record, record + size) == before, "free slots", Who(table, id), "not as a reset leaves it");
        };
        for (uint32_t id = 40; id <= 58; ++id) {
            // Owners 40..47 may keep their colours, of which the trial races use some; 48..58 must
            // have none. These rules stand before the reset, which would hide what they look for.
            Expect(!IsOwnerSlotUsed(id) && (id < 48 || GetOwnerSilksWord(id) == 0), "free slots", Who("owner", id), "used or coloured");
            // Owner 58 belongs to the short table, so the big-race wins and flags are asked of
            // 40..57 alone.
            if (id < 58) {
                uint32_t career = HasOwnerWinMilestone(id) + IsRivalOwnerLeaving(id);
                for (uint32_t k = 0; k < 21; ++k) career += GetOwnerBigRaceWins(id, k);
                Expect(career == 0, "free slots", Who("owner", id), "big-race wins or a flag");
            }
            // The record compared must be the one the reset writes: up to 57 it is in the detailed
            // table, and 58 is index 0 of the sub table, with another size.
            asReset("owner", id, id < 58 ? OwnerRecord(id) : g_OwnerSubTable.Record(0), id < 58 ? kOwnerRecordSize : kOwnerSubRecordSize,
                    ResetOwner);
        }
        Expect(GetOwnerSilksWord(40) != GetOwnerSilksWord(43), "free slots", "", "owners 40 and 43 wear the same colours");
        for (uint32_t id = 25; id <= 41; ++id) asReset("farm", id, FarmRecord(id), kFarmRecordSize, ResetFarm);
        // These managers lie in the sub table, so the id is first turned into its index there.
        for (uint32_t id = 78; id <= 93; ++id)
            asReset("farm manager", id, g_FarmManagerSubTable.Record(ShortFarmManagerIndex(id)), kFarmManagerSubRecordSize,
                    ResetFarmManager);
    }

    const PersonFacts& facts_;
    std::vector<PersonFault> faults_;
};

}  // namespace

// A new Checker for each call starts with an empty list, so the result holds the faults of this
// call alone. An empty result means that no rule was broken.
std::vector<PersonFault> CheckPersonFile(const PersonFacts& facts) { return Checker(facts).Run(); }
