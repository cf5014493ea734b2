#pragma once
// How the world's checks and their tests name what they found, in their messages.
#include <cstdint>
#include <string>

#include "platform/platform.h"

inline std::string N(uint64_t v) { return std::to_string(v); }
inline std::string Horse(uint32_t id) { return "horse " + N(id); }
inline std::string Who(const char* table, uint32_t id) { return std::string(table) + " " + N(id); }
inline std::string Utf8(const std::string& sjis) { return plat::Cp932ToUtf8(sjis); }
