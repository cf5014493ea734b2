// What the art generator paints: horses, heads, faces, scenes, panels and widgets.
#pragma once

#include <string>
#include <vector>

#include "painter.h"

namespace art {

// The game's palette: deep navy and teal for panels, warm gold for frames and highlights.
inline constexpr Rgb kNavy{24, 40, 78};
inline constexpr Rgb kNavyLight{58, 88, 150};
inline constexpr Rgb kTeal{30, 110, 120};
inline constexpr Rgb kGold{214, 172, 72};
inline constexpr Rgb kGoldDark{130, 96, 30};
inline constexpr Rgb kCream{246, 238, 214};
inline constexpr Rgb kParchment{232, 218, 182};
inline constexpr Rgb kInk{34, 30, 28};
inline constexpr Rgb kWhite{250, 250, 250};
inline constexpr Rgb kTurf{70, 140, 60};
inline constexpr Rgb kDirt{150, 110, 70};
// The white of face and leg markings, on heads and on the overlays laid over bodies.
inline constexpr Rgb kMarking{246, 246, 242};

struct Fonts {
    Font gothic;
    Font mincho;
};

// Coat colours 0..9, as body, mane and leg colours.
struct Coat {
    Rgb body, mane, legs;
};
Coat CoatColour(int coat);

// A horse seen from the side inside the rectangle, facing right unless mirrored.
void DrawHorse(Painter& p, float x, float y, float w, float h, int coat, bool mirror = false, int gait = 0);
void DrawHorseHead(Painter& p, int coat, int faceClass, bool young);
// A face of 240 x 240: the identity decides the person (face, hair, features), the dress the
// clothes and the backdrop; a special person's faces show one identity in the season's colours
// (season -1: none), variant 3 of season 2 in yukata and of season 3 in kimono.
struct FaceLook {
    uint64_t identity = 0, dress = 0;
    bool female = false;
    int age = 0;  // 0 young .. 3 elderly
    std::string style = "person";
    int season = -1, variant = 0;
};
// Without the backdrop only the person is drawn: the face archive's faces stand on whatever the
// screen puts behind them (a portrait's background, the dialogue window's scene).
void DrawFace(Painter& p, const FaceLook& look, bool backdrop);
// The face scaled into the whole painter (stretched, or kept square and centred), framed.
void DrawFaceInto(Painter& p, const FaceLook& look, bool keepAspect);
// The look of a picture that no face key plans (the portraits of the image archives).
FaceLook LookOfUnplannedFace(uint64_t seed);

// Full pictures and backdrops; `kind` is the part after "scene:" in the manifest.
void DrawScene(Painter& p, Fonts& f, const std::string& kind, int key, const std::string& label);
void DrawFarmScene(Painter& p, int key);
void DrawFacility(Painter& p, int key, const std::string& archive);
void DrawTrack(Painter& p, int key);
// A picture of the farm scene by its archive (FRLDATAK .. FRLDATAS) and key (farm_art.cpp).
void DrawFarmPicture(Painter& p, const std::string& archive, int key);
// The facilities screen's preview of a kind (0..9 in the screen's order) at a step of its growth
// (0..3) in one of its eight colours, and a kind's button at a stage (0..4) with its name
// (farm_art.cpp).
void DrawFacilityPreview(Painter& p, int kind, int step, int colour);
void DrawFacilityStatus(Painter& p, Fonts& f, int kind, int stage);
// The goal scenes' images (styles goal:<part>:<goal>) and the chart's check mark (style check);
// false for other styles (goal_art.cpp).
bool DrawGoalImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id);
// The weekly chart panel's backdrop.
void DrawChartPanel(Painter& p, Fonts& f);
void DrawHorseBackground(Painter& p, int key);

// The racecourse result board (board_art.cpp): its background, painted over a course scene, and
// the lit parts of its styles (boardcell, boardbig, boardlamp:<first|middle|unlit>,
// boardcaption[:red], boardmark, boardrail[:photo]); false for other styles.
void DrawResultBoardPicture(Painter& p, Fonts& f);
bool DrawBoardImage(Painter& p, Fonts& f, const std::string& style, const std::string& label);
// The betting slip of the ticket purchase and the payout board's marks (styles betslip:normal,
// betslip:wheel, betslip:list, betslip:column, betslip:mark[:on], payoutmark[:red]) and the
// payout board picture (style payoutboard) (betting_art.cpp); false for other styles.
bool DrawBettingImage(Painter& p, Fonts& f, const std::string& style, const std::string& label);
bool DrawBettingPicture(Painter& p, Fonts& f, const std::string& style);

// The home screen's paddock horses, images 2008..2745 (farm_horse_art.cpp): mares and foals by
// icon size and coat group, each pose a loop of frames.
bool IsFarmHorseImage(int id);
void DrawFarmHorseImage(Painter& p, int id);
// The horse schedule drawer's pictures (schedule_art.cpp): styles schedulepanel,
// scheduleplate:<pasture|stable>, schedulecoat, schedulemark, scheduleclass:<colt|filly>; false
// for other styles.
bool DrawScheduleImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);
// The race programme's card icons and band labels, its bottom strips and the race detail's form
// and headings; false for other styles.
bool DrawProgrammeImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);
bool DrawProgrammePicture(Painter& p, Fonts& f, const std::string& style);
// The newspaper's pieces (styles papermast, paperside, papertab, paperheader:<section>, paperkey,
// papermarker:<section>, paperheading, papercolumn[:odd], paperweather, paperstrip:<first
// section>, papergallop:<a|b>) (newspaper_art.cpp); false for other styles.
bool DrawNewspaperImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);

// The registration's pictures (registration_art.cpp): images of styles regcard, calendar,
// monthpage (index: the month), farmlayout (index: the layout; small ones as icons), placepin
// (label: the place) and placemark, and pictures of styles silksform, locationmap and
// layoutback; false for other styles.
bool DrawRegistrationImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);
bool DrawRegistrationPicture(Painter& p, Fonts& f, const std::string& style);

// The settings window and the owner data screens (owner_data_art.cpp): styles settingspanel,
// ownerimport, nameclash, farmclash, stayleave and emptyfilerow; false for others.
bool DrawOwnerDataImage(Painter& p, Fonts& f, const std::string& style);

// The racing gear editor's images (gear_art.cpp): styles gearlayer:<piece> and gearhint:<piece>
// (pieces hood, blinkers, shadowroll, bandages), gearpreview and gearpalette; false for others.
bool DrawGearImage(Painter& p, Fonts& f, const std::string& style);

// The owner and farm windows' panels with their captions (style personpanel, by id), the fame
// segments (famesegment), the policy marks (policymark) and the policy page's backdrop (picture
// style policyform) (owner_farm_art.cpp); false for other styles.
bool DrawOwnerFarmImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, int index);
// The race card page's pictures (race_card_art.cpp): the newsprint, the odds boxes' headers, the
// tipsters' heads, the guests' portraits, the decorations, the number tiles and the past-race
// popup; false for other styles.
bool DrawRaceCardImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);
bool DrawOwnerFarmPicture(Painter& p, Fonts& f, const std::string& style);

// Panels and widgets of the user interface. `style` is the manifest's style word; `index` is
// the picture's place in its manifest row (the frames of a row of several ids).
void DrawWidget(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, uint64_t seed,
                int index = 0);

// Text of digits and signs in cells 8 pixels wide (style smallglyph), from a pixel font made for
// that size: true when the pixel font has every character of the label (UTF-8).
bool IsSmallGlyphText(const std::string& label);
// The label's characters, white with a dark outline (or without), 8 pixels apart, centred;
// throws when they do not fit or the font lacks one.
void DrawSmallGlyphs(Painter& p, const std::string& label, bool outline = true);
// One picture of a flip card showing the label (style flipcard): index 0 the upper half, 1 the
// lower half, 2 the upper flap turning, 3 and 4 the lower flap turning.
void DrawFlipCard(Painter& p, Fonts& f, const std::string& label, int index);

// The horse pictures of FRLDATAT (horse_art.cpp): bodies by key, drawn so that the leg and
// face marking overlays land on the legs and the face where the game places them, and the
// overlays themselves; false for a key that is neither.
bool DrawHorsePicturePart(Painter& p, int key);
// The person windows' pictures (person_art.cpp): styles personheader, personstamp (label: its word),
// rankplot (label: the bottom rank), abilityscales (label: the three captions, '|' apart),
// grademarker (index the grade) and captionpanel (label "x,y:text|..."); false for others.
bool DrawPersonImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);
// The images of the drawing helpers (horse_art.cpp): gradient glyphs and their texture, stars,
// marks with a label, place glyphs; false for a style that is none of them.
bool DrawHelperImage(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, int index);

// The pieces the toolkit assembles into whole widgets (widget_art.cpp): styles
// border<k>:<piece>, frametile:<k>, listrow:<skin>:<piece>, highlight, scroll:<kind>:<piece>,
// yesnoplate, yesno:<set>:<state>, nameplate, dialogbutton:<state> and hitplate:<code or comment>.
bool IsWidgetStyle(const std::string& style);
// The parts of a text between the separators.
std::vector<std::string> Split(const std::string& s, char sep);
void DrawWidgetStyle(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);

}  // namespace art
