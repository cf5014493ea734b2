/*
 * Picks a next race for the horse described in g_RaceChoice from a table of short text rules, each
 * filed under a category and the ids of the last race run. The first use parses the whole table
 * into trees of conditions and results, held in shared pools and linked by index, with a lookup
 * from category and key to rule. FollowBigRaceRotation walks the tree that fits the horse, drawing
 * chances on the way, and AskBigRaceRotation puts the outcome through further tests. The remaining
 * functions only inspect the table and trees and draw nothing. g_RaceChoice must be filled before
 * either of the first two is called.
 */
#include "race/big_race_rotations.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/random.h"
#include "race/race_choice.h"
#include "race/race_choice_strategies.h"

namespace {

// clang-format off
const std::vector<BigRaceRotationRow> kRows = {
    // Older turf champions, maximum distance up to 1600 m.
    {0, "580 735", "t0 ? 0x5A60 : t1 ? (25% ? 0x5A60 : 0x4E60) : 0x4E60"},
    {0, "714", "0x5A60"},
    {0, "762", "poor5 ? (50% ? 0x6A70 : 0x7E60) : 0x9268"},
    {0, "855 860", "25% ? 0x9268 : 0x9E60"},
    {0, "930", "0x9E60"},
    {0, "984", "poor5 & 50% ? 0xCA50 : 0xBA68"},
    {0, "1043", "poor5 ? (colt ? 0xCA50 : 0xCA68) : surf1 & (t2 | t1 & 50%) ? 0x1E60 : least(0x1668 0x2268)"},
    {0, "1076 1111", "least(0x1668 0x2268)"},
    {0, "1108", "t0 | t1 & 25% ? 0xBA68 : 0xAE48"},
    {0, "1590", "poor5 & 50% ? 0x3E48 : 0x3270"},
    {0, "629 671", "0x3270"},
    // Older turf champions, 1601..2200 m.
    {1, "530 594", "50% ? least(0x3668 0x3E48) : 0x4E60"},
    {1, "580 634", "poor3 ? (50% ? 0x4E60 : 0x5648) : 0x5A60"},
    {1, "714", "0x5A60"},
    {1, "739", "poor3 ? (colt ? 0x8670 : 0x8270) : 0x6668"},
    {1, "762", "poor5 ? (colt ? 0x8670 : 0x8270) : 0x6668"},
    {1, "828", "poor5 ? (colt ? 0x8670 : 0x8270) : 0xA260"},
    {1, "911", "0xA260"},
    {1, "928", "poor3 ? 0xA660 : 0xA260"},
    {1, "940", "foreign ? (poor3 ? 0xBA68 : 0xBE60) : !poor3 | colt ? 0xAE60 : 0xB668"},
    {1, "958", "0xB668"},
    {1, "990", "poor5 ? 0xBA68 : 0xBE60"},
    {1, "1026", "poor3 ? 0xCA68 : 0xCE60"},
    {1, "1043", "!poor3 ? (dualpoor ? 0x1E60 : 0xCE60) : !colt ? 0xCA68 : 25% ? 0x0E60 : least(0x1E68 0x2260)"},
    {1, "476 1111", "least(0x1E68 0x2260)"},
    {1, "1059", "0xCE60"},
    {1, "1123", "dualpoor ? 0x1E60 : 50% ? least(0x1E68 0x2260) : least(0x3668 0x3E48)"},
    {1, "1590", "75% ? least(0x3668 0x3E48) : 0x4E60"},
    // Older turf champions, above 2200 m.
    {2, "611 621 634", "!foreign ? 0x4668 : t0 ? 0x5648 : t1 & 50% ? 0x5648 : 0x5A60"},
    {2, "690", "poor5 ? 0x5648 : t0 ? 0x6668 : t1 & 50% ? 0x6668 : 0x5A60"},
    {2, "739", "poor3 ? (colt ? 0x8670 : 0x8270) : 0x6668"},
    {2, "762", "poor5 ? (colt ? 0x8670 : 0x8270) : 0x6668"},
    {2, "828", "poor5 ? (colt ? 0x8670 : 0x8270) : least(0x9A60 0xA260 0xA268)"},
    {2, "911", "least(0x9A60 0xA260 0xA268)"},
    {2, "928", "poor3 ? 0xA660 : least(0x9A60 0xA260 0xA268)"},
    {2, "907 940 944", "foreign ? 0xBE60 : !poor3 | colt ? 0xAE60 : 0xB668"},
    {2, "958", "0xB668"},
    {2, "990", "poor5 ? 0xCE60 : 0xBE60"},
    {2, "1026", "poor3 ? least(0x0A68 0x0E60 0x1E68) : 0xCE60"},
    {2, "1059", "0xCE60"},
    {2, "1123", "p>4 & 50% ? least(0x0A68 0x0E60 0x1E68) : least(0x2E68 0x3260 0x3668)"},
    {2, "476 480 530", "least(0x2E68 0x3260 0x3668)"},
    // Older dirt champions, up to 1800 m.
    {3, "649 1223 1230", "good5 & 50% ? 0x9E60 : 50% ? 0x9FD8 : 0x97D8"},
    {3, "731", "good5 ? (50% ? 0xBE40 : 0xBA68) : 50% ? 0xC3D8 : 0xCA50"},
    {3, "735", "good8 ? 0x5A60 : 75% ? least(0x4BD8 0x4FD8) : 0x57D8"},
    {3, "1218", "75% ? least(0x4BD8 0x4FD8) : 0x57D8"},
    {3, "762", "good8 ? 0x9E60 : 75% ? 0x97D8 : 0x83D8"},
    {3, "1021", "50% ? 0xCA50 : 0x0660"},
    {3, "1043 2010", "good5 & 50% ? 0x1E60 : 0x0660"},
    {3, "1240", "0x0660"},
    {3, "1108", "good8 ? 0xBA68 : 50% ? 0xAE40 : 0xB660"},
    {3, "1233", "50% ? 0xAE40 : 0xB660"},
    {3, "1221 1492", "good5 ? 0x5A60 : least(0x63D8 0x6268)"},
    {3, "1222", "50% ? 0x83D8 : 0x97D8"},
    {3, "1235", "good5 ? (50% ? 0xBE40 : 0xBA68) : 75% ? 0xB660 : 0xC3D8"},
    {3, "1575", "0x1E60"},
    {3, "1590", "good5 ? 0x3270 : 25% ? 0x2BD8 : least(0x4BD8 0x4FD8)"},
    // Older dirt champions, above 1800 m.
    {4, "441", "poor3 ? 0x27D8 : 0x1E60"},
    {4, "828 1224", "poor5 ? 0x8E50 : 0x7FD8"},
    {4, "891", "50% ? 0x9BD8 : 0xABD8"},
    {4, "1099 1220", "poor3 ? (colt ? 0x77D8 : 0x6BD8) : least(0x67D8 0x6668)"},
    {4, "1216 1217", "least(0x67D8 0x6668)"},
    {4, "1123 1243", "poor5 ? 0x13D8 : 0x1E60"},
    {4, "1214", "poor3 ? 0x2FD8 : 0x27D8"},
    {4, "1227 1228", "poor3 ? 0x7FD8 : 0x8E50"},
    {4, "1231", "poor5 ? 0x9BD8 : 50% ? 0x9FD8 : 0xB3D8"},
    {4, "1235", "poor5 ? 0xBFD8 : 0xBE40"},
    {4, "1236", "poor3 ? 0xBFD8 : 0xBE40"},
    {4, "1238", "poor3 ? 0xCFD8 : 0xBE40"},
    {4, "1241", "!poor3 ? 0xCFD8 : 50% ? 0x0E68 : 0x13D8"},
    {4, "1495", "poor3 ? 0x0E68 : 0xCFD8"},
    {4, "1590", "least(0x43D8 0x5268)"},
    {4, "2010", "poor5 ? 0xCFD8 : 0xCE60"},
    // Classic contenders, colts.
    {5, "577 608 617", "0x3E60"},
    {5, "654", "0x5660"},
    {5, "751", "t2 & p>2 ? 0x6668 : poor5 & 50% ? 0x6A60 : least(0x9660 0x9A68)"},
    {5, "806 828", "least(0x9660 0x9A68)"},
    {5, "910 915", "0xAA68"},
    {5, "1009", "good5 & 50% ? 0xBE60 : t2 & p<8 | t1 & p<5 | t0 & p<3 ? 0xCE60 : cat7"},
    {5, "1095", "p>4 ? cat10 : region0 ? (25% ? 0x1660 : least(0x2660 0x2E60))"
                " : region1 ? (25% ? 0x1A68 : 40% ? 0x2E48 : least(0x2660 0x2E60)) : none"},
    {5, "512 527", "least(0x2660 0x2E60)"},
    {5, "1119", "p>2 ? cat10 : region0 ? (25% ? 0x1660 : least(0x2660 0x2E60))"
                " : region1 ? (25% ? 0x1A68 : 60% ? least(0x2660 0x2E60) : 0x2E48) : none"},
    // Classic contenders, fillies and geldings.
    {6, "490", "t0 & p<=4 & 25% ? 0x3A68 : least(0x2648 0x2A68)"},
    {6, "572 596 604", "0x3A68"},
    {6, "546", "poor3 & 25% ? 0x2A00 : least(0x2648 0x2A68)"},
    {6, "643", "0x5260"},
    {6, "742", "poor5 & 50% ? 0x6A60 : least(0x8270 0x9668)"},
    {6, "806", "least(0x8270 0x9668)"},
    {6, "918 928", "0xA668"},
    {6, "975", "t2 & p=0 ? 0xBE60 : poor4 ? cat7 : 0xB668"},
    {6, "1082", "p>4 ? cat10 : region0 ? (25% ? 0x1E40 : 60% ? least(0x2648 0x2A68) : 0x2A00)"
                " : region1 ? (25% ? 0x1608 : least(0x2648 0x2A68)) : none"},
};
// clang-format on

constexpr uint32_t kRotationCategories = 7;  // categories 0..6

// ---- The rules as trees -------------------------------------------------------------------------------

enum class Atom : uint8_t { kType, kPlaceAbove, kPlaceBelow, kPlaceIs, kPoor3, kPoor4, kPoor5, kGood5, kGood8,
                            kDualPoor, kColt, kForeignBred, kRegion, kSurface, kChance };

// One condition in the pool Rules::conds. An atom uses `atom` and `value`; a not uses only `a`; an
// and or an or uses both `a` and `b`, as indices into the same pool.
struct Cond {
    enum Op : uint8_t { kAtom, kNot, kAnd, kOr } op = kAtom;
    Atom atom = Atom::kType;
    int32_t value = 0;
    uint32_t a = 0, b = 0;  // operands (conditions)
};

// One step of a rule, in the pool Rules::nodes. A single code sits in codes[0] with `count` left
// at 0, so `count` says how many codes there are only for a least.
struct Node {
    enum Kind : uint8_t { kBranch, kCode, kLeast, kStrategy, kNone } kind = kNone;
    uint32_t cond = 0, yes = 0, no = 0;  // a branch's condition and nodes
    std::array<uint16_t, 3> codes{};
    uint32_t count = 0;     // codes of a least; the category of a strategy
};

// `root` is a node index and means something only when `sound` is true; 0 is also a valid index,
// so it can't serve as a mark for a failed rule.
struct Rule {
    const BigRaceRotationRow* row = nullptr;
    uint32_t root = 0;
    bool sound = false;
};

// All rules share these pools. Links are indices and not pointers because the vectors move their
// contents as they grow during parsing.
struct Rules {
    std::vector<Cond> conds;
    std::vector<Node> nodes;
    std::vector<Rule> rules;
    // The rule of each category's key race: 1 + its index, 0 none.
    std::array<std::vector<uint16_t>, kRotationCategories> byKey;
};

// A reader of one rule; any fault leaves it unsound.
class Reader {
public:
    Reader(std::string_view text, Rules& rules) : s_(text), r_(rules) {}

    bool Read(uint32_t& root)
    {
        if (!Expr(root)) return false;
        Space();
        // Text left over after a complete expression makes the rule unsound, so a stray word at
        // the end is not silently dropped.
        return pos_ == s_.size();
    }

private:
    void Space()
    {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    // Skips spaces even when the character is not there, so a failed Take may still move the
    // position. It never passes anything but spaces and the character asked for.
    bool Take(char ch)
    {
        Space();
        if (pos_ < s_.size() && s_[pos_] == ch) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Peek(char ch)
    {
        Space();
        return pos_ < s_.size() && s_[pos_] == ch;
    }
    // Gives an empty word at the end of the text or before a sign; the callers refuse it. It stops
    // at signs, so "25%" comes as "25" with the percent sign left to take, and "p>4" as "p".
    std::string_view Word()
    {
        Space();
        const size_t start = pos_;
        while (pos_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        return s_.substr(start, pos_ - start);
    }
    bool Number(std::string_view digits, int32_t& out)
    {
        // Five digits at most keep the value within 99999, so the sum below can't overflow.
        if (digits.empty() || digits.size() > 5) return false;
        out = 0;
        for (char ch : digits) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
            out = out * 10 + (ch - '0');
        }
        return true;
    }
    bool Code(std::string_view word, uint16_t& out)
    {
        // Exactly four hex digits after 0x, either case for the letters: "0x1E60" gives 0x1E60. A
        // well-formed code still fails if IsRaceCodeValid refuses it, so a rule naming such a race
        // is unsound.
        if (word.size() != 6 || word[0] != '0' || word[1] != 'x') return false;
        uint32_t v = 0;
        for (char ch : word.substr(2)) {
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
            v = v * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::toupper(ch) - 'A' + 10);
        }
        out = uint16_t(v);
        return IsRaceCodeValid(out);
    }

    uint32_t Add(const Cond& c)
    {
        r_.conds.push_back(c);
        return uint32_t(r_.conds.size() - 1);
    }
    uint32_t Add(const Node& n)
    {
        r_.nodes.push_back(n);
        return uint32_t(r_.nodes.size() - 1);
    }

    // expr := cond '?' expr ':' expr | result
    bool Expr(uint32_t& out)
    {
        // Whether a condition or a result comes next shows only at the '?', so a condition is
        // tried first. For "(25% ? 0x5A60 : 0x4E60)" the bracket opens as a condition, fails at
        // the '?' where ')' was wanted, and the text is read again as a bracketed result.
        const size_t start = pos_;
        const size_t conds = r_.conds.size();
        uint32_t c = 0;
        if (Or(c) && Take('?')) {
            Node n{Node::kBranch};
            n.cond = c;
            // Past the '?' there is no going back: a fault here fails the whole rule. The part
            // after ':' is a full expression, so "a ? x : b ? y : z" reads as a ladder of tests.
            if (!Expr(n.yes) || !Take(':') || !Expr(n.no)) return false;
            // Added after both its children, so a branch points only to lower indices. Follow
            // relies on this to come to an end.
            out = Add(n);
            return true;
        }
        pos_ = start;
        // Drops the conditions the failed attempt added. Nodes need no such trimming, as reading a
        // condition adds none.
        r_.conds.resize(conds);
        return Result(out);
    }
    bool Result(uint32_t& out)
    {
        if (Take('(')) return Expr(out) && Take(')');
        const std::string_view w = Word();
        Node n;
        int32_t category = 0;
        if (w == "none") {
            n.kind = Node::kNone;
        } else if (w == "least") {
            n.kind = Node::kLeast;
            if (!Take('(')) return false;
            while (!Peek(')')) {
                // The count is tested before codes[n.count] is touched. If the text ends without
                // ')', the empty word fails in Code and the loop stops. Two or three codes are
                // accepted.
                if (n.count == n.codes.size() || !Code(Word(), n.codes[n.count])) return false;
                ++n.count;
            }
            if (!Take(')') || n.count < 2) return false;
        } else if (w.substr(0, 3) == "cat" && Number(w.substr(3), category)) {
            n.kind = Node::kStrategy;
            n.count = uint32_t(category);
            // A category without steps makes the rule unsound here, so Follow never meets an empty
            // strategy.
            if (GetCategoryStrategy(n.count).empty()) return false;
        } else {
            n.kind = Node::kCode;
            if (!Code(w, n.codes[0])) return false;
        }
        out = Add(n);
        return true;
    }
    // or := and ('|' and)*; and := unary ('&' unary)*: left to right.
    bool Or(uint32_t& out) { return Chain('|', Cond::kOr, &Reader::And, out); }
    // Or takes whole and-chains as its operands, so '&' binds tighter: "t2 & p<8 | t1 & p<5" is an
    // or of two ands.
    bool And(uint32_t& out) { return Chain('&', Cond::kAnd, &Reader::Unary, out); }
    bool Chain(char op, Cond::Op kind, bool (Reader::*operand)(uint32_t&), uint32_t& out)
    {
        if (!(this->*operand)(out)) return false;
        while (Take(op)) {
            Cond c{kind};
            c.a = out;
            if (!(this->*operand)(c.b)) return false;
            // What was read so far becomes the left operand of the new condition, so "a & b & c"
            // is (a & b) & c and is tested in the written order.
            out = Add(c);
        }
        return true;
    }
    bool Unary(uint32_t& out)
    {
        // Applies to the next single condition only: "!poor3 | colt" is (!poor3) | colt.
        if (Take('!')) {
            Cond c{Cond::kNot};
            if (!Unary(c.a)) return false;
            out = Add(c);
            return true;
        }
        if (Take('(')) return Or(out) && Take(')');
        return AtomOf(out);
    }
    bool AtomOf(uint32_t& out)
    {
        const std::string_view w = Word();
        Cond c;
        struct Named {
            const char* name;
            Atom atom;
        };
        static constexpr Named kNamed[] = {
            {"poor3", Atom::kPoor3}, {"poor4", Atom::kPoor4}, {"poor5", Atom::kPoor5},    {"good5", Atom::kGood5},
            {"good8", Atom::kGood8}, {"dualpoor", Atom::kDualPoor}, {"colt", Atom::kColt}, {"foreign", Atom::kForeignBred},
        };
        for (const Named& n : kNamed)
            if (w == n.name) {
                c.atom = n.atom;
                out = Add(c);
                return true;
            }
        if (w.size() == 2 && w[0] == 't' && Number(w.substr(1), c.value)) {
            c.atom = Atom::kType;
        } else if (w.substr(0, 6) == "region" && Number(w.substr(6), c.value)) {
            c.atom = Atom::kRegion;
        } else if (w.substr(0, 4) == "surf" && Number(w.substr(4), c.value)) {
            c.atom = Atom::kSurface;
        } else if (Number(w, c.value) && Take('%')) {
            c.atom = Atom::kChance;
        } else if (w == "p") {
            // p>N, p>=N, p=N, p<=N, p<N as above, below or at a place.
            Space();
            const bool above = Take('>'), below = !above && Take('<');
            const bool equal = Take('=');
            if (!above && !below && !equal) return false;
            if (!Number(Word(), c.value)) return false;
            // The "or equal" forms are folded into the strict ones: p>=3 is stored as above 2, and
            // p<=4 as below 5.
            if (above) c.atom = Atom::kPlaceAbove, c.value -= equal ? 1 : 0;
            else if (below) c.atom = Atom::kPlaceBelow, c.value += equal ? 1 : 0;
            else c.atom = Atom::kPlaceIs;
        } else {
            return false;
        }
        out = Add(c);
        return true;
    }

    std::string_view s_;
    Rules& r_;
    size_t pos_ = 0;
};

const Rules& TheRules()
{
    // Built once, at the first call, and kept for the rest of the program; nothing changes it
    // afterwards.
    static const std::unique_ptr<Rules> rules = [] {
        auto r = std::make_unique<Rules>();
        for (std::vector<uint16_t>& keys : r->byKey) keys.assign(kRaceCount, 0);
        for (const BigRaceRotationRow& row : kRows) {
            Rule rule{&row};
            // The category is tested first, so byKey below is indexed only within its range. An
            // unsound rule may leave pieces in the pools, but no key leads to them.
            rule.sound = row.category < kRotationCategories && Reader(row.rule, *r).Read(rule.root);
            // Unsound rules are stored too, as FindBadRotationRows reads them from here.
            r->rules.push_back(rule);
            if (!rule.sound) continue;
            for (const char* p = row.keys; *p;) {
                char* end = nullptr;
                const unsigned long key = std::strtoul(p, &end, 10);
                // strtoul skips the spaces between keys; when it finds no number the rest of the
                // list is left.
                if (end == p) break;
                // The rule was pushed just above, so the size is its index plus one: the first row
                // stores 1 for keys 580 and 735. A later sound row with the same category and key
                // would take the place of the earlier one.
                if (key < kRaceCount) r->byKey[row.category][key] = uint16_t(r->rules.size());
                p = end;
            }
        }
        return r;
    }();
    return *rules;
}

// ---- Reading a rule for the horse ------------------------------------------------------------------------

bool Holds(const Rules& rules, uint32_t index)
{
    const Cond& c = rules.conds[index];
    switch (c.op) {
    case Cond::kNot: return !Holds(rules, c.a);
    // The right side is read only when the left one leaves the matter open, so a chance there is
    // drawn only if needed. In "t0 | t1 & 25%" only type 1 draws. Reordering operands would change
    // the sequence of random numbers.
    case Cond::kAnd: return Holds(rules, c.a) && Holds(rules, c.b);
    case Cond::kOr: return Holds(rules, c.a) || Holds(rules, c.b);
    case Cond::kAtom: break;
    }
    const RaceChoiceContext& h = g_RaceChoice;
    const uint32_t t = h.trainerType, p = h.lastPlace;
    const int32_t v = c.value;
    switch (c.atom) {
    case Atom::kType: return t == uint32_t(v);
    // Compared as signed numbers, because p>=0 is stored as above -1, which would be a huge value
    // if unsigned.
    case Atom::kPlaceAbove: return int32_t(p) > v;
    case Atom::kPlaceBelow: return int32_t(p) < v;
    case Atom::kPlaceIs: return int32_t(p) == v;
    // The threshold depends on the trainer type: place 3 counts for type 0, but type 1 needs 5 or
    // more, and type 2 never meets this or the next two.
    case Atom::kPoor3: return (t == 0 && p >= 3) || (t == 1 && p >= 5);
    case Atom::kPoor4: return (t == 0 && p >= 4) || (t == 1 && p >= 8);
    case Atom::kPoor5: return (t == 0 && p >= 5) || (t == 1 && p >= 8);
    case Atom::kGood5: return (t == 2 && p <= 4) || (t == 1 && p <= 8);
    case Atom::kGood8: return (t == 2 && p <= 7) || (t == 1 && p <= 4);
    case Atom::kDualPoor: return t == 2 && p >= 5 && h.surface == 1;
    case Atom::kColt: return h.sex == 0;
    case Atom::kForeignBred: return h.isForeignBred;
    case Atom::kRegion: return h.trainerRegion == uint32_t(v);
    case Atom::kSurface: return h.surface == uint32_t(v);
    // A fresh draw at every reading, so the percentages in a ladder apply to what is left: "25% ?
    // A : 40% ? B : C" gives A 25, B 30 and C 45 times in a hundred.
    case Atom::kChance: return RandomChance(uint32_t(v)) != 0;
    }
    return false;
}

uint16_t Follow(const Rules& rules, uint32_t index)
{
    for (;;) {
        const Node& n = rules.nodes[index];
        switch (n.kind) {
        // `continue` goes on with the outer loop at the chosen child; the other kinds of node
        // return.
        case Node::kBranch: index = Holds(rules, n.cond) ? n.yes : n.no; continue;
        case Node::kCode: return n.codes[0];
        case Node::kLeast: return PickLeastDeclaredRace({n.codes.data(), n.count});
        case Node::kStrategy: return RunChoiceSteps(GetCategoryStrategy(n.count));
        case Node::kNone: return kRaceCodeNone;
        }
    }
}

// Gathers the codes of both sides of every branch, whatever the conditions say, the yes side
// first. Repeats are kept: the rule for key 580 in category 0 gives 0x5A60 twice, then 0x4E60
// twice. Strategies and none add nothing.
void CollectCodes(const Rules& rules, uint32_t index, std::vector<uint16_t>& out)
{
    const Node& n = rules.nodes[index];
    if (n.kind == Node::kBranch) {
        CollectCodes(rules, n.yes, out);
        CollectCodes(rules, n.no, out);
    } else if (n.kind == Node::kCode || n.kind == Node::kLeast) {
        for (uint32_t k = 0; k < (n.kind == Node::kCode ? 1 : n.count); ++k) out.push_back(n.codes[k]);
    }
}

const Rule* RuleOf(uint32_t category, uint32_t key)
{
    const Rules& rules = TheRules();
    // The bounds are tested before the lookup, and 0 means no rule; other entries are one more
    // than the index.
    if (category >= kRotationCategories || key >= kRaceCount || rules.byKey[category][key] == 0) return nullptr;
    return &rules.rules[rules.byKey[category][key] - 1];
}

}  // namespace

// Gives what the rule names without asking whether the horse can run there, or kRaceCodeNone when
// no rule fits. Rules with chances draw again at each call, so two calls for the same horse can
// differ.
uint16_t FollowBigRaceRotation()
{
    const Rule* rule = RuleOf(g_RaceChoice.category, g_RaceChoice.lastRaceId);
    return rule ? Follow(TheRules(), rule->root) : kRaceCodeNone;
}

uint16_t AskBigRaceRotation()
{
    RaceChoiceContext& c = g_RaceChoice;
    // Asked once and kept, so that all the tests below concern the same draw.
    const uint16_t race = FollowBigRaceRotation();
    if (!IsRaceCodeValid(race) || IsRaceCodeThisWeek(race)) return kRaceCodeNone;
    // The order matters: the candidate must be set before its eligibility and its age at the race
    // are looked at. Age 8 still passes, 9 does not.
    if (!SetChoiceCandidate(race) || IsChoiceEligible() == 0 || c.candidate.ageAtRace > 8) return kRaceCodeNone;
    // A span of 24 weeks from the last race is accepted, 25 is not.
    if (RaceCodeWeekSpan(c.lastRace, c.candidate.code) >= 25) return kRaceCodeNone;
    return c.candidate.code;
}

const std::vector<BigRaceRotationRow>& GetBigRaceRotationRows() { return kRows; }

// The rows whose category is out of range or whose rule can't be read, in table order. The
// pointers lead into the constant table and stay good. A key outside the race range does not make
// a row bad.
std::vector<const BigRaceRotationRow*> FindBadRotationRows()
{
    std::vector<const BigRaceRotationRow*> bad;
    for (const Rule& rule : TheRules().rules)
        if (!rule.sound) bad.push_back(rule.row);
    return bad;
}

// Each code the rule could name directly, possibly repeated; empty when the category and key have
// no rule.
std::vector<uint16_t> GetRotationTargets(uint32_t category, uint32_t key)
{
    std::vector<uint16_t> codes;
    if (const Rule* rule = RuleOf(category, key)) CollectCodes(TheRules(), rule->root, codes);
    return codes;
}

// In ascending order, and from sound rows only, since unsound ones are never entered in the
// lookup. A category out of range gives an empty list.
std::vector<uint16_t> GetRotationKeys(uint32_t category)
{
    std::vector<uint16_t> keys;
    if (category >= kRotationCategories) return keys;
    for (uint32_t key = 0; key < kRaceCount; ++key)
        if (TheRules().byKey[category][key]) keys.push_back(uint16_t(key));
    return keys;
}
