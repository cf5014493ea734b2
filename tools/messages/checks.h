// The checks that fail the build, each naming the message it finds at fault:
//  - the bytes 5 5 4..9 at any offset of a block are exactly the keywords written;
//  - no message can write more than the engine's 510 bytes (texts at their longest), calls
//    nest at most 63 deep, and no message calls or jumps back into itself;
//  - every message, rendered by the engine for every combination of its branches (up to 64)
//    with scripted answers, gives the text the source says, asking the questions the source
//    asks, in the stored form and the plain form;
//  - format strings hold only conversions the game's printf knows, the same on every path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "encoder.h"
#include "parser.h"
#include "source.h"

namespace msgc {

using MessageMap = std::map<uint32_t, const Message*>;

std::string DescribeMessage(const Message& m);

// Worst-case output and call depth of every message.
struct MessageBounds {
    uint32_t worstBytes = 0;
    uint32_t callDepth = 0;
};
std::map<uint32_t, MessageBounds> CheckBounds(const MessageMap& messages, Diagnostics& diagnostics);

void CheckKeywords(const EncodedBlock& block, uint32_t blockNumber, const MessageMap& messages,
                   Diagnostics& diagnostics);

// The conversion letters of a format string; false at the first one the printf does not know.
bool FormatConversions(const std::string& text, std::string& letters, std::string& error);

// Renders every message through the engine opened on each archive (stored and plain form).
void CheckRenders(const MessageMap& messages, const std::vector<std::string>& archivePaths, Diagnostics& diagnostics);

// Shift-JIS text shown in an error: UTF-8, control bytes as \xNN.
std::string Printable(const std::string& sjis);

}  // namespace msgc
