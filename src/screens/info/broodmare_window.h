// The broodmare window: one mare on sliding panels (her figure with the paging buttons, her
// price and the sell or buy button; her name; pregnancy and mate; aptitudes; record; the
// pedigree of her sire and dam) with a ticker of her offspring that won graded races. The browse
// moves it over a list of mares. Her sire-line and price panels also serve the broodmare list
// and the stallion-with-mare view.
#pragma once

#include <cstdint>

#include "screens/info/breeding_picture_panel.h"
#include "screens/info/info_window.h"
#include "screens/info/ticker_panel.h"

inline constexpr uint16_t kNoMare = 2310;

// Feature flags of the window.
enum MareWindowFlag : int32_t {
    kMareClose = 0x001,
    kMarePrevious = 0x002,
    kMareNext = 0x004,
    kMareManagerComment = 0x008,
    kMareSell = 0x010,
    kMareBuy = 0x020,
    kMareChoose = 0x040,
    kMareChooseMode = 0x080,
    kMarePrice = 0x100,  // given to the picture panel by the window
    // Icon 20 (command 180), the caller's own command: the window gives it to the browse's hook
    // (the sale catalogue's adviser says the reason of the pick again). Its own picture: the
    // manager's comment beside it already wears the advice icon's.
    kMareHookCommand = 0x200,
};
// Results besides the browse's own: 5 sold or bought, 8 chosen with icon 165; 180 from icon 20
// runs the hook again.
inline constexpr int32_t kMareDealt = 5;
inline constexpr int32_t kMareChosen = 8;
inline constexpr int32_t kMareHookAgain = 180;
inline constexpr int32_t kSellMareCommand = 270;
inline constexpr int32_t kBuyMareCommand = 271;

// Over the first `count` ids from the position: the result that ended the browse (10 when the
// position lies outside the list). The hook runs with each mare once her panels are in (on a
// one-entry list only the first time, and again after icon 20); its 6 hands the window to the
// player.
int32_t BrowseMareWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                          int32_t overlay, BrowseHook hook = nullptr, int32_t markLimit = 0, int32_t* markCount = nullptr,
                          BrowseCanMark canMark = nullptr, BrowseUnmarkNotice unmark = nullptr);
// One mare, mark limit 1: her result.
int32_t ShowMareWindow(uint32_t mare, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook = nullptr,
                       BrowseCanMark canMark = nullptr);

// The buy button: the opening price while the first broodmares are being offered, the ordinary
// dealing afterwards; 1 when the mare was bought.
int RunBroodmareBuyCommand(uint32_t mare);

// The ticker's lines: each open-class offspring of the mare that won a graded race with the name
// of its earliest graded win in the calendar, ordered by that race, at most nine; without one the
// single line that none has won yet. The count; 0 when the work memory ran short.
int32_t MakeMareTickerLines(uint32_t mare, char lines[kTickerLines][kTickerLineSize]);
// The earliest graded win in the calendar of the horse's archived races, 0xFFFF without one.
uint16_t EarliestGradedWinCode(uint32_t horse);

// ---- Panels the list and the pair view share --------------------------------------------------

// The name shimmers in the mare's window and the list, not in the pair view.
class MareNamePanel : public InfoPanel {
public:
    explicit MareNamePanel(uint16_t mare);
    // The pair view's, without the shimmer.
    MareNamePanel(uint16_t mare, uint16_t id, Point shown, Point hiddenB);
    void Draw() override;
};

class MareAptitudePanel : public InfoPanel {
public:
    MareAptitudePanel(uint16_t mare, int32_t y);
    MareAptitudePanel(uint16_t mare, uint16_t id, Point shown, Point hiddenB);
    void Draw() override;
};

class MareSireLinePanel : public InfoPanel {
public:
    explicit MareSireLinePanel(uint16_t mare);
    void Draw() override;
};

// The figure and head with the paging, sell and buy buttons; the price with kMarePrice.
class MarePicturePanel : public BreedingPicturePanel {
public:
    MarePicturePanel(uint16_t mare, int32_t featureFlags, int32_t markSeal);
    void RefreshButtons() override;

protected:
    bool IsShown() const override;
    int32_t Backdrop() const override;
    void DrawFigure() override;
    void DrawHead() override;
    void DrawPlate() override;
};

class MareValuePanel : public InfoPanel {
public:
    MareValuePanel(uint16_t mare, int32_t x, int32_t y);
    void Draw() override;
};

// The price the windows and the broodmare list show for a mare: her own, or the price asked
// while an offer with prices of its own is shown.
uint32_t GetShownBroodmarePrice(uint32_t mare);
// While it lives, the windows and the list show the offer's asking prices: what the player is
// told is what he is asked to pay.
class OfferPricesShown {
public:
    explicit OfferPricesShown(uint32_t (*askingPrice)(uint32_t mare));
    ~OfferPricesShown();
    OfferPricesShown(const OfferPricesShown&) = delete;
    OfferPricesShown& operator=(const OfferPricesShown&) = delete;

private:
    uint32_t (*previous_)(uint32_t mare);
};
