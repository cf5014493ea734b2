// The program opens the message file beside it at its start and lets it go at its end.
#include <gtest/gtest.h>

#include <string>

#include "support/framework_fixture.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace hl = plat::headless;

TEST(MessageFile, OpenFromStartToShutdown)
{
    std::string text;
    bool asked = false;
    const int code = RunProgramFromEntry(hl::Script().Wait(2000).CloseRequest(), [&] {
        // Once the window shows, the start-up has opened the file. (Reading a block pumps
        // messages, and with them this hook: ask once.)
        if (!asked && hl::Window().shown) {
            asked = true;
            text = GetMessageText(msg::kHorseNameInUse);
        }
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text, "その馬名はすでに登録されています。\n別の名前を考えてください。");
    EXPECT_FALSE(g_MessageEngine.IsOpen());
    ResetFramework();
}
