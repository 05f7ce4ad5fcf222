/*
 * Builds a FreeType face over the font bytes linked into the program and answers layout's queries
 * from it. embedded() creates the library, then the face, then selects the Unicode map. It stores
 * each handle in the Font as soon as the handle exists, so a throw from a later step still
 * releases it. Every query after that reads the same face.
 */
#include "text/font.hpp"

#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <stdexcept>

extern "C" const unsigned char korvel_dejavu_sans[];
extern "C" const unsigned long long korvel_dejavu_sans_size;

namespace korvel::text {
namespace {

[[noreturn]] void broken_build() { throw std::logic_error("bundled font must parse"); }

}  // namespace

Font Font::embedded() {
    Font font;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) broken_build();
    font.library_.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, korvel_dejavu_sans, static_cast<FT_Long>(korvel_dejavu_sans_size), 0, &face) !=
        0) {
        broken_build();
    }
    font.face_.reset(face);
    // This lets glyph_for look characters up by their Unicode code point.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) broken_build();
    return font;
}

FontMetrics Font::metrics() const { return {face_->units_per_EM, face_->ascender, face_->descender}; }

GlyphId Font::glyph_for(char32_t character) const { return FT_Get_Char_Index(face_.get(), character); }

std::int32_t Font::advance(GlyphId glyph) const {
    FT_Fixed advance = 0;  // in font units, not 16.16, when unscaled
    if (FT_Get_Advance(face_.get(), glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<std::int32_t>(advance);
}

std::optional<GlyphOutline> Font::outline(GlyphId glyph) const {
    // Unscaled and unhinted: the caller scales the points in double precision.
    if (FT_Load_Glyph(face_.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return std::nullopt;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Outline& outline = slot->outline;
    // Bitmap-only glyphs and empty outlines, such as the space, give nothing.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || outline.n_points <= 0 || outline.n_contours <= 0) {
        return std::nullopt;
    }
    GlyphOutline copy;
    // The data is copied out because the glyph slot is overwritten by the next FT_Load_Glyph on
    // this face.
    copy.points.assign(outline.points, outline.points + outline.n_points);
    copy.tags.assign(outline.tags, outline.tags + outline.n_points);
    copy.contour_ends.assign(outline.contours, outline.contours + outline.n_contours);
    FT_Outline_Get_CBox(&outline, &copy.bounds);
    return copy;
}

}  // namespace korvel::text
