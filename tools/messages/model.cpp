/*
 * Runs message trees directly, without their encoded bytes, and produces the text they show.
 * Render resets the state, fills the subject slots and starts the message; RunBody walks the
 * items, and Evaluate, Operand and Condition work out values, asking world_ for names, numbers and
 * draws. Alongside the text, path_ records the outcome of conditions, selects and draws.
 * Evaluation order matters throughout, because it fixes the order in which world_ is asked for
 * draws.
 */
#include "model.h"

#include <cstring>

#include "encoder.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "ui/message_engine.h"

namespace msgc {

uint16_t ScenarioSlotId(SubjectKind kind, uint8_t slot)
{
    // Distinct ids inside each kind's range; special persons are an index 0..2.
    return kind == SubjectKind::SpecialPerson ? uint16_t(slot % 3) : uint16_t(slot + 1);
}

std::string Model::Render(uint32_t id)
{
    // One Model can render many messages in turn. world_ is not reset here, so whatever state it
    // keeps carries over from one render to the next.
    out_.clear();
    path_.clear();
    calls_ = jumps_ = 0;
    for (bool& set : numberSet_) set = false;
    for (const SubjectKindInfo& info : kSubjectKinds)
        for (uint8_t s = 0; s < info.slotCount; ++s) slots_[int(info.kind)][s] = ScenarioSlotId(info.kind, s);
    // The standard subjects, in the order GetMessageText sets them.
    SetSubject(SubjectKind::SpecialPerson, world_.GetSelectedSpecialPerson(), 4);
    SetSubject(SubjectKind::FarmManager, world_.GetPlayerFarmManager(), 4);
    SetSubject(SubjectKind::Farm, 41, 3);
    SetSubject(SubjectKind::Owner, 56, 4);
    SetSubject(SubjectKind::Owner, 57, 5);
    Run(id);
    return out_;
}

void Model::SetSubject(SubjectKind kind, uint32_t id, uint8_t slot)
{
    const SubjectKindInfo& info = GetSubjectKindInfo(kind);
    // A slot or id out of range is ignored and the slot keeps its old subject; noneId itself is
    // accepted.
    if (slot < info.slotCount && id <= info.noneId) slots_[int(kind)][slot] = uint16_t(id);
}

uint32_t Model::Number(uint8_t index)
{
    // The world is asked at the first read only, and the value then holds for the rest of the
    // render. A number set before it is read never asks.
    if (!numberSet_[index]) {
        numbers_[index] = world_.InitialNumber(index);
        numberSet_[index] = true;
    }
    return numbers_[index];
}

void Model::Run(uint32_t id)
{
    const auto it = messages_.find(id);
    // An unknown id shows nothing. The Flow result is dropped, so leaving a called message ends
    // that message and not its caller.
    if (it != messages_.end()) RunBody(it->second->body);
}

Model::Flow Model::RunBody(const Body& body)
{
    for (const Item& item : body) {
        switch (item.kind) {
        case ItemKind::Text:
            for (const TextChar& c : item.chars) {
                if (c.code >= 0x100) out_ += char(c.code >> 8);
                out_ += char(c.code & 0xFF);
            }
            break;
        case ItemKind::Newline:
            out_ += '\n';
            break;
        case ItemKind::Tab:
            out_ += '\t';
            break;
        case ItemKind::Wait:
            out_ += "\x1B" "V";
            break;
        case ItemKind::Value: {
            // A text operand fills this buffer and takes the place of the numeric value. If the
            // buffer stays empty, the value is printed instead, which is 0 for a lone text
            // property with an empty string.
            char text[ScriptTextEngine::kTextBufferSize] = {};
            const uint32_t value = Evaluate(item.expr, text);
            if (text[0]) {
                out_ += text;
            } else {
                char digits[16];
                FormatToBuffer(digits, "%y", value);
                out_ += digits;
            }
            break;
        }
        case ItemKind::If: {
            bool taken = false;
            // Stops at the first condition that holds, so draws in later ones are not made. A
            // false condition followed by a true one adds "FT" to the path.
            for (size_t i = 0; i < item.conditions.size() && !taken; ++i) {
                taken = Condition(item.conditions[i]);
                path_ += taken ? 'T' : 'F';
                if (taken && RunBody(item.branches[i]) == Flow::Leave) return Flow::Leave;
            }
            if (!taken && item.HasElse() && RunBody(item.branches.back()) == Flow::Leave) return Flow::Leave;
            break;
        }
        case ItemKind::Select: {
            // Every section ends its message; a value past the cases takes the default.
            // A guarded select evaluates its value twice: in the guard and in the select.
            uint32_t value = Evaluate(item.expr, nullptr);
            if (!SelectNeedsNoGuard(item) && value < item.cases.size()) value = Evaluate(item.expr, nullptr);
            // With three cases and no exemption from the guard, draws of 1 and then 2 leave
            // "D1;D2;S2;", while a first draw of 4 leaves "D4;S4;" and runs the default.
            path_ += 'S' + std::to_string(value) + ';';
            if (value < item.cases.size())
                RunBody(item.cases[value]);
            else
                RunBody(item.elseBody);
            return Flow::Leave;
        }
        case ItemKind::Call:
            // The count covers the whole render, so a message that calls itself comes to a stop.
            // Past the limit a call is skipped, and a jump falls through to the next item.
            if (++calls_ <= ScriptTextEngine::kCommandLimit) Run(item.messageId);
            break;
        case ItemKind::Jump:
            if (++jumps_ <= ScriptTextEngine::kCommandLimit) {
                Run(item.messageId);
                return Flow::Leave;
            }
            break;
        case ItemKind::Return:
            // The result travels in number 0, where the caller can read it after the call.
            numbers_[0] = Evaluate(item.expr, nullptr);
            numberSet_[0] = true;
            return Flow::Leave;
        case ItemKind::Set: {
            const uint32_t value = Evaluate(item.expr, nullptr);
            if (item.target.kind == OperandKind::Number) {
                numbers_[item.target.slot] = value;
                numberSet_[item.target.slot] = true;
            } else {
                // Cut to 16 bits before the range check, so 65537 arrives as id 1.
                SetSubject(item.target.subject, value & 0xFFFF, item.target.slot);
            }
            break;
        }
        case ItemKind::Pause:
            // The value is unused, but draws inside it must still happen and enter the path.
            Evaluate(item.expr, nullptr);
            break;
        case ItemKind::RawOn:
        case ItemKind::RawOff:
            break;
        }
    }
    return Flow::Next;
}

uint32_t Model::Evaluate(const Expr& e, char* text)
{
    // Strictly left to right, without precedence; the expression needs at least one operand. When
    // several operands yield text, the last one wins.
    uint32_t value = Operand(e.operands[0], text);
    for (size_t i = 1; i < e.operands.size(); ++i)
        value = ApplyScriptOperator(uint8_t(e.ops[i - 1]), value, Operand(e.operands[i], text));
    return value;
}

uint32_t Model::Operand(const msgc::Operand& o, char* text)
{
    switch (o.kind) {
    case OperandKind::Literal:
        return o.literal;
    case OperandKind::Subject:
    case OperandKind::Player: {
        const uint16_t id = o.kind == OperandKind::Player ? 0 : slots_[int(o.subject)][o.slot];
        if (!o.property) return id;
        const SubjectKind kind = o.kind == OperandKind::Player ? SubjectKind::Player : o.subject;
        if (!o.property->IsText()) return world_.GetNumber(kind, id, o.property->code);
        // Without a buffer, as in conditions, a text property simply counts as 0.
        if (text) StrCopyN(text, world_.GetText(kind, id, o.property->code), ScriptTextEngine::kTextBufferSize - 1);
        return 0;
    }
    case OperandKind::Number: {
        const uint32_t value = Number(o.slot);
        if (o.numberForm == 0) return value;
        if (text) FormatToBuffer(text, ScriptTextEngine::kTextBufferSize, kNumberTextFormats[o.numberForm - 1], value);
        return 0;
    }
    case OperandKind::Chance:
    case OperandKind::Below: {
        // The argument comes first, so a draw nested in it is made and recorded before the outer
        // one.
        const uint32_t n = Evaluate(*o.argument, nullptr);
        const uint32_t drawn = o.kind == OperandKind::Chance ? world_.DrawChance(n) : world_.DrawBelow(n);
        path_ += 'D' + std::to_string(drawn) + ';';
        return drawn;
    }
    case OperandKind::Calendar:
        return world_.GetCalendarValue(o.calendarCode);
    }
    return 0;
}

bool Model::Condition(const msgc::Condition& c)
{
    bool result = false;
    for (size_t i = 0; i < c.parts.size(); ++i) {
        const Comparison& cmp = c.parts[i];
        // Both sides of every comparison are evaluated even when the result is already settled, so
        // draws do not depend on earlier parts. Joins also run left to right: a true part, or a
        // false one, and a false one gives false.
        const uint32_t left = Evaluate(cmp.left, nullptr);
        const bool r = cmp.op ? CompareScriptValues(uint8_t(cmp.op), left, Evaluate(cmp.right, nullptr)) != 0 : left != 0;
        if (i == 0)
            result = r;
        else if (c.joins[i - 1] == '&')
            result = result && r;
        else
            result = result || r;
    }
    return result;
}

}  // namespace msgc
