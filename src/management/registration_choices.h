// Three picture screens of the new game on which the player chooses by pointing: the secretary
// (one of the three special persons, whose picture fills the screen), the farm's location on a
// map of seven places, and the farm's layout among eight pictures. Each is a container with a
// static background and a transparent child on top that holds the state, follows the mouse and
// asks for confirmation on a click; pictures shown again and again are composed once and then
// copied, and clearing part of the child means copying zero pixels into it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window.h"

inline constexpr uint32_t kFarmPlaces7 = 7;
inline constexpr uint32_t kFarmLayouts = 8;
inline const Rect kLocationMapRect{20, 24, 760, 552};

// Child coordinates of the location map (equal to the container's).
Rect LocationMarkerRect(uint32_t place);
Rect LocationPictureRect(uint32_t place);
// The place whose hover band holds the point, -1 for none; the place whose marker holds it.
int32_t LocationBandAt(const Point& p);
int32_t LocationMarkerAt(const Point& p);
// The layout buttons, in screen coordinates; the button under a point, -1 for none.
Rect LayoutButtonRect(uint32_t layout);
int32_t LayoutButtonAt(const Point& p);
Rect SecretaryButtonRect(uint32_t choice);
int32_t SecretaryButtonAt(const Point& p);

// The layer of a choice screen: it reads the mouse itself and takes the clicks on it.
class ChoiceLayer : public Window {
public:
    int32_t current = 0;
    void Attach(Window& container, uint16_t layerId, const Rect& r);
    // The mouse in the layer's coordinates.
    Point Mouse() const;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;

protected:
    // The choice under a point of the layer for hover and for a click; -1 for none.
    virtual int32_t HoverAt(const Point& p) const = 0;
    virtual int32_t ClickAt(const Point& p) const = 0;
    // The new current choice shown (the old one is `current` still).
    virtual void Move(int32_t to) = 0;
    // After a click on a choice made current: 1 ends the screen with it.
    virtual int Confirm() = 0;
};

class SecretaryLayer : public ChoiceLayer {
public:
    std::vector<uint16_t> pictures[3];  // 652 x 512
    std::vector<uint16_t> clear, highlight;  // 50 x 50
    int32_t highlightCaptured = 0;
    void Draw() override;

protected:
    int32_t HoverAt(const Point& p) const override { return SecretaryButtonAt(p); }
    int32_t ClickAt(const Point& p) const override { return SecretaryButtonAt(p); }
    void Move(int32_t to) override;
    int Confirm() override;

private:
    void DrawHighlight();
};

// The container of a choice screen: its static background under the layer; the right button
// is taken without effect.
class ChoiceScreen : public Window {
public:
    int OnButton2(Event&) override { return 1; }
    void OnTick(Event& e) override;
    // The layer taken off, then the screen closed.
    void Close() override;

protected:
    // Created at r with the layer over it, both shown in one screen update.
    void Open(const Rect& r, ChoiceLayer& layer);

private:
    ChoiceLayer* layer_ = nullptr;
};

class SecretaryScreen : public ChoiceScreen {
public:
    SecretaryLayer layer;
    void Show() override;
    void Draw() override;
};

class LocationLayer : public ChoiceLayer {
public:
    std::vector<uint16_t> clear;  // 632 x 472 of zeros: the description's area
    void Draw() override;
    // The description of the current place with its picture, and its marker when chosen.
    void DrawPlace(int marked);

protected:
    int32_t HoverAt(const Point& p) const override { return LocationBandAt(p); }
    int32_t ClickAt(const Point& p) const override { return LocationMarkerAt(p); }
    void Move(int32_t to) override;
    int Confirm() override;
};

class FarmLocationMap : public ChoiceScreen {
public:
    LocationLayer layer;
    void Show() override;
    void Draw() override;
};

class LayoutLayer : public ChoiceLayer {
public:
    std::vector<uint16_t> pictures[kFarmLayouts];  // 400 x 300, composed when first shown
    std::vector<uint16_t> clear, highlight;           // 84 x 64
    int32_t highlightCaptured = 0;
    void Draw() override;

protected:
    int32_t HoverAt(const Point& p) const override { return LayoutButtonAt(p); }
    int32_t ClickAt(const Point& p) const override { return LayoutButtonAt(p); }
    void Move(int32_t to) override;
    int Confirm() override;

private:
    void DrawPicture();
};

class FarmLayoutScreen : public ChoiceScreen {
public:
    LayoutLayer layer;
    void Show() override;
    void Draw() override;
};

// Each runs its screen modally: the special person 0..2 (stored as the secretary), the place
// 0..6, the layout 0..7.
int32_t RunSecretaryScreen();
int32_t RunFarmLocationMap();
int32_t RunFarmLayoutScreen();
