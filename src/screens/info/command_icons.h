// The icons of the bottom command bar (64 x 72, at y 528) of the home screen, the information
// windows and many other screens: CommandIconButton i reports command 160 + i, the back icon
// (the choose icon of the browse windows) reports 261. An icon lights while the cursor is on
// one of its drawn pixels and plays two press frames with a click sound before it reports; a
// disabled icon is transparent, ignores the cursor and presses and does not slide.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/screen_base.h"

inline constexpr int32_t kCommandIconCount = 23;
inline constexpr uint16_t kFirstIconCommand = 160;
inline constexpr uint16_t kBackIconId = 187;
inline constexpr uint16_t kBackIconCommand = 261;
// The shown row, and the edge below the screen where sliding icons start.
inline constexpr int32_t kCommandBarY = 528;
inline constexpr int32_t kCommandBarHiddenY = 600;

class CommandIconButton : public Panel {
public:
    int32_t hover = 0;  // 0 normal, 1 lit, 2 hover suspended
    int32_t index = 0;  // 0..22
    int32_t enabled = 1;
    int32_t attention = 0;  // keeps the lit picture while set
    // A disabled icon that stays in the row, dimmed, and slides with the others (a command that
    // exists but does not apply now).
    int32_t shownWhenDisabled = 0;

    // Icon `index` at x: with the slide flag it waits below the screen and rises 72 pixels in
    // four ticks when the screen's panels slide in; without it it stands in the row at once.
    CommandIconButton(int32_t iconIndex, int32_t x, int slide);

    void SetEnabled(int flag);
    // An enabled icon waiting below the screen stands in the row at once (a window that stays
    // open refreshing its row); otherwise nothing changes.
    void SnapToShown();
    // In front of its siblings, its rectangle composed again.
    void BringToFront();
    // An icon that calls for the player stays lit; redrawn in one screen update.
    void SetAttention(int flag);

    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnKey(Event& e) override;
    int OnWheel(Event& e) override;
    // The panel test: a disabled icon is no panel, so it does not slide with the others.
    int DrawPressed(int pressed) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

protected:
    CommandIconButton() = default;
    // Picture 0 normal, 1 lit, 2..4 the press frames (the last one the normal picture again).
    virtual int32_t Picture(int32_t frame) const;
    virtual uint16_t Command() const { return uint16_t(kFirstIconCommand + index); }
    virtual bool RaisedWhenPressed() const { return true; }
    // The panel at (x, 600) rising to (x, 528) with the slide flag, else standing at (x, 528).
    void CreateIcon(uint16_t panelId, int32_t x, int slide);
    void ShowPicture(int32_t frame);
    // The picture the icon rests on: lit while it calls for attention.
    int32_t RestingFrame() const { return attention ? 1 : 0; }
    // Whether the cursor lies on a drawn pixel of the icon.
    bool IsCursorOnIcon() const;
};

class BackIconButton : public CommandIconButton {
public:
    int32_t look = 0;  // 0 choose, 1 mark, 2 unmark; 3 and above hidden and disabled

    BackIconButton(int32_t iconLook, int32_t x);

    void SetLook(int32_t newLook);

protected:
    int32_t Picture(int32_t frame) const override;
    uint16_t Command() const override { return kBackIconCommand; }
    bool RaisedWhenPressed() const override { return false; }
};

// A full-screen form with the command bar's close icon (icon 3, command 163) at x 736, slid in
// and out; the icon or the right button ends the modal loop it runs in.
class ClosableScreen : public Screen {
public:
    // Created with its close icon, not yet shown (children to add first).
    void Prepare(uint16_t screenId);
    void Open(uint16_t screenId);
    void Close() override;
    int OnButton2(Event& e) override;
    void OnNotify(Event& e) override;

private:
    CommandIconButton* close_ = nullptr;
};
