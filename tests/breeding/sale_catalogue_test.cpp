// The sale catalogue's rules: the trainer's tip and speed estimate, the farm manager's leniency,
// each adviser's ladder of tests with its last line, the lot list's colours and explanations and
// the question before leaving; the screen played as a player plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "breeding/sale_catalogue.h"
#include "breeding/sales.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/farm_managers.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "platform/headless/headless.h"
#include "support/answering.h"
#include "support/window_step_player.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace {

class Catalogue : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        RandomSeed(99);
        SetMoney(500000);
    }

    // Young horses made plain lots: unowned, bred elsewhere, slow, of a dam with no record.
    std::vector<uint16_t> PlainFoals(uint32_t n)
    {
        std::vector<uint16_t> lots;
        for (uint32_t f = 0; f < kFoalCount && lots.size() < n; ++f) {
            if (IsFoalIdFree(f) || IsFoalOwnedByPlayer(f) || GetFoalDam(f) >= kBroodmareNone) continue;
            SetFoalOwner(f, kOwnerNone);
            SetFoalBreederFarm(f, 0);
            SetFoalSpeed(f, 40);
            SetFoalTemperament(f, 0);
            SetFoalHealth2(f, 0);
            SetFoalValueCode(f, 10);
            SetFoalReputation(f, 0);
            const uint32_t dam = GetFoalDam(f);
            SetBroodmareG1Wins(dam, 0);
            SetBroodmareBestProgenyClass(dam, 0);
            SetBroodmareBestWin(dam, 0xFFFF);
            lots.push_back(uint16_t(f));
        }
        SetSaleLots(lots.data(), uint32_t(lots.size()));
        return lots;
    }

    static void SetJudgement(uint32_t trainer, uint32_t level) { g_TrainerTable.Set(trainer, TrainerSkillField(1), level); }
};

// A trainer who is no group member, for the adviser.
uint32_t PlainTrainer()
{
    uint32_t t = 0;
    while (GetTrainerSkillLevel(t, 1) == kTrainerGroupSkill) ++t;
    return t;
}

}  // namespace

TEST_F(Catalogue, TheTipBeforeTheFirstAuctionOnly)
{
    ScopedSale sale(kYoungHorseSale);
    const std::vector<uint16_t> lots = PlainFoals(5);
    SetSaleAdviser(PlainTrainer());
    SetFoalSpeed(lots[0], 70);
    SetFoalValueCode(lots[0], 10);
    SetFoalSpeed(lots[1], 70);
    SetFoalValueCode(lots[1], 30);  // equal speed, the higher price field
    SetFoalSpeed(lots[2], 90);
    SetFoalOwner(lots[2], 5);       // the fastest, but sold already
    SetFoalSpeed(lots[3], 64);      // not above 64
    // Without the flag there is no tip.
    EXPECT_EQ(FindSaleTip(), kFoalNone);
    SetSaleTipFlag(1);
    EXPECT_EQ(FindSaleTip(), lots[1]);
    const SalePick tip = PickSaleLot(kTrainerPick);
    EXPECT_EQ(tip.lot, lots[1]);
    EXPECT_EQ(tip.message, uint32_t(msg::kFoalPickTip));
    // After the first auction the trainer goes by the ladder.
    SetSaleAuctionHeld();
    EXPECT_EQ(FindSaleTip(), kFoalNone);
    EXPECT_NE(PickSaleLot(kTrainerPick).message, uint32_t(msg::kFoalPickTip));
}

TEST_F(Catalogue, SpeedEstimateAtTheBandEdgesForEveryJudgement)
{
    const uint32_t trainer = PlainTrainer();
    {
    ScopedSale sale(kBroodmareSale);
    SetSaleAdviser(trainer);
    uint32_t mare = 0;
    while (IsBroodmareSlotFree(mare)) ++mare;
    SetAbilitySpeed(GetBroodmareAbilityId(mare), 100);
    // Skill levels for the classes 1..5 (class = level / 2); level 0 is of no class.
    const struct {
        uint32_t level;
        uint32_t percent[5];
    } rows[] = {{0, {90, 95, 100, 105, 110}},  {2, {90, 95, 100, 105, 110}}, {4, {90, 95, 100, 105, 110}},
                {6, {92, 96, 100, 104, 108}},  {8, {96, 98, 100, 102, 104}}, {10, {100, 100, 100, 100, 100}}};
    // Price values at the edges: 2499 and 2500 .. 9999 and 10000 (price field x 100, so the
    // edges come from the field's hundreds; 2400 lies in band 0 as 2499 does).
    const struct {
        uint32_t field, band;
    } prices[] = {{24, 0}, {25, 1}, {49, 1}, {50, 2}, {74, 2}, {75, 3}, {99, 3}, {100, 4}};
    for (const auto& r : rows) {
        SetJudgement(trainer, r.level);
        for (const auto& p : prices) {
            SetBroodmarePrice(mare, p.field);
            EXPECT_EQ(EstimateLotSpeed(mare), r.percent[p.band]) << r.level << " " << p.field;
        }
    }
    }
    // Young horses by value (code x 100), a weak judge.
    ScopedSale young(kYoungHorseSale);
    SetSaleAdviser(trainer);
    SetJudgement(trainer, 2);
    const std::vector<uint16_t> lots = PlainFoals(1);
    SetFoalSpeed(lots[0], 100);
    const struct {
        uint32_t code, percent;
    } values[] = {{24, 90}, {25, 95}, {99, 105}, {100, 110}};
    for (const auto& v : values) {
        SetFoalValueCode(lots[0], v.code);
        EXPECT_EQ(EstimateLotSpeed(lots[0]), v.percent) << v.code;
    }
}

TEST_F(Catalogue, TheLenientManagerByAppraisalClass)
{
    const uint32_t manager = GetPlayerFarmManager();
    const struct {
        uint32_t level;
        bool lenient[13];  // ids 0..12
    } cases[] = {
        {10, {}},                                                                           // class 5: never
        {8, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},                                       // class 4: by 4
        {6, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},                                       // class 3: by 3
        {4, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},                                       // class 2: even
        {2, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},                                       // class 1: even
        {0, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},                                       // no class: as 1
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SetFarmManagerAppraisalLevel(manager, c.level), 1);
        for (uint32_t id = 0; id < 13; ++id) EXPECT_EQ(IsManagerLenient(id) != 0, c.lenient[id]) << c.level << " " << id;
    }
}

TEST_F(Catalogue, EachLadderRungAndItsLastLine)
{
    ScopedSale sale(kYoungHorseSale);
    const uint32_t trainer = PlainTrainer();
    SetSaleAdviser(trainer);
    SetJudgement(trainer, 10);  // estimates exactly
    ASSERT_EQ(SetFarmManagerAppraisalLevel(GetPlayerFarmManager(), 10), 1);  // never lenient
    std::vector<uint16_t> lots = PlainFoals(3);
    const uint16_t a = lots[0], b = lots[1];
    // Nothing fits: each ladder's last line.
    EXPECT_EQ(PickSaleLot(kSecretaryPick).lot, kFoalNone);
    EXPECT_EQ(PickSaleLot(kSecretaryPick).message, uint32_t(msg::kFoalPickPedigreeNone));
    EXPECT_EQ(PickSaleLot(kManagerPick).message, uint32_t(msg::kFoalPickHealthNone));
    EXPECT_EQ(PickSaleLot(kTrainerPick).message, uint32_t(msg::kFoalPickSpeedNone));

    // The secretary: from the last rung up, each rung found once the one above it fails.
    const uint32_t dam = GetFoalDam(a);
    SetFoalSpeed(a, 55);
    SetBroodmareBestProgenyClass(dam, 2);
    EXPECT_EQ(PickSaleLot(kSecretaryPick).message, uint32_t(msg::kFoalPickPedigree3));
    SetBroodmareBestWin(dam, 10);
    EXPECT_EQ(PickSaleLot(kSecretaryPick).message, uint32_t(msg::kFoalPickPedigree2));
    SetBroodmareBestProgenyClass(dam, 3);
    EXPECT_EQ(PickSaleLot(kSecretaryPick).message, uint32_t(msg::kFoalPickPedigree1));
    SetBroodmareG1Wins(dam, 1);
    const SalePick pedigree = PickSaleLot(kSecretaryPick);
    EXPECT_EQ(pedigree.lot, a);
    EXPECT_EQ(pedigree.message, uint32_t(msg::kFoalPickPedigree0));
    SetFoalSpeed(a, 54);  // not above 54: nothing
    EXPECT_EQ(PickSaleLot(kSecretaryPick).lot, kFoalNone);

    // The manager: temperament and second health value, speed above 54.
    SetFoalSpeed(b, 60);
    const struct {
        uint32_t temper, health, message;
    } manager[] = {{3, 2, msg::kFoalPickHealth2}, {2, 3, msg::kFoalPickHealth1}, {3, 3, msg::kFoalPickHealth0},
                   {2, 2, msg::kFoalPickHealthNone}};
    for (const auto& m : manager) {
        SetFoalTemperament(b, m.temper);
        SetFoalHealth2(b, m.health);
        EXPECT_EQ(PickSaleLot(kManagerPick).message, m.message) << m.temper << m.health;
    }
    // A lenient manager lets an even id pass one grade lower.
    ASSERT_EQ(SetFarmManagerAppraisalLevel(GetPlayerFarmManager(), 4), 1);
    const uint16_t even = a % 2 == 0 ? a : b % 2 == 0 ? b : lots[2];
    for (uint16_t l : lots) SetFoalSpeed(l, l == even ? 60 : 40);
    SetFoalTemperament(even, 2);
    SetFoalHealth2(even, 2);
    EXPECT_EQ(PickSaleLot(kManagerPick).lot, even);
    EXPECT_EQ(PickSaleLot(kManagerPick).message, uint32_t(msg::kFoalPickHealth0));

    // The trainer: reputation 40 and an estimate above 57, else the estimate alone.
    SetFoalSpeed(even, 58);
    EXPECT_EQ(PickSaleLot(kTrainerPick).message, uint32_t(msg::kFoalPickSpeed1));
    SetFoalReputation(even, 40);
    EXPECT_EQ(PickSaleLot(kTrainerPick).message, uint32_t(msg::kFoalPickSpeed0));
    SetFoalSpeed(even, 57);
    EXPECT_EQ(PickSaleLot(kTrainerPick).message, uint32_t(msg::kFoalPickSpeedNone));

    // A lot the player cannot buy is never picked.
    SetFoalSpeed(even, 70);
    SetFoalOwner(even, 5);
    EXPECT_EQ(PickSaleLot(kTrainerPick).lot, kFoalNone);
}

// The secretary's first pedigree reason names the main win of the mare (or of the dam), her
// biggest graded win, which is not her G1 when that lies beyond the results kept: she calls the
// race a G1 only when it is one, and a mare with G1 wins but no main win recorded is still
// called a G1 winner.
TEST_F(Catalogue, ThePedigreeReasonNamesTheMainWinByItsGrade)
{
    ScopedSale sale(kYoungHorseSale);
    uint32_t g1 = 0xFFFF, g3 = 0xFFFF;
    for (uint32_t r = 0; r < kRaceCount && (g1 == 0xFFFF || g3 == 0xFFFF); ++r) {
        if (IsRaceG1(r) && g1 == 0xFFFF) g1 = r;
        if (IsRaceG3(r) && g3 == 0xFFFF) g3 = r;
    }
    ASSERT_NE(g1, 0xFFFFu);
    ASSERT_NE(g3, 0xFFFFu);
    const uint32_t mare = GetFoalDam(PlainFoals(1)[0]);
    SetBroodmareG1Wins(mare, 1);
    const struct {
        uint32_t message, race;
        const char* said;  // what the reason must hold
    } cases[] = {
        {msg::kMarePickPedigree0, g1, "を勝ったＧⅠ馬です"},
        {msg::kMarePickPedigree0, g3, "などを勝った、ＧⅠ勝ちもある"},
        {msg::kMarePickPedigree0, 0xFFFF, "ＧⅠを勝った名牝です"},
        {msg::kFoalPickPedigree0, g1, "母はＧⅠを勝った名牝、"},
        {msg::kFoalPickPedigree0, g3, "などを勝った名牝で、ＧⅠ勝ちもあります"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " race " + std::to_string(c.race));
        SetBroodmareBestWin(mare, c.race);
        // As the catalogue says it: the lot, and the race of the mare's main win.
        g_MessageEngine.SetMareSubject(mare, 0);
        g_MessageEngine.SetRaceSubject(GetBroodmareBestWin(mare), 0);
        const std::string text = GetMessageText(c.message);
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find("を勝ったＧⅠ馬") != std::string::npos, c.race == g1 && c.message == msg::kMarePickPedigree0);
        if (c.race != 0xFFFF) {
            EXPECT_NE(text.find(GetRaceName(c.race)), std::string::npos);
        }
    }
}

TEST_F(Catalogue, RowColoursExplanationsAndTheLeaveQuestion)
{
    {
        ScopedSale sale(kYoungHorseSale);
        const std::vector<uint16_t> lots = PlainFoals(4);
        SetFoalOwner(lots[1], 5);
        SetFoalBreederFarm(lots[2], kPlayerFarm);
        SetFoalValueCode(lots[3], 500);
        SetMoney(GetFoalValue(lots[3]) - 1);
        const struct {
            uint16_t lot;
            uint16_t colour;
            uint32_t refusal;
        } rows[] = {{lots[0], 1057, 0},
                    {lots[1], 23254, msg::kFoalLotOwned},
                    {lots[2], 23254, msg::kFoalLotOwnBred},
                    {lots[3], 23254, msg::kFoalLotTooDear}};
        for (const auto& r : rows) {
            EXPECT_EQ(SaleLotRowColour(0, r.lot), r.colour) << r.lot;
            EXPECT_EQ(SaleLotRowColour(1, r.lot), 0x6800) << r.lot;  // the view's own flag first
            EXPECT_EQ(SaleLotRefusal(r.lot), r.refusal) << r.lot;
        }
        EXPECT_EQ(SaleLeaveQuestion(), uint32_t(msg::kFoalLeaveAsk));
        SettleYoungHorseSale(lots[0], kPlayerOwner, 100, 3);
        EXPECT_EQ(SaleLeaveQuestion(), uint32_t(msg::kFoalLeaveAskBought));
    }
    {
        ScopedSale sale(kTrainingSale);
        SetMoney(500000);
        const std::vector<uint16_t> lots = PlainFoals(2);
        SetFoalBreederFarm(lots[0], kPlayerFarm);  // no matter at the training sale
        SetFoalOwner(lots[1], 5);
        EXPECT_EQ(SaleLotRefusal(lots[0]), 0u);
        EXPECT_EQ(SaleLotRefusal(lots[1]), uint32_t(msg::kTrainingLotOwned));
        EXPECT_EQ(SaleLeaveQuestion(), uint32_t(msg::kTrainingLeaveAsk));
    }
    {
        ScopedSale sale(kBroodmareSale);
        PrepareMareSaleFarms();
        std::vector<uint16_t> mares;
        for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 4; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) != kPlayerFarm) mares.push_back(uint16_t(m));
        for (uint16_t m : mares) {
            SetBroodmareOnSale(m, 1);
            SetBroodmarePregnancy(m, 0);
            SetBroodmarePrice(m, 10);
        }
        SetBroodmareOnSale(mares[1], 0);
        SetBroodmareFarm(mares[2], kPlayerFarm);
        SetBroodmarePrice(mares[3], 999);
        SetMoney(GetSaleMarePrice(mares[3]) - 100);
        const struct {
            uint16_t lot;
            uint32_t refusal;
        } rows[] = {{mares[0], 0},
                    {mares[1], msg::kMareLotNotConsigned},
                    {mares[2], msg::kMareLotAtPlayerFarm},
                    {mares[3], msg::kMareLotTooDear}};
        for (const auto& r : rows) {
            EXPECT_EQ(SaleLotRefusal(r.lot), r.refusal) << r.lot;
            EXPECT_EQ(SaleLotRowColour(0, r.lot), r.refusal ? 23254 : 1057) << r.lot;
        }
        EXPECT_EQ(SaleLeaveQuestion(), uint32_t(msg::kMareLeaveAsk));
        SettleMareSale(mares[0], kPlayerFarm, 1000);
        EXPECT_EQ(SaleLeaveQuestion(), uint32_t(msg::kMareLeaveAskBought));
    }
}

// The catalogue played by clicks: its opening lines closed over the adviser's button, the pointer
// moved onto the lot list's button and clicked at once, a moment after the last line: the list
// opens at that first click. Before it the four buttons stand alike, none drawn lit with the
// pointer elsewhere: each shows the same face beside its caption.
TEST_F(Catalogue, TheButtonsAtRestAndTheFirstClickOnTheList)
{
    namespace hl = plat::headless;
    constexpr uint16_t kCatalogueId = 3840, kButtonPanelId = 3841;
    constexpr int32_t kButtonY[4] = {13, 52, 91, 130};
    const std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sales";
    std::filesystem::create_directories(dir);
    ScopedSale sale(kTrainingSale);
    PlainFoals(4);
    const Point adviser(740, 304 + kButtonY[3] + 20), list(740, 304 + kButtonY[0] + 20);
    const auto buttonPanel = []() -> Window* {
        Window* screen = TopWindowOnMain();
        for (HotSpot* c = screen ? screen->firstChild : nullptr; c; c = c->link2)
            if ((c->id & 0x0FFF) == kButtonPanelId) return c->AsWindow();
        return nullptr;
    };
    int prompts = 0, lists = 0;
    bool inPrompt = false, clicked = false, left = false;
    uint32_t clickedAt = 0;
    uint16_t face[4] = {};
    hl::SetPumpHook([&] {
        const bool prompt = answering::IsClickPrompt() && g_MessageWindow.IsShown();
        if (prompt && !inPrompt) {
            ++prompts;
            hl::Play(hl::Script().MoveTo(adviser.x, adviser.y).Wait(400).Press(adviser.x, adviser.y).Release(adviser.x, adviser.y));
        }
        inPrompt = prompt;
        const uint16_t innermost = InnermostModalWindowId();
        const bool idle = innermost == kCatalogueId && !g_MessageWindow.IsShown() && hl::ScriptDone() && TopWindowOnMain() &&
                          !Panel::IsAnyChildSliding(*TopWindowOnMain());
        if (!clicked && idle && prompts == 2) {
            clicked = true;
            Window* panel = buttonPanel();
            ASSERT_NE(panel, nullptr);
            for (int32_t k = 0; k < 4; ++k) panel->ReadPixels(16 + 8, kButtonY[k] + 20, 1, 1, &face[k]);
            hl::WriteFrontBufferPng(dir + "/training_catalogue_at_rest.png");
            hl::Play(hl::Script().Wait(1500).MoveTo(list.x, list.y).Press(list.x, list.y).Release(list.x, list.y));
            clickedAt = hl::Now() + 1500;
        }
        // The list's own loop: seen, then left by the right button.
        if (clicked && !lists && innermost != kCatalogueId && innermost != 0 && !g_MessageWindow.IsShown() && hl::ScriptDone()) {
            ++lists;
            hl::Play(hl::Script().Wait(1500).MoveTo(400, 300).Press(400, 300, 2).Wait(50).Release(400, 300, 2));
        }
        // Back in the catalogue after the list, or the click lost: the catalogue ends.
        if (clicked && !left && idle && (lists || int32_t(hl::Now() - clickedAt) > 3000)) {
            left = true;
            g_ModalResult = 0;
        }
    });
    const uint32_t lot = ChooseTrainingSaleLot();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(lot, uint32_t(kFoalNone));
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(lists, 1) << "the first click on the list's button was lost";
    EXPECT_NE(face[0], 0u);
    for (int32_t k = 1; k < 4; ++k) EXPECT_EQ(face[k], face[0]) << "button " << k << " stands lit";
}
