// The weekly feature of page 2: which page each week of the year shows, and what each page makes
// of its week's record. A page is planned first (its title, its one or two blocks with their
// messages, the subjects each sets and the picture under each) and then drawn from the plan, so
// that what a page says can be read without drawing it.
#pragma once

#include <cstdint>

#include "newspaper/weekly_feature_groups.h"

class Canvas;

enum class FeatureSubjectKind : uint8_t {
    RaceHorse,
    Stallion,
    Mare,
    Foal,
    Owner,
    Farm,
    Manager,
    Jockey,
    Trainer,
    Race,
    Number,
    Pedigree,
};

struct FeatureSubject {
    FeatureSubjectKind kind;
    uint8_t slot;
    uint32_t value;
};

inline constexpr uint32_t kFeatureMaxSubjects = 24;

// The subjects a text sets, in the order they are set.
struct FeatureSubjects {
    FeatureSubject items[kFeatureMaxSubjects] = {};
    uint32_t count = 0;
    FeatureSubjects& Add(FeatureSubjectKind kind, uint32_t slot, uint32_t value);
    // The value set last in the slot; -1 when the text does not set it.
    int64_t Find(FeatureSubjectKind kind, uint32_t slot) const;
};

enum class FeaturePicture : uint8_t {
    None,
    RaceHorse,      // with the owner line
    ForeignHorse,   // without the owner line, the horse's country under it
    HorseByOrigin,  // a domestic horse as RaceHorse, any other as ForeignHorse
    Stallion,
    Mare,
    Foal,
    Owner,
    Farm,
    Jockey,
    Trainer,
};

// A message with its subjects; with `second`, the two messages joined into one body.
struct FeatureText {
    uint32_t message = 0;
    uint32_t second = 0;
    FeatureSubjects subjects;
};

struct FeatureBlock {
    FeatureText text;
    FeaturePicture picture = FeaturePicture::None;
    uint32_t pictureId = 0;
};

struct FeaturePagePlan {
    uint32_t kind = 5;            // the layout kind, 0..9
    int32_t titleX = 16;
    FeatureText title;
    bool titleFromHeadline = false;  // the title is the week's front-page headline as stored
    FeatureBlock blocks[2];
    uint32_t blockCount = 0;
};

// ---- The schedule -------------------------------------------------------------------------------

enum class FeatureFamily : uint8_t {
    Jockeys,
    Sires,
    Owners,
    Breeders,
    ValentineVote,
    StallionCareer,
    BroodmareCareer,
    HorseTrio,
    HorsePairs,
    SeasonalColumn,
    FoalPairs,
    Matings,
    FanVote,
    Earner,
    ClassicDouble,
    PrizeMoney,
    JockeyTrainer,
    YearlingCatalogue,
    YearlingTopPrice,
    HorseSpotlight,
    OverseasEntrants,
    BroodmareSale,
    Milestones,
    FarmHorses,
    HorseRecordPairs,
    ForeignRunners,
    TrainingSale,
    TrainingSaleTopPrice,
    InternationalPoints,
};

// One week of the schedule: its page, its title messages (the second the page's alternative, 0
// none), its block messages in the order of the page's table, and where its title starts.
struct FeatureWeekRow {
    FeatureFamily family;
    uint32_t titles[2];
    uint32_t blocks[6];
    int32_t titleX;
};
inline constexpr uint32_t kFeatureWeeks = 52;
const FeatureWeekRow& GetFeatureWeekRow(uint32_t week);  // week 0..51

// The page of the week as it reads the record; the seasonal column by the game year.
FeaturePagePlan PlanWeeklyFeature(const WeeklyFeatureRecord& record, uint32_t week, uint32_t gameYear);
// The same with the week's front-page headline, which a page whose record cannot name its title's
// subject prints as its title.
FeaturePagePlan PlanWeeklyFeatureWithHeadline(const WeeklyFeatureRecord& record, uint32_t week, uint32_t gameYear,
                                              const char* headline);
// Draws the plan with its section top at y on the page; returns the section height. `headline`
// is the week's front-page headline (titles the plan takes from it).
int32_t DrawFeaturePagePlan(Canvas* page, int32_t y, const FeaturePagePlan& plan, const char* headline);
// Gives the message engine the subjects as the page prints them.
void ApplyFeatureSubjects(const FeatureSubjects& subjects);

// ---- The derived subjects -----------------------------------------------------------------------

// A horse's main win (its biggest) as a story names it: a RaceId up to 2384, else none (0xFFFF).
uint32_t FeatureMainWinOf(uint32_t mainWin);
// A next race code as a RaceId: regular codes only, else none.
uint32_t FeatureNextRaceOf(uint32_t code);
// A stored ranking place (0 the first) as the reader counts it.
inline uint32_t FeatureShownPlace(uint32_t stored) { return stored + 1; }
// A result place (0 the winner, 18 and above not placed) as the reader counts it: 0 unplaced.
inline uint32_t FeatureShownResultPlace(uint32_t place) { return place >= 18 ? 0 : place + 1; }
// The hundred a count of wins is heading for: 250 -> 300, 300 -> 400.
inline uint32_t FeatureNextHundred(uint32_t count) { return (count / 100 + 1) * 100; }

uint32_t GetFeatureMainWin(uint32_t horse);
uint32_t GetFeatureNextRace(uint32_t horse);

// The two texts as one body of at most size - 1 bytes, cut on a character boundary.
void JoinFeatureTexts(char* out, uint32_t size, const char* first, const char* second);
inline constexpr uint32_t kFeatureJoinedBodySize = 1024;
