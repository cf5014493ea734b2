// The keyword bytes of message scripts, as the message compiler writes them and the engine
// reads them: both suites' tests build scripts from these.
#pragma once

#include <string>

namespace script_keywords {
inline std::string Keyword(int k) { return std::string("\x05\x05", 2) + char(k); }
inline const std::string kIf = Keyword(4), kEnd = Keyword(5), kOpen = Keyword(6), kClose = Keyword(7),
                         kElse = Keyword(8), kElseIf = Keyword(9);
}  // namespace script_keywords
