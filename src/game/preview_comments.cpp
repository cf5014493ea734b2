/*
 * Chooses the message number for the remark on a featured race and horse, and stores the subjects
 * its text refers to in g_MessageEngine. ChoosePreviewComment turns away unusable input, answers
 * overseas races itself, and otherwise builds a CommentRules that asks ByRaceId for class 10 races
 * or Generic for the rest. A rule tests its conditions in order and the first that holds decides,
 * so moving a line changes which text is chosen. kNone lets a following rule try, or ends in the
 * weekly text. The rules rely on ListPreviewRaceEntrants sorting entrants_, so that E(0) to E(2)
 * are the highest rated.
 */
#include "game/preview_comments.h"

#include <algorithm>
#include <initializer_list>

#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "framework/utility.h"
#include "game/race_preview.h"
#include "race_week/win_streak.h"
#include "ui/message_engine.h"

namespace {

// Ends the entrant list and stands in for a missing entrant in E(); real ids lie below it.
constexpr uint16_t kNoHorse = 10000;
constexpr int32_t kNone = -1;
constexpr uint32_t kG1Class = 10, kG2Class = 9, kGradedClass = 8, kNewcomerClass = 0;
constexpr uint32_t kFast = 65, kQuick = 60;
constexpr uint32_t kFemale = 1;
constexpr uint32_t kMileDistance = 1600;
constexpr uint32_t kFilliesOnly = 2;

// The fixed races the rules compare with (canonical codes).
constexpr uint16_t kTennoShoSpring = 0x4668, kTennoShoAutumn = 0xAE60;
constexpr uint16_t kFillyFirstLeg = 0x3A68, kFillySecondLeg = 0x5260, kFillyThirdLeg = 0xA668;
constexpr uint16_t kSummerVote = 0x6668, kWinterVote = 0xCE60;
constexpr uint16_t kArc = 0x9DB8, kDubai = 0x3238;

bool Fast(uint32_t horse) { return GetRaceHorseSpeed(horse) >= kFast; }
bool Female(uint32_t horse) { return GetRaceHorseSex(horse) == kFemale; }
bool G1Winner(uint32_t horse) { return IsRaceHorseG1Winner(horse) != 0; }
bool GradedWinner(uint32_t horse) { return IsRaceHorseGradedWinner(horse) != 0; }
bool Unbeaten(uint32_t horse) { return IsRaceHorseUnbeaten(horse) != 0; }
bool Won(uint32_t horse, uint16_t code, uint32_t yearsAgo) { return IsRaceWinner(horse, code, yearsAgo) != 0; }
// A place of kResultPlaces or beyond counts as not having run; the last argument 0 asks for this
// year's result.
bool Ran(uint32_t horse, uint16_t code) { return FindResultPlace(code, horse, 0) < kResultPlaces; }

// Weeks from the race back to now; a race to come counts as 0.
int32_t WeeksAgo(uint32_t horse, uint16_t code) { return -WeeksUntilRaceForHorse(code, horse); }

// The callback answers 1 for a win, 2 to give up once an entry is older than the limit, and 0 to
// go on. Only 1 makes the result true, so 2 must stay distinct from it. Giving up early relies on
// the history being walked from the newest race back.
bool HasWonWithin(uint32_t horse, int32_t weeks)
{
    return WalkHorseHistory(horse, -1, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t) {
               if (WeeksAgo(h, code) > weeks) return 2;
               return place == 0 ? 1 : 0;
           }) == 1;
}

bool HasWonPreviewOverseasRace(uint32_t horse)
{
    return WalkHorseHistory(horse, -1, [](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               return place == 0 && IsPreviewOverseasRaceCode(code) ? 1 : 0;
           }) == 1;
}

// The race and its entrants, the featured horse among them (the first).
class CommentRules {
public:
    // The list is built from code, while race serves for lookups of distance, class and
    // conditions, so both must describe the same race.
    CommentRules(uint16_t code, uint16_t race, uint16_t horse) : code_(code), race_(race), h_(horse)
    {
        n_ = ListPreviewRaceEntrants(code, entrants_);
    }

    int32_t ByRaceId();
    int32_t Generic();

private:
    uint16_t E(uint32_t i) const { return i < n_ ? entrants_[i] : kNoHorse; }
    bool IsEntrant(uint32_t horse) const { return horse < kNoHorse && std::find(entrants_, entrants_ + n_, horse) != entrants_ + n_; }
    // Callers check n_ >= k first; otherwise E() would hand the placeholder 10000 to the test as
    // if it were a horse.
    bool All(uint32_t k, bool (*test)(uint32_t)) const
    {
        for (uint32_t i = 0; i < k; ++i)
            if (!test(E(i))) return false;
        return true;
    }
    // Speed gap between the fastest and slowest of the first k. Speeds 70, 68 and 66 give 4, so
    // Close(3, 4) holds; with 65 as the third the gap is 5 and it fails. k must be at least 1, or
    // the subtraction wraps around.
    uint32_t Spread(uint32_t k) const
    {
        uint32_t lo = ~0u, hi = 0;
        for (uint32_t i = 0; i < k; ++i) {
            lo = std::min(lo, GetRaceHorseSpeed(E(i)));
            hi = std::max(hi, GetRaceHorseSpeed(E(i)));
        }
        return hi - lo;
    }
    // The first k all of speed 65 or more, within g of each other.
    bool Close(uint32_t k, uint32_t g) const { return All(k, Fast) && Spread(k) <= g; }
    bool Within(uint32_t k, uint32_t g) const { return Spread(k) <= g; }
    // Each of the first k in this year's first m + 1 places of the race (m within its field).
    bool Top(uint32_t k, uint16_t race, uint32_t m) const
    {
        // Must come before the clamp below: with a runner count of 0 the unsigned minus 1 would
        // wrap and leave m unlimited.
        if (IsResultEmpty(race, 0)) return false;
        // Places count from 0, so m is the last place accepted. In a field of 4, m = 4 becomes 3.
        m = std::min(m, GetResultRunnerCount(race, 0) - 1);
        for (uint32_t i = 0; i < k; ++i)
            if (FindResultPlace(race, E(i), 0) > m) return false;
        return true;
    }

    // The message, with the horses it names.
    static int32_t Say(int32_t message, std::initializer_list<uint32_t> horses)
    {
        // Horses fill slots 0, 1, 2 in list order, so the order at the call decides which horse
        // the text names where. This writes to the shared engine, so it is called only for the
        // message finally returned.
        uint32_t slot = 0;
        for (uint32_t horse : horses) g_MessageEngine.SetRaceHorseSubject(horse, slot++);
        return message;
    }
    int32_t SayOfH(int32_t message) const { return Say(message, {h_}); }
    int32_t SayOfTwo(int32_t message) const { return Say(message, {E(0), E(1)}); }
    int32_t SayOfThree(int32_t message) const { return Say(message, {E(0), E(1), E(2)}); }

    int32_t G();
    int32_t L1(uint16_t lastYears, int32_t a);
    int32_t L2(uint16_t first, int32_t b);
    int32_t L3(uint16_t first, uint16_t second, int32_t c, uint32_t graded, uint32_t gap);
    int32_t H();
    int32_t J(uint16_t x, uint16_t y, int32_t first, int32_t second, bool graded);
    int32_t K();
    int32_t Q();
    int32_t F();
    int32_t M();
    int32_t P() const;
    int32_t T(int32_t first) const;
    int32_t S() const;
    int32_t Y() const;
    int32_t N() const;

    uint16_t code_, race_, h_;
    uint16_t entrants_[kDetailedRaceHorseCount + 1];
    uint32_t n_ = 0;
};

// ---- Rule G, every GI's first -------------------------------------------------------------------------

int32_t CommentRules::G()
{
    if (n_ == 0) return kNone;
    const bool mile = GetRaceDistance(race_) <= kMileDistance;
    if (n_ >= 3) {
        // Three G1 winners are enough whatever their speeds; the next line instead asks for speed
        // and closeness. Distance is tested before sex, so an all-female trio at 1600 or less gets
        // 5003, not 5004.
        if (All(3, G1Winner)) return SayOfThree(mile ? 5003 : All(3, Female) ? 5004 : 5005);
        if (Close(3, 4)) return SayOfThree(mile ? 5006 : All(3, Female) ? 5007 : 5008);
    }
    if (n_ >= 2 && Close(2, 3)) return SayOfTwo(mile ? 5009 : All(2, Female) ? 5010 : 5011);
    const uint32_t g = GetRaceHorseG1Wins(h_);
    // Three wins give 5012, four 5013, five or more 5014. Past this line the horse has at most
    // two.
    if (g >= 3) return SayOfH(g == 3 ? 5012 : g == 4 ? 5013 : 5014);
    if (HasWonPreviewOverseasRace(h_)) return SayOfH(5015);
    if (Female(h_) && g > 0 && GetRaceSexCondition(race_) != kFilliesOnly) return SayOfH(5016);
    // The 52 weeks look at a win in any race, not just a G1. A recent winner returns kNone on
    // purpose, so that the race's own rule can speak after G.
    if (g > 0) return HasWonWithin(h_, 52) ? kNone : SayOfH(5017);
    return CountHorseG1Starts(h_) >= 5 ? SayOfH(5018) : kNone;
}

// ---- The classics ----------------------------------------------------------------------------------------

// The first leg: last year's juvenile championship t.
int32_t CommentRules::L1(uint16_t lastYears, int32_t a)
{
    if (n_ == 0) return kNone;
    if (n_ >= 3) {
        // Messages run from a to a + 6: 5039 to 5045 for race 643, 5019 to 5025 for race 654.
        // Being unbeaten is enough here; the graded test below also needs the speeds to be close.
        if (All(3, Unbeaten)) return SayOfThree(a);
        if (Close(3, 4) && All(3, GradedWinner)) return SayOfThree(a + 1);
    }
    if (n_ >= 2) {
        if (All(2, Unbeaten)) return SayOfTwo(a + 2);
        if (Close(2, 3) && All(2, GradedWinner)) return SayOfTwo(a + 3);
    }
    if (Unbeaten(h_)) return SayOfH(a + 4);
    if (Won(h_, lastYears, 1)) return SayOfH(a + 5);
    return Fast(h_) ? SayOfH(a + 6) : kNone;
}

// The second leg: this year's first leg f.
int32_t CommentRules::L2(uint16_t first, int32_t b)
{
    if (n_ == 0) return kNone;
    const uint32_t v = GetResultHorse(first, 0, 0);
    // Names the first leg's winner even when it is not the featured horse, provided it is entered
    // here and still unbeaten.
    if (IsEntrant(v) && Unbeaten(v)) return Say(b, {v});
    // The limits 4 and 2 count from 0: the trio must have finished in the first five of that leg,
    // the pair in the first three.
    if (n_ >= 3 && Close(3, 4) && Top(3, first, 4)) return SayOfThree(b + 1);
    if (n_ >= 2 && Close(2, 3) && Top(2, first, 2)) return SayOfTwo(b + 2);
    if (h_ == v) return SayOfH(b + 3);
    if (Fast(h_)) return SayOfH(Ran(h_, first) ? b + 4 : b + 5);
    return kNone;
}

// The third leg: this year's first and second legs; the first k entrants must be graded winners
// for the trio, the first two within `gap` for the pair.
int32_t CommentRules::L3(uint16_t first, uint16_t second, int32_t c, uint32_t graded, uint32_t gap)
{
    if (n_ == 0) return kNone;
    const uint32_t v1 = GetResultHorse(first, 0, 0), v2 = GetResultHorse(second, 0, 0);
    // One horse won both legs. It need not be the featured horse, and c or c + 1 depends on
    // whether it has ever been beaten.
    if (v1 == v2 && IsEntrant(v1)) return Say(Unbeaten(v1) ? c : c + 1, {v1});
    // All three must have run in both legs, but only the first `graded` of them need a graded win:
    // 2 for race 975, 3 for race 1009.
    if (n_ >= 3 && Close(3, 4)) {
        bool ran = true;
        for (uint32_t i = 0; i < 3; ++i) ran = ran && Ran(E(i), first) && Ran(E(i), second);
        if (ran && All(graded, GradedWinner)) return SayOfThree(c + 2);
    }
    // The two leg winners must be the top two entrants, in either order. Within checks just the
    // gap, so unlike Close it sets no minimum speed.
    if (n_ >= 2 && ((E(0) == v1 && E(1) == v2) || (E(0) == v2 && E(1) == v1)) && Within(2, gap)) return SayOfTwo(c + 3);
    if (h_ == v1 || h_ == v2) return SayOfH(c + 4);
    if (Fast(h_)) return SayOfH(Ran(h_, first) || Ran(h_, second) ? c + 5 : c + 6);
    return kNone;
}

// ---- The single-horse rules ---------------------------------------------------------------------------

int32_t CommentRules::H()
{
    // The spring race looks for the autumn one a year back, while the autumn race looks for the
    // spring one in the same year, since that was run earlier in the season.
    if ((code_ == kTennoShoSpring && Won(h_, kTennoShoAutumn, 1)) || (code_ == kTennoShoAutumn && Won(h_, kTennoShoSpring, 0)))
        return SayOfH(5060);
    // A G1 winner below speed 65 gets no remark, while a horse without a G1 win always gets 5061.
    if (G1Winner(h_)) return Fast(h_) ? SayOfH(5062) : kNone;
    return SayOfH(5061);
}

// Works like the first test of H for a pair of races: y falls later in the year than x, so at x
// its winner is sought last year and at y the winner of x this year. `graded` swaps the speed test
// for a graded win.
int32_t CommentRules::J(uint16_t x, uint16_t y, int32_t first, int32_t second, bool graded)
{
    if ((code_ == x && Won(h_, y, 1)) || (code_ == y && Won(h_, x, 0))) return SayOfH(first);
    return (graded ? GradedWinner(h_) : Fast(h_)) ? SayOfH(second) : kNone;
}

int32_t CommentRules::K()
{
    if (Won(h_, kWinterVote, 1)) return SayOfH(5069);
    // Any horse without a G1 win ends here, so the speed test below applies to G1 winners alone.
    if (!G1Winner(h_)) return SayOfH(5070);
    return Fast(h_) ? SayOfH(5071) : kNone;
}

int32_t CommentRules::Q()
{
    if (Won(h_, kFillyFirstLeg, 0) && Won(h_, kFillySecondLeg, 0) && Won(h_, kFillyThirdLeg, 0)) return SayOfH(5072);
    if (G1Winner(h_)) return SayOfH(5073);
    return Fast(h_) ? SayOfH(5074) : kNone;
}

int32_t CommentRules::F()
{
    // Foreign horses are settled before the G1 test, so they get 5063 whatever their record;
    // local-track horses stay silent even as G1 winners.
    if (IsForeignHorseId(h_)) return SayOfH(5063);
    if (IsLocalTrackHorseId(h_)) return kNone;
    return G1Winner(h_) ? SayOfH(5064) : kNone;
}

int32_t CommentRules::M()
{
    if (Won(h_, kSummerVote, 0)) return SayOfH(5065);
    if (Won(h_, kWinterVote, 1)) return SayOfH(5066);
    // Age 4 has its own text; a G1 winner of another age falls to 5068.
    if (GetRaceHorseAge(h_) == 4 && G1Winner(h_)) return SayOfH(5067);
    return G1Winner(h_) ? SayOfH(5068) : kNone;
}

int32_t CommentRules::P() const
{
    if (!Fast(h_)) return kNone;
    return SayOfH(G1Winner(h_) ? 5085 : 5086);
}

// T1 from 5087, T2 from 5089.
int32_t CommentRules::T(int32_t first) const
{
    if (G1Winner(h_)) return SayOfH(first);
    return GetRaceHorseSpeed(h_) >= kQuick || GradedWinner(h_) ? SayOfH(first + 1) : kNone;
}

// Shared by trial and graded races, and by P's races when P has nothing to say. A G2 winner tries
// the layoff and the drought first and otherwise goes on to the streak tests.
int32_t CommentRules::S() const
{
    if (GetRaceHorseSpeed(h_) < kQuick) return kNone;
    if (IsRaceHorseG2Winner(h_)) {
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h_));
        // The validity test comes first so that WeeksAgo is not asked about an unusable code. A
        // gap of 11 weeks does not count as a layoff, 12 does.
        if (!IsRaceCodeValid(last) || WeeksAgo(h_, last) > 11) return SayOfH(5091);
        if (!HasWonWithin(h_, 52)) return SayOfH(5092);
    }
    // The run of wins as the paper and the race-day remarks count it: the text names its length.
    uint32_t streak = 0;
    GetWinStreak(h_, &streak);
    if (streak >= 3) {
        // Message 5093 shows the streak, so number 0 has to be set before the text is used.
        g_MessageEngine.SetNumber(streak, 0);
        return SayOfH(5093);
    }
    const uint16_t last = uint16_t(GetRaceHorseLastRace(h_));
    // Runs of three or more have returned already, so this is a streak of one or two whose latest
    // race was graded.
    if (streak >= 1 && IsRaceGraded(RaceCodeToIndex(last))) return SayOfH(5094);
    return GradedWinner(h_) ? kNone : SayOfH(5095);
}

int32_t CommentRules::Y() const
{
    if (!Fast(h_)) return kNone;
    // Graded winners leave here, so coat and sire matter only for fast horses without a graded
    // win. Coat is tested before sire, which decides just the remaining colours.
    if (GradedWinner(h_)) return SayOfH(5099);
    const uint32_t coat = GetRaceHorseCoatColour(h_);
    if (coat == 9) return SayOfH(5096);
    if (coat >= 6 && coat <= 8) return SayOfH(5097);
    return SayOfH(GetStallionReputation(GetRaceHorseSire(h_)) < 50 ? 5099 : 5098);
}

int32_t CommentRules::N() const { return Fast(h_) && GetRaceHorseStartCount(h_) == 0 ? SayOfH(5100) : kNone; }

// ---- By race -------------------------------------------------------------------------------------------

int32_t CommentRules::ByRaceId()
{
    // Where G is called it goes first, and the race's own rule runs only on kNone. The L1, L2 and
    // L3 races and ids 725, 1082 and 1095 do not ask G. An id without a case gets kNone and hence
    // the weekly text.
    switch (race_) {
        case 643: return L1(0xC268, 5039);
        case 654: return L1(0xC660, 5019);
        case 690:
        case 990: {
            const int32_t g = G();
            return g != kNone ? g : H();
        }
        case 725: return Fast(h_) ? SayOfH(5059) : kNone;
        case 735:
        case 1108: {
            const int32_t g = G();
            return g != kNone ? g : J(0x3270, 0x9E60, 5075, 5076, false);
        }
        case 742: return L2(kFillyFirstLeg, 5046);
        case 751: return L2(0x3E60, 5026);
        case 762:
        case 1043: {
            const int32_t g = G();
            return g != kNone ? g : J(0x5A60, 0xBA68, 5077, 5078, false);
        }
        case 828: {
            const int32_t g = G();
            return g != kNone ? g : K();
        }
        case 975: return L3(kFillyFirstLeg, kFillySecondLeg, 5052, 2, 4);
        case 1009: return L3(0x3E60, 0x5660, 5032, 3, 3);
        case 1026: {
            const int32_t g = G();
            return g != kNone ? g : Q();
        }
        case 1059: {
            const int32_t g = G();
            return g != kNone ? g : F();
        }
        case 1082: return Unbeaten(h_) ? SayOfH(5083) : Fast(h_) ? SayOfH(5084) : kNone;
        case 1095: return Unbeaten(h_) ? SayOfH(5081) : Fast(h_) ? SayOfH(5082) : kNone;
        case 1123: {
            const int32_t g = G();
            return g != kNone ? g : M();
        }
        case 1590:
        case 2010: {
            const int32_t g = G();
            return g != kNone ? g : J(0x1E60, 0xBE40, 5079, 5080, true);
        }
        default: return kNone;
    }
}

// Another race, by the first of (a)..(f) that applies.
int32_t CommentRules::Generic()
{
    const uint32_t raceClass = GetRaceClass(race_), ages = GetRaceAgeCondition(race_), month = GetCurrentMonth();
    const uint32_t target = GetRaceTrialTarget(race_);
    const bool graded = raceClass >= kGradedClass;
    // Tested before the trial targets, so a race that meets both goes to P and S rather than T.
    // Age condition 3 qualifies only for class 9.
    if ((ages == 2 || (ages == 3 && raceClass == kG2Class)) && ((month >= 1 && month <= 3) || month == 8 || month == 9)) {
        const int32_t p = P();
        return p != kNone ? p : S();
    }
    if (target >= 1 && target <= 3) return T(5087);
    if (target >= 4 && target <= 6) return T(5089);
    if (graded && (ages == 2 || ages == 3)) return S();
    if (graded) return Y();
    if (raceClass == kNewcomerClass) return N();
    return kNone;
}

}  // namespace

uint32_t ListPreviewRaceEntrants(uint16_t code, uint16_t* list)
{
    const uint16_t canonical = ClearRaceCodeAge(code);
    const uint16_t race = RaceCodeToIndex(canonical);
    uint16_t horses[kDetailedRaceHorseCount + 1];
    const uint32_t count = ListPreviewCandidateHorses(horses);
    uint32_t scores[kDetailedRaceHorseCount];
    uint32_t n = 0;
    for (uint32_t k = 0; k < count; ++k)
        if (ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horses[k]))) == canonical) {
            // n moves on only for matching horses, so scores and list stay in step for the sort
            // below.
            scores[n] = RateNotableEntrant(horses[k], race);
            list[n++] = horses[k];
        }
    // Sorts by score and carries the ids along; the rules read the front of the list as the
    // leading entrants.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(scores, list, nullptr, n, 0, CompareUnsigned);
    list[n] = kNoHorse;
    return n;
}

uint32_t ChoosePreviewComment(uint16_t code, uint16_t race, uint16_t horse)
{
    // Week index 0 gives 5101 and 51 gives 5152, which is kLastPreviewComment.
    const uint32_t weekly = kFirstWeeklyComment + GetCurrentWeekIndex();
    const uint16_t canonical = ClearRaceCodeAge(code);
    // Guards the table lookups below. It also covers a featured race without a horse, since
    // PickDomesticFeature can leave the horse at 10000.
    if (!IsRaceCodeValid(canonical) || horse >= kNoHorse || race >= kRaceCount) return weekly;
    if (IsRaceCodeOverseas(canonical)) {
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        return canonical == kArc ? 5000 : canonical == kDubai ? 5001 : 5002;
    }
    CommentRules rules(canonical, race, horse);
    // A class 10 race never falls through to Generic, even when ByRaceId has no rule for it.
    const int32_t chosen = GetRaceClass(race) == kG1Class ? rules.ByRaceId() : rules.Generic();
    return chosen == kNone ? weekly : uint32_t(chosen);
}
