#pragma once
// The names a world check has read so far, each kept once in one block of text with an
// open-addressed table of where it begins. The checks read tens of thousands of names on each of
// their runs, once per planted fault, and a hash set of strings took two allocations a name; a
// check keeps its table between runs and empties it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NameTable {
public:
    static constexpr uint32_t kNew = UINT32_MAX;

    // Empty, with room for `most` names.
    void Clear(size_t most)
    {
        size_t size = 1;
        while (size < 2 * most) size *= 2;
        text_.clear();
        names_.clear();
        table_.assign(size, kNew);
    }
    // The value the name was kept with when it was read before; else the name is kept with this
    // value, and kNew.
    uint32_t Insert(std::string_view name, uint32_t value)
    {
        const size_t mask = table_.size() - 1;
        size_t slot = std::hash<std::string_view>()(name) & mask;
        for (; table_[slot] != kNew; slot = (slot + 1) & mask) {
            const Name& n = names_[table_[slot]];
            if (std::string_view(text_.data() + n.start, n.size) == name) return n.value;
        }
        if (2 * (names_.size() + 1) > table_.size()) return Grow(), Insert(name, value);
        table_[slot] = uint32_t(names_.size());
        names_.push_back({uint32_t(text_.size()), uint32_t(name.size()), value});
        text_.append(name);
        return kNew;
    }

private:
    struct Name {
        uint32_t start, size, value;
    };
    // Twice the room, each name placed again.
    void Grow()
    {
        table_.assign(table_.size() * 2, kNew);
        const size_t mask = table_.size() - 1;
        for (uint32_t i = 0; i < names_.size(); ++i) {
            size_t slot = std::hash<std::string_view>()(std::string_view(text_.data() + names_[i].start, names_[i].size)) & mask;
            while (table_[slot] != kNew) slot = (slot + 1) & mask;
            table_[slot] = i;
        }
    }

    std::string text_;
    std::vector<Name> names_;
    std::vector<uint32_t> table_;
};
