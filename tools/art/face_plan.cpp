/*
 * Turns the tab-separated face table into a map from key to planned face and answers lookups on
 * it. The constructor does the parsing and checking in one pass: it expands each key range into
 * one entry per key and throws at the first bad row, naming file and line. Find and KeysOf only
 * read the finished map.
 */
#include "face_plan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace faces {

namespace {

const std::vector<std::string> kColumns = {"key", "style", "role", "sex", "age"};

// An empty field between tabs is kept, but one after a trailing tab yields no cell, so such a row
// fails the column count.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    return cells;
}

// The whole text must be consumed: "12x" stops at 2 of 3 characters and is refused, and a failed
// conversion ends up as used == 0.
uint32_t ParseNumber(const std::string& text, const std::string& at)
{
    size_t used = 0;
    unsigned long v = 0;
    try {
        v = std::stoul(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::runtime_error(at + "\"" + text + "\" is no number");
    return uint32_t(v);
}

}  // namespace

FacePlan::FacePlan(const std::filesystem::path& tsv)
{
    std::ifstream in(tsv);
    if (!in) throw std::runtime_error(tsv.string() + ": cannot be read");
    const std::string name = tsv.filename().string();
    std::string line;
    bool header = true;
    for (uint32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string at = name + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> cells = SplitTabs(line);
        if (header) {
            if (cells != kColumns) throw std::runtime_error(at + "the columns are not key, style, role, sex, age");
            header = false;
            continue;
        }
        if (cells.size() != kColumns.size()) throw std::runtime_error(at + "a row of " + std::to_string(cells.size()) + " fields");
        // For "10..25" dots is 2, giving "10" and "25"; without dots the first substr takes the
        // whole cell.
        const size_t dots = cells[0].find("..");
        const uint32_t first = ParseNumber(cells[0].substr(0, dots), at);
        const uint32_t last = dots == std::string::npos ? first : ParseNumber(cells[0].substr(dots + 2), at);
        if (last < first || last >= kFaceKeyLimit) throw std::runtime_error(at + "keys " + cells[0] + " are not within 0..1022");
        // An overlap test, so 580..590 is refused although it starts below the slots.
        if (first <= kLastCustomSlot && last >= kFirstCustomSlot)
            throw std::runtime_error(at + "keys " + cells[0] + " take a custom-face slot of 588..604");
        const std::string& role = cells[2];
        if (std::find(kFaceRoles.begin(), kFaceRoles.end(), role) == kFaceRoles.end())
            throw std::runtime_error(at + "no role \"" + role + "\"");
        // The painter splits the offset from first into season (offset / 4) and variant (offset %
        // 4); offset 13 is season 3, variant 1.
        if (role.rfind("special", 0) == 0 && last - first + 1 != kSpecialPersonFaces)
            throw std::runtime_error(at + "a special person has 16 faces, not " + std::to_string(last - first + 1));
        const std::string& sex = cells[3];
        if (sex != "m" && sex != "f" && sex != "mf") throw std::runtime_error(at + "sex \"" + sex + "\" is not m, f or mf");
        const uint32_t age = ParseNumber(cells[4], at);
        if (age > 3) throw std::runtime_error(at + "age " + cells[4] + " is not 0..3");
        for (uint32_t key = first; key <= last; ++key) {
            // "mf" alternates from the row's first key, not by the key's own parity: 101..104
            // starts male at 101.
            const bool female = sex == "f" || (sex == "mf" && (key - first) % 2 == 1);
            // emplace never overwrites, so overlapping rows are caught here.
            if (!keys_.emplace(key, PlannedFace{key, cells[1], role, female, age, first}).second)
                throw std::runtime_error(at + "key " + std::to_string(key) + " is planned twice");
        }
    }
    if (header) throw std::runtime_error(name + ": no header");
}

// The result points into the plan's map and must not outlive it; an unplanned key gives null.
const PlannedFace* FacePlan::Find(uint32_t key) const
{
    const auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

// Order matters: the portrait code takes the front key as a special person's base face.
std::vector<uint32_t> FacePlan::KeysOf(const std::string& role) const
{
    std::vector<uint32_t> keys;
    for (const auto& [key, face] : keys_)
        if (face.role == role) keys.push_back(key);
    return keys;
}

}  // namespace faces
