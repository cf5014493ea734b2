// The newspaper's front page: the headlines, the week's meetings, last week's featured winner
// and the column; and the guide page.
#pragma once

#include <cstdint>

class Canvas;
class TextBox;

inline constexpr uint16_t kNoFeaturedRace = 0xFFFF;

// The front page's region of the work block.
struct FrontPageData {
    uint16_t featuredHorse;     // 10000 when last week gave no winner to tell of
    uint16_t featuredRace;      // the RaceId it won last week, 0xFFFF none
    uint32_t featuredMessage;   // 0: no story
    uint32_t featuredValue;     // the story's number 0
};

// The RaceId of the race of last week that the horse won; 0xFFFF when none.
uint32_t FindLastWeekWin(uint32_t horse);
// The horse's consecutive wins ending with its last race into *count; 1 when above 3.
int CountWinStreak(uint32_t horse, uint32_t* count);
// 1 when the winner's time of that race holds the Japan record of its distance and surface and
// the record is this horse's.
int IsJapanRecordRun(uint32_t horse, uint16_t code);
// The height of a ranking table of n rows.
inline int32_t GetRankingLineY(int32_t n) { return 20 * n + 56; }
// The rows a ranking table of n entries takes: an empty one keeps a row for its notice.
inline int32_t RankTableRows(int32_t n) { return n > 0 ? n : 1; }
// The height a ranking table of n entries takes on its page.
inline int32_t GetRankingTableHeight(int32_t n) { return GetRankingLineY(RankTableRows(n)); }
// The week's three meetings with their main races and weather at (x, y); the height used.
int32_t DrawMeetingTable(Canvas* canvas, int32_t x, int32_t y);
// A text box that a page drawer placed on the page, taken down (its pixels stay).
void DestroyTextBox(TextBox* box);

// The featured winner's lists of last week, in the order the story prefers them.
enum FeaturedList : uint32_t { kFeaturedStreak, kFeaturedRecord, kFeaturedUpset, kFeaturedMargin, kFeaturedPrize };
// What one of last week's winners offers the featured block: each winner goes to the prize list
// and to at most one story list with its key.
struct FeaturedCandidate {
    int32_t list = -1;      // a FeaturedList below kFeaturedPrize, or -1
    uint32_t key = 0;
    uint32_t value = 0;     // the story's number when the horse is chosen
};
// Streak count, record run, popularity rank (0 favourite) and margin in tenths of a second of
// a winner, and whether it is the player's.
FeaturedCandidate ClassifyFeaturedWinner(uint32_t streak, bool record, uint32_t popularity, int32_t marginTenths,
                                         bool players);
