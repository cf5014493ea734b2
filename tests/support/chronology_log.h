// The chronology's entries for the tests of the rules that write them: the game's own message
// file opened for the writers, and the texts of the used entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/formatted_print.h"

// Opens the message engine on the build's FRLDATAA.FRL for the object's life (the program's
// folder is the game's meanwhile); a platform backend must be installed.
class ChronologyMessages {
public:
    ChronologyMessages();
    ~ChronologyMessages();
    ChronologyMessages(const ChronologyMessages&) = delete;
    ChronologyMessages& operator=(const ChronologyMessages&) = delete;

private:
    std::string folder_;
};

// The texts of the used entries, oldest first.
std::vector<std::string> ChronologyTexts();

// The text a writer makes of message `id` with these arguments.
std::string ChronologyTextArgs(uint32_t id, std::initializer_list<FormatArg> args);
template <typename... Args>
std::string ChronologyText(uint32_t id, const Args&... args)
{
    return ChronologyTextArgs(id, {FormatArg(args)...});
}

// How many entries hold that text.
int CountChronologyText(const std::string& text);
