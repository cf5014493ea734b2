// The winner's commemorative picture: the photograph in the unsaddling enclosure after the
// player's horse won a watched race, composed of the pieces of FRLDATAV.FRL (the venue, the
// horse with its markings and gear, the jockey in the owner's silks, the connections, banner,
// plates, names and the horse's name in gold letters). The archive also holds the title
// pictures of the big races that the title card and the parade show.
#pragma once

#include <cstdint>


inline constexpr const char* kCommemorativeArchive = "FRLDATAV.FRL";

// Where each piece goes in the picture buffer, and how large the buffer is.
namespace commemorative {
inline constexpr uint32_t kBackground = 0, kBanner = 960000, kHorse = 1084800, kConnections = 1327840,
                          kConnections2 = 1554816, kGear = 1699584, kFaceMarking = 1723704, kWhiteLegs = 1736664,
                          kHeadOverlay = 1746024, kSilks = 1758984, kDesign0 = 1769816, kDesign1 = 1774848,
                          kExtra = 1779880, kExtraPerson = 1846928, kTables = 1909328, kNamePlate = 1916720,
                          kGradePlate = 1983536, kLetters = 2012976, kBufferSize = 2409264;
// The entries.
inline constexpr uint32_t kFirstHorse = 5, kGearEntry = 65, kWhiteLegsEntry = 66, kHeadOverlayEntry = 87,
                          kSilksEntry = 88, kDesign1Base = 108, kConnectionsBase = 128, kExtraEntry = 131,
                          kExtraPersonBase = 132, kJapanBanner = 138, kSpecialBanner = 141, kAbroadBanner = 144,
                          kNamePlateEntry = 147, kGradePlateBase = 148, kLettersEntry = 152, kTablesEntry = 153,
                          kFirstTitle = 154, kTitleCount = 187, kEntryCount = 341;
// The pieces' sizes.
inline constexpr int32_t kHeadW = 60, kHeadH = 108, kLegH = 52, kCapW = 32, kCapH = 24, kSilksW = 74, kSilksH = 68,
                         kLetterSize = 48, kLetterCount = 86, kBannerH = 78;
inline constexpr int32_t kLegW[4] = {26, 22, 22, 20};  // legs 1, 0, 3, 2
inline constexpr uint32_t kTableCount = 14, kTableBytes = 528;
// The title pictures: 664 x 256 colour indexes, then their 256 colours.
inline constexpr int32_t kTitleW = 664, kTitleH = 256;
inline constexpr uint32_t kTitlePixels = uint32_t(kTitleW * kTitleH), kTitleBytes = kTitlePixels + 512;
// Silks colour choice 0..12 to its colour table.
inline constexpr uint8_t kSilksTables[13] = {0, 7, 2, 4, 5, 9, 3, 11, 10, 13, 8, 12, 1};
inline constexpr uint32_t SilksTable(uint32_t k) { return k < 13 ? kSilksTables[k] : 0; }
// The 187 races with a title picture, in entry order.
inline constexpr uint16_t kTitleRaces[kTitleCount] = {
    1590, 643,  654,  690,  725,  735,  742,  751,  762,  828,  975,  990,  1009, 1026, 1043, 1059, 1095, 1082, 1108,
    1123, 2010, 1224, 1214, 1237, 1235, 1243, 1493, 74,   93,   117,  75,   81,   91,   89,   94,   97,   99,   113,
    116,  121,  125,  127,  128,  150,  133,  134,  144,  1286, 1287, 1288, 1289, 1290, 123,  109,  85,   86,   118,
    137,  139,  1284, 1285, 87,   52,   18,   43,   7,    11,   12,   13,   14,   17,   19,   22,   24,   26,   35,
    36,   45,   49,   53,   56,   58,   1291, 1292, 1293, 1294, 1295, 95,   54,   253,  284,  267,  395,  396,  398,
    397,  399,  2009, 146,  148,  149,  185,  194,  198,  204,  205,  214,  221,  225,  226,  228,  239,  251,  254,
    258,  260,  275,  276,  285,  287,  296,  298,  299,  300,  301,  315,  316,  321,  322,  327,  330,  331,  332,
    335,  337,  341,  342,  344,  346,  359,  364,  365,  367,  369,  370,  372,  373,  377,  380,  382,  383,  385,
    386,  391,  408,  409,  411,  416,  421,  422,  190,  233,  317,  347,  387,  2085, 2086, 1298, 1299, 1300, 1301,
    1302, 1303, 1304, 1305, 1306, 1510, 1518, 2081, 2082, 2083, 2084, 293,  154,  1509, 153,  1379};
// The sizes of the entries 0..340: each piece's size in the buffer (entries 131 and 132..137,
// never drawn, take a picture of 240 x 136 and 240 x 130), the title pictures' own; 0 beyond.
constexpr uint32_t CommemorativeEntrySize(uint32_t e)
{
    constexpr uint32_t kBannerW[3] = {504, 664, 800};
    if (e < kFirstHorse) return 800 * 600 * 2;
    if (e < kGearEntry) return 310 * 392 * 2;
    if (e == kGearEntry) return kFaceMarking - kGear;
    if (e == kWhiteLegsEntry) return 2 * 4680;
    if (e <= kHeadOverlayEntry) return 60 * 108 * 2;
    if (e == kSilksEntry) return kDesign0 - kSilks;
    if (e < kConnectionsBase) return 74 * 68;
    if (e < kExtraEntry) return kGear - kConnections;
    if (e == kExtraEntry) return 240 * 136 * 2;
    if (e < kJapanBanner) return 240 * 130 * 2;
    if (e < kNamePlateEntry) return kBannerW[(e - kJapanBanner) % 3] * 78 * 2;
    if (e == kNamePlateEntry) return 464 * 72 * 2;
    if (e < kLettersEntry) return 368 * 40 * 2;
    if (e == kLettersEntry) return kBufferSize - kLetters;
    if (e == kTablesEntry) return kTableCount * kTableBytes;
    if (e < kEntryCount) return kTitleBytes;
    return 0;
}
}  // namespace commemorative

// What the picture is composed of: the winner's data.
struct CommemorativePicture {
    uint8_t Bracket = 0;
    uint16_t RaceIndex = 0xFFFF;
    uint8_t Track = 0;
    uint16_t HorseId = 0, JockeyId = 0, OwnerId = 0, TrainerId = 0;
    uint8_t Secretary = 0;
    uint8_t LegMarkings[4] = {};  // legs 1, 0, 3, 2
    uint8_t FaceMarking = 0;
    uint8_t GearColours[3] = {};  // gear colours 1..3
    uint8_t GearFlag = 0;
    uint8_t SilksColours[4] = {};  // silks colours 2, 3, 0, 1
    uint8_t SilksDesigns[2] = {};
    uint8_t* Buffer = nullptr;
};

// The entry choices of a picture.
uint32_t CommemorativeBackground(uint32_t raceId, uint32_t track);
uint32_t CommemorativeClass(uint32_t raceId);  // d: 2 top grade, 1 open class, 0 otherwise
uint32_t CommemorativeBanner(uint32_t raceId, uint32_t track);
uint32_t CommemorativeGradePlate(uint32_t raceId);
// The horse picture by the secretary 0..2, the owner's sex (1 female) and the coat 0..9.
constexpr uint32_t CommemorativeHorseEntry(uint32_t secretary, uint32_t female, uint32_t coat)
{
    return commemorative::kFirstHorse + (secretary < 2 ? secretary : 2) + 3 * (female ? 1 : 0) + 6 * (coat < 9 ? coat : 9);
}
// The letter of a two-byte Shift-JIS character of the horse-name letter set, -1 for others:
// 0 the long vowel mark, n the katakana 0x833F + n (0x837F is no character).
constexpr int32_t CommemorativeLetter(uint32_t code)
{
    if (code == 0x815B) return 0;
    if (code >= 0x8340 && code <= 0x8394 && code != 0x837F) return int32_t(code - 0x833F);
    return -1;
}
// The title list's position of the race, -1 when it has none.
int32_t GetTitlePosition(uint32_t raceId);

// The picture of the winner of the race just run (its data gathered from the race), shown
// until a click. A picture buffer that cannot be had shows nothing; a missing or damaged
// archive ends the game with the file error.
void ShowCommemorativePicture();
// Fills the picture's data from the race just run.
void GatherCommemorativePicture(CommemorativePicture& p);
// Reads the pieces into the buffer (the file error for a missing archive or an entry missing or
// larger than its room).
void ReadCommemorativePieces(CommemorativePicture& p);
// The group (with the connections) or the horse alone, its marking, gear and silks, moved by
// (dx, dy) from their places in the picture.
void ComposeHorse(CommemorativePicture& p, class Surface& s, int32_t dx, int32_t dy, bool withConnections);
// Composes the pieces read on the window's pixels.
void ComposeCommemorativePicture(CommemorativePicture& p, class Window& window);

// The title picture of a big race: for a top-grade race of the title list, its entry read into
// the buffer (kTitleBytes) and 1; otherwise, or when the entry is missing or not of the title
// size, 0 and the archive not opened for a race outside the list.
int LoadRaceTitlePicture(uint32_t raceId, uint8_t* buffer);
