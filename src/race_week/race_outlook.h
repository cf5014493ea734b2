// The race outlook: one of 31 classes of a covered race read from the five tipsters' picks, the
// runners' newspaper running styles and the field's predicted order, shown as a four-character
// phrase; and the paper's preview articles and headline composed from sentences of the message
// file chosen by the outlook and by facts about a tipster's first two picks, printed in vertical
// columns.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "race_week/tipster_picks.h"

class Canvas;
class Window;

inline constexpr uint32_t kOutlookClasses = 31;
inline constexpr uint32_t kArticleVariants = 4, kArticleSentences = 5;

// The working record of the classification (every field zero at the start).
struct OutlookFacts {
    uint32_t MarkedRunners = 0;
    uint32_t HasBanker = 0, BankerMarks = 0, Banker = 0;
    uint32_t HasLoneTop = 0;
    uint32_t Contender = 0, ContenderIndex = 0;
    uint32_t ContenderStalker = 0, ContenderCloser = 0, ContenderForward = 0, ContenderBehind = 0;
    uint32_t LoneTopHeavy = 0;
    uint32_t AllFiveOnOne = 0;
    uint32_t ThreeWay = 0;
    uint32_t FrontRunnerMarked = 0, StalkerMarked = 0, CloserMarked = 0;
    uint32_t ForwardCount = 0, BehindCount = 0;
};

// The outlook class 0..30 of the current race; the facts gathered on the way when asked.
uint32_t ClassifyRaceOutlook(const TipsterPicks& picks, OutlookFacts* facts = nullptr);
// The three-way test: the first three of the predicted order are each a top pick and hold
// exactly five top, five second and five third picks between them.
int IsThreeWayRace(const TipsterPicks& picks);
const char* GetOutlookPhrase(uint32_t outlook);  // "中心不動" .. "主力対等"; "" past 30
// The group 0..6 of the article sentences.
uint32_t GetOutlookGroup(uint32_t outlook);
// The runner's place 0..n-1 by ability score, highest first (equal scores in runner order);
// 0 when it is not a runner.
uint32_t GetAbilityRank(uint32_t runner);

// One sentence of an article: its message and the subjects it is rendered with.
struct ArticleSentence {
    uint32_t message = 0;
    uint32_t runner = 0;           // horse slot 0, and number 0 its predicted rank + 1
    uint32_t otherRunner = 0xFF;   // horse slot 1
    uint32_t race1 = 0xFFFF;       // race slot 1
    uint32_t number1 = 0;          // number 1 (a run of wins)
};
// The tipster of an article variant: 0, 1, 2 or 4 (the paper) for variants 0..3.
uint32_t GetArticleTipster(uint32_t variant);
// The five sentences of the variant's article, by the rules in order.
void ChooseArticleSentences(const TipsterPicks& picks, uint32_t outlook, uint32_t variant,
                            ArticleSentence sentences[kArticleSentences]);
// Sets the message subjects of the sentence.
void SetArticleSubjects(const ArticleSentence& sentence);
// The article text (a shared buffer the next call overwrites); a feature box 0..2 shows the
// variant of its number.
const char* ComposePreviewArticle(const TipsterPicks& picks, uint32_t outlook, uint32_t variant);
// The headline's message (one per outlook group) and its drawing: one vertical column at (x, y)
// and again one pixel to the left, about the paper's top pick.
uint32_t GetHeadlineMessage(uint32_t outlook);
void DrawPreviewHeadline(Canvas* canvas, const TipsterPicks& picks, uint32_t outlook, int32_t x, int32_t y);

// Where vertical text lays out: a cell at (x, y) with the bytes of one double-byte character
// (font 1) or of one or two half-width characters side by side (font 2).
struct VerticalCell {
    int32_t x, y;
    const char* bytes;
    uint32_t count;
    bool halfWidth;
};
// Lays the text out right to left in columns of 12 pixels from the rectangle's right edge, cells
// of 12 pixels from its top: closing marks hang below a full column, a run of digits that does
// not fit in what is left of a column starts the next one, a line feed starts a new column
// unless the column is empty. It stops before a column would lie left of the rectangle. Each
// cell is handed to `cell` (when not null); true when the whole text was laid out.
template <typename F>
bool LayoutVerticalText(const char* text, const Rect& area, F&& cell);
bool LayoutVerticalTextTo(const char* text, const Rect& area, void (*cell)(const VerticalCell&, void*), void* context);
// Prints it so; true when all of it was printed.
bool PrintVerticalText(Canvas* canvas, const char* text, const Rect& area);
// Wrapped horizontal text of font 2 in the box, at a line step of 12, without a wait.
void PrintBoxText(Window* owner, const char* text, const Rect& area);

template <typename F>
bool LayoutVerticalText(const char* text, const Rect& area, F&& cell)
{
    return LayoutVerticalTextTo(
        text, area, [](const VerticalCell& c, void* f) { (*static_cast<F*>(f))(c); }, &cell);
}
