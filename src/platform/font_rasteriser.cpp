// FreeType in place of the OS text output. Each font file is opened once; each face the game
// asks for (name and size) gets its own FreeType size object on that file and is kept for the
// whole run, so switching fonts never reloads anything.
//
// Characters arrive as Shift-JIS codes and are turned into Unicode with glibc iconv
// ("CP932"). Glyphs are rendered hinted in one-bit mode, which is what the game's monochrome
// cells want. Vertical faces take the font's vertical forms from its 'vert'/'vrt2' feature.
#include "platform/font_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_SIZES_H
#include <iconv.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace plat {

namespace {

// Candidate paths in order of preference: OpenFile takes the first that exists and opens. This
// list is also the fallback when no Mincho file can be had.
const char* const kGothicFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};
const char* const kMinchoFiles[] = {
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf",
};

bool FileExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

// Shift-JIS code to a Unicode code point; 0 when the bytes are no character.
uint32_t SjisToUnicode(uint16_t code) {
    // One converter per thread, because an iconv descriptor carries state between calls. Without a
    // converter only ASCII codes are mapped and every other code counts as no character.
    static thread_local iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return code < 0x80 ? code : 0;
    char in[2];
    size_t inLeft;
    // Codes below 0x100 are single bytes; larger ones go in lead byte first. 0x82A0 is fed as 82
    // A0 and comes out as 42 30 00 00, which the last line joins into 0x3042.
    if (code < 0x100) {
        in[0] = static_cast<char>(code);
        inLeft = 1;
    } else {
        in[0] = static_cast<char>(code >> 8);
        in[1] = static_cast<char>(code & 0xFF);
        inLeft = 2;
    }
    unsigned char out[8];
    char* src = in;
    char* dst = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    // Returns the descriptor to its initial state, so that a sequence that failed in an earlier
    // call cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Success means that all input was consumed and exactly four bytes, one UTF-32 unit, were
    // written. A lone lead byte fails here as an incomplete sequence.
    if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof out - 4)
        return 0;
    return uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 | uint32_t(out[3]) << 24;
}

// The single substitutions of the font's vertical-writing features, glyph to glyph. Every
// offset is checked against the table, so a damaged table only gives fewer substitutions.
class GsubReader {
public:
    explicit GsubReader(std::vector<uint8_t> table) : t_(std::move(table)) {}

    // Walks feature list, then lookup list, then subtables, gathering glyph pairs into one map.
    // Scripts and languages are not consulted: each 'vert' or 'vrt2' record in the list counts. A
    // lookup named by several records is simply read again, since emplace leaves existing pairs as
    // they are, so the first substitution found for a glyph wins.
    std::unordered_map<FT_UInt, FT_UInt> VerticalForms() {
        std::unordered_map<FT_UInt, FT_UInt> map;
        if (t_.size() < 10) return map;
        const size_t features = U16(6);
        const size_t lookups = U16(8);
        std::vector<uint16_t> wanted;
        const uint16_t featureCount = U16(features);
        for (uint16_t i = 0; i < featureCount; ++i) {
            // The list starts with a 16-bit count, followed by 6-byte records: a four-byte tag and
            // a 16-bit offset measured from the start of the feature list.
            const size_t rec = features + 2 + 6 * size_t(i);
            if (!Has(rec, 6)) break;
            const bool vert = std::memcmp(&t_[rec], "vert", 4) == 0 || std::memcmp(&t_[rec], "vrt2", 4) == 0;
            if (!vert) continue;
            const size_t feature = features + U16(rec + 4);
            const uint16_t n = U16(feature + 2);
            for (uint16_t k = 0; k < n; ++k) wanted.push_back(U16(feature + 4 + 2 * size_t(k)));
        }
        const uint16_t lookupCount = U16(lookups);
        for (uint16_t index : wanted) {
            if (index >= lookupCount) continue;
            const size_t lookup = lookups + U16(lookups + 2 + 2 * size_t(index));
            const uint16_t type = U16(lookup);
            const uint16_t subtables = U16(lookup + 4);
            for (uint16_t s = 0; s < subtables; ++s) {
                size_t sub = lookup + U16(lookup + 6 + 2 * size_t(s));
                uint16_t subType = type;
                if (type == 7 && U16(sub) == 1) {  // extension: the real subtable lies further on
                    // The extension's 32-bit offset counts from the extension subtable itself, so
                    // it is added to sub, not to lookup. The type must be read first, while sub
                    // still points at the extension.
                    subType = U16(sub + 2);
                    sub += U32(sub + 4);
                }
                // Only single substitutions (type 1) are used; lookups of other types are passed
                // over.
                if (subType == 1) ReadSingle(sub, map);
            }
        }
        return map;
    }

private:
    // Compares n with the bytes left instead of adding at and n, so a huge offset cannot wrap
    // round. The first test keeps the subtraction from going below zero.
    bool Has(size_t at, size_t n) const { return at <= t_.size() && n <= t_.size() - at; }
    // Font tables are big-endian. A read outside the table gives 0, which the callers take as a
    // zero count, offset or format.
    uint16_t U16(size_t at) const { return Has(at, 2) ? uint16_t(t_[at] << 8 | t_[at + 1]) : 0; }
    uint32_t U32(size_t at) const { return uint32_t(U16(at)) << 16 | U16(at + 2); }

    // The glyphs of a coverage table in coverage-index order.
    std::vector<FT_UInt> Coverage(size_t at) const {
        std::vector<FT_UInt> glyphs;
        const uint16_t format = U16(at);
        const uint16_t count = U16(at + 2);
        if (format == 1) {
            for (uint16_t i = 0; i < count && Has(at + 4 + 2 * size_t(i), 2); ++i)
                glyphs.push_back(U16(at + 4 + 2 * size_t(i)));
        } else if (format == 2) {
            // Each range holds first glyph, last glyph and the coverage index of the first. A
            // range 10 to 12 starting at index 5 grows the list to 8 entries and puts 10, 11, 12
            // at 5, 6, 7. Indexes that no range fills stay 0, and ReadSingle skips them.
            for (uint16_t i = 0; i < count && Has(at + 4 + 6 * size_t(i), 6); ++i) {
                const size_t r = at + 4 + 6 * size_t(i);
                const uint16_t first = U16(r), last = U16(r + 2), start = U16(r + 4);
                if (last < first) continue;
                if (glyphs.size() < size_t(start) + (last - first) + 1) glyphs.resize(size_t(start) + (last - first) + 1, 0);
                // The counter is 32 bits wide so that a range ending at glyph 0xFFFF still ends
                // the loop; a 16-bit one would wrap to 0.
                for (uint32_t g = first; g <= last; ++g) glyphs[start + (g - first)] = g;
            }
        }
        return glyphs;
    }

    void ReadSingle(size_t at, std::unordered_map<FT_UInt, FT_UInt>& map) const {
        const uint16_t format = U16(at);
        const std::vector<FT_UInt> covered = Coverage(at + U16(at + 2));
        if (format == 1) {
            // Format 1 adds one signed delta to each covered glyph, modulo 65536: glyph 100 with a
            // stored 0xFFFF (-1) becomes 99.
            const int16_t delta = static_cast<int16_t>(U16(at + 4));
            for (FT_UInt g : covered)
                if (g) map.emplace(g, uint16_t(g + delta));
        } else if (format == 2) {
            // Format 2 lists one substitute per coverage index, so entry i belongs to covered[i].
            // This is why Coverage must keep index order and leave gaps in place.
            const uint16_t count = U16(at + 4);
            for (size_t i = 0; i < covered.size() && i < count; ++i)
                if (covered[i] && Has(at + 6 + 2 * i, 2)) map.emplace(covered[i], U16(at + 6 + 2 * i));
        }
    }

    std::vector<uint8_t> t_;
};

// One opened font file.
struct FontFile {
    // Owned by FreeTypeRasteriser, which closes it in its destructor. Null marks a file that
    // FreeType could not open; OpenFile does not hand such a file out.
    FT_Face face = nullptr;
    bool verticalFormsRead = false;
    std::unordered_map<FT_UInt, FT_UInt> verticalForms;

    const std::unordered_map<FT_UInt, FT_UInt>& VerticalForms() {
        if (!verticalFormsRead) {
            // Set before reading, so a font with no usable GSUB table is asked once and then keeps
            // an empty map.
            verticalFormsRead = true;
            FT_ULong length = 0;
            // With no buffer the call only reports the table's length; the second call fetches the
            // bytes.
            if (FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, nullptr, &length) == 0 && length > 0) {
                std::vector<uint8_t> table(length);
                if (FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, table.data(), &length) == 0)
                    verticalForms = GsubReader(std::move(table)).VerticalForms();
            }
        }
        return verticalForms;
    }
};

// Rows are packed with the leftmost pixel in the highest bit: x = 10 is byte 1, mask 0x20. Neither
// helper checks bounds; the caller must keep x and y inside the buffer.
void SetBit(uint8_t* rows, int rowBytes, int x, int y) {
    rows[size_t(y) * rowBytes + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
}
bool GetBit(const uint8_t* rows, int rowBytes, int x, int y) {
    return rows[size_t(y) * rowBytes + (x >> 3)] & (0x80 >> (x & 7));
}

// One name-and-size combination on a shared FontFile. Many of these may use the same FT_Face,
// which has a single active size and a single glyph slot, so each must activate its own size
// before loading a glyph.
class FreeTypeFace : public FontFace {
public:
    FreeTypeFace(FontFile* file, int height, int width, bool vertical)
        : file_(file), vertical_(vertical) {
        // Provisional metrics from the requested size; they stand when there is no font, so the
        // caller still gets a usable cell and blank characters.
        metrics_.height = height;
        metrics_.ascent = height;
        metrics_.averageWidth = width;
        metrics_.maxWidth = 2 * width;
        if (!file_ || FT_New_Size(file_->face, &size_) != 0) {
            size_ = nullptr;
            return;
        }
        // FT_Set_Pixel_Sizes changes the active size, so activation has to come first or another
        // face's size would be altered. The width passed is that of a half-width character, and
        // the em is two of those.
        FT_Activate_Size(size_);
        FT_Set_Pixel_Sizes(file_->face, FT_UInt(2 * width), FT_UInt(height));
        // The em box is the character cell: prefer the typographic ascent and descent when
        // they span exactly one em (as in the IPA fonts), else the horizontal header's.
        const FT_Face f = file_->face;
        const int em = f->units_per_EM ? f->units_per_EM : 1000;
        long asc = f->ascender, desc = -f->descender;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
            if (os2->sTypoAscender > 0 && os2->sTypoAscender - os2->sTypoDescender == em) {
                asc = os2->sTypoAscender;
                desc = -os2->sTypoDescender;
            }
        }
        // Scales font units to pixels, rounding to nearest. With height 16, em 1000, ascent 900
        // and descent 300 this gives 14 and 5, so the cell is 19 high and the internal leading 3.
        // With 880 and 120 it gives 14 and 2, and no leading.
        metrics_.ascent = int32_t((long(height) * asc + em / 2) / em);
        metrics_.descent = int32_t((long(height) * desc + em / 2) / em);
        metrics_.height = metrics_.ascent + metrics_.descent;
        metrics_.internalLeading = metrics_.height - height;
        metrics_.externalLeading = 0;
    }
    ~FreeTypeFace() override {
        if (size_) FT_Done_Size(size_);
    }

    const FontMetrics& Metrics() const override { return metrics_; }

    // Fills rowBytes * height bytes at rows, which the caller must provide; previous contents are
    // overwritten, blank characters included. An invalid size leaves the buffer untouched.
    void DrawCharacter(uint16_t code, int width, int height, uint8_t* rows, int rowBytes) override {
        if (width <= 0 || height <= 0 || rowBytes <= 0) return;
        const size_t bytes = size_t(rowBytes) * height;
        // A character drawn before in the same cell is copied: the text of a year's screens
        // asks for the same few hundred glyphs tens of thousands of times, each a FreeType load
        // and render that gives the same bits.
        const bool keep = width < 0x10000 && height < 0x10000 && rowBytes < 0x10000;
        // Four 16-bit fields in one key: code 0x82A0 in a 16 by 16 cell with 2-byte rows gives
        // 0x00020010001082A0. Larger dimensions would spill into the neighbouring field, hence the
        // limits in keep; such cells are drawn afresh each time.
        const uint64_t key = uint64_t(code) | uint64_t(width) << 16 | uint64_t(height) << 32 | uint64_t(rowBytes) << 48;
        if (keep) {
            const auto it = drawn_.find(key);
            if (it != drawn_.end()) {
                std::memcpy(rows, it->second.data(), bytes);
                return;
            }
        }
        // Cells left blank on purpose are kept too, as Draw returns true for them. A failed load
        // is tried again at the next request.
        if (Draw(code, width, height, rows, rowBytes) && keep) drawn_.emplace(key, std::vector<uint8_t>(rows, rows + bytes));
    }

private:
    // False when FreeType failed to load the glyph (the cell is left clear, and not kept).
    bool Draw(uint16_t code, int width, int height, uint8_t* rows, int rowBytes) {
        std::memset(rows, 0, size_t(rowBytes) * height);
        if (!size_) return true;
        const uint32_t cp = SjisToUnicode(code);
        if (cp == 0) return true;
        FT_Face f = file_->face;
        FT_UInt glyph = FT_Get_Char_Index(f, cp);
        // A character the font lacks (the user-defined area, say) would come out as the
        // font's missing-glyph box.
        if (glyph == 0) return true;
        // Single-byte characters stay upright even in a vertical face; only double-byte ones take
        // a vertical form and are turned.
        const bool turn = vertical_ && code >= 0x100;
        if (turn) {
            const auto& forms = file_->VerticalForms();
            auto it = forms.find(glyph);
            if (it != forms.end()) glyph = it->second;
        }
        FT_Activate_Size(size_);
        if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& b = slot->bitmap;
        if (!turn) {
            // bitmap_top counts upwards from the baseline while rows count downwards. With ascent
            // 14 and bitmap_top 12 the glyph starts at row 2.
            Blit(b, slot->bitmap_left, metrics_.ascent - slot->bitmap_top, width, height, rows, rowBytes);
            return true;
        }
        // Upright first, then a quarter anticlockwise: cell (x, y) takes upright (w-1-y, x).
        const int side = width > height ? width : height;
        // A square as large as the longer side holds the upright glyph, because turning swaps the
        // axes.
        const int uprightBytes = (side + 7) / 8;
        std::vector<uint8_t> upright(size_t(uprightBytes) * side, 0);
        Blit(b, slot->bitmap_left, metrics_.ascent - slot->bitmap_top, side, side, upright.data(), uprightBytes);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // With side 16, cell (0, 0) takes upright (15, 0) and cell (0, 15) takes upright
                // (0, 0): the top right corner moves to the top left, and the top left to the
                // bottom left.
                const int ux = side - 1 - y, uy = x;
                if (GetBit(upright.data(), uprightBytes, ux, uy)) SetBit(rows, rowBytes, x, y);
            }
        return true;
    }

    // Only adds ink and never clears, so the target must be zeroed beforehand. Parts of the glyph
    // that stick out of the cell are cut off, and left and top may be negative.
    static void Blit(const FT_Bitmap& b, int left, int top, int width, int height, uint8_t* rows, int rowBytes) {
        for (unsigned r = 0; r < b.rows; ++r) {
            const int y = top + int(r);
            if (y < 0 || y >= height) continue;
            // The cast keeps the product signed; unsigned r times a negative pitch would otherwise
            // become a huge offset.
            const unsigned char* src = b.buffer + ptrdiff_t(r) * b.pitch;
            for (unsigned c = 0; c < b.width; ++c) {
                const int x = left + int(c);
                if (x < 0 || x >= width || x >= rowBytes * 8) continue;
                // One-bit bitmaps are read from the highest bit down. Other modes are read as one
                // byte per pixel, with ink from 128 up.
                const bool ink = b.pixel_mode == FT_PIXEL_MODE_MONO ? (src[c >> 3] >> (7 - (c & 7))) & 1
                                                                    : src[c] >= 128;
                if (ink) SetBit(rows, rowBytes, x, y);
            }
        }
    }

    FontFile* file_;
    FT_Size size_ = nullptr;
    bool vertical_;
    FontMetrics metrics_;
    // The cells drawn, by code, width, height and row length.
    std::unordered_map<uint64_t, std::vector<uint8_t>> drawn_;
};

// Owns the FreeType library, the opened files and the faces made on them. Faces point into files
// and files belong to the library, which fixes the order of teardown.
class FreeTypeRasteriser : public FontRasteriser {
public:
    FreeTypeRasteriser() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeRasteriser() override {
        // Faces go first: their destructors release FT_Size objects that belong to an FT_Face, and
        // FT_Done_Face would already have freed those.
        faces_.clear();
        for (auto& [path, file] : files_)
            if (file->face) FT_Done_Face(file->face);
        if (library_) FT_Done_FreeType(library_);
    }

    // Never returns null: with no font file the face draws blank cells. The rasteriser owns the
    // result, which stays valid as long as the rasteriser does. A leading '@' asks for a vertical
    // face.
    FontFace* OpenFace(std::string_view nameSjis, int height, int width) override {
        const bool vertical = !nameSjis.empty() && nameSjis[0] == '@';
        const std::string name = Cp932ToUtf8(vertical ? nameSjis.substr(1) : nameSjis);
        const bool mincho = name.find("明朝") != std::string::npos;
        // The key holds the family chosen, not the name, so names that lead to the same family
        // share one face and its drawn cells.
        const Key key{mincho, vertical, height, width};
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second.get();
        FontFile* file = mincho ? OpenFile(kMinchoFiles) : nullptr;
        if (!file) file = OpenFile(kGothicFiles);
        auto face = std::make_unique<FreeTypeFace>(file, height, width, vertical);
        FontFace* result = face.get();
        faces_.emplace(key, std::move(face));
        return result;
    }

private:
    struct Key {
        bool mincho;
        bool vertical;
        int height;
        int width;
        // Compares member by member, which gives std::map the ordering it needs.
        auto operator<=>(const Key&) const = default;
    };

    template <size_t N>
    FontFile* OpenFile(const char* const (&candidates)[N]) {
        if (!library_) return nullptr;
        for (const char* path : candidates) {
            auto it = files_.find(path);
            if (it != files_.end()) return it->second->face ? it->second.get() : nullptr;
            // A missing path is not recorded, so it is looked for again when the next new face is
            // opened.
            if (!FileExists(path)) continue;
            auto file = std::make_unique<FontFile>();
            if (FT_New_Face(library_, path, 0, &file->face) != 0) file->face = nullptr;
            FontFile* result = file->face ? file.get() : nullptr;
            files_.emplace(path, std::move(file));
            if (result) return result;
        }
        return nullptr;
    }

    FT_Library library_ = nullptr;
    std::map<std::string, std::unique_ptr<FontFile>> files_;
    std::map<Key, std::unique_ptr<FreeTypeFace>> faces_;
};

// Not owned. While null, GetFontRasteriser falls back to FreeType.
FontRasteriser* g_installed = nullptr;

}  // namespace

// Requires at < sjis.size(). Bytes 0xA1 to 0xDF lie between the two lead ranges and count as
// single characters. A lead byte that ends the text has length 1, so a caller stepping by the
// result never runs past the end.
size_t SjisCharLength(std::string_view sjis, size_t at) {
    const auto b = static_cast<unsigned char>(sjis[at]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && at + 1 < sjis.size() ? 2 : 1;
}

// Draws each character into a scratch cell, calls plot for the inked pixels only, and returns the
// total advance. With halfWidth 8, one single-byte and one double-byte character start at 0 and 8
// and the result is 24.
int DrawSjisText(FontFace& face, std::string_view sjis, int halfWidth, int height,
                 const std::function<void(int x, int y)>& plot) {
    if (halfWidth <= 0 || height <= 0) return 0;
    // Rows are long enough for a full-width character, and half-width ones use the same length. A
    // halfWidth of 5 needs 10 bits, so 2 bytes.
    const int rowBytes = (2 * halfWidth + 7) / 8;
    std::vector<uint8_t> cell(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    int pen = 0;
    for (size_t i = 0; i < sjis.size();) {
        const size_t n = SjisCharLength(sjis, i);
        const auto b0 = static_cast<unsigned char>(sjis[i]);
        const uint16_t code = n == 2 ? static_cast<uint16_t>(b0 << 8 | static_cast<unsigned char>(sjis[i + 1])) : b0;
        const int width = static_cast<int>(n) * halfWidth;
        // The cell is reused without clearing, so this relies on DrawCharacter overwriting all of
        // it, as FreeTypeFace does.
        face.DrawCharacter(code, width, height, cell.data(), rowBytes);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                if (cell[static_cast<size_t>(row) * rowBytes + (col >> 3)] & (0x80 >> (col & 7))) plot(pen + col, row);
        pen += width;
        i += n;
    }
    return pen;
}

FontRasteriser& GetFreeTypeRasteriser() {
    // Built on first use, so FreeType is not started while another rasteriser is installed and
    // nobody asks for this one.
    static FreeTypeRasteriser rasteriser;
    return rasteriser;
}

FontRasteriser& GetFontRasteriser() {
    return g_installed ? *g_installed : GetFreeTypeRasteriser();
}

// Null brings FreeType back. The caller keeps ownership and must leave the object alive while it
// is installed. Faces already obtained from the previous rasteriser are not affected.
void SetFontRasteriser(FontRasteriser* rasteriser) {
    g_installed = rasteriser;
}

}  // namespace plat
