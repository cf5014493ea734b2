/*
 * Collects races, weekly openings, venues and graded positions, then lays them out as one
 * fixed-size calendar file in memory. The setters check their arguments and throw GenerationError
 * before storing. Openings and race classes must be complete before the graded lists are derived
 * from them, because that step reads both. Write comes last: it turns the names into shared slots
 * and texts, and fails if a graded position still holds no race.
 */
#include "race_calendar_writer.h"

#include <cstring>
#include <map>

namespace world {

namespace {

std::string Race(uint32_t id) { return "race " + std::to_string(id); }

std::string Slot(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number)
{
    return "slot (kind " + std::to_string(kind) + ", week " + std::to_string(weekOfYear) + ", day " +
           std::to_string(day) + ", number " + std::to_string(number) + ")";
}

bool IsRaceIdOrNone(uint32_t id) { return id < kRaceCount || id == kRaceIdNone; }

// The race plan's region of a kind: 0 domestic, 1 American, 2 European, 3 regional.
uint32_t PlanRegion(uint32_t kind) { return kind <= kRaceKindLocal ? 0 : kind - kRaceKindLocal; }

const char* const kPlanListNames[kRacePlanLists] = {
    "domestic GI",  "American GI",  "European GI",  "regional GI",  "domestic GII",  "American GII",
    "European GII", "regional GII", "domestic GIII", "American GIII", "European GIII", "regional GIII"};

// The name texts: each text once, the empty text at offset 0 for races without a name.
class NameTexts {
public:
    // The block must arrive filled with zeros: byte 0 serves as the empty text, and no terminator
    // is ever written.
    explicit NameTexts(uint8_t* block) : block_(block) { offsets_[""] = 0; }

    uint32_t Place(const std::string& text, uint32_t id)
    {
        if (auto found = offsets_.find(text); found != offsets_.end()) return found->second;
        // The extra byte is the terminator. A first text of 3 letters goes to offset 1, fills
        // bytes 1 to 3, leaves byte 4 zero, and the next text starts at 5.
        if (used_ + text.size() + 1 > kRaceNameTextSize)
            throw GenerationError(Race(id) + ": the race names need more than the " +
                                  std::to_string(kRaceNameTextSize) + " bytes of their block");
        std::memcpy(block_ + used_, text.data(), text.size());
        offsets_[text] = used_;
        used_ += uint32_t(text.size()) + 1;
        return offsets_[text];
    }

private:
    uint8_t* block_;
    uint32_t used_ = 1;
    std::map<std::string, uint32_t> offsets_;
};

}  // namespace

RaceCalendar::RaceCalendar() : names_(kRaceCount)
{
    for (uint32_t id = 0; id < kRaceCount; ++id)
        for (const FieldValue& v : kRaceNone) races.Set(id, v.field, v.value);
    // Race 0 is a real race, so an empty slot has to hold kRaceIdNone rather than zero.
    for (uint32_t w = 0; w < kOpenWeeks; ++w)
        for (uint32_t k = 0; k < kOpenEntries; ++k) openings_.Set(w, FieldAt(kOpenEntry, 2, k), kRaceIdNone);
    venues_.fill(uint8_t(kTrackNone));
    graded_.fill(kRaceIdNone);
}

void RaceCalendar::SetRaceName(uint32_t id, const std::string& name, const std::string& shortName)
{
    if (id >= kRaceCount) throw GenerationError(Race(id) + " is no race of the " + std::to_string(kRaceCount));
    // A later call for the same race replaces both texts; two empty texts leave it without a name.
    names_[id] = {name, shortName};
}

uint32_t RaceCalendar::Entry(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number) const
{
    bool valid = kind < kRaceKinds && weekOfYear < kOpenWeeks;
    // Numbers run from 0 to 10 inclusive here, eleven per day, but from 0 to 14 in the next
    // branch.
    if (kind <= kRaceKindLocal) valid = valid && day < 2 && number <= 10;
    else if (kind <= kRaceKindEuropean) valid = valid && number < 15;
    if (!valid) throw GenerationError(Slot(kind, weekOfYear, day, number) + " is no slot of the opening table");
    return OpenEntryIndex(kind, day, number);
}

uint16_t RaceCalendar::Open(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number, uint32_t id)
{
    const uint32_t entry = Entry(kind, weekOfYear, day, number);
    // kRaceIdNone is accepted, so opening a slot with it empties the slot again.
    if (!IsRaceIdOrNone(id)) throw GenerationError(Slot(kind, weekOfYear, day, number) + ": " + Race(id) + " is no race");
    openings_.Set(weekOfYear, FieldAt(kOpenEntry, 2, entry), id);
    // The week is split into a group of four and a place within it: week 13 becomes 3 and 1.
    return SlotRaceCode(kind, weekOfYear / 4, weekOfYear % 4, day, number);
}

uint16_t RaceCalendar::OpenedRace(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number) const
{
    return uint16_t(openings_.Get(weekOfYear, FieldAt(kOpenEntry, 2, Entry(kind, weekOfYear, day, number))));
}

void RaceCalendar::SetVenue(uint32_t kind, uint32_t weekOfYear, uint32_t track)
{
    if (kind > kRaceKindLocal || weekOfYear >= kOpenWeeks || track > kTrackNone)
        throw GenerationError("the venue of kind " + std::to_string(kind) + " in week " + std::to_string(weekOfYear) +
                              " cannot be track " + std::to_string(track));
    // One row of kOpenWeeks bytes per kind; kTrackNone is accepted and clears the venue.
    venues_[kind * kOpenWeeks + weekOfYear] = uint8_t(track);
}

void RaceCalendar::SetGradedRace(uint32_t position, uint32_t id)
{
    // Unlike an opening, a graded position must get a real race; kRaceIdNone is refused.
    if (position >= kGradedRaceCount || id >= kRaceCount)
        throw GenerationError("graded position " + std::to_string(position) + " cannot hold " + Race(id));
    graded_[position] = uint16_t(id);
}

// Overwrites whatever SetGradedRace put in the lists' ranges. The filler is not checked here, but
// Write rejects it if it is no race id. A throw partway leaves the positions filled so far
// changed.
void RaceCalendar::ListGradedRacesInPlanOrder(uint16_t filler)
{
    std::array<uint32_t, kRacePlanLists> next;
    // Each cursor starts at its list's first position, and the start of the following list is its
    // end.
    for (uint32_t list = 0; list < kRacePlanLists; ++list) next[list] = kRacePlanListStart[list];
    auto take = [&](uint32_t kind, uint32_t w, uint32_t day, uint32_t number) {
        const uint32_t id = OpenedRace(kind, w, day, number);
        if (id >= kRaceCount) return;
        const uint32_t raceClass = races.Get(id, kRaceClass);
        if (raceClass < 8 || raceClass > 10) return;
        // Class 10 comes first, four regions per class: class 10 in a European kind gives 0 * 4 +
        // 2 = 2, European GI, and class 8 in a regional kind gives 2 * 4 + 3 = 11, regional GIII.
        const uint32_t list = (10 - raceClass) * 4 + PlanRegion(kind);
        // Tested before storing, since one more race would land in the next list's first position.
        if (next[list] == kRacePlanListStart[list + 1])
            throw GenerationError(Race(id) + " in " + Slot(kind, w, day, number) + " is one too many for the " +
                                  std::to_string(next[list] - kRacePlanListStart[list]) + " races of the " +
                                  kPlanListNames[list] + " list");
        // A race opened in several slots is listed once for each of them.
        graded_[next[list]++] = uint16_t(id);
    };
    // The order of the year's race query: week, kind, and for the meetings Saturday first.
    for (uint32_t w = 0; w < kOpenWeeks; ++w)
        for (uint32_t kind = 0; kind < kRaceKinds; ++kind) {
            if (kind <= kRaceKindLocal) {
                for (uint32_t day = 0; day < 2; ++day)
                    for (uint32_t number = 0; number <= 10; ++number) take(kind, w, day, number);
            } else if (kind <= kRaceKindEuropean) {
                for (uint32_t number = 0; number < 15; ++number) take(kind, w, 0, number);
            } else {
                take(kind, w, 0, 0);
            }
        }
    // Positions left over in a short list get the filler, so no earlier content survives there.
    for (uint32_t list = 0; list < kRacePlanLists; ++list)
        for (uint32_t position = next[list]; position < kRacePlanListStart[list + 1]; ++position)
            graded_[position] = filler;
}

Bytes RaceCalendar::Write() const
{
    Bytes file(kRaceCalendarFileSize, 0);
    auto piece = [&](RaceCalendarPiece p) { return file.data() + RaceCalendarPieceOffset(p); };

    // The names: a slot for each pair of texts, in the order of the races that use them.
    TableImage records = races;
    NameTexts texts(piece(kPieceNameTexts));
    // The key is the pair: two races with the same long name but different short names get
    // separate slots, which still share the long text's offset.
    std::map<std::pair<std::string, std::string>, uint32_t> slots;
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const auto& names = names_[id];
        // Only a race lacking both texts goes without a slot; if one is present, the missing one
        // points to offset 0.
        if (names.first.empty() && names.second.empty()) {
            records.Set(id, kRaceNameSlot, 0xFFFF);
            continue;
        }
        auto found = slots.find(names);
        if (found == slots.end()) {
            // Slots are numbered from 0 in order of first use, so the map's size is the next free
            // number.
            const uint32_t slot = uint32_t(slots.size());
            if (slot >= kRaceNameSlots)
                throw GenerationError(Race(id) + ": the races have more than " + std::to_string(kRaceNameSlots) +
                                      " names");
            uint8_t* at = piece(kPieceNameSlots) + slot * kRaceNameSlotSize;
            WriteField(at, kNameSlotLongOffset, texts.Place(names.first, id));
            WriteField(at, kNameSlotShortOffset, texts.Place(names.second, id));
            found = slots.emplace(names, slot).first;
        }
        records.Set(id, kRaceNameSlot, found->second);
    }

    std::memcpy(piece(kPieceRaces), records.Data().data(), kRaceCalendarPieceSize[kPieceRaces]);
    // The openings fill the piece up to kVenueOffset and the venues follow directly in the same
    // piece.
    std::memcpy(piece(kPieceOpenings), openings_.Data().data(), kVenueOffset);
    std::memcpy(piece(kPieceOpenings) + kVenueOffset, venues_.data(), kVenueBytes);
    std::memcpy(piece(kPieceTracks), tracks.Data().data(), kRaceCalendarPieceSize[kPieceTracks]);
    for (uint32_t position = 0; position < kGradedRaceCount; ++position) {
        // The constructor fills the positions with kRaceIdNone, so any position never assigned
        // stops the write here.
        if (graded_[position] >= kRaceCount)
            throw GenerationError("graded position " + std::to_string(position) + " holds no race");
        WriteWord(piece(kPieceGradedIds) + position * 2, 2, graded_[position]);
    }
    return file;
}

}  // namespace world
