/*
 * Decides what is said when the player asks about a stallion, broodmare, young horse or race
 * horse, and who says it. A TalkAbout function turns the game's current context into a route,
 * fills the message engine with subjects and numbers, and shows one message. The route, remark and
 * topic functions pick a message without showing it; several work on a struct of facts gathered
 * beforehand, so their ladders can be followed without the database. The ladders return at the
 * first match, so the order of their tests is part of the rule. Some routes hand the whole talk to
 * another comment function and return at once.
 */
#include "breeding/horse_talks.h"

#include <algorithm>
#include <cstring>

#include "breeding/appraisal.h"
#include "breeding/lot_talks.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "year_end/stud_year.h"

namespace {

// The talk contexts of the game state.
constexpr uint32_t kRetirements = 1, kStudLists = 2, kFeeList = 3, kYoungHorses = 4, kBuying = 5, kThinning = 6;
constexpr uint32_t kFoalSale = 8, kTrainingSale = 9, kMareSale = 10;
// Months count from 0, so March is 2 and October is 9.
constexpr uint32_t kMarch = 2, kApril = 3, kJuly = 6, kAugust = 7, kOctober = 9;
constexpr uint32_t kInFoal = 1;
constexpr uint32_t kStable = 0, kPasture = 1, kAbroad = 2;
constexpr uint32_t kRestingAilment = 1;
// Serves both as the answer for no horse and as the first number past the valid ones.
constexpr uint32_t kNoHorse = 10000;
// BestOffspringOf looks through horse numbers below this one, not through the whole range up to
// kNoHorse.
constexpr uint32_t kDetailedHorses = 4500;

void Say(PersonId speaker, const char* text) { ShowMessage(speaker, text, g_MainWindowHandle); }
void Say(PersonId speaker, MessageId id) { Say(speaker, GetMessageText(id)); }

PersonId ManagerOfFarm(uint32_t farm) { return FarmManagerToPersonId(GetFarmManager(farm)); }

// Counts only the part of the speed above 40 and stops at 0, so the unsigned subtraction cannot
// wrap: 55 gives 15 and 30 gives 0.
uint32_t Over40(uint32_t speed) { return speed >= 40 ? speed - 40 : 0; }

}  // namespace

// ---- Routes ------------------------------------------------------------------------------------------

TalkTurn RouteStallionTalk(uint32_t context, bool abroad)
{
    // Routes other than Remark carry message 0, because their own function finds the text. Whether
    // the stallion is abroad matters only when no listed context applies.
    switch (context) {
        case kStudLists: return {TalkRoute::StallionBreeding, 0};
        case kFeeList: return {TalkRoute::Remark, msg::kTalkStallionFeeList};
        case kBuying: return {TalkRoute::StallionFame, 0};
        case kThinning: return {TalkRoute::StallionStud, 0};
        default: break;
    }
    return {TalkRoute::Remark, abroad ? msg::kTalkStallionAbroad : msg::kTalkStallionIndexes};
}

TalkTurn RouteBroodmareTalk(uint32_t context, uint32_t month, bool ownedFarm, bool inFoal)
{
    // The contexts go first: a mare in foal on an owned farm still gets the breeding talk while
    // the stud lists are open, even in March.
    switch (context) {
        case kStudLists: return {TalkRoute::BroodmareBreeding, 0};
        case kBuying: return {TalkRoute::MareCondition, 0};
        case kThinning: return {TalkRoute::MareCareer, 0};
        case kMareSale: return {TalkRoute::SaleMare, 0};
        default: break;
    }
    // The owner's reasons for the stallion are told in March, his reasons for the match in July;
    // in the other months the same mare gets the value remark.
    if (ownedFarm && inFoal && month == kMarch) return {TalkRoute::OwnerChoice, 0};
    if (ownedFarm && inFoal && month == kJuly) return {TalkRoute::OwnerMating, 0};
    return {TalkRoute::Remark, msg::kTalkMareValue};
}

TalkTurn RouteYoungHorseTalk(uint32_t context)
{
    // Contexts other than these three end in the weekly topic, which is the everyday talk.
    if (context == kFoalSale) return {TalkRoute::SaleYoungHorse, 0};
    if (context == kTrainingSale) return {TalkRoute::TrainingSaleLot, 0};
    if (context == kYoungHorses) return {TalkRoute::FoalRating, 0};
    return {TalkRoute::WeeklyFoalTopic, 0};
}

TalkTurn RouteRaceHorseTalk(uint32_t context)
{
    if (context == kRetirements) return {TalkRoute::TrainerReview, 0};
    if (context == kStudLists) return {TalkRoute::StudRetirement, 0};
    return {TalkRoute::DayTopic, 0};
}

// ---- Indexes -----------------------------------------------------------------------------------------

uint32_t StallionPopularity(uint32_t s)
{
    // The fee counts up to 20 points, reached at 2000. A fee of 1500, a reputation of 75 and a
    // line share of 3 give 15 + 7 + 6 = 28.
    return std::min(GetStallionStudFee(s) / 100, 20u) + GetStallionReputation(s) / 10 +
           2 * SireLineShare(GetStallionSireLine(s), GetStallionRegion(s));
}
uint32_t StallionSoundness(uint32_t s) { return GetStallionHealth2(s) + GetStallionHealth(s) + GetStallionFlexibility(s); }
uint32_t StallionTemperamentIndex(uint32_t s)
{
    return GetStallionGuts2(s) + GetStallionTemperament(s) + GetStallionTemperament2(s);
}
uint32_t StallionVigour(uint32_t s)
{
    // Speed adds one point for every full 5 above 40, so a speed of 68 adds 28 / 5 = 5.
    return GetStallionGuts(s) + GetStallionFlexibility2(s) + Over40(GetStallionSpeed(s)) / 5;
}
uint32_t BroodmareValueIndex(uint32_t m)
{
    // Speed above 40 counts point for point and the other two values three times: 10, 12 and a
    // speed of 65 give 30 + 36 + 25 = 91.
    return 3 * GetBroodmareFlexibility2(m) + 3 * GetBroodmareGuts(m) + Over40(GetBroodmareSpeed(m));
}

// Finds the mare's child with the highest class earnings by a scan of the horses, and gives
// kNoHorse when she has none there or is not a valid mare.
uint32_t BestOffspringOf(uint32_t mare)
{
    uint32_t best = kNoHorse, earnings = 0;
    if (mare >= kBroodmareNone) return best;
    for (uint32_t h = 0; h < kDetailedHorses; ++h) {
        if (IsRaceHorseSlotFree(h) || GetRaceHorseDam(h) != mare) continue;
        const uint32_t e = GetRaceHorseClassEarnings(h);
        // The first child is taken even with earnings of 0, which a plain comparison would miss.
        // On equal earnings the lower horse number stays.
        if (best == kNoHorse || e > earnings) best = h, earnings = e;
    }
    return best;
}

// ---- Remarks -----------------------------------------------------------------------------------------

uint32_t StallionBreedingRemark(uint32_t s, uint32_t* son)
{
    *son = kStallionNone;
    // The son was reset above, so the caller can tell from its value whether one was found on any
    // path. A stallion whose name equals that of his sire line is taken as its founder, ahead of
    // everything else.
    if (std::strcmp(GetStallionName(s), GetStallionSireLineName(s)) == 0) return msg::kTalkLineFounder;
    const uint32_t pedigree = GetStallionPedigree(s);
    // The player's own stallions are judged by fee, then by sons at stud, and the years at stud
    // matter only with fewer than three sons. No single son is named for them.
    if (IsStallionAtPlayerFarm(s)) {
        if (GetStallionStudFee(s) >= 1000) return msg::kTalkOwnSireTop;
        if (GetStallionSiresAtStud(s) < 3)
            return GetStallionStudYears(s) < 15 ? msg::kTalkOwnSireFewSonsYoung : msg::kTalkOwnSireFewSons;
        return msg::kTalkOwnSireSons;
    }
    // His son with the highest fee, the domestic ones first.
    uint32_t best = kStallionNone;
    // The bestHome flag remembers whether the best son so far is domestic; lineHome tells whether
    // the line has any active domestic stallion besides this one.
    bool bestHome = false, lineHome = false;
    for (uint32_t o = 0; o < kStallionCount; ++o) {
        if (!IsActiveStallion(o) || o == s) continue;
        // Stands before the sire test on purpose: stallions of the line who are not his sons count
        // here too.
        if (IsStallionDomestic(o) && GetStallionSireLine(o) == GetStallionSireLine(s)) lineHome = true;
        // Sires are recorded as pedigree numbers, so the comparison uses the stallion's pedigree
        // and not his stallion number.
        if (GetStallionSire(o) != pedigree) continue;
        const bool home = IsStallionDomestic(o);
        // A domestic son beats a foreign one at any fee, and the fee decides between two of the
        // same kind. A home son at 300 replaces a foreign one at 2000, and a later foreign one at
        // 3000 does not win the place back.
        if (best == kStallionNone || (home && !bestHome) ||
            (home == bestHome && GetStallionStudFee(o) > GetStallionStudFee(best)))
            best = o, bestHome = home;
    }
    if (best != kStallionNone) {
        *son = best;
        return msg::kTalkOtherSireSon;
    }
    // Reached only without an active son; the remark then depends on whether the line lives on at
    // home through others.
    return lineHome ? msg::kTalkOtherSireLineHere : msg::kTalkOtherSireLineGone;
}

uint32_t BroodmareBreedingRemark(uint32_t m)
{
    // A mare without foals has no progeny to judge, so this comes before the class of her best
    // one.
    if (GetBroodmareFoalCount(m) == 0) return msg::kTalkMareNoFoals;
    switch (GetBroodmareBestProgenyClass(m)) {
        case 3: return msg::kTalkMareG1Dam;
        case 2: return msg::kTalkMareGradedDam;
        case 1: return msg::kTalkMareOpenDam;
        default: break;
    }
    // Dams whose best progeny fall in none of the three classes are told apart by number of foals,
    // with 10 as the dividing line.
    return GetBroodmareFoalCount(m) < 10 ? msg::kTalkMareFewFoals : msg::kTalkMareManyFoals;
}

// Explains the choice of the mare's mate by the owner's preferences. Where a preference has
// levels, level 2 is needed for the single-reason remarks, and the stallion must also show the
// matching quality.
uint32_t OwnerChoiceRemark(uint32_t owner, uint32_t mare)
{
    const uint32_t mate = GetBroodmareMate(mare);
    // Without a mate there is nothing to explain, and reading his values with kStallionNone must
    // be avoided.
    if (mate >= kStallionNone) return msg::kTalkMareValue;
    const uint32_t share = SireLineShare(GetStallionSireLine(mate), GetStallionRegion(mate));
    const uint32_t fee = GetStallionStudFee(mate), speed = GetStallionSpeed(mate), stamina = GetStallionStamina(mate);
    const uint32_t feeLevel = GetOwnerPrefSireFeeWeight(owner), rareLevel = GetOwnerPrefRareLine(owner);
    const uint32_t staminaLevel = GetOwnerPrefSireStaminaType(owner), speedLevel = GetOwnerPrefSireSpeedWeight(owner);
    const uint32_t lineLevel = GetOwnerPrefSireLineWeight(owner);
    // A foreign stallion comes first, so an owner who likes them gives that reason even when the
    // fee or the speed would fit as well.
    if (GetOwnerPrefOverseasStallion(owner) && !IsStallionDomestic(mate)) return msg::kTalkOwnerForeignSire;
    if (feeLevel == 2 && fee > 699) return msg::kTalkOwnerDearSire;
    if (rareLevel == 2 && share < 2) return msg::kTalkOwnerRareSire;
    if (staminaLevel == 2 && stamina > 69) return msg::kTalkOwnerStayerSire;
    if (speedLevel == 2 && speed > 59) return msg::kTalkOwnerSpeedSire;
    // The demands grow with the owner's levels: at level 1 for speed, stamina and fee the stallion
    // needs a speed of 55, a stamina of 25 and a fee of 250.
    if (speed >= 5 * speedLevel + 50 && stamina >= 25 * staminaLevel && fee >= 250 * feeLevel &&
        share < 8 / (lineLevel + 1) && share >= (6 > 2 * lineLevel ? 6 - 2 * lineLevel : 0))
        return msg::kTalkOwnerBalancedSire;
    return msg::kTalkMareValue;
}

// Explains the match itself, so it compares the mate with the mare where OwnerChoiceRemark looks
// at the stallion alone. The order is inbreeding, nick, variety of lines, rare line and, last, a
// shared sire line.
uint32_t OwnerMatingRemark(uint32_t owner, uint32_t mare)
{
    const uint32_t mate = GetBroodmareMate(mare);
    if (mate >= kStallionNone) return msg::kTalkMareValue;
    if (GetOwnerPrefInbreeding(owner) == 2 && HasCommonAncestor(mate, mare)) return msg::kTalkOwnerInbred;
    if (GetOwnerPrefNick(owner) == 2 && IsSireLineNick(GetStallionSireLine(mate), GetBroodmareSireLine(mare)))
        return msg::kTalkOwnerNick;
    if (GetOwnerPrefLineVariety(owner) == 2) {
        uint16_t foal[14];
        // The ancestor table is read only if PedigreeAncestors succeeds; otherwise the later
        // reasons still get their turn. Six different root lines are enough.
        if (PedigreeAncestors(GetStallionPedigree(mate), GetBroodmarePedigree(mare), foal, 0) &&
            CountAncestorRootLines(foal) > 5)
            return msg::kTalkOwnerVariety;
    }
    if (GetOwnerPrefRareLine(owner) == 2 && SireLineShare(GetStallionSireLine(mate), GetStallionRegion(mate)) < 2)
        return msg::kTalkOwnerRareMate;
    // The one reason that needs no preference of the owner, so it stands behind all that do.
    if (GetStallionSireLine(mate) == GetBroodmareSireLine(mare)) return msg::kTalkOwnerSameLine;
    return msg::kTalkMareValue;
}

// High ratings speak for themselves in steps of 200: 650 takes the remark for 600. Ratings from 1
// to 199 fall through to reputation, health, weaknesses and birthplace, so 150 says nothing about
// the rating itself.
uint32_t FoalRatingRemark(const FoalRatingFacts& f)
{
    if (f.rating >= 800) return msg::kTalkFoalRating800;
    if (f.rating >= 600) return msg::kTalkFoalRating600;
    if (f.rating >= 400) return msg::kTalkFoalRating400;
    if (f.rating >= 200) return msg::kTalkFoalRating200;
    // An exact 0 has its own remark and must be caught before the facts below, which are meant for
    // low but existing ratings.
    if (f.rating == 0) return msg::kTalkFoalRating0;
    if (f.reputation >= 80) return msg::kTalkFoalFamous;
    // The best health value with a growth reserve of 50 or more is praised; the lowest with 30 or
    // less gets the opposite. What lies between goes on to the weaknesses.
    if (f.health2 == 2 && f.growth > 49) return msg::kTalkFoalSoundGrowing;
    if (f.health2 == 0 && f.growth <= 30) return msg::kTalkFoalFragileDone;
    // The second weakness is named ahead of the first, and the heavy degree ahead of the light, so
    // a foal with both hears about one.
    if (f.weakness2 == 2) return msg::kTalkFoalWeakness2Heavy;
    if (f.weakness2 == 1) return msg::kTalkFoalWeakness2;
    if (f.weakness1 == 2) return msg::kTalkFoalWeakness1Heavy;
    if (f.weakness1 == 1) return msg::kTalkFoalWeakness1;
    return f.bredHere ? msg::kTalkFoalBredHere : msg::kTalkFoalBredElsewhere;
}

// Yearlings follow the month, horses of 3 and more have one fixed topic, and the rest rotate by
// week. Week 9 in spring gives 9 % 6 = 3, the sibling's record; week 37 in autumn gives 37 % 7 =
// 2.
uint32_t WeeklyFoalTopic(uint32_t age, uint32_t month, uint32_t w, bool hasBest)
{
    if (age == 1) {
        if (month == kApril) return msg::kFoalTopicNewborn;
        return month == kOctober ? msg::kFoalTopicWeaning : msg::kFoalTopicYearling;
    }
    if (age >= 3) return msg::kFoalTopicReady;
    // August is 7, so the autumn round begins in September.
    if (month > kAugust) {
        static constexpr uint32_t kAutumn[7] = {msg::kFoalTopicAutumn0, msg::kFoalTopicAutumn1, msg::kFoalTopicAutumn2,
                                                msg::kFoalTopicAutumn3, msg::kFoalTopicAutumn4, msg::kFoalTopicAutumn5,
                                                msg::kFoalTopicAutumn6};
        return kAutumn[w % 7];
    }
    switch (w % 6) {
        case 0: return msg::kFoalTopicSpring0;
        case 1: return msg::kFoalTopicSibling;
        case 2: return msg::kFoalTopicSpring2;
        case 3: return msg::kFoalTopicSiblingRecord;
        case 4: return msg::kFoalTopicOwner;
        // The hope resting on a sibling needs one that was found; without it the sixth week falls
        // back to the ready topic.
        default: return hasBest ? msg::kFoalTopicSiblingHope : msg::kFoalTopicReady;
    }
}

// Goes from the horse's age to its growth and then to its results. Age 8 is settled first, so an
// old horse never gets the lines about what is still to come.
uint32_t TrainerReviewRemark(const RaceHorseFacts& f)
{
    const uint32_t k = f.trainerLevel;
    if (f.age == 8) {
        if (!f.started) return msg::kReviewOldUnraced;
        if (f.g1Winner) return f.filly ? msg::kReviewOldG1Filly : msg::kReviewOldG1;
        if (f.gradedWinner) return f.filly ? msg::kReviewOldGradedFilly : msg::kReviewOldGraded;
        return f.filly ? msg::kReviewOldFilly : msg::kReviewOld;
    }
    // The limit rises with the trainer's level. A reserve of 10 counts as used up for a trainer of
    // level 4 (below 12), but not for one of level 3 (9).
    if (f.growth < 3 * k) {
        if (f.gradedWinner) return msg::kReviewDoneGraded;
        if (!f.started) return msg::kReviewDoneUnraced;
        return f.speed >= 75 ? msg::kReviewDoneFast : msg::kReviewDone;
    }
    // A developed horse and a growing one take the same ladder with their own words.
    const bool developed = f.development > 79;
    // The results run from this year's G1 win through this year's graded win to any graded win, so
    // the freshest success is the one mentioned.
    if (f.g1ThisYear) return developed ? msg::kReviewRipeG1Year : msg::kReviewGrowG1Year;
    if (f.gradedThisYear) return developed ? msg::kReviewRipeGradedYear : msg::kReviewGrowGradedYear;
    if (f.gradedWinner) return developed ? msg::kReviewRipeGraded : msg::kReviewGrowGraded;
    if (!f.started) return developed ? msg::kReviewRipeUnraced : msg::kReviewGrowUnraced;
    // Speed is only remarked on while the horse's class is 5 or lower; a fast horse above that
    // gets the closing remark.
    if (f.speed >= 75 && f.horseClass <= 5) return developed ? msg::kReviewRipeFast : msg::kReviewGrowFast;
    return developed ? msg::kReviewRipe : msg::kReviewGrow;
}

uint32_t StudRetirementRemark(const RaceHorseFacts& f)
{
    // Horses not picked for stud leave here, so the remarks below can take a stud career for
    // granted.
    if (!f.toStud) return f.gradedWinner ? msg::kStudRetireGraded : msg::kStudRetirePlain;
    if (f.filly) {
        // Fillies are split by speed into below 60, 60 to 69 and 70 upwards; the two upper groups
        // have lines of their own for classes 6 and 2.
        if (f.speed < 60) return msg::kStudFillySlow;
        if (f.speed < 70) {
            if (f.horseClass == 6) return msg::kStudFillyMidTop;
            return f.horseClass == 2 ? msg::kStudFillyMidClass2 : msg::kStudFillyMid;
        }
        if (f.horseClass == 6) return msg::kStudFillyFastTop;
        return f.horseClass == 2 ? msg::kStudFillyFastClass2 : msg::kStudFillyFast;
    }
    // Colts are judged by G1 wins first: five or more, then at least one. The share of the sire
    // line matters only for colts without any, where a share of 0 makes the line rare.
    if (f.g1Wins >= 5) return msg::kStudColtGreat;
    if (f.g1Wins >= 1) return msg::kStudColtG1;
    if (f.gradedWinner) return f.lineShare == 0 ? msg::kStudColtGradedRare : msg::kStudColtGraded;
    return f.lineShare == 0 ? msg::kStudColtRare : msg::kStudColt;
}

// Picks one topic for the week. Travel and stays abroad come first, since they override what the
// horse would be doing at home; then the talk splits into raced and unraced horses and by place.
uint32_t DayTopic(const DayTopicFacts& f)
{
    if (f.travelling && !f.travellingHome && f.overseasNext) return msg::kDayTravelAbroad;
    if (f.place == kAbroad && !f.travelling && f.overseasNext) return msg::kDayAbroadNextRace;
    // Covers a horse on its way back and one still abroad whose next race is at home.
    if ((f.place == kAbroad && f.domesticNext) || (f.travelling && f.travellingHome)) return msg::kDayComingHome;
    const uint32_t w = f.weekIndex % 8;
    // An unraced horse counts as young through its third year and up to March at 4; after that the
    // talks about a coming debut stop.
    const bool young = f.age == 3 || (f.age == 4 && f.month <= kMarch);
    if (f.started) {
        if (f.place == kStable) {
            // A race this week outranks one last week, which outranks one in two weeks. Only a
            // horse with none of these takes the rotating topic.
            if (f.raceThisWeek) return msg::kDayRaceThisWeek;
            if (f.raceLastWeek) return msg::kDayRaceLastWeek;
            if (f.raceInTwoWeeks) return msg::kDayRaceInTwoWeeks;
            static constexpr uint32_t kStableTopics[8] = {msg::kDayStable0, msg::kDayStable1, msg::kDayStable2,
                                                          msg::kDayStable3, msg::kDayStable4, msg::kDayStable5,
                                                          msg::kDayStable6, msg::kDayStable7};
            return kStableTopics[w];
        }
        if (f.place == kAbroad) return msg::kDayQuietWeek;
    } else if (f.place == kPasture) {
        // An unraced horse that has been in the stable before, or is no longer young, skips this
        // round and ends at the last line.
        if (!f.enteredStable && young) {
            static constexpr uint32_t kPastureTopics[8] = {msg::kDayUnracedPasture0, msg::kDayUnracedPasture1,
                                                           msg::kDayUnracedPasture2, msg::kDayUnracedPasture3,
                                                           msg::kDayUnracedPasture4, msg::kDayUnracedPasture5,
                                                           msg::kDayUnracedPasture6, msg::kDayUnracedPasture7};
            return kPastureTopics[w];
        }
    } else if (f.place == kStable) {
        if (!young) return msg::kDayQuietWeek;
        static constexpr uint32_t kDebutTopics[8] = {msg::kDayUnracedStable0, msg::kDayUnracedStable1,
                                                     msg::kDayUnracedStable2, msg::kDayUnracedStable3,
                                                     msg::kDayUnracedStable4, msg::kDayUnracedStable5,
                                                     msg::kDayUnracedStable6, msg::kDayUnracedStable7};
        return kDebutTopics[w];
    } else {
        return msg::kDayQuietWeek;
    }
    // Reached from the pasture, raced or not, where a resting ailment decides between the two
    // remarks.
    return f.resting ? msg::kDayResting : msg::kDayPasture;
}

// Adds up to 10 points for last year's rank, one fewer for each ten places: level 6 with rank 57
// gives 6 + 5 = 11. From rank 100 on nothing is added, and the test keeps the unsigned subtraction
// from wrapping.
uint32_t DayTopicValue(uint32_t trainerLevel, uint32_t lastYearRank)
{
    const uint32_t drop = lastYearRank / 10;
    return trainerLevel + (drop < 10 ? 10 - drop : 0);
}

// ---- The talks ---------------------------------------------------------------------------------------

void TalkStallionBreeding(uint32_t s)
{
    uint32_t son = kStallionNone;
    const uint32_t remark = StallionBreedingRemark(s, &son);
    g_MessageEngine.SetStallionSubject(s, 0);
    // The son takes the second stallion subject, so the first still names the stallion asked
    // about.
    if (son < kStallionNone) g_MessageEngine.SetStallionSubject(son, 1);
    Say(GetSelectedSpecialPersonId(), remark);
}

void TalkBroodmareBreeding(uint32_t m)
{
    g_MessageEngine.SetMareSubject(m, 0);
    Say(GetPlayerFarmManagerPersonId(), BroodmareBreedingRemark(m));
}

void TalkAboutStallion(uint32_t s)
{
    if (s >= kStallionNone) return;
    // The context is read at the moment of asking, so the same stallion can bring a different talk
    // later in the year.
    const TalkTurn turn = RouteStallionTalk(GetAnnualEventContext(), !IsStallionDomestic(s));
    g_MessageEngine.SetStallionSubject(s, 0);
    g_MessageEngine.SetFarmSubject(GetStallionFarm(s), 0);
    switch (turn.route) {
        case TalkRoute::StallionBreeding: TalkStallionBreeding(s); return;
        case TalkRoute::StallionFame: GetStallionFameComment(s); return;
        case TalkRoute::StallionStud: GetStallionStudComment(s); return;
        default: break;
    }
    // For a stallion abroad the player's own manager speaks and no indexes are given. Otherwise
    // the manager of the stallion's farm speaks, with the four numbers set below.
    if (turn.message == msg::kTalkStallionAbroad) {
        Say(GetPlayerFarmManagerPersonId(), turn.message);
        return;
    }
    g_MessageEngine.SetNumber(StallionPopularity(s), 0);
    g_MessageEngine.SetNumber(StallionSoundness(s), 1);
    g_MessageEngine.SetNumber(StallionTemperamentIndex(s), 2);
    g_MessageEngine.SetNumber(StallionVigour(s), 3);
    Say(ManagerOfFarm(GetStallionFarm(s)), turn.message);
}

void TalkAboutBroodmare(uint32_t m)
{
    if (m >= kBroodmareNone) return;
    const uint32_t farm = GetBroodmareFarm(m), owner = GetFarmOwner(farm);
    const TalkTurn turn = RouteBroodmareTalk(GetAnnualEventContext(), GetCurrentMonth(), owner < kOwnerNone,
                                             GetBroodmarePregnancy(m) == kInFoal);
    g_MessageEngine.SetMareSubject(m, 0);
    g_MessageEngine.SetFarmSubject(farm, 0);
    // Starts as the router's message, which is 0 for the owner routes; those two replace it in the
    // switch, and the other routes return there.
    uint32_t remark = turn.message;
    switch (turn.route) {
        case TalkRoute::BroodmareBreeding: TalkBroodmareBreeding(m); return;
        case TalkRoute::MareCondition: GetMareConditionComment(m); return;
        case TalkRoute::MareCareer: GetMareCareerComment(m); return;
        case TalkRoute::SaleMare: AdviseOnSaleMare(m); return;
        // The router gives the owner routes only when the farm has an owner, so the owner number
        // can be used here without another test.
        case TalkRoute::OwnerChoice: remark = OwnerChoiceRemark(owner, m); break;
        case TalkRoute::OwnerMating: remark = OwnerMatingRemark(owner, m); break;
        default: break;
    }
    if (owner < kOwnerNone) g_MessageEngine.SetOwnerSubject(owner, 0);
    const uint32_t mate = GetBroodmareMate(m);
    // With no mate the stallion subject is left as it was; both owner remarks fall back to
    // kTalkMareValue in that case.
    if (mate < kStallionNone) g_MessageEngine.SetStallionSubject(mate, 0);
    g_MessageEngine.SetNumber(BroodmareValueIndex(m), 0);
    Say(ManagerOfFarm(farm), remark);
}

void TalkAboutYoungHorse(uint32_t foal)
{
    if (foal >= kFoalNone) return;
    const TalkTurn turn = RouteYoungHorseTalk(GetAnnualEventContext());
    // The two sale routes leave before any subject is set here, as the advice functions take over
    // the whole talk.
    if (turn.route == TalkRoute::SaleYoungHorse) return AdviseOnSaleYoungHorse(foal);
    if (turn.route == TalkRoute::TrainingSaleLot) return AdviseOnTrainingSaleLot(foal);
    const uint32_t farm = GetFoalFarm(foal), manager = GetFarmManager(farm), dam = GetFoalDam(foal);
    g_MessageEngine.SetFoalSubject(foal, 0);
    g_MessageEngine.SetStallionSubject(GetFoalSire(foal), 0);
    g_MessageEngine.SetMareSubject(dam, 0);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    g_MessageEngine.SetFarmSubject(farm, 0);
    uint32_t remark = 0;
    if (turn.route == TalkRoute::FoalRating) {
        FoalRatingFacts f;
        // The rating is the opinion of the manager at the foal's farm, so the same foal may be
        // judged differently under another manager.
        f.rating = RateFoalByFarmManager(manager, foal);
        f.reputation = GetFoalReputation(foal);
        f.health2 = GetFoalHealth2(foal);
        f.growth = GetFoalGrowthReserve(foal);
        f.weakness1 = GetFoalQuirk1(foal);
        f.weakness2 = GetFoalQuirk2(foal);
        f.bredHere = GetFoalBreederFarm(foal) == kPlayerFarm;
        remark = FoalRatingRemark(f);
    } else {
        const uint32_t best = BestOffspringOf(dam);
        // Whether a sibling was found is passed on as hasBest, which keeps the hope topic from
        // being chosen without one.
        if (best != kNoHorse) g_MessageEngine.SetRaceHorseSubject(best, 0);
        remark = WeeklyFoalTopic(GetFoalAge(foal), GetCurrentMonth(), GetCurrentWeekIndex(), best != kNoHorse);
        if (remark == msg::kFoalTopicOwner) {
            const uint32_t owner = GetFoalOwner(foal);
            // An unowned horse is passed as kOwnerNone with an appraisal of 0, so AppraiseFoal is
            // called only with a real owner. Number 2 carries 1 or 0 to tell the two cases apart.
            g_MessageEngine.SetOwnerSubject(owner < kOwnerNone ? owner : kOwnerNone, 0);
            g_MessageEngine.SetNumber(owner < kOwnerNone ? AppraiseFoal(owner, foal) : 0, 0);
            g_MessageEngine.SetNumber(GetFoalPurchasePrice(foal), 1);
            g_MessageEngine.SetNumber(owner < kOwnerNone ? 1 : 0, 2);
        }
    }
    Say(ManagerOfFarm(farm), remark);
}

namespace {

// Looks through the horse's race history for wins, either in G1 races alone or in graded races.
// The callers only ask whether the result is above 0.
uint32_t WinsThisYear(uint32_t horse, bool g1Only)
{
    // The callback captures nothing, so the choice reaches it through this static. It is set anew
    // on each call, before the query starts; a second query running inside the first would
    // overwrite it.
    static bool s_G1Only;
    s_G1Only = g1Only;
    return QueryHorseRaceHistory(1u << 31, horse, [](uint32_t, uint32_t code, uint32_t place, uint32_t) -> uint32_t {
        // Places count from 0, so anything else is not a win.
        if (place != 0) return 0;
        const uint32_t race = FindRaceIdByCode(uint16_t(code));
        return s_G1Only ? IsRaceG1(race) : IsRaceGraded(race);
    }, nullptr);
}

// Collects the facts for both the trainer's review and the stud talk. It fills all of them
// whichever remark follows, including two passes through the race history.
RaceHorseFacts GatherRaceHorseFacts(uint32_t h)
{
    RaceHorseFacts f;
    f.age = GetRaceHorseAge(h);
    f.speed = GetRaceHorseSpeed(h);
    f.growth = GetRaceHorseGrowthReserve(h);
    f.development = GetRaceHorseDevelopment(h);
    f.trainerLevel = GetTrainerSkill0Level(GetRaceHorseTrainer(h));
    f.horseClass = GetRaceHorseClass(h);
    f.g1Wins = GetRaceHorseG1Wins(h);
    f.lineShare = GetSireLineShare(0, GetRaceHorseSireLine(h));
    f.filly = GetRaceHorseSex(h) == 1;
    // A horse counts as started once it has any finish on record.
    f.started = GetRaceHorseFinishCounts(h) > 0;
    f.g1Winner = IsRaceHorseG1Winner(h);
    f.gradedWinner = IsRaceHorseGradedWinner(h);
    f.g1ThisYear = WinsThisYear(h, true) > 0;
    f.gradedThisYear = WinsThisYear(h, false) > 0;
    f.toStud = IsRaceHorseStudPick(h) != 0;
    return f;
}

// The week index of a race code this year.
uint32_t RaceWeekIndex(uint16_t code) { return GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code); }

}  // namespace

void TalkAboutRaceHorse(uint32_t h)
{
    if (h >= kNoHorse) return;
    const TalkTurn turn = RouteRaceHorseTalk(GetAnnualEventContext());
    const uint32_t trainer = GetRaceHorseTrainer(h);
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    if (turn.route == TalkRoute::TrainerReview) {
        Say(TrainerToPersonId(trainer), TrainerReviewRemark(GatherRaceHorseFacts(h)));
        return;
    }
    if (turn.route == TalkRoute::StudRetirement) {
        Say(GetPlayerFarmManagerPersonId(), StudRetirementRemark(GatherRaceHorseFacts(h)));
        return;
    }
    DayTopicFacts f;
    f.place = GetRaceHorsePlace(h);
    f.age = GetRaceHorseAge(h);
    f.month = GetCurrentMonth();
    f.weekIndex = GetCurrentWeekIndex();
    f.started = GetRaceHorseFinishCounts(h) > 0;
    f.enteredStable = HasRaceHorseEnteredStable(h) != 0;
    // Both weeks left to travel and a direction are needed; direction 2 is the way home.
    f.travelling = GetRaceHorseTravelWeeks(h) > 0 && GetRaceHorseTravelDirection(h) != 0;
    f.travellingHome = GetRaceHorseTravelDirection(h) == 2;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    // A chain of lookups in which 0xFFFF stands for none: no code gives no race, and no race gives
    // no track, so the later calls are made only with a real value.
    const uint32_t nextRace = next != 0xFFFF ? FindRaceIdByCode(next) : 0xFFFF;
    const uint32_t track = nextRace != 0xFFFF ? GetRaceTrack(nextRace) : 0xFFFF;
    f.overseasNext = track != 0xFFFF && IsOverseasTrack(track);
    f.domesticNext = next != 0xFFFF && !f.overseasNext;
    const uint32_t now = GetCurrentWeekIndex();
    f.raceThisWeek = next != 0xFFFF && IsRaceCodeThisWeek(next);
    // In week 10 this holds for a race in week 12; a race in week 11 sets neither this flag nor
    // the one for this week.
    f.raceInTwoWeeks = next != 0xFFFF && RaceWeekIndex(next) == now + 2;
    const uint16_t last = uint16_t(GetRaceHorseLastRace(h));
    // The 1 is added to the race's week instead of being taken from now, which would wrap in week
    // 0.
    f.raceLastWeek = last != 0xFFFF && RaceWeekIndex(last) + 1 == now;
    f.resting = GetRaceHorseAilment(h) == kRestingAilment;
    const uint32_t topic = DayTopic(f);
    g_MessageEngine.SetNumber(DayTopicValue(GetTrainerSkill0Level(trainer), GetTrainerRankHistory(trainer, 0)), 0);
    g_MessageEngine.SetNumber(GetRaceHorseRestWeeks(h), 1);
    // Both topics are chosen only with an overseas race ahead, so the track is known to be real
    // when its country is looked up.
    if (topic == msg::kDayTravelAbroad || topic == msg::kDayAbroadNextRace) {
        // Static, so each such message overwrites the one before it; the text has to be shown
        // before the next is built.
        static char text[512];
        FormatToBuffer(text, sizeof text, GetMessageText(topic), GetCountryName(int32_t(GetTrackCountry(track))));
        Say(TrainerToPersonId(trainer), text);
        return;
    }
    // Horses at pasture or abroad are spoken for by the manager of their farm, the others by the
    // trainer. The two overseas race topics above stay with the trainer in either case.
    const bool atFarm = f.place == kPasture || f.place == kAbroad;
    Say(atFarm ? ManagerOfFarm(GetRaceHorseFarm(h)) : TrainerToPersonId(trainer), topic);
}
