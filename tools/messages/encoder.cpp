/*
 * Turns parsed message trees into the script bytes of a block. MoveSelectsIntoHelpers has to run
 * over the whole block first, because the encoder writes nothing for a select that does not end
 * its message. EncodeMessage then walks one tree, gathering text until a control item or the end
 * of a body forces it out, and sends all its bytes through a Writer that separates neighbours
 * which would read wrongly together. AssembleBlock sorts the finished scripts by id, puts the
 * offset table in front and shifts the keyword offsets from script to block positions.
 */
#include "encoder.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "cp932.h"
#include "ui/message_engine.h"

namespace msgc {

namespace {

constexpr uint8_t kIf = 4, kEnd = 5, kOpen = 6, kClose = 7, kElse = 8;
constexpr uint8_t kNoOp = 0x1F;
constexpr uint8_t kEscape = 0x1B;

// Katakana that take the voiced mark, and those that take the semi-voiced one.
constexpr uint8_t kVoiceable[] = {0x4A, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x56, 0x58, 0x5A, 0x5C,
                                  0x5E, 0x60, 0x63, 0x65, 0x67, 0x6E, 0x71, 0x74, 0x77, 0x7A};
constexpr uint8_t kSemiVoiceable[] = {0x6E, 0x71, 0x74, 0x77, 0x7A};

// Half-width forms of the katakana trail bytes of row 0x83.
const std::array<Bytes, 256>& KatakanaForms()
{
    // Built once and indexed by trail byte; an empty entry means the character has no half-width
    // form. Voiced and semi-voiced characters follow their plain one in the row, so 0xCA, which
    // widens to 0x6E, fills 0x6E with CA, 0x6F with CA DE and 0x70 with CA DF.
    static const std::array<Bytes, 256> forms = [] {
        std::array<Bytes, 256> f;
        for (int k = 0xA6; k < 0xDE; ++k) {
            const uint8_t t = WidenHalfWidthKana(uint8_t(k));
            if (!t) continue;
            f[t] = {uint8_t(k)};
            if (std::find(std::begin(kVoiceable), std::end(kVoiceable), t) != std::end(kVoiceable))
                f[t + 1] = {uint8_t(k), 0xDE};
            if (std::find(std::begin(kSemiVoiceable), std::end(kSemiVoiceable), t) != std::end(kSemiVoiceable))
                f[t + 2] = {uint8_t(k), 0xDF};
        }
        // The plain character sits at 0x45, where the next trail byte is another letter, so the t
        // + 1 rule cannot reach this voiced form.
        f[0x94] = {0xB3, 0xDE};  // ヴ
        return f;
    }();
    return forms;
}

// Double-byte codes go lead byte first, 0x834A as 83 4A, unlike message numbers and block offsets,
// which are stored low byte first.
Bytes CodeBytes(uint16_t code)
{
    if (code < 0x100) return {uint8_t(code)};
    return {uint8_t(code >> 8), uint8_t(code)};
}

// Keeps stray bytes from forming keywords: what the last bytes written ask of the next.
class Writer {
public:
    // Each value names the kind of bytes just written whose meaning depends on what comes next.
    // The separator is chosen only when the next byte is known, so nothing is added where none is
    // needed.
    enum class Tail { None, IdOnly, IdOnlyCode5, Literal, End, Close };

    explicit Writer(bool guard) : guard_(guard) {}

    Bytes out;
    std::vector<uint32_t> keywords;

    void Put(const Bytes& bytes)
    {
        // An empty write must return before Resolve, which would otherwise use up the pending tail
        // and leave the next real byte unguarded.
        if (bytes.empty()) return;
        Resolve(bytes[0], false, 0);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    void Keyword(uint8_t k)
    {
        // Resolve comes before the offset is taken, so a separator it adds lies in front of the
        // keyword and the recorded offset still points at the first 5.
        Resolve(5, true, k);
        keywords.push_back(uint32_t(out.size()));
        out.insert(out.end(), {5, 5, k});
        SetTail(k == kEnd ? Tail::End : k == kClose ? Tail::Close : Tail::None);
    }
    // Call this after the Put it describes, since Put clears the tail. Without the guard the tail
    // stays None and Resolve adds nothing.
    void SetTail(Tail t) { tail_ = guard_ ? t : Tail::None; }
    // The no-op byte after a call or jump number whose high byte is 5.
    void NumberGuard(uint16_t id)
    {
        // Number 1300 is 0x0514, stored as 14 05. Followed directly by a keyword it would give 05
        // 05 05 k, which reads as an end keyword one byte early.
        if (guard_ && (id >> 8) == 5) Put({kNoOp});
    }

private:
    void Resolve(uint8_t first, bool keyword, uint8_t k)
    {
        switch (tail_) {
        case Tail::IdOnlyCode5:
            // The id ends in 2 5, so an open brace after it would make 2 5 5 5 6, and a scan from
            // the second byte finds 5 5 5, an end. Adding zero keeps the value and puts other
            // bytes between.
            if (keyword)
                out.insert(out.end(), {3, '+', '0'});
            else if (first >= kFirstPropertyCode)
                out.push_back(kNoOp);
            break;
        case Tail::IdOnly:
            if (first >= kFirstPropertyCode) out.push_back(kNoOp);
            break;
        case Tail::Literal:
            // Digits have no terminator: the literal 12 followed by the text "3" would be read as
            // 123.
            if (first >= '0' && first <= '9') out.push_back(kNoOp);
            break;
        case Tail::End:
            // After 5 5 5 a byte k from this range also forms 5 5 k one byte on. Another keyword
            // starts with 5 and so is separated too.
            if (first >= 4 && first <= 9) out.push_back(kNoOp);
            break;
        case Tail::Close:
            if (keyword && k == kEnd) out.push_back(kNoOp);
            break;
        case Tail::None:
            break;
        }
        tail_ = Tail::None;
    }

    bool guard_;
    Tail tail_ = Tail::None;
};

void EmitExpr(Writer& w, const Expr& e);

void EmitLiteral(Writer& w, uint32_t value)
{
    const std::string digits = std::to_string(value);
    w.Put(Bytes(digits.begin(), digits.end()));
    w.SetTail(Writer::Tail::Literal);
}

void EmitOperand(Writer& w, const Operand& o)
{
    if (o.kind == OperandKind::Literal) return EmitLiteral(w, o.literal);
    w.Put({2, o.Code()});
    if (o.IsDraw()) return EmitExpr(w, *o.argument);
    if (o.kind == OperandKind::Calendar) return;
    // An operand without a property byte ends in its code, so the next byte written could be taken
    // as its property; the tail leaves that decision to Resolve.
    if (o.IsIdOnly()) return w.SetTail(o.Code() == 5 ? Writer::Tail::IdOnlyCode5 : Writer::Tail::IdOnly);
    w.Put({o.PropertyByte()});
}

void EmitExpr(Writer& w, const Expr& e)
{
    // Operands and operators are written flat, with no grouping. Model::Evaluate folds them
    // strictly from left to right, so the order here is the meaning of the expression.
    for (size_t i = 0; i < e.operands.size(); ++i) {
        if (i > 0) w.Put({3, uint8_t(e.ops[i - 1])});
        EmitOperand(w, e.operands[i]);
    }
}

void EmitCondition(Writer& w, const Condition& c)
{
    for (size_t i = 0; i < c.parts.size(); ++i) {
        if (i > 0) w.Put({6, uint8_t(c.joins[i - 1])});
        const Comparison& cmp = c.parts[i];
        EmitExpr(w, cmp.left);
        if (cmp.op) {
            w.Put({4, uint8_t(cmp.op)});
            EmitExpr(w, cmp.right);
        }
    }
}

// Good for one message only: Encode moves the writer's buffers out, and raw_ is not reset.
class MessageEncoder {
public:
    MessageEncoder(bool plain, bool guard) : plain_(plain), w_(guard) {}

    EncodedMessage Encode(const Message& m)
    {
        Body(m.body, true);
        // A guarded select ends in a close brace rather than an end, so it still needs the end
        // keyword below. An empty body becomes that keyword alone.
        const bool endsInline =
            !m.body.empty() && m.body.back().kind == ItemKind::Select && SelectNeedsNoGuard(m.body.back());
        // An unguarded select's last section ends the message itself.
        if (!endsInline) w_.Keyword(kEnd);
        return {m.id, std::move(w_.out), std::move(w_.keywords)};
    }

private:
    void Body(const msgc::Body& body, bool topLevel)
    {
        for (size_t i = 0; i < body.size(); ++i) {
            const Item& item = body[i];
            if (item.kind == ItemKind::Text) {
                // Neighbouring text items are joined into one run, so KanaText can weigh mode
                // switches across their borders.
                text_.insert(text_.end(), item.chars.begin(), item.chars.end());
                continue;
            }
            FlushText();
            const bool last = topLevel && i + 1 == body.size();
            Control(item, last);
        }
        // The caller writes a close brace or an end next, and the pending text has to stand before
        // it.
        FlushText();
    }

    void Control(const Item& item, bool lastOfMessage)
    {
        switch (item.kind) {
        case ItemKind::Newline:
            return w_.Put({10});
        case ItemKind::Tab:
            return w_.Put({9});
        case ItemKind::Value:
            return EmitExpr(w_, item.expr);
        case ItemKind::If:
            return If(item);
        case ItemKind::Select:
            // Every other select was moved into a helper.
            if (lastOfMessage) InlineSelect(item);
            return;
        case ItemKind::Call:
        case ItemKind::Jump: {
            const uint16_t id = uint16_t(item.messageId);
            w_.Put({1, uint8_t(item.kind == ItemKind::Call ? 'C' : 'J'), uint8_t(id), uint8_t(id >> 8)});
            // The block skip steps over message numbers byte by byte.
            w_.NumberGuard(id);
            return;
        }
        case ItemKind::Return:
            w_.Put({1, 'R'});
            return EmitExpr(w_, item.expr);
        case ItemKind::Set:
            w_.Put({1, 'M', 2, item.target.Code()});
            return EmitExpr(w_, item.expr);
        case ItemKind::Pause:
            w_.Put({1, 'F', 0});
            return EmitExpr(w_, item.expr);
        case ItemKind::Wait:
            return w_.Put({kEscape, 'V'});
        case ItemKind::RawOn:
            // Body has already flushed the text in front of this item, so only later text is
            // affected by the change.
            raw_ = true;
            return w_.Put({kEscape, 'k'});
        case ItemKind::RawOff:
            raw_ = false;
            return w_.Put({kEscape, 'H'});
        default:
            return;
        }
    }

    void If(const Item& item)
    {
        for (size_t i = 0; i < item.conditions.size(); ++i) {
            if (i > 0) {
                w_.Keyword(kElse);
                w_.Keyword(kOpen);
            }
            w_.Keyword(kIf);
            EmitCondition(w_, item.conditions[i]);
            w_.Keyword(kOpen);
            Body(item.branches[i], false);
            w_.Keyword(kClose);
        }
        if (item.HasElse()) {
            w_.Keyword(kElse);
            w_.Keyword(kOpen);
            Body(item.branches.back(), false);
            w_.Keyword(kClose);
        }
        // Each elif opened a brace after its else. With three conditions two such braces are still
        // open here, and a final else has already been written inside the innermost one.
        for (size_t i = 1; i < item.conditions.size(); ++i) w_.Keyword(kClose);
    }

    // S E jumps to section E; each section ends the message. Unless E cannot pass the last
    // case, "if E < N { ... } else { default }" keeps it from running into what follows.
    void InlineSelect(const Item& item)
    {
        const bool guarded = !SelectNeedsNoGuard(item);
        // The value is written twice, in the guard and after S, so a draw in it happens twice when
        // the guard passes. Model::RunBody repeats this and must change along with it.
        if (guarded) {
            w_.Keyword(kIf);
            EmitExpr(w_, item.expr);
            w_.Put({4, '<'});
            EmitLiteral(w_, uint32_t(item.cases.size()));
            w_.Keyword(kOpen);
        }
        w_.Put({1, 'S'});
        EmitExpr(w_, item.expr);
        for (const msgc::Body& section : item.cases) {
            Body(section, false);
            w_.Keyword(kEnd);
        }
        // The last section's end keyword stands right before this close brace, so the writer puts
        // a no-op between them: 5 5 5 1F 5 5 7.
        if (guarded) {
            w_.Keyword(kClose);
            w_.Keyword(kElse);
            w_.Keyword(kOpen);
            Body(item.elseBody, false);
            w_.Keyword(kClose);
        }
    }

    // Between control bytes: the katakana flag starts off and ESC K turns it on.
    void FlushText()
    {
        if (text_.empty()) return;
        if (raw_ || plain_) {
            for (const TextChar& c : text_) w_.Put(CodeBytes(c.code));
        } else {
            KanaText();
        }
        text_.clear();
    }

    // The shortest bytes for the run: each character costs what it costs in hiragana mode
    // (state 0) or katakana mode (state 1); ESC K and ESC H switch. Of equally short ways the
    // one with the fewest characters in katakana mode wins, so a run switches where it starts.
    void KanaText()
    {
        const size_t n = text_.size();
        // The katakana count lives below the byte count in one number, so it only breaks ties as
        // long as a run has fewer than 1024 characters in katakana mode.
        constexpr uint32_t kByte = 1024;  // a byte; a character in katakana mode adds 1
        constexpr uint32_t kFar = 1u << 30;
        // cost[i][s] is the cheapest way to write the first i characters with the last of them in
        // state s; from[i][s] is the state of the character before that one.
        std::vector<std::array<uint32_t, 2>> cost(n + 1, {kFar, kFar});
        std::vector<std::array<uint8_t, 2>> from(n + 1, {0, 0});
        auto charCost = [&](size_t i, int state) -> uint32_t {
            const uint16_t code = text_[i].code;
            const Bytes form = HalfWidthForm(code, state == 1);
            return kByte * uint32_t(form.empty() ? CodeBytes(code).size() : form.size()) + uint32_t(state);
        };
        // Starting in katakana mode pays for ESC K here, which is why the loop allows no switch
        // before the first character. Two plain katakana cost 4096 full-width against 2048 + 2 *
        // 1025 = 4098 and stay full-width; three cost 6144 against 5123 and switch.
        cost[0] = {0, 2 * kByte};
        for (size_t i = 0; i < n; ++i) {
            for (int s = 0; s < 2; ++s) {
                // Arrive in state s before character i: stay, or switch (two bytes).
                uint32_t best = cost[i][s];
                uint8_t bestFrom = uint8_t(s);
                if (i > 0 && cost[i][1 - s] + 2 * kByte < best) {
                    best = cost[i][1 - s] + 2 * kByte;
                    bestFrom = uint8_t(1 - s);
                }
                cost[i + 1][s] = best + charCost(i, s);
                from[i + 1][s] = bestFrom;
            }
        }
        // Walk back for the states.
        std::vector<int> state(n);
        // No return switch is charged at the end, because the next run starts in hiragana mode
        // again.
        int s = cost[n][1] < cost[n][0] ? 1 : 0;
        for (size_t i = n; i-- > 0;) {
            state[i] = s;
            s = from[i + 1][s];
        }
        int mode = 0;
        for (size_t i = 0; i < n; ++i) {
            if (state[i] != mode) {
                w_.Put({kEscape, uint8_t(state[i] ? 'K' : 'H')});
                mode = state[i];
            }
            // The form has to be picked exactly as charCost picks it, or the bytes written no
            // longer match the costs compared.
            const Bytes form = HalfWidthForm(text_[i].code, mode == 1);
            w_.Put(form.empty() ? CodeBytes(text_[i].code) : form);
        }
    }

    bool plain_;
    bool raw_ = false;
    Writer w_;
    // Characters waiting for the next control item or the end of the body.
    std::vector<TextChar> text_;
};

// The selects below `body` that do not end their message. A select that is moved keeps its
// inside: the helper made of it is looked at in its turn.
void CollectSelects(Body& body, bool topLevel, std::vector<Item*>& out)
{
    for (size_t i = 0; i < body.size(); ++i) {
        Item& item = body[i];
        if (item.kind == ItemKind::Select) {
            // Only the last item of the message body itself may stay. A select that ends a branch
            // or a section is moved as well, since its topLevel is false.
            if (!(topLevel && i + 1 == body.size())) {
                out.push_back(&item);
                continue;
            }
            for (Body& b : item.cases) CollectSelects(b, false, out);
            CollectSelects(item.elseBody, false, out);
        } else if (item.kind == ItemKind::If) {
            for (Body& b : item.branches) CollectSelects(b, false, out);
        }
    }
}

}  // namespace

Bytes HalfWidthForm(uint16_t code, bool katakana)
{
    const std::array<Bytes, 256>& forms = KatakanaForms();
    if (katakana) return IsKatakanaCode(code) ? forms[code & 0xFF] : Bytes{};
    if (!IsHiraganaCode(code)) return {};
    const uint8_t h = uint8_t(code);
    // The engine widens katakana trail t to hiragana trail t + 0x5F below 0x80, t + 0x5E above.
    const int t = h >= 0xDE ? h - 0x5E : h - 0x5F;
    // Trail 0xA9 gives t = 0x4A and so the single byte B6. 0x94 is turned away although the table
    // has a katakana form there.
    if (t < 0x40 || t > 0x96 || t == 0x94) return {};
    const uint8_t back = uint8_t(t < 0x80 ? t + 0x5F : t + 0x5E);
    return back == h ? forms[size_t(t)] : Bytes{};
}

bool SelectNeedsNoGuard(const Item& select)
{
    const Expr& e = select.expr;
    // The unguarded form has no place for a default. Encode, InlineSelect and Model::RunBody all
    // ask this function, and their results fit together only while they get the same answer.
    if (e.operands.size() != 1 || select.hasDefault) return false;
    const Operand& o = e.operands[0];
    if (o.kind == OperandKind::Chance) return select.cases.size() == 2;
    if (o.kind != OperandKind::Below) return false;
    const Expr& n = *o.argument;
    // The bound has to be a bare literal equal to the case count: below(3) with three cases
    // qualifies, while below(4) or a computed bound keeps the guard.
    return n.operands.size() == 1 && n.operands[0].kind == OperandKind::Literal &&
           n.operands[0].literal == select.cases.size();
}

void MoveSelectsIntoHelpers(std::vector<Message>& messages, uint32_t block, Diagnostics& diagnostics)
{
    std::set<uint32_t> used;
    for (const Message& m : messages) used.insert(m.id % 1000);
    // Only moves upward. With indices 0, 1 and 3 taken in block 2, the first helper becomes 2002
    // and the next 2004.
    uint32_t nextFree = 0;
    // Helpers are added after each message, and their own selects moved in turn.
    for (size_t k = 0; k < messages.size(); ++k) {
        std::vector<Item*> selects;
        std::vector<Message> helpers;
        CollectSelects(messages[k].body, true, selects);
        for (Item* select : selects) {
            while (used.count(nextFree)) ++nextFree;
            if (nextFree >= 1000) {
                diagnostics.Error(messages[k].file, select->pos, "no free message number is left in block " +
                                                                     std::to_string(block) + " for this select");
                // Selects of this message handled before this point already call helpers that are
                // not added, so the tree must not be encoded after this error.
                return;
            }
            used.insert(nextFree);
            Message helper;
            helper.id = block * 1000 + nextFree;
            helper.name = messages[k].name + "_select" + std::to_string(nextFree);
            helper.helper = true;
            helper.file = messages[k].file;
            helper.pos = select->pos;
            Item call;
            call.kind = ItemKind::Call;
            call.pos = select->pos;
            call.messageId = helper.id;
            // As the helper's only item the select now ends its message and can be written inline.
            // It has to be moved out before the call overwrites its place.
            helper.body.push_back(std::move(*select));
            *select = std::move(call);
            helpers.push_back(std::move(helper));
        }
        // Added only once the pointers in selects are finished with, because growing messages may
        // reallocate it. The outer loop goes by index for the same reason and reaches the new
        // helpers later.
        for (Message& helper : helpers) messages.push_back(std::move(helper));
    }
}

EncodedMessage EncodeMessage(const Message& message, bool plain, bool guard)
{
    return MessageEncoder(plain, guard).Encode(message);
}

EncodedBlock AssembleBlock(const std::vector<EncodedMessage>& messages, bool guard)
{
    EncodedBlock block;
    if (messages.empty()) {
        block.bytes = {0, 0};
        block.scriptStart = 2;
        return block;
    }
    std::vector<const EncodedMessage*> order;
    for (const EncodedMessage& m : messages) order.push_back(&m);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // The highest index, not the number of messages, sizes the table: messages 0 and 3 give a
    // count of 4 and scripts starting at offset 10. This needs all ids to belong to one block.
    const uint32_t count = order.back()->id % 1000 + 1;
    block.scriptStart = 2 + 2 * count;
    Bytes scripts;
    auto append = [&](const Bytes& bytes, const std::vector<uint32_t>& keywords) {
        // Every script ends with an end keyword: one more keyword right after it would read
        // as a second end one byte on.
        if (guard && !scripts.empty() && bytes[0] >= 4 && bytes[0] <= 9) scripts.push_back(kNoOp);
        // Taken after the possible no-op, so the table points at the script itself. A keyword at 7
        // in a script starting at 10 is recorded as 17.
        const uint32_t start = block.scriptStart + uint32_t(scripts.size());
        for (uint32_t k : keywords) block.keywords.push_back(start + k);
        scripts.insert(scripts.end(), bytes.begin(), bytes.end());
        return start;
    };
    for (const EncodedMessage* m : order) block.starts[m->id % 1000] = append(m->bytes, m->keywords);
    if (block.starts.size() < count) {
        const uint32_t sharedEnd = append({5, 5, kEnd}, {0});
        for (uint32_t i = 0; i < count; ++i)
            if (!block.starts.count(i)) block.starts[i] = sharedEnd;
    }
    block.bytes.push_back(uint8_t(count));
    block.bytes.push_back(uint8_t(count >> 8));
    for (uint32_t i = 0; i < count; ++i) {
        // Offsets are stored in two bytes, so every script has to start below 65536.
        block.bytes.push_back(uint8_t(block.starts[i]));
        block.bytes.push_back(uint8_t(block.starts[i] >> 8));
    }
    block.bytes.insert(block.bytes.end(), scripts.begin(), scripts.end());
    return block;
}

}  // namespace msgc
