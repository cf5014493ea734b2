// Standing in, recording its call, until the visit screens are built: the owner's visit scene
// with its two command icons, leave (172) and the comparison (175), which opens the owner's
// trophy cabinet. The right button leaves as well.
#include "management/visits.h"

#include "database/stand_ins.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "screens/info/command_icons.h"
#include "screens/lists/owner_trophy_cabinet.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_base.h"

namespace {

constexpr int32_t kOwnerVisitPicture = 32;
constexpr int32_t kOwnerVisitLeaveIcon = 12, kOwnerVisitCompareIcon = 15;
constexpr uint16_t kOwnerVisitLeave = 172, kOwnerVisitCompare = 175;

// A full-screen window that owns its two child buttons from Open to CloseScreen. Leaving sets the
// flag g_ModalCancel, which ends the modal loop; the window itself is closed by the caller
// afterwards.
class OwnerVisitStandInScreen : public Screen {
public:
    uint32_t owner = 0;

    void Open(uint32_t o)
    {
        owner = o;
        Create(g_MainWindowHandle, kOwnerVisitStandInId, 0xB000, 0, 0, 800, 600, 0xFFFF);
        leave_ = new CommandIconButton(kOwnerVisitLeaveIcon, 714, 1);
        compare_ = new CommandIconButton(kOwnerVisitCompareIcon, 638, 1);
        AddChild(leave_);
        AddChild(compare_);
        OpenAnimated(*this, 0);
    }
    void CloseScreen()
    {
        CloseAnimated(*this, 0);
        // Each button is taken off the child list before it is deleted, so that the window holds
        // no pointer to a freed one.
        for (CommandIconButton** b : {&leave_, &compare_}) {
            RemoveChild(*b);
            delete *b;
            *b = nullptr;
        }
    }
    void Draw() override { g_PictureArchive6.DrawPicture(kOwnerVisitPicture, 0, 0, 0, this); }
    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        // The low 12 bits carry the command: 0x10AC & 0x0FFF is 0x0AC, or 172, leave.
        const uint16_t command = uint16_t(e.result & 0x0FFF);
        if (command == kOwnerVisitLeave) g_ModalCancel = 1;
        else if (command == kOwnerVisitCompare) RunOwnerComparisonScreen(owner);
    }

private:
    CommandIconButton* leave_ = nullptr;
    CommandIconButton* compare_ = nullptr;
};

}  // namespace

// Blocks until the player leaves. The screen lives on the stack, so it has to be closed before the
// function returns, and CloseScreen relies on the buttons that Open made.
void RunOwnerVisitScreen(uint32_t owner)
{
    RecordStandInCall("RunOwnerVisitScreen", owner);
    OwnerVisitStandInScreen screen;
    screen.Open(owner);
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen();
}
