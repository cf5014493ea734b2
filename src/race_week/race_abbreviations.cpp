// The race card's abbreviations: the 48 races whose short names do not fit a cell of six
// columns carry fixed texts keyed by RaceId, so the table holds only for the game's race table.
#include "race_week/race_abbreviations.h"

#include <algorithm>
#include <iterator>

#include "database/owners.h"
#include "database/race_calendar.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"

namespace {

// The id fits 16 bits, which is why GetRaceAbbreviation masks its argument before searching here.
struct FixedAbbreviation {
    uint16_t race;
    const char* text;
};

// In RaceId order, for the binary search.
constexpr FixedAbbreviation kFixedAbbreviations[kRaceAbbreviationCount] = {
    {11, "仏２ギ"},   {12, "仏１ギ"},   {18, "仏ダー"},   {22, "仏オー"},   {74, "英２ギ"},   {75, "英１ギ"},
    {85, "愛１ギ"},   {86, "愛２ギ"},   {89, "英オー"},   {93, "英ダー"},   {109, "愛ダー"},  {118, "愛オー"},
    {133, "英セン"},  {134, "ＱＥⅡ"},  {137, "愛チＳ"},  {139, "愛セン"},  {251, "Ｋオー"},  {253, "Ｋダー"},
    {362, "ＫＣス"},  {363, "ＫＣク"},  {373, "ＱⅡＣ"},  {490, "クイＣ"},  {596, "桜ＴＲ"},  {632, "クリＣ"},
    {637, "ダ卿Ｃ"},  {677, "オＴＲ"},  {690, "天(春)"},  {714, "京ＳＣ"},  {747, "ＴＶ愛"},  {806, "ラジ賞"},
    {844, "北記念"},  {857, "北短Ｓ"},  {893, "京成Ｈ"},  {898, "札日経"},  {915, "セン記"},  {928, "クイＳ"},
    {930, "センＳ"},  {990, "天(秋)"},  {1013, "京王３"}, {1108, "スプＳ"}, {1119, "ラジ３"}, {1223, "北スＣ"},
    {1234, "クイ賞"}, {1237, "Ｄグラ"}, {1239, "ＳＤＤ"}, {1240, "全日Ｃ"}, {1242, "北３優"}, {1244, "全３優"},
};

// Indexed by grade 0..3. The leading spaces of the last two fill them to six columns, so centring
// moves only the first.
const char* const kGradeAbbreviations[4] = {"新馬", "未勝利", " 500下", " 900下"};

// Indexed by race class. The longest text has eight double-byte characters, 16 bytes, which fills
// the label buffer of GetRaceClassLabel up to its terminator.
const char* const kClassLabels[11] = {"",           "", "", "（５００万下）", "", "（９００万下）", "（１６００万下）",
                                      "（オープン）", "（ＧⅢ）", "（ＧⅡ）", "（ＧⅠ）"};

}  // namespace

const char* FindFixedRaceAbbreviation(uint32_t raceId)
{
    const auto* end = std::end(kFixedAbbreviations);
    // Finds the first entry whose id is not below raceId. Id 13 lands on 18 and fails the
    // comparison below; an id above 1244 lands on the end, which must be tested before it is read.
    const auto* it = std::lower_bound(std::begin(kFixedAbbreviations), end, raceId,
                                      [](const FixedAbbreviation& a, uint32_t id) { return a.race < id; });
    return it != end && it->race == raceId ? it->text : nullptr;
}

uint32_t GetFixedAbbreviationRace(uint32_t i)
{
    return i < kRaceAbbreviationCount ? kFixedAbbreviations[i].race : 0xFFFF;
}

const char* GetRaceAbbreviation(uint32_t raceId)
{
    static char centred[32];
    char cut[8] = {};
    const uint32_t id = raceId & 0xFFFF;
    // The table goes before the grade, so a listed race keeps its fixed text whatever its grade
    // is.
    const char* text = FindFixedRaceAbbreviation(id);
    if (!text) {
        const uint32_t grade = GetRaceGrade(id);
        if (grade < 4) {
            text = kGradeAbbreviations[grade];
        } else {
            // cut is two bytes longer than the six copied and starts zeroed, so the text stays
            // terminated.
            StrCopyN(cut, GetRaceShortName(id), 6);
            text = cut;
        }
    }
    FormatToBuffer(centred, "%=*s", 6, text);
    return centred;
}

const char* GetRaceClassLabel(uint32_t raceId)
{
    static char label[17];
    const uint32_t c = GetRaceClass(raceId);
    // A class beyond the table gives an empty label instead of reading past it.
    StrCopyN(label, c < std::size(kClassLabels) ? kClassLabels[c] : "", 16);
    return label;
}

const char* GetOwnerShortName(uint32_t ownerId)
{
    // A plain six-byte copy would split a double-byte character in half: cut on a boundary.
    static char name[7];
    // The player is tested first, so the family name is used even if a company name exists.
    const bool company = ownerId != kPlayerOwner && HasOwnerCompanyName(ownerId);
    StrCopyN(name, company ? GetOwnerCompanyName(ownerId) : GetOwnerFamilyName(ownerId), 6);
    return name;
}
