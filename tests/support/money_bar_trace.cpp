#include "support/money_bar_trace.h"

#include "game/home_panels.h"

std::vector<std::string> LastMoneyBarDrawn(const std::vector<DrawTraceEntry>& drawn)
{
    // The pieces of one drawing go left to right: a piece not right of the one before starts
    // another drawing.
    std::vector<std::string> shown;
    int32_t lastX = 0;
    for (const DrawTraceEntry& t : drawn)
        if (t.kind == DrawTraceKind::Text && t.windowId == kDateMoneyPanelId && t.y == 34) {
            if (!shown.empty() && t.x <= lastX) shown.clear();
            shown.push_back(t.text);
            lastX = t.x;
        }
    return shown;
}

std::vector<std::string> MoneyBarTexts(uint32_t money)
{
    MoneyPiece pieces[3];
    const int32_t n = FormatMoneyPieces(money, pieces);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < n; ++i) texts.push_back(pieces[i].text);
    return texts;
}
