// The readable sources of the race calendar in data/world/races: tab-separated tables with a
// header row, read by column name. Every value is checked as it is read; a wrong one stops the
// generation naming the file, the line, the column and the text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "world_writer.h"

namespace world {

class RaceSource : public SourceTable {
public:
    // data/world/races/<file>; every named column must be in its header.
    RaceSource(const std::filesystem::path& folder, const std::string& file, std::vector<std::string> columns);

    const std::string& Text(const SourceLine& row, std::string_view column) const { return Get(row, column); }
    // A decimal number 0..max.
    uint32_t Number(const SourceLine& row, std::string_view column, uint32_t max) const;
    // A decimal number, or a hexadecimal one written 0x....
    uint32_t Code(const SourceLine& row, std::string_view column) const;
    // The index of the text among the choices.
    uint32_t Choice(const SourceLine& row, std::string_view column, const std::vector<std::string_view>& choices) const;
    // A comma-separated list of texts ("-" is the empty list).
    std::vector<std::string> List(const SourceLine& row, std::string_view column) const;

    [[noreturn]] void Fail(const SourceLine& row, std::string_view column, const std::string& what) const;
};

// "-" stands for no value in every source.
inline bool IsNone(std::string_view text) { return text == "-"; }

// Splits at a separator, keeping empty parts.
std::vector<std::string> SplitText(std::string_view text, char separator);

}  // namespace world
