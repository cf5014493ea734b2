// What every scripted answerer of the tests shares (the scripted responder, the registration's
// player and the home screen's player): where the windows stand, how a yes/no box, a list popup
// and a click prompt are answered on the headless backend, and the texts the message engine
// rendered while one listens.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/geometry.h"
#include "framework/window.h"
#include "platform/headless/headless.h"

class ListBox;

class FamilyListView;

namespace answering {

inline DisplayContext* MainContext() { return g_App.FindDisplayContext(g_MainWindowHandle); }

// dynamic_cast<T*> (w) with its answer kept per dynamic type: the responders ask it of every
// window of the stack at every pump of the headless years (over a million pumps a year), and a
// cast through the windows' virtual base costs hundreds of instructions, while whether it
// succeeds depends on the window's type alone.
template <typename T>
T* CastTo(HotSpot* w)
{
    if (!w) return nullptr;
    // A small table by the type's address, each slot the last type seen there.
    struct Known {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static Known known[64];
    const std::type_info* type = &typeid(*w);
    Known& k = known[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (k.type != type) {
        T* t = dynamic_cast<T*>(w);
        k = {type, t != nullptr};
        return t;
    }
    return k.is ? dynamic_cast<T*>(w) : nullptr;
}

// The window on top of the main window's stack, as T (null when it is not one).
template <typename T>
T* TopAs()
{
    DisplayContext* dc = MainContext();
    return dc ? CastTo<T>(dc->top) : nullptr;
}

// The frontmost window of the stack that is a T (and shown, when asked).
template <typename T>
T* OnStack(bool shownOnly = false)
{
    DisplayContext* dc = MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if (T* t = CastTo<T>(w); t && (!shownOnly || (t->style & kStyleShown))) return t;
    return nullptr;
}

// The list of the frontmost shown list window of a family (the list is the window's child, not
// a window of the stack); null when none is shown.
FamilyListView* ShownFamilyList();

// The cursor asks for a click: a dialogue window's text is out, or a board waits.
bool IsClickPrompt();

// A click at p: the mouse rests there first, so that a tick sees it over the spot.
plat::headless::Script& ClickAt(plat::headless::Script& s, const Point& p, int button = 1, uint32_t restMs = 120);
// A yes/no box answered by its keys.
plat::headless::Script& AnswerBox(plat::headless::Script& s, bool yes);
// A click on row `row` of a list popup (its cancel row, when it has one, is row 0); false, and
// nothing added, when the popup shows no such row.
bool ClickPopupRow(plat::headless::Script& s, const ListBox& popup, int32_t row);

// The texts the message engine rendered while this listens, each once, in the order they came.
class RenderedTexts {
public:
    std::vector<std::string> texts;

    // Whether a text holding the fragment (Shift-JIS, as the tests' literals are) came.
    bool Saw(const char* fragment) const;
    // Whether the fragments came in this order, each in a text after the one before.
    bool SawInOrder(const std::vector<const char*>& fragments) const;
    // The texts as one string for the failure messages.
    std::string All() const;

protected:
    RenderedTexts() = default;
    ~RenderedTexts();
    RenderedTexts(const RenderedTexts&) = delete;
    RenderedTexts& operator=(const RenderedTexts&) = delete;

    // The engine renders into this from now on.
    void Listen();
    bool Listening() const { return listening_; }
    // At each pump: the text rendered now, when it is new.
    void Take();
    // The text rendered last.
    const std::string& LastText() const { return last_; }

private:
    char buffer_[1024] = {};
    std::string last_;
    bool listening_ = false;
};

}  // namespace answering
