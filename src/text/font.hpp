#pragma once
// The embedded DejaVu Sans font and what text layout reads from it: the Unicode character map,
// horizontal metrics and unscaled glyph outlines. Parse it once per render call, not per item.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace korvel::text {

using GlyphId = std::uint32_t;

// The glyph of every character the font does not map: a hollow box.
inline constexpr GlyphId kMissingGlyph = 0;

// Vertical metrics in font units (from the horizontal header).
struct FontMetrics {
    int units_per_em;
    int ascender;
    int descender;  // negative: below the baseline
};

// A glyph outline in font units, y up, as the font stores it: points with on/off-curve tags,
// and the index of each contour's last point.
struct GlyphOutline {
    std::vector<FT_Vector> points;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> contour_ends;
    FT_BBox bounds;  // the box of all points, control points included
};

class Font {
public:
    // Parses the font linked into the program. That cannot fail short of a broken build, so a
    // failure throws std::logic_error("bundled font must parse").
    static Font embedded();

    FontMetrics metrics() const;
    GlyphId glyph_for(char32_t character) const;  // kMissingGlyph when unmapped
    std::int32_t advance(GlyphId glyph) const;    // font units
    // Nothing for glyphs without contours, such as the space.
    std::optional<GlyphOutline> outline(GlyphId glyph) const;

    // The FreeType instance that parsed the font, for rasterising its outlines. Like the face,
    // it serves one thread.
    FT_Library library() const { return library_.get(); }

private:
    struct LibraryDone {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDone {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };

    Font() = default;

    std::unique_ptr<FT_LibraryRec_, LibraryDone> library_;  // declared first: outlives the face
    std::unique_ptr<FT_FaceRec_, FaceDone> face_;
};

}  // namespace korvel::text
