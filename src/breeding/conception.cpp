/*
 * Moves mares out of the unconfirmed state and shows the player how their own mares fared.
 * RunConceptionMonth drives it: the player's mares are rolled one at a time first, so in June the
 * quota step can count how many are in foal and find none of them still undecided. The quotas then
 * rank the remaining mares by region, and mates are cleared last, because both the chance formula
 * and the result list read them. Pregnancy state in the broodmare database is what the steps
 * share. The result screen keeps its own sorted copy of the mare ids and reads the rest from the
 * database as it draws.
 */
#include "breeding/conception.h"

#include <algorithm>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/merge_sorter.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

// A booked mare waits in state 3 and leaves it here for 1 or 2. A mare set to 2 in May can be
// booked again for June, as delegated mating accepts that state.
constexpr uint32_t kInFoal = 1, kNotInFoal = 2, kUnconfirmed = 3;
constexpr int32_t kPlayerChanceCap = 99;
constexpr uint32_t kFirstRemoteLocation = 8;  // 英国, 愛国, 仏国, 香港 and 豪州 count as one area

bool IsRemoteLocation(uint32_t location) { return location >= kFirstRemoteLocation && location < kFarmLocations; }

// The player's mares awaiting their check, in id order.
std::vector<uint16_t> PlayersUnconfirmedMares()
{
    std::vector<uint16_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnPlayerFarm(m) && GetBroodmarePregnancy(m) == kUnconfirmed)
            mares.push_back(uint16_t(m));
    return mares;
}

void SayAsManager(MessageId message)
{
    // The subject is set before the text is fetched. It counts from the first farm manager's
    // person id, so that person is subject 0.
    const PersonId manager = GetPlayerFarmManagerPersonId();
    g_MessageEngine.SetFarmManagerSubject(uint32_t(manager - kFirstFarmManagerPerson), 0);
    ShowMessage(manager, GetMessageText(message), g_MainWindowHandle);
}

// One region's quota: the mares in state 3 that `inRegion` takes get the key r(10) + chance,
// drawn in id order; the best `quota` conceive, equal keys in id order.
template <typename InRegion>
void FillQuota(InRegion inRegion, uint32_t quota)
{
    // The two vectors run in parallel and are sorted together by key. A chance of 85 with a draw
    // of 3 gives 88, so a mare of chance 80 who draws 9 passes her with 89. With keys 88, 92, 88
    // and a quota of 2, the 92 and the first 88 conceive.
    std::vector<uint16_t> mares;
    std::vector<uint32_t> keys;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmarePregnancy(m) != kUnconfirmed || !inRegion(m)) continue;
        mares.push_back(uint16_t(m));
        // The sum is held at 0 before the cast, since a negative one would become a huge unsigned
        // key and rank first.
        keys.push_back(uint32_t(std::max(0, int32_t(RandomBelow(10)) + GetConceptionChance(m))));
    }
    if (mares.size() > 1)
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), mares.data(), nullptr, uint32_t(mares.size()), 0, CompareUnsigned);
    // A quota of 0 leaves the whole region not in foal; fewer mares than places means they all
    // conceive.
    for (size_t i = 0; i < mares.size(); ++i) SetBroodmarePregnancy(mares[i], i < quota ? kInFoal : kNotInFoal);
}

constexpr int32_t kListX = 180, kListY = 158;
constexpr uint32_t kListPicture = 72;
constexpr int32_t kRowsY = 40, kRowHeight = 24, kTextDown = 4;
// A name takes 18 bytes' room (144 pixels, half-width letters when longer): the columns keep
// a clear gap after the widest name, an age and the widest mate, which ran into one another.
constexpr int32_t kNameX = 16, kAgeX = 176, kMateX = 220, kStateX = 376, kInFoalShift = 8, kBarX = 432;
constexpr uint16_t kTextColour = 1057, kInFoalColour = 0x6800;
constexpr uint32_t kNameBytes = 18;

}  // namespace

// The mare needs a real mate, since his farm, age and health are read by id. Both callers rule out
// mares without one beforehand.
int32_t GetConceptionChance(uint32_t mare)
{
    const uint32_t mate = GetBroodmareMate(mare), farm = GetBroodmareFarm(mare);
    const uint32_t here = GetFarmLocation(farm), there = GetFarmLocation(GetStallionFarm(mate));
    // Sharing a location, or both being in the remote area, is worth 5 points: locations 8 and 9
    // give 75, while 3 and 8 give 70.
    const int32_t base = here == there || (IsRemoteLocation(here) && IsRemoteLocation(there)) ? 75 : 70;
    // Ages are made signed so that old horses lose points instead of wrapping. Division cuts
    // toward zero: a mare of 8 adds 3, one of 19 adds 0, one of 20 takes 1 away. With a stallion
    // of 12 adding 4, an unfoaled mare's 5 and a base of 75, the mare of 8 stands at 87 before
    // health, vet and manager.
    const int32_t a = int32_t(GetBroodmareAge(mare)), b = int32_t(GetStallionAge(mate));
    return (17 - a) / 3 + (24 - b) / 3 + (HasBroodmareFoaled(mare) ? 0 : 5) + int32_t(GetBroodmareHealth2(mare)) +
           int32_t(GetStallionHealth2(mate)) + 5 * int32_t(GetFarmVetLevel(farm)) +
           int32_t(GetFarmManagerBreedingLevel(GetFarmManager(farm))) / 2 + base;
}

uint32_t RunConceptionChecks(uint32_t month)
{
    // The ids are taken before the loop changes any state, because the result list still needs
    // them once the mares have left state 3.
    std::vector<uint16_t> mares = PlayersUnconfirmedMares();
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    uint32_t failed = 0;
    for (uint16_t m : mares) {
        // A mare booked to no stallion cannot conceive.
        const int32_t chance = GetBroodmareMate(m) < kStallionCount ? std::min(kPlayerChanceCap, GetConceptionChance(m)) : 0;
        // A chance of 0 or less fails without a draw, which also keeps a negative value out of the
        // unsigned cast.
        if (chance > 0 && RandomChance(uint32_t(chance))) {
            SetBroodmarePregnancy(m, kInFoal);
            AddFarmManagerBreedingExp(manager, 1 + RandomBelow(2));
        } else {
            SetBroodmarePregnancy(m, kNotInFoal);
            ++failed;
        }
    }
    // By now the states and the manager's experience are written, so automatic advance skips just
    // the report and the list.
    if (mares.empty() || IsAutoAdvanceActive()) return uint32_t(mares.size());
    ConceptionResultScreen screen;
    // The list opens first and the manager speaks over it; the modal loop then holds here until
    // the player is done.
    screen.Build(uint32_t(mares.size()), mares.data());
    SayAsManager(month == kConceptionMay ? msg::kConceptionReportMay : msg::kConceptionReportJune);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
    // The retry hint belongs to May of the first game year, when a failed mare still has June
    // ahead of her.
    if (GetGameYearCounter() == 0 && month == kConceptionMay && failed > 0) SayAsManager(msg::kConceptionRetryHint);
    return uint32_t(mares.size());
}

// Mares without a mate must be closed first: left in state 3 they would enter FillQuota, which
// asks for their mate's farm and age.
void FillConceptionQuotas()
{
    // A mare that no stallion was found for stays open and leaves her place to the others.
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmarePregnancy(m) == kUnconfirmed && GetBroodmareMate(m) >= kStallionCount)
            SetBroodmarePregnancy(m, kNotInFoal);
    uint32_t playersInFoal = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        playersInFoal += !IsBroodmareSlotFree(m) && IsBroodmareOnPlayerFarm(m) && GetBroodmarePregnancy(m) == kInFoal;
    // The player's mares in foal use up home places, so 12 of them leave 688. The min stops the
    // unsigned subtraction from wrapping if they ever exceed 700.
    FillQuota(IsBroodmareOnDomesticFarm, kDomesticCropQuota - std::min(playersInFoal, kDomesticCropQuota));
    FillQuota(IsBroodmareInAmerica, kForeignCropQuota);
    FillQuota(IsBroodmareInEurope, kForeignCropQuota);
}

void RunConceptionMonth(uint32_t month)
{
    RunConceptionChecks(month);
    if (month != kConceptionJune) return;
    FillConceptionQuotas();
    // This runs after the player has closed the result list, which prints each mate's name. Mares
    // in foal keep their mate.
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmarePregnancy(m) == kNotInFoal) SetBroodmareMate(m, kStallionNone);
    for (uint32_t s = 0; s < kStallionCount; ++s) SetStallionBookFull(s, 0);
}

void ShowConceptionResults(uint32_t count, const uint16_t* mares)
{
    ConceptionResultScreen screen;
    screen.Build(count, mares);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

// ---- The result list ----------------------------------------------------------------------------

void ConceptionResultScreen::Build(uint32_t count, const uint16_t* mares)
{
    // The count is cut to the room in mares_, and the ids are copied, so sorting leaves the
    // caller's array as it was.
    count_ = std::min<uint32_t>(count, std::size(mares_));
    std::copy(mares, mares + count_, mares_);
    std::vector<uint32_t> prices(count_);
    for (uint32_t i = 0; i < count_; ++i) prices[i] = GetBroodmarePrice(mares_[i]);
    if (count_ > 1) MergeSortArray<uint32_t, uint16_t, uint16_t>(prices.data(), mares_, nullptr, count_, 0, CompareUnsigned);
    top = 0;
    Prepare(kConceptionScreenId);
    if (count_ > uint32_t(kVisibleRows)) {
        bar = new VScrollBar;
        bar->minimum = 0;
        // The maximum is the row count and the page size is ten, but the furthest first row is the
        // count less ten, which ScrollTo enforces.
        bar->maximum = int32_t(count_);
        bar->pageSize = kVisibleRows;
        bar->position = 0;
        bar->SetKind(0);
        bar->Place(Rect(kListX + kBarX, kListY + kRowsY, 16, kRowHeight * kVisibleRows));
        AddChild(bar);
    }
    OpenAnimated(*this, 0);
}

void ConceptionResultScreen::Close()
{
    // The bar is detached before it is deleted, and clearing the pointer lets a second Close pass
    // over it.
    if (bar) {
        RemoveChild(bar);
        delete bar;
        bar = nullptr;
    }
    ClosableScreen::Close();
}

void ConceptionResultScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_PictureArchive6.DrawPicture(kListPicture, kListX, kListY, 4, this);
    for (int32_t k = 0; k < kVisibleRows; ++k) {
        const uint32_t row = uint32_t(top + k);
        if (row >= count_) break;
        const uint32_t mare = mares_[row], mate = GetBroodmareMate(mare);
        const bool inFoal = GetBroodmarePregnancy(mare) == kInFoal;
        const int32_t y = kListY + kRowsY + kRowHeight * k + kTextDown;
        SetTextColour(4, inFoal ? kInFoalColour : kTextColour, 0);
        PrintTextFit(kListX + kNameX, y, GetBroodmareName(mare), kNameBytes);
        char age[16];
        FormatToBuffer(age, "%y歳", GetBroodmareAge(mare));
        PrintText(kListX + kAgeX, y, age, sizeof age);
        PrintTextFit(kListX + kMateX, y, mate < kStallionCount ? GetStallionName(mate) : "－－－－", kNameBytes);
        // The shorter word is two 16-pixel characters against three, 32 pixels against 48, so the
        // shift of 8 centres it under the longer one.
        PrintText(kListX + kStateX + (inFoal ? kInFoalShift : 0), y, inFoal ? "受胎" : "不受胎", 16);
    }
    SetTextColour(4, kTextColour, 0);
    if (bar) bar->Redraw();
}

// With 25 mares the first row stays within 0 to 15; with ten or fewer it stays 0. The bar gets the
// clamped row even when the list does not move, so its thumb cannot rest past the end.
void ConceptionResultScreen::ScrollTo(int32_t row)
{
    const int32_t next = std::clamp(row, 0, std::max(0, int32_t(count_) - kVisibleRows));
    if (bar) bar->position = next;
    if (next == top) return;
    top = next;
    Redraw();
}

void ConceptionResultScreen::OnNotify(Event& e)
{
    ClosableScreen::OnNotify(e);
    static constexpr int32_t kMoves[] = {kScrollUp, kScrollDown, kScrollThumbId, kScrollThumbV, kScrollTrackId, kScrollPageUp, kScrollPageDown};
    // The bar's own position is the source here: whichever scroll action is reported, the list
    // follows to where the bar now stands.
    if (bar && std::find(std::begin(kMoves), std::end(kMoves), e.result) != std::end(kMoves)) ScrollTo(bar->position);
}

int ConceptionResultScreen::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || !bar) return taken;
    int32_t lines = g_App.scrollLines;
    // The system setting of -1 means a page per wheel step, and larger settings are held to one
    // page so that no row is skipped. At 3 lines, one step up from row 12 leads to row 9.
    if (lines == -1 || lines >= kVisibleRows) lines = kVisibleRows;
    ScrollTo(top - e.wheelSteps * lines);
    return taken;
}
