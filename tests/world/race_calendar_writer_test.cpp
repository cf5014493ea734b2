// The calendar writer: the six pieces at their places through the game's layouts, names shared
// by slot and by text, and every calendar the game would refuse stopped with a message that
// names what is wrong. (The game's loader reads the writer's files in the database tests.)
#include "race_calendar_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "world/generation_message.h"

namespace {

using world::Bytes;
using world::RaceCalendar;


// The offset is in bytes from the start of the piece, so entry n of a table of two-byte words is
// read at 2 * n.
uint32_t Word(const Bytes& file, RaceCalendarPiece piece, uint32_t offset)
{
    return ReadWord(file.data() + RaceCalendarPieceOffset(piece) + offset, 2);
}

const uint8_t* Race(const Bytes& file, uint32_t id)
{
    return file.data() + RaceCalendarPieceOffset(kPieceRaces) + id * kRaceRecordSize;
}

// The offset counts from the start of the text piece, which is the form the words of the name
// slots hold, so a slot's word can be passed straight in.
const char* Text(const Bytes& file, uint32_t offset)
{
    return reinterpret_cast<const char*>(file.data() + RaceCalendarPieceOffset(kPieceNameTexts) + offset);
}

// The calendar stays small on purpose: three named races show both kinds of sharing, race 20 is
// opened but left without names or class, and race 5 is never touched, so set, default and unused
// values can be told apart in one file.
TEST(RaceCalendarWriter, WritesEachPieceAtItsPlace)
{
    RaceCalendar calendar;
    // The week stands in the top six bits of the code: 0x6668 >> 10 is 25, and 0xCFD8 >> 10 below
    // is 51.
    const uint16_t code = calendar.Open(kRaceKindKansai, 25, 1, 9, 828);
    EXPECT_EQ(code, 0x6668);
    EXPECT_EQ(calendar.Open(kRaceKindRegional, 51, 1, 7, 20), 0xCFD8);  // day and number do not count
    calendar.races.Set(828, kRaceRecordCode, code);
    calendar.races.Set(828, kRaceClass, 10);
    calendar.SetRaceName(828, "Takarazuka Kinen", "Takarazuka");
    calendar.SetRaceName(829, "Takarazuka", "Takarazuka");  // the short text shared
    calendar.SetRaceName(830, "Takarazuka Kinen", "Takarazuka");  // the slot shared
    calendar.SetVenue(kRaceKindKansai, 25, 8);
    calendar.tracks.SetText(8, kTrackName, "Hanshin");
    calendar.ListGradedRacesInPlanOrder(0);
    const Bytes file = calendar.Write();
    ASSERT_EQ(file.size(), kRaceCalendarFileSize);

    // Names: the slots in race order, each text once, the empty text first.
    EXPECT_EQ(ReadField(Race(file, 828), kRaceNameSlot), 0u);
    // Race 829 needs a slot of its own because its pair of names differs from 828's, while 830
    // repeats both names of 828 and gets slot 0 again.
    EXPECT_EQ(ReadField(Race(file, 829), kRaceNameSlot), 1u);
    EXPECT_EQ(ReadField(Race(file, 830), kRaceNameSlot), 0u);
    EXPECT_STREQ(Text(file, Word(file, kPieceNameSlots, 0)), "Takarazuka Kinen");
    EXPECT_STREQ(Text(file, Word(file, kPieceNameSlots, 2)), "Takarazuka");
    // A slot is four bytes, the long name's offset and then the short one's. Byte 4 is therefore
    // the long name of slot 1, which points at the very text that slot 0 uses as its short name.
    EXPECT_EQ(Word(file, kPieceNameSlots, 4), Word(file, kPieceNameSlots, 2));
    EXPECT_STREQ(Text(file, Word(file, kPieceNameSlots, 8)), "");  // an unused slot
    // A race without names, and an unused record, read the none record's values.
    EXPECT_EQ(ReadField(Race(file, 20), kRaceNameSlot), 0xFFFFu);
    EXPECT_EQ(ReadField(Race(file, 20), kRaceTrack), 67u);
    EXPECT_EQ(ReadField(Race(file, 5), kRaceRecordCode), 0xFFFFu);
    EXPECT_EQ(ReadField(Race(file, 828), kRaceRecordCode), 0x6668u);
    EXPECT_EQ(ReadField(Race(file, 828), kRaceClass), 10u);

    // A central kind takes 22 entries a week, 11 numbers on each of two days. Kansai is kind 1, so
    // day 1 and number 9 give 22 + 11 + 9 = entry 42.
    EXPECT_EQ(Word(file, kPieceOpenings, 25 * kOpenRecordSize + (22 + 11 + 9) * 2), 828u);
    // The regional race sits at entry 96 although it was opened with day 1 and number 7, which
    // shows that neither moves it.
    EXPECT_EQ(Word(file, kPieceOpenings, 51 * kOpenRecordSize + 96 * 2), 20u);
    EXPECT_EQ(Word(file, kPieceOpenings, 25 * kOpenRecordSize), 0xFFFFu);
    // Venues are one byte a week, 52 to a kind, so Kansai's week 25 is byte 52 + 25 = 77. A week
    // without a venue reads 67, the same value as the track of a race that was given none.
    EXPECT_EQ(file[RaceCalendarPieceOffset(kPieceOpenings) + kVenueOffset + 52 + 25], 8);
    EXPECT_EQ(file[RaceCalendarPieceOffset(kPieceOpenings) + kVenueOffset], 67);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + RaceCalendarPieceOffset(kPieceTracks) + 8 * 36),
                 "Hanshin");
    // Race 20 is opened too but was given no class, so 828 stands alone in the list and the next
    // position reads 0.
    EXPECT_EQ(Word(file, kPieceGradedIds, 0), 828u);
    EXPECT_EQ(Word(file, kPieceGradedIds, 2), 0u);
}

// Each case gets a fresh calendar and must be stopped with a message containing its named part, so
// a refusal for some other reason fails the test as well.
TEST(RaceCalendarWriter, ACalendarTheGameWouldRefuseStopsTheGeneration)
{
    struct Case {
        const char* what;
        void (*make)(RaceCalendar&) = nullptr;
        const char* named;  // a part of the message
    } cases[] = {
        {"a class above 10", [](RaceCalendar& c) { c.races.Set(3, kRaceClass, 11); }, "races 3"},
        {"a distance index of 28", [](RaceCalendar& c) { c.races.Set(3, kRaceDistanceIndex, 28); }, "races 3"},
        {"a track of 68", [](RaceCalendar& c) { c.races.Set(3, kRaceTrack, 68); }, "races 3"},
        {"race 2385", [](RaceCalendar& c) { c.races.Set(2385, kRaceClass, 1); }, "2385"},
        {"a central number 11", [](RaceCalendar& c) { c.Open(0, 3, 0, 11, 3); }, "number 11"},
        {"an American number 15", [](RaceCalendar& c) { c.Open(3, 3, 0, 15, 3); }, "number 15"},
        {"week 52", [](RaceCalendar& c) { c.Open(5, 52, 0, 0, 3); }, "week 52"},
        {"an opening of race 2385", [](RaceCalendar& c) { c.Open(0, 3, 0, 1, 2385); }, "race 2385"},
        {"a venue of track 68", [](RaceCalendar& c) { c.SetVenue(1, 3, 68); }, "track 68"},
        {"a venue of kind 3", [](RaceCalendar& c) { c.SetVenue(3, 3, 10); }, "kind 3"},
        {"a track name of 24 bytes", [](RaceCalendar& c) { c.tracks.SetText(0, kTrackName, std::string(24, 'a')); },
         "tracks 0"},
        {"an empty graded position", [](RaceCalendar& c) { c.Write(); }, "graded position 0"},
        {"a graded race 2385", [](RaceCalendar& c) { c.SetGradedRace(0, 2385); }, "race 2385"},
        {"1,712 names",
         [](RaceCalendar& c) {
             // The names come to about 7,450 bytes, far below the limit on the texts, so it is the
             // number of slots that runs out, at the 1,712th race. The graded list is filled first
             // because an empty position would stop Write by itself.
             for (uint32_t id = 0; id < 1712; ++id) c.SetRaceName(id, "N" + std::to_string(id), "");
             c.ListGradedRacesInPlanOrder(0);
             c.Write();
         },
         "race 1711"},
        {"names of more than 51,429 bytes",
         [](RaceCalendar& c) {
             // Two of these names take some 40,000 bytes and fit; the third, of race 2, passes
             // 51,429. Each uses its own letter, since equal texts would be stored once and never
             // reach the limit.
             for (uint32_t id = 0; id < 3; ++id) c.SetRaceName(id, std::string(20000, char('a' + id)), "");
             c.ListGradedRacesInPlanOrder(0);
             c.Write();
         },
         "race 2"},
        {"a 22nd domestic GI",
         [](RaceCalendar& c) {
             // The 22 races lie in weeks 0 to 21 with ids 100 to 121, so in plan order the one too
             // many is race 121.
             for (uint32_t k = 0; k < 22; ++k) {
                 c.Open(0, k, 1, 9, 100 + k);
                 c.races.Set(100 + k, kRaceClass, 10);
             }
             c.ListGradedRacesInPlanOrder(0);
         },
         "race 121"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceCalendar calendar;
        const std::string message = Message([&] { c.make(calendar); });
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    // Up to its limits a calendar is written: 1,711 names, a 23-byte track name.
    RaceCalendar full;
    for (uint32_t id = 0; id < 1711; ++id) full.SetRaceName(id, "N" + std::to_string(id), "");
    // One byte more is refused in the cases above, so 23 is the longest name that the field takes.
    full.tracks.SetText(66, kTrackName, std::string(23, 'a'));
    full.ListGradedRacesInPlanOrder(0);
    EXPECT_EQ(full.Write().size(), kRaceCalendarFileSize);
}

}  // namespace
