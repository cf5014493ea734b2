// The small framed banner "出走登録中" shown over the screen while the week's fields are filled
// after the player confirmed his entries.
#pragma once

#include "ui/panel.h"

class EntryBanner : public FramedWindow {
public:
    ~EntryBanner() override { Close(); }
    // At (340, 276), 120 x 48, with frame 2; nothing when it is shown.
    void Open();
    void Close() override;
    void Draw() override;
};
