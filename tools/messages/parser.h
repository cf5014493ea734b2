// Reading message sources (the language is described in data/messages/README.md).
#pragma once

#include <string>
#include <vector>

#include "source.h"

namespace msgc {

// Errors as "file:line:column: text", gathered so that one run reports them all.
class Diagnostics {
public:
    void Error(const std::string& file, Position pos, const std::string& text);
    void Error(const std::string& text) { errors_.push_back(text); }
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

struct ParsedFile {
    std::string path;
    uint32_t block = 0;
    std::vector<Message> messages;
};

// The block of a source file from its name: "b46.msg" holds block 46. -1 for other names.
int BlockOfSourceName(const std::string& path);

// Parses one source file; messages with errors are reported and left out.
ParsedFile ParseSource(const std::string& path, const std::string& text, Diagnostics& diagnostics);

}  // namespace msgc
