// The young horse's card: one foal or yearling on sliding panels (its figure with the paging,
// sell and buy buttons and its value; its name; breeder, owner, farm and birth country; the
// pedigree of its sire and dam) with a one-line ticker on how it came to its owner. For the
// player's own horses the icon row adds renaming, the memo card and the registration as a race
// horse. The browse moves it over a list of young horses; the young-horse list shows its panels
// over the rows, with the value and bloodline panels that only the list uses.
#pragma once

#include <cstdint>

#include "screens/info/breeding_picture_panel.h"
#include "screens/info/info_window.h"
#include "screens/info/ticker_panel.h"

inline constexpr uint16_t kNoFoal = 2400;

// Feature flags of the card.
enum FoalCardFlag : int32_t {
    kFoalClose = 0x001,
    kFoalPrevious = 0x002,
    kFoalNext = 0x004,
    kFoalManagerComment = 0x008,
    kFoalSell = 0x010,
    kFoalBuyFromFarm = 0x020,
    kFoalBuyFromOwner = 0x040,
    kFoalRename = 0x080,
    kFoalChooseMode = 0x100,
    kFoalMemo = 0x200,
    kFoalValue = 0x400,  // given to the picture panel by the card
    kFoalRegister = 0x800,
};
// The result that ends the browse once the horse was registered, sold or bought.
inline constexpr int32_t kFoalDealt = 5;
inline constexpr int32_t kSellFoalCommand = 273;
inline constexpr int32_t kBuyFoalFromFarmCommand = 274;
inline constexpr int32_t kBuyFoalFromOwnerCommand = 275;

// Over the first `count` ids from the position: the result that ended the browse, 10 when the
// position lies outside the list. Only 5 and 10 leave (and 2 with a single choice that the
// can-mark test allows); the hook runs with each horse once its panels are in (on a one-entry
// list only the first time), its 6 handing the card to the player.
int32_t BrowseFoalCards(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                        int32_t overlay, BrowseHook hook = nullptr, int32_t markLimit = 0, int32_t* markCount = nullptr,
                        BrowseCanMark canMark = nullptr, BrowseUnmarkNotice unmark = nullptr);
// One horse, mark limit 1: its result.
int32_t ShowFoalCard(uint32_t foal, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook = nullptr,
                     BrowseCanMark canMark = nullptr);

// ---- The rules of the card ------------------------------------------------------------------------

// The icon row: close, the manager's comment, rename, memo card, register, then the back icon.
enum FoalCardIcon : int32_t { kFoalIconClose, kFoalIconTalk, kFoalIconRename, kFoalIconMemo, kFoalIconRegister, kFoalIconBack, kFoalIconCount };
struct FoalIconPlace {
    int32_t x;
    bool enabled;
};
// Where each icon stands and whether it is enabled, by the flags and whether the horse is the
// player's; an icon whose flag is clear keeps its place, disabled. The back icon's enabled
// flag is its look below 3.
void FoalCardIconRow(int32_t flags, bool own, int32_t backLook, FoalIconPlace out[kFoalIconCount]);
// The back icon's look: 3 (hidden) outside choose mode, 0 with a single choice, 2 on a marked
// position, 3 when the marks are full, else 1.
int32_t FoalChooseButtonLook(int32_t flags, int32_t markLimit, int32_t markCount, bool marked);
// The price the card and the list's value panel show: what the player paid for a young horse he
// bought (privately or at a sale, for more than nothing), else its value.
uint32_t FoalCardPrice(uint32_t foal);
// The owner as the card and the list print it: the dash text for an owner above 237 or the
// sale's consignment owner, else the owner's name.
const char* FoalOwnerText(uint32_t foal);
// The ticker's line on how the horse came to its owner (54 bytes at most).
void MakeFoalRemarkLine(uint32_t foal, char* out, uint32_t size);

// ---- Panels the young-horse list shares -------------------------------------------------------------

// The figure and head with the paging, sell and the two buy buttons; the price with kFoalValue.
class FoalPicturePanel : public BreedingPicturePanel {
public:
    FoalPicturePanel(uint16_t foal, int32_t featureFlags, int32_t markSeal);
    void RefreshButtons() override;

protected:
    bool IsShown() const override;
    int32_t Backdrop() const override;
    void DrawFigure() override;
    void DrawHead() override;
    void DrawPlate() override;
};

// The name shimmers.
class FoalNamePanel : public InfoPanel {
public:
    explicit FoalNamePanel(uint16_t foal);
    void Draw() override;
};

class FoalConnectionsPanel : public InfoPanel {
public:
    FoalConnectionsPanel(uint16_t foal, int32_t y);
    void Draw() override;
};

class FoalValuePanel : public InfoPanel {
public:
    explicit FoalValuePanel(uint16_t foal);
    void Draw() override;
};

class FoalBloodlinePanel : public InfoPanel {
public:
    explicit FoalBloodlinePanel(uint16_t foal);
    void Draw() override;
};

class FoalRemarksPanel : public TickerPanel {
public:
    uint16_t foal = kNoFoal;
    FoalRemarksPanel();
    void SetFoal(uint16_t id);
};
