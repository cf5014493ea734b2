// Rare happenings at the player's farm and with his horses, at most one a week: a yearling's cold
// or fright, a grey coat lightening, a two-year-old settling, a young sibling of a graded winner,
// visitors for a champion stallion, a trainer's worry or hope, the spa's cure for an old horse,
// and the manager reading a nick in a great winner's pedigree. Each changes what it says it
// changes, through the setters' clamps.
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "screens/info/race_horse_window.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kFarmLifeFlag = 10;
constexpr uint32_t kIncidentNoHorse = 10001;
constexpr uint32_t kManagedRoom = 36 + 1;
constexpr uint32_t kFoalRoom = kFoalNone + 1;
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1;
constexpr uint32_t kYearlings = 1u << 26, kTwoYearOlds = 1u << 25;
constexpr int32_t kFoalCardMode = 1031, kHorseWindowMode = 91, kStallionWindowMode = 7;
constexpr uint32_t kFitSpeed = 64;

uint32_t FarmManager() { return GetFarmManager(kPlayerFarm); }

// Whether the week may still have one. Each condition draws its chance only when a horse it could
// befall is there, and in automatic advance as well (where the bodies tell nothing): the world's
// draws do not depend on whether the player watches.
bool IncidentWeek() { return !g_EventManager.IsWeekFlagSet(kFarmLifeFlag); }
// The one-in-a-thousand chance of an incident.
bool RareChance() { return RandomChanceOf(1, 1000); }
bool InMonths(uint32_t first, uint32_t last) { return GetCurrentMonth() >= first && GetCurrentMonth() <= last; }

// A random one of the ids that pass the test; `none` when none does.
template <typename Test>
uint32_t RandomOf(const uint16_t* ids, uint32_t n, uint32_t none, Test test)
{
    static uint16_t kept[kHorseRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (test(ids[i])) kept[count++] = ids[i];
    return count ? kept[RandomBelow(uint16_t(count))] : none;
}

// A random young horse of the player's of the ages (bits) that passes the test; 2400 when none.
template <typename Test>
uint32_t RandomPlayerFoal(uint32_t ages, Test test)
{
    uint16_t foals[40 + 1];
    const uint32_t n = ListPlayerFoals(ages, foals);
    return RandomOf(foals, n, kFoalNone, test);
}

// A random managed horse of the player's that passes the test; 10001 when none.
template <typename Test>
uint32_t RandomManagedHorse(Test test)
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(0, horses);
    return RandomOf(horses, n, kIncidentNoHorse, test);
}

// Whether the ids hold one that passes the test.
template <typename Test>
bool AnyOf(const uint16_t* ids, uint32_t n, Test test)
{
    for (uint32_t i = 0; i < n; ++i)
        if (test(ids[i])) return true;
    return false;
}

template <typename Test>
bool AnyPlayerFoal(uint32_t ages, Test test)
{
    uint16_t foals[40 + 1];
    return AnyOf(foals, ListPlayerFoals(ages, foals), test);
}

template <typename Test>
bool AnyManagedHorse(Test test)
{
    uint16_t horses[kManagedRoom];
    return AnyOf(horses, ListManagedHorses(0, horses), test);
}

// The horses each incident may befall.
bool ColdYearling(uint32_t f) { return GetFoalHealth2(f) == 0 && GetFoalGuts2(f) == 0; }
bool HighStrungYearling(uint32_t f) { return GetFoalTemperament2(f) == 3 && GetFoalSpeed(f) > kFitSpeed && GetFoalQuirk2(f) == 0; }
bool LighteningGrey(uint32_t f)
{
    return !IsStallionGreyOrWhite(GetFoalSire(f)) && !IsBroodmareGreyOrWhite(GetFoalDam(f)) && GetFoalCoatColour(f) == 6 &&
           GetFoalSpeed(f) > kFitSpeed && GetFoalTemperament(f) <= 1;
}
bool SettlingTwoYearOld(uint32_t f)
{
    return GetFoalBodySize(f) == 0 && GetFoalSpeed(f) > kFitSpeed && GetFoalTemperament(f) == 1 && GetFoalTemperament2(f) >= 2 &&
           GetFoalGuts(f) >= 2;
}
bool ExcitableTwoYearOld(uint32_t f) { return GetFoalTemperament(f) == 1; }
bool QuirkyThreeYearOld(uint32_t h)
{
    return GetRaceHorseAge(h) == 3 && !HasRaceHorseEnteredStable(h) && GetRaceHorseQuirk1(h) == 2;
}

uint32_t StepUp(uint32_t v) { return v < 3 ? v + 1 : 3; }
uint32_t StepDown(uint32_t v) { return v > 0 ? v - 1 : 0; }

void LowerGrowth(uint32_t foal)
{
    SubFoalExperience(foal, RandomBelow(6));
    SubFoalDevelopment(foal, RandomBelow(6));
}
void RaiseGrowth(uint32_t foal, uint32_t n)
{
    AddFoalExperience(foal, n);
    AddFoalDevelopment(foal, n);
}
void ManagerLearns()
{
    AddFarmManagerAppraisalExp(FarmManager(), 5);
    AddFarmManagerRearingExp(FarmManager(), 5);
}

// The manager's word, the young horse's card, then his further words.
void ManagerShowsFoal(uint32_t foal, MessageId before, std::initializer_list<MessageId> after, int musicBefore)
{
    g_MessageEngine.SetFoalSubject(foal, 0);
    EventTalk talk;
    EventTalk::Music(musicBefore);
    talk.Say(FarmManagerSpeaker(), before);
    talk.Close();
    ShowFoalCard(foal, kFoalCardMode, 1, 0);
    for (MessageId id : after) talk.Say(FarmManagerSpeaker(), id);
}

int32_t Incident() { g_EventManager.SetWeekFlag(kFarmLifeFlag); return 0; }

}  // namespace

// Slot 90: a yearling catches a winter cold where the vet is small, and grows hardier for it.
int32_t FarmIncidentYearlingColdCondition()
{
    return IncidentWeek() && InMonths(9, 11) && GetFarmVetLevel(kPlayerFarm) <= 1 && AnyPlayerFoal(kYearlings, ColdYearling) &&
           RareChance();
}
int32_t FarmIncidentYearlingColdBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = RandomPlayerFoal(kYearlings, ColdYearling);
    if (foal == kFoalNone) return 0;
    ManagerShowsFoal(foal, msg::kIncidentColdNews, {msg::kIncidentColdHardier}, kTalkMusicSerious);
    SetFoalGuts2(foal, 1);
    LowerGrowth(foal);
    ManagerLearns();
    return Incident();
}

// Slot 91: a fast, high-strung yearling takes fright in the summer and keeps a quirk from it.
int32_t FarmIncidentYearlingSummerCondition()
{
    return IncidentWeek() && InMonths(6, 8) && GetFarmVetLevel(kPlayerFarm) <= 1 &&
           AnyPlayerFoal(kYearlings, HighStrungYearling) && RareChance();
}
int32_t FarmIncidentYearlingSummerBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = RandomPlayerFoal(kYearlings, HighStrungYearling);
    if (foal == kFoalNone) return 0;
    ManagerShowsFoal(foal, msg::kIncidentFrightNews, {msg::kIncidentFrightQuirk}, kTalkMusicSerious);
    EventTalk::Music(kTalkMusicCalm);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), msg::kIncidentFrightLesson);
    }
    SetFoalQuirk2(foal, 2);
    RaiseGrowth(foal, 10);
    ManagerLearns();
    return Incident();
}

// Slot 92: a fast, calm grey whose parents are not grey lightens, and grows steadier.
int32_t FarmIncidentCoatChangeCondition()
{
    return IncidentWeek() && AnyPlayerFoal(kYearlings | kTwoYearOlds, LighteningGrey) && RareChance();
}
int32_t FarmIncidentCoatChangeBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = RandomPlayerFoal(kYearlings | kTwoYearOlds, LighteningGrey);
    if (foal == kFoalNone) return 0;
    SetFoalCoatColour(foal, 7);
    ManagerShowsFoal(foal, msg::kIncidentCoatNews, {msg::kIncidentCoatLighter, msg::kIncidentCoatSteadier}, kTalkMusicCalm);
    SetFoalFlexibility2(foal, StepUp(GetFoalFlexibility2(foal)));
    if (RandomChance(50)) SetFoalGuts(foal, StepDown(GetFoalGuts(foal)));
    RaiseGrowth(foal, 5);
    ManagerLearns();
    return Incident();
}

// Slot 93: a small, excitable two-year-old with fight in it settles in its last autumn at the
// farm.
int32_t FarmIncidentTwoYearOldCondition()
{
    if (!IncidentWeek() || !InMonths(9, 11)) return 0;
    if (ListFoalsAtFarm(0, kPlayerFarm, nullptr) < 3) return 0;
    return AnyPlayerFoal(kTwoYearOlds, SettlingTwoYearOld) && RareChance();
}
int32_t FarmIncidentTwoYearOldBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = RandomPlayerFoal(kTwoYearOlds, SettlingTwoYearOld);
    if (foal == kFoalNone) return 0;
    ManagerShowsFoal(foal, msg::kIncidentSettledNews, {msg::kIncidentSettledCalm, msg::kIncidentSettledFight}, kTalkMusicCalm);
    if (GetFoalGuts(foal) == 2) SetFoalGuts(foal, 3);
    SetFoalTemperament(foal, 0);
    SetFoalGuts2(foal, StepUp(GetFoalGuts2(foal)));
    RaiseGrowth(foal, 5);
    ManagerLearns();
    return Incident();
}

// Slot 94: a graded winner's young full sibling stands at the farm: the farm's name is in the
// news.
int32_t FarmIncidentGradedWinnerVisitCondition()
{
    if (!IncidentWeek()) return 0;
    static uint16_t foals[kFoalRoom];
    const uint32_t foalCount = ListFoalsAtFarm(0, kPlayerFarm, foals);
    if (foalCount == 0) return 0;
    static uint16_t horses[kHorseRoom];
    const uint32_t n = ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 14, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!WonLastWeek(h) || !IsRaceCodeGraded(uint16_t(GetRaceHorseLastRace(h)))) continue;
        for (uint32_t k = 0; k < foalCount; ++k)
            if (GetFoalSire(foals[k]) == GetRaceHorseSire(h) && GetFoalDam(foals[k]) == GetRaceHorseDam(h)) {
                g_EventManager.EventHorse = uint16_t(h);
                g_EventManager.EventFoal = foals[k];
                return 1;
            }
    }
    return 0;
}
int32_t FarmIncidentGradedWinnerVisitBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse, foal = g_EventManager.EventFoal;
    const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetFoalSubject(foal, 0);
    g_MessageEngine.SetRaceSubject(LastRaceOf(horse), 0);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), msg::kIncidentSiblingNews);
    }
    EventTalk::Music(kTalkMusicCalm);
    ShowFoalCard(foal, kFoalCardMode, 1, 0);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), GetFoalSex(foal) == 1 ? msg::kIncidentSiblingFilly : msg::kIncidentSiblingColt);
    }
    const uint32_t race = RaceCodeToIndex(code);
    AddOwnerFame(kPlayerOwner, IsRaceG1(race) ? 100 : IsRaceG2(race) ? 50 : 25);
    SetFoalReputation(foal, std::min<uint32_t>(GetFoalReputation(foal) + 20, 100));
    return Incident();
}

// Slot 95: in April's third week visitors come to see a new champion stallion at the farm.
int32_t FarmIncidentStallionVisitorsCondition()
{
    if (!IncidentWeek() || GetCurrentMonth() != 3 || GetCurrentWeekOfMonth() != 2 || GetFarmTourismLevel(kPlayerFarm) < 1) return 0;
    uint16_t stallions[kStallionNone + 1];
    const uint32_t n = QueryStallionsAtFarm(kPlayerFarm, nullptr, stallions);
    const uint32_t stallion = RandomOf(stallions, n, kStallionNone, [](uint32_t s) {
        return GetStallionStudYears(s) == 0 && GetStallionBirthCountry(s) == 0 && GetStallionG1Wins(s) >= 3 &&
               GetStallionReputation(s) >= 30;
    });
    g_EventManager.EventStallion = uint16_t(stallion);
    return stallion != kStallionNone;
}
int32_t FarmIncidentStallionVisitorsBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t stallion = g_EventManager.EventStallion;
    g_MessageEngine.SetStallionSubject(stallion, 0);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), msg::kIncidentStallionVisitors);
    }
    EventTalk::Music(kTalkMusicCalm);
    ShowStallionWindow(stallion, kStallionWindowMode, 1, 0);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), msg::kIncidentStallionVisitorsPaid);
    }
    SetStallionReputation(stallion, std::min<uint32_t>(GetStallionReputation(stallion) + 20, 100));
    AddMoney(2000);
    g_HomeScreen.RedrawMoneyBar();
    return Incident();
}

// Slot 96: tourists calm an excitable two-year-old, though its training suffers.
int32_t FarmIncidentTouristsCondition()
{
    if (!IncidentWeek() || !InMonths(9, 11) || GetFarmVetLevel(kPlayerFarm) > 1 || GetFarmTourismLevel(kPlayerFarm) < 1) return 0;
    static uint16_t foals[kFoalRoom];
    const uint32_t n = ListFoalsAtFarm(kTwoYearOlds, kPlayerFarm, foals);
    if (!AnyOf(foals, n, ExcitableTwoYearOld) || !RareChance()) return 0;
    g_EventManager.EventFoal = uint16_t(RandomOf(foals, n, kFoalNone, ExcitableTwoYearOld));
    return g_EventManager.EventFoal != kFoalNone;
}
int32_t FarmIncidentTouristsBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = g_EventManager.EventFoal;
    g_MessageEngine.SetFoalSubject(foal, 0);
    EventTalk talk;
    talk.Say(FarmManagerSpeaker(), msg::kIncidentTouristsNews);
    talk.Close();
    EventTalk::Music(kTalkMusicSerious);
    ShowFoalCard(foal, kFoalCardMode, 1, 0);
    talk.Say(FarmManagerSpeaker(), msg::kIncidentTouristsCalm);
    talk.Say(msg::kIncidentTouristsTraining);
    talk.Close();
    SetFoalTemperament(foal, 0);
    LowerGrowth(foal);
    return Incident();
}

// Slot 97: the slope cures a three-year-old of its quirk before it goes to its stable.
int32_t FarmIncidentSlopeCondition()
{
    if (!IncidentWeek() || !InMonths(0, 2) || GetFarmSlopeLevel(kPlayerFarm) < 1 || !AnyManagedHorse(QuirkyThreeYearOld) ||
        !RareChance())
        return 0;
    g_EventManager.EventHorse = uint16_t(RandomManagedHorse(QuirkyThreeYearOld));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t FarmIncidentSlopeBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    EventTalk talk;
    talk.Say(FarmManagerSpeaker(), msg::kIncidentSlopeNews);
    talk.Close();
    EventTalk::Music(kTalkMusicCalm);
    ShowRaceHorseWindow(horse, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(FarmManagerSpeaker(), msg::kIncidentSlopeCured);
    talk.Close();
    SetRaceHorseQuirk1(horse, 1);
    AddRaceHorseExperience(horse, 5);
    AddFarmManagerRearingExp(FarmManager(), 5);
    return Incident();
}

namespace {

constexpr uint32_t kPoorTrainerRank = 49, kGoodTrainerRank = 29;

uint32_t TrainerRank(uint32_t horse) { return GetTrainerRankHistory(GetRaceHorseTrainer(horse), 0); }

// The trainer's word, the horse's window, his second word.
void TrainerShowsHorse(uint32_t horse, MessageId before, MessageId after, int music)
{
    EventTalk::Jingle();
    EventTalk talk;
    talk.Say(TrainerSpeakerOf(horse), before);
    talk.Close();
    EventTalk::Music(music);
    ShowRaceHorseWindow(horse, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(TrainerSpeakerOf(horse), after);
    talk.Close();
    EventTalk::ClosingJingle();
}

}  // namespace

// Slot 98: a placid horse of a struggling stable grows lazy in its work.
int32_t FarmIncidentTemperCondition()
{
    const auto growingLazy = [](uint32_t h) {
        return GetRaceHorseFinishCounts(h) >= 1 && GetRaceHorseAilment(h) == 0 && GetRaceHorseTemperament(h) == 0 &&
               GetRaceHorseFatigue(h) <= 50 && !RunsThisWeek(h) && TrainerRank(h) >= kPoorTrainerRank;
    };
    if (!IncidentWeek() || !AnyManagedHorse(growingLazy) || !RareChance()) return 0;
    g_EventManager.EventHorse = uint16_t(RandomManagedHorse(growingLazy));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t FarmIncidentTemperBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    TrainerShowsHorse(horse, msg::kIncidentLazyNews, msg::kIncidentLazyWorry, kTalkMusicSerious);
    AddRaceHorseFatigue(horse, 5);
    return Incident();
}

// Slot 99: a good stable brings a seasoned, highly strung horse to its G1 race in form.
int32_t FarmIncidentVeteranTemperCondition()
{
    const auto sharpening = [](uint32_t h) {
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h)), next = uint16_t(GetRaceHorseNextRace(h));
        const int32_t since = IsRaceCodeValid(last) ? -WeeksUntilRaceForHorse(last, h) : -1;
        return GetRaceHorseFinishCounts(h) >= 5 && GetRaceHorseAilment(h) == 0 && GetRaceHorseTemperament2(h) == 3 &&
               GetRaceHorseCondition(h) <= 80 && GetRaceHorseFatigue(h) <= 30 && since >= 0 && since <= 7 && RunsThisWeek(h) &&
               IsRaceCodeG1(next) && TrainerRank(h) <= kGoodTrainerRank;
    };
    if (!IncidentWeek() || !AnyManagedHorse(sharpening) || !RareChance()) return 0;
    g_EventManager.EventHorse = uint16_t(RandomManagedHorse(sharpening));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t FarmIncidentVeteranTemperBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(next), 0);
    EventTalk::Jingle();
    EventTalk talk;
    talk.Say(TrainerSpeakerOf(horse), msg::kIncidentSharpNews);
    talk.Close();
    EventTalk::Music(kTalkMusicCalm);
    AddRaceHorseCondition(horse, 2 * GetTrainerSkill2Level(GetRaceHorseTrainer(horse)));
    ShowRaceHorseWindow(horse, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(TrainerSpeakerOf(horse), msg::kIncidentSharpReady);
    talk.Close();
    EventTalk::ClosingJingle();
    AddRaceHorseExperience(horse, 5);
    return Incident();
}

// Slot 100: the farm's spa gives an old horse at rest a last spring of growth.
int32_t FarmIncidentSpaRestCondition()
{
    const auto oldAtRest = [](uint32_t h) {
        return GetRaceHorseAge(h) >= 5 && GetRaceHorseAilment(h) == 1 && GetRaceHorseGrowthReserve(h) == 0 &&
               GetRaceHorseDevelopment(h) >= 95 && GetRaceHorseRestWeeks(h) >= 10;
    };
    if (!IncidentWeek() || GetFarmSpaLevel(kPlayerFarm) < 1 || !AnyManagedHorse(oldAtRest) || !RandomChance(10)) return 0;
    g_EventManager.EventHorse = uint16_t(RandomManagedHorse(oldAtRest));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t FarmIncidentSpaRestBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    EventTalk::Music(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(FarmManagerSpeaker(), msg::kIncidentSpaNews);
    talk.Close();
    ShowRaceHorseWindow(horse, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(FarmManagerSpeaker(), msg::kIncidentSpaRenewed);
    talk.Close();
    SubRaceHorseFatigue(horse, 5);
    SetRaceHorseGrowthReserve(horse, std::min<uint32_t>(GetRaceHorseGrowthReserve(horse) + 3 + RandomBelow(3), 100));
    AddRaceHorseDevelopment(horse, 3 + RandomBelow(3));
    return Incident();
}

// ---- Nicks read in a great winner's pedigree ----------------------------------------------------------------

namespace {

constexpr uint32_t kNickManagerLevel = 8;
constexpr uint32_t kManyG1Wins = 3, kManyProgenyGradedWins = 20;

// Whether the horse's sire line and its dam's line form a nick the player does not know.
bool UnknownNickOf(uint32_t horse)
{
    const uint32_t sire = GetRaceHorseSire(horse), dam = GetRaceHorseDam(horse);
    if (sire >= kStallionNone || dam >= kBroodmareNone) return false;
    const uint32_t a = GetStallionSireLine(sire), b = GetBroodmareSireLine(dam);
    return IsSireLineNick(a, b) && !IsSireLineNickKnown(a, b);
}

// A random domestic G1 winner that won a G1 last week, whose pedigree holds an unknown nick and
// that passes the test; 10001 when none (or the manager cannot read it).
template <typename Test>
uint32_t FindNickWinner(Test test)
{
    const uint32_t manager = FarmManager();
    if (manager > 101 || GetFarmManagerPedigreeLevel(manager) < kNickManagerLevel) return kIncidentNoHorse;
    static uint16_t horses[kHorseRoom];
    const uint32_t n = ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 16, horses);
    return RandomOf(horses, n, kIncidentNoHorse, [&](uint32_t h) {
        return IsRaceHorseG1Winner(h) && WonLastWeek(h) && IsRaceCodeG1(uint16_t(GetRaceHorseLastRace(h))) && test(h) &&
               UnknownNickOf(h);
    });
}

int32_t TellNick(MessageId id, uint32_t number)
{
    const uint32_t horse = g_EventManager.EventHorse;
    const uint32_t sire = GetRaceHorseSire(horse), dam = GetRaceHorseDam(horse);
    EventTalk::Music(kTalkMusicCalm);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(horse), 0);
    g_MessageEngine.SetRaceSubject(LastRaceOf(horse), 0);
    g_MessageEngine.SetPedigreeSubject(GetStallionPedigree(sire), 0);
    g_MessageEngine.SetPedigreeSubject(GetBroodmarePedigree(dam), 1);
    g_MessageEngine.SetNumber(number, 0);
    {
        EventTalk talk;
        talk.Say(FarmManagerSpeaker(), id);
    }
    RevealSireLineNick(GetStallionSireLine(sire), GetBroodmareSireLine(dam));
    AddFarmManagerPedigreeExp(FarmManager(), 5);
    return Incident();
}

}  // namespace

// Slot 102: a horse of many G1 wins took another: the manager reads a nick in its pedigree.
int32_t PedigreeRemarkByDamCondition()
{
    if (!IncidentWeek()) return 0;
    g_EventManager.EventHorse = uint16_t(FindNickWinner([](uint32_t h) { return GetRaceHorseG1Wins(h) > kManyG1Wins; }));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t PedigreeRemarkByDamBody()
{
    if (IsAutoAdvanceActive()) return 0;
    return TellNick(msg::kNickOfChampion, GetRaceHorseG1Wins(g_EventManager.EventHorse));
}

// Slot 103: the same for a G1 winner whose sire has sired many graded winners.
int32_t PedigreeRemarkBySireCondition()
{
    if (!IncidentWeek()) return 0;
    g_EventManager.EventHorse = uint16_t(FindNickWinner([](uint32_t h) {
        return GetRaceHorseSire(h) < kStallionNone && GetStallionProgenyGradedWins(GetRaceHorseSire(h)) >= kManyProgenyGradedWins;
    }));
    return g_EventManager.EventHorse != kIncidentNoHorse;
}
int32_t PedigreeRemarkBySireBody()
{
    if (IsAutoAdvanceActive()) return 0;
    return TellNick(msg::kNickOfSire, GetStallionProgenyGradedWins(GetRaceHorseSire(g_EventManager.EventHorse)));
}
