// The registration card: while the player registers it shows what has been entered so far
// (face, name, reading, birthday, sex, home base, crown names), each item switched on by its
// entry step. When the player does not confirm at once it becomes editable: a click on an item
// repeats that step, OK accepts the registration and cancel abandons it. And the small panel
// that shows one crown name with its position for confirmation.
#pragma once

#include <cstdint>

#include "framework/window.h"

// The card's item bits.
enum : uint32_t {
    kCardFace = 0x0001,
    kCardFamilyName = 0x0002,
    kCardGivenName = 0x0004,
    kCardReading = 0x0008,
    kCardBirthMonth = 0x0010,
    kCardBirthDay = 0x0020,
    kCardSex = 0x0040,
    kCardHomeBase = 0x0080,
    kCardCrownName1 = 0x0100,
    kCardCrownPosition1 = 0x0200,
    kCardCrownName2 = 0x0400,
    kCardCrownPosition2 = 0x0800,
    kCardCrownRule = 0x1000,
    kCardRequired = 0x00FF,  // all of these before OK accepts
    kCardCrownNames = 0x1F00,
};

inline constexpr uint16_t kRegistrationCardId = 240;
inline const Rect kRegistrationCardRect{12, 20, 524, 236};

// The nine regions of the card in hit-test order (card coordinates).
enum CardRegion : int32_t {
    kRegionFace,
    kRegionName,
    kRegionReading,
    kRegionBirthday,
    kRegionSex,
    kRegionHomeBase,
    kRegionCrownNames,
    kRegionOk,
    kRegionCancel,
    kCardRegions,
};
Rect CardRegionRect(int32_t region);
// The region under a point of the card, -1 for none.
int32_t CardRegionAt(const Point& p);

class RegistrationCard : public Window {
public:
    uint32_t items = 0;
    int32_t editable = 0;
    int32_t hovered = 0xFFFF;

    // No items, not editable, nothing hovered; created and shown.
    void Show() override;
    // The right button asks whether to abandon the registration.
    int OnButton2(Event& e) override;
    // Clicks of the editable card.
    void OnNotify(Event& e) override;
    // The region under the mouse framed.
    void OnTick(Event& e) override;
    void Draw() override;

    // Items switched on, and the card drawn again.
    void SetItems(uint32_t bits);

private:
    void Edit(int32_t region);
};

// The card of the registration in progress; null while none is shown.
RegistrationCard* CurrentRegistrationCard();
void SetCurrentRegistrationCard(RegistrationCard* card);
// The items switched on on the current card; nothing without one.
void MarkRegistrationItems(uint32_t bits);

// One crown name with its position (0 before the horse's name, 1 after it, 2 either) for the
// question that confirms it.
class CrownNameConfirmPanel : public Window {
public:
    char text[13] = {};
    int32_t position = 0;
    int32_t index = 0;

    void Open(const char* crownName, int32_t positionChoice, int32_t crownIndex);
    void Draw() override;
};
