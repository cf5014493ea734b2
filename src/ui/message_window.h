// The dialogue window: a box of 800 x 152 at the bottom of the screen, translucent around a
// solid text area, with the speaker's face of 240 x 240 standing above its left end, a name line
// "【name】" and the text typed out one character a frame, with the prompt cursor when a page is
// full and the text scrolling line by line after it.
//
// A conversation is Open, any number of Say, SayAs and Ask, then Close on g_MessageWindow;
// ShowMessage and AskMessage are one-shot forms on a window of their own.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "ui/person_ids.h"
#include "ui/text_box.h"

inline constexpr int32_t kMessagePaneText = 0x7FFF;
inline constexpr int32_t kMessagePaneBackground = 0x0421;
inline constexpr int32_t kSpeakerNameColour = 0x838C;
inline constexpr int32_t kSpeakerNameShadow = 0x45A5;

// The text pane of the dialogue window: after its first full page it scrolls.
class MessageTextPane : public TextBox {
public:
    int32_t scrollMode = 0;

    // Pen to (0, 0), scroll mode off, the pane filled with its background.
    void Clear() override;
    // The speaker's name line (for speakers 0..973) at the pen's line, then the text from the
    // start of the next line by the wrap rules, `delay` frames after each character unless a
    // mouse button is held. A full page waits for a click under the prompt cursor; from then
    // on each new line scrolls the pane.
    void PrintMessage(const char* text, int32_t delay, PersonId speaker);
    // The pane's pixels up by one line, two rows a step of at least 15 ms (at once while a
    // mouse button is held).
    void ScrollLine();

private:
    friend class PaneSink;
    // Before a character on a full page: the click, then scroll mode with the pen on the
    // last line.
    void TurnPageIfFull();
};

// The style of the plain yes/no box (はい, いいえ) the questions below take.
inline constexpr int32_t kYesNoStyle = 2;

class MessageWindow : public Window {
public:
    Window faceWindow;
    MessageTextPane* pane = nullptr;
    PersonId speaker = 0;
    plat::WindowHandle displayKey = nullptr;

    MessageWindow() = default;
    ~MessageWindow() override;

    bool IsShown() const { return (style & kStyleShown) != 0; }

    // Nothing when it is shown. Else the window, its pane and the speaker's face, and the first
    // text typed out on a cleared pane when there is one.
    void Open(PersonId person, const char* text, plat::WindowHandle key);
    // The face of the person (a new one clears the old), the person in subject slot 3 of its
    // kind, the name for the next name line; scroll mode off.
    void SetSpeaker(PersonId person);
    void Print(const char* text, int clear, int32_t delay);
    void ClearText();
    // 0 on a closed window. The text typed out; with the wait flag then a click or a key under
    // the prompt cursor (1).
    int Say(const char* text, int clear, int wait);
    int SayAs(PersonId person, const char* text, int clear, int wait);
    // The question typed out (when the window is open), then the yes/no box of the style: 1
    // for yes, 0 for no. It asks also on a closed window. The box keeps clear of the lines the
    // pane shows and of `alsoClear` (a screen rectangle: what the question is about).
    int Ask(const char* text, int32_t style, int clear, const Rect& alsoClear = Rect());
    // The lines the pane shows, on the screen; empty when the window is closed.
    Rect PrintedRect() const;
    // 0 when neither the window nor its face is shown; else as SayAs and Ask.
    int SayAsAndAsk(PersonId person, const char* text, int32_t style, int clear);
    void Close() override;
    void Draw() override;

private:
    // The display key, or the main window when the window is closed.
    plat::WindowHandle Key() const;
};

extern MessageWindow g_MessageWindow;

// The face a speaker is shown with: by its kind's getter; 46, 47 and 586 for the auctioneers
// and the uncle; 0 for every other id.
uint32_t GetSpeakerFaceId(PersonId person);

// A message of its own window: the text, a click or a key under the prompt cursor, closed.
void ShowMessage(PersonId person, const char* text, plat::WindowHandle key);
// A question of its own window: the text, the yes/no box of the style; 1 for yes.
int AskMessage(PersonId person, const char* text, int32_t style, plat::WindowHandle key);
