#include "support/kept_new_game.h"

#include <cstring>
#include <memory>
#include <vector>

#include "database/game_state.h"
#include "framework/application.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "framework/memory_block.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "database/world_tables.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "framework/audio_system.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/text_field.h"

// The program's static storage, as the linker bounds it: the blocks kept are the globals' own,
// never a block some window or screen of the moment holds.
extern "C" char __executable_start[], _end[];

namespace kept_new_game {
namespace {

struct KeptBlock {
    MemoryBlock* block;
    std::vector<uint8_t> bytes;
};

struct World {
    std::vector<KeptBlock> blocks;
    std::vector<uint8_t> gameState = std::vector<uint8_t>(kGameStateSize);
    uint32_t randomState = 0;
    uint64_t randomDraws = 0;
    uint32_t registrationTime = 0;
    std::vector<uint16_t> screen;
    int cursorX = -1, cursorY = -1;
    std::vector<int32_t> images, faces;
    uint32_t messageBlock = 0;
    // The sounds each channel holds open, the music's mode; the last text field's settings and
    // the input method's modes it saved; whether the last modal loop waits its input out; where
    // the input method's window was put.
    int channelSound[kSoundChannels] = {};
    bool channelOpen[kSoundChannels] = {};
    int bgmMode = 0;
    TextField textField;
    uint32_t savedConversion = 0, savedSentence = 0;
    int32_t imeModesSaved = 0;
    int32_t modalDrainInput = 0;
    plat::headless::InputMethodRecord ime;
};

std::unique_ptr<World> g_World;
uint32_t g_Restores = 0;
bool g_Enabled = true;

bool IsStatic(const void* p)
{
    const char* c = static_cast<const char*>(p);
    return c >= __executable_start && c < _end;
}

// The message block the engine holds: reading another is reading a file, which takes time on
// the virtual clock (the program pumps while it reads).
struct EngineBlock : MessageEngine {
    static uint32_t Of(const ScriptTextEngine& e) { return e.*(&EngineBlock::currentBlock_); }
    static void Load(ScriptTextEngine& e, uint32_t block)
    {
        if (block == Of(e)) return;
        (e.*(&EngineBlock::LoadBlock))(block);
        e.*(&EngineBlock::currentBlock_) = block;
    }
};

// A cache's images from the least recently used to the most: loaded again in this order into
// an emptied cache, they stand in the same order and take the same room.
std::vector<int32_t> CachedIds(const ImageCache& cache)
{
    std::vector<int32_t> ids;
    for (const CacheNode* n = cache.Tail(); n; n = n->previous) ids.push_back(n->id);
    return ids;
}

void Recache(ImageCache& cache, const std::vector<int32_t>& ids)
{
    cache.EvictAll();
    for (int32_t id : ids) cache.Lookup(id);
}

template <typename T>
bool IsInside(const void* p, const T& object)
{
    const char* c = static_cast<const char*>(p);
    const char* o = reinterpret_cast<const char*>(&object);
    return c >= o && c < o + sizeof object;
}

// The caches keep what they read where their indexes say; a cache's block copied without its
// index would lie, and a cold cache reads again what it needs: they stay as a framework just
// started has them.
bool IsCache(const MemoryBlock& b)
{
    return &b == &g_ImageCacheMem || &b == &g_GlyphCacheMem || IsInside(&b, g_FaceCache) || IsInside(&b, g_MessageEngine);
}

// The pools hand out temporaries: they are copied with the world only while nothing is handed
// out, so that no chunk is copied without its owner.
bool PoolsEmpty() { return g_WorkPool.IsEmpty() && g_SmallPool.IsEmpty() && g_StripPool.IsEmpty(); }

// The blocks of the world: every block of static storage that holds memory, but the caches.
std::vector<MemoryBlock*> WorldBlocks()
{
    std::vector<MemoryBlock*> blocks;
    MemoryBlock::ForEachHeld([&](MemoryBlock& b) {
        if (IsStatic(&b) && !IsCache(b)) blocks.push_back(&b);
    });
    return blocks;
}

std::vector<uint16_t> ScreenPixels()
{
    const WindowDib& b = g_Screen.back;
    if (!b.pixels || b.width <= 0 || b.height <= 0) return {};
    return std::vector<uint16_t>(b.pixels, b.pixels + size_t(b.width) * size_t(b.height));
}

}  // namespace

bool Kept() { return g_World != nullptr; }
uint32_t Restores() { return g_Restores; }
bool Enabled() { return g_Enabled; }

void SetEnabled(bool on)
{
    g_Enabled = on;
    if (!on) Forget();
}

void Forget() { g_World.reset(); }

void Keep(uint32_t started)
{
    if (!g_Enabled || !PoolsEmpty()) return;
    auto w = std::make_unique<World>();
    // Copied with memcpy into a buffer of its size: a vector built from the range copies with
    // memmove, which AddressSanitizer does a byte at a time (the blocks are tens of megabytes).
    for (MemoryBlock* b : WorldBlocks()) {
        KeptBlock k{b, std::vector<uint8_t>(b->Size())};
        if (b->Size()) std::memcpy(k.bytes.data(), b->Data(), b->Size());
        w->blocks.push_back(std::move(k));
    }
    plat::GetCursorClientPos(g_MainWindowHandle, w->cursorX, w->cursorY);
    w->images = CachedIds(g_ImageCache);
    w->faces = CachedIds(g_FaceCache);
    w->messageBlock = EngineBlock::Of(g_MessageEngine);
    for (int c = 0; c < kSoundChannels; ++c) {
        w->channelSound[c] = g_AudioSystem.channelSound[c];
        w->channelOpen[c] = g_AudioSystem.channelWave[c] != 0;
    }
    w->bgmMode = g_AudioSystem.currentMode;
    w->textField = g_TextField;
    w->savedConversion = TextField::g_SavedConversion;
    w->savedSentence = TextField::g_SavedSentence;
    w->imeModesSaved = TextField::g_ImeModesSaved;
    w->modalDrainInput = g_ModalDrainInput;
    w->ime = plat::headless::ImeState();
    SaveGameStateImage(w->gameState.data());
    w->randomState = RandomGetSeed();
    w->randomDraws = random_state::draws;
    w->registrationTime = plat::headless::Now() - started;
    w->screen = ScreenPixels();
    g_World = std::move(w);
}

bool Restore()
{
    if (!g_Enabled || !g_World) return false;
    const World& w = *g_World;
    // Every block must be where it was and hold as much: else the world is another.
    const std::vector<MemoryBlock*> held = WorldBlocks();
    if (held.size() != w.blocks.size() || !PoolsEmpty()) return false;
    for (size_t k = 0; k < held.size(); ++k)
        if (held[k] != w.blocks[k].block || held[k]->Size() != w.blocks[k].bytes.size()) return false;
    // The caches first, while the clock may still move: what they read takes the time it took
    // the registration, which the clock's advance below then leaves out.
    const uint32_t before = plat::headless::Now();
    Recache(g_ImageCache, w.images);
    Recache(g_FaceCache, w.faces);
    EngineBlock::Load(g_MessageEngine, w.messageBlock);
    // A wave file is read outside the program's pumping: no time passes.
    for (int c = 0; c < kSoundChannels; ++c) {
        if (w.channelOpen[c]) g_AudioSystem.OpenChannelWave(w.channelSound[c], c);
        g_AudioSystem.channelSound[c] = w.channelSound[c];
    }
    g_AudioSystem.currentMode = w.bgmMode;
    const uint32_t reading = plat::headless::Now() - before;
    for (const KeptBlock& k : w.blocks) std::memcpy(k.block->Data(), k.bytes.data(), k.bytes.size());
    LoadGameStateImage(w.gameState.data());
    RandomSeed(w.randomState);
    random_state::draws = w.randomDraws;
    plat::headless::Advance(w.registrationTime > reading ? w.registrationTime - reading : 0);
    // The pointer where the registration's last click left it, its move taken in.
    if (w.cursorX >= 0 && w.cursorY >= 0) {
        plat::headless::Inject(plat::headless::Script().MoveTo(w.cursorX, w.cursorY));
        plat::Message m;
        while (plat::PeekMessageOf(m, plat::msg::MouseMove)) plat::DispatchMessage(m);
    }
    g_TextField = w.textField;
    TextField::g_SavedConversion = w.savedConversion;
    TextField::g_SavedSentence = w.savedSentence;
    TextField::g_ImeModesSaved = w.imeModesSaved;
    g_ModalDrainInput = w.modalDrainInput;
    // A hidden composition window keeps its place.
    if (w.ime.compositionPointSet || w.ime.compositionX || w.ime.compositionY) {
        plat::SetCompositionPoint(g_MainWindowHandle, w.ime.compositionX, w.ime.compositionY);
        if (!w.ime.compositionPointSet) plat::HideCompositionWindow(g_MainWindowHandle);
    }
    // The registration's last picture, shown.
    if (!w.screen.empty() && w.screen.size() == ScreenPixels().size()) {
        std::memcpy(g_Screen.back.pixels, w.screen.data(), w.screen.size() * sizeof(uint16_t));
        g_Screen.ShowAll();
    }
    ++g_Restores;
    return true;
}

}  // namespace kept_new_game
