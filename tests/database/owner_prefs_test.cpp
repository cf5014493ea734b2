// Owner buying preferences: each field where its number says and nowhere else, the named
// accessors, the fresh record, refused values, the player's levels from the scores and the
// record copies.
#include "database/owner_prefs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/game_state.h"
#include "person_tables.h"

namespace {

// The player's scores live in the global game state, so TearDown zeroes it to keep them from
// reaching the next test.
class OwnerPrefTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        const std::vector<uint8_t> zero(kGameStateSize, 0);
        LoadGameStateImage(zero.data());
    }
    PersonTables tables_;
};

// Returns a copy of the whole record, so that a test can compare all 12 bytes at once, reserved
// bits included.
std::vector<uint8_t> Record(uint32_t index)
{
    std::vector<uint8_t> r(kOwnerPrefRecordSize);
    CopyOwnerPrefOut(index, r.data());
    return r;
}

// Takes the fields one at a time on a cleared record: one above the maximum must be refused
// without a trace, and the maximum must be stored without showing in another field.
TEST_F(OwnerPrefTest, EachFieldHoldsItsMaximumAloneAndRefusesMore)
{
    // Written out here rather than read from kOwnerPrefFields, so that a wrong maximum in that
    // table is caught.
    const uint32_t expectedMax[kOwnerPrefFieldCount] = {2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 2, 2, 2, 2, 2, 2,
                                                        2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 2, 2};
    uint32_t bits[3] = {};
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) {
        SCOPED_TRACE(n);
        const uint32_t max = expectedMax[n];
        std::memset(OwnerPrefRecord(3), 0, kOwnerPrefRecordSize);
        EXPECT_EQ(SetOwnerPrefField(3, n, max + 1), 0);
        EXPECT_EQ(Record(3), std::vector<uint8_t>(kOwnerPrefRecordSize, 0));
        EXPECT_EQ(SetOwnerPrefField(3, n, max), 1);
        // Reads all 34 fields back: only field n may be nonzero, so a value spilling into a
        // neighbour is seen.
        for (uint32_t m = 0; m < kOwnerPrefFieldCount; ++m) EXPECT_EQ(GetOwnerPrefField(3, m), m == n ? max : 0u) << m;
        const Field& f = kOwnerPrefFields[n];
        // Dividing the byte offset by 4 gives the word. The masks gathered so far must not share a
        // bit with this one.
        EXPECT_EQ(bits[f.offset / 4] & f.mask, 0u) << "overlaps an earlier field";
        bits[f.offset / 4] |= f.mask;
    }
    // Every bit of words 0 and 1 is a field's; word 2 keeps bits 6-31 reserved.
    EXPECT_EQ(bits[0], 0xFFFFFFFFu);
    EXPECT_EQ(bits[1], 0xFFFFFFFFu);
    // The widths add up: 24 fields of 2 bits, 6 of 3 bits and 4 of 1 bit make 70, which is two
    // full words and these 6 bits.
    EXPECT_EQ(bits[2], 0x3Fu);
    // Fields run from 0 to 33, so 34 is the first invalid number. It reads as 0, and even writing
    // 0 to it is refused.
    EXPECT_EQ(GetOwnerPrefField(3, 34), 0u);
    EXPECT_EQ(SetOwnerPrefField(3, 34, 0), 0);
}

TEST_F(OwnerPrefTest, TheNamedAccessorsReadTheirNumbers)
{
    using Getter = uint32_t (*)(uint32_t);
    using Setter = int (*)(uint32_t, uint32_t);
    struct Named {
        Getter get;
        Setter set;
    };
    // The position in this table is the field number, so the order of the rows must follow
    // kOwnerPrefFields.
    const Named named[kOwnerPrefFieldCount] = {
        {GetOwnerPrefFoalSale, SetOwnerPrefFoalSale},
        {GetOwnerPrefTrainingSale, SetOwnerPrefTrainingSale},
        {GetOwnerPrefBroodmareSale, SetOwnerPrefBroodmareSale},
        {GetOwnerPrefWeight3, SetOwnerPrefWeight3},
        {GetOwnerPrefWeight4, SetOwnerPrefWeight4},
        {GetOwnerPrefSpeedWeight, SetOwnerPrefSpeedWeight},
        {GetOwnerPrefStaminaType, SetOwnerPrefStaminaType},
        {GetOwnerPrefHealthFlexWeight, SetOwnerPrefHealthFlexWeight},
        {GetOwnerPrefGutsTemperWeight, SetOwnerPrefGutsTemperWeight},
        {GetOwnerPrefPedigreeWeight, SetOwnerPrefPedigreeWeight},
        {GetOwnerPrefValueWeight, SetOwnerPrefValueWeight},
        {GetOwnerPrefDamQualityWeight, SetOwnerPrefDamQualityWeight},
        {GetOwnerPrefDamSpeedWeight, SetOwnerPrefDamSpeedWeight},
        {GetOwnerPrefDamStaminaType, SetOwnerPrefDamStaminaType},
        {GetOwnerPrefDamLineWeight, SetOwnerPrefDamLineWeight},
        {GetOwnerPrefSireFeeWeight, SetOwnerPrefSireFeeWeight},
        {GetOwnerPrefSireSpeedWeight, SetOwnerPrefSireSpeedWeight},
        {GetOwnerPrefSireStaminaType, SetOwnerPrefSireStaminaType},
        {GetOwnerPrefSireLineWeight, SetOwnerPrefSireLineWeight},
        {GetOwnerPrefInbreeding, SetOwnerPrefInbreeding},
        {GetOwnerPrefNick, SetOwnerPrefNick},
        {GetOwnerPrefLineVariety, SetOwnerPrefLineVariety},
        {GetOwnerPrefRareLine, SetOwnerPrefRareLine},
        {GetOwnerPrefField23, SetOwnerPrefField23},
        {GetOwnerPrefField24, SetOwnerPrefField24},
        {GetOwnerPrefTrainerWeight, SetOwnerPrefTrainerWeight},
        {GetOwnerPrefTalkField, SetOwnerPrefTalkField},
        {GetOwnerPrefTrainerSpread, SetOwnerPrefTrainerSpread},
        {GetOwnerPrefField28, SetOwnerPrefField28},
        {GetOwnerPrefOverseasStallion, SetOwnerPrefOverseasStallion},
        {GetOwnerPrefValueLevel, SetOwnerPrefValueLevel},
        {GetOwnerPrefWeanlingDeals, SetOwnerPrefWeanlingDeals},
        {GetOwnerPrefTwoYearOldDeals, SetOwnerPrefTwoYearOldDeals},
        {GetOwnerPrefOverseasRacing, SetOwnerPrefOverseasRacing},
    };
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) {
        SCOPED_TRACE(n);
        std::memset(OwnerPrefRecord(7), 0, kOwnerPrefRecordSize);
        // The value 1 is valid for every field, since the smallest maximum is 1.
        EXPECT_EQ(named[n].set(7, 1), 1);
        EXPECT_EQ(GetOwnerPrefField(7, n), 1u);
        // Clears the 1 first, so that the maximum read through the named getter can only come from
        // the second write.
        SetOwnerPrefField(7, n, 0);
        SetOwnerPrefField(7, n, kOwnerPrefFields[n].max);
        EXPECT_EQ(named[n].get(7), kOwnerPrefFields[n].max);
        // Index 64 is the none record: it reads as 0, and a write is refused even when the value
        // is valid.
        EXPECT_EQ(named[n].get(64), 0u);
        EXPECT_EQ(named[n].set(64, 0), 0);
    }
}

TEST_F(OwnerPrefTest, AFreshRecordAndRefusedValues)
{
    SetOwnerPrefSpeedWeight(5, 3);
    ResetOwnerPref(5);
    // Field 28 is the one field that a reset leaves at 1.
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) EXPECT_EQ(GetOwnerPrefField(5, n), n == 28 ? 1u : 0u) << n;
    // The weight's maximum is 5, so 6 is refused and the field keeps the 0 from the reset.
    EXPECT_EQ(SetOwnerPrefSpeedWeight(5, 6), 0);
    EXPECT_EQ(GetOwnerPrefSpeedWeight(5), 0u);
    EXPECT_EQ(SetOwnerPrefSpeedWeight(5, 5), 1);
    EXPECT_EQ(GetOwnerPrefSpeedWeight(5), 5u);
    EXPECT_EQ(SetOwnerPrefNick(5, 3), 0);
    EXPECT_EQ(SetOwnerPrefField24(5, 2), 0);
    EXPECT_EQ(GetOwnerPrefNick(64), 0u);
    EXPECT_EQ(GetOwnerPrefNick(65535), 0u);
    ResetOwnerPref(64);  // the none record stays all 0
    EXPECT_EQ(Record(64), std::vector<uint8_t>(kOwnerPrefRecordSize, 0));
    // An index past the table is led to the same none record, so both calls return one address.
    EXPECT_EQ(OwnerPrefRecord(100), OwnerPrefRecord(64));
}

// The player's level of each kind of field from the score: 2-bit fields 0 up to 20, 1 up to 80,
// 2 above; weights score / 17; flags score / 51.
TEST_F(OwnerPrefTest, ThePlayersLevelsFollowTheScores)
{
    // The scores lie on both sides of each step: 84 / 17 is 4 and 85 / 17 is 5, while 50 / 51 is 0
    // and 51 / 51 is 1.
    struct Case {
        uint32_t field, score, level;
    } cases[] = {
        {20, 20, 0}, {20, 21, 1}, {20, 80, 1}, {20, 81, 2}, {20, 100, 2}, {0, 0, 0},
        {5, 16, 0},  {5, 17, 1},  {5, 84, 4},  {10, 85, 5}, {10, 100, 5},
        {24, 50, 0}, {24, 51, 1}, {28, 100, 1}, {29, 21, 0}, {27, 100, 1},
    };
    for (const Case& c : cases) {
        // Setting a score is enough; the level in record 56, the player's, follows without a
        // further call.
        SetPlayerPreferenceScore(c.field, c.score);
        EXPECT_EQ(GetOwnerPrefField(56, c.field), c.level) << c.field << " " << c.score;
    }
    // Only the player's record changes.
    EXPECT_EQ(Record(55), std::vector<uint8_t>(kOwnerPrefRecordSize, 0));
    EXPECT_EQ(Record(57), std::vector<uint8_t>(kOwnerPrefRecordSize, 0));
    // There is no field 34, and the call has only to return.
    SetPlayerPrefField(34);
}

TEST_F(OwnerPrefTest, RecordCopies)
{
    const uint8_t words[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<uint8_t> copied(words, words + 12), zero(12, 0);
    // Slots 47 and 56 lie just outside the owner-file slots on either side, so both records must
    // stay empty.
    ImportOwnerPref(47, words);
    ImportOwnerPref(56, words);
    EXPECT_EQ(Record(47), zero);
    EXPECT_EQ(Record(56), zero);
    ImportOwnerPref(48, words);
    EXPECT_EQ(Record(48), copied);

    TakeOverOwnerPref(41, 47);  // 47 is no owner-file slot
    EXPECT_EQ(Record(41), zero);
    TakeOverOwnerPref(48, 48);  // 48 is no rival player
    // Copies from slot 48, which the import above has filled, so the order of these steps matters.
    TakeOverOwnerPref(41, 48);
    EXPECT_EQ(Record(41), copied);

    CopyOwnerPrefIn(60, words);  // organisation 2
    // Organisation 2 has record 58 + 2 = 60, which is copied to record 57.
    CopyOrganizationPrefToClub(2);
    EXPECT_EQ(Record(57), copied);
    // Index 6 would lead to the empty none record; had it been copied, record 57 would now be all
    // 0.
    CopyOrganizationPrefToClub(6);  // the none record is no organisation
    EXPECT_EQ(Record(57), copied);
    // The none record takes no copy either, so it goes on reading as 0 for every invalid index.
    CopyOwnerPrefIn(64, words);
    EXPECT_EQ(Record(64), zero);
}

}  // namespace
