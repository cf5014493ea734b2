/*
 * Lays out, paints and runs a modal message box. LayoutMessageBox turns text, caption and style
 * into Shift-JIS lines and pixel rectangles; PaintMessageBox turns that layout, with the focused
 * and the pressed button, into an ARGB picture through Canvas; RunMessageBox shows the picture in
 * a window of the same size and loops over SDL events until an answer is set. Layout and window
 * share one coordinate system, so mouse positions are compared with the button rectangles
 * directly. The state kept between calls is the watcher, which, when set, is handed the first
 * picture of a box.
 */
#include "platform/sdl/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/font_rasteriser.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace plat::sdl {

namespace {

// The face of the box: the game's gothic face at its usual size, 8 pixels a half-width
// character and 16 a full-width one.
constexpr int kCharHeight = 16;
constexpr int kHalfWidth = 8;
// Four pixels more than the characters are high, which is the gap between lines.
constexpr int kLineStep = 20;
constexpr int kMargin = 16;
constexpr int kTitleHeight = 26;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
// That is 576 pixels of text, so with the icon the lines ask for a box of at most 60 + 576 + 16 =
// 652 pixels.
constexpr int kMaxTextUnits = 72;  // half-width units of a line: 36 full-width characters
constexpr int kButtonHeight = 26;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonGap = 10;
constexpr int kMinWidth = 240;

// Colours are 0xAARRGGBB with full alpha, the layout of the ARGB8888 texture the picture is copied
// into.
constexpr uint32_t kFace = 0xFFF0F0F0;
constexpr uint32_t kEdge = 0xFF6D6D6D;
constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kTitle = 0xFF1E3A6E;
constexpr uint32_t kTitleInk = 0xFFFFFFFF;
constexpr uint32_t kButtonFace = 0xFFE1E1E1;
constexpr uint32_t kButtonPressed = 0xFFCCE4F7;
constexpr uint32_t kButtonEdge = 0xFFADADAD;
constexpr uint32_t kFocusEdge = 0xFF0078D7;
constexpr uint32_t kSign = 0xFFF5C400;
constexpr uint32_t kSignEdge = 0xFF8A6D00;

std::function<void(const MessageBoxView&)> g_watcher;

// A character counts as many half-width units as it has bytes, so the width follows from the
// encoding: OK is 2 units or 16 pixels, はい is 4 units or 32. The text must already be Shift-JIS;
// UTF-8 would be measured wrongly.
int TextWidth(const std::string& sjis) {
    int units = 0;
    for (size_t i = 0; i < sjis.size(); i += SjisCharLength(sjis, i)) units += static_cast<int>(SjisCharLength(sjis, i));
    return units * kHalfWidth;
}

// Each paragraph cut into lines of at most kMaxTextUnits; a line of Latin text is cut at its
// last space where it has one.
std::vector<std::string> Wrap(const std::string& sjis) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison includes the end, so an empty text still gives one empty line and a final
    // line break gives an empty last line. LayoutMessageBox relies on there being at least one
    // line.
    while (start <= sjis.size()) {
        // A plain byte search is enough: the second byte of a Shift-JIS character is 0x40 or
        // higher, so it cannot be mistaken for a line break.
        size_t end = sjis.find('\n', start);
        if (end == std::string::npos) end = sjis.size();
        std::string paragraph = sjis.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        start = end + 1;
        std::string line;
        int units = 0;
        size_t lastSpace = std::string::npos;
        for (size_t i = 0; i < paragraph.size();) {
            const size_t n = SjisCharLength(paragraph, i);
            if (units + static_cast<int>(n) > kMaxTextUnits) {
                std::string rest;
                // The word being cut moves to the next line, and the space before it vanishes.
                // With 60 letters, a space and 11 letters the line is full at 72 units; a twelfth
                // letter leaves the 60 on this line and carries the 11 over. A full-width
                // character, or a word with no space before it, is cut right where the line is
                // full.
                if (n == 1 && paragraph[i] != ' ' && lastSpace != std::string::npos) {
                    rest = line.substr(lastSpace + 1);
                    line.erase(lastSpace);
                }
                lines.push_back(line);
                line = rest;
                // Bytes and units are the same number, so the carried part needs no measuring.
                units = static_cast<int>(rest.size());
                lastSpace = std::string::npos;
                // A space that falls on the cut is dropped, so the next line does not begin with
                // it.
                if (line.empty() && paragraph[i] == ' ') {
                    i += 1;
                    continue;
                }
            }
            // Noted before the append, so this is the index of the space itself within the line.
            if (paragraph[i] == ' ') lastSpace = line.size();
            line.append(paragraph, i, n);
            units += static_cast<int>(n);
            i += n;
        }
        lines.push_back(line);
    }
    return lines;
}

// A picture in memory that starts out filled with the face colour. Drawing is clipped to its
// bounds, so callers may pass shapes that reach over the edge.
class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height, kFace) {}

    void Fill(int x, int y, int w, int h, uint32_t c) {
        for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) px_[static_cast<size_t>(yy) * w_ + xx] = c;
    }

    // The four bars lie inside the rectangle, so a thicker frame grows inward and the button keeps
    // its size.
    void Frame(int x, int y, int w, int h, uint32_t c, int width = 1) {
        Fill(x, y, w, width, c);
        Fill(x, y + h - width, w, width, c);
        Fill(x, y, width, h, c);
        Fill(x + w - width, y, width, h, c);
    }

    // Shift-JIS text with its cells' top-left at (x, y).
    void Text(int x, int y, const std::string& sjis, uint32_t c) {
        FontFace* face = GetFreeTypeRasteriser().OpenFace("Gothic", kCharHeight, kHalfWidth);
        // The callback gets pixel positions relative to the text's corner; Put moves them into
        // place and drops those outside the canvas.
        DrawSjisText(*face, sjis, kHalfWidth, kCharHeight, [&](int px, int py) { Put(x + px, y + py, c); });
    }

    // The warning sign: a yellow triangle with an exclamation mark.
    void WarningSign(int x, int y) {
        for (int row = 0; row < kIconSize - 2; ++row) {
            // Half the width grows from 0 in the top row to 29 * 16 / 30 = 15 in the last, where
            // the row runs from x to x + 31, the full icon width.
            const int half = (row * (kIconSize / 2)) / (kIconSize - 2);
            const int cx = x + kIconSize / 2;
            for (int col = cx - half - 1; col <= cx + half; ++col)
                Put(col, y + 1 + row, col == cx - half - 1 || col == cx + half ? kSignEdge : kSign);
        }
        // Paints over the last row of the triangle, which otherwise has the edge colour only at
        // its two ends.
        Fill(x, y + kIconSize - 2, kIconSize, 1, kSignEdge);
        Fill(x + kIconSize / 2 - 2, y + 10, 3, 11, kInk);
        Fill(x + kIconSize / 2 - 2, y + 23, 3, 3, kInk);
    }

    // Moves the pixels out, so it must be the last call on a canvas.
    std::vector<uint32_t> Take() { return std::move(px_); }

private:
    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
    }

    int w_, h_;
    std::vector<uint32_t> px_;
};

// The index of the button under the point, or -1. SDL counts a rectangle's left and top edges as
// inside and its right and bottom ones as outside.
int ButtonAt(const BoxLayout& box, int x, int y) {
    const SDL_Point p{x, y};
    for (size_t i = 0; i < box.buttons.size(); ++i)
        if (SDL_PointInRect(&p, &box.buttons[i].rect)) return static_cast<int>(i);
    return -1;
}

}  // namespace

// A new watcher replaces the one before it, and an empty function turns watching off.
void WatchMessageBoxes(std::function<void(const MessageBoxView&)> watcher) { g_watcher = std::move(watcher); }

// Works from the inside out: the wrapped lines and the buttons are measured first, the box is
// sized around them, and only then can the buttons be centred. Every answer set here must differ
// from 0, which RunMessageBox reads as not yet chosen.
BoxLayout LayoutMessageBox(const std::string& textUtf8, const std::string& captionUtf8, uint32_t style) {
    BoxLayout box;
    box.caption = Utf8ToCp932(captionUtf8);
    box.lines = Wrap(Utf8ToCp932(textUtf8));
    // The icon is in the second hexadecimal digit of the style and the buttons in the lowest, so
    // each is masked before it is compared.
    box.warning = (style & 0xF0) == kBoxIconWarning;
    switch (style & 0xF) {
        case kBoxYesNo:
            box.buttons = {{Utf8ToCp932("はい"), kAnswerYes}, {Utf8ToCp932("いいえ"), kAnswerNo}};
            box.escapeAnswer = kAnswerNo;
            break;
        case kBoxOkCancel:
            box.buttons = {{"OK", kAnswerOk}, {Utf8ToCp932("キャンセル"), kAnswerCancel}};
            box.escapeAnswer = kAnswerCancel;
            break;
        // A style with any other button value gets the single OK button, so there is at least one
        // button to focus.
        default:
            box.buttons = {{"OK", kAnswerOk}};
            box.escapeAnswer = kAnswerOk;
            break;
    }

    const int bodyTop = kTitleHeight + kMargin;
    box.textX = kMargin + (box.warning ? kIconSize + kIconGap : 0);
    int textWidth = 0;
    for (const std::string& line : box.lines) textWidth = std::max(textWidth, TextWidth(line));
    // The gap after the last line is taken off: one line is 16 pixels high, three are 56.
    const int textHeight = static_cast<int>(box.lines.size()) * kLineStep - (kLineStep - kCharHeight);
    const int bodyHeight = std::max(textHeight, box.warning ? kIconSize : 0);
    // Text shorter than the icon is centred beside it: one line with the sign starts at 42 + (32 -
    // 16) / 2 = 50.
    box.textY = bodyTop + (bodyHeight - textHeight) / 2;

    int buttonsWidth = 0;
    for (BoxButton& b : box.buttons) {
        // はい needs 32 + 24 = 56 pixels and gets the minimum of 88; キャンセル needs 80 + 24 = 104 and
        // keeps it.
        b.rect.w = std::max(kButtonMinWidth, TextWidth(b.label) + 24);
        b.rect.h = kButtonHeight;
        buttonsWidth += b.rect.w;
    }
    buttonsWidth += kButtonGap * static_cast<int>(box.buttons.size() - 1);

    // The widest demand wins. The caption is not wrapped, so a long one widens the box. OK and
    // キャンセル take 88 + 10 + 104 = 202 pixels, or 234 with margins, so with a short text the minimum
    // of 240 holds.
    box.width = std::max({kMinWidth, box.textX + textWidth + kMargin, buttonsWidth + 2 * kMargin,
                          TextWidth(box.caption) + 2 * kMargin});
    const int buttonY = bodyTop + bodyHeight + kMargin + 4;
    box.height = buttonY + kButtonHeight + kMargin - 2;
    // Centres the row as a whole: with 202 pixels in a box of 240 the buttons start at 19 and 117.
    int x = (box.width - buttonsWidth) / 2;
    for (BoxButton& b : box.buttons) {
        b.rect.x = x;
        b.rect.y = buttonY;
        x += b.rect.w + kButtonGap;
    }
    return box;
}

// Paints the whole picture anew from the layout at each call and keeps nothing, so a change of
// focus or press needs only another call.
std::vector<uint32_t> PaintMessageBox(const BoxLayout& box, int focus, int pressed) {
    Canvas c(box.width, box.height);
    c.Fill(0, 0, box.width, kTitleHeight, kTitle);
    c.Text(kMargin / 2 + 2, (kTitleHeight - kCharHeight) / 2, box.caption, kTitleInk);
    // Comes after the title bar, whose outermost pixels would otherwise cover the frame.
    c.Frame(0, 0, box.width, box.height, kEdge);
    if (box.warning) c.WarningSign(kMargin, kTitleHeight + kMargin);
    for (size_t i = 0; i < box.lines.size(); ++i)
        c.Text(box.textX, box.textY + static_cast<int>(i) * kLineStep, box.lines[i], kInk);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const BoxButton& b = box.buttons[i];
        const bool down = static_cast<int>(i) == pressed;
        const SDL_Rect& r = b.rect;
        c.Fill(r.x, r.y, r.w, r.h, down ? kButtonPressed : kButtonFace);
        if (static_cast<int>(i) == focus)
            c.Frame(r.x, r.y, r.w, r.h, kFocusEdge, 2);
        else
            c.Frame(r.x, r.y, r.w, r.h, kButtonEdge);
        // The label of a held button moves one pixel right and down, so it looks pushed in.
        const int shift = down ? 1 : 0;
        c.Text(r.x + (r.w - TextWidth(b.label)) / 2 + shift, r.y + (r.h - kCharHeight) / 2 + shift, b.label, kInk);
    }
    return c.Take();
}

namespace {

// The box is painted on the processor, and so is its window's surface: left to itself SDL backs
// the surface with an OpenGL texture, whose driver would be loaded for the box alone and unloaded
// after it, leaving behind what the driver keeps for the process.
SDL_Renderer* CreateBoxRenderer(SDL_Window* window) {
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // Copied because setting the hint below can free the string SDL returned; after that the
    // pointer serves only to tell whether a value was set.
    const std::string before = hint ? hint : "";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // The hint is global to SDL, so it is put back for windows made later; one that had no value
    // is reset rather than set to an empty string.
    if (hint)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, before.c_str());
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

int RunMessageBox(const BoxLayout& box, SDL_Window* owner, const std::function<void(const SDL_Event&)>& others) {
    // Opens on the owner's display; without an owner, or when SDL cannot tell the display, on the
    // first.
    const int display = owner ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    const std::string title = Cp932ToUtf8(box.caption);
    // Created hidden, so nothing appears before the renderer and texture exist.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                          SDL_WINDOWPOS_CENTERED_DISPLAY(display), box.width, box.height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    SDL_Renderer* renderer = window ? CreateBoxRenderer(window) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                        box.width, box.height)
                                    : nullptr;
    // A failure at any of the three steps ends here with a null texture. The message is printed
    // before the clean-up, while SDL's error is still that of the failed step.
    if (!texture) {
        std::fprintf(stderr, "Furlonga: the message box cannot be shown (%s)\n", SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        return box.escapeAnswer;
    }
    if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) SDL_SetWindowModalFor(window, owner);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    const uint32_t id = SDL_GetWindowID(window);

    // The answer 0 means none yet, and pressed is -1 while no button is held.
    int focus = 0, pressed = -1, answer = 0;
    bool redraw = true, watched = false, closeRequested = false;
    auto choose = [&](int button) { answer = box.buttons[static_cast<size_t>(button)].answer; };
    // Handlers only change state and ask for a redraw; the painting happens at the top of the next
    // pass. Once an answer is set, nothing more is painted.
    while (!answer) {
        if (redraw) {
            redraw = false;
            const std::vector<uint32_t> picture = PaintMessageBox(box, focus, pressed);
            SDL_UpdateTexture(texture, nullptr, picture.data(), box.width * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            // Happens once a box, with the first picture. The pixels are read before the present,
            // since SDL does not promise the back buffer's contents after it, and the watcher is
            // called after it, when the picture has been shown.
            if (g_watcher && !watched) {
                // What the renderer holds, read back as the screen will show it.
                watched = true;
                MessageBoxView view;
                view.argb.resize(picture.size());
                view.width = box.width;
                view.height = box.height;
                view.windowId = id;
                for (const BoxButton& b : box.buttons)
                    view.buttons.push_back({b.answer, b.rect.x, b.rect.y, b.rect.w, b.rect.h});
                // An empty pixel vector tells the watcher that the reading failed.
                if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, view.argb.data(), box.width * 4) != 0)
                    view.argb.clear();
                SDL_RenderPresent(renderer);
                g_watcher(view);
            } else {
                SDL_RenderPresent(renderer);
            }
        }
        SDL_Event e;
        // After half a second without an event the loop just waits again; nothing is repainted
        // unless a handler asked for it.
        if (!SDL_WaitEventTimeout(&e, 500)) continue;
        switch (e.type) {
            case SDL_QUIT:
                // The wait has taken this event off the queue, so it is remembered and pushed
                // again once the box is gone.
                closeRequested = true;
                answer = box.escapeAnswer;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != id) {
                    others(e);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    answer = box.escapeAnswer;
                } else {
                    // Any other event of the box's own window may mean its contents were lost, so
                    // the picture is drawn again.
                    redraw = true;
                }
                break;
            case SDL_KEYDOWN:  // the box is modal: every key is its own
                if (e.key.repeat) break;  // a key held since before the box chooses nothing
                switch (e.key.keysym.scancode) {
                    case SDL_SCANCODE_RETURN:
                    case SDL_SCANCODE_KP_ENTER:
                    case SDL_SCANCODE_SPACE:
                        choose(focus);
                        break;
                    case SDL_SCANCODE_ESCAPE:
                        answer = box.escapeAnswer;
                        break;
                    case SDL_SCANCODE_TAB:
                    case SDL_SCANCODE_RIGHT:
                    case SDL_SCANCODE_LEFT: {
                        const int n = static_cast<int>(box.buttons.size());
                        const bool back = e.key.keysym.scancode == SDL_SCANCODE_LEFT ||
                                          (e.key.keysym.scancode == SDL_SCANCODE_TAB && (e.key.keysym.mod & KMOD_SHIFT));
                        // Going back adds n - 1 instead of subtracting 1, because the remainder of
                        // a negative number is negative in C++. With two buttons, back from 0
                        // gives (0 + 1) % 2 = 1; with one, the focus stays at 0.
                        focus = (focus + (back ? n - 1 : 1)) % n;
                        redraw = true;
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
                    // A press beside the buttons gives -1, so its release chooses nothing and the
                    // focus stays where it was.
                    pressed = ButtonAt(box, e.button.x, e.button.y);
                    if (pressed >= 0) focus = pressed;
                    redraw = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.windowID != id) {
                    others(e);
                } else if (e.button.button == SDL_BUTTON_LEFT && pressed >= 0) {
                    // The release must fall on the button that was pressed; sliding off before
                    // letting go cancels the click.
                    if (ButtonAt(box, e.button.x, e.button.y) == pressed) choose(pressed);
                    pressed = -1;
                    redraw = true;
                }
                break;
            case SDL_KEYUP:
                others(e);  // a key held when the box came up is let go
                break;
            default:
                break;
        }
    }
    // The texture goes first because destroying the renderer frees its textures as well.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // Pushed only after the loop, so that the program's own event handling, not this box, is next
    // to receive it.
    if (closeRequested) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return answer;
}

}  // namespace plat::sdl
