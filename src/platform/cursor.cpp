// Cursor pictures drawn from character art, and the cursor shown over the window: an SDL
// colour cursor per picture, or under the headless backend only the record of what is shown.
#include "platform/cursor.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/backend.h"
#include "platform/platform.h"

namespace plat {

// A CursorHandle points at one of these records. They live in a static array, so a handle stays
// valid after ReleaseCursors has emptied its frames.
struct OsCursor {
    CursorShape shape = CursorShape::Arrow;
    std::vector<SDL_Cursor*> frames;  // SDL only; made when first needed
};

namespace {

constexpr int kSize = 32;
// The tables hold one slot for each value up to Wait; a shape added after Wait would count as no
// shape until this changes.
constexpr size_t kShapes = static_cast<size_t>(CursorShape::Wait) + 1;

// The shape's place in the tables below; kShapes for a value that is no shape.
size_t Index(CursorShape shape) {
    const auto i = static_cast<size_t>(shape);
    return i < kShapes ? i : kShapes;
}

using Art = std::span<const std::string_view>;

// Colours are ARGB with full alpha. Paint takes the 0 of the default case as "leave this pixel",
// so art can be laid over art.
uint32_t Colour(char c) {
    switch (c) {
        case '#': return 0xFF000000u;  // outline
        case 'o': return 0xFFFFFFFFu;  // fill
        case 'g': return 0xFF9A9A9Au;  // shade
        case 'y': return 0xFFE8B040u;  // sand
        case 'r': return 0xFFE03028u;  // lit button
        default: return 0;             // transparent
    }
}

CursorPicture Blank(int hotX, int hotY, uint32_t ms) {
    CursorPicture p;
    p.width = p.height = kSize;
    p.hotX = hotX;
    p.hotY = hotY;
    p.ms = ms;
    p.argb.assign(kSize * kSize, 0);
    return p;
}

// Paints the art with its top-left corner at (x, y); spaces leave what is there.
void Paint(CursorPicture& p, int x, int y, Art art) {
    int row = 0;
    for (std::string_view line : art) {
        for (size_t col = 0; col < line.size(); ++col) {
            int px = x + static_cast<int>(col);
            int py = y + row;
            uint32_t c = Colour(line[col]);
            // Pixels outside the 32 by 32 picture are dropped, so art may overhang an edge without
            // writing past the buffer.
            if (c && px >= 0 && px < kSize && py >= 0 && py < kSize) p.argb[static_cast<size_t>(py * kSize + px)] = c;
        }
        ++row;
    }
}

void Paint(CursorPicture& p, int x, int y, std::initializer_list<std::string_view> art) {
    Paint(p, x, y, Art(art.begin(), art.size()));
}

// Palm and fingers, shared by both hands.
constexpr std::string_view kPalm[] = {
    "    #oo#oo###    ",
    "    #oo#oo#oo##  ",
    "    #oo#oo#oo#o# ",
    "### #oo#oo#oo#o# ",
    "#oo##ooooooooo#o#",
    "#ooo#ooooooooooo#",
    " #oo#ooooooooooo#",
    "  #oooooooooooo# ",
    "  #oooooooooooo# ",
    "   #ooooooooooo# ",
    "   #oooooooooo#  ",
    "    #ooooooooo#  ",
    "    #ooooooooo#  ",
    "     #ooooooo#   ",
    "     #ggggggg#   ",
    "     #########   ",
};

std::vector<CursorPicture> MakeHand() {
    // The hot spot is on the fingertip's outline, at column 5 of the top row. The finger takes
    // rows 0..5 and the palm follows from row 6.
    CursorPicture p = Blank(5, 0, 0);
    Paint(p, 0, 0, {
        "     ##     ",
        "    #oo#    ",
        "    #oo#    ",
        "    #oo#    ",
        "    #oo#    ",
        "    #oo##   ",
    });
    Paint(p, 0, 6, kPalm);
    return {p};
}

// The hand with its finger pressed down and a flash of the click above it.
std::vector<CursorPicture> MakePressedHand() {
    // The fingertip starts three rows lower than in MakeHand while the palm stays put, so the hot
    // spot moves down to row 3 with it.
    CursorPicture p = Blank(5, 3, 0);
    Paint(p, 0, 0, {
        " #   ##   #  ",
        "  #      #   ",
        "             ",
        "     ##      ",
        "    #oo#     ",
        "    #oo##    ",
    });
    Paint(p, 0, 6, kPalm);
    return {p};
}

constexpr std::string_view kArrow[] = {
    "#           ",
    "##          ",
    "#o#         ",
    "#oo#        ",
    "#ooo#       ",
    "#oooo#      ",
    "#ooooo#     ",
    "#oooooo#    ",
    "#ooooooo#   ",
    "#oooooooo#  ",
    "#ooooooooo# ",
    "#oooooo#####",
    "#ooo#oo#    ",
    "#oo# #oo#   ",
    "#o#  #oo#   ",
    "##    #oo#  ",
    "      #oo#  ",
    "       ##   ",
};

// An arrow with a small mouse beside it whose left button lights up: "click to go on".
std::vector<CursorPicture> MakeMousePrompt() {
    std::vector<CursorPicture> frames;
    for (int lit = 0; lit < 2; ++lit) {
        CursorPicture p = Blank(0, 0, 450);
        Paint(p, 0, 0, kArrow);
        Paint(p, 16, 12, {
            "  #######  ",
            " #ooo#ooo# ",
            "#oooo#oooo#",
            "#oooo#oooo#",
            "#oooo#oooo#",
            "###########",
            "#ooooooooo#",
            "#ooooooooo#",
            "#ooooooooo#",
            "#gggggoooo#",
            " #gggggoo# ",
            "  #######  ",
        });
        if (lit) {
            // Lies over the left button at the same origin as the mouse and covers fill pixels
            // only, so the outline stays whole.
            Paint(p, 16, 12, {
                "           ",
                "  rrr      ",
                " rrrr      ",
                " rrrr      ",
                " rrrr      ",
            });
            // Three pixels running diagonally from (12, 9) to (14, 11), in the gap between the
            // arrow and the mouse.
            Paint(p, 12, 9, {"#   ", " #  ", "  # "});
        }
        frames.push_back(p);
    }
    return frames;
}

// An hourglass whose sand runs down and starts again.
std::vector<CursorPicture> MakeWait() {
    constexpr std::array<std::string_view, 16> glass = {
        "#############",
        " #ooooooooo# ",
        " #ooooooooo# ",
        "  #ooooooo#  ",
        "  #ooooooo#  ",
        "   #ooooo#   ",
        "    #ooo#    ",
        "     #o#     ",
        "     #o#     ",
        "    #ooo#    ",
        "   #ooooo#   ",
        "  #ooooooo#  ",
        "  #ooooooo#  ",
        " #ooooooooo# ",
        " #ooooooooo# ",
        "#############",
    };
    std::vector<CursorPicture> frames;
    constexpr int kLevels = 6;
    for (int level = 0; level < kLevels; ++level) {
        // Six pictures of 180 ms make a cycle of 1,080 ms. The hot spot is the middle of the
        // glass, which is 13 wide and 16 high.
        CursorPicture p = Blank(6, 8, 180);
        // At level 0 sand fills rows 1..6 and the bottom is empty. At level 2 it fills rows 3..6
        // and 13..14, with the neck rows 7 and 8 showing it falling. At level 5 it is in row 6 and
        // rows 10..14, and the neck is clear.
        for (int row = 0; row < 16; ++row) {
            std::string line(glass[static_cast<size_t>(row)]);
            // Top chamber rows 1..6 empty from the top; bottom rows 9..14 fill from below.
            bool sand = (row >= 1 + level && row <= 6) || (row >= 15 - level && row <= 14) ||
                        (row >= 7 && row <= 8 && level > 0 && level < kLevels - 1);
            if (sand)
                for (char& c : line)
                    if (c == 'o') c = 'y';
            Paint(p, 0, row, {std::string_view(line)});
        }
        frames.push_back(p);
    }
    return frames;
}

struct Pictures {
    std::array<std::vector<CursorPicture>, kShapes> byShape;  // none for the arrow
    Pictures() {
        byShape[Index(CursorShape::Hand)] = MakeHand();
        byShape[Index(CursorShape::PressedHand)] = MakePressedHand();
        byShape[Index(CursorShape::MousePrompt)] = MakeMousePrompt();
        byShape[Index(CursorShape::Wait)] = MakeWait();
    }
};

// Drawn at the first call and kept until the program ends, so references handed out by
// CursorPictures stay good.
const Pictures& AllPictures() {
    static const Pictures pictures;
    return pictures;
}

std::array<OsCursor, kShapes>& Records() {
    static std::array<OsCursor, kShapes> records = [] {
        std::array<OsCursor, kShapes> r;
        for (size_t i = 0; i < kShapes; ++i) r[i].shape = static_cast<CursorShape>(i);
        return r;
    }();
    return records;
}

// What is shown now. The frame number moves on by the picture list, so the animation also runs
// under the headless backend, where no SDL cursors exist; frameStart is the tick at which the
// current picture began.
struct Shown {
    OsCursor* cursor = nullptr;
    int frame = 0;
    uint32_t frameStart = 0;
};
Shown g_shown;

bool SdlVideo() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Makes the SDL cursors of a record; false when SDL cannot.
bool Realise(OsCursor& c) {
    // Without SDL video there is nothing to make and this counts as success, so LoadCursor gives a
    // handle under the headless backend. Callers that need a real cursor must still check that
    // frames is not empty.
    if (!SdlVideo() || !c.frames.empty()) return true;
    if (c.shape == CursorShape::Arrow) {
        SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (!arrow) return false;
        c.frames.push_back(arrow);
        return true;
    }
    for (const CursorPicture& p : CursorPictures(c.shape)) {
        // The surface borrows the picture's pixels, at 128 bytes a row, and SDL takes them through
        // a non-const pointer. The colour cursor keeps its own copy, so the surface can be freed
        // straight away.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.argb.data()), p.width, p.height,
                                                            32, p.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Cursor* cursor = s ? SDL_CreateColorCursor(s, p.hotX, p.hotY) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!cursor) {
            // The set is made whole or not at all: a partly filled list would pass the check at
            // the top as finished.
            for (SDL_Cursor* made : c.frames) SDL_FreeCursor(made);
            c.frames.clear();
            return false;
        }
        c.frames.push_back(cursor);
    }
    return true;
}

void ShowFrame() {
    if (!SdlVideo()) return;
    if (!g_shown.cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // Tried again here because the handle may have been loaded before SDL video was up, or its
    // frames released since.
    if (!Realise(*g_shown.cursor) || g_shown.cursor->frames.empty()) return;
    size_t frame = static_cast<size_t>(g_shown.frame) % g_shown.cursor->frames.size();
    SDL_SetCursor(g_shown.cursor->frames[frame]);
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace

const std::vector<CursorPicture>& CursorPictures(CursorShape shape) {
    static const std::vector<CursorPicture> none;
    const size_t i = Index(shape);
    return i < kShapes ? AllPictures().byShape[i] : none;
}

CursorHandle LoadCursor(CursorShape shape) {
    const size_t i = Index(shape);
    if (i == kShapes) return nullptr;
    OsCursor& c = Records()[i];
    return Realise(c) ? &c : nullptr;
}

void SetCursor(CursorHandle cursor) {
    OsCursor* c = const_cast<OsCursor*>(cursor);
    // Setting the same cursor again must not restart its animation. The exception is a cursor
    // without SDL frames while video is up: it goes on, so that ShowFrame can make them.
    if (c == g_shown.cursor && (c == nullptr || !SdlVideo() || !c->frames.empty())) return;
    g_shown.cursor = c;
    g_shown.frame = 0;
    g_shown.frameStart = State().backend ? GetTickCount() : 0;
    ShowFrame();
}

CursorHandle GetCursor() { return g_shown.cursor; }

int GetCursorFrame() { return g_shown.cursor ? g_shown.frame : 0; }

void StepCursorAnimation() {
    if (!g_shown.cursor) return;
    const auto& pictures = CursorPictures(g_shown.cursor->shape);
    if (pictures.size() < 2) return;
    uint32_t now = GetTickCount();
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // A clock at 90 with a start of 100 gives 4,294,967,286, which lands in the upper half and is
    // taken as a step back.
    if (now - g_shown.frameStart >= 0x80000000u) {  // the clock was set back
        g_shown.frameStart = now;
        return;
    }
    bool moved = false;
    // Catches up picture by picture and keeps the remainder: 400 ms into an hourglass picture it
    // moves on two, adds 360 to frameStart and leaves 40 ms counted towards the next. After 64
    // steps, 11,520 ms for the hourglass, the rest of the delay is dropped.
    for (int guard = 0;; ++guard) {
        uint32_t ms = pictures[static_cast<size_t>(g_shown.frame) % pictures.size()].ms;
        if (now - g_shown.frameStart < ms) break;
        if (guard == 64) {  // a long pause between pumps: go on from now
            g_shown.frameStart = now;
            break;
        }
        g_shown.frameStart += ms;
        g_shown.frame = (g_shown.frame + 1) % static_cast<int>(pictures.size());
        moved = true;
    }
    // Shown once after the catching up, so skipped pictures never reach SDL.
    if (moved) ShowFrame();
}

bool NextCursorStep(uint32_t& due) {
    if (!g_shown.cursor) return false;
    const auto& pictures = CursorPictures(g_shown.cursor->shape);
    if (pictures.size() < 2) return false;
    // The tick at which StepCursorAnimation would next change the picture. It may wrap past zero,
    // so it should be compared by difference; when the result is false, due is left untouched.
    due = g_shown.frameStart + pictures[static_cast<size_t>(g_shown.frame) % pictures.size()].ms;
    return true;
}

void ReleaseCursors() {
    bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    for (OsCursor& c : Records()) {
        // With SDL video already shut down the pointers are dropped without being handed to SDL.
        // The lists are emptied either way, so Realise makes new cursors the next time they are
        // needed.
        if (video)
            for (SDL_Cursor* made : c.frames) SDL_FreeCursor(made);
        c.frames.clear();
    }
}

}  // namespace plat
