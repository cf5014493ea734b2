#include "support/sale_floor_player.h"

#include "screens/lists/list_family.h"
#include "support/answering.h"

#include <cstdlib>
#include <string>

#include "breeding/auction.h"
#include "breeding/sales.h"
#include "database/game_state.h"
#include "framework/display_context.h"
#include "framework/geometry.h"
#include "framework/window.h"
#include "ui/panel.h"
#include "platform/headless/headless.h"
#include "support/answering.h"
#include "support/window_step_player.h"
#include "ui/modal_loop.h"
#include "ui/message_window.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kCatalogueId = 3840, kAuctionId = 3584;
// The catalogue's buttons stand at x 680 + 16 once slid in, 39 pixels apart from y 304 + 13.
Point CatalogueButton(uint32_t command)
{
    if (command == kCatalogueLeave) return Point(746, 564);
    return Point(740, 304 + 13 + 39 * int32_t(command - kCatalogueList) + 20);
}
const Point kBidIcon{670, 564};
constexpr uint32_t kSettleMs = 700;

}  // namespace

// The catalogue waits for a click only while its buttons stand slid in: they slide out before
// a list or a pick's window runs and back in after, and in the moments between the windows
// those open (one closing, the next coming) its loop is the innermost although it is busy.
bool SaleFloorPlayer::ButtonsIn()
{
    constexpr uint16_t kButtonPanelId = 3841;
    DisplayContext* dc = answering::MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        if ((w->id & 0x0FFF) != kCatalogueId || !w->IsWindow()) continue;
        for (HotSpot* c = w->AsWindow()->firstChild; c; c = c->link2)
            if ((c->id & 0x0FFF) == kButtonPanelId) {
                const Panel* panel = dynamic_cast<const Panel*>(c);
                return panel && panel->state == kPanelShown;
            }
    }
    return false;
}

bool SaleFloorPlayer::IsShown(uint16_t id)
{
    DisplayContext* dc = answering::MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if ((w->id & 0x0FFF) == id) return true;
    return false;
}

void SaleFloorPlayer::Phase(const std::string& phase)
{
    if (onPhase) onPhase(phase);
}

void SaleFloorPlayer::Pump()
{
    const uint16_t innermost = InnermostModalWindowId();
    const bool quiet = !g_MessageWindow.IsShown() && hl::ScriptDone() && hl::Now() - lastAction_ >= kSettleMs;
    // A catalogue screen counts once from its showing to its closing.
    const bool shown = IsShown(kCatalogueId);
    if (shown && !inCatalogue_) {
        ++catalogues;
        lastAction_ = hl::Now();
    }
    inCatalogue_ = shown;
    // A horse's window (a pick's, with its two commands).
    constexpr uint16_t kHorseWindowId = 242;
    const bool window = IsShown(kHorseWindowId);
    if (window && !inWindow_) Phase("window");
    inWindow_ = window;
    const AuctionRun* run = GetRunningAuction();
    if (run != auction_) {
        auction_ = run;
        leader_ = 0xFFFFFFFF;
        sold_ = false;
        if (run) ++auctions;
    }
    if (run) {
        if (run->ended && !sold_) {
            sold_ = true;
            Phase("sold");
        }
        if (run->leader != leader_ && run->current) {
            const bool first = leader_ == 0xFFFFFFFF;
            leader_ = run->leader;
            if (first) Phase("opening");
            else if (!run->PlayerLeads()) {
                ++rivalLeads;
                Phase("rival");
            }
        }
        if (innermost == kAuctionId && quiet && outbid && !run->ended && !run->PlayerLeads() && run->current &&
            run->asking < GetMoney()) {
            lastAction_ = hl::Now();
            ++bids;
            hl::Script s;
            hl::Play(answering::ClickAt(s, kBidIcon, 1, 60));
            Phase("bid");
        }
        return;
    }
    if (innermost != kCatalogueId || !ButtonsIn()) {
        if (innermost != kCatalogueId) clicked_ = false;
        return;
    }
    // After a click, nothing more until it has taken the catalogue's loop elsewhere (or, a click
    // that came while a panel slid, a while has passed).
    if (!quiet || (clicked_ && hl::Now() - lastAction_ < 3000)) return;
    if (!clicked_) Phase("catalogue");
    uint32_t command = kCatalogueLeave;
    if (!catalogue.empty()) {
        command = catalogue.front();
        catalogue.pop_front();
    }
    lastAction_ = hl::Now();
    clicked_ = true;
    lotListPending_ = command == kCatalogueList;
    hl::Script s;
    hl::Play(answering::ClickAt(s, CatalogueButton(command), 1, 60));
}

void SaleFloorPlayer::OnList(std::deque<ScriptedAnswer>& queue)
{
    if (!lotListPending_) return;
    lotListPending_ = false;
    // The rows in the order the list shows them (it sorts its ids), else the lots' order.
    const FamilyListView* view = answering::ShownFamilyList();
    const uint16_t* all = view && view->ids ? view->ids : GetSaleLots();
    const uint32_t count = view && view->ids ? uint32_t(view->view.rowCount) : GetSaleLotCount();
    int32_t row = -1;
    if (!lots.empty()) {
        for (uint32_t k = 0; k < count; ++k)
            if (all[k] == lots.front()) row = int32_t(k);
        lots.pop_front();
    }
    for (uint32_t k = 0; row < 0 && k < count; ++k)
        if (IsSaleLotBuyable(all[k])) row = int32_t(k);
    if (!queue.empty() && queue.front().kind == Shown::List) queue.front().rows = {row};
}
