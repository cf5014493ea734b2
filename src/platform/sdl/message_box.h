// Inside the SDL backend: the message box, drawn by the program itself with the same
// FreeType path and Japanese fonts as the game's text, in a small window of its own that
// works before the main window exists. SDL's own box draws with the X server's core fonts,
// which have no Japanese on most desktops.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat::sdl {

struct BoxButton {
    std::string label;  // Shift-JIS
    int answer = 0;
    SDL_Rect rect{};
};

struct BoxLayout {
    int width = 0;
    int height = 0;
    std::string caption;             // Shift-JIS
    std::vector<std::string> lines;  // Shift-JIS, wrapped to the box
    int textX = 0;
    int textY = 0;
    bool warning = false;
    std::vector<BoxButton> buttons;  // the first is the one Enter takes at first
    int escapeAnswer = 0;            // Escape, the window's close button, a close request
};

// The box for a text and caption in UTF-8 and a style of platform.h (buttons, icon).
BoxLayout LayoutMessageBox(const std::string& textUtf8, const std::string& captionUtf8, uint32_t style);
// The box's picture: ARGB pixels, top-down, width x height. `focus` is the button Enter
// takes, `pressed` the one held down under the mouse (-1 for none).
std::vector<uint32_t> PaintMessageBox(const BoxLayout& box, int focus, int pressed);

// Shows the box until a button is chosen and returns its answer: Enter and Space take the
// focused button, Tab and the arrow keys move the focus, Escape and the window's close
// button give the escape answer, the mouse chooses a button by a click inside it. Events of
// other windows go to `others` when they only report (window changes, releases) and are
// dropped when they are input. A close request ends the box with the escape answer and is
// left for the program. Without a window to show it in, the escape answer.
int RunMessageBox(const BoxLayout& box, SDL_Window* owner, const std::function<void(const SDL_Event&)>& others);

}  // namespace plat::sdl
