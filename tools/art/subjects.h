// What the art generator paints: horses, heads, faces, scenes, panels and widgets.
#pragma once

#include <string>

#include "painter.h"

namespace art {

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
void DrawFace(Painter& p, int key, const std::string& style);

// Full pictures and backdrops; `kind` is the part after "scene:" in the manifest.
void DrawScene(Painter& p, Fonts& f, const std::string& kind, int key, const std::string& label);
void DrawFarmScene(Painter& p, int key);
void DrawFacility(Painter& p, int key, const std::string& archive);
void DrawTrack(Painter& p, int key);
void DrawHorseBackground(Painter& p, int key);
void DrawMarkingOverlay(Painter& p, int key);

// Panels and widgets of the user interface. `style` is the manifest's style word; `index` is
// the picture's place in its manifest row (the frames of a row of several ids).
void DrawWidget(Painter& p, Fonts& f, const std::string& style, const std::string& label, int id, uint64_t seed,
                int index = 0);

// The pieces the toolkit assembles into whole widgets (widget_pieces.cpp): styles
// border<k>:<piece>, frametile:<k>, listrow:<skin>:<piece>, highlight, scroll:<kind>:<piece>,
// yesnoplate and yesno:<set>:<state>.
bool IsWidgetPiece(const std::string& style);
void DrawWidgetPiece(Painter& p, Fonts& f, const std::string& style, const std::string& label, int index);

}  // namespace art
