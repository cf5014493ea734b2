// The first year's guidance: the year's best-rated farm in February, the traveller's question
// in March, the advisor's guide to the big races in April, and in May the farm manager's word on
// the mating season, the collector's question about a farm nearby and the friends' visit after it.
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/enum_texts.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace {

// ---- The farm manager in May -------------------------------------------------------------------------

constexpr uint32_t kYoungMareAge = 16;

uint32_t IsYoungMareOfPlayerFarm(uint32_t mare) { return IsBroodmareOnPlayerFarm(mare) && GetBroodmareAge(mare) <= kYoungMareAge; }

// ---- The big races of the season ---------------------------------------------------------------------

const char* const kSeasonRaces[7] = {"桜花賞", "オークス", "皐月賞", "日本ダービー", "菊花賞", "天皇賞（春）", "天皇賞（秋）"};
constexpr uint32_t kSeasonRaceCount = 7;

// ---- The collector's question about a farm nearby ---------------------------------------------------

constexpr uint32_t kCollectorOwner = 13, kCheerfulOwner = 7, kTravellerOwner = 35;
constexpr uint32_t kDomesticLocations = 7;
// Farms 0..47 of the domestic locations without the owner-file farms and the player's.
constexpr uint32_t kQuizFarmsQuery = 1u << 31 | 1u << 29 | 1u << 15;
constexpr uint32_t kQuizFarmRoom = 98 + 1;
constexpr uint32_t kQuizWeekFlag = 1, kVisitWeekFlag = 3, kTravellerWeekFlag = 4;
constexpr uint32_t kQuizSlot = 35;

uint32_t IsQuizFarm(uint32_t farm)
{
    const uint32_t suffix = GetFarmSuffixKind(farm);
    return GetFarmLocation(farm) == GetFarmLocation(kPlayerFarm) && (suffix == 1 || suffix == 2) &&
           GetOwnerFarm(kCollectorOwner) != farm;
}

uint32_t ListQuizFarms(uint16_t* farms) { return QueryFarms(kQuizFarmsQuery, IsQuizFarm, farms); }

uint32_t RandomBelowByLowBits(uint32_t n) { return (RandomNext() & 0xFFFF) % n; }

// A domestic location other than the player's farm's.
uint32_t OtherLocation()
{
    const uint32_t home = GetFarmLocation(kPlayerFarm);
    for (;;) {
        const uint32_t location = RandomBelowByLowBits(kDomesticLocations);
        if (location != home) return location;
    }
}

// ---- The traveller's question -------------------------------------------------------------------------

const char* const kTravellerRaces[3] = {"ブリーダーズカップクラシック", "ジャパンカップダート", "ドバイワールドカップ"};
constexpr int32_t kTravellerRightAnswer = 2;

// ---- The best-rated farm -------------------------------------------------------------------------------

// Farms 0..47 of the domestic locations named 牧場 or ファーム, the owner-file farms left out.
constexpr uint32_t kRatedFarmsQuery = 1u << 31 | 1u << 29 | 1u << 19 | 1u << 18;
constexpr uint32_t kNoRatedFarm = 99;

uint32_t FarmRating(uint32_t farm) { return GetFarmRating(farm); }

uint32_t FindBestRatedFarm()
{
    uint16_t farms[kQuizFarmRoom];
    const uint32_t n = QueryFarms(kRatedFarmsQuery, FarmRating, farms);
    uint32_t best = kNoRatedFarm, bestRating = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (GetFarmRating(farms[i]) > bestRating) best = farms[i], bestRating = GetFarmRating(farms[i]);
    return best;
}

}  // namespace

// Slot 16: the farm manager on the mating season, in May's first week of the first year.
int32_t FarmManagerFirstSpringCondition() { return IsFirstGameYear() && IsToday(PlayerDate{5, 1}); }
int32_t FarmManagerFirstSpringBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(kPlayerFarm), 0);
    const bool youngMare = QueryBroodmares(0, IsYoungMareOfPlayerFarm, nullptr) > 0;
    ShowMessage(FarmManagerSpeaker(), GetMessageText(youngMare ? msg::kManagerSpringMares : msg::kManagerSpringNoMares),
                g_MainWindowHandle);
    return 1;
}

// Slot 17: the advisor's guide to the big races, in April's second week of the first year.
int32_t ClassicRacesTalkCondition() { return IsFirstGameYear() && IsToday(PlayerDate{4, 2}); }
int32_t ClassicRacesTalkBody()
{
    EventTalk talk(kTalkMusicCalm);
    if (!talk.Ask(AdvisorSpeaker(), msg::kClassicGuideAsk)) return 1;
    for (;;) {
        talk.Say(AdvisorSpeaker(), msg::kClassicGuideWhich);
        const int32_t race = RunListPopup(-1, -1, int32_t(kSeasonRaceCount), kSeasonRaces, nullptr, 1, 0, g_MainWindowHandle, 0,
                                          int32_t(kSeasonRaceCount), 0);
        if (race < 0 || uint32_t(race) >= kSeasonRaceCount) break;
        talk.Say(AdvisorSpeaker(), msg::kClassicGuideOka + uint32_t(race));
    }
    return 1;
}

// Slot 35: owner 13 asks where a farm near the player's lies, in May's second week of the first
// year (only when there is such a farm to ask about).
int32_t Owner13FarmQuizCondition()
{
    if (!IsFirstGameYear() || !IsToday(PlayerDate{5, 2}) || g_EventManager.IsWeekFlagSet(kQuizWeekFlag)) return 0;
    uint16_t farms[kQuizFarmRoom];
    return ListQuizFarms(farms) > 0;
}
int32_t Owner13FarmQuizBody()
{
    uint16_t farms[kQuizFarmRoom];
    const uint32_t n = ListQuizFarms(farms);
    if (n == 0) return 0;
    const uint32_t farm = farms[RandomBelowByLowBits(n)];
    const uint32_t first = OtherLocation(), second = OtherLocation();
    char wrong[2][96];
    FormatToBuffer(wrong[0], "えっ、その牧場は%sだよ\n", GetLocationName(int32_t(first)));
    FormatToBuffer(wrong[1], "確か%sにあったと思うよ\n", GetLocationName(int32_t(second)));
    const char* const answers[3] = {"そこならこの近くだよ\n", wrong[0], wrong[1]};

    EventTalk::Jingle();
    EventTalk talk(kTalkMusicCalm);
    g_MessageEngine.SetFarmSubject(farm, 0);
    talk.Say(OwnerSpeaker(kCollectorOwner), msg::kOwner13QuizQuestion);
    const int32_t answer = RunListPopup(-1, -1, 3, answers, nullptr, 0, 0, g_MainWindowHandle, 0, 3, 0);
    talk.Say(OwnerSpeaker(kCollectorOwner), msg::kOwner13QuizThanks);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kOwner13QuizAdvisor);
    g_EventManager.SetWeekFlag(kQuizWeekFlag);
    return answer == 0;
}

// Slot 40: owner 7 comes with owner 13, who tells how the farm was found, in May's third week of
// the first year; the quiz is over either way.
int32_t Owner7VisitCondition()
{
    return IsFirstGameYear() && IsToday(PlayerDate{5, 3}) && !g_EventManager.IsWeekFlagSet(kVisitWeekFlag);
}
int32_t Owner7VisitBody()
{
    EventTalk talk(kTalkMusicBright);
    EventTalk::Jingle();
    talk.Say(OwnerSpeaker(kCheerfulOwner), msg::kOwner7VisitGreeting);
    talk.Say(msg::kOwner7VisitNews);
    if (g_EventManager.IsEventDone(1, kQuizSlot)) {
        talk.Say(OwnerSpeaker(kCollectorOwner), msg::kOwner13QuizRight);
        talk.Say(msg::kOwner13QuizRightMore);
        AddOwnerFriendship(kCollectorOwner, 20);
    } else {
        talk.Say(OwnerSpeaker(kCollectorOwner), msg::kOwner13QuizWrong);
        talk.Say(msg::kOwner13QuizWrongMore);
        AddOwnerFriendship(kCollectorOwner, 15);
    }
    talk.Say(OwnerSpeaker(kCheerfulOwner), msg::kOwner7VisitFarewell);
    talk.Say(AdvisorSpeaker(), msg::kOwner7VisitAdvisor);
    talk.Close();
    AddOwnerFriendship(kCheerfulOwner, 10);
    g_EventManager.SetEventDone(1, kQuizSlot, 1);
    g_EventManager.SetWeekFlag(kVisitWeekFlag);
    return 1;
}

// Slot 41: owner 35 asks which of three races is run in the desert, in March's fifth week of the
// first year.
int32_t Owner35QuizCondition()
{
    return IsFirstGameYear() && IsToday(PlayerDate{3, 5}) && !g_EventManager.IsWeekFlagSet(kTravellerWeekFlag);
}
int32_t Owner35QuizBody()
{
    EventTalk talk(kTalkMusicBright);
    EventTalk::Jingle();
    talk.Say(OwnerSpeaker(kTravellerOwner), msg::kOwner35QuizGreeting);
    talk.Say(msg::kOwner35QuizQuestion);
    const bool right = RunListPopup(-1, -1, 3, kTravellerRaces, nullptr, 0, 0, g_MainWindowHandle, 0, 3, 0) == kTravellerRightAnswer;
    talk.Say(right ? msg::kOwner35QuizRight : msg::kOwner35QuizWrong);
    talk.Say(msg::kOwner35QuizEnd);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), right ? msg::kOwner35QuizAdvisorRight : msg::kOwner35QuizAdvisorWrong);
    talk.Say(msg::kOwner35QuizAdvisorEnd);
    talk.Close();
    AddOwnerFriendship(kTravellerOwner, right ? 10 : 5);
    g_EventManager.SetWeekFlag(kTravellerWeekFlag);
    return 1;
}

// Slot 49: the year's best-rated farm announced, in February's fourth week of the first year.
int32_t BestFarmAnnouncementCondition() { return IsFirstGameYear() && IsToday(PlayerDate{2, 4}); }
int32_t BestFarmAnnouncementBody()
{
    EventTalk talk;
    EventTalk::Fanfare();
    talk.Say(AdvisorSpeaker(), msg::kBestFarmFanfare);
    EventTalk::Climax();
    const uint32_t farm = FindBestRatedFarm();
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(farm), 0);
    talk.Say(msg::kBestFarmName);
    talk.Say(msg::kBestFarmGoal);
    return 1;
}
