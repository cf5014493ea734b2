/*
 * Works out what the player's tickets on the finished race pay, shows the result on a board with a
 * spoken message, and credits the money. CurrentBetPayoutRace gathers finishers and odds from the
 * global race state, ComputeBetPayout combines them with the ticket stakes, and PayoutBoard only
 * draws the result. Odds and stakes share one slot order throughout: 0 win, 1 to 3 place, 4
 * bracket quinella, 5 quinella, 6 to 8 wide. Odds are in tenths, and money is in units of 10,000
 * yen.
 */
#include "race_week/bet_payout.h"

#include <algorithm>

#include "database/chronology.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/pixel_kernels.h"
#include "framework/text_renderer.h"
#include "framework/window.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_week/bet_tickets.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace {

constexpr uint16_t kBoardId = 252;
constexpr uint16_t kBoardStyle = 0x8088;
// The board's place, and its column headings' strip above the first row: the rows begin 10
// pixels under the board's top, too little for a heading, so the sheet reaches that much
// higher and every figure stays where it stands on the screen.
constexpr int32_t kPayoutX = 128, kPayoutY = 32, kPayoutW = 544, kPayoutH = 328;
constexpr int32_t kHeadingStrip = 18;
constexpr int32_t kTextColour = 1057, kLossColour = 26624;
constexpr uint32_t kMsgShortOfStake = 15057, kMsgBigHit = 15058, kMsgWon = 15059, kMsgLostMuch = 15060, kMsgLostLittle = 15061;

// Odds of 35 mean 3.5 times the stake, so a stake of 5 pays 35 * 5 / 10 = 17, the fraction
// dropped. The product is taken in 64 bits so that it can't overflow before the division.
int32_t Pay(uint32_t odds, uint32_t stake) { return int32_t(uint64_t(odds) * stake / 10); }

// The wide pairs in board order, as places among the first three.
constexpr uint32_t kWidePlaces[3][2] = {{0, 1}, {0, 2}, {1, 2}};

class PayoutBoard : public Window {
public:
    explicit PayoutBoard(const BetPayout& p) : p_(p) {}
    void Open()
    {
        // The window opens 18 pixels higher and is 18 taller, and the text rows add kHeadingStrip
        // to their y. The win row at 10 thus lands at 14 + 18 + 10 = 42 on the screen, which is
        // kPayoutY + 10.
        Create(g_MainWindowHandle, kBoardId, kBoardStyle, kPayoutX, kPayoutY - kHeadingStrip, kPayoutW, kPayoutH + kHeadingStrip, 0xFFFF);
        Show();
    }
    void Draw() override;

private:
    void Row(int32_t x, int32_t y, const char* keys, uint32_t slot);
    // Held by reference, so the payout must outlive the board.
    const BetPayout& p_;
};

void PayoutBoard::Row(int32_t x, int32_t y, const char* keys, uint32_t slot)
{
    const uint32_t odds = p_.Odds[slot];
    PrintAt(this, x, kHeadingStrip + y, "%s %7d.%d　　%9d　　　　%12d", keys, odds / 10, odds % 10, p_.Stakes[slot], Pay(odds, p_.Stakes[slot]));
}

void PayoutBoard::Draw()
{
    FillRect(0, 0, w, h, 0, 0, 0);
    g_PictureArchive6.DrawPicture(43, 0, 0, DrawModeTransparent, this);
    SetTextColour(4, kTextColour, 0);
    const uint32_t* f = p_.Placings;
    char keys[32];
    FormatToBuffer(keys, "%s  ", GetNumberGlyph(int32_t(f[0])));
    Row(128, 10, keys, 0);
    for (uint32_t k = 0; k < 3; ++k) {
        const int32_t y = 41 + 24 * int32_t(k);
        // ComputeBetPayout marks a place that doesn't pay with kPayoutNoRunner, as it does third
        // place with fewer than 8 runners; the row then says that no such bet was sold.
        if (f[k] >= kPayoutNoRunner) {
            PrintAt(this, 120, kHeadingStrip + y, "発売なし");
            continue;
        }
        FormatToBuffer(keys, "%s  ", GetNumberGlyph(int32_t(f[k])));
        Row(128, y, keys, 1 + k);
    }
    // Brackets are stored from 0 and shown from 1, the lower one first whatever the finishing
    // order.
    const uint32_t b0 = std::min(f[3], f[4]), b1 = std::max(f[3], f[4]);
    const uint32_t bo = p_.Odds[4];
    PrintAt(this, 112, kHeadingStrip + 121, "%y　%y %7d.%d　  %9d　　　　%12d", b0 + 1, b1 + 1, bo / 10, bo % 10, p_.Stakes[4], Pay(bo, p_.Stakes[4]));
    // Zero odds mean that the bet wasn't offered, so the row stays empty. For the wide bets below,
    // slot 6 decides for all three rows.
    if (p_.Odds[5] != 0) {
        FormatToBuffer(keys, "%s　%s", GetNumberGlyph(int32_t(std::min(f[0], f[1]))), GetNumberGlyph(int32_t(std::max(f[0], f[1]))));
        Row(112, 153, keys, 5);
    }
    if (p_.Odds[6] != 0)
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t a = f[kWidePlaces[k][0]], b = f[kWidePlaces[k][1]];
            if (a >= kPayoutNoRunner || b >= kPayoutNoRunner) continue;
            FormatToBuffer(keys, "%s　%s", GetNumberGlyph(int32_t(std::min(a, b))), GetNumberGlyph(int32_t(std::max(a, b))));
            Row(112, 185 + 24 * int32_t(k), keys, 6 + k);
        }
    PrintAt(this, 272, kHeadingStrip + 266, "%9d", p_.LostStake);
    SetTextColour(4, kLossColour, 0);
    PrintAt(this, 272, kHeadingStrip + 305, " %8d", p_.TotalStake);
    SetTextColour(4, kTextColour, 0);
    PrintAt(this, 406, kHeadingStrip + 305, "%12d", p_.TotalPayout);
    // The sums are in units of 10,000 yen: 万 stands before the mark's 円.
    if (p_.Net < 0) {
        SetTextColour(4, kLossColour, 0);
        // The amount is printed without its sign; the loss shows in the colour and the extra image
        // 4839.
        PrintAt(this, 132, kHeadingStrip + 305, "%10d万", -p_.Net);
        g_ImageCache.DrawImage(4838, 229, kHeadingStrip + 304, DrawModeTransparent, this, 0);
        g_ImageCache.DrawImage(4839, 140, kHeadingStrip + 305, DrawModeTransparent, this, 0);
    } else {
        PrintAt(this, 132, kHeadingStrip + 305, "%10d万", p_.Net);
        g_ImageCache.DrawImage(4840, 229, kHeadingStrip + 304, DrawModeTransparent, this, 0);
    }
    SetTextColour(4, kTextColour, 0);
}

}  // namespace

BetPayout ComputeBetPayout(const BetPayoutRace& race)
{
    BetPayout p;
    const uint32_t n = race.RunnerCount;
    // The limits differ by one: with exactly 8 runners third place pays, but there is no quinella
    // or wide; those need at least 9.
    const bool threePlaces = n >= 8, pairs = n > 8;
    uint32_t f[3];
    // A finisher outside the field becomes kPayoutNoRunner, the one value that the later tests and
    // the board check for.
    for (uint32_t k = 0; k < 3; ++k) f[k] = race.Finishers[k] < kPayoutNoRunner && race.Finishers[k] < n ? race.Finishers[k] : kPayoutNoRunner;
    if (!threePlaces) f[2] = kPayoutNoRunner;
    for (uint32_t k = 0; k < 3; ++k) p.Placings[k] = f[k];
    p.Placings[3] = race.Brackets[0];
    p.Placings[4] = race.Brackets[1];
    p.TotalStake = int32_t(SumBetStakes());

    // Each slot holds the winning combination's odds with the player's stake on it. Without a
    // ticket the stake is 0, so the board still shows the odds and the slot pays nothing.
    auto held = [&](uint32_t slot, uint32_t odds, uint32_t stake) {
        p.Odds[slot] = odds;
        p.Stakes[slot] = stake;
    };
    held(0, f[0] < kPayoutNoRunner ? race.WinOdds : 0, GetWinStake(f[0]));
    for (uint32_t k = 0; k < 3; ++k) {
        if (f[k] >= kPayoutNoRunner) held(1 + k, 0, 0);
        else held(1 + k, race.PlaceOdds[k], GetPlaceStake(f[k]));
    }
    const bool twoFinishers = f[0] < kPayoutNoRunner && f[1] < kPayoutNoRunner;
    held(4, twoFinishers ? race.BracketOdds : 0, twoFinishers ? GetBracketQuinellaStake(BracketPairIndex(race.Brackets[0], race.Brackets[1])) : 0);
    if (pairs && twoFinishers) held(5, race.QuinellaOdds, GetQuinellaStake(RunnerPairIndex(f[0], f[1])));
    else held(5, 0, 0);
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t a = f[kWidePlaces[k][0]], b = f[kWidePlaces[k][1]];
        if (pairs && a < kPayoutNoRunner && b < kPayoutNoRunner) held(6 + k, race.WideOdds[k], GetWideStake(RunnerPairIndex(a, b)));
        else held(6 + k, 0, 0);
    }

    int32_t paid[9];
    uint32_t paidStakes = 0;
    // Each slot is rounded down before it is added. Say 15 was staked in all, 5 of it on a winner
    // at 3.5: the payout is 17, Net is 2 and LostStake is 10, the stakes on combinations that
    // didn't come in.
    for (uint32_t i = 0; i < 9; ++i) {
        paid[i] = Pay(p.Odds[i], p.Stakes[i]);
        paidStakes += p.Stakes[i];
        p.TotalPayout += paid[i];
    }
    p.WinPayout = paid[0];
    for (uint32_t k = 0; k < 3; ++k) p.PlacePayout[k] = paid[1 + k], p.WidePayout[k] = paid[6 + k];
    p.BracketPayout = paid[4];
    p.QuinellaPayout = paid[5];
    p.Net = p.TotalPayout - p.TotalStake;
    p.LostStake = p.TotalStake - int32_t(paidStakes);

    if (p.TotalPayout > 0) {
        uint32_t logged = 0;
        bool bigHit = false;
        for (uint32_t i = 0; i < 9; ++i) {
            // Slots without a winning ticket must not count, since their odds are filled in too.
            // With the win paid at 12.0 and a wide at 105.0, the logged odds are 1050.
            if (paid[i] <= 0) continue;
            if (p.Odds[i] >= kBigHitOdds) bigHit = true;
            // The winner's win odds count whatever they are; the others only from 100.0 up.
            if (i == 0 || p.Odds[i] >= kBigHitOdds) logged = std::max(logged, p.Odds[i]);
        }
        // Tested before the big hit: a long shot that doesn't cover the total stake gets neither
        // that message nor logged odds.
        if (p.Net < 0) p.Message = kMsgShortOfStake;
        else if (bigHit) p.Message = kMsgBigHit, p.LoggedOdds = logged;
        else p.Message = kMsgWon;
    } else {
        // Nothing was paid here, so Net is minus the total stake: 99 lost is still little, 100 is
        // much.
        p.Message = p.Net >= -99 ? kMsgLostLittle : kMsgLostMuch;
    }
    return p;
}

BetPayoutRace CurrentBetPayoutRace()
{
    BetPayoutRace race;
    const RunnerFieldData& field = RunnerField::data;
    race.RunnerCount = std::min<uint32_t>(field.RunnerCount, kMaxRunners);
    for (uint32_t k = 0; k < 3; ++k) race.Finishers[k] = k < race.RunnerCount ? g_RaceOutcome.OutcomeOrder[k] : kPayoutNoRunner;
    for (uint32_t k = 0; k < 2; ++k) race.Brackets[k] = race.Finishers[k] < kMaxRunners ? field.Brackets[race.Finishers[k]] : 0;
    race.WinOdds = g_RaceOdds.GetWinOdds(race.Finishers[0]);
    // These odds go by finishing place, not by runner, and the wide ones must keep the pair order
    // of kWidePlaces: first and second, first and third, second and third.
    for (uint32_t k = 0; k < 3; ++k) race.PlaceOdds[k] = g_RaceOdds.GetPlacePayoutOdds(k), race.WideOdds[k] = g_RaceOdds.GetWidePayoutOdds(k);
    race.BracketOdds = g_RaceOdds.GetBracketQuinellaOdds(race.Brackets[0], race.Brackets[1]);
    race.QuinellaOdds = g_RaceOdds.GetQuinellaOdds(race.Finishers[0], race.Finishers[1]);
    return race;
}

void ShowBetPayout(void (*openMessage)(PersonId))
{
    if (CountBetTickets() == 0) return;
    const BetPayout p = ComputeBetPayout(CurrentBetPayoutRace());
    PayoutBoard board(p);
    board.Open();
    openMessage(GetSelectedSpecialPersonId());
    g_MessageWindow.Say(GetMessageText(p.Message), 1, 1);
    // The full payout is credited, not Net; the stakes are not deducted here.
    if (p.TotalPayout > 0) AddMoney(uint32_t(p.TotalPayout));
    if (p.LoggedOdds != 0) AddChronologyBigPayout(RaceDescriptor::conditions.RaceIndex, p.LoggedOdds);
    board.Close();
}
