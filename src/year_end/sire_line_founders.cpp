// The founders alone, without the tables: the world generator draws its trees under them too.
#include "year_end/sire_line_founders.h"

#include <cstring>

namespace {

constexpr const char* kFounderNames[kSireLineFounders][2] = {
    {"ノーザンダンサー", nullptr}, {"ノーザンダンサー", nullptr}, {"ナスルーラ", nullptr},
    {"ナスルーラ", nullptr},       {"ネイティヴダンサー", nullptr}, {"ロイヤルチャージャー", nullptr},
    {"ハンプトン", nullptr},       {"セントサイモン", nullptr},   {"トウルビヨン", nullptr},
    {"テディ", nullptr},           {"マッチェム", nullptr},       {"フェアウェイ", nullptr},
    {"トムフール", nullptr},       {"ダンテ", "ニアークティック"}, {"ヒムヤー", "スインフォード"},
};

}  // namespace

// Both indexes are checked before the table is read, so one out of range gives null just as a
// missing second name does.
const char* GetSireLineFounderName(uint32_t founder, uint32_t k)
{
    return founder < kSireLineFounders && k < 2 ? kFounderNames[founder][k] : nullptr;
}

bool SireLineFounderMatch(const char* rootLineName, uint32_t founder)
{
    if (!rootLineName || founder >= kSireLineFounders) return false;
    // The comparison is byte for byte, so the given name must have the encoding of the table's
    // names. The null check comes first because strcmp must not get a null pointer.
    for (const char* name : kFounderNames[founder])
        if (name && std::strcmp(name, rootLineName) == 0) return true;
    return false;
}
