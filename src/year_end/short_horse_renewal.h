// What a short-table horse inherits from its sire when the year change renews it as a new young
// racer: coat and markings, speed and stamina, temperament and the other traits. The year change
// draws with RandomBelow; the world generator makes its short horses by the same rule from its
// own stream, so that the initial world looks like what the years make of it.
#pragma once

#include <cstdint>

#include "database/abilities.h"

// The speed spread of a renewed horse: ids 9300..9999 draw around half the sire's speed with
// the wide spread (divisor 2), the others with the narrow one (4).
constexpr uint32_t RenewedSpeedDivisor(uint32_t horse) { return horse >= 9300 ? 2 : 4; }

// min(bound, v + below(2) - below(2)), not below 0, the subtracted draw first.
template <typename Below>
uint32_t InheritTrait(uint32_t v, uint32_t bound, Below& below)
{
    const uint32_t minus = below(2);
    const uint32_t up = v + below(2);
    return up > minus ? (up - minus < bound ? up - minus : bound) : 0;
}

// The renewal's inheritance over the sire's ability record into the horse's, every draw in the
// game's order: the coat (a white sire's foals are grey or bay, another's its colour or bay),
// the face marking and the four legs; speed and stamina around half the sire's; the
// temperament, the seven further traits in the record's order, the surface, the growth type and
// trait; then the distance codes the new stamina and flexibility give. The speed stays at least
// 1: a record of speed 0 reads as free.
template <typename Below>
void InheritRenewedAbility(const uint8_t* sire, uint8_t* horse, uint32_t speedDivisor, Below&& below)
{
    auto from = [&](const Field& f) { return ReadField(sire, f); };
    uint32_t coat;
    if (from(kAbilityCoat) == 9) coat = below(100) < 80 ? 6 + below(3) : 0;
    else coat = below(100) < 80 ? from(kAbilityCoat) : 0;
    WriteField(horse, kAbilityCoat, coat);
    WriteField(horse, kAbilityFaceMarking, below(100) < 80 ? from(kAbilityFaceMarking) : 0);
    for (uint32_t k = 0; k < kAbilityLegs; ++k) WriteField(horse, AbilityLegField(k), below(100) < 20 ? 1 : 0);

    const uint32_t sireSpeed = from(kAbilitySpeed), sireStamina = from(kAbilityStamina);
    const uint32_t speed = sireSpeed / 2 + below(sireSpeed / speedDivisor);
    const uint32_t stamina = sireStamina / 2 + below(sireStamina / 2);
    WriteField(horse, kAbilitySpeed, speed > 100 ? 100 : speed < 1 ? 1 : speed);
    WriteField(horse, kAbilityStamina, stamina > 100 ? 100 : stamina);

    static constexpr const Field* kTraits[] = {&kAbilityTemperament,  &kAbilityHealth, &kAbilityFlexibility,
                                               &kAbilityFlexibility2, &kAbilityGuts,   &kAbilityTemperament2,
                                               &kAbilityGuts2,        &kAbilityHealth2};
    for (const Field* f : kTraits) WriteField(horse, *f, InheritTrait(from(*f), 3, below));
    WriteField(horse, kAbilitySurface, InheritTrait(from(kAbilitySurface), 2, below));
    WriteField(horse, kAbilityGrowthType, InheritTrait(from(kAbilityGrowthType), 3, below));
    WriteField(horse, kAbilityGrowthTrait, InheritTrait(from(kAbilityGrowthTrait), 3, below));

    const AbilityDistance d = ComputeDistanceCodes(ReadField(horse, kAbilityStamina), ReadField(horse, kAbilityFlexibility),
                                                   ReadField(horse, kAbilityFlexibility2));
    WriteField(horse, kAbilityDistanceCode, d.code);
    WriteField(horse, kAbilitySpreadCode, d.spread);
}
