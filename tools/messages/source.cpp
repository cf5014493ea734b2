/*
 * Turns a parsed operand into the bytes that stand for it in a script: Code gives the variable
 * code and PropertyByte the byte after it. Both give 0 when the operand has no such byte, as a
 * literal does.
 */
#include "source.h"

namespace msgc {

uint8_t SubjectCode(SubjectKind kind, uint8_t slot) { return uint8_t(GetSubjectKindInfo(kind).firstCode + slot); }

uint8_t Operand::Code() const
{
    switch (kind) {
    case OperandKind::Subject:
        return SubjectCode(subject, slot);
    case OperandKind::Player:
        return kPlayerCode;
    case OperandKind::Number:
        return uint8_t(kFirstNumberCode + slot);
    case OperandKind::Chance:
        return kChanceCode;
    case OperandKind::Below:
        return kBelowCode;
    case OperandKind::Calendar:
        return calendarCode;
    default:
        return 0;
    }
}

uint8_t Operand::PropertyByte() const
{
    switch (kind) {
    case OperandKind::Subject:
    case OperandKind::Player:
        return property ? property->code : 0;
    case OperandKind::Number:
        // Text forms count from 1, so form 1 is the first text property itself and form 4 lies
        // three above it.
        return uint8_t(numberForm == 0 ? kNumberValueProperty : kFirstNumberTextProperty + numberForm - 1);
    default:
        return 0;
    }
}

bool Operand::IsText() const
{
    if (kind == OperandKind::Number) return numberForm != 0;
    return (kind == OperandKind::Subject || kind == OperandKind::Player) && property && property->IsText();
}

}  // namespace msgc
