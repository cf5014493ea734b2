// The running-style window: from the race-week pages the player tells the jockeys of the
// player's runners in the current race how to ride (front runner, stalker, closer, deep closer).
// Each runner's row has its four style buttons, its jockey and a mark of how well the jockey
// suits the style; a bar below shows the whole field's styles. OK writes the chosen styles into
// the race's running styles, which the race then runs with; cancel leaves them. The first time
// the window opens, the player is offered an explanation of it.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "race/runner_field.h"

class PictureButton;

inline constexpr uint16_t kRunningStyleWindowId = 247, kRunningStyleOkId = 1043, kRunningStyleCancelId = 1044;
inline constexpr int32_t kRunningStyleOkResult = 8;

class RunningStyleWindow : public Window {
public:
    ~RunningStyleWindow() override;
    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void Draw() override;

    uint32_t ListedCount() const { return count_; }
    uint32_t ListedRunner(uint32_t row) const { return runners_[row]; }
    uint8_t WorkingStyle(uint32_t runner) const { return styles_[runner]; }
    // Three nested outlines round the rectangle, or none.
    void Highlight(const Rect* r);

private:
    void DrawRow(uint32_t row);
    void DrawFieldBar();
    PictureButton* ok_ = nullptr;
    PictureButton* cancel_ = nullptr;
    uint32_t count_ = 0;
    uint8_t runners_[kMaxRunners] = {};
    uint8_t styles_[kMaxRunners] = {};
};

// The whole interaction: the explanation offered once, the window run modally and closed.
void RunRunningStyleWindow();

// The window's height for k listed runners (144 for one), and its extra rows' height a.
int32_t RunningStyleWindowHeight(uint32_t listed);
// How well a jockey of riding abilities a0, a1, a2 (0..200) suits a style: 0 (s up to 203) to 3
// (above 763), s weighing the abilities by the style.
uint32_t RunningStyleFitGrade(uint32_t style, uint32_t a0, uint32_t a1, uint32_t a2);
// The style button under a point of the window: true with its row and style.
bool RunningStyleHit(int32_t x, int32_t y, uint32_t listed, uint32_t* row, uint32_t* style);
// The field bar's segment width per runner: 288 / n.
int32_t RunningStyleBarUnit(uint32_t runners);
