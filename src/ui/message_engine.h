// The message engine: every text the game shows is a numbered message of FRLDATAA.FRL, a
// small compiled script of Shift-JIS text and control bytes that insert values of the world,
// choose by conditions, call other messages and switch the kana style.
//
// The file is a packed archive of 60 blocks; message id / 1000 is the block, id % 1000 the
// message in it. A block is a little-endian count, the count start offsets, then the scripts.
// Block 0 stays at the start of one block buffer (at most 133 bytes); every other block is
// loaded at byte 133 over the one before it.
//
// Script bytes: 0xA6..0xDF half-width kana, widened to hiragana (katakana after ESC K until
// the next control byte; copied unchanged after ESC k until ESC H); other bytes from 32
// text; below 32 control bytes: 1 a command letter (C call, J jump, F pause, M assign,
// R return a value, S select a section), 2 an inline value, 5 5 k a keyword (4 if, 5 end,
// 6 open brace, 7 close brace, 8 else, 9 else-if), 8 9 10 layout, 26 27 escapes. Operands
// are 2 + a variable code (+ a property byte) or decimal digits; 3 joins arithmetic (left to
// right, no precedence), 4 a comparison, 6 conditions.
//
// ScriptTextEngine holds the file, the interpreter and the number variables; MessageEngine
// adds the subjects the scripts speak of, read through a ScriptDataSource.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "framework/packed_archive.h"
#include "ui/script_data_source.h"
#include "ui/script_properties.h"

using MessageId = uint32_t;

// The full-width katakana trail byte (row 0x83) of a half-width kana 0xA6..0xDD; 0 for the
// codes without one (0xB0 and the voicing marks 0xDE, 0xDF).
uint8_t WidenHalfWidthKana(uint8_t code);

// The scripts' arithmetic on unsigned values: + - * / % (dividing by 0 leaves the left
// value); any other operator leaves the left value.
uint32_t ApplyScriptOperator(uint8_t op, uint32_t left, uint32_t right);
// The comparisons ! < = > { } (unequal, less, equal, greater, at most, at least); any other
// operator is false.
int CompareScriptValues(uint8_t op, uint32_t left, uint32_t right);

class ScriptTextEngine {
public:
    static constexpr uint32_t kBlockCount = 60;
    static constexpr uint32_t kBlockZeroSize = 133;
    static constexpr uint32_t kStackSize = 128;
    static constexpr uint32_t kOutputSize = 512;
    static constexpr uint16_t kOutputLimit = 510;
    static constexpr uint32_t kTextBufferSize = 64;
    static constexpr uint32_t kNumberCount = 20;
    static constexpr uint32_t kRunawayRounds = 10000;
    static constexpr uint32_t kCommandLimit = 1000;
    static constexpr uint32_t kStackMarker = 0xFFFF;

    // Keyword results.
    static constexpr uint8_t kKeywordIf = 4;
    static constexpr uint8_t kKeywordEnd = 5;
    static constexpr uint8_t kKeywordOpen = 6;
    static constexpr uint8_t kKeywordClose = 7;
    static constexpr uint8_t kKeywordElse = 8;
    static constexpr uint8_t kKeywordElseIf = 9;
    static constexpr uint8_t kNoKeyword = 255;

    ScriptTextEngine() = default;
    virtual ~ScriptTextEngine();
    ScriptTextEngine(const ScriptTextEngine&) = delete;
    ScriptTextEngine& operator=(const ScriptTextEngine&) = delete;

    // 1 when no name was stored yet (the name is kept, not copied); 0 otherwise.
    int SetFileName(const char* name);
    // Opens the archive, takes a block buffer of that size and loads block 0. 0 without a
    // file name, when the archive cannot be opened, or when the buffer cannot be had or holds
    // less than block 0 and a count; an engine that did not open renders every text empty.
    int Open(uint32_t bufferSize);
    void Close();
    bool IsOpen() const { return blockBuffer_.Data() != nullptr; }
    // A null buffer or one of 512 bytes or less selects the internal buffer.
    void SetOutputBuffer(char* buffer, uint32_t size);

    void SetNumber(uint32_t value, uint32_t index);
    uint32_t GetNumber(uint32_t index) const;

    // After opening and after every render.
    virtual void OnOutputReady() = 0;
    // The F and M commands.
    virtual void Pause() {}
    virtual void Assign() {}
    // One operand of an expression; a text-valued operand writes into `text` when there is
    // one (64 bytes) and calls TookText, even for an empty text.
    virtual uint32_t ReadOperand(char* text) = 0;
    // Runs a message and returns number variable 0.
    virtual uint32_t EvaluateNumber(MessageId id);
    // Renders a message into the output buffer: a NUL-terminated Shift-JIS text, valid until
    // the next render. A script that runs away renders as "・・・".
    virtual const char* Render(MessageId id);

protected:
    // Reading the block buffer: 0 at and past its end.
    uint8_t ReadByte();
    uint16_t ReadWord();
    void StepBack(uint32_t n);
    uint16_t WordAt(uint32_t offset) const;

    void Locate(MessageId id);
    int LoadBlock(uint32_t block);

    void Interpret();
    void StartOutput();
    void FinishOutput();
    void PutByte(uint8_t b);
    void PutText(const char* text);
    void PutNumber(uint32_t value);
    void PutWidenedKana(uint8_t code);
    void TookText() { tookText_ = true; }

    int DoControl(uint8_t b);
    int DoCommand();
    int Return();
    void DoIf();
    void SkipBlock(int mode);
    void SkipSection();
    uint8_t ReadKeyword();
    // The next keyword, stepping over single bytes that start none.
    uint8_t SeekKeyword();

    // The operator after a marker byte (3 arithmetic, 6 joins), counting the rounds; false
    // when the next byte is no marker (it is put back).
    bool NextOperator(uint8_t marker, uint32_t& rounds, uint8_t& op);
    uint32_t Evaluate(char* text);
    int EvaluateComparison();
    int EvaluateCondition();
    uint32_t ReadLiteral(uint8_t first);

    void Push(uint32_t value);
    uint32_t Pop();
    [[noreturn]] void Runaway();

    uint32_t stack_[kStackSize] = {};
    char internalOutput_[kOutputSize] = {};
    uint32_t outputCount_ = 0;
    uint32_t stackDepth_ = 0;
    uint32_t currentBlock_ = 0;
    uint32_t readPosition_ = 0;
    uint16_t outputLimit_ = kOutputLimit;
    int16_t ifDepth_ = 0;
    char* output_ = internalOutput_;
    uint32_t outputSize_ = kOutputSize;
    char* write_ = internalOutput_;
    const char* fileName_ = nullptr;
    int32_t katakana_ = 0;
    int32_t rawKana_ = 0;
    int32_t stop_ = 0;
    MemoryBlock blockBuffer_;
    PackedArchive archive_;
    uint32_t callCount_ = 0;
    uint32_t jumpCount_ = 0;
    uint32_t numbers_[kNumberCount] = {};
    // Nesting of expressions inside random draws and of else keywords read ahead: bounded so
    // that a damaged script cannot exhaust the stack.
    uint32_t nesting_ = 0;
    // An operand of the inline value was a text: it is printed as it is, and an empty text
    // prints nothing rather than the value 0.
    bool tookText_ = false;

    static int32_t lookAhead_;
};

class MessageEngine : public ScriptTextEngine {
public:
    static constexpr uint32_t kMaxSlots = 6;

    explicit MessageEngine(const char* fileName = "FRLDATAA.FRL");

    // Where the scripts' questions go; null answers everything with 0 and "".
    void SetDataSource(ScriptDataSource* source);
    ScriptDataSource& DataSource() const { return *source_; }

    // Subject slots: a setter stores when the slot is in range and the id within the kind's
    // range (0..none id), and returns the slot; a getter of a slot out of range gives the
    // kind's none id.
    int SetSubject(SubjectKind kind, uint32_t id, uint32_t slot);
    uint16_t GetSubject(SubjectKind kind, uint32_t slot) const;
    int SetRaceHorseSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::RaceHorse, id, slot); }
    int SetStallionSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Stallion, id, slot); }
    int SetMareSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Broodmare, id, slot); }
    int SetFoalSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Foal, id, slot); }
    int SetPedigreeSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Pedigree, id, slot); }
    int SetJockeySubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Jockey, id, slot); }
    int SetSpecialPersonSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::SpecialPerson, id, slot); }
    int SetFarmManagerSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::FarmManager, id, slot); }
    int SetFarmSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Farm, id, slot); }
    int SetTrainerSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Trainer, id, slot); }
    int SetOwnerSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Owner, id, slot); }
    int SetOrganizationSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Organization, id, slot); }
    int SetRaceSubject(uint32_t id, uint32_t slot) { return SetSubject(SubjectKind::Race, id, slot); }
    uint16_t GetRaceHorseSubject(uint32_t slot) const { return GetSubject(SubjectKind::RaceHorse, slot); }
    uint16_t GetStallionSubject(uint32_t slot) const { return GetSubject(SubjectKind::Stallion, slot); }
    uint16_t GetMareSubject(uint32_t slot) const { return GetSubject(SubjectKind::Broodmare, slot); }
    uint16_t GetFoalSubject(uint32_t slot) const { return GetSubject(SubjectKind::Foal, slot); }
    uint16_t GetPedigreeSubject(uint32_t slot) const { return GetSubject(SubjectKind::Pedigree, slot); }
    uint16_t GetJockeySubject(uint32_t slot) const { return GetSubject(SubjectKind::Jockey, slot); }
    uint16_t GetSpecialPersonSubject(uint32_t slot) const { return GetSubject(SubjectKind::SpecialPerson, slot); }
    uint16_t GetFarmManagerSubject(uint32_t slot) const { return GetSubject(SubjectKind::FarmManager, slot); }
    uint16_t GetFarmSubject(uint32_t slot) const { return GetSubject(SubjectKind::Farm, slot); }
    uint16_t GetTrainerSubject(uint32_t slot) const { return GetSubject(SubjectKind::Trainer, slot); }
    uint16_t GetOwnerSubject(uint32_t slot) const { return GetSubject(SubjectKind::Owner, slot); }
    uint16_t GetOrganizationSubject(uint32_t slot) const { return GetSubject(SubjectKind::Organization, slot); }
    uint16_t GetRaceSubject(uint32_t slot) const { return GetSubject(SubjectKind::Race, slot); }

    // The render of the game: sets the standard subjects (the selected special person in
    // special-person slot 4, the manager of farm 41 in farm-manager slot 4, farm 41 in farm
    // slot 3, the player's owner 56 and the club's owner 57 in owner slots 4 and 5), then
    // renders.
    const char* GetMessageText(MessageId id) { return Render(id); }

    void OnOutputReady() override {}
    void Pause() override;
    void Assign() override;
    uint32_t ReadOperand(char* text) override;
    uint32_t EvaluateNumber(MessageId id) override;
    const char* Render(MessageId id) override;

private:
    uint32_t ReadVariable(char* text);
    uint32_t ReadProperty(SubjectKind kind, uint16_t id, uint8_t code, char* text);

    ScriptDataSource* source_;
    uint16_t slots_[kSubjectKindCount][kMaxSlots] = {};
};

// The game's one engine, opened at start-up on FRLDATAA.FRL.
extern MessageEngine g_MessageEngine;

// The text of a message: g_MessageEngine.GetMessageText.
const char* GetMessageText(MessageId id);
// Tests only: a function told every message id GetMessageText is asked for (null: none), which
// lets a test keep the transcript of a dialogue.
using MessageTextHook = void (*)(MessageId id);
void SetMessageTextHook(MessageTextHook hook);
