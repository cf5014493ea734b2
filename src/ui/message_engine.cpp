#include "ui/message_engine.h"

#include <climits>
#include <cstring>

#include "database/layer_hooks.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"

// The engine's own texts are written as Shift-JIS bytes so that every build of this file
// (the game's, the message compiler's, the fuzz target's) holds the same bytes.
namespace {

// "・・・": what a runaway script renders as.
constexpr char kRunawayText[] = "\x81\x45\x81\x45\x81\x45";

// A script that runs away: a loop of the interpreter reached 10,000 rounds. Caught by the
// render, never seen outside the engine.
struct ScriptRunaway {
    // "無限ループ"
    const char* text = "\x96\xB3\x8C\xC0\x83\x8B\x81\x5B\x83\x76";
};

// Expressions nested inside random draws and else keywords read ahead nest no deeper.
constexpr uint32_t kMaxNesting = 256;

// Row-0x83 trail bytes of the half-width kana 0xA6..0xDD, 0 where widening has no entry.
constexpr uint8_t kWideKana[0xDE - 0xA6] = {
    0x92, 0x40, 0x42, 0x44, 0x46, 0x48, 0x83, 0x85, 0x87, 0x62,  // ｦ ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ ｯ
    0x00, 0x41, 0x43, 0x45, 0x47, 0x49, 0x4A, 0x4C, 0x4E, 0x50,  // ｰ ｱ ｲ ｳ ｴ ｵ ｶ ｷ ｸ ｹ
    0x52, 0x54, 0x56, 0x58, 0x5A, 0x5C, 0x5E, 0x60, 0x63, 0x65,  // ｺ ｻ ｼ ｽ ｾ ｿ ﾀ ﾁ ﾂ ﾃ
    0x67, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x71, 0x74, 0x77,  // ﾄ ﾅ ﾆ ﾇ ﾈ ﾉ ﾊ ﾋ ﾌ ﾍ
    0x7A, 0x7D, 0x7E, 0x80, 0x81, 0x82, 0x84, 0x86, 0x88, 0x89,  // ﾎ ﾏ ﾐ ﾑ ﾒ ﾓ ﾔ ﾕ ﾖ ﾗ
    0x8A, 0x8B, 0x8C, 0x8D, 0x8F, 0x93,                          // ﾘ ﾙ ﾚ ﾛ ﾜ ﾝ
};

constexpr uint8_t kVoicedMark = 0xDE;
constexpr uint8_t kSemiVoicedMark = 0xDF;

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// Counts one more nesting level for as long as it lives.
class NestingGuard {
public:
    explicit NestingGuard(uint32_t& nesting) : nesting_(nesting) { ++nesting_; }
    ~NestingGuard() { --nesting_; }
    bool TooDeep() const { return nesting_ > kMaxNesting; }

private:
    uint32_t& nesting_;
};

// The engine's answers without a world: every number 0, every text empty, no draws.
class NoWorld : public ScriptDataSource {
public:
    uint32_t GetNumber(SubjectKind, uint16_t, uint8_t) override { return 0; }
    const char* GetText(SubjectKind, uint16_t, uint8_t) override { return ""; }
    uint32_t GetCalendarValue(uint8_t) override { return 0; }
    uint32_t DrawChance(uint32_t) override { return 0; }
    uint32_t DrawBelow(uint32_t) override { return 0; }
    uint16_t GetSelectedSpecialPerson() override { return 0; }
    uint16_t GetPlayerFarmManager() override { return 0; }
};
NoWorld g_NoWorld;

}  // namespace

uint8_t WidenHalfWidthKana(uint8_t code)
{
    return code >= 0xA6 && code < 0xDE ? kWideKana[code - 0xA6] : 0;
}

int32_t ScriptTextEngine::lookAhead_ = 0;

ScriptTextEngine::~ScriptTextEngine() { Close(); }

int ScriptTextEngine::SetFileName(const char* name)
{
    if (fileName_) return 0;
    fileName_ = name;
    return 1;
}

int ScriptTextEngine::Open(uint32_t bufferSize)
{
    if (!fileName_ || IsOpen()) return 0;
    // The buffer must hold block 0 and the count of the block loaded after it.
    if (bufferSize < kBlockZeroSize + 2) return 0;
    if (!archive_.bOpen(fileName_)) return 0;
    if (!blockBuffer_.bAlloc(bufferSize)) {
        archive_.Close();
        return 0;
    }
    std::memset(blockBuffer_.Data(), 0, bufferSize);
    LoadBlock(0);
    currentBlock_ = 0;
    SetOutputBuffer(nullptr, 0);
    OnOutputReady();
    return 1;
}

void ScriptTextEngine::Close()
{
    archive_.Close();
    blockBuffer_.Free();
}

void ScriptTextEngine::SetOutputBuffer(char* buffer, uint32_t size)
{
    if (!buffer || size <= kOutputSize) {
        output_ = internalOutput_;
        outputSize_ = kOutputSize;
    } else {
        output_ = buffer;
        outputSize_ = size;
    }
    write_ = output_;
}

void ScriptTextEngine::SetNumber(uint32_t value, uint32_t index)
{
    if (index < kNumberCount) numbers_[index] = value;
}

uint32_t ScriptTextEngine::GetNumber(uint32_t index) const { return index < kNumberCount ? numbers_[index] : 0; }

// ---- Reading ------------------------------------------------------------------------------

uint8_t ScriptTextEngine::ReadByte()
{
    const uint32_t at = readPosition_++;
    return at < blockBuffer_.Size() ? blockBuffer_.Data()[at] : 0;
}

uint16_t ScriptTextEngine::ReadWord()
{
    const uint8_t low = ReadByte();
    return uint16_t(low | ReadByte() << 8);
}

void ScriptTextEngine::StepBack(uint32_t n)
{
    if (readPosition_ >= n) readPosition_ -= n;
}

uint16_t ScriptTextEngine::WordAt(uint32_t offset) const
{
    const uint8_t* data = blockBuffer_.Data();
    const uint32_t size = blockBuffer_.Size();
    if (!data || offset >= size) return 0;
    return uint16_t(data[offset] | (offset + 1 < size ? data[offset + 1] << 8 : 0));
}

// ---- Blocks and messages ------------------------------------------------------------------

int ScriptTextEngine::LoadBlock(uint32_t block)
{
    uint8_t* data = blockBuffer_.Data();
    if (!data) return 0;
    const uint32_t at = block == 0 ? 0 : kBlockZeroSize;
    const uint32_t room = block == 0 ? kBlockZeroSize : blockBuffer_.Size() - kBlockZeroSize;
    if (block < kBlockCount) {
        const uint32_t size = archive_.GetEntrySize(int(block));
        // An entry larger than its place would overrun the buffer; one without a count would
        // leave the previous block's count in place.
        if (size >= 2 && size <= room && archive_.ReadEntry(int(block), data + at) == size) {
            // A script that runs past its block reads zeros, never the block before.
            std::memset(data + at + size, 0, room - size);
            return 1;
        }
    }
    // Refused, empty, missing or damaged: a block without messages.
    std::memset(data + at, 0, room);
    return 0;
}

void ScriptTextEngine::Locate(MessageId id)
{
    if (id < 1000) {
        if (id >= WordAt(0)) {
            stop_ = 1;
            return;
        }
        readPosition_ = WordAt(2 + 2 * id);
        return;
    }
    const uint32_t block = id / 1000;
    if (block >= kBlockCount) {
        stop_ = 1;
        return;
    }
    if (block != currentBlock_) {
        LoadBlock(block);
        currentBlock_ = block;
    }
    const uint32_t index = id % 1000;
    if (index >= WordAt(kBlockZeroSize)) {
        stop_ = 1;
        return;
    }
    readPosition_ = kBlockZeroSize + WordAt(kBlockZeroSize + 2 + 2 * index);
}

// ---- Output -------------------------------------------------------------------------------

void ScriptTextEngine::StartOutput()
{
    outputCount_ = 0;
    write_ = output_;
    std::memset(output_, 0, 4);
    outputLimit_ = kOutputLimit;
    katakana_ = 0;
    rawKana_ = 0;
    ifDepth_ = 0;
}

void ScriptTextEngine::PutByte(uint8_t b)
{
    // Writes past the buffer are dropped: there is always room for the terminating zero.
    if (write_ < output_ + outputSize_ - 1) *write_++ = char(b);
    if (++outputCount_ >= outputLimit_) stop_ = 1;
}

void ScriptTextEngine::FinishOutput()
{
    // A cut output may end in the lead byte of a character whose trail byte was dropped.
    const uint8_t* text = reinterpret_cast<const uint8_t*>(output_);
    const uint32_t length = uint32_t(write_ - output_);
    uint32_t i = 0;
    while (i < length) i += IsSjisLeadByte(text[i]) ? 2 : 1;
    if (i > length) --write_;
    *write_ = 0;
}

void ScriptTextEngine::PutText(const char* text)
{
    for (const char* p = text; *p; ++p) PutByte(uint8_t(*p));
}

void ScriptTextEngine::PutNumber(uint32_t value)
{
    char digits[16];
    FormatToBuffer(digits, "%y", value);
    PutText(digits);
}

void ScriptTextEngine::PutWidenedKana(uint8_t code)
{
    // The long vowel mark and a voicing mark standing alone have no kana of their own: they
    // become their full-width forms ー, ゛ and ゜.
    if (code == 0xB0 || code == kVoicedMark || code == kSemiVoicedMark) {
        PutByte(0x81);
        PutByte(code == 0xB0 ? 0x5B : code == kVoicedMark ? 0x4A : 0x4B);
        return;
    }
    uint8_t trail = WidenHalfWidthKana(code);
    const uint8_t next = ReadByte();
    if (next == kVoicedMark)
        trail = trail == 0x45 ? 0x94 : uint8_t(trail + 1);  // ウ with the mark is ヴ
    else if (next == kSemiVoicedMark)
        trail = uint8_t(trail + 2);
    else
        StepBack(1);
    if (katakana_) {
        PutByte(0x83);
        PutByte(trail);
    } else {
        PutByte(0x82);
        PutByte(uint8_t(trail < 0x80 ? trail + 0x5F : trail + 0x5E));
    }
}

// ---- The interpreter ----------------------------------------------------------------------

void ScriptTextEngine::Push(uint32_t value)
{
    if (stackDepth_ < kStackSize) stack_[stackDepth_++] = value;
}

uint32_t ScriptTextEngine::Pop() { return stackDepth_ ? stack_[--stackDepth_] : 0; }

void ScriptTextEngine::Runaway() { throw ScriptRunaway{}; }

void ScriptTextEngine::Interpret()
{
    StartOutput();
    Push(kStackMarker);
    uint32_t steps = 0;
    // A message that could not be located renders empty.
    while (!stop_) {
        if (++steps >= kRunawayRounds) Runaway();
        const uint8_t b = ReadByte();
        if (b >= 0xA6 && b <= 0xDF) {
            if (rawKana_)
                PutByte(b);
            else
                PutWidenedKana(b);
        } else if (b >= 32) {
            PutByte(b);
            if (IsSjisLeadByte(b)) PutByte(ReadByte());
        } else if (DoControl(b) == 1) {
            break;
        }
    }
    FinishOutput();
}

int ScriptTextEngine::DoControl(uint8_t b)
{
    katakana_ = 0;
    switch (b) {
    case 1:
        return DoCommand();
    case 2: {
        StepBack(1);
        char text[kTextBufferSize] = {};
        tookText_ = false;
        const uint32_t value = Evaluate(text);
        if (tookText_)
            PutText(text);
        else
            PutNumber(value);
        return 0;
    }
    case 5:
        StepBack(1);
        switch (ReadKeyword()) {
        case kKeywordEnd:
            return Return();
        case kKeywordElse:
        case kKeywordElseIf:
            if (ifDepth_ > 0) SkipBlock(0);
            break;
        case kKeywordIf:
            DoIf();
            break;
        case kKeywordClose:
            if (ifDepth_ > 0) --ifDepth_;
            break;
        case kNoKeyword:
            stop_ = 1;
            break;
        default:  // open brace
            break;
        }
        return 0;
    case 8:
    case 9:
    case 10:
        PutByte(b);
        return 0;
    case 26:
    case 27: {
        const uint8_t letter = ReadByte();
        if (letter == 'C' || letter == 'V' || letter == 'W') {
            PutByte(b);
            PutByte(letter);
        } else if (letter == 'H') {
            katakana_ = 0;
            rawKana_ = 0;
        } else if (letter == 'K') {
            katakana_ = 1;
        } else if (letter == 'k') {
            katakana_ = 1;
            rawKana_ = 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

int ScriptTextEngine::DoCommand()
{
    switch (ReadByte()) {
    case 'C': {
        ++callCount_;
        // A call beyond the limit, or one whose two entries would not both fit on the stack
        // (its return would pop a read position as a block), is refused; its number is
        // consumed so that it is not run as text.
        if (callCount_ > kCommandLimit || stackDepth_ + 2 > kStackSize) {
            ReadWord();
            break;
        }
        Push(readPosition_ + 2);
        Push(currentBlock_);
        Locate(ReadWord());
        break;
    }
    case 'F':
        Pause();
        break;
    case 'J': {
        ++jumpCount_;
        const uint16_t id = ReadWord();
        if (jumpCount_ <= kCommandLimit) Locate(id);
        break;
    }
    case 'M':
        Assign();
        break;
    case 'R':
        numbers_[0] = Evaluate(nullptr);
        return Return();
    case 'S': {
        const uint32_t sections = Evaluate(nullptr);
        for (uint32_t i = 0; i < sections; ++i) SkipSection();
        break;
    }
    default:
        break;
    }
    return 0;
}

int ScriptTextEngine::Return()
{
    const uint32_t block = Pop();
    if (block == kStackMarker) return 1;
    if (block != 0 && block != currentBlock_) LoadBlock(block);
    currentBlock_ = block;
    readPosition_ = Pop();
    return 0;
}

uint8_t ScriptTextEngine::ReadKeyword()
{
    if (ReadByte() != 5) {
        StepBack(1);
        return kNoKeyword;
    }
    if (ReadByte() != 5) {
        StepBack(2);
        return kNoKeyword;
    }
    const uint8_t k = ReadByte();
    if (k < kKeywordIf || k > kKeywordElseIf) {
        StepBack(3);
        return kNoKeyword;
    }
    if (k == kKeywordClose) {
        // A close brace followed by else reads as one else.
        if (lookAhead_) {
            lookAhead_ = 0;
            return kKeywordClose;
        }
        lookAhead_ = 1;
        const uint8_t next = ReadKeyword();
        lookAhead_ = 0;
        if (next == kKeywordElse) return kKeywordElse;
        if (next != kNoKeyword) StepBack(3);
        return kKeywordClose;
    }
    if (k == kKeywordElse) {
        // Else takes an if after it as else-if, and an open brace with it.
        NestingGuard guard(nesting_);
        if (guard.TooDeep()) Runaway();
        const uint8_t next = ReadKeyword();
        if (next == kKeywordIf) return kKeywordElseIf;
        if (next != kKeywordOpen && next != kNoKeyword) StepBack(3);
        return kKeywordElse;
    }
    return k;
}

uint8_t ScriptTextEngine::SeekKeyword()
{
    for (uint32_t stepped = 0;;) {
        const uint8_t k = ReadKeyword();
        if (k != kNoKeyword) return k;
        ReadByte();
        if (++stepped >= kRunawayRounds) Runaway();
    }
}

void ScriptTextEngine::DoIf()
{
    if (EvaluateCondition()) {
        ReadKeyword();  // the open brace; anything that is no keyword stays
        ++ifDepth_;
    } else if (ReadKeyword() == kKeywordOpen) {
        SkipBlock(1);
    } else {
        SkipSection();
    }
}

void ScriptTextEngine::SkipBlock(int mode)
{
    uint32_t nesting = 1;
    while (nesting > 0) {
        switch (SeekKeyword()) {
        case kKeywordElse:
            if (nesting == 1 && mode == 1) {
                ++ifDepth_;
                return;
            }
            break;
        case kKeywordElseIf:
            if (nesting == 1 && mode == 1) return;
            break;
        case kKeywordIf:
            if (SeekKeyword() == kKeywordOpen) {
                ++nesting;
            } else {
                // A brace-less if is followed by two sections.
                SkipSection();
                SkipSection();
            }
            break;
        case kKeywordClose:
            --nesting;
            break;
        default:
            break;
        }
    }
}

void ScriptTextEngine::SkipSection()
{
    for (uint32_t rounds = 0;;) {
        if (++rounds >= kRunawayRounds) Runaway();
        if (ReadKeyword() == kKeywordEnd) return;
        if (ReadByte() == 1) {
            const uint8_t letter = ReadByte();
            if (letter == 'J' || letter == 'C')
                ReadWord();
            else
                StepBack(1);
        }
    }
}

uint32_t ApplyScriptOperator(uint8_t op, uint32_t left, uint32_t right)
{
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        return right ? left / right : left;
    case '%':
        return right ? left % right : left;
    default:
        return left;
    }
}

int CompareScriptValues(uint8_t op, uint32_t left, uint32_t right)
{
    switch (op) {
    case '!':
        return left != right;
    case '<':
        return left < right;
    case '=':
        return left == right;
    case '>':
        return left > right;
    case '{':
        return left <= right;
    case '}':
        return left >= right;
    default:
        return 0;
    }
}

bool ScriptTextEngine::NextOperator(uint8_t marker, uint32_t& rounds, uint8_t& op)
{
    if (ReadByte() != marker) {
        StepBack(1);
        return false;
    }
    if (++rounds >= kRunawayRounds) Runaway();
    op = ReadByte();
    return true;
}

uint32_t ScriptTextEngine::Evaluate(char* text)
{
    NestingGuard guard(nesting_);
    if (guard.TooDeep()) Runaway();
    uint32_t value = ReadOperand(text);
    uint32_t operators = 0;
    uint8_t op = 0;
    while (NextOperator(3, operators, op)) value = ApplyScriptOperator(op, value, ReadOperand(text));
    return value;
}

int ScriptTextEngine::EvaluateComparison()
{
    const uint32_t left = Evaluate(nullptr);
    if (ReadByte() != 4) {
        StepBack(1);
        return left != 0;
    }
    const uint8_t op = ReadByte();
    return CompareScriptValues(op, left, Evaluate(nullptr));
}

int ScriptTextEngine::EvaluateCondition()
{
    int result = EvaluateComparison();
    uint32_t joins = 0;
    uint8_t op = 0;
    while (NextOperator(6, joins, op)) {
        const int next = EvaluateComparison();  // always evaluated
        if (op == '&')
            result = result && next;
        else if (op == '|')
            result = result || next;
    }
    return result;
}

uint32_t ScriptTextEngine::ReadLiteral(uint8_t first)
{
    char digits[12];
    int n = 0;
    if (IsDigit(first)) digits[n++] = char(first);
    for (int more = 0; more < 10; ++more) {
        const uint8_t c = ReadByte();
        if (!IsDigit(c)) {
            StepBack(1);
            break;
        }
        digits[n++] = char(c);
    }
    digits[n] = 0;
    return uint32_t(ParseNumber(digits));
}

uint32_t ScriptTextEngine::EvaluateNumber(MessageId id)
{
    stop_ = 0;
    nesting_ = 0;
    lookAhead_ = 0;
    try {
        Locate(id);
        stackDepth_ = 0;
        Interpret();
    } catch (const ScriptRunaway&) {
        FinishOutput();
    }
    return numbers_[0];
}

const char* ScriptTextEngine::Render(MessageId id)
{
    stop_ = 0;
    nesting_ = 0;
    lookAhead_ = 0;
    if (!IsOpen()) {
        StartOutput();
        FinishOutput();
    } else {
        try {
            Locate(id);
            stackDepth_ = 0;
            callCount_ = 0;
            jumpCount_ = 0;
            Interpret();
        } catch (const ScriptRunaway&) {
            write_ = output_;
            PutText(kRunawayText);
            FinishOutput();
        }
    }
    OnOutputReady();
    return output_;
}

// ---- MessageEngine ------------------------------------------------------------------------

MessageEngine g_MessageEngine;

namespace {
MessageTextHook g_MessageTextHook = nullptr;
}

void SetMessageTextHook(MessageTextHook hook) { g_MessageTextHook = hook; }

const char* GetMessageText(MessageId id)
{
    if (g_MessageTextHook) g_MessageTextHook(id);
    return g_MessageEngine.GetMessageText(id);
}

MessageEngine::MessageEngine(const char* fileName) : source_(&g_NoWorld) { SetFileName(fileName); }

void MessageEngine::SetDataSource(ScriptDataSource* source) { source_ = source ? source : &g_NoWorld; }

int MessageEngine::SetSubject(SubjectKind kind, uint32_t id, uint32_t slot)
{
    const int k = int(kind);
    if (k >= kSubjectKindCount) return int(slot);
    const SubjectKindInfo& info = kSubjectKinds[k];
    if (slot < info.slotCount && id <= info.noneId) slots_[k][slot] = uint16_t(id);
    return int(slot);
}

uint16_t MessageEngine::GetSubject(SubjectKind kind, uint32_t slot) const
{
    const int k = int(kind);
    if (k >= kSubjectKindCount) return 0;
    const SubjectKindInfo& info = kSubjectKinds[k];
    return slot < info.slotCount ? slots_[k][slot] : info.noneId;
}

const char* MessageEngine::Render(MessageId id)
{
    SetSpecialPersonSubject(source_->GetSelectedSpecialPerson(), 4);
    SetFarmManagerSubject(source_->GetPlayerFarmManager(), 4);
    SetFarmSubject(41, 3);
    SetOwnerSubject(56, 4);
    SetOwnerSubject(57, 5);
    return ScriptTextEngine::Render(id);
}

uint32_t MessageEngine::EvaluateNumber(MessageId) { return 0; }

void MessageEngine::Pause()
{
    if (ReadByte() != 0) return;
    const uint32_t seconds = Evaluate(nullptr);
    // Ten input frames a second; a wait beyond the frame counter's range is as good as endless.
    const uint32_t most = uint32_t(INT_MAX) / 60;
    WaitInputFrames(int(seconds < most ? seconds : most) * 10, g_MainWindowHandle);
}

void MessageEngine::Assign()
{
    if (ReadByte() != 2) return;
    const uint8_t code = ReadByte();
    const uint32_t value = Evaluate(nullptr);
    const VariableCode v = DecodeVariableCode(code);
    if (v.cls == VariableClass::Subject)
        SetSubject(v.kind, value & 0xFFFF, v.slot);
    else if (v.cls == VariableClass::Number)
        numbers_[v.slot] = value;
}

uint32_t MessageEngine::ReadOperand(char* text)
{
    const uint8_t b = ReadByte();
    if (b == 2) return ReadVariable(text);
    if (b == '%' || IsDigit(b)) return ReadLiteral(b);
    return 0;
}

uint32_t MessageEngine::ReadVariable(char* text)
{
    const uint8_t code = ReadByte();
    const VariableCode v = DecodeVariableCode(code);
    switch (v.cls) {
    case VariableClass::Subject:
    case VariableClass::Player:
    case VariableClass::Number: {
        const uint8_t property = ReadByte();
        // A reference followed directly by a control byte is the subject's id (0 for the
        // player and the number variables).
        if (property < kFirstPropertyCode) {
            StepBack(1);
            return v.cls == VariableClass::Subject ? GetSubject(v.kind, v.slot) : 0;
        }
        if (v.cls == VariableClass::Subject) return ReadProperty(v.kind, GetSubject(v.kind, v.slot), property, text);
        if (v.cls == VariableClass::Player) return ReadProperty(SubjectKind::Player, 0, property, text);
        const uint32_t value = numbers_[v.slot];
        if (property == kNumberValueProperty) return value;
        if (property >= kFirstNumberTextProperty && property < kFirstNumberTextProperty + 4 && text) {
            FormatToBuffer(text, kTextBufferSize, kNumberTextFormats[property - kFirstNumberTextProperty], value);
            TookText();
        }
        return 0;
    }
    case VariableClass::Random: {
        const uint32_t n = Evaluate(nullptr);
        return code == kChanceCode ? source_->DrawChance(n) : source_->DrawBelow(n);
    }
    case VariableClass::Calendar:
        return source_->GetCalendarValue(code);
    default:
        return 0;
    }
}

uint32_t MessageEngine::ReadProperty(SubjectKind kind, uint16_t id, uint8_t code, char* text)
{
    const ScriptProperty* property = FindScriptProperty(kind, code);
    if (!property) return 0;
    if (!property->IsText()) return source_->GetNumber(kind, id, code);
    // Comparisons have no text buffer: a text there is not even asked for.
    if (text) {
        StrCopyN(text, source_->GetText(kind, id, code), kTextBufferSize - 1);
        TookText();
    }
    return 0;
}
