// The outlook reads the picks runner by runner: a runner that decides the race stops the reading
// (classes 0..5); otherwise the facts gathered choose the class by the rules in order. The parity
// choices between synonymous phrases use the runner index or a count, never a draw, so the same
// picks always read the same.
#include "race_week/race_outlook.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/canvas.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/runner_facts.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/text_box.h"
#include "framework/application.h"

namespace {

// Indexed by the class ClassifyRaceOutlook returns, 0 to 30, so an entry may not move without its
// return value. Neighbouring phrases chosen by parity, such as 2 and 3 or 27 and 28, must stay
// side by side.
const char* const kOutlookPhrases[kOutlookClasses] = {
    "中心不動", "順当",     "流し買い", "頭堅い",   "紐さがし", "ヒモ穴注", "軽量馬注", "惑星注意",
    "大駆警戒", "惑星台頭", "先行有利", "差し有利", "逃げ注意", "先行警戒", "差し警戒", "小波乱",
    "高配含み", "穴ムード", "波乱含み", "一角崩し", "伏兵多し", "伏兵浮上", "平穏",     "三つ巴戦",
    "波乱必至", "混沌",     "難解",     "実力五分", "混戦模様", "上位拮抗", "主力対等"};

// Sentences come in steps of four, one for each variant 0 to 3, and the blocks abut: seven groups
// from 52000 end at 52027, just before the record block at 52028. The headlines have no variants.
constexpr uint32_t kArticleFirst = 52000, kArticleRecord = 52028, kArticleChance = 52052, kArticleSecond = 52172,
                   kArticleSecondNote = 52200, kHeadlineFirst = 52256;
constexpr uint32_t kHandicapRule = 2;

// The sentences of the third rule by race, for the big races named in it.
constexpr struct {
    uint16_t race;
    // The message of variant 0; the variant is added after the lookup.
    uint16_t message;
} kRaceSentences[] = {{1095, 52084}, {1082, 52088}, {654, 52092},  {751, 52096},  {1009, 52100}, {643, 52104},
                      {742, 52108},  {975, 52112},  {1026, 52116}, {725, 52120},  {690, 52124},  {990, 52128},
                      {828, 52132},  {1123, 52136}, {1059, 52140}, {2010, 52144}, {762, 52148},  {1043, 52152},
                      {735, 52156},  {1108, 52160}, {1590, 52164}};
constexpr uint32_t kOtherRaceSentence = 52168;

// Reads the default style, not the RunningStyles entry that AskRunningStyle changes, so the
// player's order does not alter the outlook. The mask keeps the result in 0 to 3.
uint32_t StyleOf(uint32_t runner) { return RunnerField::data.DefaultStyles[ClampRunnerIndex(runner)] & 3; }
uint32_t PredictedAt(uint32_t place) { return RunnerField::data.PredictedOrder[ClampRunnerIndex(place)]; }
uint32_t HorseOf(uint32_t runner) { return g_GameRunnerField.GetHorseId(runner); }

// A filly or gelding counts from 50 kg, every other runner from 52, in a handicap.
int CarriesTopWeight(uint32_t runner)
{
    // Any other weight rule answers 0, so class 6, which needs this answer, can come up only in a
    // handicap.
    if (GetRaceWeightRule(RaceDescriptor::conditions.RaceIndex) != kHandicapRule) return 0;
    const uint32_t sex = RunnerField::Card(runner).Sex;
    return RunnerField::data.CarriedWeights[ClampRunnerIndex(runner)] >= (sex == 1 || sex == 2 ? 50u : 52u);
}

// Whether any runner finished in the first three of its previous race.
int AnyRunnerPlacedLastTime()
{
    for (uint32_t i = 0; i < RunnerField::data.RunnerCount; ++i)
        if (GetRaceHorseLastRide(HorseOf(i)).place < 3) return 1;
    return 0;
}

// The first rule of the second sentence about a horse that holds.
ArticleSentence RecordSentence(uint32_t runner, uint32_t base, uint32_t variant)
{
    ArticleSentence s;
    s.runner = runner;
    const uint32_t h = HorseOf(runner);
    uint32_t streak = 0, race = 0xFFFF;
    // The first match wins, so the order ranks the facts. A streak of 3 with base 52028 and
    // variant 2 gives message 52034 and number1 3. Without any record the race's own grade picks
    // between the last two sentences.
    if (IsUnbeatenAfterThreeStarts(h)) s.message = base;
    else if (HasWinStreak(h, &streak)) s.message = base + 4, s.number1 = streak;
    else if (WonLastRaceRecently(h, &race)) s.message = base + 8, s.race1 = race;
    else if (IsRaceHorseG1Winner(h)) s.message = base + 12;
    else if (GetRaceGrade(CurrentRaceId()) != 0) s.message = base + 20;
    else s.message = base + 16;
    s.message += variant;
    return s;
}

// The crowns and titles at stake: the horse's own, then another runner's; 0 when none holds.
uint32_t StakesSentence(uint32_t runner, uint32_t base, ArticleSentence& s)
{
    // Returns the sentence without its variant, which the caller adds. The otherRunner field is
    // written only when another runner supplies the sentence; it otherwise keeps the value the
    // caller reset.
    const uint32_t h = HorseOf(runner);
    uint32_t other = 0;
    if (HasTripleCrownChance(h)) return base;
    if (HasDoubleCrownChance(h)) return base + 4;
    if (IsDefendingChampion(h)) return base + 8;
    if (FindOtherRunner(runner, HasTripleCrownChance, &other)) return s.otherRunner = other, base + 12;
    if (FindOtherRunner(runner, HasDoubleCrownChance, &other)) return s.otherRunner = other, base + 16;
    if (FindOtherRunner(runner, IsDefendingChampion, &other)) return s.otherRunner = other, base + 20;
    const uint32_t race = CurrentRaceId();
    // Reached only when no crown or title is at stake. A former G1 winner in a G1 race passes on
    // to the graded test below.
    if (IsRaceG1(race) && !IsRaceHorseG1Winner(h)) return base + 24;
    if (IsRaceGraded(race) && !IsRaceHorseGradedWinner2(h)) return base + 28;
    return 0;
}

// Holds the text behind the pointer ComposePreviewArticle returns; the next call overwrites it.
std::string g_ArticleBuffer;

}  // namespace

const char* GetOutlookPhrase(uint32_t outlook) { return outlook < kOutlookClasses ? kOutlookPhrases[outlook] : ""; }

// Folds the classes into the seven groups that have their own article sentences and headline.
// Class 12 falls in group 3, so its opening sentence starts at 52000 + 12 and its headline is
// 52259.
uint32_t GetOutlookGroup(uint32_t k)
{
    if (k == 0) return 0;
    if (k == 1) return 1;
    if (k <= 5) return 2;
    if (k <= 21) return 3;
    if (k == 22) return 4;
    if (k == 23) return 5;
    return 6;
}

uint32_t GetAbilityRank(uint32_t runner)
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = std::min<uint32_t>(d.RunnerCount, kMaxRunners);
    uint8_t order[kMaxRunners];
    std::iota(order, order + n, uint8_t(0));
    // The stable sort gives equal scores to the lower runner index first: scores 70, 80, 80 rank
    // the runners 2, 0, 1. Exactly one runner therefore holds rank 0, which the first classes
    // require.
    std::stable_sort(order, order + n, [&d](uint8_t a, uint8_t b) { return d.AbilityScores[a] > d.AbilityScores[b]; });
    for (uint32_t k = 0; k < n; ++k)
        if (order[k] == runner) return k;
    // A runner outside the field also reads 0, the same as the best, so the index must be below
    // the runner count.
    return 0;
}

int IsThreeWayRace(const TipsterPicks& picks)
{
    uint32_t tops = 0, seconds = 0, thirds = 0;
    for (uint32_t place = 0; place < 3; ++place) {
        const uint32_t r = PredictedAt(place);
        // Each of the three predicted best needs a first pick of its own; tops of 3, 2, 0 fail
        // here although they add up to five.
        if (CountPicksAt(picks, r, 0) == 0) return 0;
        tops += CountPicksAt(picks, r, 0);
        seconds += CountPicksAt(picks, r, 1);
        thirds += CountPicksAt(picks, r, 2);
    }
    return tops == 5 && seconds == 5 && thirds == 5;
}

// Returns the class 0 to 30. The facts go to out when it is given; after an early return from the
// runner loop they cover only the runners read so far.
uint32_t ClassifyRaceOutlook(const TipsterPicks& picks, OutlookFacts* out)
{
    OutlookFacts local;
    OutlookFacts& f = out ? *out : local;
    f = OutlookFacts{};
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = std::min<uint32_t>(d.RunnerCount, kMaxRunners);
    const uint32_t p2 = PredictedAt(1), p3 = PredictedAt(2);
    uint32_t T = 0, S = 0, R = 0;
    // The first, second and third marks that the runners predicted second and third share between
    // them; they show whether the rest of the race is as settled as its favourite.
    for (uint32_t r : {p2, p3}) {
        T += CountPicksAt(picks, r, 0);
        S += CountPicksAt(picks, r, 1);
        R += CountPicksAt(picks, r, 2);
    }
    f.ThreeWay = uint32_t(IsThreeWayRace(picks));

    for (uint32_t i = 0; i < n; ++i) {
        uint32_t top = 0, second = 0, third = 0, listed = 0;
        for (uint32_t t = 0; t < kTipsters; ++t) {
            const uint32_t p = GetPickPosition(picks, t, i);
            if (p == kPickAbsent) continue;
            ++listed;
            // Places below third count towards listed only.
            top += p == 0, second += p == 1, third += p == 2;
        }
        const uint32_t style = StyleOf(i);
        if (listed > 0) ++f.MarkedRunners;
        if (listed == 5) f.AllFiveOnOne = 1;
        // Every runner counts here, marked or not, so the two totals add up to the field.
        if (style <= 1) ++f.ForwardCount;
        else ++f.BehindCount;

        // First with all five tipsters and best in ability, while the next two predicted hold at
        // least three seconds and three thirds.
        if (top > 4 && GetAbilityRank(i) == 0 && S > 2 && R > 2) return 0;
        if (top > 3 && GetAbilityRank(i) == 0 && listed == 5) {
            if (T + S > 3 && R > 3) return 1;
            // With T + S = 4 and R = 3, runner 5 misses class 1 and gets 2 + 1 = 3; with R = 2 it
            // gets 4 + 1 = 5.
            return (i & 1) + (T + S < 3 || R < 3 ? 4 : 2);
        }
        if (top >= 3) {
            // Three of the five first picks can fall on one runner only, so the banker is unique.
            f.HasBanker = 1, f.BankerMarks = listed, f.Banker = i;
        } else if (listed <= 3 && top == 1 && top + second + third == 1) {
            // One tipster's first choice whom nobody else puts in the first three. If there are
            // two such runners, the weight of the later index stands.
            f.HasLoneTop = 1;
            f.LoneTopHeavy = uint32_t(CarriesTopWeight(i));
        } else if (top + second > 2) {
            // At least three firsts and seconds together, but fewer than three firsts. With
            // several contenders the index is that of the last, while the style flags gather over
            // all of them.
            f.Contender = 1, f.ContenderIndex = i;
            if (style == 1) f.ContenderStalker = f.ContenderForward = 1;
            if (style == 2) f.ContenderCloser = f.ContenderBehind = 1;
            if (style == 0) f.ContenderForward = 1;
            if (style == 3) f.ContenderBehind = 1;
        }
        if (style == 0 && listed > 1) f.FrontRunnerMarked = 1;
        if (listed > 2) {
            if (style == 1) f.StalkerMarked = 1;
            if (style >= 2) f.CloserMarked = 1;
        }
    }

    const uint32_t m = f.MarkedRunners;
    // From here the order of the rules decides, since several may hold at once. Four marked
    // runners or fewer match nothing in this block unless the lone top carries a high weight, and
    // go on to the next rules.
    if (f.HasBanker && f.HasLoneTop) {
        if (f.LoneTopHeavy) return 6;
        if (m > 6) return m & 1 ? 8 : 7;
        if (m > 4) return 9;
    }
    if (f.HasBanker && f.Contender && f.Banker != f.ContenderIndex) {
        const uint32_t c = StyleOf(f.Banker);
        if (c == 1) {
            if (f.ContenderStalker && f.BehindCount >= f.ForwardCount) return 10;
        } else {
            if (c == 2 && f.ContenderCloser && f.BehindCount < f.ForwardCount) return 11;
            if (c >= 2 && !f.ContenderForward) {
                // Counted over the whole field, as a second front runner rules out class 12 even
                // when no tipster marks it.
                uint32_t frontRunners = 0;
                for (uint32_t i = 0; i < n; ++i) frontRunners += StyleOf(i) == 0;
                if (f.FrontRunnerMarked && frontRunners == 1) return 12;
                if (f.StalkerMarked) return 13;
            }
        }
        if (c <= 1 && !f.ContenderBehind && f.CloserMarked) return 14;
        if (f.BankerMarks > 4 && m > 4) return 15;
        // Seven marked runners give 17, eight give 16; below, five give 19 and six give 18. With
        // fewer the banker rule that follows answers 22.
        if (m > 6) return 16 + (m & 1);
        if (m > 4) return 18 + (m & 1);
    }
    if (f.HasBanker) return m >= 7 ? 20 : m < 5 ? 22 : 21;
    // Tested after the banker, so a three-way race whose firsts split 3, 1, 1 is classed by its
    // banker instead.
    if (f.ThreeWay) return 23;
    if (m < 5) return m & 1 ? 30 : 29;
    // Five marked runners or more, no banker and nobody listed by all five tipsters. The remaining
    // classes all have at least one runner on every list.
    if (!f.AllFiveOnOne) return 24;
    if (!AnyRunnerPlacedLastTime()) return 25;
    if (m >= 7) return 26;
    return m & 1 ? 28 : 27;
}

uint32_t GetArticleTipster(uint32_t variant) { return variant < 3 ? variant : kPaperList; }

void ChooseArticleSentences(const TipsterPicks& picks, uint32_t outlook, uint32_t variant, ArticleSentence out[kArticleSentences])
{
    // The clamp keeps the variant inside its sentence's step; a larger one would run into the next
    // sentence's messages.
    variant = std::min<uint32_t>(variant, kArticleVariants - 1);
    const uint32_t tipster = GetArticleTipster(variant), g = GetOutlookGroup(outlook);
    const uint32_t a = GetPickedRunner(picks, tipster, 0), b = GetPickedRunner(picks, tipster, 1);

    out[0] = ArticleSentence{};
    out[0].runner = a;
    out[0].message = kArticleFirst + 4 * g + variant;
    out[1] = RecordSentence(a, kArticleRecord, variant);

    out[2] = ArticleSentence{};
    out[2].runner = a;
    // The sentence must be reset before this call, which may store the other runner in it.
    uint32_t third = StakesSentence(a, kArticleChance, out[2]);
    if (third == 0) {
        third = kOtherRaceSentence;
        for (const auto& row : kRaceSentences)
            if (row.race == CurrentRaceId()) third = row.message;
    }
    out[2].message = third + variant;

    out[3] = ArticleSentence{};
    out[3].runner = b;
    out[3].message = kArticleSecond + 4 * g + variant;

    out[4] = ArticleSentence{};
    out[4].runner = b;
    uint32_t fifth = StakesSentence(b, kArticleSecondNote, out[4]);
    // The eight stakes sentences take up 32 messages, so the second pick's record sentences start
    // at 52232.
    if (fifth == 0) {
        // Then the second pick's record, the sentences that follow the stakes.
        out[4] = RecordSentence(b, kArticleSecondNote + 32, 0);
        // The record was asked for with variant 0 because the variant is added below for both
        // paths; passing it there would count it twice.
        fifth = out[4].message;
    }
    out[4].message = fifth + variant;
}

void SetArticleSubjects(const ArticleSentence& s)
{
    g_MessageEngine.SetRaceHorseSubject(HorseOf(s.runner), 0);
    g_MessageEngine.SetRaceSubject(CurrentRaceId(), 0);
    // Ranks are stored from 0, so the favourite's 0 is told as 1.
    g_MessageEngine.SetNumber(RunnerField::data.PopularityRanks[ClampRunnerIndex(s.runner)] + 1u, 0);
    // The second horse and race are set only when the sentence has them; otherwise the engine
    // keeps what those slots held before.
    if (s.otherRunner < kMaxRunners) g_MessageEngine.SetRaceHorseSubject(HorseOf(s.otherRunner), 1);
    if (s.race1 <= 2384) g_MessageEngine.SetRaceSubject(s.race1, 1);
    g_MessageEngine.SetNumber(s.number1, 1);
}

const char* ComposePreviewArticle(const TipsterPicks& picks, uint32_t outlook, uint32_t variant)
{
    ArticleSentence sentences[kArticleSentences];
    ChooseArticleSentences(picks, outlook, variant, sentences);
    g_ArticleBuffer.clear();
    for (const ArticleSentence& s : sentences) {
        // The sentences speak of different runners, so the subjects are set anew right before each
        // text is fetched.
        SetArticleSubjects(s);
        g_ArticleBuffer += GetMessageText(s.message);
    }
    return g_ArticleBuffer.c_str();
}

uint32_t GetHeadlineMessage(uint32_t outlook) { return kHeadlineFirst + GetOutlookGroup(outlook); }

void DrawPreviewHeadline(Canvas* canvas, const TipsterPicks& picks, uint32_t outlook, int32_t x, int32_t y)
{
    ArticleSentence s;
    s.runner = GetPickedRunner(picks, kPaperList, 0);
    SetArticleSubjects(s);
    const std::string text = GetMessageText(GetHeadlineMessage(outlook));
    SelectFont(0);
    PrintAt(canvas, x, y, "%s", text.c_str());
    // The second print, one pixel to the left, thickens the strokes.
    PrintAt(canvas, x - 1, y, "%s", text.c_str());
    RestoreDefaultFont();
}

// ---- Vertical text ----------------------------------------------------------------------------------

namespace {

// A cell is two bytes high, 2 x 6 = 12 pixels: one double-byte character or two half-width ones.
constexpr int32_t kColumnWidth = 12, kCellHeight = 12, kByteHeight = 6;

// Marks that may not begin a column; the layout hangs them below the full column instead.
bool IsClosingMark(uint32_t code)
{
    switch (code) {
    case 0x8141: case 0x8142: case 0x8143: case 0x8144: case 0x8148: case 0x8149: case 0x816A: case 0x816C:
    case 0x816E: case 0x8170: case 0x8172: case 0x8174: case 0x8176: case 0x8178: case 0x817A: case 0xDE: case 0xDF:
        return true;
    default: return false;
    }
}

bool IsDigitAt(const uint8_t* p)
{
    if (*p >= '0' && *p <= '9') return true;
    // The full-width digits in Shift-JIS. The second byte is read only after a matching lead byte,
    // so a terminator is never passed.
    return p[0] == 0x82 && p[1] >= 0x4F && p[1] <= 0x58;
}

// The bytes of the run of digits from p.
uint32_t DigitRunBytes(const uint8_t* p)
{
    uint32_t bytes = 0;
    while (*p && IsDigitAt(p)) {
        const uint32_t step = *p == 0x82 ? 2 : 1;
        bytes += step;
        p += step;
    }
    return bytes;
}

}  // namespace

// Fills columns from right to left and returns whether the whole text fitted. Cells placed before
// the room ran out have already been handed over. With a null cell it only measures.
bool LayoutVerticalTextTo(const char* text, const Rect& area, void (*cell)(const VerticalCell&, void*), void* context)
{
    if (!text) return true;
    // A column holds a character while its bytes after it, plus two, stay within the limit.
    const int32_t limit = (area.h - kCellHeight) / kByteHeight - 1;
    int32_t x = area.x + area.w - kColumnWidth, used = 0;
    // Too narrow for a column or too low for a cell, so only an empty text fits.
    if (x < area.x || limit < 4) return *text == 0;
    auto nextColumn = [&]() {
        x -= kColumnWidth;
        used = 0;
        return x >= area.x;
    };
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (*p) {
        if (*p == '\n') {
            ++p;
            // A break at the top of a column does nothing, so repeated newlines leave no empty
            // columns. When no column is left, the text still fits if it ends here.
            if (used > 0 && !nextColumn()) return *p == 0;
            continue;
        }
        if (*p == '\r') {
            ++p;
            continue;
        }
        // A lead byte right before the terminator is taken as a single byte, so the pointer cannot
        // step over the end.
        const bool dbcs = IsSjisLeadByte(*p) && p[1] != 0;
        const uint32_t code = dbcs ? uint32_t(p[0]) << 8 | p[1] : *p;
        uint32_t count = dbcs ? 2 : 1;
        // Two half-width characters share one cell.
        if (!dbcs && p[1] && p[1] != '\n' && !IsSjisLeadByte(p[1])) count = 2;
        const int32_t cellBytes = 2;
        if (IsDigitAt(p) && used > 0) {
            // A number is kept in one column, its bytes rounded up to whole cells: three
            // half-width digits take 4. At used 12 and limit 17, 12 + 4 + 2 is too much and the
            // number moves on. A run longer than a full column is split.
            const int32_t run = int32_t((DigitRunBytes(p) + 1) / 2 * 2);
            if (used + run + 2 > limit && run + 2 <= limit && !nextColumn()) return false;
        }
        if (used + cellBytes + 2 > limit) {
            if (IsClosingMark(code) && used > 0) {
                if (cell) cell(VerticalCell{x, area.y + kByteHeight * used, reinterpret_cast<const char*>(p), count, !dbcs}, context);
                p += count;
                // The column is changed here already; a newline that follows finds used at 0 and
                // does not skip another.
                if (*p && !nextColumn()) return false;
                continue;
            }
            if (!nextColumn()) return false;
        }
        if (cell) cell(VerticalCell{x, area.y + kByteHeight * used, reinterpret_cast<const char*>(p), count, !dbcs}, context);
        used += cellBytes;
        p += count;
    }
    return true;
}

bool PrintVerticalText(Canvas* canvas, const char* text, const Rect& area)
{
    const bool all = LayoutVerticalText(text, area, [canvas](const VerticalCell& c) {
        // Zeroed and one byte longer than a cell's two, so the copy always ends in a terminator.
        char bytes[3] = {};
        std::memcpy(bytes, c.bytes, std::min<uint32_t>(c.count, 2));
        SelectFont(c.halfWidth ? 2 : 1);
        PrintAt(canvas, c.x, c.y, "%s", bytes);
    });
    RestoreDefaultFont();
    return all;
}

void PrintBoxText(Window* owner, const char* text, const Rect& area)
{
    TextBox box;
    box.Attach(g_MainWindowHandle, owner, area);
    // The font stays selected after the print, so the default is restored before returning.
    SelectFont(2);
    box.SetColours(1057, 1057);
    box.PrintWithLineStep(text, 0, 12);
    RestoreDefaultFont();
}
