/*
 * Turns compiled message blocks back into source text, one source per block that holds messages.
 * Disassemble checks a block's offset table, cuts out each message's bytes and has a Decoder build
 * a tree of items from them, which a Printer then writes in source syntax. Decoder and Printer
 * carry modes along as they go (katakana, raw text, start of line), so each message gets a fresh
 * pair. The first byte sequence without a source form stops the whole run with an error naming
 * block and message.
 */
#include "disassembler.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "cp932.h"
#include "encoder.h"
#include "ui/message_engine.h"

namespace msgc {

namespace {

// The third byte of a keyword, after two bytes of 5: 5 5 4 starts an if, 5 5 6 and 5 5 7 are its
// braces.
constexpr uint8_t kIf = 4, kEnd = 5, kOpen = 6, kClose = 7, kElse = 8;

std::string Hex(unsigned v, int digits)
{
    char s[16];
    std::snprintf(s, sizeof s, "%0*X", digits, v);
    return s;
}

// Reads one message's script back into items.
class Decoder {
public:
    // The block is held by reference and must outlive the decoder; start and end are offsets into
    // the block, so error positions are block offsets too.
    Decoder(const Bytes& b, size_t start, size_t end) : b_(b), pos_(start), end_(end) {}

    // Items stops at the first end keyword of the outermost level. After it only 0x1F filler may
    // remain, which proves that the whole stretch up to the next message was understood.
    bool Message(Body& body)
    {
        uint8_t terminator = 0;
        if (!Items(body, terminator, true)) return false;
        if (terminator != kEnd) return Fail("a close brace outside any condition");
        while (pos_ < end_ && b_[pos_] == 0x1F) ++pos_;  // the gap before the next message
        if (pos_ != end_) return Fail("bytes after the end of the message");
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    // Keeps the first error, since outer levels may fail again while unwinding. An empty error_
    // also tells If that GuardedSelect merely did not match.
    bool Fail(const std::string& text)
    {
        if (error_.empty()) error_ = "byte " + std::to_string(pos_) + ": " + text;
        return false;
    }
    // Past the end this reads as 0, which is no keyword, digit, operator or join, so lookahead
    // needs no bounds checks of its own.
    uint8_t At(size_t k) const { return pos_ + k < end_ ? b_[pos_ + k] : 0; }
    bool KeywordAt(size_t k) const { return At(k) == 5 && At(k + 1) == 5 && At(k + 2) >= 4 && At(k + 2) <= 9; }
    bool Expect(uint8_t keyword)
    {
        if (!KeywordAt(0) || At(2) != keyword) return Fail("keyword " + std::to_string(keyword) + " expected");
        pos_ += 3;
        return true;
    }
    void SkipPads()
    {
        while (pos_ < end_ && b_[pos_] == 0x1F) ++pos_;
    }

    // Neighbouring characters gather in one Text item; an item of another kind in between starts a
    // new one.
    void AddChar(Body& body, uint16_t code)
    {
        if (body.empty() || body.back().kind != ItemKind::Text) {
            body.emplace_back();
            body.back().kind = ItemKind::Text;
        }
        body.back().chars.push_back({code, {}});
    }
    void Add(Body& body, ItemKind kind)
    {
        body.emplace_back();
        body.back().kind = kind;
    }

    // Reads items until an end or close keyword, consumes it and hands it back in terminator,
    // leaving the caller to decide whether that one was allowed. Running out of bytes is an error,
    // because every list needs its terminator. If, Branch and the selects come back here for
    // nested bodies.
    bool Items(Body& body, uint8_t& terminator, bool topLevel)
    {
        while (pos_ < end_) {
            if (KeywordAt(0)) {
                katakana_ = false;  // a keyword is a control byte too
                const uint8_t k = At(2);
                if (k == kEnd || k == kClose) {
                    pos_ += 3;
                    terminator = k;
                    return true;
                }
                if (k != kIf) return Fail("keyword " + std::to_string(k) + " where none can stand");
                pos_ += 3;
                if (!If(body)) return false;
                continue;
            }
            const uint8_t c = b_[pos_];
            // Must come before the general test for 32 and up, which would store these bytes as
            // they are. Raw text keeps them half-width; elsewhere they become the full-width code.
            if (c >= 0xA6 && c <= 0xDF) {
                ++pos_;
                AddChar(body, raw_ ? c : Widened(c));
                continue;
            }
            if (c >= 32) {
                // Bytes 81-9F and E0-FC take a trail byte with them, so a trail that looks like
                // another code is never read on its own.
                const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
                if (lead && pos_ + 1 >= end_) return Fail("a lead byte without its trail byte");
                AddChar(body, lead ? uint16_t(c << 8 | b_[pos_ + 1]) : c);
                pos_ += lead ? 2 : 1;
                continue;
            }
            // Every control byte ends katakana mode, the 0x1F filler included; ESC K and ESC k
            // switch it on again below.
            katakana_ = false;
            switch (c) {
            case 1:
                if (!Command(body, topLevel)) return false;
                // An unguarded select has already consumed the message through its last section's
                // end, so the end is reported here as though it had just been read.
                if (!body.empty() && body.back().kind == ItemKind::Select) {
                    terminator = kEnd;  // the sections ended the message
                    return true;
                }
                break;
            case 2: {
                Item item;
                item.kind = ItemKind::Value;
                // The position stays on the byte 2, because the operand reader expects to see it
                // itself.
                if (!ExprAt(item.expr)) return false;
                body.push_back(std::move(item));
                break;
            }
            case 9:
                ++pos_;
                Add(body, ItemKind::Tab);
                break;
            case 10:
                ++pos_;
                Add(body, ItemKind::Newline);
                body.back().explicitNewline = true;
                break;
            case 0x1F:
                ++pos_;
                break;
            case 0x1B: {
                const uint8_t letter = At(1);
                pos_ += 2;
                // The kana mode leaves no item: Widened works it into the codes, and the source
                // shows plain hiragana or katakana.
                if (letter == 'K') {
                    katakana_ = true;
                } else if (letter == 'H') {
                    // Outside raw text ESC H only returns to hiragana, which the control byte has
                    // done already, so it leaves no item.
                    if (raw_) Add(body, ItemKind::RawOff);
                    raw_ = false;
                } else if (letter == 'k') {
                    if (raw_) return Fail("ESC k inside raw text");
                    Add(body, ItemKind::RawOn);
                    raw_ = true;
                    katakana_ = true;
                } else if (letter == 'V') {
                    Add(body, ItemKind::Wait);
                } else {
                    // Steps back so that the error names the escape itself.
                    pos_ -= 2;
                    return Fail("the escape has no source form");
                }
                break;
            }
            default:
                return Fail("control byte " + std::to_string(c) + " has no source form");
            }
        }
        return Fail("the script runs past its end");
    }

    // Gives the full-width code of a half-width kana already consumed, and also consumes a voicing
    // mark that follows it.
    uint16_t Widened(uint8_t c)
    {
        // The long vowel mark and voicing marks that no kana took have one code each, whatever the
        // mode.
        if (c == 0xB0) return 0x815B;
        if (c == 0xDE) return 0x814A;
        if (c == 0xDF) return 0x814B;
        uint8_t t = WidenHalfWidthKana(c);
        if (At(0) == 0xDE) {
            // In the katakana row the voiced form follows its plain one and the half-voiced form
            // comes second after it: 0x6E gives 0x6F or 0x70. Only 0x45 has its voiced form
            // elsewhere, at 0x94.
            t = t == 0x45 ? 0x94 : uint8_t(t + 1);
            ++pos_;
        } else if (At(0) == 0xDF) {
            t = uint8_t(t + 2);
            ++pos_;
        }
        if (katakana_) return uint16_t(0x8300 | t);
        // Hiragana are the katakana trail bytes shifted. The katakana row skips 0x7F, so the shift
        // is one less from 0x80 on: 0x40 becomes 0x829F and 0x80 becomes 0x82DE.
        return uint16_t(0x8200 | (t < 0x80 ? t + 0x5F : t + 0x5E));
    }

    bool Command(Body& body, bool topLevel)
    {
        const uint8_t letter = At(1);
        pos_ += 2;
        Item item;
        switch (letter) {
        case 'C':
        case 'J':
            item.kind = letter == 'C' ? ItemKind::Call : ItemKind::Jump;
            // The id is stored low byte first: 0x72 0x17 is 0x1772, message 6002.
            item.messageId = uint32_t(At(0) | At(1) << 8);
            pos_ += 2;
            break;
        case 'R':
            item.kind = ItemKind::Return;
            if (!ExprAt(item.expr)) return false;
            break;
        case 'M': {
            item.kind = ItemKind::Set;
            // The target is read by hand, not through OperandAt, which would demand a property
            // after a number variable; here the value expression follows directly.
            if (At(0) != 2) return Fail("M without a variable");
            const VariableCode v = DecodeVariableCode(At(1));
            if (v.cls == VariableClass::Subject) {
                item.target.kind = OperandKind::Subject;
                item.target.subject = v.kind;
            } else if (v.cls == VariableClass::Number) {
                item.target.kind = OperandKind::Number;
            } else {
                return Fail("M of a variable that cannot be set");
            }
            item.target.slot = v.slot;
            pos_ += 2;
            if (!ExprAt(item.expr)) return false;
            break;
        }
        case 'F':
            item.kind = ItemKind::Pause;
            if (At(0) != 0) return Fail("F without its zero");
            ++pos_;
            if (!ExprAt(item.expr)) return false;
            break;
        case 'S': {
            // An unguarded select: its sections run to the end of the message.
            if (!topLevel) return Fail("a select inside a condition");
            item.kind = ItemKind::Select;
            if (!ExprAt(item.expr)) return false;
            // The number of sections is not stored, so they are read until nothing but filler is
            // left.
            while (pos_ < end_) {
                item.cases.emplace_back();
                uint8_t terminator = 0;
                if (!Items(item.cases.back(), terminator, false)) return false;
                if (terminator != kEnd) return Fail("a section ends in a close brace");
                // Looks ahead with a separate index: filler before another section is left for
                // Items to skip.
                size_t rest = pos_;
                while (rest < end_ && b_[rest] == 0x1F) ++rest;
                if (rest == end_) break;
            }
            break;
        }
        default:
            pos_ -= 2;
            return Fail(std::string("command ") + char(letter) + " has no source form");
        }
        body.push_back(std::move(item));
        return true;
    }

    // Starts just after the if keyword. The byte range of the condition is kept beside its decoded
    // form, because GuardedSelect compares raw bytes.
    bool If(Body& body)
    {
        Item item;
        item.kind = ItemKind::If;
        const size_t conditionStart = pos_;
        item.conditions.emplace_back();
        if (!ConditionAt(item.conditions.back())) return false;
        const size_t conditionEnd = pos_;
        if (!Expect(kOpen)) return false;
        // True means the whole construct was consumed and its item added. False without an error
        // means an ordinary if, with the position still just after the open brace.
        if (GuardedSelect(body, item.conditions.back(), conditionStart, conditionEnd)) return true;
        if (!error_.empty()) return false;
        item.branches.emplace_back();
        if (!Branch(item.branches.back())) return false;
        // Both keywords are checked before either is consumed. An else without its brace stays
        // where it is and is refused by the enclosing Items.
        if (KeywordAt(0) && At(2) == kElse && KeywordAt(3) && At(5) == kOpen) {
            pos_ += 6;
            Body elseBody;
            if (!Branch(elseBody)) return false;
            if (elseBody.size() == 1 && elseBody[0].kind == ItemKind::If) {
                // } else { if ... }: an elif.
                Item& inner = elseBody[0];
                // The inner if has been flattened the same way already, so a chain of any length
                // ends up in one item, with conditions and branches still matching by index.
                for (auto& c : inner.conditions) item.conditions.push_back(std::move(c));
                for (auto& b : inner.branches) item.branches.push_back(std::move(b));
            } else {
                item.branches.push_back(std::move(elseBody));
            }
        }
        body.push_back(std::move(item));
        return true;
    }

    // A body in braces must finish with a close keyword; an end there would cut the message off
    // inside the condition.
    bool Branch(Body& body)
    {
        uint8_t terminator = 0;
        if (!Items(body, terminator, false)) return false;
        return terminator == kClose || Fail("an end inside a condition");
    }

    // if E < N { S E section0 end ... sectionN-1 end } else { default } end
    bool GuardedSelect(Body& body, const Condition& guard, size_t condStart, size_t condEnd)
    {
        // The shape is tested without moving or failing: an S right after the brace, and a guard
        // of one comparison with < whose right side is a single literal N.
        if (At(0) != 1 || At(1) != 'S' || guard.parts.size() != 1 || guard.parts[0].op != '<') return false;
        const Expr& limit = guard.parts[0].right;
        if (limit.operands.size() != 1 || limit.operands[0].kind != OperandKind::Literal) return false;
        const size_t saved = pos_;
        pos_ += 2;
        const size_t selectStart = pos_;
        Item item;
        item.kind = ItemKind::Select;
        if (!ExprAt(item.expr)) return false;
        // The guard's E is the bytes before its "< N". Before a keyword the select's E may
        // carry the "+ 0" that keeps an id of variable code 5 from reading as one.
        const std::string n = std::to_string(limit.operands[0].literal);
        // The tail cut off is the 4, the '<' and the digits, so "< 12" takes four bytes. The
        // length of n fits because OperandAt refuses leading zeros.
        const Bytes guardE(b_.begin() + std::ptrdiff_t(condStart), b_.begin() + std::ptrdiff_t(condEnd - 2 - n.size()));
        Bytes selectE(b_.begin() + std::ptrdiff_t(selectStart), b_.begin() + std::ptrdiff_t(pos_));
        const Bytes pad = {3, '+', '0'};
        if (selectE.size() == guardE.size() + 3 && std::equal(pad.begin(), pad.end(), selectE.end() - 3)) {
            selectE.resize(guardE.size());
            // The decoded expression loses the same + 0, so the printed select shows the value the
            // guard tests.
            item.expr.operands.pop_back();
            item.expr.ops.pop_back();
        }
        if (selectE != guardE) {
            // The guard tests something other than the select's value. Going back lets If read the
            // body normally, where the S is then refused as a select inside a condition.
            pos_ = saved;
            return false;
        }
        // The guard gives the number of sections, so exactly N are read, each closed by its own
        // end; section k serves value k.
        for (uint32_t k = 0; k < limit.operands[0].literal; ++k) {
            item.cases.emplace_back();
            uint8_t terminator = 0;
            if (!Items(item.cases.back(), terminator, false)) return false;
            if (terminator != kEnd) return Fail("a section ends in a close brace");
        }
        // Filler may stand between the last section's end and the close brace, and Expect does not
        // skip any.
        SkipPads();
        if (!Expect(kClose) || !Expect(kElse) || !Expect(kOpen)) return false;
        item.hasDefault = true;
        if (!Branch(item.elseBody)) return false;
        body.push_back(std::move(item));
        return true;
    }

    // Reads comparisons joined by & or |, kept flat in reading order: joins[i] stands between
    // parts[i] and parts[i + 1]. A part without a byte 4 is a bare expression and has no right
    // side.
    bool ConditionAt(Condition& c)
    {
        for (;;) {
            c.parts.emplace_back();
            Comparison& cmp = c.parts.back();
            if (!ExprAt(cmp.left)) return false;
            if (At(0) == 4) {
                cmp.op = char(At(1));
                if (std::string("!<=>{}").find(cmp.op) == std::string::npos) return Fail("an unknown comparison");
                pos_ += 2;
                if (!ExprAt(cmp.right)) return false;
            }
            if (At(0) != 6) return true;
            const char join = char(At(1));
            if (join != '&' && join != '|') return Fail("an unknown join of conditions");
            c.joins += join;
            pos_ += 2;
        }
    }

    // Keeps the operands and operators in a flat list, one operator fewer than operands, with no
    // precedence applied. ExprText puts in the parentheses this order needs.
    bool ExprAt(Expr& e)
    {
        for (;;) {
            e.operands.emplace_back();
            if (!OperandAt(e.operands.back())) return false;
            if (At(0) != 3) return true;
            const char op = char(At(1));
            if (std::string("+-*/%").find(op) == std::string::npos) return Fail("an unknown operator");
            e.ops += op;
            pos_ += 2;
        }
    }

    bool OperandAt(Operand& o)
    {
        const uint8_t c = At(0);
        if (c >= '0' && c <= '9') {
            // Ten digits are enough for 4294967295. Reading up to eleven exposes a longer literal
            // and still fits stoull. A leading zero is refused because printing the number would
            // lose it.
            std::string digits;
            while (digits.size() < 11 && At(0) >= '0' && At(0) <= '9') digits += char(b_[pos_++]);
            if ((digits.size() > 1 && digits[0] == '0') || digits.size() > 10 || std::stoull(digits) > 0xFFFFFFFFull)
                return Fail("the literal " + digits + " has no source form");
            o.kind = OperandKind::Literal;
            o.literal = uint32_t(std::stoull(digits));
            return true;
        }
        if (c != 2) return Fail("an operand expected");
        const uint8_t code = At(1);
        pos_ += 2;
        const VariableCode v = DecodeVariableCode(code);
        switch (v.cls) {
        case VariableClass::Subject:
        case VariableClass::Player: {
            o.kind = v.cls == VariableClass::Subject ? OperandKind::Subject : OperandKind::Player;
            o.subject = v.kind;
            o.slot = v.slot;
            // A byte below the property codes belongs to whatever comes next, so a subject may
            // stand alone. The player may not: OperandText uses its property without a check.
            if (At(0) < kFirstPropertyCode) {
                if (v.cls == VariableClass::Player) return Fail("the player without a property");
                return true;
            }
            o.property = FindScriptProperty(v.kind, At(0));
            if (!o.property) return Fail("property " + std::to_string(At(0)) + " is none of the kind's");
            ++pos_;
            return true;
        }
        case VariableClass::Number: {
            o.kind = OperandKind::Number;
            o.slot = v.slot;
            const uint8_t p = At(0);
            // Form 0 is the plain value and 1 to 4 are the text forms, which OperandText uses,
            // less one, as an index into kNumberTextLetters.
            if (p == kNumberValueProperty)
                o.numberForm = 0;
            else if (p >= kFirstNumberTextProperty && p < kFirstNumberTextProperty + 4)
                o.numberForm = uint8_t(p - kFirstNumberTextProperty + 1);
            else
                return Fail("a number variable without its property");
            ++pos_;
            return true;
        }
        case VariableClass::Random:
            o.kind = code == kChanceCode ? OperandKind::Chance : OperandKind::Below;
            o.argument = std::make_shared<Expr>();
            // The argument is a full expression and takes every operator that follows: the bytes
            // for chance, 5, + and 1 read as chance(5 + 1), never as chance(5) + 1.
            return ExprAt(*o.argument);
        case VariableClass::Calendar:
            o.kind = OperandKind::Calendar;
            o.calendarCode = code;
            return true;
        default:
            return Fail("variable code " + std::to_string(code) + " reads nothing");
        }
    }

    const Bytes& b_;
    size_t pos_;
    size_t end_;
    bool katakana_ = false;
    bool raw_ = false;
    std::string error_;
};

// ---- Printing -----------------------------------------------------------------------------

int Precedence(char op) { return op == '+' || op == '-' || op == '|' ? 1 : 2; }

// Writes a message's items as source text into out. Body and ItemText call each other for nested
// branches and sections; a false return leaves the reason in error and out incomplete.
class Printer {
public:
    std::string out;

    bool Body(const msgc::Body& body)
    {
        for (const Item& item : body)
            if (!ItemText(item)) return false;
        return true;
    }

    std::string error;

private:
    // All output passes through here, which keeps lineStart_ right; an empty string leaves it
    // unchanged.
    void Put(const std::string& s)
    {
        out += s;
        if (!s.empty()) lineStart_ = s.back() == '\n';
    }

    bool Char(uint16_t code)
    {
        // A single brace opens a tag in the source, so a literal one is doubled.
        if (code == '{' || code == '}') {
            Put(std::string(2, char(code)));
            return true;
        }
        // At the start of a line these would read as a comment or a message heading, the two kinds
        // of line Disassemble itself writes.
        if (lineStart_ && (code == '#' || code == '@')) {
            Put(std::string("{") + char(code) + "}");
            return true;
        }
        const std::optional<char32_t> u = FromCp932(code);
        // The character is used only if it converts back to the very same code. Code page 932
        // gives some characters two codes, and the one ToCp932 does not return is written as
        // {sjis:XXXX}.
        if (u && *u != '\t' && *u != '\n' && *u != '\r' && ToCp932(*u) == code) {
            Put(EncodeUtf8(*u));
            return true;
        }
        if (code >= 0x100) {
            Put("{sjis:" + Hex(code, 4) + "}");
            return true;
        }
        error = "byte " + Hex(code, 2) + " has no source form";
        return false;
    }

    // Relies on what OperandAt ensures: a player has its property, and chance and below have their
    // argument.
    static std::string OperandText(const Operand& o)
    {
        switch (o.kind) {
        case OperandKind::Literal:
            return std::to_string(o.literal);
        case OperandKind::Subject: {
            std::string s = GetSubjectKindInfo(o.subject).sourceName + std::to_string(o.slot);
            return o.property ? s + "." + o.property->name : s;
        }
        case OperandKind::Player:
            return std::string("player.") + o.property->name;
        case OperandKind::Number: {
            std::string s = "var" + std::to_string(o.slot);
            return o.numberForm ? s + ":" + kNumberTextLetters[o.numberForm - 1] : s;
        }
        case OperandKind::Chance:
        case OperandKind::Below:
            return std::string(o.kind == OperandKind::Chance ? "chance(" : "below(") + ExprText(*o.argument) + ")";
        case OperandKind::Calendar:
            for (const CalendarValueInfo& c : kCalendarValues)
                if (c.code == o.calendarCode) return c.name;
        }
        return "?";
    }

    // Left to right: a part whose operator binds less than the next one goes in parentheses.
    static std::string ExprText(const Expr& e)
    {
        std::string s = OperandText(e.operands[0]);
        for (size_t i = 0; i < e.ops.size(); ++i) {
            // Operators + then * on a, b and c give "(a + b) * c", while * then + gives "a * b +
            // c" without parentheses.
            if (i > 0 && Precedence(e.ops[i]) > Precedence(e.ops[i - 1])) s = "(" + s + ")";
            s += std::string(" ") + e.ops[i] + " " + OperandText(e.operands[i + 1]);
        }
        return s;
    }

    static std::string ComparisonText(const Comparison& c)
    {
        // Pairs the stored character with its source spelling, { and } being <= and >=. A part
        // without an operator matches none and prints its left side alone.
        static const std::string kOps[][2] = {{"!", "!="}, {"<", "<"}, {"=", "=="}, {">", ">"}, {"{", "<="}, {"}", ">="}};
        std::string s = ExprText(c.left);
        for (const auto& op : kOps)
            if (c.op == op[0][0]) s += " " + op[1] + " " + ExprText(c.right);
        return s;
    }

    static std::string ConditionText(const Condition& c)
    {
        std::string s = ComparisonText(c.parts[0]);
        for (size_t i = 0; i < c.joins.size(); ++i) {
            // As in ExprText, with && binding tighter than ||: a | b & c in stored order prints as
            // "(a || b) && c".
            if (i > 0 && Precedence(c.joins[i]) > Precedence(c.joins[i - 1])) s = "(" + s + ")";
            s += c.joins[i] == '&' ? " && " : " || ";
            s += ComparisonText(c.parts[i + 1]);
        }
        return s;
    }

    bool ItemText(const Item& item)
    {
        switch (item.kind) {
        case ItemKind::Text:
            for (const TextChar& c : item.chars)
                if (!Char(c.code)) return false;
            return true;
        case ItemKind::Newline:
            Put("{nl}\n");
            return true;
        case ItemKind::Tab:
            Put("\t");
            return true;
        case ItemKind::Value:
            Put("{" + ExprText(item.expr) + "}");
            return true;
        case ItemKind::If:
            for (size_t i = 0; i < item.branches.size(); ++i) {
                // There can be one branch more than conditions, and that last one is the else.
                if (i < item.conditions.size())
                    Put(std::string(i == 0 ? "{if " : "{elif ") + ConditionText(item.conditions[i]) + "}");
                else
                    Put("{else}");
                if (!Body(item.branches[i])) return false;
            }
            Put("{endif}");
            return true;
        case ItemKind::Select:
            Put("{select " + ExprText(item.expr) + "}");
            for (size_t i = 0; i < item.cases.size(); ++i) {
                Put("{case " + std::to_string(i) + "}");
                if (!Body(item.cases[i])) return false;
            }
            if (item.hasDefault) {
                Put("{default}");
                if (!Body(item.elseBody)) return false;
            }
            Put("{endselect}");
            return true;
        case ItemKind::Call:
        case ItemKind::Jump:
            Put(std::string(item.kind == ItemKind::Call ? "{call " : "{jump ") + std::to_string(item.messageId) + "}");
            return true;
        case ItemKind::Return:
            Put("{return " + ExprText(item.expr) + "}");
            return true;
        case ItemKind::Set:
            Put("{set " + OperandText(item.target) + " = " + ExprText(item.expr) + "}");
            return true;
        case ItemKind::Pause:
            Put("{pause " + ExprText(item.expr) + "}");
            return true;
        case ItemKind::Wait:
            Put("{wait}");
            return true;
        case ItemKind::RawOn:
            Put("{raw}");
            return true;
        case ItemKind::RawOff:
            Put("{endraw}");
            return true;
        }
        return true;
    }

    bool lineStart_ = true;
};

uint16_t WordOf(const Bytes& b, size_t at) { return at + 1 < b.size() ? uint16_t(b[at] | b[at + 1] << 8) : 0; }

}  // namespace

// A block is a count, that many offsets and then the scripts, the numbers being 16-bit words, low
// byte first. Blocks with a count of 0 add nothing to out; after a failure out still holds the
// blocks done before it.
bool Disassemble(const std::vector<Bytes>& blocks, std::vector<SourceText>& out, std::string& error)
{
    for (size_t block = 0; block < blocks.size(); ++block) {
        const Bytes& b = blocks[block];
        const std::string where = "block " + std::to_string(block) + ": ";
        if (b.size() < 2) {
            error = where + "no count";
            return false;
        }
        const uint32_t count = WordOf(b, 0);
        if (count == 0) continue;
        if (2 + 2 * size_t(count) > b.size()) {
            error = where + "the offsets run past the block";
            return false;
        }
        std::vector<uint32_t> starts(count);
        std::set<uint32_t> distinct;
        for (uint32_t i = 0; i < count; ++i) {
            starts[i] = WordOf(b, 2 + 2 * i);
            // A script may not start inside the table or past the block: with 3 messages the table
            // ends at byte 8, the lowest valid start.
            if (starts[i] >= b.size() || starts[i] < 2 + 2 * count) {
                error = where + "message " + std::to_string(i) + " starts outside the scripts";
                return false;
            }
            distinct.insert(starts[i]);
        }
        // Messages lie in index order; indices that start past the last one share its end.
        const uint32_t last = starts[count - 1];
        std::string text = "# Block " + std::to_string(block) + ", disassembled.\n";
        for (uint32_t i = 0; i < count; ++i) {
            // An index that starts past the last message gets no text: with starts 8, 40 and 20,
            // index 1 is left out. Ids come from the index, so the others keep theirs.
            if (starts[i] > last) continue;
            // A message ends at the next higher start or at the block's end. With starts 8, 20 and
            // 20 in a block of 30 bytes, the first is 8 to 20 and the other two are both 20 to 30.
            const auto next = distinct.upper_bound(starts[i]);
            const size_t end = next == distinct.end() ? b.size() : *next;
            Body body;
            Decoder decoder(b, starts[i], end);
            if (!decoder.Message(body)) {
                error = where + "message " + std::to_string(i) + ": " + decoder.Error();
                return false;
            }
            // Block 6, index 12 becomes message 6012, named M6012.
            const uint32_t id = uint32_t(block) * 1000 + i;
            Printer printer;
            if (!printer.Body(body)) {
                error = where + "message " + std::to_string(i) + ": " + printer.error;
                return false;
            }
            std::string message = printer.out;
            // A last line of blanks would be taken for the blank lines between messages.
            const size_t lastBreak = message.rfind('\n');
            // Only the line break goes and the blanks stay, moved up behind the {nl}. A message
            // that ends in the break itself is left alone.
            if (lastBreak != std::string::npos && lastBreak + 1 < message.size() &&
                message.find_first_not_of(" \t", lastBreak + 1) == std::string::npos)
                message.erase(lastBreak, 1);
            text += "\n@" + std::to_string(id) + " M" + std::to_string(id) + "\n" + message + "\n";
        }
        out.push_back({"b" + std::to_string(block) + ".msg", text});
    }
    return true;
}

}  // namespace msgc
