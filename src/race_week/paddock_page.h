// The paddock page of the race-week newspaper: the runners in a list at the right, one of them
// walking round the paddock in the view with its entry lines, the paddock's sounds, and a remark
// on a runner when the player clicks it.
#pragma once

#include <cstdint>

#include "race_week/paddock_view.h"
#include "race_week/race_day_page.h"
#include "ui/buttons.h"
#include "ui/hint_popup.h"

inline constexpr uint16_t kRunnerButtonFirstId = 1024;
inline constexpr uint16_t kRunnerListFrameId = 253;
inline constexpr uint32_t kPaddockListRows = 18;

// A runner of the list: its bracket's picture with its number in the middle, pressed one pixel
// down and right.
class RunnerButton : public PictureButton {
public:
    RunnerButton(uint32_t runner, uint32_t bracket);
    void DrawState(int pressed) override;
    int32_t numberPicture;
};

class PaddockPage : public RaceDayPage {
public:
    PaddockPage() : RaceDayPage(1) {}
    ~PaddockPage() override;

    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

    uint32_t CurrentRunner() const { return (selection_ >> 1) & 0x1F; }
    bool RunnerClicked() const { return (selection_ & 1) != 0; }
    // A runner at or above the runner count is stored as 0.
    void SetCurrentRunner(uint32_t runner);
    uint32_t AnimationCounter() const { return animation_; }
    uint32_t TickCounter() const { return tick_; }
    PaddockView& View() { return view_; }
    // The list's row of runner i: (648, 98 + 16i), 50 x 16.
    static Rect RunnerRow(uint32_t runner);

private:
    void CreateRunnerList();
    void DeleteRunnerList();
    void DrawView(int soundsAllowed);

    PaddockView view_;
    RunnerButton* buttons_[kPaddockListRows] = {};
    HintPopup hint_;
    bool hintAttached_ = false;
    char hintTexts_[kPaddockListRows][40] = {};
    uint8_t selection_ = 0;
    uint32_t animation_ = 0;
    uint32_t tick_ = 0;
    bool showing_ = false, closing_ = false;
};

// The paddock's sounds on channels 3 and 4 faded out (until they are silent or the right
// button is pressed) and closed.
void StopPaddockSounds();
// Channel 3 restarted with the sound of the runner's paddock state: 94 calm, 95 on its toes or
// jig-jogging, 96 fractious or calling.
void PlayPaddockStateSound(uint32_t runner);
