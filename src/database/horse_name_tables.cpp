// The blocks of the horse names: the dictionary's four, filled from FRLDATA3.FRL at start-up
// and kept for the run, and the user-name pool's.
#include <cstring>
#include <vector>

#include "database/horse_names.h"
#include "database/world_tables.h"
#include "framework/file.h"

namespace {

uint8_t* TakeBlock(MemoryBlock& block, uint32_t size)
{
    if (!block.bAlloc(size)) FatalOutOfMemory();
    block.Lock();
    return block.Data();
}

void GiveBack(MemoryBlock& block)
{
    block.Unlock();
    block.Free();
}

}  // namespace

void LoadNameDictionary()
{
    // The file is checked whole before anything is kept: a damaged one would otherwise send
    // the name getters outside the text block.
    std::vector<uint8_t> file;
    File f;
    if (!f.bOpen(kNameDictionaryFileName, File::kModeRead)) FatalFileOpenError();
    const uint32_t size = f.GetSize();
    if (size > kMaxNameDictionaryFileSize) FatalFileOpenError();
    file.resize(size);
    if (size && f.Read(file.data(), size) != size) FatalFileOpenError();
    f.Close();
    NameDictionary d;
    if (ReadNameDictionaryFile(file.data(), size, &d)) FatalFileOpenError();

    const uint32_t indexBytes = 8 * uint32_t(d.count);
    uint8_t* index = TakeBlock(g_NameIndexMem, indexBytes + 4);
    std::memcpy(index, d.index, indexBytes);
    WriteUnaligned<uint32_t>(index, indexBytes, d.textSize);
    uint8_t* text = TakeBlock(g_NameTextMem, d.textSize ? d.textSize : 1);
    if (d.textSize) std::memcpy(text, d.text, d.textSize);
    uint8_t* flags = TakeBlock(g_NameFlagMem, 2 * uint32_t(d.count));
    std::memcpy(flags, d.flags, 2 * uint32_t(d.count));
    uint8_t* pairs = TakeBlock(g_NamePairMem, kNamePairBytes);
    std::memcpy(pairs, d.pairs, kNamePairBytes);
    UseNameDictionary(NameDictionary{d.count, index, text, d.textSize, flags, pairs});
}

void FreeNameDictionary()
{
    UseNameDictionary(NameDictionary{});
    GiveBack(g_NameIndexMem);
    GiveBack(g_NameTextMem);
    GiveBack(g_NameFlagMem);
    GiveBack(g_NamePairMem);
}

void AllocUserNamePool() { g_UserNamePool.Alloc(); }
void FreeUserNamePool() { g_UserNamePool.Free(); }
void LoadUserNamePoolImage(const void* source) { g_UserNamePool.LoadImage(source); }
void* SaveUserNamePoolImage(void* destination) { return g_UserNamePool.SaveImage(destination); }

void ClearUserNamePool()
{
    if (g_UserNamePool.Data()) std::memset(g_UserNamePool.Data(), 0, g_UserNamePool.ImageSize());
}
