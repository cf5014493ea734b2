// A message source as the compiler holds it after parsing: each message a tree of items
// (text, values, conditions, selects, calls, ...) whose expressions are already in the
// engine's shape, operands joined left to right.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/script_properties.h"

namespace msgc {

using Bytes = std::vector<uint8_t>;

struct Position {
    int line = 0;
    int column = 0;
};

struct Expr;

enum class OperandKind : uint8_t { Literal, Subject, Player, Number, Chance, Below, Calendar };

struct Operand {
    OperandKind kind = OperandKind::Literal;
    uint32_t literal = 0;
    SubjectKind subject = SubjectKind::Player;
    uint8_t slot = 0;                          // subject slot or number variable
    const ScriptProperty* property = nullptr;  // subjects and the player; null: the subject's id
    uint8_t numberForm = 0;                    // number variables: 0 the value, 1..4 the text forms k d u y
    uint8_t calendarCode = 0;
    std::shared_ptr<Expr> argument;  // chance and below
    Position pos;

    // The variable code after control byte 2 (not for literals).
    uint8_t Code() const;
    // The property byte that follows the code; 0 when none follows.
    uint8_t PropertyByte() const;
    bool IsText() const;
    bool IsIdOnly() const { return kind == OperandKind::Subject && !property; }
    bool IsDraw() const { return kind == OperandKind::Chance || kind == OperandKind::Below; }
};

// Operands applied left to right: operands[0] ops[0] operands[1] ops[1] ...
struct Expr {
    std::vector<Operand> operands;
    std::string ops;  // + - * / %
};

struct Comparison {
    Expr left;
    char op = 0;  // 0: the left value is not 0; else ! < = > { } as the engine writes them
    Expr right;
};

// Comparisons joined left to right by & and |.
struct Condition {
    std::vector<Comparison> parts;
    std::string joins;
};

// A displayed character: its code page 932 code (one byte below 0x100), or for half-width
// kana in raw mode the byte itself.
struct TextChar {
    uint16_t code = 0;
    Position pos;
};

struct Item;
using Body = std::vector<Item>;

enum class ItemKind : uint8_t {
    Text,     // chars
    Newline,  // implicit (end of a source line) or explicit ({nl})
    Tab,
    Value,  // expr
    If,     // conditions[i] chooses branches[i]; one branch more is the else
    Select, // expr chooses cases[i]; elseBody when no case fits
    Call,
    Jump,
    Return,  // expr
    Set,     // target = expr
    Pause,   // expr seconds
    Wait,
    RawOn,
    RawOff,
};

struct Item {
    ItemKind kind = ItemKind::Text;
    Position pos;
    std::vector<TextChar> chars;
    bool explicitNewline = false;
    Expr expr;
    Operand target;
    std::vector<Condition> conditions;
    std::vector<Body> branches;  // If: then-branches, and the else branch when there is one
    std::vector<Body> cases;     // Select
    Body elseBody;               // Select: the default
    bool hasDefault = false;
    uint32_t messageId = 0;      // Call, Jump (resolved)
    std::string targetName;      // Call, Jump by name

    bool HasElse() const { return branches.size() > conditions.size(); }
};

struct Message {
    uint32_t id = 0;
    std::string name;
    bool fmt = false;
    bool helper = false;  // made by the compiler for a select
    std::string file;
    Position pos;
    Body body;
};

// A source file's name and UTF-8 text.
struct SourceText {
    std::string path;
    std::string text;
};

// Variable codes as the scripts write them.
uint8_t SubjectCode(SubjectKind kind, uint8_t slot);

}  // namespace msgc
