// The message file back as sources: one bNN.msg text per block that holds messages, which
// the compiler turns into the same bytes again. Helper messages come out as messages of
// their own, line breaks as {nl}.
#pragma once

#include <string>
#include <vector>

#include "source.h"

namespace msgc {

// False, with the error, for bytes that have no source form.
bool Disassemble(const std::vector<Bytes>& blocks, std::vector<SourceText>& out, std::string& error);

}  // namespace msgc
