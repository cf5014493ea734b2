// The pedigree chart: three ancestor generations (14 ancestors) in the smaller panel, four (30)
// in the larger, repeated ancestors outlined in red, names as horse or sire-line names, the
// inheritance-factor marks on demand, and ancestors with a career record opening their summary
// when clicked. The two switches are shared by every chart for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "screens/info/info_window.h"

inline constexpr uint16_t kPedigreePanelId = 183;
inline constexpr uint16_t kNoPedigree = 20000;

// 0 horse names, 1 sire-line names.
extern int32_t g_PedigreeNameMode;
// 1 the factor marks hidden (at start), 0 shown.
extern int32_t g_PedigreeFactorsHidden;

// 1 when the id at `index` occurs at another of the first `count` entries.
int IsRepeatedAncestor(const uint16_t* ancestors, int32_t index, int32_t count);
// One ancestor at (x, y). Its factor marks stand right to left from x + 150, under the name when
// `marksBelow` (its column leaves a row of room there), else on its row, the name then fitted to
// end before the leftmost mark.
void DrawPedigreeEntry(Canvas* canvas, int32_t x, int32_t y, uint32_t pedigree, int32_t nameMode, int32_t marks,
                       int32_t repeated, int32_t links, int32_t marksBelow = 0);
// The factor-mark images of an ancestor whose factors are known, in drawing order (at most 8).
int32_t PedigreeFactorMarks(uint32_t pedigree, int32_t* images);
// The name cut, on a character, to what its fitted text shows within `pixels` (the byte budget
// the pixels give, at most 18; past it katakana, ー and full-width digits take half a cell).
std::string FitPedigreeName(const char* text, int32_t pixels);
// Whether the chart's entry has a row of room under its name for its marks.
int32_t PedigreeMarksBelow(int32_t index);
void DrawPedigreeChart(Canvas* canvas, int32_t x, int32_t y, const uint16_t* ancestors, int32_t fourGenerations,
                       int32_t nameMode, int32_t marks, int32_t links);
// Where entry `index` of the chart stands, relative to the chart.
Point PedigreeEntryPlace(int32_t index, int32_t fourGenerations);
// The clickable name of an ancestor at (x, y): 18 high, 8n + 2 wide with n its name's bytes
// (halved above 18); empty for ancestors without a career record.
Rect PedigreeNameRect(int32_t x, int32_t y, uint32_t pedigree);

// The career summary card of a pedigree entry, until closed.
void ShowPedigreeSummary(uint32_t pedigree);

class PedigreePanel : public InfoPanel {
public:
    uint16_t sire = kNoPedigree;
    uint16_t dam = kNoPedigree;
    uint16_t ancestors[30] = {};
    int32_t mode = 0;  // 1 display only: no underlines, names take no click

    // Same parents: nothing; else the ancestors again and a redraw.
    void SetParents(uint16_t newSire, uint16_t newDam);
    void Draw() override;
    void OnNotify(Event& e) override;
    int32_t Generations() const { return four ? 4 : 3; }

protected:
    PedigreePanel(uint16_t newSire, uint16_t newDam, int32_t newMode, int32_t fourGenerations);
    int32_t four;
    int32_t count;
    Rect areas[3];  // horse names, line names, factor marks
};

// Three generations, for the stallion and broodmare windows.
class PedigreePanel14 : public PedigreePanel {
public:
    PedigreePanel14(uint16_t sire, uint16_t dam, int32_t mode);
};

// Four generations, for a horse given by its sire and dam.
class PedigreePanel30 : public PedigreePanel {
public:
    PedigreePanel30(uint16_t sire, uint16_t dam, int32_t mode);
};
