// Drawing helpers of the panels, lists and dialogs: text effects, names in gradient letters,
// marks, star ratings, icon rows and numbers in picture glyphs. Each draws through the canvas
// and the image cache and keeps no state. Indices outside a function's table draw nothing, and
// a function that needs a work block draws nothing without it. The composed horse pictures
// and heads are in horse_pictures.h.
#pragma once

#include <cstdint>

class Canvas;

// ---- Text effects (x, y the text's top-left corner) ---------------------------------------

// The text with its half-width katakana, ー and digits when longer than the byte budget.
void PrintTextFitAt(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget);
// The text with its top-left at (x, y) over its shadow one pixel down and right, in text mode 4
// (only the letters' pixels), in one screen update.
void DrawShadowedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t shadow);
// The text over a one-pixel outline: the text is rendered once in the outline colour off the
// screen and stamped on its eight neighbours; the shadow forms stamp it also at (x, y + 2),
// (x + 1, y + 2) and (x + 2, y + 2). The Fit forms print with the byte budget.
void DrawOutlinedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t outline);
void DrawOutlinedShadowText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t outline);
void DrawOutlinedTextFit(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget, int32_t colour,
                         int32_t outline);
void DrawOutlinedShadowTextFit(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget,
                               int32_t colour, int32_t outline);
// White outlined-shadow text in dark outline, in the font of the table.
void DrawTitleText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t font);
// The widest line in half-width columns (a double-byte character counts 2) and the number of
// lines; whether the width is not 0.
int MeasureTextBlock(const char* text, int32_t* columns, int32_t* lines);

// Horse and race names in glyph pictures 28 rows high whose key-coloured pixels show the
// gradient texture, shifted one pixel every 5 ms: callers redraw on ticks.
void DrawGradientGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text);
// The glyph picture of one character and its advance: -1 for a space or an unknown character
// (the caller repeats the previous one).
struct GradientGlyph {
    int32_t image;
    int32_t width;
};
GradientGlyph GradientGlyphOf(uint32_t code);

inline constexpr int32_t kGradientTexture = 674;
inline constexpr int32_t kGradientTextureWidth = 672;
inline constexpr int32_t kGradientGlyphRows = 28;
inline constexpr int32_t kGradientGlyphMaxWidth = 24;
inline constexpr uint16_t kKeyColour = 0x7C1F;

// ---- Marks ----------------------------------------------------------------------------------

void DrawCoatColourMark(Canvas* canvas, int32_t x, int32_t y, int32_t coat);
void DrawStyleMark(Canvas* canvas, int32_t x, int32_t y, int32_t style);
void DrawRaceClassMark(Canvas* canvas, int32_t x, int32_t y, int32_t raceClass);
void DrawConditionMark(Canvas* canvas, int32_t x, int32_t y, int32_t grade);
void DrawDistanceAptitudeMark(Canvas* canvas, int32_t x, int32_t y, int32_t aptitude);
void DrawSurfaceAptitudeMark(Canvas* canvas, int32_t x, int32_t y, int32_t aptitude);
void DrawTemperamentMark(Canvas* canvas, int32_t x, int32_t y, int32_t temperament);
void DrawGrowthTypeMark(Canvas* canvas, int32_t x, int32_t y, int32_t type);
void DrawBirthCountryMark(Canvas* canvas, int32_t x, int32_t y, int32_t country);

// A horse's age and sex (sex 0 or 1 draws its mark; age 1 has a mark of its own).
void DrawHorseAgeSexMark(Canvas* canvas, int32_t x, int32_t y, int32_t age, int32_t sex);
// A person's age (1..99, else none) and sex mark; jockeys use style 1, owners and trainers 0.
void DrawPersonAgeSexMark(Canvas* canvas, int32_t x, int32_t y, int32_t age, int32_t sexFlag, int32_t styleFlag);

// ---- Gauges and icon rows -------------------------------------------------------------------

// Five stars of 20 points each in quarter steps for a value 0..100.
void DrawStarRating(Canvas* canvas, int32_t x, int32_t y, int32_t value);
// The image of star k (0..4) for the value, -1 when the star is not drawn.
int32_t StarImage(int32_t value, int32_t k);
void DrawSkillIcons(Canvas* canvas, int32_t x, int32_t y, int32_t n);
void DrawManagerSkillIcons(Canvas* canvas, int32_t x, int32_t y, int32_t n);
void DrawTrophyIcons(Canvas* canvas, int32_t x, int32_t y, int32_t value);

// ---- Numbers in picture glyphs (each character at the pen) ------------------------------------

void DrawMoneyGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawSignedDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawRankGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawRecordGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawSmallDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawMediumDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text);
void DrawCountGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text);
// Digits and - as the 16 x 28 gradient glyphs with the key colour in 0x7025.
void DrawTintedDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text);
// An amount in units of 10,000 yen as 億, 万 and 円.
void DrawMoneyGlyphs(Canvas* canvas, int32_t x, int32_t y, int32_t amount);
// "%3d" in small digits and the unit picture after it.
void DrawAgeGlyphs(Canvas* canvas, int32_t x, int32_t y, int32_t n);
// The 16 x 16 icon of a set (0..3) and index (0..17) painted in the colour of its class.
void DrawTintedIcon(Canvas* canvas, int32_t x, int32_t y, int32_t set, int32_t icon);
