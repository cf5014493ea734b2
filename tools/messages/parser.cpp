/*
 * Turns the text of one message source into messages whose bodies are trees of items, and reports
 * problems by position. ParseSource cuts the text into headers and body lines; a body then goes
 * line by line through TokenizeLine into MessageBuilder, which keeps a stack of open constructs
 * and writes straight into the message. Expressions take two steps: ExprParser builds a tree by
 * precedence, and Shaper flattens it into the left-to-right form or refuses it. Errors gather in a
 * shared Diagnostics while parsing goes on, so callers test a failure flag before they use a
 * result. Trailing line breaks are cut last, from bodies that were built without error.
 */
#include "parser.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "cp932.h"

namespace msgc {

void Diagnostics::Error(const std::string& file, Position pos, const std::string& text)
{
    errors_.push_back(file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + text);
}

// The directory is dropped and the file name alone decides. "b07.msg" and "b07-races.msg" both
// give 7; "b60.msg" and a name of another form give -1.
int BlockOfSourceName(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // The shortest name that can pass is b1.msg, with six characters. Testing the length first
    // also keeps the substr calls in range.
    if (name.size() < 6 || name[0] != 'b' || name.substr(name.size() - 4) != ".msg") return -1;
    // bNN.msg, or bNN-topic.msg for a further file of block NN.
    std::string digits = name.substr(1, name.size() - 5);
    const size_t dash = digits.find('-');
    if (dash != std::string::npos) {
        const std::string topic = digits.substr(dash + 1);
        if (topic.empty()) return -1;
        for (char c : topic)
            if (!std::islower(uint8_t(c)) && !std::isdigit(uint8_t(c)) && c != '_') return -1;
        digits.resize(dash);
    }
    // With two digits at most the number cannot exceed 99, so the sum below needs no overflow
    // check. One digit is enough: b7.msg and b07.msg name the same block.
    if (digits.empty() || digits.size() > 2) return -1;
    int block = 0;
    for (char c : digits) {
        if (!std::isdigit(uint8_t(c))) return -1;
        block = block * 10 + (c - '0');
    }
    return block < 60 ? block : -1;
}

namespace {

// ---- Expressions --------------------------------------------------------------------------

// A parsed expression before it is put in the engine's shape.
struct Node {
    // A leaf carries its value in operand, plus argument for chance and below. Otherwise op, left
    // and right are set and operand means nothing.
    bool leaf = true;
    Operand operand;
    std::unique_ptr<Node> argument;  // of chance and below
    std::string op;
    std::unique_ptr<Node> left, right;
    Position pos;
};

bool IsComparison(const std::string& op)
{
    return op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=";
}
bool IsLogical(const std::string& op) { return op == "&&" || op == "||"; }

// Packs a comparison into one byte: <= becomes '{' and >= becomes '}', while < and > reach the
// last line and stand for themselves. Call it with an operator that passes IsComparison, since
// other text would just yield its first character.
char ComparisonByte(const std::string& op)
{
    if (op == "==") return '=';
    if (op == "!=") return '!';
    if (op == "<=") return '{';
    if (op == ">=") return '}';
    return op[0];
}

// Reads the expressions inside one directive.
class ExprParser {
public:
    // Keeps references to the text and the file name, so both must outlive the parser. start is
    // where the text's first character stands in the source; Here() counts columns on from it.
    ExprParser(const std::string& text, Position start, const std::string& file, Diagnostics& d)
        : s_(text), start_(start), file_(file), d_(d)
    {
    }

    bool Failed() const { return failed_; }
    bool AtEnd()
    {
        SkipSpace();
        return i_ >= s_.size();
    }
    Position Here() const { return {start_.line, start_.column + int(i_)}; }
    // The first error is reported and later ones in the same directive are dropped, since they
    // tend to follow from it. Shaper reports through here too, so parsing and shaping share one
    // flag.
    void Fail(const std::string& text, Position pos)
    {
        if (!failed_) d_.Error(file_, pos, text);
        failed_ = true;
    }
    void Fail(const std::string& text) { Fail(text, Here()); }
    // ParseOr stops at the first thing it cannot join, so "var0 var1" reads as var0 alone. Without
    // this check the rest would be lost without a word.
    void ExpectEnd()
    {
        if (!failed_ && !AtEnd()) Fail("unexpected '" + s_.substr(i_) + "'");
    }

    // The result is not null even after a failure, but the tree may then be incomplete: test
    // Failed() before using it.
    std::unique_ptr<Node> ParseOr() { return ParseBinary(0); }

    // A message id or name.
    bool ParseTarget(uint32_t& id, std::string& name)
    {
        SkipSpace();
        const Position at = Here();
        if (i_ < s_.size() && std::isdigit(uint8_t(s_[i_]))) {
            uint64_t v = 0;
            while (i_ < s_.size() && std::isdigit(uint8_t(s_[i_]))) v = v * 10 + uint64_t(s_[i_++] - '0');
            // Blocks end at 59 and hold a thousand ids each, so 59999 is the highest id a message
            // can have.
            if (v >= 60000) {
                Fail("message " + std::to_string(v) + " cannot exist: ids run below 60000", at);
                return false;
            }
            id = uint32_t(v);
            return true;
        }
        // For a name, id is left untouched; for a number, name is. The caller can tell them apart
        // by whether name is empty.
        name = Identifier();
        if (name.empty()) Fail("a message id or name is missing", at);
        return !name.empty();
    }

    std::string Identifier()
    {
        SkipSpace();
        std::string id;
        while (i_ < s_.size() && (std::isalnum(uint8_t(s_[i_])) || s_[i_] == '_')) id += s_[i_++];
        return id;
    }

    bool Accept(const std::string& punct)
    {
        SkipSpace();
        // At the end of the text i_ equals the size, and compare then sees an empty string: no
        // match and no exception.
        if (s_.compare(i_, punct.size(), punct) != 0) return false;
        // "=" is not the start of "=="
        if (punct == "=" && s_.compare(i_, 2, "==") == 0) return false;
        i_ += punct.size();
        return true;
    }

private:
    void SkipSpace()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }

    // Binary operators by level: 0 ||, 1 &&, 2 comparisons, 3 + -, 4 * / %.
    std::string PeekOperator(int level)
    {
        SkipSpace();
        // An operator that begins with another must come before it. With "<" ahead of "<=", "var0
        // <= 3" would split into "<" and a stray "=".
        static const std::vector<std::vector<std::string>> ops = {
            {"||"}, {"&&"}, {"==", "!=", "<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        for (const std::string& op : ops[size_t(level)])
            if (s_.compare(i_, op.size(), op) == 0) return op;
        return {};
    }

    // Each level reads its operands from the next one, so tighter operators end up deeper in the
    // tree. The loop makes a level group to the left: "var0 - 1 - 2" becomes (var0 - 1) - 2, which
    // is the order Shaper can flatten.
    std::unique_ptr<Node> ParseBinary(int level)
    {
        if (level == 5) return ParsePrimary();
        std::unique_ptr<Node> left = ParseBinary(level + 1);
        while (!failed_) {
            const std::string op = PeekOperator(level);
            if (op.empty()) break;
            auto node = std::make_unique<Node>();
            node->leaf = false;
            node->op = op;
            node->pos = Here();
            i_ += op.size();
            node->left = std::move(left);
            node->right = ParseBinary(level + 1);
            left = std::move(node);
            // One comparison ends this level, and a second, as in "var0 < var1 < 3", is an error.
            // Parentheses get past this test, but Shaper then refuses a comparison used as a
            // number.
            if (level == 2) {
                if (!PeekOperator(2).empty()) Fail("comparisons do not chain");
                break;
            }
        }
        return left;
    }

    std::unique_ptr<Node> ParsePrimary()
    {
        auto node = std::make_unique<Node>();
        SkipSpace();
        node->pos = Here();
        node->operand.pos = node->pos;
        if (i_ >= s_.size()) {
            Fail("a value is missing");
            return node;
        }
        if (s_[i_] == '(') {
            ++i_;
            // Parentheses leave no node of their own and show only in the shape of the tree, so
            // "(var0)" gives the same leaf as "var0".
            node = ParseOr();
            if (!failed_ && !Accept(")")) Fail("')' is missing");
            return node;
        }
        if (std::isdigit(uint8_t(s_[i_]))) {
            uint64_t v = 0;
            while (i_ < s_.size() && std::isdigit(uint8_t(s_[i_]))) {
                v = v * 10 + uint64_t(s_[i_++] - '0');
                // Tested after each digit, so v cannot wrap however long the number is: 4294967295
                // passes, 4294967296 fails.
                if (v > 0xFFFFFFFFu) {
                    Fail("the number does not fit 32 bits", node->pos);
                    return node;
                }
            }
            node->operand.kind = OperandKind::Literal;
            node->operand.literal = uint32_t(v);
            return node;
        }
        const std::string word = Identifier();
        if (word.empty()) {
            Fail(std::string("unexpected '") + s_[i_] + "'");
            return node;
        }
        ReadVariable(word, *node);
        return node;
    }

    // Fills node.operand, trying the fixed words first (chance, below, the calendar names, player)
    // and then the names that end in a slot digit. The kind is set before the rest is checked, so
    // an operand may be half filled when this fails.
    void ReadVariable(const std::string& word, Node& node)
    {
        Operand& op = node.operand;
        const Position at = op.pos;
        if (word == "chance" || word == "below") {
            op.kind = word == "chance" ? OperandKind::Chance : OperandKind::Below;
            if (!Accept("(")) return Fail(word + " takes its argument in parentheses", at);
            node.argument = ParseOr();
            if (!failed_ && !Accept(")")) Fail("')' is missing");
            return;
        }
        for (const CalendarValueInfo& c : kCalendarValues)
            if (word == c.name) {
                op.kind = OperandKind::Calendar;
                op.calendarCode = c.code;
                return;
            }
        if (word == "player") {
            op.kind = OperandKind::Player;
            if (!Accept(".")) return Fail("the player has no value of its own: name a property (player.money)", at);
            const std::string name = Identifier();
            op.property = FindScriptPropertyByName(SubjectKind::Player, name);
            if (!op.property) Fail("the player has no property '" + name + "'", at);
            return;
        }
        // Subject slots and number variables: a name, then the slot's digit.
        size_t split = word.size();
        while (split > 0 && std::isdigit(uint8_t(word[split - 1]))) --split;
        // "horse1" splits into "horse" and "1". Exactly one digit is required, which makes both
        // "horse" and "horse12" unknown names.
        const std::string base = word.substr(0, split);
        const std::string digits = word.substr(split);
        if (digits.size() != 1) return Fail("unknown name '" + word + "'", at);
        const uint8_t slot = uint8_t(digits[0] - '0');
        if (base == "var") {
            op.kind = OperandKind::Number;
            op.slot = slot;
            if (slot >= kScriptNumberCount) return Fail("scripts reach the number variables var0..var5", at);
            if (Accept(":")) {
                SkipSpace();
                const char letter = i_ < s_.size() ? s_[i_++] : 0;
                // The form is the letter's index plus one, so 0 is left to mean the plain number.
                // {set} relies on this to refuse a text form as its target.
                for (int f = 0; f < 4; ++f)
                    if (letter == kNumberTextLetters[f]) op.numberForm = uint8_t(f + 1);
                if (!op.numberForm) Fail("the text forms of a number variable are :k :d :u :y", at);
            }
            return;
        }
        for (const SubjectKindInfo& info : kSubjectKinds) {
            if (base != info.sourceName) continue;
            op.kind = OperandKind::Subject;
            op.subject = info.kind;
            op.slot = slot;
            if (slot >= info.slotCount)
                return Fail(std::string(info.sourceName) + " has the slots 0.." + std::to_string(info.slotCount - 1),
                            at);
            // Without a "." the property stays unset and the operand means the slot itself, which
            // is the form {set} needs for a target.
            if (Accept(".")) {
                const std::string name = Identifier();
                op.property = FindScriptPropertyByName(info.kind, name);
                if (!op.property) Fail(std::string(info.sourceName) + " has no property '" + name + "'", at);
            }
            return;
        }
        Fail("unknown name '" + word + "'", at);
    }

    const std::string& s_;
    size_t i_ = 0;
    Position start_;
    const std::string& file_;
    Diagnostics& d_;
    bool failed_ = false;
};

// Puts parsed expressions into the engine's shape: operands applied left to right without
// precedence, comparisons joined left to right. A tree that the engine would evaluate
// differently (a + b * c) is refused; (a + b) * c and a * b + c are what they say.
class Shaper {
public:
    explicit Shaper(ExprParser& p) : p_(p) {}

    // A number: every operand a number.
    bool Number(const Node& n, Expr& out)
    {
        if (!Chain(n, out)) return false;
        // Testing after the flattening covers the whole chain at once. The argument of a draw is
        // not in this list; Leaf checks it with a Number call of its own.
        for (const Operand& o : out.operands)
            if (o.IsText()) return Fail("a text cannot be computed or compared; only {value} shows it", o.pos);
        return true;
    }

    // An inline value: a text alone, or a number that starts with a variable (the engine reads
    // control byte 2 as the start of the value).
    bool Value(const Node& n, Expr& out)
    {
        if (!Chain(n, out)) return false;
        if (out.operands.size() == 1 && out.operands[0].IsText()) return true;
        // Chain appends to what it is given, so out must be emptied before the same tree is
        // flattened again; otherwise its operands would stand there twice.
        if (!Number(n, out = Expr{})) return false;
        // "{var0 + 5}" passes and "{5 + var0}" is refused, because the first operand decides.
        if (out.operands[0].kind == OperandKind::Literal)
            return Fail("a value starts with a variable; a number alone is plain text", out.operands[0].pos);
        return true;
    }

    // Goes down the left side first, so the parts come out in source order with one join fewer
    // than parts. "var0 == 1 && var1 == 2 || var2 == 3" gives three parts and the joins "&|".
    bool Condition(const Node& n, msgc::Condition& out)
    {
        if (!n.leaf && IsLogical(n.op)) {
            if (!Condition(*n.left, out)) return false;
            // A join on the right would have to run before the one on its left, which a flat list
            // cannot say. "a || b && c" is refused; "(a || b) && c" has its join on the left and
            // gives "|&".
            if (!n.right->leaf && IsLogical(n.right->op))
                return Fail("'" + n.op + "' before '" + n.right->op +
                                "' would run left to right in the engine: put the left part in parentheses",
                            n.right->pos);
            out.joins += n.op == "&&" ? '&' : '|';
            out.parts.emplace_back();
            return Compare(*n.right, out.parts.back());
        }
        out.parts.emplace_back();
        return Compare(n, out.parts.back());
    }

private:
    bool Fail(const std::string& text, Position pos)
    {
        p_.Fail(text, pos);
        return false;
    }

    // A part without a comparison, such as "{if var0}", fills left alone and leaves op and right
    // as they were made.
    bool Compare(const Node& n, Comparison& out)
    {
        if (!n.leaf && IsComparison(n.op)) {
            out.op = ComparisonByte(n.op);
            return Number(*n.left, out.left) && Number(*n.right, out.right);
        }
        return Number(n, out.left);
    }

    // Flattens the left side, then appends the right operand, which must be a leaf. "(var0 + 1) *
    // 2" gives the operands var0, 1, 2 and the ops "+*"; "var0 + 1 * 2" has an operator on its
    // right and is refused.
    bool Chain(const Node& n, Expr& out)
    {
        if (n.leaf) return Leaf(n, out);
        if (IsLogical(n.op) || IsComparison(n.op)) return Fail("'" + n.op + "' gives no value here", n.pos);
        if (!Chain(*n.left, out)) return false;
        if (!n.right->leaf)
            return Fail("'" + n.op + "' before '" + n.right->op +
                            "' would run left to right in the engine: put the left part in parentheses",
                        n.right->pos);
        // Looks at the last operand before another is appended, so "1 + below(6)" passes and
        // "below(6) + 1" does not.
        if (out.operands.back().IsDraw())
            return Fail("a draw takes everything after it as its argument: put it last", out.operands.back().pos);
        out.ops += n.op;
        return Leaf(*n.right, out);
    }

    bool Leaf(const Node& n, Expr& out)
    {
        // The operand is copied from the tree, and a draw's argument is flattened into an Expr of
        // its own. The reference taken next stays valid because that step does not touch
        // out.operands.
        out.operands.push_back(n.operand);
        Operand& op = out.operands.back();
        if (op.IsDraw()) {
            op.argument = std::make_shared<Expr>();
            return n.argument && Number(*n.argument, *op.argument);
        }
        return true;
    }

    ExprParser& p_;
};

// ---- Lines and directives -----------------------------------------------------------------

struct Token {
    enum Kind { Char, Tab, Directive } kind = Char;
    char32_t ch = 0;
    Position pos;
    std::string word;  // a directive's first word, or "" for a value
    std::string args;  // the rest of the directive (a value: all of it)
    Position argsPos;
};

// ParseMessageBody uses this to decide whether a source line ends in a line break. A space is a
// character like any other, so an {if} line that is indented counts as text.
bool ProducesText(const Token& t)
{
    if (t.kind != Token::Directive) return true;
    return t.word.empty() || t.word == "call" || t.word == "nl" || t.word.rfind("sjis:", 0) == 0 || t.word == "#" ||
           t.word == "@";
}

// A first word that is not listed here, and does not begin with "sjis:", makes the whole directive
// a value. A new directive must therefore be added here as well as in MessageBuilder, or its word
// would be looked up as a variable.
const char* const kDirectiveWords[] = {"if",   "elif",   "else", "endif", "select", "case",  "default",
                                       "endselect", "call", "jump", "return", "set", "pause", "wait",
                                       "raw",  "endraw", "nl",   "#",     "@"};

// Splits one source line into characters and directives.
bool TokenizeLine(const std::string& file, const std::vector<SourceChar>& chars, std::vector<Token>& out,
                  Diagnostics& d)
{
    for (size_t i = 0; i < chars.size(); ++i) {
        const SourceChar& c = chars[i];
        const Position pos{c.line, c.column};
        // Doubled braces are taken before directives are looked for, so "{{{var0}" is the
        // character '{' followed by the value var0.
        if (c.code == '{' && i + 1 < chars.size() && chars[i + 1].code == '{') {
            out.push_back({Token::Char, '{', pos, {}, {}, {}});
            ++i;
            continue;
        }
        if (c.code == '}') {
            if (i + 1 < chars.size() && chars[i + 1].code == '}') {
                out.push_back({Token::Char, '}', pos, {}, {}, {}});
                ++i;
                continue;
            }
            d.Error(file, pos, "'}' without '{' (write }} for the character)");
            return false;
        }
        if (c.code == '\t') {
            out.push_back({Token::Tab, '\t', pos, {}, {}, {}});
            continue;
        }
        if (c.code != '{') {
            out.push_back({Token::Char, c.code, pos, {}, {}, {}});
            continue;
        }
        // Stops at the next brace of either kind, so a directive cannot hold another one. It
        // cannot run on to the next line either, as chars holds a single line.
        size_t end = i + 1;
        while (end < chars.size() && chars[end].code != '}' && chars[end].code != '{') ++end;
        if (end >= chars.size() || chars[end].code != '}') {
            d.Error(file, pos, "'{' without '}' (write {{ for the character)");
            return false;
        }
        std::string content;
        for (size_t k = i + 1; k < end; ++k) content += EncodeUtf8(chars[k].code);
        Token t{Token::Directive, 0, pos, {}, {}, {}};
        size_t first = 0;
        while (first < content.size() && content[first] == ' ') ++first;
        size_t wordEnd = first;
        while (wordEnd < content.size() && content[wordEnd] != ' ') ++wordEnd;
        const std::string word = content.substr(first, wordEnd - first);
        bool known = word.rfind("sjis:", 0) == 0;
        for (const char* w : kDirectiveWords) known = known || word == w;
        if (known) {
            t.word = word;
            t.args = content.substr(wordEnd);
            // The arguments begin right after the word. For "{if var0}" with its brace in column
            // 10, wordEnd is 2 and they start in column 13, at the space.
            t.argsPos = {pos.line, pos.column + 1 + int(wordEnd)};
        } else {
            t.args = content;
            t.argsPos = {pos.line, pos.column + 1};
        }
        out.push_back(std::move(t));
        i = end;
    }
    return true;
}

// Builds a message's item tree from its tokens.
class MessageBuilder {
public:
    // The frames point into the message, so it must stay where it is in memory as long as the
    // builder is in use.
    MessageBuilder(const std::string& file, Message& message, Diagnostics& d) : file_(file), d_(d)
    {
        frames_.push_back({Frame::Root, &message.body, 0, message.pos});
    }

    // The break added here is not marked explicit, which is what lets TrimTrailingBreaks remove it
    // at the end of a message.
    void Line(const std::vector<Token>& tokens, bool breakAfter, int line)
    {
        for (const Token& t : tokens) Take(t);
        if (breakAfter) {
            Item nl;
            nl.kind = ItemKind::Newline;
            nl.pos = {line, 0};
            Add(std::move(nl));
        }
    }

    void Finish()
    {
        FlushText();
        // Names the innermost open construct. Raw mode is checked only when nothing is open, since
        // CloseBranch deals with it inside branches.
        if (frames_.size() > 1) Error(frames_.back().pos, std::string("this ") + FrameName(frames_.back()) + " is not closed");
        else if (frames_.back().raw) Error(rawPos_, "{raw} without {endraw}");
    }

    bool Failed() const { return failed_; }

private:
    struct Frame {
        enum Kind { Root, If, Select } kind;
        // Null for a {select} until its first {case} or {default}. Otherwise it points into the
        // parent's last item, and stays valid because the parent's body does not grow while this
        // frame is open.
        Body* body;         // where items go now
        int raw;            // raw mode now
        Position pos;
        int rawAtStart = 0; // raw mode where the construct began
        bool inElse = false;
        bool inDefault = false;
        bool inCase = false;
    };

    static const char* FrameName(const Frame& f) { return f.kind == Frame::If ? "{if}" : "{select}"; }

    void Error(Position pos, const std::string& text)
    {
        d_.Error(file_, pos, text);
        failed_ = true;
    }

    Frame& Top() { return frames_.back(); }
    Item& LastItem() { return Top().body->back(); }

    // False where nothing may stand: between {select} and its first {case}.
    bool Add(Item item)
    {
        // Text gathered so far goes in first; otherwise the new item would come before characters
        // that precede it in the source.
        FlushText();
        Frame& f = Top();
        // There is no body to store into yet. Line breaks are dropped without an error, so blank
        // lines may stand between {select} and {case 0}.
        if (f.kind == Frame::Select && !f.inCase && !f.inDefault) {
            if (item.kind != ItemKind::Newline) Error(item.pos, "text before the first {case}");
            return false;
        }
        f.body->push_back(std::move(item));
        return true;
    }

    void FlushText()
    {
        if (pending_.empty()) return;
        Frame& f = Top();
        if (f.kind == Frame::Select && !f.inCase && !f.inDefault) {
            // Spaces are let through so that the first {case} can be indented. A run of other text
            // gives one error, at its first character that is not a space.
            for (const TextChar& c : pending_)
                if (c.code != ' ') {
                    Error(c.pos, "text before the first {case}");
                    break;
                }
        } else {
            Item text;
            text.kind = ItemKind::Text;
            text.pos = pending_.front().pos;
            text.chars = std::move(pending_);
            f.body->push_back(std::move(text));
        }
        pending_.clear();
    }

    void Char(uint16_t code, Position pos)
    {
        if (IsHalfWidthKanaByte(code) && !Top().raw) {
            Error(pos, "half-width katakana stand only between {raw} and {endraw}");
            return;
        }
        pending_.push_back({code, pos});
    }

    void Take(const Token& t)
    {
        if (t.kind == Token::Char) {
            const std::optional<uint16_t> code = ToCp932(t.ch);
            if (!code) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", unsigned(t.ch));
                Error(t.pos, "'" + EncodeUtf8(t.ch) + "' (" + hex + ") has no Shift-JIS code");
                return;
            }
            Char(*code, t.pos);
            return;
        }
        if (t.kind == Token::Tab) return Simple(ItemKind::Tab, t.pos);
        Directive(t);
    }

    void Simple(ItemKind kind, Position pos)
    {
        Item item;
        item.kind = kind;
        item.pos = pos;
        Add(std::move(item));
    }

    // An item whose argument is one expression (the whole directive for a value); false,
    // with the error given, when it does not read.
    bool ExprItem(ItemKind kind, const Token& t, ExprParser& p, Item& item)
    {
        Shaper shape(p);
        item.kind = kind;
        item.pos = t.pos;
        std::unique_ptr<Node> n = p.ParseOr();
        // A tree that failed to parse must not reach Shaper, hence the order of this test. A value
        // may be a text, while select, pause and return take a number.
        const bool shaped = !p.Failed() && (kind == ItemKind::Value ? shape.Value(*n, item.expr)
                                                                     : shape.Number(*n, item.expr));
        if (shaped) p.ExpectEnd();
        if (p.Failed()) failed_ = true;
        return !p.Failed();
    }

    void NoArguments(const Token& t, ExprParser& p)
    {
        if (!p.AtEnd()) Error(t.argsPos, "{" + t.word + "} takes nothing more");
    }

    void Directive(const Token& t)
    {
        ExprParser p(t.args, t.argsPos, file_, d_);
        Shaper shape(p);
        const std::string& w = t.word;
        // At the start of a source line '#' begins a comment and '@' a message header, so these
        // directives are the way to write the two characters there.
        if (w == "#" || w == "@") {
            NoArguments(t, p);
            return Char(uint16_t(w[0]), t.pos);
        }
        if (w.rfind("sjis:", 0) == 0) {
            NoArguments(t, p);
            const std::string hex = w.substr(5);
            unsigned code = 0;
            // Exactly four digits, either case. "8140" builds up as 0x8, 0x81, 0x814, 0x8140,
            // giving lead byte 0x81 and trail byte 0x40, both at the low end of their ranges. The
            // code goes into the text without a lookup in ToCp932.
            bool ok = hex.size() == 4;
            for (char c : hex) {
                const int v = std::isdigit(uint8_t(c)) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                               : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                                                         : -1;
                ok = ok && v >= 0;
                code = code * 16 + unsigned(v < 0 ? 0 : v);
            }
            const uint8_t lead = uint8_t(code >> 8), trail = uint8_t(code);
            if (!ok || !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) || trail < 0x40 ||
                trail == 0x7F || trail > 0xFC)
                return Error(t.pos, "{sjis:XXXX} takes a double-byte Shift-JIS code in four hex digits");
            return Char(uint16_t(code), t.pos);
        }
        if (w == "nl") {
            NoArguments(t, p);
            Item item;
            item.kind = ItemKind::Newline;
            item.explicitNewline = true;
            item.pos = t.pos;
            Add(std::move(item));
            return;
        }
        if (w == "wait") return NoArguments(t, p), Simple(ItemKind::Wait, t.pos);
        if (w == "raw" || w == "endraw") {
            NoArguments(t, p);
            const bool on = w == "raw";
            if (Top().raw == int(on)) return Error(t.pos, on ? "already in {raw}" : "{endraw} without {raw}");
            FlushText();
            Top().raw = on;
            if (on) rawPos_ = t.pos;
            return Simple(on ? ItemKind::RawOn : ItemKind::RawOff, t.pos);
        }
        // A message is entered and left with raw mode off.
        if (Top().raw && (w == "call" || w == "jump" || w == "return" || w == "select"))
            return Error(t.pos, "{" + w + "} inside {raw}: end the raw text first");
        if (w == "call" || w == "jump") {
            Item item;
            item.kind = w == "call" ? ItemKind::Call : ItemKind::Jump;
            item.pos = t.pos;
            if (!p.ParseTarget(item.messageId, item.targetName)) return void(failed_ = true);
            p.ExpectEnd();
            if (p.Failed()) return void(failed_ = true);
            Add(std::move(item));
            return;
        }
        if (w == "set") {
            Item item;
            item.kind = ItemKind::Set;
            item.pos = t.pos;
            // A single "=" is no operator, so ParseOr stops in front of it: "{set var0 = var0 +
            // 1}" gives var0 here and leaves the rest for Accept. "{set var0 == 1}" reads as a
            // comparison, which Number refuses.
            std::unique_ptr<Node> target = p.ParseOr();
            if (p.Failed()) return void(failed_ = true);
            Expr targetExpr;
            if (!shape.Number(*target, targetExpr) || targetExpr.operands.size() != 1) {
                // Number has already reported what it refused. This error is for a target it
                // accepted but that has more than one operand, such as "var0 + 1".
                if (!p.Failed()) Error(t.argsPos, "{set} names one subject slot or number variable");
                return void(failed_ = true);
            }
            item.target = targetExpr.operands[0];
            const Operand& to = item.target;
            const bool slot = to.kind == OperandKind::Subject && !to.property;
            const bool number = to.kind == OperandKind::Number && to.numberForm == 0;
            if (!slot && !number)
                return Error(to.pos, "{set} stores into a subject slot (horse1) or a number variable (var0), "
                                     "not into a property, the player, the calendar or a draw");
            if (!p.Accept("=")) return Error(p.Here(), "{set} needs '=' and a value");
            std::unique_ptr<Node> value = p.ParseOr();
            if (!p.Failed() && shape.Number(*value, item.expr)) p.ExpectEnd();
            if (p.Failed()) return void(failed_ = true);
            Add(std::move(item));
            return;
        }
        if (w == "if" || w == "elif") {
            std::unique_ptr<Node> n = p.ParseOr();
            msgc::Condition cond;
            if (!p.Failed() && shape.Condition(*n, cond)) p.ExpectEnd();
            if (p.Failed()) return void(failed_ = true);
            if (w == "if") {
                Item item;
                item.kind = ItemKind::If;
                item.pos = t.pos;
                // Conditions and branches grow in step, so a condition guards the branch with the
                // same index. {else} adds a branch without a condition, leaving one more branch
                // than conditions.
                item.conditions.push_back(std::move(cond));
                item.branches.emplace_back();
                if (!Add(std::move(item))) return;
                Item& added = LastItem();
                // A branch starts in the raw mode around it. The same value is kept as rawAtStart,
                // which CloseBranch compares against.
                frames_.push_back({Frame::If, &added.branches.back(), Top().raw, t.pos, Top().raw});
                return;
            }
            if (Top().kind != Frame::If || Top().inElse) return Error(t.pos, "{elif} without {if}");
            // Must come before the new branch is made, because it flushes pending text into the
            // old one. Adding a branch may move the others in memory, so the frame's body is set
            // again afterwards.
            if (!CloseBranch(t.pos)) return;
            Item& owner = Owner();
            owner.conditions.push_back(std::move(cond));
            owner.branches.emplace_back();
            Top().body = &owner.branches.back();
            return;
        }
        if (w == "else" || w == "endif") {
            NoArguments(t, p);
            if (Top().kind != Frame::If || (w == "else" && Top().inElse))
                return Error(t.pos, "{" + w + "} without {if}");
            if (!CloseBranch(t.pos)) return;
            // The outer frame comes back with its own raw flag, which is still right because the
            // branch had to end in the mode it began with.
            if (w == "endif") return void(frames_.pop_back());
            Item& owner = Owner();
            owner.branches.emplace_back();
            Top().body = &owner.branches.back();
            Top().inElse = true;
            return;
        }
        if (w == "select") {
            Item item;
            if (!ExprItem(ItemKind::Select, t, p, item) || !Add(std::move(item))) return;
            frames_.push_back({Frame::Select, nullptr, Top().raw, t.pos, Top().raw});
            return;
        }
        if (w == "case" || w == "default" || w == "endselect") {
            // After {default} only {endselect} is accepted, so the default is the last branch and
            // there is one at most.
            if (Top().kind != Frame::Select || (Top().inDefault && w != "endselect"))
                return Error(t.pos, "{" + w + "} without {select}");
            FlushText();
            if ((Top().inCase || Top().inDefault) && !CloseBranch(t.pos)) return;
            Item& owner = Owner();
            if (w == "endselect") {
                if (owner.cases.empty()) return Error(t.pos, "a {select} needs at least {case 0}");
                frames_.pop_back();
                return;
            }
            if (w == "default") {
                NoArguments(t, p);
                owner.hasDefault = true;
                Top().inDefault = true;
                Top().body = &owner.elseBody;
                return;
            }
            std::unique_ptr<Node> n = p.ParseOr();
            Expr value;
            if (!p.Failed() && shape.Number(*n, value)) p.ExpectEnd();
            if (p.Failed()) return void(failed_ = true);
            // The number of cases so far is the one expected next: after {case 0} and {case 1},
            // only {case 2} will do. A case's index in the list is therefore its value, and
            // neither gaps nor repeats can occur.
            if (value.operands.size() != 1 || value.operands[0].kind != OperandKind::Literal ||
                value.operands[0].literal != owner.cases.size())
                return Error(t.argsPos, "the cases run from {case 0} in order: this one is {case " +
                                            std::to_string(owner.cases.size()) + "}");
            owner.cases.emplace_back();
            Top().inCase = true;
            Top().body = &owner.cases.back();
            return;
        }
        Item item;
        // The other words have returned by now, so what is left is return, pause or a value with
        // an empty word. A bare {return} fails, since its expression is required.
        const ItemKind kind = w == "return" ? ItemKind::Return : w == "pause" ? ItemKind::Pause : ItemKind::Value;
        if (ExprItem(kind, t, p, item)) Add(std::move(item));
    }

    // The If or Select item of the innermost construct.
    Item& Owner()
    {
        // The open construct is the last item of its parent's body, because items that follow it
        // go into its own frame. This needs two frames: callers first make sure that the top one
        // is an If or a Select.
        Frame& parent = frames_[frames_.size() - 2];
        return parent.body->back();
    }

    // Raw mode must end each branch as it began.
    bool CloseBranch(Position pos)
    {
        FlushText();
        Frame& f = Top();
        // The text after a construct is checked against one raw flag, so its branches must all
        // leave the same mode behind.
        if (f.raw != f.rawAtStart) {
            Error(pos, f.raw ? "{raw} is still on where this branch ends" : "{raw} is still off where this branch ends");
            f.raw = f.rawAtStart;
            return false;
        }
        return true;
    }

    const std::string& file_;
    Diagnostics& d_;
    std::vector<Frame> frames_;
    std::vector<TextChar> pending_;
    Position rawPos_;
    bool failed_ = false;
};

// Line breaks at the end of the message, on any path through its conditions, are dropped:
// the last line of a text needs none.
void TrimTrailingBreaks(Body& body)
{
    // Runs from the back, so erasing item i leaves the indexes still to be visited unchanged.
    for (size_t i = body.size(); i-- > 0;) {
        Item& item = body[i];
        switch (item.kind) {
        case ItemKind::Newline:
            if (item.explicitNewline) return;
            body.erase(body.begin() + std::ptrdiff_t(i));
            continue;
        case ItemKind::Set:
        case ItemKind::Pause:
        case ItemKind::Return:
        case ItemKind::RawOn:
        case ItemKind::RawOff:
            // These items write no text, so a break in front of them can still be the last one. A
            // line of text followed by a line with just {pause 5} gives Text, Newline, Pause; the
            // walk passes the Pause, erases the Newline and stops at the Text.
            continue;
        case ItemKind::If:
            for (Body& b : item.branches) TrimTrailingBreaks(b);
            return;
        case ItemKind::Select:
            for (Body& b : item.cases) TrimTrailingBreaks(b);
            TrimTrailingBreaks(item.elseBody);
            return;
        default:
            return;
        }
    }
}

bool IsBlank(const std::string& line)
{
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

struct RawLine {
    std::string text;
    int number;
};

// Takes the lines by value because it drops the blank ones at the end, which lets blank lines
// separate messages in the source without becoming part of the text.
void ParseMessageBody(const std::string& file, Message& m, std::vector<RawLine> lines, Diagnostics& d)
{
    while (!lines.empty() && IsBlank(lines.back().text)) lines.pop_back();
    MessageBuilder builder(file, m, d);
    for (const RawLine& line : lines) {
        std::vector<SourceChar> chars;
        int bad = 0;
        // A line that cannot be decoded or split ends the work on this message, so its later lines
        // report nothing.
        if (!DecodeUtf8(line.text, line.number, chars, bad)) {
            d.Error(file, {line.number, bad}, "the line is not UTF-8");
            return;
        }
        std::vector<Token> tokens;
        if (!TokenizeLine(file, chars, tokens, d)) return;
        // An empty line has no tokens and does not count as directives only, so a blank line
        // inside a text gives a line break.
        bool directivesOnly = !tokens.empty();
        for (const Token& t : tokens) directivesOnly = directivesOnly && !ProducesText(t);
        const bool endsWithBreak =
            !tokens.empty() && tokens.back().kind == Token::Directive && tokens.back().word == "nl";
        builder.Line(tokens, !directivesOnly && !endsWithBreak, line.number);
    }
    builder.Finish();
    // After an error the tree may be incomplete, so it is left untrimmed.
    if (!builder.Failed()) TrimTrailingBreaks(m.body);
}

}  // namespace

ParsedFile ParseSource(const std::string& path, const std::string& text, Diagnostics& d)
{
    ParsedFile out;
    out.path = path;
    const int block = BlockOfSourceName(path);
    if (block < 0) {
        d.Error(path + ": a message source is named bNN.msg for block NN (0..59)");
        return out;
    }
    out.block = uint32_t(block);
    // The caller may have put errors in d before this call. Comparing counts shows whether this
    // file's headers added more.
    const size_t errorsBefore = d.Errors().size();

    Message* current = nullptr;
    std::vector<RawLine> body;
    std::vector<std::vector<RawLine>> bodies;
    int number = 0;
    size_t start = 0;
    // With "<=" the piece after the last '\n' is read as a line too, so a final line without a
    // newline is not lost. When the text ends in a newline that piece is empty and falls away with
    // the trailing blank lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before comments are skipped, so positions match the source file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            // A header closes the body of the message before it, and the last body is pushed after
            // the loop. This keeps bodies[i] paired with out.messages[i].
            if (current) bodies.push_back(std::move(body));
            body.clear();
            Message m;
            m.file = path;
            m.pos = {number, 1};
            size_t i = 1;
            uint64_t id = 0;
            bool digits = false;
            while (i < line.size() && std::isdigit(uint8_t(line[i]))) {
                id = id * 10 + uint64_t(line[i++] - '0');
                digits = true;
                // Stops at the sixth significant digit, so id cannot wrap. A value this large
                // divided by 1000 is at least 100, which the block check below refuses.
                if (id > 99999) break;
            }
            std::string rest = line.substr(i);
            std::vector<std::string> words;
            for (size_t k = 0; k < rest.size();) {
                while (k < rest.size() && rest[k] == ' ') ++k;
                size_t e = k;
                while (e < rest.size() && rest[e] != ' ') ++e;
                if (e > k) words.push_back(rest.substr(k, e - k));
                k = e;
            }
            bool nameOk = !words.empty() && std::isalpha(uint8_t(words[0][0]));
            for (char c : nameOk ? words[0] : std::string())
                nameOk = nameOk && (std::isalnum(uint8_t(c)) || c == '_');
            if (!digits || id / 1000 != out.block) {
                d.Error(path, m.pos, "a message of " + std::string(path) + " is numbered " + std::to_string(out.block * 1000) +
                                         ".." + std::to_string(out.block * 1000 + 999));
            } else if (!nameOk) {
                d.Error(path, m.pos, "'@id Name' names the message with letters, digits and _");
            } else if (words.size() > 2 || (words.size() == 2 && words[1] != "fmt")) {
                d.Error(path, m.pos, "after the name only 'fmt' may follow");
            }
            m.id = uint32_t(id);
            if (!words.empty()) m.name = words[0];
            m.fmt = words.size() == 2 && words[1] == "fmt";
            // Compares within this file only, although bNN.msg and bNN-topic.msg draw on the same
            // range of ids.
            for (const Message& other : out.messages)
                if (other.id == m.id) d.Error(path, m.pos, "message " + std::to_string(m.id) + " is defined twice");
            out.messages.push_back(std::move(m));
            current = &out.messages.back();
            continue;
        }
        if (!current) {
            if (!IsBlank(line)) d.Error(path, {number, 1}, "text before the first '@id Name' line");
            continue;
        }
        body.push_back({line, number});
    }
    if (current) bodies.push_back(std::move(body));
    // Bodies are read only when the headers gave no errors. By now out.messages has stopped
    // growing, so the pointers MessageBuilder takes into a message stay valid.
    if (d.Errors().size() != errorsBefore) return out;
    for (size_t i = 0; i < out.messages.size(); ++i) ParseMessageBody(path, out.messages[i], bodies[i], d);
    return out;
}

}  // namespace msgc
