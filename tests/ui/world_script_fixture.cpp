/*
 * Builds the world that the script tests read: two data files in the test's directory, then game
 * tables filled through the database setters. Each subject kind has a few fixed ids, and every
 * section of BuildWorld makes its own FieldValues, which hands each field a run of values, one per
 * subject, that no other field drawn from it shares. A script reading the wrong field or the wrong
 * subject therefore tends to show a wrong value. Runs written by hand are passed to Reserve so
 * that drawn ones cannot repeat them. The files must exist before the tables are allocated, and
 * the tables before anything is set.
 */
#include "ui/world_script_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "name_dictionary_writer.h"
#include "support/race_calendar_fixture.h"
#include "ui/font_table.h"

namespace fs = std::filesystem;

// Draws one value per subject by hashing a running counter, and redraws until the run as a whole
// is fit to identify a field. A nonzero count draws only for the first subjects and leaves the
// others at 0, so it must not exceed subjects_. At least two subjects must be drawn, as a single
// value always counts as uniform and would be refused on every try.
std::vector<uint32_t> FieldValues::Next(uint32_t max, uint32_t min, size_t count)
{
    const size_t n = count ? count : subjects_;
    // The number of values in the range, both ends included: 50 to 100 gives 51, and h % 51 added
    // to 50 stays within 50 to 100. It must not come out as 0, since it is the divisor below.
    const uint32_t span = max - min + 1;
    for (int tries = 0; tries < 100000; ++tries) {
        std::vector<uint32_t> v(subjects_, 0);
        // The counter moves on every try, refused ones included, so a retry hashes a new seed. It
        // also means that adding, removing or reordering a draw changes the values of the later
        // fields of the same FieldValues.
        uint32_t h = ++draw_ * 2654435761u;
        for (size_t s = 0; s < n; ++s) {
            h ^= h >> 13;
            h *= 0x5BD1E995u;
            h ^= h >> 15;
            v[s] = min + h % span;
        }
        // Both tests look only at the n values drawn; the zeros behind a partial run would
        // otherwise hide that its drawn part is uniform.
        bool same = true, flagLike = true;
        for (size_t s = 0; s < n; ++s) {
            same = same && v[s] == v[0];
            flagLike = flagLike && v[s] <= 1;
        }
        // A uniform run cannot tell subjects apart, and a wide field holding only 0 and 1 could
        // pass for a flag and use up one of the few flag patterns. With three subjects a flag has
        // 8 - 2 = 6 usable runs, and a field of 0..2 has 27 - 3 uniform - 6 flag-like = 18. The
        // insert comes last, so runs refused by the first two tests are not recorded as used.
        if (same || (max > 1 && flagLike) || !used_.insert(v).second) continue;
        return v;
    }
    // Reached when the range has too few unused runs for the fields drawn from it. The failure is
    // not fatal: the caller still gets a run of valid minimum values, and the rest of the world is
    // built.
    ADD_FAILURE() << "no values of " << min << ".." << max << " are left";
    return std::vector<uint32_t>(subjects_, min);
}

namespace {

// The ids under test, in a fixed order. Position s in a list here pairs with position s in the
// names, owners and value runs of BuildWorld, so inserting or reordering an id means changing
// those arrays too. Counts of detailed subjects, such as the first two jockeys, also rely on this
// order.
const std::map<SubjectKind, std::vector<uint32_t>> kSubjects = {
    {SubjectKind::RaceHorse, {7, 3000, 12, 20}},   {SubjectKind::Stallion, {3, 4, 5, 6}},
    {SubjectKind::Broodmare, {10, 11, 12}},    {SubjectKind::Foal, {20, 21, 22, 23}},
    {SubjectKind::Pedigree, {100, 101, 102}},  {SubjectKind::Jockey, {5, 12, 310, 380}},
    {SubjectKind::SpecialPerson, {0, 1, 2}},   {SubjectKind::FarmManager, {0, 2, 50}},
    {SubjectKind::Farm, {3, 9, 41}},           {SubjectKind::Trainer, {3, 8, 60}},
    {SubjectKind::Owner, {13, 23, 5, 40}},     {SubjectKind::Organization, {1, 4, 5}},
    {SubjectKind::Race, {10, 20, 30}},         {SubjectKind::Player, {0}},
};

struct DictionaryWord {
    const char* kana;
    const char* latin;
};
// Positions matter: NextWord hands out indices from 0 up to, but not including, kLongWord, and
// those indices are stored as name parts. A word put in the middle shifts the names after it.
const DictionaryWord kWords[] = {
    {"サクラ", "Sakura"},   {"ハヤテ", "Hayate"},     {"カゼ", "Kaze"},        {"ホシ", "Hoshi"},
    {"ツバサ", "Tsubasa"},  {"ミライ", "Mirai"},      {"ソラ", "Sora"},        {"ウミ", "Umi"},
    {"ヒカリ", "Hikari"},   {"アラシ", "Arashi"},     {"ユメ", "Yume"},        {"キセキ", "Kiseki"},
    {"ライト", "Light"},    {"ゴールド", "Gold"},     {"シルバー", "Silver"},  {"ブルー", "Blue"},
    {"レッド", "Red"},      {"ダンス", "Dance"},      {"ビート", "Beat"},      {"ロード", "Road"},
    {"スター", "Star"},     {"キング", "King"},       {"クイーン", "Queen"},   {"プリンス", "Prince"},
    {"ヒーロー", "Hero"},   {"ムーン", "Moon"},       {"サン", "Sun"},         {"レイン", "Rain"},
    {"スノー", "Snow"},     {"ファイア", "Fire"},     {"ウインド", "Wind"},    {"ストーム", "Storm"},
    {"メロディ", "Melody"}, {"リズム", "Rhythm"},     {"ドリーム", "Dream"},   {"ホープ", "Hope"},
    {"グレイス", "Grace"},  {"ノーブル", "Noble"},    {"マジック", "Magic"},   {"ロマン", "Roman"},
    {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
};

// Encodes into a buffer of the composed-name size and keeps only the n bytes that EncodeNameText
// reports as written.
std::vector<uint8_t> Code(const char* text)
{
    uint8_t code[kComposedNameSize];
    const uint32_t n = EncodeNameText(text, code, sizeof code);
    return std::vector<uint8_t>(code, code + n);
}

// Replaces the file instead of writing into it. Opening the link with trunc would empty and
// overwrite the game's own file, so the link has to go first; a path that does not exist yet is no
// error for remove.
void PutFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::remove(path);  // the link to the game's file
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The next two words of the dictionary's ordinary ones, so that every name differs.
uint16_t g_nextWord = 0;
// Walks the dictionary in a cycle and starts again at 0 after kLongWord - 1. Since all sections
// share the one counter, a name added in an early section changes the words of every name made
// after it.
uint16_t NextWord()
{
    const uint16_t w = g_nextWord;
    g_nextWord = uint16_t((g_nextWord + 1) % WorldScriptTest::kLongWord);
    return w;
}

// Stores the next values of the field through the setter, which must take each.
void Fill(FieldValues& values, const std::vector<uint32_t>& ids, const std::function<int(uint32_t, uint32_t)>& set,
          uint32_t max, uint32_t min = 0, size_t count = 0)
{
    // The ids must be as many as the subjects the FieldValues was made for, because values are
    // matched to ids by position.
    const std::vector<uint32_t> v = values.Next(max, min, count);
    const size_t n = count ? count : ids.size();
    // With a count, the setter is not called for the later ids at all, so their fields keep what
    // they had. EXPECT_EQ lets the loop go on, so one run reports each subject whose setter
    // refused its value.
    for (size_t s = 0; s < n; ++s) EXPECT_EQ(set(ids[s], v[s]), 1) << "subject " << ids[s] << ", value " << v[s];
}

// A field's setter and its range.
struct Setting {
    // A plain function pointer, so a capturing lambda cannot be listed here; setters that need a
    // field or an index bound go through Fill directly.
    int (*set)(uint32_t id, uint32_t v);
    uint32_t max;
    uint32_t min = 0;
};
void FillAll(FieldValues& values, const std::vector<uint32_t>& ids, std::initializer_list<Setting> settings)
{
    for (const Setting& f : settings) Fill(values, ids, f.set, f.max, f.min);
}

// The subjects' values of a flag handed out, with its opposite kept from the other fields.
std::vector<uint32_t> Flag(FieldValues& values)
{
    // Next never returns a uniform run, so at least one subject has the flag and at least one
    // lacks it.
    std::vector<uint32_t> v = values.Next(1);
    std::vector<uint32_t> opposite;
    for (uint32_t x : v) opposite.push_back(1 - x);
    // A script that reads the flag inverted would produce exactly this run, so no other field may
    // hold it. Each call can thus take two flag patterns: for {1,0,0}, {0,1,1} goes as well.
    values.Reserve(opposite);
    return v;
}

// The ability records' fields; the birth countries given, or handed out.
void FillAbilities(FieldValues& v, const std::vector<uint32_t>& a, const std::vector<uint32_t>& countries = {})
{
    // The ids in a are those of ability records, not of the horses, but there must be one per
    // subject, in the same order. Sharing the owner's FieldValues keeps ability runs apart from
    // the runs of the horse's own fields.
    if (countries.empty()) {
        Fill(v, a, SetAbilityBirthCountry, 8);
    } else {
        // Given countries bypass Next, so they must be reserved before FillAll draws the other
        // fields.
        v.Reserve(countries);
        for (size_t s = 0; s < a.size(); ++s) EXPECT_EQ(SetAbilityBirthCountry(a[s], countries[s]), 1);
    }
    FillAll(v, a, {{SetAbilitySpeed, 100, 1}, {SetAbilityStamina, 100}, {SetAbilityDistanceCode, 10},
                   {SetAbilityTemperament, 3}, {SetAbilityHealth, 3}, {SetAbilityFlexibility, 3},
                   {SetAbilityFlexibility2, 3}, {SetAbilityGuts, 3}, {SetAbilityTemperament2, 3},
                   {SetAbilitySurfaceAptitude, 2}, {SetAbilityCoatColour, 9}, {SetAbilityFaceMarking, 20},
                   {SetAbilityGuts2, 3}, {SetAbilityGrowthType, 3}, {SetAbilityGrowthTrait, 3}, {SetAbilityHealth2, 3},
                   {SetAbilitySpreadCode, 3}, {SetAbilityHeritableFlag, 1}});
}

// A pedigree entry named by two words, of a named line.
void NamePedigree(uint32_t id, uint32_t line)
{
    // Takes two words from the shared cycle, so the order of calls decides which entry gets which
    // name.
    EXPECT_EQ(SetPedigreeNamePart(id, 0, NextWord()), 1);
    EXPECT_EQ(SetPedigreeNamePart(id, 1, NextWord()), 1);
    EXPECT_EQ(SetPedigreeLine(id, line), 1);
}

void NameLine(uint32_t line, const char* name) { SetSireLineName(line, name); }

}  // namespace

const std::vector<uint32_t>& WorldScriptTest::Subjects(SubjectKind kind) { return kSubjects.at(kind); }

// The order is needed: AllocTables runs LoadNameDictionary, so the dictionary must already be
// written, and BuildWorld stores into tables that AllocTables creates.
void WorldScriptTest::SetUp()
{
    WidgetTest::SetUp();
    FontTable();
    WriteNameDictionary();
    WriteCalendar();
    AllocTables();
    BuildWorld();
}

void WorldScriptTest::WriteNameDictionary()
{
    std::vector<world::NameWordImage> words;
    // Words are appended in the order of kWords, which keeps a word's position equal to the index
    // NextWord gives out.
    for (const DictionaryWord& w : kWords) words.push_back(world::NameWordImage{{Code(w.kana), Code(w.latin)}, 1});
    PutFile(dir_ / kNameDictionaryFileName, world::NameDictionaryImage(words, {}));
}

// Fills the calendar in memory, tracks first, then races with common defaults, then the subjects'
// own conditions over those defaults, and writes it to disk at the end. A change made to calendar_
// after Write does not reach the file.
void WorldScriptTest::WriteCalendar()
{
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        calendar_.tracks.SetText(t, kTrackName, "T" + std::to_string(t));
        calendar_.tracks.Set(t, kTrackKind, KindOfTrackId(t));
    }
    struct Race {
        uint32_t id;
        uint32_t organiser;  // 0 central, 1 overseas, 2 regional
        const char* name;
        const char* shortName;
    };
    // Ids 10, 20 and 30 are the Race subjects, one for each organiser; the other races keep the
    // default class and distance index set in the loop below.
    const Race races[] = {
        {10, 0, "東京優駿（日本ダービー）", "日本ダービー"},
        {20, 1, "ブリーダーズカップクラシック", "ＢＣクラシック"},
        {30, 2, "高知県知事賞", "知事賞"},
        {40, 0, "皐月賞", "皐月賞"},
        {41, 0, "天皇賞（秋）", "天皇賞秋"},
        {42, 0, "有馬記念", "有馬記念"},
        {43, 0, "宝塚記念", "宝塚記念"},
        {50, 0, "阪神ジュベナイルフィリーズ", "阪神ＪＦ"},
        {51, 0, "朝日杯フューチュリティステークス", "朝日杯ＦＳ"},
        {52, 0, "ホープフルステークス", "ホープフル"},
        {53, 0, "マイルチャンピオンシップ", "マイルＣＳ"},
        // The longest names the calendar's sources may give a race.
        {60, 0, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶ", "ＡＢＣＤＥＦＧ"},
    };
    // Goes up with each race, so the twelve races open in weeks 0 to 11 and no two share a week.
    uint32_t week = 0;
    for (const Race& r : races) {
        // The kind follows from the organiser: race 10 (0) is opened as Kanto, race 20 (1) as
        // American and race 30 (2) as regional.
        const uint32_t kind = r.organiser == 0 ? kRaceKindKanto : r.organiser == 1 ? kRaceKindAmerican : kRaceKindRegional;
        const uint16_t code = calendar_.Open(kind, week++, 0, 9, r.id);
        // Open chooses the race's code, and the record must carry that same code, so it is copied
        // from the result instead of being written by hand.
        calendar_.races.Set(r.id, kRaceRecordCode, code);
        calendar_.races.Set(r.id, kRaceOrganiser, r.organiser);
        calendar_.races.Set(r.id, kRaceClass, 10);
        calendar_.races.Set(r.id, kRaceDistanceIndex, 7);
        calendar_.SetRaceName(r.id, r.name, r.shortName);
    }
    // The race subjects' conditions, each field its own run of values.
    FieldValues v(3);
    // The two flag runs withheld here leave four of the six that three subjects allow, and the
    // surface field takes one of them. The run {0, 1, 2} below is the organisers of races 10, 20
    // and 30.
    v.Reserve({1, 0, 1});
    v.Reserve({0, 1, 0});
    v.Reserve({0, 1, 2});
    const std::vector<uint32_t>& ids = Subjects(SubjectKind::Race);
    // Writes to the calendar in memory, since the game's race tables are not allocated yet. It
    // must run after the loop above, which would otherwise put class 10 and distance index 7 back
    // over the subjects' values.
    auto fill = [&](const Field& f, uint32_t max) {
        const std::vector<uint32_t> values = v.Next(max);
        for (size_t s = 0; s < ids.size(); ++s) calendar_.races.Set(ids[s], f, values[s]);
    };
    fill(kRaceAgeCondition, 3);
    fill(kRaceSurface, 1);
    fill(kRaceDistanceIndex, 27);
    fill(kRaceClass, 10);
    calendar_.ListGradedRacesInPlanOrder(kRaceCount - 1);
    PutFile(dir_ / kRaceCalendarFileName, calendar_.Write());
}

// Calls the functions in the order listed. They are gathered in one braced list, so each must have
// the same signature, taking nothing and returning nothing.
void WorldScriptTest::AllocTables()
{
    for (void (*alloc)() :
         {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocStallionTable, AllocBroodmareTable,
          AllocFoalTable, AllocPedigreeTable, AllocCareerTable, AllocSireLines, AllocManagedHorses, AllocFoalSlots,
          LoadNameDictionary, AllocUserNamePool, AllocOwnerTable, AllocOwnerSubTable, AllocFarmTable, AllocFarmSubTable,
          AllocFarmManagerTable, AllocFarmManagerSubTable, AllocTrainerTable, AllocTrainerSubTable, AllocJockeyTable,
          AllocJockeySubTable, AllocOrganizationTable, AllocSpecialPersonTable, AllocOwnerPrefTable, AllocChronology,
          AllocRaceTables})
        alloc();
}

// Fills one kind of subject per block, each with a FieldValues of its own, so runs are distinct
// within a block but may recur in another. Later blocks point to ids of earlier ones by number,
// such as foals to stallions and broodmares.
void WorldScriptTest::BuildWorld()
{
    // The counter is a global that outlives a test, so without the reset the names would depend on
    // which tests ran before.
    g_nextWord = 0;
    SetGameYearCounter(7);

    // ---- Trainers (and those of the race horses, by region) ----
    {
        const std::vector<uint32_t>& t = Subjects(SubjectKind::Trainer);
        FieldValues v(t.size());
        // Turns a table field into a setter of the form Fill expects. The field is captured by
        // value because the returned lambda outlives the parameter f.
        auto table = [](const Field& f) {
            return [f](uint32_t id, uint32_t x) { return g_TrainerTable.Set(id, f, x); };
        };
        Fill(v, t, table(kTrainerRegion), 21);
        Fill(v, t, table(kTrainerConditionType), 3);
        const std::vector<uint32_t> female = Flag(v);
        for (uint32_t k = 0; k < kTrainerSkills; ++k) Fill(v, t, table(TrainerSkillField(k)), 10);
        Fill(v, t, table(kTrainerPolicy), kTrainerPolicyMax);
        Fill(v, t, SetTrainerFriendship, 100);
        const char* family[] = {"伊藤", "松田", "藤沢"};
        const char* given[] = {"雄二", "国英", "和雄"};
        for (size_t s = 0; s < t.size(); ++s) {
            g_TrainerTable.Set(t[s], kTrainerFemale, female[s]);
            g_TrainerTable.Set(t[s], kTrainerGivenInitial, s == 1);
            g_TrainerTable.SetText(t[s], kTrainerFamilyName, family[s]);
            g_TrainerTable.SetText(t[s], kTrainerGivenName, given[s]);
        }
    }

    // ---- Sire lines ----
    const char* lines[] = {"", "サンデー", "ノーザン", "ナスルーラ", "ロベルト", "ミスプロ", "ヘイロー", "リボー", "テディ"};
    for (uint32_t l = 1; l < std::size(lines); ++l) NameLine(l, lines[l]);

    // ---- Race horses ----
    {
        const std::vector<uint32_t>& h = Subjects(SubjectKind::RaceHorse);
        const std::vector<uint32_t> abilities = {1000, 1001, 1002, 1003};
        FieldValues v(h.size());
        // Owners the club, another, the player, another; a colt, two fillies and a gelding;
        // the second is a foreign horse, the third and the foreign one bred in Japan.
        const uint32_t owners[] = {kPlayerClubOwner, 30, kPlayerOwner, 31};
        const uint32_t sexes[] = {0, 1, 2, 1};
        // These runs are set by hand below or follow from it: {0,0,1,0} marks the horse of
        // kPlayerOwner, {1,0,0,0} that of kPlayerClubOwner, {0,1,0,1} those of the other owners,
        // and {0,1,2,1} is the sexes. Reserving them first keeps a drawn field from looking like
        // one of them.
        for (const std::vector<uint32_t>& run : {std::vector<uint32_t>{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 2, 1},
                                                 {0, 1, 0, 1}, {1, 0, 0, 1}})
            v.Reserve(run);
        for (size_t s = 0; s < h.size(); ++s) {
            EXPECT_EQ(SetRaceHorseAbilityId(h[s], abilities[s]), 1);
            EXPECT_EQ(SetRaceHorseOwner(h[s], owners[s]), 1);
            EXPECT_EQ(SetRaceHorseSex(h[s], sexes[s]), 1);
            EXPECT_EQ(SetRaceHorseNamePart(h[s], 0, NextWord()), 1);
            EXPECT_EQ(SetRaceHorseNamePart(h[s], 1, NextWord()), 1);
            EXPECT_EQ(SetRaceHorseSire(h[s], Subjects(SubjectKind::Stallion)[s]), 1);
            // Each horse gets its own trainer, 70 to 73, none of which is a Trainer subject, so
            // the regions set below leave the trainer block's values alone.
            EXPECT_EQ(SetRaceHorseTrainer(h[s], 70 + uint32_t(s)), 1);
        }
        FillAbilities(v, abilities, {4, 2, 0, 7});
        // The trainers' regions come from the horses' FieldValues, so a horse's trainer region
        // cannot be confused with a field of the horse itself.
        Fill(v, {70, 71, 72, 73}, [](uint32_t t, uint32_t r) { return g_TrainerTable.Set(t, kTrainerRegion, r); }, 21);
        FillAll(v, h, {{SetRaceHorseAgeField, 7}, {SetRaceHorseSpecialFlag1, 1}, {SetRaceHorseSpecialFlag2, 1},
                       {SetRaceHorseScriptCode, 5}});
        const std::vector<uint32_t> base = v.Next(100, 20);
        for (size_t s = 0; s < h.size(); ++s) {
            EXPECT_EQ(SetRaceHorseBaseWeightCode(h[s], base[s]), 1);
            // The weight lies above the base by 3, 8, 13 and 18, so the difference tells the
            // horses apart as well. A base of 50 for the fourth horse gives 50 + 3 + 15 = 68, and
            // the largest possible code is 100 + 18 = 118.
            EXPECT_EQ(SetRaceHorseWeightCode(h[s], base[s] + 3 + uint32_t(s) * 5), 1);
        }
        FillAll(v, h, {{SetRaceHorseGrowthReserve, 100}, {SetRaceHorseDevelopment, 100}, {SetRaceHorseReputation, 100},
                       {SetRaceHorseFatigue, 100}, {SetRaceHorseConditionField, 50}, {SetRaceHorseConditionTrend, 3},
                       {SetRaceHorseClass, 6}, {SetRaceHorseG1Wins, 255}, {SetRaceHorseOverseasG1Wins, 255},
                       {SetRaceHorseTotalEarnings, 999999}, {SetRaceHorseClassEarnings, 999999}, {SetRaceHorsePlace, 2},
                       {SetRaceHorseAilment, 5}, {SetRaceHorseRestWeeks, 52}, {SetRaceHorseTravelDirection, 2},
                       {SetRaceHorseTravelWeeks, 4}, {SetRaceHorseRetireState, 2}, {SetRaceHorseRacedAbroad, 1},
                       {SetRaceHorseBuildType, 2}, {SetRaceHorseQuirk1, 2}, {SetRaceHorseQuirk2, 2},
                       {SetRaceHorseQuirk3, 2}, {SetRaceHorseExperience, 100, 50}, {SetRaceHorseExperienceLevel, 49},
                       {SetRaceHorseAcquisition, 3}});

        // A short-record horse beside them.
        EXPECT_EQ(SetRaceHorseAbilityId(kShortHorse, 1004), 1);
        // Only the ability link, the speed and the first name part are set for this horse; it is
        // no subject and draws nothing from v.
        EXPECT_EQ(SetAbilitySpeed(1004, 55), 1);
        EXPECT_EQ(SetRaceHorseNamePart(kShortHorse, 0, NextWord()), 1);
    }

    // ---- Stallions: their pedigree entries 200.., sires 210.., dams 214.. ----
    {
        const std::vector<uint32_t>& st = Subjects(SubjectKind::Stallion);
        const std::vector<uint32_t> abilities = {1100, 1101, 1102, 1103};
        FieldValues v(st.size());
        for (size_t s = 0; s < st.size(); ++s) {
            // Position s gives entry 200 + s, sire 210 + s and dam 214 + s. The sires end at 213,
            // so a fifth stallion would run into the dams' entries.
            const uint32_t p = 200 + uint32_t(s);
            EXPECT_EQ(SetStallionAbilityIndex(st[s], abilities[s]), 1);
            EXPECT_EQ(SetStallionPedigree(st[s], p), 1);
            NamePedigree(p, 1 + uint32_t(s));
            NamePedigree(210 + uint32_t(s), 5);
            NamePedigree(214 + uint32_t(s), 6);
            EXPECT_EQ(SetPedigreeSire(p, 210 + uint32_t(s)), 1);
            EXPECT_EQ(SetPedigreeDam(p, 214 + uint32_t(s)), 1);
        }
        FillAbilities(v, abilities);
        FillAll(v, st, {{SetStallionFeeLevel, 100}, {SetStallionStudYears, 31}, {SetStallionLocalStudYears, 31},
                        {SetStallionReputation, 100}, {SetStallionAgeField, 31}, {SetStallionBodySize, 2},
                        {SetStallionStudStatus, 2}, {SetStallionBookFull, 1}, {SetStallionBodyLength, 2},
                        {SetStallionProgenyGradedWins, 999}, {SetStallionProgenyG1Wins, 999},
                        {SetStallionDomesticEarnings, 999999}, {SetStallionRankingEarnings, 999999},
                        {SetStallionRegionalEarnings, 999999}, {SetStallionAmericaEarnings, 999999},
                        {SetStallionEuropeEarnings, 999999}, {SetStallionStarts, 255}, {SetStallionWins, 255},
                        {SetStallionG1Wins, 255}, {SetStallionMatingsThisSeason, 255}, {SetStallionFoalsThisYear, 255},
                        {SetStallionFoalsLastYear, 255}, {SetStallionActiveRunners, 255},
                        {SetStallionSiresAtStud, 255}});
        // Each big win, notable offspring name and notable race held by its own subjects.
        for (uint32_t k = 0; k < kStallionNotables; ++k) {
            // Three separate flag runs, so having a win, a name and a race vary independently.
            // Four subjects allow 14 flag runs, and the heritable flag and the full book take two,
            // which leaves enough for at most four notables at three runs each.
            const std::vector<uint32_t> win = v.Next(1), name = v.Next(1), race = v.Next(1);
            for (size_t s = 0; s < st.size(); ++s) {
                EXPECT_EQ(SetStallionBigWin(st[s], k, win[s] ? kFirstOtherRace + k : 0xFFFF), 1);
                // Both words come from the cycle or both are kNoNameId, so a name is never half
                // present. Subjects without a name take no words.
                const uint32_t w0 = name[s] ? NextWord() : kNoNameId, w1 = name[s] ? NextWord() : kNoNameId;
                EXPECT_EQ(SetStallionNotableOffspringNameWord(st[s], k, 0, w0), 1);
                EXPECT_EQ(SetStallionNotableOffspringNameWord(st[s], k, 1, w1), 1);
                // Offspring races start ten ids above the big wins, so for fewer than eleven
                // notables the two kinds of race never share an id.
                EXPECT_EQ(SetStallionNotableOffspringRace(st[s], k, race[s] ? kFirstOtherRace + 10 + k : 0xFFFF), 1);
            }
        }
    }

    // ---- Broodmares: their pedigree entries 220.. ----
    {
        const std::vector<uint32_t>& b = Subjects(SubjectKind::Broodmare);
        const std::vector<uint32_t> abilities = {1200, 1201, 1202};
        FieldValues v(b.size());
        for (size_t s = 0; s < b.size(); ++s) {
            EXPECT_EQ(SetBroodmareAbilityId(b[s], abilities[s]), 1);
            EXPECT_EQ(SetBroodmarePedigree(b[s], 220 + uint32_t(s)), 1);
            NamePedigree(220 + uint32_t(s), 2);
        }
        FillAbilities(v, abilities);
        FillAll(v, b, {{SetBroodmarePrice, 999}, {SetBroodmareQuality, 100}, {SetBroodmareAgeField, 31},
                       {SetBroodmareFoaled, 1}, {SetBroodmareStudYears, 31}, {SetBroodmareYearsWithOwner, 31},
                       {SetBroodmareFoalCount, 15}, {SetBroodmarePregnancy, 3}, {SetBroodmareBodySize, 2},
                       {SetBroodmareRetirement, 2}, {SetBroodmareBestProgenyClass, 3}, {SetBroodmareStarts, 255},
                       {SetBroodmareWins, 255}, {SetBroodmareG1Wins, 255}});
    }

    // ---- Young horses: by the first three stallions out of the broodmares ----
    {
        const std::vector<uint32_t>& f = Subjects(SubjectKind::Foal);
        const std::vector<uint32_t> abilities = {1300, 1301, 1302, 1303};
        FieldValues v(f.size());
        const uint32_t owners[] = {kPlayerOwner, 30, kPlayerOwner, 31};
        // The pattern of foals owned by kPlayerOwner, the first and the third.
        v.Reserve({1, 0, 1, 0});
        for (size_t s = 0; s < f.size(); ++s) {
            EXPECT_EQ(SetFoalAbilityId(f[s], abilities[s]), 1);
            EXPECT_EQ(SetFoalOwner(f[s], owners[s]), 1);
            EXPECT_EQ(SetFoalSire(f[s], Subjects(SubjectKind::Stallion)[s]), 1);
            // There are four foals and three broodmares, so the dams wrap: foal 23 is by stallion
            // 6 out of broodmare 10, the dam of foal 20 too.
            EXPECT_EQ(SetFoalDam(f[s], Subjects(SubjectKind::Broodmare)[s % 3]), 1);
        }
        // The first has a name given in the player's slot; the third is the player's unnamed.
        EXPECT_EQ(SetFoalSlotFoal(0, f[0]), 1);
        EXPECT_EQ(SetFoalSlotName(0, "ハナコ"), 1);
        // The slot is tied to the foal but gets no name, unlike slot 0.
        EXPECT_EQ(SetFoalSlotFoal(1, f[2]), 1);
        const std::vector<uint32_t> sex = Flag(v);
        for (size_t s = 0; s < f.size(); ++s) EXPECT_EQ(SetFoalSex(f[s], sex[s]), 1);
        FillAbilities(v, abilities);
        FillAll(v, f, {{SetFoalAgeField, 2}, {SetFoalAcquisition, 3}, {SetFoalBodySize, 2}, {SetFoalSpecialFlag1, 1},
                       {SetFoalSpecialFlag2, 1}, {SetFoalValueCode, 999}, {SetFoalPriceCode, 9999},
                       {SetFoalReputation, 100}, {SetFoalGrowthReserve, 100}, {SetFoalDevelopment, 100},
                       {SetFoalExperience, 100}, {SetFoalQuirk1, 2}, {SetFoalQuirk2, 2}, {SetFoalQuirk3, 2}});
    }

    // ---- Pedigree entries: sires 110.., dams 113.. ----
    {
        const std::vector<uint32_t>& p = Subjects(SubjectKind::Pedigree);
        FieldValues v(p.size());
        for (size_t s = 0; s < p.size(); ++s) {
            NamePedigree(p[s], 3 + uint32_t(s));
            NamePedigree(110 + uint32_t(s), 7);
            NamePedigree(113 + uint32_t(s), 8);
            EXPECT_EQ(SetPedigreeSire(p[s], 110 + uint32_t(s)), 1);
            EXPECT_EQ(SetPedigreeDam(p[s], 113 + uint32_t(s)), 1);
        }
        const std::vector<uint32_t> heir = Flag(v);
        for (size_t s = 0; s < p.size(); ++s) EXPECT_EQ(SetPedigreeBranchHeir(p[s], heir[s]), 1);
        // The tightest block for small ranges: seven fields of 0..2 share 18 usable runs, and the
        // heir flag with its opposite and the two last fields take four of the six flag runs.
        FillAll(v, p, {{SetPedigreeShortDistFactor, 2}, {SetPedigreeLongDistFactor, 2}, {SetPedigreeHealthFactor, 2},
                       {SetPedigreeFlexibilityFactor, 2}, {SetPedigreeGutsFactor, 2}, {SetPedigreeDirtFactor, 2},
                       {SetPedigreeGrowthMark, 2}, {SetPedigreeTemperFactor, 1}, {SetPedigreeFactorKnown, 1}});
    }

    // ---- Jockeys: of Kanto and Kansai (detailed), a foreign and a regional one (short) ----
    {
        const std::vector<uint32_t>& j = Subjects(SubjectKind::Jockey);
        FieldValues v(j.size());
        const uint32_t regions[] = {0, 1, 3, 10};
        // The single-subject patterns are withheld so that a flag cannot read as a test for one
        // particular jockey, and {0,1,3,10} because the regions are set by hand.
        for (const std::vector<uint32_t>& run :
             {std::vector<uint32_t>{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 3, 10}})
            v.Reserve(run);
        const char* family[] = {"武", "岡部", "デザーモ", "石崎"};
        const char* given[] = {"豊", "幸雄", "ケント", "隆之"};
        for (size_t s = 0; s < j.size(); ++s) {
            EXPECT_EQ(SetJockeyRegion(j[s], regions[s]), 1);
            EXPECT_EQ(SetJockeyFamilyName(j[s], family[s]), 1);
            EXPECT_EQ(SetJockeyGivenName(j[s], given[s]), 1);
            EXPECT_EQ(SetJockeyGivenInitial(j[s], s == 0), 1);
        }
        const std::vector<uint32_t> female = Flag(v);
        for (size_t s = 0; s < j.size(); ++s) EXPECT_EQ(SetJockeyFemale(j[s], female[s]), 1);
        FillAll(v, j, {{SetJockeyAbility0, kJockeyAbilityMax}, {SetJockeyAbility1, kJockeyAbilityMax},
                       {SetJockeyAbility2, kJockeyAbilityMax}});
        // The detailed records' own fields (the short ones read the accessors' constants).
        Fill(v, j, SetJockeyAgeOffset, 63, 0, 2);
        // The count of 2 limits the draw to jockeys 5 and 12; the run is {x, y, 0, 0}, and the
        // setter is not called for 310 and 380.
        Fill(v, j, SetJockeyFriendship, 100, 0, 2);
        // The index k must be captured, so these go through Fill one at a time. Each of the twelve
        // skills gets its own run, which exposes a wrong index as well as a wrong jockey.
        for (uint32_t k = 0; k < 12; ++k)
            Fill(v, j, [k](uint32_t id, uint32_t x) { return SetJockeySkillValue(id, k, x); }, 200, 0, 2);
    }

    // ---- Special persons ----
    {
        const std::vector<uint32_t>& sp = Subjects(SubjectKind::SpecialPerson);
        FieldValues v(sp.size());
        for (const std::vector<uint32_t>& run : {std::vector<uint32_t>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) v.Reserve(run);
        // With the three single-person patterns reserved, the runs left are {1,1,0}, {1,0,1} and
        // {0,1,1}, so exactly two of the three persons have the flag.
        const std::vector<uint32_t> female = Flag(v);
        const char* family[] = {"秋山", "北村", "南"};
        const char* given[] = {"ゆかり", "健一", "さくら"};
        for (size_t s = 0; s < sp.size(); ++s) {
            g_SpecialPersonTable.Set(sp[s], kSpecialPersonFemale, female[s]);
            g_SpecialPersonTable.SetText(sp[s], kSpecialPersonFamilyName, family[s]);
            g_SpecialPersonTable.SetText(sp[s], kSpecialPersonGivenName, given[s]);
        }
        EXPECT_EQ(SetSelectedSpecialPerson(2), 1);
    }

    // ---- Farm managers: two detailed, one short ----
    {
        const std::vector<uint32_t>& m = Subjects(SubjectKind::FarmManager);
        FieldValues v(m.size());
        v.Reserve({1, 0, 0});
        const std::vector<uint32_t> female = Flag(v);
        const char* family[] = {"吉田", "岡田", "社台"};
        const char* given[] = {"照哉", "繁幸", "善哉"};
        for (size_t s = 0; s < m.size(); ++s) {
            EXPECT_EQ(SetFarmManagerFemale(m[s], female[s]), 1);
            EXPECT_EQ(SetFarmManagerFamilyName(m[s], family[s]), 1);
            EXPECT_EQ(SetFarmManagerGivenName(m[s], given[s]), 1);
        }
        FillAll(v, m, {{SetFarmManagerAppraisalLevel, kFarmManagerLevelMax},
                       {SetFarmManagerPedigreeLevel, kFarmManagerLevelMax},
                       {SetFarmManagerBreedingLevel, kFarmManagerLevelMax},
                       {SetFarmManagerRearingLevel, kFarmManagerLevelMax}});
        // Only managers 0 and 2 take a standing; the setter is not called for manager 50.
        Fill(v, m, SetFarmManagerStanding, 100, 0, 2);
    }

    // ---- Farms; the player's farm 41 is managed by manager 2 ----
    {
        const std::vector<uint32_t>& f = Subjects(SubjectKind::Farm);
        FieldValues v(f.size());
        // A breeding farm, a stallion station, the player's farm.
        const char* names[] = {"ノーザン", "下河辺", "オーナー"};
        const uint32_t suffixes[] = {1, 3, 2};
        // The suffix kinds are set by hand, so their run is reserved before any farm field is
        // drawn.
        v.Reserve({1, 3, 2});
        for (size_t s = 0; s < f.size(); ++s) {
            EXPECT_EQ(SetFarmName(f[s], names[s]), 1);
            EXPECT_EQ(SetFarmSuffixKind(f[s], suffixes[s]), 1);
        }
        Fill(v, f, SetFarmLocation, kFarmLocations - 1);
        Fill(v, f, SetFarmScale, 3);
        for (auto set : {SetFarmPastureLevel, SetFarmSlopeLevel, SetFarmTrackLevel, SetFarmNurseryLevel,
                         SetFarmStallionBarnLevel, SetFarmRestBarnLevel, SetFarmTourismLevel, SetFarmVetLevel,
                         SetFarmSpaLevel})
            Fill(v, f, set, kFarmFacilityMax);
        Fill(v, f, SetFarmRating, kFarmRatingMax);
        // Manager 2 is the second FarmManager subject and has a detailed record, so a script that
        // goes from the farm to its manager finds filled fields.
        EXPECT_EQ(SetFarmManager(kPlayerFarm, 2), 1);
    }

    // ---- Owners: 13 and 23, whom the scripts name, and two others; the player ----
    {
        const std::vector<uint32_t>& o = Subjects(SubjectKind::Owner);
        FieldValues v(o.size());
        // Patterns that single out owner 13 and, below, owner 23, so no drawn flag can stand in
        // for a check of either id.
        v.Reserve({1, 0, 0, 0});
        v.Reserve({0, 1, 0, 0});
        const char* family[] = {"金子", "関口", "近藤", "前田"};
        const char* given[] = {"真人", "房朗", "利一", "幸治"};
        for (size_t s = 0; s < o.size(); ++s) {
            EXPECT_EQ(SetOwnerFamilyName(o[s], family[s]), 1);
            EXPECT_EQ(SetOwnerGivenName(o[s], given[s]), 1);
        }
        Fill(v, o, SetOwnerRegion, 21);
        const std::vector<uint32_t> female = Flag(v);
        for (size_t s = 0; s < o.size(); ++s) EXPECT_EQ(SetOwnerFemale(o[s], female[s]), 1);
        FillAll(v, o, {{SetOwnerScale, 3}, {SetOwnerFame, 50000}, {SetOwnerFriendship, 100}});
        // Two separate runs, so owning a company and owning a farm do not go together. With two
        // patterns reserved and up to two gone to the female flag, at least eight flag runs remain
        // for the preferences after these.
        const std::vector<uint32_t> company = v.Next(1), farm = v.Next(1);
        for (size_t s = 0; s < o.size(); ++s) {
            if (company[s]) {
                EXPECT_EQ(SetOwnerCompanyName(o[s], s ? "関口興業株式会社" : "金子ＨＤ"), 1);
            }
            // Four owners share three farms by position, so the fourth would get the first farm,
            // 3. Those without a farm get kFarmNone stored explicitly.
            EXPECT_EQ(SetOwnerFarm(o[s], farm[s] ? Subjects(SubjectKind::Farm)[s % 3] : kFarmNone), 1);
        }
        // The limits come from kOwnerPrefFields, so a field added there is covered without a
        // change here, as long as unused runs remain within its range.
        for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n)
            Fill(v, o, [n](uint32_t id, uint32_t x) { return SetOwnerPrefField(id, n, x); },
                 kOwnerPrefFields[n].max);
        // An owner of the short records whose id indexes an organisation's preferences.
        EXPECT_EQ(SetOwnerFamilyName(kOwnerWithoutPrefs, "大川"), 1);
        // Every field gets 1 and not 0, so a read that reaches these preferences through this
        // owner gives a nonzero value instead of one that looks empty.
        for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n)
            EXPECT_EQ(SetOwnerPrefField(kOwnerWithoutPrefs, n, 1), 1);
        // The player.
        EXPECT_EQ(SetOwnerFamilyName(kPlayerOwner, "山田"), 1);
        EXPECT_EQ(SetOwnerGivenName(kPlayerOwner, "太郎"), 1);
        EXPECT_EQ(SetOwnerFame(kPlayerOwner, 3210), 1);
    }

    // ---- Organisations ----
    {
        const std::vector<uint32_t>& g = Subjects(SubjectKind::Organization);
        FieldValues v(g.size());
        // Keeps the flag from singling out the second organisation; the flag drawn next is one of
        // the five other patterns.
        v.Reserve({0, 1, 0});
        const std::vector<uint32_t> female = Flag(v);
        const char* family[] = {"日本", "東京", "関西"};
        const char* given[] = {"一郎", "花子", "次郎"};
        for (size_t s = 0; s < g.size(); ++s) {
            g_OrganizationTable.Set(g[s], kOrganizationFemale, female[s]);
            g_OrganizationTable.SetText(g[s], kOrganizationFamilyName, family[s]);
            g_OrganizationTable.SetText(g[s], kOrganizationGivenName, given[s]);
        }
        Fill(v, g, SetOrganizationRelation, 100);
    }

    // ---- The player and the date: period 10, week 2 (month 9, its week 3), Saturday ----
    EXPECT_EQ(SetMoney(123456), 1);
    // Values with a single holder are written by hand, because FieldValues refuses every run of
    // one subject as uniform. Tests that expect text made from them depend on these exact numbers.
    EXPECT_EQ(SetBirthdayMonth(4), 1);
    EXPECT_EQ(SetBirthdayDay(20), 1);
    EXPECT_EQ(SetPlayerFormOfAddress("社長"), 1);
    EXPECT_EQ(SetCurrentPeriod(10), 1);
    EXPECT_EQ(SetCurrentWeek(2), 1);
    EXPECT_EQ(SetWeekPhase(1), 1);
}
