// The persons and farms of the person stage's images, as the horse stages read them.
#pragma once

#include "database/auto_naming.h"
#include "persons.h"

namespace world {

// Gives each person or farm one running number although its table is split in two images. Numbers
// below the split index the detailed image; the rest are reduced by the split and index the short
// one. The splits are 58 for owners, 100 for trainers, 240 for jockeys and 48 for farms, so
// trainer 100 is short record 0. Most accessors do not check the upper end, so callers must pass
// numbers within the tables.
class PersonView {
public:
    // Keeps a reference, not a copy: the images must outlive the view, and later changes to them
    // show through it.
    explicit PersonView(const PersonImages& p) : p_(p) {}

    // A record counts as used when its family name is not empty, that is when the first byte of
    // the text is not zero.
    bool OwnerUsed(uint32_t o) const { return *Text(o < 58 ? p_.owners : p_.shortOwners, o < 58 ? o : o - 58, o < 58 ? kOwnerFamilyName : kOwnerSubFamilyName); }
    uint32_t OwnerRegion(uint32_t o) const { return o < 58 ? p_.owners.Get(o, kOwnerRegion) : p_.shortOwners.Get(o - 58, kOwnerSubRegion); }
    uint32_t OwnerFarm(uint32_t o) const { return o < 58 ? p_.owners.Get(o, kOwnerFarm) : p_.shortOwners.Get(o - 58, kOwnerSubFarm); }
    // k is 0 for the first trainer; any other value gives the second.
    uint32_t OwnerTrainer(uint32_t o, uint32_t k) const
    {
        if (o < 58) return p_.owners.Get(o, k ? kOwnerTrainer1 : kOwnerTrainer0);
        return p_.shortOwners.Get(o - 58, k ? kOwnerSubTrainer1 : kOwnerSubTrainer0);
    }
    // The crown names, their positions and rule, as the naming engine takes them.
    void OwnerCrowns(uint32_t o, NamingFacts& f) const
    {
        // One flag picks the image, the record number and the field of every read below, so the
        // three always belong to the same half of the table. The other facts in f stay as the
        // caller set them.
        const bool d = o < 58;
        const TableImage& img = d ? p_.owners : p_.shortOwners;
        const uint32_t i = d ? o : o - 58;
        f.crown[0] = uint16_t(img.Get(i, d ? kOwnerCrownName0 : kOwnerSubCrownName0));
        f.crown[1] = uint16_t(img.Get(i, d ? kOwnerCrownName1 : kOwnerSubCrownName1));
        f.crownPosition[0] = uint8_t(img.Get(i, d ? kOwnerCrownPosition0 : kOwnerSubCrownPosition0));
        f.crownPosition[1] = uint8_t(img.Get(i, d ? kOwnerCrownPosition1 : kOwnerSubCrownPosition1));
        f.crownRule = uint8_t(img.Get(i, d ? kOwnerCrownRule : kOwnerSubCrownRule));
    }
    bool TrainerUsed(uint32_t t) const { return *Text(t < 100 ? p_.trainers : p_.shortTrainers, t < 100 ? t : t - 100, t < 100 ? kTrainerFamilyName : kTrainerSubFamilyName); }
    uint32_t TrainerRegion(uint32_t t) const { return t < 100 ? p_.trainers.Get(t, kTrainerRegion) : p_.shortTrainers.Get(t - 100, kTrainerSubRegion); }
    bool JockeyUsed(uint32_t j) const { return *Text(j < 240 ? p_.jockeys : p_.shortJockeys, j < 240 ? j : j - 240, j < 240 ? kJockeyFamilyName : kJockeySubFamilyName); }
    // Retirement is read from the detailed table alone, so a jockey from 240 on is never reported
    // retired.
    bool JockeyRetired(uint32_t j) const { return j < 240 && p_.jockeys.Get(j, kJockeyRetired); }
    // The reverse of JockeyRetired: the guest licence is a field of the short table, so jockeys
    // below 240 are never guests.
    bool JockeyGuest(uint32_t j) const { return j >= 240 && p_.shortJockeys.Get(j - 240, kJockeySubGuestLicence); }
    bool FarmUsed(uint32_t f) const { return *Text(f < 48 ? p_.farms : p_.shortFarms, f < 48 ? f : f - 48, f < 48 ? kFarmName : kFarmSubName); }
    uint32_t FarmLocation(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmLocation) : p_.shortFarms.Get(f - 48, kFarmSubLocation); }
    uint32_t FarmSuffix(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmSuffixKind) : p_.shortFarms.Get(f - 48, kFarmSubSuffixKind); }
    // The detailed farms' facilities; a short farm has none (0) and counts as small.
    uint32_t FarmScale(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmScale) : 0; }
    uint32_t FarmBarn(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmStallionBarnLevel) : 0; }
    uint32_t FarmPasture(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmPastureLevel) : 0; }
    uint32_t FarmVet(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmVetLevel) : 0; }
    uint32_t FarmNursery(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmNurseryLevel) : 0; }
    uint32_t FarmTourism(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmTourismLevel) : 0; }
    uint32_t FarmSlope(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmSlopeLevel) : 0; }
    uint32_t FarmTrack(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmTrackLevel) : 0; }
    uint32_t FarmRating(uint32_t f) const { return f < 48 ? p_.farms.Get(f, kFarmRating) : 0; }
    // The breeding and rearing levels of the farm's manager (0 without one).
    uint32_t FarmManagerBreeding(uint32_t f) const { return ManagerLevel(f, kFarmManagerBreedingLevel, kFarmManagerSubBreedingLevel); }
    uint32_t FarmManagerRearing(uint32_t f) const { return ManagerLevel(f, kFarmManagerRearingLevel, kFarmManagerSubRearingLevel); }
    // Field n of an owner's preferences; 0 for owners without a record of their own.
    uint32_t OwnerPref(uint32_t o, uint32_t n) const { return o < kFirstOrganizationPref ? p_.prefs.Get(o, kOwnerPrefFields[n]) : 0; }
    // The owner whose farm it is, 238 when none.
    uint32_t FarmOwner(uint32_t f) const
    {
        // Walks the 58 detailed and 180 short owners in order, so the lowest number wins if two
        // name the same farm. Unused records are skipped first because their farm field, whatever
        // it holds, is no ownership.
        for (uint32_t o = 0; o < 238; ++o)
            if (OwnerUsed(o) && OwnerFarm(o) == f) return o;
        // One past the last owner, so callers must compare with 238 before using the result as an
        // owner number.
        return 238;
    }

private:
    // Follows the farm's manager number to the manager's record. Numbers below kFarmManagerCount
    // are detailed managers, those from there up to kFarmManagerNone are short ones, and
    // kFarmManagerNone or above means no manager. The two field arguments must name the same
    // quantity in the two layouts.
    uint32_t ManagerLevel(uint32_t f, const Field& detailed, const Field& shortField) const
    {
        // Farm numbers end at 97; anything beyond has no record to read and gives level 0.
        if (f >= 98) return 0;
        const uint32_t m = f < 48 ? p_.farms.Get(f, kFarmManager) : p_.shortFarms.Get(f - 48, kFarmSubManager);
        if (m < kFarmManagerCount) return p_.managers.Get(m, detailed);
        return m < kFarmManagerNone ? p_.shortManagers.Get(m - kFarmManagerCount, shortField) : 0;
    }
    // Points straight into the image's bytes, so the pointer is good only while that data stays in
    // place. The size_t cast makes the record offset a product of full width.
    static const char* Text(const TableImage& img, uint32_t i, const RecordText& t)
    {
        return reinterpret_cast<const char*>(img.Data().data() + size_t(i) * img.Layout().recordSize + t.offset);
    }
    const PersonImages& p_;
};

}  // namespace world
