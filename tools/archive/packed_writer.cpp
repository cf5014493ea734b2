// The packed-archive writer: LZ parsing with hash chains and one step of lazy evaluation,
// costed in the bits of the archive's own variable-length codes, then one literal table for
// the whole archive ordered by how often each byte is written as a literal.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>

#include "archive_writer.h"

namespace archive {

namespace {

constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kMaxMatch = 1u << 20;
constexpr uint32_t kHashBits = 16;

struct Token {
    uint32_t literal;   // byte value when length == 0
    uint32_t distance;  // when length > 0
    uint32_t length;
};

// The workers ParallelFor runs for n items.
unsigned WorkerCount(size_t n, int threads)
{
    const unsigned count = threads > 0 ? unsigned(threads) : std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::max<size_t>(1, std::min<size_t>(count, n)));
}

// Runs body(i, worker) for i in [0, n) on WorkerCount(n, threads) threads; each i is done
// exactly once, and worker < WorkerCount(n, threads) names the thread doing it.
template <typename F>
void ParallelFor(size_t n, int threads, F body)
{
    const unsigned count = WorkerCount(n, threads);
    if (count <= 1) {
        for (size_t i = 0; i < n; ++i) body(i, 0u);
        return;
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < count; ++t)
        pool.emplace_back([&, t] {
            for (size_t i; (i = next.fetch_add(1)) < n;) body(i, t);
        });
    for (auto& th : pool) th.join();
}

// The one-bits before the zero of a value's code: n such that the value lies in
// [2^(n+1) - 2, 2^(n+2) - 2).
int CodePrefixLength(uint64_t value)
{
    // value + 2 lies in [2^(n+1), 2^(n+2)): one below its bit width, less one.
    return int(std::bit_width(value + 2)) - 2;
}

class BitWriter {
public:
    void Put(uint64_t value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b) {
            acc_ = uint8_t(acc_ << 1 | ((value >> b) & 1));
            if (++used_ == 8) {
                out_.push_back(acc_);
                acc_ = 0;
                used_ = 0;
            }
        }
    }
    void PutCode(uint64_t value)
    {
        const int n = CodePrefixLength(value);
        Put((uint64_t(1) << n) - 1, n);  // n one-bits
        Put(0, 1);
        Put(value - ((uint64_t(2) << n) - 2), n + 1);
    }
    Bytes Finish()
    {
        if (used_) out_.push_back(uint8_t(acc_ << (8 - used_)));
        used_ = 0;
        acc_ = 0;
        return std::move(out_);
    }

private:
    Bytes out_;
    uint8_t acc_ = 0;
    int used_ = 0;
};

// How many of the first `limit` bytes at a and b agree: eight bytes a step where the machine
// reads words low byte first, the first difference found in the word that differs.
uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t limit)
{
    uint32_t len = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; len + 8 <= limit; len += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + len, 8);
            std::memcpy(&y, b + len, 8);
            if (x != y) return len + uint32_t(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (len < limit && a[len] == b[len]) ++len;
    return len;
}

// The tables a parse works in, kept by a worker from one entry to the next: allocating them
// anew for each entry cost more than the parse itself in the sanitized tests.
struct ParseTables {
    std::vector<uint64_t> litSum;
    std::vector<int32_t> head;
    std::vector<int32_t> prev;
};

// Parses one entry into literals and copies, each copy chosen when it costs fewer bits than
// the literals it replaces.
std::vector<Token> Parse(const Bytes& data, const std::array<uint8_t, 256>& literalBits, const PackOptions& o,
                         ParseTables& tables)
{
    const uint32_t n = uint32_t(data.size());
    std::vector<Token> tokens;
    if (n == 0) return tokens;
    // Prefix sums of the literal costs: what a copy of [i, i + len) saves is a difference.
    std::vector<uint64_t>& litSum = tables.litSum;
    if (litSum.size() < size_t(n) + 1) litSum.resize(size_t(n) + 1);
    litSum[0] = 0;
    for (uint32_t i = 0; i < n; ++i) litSum[i + 1] = litSum[i] + literalBits[data[i]];

    const uint32_t window = std::max<uint32_t>(1, o.window);
    const uint32_t windowMask = std::bit_ceil(window) - 1;
    std::vector<int32_t>& head = tables.head;
    std::vector<int32_t>& prev = tables.prev;
    head.assign(size_t(1) << kHashBits, -1);
    // A position's link is written when it is inserted, before any chain can reach it: what the
    // table held from the worker's last entry is never read.
    if (prev.size() != size_t(windowMask) + 1) prev.assign(size_t(windowMask) + 1, -1);
    auto hashAt = [&](uint32_t i) {
        const uint32_t v = uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    uint32_t inserted = 0;  // positions below this are in the chains
    const uint32_t insertable = n >= kMinMatch ? n - kMinMatch + 1 : 0;  // positions with a whole hash
    auto insertUpTo = [&](uint32_t end) {
        const uint32_t last = std::min(end, insertable);
        while (inserted < last) {
            const uint32_t h = hashAt(inserted);
            prev[inserted & windowMask] = head[h];
            uint32_t p = inserted + 1;
            // Inside a run of one byte (the pictures' transparent rows) every position hashes
            // alike, so each links to the one before it: the same chains, without hashing each.
            const uint8_t b = data[inserted];
            if (data[inserted + 1] == b && data[inserted + 2] == b)
                for (; p < last && data[p + 2] == b; ++p) prev[p & windowMask] = int32_t(p - 1);
            head[h] = int32_t(p - 1);
            inserted = p;
        }
        if (inserted < end) inserted = end;
    };

    struct Match {
        uint32_t distance = 0;
        uint32_t length = 0;
        int64_t gain = 0;  // bits saved against literals
    };
    auto gainOf = [&](uint32_t at, uint32_t distance, uint32_t length) {
        const int64_t cost = BitCodeLength(256 + uint64_t(distance)) + BitCodeLength(length - kMinMatch);
        return int64_t(litSum[at + length] - litSum[at]) - cost;
    };
    // Best copy for position i among the chain's candidates (positions < i are inserted).
    auto findMatch = [&](uint32_t i) {
        Match best;
        if (i + kMinMatch > n) return best;
        const uint32_t maxLen = std::min(n - i, kMaxMatch);
        int32_t cand = head[hashAt(i)];
        for (int depth = 0; cand >= 0 && depth < o.chainDepth; ++depth) {
            const uint32_t c = uint32_t(cand);
            const uint32_t distance = i - c;
            if (distance == 0 || distance > window) break;
            if (data[c + best.length] == data[i + best.length] || best.length == 0) {
                const uint32_t len = CommonLength(data.data() + c, data.data() + i, maxLen);
                if (len >= kMinMatch) {
                    // Shorter copies near by can beat longer ones far away: judge by gain.
                    const int64_t g = gainOf(i, distance, len);
                    if (g > best.gain) best = Match{distance, len, g};
                    if (len >= uint32_t(o.niceLength) || len == maxLen) break;
                }
            }
            const int32_t p = prev[c & windowMask];
            if (p >= cand) break;  // the slot was reused by a newer position
            cand = p;
        }
        return best;
    };

    uint32_t i = 0;
    // The look ahead's copy at i when it won: the chains hold the same positions when i's turn
    // comes, so the search would find it again.
    bool carried = false;
    Match ahead;
    while (i < n) {
        insertUpTo(i);
        Match m = carried ? ahead : findMatch(i);
        carried = false;
        if (m.gain > 0 && m.length < uint32_t(o.niceLength) && i + 1 < n) {
            insertUpTo(i + 1);
            const Match next = findMatch(i + 1);
            if (next.gain > m.gain) {  // a literal first, then the better copy
                m = Match{};
                ahead = next;
                carried = true;
            }
        }
        if (m.gain > 0) {
            tokens.push_back(Token{0, m.distance, m.length});
            i += m.length;
        } else {
            tokens.push_back(Token{data[i], 0, 0});
            ++i;
        }
    }
    return tokens;
}

Bytes Encode(const std::vector<Token>& tokens, const std::array<uint16_t, 256>& codeOf)
{
    BitWriter w;
    for (const Token& t : tokens) {
        if (t.length == 0) {
            w.PutCode(codeOf[t.literal]);
        } else {
            w.PutCode(256 + uint64_t(t.distance));
            w.PutCode(t.length - kMinMatch);
        }
    }
    return w.Finish();
}

// Literal codes 0.. are given to bytes by falling frequency, equal counts by byte value.
std::array<uint8_t, 256> RankBytes(const std::array<uint64_t, 256>& counts)
{
    std::array<uint8_t, 256> order;
    for (int b = 0; b < 256; ++b) order[b] = uint8_t(b);
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
    return order;
}

}  // namespace

int BitCodeLength(uint64_t value) { return 2 * CodePrefixLength(value) + 2; }

Bytes PackArchive(const std::vector<Bytes>& entries, const PackOptions& options)
{
    if (entries.empty()) throw FormatError("a packed archive needs at least one entry");
    const size_t count = entries.size();

    // First guess of the literal costs: the bytes' own frequencies. Counted in four tallies
    // summed at the end: in the pictures' long runs of one byte each count waited for the one
    // before it to be stored.
    std::array<uint64_t, 256> byteCounts{};
    {
        std::array<std::array<uint64_t, 256>, 4> tallies{};
        for (const Bytes& e : entries) {
            const size_t whole = e.size() / 4 * 4;
            for (size_t i = 0; i < whole; i += 4) {
                ++tallies[0][e[i]];
                ++tallies[1][e[i + 1]];
                ++tallies[2][e[i + 2]];
                ++tallies[3][e[i + 3]];
            }
            for (size_t i = whole; i < e.size(); ++i) ++tallies[0][e[i]];
        }
        for (int b = 0; b < 256; ++b) byteCounts[b] = tallies[0][b] + tallies[1][b] + tallies[2][b] + tallies[3][b];
    }
    std::array<uint8_t, 256> guessOrder = RankBytes(byteCounts);
    std::array<uint8_t, 256> literalBits{};
    for (int code = 0; code < 256; ++code) literalBits[guessOrder[code]] = uint8_t(BitCodeLength(code));

    std::vector<std::vector<Token>> tokens(count);
    if (options.compress) {
        std::vector<ParseTables> tables(WorkerCount(count, options.threads));
        ParallelFor(count, options.threads,
                    [&](size_t i, unsigned worker) { tokens[i] = Parse(entries[i], literalBits, options, tables[worker]); });
    }

    // The literal table of the archive: the bytes written as literals, most frequent first.
    std::array<uint64_t, 256> literalCounts{};
    for (const auto& list : tokens)
        for (const Token& t : list)
            if (t.length == 0) ++literalCounts[t.literal];
    const std::array<uint8_t, 256> table = RankBytes(literalCounts);
    std::array<uint16_t, 256> codeOf{};
    for (int code = 0; code < 256; ++code) codeOf[table[code]] = uint16_t(code);

    std::vector<Bytes> packed(count);
    std::vector<uint8_t> raw(count, 1);  // not vector<bool>: the workers write neighbouring elements
    if (options.compress)
        ParallelFor(count, options.threads, [&](size_t i, unsigned) {
            if (entries[i].empty()) return;
            Bytes stream = Encode(tokens[i], codeOf);
            tokens[i].clear();
            tokens[i].shrink_to_fit();
            // Equal sizes read as raw, so a stream must be strictly smaller to be kept.
            if (stream.size() < entries[i].size()) {
                packed[i] = std::move(stream);
                raw[i] = 0;
            }
        });

    uint64_t total = kHeaderSize + uint64_t(kDirectoryEntrySize) * count;
    for (size_t i = 0; i < count; ++i) total += raw[i] ? entries[i].size() : packed[i].size();
    if (total > 0xFFFFFFFFull) throw FormatError("a packed archive must stay below 4 GiB");

    // The 16 bytes before the literal table are free; they name the format.
    static const uint8_t kTag[16] = {'F', 'u', 'r', 'l', 'o', 'n', 'g', 'a', ' ', 'p', 'a', 'c', 'k', 'e', 'd', 0};
    Bytes out(kTag, kTag + 16);
    out.reserve(size_t(total));
    out.insert(out.end(), table.begin(), table.end());
    uint32_t offset = kHeaderSize + uint32_t(kDirectoryEntrySize * count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unpacked = uint32_t(entries[i].size());
        const uint32_t size = raw[i] ? unpacked : uint32_t(packed[i].size());
        PutBE32(out, size);
        PutBE32(out, unpacked);
        PutBE32(out, offset);
        offset += size;
    }
    for (size_t i = 0; i < count; ++i) {
        const Bytes& b = raw[i] ? entries[i] : packed[i];
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

std::vector<PackedEntryInfo> ListArchive(const Bytes& file)
{
    if (file.size() < kHeaderSize + kDirectoryEntrySize) throw FormatError("shorter than a header and one entry");
    const uint32_t first = GetBE32(file.data() + kHeaderSize + 8);
    if (first < kHeaderSize + kDirectoryEntrySize || (first - kHeaderSize) % kDirectoryEntrySize != 0 ||
        first > file.size())
        throw FormatError("entry 0's offset does not end a directory inside the file");
    const uint32_t count = (first - kHeaderSize) / kDirectoryEntrySize;
    std::vector<PackedEntryInfo> list(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = file.data() + kHeaderSize + size_t(kDirectoryEntrySize) * i;
        list[i] = PackedEntryInfo{GetBE32(p), GetBE32(p + 4), GetBE32(p + 8)};
        if (uint64_t(list[i].offset) + list[i].packedSize > file.size())
            throw FormatError("entry " + std::to_string(i) + " reaches past the end of the file");
    }
    return list;
}

Bytes UnpackEntry(const Bytes& file, const PackedEntryInfo& e)
{
    const uint8_t* in = file.data() + e.offset;
    if (e.raw()) return Bytes(in, in + e.unpackedSize);
    const uint8_t* table = file.data() + kLiteralTableOffset;
    Bytes out;
    out.reserve(e.unpackedSize);
    uint64_t bitPos = 0;
    const uint64_t bitEnd = uint64_t(e.packedSize) * 8;
    auto bit = [&]() -> int {
        if (bitPos >= bitEnd) throw FormatError("the stream ends early");
        const int b = (in[bitPos >> 3] >> (7 - (bitPos & 7))) & 1;
        ++bitPos;
        return b;
    };
    auto code = [&]() -> uint64_t {
        int ones = 0;
        while (bit()) {
            if (++ones > 32) throw FormatError("a code prefix is too long");
        }
        uint64_t v = 0;
        for (int k = 0; k <= ones; ++k) v = v * 2 + uint64_t(bit());
        return ((uint64_t(2) << ones) - 2) + v;
    };
    while (out.size() < e.unpackedSize) {
        const uint64_t c = code();
        if (c < 256) {
            out.push_back(table[c]);
            continue;
        }
        const uint64_t distance = c - 256;
        if (distance == 0 || distance > out.size()) throw FormatError("a copy reaches before the entry's start");
        const uint64_t length = code() + kMinMatch;
        if (out.size() + length > e.unpackedSize) throw FormatError("a copy runs past the entry's end");
        for (uint64_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
    }
    return out;
}

}  // namespace archive
