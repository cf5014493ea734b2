/*
 * Keeps the game's message file open while a ChronologyMessages lives, and reads chronology
 * entries back as text. A test can format its expected text from the same messages with
 * ChronologyTextArgs, then count the entries equal to it.
 */
#include "support/chronology_log.h"

#include "database/chronology.h"
#include "platform/platform.h"
#include "ui/message_engine.h"

// The old folder is saved before the body switches it, so the destructor can restore it.
ChronologyMessages::ChronologyMessages() : folder_(plat::ProgramDirectory())
{
    plat::SetProgramDirectory(FURLONGA_GAME_DIR);
    g_MessageEngine.Open(0x8000);
}

ChronologyMessages::~ChronologyMessages()
{
    g_MessageEngine.Close();
    plat::SetProgramDirectory(folder_);
}

std::vector<std::string> ChronologyTexts()
{
    std::vector<std::string> texts;
    for (uint32_t k = 0, n = CountChronologyEntries(); k < n; ++k)
        texts.emplace_back(GetChronologyEntryText(GetChronologyEntry(k)));
    return texts;
}

std::string ChronologyTextArgs(uint32_t id, std::initializer_list<FormatArg> args)
{
    char text[1024];
    FormatArgs list(args.begin(), uint32_t(args.size()));
    FormatToBufferArgs(text, sizeof text, GetMessageText(id), list);
    return text;
}

int CountChronologyText(const std::string& text)
{
    int n = 0;
    for (const std::string& t : ChronologyTexts()) n += t == text;
    return n;
}
