/*
 * Runs the player's choice of a mare and a stallion and carries out the booking.
 * RunPlayerMatingScreen first rebuilds the sire line shares and the stallions' books, because the
 * recommendation reads them, then loops over the mare list until the player leaves or no mare is
 * open. MateChosenMare handles one mare, and BookPlayerMating writes the result into the mare, the
 * stallion, the money and the farm ratings. The mare in hand is kept in one shared variable, since
 * ConfirmStallionForMare is given just the stallion.
 */
#include "breeding/mating_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/mating_assignment.h"
#include "breeding/preference_learning.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/formatted_print.h"
#include "game/home_screen.h"
#include "game/stallion_choice.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kMaxMareAge = 16;
// A mare can be mated in state 0 or 2. BookPlayerMating moves her to 3, which shuts her out of a
// second booking.
constexpr uint32_t kEmpty = 0, kInFoal = 1, kNotInFoal = 2, kUnconfirmed = 3;
constexpr uint32_t kMay = 4;
constexpr uint32_t kForeignFarmRating = 50;
constexpr uint32_t kFeeMargin = 1000;
constexpr uint32_t kCloseInbreeding = 5000;
// A cross exists when its id is less than this. MatingRemark in the header uses the same 20000 as
// its default and has to change with it.
constexpr uint32_t kNoAncestor = 20000;
constexpr int32_t kIntroductionGroup = 10, kIntroductionFlag = 3;
// The domestic, American and European stallions.
constexpr uint32_t kCandidateGroups = 1u << 31 | 1u << 30 | 1u << 29;
// The windows' flags: the mare and the stallion are chosen with their icon 165.
constexpr int32_t kMareWindowFlags = 0x4F, kPairWindowFlags = 0x6F;

uint32_t g_MatingMare = kBroodmareNone;

PersonId PlayerManager() { return GetPlayerFarmManagerPersonId(); }

void ManagerSays(MessageId id) { ShowMessage(PlayerManager(), GetMessageText(id), g_MainWindowHandle); }

bool IsListedMare(uint32_t m)
{
    return m < kBroodmareCount && !IsBroodmareSlotFree(m) && IsBroodmareOnPlayerFarm(m) && !IsBroodmareRetired(m);
}

// Mares in foal or already booked are kept here, unlike in IsMateableMare, so the list can show
// them although they cannot be mated.
std::vector<uint16_t> PlayerMaresUpTo16()
{
    std::vector<uint16_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (IsListedMare(m) && GetBroodmareAge(m) <= kMaxMareAge) mares.push_back(uint16_t(m));
    return mares;
}

bool AnyMateableMare()
{
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (IsMateableMare(m)) return true;
    return false;
}

// The candidates, dearest first.
std::vector<uint16_t> CandidateStallions()
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(kCandidateGroups, list);
    std::vector<uint16_t> ids;
    for (uint32_t i = 0; i < n; ++i)
        if (IsCandidateStallion(list[i])) ids.push_back(list[i]);
    std::stable_sort(ids.begin(), ids.end(),
                     [](uint16_t a, uint16_t b) { return GetStallionStudFee(a) > GetStallionStudFee(b); });
    return ids;
}

// The list must not be empty, since the drawn index is used unchecked; ChooseRecommendedStallion
// tests for that before each call.
uint16_t DrawOne(const std::vector<uint16_t>& ids) { return ids[RandomBelow(uint16_t(ids.size()))]; }

const char* FormattedName(MessageId id, const char* name)
{
    // One shared buffer: the text lasts until the next call, so a caller has to copy it, as
    // ShowManagerMatingOpinion does by appending it to its string.
    static char text[512];
    FormatToBuffer(text, sizeof text, GetMessageText(id), name);
    return text;
}

}  // namespace

bool IsMateableMare(uint32_t mare)
{
    if (!IsListedMare(mare) || GetBroodmareAge(mare) > kMaxMareAge) return false;
    const uint32_t state = GetBroodmarePregnancy(mare);
    return state == kEmpty || state == kNotInFoal;
}

// The farm id is checked before the rating is read. A rating of 49 keeps a foreign stallion out
// and 50 lets him in; a domestic one passes whatever the rating.
bool IsCandidateStallion(uint32_t s)
{
    if (!IsActiveStallion(s)) return false;
    if (IsStallionDomestic(s)) return true;
    const uint32_t farm = GetStallionFarm(s);
    return farm < kFarmNone && !IsFarmSlotFree(farm) && GetFarmRating(farm) >= kForeignFarmRating;
}

// The first reason that holds is returned, from the broadest to the narrowest. Mares aged 17 and
// 18 give the age message; if one were 12 but in foal, the message that none is open would come
// instead.
uint32_t MatingScreenRefusal()
{
    bool any = false, young = false;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (!IsListedMare(m)) continue;
        any = true;
        if (GetBroodmareAge(m) <= kMaxMareAge) young = true;
    }
    if (!any) return msg::kMatingNoMare;
    if (!young) return msg::kMatingAllTooOld;
    if (!AnyMateableMare()) return GetCurrentMonth() == kMay ? msg::kMatingNoneOpenMay : msg::kMatingNoneOpen;
    return 0;
}

uint32_t GetMatingScreenMare() { return g_MatingMare; }
// Ids at or above kBroodmareNone are stored as kBroodmareNone, so readers need a single comparison
// to tell whether a mare is set.
void SetMatingScreenMare(uint32_t mare) { g_MatingMare = mare < kBroodmareNone ? mare : kBroodmareNone; }

// Fills two pools in one pass and draws from the first that has members, so a rare line wins over
// the player's own stallion. The out parameter starts as kStallionNone, and the caller tests it
// before naming a stallion.
uint32_t ChooseRecommendedStallion(uint32_t& stallion)
{
    std::vector<uint16_t> rare, own;
    for (uint16_t s : CandidateStallions()) {
        if (IsStallionDomestic(s) && GetSireLineShare(0, GetStallionSireLine(s)) == 0 && GetStallionBookCount(s) <= 3)
            rare.push_back(s);
        if (IsStallionAtPlayerFarm(s) && GetStallionReputation(s) < 20 && GetStallionStudYears(s) > 5 &&
            GetStallionBookCount(s) < 4)
            own.push_back(s);
    }
    stallion = kStallionNone;
    if (!rare.empty()) {
        stallion = DrawOne(rare);
        return msg::kMatingRecommendRareLine;
    }
    if (!own.empty()) {
        stallion = DrawOne(own);
        return msg::kMatingRecommendOwnStallion;
    }
    return msg::kMatingRecommendNone;
}

// Uses one message window for the whole talk. It does not record that it ran: PassesOpeningCheck
// sets the flag afterwards whatever the player answered, so a declined introduction is not offered
// there again.
void RunMatingIntroduction()
{
    const PersonId manager = PlayerManager();
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    if (!g_MessageWindow.SayAsAndAsk(manager, GetMessageText(msg::kMatingIntroAsk), kYesNoStyle, 1)) {
        g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroDeclined), 1, 1);
    } else {
        do {
            g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroBooking), 1, 1);
            g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroOpinion), 1, 1);
        } while (g_MessageWindow.SayAsAndAsk(manager, GetMessageText(msg::kMatingIntroAgainAsk), kYesNoStyle, 1));
        g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroSeason), 1, 1);
        g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroFee), 1, 1);
        g_MessageWindow.SayAs(manager, GetMessageText(msg::kMatingIntroEnd), 1, 1);
    }
    g_MessageWindow.Close();
}

namespace {

// The check the first time the screen opens: true when it opens.
bool PassesOpeningCheck()
{
    if (const uint32_t refusal = MatingScreenRefusal()) {
        ManagerSays(refusal);
        return false;
    }
    // On the first visit the introduction takes the place of the recommendation, and the return
    // skips the draw below.
    if (!g_EventManager.IsEventDone(kIntroductionGroup, kIntroductionFlag)) {
        RunMatingIntroduction();
        g_EventManager.SetEventDone(kIntroductionGroup, kIntroductionFlag, 1);
        return true;
    }
    uint32_t stallion = kStallionNone;
    const uint32_t message = ChooseRecommendedStallion(stallion);
    if (stallion < kStallionNone) {
        g_MessageEngine.SetStallionSubject(stallion, 0);
        g_MessageEngine.SetFarmSubject(GetStallionFarm(stallion), 0);
    }
    ManagerSays(message);
    return true;
}

bool PassesContinuingCheck()
{
    if (AnyMateableMare()) return true;
    ManagerSays(GetCurrentMonth() == kMay ? msg::kMatingAllBookedMay : msg::kMatingAllBooked);
    return false;
}

// The survey of the mare, said over her window.
int32_t SurveyOverMareWindow(uint32_t mare)
{
    RunPedigreeSurvey(mare);
    return kInfoRunModal;
}

// The lists of the mating choice: one row, the cancel button, over the screen dimmed; the
// broodmares in mode 2 (those in foal grey), the stallions in mode 1 (nick, inbreeding, full books).
constexpr int32_t kMatingMareList = 2, kMatingStallionList = 1;
ListSetup MatingListSetup()
{
    ListSetup setup;
    setup.flags = kListShowCancel;
    setup.maximumMarks = 1;
    setup.windowArgument = 1;
    setup.instant = 1;
    setup.initialSortColumn = -1;
    return setup;
}

// The mare list and her windows until a mare is booked (true) or the player leaves the list.
bool RunMareChoice()
{
    for (;;) {
        // Listed afresh: a mare may have been sold from her window.
        std::vector<uint16_t> mares = PlayerMaresUpTo16();
        if (mares.empty()) return false;
        const int32_t count = int32_t(mares.size());
        // The end mark is added after count is taken, so the position test below rejects it as a
        // choice.
        mares.push_back(kBroodmareListEnd);
        ListSetup setup = MatingListSetup();
        const int32_t position = RunBroodmareList(mares.data(), setup, kMatingMareList, nullptr);
        if (position < 0 || position >= count) return false;
        const uint32_t mare = mares[position];
        if (ShowMareWindow(mare, kMareWindowFlags, 1, 0, SurveyOverMareWindow) != kMareChosen) continue;
        SetMatingScreenMare(mare);
        const uint32_t before = GetBroodmarePregnancy(mare);
        MateChosenMare(mare);
        // MateChosenMare returns nothing, so a booking is recognised by the state changing, for
        // example from 0 to 3. A mare already at 3 is turned away and stays at 3; without the
        // first test she would pass for a new booking.
        if (before != kUnconfirmed && GetBroodmarePregnancy(mare) == kUnconfirmed) return true;
    }
}

}  // namespace

// The books are cleared, counted and then limited in that order, all before PassesOpeningCheck,
// whose recommendation looks at them. The mare is reset at both ends, so ConfirmStallionForMare
// answers 0 until one is chosen.
void RunPlayerMatingScreen()
{
    RecomputeSireLineStats();
    SetMatingScreenMare(kBroodmareNone);
    ClearStallionBooks();
    CountStallionBooks();
    ComputeStallionBookLimits();
    bool open = PassesOpeningCheck();
    while (open) {
        if (!RunMareChoice()) break;
        open = PassesContinuingCheck();
    }
    SetMatingScreenMare(kBroodmareNone);
    ClearSireLineStats();
}

// Checks the mare itself because it can be entered without the mare list. Leaving without a
// booking keeps her pregnancy state unchanged, which RunMareChoice relies on.
void MateChosenMare(uint32_t mare)
{
    if (!IsMateableMare(mare)) {
        g_MessageEngine.SetMareSubject(mare, 0);
        ManagerSays(msg::kMatingMareNotOpen);
        return;
    }
    SetMatingScreenMare(mare);
    std::vector<uint16_t> stallions = CandidateStallions();
    const int32_t count = int32_t(stallions.size());
    stallions.push_back(kStallionListEnd);
    ListSetup setup = MatingListSetup();
    for (;;) {
        int32_t position = RunStallionList(stallions.data(), setup, kMatingStallionList, nullptr, uint16_t(mare));
        if (position < 0 || position >= count) return;
        // Each stallion beside the mare from the one chosen; its icon 165 asks and books.
        const int32_t result =
            BrowseStallionWindows(count, position, stallions.data(), kPairWindowFlags, 1, 0, uint16_t(mare), 1);
        // Back on the same page and sort.
        setup.flags |= kListKeepMarks;
        if (result != kStallionChosen) continue;
        const uint32_t s = stallions[position];
        BookPlayerMating(mare, s);
        g_App.WaitFrames(3);
        RedrawHomeScreen(1, 0);
        return;
    }
}

uint32_t StallionBookingRefusal(uint32_t stallion, uint32_t mare)
{
    if (IsStallionBookFull(stallion) || IsStallionBookFullForPlayer(stallion)) return msg::kMatingBookFull;
    // Added in 64 bits so that a very high fee plus the margin cannot wrap round to a small sum
    // and pass. A fee of 5000 needs 6000 in hand.
    if (uint64_t(GetMoney()) < uint64_t(GetStallionStudFee(stallion)) + kFeeMargin) return msg::kMatingFeeShort;
    uint16_t foal[kFoalAncestorSize];
    if (FindCommonAncestors(mare, stallion, foal, nullptr) >= kCloseInbreeding) return msg::kMatingTooClose;
    return 0;
}

int CanBookStallion(uint32_t stallion, uint32_t mare)
{
    const uint32_t refusal = StallionBookingRefusal(stallion, mare);
    if (refusal == 0) return 1;
    g_MessageEngine.SetStallionSubject(stallion, 0);
    g_MessageEngine.SetMareSubject(mare, 0);
    ManagerSays(refusal);
    return 0;
}

int ConfirmStallionForMare(uint32_t stallion)
{
    const uint32_t mare = GetMatingScreenMare();
    if (mare >= kBroodmareNone || !CanBookStallion(stallion, mare)) return 0;
    // Needed although CanBookStallion sets the same subjects, because it does so just when it
    // refuses.
    g_MessageEngine.SetStallionSubject(stallion, 0);
    g_MessageEngine.SetMareSubject(mare, 0);
    const PersonId manager = PlayerManager();
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    const int yes = g_MessageWindow.SayAsAndAsk(manager, GetMessageText(msg::kMatingBookAsk), kYesNoStyle, 1);
    g_MessageWindow.Close();
    return yes ? 1 : 0;
}

// FindCommonAncestors takes the mare first and ForecastFoal the stallion first, and both ids are
// plain integers, so a swap compiles unnoticed. The crosses and both parents' factor records are
// prepared beforehand because ForecastFoal is handed them.
MatingForecast ForecastPairing(uint32_t stallion, uint32_t mare)
{
    uint16_t foal[kFoalAncestorSize];
    CommonAncestorList crosses;
    FindCommonAncestors(mare, stallion, foal, &crosses);
    uint16_t sirePedigree[kPedigreeArraySize], damPedigree[kPedigreeArraySize];
    BuildPedigreeArray(GetStallionPedigree(stallion), sirePedigree);
    BuildPedigreeArray(GetBroodmarePedigree(mare), damPedigree);
    MatingForecast forecast;
    FillForecastInputs(forecast, BuildPedigreeFactorRecord(sirePedigree), BuildPedigreeFactorRecord(damPedigree));
    ForecastFoal(forecast, stallion, mare, foal, &crosses);
    return forecast;
}

// The first match wins, so risk 6 with special 2 gives the inbreeding remark. With neither risk
// nor special, closeCross 20000 and wideCross 412 give the wide cross remark naming 412; with both
// at 20000 the damSire field decides.
MatingRemark ChooseMatingRemark(const MatingForecast& f, uint32_t closeCross, uint32_t wideCross)
{
    if (f.risk == 7) return {msg::kMatingRemarkInbredHeavy, kNoAncestor};
    if (f.risk == 5 || f.risk == 6) return {msg::kMatingRemarkInbred, kNoAncestor};
    switch (f.special) {
        case 1: return {msg::kMatingRemarkSpecial1, kNoAncestor};
        case 2: return {msg::kMatingRemarkSpecialLine, kNoAncestor};
        case 3: return {msg::kMatingRemarkSpecial3, kNoAncestor};
        case 4: return {msg::kMatingRemarkSpecial4, kNoAncestor};
        default: break;
    }
    if (closeCross < kNoAncestor) return {msg::kMatingRemarkCloseCross, closeCross};
    if (wideCross >= kNoAncestor)
        return {f.damSire ? msg::kMatingRemarkDamSire : msg::kMatingRemarkOutcross, kNoAncestor};
    return {msg::kMatingRemarkWideCross, wideCross};
}

int ShowManagerMatingOpinion(uint32_t mare, uint32_t stallion, int ask)
{
    const MatingForecast f = ForecastPairing(stallion, mare);
    const MatingRemark remark = ChooseMatingRemark(f, FindCross37(stallion, mare), FindCross18(stallion, mare));
    g_MessageEngine.SetStallionSubject(stallion, 0);
    g_MessageEngine.SetMareSubject(mare, 0);
    g_MessageEngine.SetNumber(f.speed, 0);
    g_MessageEngine.SetNumber(f.rating2, 1);
    g_MessageEngine.SetNumber(f.rating1, 2);
    g_MessageEngine.SetNumber(f.stamina, 3);
    // The head line, a line break and the remark, said as one text.
    std::string said = GetMessageText(msg::kMatingOpinionHead);
    said += "\n";
    // This remark carries no ancestor id, so the name comes from the mare's sire; other remarks
    // name the ancestor they hold, or none.
    if (remark.message == msg::kMatingRemarkDamSire) {
        g_MessageEngine.SetPedigreeSubject(GetBroodmareSire(mare), 0);
    } else if (remark.ancestor < kNoAncestor) {
        g_MessageEngine.SetPedigreeSubject(remark.ancestor, 0);
    }
    if (remark.message == msg::kMatingRemarkSpecialLine)
        said += FormattedName(remark.message, GetStallionSireLineName(stallion));
    else
        said += GetMessageText(remark.message);
    const PersonId manager = PlayerManager();
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(manager, said.c_str(), 1, 1);
    int answer = 0;
    if (ask) answer = g_MessageWindow.SayAsAndAsk(manager, GetMessageText(msg::kMatingBookAsk), kYesNoStyle, 1) ? 1 : 0;
    g_MessageWindow.Close();
    return answer;
}

// Makes no checks of its own, so the pairing has to be cleared through CanBookStallion first. The
// stallion's count is raised before the player's limit is asked below, so the booking that reaches
// the limit closes his book.
void BookPlayerMating(uint32_t mare, uint32_t stallion)
{
    SetBroodmarePregnancy(mare, kUnconfirmed);
    SetBroodmareMate(mare, stallion);
    IncStallionBookCount(stallion);
    IncStallionMatings(stallion);
    LearnFromStallionChosen(stallion);
    LearnFromMatingChoice(stallion, mare);
    // A stallion at the player's own farm costs nothing. For others the payment is capped at the
    // money in hand, while the month's cost records the full fee.
    if (!IsStallionAtPlayerFarm(stallion)) {
        const uint32_t fee = GetStallionStudFee(stallion);
        SubMoney(std::min(fee, GetMoney()));
        AddMonthlyStudFeeCost(fee);
        if (IsStallionBookFullForPlayer(stallion)) SetStallionBookFull(stallion, 1);
    }
    // The farm ratings: a good mare sent away lifts the stallion's farm and, outside the
    // player's own district, costs its farms a little.
    uint32_t g = GetBroodmarePriceValue(mare) >= 4000 ? 1 : 0;
    const uint32_t farm = GetStallionFarm(stallion);
    const uint32_t home = GetFarmLocation(kPlayerFarm);
    const bool valid = farm < kFarmNone && !IsFarmSlotFree(farm);
    // In the home district the gain is one higher and no farm loses: a mare valued 4500 brings the
    // stallion's farm 2 or 3 points. Elsewhere she brings 1 or 2, and each rated farm of the home
    // district, the player's included, loses 1 or 2.
    if (valid && GetFarmLocation(farm) == home) {
        ++g;
    } else {
        for (uint32_t f = 0; f < kFarmNone; ++f) {
            if (IsFarmSlotFree(f) || GetFarmLocation(f) != home || GetFarmRating(f) == 0) continue;
            const uint32_t loss = g + RandomBelow(2), rating = GetFarmRating(f);
            // Compared before subtracting because the values are unsigned. A rated farm stops at
            // 1: with a loss of 2, rating 4 becomes 2 and rating 3 becomes 1.
            SetFarmRating(f, rating > loss + 1 ? rating - loss : 1);
        }
    }
    if (valid) SetFarmRating(farm, std::min(100u, GetFarmRating(farm) + g + RandomBelow(2)));
}

bool NeedsPedigreeSurvey(uint32_t mare)
{
    const uint32_t best = GetBroodmareBestProgenyClass(mare);
    if (best != 2 && best != 3) return false;
    const uint32_t level = GetFarmManagerPedigreeLevel(GetFarmManager(kPlayerFarm));
    // The better the manager reads pedigrees, the lower the quality needed: level 7 asks for 30,
    // level 10 and above for 0. The inner test keeps the subtraction from wrapping.
    if (GetBroodmareQuality(mare) < 10 * (level < 10 ? 10 - level : 0)) return false;
    if (GetBroodmarePregnancy(mare) != kEmpty) return false;
    // A parent missing from the pedigree has nothing left to survey.
    const auto known = [](uint32_t id) { return id >= kPedigreeNone || IsPedigreeFactorKnown(id); };
    const uint32_t self = GetBroodmarePedigree(mare);
    return !(known(self) && known(GetPedigreeSire(self)) && known(GetPedigreeDam(self)));
}

// Follows the dam, her sire and his sire with falling weights: factor sums of 5, 4 and 3 give 1 +
// 20 + 12 + 6 = 39. A gap ends the chain and adds nothing from there on, so the result is at least
// 1.
uint32_t PedigreeSurveyValue(uint32_t mare)
{
    const uint32_t dam = GetPedigreeDam(GetBroodmarePedigree(mare));
    const uint32_t damSire = dam < kPedigreeNone ? GetPedigreeSire(dam) : kPedigreeNone;
    const uint32_t damSireSire = damSire < kPedigreeNone ? GetPedigreeSire(damSire) : kPedigreeNone;
    auto sum = [](uint32_t id) { return id < kPedigreeNone ? GetPedigreeFactorSum(id) : 0; };
    return 1 + 4 * sum(dam) + 3 * sum(damSire) + 2 * sum(damSireSire);
}

// The bounds are inclusive: 10 is plain, 11 fair, 39 good and 61 rich.
uint32_t PedigreeSurveyRemark(uint32_t v)
{
    if (v <= 10) return msg::kSurveyPlain;
    if (v <= 30) return msg::kSurveyFair;
    if (v <= 60) return msg::kSurveyGood;
    return msg::kSurveyRich;
}

// The manager of the mare's farm speaks, but the skill level that allows the survey and the
// experience it earns belong to the player's manager. Marking factors as known is what lets
// NeedsPedigreeSurvey turn false on a later visit.
void RunPedigreeSurvey(uint32_t mare)
{
    if (!NeedsPedigreeSurvey(mare)) return;
    const uint32_t v = PedigreeSurveyValue(mare);
    const uint32_t farm = GetBroodmareFarm(mare);
    g_MessageEngine.SetMareSubject(mare, 0);
    ShowMessage(FarmManagerToPersonId(GetFarmManager(farm)), GetMessageText(PedigreeSurveyRemark(v)), g_MainWindowHandle);
    const uint32_t self = GetBroodmarePedigree(mare);
    uint16_t ancestors[14];
    if (PedigreeAncestors(GetPedigreeSire(self), GetPedigreeDam(self), ancestors, 0))
        for (uint16_t a : ancestors)
            if (a < kPedigreeNone) SetPedigreeFactorKnown(a, 1);
    SetPedigreeFactorKnown(self, 1);
    AddFarmManagerPedigreeExp(GetFarmManager(kPlayerFarm), 5);
}
