#pragma once

#include "platform/base/geometry.h"
#include "platform/render/picture.h"
#include "platform/text/font.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

/// The picture of one glyph.
struct Glyph {
    Picture picture;
    /// Around the pen, in ems; empty for a glyph that draws nothing.
    Rect box;
    /// The texels that its distance field spans each way; 0 for a picture in colour.
    int spread = 0;
    float texelsPerEm = 0;
};

/// A glyph as the shaper placed it, in ems.
struct ShapedGlyph {
    const Glyph* glyph = nullptr;
    /// The index of the first character that it stands for.
    size_t character = 0;
    Vec2 offset;
    float advance = 0;
};

/// An open font file: FreeType draws its glyphs and HarfBuzz places them.
class FontFace {
public:
    /// Throws when the file is no font.
    FontFace(const std::string& path, Font::Sampling sampling);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool hasCharacter(char32_t character) const;
    /// The glyphs stay good for as long as this face.
    std::vector<ShapedGlyph> shape(std::u32string_view characters);

private:
    const Glyph& glyph(unsigned index);
    Glyph makeFieldGlyph(unsigned index);
    Glyph makeColorGlyph(unsigned index);

    std::shared_ptr<FT_FaceRec_> face_;
    hb_font_t* shaper_ = nullptr;
    Font::Sampling sampling_;
    std::unordered_map<unsigned, Glyph> glyphs_;
};
