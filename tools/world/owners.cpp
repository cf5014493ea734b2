// The world's owners and their buying preferences:
//
//   0..39     computer owners of Kanto and Kansai with Japanese names, careers whose figures agree
//             with each other, colours of their own, crown names and two trainers (one of the
//             Kanto trainers 0..49, one of the Kansai trainers 50..99); the story owners among
//             them collect their coats (13 greys, 23 dark coats, 7 chestnuts), befriend the
//             player (11, 35) or look abroad (35);
//   40..58    free (ResetOwner's state); 40..47 keep colours of their own for the race hall;
//   59..107   domestic short owners;        108..147  American (region 2);
//   148..187  European (regions 3, 4, 5);   188..237  Hong Kong, Oceania and the regional tracks.
//
// Crown names are the crown words of names/words.tsv, each given once: Japanese ones to owners
// in Japan, French ones to French owners, the others to the other foreign owners. Every used
// owner has a face of the plan and takes its sex (owners abroad and at the regional tracks one
// of the keys they share with the trainers and jockeys there); the farms stage gives the owners
// their farms.
#include <algorithm>
#include <map>

#include "database/horse_names.h"
#include "persons.h"
#include "silks.h"

namespace world {

namespace {

constexpr uint32_t kComputerOwners = 40;
constexpr uint32_t kFirstDomesticShort = 59, kFirstAmerican = 108, kFirstEuropean = 148, kFirstOther = 188;
constexpr uint32_t kGreyCollector = 13, kDarkCoatCollector = 23, kChestnutCollector = 7;
constexpr uint32_t kFriend = 11, kOverseasFriend = 35;
constexpr uint32_t kStoryOwners[] = {kGreyCollector, kDarkCoatCollector, kChestnutCollector, kFriend, kOverseasFriend};
constexpr uint32_t kKantoTrainers = 50, kKansaiTrainers = 50;  // 0..49 and 50..99
constexpr uint32_t kAmericanTrainers = 200, kEuropeanTrainers = 203, kForeignTrainerCount = 3;

bool IsStoryOwner(uint32_t id) { return std::find(std::begin(kStoryOwners), std::end(kStoryOwners), id) != std::end(kStoryOwners); }


// The home region of short owner id.
uint32_t ShortOwnerRegion(StageStream& s, uint32_t id)
{
    if (id < kFirstAmerican) return s.Below(2);
    if (id < kFirstEuropean) return 2;
    if (id < kFirstOther) return id < 162 ? 3 : id < 174 ? 4 : 5;
    if (id < 196) return 6;
    if (id < 204) return 7;
    // The regional tracks 8..21: three owners each for the first six, two for the others.
    const uint32_t k = id - 204;
    return k < 18 ? 8 + k / 3 : 14 + (k - 18) / 2;
}

// The fields of the owner's record, detailed or short.
using OwnerImage = SharedRecord<OwnerSharedFields>;

OwnerImage Owner(PersonImages& images, uint32_t id)
{
    if (id < kFirstShortOwner) return {images.owners, id, kOwnerShared};
    return {images.shortOwners, id - kFirstShortOwner, kOwnerSubShared};
}

// What ResetOwner leaves in a cleared record.
void WriteResetOwner(PersonImages& images, uint32_t id)
{
    OwnerImage o = Owner(images, id);
    o.Set(o.f.farm, kOwnerFarmNone);
    o.Set(o.f.face, kOwnerFaceNone);
    for (uint32_t k = 0; k < 2; ++k) {
        o.Set(o.f.trainer[k], kOwnerTrainerNone);
        o.Set(o.f.crownName[k], kNoNameId);
    }
    if (id < kFirstShortOwner) {
        o.Set(kOwnerReserved, 255);
        for (uint32_t k = 0; k < kOwnerRankYears; ++k) o.Set(FieldAt(kOwnerRankHistory, 1, k), kOwnerRankNone);
    }
}

// Colours the editor accepts, drawn with one colour or two for body and sleeves.
Silks DrawSilks(StageStream& s)
{
    for (;;) {
        Silks silks;
        if (Chance(s, 12)) {
            silks.pattern0 = 7;
            silks.pattern1 = 7 + s.Below(3);
        } else {
            silks.pattern0 = Chance(s, 75) ? 1 + s.Below(20) : 0;
            silks.pattern1 = Chance(s, 45) ? 1 + s.Below(19) : 0;
            if (silks.pattern0 == 7) silks.pattern0 = 0;
            if (silks.pattern1 >= 7 && silks.pattern1 <= 9) silks.pattern1 = 0;
        }
        silks.colour[2] = s.Below(kSilksColours);
        silks.colour[3] = Chance(s, 50) ? silks.colour[2] : s.Below(kSilksColours);
        // A pattern in the colour under it would not show.
        if (silks.pattern0) silks.colour[0] = (silks.colour[2] + 1 + s.Below(kSilksColours - 1)) % kSilksColours;
        if (silks.pattern1)
            silks.colour[1] = silks.pattern0 == 7 ? silks.colour[0]
                                                  : (silks.colour[3] + 1 + s.Below(kSilksColours - 1)) % kSilksColours;
        if (silks.pattern1 && silks.colour[1] == silks.colour[3]) continue;
        if (SilksEditorAccepts(silks)) return silks;
    }
}

// Colours that look like none of the others.
Silks DrawDistinctSilks(StageStream& s, std::vector<Silks>& taken)
{
    for (;;) {
        const Silks silks = DrawSilks(s);
        if (std::none_of(taken.begin(), taken.end(), [&](const Silks& t) { return SilksLookSame(silks, t); })) {
            taken.push_back(silks);
            return silks;
        }
    }
}

// The crown words still to give, by the owners they suit.
class CrownPool {
public:
    CrownPool(StageStream& s, const std::vector<CrownWord>& crowns)
    {
        for (const CrownWord& c : crowns) (c.lang == "ja" ? japanese_ : c.lang == "fr" ? french_ : other_).push_back(c.id);
        for (std::vector<uint16_t>* list : {&japanese_, &french_, &other_})
            Shuffle(s, *list);
    }
    // A word for an owner of the region, or none when they are all given.
    uint16_t Take(uint32_t region)
    {
        std::vector<uint16_t>& list = IsJapaneseRegion(region) ? japanese_ : region == 5 && !french_.empty() ? french_ : other_;
        if (list.empty()) return kNoNameId;
        const uint16_t id = list.back();
        list.pop_back();
        return id;
    }
    size_t JapaneseLeft() const { return japanese_.size(); }

private:
    std::vector<uint16_t> japanese_, french_, other_;
};

// One or two crown names with their positions and the rule between them.
void WriteCrownNames(OwnerImage& o, StageStream& s, CrownPool& crowns, uint32_t region, bool second, uint32_t firstPosition)
{
    const uint16_t first = crowns.Take(region);
    if (first == kNoNameId) return;
    o.Set(o.f.crownName[0], first);
    o.Set(o.f.crownPosition[0], firstPosition ? firstPosition : Chance(s, 60) ? 1 : Chance(s, 60) ? 3 : 2);
    const uint16_t other = second ? crowns.Take(region) : kNoNameId;
    if (other == kNoNameId) return;
    o.Set(o.f.crownName[1], other);
    o.Set(o.f.crownPosition[1], Chance(s, 50) ? 2 : 3);
    o.Set(o.f.crownRule, s.Below(2));
}

// A used owner's face, sex (the face's), name, company and region.
void WritePerson(OwnerImage& o, StageStream& s, PersonSources& names, FacePool& faces, uint32_t id, uint32_t region,
                 uint32_t companyPercent)
{
    const faces::PlannedFace& face = faces.Take(s, id < kFirstAmerican ? "owner" : "abroad", 1 + s.Below(3),
                                                id == kFriend ? 0 : FacePool::kAnySex, FacePool::kOwners);
    const bool female = face.female;
    o.Set(o.f.face, face.key);
    const PersonName name = names.DrawOfRegion(s, region, female);
    o.SetText(o.f.family, name.family);
    o.SetText(o.f.given, name.given);
    o.SetText(o.f.reading, name.reading);
    o.Set(o.f.female, female ? 1 : 0);
    o.Set(o.f.region, region);
    if (Chance(s, companyPercent)) {
        const std::string company = names.DrawCompany(s, region);
        if (!company.empty()) o.SetText(o.f.company, company);
    }
}

// Two trainers, one of each central region, the owner's own first.
void WriteCentralTrainers(OwnerImage& o, StageStream& s, uint32_t region)
{
    const uint32_t kanto = s.Below(kKantoTrainers), kansai = kKantoTrainers + s.Below(kKansaiTrainers);
    o.Set(o.f.trainer[0], region == 0 ? kanto : kansai);
    o.Set(o.f.trainer[1], region == 0 ? kansai : kanto);
}

// A career whose figures agree: more quality, more money, wins and fame.
struct Career {
    uint32_t quality, lastYear, wins, g1, overseasG1, fame;
};

Career DrawCareer(StageStream& s, uint32_t id)
{
    Career c{};
    c.quality = IsStoryOwner(id) ? 55 + s.Below(40) : 10 + s.Below(90);
    c.lastYear = 2000 + c.quality * c.quality * 12 + s.Below(3000);
    c.wins = c.quality * (3 + s.Below(8)) + s.Below(30);
    c.g1 = std::min(c.wins, s.Below(1 + c.quality / 12));
    c.overseasG1 = c.quality > 60 && c.g1 ? s.Below(1 + c.g1 / 2) : 0;
    if (id == kOverseasFriend) {
        c.g1 = std::max(c.g1, 2u);
        c.overseasG1 = std::max(c.overseasG1, 1u);
    }
    c.fame = OwnerFameOf(c.wins, c.g1, c.overseasG1);
    return c;
}

// Preferences of a computer owner: every field drawn in its range, the story owners' tastes set.
void WritePreferences(TableImage& prefs, StageStream& s, uint32_t id)
{
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) {
        const uint32_t max = kOwnerPrefFields[n].max;
        uint32_t v = s.Below(max + 1);
        if (n == kOwnerPrefDefaultOnField) v = Chance(s, 85) ? 1 : 0;
        prefs.Set(id, kOwnerPrefFields[n], v);
    }
    struct Taste {
        uint32_t owner, field, value;
    };
    static const Taste kTastes[] = {
        {kGreyCollector, 0, 2},     {kGreyCollector, 1, 1},     {kGreyCollector, 2, 2},     {kGreyCollector, 31, 2},
        {kGreyCollector, 32, 1},    {kDarkCoatCollector, 0, 2}, {kDarkCoatCollector, 31, 2}, {kDarkCoatCollector, 32, 2},
        {kChestnutCollector, 0, 2}, {kChestnutCollector, 2, 1}, {kChestnutCollector, 31, 2}, {kFriend, 26, 2},
        {kOverseasFriend, 29, 1},   {kOverseasFriend, 30, 2},   {kOverseasFriend, 33, 2},
    };
    for (const Taste& t : kTastes)
        if (t.owner == id) prefs.Set(id, kOwnerPrefFields[t.field], t.value);
}

void ResetPreferences(TableImage& prefs, uint32_t id) { prefs.Set(id, kOwnerPrefFields[kOwnerPrefDefaultOnField], 1); }

void WriteComputerOwners(StageStream& s, PersonSources& names, CrownPool& crowns, FacePool& faces, PersonImages& images,
                         std::vector<Silks>& silks)
{
    // Half of them in each region.
    std::vector<uint32_t> regions(kComputerOwners);
    for (uint32_t id = 0; id < kComputerOwners; ++id) regions[id] = id % 2;
    Shuffle(s, regions);

    std::vector<Career> careers;
    for (uint32_t id = 0; id < kComputerOwners; ++id) {
        OwnerImage o = Owner(images, id);
        WritePerson(o, s, names, faces, id, regions[id], 30);
        WriteCentralTrainers(o, s, regions[id]);
        WriteCrownNames(o, s, crowns, regions[id], Chance(s, 35), id == kDarkCoatCollector ? 1 : 0);
        o.Set(o.f.silks.word, SilksWord(DrawDistinctSilks(s, silks)));

        const Career c = DrawCareer(s, id);
        careers.push_back(c);
        o.Set(kOwnerScale, c.quality * 4 / 100);
        o.Set(kOwnerLastYearPrizeMoney, c.lastYear);
        o.Set(kOwnerWins, c.wins);
        o.Set(kOwnerG1Wins, c.g1);
        o.Set(kOwnerOverseasG1Wins, c.overseasG1);
        o.Set(kOwnerFame, c.fame);
        for (uint32_t n = s.Below(c.g1 + 1); n > 0; --n) {
            const Field f = FieldAt(kOwnerBigRaceWins, 1, s.Below(kOwnerBigRaces));
            o.Set(f, images.owners.Get(id, f) + 1);
        }
        WritePreferences(images.prefs, s, id);
    }
    // Rank histories: last year's by last year's money, the years before by the qualities of
    // those years.
    for (uint32_t year = 0; year < kOwnerRankYears; ++year) {
        std::vector<uint32_t> values;
        for (const Career& c : careers) values.push_back(year == 0 ? c.lastYear : c.quality + s.Below(40));
        const std::vector<uint32_t> positions = CompetitionRanks(values);
        for (uint32_t id = 0; id < kComputerOwners; ++id)
            images.owners.Set(id, FieldAt(kOwnerRankHistory, 1, year), positions[id]);
    }
}

void WriteShortOwners(StageStream& s, PersonSources& names, CrownPool& crowns, FacePool& faces, PersonImages& images)
{
    for (uint32_t id = kFirstDomesticShort; id < kOwnerNone; ++id) {
        OwnerImage o = Owner(images, id);
        const uint32_t region = ShortOwnerRegion(s, id);
        WritePerson(o, s, names, faces, id, region, IsJapaneseRegion(region) ? 25 : 20);
        if (id < kFirstAmerican) {
            WriteCentralTrainers(o, s, region);
        } else if (id < kFirstOther) {
            const uint32_t first = id < kFirstEuropean ? kAmericanTrainers : kEuropeanTrainers;
            for (uint32_t k = 0; k < 2; ++k) o.Set(o.f.trainer[k], first + s.Below(kForeignTrainerCount));
        }
        if (Chance(s, IsJapaneseRegion(region) ? 50 : 30)) WriteCrownNames(o, s, crowns, region, Chance(s, 20), 0);
        o.Set(o.f.silks.word, SilksWord(DrawSilks(s)));
    }
}

}  // namespace

std::vector<CrownWord> ReadCrownWords(const std::filesystem::path& wordsTsv)
{
    const SourceTable table(wordsTsv, {"crown", "never_auto", "lang"});
    std::vector<CrownWord> crowns;
    for (size_t row = 0; row < table.Rows().size(); ++row) {
        const SourceLine& line = table.Rows()[row];
        if (!table.Flag(line, "crown")) continue;
        if (!table.Flag(line, "never_auto")) throw GenerationError(Where(line) + "a crown word that may be drawn at random");
        crowns.push_back({uint16_t(row), table.Get(line, "lang")});
    }
    return crowns;
}

void WriteOwners(StageStream& stream, PersonSources& names, const std::vector<CrownWord>& crowns, FacePool& faces,
                 PersonImages& images)
{
    for (uint32_t id = 0; id < kOwnerNone; ++id) WriteResetOwner(images, id);
    CrownPool pool(stream, crowns);
    if (pool.JapaneseLeft() < kComputerOwners)
        throw GenerationError("names/words.tsv: " + std::to_string(pool.JapaneseLeft()) + " Japanese crown words, fewer than the " +
                              std::to_string(kComputerOwners) + " computer owners");
    std::vector<Silks> silks;
    WriteComputerOwners(stream, names, pool, faces, images, silks);
    // The race hall's trial opponents wear the colours of the free rival-player slots.
    for (uint32_t id = kFirstRivalOwner; id < kFirstOwnerFileSlot; ++id)
        images.owners.Set(id, kOwnerSilks, SilksWord(DrawDistinctSilks(stream, silks)));
    for (uint32_t id = kFirstRivalOwner; id < kFirstShortOwner; ++id) ResetPreferences(images.prefs, id);
    WriteShortOwners(stream, names, pool, faces, images);
}

}  // namespace world
