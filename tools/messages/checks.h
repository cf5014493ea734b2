// The checks that fail the build, each naming the message it finds at fault:
//  - the bytes 5 5 4..9 at any offset of a block are exactly the keywords written;
//  - no message can write more than the engine's 510 bytes (texts at their longest), calls
//    nest at most 63 deep, and no message calls or jumps back into itself;
//  - every message, rendered by the engine for every combination of its branches (up to 64)
//    with scripted answers, gives the text the source says, asking the questions the source
//    asks, in the stored form and the plain form;
//  - format strings hold only conversions the game's printf knows, the same on every path;
//  - the messages of a block with a line rule fit its lines (the preview's comments, block 5);
//  - the messages the race commentary types (blocks 17 and 31) fit its text and its font.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/auto_naming.h"
#include "encoder.h"
#include "parser.h"
#include "source.h"

namespace msgc {

using MessageMap = std::map<uint32_t, const Message*>;

std::string DescribeMessage(const Message& m);

// Worst-case output and call depth of every message.
struct MessageBounds {
    uint32_t worstBytes = 0;
    uint32_t callDepth = 0;
};
std::map<uint32_t, MessageBounds> CheckBounds(const MessageMap& messages, Diagnostics& diagnostics);

// A block whose messages are shown in lines of a fixed width: at most `lines` lines of at most
// `lineBytes` bytes each, with every text at its longest and a horse's name at `horseName`
// bytes (the longest the naming gives; a stallion's own, sire's, dam's and offspring's names too).
// A rule may hold only some numbers of its block: first..last (the number within the block) in
// steps of `step`, so that one block can hold boxes of several sizes.
struct LineRule {
    uint32_t block;
    uint32_t lineBytes;
    uint32_t lines;
    uint32_t horseName;
    uint32_t first = 0, last = 999, step = 1;
    bool Covers(uint32_t id) const
    {
        const uint32_t n = id % 1000;
        return id / 1000 == block && n >= first && n <= last && (n - first) % step == 0;
    }
};
// Block 5: the preview's comment, font 4 of 16 pixels a byte across the 800-pixel screen.
// Block 51: the horse titles, one line in the hall-of-fame list's 28-byte column.
// Block 40: the stallions' career remarks, two lines on the 384-pixel remark panel.
// Block 25, the newspaper's front and guide pages: the headlines one line across the page, the
// featured story and the column in the boxes of their blocks, the guide's bodies and the
// new-year notices in theirs. Block 30: the seasonal columns' titles, one headline line.
// Messages 39000..39017: the remarks strips of the horse windows, one ticker line of 54 bytes.
// Blocks 26..29: the weekly feature stories' titles, headlines of one line, and their bodies.
// Block 4: the paddock remarks, two lines of the dialogue window's 528-pixel pane.
inline constexpr LineRule kLineRules[] = {
    {5, 50, 2, kForeignNameLimit},          {4, 64, 2, kForeignNameLimit},          {51, 28, 1, kForeignNameLimit},         {40, 45, 2, kForeignNameLimit},
    {25, 54, 1, kForeignNameLimit, 0, 9},   {25, 48, 4, kForeignNameLimit, 17, 17}, {25, 48, 4, kForeignNameLimit, 20, 24},
    {25, 24, 4, kForeignNameLimit, 25, 27, 2}, {25, 76, 6, kForeignNameLimit, 29, 35, 2}, {25, 57, 6, kForeignNameLimit, 36, 39},
    {25, 54, 1, kForeignNameLimit, 28, 34, 2}, {30, 54, 1, kForeignNameLimit, 0, 33, 3},
    {39, 54, 1, kForeignNameLimit, 0, 17},
    // The ticker's lines, 54 bytes each.
    {32, 54, 1, kForeignNameLimit},
    // The win milestones: headlines of one line, texts in the ten lines beside the face.
    {30, 54, 1, kForeignNameLimit, 48, 50}, {30, 52, 10, kForeignNameLimit, 51, 51}, {30, 52, 10, kForeignNameLimit, 53, 53},
    {30, 52, 10, kForeignNameLimit, 56, 56},
    // The results-abroad page's standings headline.
    {44, 54, 1, kForeignNameLimit, 68, 68},
    // The young-horse previews: headlines of one line; the two texts of a row share the wide box
    // (five lines of 76 each) or the box beside the picture (five of 52) in weeks 39, 43, 47.
    {23, 54, 1, kForeignNameLimit, 46, 46}, {23, 54, 1, kForeignNameLimit, 51, 90, 3}, {23, 54, 1, kForeignNameLimit, 93, 123, 5},
    {23, 54, 1, kForeignNameLimit, 128, 128}, {23, 54, 1, kForeignNameLimit, 131, 131}, {23, 54, 1, kForeignNameLimit, 136, 136},
    {23, 54, 1, kForeignNameLimit, 139, 139}, {23, 54, 1, kForeignNameLimit, 144, 144}, {23, 54, 1, kForeignNameLimit, 147, 147},
    {23, 52, 5, kForeignNameLimit, 129, 130}, {23, 52, 5, kForeignNameLimit, 137, 138}, {23, 52, 5, kForeignNameLimit, 145, 146},
    {23, 76, 5, kForeignNameLimit, 47, 48}, {23, 76, 5, kForeignNameLimit, 52, 53}, {23, 76, 5, kForeignNameLimit, 55, 56},
    {23, 76, 5, kForeignNameLimit, 58, 59}, {23, 76, 5, kForeignNameLimit, 61, 62}, {23, 76, 5, kForeignNameLimit, 64, 65},
    {23, 76, 5, kForeignNameLimit, 67, 68}, {23, 76, 5, kForeignNameLimit, 70, 71}, {23, 76, 5, kForeignNameLimit, 73, 74},
    {23, 76, 5, kForeignNameLimit, 76, 77}, {23, 76, 5, kForeignNameLimit, 79, 80}, {23, 76, 5, kForeignNameLimit, 82, 83},
    {23, 76, 5, kForeignNameLimit, 85, 86}, {23, 76, 5, kForeignNameLimit, 88, 89}, {23, 76, 5, kForeignNameLimit, 91, 92},
    {23, 76, 5, kForeignNameLimit, 94, 95}, {23, 76, 5, kForeignNameLimit, 99, 100}, {23, 76, 5, kForeignNameLimit, 104, 105},
    {23, 76, 5, kForeignNameLimit, 109, 110}, {23, 76, 5, kForeignNameLimit, 114, 115}, {23, 76, 5, kForeignNameLimit, 119, 120},
    {23, 76, 5, kForeignNameLimit, 124, 125}, {23, 76, 5, kForeignNameLimit, 132, 133}, {23, 76, 5, kForeignNameLimit, 140, 141},
    {23, 76, 5, kForeignNameLimit, 148, 149},
    // The owner window's policy page: two lines of 48 bytes.
    {6, 48, 1, kForeignNameLimit, 39, 58},
    // The weekly feature stories' titles, one headline line each.
    {26, 54, 1, kForeignNameLimit, 0, 0}, {26, 54, 1, kForeignNameLimit, 9, 9}, {26, 54, 1, kForeignNameLimit, 14, 14}, {26, 54, 1, kForeignNameLimit, 20, 20},
    {26, 54, 1, kForeignNameLimit, 25, 25}, {26, 54, 1, kForeignNameLimit, 29, 29}, {26, 54, 1, kForeignNameLimit, 30, 30}, {26, 54, 1, kForeignNameLimit, 37, 37},
    {26, 54, 1, kForeignNameLimit, 38, 38}, {26, 54, 1, kForeignNameLimit, 43, 43}, {26, 54, 1, kForeignNameLimit, 44, 44}, {26, 54, 1, kForeignNameLimit, 51, 51},
    {26, 54, 1, kForeignNameLimit, 59, 59}, {26, 54, 1, kForeignNameLimit, 64, 64}, {27, 54, 1, kForeignNameLimit, 0, 0}, {27, 54, 1, kForeignNameLimit, 10, 10},
    {27, 54, 1, kForeignNameLimit, 21, 21}, {27, 54, 1, kForeignNameLimit, 29, 29}, {27, 54, 1, kForeignNameLimit, 39, 39}, {27, 54, 1, kForeignNameLimit, 40, 40},
    {27, 54, 1, kForeignNameLimit, 52, 52}, {27, 54, 1, kForeignNameLimit, 58, 58}, {27, 54, 1, kForeignNameLimit, 73, 73}, {27, 54, 1, kForeignNameLimit, 78, 78},
    {27, 54, 1, kForeignNameLimit, 82, 82}, {27, 54, 1, kForeignNameLimit, 92, 92}, {27, 54, 1, kForeignNameLimit, 93, 93}, {27, 54, 1, kForeignNameLimit, 122, 122},
    {27, 54, 1, kForeignNameLimit, 123, 123}, {28, 54, 1, kForeignNameLimit, 0, 0}, {28, 54, 1, kForeignNameLimit, 3, 3}, {28, 54, 1, kForeignNameLimit, 6, 6},
    {28, 54, 1, kForeignNameLimit, 9, 9}, {28, 54, 1, kForeignNameLimit, 12, 12}, {28, 54, 1, kForeignNameLimit, 14, 14}, {28, 54, 1, kForeignNameLimit, 16, 16},
    {28, 54, 1, kForeignNameLimit, 20, 20}, {28, 54, 1, kForeignNameLimit, 23, 23}, {28, 54, 1, kForeignNameLimit, 24, 24}, {28, 54, 1, kForeignNameLimit, 31, 31},
    {28, 54, 1, kForeignNameLimit, 32, 32}, {28, 54, 1, kForeignNameLimit, 39, 39}, {28, 54, 1, kForeignNameLimit, 40, 40}, {28, 54, 1, kForeignNameLimit, 50, 50},
    {29, 54, 1, kForeignNameLimit, 0, 0}, {29, 54, 1, kForeignNameLimit, 8, 8}, {29, 54, 1, kForeignNameLimit, 15, 15}, {29, 54, 1, kForeignNameLimit, 19, 19},
    {29, 54, 1, kForeignNameLimit, 26, 26}, {29, 54, 1, kForeignNameLimit, 34, 34}, {29, 54, 1, kForeignNameLimit, 42, 42}, {29, 54, 1, kForeignNameLimit, 45, 45},
    {29, 54, 1, kForeignNameLimit, 50, 50}, {29, 54, 1, kForeignNameLimit, 53, 53}, {29, 54, 1, kForeignNameLimit, 63, 63}, {29, 54, 1, kForeignNameLimit, 65, 65},
    // The feature page's bodies: ten lines of 52 bytes in a block's box; the halves of a text-only
    // page's two-text body five lines of 76 each, so that joined they fill the wide box.
    {26, 52, 10, kForeignNameLimit, 1, 1}, {26, 52, 10, kForeignNameLimit, 7, 7}, {26, 52, 10, kForeignNameLimit, 10, 10}, {26, 52, 10, kForeignNameLimit, 12, 12},
    {26, 52, 10, kForeignNameLimit, 15, 15}, {26, 52, 10, kForeignNameLimit, 17, 17}, {26, 52, 10, kForeignNameLimit, 21, 21}, {26, 52, 10, kForeignNameLimit, 22, 22},
    {26, 52, 10, kForeignNameLimit, 31, 31}, {26, 52, 10, kForeignNameLimit, 39, 39}, {26, 52, 10, kForeignNameLimit, 45, 45}, {26, 52, 10, kForeignNameLimit, 50, 50},
    {26, 52, 10, kForeignNameLimit, 52, 52}, {26, 52, 10, kForeignNameLimit, 56, 56}, {26, 52, 10, kForeignNameLimit, 60, 60}, {26, 52, 10, kForeignNameLimit, 63, 63},
    {26, 52, 10, kForeignNameLimit, 65, 65}, {26, 52, 10, kForeignNameLimit, 69, 69}, {27, 52, 10, kForeignNameLimit, 1, 1}, {27, 52, 10, kForeignNameLimit, 5, 5},
    {27, 52, 10, kForeignNameLimit, 11, 11}, {27, 52, 10, kForeignNameLimit, 16, 16}, {27, 52, 10, kForeignNameLimit, 22, 22}, {27, 52, 10, kForeignNameLimit, 25, 25},
    {27, 52, 10, kForeignNameLimit, 30, 30}, {27, 52, 10, kForeignNameLimit, 35, 35}, {27, 52, 10, kForeignNameLimit, 41, 41}, {27, 52, 10, kForeignNameLimit, 45, 45},
    {27, 52, 10, kForeignNameLimit, 49, 49}, {27, 52, 10, kForeignNameLimit, 53, 53}, {27, 52, 10, kForeignNameLimit, 55, 55}, {27, 52, 10, kForeignNameLimit, 59, 59},
    {27, 52, 10, kForeignNameLimit, 65, 65}, {27, 52, 10, kForeignNameLimit, 79, 79}, {27, 52, 10, kForeignNameLimit, 94, 94}, {27, 52, 10, kForeignNameLimit, 101, 101},
    {27, 52, 10, kForeignNameLimit, 108, 108}, {27, 52, 10, kForeignNameLimit, 114, 114}, {27, 52, 10, kForeignNameLimit, 124, 124}, {27, 52, 10, kForeignNameLimit, 131, 131},
    {27, 52, 10, kForeignNameLimit, 138, 138}, {27, 52, 10, kForeignNameLimit, 144, 144}, {28, 52, 10, kForeignNameLimit, 1, 1}, {28, 52, 10, kForeignNameLimit, 2, 2},
    {28, 52, 10, kForeignNameLimit, 4, 4}, {28, 52, 10, kForeignNameLimit, 5, 5}, {28, 52, 10, kForeignNameLimit, 17, 17}, {28, 52, 10, kForeignNameLimit, 19, 19},
    {28, 52, 10, kForeignNameLimit, 21, 21}, {28, 52, 10, kForeignNameLimit, 22, 22}, {28, 52, 10, kForeignNameLimit, 25, 25}, {28, 52, 10, kForeignNameLimit, 36, 36},
    {28, 52, 10, kForeignNameLimit, 41, 41}, {28, 52, 10, kForeignNameLimit, 42, 42}, {28, 52, 10, kForeignNameLimit, 43, 43}, {28, 52, 10, kForeignNameLimit, 44, 44},
    {28, 52, 10, kForeignNameLimit, 45, 45}, {28, 52, 10, kForeignNameLimit, 46, 46}, {29, 52, 10, kForeignNameLimit, 1, 1}, {29, 52, 10, kForeignNameLimit, 3, 3},
    {29, 52, 10, kForeignNameLimit, 9, 9}, {29, 52, 10, kForeignNameLimit, 11, 11}, {29, 52, 10, kForeignNameLimit, 16, 16}, {29, 52, 10, kForeignNameLimit, 18, 18},
    {29, 52, 10, kForeignNameLimit, 20, 20}, {29, 52, 10, kForeignNameLimit, 24, 24}, {29, 52, 10, kForeignNameLimit, 27, 27}, {29, 52, 10, kForeignNameLimit, 31, 31},
    {29, 52, 10, kForeignNameLimit, 35, 35}, {29, 52, 10, kForeignNameLimit, 40, 40}, {29, 52, 10, kForeignNameLimit, 43, 43}, {29, 52, 10, kForeignNameLimit, 44, 44},
    {29, 52, 10, kForeignNameLimit, 66, 66}, {29, 52, 10, kForeignNameLimit, 67, 67}, {26, 76, 5, kForeignNameLimit, 35, 35}, {26, 76, 5, kForeignNameLimit, 36, 36},
    {26, 76, 5, kForeignNameLimit, 41, 41}, {26, 76, 5, kForeignNameLimit, 42, 42}, {27, 76, 5, kForeignNameLimit, 50, 50}, {27, 76, 5, kForeignNameLimit, 51, 51},
    {28, 76, 5, kForeignNameLimit, 29, 29}, {28, 76, 5, kForeignNameLimit, 30, 30}, {28, 76, 5, kForeignNameLimit, 37, 37}, {28, 76, 5, kForeignNameLimit, 38, 38},
    // The race page: headlines of one line; the G1 stories' two texts five lines each of the
    // 624-wide box and the graded stories' ten lines of the 432-wide one, with room left in each
    // line for the format's name (a track's, or in block 43 a race's short name); the interview's
    // questions one line beside the owner's card, its answers three lines of their box.
    {24, 54, 1, kForeignNameLimit, 0, 38}, {24, 72, 5, kForeignNameLimit, 39, 186},
    {42, 54, 1, kForeignNameLimit, 0, 1}, {42, 54, 1, kForeignNameLimit, 44, 60}, {42, 48, 10, kForeignNameLimit, 61, 134},
    {42, 52, 1, kForeignNameLimit, 2, 4, 2}, {42, 52, 1, kForeignNameLimit, 6, 9}, {42, 52, 1, kForeignNameLimit, 14, 14},
    {42, 52, 1, kForeignNameLimit, 23, 25, 2}, {42, 52, 1, kForeignNameLimit, 27, 30}, {42, 52, 1, kForeignNameLimit, 35, 35},
    {42, 52, 3, kForeignNameLimit, 3, 5, 2}, {42, 52, 3, kForeignNameLimit, 10, 13}, {42, 52, 3, kForeignNameLimit, 15, 15},
    {42, 52, 3, kForeignNameLimit, 24, 26, 2}, {42, 52, 3, kForeignNameLimit, 31, 34}, {42, 52, 3, kForeignNameLimit, 36, 36},
    {43, 54, 1, kForeignNameLimit, 0, 29}, {43, 62, 5, kForeignNameLimit, 30, 104},
    {44, 54, 1, kForeignNameLimit, 0, 15}, {44, 48, 10, kForeignNameLimit, 16, 56}};
void CheckLineRules(const MessageMap& messages, Diagnostics& diagnostics);

// Blocks whose texts the race commentary types (the parade's introductions): at most 300 bytes
// with every value at its longest and each conversion of a format at a horse's longest name, and
// only double-byte characters, printable ASCII and line feeds (the window's font has no other,
// and bytes 0xA0..0xA4 are its controls).
inline constexpr uint32_t kCommentaryBlocks[] = {17, 31};
inline constexpr uint32_t kCommentaryBytes = 300;
void CheckCommentaryBlocks(const MessageMap& messages, const std::map<uint32_t, MessageBounds>& bounds,
                           Diagnostics& diagnostics);

void CheckKeywords(const EncodedBlock& block, uint32_t blockNumber, const MessageMap& messages,
                   Diagnostics& diagnostics);

// The conversion letters of a format string; false at the first one the printf does not know.
bool FormatConversions(const std::string& text, std::string& letters, std::string& error);

// Renders every message through the engine opened on each archive (stored and plain form).
void CheckRenders(const MessageMap& messages, const std::vector<std::string>& archivePaths, Diagnostics& diagnostics);

// Shift-JIS text shown in an error: UTF-8, control bytes as \xNN.
std::string Printable(const std::string& sjis);

}  // namespace msgc
