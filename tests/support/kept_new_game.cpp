#include "support/kept_new_game.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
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
// Whether this process has looked for the world kept on file, and found it.
bool g_FileLooked = false;
bool g_FromFile = false;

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


// ---- The world kept on file, for the other processes of this test program ------------------
//
// Each test process of a suite would otherwise play the registration once. The first to play it
// writes what it kept to the build's test output, and the others read it back in its place. The
// file is keyed by the test program itself (a relinked program is another, and so is a program
// whose copy of the kept world's layout changed) and by every data file of the build's game folder
// (a file made again is another): a key that differs, or a file cut short, is passed by and the
// registration played as before. The blocks are named by their addresses, which a program linked
// at a fixed address keeps from one run to the next; Restore compares them with the held ones
// before any is written.

constexpr char kFileMagic[8] = {'F', 'R', 'L', 'K', 'E', 'P', 'T', '1'};
constexpr size_t kChunk = 4096;

static_assert(std::is_trivially_copyable_v<TextField>, "the text field is kept as its bytes");

uint64_t Mix(uint64_t hash, const void* p, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t k = 0; k < n; ++k) hash = (hash ^ b[k]) * 0x100000001B3ull;
    return hash;
}

uint64_t MixFile(uint64_t hash, const std::string& name, const struct stat& st)
{
    hash = Mix(hash, name.data(), name.size() + 1);
    const uint64_t values[] = {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                               uint64_t(st.st_mtim.tv_sec), uint64_t(st.st_mtim.tv_nsec)};
    return Mix(hash, values, sizeof values);
}

// The running test program's path; empty when it cannot be told.
std::string ProgramPath()
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

// Only a program linked at a fixed address (as the sanitized build links the tests) holds its
// blocks at the same addresses in every process; a position-independent one keeps no file.
bool FixedAddresses()
{
    return reinterpret_cast<const ElfW(Ehdr)*>(__executable_start)->e_type == ET_EXEC;
}

// The key of this program and the build's data files; 0 when one of them cannot be read, or the
// program keeps no file.
uint64_t FileKey()
{
    if (!FixedAddresses()) return 0;
    uint64_t hash = 0xCBF29CE484222325ull;
    const std::string program = ProgramPath();
    struct stat st;
    if (program.empty() || stat(program.c_str(), &st) != 0) return 0;
    hash = MixFile(hash, program, st);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(FURLONGA_GAME_DIR, ec)) names.push_back(e.path().string());
    if (ec || names.empty()) return 0;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (stat(name.c_str(), &st) != 0) return 0;
        hash = MixFile(hash, name, st);
    }
    return hash ? hash : 1;
}

std::string FilePath()
{
    const std::string program = ProgramPath();
    if (program.empty()) return {};
    return std::string(FURLONGA_TEST_OUTPUT_DIR) + "/kept_new_game_" +
           std::filesystem::path(program).filename().string() + ".bin";
}

struct Writer {
    std::FILE* f;
    bool ok = true;
    void Put(const void* p, size_t n) { ok = ok && (n == 0 || std::fwrite(p, 1, n, f) == n); }
    template <typename T>
    void Value(const T& v) { Put(&v, sizeof v); }
    template <typename T>
    void Vector(const std::vector<T>& v, uint64_t /*most*/)
    {
        Value(uint64_t(v.size()));
        Put(v.data(), v.size() * sizeof(T));
    }
};

struct Reader {
    std::FILE* f;
    bool ok = true;
    void Get(void* p, size_t n) { ok = ok && (n == 0 || std::fread(p, 1, n, f) == n); }
    template <typename T>
    void Value(T& v) { Get(&v, sizeof v); }
    template <typename T>
    void Vector(std::vector<T>& v, uint64_t most)
    {
        uint64_t n = 0;
        Value(n);
        ok = ok && n <= most;
        if (!ok) return;
        v.resize(size_t(n));
        Get(v.data(), v.size() * sizeof(T));
    }
};

// The world's fields after its blocks, in the file's order, for the writer and the reader alike
// (a vector with the most elements a reader takes).
template <typename Io, typename W>
void Fields(Io& io, W& w)
{
    io.Vector(w.gameState, kGameStateSize);
    io.Value(w.randomState);
    io.Value(w.randomDraws);
    io.Value(w.registrationTime);
    io.Vector(w.screen, uint64_t(1) << 24);
    io.Value(w.cursorX);
    io.Value(w.cursorY);
    io.Vector(w.images, uint64_t(1) << 20);
    io.Vector(w.faces, uint64_t(1) << 20);
    io.Value(w.messageBlock);
    io.Value(w.channelSound);
    io.Value(w.channelOpen);
    io.Value(w.bgmMode);
    io.Value(w.textField);
    io.Value(w.savedConversion);
    io.Value(w.savedSentence);
    io.Value(w.imeModesSaved);
    io.Value(w.modalDrainInput);
    io.Value(w.ime.compositionPointSet);
    io.Value(w.ime.compositionX);
    io.Value(w.ime.compositionY);
}

// Written under a name of this process and then put in place: a reader never sees half a file,
// and processes writing at once leave one whole file (they all write the same world).
void WriteFile(const World& w)
{
    // A text field's buffer is kept as its address: only one in static storage is the same in
    // another process.
    if (w.textField.buffer && !IsStatic(w.textField.buffer)) return;
    const uint64_t key = FileKey();
    const std::string path = FilePath();
    if (!key || path.empty()) return;
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return;
    Writer out{f};
    out.Put(kFileMagic, sizeof kFileMagic);
    out.Value(key);
    out.Value(uint64_t(w.blocks.size()));
    static const uint8_t kZero[kChunk] = {};
    for (const KeptBlock& b : w.blocks) {
        out.Value(uint64_t(reinterpret_cast<uintptr_t>(b.block)));
        out.Value(uint64_t(b.bytes.size()));
        // The blocks are mostly zeros (the work pool's 18 MB among them): a chunk of zeros is
        // kept as its mark alone.
        for (size_t at = 0; at < b.bytes.size(); at += kChunk) {
            const size_t n = std::min(kChunk, b.bytes.size() - at);
            const uint8_t any = std::memcmp(b.bytes.data() + at, kZero, n) != 0;
            out.Value(any);
            if (any) out.Put(b.bytes.data() + at, n);
        }
    }
    Fields(out, w);
    out.Put(kFileMagic, sizeof kFileMagic);
    const bool closed = std::fclose(f) == 0;
    if (!out.ok || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
}

// The world kept on file by another process of this program on the same data; null when there is
// none, it was kept for another program or other data, or it is cut short.
std::unique_ptr<World> ReadFile()
{
    const uint64_t key = FileKey();
    const std::string path = FilePath();
    if (!key || path.empty()) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    Reader in{f};
    char magic[sizeof kFileMagic];
    uint64_t fileKey = 0, blocks = 0;
    in.Get(magic, sizeof magic);
    in.Value(fileKey);
    in.Value(blocks);
    if (!in.ok || std::memcmp(magic, kFileMagic, sizeof magic) != 0 || fileKey != key || blocks > 100000) return nullptr;
    auto w = std::make_unique<World>();
    for (uint64_t k = 0; k < blocks && in.ok; ++k) {
        uint64_t address = 0, size = 0;
        in.Value(address);
        in.Value(size);
        if (!in.ok || size > (uint64_t(1) << 32)) return nullptr;
        KeptBlock b{reinterpret_cast<MemoryBlock*>(uintptr_t(address)), std::vector<uint8_t>(size_t(size))};
        for (size_t at = 0; at < b.bytes.size() && in.ok; at += kChunk) {
            uint8_t any = 0;
            in.Value(any);
            if (any) in.Get(b.bytes.data() + at, std::min(kChunk, b.bytes.size() - at));
        }
        w->blocks.push_back(std::move(b));
    }
    Fields(in, *w);
    in.Get(magic, sizeof magic);
    if (!in.ok || w->gameState.size() != kGameStateSize || std::memcmp(magic, kFileMagic, sizeof magic) != 0 ||
        std::fgetc(f) != EOF)
        return nullptr;
    return w;
}

bool SameTextField(const TextField& a, const TextField& b)
{
    return a.charWidth == b.charWidth && a.charHeight == b.charHeight && a.caret == b.caret &&
           a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.buffer == b.buffer &&
           a.capacity == b.capacity && a.maximum == b.maximum && a.rowLength == b.rowLength &&
           a.rowHeight == b.rowHeight &&
           std::memcmp(&a.compositionFont, &b.compositionFont, sizeof a.compositionFont) == 0;
}

bool SameWorld(const World& a, const World& b)
{
    if (a.blocks.size() != b.blocks.size()) return false;
    for (size_t k = 0; k < a.blocks.size(); ++k)
        if (a.blocks[k].block != b.blocks[k].block || a.blocks[k].bytes != b.blocks[k].bytes) return false;
    return a.gameState == b.gameState && a.randomState == b.randomState && a.randomDraws == b.randomDraws &&
           a.registrationTime == b.registrationTime && a.screen == b.screen && a.cursorX == b.cursorX &&
           a.cursorY == b.cursorY && a.images == b.images && a.faces == b.faces &&
           a.messageBlock == b.messageBlock &&
           std::equal(std::begin(a.channelSound), std::end(a.channelSound), std::begin(b.channelSound)) &&
           std::equal(std::begin(a.channelOpen), std::end(a.channelOpen), std::begin(b.channelOpen)) &&
           a.bgmMode == b.bgmMode && SameTextField(a.textField, b.textField) &&
           a.savedConversion == b.savedConversion && a.savedSentence == b.savedSentence &&
           a.imeModesSaved == b.imeModesSaved && a.modalDrainInput == b.modalDrainInput &&
           a.ime.compositionPointSet == b.ime.compositionPointSet && a.ime.compositionX == b.ime.compositionX &&
           a.ime.compositionY == b.ime.compositionY;
}

}  // namespace

bool Kept() { return g_World != nullptr; }

bool KeepsFile() { return FixedAddresses(); }

bool FileHoldsKeptWorld()
{
    if (!g_World) return false;
    const std::unique_ptr<World> read = ReadFile();
    return read && SameWorld(*read, *g_World);
}
uint32_t Restores() { return g_Restores; }
bool ReadFromFile() { return g_FromFile; }
bool Enabled() { return g_Enabled; }

void SetEnabled(bool on)
{
    g_Enabled = on;
    if (!on) Forget();
}

void Forget()
{
    g_World.reset();
    // Nor is the world kept on file read in its place.
    g_FileLooked = true;
    g_FromFile = false;
}

void DropFromMemory()
{
    g_World.reset();
    g_FileLooked = false;
    g_FromFile = false;
}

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
    WriteFile(*w);
    g_World = std::move(w);
    g_FileLooked = true;
}

bool Restore()
{
    if (!g_Enabled) return false;
    if (!g_World && !g_FileLooked) {
        g_FileLooked = true;
        g_World = ReadFile();
        g_FromFile = g_World != nullptr;
    }
    if (!g_World || !PoolsEmpty()) return false;
    const World& w = *g_World;
    // Every block must be where it was and hold as much: else the world is another.
    const std::vector<MemoryBlock*> held = WorldBlocks();
    bool same = held.size() == w.blocks.size();
    for (size_t k = 0; same && k < held.size(); ++k)
        same = held[k] == w.blocks[k].block && held[k]->Size() == w.blocks[k].bytes.size();
    if (!same) {
        // A world read from the file that is not this program's is dropped, so that the
        // registration played instead is kept in its place.
        if (g_FromFile) {
            g_World.reset();
            g_FromFile = false;
        }
        return false;
    }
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
