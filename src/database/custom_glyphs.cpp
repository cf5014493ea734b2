#include "database/custom_glyphs.h"

#include <cstring>
#include <vector>

#include "framework/file.h"
#include "framework/glyphs.h"

MemoryBlock g_GlyphBackupMem;

void LoadCustomGlyphs()
{
    // The start-up allocates the backup block with the other arenas; alone (in a tool or a
    // test) the loader takes it itself.
    if (!g_GlyphBackupMem.Data()) g_GlyphBackupMem.bAlloc(kCustomGlyph16Count * 32);
    if (uint8_t* backup = g_GlyphBackupMem.Data(); backup && g_GlyphBackupMem.Size() >= kCustomGlyph16Count * 32) {
        // Room for a glyph of whatever font is current, of which the 16 x 16 part is kept.
        std::vector<uint8_t> glyph(FullGlyphBytes() > 32 ? FullGlyphBytes() : 32);
        for (uint32_t i = 0; i < kCustomGlyph16Count; ++i) {
            GetGlyphByJis(0x7621 + i, glyph.data());
            std::memcpy(backup + 32 * i, glyph.data(), 32);
        }
    }

    uint8_t buffer[kCustomGlyphFileSize];
    uint32_t got = 0;
    File file;
    if (file.bOpen(kCustomGlyphFileName, File::kModeRead)) {
        got = file.Read(buffer, kCustomGlyphFileSize);
        file.Close();
    }
    if (got != kCustomGlyphFileSize) return;

    const uint8_t* p = buffer;
    for (uint32_t i = 0; i < kCustomGlyph16Count; ++i, p += 32) SetCustomGlyph16(0x7621 + i, p);
    for (uint32_t i = 0; i < 4; ++i, p += 72) SetCustomGlyph24(0x7635 + i, p);
    for (uint32_t i = 0; i < 4; ++i, p += 128) SetCustomGlyph32(0x7635 + i, p);
    for (uint32_t i = 0; i < 4; ++i, p += 24) SetCustomGlyph12(0x7635 + i, p);
}
