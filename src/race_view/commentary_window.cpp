// The commentary's typewriter window: phrases of FRLDATAD.FRL expanded with their names and
// numbers, typed one character a frame into six lines of 36 cells, with pauses, clears, a
// five-frame scroll per line and the speaker's face with its moving mouth beside it.
#include <algorithm>
#include <cstring>

#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/world_tables.h"
#include "framework/formatted_print.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"

namespace {

constexpr int32_t kCellWidth = 8, kLineHeight = 20, kGlyphTop = 2;
constexpr int32_t kScrollRows = 4, kScrollSteps = 5;

// The guest commentators, family names of our own: two men and, for the second face, a woman.
constexpr const char* kCommentatorNames[3] = {"大須賀", "宮園", "柏木"};

const uint16_t* Words(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }

uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The expanded text, bounded: bytes past the limit are dropped whole characters at a time, and an
// open name colour is closed within it.
class PhraseBuilder {
public:
    explicit PhraseBuilder(char* out) : out_(out) {}

    void Byte(uint8_t b) { Piece(reinterpret_cast<const char*>(&b), 1); }
    void Text(const char* s) { Piece(s, s ? std::strlen(s) : 0); }
    void Name(const char* s)
    {
        Byte(kCtrlNameOn);
        Text(s);
        Byte(kCtrlNameOff);
    }
    // A character (one or two bytes) or a whole inserted text; cut at a character boundary.
    void Piece(const char* s, size_t n)
    {
        for (size_t i = 0; i < n && !full_;) {
            const uint8_t b = uint8_t(s[i]);
            const size_t w = (IsSjisLeadByte(b) && i + 1 < n) ? 2 : 1;
            // Room for the character and, while a name is coloured, its closing byte.
            const size_t reserve = (nameOpen_ && b != kCtrlNameOff) || b == kCtrlNameOn ? 1 : 0;
            if (length_ + w + reserve > kPhraseTextBytes) {
                full_ = true;
                break;
            }
            std::memcpy(out_ + length_, s + i, w);
            length_ += w;
            if (b == kCtrlNameOn) nameOpen_ = true;
            if (b == kCtrlNameOff) nameOpen_ = false;
            i += w;
        }
    }
    void Finish()
    {
        if (nameOpen_) out_[length_++] = char(kCtrlNameOff);
        out_[length_] = 0;
    }

private:
    char* out_;
    size_t length_ = 0;
    bool nameOpen_ = false;
    bool full_ = false;
};

const char* RunnerName(const RunnerField* field, uint32_t runner)
{
    if (!field || runner >= kCommentaryNone) return "";
    return RunnerField::Card(runner).HorseName;
}

}  // namespace

const char* GetCommentatorFamilyName(uint32_t index) { return index < 3 ? kCommentatorNames[index] : ""; }

void CommentaryWindow::Init(const RaceDescriptor* descriptor, RunnerField* field, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint32_t commentatorIndex)
{
    Descriptor = descriptor;
    Field = field;
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CommentatorIndex = commentatorIndex;
    Columns = width / kCellWidth;
    Lines = height / kLineHeight;
    Column = Line = 0;
    std::memset(Text, 0, sizeof Text);
    Length = Position = 0;
    Colour = kCommentaryWhite;
    RequestedSpeaker = CurrentSpeaker = 0;
    DelayTicks = ScrollStep = 0;
    ClearPending = Scrolling = false;
    Page.CreateOwnDib(width, height, 1);
    Page.textArea = Rect(0, 0, width, height);
    Page.textMode = 4;
    LoadPhraseTable();
}

int CommentaryWindow::LoadPhraseTable()
{
    PackedArchive archive;
    if (!archive.bOpen(kPhraseFileName)) FatalFileOpenError();
    uint8_t* buffer = g_RaceGraphics.Phrases;
    const uint32_t size = archive.GetEntrySize(0);
    // An entry that does not fit the phrase buffer is a damaged file.
    if (!buffer || size == 0 || size > kPhraseBufferSize || archive.ReadEntry(0, buffer) != size) {
        archive.Close();
        FatalFileOpenError();
    }
    archive.Close();
    Phrases = buffer;
    PhraseBytes = size;
    return 1;
}

const uint8_t* CommentaryWindow::PhraseBytesOf(uint32_t phraseId, uint32_t& length) const
{
    length = 0;
    const uint32_t slot = 2 + 2 * phraseId;
    if (!Phrases || phraseId > 0xFFFF || slot + 2 > PhraseBytes) return nullptr;
    const uint32_t start = ReadLe16(Phrases + slot);
    if (start >= PhraseBytes) return nullptr;
    // The end mark is three bytes 5 outside any double-byte character.
    bool trail = false;
    for (uint32_t i = start; i + 3 <= PhraseBytes; ++i) {
        const uint8_t b = Phrases[i];
        if (trail) {
            trail = false;
            continue;
        }
        if (b == kPhraseEnd && Phrases[i + 1] == kPhraseEnd && Phrases[i + 2] == kPhraseEnd) {
            length = i - start;
            return Phrases + start;
        }
        trail = IsSjisLeadByte(b) != 0;
    }
    return nullptr;
}

bool CommentaryWindow::NamesMissingRunner(uint32_t phraseId) const
{
    uint32_t n = 0;
    const uint8_t* p = PhraseBytesOf(phraseId, n);
    if (!p || !Owner) return false;
    const RaceCommentary& o = *Owner;
    for (uint32_t i = 0; i < n; ++i) {
        if (IsSjisLeadByte(p[i])) {
            ++i;
            continue;
        }
        if (p[i] != kPhraseEscape || i + 1 >= n) continue;
        const uint8_t code = p[++i];
        uint32_t runner = 0;
        if (code == kEscRunnerA || code == kEscJockeyA || code == kEscHorseNumber) runner = o.RunnerA;
        else if (code == kEscRunnerB) runner = o.RunnerB;
        else if (code == kEscRunnerC) runner = o.RunnerC;
        if (runner >= kCommentaryNone || runner >= RunnerField::data.RunnerCount) return true;
    }
    return false;
}

namespace {

// A character's code: a double-byte character's two bytes, else the byte.
uint32_t CodeAt(const char* s, size_t i, size_t& width)
{
    const uint8_t b = uint8_t(s[i]);
    width = (IsSjisLeadByte(b) && s[i + 1]) ? 2 : 1;
    return width == 2 ? uint32_t(b) << 8 | uint8_t(s[i + 1]) : b;
}

bool CodeIn(uint32_t code, const char* list)
{
    for (size_t i = 0, w = 0; list[i]; i += w)
        if (CodeAt(list, i, w) == code) return true;
    return false;
}

bool IsHiragana(uint32_t code)
{
    size_t w = 0;
    return code >= CodeAt("ぁ", 0, w) && code <= CodeAt("ん", 0, w);
}

// What may not begin a line: closing marks, the long-vowel mark, small kana, and the particles
// that belong to the word before them.
bool StartsNoLine(uint32_t code)
{
    return CodeIn(code, "、。，．！？）」』…ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶをはがのにでへともや") ||
           code == '!' || code == '?' || code == ',' || code == '.' || code == ')';
}

bool EndsAPhrase(uint32_t code) { return CodeIn(code, "、。！？」』"); }

// How well a line breaks before `code` after `previous`: 2 after a mark that ends a phrase, 1 at
// the end of a run of hiragana where a word of another script starts, 0 anywhere else allowed.
int BreakRank(uint32_t previous, uint32_t code, bool nameStarts)
{
    if (EndsAPhrase(previous)) return 2;
    return (IsHiragana(previous) && (nameStarts || !IsHiragana(code))) ? 1 : 0;
}

// A line shorter than this, in cells, is a fragment.
constexpr int32_t kFragmentCells = 8;

}  // namespace

void FitCommentaryLines(char* text, size_t capacity, int32_t columns)
{
    if (!text || columns <= 0) return;
    for (;;) {
        size_t length = std::strlen(text);
        // A break: a byte offset where a line feed may go, the column there, and how well the
        // line reads broken there (`BreakRank`).
        struct Break {
            size_t at;
            int32_t column;
            int rank;
        };
        Break breaks[kPhraseTextBytes + 1];
        size_t count = 0;
        int32_t column = 0;
        bool name = false, inserted = false;
        uint32_t previous = 0;  // the last character drawn on the line, 0 at its start
        for (size_t i = 0; i < length && !inserted;) {
            const uint8_t b = uint8_t(text[i]);
            if (b == '\n' || b == kCtrlClear) {
                column = 0;
                count = 0;
                previous = 0;
                name = false;
                ++i;
                continue;
            }
            if (b == kCtrlNameOn) {
                // Before a name is a word's edge, whatever came before it.
                if (column > 0) breaks[count++] = {i, column, std::max(1, BreakRank(previous, 0, true))};
                name = true;
                ++i;
                continue;
            }
            if (b == kCtrlNameOff || b == kCtrlPause3 || b == kCtrlPause15) {
                if (b == kCtrlNameOff) name = false;
                ++i;
                continue;
            }
            size_t w = 0;
            const uint32_t code = CodeAt(text, i, w);
            if (column > 0 && !name && !StartsNoLine(code) && previous != 0)
                breaks[count++] = {i, column, BreakRank(previous, code, false)};
            if (column + int32_t(w) > columns) {
                // The line overflows here. The cells from each break to the phrase's own next
                // break are what the next line would start with.
                int32_t rest = column;
                for (size_t j = i; j < length && text[j] != '\n' && uint8_t(text[j]) != kCtrlClear;) {
                    size_t wj = 0;
                    const uint8_t bj = uint8_t(text[j]);
                    if (bj >= kCtrlPause3 && bj <= kCtrlNameOff) {
                        ++j;
                        continue;
                    }
                    CodeAt(text, j, wj);
                    rest += int32_t(wj);
                    j += wj;
                }
                // Past the first third of the line and leaving no fragment after it: the last
                // break after a mark that ends a phrase, else the last at a word's edge; when the
                // typewriter's own wrap would leave a fragment, else the last place that leaves
                // none; else the typewriter's wrap.
                const bool wrapLeavesFragment = rest - column < kFragmentCells;
                const Break* chosen = nullptr;
                for (int rank = 2; rank >= (wrapLeavesFragment ? 0 : 1) && !chosen; --rank)
                    for (size_t k = count; k-- > 0;) {
                        const Break& c = breaks[k];
                        if (c.rank < rank || (rank > 0 && c.column < columns / 3)) continue;
                        if (c.column < kFragmentCells || rest - c.column < kFragmentCells) continue;
                        chosen = &c;
                        break;
                    }
                if (!chosen || length + 2 > capacity) return;
                std::memmove(text + chosen->at + 1, text + chosen->at, length - chosen->at + 1);
                text[chosen->at] = '\n';
                inserted = true;
                break;
            }
            column += int32_t(w);
            previous = code;
            i += w;
        }
        if (!inserted) return;
    }
}

const char* CommentaryWindow::ExpandPhrase(uint32_t phraseId)
{
    PhraseBuilder out(Text);
    uint32_t n = 0;
    const uint8_t* p = PhraseBytesOf(phraseId, n);
    const RaceCommentary* o = Owner;
    const RaceConditions& c = RaceDescriptor::conditions;
    char number[48];
    auto format = [&](const char* f, uint32_t v) {
        FormatToBuffer(number, f, v);
        out.Text(number);
    };
    bool trail = false, escape = false;
    for (uint32_t i = 0; p && i < n; ++i) {
        const uint8_t b = p[i];
        if (trail) {
            trail = false;
            continue;  // copied with its lead byte
        }
        if (IsSjisLeadByte(b)) {
            out.Piece(reinterpret_cast<const char*>(p + i), i + 1 < n ? 2 : 1);
            trail = true;
            continue;
        }
        if (!escape) {
            if (b == kPhraseEscape) escape = true;
            else out.Byte(b);
            continue;
        }
        escape = false;
        if (!o) continue;
        switch (b) {
        case kEscRaceNumber: format("%y", c.RaceNumber + 1u); break;
        case kEscRaceName: out.Text(c.Name); break;
        case kEscRunnerA: out.Name(RunnerName(Field, o->RunnerA)); break;
        case kEscRunnerB: out.Name(RunnerName(Field, o->RunnerB)); break;
        case kEscRunnerC: out.Name(RunnerName(Field, o->RunnerC)); break;
        case kEscRunnerCount: format("%y", RunnerField::data.RunnerCount); break;
        case kEscTime1: {
            const uint32_t t = o->TimeArg1;
            if (t < 6000) FormatToBuffer(number, "%d秒%d", t / 100 % 60, t / 10 % 10);
            else FormatToBuffer(number, "%d分%d秒%d", t / 6000 % 60, t / 100 % 60, t / 10 % 10);
            out.Text(number);
            break;
        }
        case kEscTime2: {
            const uint32_t t = o->TimeArg2;
            if (t / 10 % 10) format("%d", t / 10 % 10);
            else format("%d秒", t / 100 % 60);
            break;
        }
        case kEscLengths1: format("%w馬身", o->LengthsArg1); break;
        case kEscLengths2: format("%w馬身", o->LengthsArg2); break;
        case kEscPlace: format("%y", o->PlaceArg + 1); break;
        case kEscCount: format("%y", o->CountArg); break;
        case kEscPause3: out.Byte(kCtrlPause3); break;
        case kEscPause15: out.Byte(kCtrlPause15); break;
        case kEscClear: out.Byte(kCtrlClear); break;
        case kEscJockeyA:
            if (o->RunnerA < kCommentaryNone) out.Text(GetJockeyFullName(RunnerField::data.JockeyIds[ClampRunnerIndex(o->RunnerA)]));
            break;
        case kEscRaceArg: out.Text(GetRaceShortName(o->RaceArg)); break;
        case kEscFavourite: out.Name(RunnerName(Field, RunnerField::data.PredictedOrder[0])); break;
        case kEscPlayerName: out.Text(GetOwnerFamilyName(kPlayerOwner)); break;
        case kEscTrack: out.Text(GetTrackName(c.Track)); break;
        case kEscCountry: out.Text(GetCountryName(int32_t(GetTrackCountry(c.Track)))); break;
        case kEscHorseNumber: format("%y番", o->RunnerA + 1); break;
        case kEscGuestName: out.Text(GetCommentatorFamilyName(CommentatorIndex)); break;
        default: break;
        }
    }
    out.Finish();
    return Text;
}

int CommentaryWindow::BeginPhrase(uint32_t speaker, int clearFirst, uint8_t delay)
{
    if (!IsIdle()) return 0;
    ClearPending = clearFirst != 0;
    SetSpeaker(speaker);
    if (clearFirst) {
        Position = 0;
        DelayTicks = delay;
    } else {
        NewLine();
        Position = 0;
    }
    return 1;
}

int CommentaryWindow::SayPhrase(uint32_t speaker, uint32_t phraseId, int clearFirst, uint8_t delay)
{
    const int begun = BeginPhrase(speaker, clearFirst, delay);
    if (begun) {
        ExpandPhrase(phraseId);
        FitCommentaryLines(Text, sizeof Text, Columns);
        Length = uint32_t(std::strlen(Text));
    }
    return begun;
}

int CommentaryWindow::SayText(uint32_t speaker, const char* text, int clearFirst, uint8_t delay)
{
    const int begun = BeginPhrase(speaker, clearFirst, delay);
    if (begun) {
        // At most 300 bytes, whole characters.
        uint32_t n = 0;
        for (const char* p = text ? text : ""; *p;) {
            const uint32_t w = (IsSjisLeadByte(uint8_t(*p)) && p[1]) ? 2 : 1;
            if (n + w > kPhraseTextBytes) break;
            std::memcpy(Text + n, p, w);
            n += w;
            p += w;
        }
        Text[n] = 0;
        Length = uint32_t(std::strlen(Text));
    }
    return begun;
}

void CommentaryWindow::SetSpeaker(uint32_t speaker)
{
    if (speaker == CurrentSpeaker) return;
    ClearPending = true;
    RequestedSpeaker = speaker;
}

int CommentaryWindow::NewLine()
{
    if (Column == 0) return 0;
    Column = 0;
    if (++Line >= Lines) {
        Scrolling = true;
        Line = Lines - 1;
    }
    return Scrolling ? 1 : 0;
}

void CommentaryWindow::Clear()
{
    Page.ClearRect(0, 0, Width, Height);
    Column = Line = 0;
}

void CommentaryWindow::Tick()
{
    if (DelayTicks) {
        --DelayTicks;
        return;
    }
    CurrentSpeaker = RequestedSpeaker;
    if (ClearPending) {
        Clear();
        ClearPending = Scrolling = false;
        return;
    }
    if (Scrolling) {
        Page.MoveRows(kScrollRows, Height - kScrollRows, 0);
        Page.ClearRect(0, Height - kScrollRows, Width, kScrollRows);
        if (++ScrollStep >= kScrollSteps) {
            ScrollStep = 0;
            Scrolling = false;
        }
        return;
    }
    if (Position >= Length) return;
    const uint32_t start = Position;
    const uint8_t b = uint8_t(Text[Position++]);
    switch (b) {
    case kCtrlPause3: DelayTicks = 3; return;
    case kCtrlPause15: DelayTicks = 15; return;
    case kCtrlClear: ClearPending = true; return;
    case kCtrlNameOn: Colour = kCommentaryNameColour; return;
    case kCtrlNameOff: Colour = kCommentaryWhite; return;
    default: break;
    }
    uint32_t code = b;
    int32_t width = 1;
    if (IsSjisLeadByte(b) && Position < Length) {
        code = uint32_t(b) << 8 | uint8_t(Text[Position++]);
        width = 2;
    }
    if (b == '\n' || Columns - Column < width) {
        if (NewLine()) {
            Position = start;  // typed again after the scroll
            return;
        }
    }
    if (b == '\n') return;
    Page.foreground = Colour;
    Page.DrawChar(Column * kCellWidth, Line * kLineHeight + kGlyphTop, code);
    Column += width;
}

void CommentaryWindow::TickAndBlit(Surface& surface, int noDirty)
{
    Tick();
    if (!Page.pixels) return;
    Page.PutScaled(X, Y, Width, Height, 4, &surface);
    if (!noDirty) g_Screen.AddDirtyRect(X, Y, Width, Height);
}

void CommentaryWindow::DrawSpeaker(Surface& canvas)
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    const bool commentator = CurrentSpeaker == 1;
    const uint8_t* block = nullptr;
    if (b.Scenery && b.ScenerySize >= SceneryLayout::kEnd)
        block = b.Scenery + (commentator ? SceneryLayout::kCommentator : SceneryLayout::kAnnouncer);
    if (block) canvas.Blit16(kFaceX, kFaceY, kFaceWidth, kFaceHeight, kFaceWidth, Words(block));
    if (ClearPending || Scrolling || Position >= Length || DelayTicks) return;
    // The draw is part of the random sequence: made on every call that moves the mouth.
    const uint32_t mouth = RandomBelow(3);
    if (!block) return;
    const uint8_t* picture = block + kMouthsOffset + mouth * Picture16Bytes(kMouthSize, kMouthSize);
    canvas.Blit16(commentator ? kCommentatorMouthX : kAnnouncerMouthX, kMouthY, kMouthSize, kMouthSize, kMouthSize,
                  Words(picture));
}

void CommentaryWindow::Cut()
{
    Colour = kCommentaryWhite;
    Length = Position;
}
