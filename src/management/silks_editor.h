// The racing-colours editor: the player designs the colours of the player's owner record while
// registering (owner 56) and of the player's club when it is founded (owner 57). Every change is
// written to the owner at once; the editor closes only through its decide button, on a design
// that no other owner carries.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "management/silks_rules.h"
#include "ui/person_ids.h"

// The option grids of the editor, in screen coordinates.
enum SilksGrid : int32_t {
    kGridBodyPattern,
    kGridSleevePattern,
    kGridColour0,  // of the body pattern
    kGridColour1,  // of the sleeve pattern
    kGridColour2,  // of the body
    kGridColour3,  // of the sleeves
    kGridButtons,  // decide, plain
    kSilksGrids,
};
inline constexpr uint32_t kSilksDecide = 0, kSilksPlain = 1;
inline constexpr uint32_t kNoSilksCell = 0xFFFF;
inline const Rect kSilksArea{8, 40, 784, 472};
inline const Point kSilksPicturePlace{100, 140};

uint32_t SilksGridSize(int32_t grid);
Rect SilksGridCell(int32_t grid, uint32_t index);
// The index of the grid's cell under the point, kNoSilksCell for none.
uint32_t SilksGridAt(int32_t grid, const Point& p);

// What a click on cell `index` of one of the six value grids makes of the design: the linked
// patterns (body pattern 7 with sleeve patterns 7..9, in one colour) follow each other, and a
// pattern's colour is taken only while that pattern is in use.
void ApplySilksChoice(Silks& s, int32_t grid, uint32_t index);

Silks GetOwnerSilks(uint32_t owner);
void SetOwnerSilks(uint32_t owner, const Silks& s);
// The checks of the decide button: another owner's design that looks the same (every detailed
// owner but the player, the club, the rival players, the empty file slots and the owner
// itself); both patterns with four colours; the club's design looking like the player's.
bool IsSilksTakenByOtherOwner(uint32_t owner, const Silks& s);
bool HasTooManySilksColours(const Silks& s);
bool IsClubSilksSameAsPlayer(const Silks& s);

class SilksEditor : public Window {
public:
    uint32_t owner = 0;
    Silks silks;
    int32_t registration = 0;
    PersonId speaker = 0;
    int32_t explained = 0;
    uint16_t* area = nullptr;  // the editing area's pixels, from the work pool
    int32_t areaFilled = 0;

    ~SilksEditor() override;
    void Open(uint32_t ownerId, int32_t registrationFlag);
    void Close() override;
    // The right button does nothing: the decide button is the only way out.
    int OnButton2(Event&) override { return 1; }
    void OnNotify(Event& e) override;
    // The first tick of the registration explains the editor.
    void OnTick(Event& e) override;
    void Draw() override;

    // The area as first drawn, the markers of the values, the signs and the colours.
    void DrawEditing();

private:
    void RestoreArea();
    void Explain();
    void Decide();
    void Store();
};

// Runs the editor modally until a design is accepted.
void RunSilksEditor(uint32_t owner, int32_t registration);
