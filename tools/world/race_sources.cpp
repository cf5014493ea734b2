/*
 * Turns the text cells of a race table into checked numbers, codes, choice indexes and lists. Each
 * reader fetches its cell through Text and hands a bad one to Fail, which throws, so a value that
 * comes back has passed its check.
 */
#include "race_sources.h"

#include <algorithm>
#include <cctype>

namespace world {

// The result has at least one part: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> SplitText(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

RaceSource::RaceSource(const std::filesystem::path& folder, const std::string& file, std::vector<std::string> columns)
    : SourceTable(folder / file, columns, "races/" + file)
{
}

void RaceSource::Fail(const SourceLine& row, std::string_view column, const std::string& what) const
{
    throw GenerationError(Where(row) + std::string(column) + " \"" + Text(row, column) + "\" " + what);
}

uint32_t RaceSource::Number(const SourceLine& row, std::string_view column, uint32_t max) const
{
    const std::string& text = Text(row, column);
    uint64_t value = 0;
    // Nine digits at most keep the value below 2^32, so neither stoull nor the cast can overflow.
    // Signs and spaces, which stoull would take, are refused here.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        Fail(row, column, "is no number");
    value = std::stoull(text);
    if (value > max) Fail(row, column, "is above " + std::to_string(max));
    return uint32_t(value);
}

uint32_t RaceSource::Code(const SourceLine& row, std::string_view column) const
{
    const std::string& text = Text(row, column);
    // Exactly six characters with a small x: "0x00C8" gives 200, while "200" and "0xC8" fail.
    if (text.size() == 6 && text.compare(0, 2, "0x") == 0 &&
        std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return uint32_t(std::stoul(text.substr(2), nullptr, 16));
    Fail(row, column, "is no race code (0x and four hexadecimal digits)");
}

uint32_t RaceSource::Choice(const SourceLine& row, std::string_view column,
                            const std::vector<std::string_view>& choices) const
{
    const std::string& text = Text(row, column);
    // The match is exact, and the caller's order of choices decides the number returned.
    for (size_t k = 0; k < choices.size(); ++k)
        if (choices[k] == text) return uint32_t(k);
    std::string allowed;
    for (std::string_view c : choices) allowed += (allowed.empty() ? "" : ", ") + std::string(c);
    Fail(row, column, "is none of " + allowed);
}

std::vector<std::string> RaceSource::List(const SourceLine& row, std::string_view column) const
{
    const std::string& text = Text(row, column);
    // Tested before the split, which would return "-" as an item. An empty cell is different: it
    // splits into one empty part and fails below.
    if (IsNone(text)) return {};
    std::vector<std::string> items = SplitText(text, ',');
    for (const std::string& item : items)
        if (item.empty()) Fail(row, column, "has an empty item");
    return items;
}

}  // namespace world
