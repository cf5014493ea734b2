// The world as the message scripts see it: every property of the script property table read
// through the getter it names, on a world whose fields each read differently over the subjects
// of their kind; none ids, codes a kind lacks, the calendar values, the draws and the standard
// subjects; the longest texts the property table promises the message compiler; and a message
// of our own compiled from sources that speaks of the world, drawn for a person to read.
#include "ui/world_script_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "compiler.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/canvas.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "support/utf8_source.h"
#include "ui/message_engine.h"
#include "ui/world_script_fixture.h"

namespace {

using K = SubjectKind;
using NumberGetter = uint32_t (*)(uint32_t id);
using TextGetter = std::string (*)(uint32_t id);

// ---- Every property against the getter it names ---------------------------------------------

struct NumberRow {
    K kind;
    uint8_t code;
    // A plain function pointer, so a lambda in the tables can capture nothing and must return
    // exactly uint32_t. A comparison returns bool by itself, which is why such rows spell out the
    // return type or convert the result; without that they would not compile.
    NumberGetter get;
};
struct TextRow {
    K kind;
    uint8_t code;
    // The result is a std::string, so the caller holds its own copy of the text, which stays as it
    // was even if a later getter call reuses a buffer.
    TextGetter get;
};

// Not the opposite of IsTrue, which compares with 1 rather than testing for nonzero: a getter that
// reads 2 gives 0 in both. For a jockey of region 2, codes 121 and 122 both expect 0; for region 0
// they expect 1 and 0.
uint32_t IsFalse(uint32_t v) { return v == 0; }
uint32_t IsTrue(uint32_t v) { return v == 1; }
// The preference fields of the owners that have a record (the detailed ones, by their id).
template <uint32_t (*F)(uint32_t)>
uint32_t OwnerPref(uint32_t id)
{
    // The id is compared before F is called, because from this bound on the same index belongs to
    // an organisation's record. An owner at or past it expects 0 and F is not asked. Owner codes
    // 108 to 141 go through here.
    return id < kFirstOrganizationPref ? F(id) : 0;
}

// Expected values for the number properties outside the ability record. Many rows name a getter,
// others derive a yes or no. Code 100 often asks whether the id lies in its table: stallion 449
// gives 1, the none id 450 gives 0. Race ids are compared with <= because 2384 still counts as a
// race. Horse codes 104, 124 and 135 expect 0 from id 4500 on, without the getter being asked.
const NumberRow kNumberRows[] = {
    {K::RaceHorse, 100, [](uint32_t id) -> uint32_t { return id < 10000; }},
    {K::RaceHorse, 101, GetRaceHorseAge},
    {K::RaceHorse, 102, GetRaceHorseSpecialFlag1},
    {K::RaceHorse, 103, GetRaceHorseSpecialFlag2},
    {K::RaceHorse, 104, [](uint32_t id) { return id < 4500 ? GetRaceHorseScriptCode(id) : 0; }},
    {K::RaceHorse, 105, GetRaceHorseWeight},
    {K::RaceHorse, 106, GetRaceHorseBaseWeight},
    {K::RaceHorse, 107, GetRaceHorseGrowthReserve},
    {K::RaceHorse, 108, GetRaceHorseDevelopment},
    {K::RaceHorse, 109, GetRaceHorseReputation},
    {K::RaceHorse, 110, GetRaceHorseFatigue},
    {K::RaceHorse, 111, GetRaceHorseCondition},
    {K::RaceHorse, 112, GetRaceHorseConditionTrend},
    {K::RaceHorse, 113, GetRaceHorseClass},
    {K::RaceHorse, 114, GetRaceHorseG1Wins},
    {K::RaceHorse, 115, GetRaceHorseOverseasG1Wins},
    {K::RaceHorse, 116, GetRaceHorseTotalEarnings},
    {K::RaceHorse, 117, GetRaceHorseClassEarnings},
    {K::RaceHorse, 118, GetRaceHorsePlace},
    {K::RaceHorse, 119, GetRaceHorseAilment},
    {K::RaceHorse, 120, GetRaceHorseRestWeeks},
    {K::RaceHorse, 121, GetRaceHorseTravelDirection},
    {K::RaceHorse, 122, GetRaceHorseTravelWeeks},
    {K::RaceHorse, 123, GetRaceHorseRetireState},
    {K::RaceHorse, 124, [](uint32_t id) { return id < 4500 ? HasRaceHorseRacedAbroad(id) : 0; }},
    {K::RaceHorse, 125, GetRaceHorseBuildType},
    {K::RaceHorse, 126, GetRaceHorseQuirk1},
    {K::RaceHorse, 127, GetRaceHorseQuirk2},
    {K::RaceHorse, 128, GetRaceHorseQuirk3},
    {K::RaceHorse, 129, [](uint32_t id) { return uint32_t(IsPlayerHorse(id)); }},
    {K::RaceHorse, 130, [](uint32_t id) { return uint32_t(IsClubHorse(id)); }},
    {K::RaceHorse, 131, [](uint32_t id) { return uint32_t(IsForeignBredDomesticHorse(id)); }},
    {K::RaceHorse, 132, GetRaceHorseRegion},
    {K::RaceHorse, 133, GetRaceHorseExperience},
    {K::RaceHorse, 134, [](uint32_t id) { return IsTrue(GetRaceHorseSex(id)); }},
    {K::RaceHorse, 135, [](uint32_t id) { return id < 4500 ? GetRaceHorseStyleMark(id) : 0; }},
    {K::RaceHorse, 136, GetRaceHorseExperienceLevel},
    {K::RaceHorse, 137, GetRaceHorseAcquisition},
    {K::RaceHorse, 138, GetRaceHorseStartCount},

    {K::Stallion, 100, [](uint32_t id) -> uint32_t { return id < 450; }},
    {K::Stallion, 101, GetStallionAge},
    {K::Stallion, 102, GetStallionStudYears},
    {K::Stallion, 103, GetStallionLocalStudYears},
    {K::Stallion, 104, GetStallionStudFee},
    {K::Stallion, 105, GetStallionReputation},
    {K::Stallion, 106, GetStallionBodySize},
    {K::Stallion, 107, GetStallionStudStatus},
    {K::Stallion, 108, IsStallionBookFull},
    {K::Stallion, 109, GetStallionBodyLength},
    {K::Stallion, 110, GetStallionProgenyGradedWins},
    {K::Stallion, 111, GetStallionProgenyG1Wins},
    {K::Stallion, 112, GetStallionDomesticEarnings},
    {K::Stallion, 113, GetStallionRankingEarnings},
    {K::Stallion, 114, GetStallionRegionalEarnings},
    {K::Stallion, 115, GetStallionAmericaEarnings},
    {K::Stallion, 116, GetStallionEuropeEarnings},
    {K::Stallion, 117, GetStallionStarts},
    {K::Stallion, 118, GetStallionWins},
    {K::Stallion, 119, GetStallionG1Wins},
    {K::Stallion, 120, GetStallionMatingsThisSeason},
    {K::Stallion, 121, GetStallionFoalsThisYear},
    {K::Stallion, 122, GetStallionFoalsLastYear},
    {K::Stallion, 123, GetStallionActiveRunners},
    {K::Stallion, 124, GetStallionSiresAtStud},
    {K::Stallion, 125, [](uint32_t id) -> uint32_t { return GetStallionBigWin(id, 0) <= 2384; }},
    {K::Stallion, 126, [](uint32_t id) -> uint32_t { return GetStallionBigWin(id, 1) <= 2384; }},
    {K::Stallion, 127, [](uint32_t id) -> uint32_t { return GetStallionBigWin(id, 2) <= 2384; }},
    {K::Stallion, 128, [](uint32_t id) -> uint32_t { return GetStallionBigWin(id, 3) <= 2384; }},
    {K::Stallion, 129, [](uint32_t id) -> uint32_t { return IsValidNameId(GetStallionNotableOffspringNameWord(id, 0, 0)); }},
    {K::Stallion, 130, [](uint32_t id) -> uint32_t { return IsValidNameId(GetStallionNotableOffspringNameWord(id, 1, 0)); }},
    {K::Stallion, 131, [](uint32_t id) -> uint32_t { return IsValidNameId(GetStallionNotableOffspringNameWord(id, 2, 0)); }},
    {K::Stallion, 132, [](uint32_t id) -> uint32_t { return IsValidNameId(GetStallionNotableOffspringNameWord(id, 3, 0)); }},
    {K::Stallion, 133, [](uint32_t id) -> uint32_t { return GetStallionNotableOffspringRace(id, 0) <= 2384; }},
    {K::Stallion, 134, [](uint32_t id) -> uint32_t { return GetStallionNotableOffspringRace(id, 1) <= 2384; }},
    {K::Stallion, 135, [](uint32_t id) -> uint32_t { return GetStallionNotableOffspringRace(id, 2) <= 2384; }},
    {K::Stallion, 136, [](uint32_t id) -> uint32_t { return GetStallionNotableOffspringRace(id, 3) <= 2384; }},

    {K::Broodmare, 100, [](uint32_t id) -> uint32_t { return id < 2310; }},
    {K::Broodmare, 101, GetBroodmareAge},
    {K::Broodmare, 102, GetBroodmareStudYears},
    {K::Broodmare, 103, GetBroodmareYearsWithOwner},
    {K::Broodmare, 104, GetBroodmarePriceValue},
    {K::Broodmare, 105, GetBroodmareQuality},
    {K::Broodmare, 106, GetBroodmarePregnancy},
    {K::Broodmare, 107, GetBroodmareBodySize},
    {K::Broodmare, 108, GetBroodmareRetirement},
    {K::Broodmare, 109, HasBroodmareFoaled},
    {K::Broodmare, 110, GetBroodmareBestProgenyClass},
    {K::Broodmare, 111, GetBroodmareStarts},
    {K::Broodmare, 112, GetBroodmareWins},
    {K::Broodmare, 113, GetBroodmareG1Wins},
    {K::Broodmare, 114, GetBroodmareFoalCount},

    {K::Foal, 100, [](uint32_t id) -> uint32_t { return id < 2400; }},
    {K::Foal, 101, GetFoalAge},
    {K::Foal, 102, [](uint32_t id) { return IsFalse(GetFoalSex(id)); }},
    {K::Foal, 103, [](uint32_t id) { return IsTrue(GetFoalSex(id)); }},
    {K::Foal, 104, GetFoalAcquisition},
    {K::Foal, 105, GetFoalBodySize},
    {K::Foal, 106, GetFoalSpecialFlag1},
    {K::Foal, 107, GetFoalSpecialFlag2},
    {K::Foal, 108, GetFoalValue},
    {K::Foal, 109, GetFoalPurchasePrice},
    {K::Foal, 110, GetFoalReputation},
    {K::Foal, 111, GetFoalGrowthReserve},
    {K::Foal, 112, GetFoalDevelopment},
    {K::Foal, 113, GetFoalExperience},
    {K::Foal, 114, GetFoalQuirk1},
    {K::Foal, 115, GetFoalQuirk2},
    {K::Foal, 116, GetFoalQuirk3},
    {K::Foal, 117, [](uint32_t id) { return uint32_t(IsFoalOwnedByPlayer(id)); }},

    {K::Pedigree, 100, [](uint32_t id) -> uint32_t { return id < 20000; }},
    {K::Pedigree, 101, [](uint32_t id) { return IsFalse(IsPedigreeBranchHeir(id)); }},
    {K::Pedigree, 102, [](uint32_t id) { return IsTrue(IsPedigreeBranchHeir(id)); }},
    {K::Pedigree, 103, GetPedigreeShortDistFactor},
    {K::Pedigree, 104, GetPedigreeLongDistFactor},
    {K::Pedigree, 105, GetPedigreeHealthFactor},
    {K::Pedigree, 106, GetPedigreeFlexibilityFactor},
    {K::Pedigree, 107, GetPedigreeGutsFactor},
    {K::Pedigree, 108, GetPedigreeDirtFactor},
    {K::Pedigree, 109, GetPedigreeGrowthMark},
    {K::Pedigree, 110, GetPedigreeTemperFactor},
    {K::Pedigree, 111, IsPedigreeFactorKnown},

    {K::Jockey, 100, [](uint32_t id) -> uint32_t { return id < 400; }},
    {K::Jockey, 101, GetJockeyRegion},
    {K::Jockey, 102, [](uint32_t id) { return IsFalse(IsJockeyFemale(id)); }},
    {K::Jockey, 103, [](uint32_t id) { return IsTrue(IsJockeyFemale(id)); }},
    {K::Jockey, 104, GetJockeyAge},
    {K::Jockey, 105, GetJockeyAbility0},
    {K::Jockey, 106, GetJockeyAbility1},
    {K::Jockey, 107, GetJockeyAbility2},
    {K::Jockey, 108, [](uint32_t id) { return GetJockeySkillValue(id, 0); }},
    {K::Jockey, 109, [](uint32_t id) { return GetJockeySkillValue(id, 1); }},
    {K::Jockey, 110, [](uint32_t id) { return GetJockeySkillValue(id, 2); }},
    {K::Jockey, 111, [](uint32_t id) { return GetJockeySkillValue(id, 3); }},
    {K::Jockey, 112, [](uint32_t id) { return GetJockeySkillValue(id, 4); }},
    {K::Jockey, 113, [](uint32_t id) { return GetJockeySkillValue(id, 5); }},
    {K::Jockey, 114, [](uint32_t id) { return GetJockeySkillValue(id, 6); }},
    {K::Jockey, 115, [](uint32_t id) { return GetJockeySkillValue(id, 7); }},
    {K::Jockey, 116, [](uint32_t id) { return GetJockeySkillValue(id, 8); }},
    {K::Jockey, 117, [](uint32_t id) { return GetJockeySkillValue(id, 9); }},
    {K::Jockey, 118, [](uint32_t id) { return GetJockeySkillValue(id, 10); }},
    {K::Jockey, 119, [](uint32_t id) { return GetJockeySkillValue(id, 11); }},
    {K::Jockey, 120, GetJockeyFriendship},
    {K::Jockey, 121, [](uint32_t id) { return IsFalse(GetJockeyRegion(id)); }},
    {K::Jockey, 122, [](uint32_t id) { return IsTrue(GetJockeyRegion(id)); }},
    {K::Jockey, 123, [](uint32_t id) { return uint32_t(IsForeignJockeyId(id)); }},
    {K::Jockey, 124, [](uint32_t id) { return uint32_t(IsRegionalJockeyId(id)); }},

    {K::SpecialPerson, 100, IsSpecialPersonFemale},
    {K::SpecialPerson, 101, [](uint32_t k) -> uint32_t { return k == 0; }},
    {K::SpecialPerson, 102, [](uint32_t k) -> uint32_t { return k == 1; }},
    {K::SpecialPerson, 103, [](uint32_t k) -> uint32_t { return k == 2; }},

    {K::FarmManager, 100, [](uint32_t id) -> uint32_t { return id < 102; }},
    {K::FarmManager, 101, [](uint32_t id) { return IsFalse(IsFarmManagerFemale(id)); }},
    {K::FarmManager, 102, [](uint32_t id) { return IsTrue(IsFarmManagerFemale(id)); }},
    {K::FarmManager, 103, GetFarmManagerAppraisalLevel},
    {K::FarmManager, 104, GetFarmManagerPedigreeLevel},
    {K::FarmManager, 105, GetFarmManagerBreedingLevel},
    {K::FarmManager, 106, GetFarmManagerRearingLevel},
    {K::FarmManager, 107, GetFarmManagerStanding},
    {K::FarmManager, 108, [](uint32_t id) -> uint32_t { return id == 0; }},

    {K::Farm, 100, [](uint32_t id) -> uint32_t { return id < 98; }},
    {K::Farm, 101, GetFarmSuffixKind},
    {K::Farm, 102, GetFarmLocation},
    {K::Farm, 103, GetFarmScale},
    {K::Farm, 104, GetFarmPastureLevel},
    {K::Farm, 105, GetFarmSlopeLevel},
    {K::Farm, 106, GetFarmTrackLevel},
    {K::Farm, 107, GetFarmNurseryLevel},
    {K::Farm, 108, GetFarmStallionBarnLevel},
    {K::Farm, 109, GetFarmRestBarnLevel},
    {K::Farm, 110, GetFarmTourismLevel},
    {K::Farm, 111, GetFarmVetLevel},
    {K::Farm, 112, GetFarmSpaLevel},
    {K::Farm, 113, GetFarmRating},

    {K::Trainer, 100, [](uint32_t id) -> uint32_t { return id < 222; }},
    {K::Trainer, 101, GetTrainerRegion},
    {K::Trainer, 102, GetTrainerConditionType},
    {K::Trainer, 103, [](uint32_t id) { return IsFalse(IsTrainerFemale(id)); }},
    {K::Trainer, 104, [](uint32_t id) { return IsTrue(IsTrainerFemale(id)); }},
    {K::Trainer, 105, GetTrainerSkill0Level},
    {K::Trainer, 106, GetTrainerSkill1Level},
    {K::Trainer, 107, GetTrainerSkill2Level},
    {K::Trainer, 108, GetTrainerSkill3Level},
    {K::Trainer, 109, GetTrainerSkill4Level},
    {K::Trainer, 110, GetTrainerPolicy},
    {K::Trainer, 111, GetTrainerFriendship},

    {K::Owner, 100, [](uint32_t id) -> uint32_t { return id < 238; }},
    {K::Owner, 101, GetOwnerRegion},
    {K::Owner, 102, [](uint32_t id) { return IsFalse(IsOwnerFemale(id)); }},
    {K::Owner, 103, [](uint32_t id) { return IsTrue(IsOwnerFemale(id)); }},
    {K::Owner, 104, GetOwnerScale},
    {K::Owner, 105, GetOwnerFame},
    {K::Owner, 106, GetOwnerFriendship},
    {K::Owner, 107, [](uint32_t id) { return uint32_t(HasOwnerCompanyName(id)); }},
    {K::Owner, 108, OwnerPref<GetOwnerPrefFoalSale>},
    {K::Owner, 109, OwnerPref<GetOwnerPrefTrainingSale>},
    {K::Owner, 110, OwnerPref<GetOwnerPrefBroodmareSale>},
    {K::Owner, 111, OwnerPref<GetOwnerPrefWeight3>},
    {K::Owner, 112, OwnerPref<GetOwnerPrefWeight4>},
    {K::Owner, 113, OwnerPref<GetOwnerPrefSpeedWeight>},
    {K::Owner, 114, OwnerPref<GetOwnerPrefStaminaType>},
    {K::Owner, 115, OwnerPref<GetOwnerPrefHealthFlexWeight>},
    {K::Owner, 116, OwnerPref<GetOwnerPrefGutsTemperWeight>},
    {K::Owner, 117, OwnerPref<GetOwnerPrefPedigreeWeight>},
    {K::Owner, 118, OwnerPref<GetOwnerPrefValueWeight>},
    {K::Owner, 119, OwnerPref<GetOwnerPrefDamQualityWeight>},
    {K::Owner, 120, OwnerPref<GetOwnerPrefDamSpeedWeight>},
    {K::Owner, 121, OwnerPref<GetOwnerPrefDamStaminaType>},
    {K::Owner, 122, OwnerPref<GetOwnerPrefDamLineWeight>},
    {K::Owner, 123, OwnerPref<GetOwnerPrefSireFeeWeight>},
    {K::Owner, 124, OwnerPref<GetOwnerPrefSireSpeedWeight>},
    {K::Owner, 125, OwnerPref<GetOwnerPrefSireStaminaType>},
    {K::Owner, 126, OwnerPref<GetOwnerPrefSireLineWeight>},
    {K::Owner, 127, OwnerPref<GetOwnerPrefInbreeding>},
    {K::Owner, 128, OwnerPref<GetOwnerPrefNick>},
    {K::Owner, 129, OwnerPref<GetOwnerPrefLineVariety>},
    {K::Owner, 130, OwnerPref<GetOwnerPrefRareLine>},
    {K::Owner, 131, OwnerPref<GetOwnerPrefOverseasStallion>},
    {K::Owner, 132, OwnerPref<GetOwnerPrefField23>},
    {K::Owner, 133, OwnerPref<GetOwnerPrefField24>},
    {K::Owner, 134, OwnerPref<GetOwnerPrefTrainerWeight>},
    {K::Owner, 135, OwnerPref<GetOwnerPrefTalkField>},
    {K::Owner, 136, OwnerPref<GetOwnerPrefTrainerSpread>},
    {K::Owner, 137, OwnerPref<GetOwnerPrefField28>},
    {K::Owner, 138, OwnerPref<GetOwnerPrefValueLevel>},
    {K::Owner, 139, OwnerPref<GetOwnerPrefWeanlingDeals>},
    {K::Owner, 140, OwnerPref<GetOwnerPrefTwoYearOldDeals>},
    {K::Owner, 141, OwnerPref<GetOwnerPrefOverseasRacing>},
    {K::Owner, 142, [](uint32_t id) -> uint32_t { return id == 13; }},
    {K::Owner, 143, [](uint32_t id) -> uint32_t { return id == 23; }},
    {K::Owner, 144, [](uint32_t id) -> uint32_t { return GetOwnerFarm(id) < 98; }},

    {K::Organization, 100, [](uint32_t k) -> uint32_t { return k < 6; }},
    {K::Organization, 101, [](uint32_t k) { return IsFalse(IsOrganizationFemale(k)); }},
    {K::Organization, 102, [](uint32_t k) { return IsTrue(IsOrganizationFemale(k)); }},
    {K::Organization, 103, GetOrganizationRelation},
    {K::Organization, 104, [](uint32_t k) -> uint32_t { return k == 4; }},

    {K::Race, 100, [](uint32_t id) -> uint32_t { return id <= 2384; }},
    {K::Race, 101, GetRaceAgeCondition},
    {K::Race, 102, GetRaceSurface},
    {K::Race, 103, GetRaceDistance},
    {K::Race, 104, GetRaceClass},
    {K::Race, 105, [](uint32_t id) -> uint32_t { return IsRaceCentral(id) || IsRaceRegional(id); }},
    {K::Race, 106, [](uint32_t id) { return uint32_t(IsRaceOverseas(id)); }},

    {K::Player, 100, [](uint32_t) { return GetGameYearCounter(); }},
    {K::Player, 101, [](uint32_t) { return GetMoney(); }},
    {K::Player, 102, [](uint32_t) { return GetBirthdayMonth(); }},
    {K::Player, 103, [](uint32_t) { return GetBirthdayDay(); }},
    {K::Player, 104, [](uint32_t) { return GetOwnerFame(56); }},
};

// Some texts belong to another record than the subject's and take two steps: a foal's 202 is the
// name of the stallion found by GetFoalSire, and an owner's 204 is the name of the farm found by
// GetOwnerFarm. For a none id, the first getter's answer is handed to the second just the same.
// The player's three names come from owner 56 whatever the id.
const TextRow kTextRows[] = {
    {K::RaceHorse, 200, [](uint32_t id) -> std::string { return GetRaceHorseName(id, 0); }},
    {K::RaceHorse, 201, [](uint32_t id) -> std::string { return GetRegionName(int32_t(GetRaceHorseRegion(id))); }},

    {K::Stallion, 200, [](uint32_t id) -> std::string { return GetStallionNameInForm(id, 0); }},
    {K::Stallion, 201, [](uint32_t id) -> std::string { return GetPedigreeNameForm(GetStallionSire(id), 0); }},
    {K::Stallion, 202, [](uint32_t id) -> std::string { return GetPedigreeNameForm(GetStallionDam(id), 0); }},
    {K::Stallion, 203, [](uint32_t id) -> std::string { return GetSireLineName(GetStallionSireLine(id)); }},
    {K::Stallion, 204, [](uint32_t id) -> std::string { return GetStallionBigWinName(id, 0); }},
    {K::Stallion, 205, [](uint32_t id) -> std::string { return GetStallionBigWinName(id, 1); }},
    {K::Stallion, 206, [](uint32_t id) -> std::string { return GetStallionBigWinName(id, 2); }},
    {K::Stallion, 207, [](uint32_t id) -> std::string { return GetStallionBigWinName(id, 3); }},
    {K::Stallion, 208, [](uint32_t id) -> std::string { return GetStallionNotableOffspringName(id, 0, 0); }},
    {K::Stallion, 209, [](uint32_t id) -> std::string { return GetStallionNotableOffspringName(id, 1, 0); }},
    {K::Stallion, 210, [](uint32_t id) -> std::string { return GetStallionNotableOffspringName(id, 2, 0); }},
    {K::Stallion, 211, [](uint32_t id) -> std::string { return GetStallionNotableOffspringName(id, 3, 0); }},
    {K::Stallion, 212, [](uint32_t id) -> std::string { return GetStallionNotableOffspringRaceName(id, 0); }},
    {K::Stallion, 213, [](uint32_t id) -> std::string { return GetStallionNotableOffspringRaceName(id, 1); }},
    {K::Stallion, 214, [](uint32_t id) -> std::string { return GetStallionNotableOffspringRaceName(id, 2); }},
    {K::Stallion, 215, [](uint32_t id) -> std::string { return GetStallionNotableOffspringRaceName(id, 3); }},

    {K::Broodmare, 200, [](uint32_t id) -> std::string { return GetBroodmareNameForm(id, 0); }},

    {K::Foal, 200, [](uint32_t id) -> std::string { return GetFoalDisplayName(id); }},
    {K::Foal, 201, [](uint32_t id) -> std::string { return GetFoalProvisionalName(id, 0); }},
    {K::Foal, 202, [](uint32_t id) -> std::string { return GetStallionNameInForm(GetFoalSire(id), 0); }},
    {K::Foal, 203, [](uint32_t id) -> std::string { return GetBroodmareNameForm(GetFoalDam(id), 0); }},
    {K::Foal, 204,
     [](uint32_t id) -> std::string {
         // This text is formatted here instead of fetched from a name getter. The return copies it
         // into a string before the array goes out of scope.
         char text[32];
         FormatToBuffer(text, sizeof text, "%k", GetFoalValue(id));
         return text;
     }},

    {K::Pedigree, 200, [](uint32_t id) -> std::string { return GetPedigreeName(id); }},
    {K::Pedigree, 201, [](uint32_t id) -> std::string { return GetSireLineName(GetPedigreeLine(id)); }},
    {K::Pedigree, 202, [](uint32_t id) -> std::string { return GetPedigreeName(GetPedigreeSire(id)); }},
    {K::Pedigree, 203, [](uint32_t id) -> std::string { return GetPedigreeName(GetPedigreeDam(id)); }},

    {K::Jockey, 200, [](uint32_t id) -> std::string { return GetJockeyFamilyName(id); }},
    {K::Jockey, 201, [](uint32_t id) -> std::string { return GetJockeyShortName(id); }},
    {K::Jockey, 202, [](uint32_t id) -> std::string { return GetJockeyGivenName(id); }},
    {K::Jockey, 203, [](uint32_t id) -> std::string { return GetJockeyFullName(id); }},
    {K::Jockey, 204, [](uint32_t id) -> std::string { return GetRegionName(int32_t(GetJockeyRegion(id))); }},

    {K::SpecialPerson, 200, [](uint32_t k) -> std::string { return GetSpecialPersonFamilyName(k); }},
    {K::SpecialPerson, 201, [](uint32_t k) -> std::string { return GetSpecialPersonGivenName(k); }},
    {K::SpecialPerson, 202, [](uint32_t k) -> std::string { return GetSpecialPersonFullName(k); }},

    {K::FarmManager, 200, [](uint32_t id) -> std::string { return GetFarmManagerFamilyName(id); }},
    {K::FarmManager, 201, [](uint32_t id) -> std::string { return GetFarmManagerGivenName(id); }},
    {K::FarmManager, 202, [](uint32_t id) -> std::string { return GetFarmManagerName(id); }},

    {K::Farm, 200, [](uint32_t id) -> std::string { return GetFarmNameWithSuffix(id); }},
    {K::Farm, 201, [](uint32_t id) -> std::string { return GetFarmLocationName(id); }},

    {K::Trainer, 200, [](uint32_t id) -> std::string { return GetTrainerFamilyName(id); }},
    {K::Trainer, 201, [](uint32_t id) -> std::string { return GetTrainerShortName(id); }},
    {K::Trainer, 202, [](uint32_t id) -> std::string { return GetTrainerGivenName(id); }},
    {K::Trainer, 203, [](uint32_t id) -> std::string { return GetTrainerFullName(id); }},
    {K::Trainer, 204, [](uint32_t id) -> std::string { return GetRegionName(int32_t(GetTrainerRegion(id))); }},

    {K::Owner, 200, [](uint32_t id) -> std::string { return GetOwnerFamilyName(id); }},
    {K::Owner, 201, [](uint32_t id) -> std::string { return GetOwnerGivenName(id); }},
    {K::Owner, 202, [](uint32_t id) -> std::string { return GetOwnerFullName(id); }},
    {K::Owner, 203, [](uint32_t id) -> std::string { return GetOwnerDisplayName(id); }},
    {K::Owner, 204, [](uint32_t id) -> std::string { return GetFarmNameWithSuffix(GetOwnerFarm(id)); }},

    {K::Organization, 200, [](uint32_t k) -> std::string { return GetOrganizationFamilyName(k); }},
    {K::Organization, 201, [](uint32_t k) -> std::string { return GetOrganizationGivenName(k); }},
    {K::Organization, 202, [](uint32_t k) -> std::string { return GetOrganizationPersonName(k); }},

    {K::Race, 200, [](uint32_t id) -> std::string { return GetRaceShortName(id); }},
    {K::Race, 201, [](uint32_t id) -> std::string { return GetRaceName(id); }},

    {K::Player, 200, [](uint32_t) -> std::string { return GetPlayerFormOfAddress(); }},
    {K::Player, 201, [](uint32_t) -> std::string { return GetOwnerFamilyName(56); }},
    {K::Player, 202, [](uint32_t) -> std::string { return GetOwnerGivenName(56); }},
    {K::Player, 203, [](uint32_t) -> std::string { return GetOwnerFullName(56); }},
};

// The ability record's properties of the four horse kinds, by the record's id.
const NumberRow kAbilityNumberRows[] = {
    {K::RaceHorse, 150, GetAbilityBirthCountry},   {K::RaceHorse, 151, GetAbilityCoatColour},
    {K::RaceHorse, 152, GetAbilityFaceMarking},    {K::RaceHorse, 153, GetAbilitySpeed},
    {K::RaceHorse, 154, GetAbilityStamina},        {K::RaceHorse, 155, GetAbilityBestDistance},
    {K::RaceHorse, 156, GetAbilityDistanceSpread}, {K::RaceHorse, 157, GetAbilityGrowthType},
    {K::RaceHorse, 158, GetAbilityGrowthTrait},    {K::RaceHorse, 159, GetAbilityTemperament},
    {K::RaceHorse, 160, GetAbilityHealth2},        {K::RaceHorse, 161, GetAbilityHealth},
    {K::RaceHorse, 162, GetAbilityFlexibility},    {K::RaceHorse, 163, GetAbilityFlexibility2},
    {K::RaceHorse, 164, GetAbilityGuts},           {K::RaceHorse, 165, GetAbilityGuts2},
    {K::RaceHorse, 166, GetAbilityTemperament2},   {K::RaceHorse, 167, GetAbilitySurfaceAptitude},
    {K::RaceHorse, 168, GetAbilityHeritableFlag},
};
// These getters take the id of an ability record, not of a horse. The kind in the rows is not
// consulted: RowsOf adds them to each of the four kinds in kAbilityIdOf, although the rows say
// RaceHorse.
const TextRow kAbilityTextRows[] = {
    {K::RaceHorse, 169, [](uint32_t a) -> std::string { return GetBirthCountryShortName(int32_t(GetAbilityBirthCountry(a))); }},
    {K::RaceHorse, 170, [](uint32_t a) -> std::string { return GetBirthCountryName(int32_t(GetAbilityBirthCountry(a))); }},
};
// Decides which kinds have codes 150 to 170 at all. A kind with no entry gets none of those rows,
// so the world must answer None for them, as it must for Pedigree code 150.
const std::map<K, NumberGetter> kAbilityIdOf = {
    {K::RaceHorse, GetRaceHorseAbilityId},
    {K::Stallion, GetStallionAbilityIndex},
    {K::Broodmare, GetBroodmareAbilityId},
    {K::Foal, GetFoalAbilityId},
};

// Every row of the kind, the ability rows of a horse kind going through its record.
struct KindRows {
    std::vector<std::pair<uint8_t, std::function<uint32_t(uint32_t)>>> numbers;
    std::vector<std::pair<uint8_t, std::function<std::string(uint32_t)>>> texts;
};
// Collects one kind's expected getters in a single form, from subject id to value. A plain row is
// copied as it is; an ability row is joined to the kind's record lookup, so stallion 3 with code
// 153 becomes GetAbilitySpeed(GetStallionAbilityIndex(3)). For Foal this gives 18 + 19 = 37
// numbers and 5 + 2 = 7 texts.
KindRows RowsOf(K kind)
{
    KindRows rows;
    for (const NumberRow& r : kNumberRows)
        if (r.kind == kind) rows.numbers.push_back({r.code, r.get});
    for (const TextRow& r : kTextRows)
        if (r.kind == kind) rows.texts.push_back({r.code, r.get});
    const auto ability = kAbilityIdOf.find(kind);
    if (ability != kAbilityIdOf.end()) {
        const NumberGetter record = ability->second;
        // Both pointers are captured by value, because the functions are returned in rows and
        // called after r and record have gone out of scope.
        for (const NumberRow& r : kAbilityNumberRows)
            rows.numbers.push_back({r.code, [record, get = r.get](uint32_t id) { return get(record(id)); }});
        for (const TextRow& r : kAbilityTextRows)
            rows.texts.push_back({r.code, [record, get = r.get](uint32_t id) { return get(record(id)); }});
    }
    return rows;
}

// The loops over kinds in these tests run through this list, so a kind added to SubjectKind goes
// unchecked until it is named here and given its rows above.
constexpr K kAllKinds[] = {K::RaceHorse, K::Stallion,    K::Broodmare, K::Foal,  K::Pedigree,
                           K::Jockey,    K::SpecialPerson, K::FarmManager, K::Farm, K::Trainer,
                           K::Owner,     K::Organization, K::Race,      K::Player};

// The player is a single subject, for which GetSubjectKindInfo is not asked. The id 0 is enough,
// as the player rows ignore it.
uint16_t NoneOf(K kind) { return kind == K::Player ? 0 : GetSubjectKindInfo(kind).noneId; }

// ---- The property table and the world name the same properties ---------------------------------

TEST(WorldScriptTableTest, TheWorldAnswersExactlyThePropertiesTheCompilerAccepts)
{
    // Three sources are held against each other: the rows above, the compiler's FindScriptProperty
    // and the world's GetWorldAnswer. A property known to only one or two of them fails here, so a
    // new one has to be added in all three places. No world is filled for this, since only the
    // type of each answer is asked.
    for (K kind : kAllKinds) {
        const KindRows rows = RowsOf(kind);
        std::map<uint8_t, WorldAnswer> tested;
        // insert reports false for a code already there. Numbers and texts go into one map, so
        // this catches a code listed twice as well as one listed as both.
        for (const auto& [code, get] : rows.numbers) EXPECT_TRUE(tested.insert({code, WorldAnswer::Number}).second);
        for (const auto& [code, get] : rows.texts) EXPECT_TRUE(tested.insert({code, WorldAnswer::Text}).second);
        // The counter is an int because a uint8_t wraps from 255 to 0 and would never reach 256.
        // Walking the whole range checks the unused codes too: they must answer None in all three
        // sources.
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE("kind " + std::to_string(int(kind)) + ", code " + std::to_string(code));
            const ScriptProperty* p = FindScriptProperty(kind, uint8_t(code));
            const WorldAnswer expected = !p ? WorldAnswer::None : p->IsText() ? WorldAnswer::Text : WorldAnswer::Number;
            EXPECT_EQ(GetWorldAnswer(kind, uint8_t(code)), expected);
            // And this test checks each of them against its getter.
            const auto row = tested.find(uint8_t(code));
            // A code with no row counts as None, so a property that the compiler accepts but the
            // rows lack fails here instead of being passed over silently by the later tests.
            EXPECT_EQ(row == tested.end() ? WorldAnswer::None : row->second, expected);
        }
    }
}

// ---- On the fixture world -------------------------------------------------------------------

class WorldScriptDataTest : public WorldScriptTest {
protected:
    // A separate instance from g_WorldScriptData. Tests ask it directly or hand it to an engine of
    // their own; the calendar test asks the global one as well, and the message test uses the
    // global one alone.
    WorldScriptData world;
};

TEST_F(WorldScriptDataTest, EveryPropertyReadsTheGetterItNames)
{
    // Each row is tried on the fixture's subjects and then on the none id, so a missing subject is
    // held to the same getters as a real one. The two extra ids reach the bounds inside the rows:
    // a horse for which codes 104, 124 and 135 expect 0, and an owner whose preference codes
    // expect 0.
    for (K kind : kAllKinds) {
        const KindRows rows = RowsOf(kind);
        std::vector<uint32_t> ids = Subjects(kind);
        ids.push_back(NoneOf(kind));
        if (kind == K::RaceHorse) ids.push_back(kShortHorse);
        if (kind == K::Owner) ids.push_back(kOwnerWithoutPrefs);
        for (uint32_t id : ids) {
            for (const auto& [code, get] : rows.numbers)
                EXPECT_EQ(world.GetNumber(kind, uint16_t(id), code), get(id))
                    << "kind " << int(kind) << ", subject " << id << ", code " << int(code);
            for (const auto& [code, get] : rows.texts)
                EXPECT_EQ(world.GetText(kind, uint16_t(id), code), get(id))
                    << "kind " << int(kind) << ", subject " << id << ", code " << int(code);
        }
    }
}

TEST_F(WorldScriptDataTest, NoTwoPropertiesOfAKindReadAlike)
{
    // What makes the table above catch a property wired to another's getter: over the kind's
    // subjects, each property reads its own run of values.
    for (K kind : kAllKinds) {
        // Only the getters are asked and not the world, because the fixture's values are what is
        // on trial. If a horse's weight and base weight, codes 105 and 106, read the same for each
        // subject, the world could answer one with the other and the test before would still pass.
        const KindRows rows = RowsOf(kind);
        std::map<std::vector<uint32_t>, uint8_t> numbers;
        for (const auto& [code, get] : rows.numbers) {
            // The values in subject order form one key. Two properties may agree on some subjects:
            // runs of 3, 5 and 3, 6 differ in one place, and that is enough, while a second run of
            // 3, 5 is refused.
            std::vector<uint32_t> run;
            for (uint32_t id : Subjects(kind)) run.push_back(get(id));
            // When the run is already there, insert leaves the map unchanged and at points to the
            // earlier entry, so the failure names both clashing codes.
            const auto [at, fresh] = numbers.insert({run, code});
            EXPECT_TRUE(fresh) << "kind " << int(kind) << ": codes " << int(at->second) << " and " << int(code);
        }
        std::map<std::vector<std::string>, uint8_t> texts;
        for (const auto& [code, get] : rows.texts) {
            std::vector<std::string> run;
            for (uint32_t id : Subjects(kind)) run.push_back(get(id));
            const auto [at, fresh] = texts.insert({run, code});
            EXPECT_TRUE(fresh) << "kind " << int(kind) << ": text codes " << int(at->second) << " and " << int(code);
        }
    }
}

// Pins the special cases with literal values. The test before compares the world with the rows,
// and a bound that was wrong in both would pass there.
TEST_F(WorldScriptDataTest, DerivedRowsAndOtherIdsReadAsTheTablesSay)
{
    // The short-record horse holds no script code, travel abroad or style mark.
    for (uint8_t code : {104, 124, 135}) EXPECT_EQ(world.GetNumber(K::RaceHorse, kShortHorse, code), 0u) << int(code);
    EXPECT_NE(world.GetText(K::RaceHorse, kShortHorse, 200), std::string());
    // An owner without a preference record reads 0, though its id indexes an organisation's.
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) EXPECT_EQ(GetOwnerPrefField(kOwnerWithoutPrefs, n), 1u);
    // The 34 codes from 108 to 141 are the preference properties. The line before found 1 in each
    // field at this index, so a 0 here comes from the world's own bound on the id and not from an
    // empty record.
    for (uint8_t code = 108; code <= 141; ++code) EXPECT_EQ(world.GetNumber(K::Owner, kOwnerWithoutPrefs, code), 0u) << int(code);
    // The none ids read the none records: no horse, its name empty, its age the none record's.
    EXPECT_EQ(world.GetNumber(K::RaceHorse, 10000, 100), 0u);
    EXPECT_EQ(world.GetText(K::RaceHorse, 10000, 200), std::string());
    EXPECT_EQ(world.GetNumber(K::Race, 0xFFFF, 100), 0u);
    EXPECT_EQ(world.GetText(K::Race, 0xFFFF, 201), std::string());
    // 450 is the first id past the stallions and serves as their none id. Its ability codes still
    // go through the record lookup and end in the none ability record, so the value is compared
    // with that record's speed rather than with 0.
    EXPECT_EQ(world.GetNumber(K::Stallion, 450, 153), GetAbilitySpeed(kAbilityNone));
    // Codes a kind lacks read 0 and no text, whatever they are elsewhere.
    const struct {
        K kind;
        uint8_t code;
    } lacking[] = {{K::RaceHorse, 138}, {K::RaceHorse, 171}, {K::RaceHorse, 99}, {K::Pedigree, 150},
                   {K::Jockey, 205},    {K::SpecialPerson, 104}, {K::Race, 107}, {K::Player, 105},
                   {K::Player, 150},    {K::Owner, 205},      {K::Foal, 118}};
    for (const auto& l : lacking) {
        EXPECT_EQ(world.GetNumber(l.kind, Subjects(l.kind)[0], l.code), 0u) << int(l.kind) << " " << int(l.code);
        EXPECT_STREQ(world.GetText(l.kind, Subjects(l.kind)[0], l.code), "") << int(l.kind) << " " << int(l.code);
    }
    // A text property asked for a number, and a number property for a text.
    EXPECT_EQ(world.GetNumber(K::RaceHorse, 7, 200), 0u);
    EXPECT_STREQ(world.GetText(K::RaceHorse, 7, 101), "");
}

TEST_F(WorldScriptDataTest, CalendarValuesStandardSubjectsAndDraws)
{
    // Period 10, week 2: the 43rd week, week 3 of month 9; Saturday.
    const std::map<uint8_t, uint32_t> calendar = {{201, 10}, {202, 2}, {203, 1}, {204, 9}, {205, 3}, {206, 1}};
    // Periods and weeks count from 0: 10 periods of four weeks and 2 more weeks make 42 full weeks
    // gone by, so this is the 43rd. The month and its week count from 0 as well, which makes month
    // 9 the tenth and week 3 the fourth. Both instances are asked, since they must give the same
    // game date.
    for (const auto& [code, value] : calendar) {
        EXPECT_EQ(world.GetCalendarValue(code), value) << int(code);
        EXPECT_EQ(g_WorldScriptData.GetCalendarValue(code), value) << int(code);
    }
    EXPECT_EQ(world.GetCalendarValue(207), 0u);
    EXPECT_EQ(world.GetCalendarValue(200), 0u);
    EXPECT_EQ(GetCurrentMonth(), 9u);
    EXPECT_EQ(GetCurrentWeekOfMonth(), 3u);

    EXPECT_EQ(world.GetSelectedSpecialPerson(), 2u);
    EXPECT_EQ(world.GetPlayerFarmManager(), 2u);
    // Putting manager 50 on the player's farm and asking again shows that the answer follows the
    // farm's present manager and is not remembered from the first call.
    EXPECT_EQ(SetFarmManager(kPlayerFarm, 50), 1);
    EXPECT_EQ(world.GetPlayerFarmManager(), 50u);

    // The draws are the game generator's.
    for (uint32_t seed : {1u, 77u, 123456u}) {
        // The generator gets the same seed twice, once before the game's own calls and once before
        // the world's. The lists agree when the world makes the same draws in the same order; an
        // extra or missing draw would shift the values that come after it.
        RandomSeed(seed);
        std::vector<uint32_t> expected;
        for (uint16_t n : {6, 100, 2}) expected.push_back(RandomBelow(n));
        for (uint32_t p : {50u, 0u, 100u}) expected.push_back(uint32_t(RandomChance(p)));
        RandomSeed(seed);
        std::vector<uint32_t> drawn;
        for (uint32_t n : {6u, 100u, 2u}) drawn.push_back(world.DrawBelow(n));
        for (uint32_t p : {50u, 0u, 100u}) drawn.push_back(world.DrawChance(p));
        EXPECT_EQ(drawn, expected) << seed;
        // These four hold whatever state the generator is in: a chance of 0 does not come true,
        // one of 100 does, and a bound of 1 or 0 leaves only 0.
        EXPECT_EQ(world.DrawChance(0), 0u);
        EXPECT_EQ(world.DrawChance(100), 1u);
        EXPECT_EQ(world.DrawBelow(1), 0u);
        EXPECT_EQ(world.DrawBelow(0), 0u);
    }
}

TEST_F(WorldScriptDataTest, TheLongestTextsAreWhatTheGettersGive)
{
    // The property table bounds the message compiler's output with each text's longest: here
    // every text property reaches exactly that length and no more, in a world made long.
    std::map<std::pair<K, uint8_t>, size_t> longest;
    // Raises each text's record to the length the world gives now. The state changes between calls
    // and the longest form may come up in any of them, so the maximum is kept over the whole test.
    // Lengths are in bytes, the unit in which longestText is compared at the end.
    auto see = [&](K kind, uint32_t id) {
        for (const auto& [code, get] : RowsOf(kind).texts) {
            size_t& n = longest[std::pair(kind, code)];
            n = std::max(n, std::strlen(world.GetText(kind, uint16_t(id), code)));
        }
    };
    // Four full-width characters of two bytes each. The sizes given for these names hold only in a
    // double-byte encoding; in UTF-8 each of the characters would take three bytes.
    const char* kEight = "ＡＢＣＤ";     // a name field's 8 bytes
    const char* kSixteen = "ＡＢＣＤＥＦＧＨ";  // a company or farm name's 16 bytes
    // Gives both parts of a name the long word. It is generic because different tables' setters
    // are passed in. A setter that refuses the word is reported here, instead of leaving a short
    // name that would show up only in the final comparison.
    auto longName = [](auto set, uint32_t id) {
        EXPECT_EQ(set(id, 0, kLongWord), 1);
        EXPECT_EQ(set(id, 1, kLongWord), 1);
    };
    SetSireLineName(1, "アイウエオカキクケコサシスセ");
    SetSireLineName(3, "アイウエオカキクケコサシスセ");
    for (uint32_t p : {200u, 210u, 214u, 220u, 100u, 110u, 113u}) longName(SetPedigreeNamePart, p);

    // Race horse 7 and its ability record, in every region and birth country.
    longName(SetRaceHorseNamePart, 7);
    for (uint32_t r = 0; r < 22; ++r) {
        // The horse's region is moved through trainer 70's record, from 0 to 21. Text 201 is
        // measured under each, so the test need not know which region has the longest name.
        EXPECT_EQ(g_TrainerTable.Set(70, kTrainerRegion, r), 1);
        see(K::RaceHorse, 7);
    }
    for (uint32_t c = 0; c < 9; ++c) {
        // Texts 169 and 170 go through the subject's ability record, so the four records are
        // changed together and then the four horse kinds are measured, for each of the 9
        // countries. The short and the full country name may be longest in different countries,
        // which the running maximum allows for.
        for (uint32_t a : {1000u, 1100u, 1200u, 1300u}) EXPECT_EQ(SetAbilityBirthCountry(a, c), 1);
        see(K::RaceHorse, 7);
        see(K::Stallion, 3);
        see(K::Broodmare, 10);
        see(K::Foal, 20);
    }
    // Stallion 3: its big wins and notable offspring at the longest race names.
    for (uint32_t k = 0; k < kStallionNotables; ++k) {
        // Race 60 is taken as the one with the longest names, and is measured again as a subject
        // of its own further down. Each place is filled, because texts 204 to 215 are twelve
        // separate properties, four places with three texts each, and each must reach its limit by
        // itself.
        EXPECT_EQ(SetStallionBigWin(3, k, 60), 1);
        EXPECT_EQ(SetStallionNotableOffspringNameWord(3, k, 0, kLongWord), 1);
        EXPECT_EQ(SetStallionNotableOffspringNameWord(3, k, 1, kLongWord), 1);
        EXPECT_EQ(SetStallionNotableOffspringRace(3, k, 60), 1);
    }
    see(K::Stallion, 3);
    see(K::Broodmare, 10);
    see(K::Pedigree, 100);
    // Young horse 20 by stallion 3 out of mare 10: a given name of 40 bytes, then none, and
    // every appraised value.
    EXPECT_EQ(SetFoalSlotName(0, "ハナコハナコハナコハナコハナコハナコハナ"), 1);
    // Measured while the given name still shows. SetFoalOwner then hands the young horse to owner
    // 30, and from there on it is measured without a given name; in the other order the 40 bytes,
    // 20 characters of two bytes, would be missed.
    see(K::Foal, 20);
    EXPECT_EQ(SetFoalOwner(20, 30), 1);
    // The codes are stepped one by one, 0 to 999 inclusive, because text 204 is the formatted
    // amount and its length need not grow with the code. The longest of these 1000 strings is what
    // the property table has to state.
    for (uint32_t code = 0; code <= 999; ++code) {
        EXPECT_EQ(SetFoalValueCode(20, code), 1);
        see(K::Foal, 20);
    }
    // Persons with names filling their fields and the given name's initial shown.
    EXPECT_EQ(SetJockeyFamilyName(5, kEight), 1);
    EXPECT_EQ(SetJockeyGivenName(5, kEight), 1);
    for (uint32_t r = 0; r < 22; ++r) {
        EXPECT_EQ(SetJockeyRegion(5, r), 1);
        see(K::Jockey, 5);
    }
    g_TrainerTable.SetText(3, kTrainerFamilyName, kEight);
    g_TrainerTable.SetText(3, kTrainerGivenName, kEight);
    g_TrainerTable.Set(3, kTrainerGivenInitial, 1);
    for (uint32_t r = 0; r < 22; ++r) {
        EXPECT_EQ(g_TrainerTable.Set(3, kTrainerRegion, r), 1);
        see(K::Trainer, 3);
    }
    g_SpecialPersonTable.SetText(0, kSpecialPersonFamilyName, kEight);
    g_SpecialPersonTable.SetText(0, kSpecialPersonGivenName, kEight);
    see(K::SpecialPerson, 0);
    EXPECT_EQ(SetFarmManagerFamilyName(0, kEight), 1);
    EXPECT_EQ(SetFarmManagerGivenName(0, kEight), 1);
    see(K::FarmManager, 0);
    g_OrganizationTable.SetText(1, kOrganizationFamilyName, kEight);
    g_OrganizationTable.SetText(1, kOrganizationGivenName, kEight);
    see(K::Organization, 1);
    // Farm 3 with a full name, in every location and with every suffix; its owner 13.
    EXPECT_EQ(SetFarmName(3, kSixteen), 1);
    EXPECT_EQ(SetOwnerFamilyName(13, kEight), 1);
    EXPECT_EQ(SetOwnerGivenName(13, kEight), 1);
    EXPECT_EQ(SetOwnerCompanyName(13, kSixteen), 1);
    // The owner gets farm 3 before the loop, since owner text 204 is the name of the owner's farm
    // with its suffix. It changes with the farm's settings, which is why the owner is measured
    // again on each round.
    EXPECT_EQ(SetOwnerFarm(13, 3), 1);
    for (uint32_t kind = 0; kind < kFarmSuffixKinds; ++kind)
        for (uint32_t l = 0; l < kFarmLocations; ++l) {
            EXPECT_EQ(SetFarmSuffixKind(3, kind), 1);
            EXPECT_EQ(SetFarmLocation(3, l), 1);
            see(K::Farm, 3);
            see(K::Owner, 13);
        }
    see(K::Race, 60);
    EXPECT_EQ(SetPlayerFormOfAddress(kSixteen), 1);
    EXPECT_EQ(SetOwnerFamilyName(kPlayerOwner, kEight), 1);
    EXPECT_EQ(SetOwnerGivenName(kPlayerOwner, kEight), 1);
    see(K::Player, 0);

    // The lengths must be equal. Too small a longestText would let a text outrun what the message
    // compiler counted on, and too large a one would slip past a plain upper bound. A text that
    // was not measured above reads 0 from the map and so fails against any longer limit.
    for (K kind : kAllKinds)
        for (const auto& [code, get] : RowsOf(kind).texts)
            EXPECT_EQ(longest[std::pair(kind, code)], FindScriptProperty(kind, code)->longestText)
                << "kind " << int(kind) << ", code " << int(code);
}

TEST_F(WorldScriptDataTest, ATextInAComparisonReadsZero)
{
    // "{if horse0.name == 0}Z{else}N{endif}{horse0.name}" as the engine's bytes: the compiler
    // refuses a text in a comparison, which has no text buffer.
    auto keyword = [](char k) { return std::string("\x05\x05", 2) + k; };
    const std::string name = std::string("\x02\x01\xC8", 3);
    // Put together by hand because the message compiler would not produce it. Z and N show which
    // branch ran, and the name printed after the condition shows that the same property still
    // reads as a text there.
    const std::string script = keyword(4) + name + "\x04=0" + keyword(6) + "Z" + keyword(7) + keyword(8) + keyword(6) +
                               "N" + keyword(7) + "\x1F" + name + keyword(5);
    std::vector<archive::Bytes> blocks(60, archive::Bytes{0, 0});
    blocks[1] = {1, 0, 4, 0};
    blocks[1].insert(blocks[1].end(), script.begin(), script.end());
    // An output stream opened on a link writes to the link's target, so with the link in place the
    // game's own file would be emptied and overwritten. With the link gone, the stream creates a
    // new file in this test's folder.
    std::filesystem::remove(dir_ / "FRLDATAA.FRL");  // the link to the game's file
    {
        std::ofstream out(dir_ / "FRLDATAA.FRL", std::ios::binary);
        const archive::Bytes file = archive::PackArchive(blocks);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    MessageEngine engine;
    engine.SetDataSource(&world);
    ASSERT_EQ(engine.Open(0x8000), 1);
    engine.SetRaceHorseSubject(7, 0);
    EXPECT_EQ(std::string(engine.GetMessageText(1000)), "Z" + std::string(GetRaceHorseName(7, 0)));
}

// The built calendar's races fit the longest race names the message compiler counts on.
class BuiltCalendarTest : public WidgetTest {};

// Runs on WidgetTest and not on the filled fixture world, so the names come from the races that
// the game's own tables build. The longest-texts test shows that the limit can be reached; this
// one shows that no race in the calendar goes past it.
TEST_F(BuiltCalendarTest, RaceNamesFitTheLongestTheScriptsCountOn)
{
    AllocAbilityTable();
    AllocRaceHorseTable();
    AllocRaceHorseSubTable();
    AllocRaceTables();
    size_t longName = 0, shortName = 0;
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        longName = std::max(longName, std::strlen(GetRaceName(id)));
        shortName = std::max(shortName, std::strlen(GetRaceShortName(id)));
    }
    // Guards the two bounds that follow, which a calendar full of empty names would also meet.
    // Those are upper bounds, since the calendar's names need not reach the limit.
    EXPECT_GT(shortName, 0u);
    EXPECT_LE(longName, FindScriptProperty(K::Race, 201)->longestText);
    EXPECT_LE(shortName, FindScriptProperty(K::Race, 200)->longestText);
}

// ---- A message of our own about the world -----------------------------------------------------

std::string Number(uint32_t v)
{
    char text[16];
    // %y is a conversion of the game's formatter and not of printf. Using it for the expected text
    // writes the digits in the form the game gives them.
    FormatToBuffer(text, sizeof text, "%y", v);
    return text;
}

TEST_F(WorldScriptDataTest, AMessageSpeaksOfTheWorld)
{
    // Properties of a horse, stallion, owner, farm and race in slot 0 stand beside those of the
    // player and the calendar. The source also has a condition on the surface, and sums such as
    // {month + 1}: the stored month 9 prints as 10 and the stored week 3 as 4. This test never
    // sets owner4, and the expected text has the player's family name in its place.
    const std::string source = U(u8R"(@1000 WorldTalk
{owner4.familyName}さま、{horse0.name}（{horse0.age}歳、{horse0.regionName}）のご報告です。
父は{stallion0.name}、{stallion0.lineName}の血を引く{horse0.countryName}産馬です。
{owner0.displayName}さまの所有で、{farm0.name}（{farm0.locationName}）の生まれです。
次は{race0.name}、{if race0.surface == 0}芝{else}ダート{endif}{race0.distance}メートルです。
{player.address}、所持金は{player.money}万円、今は{month + 1}月の第{monthWeek + 1}週です。
)");
    msgc::CompileOptions options;
    options.scratchDir = dir_.string();
    const msgc::CompileResult compiled = msgc::CompileMessages({{"b1.msg", source}}, options);
    for (const std::string& e : compiled.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(compiled.Ok());
    std::filesystem::remove(dir_ / "FRLDATAA.FRL");  // the link to the game's file
    {
        std::ofstream out(dir_ / "FRLDATAA.FRL", std::ios::binary);
        const msgc::Bytes file = msgc::PackBlocks(compiled.blocks);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    g_MessageEngine.SetDataSource(&g_WorldScriptData);
    ASSERT_EQ(g_MessageEngine.Open(0x8000), 1);

    // What the message says of horse h, its sire, owner o, farm f and race r.
    auto expected = [](uint32_t h, uint32_t o, uint32_t f, uint32_t r) {
        // Builds the same text from direct getter calls, so it follows the fixture's values. The
        // stallion is found from the horse, just as the scene loop does for the stallion subject.
        // Owner, farm and race come in as separate ids, although the sentences speak of them as
        // the horse's.
        const uint32_t sire = GetRaceHorseSire(h);
        std::string e = std::string(GetOwnerFamilyName(kPlayerOwner)) + "さま、" + GetRaceHorseName(h, 0) + "（" +
                        Number(GetRaceHorseAge(h)) + "歳、" + GetRegionName(int32_t(GetRaceHorseRegion(h))) +
                        "）のご報告です。\n";
        e += std::string("父は") + GetStallionNameInForm(sire, 0) + "、" + GetSireLineName(GetStallionSireLine(sire)) +
             "の血を引く" + GetBirthCountryName(int32_t(GetRaceHorseBirthCountry(h))) + "産馬です。\n";
        e += std::string(GetOwnerDisplayName(o)) + "さまの所有で、" + GetFarmNameWithSuffix(f) + "（" +
             GetFarmLocationName(f) + "）の生まれです。\n";
        e += std::string("次は") + GetRaceName(r) + "、" + (GetRaceSurface(r) == 0 ? "芝" : "ダート") +
             Number(GetRaceDistance(r)) + "メートルです。\n";
        // The 1 is added outside the getters, matching the sums in the source. This last line has
        // no line break although the source ends in one, so the engine's text is expected without
        // it.
        e += std::string(GetPlayerFormOfAddress()) + "、所持金は" + Number(GetMoney()) + "万円、今は" +
             Number(GetCurrentMonth() + 1) + "月の第" + Number(GetCurrentWeekOfMonth() + 1) + "週です。";
        return e;
    };
    struct Scene {
        uint32_t horse, owner, farm, race;
    };
    // Horse, owner, farm and race ids, given independently of each other. Three rounds on one
    // opened engine also show that setting a subject replaces the one before: a value left over
    // from an earlier scene would show up in the comparison.
    const Scene scenes[] = {{7, 13, 3, 10}, {3000, 23, 9, 20}, {12, 40, 41, 30}};
    std::vector<std::string> texts;
    for (const Scene& c : scenes) {
        g_MessageEngine.SetRaceHorseSubject(c.horse, 0);
        // Has to be set along with the horse. The message reads its stallion from a slot of its
        // own, so an unchanged slot would describe the previous horse's sire.
        g_MessageEngine.SetStallionSubject(GetRaceHorseSire(c.horse), 0);
        g_MessageEngine.SetOwnerSubject(c.owner, 0);
        g_MessageEngine.SetFarmSubject(c.farm, 0);
        g_MessageEngine.SetRaceSubject(c.race, 0);
        // Kept as a string of its own, since the texts are drawn only after the last scene and
        // each round asks for the same message number again.
        texts.push_back(GetMessageText(1000));
        EXPECT_EQ(texts.back(), expected(c.horse, c.owner, c.farm, c.race));
    }

    // Drawn for a person to read.
    Backdrop back(0x739C);
    back.Draw();
    g_Screen.BeginEndUpdate(0);
    int y = 16;
    for (const std::string& text : texts) {
        back.SetTextColour(4, 0x0008, 0);
        back.lineStep = 22;
        back.PrintText(16, y, text.c_str(), 0xFFFF);
        // pen.y is where the printing left off, so the next text starts 40 below it however many
        // lines there were: a pen at 104 puts it at 144.
        y = back.pen.y + 40;
    }
    g_Screen.BeginEndUpdate(1);
    SaveFrame("world_messages");
    // y already includes the gap after the last text, so the pen must have stopped above 560, well
    // within the window's height of 600.
    EXPECT_LT(y, 600) << "the sheet runs off the picture";
    // The engine is global and outlives this test, so its file is closed before the folder is
    // deleted, and its data source is taken away for the tests that follow.
    g_MessageEngine.Close();
    g_MessageEngine.SetDataSource(nullptr);
}

}  // namespace
