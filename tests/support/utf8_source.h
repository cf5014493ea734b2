// Sources are UTF-8 whatever the tests' own character set.
#pragma once

#include <string>

inline std::string U(const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); }
