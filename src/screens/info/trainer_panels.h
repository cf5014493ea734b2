// The three panels of a trainer's window that the selection screen also shows beside its list:
// A the portrait and the list mark, B the name and region, C the training policy. For now
// small panels of those facts; the trainer window gives their full pages.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class TrainerPanel : public Panel {
public:
    uint16_t trainer;

protected:
    TrainerPanel(uint16_t id, uint16_t panelId, const Rect& shown);
};

class TrainerPanelA : public TrainerPanel {
public:
    uint16_t mark;

    TrainerPanelA(uint16_t id, int32_t unused, uint16_t listMark, int mostDerived);
    // Stores both and redraws.
    void SetTrainer(uint16_t id, uint16_t listMark);
    void Draw() override;
};

class TrainerPanelB : public TrainerPanel {
public:
    TrainerPanelB(uint16_t id, int mostDerived);
    void SetTrainer(uint16_t id);
    void Draw() override;
};

class TrainerPanelC : public TrainerPanel {
public:
    TrainerPanelC(uint16_t id, int mostDerived);
    // Redraws only for another trainer.
    void SetTrainer(uint16_t id);
    void Draw() override;
};
