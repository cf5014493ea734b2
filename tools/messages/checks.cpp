/*
 * Checks a set of parsed messages, partly by measuring their item trees and partly by running
 * them. CheckBounds gives each message a worst-case size and call depth, and its result feeds
 * CheckCommentaryBlocks; CheckLineRules measures lines against the room of a block. CheckKeywords
 * compares encoded bytes with the keyword offsets recorded for them. CheckRenders explores the
 * answers a message can get and compares the engine's text and questions with those of Model.
 * Faults go to Diagnostics, so one run can report many of them.
 */
#include "checks.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "cp932.h"
#include "model.h"
#include "ui/message_engine.h"

namespace msgc {

std::string DescribeMessage(const Message& m)
{
    return "message " + std::to_string(m.id) + " (" + m.name + ")";
}

namespace {

void MessageError(Diagnostics& d, const Message& m, const std::string& text)
{
    d.Error(m.file, m.pos, DescribeMessage(m) + ": " + text);
}

// ---- Bounds -------------------------------------------------------------------------------

// The most bytes a value can write: a text at its longest (cut at 63 bytes; an empty one
// shows the number 0, two bytes), a number in "%y" (at most ten digits).
uint32_t ValueWidth(const Expr& e)
{
    // Only a text operand standing alone is written as text. Any other expression is a 32-bit
    // number, at most 4294967295, hence the ten bytes at the end.
    if (e.operands.size() == 1 && e.operands[0].IsText()) {
        const Operand& o = e.operands[0];
        if (o.kind == OperandKind::Number) return o.numberForm == 1 ? 16 : 11;
        // The upper limit is applied first and the minimum last: a longest text of 100 counts 63,
        // one of 0 counts 2.
        return std::max<uint32_t>(2, std::min<uint32_t>(o.property->longestText, ScriptTextEngine::kTextBufferSize - 1));
    }
    return 10;
}

// Measures messages depth first, following calls and jumps, and keeps each result in bounds_. Of
// handles one message, Body its items, and the two call each other.
class BoundsWalker {
public:
    BoundsWalker(const MessageMap& messages, Diagnostics& d) : messages_(messages), d_(d) {}

    // Returns null for an unknown id, without a report, and for a cycle, which is reported against
    // the message named by from. The pointer stays valid while the walker lives, because entries
    // of a std::map do not move.
    const MessageBounds* Of(uint32_t id, const Message& from)
    {
        const auto known = bounds_.find(id);
        if (known != bounds_.end()) return &known->second;
        const auto it = messages_.find(id);
        if (it == messages_.end()) return nullptr;
        // visiting_ holds only the chain of messages now being measured, so a failed insert means
        // a cycle. Calling one helper twice in a row is fine, since its id is erased when it is
        // done.
        if (!visiting_.insert(id).second) {
            MessageError(d_, from, "calls or jumps back into " + DescribeMessage(*it->second) +
                                       ", which is already running: its length has no bound");
            return nullptr;
        }
        MessageBounds b;
        Body(it->second->body, *it->second, b);
        visiting_.erase(id);
        // In a cycle where 1 calls 2 and 2 calls 1, the error names 2, whose bounds then leave out
        // the call back. Both results are stored, so the same cycle is not reported again from the
        // other side.
        return &(bounds_[id] = b);
    }

    std::map<uint32_t, MessageBounds> bounds_;

private:
    void Body(const msgc::Body& body, const Message& m, MessageBounds& b)
    {
        for (const Item& item : body) {
            switch (item.kind) {
            case ItemKind::Text:
                // Codes from 0x100 up are double-byte characters.
                for (const TextChar& c : item.chars) b.worstBytes += c.code >= 0x100 ? 2 : 1;
                break;
            case ItemKind::Newline:
            case ItemKind::Tab:
                b.worstBytes += 1;
                break;
            case ItemKind::Wait:
                b.worstBytes += 2;
                break;
            case ItemKind::Value:
                b.worstBytes += ValueWidth(item.expr);
                break;
            case ItemKind::If:
            case ItemKind::Select: {
                // Only one branch runs, so the widest is added and not the sum: branches of 10 and
                // 30 bytes add 30. Bytes and depth are maximised separately and may come from
                // different branches.
                MessageBounds widest;
                auto branch = [&](const msgc::Body& inner) {
                    MessageBounds x;
                    Body(inner, m, x);
                    widest.worstBytes = std::max(widest.worstBytes, x.worstBytes);
                    widest.callDepth = std::max(widest.callDepth, x.callDepth);
                };
                for (const msgc::Body& inner : item.kind == ItemKind::If ? item.branches : item.cases) branch(inner);
                branch(item.elseBody);
                b.worstBytes += widest.worstBytes;
                b.callDepth = std::max(b.callDepth, widest.callDepth);
                break;
            }
            case ItemKind::Call:
            case ItemKind::Jump:
                // An unknown or cyclic target adds nothing here. Items after a jump or a return
                // are still counted, so the total errs on the high side.
                if (const MessageBounds* target = Of(item.messageId, m)) {
                    b.worstBytes += target->worstBytes;
                    // A call needs a level of its own above the target's depth, a jump does not:
                    // calling a message of depth 2 gives 3, jumping to it gives 2.
                    b.callDepth = std::max(b.callDepth, target->callDepth + (item.kind == ItemKind::Call ? 1 : 0));
                }
                break;
            default:
                break;
            }
        }
    }

    const MessageMap& messages_;
    Diagnostics& d_;
    std::set<uint32_t> visiting_;
};

// ---- Lines ----------------------------------------------------------------------------------

// The lines a message can write, each at its widest: a break counts only once text follows it (a
// break that would end the message is dropped), and the branches of a condition or a select
// join at their widest.
struct LineState {
    // Starts at 1, so a message that writes nothing still counts as one line.
    uint32_t lines = 1;
    uint32_t width = 0;     // of the line being written
    uint32_t widest = 0;
    uint32_t pending = 0;   // breaks not yet followed by text
    bool ended = false;     // a jump or a return ended the message

    void Write(uint32_t bytes)
    {
        // An empty write must not turn pending breaks into lines, since nothing follows them yet.
        if (bytes == 0) return;
        // With 20 bytes on the line and two breaks pending, writing 6 bytes adds two lines and
        // sets width to 6, while widest stays at 20 or more.
        if (pending) {
            lines += pending;
            pending = 0;
            width = 0;
        }
        width += bytes;
        widest = std::max(widest, width);
    }
    void Join(const LineState& o)
    {
        // Each field takes its own maximum, so the result may match no single path: two lines of
        // 10 bytes joined with one line of 40 give two lines of 40.
        lines = std::max(lines, o.lines);
        width = std::max(width, o.width);
        widest = std::max(widest, o.widest);
        pending = std::max(pending, o.pending);
        // If even one path goes on, the text after the branches can still be written and must be
        // measured.
        ended = ended && o.ended;
    }
};

// A race horse's name, or a stallion's and the names its record gives (its sire, its dam, its
// notable offspring): all made by the naming, so none is longer than a horse's longest name.
bool IsHorseName(SubjectKind subject, const std::string& property)
{
    if (subject == SubjectKind::RaceHorse) return property == "name";
    // Calling rfind with position 0 tests for a prefix, so any property whose name starts with
    // notableName matches.
    if (subject == SubjectKind::Stallion)
        return property == "name" || property == "sireName" || property == "damName" ||
               property.rfind("notableName", 0) == 0;
    return false;
}

// Walks a message with one LineState passed through it. Unlike BoundsWalker it keeps no results,
// because what a called message adds depends on the width and the pending breaks at the point of
// the call.
class LineWalker {
public:
    LineWalker(const MessageMap& messages, const LineRule& rule) : messages_(messages), rule_(rule) {}

    void Body(const msgc::Body& body, LineState& s)
    {
        for (const Item& item : body) {
            if (s.ended) return;
            switch (item.kind) {
            case ItemKind::Text: {
                uint32_t bytes = 0;
                for (const TextChar& c : item.chars) bytes += c.code >= 0x100 ? 2 : 1;
                s.Write(bytes);
                break;
            }
            case ItemKind::Newline:
                // Only Write turns breaks into lines, so trailing ones are never counted.
                ++s.pending;
                break;
            case ItemKind::Tab:
                s.Write(8 - s.width % 8);
                break;
            case ItemKind::Value:
                s.Write(Width(item.expr));
                break;
            case ItemKind::If:
            case ItemKind::Select: {
                LineState joined;
                bool first = true;
                auto branch = [&](const msgc::Body& inner) {
                    // Each branch starts from the state before the condition, not from what the
                    // previous branch left.
                    LineState b = s;
                    Body(inner, b);
                    // The first result is copied and not joined: a fresh LineState has ended
                    // false, and joining with it would hide that all branches ended the message.
                    if (first) joined = b;
                    else joined.Join(b);
                    first = false;
                };
                for (const msgc::Body& inner : item.kind == ItemKind::If ? item.branches : item.cases) branch(inner);
                // Without an else (or a default) a path writes none of them.
                if (!(item.kind == ItemKind::If && item.HasElse())) branch(item.elseBody);
                s = joined;
                break;
            }
            case ItemKind::Call:
            case ItemKind::Jump: {
                const auto it = messages_.find(item.messageId);
                // A call into itself has no bound: the bounds check reports it.
                if (it == messages_.end() || !visiting_.insert(item.messageId).second) break;
                // The target works on the caller's state, so its first text continues the caller's
                // current line.
                Body(it->second->body, s);
                visiting_.erase(item.messageId);
                // A jump does not come back, so the caller ends with it. After a call the flag is
                // cleared, because a return inside the target ends only the target.
                if (item.kind == ItemKind::Jump) s.ended = true;
                else s.ended = false;
                break;
            }
            case ItemKind::Return:
                s.ended = true;
                break;
            default:
                break;
            }
        }
    }

    // Ids on the current chain of calls. It is public so that CheckLineRules can enter the
    // starting message, which keeps a jump back to it from being followed.
    std::set<uint32_t> visiting_;

private:
    uint32_t Width(const Expr& e) const
    {
        // Horse names take their width from the rule in place of the property's longest text.
        if (e.operands.size() == 1 && e.operands[0].kind == OperandKind::Subject && e.operands[0].property &&
            IsHorseName(e.operands[0].subject, e.operands[0].property->name))
            return rule_.horseName;
        return ValueWidth(e);
    }

    const MessageMap& messages_;
    const LineRule& rule_;
};

// ---- Rendering ----------------------------------------------------------------------------

// What in a message can change which way it goes: the properties, variables and calendar
// values its conditions, selects, draws, sets and returns read, and the numbers it compares
// with. Other answers only show, and one value each will do.
struct Relevance {
    // Stored by kind and code without the id, so a property read from one subject counts as
    // relevant for all subjects of that kind.
    std::set<std::pair<SubjectKind, uint8_t>> properties;
    std::set<uint8_t> numbers;
    std::set<uint8_t> calendar;
    bool specialPerson = false;
    std::vector<uint32_t> constants;
    std::vector<uint32_t> selectSizes;
};

void CollectExpr(const Expr& e, Relevance& r)
{
    for (const Operand& o : e.operands) {
        switch (o.kind) {
        case OperandKind::Literal:
            // Every literal is taken, also one inside arithmetic; a needless one costs extra runs
            // but does no harm.
            r.constants.push_back(o.literal);
            break;
        case OperandKind::Subject:
        case OperandKind::Player:
            if (o.kind == OperandKind::Subject && o.subject == SubjectKind::SpecialPerson) r.specialPerson = true;
            // Properties of the player are filed under SubjectKind::Player;
            // ExploringWorld::GetNumber looks up the same pair of kind and code.
            if (o.property) r.properties.insert({o.kind == OperandKind::Player ? SubjectKind::Player : o.subject,
                                                 o.property->code});
            break;
        case OperandKind::Number:
            r.numbers.insert(o.slot);
            break;
        case OperandKind::Chance:
        case OperandKind::Below:
            // A draw's outcome gets its choices elsewhere; only what its argument reads has to be
            // collected.
            CollectExpr(*o.argument, r);
            break;
        case OperandKind::Calendar:
            r.calendar.insert(o.calendarCode);
            break;
        }
    }
}

void CollectBody(const Body& body, const MessageMap& messages, std::set<uint32_t>& seen, Relevance& r)
{
    for (const Item& item : body) {
        switch (item.kind) {
        case ItemKind::If:
            for (const Condition& c : item.conditions)
                for (const Comparison& cmp : c.parts) {
                    CollectExpr(cmp.left, r);
                    CollectExpr(cmp.right, r);
                }
            for (const Body& b : item.branches) CollectBody(b, messages, seen, r);
            break;
        case ItemKind::Select:
            CollectExpr(item.expr, r);
            // NumberCandidates later tries each value from 0 up to this count.
            r.selectSizes.push_back(uint32_t(item.cases.size()));
            for (const Body& b : item.cases) CollectBody(b, messages, seen, r);
            CollectBody(item.elseBody, messages, seen, r);
            break;
        case ItemKind::Set:
            if (item.target.kind == OperandKind::Number) r.numbers.insert(item.target.slot);
            CollectExpr(item.expr, r);
            break;
        case ItemKind::Return:
        case ItemKind::Pause:
            CollectExpr(item.expr, r);
            break;
        case ItemKind::Value:
            // Draws decide even where they only show.
            for (const Operand& o : item.expr.operands)
                if (o.IsDraw()) CollectExpr(*o.argument, r);
            break;
        case ItemKind::Call:
        case ItemKind::Jump:
            // seen stops cycles as well as repeated walks through a shared message. CheckRenders
            // puts the starting id in it beforehand.
            if (seen.insert(item.messageId).second) {
                const auto it = messages.find(item.messageId);
                if (it != messages.end()) CollectBody(it->second->body, messages, seen, r);
            }
            break;
        default:
            break;
        }
    }
}

// Names one question whose answer can vary. Within a run an equal key gets the same answer again,
// except that draws put a running number into code, so that each draw is a choice of its own.
struct Key {
    enum Type : uint8_t { Number, Text, Calendar, Draw, Variable, SpecialPerson, FarmManager } type;
    SubjectKind kind;
    uint16_t id;
    uint32_t code;
    // Gives both the order std::map needs and the equality std::find uses in Choose.
    auto operator<=>(const Key&) const = default;
};

// Answers the model's questions from the choices of the current run, trying every choice in
// turn (last asked first), and records them as a ScriptedDataSource the engine can ask.
class ExploringWorld : public ModelWorld {
public:
    // Keeps a reference, so the Relevance must outlive this object.
    explicit ExploringWorld(const Relevance& r) : relevance_(r) {}

    // Call before each render, then Advance after it. This clears the record of the last run but
    // keeps choice_ and candidates_, which hold the place in the search. Pointers handed out by
    // GetText die here.
    void BeginRun()
    {
        order_.clear();
        draws_ = 0;
        answers_.Reset();
        log_.clear();
        initialNumbers_.clear();
        texts_.clear();
    }

    // The next combination of choices; false when all were tried.
    bool Advance()
    {
        // Works like an odometer over the questions in the order asked. With X at its first of two
        // values and Y at its last of three, Y is used up, X moves to its second value and Y is
        // forgotten, to start afresh if it is asked again.
        size_t k = order_.size();
        while (k > 0 && choice_[order_[k - 1]] + 1 >= candidates_[order_[k - 1]].size()) --k;
        // Also the result when the run asked nothing that could vary.
        if (k == 0) return false;
        ++choice_[order_[k - 1]];
        // Questions after the changed one may no longer come up, or may come with other
        // candidates, such as a draw below another number, so their old state must go.
        for (size_t j = k; j < order_.size(); ++j) {
            choice_.erase(order_[j]);
            candidates_.erase(order_[j]);
        }
        return true;
    }

    const ScriptedDataSource& Answers() const { return answers_; }
    const std::vector<ScriptQuestion>& Log() const { return log_; }
    const std::map<uint8_t, uint32_t>& InitialNumbers() const { return initialNumbers_; }

    uint32_t GetNumber(SubjectKind kind, uint16_t id, uint8_t code) override
    {
        // Logged at every call, also when the answer is already fixed, because CheckRenders
        // compares the full sequence of questions with the engine's.
        log_.push_back({ScriptQuestion::Type::Number, kind, id, code, 0});
        const bool relevant = relevance_.properties.count({kind, code}) != 0;
        // The seed only picks which sample is shown when the value decides nothing: id 3 with code
        // 4 gives 7 % 3 = 1 and so 12.
        const uint32_t v = Choose({Key::Number, kind, id, code}, [&] { return NumberCandidates(relevant, id + code); });
        answers_.SetNumber(kind, id, code, v);
        return v;
    }

    const char* GetText(SubjectKind kind, uint16_t id, uint8_t code) override
    {
        log_.push_back({ScriptQuestion::Type::Text, kind, id, code, 0});
        const ScriptProperty* p = FindScriptProperty(kind, code);
        // A text as long as the getter's longest, of full-width characters ("名").
        std::string text;
        // Texts are not explored: each gets one value of the longest length. An odd length is
        // filled up with one 'x', so 7 bytes are three double-byte characters and an 'x'.
        const uint32_t length = p ? p->longestText : 8;
        while (text.size() + 2 <= length) text += "\x96\xBC";
        if (text.size() < length) text += 'x';
        answers_.SetText(kind, id, code, text);
        // Each string has its own allocation, so pointers returned earlier stay valid when the
        // vector grows.
        texts_.push_back(std::make_unique<std::string>(text));
        return texts_.back()->c_str();
    }

    uint32_t GetCalendarValue(uint8_t code) override
    {
        log_.push_back({ScriptQuestion::Type::Calendar, SubjectKind::Player, 0, code, 0});
        const bool relevant = relevance_.calendar.count(code) != 0;
        const uint32_t v =
            Choose({Key::Calendar, SubjectKind::Player, 0, code}, [&] { return NumberCandidates(relevant, code); });
        answers_.SetCalendarValue(code, v);
        return v;
    }

    uint32_t DrawChance(uint32_t percent) override
    {
        log_.push_back({ScriptQuestion::Type::Chance, SubjectKind::Player, 0, kChanceCode, percent});
        // Both outcomes are tried whatever the percentage is.
        const uint32_t v = Choose({Key::Draw, SubjectKind::Player, 0, draws_++}, [] { return std::vector<uint32_t>{0, 1}; });
        answers_.QueueDraw(v);
        return v;
    }

    uint32_t DrawBelow(uint32_t n) override
    {
        log_.push_back({ScriptQuestion::Type::Below, SubjectKind::Player, 0, kBelowCode, n});
        const uint32_t v = Choose({Key::Draw, SubjectKind::Player, 0, draws_++}, [n] {
            std::vector<uint32_t> c;
            // Large ranges are sampled: n = 100 gives 0 to 23 and 99, n = 24 gives 0 to 23. For n
            // = 0 the list would be empty, so 0 is put in, because Choose needs at least one
            // candidate.
            for (uint32_t i = 0; i < n && i < 24; ++i) c.push_back(i);
            if (n > 24) c.push_back(n - 1);
            if (c.empty()) c.push_back(0);
            return c;
        });
        answers_.QueueDraw(v);
        return v;
    }

    uint16_t GetSelectedSpecialPerson() override
    {
        log_.push_back({ScriptQuestion::Type::SpecialPerson, SubjectKind::SpecialPerson, 0, 0, 0});
        const uint32_t v = Choose({Key::SpecialPerson, SubjectKind::SpecialPerson, 0, 0}, [&] {
            // Three people are tried when the message reads something from the special person,
            // otherwise one fixed choice does.
            return relevance_.specialPerson ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{1};
        });
        answers_.SetSelectedSpecialPerson(uint16_t(v));
        return uint16_t(v);
    }

    uint16_t GetPlayerFarmManager() override
    {
        log_.push_back({ScriptQuestion::Type::FarmManager, SubjectKind::FarmManager, 0, 0, 0});
        // A fixed answer that is never varied, but still recorded so that the engine receives the
        // same one.
        answers_.SetPlayerFarmManager(3);
        return 3;
    }

    uint32_t InitialNumber(uint8_t index) override
    {
        const bool relevant = relevance_.numbers.count(index) != 0;
        const uint32_t v =
            Choose({Key::Variable, SubjectKind::Player, 0, index}, [&] { return NumberCandidates(relevant, index); });
        // CheckRenders copies these into the engine's variables before it renders the same path.
        initialNumbers_[index] = v;
        return v;
    }

private:
    template <typename Make>
    uint32_t Choose(const Key& key, Make make)
    {
        // Records the order of first asking, which Advance relies on to change the last question
        // first.
        if (std::find(order_.begin(), order_.end(), key) == order_.end()) order_.push_back(key);
        auto it = candidates_.find(key);
        // The list is made only once and kept over the following runs, so the index in choice_
        // keeps its meaning until Advance drops the question.
        if (it == candidates_.end()) {
            it = candidates_.emplace(key, make()).first;
            choice_[key] = 0;
        }
        return it->second[std::min(choice_[key], it->second.size() - 1)];
    }

    // Values on both sides of every number the message compares with, and every section.
    std::vector<uint32_t> NumberCandidates(bool relevant, uint32_t seed) const
    {
        // Shown values alternate between one digit (full-width) and more (half-width).
        static const uint32_t kShown[] = {7, 12, 1234};
        if (!relevant) return {kShown[seed % 3]};
        std::vector<uint32_t> c;
        auto add = [&](uint32_t v) {
            if (std::find(c.begin(), c.end(), v) == c.end()) c.push_back(v);
        };
        // A constant 5 gives 4, 5 and 6, enough to take either side of a less-than, an equal or a
        // greater-than. The two tests stop the values from wrapping at 0 and at 0xFFFFFFFF.
        for (uint32_t k : relevance_.constants) {
            if (k > 0) add(k - 1);
            add(k);
            if (k < 0xFFFFFFFFu) add(k + 1);
        }
        // A select of three cases gives 0, 1, 2 and 3.
        for (uint32_t n : relevance_.selectSizes)
            for (uint32_t v = 0; v <= n; ++v) add(v);
        for (uint32_t v : {0u, 1u, 2u}) add(v);
        // Keeps the number of combinations down. Neighbours of constants were added first and so
        // survive the cut: eight constants lying well apart already fill the 24 places.
        if (c.size() > 24) c.resize(24);
        return c;
    }

    const Relevance& relevance_;
    // Index of the current choice in the list that candidates_ holds under the same key; the two
    // maps gain and lose their keys together.
    std::map<Key, size_t> choice_;
    std::map<Key, std::vector<uint32_t>> candidates_;
    std::vector<Key> order_;
    uint32_t draws_ = 0;
    ScriptedDataSource answers_;
    std::vector<ScriptQuestion> log_;
    std::map<uint8_t, uint32_t> initialNumbers_;
    std::vector<std::unique_ptr<std::string>> texts_;
};

std::string DescribeQuestions(const std::vector<ScriptQuestion>& questions)
{
    // Indexed by the question's type, so the order must follow the enumerators of
    // ScriptQuestion::Type. The output reads like number(2,5,1,0): kind, id, code and argument.
    static const char* const kTypes[] = {"number", "text", "calendar", "chance", "below", "special", "manager"};
    std::string s;
    for (const ScriptQuestion& q : questions) {
        if (!s.empty()) s += ", ";
        s += std::string(kTypes[int(q.type)]) + "(" + std::to_string(int(q.kind)) + "," + std::to_string(q.id) + "," +
             std::to_string(q.code) + "," + std::to_string(q.argument) + ")";
    }
    return "[" + s + "]";
}

// Limits per message: distinct paths compared, and runs in total. The second is needed because
// many combinations of answers lead to a path already seen.
constexpr size_t kMaxPaths = 64;
constexpr size_t kMaxRuns = 3000;

}  // namespace

std::map<uint32_t, MessageBounds> CheckBounds(const MessageMap& messages, Diagnostics& d)
{
    BoundsWalker walker(messages, d);
    for (const auto& [id, m] : messages) {
        // Messages already measured as the target of an earlier one come straight from the
        // walker's store.
        const MessageBounds* b = walker.Of(id, *m);
        if (!b) continue;
        if (b->worstBytes > ScriptTextEngine::kOutputLimit)
            MessageError(d, *m, "can write " + std::to_string(b->worstBytes) + " bytes with every text at its longest; "
                                "the engine stops at " + std::to_string(ScriptTextEngine::kOutputLimit));
        // Each call takes two of the 128 stack entries, above the bottom marker.
        const uint32_t maxDepth = (ScriptTextEngine::kStackSize - 1) / 2;
        if (b->callDepth > maxDepth)
            MessageError(d, *m, "calls nest " + std::to_string(b->callDepth) + " deep; the engine's stack holds " +
                                    std::to_string(maxDepth));
    }
    return walker.bounds_;
}

void CheckLineRules(const MessageMap& messages, Diagnostics& d)
{
    for (const LineRule& rule : kLineRules)
        for (const auto& [id, m] : messages) {
            // An id is its block times 1000 plus an index, so 12034 is index 34 of block 12.
            // Helpers are measured only as part of the messages that call them.
            if (id / 1000 != rule.block || id % 1000 < rule.first || id % 1000 > rule.last || m->helper) continue;
            LineWalker walker(messages, rule);
            walker.visiting_.insert(id);
            LineState s;
            walker.Body(m->body, s);
            // Either limit alone is enough to fail: too many lines, or one line too wide.
            if (s.lines > rule.lines || s.widest > rule.lineBytes)
                MessageError(d, *m, "can write " + std::to_string(s.lines) + " line" + (s.lines == 1 ? "" : "s") +
                                        " of up to " + std::to_string(s.widest) + " bytes with every name at its longest; "
                                        "block " + std::to_string(rule.block) + " has room for " +
                                        std::to_string(rule.lines) + " of " + std::to_string(rule.lineBytes));
        }
}

namespace {

// The most conversions of a format any path through the body writes; a character the commentary
// cannot type is reported.
uint32_t CommentaryWalk(const Message& m, const Body& body, Diagnostics& d)
{
    uint32_t conversions = 0;
    for (const Item& item : body) {
        switch (item.kind) {
        case ItemKind::Text:
            for (size_t i = 0; i < item.chars.size(); ++i) {
                const uint16_t c = item.chars[i].code;
                // Refuses control codes and everything from 0x7F to 0xFF; double-byte codes start
                // at 0x100 and pass.
                if (c < 0x20 || (c > 0x7E && c < 0x100))
                    MessageError(d, m, "line " + std::to_string(item.chars[i].pos.line) + ": the commentary types only "
                                       "double-byte characters, printable ASCII and line feeds");
                if (m.fmt && c == '%' && i + 1 < item.chars.size()) {
                    // "%s" counts one conversion, "%%" none. Skipping the second character keeps
                    // the second sign of "%%d" from being read as the start of "%d".
                    if (item.chars[i + 1].code != '%') ++conversions;
                    ++i;
                }
            }
            break;
        case ItemKind::Tab:
        case ItemKind::RawOn:
            MessageError(d, m, "line " + std::to_string(item.pos.line) + ": the commentary types only "
                               "double-byte characters, printable ASCII and line feeds");
            break;
        case ItemKind::If:
        case ItemKind::Select: {
            // Conversions add up along a sequence, but only the branch with the most counts. Every
            // branch is still walked, so bad characters are reported in all of them.
            uint32_t most = CommentaryWalk(m, item.elseBody, d);
            for (const Body& inner : item.kind == ItemKind::If ? item.branches : item.cases)
                most = std::max(most, CommentaryWalk(m, inner, d));
            conversions += most;
            break;
        }
        default:
            break;
        }
    }
    return conversions;
}

}  // namespace

void CheckCommentaryBlocks(const MessageMap& messages, const std::map<uint32_t, MessageBounds>& bounds, Diagnostics& d)
{
    for (const auto& [id, m] : messages) {
        if (std::find(std::begin(kCommentaryBlocks), std::end(kCommentaryBlocks), id / 1000) == std::end(kCommentaryBlocks))
            continue;
        const uint32_t conversions = CommentaryWalk(*m, m->body, d);
        const auto b = bounds.find(id);
        // Without a size there is nothing to add the conversions to; the characters have been
        // checked by then.
        if (b == bounds.end()) continue;
        // A conversion's own two bytes give way to the longest name.
        const uint32_t worst = b->second.worstBytes + conversions * (kForeignNameLimit - 2);
        if (worst > kCommentaryBytes)
            MessageError(d, *m, "can write " + std::to_string(worst) + " bytes with every value at its longest; the "
                                "commentary types at most " + std::to_string(kCommentaryBytes));
    }
}

void CheckKeywords(const EncodedBlock& block, uint32_t blockNumber, const MessageMap& messages, Diagnostics& d)
{
    // Offsets at which the encoder says it wrote a keyword. The scan checks both directions: a
    // recorded keyword must read as one, and no other bytes may.
    std::set<uint32_t> written(block.keywords.begin(), block.keywords.end());
    const Bytes& b = block.bytes;
    // Steps one byte at a time because sequences can overlap: in 5, 5, 5, 4 a keyword reads at the
    // first byte and at the second. The bound keeps all three bytes inside the block.
    for (uint32_t i = block.scriptStart; i + 2 < b.size(); ++i) {
        const bool keyword = b[i] == 5 && b[i + 1] == 5 && b[i + 2] >= 4 && b[i + 2] <= 9;
        if (keyword == (written.count(i) != 0)) continue;
        // The message whose script holds the offset.
        const Message* owner = nullptr;
        uint32_t ownerStart = 0;
        for (const auto& [index, start] : block.starts) {
            const auto it = messages.find(blockNumber * 1000 + index);
            // Looks for the greatest start not beyond the offset, whatever order the starts are
            // listed in.
            if (it != messages.end() && start <= i && start >= ownerStart) {
                owner = it->second;
                ownerStart = start;
            }
        }
        const std::string what = keyword ? "bytes that read as keyword " + std::to_string(b[i + 2]) +
                                               " where none was written"
                                         : "a keyword that does not read as one";
        if (owner)
            MessageError(d, *owner, what + " at byte " + std::to_string(i - ownerStart) + " of its script");
        else
            d.Error("block " + std::to_string(blockNumber) + ": " + what + " at offset " + std::to_string(i));
    }
}

bool FormatConversions(const std::string& text, std::string& letters, std::string& error)
{
    // Reads each conversion as flags, width, precision, the size letters F, N or l, and then one
    // of these letters. "%-5ld of %s" yields "ds". On failure, letters may already hold the
    // conversions before the bad one.
    const std::string known = "cdiouxXshwykK";
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = uint8_t(text[i]);
        if (c != '%') {
            // Steps over double-byte characters whole, so that a second byte is not taken for the
            // start of another character.
            i += (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
            continue;
        }
        const size_t start = i++;
        // A doubled sign is a literal percent and takes no argument, so it adds no letter.
        if (i < text.size() && text[i] == '%') {
            ++i;
            continue;
        }
        while (i < text.size() && std::string(" #+-0=").find(text[i]) != std::string::npos) ++i;
        if (i < text.size() && text[i] == '*')
            ++i;
        else
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            if (i < text.size() && text[i] == '*')
                ++i;
            else
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        }
        while (i < text.size() && (text[i] == 'F' || text[i] == 'N' || text[i] == 'l')) ++i;
        if (i >= text.size() || known.find(text[i]) == std::string::npos) {
            // Shows the text from the percent sign up to the offending character; substr stops by
            // itself when the text ends early.
            error = "'" + Printable(text.substr(start, i + 1 - start)) +
                    "' is no conversion of the game's printf (write %% for a percent sign)";
            return false;
        }
        letters += text[i++];
    }
    return true;
}

std::string Printable(const std::string& sjis)
{
    std::string out;
    for (size_t i = 0; i < sjis.size();) {
        const uint8_t c = uint8_t(sjis[i]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        // A lead byte at the very end has no partner, so it keeps its single value and is looked
        // up alone.
        uint16_t code = c;
        if (lead && i + 1 < sjis.size()) code = uint16_t(c << 8 | uint8_t(sjis[i + 1]));
        i += lead ? 2 : 1;
        // Control codes are kept from the lookup so that they come out as hex: a line feed prints
        // as \x0A and the diagnostic stays on one line.
        const std::optional<char32_t> u = c >= 0x20 && c != 0x7F ? FromCp932(code) : std::nullopt;
        if (u) {
            out += EncodeUtf8(*u);
        } else {
            char hex[12];
            std::snprintf(hex, sizeof hex, code >= 0x100 ? "\\x%04X" : "\\x%02X", unsigned(code));
            out += hex;
        }
    }
    return out;
}

void CheckRenders(const MessageMap& messages, const std::vector<std::string>& archivePaths, Diagnostics& d)
{
    std::vector<std::unique_ptr<MessageEngine>> engines;
    for (const std::string& path : archivePaths) {
        engines.push_back(std::make_unique<MessageEngine>(path.c_str()));
        // One archive that does not open ends the whole check, since the loops below use every
        // engine.
        if (!engines.back()->Open(0x8000)) {
            d.Error(path + ": the engine cannot open the archive just written");
            return;
        }
    }
    for (const auto& [id, m] : messages) {
        if (m->helper) continue;  // rendered through the messages that call them
        // Gathered afresh for each message, so the search varies only what this message and the
        // ones it reaches can decide on.
        Relevance relevance;
        std::set<uint32_t> seen{id};
        CollectBody(m->body, messages, seen, relevance);
        ExploringWorld world(relevance);
        std::set<std::string> paths;
        std::string conversions;
        bool firstFormat = true;
        bool failed = false;
        // Ends at the run limit, at the path limit or after the first failure, so a message gets
        // at most one report here.
        for (size_t runs = 0; runs < kMaxRuns && paths.size() < kMaxPaths && !failed; ++runs) {
            world.BeginRun();
            Model model(messages, world);
            // The model asks world for its answers while it renders, which also fills the record
            // replayed to the engines below.
            const std::string expected = model.Render(id);
            // Only the first run on each path is compared; later combinations that lead to the
            // same path cost a model render and nothing more.
            if (paths.insert(model.Path()).second) {
                for (size_t e = 0; e < engines.size() && !failed; ++e) {
                    MessageEngine& engine = *engines[e];
                    // Each engine gets its own copy, so the queued draws and the log of questions
                    // start fresh for it.
                    ScriptedDataSource source = world.Answers();
                    engine.SetDataSource(&source);
                    // Clears what the previous render left in the variables, then sets those the
                    // model asked for.
                    for (uint32_t i = 0; i < ScriptTextEngine::kNumberCount; ++i) engine.SetNumber(0, i);
                    for (const auto& [index, value] : world.InitialNumbers()) engine.SetNumber(value, index);
                    for (const SubjectKindInfo& info : kSubjectKinds)
                        for (uint8_t s = 0; s < info.slotCount; ++s)
                            engine.SetSubject(info.kind, ScenarioSlotId(info.kind, s), s);
                    const std::string actual = engine.GetMessageText(id);
                    // source is local to this pass of the loop, so the engine must not keep its
                    // address.
                    engine.SetDataSource(nullptr);
                    const char* form = e == 0 ? "stored" : "plain";
                    if (actual != expected) {
                        MessageError(d, *m, std::string("in its ") + form + " form the engine renders \"" +
                                                Printable(actual) + "\" where the source gives \"" +
                                                Printable(expected) + "\" (path " + model.Path() + ")");
                        failed = true;
                    } else if (source.Questions() != world.Log()) {
                        MessageError(d, *m, std::string("in its ") + form + " form the engine asks " +
                                                DescribeQuestions(source.Questions()) + " where the source asks " +
                                                DescribeQuestions(world.Log()));
                        failed = true;
                    }
                }
                if (m->fmt && !failed) {
                    std::string letters, error;
                    if (!FormatConversions(expected, letters, error)) {
                        MessageError(d, *m, error);
                        failed = true;
                    } else if (!firstFormat && letters != conversions) {
                        MessageError(d, *m, "its branches take different arguments: %" + conversions + " and %" +
                                                letters);
                        failed = true;
                    }
                    conversions = letters;
                    firstFormat = false;
                }
            }
            // False means that every combination of choices has been rendered.
            if (!world.Advance()) break;
        }
    }
}

}  // namespace msgc
