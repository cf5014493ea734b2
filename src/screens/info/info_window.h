// What every information window shares: the full-screen window of sliding panels that swallows
// clicks, closes on a right click and pages with the arrow keys; the panel that shows one
// entity; the factor legend strip; the money amount; the command bar's placement; and the
// browse loop that walks a window over a list of ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "ui/panel.h"

class AnimatedButton;

// Modal results of the windows and their browse loops.
inline constexpr int32_t kInfoPrevious = 0;
inline constexpr int32_t kInfoNext = 1;
inline constexpr int32_t kInfoChoose = 2;
inline constexpr int32_t kInfoRunModal = 6;
inline constexpr int32_t kInfoClose = 10;

// Commands of every information window.
inline constexpr int32_t kInfoCloseCommand = 163;
inline constexpr int32_t kPreviousCommand = 257;
inline constexpr int32_t kNextCommand = 258;
inline constexpr int32_t kChooseCommand = 261;
inline constexpr int32_t kFactorsShownCommand = 262;
inline constexpr int32_t kFactorsHiddenCommand = 263;

// The command bar: the close icon's x and the step to the next icon on its left.
inline constexpr int32_t kCloseIconX = 714;
inline constexpr int32_t kIconStep = 76;

class InfoWindow : public Window {
public:
    // Children first, then taken: nothing below an information window sees a press.
    int OnButton1(Event& e) override;
    // Anywhere: close.
    int OnButton2(Event& e) override;
    // Cursor left and right page; every key is taken.
    int OnKey(Event& e) override;
    void OnTick(Event& e) override;

    bool IsAttached(const HotSpot* element) const
    {
        for (HotSpot* c = firstChild; c; c = c->link2)
            if (c == element) return true;
        return false;
    }
    void Detach(Panel* panel)
    {
        if (panel && IsAttached(panel)) RemoveChild(panel);
    }

protected:
    // Close, previous, next and choose given as the window's result; false for another command.
    bool TakeBrowseCommand(int32_t command);
    // The panels taken off the window and deleted.
    void DeletePanels(std::initializer_list<Panel*> panels);
};

class InfoPanel : public Panel {
public:
    uint16_t entity = 0;
    // A name panel's lettering shimmers: the panel is drawn again on every tick once it is in.
    int32_t shimmer = 0;

    // Another entity shown: stored and redrawn.
    virtual void SetId(uint16_t id);
    void OnTick(Event& e) override;

protected:
    InfoPanel() = default;
    // A panel that knows its entity when it is made: created sliding (below) with it.
    InfoPanel(uint16_t shownEntity, uint16_t id, int32_t w, int32_t h, Point shown, Point hiddenB,
              int32_t keepOnTop = 0)
        : entity(shownEntity)
    {
        CreateSliding(id, w, h, shown, hiddenB, keepOnTop);
    }
    // Created hidden at place B, sliding to its shown place a quarter of the way a tick: every
    // panel is in within five ticks. Panels that learn their entity later call it themselves.
    void CreateSliding(uint16_t id, int32_t w, int32_t h, Point shown, Point hiddenB, int32_t keepOnTop = 0);
};

inline constexpr uint16_t kFactorLegendId = 186;
class FactorLegendStrip : public InfoPanel {
public:
    FactorLegendStrip();
    void Draw() override;
};

// An amount in units of 10,000 yen in money digits: "%4d万円" right-aligned below 10,000, else
// "%2d" 億 "%04d万円".
void DrawMoneyAmount(Canvas* canvas, int32_t x, int32_t y, uint32_t amount);

// A foreign horse's reading in its name panel: the tag at (4, 0) and on it the reading at (12, 4),
// white outlined in the 12-pixel font, half-width when longer than the budget (0: printed whole).
void DrawForeignReading(Canvas* canvas, const char* reading, uint32_t budget);

// A price in units of 10,000 yen as the horse panels print it, in two fields of money digits:
// "%2u" of the 億 part when above 9,999 (else empty) and "%4u" of the 万 part when it is not 0
// (else empty). Drawn: the 億 digits at okuX with the 億 sign 22 pixels on, the 万 digits at manX.
void FormatPriceFields(uint32_t price, char* oku, char* man, uint32_t size);
void DrawPriceFields(Canvas* canvas, uint32_t price, int32_t okuX, int32_t manX, int32_t y);

// The animated buttons of the horse and person windows: the paging arrows (42 x 64, previous or
// next by the command) and the deal buttons (64 x 64: sell, buy, the rotation planner). A horse's
// picture panel carries them at its foot, the arrows at the right and the deal button beside.
enum DealButtonLook : int32_t { kDealSellLook, kDealBuyLook, kDealPlannerLook };
inline const Point kPicturePreviousAt{342, 225}, kPictureNextAt{384, 225}, kPictureDealAt{276, 228};
AnimatedButton* NewPagingButton(int32_t command, Point at);
AnimatedButton* NewDealButton(int32_t command, DealButtonLook look, Point at);
// The buttons taken off their panel and deleted, each pointer left null (a null one is passed over).
void DeleteChildButtons(Window& panel, std::initializer_list<AnimatedButton**> buttons);

// The x of each slot of the command bar from the close icon leftwards, leaving out the slots
// whose flag is clear: slot i of `count` stands kIconStep further left for each shown slot
// before it.
void PlaceIconRow(const bool* shown, int32_t count, int32_t* x);

// The back icon's look in a browse: 3 (hidden) outside choose mode, 0 with a single choice, 2 on
// a marked position, 3 when the marks are full, else 1.
int32_t BrowseChooseButtonLook(bool chooseMode, int32_t markLimit, int32_t markCount, bool marked);

// ---- The browse loop ----------------------------------------------------------------------------

// What the loop needs of a window: shown for an id (built the first time, refreshed in place
// afterwards), its slides run, its modal loop, and closed.
class BrowsedWindow {
public:
    virtual ~BrowsedWindow() = default;
    // Builds or refreshes the window for the entity at the position.
    virtual void ShowEntity(uint16_t id, int32_t position, int32_t markCount) = 0;
    virtual bool IsOpen() const = 0;
    // Every panel slid in, to the end.
    virtual void FinishSlides() = 0;
    virtual int32_t RunModal() = 0;
    virtual void CloseWindow() = 0;
};

using BrowseHook = int32_t (*)(uint32_t id);
using BrowseCanMark = int32_t (*)(uint32_t id);
using BrowseUnmarkNotice = void (*)(uint32_t id);

struct BrowseRequest {
    int32_t count = 0;
    int32_t* position = nullptr;
    const uint16_t* ids = nullptr;
    uint32_t noneId = 0;
    BrowseHook hook = nullptr;
    int32_t markLimit = 0;
    int32_t* markCount = nullptr;
    BrowseCanMark canMark = nullptr;
    BrowseUnmarkNotice unmark = nullptr;
    // The results that end the browse besides 2 with a single choice.
    const int32_t* leaving = nullptr;
    int32_t leavingCount = 0;
    // The result of a list that starts outside its entries.
    int32_t outsideResult = kInfoClose;
    // For a window that offers its choose command whatever the marks: a new mark only below the
    // limit, and only a limit of exactly 1 is a single choice (0 chooses nothing).
    int32_t capMarks = 0;
    // On a list of one entry the hook runs only the first time; redisplays go to the window.
    bool hookOnceOnSingle = false;
    // A window result (not 0) that asks for the hook again: a caller's own command on the window
    // (a reason heard again) that the hook carries out before the window is handed back.
    int32_t hookAgainResult = 0;
};

// A request over `ids` (ended by `noneId`) with its marks and the results that end it: what every
// window's browse sets alike; the hook and the window's own options are the caller's to add.
template <size_t N>
BrowseRequest MakeBrowseRequest(int32_t count, int32_t& position, const uint16_t* ids, uint32_t noneId, int32_t markLimit,
                                int32_t* markCount, const int32_t (&leaving)[N], BrowseCanMark canMark = nullptr,
                                BrowseUnmarkNotice unmark = nullptr)
{
    BrowseRequest request;
    request.count = count;
    request.position = &position;
    request.ids = ids;
    request.noneId = noneId;
    request.markLimit = markLimit;
    request.markCount = markCount;
    request.canMark = canMark;
    request.unmark = unmark;
    request.leaving = leaving;
    request.leavingCount = int32_t(N);
    return request;
}

// Walks the window over the ids: 0 and 1 move (wrapping), 2 chooses or flips a mark, the
// leaving results end it with the position stored back; a none id ends it with the last
// result. Whatever ends it, a shown window is closed first.
int32_t RunBrowseLoop(const BrowseRequest& request, BrowsedWindow& window);
