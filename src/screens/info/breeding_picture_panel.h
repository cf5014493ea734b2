// The picture panel of a stallion's, a broodmare's and a young horse's window (428 x 292, also
// heading their lists): the horse on its season's backdrop and its head, each in its frame, the
// list's mark seal, the price or fee plate when the window asks for it, and at the foot the
// paging arrows with the kind's deal buttons.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

class BreedingPicturePanel : public InfoPanel {
public:
    AnimatedButton* previous = nullptr;
    AnimatedButton* next = nullptr;
    int32_t flags = 0;
    int32_t marked = 0;

    ~BreedingPicturePanel() override;
    // Another horse with its mark seal: the buttons set for it and the panel drawn again.
    void SetHorse(uint16_t horse, int32_t markSeal);
    // The buttons enabled by the flags and the horse.
    virtual void RefreshButtons() = 0;
    // Every button taken off and deleted (the window closing).
    void ReleaseButtons();
    void Draw() override;

protected:
    // Made hidden to the right of its place (panel id, shown at x, 4) with the paging arrows; the
    // seal stands at (sealX, 96).
    BreedingPicturePanel(uint16_t panelId, int32_t shownX, uint16_t horse, int32_t featureFlags, int32_t markSeal,
                         int32_t sealX);
    // The deal buttons at the foot, each in its slot, added after the arrows in the order of the
    // calls.
    AnimatedButton* deals[3] = {};
    void AddDealButton(int32_t slot, int32_t command, DealButtonLook look);

    // What a kind draws: whether its horse is shown at all, its backdrop, its figure at (140, 20)
    // and head at (28, 60), and the plate under them when its flag is set.
    virtual bool IsShown() const = 0;
    virtual int32_t Backdrop() const = 0;
    virtual void DrawFigure() = 0;
    virtual void DrawHead() = 0;
    virtual void DrawPlate() = 0;

private:
    int32_t sealX_;
};
