// libFuzzer target: any bytes as a name dictionary file. The reader must refuse it or give a
// dictionary whose every word, composed name, prepared pair and acceptance test stays inside
// the file and its buffers.
#include <cstdint>

#include "database/auto_naming.h"
#include "database/horse_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NameDictionary dictionary;
    if (ReadNameDictionaryFile(data, uint32_t(size), &dictionary)) return 0;
    UseNameDictionary(dictionary);
    const uint32_t n = GetDictionaryWordCount();
    for (uint32_t id = 0; id < n; ++id) {
        uint8_t code[kNameWordCodeSize];
        char text[kNameWordTextSize];
        for (uint32_t form = 0; form < 2; ++form) {
            GetNameWordCode(id, form, code);
            GetNameWordText(id, text, form);
            (void)GetComposedName(id, n - 1 - id, form);
        }
        (void)GetNameWordFlags(id);
    }
    for (uint32_t k = 0; k < kPreparedPairCount; ++k) {
        uint16_t ids[2];
        (void)GetPreparedPairText(k, ids);
        (void)IsAcceptableName(ids, 28, nullptr);
    }
    UseNameDictionary(NameDictionary{});
    return 0;
}
