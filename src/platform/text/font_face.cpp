/*
 * Turns characters into placed glyphs with their pictures. shape() lets HarfBuzz choose and place
 * the glyphs, then fetches each picture through glyph(), which makes it with FreeType on first use
 * and keeps it. Scalable fonts give distance fields, and bitmap fonts give pictures in colour.
 * Both libraries read the same file, so a glyph index from one is good in the other, and the
 * measures come out in ems.
 */
#include "platform/text/font_face.h"

#include "platform/text/distance_field.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstring>
#include <stdexcept>

namespace {

/// Hinting fits one size, and a distance field serves them all.
constexpr FT_Int32 OUTLINE_FLAGS = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
// HarfBuzz gives whole numbers; at this scale an advance of 2048 is half an em, whatever size the
// glyphs are sampled at.
constexpr int SHAPER_UNITS_PER_EM = 4096;

FT_Library freeType() {
    static const FT_Library library = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        return opened;
    }();
    return library;
}

Coverage copyCoverage(const FT_Bitmap& bitmap) {
    Coverage coverage{int(bitmap.width), int(bitmap.rows)};
    for (int y = 0; y < coverage.height; ++y) {
        // Rows lie a pitch apart, which may be more than the width: with 5 pixels and a pitch of
        // 8, the last 3 bytes are left out.
        const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
        coverage.values.insert(coverage.values.end(), row, row + coverage.width);
    }
    return coverage;
}

Image copyColorBitmap(const FT_Bitmap& bitmap) {
    Image image(int(bitmap.width), int(bitmap.rows));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = image.pixel(0, y);
        std::memcpy(row, bitmap.buffer + y * bitmap.pitch, image.width * Image::CHANNELS);
        for (int x = 0; x < image.width; ++x, row += Image::CHANNELS) {
            // FreeType stores blue first, and the image takes red first.
            std::swap(row[0], row[2]);
        }
    }
    return image;
}

/// The loaded glyph's bitmap around the pen, in pixels.
Rect bitmapBox(FT_GlyphSlot slot) {
    // The y axis points up from the baseline: with left 3, top 70, 50 pixels across and 72 rows,
    // the box runs from (3, -2) to (53, 70).
    const Vec2 topLeft{float(slot->bitmap_left), float(slot->bitmap_top)};
    return {topLeft - Vec2{0, float(slot->bitmap.rows)},
            topLeft + Vec2{float(slot->bitmap.width), 0}};
}

std::vector<hb_feature_t> featuresFor(std::u32string_view characters) {
    // Each letter keeps a glyph of its own, so that a text can be typed out letter by letter.
    std::vector<hb_feature_t> features{
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    // Kerning tucks a decimal point under its neighbours, until an outlined 9.99 reads as 999.
    for (unsigned i = 0; i < characters.size(); ++i) {
        // The ranges count characters of the text, as the buffer's clusters do: 9.99 turns kerning
        // off at 0, 2 and 3.
        if (characters[i] >= U'0' && characters[i] <= U'9') {
            features.push_back({HB_TAG('k', 'e', 'r', 'n'), 0, i, i + 1});
        }
    }
    return features;
}

} // namespace

FontFace::FontFace(const std::string& path, Font::Sampling sampling) : sampling_(sampling) {
    FT_Face face = nullptr;
    if (FT_New_Face(freeType(), path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("Cannot open the font " + path);
    }
    face_.reset(face, FT_Done_Face);
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Pixel_Sizes(face, 0, sampling.pointSize);
    } else {
        // A bitmap font has only fixed sizes; the first is taken, and the sampling's point size is
        // not used.
        FT_Select_Size(face, 0);
    }

    hb_blob_t* file = hb_blob_create_from_file(path.c_str());
    hb_face_t* tables = hb_face_create(file, 0);
    shaper_ = hb_font_create(tables);
    hb_font_set_scale(shaper_, SHAPER_UNITS_PER_EM, SHAPER_UNITS_PER_EM);
    // The shaper keeps its own hold on the tables, and they on the file, so only this function's
    // references are given up.
    hb_face_destroy(tables);
    hb_blob_destroy(file);
}

FontFace::~FontFace() {
    hb_font_destroy(shaper_);
}

bool FontFace::hasCharacter(char32_t character) const {
    return FT_Get_Char_Index(face_.get(), character) != 0;
}

std::vector<ShapedGlyph> FontFace::shape(std::u32string_view characters) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(characters.data()),
                        int(characters.size()), 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(Font::language().c_str(), -1));
    // Fills in only what is still unset, here the script, so the direction and the language are
    // set before it.
    hb_buffer_guess_segment_properties(buffer);
    const std::vector<hb_feature_t> features = featuresFor(characters);
    hb_shape(shaper_, buffer, features.data(), unsigned(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<ShapedGlyph> shaped;
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& position = positions[i];
        // The glyph's address stays good as the cache grows, since an unordered_map does not move
        // its elements.
        shaped.push_back(
            {&glyph(infos[i].codepoint), infos[i].cluster,
             Vec2{float(position.x_offset), float(position.y_offset)} / SHAPER_UNITS_PER_EM,
             float(position.x_advance) / SHAPER_UNITS_PER_EM});
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

const Glyph& FontFace::glyph(unsigned index) {
    const auto [entry, isNew] = glyphs_.try_emplace(index);
    if (isNew) {
        entry->second = FT_IS_SCALABLE(face_) ? makeFieldGlyph(index) : makeColorGlyph(index);
    }
    return entry->second;
}

Glyph FontFace::makeFieldGlyph(unsigned index) {
    // Derived from the filled bitmap, the field is right also where a glyph's contours overlap.
    if (FT_Load_Glyph(face_.get(), index, OUTLINE_FLAGS | FT_LOAD_RENDER) != 0 ||
        face_->glyph->bitmap.rows == 0) {
        // A space ends up here: it has no picture, while its advance still comes from the shaper.
        return {};
    }
    const int spread = sampling_.padding;
    const float em = float(sampling_.pointSize);
    const Rect box = bitmapBox(face_->glyph).grown({float(spread), float(spread)});
    // The coverage is copied because the next glyph loaded overwrites the slot's bitmap. The field
    // is larger by the spread on each side, as the box is: 50 by 72 with a spread of 22 gives 94
    // by 116.
    const auto render = [coverage = copyCoverage(face_->glyph->bitmap), spread] {
        return makeDistanceField(coverage, spread);
    };
    return {Picture(int(box.width()), int(box.height()), render),
            {box.min / em, box.max / em},
            spread,
            em};
}

Glyph FontFace::makeColorGlyph(unsigned index) {
    if (FT_Load_Glyph(face_.get(), index, FT_LOAD_COLOR) != 0 ||
        face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        return {};
    }
    // The chosen bitmap size sets the em: 120 pixels at 100 to the em make a box 1.2 ems wide.
    const float em = face_->size->metrics.y_ppem;
    const Rect box = bitmapBox(face_->glyph);
    const Image image = copyColorBitmap(face_->glyph->bitmap);
    return {Picture(image.width, image.height, [image] { return image; }),
            {box.min / em, box.max / em}};
}
