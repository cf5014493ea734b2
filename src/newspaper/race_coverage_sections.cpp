// The race page drawn from the coverage record: each section under its heading picture and in its
// frame, one under the other: the G1 results with the winner's record and the owner interviewed,
// the G2/G3 results in full or compact, the previews of this week's graded races.
#include <algorithm>
#include <cstring>
#include <string>

#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "newspaper/front_page.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/page_text.h"
#include "newspaper/picture_cards.h"
#include "newspaper/race_coverage.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/panel_drawing.h"
#include "ui/text_box.h"

namespace {

constexpr int32_t kCsFrameColour = 0x2E6D, kCsTableColour = 0x2209, kCsTextColour = 0x0421;
constexpr int32_t kCsSmallFont = 2, kCsLineStep = 16;
// Offsets from a section's top: the frame starts 27 below it and the headline 32 below it, just
// inside the frame.
constexpr int32_t kCsFrameX = 8, kCsFrameTop = 27, kCsFrameW = 472, kCsHeadlineX = 16, kCsHeadlineY = 32;
constexpr uint32_t kCsNameBytes = 18, kCsJockeyBytes = 12, kCsRaceBytes = 14, kCsTableLines = 5, kCsListEntries = 15;
// The player's owner number 56 lies below the limit of 58, so the player passes every
// detailed-owner check here.
constexpr uint32_t kCsDetailedOwners = 58, kCsPlayer = 56, kCsPrivatePurchase = 2, kCsNoFarm = 98;
constexpr int32_t kCsTextBufferSize = 1024;

// Returns either the stored company name or the caller's buffer filled with the full name and its
// suffix, so the buffer must live until the name has been printed.
const char* CsOwnerName(uint32_t owner, char (&buffer)[96])
{
    if (HasOwnerCompanyName(owner)) return GetOwnerCompanyName(owner);
    FormatToBuffer(buffer, "%s氏", GetOwnerFullName(owner));
    return buffer;
}

// The heading picture, the headline in the default font, the frame; the body's font and colour
// are left to the section.
void CsSectionFrame(Canvas* c, int32_t top, int32_t heading, int32_t frameHeight)
{
    g_ImageCache.DrawImage(heading, kCsFrameX, top, 4, c, 0);
    RestoreDefaultFont();
    // The frame ends at top + 27 + frameHeight and must stay within the height the layout
    // reserves. A G1 result's 476 ends at 503 of its 520, which leaves a gap of 17 before the next
    // section.
    c->FillRect(kCsFrameX, top + kCsFrameTop, kCsFrameW, frameHeight, 1, 0, kCsFrameColour);
}

// The message text is fetched here, so the subjects it reads must be set before the call. A
// negative message is a wording that was not chosen and draws nothing.
void CsHeadline(Canvas* c, int32_t top, int32_t message)
{
    if (message < 0) return;
    RestoreDefaultFont();
    c->SetTextColour(4, kCsTextColour, kCsTextColour);
    c->PrintText(kCsHeadlineX, top + kCsHeadlineY, GetMessageText(uint32_t(message)), 0xFFFF);
}

// Prints wrapped body text through a text box that exists for this one print and is destroyed
// before returning. Null or empty text returns before a box is created.
void CsPrintBox(Canvas* c, const Rect& r, const char* text)
{
    if (!text || !*text) return;
    SelectFont(kCsSmallFont);
    auto* box = new TextBox;
    box->Attach(g_MainWindowHandle, c->ownerWindow, r);
    box->SetColours(kCsTextColour, 0);
    box->PrintWithLineStep(text, 0, kCsLineStep);
    DestroyTextBox(box);
}

// The text's one "%s" replaced by the name. Only that conversion is read: a name the text already
// holds (an owner's typed name may hold a percent sign) is never taken for a format.
void CsFormatName(char* out, size_t size, const char* text, const char* name)
{
    // Just the first "%s" is replaced, and a text without one is copied unchanged. The result is
    // cut to size - 1 bytes so that the terminator fits.
    const char* at = std::strstr(text, "%s");
    std::string joined = at ? std::string(text, at) + name + (at + 2) : std::string(text);
    const size_t n = std::min(joined.size(), size - 1);
    std::memcpy(out, joined.data(), n);
    out[n] = 0;
}

// A story's text: each message a format with one text (the track's or a race's name), the second
// on a line of its own.
void CsPrintStory(Canvas* c, const Rect& r, int32_t text1, int32_t text2, const char* value)
{
    static char buffer[kCsTextBufferSize];
    buffer[0] = 0;
    size_t used = 0;
    for (int32_t message : {text1, text2}) {
        if (message < 0) continue;
        char part[kCsTextBufferSize];
        CsFormatName(part, sizeof part, GetMessageText(uint32_t(message)), value ? value : "");
        const size_t n = std::strlen(part);
        // The line break is added when something has already been written, so a story whose first
        // message is missing does not start with an empty line.
        if (used && used + 1 < sizeof buffer) buffer[used++] = '\n';
        // One byte is held back for the terminator. With 600 bytes written and a break added, used
        // is 601 and room is 1023 - 601 = 422, so a second part of 500 bytes is cut to 422.
        const size_t room = sizeof buffer - 1 - used;
        std::memcpy(buffer + used, part, std::min(n, room));
        used += std::min(n, room);
        buffer[used] = 0;
    }
    CsPrintBox(c, r, buffer);
}

const char* CsTrackName(uint16_t code) { return GetTrackName(GetRaceCodeTrack(code)); }

uint32_t CsMainWin(uint32_t horse)
{
    // Ids from 10000 up mean no horse and must not reach the lookups; 0xFFFF is passed on as a
    // race subject meaning none.
    if (horse >= kCoverageNoHorse) return 0xFFFF;
    return GetRaceHorseMainWin(horse);
}

uint32_t CsLastRaceId(uint32_t horse)
{
    const uint16_t last = horse < kCoverageNoHorse ? uint16_t(GetRaceHorseLastRace(horse)) : kCoverageNoRaceCode;
    // A last race with no regular code has no race index, so it is reported as none instead of
    // being converted.
    return IsRaceCodeRegular(last) ? RaceCodeToIndex(last) : 0xFFFF;
}

// The horse's place in its last race + 1; 0 when it is not found in the results.
uint32_t CsLastPlace(uint32_t horse)
{
    const uint16_t last = horse < kCoverageNoHorse ? uint16_t(GetRaceHorseLastRace(horse)) : kCoverageNoRaceCode;
    if (!IsRaceCodeRegular(last)) return 0;
    // The same race code can stand for this year's and last year's running. The current year is
    // searched first, so the more recent running decides when the horse is found in both.
    for (uint32_t ya = 0; ya < 2; ++ya) {
        const uint32_t p = FindResultPlace(last, horse, ya);
        if (p < 18) return p + 1;
    }
    return 0;
}

uint32_t CsOwnerG1Wins(uint32_t horse)
{
    const uint32_t owner = horse < kCoverageNoHorse ? GetRaceHorseOwner(horse) : 238;
    return owner < kCsDetailedOwners ? GetOwnerG1Wins(owner) : 0;
}

// The three horses' race-horse, stallion, owner and trainer subjects.
void CsSetTrioSubjects(const uint16_t horses[3])
{
    MessageEngine& e = g_MessageEngine;
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t h = horses[k];
        const bool some = h < kCoverageNoHorse;
        e.SetRaceHorseSubject(h, k);
        // The sire, owner and trainer of a missing horse are replaced by fixed ids, since a lookup
        // with that horse id must not happen.
        e.SetStallionSubject(some ? GetRaceHorseSire(h) : 450, k);
        e.SetOwnerSubject(some ? GetRaceHorseOwner(h) : 238, k);
        e.SetTrainerSubject(some ? GetRaceHorseTrainer(h) : 222, k);
    }
}

// A missing horse leaves its place on the page blank, and the other cards do not move up.
void CsHorseCard(Canvas* c, int32_t x, int32_t y, uint32_t horse)
{
    if (horse < kCoverageNoHorse) DrawFeatureHorseCard(c, Rect(x, y, 136, 104), horse, 1, 1);
}

// The reference points into the viewer's cache, which must therefore exist; the page and the
// indexed sections test it first.
const RaceCoverageRecord& CsRecord(NewspaperViewer& v) { return v.GetCache()->coverage; }

// The interview's breeding case: the owner's own farm bred it, foreign-bred, bought privately,
// bred elsewhere.
uint32_t CsBreedingCase(uint32_t owner, uint32_t winner)
{
    const uint32_t breeder = GetRaceHorseBreeder(winner), farm = GetOwnerFarm(owner);
    // The order of the tests decides overlapping cases: a foreign-bred or privately bought horse
    // from the owner's own farm is still case 0. The limit of 98 keeps an owner without a farm
    // from matching a breeder by number.
    if (farm < kCsNoFarm && breeder == farm) return 0;
    if (IsForeignBredDomesticHorse(winner)) return 1;
    if (GetRaceHorseAcquisition(winner) == kCsPrivatePurchase) return 2;
    return 3;
}

// A G2/G3 section's upper part: the frame under its heading picture, the leading horse's card,
// the headline and the story beside the card, each message read with the subjects the setter
// before it gives; the table under the story is the section's own.
struct CsGradedParts {
    int32_t heading, frameHeight;
    // May be the no-horse id, in which case the card is left out. Both wordings below may likewise
    // be negative and then print nothing.
    uint32_t cardHorse;
    int32_t headline, story;
    uint16_t code;
};

// The two setters write to the same message engine, so the order is fixed: headline subjects,
// headline, story subjects, story. Running both setters first would let the story's values replace
// those the headline reads.
template <typename HeadlineSubjects, typename StorySubjects>
void CsGradedSection(Canvas* c, int32_t top, const CsGradedParts& p, HeadlineSubjects headlineSubjects,
                     StorySubjects storySubjects)
{
    CsSectionFrame(c, top, p.heading, p.frameHeight);
    CsHorseCard(c, 336, top + 56, p.cardHorse);
    headlineSubjects();
    CsHeadline(c, top, p.headline);
    storySubjects();
    CsPrintStory(c, Rect(16, top + 56, 432, 168), p.story, kCoverageNoWording, CsTrackName(p.code));
}

}  // namespace

// The title stands at y and five lines follow from y + 24 in steps of 16, so a full table ends at
// y + 104. Callers place what follows by that height. The default font and text colour are
// restored at the end.
void DrawResultTable(NewspaperViewer& viewer, int32_t x, int32_t y, uint16_t code)
{
    Canvas* c = viewer.PageCanvas();
    const uint32_t id = RaceCodeToIndex(code);
    RestoreDefaultFont();
    c->SetTextColour(4, kCsTableColour, kCsTableColour);
    PrintPageText(c, x, y, "－%s（%s）－", GetRaceName(id), GetRaceGradeShortText(id));
    SelectFont(kCsSmallFont);
    c->SetTextColour(4, kCsTableColour, kCsTableColour);
    static constexpr ResultColumnAt kColumns[] = {
        {ResultColumn::Place, 8},    {ResultColumn::Number, 40}, {ResultColumn::Name, 60, kCsNameBytes},
        {ResultColumn::AgeSex, 176}, {ResultColumn::Time, 208},  {ResultColumn::Popularity, 252},
        {ResultColumn::Weight, 284},
        // A foreign rider's long name is narrowed to the column before the body weight.
        {ResultColumn::Jockey, 308, kCsJockeyBytes}, {ResultColumn::BodyWeight, 384},
    };
    DrawResultLines(c, x, y + 24, code, kCsTableLines, kColumns);
    RestoreDefaultFont();
    c->SetTextColour(4, kCsTextColour, kCsTextColour);
}

// Places are counted from 0 in the results and printed from 1; horse number and popularity are
// shifted the same way. The year is worked out here, so the code must belong to last week's races.
void DrawResultLines(Canvas* c, int32_t x, int32_t y, uint16_t code, uint32_t lines,
                     std::span<const ResultColumnAt> columns)
{
    const uint32_t ya = CoverageResultYearsAgo();
    // Only the finishers the result holds are told.
    const uint32_t n = std::min<uint32_t>(GetResultRunnerCount(code, ya), lines);
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t h = GetResultHorse(code, k, ya);
        // A missing horse ends the list, so the places after it are not printed.
        if (h >= kCoverageNoHorse) break;
        const int32_t ly = y + 16 * int32_t(k);
        for (const ResultColumnAt& at : columns) {
            const int32_t cx = x + at.x;
            switch (at.column) {
            case ResultColumn::Place: PrintPageText(c, cx, ly, "%y着", k + 1); break;
            case ResultColumn::Number: PrintPageText(c, cx, ly, "%y", GetResultHorseNumber(code, k, ya) + 1); break;
            case ResultColumn::Name: PrintTextFitAt(c, cx, ly, GetRaceHorseName(h, 0), at.bytes); break;
            case ResultColumn::AgeSex:
                PrintPageText(c, cx, ly, "%y%s", GetRaceHorseAge(h), GetRaceHorseSexText(h));
                break;
            case ResultColumn::Time: {
                const int32_t t = GetResultTime(code, k, ya);
                // Times are in tenths of a second and a negative one is shown as zero. For 953:
                // 953 / 600 = 1 minute, 353 / 10 = 35 seconds and 3 tenths, printed as 1.35.3.
                const uint32_t time = t > 0 ? uint32_t(t) : 0;
                PrintPageText(c, cx, ly, "%u.%02u.%u", time / 600, time % 600 / 10, time % 10);
                break;
            }
            case ResultColumn::Popularity: PrintPageText(c, cx, ly, "%y人", GetResultPopularity(code, k, ya) + 1); break;
            case ResultColumn::Weight: PrintPageText(c, cx, ly, "%y", GetResultCarriedWeight(code, k, ya)); break;
            case ResultColumn::Jockey: {
                const char* jockey = GetJockeyFullName(GetResultJockey(code, k, ya));
                // A column width of 0 prints the rider's name whole; the standard table passes 12
                // bytes instead.
                if (at.bytes) PrintTextFitAt(c, cx, ly, jockey, at.bytes);
                else c->PrintText(cx, ly, jockey, 0xFFFF);
                break;
            }
            case ResultColumn::BodyWeight: PrintPageText(c, cx, ly, "%u", GetResultBodyWeight(code, k, ya)); break;
            }
        }
    }
}

void DrawEntryList(NewspaperViewer& viewer, int32_t x, int32_t y, uint16_t code, uint32_t count, const uint16_t* entries)
{
    Canvas* c = viewer.PageCanvas();
    const uint32_t id = RaceCodeToIndex(code);
    RestoreDefaultFont();
    c->SetTextColour(4, kCsTableColour, kCsTableColour);
    PrintPageText(c, x, y, "－%s（%s）主な出走予定馬－", GetRaceShortName(id), GetRaceGradeShortText(id));
    SelectFont(kCsSmallFont);
    c->SetTextColour(4, kCsTableColour, kCsTableColour);
    // The entries come ranked, so with 18 runners the three with the lowest predictions are the
    // ones left out.
    for (uint32_t i = 0; i < std::min(count, kCsListEntries); ++i) {
        const uint32_t h = entries[i];
        // The position comes from i, so a skipped entry leaves its cell empty and the others keep
        // theirs.
        if (h >= kCoverageNoHorse) continue;
        // Fills three columns of five from top to bottom. Entry i = 7 goes to column 1, row 2: x +
        // 8 + 148 = x + 156 and y + 24 + 32 = y + 56.
        const int32_t cx = x + 8 + 148 * int32_t(i / 5), ly = y + 24 + 16 * int32_t(i % 5);
        PrintTextFitAt(c, cx, ly, GetRaceHorseName(h, 0), kCsNameBytes);
        PrintPageText(c, cx + 120, ly, "%y%s", GetRaceHorseAge(h), GetRaceHorseSexText(h));
    }
    RestoreDefaultFont();
    c->SetTextColour(4, kCsTextColour, kCsTextColour);
}

int32_t DrawG1ResultSection(NewspaperViewer& viewer, int32_t top, uint32_t index)
{
    // The page takes its positions from the layout and ignores this return value, so a section
    // that refuses to draw leaves its space empty.
    if (index >= kCoveredG1Results || !viewer.GetCache()) return 0;
    Canvas* c = viewer.PageCanvas();
    const RaceCoverageRecord& r = CsRecord(viewer);
    const uint16_t code = r.resultRaces[index];
    const uint32_t winner = GetResultHorse(code, 0, CoverageResultYearsAgo());
    CsSectionFrame(c, top, 256, 476);
    // The headline and the story use separate setters: this one must come before the headline, and
    // the section's own setter runs again before the story is fetched.
    SetG1ResultSubjects(code);
    CsHeadline(c, top, r.resultHeadline[index]);
    // Without a winner, the card and the record are left out, while the story and the result table
    // are still drawn.
    if (winner < kCoverageNoHorse) {
        DrawFeatureHorseCard(c, Rect(32, top + 336, 204, 156), winner, 0, 0);
        c->SetTextColour(4, kCsTextColour, kCsTextColour);
        PrintTextFitAt(c, 248, top + 336, GetRaceHorseName(winner, 0), kCsNameBytes);
        PrintPageText(c, 400, top + 336, "%y%s", GetRaceHorseAge(winner), GetRaceHorseSexText(winner));
        SelectFont(kCsSmallFont);
        c->SetTextColour(4, kCsTextColour, kCsTextColour);
        uint32_t finishes[4] = {};
        const uint32_t starts = GetRaceHorseFinishCounts(winner, finishes);
        const int32_t ly = top + 360;
        c->PrintText(248, ly, "戦績", 0xFFFF);
        // The first finish count is the number of wins; the starts come from the return value.
        PrintPageText(c, 304, ly, "%w戦%w勝", starts, finishes[0]);
        c->PrintText(248, ly + 16, "総賞金", 0xFFFF);
        PrintPageText(c, 304, ly + 16, "%10k", GetRaceHorseTotalEarnings(winner));
        c->PrintText(248, ly + 32, "本賞金", 0xFFFF);
        // Class earnings are read for domestic horses; others get a row of dashes, so the lines
        // below keep their places.
        if (IsDomesticHorseId(winner)) PrintPageText(c, 304, ly + 32, "%10k", GetRaceHorseClassEarnings(winner));
        else c->PrintText(304, ly + 32, "－－－－－", 0xFFFF);
        c->PrintText(248, ly + 48, "所属厩舎", 0xFFFF);
        PrintPageText(c, 304, ly + 48, "%s・%s厩舎", GetRegionName(int32_t(GetRaceHorseRegion(winner))),
                      GetTrainerShortName(GetRaceHorseTrainer(winner)));
        char owner[96];
        c->PrintText(248, ly + 64, "所有者", 0xFFFF);
        c->PrintText(304, ly + 64, CsOwnerName(GetRaceHorseOwner(winner), owner), 0xFFFF);
        c->PrintText(248, ly + 80, "生産牧場", 0xFFFF);
        c->PrintText(304, ly + 80, GetFarmNameWithSuffix(GetRaceHorseBreeder(winner)), 0xFFFF);
        // Both entries start as none, so those the call does not fill can be told apart. The label
        // appears when there is at least one win, and the first name stands on its line: 360 + 96
        // = 456.
        uint16_t wins[2] = {0xFFFF, 0xFFFF};
        BuildRaceHorseMainWins(winner, 2, wins, nullptr, nullptr, nullptr, 0);
        if (wins[0] != 0xFFFF) {
            c->PrintText(248, ly + 96, "主な勝鞍", 0xFFFF);
            for (uint32_t k = 0; k < 2; ++k)
                if (wins[k] != 0xFFFF) PrintTextFitAt(c, 304, top + 456 + 16 * int32_t(k), GetRaceShortName(wins[k]), kCsRaceBytes);
        }
    }
    SetResultSectionSubjects(code);
    CsPrintStory(c, Rect(16, top + 56, 624, 168), r.resultText1[index], r.resultText2[index], CsTrackName(code));
    // The table takes 224 to 328 below the top, between the story above and the winner's card,
    // which starts at 336.
    DrawResultTable(viewer, 16, top + 224, code);
    return kCoverageG1ResultHeight;
}

// Asks four questions at steps of 68. The message engine's number slots are reused from one
// question to the next, so each value must be set just before the text that reads it is fetched;
// moving a setter changes what is printed.
void DrawOwnerInterview(NewspaperViewer& viewer, int32_t y, uint16_t code)
{
    Canvas* c = viewer.PageCanvas();
    MessageEngine& e = g_MessageEngine;
    const uint32_t ya = CoverageResultYearsAgo();
    const uint32_t winner = GetResultHorse(code, 0, ya), second = GetResultHorse(code, 1, ya);
    const uint32_t owner = GetRaceHorseOwner(winner);
    const bool player = owner == kCsPlayer;
    e.SetRaceSubject(RaceCodeToIndex(code), 0);
    e.SetRaceHorseSubject(winner, 0);
    e.SetRaceHorseSubject(second, 1);
    // The winning margin in tenths of a second: times of 953 and 955 give 2. A negative difference
    // becomes 0, as the number is unsigned. It holds for the first question and answer, since the
    // second overwrites slot 0.
    const int32_t d = GetResultTime(code, 1, ya) - GetResultTime(code, 0, ya);
    e.SetNumber(d > 0 ? uint32_t(d) : 0, 0);
    if (!player) e.SetOwnerSubject(owner, 0);

    const uint32_t breeding = CsBreedingCase(owner, winner);
    // Fills slots 1 to 4 and leaves slot 0 for the sale preference that the caller sets just
    // before it.
    const auto appraisal = [&] {
        e.SetNumber(GetOwnerPrefSpeedWeight(owner), 1);
        e.SetNumber(GetOwnerPrefStaminaType(owner), 2);
        e.SetNumber(GetOwnerPrefHealthFlexWeight(owner), 3);
        e.SetNumber(GetOwnerPrefValueWeight(owner), 4);
    };
    for (uint32_t k = 0; k < 4; ++k) {
        uint32_t question = 0, answer = 0;
        switch (k) {
        case 0:
            question = player ? 42002 : 42023;
            answer = player ? 42003 : 42024;
            break;
        case 1:
            question = player ? 42004 : 42025;
            answer = player ? 42005 : 42026;
            e.SetNumber(GetOwnerG1Wins(owner), 0);
            e.SetNumber(GetOwnerWins(owner), 1);
            break;
        case 2:
            // The breeding case is added to the first message of a run of four. Case 2 gives
            // question 42008 and answer 42012 for the player, 42029 and 42033 for another owner.
            question = (player ? 42006 : 42027) + breeding;
            answer = (player ? 42010 : 42031) + breeding;
            if (breeding == 0) {
                e.SetFarmSubject(GetRaceHorseBreeder(winner), 0);
                e.SetMareSubject(GetRaceHorseDam(winner), 0);
            } else if (breeding == 3) {
                e.SetFarmSubject(GetRaceHorseBreeder(winner), 0);
            }
            // The owner's preferences are loaded for the player's answers alone. Case 2, a private
            // purchase, loads no numbers, so the slots keep the values of the question before.
            if (player) {
                if (breeding == 0) {
                    e.SetNumber(GetOwnerPrefInbreeding(owner), 0);
                    e.SetNumber(GetOwnerPrefNick(owner), 1);
                    e.SetNumber(GetOwnerPrefLineVariety(owner), 2);
                    e.SetNumber(GetOwnerPrefRareLine(owner), 3);
                } else if (breeding == 1) {
                    e.SetNumber(GetOwnerPrefTrainingSale(owner), 0);
                    appraisal();
                } else if (breeding == 3) {
                    e.SetNumber(GetOwnerPrefFoalSale(owner), 0);
                    appraisal();
                }
            }
            break;
        default:
            question = player ? 42014 : 42035;
            answer = player ? 42015 : 42036;
            break;
        }
        const int32_t qy = y + 68 * int32_t(k);
        SelectFont(kCsSmallFont);
        c->SetTextColour(4, kCsTextColour, kCsTextColour);
        c->PrintText(160, qy, GetMessageText(question), 0xFFFF);
        // These numbers are set after the question is printed and before the answer is fetched,
        // because they replace slots the question may have read.
        if (k == 0) {
            e.SetNumber(GetResultPopularity(code, 0, ya) + 1, 1);
            e.SetNumber(GetRaceHorseG1Wins(winner), 2);
        } else if (k == 1 && player) {
            e.SetNumber(GetGameYear() + 1, 2);
        } else if (k == 3) {
            // One more than the owner's present G1 wins: an owner with 4 gives 5.
            e.SetNumber(GetOwnerG1Wins(owner) + 1, 0);
        }
        char text[kCsTextBufferSize];
        std::strncpy(text, GetMessageText(answer), sizeof text - 1);
        // strncpy writes no terminator when the text fills the whole length, so the last byte is
        // set by hand.
        text[sizeof text - 1] = 0;
        CsPrintBox(c, Rect(160, qy + 16, 432, 56), text);
    }
    RestoreDefaultFont();
}

// Returns 0 without drawing when there is no winner or its owner is not a detailed one. The layout
// makes its own decision from the shape's ownerBox flag, so the two conditions must agree or the
// page keeps an empty space.
int32_t DrawOwnerBox(NewspaperViewer& viewer, int32_t top, uint16_t code)
{
    const uint32_t winner = GetResultHorse(code, 0, CoverageResultYearsAgo());
    if (winner >= kCoverageNoHorse) return 0;
    const uint32_t owner = GetRaceHorseOwner(winner);
    if (owner >= kCsDetailedOwners) return 0;
    Canvas* c = viewer.PageCanvas();
    const RaceCoverageRecord& r = CsRecord(viewer);
    CsSectionFrame(c, top, 257, 308);
    g_MessageEngine.SetRaceHorseSubject(winner, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(code), 0);
    g_MessageEngine.SetOwnerSubject(owner, 0);
    // The headline reads the horse, race and owner set just above. The interview then sets its own
    // subjects, which is why it is drawn afterwards.
    CsHeadline(c, top, owner == kCsPlayer ? 42000 : 42001);
    DrawOwnerInterview(viewer, top + 56, code);
    DrawFeatureOwnerCard(c, Rect(24, top + 56, 120, 120), owner, 1);
    // The interview ends by restoring the default font, so the small one must be selected again
    // for the column under the owner's card.
    SelectFont(kCsSmallFont);
    c->SetTextColour(4, kCsTextColour, kCsTextColour);
    const auto centred = [&](int32_t y, uint32_t value) {
        // Centres the text under the card, which is 120 wide from x = 24, taking 6 per byte in the
        // small font. A text of 6 bytes is 36 wide and starts at 24 + 84 / 2 = 66.
        char text[32];
        FormatToBuffer(text, "%y勝", value);
        c->PrintText(24 + (120 - 6 * int32_t(std::strlen(text))) / 2, y, text, 0xFFFF);
    };
    c->PrintText(60, top + 200, "通算勝利", 0xFFFF);
    centred(top + 216, GetOwnerWins(owner));
    c->PrintText(48, top + 236, "通算ＧⅠ勝利", 0xFFFF);
    centred(top + 252, GetOwnerG1Wins(owner));
    c->PrintText(52, top + 272, "主な所有馬", 0xFFFF);
    int32_t line = 0;
    for (uint16_t h : r.ownerHorses) {
        if (h >= kCoverageNoHorse) continue;
        // The line advances when a name is printed, so a missing first horse does not leave a gap
        // above the second.
        PrintTextFitAt(c, 32, top + 288 + 16 * line++, GetRaceHorseName(h, 0), kCsNameBytes);
    }
    RestoreDefaultFont();
    return kCoverageOwnerBoxHeight;
}

int32_t DrawGradedResultSection(NewspaperViewer& viewer, int32_t top, uint32_t index)
{
    if (index >= kCoveredGradedResults || !viewer.GetCache()) return 0;
    Canvas* c = viewer.PageCanvas();
    const RaceCoverageRecord& r = CsRecord(viewer);
    const uint16_t code = r.gradedResultRaces[index];
    // The winner of the race gets the card. It may be the no-horse id, and the card is then left
    // out while the texts and the table are still drawn.
    CsGradedSection(c, top, {258, 308, GetResultHorse(code, 0, CoverageResultYearsAgo()), r.gradedHeadline[index],
                             r.gradedText[index], code},
                    [&] { SetGradedResultSubjects(code); }, [&] { SetResultSectionSubjects(code); });
    DrawResultTable(viewer, 16, top + 224, code);
    return kCoverageGradedResultHeight;
}

int32_t DrawCompactResult(NewspaperViewer& viewer, int32_t top, uint16_t code)
{
    // The frame runs from 27 to 139 below the top and holds one table, which ends at 32 + 104 =
    // 136.
    CsSectionFrame(viewer.PageCanvas(), top, 259, 112);
    DrawResultTable(viewer, 16, top + 32, code);
    return kCoverageCompactHeight;
}

int32_t DrawCompactResultPair(NewspaperViewer& viewer, int32_t top, uint16_t first, uint16_t second)
{
    // Twice the single frame's height, from 27 to 251. The second table starts 112 below the
    // first, which has ended at 136 by then, and itself ends at 248.
    CsSectionFrame(viewer.PageCanvas(), top, 259, 224);
    DrawResultTable(viewer, 16, top + 32, first);
    DrawResultTable(viewer, 16, top + 144, second);
    return kCoverageCompactPairHeight;
}

int32_t DrawG1PreviewSection(NewspaperViewer& viewer, int32_t top, uint32_t index)
{
    if (index >= kCoveredWeekRaces || !viewer.GetCache()) return 0;
    Canvas* c = viewer.PageCanvas();
    const RaceCoverageRecord& r = CsRecord(viewer);
    const uint16_t code = r.weekRaces[index];
    const uint32_t id = RaceCodeToIndex(code);
    uint16_t featured[kCoverageFeatured];
    for (uint32_t k = 0; k < kCoverageFeatured; ++k) {
        // The two Japan Cups picture their own field: the featured set is the later race's.
        const bool own = id == 1059 || id == 2010;
        // A field of fewer than three entries is filled up with the no-horse id, which the
        // subjects and cards below accept.
        featured[k] = own ? (k < r.entryCount[index] ? r.entries[index][k] : kCoverageNoHorse) : r.featured[k];
    }
    MessageEngine& e = g_MessageEngine;
    CsSectionFrame(c, top, 260, 456);
    // The headline reads horse subject 0, so it must be set before the headline is printed; the
    // trio's subjects for the story follow later.
    e.SetRaceHorseSubject(featured[0], 0);
    CsHeadline(c, top, r.weekHeadline[index]);
    // Race subjects 1 and 2 hold the main wins of the first two horses, and subject 0 holds the
    // last race of the first. A missing horse gives 0xFFFF.
    e.SetRaceSubject(CsMainWin(featured[0]), 1);
    e.SetRaceSubject(CsMainWin(featured[1]), 2);
    CsSetTrioSubjects(featured);
    e.SetNumber(CsOwnerG1Wins(featured[0]), 0);
    e.SetRaceSubject(CsLastRaceId(featured[0]), 0);
    e.SetNumber(CsLastPlace(featured[0]), 1);
    e.SetNumber(CsLastPlace(featured[1]), 2);
    // Unlike the other sections, this story's placeholder takes the name of the second horse's
    // last race, not the track; it is empty when there is no such race.
    const uint32_t lastOfSecond = CsLastRaceId(featured[1]);
    CsPrintStory(c, Rect(16, top + 56, 624, 168), r.weekText1[index], r.weekText2[index],
                 lastOfSecond != 0xFFFF ? GetRaceShortName(lastOfSecond) : "");
    DrawEntryList(viewer, 16, top + 368, code, r.entryCount[index], r.entries[index]);
    // The cards stand at x 16, 176 and 336. The last ends at 472, inside the frame's edge at 480,
    // and all of them end at 328, above the entry list at 368.
    for (uint32_t k = 0; k < kCoverageFeatured; ++k) CsHorseCard(c, 16 + 160 * int32_t(k), top + 224, featured[k]);
    RestoreDefaultFont();
    return kCoverageG1PreviewHeight;
}

int32_t DrawGradedPreviewSection(NewspaperViewer& viewer, int32_t top, uint32_t index)
{
    if (index >= kCoveredWeekRaces || !viewer.GetCache()) return 0;
    Canvas* c = viewer.PageCanvas();
    const RaceCoverageRecord& r = CsRecord(viewer);
    const uint16_t code = r.weekRaces[index];
    uint16_t firstThree[3];
    // Copied with the no-horse id for short fields, so the card and the subjects can use three
    // places whatever the entry count.
    for (uint32_t k = 0; k < 3; ++k) firstThree[k] = k < r.entryCount[index] ? r.entries[index][k] : kCoverageNoHorse;
    CsGradedSection(c, top, {261, 312, firstThree[0], r.weekHeadline[index], r.weekText1[index], code},
                    [&] { SetGradedPreviewSubjects(r, index); },
                    [&] {
                        // Runs after the headline has been printed, as it replaces the subjects
                        // that SetGradedPreviewSubjects gave. The references it captures stay
                        // valid because the helper calls it before returning.
                        MessageEngine& e = g_MessageEngine;
                        e.SetRaceSubject(CsMainWin(firstThree[0]), 2);
                        CsSetTrioSubjects(firstThree);
                        e.SetRaceSubject(GetCoverageTrialTarget(code), 1);
                        // The count is looked up for a real horse; a race without entries gives 0.
                        e.SetNumber(firstThree[0] < kCoverageNoHorse ? CountHorseGradedWins(firstThree[0]) : 0, 0);
                    });
    DrawEntryList(viewer, 16, top + 224, code, r.entryCount[index], r.entries[index]);
    RestoreDefaultFont();
    return kCoverageGradedPreviewHeight;
}

// Works out positions without drawing, so the page can be planned from the counts alone. From top
// 100, a G1 result with owner box, one graded result and a G1 preview start at 100, 620, 972 and
// 1324, and end at 1820.
uint32_t LayOutRaceCoverage(const CoverageShape& shape, int32_t top, CoverageSection out[kCoverageMaxSections])
{
    uint32_t n = 0;
    int32_t y = top;
    const auto add = [&](CoverageSectionKind kind, uint32_t index, int32_t height) {
        // A zero height drops the section without using space, which is how a page without the
        // owner box is made. Sections beyond the array's room are dropped the same way.
        if (height == 0 || n >= kCoverageMaxSections) return;
        out[n++] = {kind, y, index, height};
        y += height;
    };
    const uint32_t n1 = shape.g1Results, n2 = shape.gradedResults;
    if (n1 >= 1) {
        add(CoverageSectionKind::G1Result, 0, kCoverageG1ResultHeight);
        add(CoverageSectionKind::OwnerBox, 0, shape.ownerBox ? kCoverageOwnerBoxHeight : 0);
    }
    // More G2/G3 results than a case has room for keep their first ones rather than vanish.
    if (n1 >= 2) {
        add(CoverageSectionKind::G1Result, 1, kCoverageG1ResultHeight);
        // With two G1 results the others get a compact form: of four graded results, the first two
        // are shown as a pair and the last two are left out.
        if (n2 >= 2) add(CoverageSectionKind::CompactPair, 0, kCoverageCompactPairHeight);
        else if (n2 == 1) add(CoverageSectionKind::CompactResult, 0, kCoverageCompactHeight);
    } else if (n1 == 1) {
        if (n2 > 0) add(CoverageSectionKind::GradedResult, 0, kCoverageGradedResultHeight);
        // The first graded result is full and the next two are paired, so a fourth one is left out
        // here.
        if (n2 >= 3) add(CoverageSectionKind::CompactPair, 1, kCoverageCompactPairHeight);
        else if (n2 == 2) add(CoverageSectionKind::CompactResult, 1, kCoverageCompactHeight);
    } else if (n2 == 4) {
        // Without a G1 result there is room for all four: two in full and the last two as a pair.
        // Three or fewer are all shown in full below.
        add(CoverageSectionKind::GradedResult, 0, kCoverageGradedResultHeight);
        add(CoverageSectionKind::GradedResult, 1, kCoverageGradedResultHeight);
        add(CoverageSectionKind::CompactPair, 2, kCoverageCompactPairHeight);
    } else {
        for (uint32_t i = 0; i < n2; ++i) add(CoverageSectionKind::GradedResult, i, kCoverageGradedResultHeight);
    }
    // Previews come after all the results and keep the week's order, so a G1 is not moved ahead of
    // another race.
    for (uint32_t i = 0; i < shape.weekRaces; ++i) {
        if (shape.weekG1[i]) add(CoverageSectionKind::G1Preview, i, kCoverageG1PreviewHeight);
        else add(CoverageSectionKind::GradedPreview, i, kCoverageGradedPreviewHeight);
    }
    return n;
}

int32_t DrawRaceCoverage(NewspaperViewer& viewer, int32_t top)
{
    // Without a cache nothing is drawn, and the caller gets its own top back as the bottom edge.
    if (!viewer.GetCache()) return top;
    const RaceCoverageRecord& r = CsRecord(viewer);
    CoverageSection sections[kCoverageMaxSections];
    const uint32_t n = LayOutRaceCoverage(GetCoverageShape(r), top, sections);
    int32_t y = top;
    for (uint32_t k = 0; k < n; ++k) {
        const CoverageSection& s = sections[k];
        switch (s.kind) {
        case CoverageSectionKind::G1Result: DrawG1ResultSection(viewer, s.top, s.index); break;
        // The owner interviewed belongs to the first G1 result, whatever else is on the page.
        case CoverageSectionKind::OwnerBox: DrawOwnerBox(viewer, s.top, r.resultRaces[0]); break;
        case CoverageSectionKind::GradedResult: DrawGradedResultSection(viewer, s.top, s.index); break;
        case CoverageSectionKind::CompactResult: DrawCompactResult(viewer, s.top, r.gradedResultRaces[s.index]); break;
        case CoverageSectionKind::CompactPair:
            // The pair takes the story after s.index as its second. The layout adds a pair when
            // that result exists: index 0 with two results, 1 with three, 2 with four.
            DrawCompactResultPair(viewer, s.top, r.gradedResultRaces[s.index], r.gradedResultRaces[s.index + 1]);
            break;
        case CoverageSectionKind::G1Preview: DrawG1PreviewSection(viewer, s.top, s.index); break;
        case CoverageSectionKind::GradedPreview: DrawGradedPreviewSection(viewer, s.top, s.index); break;
        }
        // The bottom edge follows the planned heights, not what the section functions return, so
        // the drawn page agrees with the offsets of its layout.
        y = s.top + s.height;
    }
    // Sections may leave another font or colour behind, so both are reset for whatever is drawn
    // next on the page.
    RestoreDefaultFont();
    viewer.PageCanvas()->SetTextColour(4, kCsTextColour, kCsTextColour);
    return y;
}
