/*
 * Runs the year-end awards: it collects the winners of the plan races, picks the award winners
 * from them, logs and remembers them, presents them page by page, and finally applies the effects
 * of the awards. For each page the board first shows the bare category titles, the presenter
 * speaks two lines, and then the winners' page replaces the titles until a click. The drawing code
 * paints on one shared board window, so that window must be open first, and a shared number
 * records what it shows. The figures are read from the database while a page is drawn; the
 * counting and listing helpers need no window.
 */
#include "year_end/award_ceremony.h"

#include <algorithm>
#include <cstring>

#include "database/competition_ranking.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "ui/faces.h"
#include "ui/font_table.h"
#include "ui/frames.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

// Opened and closed by RunAwardsCeremony. The page functions draw on it without checking that it
// is open.
FramedWindow g_AwardBoard;

namespace {

constexpr uint16_t kBoardId = 3000;
constexpr int32_t kWhite = 0x7FFF, kOutline = 0x0421;
constexpr int32_t kTitleFont = 4, kLabelFont = 9;
// Widths per byte, not per character, because Len counts bytes. A centred text is only centred if
// the width passed matches the font selected at that moment.
constexpr int32_t kTitleGlyph = 16, kLabelGlyph = 12, kTextGlyph = 8;
constexpr uint32_t kHomeOwners = 1u << 31 | 1u << 29 | 1u << 28;
// Offsets that keep the board's states apart in g_Shown: page 6 is 6 while its titles show and 106
// once its winners show, and the rival comparison is 200. More than 100 pages would make the
// ranges collide.
constexpr int32_t kShownComparison = 200, kShownWinners = 100;

// -1 while no award board is shown; otherwise the page number, with kShownWinners added for a
// winners' page, or kShownComparison.
int32_t g_Shown = -1;

// Pages address these by position (page * 3 + i, 6 + side, 16, and the runs in kPages), so a title
// cannot be moved or inserted without changing those as well.
const char* const kAwardTitles[kAwardEntries] = {
    "最多勝利騎手",   "最多賞金騎手",     "最高勝率騎手",     "最多勝利調教師",   "最多賞金調教師", "最高勝率調教師",
    "最優秀馬主",     "最優秀生産者",     "最優秀３歳牡馬",   "最優秀３歳牝馬",   "最優秀４歳牡馬", "最優秀４歳牝馬",
    "最優秀５歳以上牡馬", "最優秀５歳以上牝馬", "最優秀短距離馬", "最優秀ダートホース", "リーディングサイアー",
    "年度代表馬",
};
constexpr const char* kNoHorse = "該当馬なし";
constexpr const char* kCeremonyNoSire = "該当種牡馬なし";
constexpr const char* kNoWin = "－－－－－－－";

Canvas* Board() { return &g_AwardBoard; }

int32_t Len(const char* s) { return int32_t(std::strlen(s)); }

void Text(int32_t x, int32_t y, const char* s) { DrawOutlinedText(Board(), x, y, s, kWhite, kOutline); }
void TextFit(int32_t x, int32_t y, const char* s, uint32_t n) { DrawOutlinedTextFit(Board(), x, y, s, n, kWhite, kOutline); }
// Centred over [x0, x0 + span) at the glyph width.
void Centred(int32_t x0, int32_t span, int32_t y, const char* s, int32_t glyph)
{
    // A 10-byte text at glyph width 8 in a span of 240 starts (240 - 80) / 2 = 80 to the right of
    // x0. A text wider than the span gives a negative offset and sticks out equally on both sides.
    Text(x0 + (span - glyph * Len(s)) / 2, y, s);
}
void LabelCentred(int32_t x0, int32_t span, int32_t y, const char* s)
{
    // The label font holds only for this one text. The default font must come back, since the
    // callers go on to draw names and figures measured with kTextGlyph.
    SelectFont(kLabelFont);
    Centred(x0, span, y, s, kLabelGlyph);
    RestoreDefaultFont();
}
// The field labels are in the default font: only the category titles take the label font.
void Label(int32_t x, int32_t y, const char* s) { Text(x, y, s); }

template <typename... Args>
const char* Format(char (&buffer)[96], const char* format, const Args&... args)
{
    // The result points into the caller's own buffer, so it has to be drawn before the same buffer
    // is formatted again.
    FormatToBuffer(buffer, format, args...);
    return buffer;
}

// ---- Person pages ----------------------------------------------------------------------------

struct PersonKind {
    // First of three consecutive places in AwardWinners::ids, which must be in the order wins,
    // prize money, win rate: DrawPersons picks the figure to print from the offset alone.
    uint32_t firstEntry;
    // The texts are centred in a strip of this span that starts shift pixels left of the face.
    // Both kinds put the centre on that of the 120-wide face: 144 / 2 - 12 = 60 and 168 / 2 - 24 =
    // 60. Change the two together.
    int32_t span, shift;
    uint32_t (*face)(uint32_t);
    const char* (*name)(uint32_t);
    uint32_t (*wins)(uint32_t);
    uint32_t (*prize)(uint32_t);
    // In thousandths, so 1000 is a rate of 1.000.
    uint32_t (*rate)(uint32_t);
};
// Top left corners of the three faces: the first in the middle above, the other two below it to
// the left and right.
constexpr int32_t kPersonAnchors[3][2] = {{180, 56}, {28, 168}, {332, 168}};
// Finish index 0 is first place, so the lambda gives the wins. It captures nothing and can
// therefore be held as a plain function pointer.
const PersonKind kJockeys = {kAwardJockeyWins, 144, 12, GetJockeyFaceId, GetJockeyFullName,
                             [](uint32_t j) { return GetJockeyFinishCount(j, 0); }, GetJockeyPrizeMoney, GetJockeyWinRate};
const PersonKind kTrainers = {kAwardTrainerWins, 168, 24, GetTrainerFaceId, GetTrainerFullName,
                              [](uint32_t t) { return GetTrainerFinishCount(t, 0); }, GetTrainerPrizeMoney,
                              GetTrainerWinRate};

void DrawPersons(uint32_t page, const PersonKind& kind, const AwardWinners& w)
{
    char text[96];
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t id = w.ids[kind.firstEntry + i];
        const int32_t x = kPersonAnchors[i][0], y = kPersonAnchors[i][1];
        DrawFaceStretched(Board(), x, y, 120, 120, kind.face(id), 0);
        // Three titles per page are assumed here, which holds for pages 0 and 1, the two that use
        // this function.
        const char* title = kAwardTitles[page * 3 + i];
        SelectFont(kLabelFont);
        Text(x + (kind.span - kLabelGlyph * Len(title)) / 2 - kind.shift, y - 32, title);
        RestoreDefaultFont();
        const char* name = kind.name(id);
        Text(x + (kind.span - kTextGlyph * Len(name)) / 2 - kind.shift, y + 124, name);
        const uint32_t rate = kind.rate(id);
        // The rate is split into whole and thousandths, and the second part is padded with zeros:
        // 187 prints as 0.187 and 45 as 0.045, not 0.45.
        const char* figure = i == 0   ? Format(text, "%d勝", kind.wins(id))
                             : i == 1 ? Format(text, "%k", kind.prize(id))
                                      : Format(text, "%d.%03d", rate / 1000, rate % 1000);
        Text(x + (kind.span - kTextGlyph * Len(figure)) / 2 - kind.shift, y + 148, figure);
    }
}

// This year's main wins, the biggest (up to n, the rest 0xFFFF); the year's win count.
uint32_t MainWinsThisYear(uint32_t horse, uint32_t n, uint16_t* out, uint32_t* starts = nullptr, uint32_t* prize = nullptr)
{
    return BuildRaceHorseMainWins(horse, n, out, starts, prize, nullptr, 1);
}

// ---- The owner and breeder page ---------------------------------------------------------------

void DrawOwnerAndBreeder(const AwardWinners& w, const PlanRaceWinners& plan)
{
    char text[96];
    const uint32_t owner = w.ids[kAwardBestOwner], farm = w.ids[kAwardBestBreeder];
    DrawFaceStretched(Board(), 60, 40, 120, 120, GetOwnerFaceId(owner), 0);
    DrawFaceStretched(Board(), 300, 40, 120, 120, GetFarmManagerFaceId(GetFarmManager(farm)), 0);
    // Side 0 is the owner in the left column, side 1 the breeding farm in the right one; b is the
    // column's left edge, 0 or 240.
    for (uint32_t side = 0; side < 2; ++side) {
        const int32_t b = int32_t(side) * 240;
        LabelCentred(b, 240, 8, kAwardTitles[6 + side]);
        Centred(b, 240, 164, side == 0 ? GetOwnerDisplayName(owner) : GetFarmNameWithSuffix(farm), kTextGlyph);
        Label(b + 24, 192, "重賞");
        Label(b + 24, 212, "賞金");
        Label(b + 16, 232, side == 0 ? "所有馬" : "生産馬");
        uint16_t horses[2], races[2];
        // Kind 1 matches the horse's owner and kind 0 its breeder, so the id that the kind does
        // not look at is passed as none. The count covers all matching wins, while at most two
        // horses are listed.
        const uint32_t wins = side == 0 ? CountPlanRaceWins(plan, 1, kFarmNone, owner, kStallionNone, 2, horses, races)
                                        : CountPlanRaceWins(plan, 0, farm, kOwnerNone, kStallionNone, 2, horses, races);
        Text(b + 72, 192, Format(text, "%2d勝", wins));
        Text(b + 72, 212, Format(text, "%k", side == 0 ? GetOwnerPrizeMoney(owner) : GetFarmPrizeMoney(farm)));
        // CountPlanRaceWins pads the list with kRaceHorseNone, so the first such entry ends it.
        // Each horse takes 40 pixels: its name, then its race 20 below.
        for (int32_t k = 0; k < 2 && horses[k] < kRaceHorseNone; ++k) {
            Text(b + 72, 232 + 40 * k, GetRaceHorseName(horses[k], 0));
            TextFit(b + 88, 252 + 40 * k, GetRaceShortName(races[k]), 16);
        }
    }
}

// ---- Horse cards --------------------------------------------------------------------------------

void DrawAwardHorseCard(int32_t b, uint32_t title, uint32_t horse)
{
    LabelCentred(b, 240, 8, kAwardTitles[title]);
    // An award without a winner still shows its title, with the no-horse text in place of the
    // picture and the record.
    if (horse >= kRaceHorseNone) {
        Centred(b, 240, 80, kNoHorse, kTextGlyph);
        return;
    }
    char text[96];
    DrawRaceHorsePictureScaled(Board(), Rect(b + 52, 40, 136, 104), horse, 0);
    Centred(b, 240, 148, GetRaceHorseName(horse, 0), kTextGlyph);
    Label(b + 28, 176, "父");
    Label(b + 28, 196, "母");
    const char* labels[5] = {"馬主", "厩舎", "生産", "成績", "勝鞍"};
    for (int32_t k = 0; k < 5; ++k) Label(b + 20, 216 + 20 * k, labels[k]);
    TextFit(b + 60, 176, GetRaceHorseSireName(horse), 18);
    TextFit(b + 60, 196, GetRaceHorseDamName(horse), 18);
    Text(b + 60, 216, GetOwnerDisplayName(GetRaceHorseOwner(horse)));
    Text(b + 60, 236, GetTrainerFullName(GetRaceHorseTrainer(horse)));
    Text(b + 60, 256, GetFarmNameWithAbbrevSuffix(GetRaceHorseBreeder(horse)));
    uint16_t wins[4];
    uint32_t starts = 0, prize = 0;
    const uint32_t won = MainWinsThisYear(horse, 3, wins, &starts, &prize);
    Text(b + 60, 276, Format(text, "%d戦%d勝  %k", starts, won, prize));
    // The first 0xFFFF ends the list, and every row from there on gets dashes, so three rows are
    // always filled. With one win the rows are its race name, dashes, dashes.
    bool ended = false;
    for (int32_t k = 0; k < 3; ++k) {
        ended = ended || wins[k] == 0xFFFF;
        if (ended) Text(b + 64, 296 + 20 * k, kNoWin);
        else TextFit(b + 64, 296 + 20 * k, GetRaceShortName(wins[k]), 14);
    }
}

// ---- The leading sire --------------------------------------------------------------------------

void DrawLeadingSire(const AwardWinners& w, const PlanRaceWinners& plan)
{
    LabelCentred(0, kAwardBoardW, 8, kAwardTitles[16]);
    const uint32_t s = w.ids[kAwardLeadingSire];
    if (s >= kStallionNone) {
        Centred(0, kAwardBoardW, 80, kCeremonyNoSire, kTextGlyph);
        return;
    }
    char text[96];
    DrawStallionPictureScaled(Board(), Rect(172, 40, 136, 104), s, 0);
    Centred(0, kAwardBoardW, 148, GetStallionName(s), kTextGlyph);
    Label(152, 176, "父");
    Label(152, 196, "母");
    Label(144, 216, "繋養");
    Label(144, 236, "賞金");
    Label(288, 236, "重賞");
    Label(144, 256, "産駒");
    const uint32_t pedigree = GetStallionPedigree(s);
    TextFit(184, 176, GetPedigreeName(GetPedigreeSire(pedigree)), 18);
    TextFit(184, 196, GetPedigreeName(GetPedigreeDam(pedigree)), 18);
    Text(184, 216, GetFarmNameWithAbbrevSuffix(GetStallionFarm(s)));
    Text(184, 236, Format(text, "%k", GetStallionDomesticEarnings(s)));
    // Kind 2 only counts the wins of the sire's offspring, so no lists are asked for.
    Text(328, 236, Format(text, "%d勝", CountPlanRaceWins(plan, 2, kFarmNone, kOwnerNone, s, 0, nullptr, nullptr)));

    uint16_t offspring[2];
    // With fewer than two offspring the rest of the array is kRaceHorseNone, which ends the loop
    // below early.
    ListLeadingSireOffspring(s, 2, offspring);
    for (uint32_t k = 0; k < 2 && offspring[k] < kRaceHorseNone; ++k) {
        const uint32_t h = offspring[k];
        Text(184, 256 + 40 * int32_t(k), GetRaceHorseName(h, 0));
        uint16_t win[1];
        MainWinsThisYear(h, 1, win);
        if (win[0] == 0xFFFF) Text(200, 276 + 40 * int32_t(k), kNoWin);
        else TextFit(200, 276 + 40 * int32_t(k), GetRaceShortName(win[0]), 16);
    }
}

// ---- The pages ---------------------------------------------------------------------------------

struct AwardPage {
    uint32_t firstTitle, titles;
};
// The runs follow on from each other and together cover each of the 18 titles once. The index is
// the page number, which ShowAwardPage also uses to choose the drawing function, so both must
// change together.
constexpr AwardPage kPages[kAwardPages] = {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}, {16, 1}, {17, 1}};
// The horse entries of pages 3..6, two columns each.
constexpr uint32_t kCardEntries[4][2] = {{kAwardColt3, kAwardFilly3},
                                         {kAwardColt4, kAwardFilly4},
                                         {kAwardHorse5, kAwardMare5},
                                         {kAwardSprinter, kAwardDirtHorse}};

// The presenter's lines of the steps with a page: the category, then the winners.
struct Step {
    uint32_t announce, present;
};
// Indexed by page in the same order as kPages.
constexpr Step kCeremonySteps[kAwardPages] = {
    {msg::kAwardJockeysAnnounce, msg::kAwardPersonsPresented},       {msg::kAwardTrainersAnnounce, msg::kAwardPersonsPresented},
    {msg::kAwardOwnersAnnounce, msg::kAwardPersonsPresented},        {msg::kAwardThreeYearOldsAnnounce, msg::kAwardHorsesPresented},
    {msg::kAwardFourYearOldsAnnounce, msg::kAwardHorsesPresented},   {msg::kAwardOlderHorsesAnnounce, msg::kAwardHorsesPresented},
    {msg::kAwardSprintAndDirtAnnounce, msg::kAwardHorsesPresented},  {msg::kAwardLeadingSireAnnounce, msg::kAwardLeadingSireCrowned},
    {msg::kAwardHorseOfYearAnnounce, msg::kAwardHorseOfYearCrowned},
};

void SayAtCeremony(uint32_t message) { g_MessageWindow.Say(GetMessageText(message), 1, 1); }

}  // namespace

// Returns an offset from kFirstSpecialPerson, 0 or 1. If the selected person is one of these two,
// the other one presents; otherwise chance decides, and only then is a random number drawn.
uint32_t ChooseAwardPresenter(uint32_t selected)
{
    if (selected == 0) return 1;
    if (selected == 1) return 0;
    return RandomBelow(2) == 0 ? 1 : 0;
}

int32_t AwardTitleY(uint32_t count, uint32_t i)
{
    // Titles are 64 apart. Two stand at 132 and 196, centred on 164 where a single one stands;
    // three stand at 84, 148 and 212.
    const int32_t top = count == 1 ? 164 : count == 2 ? 132 : 84;
    return top + 64 * int32_t(i);
}

int32_t ShownAwardBoard() { return g_Shown; }

void ShowAwardTitles(uint32_t page)
{
    // A page out of range leaves both the board and g_Shown as they were.
    if (page >= kAwardPages) return;
    ScreenUpdate update;
    g_AwardBoard.Clear();
    SelectFont(kTitleFont);
    for (uint32_t i = 0; i < kPages[page].titles; ++i) {
        const char* title = kAwardTitles[kPages[page].firstTitle + i];
        Text((kAwardBoardW - kTitleGlyph * Len(title)) / 2, AwardTitleY(kPages[page].titles, i), title);
    }
    RestoreDefaultFont();
    g_Shown = int32_t(page);
}

void ShowAwardPage(uint32_t page, const AwardWinners& w, const PlanRaceWinners& plan)
{
    if (page >= kAwardPages) return;
    ScreenUpdate update;
    g_AwardBoard.Clear();
    // Pages 3 to 6 hold two cards each, with the winner taken from kCardEntries and the title from
    // kPages: page 4, column 1 reads kAwardFilly4 and title 11. The horse of the year stands alone
    // at 120, so its 240-wide card lies midway across the two columns.
    if (page == 0) DrawPersons(0, kJockeys, w);
    else if (page == 1) DrawPersons(1, kTrainers, w);
    else if (page == 2) DrawOwnerAndBreeder(w, plan);
    else if (page <= 6)
        for (uint32_t c = 0; c < 2; ++c)
            DrawAwardHorseCard(int32_t(c) * 240, kPages[page].firstTitle + c, w.ids[kCardEntries[page - 3][c]]);
    else if (page == 7) DrawLeadingSire(w, plan);
    else DrawAwardHorseCard(120, kPages[page].firstTitle, w.ids[kAwardHorseOfYear]);
    g_Shown = kShownWinners + int32_t(page);
}

void ListLeadingSireOffspring(uint32_t stallion, uint32_t n, uint16_t* horses)
{
    // Filled before anything can fail, so the caller gets a valid list of none ids even if the
    // work arrays cannot be had.
    std::fill_n(horses, n, uint16_t(kRaceHorseNone));
    WorkPoolArray<uint32_t> keys(kRaceHorseNone);
    WorkPoolArray<uint16_t> ids(kRaceHorseNone);
    if (!keys.Data() || !ids.Data()) return;
    uint32_t count = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        // Offspring without earnings this year are kept too, so they can fill the list when there
        // are few others.
        if (!IsDomesticHorseId(h) || IsRaceHorseSlotFree(h) || GetRaceHorseSire(h) != stallion) continue;
        keys.Data()[count] = GetRaceHorseYearEarnings(h);
        ids.Data()[count++] = uint16_t(h);
    }
    // The ids move along with their keys, so ids stays matched to the earnings it was sorted by.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.Data(), ids.Data(), nullptr, count, 0, CompareUnsigned);
    // Copies no more than were found: with n = 2 and one offspring, horses[1] keeps its none id.
    std::copy_n(ids.Data(), std::min(n, count), horses);
}

uint32_t CountPlanRaceWins(const PlanRaceWinners& plan, uint32_t kind, uint32_t farm, uint32_t owner,
                           uint32_t stallion, uint32_t n, uint16_t* horses, uint16_t* races)
{
    uint16_t winner[kPlanRaces], race[kPlanRaces], code[kPlanRaces];
    uint32_t count = 0;
    for (uint32_t i = 0; i < kPlanRaces; ++i) {
        const uint32_t h = plan.winners[i];
        // A race whose winner is not a detailed domestic horse counts for nobody.
        if (!IsDetailedDomesticHorseId(h)) continue;
        const bool ours = kind == 0 ? GetRaceHorseBreeder(h) == farm
                          : kind == 1 ? GetRaceHorseOwner(h) == owner
                                      : GetRaceHorseSire(h) == stallion;
        if (!ours) continue;
        // For kind 2 the three arrays stay unset, which is why the function must return before the
        // sort.
        if (kind != 2) {
            // The race noted is the horse's latest graded win of the year, not the plan race at
            // index i, so a horse that won several plan races carries the same race in each of its
            // entries.
            const uint16_t latest = uint16_t(GetRaceHorseLatestGradedWinThisYear(h));
            winner[count] = uint16_t(h);
            race[count] = latest;
            code[count] = latest == 0xFFFF ? 0xFFFF : GetRaceCode(latest);
        }
        ++count;
    }
    // Leaving out either list gives the bare count for the other kinds as well.
    if (kind == 2 || !horses || !races) return count;
    MergeSortArray<uint16_t, uint16_t, uint16_t>(code, winner, race, count, 1, CompareUnsigned);
    uint32_t listed = 0;
    for (uint32_t i = 0; i < count && listed < n; ++i) {
        // The count is of races, the list of horses. If the sorted winners are 12, 12, 40 and n is
        // 2, the result is 3 but the list is 12, 40.
        if (std::find(horses, horses + listed, winner[i]) != horses + listed) continue;
        horses[listed] = winner[i];
        races[listed++] = race[i];
    }
    // Pads up to n so that callers can stop at the first none id.
    for (; listed < n; ++listed) {
        horses[listed] = uint16_t(kRaceHorseNone);
        races[listed] = 0xFFFF;
    }
    return count;
}

// Fills lines with the player first and then the rivals by rank, and returns how many were
// written. The array must have room for kMaxRivalLines. 0 means there is nothing to compare: no
// rival among the queried owners, or no work memory.
uint32_t BuildRivalLines(RivalLine* lines)
{
    uint16_t owners[kOwnerNone + 1];
    const uint32_t n = QueryOwners(kHomeOwners, nullptr, owners);
    bool rival = false;
    for (uint32_t i = 0; i < n; ++i) rival = rival || IsRivalPlayerOwnerId(owners[i]);
    if (!rival) return 0;
    WorkPoolArray<uint32_t> counters(4 * kOwnerNone);
    WorkPoolArray<uint32_t> keys(n + 1);
    WorkPoolArray<uint8_t> ranks(n + 1);
    if (!counters.Data() || !keys.Data() || !ranks.Data()) return 0;
    // One block is cut into four tables of kOwnerNone entries, each indexed by owner id.
    uint32_t* rank = counters.Data();
    uint32_t* starts = rank + kOwnerNone;
    uint32_t* wins = starts + kOwnerNone;
    uint32_t* horses = wins + kOwnerNone;
    std::fill_n(counters.Data(), 4 * kOwnerNone, 0u);
    // 255 marks an owner without a rank. Real ranks count from 0 and overwrite it below.
    std::fill_n(rank, kOwnerNone, 255u);
    for (uint32_t i = 0; i < n; ++i) keys.Data()[i] = GetOwnerPrizeMoney(owners[i]);
    // This reorders owners as well as ranking it, so afterwards ranks[i] belongs to the new
    // owners[i]; the ids must be read again after the call, as the next loop does.
    RankByKeyDescending(keys.Data(), owners, ranks.Data(), n);
    for (uint32_t i = 0; i < n; ++i) rank[owners[i]] = ranks.Data()[i];
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h)) continue;
        const uint32_t o = GetRaceHorseOwner(h);
        // The player's horses always count, a rival's only if that rival was ranked. Horses of
        // other owners are passed over without reading their history.
        if (o != kPlayerOwner && !(IsRivalPlayerOwnerId(o) && rank[o] != 255)) continue;
        // Counted before the history is read, so a horse that has not run this year still enters
        // the average per horse.
        ++horses[o];
        FindInHorseHistory(
            h,
            [&](uint32_t, uint16_t, uint32_t place, uint32_t yearsAgo) {
                // Runs of another year return before the counters, so starts and wins cover this
                // year alone.
                if (yearsAgo != 0) return 2;
                ++starts[o];
                if (place == 0) ++wins[o];
                return 0;
            },
            -1);
    }
    auto line = [&](uint32_t o) {
        const uint32_t prize = GetOwnerPrizeMoney(o);
        // An owner without horses gets 0 instead of a division by zero. The division drops the
        // remainder: 1000 over 3 horses gives 333.
        return RivalLine{o, rank[o], starts[o], wins[o], prize, horses[o] ? prize / horses[o] : 0};
    };
    uint32_t count = 0;
    lines[count++] = line(kPlayerOwner);
    // The owners are in rank order now; the rivals among them keep it.
    for (uint32_t i = 0; i < n && count < kMaxRivalLines; ++i)
        if (IsRivalPlayerOwnerId(owners[i])) lines[count++] = line(owners[i]);
    return count;
}

void CompareRivals()
{
    RivalLine lines[kMaxRivalLines];
    const uint32_t count = BuildRivalLines(lines);
    // Without rivals the winners' page stays on the board and no comment is spoken.
    if (count == 0) return;
    {
        // The block ends the screen update before the presenter speaks about the finished table.
        ScreenUpdate update;
        g_AwardBoard.Clear();
        LabelCentred(0, kAwardBoardW, 8, "ライバルプレーヤー馬主・成績比較");
        char text[96];
        for (uint32_t k = 0; k < count; ++k) {
            const RivalLine& l = lines[k];
            // Ranks count from 0 inside and are printed from 1.
            Format(text, "%2d位 %-16s %4d戦%4d勝 %8d万 %6d万／頭", l.rank + 1, GetOwnerFullName(l.owner), l.starts, l.wins,
                   l.prize, l.perHorse);
            // The player's row is at 48 and the rivals start at 96, 24 apart; the bar drawn at 78
            // divides them.
            Text(8, k == 0 ? 48 : 96 + 24 * int32_t(k - 1), text);
        }
        g_AwardBoard.FillRect(8, 78, 464, 4, 0, 0, kWhite);
        g_Shown = kShownComparison;
    }
    SayAtCeremony(msg::kAwardRivalsComment);
}

void RunAwardsCeremony()
{
    // Chosen ahead of the auto-advance test, so a random draw made here happens whether or not the
    // ceremony is shown.
    const uint32_t presenter = kFirstSpecialPerson + ChooseAwardPresenter(GetSelectedSpecialPerson());
    WorkPoolArray<uint16_t> winners(kPlanRaces), seconds(kPlanRaces);
    if (!winners.Data() || !seconds.Data()) FatalOutOfMemory();
    // The plan only points into the two arrays above, which must live as long as it is used. It
    // has to be filled before SelectAwardWinners reads it.
    const PlanRaceWinners plan{winners.Data(), seconds.Data()};
    CollectPlanRaceWinners(plan);
    AwardWinners w;
    SelectAwardWinners(plan, w);
    LogAwardChronology(w);
    RememberAwardWinners(w);

    // Auto-advance skips only the presentation; choosing, recording and applying the awards happen
    // either way.
    if (!IsAutoAdvanceActive()) {
        {
            ScreenUpdate update;
            ShowBackdropWindow();
            g_PictureArchive6.DrawPicture(kAwardPicture, 0, 0, 0, &g_BackdropWindow);
            g_AwardBoard.Open(kAwardBoardX, kAwardBoardY, kAwardBoardW, kAwardBoardH, 0, 0, kBoardId, g_MainWindowHandle);
            g_AwardBoard.Clear();
        }
        g_AudioSystem.ChangeBgm(kAwardMusic, 1, 0);
        g_MessageWindow.Open(PersonId(presenter), nullptr, g_MainWindowHandle);
        SayAtCeremony(msg::kAwardOpening);
        for (uint32_t page = 0; page < kAwardPages; ++page) {
            ShowAwardTitles(page);
            SayAtCeremony(kCeremonySteps[page].announce);
            SayAtCeremony(kCeremonySteps[page].present);
            ShowAwardPage(page, w, plan);
            WaitClickWithPromptCursor(g_MainWindowHandle);
            // The comparison belongs to the owners' page, and replaces it after the click.
            if (page == 2) CompareRivals();
        }
        g_AwardBoard.Close();
        // The board is closed, so a page number left here would report something no longer on
        // screen.
        g_Shown = -1;
        SayAtCeremony(msg::kAwardClosingThanks);
        SayAtCeremony(msg::kAwardClosingFarewell);
        g_MessageWindow.Close();
        HideBackdropWindow();
    }
    // Comes last so that the pages, which read the database as they are drawn, show the figures
    // from before the awards took effect.
    ApplyAwardEffects(w);
}
