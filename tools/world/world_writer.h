// The world generator's tools, shared by its stages and checked by the tests:
//
//  - stage streams: each stage draws from its own random stream, made from the world seed and
//    the stage's name, so that changing one stage leaves every other stage's files as they were;
//  - table images: a table's whole record array (none record included) filled through the
//    database's own layouts and field descriptors, bounds-checked, never by offsets of its own;
//  - texts: the UTF-8 sources converted to Shift-JIS (CP932); a character without a Shift-JIS
//    form, or a text over its byte limit, stops the generation naming file, line and text;
//  - containers: payloads encoded by the game's own EncodeFileBody, the game's random
//    generator seeded from the stage's stream.
//
// Stages mirror the database's modules (tools/world/owners.cpp writes what
// src/database/owners.cpp reads) and go through their ids in order only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/table.h"

namespace world {

using Bytes = std::vector<uint8_t>;

// Everything that stops the generation; the message says where and what.
class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- The world seed and the stage streams -----------------------------------------------------

// The seed file: one number (decimal or 0x hexadecimal) on a line of its own; '#' starts a
// comment.
uint64_t ReadWorldSeed(const std::filesystem::path& file);

// splitmix64 from the world seed mixed with the stage's name.
class StageStream {
public:
    StageStream(uint64_t worldSeed, std::string_view stageName);
    uint64_t Next();
    // 0..n-1 without the bias of a plain modulo; 0 for n of 0.
    uint32_t Below(uint32_t n);

private:
    uint64_t state_;
};

// True with the chance in percent.
inline bool Chance(StageStream& s, uint32_t percent) { return s.Below(100) < percent; }

// The elements in an order drawn from the stream.
template <typename T>
void Shuffle(StageStream& s, std::vector<T>& v)
{
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[s.Below(uint32_t(i))]);
}

// ---- Sources -------------------------------------------------------------------------------------

// Where a text came from, for the messages that stop the generation.
struct SourceLine {
    std::string file;  // as named in messages: the file's name within data/world
    uint32_t number = 0;
    std::vector<std::string> fields;  // UTF-8, split at tabs
};

// The lines of a UTF-8 source: blank lines and lines starting with '#' are skipped, and every
// other line is split at its tabs.
std::vector<SourceLine> ReadSource(const std::filesystem::path& path);

// Where a line is, as messages name it: "file:number: ".
std::string Where(const SourceLine& line);

// The rows of a source with one header row, read by column name. A missing column, or a row
// with another number of fields than the header, stops the generation.
class SourceTable {
public:
    // Every named column must be in the header; rows and reports name the file by `label`
    // (its file name when empty).
    SourceTable(const std::filesystem::path& path, const std::vector<std::string>& columns,
                const std::string& label = "");

    const std::vector<SourceLine>& Rows() const { return rows_; }
    // Any column of the header; one it lacks stops the generation.
    const std::string& Get(const SourceLine& row, std::string_view column) const;
    // A flag column: "0" or "1", anything else stops the generation.
    bool Flag(const SourceLine& row, std::string_view column) const;

private:
    std::string label_;
    std::map<std::string, size_t, std::less<>> columns_;
    std::vector<SourceLine> rows_;
};

// The text in Shift-JIS: at most maxBytes bytes (its terminator not counted).
std::string ToShiftJis(std::string_view utf8, uint32_t maxBytes, const SourceLine& where);

// ---- Table images ------------------------------------------------------------------------------

// A table's image in the making: all records zero and the none record written as the layout
// declares it. Every write is checked against the layout; a mistake stops the generation.
class TableImage {
public:
    explicit TableImage(const TableLayout& layout);

    const TableLayout& Layout() const { return layout_; }
    // Entries 0..N-1 only: the none record is the layout's.
    void Set(uint32_t id, const Field& field, uint32_t value);
    uint32_t Get(uint32_t id, const Field& field) const;
    // Shift-JIS text, refused when it does not fit its field with its terminator.
    void SetText(uint32_t id, const RecordText& field, const std::string& sjis);
    const Bytes& Data() const { return bytes_; }
    // Entry id's bytes, for the rules the game shares with the generator over whole records.
    uint8_t* Record(uint32_t id);

private:
    const TableLayout& layout_;
    Bytes bytes_;
};

// A record of a split table's image (owners, trainers, jockeys, farms, farm managers): the
// image of its part, its record there and the fields of that part's records.
template <typename Fields>
struct SharedRecord {
    TableImage& image;
    uint32_t index;
    const Fields& f;

    void Set(const Field& field, uint32_t v) const { image.Set(index, field, v); }
    void SetText(const RecordText& field, const std::string& sjis) const { image.SetText(index, field, sjis); }
};

// ---- Containers and files -----------------------------------------------------------------------

// The payload in the container of the world files and saves, its seed drawn by the game's
// random generator seeded from the stream.
Bytes EncodeContainer(StageStream& stream, const Bytes& payload);

// A file the generator writes: its name in the game's folder and its bytes.
struct OutputFile {
    std::string name;
    Bytes bytes;
};

// Written through a temporary file and a rename, so that no reader sees half a file.
void WriteOutput(const std::filesystem::path& folder, const OutputFile& file);

}  // namespace world
