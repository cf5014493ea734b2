// The commemorative picture and FRLDATAV.FRL: the checker of the built archive (entry sizes, each
// piece's ink on the shared pose, the titles' names equal to the calendar's, the same bytes
// when painted again), trusted because each planted fault makes it fail; the entry choices;
// the title pictures of listed, unlisted and non-G1 races; a damaged archive; and the contact
// sheets of the 60 horse pictures dressed in markings, gear and silks and of the 187 titles,
// written under test-output/debrief/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "commemorative_writer.h"
#include "database/race_calendar.h"
#include "database/world_tables.h"
#include "framework/packed_archive.h"
#include "framework/picture_archive.h"
#include "framework/software_surface.h"
#include "game/title_flow.h"
#include "management/owner_colours.h"
#include "race/race_day.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "race_view/commemorative_picture.h"
#include "race_graphics_support.h"
#include "race_view_fixture.h"
#include "support/framework_fixture.h"
#include "race_view/race_graphics_support.h"

using namespace commemorative;
namespace hl = plat::headless;

namespace {

using Bytes = std::vector<uint8_t>;

std::string OutputPath(const std::string& name)
{
    const std::string folder = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/debrief";
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}

uint16_t Word(const Bytes& e, size_t i) { return uint16_t(e[2 * i] | e[2 * i + 1] << 8); }
bool IsKey(uint16_t w) { return w == 0 || w == 0x03E0 || w == 0x7C1F; }

// The titles as the calendar the game read gives them.
std::vector<commem::TitleRace> CalendarTitles()
{
    std::vector<commem::TitleRace> out;
    for (uint16_t id : kTitleRaces) {
        commem::TitleRace t;
        t.id = id;
        t.name = plat::Cp932ToUtf8(GetRaceName(id));
        t.track = plat::Cp932ToUtf8(GetTrackName(GetRaceTrack(id)));
        t.grade = GetRaceGrade(id);
        t.distance = GetRaceDistance(id);
        t.surface = GetRaceSurface(id);
        out.push_back(t);
    }
    return out;
}

// The generator's title pictures of these titles: painted once for the titles of a calendar and
// kept, since each check of a planted fault would paint the same pictures again.
const std::vector<Bytes>& PaintedTitles(const std::vector<commem::TitleRace>& titles)
{
    static std::vector<commem::TitleRace> paintedFor;
    static std::vector<Bytes> pictures;
    auto same = [](const commem::TitleRace& a, const commem::TitleRace& b) {
        return a.id == b.id && a.name == b.name && a.track == b.track && a.grade == b.grade && a.distance == b.distance &&
               a.surface == b.surface;
    };
    if (pictures.empty() || !std::equal(titles.begin(), titles.end(), paintedFor.begin(), paintedFor.end(), same)) {
        pictures = commem::PaintTitlePictures(titles, FURLONGA_FONT_DIR);
        paintedFor = titles;
    }
    return pictures;
}

// Every rule the archive keeps; one text per fault.
std::vector<std::string> CheckCommemorativeEntries(const std::vector<Bytes>& e)
{
    std::vector<std::string> faults;
    if (e.size() != kEntryCount) return {"entry count " + std::to_string(e.size())};
    for (uint32_t k = 0; k < kEntryCount; ++k)
        if (e[k].size() != CommemorativeEntrySize(k)) faults.push_back("size of entry " + std::to_string(k));
    if (!faults.empty()) return faults;
    // The shared pose: every horse picture inks where the pieces go.
    auto horseInk = [&](uint32_t entry, int x, int y) { return x >= 0 && y >= 0 && x < 310 && y < 392 && !IsKey(Word(e[entry], size_t(y) * 310 + size_t(x))); };
    auto onEveryHorse = [&](int x, int y) {
        for (uint32_t h = kFirstHorse; h < kGearEntry; ++h)
            if (!horseInk(h, x, y)) return false;
        return true;
    };
    // A piece's ink (16-bit keyed or 8-bit non-zero) placed at (px, py) of the horse picture.
    auto check = [&](const std::string& what, const Bytes& piece, size_t offset, int w, int h, int px, int py, bool indexed) {
        size_t ink = 0, off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = offset + size_t(y) * size_t(w) + size_t(x);
                const bool inked = indexed ? piece[i] != 0 : !IsKey(Word(piece, i));
                if (!inked) continue;
                ++ink;
                if (!onEveryHorse(px + x, py + y)) ++off;
            }
        if (ink == 0) faults.push_back(what + " has no ink");
        if (off) faults.push_back(what + " inks " + std::to_string(off) + " pixels off the horse");
    };
    for (int m = 1; m <= 20; ++m) check("face marking " + std::to_string(m), e[kWhiteLegsEntry + uint32_t(m)], 0, kHeadW, kHeadH, 2, 42, false);
    constexpr int kLegX[4] = {56, 86, 114, 158}, kLegY[4] = {280, 280, 260, 260};
    size_t leg = 0;
    for (int k = 0; k < 4; ++k) {
        check("sock " + std::to_string(k), e[kWhiteLegsEntry], leg, kLegW[k], kLegH, kLegX[k], kLegY[k] + 20, false);
        check("leg wrap " + std::to_string(k), e[kGearEntry], leg, kLegW[k], kLegH, kLegX[k], kLegY[k], true);
        leg += size_t(kLegW[k] * kLegH);
    }
    for (int k = 0; k < 3; ++k)
        check("head piece " + std::to_string(k + 1), e[kGearEntry], leg + size_t(k * kHeadW * kHeadH), kHeadW, kHeadH, 2, 42, true);
    const size_t cap = size_t(kCapW * kCapH), silks = size_t(kSilksW * kSilksH);
    check("silks body", e[kSilksEntry], cap, kSilksW, kSilksH, 66, 35, true);
    check("silks sleeves", e[kSilksEntry], cap + silks, kSilksW, kSilksH, 66, 35, true);
    for (uint32_t d = 1; d <= 20; ++d) check("body design " + std::to_string(d), e[kSilksEntry + d], 0, kSilksW, kSilksH, 66, 35, true);
    for (uint32_t d = 1; d <= 19; ++d) check("sleeve design " + std::to_string(d), e[kDesign1Base + d], 0, kSilksW, kSilksH, 66, 35, true);
    // Letters: all but 0x837F inked.
    for (int n = 0; n < kLetterCount; ++n) {
        size_t ink = 0;
        for (size_t i = 0; i < size_t(kLetterSize * kLetterSize); ++i) ink += !IsKey(Word(e[kLettersEntry], size_t(n) * kLetterSize * kLetterSize + i));
        if ((ink == 0) != (n == 64)) faults.push_back("letter " + std::to_string(n));
    }
    // The titles: the calendar's names, painted as the generator paints them.
    const std::vector<Bytes>& titles = PaintedTitles(CalendarTitles());
    for (uint32_t k = 0; k < kTitleCount; ++k)
        if (titles[k] != e[kFirstTitle + k]) faults.push_back("title of race " + std::to_string(kTitleRaces[k]));
    return faults;
}

std::vector<Bytes> ReadEntries(const Bytes& file)
{
    PutProgramFile("FRLDATAV.FRL", file);
    PackedArchive a;
    std::vector<Bytes> out;
    if (!a.bOpen("FRLDATAV.FRL")) return out;
    for (int k = 0; k < a.GetEntryCount(); ++k) {
        Bytes b(a.GetEntrySize(k));
        if (!b.empty()) a.ReadEntry(k, b.data());
        out.push_back(std::move(b));
    }
    return out;
}

bool HasFault(const std::vector<std::string>& faults, const std::string& start)
{
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
}

}  // namespace

class Commemorative : public RaceViewTest {};

TEST_F(Commemorative, TheBuiltArchiveKeepsEveryRuleAndIsPaintedTheSameAgain)
{
    const Bytes built = ReadBuiltFile("FRLDATAV.FRL");
    const std::vector<Bytes> entries = ReadEntries(built);
    for (const std::string& f : CheckCommemorativeEntries(entries)) ADD_FAILURE() << f;
    const Bytes again = commem::BuildCommemorativeArchive(commem::TitleRacesFromCalendar(ReadBuiltFile(kRaceCalendarFileName)), FURLONGA_FONT_DIR);
    EXPECT_TRUE(again == built);
}

TEST_F(Commemorative, APlantedFaultIsReported)
{
    std::vector<Bytes> entries = ReadEntries(ReadBuiltFile("FRLDATAV.FRL"));
    ASSERT_EQ(entries.size(), kEntryCount);
    // Each fault is planted in one entry, which is put back afterwards: the archive is some 20 MB,
    // too much to copy whole for every case.
    const struct {
        const char* fault;
        uint32_t entry;
        void (*plant)(Bytes&) = nullptr;
    } cases[] = {
        {"size of entry 88", 88, [](Bytes& e) { e.push_back(0); }},
        {"face marking 3 inks", 69, [](Bytes& e) { e[0] = 0xFF, e[1] = 0x7F; }},  // the box's corner
        {"leg wrap 2 inks", kGearEntry, [](Bytes& e) { e[26 * 52 + 22 * 52 + 51 * 22] = 5; }},  // its lower corner
        {"silks body inks", kSilksEntry, [](Bytes& e) { e[kCapW * kCapH] = 5; }},
        {"letter 7", kLettersEntry, [](Bytes& e) { std::fill(e.begin() + 7 * 4608, e.begin() + 8 * 4608, 0); }},
        {"title of race 751", kFirstTitle + 7, [](Bytes& e) { e[100 * kTitleW + 300] ^= 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const Bytes intact = entries[c.entry];
        c.plant(entries[c.entry]);
        EXPECT_TRUE(HasFault(CheckCommemorativeEntries(entries), c.fault));
        entries[c.entry] = intact;
    }
}

TEST_F(Commemorative, TheEntryChoices)
{
    // Races by id: 751 a G1 at a track in Japan, 153 a special course, a grade 7, a grade 5.
    EXPECT_EQ(CommemorativeClass(751), 2u);
    EXPECT_EQ(CommemorativeBanner(751, GetRaceTrack(751)), kJapanBanner + 2);
    EXPECT_EQ(CommemorativeBackground(751, GetRaceTrack(751)), 0u);
    EXPECT_EQ(CommemorativeBanner(153, GetRaceTrack(153)), kSpecialBanner + CommemorativeClass(153));
    uint32_t grade7 = 0xFFFF, grade5 = 0xFFFF;
    for (uint32_t id = 0; id < kRaceCount && (grade7 == 0xFFFF || grade5 == 0xFFFF); ++id) {
        if (!IsRaceRecordUsed(id) || !IsCentralTrack(GetRaceTrack(id))) continue;
        if (GetRaceGrade(id) == 7 && grade7 == 0xFFFF) grade7 = id;
        if (GetRaceGrade(id) == 5 && grade5 == 0xFFFF) grade5 = id;
    }
    ASSERT_NE(grade7, 0xFFFFu);
    ASSERT_NE(grade5, 0xFFFFu);
    // A grade-7 win: plate 149 and the open-class banner 139 at home.
    EXPECT_EQ(CommemorativeGradePlate(grade7), 149u);
    EXPECT_EQ(CommemorativeBanner(grade7, GetRaceTrack(grade7)), 139u);
    EXPECT_EQ(CommemorativeGradePlate(grade5), 151u);
    EXPECT_EQ(CommemorativeGradePlate(751), 148u);
    // The horse picture by secretary, sex and coat.
    EXPECT_EQ(CommemorativeHorseEntry(0, 0, 0), 5u);
    EXPECT_EQ(CommemorativeHorseEntry(2, 1, 9), 64u);
    // Letters: the long vowel mark, ァ, ヶ; 0x837F and a middle dot are none.
    EXPECT_EQ(CommemorativeLetter(0x815B), 0);
    EXPECT_EQ(CommemorativeLetter(0x8340), 1);
    EXPECT_EQ(CommemorativeLetter(0x8396), -1);
    EXPECT_EQ(CommemorativeLetter(0x8394), 85);
    EXPECT_EQ(CommemorativeLetter(0x837F), -1);
    EXPECT_EQ(CommemorativeLetter(0x8145), -1);
    // Silks colour k through its table; 13 and above table 0.
    EXPECT_EQ(SilksTable(1), 7u);
    EXPECT_EQ(SilksTable(12), 1u);
    EXPECT_EQ(SilksTable(13), 0u);
    // The colour tables read as the silks palette.
    for (uint32_t k = 0; k < 13; ++k) EXPECT_EQ(commem::kTableColours[SilksTable(k)], GetSilksPaletteColour(k)) << k;
}

TEST_F(Commemorative, TitlePicturesOfListedGIsOnly)
{
    std::vector<uint8_t> buffer(kTitleBytes, 0xAB);
    // A listed G1, an unlisted G1, a listed id that is not a G1 (none of the list is below G1
    // in our calendar, so a graded race stands in), and an id outside the calendar.
    uint32_t unlistedG1 = 0xFFFF, notG1 = 0xFFFF;
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        if (!IsRaceRecordUsed(id)) continue;
        if (IsRaceG1(id) && GetTitlePosition(id) < 0 && unlistedG1 == 0xFFFF) unlistedG1 = id;
        if (!IsRaceG1(id) && notG1 == 0xFFFF) notG1 = id;
    }
    EXPECT_EQ(LoadRaceTitlePicture(751, buffer.data()), 1);
    EXPECT_NE(std::count(buffer.begin(), buffer.begin() + kTitlePixels, 0), int64_t(kTitlePixels));
    std::fill(buffer.begin(), buffer.end(), 0xAB);
    for (uint32_t id : {unlistedG1, notG1, 0xFFFFu}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LoadRaceTitlePicture(id, buffer.data()), 0);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAB), int64_t(kTitleBytes));  // nothing read
    }
    // A title of another size is not drawn.
    std::vector<Bytes> entries = ReadEntries(ReadBuiltFile("FRLDATAV.FRL"));
    entries[kFirstTitle + 7].pop_back();
    PutProgramFile("FRLDATAV.FRL", archive::PackArchive(entries));
    EXPECT_EQ(LoadRaceTitlePicture(751, buffer.data()), 0);
}

TEST_F(Commemorative, AnEntryLargerThanItsRoomOrMissingIsADamagedFile)
{
    std::vector<Bytes> entries = ReadEntries(ReadBuiltFile("FRLDATAV.FRL"));
    ASSERT_EQ(entries.size(), kEntryCount);
    // Each case packs the damaged archive and leaves the entries as they were, instead of
    // copying the whole 20 MB per case.
    const struct {
        const char* name;
        std::function<Bytes(std::vector<Bytes>&)> damaged;
    } cases[] = {
        {"letters larger",
         [](std::vector<Bytes>& e) {
             e[kLettersEntry].push_back(0);
             Bytes file = archive::PackArchive(e);
             e[kLettersEntry].pop_back();
             return file;
         }},
        {"background missing", [](std::vector<Bytes>& e) { return archive::PackArchive({e[0]}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file error frees the tables: the next case starts again.
        if (!g_WorkPool.Data()) {
            TearDown();
            SetUp();
        }
        PutProgramFile("FRLDATAV.FRL", c.damaged(entries));
        WorkPoolBuffer buffer(kBufferSize);
        ASSERT_NE(buffer.Data(), nullptr);
        CommemorativePicture p;
        p.RaceIndex = 751;
        p.Track = uint8_t(GetRaceTrack(751));
        p.Buffer = buffer.Data();
        p.FaceMarking = 0;
        int code = -1;
        try {
            ReadCommemorativePieces(p);
        } catch (const plat::ProcessExit& e) {
            code = e.code;
        }
        EXPECT_EQ(code, 0);
    }
}

// The group carries its rider and leaves the banner's words to be read: the horse's back comes up
// under the rider's silks (y 35..103 of the horse picture), and neither the horse picture nor
// the connections' layers reach the banner's lower part (from y 478 of the screen), where its
// words stand. One whole picture of each class for a person to look at.
TEST_F(Commemorative, TheRiderSitsAndTheBannersWordsShow)
{
    const std::vector<Bytes> entries = ReadEntries(ReadBuiltFile("FRLDATAV.FRL"));
    ASSERT_EQ(entries.size(), kEntryCount);
    const auto opaqueFrom = [](const Bytes& e, size_t first, int32_t w, int32_t h, int32_t fromRow) {
        int32_t n = 0;
        for (int32_t y = fromRow; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) n += !IsKey(Word(e, first + size_t(y) * size_t(w) + size_t(x)));
        return n;
    };
    constexpr int32_t kWordsTop = 442 + 36;
    for (uint32_t d = 0; d < 3; ++d) {
        const Bytes& c = entries[kConnectionsBase + d];
        EXPECT_EQ(opaqueFrom(c, 0, 346, 328, kWordsTop - 184), 0) << "left layer " << d;
        EXPECT_EQ(opaqueFrom(c, 346 * 328, 232, 312, kWordsTop - 200), 0) << "right layer " << d;
    }
    for (uint32_t h = kFirstHorse; h < kFirstHorse + 60; ++h) {
        const Bytes& e = entries[h];
        EXPECT_EQ(opaqueFrom(e, 0, 310, 392, kWordsTop - 124), 0) << h;
        // Right of the rider's legs (x 150), the horse's back within 20 rows of the silks' foot.
        int32_t back = 392;
        for (int32_t y = 104; y < 392 && back == 392; ++y)
            if (!IsKey(Word(e, size_t(y) * 310 + 150))) back = y;
        EXPECT_LT(back, 124) << h;
    }
    WorkPoolBuffer buffer(kBufferSize);
    ASSERT_NE(buffer.Data(), nullptr);
    for (uint32_t d = 0; d < 3; ++d) {
        uint32_t race = 0;
        while (race < kRaceCount && CommemorativeClass(race) != d) ++race;
        ASSERT_LT(race, kRaceCount) << d;
        CommemorativePicture p;
        p.Buffer = buffer.Data();
        p.RaceIndex = uint16_t(race);
        p.Track = uint8_t(GetRaceTrack(race));
        p.Bracket = uint8_t(d + 2);
        p.SilksColours[0] = 3, p.SilksColours[1] = 5;
        ReadCommemorativePieces(p);
        ShowBackdropWindow();
        ComposeCommemorativePicture(p, g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        RefreshBackdrop();
        EXPECT_TRUE(hl::WriteFrontBufferPng(OutputPath("winner_picture_class_" + std::to_string(d))));
    }
}

TEST_F(Commemorative, ContactSheetsOfTheHorsesAndTheTitles)
{
    const std::vector<Bytes> entries = ReadEntries(ReadBuiltFile("FRLDATAV.FRL"));
    ASSERT_EQ(entries.size(), kEntryCount);
    WorkPoolBuffer buffer(kBufferSize);
    ASSERT_NE(buffer.Data(), nullptr);
    // 60 horse pictures, each dressed differently, four sheets of 15 at half size.
    std::vector<uint16_t> full(310 * 392), half(155 * 196);
    for (uint32_t sheet = 0; sheet < 4; ++sheet) {
        ShowBackdropWindow();
        Surface screen;
        screen.InitFromWindow(g_BackdropWindow);
        screen.FillRect(0, 0, 800, 600, 0x4210);
        for (uint32_t k = 0; k < 15; ++k) {
            const uint32_t n = sheet * 15 + k;
            CommemorativePicture p;
            p.Buffer = buffer.Data();
            p.RaceIndex = 751;
            p.Bracket = uint8_t(n % 8);
            p.FaceMarking = uint8_t(n % 21);
            p.GearColours[0] = uint8_t(n % 3 == 0 ? 1 + n % 8 : 0);
            p.GearColours[1] = uint8_t(n % 4 == 1 ? 1 + (n + 3) % 8 : 0);
            p.GearColours[2] = uint8_t(n % 5 == 2 ? 1 + (n + 5) % 8 : 0);
            p.GearFlag = uint8_t(n % 2);
            for (uint32_t l = 0; l < 4; ++l) p.LegMarkings[l] = uint8_t((n >> l) & 1);
            for (uint32_t c = 0; c < 4; ++c) p.SilksColours[c] = uint8_t((n * 3 + c * 5) % 13);
            p.SilksDesigns[0] = uint8_t(n % 21);
            p.SilksDesigns[1] = uint8_t(n % 20);
            // The horse picture of this n, with the pieces it wears.
            auto put = [&](uint32_t offset, uint32_t entry) { std::memcpy(p.Buffer + offset, entries[entry].data(), entries[entry].size()); };
            put(kHorse, kFirstHorse + n);
            put(kGear, kGearEntry);
            if (p.FaceMarking) put(kFaceMarking, kWhiteLegsEntry + p.FaceMarking);
            put(kWhiteLegs, kWhiteLegsEntry);
            put(kHeadOverlay, kHeadOverlayEntry);
            put(kSilks, kSilksEntry);
            if (p.SilksDesigns[0]) put(kDesign0, kSilksEntry + p.SilksDesigns[0]);
            if (p.SilksDesigns[1]) put(kDesign1, kDesign1Base + p.SilksDesigns[1]);
            put(kTables, kTablesEntry);
            std::fill(full.begin(), full.end(), 0x5EF7);
            Surface cell;
            cell.Init(310, 392, SurfaceTopDown16, full.data());
            ComposeHorse(p, cell, -310, -124, false);
            for (int y = 0; y < 196; ++y)
                for (int x = 0; x < 155; ++x) half[size_t(y) * 155 + size_t(x)] = full[size_t(2 * y) * 310 + size_t(2 * x)];
            screen.Blit16(int32_t(k % 5) * 160 + 2, int32_t(k / 5) * 200 + 2, 155, 196, 155, half.data());
        }
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        RefreshBackdrop();
        EXPECT_TRUE(hl::WriteFrontBufferPng(OutputPath("horses_" + std::to_string(sheet))));
    }
    // The titles, six a sheet at half size, over the parade's darkened start area colour.
    for (uint32_t sheet = 0; sheet * 6 < kTitleCount; ++sheet) {
        Surface screen;
        screen.InitFromWindow(g_BackdropWindow);
        screen.FillRect(0, 0, 800, 600, 0x2108);
        for (uint32_t k = 0; k < 6 && sheet * 6 + k < kTitleCount; ++k) {
            const Bytes& t = entries[kFirstTitle + sheet * 6 + k];
            ColourWord table[256];
            std::memcpy(table, t.data() + kTitlePixels, sizeof table);
            std::vector<uint8_t> half(size_t(kTitleW / 2) * (kTitleH / 2));
            for (int y = 0; y < kTitleH / 2; ++y)
                for (int x = 0; x < kTitleW / 2; ++x) half[size_t(y) * (kTitleW / 2) + x] = t[size_t(2 * y) * kTitleW + size_t(2 * x)];
            screen.SetColourTable(table);
            screen.BlitIndexedTransparent(int32_t(k % 2) * 400 + 34, int32_t(k / 2) * 196 + 34, kTitleW / 2, kTitleH / 2, kTitleW / 2, half.data());
        }
        screen.SetColourTable(DefaultColourTable);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        RefreshBackdrop();
        EXPECT_TRUE(hl::WriteFrontBufferPng(OutputPath("titles_" + std::to_string(sheet))));
    }
}

TEST_F(Commemorative, ATitleReadsOverTheCoursePicturesAndTheDarkenedParade)
{
    std::vector<uint8_t> title(kTitleBytes);
    ASSERT_EQ(LoadRaceTitlePicture(751, title.data()), 1);
    ColourWord table[256];
    std::memcpy(table, title.data() + kTitlePixels, sizeof table);
    for (uint32_t picture = 20; picture <= 25; ++picture) {
        ShowBackdropWindow();
        Surface screen;
        screen.InitFromWindow(g_BackdropWindow);
        // Picture 25 stands for the parade: the course darkened.
        g_PictureArchive6.DrawPicture(picture == 25 ? 20 : picture, 0, 0, 0, &g_BackdropWindow);
        if (picture == 25) screen.TintRect(0, 0, 800, 600, 0, 8);
        screen.SetColourTable(table);
        screen.BlitIndexedTransparent(72, 152, kTitleW, kTitleH, kTitleW, title.data());
        screen.SetColourTable(DefaultColourTable);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        RefreshBackdrop();
        EXPECT_TRUE(hl::WriteFrontBufferPng(OutputPath(picture == 25 ? "title_751_parade" : "title_751_over_" + std::to_string(picture))));
    }
}
