// The eight opening events of a new game, one a week from January's first week, the last in
// July. Each plays over the calm music and gives back the music that played before it.
#include "events/opening_events.h"

#include <algorithm>
#include <cstdio>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/farm_summary.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "screens/info/race_horse_window.h"
#include "screens/info/selection_window.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/selection_list.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/list_box.h"
#include "ui/name_entry_dialogs.h"
#include "ui/screen_update.h"

namespace {

// ---- What every opening event shares ----------------------------------------------------------------

// The calm music for the event, the music before it given back at its end.
class OpeningMusic {
public:
    OpeningMusic() : before_(g_AudioSystem.GetCurrentBgm()) { EventTalk::Music(kTalkMusicCalm); }
    ~OpeningMusic()
    {
        if (before_ >= 0) EventTalk::Music(before_);
    }
    OpeningMusic(const OpeningMusic&) = delete;
    OpeningMusic& operator=(const OpeningMusic&) = delete;

private:
    int before_;
};

// The full-screen window behind a talk: a farm's presentation or a stable's picture.
class FullScreenScene {
public:
    explicit FullScreenScene(uint32_t farm)
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        DrawFarmSummary(farm, &g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    }
    FullScreenScene(uint32_t picture, int)
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        g_PictureArchive6.DrawPicture(picture, 0, 0, 0, &g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    }
    ~FullScreenScene() { HideBackdropWindow(); }
    FullScreenScene(const FullScreenScene&) = delete;
    FullScreenScene& operator=(const FullScreenScene&) = delete;
};

PersonId Secretary() { return AdvisorSpeaker(); }
PersonId Manager() { return FarmManagerSpeaker(); }
PersonId ManagerOf(uint32_t farm) { return FarmManagerToPersonId(GetFarmManager(farm)); }

// A visitor arrives: the buttons let go, then the door's jingle.
void VisitorArrives()
{
    WaitButtonsReleased(g_MainWindowHandle);
    EventTalk::Jingle();
}

// ---- Candidate farms --------------------------------------------------------------------------------

// Farms 0..47 of Hokkaido (locations 0..6), any scale, named 牧場, ファーム or a stud, the
// player's farm left out; the best score kept.
constexpr uint32_t kCandidateFarmsQuery = 1u << 31 | 1u << 29 | 0xFu << 21 | 0xFu << 16 | 1u << 15;
constexpr uint32_t kStudSuffixFirst = 3;
constexpr uint32_t kNeighbourRatingBonus = 5, kVisitRatingBonus = 15, kMaxFarmRating = 100;

bool g_AllowOwnerlessNeighbour = false;

uint32_t NeighbourScoreOfPass(uint32_t farm) { return NeighbourFarmScore(farm, g_AllowOwnerlessNeighbour); }
uint32_t OwnedNeighbourScore(uint32_t farm) { return NeighbourFarmScore(farm, false); }

bool HasOwner(uint32_t farm) { return GetFarmOwner(farm) < kOwnerNone; }

void RaiseFarmRating(uint32_t farm, uint32_t n) { SetFarmRating(farm, std::min(GetFarmRating(farm) + n, kMaxFarmRating)); }

// ---- Starting horses ---------------------------------------------------------------------------------

constexpr uint32_t kOlderAge = 4, kYoungerAge = 3;
constexpr uint32_t kSpeedBase = 55;
constexpr uint32_t kHomeBred = 1, kPrivatePurchase = 2;

// ---- Trainers ------------------------------------------------------------------------------------------

constexpr uint32_t kKantoTrainersQuery = 1u << 31 | 1u << 29 | kQueryPickBest;
constexpr uint32_t kKansaiTrainersQuery = 1u << 31 | 1u << 28 | kQueryPickBest;
constexpr uint32_t kFallbackTrainer[2] = {0, 50};
constexpr uint32_t kNoRank = 255;

uint32_t g_BestRank[2] = {kNoRank, kNoRank};
uint32_t g_BestRanked[2] = {kTrainerNone, kTrainerNone};

constexpr uint32_t kKantoStablePicture = 26, kOtherStablePicture = 27;

// ---- Broodmares ---------------------------------------------------------------------------------------

constexpr uint32_t kOfferMaxAge = 16;
constexpr uint32_t kOfferCheapPrice = 4000;
constexpr uint32_t kMareRoom = 2310 + 1;

uint32_t IsOfferAge(uint32_t mare) { return GetBroodmareAge(mare) < kOfferMaxAge; }

constexpr uint32_t kStartingHorseNameBytes = 18;

}  // namespace

// ---- Candidate farms ---------------------------------------------------------------------------------

uint32_t NeighbourFarmScore(uint32_t farm, bool allowOwnerless)
{
    if (GetFarmSuffixKind(farm) >= kStudSuffixFirst) return 0;
    if (!allowOwnerless && !HasOwner(farm)) return 0;
    return GetFarmLocation(farm) == GetFarmLocation(kPlayerFarm) ? GetFarmScale(farm) + 1 : 0;
}

uint32_t ScoreOwnedFarmByScale(uint32_t farm) { return HasOwner(farm) ? GetFarmScale(farm) + 1 : 0; }
uint32_t ScoreOwnedFarmByRating(uint32_t farm) { return HasOwner(farm) ? GetFarmRating(farm) : 0; }

uint32_t FindBestCandidateFarm(QueryPredicate score)
{
    if (QueryFarms(kCandidateFarmsQuery | kQueryPickBest, score, nullptr) == 0) return kNoCandidateFarm;
    return g_QueryBest[kQueryFarms];
}

uint32_t FindNeighbourFarm()
{
    const uint32_t owned = FindBestCandidateFarm(OwnedNeighbourScore);
    if (owned != kNoCandidateFarm) return owned;
    g_AllowOwnerlessNeighbour = true;
    const uint32_t any = FindBestCandidateFarm(NeighbourScoreOfPass);
    g_AllowOwnerlessNeighbour = false;
    return any;
}

uint32_t StartingManagerForLocation(uint32_t location)
{
    static constexpr uint32_t kManager[7] = {0, 1, 0, 2, 1, 4, 4};
    return kManager[location < 7 ? location : 0];
}

// ---- Starting horses ---------------------------------------------------------------------------------

// Ids 0..2899, in training, aged 3 or 4, never started, out of a mare born in Japan, bought in
// (not home-bred), no faster than the player's manager can judge (2 x appraisal + 55); a
// 4-year-old only when it is not already aimed at a race of January or February still to come.
uint32_t IsStartingHorseCandidate(uint32_t horse)
{
    return IsStartingHorseCandidateBelow(horse, 2 * GetFarmManagerAppraisalLevel(GetFarmManager(kPlayerFarm)) + kSpeedBase);
}

uint32_t IsStartingHorseCandidateBelow(uint32_t horse, uint32_t speedBound)
{
    if (!IsDetailedDomesticHorseId(horse) || IsRaceHorseRetired(horse)) return 0;
    const uint32_t age = GetRaceHorseAge(horse);
    if (age != kOlderAge && age != kYoungerAge) return 0;
    if (GetRaceHorseFinishCounts(horse) != 0) return 0;
    const uint32_t dam = GetRaceHorseDam(horse);
    if (dam >= kBroodmareNone || GetBroodmareCountry(dam) != 0) return 0;
    if (GetRaceHorseAcquisition(horse) == kHomeBred) return 0;
    if (GetRaceHorseSpeed(horse) > speedBound) return 0;
    if (age == kYoungerAge) return 1;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    if (!IsRaceCodeValid(next) || IsRaceCodeBeforeNow(next)) return 1;
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(GetRaceCodePeriod(next), GetRaceCodeWeek(next), &month, &week);
    return month >= 2 ? 1 : 0;
}

uint32_t LowestStartingSpeedBound()
{
    uint32_t level = ~0u;
    for (uint32_t m = 0; m <= 4; ++m) level = std::min(level, GetFarmManagerAppraisalLevel(m));
    return 2 * level + kSpeedBase;
}

StartingHorseLists DrawStartingHorseLists()
{
    StartingHorseLists lists;
    std::fill(std::begin(lists.older), std::end(lists.older), uint16_t(kNoStartingHorse));
    std::fill(std::begin(lists.younger), std::end(lists.younger), uint16_t(kNoStartingHorse));
    for (uint32_t horse = 0; horse < kDetailedDomesticHorseEnd; ++horse) {
        if (!IsStartingHorseCandidate(horse)) continue;
        const bool older = GetRaceHorseAge(horse) == kOlderAge;
        uint16_t* list = older ? lists.older : lists.younger;
        uint32_t& count = older ? lists.olderCount : lists.youngerCount;
        if (count < kStartingListSize)
            list[count++] = uint16_t(horse);
        else if (RandomChance(50))
            list[RandomBelow(kStartingListSize)] = uint16_t(horse);
        // Both lists full: the walk may end here, rarely, so that later ids get their chance too.
        if (lists.olderCount == kStartingListSize && lists.youngerCount == kStartingListSize && RandomChance(1) &&
            RandomChance(RandomBelow(kStartingListSize)))
            break;
    }
    return lists;
}

// ---- Trainers ------------------------------------------------------------------------------------------

void ResetBestRankedTrainers()
{
    g_BestRank[0] = g_BestRank[1] = kNoRank;
    g_BestRanked[0] = g_BestRanked[1] = kTrainerNone;
}

uint32_t BestRankedTrainer(uint32_t region) { return region < 2 ? g_BestRanked[region] : kTrainerNone; }

// The trainers near the top of last year's ranking do not take a new owner's horses: the farther
// the player's farm lies (location L), the fewer of them refuse. The rest score the better the
// higher they ranked.
uint32_t ScoreStartingTrainer(uint32_t trainer)
{
    const uint32_t rank = GetTrainerRankHistory(trainer, 0);
    const uint32_t region = GetTrainerRegion(trainer) == 0 ? 0 : 1;
    if (rank < g_BestRank[region]) g_BestRank[region] = rank, g_BestRanked[region] = trainer;
    if (GetTrainerPolicy(trainer) != 0) return 0;
    const uint32_t location = GetFarmLocation(kPlayerFarm);
    if (rank <= std::min(location + 4, 7u) * 10) return 0;
    return 65535 / rank;
}

uint32_t FindStartingTrainer(uint32_t region)
{
    const uint32_t flags = region == 0 ? kKantoTrainersQuery : kKansaiTrainersQuery;
    if (QueryTrainers(flags, ScoreStartingTrainer, nullptr) == 0) return kFallbackTrainer[region ? 1 : 0];
    return g_QueryBest[kQueryTrainers];
}

void PrepareStartingHorse(uint32_t horse, uint32_t trainer, bool planNextRace)
{
    SetRaceHorseSpeed(horse, std::max(std::min(65u, GetRaceHorseSpeed(horse) + 30), 50u));
    SetRaceHorseGrowthReserve(horse, std::max(std::min(100u, GetRaceHorseGrowthReserve(horse) + 20), 50u));
    AddRaceHorseDevelopment(horse, 20);
    SetRaceHorseGrowthType(horse, GetRaceHorseGrowthType(horse) == 3 ? 2 : 1);
    if (GetRaceHorseHealth2(horse) == 0) SetRaceHorseHealth2(horse, 1);
    SetRaceHorseFarm(horse, kPlayerFarm);
    SetRaceHorseTrainer(horse, trainer);
    SetRaceHorseOwner(horse, kPlayerOwner);
    ClearRaceHorseTurfFinishes(horse);
    ClearRaceHorseDirtFinishes(horse);
    SetRaceHorseRestWeeks(horse, 0);
    SetRaceHorseAcquisition(horse, kPrivatePurchase);
    SetRaceHorsePrice(horse, 0);
    const uint32_t slot = AcquireManagedHorseSlot(horse);
    if (slot >= kManagedHorseCount) return;
    ResetManagedHorseSlot(slot);
    SetManagedHorseId(slot, horse);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    if (planNextRace && IsRaceCodeValid(next)) InsertManagedHorsePlannedRace(slot, next);
}

// ---- Broodmares ---------------------------------------------------------------------------------------

// What the mare is worth by her quality, with the mate's fee when she is in foal; nine tenths of it
// in hundreds, kept within the bounds of every price (never nothing).
uint32_t OpeningBroodmarePrice(uint32_t mare)
{
    constexpr uint32_t kLeastPrice = 100, kDearestPrice = 999900;
    uint32_t value = GetBroodmarePriceValue(mare) * (GetBroodmareQuality(mare) + 50) / 100;
    if (GetBroodmarePregnancy(mare) == 1) value += GetStallionStudFee(GetBroodmareMate(mare));
    return std::clamp(value * 9 / 1000 * 100, kLeastPrice, kDearestPrice);
}

uint32_t MakeOpeningBroodmareOffer(uint32_t farm, uint16_t* offer)
{
    std::fill(offer, offer + kOpeningOfferSize, uint16_t(kBroodmareNone));
    uint16_t mares[kMareRoom];
    const uint32_t n = QueryBroodmaresAtFarm(farm, IsOfferAge, mares);
    uint32_t taken = 0;
    if (n > kOpeningOfferSize) {
        uint32_t prices[kMareRoom];
        for (uint32_t i = 0; i < n; ++i) prices[i] = GetBroodmarePriceValue(mares[i]);
        MergeSorter<uint32_t, uint16_t, uint16_t>(prices, mares, nullptr, n, 0, CompareUnsigned).Sort(0, n - 1, 1);
        // Past the five dearest, the first five the player can hope to pay.
        for (uint32_t i = kOpeningOfferSize; i < n && taken < kOpeningOfferSize; ++i)
            if (GetBroodmarePriceValue(mares[i]) < kOfferCheapPrice) offer[taken++] = mares[i];
    }
    if (taken < kOpeningOfferSize) {
        std::fill(offer, offer + kOpeningOfferSize, uint16_t(kBroodmareNone));
        taken = 0;
        QueryBroodmaresAtFarm(farm, IsOfferAge, mares);
        for (uint32_t i = 0; mares[i] < kBroodmareNone && taken < kOpeningOfferSize; ++i)
            if (GetBroodmarePriceValue(mares[i]) < kOfferCheapPrice) offer[taken++] = mares[i];
    }
    return taken;
}

int BuyOpeningBroodmare(uint32_t mare)
{
    const uint32_t farm = GetBroodmareFarm(mare);
    const uint32_t owner = GetFarmOwner(farm);
    const uint32_t price = OpeningBroodmarePrice(mare);
    const PersonId seller = ManagerOf(farm);
    g_MessageEngine.SetNumber(price, 0);
    g_MessageEngine.SetMareSubject(mare, 0);
    EventTalk talk;
    // The price must stay below the money: the farm is not left without a yen.
    if (GetMoney() <= price) {
        talk.Say(seller, msg::kMareTooExpensive);
        return 0;
    }
    if (!talk.Ask(seller, msg::kMareBuyAsk)) {
        talk.Say(seller, msg::kMareNotBought);
        return 0;
    }
    g_MessageEngine.SetFarmSubject(kPlayerFarm, 0);
    talk.Say(seller, msg::kMareBought);
    talk.Close();
    SubMoney(price);
    // The event goes on over the home screen, its money bar in view.
    g_HomeScreen.RedrawMoneyBar();
    AddMonthlyMarePurchases(price);
    SetBroodmareFarm(mare, kPlayerFarm);
    SetBroodmareYearsWithOwner(mare, 0);
    if (farm < kNoCandidateFarm) RaiseFarmRating(farm, 1);
    if (owner < kOwnerNone) AddOwnerFriendship(owner, 5);
    return 1;
}

void ShowOpeningBroodmareList(uint32_t n, const uint16_t* offer)
{
    uint16_t ids[kOpeningOfferSize + 1];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && i < kOpeningOfferSize && offer[i] < kBroodmareNone; ++i) ids[count++] = offer[i];
    ids[count] = uint16_t(kBroodmareNone);
    if (count == 0) return;
    // The mare's window with its buy button; the list again until one is bought. Both show the
    // price the neighbour asks, the one his line names and the player pays.
    const OfferPricesShown prices(OpeningBroodmarePrice);
    constexpr int32_t kOfferWindowFlags = kMareClose | kMareBuy;
    ListSetup setup;
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    setup.initialSortColumn = 2;
    for (;;) {
        const int32_t row = RunBroodmareList(ids, setup, 0, nullptr);
        if (row < 0 || row >= int32_t(count)) return;
        const uint32_t mare = ids[row];
        setup.flags |= kListKeepMarks;
        if (ShowMareWindow(mare, kOfferWindowFlags, 1, 0) == kMareDealt) return;
    }
}

// ---- The eight events ---------------------------------------------------------------------------------

// January, first week: the neighbouring farm.
int32_t NeighbouringFarmCondition() { return IsToday(PlayerDate{1, 1}); }
int32_t NeighbouringFarmBody()
{
    OpeningMusic music;
    const uint32_t farm = FindNeighbourFarm();
    EventTalk talk;
    talk.Say(Secretary(), msg::kNeighbourIntro);
    // No farm to visit: the secretary's word alone.
    if (farm == kNoCandidateFarm) return 1;
    g_MessageEngine.SetFarmSubject(farm, 0);
    talk.Say(Secretary(), msg::kNeighbourName);
    talk.Close();
    {
        FullScreenScene scene(farm);
        const PersonId manager = ManagerOf(farm);
        g_MessageEngine.SetFarmManagerSubject(GetFarmManager(farm), 0);
        talk.Say(manager, msg::kNeighbourManagerGreeting);
        talk.Say(Secretary(), msg::kNeighbourSecretary1);
        talk.Say(manager, msg::kNeighbourManagerTalk1);
        talk.Say(Secretary(), msg::kNeighbourSecretary2);
        if (talk.Ask(manager, msg::kNeighbourManagerAsk)) {
            for (MessageId id : {msg::kNeighbourTour1, msg::kNeighbourTour2, msg::kNeighbourTour3, msg::kNeighbourTourEnd})
                talk.Say(manager, id);
            talk.Say(Secretary(), msg::kNeighbourTourThanks);
        } else {
            talk.Say(manager, msg::kNeighbourTourDeclined);
        }
        talk.Say(Secretary(), msg::kNeighbourFarewell);
        talk.Close();
    }
    // The new farm raises the standing of the whole neighbourhood, the neighbour's most.
    uint16_t farms[kNoCandidateFarm + 1];
    QueryFarms(kCandidateFarmsQuery, nullptr, farms);
    for (uint32_t i = 0; farms[i] < kNoCandidateFarm; ++i)
        if (GetFarmLocation(farms[i]) == GetFarmLocation(kPlayerFarm)) RaiseFarmRating(farms[i], kNeighbourRatingBonus);
    RaiseFarmRating(farm, kNeighbourRatingBonus);
    return 1;
}

// January, second week: the uncle brings the farm's manager.
int32_t FarmManagerIntroductionCondition() { return IsToday(PlayerDate{1, 2}); }
int32_t FarmManagerIntroductionBody()
{
    OpeningMusic music;
    const uint32_t manager = StartingManagerForLocation(GetFarmLocation(kPlayerFarm));
    const PersonId m = FarmManagerToPersonId(manager);
    VisitorArrives();
    EventTalk talk;
    talk.Say(Secretary(), msg::kUncleArrives);
    talk.Say(kUnclePerson, msg::kUncleGreeting);
    talk.Say(Secretary(), msg::kUncleSecretary1);
    talk.Say(kUnclePerson, msg::kUncleManagerNews);
    talk.Say(Secretary(), msg::kUncleSecretary2);
    talk.Say(kUnclePerson, msg::kUncleManagerIntro);
    talk.Say(Secretary(), msg::kUncleSecretary3);
    talk.Say(kUnclePerson, msg::kUncleCallsManager);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    talk.Say(m, msg::kManagerGreeting);
    talk.Say(Secretary(), msg::kManagerSecretary);
    // The manager is not turned away: a no only brings the question back.
    MessageId answer = msg::kManagerAccepted;
    if (!talk.Ask(m, msg::kManagerAsk)) {
        while (!talk.Ask(m, msg::kManagerAskAgain)) {
        }
        answer = msg::kManagerAcceptedAtLast;
    }
    talk.Say(m, answer);
    talk.Say(m, msg::kManagerPromise);
    talk.Say(kUnclePerson, msg::kUncleSatisfied);
    talk.Say(Secretary(), msg::kUncleSecretaryThanks);
    talk.Close();
    SetFarmManager(kPlayerFarm, manager);
    AddFarmManagerStanding(manager, 50);
    ShowMessage(Secretary(), GetMessageText(msg::kManagerHired), g_MainWindowHandle);
    return 1;
}

namespace {

uint32_t g_NamedHorses = 0;

// Called by the horse's window: the player names the horse (name part 0, part 1 cleared).
int32_t NameStartingHorse(uint32_t horse)
{
    EventTalk talk;
    talk.Say(Secretary(), g_NamedHorses == 0 ? msg::kNameFirstHorse : msg::kNameSecondHorse);
    talk.Close();
    char name[kStartingHorseNameBytes + 1] = {};
    RunHorseNameDialog(horse, kFoalNone, name, Secretary(), 0, int32_t(sizeof name));
    const uint16_t id = AddUserName(name);
    if (id != kNoNameId) SetRaceHorseNamePart(horse, 0, id);
    return 0;
}

// The candidates' window pages through them and the farm manager advises; it can be closed
// back to the list.
constexpr int32_t kStartingHorseWindowFlags = kSelectionPrevious | kSelectionNext | kSelectionAdvice | kSelectionClose;

// The horse chosen from a list; the choice cannot be skipped, so a cancelled list opens again
// after the secretary's reminder. 10000 only when the list is empty.
uint32_t ChooseStartingHorse(uint16_t* list, MessageId reminder)
{
    if (list[0] >= kNoStartingHorse) return kNoStartingHorse;
    for (;;) {
        HorseSelectionSetup setup;
        setup.flags = kListShowCancel;
        // By the stable status, the same for every candidate: they stand in the order drawn.
        setup.firstSortColumn = 5;
        const uint32_t horse = ChooseRaceHorse(list, kStartingHorseWindowFlags, setup, 0, nullptr, nullptr, nullptr,
                                               nullptr);
        if (horse < kNoStartingHorse) return horse;
        ShowMessage(Secretary(), GetMessageText(reminder), g_MainWindowHandle);
    }
}

// The player picks one of the two trainers from their names and confirms; no confirms nothing.
// Each name comes after its region (「関東・遠藤雄太」), as the horse windows write a stable: the
// uncle proposes one trainer of the east and one of the west without naming them.
uint32_t ChooseStartingTrainerOf(const uint32_t (&trainers)[2])
{
    for (;;) {
        ShowMessage(Secretary(), GetMessageText(msg::kChooseTrainer), g_MainWindowHandle);
        char names[2][48] = {};
        for (uint32_t i = 0; i < 2; ++i)
            std::snprintf(names[i], sizeof names[i], "%s・%s", GetRegionName(int32_t(GetTrainerRegion(trainers[i]))),
                          GetTrainerFullName(trainers[i]));
        const char* const items[2] = {names[0], names[1]};
        const int32_t row = RunListPopup(-1, -1, 2, items, nullptr, 0, 0, g_MainWindowHandle, 0, 2, 0);
        if (row < 0 || row > 1) continue;
        const uint32_t trainer = trainers[row];
        g_MessageEngine.SetTrainerSubject(trainer, 0);
        EventTalk talk;
        if (talk.Ask(Secretary(), msg::kTrainerConfirmAsk)) return trainer;
        talk.Say(Secretary(), msg::kTrainerChooseAgain);
    }
}

}  // namespace

// January, third week: the two starting horses, named, with their trainers.
int32_t StartingHorsesCondition() { return IsToday(PlayerDate{1, 3}); }
int32_t StartingHorsesBody()
{
    OpeningMusic music;
    EventTalk talk;
    talk.Say(Secretary(), msg::kStartingHorsesUncle);
    talk.Say(kUnclePerson, msg::kStartingHorsesUncle1);
    talk.Say(Secretary(), msg::kStartingHorsesSecretary1);
    talk.Say(kUnclePerson, msg::kStartingHorsesUncle2);
    talk.Say(Secretary(), msg::kStartingHorsesSecretary2);
    talk.Say(kUnclePerson, msg::kStartingHorsesUncle3);
    talk.Say(Secretary(), msg::kStartingHorsesSecretary3);
    StartingHorseLists lists = DrawStartingHorseLists();
    talk.Say(Secretary(), msg::kStartingHorsesChooseOld);
    talk.Close();
    const uint32_t older = ChooseStartingHorse(lists.older, msg::kStartingHorsesChooseOld);
    ShowMessage(Secretary(), GetMessageText(msg::kStartingHorsesChooseYoung), g_MainWindowHandle);
    const uint32_t younger = ChooseStartingHorse(lists.younger, msg::kStartingHorsesChooseYoung);

    talk.Say(Secretary(), msg::kTrainersIntro);
    ResetBestRankedTrainers();
    const uint32_t trainers[2] = {FindStartingTrainer(0), FindStartingTrainer(1)};
    for (uint32_t region : {0u, 1u}) {
        const uint32_t best = BestRankedTrainer(region);
        g_MessageEngine.SetTrainerSubject(best < kTrainerNone ? best : kFallbackTrainer[region], region);
    }
    talk.Say(kUnclePerson, msg::kTrainersUncle1);
    talk.Say(Secretary(), msg::kTrainersSecretary1);
    talk.Say(kUnclePerson, msg::kTrainersUncle2);
    talk.Say(Secretary(), msg::kTrainersSecretary2);
    talk.Close();

    g_NamedHorses = 0;
    for (uint32_t horse : {older, younger}) {
        // An empty list gave no horse: that step is left out.
        if (horse >= kNoStartingHorse) continue;
        SetRaceHorseOwner(horse, kPlayerOwner);
        // The horse leaves its old stable with the gift: the window it is named in shows no
        // trainer until the player has chosen one, and no name but the provisional one he chose
        // it by (its name in the world he never saw); should no name be stored, the old comes back.
        ClearRaceHorseTrainer(horse);
        const uint32_t oldName[2] = {GetRaceHorseNamePart(horse, 0), GetRaceHorseNamePart(horse, 1)};
        SetRaceHorseNamePart(horse, 0, kNoNameId);
        SetRaceHorseNamePart(horse, 1, kNoNameId);
        AskOverRaceHorseWindow(horse, kHorseViewFlags, NameStartingHorse);
        if (GetRaceHorseNamePart(horse, 0) == kNoNameId)
            for (uint32_t k = 0; k < 2; ++k) SetRaceHorseNamePart(horse, k, oldName[k]);
        ++g_NamedHorses;
        const uint32_t trainer = ChooseStartingTrainerOf(trainers);
        PrepareStartingHorse(horse, trainer, horse == older);
    }
    talk.Say(Secretary(), msg::kStartingHorsesReady);
    talk.Say(kUnclePerson, msg::kStartingHorsesUncleEnd);
    talk.Say(Secretary(), msg::kStartingHorsesSecretaryEnd);
    talk.Say(Secretary(), msg::kStartingHorsesNext);
    return 1;
}

namespace {

// The player's race horses of ids 0..2899 aged 3 or 4: the 4-year-old f and the 3-year-old e,
// by the first one's age.
void FindStartingPair(uint32_t& older, uint32_t& younger)
{
    older = younger = kNoStartingHorse;
    uint32_t found[2] = {kNoStartingHorse, kNoStartingHorse};
    uint32_t n = 0;
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd && n < 2; ++h)
        if (GetRaceHorseOwner(h) == kPlayerOwner && !IsRaceHorseRetired(h) &&
            (GetRaceHorseAge(h) == kOlderAge || GetRaceHorseAge(h) == kYoungerAge))
            found[n++] = h;
    const bool firstOlder = found[0] < kNoStartingHorse && GetRaceHorseAge(found[0]) == kOlderAge;
    older = firstOlder ? found[0] : found[1];
    younger = firstOlder ? found[1] : found[0];
}

// The trainer's stable jockey, else the younger of the two affiliated ones (the first on equal
// age, the one there is when only one is).
uint32_t StartingJockeyOf(uint32_t trainer)
{
    const uint32_t stable = GetTrainerStableJockey(trainer);
    if (stable < kJockeyNone) return stable;
    const uint32_t a = GetTrainerSubJockey(trainer, 0), b = GetTrainerSubJockey(trainer, 1);
    if (a >= kJockeyNone) return b;
    if (b >= kJockeyNone) return a;
    return GetJockeyAge(b) < GetJockeyAge(a) ? b : a;
}

// The jockey the 4-year-old's trainer brings at its departure: one of his own (`own`), else the
// one the horse's plan asks for; 400 when it asks for none (no race planned).
struct StartingRider {
    uint32_t jockey;
    bool own;
};

StartingRider StartingRiderOf(uint32_t horse)
{
    const uint32_t own = StartingJockeyOf(GetRaceHorseTrainer(horse));
    if (own < kJockeyNone) return {own, true};
    return {GetManagedHorseJockey(ManagedHorseSlot(horse)), false};
}

// Called by the 4-year-old's window: its trainer tells of the first race and brings the jockey.
// A trainer without a jockey of his own brings the one the horse's plan asks for, and with no
// race planned there is nobody to bring: he promises no jockey he cannot show.
int32_t IntroduceStartingTrainer(uint32_t horse)
{
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    const StartingRider rider = StartingRiderOf(horse);
    const uint32_t jockey = rider.jockey;
    const PersonId t = TrainerToPersonId(trainer);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    uint32_t month = 0, week = 0;
    // Without a next race the texts speak of none (not of a race another talk left behind).
    g_MessageEngine.SetRaceSubject(kRaceIdNone, 0);
    if (IsRaceCodeValid(next)) {
        WeekToMonthWeek(GetRaceCodePeriod(next), GetRaceCodeWeek(next), &month, &week);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(next), 0);
    }
    g_MessageEngine.SetNumber(month + 1, 0);
    g_MessageEngine.SetNumber(week + 1, 1);
    EventTalk talk;
    talk.Say(t, GetRaceHorseSpeed(horse) >= 55 ? msg::kDepartureTrainerGood : msg::kDepartureTrainerPlain);
    talk.Say(Secretary(), msg::kDepartureSecretaryPlan);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    if (jockey < kJockeyNone) {
        const PersonId j = JockeyToPersonId(jockey);
        g_MessageEngine.SetJockeySubject(jockey, 0);
        // Variable 2: whether the jockey is of the trainer's own stable.
        g_MessageEngine.SetNumber(rider.own ? 1 : 0, 2);
        talk.Say(t, rider.own ? msg::kDepartureTrainerJockey : msg::kDepartureTrainerBookedJockey);
        talk.Say(j, msg::kDepartureJockeyGreeting);
        talk.Say(t, msg::kDepartureTrainerJockeyWord);
        talk.Say(j, msg::kDepartureJockeyPromise);
    }
    talk.Say(t, msg::kDepartureTrainerAdvice);
    talk.Say(Secretary(), msg::kDepartureSecretaryThanks);
    talk.Say(t, msg::kDepartureTrainerFarewell);
    talk.Say(Secretary(), msg::kDepartureSecretaryFarewell);
    talk.Close();
    AddTrainerFriendship(trainer, 20);
    if (jockey < kJockeyNone) AddJockeyFriendship(jockey, 10);
    return 0;
}

}  // namespace

// January, fourth week: the 4-year-old leaves for its trainer.
int32_t FirstDepartureCondition() { return IsToday(PlayerDate{1, 4}); }
int32_t FirstDepartureBody()
{
    uint32_t older = kNoStartingHorse, younger = kNoStartingHorse;
    FindStartingPair(older, younger);
    if (older >= kNoStartingHorse) return 1;
    OpeningMusic music;
    EventTalk talk;
    talk.Say(Secretary(), msg::kDepartureIntro);
    if (younger < kNoStartingHorse) {
        g_MessageEngine.SetRaceHorseSubject(younger, 0);
        talk.Say(Manager(), msg::kDepartureManager);
    }
    g_MessageEngine.SetRaceHorseSubject(younger < kNoStartingHorse ? younger : older, 0);
    g_MessageEngine.SetRaceHorseSubject(older, 1);
    talk.Say(Secretary(), msg::kDepartureSecretary);
    talk.Close();
    const uint32_t trainer = GetRaceHorseTrainer(older);
    SetRaceHorsePlace(older, 0);
    {
        FullScreenScene stable(GetTrainerRegion(trainer) == 0 ? kKantoStablePicture : kOtherStablePicture, 0);
        const PersonId t = TrainerToPersonId(trainer);
        g_MessageEngine.SetTrainerSubject(trainer, 0);
        talk.Say(t, msg::kDepartureTrainerGreeting);
        talk.Say(Secretary(), msg::kDepartureSecretaryGreeting);
        g_MessageEngine.SetRaceHorseSubject(older, 0);
        talk.Say(t, msg::kDepartureTrainerHorse);
        talk.Close();
        // The trainer puts the horse in this jockey's hands: the plan asks for him before the
        // window opens, so the schedule under the talk names the rider who is introduced.
        const uint32_t jockey = StartingRiderOf(older).jockey;
        if (jockey < kJockeyNone) SetManagedHorseJockey(ManagedHorseSlot(older), jockey);
        AskOverRaceHorseWindow(older, kHorseViewFlags, IntroduceStartingTrainer);
    }
    if (younger < kNoStartingHorse) AddTrainerFriendship(GetRaceHorseTrainer(younger), 10);
    ShowMessage(Secretary(), GetMessageText(msg::kDepartureDone), g_MainWindowHandle);
    return 1;
}

// February, first week: the neighbour's manager comes over.
int32_t NeighbourVisitCondition() { return IsToday(PlayerDate{2, 1}); }
int32_t NeighbourVisitBody()
{
    uint32_t farm = FindBestCandidateFarm(OwnedNeighbourScore);
    if (farm == kNoCandidateFarm) farm = FindBestCandidateFarm(ScoreOwnedFarmByScale);
    if (farm == kNoCandidateFarm) return 1;
    OpeningMusic music;
    const uint32_t manager = GetFarmManager(farm);
    const PersonId k = FarmManagerToPersonId(manager);
    ShowMessage(Secretary(), GetMessageText(msg::kVisitAnnounced), g_MainWindowHandle);
    VisitorArrives();
    EventTalk talk;
    talk.Say(Secretary(), msg::kVisitSecretary);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    g_MessageEngine.SetFarmSubject(farm, 0);
    talk.Say(k, GetFarmRating(farm) >= 2 ? msg::kVisitGreetingKnown : msg::kVisitGreetingNew);
    talk.Say(Secretary(), msg::kVisitSecretary1);
    talk.Say(k, msg::kVisitManager1);
    talk.Say(Secretary(), msg::kVisitSecretary2);
    talk.Say(k, msg::kVisitManager2);
    talk.Say(Secretary(), msg::kVisitSecretary3);
    talk.Say(k, msg::kVisitManager3);
    talk.Say(Manager(), msg::kVisitFarmManager);
    talk.Close();
    RaiseFarmRating(farm, kVisitRatingBonus);
    ShowMessage(Secretary(), GetMessageText(msg::kVisitDone), g_MainWindowHandle);
    return 1;
}

namespace {

// Above 11 the standing drops by 10, else it falls to 1.
uint32_t Disappointed(uint32_t v) { return v > 11 ? v - 10 : 1; }

void RemoveBoughtMare(uint16_t* offer)
{
    uint32_t i = 0;
    while (i < kOpeningOfferSize && offer[i] < kBroodmareNone && GetBroodmareFarm(offer[i]) != kPlayerFarm) ++i;
    if (i == kOpeningOfferSize || offer[i] >= kBroodmareNone) return;
    std::copy(offer + i + 1, offer + kOpeningOfferSize, offer + i);
    offer[kOpeningOfferSize - 1] = uint16_t(kBroodmareNone);
}

bool AnyBought(const uint16_t* offer, uint32_t n)
{
    for (uint32_t i = 0; i < n && i < kOpeningOfferSize; ++i)
        if (offer[i] < kBroodmareNone && GetBroodmareFarm(offer[i]) == kPlayerFarm) return true;
    return false;
}

// The mares bought: none when the player went home without one.
uint32_t FirstBroodmareOffer(uint32_t farm)
{
    const uint32_t manager = GetFarmManager(farm), owner = GetFarmOwner(farm);
    const PersonId k = FarmManagerToPersonId(manager), o = OwnerToPersonId(owner);
    uint16_t offer[kOpeningOfferSize];
    MakeOpeningBroodmareOffer(farm, offer);
    EventTalk talk;
    for (;;) {
        ShowOpeningBroodmareList(kOpeningOfferSize, offer);
        if (AnyBought(offer, kOpeningOfferSize)) break;
        g_MessageEngine.SetFarmManagerSubject(manager, 0);
        g_MessageEngine.SetOwnerSubject(owner, 0);
        talk.Say(k, msg::kMaresNoneBought);
        if (!talk.Ask(Secretary(), msg::kMaresLeaveAsk)) {
            talk.Close();
            continue;
        }
        talk.Say(Secretary(), msg::kMaresLeave);
        talk.Say(k, msg::kMaresManagerDisappointed);
        talk.Close();
        if (owner < kOwnerNone) SetOwnerFriendship(owner, Disappointed(GetOwnerFriendship(owner)));
        SetFarmRating(farm, Disappointed(GetFarmRating(farm)));
        return 0;
    }
    RemoveBoughtMare(offer);
    uint32_t bought = 1;
    for (;;) {
        ShowOpeningBroodmareList(kOpeningOfferSize - 1, offer);
        if (AnyBought(offer, kOpeningOfferSize - 1)) {
            ++bought;
        } else {
            if (!talk.Ask(Secretary(), msg::kMaresSecondAsk)) {
                talk.Close();
                continue;
            }
            g_MessageEngine.SetFarmManagerSubject(manager, 0);
            g_MessageEngine.SetOwnerSubject(owner, 0);
            talk.Say(Secretary(), msg::kMaresOneIsEnough);
        }
        break;
    }
    talk.Say(Manager(), msg::kMaresManagerThanks);
    talk.Say(o, msg::kMaresOwnerFarewell);
    talk.Say(k, msg::kMaresNeighbourFarewell);
    return bought;
}

}  // namespace

// February, second week: the neighbour sells the first broodmares.
int32_t FirstBroodmareCondition() { return IsToday(PlayerDate{2, 2}); }
int32_t FirstBroodmareBody()
{
    uint32_t farm = FindBestCandidateFarm(ScoreOwnedFarmByRating);
    if (farm == kNoCandidateFarm) farm = FindBestCandidateFarm(ScoreOwnedFarmByScale);
    if (farm == kNoCandidateFarm) return 1;
    OpeningMusic music;
    const uint32_t manager = GetFarmManager(farm), owner = GetFarmOwner(farm);
    const PersonId k = FarmManagerToPersonId(manager), o = OwnerToPersonId(owner);
    EventTalk talk;
    uint32_t bought = 0;
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    talk.Say(Secretary(), msg::kMaresIntro);
    talk.Close();
    {
        FullScreenScene scene(farm);
        g_MessageEngine.SetOwnerSubject(owner, 0);
        talk.Say(k, msg::kMaresManagerGreeting);
        talk.Say(o, msg::kMaresOwnerGreeting);
        talk.Say(Secretary(), msg::kMaresSecretary);
        talk.Say(o, msg::kMaresOwnerOffer);
        talk.Close();
        if (owner < kOwnerNone) AddOwnerFriendship(owner, 10);
        bought = FirstBroodmareOffer(farm);
    }
    // The closing line tells of the mares that came, or of none.
    g_MessageEngine.SetNumber(bought, 0);
    ShowMessage(Secretary(), GetMessageText(msg::kMaresDone), g_MainWindowHandle);
    return 1;
}

// February, third week: the manager on the best-rated farm's facilities.
int32_t FacilitiesAdviceCondition() { return IsToday(PlayerDate{2, 3}); }
int32_t FacilitiesAdviceBody()
{
    OpeningMusic music;
    const uint32_t farm = FindBestCandidateFarm(ScoreOwnedFarmByRating);
    EventTalk talk;
    talk.Say(Secretary(), msg::kFacilitiesIntro);
    if (farm != kNoCandidateFarm) {
        g_MessageEngine.SetFarmSubject(farm, 0);
        talk.Say(Manager(), msg::kFacilitiesManager1);
        talk.Say(Secretary(), msg::kFacilitiesSecretary1);
    }
    talk.Say(Manager(), msg::kFacilitiesManager2);
    talk.Say(Secretary(), msg::kFacilitiesSecretary2);
    return 1;
}

namespace {

uint32_t FriendliestStartingTrainer()
{
    uint32_t best = 0, bestFriendship = 0;
    for (uint32_t t = 0; t < 100; ++t) {
        if (GetTrainerRegion(t) > 1) continue;
        const uint32_t f = GetTrainerFriendship(t);
        if (f > bestFriendship || (f == bestFriendship && f > 0 && RandomChance(50))) best = t, bestFriendship = f;
    }
    return best;
}

}  // namespace

// July, first week: the first summer.
int32_t FirstSummerCondition() { return IsToday(PlayerDate{7, 1}); }
int32_t FirstSummerBody()
{
    OpeningMusic music;
    uint32_t trainer = kTrainerNone;
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd && trainer >= kTrainerNone; ++h)
        if (GetRaceHorseOwner(h) == kPlayerOwner && GetRaceHorseAge(h) == kOlderAge) trainer = GetRaceHorseTrainer(h);
    if (trainer >= kTrainerNone) trainer = FriendliestStartingTrainer();
    EventTalk talk;
    talk.Say(Secretary(), msg::kSummerIntro);
    talk.Say(Secretary(), msg::kSummerSecretary1);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    talk.Say(Secretary(), msg::kSummerTrainer);
    talk.Say(Secretary(), msg::kSummerSecretary2);
    return 1;
}
