// Standing in until the screens it serves exist: a screen that opens with its title and closes.
#include "screens/lists/list_screens.h"

#include "framework/application.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kListScreenId = 243;
constexpr uint16_t kBackdrop = 0x0842;
constexpr int32_t kTitleColour = 0x7FFF;

// The full-screen window with the screen's title.
class ListHostScreen : public Window {
public:
    const char* title;
    explicit ListHostScreen(const char* text) : title(text)
    {
        Create(g_MainWindowHandle, kListScreenId, 0x2088, 0, 0, 800, 600, 0xFFFF);
    }
    ~ListHostScreen() override { Window::Close(); }
    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, kBackdrop);
        SetTextColour(4, kTitleColour, 0);
        PrintText(24, 24, title, 40);
    }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
};

}  // namespace

void OpenAndCloseStandInScreen(const char* title)
{
    ListHostScreen screen(title);
    {
        ScreenUpdate update;
        screen.Show();
    }
    screen.Close();
}
