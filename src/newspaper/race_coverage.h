// The newspaper's race page: which of last week's domestic graded results and this week's graded
// races it tells, in which words, where each story's headline points, and the page's sections
// drawn one under the other (the G1 results with the winner's owner interviewed, the G2/G3
// results in full or compact, the G1 and other graded previews).
#pragma once

#include <cstdint>
#include <span>

#include "newspaper/race_coverage_record.h"

class Canvas;
class NewspaperViewer;

// ---- Choosing ------------------------------------------------------------------------------

// Last week's and this week's part of the record, the headlines of slots 0, 2, 3 and 5 (page 3);
// once per opening (list-built bit 1).
void BuildRaceCoverage(NewspaperViewer& viewer);
// The same into a record with the headlines given to `headline` (slot, text, page offset);
// `isSet` tells whether a slot already holds one.
using CoverageHeadlineSink = void (*)(void* context, int32_t slot, const char* text, int32_t offset);
using CoverageHeadlineQuery = bool (*)(void* context, int32_t slot);
void FillRaceCoverage(RaceCoverageRecord& r, CoverageHeadlineSink headline, CoverageHeadlineQuery isSet, void* context);

// The wording of G1 result i, of a G2/G3 result, of G1 preview i (and its featured horses) and
// of an other graded preview. A race outside the tables leaves the entries as they are.
void SelectG1ResultWording(uint32_t index, RaceCoverageRecord& r);
void SelectGradedResultWording(uint16_t code, int32_t* headline, int32_t* text);
void SelectG1PreviewWording(uint32_t index, RaceCoverageRecord& r);
void SelectGradedPreviewWording(uint16_t code, int32_t* headline, int32_t* text);

// The subjects and numbers each story's texts read.
void SetG1ResultSubjects(uint16_t code);
void SetGradedResultSubjects(uint16_t code);
void SetGradedPreviewSubjects(const RaceCoverageRecord& r, uint32_t index);
void SetResultSectionSubjects(uint16_t code);

// The big race the race is a trial for (RaceId); 0xFFFF when it is no trial.
uint32_t GetCoverageTrialTarget(uint16_t code);
// Last week's results lie this many years back (1 in the first week of a year).
uint32_t CoverageResultYearsAgo();
// The first G1 winner's owner is interviewed only when it is a detailed owner.
bool HasCoverageOwnerBox(const RaceCoverageRecord& r);

// ---- Laying out and drawing ------------------------------------------------------------------

inline constexpr int32_t kCoverageG1ResultHeight = 520, kCoverageOwnerBoxHeight = 352,
                         kCoverageGradedResultHeight = 352, kCoverageCompactHeight = 160,
                         kCoverageCompactPairHeight = 268, kCoverageG1PreviewHeight = 496,
                         kCoverageGradedPreviewHeight = 352;

enum class CoverageSectionKind { G1Result, OwnerBox, GradedResult, CompactResult, CompactPair, G1Preview, GradedPreview };
struct CoverageSection {
    CoverageSectionKind kind;
    int32_t top;
    uint32_t index;       // the result or preview index; the first of a compact pair
    int32_t height;
};
inline constexpr uint32_t kCoverageMaxSections = 8;
// What decides the page's order: the counts of results, whether the owner is interviewed and
// which of this week's races are G1s.
struct CoverageShape {
    uint32_t g1Results = 0, gradedResults = 0;
    bool ownerBox = false;
    uint32_t weekRaces = 0;
    bool weekG1[kCoveredWeekRaces] = {};
};
CoverageShape GetCoverageShape(const RaceCoverageRecord& r);
// The page's sections in their order from `top`; their number.
uint32_t LayOutRaceCoverage(const CoverageShape& shape, int32_t top, CoverageSection out[kCoverageMaxSections]);
// The headlines of the page's stories: slot 0 the first G1 result, slot 3 the first G2/G3 result
// when there is no second G1, slot 2 the first G1 preview, slot 5 the first other preview (lifted
// by 140 when it is the page's last section and lies lower); each with the index of its story and
// the page offset it opens at.
struct CoverageHeadline {
    int32_t slot;
    uint32_t index;
    int32_t offset;
};
inline constexpr int32_t kCoverageLastPreviewLift = 140;
uint32_t PlanCoverageHeadlines(const CoverageShape& shape, CoverageHeadline out[4]);

// Page 3: the sections from `top`; the bottom edge.
int32_t DrawRaceCoverage(NewspaperViewer& viewer, int32_t top);
int32_t DrawG1ResultSection(NewspaperViewer& viewer, int32_t top, uint32_t index);
int32_t DrawOwnerBox(NewspaperViewer& viewer, int32_t top, uint16_t code);
int32_t DrawGradedResultSection(NewspaperViewer& viewer, int32_t top, uint32_t index);
int32_t DrawCompactResult(NewspaperViewer& viewer, int32_t top, uint16_t code);
int32_t DrawCompactResultPair(NewspaperViewer& viewer, int32_t top, uint16_t first, uint16_t second);
int32_t DrawG1PreviewSection(NewspaperViewer& viewer, int32_t top, uint32_t index);
int32_t DrawGradedPreviewSection(NewspaperViewer& viewer, int32_t top, uint32_t index);
// The result's first finishers (at most five) under its title; the entry list's first fifteen.
void DrawResultTable(NewspaperViewer& viewer, int32_t x, int32_t y, uint16_t code);
// A result list's columns, drawn left to right in the order given: where each stands from the
// list's left edge, and for a name the bytes it is narrowed to (0: the name printed whole).
enum class ResultColumn { Place, Number, Name, AgeSex, Time, Popularity, Weight, Jockey, BodyWeight };
struct ResultColumnAt {
    ResultColumn column;
    int32_t x;
    uint32_t bytes = 0;
};
// One line a finisher from y on, its first `lines` finishers (fewer when the result holds fewer),
// in the canvas's current font and colour.
void DrawResultLines(Canvas* c, int32_t x, int32_t y, uint16_t code, uint32_t lines,
                     std::span<const ResultColumnAt> columns);
void DrawEntryList(NewspaperViewer& viewer, int32_t x, int32_t y, uint16_t code, uint32_t count, const uint16_t* entries);
// The four questions and answers of the winner's owner from y: the player's or another owner's.
void DrawOwnerInterview(NewspaperViewer& viewer, int32_t y, uint16_t code);
