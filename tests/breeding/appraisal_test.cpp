// The owners', farm managers' and trainers' judgements of horses and the prices of broodmares and
// stallions, as tables of worked values on horses of the generated world made to measure; the
// prospect of a race horse by its id range.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "breeding/appraisal.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/new_game.h"

namespace {

// Preference fields of the record.
enum : uint32_t {
    // The values are the field numbers handed to SetOwnerPrefField, so they have to match the
    // numbering of the preference record. With a wrong number the test would set some other
    // preference and compare scores that no longer depend on the weight named in the table.
    kSpeedWeight = 5, kStaminaType = 6, kHealthWeight = 7, kGutsWeight = 8, kGrowthWeight = 9, kValueWeight = 10,
    kDamQuality = 11, kDamSpeed = 12, kDamStamina = 13, kDamLine = 14,
    kSireFee = 15, kSireSpeed = 16, kSireStamina = 17, kSireLine = 18, kTrainerWeight = 25, kValueLevel = 30,
};

// Writes just the listed fields of the owner's record; the others keep the values of the generated
// world. A test therefore lists each weight its expected numbers depend on.
void SetPrefs(uint32_t owner, std::initializer_list<std::pair<uint32_t, uint32_t>> fields)
{
    // A setter result other than 1 fails the test, but ASSERT leaves only this helper: the calling
    // test goes on and may then report wrong scores as well. The first message, with owner and
    // field, is the one to read.
    for (auto [n, v] : fields) ASSERT_EQ(SetOwnerPrefField(owner, n, v), 1) << owner << " field " << n;
}

// Takes one of the database's list functions, which fill a buffer with ids and return how many
// they wrote. The first id is enough, since the tests overwrite the fields they judge. An empty
// list gives 0xFFFF, which the ASSERT_LT checks in SetUp turn into a failure.
template <typename List>
uint32_t First(List list, uint32_t flags)
{
    // The list function is not told the size of the buffer, so the array must have room for the
    // longest list it can write.
    uint16_t ids[20001];
    return list(flags, ids) ? ids[0] : 0xFFFF;
}

// Holds one broodmare, one stallion and one foal for the tests to reshape through Mare, Stallion
// and the foal setters. Fields that a test does not set keep whatever the new game gave them, so
// an expected value may rest only on fields set by hand.
class Appraisal : public NewGame {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lists below read the world it prepares.
        NewGame::SetUp();
        mare = First(ListBroodmares, 1u << 31);
        stallion = First(ListStallions, 1u << 31);
        foal = First(ListFoals, 1u << 31);
        ASSERT_LT(mare, kBroodmareNone);
        ASSERT_LT(stallion, kStallionNone);
        ASSERT_LT(foal, kFoalNone);
    }
    // Speed, stamina and coat sit in the ability record reached through the mare's ability id,
    // quality and price in the broodmare record. All five are written on every call, so a table
    // row inherits none of them from the row before; leaving out the coat resets it to 0.
    void Mare(uint32_t speed, uint32_t stamina, uint32_t quality, uint32_t price, uint32_t coat = 0)
    {
        const uint32_t a = GetBroodmareAbilityId(mare);
        SetAbilitySpeed(a, speed);
        SetAbilityStamina(a, stamina);
        SetAbilityCoatColour(a, coat);
        SetBroodmareQuality(mare, quality);
        SetBroodmarePrice(mare, price);
    }
    // The fee is given as a level of 50 each: level 13 is a fee of 650, level 14 one of 700. As
    // with Mare, every call rewrites all five values, the coat included.
    void Stallion(uint32_t speed, uint32_t stamina, uint32_t feeLevel, uint32_t reputation, uint32_t coat = 0)
    {
        const uint32_t a = GetStallionAbilityIndex(stallion);
        SetAbilitySpeed(a, speed);
        SetAbilityStamina(a, stamina);
        SetAbilityCoatColour(a, coat);
        SetStallionFeeLevel(stallion, feeLevel);
        SetStallionReputation(stallion, reputation);
    }
    uint32_t mare = 0, stallion = 0, foal = 0;
};

}  // namespace

// Speed, stamina, the price or fee term and the line: each term signed, the price below 50 counts
// against the horse and is at most 75; owners without a record by the defaults; a result below 0
// is 0.
TEST_F(Appraisal, BroodmaresAndStallions)
{
    // Owner 5 gets the mare weights and owner 6 the stallion weights. Owner 100 gets none, being
    // above 63, and so shows the defaults.
    SetPrefs(5, {{kDamSpeed, 2}, {kDamStamina, 1}, {kDamQuality, 1}, {kDamLine, 2}});
    SetPrefs(6, {{kSireSpeed, 1}, {kSireStamina, 2}, {kSireFee, 2}, {kSireLine, 0}});
    // The rows for owner 100 vary one input of the 230 row. Price 30 makes the price term 5 x (-20
    // + 10) / 2 = -25, so 20 + 80 - 25 + 30 = 105. Price 200 counts as 75: 5 x 85 / 2 = 212 after
    // rounding down, so 342. A line share of 9 turns +30 into 10 x (5 - 9) = -40, so 160. For the
    // stallion, fee level 90 gives 2 x (40 + 10) / 2 = 50 on top of 20 + 60, so 130.
    const struct {
        const char* what;
        std::function<void()> horse;
        std::function<uint32_t()> score;
        uint32_t expected;
    } cases[] = {
        // 2 x 20 + (100 - 2 x 10) + (30 + 60 - 50) / 2 + 10 x 2 x 3
        {"a detailed owner's mare", [&] { Mare(70, 40, 60, 80); }, [&] { return AppraiseBroodmare(5, mare, 2); }, 200},
        // 20 + 80 + 5 x 40 / 2 + 10 x 3: weights 1, 1, 5, 1
        {"a short owner's mare", [&] { Mare(70, 40, 60, 80); }, [&] { return AppraiseBroodmare(100, mare, 2); }, 230},
        {"a price below 50 counts against her", [&] { Mare(70, 40, 60, 30); }, [&] { return AppraiseBroodmare(100, mare, 2); }, 105},
        {"a price term of at most 75", [&] { Mare(70, 40, 60, 200); }, [&] { return AppraiseBroodmare(100, mare, 2); }, 342},
        {"a line above 5 percent counts against her", [&] { Mare(70, 40, 60, 80); }, [&] { return AppraiseBroodmare(100, mare, 9); }, 160},
        {"nothing below 0", [&] { Mare(0, 100, 0, 0); }, [&] { return AppraiseBroodmare(100, mare, 9); }, 0},
        // 2 x 1 x 10 + (2 x 80 - 100) + 2 x (-10 + 60 - 50) / 2
        {"a detailed owner's stallion", [&] { Stallion(70, 80, 40, 60); }, [&] { return AppraiseStallion(6, stallion, 3); }, 80},
        {"a fee above 50", [&] { Stallion(70, 80, 90, 60); }, [&] { return AppraiseStallion(6, stallion, 3); }, 130},
        // No weights above owner 63: only the stamina term (type 0), 100 - 2 x 30.
        {"an owner without a stallion record", [&] { Stallion(70, 30, 90, 60); }, [&] { return AppraiseStallion(100, stallion, 3); }, 40},
    };
    // The horse is shaped before the score is taken, because all rows share the same mare and
    // stallion and each score reads their current fields.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.horse();
        EXPECT_EQ(c.score(), c.expected);
    }
    // Owner 13 adds 5000 for a grey horse.
    SetPrefs(13, {{kDamSpeed, 2}, {kDamStamina, 1}, {kDamQuality, 1}, {kDamLine, 2}});
    SetPrefs(13, {{kSireSpeed, 1}, {kSireStamina, 2}, {kSireFee, 2}, {kSireLine, 0}});
    Mare(70, 40, 60, 80, 0);
    Stallion(70, 80, 40, 60, 0);
    // The scores with coat 0 serve as the base. Only the coat changes afterwards, to 7 and 9, so
    // the whole difference must be the grey bonus.
    const uint32_t plainMare = AppraiseBroodmare(13, mare, 2), plainStallion = AppraiseStallion(13, stallion, 3);
    Mare(70, 40, 60, 80, 7);
    Stallion(70, 80, 40, 60, 9);
    EXPECT_EQ(AppraiseBroodmare(13, mare, 2), plainMare + 5000);
    EXPECT_EQ(AppraiseStallion(13, stallion, 3), plainStallion + 5000);
}

TEST_F(Appraisal, TheStallionFilter)
{
    // Each row puts one preference to the test and holds the others at values that let any horse
    // of the table pass: speed weight 0 asks for a speed of 0, and 1 is the indifferent setting
    // for stamina, fee and line. Most rows come in pairs on either side of a limit, such as speed
    // 59 and 60 against 30 x 2.
    const struct {
        const char* what;
        uint32_t speedWeight, staminaType, feeWeight, lineWeight;
        uint32_t speed, stamina, feeLevel;
        int32_t share;
        uint32_t expected;
    } cases[] = {
        {"speed below 30 x the weight", 2, 1, 1, 1, 59, 50, 10, 5, 0},
        {"speed of 30 x the weight", 2, 1, 1, 1, 60, 50, 10, 5, 1},
        {"high stamina wanted: 69", 0, 2, 1, 1, 50, 69, 10, 5, 0},
        {"high stamina wanted: 70", 0, 2, 1, 1, 50, 70, 10, 5, 1},
        {"low stamina wanted: 31", 0, 0, 1, 1, 50, 31, 10, 5, 0},
        {"a dear stallion wanted: fee 650", 0, 1, 2, 1, 50, 50, 13, 5, 0},
        {"a dear stallion wanted: fee 700", 0, 1, 2, 1, 50, 50, 14, 5, 1},
        {"a cheap stallion wanted: fee 350", 0, 1, 0, 1, 50, 50, 7, 5, 0},
        {"a cheap stallion wanted: fee 300", 0, 1, 0, 1, 50, 50, 6, 5, 1},
        {"a rare line wanted: share 4", 0, 1, 1, 2, 50, 50, 10, 4, 0},
        {"a rare line wanted: share 3", 0, 1, 1, 2, 50, 50, 10, 3, 1},
        {"any line: share 9", 0, 1, 1, 1, 50, 50, 10, 9, 1},
        {"a strong line wanted: share 8", 0, 1, 1, 0, 50, 50, 10, 8, 1},
        {"a strong line wanted: share 7", 0, 1, 1, 0, 50, 50, 10, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetPrefs(6, {{kSireSpeed, c.speedWeight}, {kSireStamina, c.staminaType}, {kSireFee, c.feeWeight}, {kSireLine, c.lineWeight}});
        Stallion(c.speed, c.stamina, c.feeLevel, 50);
        EXPECT_EQ(IsStallionToOwnerTaste(6, stallion, c.share), c.expected);
    }
    // Owner 13 takes any grey stallion.
    SetPrefs(13, {{kSireSpeed, 2}});
    // Speed 0 is far below the 30 x 2 = 60 this owner asks for, so the stallion can pass only by
    // its coat. With coat 5 the same horse is refused.
    Stallion(0, 50, 10, 50, 8);
    EXPECT_EQ(IsStallionToOwnerTaste(13, stallion, 5), 1u);
    Stallion(0, 50, 10, 50, 5);
    EXPECT_EQ(IsStallionToOwnerTaste(13, stallion, 5), 0u);
}

// The manager's rating: the name term divided by the appraisal level (at least 1), the ability
// term by 11 - the level; manager 23 likes grey young horses.
TEST_F(Appraisal, TheFarmManagersRating)
{
    SetFoalValueCode(foal, 120);  // counted as 100
    SetFoalReputation(foal, 60);
    SetFoalGuts2(foal, 3);
    SetFoalTemperament2(foal, 2);
    SetFoalGuts(foal, 1);
    SetFoalFlexibility2(foal, 0);
    SetFoalFlexibility(foal, 2);
    SetFoalSpeed(foal, 70);
    SetFoalCoatColour(foal, 2);
    // The name term is 80 and the ability term 63, both rounded down after division. Level 0
    // divides by 1 and 11: 80 + 5. Level 5 divides by 5 and 6: 16 + 10. Level 10 divides by 10 and
    // 1: 8 + 63. A better judge thus goes by ability rather than by name.
    const struct {
        uint32_t level, expected;
    } cases[] = {{0, 80 + 5}, {1, 80 + 6}, {5, 16 + 10}, {10, 8 + 63}};
    for (const auto& c : cases) {
        SetFarmManagerAppraisalLevel(0, c.level);
        EXPECT_EQ(RateFoalByFarmManager(0, foal), c.expected) << c.level;
    }
    SetFarmManagerAppraisalLevel(23, 10);
    const uint32_t plain = RateFoalByFarmManager(23, foal);
    SetFoalCoatColour(foal, 6);
    EXPECT_EQ(RateFoalByFarmManager(23, foal), plain + 5000);
    // Manager 0 still has level 10 from the last row, and the foal is still grey. The unchanged 8
    // + 63 = 71 shows that the bonus belongs to manager 23 alone.
    EXPECT_EQ(RateFoalByFarmManager(0, foal), 71u);
}

// Each policy's fit of one young horse, times the owner's trainer weight; the owner's own trainers
// and the player's friends rate higher; the short tables none.
TEST_F(Appraisal, TheTrainersRatingByPolicy)
{
    SetFoalSpeed(foal, 60);
    SetFoalStamina(foal, 50);
    SetFoalGrowthType(foal, 1);
    SetFoalSex(foal, 1);
    SetFoalDevelopment(foal, 30);
    SetFoalExperience(foal, 20);
    SetFoalGuts2(foal, 2);
    SetFoalHealth2(foal, 1);
    SetFoalGuts(foal, 1);
    SetFoalFlexibility2(foal, 2);
    SetFoalOwner(foal, 5);
    // Both of the owner's trainer places are filled with others, so that trainer 10 starts without
    // the rating for an own trainer. Place 1 is given to trainer 10 further down to bring that
    // rating in.
    SetOwnerTrainer(5, 0, 30);
    SetOwnerTrainer(5, 1, 31);
    SetPrefs(5, {{kTrainerWeight, 1}});
    const uint32_t trainer = 10;
    // Indexed by policy. All seven values come from the same foal at trainer weight 1, so changing
    // any foal field set above can shift several of them.
    const uint32_t fits[7] = {51, 80, 65, 80, 55, 70, 51};  // policies 0..6
    for (uint32_t policy = 0; policy <= 6; ++policy) {
        g_TrainerTable.Set(trainer, kTrainerPolicy, policy);
        EXPECT_EQ(RateTrainerForFoal(trainer, foal), fits[policy]) << policy;
    }
    // The loop left the trainer at policy 6. The steps from here on build on each other: the
    // colt's fit of 40, doubled to 80 by weight 2, then raised to 280 once the trainer is one of
    // the owner's own.
    g_TrainerTable.Set(trainer, kTrainerPolicy, 1);
    SetFoalSex(foal, 0);  // no filly: 40 less
    EXPECT_EQ(RateTrainerForFoal(trainer, foal), 40u);
    SetPrefs(5, {{kTrainerWeight, 2}});
    EXPECT_EQ(RateTrainerForFoal(trainer, foal), 80u);
    SetOwnerTrainer(5, 1, trainer);
    EXPECT_EQ(RateTrainerForFoal(trainer, foal), 280u);
    // With the player as owner the weight is back at 1, so the colt's fit counts as 40 again and a
    // friendship of 30 adds 60.
    SetPrefs(kPlayerOwner, {{kTrainerWeight, 1}});
    SetFoalOwner(foal, kPlayerOwner);
    SetTrainerFriendship(trainer, 30);
    EXPECT_EQ(RateTrainerForFoal(trainer, foal), 40u + 60u);
    // The foal still belongs to the player here, whose record is detailed, so the 0 comes from the
    // trainer. The next check goes back to trainer 10 and gets its 0 from the owner.
    EXPECT_EQ(RateTrainerForFoal(150, foal), 0u);  // a short-table trainer
    SetFoalOwner(foal, 100);                       // a short-table owner
    EXPECT_EQ(RateTrainerForFoal(trainer, foal), 0u);
}

// The judged speed by the trainer's skill and the young horse's value band, and the policy's fit.
TEST_F(Appraisal, TheTrainersTaste)
{
    const uint32_t trainer = 10;
    SetFoalSex(foal, 1);
    SetFoalGrowthType(foal, 1);
    // The judged speed must reach 60. Below skill 10 it is bent by the value band: at skill 8 a
    // value of 100 makes 58 count as 60.32, enough, and 57 as 59.28, too little. A value of 24
    // makes 66 count as 60.72. At skill 7 the error is wider, so in the lowest band 66 gives only
    // 59.4 and 67 is needed. All rows use the filly policy with a filly, which leaves speed to
    // decide.
    const struct {
        const char* what;
        uint32_t policy, skill, value, speed, expected;
    } cases[] = {
        {"full skill: the true speed, 60", 1, 10, 10, 60, 1},
        {"full skill: the true speed, 59", 1, 10, 100, 59, 0},
        {"skill 8, band 0 (x 1.04): 58", 1, 8, 100, 58, 1},
        {"skill 8, band 0: 57", 1, 8, 100, 57, 0},
        {"skill 9, band 1 (x 1.02): 59", 1, 9, 75, 59, 1},
        {"skill 8, band 3 (x 0.96): 62", 1, 8, 25, 62, 0},
        {"skill 8, band 4 (x 0.92): 66", 1, 8, 24, 66, 1},
        {"skill 7, band 0 (x 1.10): 55", 1, 7, 100, 55, 1},
        {"skill 7, band 2 (x 1.00): 59", 1, 7, 50, 59, 0},
        {"skill 7, band 4 (x 0.90): 66", 1, 7, 0, 66, 0},
        {"skill 7, band 4: 67", 1, 7, 0, 67, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_TrainerTable.Set(trainer, kTrainerPolicy, c.policy);
        g_TrainerTable.Set(trainer, TrainerSkillField(0), c.skill);
        SetFoalValueCode(foal, c.value);
        SetFoalSpeed(foal, c.speed);
        EXPECT_EQ(IsFoalToTrainerTaste(trainer, foal), c.expected);
    }
    // The policies' fits, for a fast enough horse.
    g_TrainerTable.Set(trainer, TrainerSkillField(0), 10);
    SetFoalSpeed(foal, 80);
    const uint32_t ability = GetFoalAbilityId(foal);
    // The rows build on one another and must keep their order: each changes one or two fields and
    // the rest stay. The first stayer row needs the 2600 m left by the row before it, and the
    // three-year-old rows need the early growth type set by the last stayer row. Distance codes
    // run in steps of 200 m from 1000 m, so code 3 is 1600 m and code 8 is 2600 m.
    const struct {
        const char* what;
        uint32_t policy;
        std::function<void()> horse;
        uint32_t expected;
    } fits[] = {
        {"fillies: a colt", 1, [&] { SetFoalSex(foal, 0); }, 0},
        {"sprint: 1600 m", 2, [&] { SetAbilityDistanceCode(ability, 3); }, 1},
        {"sprint: 1800 m", 2, [&] { SetAbilityDistanceCode(ability, 4); }, 0},
        {"classic: 2400 m", 3, [&] { SetAbilityDistanceCode(ability, 7); }, 1},
        {"classic: 2600 m", 3, [&] { SetAbilityDistanceCode(ability, 8); }, 0},
        {"stayers: 2600 m, not early", 4, [&] { SetFoalGrowthType(foal, 1); }, 1},
        {"stayers: early", 4, [&] { SetFoalGrowthType(foal, 0); }, 0},
        {"three-year-olds: early, not heritable", 5, [&] { SetFoalHeritableFlag(foal, 0); }, 1},
        {"three-year-olds: heritable", 5, [&] { SetFoalHeritableFlag(foal, 1); }, 0},
        {"spartan: health 2, guts 2", 6, [&] { SetFoalHealth2(foal, 2), SetFoalGuts2(foal, 2); }, 1},
        {"spartan: health 1", 6, [&] { SetFoalHealth2(foal, 1); }, 0},
        {"none: flexibility 2, guts 2", 0, [&] { SetFoalFlexibility2(foal, 2), SetFoalGuts(foal, 2); }, 1},
        {"none: guts 1", 0, [&] { SetFoalGuts(foal, 1); }, 0},
    };
    for (const auto& f : fits) {
        SCOPED_TRACE(f.what);
        g_TrainerTable.Set(trainer, kTrainerPolicy, f.policy);
        f.horse();
        EXPECT_EQ(IsFoalToTrainerTaste(trainer, foal), f.expected);
    }
}

// Local-track horses 0; foreign horses by their whole growth reserve against 50000; domestic ones
// by the reserve less the owner's margin against 25000 per value level.
TEST_F(Appraisal, TheProspectOfARaceHorseByItsRange)
{
    // Sets the three inputs of the score and returns the horse, so that it can be shaped inside
    // the call that rates it.
    const auto made = [](uint32_t horse, uint32_t growth, uint32_t development, uint32_t earnings) {
        SetRaceHorseGrowthReserve(horse, growth);
        SetRaceHorseDevelopment(horse, development);
        SetRaceHorseClassEarnings(horse, earnings);
        return horse;
    };
    uint16_t horses[kRaceHorseNone + 1];
    ASSERT_GT(ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28, horses), 0u);
    // Copied out because the array is filled again for the foreign and the local-track horses.
    const uint32_t domestic = horses[0];
    // The margin and the earnings cap come from the preferences of the horse's owner, so the value
    // level has to be set for this owner and not for a fixed one.
    const uint32_t owner = GetRaceHorseOwner(domestic);
    SetPrefs(owner, {{kValueLevel, 1}});
    // c = 30 - 8, development term 10, k 5: 22 x 10 x 5 + (50000 - 10000) x 5 / 4000
    EXPECT_EQ(GetRaceHorseProspectScore(made(domestic, 30, 90, 10000)), 1100u + 50u);
    SetPrefs(owner, {{kValueLevel, 0}});
    // c = 30 - 12, cap 25000; k = 2 for a reserve of 5..9
    EXPECT_EQ(GetRaceHorseProspectScore(made(domestic, 30, 90, 10000)), 18u * 10 * 5 + 15000u * 5 / 4000);
    // Both differences go below their floor of 1: the reserve of 7 is less than the margin of 12,
    // and earnings of 30000 are past the cap of 25000. That leaves 1 x 1 x 2, and 1 x 2 / 4000
    // rounds down to 0, so the score is 2.
    EXPECT_EQ(GetRaceHorseProspectScore(made(domestic, 7, 50, 30000)), 1u * 1 * 2 + 1u * 2 / 4000);
    ASSERT_GT(ListRaceHorses(1u << 31 | 1u << 27, horses), 0u);
    // No margin is taken off the reserve of 30. Earnings of 60000 are past the 50000, so the
    // second term rounds down to 0 and 150 remains.
    EXPECT_EQ(GetRaceHorseProspectScore(made(horses[0], 30, 70, 60000)), 30u * 1 * 5 + 0u);
    ASSERT_GT(ListRaceHorses(1u << 30 | 1u << 23, horses), 0u);
    // The reserve and development that score over 900 for the domestic horse count for nothing
    // here.
    EXPECT_EQ(GetRaceHorseProspectScore(made(horses[0], 30, 90, 0)), 0u);
}

// The broodmare's price by buyer and seller, her mate counting while she is in foal or not yet
// confirmed; the stallion's by fee, reputation, age and the owner's fame. Below 100 is 100.
TEST_F(Appraisal, PricesOfBroodmaresAndStallions)
{
    // The mate is the fixture's stallion, and the farm is the mare's own, whose rating the table
    // changes row by row. Fee level 20 is what puts 200 x 20 = 4000 into a purchase and 160 x 20 =
    // 3200 into a sale.
    const uint32_t mate = stallion, farm = GetBroodmareFarm(mare);
    SetBroodmareMate(mare, mate);
    SetStallionFeeLevel(mate, 20);
    SetOwnerFame(kPlayerOwner, 0);
    SetOwnerFame(5, 25000);  // 5 steps: one quarter-step off the discount
    // The farm's rating lowers the player's price by a tenth: at 80 it is 5000 + 250 x (6 + 18 -
    // 10 - 8) + 4000 = 10500. Owner 5 is charged by fame instead, taking off 5 + 1 whether the
    // rating is 80 or 0. Pregnancy 1 and 3 count the mate, 0 and 2 do not: without him 7250 is cut
    // to 7200. The old mare sold comes to 2 x 5 x (10 - 500 + 20 + 450) = -200 and is raised to
    // 100.
    const struct {
        const char* what;
        uint32_t price, quality, age, pregnancy, rating, buying, owner, expected;
    } cases[] = {
        // 5000 + 250 x (6 + 18 - 10 - 5) + 200 x 20
        {"the player buys from a farm rated 50", 50, 60, 10, 1, 50, 1, kPlayerOwner, 11200},
        {"the player buys from a farm rated 80", 50, 60, 10, 1, 80, 1, kPlayerOwner, 10500},
        // 5000 + 250 x (14 - 5 - 1)
        {"an owner of fame 25000 buys", 50, 60, 10, 1, 80, 1, 5, 11000},
        {"an empty mare: nothing for her mate", 50, 60, 10, 0, 50, 1, kPlayerOwner, 7200},
        {"not in foal: nothing for her mate", 50, 60, 10, 2, 50, 1, kPlayerOwner, 7200},
        {"unconfirmed: her mate counts", 50, 60, 10, 3, 50, 1, kPlayerOwner, 11200},
        {"an old mare bought: no years' term", 50, 10, 30, 1, 50, 1, kPlayerOwner, 9000},
        // 160 x 20 + 2 x 5 x (60 - 250 + 20 + 450)
        {"the player sells her in foal", 50, 60, 10, 1, 50, 0, kPlayerOwner, 6000},
        {"the player sells her empty", 50, 60, 10, 0, 50, 0, kPlayerOwner, 2800},
        {"an old mare sold for less than nothing", 50, 10, 20, 0, 50, 0, kPlayerOwner, 100},
        // 99900 + 4995 x (10 + 18 - 4 - 5 - 1) + 200 x 20, cut to a multiple of 100
        {"a dear mare", 999, 100, 4, 1, 0, 1, 5, 193800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBroodmarePrice(mare, c.price);
        SetBroodmareQuality(mare, c.quality);
        SetBroodmareAge(mare, c.age);
        SetBroodmarePregnancy(mare, c.pregnancy);
        SetFarmRating(farm, c.rating);
        EXPECT_EQ(GetBroodmareDealPrice(mare, c.buying, c.owner), c.expected);
    }
    // The base is 50 per fee level, the reputation counts a fifth and each year of age takes off
    // 2. At age 35 the sum 50 + 3 + 10 - 70 is below 0, which gives the floor of 100. The fame set
    // for the mares still holds: 0 gives the player 3, and 25000 gives owner 5 the 15.
    const struct {
        uint32_t feeLevel, reputation, age, owner, expected;
    } stallions[] = {
        {0, 50, 10, kPlayerOwner, 100},        // no fee, no price
        {20, 50, 10, kPlayerOwner, 43000},     // 1000 x (50 + 3 + 10 - 20)
        {20, 50, 10, 5, 55000},                // fame steps 5: 1000 x (50 + 15 + 10 - 20)
        {20, 50, 30, kPlayerOwner, 3000},      // 1000 x (50 + 3 + 10 - 60)
        {20, 50, 35, kPlayerOwner, 100},       // less than nothing
        {100, 100, 4, 5, 385000},              // 5000 x (50 + 15 + 20 - 8)
    };
    for (const auto& s : stallions) {
        // This stallion is also the mate in the mare table, which relies on his fee level of 20,
        // so this loop has to come after that one.
        SetStallionFeeLevel(stallion, s.feeLevel);
        SetStallionReputation(stallion, s.reputation);
        SetStallionAge(stallion, s.age);
        EXPECT_EQ(GetStallionDealPrice(stallion, s.owner), s.expected) << s.feeLevel << " " << s.age;
    }
}
