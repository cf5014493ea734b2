// The checker of the persons of the initial world, FRLDATA2.FRL: the container read and decoded
// as the game reads it, its images loaded through the tables' own load functions, and the
// owners, their preferences, the organisations and the special persons held to what the game
// relies on. The farms, farm managers, trainers and jockeys are still their none records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/file_body.h"
#include "database/horse_names.h"
#include "database/person_file.h"
#include "database/person_names.h"
#include "platform/platform.h"
#include "silks.h"
#include "support/framework_fixture.h"
#include "world_writer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

std::string Utf8(const std::string& sjis) { return plat::Cp932ToUtf8(sjis); }

bool IsKatakanaCode(uint8_t c) { return (c >= 1 && c <= 86) || c == kNameCodeLongVowel; }

// A packed reading of 1..16 katakana, ended within its field.
bool IsKatakanaReading(const char* field)
{
    const size_t n = strnlen(field, kPackedReadingFieldSize);
    return n >= 1 && n < kPackedReadingFieldSize &&
           std::all_of(field, field + n, [](char c) { return IsKatakanaCode(uint8_t(c)); });
}

bool IsKatakanaText(const std::string& sjis)
{
    uint8_t code[64];
    const uint32_t n = EncodeNameText(sjis.c_str(), code, sizeof code);
    char back[128];
    DecodeNameText(code, back, sizeof back);
    return n > 0 && back == sjis && std::all_of(code, code + n, IsKatakanaCode);
}

bool IsJapaneseRegion(uint32_t region) { return region <= 1 || region >= 8; }

// The crown words of names/words.tsv by NameId, with their languages.
std::map<uint32_t, std::string> CrownWords()
{
    const world::SourceTable table(fs::path(FURLONGA_WORLD_DATA) / "names" / "words.tsv", {"crown", "lang"});
    std::map<uint32_t, std::string> crowns;
    for (size_t row = 0; row < table.Rows().size(); ++row)
        if (table.Flag(table.Rows()[row], "crown")) crowns[uint32_t(row)] = table.Get(table.Rows()[row], "lang");
    return crowns;
}

// The owners of the fixed story lines and events, which must be ordinary owners of Kanto and
// Kansai: the story owners, the rivals before a race, and the owners met at a first acquaintance.
const uint32_t kStoryOwners[] = {13, 23, 7, 35, 11};
const uint32_t kEventOwners[] = {3,  5,  12, 16, 17, 26, 33, 1,  9,  20, 27, 34, 29, 6,  10, 38,
                                 39, 31, 19, 37, 4,  15, 28, 32, 25, 30, 22, 18, 14, 8,  21};

class PersonFileChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        LoadNameDictionary();
        AllocOwnerTable();
        AllocOwnerSubTable();
        AllocOwnerPrefTable();
        AllocOrganizationTable();
        AllocSpecialPersonTable();

        std::ifstream in(fs::path(FURLONGA_GAME_DIR) / kPersonFileName, std::ios::binary);
        file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_EQ(file_.size(), kPersonFilePayloadSize + kFileBodyHeader);
        payload_.resize(kPersonFilePayloadSize);
        ASSERT_EQ(DecodeFileBody(file_.data(), payload_.data(), kPersonFilePayloadSize), 1);
        LoadOwnerImage(Image(0));
        LoadOwnerSubImage(Image(1));
        LoadOrganizationImage(Image(10));
        LoadSpecialPersonImage(Image(11));
        LoadOwnerPrefImage(Image(12));
    }

    const uint8_t* Image(uint32_t k) const { return payload_.data() + PersonFileOffset(k); }

    Bytes file_, payload_;
};

TEST_F(PersonFileChecker, TheImagesLieInOrderWithTheirNoneRecords)
{
    for (uint32_t k = 0; k < kPersonFileImages; ++k) {
        const TableLayout& layout = *kPersonFileTables[k];
        SCOPED_TRACE(layout.name);
        Bytes none(layout.recordSize);
        WriteNoneRecord(layout, none.data());
        const uint8_t* last = Image(k) + size_t(layout.count) * layout.recordSize;
        EXPECT_TRUE(std::equal(none.begin(), none.end(), last));
        // The tables of the farms, farm managers, trainers and jockeys hold nothing else yet.
        if (k >= 2 && k < 10) {
            const Bytes zero(size_t(layout.count) * layout.recordSize, 0);
            EXPECT_TRUE(std::equal(zero.begin(), zero.end(), Image(k)));
        }
    }
    // The loaded tables read their none records for ids out of range.
    EXPECT_EQ(GetOwnerFriendship(238), 100u);
    EXPECT_EQ(GetOwnerFarm(238), 98u);
    EXPECT_EQ(GetOwnerFaceId(238), 1023u);
    EXPECT_EQ(GetOwnerTrainer(238, 1), 222u);
    EXPECT_EQ(GetOwnerCrownName(238, 0), kNoNameId);
    EXPECT_EQ(GetOrganizationFaceId(6), 1023u);
    EXPECT_EQ(GetSpecialPersonFaceId(3), 1023u);
    EXPECT_EQ(GetOwnerPrefField(64, 28), 0u);
}

TEST_F(PersonFileChecker, TheComputerOwners)
{
    uint32_t women = 0, companies = 0, regions[2] = {};
    for (uint32_t id = 0; id < 40; ++id) {
        SCOPED_TRACE(testing::Message() << id << " " << Utf8(GetOwnerFullName(id)));
        EXPECT_TRUE(IsOwnerSlotUsed(id));
        ASSERT_LE(GetOwnerRegion(id), 1u);
        ++regions[GetOwnerRegion(id)];
        EXPECT_GE(std::strlen(GetOwnerGivenName(id)), 1u);
        EXPECT_TRUE(IsKatakanaReading(GetOwnerReadingField(id)));
        women += IsOwnerFemale(id);
        companies += HasOwnerCompanyName(id);
        // One trainer of Kanto and one of Kansai.
        const uint32_t a = GetOwnerTrainer(id, 0), b = GetOwnerTrainer(id, 1);
        EXPECT_TRUE((a < 50 && b >= 50 && b < 100) || (b < 50 && a >= 50 && a < 100)) << a << " " << b;
        // Nothing of this year yet, no friendship and no flag.
        EXPECT_EQ(GetOwnerPrizeMoney(id), 0u);
        EXPECT_EQ(GetOwnerFriendship(id), 0u);
        EXPECT_EQ(IsOwnerTalkedThisWeek(id) + HasOwnerWinMilestone(id) + IsRivalOwnerLeaving(id), 0u);
        EXPECT_LE(GetOwnerScale(id), 3u);
        // Farms and faces come with the farms and faces of the world.
        EXPECT_EQ(GetOwnerFarm(id), 98u);
        EXPECT_EQ(GetOwnerFaceId(id), 1023u);
    }
    EXPECT_GE(regions[0], 10u);
    EXPECT_GE(regions[1], 10u);
    EXPECT_GT(women, 0u);
    EXPECT_LT(women, 20u);
    EXPECT_GT(companies, 0u);
    EXPECT_LT(companies, 40u);
}

// The career figures agree with each other: wins hold the G1 wins, which hold the overseas ones
// and the big-race wins; more of every figure never means less fame; last year's ranking is the
// order of last year's money, and each year's ranking places every owner.
TEST_F(PersonFileChecker, TheCareersAgree)
{
    for (uint32_t id = 0; id < 40; ++id) {
        SCOPED_TRACE(id);
        EXPECT_LE(GetOwnerG1Wins(id), GetOwnerWins(id));
        EXPECT_LE(GetOwnerOverseasG1Wins(id), GetOwnerG1Wins(id));
        uint32_t bigRaces = 0;
        for (uint32_t k = 0; k < 21; ++k) bigRaces += GetOwnerBigRaceWins(id, k);
        EXPECT_LE(bigRaces, GetOwnerG1Wins(id));
        EXPECT_GT(GetOwnerLastYearPrizeMoney(id), 0u);
        EXPECT_EQ(GetOwnerFame(id) > 0, GetOwnerWins(id) > 0);
        for (uint32_t other = 0; other < 40; ++other)
            if (GetOwnerWins(id) >= GetOwnerWins(other) && GetOwnerG1Wins(id) >= GetOwnerG1Wins(other) &&
                GetOwnerOverseasG1Wins(id) >= GetOwnerOverseasG1Wins(other))
                EXPECT_GE(GetOwnerFame(id), GetOwnerFame(other)) << other;
        for (uint32_t other = 0; other < 40; ++other) {
            const uint32_t m = GetOwnerLastYearPrizeMoney(id), n = GetOwnerLastYearPrizeMoney(other);
            const uint32_t r = GetOwnerRankHistory(id, 0), s = GetOwnerRankHistory(other, 0);
            EXPECT_EQ(m > n, r < s) << other;
            EXPECT_EQ(m == n, r == s) << other;
        }
    }
    for (uint32_t year = 0; year < 5; ++year) {
        std::vector<uint32_t> ranks;
        for (uint32_t id = 0; id < 40; ++id) ranks.push_back(GetOwnerRankHistory(id, year));
        std::sort(ranks.begin(), ranks.end());
        for (uint32_t p = 0; p < ranks.size(); ++p) {
            // The first of equal owners holds the place; the next place is its count on.
            if (p == 0 || ranks[p] != ranks[p - 1]) EXPECT_EQ(ranks[p], p) << "year " << year;
        }
    }
}

// The colours of 0..47 are each one the colours editor accepts, and no two look the same.
TEST_F(PersonFileChecker, EveryOwnerHasColoursOfItsOwn)
{
    std::vector<world::Silks> seen;
    for (uint32_t id = 0; id < 48; ++id) {
        const world::Silks s = world::SilksOfWord(GetOwnerSilksWord(id));
        EXPECT_EQ(world::SilksWord(s), GetOwnerSilksWord(id)) << id << ": reserved bits";
        EXPECT_TRUE(world::SilksEditorAccepts(s)) << id;
        for (size_t other = 0; other < seen.size(); ++other) EXPECT_FALSE(world::SilksLookSame(s, seen[other])) << id << " " << other;
        seen.push_back(s);
    }
    for (uint32_t id = 59; id < 238; ++id) EXPECT_TRUE(world::SilksEditorAccepts(world::SilksOfWord(GetOwnerSilksWord(id)))) << id;
}

TEST_F(PersonFileChecker, FullNamesAreUniqueAndReadingsKatakana)
{
    std::set<std::string> names;
    for (uint32_t id = 0; id < 238; ++id) {
        if (!IsOwnerSlotUsed(id)) continue;
        SCOPED_TRACE(testing::Message() << id << " " << Utf8(GetOwnerFullName(id)));
        EXPECT_LE(std::strlen(GetOwnerFamilyName(id)), 8u);
        EXPECT_LE(std::strlen(GetOwnerGivenName(id)), 8u);
        EXPECT_LE(std::strlen(GetOwnerCompanyName(id)), 16u);
        EXPECT_TRUE(names.insert(GetOwnerFullName(id)).second);
        EXPECT_TRUE(IsKatakanaReading(GetOwnerReadingField(id)));
        if (!IsJapaneseRegion(GetOwnerRegion(id))) {
            EXPECT_TRUE(IsKatakanaText(GetOwnerFamilyName(id)));
            EXPECT_TRUE(IsKatakanaText(GetOwnerGivenName(id)));
        }
    }
}

// Crown names are crown words, each given to one owner, with a position each and a rule; the
// Japanese ones belong to owners in Japan and the French ones to French owners.
TEST_F(PersonFileChecker, CrownNames)
{
    const std::map<uint32_t, std::string> crownWords = CrownWords();
    std::set<uint32_t> given;
    for (uint32_t id = 0; id < 238; ++id) {
        SCOPED_TRACE(id);
        const bool detailed = id < 58;
        const WorldTable& table = detailed ? g_OwnerTable : g_OwnerSubTable;
        const OwnerSharedFields& f = detailed ? kOwnerShared : kOwnerSubShared;
        const uint32_t index = detailed ? id : id - 58;
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t word = table.Get(index, f.crownName[k]);
            EXPECT_EQ(word != kNoNameId, GetOwnerCrownNamePosition(id, k) != 0) << k;
            if (word == kNoNameId) continue;
            ASSERT_TRUE(crownWords.count(word)) << word;
            EXPECT_TRUE(IsDictionaryNameId(word) && IsNameWordNeverAuto(word)) << word;
            EXPECT_TRUE(given.insert(word).second) << word << " has two owners";
            const std::string& lang = crownWords.at(word);
            EXPECT_EQ(lang == "ja", IsJapaneseRegion(GetOwnerRegion(id))) << word;
            if (lang == "fr") EXPECT_EQ(GetOwnerRegion(id), 5u);
            char text[kNameWordTextSize];
            GetNameWordText(word, text, 0);
            EXPECT_STREQ(GetOwnerCrownNameText(id, k), text);
        }
        if (table.Get(index, f.crownName[1]) != kNoNameId) EXPECT_NE(table.Get(index, f.crownName[0]), kNoNameId);
        EXPECT_LE(GetOwnerCrownNameRule(id), 2u);
    }
    for (uint32_t id = 0; id < 40; ++id) EXPECT_GE(CountOwnerCrownNames(id), 1u) << id;
    // Owner 23 names the rival of its story after its first crown name.
    EXPECT_NE(GetOwnerCrownName(23, 0), kNoNameId);
    EXPECT_NE(GetOwnerCrownNamePosition(23, 0), 0u);
}

TEST_F(PersonFileChecker, TheStoryAndEventOwnersAreOrdinaryOwners)
{
    for (uint32_t id : kEventOwners) {
        EXPECT_LT(id, 40u);
        EXPECT_TRUE(IsOwnerSlotUsed(id)) << id;
        EXPECT_LE(GetOwnerRegion(id), 1u) << id;
    }
    for (uint32_t id : kStoryOwners) EXPECT_TRUE(IsOwnerSlotUsed(id) && GetOwnerRegion(id) <= 1) << id;
    // The collectors buy young horses at the sale and in private deals.
    for (uint32_t id : {13u, 23u, 7u}) {
        EXPECT_EQ(GetOwnerPrefFoalSale(id), 2u) << id;
        EXPECT_EQ(GetOwnerPrefWeanlingDeals(id), 2u) << id;
    }
    EXPECT_EQ(GetOwnerPrefBroodmareSale(13), 2u);
    // Owner 35 races abroad and sends mares to stallions abroad.
    EXPECT_EQ(GetOwnerPrefOverseasRacing(35), 2u);
    EXPECT_EQ(GetOwnerPrefOverseasStallion(35), 1u);
    EXPECT_GE(GetOwnerOverseasG1Wins(35), 1u);
    // Owner 11 is a man ("him" in his story line).
    EXPECT_EQ(IsOwnerFemale(11), 0u);
}

// The free slots are as ResetOwner leaves them; 40..47 keep their colours (the race hall's
// trial opponents wear those of 40 and 43), the others have none, and nothing of a career.
TEST_F(PersonFileChecker, TheFreeSlotsAreReset)
{
    for (uint32_t id = 40; id <= 58; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsOwnerSlotUsed(id));
        const uint8_t* record = id < 58 ? OwnerRecord(id) : g_OwnerSubTable.Record(0);
        const uint32_t size = id < 58 ? kOwnerRecordSize : kOwnerSubRecordSize;
        const Bytes before(record, record + size);
        ResetOwner(id);
        EXPECT_EQ(Bytes(record, record + size), before);
        if (id < 58) {
            for (uint32_t k = 0; k < 21; ++k) EXPECT_EQ(GetOwnerBigRaceWins(id, k), 0u);
            EXPECT_EQ(HasOwnerWinMilestone(id) + IsRivalOwnerLeaving(id), 0u);
        }
        if (id >= 48) EXPECT_EQ(GetOwnerSilksWord(id), 0u);
    }
    EXPECT_NE(GetOwnerSilksWord(40), GetOwnerSilksWord(43));
}

TEST_F(PersonFileChecker, TheShortOwnersAreAllUsed)
{
    std::map<uint32_t, uint32_t> byRegion;
    for (uint32_t id = 59; id < 238; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsOwnerSlotUsed(id));
        const uint32_t region = GetOwnerRegion(id);
        ++byRegion[region];
        if (id < 108) {
            EXPECT_LE(region, 1u);
        } else if (id < 148) {
            EXPECT_EQ(region, 2u);
            for (uint32_t k = 0; k < 2; ++k) EXPECT_TRUE(GetOwnerTrainer(id, k) >= 200 && GetOwnerTrainer(id, k) <= 202);
        } else if (id < 188) {
            EXPECT_TRUE(region >= 3 && region <= 5) << region;
            for (uint32_t k = 0; k < 2; ++k) EXPECT_TRUE(GetOwnerTrainer(id, k) >= 203 && GetOwnerTrainer(id, k) <= 205);
        } else {
            EXPECT_TRUE(region >= 6 && region <= 21) << region;
        }
        EXPECT_EQ(GetOwnerFarm(id), 98u);
        EXPECT_EQ(GetOwnerFaceId(id), 1023u);
        EXPECT_EQ(GetOwnerPrizeMoney(id), 0u);
    }
    // Several owners of every foreign region and regional track.
    for (uint32_t region = 3; region <= 21; ++region) EXPECT_GE(byRegion[region], 2u) << region;
}

TEST_F(PersonFileChecker, Preferences)
{
    std::set<Bytes> records;
    for (uint32_t index = 0; index <= 64; ++index) {
        SCOPED_TRACE(index);
        for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) EXPECT_LE(GetOwnerPrefField(index, n), kOwnerPrefFields[n].max) << n;
        EXPECT_EQ(ReadWord(OwnerPrefRecord(index) + 8, 4) >> 6, 0u) << "word 2's reserved bits";
        Bytes r(kOwnerPrefRecordSize);
        CopyOwnerPrefOut(index, r.data());
        if (index < 40 || (index >= 58 && index < 64)) {
            records.insert(r);
        } else if (index < 58) {
            for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) EXPECT_EQ(GetOwnerPrefField(index, n), n == 28 ? 1u : 0u) << n;
        } else {
            EXPECT_EQ(r, Bytes(kOwnerPrefRecordSize, 0));
        }
    }
    EXPECT_EQ(records.size(), 46u);  // the owners and the organisations each have their own
}

TEST_F(PersonFileChecker, OrganisationsAndSpecialPersons)
{
    for (uint32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(std::strlen(GetOrganizationFamilyName(k)), 1u);
        EXPECT_GE(std::strlen(GetOrganizationGivenName(k)), 1u);
        EXPECT_TRUE(IsKatakanaReading(GetOrganizationReadingField(k)));
        EXPECT_EQ(GetOrganizationRelation(k), 0u);
        EXPECT_EQ(GetOrganizationFaceId(k), 1023u);
    }
    uint32_t women = 0;
    for (uint32_t k = 0; k < 6; ++k) women += IsOrganizationFemale(k);
    EXPECT_GT(women, 0u);
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(std::strlen(GetSpecialPersonFamilyName(k)), 1u);
        EXPECT_GE(std::strlen(GetSpecialPersonGivenName(k)), 1u);
        EXPECT_EQ(GetSpecialPersonFaceId(k), 1023u);
    }
    // The messages speak of the secretary as "she".
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(IsSpecialPersonFemale(k), 1u) << k;
}

}  // namespace
