// The befriended owners on the home screen: owner 11's, 13's, 23's, 7's and 35's notices of
// their own and the player's successes, the three collectors' offers for the player's young
// horses and remarks on the sale candidates, owner 23's rivalry, owner 35's overseas talk and,
// in the first spring, the best-rated farm's manager.
#include "events/character_events.h"

#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/story_lines.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "ui/message_ids.h"
#include "ui/panel.h"

// ---- Shared rules ------------------------------------------------------------------------------------------

void RaceCodeCandidates::Add(uint32_t horse, uint16_t code)
{
    // A full list drops the newcomer without a sign, so the horses added first keep their places
    // and a caller can add in a loop without counting.
    if (count_ >= room_) return;
    codes_[count_] = code;
    // The horse goes in at the same index as its code before the count moves on; Lowest relies on
    // the two arrays staying in step.
    horses_[count_++] = uint16_t(horse);
}

// Gives the horse, not the code, that heads the list once it is sorted by race code. The sort
// works in place on both arrays, so the order of adding is lost. An empty list gives kNoCandidate,
// which the conditions below store in EventHorse and then test for.
uint32_t RaceCodeCandidates::Lowest()
{
    if (count_ == 0) return kNoCandidate;
    // The codes are the keys and the horses travel with them as the second array, so horses_[0]
    // still belongs to codes_[0] afterwards.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes_, horses_, nullptr, count_, 1, CompareUnsigned);
    return horses_[0];
}

// Returns an index into values, not a value, with n meaning that nothing was picked. It finds the
// best value, counts its ties and draws one of them. With {2, 1, 3, 1} and least set, the best is
// 1 with two ties; a draw of 0 gives index 1 and a draw of 1 gives index 3.
uint32_t PickRandomAmongBestValues(const uint32_t* values, uint32_t n, bool least)
{
    // The search for the least starts at 3, so larger values cannot become the best: {5, 4} leaves
    // best at 3, nothing equals it and the answer is n. The search for the greatest starts at 0,
    // so an array of zeros is a tie of all its entries.
    uint32_t best = least ? 3 : 0;
    for (uint32_t i = 0; i < n; ++i)
        if (least ? values[i] < best : values[i] > best) best = values[i];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) count += values[i] == best;
    // Covers an empty array as well, and keeps RandomBelow from being asked for a number below 0.
    if (count == 0) return n;
    uint32_t k = RandomBelow(uint16_t(count));
    // The tie test stands before k--, so k counts down on tied entries alone and the others don't
    // use up the draw.
    for (uint32_t i = 0; i < n; ++i)
        if (values[i] == best && k-- == 0) return i;
    return n;
}

// Looks just at the head of the ranking: the first entry sets the value, and the walk goes on
// while the next ones are worth the same. With values 900, 900, 700 the third foal is not tested
// even if it would pass. RankIds and RankCount must be filled beforehand; kFoalNone is the answer
// when no leader fits.
uint32_t FindLeadingSaleCandidate(bool (*test)(uint32_t foal))
{
    const EventManager& m = g_EventManager;
    if (m.RankCount == 0) return kFoalNone;
    const uint32_t top = GetFoalValue(m.RankIds[0]);
    // The kFoalNone check comes before GetFoalValue, so an empty entry ends the walk instead of
    // being valued.
    for (uint32_t i = 0; i < m.RankCount && m.RankIds[i] < kFoalNone && GetFoalValue(m.RankIds[i]) == top; ++i)
        if (test(m.RankIds[i])) return m.RankIds[i];
    return kFoalNone;
}

namespace {

// The feature races by index 2..8, and the week each is looked back at.
struct FeatureRace {
    uint16_t code;
    // A player's date, whose months count from 1, unlike the CalendarDate used further down, whose
    // months count from 0.
    PlayerDate lookedAt;
};
// Rows stand in index order, not in date order: the row for {11, 1} comes before the one for {10,
// 5}. FeatureRaceCode depends on the position, so a row can't be moved without changing what an
// index means.
constexpr FeatureRace kFeatureRaces[7] = {
    {0x3A68, {4, 3}}, {0x3E60, {4, 4}}, {0x4668, {5, 2}}, {0x5260, {5, 5}},
    {0x5660, {6, 1}}, {0xAE60, {11, 1}}, {0xAA68, {10, 5}},
};
constexpr uint32_t kFirstFeatureIndex = 2;

}  // namespace

uint16_t FeatureRaceCode(uint32_t index)
{
    // Index 2 reads the first row and index 8 the last; 0, 1 and anything from 9 up give 0xFFFF.
    // The lower bound is tested first because the subtraction is unsigned and would wrap for 0 and
    // 1. The 7 has to follow the table's length.
    return index >= kFirstFeatureIndex && index < kFirstFeatureIndex + 7 ? kFeatureRaces[index - kFirstFeatureIndex].code : 0xFFFF;
}

// The dates in the table all differ, so at most one row can match today. outHorse may be null when
// the caller just wants to know whether there is such a race, and it keeps its old value when the
// answer is 0.
int GetLastWeekFeatureRace(uint16_t* outHorse)
{
    for (const FeatureRace& race : kFeatureRaces)
        if (IsToday(race.lookedAt)) {
            if (outHorse) *outHorse = uint16_t(GetResultHorse(race.code, 0, 0));
            return 1;
        }
    return 0;
}

namespace {

constexpr uint32_t kFarmRoom = 98 + 1;
// The two filters differ in the bit 0x8000 alone. DrawCollectorFarm uses the one with the bit, so
// that a sold horse does not land back at the player's farm; the search for the best-rated farm
// uses the one without it.
constexpr uint32_t kDomesticBreedingFarms = 0xA00C0000, kDomesticBreedingFarmsButPlayers = 0xA00C8000;
uint32_t IsMidScaleFarm(uint32_t farm) { return GetFarmScale(farm) == 1 || GetFarmScale(farm) == 2; }
constexpr uint32_t kYoungHorseDeal = 2;

}  // namespace

// Draws evenly among the farms of scale 1 or 2 and widens to every farm of the filter when there
// are none. kFarmNone comes back just when the wider query is empty too, so the caller still has
// to test for it.
uint32_t DrawCollectorFarm()
{
    uint16_t farms[kFarmRoom];
    uint32_t n = QueryFarms(kDomesticBreedingFarmsButPlayers, IsMidScaleFarm, farms);
    // A world without a mid-scale farm still gets the horse to a farm, never to no farm.
    if (n == 0) n = QueryFarms(kDomesticBreedingFarmsButPlayers, nullptr, farms);
    return n ? farms[RandomBelow(uint16_t(n))] : kFarmNone;
}

// Carries out the whole sale: slot, owner, farm, deal, money and friendship. The price is twice
// the foal's value, so one valued at 1500 brings 3000, and the same amount goes into the purchase
// price, the player's money and the month's sales. It asks nothing; the caller must already have
// the player's consent.
uint32_t SellFoalToCollector(uint32_t foal, uint32_t buyer)
{
    const uint32_t price = 2 * GetFoalValue(foal);
    const uint32_t slot = FindFoalSlot(foal);
    // A foal without a slot gives an index outside the range, and there is then nothing to free.
    if (slot < kFoalSlotCount) ResetFoalSlot(slot);
    SetFoalOwner(foal, buyer);
    // Owner 13 takes the horse to his own farm. The other buyers, and owner 13 if he has no farm,
    // get a drawn one.
    uint32_t farm = buyer == 13 ? GetOwnerFarm(buyer) : kFarmNone;
    if (farm >= kFarmNone) farm = DrawCollectorFarm();
    // If even the draw found no farm, the foal stays registered where it was, under its new owner.
    if (farm < kFarmNone) SetFoalFarm(foal, farm);
    SetFoalAcquisition(foal, kYoungHorseDeal);
    SetFoalPurchasePrice(foal, price);
    AddMoney(price);
    AddMonthlyYoungHorseSales(price);
    // Comes after AddMoney so that the bar shows the new balance.
    g_HomeScreen.RedrawMoneyBar();
    AddOwnerFriendship(buyer, 10);
    return price;
}

bool IsRivalInUse(uint32_t owner)
{
    // The range is tested first, so the slot is looked up for rival owners alone.
    return owner >= kFirstRivalPlayer && owner < kFirstRivalPlayer + kRivalPlayers && IsOwnerSlotUsed(owner);
}

// A rank of 255 for last year is taken as no rank at all, which marks a rival who has not yet been
// through a ranking.
bool IsNewRival(uint32_t owner) { return IsRivalInUse(owner) && GetOwnerRankHistory(owner, 0) == 255; }

// ---- The scene player --------------------------------------------------------------------------------------

namespace {
constexpr int kSoundTalkEnd = 29;
}

// Plays one scene from its description in a fixed order: jingle, music, message subjects, the
// speaker's lines, the advisor's closing word, then friendship and week flags, and last the old
// music. The result is the scene's done value: 1 finishes the event, 0 leaves it open to come
// again.
int32_t PlayCharacterScene(const CharacterScene& scene)
{
    // Under auto-advance the scene ends here with its own result, before friendship or flags are
    // touched. A G1 notice returns 0 and remains open, while a hundredth-win notice returns 1 and
    // is used up. A scene marked kNoAutoAdvanceTest plays regardless.
    if (scene.autoAdvanceResult != kNoAutoAdvanceTest && IsAutoAdvanceActive()) return scene.autoAdvanceResult;
    EventTalk::Jingle();
    const int music = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(scene.music);
    // The names and numbers must be in the message engine before the first line is spoken, since
    // the texts draw on them.
    if (scene.subjects) scene.subjects();
    // A speaker function takes precedence over the owner; the owner field still decides who gains
    // the friendship.
    const PersonId speaker = scene.speaker ? scene.speaker() : OwnerSpeaker(scene.owner);
    {
        EventTalk talk;
        // An id of 0 marks an unused place among the lines and is skipped, so scenes with one or
        // two lines share the same array.
        for (MessageId id : scene.lines)
            if (id) talk.Say(speaker, id);
        // Without a closing word the window goes away before the end sound. With one it stays
        // open, because the advisor speaks in it after the sound.
        if (!scene.closing) talk.Close();
        PlaySoundEffect(kSoundTalkEnd, 1);
        if (scene.closing) {
            if (scene.beforeClosing) scene.beforeClosing();
            talk.Say(AdvisorSpeaker(), scene.closing);
        }
    }
    // Friendship and flags are granted after the talk, so a scene cut off by auto-advance leaves
    // no trace of either.
    if (scene.friendship && scene.owner < kNoOwner) AddOwnerFriendship(scene.owner, scene.friendship);
    for (int8_t flag : scene.flags)
        if (flag != kNoFlag) g_EventManager.SetWeekFlag(uint32_t(flag));
    EventTalk::ChangeMusic(music);
    return scene.done;
}

namespace {

constexpr int32_t kCharacterGroup = 2;
constexpr uint32_t kOwner11 = 11, kOwner13 = 13, kOwner23 = 23, kOwner7 = 7, kOwner35 = 35;
// Each of the first four flags silences one owner's remarks once he has spoken, and kPurchaseFlag
// is shared by the three collectors so that one offer shuts out the others. The G1 and
// hundredth-win notices neither read nor set these flags and can come on top of a remark.
constexpr uint32_t kOwner13Flag = 1, kOwner23Flag = 2, kOwner7Flag = 3, kOwner35Flag = 4, kPurchaseFlag = 5,
                   kJuneSaleFlag = 6, kNovemberSaleFlag = 7;
// Ids lie below the None value, so an array of this size holds a list of every horse, foal or
// stallion.
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1, kManagedRoom = 36 + 1, kFoalRoom = kFoalNone + 1,
                   kStallionRoom = kStallionNone + 1;
constexpr uint32_t kG1Winners = 0x10000, kGradedWinners = 0x4000, kDomesticDetailed = 0xB0000000;
constexpr uint32_t kTwoYearOlds = 0x2000000;
constexpr int kMusicCalm = 6, kMusicBright = 7, kMusicSerious = 8;

EventManager& Events() { return g_EventManager; }
bool FlagClear(uint32_t k) { return !g_EventManager.IsWeekFlagSet(k); }
bool Acquainted(uint32_t owner) { return GetOwnerFriendship(owner) > 0; }
bool NotInFirstYear() { return GetGameYearCounter() != 0; }
// Equal fame counts, so an owner falls silent only when the player has passed him.
bool FameNotBelowPlayers(uint32_t owner) { return GetOwnerFame(owner) >= GetOwnerFame(kPlayerOwner); }

uint32_t Wins(uint32_t horse)
{
    uint32_t counts[4] = {};
    GetRaceHorseFinishCounts(horse, counts);
    return counts[0];
}

uint16_t LastCode(uint32_t horse) { return uint16_t(GetRaceHorseLastRace(horse)); }
uint16_t NextCode(uint32_t horse) { return uint16_t(GetRaceHorseNextRace(horse)); }
// Both halves are needed: the last race tells the grade, but it may have been lost or run weeks
// ago.
bool WonG1LastWeek(uint32_t horse) { return WonLastWeek(horse) && IsRaceCodeG1(LastCode(horse)); }
bool WonG2OrG3LastWeek(uint32_t horse) { return WonLastWeek(horse) && IsRaceCodeG2OrG3(LastCode(horse)); }

// ---- Subjects ----------------------------------------------------------------------------------------------

void HorseAndLastRace()
{
    // EventHorse was written by the condition of the same event. A body that uses this or the
    // other subject functions has to follow its own condition before another one overwrites the
    // field.
    g_MessageEngine.SetRaceHorseSubject(Events().EventHorse, 0);
    g_MessageEngine.SetRaceSubject(LastRaceOf(Events().EventHorse), 0);
}
void AchievementSubjects()
{
    HorseAndLastRace();
    g_MessageEngine.SetNumber(GetOwnerG1Wins(kPlayerOwner), 0);
}
void HundredWinsSubjects() { g_MessageEngine.SetNumber(GetOwnerWins(kPlayerOwner), 0); }
void HorseSubject() { g_MessageEngine.SetRaceHorseSubject(Events().EventHorse, 0); }
void HorseAndParents()
{
    HorseSubject();
    g_MessageEngine.SetStallionSubject(GetRaceHorseSire(Events().EventHorse), 0);
    g_MessageEngine.SetMareSubject(GetRaceHorseDam(Events().EventHorse), 0);
}
void HorseAndNextRace()
{
    HorseSubject();
    const uint16_t code = NextCode(Events().EventHorse);
    // An invalid code is not converted; 0xFFFF is passed as the race instead.
    g_MessageEngine.SetRaceSubject(IsRaceCodeValid(code) ? RaceCodeToIndex(code) : 0xFFFF, 0);
}
void FoalSubject() { g_MessageEngine.SetFoalSubject(Events().EventFoal, 0); }
void StallionAtPlayerFarm()
{
    g_MessageEngine.SetStallionSubject(Events().EventStallion, 0);
    g_MessageEngine.SetFarmSubject(kPlayerFarm, 0);
}
// The player's horse takes the even numbers and the rival the odd ones: wins in 0 and 1, earnings
// in 2 and 3. The rivalry texts depend on this order, and both story horses must be set, which
// RivalryOn has checked.
void RivalrySubjects()
{
    const uint32_t mine = GetStoryHorse(kRivalryPlayerHorse), theirs = GetStoryHorse(kRivalryRivalHorse);
    g_MessageEngine.SetRaceHorseSubject(mine, 0);
    g_MessageEngine.SetRaceHorseSubject(theirs, 1);
    g_MessageEngine.SetNumber(Wins(mine), 0);
    g_MessageEngine.SetNumber(Wins(theirs), 1);
    g_MessageEngine.SetNumber(GetRaceHorseTotalEarnings(mine), 2);
    g_MessageEngine.SetNumber(GetRaceHorseTotalEarnings(theirs), 3);
}
void OverseasWinsSubjects()
{
    HorseSubject();
    g_MessageEngine.SetNumber(GetOwnerOverseasG1Wins(kPlayerOwner), 0);
}

// Narrows a flag to the type of the scene's flag array; a brace initialiser would refuse an
// unsigned variable without the conversion.
constexpr int8_t F(uint32_t k) { return int8_t(k); }

// ---- Achievement notices -----------------------------------------------------------------------------------

int32_t OwnerG1WinnerCondition(uint32_t owner)
{
    // The finder writes EventHorse as it answers, so a true result leaves the horse ready for the
    // body. Its second argument is 0 here for a G1 anywhere and 1 where owner 35's events want one
    // abroad.
    return Acquainted(owner) && FindOwnerG1WinnerOfLastWeek(owner, 0, &Events().EventHorse);
}

// The owner's hundredth win: offered the week it comes; a later week closes it unplayed.
int32_t HundredWinsCondition(uint32_t owner, int32_t slot)
{
    // The condition works out what the total was a week ago by counting the owner's winners of
    // last week. With 101 wins and two of them last week the earlier total is 99, so the notice is
    // due; with one of them last week it is 100, so the moment has passed.
    if (!Acquainted(owner)) return 0;
    const uint32_t wins = GetOwnerWins(owner);
    if (wins < 100) return 0;
    uint16_t horses[kHorseRoom];
    const uint32_t n = ListRaceHorsesOfOwner(kDomesticDetailed, owner, horses);
    uint32_t lastWeek = 0;
    for (uint32_t i = 0; i < n; ++i) lastWeek += WonLastWeek(horses[i]) ? 1 : 0;
    if (wins - lastWeek < 100) return 1;
    // Closing the event from within its condition spares later weeks the count. It also happens
    // when the player becomes acquainted with the owner after the hundredth win. The slot passed
    // in must be the event's own, or another event would be closed.
    Events().SetEventDone(kCharacterGroup, slot, 1);
    return 0;
}

CharacterScene G1Notice(uint32_t owner, int music, MessageId a, MessageId b, MessageId closing)
{
    // Skipped scenes return 0 and played ones 1, so auto-advance does not use up the notice. Being
    // played brings 5 points of friendship.
    return {0, music, owner, nullptr, AchievementSubjects, nullptr, {a, b, 0, 0}, closing, 5, {kNoFlag, kNoFlag}, 1};
}
CharacterScene HundredNotice(uint32_t owner, int music, MessageId a, MessageId closing)
{
    // Returns 1 even under auto-advance, since the hundredth win will not be fresh again next
    // week.
    return {1, music, owner, nullptr, HundredWinsSubjects, nullptr, {a, 0, 0, 0}, closing, 5, {kNoFlag, kNoFlag}, 1};
}

// ---- The collectors ----------------------------------------------------------------------------------------

bool IsRaceHorseDark(uint32_t horse)
{
    const uint32_t coat = GetRaceHorseCoatColour(horse);
    return coat == 1 || coat == 4 || coat == 5;
}
bool IsRaceHorseChestnut(uint32_t horse)
{
    const uint32_t coat = GetRaceHorseCoatColour(horse);
    return coat == 2 || coat == 3;
}
// These wrappers give the coat tests the one signature that the shared conditions take as a
// function pointer.
bool IsRaceHorseGrey(uint32_t horse) { return IsRaceHorseGreyOrWhite(horse); }
bool IsFoalGrey(uint32_t foal) { return IsFoalGreyOrWhite(foal); }
bool IsFoalDark(uint32_t foal) { return IsFoalDarkCoat(foal); }
bool IsFoalChestnutCoat(uint32_t foal) { return IsFoalChestnut(foal); }
bool NotBredAtOwner13s(uint32_t foal) { return GetFoalBreederFarm(foal) != GetOwnerFarm(kOwner13); }

// The collector's young horse of the player: age 2, the coat, speed 55..60, the best valued.
bool FindOfferedFoal(bool (*coat)(uint32_t), bool breederTest)
{
    uint16_t foals[kFoalRoom];
    const uint32_t n = QueryPlayerFoalsWhere(kTwoYearOlds, kFarmNone, nullptr, foals);
    uint16_t fits[kFoalRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t speed = GetFoalSpeed(foals[i]);
        // Both ends of the speed range count: 55 and 60 pass, 54 and 61 do not.
        if (coat(foals[i]) && speed >= 55 && speed <= 60 && (!breederTest || NotBredAtOwner13s(foals[i]))) fits[count++] = foals[i];
    }
    // Among the fitting horses the value decides, not the speed. An empty list gives an index that
    // is not below count, and EventFoal is then left as it was.
    const uint32_t k = PickHighest(fits, count, GetFoalValue);
    if (k >= count) return false;
    Events().EventFoal = fits[k];
    return true;
}

int32_t PurchaseOfferCondition(uint32_t flag, bool (*coat)(uint32_t), bool breederTest)
{
    // CalendarDate counts months and weeks from 0, so this is the first week of May. The cheap
    // tests stand before the search, which therefore runs in that one week and not at all once a
    // collector has made his offer.
    if (!IsToday(CalendarDate{4, 0}) || !NotInFirstYear() || !FlagClear(flag) || !FlagClear(kPurchaseFlag)) return 0;
    return FindOfferedFoal(coat, breederTest);
}

// The offer is spoken before the card is shown and the ask after it; then either yes or no
// follows, according to the answer.
struct PurchaseLines {
    MessageId offer, ask, yes, no;
};

// The offer: the buyer's word, the young horse's card over the slid-out panels, the question;
// yes sells the horse at twice its value.
int32_t PurchaseOfferBody(uint32_t buyer, int music, uint32_t flag, const PurchaseLines& lines, bool autoAdvanceTest)
{
    // With autoAdvanceTest false, as owner 23 passes it, the offer is put to the player even while
    // time is advancing by itself.
    if (autoAdvanceTest && IsAutoAdvanceActive()) return 0;
    // One copy of the id serves the card, the question and the sale, so all three concern the same
    // foal.
    const uint32_t foal = Events().EventFoal;
    EventTalk::Jingle();
    const int before = g_AudioSystem.GetCurrentBgm();
    EventTalk::ChangeMusic(music);
    {
        EventTalk talk;
        talk.Say(OwnerSpeaker(buyer), lines.offer);
        // The talk window is closed before the card opens and comes back with the question; the
        // home screen's panels are hidden just for the time between.
        talk.Close();
        Panel::HideAllChildPanels(g_HomeScreen, 1, 1);
        ShowFoalCard(foal, 1031, 1, 0);
        Panel::ShowAllChildPanels(g_HomeScreen, 0, 1);
        g_MessageEngine.SetFoalSubject(foal, 0);
        if (talk.Ask(OwnerSpeaker(buyer), lines.ask)) {
            talk.Say(lines.yes);
            // The sale follows the buyer's thanks and happens on yes alone. It also brings the 10
            // points of friendship; a refusal costs none.
            SellFoalToCollector(foal, buyer);
        } else {
            talk.Say(lines.no);
        }
        talk.Close();
        PlaySoundEffect(kSoundTalkEnd, 1);
    }
    // Both flags are set whatever the answer was, so a refused offer is not repeated by this owner
    // or made by another collector. The result 0 keeps the event open for another year.
    Events().SetWeekFlag(flag);
    Events().SetWeekFlag(kPurchaseFlag);
    EventTalk::ChangeMusic(before);
    return 0;
}

// The player's horse of the coat that took its first G1 last week.
int32_t FirstG1Condition(uint32_t owner, uint32_t flag, bool (*coat)(uint32_t), bool needsAcquaintance)
{
    // Owner 13 comments without being acquainted; owners 7 and 23 pass needsAcquaintance and keep
    // silent until they know the player.
    if (!FlagClear(flag) || !FameNotBelowPlayers(owner) || (needsAcquaintance && !Acquainted(owner))) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kG1Winners, nullptr, horses);
    RaceCodeCandidates candidates;
    // Exactly one G1 win, taken last week, means that it was the first. A horse with two is passed
    // over even if the latest is fresh. If several horses qualify, the race code settles which one
    // is spoken of.
    for (uint32_t i = 0; i < n; ++i)
        if (coat(horses[i]) && GetRaceHorseG1Wins(horses[i]) == 1 && WonG1LastWeek(horses[i]))
            candidates.Add(horses[i], LastCode(horses[i]));
    // EventHorse is overwritten even on a miss and then holds kNoCandidate, so it is no use to a
    // body unless the condition was true.
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}

int32_t SaleCandidateCondition(PlayerDate date, uint32_t flag, bool (*test)(uint32_t))
{
    // The three July remarks share kJuneSaleFlag as well as the date, so the first collector who
    // speaks then silences the other two.
    if (!IsToday(date) || !NotInFirstYear() || !FlagClear(flag) || !FlagClear(kJuneSaleFlag)) return 0;
    // The candidate comes from the event manager's ranking and must be tied with its first entry.
    // On a miss EventFoal becomes kFoalNone.
    Events().EventFoal = uint16_t(FindLeadingSaleCandidate(test));
    return Events().EventFoal != kFoalNone;
}

bool GreyNotBredAtOwner13s(uint32_t foal) { return IsFoalGreyOrWhite(foal) && NotBredAtOwner13s(foal); }

CharacterScene Remark(uint32_t owner, int music, void (*subjects)(), MessageId a, MessageId b, uint32_t friendship, uint32_t flag1,
                      int8_t flag2 = kNoFlag)
{
    // A remark has no advisor's closing word and returns 0 whether or not it was played, so the
    // event can come back. The flags are what stop it from repeating at once.
    return {0, music, owner, nullptr, subjects, nullptr, {a, b, 0, 0}, 0, friendship, {F(flag1), flag2}, 0};
}

// ---- The rivalry -------------------------------------------------------------------------------------------

bool RivalryOn()
{
    // Both horses must be named before any rivalry scene. As each scene sets owner 23's flag, one
    // of them closes the others, even if both horses won in the same week.
    return FlagClear(kOwner23Flag) && !IsStoryHorseEmpty(kRivalryPlayerHorse) && !IsStoryHorseEmpty(kRivalryRivalHorse);
}
// 1 means the player's horse; any other number gives the rival's.
uint32_t RivalryHorse(uint32_t which) { return GetStoryHorse(which == 1 ? kRivalryPlayerHorse : kRivalryRivalHorse); }

int32_t RivalryScene(MessageId a, MessageId b, int32_t done)
{
    // done serves both as the auto-advance result and as the normal one, so skipping makes no
    // difference. The win scenes pass 0 and may recur; the spring and summer talks pass 1 and are
    // over after their week, heard or not.
    return PlayCharacterScene(
        {done, kMusicSerious, kOwner23, nullptr, RivalrySubjects, nullptr, {a, b, 0, 0}, 0, 0, {F(kOwner23Flag), kNoFlag}, done});
}

// ---- Owner 35 ----------------------------------------------------------------------------------------------

bool Owner35Free() { return FlagClear(kOwner35Flag) && Acquainted(kOwner35); }
bool RunsOverseasG1ThisWeek(uint32_t horse)
{
    const uint16_t code = NextCode(horse);
    return RunsThisWeek(horse) && IsRaceCodeOverseas(code) && IsRaceCodeG1(code);
}
int32_t Owner35Scene(void (*subjects)(), MessageId a, MessageId b, uint32_t friendship)
{
    // The flag set here is the one Owner35Free tests, so slots 31 to 35 give one scene between
    // them until it is cleared.
    return PlayCharacterScene(
        {0, kMusicBright, kOwner35, nullptr, subjects, nullptr, {a, b, 0, 0}, 0, friendship, {F(kOwner35Flag), kNoFlag}, 0});
}

// ---- The best-rated farm -----------------------------------------------------------------------------------

uint32_t RatedFarm(uint32_t farm) { return GetFarmRating(farm); }
uint32_t FindBestRatedBreedingFarm()
{
    uint16_t farms[kFarmRoom];
    const uint32_t n = QueryFarms(kDomesticBreedingFarms, RatedFarm, farms);
    // A query without result gives an index that is not below n, which becomes kFarmNone.
    const uint32_t k = PickHighest(farms, n, GetFarmRating);
    return k < n ? farms[k] : kFarmNone;
}

}  // namespace

// Slots 0 and 1: owner 11.
int32_t Owner11G1WinnerCondition() { return OwnerG1WinnerCondition(kOwner11); }
int32_t Owner11G1WinnerBody()
{
    return PlayCharacterScene(G1Notice(kOwner11, kMusicBright, msg::kCharOwner11G1Win, msg::kCharOwner11G1WinMore,
                                       msg::kCharOwner11G1WinClosing));
}
// The 1 is this event's slot in the character group, by which HundredWinsCondition closes it. The
// other owners pass 3, 18, 24 and 30 in the same way.
int32_t Owner11HundredWinsCondition() { return HundredWinsCondition(kOwner11, 1); }
int32_t Owner11HundredWinsBody()
{
    return PlayCharacterScene(HundredNotice(kOwner11, kMusicBright, msg::kCharOwner11Hundred, msg::kCharOwner11HundredClosing));
}

// Slots 2 and 3: owner 13.
int32_t Owner13G1WinnerCondition() { return OwnerG1WinnerCondition(kOwner13); }
int32_t Owner13G1WinnerBody()
{
    return PlayCharacterScene(G1Notice(kOwner13, kMusicCalm, msg::kCharOwner13G1Win, msg::kCharOwner13G1WinMore,
                                       msg::kCharOwner13G1WinClosing));
}
int32_t Owner13HundredWinsCondition() { return HundredWinsCondition(kOwner13, 3); }
int32_t Owner13HundredWinsBody()
{
    return PlayCharacterScene(HundredNotice(kOwner13, kMusicCalm, msg::kCharOwner13Hundred, msg::kCharOwner13HundredClosing));
}

// Slot 4: owner 13 offers for the player's grey two-year-old not bred at his farm.
int32_t Owner13PurchaseOfferCondition() { return PurchaseOfferCondition(kOwner13Flag, IsFoalGrey, true); }
int32_t Owner13PurchaseOfferBody()
{
    return PurchaseOfferBody(kOwner13, kMusicCalm, kOwner13Flag,
                             {msg::kCharOwner13Offer, msg::kCharOwner13OfferAsk, msg::kCharOwner13OfferYes, msg::kCharOwner13OfferNo},
                             true);
}

// Slot 5: the player's grey took its first G1 last week.
int32_t Owner13GreyGradedWinnerCondition() { return FirstG1Condition(kOwner13, kOwner13Flag, IsRaceHorseGrey, false); }
int32_t Owner13GreyGradedWinnerBody()
{
    return PlayCharacterScene(Remark(kOwner13, kMusicCalm, HorseSubject, msg::kCharOwner13GreyG1, msg::kCharOwner13GreyG1More, 10,
                                     kOwner13Flag));
}

// Slot 6: the player's grey took its first graded race, a G2 or G3, last week.
int32_t Owner13GreyWinnersCondition()
{
    // Unlike most of the owner's conditions this one asks for no acquaintance, just for fame no
    // lower than the player's.
    if (!FlagClear(kOwner13Flag) || !FameNotBelowPlayers(kOwner13)) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kGradedWinners, nullptr, horses);
    RaceCodeCandidates candidates(kWideCandidateRoom);
    // One graded win in all, and a G2 or G3 won last week, together make it the first. A first
    // graded win that was a G1 is left to slot 5.
    for (uint32_t i = 0; i < n; ++i)
        if (IsRaceHorseGreyOrWhite(horses[i]) && CountHorseGradedWins(horses[i]) == 1 && WonG2OrG3LastWeek(horses[i]))
            candidates.Add(horses[i], LastCode(horses[i]));
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}
int32_t Owner13GreyWinnersBody()
{
    return PlayCharacterScene(Remark(kOwner13, kMusicCalm, HorseSubject, msg::kCharOwner13GreyGraded, 0, 5, kOwner13Flag));
}

// Slot 7: a grey stallion new to stud at the player's farm, in January's second week.
int32_t Owner13GreyStallionsCondition()
{
    if (!IsToday(CalendarDate{0, 1}) || !FlagClear(kOwner13Flag) || !Acquainted(kOwner13)) return 0;
    uint16_t stallions[kStallionRoom];
    const uint32_t n = QueryStallionsAtFarm(kPlayerFarm, nullptr, stallions);
    uint16_t fits[kStallionRoom];
    uint32_t count = 0;
    // No completed year at stud is what makes a stallion new. If there are several greys, the one
    // with the highest fee is chosen.
    for (uint32_t i = 0; i < n; ++i)
        if (IsStallionGreyOrWhite(stallions[i]) && GetStallionStudYears(stallions[i]) == 0) fits[count++] = stallions[i];
    const uint32_t k = PickHighest(fits, count, GetStallionStudFee);
    if (k >= count) return 0;
    Events().EventStallion = fits[k];
    return 1;
}
int32_t Owner13GreyStallionsBody()
{
    return PlayCharacterScene(Remark(kOwner13, kMusicCalm, StallionAtPlayerFarm, msg::kCharOwner13GreyStallion,
                                     msg::kCharOwner13GreyStallionMore, 5, kOwner13Flag));
}

// Slot 8: a grey among July's leading sale candidates.
int32_t Owner13SaleCandidateCondition() { return SaleCandidateCondition({7, 3}, kOwner13Flag, GreyNotBredAtOwner13s); }
int32_t Owner13SaleCandidateBody()
{
    return PlayCharacterScene(Remark(kOwner13, kMusicCalm, FoalSubject, msg::kCharOwner13SaleCandidate,
                                     msg::kCharOwner13SaleCandidateMore, 1, kOwner13Flag, F(kJuneSaleFlag)));
}

// Slots 9..16: owner 23 on the two horses of the rivalry.
int32_t RivalryHorse1G1WinCondition() { return RivalryOn() && IsRaceHorseG1Winner(RivalryHorse(1)) && WonG1LastWeek(RivalryHorse(1)); }
int32_t RivalryHorse1G1WinBody() { return RivalryScene(msg::kCharRivalryMineG1, msg::kCharRivalryMineG1More, 0); }
int32_t RivalryHorse2G1WinCondition() { return RivalryOn() && IsRaceHorseG1Winner(RivalryHorse(2)) && WonG1LastWeek(RivalryHorse(2)); }
int32_t RivalryHorse2G1WinBody() { return RivalryScene(msg::kCharRivalryTheirsG1, msg::kCharRivalryTheirsG1More, 0); }
int32_t RivalryHorse1GradedWinCondition()
{
    // G1 wins do not pass this test and have their own scenes, and ungraded ones go to the plain
    // win scenes, so one win leads to one kind of text.
    return RivalryOn() && IsRaceHorseGradedWinner(RivalryHorse(1)) && WonG2OrG3LastWeek(RivalryHorse(1));
}
int32_t RivalryHorse1GradedWinBody() { return RivalryScene(msg::kCharRivalryMineGraded, msg::kCharRivalryMineGradedMore, 0); }
int32_t RivalryHorse2GradedWinCondition()
{
    return RivalryOn() && IsRaceHorseGradedWinner(RivalryHorse(2)) && WonG2OrG3LastWeek(RivalryHorse(2));
}
int32_t RivalryHorse2GradedWinBody() { return RivalryScene(msg::kCharRivalryTheirsGraded, msg::kCharRivalryTheirsGradedMore, 0); }
int32_t RivalryHorse1WinCondition()
{
    // While the rivalry is off, kRaceHorseNone stands in for the horse, and the next line stops
    // before any record is read with it.
    const uint32_t h = RivalryOn() ? RivalryHorse(1) : kRaceHorseNone;
    return h < kRaceHorseNone && GetRaceHorseFinishCounts(h) >= 1 && WonLastWeek(h) && !IsRaceCodeGraded(LastCode(h));
}
int32_t RivalryHorse1WinBody() { return RivalryScene(msg::kCharRivalryMineWin, msg::kCharRivalryMineWinMore, 0); }
int32_t RivalryHorse2WinCondition()
{
    const uint32_t h = RivalryOn() ? RivalryHorse(2) : kRaceHorseNone;
    return h < kRaceHorseNone && GetRaceHorseFinishCounts(h) >= 1 && WonLastWeek(h) && !IsRaceCodeGraded(LastCode(h));
}
int32_t RivalryHorse2WinBody() { return RivalryScene(msg::kCharRivalryTheirsWin, msg::kCharRivalryTheirsWinMore, 0); }
// The fourth week of April, with months counted from 0. The rival horse's age decides, not that of
// the player's horse.
int32_t RivalryHorse2SpringTalkCondition() { return RivalryOn() && IsToday(CalendarDate{3, 3}) && GetRaceHorseAge(RivalryHorse(2)) == 4; }
int32_t RivalryHorse2SpringTalkBody() { return RivalryScene(msg::kCharRivalrySpring, msg::kCharRivalrySpringMore, 1); }
int32_t RivalryHorse2SummerTalkCondition() { return RivalryOn() && IsToday(CalendarDate{6, 3}) && GetRaceHorseAge(RivalryHorse(2)) == 4; }
int32_t RivalryHorse2SummerTalkBody() { return RivalryScene(msg::kCharRivalrySummer, msg::kCharRivalrySummerMore, 1); }

// Slots 17..22: owner 23.
int32_t Owner23G1WinnerCondition() { return OwnerG1WinnerCondition(kOwner23); }
int32_t Owner23G1WinnerBody()
{
    return PlayCharacterScene(G1Notice(kOwner23, kMusicSerious, msg::kCharOwner23G1Win, msg::kCharOwner23G1WinMore,
                                       msg::kCharOwner23G1WinClosing));
}
int32_t Owner23HundredWinsCondition() { return HundredWinsCondition(kOwner23, 18); }
int32_t Owner23HundredWinsBody()
{
    return PlayCharacterScene(HundredNotice(kOwner23, kMusicSerious, msg::kCharOwner23Hundred, msg::kCharOwner23HundredClosing));
}
int32_t Owner23PurchaseOfferCondition() { return PurchaseOfferCondition(kOwner23Flag, IsFoalDark, false); }
int32_t Owner23PurchaseOfferBody()
{
    return PurchaseOfferBody(kOwner23, kMusicSerious, kOwner23Flag,
                             {msg::kCharOwner23Offer, msg::kCharOwner23OfferAsk, msg::kCharOwner23OfferYes, msg::kCharOwner23OfferNo},
                             false);
}
int32_t Owner23DarkGradedWinnerCondition() { return FirstG1Condition(kOwner23, kOwner23Flag, IsRaceHorseDark, true); }
int32_t Owner23DarkGradedWinnerBody()
{
    return PlayCharacterScene(Remark(kOwner23, kMusicSerious, HorseSubject, msg::kCharOwner23DarkG1, msg::kCharOwner23DarkG1More, 3,
                                     kOwner23Flag));
}
int32_t Owner23JuneSaleCandidateCondition() { return SaleCandidateCondition({7, 3}, kOwner23Flag, IsFoalDark); }
int32_t Owner23JuneSaleCandidateBody()
{
    return PlayCharacterScene(Remark(kOwner23, kMusicSerious, FoalSubject, msg::kCharOwner23JuneCandidate,
                                     msg::kCharOwner23JuneCandidateMore, 1, kOwner23Flag, F(kJuneSaleFlag)));
}
int32_t Owner23NovemberSaleCandidateCondition() { return SaleCandidateCondition({12, 1}, kOwner23Flag, IsFoalDark); }
int32_t Owner23NovemberSaleCandidateBody()
{
    return PlayCharacterScene(Remark(kOwner23, kMusicSerious, FoalSubject, msg::kCharOwner23NovemberCandidate,
                                     msg::kCharOwner23NovemberCandidateMore, 1, kOwner23Flag, F(kNovemberSaleFlag)));
}

// Slots 23..28: owner 7.
int32_t Owner7G1WinnerCondition() { return OwnerG1WinnerCondition(kOwner7); }
int32_t Owner7G1WinnerBody()
{
    return PlayCharacterScene(
        G1Notice(kOwner7, kMusicBright, msg::kCharOwner7G1Win, msg::kCharOwner7G1WinMore, msg::kCharOwner7G1WinClosing));
}
int32_t Owner7HundredWinsCondition() { return HundredWinsCondition(kOwner7, 24); }
int32_t Owner7HundredWinsBody()
{
    return PlayCharacterScene(HundredNotice(kOwner7, kMusicBright, msg::kCharOwner7Hundred, msg::kCharOwner7HundredClosing));
}
int32_t Owner7PurchaseOfferCondition() { return PurchaseOfferCondition(kOwner7Flag, IsFoalChestnutCoat, false); }
int32_t Owner7PurchaseOfferBody()
{
    return PurchaseOfferBody(kOwner7, kMusicBright, kOwner7Flag,
                             {msg::kCharOwner7Offer, msg::kCharOwner7OfferAsk, msg::kCharOwner7OfferYes, msg::kCharOwner7OfferNo}, true);
}
int32_t Owner7ChestnutGradedWinnerCondition() { return FirstG1Condition(kOwner7, kOwner7Flag, IsRaceHorseChestnut, true); }
int32_t Owner7ChestnutGradedWinnerBody()
{
    // The sire and dam are set as well as the horse, so that this owner's lines can name them.
    return PlayCharacterScene(Remark(kOwner7, kMusicBright, HorseAndParents, msg::kCharOwner7ChestnutG1,
                                     msg::kCharOwner7ChestnutG1More, 10, kOwner7Flag));
}
int32_t Owner7JuneSaleCandidateCondition() { return SaleCandidateCondition({7, 3}, kOwner7Flag, IsFoalChestnutCoat); }
int32_t Owner7JuneSaleCandidateBody()
{
    return PlayCharacterScene(Remark(kOwner7, kMusicBright, FoalSubject, msg::kCharOwner7JuneCandidate,
                                     msg::kCharOwner7JuneCandidateMore, 1, kOwner7Flag, F(kJuneSaleFlag)));
}
int32_t Owner7NovemberSaleCandidateCondition() { return SaleCandidateCondition({12, 1}, kOwner7Flag, IsFoalChestnutCoat); }
int32_t Owner7NovemberSaleCandidateBody()
{
    return PlayCharacterScene(Remark(kOwner7, kMusicBright, FoalSubject, msg::kCharOwner7NovemberCandidate,
                                     msg::kCharOwner7NovemberCandidateMore, 1, kOwner7Flag, F(kNovemberSaleFlag)));
}

// Slots 29..35: owner 35.
int32_t Owner35G1WinnerCondition() { return OwnerG1WinnerCondition(kOwner35); }
int32_t Owner35G1WinnerBody()
{
    return PlayCharacterScene(G1Notice(kOwner35, kMusicBright, msg::kCharOwner35G1Win, msg::kCharOwner35G1WinMore,
                                       msg::kCharOwner35G1WinClosing));
}
int32_t Owner35HundredWinsCondition() { return HundredWinsCondition(kOwner35, 30); }
int32_t Owner35HundredWinsBody()
{
    return PlayCharacterScene(HundredNotice(kOwner35, kMusicBright, msg::kCharOwner35Hundred, msg::kCharOwner35HundredClosing));
}

// Slot 31: the player's first-time G1 winner with the makings of a horse for abroad.
int32_t Owner35PlayerG1WinnerCondition()
{
    if (!Owner35Free()) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kG1Winners, nullptr, horses);
    const uint32_t month = GetCurrentMonth();
    RaceCodeCandidates candidates;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i], age = GetRaceHorseAge(h);
        // This keeps the horse to its very first G1, and to the week after it.
        if (GetRaceHorseG1Wins(h) != 1 || !WonG1LastWeek(h)) continue;
        // There are two separate ways in. A horse of five or more needs speed 65 and some growth
        // reserve. A four-year-old needs neither but qualifies in months 10 and 11 alone: with
        // speed 58 it passes in month 10, while one with speed 70 fails in month 6.
        const bool strong = GetRaceHorseSpeed(h) >= 65 && GetRaceHorseGrowthReserve(h) >= 1 && age >= 5;
        const bool lateFour = age == 4 && (month == 10 || month == 11);
        if (strong || lateFour) candidates.Add(h, LastCode(h));
    }
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}
int32_t Owner35PlayerG1WinnerBody()
{
    return Owner35Scene(HorseSubject, msg::kCharOwner35Prospect, msg::kCharOwner35ProspectMore, 5);
}

// Slot 32: the player's strong graded winner runs in an overseas G1 this week.
int32_t Owner35OverseasProspectCondition()
{
    if (!Owner35Free()) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = QueryManagedHorses(kGradedWinners, nullptr, horses);
    RaceCodeCandidates candidates;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        // A horse that has already won a G1 abroad is no longer a prospect and is passed over. Age
        // 4 is enough here, unlike for the strong horse of slot 31.
        if (GetRaceHorseSpeed(h) >= 65 && GetRaceHorseGrowthReserve(h) >= 1 && GetRaceHorseAge(h) >= 4 &&
            GetRaceHorseOverseasG1Wins(h) == 0 && RunsOverseasG1ThisWeek(h))
            candidates.Add(h, NextCode(h));
    }
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}
int32_t Owner35OverseasProspectBody() { return Owner35Scene(HorseAndNextRace, msg::kCharOwner35PlayerAbroad, 0, 0); }

// Slot 33: another overseas G1 for the player, who has two or more.
int32_t Owner35PlayerOverseasWinnerCondition()
{
    // The first G1 abroad belongs to FirstOverseasG1WinCondition, so this one starts at the
    // second. The count is tested first, and EventHorse is left alone until it passes.
    return Owner35Free() && GetOwnerOverseasG1Wins(kPlayerOwner) >= 2 &&
           FindOwnerG1WinnerOfLastWeek(kPlayerOwner, 1, &Events().EventHorse);
}
int32_t Owner35PlayerOverseasWinnerBody()
{
    return Owner35Scene(OverseasWinsSubjects, msg::kCharOwner35PlayerOverseas, msg::kCharOwner35PlayerOverseasMore, 10);
}

// Slot 34: owner 35's own graded winner runs in an overseas G1 this week.
int32_t Owner35OverseasRunnerCondition()
{
    if (!Owner35Free()) return 0;
    uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(kGradedWinners, kOwner35, nullptr, horses);
    RaceCodeCandidates candidates;
    // Owner 35's own runners face no test of speed, age or reserve; a graded win and the entry
    // abroad are enough.
    for (uint32_t i = 0; i < n; ++i)
        if (RunsOverseasG1ThisWeek(horses[i])) candidates.Add(horses[i], NextCode(horses[i]));
    Events().EventHorse = uint16_t(candidates.Lowest());
    return Events().EventHorse != kNoCandidate;
}
int32_t Owner35OverseasRunnerBody() { return Owner35Scene(HorseAndNextRace, msg::kCharOwner35OwnRunner, msg::kCharOwner35OwnRunnerMore, 1); }

// Slot 35: owner 35's own horse won an overseas G1 last week.
int32_t Owner35OverseasWinnerCondition() { return Owner35Free() && FindOwnerG1WinnerOfLastWeek(kOwner35, 1, &Events().EventHorse); }
// The race is already run here, so the subject is the last race, where the runner's scene before
// it uses the next one.
int32_t Owner35OverseasWinnerBody() { return Owner35Scene(HorseAndLastRace, msg::kCharOwner35OwnWinner, msg::kCharOwner35OwnWinnerMore, 1); }

// Slot 36: the best-rated farm's manager and the advisor, the week it is announced.
int32_t BestFarmNoticeCondition() { return BestFarmAnnouncementCondition(); }
int32_t BestFarmNoticeBody()
{
    // The condition leaves no farm behind, so the body searches for it again. This talk does
    // without PlayCharacterScene: it changes no friendship or week flag and does not test for
    // auto-advance.
    const uint32_t farm = FindBestRatedBreedingFarm();
    const uint32_t manager = GetFarmManager(farm);
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    EventTalk talk;
    const PersonId managerSpeaker = FarmManagerToPersonId(manager);
    const MessageId lines[6] = {msg::kCharBestFarm1, msg::kCharBestFarm2, msg::kCharBestFarm3,
                                msg::kCharBestFarm4, msg::kCharBestFarm5, msg::kCharBestFarm6};
    for (uint32_t i = 0; i < 6; ++i) talk.Say(i % 2 == 0 ? managerSpeaker : AdvisorSpeaker(), lines[i]);
    return 1;
}
