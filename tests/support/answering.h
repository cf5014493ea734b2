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

// The slot of a window type in the responders' tables by its type's address: the type records lie
// side by side, some of them 24 bytes apart, so the address is mixed before its top bits are
// taken (a slot shared by two types that alternate would cast at every look).
constexpr uint32_t kTypeSlots = 256;
inline uint32_t TypeSlot(const std::type_info* type)
{
    return uint32_t((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56);
}

// dynamic_cast<T*> (w) with its answer kept per dynamic type: the responders ask it of every
// window of the stack at every pump of the headless years (over a million pumps a year), and a
// cast through the windows' virtual base costs hundreds of instructions, while whether it
// succeeds depends on the window's type alone, and so does where the T lies from the HotSpot
// (kept as a byte distance, and taken only when casting back up gives the same HotSpot).
template <typename T>
T* CastTo(HotSpot* w)
{
    if (!w) return nullptr;
    // A small table by the type's address, each slot the last type seen there.
    struct Known {
        const std::type_info* type = nullptr;
        bool is = false;
        std::ptrdiff_t offset = 0;  // from the HotSpot to the T, when it is one
    };
    static Known known[kTypeSlots];
    const std::type_info* type = &typeid(*w);
    Known& k = known[TypeSlot(type)];
    if (k.type != type) {
        T* t = dynamic_cast<T*>(w);
        k = {type, t != nullptr, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(w) : 0};
        return t;
    }
    if (!k.is) return nullptr;
    T* t = reinterpret_cast<T*>(reinterpret_cast<char*>(w) + k.offset);
    return static_cast<HotSpot*>(t) == w ? t : dynamic_cast<T*>(w);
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
