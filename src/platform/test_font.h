// A deterministic font for tests, behind the rasteriser interface: every character is a
// framed cell carrying its own code as a bit pattern, with a mark in its top-left corner so
// that turned glyphs show which way they face. Pictures drawn with it do not depend on any
// font file or FreeType version.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/font_rasteriser.h"

namespace plat {

class TestFontRasteriser : public FontRasteriser {
public:
    FontFace* OpenFace(std::string_view nameSjis, int height, int width) override;

    // Faces made so far (each name and size counts once).
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    // Characters drawn by all faces so far.
    int DrawCount() const { return drawCount_; }

private:
    friend class TestFontFace;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces_;
    int drawCount_ = 0;
};

// Installs a test font for the lifetime of the object, then returns to FreeType.
class ScopedTestFont {
public:
    ScopedTestFont() { SetFontRasteriser(&font_); }
    ~ScopedTestFont() { SetFontRasteriser(nullptr); }
    ScopedTestFont(const ScopedTestFont&) = delete;
    ScopedTestFont& operator=(const ScopedTestFont&) = delete;
    TestFontRasteriser& font() { return font_; }

private:
    TestFontRasteriser font_;
};

}  // namespace plat
