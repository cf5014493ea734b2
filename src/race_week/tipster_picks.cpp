// The tipsters' lists are built once per covered race from the prepared field; the marks, the
// paper's box and the verdicts are drawn again from them whenever the sheet is drawn.
#include "race_week/tipster_picks.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "database/calendar.h"
#include "database/race_horses.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "framework/text_renderer.h"
#include "race/runner_field.h"
#include "race_week/race_day_state.h"
#include "race_week/race_outlook.h"
#include "ui/font_table.h"

namespace {

constexpr int32_t kInk = 1057, kWhite = 0x7FFF;
constexpr int32_t kSmallFont = 2, kLargeVerticalFont = 0;
constexpr uint32_t kMainRaceNumber = 9;
constexpr int32_t kPaperPlateMain = 1795, kPaperPlate = 1796, kPlateHeight = 96, kPlateWidth = 44;

// The paper's fictitious tipsters, by family name.
const char* const kTipsterNames[kTipsters] = {"鷺坂", "桐生", "御厨", "蓮見", "本紙"};
const char* const kMarks[kPickPositions] = {"◎", "○", "▲", "△", "△", "△"};

// The words for the three runners rated best are picked by fixed index in GetVerdictWords, so
// their order here carries meaning. The four tables after them are handed out from the front by
// WordOf.
const char* const kTopWords[] = {"敵なし", "独壇場", "不動", "安定", "中心", "上位", "有力"};
const char* const kSecondWords[] = {"互角", "差なし", "逆転も", "一発有", "二番手", "一矢報", "叶うか"};
const char* const kThirdWords[] = {"脅威", "手強い", "要注意", "悔れず", "単穴", "来るか", "連下か"};
const char* const kMarkedWords[] = {"買い", "惑星", "駆けろ", "実力有", "妙味有", "食込む"};
const char* const kThirdPickWords[] = {"怖い", "不気味", "眈々", "狙う", "秘める", "大駆も"};
const char* const kLaterPickWords[] = {"連下", "ヒモで", "注意", "あるぞ", "今一息", "よろし", "見せろ", "ここは", "ワイド", "様子見"};
const char* const kUnmarkedWords[] = {"無理だ", "敵強し", "見送り", "厳しい", "うーん", "今二つ", "ダメだ",
                                      "お疲れ", "わろし", "果して", "来ない", "・・・", "分悪い", "足らず"};

// The runner indices 0..n-1 ordered by key, highest first; equal keys keep runner order.
void SortRunnersByKey(uint8_t* order, uint32_t n, const uint32_t* keys)
{
    std::iota(order, order + n, uint8_t(0));
    std::stable_sort(order, order + n, [keys](uint8_t a, uint8_t b) { return keys[a] > keys[b]; });
}

void StoreList(TipsterPicks& picks, uint32_t list, const uint8_t* order, uint32_t count)
{
    // Slots past count are left alone and keep the kNoPick that BuildTipsterPicks filled in.
    for (uint32_t k = 0; k < count && k < kPickPositions; ++k) picks.Lists[list][k] = order[k];
}

// Columns run from right to left: with 10 runners, runner 0 stands at 368 and runner 9 at 8.
int32_t ColumnLeft(uint32_t j, uint32_t n) { return 8 + 40 * int32_t(n - 1 - j); }

template <size_t N>
const char* WordOf(const char* const (&words)[N], uint32_t& counter)
{
    // The counter goes on rising past the table's end, and the last word is then repeated.
    const uint32_t k = std::min<uint32_t>(counter++, N - 1);
    return words[k];
}

}  // namespace

uint32_t GetPickCountA(uint32_t n) { return n <= 6 ? 3 : n <= 8 ? 4 : n <= 11 ? 5 : 6; }
uint32_t GetPickCountB(uint32_t n) { return n <= 7 ? 2 : n <= 11 ? 3 : 4; }

void BuildTipsterPicks(TipsterPicks& picks, int graded)
{
    // Both arrays hold single bytes, so this marks every pick and pair as empty. An empty field,
    // or a race without computer pairs, leaves them that way.
    std::memset(&picks, kNoPick, sizeof picks);
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = std::min<uint32_t>(d.RunnerCount, kMaxRunners);
    if (n == 0) return;
    const uint32_t a = GetPickCountA(n), b = GetPickCountB(n);
    uint32_t keys[kMaxRunners] = {};
    uint8_t order[kMaxRunners] = {};

    // List 0: the ability score.
    for (uint32_t i = 0; i < n; ++i) keys[i] = d.AbilityScores[i];
    SortRunnersByKey(order, n, keys);
    StoreList(picks, 0, order, a);
    // List 1: condition, experience and the day's speed.
    for (uint32_t i = 0; i < n; ++i) keys[i] = uint32_t(d.Cards[i].Condition) + d.Cards[i].Experience + d.EffectiveSpeeds[i];
    SortRunnersByKey(order, n, keys);
    StoreList(picks, 1, order, a);
    // List 2: development times speed, its second and third places exchanged.
    for (uint32_t i = 0; i < n; ++i) keys[i] = uint32_t(d.Cards[i].Development) * d.EffectiveSpeeds[i];
    SortRunnersByKey(order, n, keys);
    // With 3 to 7 runners only two picks are stored, so the exchange also changes who is listed:
    // an order of 4, 1, 6 becomes 4, 6, 1 and runner 1 drops out.
    if (n >= 3) std::swap(order[1], order[2]);
    StoreList(picks, 2, order, b);
    // List 3: a draw below each runner's speed, in runner order.
    for (uint32_t i = 0; i < n; ++i) keys[i] = RandomBelow(d.EffectiveSpeeds[i]);
    SortRunnersByKey(order, n, keys);
    StoreList(picks, 3, order, a);
    // List 4, the paper: the best by ability, ordered by how the trip suits them.
    for (uint32_t i = 0; i < n; ++i) keys[i] = d.AbilityScores[i];
    SortRunnersByKey(order, n, keys);
    bool chosen[kMaxRunners] = {};
    // The ability order settles only who is in the paper's list, the same runners as in list 0.
    // The second sort settles their places.
    for (uint32_t k = 0; k < a; ++k) chosen[order[k]] = true;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t horse = g_GameRunnerField.GetHorseId(i);
        keys[i] = chosen[i] ? GetRaceHorseDistanceCode(horse) + GetRaceHorseSpreadCode(horse) + d.Cards[i].Flexibility2 +
                                  d.Cards[i].Guts
                            : 0;
    }
    SortRunnersByKey(order, n, keys);
    uint32_t stored = 0;
    // Runners not chosen have key 0, which a chosen one could share, so the flag and not the key
    // decides who is stored.
    for (uint32_t k = 0; k < n && stored < a; ++k)
        if (chosen[order[k]]) picks.Lists[kPaperList][stored++] = order[k];

    if (!graded || n < 5) return;
    // The guest's computer pairs: the first five of a draw below speed and stamina, paired.
    for (uint32_t i = 0; i < n; ++i) keys[i] = RandomBelow(uint16_t(d.Cards[i].Speed + d.Cards[i].Stamina));
    SortRunnersByKey(order, n, keys);
    // These are the ten ways to pair five places. Taking the first six of the shuffled indices
    // means no pair of places comes up twice.
    static constexpr uint8_t kPairPlaces[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    uint32_t shuffled[10];
    std::iota(shuffled, shuffled + 10, 0u);
    ShuffleArray32(shuffled, 10, 10);
    for (uint32_t k = 0; k < kComputerPairs; ++k) {
        // For example, a shuffled index of 7 means places 2 and 3; if runners 12 and 4 stand
        // there, the pair is stored as 4, 12.
        const uint8_t x = order[kPairPlaces[shuffled[k]][0]], y = order[kPairPlaces[shuffled[k]][1]];
        picks.Pairs[k][0] = std::min(x, y);
        picks.Pairs[k][1] = std::max(x, y);
    }
}

// The runner must be a real index, since 0xFF would match the first empty slot. The absent value
// lies beyond the last position, so GetPickMark turns it into the dash.
uint32_t GetPickPosition(const TipsterPicks& picks, uint32_t list, uint32_t runner)
{
    if (list >= kTipsters) return kPickAbsent;
    for (uint32_t p = 0; p < kPickPositions; ++p)
        if (picks.Lists[list][p] == runner) return p;
    return kPickAbsent;
}

uint32_t GetPickedRunner(const TipsterPicks& picks, uint32_t list, uint32_t position)
{
    // A bad list or position gives the same value as an empty slot, so callers need only one test.
    return list < kTipsters && position < kPickPositions ? picks.Lists[list][position] : kNoPick;
}

uint32_t CountPicksAt(const TipsterPicks& picks, uint32_t runner, uint32_t position)
{
    uint32_t count = 0;
    // The range test comes first and keeps the array from being read past its end; a position out
    // of range counts 0.
    for (uint32_t t = 0; t < kTipsters; ++t) count += position < kPickPositions && picks.Lists[t][position] == runner;
    return count;
}

void GetComputerPair(const TipsterPicks& picks, uint32_t i, uint32_t* a, uint32_t* b)
{
    *a = i < kComputerPairs ? picks.Pairs[i][0] : kNoPick;
    *b = i < kComputerPairs ? picks.Pairs[i][1] : kNoPick;
}

const char* GetTipsterName(uint32_t list) { return list < kTipsters ? kTipsterNames[list] : ""; }
const char* GetPickMark(uint32_t position) { return position < kPickPositions ? kMarks[position] : "－"; }

void GetVerdictWords(const TipsterPicks& picks, const char* words[18])
{
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners);
    // The counters start at zero on each call, so redrawing from the same picks and ranks gives
    // each runner the same word again.
    uint32_t counters[4] = {};
    for (uint32_t i = 0; i < kMaxRunners; ++i) words[i] = "";
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t c0 = CountPicksAt(picks, i, 0), c1 = CountPicksAt(picks, i, 1), c2 = CountPicksAt(picks, i, 2);
        // Position 5 is not counted: a runner listed only there gets one of the unmarked words.
        const uint32_t c3 = CountPicksAt(picks, i, 3) + CountPicksAt(picks, i, 4);
        const uint32_t r = GetAbilityRank(i);
        if (r == 0) {
            // The stronger words need the other lists to agree too. Three firsts and two seconds
            // give index 2, but three firsts and one second give only 5.
            const uint32_t k = c0 == 5 ? 0 : c0 == 4 ? (c1 == 1 ? 1 : 4) : c0 == 3 ? (c1 == 2 ? 2 : 5) : c0 == 2 ? (c1 == 2 ? 3 : 6) : 6;
            words[i] = kTopWords[k];
        } else if (r == 1) {
            uint32_t k;
            if (c0 >= 3) k = 0;
            else if (c0 == 2) k = c1 < 2 ? 3 : 1;
            else if (c0 == 1 && c1 >= 2) k = 2;
            else k = c1 < 3 ? 6 : c1 == 3 ? 5 : 4;
            words[i] = kSecondWords[k];
        } else if (r == 2) {
            uint32_t k;
            if (c0 >= 2) k = 0;
            else if (c0 == 1) k = c1 == 0 ? 2 : 1;
            else if (c1 > 0) k = 3;
            else k = c2 < 3 ? 6 : c2 == 3 ? 5 : 4;
            words[i] = kThirdWords[k];
        } else if (c0 || c1) {
            words[i] = WordOf(kMarkedWords, counters[0]);
        } else if (c2) {
            words[i] = WordOf(kThirdPickWords, counters[1]);
        } else if (c3) {
            words[i] = WordOf(kLaterPickWords, counters[2]);
        } else {
            words[i] = WordOf(kUnmarkedWords, counters[3]);
        }
    }
}

void GetPaperPairs(const TipsterPicks& picks, PaperPair runners[5], uint32_t* runnerCount, PaperPair brackets[5],
                   uint32_t* bracketCount)
{
    static constexpr uint8_t kPaperPairPlaces[5][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = std::min<uint32_t>(d.RunnerCount, kMaxRunners);
    const uint32_t a = GetPickCountA(n);
    // With three picks, the third pair names an empty place and is skipped below, leaving two
    // runner pairs. Four picks give four pairs, and five or more give five.
    const uint32_t used = std::min<uint32_t>(a, 5), bracketLimit = a < 4 ? 2 : 4;
    *runnerCount = *bracketCount = 0;
    for (uint32_t k = 0; k < used; ++k) {
        const uint32_t x = picks.Lists[kPaperList][kPaperPairPlaces[k][0]], y = picks.Lists[kPaperList][kPaperPairPlaces[k][1]];
        // Catches the empty slots, as kNoPick lies above any runner index; without it Brackets
        // would be read out of range.
        if (x >= n || y >= n) continue;
        runners[(*runnerCount)++] = {std::min(x, y) + 1, std::max(x, y) + 1};
        if (k >= bracketLimit) continue;
        // Brackets are stored from 0 and printed from 1: stored 5 and 1 become the pair 2, 6. Two
        // runners of one bracket give a pair such as 4, 4, which is kept.
        const uint32_t bx = d.Brackets[x] + 1u, by = d.Brackets[y] + 1u;
        const PaperPair pair{std::min(bx, by), std::max(bx, by)};
        if (pair.second > 8) continue;
        bool repeated = false;
        // Different runner pairs can fall into the same two brackets. Sorting each pair first lets
        // this plain comparison find the repeats.
        for (uint32_t q = 0; q < *bracketCount; ++q) repeated |= brackets[q].first == pair.first && brackets[q].second == pair.second;
        if (!repeated) brackets[(*bracketCount)++] = pair;
    }
}

void DrawTipsterMarks(Canvas* sheet, const TipsterPicks& picks)
{
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners);
    // The label column begins at 40 * n + 8, just where the column of runner 0, the rightmost,
    // ends.
    const int32_t header = 40 * int32_t(n);
    sheet->FillRect(header + 8, 8, 41, 81, 1, 0, kInk);
    sheet->SetTextColour(4, kInk, 0);
    SelectFont(kSmallFont);
    for (uint32_t t = 0; t < kTipsters; ++t) {
        const int32_t y = 10 + 16 * int32_t(t);
        PrintAt(sheet, header + 10, y, "%=*s", 6, GetTipsterName(t));
        for (uint32_t j = 0; j < n; ++j) PrintAt(sheet, ColumnLeft(j, n) + 14, y, "%s", GetPickMark(GetPickPosition(picks, t, j)));
    }
    // DrawPaperBox prints its title before selecting a font, so leaving the small font on would
    // change that title.
    RestoreDefaultFont();
}

void DrawPaperBox(Canvas* sheet, const TipsterPicks& picks, uint32_t outlook)
{
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners);
    // The label column is 41 wide from 40 * n + 8, so the two boxes share one pixel column as
    // their common edge.
    const int32_t x0 = 40 * int32_t(n) + 48;
    sheet->FillRect(x0, 8, 65, 689, 1, 0, kInk);
    sheet->SetTextColour(4, kInk, 0);
    // The large font is the default one: the title spans the box's width.
    PrintAt(sheet, x0, 10, "本紙予想");

    // The nameplate with the outlook phrase standing in it, in white, drawn bold.
    const int32_t plate = g_RaceDayState.GetRaceNumber() == kMainRaceNumber ? kPaperPlateMain : kPaperPlate;
    g_ImageCache.DrawImage(plate, x0 + 10, 232, 4, sheet, 0);
    const char* phrase = GetOutlookPhrase(outlook);
    // Counts 8 pixels for each byte of the phrase: 8 bytes are taken as 64 high, so the text
    // starts at 232 + (96 - 64) / 2 = 248, centred on the plate.
    const int32_t phraseHeight = 8 * int32_t(std::strlen(phrase));
    sheet->SetTextColour(4, kWhite, 0);
    SelectFont(kLargeVerticalFont);
    // Three prints, each one pixel further right, make the strokes bold; the middle one is the
    // centred position.
    for (int32_t k = 0; k < 3; ++k)
        PrintAt(sheet, x0 + 10 + (kPlateWidth - 16) / 2 - 1 + k, 232 + (kPlateHeight - phraseHeight) / 2, "%s", phrase);
    RestoreDefaultFont();
    sheet->SetTextColour(4, kInk, 0);

    PaperPair runners[5], brackets[5];
    uint32_t runnerCount = 0, bracketCount = 0;
    GetPaperPairs(picks, runners, &runnerCount, brackets, &bracketCount);
    SelectFont(kSmallFont);
    int32_t bracketTop = 32;
    // Runner pairs are printed only from 9 runners up. Their five lines can reach down to 128, so
    // the bracket pairs then start at 136; in smaller fields these take the top place. Four
    // bracket lines still end above the plate at 232.
    if (n >= 9) {
        PrintAt(sheet, x0 + 16, 32, "馬連");
        for (uint32_t i = 0; i < runnerCount; ++i)
            PrintAt(sheet, x0 + 8, 48 + 16 * int32_t(i), "%y－%y", runners[i].first, runners[i].second);
        bracketTop = 136;
    }
    PrintAt(sheet, x0 + 16, bracketTop, "枠連");
    for (uint32_t i = 0; i < bracketCount; ++i)
        PrintAt(sheet, x0 + 8, bracketTop + 16 + 16 * int32_t(i), "%y－%y", brackets[i].first, brackets[i].second);
    RestoreDefaultFont();

    PrintVerticalText(sheet, ComposePreviewArticle(picks, outlook, 3), Rect(x0, 328, 46, 380));
    DrawPreviewHeadline(sheet, picks, outlook, x0 + 47, 328);
}

void DrawVerdictRow(Canvas* sheet, const TipsterPicks& picks)
{
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners);
    const char* words[18];
    GetVerdictWords(picks, words);
    sheet->SetTextColour(4, kInk, 0);
    SelectFont(kSmallFont);
    // Uses the same columns as the marks, so each verdict stands under its own runner.
    for (uint32_t i = 0; i < n; ++i) PrintAt(sheet, ColumnLeft(i, n) + 2, 682, "%=*s", 6, words[i]);
    RestoreDefaultFont();
}
