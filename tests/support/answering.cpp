/*
 * Builds input scripts for the headless backend and collects the texts the message engine renders.
 * The script helpers append steps to the caller's script without playing it. Listen lends the
 * engine a buffer, Take copies new text out of it, and the queries search only what Take kept.
 */
#include "support/answering.h"

#include <cstring>
#include <string_view>

#include "framework/cursor_manager.h"
#include "platform/platform.h"
#include "screens/lists/list_family.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"

namespace answering {

namespace hl = plat::headless;

FamilyListView* ShownFamilyList()
{
    FamilyListWindow* window = OnStack<FamilyListWindow>(true);
    return window ? window->list : nullptr;
}

bool IsClickPrompt() { return g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3; }

hl::Script& ClickAt(hl::Script& s, const Point& p, int button, uint32_t restMs)
{
    return s.MoveTo(p.x, p.y).Wait(restMs).Press(p.x, p.y, button).Wait(60).Release(p.x, p.y, button);
}

hl::Script& AnswerBox(hl::Script& s, bool yes) { return s.Key(yes ? plat::vk::Return : plat::vk::Escape); }

bool ClickPopupRow(hl::Script& s, const ListBox& popup, int32_t row)
{
    const Rect r = popup.ScreenRect();
    // The popup's own hit test finds the row's first y, and 4 pixels more move the click off that
    // edge: with r.y 100 and a match at 20, it lands at 124.
    for (int32_t y = 0; y < popup.h; ++y)
        if (popup.RowAt(Point(popup.w / 2, y)) == row) {
            ClickAt(s, Point(r.x + popup.w / 2, r.y + y + 4), 1, 100);
            return true;
        }
    return false;
}

RenderedTexts::~RenderedTexts()
{
    // The buffer dies with this object, so the engine must let go of it here.
    if (listening_) g_MessageEngine.SetOutputBuffer(nullptr, 0);
}

void RenderedTexts::Listen()
{
    g_MessageEngine.SetOutputBuffer(buffer_, sizeof buffer_);
    listening_ = true;
}

void RenderedTexts::Take()
{
    if (!listening_) return;
    // Asked at every pump: the text is compared where it lies and copied only when it is new.
    const size_t n = strnlen(buffer_, sizeof buffer_);
    // Only the last text is compared: A, A, B, A is kept as A, B, A.
    if (n == 0 || std::string_view(buffer_, n) == last_) return;
    last_.assign(buffer_, n);
    texts.push_back(last_);
}

bool RenderedTexts::Saw(const char* fragment) const
{
    for (const std::string& t : texts)
        if (t.find(fragment) != std::string::npos) return true;
    return false;
}

bool RenderedTexts::SawInOrder(const std::vector<const char*>& fragments) const
{
    size_t at = 0;
    // A text advances at most one fragment, even when it holds the next one too.
    for (const std::string& t : texts)
        if (at < fragments.size() && t.find(fragments[at]) != std::string::npos) ++at;
    return at == fragments.size();
}

std::string RenderedTexts::All() const
{
    std::string all;
    for (const std::string& t : texts) all += t + "\n--\n";
    return all;
}

}  // namespace answering
