#include "ui/multi_select.h"

#include "framework/application.h"
#include "screens/info/trainer_browse.h"
#include "screens/info/trainer_panels.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

uint16_t g_ListMarks[kListMarkCount];

namespace {
constexpr uint16_t kSelectionScreenId = 240;
constexpr uint16_t kPlainStyle = 0x8088;
constexpr uint16_t kTranslucentStyle = 0x80A8;  // composition mode 5: the key colour blended
constexpr uint16_t kScreenKeyColour = 0x0842;
}  // namespace

int32_t CountListIds(const uint16_t* ids) {
    int32_t n = 0;
    while (ids && n < int32_t(kListMarkCount) && ids[n] < kTrainerIdNone) ++n;
    return n;
}

SelectionScreen::~SelectionScreen() { SelectionScreen::Close(); }

void SelectionScreen::Open(uint16_t* idList, const MultiSelectOptions& options, int32_t count, int32_t familyValue) {
    if (style & kStyleShown) return;
    ids = idList;
    firstBrowseValue = options.firstBrowseValue;
    secondBrowseValue = options.secondBrowseValue;
    const bool translucent = secondBrowseValue == 1;
    Create(g_MainWindowHandle, kSelectionScreenId, translucent ? kTranslucentStyle : kPlainStyle, 0, 0, 800, 600, 0xFFFF);
    if (translucent) {
        keyColour = kScreenKeyColour;
        blendLevel = 0;
    }
    list = new TrainerListView(options.flags, idList, count, options.maximumMarks, options.familyValue, familyValue, 1);
    const int32_t row = options.flags & kSelectKeep ? list->view.topRow : 0;
    const uint16_t id = idList[row];
    panelA = new TrainerPanelA(id, 0, g_ListMarks[row], 1);
    panelB = new TrainerPanelB(id, 1);
    panelC = new TrainerPanelC(id, 1);
    AddChild(panelA);
    AddChild(panelB);
    AddChild(panelC);
    AddChild(list);
    OpenAnimated(*this, secondBrowseValue);
}

void SelectionScreen::Draw() { FillRect(0, 0, w, h, 0, 0, kScreenKeyColour); }

void SelectionScreen::OnTick(Event& e) {
    // The children's points are made relative to this screen.
    Event relative = e;
    relative.x -= position.x;
    relative.y -= position.y;
    for (HotSpot* c = firstChild; c;) {
        HotSpot* next = c->link2;
        if (Window* child = c->AsWindow()) child->OnTick(relative);
        c = next;
    }
    if (!list || !list->highlight.TakeChanged() || list->highlight.row < 0) return;
    const int32_t row = list->view.topRow + list->highlight.row;
    if (row >= list->view.rowCount) return;
    panelA->SetTrainer(ids[row], g_ListMarks[row]);
    panelB->SetTrainer(ids[row]);
    panelC->SetTrainer(ids[row]);
}

int32_t FirstMarkedPosition(const uint16_t* ids) {
    const int32_t n = CountListIds(ids);
    for (int32_t i = 0; i < n; ++i)
        if (g_ListMarks[i]) return i;
    return -1;
}

uint16_t FirstMarkedId(const uint16_t* ids) {
    const int32_t i = FirstMarkedPosition(ids);
    return i < 0 ? kTrainerIdNone : ids[i];
}

int32_t CountMarked(const uint16_t* ids) {
    const int32_t n = CountListIds(ids);
    int32_t marked = 0;
    for (int32_t i = 0; i < n; ++i)
        if (g_ListMarks[i]) ++marked;
    return marked;
}

int32_t RunSelectionScreen(uint16_t* ids, MultiSelectOptions& options, int32_t count, int32_t familyValue) {
    SelectionScreen screen;
    screen.Open(ids, options, count, familyValue);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
    return result;
}

int32_t RunSingleSelect(uint16_t* ids, MultiSelectOptions& options, int32_t familyValue) {
    const int32_t n = CountListIds(ids);
    if (RunSelectionScreen(ids, options, n, familyValue) == -1) return -1;
    return FirstMarkedPosition(ids);
}

int32_t RunMultiSelect(uint16_t* ids, int32_t browseFlags, MultiSelectOptions& options, int32_t familyValue) {
    const int32_t n = CountListIds(ids);
    if (!(options.flags & kSelectNoDone)) {
        options.flags |= kSelectDone;
        browseFlags |= kBrowseChoose;
    } else {
        browseFlags &= ~kBrowseChoose;
    }
    if (options.maximumMarks == 1) options.flags &= ~kSelectDone;
    for (;;) {
        const int32_t r = RunSelectionScreen(ids, options, n, familyValue);
        if (r == -1) return -1;
        if (r == kListDoneResult) break;
        // The list has just set the row's mark: the browse loop decides it.
        g_ListMarks[r] ^= 1;
        int32_t position = r;
        int32_t marked = CountMarked(ids);
        const int32_t result = TrainerBrowseLoop(n, position, ids, browseFlags | 0x07, options.firstBrowseValue,
                                                 options.secondBrowseValue, options.maximumMarks, marked);
        if (result == 2) {
            g_ListMarks[position] = 1;
            break;
        }
        options.flags |= kSelectKeep;
    }
    return CountMarked(ids);
}
