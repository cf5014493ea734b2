// The message compiler: sources in, the 60 blocks of FRLDATAA.FRL and the header of message
// ids out, every check run on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source.h"

namespace msgc {

struct CompileOptions {
    // Store every character full-width instead of the half-width kana the engine widens.
    bool plain = false;
    // Render every message through the engine, and disassemble and compile again; needs a
    // folder for the archives it renders from.
    bool check = true;
    std::string scratchDir;
    // Off leaves out the bytes that keep stray keywords away: only to show what the checks
    // catch without them.
    bool guardKeywords = true;
};

struct MessageInfo {
    uint32_t id = 0;
    std::string name;
    bool fmt = false;
    bool helper = false;
    uint32_t worstBytes = 0;
};

struct CompileResult {
    std::vector<std::string> errors;
    std::vector<Bytes> blocks;  // 60, in the form asked for
    std::vector<MessageInfo> messages;
    std::string header;
    bool Ok() const { return errors.empty(); }
};

inline constexpr uint32_t kBlockCount = 60;
inline constexpr uint32_t kBlockZeroLimit = 133;
inline constexpr uint32_t kBlockLimit = 0x8000 - 133;
// Block 6, the visits' talks and the owner policy page, is held to a small budget of its own.
inline constexpr uint32_t kBlockSixLimit = 5000;

CompileResult CompileMessages(const std::vector<SourceText>& sources, const CompileOptions& options);

// The packed archive of the blocks, as the game reads it; uncompressed for the checks'
// own renders, which need no small file.
Bytes PackBlocks(const std::vector<Bytes>& blocks, bool compress = true);

// The blocks of a message file; false with an error when it is no packed archive of 60.
bool UnpackBlocks(const Bytes& archive, std::vector<Bytes>& blocks, std::string& error);

}  // namespace msgc
