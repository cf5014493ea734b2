/*
 * Runs the catalogue of a sale, where the player picks a lot from the list or on the word of an
 * adviser, and the talks about a single lot. The same code serves the three sales: helpers ask
 * GetSaleKind whether a lot id is a broodmare or a young horse and which message fits, so the kind
 * must be set before any entry point is called. A button leads to RunLotList or RunPick; a
 * confirmed lot is stored in the screen, the modal loop ends and RunCatalogue returns it. The last
 * pick's message and adviser are kept in globals for the window hooks.
 */
#include "breeding/sale_catalogue.h"

#include <algorithm>
#include <vector>

#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "game/home_panels.h"
#include "platform/audio.h"
#include "screens/info/command_icons.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "screens/lists/list_screens.h"
#include "ui/ambient_sounds.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

namespace {

bool IsMareSale() { return GetSaleKind() == kBroodmareSale; }
bool IsTrainingSale() { return GetSaleKind() == kTrainingSale; }
// The value for no lot differs by kind, so results are compared with this and not with a fixed
// number.
uint32_t NoLot() { return IsMareSale() ? kBroodmareNone : kFoalNone; }
// Per sale kind: young horse, training, broodmare.
uint32_t ByKind(uint32_t young, uint32_t training, uint32_t mare)
{
    return IsMareSale() ? mare : IsTrainingSale() ? training : young;
}

uint32_t LotSpeed(uint32_t lot) { return IsMareSale() ? GetBroodmareSpeed(lot) : GetFoalSpeed(lot); }
uint32_t LotTemperament(uint32_t lot) { return IsMareSale() ? GetBroodmareTemperament(lot) : GetFoalTemperament(lot); }
uint32_t LotHealth2(uint32_t lot) { return IsMareSale() ? GetBroodmareHealth2(lot) : GetFoalHealth2(lot); }
// The mare whose race record speaks for the lot: the mare herself, or the young horse's dam.
uint32_t RecordMare(uint32_t lot) { return IsMareSale() ? lot : GetFoalDam(lot); }

std::vector<uint16_t> BuyableLots()
{
    std::vector<uint16_t> lots;
    // The sale's own order is kept, which matters where FindSaleTip settles equal lots by the
    // first one met.
    const uint16_t* all = GetSaleLots();
    for (uint32_t k = 0; k < GetSaleLotCount(); ++k)
        if (IsSaleLotBuyable(all[k])) lots.push_back(all[k]);
    return lots;
}

uint32_t g_PickMessage = 0;

}  // namespace

// ---- The rules ---------------------------------------------------------------------------------------

uint32_t EstimateLotSpeed(uint32_t lot)
{
    static constexpr uint32_t kPercent[4][5] = {
        {90, 95, 100, 105, 110}, {92, 96, 100, 104, 108}, {96, 98, 100, 102, 104}, {100, 100, 100, 100, 100}};
    // The better the adviser's judgement class, the narrower the row; class 5 and above reads the
    // speed exactly.
    const uint32_t judgement = GetTrainerSkill1Class(GetSaleAdviser());
    const uint32_t row = judgement >= 5 ? 3 : judgement == 4 ? 2 : judgement == 3 ? 1 : 0;
    const uint32_t price = IsMareSale() ? GetBroodmarePriceValue(lot) : GetFoalValue(lot);
    // Price misleads a weak judge. A speed of 60 priced at 2000 is taken for 60 * 90 / 100 = 54 on
    // the first row, and for 66 when priced at 10000 or more. The middle band is read correctly on
    // each row.
    const uint32_t band = price <= 2499 ? 0 : price <= 4999 ? 1 : price <= 7499 ? 2 : price <= 9999 ? 3 : 4;
    return LotSpeed(lot) * kPercent[row][band] / 100;
}

int IsManagerLenient(uint32_t lot)
{
    // The lot id decides, not a draw, so the same manager judges the same lot alike each time he
    // is asked. Lot 10 is judged strictly by classes 3, 4 and 5 and leniently by the default; lot
    // 12 is lenient for all but class 5.
    switch (GetFarmManagerAppraisalClass(GetPlayerFarmManager())) {
    case 5: return 0;
    case 4: return lot % 4 == 0;
    case 3: return lot % 3 == 0;
    default: return lot % 2 == 0;  // classes 1 and 2, and a manager of no class
    }
}

uint32_t FindSaleTip()
{
    // There is no tip without the flag, nor once an auction has been held.
    if (!IsSaleTipFlagSet() || IsSaleAuctionHeld()) return NoLot();
    uint32_t best = NoLot(), bestKey = 0;
    for (uint16_t lot : BuyableLots()) {
        const uint32_t speed = LotSpeed(lot);
        // A tip needs a real speed of 65 or more; this is the lot's own speed, not the adviser's
        // estimate.
        if (speed <= 64) continue;
        // Speed fills the upper half of the key and price the lower, so price only decides between
        // equal speeds, as long as it stays below 65536. With both equal the earlier lot stays.
        const uint32_t key = speed * 65536 + (IsMareSale() ? GetBroodmarePrice(lot) : GetFoalValueCode(lot));
        if (key > bestKey) best = lot, bestKey = key;
    }
    return best;
}

PersonId SaleAdviserPerson(SaleAdviserKind adviser)
{
    switch (adviser) {
    case kSecretaryPick: return GetSelectedSpecialPersonId();
    case kManagerPick: return GetPlayerFarmManagerPersonId();
    default: return TrainerToPersonId(GetSaleAdviser());
    }
}

SalePick PickSaleLot(SaleAdviserKind adviser)
{
    using Test = bool (*)(uint32_t);
    // The tests are plain function pointers, so their lambdas can capture nothing. That is why
    // grade below is static: they can use it without a capture.
    struct Rung {
        Test test;
        uint32_t message;
    };
    const bool mare = IsMareSale();
    // The temperament and health grades the manager asks for, one lower when lenient.
    static auto grade = [](uint32_t lot, uint32_t strictTemper, uint32_t strictHealth) {
        const uint32_t ease = IsManagerLenient(lot) ? 1 : 0;
        return LotSpeed(lot) > 54 && LotTemperament(lot) >= strictTemper - ease && LotHealth2(lot) >= strictHealth - ease;
    };
    // The rungs go from the most to the least demanding. The first rung that any buyable lot
    // passes gives the pick and its message; last is said when none does.
    std::vector<Rung> ladder;
    uint32_t last = 0;
    switch (adviser) {
    case kSecretaryPick:
        // The first rung wants a G1 win of the record mare, then come progeny class 3, a best win
        // of her own and progeny class 2. The lot itself must have a speed of 55 or more on each
        // rung.
        ladder = {{[](uint32_t l) { return GetBroodmareG1Wins(RecordMare(l)) > 0 && LotSpeed(l) > 54; },
                   mare ? msg::kMarePickPedigree0 : msg::kFoalPickPedigree0},
                  {[](uint32_t l) { return GetBroodmareBestProgenyClass(RecordMare(l)) == 3 && LotSpeed(l) > 54; },
                   mare ? msg::kMarePickPedigree1 : msg::kFoalPickPedigree1},
                  {[](uint32_t l) { return GetBroodmareBestWin(RecordMare(l)) != 0xFFFF && LotSpeed(l) > 54; },
                   mare ? msg::kMarePickPedigree2 : msg::kFoalPickPedigree2},
                  {[](uint32_t l) { return GetBroodmareBestProgenyClass(RecordMare(l)) == 2 && LotSpeed(l) > 54; },
                   mare ? msg::kMarePickPedigree3 : msg::kFoalPickPedigree3}};
        last = mare ? msg::kMarePickPedigreeNone : msg::kFoalPickPedigreeNone;
        break;
    case kManagerPick:
        // For a lenient lot the first rung asks for 2 and 2 in place of 3 and 3, the second for 1
        // and 2.
        ladder = {{[](uint32_t l) { return grade(l, 3, 3); }, mare ? msg::kMarePickHealth0 : msg::kFoalPickHealth0},
                  {[](uint32_t l) { return grade(l, 2, 3); }, mare ? msg::kMarePickHealth1 : msg::kFoalPickHealth1},
                  {[](uint32_t l) {
                       // Only the temperament is eased on this rung; the health grade stays at 2
                       // for a lenient lot too.
                       return LotSpeed(l) > 54 && LotTemperament(l) >= 3 - (IsManagerLenient(l) ? 1u : 0u) &&
                              LotHealth2(l) >= 2;
                   },
                   mare ? msg::kMarePickHealth2 : msg::kFoalPickHealth2}};
        last = mare ? msg::kMarePickHealthNone : msg::kFoalPickHealthNone;
        break;
    case kTrainerPick: {
        // A tip goes before the trainer's own judgement and skips the ladder.
        const uint32_t tip = FindSaleTip();
        if (tip != NoLot()) return {tip, mare ? msg::kMarePickTip : msg::kFoalPickTip};
        // The first rung adds one demand that depends on the sale: quality for a mare, training
        // time for a training lot, reputation for a young horse. The second rung drops it and
        // keeps the estimated speed above 57.
        Test first = mare                ? Test([](uint32_t l) { return GetBroodmareQuality(l) >= 50 && EstimateLotSpeed(l) > 57; })
                     : IsTrainingSale() ? Test([](uint32_t l) { return GetFoalTrainingTime(l) <= 113 && EstimateLotSpeed(l) > 57; })
                                        : Test([](uint32_t l) { return GetFoalReputation(l) >= 40 && EstimateLotSpeed(l) > 57; });
        ladder = {{first, ByKind(msg::kFoalPickSpeed0, msg::kTrainingPickSpeed0, msg::kMarePickSpeed0)},
                  {[](uint32_t l) { return EstimateLotSpeed(l) > 57; },
                   ByKind(msg::kFoalPickSpeed1, msg::kTrainingPickSpeed1, msg::kMarePickSpeed1)}};
        last = ByKind(msg::kFoalPickSpeedNone, msg::kTrainingPickSpeedNone, msg::kMarePickSpeedNone);
        break;
    }
    }
    const std::vector<uint16_t> lots = BuyableLots();
    for (const Rung& rung : ladder) {
        uint32_t best = NoLot(), bestKey = 0;
        for (uint16_t lot : lots) {
            if (!rung.test(lot)) continue;
            // Mares are ranked by youth and young horses by value: a mare of 5 scores 15, one of
            // 20 or older scores 0.
            const uint32_t key = mare ? 20 - std::min<uint32_t>(GetBroodmareAge(lot), 20) : GetFoalValue(lot);
            // A key of 0 is possible, so the first passing lot is taken by the NoLot test and not
            // by its key. Each later lot of equal key replaces the holder half the time; of three
            // equal lots the last wins in 50 of 100 cases, the others in 25 each.
            if (best == NoLot() || key > bestKey || (key == bestKey && RandomChance(50))) best = lot, bestKey = key;
        }
        if (best != NoLot()) return {best, rung.message};
    }
    return {NoLot(), last};
}

uint16_t SaleLotRowColour(uint16_t mark, uint32_t lot)
{
    // A marked row keeps the mark's colour whether or not the lot can be bought.
    if (mark) return 0x6800;
    return IsSaleLotBuyable(lot) ? 1057 : 23254;
}

uint32_t SaleLotRefusal(uint32_t lot)
{
    // Zero means there is no refusal, which callers test directly. The tests below go from the
    // particular reasons to the price, which is given when none of them applies; a new ground for
    // refusal needs its own test before that.
    if (IsSaleLotBuyable(lot)) return 0;
    if (IsMareSale()) {
        if (!IsBroodmareOnSale(lot)) return msg::kMareLotNotConsigned;
        if (GetBroodmareFarm(lot) == kPlayerFarm) return msg::kMareLotAtPlayerFarm;
        return msg::kMareLotTooDear;
    }
    if (GetFoalOwner(lot) < kOwnerNone) return IsTrainingSale() ? msg::kTrainingLotOwned : msg::kFoalLotOwned;
    // Having bred the horse is a reason only at the young horse sale.
    if (!IsTrainingSale() && GetFoalBreederFarm(lot) == kPlayerFarm) return msg::kFoalLotOwnBred;
    return IsTrainingSale() ? msg::kTrainingLotTooDear : msg::kFoalLotTooDear;
}

uint32_t SaleLeaveQuestion()
{
    // Mare purchases are counted by farm, those of young horses by owner.
    const bool bought = IsMareSale() ? GetSaleFarmPurchases(kPlayerFarm) > 0 : GetSaleOwnerPurchases(kPlayerOwner) > 0;
    if (bought) return ByKind(msg::kFoalLeaveAskBought, msg::kTrainingLeaveAskBought, msg::kMareLeaveAskBought);
    return ByKind(msg::kFoalLeaveAsk, msg::kTrainingLeaveAsk, msg::kMareLeaveAsk);
}

// Zero until the first pick, then the message of the latest one, also when it found no lot.
uint32_t GetSalePickMessage() { return g_PickMessage; }

// ---- Speech ------------------------------------------------------------------------------------------

namespace {

void Say(PersonId speaker, uint32_t message)
{
    // Subjects and numbers named in the message must be set in the message engine before this
    // call, since the text is fetched and spoken here at once.
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(speaker, GetMessageText(message), 1, 1);
    g_MessageWindow.Close();
}

int Ask(PersonId speaker, uint32_t message)
{
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    const int yes = g_MessageWindow.SayAsAndAsk(speaker, GetMessageText(message), kYesNoStyle, 1);
    g_MessageWindow.Close();
    return yes;
}

void SetLotSubject(uint32_t lot)
{
    if (IsMareSale()) g_MessageEngine.SetMareSubject(lot, 0);
    else g_MessageEngine.SetFoalSubject(lot, 0);
}

// A lot the player cannot buy is explained and not taken; a buyable one is confirmed.
int ConfirmLot(uint32_t lot)
{
    SetLotSubject(lot);
    // A refused lot returns 0 without a question. The subject is set above because both the
    // refusal and the question speak of the lot.
    if (const uint32_t refusal = SaleLotRefusal(lot)) {
        Say(GetSelectedSpecialPersonId(), refusal);
        return 0;
    }
    return Ask(GetSelectedSpecialPersonId(), ByKind(msg::kFoalListConfirm, msg::kTrainingListConfirm, msg::kMareListConfirm));
}

// The lot windows a row opens: with the manager's comment.
constexpr int32_t kLotBrowseFlags = 8;

uint32_t RunLotList()
{
    std::vector<uint16_t> ids(GetSaleLots(), GetSaleLots() + GetSaleLotCount());
    // The list functions get no count, so the value for no lot closes the ids.
    ids.push_back(uint16_t(NoLot()));
    // One lot: a row opens its window, whose choose button asks before it takes the lot.
    ListSetup setup;
    setup.maximumMarks = 1;
    const uint32_t lot =
        IsMareSale() ? ChooseBroodmareFromList(ids.data(), kLotBrowseFlags, setup, 0, SaleLotRowColour, ConfirmLot, nullptr)
                     : ChooseFoalFromList(ids.data(), kLotBrowseFlags, setup, IsTrainingSale() ? 1 : 0, SaleLotRowColour,
                                          ConfirmLot, nullptr);
    // Anything at or above the value for no lot is folded into it, so the callers have one value
    // to test.
    return lot < NoLot() ? lot : NoLot();
}

void SayPickReason(SaleAdviserKind adviser, uint32_t lot)
{
    SetLotSubject(lot);
    // The secretary's reasons rest on the record mare, so her best win is made the race subject
    // before the message is spoken.
    if (adviser == kSecretaryPick) g_MessageEngine.SetRaceSubject(GetBroodmareBestWin(RecordMare(lot)), 0);
    Say(SaleAdviserPerson(adviser), g_PickMessage);
}

// The mare window of a pick: closing, the manager's comment, the reason again (icon 20, which
// runs the hook) and choose mode, viewed only.
constexpr int32_t kSaleMareWindowFlags = 0x18F | kMareHookCommand;
// The young horse's card of a pick: closing, the manager's comment and choose mode, viewed only.
constexpr int32_t kSaleFoalCardFlags = 0x50F;
// The window hooks are handed only the lot, so the adviser who speaks is kept here; RunPick sets
// it before it opens the window.
SaleAdviserKind g_PickAdviser = kSecretaryPick;

int32_t SayPickReasonOverWindow(uint32_t lot)
{
    SayPickReason(g_PickAdviser, lot);
    return kInfoRunModal;
}
int32_t ConfirmLotOverWindow(uint32_t lot) { return ConfirmLot(lot) ? 1 : 0; }

uint32_t RunPick(SaleAdviserKind adviser)
{
    const SalePick pick = PickSaleLot(adviser);
    // Stored before a window opens, because the hook reads it when the reason is spoken.
    g_PickMessage = pick.message;
    if (pick.lot == NoLot()) {
        Say(SaleAdviserPerson(adviser), pick.message);
        return NoLot();
    }
    if (IsMareSale()) {
        // The adviser gives the reason over the mare's window; its choose button takes her.
        g_PickAdviser = adviser;
        const int32_t result = ShowMareWindow(pick.lot, kSaleMareWindowFlags, 1, 0, SayPickReasonOverWindow,
                                              ConfirmLotOverWindow);
        // The lot is taken only when the window ends with the choose result; any other ending
        // counts as no lot.
        return result == kInfoChoose ? pick.lot : NoLot();
    }
    // The adviser gives the reason over the young horse's card; its choose button takes it.
    g_PickAdviser = adviser;
    const int32_t result =
        ShowFoalCard(pick.lot, kSaleFoalCardFlags, 1, 0, SayPickReasonOverWindow, ConfirmLotOverWindow);
    return result == kInfoChoose ? pick.lot : NoLot();
}

// ---- The screen ----------------------------------------------------------------------------------------

constexpr uint16_t kCatalogueId = 3840, kButtonPanelId = 3841;
constexpr uint16_t kLeaveCommand = 172, kFirstButtonCommand = 768;
constexpr int32_t kLeaveIcon = 12;
constexpr int kFloorWave = 39, kFloorChannel = 6;
constexpr int32_t kBackground = 106, kButtonPanelImage = 1824;

// The four buttons' pictures: the normal picture, the click's ten frames, the normal again.
#define CATALOGUE_FRAMES(base, first)                                                                             \
    {                                                                                                              \
        base, first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7, first + 8,        \
            first + 9, base, -1                                                                                    \
    }
// Each row has 13 entries, the closing -1 included, so a change in the number of frames must
// change the array size too.
constexpr int32_t kButtonFrames[4][13] = {CATALOGUE_FRAMES(3021, 3022), CATALOGUE_FRAMES(3032, 3033),
                                          CATALOGUE_FRAMES(3785, 3043), CATALOGUE_FRAMES(3053, 3476)};
#undef CATALOGUE_FRAMES
constexpr int32_t kButtonY[4] = {13, 52, 91, 130};

class SaleCatalogueButtons : public Panel {
public:
    AnimatedButton* buttons[4] = {};
    SaleCatalogueButtons()
    {
        // The panel is 120 wide and waits at x 800, just outside the 800 wide screen. It reaches
        // 680 in three steps of 40.
        PanelMotion motion;
        motion.hiddenA = Point(800, 304);
        motion.shown = Point(680, 304);
        motion.hiddenB = Point(800, 304);
        motion.stepA = motion.stepB = 40;
        Panel::Create(kButtonPanelId, 0x8080, 800, 304, 120, 192, motion, 0xFFFF);
        for (int32_t i = 0; i < 4; ++i) {
            // The commands run from 768 to 771 in the order of the buttons, and RunButton turns
            // them back into a choice by that order.
            buttons[i] = new AnimatedButton(uint16_t(kFirstButtonCommand + i), Rect(16, kButtonY[i], 88, 48),
                                            Rect(0, 0, 88, 48), 0xFFFF, 1, kButtonFrames[i], -1);
            AddChild(buttons[i]);
        }
    }
    ~SaleCatalogueButtons() override
    {
        for (AnimatedButton*& b : buttons) {
            // Each button is detached before it is deleted, so the panel holds no pointer to a
            // deleted child.
            RemoveChild(b);
            delete b;
            b = nullptr;
        }
    }
    void Draw() override { g_ImageCache.DrawImage(kButtonPanelImage, 0, 0, 0, this, 0); }
};

class SaleCatalogueScreen : public Screen {
public:
    DateMoneyPanel dateMoney;
    SaleCatalogueButtons buttons;
    CommandIconButton* leave = nullptr;
    // Stays at the value for no lot unless RunButton stores one, which is how RunCatalogue tells a
    // choice from leaving.
    uint32_t chosen;
    // Set while a command runs, so a second click or the other mouse button cannot start another
    // one under an open talk or list.
    bool busy = false;

    SaleCatalogueScreen() : chosen(NoLot()) {}
    ~SaleCatalogueScreen() override
    {
        // The button is made in Open, so it is still null if the screen was never opened.
        if (leave) {
            RemoveChild(leave);
            delete leave;
        }
    }

    void Open()
    {
        Create(g_MainWindowHandle, kCatalogueId, 0, 0, 0, 800, 600, 0xFFFF);
        // The leave button is the only child made with new here and freed by the destructor; the
        // two panels are members and are just attached.
        leave = new CommandIconButton(kLeaveIcon, 714, 1);
        AddChild(&dateMoney);
        AddChild(&buttons);
        AddChild(leave);
        OpenAnimated(*this, 0);
        g_AudioSystem.PlaySound(kFloorWave, 0, kFloorChannel, plat::kWaveLoop);
    }
    // Slid out, unless a lot was chosen: then the screen goes at once.
    void CloseScreen(bool instant)
    {
        CloseAnimated(*this, instant ? 1 : 0);
        g_AudioSystem.StopChannel(kFloorChannel, 0, 1);
        // The member panels are detached before the window closes; the leave button is left to the
        // destructor.
        RemoveChild(&dateMoney);
        RemoveChild(&buttons);
        Window::Close();
    }

    void Announce()
    {
        Say(GetSelectedSpecialPersonId(), ByKind(msg::kFoalCatalogueOpen, msg::kTrainingCatalogueOpen, msg::kMareCatalogueOpen));
        // The number has to be in place before the second message, which is about the purchases
        // left.
        g_MessageEngine.SetNumber(GetSalePurchasesLeft(), 0);
        Say(GetSelectedSpecialPersonId(), ByKind(msg::kFoalCatalogueLeft, msg::kTrainingCatalogueLeft, msg::kMareCatalogueLeft));
    }

    void Draw() override { g_PictureArchive6.DrawPicture(kBackground, 0, 0, 0, this); }

    void OnTick(Event& e) override
    {
        TickChildPanels(*this, e);
        // Starts the floor sound again whenever its channel has fallen silent.
        if (!g_AudioSystem.ChannelIsPlaying(kFloorChannel)) g_AudioSystem.PlaySound(kFloorWave, 0, kFloorChannel, plat::kWaveLoop);
        PlayAmbientSounds(0);
    }

    void AskToLeave()
    {
        // Setting the modal result to 0 ends the loop. As chosen is not touched, the catalogue
        // then returns no lot.
        if (Ask(GetSelectedSpecialPersonId(), SaleLeaveQuestion())) g_ModalResult = 0;
    }

    void RunButton(uint32_t command)
    {
        // The buttons are slid away fully before the list or window opens over the screen.
        buttons.SlideOutToB(1);
        Panel::RunSlides(*this, 1);
        // Command 768 is the list. The others are shifted down to adviser kinds, 769 becoming kind
        // 0, so the order of the buttons and of SaleAdviserKind must agree.
        const uint32_t lot = command == kFirstButtonCommand ? RunLotList() : RunPick(SaleAdviserKind(command - kFirstButtonCommand - 1));
        // With a lot chosen the panel stays out, since the screen closes at once; otherwise it
        // slides back for another try.
        if (lot != NoLot()) {
            chosen = lot;
            g_ModalResult = 0;
            return;
        }
        buttons.SlideIn(1);
        Panel::RunSlides(*this, 1);
    }

    void OnNotify(Event& e) override
    {
        // Clicks are dropped while a command runs or a panel still moves.
        if (e.type != EventButton1 || busy || Panel::IsAnyChildSliding(*this)) return;
        // Only the low 12 bits are compared with the commands.
        const uint32_t command = e.result & 0x0FFF;
        busy = true;
        if (command == kLeaveCommand) AskToLeave();
        else if (command >= kFirstButtonCommand && command < kFirstButtonCommand + 4u) RunButton(command);
        busy = false;
    }
    int OnButton2(Event&) override
    {
        // The second button is a short way to the leave question and obeys the same two conditions
        // as a click.
        if (busy || Panel::IsAnyChildSliding(*this)) return 1;
        busy = true;
        AskToLeave();
        busy = false;
        return 1;
    }
};

uint32_t RunCatalogue()
{
    SaleCatalogueScreen screen;
    screen.Open();
    // The greeting is spoken before the loop starts, so the buttons answer only after it.
    screen.Announce();
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen(screen.chosen != NoLot());
    return screen.chosen;
}

}  // namespace

// The three entry points share one run; the sale kind, not the function called, decides what is
// shown and which ids come back.
uint32_t ChooseSaleMare() { return RunCatalogue(); }
uint32_t ChooseSaleYoungHorse() { return RunCatalogue(); }
uint32_t ChooseTrainingSaleLot() { return RunCatalogue(); }

// ---- The lot talks -------------------------------------------------------------------------------------

namespace {

void AdviseOnLot(uint32_t lot)
{
    const bool mare = IsMareSale();
    SetLotSubject(lot);
    // A lot the player cannot buy gets the reason alone, and no bidders are drawn up for it.
    if (const uint32_t refusal = SaleLotRefusal(lot)) {
        Say(GetSelectedSpecialPersonId(), refusal);
        return;
    }
    // The farm manager.
    g_MessageEngine.SetFarmManagerSubject(GetPlayerFarmManager(), 0);
    // Number 0 is used again further down for the estimate and the training time, so each value
    // must be set right before the message that needs it.
    g_MessageEngine.SetNumber(lot, 0);
    g_MessageEngine.SetNumber(GetSaleLotNumber(lot), 1);
    for (uint32_t m : {ByKind(msg::kFoalLotManager1, msg::kTrainingLotManager1, msg::kMareLotManager1),
                       ByKind(msg::kFoalLotManager2, msg::kTrainingLotManager2, msg::kMareLotManager2)})
        Say(GetPlayerFarmManagerPersonId(), m);
    // The trainer who came along.
    const uint32_t adviser = GetSaleAdviser();
    // Without a trainer along, his two messages are skipped and the talk goes on with the bidders.
    if (adviser < kNoAdviser) {
        g_MessageEngine.SetTrainerSubject(adviser, 0);
        if (mare) {
            // A mare is spoken of by her own best win, a young horse by its sire, its dam and the
            // dam's best win.
            g_MessageEngine.SetRaceSubject(GetBroodmareBestWin(lot), 0);
        } else {
            g_MessageEngine.SetStallionSubject(GetFoalSire(lot), 0);
            g_MessageEngine.SetMareSubject(GetFoalDam(lot), 0);
            g_MessageEngine.SetRaceSubject(GetBroodmareBestWin(GetFoalDam(lot)), 0);
        }
        Say(TrainerToPersonId(adviser), ByKind(msg::kFoalLotAdviser, msg::kTrainingLotAdviser, msg::kMareLotAdviser));
        g_MessageEngine.SetNumber(EstimateLotSpeed(lot), 0);
        Say(TrainerToPersonId(adviser), ByKind(msg::kFoalLotEstimate, msg::kTrainingLotEstimate, msg::kMareLotEstimate));
    }
    // Who will bid: chosen again when the auction opens.
    if (mare) ChooseMareBidders(lot);
    else ChooseYoungHorseBidders(lot);
    // Refers to the sale's shared bidders, which the call above has just filled for this lot, so
    // it must come after that call.
    const SaleBidders& b = GetSaleBidders();
    const PersonId secretary = GetSelectedSpecialPersonId();
    if (IsTrainingSale()) g_MessageEngine.SetNumber(GetFoalTrainingTime(lot), 0);
    Say(secretary, ByKind(msg::kFoalLotBidders, msg::kTrainingLotBidders, msg::kMareLotBidders));
    if (mare) {
        // At most two farms are named. Five bidders get the same message as two, with the first
        // two as subjects.
        for (uint32_t k = 0; k < std::min<uint32_t>(b.count, 2); ++k) g_MessageEngine.SetFarmSubject(b.id[k], k);
        Say(secretary, b.count == 0   ? msg::kMareLotNoBidder
                       : b.count == 1 ? msg::kMareLotOneBidder
                                      : msg::kMareLotTwoBidders);
        return;
    }
    for (uint32_t k = 0; k < std::min<uint32_t>(b.count, 2); ++k) g_MessageEngine.SetOwnerSubject(b.id[k], k);
    // The zeros stand for the mare sale, which has already returned above.
    Say(secretary, b.count == 0   ? ByKind(msg::kFoalLotNoBidder, msg::kTrainingLotNoBidder, 0)
                   : b.count == 1 ? ByKind(msg::kFoalLotOneBidder, msg::kTrainingLotOneBidder, 0)
                                  : ByKind(msg::kFoalLotTwoBidders, msg::kTrainingLotTwoBidders, 0));
    // What follows is spoken by the first bidder, so there has to be one.
    if (b.count == 0) return;
    static constexpr uint32_t kSpecial[2][8] = {
        {msg::kFoalLotSpecial0, msg::kFoalLotSpecial1, msg::kFoalLotSpecial2, msg::kFoalLotSpecial3, msg::kFoalLotSpecial4,
         msg::kFoalLotSpecial5, msg::kFoalLotSpecial6, msg::kFoalLotSpecial7},
        {msg::kTrainingLotSpecial0, msg::kTrainingLotSpecial1, msg::kTrainingLotSpecial2, msg::kTrainingLotSpecial3,
         msg::kTrainingLotSpecial4, msg::kTrainingLotSpecial5, msg::kTrainingLotSpecial6, msg::kTrainingLotSpecial7}};
    const uint32_t first = b.id[0];
    // A slot below 8 gives the owner a line of his own from the table. He is also noted as the
    // lot's announcer, and the remarks by rank are skipped.
    const uint32_t slot = GetSpecialSaleSlot(first);
    g_MessageEngine.SetOwnerSubject(first, 0);
    if (slot < 8) {
        Say(OwnerToPersonId(first), kSpecial[IsTrainingSale() ? 1 : 0][slot]);
        SetSaleLotAnnouncer(lot, first);
        return;
    }
    // Rank 1 is the first choice. With a quota of 3, ranks 2 and 3 get the milder remark and rank
    // 4 says nothing.
    const uint32_t rank = GetSaleOwnerRank(first);
    if (rank == 1) Say(OwnerToPersonId(first), IsTrainingSale() ? msg::kTrainingLotFirstChoice : msg::kFoalLotFirstChoice);
    else if (rank <= GetOwnerSaleQuota(first))
        Say(OwnerToPersonId(first), IsTrainingSale() ? msg::kTrainingLotWithinQuota : msg::kFoalLotWithinQuota);
}

}  // namespace

// All three lead to the same talk, which reads the sale kind itself, so the id must be of the kind
// now on sale.
void AdviseOnSaleMare(uint32_t mare) { AdviseOnLot(mare); }
void AdviseOnSaleYoungHorse(uint32_t foal) { AdviseOnLot(foal); }
void AdviseOnTrainingSaleLot(uint32_t foal) { AdviseOnLot(foal); }
