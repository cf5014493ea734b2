#include <cstring>

#include "database/auto_naming.h"
#include "framework/utility.h"
#include "ui/name_entry_dialogs.h"

void ProposeHorseName(uint32_t horse, uint32_t foal, char* buffer, int32_t capacity)
{
    if (!buffer || capacity < 2) return;
    char name[kComposedNameSize] = {};
    if (horse >= 10000 && foal < 2400)
        NamePlayerFoal(foal, name);
    else
        NamePlayerHorse(horse, name);
    // The whole buffer: the text field takes the bytes behind the text for zeros.
    std::memset(buffer, 0, size_t(capacity));
    StrCopyN(buffer, name, uint32_t(capacity - 1));
}
