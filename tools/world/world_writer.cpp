/*
 * Turns text sources and a seed into the bytes of the game's data files. A seed file and a stage's
 * name give a random stream, tab-separated sources become rows that are read by column name, and
 * texts are converted to Shift-JIS before they go into a table image. A finished payload is
 * wrapped in a container whose randomness comes from the same stream, and then written out. Bad
 * input is thrown as GenerationError, mostly with file and line, so the order of draws from a
 * stream is part of what fixes the output.
 */
#include "world_writer.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "archive_writer.h"
#include "database/file_body.h"
#include "framework/random.h"

namespace world {

namespace {

// 64-bit FNV-1a: the xor comes before the multiply, and the product wraps modulo 2^64. The loop
// variable is unsigned so that bytes above 0x7F are not sign-extended into the high bits.
uint64_t Fnv1a64(std::string_view text)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Cuts at the first '#' wherever it stands, then trims both ends: "  0x10 # main" gives "0x10". A
// line of blanks or comment alone gives an empty string, which the caller skips.
std::string TrimComment(const std::string& line)
{
    const size_t hash = line.find('#');
    std::string s = hash == std::string::npos ? line : line.substr(0, hash);
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

// ---- The world seed and the stage streams -----------------------------------------------------

uint64_t ReadWorldSeed(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) throw GenerationError(file.string() + ": cannot be read");
    std::string line;
    bool found = false;
    uint64_t seed = 0;
    for (uint32_t number = 1; std::getline(in, line); ++number) {
        const std::string text = TrimComment(line);
        if (text.empty()) continue;
        const std::string at = file.string() + ":" + std::to_string(number) + ": ";
        if (found) throw GenerationError(at + "a second seed");
        size_t used = 0;
        try {
            // Base 0 lets the prefix choose the base, so "0x10" is 16. stoull stops quietly at the
            // first character it cannot use: "12ab" leaves used at 2 of 4, which the length
            // comparison below refuses. After an exception used is 0, which never equals the
            // length of a text that is not empty.
            seed = std::stoull(text, &used, 0);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != text.size()) throw GenerationError(at + "\"" + text + "\" is no seed");
        found = true;
    }
    if (!found) throw GenerationError(file.string() + ": no seed");
    return seed;
}

// Equal seed and name replay the same sequence, so renaming a stage changes everything it draws.
StageStream::StageStream(uint64_t worldSeed, std::string_view stageName) : state_(worldSeed ^ Fnv1a64(stageName)) {}

uint64_t StageStream::Next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t StageStream::Below(uint32_t n)
{
    if (n == 0) return 0;
    // The largest multiple of n that UINT64_MAX holds. For n = 10 it ends in ...610, and the
    // values from there up are drawn again, so each remainder is equally likely. One call may
    // therefore take more than one step of the stream, while n = 0 takes none.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
        const uint64_t v = Next();
        if (v < limit) return uint32_t(v % n);
    }
}

// ---- Sources -------------------------------------------------------------------------------------

std::vector<SourceLine> ReadSource(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GenerationError(path.filename().string() + ": cannot be read");
    std::vector<SourceLine> lines;
    std::string line;
    for (uint32_t number = 1; std::getline(in, line); ++number) {
        // The file is opened in binary, so a CRLF ending leaves its '\r' here; it has to go before
        // the test for an empty line. Skipped lines still count in number, which keeps messages
        // true to the file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        SourceLine s{path.filename().string(), number, {}};
        std::stringstream fields(line);
        // Neighbouring tabs give an empty field, so "a\t\tb" has three. Nothing is stored after a
        // tab that ends the line: "a\tb\t" has two.
        for (std::string field; std::getline(fields, field, '\t');) s.fields.push_back(field);
        lines.push_back(std::move(s));
    }
    return lines;
}

std::string Where(const SourceLine& line) { return line.file + ":" + std::to_string(line.number) + ": "; }

SourceTable::SourceTable(const std::filesystem::path& path, const std::vector<std::string>& columns,
                         const std::string& label)
    : label_(label.empty() ? path.filename().string() : label)
{
    std::vector<SourceLine> lines = ReadSource(path);
    if (lines.empty()) throw GenerationError(label_ + ": no header row");
    const std::vector<std::string>& header = lines.front().fields;
    // emplace keeps the first position when a header name occurs twice.
    for (size_t k = 0; k < header.size(); ++k) columns_.emplace(header[k], k);
    for (const std::string& c : columns)
        if (!columns_.count(c)) throw GenerationError(label_ + ": no column \"" + c + "\"");
    // Starts past the header: rows are moved out of lines, while header still refers to its first
    // element.
    for (size_t i = 1; i < lines.size(); ++i) {
        SourceLine& row = lines[i];
        row.file = label_;
        if (row.fields.size() != header.size())
            throw GenerationError(Where(row) + std::to_string(row.fields.size()) + " columns, not " +
                                  std::to_string(header.size()));
        rows_.push_back(std::move(row));
    }
}

const std::string& SourceTable::Get(const SourceLine& row, std::string_view column) const
{
    const auto found = columns_.find(column);
    if (found == columns_.end()) throw GenerationError(label_ + ": no column \"" + std::string(column) + "\"");
    // The index is in range because the constructor held its rows to the header's width; row must
    // come from this table.
    return row.fields[found->second];
}

bool SourceTable::Flag(const SourceLine& row, std::string_view column) const
{
    const std::string& v = Get(row, column);
    if (v != "0" && v != "1") throw GenerationError(Where(row) + std::string(column) + " is \"" + v + "\", not 0 or 1");
    return v == "1";
}

std::string ToShiftJis(std::string_view utf8, uint32_t maxBytes, const SourceLine& where)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) throw GenerationError("this machine cannot convert UTF-8 to CP932");
    // A CP932 character takes at most two bytes and comes from at least one byte of UTF-8, so
    // twice the input is enough room.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* put = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &put, &outLeft);
    // Saved before iconv_close, which may change errno.
    const int error = errno;
    iconv_close(cd);
    if (result == size_t(-1) || inLeft != 0) {
        const std::string what = error == EILSEQ ? "a character without a Shift-JIS form" : "broken UTF-8";
        throw GenerationError(Where(where) + "\"" + std::string(utf8) + "\" has " + what);
    }
    out.resize(out.size() - outLeft);
    if (out.size() > maxBytes)
        throw GenerationError(Where(where) + "\"" + std::string(utf8) + "\" is " + std::to_string(out.size()) +
                              " bytes in Shift-JIS, more than " + std::to_string(maxBytes));
    return out;
}

// ---- Table images ------------------------------------------------------------------------------

TableImage::TableImage(const TableLayout& layout) : layout_(layout), bytes_(layout.ImageSize(), 0)
{
    // The none record has index count, right after the last entry.
    WriteNoneRecord(layout_, bytes_.data() + size_t(layout_.count) * layout_.recordSize);
}

uint8_t* TableImage::Record(uint32_t id)
{
    // Refusing id == count also keeps writers off the none record.
    if (id >= layout_.count)
        throw GenerationError(std::string(layout_.name) + ": " + std::to_string(id) + " is no entry of the " +
                              std::to_string(layout_.count));
    return bytes_.data() + size_t(id) * layout_.recordSize;
}

void TableImage::Set(uint32_t id, const Field& field, uint32_t value)
{
    // Entry, field and value are all checked before the write, so a refused call leaves the image
    // unchanged.
    uint8_t* record = Record(id);
    if (!FieldFits(layout_, field))
        throw GenerationError(std::string(layout_.name) + ": a field at byte " + std::to_string(field.offset) +
                              " that its records do not hold");
    if (value > field.max)
        throw GenerationError(std::string(layout_.name) + " " + std::to_string(id) + ": " + std::to_string(value) +
                              " is above the field's maximum " + std::to_string(field.max));
    WriteField(record, field, value);
}

uint32_t TableImage::Get(uint32_t id, const Field& field) const
{
    // Any id past the entries reads the none record: with 100 entries, 100 and 5000 both read
    // index 100.
    const uint32_t at = id < layout_.count ? id : layout_.count;
    return ReadField(bytes_.data() + size_t(at) * layout_.recordSize, field);
}

void TableImage::SetText(uint32_t id, const RecordText& field, const std::string& sjis)
{
    uint8_t* record = Record(id);
    if (!TextFits(layout_, field) || !WriteText(record, field, sjis.c_str()))
        throw GenerationError(std::string(layout_.name) + " " + std::to_string(id) + ": a text of " +
                              std::to_string(sjis.size()) + " bytes in a field of " + std::to_string(field.size));
}

// ---- Containers and files -----------------------------------------------------------------------

Bytes EncodeContainer(StageStream& stream, const Bytes& payload)
{
    // Reseeds the game's shared generator with the low 32 bits of one draw. Each container moves
    // the stage's stream on by one step, so reordering containers or other draws changes the
    // files.
    RandomSeed(uint32_t(stream.Next()));
    Bytes out(payload.size() + kFileBodyHeader);
    EncodeFileBody(payload.data(), out.data(), uint32_t(payload.size()));
    return out;
}

void WriteOutput(const std::filesystem::path& folder, const OutputFile& file)
{
    archive::WriteWholeFile((folder / file.name).string(), file.bytes);
}

}  // namespace world
