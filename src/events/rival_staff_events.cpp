// The rival players, the first acquaintances and the player's staff on the home screen: a new
// rival sizes the player up through its first year, every rival speaks of its G1 runners and
// wins, eleven owners introduce themselves when the player first impresses them, a top jockey
// offers himself for a G1, a trainer warns of rain, a trainer asks for a two-year-old and the
// farm manager speaks of the young horses.
#include "breeding/appraisal.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/character_events.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/farm_life.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "ui/message_ids.h"

namespace {

// Valid ids lie below the None value, so a list of None + 1 entries can hold each id once with one
// place to spare; kManagedRoom does the same for 36 managed horses.
constexpr uint32_t kFoalRoom = kFoalNone + 1, kHorseRoom = kRaceHorseNone + 1, kManagedRoom = 36 + 1,
                   kMareRoom = kBroodmareNone + 1, kJockeyRoom = kJockeyNone + 1, kTrainerRoom = kTrainerNone + 1;
constexpr uint32_t kG1Winners = 0x10000, kGradedWinners = 0x4000, kDetailedKantoKansai = 0xB0000000;
// The longer flags contain the plain ones: 0x84000000 is kYearlings with one more bit set,
// 0x62000000 is kTwoYearOlds with two more. If an age flag changes, its combination must change
// with it.
constexpr uint32_t kYearlings = 0x4000000, kTwoYearOlds = 0x2000000, kDomesticYearlings = 0x84000000,
                   kAbroadTwoYearOlds = 0x62000000, kAmericanRaces = 0x8000000;
constexpr int kMusicCalm = 6, kMusicBright = 7, kMusicSerious = 8;
constexpr uint32_t kAcquaintanceFlag = 9;
constexpr uint32_t kSaleConsignor = 58, kSaleBought = 3, kClubOwner = 57;
// Slot 62 of this group is the graded-win notice of the first rival, and the next seven belong to
// the other rivals in order: owner 43 has slot 62 + 3 = 65. They are not this file's own slots 62
// to 65.
constexpr int32_t kMainGroup = 1, kRivalRunsFirstSlot = 62;
constexpr int32_t kMareWindowMode = 0x107;

EventManager& Events() { return g_EventManager; }
uint16_t LastCode(uint32_t horse) { return uint16_t(GetRaceHorseLastRace(horse)); }
uint16_t NextCode(uint32_t horse) { return uint16_t(GetRaceHorseNextRace(horse)); }
// An invalid race code gives 0xFFFF and does not reach RaceCodeToIndex.
uint32_t RaceOf(uint16_t code) { return IsRaceCodeValid(code) ? RaceCodeToIndex(code) : 0xFFFF; }
// The grade is read from the horse's last race, so it counts only together with WonLastWeek: an
// older G1 win, or a G1 merely run in last week, does not pass.
bool WonG1LastWeek(uint32_t horse) { return WonLastWeek(horse) && IsRaceCodeG1(LastCode(horse)); }
bool WonG2OrG3LastWeek(uint32_t horse) { return WonLastWeek(horse) && IsRaceCodeG2OrG3(LastCode(horse)); }
bool RunsG1ThisWeek(uint32_t horse) { return RunsThisWeek(horse) && IsRaceCodeG1(NextCode(horse)); }
bool RunsCentralG1ThisWeek(uint32_t horse) { return RunsG1ThisWeek(horse) && IsRaceCentral(RaceOf(NextCode(horse))); }

// ---- The rival players ---------------------------------------------------------------------------------------

// The rival slots 40..47 that pass the test, in order.
template <typename Test>
uint32_t ListRivals(uint16_t* rivals, Test test)
{
    // The array needs room for kRivalPlayers entries, as every slot may pass. Free slots are
    // dropped before the test runs, so a test may rely on the owner being in use.
    uint32_t n = 0;
    for (uint32_t owner = kFirstRivalPlayer; owner < kFirstRivalPlayer + kRivalPlayers; ++owner)
        if (IsRivalInUse(owner) && test(owner)) rivals[n++] = uint16_t(owner);
    return n;
}

// A rival's listed horse that is still its own and passes the test: a horse the rival has sold
// since the list was made is no longer its to talk about.
template <typename Test>
bool HasListedHorse(uint32_t owner, Test test)
{
    // The owner must be one of 40..47, since a lower number would wrap the unsigned index. The
    // loop is held by the stored count and by the list's length, whichever is smaller.
    const uint32_t i = owner - kFirstRivalPlayer;
    for (uint32_t k = 0; k < Events().RivalHorseCounts[i] && k < kRivalListLength; ++k) {
        const uint32_t horse = Events().RivalHorseLists[i][k];
        if (horse < kRaceHorseNone && GetRaceHorseOwner(horse) == owner && test(horse)) return true;
    }
    return false;
}

bool HasFarm(uint32_t owner) { return GetOwnerFarm(owner) < kFarmNone; }
bool IsNewRivalWithFarm(uint32_t owner) { return IsNewRival(owner) && HasFarm(owner); }
uint32_t MaresAt(uint32_t farm) { return QueryBroodmaresAtFarm(farm, nullptr, nullptr); }
// HasFarm is asked first and the && stops there, so the queries by farm are not made for a rival
// without one. The same order protects NewRivalWithYearlings.
bool NewRivalWithoutMares(uint32_t owner) { return IsNewRivalWithFarm(owner) && MaresAt(GetOwnerFarm(owner)) == 0; }
// With a null list the query serves only for its count, which is how the condition uses it; the
// body passes an array to get the horses.
uint32_t YearlingsAt(uint32_t farm, uint16_t* list) { return QueryFoalsWhere(kYearlings, farm, kNoOwner, nullptr, list); }
bool NewRivalWithYearlings(uint32_t owner) { return IsNewRivalWithFarm(owner) && YearlingsAt(GetOwnerFarm(owner), nullptr) > 0; }

// The rival drawn among the best by the value (or the least).
template <typename Test, typename Value>
uint32_t DrawRivalAmongBest(Test test, Value value, bool least = false)
{
    uint16_t rivals[kRivalPlayers];
    const uint32_t n = ListRivals(rivals, test);
    // The pick is an index into the list, with a random choice among equals. An empty list gives
    // no index below n, and the result is then kNoOwner, which the scene bodies test before they
    // go on.
    const uint32_t k = PickRandomAmongBest(rivals, n, value, least);
    return k < n ? rivals[k] : kNoOwner;
}
template <typename Test>
uint32_t DrawRival(Test test)
{
    uint16_t rivals[kRivalPlayers];
    const uint32_t n = ListRivals(rivals, test);
    // Every passing rival has the same chance. The test of n keeps an empty list away from the
    // draw.
    return n ? rivals[RandomBelow(uint16_t(n))] : kNoOwner;
}
template <typename Test>
bool AnyRival(Test test)
{
    uint16_t rivals[kRivalPlayers];
    return ListRivals(rivals, test) > 0;
}

// The young horse the rival likes best of the list (else the first).
uint32_t RivalsFavourite(uint32_t rival, const uint16_t* foals, uint32_t n)
{
    // The appraisal is made through the rival's own eyes, so two rivals may favour different
    // horses of the same list. An empty list gives kFoalNone.
    const uint32_t k = PickHighestElseFirst(foals, n, [rival](uint32_t foal) { return AppraiseFoal(rival, foal); });
    return k < n ? foals[k] : kFoalNone;
}

uint32_t ConsignedYearlings(uint16_t* list)
{
    // A yearling counts as consigned while its owner is the consignor, number 58; once it belongs
    // to somebody else it drops out of this list.
    return QueryFoals(kDomesticYearlings, [](uint32_t foal) -> uint32_t { return GetFoalOwner(foal) == kSaleConsignor; }, list);
}

// What the rival's scene names: chosen in the body, kept here for the closing line's subject.
uint32_t g_rival = kNoOwner;

void RivalIsOwner0() { g_MessageEngine.SetOwnerSubject(g_rival, 0); }
void PlayerIsOwner0() { g_MessageEngine.SetOwnerSubject(kPlayerOwner, 0); }

PersonId RivalSpeaker() { return OwnerSpeaker(g_rival); }

// The subject callbacks are plain function pointers and cannot capture anything. What they read
// must therefore be in g_rival or in the event manager's fields before this call, which is why
// each body stores its choice first. A message of 0 fills a place the scene does not use.
int32_t RivalScene(void (*subjects)(), void (*beforeClosing)(), MessageId a, MessageId b, MessageId c, MessageId closing,
                   uint32_t friendship = 0)
{
    return PlayCharacterScene({0, kMusicCalm, g_rival, RivalSpeaker, subjects, beforeClosing, {a, b, c, 0}, closing, friendship,
                               {kNoFlag, kNoFlag}, 0});
}

uint32_t OwnerScale(uint32_t owner) { return GetOwnerScale(owner); }
uint32_t RivalFarmScale(uint32_t owner) { return GetFarmScale(GetOwnerFarm(owner)); }
uint32_t WeanlingInterest(uint32_t owner) { return GetOwnerPrefWeanlingDeals(owner); }
bool NewRivalAtFoalSale(uint32_t owner) { return IsNewRival(owner) && GetOwnerPrefFoalSale(owner) > 0; }
bool NewRivalAtMareSale(uint32_t owner) { return IsNewRival(owner) && GetOwnerPrefBroodmareSale(owner) > 0; }
bool NewRivalAtTrainingSale(uint32_t owner) { return IsNewRival(owner) && GetOwnerPrefTrainingSale(owner) > 0; }

// The player's broodmares of 16 or younger at the farm.
uint32_t YoungPlayerMares(uint16_t* mares)
{
    return QueryBroodmaresAtFarm(kPlayerFarm, [](uint32_t mare) -> uint32_t { return GetBroodmareAge(mare) <= 16; }, mares);
}

bool HasRunnerInG1(uint32_t owner) { return HasListedHorse(owner, RunsG1ThisWeek); }
// Exactly one G1 win makes the first-win scene and two or more make the seasoned one, so a rival
// cannot fit slots 45 and 46 at the same moment.
bool FirstG1Rival(uint32_t owner) { return GetOwnerG1Wins(owner) == 1 && HasListedHorse(owner, WonG1LastWeek); }
bool SeasonedG1Rival(uint32_t owner) { return GetOwnerG1Wins(owner) >= 2 && HasListedHorse(owner, WonG1LastWeek); }
bool HasFourYearOld(uint32_t owner)
{
    return HasListedHorse(owner, [](uint32_t horse) { return GetRaceHorseAge(horse) == 4; });
}

// The first of the rival's horses (id order) that passes the test.
template <typename Test>
uint32_t FirstHorseOf(uint32_t owner, uint32_t flags, Test test)
{
    // The horses come from a query of the owner's present horses and not from the yearly list. The
    // list decides whether a scene takes place, but the horse named here may be one the list does
    // not hold.
    uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(flags, owner, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i)
        if (test(horses[i])) return horses[i];
    return kRaceHorseNone;
}

void RivalHorseNextRace()
{
    // EventHorse must be set before the scene starts. The race named is the horse's next one,
    // because the scenes using this speak of a race still to be run; RivalHorseLastRace is its
    // counterpart for a race already won.
    g_MessageEngine.SetRaceHorseSubject(Events().EventHorse, 0);
    g_MessageEngine.SetRaceSubject(RaceOf(NextCode(Events().EventHorse)), 0);
    RivalIsOwner0();
}
void RivalHorseLastRace()
{
    g_MessageEngine.SetRaceHorseSubject(Events().EventHorse, 0);
    g_MessageEngine.SetRaceSubject(RaceOf(LastCode(Events().EventHorse)), 0);
    RivalIsOwner0();
}

// ---- First acquaintances --------------------------------------------------------------------------------

bool MayMeet(uint32_t owner) { return !Events().IsWeekFlagSet(kAcquaintanceFlag) && GetOwnerFriendship(owner) == 0; }

// Kept outside the function for the same reason as g_rival: the subject callbacks take no
// arguments and read the owner from here.
uint32_t g_acquaintance = kNoOwner;
void AcquaintanceSubjects()
{
    g_MessageEngine.SetOwnerSubject(g_acquaintance, 0);
    g_MessageEngine.SetRaceHorseSubject(Events().EventHorse, 0);
}
void AcquaintanceWithLastRace()
{
    AcquaintanceSubjects();
    g_MessageEngine.SetRaceSubject(RaceOf(LastCode(Events().EventHorse)), 0);
}
void AcquaintanceWithClub()
{
    AcquaintanceSubjects();
    // The message gets 1 or 0 as a number, telling whether owner slot 57 is in use, so that its
    // text can depend on it.
    g_MessageEngine.SetNumber(IsOwnerSlotUsed(kClubOwner) ? 1 : 0, 0);
}
void AcquaintanceWithSire()
{
    AcquaintanceSubjects();
    g_MessageEngine.SetStallionSubject(GetRaceHorseSire(Events().EventHorse), 0);
}

// The owner introduces himself; the player now knows him and, a little, his trainers.
int32_t Acquaintance(uint32_t owner, void (*subjects)(), MessageId a, MessageId b, MessageId c = 0)
{
    // Leaving here changes nothing: the friendship stays 0 and the week flag unset, so an owner
    // passed over during automatic advance can still be met later.
    if (IsAutoAdvanceActive()) return 0;
    g_acquaintance = owner;
    PlayCharacterScene({0, kMusicBright, owner, nullptr, subjects ? subjects : AcquaintanceSubjects, nullptr,
                        {msg::kCharAcquaintanceGreeting, a, b, c}, msg::kCharAcquaintanceClosing, 0, {kNoFlag, kNoFlag}, 1});
    // Only a friendship of 0 is raised, here to 5. From then on MayMeet refuses this owner for as
    // long as the friendship stays above 0, which keeps the introduction from being repeated.
    if (GetOwnerFriendship(owner) == 0) AddOwnerFriendship(owner, 5);
    for (uint32_t k = 0; k < 2; ++k) {
        // Either of the two trainer places may be empty, so the id is checked before use. A
        // trainer the player already knows keeps his friendship as it is; a stranger goes from 0
        // to 1.
        const uint32_t trainer = GetOwnerTrainer(owner, k);
        if (trainer < kTrainerNone && GetTrainerFriendship(trainer) == 0) AddTrainerFriendship(trainer, 1);
    }
    // While this flag is set MayMeet fails for every owner, not just for this one, so
    // introductions do not follow one another in the same week.
    Events().SetWeekFlag(kAcquaintanceFlag);
    return 1;
}

bool BredAbroad(uint32_t foal) { return IsForeignDetailedFarmId(GetFoalBreederFarm(foal)); }

uint32_t CountManaged(uint32_t flags, bool (*test)(uint32_t) = nullptr)
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(flags, nullptr, horses);
    // Without a test the query's own count is the answer. With one, each horse adds 1 or 0, so
    // three horses of which two pass give 2.
    if (!test) return n;
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) count += test(horses[i]);
    return count;
}

// Of the player's graded winners, the one whose G2 or G3 win last week has the lowest code.
bool FindGradedWinnerOfLastWeek()
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kGradedWinners, nullptr, horses);
    // Each horse is entered with the code of the race it won, and the horse with the lowest code
    // is taken. A G1 win does not enter.
    RaceCodeCandidates candidates(kWideCandidateRoom);
    for (uint32_t i = 0; i < n; ++i)
        if (WonG2OrG3LastWeek(horses[i])) candidates.Add(horses[i], LastCode(horses[i]));
    // EventHorse is overwritten even when nobody qualifies and then holds kNoCandidate. A
    // condition should therefore call this after its other tests, and a body may use the field
    // only after a true result.
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}

bool WonAmericanRaceThisYear(uint32_t horse)
{
    static uint16_t codes[kYearRaceSlots + 1];
    // Goes through the results of the American races and not through the horse's own record,
    // comparing the first finisher of each with the horse.
    const uint32_t n = QueryRaces(kAmericanRaces, nullptr, codes);
    for (uint32_t i = 0; i < n; ++i)
        if (GetResultHorse(codes[i], 0, 0) == horse) return true;
    return false;
}

// Both parts are needed: the horse must be three now and must have a class above 0 for that age,
// so an older horse with a good three-year-old season does not count.
bool IsAge3GradedWinner(uint32_t horse) { return GetRaceHorseAge(horse) == 3 && GetRaceHorseBestClass3(horse) > 0; }

// ---- Staff ---------------------------------------------------------------------------------------------------

// The player's runner of a central G1 this week that the test picks, the fastest (first of
// equals).
template <typename Test>
uint32_t FastestCentralG1Runner(Test test)
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(0, nullptr, horses);
    uint16_t runners[kManagedRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (RunsCentralG1ThisWeek(horses[i]) && test(horses[i])) runners[count++] = horses[i];
    // The test has already thinned the field, so this is the fastest of the fitting runners and
    // not necessarily the player's fastest runner. With no runner left the index is not below the
    // count and kRaceHorseNone is returned.
    const uint32_t k = PickHighest(runners, count, GetRaceHorseSpeed);
    return k < count ? runners[k] : kRaceHorseNone;
}

bool IsRain(uint32_t code) { return code == 2 || code == 3; }

// Rain on both race days at the race's track.
bool RainAtRaceOf(uint32_t horse)
{
    static constexpr int32_t kAreaOfTrackKind[3] = {2, 4, 3};
    // The track's kind is checked before it is used as an index, since the table has entries for
    // kinds 0 to 2 only. A track of kind 1 looks at the weather of area 4; a track of a higher
    // kind gives no rain advice.
    const uint32_t kind = GetTrackKind(GetRaceTrack(RaceOf(NextCode(horse))));
    if (kind > 2) return false;
    const uint32_t area = uint32_t(kAreaOfTrackKind[kind]);
    // Both days must have code 2 or 3: codes 2 and 3 count as rain, codes 3 and 1 do not.
    return IsRain(GetAreaWeather(area, 1)) && IsRain(GetAreaWeather(area, 2));
}

int32_t RainAdviceCondition(bool (*fits)(uint32_t))
{
    // Horses with a G1 win and those that do not fit are dropped before the fastest is chosen, but
    // the weather is looked at only for the one chosen. If its track is dry there is no advice,
    // even when a slower fitting runner goes to a wet track.
    const uint32_t h = FastestCentralG1Runner([fits](uint32_t horse) { return GetRaceHorseG1Wins(horse) == 0 && fits(horse); });
    if (h >= kRaceHorseNone || !RainAtRaceOf(h)) return 0;
    Events().EventHorse = uint16_t(h);
    // The race is stored together with the horse, because RainAdvice takes both from the event
    // manager and does not look for the runner again.
    Events().EventRaceId = uint16_t(RaceOf(NextCode(h)));
    return 1;
}

bool HeavyGoingDoubt(uint32_t h)
{
    const uint32_t build = GetRaceHorseBuildType(h), health = GetRaceHorseHealth(h);
    // Doubt is for fast horses only. At speed 70, build 2 with health 2 passes, while build 0 with
    // health 2 does not, as that build needs health 1 or less. Build 1 never passes.
    return GetRaceHorseSpeed(h) >= 65 && ((build == 2 && health <= 2) || (build == 0 && health <= 1));
}
bool HeavyGoingHope(uint32_t h)
{
    const uint32_t build = GetRaceHorseBuildType(h), health = GetRaceHorseHealth(h), speed = GetRaceHorseSpeed(h);
    // The speeds 58 to 64 end just below the 65 where HeavyGoingDoubt begins, so no horse can fit
    // both. At speed 60, build 1 passes with health 2, build 0 only with health 3, and build 2 not
    // at all.
    return speed >= 58 && speed <= 64 && ((build == 1 && health >= 2) || (build == 0 && health == 3));
}

// The announcement: fanfare, the music, the advisor's and the trainer's words, the climax and
// the advisor's last word.
int32_t RainAdvice(int music, MessageId second, MessageId third, MessageId last)
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = Events().EventHorse, trainer = GetRaceHorseTrainer(horse);
    EventTalk::Fanfare();
    const int before = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(music);
    // The subjects must be set before the first line, because the messages take their names from
    // them.
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    g_MessageEngine.SetRaceSubject(Events().EventRaceId, 0);
    {
        // The block ends the talk object before the earlier music is brought back below.
        EventTalk talk;
        talk.Say(AdvisorSpeaker(), msg::kCharRainNews);
        talk.Say(msg::kCharRainNewsMore);
        talk.Say(TrainerToPersonId(trainer), msg::kCharRainTrainer);
        talk.Say(second);
        talk.Say(third);
        PlaySoundEffect(24, 1);
        talk.Say(AdvisorSpeaker(), last);
    }
    EventTalk::ChangeMusic(before);
    return 0;
}

// The young horse fits the trainer's policy.
bool FitsPolicy(uint32_t policy, uint32_t foal)
{
    const uint32_t distance = GetFoalBestDistance(foal), growth = GetFoalGrowthType(foal);
    // The distances meet without a gap: 1600 fits policy 2, 1601 and 2400 fit policy 3, and 2401
    // fits policy 4. Policy 3 wants growth type 1 or 2 as well, so a middle-distance horse of
    // another growth type fits none of the three. A policy outside 1 to 6 accepts no horse.
    switch (policy) {
    case 1: return GetFoalSex(foal) == 1;
    case 2: return distance < 1601;
    case 3: return (growth == 1 || growth == 2) && distance >= 1601 && distance <= 2400;
    case 4: return distance > 2400;
    case 5: return growth == 0;
    case 6: return GetFoalHealth2(foal) >= 2 && GetFoalGuts2(foal) >= 2;
    default: return false;
    }
}

// The fastest of the player's young horses that pass the test (first of equals).
template <typename Test>
uint32_t FastestPlayerFoal(uint32_t flags, Test test)
{
    uint16_t foals[kFoalRoom];
    const uint32_t n = QueryPlayerFoalsWhere(flags, kFarmNone, nullptr, foals);
    uint16_t fits[kFoalRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (test(foals[i])) fits[count++] = foals[i];
    // The index refers to the thinned list, so it must be looked up in fits and not in foals. If
    // nothing passed, kFoalNone is returned.
    const uint32_t k = PickHighest(fits, count, GetFoalSpeed);
    return k < count ? fits[k] : kFoalNone;
}

int32_t FoalFound(uint32_t foal)
{
    // The field is written in either case, so after a failed condition it holds kFoalNone. The
    // result tells whether it may be used.
    Events().EventFoal = uint16_t(foal);
    return foal < kFoalNone;
}

bool HomeBredYearlingOfTemper(uint32_t foal, uint32_t temper)
{
    // The two temperament values must agree with each other and with the one asked for: 3 and 3
    // pass for temper 3, while 3 and 2 pass for neither event.
    return GetFoalBreederFarm(foal) == kPlayerFarm && GetFoalSpeed(foal) >= 58 && GetFoalTemperament(foal) == temper &&
           GetFoalTemperament2(foal) == temper;
}

// The farm manager over the farm's picture, the advisor closing.
int32_t FarmManagerScene(uint32_t picture, MessageId a, MessageId b, MessageId c, MessageId closing)
{
    if (IsAutoAdvanceActive()) return 0;
    const int before = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(kMusicCalm);
    g_MessageEngine.SetFoalSubject(Events().EventFoal, 0);
    // The picture is put up before the talk begins and taken down only after the talk's block has
    // ended, so every line is spoken over it.
    ShowFarmBackdrop(picture);
    {
        EventTalk talk;
        const PersonId manager = FarmManagerToPersonId(GetFarmManager(kPlayerFarm));
        for (MessageId id : {a, b, c}) talk.Say(manager, id);
        talk.Say(AdvisorSpeaker(), closing);
    }
    HideBackdropWindow();
    EventTalk::ChangeMusic(before);
    return 0;
}

}  // namespace

// Slot 37: a new rival sizes up the player, in February's second week.
int32_t NewRivalByScaleCondition() { return IsToday(CalendarDate{1, 1}) && AnyRival(IsNewRival); }
// The condition only found that some new rival exists; the body draws the one who speaks. Most of
// the scenes below follow this order: stop during automatic advance, draw, stop again if nobody
// was found, then store what the callbacks need.
int32_t NewRivalByScaleBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRivalAmongBest(IsNewRival, OwnerScale);
    if (g_rival >= kNoOwner) return 0;
    return RivalScene(
        [] {
            // Owner subject 0 is the player while the rival speaks. RivalIsOwner0, given as the
            // second callback, then puts the rival in the same place for the closing line, so the
            // two must not be swapped.
            PlayerIsOwner0();
            g_MessageEngine.SetNumber(GetOwnerG1Wins(kPlayerOwner), 0);
            g_MessageEngine.SetNumber(GetOwnerOverseasG1Wins(kPlayerOwner), 1);
        },
        RivalIsOwner0, msg::kCharNewRivalScale, msg::kCharNewRivalScaleMore, msg::kCharNewRivalScaleLast,
        msg::kCharNewRivalScaleClosing);
}

// Slot 38: a new rival compares farms, in March's second week.
int32_t NewRivalByFarmCondition() { return IsToday(CalendarDate{2, 1}) && AnyRival(IsNewRivalWithFarm); }
int32_t NewRivalByFarmBody()
{
    if (IsAutoAdvanceActive()) return 0;
    // The rivals are compared by the scale of their farms here, not by the owner's scale as in
    // slot 37. The draw admits only rivals with a farm, so the lookup has a farm to ask about.
    g_rival = DrawRivalAmongBest(IsNewRivalWithFarm, RivalFarmScale);
    if (g_rival >= kNoOwner) return 0;
    return RivalScene(
        [] {
            // The order matters to the texts: farm 0 is the player's and farm 1 the rival's.
            g_MessageEngine.SetFarmSubject(kPlayerFarm, 0);
            g_MessageEngine.SetFarmSubject(GetOwnerFarm(g_rival), 1);
            RivalIsOwner0();
        },
        nullptr, msg::kCharNewRivalFarm, msg::kCharNewRivalFarmMore, 0, msg::kCharNewRivalFarmClosing);
}

// Slot 39: a new rival without broodmares asks for one of the player's, in April's second week.
int32_t NewRivalMaresCondition()
{
    // CalendarDate counts months and weeks from 0, so {3, 1} is April's second week, whereas
    // PlayerDate{1, 1} is January's first. Two young mares are asked for, so one is left to the
    // player after a sale.
    return IsToday(CalendarDate{3, 1}) && YoungPlayerMares(nullptr) >= 2 && AnyRival(NewRivalWithoutMares);
}
int32_t NewRivalMaresBody()
{
    if (IsAutoAdvanceActive()) return 0;
    // The last argument turns the draw round: the rival of the smallest scale is chosen, with a
    // random pick among equals.
    const uint32_t rival = DrawRivalAmongBest(NewRivalWithoutMares, OwnerScale, true);
    uint16_t mares[kMareRoom];
    const uint32_t n = YoungPlayerMares(mares);
    const uint32_t k = PickHighestElseFirst(mares, n, [rival](uint32_t mare) { return AppraiseBroodmare(rival, mare, -1); });
    if (rival >= kNoOwner || k >= n) return 0;
    // The price is three times the mare's value, so a value of 400 gives 1200. This one figure is
    // named in the talk, paid to the player and added to the month's mare sales, which keeps the
    // three in agreement.
    const uint32_t mare = mares[k], price = 3 * GetBroodmarePriceValue(mare);
    g_rival = rival;
    EventTalk::Jingle();
    const int before = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(kMusicCalm);
    g_MessageEngine.SetMareSubject(mare, 0);
    g_MessageEngine.SetNumber(price, 0);
    RivalIsOwner0();
    {
        EventTalk talk;
        talk.Say(RivalSpeaker(), msg::kCharNewRivalMare);
        talk.Say(msg::kCharNewRivalMareMore);
        // The talk is closed to make way for the mare's window, which the player sees before being
        // asked for an answer.
        talk.Close();
        ShowMareWindow(mare, kMareWindowMode, 1, 0);
        const bool yes = talk.Ask(RivalSpeaker(), msg::kCharNewRivalMareAsk);
        talk.Say(yes ? msg::kCharNewRivalMareYes : msg::kCharNewRivalMareNo);
        PlaySoundEffect(29, 1);
        talk.Say(AdvisorSpeaker(), yes ? msg::kCharNewRivalMareYesClosing : msg::kCharNewRivalMareNoClosing);
        talk.Close();
        // Nothing is changed before the answer is known. On a yes the mare moves to the rival's
        // farm and her years with the owner start again from 0; the money is added before the bar
        // is redrawn, so the bar shows the new sum.
        if (yes) {
            SetBroodmareFarm(mare, GetOwnerFarm(rival));
            SetBroodmareYearsWithOwner(mare, 0);
            AddMoney(price);
            AddMonthlyMareSales(price);
            g_HomeScreen.RedrawMoneyBar();
            AddOwnerFriendship(rival, 10);
        }
    }
    EventTalk::ChangeMusic(before);
    return 0;
}

// Slot 40: a new rival shows off its yearlings, in May's second week.
int32_t NewRivalYearlingsCondition() { return IsToday(CalendarDate{4, 1}) && AnyRival(NewRivalWithYearlings); }
int32_t NewRivalYearlingsBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRivalAmongBest(NewRivalWithYearlings, WeanlingInterest);
    if (g_rival >= kNoOwner) return 0;
    uint16_t foals[kFoalRoom];
    // The list is filled again from the drawn rival's own farm. The draw admitted only farms with
    // a yearling, so there is one to favour.
    const uint32_t n = YearlingsAt(GetOwnerFarm(g_rival), foals);
    Events().EventFoal = uint16_t(RivalsFavourite(g_rival, foals, n));
    return RivalScene(
        [] {
            g_MessageEngine.SetFoalSubject(Events().EventFoal, 0);
            PlayerIsOwner0();
        },
        RivalIsOwner0, msg::kCharNewRivalYearling, msg::kCharNewRivalYearlingMore, 0, msg::kCharNewRivalYearlingClosing);
}

// Slot 41: a new rival eyes a yearling consigned to the summer sale, in July's second week. The
// condition wants a consigned yearling too: without one the rival would name no horse.
int32_t NewRivalFoalSaleCondition()
{
    return IsToday(CalendarDate{6, 1}) && AnyRival(NewRivalAtFoalSale) && ConsignedYearlings(nullptr) > 0;
}
int32_t NewRivalFoalSaleBody()
{
    if (IsAutoAdvanceActive()) return 0;
    // No value ranks the rivals here: each new rival with any interest in the foal sale is equally
    // likely.
    g_rival = DrawRival(NewRivalAtFoalSale);
    if (g_rival >= kNoOwner) return 0;
    static uint16_t foals[kFoalRoom];
    const uint32_t n = ConsignedYearlings(foals);
    // The favourite is chosen by this rival's appraisal of all the consigned yearlings and is kept
    // in EventFoal, where the subject callback finds it.
    Events().EventFoal = uint16_t(RivalsFavourite(g_rival, foals, n));
    return RivalScene(
        [] {
            g_MessageEngine.SetFoalSubject(Events().EventFoal, 0);
            // The rival is owner 0 and the player owner 1 from the start, so the closing line
            // needs no second callback, unlike in slot 37.
            RivalIsOwner0();
            g_MessageEngine.SetOwnerSubject(kPlayerOwner, 1);
        },
        nullptr, msg::kCharNewRivalFoalSale, msg::kCharNewRivalFoalSaleMore, 0, msg::kCharNewRivalFoalSaleClosing);
}

// Slot 42: a new rival on the broodmare sale, in September's second week.
int32_t NewRivalBroodmareSaleCondition() { return IsToday(CalendarDate{8, 1}) && AnyRival(NewRivalAtMareSale); }
int32_t NewRivalBroodmareSaleBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRival(NewRivalAtMareSale);
    if (g_rival >= kNoOwner) return 0;
    return RivalScene(RivalIsOwner0, nullptr, msg::kCharNewRivalMareSale, msg::kCharNewRivalMareSaleMore, 0,
                      msg::kCharNewRivalMareSaleClosing);
}

// Slot 43: a new rival on the training sale's horses from abroad, in December's first week.
int32_t NewRivalTrainingSaleCondition()
{
    // The last test makes sure that the body's list is not empty, so the rival has a horse to
    // speak of. It uses the same flags as the body, and the two must stay alike.
    return IsToday(CalendarDate{11, 0}) && AnyRival(NewRivalAtTrainingSale) && QueryFoals(kAbroadTwoYearOlds, nullptr, nullptr) > 0;
}
int32_t NewRivalTrainingSaleBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRival(NewRivalAtTrainingSale);
    if (g_rival >= kNoOwner) return 0;
    static uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoals(kAbroadTwoYearOlds, nullptr, foals);
    Events().EventFoal = uint16_t(RivalsFavourite(g_rival, foals, n));
    return RivalScene(
        [] {
            g_MessageEngine.SetFoalSubject(Events().EventFoal, 0);
            RivalIsOwner0();
            g_MessageEngine.SetOwnerSubject(kPlayerOwner, 1);
        },
        nullptr, msg::kCharNewRivalTrainingSale, msg::kCharNewRivalTrainingSaleMore, 0, msg::kCharNewRivalTrainingSaleClosing);
}

// Slot 44: a rival's horse runs in a G1 this week.
int32_t RivalG1RunnerCondition() { return AnyRival(HasRunnerInG1); }
int32_t RivalG1RunnerBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRival(HasRunnerInG1);
    if (g_rival >= kNoOwner) return 0;
    // No flags narrow the search, as a runner in a G1 need not have won one before. The two G1-win
    // scenes pass kG1Winners instead.
    Events().EventHorse = uint16_t(FirstHorseOf(g_rival, 0, RunsG1ThisWeek));
    return RivalScene(RivalHorseNextRace, nullptr, msg::kCharRivalG1Runner, msg::kCharRivalG1RunnerMore, 0,
                      msg::kCharRivalG1RunnerClosing);
}

// Slot 45: a rival's first G1, won last week; from now on its graded wins are no news.
int32_t RivalFirstG1WinCondition() { return AnyRival(FirstG1Rival); }
int32_t RivalFirstG1WinBody()
{
    if (IsAutoAdvanceActive()) return 0;
    uint16_t rivals[kRivalPlayers];
    const uint32_t n = ListRivals(rivals, FirstG1Rival);
    // Every rival with a first G1 is marked, not only the one drawn to speak. If owners 41 and 43
    // both won, slots 63 and 65 are both marked done, though a single scene is played.
    for (uint32_t i = 0; i < n; ++i) Events().SetEventDone(kMainGroup, kRivalRunsFirstSlot + int32_t(rivals[i] - kFirstRivalPlayer), 1);
    if (n == 0) return 0;
    g_rival = rivals[RandomBelow(uint16_t(n))];
    Events().EventHorse = uint16_t(FirstHorseOf(g_rival, kG1Winners, WonG1LastWeek));
    return RivalScene(RivalHorseLastRace, nullptr, msg::kCharRivalFirstG1, msg::kCharRivalFirstG1More, 0,
                      msg::kCharRivalFirstG1Closing);
}

// Slot 46: a seasoned rival's G1, won last week.
int32_t RivalG1WinCondition() { return AnyRival(SeasonedG1Rival); }
int32_t RivalG1WinBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_rival = DrawRival(SeasonedG1Rival);
    if (g_rival >= kNoOwner) return 0;
    Events().EventHorse = uint16_t(FirstHorseOf(g_rival, kG1Winners, WonG1LastWeek));
    return RivalScene(
        [] {
            // Number 0 is the rival's count of G1 wins and number 1 the player's; the shared
            // callback then adds horse, race and owner.
            g_MessageEngine.SetNumber(GetOwnerG1Wins(g_rival), 0);
            g_MessageEngine.SetNumber(GetOwnerG1Wins(kPlayerOwner), 1);
            RivalHorseLastRace();
        },
        nullptr, msg::kCharRivalG1Win, msg::kCharRivalG1WinMore, 0, msg::kCharRivalG1WinClosing);
}

// Slot 47: in July's first week the advisor on the rival with the year's greatest prize money.
int32_t RivalFourYearOldCondition() { return IsToday(CalendarDate{6, 0}) && AnyRival(HasFourYearOld); }
int32_t RivalFourYearOldBody()
{
    if (IsAutoAdvanceActive()) return 0;
    uint16_t rivals[kRivalPlayers];
    const uint32_t n = ListRivals(rivals, HasFourYearOld);
    g_rival = kNoOwner;
    uint32_t best = 0;
    // The first rival is taken whatever its prize money, so one with 0 can be chosen. On a tie the
    // later one wins: sums of 500, 800 and 800 give the third rival.
    for (uint32_t i = 0; i < n; ++i)
        if (g_rival == kNoOwner || GetOwnerPrizeMoney(rivals[i]) >= best) g_rival = rivals[i], best = GetOwnerPrizeMoney(rivals[i]);
    if (g_rival >= kNoOwner) return 0;
    return PlayCharacterScene({0, kMusicCalm, kNoOwner, AdvisorSpeaker,
                               [] {
                                   uint16_t inUse[kRivalPlayers];
                                   // The test lets everybody through, so this counts all rivals in
                                   // use and not only those with a four-year-old.
                                   g_MessageEngine.SetNumber(ListRivals(inUse, [](uint32_t) { return true; }), 0);
                                   g_MessageEngine.SetNumber(GetOwnerPrizeMoney(g_rival), 1);
                                   g_MessageEngine.SetNumber(GetOwnerPrizeMoney(kPlayerOwner), 2);
                                   RivalIsOwner0();
                               },
                               nullptr, {msg::kCharRivalPrizeMoney, 0, 0, 0}, msg::kCharRivalPrizeMoneyClosing, 0, {kNoFlag, kNoFlag}, 0});
}

// Slot 48: owner 4, when the player owns a two-year-old bred abroad.
int32_t Acquaintance4ForeignYoungHorseCondition()
{
    // This is December's fourth week. The date and MayMeet come first, so the foals are searched
    // only when the meeting could take place.
    return IsToday(CalendarDate{11, 3}) && MayMeet(4) &&
           QueryFoalsOfOwner(kTwoYearOlds, kPlayerOwner, [](uint32_t f) -> uint32_t { return BredAbroad(f); }, nullptr) > 0;
}
int32_t Acquaintance4ForeignYoungHorseBody() { return Acquaintance(4, nullptr, msg::kCharMeet4, msg::kCharMeet4More); }

// Slot 49: owner 15, when a broodmare of the year's sale list stands at the player's farm.
int32_t Acquaintance15SaleMareCondition()
{
    if (!IsToday(CalendarDate{9, 0}) || !MayMeet(15)) return 0;
    uint16_t mares[kMareRoom];
    const uint32_t n = ListBroodmaresAtFarm(0, kPlayerFarm, mares);
    // Each mare at the farm is compared with the ten entries of the sale list, and one match is
    // enough. Where she stands is what counts here; who bought her is not asked.
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t k = 0; k < 10; ++k)
            if (GetMareSaleEntry(k) == mares[i]) return 1;
    return 0;
}
int32_t Acquaintance15SaleMareBody() { return Acquaintance(15, nullptr, msg::kCharMeet15, msg::kCharMeet15More); }

// Slot 50: owner 28, when the player bought the dearest yearling of the sales.
int32_t Acquaintance28SaleYearlingCondition()
{
    if (!IsToday(CalendarDate{7, 0}) || !MayMeet(28)) return 0;
    static uint16_t foals[kFoalRoom];
    // The query takes in the bought yearlings of all owners. The dearest of them must be the
    // player's: if he paid 3000 and another owner 3500, the meeting does not take place.
    const uint32_t n = QueryFoals(kYearlings, [](uint32_t f) -> uint32_t { return GetFoalAcquisition(f) == kSaleBought; }, foals);
    const uint32_t k = PickHighest(foals, n, GetFoalPurchasePrice);
    return k < n && GetFoalOwner(foals[k]) == kPlayerOwner;
}
int32_t Acquaintance28SaleYearlingBody() { return Acquaintance(28, nullptr, msg::kCharMeet28, msg::kCharMeet28More); }

// Slot 51: owner 32, when the player's graded winner came back from last week's race hurt.
int32_t Acquaintance32GradedWinnerCondition()
{
    if (!MayMeet(32)) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kGradedWinners, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i) {
        // Only ailments 2 to 5 count, and the horse must also have run last week, so an old injury
        // of a resting horse is passed over. The first match becomes the horse spoken of.
        const uint32_t ailment = GetRaceHorseAilment(horses[i]);
        if (RanLastWeek(horses[i]) && ailment >= 2 && ailment <= 5) {
            Events().EventHorse = horses[i];
            return 1;
        }
    }
    return 0;
}
int32_t Acquaintance32GradedWinnerBody()
{
    return Acquaintance(32, AcquaintanceWithLastRace, msg::kCharMeet32, msg::kCharMeet32More, msg::kCharMeet32Last);
}

// Slot 52: owner 25, when one of the player's graded winners won a G2 or G3 last week.
int32_t Acquaintance25GradedWinnersCondition()
{
    // The search stands last because it writes EventHorse. Last week's winner may itself be one of
    // the two graded winners required.
    return MayMeet(25) && CountManaged(kGradedWinners) >= 2 && FindGradedWinnerOfLastWeek();
}
int32_t Acquaintance25GradedWinnersBody() { return Acquaintance(25, nullptr, msg::kCharMeet25, msg::kCharMeet25More); }

// Slot 53: owner 30, when the player bought two of the ten dearest two-year-olds bred abroad.
int32_t Acquaintance30ForeignYoungHorsesCondition()
{
    if (!IsToday(CalendarDate{11, 3}) || !MayMeet(30)) return 0;
    static uint16_t foals[kFoalRoom];
    static uint32_t prices[kFoalRoom];
    const uint32_t n = QueryFoals(kTwoYearOlds, [](uint32_t f) -> uint32_t { return BredAbroad(f); }, foals);
    for (uint32_t i = 0; i < n; ++i) prices[i] = GetFoalPurchasePrice(foals[i]);
    // The sort moves the foals along with their prices, so foals[i] still belongs to prices[i]
    // afterwards and the first ten can be read as the dearest.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(prices, foals, nullptr, n, 0, CompareUnsigned);
    uint32_t players = 0;
    // The first bound covers a list of fewer than ten horses. The owner is looked up now, so two
    // of the ten must belong to the player at this moment.
    for (uint32_t i = 0; i < n && i < 10; ++i) players += GetFoalOwner(foals[i]) == kPlayerOwner;
    return players >= 2;
}
int32_t Acquaintance30ForeignYoungHorsesBody() { return Acquaintance(30, nullptr, msg::kCharMeet30, msg::kCharMeet30More); }

// Slot 54: owner 22, when the player's G1 winner won last week and another has won in America.
int32_t Acquaintance22G1WinnersCondition()
{
    if (!MayMeet(22) || CountManaged(kG1Winners) < 2) return 0;
    uint16_t winner = 0;
    if (!FindOwnerG1WinnerOfLastWeek(kPlayerOwner, 0, &winner)) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kG1Winners, nullptr, horses);
    // The American winner must be a different horse from last week's. The scene is about last
    // week's winner, so that one is stored and not the horse found here.
    for (uint32_t i = 0; i < n; ++i)
        if (horses[i] != winner && WonAmericanRaceThisYear(horses[i])) {
            Events().EventHorse = winner;
            return 1;
        }
    return 0;
}
int32_t Acquaintance22G1WinnersBody() { return Acquaintance(22, nullptr, msg::kCharMeet22, msg::kCharMeet22More); }

// Slot 55: owner 18, when the player with twenty young horses won a G2 or G3 last week.
int32_t Acquaintance18YoungHorsesCondition()
{
    // All the player's young horses count towards the twenty, whatever their age; the win must be
    // a G2 or G3 as in slot 52.
    return MayMeet(18) && ListPlayerFoals(0, nullptr) >= 20 && FindGradedWinnerOfLastWeek();
}
int32_t Acquaintance18YoungHorsesBody() { return Acquaintance(18, AcquaintanceWithClub, msg::kCharMeet18, msg::kCharMeet18More); }

// Slot 56: owner 14, when the feature race's winner is the player's by a home-born sire at his farm.
int32_t Acquaintance14FeatureWinnerCondition()
{
    uint16_t winner = kRaceHorseNone;
    // The order of the tests is needed: the call fills in the winner, then the id is checked, and
    // only a valid id is used to ask for the owner. The sire's id is checked in the same way
    // below.
    if (!MayMeet(14) || !GetLastWeekFeatureRace(&winner) || winner >= kRaceHorseNone || !IsPlayerHorse(winner)) return 0;
    const uint32_t sire = GetRaceHorseSire(winner);
    if (sire >= kStallionNone || !IsStallionAtPlayerFarm(sire) || GetStallionBirthCountry(sire) != 0) return 0;
    Events().EventHorse = winner;
    return 1;
}
int32_t Acquaintance14FeatureWinnerBody() { return Acquaintance(14, AcquaintanceWithSire, msg::kCharMeet14, msg::kCharMeet14More); }

// Slot 57: owner 8, when the player's three-year-old graded winner won a graded race last week.
int32_t Acquaintance8ClassicWinnersCondition()
{
    // Two such three-year-olds are required, though only one of them has to win last week.
    if (!MayMeet(8) || CountManaged(kGradedWinners, IsAge3GradedWinner) < 2) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kGradedWinners, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        // Place 0 is the win. Unlike the search for slots 52 and 55, this accepts any graded race,
        // a G1 included.
        if (IsAge3GradedWinner(h) && RanLastWeek(h) && IsRaceCodeGraded(LastCode(h)) && FindResultPlace(LastCode(h), h, 0) == 0) {
            Events().EventHorse = uint16_t(h);
            return 1;
        }
    }
    return 0;
}
int32_t Acquaintance8ClassicWinnersBody() { return Acquaintance(8, nullptr, msg::kCharMeet8, msg::kCharMeet8More); }

// Slot 58: owner 21, when the player's horse won both spring feature races.
int32_t Acquaintance21FeatureDoubleCondition()
{
    if (!IsToday(CalendarDate{5, 0}) || !MayMeet(21)) return 0;
    const uint32_t winner = GetResultHorse(FeatureRaceCode(6), 0, 0);
    // The id is checked before the two winners are compared, so two races without a winner cannot
    // pass as won by the same horse.
    if (winner >= kRaceHorseNone || !IsPlayerHorse(winner) || GetResultHorse(FeatureRaceCode(3), 0, 0) != winner) return 0;
    Events().EventHorse = uint16_t(winner);
    return 1;
}
int32_t Acquaintance21FeatureDoubleBody() { return Acquaintance(21, nullptr, msg::kCharMeet21, msg::kCharMeet21More); }

// Slot 59: a top jockey offers to ride the player's fastest runner of a central G1 this week.
int32_t TrainerG1RunnerCondition()
{
    const uint32_t h = FastestCentralG1Runner([](uint32_t) { return true; });
    if (h >= kRaceHorseNone) return 0;
    const uint32_t booked = GetEnteredHorseJockey(h);
    // There is no offer when the booked jockey holds a guest licence or is himself ranked 9 or
    // better, as the offer is meant to bring a better rider.
    if (IsJockeyGuestLicensed(booked) || GetJockeyRankHistory(booked, 0) <= 9) return 0;
    const uint16_t code = NextCode(h);
    // Day number 2 looks at the jockey's second venue, every other day at the first. Below, that
    // venue must equal the race's kind, so a jockey riding elsewhere that day is not considered.
    const uint32_t venue = GetRaceCodeDayNumber(code) == 2 ? 2 : 1;
    uint16_t runners[kRaceEntryPlaces + 1], riders[kRaceEntryPlaces + 1];
    const uint32_t runnerCount = GetRaceEntryList(GetRaceEntrySlot(code, 1), runners, riders);
    uint16_t jockeys[kJockeyRoom];
    const uint32_t n = QueryJockeys(kDetailedKantoKansai, nullptr, jockeys);
    uint32_t chosen = kJockeyNone, bestRank = 256;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t c = jockeys[i], rank = GetJockeyRankHistory(c, 0);
        // The candidate must be a stranger to the player, since the offer is also how they become
        // acquainted: a yes raises the friendship from 0 by 10.
        if (GetJockeyFriendship(c) != 0 || rank > 9 || GetJockeyVenue(c, venue) != GetRaceCodeKind(code)) continue;
        bool rides = false;
        for (uint32_t r = 0; r < runnerCount; ++r) rides = rides || riders[r] == c;
        // Jockeys already booked in this race are left out. The lowest rank number wins and the
        // first of equals stays: ranks 4, 2 and 2 give the second jockey.
        if (!rides && rank < bestRank) chosen = c, bestRank = rank;
    }
    if (chosen >= kJockeyNone) return 0;
    Events().EventJockey = uint16_t(chosen);
    Events().EventHorse = uint16_t(h);
    Events().EventRaceId = uint16_t(RaceOf(code));
    return 1;
}
int32_t TrainerG1RunnerBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = Events().EventHorse, jockey = Events().EventJockey;
    EventTalk::Fanfare();
    const int before = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(kMusicCalm);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetJockeySubject(jockey, 0);
    g_MessageEngine.SetRaceSubject(Events().EventRaceId, 0);
    {
        EventTalk talk;
        talk.Say(AdvisorSpeaker(), msg::kCharTopJockeyNews);
        talk.Say(msg::kCharTopJockeyNewsMore);
        const PersonId rider = JockeyToPersonId(jockey);
        talk.Say(rider, msg::kCharTopJockeyOffer);
        talk.Say(msg::kCharTopJockeyOfferMore);
        const bool yes = talk.Ask(rider, msg::kCharTopJockeyAsk);
        talk.Say(yes ? msg::kCharTopJockeyYes : msg::kCharTopJockeyNo);
        PlaySoundEffect(24, 1);
        talk.Say(AdvisorSpeaker(), yes ? msg::kCharTopJockeyYesClosing : msg::kCharTopJockeyNoClosing);
        if (yes) {
            // The entry changes only while it still holds the horse; the request stands anyway.
            const uint32_t slot = GetRaceEntrySlot(NextCode(horse), 1);
            const uint32_t place = FindRaceEntryHorse(slot, horse);
            if (place < GetRaceEntryCapacity(slot)) SetRaceEntryJockey(slot, place, jockey);
            // The managed horse keeps a jockey of its own besides the one in the race entry, so
            // both are set. The slot is checked first, as the horse may not be under management.
            const uint32_t managed = ManagedHorseSlot(horse);
            if (managed < kManagedHorseSlotNone) SetManagedHorseJockey(managed, jockey);
            AddJockeyFriendship(jockey, 10);
        }
    }
    EventTalk::ChangeMusic(before);
    return 0;
}

// Slots 60 and 61: rain at the G1 of the player's runner, a worry or a hope.
int32_t TrainerG1HopeCondition() { return RainAdviceCondition(HeavyGoingDoubt); }
// Slot 60 takes its horse by HeavyGoingDoubt, so it is the one with the worried texts and the
// serious music; slot 61 uses HeavyGoingHope and the calm music. Condition and texts have to stay
// paired.
int32_t TrainerG1HopeBody() { return RainAdvice(kMusicSerious, msg::kCharRainDoubt, msg::kCharRainDoubtMore, msg::kCharRainDoubtClosing); }
int32_t TrainerG1OutsiderCondition() { return RainAdviceCondition(HeavyGoingHope); }
int32_t TrainerG1OutsiderBody() { return RainAdvice(kMusicCalm, msg::kCharRainHope, msg::kCharRainHopeMore, msg::kCharRainHopeClosing); }

// Slot 62: a top trainer asks for one of the famous player's two-year-olds, in November.
int32_t FarmManagerPromisingTwoYearOldsCondition()
{
    // The first week of November, and the player's fame must be at least 1000.
    if (!IsToday(CalendarDate{10, 0}) || GetOwnerFame(kPlayerOwner) < 1000) return 0;
    uint16_t foals[kFoalRoom];
    uint32_t nf = QueryPlayerFoalsWhere(kTwoYearOlds, kFarmNone, [](uint32_t f) -> uint32_t { return GetFoalSpeed(f) >= 60; }, foals);
    uint32_t speeds[kFoalRoom];
    for (uint32_t i = 0; i < nf; ++i) speeds[i] = GetFoalSpeed(foals[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(speeds, foals, nullptr, nf, 0, CompareUnsigned);
    uint16_t trainers[kTrainerRoom];
    // Only trainers the player does not know yet can ask. The body raises the friendship by 5, so
    // the same trainer does not come again while it stays above 0.
    uint32_t nt = QueryTrainers(kDetailedKantoKansai, [](uint32_t t) -> uint32_t { return GetTrainerFriendship(t) == 0; }, trainers);
    uint32_t ranks[kTrainerRoom];
    for (uint32_t i = 0; i < nt; ++i) ranks[i] = GetTrainerRankHistory(trainers[i], 0);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(ranks, trainers, nullptr, nt, 1, CompareUnsigned);
    // The trainers form the outer loop, so the trainer's rank counts before the horse's speed. If
    // the first trainer wants short distances, he asks for a horse of speed 62 and distance 1400,
    // even if the second trainer would have taken one of speed 70 and distance 2000.
    for (uint32_t t = 0; t < nt; ++t)
        for (uint32_t f = 0; f < nf; ++f)
            if (FitsPolicy(GetTrainerPolicy(trainers[t]), foals[f])) {
                Events().EventFoal = foals[f];
                Events().EventTrainer = trainers[t];
                return 1;
            }
    return 0;
}
int32_t FarmManagerPromisingTwoYearOldsBody()
{
    const uint32_t trainer = Events().EventTrainer;
    const int32_t done = PlayCharacterScene({0, kMusicCalm, kNoOwner, [] { return TrainerToPersonId(g_EventManager.EventTrainer); },
                                             [] {
                                                 g_MessageEngine.SetFoalSubject(g_EventManager.EventFoal, 0);
                                                 g_MessageEngine.SetTrainerSubject(g_EventManager.EventTrainer, 0);
                                             },
                                             nullptr, {msg::kCharTrainerAsks, msg::kCharTrainerAsksMore, msg::kCharTrainerAsksLast, 0},
                                             msg::kCharTrainerAsksClosing, 0, {kNoFlag, kNoFlag}, 0});
    // The scene function is called in any case, but the friendship grows only when the player was
    // there to hear the trainer.
    if (!IsAutoAdvanceActive()) AddTrainerFriendship(trainer, 5);
    return done;
}

// Slots 63 and 64: a home-bred yearling of calm or fiery temper, in October's second week.
int32_t FarmManagerCalmYearlingsCondition()
{
    // Temper 3 is the calm one and temper 0, used in the next condition, the fiery one. Both
    // events fall in the same week and store their horse in the same EventFoal.
    return IsToday(CalendarDate{9, 1}) && FoalFound(FastestPlayerFoal(kYearlings, [](uint32_t f) { return HomeBredYearlingOfTemper(f, 3); }));
}
int32_t FarmManagerCalmYearlingsBody()
{
    return FarmManagerScene(4, msg::kCharManagerCalm, msg::kCharManagerCalmMore, msg::kCharManagerCalmLast, msg::kCharManagerCalmClosing);
}
int32_t FarmManagerFieryYearlingsCondition()
{
    return IsToday(CalendarDate{9, 1}) && FoalFound(FastestPlayerFoal(kYearlings, [](uint32_t f) { return HomeBredYearlingOfTemper(f, 0); }));
}
int32_t FarmManagerFieryYearlingsBody()
{
    return FarmManagerScene(4, msg::kCharManagerFiery, msg::kCharManagerFieryMore, msg::kCharManagerFieryLast,
                            msg::kCharManagerFieryClosing);
}

// Slot 65: the best of three or more two-year-olds, in March's third week.
int32_t FarmManagerTwoYearOldChoiceCondition()
{
    // Three two-year-olds of any quality are enough to speak of a choice; the strict test comes
    // afterwards and may still find none of them good enough.
    if (!IsToday(CalendarDate{2, 2}) || QueryPlayerFoalsWhere(kTwoYearOlds, kFarmNone, nullptr, nullptr) < 3) return 0;
    return FoalFound(FastestPlayerFoal(kTwoYearOlds, [](uint32_t f) {
        // Both guts values must be 3 along with a speed of 58 or more; the fastest of those that
        // pass is the horse the manager names.
        return GetFoalSpeed(f) >= 58 && GetFoalGuts(f) == 3 && GetFoalGuts2(f) == 3;
    }));
}
int32_t FarmManagerTwoYearOldChoiceBody()
{
    return FarmManagerScene(9, msg::kCharManagerChoice, msg::kCharManagerChoiceMore, msg::kCharManagerChoiceLast,
                            msg::kCharManagerChoiceClosing);
}
