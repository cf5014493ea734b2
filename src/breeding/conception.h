// The conception checks of the mating season: at the end of May and of June the player's booked
// mares conceive or not by their chance, and at the end of June the mares of every other owner
// fill the year's crop quotas (700 at home, 250 in America and in Europe) by their chances; then
// the season closes: open mares lose their mate and every book opens again.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/info/command_icons.h"

class VScrollBar;

inline constexpr uint32_t kConceptionMay = 4, kConceptionJune = 5;
inline constexpr uint32_t kDomesticCropQuota = 700, kForeignCropQuota = 250;

// A mare's chance to conceive to her mate, in percent, not capped (above 99 it still orders the
// June quotas).
int32_t GetConceptionChance(uint32_t mare);
// The month's checks (4 May, 5 June) and, in June, the quotas and the season's close.
void RunConceptionMonth(uint32_t month);
// The player's mares in state 3 decided one by one; the farm manager's report and the result
// list unless automatic advance runs. Returns the number decided.
uint32_t RunConceptionChecks(uint32_t month);
// The June quotas of the other owners' mares; the mares booked to no stallion conceive to nobody
// and take no place.
void FillConceptionQuotas();
// The result list of the decided mares until it is closed.
void ShowConceptionResults(uint32_t count, const uint16_t* mares);

inline constexpr uint16_t kConceptionScreenId = 0x704;

// The decided mares by price, dearest first, ten rows at a time; a scroll bar (and the wheel)
// when there are more.
class ConceptionResultScreen : public ClosableScreen {
public:
    static constexpr int32_t kVisibleRows = 10;
    VScrollBar* bar = nullptr;
    int32_t top = 0;  // the first visible row

    void Build(uint32_t count, const uint16_t* mares);
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    int OnWheel(Event& e) override;
    uint32_t Count() const { return count_; }
    uint16_t MareAt(uint32_t row) const { return row < count_ ? mares_[row] : uint16_t(0xFFFF); }

private:
    void ScrollTo(int32_t row);
    uint16_t mares_[2310] = {};
    uint32_t count_ = 0;
};
