// The settings window of the system menu: the game's eight options, each click taking effect
// at once; OK keeps them, cancel and the right button put back what they were at opening.
#pragma once

#include <cstdint>

#include "framework/window.h"

class AnimatedButton;

inline constexpr uint32_t kSettingsOptions = 8;
inline constexpr int32_t kSettingsRegions = 21;
inline constexpr uint16_t kSettingsOk = 256, kSettingsCancel = 257;

// The eight options as one set of values, in row order: music, sound effects, window
// animation, preview, monthly report (0/1), newspaper mode (0..2), own-race and other-race
// coverage (0..3).
struct SettingsValues {
    uint32_t v[kSettingsOptions] = {};
    bool operator==(const SettingsValues&) const = default;
};
SettingsValues ReadSettings();

// Click region 0..20 (on/off boxes of rows 0..4, the three newspaper modes, the two coverage
// rows), in window coordinates; -1 for none.
Rect SettingsRegionRect(int32_t region);
int32_t SettingsRegionAt(const Point& p);
// What region `region` makes of the values (row and value).
void ApplySettingsRegion(SettingsValues& values, int32_t region);

class SettingsWindow : public Window {
public:
    SettingsValues saved, shown;
    AnimatedButton* okButton = nullptr;
    AnimatedButton* cancelButton = nullptr;

    ~SettingsWindow() override;
    void Open();
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    int OnButton2(Event& e) override;

    void DrawMarks();
    // The saved copy back, the music restarted or stopped as it was.
    void Restore();
};

void RunSettingsScreen();
