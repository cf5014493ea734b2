/*
 * Shows the trainers of a list one at a time in a modal window with four buttons.
 * TrainerBrowseLoop wraps a BrowsedTrainerWindow in a request for the shared browse loop; that
 * adapter creates the real window for the first id and refills its three panels for later ones. A
 * press writes its result to g_ModalResult, which RunModal's loop hands back to the browse.
 */
#include "screens/info/trainer_browse.h"

#include <iterator>
#include <memory>

#include "framework/application.h"
#include "screens/info/info_window.h"
#include "screens/info/trainer_panels.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"

namespace {

constexpr uint16_t kTrainerWindowId = 241;
constexpr uint16_t kButtonFill = 0x6F7B;
constexpr uint32_t kButtonText = 0x0421;
constexpr uint16_t kBackdrop = 0x0842;

struct BrowseButton {
    uint16_t id;
    int32_t result;
    int32_t x;
    const char* caption;
};
const BrowseButton kBrowseButtons[4] = {
    {0x301, kBrowsePrevious, 176, "前へ"},
    {0x302, kBrowseNext, 264, "次へ"},
    {0x303, kBrowseDecide, 352, "決定"},
    {0x304, kBrowseBack, 440, "戻る"},
};

// The trainer at the position with the three panels; the buttons end its loop with their results
// and the right button with 10.
class TrainerWindow : public Window {
public:
    // The panels are members, not heap objects, so they are unlinked but not deleted; the buttons
    // are owned through pointers.
    TrainerPanelA panelA;
    TrainerPanelB panelB;
    TrainerPanelC panelC;
    CaptionButton* buttons[4] = {};

    TrainerWindow(uint16_t trainer, uint16_t mark) : panelA(trainer, 0, mark, 1), panelB(trainer, 1), panelC(trainer, 1) {
        Create(g_MainWindowHandle, kTrainerWindowId, 0x2088, 0, 0, 800, 600, 0xFFFF);
        for (int i = 0; i < 4; ++i) {
            const BrowseButton& b = kBrowseButtons[i];
            // The buttons are 80 wide and their x values 88 apart, which leaves gaps of 8 pixels.
            buttons[i] = new CaptionButton(b.id, Rect(b.x, 248, 80, 32), b.caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(buttons[i]);
        }
        AddChild(&panelA);
        AddChild(&panelB);
        AddChild(&panelC);
    }
    ~TrainerWindow() override {
        Window::Close();
        // The members are destroyed after this body, so the panels must leave the child list here,
        // before it would point at dead objects.
        for (HotSpot* panel : {static_cast<HotSpot*>(&panelA), static_cast<HotSpot*>(&panelB), static_cast<HotSpot*>(&panelC)})
            RemoveChild(panel);
        for (CaptionButton*& b : buttons) {
            RemoveChild(b);
            delete b;
        }
    }
    void Draw() override { FillRect(0, 0, w, h, 0, 0, kBackdrop); }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
    int OnButton2(Event&) override {
        g_ModalResult = kBrowseClose;
        return 1;
    }
    void OnNotify(Event& e) override {
        if (e.type != EventButton1) return;
        // Only the low twelve bits are compared with the id: 0x1302 counts as 0x302, the next
        // button.
        for (const BrowseButton& b : kBrowseButtons)
            if ((e.result & 0x0FFF) == b.id) g_ModalResult = b.result;
    }
    void Show(uint16_t trainer, uint16_t mark) {
        panelA.SetTrainer(trainer, mark);
        panelB.SetTrainer(trainer);
        panelC.SetTrainer(trainer);
        OpenAnimated(*this, 1);
    }
};

// The trainer window as the shared browse loop sees it: built for the first trainer, its panels
// refreshed for the next.
class BrowsedTrainerWindow : public BrowsedWindow {
public:
    std::unique_ptr<TrainerWindow> window;

    void ShowEntity(uint16_t id, int32_t position, int32_t) override {
        // Read anew for each trainer shown, by place in the list and not by id, so position must
        // be a valid index of g_ListMarks.
        const uint16_t mark = g_ListMarks[position];
        if (!window) {
            window = std::make_unique<TrainerWindow>(id, mark);
            window->Show(id, mark);
            return;
        }
        window->panelA.SetTrainer(id, mark);
        window->panelB.SetTrainer(id);
        window->panelC.SetTrainer(id);
    }
    bool IsOpen() const override { return window != nullptr; }
    void FinishSlides() override {}
    int32_t RunModal() override { return ModalLoop::Run(g_MainWindowHandle); }
    void CloseWindow() override {
        if (!window) return;
        window->Close();
        // With the pointer empty IsOpen turns false, and a later ShowEntity builds a new window.
        window.reset();
    }
};

// The decide result is not listed, so deciding on a trainer does not leave the browse; neither do
// the previous and next buttons.
const int32_t kTrainerLeaving[] = {kBrowseBack, kBrowseClose};

}  // namespace

int32_t TrainerBrowseLoop(int32_t count, int32_t& position, const uint16_t* ids, int32_t, int32_t, int32_t,
                          int32_t maximumMarks, int32_t& markedCount) {
    // Lives as long as the loop; a window still open on return is destroyed with it.
    BrowsedTrainerWindow window;
    BrowseRequest request =
        MakeBrowseRequest(count, position, ids, kTrainerIdNone, maximumMarks, &markedCount, kTrainerLeaving);
    // The trainer window shows its decide button whatever the marks: the loop keeps to the limit.
    request.capMarks = 1;
    request.outsideResult = kBrowseClose;
    return RunBrowseLoop(request, window);
}
